// Production-test command set (0xFE, internal): records, replies and free command functions,
// generated from protocol/definitions/commands_production_test.toml.
#pragma once

#include "protocol/generated/commands_production_test.h"
