/*
 * Estimates heading by testing every grid direction against the carrier phase differences between
 * two antennas. step() gathers rotation and latches at most one epoch per interval;
 * execute_major_cycle() takes that epoch, blurs and turns log_prob and refreshes the estimate.
 * compute_double_difference_measurement() then charges each bin a phase cost and, once the heading
 * is valid, returns ranges with their whole cycles removed. The three share the grid, the epoch
 * attitude and the baseline, so scoring uses the epoch latched last. A pending epoch keeps step()
 * from latching another until the major cycle has taken it.
 */
#include "simulations/zr7/simulation/dual_antenna.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "simulations/zr7/simulation/gnss.h"

namespace {

constexpr double kTwoPi     = 2 * M_PI;
constexpr double kRadPerBin = M_PI / 360;
constexpr int    N          = DualAntenna::kBins;

// The remainder keeps the sign of j in C++, hence the added N: -1 gives -1 + 720 = 719.
int wrap_bin(int j) { return ((j % N) + N) % N; }

// Corrects by one turn at most, so the input must lie within three half turns of zero.
double wrap_pi(double a)
{
    if (a > M_PI)
        return a - kTwoPi;
    if (a < -M_PI)
        return a + kTwoPi;
    return a;
}

}  // namespace

void DualAntenna::step(int64_t time_ns, const Navigation::Attitude& attitude, Vec3 baseline_vehicle,
                       const Vec3& rotation, int64_t interval_ns)
{
    // Accumulated before the early returns, so rotation from calls that latch nothing still
    // reaches the next epoch.
    rotation_since_epoch.rmult_in_place(SO3<double>(rotation));
    ++step_count;
    if (epoch_pending || busy || interval_ns <= 0)
        return;
    // Integer division numbers the intervals: 1050 ms at a 200 ms interval gives k = 5 and an
    // epoch time of 1000 ms. An index is latched only if it exceeds the last one, so after reset()
    // interval 0 is passed over.
    const int64_t k = time_ns / interval_ns;
    if (k <= epoch_index)
        return;
    baseline               = baseline_vehicle;
    epoch_baseline_sigma_m = baseline_sigma_m;
    epoch_time             = Navigation::Time{k * interval_ns, 0, true};
    epoch_attitude         = attitude;
    // The epoch takes all rotation since the previous latch and the accumulator restarts from
    // identity, so no rotation is counted twice.
    epoch_rotation         = rotation_since_epoch;
    rotation_since_epoch   = SO3<double>();
    ++epoch_count;
    epoch_pending = true;
    epoch_index   = k;
}

bool DualAntenna::execute_major_cycle()
{
    if (!epoch_pending || busy)
        return false;
    busy          = true;
    epoch_pending = false;
    // Without an attitude the grid cannot be turned to the new epoch, so all accumulated evidence
    // is dropped. reset() also clears the busy flag set just above.
    if (!epoch_attitude.valid) {
        reset();
        return false;
    }

    double tmp[N];
    for (int j = 0; j < N; ++j) {
        // Blurs each bin with its neighbours and pulls it 1% towards 0, so old evidence fades: a
        // flat stretch at -10 becomes -9.9. Results go to tmp because the next bin still needs the
        // unblurred value of this one.
        const double v = 0.99 * (0.25 * log_prob[wrap_bin(j - 1)] + 0.5 * log_prob[j] + 0.25 * log_prob[wrap_bin(j + 1)]);
        tmp[j]         = std::max(v, kFloor);
    }

    // Undoing the epoch's rotation gives the attitude at the previous epoch; the yaw difference of
    // the two is how far the grid must turn.
    SO3<double> previous = epoch_attitude.q;
    previous.rmult_in_place(epoch_rotation.conjugate());
    const double dpsi = wrap_pi(epoch_attitude.q.euler()[2] - previous.euler()[2]);
    if (std::isfinite(dpsi)) {
        // Carries the heading through epochs where the grid is ambiguous;
        // compute_heading_estimate() overwrites both values once the peak ratio exceeds 1.
        heading += dpsi;
        heading_sigma += 0.0003;

        // Splits the turn into whole bins and a fraction of the same sign. For dpsi = 0.02 rad, s
        // is about 2.29, so n = 2 and f = 0.29: bin j becomes 0.29 of the shifted bin j - 1 plus
        // 0.71 of the shifted bin j. A negative turn blends with j + 1 instead.
        const double s = dpsi * N / kTwoPi;
        const int    n = static_cast<int>(std::trunc(s));
        const double f = s - n;
        double       rot[N];
        for (int j = 0; j < N; ++j)
            rot[wrap_bin(j + n)] = tmp[j];
        if (s >= 0) {
            for (int j = 0; j < N; ++j)
                log_prob[j] = f * rot[wrap_bin(j - 1)] + (1 - f) * rot[j];
        } else {
            const double g = -f;
            for (int j = 0; j < N; ++j)
                log_prob[j] = (1 - g) * rot[j] + g * rot[wrap_bin(j + 1)];
        }
    } else {
        std::copy(tmp, tmp + N, log_prob);
    }

    normalize_log_prob(log_prob);
    compute_heading_estimate();
    busy = false;
    return true;
}

