// Measurement update of the ZK7 major cycle: the square-root batch update of
// every stacked row at once (innovation factor by rank-one updates,
// whitening by SVD, gains from the prior covariance, adaptive residual
// compression, one downdate per whitened row) and its bookkeeping.
#include <cmath>
#include <cstring>

#include "simulations/zk7/filter/major_cycle.h"
#include "simulations/zk7/filter/major_cycle_tables.h"
#include "simulations/zk7/kernels/kernel_core.h"
#include "simulations/zk7/kernels/numeric_conventions.h"

using namespace zk7::major;

namespace {

// Turns a stack of scalar residuals into one correction of the error state x and of S, the
// upper-triangular factor with P = S^T S. Control enters at the measurement step, which clears the
// stack, has the residuals collected and passes the stack to the batch update. The batch update
// runs the helpers in a fixed order, and they hand results on through the shared work buffers. The
// stack's H holds the measurement rows at first and the gains later, so whatever needs the raw
// rows has to run before the gains are formed.
struct CompressionLevel {
    double cap, shape;
};
// By `adaptiveFilterLevel`; any other level disables compression.
constexpr CompressionLevel COMPRESSION_LEVELS[] = {{1, 1}, {10, 1}, {1000, 4}, {1000000, 10}};
// The batch update indexes this table with levels 1 to 3 and falls back to entry 0, whose cap of 1
// makes every coefficient exactly 1.
static_assert(sizeof COMPRESSION_LEVELS / sizeof COMPRESSION_LEVELS[0] == 4, "levels 0 to 3");

// Column norms of A B (A, B 37 x 37): sqrt(diag(B^T A^T A B)).
void projectedDeviations(const double* A, const double* B, double* product, double* out)
{
    // With A = S and B the projector, out[j] is the standard deviation of P along column j of the
    // projector. The product must not overlap A or B, since both are still read while it is
    // filled.
    for (int j = 0; j < kStates; ++j)
        for (int i = 0; i < kStates; ++i) {
            double s = 0.0;
            for (int k = 0; k < kStates; ++k)
                s = s + at(A, kStates, i, k) * at(B, kStates, k, j);
            at(product, kStates, i, j) = s;
        }
    for (int j = 0; j < kStates; ++j) {
        double s = 0.0;
        for (int i = 0; i < kStates; ++i)
            s = s + zk7::power(at(product, kStates, i, j), 2.0);
        out[j] = zk7::power(s, 0.5);
    }
}

}  // namespace

extern "C" {

// Replaces each row h in place by S^T (S h) = P h. There is no division by an innovation variance,
// because the rows arrive whitened to unit variance. With S = 2 and h = 3 in one dimension, t is 6
// and the gain 12, which is 4 times 3. Only the upper triangle of S is read; n <= 0 does nothing
// and a larger n is cut to 48.
void computeKalmanGain_hxOHJliR(const double S[1369], double Ht[1776], int n)
{
    if (n <= 0)
        return;
    if (n > kRows)
        n = kRows;
    for (int r = 0; r < n; ++r) {
        double* h = Ht + r * kStates;
        // The product S h needs its own buffer: h is overwritten in the second pass, and each t[i]
        // depends on the old h[j] for j >= i.
        double  t[kStates];
        for (int i = 0; i < kStates; ++i) {
            double s = 0.0;
            for (int j = i; j < kStates; ++j)
                s = s + at(S, kStates, i, j) * h[j];
            t[i] = s;
        }
        for (int j = 0; j < kStates; ++j) {
            double s = 0.0;
            for (int i = 0; i <= j; ++i)
                s = s + at(S, kStates, i, j) * t[i];
            h[j] = s;
        }
    }
}

// Maps residual magnitudes in sigmas to factors between 1/cap and 1. With cap 1000000 and shape
// 10, m is 90, so r = 11 gives t = 10, o = 100 / 10.1 + 1 = 10.9 and alpha about 0.092. With cap
// 10 and shape 1, the same residual gives o = 2.0 and alpha about 0.5.
void adaptiveCompressionCoefficients_SSGc3xT8(const double r[48], double cap, double shape, double alpha[48])
{
    // A cap below 1 or NaN becomes 1, which keeps alpha from exceeding 1 and turns compression
    // off.
    const double capped = (cap < 1.0 || std::isnan(cap)) ? 1.0 : cap;
    double       m;
    if (shape < 1.0 || std::isnan(shape))
        m = 0.0;
    else if (shape < 10.0)
        m = (shape - 1.0) * 10.0;
    else
        m = 90.0;
    for (int i = 0; i < kRows; ++i) {
        // Residuals under one sigma, and NaN, take the 0 branch and end with alpha = 1.
        const double t = r[i] >= 1.0 ? r[i] - 1.0 : 0.0;
        // As m is at most 90 and t is not negative, the denominator stays at 0.1 or more.
        const double o = t * t / (90.1 - m + t) + 1.0;
        alpha[i]       = o < capped ? 1.0 / o : 1.0 / capped;
    }
}

}  // extern "C"

