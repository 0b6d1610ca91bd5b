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
    // Stops at the first NaN or infinity.
    for (int i = 0; i < n; ++i)
        if (!std::isfinite(x[i]))
            return false;
    return true;
}

// Normal predicts and updates, reset rebuilds the factor and the status, disabled just zeroes the
// error state. All three go on to the same output section in step.
enum class Path { normal, reset, disabled };

// 7. A cycle that ended non-finite resets the next one: its damage would
// otherwise flow into the minor cycle until a 10 s gap.
Path choosePath(const lumaris_major_cycle_class& m, bool enabled, double tNow, double tLast)
{
    // The first enabled cycle lands here, because filterInitialised is still 0. A gap of exactly
    // 10 s does not count. tLast advances on disabled cycles too, so this measures the time
    // between calls, not between filter updates.
    if (tNow > tLast + 10.0 || m.filterInitialised == 0)
        return enabled ? Path::reset : Path::disabled;
    // Disabled wins over a reset. A pending reset survives, since only the reset path clears it,
    // while resetRequest is overwritten by the next call's input.
    if (!enabled)
        return Path::disabled;
    if (m.resetRequest != 0 || m.resetPending != 0)
        return Path::reset;
    return Path::normal;
}

// 8.1-8.4. Buffer repairs and masking.
void repairBuffer(lumaris_major_cycle_class& m, configurationBus& config, double tNow, double tLast)
{
    m.lumaris_major_cycle_checkBufferTimeStamps(m.navSolBufferWork, tNow, kRingSpacing);
    // Uses the error state and rate left by the previous cycle, so it has to run before the
    // prediction changes errorState.
    m.lumaris_major_cycle_updateBufferWithCarryoverError(m.navSolBufferWork, m.errorState, m.errorStateRate, tLast,
                                                         kCarryoverWindow, kIndexEps, kIndexPos, kIndexVel,
                                                         kIndexBa, kIndexBw);
    m.lumaris_major_cycle_unwrapVelocity(m.navSolBufferWork);
    // Receives step's local copy of the configuration, so masking lasts for one cycle and does not
    // reach the caller's record.
    m.lumaris_major_cycle_maskConfiguration(&config, m.navSolBufferWork, kIndexPos, kIndexBa);
}

// 8.5. The attitude columns follow the local frame from the previous cycle's
// position to this one's.
void rotateAttitudeColumns(lumaris_major_cycle_class& m)
{
    double* sqrtCov = m.sqrtCov;
    double  M[9];
    // previousNedRotation still belongs to the last cycle here; publishCorrection replaces it only
    // after the update.
    zk7::m3::transposedMul(m.worldModel.ecefToNed, m.previousNedRotation, M);
    for (int i = 0; i < kStates; ++i) {
        // States are the columns of sqrtCov, so the three attitude entries of a row turn together
        // as one vector. They are copied out first because the result goes back into the same
        // places.
        const double row[3] = {sqrtCov[i], sqrtCov[i + kStates], sqrtCov[i + 2 * kStates]};
        double       out[3];
        zk7::m3::apply(M, row, out);
        for (int c = 0; c < 3; ++c)
            sqrtCov[i + c * kStates] = out[c];
    }
}

// A non-finite estimate or factor is not fed back: the correction is
// dropped, the factor falls back to the last finite one, and the next cycle
// resets.
void discardNonFiniteUpdate(lumaris_major_cycle_class& m)
{
    if (allFinite(m.errorState, kStates) && allFinite(m.sqrtCov, kStates * kStates))
        return;
    // A zero error state makes publishCorrection hand out zero attitude, position and velocity
    // corrections.
    std::memset(m.errorState, 0, sizeof m.errorState);
    // The predicted factor is preferred as the more recent; the entry factor, saved before
    // rotation and prediction, is used only if the prediction itself went non-finite.
    const double* fallback = allFinite(m.work.sqrtCovPredicted, kStates * kStates) ? m.work.sqrtCovPredicted
                                                                                    : m.work.sqrtCovEntry;
    std::memcpy(m.sqrtCov, fallback, sizeof m.sqrtCov);
    m.filterStatus.solutionErrorFlags = m.filterStatus.solutionErrorFlags | 1;
    // choosePath reads this in the next cycle and takes the reset path if the filter is enabled.
    m.resetPending                    = 1;
}

