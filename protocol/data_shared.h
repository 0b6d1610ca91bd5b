// Shared data fields (0xD0 to 0xD8 of every data set): data records with insert and extract,
// generated from protocol/definitions/data_shared.toml.
#pragma once

#include "protocol/generated/data_shared.h"
