// The minor step of the ZK7 filter: strapdown propagation in ECEF once per
// IMU sample.
#include "simulations/zk7/filter/minor_cycle.h"

#include <cmath>
#include <cstring>

#include "simulations/zk7/filter/mat3.h"
#include "simulations/zk7/filter/navigation_helpers.h"

using namespace zk7::m3;

namespace {

// Advances the navigation state by one inertial sample and derives the published outputs from it.
// Two copies run through the step: W is the working state, which is propagated, corrected and
// stored for the next call, while O is a smoothed copy that is checked, moved to the reference
// point and published. A delayed error estimate goes into W at once but fades into O over several
// steps. The order inside the step matters, because compensation accepted now takes effect with
// the next sample, and a failed check makes the next call start again.
constexpr double kRadToDeg = 57.29577951308232;

// (I + s [a x]) C (I + s [b x]).
void perturbAttitude(const double* a, const double* b, double s, const double* C, double* out)
{
    // Vector a acts on the left, in ECEF axes, and b on the right, in body axes. This is a
    // first-order rotation, so the result is only nearly orthonormal; the next propagation step
    // cleans that up.
    double left[9], right[9], tmp[9];
    skew(a, s, left);
    skew(b, s, right);
    // The skew matrices have a zero diagonal, so writing ones at 0, 4 and 8 adds the identity.
    for (int i = 0; i < 9; i += 4)
        left[i] = 1.0, right[i] = 1.0;
    mul(left, C, tmp);
    mul(tmp, right, out);
}


// 1. The increments with the compensation in force.
inertialDataBus compensatedSample(const instrumentCompensationBus& a, const inertialDataBus& imu)
{
    inertialDataBus sample = imu;
    const double dt        = imu.deltaTime;
    for (int i = 0; i < 3; ++i) {
        // Biases are rates and are multiplied by the interval, while scale factors act on the
        // increment. With a scale factor of 0.01, an increment of 1, a bias of 0.5 and dt = 0.01
        // the result is 1.01 - 0.005 = 1.005.
        sample.deltaTheta[i]    = (1.0 + a.gyroScaleFactor[i]) * imu.deltaTheta[i] - a.gyroBias[i] * dt;
        sample.deltaVelocity[i] = (1.0 + a.accelScaleFactor[i]) * imu.deltaVelocity[i] - a.accelBias[i] * dt;
    }
    return sample;
}

// 2, 3. The levelling record's first sample, and the working copy cleared on
// a reset or with its velocity unwrapped before navigation.
void resetOrUnwrap(lumaris_minor_cycle_class& m, bool resetting, bool finiteSample, const inertialDataBus& sample,
                   navigationSolutionBus& W)
{
    // The record is seeded only from a finite sample, as a NaN would never leave the running
    // average.
    if (!m.initRecordSet && finiteSample) {
        m.initRecord    = sample;
        m.initRecordSet = 1;
    }
    if (resetting) {
        // A reset restarts the record from the current sample, or from zero if that sample is
        // unusable.
        if (finiteSample)
            m.initRecord = sample;
        else
            std::memset(&m.initRecord, 0, sizeof m.initRecord);
        m.initRecordSet = 1;
        identity(W.bodyToEcef);
        for (int i = 0; i < 3; ++i)
            W.positionEcef[i] = W.velocityEcef[i] = W.accelerationEcef[i] = W.angularRateEcef[i] = 0.0;
        W.initState      = 0;
        W.active         = 0;
        // Clearing the flag here makes a failed check cause one restart and not a reset in every
        // later step.
        m.restartPending = 0;
    } else if (W.initState <= 2) {
        for (double& v : W.velocityEcef) {
            // A single shift by 200000 brings the value back into range, so 150000 becomes -50000.
            // Values within the limits are not touched.
            if (v > 100000.0)
                v = v - 200000.0;
            else if (v < -100000.0)
                v = v + 200000.0;
        }
    }
}

// 4. Levelling record.
void accumulateLevellingRecord(inertialDataBus& record, const inertialDataBus& sample)
{
    record.time      = sample.time;
    record.deltaTime = record.deltaTime + sample.deltaTime;
    // An exponential average: a constant input stays as it is, and after 100 samples about 63
    // percent of a change has come through. The interval is summed instead, and deltaTheta is not
    // updated here.
    for (int i = 0; i < 3; ++i)
        record.deltaVelocity[i] = 0.99 * record.deltaVelocity[i] + 0.01 * sample.deltaVelocity[i];
}

// 6. Strapdown propagation of attitude, velocity and (navigating) position.
void propagateStrapdown(navigationSolutionBus& W, const inertialDataBus& sample, const worldModelBus& world)
{
    const double* dtheta = sample.deltaTheta;
    const double* dv     = sample.deltaVelocity;
    const double  dt     = sample.deltaTime;
    const double* g      = world.gravityEcef;
    double E[9], Theta[9];
    // E already contains dt, so products with it are increments over the step and must not be
    // multiplied by dt again.
    skew(world.earthRateEcef, dt, E);
    skew(dtheta, 1.0, Theta);
    const double* C = W.bodyToEcef;
    double CT[9], EC[9], dC[9], dCT[9], EEC[9], Cn[9];
    mul(C, Theta, CT);
    mul(E, C, EC);
    for (int i = 0; i < 9; ++i)
        dC[i] = CT[i] - EC[i];
    mul(dC, Theta, dCT);
    mul(E, EC, EEC);
    // First-order change plus second-order terms in the body rotation and the earth rotation.
    for (int i = 0; i < 9; ++i)
        Cn[i] = C[i] + dC[i] + 0.5 * dCT[i] + 0.5 * EEC[i];
    // One pass removes the small loss of orthogonality from the truncated series and from the
    // first-order corrections.
    orthonormalise(Cn);

    double Cdv[3], Ev[3], Cdth[3], dvel[3];
    // C still points at the attitude from the start of the step, which the velocity and rate terms
    // use; that is why Cn is copied back only at the end.
    apply(C, dv, Cdv);
    apply(E, W.velocityEcef, Ev);
    apply(C, dtheta, Cdth);
    for (int i = 0; i < 3; ++i) {
        // Rotated specific force, gravity and the Coriolis term, all as velocity increments.
        dvel[i]               = Cdv[i] + g[i] * dt - 2.0 * Ev[i];
        // Division by dt relies on the caller, which propagates only when dt > 0.
        W.accelerationEcef[i] = dvel[i] / dt;
        W.angularRateEcef[i]  = Cdth[i] / dt;
    }
    // Position moves only in state 3 and has to come before the velocity update, since it uses the
    // old velocity. With v = 10, dvel = 0.2 and dt = 0.01, it advances by 0.1 + 0.001.
    if (W.initState == 3)
        for (int i = 0; i < 3; ++i)
            W.positionEcef[i] = W.positionEcef[i] + W.velocityEcef[i] * dt + 0.5 * dvel[i] * dt;
    for (int i = 0; i < 3; ++i)
        W.velocityEcef[i] = W.velocityEcef[i] + dvel[i];
    std::memcpy(W.bodyToEcef, Cn, sizeof Cn);
    W.time = sample.time;
}

// 7. Correction, once per bus content and only inside its latency window.
void applyCorrection(lumaris_minor_cycle_class& m, navigationSolutionBus& W, const worldModelBus& world,
                     const instrumentCompensationBus& compensation, const solutionErrorBus& error)
{
    // Counted on every call, so the value at the next accepted correction is the number of steps
    // between the two.
    m.stepsSinceCorrection = m.stepsSinceCorrection + 1.0;
    const double H         = W.time - error.time;
    // An estimate stamped 10.0 is used once the solution time reaches 10.3 and is ignored from
    // 10.6 on. Requiring a newer stamp than the last one stops the same content being applied
    // twice, and a NaN time is refused by the negated test.
    if (!(error.time > m.lastCorrectionTime && W.time >= error.time + 0.3 && H > 0.0 && H < 0.6))
        return;
    const double* g   = world.gravityEcef;
    const double* eps = error.attitudeError;
    double dBa[3], eta[3], CdBa[3], epsG[3];
    for (int i = 0; i < 3; ++i) {
        dBa[i] = m.pendingCompensation.accelBias[i] - compensation.accelBias[i];
        eta[i] = -(m.pendingCompensation.gyroBias[i] - compensation.gyroBias[i]) * H;
    }
    // Uses the attitude before correction, so it must come before bodyToEcef is overwritten.
    apply(W.bodyToEcef, dBa, CdBa);
    cross(eps, g, epsG);
    double corrected[9];
    perturbAttitude(eps, eta, 1.0, W.bodyToEcef, corrected);
    std::memcpy(W.bodyToEcef, corrected, sizeof corrected);
    for (int i = 0; i < 3; ++i) {
        // The estimate belongs to error.time, so its velocity error is carried over the latency:
        // 1.0 + 0.2 * 0.5 gives 1.1.
        const double dp = error.positionError[i] + error.velocityError[i] * H;
        const double dV = error.velocityError[i] - CdBa[i] * H - epsG[i] * H;
        W.positionEcef[i]        = W.positionEcef[i] + dp;
        W.velocityEcef[i]        = W.velocityEcef[i] + dV;
        // The applied amounts are kept, because the output smoothing needs them in the following
        // steps.
        m.positionCorrection[i]  = dp;
        m.velocityCorrection[i]  = dV;
        m.attitudeCorrection[i]  = eps[i];
        m.biasDriftCorrection[i] = eta[i];
    }
    // Replaced only now, since the bias differences above needed the previous values.
    m.pendingCompensation  = compensation;
    m.lastCorrectionTime   = error.time;
    // The interval just ended sets the fading time of this correction, and the zeroed counter
    // starts the fade.
    m.correctionInterval   = m.stepsSinceCorrection;
    m.stepsSinceCorrection = 0.0;
}

// 8. Output smoothing: the correction fades in over the last interval and
// stays fully applied once it has.
navigationSolutionBus smoothedOutput(const lumaris_minor_cycle_class& m, const navigationSolutionBus& W)
{
    double c = 0.0;
    if (m.correctionInterval != 0.0) {
        // With an interval of 50 steps, c is 1 right after the correction, 0.5 after 25 steps and
        // 0 from step 50 on. A zero interval skips the division and shows the correction in full
        // at once.
        c = 1.0 - m.stepsSinceCorrection / m.correctionInterval;
        if (!(c > 0.0))
            c = 0.0;
    }
    navigationSolutionBus O = W;
    double minusEps[3] = {-m.attitudeCorrection[0], -m.attitudeCorrection[1], -m.attitudeCorrection[2]};
    perturbAttitude(minusEps, m.biasDriftCorrection, c, W.bodyToEcef, O.bodyToEcef);
    for (int i = 0; i < 3; ++i) {
        // At c = 1 this gives the position from before the correction, so the published value does
        // not jump. W itself keeps the corrected state.
        O.positionEcef[i] = W.positionEcef[i] - c * m.positionCorrection[i];
        O.velocityEcef[i] = W.velocityEcef[i] - c * m.velocityCorrection[i];
    }
    return O;
}

// 12. The output record at the vehicle reference point; D receives the
// body-to-NED rotation there.
void fillSensorOutput(const lumaris_minor_cycle_class& m, navigationSolutionBus& O, const worldModelBus& world,
                      const configurationBus& config, sensorOutputBus* out, double* D)
{
    out->time = O.time;
    double r[3], wr[3];
    // The lever arm in ECEF axes shifts the position, and the rotation rate crossed with it adds
    // the velocity of that point. O is changed in place, so the later baseline tracking and
    // snapshot see the shifted values.
    apply(O.bodyToEcef, config.vehicleReferencePoint, r);
    cross(O.angularRateEcef, r, wr);
    for (int i = 0; i < 3; ++i) {
        O.positionEcef[i] = O.positionEcef[i] + r[i];
        O.velocityEcef[i] = O.velocityEcef[i] + wr[i];
    }
    double lat, lon, h;
    ecef2llh_e3FUK1I2(O.positionEcef, &lat, &lon, &h);
    // The frame matrix below takes degrees, and the published latitude and longitude are in
    // degrees as well.
    lat = lat * kRadToDeg;
    lon = lon * kRadToDeg;
    double M[9], vNed[3];  // M: NED -> ECEF at the output point
    nedToEcef(lat, lon, M);
    applyTransposed(M, O.velocityEcef, vNed);
    transposedMul(M, O.bodyToEcef, D);
    // Before any initialisation only time and an identity attitude are published; the other fields
    // keep the zeros written by the step. D is already filled by then, as the caller still uses
    // it.
    if (O.initState == 0) {
        out->quaternion[0] = 1.0;
        identity(out->bodyToNed);
        return;
    }
    std::memcpy(out->bodyToNed, D, sizeof(double) * 9);
    matrix_to_rpy_L2Y4fjxT(D, out->eulerAngles);
    matrix_to_quaternion_inv_n8OEbxgf(D, out->quaternion);
    std::memcpy(out->positionEcef, O.positionEcef, sizeof out->positionEcef);
    std::memcpy(out->velocityEcef, O.velocityEcef, sizeof out->velocityEcef);
    out->positionLlh[0] = lat, out->positionLlh[1] = lon, out->positionLlh[2] = h;
    std::memcpy(out->velocityNed, vNed, sizeof vNed);
    double rel[3];
    for (int i = 0; i < 3; ++i)
        rel[i] = O.positionEcef[i] - world.referencePositionEcef[i];
    applyTransposed(M, rel, out->relativePositionNed);
    applyTransposed(config.sensorToVehicleRotation, m.pendingCompensation.accelBias, out->accelBias);
    applyTransposed(config.sensorToVehicleRotation, m.pendingCompensation.gyroBias, out->gyroBias);
    // The 22 doubles starting at clockBias are copied as one block, so both records have to agree
    // in layout over that stretch.
    std::memcpy(out->clockBias, m.pendingCompensation.clockBias, sizeof(double) * 22);
    applyTransposed(O.bodyToEcef, O.accelerationEcef, out->linearAcceleration);
    applyTransposed(O.bodyToEcef, O.angularRateEcef, out->angularRate);
    applyTransposed(O.bodyToEcef, world.gravityEcef, out->gravityVector);
}

// Azimuth change of the antenna baseline caused by this step's rotation, and
// the half-second snapshot for the GNSS processing.
void trackBaselineAndSnapshot(lumaris_minor_cycle_class& m, const navigationSolutionBus& O, const double* dtheta,
                              const double* D, const configurationBus& config, const filterStatusBus& status)
{
    double b[3];
    // Vector from antenna 2 to antenna 1 in body axes, including the estimated offset corrections.
    for (int i = 0; i < 3; ++i)
        b[i] = config.gnssAntenna1LeverArm[i] - config.gnssAntenna2LeverArm[i] +
               m.pendingCompensation.antenna1OffsetCorrection[i] - m.pendingCompensation.antenna2OffsetCorrection[i];
    double thb[3], Db[3], Dthb[3];
    cross(dtheta, b, thb);
    apply(D, b, Db);
    apply(D, thb, Dthb);
    const double a2  = Db[0] * Db[0] + Db[1] * Db[1];
    // The horizontal cross product over the squared length is the small-angle turn: a baseline (1,
    // 0) moved by (0, 0.01) gives 0.01 rad. Horizontal lengths up to 0.01 count as no turn, which
    // avoids dividing by nearly zero.
    const double dAz = a2 > 1e-4 ? (Db[0] * Dthb[1] - Db[1] * Dthb[0]) / a2 : 0.0;
    m.azimuthChangeSum = m.azimuthChangeSum + dAz;
    m.azimuthStepCount = m.azimuthStepCount + 1.0;

    // True once per crossed half second: going from 10.49 to 10.50 raises the floor from 20 to 21.
    // It holds even if samples do not fall exactly on the boundary.
    if (std::floor(2.0 * O.time) > std::floor(2.0 * m.gnssSnapshot.time)) {
        m.gnssSnapshot = O;
        apply(O.bodyToEcef, b, m.antennaBaselineEcef);
        if (status.filterCondition != 1)
            m.gnssSnapshot.active = 0;
        // The sum is latched together with the snapshot and then restarted, so it covers just the
        // span between two snapshots.
        m.baselineAzimuthChangeSum = m.azimuthChangeSum;
        m.azimuthChangeSum         = 0.0;
        m.azimuthStepCount         = 0.0;
    }
}

}  // namespace

