// Satellite positions, velocities and clock offsets of GPS, Galileo
// (broadcast Keplerian orbits) and GLONASS (numerical integration of the
// broadcast state), and the FDMA carrier frequencies of GLONASS signals.
#pragma once

#include "simulations/zk7/gnss/gnss_buses.h"

namespace zk7gnss {

constexpr double kGravitationalParameter = 3.986005e14;
constexpr double kRelativisticF          = -4.442807633e-10;
// (3/2) J2 mu a_e^2 of the GLONASS force model.
constexpr double kGloJ2Term      = 2.633267514146176e25;
constexpr double kElevationMask  = 0.17;

// Broadcast orbit of `satellite` (slot satellite - 1) at GPS time of week t.
void lumaris_gnss_process_2_gpsSatellitePosition(double t, const gpsEphemerisArrayBus& eph, int satellite,
                                                 double position[3], double velocity[3], double* clock);

void lumaris_gnss_process_2_gloSatellitePosition(double t, const double tb[], const double x[], const double y[],
                                                 const double z[], const double vx[], const double vy[],
                                                 const double vz[], const double ax[], const double ay[],
                                                 const double az[], const double tauN[], const double gammaN[],
                                                 int satellite, double position[3], double velocity[3],
                                                 double* clock);

// Dormand-Prince 5(4) over tspan; returns the states at the requested times
// reached (count in *toutCount), yout column-major 3 x 6 (row r = time r).
void lumaris_gnss_process_2_ode45(const double accelerations[3], const double tspan[3], const double y0[6],
                                  double tout[3], int* toutCount, double yout[18], int* youtRows);

// Step-size rules of the integrator (relative tolerance 1e-3, absolute
// 1e-6): the first step, the step after a failure (the first failure of a
// step scales by the error, later ones halve) and after a success.
double ode45InitialStep(double hmax, double firstGap, const double f0[6], const double y0[6], double hmin);
double ode45ShrinkStep(double absh, double err, double hmin, bool firstFailure);
double ode45GrowStep(double absh, double err);

void lumaris_gnss_process_2_callODEFunctionNSM(const double accelerations[3], const double y[6], double dydt[6]);

// One receiver's view for the coordinate tables.
struct ReceiverView {
    const gnssRawBus*     raw;
    const gnssStatusList* status;
    double                clockBias;
};

void lumaris_gnss_process_2_computeSatelliteCoordinates(const gpsEphemerisArrayBus& gpsEph,
                                                        const gloEphemerisArrayBus& gloEph,
                                                        const gpsEphemerisArrayBus& galEph, const ReceiverView& rcv1,
                                                        const ReceiverView& rcv2, satelliteCoordinatesBus& gpsTable,
                                                        satelliteCoordinatesBus& gloTable,
                                                        satelliteCoordinatesBus& galTable);

void lumaris_gnss_process_2_assignGlonassFrequencies(gnssRawBus& raw, const gloEphemerisArrayBus& gloEph);

}  // namespace zk7gnss
