// Calibration command set (0x61, internal): records, replies and free command functions,
// generated from protocol/definitions/commands_calibration.toml.
#pragma once

#include "protocol/generated/commands_calibration.h"
