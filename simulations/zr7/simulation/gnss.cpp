/*
 * Maps signal identifiers to frequencies and bands, compares and subtracts week-and-seconds
 * timestamps, differences observables, and turns broadcast ephemerides into satellite motion and
 * clock offset. The SatCoord constructors check flags, health and age before compute() evaluates
 * the orbit once at time t; pos_at() and vel_at() then extrapolate from that state. Failure is
 * reported through values: an unsupported signal gives a negative frequency, and a refused
 * difference or orbit never has valid set to true.
 */
#include "simulations/zr7/simulation/gnss.h"

#include <cmath>

namespace Gnss {

namespace {

// Carrier frequency by signal identifier - 1 for identifiers 1..82; 0 marks
// a signal we cannot use.
constexpr double kL1 = 1575420000, kL2 = 1227600000, kL5 = 1176450000, kG1 = 1602000000, kG2 = 1246000000,
                 kE5b = 1207140000;
constexpr double kFrequencies[82] = {
    kL1, 0,   0,   kL2, 0,   0,   kL2, kL2, kL2, kL5, kL5, kL5, 0, 0, 0, 0,   // 1..16
    0,   0,   0,   0,   0,   0,   0,   0,   0,   0,   0,   0,   0, 0, 0,      // 17..31
    kG1, kG1, kG2, kG2, 0,   0,   0,   0,   0,   0,   0,   0,   0, 0, 0, 0,   // 32..47
    0,   0,   0,   0,   0,   0,   0,   0,   0,   0,   0,   0,   0, 0, 0, 0,   // 48..63
    kL1, kL1, kL1, kL1, kL1, 0,   0,   0,   0,   0,                           // 64..73
    kE5b, kE5b, kE5b, kL5, kL5, kL5, kL5, kL5, kL5,                           // 74..82
};

double frequency_of(uint8_t id)
{
    // Zero is tested first because id - 1 indexes the table. Returning -1 rather than 0 keeps
    // wavelength() from dividing by zero and makes its result negative, so callers can test for >
    // 0.
    if (id == 0 || id > 82 || kFrequencies[id - 1] == 0)
        return -1;
    return kFrequencies[id - 1];
}

}  // namespace

double frequency(norv::data_gnss::GnssSignalId id) { return frequency_of(static_cast<uint8_t>(id)); }
double frequency(const Raw& raw) { return frequency(raw.signal_id); }
double frequency(const Raw* raw) { return frequency(raw->signal_id); }
double wavelength(norv::data_gnss::GnssSignalId id) { return kSpeedOfLight / frequency(id); }
double wavelength(const Raw& raw) { return wavelength(raw.signal_id); }
double wavelength(const Raw* raw) { return wavelength(raw->signal_id); }

// Each band is a single bit, and 0 means an unsupported signal. Bands do not map one to one to
// carriers: signals 74 to 82 share a bit across two frequencies, while 1 and 64 share a frequency
// but not a bit.
uint16_t UniqueSignal::band() const
{
    const uint8_t s = signal;
    if (s == 1)
        return 0x0008;
    if (s == 4 || (s >= 7 && s <= 9))
        return 0x0010;
    if (s >= 10 && s <= 12)
        return 0x0020;
    if (s == 32 || s == 33)
        return 0x0040;
    if (s == 34 || s == 35)
        return 0x0080;
    if (s >= 64 && s <= 68)
        return 0x0100;
    if (s >= 74 && s <= 82)
        return 0x0200;
    return 0;
}

bool operator>(const Timestamp& a, const Timestamp& b)
{
    return a.week_number != b.week_number ? a.week_number > b.week_number : a.tow > b.tow;
}
bool operator>=(const Timestamp& a, const Timestamp& b)
{
    return a.week_number != b.week_number ? a.week_number > b.week_number : a.tow >= b.tow;
}
bool operator<(const Timestamp& a, const Timestamp& b) { return b > a; }
// Written as a swapped >= rather than a negated >, so within one week a NaN time of week compares
// false in both directions.
bool operator<=(const Timestamp& a, const Timestamp& b) { return b >= a; }
bool operator==(const Timestamp& a, const Timestamp& b) { return a.week_number == b.week_number && a.tow == b.tow; }
double operator-(const Timestamp& a, const Timestamp& b)
{
    double weeks = static_cast<double>(static_cast<int>(a.week_number) - static_cast<int>(b.week_number));
    double tow   = a.tow - b.tow;
    // Borrows a week when the seconds go negative: 10 s into a week minus 604790 s into the week
    // before gives 1 week and -604780 s, which becomes 0 weeks and 20 s.
    if (tow < 0) {
        tow += 604800;
        weeks -= 1;
    }
    return weeks * 604800 + tow;
}

bool Epoch::belongs_to_epoch(const Raw* raw) const
{
    if (!reference || !raw)
        return false;
    Timestamp t;
    t.tow         = raw->time_of_week;
    t.week_number = raw->week_number;
    const double d = t - *reference;
    // Truncation accepts anything less than one second either side of the reference: 0.9 and -0.9
    // belong, 1.0 does not.
    return std::isfinite(d) && std::trunc(d) == 0;
}

// Both inputs must be valid and share time and signals. The sigmas combine as independent errors,
// so 0.03 and 0.04 give 0.05, while aux is averaged rather than differenced.
Observable Observable::Difference(const Observable& a, const Observable& b)
{
    Observable r;
    if (!a.valid || !b.valid || !(a.time == b.time) || a.signals != b.signals)
        return r;
    r.signals = a.signals;
    r.time    = a.time;
    r.value   = a.value - b.value;
    r.sigma   = std::sqrt(a.sigma * a.sigma + b.sigma * b.sigma);
    for (int i = 0; i < 4; ++i)
        r.aux[i] = (a.aux[i] + b.aux[i]) * 0.5;
    r.valid = true;
    return r;
}

// Forms (a - b) - (c - d). Signals must match within each pair but may differ between the pairs,
// in which case the result carries those of a.
Observable Observable::DoubleDifference(const Observable& a, const Observable& b, const Observable& c,
                                        const Observable& d)
{
    Observable r;
    if (!(b.time == a.time) || !(c.time == a.time) || !(d.time == a.time) || a.signals != b.signals
        || c.signals != d.signals)
        return r;
    r.signals = a.signals;
    r.time    = a.time;
    r.value   = a.value - b.value - c.value + d.value;
    r.sigma   = std::sqrt(a.sigma * a.sigma + b.sigma * b.sigma + c.sigma * c.sigma + d.sigma * d.sigma);
    for (int i = 0; i < 4; ++i)
        r.aux[i] = (a.aux[i] + b.aux[i] - c.aux[i] - d.aux[i]) * 0.5;
    r.valid = true;
    return r;
}

namespace {

constexpr int64_t kWeekNs   = 604800LL * 1000000000LL;
constexpr double  kMu       = 3.986005e14;
constexpr double  kEarthRot = 7.2921151467e-5;
constexpr double  kJ2x15    = 0.0016239393;
constexpr double  kAe2      = 40680631590769.0;
constexpr double  kF        = -4.442807633e-10;

// Picks the nearer week when a time and its reference straddle the rollover: 100 - 604000 =
// -603900 becomes 900 s.
double wrap_half_week(double t)
{
    if (t > 302400)
        return t - 604800;
    if (t < -302400)
        return t + 604800;
    return t;
}

template<class E>
SatCoord::Elements elements_of(const E& e)
{
    // Positional initialisation: this order must match the fields of Elements, or values land
    // silently in the wrong place.
    return {e.time_of_week, e.t_oc, e.af0, e.af1, e.af2, e.t_oe, e.a, e.a_dot, e.mean_anomaly, e.delta_mean_motion,
            e.delta_mean_motion_dot, e.eccentricity, e.argument_of_perigee, e.omega, e.omega_dot, e.inclination,
            e.inclination_dot, e.c_ic, e.c_is, e.c_uc, e.c_us, e.c_rc, e.c_rs, e.week_number, e.satellite_id};
}

// Ephemeris age, truncated to whole seconds, within two hours.
bool fresh(uint16_t week, double tow, const Navigation::Time& t)
{
    int64_t tow_ns = 0;
    if (!seconds_ns(tow, tow_ns))
        return false;
    const int64_t eph = static_cast<int64_t>(week) * kWeekNs + tow_ns;
    // t must count from the same week zero as the ephemeris. Integer division drops the fraction,
    // so 7200.9 s still passes, and an ephemeris ahead of t is held to the same limit.
    int64_t       age = (t.ns - eph) / 1000000000;
    if (age < 0)
        age = -age;
    return age <= 7200;
}

}  // namespace

namespace {

// GPS may flag health 1 as usable with modern data; Galileo only health 0.
template<class E>
bool acceptable(const E& eph, uint8_t constellation, const Navigation::Time& t)
{
    const uint16_t flags  = eph.valid_flags;
    const bool     modern = (flags & 0x2) != 0;
    const bool healthy = eph.health == 0 || (constellation == 1 && eph.health == 1 && modern);
    // Bit 0x1 is required in every case, whatever the health says.
    return (flags & 0x1) != 0 && healthy && fresh(eph.week_number, eph.time_of_week, t);
}

}  // namespace

SatCoord::SatCoord(const norv::data_gnss::GpsEphemeris& eph, const Navigation::Time& t, uint8_t constellation)
{
    // Any other constellation, or a refused ephemeris, leaves the object as default constructed.
    if ((constellation == 1 || constellation == 3) && acceptable(eph, constellation, t))
        compute(elements_of(eph), constellation, t);
}

SatCoord::SatCoord(const norv::data_gnss::GalileoEphemeris& eph, const Navigation::Time& t)
{
    if (acceptable(eph, 3, t))
        compute(elements_of(eph), 3, t);
}

// Evaluates the Kepler orbit with its harmonic corrections in the Earth-fixed frame, then its
// analytic velocity and a modelled acceleration. Members are written only at the end, so a failure
// leaves no partial state.
void SatCoord::compute(const Elements& e, uint8_t constellation, const Navigation::Time& t)
{
    // A missing or broken orbit would spread NaN into every range built on it.
    if (!(e.a > 0) || !std::isfinite(e.a) || !(e.eccentricity >= 0 && e.eccentricity < 1))
        return;

    const double tau = t.ns <= 0 ? 0.0 : static_cast<double>(t.ns % kWeekNs) * 1e-9;
    // The clock polynomial runs from t_oc and the orbit from t_oe. The clock offset is removed
    // first, so tk is in corrected time.
    const double dtc = wrap_half_week(tau - e.t_oc);
    const double dt  = e.af0 + e.af1 * dtc + e.af2 * dtc * dtc;
    const double tk  = wrap_half_week(tau - dt - e.t_oe);

    const double a  = e.a;
    const double ec = e.eccentricity;
    const double n  = std::sqrt(kMu / (a * a * a)) + e.delta_mean_motion + 0.5 * e.delta_mean_motion_dot * tk;
    const double M  = e.mean_anomaly + n * tk;
    double       E  = M;
    // Four Newton steps solve M = E - ec sin(E). The divisor stays positive because ec was checked
    // to be below 1.
    for (int i = 0; i < 4; ++i)
        E = E + (M - (E - ec * std::sin(E))) / (1 - ec * std::cos(E));
    const double sE = std::sin(E), cE = std::cos(E);
    const double root = std::sqrt(1 - ec * ec);
    const double nu   = std::atan2(root * sE, cE - ec);
    const double phi  = nu + e.argument_of_perigee;
    const double s2   = std::sin(2 * phi), c2 = std::cos(2 * phi);
    const double ak   = a + e.a_dot * tk;
    const double u    = phi + e.c_us * s2 + e.c_uc * c2;
    const double r    = ak * (1 - ec * cE) + e.c_rs * s2 + e.c_rc * c2;
    const double inc  = e.inclination + e.inclination_dot * tk + e.c_is * s2 + e.c_ic * c2;
    // Subtracting the Earth's rotation from the node's motion is what makes X, Y and Z
    // Earth-fixed.
    const double Om   = e.omega + (e.omega_dot - kEarthRot) * tk - kEarthRot * e.t_oe;

    const double cu = std::cos(u), su = std::sin(u), cO = std::cos(Om), sO = std::sin(Om), ci = std::cos(inc),
                 si = std::sin(inc);
    const double xp = r * cu, yp = r * su;
    const double X = xp * cO - yp * ci * sO, Y = xp * sO + yp * ci * cO, Z = yp * si;

    // The rate of the true anomaly in a form that stays finite at perigee.
    const double Ed   = n / (1 - ec * cE);
    const double nud  = Ed * root / (1 - ec * cE);
    const double rd   = 2 * nud * (e.c_rs * c2 - e.c_rc * s2) + ak * ec * sE * Ed + e.a_dot * (1 - ec * cE);
    const double ud   = nud + 2 * nud * (e.c_us * c2 - e.c_uc * s2);
    const double id   = e.inclination_dot + 2 * nud * (e.c_is * c2 - e.c_ic * s2);
    const double Omd  = e.omega_dot - kEarthRot;
    const double xpd  = rd * cu - r * ud * su;
    const double ypd  = rd * su + r * ud * cu;
    // Product rule on X: the Z term comes from the changing inclination, the Y term from the
    // turning node.
    const double Xd   = xpd * cO - ypd * ci * sO + Z * id * sO - Omd * Y;
    const double Yd   = xpd * sO + ypd * ci * cO - Z * id * cO + Omd * X;
    const double Zd   = ypd * si + yp * ci * id;

    const double k  = kMu / (r * r * r);
    const double F  = -kJ2x15 * kMu * kAe2 / (r * r * r * r);
    const double w  = 5 * Z * Z / (r * r);
    const double w2 = kEarthRot * kEarthRot;
    // Central gravity and the Earth's oblateness, plus centrifugal and Coriolis terms because the
    // frame rotates. The rotation axis is Z, so Za has neither of the latter.
    const double Xa = w2 * X + 2 * kEarthRot * Yd + F * (1 - w) * X / r - k * X;
    const double Ya = w2 * Y - 2 * kEarthRot * Xd + F * (1 - w) * Y / r - k * Y;
    const double Za = F * (3 - w) * Z / r - k * Z;

    // Adds the relativistic effect of an eccentric orbit, at most about 23 ns for ec = 0.01 and a
    // = 26560 km.
    const double clk = dt + kF * ec * std::sqrt(a) * sE;

    const double all[] = {X, Y, Z, Xd, Yd, Zd, Xa, Ya, Za, clk};
    for (double v : all)
        if (!std::isfinite(v))
            return;

    sv          = UniqueSvId(constellation, e.satellite_id);
    time        = t;
    pos.value   = {X, Y, Z};
    pos.valid   = true;
    vel.value   = {Xd, Yd, Zd};
    vel.valid   = true;
    acc.value   = {Xa, Ya, Za};
    acc.valid   = true;
    clock.value = clk;
    clock.valid = true;
    valid       = true;
}

// Second-order extrapolation from the state at time; d may be negative, and the error grows with
// its size. Starting from a copy of pos carries its valid flag along.
SatCoord::Vec SatCoord::pos_at(const Navigation::Time& t) const
{
    const double d = Navigation::ns_to_seconds(t.ns - time.ns);
    Vec          r = pos;
    for (unsigned i = 0; i < 3; ++i)
        r.value[i] = pos.value[i] + vel.value[i] * d + 0.5 * acc.value[i] * d * d;
    return r;
}

// The exact derivative of pos_at(), so the two stay consistent for the same t.
SatCoord::Vec SatCoord::vel_at(const Navigation::Time& t) const
{
    const double d = Navigation::ns_to_seconds(t.ns - time.ns);
    Vec          r = vel;
    for (unsigned i = 0; i < 3; ++i)
        r.value[i] = vel.value[i] + acc.value[i] * d;
    return r;
}

}  // namespace Gnss
