// GNSS receiver residuals: velocity, position, clock drift and bias, range
// rates and ranges.
#include <cmath>

#include "simulations/zk7/filter/aiding_residuals.h"
#include "simulations/zk7/filter/aiding_rows.h"
#include "simulations/zk7/filter/mat3.h"
#include "simulations/zk7/kernels/numeric_conventions.h"

namespace zk7::aiding {

using namespace rows;

namespace {

// Compares what a GNSS receiver reports with the value predicted from the navigation state and
// stacks the difference as rows. The velocity, position and channel routines admit the record,
// sample the state at its time, fill a row with sensitivities, propagate it to the cycle time and
// then store the residual and its deviation. The clock routines work on the estimates directly and
// need no sampling. Measurements are overwritten by their residuals, so a caller must save any raw
// value it needs later. The receiver index r starts at 1, and 3, the external antenna, is valid
// only for position and velocity.
constexpr double kLightMillisecond = 299792.458;

// Antenna r's lever arm in body axes; the external antenna (3) takes the
// correction of antenna 1.
int antennaOf(int r) { return r == 3 ? 1 : r; }

// For r = 3 the arm comes from elements 6 to 8 and the correction from elements 0 to 2, so both
// external and first antenna share one set of correction states.
void leverArm(const double leverArms[9], const double correction[6], int r, double L[3])
{
    const int a = antennaOf(r);
    for (int i = 0; i < 3; ++i)
        L[i] = leverArms[3 * (r - 1) + i] + correction[3 * (a - 1) + i];
}

// Writes the 3 x 3 block M (column-major) into row i of the block rows.
void putBlock(double* h, int column, const double* M, int i)
{
    for (int c = 0; c < 3; ++c)
        h[column + c] = M[i + 3 * c];
}

}  // namespace

// Gathers the current estimates in one value, with the antenna 1 correction in leverArm[0..2] and
// that of antenna 2 in leverArm[3..5], the layout the lever arm states use.
AidingEstimates estimatesFrom(const instrumentCompensationBus& comp)
{
    AidingEstimates e{};
    for (int i = 0; i < 2; ++i) {
        e.clockBias[i] = comp.clockBias[i];
        e.clockDrift[i] = comp.clockDrift[i];
        e.interSystemBias[i] = comp.interSystemClockBias[i];
        e.misalignment[i] = comp.vehicleMisalignment[i];
    }
    for (int i = 0; i < 3; ++i) {
        e.leverArm[i] = comp.antenna1OffsetCorrection[i];
        e.leverArm[3 + i] = comp.antenna2OffsetCorrection[i];
    }
    e.pressureBias = comp.pressureAltitudeBias;
    e.odometerScale = comp.odometerScaleFactorError;
    return e;
}

// Brings a difference into the half-open range from -period/2 to period/2, upper end included, for
// quantities known only up to whole periods. With a period of 0.001, 0.0007 becomes -0.0003 and
// -0.0002 stays as it is.
double wrapResidual(double raw, double period)
{
    if (!std::isfinite(raw))
        return kNaN;
    if (raw == 0.0)
        return 0.0;
    // A whole number of periods, up to relative rounding, gives exactly zero. The tolerance scales
    // with q, so a genuinely small residual is not swallowed.
    const double q = std::fabs(raw / period);
    if (std::fabs(q - zk7::round(q)) <= kEps * q)
        return 0.0;
    double w = std::fmod(raw, period);
    // fmod keeps the sign of its first argument; the shift makes w nonnegative, so one comparison
    // below is enough.
    if (raw < 0.0)
        w = w + period;
    return w > 0.5 * period ? w - period : w;
}

void computeVelocityResidual(MeasurementStack& s, const double* F, double t, gnssVelocityBus& rec,
                             const NavSource& nav, const double leverArms[9], const double leverArmCorrection[6],
                             int r)
{
    // Assigned rather than or-ed, so flags from an earlier use are dropped. The position and clock
    // routines keep theirs.
    rec.flags = kConsidered;
    // All three components are checked together, so one unsound value rejects the whole vector.
    if (!admit(s, t, rec.time, rec.fixType != 0, 3, soundVector(rec.velocity, rec.velocityStdDev), rec.flags))
        return;
    NavSample x;
    sample(nav, rec.time, x);
    double L[3], rho[3], wxr[3];
    leverArm(leverArms, leverArmCorrection, r, L);
    // The antenna moves with the vehicle velocity plus w x rho, where rho is its lever arm turned
    // into the navigation axes.
    m3::apply(x.C, L, rho);
    m3::cross(x.omega, rho, wxr);
    // Attitude: d(w x (e x rho))/de = -[w x][rho x]; gyro bias enters as
    // w - C db, so d(w x rho)/db = [rho x] C; lever arm: [w x] C.
    double W[9], R[9], WR[9], RC[9], WC[9];
    m3::skew(x.omega, 1.0, W);
    m3::skew(rho, 1.0, R);
    m3::mul(W, R, WR);
    m3::mul(R, x.C, RC);
    m3::mul(W, x.C, WC);
    // The external antenna uses the lever states of antenna 1, matching the correction taken in
    // leverArm.
    const int lever = kLever + 3 * (antennaOf(r) - 1);
    const double delta = rec.time - t;
    for (int i = 0; i < 3; ++i) {
        double* h = row(s, s.n);
        const double y = rec.velocity[i] - (x.v[i] + wxr[i]);
        h[kVel + i] = 1.0;
        for (int c = 0; c < 3; ++c) {
            h[kAtt + c] = -WR[i + 3 * c];
            h[kGyro + c] = RC[i + 3 * c];
            h[lever + c] = WC[i + 3 * c];
        }
        // The row is written for the time of the record; propagation must follow the last
        // sensitivity and makes it refer to the state at t.
        propagate(h, F, delta);
        put(s, y, rec.velocityStdDev[i]);
        // With a deviation of 0.1, a residual beyond 1.5 raises the flag. The row is stacked all
        // the same.
        if (std::fabs(y) > 15.0 * rec.velocityStdDev[i])
            rec.flags |= kLargeResidual;
        rec.velocity[i] = y;
        s.n += 1;
    }
    rec.flags |= kUsed;
}

void computePositionResidual(MeasurementStack& s, const double* F, double t, gnssPositionBus& rec,
                             const NavSource& nav, const double leverArms[9], const double leverArmCorrection[6],
                             int r)
{
    rec.flags |= kConsidered;
    if (!admit(s, t, rec.time, rec.fixType != 0, 3, soundVector(rec.position, rec.positionStdDev), rec.flags))
        return;
    rec.flags |= kUsed;
    NavSample x;
    sample(nav, rec.time, x);
    double L[3], rho[3], R[9];
    leverArm(leverArms, leverArmCorrection, r, L);
    m3::apply(x.C, L, rho);
    // A small attitude error e moves the antenna by e x rho, which is -[rho x] e, hence the factor
    // -1.
    m3::skew(rho, -1.0, R);
    const int lever = kLever + 3 * (antennaOf(r) - 1);
    const double delta = rec.time - t;
    for (int i = 0; i < 3; ++i) {
        double* h = row(s, s.n);
        // The record holds the antenna position, so the lever arm is added to the state before
        // comparing.
        const double y = rec.position[i] - (x.p[i] + rho[i]);
        h[kPos + i] = 1.0;
        putBlock(h, kAtt, R, i);
        putBlock(h, lever, x.C, i);
        propagate(h, F, delta);
        put(s, y, rec.positionStdDev[i]);
        if (std::fabs(y) > 30.0 * rec.positionStdDev[i])
            rec.flags |= kLargeResidual;
        // From here on the record holds the residual, and a second pass would treat it as a
        // position.
        rec.position[i] = y;
        s.n += 1;
    }
}

namespace {

// Shared checks of the two clock routines; true when a row may be formed.
bool clockAdmitted(MeasurementStack& s, double t, gnssClockBus& rec, double value, double sigma)
{
    rec.flags |= kConsidered;
    // The value is passed in separately because the bias routine checks the carried bias, not the
    // stored one.
    if (!admit(s, t, rec.time, rec.valid != 0, 1, std::isfinite(value) && goodSigma(sigma), rec.flags))
        return false;
    rec.flags |= kUsed;
    return true;
}

}  // namespace

void computeClockDriftResidual(MeasurementStack& s, double t, gnssClockBus& rec, const double clockDrift[2], int r)
{
    if (!clockAdmitted(s, t, rec, rec.drift, rec.driftStdDev))
        return;
    const double y = rec.drift - clockDrift[r - 1];
    // The measured drift is the state itself, so a single unit entry is enough. As the row has no
    // dependence on motion, it is not propagated.
    row(s, s.n)[kDrift + r - 1] = 1.0;
    put(s, y, rec.driftStdDev);
    if (std::fabs(y) > 3.0 * rec.driftStdDev)
        rec.flags |= kLargeResidual;
    rec.drift = y;
    s.n += 1;
}

void computeClockBiasResidual(MeasurementStack& s, double t, gnssClockBus& rec, const double clockBias[2], int r,
                              double measuredDrift)
{
    // The bias is carried to the cycle time with the measured drift (the
    // record's drift may already hold its residual).
    const double carried = rec.bias + measuredDrift * (t - rec.time);
    // Checking the carried value also catches an unsound drift or time. For a bias of 0.0002, a
    // drift of 1e-6 and 0.1 s of delay it is 0.0002001.
    if (!clockAdmitted(s, t, rec, carried, rec.biasStdDev))
        return;
    // Whole steps of 0.001 drop out, so a clock that jumps by one of them does not disturb the
    // estimate.
    const double y = wrapResidual(carried - clockBias[r - 1], 0.001);
    row(s, s.n)[kBias + r - 1] = 1.0;
    put(s, y, rec.biasStdDev);
    if (std::fabs(y) > 3.0 * rec.biasStdDev)
        rec.flags |= kLargeResidual;
    rec.bias = y;
    s.n += 1;
}

namespace {

template <typename Record>
bool anyChannel(const Record& rec)
{
    for (int k = 0; k < 8; ++k)
        if (rec.channelValid[k] != 0)
            return true;
    return false;
}

template <typename Record>
void lineOfSight(const Record& rec, int k, double u[3])
{
    u[0] = rec.lineOfSightX[k];
    u[1] = rec.lineOfSightY[k];
    u[2] = rec.lineOfSightZ[k];
}

// Common record checks of the channel routines; true when channels may be
// looked at.
template <typename Record>
bool channelRecordAdmitted(MeasurementStack& s, double t, Record& rec)
{
    // Asks for room for one row and passes the values as sound, because soundness is judged
    // channel by channel later.
    return admit(s, t, rec.time, anyChannel(rec), 1, true, rec.flags);
}

// The channel loop of both routines. A flagged channel whose values are not
// sound marks the record invalid; a channel not taken is cleared. A taken
// channel gets row s.n from `fill(k, u, h)`, which returns its residual; the
// row is propagated to t and the residual counted bad beyond `badSigmas`
// deviations.
template <typename Record, typename Sound, typename Fill>
void channelRows(MeasurementStack& s, const double* F, double delta, Record& rec, double (&value)[8],
                 const double (&sigma)[8], double badSigmas, Sound sound, Fill fill, int& good, int& bad)
{
    for (int k = 0; k < 8; ++k) {
        double u[3];
        lineOfSight(rec, k, u);
        // The caller's test adds the clock coefficients that its own residual uses.
        const bool ok = std::isfinite(value[k]) && goodSigma(sigma[k]) && finite(u, 3) && sound(k);
        if (rec.channelValid[k] != 0 && !ok)
            rec.flags |= kInvalidValue;
        // Once the stack has no room, the remaining channels are cleared like unused ones, so a
        // nonzero mark afterwards means the channel gave a row.
        if (rec.channelValid[k] == 0 || !ok || !(s.n + 1 < kMaxRows)) {
            value[k] = 0.0;
            rec.channelValid[k] = 0;
            continue;
        }
        double* h = row(s, s.n);
        // fill reads the measurement through the same array that value refers to, so the residual
        // may be written back only after this call.
        const double y = fill(k, u, h);
        propagate(h, F, delta);
        put(s, y, sigma[k]);
        if (std::fabs(y) > badSigmas * sigma[k])
            ++bad;
        else
            ++good;
        value[k] = y;
        s.n += 1;
    }
}

}  // namespace

void computeRangeRateResidual(MeasurementStack& s, const double* F, double t, gnssRangeRateBus& rec,
                              const NavSource& nav, const double leverArms[9], const AidingEstimates& est, int r)
{
    // Starts from clean flags, as the velocity routine does.
    rec.flags = kConsidered;
    if (!channelRecordAdmitted(s, t, rec))
        return;
    NavSample x;
    sample(nav, rec.time, x);
    double L[3], rho[3], wxr[3], vant[3];
    leverArm(leverArms, est.leverArm, r, L);
    m3::apply(x.C, L, rho);
    m3::cross(x.omega, rho, wxr);
    // Velocity of the antenna itself, whose projection on the line of sight is the predicted range
    // rate apart from the clock term.
    for (int i = 0; i < 3; ++i)
        vant[i] = x.v[i] + wxr[i];
    const double delta = rec.time - t;
    int good = 0, bad = 0;
    const auto sound = [&](int k) { return std::isfinite(rec.clockDriftCoefficient[k]); };
    const auto fill = [&](int k, const double u[3], double* h) {
        const double coefficient = rec.clockDriftCoefficient[k];
        const double y =
            rec.rangeRate[k] - ((u[0] * vant[0] + u[1] * vant[1] + u[2] * vant[2]) + coefficient * est.clockDrift[r - 1]);
        double wxu[3], att[3], uxw[3], lever[3];
        // An attitude error e changes the rate by u . (w x (e x rho)), which rearranges to e . ((w
        // x u) x rho).
        m3::cross(x.omega, u, wxu);
        m3::cross(wxu, rho, att);
        // The lever arm term u . (w x C l) equals (u x w) . C l, so the body-axis sensitivity is
        // C^T (u x w).
        m3::cross(u, x.omega, uxw);
        m3::applyTransposed(x.C, uxw, lever);
        for (int i = 0; i < 3; ++i) {
            h[kAtt + i] = att[i];
            h[kVel + i] = u[i];
            h[kLever + 3 * (r - 1) + i] = lever[i];
        }
        h[kDrift + r - 1] = coefficient;
        return y;
    };
    channelRows(s, F, delta, rec, rec.rangeRate, rec.rangeRateStdDev, 15.0, sound, fill, good, bad);
    // Used once any channel gave a row.
    if (good + bad > 0)
        rec.flags |= kUsed;
    // A few bad channels are tolerated once three agree: 2 good and 1 bad raise the flag, 3 good
    // and 5 bad do not.
    if (bad > 0 && good < 3)
        rec.flags |= kLargeResidual;
}

void computeRangeResidual(MeasurementStack& s, const double* F, double t, gnssRangeBus& rec, const NavSource& nav,
                          const double leverArms[9], const AidingEstimates& est, int r)
{
    rec.flags |= kConsidered;
    if (!channelRecordAdmitted(s, t, rec))
        return;
    rec.flags |= kUsed;
    NavSample x;
    sample(nav, rec.time, x);
    double L[3], rho[3], ant[3];
    leverArm(leverArms, est.leverArm, r, L);
    m3::apply(x.C, L, rho);
    // Antenna position at the time of the record.
    for (int i = 0; i < 3; ++i)
        ant[i] = x.p[i] + rho[i];
    const double delta = rec.time - t;
    int good = 0, bad = 0;
    // All three clock coefficients must be finite, even for a channel that uses one of them,
    // because each enters the sum and a NaN would spread.
    const auto sound = [&](int k) {
        return std::isfinite(rec.gpsClockCoefficient[k]) && std::isfinite(rec.glonassClockCoefficient[k]) &&
               std::isfinite(rec.galileoClockCoefficient[k]);
    };
    const auto fill = [&](int k, const double u[3], double* h) {
        const double gps = rec.gpsClockCoefficient[k], glo = rec.glonassClockCoefficient[k],
                     gal = rec.galileoClockCoefficient[k];
        // The receiver clock is taken from t to the record time with the estimated drift, and the
        // inter-system biases enter through their own coefficients.
        const double predicted = (u[0] * ant[0] + u[1] * ant[1] + u[2] * ant[2]) +
                                 gps * (est.clockBias[r - 1] + est.clockDrift[r - 1] * delta) +
                                 glo * est.interSystemBias[0] + gal * est.interSystemBias[1];
        // Differences count only up to one light millisecond: 299800 becomes 7.542.
        const double y = wrapResidual(rec.range[k] - predicted, kLightMillisecond);
        double att[3], lever[3];
        // An attitude error e shifts the range by u . (e x rho), which equals e . (rho x u).
        m3::cross(rho, u, att);
        m3::applyTransposed(x.C, u, lever);
        for (int i = 0; i < 3; ++i) {
            h[kAtt + i] = att[i];
            h[kPos + i] = u[i];
            h[kLever + 3 * (r - 1) + i] = lever[i];
        }
        h[kBias + r - 1] = gps;
        // The drift acts through the time offset: 0.05 s before t, its entry is -0.05 times the
        // coefficient.
        h[kDrift + r - 1] = gps * delta;
        h[kGlonass] = glo;
        h[kGalileo] = gal;
        return y;
    };
    channelRows(s, F, delta, rec, rec.range, rec.rangeStdDev, 30.0, sound, fill, good, bad);
    // More lenient than for range rates: one good channel is enough to keep the flag off.
    if (bad > 0 && good == 0)
        rec.flags |= kLargeResidual;
}

}  // namespace zk7::aiding
