// Filter command set (0x0D): records, replies and free command functions,
// generated from protocol/definitions/commands_filter.toml.
#pragma once

#include "protocol/generated/commands_filter.h"
