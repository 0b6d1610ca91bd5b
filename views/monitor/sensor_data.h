// The latest raw sensor values of the current device as a small table
// (GPS time, acceleration, angular rate, magnetic field, delta velocity,
// delta theta, pressure, odometer), each row only for a supported field.
#pragma once

#include <cstdint>

namespace Widget::Sensor {

// Whether the sensor set's legacy GPS time flags make time of week and week
// number valid: both tow and week valid, or both PPS valid and initialised.
bool legacyGpsTimeValid(uint16_t flags);

// Draws at the cursor for the current device; nothing without one.
void SensorData();

} // namespace Widget::Sensor
