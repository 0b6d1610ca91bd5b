// Operations of the major cycle on its copy of the 30-slot solution ring:
// stale check, carry-over of the previous estimate, velocity unwrapping,
// inertial increments over a period, sampling at a time, and applying an
// estimate to one solution.
#include <cmath>

#include "simulations/zk7/filter/major_cycle.h"
#include "simulations/zk7/filter/major_cycle_tables.h"
#include "simulations/zk7/filter/mat3.h"
#include "simulations/zk7/filter/navigation_helpers.h"

using namespace zk7::major;
namespace m3 = zk7::m3;

namespace {

// C := (I + [e x]) C.
void correctAttitude(double* C, const double* e)
{
    // The correction is first order, so it suits small angles only: e = (0, 0, 0.001) subtracts
    // 0.001 times row 1 from row 0 and adds 0.001 times row 0 to row 1. The product goes to EC
    // first because C is still being read.
    double E[9], EC[9];
    m3::skew(e, 1.0, E);
    m3::mul(E, C, EC);
    for (int i = 0; i < 9; ++i)
        C[i] = C[i] + EC[i];
}

// State number 10 reads x[9]; a number of 0 would wrap around to a huge offset, so the tables must
// start at 1.
void gather(const double* x, const uint32_t* index, double* out)
{
    for (int i = 0; i < 3; ++i)
        out[i] = x[index[i] - 1];
}

// Rotation vector of A^T B.
void relativeRotation(const double* A, const double* B, double* r)
{
    // The vector comes out in the body axes of A, so callers still have to rotate it to get
    // Earth-fixed components.
    double M[9];
    m3::transposedMul(A, B, M);
    matrix_to_axis_angle_ZeUsuXe2(M, r);
}

}  // namespace

// Distance in time counts in both directions, so entries too far ahead of now are dropped as well.
// With 30 slots and a spacing of 0.02 s the limit is 0.6 s, and an entry exactly at the limit
// stays. Only the flag changes; the solution data remain in the slot.
void lumaris_major_cycle_class::lumaris_major_cycle_checkBufferTimeStamps(navigationSolutionBus* ring, double now,
                                                                          double spacing)
{
    for (int i = 0; i < kRingLength; ++i)
        if (std::fabs(now - ring[i].time) > kRingLength * spacing)
            ring[i].active = 0;
}

// Moves the previous estimate into the stored solutions, each with the error extrapolated to its
// own time. The active flag is not consulted, so inactive slots are corrected too.
void lumaris_major_cycle_class::lumaris_major_cycle_updateBufferWithCarryoverError(
    navigationSolutionBus* ring, const double* x, const double* xdot, double t0, double window, const uint32_t* eps,
    const uint32_t* pos, const uint32_t* vel, const uint32_t* ba, const uint32_t* bw)
{
    for (int i = 0; i < kRingLength; ++i) {
        navigationSolutionBus& entry = ring[i];
        // There is no lower bound on the time. With t0 = 10 and window = 0.5, an entry at 10.2 is
        // corrected and one at 10.5 is not; the negated test also skips a NaN time.
        if (!(entry.time < t0 + window))
            continue;
        // The offset is negative for entries older than t0, which extrapolates the error
        // backwards.
        const double m = entry.time - t0;
        double       xi[kStates];
        for (int k = 0; k < kStates; ++k)
            xi[k] = x[k] + m * xdot[k];
        double e[3], dp[3], dv[3], dba[3], dbw[3];
        gather(xi, eps, e);
        gather(xi, pos, dp);
        gather(xi, vel, dv);
        gather(xi, ba, dba);
        gather(xi, bw, dbw);
        // The attitude is corrected first because the bias errors below are rotated from body to
        // Earth-fixed axes with the corrected matrix.
        correctAttitude(entry.bodyToEcef, e);
        double a[3], w[3];
        m3::apply(entry.bodyToEcef, dba, a);
        m3::apply(entry.bodyToEcef, dbw, w);
        for (int c = 0; c < 3; ++c) {
            entry.positionEcef[c]     = entry.positionEcef[c] + dp[c];
            entry.velocityEcef[c]     = entry.velocityEcef[c] + dv[c];
            // Bias errors are subtracted, unlike the position and velocity errors: a larger
            // estimated bias means that the stored acceleration and rate were too large.
            entry.accelerationEcef[c] = entry.accelerationEcef[c] - a[c];
            entry.angularRateEcef[c]  = entry.angularRateEcef[c] - w[c];
        }
    }
}

