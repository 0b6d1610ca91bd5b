// Initialisation of the ZK7 navigation solution, its error check and the
// vibration estimate of the increments.
#include <cmath>
#include <cstring>
#include <limits>

#include "simulations/zk7/filter/mat3.h"
#include "simulations/zk7/filter/minor_cycle.h"
#include "simulations/zk7/filter/navigation_helpers.h"
#include "simulations/zk7/kernels/numeric_conventions.h"

using namespace zk7::m3;

namespace {

// Takes a navigation solution through its start-up stages, tests a solution for non-finite values
// and estimates vibration from the increments. Stage 0 levels, stage 1 sets the heading, stage 2
// loads position and velocity, and a solution in any other stage merely has its position and
// attitude re-placed. Attitude is stored as body to ECEF, the product of the NED-to-ECEF matrix at
// the position and a body-to-NED matrix, so whatever changes the position must also carry the
// attitude along. All matrices are column-major.
constexpr double kRadToDeg = 57.29577951308232;
constexpr double kDegToRad = 0.017453292519943295;

void nedToEcefAt(const double* ecef, double* M)
{
    double lat, lon, h;
    ecef2llh_e3FUK1I2(ecef, &lat, &lon, &h);
    // The geodetic conversion returns radians while nedToEcef takes degrees.
    nedToEcef(lat * kRadToDeg, lon * kRadToDeg, M);
}

// Body -> NED of roll, pitch, yaw.
void rpyMatrix(double phi, double theta, double psi, double* R)
{
    const double sf = std::sin(phi), cf = std::cos(phi), st = std::sin(theta), ct = std::cos(theta);
    const double ss = std::sin(psi), cs = std::cos(psi);
    // Yaw, then pitch, then roll, stored by columns, so R[0..2] is the body x axis in NED. With
    // roll and pitch zero and psi = 90 degrees it is (0, 1, 0), pointing east. R[2] = -sin(theta)
    // is the element the alignment stage later reads back as d31.
    R[0] = ct * cs, R[1] = ct * ss, R[2] = -st;
    R[3] = sf * st * cs - cf * ss, R[4] = sf * st * ss + cf * cs, R[5] = sf * ct;
    R[6] = cf * st * cs + sf * ss, R[7] = cf * st * ss - sf * cs, R[8] = cf * ct;
}

// C := M R.
void placeAttitude(const double* M, const double* R, navigationSolutionBus* W)
{
    mul(M, R, W->bodyToEcef);
}

// Moore-Penrose inverse of a 3 x 3 matrix from its SVD.
void pseudoInverse(const double* A, double* X)
{
    // Non-finite input yields an all-NaN result without entering the SVD, so the caller sees the
    // failure in the output.
    if (!finite(A, 9)) {
        for (int i = 0; i < 9; ++i)
            X[i] = std::numeric_limits<double>::quiet_NaN();
        return;
    }
    double U[9], s[3], V[9];
    svd_ZVGiYwbP(A, U, s, V);
    double smax = s[0];
    for (int i = 1; i < 3; ++i)
        if (s[i] > smax)
            smax = s[i];
    // The cut-off scales with the largest singular value, so the rank decision does not depend on
    // the units of A.
    const double tol = 3.0 * eps_v8gNP0G5(smax);
    for (int i = 0; i < 9; ++i)
        X[i] = 0.0;
    for (int k = 0; k < 3; ++k) {
        // Directions below the cut-off add nothing instead of being divided by a near-zero value;
        // the negated test drops a NaN singular value as well.
        if (!(s[k] > tol))
            continue;
        for (int c = 0; c < 3; ++c)
            for (int r = 0; r < 3; ++r)
                X[3 * c + r] = X[3 * c + r] + V[3 * k + r] * U[3 * k + c] / s[k];
    }
}

// The configured position (and, when wanted, velocity); false when the
// source is neither ECEF nor geodetic.
bool configuredState(const configurationBus* config, double* position, double* velocity, double* M)
{
    // Source 0 gives position and velocity directly in ECEF. Source 1 gives latitude and longitude
    // in degrees plus height, with a velocity in NED that M rotates to ECEF. For other sources the
    // outputs are not written, so callers must test the result before using them.
    if (config->initialStateSource == 0) {
        std::memcpy(position, config->initialPosition, sizeof(double) * 3);
        std::memcpy(velocity, config->initialVelocity, sizeof(double) * 3);
        nedToEcefAt(position, M);
        return true;
    }
    if (config->initialStateSource == 1) {
        llh2ecef_jSDPPtxT(config->initialPosition[0], config->initialPosition[1], config->initialPosition[2],
                          position);
        nedToEcef(config->initialPosition[0], config->initialPosition[1], M);
        apply(M, config->initialVelocity, velocity);
        return true;
    }
    return false;
}

// Whether a position was ever given: a solution never placed holds zeros.
bool placed(const double* ecef)
{
    return finite(ecef, 3) && norm_PSKgm69o(ecef) > 0.0;
}

}  // namespace

