// The ZK7 major cycle: initial state and the order of work inside one step.
#include "simulations/zk7/filter/major_cycle.h"

#include <cmath>
#include <cstring>

#include "simulations/zk7/filter/mat3.h"
#include "simulations/zk7/filter/major_cycle_tables.h"

using namespace zk7::major;

extern "C" {
// Gravity 0, the identity frame, no earth rate, no declination, no reference
// position, navigation inactive.
const lumaris_major_cycle_ConstP_type lumaris_major_cycle_ConstP = {
    {0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0}};
}

namespace {

bool allFinite(const double* x, int n)
{
    for (int i = 0; i < n; ++i)
        if (!std::isfinite(x[i]))
            return false;
    return true;
}

// First slot whose time is strictly above every earlier one (from 0.0); slot
// 0 when none is positive.
int newestSlot(const navigationSolutionBus* ring)
{
    double newestTime = 0.0;
    int    newest     = 0;
    for (int i = 0; i < kRingLength; ++i)
        if (ring[i].time > newestTime) {
            newestTime = ring[i].time;
            newest     = i;
        }
    return newest;
}

}  // namespace

void lumaris_major_cycle_class::initialize()
{
    // The driver clears the object before calling this; clearing here as
    // well makes a bare object usable and gives the same state.
    std::memset(static_cast<void*>(this), 0, sizeof *this);
    earthModel = zk7::EarthModel{};
    std::memcpy(&worldModel, &lumaris_major_cycle_ConstP, sizeof worldModel);
    for (double& level : convergenceWarningLevel)
        level = 1.0;
    primaryGnssReceiver = 1.0;
}

