// Signal corrections and autonomous ranges for the GNSS processing step.
//
// [SECTION] Tables of RTCA DO-229
// [SECTION] Corrections per signal
// [SECTION] Autonomous ranges and range rates
// [SECTION] Carrier-phase resampling
#include "simulations/zk7/gnss/signal_corrections.h"

#include <cfloat>
#include <cmath>
#include <cstring>

#include "simulations/zk7/filter/navigation_helpers.h"
#include "simulations/zk7/kernels/zk7_kernels.h"

namespace zk7gnss {

// [SECTION] Tables of RTCA DO-229

// Appendix A, average meteorological parameters at |latitude| 15-75 deg; the
// 0 and 90 deg nodes repeat the outer rows. Seasonal terms are not applied.
namespace {
constexpr double kDeg = 0.017453292519943295;
// Nodes are in radians to match the latitude from ecef2llh_ZlVsTQzp. The five value tables below
// share this index, so a node added or moved here must be changed in each of them.
constexpr double kMetLatitude[7] = {0.0, 15.0 * kDeg, 30.0 * kDeg, 45.0 * kDeg, 60.0 * kDeg, 75.0 * kDeg, 90.0 * kDeg};
constexpr double kMetPressure[7] = {1013.25, 1013.25, 1017.25, 1015.75, 1011.75, 1013.00, 1013.00};
constexpr double kMetTemperature[7] = {299.65, 299.65, 294.15, 283.15, 272.15, 263.65, 263.65};
constexpr double kMetVapour[7]      = {26.31, 26.31, 21.79, 11.66, 6.78, 4.11, 4.11};
constexpr double kMetBeta[7]        = {6.30e-3, 6.30e-3, 6.05e-3, 5.58e-3, 5.39e-3, 4.53e-3, 4.53e-3};
constexpr double kMetLambda[7]      = {2.77, 2.77, 3.15, 2.57, 1.81, 1.55, 1.55};
}  // namespace

// These are variances, so they are added to a squared sigma as they stand. signalCorrection reads
// entries 0 to 10 only, because it drops corrections with a larger index.
const double kUdreVariance[14] = {0.0520, 0.0924, 0.1444, 0.2830, 0.4678, 0.8315, 1.2992,
                                  1.8709, 2.5465, 3.3260, 5.1968, 20.7870, 230.9661, 2078.695};

// [SECTION] Corrections per signal

namespace {

constexpr double kPi = 3.141592653589793;

struct ZenithDelay {
    double hydrostatic;
    double wet;
};

// Gives vertical delays in metres from the tables and the receiver height. At 45 deg and height 0
// the hydrostatic part is 1e-6 * 77.604 * 287.054 * 1015.75 / 9.784, about 2.31 m. The tables are
// symmetric about the equator, hence the absolute latitude.
ZenithDelay zenithDelay(double latitude, double height)
{
    const double a    = std::fabs(latitude);
    const double T    = interp1_ax531XZi(kMetLatitude, kMetTemperature, a);
    const double beta = interp1_ax531XZi(kMetLatitude, kMetBeta, a);
    const double lam  = interp1_ax531XZi(kMetLatitude, kMetLambda, a);
    const double P    = interp1_ax531XZi(kMetLatitude, kMetPressure, a);
    const double e    = interp1_ax531XZi(kMetLatitude, kMetVapour, a);
    const double k1 = 77.604, k2 = 382000.0, Rd = 287.054, gm = 9.784, g = 9.80665;
    // The base must stay positive for the powers below, so height must be under T / beta, about
    // 50.7 km at 45 deg.
    const double base = 1.0 - beta * height / T;
    ZenithDelay  z;
    z.hydrostatic = 1e-6 * k1 * Rd * P / gm * std::pow(base, g / (Rd * beta));
    z.wet = 1e-6 * k2 * Rd / (gm * (lam + 1.0) - beta * Rd) * e / T * std::pow(base, (lam + 1.0) * g / (Rd * beta) - 1.0);
    return z;
}

// Angles come in as radians and are turned into semicircles, the unit of the broadcast model. The
// result is in metres and negative, because it is added to the pseudorange.
double klobuchar(const gpsIonoCorrectionBus& iono, double lat, double lon, double el, double az, double tow)
{
    // The negated test also catches a NaN elevation, which then gives a zero delay instead of
    // spreading.
    if (!(el >= 0.0))
        return -0.0;
    const double E   = el / kPi;
    const double psi = 0.0137 / (E + 0.11) - 0.022;
    double       phi = lat / kPi + psi * std::cos(az);
    // The limit of 0.416 semicircles, about 75 deg, keeps the cosine in the longitude formula away
    // from zero.
    phi              = std::fmax(-0.416, std::fmin(0.416, phi));
    const double lam = lon / kPi + psi * std::sin(az) / std::cos(phi * kPi);
    const double phm = phi + 0.064 * std::cos((lam - 1.617) * kPi);
    double       t   = tow + 43200.0 * lam;
    if (!std::isfinite(t))
        return std::nan("");
    // Wraps local time into one day. Using floor keeps negative times right: tow 0 at longitude
    // -0.5 gives -21600 s, which becomes 64800 s.
    t = t - std::floor(t / 86400.0) * 86400.0;
    double amp = 0.0, per = 0.0, pw = 1.0;
    for (int n = 0; n < 4; ++n) {
        amp = amp + iono.alpha[n] * pw;
        per = per + iono.beta[n] * pw;
        pw  = pw * phm;
    }
    amp            = std::fmax(amp, 0.0);
    // The floors stop the broadcast polynomials from giving a negative amplitude or a period under
    // 20 hours; the second also keeps the division below away from zero.
    per            = std::fmax(per, 72000.0);
    const double x = 2.0 * kPi * (t - 50400.0) / per;
    const double F = 1.0 + 16.0 * (0.53 - E) * (0.53 - E) * (0.53 - E);
    // Daytime takes a truncated cosine centred on 14:00 local time (50400 s). Outside about a
    // quarter period either side, only the constant 5 ns is left, roughly 1.5 m at zenith.
    if (std::fabs(x) < 1.57)
        return -F * kSpeedOfLight * (5e-9 + amp * (1.0 - x * x / 2.0 + x * x * x * x / 24.0));
    return -F * kSpeedOfLight * 5e-9;
}

}  // namespace

void lumaris_gnss_process_2_signalCorrection(gnssRawBus& raw, const double receiverPosition[3],
                                             const gnssStatusList& status, const gnssSbasInput& sbas,
                                             gnssSignalCorrectionsBus& corrections, const gpsIonoCorrectionBus& iono,
                                             const gpsEphemerisArrayBus& gpsEph, const gpsEphemerisArrayBus& galEph)
{
    double lat = 0.0, lon = 0.0, height = 0.0;
    ecef2llh_ZlVsTQzp(receiverPosition, &lat, &lon, &height);
    // Zenith delays depend on the receiver alone, so they are computed once and scaled per signal
    // by elevation.
    const ZenithDelay zenith = zenithDelay(lat, height);

    corrections.time = raw.timeOfWeek;
    for (int i = 0; i < kSignals; ++i) {
        // Skipped signals leave their entries in corrections unwritten, so the caller's earlier
        // contents stay there.
        if (raw.signalValid[i] == 0)
            continue;
        const uint8_t cons = raw.constellation[i];
        const int     sat  = raw.satellite[i];
        corrections.constellation[i] = cons;
        corrections.satellite[i]     = static_cast<uint8_t>(sat);

        const gpsEphemerisArrayBus* eph = nullptr;
        if (cons == kGps && sat >= 1 && sat <= 32)
            eph = &gpsEph;
        else if (cons == kGalileo && sat >= 1 && sat <= kSlots)
            eph = &galEph;
        // GLONASS and out-of-range satellite numbers leave eph null, and groupDelay is then not
        // written. The range tests above also keep sat - 1 a valid slot.
        if (eph) {
            const double isc = raw.frequency[i] > kBandSplit ? eph->iscL1ca[sat - 1] : eph->iscL2c[sat - 1];
            corrections.groupDelay[i] = (isc - eph->tgd[sat - 1]) * kSpeedOfLight;
        }

        int entry = -1;
        for (int j = 0; j < kStatus && entry < 0; ++j)
            if (status.constellation[j] == cons && status.satellite[j] == sat)
                entry = j;
        // Without a status entry there is no elevation or azimuth, so the signal is invalidated
        // and its sigmas stay unscaled.
        if (entry < 0) {
            raw.signalValid[i] = 0;
            continue;
        }
        const double el = status.elevation[entry];
        const double se = std::sin(el);
        // The mapping is exactly 1 at zenith, since 1.001 squared is 1.002001. At 30 deg it is
        // about 1.99, and the small constant keeps it finite at the horizon.
        corrections.troposphere[i] = -(zenith.hydrostatic + zenith.wet) * 1.001 / std::sqrt(0.002001 + se * se);

        for (int j = 0; j < kSignals; ++j) {
            if (sbas.constellation[j] != cons || sbas.satellite[j] != sat)
                continue;
            if (std::fabs(sbas.time - raw.timeOfWeek) < 5.0) {
                const uint8_t flags = sbas.flags[j];
                const uint8_t udrei = sbas.udrei[j];
                // Bit 0 is needed for both corrections, bit 1 for range and bit 2 for ionosphere:
                // flags 3 gives range only, 5 ionosphere only, 7 both. The index limit also bounds
                // the kUdreVariance lookup.
                if ((flags & 3) == 3 && udrei <= 10) {
                    corrections.sbasRangeCorrection[i] = sbas.rangeCorrection[j];
                    // Adds to the sigma already in corrections, so the value on entry counts.
                    corrections.sbasSigma[i] =
                        std::sqrt(corrections.sbasSigma[i] * corrections.sbasSigma[i] + kUdreVariance[udrei]);
                }
                if ((flags & 5) == 5 && udrei <= 10)
                    corrections.sbasIono[i] = sbas.ionoCorrection[j];
            }
            // The first matching SBAS entry ends the search, even when it was too old or its flags
            // gave nothing.
            break;
        }

        // Filled even when an SBAS value exists; computeAutonomousRange_i chooses between the two.
        corrections.klobucharIono[i] = klobuchar(iono, lat, lon, el, status.azimuth[entry], raw.timeOfWeek);

        // Low satellites get wider sigmas. At 30 deg w is 1.16, so a pseudorange sigma of 1
        // becomes (1 + 2) * 1.16 = 3.48. The scaling is in place, so a second call on the same
        // data would widen them again.
        const double w          = 1.0 + 0.04 / (se * se);
        raw.pseudorangeSigma[i]  = (raw.pseudorangeSigma[i] + 2.0) * w;
        raw.dopplerSigma[i]      = (raw.dopplerSigma[i] + 0.02) * w;
        raw.carrierPhaseSigma[i] = raw.carrierPhaseSigma[i] * w;
    }
}

// [SECTION] Autonomous ranges and range rates

void lumaris_gnss_process_2_computeAutonomousRange_i(gnssRawBus& raw, const double position[3],
                                                     const gnssRawBus& rawConst, const satelliteCoordinatesBus& gpsTable,
                                                     const satelliteCoordinatesBus& gloTable,
                                                     const satelliteCoordinatesBus& galTable,
                                                     const gnssSignalCorrectionsBus& corrections,
                                                     gnssReceiverMeasurementBus& out)
{
    double z[kSignals], zRate[kSignals], u[kSignals][3];
    bool   l1[kSignals];
    for (int i = 0; i < kSignals; ++i) {
        // NaN marks a signal without a measurement, and the finite checks in the output loop
        // reject it.
        z[i] = zRate[i] = std::nan("");
        l1[i]           = false;
        const uint8_t                  cons  = rawConst.constellation[i];
        const int                      sat   = rawConst.satellite[i];
        const satelliteCoordinatesBus* table = coordinateTable(cons, sat, gpsTable, gloTable, galTable);
        const bool usable = (rawConst.signalValid[i] & 1) && table && table->valid[sat - 1] && rawConst.lockTime[i] > 0.0f;
        if (!usable) {
            raw.signalValid[i]      = 0;
            // The huge sigma puts unusable signals at the far end of the sort.
            raw.pseudorangeSigma[i] = DBL_MAX;
            continue;
        }
        const int    k     = sat - 1;
        const double s[3]  = {table->x[k], table->y[k], table->z[k]};
        const double vs[3] = {table->vx[k], table->vy[k], table->vz[k]};
        double       d[3]  = {s[0] - position[0], s[1] - position[1], s[2] - position[2]};
        const double range = norm_PSKgm69o(d);
        for (int a = 0; a < 3; ++a)
            u[i][a] = -d[a] / range;
        // An SBAS delay of exactly 0.0 stands for none and selects the Klobuchar value.
        const double iono     = corrections.sbasIono[i] != 0.0 ? corrections.sbasIono[i] : corrections.klobucharIono[i];
        const double sbasSig  = std::sqrt(corrections.sbasSigma[i] * corrections.sbasSigma[i] + 1.0);
        const double us       = u[i][0] * s[0] + u[i][1] * s[1] + u[i][2] * s[2];
        const double uv       = u[i][0] * vs[0] + u[i][1] * vs[1] + u[i][2] * vs[2];
        const double f        = rawConst.frequency[i];
        // Adding us makes the measurement linear in receiver position. With the satellite at 20000
        // km and the receiver at 6000 km on one axis, u is -1 and 14000 - 20000 = -6000, which is
        // u times the receiver position.
        z[i] = rawConst.pseudorange[i] + kSpeedOfLight * table->clockCorrection[k] + iono + corrections.troposphere[i] +
               corrections.groupDelay[i] + corrections.sbasRangeCorrection[i] + us;
        zRate[i]                = uv * f / kSpeedOfLight + rawConst.negDoppler[i];
        raw.pseudorangeSigma[i] = std::sqrt(rawConst.pseudorangeSigma[i] * rawConst.pseudorangeSigma[i] + sbasSig * sbasSig);
        l1[i]                   = f > kBandSplit;
    }

    double sigma[kSignals];
    int    order[kSignals];
    // Sorting a copy keeps the sigmas in raw in signal order.
    std::memcpy(sigma, raw.pseudorangeSigma, sizeof sigma);
    sort_q5No1yIw(sigma, order);

    gnssRangeBus&     r  = out.range;
    gnssRangeRateBus& rr = out.rangeRate;
    const double      epoch = rawConst.week * kWeek + rawConst.timeOfWeek;
    r.time = rr.time = epoch;
    // Output slots are packed from 0. Slots past the last pair, and the used flags of absent
    // constellations, are not written, so out must arrive prepared.
    int taken = 0;
    for (int n = 0; n < kSignals && taken < kPairs; ++n) {
        // The sort returns one-based indices.
        const int    i       = order[n] - 1;
        const double f       = rawConst.frequency[i];
        const double rate    = zRate[i] * kSpeedOfLight / f;
        const double rateSig = raw.dopplerSigma[i] * kSpeedOfLight / f;
        // Nothing non-finite reaches the filter: a bad Doppler drops the pair.
        if (!l1[i] || !std::isfinite(z[i]) || !std::isfinite(raw.pseudorangeSigma[i]) || !std::isfinite(rate) ||
            !std::isfinite(rateSig))
            continue;
        const uint8_t cons = rawConst.constellation[i];
        r.range[taken]                   = z[i];
        r.rangeStdDev[taken]             = raw.pseudorangeSigma[i];
        r.lineOfSightX[taken]            = rr.lineOfSightX[taken] = u[i][0];
        r.lineOfSightY[taken]            = rr.lineOfSightY[taken] = u[i][1];
        r.lineOfSightZ[taken]            = rr.lineOfSightZ[taken] = u[i][2];
        // Set for each constellation, so the GLONASS and Galileo terms act as offsets on top of
        // the common receiver clock.
        r.gpsClockCoefficient[taken]     = kSpeedOfLight;
        r.glonassClockCoefficient[taken] = cons == kGlonass ? kSpeedOfLight : 0.0;
        r.galileoClockCoefficient[taken] = cons == kGalileo ? kSpeedOfLight : 0.0;
        r.spare[taken]                   = 0.0;
        r.channelValid[taken] = rr.channelValid[taken] = 1;
        rr.rangeRate[taken]             = rate;
        rr.rangeRateStdDev[taken]       = rateSig;
        rr.clockDriftCoefficient[taken] = kSpeedOfLight;
        uint8_t& flagR  = cons == kGps ? r.gpsUsed : cons == kGlonass ? r.glonassUsed : r.galileoUsed;
        uint8_t& flagRR = cons == kGps ? rr.gpsUsed : cons == kGlonass ? rr.glonassUsed : rr.galileoUsed;
        flagR = flagRR = 1;
        ++taken;
    }
}

// [SECTION] Carrier-phase resampling

double resampleOffset(double clockBias)
{
    if (!std::isfinite(clockBias))
        return std::nan("");
    const double m = 0.001;
    const double q = clockBias / m;
    double       d = 0.0;
    // A bias within rounding of a whole millisecond counts as one.
    if (!(std::fabs(q - std::round(q)) <= 2.220446049250313e-16 * std::fabs(q)))
        d = (q - std::floor(q)) * m;
    // A bias of 3.7 ms leaves 0.7 ms, which becomes -0.3 ms; exactly 0.5 ms stays positive.
    if (d > 0.0005)
        d -= m;
    return d;
}

void lumaris_gnss_process_2_resampleReceiverData(gnssRawBus& raw, double clockBias)
{
    // A non-finite bias yields NaN here, and so NaN phases for the signals processed below.
    const double delta = resampleOffset(clockBias);
    for (int i = 0; i < kSignals; ++i) {
        const double f = raw.frequency[i];
        if (raw.signalValid[i] == 0 || !(f > 0.0))
            continue;
        const double nominal = f > kBandSplit ? 1575420000.0 : 1227600000.0;
        // Besides Doppler, this includes the carrier's distance from the nominal frequency, which
        // matters for FDMA. Phases change in place, so each epoch must be resampled once.
        raw.carrierPhase[i]  = raw.carrierPhase[i] + (raw.negDoppler[i] - f + nominal) * delta;
    }
}

}  // namespace zk7gnss
