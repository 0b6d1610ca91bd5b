// Sensor data set (0x80): data records with insert and extract,
// generated from protocol/definitions/data_sensor.toml.
#pragma once

#include "protocol/generated/data_sensor.h"