// 8. Repairs, prediction and measurement update.
void predictAndUpdate(lumaris_major_cycle_class& m, configurationBus& config, double tNow, double tLast)
{
    repairBuffer(m, config, tNow, tLast);
    // Must be saved before the attitude rotation, so that a usable factor remains even if the
    // rotation or the prediction yields NaN.
    std::memcpy(m.work.sqrtCovEntry, m.sqrtCov, sizeof m.sqrtCov);
    rotateAttitudeColumns(m);

    // 8.6-8.9.
    std::memcpy(m.sqrtCovPrior, m.sqrtCov, sizeof m.sqrtCov);
    // Also fills dynamicsMatrix, which the measurement step and later the error rate in
    // publishCorrection read. sqrtCovPrior, copied just above, keeps the rotated factor from
    // before the prediction for the measurement step.
    m.lumaris_major_cycle_kalmanPredictionStep(m.errorState, m.sqrtCov, tLast, tNow, m.navSolBufferWork,
                                               &m.worldModel, &m.instCompPrevious, config.processNoiseDensity,
                                               config.stateLimit, config.stateEnabled, m.dynamicsMatrix);
    // Taken between prediction and measurement, so a failed measurement step costs just that step
    // and not the prediction.
    std::memcpy(m.work.sqrtCovPredicted, m.sqrtCov, sizeof m.sqrtCov);
    // The measurement step gets a buffer of its own; navSolBufferWork is read again by the status
    // routine and must keep its repaired contents.
    std::memcpy(m.navSolBufferUpdate, m.navSolBufferWork, sizeof m.navSolBufferUpdate);
    m.lumaris_major_cycle_kalmanMeasurementStepAlt2(m.errorState, m.sqrtCov, &m.stateInfo, &m.measInfo,
                                                    m.dynamicsMatrix, tLast, tNow, m.navSolBufferUpdate,
                                                    &m.worldModel, &m.instCompPrevious, &m.aidingWork,
                                                    m.sqrtCovPrior, &config);
    // Comes last, so that the output code in step sees either the finished update or the fallback.
    discardNonFiniteUpdate(m);
}

// 11.4-11.6. Rate for the next carry-over, times, and the correction the
// minor cycle applies.
void publishCorrection(lumaris_major_cycle_class& m, double tNow, solutionErrorBus* solutionError)
{
    // The rate is dynamicsMatrix times errorState, with the matrix column-major. On the reset and
    // disabled paths both are zero, so the next carry-over gets a zero rate.
    for (int r = 0; r < kStates; ++r) {
        double s = 0.0;
        for (int c = 0; c < kStates; ++c)
            s = s + m.dynamicsMatrix[r + c * kStates] * m.errorState[c];
        m.errorStateRate[r] = s;
    }
    // Becomes tLast in the next call. It is set on all paths, which keeps the 10 s gap test
    // meaningful while the filter is disabled.
    m.lastMajorTime = tNow;
    std::memcpy(m.previousNedRotation, m.worldModel.ecefToNed, sizeof m.previousNedRotation);
    solutionError->time = tNow;
    // Fixes the order of the first nine states: attitude 0 to 2, position 3 to 5, velocity 6 to 8.
    for (int i = 0; i < 3; ++i) {
        solutionError->attitudeError[i] = m.errorState[i];
        solutionError->positionError[i] = m.errorState[3 + i];
        solutionError->velocityError[i] = m.errorState[6 + i];
    }
}

// 11.11. The rest of the status.
void publishStatus(const filterStatusBus& filterStatus, filterStatusBus* filterStatusOut)
{
    // Leaves out the IMU bias, lever arm and mounting warnings, which step has already copied
    // before updateCompensation ran. Copying them again here would overwrite anything that call
    // changed in them.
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
}

}  // namespace

