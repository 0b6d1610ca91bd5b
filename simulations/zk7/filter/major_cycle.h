// The half-second half of the ZK7 filter: once per major period it evaluates
// the earth model, repairs its copy of the solution ring, predicts the 37-state
// square-root covariance, runs one batch measurement update (or resets), and
// publishes correction, compensation, uncertainties and status.
//
// Files: major_cycle.cpp (state, step sequence and its steps, 20-double constant),
// major_cycle_buffer.cpp (ring operations), major_cycle_prediction.cpp,
// major_cycle_update.cpp (batch update and its kernels),
// major_cycle_residuals.cpp (residual collection into the stack),
// major_cycle_reset.cpp (limits and reset), major_cycle_status.cpp
// (uncertainty output and status), major_cycle_feedback.cpp (auto-init
// reference, compensation, reference position), configuration_mask.cpp.
#pragma once

#include <cstdint>

#include "simulations/zk7/filter/earth_model.h"
#include "simulations/zk7/filter/filter_buses.h"
#include "simulations/zk7/filter/measurement_stack.h"

// The initial world model: 20 doubles in the record's order (the last one
// covers `navigationActive` and its padding).
struct lumaris_major_cycle_ConstP_type {
  double initialWorldModel[20];
};
static_assert(sizeof(worldModelBus) == sizeof(lumaris_major_cycle_ConstP_type), "20 doubles");

extern "C" {

ZK7_API extern const lumaris_major_cycle_ConstP_type lumaris_major_cycle_ConstP;

// Each of the first n columns h of Ht, 37 x 48, becomes P h = S^T S h, using
// only the upper triangle of S; n <= 0 leaves Ht alone.
ZK7_API void computeKalmanGain_hxOHJliR(const double S[1369], double Ht[1776], int n);

// Residual-compression coefficients from 48 absolute whitened residuals.
ZK7_API void adaptiveCompressionCoefficients_SSGc3xT8(const double r[48], double cap, double shape, double alpha[48]);

}  // extern "C"

// Scratch of the measurement update, kept in the object so that no large
// matrix lives on the stack. Contents carry no meaning between calls.
struct MajorCycleUpdateWork {
  zk7::MeasurementStack stack;
  double Q[37 * 37];
  double R[37 * 48];
  double E[48];
  double whitened[37 * 48];
  double projector[37 * 37];
  double U[48 * 48];
  double Sigma[48 * 48];
  double V[48 * 48];
  double squaresPrior[37 * 37];
  double squaresPost[37 * 37];
  double qrWork[37 * 48];
  double downdated[37 * 37];
  double disabledGain[37 * 48];
  // S as the prediction left it, and as it stood on entry to the normal path:
  // an update that turns x or S non-finite is discarded back to these.
  double sqrtCovPredicted[37 * 37];
  double sqrtCovEntry[37 * 37];
};

class ZK7_API lumaris_major_cycle_class {
 public:
  void initialize();
  void step(uint8_t resetRequest, const navigationSolutionBus* navSolBuffer, const aidingMeasurementBus* aiding,
            solutionErrorBus* solutionError, instrumentCompensationBus* instrumentCompensation, autoInitBus* autoInit,
            worldModelBus* worldModelOut, const configurationBus* configuration, aidingMeasurementBus* aidingOut,
            measInfoBus* measInfoOut, sensorOutputBus* sensorOutput, double cycleTime,
            filterStatusBus* filterStatusOut, stateInfoBus* stateInfoOut);

  // Masks the copy against the 30-entry solution buffer; the index tables
  // hold 1-based error-state numbers (position 4-6, accelerometer bias 10-12).
  void lumaris_major_cycle_maskConfiguration(configurationBus* config, const navigationSolutionBus* buffer,
                                             const uint32_t* positionIndex, const uint32_t* accelBiasIndex);

  // Ring operations; index tables hold three 1-based error-state numbers.
  void lumaris_major_cycle_checkBufferTimeStamps(navigationSolutionBus* ring, double now, double spacing);
  void lumaris_major_cycle_updateBufferWithCarryoverError(navigationSolutionBus* ring, const double* x,
                                                          const double* xdot, double t0, double window,
                                                          const uint32_t* eps, const uint32_t* pos,
                                                          const uint32_t* vel, const uint32_t* ba,
                                                          const uint32_t* bw);
  void lumaris_major_cycle_unwrapVelocity(navigationSolutionBus* ring);
  void lumaris_major_cycle_computeInertialDataFromBuffer(double t0, double t1, const navigationSolutionBus* ring,
                                                         uint32_t count, double defaultTime,
                                                         const double* defaultAngle, const double* defaultVelocity,
                                                         double defaultInterval, double* time, double* angle,
                                                         double* velocity, double* interval,
                                                         double* attitudeIntegral);
  void lumaris_major_cycle_sampleFromNavSolBuffer(double t, const navigationSolutionBus* ring, double* time,
                                                  double* attitude, double* position, double* velocity,
                                                  double* angularRate, uint8_t* initState, double* meanAcceleration,
                                                  double* meanAngularRate);
  void lumaris_major_cycle_updateSolutionWithErrorEstimate(navigationSolutionBus* entry, const double* x,
                                                           const uint32_t* eps, const uint32_t* pos,
                                                           const uint32_t* vel);

  // Prediction from t0 to t1: x, S (37 x 37 upper factor) and F (written).
  void lumaris_major_cycle_kalmanPredictionStep(double* x, double* S, double t0, double t1,
                                                const navigationSolutionBus* ring, const worldModelBus* world,
                                                const instrumentCompensationBus* comp, const double* q,
                                                const double* L, const uint8_t* enabled, double* F);

