// Integer ambiguity search and the lattice reduction that prepares it, and
// the leave-one-out outlier test. Matrices are 8 x 8 column-major; integer
// quantities are held in doubles.
#include <cmath>
#include <cstring>

#include "simulations/zk7/filter/navigation_helpers.h"
#include "simulations/zk7/kernels/kernel_core.h"

using namespace zk7;

namespace {

using PivotedQr = void (*)(const double*, double*, double*, double*);

inline double& at(double* M, int i, int j) { return M[i + 8 * j]; }
inline double at(const double* M, int i, int j) { return M[i + 8 * j]; }

// C = A B, 8 x 8.
void product8(const double* A, const double* B, double* C)
{
    // C must not overlap A or B, because it is written while both are still being read.
    for (int j = 0; j < 8; ++j)
        for (int i = 0; i < 8; ++i) {
            double s = 0.0;
            for (int k = 0; k < 8; ++k)
                s = s + at(A, i, k) * at(B, k, j);
            at(C, i, j) = s;
        }
}

// Reduces A by integer column operations. Each column operation on L is repeated on Z and row
// rotations act on D L alone, so for a full-rank A the product D L stays equal to A Z up to a
// rotation from the left. Z starts as a permutation and remains an integer matrix.
void reduce(PivotedQr qr, const double* A, double* D, double* L, double* Z, double* passes_out)
{
    double Q[64], R[64], E[8];
    qr(A, Q, R, E);
    for (int k = 0; k < 64; ++k)
        Z[k] = D[k] = 0.0;
    // E holds column numbers from 1: E[0] = 3 puts the 1 of column 0 into row 2, selecting the
    // third column of A.
    for (int j = 0; j < 8; ++j)
        at(Z, static_cast<int>(E[j]) - 1, j) = 1.0;

    double sv[8];
    // NaN singular values fail the comparison below, so non-finite input gives rank 0 and the
    // reduction loop is skipped.
    if (anyNonFinite_zQyWtuwP(R)) {
        for (double& v : sv)
            v = kNaN;
    } else {
        svd_DUQqSgWu(R, sv);
    }
    const double tol  = 8.0 * eps_v8gNP0G5(sv[0]);
    int          rank = 0;
    while (rank < 8 && sv[rank] > tol)
        ++rank;

    for (int i = 0; i < 8; ++i)
        at(D, i, i) = at(R, i, i);
    double Dplus[64];
    // The pseudo-inverse takes the place of dividing rows by D(i, i), so a zero pivot leaves a
    // zero row in L, not infinities.
    pinv_aNkzRWeJ(D, Dplus);
    product8(Dplus, R, L);

    int passes = 0;
    // The cap of 1000 passes bounds the run time. Stopping there still leaves D, L and Z
    // consistent with one another, just less reduced.
    for (int J = 0; rank >= 2 && passes < 1000;) {
        // Size reduction of row J.
        for (int c = J + 1; c < 8; ++c) {
            // Brings |L(J, c)| to at most one half, relying on L(J, J) = 1. For example 2.3 gives
            // mu = 2 and leaves 0.3. Since mu is an integer, Z stays integer.
            const double mu = zk7::round(at(L, J, c));
            if (mu != 0.0)
                for (int i = 0; i < 8; ++i) {
                    at(L, i, c) = at(L, i, c) - mu * at(L, i, J);
                    at(Z, i, c) = at(Z, i, c) - mu * at(Z, i, J);
                }
        }
        // Swap test on the 2 x 2 block of D L with its columns exchanged.
        double B[4];
        // B[0] is the present leading diagonal and Rs[0] the one an exchange would give. With D =
        // (4, 1) and L(J, J + 1) = 0.25 the exchanged leading column is (1, 1), of length 1.41,
        // which is below 4, so the columns are exchanged.
        for (int b = 0; b < 2; ++b)
            for (int a = 0; a < 2; ++a)
                B[a + 2 * b] = at(D, J + a, J) * at(L, J, J + b) + at(D, J + a, J + 1) * at(L, J + 1, J + b);
        const double swapped[4] = {B[2], B[3], B[0], B[1]};
        double       Qs[4], Rs[4];
        qr_nLQa6NU3(swapped, Qs, Rs);
        ++passes;
        if (std::fabs(B[0]) > std::fabs(Rs[0])) {
            double rows[2][8];
            // The exchange comes before the rows are recomputed, and D keeps its old values until
            // both rows are formed, because they are built from the old D and the exchanged L.
            for (int i = 0; i < 8; ++i) {
                std::swap(at(L, i, J), at(L, i, J + 1));
                std::swap(at(Z, i, J), at(Z, i, J + 1));
            }
            for (int c = 0; c < 8; ++c) {
                double dl[2];
                for (int a = 0; a < 2; ++a) {
                    double s = 0.0;
                    for (int k = 0; k < 8; ++k)
                        s = s + at(D, J + a, k) * at(L, k, c);
                    dl[a] = s;
                }
                // Applies the transpose of Qs, whose columns are Qs[0..1] and Qs[2..3].
                rows[0][c] = Qs[0] * dl[0] + Qs[1] * dl[1];
                rows[1][c] = Qs[2] * dl[0] + Qs[3] * dl[1];
            }
            at(D, J, J)         = Rs[0];
            at(D, J + 1, J + 1) = Rs[3];
            at(D, J, J + 1) = at(D, J + 1, J) = 0.0;
            for (int c = 0; c < 8; ++c) {
                // Dividing by the new diagonal gives L its unit diagonal back, which the size
                // reduction depends on.
                at(L, J, c)     = rows[0][c] / Rs[0];
                at(L, J + 1, c) = rows[1][c] / Rs[3];
            }
            // The new column J can break the condition on the pair before it, so the scan starts
            // again from the top.
            J = 0;
        } else if (J + 2 >= rank) {
            break;
        } else {
            ++J;
        }
    }
    // Clears what rounding left below the diagonal.
    for (int j = 0; j < 8; ++j)
        for (int i = j + 1; i < 8; ++i)
            at(L, i, j) = 0.0;
    *passes_out = passes;
}

// Next offset in the order 0, +1, -1, +2, -2, ...
inline double advance(double s) { return s <= 0.0 ? 1.0 - s : -s; }

// Depth-first search for the three integer vectors of least cost. candidates and chi2 go in as
// seeds and come out improved; chi2 must ascend, since chi2[2] is the pruning bound. Costs are
// never negative, so a bound of 0 admits nothing. D only supplies the number of levels.
bool search(const double* D, const double* Z, const double* W, const double* a, double* candidates, double* chi2)
{
    int n = 0;
    for (int i = 0; i < 8; ++i)
        if (std::fabs(at(D, i, i)) > 0.0)
            ++n;
    // With two or fewer nonzero diagonals there is no search, and candidates and chi2 stay as they
    // came.
    if (n <= 2)
        return false;

    double zhat[8], rounded[8];
    for (int j = 0; j < 8; ++j) {
        double s = 0.0;
        for (int i = 0; i < 8; ++i)
            s = s + at(Z, i, j) * a[i];
        zhat[j]    = s;
        rounded[j] = zk7::round(s);
    }
    // The seeds move into the reduced coordinates first, so that the solve at the end can treat
    // seeds and newly found vectors alike.
    for (int v = 0; v < 3; ++v) {
        double* c = candidates + 8 * v;
        double  t[8];
        for (int j = 0; j < 8; ++j) {
            double s = 0.0;
            for (int i = 0; i < 8; ++i)
                s = s + at(Z, i, j) * c[i];
            t[j] = s;
        }
        std::memcpy(c, t, sizeof t);
    }

    double offset[8] = {}, partial[8] = {}, z[8];
    bool   complete  = false;
    int    level     = 1;
    // If the cap is reached, the best vectors so far are still returned, but complete stays false.
    for (int iteration = 0; iteration < 4000; ++iteration) {
        double& s = offset[level - 1];
        // The offsets run 0, 1, -1, ..., 20, -20; the next value, 21, ends the level after 41
        // tries. At level 1 that means the whole range has been walked.
        if (std::fabs(s) > 20.0) {
            if (level == 1) {
                complete = true;
                break;
            }
            // An exhausted level goes back to offset 0 for its next visit, and the level above
            // moves on to its next value.
            s                  = 0.0;
            partial[level - 1] = 0.0;
            --level;
            offset[level - 1] = advance(offset[level - 1]);
            continue;
        }
        for (int j = 0; j < 8; ++j)
            z[j] = rounded[j] + offset[j];
        double row = 0.0;
        for (int k = 0; k < level; ++k)
            row = row + at(W, level - 1, k) * (z[k] - zhat[k]);
        // Row level - 1 of W uses only the components fixed so far. The terms are squares, so S
        // cannot fall with depth and a branch at or above chi2[2] can be dropped.
        partial[level - 1] = row * row;
        double S           = 0.0;
        for (int k = 0; k < level; ++k)
            S = S + partial[k];
        if (S < chi2[2] && level < n) {
            ++level;
            continue;
        }
        if (S < chi2[2]) {
            int rank = -1;
            // The one percent margins reject a cost close to a stored one, so a seed met again is
            // not listed twice. With chi2 = {10, 20, 30}, S = 15 gives {10, 15, 20}, while 10.05
            // is not entered.
            if (S < 0.99 * chi2[0])
                rank = 0;
            else if (S < 0.99 * chi2[1] && S > 1.01 * chi2[0])
                rank = 1;
            else if (S < 0.99 * chi2[2] && S > 1.01 * chi2[1])
                rank = 2;
            if (rank >= 0) {
                // Shifts from the end so that nothing is overwritten before it is copied; the
                // third entry drops out and the bound tightens.
                for (int k = 2; k > rank; --k) {
                    chi2[k] = chi2[k - 1];
                    std::memcpy(candidates + 8 * k, candidates + 8 * (k - 1), sizeof(double) * 8);
                }
                chi2[rank] = S;
                std::memcpy(candidates + 8 * rank, z, sizeof z);
            }
        }
        s = advance(s);
    }

    // Back to the original ambiguities: Z^T x = z for the three at once.
    double Zt[64];
    for (int j = 0; j < 8; ++j)
        for (int i = 0; i < 8; ++i)
            at(Zt, i, j) = at(Z, j, i);
    mldivide_Pstk5FR5(Zt, candidates);
    // The solution is integer for a Z built by reduce, so rounding only removes the error of the
    // solve.
    for (int k = 0; k < 24; ++k)
        candidates[k] = zk7::round(candidates[k]);
    return complete;
}

// Moves row k (from 1) of A to the top and turns its first row into
// (rho, 0, ..., 0) by seven plane rotations on the columns of A, which the
// rows of B follow.
void partition_row(double* y, double* A, double* B, double k, double* rotations)
{
    const int row = static_cast<int>(k) - 1;
    std::swap(y[0], y[row]);
    for (int j = 0; j < 8; ++j)
        std::swap(at(A, 0, j), at(A, row, j));
    rotations[0] = rotations[8] = 0.0;
    // Works from right to left: rotation j clears A(0, j) and gathers its weight in column j - 1,
    // until column 0 holds it all.
    for (int j = 7; j >= 1; --j) {
        const double alpha = at(A, 0, j - 1), beta = at(A, 0, j);
        double       c = 0.0, s = 0.0;
        if (!std::isfinite(alpha) || !std::isfinite(beta)) {
            c = s = kNaN;
        } else if (alpha != 0.0 || beta != 0.0) {
            // Solving M (c, s)^T = (rho, 0)^T gives c = alpha / rho and s = beta / rho. For alpha
            // = 3 and beta = 4, rho is 5, c 0.6 and s 0.8.
            const double M[4] = {alpha, beta, beta, -alpha};
            double       U[4], sv[2], V[4];
            svd_YrbqjBoX(M, U, sv, V);
            if (sv[0] > 2.0 * eps_v8gNP0G5(sv[0])) {
                double P[4] = {};
                for (int r = 0; r < 2; ++r)
                    if (sv[r] > 2.0 * eps_v8gNP0G5(sv[0]))
                        for (int jj = 0; jj < 2; ++jj)
                            for (int ii = 0; ii < 2; ++ii)
                                P[ii + 2 * jj] = P[ii + 2 * jj] + V[ii + 2 * r] * U[jj + 2 * r] / sv[r];
                // M (c, s)^T = (rho, 0)^T.
                const double rho = std::sqrt(alpha * alpha + beta * beta);
                c                = P[0] * rho;
                s                = P[1] * rho;
            }
        }
        for (int i = 0; i < 8; ++i) {
            const double u = at(A, i, j - 1), v = at(A, i, j);
            at(A, i, j - 1) = c * u + s * v;
            at(A, i, j)     = -s * u + c * v;
        }
        // The rows of B take the same rotation as the columns of A, which leaves the product A B
        // unchanged.
        for (int jj = 0; jj < 8; ++jj) {
            const double u = at(B, j - 1, jj), v = at(B, j, jj);
            at(B, j - 1, jj) = c * u + s * v;
            at(B, j, jj)     = -s * u + c * v;
        }
        rotations[j]     = c;
        rotations[j + 8] = s;
    }
}

using PartitionRow = void (*)(double*, double*, double*, double, double*);

// Undoes partition_row(k) with the rotations it stored.
void unpartition_row(double* y, double* A, double* B, double k, const double* rotations)
{
    // The rotations are undone last one first, each by its transpose, and the row exchange comes
    // after them, the reverse of partition_row.
    for (int j = 1; j <= 7; ++j) {
        const double c = rotations[j], s = rotations[j + 8];
        for (int i = 0; i < 8; ++i) {
            const double u = at(A, i, j - 1), v = at(A, i, j);
            at(A, i, j - 1) = c * u - s * v;
            at(A, i, j)     = s * u + c * v;
        }
        for (int jj = 0; jj < 8; ++jj) {
            const double u = at(B, j - 1, jj), v = at(B, j, jj);
            at(B, j - 1, jj) = c * u - s * v;
            at(B, j, jj)     = s * u + c * v;
        }
    }
    const int row = static_cast<int>(k) - 1;
    std::swap(y[0], y[row]);
    for (int j = 0; j < 8; ++j)
        std::swap(at(A, 0, j), at(A, row, j));
}

// Tests whether leaving out one of the eight measurements makes the residual variance collapse.
// Returns its number from 1, or 0 when none is rejected.
double reject_one(PartitionRow partition, double* y, double* Q, double* R)
{
    int m = 7;
    // The first zero row of R gives the rank m. Columns m to 7 of Q then span the residual space,
    // with 8 - m degrees of freedom.
    for (int i = 0; i < 8; ++i) {
        bool zero = true;
        for (int j = 0; j < 7; ++j)
            zero = zero && at(R, i, j) == 0.0;
        if (zero) {
            m = i;
            break;
        }
    }
    if (m < 3)
        return 0.0;
    auto projection = [&](const double* Qm, const double* yv, int j, int first_row) {
        double s = 0.0;
        for (int r = first_row; r < 8; ++r)
            s = s + at(Qm, r, j) * yv[r];
        return s;
    };
    double total = 0.0;
    for (int j = m; j < 8; ++j) {
        const double p = projection(Q, y, j, 0);
        total          = total + p * p;
    }
    const double f     = 8.0 - m;
    const double sigma = total / f;
    int          best  = 0;
    double       ratio = kInf;
    for (int k = 1; k <= 8; ++k) {
        double rotations[16];
        // After the partition the first row of Q is zero beyond column 0, so columns m + 1 to 7
        // span the residuals of the other seven measurements.
        partition(y, Q, R, k, rotations);
        double left_out = 0.0;
        for (int j = m + 1; j < 8; ++j) {
            const double p = projection(Q, y, j, 1);
            left_out       = left_out + p * p;
        }
        unpartition_row(y, Q, R, k, rotations);
        // With m = 7, f is 1 and this is 0 / 0. The NaN fails the comparison, best stays 0 and
        // nothing is rejected.
        const double rho = (left_out / (f - 1.0)) / sigma;
        if (rho < ratio) {
            ratio = rho;
            best  = k;
        }
    }
    // A measurement goes only if the variance without it is less than half the variance with it.
    if (!(ratio < 0.5))
        return 0.0;
    double copy[64], rotations[16];
    std::memcpy(copy, Q, sizeof copy);
    partition(y, copy, R, best, rotations);
    std::memcpy(Q, copy, sizeof copy);
    y[best - 1] = 0.0;
    for (int j = 0; j < 8; ++j)
        std::swap(at(Q, 0, j), at(Q, best - 1, j));
    circshift_Xtr2xgWd(R);
    circshift_01ORSdpe(Q);
    for (int j = 0; j < 7; ++j)
        at(R, 7, j) = 0.0;
    return best;
}

}  // namespace

