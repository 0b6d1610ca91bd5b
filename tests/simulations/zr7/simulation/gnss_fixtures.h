// Broadcast ephemerides and times shared by the GNSS tests.
#pragma once

#include "simulations/zr7/simulation/gnss.h"

namespace zr7gnss {

// A GPS-like orbit with every correction term non-zero.
inline norv::data_gnss::GpsEphemeris gps_ephemeris()
{
    // The clock and orbit reference times and time_of_week are all 345600, so a test asking for
    // the orbit at that second sees an age of zero and can set an age by moving the time alone.
    norv::data_gnss::GpsEphemeris e;
    e.week_number           = 2300;
    e.time_of_week          = 345600;
    e.satellite_id          = 12;
    e.valid_flags           = 0x1;
    e.t_oc                  = 345600;
    e.af0                   = 1.2e-4;
    e.af1                   = -3.1e-12;
    e.af2                   = 1e-19;
    e.t_oe                  = 345600;
    // The semi-major axis itself in metres, not its square root as GPS broadcasts it.
    e.a                     = 26560000.0;
    e.a_dot                 = 0.01;
    e.mean_anomaly          = 1.1;
    e.delta_mean_motion     = 4.5e-9;
    e.delta_mean_motion_dot = 1e-14;
    e.eccentricity          = 0.012;
    e.argument_of_perigee   = -1.7;
    e.omega                 = 2.3;
    e.omega_dot             = -8.1e-9;
    e.inclination           = 0.96;
    e.inclination_dot       = 2e-10;
    e.c_ic                  = 1.1e-7;
    e.c_is                  = -8e-8;
    e.c_uc                  = 3.5e-6;
    e.c_us                  = 7.2e-6;
    e.c_rc                  = 250.0;
    e.c_rs                  = -60.0;
    return e;
}

// Builds a valid time from week and time of week, so that tests can state epochs in the same terms
// as the ephemeris.
inline Navigation::Time at(uint16_t week, double tow) { return Navigation::Time{Gnss::gps_ns(week, tow), 0, true}; }

}  // namespace zr7gnss