  // Measurement update: corrects the ring, collects the residuals into the
  // stack, then runs the batch update when there are rows.
  void lumaris_major_cycle_kalmanMeasurementStepAlt2(double* x, double* S, stateInfoBus* stateInfo,
                                                     measInfoBus* measInfo, const double* F, double t0, double t1,
                                                     navigationSolutionBus* navSol, const worldModelBus* world,
                                                     const instrumentCompensationBus* comp,
                                                     aidingMeasurementBus* aiding, const double* Sprior,
                                                     const configurationBus* config);
  // Residual collection: every aiding source appends its rows to the stack
  // (which arrives cleared) in the fixed order; also counts the cycle in
  // measInfo->cyclesSinceGnss.
  void lumaris_major_cycle_collectResiduals(zk7::MeasurementStack* stack, const double* F, double t0, double t1,
                                            navigationSolutionBus* navSol, const worldModelBus* world,
                                            const instrumentCompensationBus* comp, aidingMeasurementBus* aiding,
                                            measInfoBus* measInfo, const configurationBus* config);
  // The square-root batch update of the stack's n >= 1 rows.
  void lumaris_major_cycle_batchUpdate(zk7::MeasurementStack* stack, double* x, double* S, stateInfoBus* stateInfo,
                                       measInfoBus* measInfo, double t0, double t1, const double* Sprior,
                                       const configurationBus* config);
  void lumaris_major_cycle_qr_0lrM8tqp(const double* A, double* Q, double* R, double* E);
  void lumaris_major_cycle_svd_xtx2ywxi(const double* A, double* U, double* s, double* V);
  void lumaris_major_cycle_svd_YBNx2i4A(const double* A, double* U, double* Sigma, double* V);
  void lumaris_major_cycle_diagAndNorm_a4gelxjW(double* y, double* Ht, const double* Rs, uint32_t n);

  // Bounds x and the standard deviations of the attitude, position and
  // velocity states; rebuilds S and the bookkeeping on a reset.
  void lumaris_major_cycle_limitStates(double* x, double* S, double attitudeLimit, double positionLimit,
                                       double velocityLimit, const uint32_t* epsIndex, const uint32_t* posIndex,
                                       const uint32_t* velIndex);
  void lumaris_major_cycle_resetKalmanFilter(double* S, stateInfoBus* stateInfo, measInfoBus* measInfo,
                                             filterStatusBus* filterStatus, const worldModelBus* world,
                                             const configurationBus* config, const uint32_t* epsIndex);

  // Uncertainty output and status.
  void lumaris_major_cycle_computeUncertaintyOutput_l(const double* S, const navigationSolutionBus* navSol,
                                                      const worldModelBus* world,
                                                      const tag_shYh0IC04K9bQpP6xb8lRgH* index,
                                                      sensorOutputBus* out);
  void lumaris_major_cycle_setFilterStatus(const double* eulerAngles, const double* positionEcef,
                                           const double* velocityEcef, const double* accelBias,
                                           const double* gyroBias, const double* clockBias,
                                           const double* clockDrift, const double* antennaOffsets,
                                           const double* vehicleMisalignment, filterStatusBus* filterStatus,
                                           const stateInfoBus* stateInfo, const measInfoBus* measInfo,
                                           const navigationSolutionBus* navSol, const aidingMeasurementBus* aiding,
                                           const tag_shYh0IC04K9bQpP6xb8lRgH* index);

  // Outputs of the step's tail: auto-initialisation reference, compensation
  // with its near-limit warnings, and the published reference position.
  void lumaris_major_cycle_autoInitReference(const navigationSolutionBus* newest, const aidingMeasurementBus* aiding,
                                             const configurationBus* config, autoInitBus* autoInit);
  void lumaris_major_cycle_updateCompensation(const configurationBus* config, double now,
                                              filterStatusBus* filterStatusOut);
  void lumaris_major_cycle_selectReferencePosition(const aidingMeasurementBus* aiding,
                                                   const configurationBus* config);

  // Residual routines of the aiding sources.

  // State, in the order the driver's clearing relies on (everything before
  // resetRequest is cleared before initialize).
  navigationSolutionBus navSolBufferWork[30];
  navigationSolutionBus navSolBufferUpdate[30];
  aidingMeasurementBus aidingWork;
  stateInfoBus stateInfo;
  measInfoBus measInfo;
  instrumentCompensationBus instCompPrevious;
  instrumentCompensationBus instComp;
  worldModelBus worldModel;
  filterStatusBus filterStatus;
  zk7::EarthModel earthModel;
  double errorState[37];
  double sqrtCov[37 * 37];
  double errorStateRate[37];
  double previousNedRotation[9];
  double convergenceWarningLevel[37];
  double referencePosition[3];
  double dynamicsMatrix[37 * 37];
  double sqrtCovPrior[37 * 37];
  MajorCycleUpdateWork work;
  double lastMajorTime;
  double primaryGnssReceiver;
  double lastCompensationTime;
  uint8_t filterInitialised;
  uint8_t firstStepDone;
  // Set when a cycle ended with a non-finite estimate or factor: the next
  // cycle resets instead of carrying the damage into the minor cycle.
  uint8_t resetPending;
  uint8_t resetRequest;
  navigationSolutionBus navSolBufferInput[30];
  double currentTime;
};
