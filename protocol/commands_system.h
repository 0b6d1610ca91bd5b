// System command set: records, replies and free command functions,
// generated from protocol/definitions/commands_system.toml.
#pragma once

#include "protocol/generated/commands_system.h"