// First moves position and attitude to the best known place, then tries a single stage transition.
// Each stage that completes returns at once, so going from 0 to 3 takes at least three calls.
void lumaris_minor_cycle_class::lumaris_minor_cycle_initializeNavSol(
    unsigned char levellingAllowed, navigationSolutionBus* W, const inertialDataBus* record,
    const autoInitBus* autoInit, const configurationBus* config, unsigned char filterState,
    unsigned char rollPitchWarning, unsigned char imuBiasWarning)
{
    const unsigned method = config->headingAlignmentMethod;
    // An unknown method deactivates the solution and returns it to stage 0, but leaves position,
    // velocity and attitude as they were.
    if (method >= 4) {
        W->time      = 0.0;
        W->initState = 0;
        W->active    = 0;
        return;
    }
    double Mold[9], Mnew[9];
    // Must be taken before the position is overwritten below; it is the frame the present attitude
    // refers to.
    nedToEcefAt(W->positionEcef, Mold);

    // Velocity follows the external source only in stage 0. In stage 1 the solution keeps its own
    // velocity until stage 2 loads a fresh one.
    const bool stateZero = W->initState == 0;
    if (method != 3) {
        if (autoInit->positionValid) {
            std::memcpy(W->positionEcef, autoInit->positionEcef, sizeof(double) * 3);
            if (stateZero)
                std::memcpy(W->velocityEcef, autoInit->velocityEcef, sizeof(double) * 3);
        } else if (!placed(W->positionEcef)) {
            // A point on the equator at longitude 0, one WGS-84 semi-major axis from the centre.
            // It gives a defined local frame, and being nonzero it counts as placed on the next
            // call.
            W->positionEcef[0] = 6378137.0, W->positionEcef[1] = 0.0, W->positionEcef[2] = 0.0;
            if (stateZero)
                W->velocityEcef[0] = W->velocityEcef[1] = W->velocityEcef[2] = 0.0;
        }
        // A step without a new fix (every other one at 1 Hz) leaves a solution
        // placed at an earlier fix where it is: moved to latitude 0,
        // longitude 0 and back it levelled and aligned in the wrong frame.
        nedToEcefAt(W->positionEcef, Mnew);
    } else {
        double p[3], v[3];
        if (configuredState(config, p, v, Mnew)) {
            std::memcpy(W->positionEcef, p, sizeof p);
            if (stateZero)
                std::memcpy(W->velocityEcef, v, sizeof v);
        } else {
            // With no usable configured position the old frame serves as the new one, so the
            // rotation below leaves the attitude unchanged apart from rounding.
            std::memcpy(Mnew, Mold, sizeof Mnew);
        }
    }

    // Keep the attitude relative to the local level frame across the move.
    double local[9], moved[9];
    transposedMul(Mold, W->bodyToEcef, local);
    mul(Mnew, local, moved);
    std::memcpy(W->bodyToEcef, moved, sizeof moved);
    W->active = 1;
    W->time   = record->time;

    if (W->initState == 0) {
        // Levelling waits until the record spans more than 1.55 in deltaTime; the solution is
        // already marked active and time-stamped by then.
        if (!(levellingAllowed && record->deltaTime > 1.55))
            return;
        double phi = 0.0, theta = 0.0;
        if (method <= 1) {
            const double* f = record->deltaVelocity;
            const double n  = norm_PSKgm69o(f);
            // A zero or NaN specific force has no direction to level with, so the solution goes
            // inactive in stage 0 and the next call tries again.
            if (!(n > 0.0)) {
                identity(W->bodyToEcef);
                W->initState = 0;
                W->active    = 0;
                return;
            }
            // At rest the specific force points up, opposite to body z. For f = (4.9, 0, -8.5), n
            // is about 9.81, so theta = asin(0.5) = 30 degrees and phi is 0.
            theta          = std::asin(f[0] / n);
            const double c = std::cos(theta);
            phi            = c != 0.0 ? zk7::atan2(-(f[1] / n) / c, -(f[2] / n) / c) : 0.0;
        } else {
            phi   = config->initialRoll * kDegToRad;
            theta = config->initialPitch * kDegToRad;
        }
        double R[9];
        // Yaw is a placeholder of zero; stage 1 supplies the heading.
        rpyMatrix(phi, theta, 0.0, R);
        placeAttitude(Mnew, R, W);
        W->initState = 1;
        W->time      = record->time;
        return;
    }

    if (W->initState == 1) {
        if (!(filterState == 1 && rollPitchWarning == 0 && imuBiasWarning == 0))
            return;
        double D[9];
        transposedMul(Mnew, W->bodyToEcef, D);
        const double d31     = at(D, 2, 0);
        // d31 is minus the sine of pitch. The limit is reached within about 0.08 degrees of
        // vertical, where roll and yaw can no longer be told apart.
        const bool vertical  = d31 > 0.999999 || d31 < -0.999999;
        if (method != 0) {
            if (vertical)
                return;
            // Roll and pitch are read back from the current attitude, so what was refined since
            // levelling is kept and just the yaw is replaced.
            const double phi   = zk7::atan2(at(D, 2, 1), at(D, 2, 2));
            const double theta = -std::asin(d31);
            if (!(std::fabs(std::cos(theta)) > 0.01))
                return;
            double R[9];
            rpyMatrix(phi, theta, config->initialHeading * kDegToRad, R);
            placeAttitude(Mnew, R, W);
            W->initState = 2;
            W->time      = record->time;
            return;
        }
        // Two-vector alignment: down and the heading reference, known in both
        // frames; only finite references may set the attitude.
        const double db[3] = {at(D, 2, 0), at(D, 2, 1), at(D, 2, 2)};
        const double* hn   = autoInit->headingReferenceNed;
        const double* hb   = autoInit->headingReferenceBody;
        if (!finite(db, 3) || !finite(hn, 3) || !finite(hb, 3))
            return;
        const double down[3] = {0.0, 0.0, 1.0};
        double un[3], ub[3];
        // The cross product's length shows how far the reference is from vertical. For unit
        // vectors 0.173 corresponds to about 10 degrees; closer than that, the heading would be
        // poorly determined.
        cross(down, hn, un);
        cross(db, hb, ub);
        if (norm_PSKgm69o(un) < 0.173 || norm_PSKgm69o(ub) < 0.173)
            return;
        double A[9], B[9], Ainv[9], N[9];
        // Columns of A and B are the same three directions in body and NED axes, so the wanted
        // rotation N satisfies N A = B. The cross product as third column makes A invertible when
        // the first two are not parallel.
        for (int r = 0; r < 3; ++r) {
            A[r] = db[r], A[3 + r] = hb[r], A[6 + r] = ub[r];
            B[r] = down[r], B[3 + r] = hn[r], B[6 + r] = un[r];
        }
        pseudoInverse(A, Ainv);
        mul(B, Ainv, N);
        // The angle between down and the reference can differ between the two frames, in which
        // case B times the inverse of A is not a pure rotation.
        orthonormalise(N);
        placeAttitude(Mnew, N, W);
        W->initState = 2;
        W->time      = record->time;
        return;
    }

    if (W->initState == 2) {
        if (rollPitchWarning != 0 || imuBiasWarning != 0)
            return;
        // With the configured source the stage advances even if that source is not recognised,
        // keeping the present position and velocity. The other methods wait for a valid fix.
        if (method == 3) {
            double p[3], v[3], M[9];
            if (configuredState(config, p, v, M)) {
                std::memcpy(W->positionEcef, p, sizeof p);
                std::memcpy(W->velocityEcef, v, sizeof v);
            }
        } else {
            if (!autoInit->positionValid)
                return;
            // The attitude needs no second rotation, because the move at the top of this same call
            // already placed it at this position.
            std::memcpy(W->positionEcef, autoInit->positionEcef, sizeof(double) * 3);
            std::memcpy(W->velocityEcef, autoInit->velocityEcef, sizeof(double) * 3);
        }
        W->initState = 3;
        W->time      = record->time;
    }
}