// Shifts the grid so that its best bin is 0, which leaves the differences between bins unchanged.
void DualAntenna::normalize_log_prob(double (&lp)[kBins])
{
    const double m = *std::max_element(lp, lp + kBins);
    for (double& v : lp)
        v -= m;
}

// Refines a peak to a fraction of a bin. With values -2, 0, -1 around n, a1 = 0.5 and a2 = -1.5,
// so h = 0.167, the peak is 0.042 and sigma is 0.41 degrees. The angle is not wrapped, and sigma
// is 0 when the curve does not bend downwards.
void DualAntenna::quadratic_fit_of_log_prob_at_n(int n, double& h_out, double& peak, double& sigma) const
{
    // y = a0 + a1 x + a2 x^2 through x = -1, 0, +1.
    const double ym = log_prob[wrap_bin(n - 1)], y0 = log_prob[wrap_bin(n)], yp = log_prob[wrap_bin(n + 1)];
    const double a0 = y0, a1 = 0.5 * (yp - ym), a2 = 0.5 * (yp + ym) - y0;
    double       h  = 0;
    if (a2 != 0) {
        h    = -a1 / (2 * a2);
        peak = a0 + a1 * h + a2 * h * h;
    } else {
        peak = a0;
    }
    h_out = (n + h) * kRadPerBin;
    sigma = a2 < 0 ? kRadPerBin / std::sqrt(-a2) : 0;
}

// Compares the best peak with the best one at least 20 bins (10 degrees) away; their difference
// decides whether the heading is replaced and whether it is valid. On a flat grid of zeros bins 0
// and 20 are chosen, the ratio is 0 and the heading is invalid.
void DualAntenna::compute_heading_estimate()
{
    auto is_peak = [this](int j) {
        const double v = log_prob[j];
        return v >= log_prob[wrap_bin(j - 1)] && v >= log_prob[wrap_bin(j + 1)];
    };
    int    first = -1;
    double low   = std::numeric_limits<double>::infinity();
    for (int j = 0; j < N; ++j) {
        low = std::min(low, log_prob[j]);
        if (is_peak(j) && log_prob[j] > kFloor && (first < 0 || log_prob[j] > log_prob[first]))
            first = j;
    }
    int second = -1;
    if (first >= 0) {
        for (int j = 0; j < N; ++j) {
            // Distance is taken around the circle: with first = 5, bin 715 gives 710 - 720 = -10
            // and is skipped as part of the same peak.
            int d = j - first;
            if (d > 360)
                d -= N;
            else if (d < -360)
                d += N;
            if (std::abs(d) < 20)
                continue;
            if (is_peak(j) && log_prob[j] > kFloor && (second < 0 || log_prob[j] > log_prob[second]))
                second = j;
        }
    }
    // A missing peak counts as the lowest bin, so a lone peak is measured against the bottom of
    // the grid.
    double h1 = 0, p1 = low, s1 = 0, h2 = 0, p2 = low, s2 = 0;
    if (first >= 0)
        quadratic_fit_of_log_prob_at_n(first, h1, p1, s1);
    if (second >= 0)
        quadratic_fit_of_log_prob_at_n(second, h2, p2, s2);
    ratio = p1 - p2;
    if (ratio > 1) {
        // fmod leaves less than one full turn, which is what wrap_pi can correct.
        heading             = wrap_pi(std::fmod(h1, kTwoPi));
        heading_sigma       = s1;
        const double length = norm(baseline);
        heading_valid       = ratio > 5 && length >= 0.25 && length <= 5.0;
    } else {
        heading_valid = false;
    }
}

