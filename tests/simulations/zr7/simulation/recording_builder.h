// Recordings for the ZR7 simulation tests and benchmark, built in memory as
// the reader would fill a model: a vehicle driving north in a straight line
// at constant speed (or standing), 100 Hz IMU records in g and g*s, and 5 Hz
// navigation records of two receivers with the antennas at the IMU.
#pragma once

#include <cstdint>

#include <nlohmann/json.hpp>

#include "recording/norv_data.h"

namespace zr7sim {

struct RecordingPlan
{
    uint16_t week       = 0;
    double   tow_start  = 99.0;  // first IMU record
    double   seconds    = 13.0;
    double   speed      = 0;     // m/s north
    bool     imu        = true;  // shared timestamps, scaled accel and gyro
    bool     delta      = false; // delta-theta and delta-velocity as well
    bool     aiding     = false; // magnetometer, pressure, odometer
    int      receivers  = 0;     // 0, 1 or 2 receivers' navigation records
    bool     raws       = false; // GPS L1 and L2 raws of the satellites and their ephemerides
    int      satellites = 10;    // visible satellites of the raws
};

// Recording time of a week and time of week.
double recording_time(uint16_t week, double tow);

void build_recording(NORV_Data& data, const RecordingPlan& plan);

// A drive at 10 m/s with both receivers in GPS week 2400, and the settings
// that replay `seconds` of it from 0.5 s in with GNSS position and velocity
// measurements and the heading aligned on the move.
RecordingPlan  drive_plan(double seconds);
nlohmann::json drive_settings(const RecordingPlan& plan, double seconds);

// Antenna lever arms (vehicle frame, m) of the receivers' raws: 1 m apart
// along the vehicle's forward axis.
constexpr double kAntenna1[3] = {0.5, 0, 0};
constexpr double kAntenna2[3] = {-0.5, 0, 0};

// drive_settings() with the antennas at kAntenna1 and kAntenna2, for raws of both.
nlohmann::json dual_antenna_settings(const RecordingPlan& plan, double seconds);

// Geodetic position (deg, deg, m) of the vehicle at time of week tow.
void truth_llh(const RecordingPlan& plan, double tow, double llh[3]);

}  // namespace zr7sim
