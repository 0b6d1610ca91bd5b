// Filter data set (0x82): data records with insert and extract,
// generated from protocol/definitions/data_filter.toml.
#pragma once

#include "protocol/generated/data_filter.h"