// Column-pivoted QR of a 37 x 48 matrix. A itself is left alone, because the factorisation
// overwrites its input and so runs on a copy in work.qrWork.
void lumaris_major_cycle_class::lumaris_major_cycle_qr_0lrM8tqp(const double* A, double* Q, double* R, double* E)
{
    double tau[kStates];
    int    jpvt[kRows];
    std::memcpy(work.qrWork, A, sizeof work.qrWork);
    zk7::geqp3<kStates, kRows>(work.qrWork, tau, jpvt);
    zk7::upper_triangle<kStates, kRows>(work.qrWork, R);
    // The reflectors sit below the diagonal of the first 37 columns; org2r expands them in place
    // into the explicit Q, so R has to be extracted beforehand.
    std::memcpy(Q, work.qrWork, sizeof(double) * kStates * kStates);
    zk7::org2r<kStates>(kStates, Q, tau);
    for (int j = 0; j < kRows; ++j)
        E[j] = static_cast<double>(jpvt[j]);
}

void lumaris_major_cycle_class::lumaris_major_cycle_svd_xtx2ywxi(const double* A, double* U, double* s, double* V)
{
    zk7::svd<kRows, kRows, true>(A, U, s, V);
}

// Non-finite input skips the decomposition and yields NaN factors, so that a bad row shows up in
// the results. Sigma is returned as a full 48 x 48 diagonal matrix.
void lumaris_major_cycle_class::lumaris_major_cycle_svd_YBNx2i4A(const double* A, double* U, double* Sigma, double* V)
{
    double s[kRows];
    if (anyNonFinite_5vU6OASH(A)) {
        for (int k = 0; k < kRows * kRows; ++k)
            U[k] = V[k] = zk7::kNaN;
        for (int k = 0; k < kRows; ++k)
            s[k] = zk7::kNaN;
    } else {
        lumaris_major_cycle_svd_xtx2ywxi(A, U, s, V);
    }
    std::memset(Sigma, 0, sizeof(double) * kRows * kRows);
    for (int k = 0; k < kRows; ++k)
        Sigma[k * (kRows + 1)] = s[k];
}

