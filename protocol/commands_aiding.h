// Aiding command set: records, replies and free command functions,
// generated from protocol/definitions/commands_aiding.toml.
#pragma once

#include "protocol/generated/commands_aiding.h"
