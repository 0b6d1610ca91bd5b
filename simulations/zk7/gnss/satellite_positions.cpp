// Satellite states for the GNSS processing step.
//
// [SECTION] GPS and Galileo broadcast orbits (IS-GPS-200 model)
// [SECTION] GLONASS force model and Dormand-Prince integration
// [SECTION] Coordinate tables and GLONASS frequencies
#include "simulations/zk7/gnss/satellite_positions.h"

#include <cmath>
#include <cstring>

#include "simulations/zk7/kernels/kernel_core.h"
#include "simulations/zk7/kernels/zk7_kernels.h"

namespace zk7gnss {
namespace {

// Into [-half week, half week] by one week at most: week crossovers between
// ephemeris and signal are handled here only.
double wrapHalfWeek(double dt)
{
    // The comparisons are strict, so exactly half a week stays as it is. Signal time 10 s against
    // a reference of 604790 s gives -604780, which becomes +20 s.
    if (dt > kHalfWeek)
        return dt - kWeek;
    if (dt < -kHalfWeek)
        return dt + kWeek;
    return dt;
}

}  // namespace

// [SECTION] GPS and Galileo broadcast orbits (IS-GPS-200 model)

void lumaris_gnss_process_2_gpsSatellitePosition(double t, const gpsEphemerisArrayBus& eph, int satellite,
                                                 double position[3], double velocity[3], double* clock)
{
    // The satellite number is not checked here; the caller must pass one whose slot exists and is
    // filled, since a zero semi-major axis would divide by zero.
    const int    k    = satellite - 1;
    const double dtc  = wrapHalfWeek(t - eph.toc[k]);
    // t is read on the satellite's own clock, so this polynomial is taken off before the orbit
    // time tk is formed. The relativistic term needs E and is added only to the returned clock;
    // its effect on the orbit is below a millimetre.
    const double poly = eph.af0[k] + eph.af1[k] * dtc + eph.af2[k] * dtc * dtc;
    const double tk   = wrapHalfWeek(t - poly - eph.toe[k]);

    const double A  = eph.semiMajorAxis[k];
    const double e  = eph.eccentricity[k];
    // Mean motion uses the axis at the reference time, not Ak. The rate term carries one half
    // because n multiplies tk below and so must be the average over that interval.
    const double n0 = std::sqrt(kGravitationalParameter / (A * A * A));
    const double n  = n0 + eph.deltaMeanMotion[k] + 0.5 * eph.deltaMeanMotionRate[k] * tk;
    const double M  = eph.meanAnomaly[k] + n * tk;
    double       E  = M;
    // Newton's method on Kepler's equation, with a fixed count instead of a convergence test.
    // Starting from M suits the nearly circular orbits of these constellations; at e = 0 the start
    // is already the answer.
    for (int i = 0; i < 4; ++i)
        E = E + (M - (E - e * std::sin(E))) / (1.0 - e * std::cos(E));
    const double sinE = std::sin(E), cosE = std::cos(E);
    const double root = std::sqrt(1.0 - e * e);
    // atan2 keeps the quadrant over the full orbit, which an arc cosine would lose.
    const double nu   = std::atan2(root * sinE, cosE - e);
    const double phi  = nu + eph.argumentOfPerigee[k];
    // The harmonic corrections below all use twice the uncorrected argument of latitude, so s2 and
    // c2 must come from phi and not from u.
    const double s2 = std::sin(2.0 * phi), c2 = std::cos(2.0 * phi);

    const double Ak = A + eph.semiMajorAxisRate[k] * tk;
    const double u  = phi + eph.cus[k] * s2 + eph.cuc[k] * c2;
    const double r  = Ak * (1.0 - e * cosE) + eph.crs[k] * s2 + eph.crc[k] * c2;
    const double i  = eph.inclination[k] + eph.inclinationRate[k] * tk + eph.cic[k] * c2 + eph.cis[k] * s2;
    const double OmegaDot = eph.rightAscensionRate[k] - kEarthRate;
    // The node is broadcast relative to the start of the week, hence the extra Earth rotation over
    // toe. Its result puts the position in the Earth-fixed frame of transmission; the turn to
    // reception time follows in rotateSlot.
    const double Omega    = eph.rightAscension[k] + OmegaDot * tk - kEarthRate * eph.toe[k];

    const double cu = std::cos(u), su = std::sin(u);
    const double cO = std::cos(Omega), sO = std::sin(Omega);
    const double ci = std::cos(i), si = std::sin(i);
    const double xp = r * cu, yp = r * su;
    position[0] = xp * cO - yp * ci * sO;
    position[1] = xp * sO + yp * ci * cO;
    position[2] = yp * si;

    // From here the velocity is the analytic derivative of the position formulas, reusing their
    // intermediate values; a change to a term above needs its counterpart here.
    const double Edot  = n / (1.0 - e * cosE);
    const double nuDot = Edot * root / (1.0 - e * cosE);
    // The factor 2 comes from differentiating sine and cosine of 2 phi.
    const double uDot  = nuDot * (1.0 + 2.0 * (eph.cus[k] * c2 - eph.cuc[k] * s2));
    const double rDot  = Ak * e * sinE * Edot + eph.semiMajorAxisRate[k] * (1.0 - e * cosE) +
                        2.0 * nuDot * (eph.crs[k] * c2 - eph.crc[k] * s2);
    const double iDot  = eph.inclinationRate[k] + 2.0 * nuDot * (eph.cis[k] * c2 - eph.cic[k] * s2);
    const double xpDot = rDot * cu - r * uDot * su;
    const double ypDot = rDot * su + r * uDot * cu;
    // The last term reads the position just stored, so position must be written first and must not
    // share memory with velocity. OmegaDot already contains the Earth's rotation, which makes the
    // velocity Earth-fixed.
    velocity[0] = xpDot * cO - ypDot * ci * sO + yp * si * sO * iDot - position[1] * OmegaDot;
    velocity[1] = xpDot * sO + ypDot * ci * cO - yp * si * cO * iDot + position[0] * OmegaDot;
    velocity[2] = ypDot * si + yp * ci * iDot;

    *clock = poly + kRelativisticF * e * std::sqrt(A) * sinE;
}

// [SECTION] GLONASS force model and Dormand-Prince integration

void lumaris_gnss_process_2_callODEFunctionNSM(const double accelerations[3], const double y[6], double dydt[6])
{
    // Evaluates motion in an inertial frame, so no centrifugal or Coriolis terms appear. Time is
    // not an argument because the supplied accelerations stay constant; y holds position then
    // velocity, and the position must not be zero.
    const double r2  = y[0] * y[0] + y[1] * y[1] + y[2] * y[2];
    const double r   = std::sqrt(r2);
    const double r3  = r2 * r;
    const double r5  = r3 * r2;
    // Carries the latitude dependence of the oblateness term. On the equator it is 0 and the
    // factors below are 1, 1 and 3; over a pole it is 5 and they become -4, -4 and -2.
    const double zz  = 5.0 * y[2] * y[2] / r2;
    const double mu3 = kGravitationalParameter / r3;
    const double j2  = kGloJ2Term / r5;
    dydt[0] = y[3];
    dydt[1] = y[4];
    dydt[2] = y[5];
    dydt[3] = -mu3 * y[0] - j2 * y[0] * (1.0 - zz) + accelerations[0];
    dydt[4] = -mu3 * y[1] - j2 * y[1] * (1.0 - zz) + accelerations[1];
    dydt[5] = -mu3 * y[2] - j2 * y[2] * (3.0 - zz) + accelerations[2];
}

namespace {

// Dormand-Prince 5(4): stage couplings (row s: stage s + 1), the fifth-order
// weights are the last row; error weights are fifth minus fourth order.
constexpr double kDpA[6][6] = {
    {1.0 / 5.0},
    {3.0 / 40.0, 9.0 / 40.0},
    {44.0 / 45.0, -56.0 / 15.0, 32.0 / 9.0},
    {19372.0 / 6561.0, -25360.0 / 2187.0, 64448.0 / 6561.0, -212.0 / 729.0},
    {9017.0 / 3168.0, -355.0 / 33.0, 46732.0 / 5247.0, 49.0 / 176.0, -5103.0 / 18656.0},
    {35.0 / 384.0, 0.0, 500.0 / 1113.0, 125.0 / 192.0, -2187.0 / 6784.0, 11.0 / 84.0},
};
// The weights sum to zero, so a constant derivative yields no error estimate. The first is 35/384
// - 5179/57600 = 71/57600.
constexpr double kDpE[7] = {71.0 / 57600.0, 0.0, -71.0 / 16695.0, 71.0 / 1920.0, -17253.0 / 339200.0,
                            22.0 / 525.0,   -1.0 / 40.0};
constexpr double kRelTol    = 1e-3;
constexpr double kThreshold = 1e-3;  // absolute 1e-6 over relative 1e-3
// 0.8 * rtol^(1/5): the initial-step divisor.
constexpr double kInitialDivisor = 0.2009509145207664;
constexpr double kEps1           = 2.220446049250313e-16;

// Stores a state as one row of a column-major 3 x 6 matrix: vx, component 3, of row 2 lands in
// yout[11]. Readers must step by 3 between components.
void storeRow(double yout[18], int row, const double y[6])
{
    for (int c = 0; c < 6; ++c)
        yout[row + 3 * c] = y[c];
}

}  // namespace

// Picks a first step over which no component changes by much more than a fifth of its size. If the
// largest ratio of derivative to value is 0.02 per second, rh is about 0.0995 and the step is cut
// to about 10 s. The threshold keeps components near zero from dividing by zero, and hmin has the
// last word.
double ode45InitialStep(double hmax, double firstGap, const double f0[6], const double y0[6], double hmin)
{
    double absh = std::fmin(hmax, firstGap);
    double rh   = 0.0;
    for (int i = 0; i < 6; ++i)
        rh = std::fmax(rh, std::fabs(f0[i] / std::fmax(std::fabs(y0[i]), kThreshold)));
    rh = rh / kInitialDivisor;
    if (absh * rh > 1.0)
        absh = 1.0 / rh;
    return std::fmax(absh, hmin);
}

// The first rejection scales the step by the measured error, later ones of the same step just
// halve it. An error of 0.032 against the tolerance of 0.001 gives 0.8 x (1/32)^0.2 = 0.4; the cut
// is never below a tenth in one go.
double ode45ShrinkStep(double absh, double err, double hmin, bool firstFailure)
{
    if (firstFailure)
        return std::fmax(hmin, absh * std::fmax(0.1, 0.8 * std::pow(kRelTol / err, 0.2)));
    return std::fmax(hmin, 0.5 * absh);
}

// Sets the next step after an accepted one, and can also shorten it: an error right at the
// tolerance gives 1.25, thus 0.8 of the step. Growth is capped at fivefold, which also covers a
// zero error. The upper limit hmax is applied by the caller.
double ode45GrowStep(double absh, double err)
{
    const double temp = 1.25 * std::pow(err / kRelTol, 0.2);
    return temp > 0.2 ? absh / temp : 5.0 * absh;
}

// Integrates from tspan[0] to tspan[2] with adaptive steps and reports the state at the three
// times of tspan, which must run in one direction. Row 0 is the initial state; the counts tell how
// many rows were reached, and the rest stay zero.
void lumaris_gnss_process_2_ode45(const double accelerations[3], const double tspan[3], const double y0[6],
                                  double tout[3], int* toutCount, double yout[18], int* youtRows)
{
    std::memset(yout, 0, sizeof(double) * 18);
    tout[0] = tout[1] = tout[2] = 0.0;
    const double t0 = tspan[0], tf = tspan[2];
    int          count = 0;
    tout[count] = t0;
    storeRow(yout, count, y0);
    ++count;
    const double span = std::fabs(tf - t0);
    if (!(span > 0.0)) {
        // tf = t0 (or NaN times): the initial state is the answer.
        *toutCount = *youtRows = count;
        return;
    }
    // Backward integration is normal here, as a signal can precede the ephemeris reference time.
    const double tdir = tf > t0 ? 1.0 : -1.0;
    // Normally a tenth of the span, 90 s for 900 s; the epsilon term matters only for spans near
    // the resolution of the times.
    const double hmax = std::fmin(span, std::fmax(0.1 * span, 16.0 * kEps1 * std::fmax(std::fabs(t0), std::fabs(tf))));

    // f holds seven stage derivatives of six components, component i of stage j at f[i + 6 * j].
    double t = t0, y[6], f[42];
    std::memcpy(y, y0, sizeof y);
    lumaris_gnss_process_2_callODEFunctionNSM(accelerations, y, f);

    double hmin = 16.0 * eps_v8gNP0G5(t);
    double absh = ode45InitialStep(hmax, std::fabs(tspan[1] - t0), f, y, hmin);

    int  next = 1;
    bool done = false;
    while (!done) {
        hmin = 16.0 * eps_v8gNP0G5(t);
        absh = std::fmin(hmax, std::fmax(hmin, absh));
        double h = tdir * absh;
        // Stretches the step by up to 10 percent to land on the end instead of leaving a sliver.
        // With 95 s left and a step of 90 s, 99 >= 95 and the step becomes 95 s.
        if (1.1 * absh >= std::fabs(tf - t)) {
            h    = tf - t;
            absh = std::fabs(h);
            done = true;
        }
        bool   nofailed = true;
        double tnew = t, ynew[6], err = 0.0;
        for (;;) {
            // Each pass combines the stages already evaluated. The first five sums feed another
            // derivative evaluation; the sixth is the fifth-order solution itself.
            for (int s = 0; s < 6; ++s) {
                double ys[6];
                for (int i = 0; i < 6; ++i) {
                    double acc = 0.0;
                    for (int j = 0; j <= s; ++j)
                        acc = acc + kDpA[s][j] * f[i + 6 * j];
                    ys[i] = y[i] + h * acc;
                }
                if (s < 5) {
                    lumaris_gnss_process_2_callODEFunctionNSM(accelerations, ys, f + 6 * (s + 1));
                } else {
                    std::memcpy(ynew, ys, sizeof ynew);
                }
            }
            // Using tf itself avoids rounding, so the equality test for the last output point
            // holds. h is then recomputed to match the time difference actually represented.
            tnew = done ? tf : t + h;
            h    = tnew - t;
            // This seventh stage serves the error estimate and, after acceptance, becomes the
            // first stage of the next step.
            lumaris_gnss_process_2_callODEFunctionNSM(accelerations, ynew, f + 36);
            err = 0.0;
            for (int i = 0; i < 6; ++i) {
                double e = 0.0;
                for (int j = 0; j < 7; ++j)
                    e = e + kDpE[j] * f[i + 6 * j];
                // Scaling by the larger of the old and new magnitude makes the error relative,
                // with the threshold taking over for components near zero.
                const double scale = std::fmax(std::fmax(std::fabs(y[i]), std::fabs(ynew[i])), kThreshold);
                const double ratio = std::fabs(e) / scale;
                if (!(ratio <= err))
                    err = ratio;  // a NaN component makes the error NaN
            }
            // The weighted stages form a derivative, so the step length turns them into a state
            // error.
            err = absh * err;
            if (err <= kRelTol)
                break;
            if (!(err > kRelTol) || absh <= hmin) {
                // Tolerance out of reach (or NaN): keep the points produced.
                *toutCount = *youtRows = count;
                return;
            }
            absh     = ode45ShrinkStep(absh, err, hmin, nofailed);
            nofailed = false;
            h    = tdir * absh;
            // The shortened step no longer reaches the end, so the flag must be withdrawn or tnew
            // would be set to tf wrongly.
            done = false;
        }
        // One step can pass more than one requested time, hence a loop. The factor tdir lets the
        // same test work forwards and backwards.
        while (next < 3 && tdir * (tnew - tspan[next]) >= 0.0) {
            tout[count] = tspan[next];
            if (tspan[next] == tnew) {
                storeRow(yout, count, ynew);
            } else {
                double yi[6];
                // Interpolates within the accepted step from its start state and stages, so this
                // has to run before t, y and f are advanced below.
                ntrp45_abNlVo49(tspan[next], t, y, h, f, yi);
                storeRow(yout, count, yi);
            }
            ++count;
            ++next;
        }
        // After a rejection the reduced step is kept for the next one, which avoids growing
        // straight back into another failure.
        if (nofailed)
            absh = ode45GrowStep(absh, err);
        t = tnew;
        std::memcpy(y, ynew, sizeof y);
        std::memcpy(f, f + 36, sizeof(double) * 6);  // first same as last
    }
    *toutCount = *youtRows = count;
}

void lumaris_gnss_process_2_gloSatellitePosition(double t, const double tb[], const double x[], const double y[],
                                                 const double z[], const double vx[], const double vy[],
                                                 const double vz[], const double ax[], const double ay[],
                                                 const double az[], const double tauN[], const double gammaN[],
                                                 int satellite, double position[3], double velocity[3],
                                                 double* clock)
{
    // Converts the broadcast state to an inertial frame, integrates it to t and turns the result
    // back to Earth-fixed axes. Whole ephemeris columns are passed in, and the satellite number
    // selects the slot.
    const int k = satellite - 1;
    // Moves t itself, so that every later difference from tb is short: t = 100 s with tb = 604000
    // s becomes 604900 s, 900 s after the reference.
    if (t - tb[k] > kHalfWeek)
        t -= kWeek;
    if (t - tb[k] < -kHalfWeek)
        t += kWeek;
    // Inertial frame aligned with the Earth-fixed one at tb.
    const double y0[6]   = {x[k], y[k], z[k], vx[k] - kEarthRate * y[k], vy[k] + kEarthRate * x[k], vz[k]};
    const double acc[3]  = {ax[k], ay[k], az[k]};
    // The midpoint merely fills the solver's three-point interface; its state is not used.
    const double tspan[3] = {tb[k], tb[k] + (t - tb[k]) / 2.0, t};
    double       tout[3], yout[18];
    int          count = 0, rows = 0;
    lumaris_gnss_process_2_ode45(acc, tspan, y0, tout, &count, yout, &rows);
    // With t equal to tb the solver returns a single row, so the last row is found from the count
    // and not assumed to be row 2.
    const int    last = rows - 1;
    const double p[3] = {yout[last], yout[last + 3], yout[last + 6]};
    const double v[3] = {yout[last + 9], yout[last + 12], yout[last + 15]};
    // Angle the Earth has turned since tb, when both frames coincided.
    const double th = kEarthRate * (t - tb[k]);
    const double c = std::cos(th), s = std::sin(th);
    position[0] = p[0] * c + p[1] * s;
    position[1] = p[1] * c - p[0] * s;
    position[2] = p[2];
    // Removes the rotation speed that was added to the initial velocity, using the Earth-fixed
    // position just computed. At t = tb the two cancel and the broadcast velocity comes back.
    velocity[0] = v[0] * c + v[1] * s + kEarthRate * position[1];
    velocity[1] = v[1] * c - v[0] * s - kEarthRate * position[0];
    velocity[2] = v[2];
    *clock      = gammaN[k] * (t - tb[k]) - tauN[k];
}

// [SECTION] Coordinate tables and GLONASS frequencies

namespace {

// A receiver clock steered to GPS time stays within a millisecond of it.
constexpr double kMostClockOffset = 1e-3;  // s

// Setting valid also marks the satellite as done, so later signals of the same satellite skip the
// orbit computation.
void store(satelliteCoordinatesBus& table, int k, const double p[3], const double v[3], double clock)
{
    table.x[k]               = p[0];
    table.y[k]               = p[1];
    table.z[k]               = p[2];
    table.vx[k]              = v[0];
    table.vy[k]              = v[1];
    table.vz[k]              = v[2];
    table.clockCorrection[k] = clock;
    table.valid[k]           = 1;
}

// Earth rotation during the signal's travel, about z by theta.
void rotateSlot(satelliteCoordinatesBus& table, int k, double theta)
{
    const double c = std::cos(theta), s = std::sin(theta);
    // The old values are copied first because each new component needs both old ones.
    const double x = table.x[k], y = table.y[k], vx = table.vx[k], vy = table.vy[k];
    // Expresses the vector in axes that have turned on by theta. For 70 ms of travel theta is
    // about 5.1e-6 rad, some 136 m at a GPS orbit radius.
    table.x[k]  = x * c + y * s;
    table.y[k]  = -x * s + y * c;
    table.vx[k] = vx * c + vy * s;
    table.vy[k] = -vx * s + vy * c;
}

void receiverSatellites(const gpsEphemerisArrayBus& gpsEph, const gloEphemerisArrayBus& gloEph,
                        const gpsEphemerisArrayBus& galEph, const ReceiverView& rcv,
                        satelliteCoordinatesBus& gpsTable, satelliteCoordinatesBus& gloTable,
                        satelliteCoordinatesBus& galTable)
{
    // Adds this receiver's satellites to tables that may already hold some. The first usable
    // signal of a satellite fixes its transmission time; repeats on other frequencies or from the
    // second receiver are skipped.
    const gnssRawBus& raw  = *rcv.raw;
    const double      trx  = raw.timeOfWeek;
    // The receive time's offset from the half-second grid, which the
    // rotation below leaves out: a receiver clock's offset of a millisecond
    // or less. An epoch off the grid (raws faster than 2 Hz) is no such
    // offset: rotating its satellites by its fraction of a second put each
    // hundreds of metres off and walked a tightly coupled solution away
    // (about 6.5 cm/s at 10 m/s).
    const double      off  = trx - zk7::round(2.0 * trx) / 2.0;
    // A receive time of 100.0004 s keeps its 0.0004 s, whereas 100.2 s is treated as a regular
    // epoch off the grid and gives 0.
    const double      frac = std::fabs(off) <= kMostClockOffset ? off : 0.0;
    for (int i = 0; i < kSignals; ++i) {
        if (raw.signalValid[i] == 0)
            continue;
        const int sat    = raw.satellite[i];
        const int k      = sat - 1;
        double    travel = raw.pseudorange[i] / kSpeedOfLight;
        // The receiver clock error is in both the receive time and the pseudorange and cancels
        // here, leaving transmission time on the satellite's clock.
        double    ttx    = trx - travel;
        // A signal received just after the week starts was sent in the previous one: 0.02 s less
        // 0.07 s becomes 604799.95 s.
        if (ttx < 0.0)
            ttx += kWeek;
        double                   p[3], v[3], clock = 0.0;
        satelliteCoordinatesBus* table = nullptr;
        switch (raw.constellation[i]) {
        case kGps:
            // The range tests must come first, since k is -1 for satellite number 0 and the later
            // tests index with it.
            if (sat >= 1 && sat <= 32 && !gpsTable.valid[k] && gpsEph.healthy[k]) {
                lumaris_gnss_process_2_gpsSatellitePosition(ttx, gpsEph, sat, p, v, &clock);
                table = &gpsTable;
            }
            break;
        case kGalileo:
            // Galileo numbers run to 36; every slot the ephemerides hold is computed.
            if (sat >= 1 && sat <= kSlots && !galTable.valid[k] && galEph.healthy[k]) {
                lumaris_gnss_process_2_gpsSatellitePosition(ttx, galEph, sat, p, v, &clock);
                table = &galTable;
            }
            break;
        case kGlonass:
            if (sat >= 1 && sat <= kGloSlots && !gloTable.valid[k] && gloEph.valid[k] == 1.0) {
                // The orbit runs in system time: take the satellite clock off
                // the transmission time as the broadcast model does for GPS
                // (tau_N reaches 1e-4 s, 0.4 m along the track).
                ttx = ttx - (gloEph.gammaN[k] * (ttx - gloEph.referenceTime[k]) - gloEph.tauN[k]);
                lumaris_gnss_process_2_gloSatellitePosition(ttx, gloEph.referenceTime, gloEph.x, gloEph.y, gloEph.z,
                                                            gloEph.vx, gloEph.vy, gloEph.vz, gloEph.ax, gloEph.ay,
                                                            gloEph.az, gloEph.tauN, gloEph.gammaN, sat, p, v, &clock);
                table = &gloTable;
            }
            break;
        default:
            break;
        }
        // Reached with a null table for unknown constellations, numbers out of range, unusable
        // ephemerides and satellites already computed.
        if (!table)
            continue;
        // Has to precede the rotation, which works in place on the stored slot.
        store(*table, k, p, v, clock);
        // Travel time is the pseudorange time less the receiver clock plus the
        // satellite clock: leaving out the satellite's (up to 1 ms) turns the
        // satellite by up to 2 m about the axis.
        rotateSlot(*table, k, kEarthRate * (travel - rcv.clockBias - frac + clock));
    }
}

// Withdraws satellites below the elevation mask by clearing the flag alone. Their coordinates stay
// in the table, so readers must test valid, and a satellite absent from the status list is left as
// it is.
void maskLowSatellites(const gnssStatusList& status, satelliteCoordinatesBus& gpsTable,
                       satelliteCoordinatesBus& gloTable, satelliteCoordinatesBus& galTable)
{
    for (int j = 0; j < kStatus; ++j) {
        const int sat = status.satellite[j];
        // The satellite test also drops empty entries, whose number is 0 and would index before
        // the table.
        if (!(status.elevation[j] < kElevationMask) || sat < 1 || sat > kSlots)
            continue;
        switch (status.constellation[j]) {
        case kGps: gpsTable.valid[sat - 1] = 0; break;
        case kGlonass: gloTable.valid[sat - 1] = 0; break;
        case kGalileo: galTable.valid[sat - 1] = 0; break;
        default: break;
        }
    }
}

}  // namespace

void lumaris_gnss_process_2_computeSatelliteCoordinates(const gpsEphemerisArrayBus& gpsEph,
                                                        const gloEphemerisArrayBus& gloEph,
                                                        const gpsEphemerisArrayBus& galEph, const ReceiverView& rcv1,
                                                        const ReceiverView& rcv2, satelliteCoordinatesBus& gpsTable,
                                                        satelliteCoordinatesBus& gloTable,
                                                        satelliteCoordinatesBus& galTable)
{
    // Clearing is essential because a valid flag left from the previous step would stop that
    // satellite from being recomputed.
    std::memset(&gpsTable, 0, sizeof gpsTable);
    std::memset(&gloTable, 0, sizeof gloTable);
    std::memset(&galTable, 0, sizeof galTable);
    // Receiver 1 goes first, so a satellite seen by both is placed at receiver 1's transmission
    // time and receiver 2 only fills the gaps.
    receiverSatellites(gpsEph, gloEph, galEph, rcv1, gpsTable, gloTable, galTable);
    receiverSatellites(gpsEph, gloEph, galEph, rcv2, gpsTable, gloTable, galTable);
    // A satellite low in either receiver's list is masked for both.
    maskLowSatellites(*rcv1.status, gpsTable, gloTable, galTable);
    // Masking waits until both receivers are in: a flag cleared between the two passes would look
    // like an empty slot and be filled again.
    maskLowSatellites(*rcv2.status, gpsTable, gloTable, galTable);
}

void lumaris_gnss_process_2_assignGlonassFrequencies(gnssRawBus& raw, const gloEphemerisArrayBus& gloEph)
{
    // Replaces each valid GLONASS signal's frequency in place by that of its satellite's channel.
    // A result stays on its side of the band boundary, so running it twice changes nothing.
    for (int i = 0; i < kSignals; ++i) {
        const int sat = raw.satellite[i];
        if (raw.constellation[i] != kGlonass || raw.signalValid[i] == 0 || sat < 1 || sat > kGloSlots)
            continue;
        const double k = gloEph.frequencyChannel[sat - 1];
        const double f = raw.frequency[i];
        // The reported frequency only selects the band. Channel 5 gives 1604.8125 MHz in the upper
        // band and 1248.1875 MHz in the lower.
        if (f > kBandSplit)
            raw.frequency[i] = 1602000000.0 + k * 562500.0;
        else if (f > 0.0 && f < kBandSplit)  // 0 marks an unlisted signal, not an L2 one
            raw.frequency[i] = 1246000000.0 + k * 437500.0;
    }
}

}  // namespace zk7gnss