extern "C" {

// The exported reductions differ in the QR routine they pass and in nothing else; the next two
// pass the same one.
void reduceMatrix_cRiv6lZm(const double A[64], double D[64], double L[64], double Z[64], double* passes)
{
    reduce(qr_dysx2wco, A, D, L, Z, passes);
}

void reduceMatrix_9fQ3NHE1(const double A[64], double D[64], double L[64], double Z[64], double* passes)
{
    reduce(qr_FgNHmSB7, A, D, L, Z, passes);
}

void reduceMatrix_YzVQ917h(const double A[64], double D[64], double L[64], double Z[64], double* passes)
{
    reduce(qr_FgNHmSB7, A, D, L, Z, passes);
}

bool integerSearch4_0gP3jIKI(const double D[64], const double Z[64], const double W[64], const double a[8],
                             double candidates[24], double chi2[3])
{
    return search(D, Z, W, a, candidates, chi2);
}

bool integerSearch4_PTl0eBYv(const double D[64], const double Z[64], const double W[64], const double a[8],
                             double candidates[24], double chi2[3])
{
    return search(D, Z, W, a, candidates, chi2);
}

void partitionRow_mhvkR8sE(double y[8], double A[64], double B[64], double k, double rotations[16])
{
    partition_row(y, A, B, k, rotations);
}

void partitionRow_Ytg1ix73(double y[8], double A[64], double B[64], double k, double rotations[16])
{
    partition_row(y, A, B, k, rotations);
}

// y, Q and R are updated in place when a measurement is rejected. When the result is 0 they keep
// their values, up to the rounding of the trial rotations.
double singleOutlierRejection_QEJmUQXz(double y[8], double Q[64], double R[64])
{
    return reject_one(partitionRow_mhvkR8sE, y, Q, R);
}

double singleOutlierRejection_tW4q2NOy(double y[8], double Q[64], double R[64])
{
    return reject_one(partitionRow_Ytg1ix73, y, Q, R);
}

}  // extern "C"
