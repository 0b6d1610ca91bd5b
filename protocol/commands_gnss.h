// Gnss command set: records, replies and free command functions,
// generated from protocol/definitions/commands_gnss.toml.
#pragma once

#include "protocol/generated/commands_gnss.h"
