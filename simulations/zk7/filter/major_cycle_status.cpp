// Uncertainty output and filter status of the ZK7 major cycle: standard
// deviations of the output quantities from the covariance factor, and the
// condition and warning flags with their hysteresis.
#include <cmath>

#include "simulations/zk7/filter/major_cycle.h"
#include "simulations/zk7/filter/major_cycle_tables.h"
#include "simulations/zk7/filter/mat3.h"
#include "simulations/zk7/filter/navigation_helpers.h"
#include "simulations/zk7/kernels/numeric_conventions.h"

using namespace zk7::major;

namespace {

// sqrt of the sum of squares of n values.
double rootSumSquares(const double* v, int n)
{
    double s = 0.0;
    for (int i = 0; i < n; ++i)
        s = s + zk7::power(v[i], 2.0);
    return zk7::power(s, 0.5);
}

// Column norm of state k (0-based) of S: its standard deviation.
double deviation(const double* S, const tag_shYh0IC04K9bQpP6xb8lRgH& index, int entry)
{
    // S is column-major, so a state's column is kStates consecutive doubles. The stored number is
    // 1-based, hence the subtraction.
    return rootSumSquares(S + (static_cast<int>(index.stateNumber[entry]) - 1) * kStates, kStates);
}

// Column norms of S_b J^T, S_b the three columns of S for the index entries
// from `first`, J (rows x 3, row-major here) a linear map of the block.
void mappedDeviations(const double* S, const tag_shYh0IC04K9bQpP6xb8lRgH& index, int first, const double* J,
                      int rows, double* out)
{
    const double* c[3];
    for (int m = 0; m < 3; ++m)
        c[m] = S + (static_cast<int>(index.stateNumber[first + m]) - 1) * kStates;
    // Output j is sqrt(J_j P_b J_j^T), with J_j row j of J and P_b the block's covariance.
    // Combining the columns before taking the norm keeps the correlations between the three
    // states, which combining three finished deviations would lose.
    for (int j = 0; j < rows; ++j) {
        double column[kStates];
        for (int i = 0; i < kStates; ++i)
            column[i] = c[0][i] * J[3 * j] + c[1][i] * J[3 * j + 1] + c[2][i] * J[3 * j + 2];
        out[j] = rootSumSquares(column, kStates);
    }
}

void copyDeviations(const double* S, const tag_shYh0IC04K9bQpP6xb8lRgH& index, int first, int count, double* out,
                    double scale = 1.0)
{
    for (int k = 0; k < count; ++k)
        out[k] = scale * deviation(S, index, first + k);
}

bool anyOf(const uint8_t* flags, int first, int count)
{
    for (int k = first; k < first + count; ++k)
        if (flags[k] != 0)
            return true;
    return false;
}

// An empty range gives true here, but false in anyOf.
bool allOf(const uint8_t* flags, int first, int count)
{
    for (int k = first; k < first + count; ++k)
        if (flags[k] == 0)
            return false;
    return true;
}

// The comparison is strict and unsigned values are expected: a value equal to the threshold, a
// negative one or a NaN does not count.
bool anyAbove(const double* v, int count, double threshold)
{
    for (int k = 0; k < count; ++k)
        if (v[k] > threshold)
            return true;
    return false;
}

}  // namespace