// The heading is returned even when it is not valid, so readers must check value.valid. The time
// is that of the epoch, not of the call.
Navigation::Sampled<Navigation::Heading> DualAntenna::heading_estimate() const
{
    Navigation::Sampled<Navigation::Heading> s;
    s.source        = 0;
    s.type          = 2;
    s.time          = epoch_time;
    s.value.heading = heading;
    s.value.sigma   = heading_sigma;
    s.value.valid   = heading_valid;
    return s;
}

// Keeps the epoch's roll and pitch and replaces only the yaw with psi.
DualAntenna::Vec3 DualAntenna::baseline_ned_from_heading(double psi) const
{
    const Vec3 e = epoch_attitude.q.euler();
    return SO3<double>(e[0], e[1], psi).transform(baseline);
}

// Reduces the rows to lower triangular form with Householder reflections applied across the
// columns, taking the largest remaining row first. Only pointers are swapped, and list is swapped
// alongside so that entry i still names the range behind row i.
void DualAntenna::qr_with_sort_in_place(double** rows, Range** list, int m)
{
    if (m < 2)
        return;
    const int cols = m + 4;
    double    norms[kMaxDd];
    for (int k = 0; k < m; ++k) {
        norms[k] = 0;
        for (int c = 0; c < cols; ++c)
            norms[k] += rows[k][c] * rows[k][c];
    }
    for (int j = 0; j < m; ++j) {
        int p = j;
        for (int k = j + 1; k < m; ++k)
            if (norms[k] > norms[p])
                p = k;
        if (norms[p] < 2.220446049250313e-16)
            return;
        std::swap(rows[j], rows[p]);
        std::swap(norms[j], norms[p]);
        std::swap(list[j], list[p]);

        double*      r     = rows[j];
        const double alpha = r[j];
        double       sigma = 0;
        for (int c = j + 1; c < cols; ++c)
            sigma += r[c] * r[c];
        if (sigma > 0) {
            const double nx = std::sqrt(alpha * alpha + sigma);
            double       v[kMaxDd + 4];
            // The diagonal keeps its sign. For alpha = 3 and sigma = 16, nx = 5, v[0] = -2 and tau
            // = 0.1, which turns the diagonal into 5 and the rest of the row into 0.
            v[0] = alpha > 0 ? alpha - nx : alpha + nx;
            for (int c = j + 1; c < cols; ++c)
                v[c - j] = r[c];
            const double tau = 2 / (sigma + v[0] * v[0]);
            for (int q = j; q < m; ++q) {
                double d = 0;
                for (int c = j; c < cols; ++c)
                    d += rows[q][c] * v[c - j];
                for (int c = j; c < cols; ++c)
                    rows[q][c] -= tau * d * v[c - j];
            }
        }
        // Removes the finished column, so norms covers only the columns still to be reduced when
        // the next row is picked.
        for (int q = j; q < m; ++q)
            norms[q] -= rows[q][j] * rows[q][j];
    }
}

