// GNSS data sets (0x81 and the receiver sets 0x91 to 0x95): data records with insert and extract,
// generated from protocol/definitions/data_gnss.toml.
#pragma once

#include "protocol/generated/data_gnss.h"