void lumaris_major_cycle_class::lumaris_major_cycle_unwrapVelocity(navigationSolutionBus* ring)
{
    double newestTime = 0.0;
    int    newest     = 0;
    for (int i = 0; i < kRingLength; ++i)
        if (ring[i].time > newestTime) {
            newestTime = ring[i].time;
            newest     = i;
        }
    // Time order: the slot after the newest first, the newest last.
    int order[kRingLength];
    // With the newest entry in slot 4 the order starts at slot 5, passes from 29 to 0 and ends at
    // 4.
    for (int k = 0; k < kRingLength; ++k)
        order[k] = (newest + 1 + k) % kRingLength;
    for (int k = kRingLength - 2; k >= 0; --k) {
        double*       newer = ring[order[k + 1]].velocityEcef;
        const double* older = ring[order[k]].velocityEcef;
        for (int c = 0; c < 3; ++c) {
            // A step of more than 100000 between neighbours counts as a wrap of the 200000-wide
            // range: older = 99900 and newer = -99800 turns newer into 100200, a step of 300.
            if (newer[c] > older[c] + 100000.0)
                newer[c] = newer[c] - 200000.0;
            else if (newer[c] < older[c] - 100000.0)
                newer[c] = newer[c] + 200000.0;
        }
    }
}

// Forms the increments between the earliest and latest active entries in the window, with angle
// and velocity in Earth-fixed axes. The defaults are written first and stay in place when the
// window does not yield two distinct times.
void lumaris_major_cycle_class::lumaris_major_cycle_computeInertialDataFromBuffer(
    double t0, double t1, const navigationSolutionBus* ring, uint32_t count, double defaultTime,
    const double* defaultAngle, const double* defaultVelocity, double defaultInterval, double* time, double* angle,
    double* velocity, double* interval, double* attitudeIntegral)
{
    *time     = defaultTime;
    *interval = defaultInterval;
    for (int c = 0; c < 3; ++c) {
        angle[c]    = defaultAngle[c];
        velocity[c] = defaultVelocity[c];
    }
    for (int i = 0; i < 9; ++i)
        attitudeIntegral[i] = 0.0;

    // The count is compared while still unsigned, so a huge value is cut to the ring length
    // instead of turning negative in the cast.
    const int entries = count < static_cast<uint32_t>(kRingLength) ? static_cast<int>(count) : kRingLength;
    // The extremes start crossed. With t0 = 1.0, t1 = 1.5 and a single entry at 1.2, tmin becomes
    // 1.2 while tmax stays 1.0, so the negative span keeps the defaults.
    double    tmin = t1, tmax = t0;
    int       earliest = -1, latest = -1, counted = 0;
    for (int i = 0; i < entries; ++i) {
        const navigationSolutionBus& entry = ring[i];
        // The window is open at t0 and closed at t1, so an entry on the boundary of two successive
        // periods belongs to only one of them.
        if (!(t0 < entry.time && entry.time <= t1) || entry.active == 0)
            continue;
        for (int k = 0; k < 9; ++k)
            attitudeIntegral[k] = attitudeIntegral[k] + entry.bodyToEcef[k];
        ++counted;
        if (entry.time < tmin) {
            tmin     = entry.time;
            earliest = i;
        } else if (entry.time > tmax) {
            tmax   = entry.time;
            latest = i;
        }
    }
    if (!(tmax - tmin > 0.0) || counted == 0 || earliest < 0 || latest < 0)
        return;
    const navigationSolutionBus& e = ring[earliest];
    const navigationSolutionBus& l = ring[latest];
    *time     = (tmin + tmax) / 2.0;
    *interval = tmax - tmin;
    for (int c = 0; c < 3; ++c)
        velocity[c] = l.velocityEcef[c] - e.velocityEcef[c];
    double r[3];
    // The rotation from the earliest to the latest attitude is expressed in the earliest body
    // axes, so it is that entry's matrix that takes it to Earth-fixed axes.
    relativeRotation(e.bodyToEcef, l.bodyToEcef, r);
    m3::apply(e.bodyToEcef, r, angle);
    // The integral is the mean matrix times the span: ten entries over 0.45 s give their sum times
    // 0.045.
    for (int k = 0; k < 9; ++k)
        attitudeIntegral[k] = attitudeIntegral[k] / counted * *interval;
}

