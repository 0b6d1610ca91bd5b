// Dual-antenna stage of the GNSS processing step.
//
// [SECTION] Single differences and ranking
// [SECTION] Double-difference sets
// [SECTION] Heading grid (float solution)
// [SECTION] Integer fix and decorrelated measurements
// [SECTION] Stage controller
#include "simulations/zk7/gnss/differential.h"

#include <cfloat>
#include <cmath>
#include <cstring>

#include "simulations/zk7/filter/navigation_helpers.h"
#include "simulations/zk7/kernels/kernel_core.h"
#include "simulations/zk7/kernels/zk7_kernels.h"

namespace zk7gnss {
namespace {

// Turns the raw signals of two antennas into a heading and a set of range measurements. Signals
// are differenced between antennas, ranked by phase sigma and paired between satellites into an L1
// set and a wide-lane set of up to eight pairs. Both sets reweight a histogram of baseline azimuth
// that the caller must keep from step to step. If the histogram has one clear peak, its mean gives
// a float baseline, around which integers are searched; a fixed set then yields decorrelated
// ranges and a sharper heading. Phases are in cycles, matrices are column-major, and unused pairs
// stay zero throughout.
constexpr double kPi    = 3.141592653589793;
constexpr double kTwoPi = 6.283185307179586;
constexpr double kDeg   = 0.017453292519943295;

}  // namespace

// [SECTION] Single differences and ranking

void lumaris_gnss_process_2_rankedSingleDifference(gnssRawBus& raw1, const gnssRawBus& raw2, const uint8_t gpsValid[36],
                                                   const uint8_t gloValid[36], const uint8_t galValid[36],
                                                   double rank[80])
{
    for (int i = 0; i < kSignals; ++i) {
        const uint8_t v1  = raw1.signalValid[i];
        const int     sat = raw1.satellite[i];
        if ((v1 != 2 && v1 != 3) || sat < 1 || sat > kSlots)
            continue;
        const uint8_t cons = raw1.constellation[i];
        // Numbers above 32 are accepted for Galileo alone, up to the slot limit. Everything else
        // out of range, or of another constellation, is marked invalid.
        if ((cons == kGlonass && sat > 32) || !(cons == kGlonass || cons == kGalileo || (cons == kGps && sat <= 32))) {
            raw1.signalValid[i] = 0;
            continue;
        }
        // Cleared up front so that every early exit below leaves the signal out; it is restored
        // once a usable partner has been found.
        raw1.signalValid[i]    = 0;
        const uint8_t* valid   = cons == kGps ? gpsValid : cons == kGlonass ? gloValid : galValid;
        if (!valid[sat - 1])
            continue;
        int j = -1;
        // Takes the first entry of the second antenna with the same constellation, satellite and
        // exactly equal frequency, which keeps a satellite's L1 and L2 entries apart.
        for (int k = 0; k < kSignals && j < 0; ++k)
            if (raw2.constellation[k] == cons && raw2.satellite[k] == sat && raw2.frequency[k] == raw1.frequency[i])
                j = k;
        if (j < 0 || (raw2.signalValid[j] != 2 && raw2.signalValid[j] != 3))
            continue;
        raw1.pseudorange[i]       = raw1.pseudorange[i] - raw2.pseudorange[j];
        raw1.negDoppler[i]        = raw1.negDoppler[i] - raw2.negDoppler[j];
        raw1.carrierPhase[i]      = raw1.carrierPhase[i] - raw2.carrierPhase[j];
        // Independent errors add in quadrature: 0.003 and 0.004 give 0.005.
        raw1.pseudorangeSigma[i]  = std::hypot(raw1.pseudorangeSigma[i], raw2.pseudorangeSigma[j]);
        raw1.dopplerSigma[i]      = std::hypot(raw1.dopplerSigma[i], raw2.dopplerSigma[j]);
        raw1.carrierPhaseSigma[i] = std::hypot(raw1.carrierPhaseSigma[i], raw2.carrierPhaseSigma[j]);
        // The difference is no better than its weaker signal, so codes 3 and 2 give 2.
        raw1.signalValid[i]       = v1 < raw2.signalValid[j] ? v1 : raw2.signalValid[j];
        const float l1 = raw1.lockTime[i], l2 = raw2.lockTime[j];
        // Keeps the shorter lock time. If one side is NaN the other is used, and if both are, the
        // result stays NaN and later fails the lock tests.
        if ((!std::isnan(l2) && l2 <= l1) || std::isnan(l1))
            raw1.lockTime[i] = l2;
    }
    double sigma[kSignals];
    int    order[kSignals];
    // A copy is sorted so the sigmas in raw1 stay beside their signals. The order holds indices
    // counted from 1, which is why buildSet subtracts 1, and it includes invalid signals, which
    // are sifted out there.
    std::memcpy(sigma, raw1.carrierPhaseSigma, sizeof sigma);
    sort_q5No1yIw(sigma, order);
    for (int i = 0; i < kSignals; ++i)
        rank[i] = order[i];
}

// [SECTION] Double-difference sets

namespace {

// One signal of a pair: its index and, for the wide lane, its L2 partner.
struct Member {
    // i2 stays -1 in the single-frequency set.
    int i1, i2;
};

// Yields an upper triangular factor F with F^T F equal to the covariance of the double
// differences, without forming that covariance. Pairs that share a signal share a row of the
// matrix below, and this is how their correlation enters. Columns is the most distinct signals
// eight pairs can have: 16 with two signals each, 32 with four.
template <int Columns>
void covarianceFactor(const double* sigmaRow, const int (*column)[4], int pairs, int terms, double factor[64])
{
    // D^T (Columns x 8): column k holds pair k's signed sigmas.
    double At[Columns * 8] = {};
    for (int k = 0; k < pairs; ++k)
        for (int t = 0; t < terms; ++t)
            At[column[k][t] + Columns * k] = sigmaRow[k * 4 + t];
    double X[Columns * 8];
    if (Columns == 16) {
        qr_6TZXWHbi(At, X);
        triu_AteG7Tye(X);
    } else {
        qr_SXCe0K6c(At, X);
        triu_nB4sJzo9(X);
    }
    // The factor is the top 8 x 8 block; the rows below it are zero after the triangle is taken.
    for (int j = 0; j < 8; ++j)
        for (int i = 0; i < 8; ++i)
            factor[i + 8 * j] = X[i + Columns * j];
}

void unitTo(const double from[3], const satelliteCoordinatesBus& t, int sat, double e[3])
{
    const double d[3] = {t.x[sat - 1] - from[0], t.y[sat - 1] - from[1], t.z[sat - 1] - from[2]};
    const double n    = norm_PSKgm69o(d);
    for (int a = 0; a < 3; ++a)
        e[a] = d[a] / n;
}

int l2Partner(const gnssRawBus& sd, int i)
{
    // Returns the first entry of the same satellite below the band split. The test for a positive
    // frequency keeps entries with frequency zero from passing as L2.
    for (int j = 0; j < kSignals; ++j)
        if (sd.constellation[j] == sd.constellation[i] && sd.satellite[j] == sd.satellite[i] && sd.frequency[j] > 0.0 &&
            sd.frequency[j] < kBandSplit)
            return j;
    return -1;
}

void buildSet(bool wideLane, const double ref[3], const gnssRawBus& sd, const double rank[80],
              const satelliteCoordinatesBus& gps, const satelliteCoordinatesBus& glo,
              const satelliteCoordinatesBus& gal, doubleDifferenceSet& set)
{
    std::memset(&set, 0, sizeof set);
    // Three kinds of pair are told apart by frequency: -1 for an unused slot, 0 for a pair with a
    // signal of validity below 3, and a positive value for a complete one. Later counts test for
    // greater than zero.
    for (int k = 0; k < kPairs; ++k)
        set.freqRef[k] = set.freqOther[k] = -1.0;

    auto qualifies = [&](int i, Member& m) {
        m = {i, -1};
        if (i < 0 || i >= kSignals || sd.signalValid[i] < 2 || !(sd.frequency[i] > kBandSplit))
            return false;
        if (!wideLane)
            return sd.lockTime[i] > 3.0f;
        // The wide lane asks for a longer lock, and of both frequencies. The negated comparison
        // also rejects a NaN lock time.
        if (!(sd.lockTime[i] >= 10.0f))
            return false;
        const int j = l2Partner(sd, i);
        if (j < 0 || sd.signalValid[j] < 2 || !(sd.lockTime[j] >= 10.0f))
            return false;
        m.i2 = j;
        return true;
    };

    Member ref_[kPairs], other[kPairs];
    int    pairs = 0;
    // Walks the signals in rank order and pairs each with the first earlier-ranked one of its
    // constellation on another satellite, so a constellation's top signal normally serves as the
    // common reference. For the order G5, G7, E3, G9 the pairs are G5-G7 and G5-G9; E3 stays
    // unused until a second Galileo satellite follows.
    for (int n = 0; n < kSignals && pairs < kPairs; ++n) {
        Member s;
        if (!qualifies(static_cast<int>(rank[n]) - 1, s))
            continue;
        for (int m = 0; m < n; ++m) {
            Member r;
            if (qualifies(static_cast<int>(rank[m]) - 1, r) && sd.constellation[r.i1] == sd.constellation[s.i1] &&
                sd.satellite[r.i1] != sd.satellite[s.i1]) {
                ref_[pairs]  = r;
                other[pairs] = s;
                ++pairs;
                break;
            }
        }
    }

    // Distinct signals become columns of the difference matrix.
    int    used[32], nUsed = 0;
    int    column[kPairs][4];
    double sigmaRow[kPairs * 4];
    // Numbers the signals in order of first appearance; a signal seen before gets its old column
    // back. Eight pairs of four signals cannot exceed the 32 entries.
    auto   columnOf = [&](int i) {
        for (int c = 0; c < nUsed; ++c)
            if (used[c] == i)
                return c;
        used[nUsed] = i;
        return nUsed++;
    };
    for (int k = 0; k < pairs; ++k) {
        const Member &R = ref_[k], &S = other[k];
        column[k][0]       = columnOf(R.i1);
        column[k][1]       = columnOf(S.i1);
        sigmaRow[k * 4 + 0] = sd.carrierPhaseSigma[R.i1];
        // The signs must match the phase combination formed below: reference minus other, with the
        // L2 terms reversed for the wide lane.
        sigmaRow[k * 4 + 1] = -sd.carrierPhaseSigma[S.i1];
        if (wideLane) {
            column[k][2]       = columnOf(R.i2);
            column[k][3]       = columnOf(S.i2);
            sigmaRow[k * 4 + 2] = -sd.carrierPhaseSigma[R.i2];
            sigmaRow[k * 4 + 3] = sd.carrierPhaseSigma[S.i2];
        }

        const uint8_t                  cons = sd.constellation[R.i1];
        // One table serves both satellites, since a pair never mixes constellations.
        const satelliteCoordinatesBus* t    = coordinateTable(cons, sd.satellite[R.i1], gps, glo, gal);
        double                         eR[3], eS[3];
        unitTo(ref, *t, sd.satellite[R.i1], eR);
        unitTo(ref, *t, sd.satellite[S.i1], eS);
        double fR = sd.frequency[R.i1], fS = sd.frequency[S.i1];
        double dd = sd.carrierPhase[R.i1] - sd.carrierPhase[S.i1];
        bool   complete = sd.signalValid[R.i1] >= 3 && sd.signalValid[S.i1] >= 3;
        if (wideLane) {
            // The difference of the two phases behaves like one signal at the difference
            // frequency. For GPS, 1575.42 - 1227.60 = 347.82 MHz, a wavelength of about 0.86 m
            // against 0.19 m on L1.
            fR -= sd.frequency[R.i2];
            fS -= sd.frequency[S.i2];
            dd       = dd - (sd.carrierPhase[R.i2] - sd.carrierPhase[S.i2]);
            complete = complete && sd.signalValid[R.i2] >= 3 && sd.signalValid[S.i2] >= 3;
        }
        set.ddPhase[k] = dd;
        // Maps a baseline in metres to cycles of double difference. At GPS L1 one metre along the
        // line of sight is about 5.25 cycles. Each satellite keeps its own frequency, which
        // matters where the two differ.
        for (int a = 0; a < 3; ++a)
            set.phaseH[a][k] = (eS[a] * fS - eR[a] * fR) / kSpeedOfLight;
        set.freqRef[k]   = complete ? fR : 0.0;
        set.freqOther[k] = complete ? fS : 0.0;
        (cons == kGps ? set.hasGps : cons == kGlonass ? set.hasGlonass : set.hasGalileo) = 1;
    }
    if (wideLane)
        covarianceFactor<32>(sigmaRow, column, pairs, 4, set.phaseCovFactor);
    else
        covarianceFactor<16>(sigmaRow, column, pairs, 2, set.phaseCovFactor);
}

}  // namespace

void lumaris_gnss_process_2_singleFrequencyDoubleDifference(const double referencePosition[3], const gnssRawBus& sd,
                                                            const double rank[80], const satelliteCoordinatesBus& gps,
                                                            const satelliteCoordinatesBus& glo,
                                                            const satelliteCoordinatesBus& gal, doubleDifferenceSet& set)
{
    buildSet(false, referencePosition, sd, rank, gps, glo, gal, set);
}

void lumaris_gnss_process_2_wideLaneDoubleDifference(const double referencePosition[3], const gnssRawBus& sd,
                                                     const double rank[80], const satelliteCoordinatesBus& gps,
                                                     const satelliteCoordinatesBus& glo,
                                                     const satelliteCoordinatesBus& gal, doubleDifferenceSet& set)
{
    buildSet(true, referencePosition, sd, rank, gps, glo, gal, set);
}

// [SECTION] Heading grid (float solution)

namespace {

void normalise(double g[kGridBins])
{
    // Rescales the bins to sum to 1, so they can be read as probabilities.
    const double s = sum_DLvh9ggb(g);
    for (int i = 0; i < kGridBins; ++i)
        g[i] = g[i] / s;
}

// The remainder of a negative number is negative in C++, hence the second modulo: bin -1 becomes
// 719.
int wrapBin(long long i) { return static_cast<int>(((i % kGridBins) + kGridBins) % kGridBins); }

}  // namespace

void lumaris_gnss_process_2_heading_update_mNERcB4A(double grid[720], double headingIncrement)
{
    double       shifted[kGridBins];
    // The increment in bins of half a degree; the result is generally not a whole number.
    const double s = headingIncrement * kGridBins / kTwoPi;
    // A non-finite increment (or one of a billion turns) moves nothing.
    if (std::isfinite(s) && std::fabs(s) < 1e9) {
        // The shift is split between the two neighbouring whole bins. For s = 2.25, bin i takes
        // 0.25 of bin i - 3 and 0.75 of bin i - 2. For a whole s both indices coincide and the
        // weight no longer matters.
        const long long lo = static_cast<long long>(std::floor(s)), hi = static_cast<long long>(std::ceil(s));
        const double    a  = mod_lEvhFNqJ(s);
        for (int i = 0; i < kGridBins; ++i)
            shifted[i] = a * grid[wrapBin(i - hi)] + (1.0 - a) * grid[wrapBin(i - lo)];
    } else {
        std::memcpy(shifted, grid, sizeof shifted);
    }
    // Spreads the histogram a little at each step to admit heading drift, adding a variance of
    // half a bin squared. It reads from the shifted copy, so neighbours are not smoothed twice.
    for (int i = 0; i < kGridBins; ++i)
        grid[i] = 0.25 * shifted[wrapBin(i - 1)] + 0.5 * shifted[i] + 0.25 * shifted[wrapBin(i + 1)];
    normalise(grid);
}

void lumaris_gnss_process_2_DD_update(double grid[720], const double ddPhase[8], const double phaseCovFactor[64],
                                      const double phaseH[24], const double R[9], const double baseline[3])
{
    // Stacks 0.05 times the transposed geometry under the covariance factor. After the QR step the
    // factor describes the phase covariance plus 0.05^2 H H^T, which allows for 5 cm of baseline
    // error along each axis.
    double A[88] = {}, X[88], Rp[64], W[64];
    for (int j = 0; j < 8; ++j) {
        for (int i = 0; i < 8; ++i)
            A[i + 11 * j] = phaseCovFactor[i + 8 * j];
        for (int a = 0; a < 3; ++a)
            A[8 + a + 11 * j] = 0.05 * phaseH[j + 8 * a];
    }
    qr_Aq5Z2cz8(A, X);
    for (int j = 0; j < 8; ++j)
        for (int i = 0; i < 8; ++i)
            Rp[i + 8 * j] = i <= j ? X[i + 11 * j] : 0.0;
    // The pseudo-inverse copes with the zero rows and columns left by unused pairs, which a plain
    // inverse could not.
    pinv_aNkzRWeJ(Rp, W);

    const double n[3] = {R[0], R[3], R[6]}, e[3] = {R[1], R[4], R[7]}, d[3] = {R[2], R[5], R[8]};
    // Splits the baseline into its down component, which is kept, and a horizontal part of length
    // hl, which is turned through the circle. Every bin thus tests the same length and tilt at
    // another azimuth; bin 180 points the horizontal part due east.
    const double db   = d[0] * baseline[0] + d[1] * baseline[1] + d[2] * baseline[2];
    double       v[3], h[3];
    for (int a = 0; a < 3; ++a) {
        v[a] = d[a] * db;
        h[a] = baseline[a] - v[a];
    }
    const double hl = norm_PSKgm69o(h);
    for (int i = 0; i < kGridBins; ++i) {
        const double th = kTwoPi * i / kGridBins;
        const double c = std::cos(th), s = std::sin(th);
        double       b[3], r[8];
        for (int a = 0; a < 3; ++a)
            b[a] = v[a] + hl * (c * n[a] + s * e[a]);
        for (int j = 0; j < 8; ++j) {
            const double x = ddPhase[j] - (phaseH[j] * b[0] + phaseH[j + 8] * b[1] + phaseH[j + 16] * b[2]);
            // Removing the nearest integer makes the unknown ambiguities drop out: a misfit of 3.2
            // cycles counts as 0.2. The price is that several azimuths may fit equally well.
            r[j]           = x - zk7::round(x);
        }
        double chi2 = 0.0;
        // Sums the squares of W^T r, which is the residual weighted by the inverse covariance.
        for (int k = 0; k < 8; ++k) {
            double w = 0.0;
            for (int j = 0; j < 8; ++j)
                w = w + W[j + 8 * k] * r[j];
            chi2 = chi2 + w * w;
        }
        // The small constant keeps every bin's factor above zero, so one bad measurement cannot
        // rule out a heading for good; later steps can raise it again.
        grid[i] = grid[i] * (0.99 * std::exp(-chi2 / 2.0) + 0.01 / kGridBins);
    }
    normalise(grid);
}

void lumaris_gnss_process_2_updateDxFloat3(double grid[720], uint8_t& gridInitialised, const DifferentialNavInfo& nav,
                                           const doubleDifferenceSet& l1, const doubleDifferenceSet& wl,
                                           FloatSolution& out)
{
    // Starts from a uniform histogram, in which no heading is preferred, on the first use and
    // whenever a reset is requested.
    if (!gridInitialised || nav.headingReset) {
        for (int i = 0; i < kGridBins; ++i)
            grid[i] = 1.0 / kGridBins;
        gridInitialised = 1;
    }
    std::memset(&out, 0, sizeof out);
    // The histogram has to be moved by the heading change since the last step before new phases
    // are applied, or old and new evidence would refer to different azimuths.
    lumaris_gnss_process_2_heading_update_mNERcB4A(grid, nav.headingIncrement);

    double lat, lon, hgt;
    ecef2llh_ZlVsTQzp(nav.position, &lat, &lon, &hgt);
    // Latitude and longitude come back in radians, while the sine and cosine kernels take degrees.
    double sl = lat / kDeg, cl = sl, so = lon / kDeg, co = so;
    sind_qM6CUUWM(&sl);
    cosd_UVVlKP5g(&cl);
    sind_qM6CUUWM(&so);
    cosd_UVVlKP5g(&co);
    // Rows north, east, down; column-major storage.
    const double R[9] = {-sl * co, -so, -cl * co, -sl * so, co, -cl * so, cl, 0.0, -sl};
    double       C[9];
    // C is the body-to-NED matrix: the NED rows of R times the body-to-ECEF attitude.
    for (int j = 0; j < 3; ++j)
        for (int i = 0; i < 3; ++i)
            C[i + 3 * j] = R[i] * nav.attitude[3 * j] + R[i + 3] * nav.attitude[3 * j + 1] + R[i + 6] * nav.attitude[3 * j + 2];
    double yaw = std::atan2(C[1], C[0]);
    // With the body x axis nearly vertical its north and east parts vanish, so yaw is read from
    // the other columns as if roll were zero.
    if (C[2] > 0.999999)
        yaw = std::atan2(-C[3], -C[6]);
    else if (C[2] < -0.999999)
        yaw = std::atan2(C[7], C[4]);
    const double* b   = nav.baseline;
    const double  bn  = R[0] * b[0] + R[3] * b[1] + R[6] * b[2];
    const double  be  = R[1] * b[0] + R[4] * b[1] + R[7] * b[2];
    // The histogram is over baseline azimuth, not body heading; this offset converts between them.
    // A yaw of 30 degrees with the baseline at 120 gives -90, to be added to any azimuth found.
    const double offset = yaw - std::atan2(be, bn);

    // Both sets multiply into the same histogram. An empty set has zero residuals, so its factor
    // is equal in all bins and normalising restores the histogram.
    lumaris_gnss_process_2_DD_update(grid, l1.ddPhase, l1.phaseCovFactor, &l1.phaseH[0][0], R, b);
    lumaris_gnss_process_2_DD_update(grid, wl.ddPhase, wl.phaseCovFactor, &wl.phaseH[0][0], R, b);

    // Averages unit vectors rather than angles, so that mass at 359.5 and 0.5 degrees has its mean
    // at 0 and not at 180.
    double Cs = 0.0, Ss = 0.0;
    for (int i = 0; i < kGridBins; ++i) {
        const double th = kTwoPi * i / kGridBins;
        Cs              = Cs + grid[i] * std::cos(th);
        Ss              = Ss + grid[i] * std::sin(th);
    }
    const double psi = mod_svyuCxau(std::atan2(Ss, Cs));
    // Length of the mean vector: near 1 for a single narrow peak, 0 for a uniform histogram.
    const double rho = std::sqrt(Cs * Cs + Ss * Ss);
    double       M[5][5] = {};
    for (int i = 0; i < kGridBins; ++i) {
        double dl = kTwoPi * i / kGridBins - psi;
        // Brings the deviation from the mean into the range from -pi up to pi, so bins across the
        // north wrap count as near.
        dl        = dl - kTwoPi * std::floor((dl + kPi) / kTwoPi);
        // The deviation is measured as a vector on the unit circle, with s across and k along the
        // mean direction. Near the mean, s is about the angle and k about zero.
        const double s = std::sin(dl), k = 1.0 - std::cos(dl);
        double       sp[5] = {1, s, s * s, s * s * s, s * s * s * s};
        double       kp[5] = {1, k, k * k, k * k * k, k * k * k * k};
        for (int a = 0; a <= 4; ++a)
            for (int c = 0; a + c <= 4; ++c)
                M[a][c] = M[a][c] + grid[i] * sp[a] * kp[c];
    }
    // The weights 1, 2, 1 here, and 1, 3, 3, 1 and 1, 4, 6, 4, 1 below, count how often each mixed
    // moment occurs. For a narrow peak only M[2][0] matters and sigma is the standard deviation in
    // radians.
    const double sigma = std::pow(M[2][0] * M[2][0] + 2.0 * M[1][1] * M[1][1] + M[0][2] * M[0][2], 0.25);
    const double skew  = std::sqrt(M[3][0] * M[3][0] + 3.0 * M[2][1] * M[2][1] + 3.0 * M[1][2] * M[1][2] +
                                  M[0][3] * M[0][3]) /
                        (sigma * sigma * sigma);
    const double kurt = std::sqrt(M[4][0] * M[4][0] + 4.0 * M[3][1] * M[3][1] + 6.0 * M[2][2] * M[2][2] +
                                  4.0 * M[1][3] * M[1][3] + M[0][4] * M[0][4]) /
                        (sigma * sigma * sigma * sigma);
    std::memcpy(out.R, R, sizeof R);
    out.offset = offset;
    // Accepts a histogram that is concentrated and has a single peak. The second measure is 1/3
    // for a Gaussian and 1 for two equal narrow spikes, so competing headings fail. NaN fails too.
    // On rejection valid stays 0, though R and offset are already filled in.
    if (!(rho > 0.05 && (skew * skew + 1.0) / kurt < 0.6))
        return;
    const double n[3] = {R[0], R[3], R[6]}, e[3] = {R[1], R[4], R[7]}, d[3] = {R[2], R[5], R[8]};
    const double db   = d[0] * b[0] + d[1] * b[1] + d[2] * b[2];
    double       h[3];
    for (int a = 0; a < 3; ++a)
        h[a] = b[a] - d[a] * db;
    const double hl = norm_PSKgm69o(h);
    for (int a = 0; a < 3; ++a)
        out.bFloat[a] = d[a] * db + hl * (std::cos(psi) * n[a] + std::sin(psi) * e[a]);
    // The arc of half a degree, one bin, at the baseline's length: about 8.7 mm for 1 m. P is used
    // as a square-root factor, so its diagonal holds standard deviations, not variances.
    const double sd = norm_PSKgm69o(out.bFloat) * kPi / 360.0;
    out.P[0] = out.P[4] = out.P[8] = sd;
    double heading = mod_svyuCxau(offset + psi);
    if (heading > kPi)
        heading -= kTwoPi;
    out.heading = heading;
    out.spread  = sigma;
    out.valid   = 1;
}

// [SECTION] Integer fix and decorrelated measurements

double fixAcceptanceThreshold(double q)
{
    // Largest likelihood ratio still accepted for a success rate q. At q = 1 it is about 2.36,
    // above the ratio's maximum of 2, so the test passes; at q = 0.98 it is about 0.53. A NaN rate
    // gives NaN, which fails the comparison and leaves the set unfixed.
    return 1.0 / std::exp((1.2639 - 1.2771 * q) / (0.8035 * q * q - 1.7881 * q + 1.0));
}

void lumaris_gnss_proces_quickFixDoubleDifferenceIntegersNoHalfCycle(const doubleDifferenceSet& set,
                                                                     const double bFloat[3], const double P[9],
                                                                     double candidates[24], double floatAmbiguities[8],
                                                                     double* successRate, uint8_t* fixed, double chi[3])
{
    const double* H = &set.phaseH[0][0];  // 8 x 3 column-major
    for (int j = 0; j < 8; ++j)
        floatAmbiguities[j] = set.ddPhase[j] - (H[j] * bFloat[0] + H[j + 8] * bFloat[1] + H[j + 16] * bFloat[2]);

    // Factor of Sigma + H P^T P H^T: the rows of P H^T rotated into R.
    double R[64];
    std::memcpy(R, set.phaseCovFactor, sizeof R);
    // Adds the float baseline's uncertainty one row at a time. Plane rotations move each row into
    // R, zeroing it element by element while R stays upper triangular, so no covariance is ever
    // formed.
    for (int row = 0; row < 3; ++row) {
        double x[8];
        for (int j = 0; j < 8; ++j)
            x[j] = P[row] * H[j] + P[row + 3] * H[j + 8] + P[row + 6] * H[j + 16];
        for (int k = 0; k < 8; ++k) {
            double c, s, r;
            rotate_NfkehzUq(R[k + 8 * k], x[k], &c, &s, &r);
            R[k + 8 * k] = r;
            x[k]         = 0.0;
            for (int j = k + 1; j < 8; ++j) {
                const double t = c * R[k + 8 * j] + s * x[j];
                x[j]           = -s * R[k + 8 * j] + c * x[j];
                R[k + 8 * j]   = t;
            }
        }
    }
    double D[64], L[64], Z[64], passes = 0.0;
    // Changes to integer combinations that are less correlated, which makes both the success rate
    // and the search below more favourable.
    reduceMatrix_cRiv6lZm(R, D, L, Z, &passes);
    double sv[8];
    int    rank = 7;
    // Stays NaN when the reduction gives non-finite values, which prevents a fix.
    double q    = std::nan("");
    if (!anyNonFinite_zQyWtuwP(D)) {
        svd_DUQqSgWu(D, sv);
        const double tol = 8.0 * eps_v8gNP0G5(sv[0]);
        rank             = 0;
        while (rank < 8 && sv[rank] > tol)
            ++rank;
        q = 1.0;
        // Multiplies, over the usable combinations, the chance that an error lies within half a
        // cycle. A standard deviation of 0.25 gives erf(1.414), about 0.954. Combinations beyond
        // the rank, as from unused pairs, are left out.
        for (int i = 0; i < rank; ++i) {
            double var = 0.0;
            for (int k = 0; k <= i; ++k) {
                const double t = D[k + 8 * k] * L[k + 8 * i];
                var            = var + t * t;
            }
            q = q * std::erf(1.0 / (2.0 * std::sqrt(2.0) * std::sqrt(var)));
        }
    }
    *successRate = q;

    // Search weight (D L)^-T = D^+ (L^+)^T.
    double Dp[64], Lp[64], W[64];
    pinv_aNkzRWeJ(D, Dp);
    pinv_aNkzRWeJ(L, Lp);
    for (int j = 0; j < 8; ++j)
        for (int i = 0; i < 8; ++i)
            W[i + 8 * j] = Dp[i + 8 * i] * Lp[j + 8 * i];
    // Candidates that are not found keep a huge distance and so add nothing to the ratio below.
    double chi2[3] = {DBL_MAX, DBL_MAX, DBL_MAX};
    std::memset(candidates, 0, sizeof(double) * 24);
    const bool found = integerSearch4_0gP3jIKI(D, Z, W, floatAmbiguities, candidates, chi2);
    int        complete = 0;
    // Requires three complete pairs, as many as the baseline has coordinates.
    for (double f : set.freqRef)
        complete += f > 0.0 ? 1 : 0;
    // Likelihood of the second and third candidates relative to the best. Distances 1, 9 and 11
    // give exp(-4) + exp(-5), about 0.025, a clear winner; 4, 5 and 6 give about 0.97, which a
    // success rate of 0.98 would not accept.
    const double ratio = std::exp((chi2[0] - chi2[1]) / 2.0) + std::exp((chi2[0] - chi2[2]) / 2.0);
    *fixed             = complete >= 3 && found && fixAcceptanceThreshold(q) > ratio ? 1 : 0;
    for (int k = 0; k < 3; ++k)
        chi[k] = std::sqrt(chi2[k]);
}

void lumaris_gnss_process_2_populateRange(gnssReceiverMeasurementBus& record, const double residual[8],
                                          const double S[64], const double V[64], const double phaseH[24],
                                          uint8_t hasGps, uint8_t hasGlonass, uint8_t hasGalileo, uint8_t type)
{
    gnssRangeBus& r = record.range;
    int           n = 0;
    // Counts the directions that carry information; unused pairs give singular values of zero.
    for (int m = 0; m < 8; ++m)
        n += S[m + 8 * m] > 1e-6 ? 1 : 0;
    // Clears all eight channels first, so none from an earlier step remains marked valid beyond
    // the new count.
    for (int k = 0; k < 8; ++k) {
        r.range[k] = r.rangeStdDev[k] = r.lineOfSightX[k] = r.lineOfSightY[k] = r.lineOfSightZ[k] = 0.0;
        r.gpsClockCoefficient[k] = r.glonassClockCoefficient[k] = r.galileoClockCoefficient[k] = r.spare[k] = 0.0;
        r.channelValid[k] = 0;
    }
    for (int k = 0; k < n; ++k) {
        // Takes the directions in reverse, so with singular values in the usual descending order
        // the most precise comes first: for n = 5, channel 0 uses column 4.
        const int     m = n - 1 - k;
        const double* v = V + 8 * m;
        double        z = 0.0, hx = 0.0, hy = 0.0, hz = 0.0;
        for (int j = 0; j < 8; ++j) {
            // Residual and geometry are projected on the same singular vector, which keeps them
            // consistent. The projected errors are uncorrelated, with the singular value as
            // standard deviation, so a filter may process the channels one by one.
            z  = z + v[j] * residual[j];
            hx = hx + v[j] * phaseH[j];
            hy = hy + v[j] * phaseH[j + 8];
            hz = hz + v[j] * phaseH[j + 16];
        }
        r.range[k]        = z;
        r.rangeStdDev[k]  = S[m + 8 * m];
        r.lineOfSightX[k] = hx;
        r.lineOfSightY[k] = hy;
        r.lineOfSightZ[k] = hz;
        r.channelValid[k] = type;
    }
    r.gpsUsed     = hasGps;
    r.glonassUsed = hasGlonass;
    r.galileoUsed = hasGalileo;
}

// [SECTION] Stage controller

namespace {

int completePairs(const doubleDifferenceSet& set)
{
    int n = 0;
    for (double f : set.freqRef)
        n += f > 0.0 ? 1 : 0;
    return n;
}

// Measurements and heading from a fixed set; returns the fixed heading.
double fixedMeasurements(gnssReceiverMeasurementBus& record, const doubleDifferenceSet& set, const double* best,
                         const FloatSolution& fl, uint8_t type)
{
    // With the best integers removed, the remaining phase is the baseline's own contribution in
    // cycles.
    double r[8];
    for (int j = 0; j < 8; ++j)
        r[j] = set.ddPhase[j] - best[j];
    double U[64], S[64], V[64];
    svd_HPlct22K(set.phaseCovFactor, U, S, V);
    lumaris_gnss_process_2_populateRange(record, r, S, V, &set.phaseH[0][0], set.hasGps, set.hasGlonass,
                                         set.hasGalileo, type);
    double X[24], b[3] = {};
    // Least-squares baseline from all pairs at once, with equal weights.
    pinv_rO2cDoWT(&set.phaseH[0][0], X);
    for (int a = 0; a < 3; ++a)
        for (int j = 0; j < 8; ++j)
            b[a] = b[a] + X[a + 3 * j] * r[j];
    const double* R  = fl.R;
    const double  bn = R[0] * b[0] + R[3] * b[1] + R[6] * b[2];
    const double  be = R[1] * b[0] + R[4] * b[1] + R[7] * b[2];
    // Adds the offset to turn baseline azimuth into body heading. The sum may leave the range of
    // -pi to pi; the controller wraps it.
    return std::atan2(be, bn) + fl.offset;
}

}  // namespace

void lumaris_gnss_proces_computeDifferentialRange_alternative_search(
    gnssReceiverMeasurementBus& record, const double receiverPosition[3], const gnssRawBus& raw1,
    const double antenna2Position[3], const gnssRawBus& raw2, const satelliteCoordinatesBus& gps,
    const satelliteCoordinatesBus& glo, const satelliteCoordinatesBus& gal, const DifferentialNavInfo& nav,
    double grid[720], uint8_t& gridInitialised, double floatAmbiguities[8], gnssRTKInfoBus& rtk)
{
    std::memset(&rtk, 0, sizeof rtk);
    // Differencing works in place, so it is done on a copy and the caller's raw data stays intact.
    gnssRawBus sd = raw1;
    double     rank[kSignals];
    lumaris_gnss_process_2_rankedSingleDifference(sd, raw2, gps.valid, glo.valid, gal.valid, rank);
    // Adds 0.05 cycles after ranking, so no pair is weighted as if its phase were almost perfect.
    for (int i = 0; i < kSignals; ++i)
        if (sd.signalValid[i] != 0)
            sd.carrierPhaseSigma[i] = sd.carrierPhaseSigma[i] + 0.05;
    double ref[3];
    // The midpoint serves both antennas, as their separation is tiny compared with the distance to
    // the satellites.
    for (int a = 0; a < 3; ++a)
        ref[a] = 0.5 * (receiverPosition[a] + antenna2Position[a]);

    doubleDifferenceSet l1, wl;
    lumaris_gnss_process_2_singleFrequencyDoubleDifference(ref, sd, rank, gps, glo, gal, l1);
    lumaris_gnss_process_2_wideLaneDoubleDifference(ref, sd, rank, gps, glo, gal, wl);

    FloatSolution fl;
    lumaris_gnss_process_2_updateDxFloat3(grid, gridInitialised, nav, l1, wl, fl);
    // Validity follows the float solution; a heading is reported even when no integers could be
    // fixed.
    record.heading.valid = fl.valid;
    double heading           = fl.heading;
    if (!fl.valid) {
        // Without a float baseline no search is run, so the RTK info stays zeroed and the position
        // and range records are not written here.
        std::memset(floatAmbiguities, 0, sizeof(double) * 8);
    } else {
        double l1Cand[24], wlCand[24], wlFloat[8];
        lumaris_gnss_proces_quickFixDoubleDifferenceIntegersNoHalfCycle(l1, fl.bFloat, fl.P, l1Cand, floatAmbiguities,
                                                                         &rtk.l1SuccessRate, &rtk.l1Fixed, rtk.l1Chi);
        lumaris_gnss_proces_quickFixDoubleDifferenceIntegersNoHalfCycle(wl, fl.bFloat, fl.P, wlCand, wlFloat,
                                                                         &rtk.wideLaneSuccessRate, &rtk.wideLaneFixed,
                                                                         rtk.wideLaneChi);
        // The position record carries the float baseline whether or not a fix follows.
        std::memcpy(record.position.position, fl.bFloat, sizeof fl.bFloat);
        record.heading.headingStdDev = fl.spread;
        const int nL1 = completePairs(l1), nWl = completePairs(wl);
        double    sigma = 0.0;
        // L1 has priority over the wide lane because its shorter wavelength gives the finer
        // heading. The choice shows in the record as fix type 3 against 2, channel type 5 against
        // 4 and sigma 0.1 against 0.8.
        if (rtk.l1Fixed) {
            record.position.fixType = 3;
            sigma                     = 0.1;
            if (nL1 >= 3) {
                heading = fixedMeasurements(record, l1, l1Cand, fl, 5);
            } else if (rtk.wideLaneFixed && nWl >= 3) {
                heading = fixedMeasurements(record, wl, wlCand, fl, 4);
                std::memcpy(floatAmbiguities, wlFloat, sizeof wlFloat);
            }
        } else if (rtk.wideLaneFixed) {
            record.position.fixType = 2;
            sigma                     = 0.8;
            if (nWl >= 3) {
                heading = fixedMeasurements(record, wl, wlCand, fl, 4);
                // The ambiguities returned must belong to the set that produced the ranges, so the
                // L1 values are replaced.
                std::memcpy(floatAmbiguities, wlFloat, sizeof wlFloat);
            }
        } else {
            // Neither set is fixed: the heading remains the histogram mean.
            record.position.fixType = 1;
        }
        for (double& s : record.position.positionStdDev)
            s = sigma;
    }
    record.heading.time = nav.time;
    // Wraps again, since a fixed heading is an unwrapped sum of two angles. With valid at 0 the
    // value written is 0.
    heading                 = mod_svyuCxau(heading);
    if (heading > kPi)
        heading -= kTwoPi;
    record.heading.heading = heading;
}

}  // namespace zk7gnss