void lumaris_minor_cycle_class::lumaris_minor_cycle_checkNavSolForError(unsigned char* flag, const double* attitude,
                                                                        const double* position,
                                                                        const double* velocity)
{
    // Sets bit 0 and leaves the other bits alone. A finite solution does not clear the bit; that
    // is up to the caller.
    if (!finite(attitude, 9) || !finite(position, 3) || !finite(velocity, 3))
        *flag = static_cast<unsigned char>(*flag | 1);
}

void lumaris_minor_cycle_class::lumaris_minor_cycle_vibration_estimate(const double* angular, const double* velocity,
                                                                       double dt, double period, double timeConstant,
                                                                       double* gyroVibration, double* accelVibration)
{
    if (!vibrationInitialised) {
        for (int i = 0; i < 3; ++i) {
            gyroVibrationSum[i] = gyroVibrationPrevious[i] = angular[i];
            accelVibrationSum[i] = accelVibrationPrevious[i] = velocity[i];
        }
        vibrationInitialised = 1;
    }
    vibrationTimer = vibrationTimer + dt;
    for (int i = 0; i < 3; ++i) {
        gyroVibrationSum[i]  = gyroVibrationSum[i] + angular[i];
        accelVibrationSum[i] = accelVibrationSum[i] + velocity[i];
    }
    if (vibrationTimer >= period) {
        vibrationTimer = 0.0;
        // 6P/tau is a filter gain: it must stay in [0, 1] (tau = 0 or short).
        double k = 6.0 * period / timeConstant;
        // For period 0.5, a time constant of 30 gives k = 0.1, while 2 gives 1.5, clipped to 1.
        // With a gain of 1 the filter simply takes the newest difference.
        if (std::isnan(k) || k > 1.0)
            k = 1.0;
        else if (k < 0.0)
            k = 0.0;
        for (int i = 0; i < 3; ++i) {
            // Must run before the previous sum is overwritten, since the estimate is the change
            // from one period's sum to the next.
            gyroVibrationFiltered[i] =
                k * std::fabs(gyroVibrationPrevious[i] - gyroVibrationSum[i]) + (1.0 - k) * gyroVibrationFiltered[i];
            accelVibrationFiltered[i] = k * std::fabs(accelVibrationPrevious[i] - accelVibrationSum[i]) +
                                        (1.0 - k) * accelVibrationFiltered[i];
            gyroVibrationPrevious[i]  = gyroVibrationSum[i];
            accelVibrationPrevious[i] = accelVibrationSum[i];
            gyroVibrationSum[i] = accelVibrationSum[i] = 0.0;
        }
    }
    // Both outputs are recomputed on every call, but between period ends the filtered values stand
    // still, so the result stays the same for a fixed period.
    const double scale = std::sqrt(3.0 * period);
    *gyroVibration     = norm_PSKgm69o(gyroVibrationFiltered) / scale;
    *accelVibration    = norm_PSKgm69o(accelVibrationFiltered) / scale;
}