void lumaris_major_cycle_class::step(uint8_t resetRequestIn, const navigationSolutionBus* navSolBuffer,
                                     const aidingMeasurementBus* aiding, solutionErrorBus* solutionError,
                                     instrumentCompensationBus* instrumentCompensation, autoInitBus* autoInit,
                                     worldModelBus* worldModelOut, const configurationBus* configuration,
                                     aidingMeasurementBus* aidingOut, measInfoBus* measInfoOut,
                                     sensorOutputBus* sensorOutput, double cycleTime,
                                     filterStatusBus* filterStatusOut, stateInfoBus* stateInfoOut)
{
    // 1-2. Inputs and the newest slot.
    resetRequest = resetRequestIn;
    std::memcpy(navSolBufferInput, navSolBuffer, sizeof navSolBufferInput);
    currentTime      = cycleTime;
    const double tNow  = cycleTime;
    const double tLast = lastMajorTime;
    const navigationSolutionBus& newest = navSolBufferInput[newestSlot(navSolBufferInput)];

    // 3. Earth model, on every path.
    earthModel.evaluate(newest, *configuration, &worldModel);

    // 4-6. Working copies.
    aidingWork              = *aiding;
    configurationBus config = *configuration;
    std::memcpy(navSolBufferWork, navSolBufferInput, sizeof navSolBufferWork);
    if (firstStepDone == 0) {
        std::memset(&measInfo, 0, sizeof measInfo);
        std::memset(&stateInfo, 0, sizeof stateInfo);
        std::memset(&filterStatus, 0, sizeof filterStatus);
        std::memcpy(previousNedRotation, worldModel.ecefToNed, sizeof previousNedRotation);
        firstStepDone = 1;
    }
    std::memset(dynamicsMatrix, 0, sizeof dynamicsMatrix);

    // 7. Path. A cycle that ended non-finite resets the next one: its damage
    // would otherwise flow into the minor cycle until a 10 s gap.
    enum class Path { normal, reset, disabled };
    const bool enabled = configuration->kalmanFilterEnabled != 0;
    Path       path;
    if (tNow > tLast + 10.0 || filterInitialised == 0)
        path = enabled ? Path::reset : Path::disabled;
    else if (!enabled)
        path = Path::disabled;
    else if (resetRequest != 0 || resetPending != 0)
        path = Path::reset;
    else
        path = Path::normal;

    if (path == Path::normal) {
        // 8.1-8.4. Buffer repairs and masking.
        lumaris_major_cycle_checkBufferTimeStamps(navSolBufferWork, tNow, kRingSpacing);
        lumaris_major_cycle_updateBufferWithCarryoverError(navSolBufferWork, errorState, errorStateRate, tLast,
                                                           kCarryoverWindow, kIndexEps, kIndexPos, kIndexVel,
                                                           kIndexBa, kIndexBw);
        lumaris_major_cycle_unwrapVelocity(navSolBufferWork);
        lumaris_major_cycle_maskConfiguration(&config, navSolBufferWork, kIndexPos, kIndexBa);

        // 8.5. The attitude columns follow the local frame from the previous
        // cycle's position to this one's.
        std::memcpy(work.sqrtCovEntry, sqrtCov, sizeof sqrtCov);
        double M[9];
        zk7::m3::transposedMul(worldModel.ecefToNed, previousNedRotation, M);
        for (int i = 0; i < kStates; ++i) {
            const double row[3] = {sqrtCov[i], sqrtCov[i + kStates], sqrtCov[i + 2 * kStates]};
            double       out[3];
            zk7::m3::apply(M, row, out);
            for (int c = 0; c < 3; ++c)
                sqrtCov[i + c * kStates] = out[c];
        }

        // 8.6-8.9. Prediction and measurement update.
        std::memcpy(sqrtCovPrior, sqrtCov, sizeof sqrtCov);
        lumaris_major_cycle_kalmanPredictionStep(errorState, sqrtCov, tLast, tNow, navSolBufferWork, &worldModel,
                                                 &instCompPrevious, config.processNoiseDensity, config.stateLimit,
                                                 config.stateEnabled, dynamicsMatrix);
        std::memcpy(work.sqrtCovPredicted, sqrtCov, sizeof sqrtCov);
        std::memcpy(navSolBufferUpdate, navSolBufferWork, sizeof navSolBufferUpdate);
        lumaris_major_cycle_kalmanMeasurementStepAlt2(errorState, sqrtCov, &stateInfo, &measInfo, dynamicsMatrix,
                                                      tLast, tNow, navSolBufferUpdate, &worldModel,
                                                      &instCompPrevious, &aidingWork, sqrtCovPrior, &config);

        // A non-finite estimate or factor is not fed back: the correction is
        // dropped, the factor falls back to the last finite one, and the
        // next cycle resets.
        if (!allFinite(errorState, kStates) || !allFinite(sqrtCov, kStates * kStates)) {
            std::memset(errorState, 0, sizeof errorState);
            const double* fallback = allFinite(work.sqrtCovPredicted, kStates * kStates) ? work.sqrtCovPredicted
                                                                                          : work.sqrtCovEntry;
            std::memcpy(sqrtCov, fallback, sizeof sqrtCov);
            filterStatus.solutionErrorFlags = filterStatus.solutionErrorFlags | 1;
            resetPending                    = 1;
        }
    } else if (path == Path::reset) {
        lumaris_major_cycle_resetKalmanFilter(sqrtCov, &stateInfo, &measInfo, &filterStatus, &worldModel,
                                              configuration, kIndexEps);
        std::memset(errorState, 0, sizeof errorState);
        filterInitialised = 1;
        resetPending      = 0;
    } else {
        std::memset(errorState, 0, sizeof errorState);
    }

    // 11.1. Uncertainty output.
    const tag_shYh0IC04K9bQpP6xb8lRgH index = stateIndexRecord();
    sensorOutputBus                   local;
    std::memset(&local, 0, sizeof local);
    lumaris_major_cycle_computeUncertaintyOutput_l(sqrtCov, &newest, &worldModel, &index, &local);

    // 11.2. Numerical check.
    if (!allFinite(errorState, kStates) || !allFinite(sqrtCov, kStates * kStates)) {
        filterStatus.solutionErrorFlags = filterStatus.solutionErrorFlags | 1;
        resetPending                    = 1;
    }

    // 11.3. Status.
    const tag_shYh0IC04K9bQpP6xb8lRgH statusIndex = stateIndexRecord();
    lumaris_major_cycle_setFilterStatus(local.eulerAngles, local.positionEcef, local.velocityEcef, local.accelBias,
                                        local.gyroBias, local.clockBias, local.clockDrift,
                                        local.antenna1OffsetCorrection, local.vehicleMisalignment, &filterStatus,
                                        &stateInfo, &measInfo, navSolBufferWork, &aidingWork, &statusIndex);

    // 11.4-11.7. Rate for the next carry-over, times, correction, output.
    for (int r = 0; r < kStates; ++r) {
        double s = 0.0;
        for (int c = 0; c < kStates; ++c)
            s = s + dynamicsMatrix[r + c * kStates] * errorState[c];
        errorStateRate[r] = s;
    }
    lastMajorTime = tNow;
    std::memcpy(previousNedRotation, worldModel.ecefToNed, sizeof previousNedRotation);
    solutionError->time = tNow;
    for (int i = 0; i < 3; ++i) {
        solutionError->attitudeError[i] = errorState[i];
        solutionError->positionError[i] = errorState[3 + i];
        solutionError->velocityError[i] = errorState[6 + i];
    }
    *sensorOutput = local;

    // 11.8-11.10. Auto-initialisation reference, records, compensation.
    // The reference reads the measurements as they arrived: the residual
    // routines overwrite the ones they use with their residuals.
    lumaris_major_cycle_autoInitReference(&newest, aiding, configuration, autoInit);
    *aidingOut                                 = aidingWork;
    *measInfoOut                               = measInfo;
    *stateInfoOut                              = stateInfo;
    filterStatusOut->imuBiasWarning            = filterStatus.imuBiasWarning;
    filterStatusOut->antennaLeverArmWarning    = filterStatus.antennaLeverArmWarning;
    filterStatusOut->mountingTransformWarning  = filterStatus.mountingTransformWarning;
    lumaris_major_cycle_updateCompensation(configuration, tNow, filterStatusOut);
    lastCompensationTime    = tNow;
    *instrumentCompensation = instComp;

    // 11.11. The rest of the status.
    filterStatusOut->filterState        = filterStatus.filterState;
    filterStatusOut->filterCondition    = filterStatus.filterCondition;
    filterStatusOut->rollPitchWarning   = filterStatus.rollPitchWarning;
    filterStatusOut->headingWarning     = filterStatus.headingWarning;
    filterStatusOut->positionWarning    = filterStatus.positionWarning;
    filterStatusOut->velocityWarning    = filterStatus.velocityWarning;
    filterStatusOut->gnssClockWarning   = filterStatus.gnssClockWarning;
    filterStatusOut->stateFaultSummary  = filterStatus.stateFaultSummary;
    filterStatusOut->resetIndicator     = filterStatus.resetIndicator;
    std::memcpy(filterStatusOut->statusReserved, filterStatus.statusReserved, sizeof filterStatus.statusReserved);
    filterStatusOut->solutionErrorFlags = filterStatus.solutionErrorFlags;

    // 11.12-11.13. Earth model with the reference position; compensation in
    // force for the next cycle.
    lumaris_major_cycle_selectReferencePosition(aiding, configuration);
    *worldModelOut = worldModel;
    std::memcpy(worldModelOut->referencePositionEcef, referencePosition, sizeof referencePosition);
    instCompPrevious = instComp;
}