// Rotates residuals and rows by V^T and divides each by its singular value, after which the
// innovations are uncorrelated with unit variance. A rotated residual of 6 with sigma 2 becomes 3,
// and its row is halved. This is what lets the gains and downdates treat rows one at a time.
void lumaris_major_cycle_class::lumaris_major_cycle_diagAndNorm_a4gelxjW(double* y, double* Ht, const double* Rs,
                                                                         uint32_t n)
{
    const int rows = n < static_cast<uint32_t>(kRows) ? static_cast<int>(n) : kRows;
    // Rs = U Sigma V^T, so Rs^T Rs = V Sigma^2 V^T and V^T decorrelates.
    lumaris_major_cycle_svd_YBNx2i4A(Rs, work.U, work.Sigma, work.V);
    const double* V = work.V;
    double        rotated[kRows];
    for (int r = 0; r < kRows; ++r) {
        double s = 0.0;
        for (int i = 0; i < kRows; ++i)
            s = s + at(V, kRows, i, r) * y[i];
        rotated[r] = s;
    }
    std::memcpy(y, rotated, sizeof rotated);
    for (int j = 0; j < kStates; ++j) {
        // Each rotated element mixes all rows of the state, so the old values are saved before the
        // first one is overwritten.
        double row[kRows];
        for (int r = 0; r < rows; ++r)
            row[r] = at(Ht, kStates, j, r);
        for (int r = 0; r < rows; ++r) {
            double s = 0.0;
            for (int i = 0; i < rows; ++i)
                s = s + row[i] * at(V, kRows, i, r);
            at(Ht, kStates, j, r) = s;
        }
    }
    for (int r = 0; r < rows; ++r) {
        const double sigma = at(work.Sigma, kRows, r, r);
        // A NaN sigma fails both tests, so the values already made NaN by the rotation stay that
        // way and are not hidden as zeros.
        if (sigma > 0.0) {
            y[r] = y[r] / sigma;
            for (int j = 0; j < kStates; ++j)
                at(Ht, kStates, j, r) = at(Ht, kStates, j, r) / sigma;
        } else if (!std::isnan(sigma)) {
            // A direction without noise and without uncertainty carries no
            // information; left unwhitened it would weigh as unit variance.
            y[r] = 0.0;
            for (int j = 0; j < kStates; ++j)
                at(Ht, kStates, j, r) = 0.0;
        }
    }
}

void lumaris_major_cycle_class::lumaris_major_cycle_kalmanMeasurementStepAlt2(
    double* x, double* S, stateInfoBus* stateInfoIo, measInfoBus* measInfoIo, const double* F, double t0, double t1,
    navigationSolutionBus* navSol, const worldModelBus* world, const instrumentCompensationBus* comp,
    aidingMeasurementBus* aiding, const double* Sprior, const configurationBus* config)
{
    zk7::MeasurementStack& stack = work.stack;
    std::memset(&stack, 0, sizeof stack);
    // The residuals are formed from navSol after this loop, so they see the ring records as these
    // calls leave them.
    for (int i = 0; i < kRingLength; ++i)
        lumaris_major_cycle_updateSolutionWithErrorEstimate(&navSol[i], x, kIndexEps, kIndexPos, kIndexVel);
    lumaris_major_cycle_collectResiduals(&stack, F, t0, t1, navSol, world, comp, aiding, measInfoIo, config);
    // Without rows the batch update is skipped, and S and stateInfoIo keep their previous
    // contents.
    if (stack.n == 0)
        return;
    lumaris_major_cycle_batchUpdate(&stack, x, S, stateInfoIo, measInfoIo, t0, t1, Sprior, config);
}

