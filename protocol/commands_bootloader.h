// Bootloader command set (0x7E, internal): records, replies and free command functions,
// generated from protocol/definitions/commands_bootloader.toml.
#pragma once

#include "protocol/generated/commands_bootloader.h"
