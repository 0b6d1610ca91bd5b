// Aiding residuals of the ZK7 major cycle: every aiding kind (GNSS position,
// velocity, clock, ranges and range rates, dual-antenna ranges, heading,
// pressure altitude, forward speed, magnetic field) and the motion
// constraints append rows to one measurement stack; the collection runs them
// in the measurement update's order. Internal to the library (not exported).
#pragma once

#include <cstdint>

#include "simulations/zk7/filter/filter_buses.h"
#include "simulations/zk7/filter/measurement_stack.h"

namespace zk7::aiding {

constexpr int kStates = zk7::kErrorStateCount;
constexpr uint32_t kMaxRows = zk7::kStackCapacity;
constexpr double kMaxAge = 4.0;

// Status bits of an aiding record's flags byte.
enum : uint8_t {
  kConsidered = zk7::kFlagConsidered,
  kUsed = zk7::kFlagUsed,
  kLargeResidual = zk7::kFlagLargeResidual,
  kOutsideTimeWindow = zk7::kFlagOutsideTimeWindow,
  // A NaN or infinite value or deviation, a deviation <= 0 or a pressure
  // <= 0: such a record (or channel) gets no row, since one non-finite row
  // turns the whole update non-finite.
  kInvalidValue = 16,
  kNoRoom = zk7::kFlagNoRoom,
};

using zk7::MeasurementStack;

// The buffered solution sampled at one time.
struct NavSample {
  double C[9];          // body to ECEF
  double p[3];          // ECEF position
  double v[3];          // ECEF velocity
  double omega[3];      // angular rate, ECEF axes
  double meanRate[3];   // mean angular rate between the two entries used
  uint8_t initState;
};

// The 30-entry ring and the routine that samples it at a time (context is
// handed back to it).
struct NavSource {
  const navigationSolutionBus* buffer;
  void (*sample)(void* context, const navigationSolutionBus* buffer, double t, NavSample* out);
  void* context;
};

// Inertial summary of the ring over (t0, t1] for the zero-acceleration
// constraint: interval, its midpoint, velocity change, attitude integral.
struct InertialInterval {
  double span;
  double midTime;
  double deltaVelocity[3];
  double attitudeIntegral[9];
};

// Estimates of the compensation states the residuals need.
struct AidingEstimates {
  double clockBias[2];
  double clockDrift[2];
  double interSystemBias[2];
  double leverArm[6];
  double misalignment[2];
  double pressureBias;
  double odometerScale;
};

AidingEstimates estimatesFrom(const instrumentCompensationBus& comp);

// Wraps into (-period/2, period/2]; NaN for non-finite input.
double wrapResidual(double raw, double period);

// Part of one receiver's processing: r is 1, 2 or 3 (external aiding);
// leverArms holds the three configured antenna lever arms (body, m).
void computeVelocityResidual(MeasurementStack& s, const double* F, double t, gnssVelocityBus& rec,
                             const NavSource& nav, const double leverArms[9], const double leverArmCorrection[6],
                             int r);
void computePositionResidual(MeasurementStack& s, const double* F, double t, gnssPositionBus& rec,
                             const NavSource& nav, const double leverArms[9], const double leverArmCorrection[6],
                             int r);
void computeClockDriftResidual(MeasurementStack& s, double t, gnssClockBus& rec, const double clockDrift[2], int r);
// measuredDrift: the record's drift as delivered, before the drift residual
// overwrote it.
void computeClockBiasResidual(MeasurementStack& s, double t, gnssClockBus& rec, const double clockBias[2], int r,
                              double measuredDrift);
void computeRangeRateResidual(MeasurementStack& s, const double* F, double t, gnssRangeRateBus& rec,
                              const NavSource& nav, const double leverArms[9], const AidingEstimates& est, int r);
void computeRangeResidual(MeasurementStack& s, const double* F, double t, gnssRangeBus& rec, const NavSource& nav,
                          const double leverArms[9], const AidingEstimates& est, int r);

// Between-antenna ranges of the third receiver entry. down is the local down
// direction in ECEF.
void processGnssDA(MeasurementStack& s, const double* F, double t, const NavSource& nav, const double ecefToNed[9],
                   gnssReceiverMeasurementBus& receiver, const double leverArmCorrection[6],
                   const double leverArms[9], uint8_t enable);
void computeDARangeResidual(MeasurementStack& s, const double* F, double t, gnssRangeBus& rec, const NavSource& nav,
                            const double ecefToNed[9], const double leverArms[9], const double leverArmCorrection[6]);

void computeHeadingResidual(MeasurementStack& s, const double* F, double t, headingBus& rec, const NavSource& nav,
                            const double ecefToNed[9]);
void computePressureAltResidual(MeasurementStack& s, const double* F, double t, const NavSource& nav,
                                const double ecefToNed[9], pressureBus& rec, double bias);
void computeForwardSpeedResid(MeasurementStack& s, const double* F, double t, const NavSource& nav,
                              forwardSpeedBus& rec, const double misalignment[2], double scale,
                              const double leverArm[3]);
void computeMagneticFieldResidual(MeasurementStack& s, const double* F, double t, magnetometerBus& rec,
                                  const NavSource& nav, const double ecefToNed[9], double declinationDeg);

void computeZeroAccelResidual(MeasurementStack& s, const double* F, double t1, const InertialInterval& interval,
                              const double gravity[3], const double ecefToNed[9]);
void computeWheeledVehicleVelocityConstraint(MeasurementStack& s, double t, const NavSource& nav,
                                             const double misalignment[2], const double referencePoint[3]);
void computeZeroVelocityConstraint(MeasurementStack& s, double t, const NavSource& nav);
void computeAngularRateZuptConstraint(MeasurementStack& s, double t, const NavSource& nav, double threshold);

// Which residual kinds one receiver contributes (loose, hybrid, tight).
void processGnssRcv(MeasurementStack& s, const double* F, double t, const NavSource& nav,
                    gnssReceiverMeasurementBus& receiver, measInfoBus& measInfo, int r, const AidingEstimates& est,
                    const configurationBus& config, bool primary);

// Step B of the measurement update: clears the stack and collects every
// aiding kind and constraint in order. primaryReceiver is 1.0 or 2.0.
struct CollectionInputs {
  const double* F;
  double t0, t1;
  NavSource nav;
  const worldModelBus* world;
  const instrumentCompensationBus* comp;
  const configurationBus* config;
  const InertialInterval* interval;
};
void collectResiduals(MeasurementStack& s, const CollectionInputs& in, aidingMeasurementBus& aiding,
                      measInfoBus& measInfo, double& primaryReceiver);

}  // namespace zk7::aiding
