// Diagnostics data set (0xE0, internal): data records with insert and extract,
// generated from protocol/definitions/data_diagnostics.toml.
#pragma once

#include "protocol/generated/data_diagnostics.h"
