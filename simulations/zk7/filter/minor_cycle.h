// The high-rate half of the ZK7 filter: one step per IMU sample compensates
// the increments, initialises the solution, propagates it in ECEF, applies a
// pending correction and fills the output records.
#pragma once

#include "simulations/zk7/filter/filter_buses.h"

// Holds what has to survive from one IMU step to the next. The initialisation method works only on
// the solution and buses it is handed and moves that solution at most one stage per call, so it
// must be called repeatedly. The error check raises a bit in the caller's flag. The vibration
// estimate is the one of the three that keeps a history in members: a timer and, for both sensors,
// a running sum, the previous sum and a filtered value.
class ZK7_API lumaris_minor_cycle_class {
 public:
  void initialize();
  void step(unsigned char resetRequest, inertialDataBus* imu, worldModelBus* world, autoInitBus* autoInit,
            sensorOutputBus* out, navigationSolutionBus* solution, configurationBus* config,
            instrumentCompensationBus* compensation, solutionErrorBus* error, filterStatusBus* status,
            navInfoForGnssBus* gnssInfo, unsigned char* propagationEnable, unsigned char* errorFlag,
            unsigned int* count);

  void lumaris_minor_cycle_initializeNavSol(unsigned char levellingAllowed, navigationSolutionBus* W,
                                            const inertialDataBus* record, const autoInitBus* autoInit,
                                            const configurationBus* config, unsigned char filterState,
                                            unsigned char rollPitchWarning, unsigned char imuBiasWarning);
  void lumaris_minor_cycle_checkNavSolForError(unsigned char* flag, const double* attitude, const double* position,
                                               const double* velocity);
  void lumaris_minor_cycle_vibration_estimate(const double* angular, const double* velocity, double dt,
                                              double period, double timeConstant, double* gyroVibration,
                                              double* accelVibration);

  instrumentCompensationBus activeCompensation;
  instrumentCompensationBus pendingCompensation;
  navigationSolutionBus gnssSnapshot;
  double antennaBaselineEcef[3];
  double baselineAzimuthChangeSum;
  navigationSolutionBus navSolution;
  inertialDataBus initRecord;
  double positionCorrection[3];
  double velocityCorrection[3];
  double attitudeCorrection[3];
  double biasDriftCorrection[3];
  // Increments accumulated in the current period; zeroed when the period closes, after being
  // copied to the previous sum.
  double gyroVibrationSum[3];
  double gyroVibrationPrevious[3];
  // Low-passed magnitude of the change between successive period sums, per axis, so a steady rate
  // cancels out.
  double gyroVibrationFiltered[3];
  double accelVibrationSum[3];
  double accelVibrationPrevious[3];
  double accelVibrationFiltered[3];
  double lastCorrectionTime;
  double stepsSinceCorrection;
  double correctionInterval;
  double azimuthChangeSum;
  double azimuthStepCount;
  double vibrationTimer;
  uint8_t initRecordSet;
  uint8_t gnssSnapshotInitialised;
  // While zero, the next vibration call seeds the running and previous sums from its own
  // increments; the timer and filtered values are left as they are.
  uint8_t vibrationInitialised;
  // A solution that failed the error check restarts at state 0 next step.
  uint8_t restartPending;
};
