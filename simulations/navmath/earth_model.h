// WGS84 earth model: geodetic/ECEF conversions, the local north-east-down
// frame, radii of curvature, normal gravity, a barometric height model,
// levelling from accelerometers and course over ground. Pure functions.
#pragma once

#include "simulations/navmath/navigation_types.h"

namespace Navigation {

// A scalar estimate (course over ground).
struct ScalarEstimate
{
    double value = 0;
    double sigma = 0;
    bool   valid = false;
};

VectorEstimate<double, 3> llh2ecef(const Llh& llh);
Llh                       ecef2llh(const VectorEstimate<double, 3>& ecef);
// Rotation mapping ECEF vectors to NED at the position.
Attitude ecef2ned(const Llh& llh);
Attitude ecef2ned(const VectorEstimate<double, 3>& ecef);
double   north_radius(const Llh& llh);
double   east_radius(const Llh& llh);
double   wgs84_normal_gravity(const Llh& llh);
// Pressure (hPa) at height h; outputs dp/dh, dp/dbias, dp/doffset.
double pressure_from_height(double h, double bias, double offset, double* d_height, double* d_bias,
                            double* d_offset);
// Height (m) at pressure p; outputs dh/dp, dh/dbias, dh/doffset.
double height_from_pressure(double p, double bias, double offset, double* d_pressure, double* d_bias,
                            double* d_offset);
// Body-to-NED attitude with zero yaw from a specific-force measurement.
Attitude       compute_pitch_and_roll_from_accelerometers(const VectorEstimate<double, 3>& accel);
ScalarEstimate course_over_ground(const VectorEstimate<double, 3>& vel_ned, double threshold);

}  // namespace Navigation