void lumaris_minor_cycle_class::initialize()
{
    std::memset(&pendingCompensation, 0, sizeof pendingCompensation);
    std::memset(&navSolution, 0, sizeof navSolution);
    // A very long interval keeps the smoothing fraction close to 1 until the first accepted
    // correction puts a real step count here.
    correctionInterval = 999999999.0;
}

// Works on a copy of the stored solution and writes it back at the end, so the helpers see a
// consistent state throughout.
void lumaris_minor_cycle_class::step(unsigned char resetRequest, inertialDataBus* imu, worldModelBus* world,
                                     autoInitBus* autoInit, sensorOutputBus* out, navigationSolutionBus* solution,
                                     configurationBus* config, instrumentCompensationBus* compensation,
                                     solutionErrorBus* error, filterStatusBus* status, navInfoForGnssBus* gnssInfo,
                                     unsigned char* propagationEnable, unsigned char* errorFlag, unsigned int* count)
{
    const inertialDataBus sample = compensatedSample(activeCompensation, *imu);
    const double          dt     = imu->deltaTime;
    const double*         dtheta = sample.deltaTheta;
    const double*         dv     = sample.deltaVelocity;
    // A sample with non-finite increments or interval is skipped like one
    // with dt <= 0, and it does not reach the levelling record either.
    const bool finiteSample = finite(dtheta, 3) && finite(dv, 3) && std::isfinite(dt);
    const bool integrate    = finiteSample && dt > 0.0;

    navigationSolutionBus W = navSolution;
    // A check that failed in the previous call acts here like an external reset request.
    resetOrUnwrap(*this, resetRequest || restartPending, finiteSample, sample, W);
    if (finiteSample)
        accumulateLevellingRecord(initRecord, sample);

    // 5. Initialisation.
    bool propagate = true;
    // Initialisation runs until state 3 is reached. If the state is still 0 afterwards, there is
    // no attitude to propagate and the strapdown step is left out.
    if (W.initState <= 2) {
        const unsigned char levelling = (*propagationEnable != 0 && world->navigationActive != 0) ? 1 : 0;
        lumaris_minor_cycle_initializeNavSol(levelling, &W, &initRecord, autoInit, config, status->filterState,
                                             status->rollPitchWarning, status->imuBiasWarning);
        propagate = W.initState != 0;
    }
    if (propagate && *propagationEnable != 0 && W.active != 0 && world->navigationActive != 0 && integrate)
        propagateStrapdown(W, sample, *world);

    applyCorrection(*this, W, *world, *compensation, *error);
    navigationSolutionBus O = smoothedOutput(*this, W);

    // 9, 10.
    if (!gnssSnapshotInitialised) {
        // Has to precede the half-second test, which compares against the snapshot's time.
        std::memset(&gnssSnapshot, 0, sizeof gnssSnapshot);
        antennaBaselineEcef[0] = antennaBaselineEcef[1] = antennaBaselineEcef[2] = 0.0;
        baselineAzimuthChangeSum = 0.0;
        gnssSnapshotInitialised  = 1;
    }
    // Cleared in every call, so after a failed check the record goes out as zeros and not as old
    // data.
    std::memset(out, 0, sizeof *out);
    // Until navigation starts, the published velocity comes from the initialisation input; W keeps
    // its own.
    if (O.initState <= 2)
        std::memcpy(O.velocityEcef, autoInit->velocityEcef, sizeof O.velocityEcef);

    // 11. Error check.
    unsigned char flag = 0;
    // The check looks at the smoothed state before the lever arm is added, and its result decides
    // whether anything is published.
    lumaris_minor_cycle_checkNavSolForError(&flag, O.bodyToEcef, O.positionEcef, O.velocityEcef);

    // 12. Outputs.
    if (!flag) {
        double D[9];
        fillSensorOutput(*this, O, *world, *config, out, D);
        trackBaselineAndSnapshot(*this, O, dtheta, D, *config, *status);
        // Skipped samples must not enter the vibration estimate, which is given their increments
        // and interval.
        if (integrate)
            lumaris_minor_cycle_vibration_estimate(dtheta, dv, dt, config->minorCyclePeriod,
                                                   config->adaptiveFilterLockupThreshold, &out->gyroVibration,
                                                   &out->accelVibration);
        out->initState = O.initState;
    } else {
        restartPending = 1;
    }

    // 13. Results.
    *errorFlag                          = flag;
    gnssInfo->resetRequest              = resetRequest;
    // Sent in every call, so between two half-second crossings the receiver side gets the same
    // snapshot again.
    gnssInfo->navSolution               = gnssSnapshot;
    std::memcpy(gnssInfo->antennaBaselineEcef, antennaBaselineEcef, sizeof antennaBaselineEcef);
    gnssInfo->baselineAzimuthChangeSum  = baselineAzimuthChangeSum;
    *count                              = 60u + lumaris_parameters.bufferLength + flag;
    *solution                           = W;
    // The corrected but unsmoothed state is stored; feeding O back would undo part of each
    // correction.
    navSolution                         = W;
    // Switched last, so the whole step uses one set of compensation values and a newly accepted
    // set starts with the next sample.
    activeCompensation                  = pendingCompensation;
}