namespace {

// C1. Projector on the states the stacked rows observe.
void observedProjector(lumaris_major_cycle_class& m, const double* Ht)
{
    MajorCycleUpdateWork& work = m.work;
    // The columns of Q span the observed directions. The pivot order in E is not needed, because
    // the row sums over R below do not depend on the order of its columns.
    m.lumaris_major_cycle_qr_0lrM8tqp(Ht, work.Q, work.R, work.E);
    for (int c = 0; c < kStates; ++c) {
        double ssq = 0.0, d = 0.0;
        for (int j = 0; j < kRows; ++j) {
            ssq = ssq + at(work.R, kStates, c, j) * at(work.R, kStates, c, j);
            d   = d + at(work.R, kStates, 0, j) * at(work.R, kStates, c, j);
        }
        // A negligible row of R means that this column of Q contributes nothing to H^T, so it is
        // cleared. If d is 0 while ssq is not, the quotient is infinite and the column stays.
        if (ssq < zk7::kEps || std::fabs(ssq / d) < 1e-12)
            for (int i = 0; i < kStates; ++i)
                at(work.Q, kStates, i, c) = 0.0;
    }
    // Q Q^T over the remaining columns is the symmetric projector that the gain sums and the
    // uncertainty ratios use.
    for (int j = 0; j < kStates; ++j)
        for (int i = 0; i < kStates; ++i) {
            double s = 0.0;
            for (int k = 0; k < kStates; ++k)
                s = s + at(work.Q, kStates, i, k) * at(work.Q, kStates, j, k);
            at(work.projector, kStates, i, j) = s;
        }
}

// C2. Innovation factor: Rs^T Rs = R + H P H^T over the leading block.
void innovationFactor(const double* Ht, const double* S, double* Rs, uint32_t n)
{
    const int rows = static_cast<int>(n);
    for (int c = 0; c < kStates; ++c) {
        // Entries past n stay zero, matching the unused rows of the factor.
        double v[kRows] = {};
        for (int r = 0; r < rows; ++r) {
            double s = 0.0;
            // Here v is row c of S H^T, and adding v v^T for each c sums to H P H^T. The whole row
            // of S is read, so its elements below the diagonal must be zero. With Rs = 1, S = 2
            // and h = 1, the factor becomes sqrt(1 + 4).
            for (int k = 0; k < kStates; ++k)
                s = s + Ht[k + r * kStates] * at(S, kStates, c, k);
            v[r] = s;
        }
        rankOneCholeskyUpdateInPlace_Mk22W0qN(Rs, v, n);
    }
}

// C7. Gains of the whitened rows. Disabled states get no correction; their
// part of each gain is kept apart for the covariance step.
void gains(MajorCycleUpdateWork& work, const double* S, double* Ht, int rows, const uint8_t* stateEnabled)
{
    // The gains are built in the stack's H, while work.whitened keeps the rows themselves for the
    // inflation test in the row loop.
    std::memcpy(Ht, work.whitened, sizeof work.whitened);
    computeKalmanGain_hxOHJliR(S, Ht, rows);
    std::memset(work.disabledGain, 0, sizeof work.disabledGain);
    for (int k = 0; k < kStates; ++k)
        if (stateEnabled[k] == 0)
            for (int r = 0; r < kRows; ++r) {
                // Save the share before clearing it; the covariance step adds both parts up again
                // to get the whole gain.
                work.disabledGain[k + r * kStates] = Ht[k + r * kStates];
                Ht[k + r * kStates]                = 0.0;
            }
}

// Sums the row loop keeps per state: inflation applied, and the nominal and
// actual gain energy on the observed subspace.
struct RowSums {
    double acc[kStates] = {}, Anom[kStates] = {}, Aact[kStates] = {};
};

// C11, one whitened row: correction, inflation, downdate.
void updateByRow(MajorCycleUpdateWork& work, int r, double* x, double* S, const double* Ht, const double* y,
                 const double* alpha, double gamma, const configurationBus* config, RowSums& sums)
{
    const double* q      = config->processNoiseDensity;
    const double* weight = config->compressionInflationWeight;
    double*       acc    = sums.acc;
    const double* K      = Ht + r * kStates;
    const double* h      = work.whitened + r * kStates;
    const double  a2     = alpha[r] * alpha[r];
    // The squared coefficient scales the correction, so alpha = 0.5 applies a quarter of it.
    for (int k = 0; k < kStates; ++k)
        x[k] = x[k] + a2 * y[r] * K[k];
    const double hn = xnrm2_r46etKaW(h);
    for (int k = 0; k < kStates; ++k) {
        const double g = std::fabs(h[k]) / hn;
        // Only states that the row observes, with a positive weight and with less than 100 q of
        // inflation so far, are inflated. The negated test also skips a zeroed row, where 0 / 0
        // gives NaN.
        if (!(g > 1e-6) || !(100.0 * q[k] > std::sqrt(acc[k]) && weight[k] > 0.0))
            continue;
        // An uncompressed row has alpha = 1 and so f = 1, which leaves S unchanged. With alpha =
        // 0.5, weight 1 and gamma 1, f is 2.
        double       f     = zk7::power((1.0 / alpha[r] - 1.0) * weight[k] + 1.0, gamma);
        const double sigma = xnrm2_r46etKaW(S + k * kStates);
        // The norm of column k is the state's standard deviation, and one row may raise it by at
        // most 100 q. With sigma = 2, q = 0.01 and f = 2, the growth of 2 exceeds 1, so f becomes
        // 1.5.
        if ((f - 1.0) * sigma > 100.0 * q[k] && sigma > 0.0)
            f = 1.0 + 100.0 * q[k] / sigma;
        // Scaling a whole column keeps S upper triangular and leaves the state's correlations
        // unchanged.
        for (int i = 0; i < kStates; ++i)
            S[i + k * kStates] = S[i + k * kStates] * f;
        acc[k] = acc[k] + (f - 1.0) * sigma * sigma;
    }
    // Covariance: downdate by the whole gain, then give the disabled states
    // their share back (the consider-state form). Downdating by the cleared
    // gain alone fails as soon as a disabled state is correlated with the
    // rest, and then no state is reduced at all. Without disabled shares both
    // forms are the same.
    const double* D = work.disabledGain + r * kStates;
    double        scaled[kStates], share[kStates];
    bool          shared = false;
    for (int k = 0; k < kStates; ++k) {
        // D is nonzero only where K was cleared, so the sum is the full gain. For an enabled gain
        // of 3 and a disabled one of 4, the downdate removes 9, 12 and 16, and the share returns
        // the 16, so the disabled variance is kept.
        scaled[k] = a2 * (K[k] + D[k]);
        share[k]  = a2 * D[k];
        shared    = shared || D[k] != 0.0;
    }
    // A failed downdate leaves S unreduced for this row.
    double status;
    cholupdate_jlMiDhtn(S, scaled, work.downdated, &status);
    // The share may only be added after a successful downdate; added to an unreduced S it would
    // enlarge the covariance.
    if (shared && status == 0.0)
        zk7::cholesky_update<kStates>(work.downdated, share, S);
    else
        std::memcpy(S, work.downdated, sizeof work.downdated);
    for (int i = 0; i < kStates; ++i) {
        double v = 0.0;
        for (int k = 0; k < kStates; ++k)
            v = v + at(work.projector, kStates, i, k) * K[k];
        // With alpha = 1 both sums grow equally, so any gap between them comes from compression.
        sums.Aact[i] = sums.Aact[i] + a2 * a2 * (v * v);
        sums.Anom[i] = sums.Anom[i] + v * v;
    }
}

// C13. Per-state bookkeeping.
void stateBookkeeping(const lumaris_major_cycle_class& m, const RowSums& sums, const double* q, double dt,
                      stateInfoBus* stateInfoIo)
{
    for (int l = 0; l < kStates; ++l) {
        stateInfoIo->updateCompressed[l] = 0;
        stateInfoIo->stateFault[l]       = 0;
        stateInfoIo->inflationStdDev[l]  = std::sqrt(sums.acc[l]);
        // The warning is evaluated only for states whose gain was noticeably compressed; otherwise
        // it keeps its last value.
        if (sums.Anom[l] > q[l] * q[l] * dt * 0.01 && sums.Anom[l] > sums.Aact[l]) {
            stateInfoIo->updateCompressed[l]   = 1;
            // The two thresholds give hysteresis: at a level of 0.6 a warning already set stays
            // on, but a new one is not raised.
            const double theta                 = stateInfoIo->convergenceWarning[l] != 0 ? 0.8 : 0.5;
            stateInfoIo->convergenceWarning[l] = theta > m.convergenceWarningLevel[l] ? 1 : 0;
        }
    }
}

// C14-C15. Uncertainty reduction on the observed subspace.
void uncertaintyReduction(MajorCycleUpdateWork& work, const double* Sprior, const double* S, const double* q,
                          double dt, measInfoBus* measInfoIo)
{
    double prior[kStates], post[kStates];
    projectedDeviations(Sprior, work.projector, work.squaresPrior, prior);
    projectedDeviations(S, work.projector, work.squaresPost, post);
    for (int l = 0; l < kStates; ++l) {
        const double den   = zk7::max_ignoring_nan(prior[l], std::sqrt(std::fabs(dt)) * q[l]);
        double&      ratio = measInfoIo->uncertaintyReductionRatio[l];
        // A running average with weight 0.05. For prior 2, post 1 and an old ratio of 0 the result
        // is 0.025, and it tends to 0.5 if that repeats. It turns negative when inflation
        // outweighs the reduction, and a zero denominator resets it to 0.
        ratio              = den > 0.0 ? 0.05 * (prior[l] - post[l]) / den + 0.95 * ratio : 0.0;
    }
}

}  // namespace

