// TNV command set (0x0C): records, replies and free command functions,
// generated from protocol/definitions/commands_tnv.toml.
#pragma once

#include "protocol/generated/commands_tnv.h"