// Reads S without changing it and turns each block of states into deviations of the output
// quantities, either directly from column norms or through a linear map. Position results are
// three sigma, the others one sigma.
void lumaris_major_cycle_class::lumaris_major_cycle_computeUncertaintyOutput_l(
    const double* S, const navigationSolutionBus* navSol, const worldModelBus* world,
    const tag_shYh0IC04K9bQpP6xb8lRgH* indexRecord, sensorOutputBus* out)
{
    const tag_shYh0IC04K9bQpP6xb8lRgH& index = *indexRecord;
    // C_en row-major, so that its rows map ECEF errors to north, east, down.
    double Cen[9];
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c)
            Cen[3 * r + c] = world->ecefToNed[r + 3 * c];
    // These are attitude deviations about the north, east and down axes; no Euler angle
    // derivatives enter.
    mappedDeviations(S, index, 0, Cen, 3, out->eulerAngles);

    double N[9];
    zk7::m3::mul(world->ecefToNed, navSol->bodyToEcef, N);
    // Jd: for each column (x, y, z) of N, the rows of its cross-product matrix.
    double Jd[27];
    for (int c = 0; c < 3; ++c) {
        const double x = N[3 * c], y = N[3 * c + 1], z = N[3 * c + 2];
        // A small rotation changes a column n of N by a cross product with n, so these rows give
        // the sensitivity of its three elements. For n = (1, 0, 0) the first row is zero, and the
        // other two pick out the third and second attitude states. The overall sign does not
        // matter, since only norms are taken.
        const double rows[9] = {0.0, -z, y, z, 0.0, -x, -y, x, 0.0};
        for (int k = 0; k < 9; ++k)
            Jd[9 * c + k] = rows[k];
    }
    // The nine results follow the column-major element order of N.
    mappedDeviations(S, index, 0, Jd, 9, out->bodyToNed);

    double inverse[4];
    matrix_to_quaternion_inv_n8OEbxgf(N, inverse);
    // Negating the vector part conjugates the returned quaternion, which for a unit quaternion is
    // the same as inverting it.
    const double q0 = inverse[0], q1 = -inverse[1], q2 = -inverse[2], q3 = -inverse[3];
    const double Jq[12] = {-q1, -q2, -q3, q0, -q3, q2, q3, q0, -q1, -q2, q1, q0};
    mappedDeviations(S, index, 0, Jq, 4, out->quaternion);

    copyDeviations(S, index, 3, 3, out->positionEcef, 3.0);
    mappedDeviations(S, index, 3, Cen, 3, out->positionLlh);
    // The mapped position deviations are lengths along north, east and down, not angles, despite
    // the field's name. A one-sigma value of 2 m is reported as 6 m in both fields.
    for (int k = 0; k < 3; ++k) {
        out->positionLlh[k]         = 3.0 * out->positionLlh[k];
        out->relativePositionNed[k] = out->positionLlh[k];
    }
    copyDeviations(S, index, 6, 3, out->velocityEcef);
    mappedDeviations(S, index, 6, Cen, 3, out->velocityNed);
    // From here on the blocks are copied unscaled; each first entry continues where the previous
    // block ended, up to entry 36, the last of the 37 states.
    copyDeviations(S, index, 9, 3, out->accelBias);
    copyDeviations(S, index, 12, 3, out->gyroBias);
    copyDeviations(S, index, 15, 2, out->clockBias);
    copyDeviations(S, index, 17, 2, out->clockDrift);
    copyDeviations(S, index, 19, 2, out->interSystemClockBias);
    copyDeviations(S, index, 21, 3, out->antenna1OffsetCorrection);
    copyDeviations(S, index, 24, 3, out->antenna2OffsetCorrection);
    copyDeviations(S, index, 27, 3, out->accelScaleFactor);
    copyDeviations(S, index, 30, 3, out->gyroScaleFactor);
    copyDeviations(S, index, 33, 2, out->vehicleMisalignment);
    copyDeviations(S, index, 35, 1, &out->pressureAltitudeBias);
    copyDeviations(S, index, 36, 1, &out->odometerScaleFactorError);
}