// Clearing the object as raw bytes requires that the class has no virtual functions and no members
// that own resources.
void lumaris_major_cycle_class::initialize()
{
    // The driver clears the object before calling this; clearing here as
    // well makes a bare object usable and gives the same state.
    std::memset(static_cast<void*>(this), 0, sizeof *this);
    // Assigned after the clearing, so the earth model gets its own default member values back in
    // place of zero bytes.
    earthModel = zk7::EarthModel{};
    // Copies sizeof worldModel bytes, so the constant record must have the same layout as
    // worldModelBus and be at least as large.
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
    // newest below refers to this copy. The repairs work on navSolBufferWork, so newest remains
    // the solution as it arrived for the rest of the step.
    std::memcpy(navSolBufferInput, navSolBuffer, sizeof navSolBufferInput);
    currentTime      = cycleTime;
    const double tNow  = cycleTime;
    // Read now because publishCorrection overwrites lastMajorTime before the step ends.
    const double tLast = lastMajorTime;
    const navigationSolutionBus& newest = navSolBufferInput[newestSlot(navSolBufferInput)];

    // 3. Earth model, on every path.
    earthModel.evaluate(newest, *configuration, &worldModel);

    // 4-6. Working copies.
    aidingWork              = *aiding;
    // maskConfiguration may edit this copy. The reset, the auto-initialisation and the
    // compensation read the caller's configuration, which stays unmasked.
    configurationBus config = *configuration;
    std::memcpy(navSolBufferWork, navSolBufferInput, sizeof navSolBufferWork);
    // Runs after the earth model because it needs the new ecefToNed: the stored rotation then
    // starts at the current frame, not at zeros.
    if (firstStepDone == 0) {
        std::memset(&measInfo, 0, sizeof measInfo);
        std::memset(&stateInfo, 0, sizeof stateInfo);
        std::memset(&filterStatus, 0, sizeof filterStatus);
        std::memcpy(previousNedRotation, worldModel.ecefToNed, sizeof previousNedRotation);
        firstStepDone = 1;
    }
    // The reset and disabled paths do not fill the matrix, so without this they would leave the
    // last normal cycle's values in it.
    std::memset(dynamicsMatrix, 0, sizeof dynamicsMatrix);

    switch (choosePath(*this, configuration->kalmanFilterEnabled != 0, tNow, tLast)) {
    case Path::normal:
        predictAndUpdate(*this, config, tNow, tLast);
        break;
    case Path::reset:
        // Works from the caller's configuration, not the local copy, and rebuilds the factor
        // together with the state, measurement and status records.
        lumaris_major_cycle_resetKalmanFilter(sqrtCov, &stateInfo, &measInfo, &filterStatus, &worldModel,
                                              configuration, kIndexEps);
        std::memset(errorState, 0, sizeof errorState);
        filterInitialised = 1;
        // The only place in this file where a pending reset is cleared, once the factor has been
        // rebuilt.
        resetPending      = 0;
        break;
    case Path::disabled:
        // sqrtCov is left alone here, so the uncertainty output below still reports the last
        // factor.
        std::memset(errorState, 0, sizeof errorState);
        break;
    }

    // 11.1. Uncertainty output.
    const tag_shYh0IC04K9bQpP6xb8lRgH index = stateIndexRecord();
    sensorOutputBus                   local;
    // Fields that the uncertainty routine does not write go out as zero.
    std::memset(&local, 0, sizeof local);
    lumaris_major_cycle_computeUncertaintyOutput_l(sqrtCov, &newest, &worldModel, &index, &local);

    // 11.2. Numerical check.
    if (!allFinite(errorState, kStates) || !allFinite(sqrtCov, kStates * kStates)) {
        // Applies to all three paths and comes before the status call, so the flag is already set
        // in the record that call receives. The reset follows in the next enabled cycle; this
        // cycle's values still go out.
        filterStatus.solutionErrorFlags = filterStatus.solutionErrorFlags | 1;
        resetPending                    = 1;
    }

    // 11.3. Status.
    const tag_shYh0IC04K9bQpP6xb8lRgH statusIndex = stateIndexRecord();
    // Takes its limits from the uncertainties in local, so it has to follow
    // computeUncertaintyOutput.
    lumaris_major_cycle_setFilterStatus(local.eulerAngles, local.positionEcef, local.velocityEcef, local.accelBias,
                                        local.gyroBias, local.clockBias, local.clockDrift,
                                        local.antenna1OffsetCorrection, local.vehicleMisalignment, &filterStatus,
                                        &stateInfo, &measInfo, navSolBufferWork, &aidingWork, &statusIndex);

    // 11.4-11.7.
    publishCorrection(*this, tNow, solutionError);
    *sensorOutput = local;

    // 11.8-11.10. Auto-initialisation reference, records, compensation.
    // The reference reads the measurements as they arrived: the residual
    // routines overwrite the ones they use with their residuals.
    lumaris_major_cycle_autoInitReference(&newest, aiding, configuration, autoInit);
    *aidingOut                                 = aidingWork;
    *measInfoOut                               = measInfo;
    *stateInfoOut                              = stateInfo;
    // These three go out ahead of the rest because updateCompensation is given filterStatusOut and
    // must find this cycle's values in them.
    filterStatusOut->imuBiasWarning            = filterStatus.imuBiasWarning;
    filterStatusOut->antennaLeverArmWarning    = filterStatus.antennaLeverArmWarning;
    filterStatusOut->mountingTransformWarning  = filterStatus.mountingTransformWarning;
    lumaris_major_cycle_updateCompensation(configuration, tNow, filterStatusOut);
    // Set after the call, so that during it the member still holds the time of the previous cycle.
    lastCompensationTime    = tNow;
    *instrumentCompensation = instComp;
    publishStatus(filterStatus, filterStatusOut);

    // 11.12-11.13. Earth model with the reference position; compensation in
    // force for the next cycle.
    lumaris_major_cycle_selectReferencePosition(aiding, configuration);
    *worldModelOut = worldModel;
    // Only the output record gets the reference position from here; the member worldModel is not
    // touched.
    std::memcpy(worldModelOut->referencePositionEcef, referencePosition, sizeof referencePosition);
    // Has to stay at the end: the prediction and update of this cycle used the earlier
    // compensation, and the next cycle needs the one just published.
    instCompPrevious = instComp;
}