void DualAntenna::compute_sigma_inv_dd(int m, double x, Range* dd, Range** list, Matrix& W)
{
    for (int i = 0; i < kMaxDd; ++i)
        for (int l = 0; l < kMaxDd; ++l)
            W[i][l] = 0;
    double  M[kMaxDd][kMaxDd + 4] = {};
    double* rows[kMaxDd];
    for (int k = 0; k < m; ++k) {
        list[k]     = &dd[k];
        rows[k]     = M[k];
        // Column 0 is shared because the reference's error enters every difference. With sigmas
        // 0.03 (reference) and 0.04, a row's variance is 0.0025 and its covariance with other rows
        // 0.0009. The last three columns add a baseline error of x along each axis, in cycles.
        M[k][0]     = -dd[k].sigma;
        M[k][k + 1] = dd[k].unused[0];
        for (int a = 0; a < 3; ++a)
            M[k][m + 1 + a] = -dd[k].los[a] * dd[k].inv_wavelength * x;
    }
    qr_with_sort_in_place(rows, list, m);
    for (int i = 0; i < m; ++i) {
        const double h = rows[i][i];
        // Dividing by a zero diagonal is avoided by clearing W entirely; callers test the diagonal
        // for zero.
        if (h == 0) {
            for (int a = 0; a < kMaxDd; ++a)
                for (int b = 0; b < kMaxDd; ++b)
                    W[a][b] = 0;
            return;
        }
        W[i][i] = 0.03 / h;
        for (int l = i - 1; l >= 0; --l) {
            double s = 0;
            for (int q = l + 1; q <= i; ++q)
                s += rows[q][l] * W[i][q];
            W[i][l] = -0.03 * s / h;
        }
    }
}

// Works from the last range to the first, fixing each whole cycle count given those already fixed,
// and sums the squared remainders. With one range, W = 2, D = 0.5 and r = 3.1, l is 6.2, n is 3
// and the cost is 0.04. It stops once the bound is passed, leaving the remaining Nout entries
// unwritten.
double DualAntenna::compute_phase_measurement_error(const Vec3& b, const Matrix& W, const double* D,
                                                    Range* const* list, int m, double* Nout, double bound)
{
    double cost = 0;
    double reduced[kMaxDd];
    for (int i = m - 1; i >= 0 && cost <= bound; --i) {
        if (W[i][i] == 0)
            return bound;
        const Range* rho = list[i];
        const double r   = rho->value + rho->inv_wavelength * dot(rho->los, b);
        double       l   = W[i][i] * r;
        for (int q = i + 1; q < m; ++q)
            l += W[q][i] * reduced[q];
        const double n = std::round(l * D[i]);
        Nout[i]        = n;
        reduced[i]     = r - n;
        cost += (l - n * W[i][i]) * (l - n * W[i][i]);
    }
    // A broken range scores as badly as the bound allows, never NaN.
    if (!(cost <= bound))
        return bound;
    return cost;
}