// Updates the status in place from the deviations, the per-state flags and the residual flags.
// Inputs are compared without taking magnitudes, so they must be deviations rather than signed
// estimates. Later steps may raise a warning that an earlier one left at 0, so the order of the
// steps matters.
void lumaris_major_cycle_class::lumaris_major_cycle_setFilterStatus(
    const double* eulerAngles, const double* positionEcef, const double* velocityEcef, const double* accelBias,
    const double* gyroBias, const double* clockBias, const double* clockDrift, const double* antennaOffsets,
    const double* vehicleMisalignment, filterStatusBus* status, const stateInfoBus* stateInfoIn,
    const measInfoBus* measInfoIn, const navigationSolutionBus* navSol, const aidingMeasurementBus* aiding,
    const tag_shYh0IC04K9bQpP6xb8lRgH* index)
{
    (void)index;  // the blocks sit at their own state numbers
    // The hysteresis needs the flags of the previous call, and the steps below overwrite them in
    // *status, hence the copy.
    const filterStatusBus was = *status;
    const uint8_t*        UC  = stateInfoIn->updateCompressed;
    const uint8_t*        CW  = stateInfoIn->convergenceWarning;

    // 1. Newest solution.
    double newestTime = 0.0;
    // Slots with a time of 0 or less are never selected; if no slot has a positive time, slot 0
    // supplies the state. On equal times the lower slot wins.
    int    newest     = 0;
    for (int i = 0; i < kRingLength; ++i)
        if (navSol[i].time > newestTime) {
            newestTime = navSol[i].time;
            newest     = i;
        }
    const uint8_t initState = navSol[newest].initState;
    status->filterState     = initState;

    // 2-3. Faults and condition; a stable filter keeps the wider band.
    if (anyOf(stateInfoIn->stateFault, 0, kStates))
        status->stateFaultSummary = 1;
    // A convergence warning on an attitude, position or velocity state takes precedence over the
    // ratio test.
    if (anyOf(CW, 0, 9)) {
        status->filterCondition = 3;
    } else {
        // A ratio of 0.07 keeps condition 1 if it already held, because 0.07 < 0.1, but cannot
        // establish it, because 0.07 is above 0.05.
        const double lo = was.filterCondition == 1 ? -0.2 : -0.1;
        const double hi = was.filterCondition == 1 ? 0.1 : 0.05;
        bool inBand = true, anyNonzero = false;
        for (double r : measInfoIn->uncertaintyReductionRatio) {
            // A NaN ratio fails both comparisons and so rules out condition 1.
            inBand     = inBand && lo < r && r < hi;
            anyNonzero = anyNonzero || r != 0.0;
        }
        // Ratios that are all exactly zero fall inside the band but give condition 2, as they show
        // no reduction either way.
        status->filterCondition = inBand && anyNonzero ? 1 : 2;
    }
    if (anyOf(stateInfoIn->stateFault, 0, kStates))
        status->stateFaultSummary = 1;

    // 4. Thresholds, halved while the warning is set.
    auto threshold = [](uint8_t set, double raise) { return set != 0 ? raise / 2.0 : raise; };
    const double attitude = threshold(was.rollPitchWarning, 0.055);
    const double heading  = threshold(was.headingWarning, 0.085);
    // Accelerometer and gyro share one flag, so a warning raised by either halves both thresholds
    // on the next evaluation. Clock bias and clock drift are coupled in the same way.
    const double accel    = threshold(was.imuBiasWarning, 0.005);
    const double gyro     = threshold(was.imuBiasWarning, 2e-4);
    const double position = threshold(was.positionWarning, 4.5);
    const double velocity = threshold(was.velocityWarning, 0.25);
    const double bias     = threshold(was.gnssClockWarning, 1e-7);
    const double drift    = threshold(was.gnssClockWarning, 3e-9);
    const double lever    = threshold(was.antennaLeverArmWarning, 0.1);
    const double mounting = threshold(was.mountingTransformWarning, 0.1);

    // 5. Instrument biases.
    bool imu = false;
    // A large deviation counts only where the same state's updateCompressed flag is set; each axis
    // is judged on its own.
    for (int i = 0; i < 3; ++i)
        imu = imu || (accelBias[i] > accel && UC[9 + i] != 0);
    if (!imu)
        for (int i = 0; i < 3; ++i)
            imu = imu || (gyroBias[i] > gyro && UC[12 + i] != 0);
    status->imuBiasWarning = imu ? 1 : 0;

    // 6. Terms that only mean something while navigating.
    bool positionCandidate = false, velocityCandidate = false;
    // In these states the three warnings are cleared outright, while both candidates stay false.
    // Position and velocity can then still warn through convergence warnings or flagged residuals.
    if (initState <= 2) {
        status->gnssClockWarning         = 0;
        status->antennaLeverArmWarning   = 0;
        status->mountingTransformWarning = 0;
    } else {
        // Unlike the bias test, one axis above the threshold is enough, but the flags of all three
        // axes must be set.
        positionCandidate = anyAbove(positionEcef, 3, position) && allOf(UC, 3, 3);
        velocityCandidate = anyAbove(velocityEcef, 3, velocity) && allOf(UC, 6, 3);
        // Each clock term is paired with its own state: biases with 15 and 16, drifts with 17 and
        // 18, one of each per element.
        status->gnssClockWarning =
            ((clockBias[0] > bias && UC[15]) || (clockDrift[0] > drift && UC[17]) ||
             (clockBias[1] > bias && UC[16]) || (clockDrift[1] > drift && UC[18]))
                ? 1
                : 0;
        status->antennaLeverArmWarning =
            ((anyAbove(antennaOffsets, 3, lever) && allOf(UC, 21, 3)) ||
             (anyAbove(antennaOffsets + 3, 3, lever) && allOf(UC, 24, 3)))
                ? 1
                : 0;
        status->mountingTransformWarning =
            ((vehicleMisalignment[0] > mounting && UC[33]) || (vehicleMisalignment[1] > mounting && UC[34])) ? 1
                                                                                                              : 0;
    }

    // 7-9. Attitude, heading, position and velocity.
    const bool rollPitch =
        ((eulerAngles[0] > attitude || eulerAngles[1] > attitude) && anyOf(UC, 0, 3)) || anyOf(CW, 0, 3);
    status->rollPitchWarning = rollPitch ? 1 : 0;
    // A roll or pitch warning always carries the heading warning with it, whatever the heading
    // deviation is.
    if (rollPitch)
        status->headingWarning = 1;
    else if (eulerAngles[2] > heading && allOf(UC, 0, 3) && initState > 1)
        status->headingWarning = 1;
    else
        status->headingWarning = anyOf(CW, 0, 3) ? 1 : 0;
    // Assigned afresh on each call, so the residual checks of step 10 have to come after this line
    // or their result would be lost.
    status->positionWarning = (positionCandidate || anyOf(CW, 3, 3)) ? 1 : 0;
    status->velocityWarning = (velocityCandidate || anyOf(CW, 6, 3)) ? 1 : 0;

    // 10. Residual outliers flagged by the aiding sources.
    auto large = [](uint8_t flags) { return (flags & zk7::kFlagLargeResidual) != 0; };
    const gnssReceiverMeasurementBus* rx = aiding->gnssReceiver;
    // These checks only raise flags. A warning set here also halves the matching threshold in the
    // next call if the same status is passed back in.
    if (large(rx[0].position.flags) || large(rx[0].range.flags) || large(rx[1].position.flags) ||
        large(rx[1].range.flags) || large(aiding->externalPosition.flags))
        status->positionWarning = 1;
    if (large(rx[0].velocity.flags) || large(rx[0].rangeRate.flags) || large(rx[1].velocity.flags) ||
        large(rx[1].rangeRate.flags) || large(aiding->externalVelocity.flags))
        status->velocityWarning = 1;
    // Entry 2 contributes only its range flag, and that bears on heading rather than on position.
    if (large(rx[2].range.flags))
        status->headingWarning = 1;
}