void lumaris_major_cycle_class::lumaris_major_cycle_batchUpdate(zk7::MeasurementStack* stack, double* x, double* S,
                                                                stateInfoBus* stateInfoIo, measInfoBus* measInfoIo,
                                                                double t0, double t1, const double* Sprior,
                                                                const configurationBus* config)
{
    const uint32_t n    = stack->n < static_cast<uint32_t>(kRows) ? stack->n : static_cast<uint32_t>(kRows);
    const int      rows = static_cast<int>(n);
    if (rows == 0)
        return;
    double* Ht = stack->H;  // 37 x 48 column-major: column r is row r of H
    // The projector and the innovation factor both need the raw rows, which the gain step
    // overwrites.
    observedProjector(*this, Ht);
    innovationFactor(Ht, S, stack->Rs, n);

    // C3-C6. Whitening.
    std::memcpy(work.whitened, Ht, sizeof work.whitened);
    double* y = stack->y;
    lumaris_major_cycle_diagAndNorm_a4gelxjW(y, work.whitened, stack->Rs, n);
    // The sum of squared whitened residuals equals y^T (H P H^T + R)^-1 y.
    double nis = 0.0;
    for (int r = 0; r < kRows; ++r)
        nis = nis + y[r] * y[r];
    measInfoIo->normalizedInnovationSquared = nis;
    measInfoIo->measurementCount            = n;

    // All gains come from S as it stands here, before any row inflates or reduces it; whitening
    // makes the row contributions additive.
    gains(work, S, Ht, rows, config->stateEnabled);

    // C8-C10. Compression coefficients and inflation exponent.
    const int level = config->adaptiveFilterLevel;
    const CompressionLevel& table = level >= 1 && level <= 3 ? COMPRESSION_LEVELS[level] : COMPRESSION_LEVELS[0];
    double absY[kRows], alpha[kRows];
    // The coefficients compare against +1, so without the magnitude a residual of -5 would pass
    // uncompressed.
    for (int r = 0; r < kRows; ++r)
        absY[r] = std::fabs(y[r]);
    adaptiveCompressionCoefficients_SSGc3xT8(absY, table.cap, table.shape, alpha);
    const double lockup = config->adaptiveFilterLockupThreshold;
    // A higher threshold flattens the inflation: 2 gives an exponent of 0.25, and a factor of 2
    // shrinks to about 1.19.
    const double gamma  = lockup > 0.5 ? 0.5 / lockup : 1.0;

    RowSums sums;
    for (int r = 0; r < rows; ++r)
        updateByRow(work, r, x, S, Ht, y, alpha, gamma, config, sums);

    // C12. Bounds.
    lumaris_major_cycle_limitStates(x, S, kAttitudeLimit, kPositionLimit, kVelocityLimit, kIndexEps, kIndexPos,
                                    kIndexVel);
    const double dt = t1 - t0;
    stateBookkeeping(*this, sums, config->processNoiseDensity, dt, stateInfoIo);
    uncertaintyReduction(work, Sprior, S, config->processNoiseDensity, dt, measInfoIo);
}