void lumaris_major_cycle_class::lumaris_major_cycle_sampleFromNavSolBuffer(
    double t, const navigationSolutionBus* ring, double* time, double* attitude, double* position, double* velocity,
    double* angularRate, uint8_t* initState, double* meanAcceleration, double* meanAngularRate)
{
    // The two entries nearest to t; both searches start from the last slot
    // whatever its validity.
    const int last    = kRingLength - 1;
    int       nearest = last;
    double    best    = std::fabs(t - ring[last].time);
    for (int i = 0; i < kRingLength; ++i) {
        const double d = std::fabs(t - ring[i].time);
        if (ring[i].active != 0 && d < best) {
            nearest = i;
            best    = d;
        }
    }
    int second = last;
    best       = std::fabs(t - ring[last].time);
    for (int i = 0; i < kRingLength; ++i) {
        const double d = std::fabs(t - ring[i].time);
        if (ring[i].active != 0 && i != nearest && d < best) {
            second = i;
            best   = d;
        }
    }
    // A becomes the older of the two entries, so that T below is not negative and tau counts
    // forward from A.
    const bool swap = ring[nearest].time > ring[second].time;
    const navigationSolutionBus& A = ring[swap ? second : nearest];
    const navigationSolutionBus& B = ring[swap ? nearest : second];

    *time = t;
    // The values of A with zero mean rates are the fallback when the pair cannot be interpolated;
    // the reported time is still t.
    for (int k = 0; k < 9; ++k)
        attitude[k] = A.bodyToEcef[k];
    for (int c = 0; c < 3; ++c) {
        position[c]        = A.positionEcef[c];
        velocity[c]        = A.velocityEcef[c];
        angularRate[c]     = A.angularRateEcef[c];
        meanAcceleration[c] = 0.0;
        meanAngularRate[c] = 0.0;
    }
    *initState = A.initState;

    const double T = B.time - A.time;
    // If both searches end on the same slot, T is zero, and leaving here avoids the divisions by T
    // below.
    if (!(T > 0.0) || A.active == 0 || B.active == 0)
        return;
    // At most three intervals forward and two back.
    double offset = t - A.time;
    // With T = 0.02 s and t 0.1 s after A, the offset is cut to 0.06 s and tau is 3. Values of tau
    // outside 0 to 1 extrapolate beyond the pair.
    if (offset > 3.0 * T)
        offset = 3.0 * T;
    if (offset < -2.0 * T)
        offset = -2.0 * T;
    const double tau = offset / T;
    for (int c = 0; c < 3; ++c) {
        position[c]         = A.positionEcef[c] + tau * (B.positionEcef[c] - A.positionEcef[c]);
        velocity[c]         = A.velocityEcef[c] + tau * (B.velocityEcef[c] - A.velocityEcef[c]);
        meanAcceleration[c] = (B.velocityEcef[c] - A.velocityEcef[c]) / T;
    }
    double r[3], scaled[3], R[9];
    relativeRotation(A.bodyToEcef, B.bodyToEcef, r);
    // Scaling the rotation vector turns at a constant rate about one axis, so the sampled attitude
    // remains a rotation, which blending matrix elements would not ensure.
    for (int c = 0; c < 3; ++c)
        scaled[c] = tau * r[c];
    axis_angle_to_matrix_LWMKlBbk(scaled, R);
    m3::mul(A.bodyToEcef, R, attitude);
    double w[3];
    // The partial rotation is about r itself and leaves r unchanged, so the sampled attitude gives
    // the same Earth-fixed vector as the attitude of A would.
    m3::apply(attitude, r, w);
    for (int c = 0; c < 3; ++c)
        meanAngularRate[c] = w[c] / T;
}

// Uses the same signs as the carry-over, but takes x as it stands: no extrapolation to the entry's
// time, no check of its flag, and no bias correction of acceleration or angular rate.
void lumaris_major_cycle_class::lumaris_major_cycle_updateSolutionWithErrorEstimate(navigationSolutionBus* entry,
                                                                                    const double* x,
                                                                                    const uint32_t* eps,
                                                                                    const uint32_t* pos,
                                                                                    const uint32_t* vel)
{
    double e[3];
    gather(x, eps, e);
    correctAttitude(entry->bodyToEcef, e);
    for (int c = 0; c < 3; ++c) {
        entry->positionEcef[c] = entry->positionEcef[c] + x[pos[c] - 1];
        entry->velocityEcef[c] = entry->velocityEcef[c] + x[vel[c] - 1];
    }
}