DualAntenna::Group DualAntenna::compute_double_difference_measurement(Range* const* ranges, uint64_t count,
                                                                      uint8_t signal_id)
{
    Group        out;
    // An unsupported signal has a negative wavelength, which the test below rejects.
    const double lambda = Gnss::wavelength(static_cast<norv::data_gnss::GnssSignalId>(signal_id));
    if (!epoch_attitude.valid || !(lambda > 0) || count == 0)
        return out;

    const Range* taken[kMaxDd + 1];
    int          t = 0;
    for (uint64_t i = 0; i < count && t < kMaxDd + 1; ++i)
        if (Gnss::UniqueSignal(ranges[i]->signal).signal == signal_id)
            taken[t++] = ranges[i];
    if (t < 2)
        return out;
    last_measurement_time = epoch_time;

    // The first matching range is the reference for all others, so the caller's order matters. At
    // least two matches are needed, and at most kMaxDd + 1 are used.
    const Range& r = *taken[0];
    const int    m = t - 1;
    Range        dd[kMaxDd];
    for (int k = 0; k < m; ++k) {
        const Range& e   = *taken[k + 1];
        Range&       d   = dd[k];
        d.value          = e.value - r.value;
        d.los            = e.los - r.los;
        // Here sigma holds the reference's noise and unused[0] the other satellite's;
        // compute_sigma_inv_dd() relies on that split.
        d.sigma          = r.sigma;
        d.unused[0]      = e.sigma;
        d.unused[1]      = std::sqrt(e.unused[1] * e.unused[1] + r.unused[1] * r.unused[1]);
        d.unused[2]      = std::sqrt(e.unused[2] * e.unused[2] + r.unused[2] * r.unused[2]);
        d.valid          = e.valid && r.valid;
        d.inv_wavelength = e.inv_wavelength;
        d.signal         = e.signal;
    }

    Range* list[kMaxDd];
    Matrix W;
    double D[kMaxDd];
    auto   reciprocal_diagonal = [&] {
        for (int i = 0; i < m; ++i)
            D[i] = W[i][i] != 0 ? 1 / W[i][i] : 0;
    };
    compute_sigma_inv_dd(m, epoch_baseline_sigma_m, dd, list, W);
    reciprocal_diagonal();

    // Tilt is applied once; each bin then only needs a turn about the vertical axis.
    const Vec3 b0 = baseline_ned_from_heading(0);
    for (int j = 0; j < N; ++j) {
        const double th = j * kTwoPi / N;
        const double c = std::cos(th), s = std::sin(th);
        const Vec3   b{b0[0] * c - b0[1] * s, b0[0] * s + b0[1] * c, b0[2]};
        // The bound keeps a bin from falling below -14: at -3 it can lose at most 11. The cycle
        // counts written here are scratch and are replaced below.
        log_prob[j] -= compute_phase_measurement_error(b, W, D, list, m, ambiguities, 14 + log_prob[j]);
    }

    compute_heading_estimate();
    if (!heading_valid)
        return out;

    // Rebuilt without baseline error, which also resets the order in list, so D must be refreshed
    // too.
    compute_sigma_inv_dd(m, 0, dd, list, W);
    reciprocal_diagonal();
    // A degenerate whitening carries no information.
    if (W[0][0] == 0)
        return out;
    compute_phase_measurement_error(baseline_ned_from_heading(heading), W, D, list, m, ambiguities,
                                    std::numeric_limits<double>::max());
    // Both arrays follow the sorted order, so index i means the same range in each.
    for (int i = 0; i < m; ++i)
        list[i]->value -= ambiguities[i];

    double v[4][kMaxDd];
    for (int i = 0; i < m; ++i) {
        v[0][i] = list[i]->value;
        for (int a = 0; a < 3; ++a)
            v[a + 1][i] = list[i]->los[a];
    }
    // Value and line of sight get the same weights, so each output remains one consistent
    // equation.
    for (int i = 0; i < m; ++i) {
        double w[4] = {0, 0, 0, 0};
        for (int l = i; l < m; ++l)
            for (int a = 0; a < 4; ++a)
                w[a] += W[l][i] * v[a][l];
        list[i]->value = w[0];
        for (int a = 0; a < 3; ++a)
            list[i]->los[a] = w[a + 1];
        list[i]->sigma = 1;
    }
    for (int i = 0; i < m; ++i)
        out.push_back(*list[i]);
    return out;
}

// Returns to a flat grid that favours no heading. The baseline, its sigmas, the epoch attitude and
// the ambiguities are kept.
void DualAntenna::reset()
{
    rotation_since_epoch  = SO3<double>();
    epoch_rotation        = SO3<double>();
    epoch_time            = Navigation::Time();
    last_measurement_time = Navigation::Time();
    heading               = 0;
    heading_sigma         = 0;
    heading_valid         = false;
    ratio                 = 0;
    std::fill(log_prob, log_prob + N, 0.0);
    epoch_pending = false;
    busy          = false;
    step_count    = 0;
    epoch_count   = 0;
    epoch_index   = 0;
}
