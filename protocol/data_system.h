// System data set (0xA0): data records with insert and extract,
// generated from protocol/definitions/data_system.toml.
#pragma once

#include "protocol/generated/data_system.h"
