// Base command set (0x01): records, replies and free command functions,
// generated from protocol/definitions/commands_base.toml.
#pragma once

#include "protocol/generated/commands_base.h"
