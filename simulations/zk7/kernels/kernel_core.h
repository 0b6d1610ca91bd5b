// Cores of the ZK7 kernel families. The exported fixed-size routines are thin
// wrappers over these; positions are counted from 1 as the routines take them
// (position p is array index p - 1), matrices are column-major. Every
// accumulation keeps its index order (the library is built without
// contraction into fused multiply-adds).
#pragma once

#include <cmath>
#include <cstdint>
#include <cstring>
#include <utility>

#include "simulations/zk7/kernels/numeric_conventions.h"

namespace zk7 {

// Starting scale of scaled_norm. It is tiny but not zero, so an element can be divided by the
// scale even before a larger one has been met.
constexpr double kNormScale = 3.312168642111238e-170;  // 2^-563

// Scaled Euclidean norm of n consecutive elements from index 0 of x.
inline double scaled_norm(int n, const double* x)
{
    // The norm so far is scale * sqrt(s), with scale the largest magnitude met. Squares are taken
    // of ratios no larger than 1, so they do not overflow for large elements. For (3, 4): the 3
    // gives scale 3 and s = 1, the 4 gives s = 0.75 * 0.75 + 1 = 1.5625 and scale 4, and the
    // result is 4 * 1.25 = 5.
    double scale = kNormScale;
    double s     = 0.0;
    for (int k = 0; k < n; ++k) {
        const double a = std::fabs(x[k]);
        if (a > scale) {
            const double t = scale / a;
            // A new largest element: the old sum is converted to the new scale, and the element
            // itself contributes exactly 1.
            s              = s * t * t + 1.0;
            scale          = a;
        } else {
            // A NaN fails the comparison above and lands here, which carries it into the result.
            const double t = x[k] / scale;
            s              = s + t * t;
        }
    }
    return scale * std::sqrt(s);
}

// Form A takes |x| for a single element; form B runs the loop for it too.
template <bool FormA>
inline double xnrm2(int n, const double* x, int ix0)
{
    if (n < 1)
        return 0.0;
    if (FormA && n == 1)
        return std::fabs(x[ix0 - 1]);
    return scaled_norm(n, x + ix0 - 1);
}

inline void xaxpy(int n, double a, const double* x, int ix0, double* y, int iy0)
{
    // With a equal to 0 y keeps its values even where x holds an infinity or NaN, whose product
    // with 0 would be NaN.
    if (n < 1 || a == 0.0)
        return;
    // One element at a time: x and y may be overlapping runs of one array.
    for (int k = 0; k < n; ++k)
        y[iy0 - 1 + k] = a * x[ix0 - 1 + k] + y[iy0 - 1 + k];
}

inline double xdotc(int n, const double* x, int ix0, const double* y, int iy0)
{
    double s = 0.0;
    for (int k = 0; k < n; ++k)
        s = s + x[ix0 - 1 + k] * y[iy0 - 1 + k];
    return s;
}

inline void xscal(int n, double a, double* x, int ix0)
{
    // There is no shortcut for a = 0 or a = 1: each element is multiplied, so 0 times an infinity
    // leaves NaN.
    for (int k = 0; k < n; ++k)
        x[ix0 - 1 + k] = a * x[ix0 - 1 + k];
}

inline void xswap(int n, double* x, int ix0, int iy0)
{
    for (int k = 0; k < n; ++k) {
        const double t = x[ix0 - 1 + k];
        x[ix0 - 1 + k] = x[iy0 - 1 + k];
        x[iy0 - 1 + k] = t;
    }
}

inline void xrot(int n, double* x, int ix0, int iy0, double c, double s)
{
    for (int k = 0; k < n; ++k) {
        // Both old values are read before either is written, since each new value depends on both.
        const double u = x[ix0 - 1 + k];
        const double v = x[iy0 - 1 + k];
        x[iy0 - 1 + k] = v * c - u * s;
        x[ix0 - 1 + k] = u * c + v * s;
    }
}

inline void xrotg(double& a, double& b, double& c, double& s)
{
    const double absa  = std::fabs(a);
    const double absb  = std::fabs(b);
    // r takes the sign of the larger of a and b in magnitude, b winning a tie.
    const double roe   = absa > absb ? a : b;
    const double scale = absa + absb;
    // Both inputs are zero: returns the identity rotation and avoids dividing by a zero scale
    // below.
    if (scale == 0.0) {
        s = 0.0;
        c = 1.0;
        b = 0.0;
        a = scale;
        return;
    }
    const double bs = b / scale;
    const double as = a / scale;
    // Dividing by scale first keeps the squares from overflowing. For a = 3, b = 4: scale is 7, r
    // = 5, c = 0.6 and s = 0.8.
    double       r  = scale * std::sqrt(bs * bs + as * as);
    if (roe < 0.0)
        r = -r;
    c = a / r;
    s = b / r;
    double z;
    // z encodes the rotation in one number, as in the BLAS routine of this kind, and replaces b.
    // The decomposition below uses r, c and s and ignores z.
    if (absa > absb)
        z = s;
    else if (c != 0.0)
        z = 1.0 / c;
    else
        z = 1.0;
    a = r;
    b = z;
}

inline int ixamax(int n, const double* x, int ix0)
{
    if (n < 1)
        return 0;
    int    best  = 1;
    double value = std::fabs(x[ix0 - 1]);
    for (int k = 2; k <= n; ++k) {
        const double a = std::fabs(x[ix0 - 2 + k]);
        // A strict comparison, so the first of several equal maxima wins. geqp3 relies on this for
        // a definite pivot choice among equal norms.
        if (a > value) {
            best  = k;
            value = a;
        }
    }
    return best;
}

inline int ilazlc(int m, int n, const double* A, int ia0, int lda)
{
    // An empty block returns n itself; a block with columns that are all zero returns 0. Otherwise
    // the result is the 1-based number of the last column with a nonzero element, found by
    // searching from the right.
    if (n <= 0)
        return n;
    for (int j = n; j >= 1; --j) {
        const double* column = A + ia0 - 1 + (j - 1) * lda;
        for (int i = 0; i < m; ++i)
            if (column[i] != 0.0)
                return j;
    }
    return 0;
}

// y = A^T x over the m x n block at ia0. StopOnEmptyRows: the instance that
// also returns at once for m = 0.
template <int Lda, bool StopOnEmptyRows>
inline void xgemv(int m, int n, const double* A, int ia0, const double* x, int ix0, double* y)
{
    if (n == 0 || (StopOnEmptyRows && m == 0))
        return;
    // y is cleared before the sums, so its old contents do not matter; with n == 0 it is left
    // untouched.
    for (int j = 0; j < n; ++j)
        y[j] = 0.0;
    for (int j = 0; j < n; ++j) {
        const double* column = A + ia0 - 1 + j * Lda;
        double        c      = 0.0;
        for (int i = 0; i < m; ++i)
            c = c + column[i] * x[ix0 - 1 + i];
        y[j] = y[j] + c;
    }
}

// A = A + alpha x y^T over the m x n block at ia0, x a run of A itself.
template <int Lda>
inline void xgerc(int m, int n, double alpha, int ix0, const double* y, double* A, int ia0)
{
    if (alpha == 0.0 || n < 1)
        return;
    for (int j = 0; j < n; ++j) {
        // A zero in y leaves its column exactly as it is, which also saves the work.
        if (y[j] != 0.0) {
            const double t      = alpha * y[j];
            double*      column = A + ia0 - 1 + j * Lda;
            // x is read from A while A is being changed. This is right as long as the run at ix0
            // is outside the updated columns, as it is for the reflector columns used by xzlarf.
            for (int i = 0; i < m; ++i)
                column[i] = A[ix0 - 1 + i] * t + column[i];
        }
    }
}

//----------------------------------------------------------------------------
// Householder reflectors
//----------------------------------------------------------------------------

// Generates H with H (alpha, x) = (beta, 0, ...); alpha becomes beta.
inline double xzlarfg(int n, double& alpha, double* x, int ix0)
{
    double xnorm = n <= 1 ? 0.0 : xnrm2<true>(n - 1, x, ix0);
    // Nothing to eliminate: tau = 0 stands for the identity and alpha keeps its value and sign, so
    // a diagonal element of R may be of either sign.
    if (xnorm == 0.0)
        return 0.0;
    double beta = zk7::hypot(alpha, xnorm);
    // beta gets the sign opposite to alpha, so alpha - beta adds magnitudes and loses no digits.
    // For alpha = 3 and a tail of norm 4: beta = -5, tau = (-5 - 3) / -5 = 1.6, and the tail is
    // multiplied by 1 / (3 + 5).
    if (alpha >= 0.0)
        beta = -beta;
    int knt = 0;
    if (std::fabs(beta) < kTiny) {
        // Ends after one round: |beta| >= xnorm > 0, and 2^970 lifts even the
        // smallest subnormal above 2^-970.
        do {
            ++knt;
            xscal(n - 1, kTinyInverse, x, ix0);
            beta *= kTinyInverse;
            alpha *= kTinyInverse;
        } while (std::fabs(beta) < kTiny);
        // The norm is taken afresh from the scaled-up tail, because the first value was computed
        // among very small numbers.
        xnorm = xnrm2<true>(n - 1, x, ix0);
        beta  = zk7::hypot(alpha, xnorm);
        if (alpha >= 0.0)
            beta = -beta;
    }
    const double tau = (beta - alpha) / beta;
    xscal(n - 1, 1.0 / (alpha - beta), x, ix0);
    // Only beta has to be scaled back. tau and the tail are ratios, which the common factor does
    // not change.
    for (int k = 0; k < knt; ++k)
        beta *= kTiny;
    alpha = beta;
    return tau;
}

// C(1:m, 1:n) at ic0 = H C, v the run of m elements at iv0 of C with v(1) = 1.
template <int Lda>
inline void xzlarf(int m, int n, int iv0, double tau, double* C, int ic0, double* work)
{
    if (tau == 0.0)
        return;
    int lastv = m;
    // Trailing zeros of v contribute nothing, so the rows are cut to lastv and then, through
    // ilazlc, the columns to the last one that is nonzero in those rows.
    while (lastv > 0 && C[iv0 - 2 + lastv] == 0.0)
        --lastv;
    const int lastc = ilazlc(lastv, n, C, ic0, Lda);
    if (lastv > 0) {
        // Two steps give H C = C - tau v (C^T v)^T: first work = C^T v, then the rank-one change.
        // work needs room for lastc elements.
        xgemv<Lda, false>(lastv, lastc, C, ic0, C, iv0, work);
        xgerc<Lda>(lastv, lastc, -tau, iv0, work, C, ic0);
    }
}

// Step i of a Householder factorisation of an M-row matrix with n columns
// (lda = M): the reflector of column i, applied to the columns after it.
template <int M>
inline void householder_step(int i, int n, double* A, double* tau, double* work)
{
    // ii is the array index of the diagonal element. In 1-based positions the diagonal is ii + 1,
    // the element below it ii + 2 and the next column's element in the same row ii + M + 1.
    const int ii = (i - 1) + (i - 1) * M;
    if (i < M) {
        double alpha = A[ii];
        tau[i - 1]   = xzlarfg(M - i + 1, alpha, A, ii + 2);
        A[ii]        = alpha;
    } else {
        // The last row has nothing below the diagonal, so its reflector is the identity.
        tau[i - 1] = 0.0;
    }
    if (i < n) {
        const double diagonal = A[ii];
        // xzlarf reads the whole reflector from column i and expects its leading 1 there. The
        // diagonal of R is put aside for the call and restored afterwards.
        A[ii]                 = 1.0;
        xzlarf<M>(M - i + 1, n - i, ii + 1, tau[i - 1], A, ii + M + 1, work);
        A[ii] = diagonal;
    }
}

// Unpivoted Householder QR of the m x n (m >= n) matrix in A (lda = M), in
// place: R on and above the diagonal, reflector tails below.
template <int M>
inline void geqr2(int n, double* A, double* tau)
{
    double work[M > 0 ? M : 1];
    for (int i = 1; i <= n; ++i)
        householder_step<M>(i, n, A, tau, work);
}

// Pivoted Householder QR of an M x N matrix (lda = M), in place.
template <int M, int N>
inline void geqp3(double* A, double* tau, int* jpvt)
{
    constexpr int k = M < N ? M : N;
    double        vn1[N], vn2[N], work[N];
    for (int j = 1; j <= N; ++j) {
        // jpvt starts as the identity order, counted from 1. vn1 is the running norm of the rest
        // of each column, vn2 its value when last computed in full.
        jpvt[j - 1] = j;
        vn1[j - 1] = vn2[j - 1] = xnrm2<true>(M, A, (j - 1) * M + 1);
    }
    for (int i = 1; i <= k; ++i) {
        // ixamax counts from position i, so i - 1 converts its answer back to a column number.
        const int pvt = i - 1 + ixamax(N - i + 1, vn1, i);
        if (pvt != i) {
            xswap(M, A, (pvt - 1) * M + 1, (i - 1) * M + 1);
            const int t     = jpvt[pvt - 1];
            jpvt[pvt - 1]   = jpvt[i - 1];
            jpvt[i - 1]     = t;
            // A one-way copy is enough: the norms of the column now at i are not read again.
            vn1[pvt - 1]    = vn1[i - 1];
            vn2[pvt - 1]    = vn2[i - 1];
        }
        householder_step<M>(i, N, A, tau, work);
        for (int j = i + 1; j <= N; ++j) {
            if (vn1[j - 1] != 0.0) {
                // Removes the entry just fixed in row i from the column norm without summing
                // again. A norm of 5 with an entry of 3 gives ratio 0.6, temp = 0.64 and a new
                // norm of 5 * 0.8 = 4.
                const double ratio = std::fabs(A[(i - 1) + (j - 1) * M]) / vn1[j - 1];
                double       temp  = 1.0 - ratio * ratio;
                if (temp < 0.0)
                    temp = 0.0;
                const double r2    = vn1[j - 1] / vn2[j - 1];
                const double temp2 = temp * (r2 * r2);
                // temp2 compares the shrunken norm with the last full one, both squared. When it
                // is this small, repeated subtraction has cancelled most of the digits, so the
                // norm is summed again from row i + 1, or set to 0 when no rows remain.
                if (temp2 <= 1.4901161193847656e-08) {
                    if (i < M)
                        vn1[j - 1] = vn2[j - 1] = xnrm2<true>(M - i, A, i + 1 + (j - 1) * M);
                    else
                        vn1[j - 1] = vn2[j - 1] = 0.0;
                } else {
                    vn1[j - 1] = vn1[j - 1] * std::sqrt(temp);
                }
            }
        }
    }
}

// Forms the M x M orthogonal Q in place from k reflectors stored in Q's
// columns 1..k (columns beyond k start as unit vectors).
template <int M>
inline void org2r(int k, double* Q, const double* tau)
{
    double work[M];
    // Columns without a reflector start as unit vectors and get their final values from the
    // reflectors applied below.
    for (int j = k + 1; j <= M; ++j) {
        for (int i = 0; i < M; ++i)
            Q[i + (j - 1) * M] = 0.0;
        Q[(j - 1) + (j - 1) * M] = 1.0;
    }
    // Runs from the last reflector to the first. Each one is applied to the columns on its right,
    // which are already formed, before its own column is overwritten; going forward would destroy
    // reflectors still needed.
    for (int i = k; i >= 1; --i) {
        const int ii = (i - 1) + (i - 1) * M;
        if (i < M) {
            Q[ii] = 1.0;
            xzlarf<M>(M - i + 1, M - i, ii + 1, tau[i - 1], Q, ii + M + 1, work);
            // Column i becomes the reflector applied to unit vector i: 1 - tau on the diagonal,
            // -tau times the tail below it and zeros above.
            xscal(M - i, -tau[i - 1], Q, ii + 2);
        }
        Q[ii] = 1.0 - tau[i - 1];
        for (int r = 0; r < i - 1; ++r)
            Q[r + (i - 1) * M] = 0.0;
    }
}

// R (M x N, zeros below the diagonal) from a factored M x N array.
template <int M, int N>
inline void upper_triangle(const double* factored, double* R)
{
    for (int j = 0; j < N; ++j)
        for (int i = 0; i < M; ++i)
            R[i + j * M] = i <= j ? factored[i + j * M] : 0.0;
}

//----------------------------------------------------------------------------
// Singular value decomposition (M >= N)
//----------------------------------------------------------------------------

template <int M, int N, bool WantUV>
void svd(const double* input, double* Uout, double* sout, double* Vout)
{
    static_assert(M >= N && N >= 1, "tall or square matrices only");
    // nct is the number of columns to reduce, nrt the number of rows. For 8 x 8 they are 7 and 6,
    // for 8 x 3 they are 3 and 1. A square matrix leaves its last column alone, since nothing lies
    // below its diagonal.
    constexpr int nct  = (M - 1) < N ? (M - 1) : N;
    constexpr int nrt  = N - 2 > 0 ? N - 2 : 0;
    constexpr int qmax = nct > nrt ? nct : nrt;

    double A[M * N];
    // All work is done on local copies and results are written at the very end, so an output may
    // share storage with the input.
    std::memcpy(A, input, sizeof A);
    double s[N] = {}, e[N] = {}, work[M] = {};
    // Without vectors the arrays shrink to one unused element, as C++ has no zero-length arrays.
    double U[WantUV ? M * N : 1] = {};
    double V[WantUV ? N * N : 1] = {};
    auto a = [&](int i, int j) -> double& { return A[(i - 1) + (j - 1) * M]; };
    // 1-based positions of element (i, j).
    auto pa = [](int i, int j) { return i + (j - 1) * M; };
    auto pv = [](int i, int j) { return i + (j - 1) * N; };

    // Bidiagonalisation.
    for (int q = 1; q <= qmax; ++q) {
        if (q <= nct) {
            double nrm = xnrm2<true>(M - q + 1, A, pa(q, q));
            if (nrm > 0.0) {
                // The norm takes the sign of the diagonal element, so adding 1 after the division
                // does not cancel. A column (3, 4) becomes (1.6, 0.8) and s is -5.
                if (a(q, q) < 0.0)
                    nrm = -nrm;
                // For a very small norm the reciprocal could overflow, so the elements are divided
                // one by one instead.
                if (std::fabs(nrm) >= kTiny) {
                    xscal(M - q + 1, 1.0 / nrm, A, pa(q, q));
                } else {
                    for (int i = q; i <= M; ++i)
                        a(i, q) = a(i, q) / nrm;
                }
                a(q, q)  = a(q, q) + 1.0;
                s[q - 1] = -nrm;
            } else {
                s[q - 1] = 0.0;
            }
        }
        for (int j = q + 1; j <= N; ++j) {
            if (q <= nct && s[q - 1] != 0.0) {
                // Applies the reflector v stored in column q to column j. Dividing by a(q, q) is
                // enough, because v was scaled so that v . v = 2 v(q): for (1.6, 0.8) both are
                // 3.2.
                const double t = -(xdotc(M - q + 1, A, pa(q, q), A, pa(q, j)) / a(q, q));
                xaxpy(M - q + 1, t, A, pa(q, q), A, pa(q, j));
            }
            // Row q is saved after the column step has changed it; the row reflector below is
            // built from this copy in e.
            e[j - 1] = a(q, j);
        }
        if (WantUV && q <= nct)
            for (int i = q; i <= M; ++i)
                U[(i - 1) + (q - 1) * M] = a(i, q);
        if (q <= nrt) {
            double nrm = xnrm2<true>(N - q, e, q + 1);
            if (nrm != 0.0) {
                if (e[q] < 0.0)
                    nrm = -nrm;
                if (std::fabs(nrm) >= kTiny) {
                    xscal(N - q, 1.0 / nrm, e, q + 1);
                } else {
                    for (int j = q + 1; j <= N; ++j)
                        e[j - 1] = e[j - 1] / nrm;
                }
                // e[q] is element q + 1 in 1-based terms, the leading element of the row
                // reflector. The superdiagonal value itself goes to e[q - 1].
                e[q]     = e[q] + 1.0;
                e[q - 1] = -nrm;
                for (int i = q + 1; i <= M; ++i)
                    work[i - 1] = 0.0;
                // Applies the row reflector to the remaining rows in two passes: work collects the
                // combination of the columns weighted by e, then a multiple of it is subtracted
                // from each column.
                for (int j = q + 1; j <= N; ++j)
                    xaxpy(M - q, e[j - 1], A, pa(q + 1, j), work, q + 1);
                for (int j = q + 1; j <= N; ++j)
                    xaxpy(M - q, -e[j - 1] / e[q], work, q + 1, A, pa(q + 1, j));
            } else {
                e[q - 1] = 0.0;
            }
            if (WantUV)
                for (int i = q + 1; i <= N; ++i)
                    V[(i - 1) + (q - 1) * N] = e[i - 1];
        }
    }

    // Completion of the bidiagonal matrix.
    if (nct < N)
        s[nct] = a(nct + 1, nct + 1);
    // Picks up the last superdiagonal element, which no row step handled. For N = 8 this is e[6] =
    // a(7, 8).
    if (nrt + 1 < N)
        e[nrt] = a(nrt + 1, N);
    // The last entry of e has no matrix element behind it. It must be 0 because the iteration
    // below reads E(p) also for p = N.
    e[N - 1] = 0.0;

    if (WantUV) {
        // Runs for square input only, where the last column had no reflector.
        for (int q = nct + 1; q <= N; ++q) {
            for (int i = 1; i <= M; ++i)
                U[(i - 1) + (q - 1) * M] = 0.0;
            U[(q - 1) + (q - 1) * M] = 1.0;
        }
        // Builds U from the last reflector back to the first, so that each one acts on the columns
        // to its right that are already formed. A zero s means no reflector was made, and the
        // column becomes a unit vector.
        for (int q = nct; q >= 1; --q) {
            double* uq = U + (q - 1) * M;
            if (s[q - 1] != 0.0) {
                for (int j = q + 1; j <= N; ++j) {
                    const double t = -(xdotc(M - q + 1, U, pa(q, q), U, pa(q, j)) / uq[q - 1]);
                    xaxpy(M - q + 1, t, U, pa(q, q), U, pa(q, j));
                }
                // The reflector applied to unit vector q is that vector minus v, hence the change
                // of sign and the added 1.
                for (int i = q; i <= M; ++i)
                    uq[i - 1] = -uq[i - 1];
                uq[q - 1] = uq[q - 1] + 1.0;
                for (int i = 1; i < q; ++i)
                    uq[i - 1] = 0.0;
            } else {
                for (int i = 1; i <= M; ++i)
                    uq[i - 1] = 0.0;
                uq[q - 1] = 1.0;
            }
        }
        for (int q = N; q >= 1; --q) {
            // Same backward scheme for V. Its reflectors start one row lower, at q + 1, so row q
            // of the column is not part of them, and the column itself ends up as a unit vector in
            // every case.
            if (q <= nrt && e[q - 1] != 0.0) {
                for (int j = q + 1; j <= N; ++j) {
                    const double t = -(xdotc(N - q, V, pv(q + 1, q), V, pv(q + 1, j)) / V[q + (q - 1) * N]);
                    xaxpy(N - q, t, V, pv(q + 1, q), V, pv(q + 1, j));
                }
            }
            for (int i = 1; i <= N; ++i)
                V[(i - 1) + (q - 1) * N] = 0.0;
            V[(q - 1) + (q - 1) * N] = 1.0;
        }
    }

    // Make the bidiagonal real and non-negative.
    for (int q = 1; q <= N; ++q) {
        if (s[q - 1] != 0.0) {
            // r is 1 or -1. Turning s(q) positive flips row q of the bidiagonal, so e(q) changes
            // sign with it and column q of U takes up the factor.
            const double r = s[q - 1] / std::fabs(s[q - 1]);
            s[q - 1]       = std::fabs(s[q - 1]);
            if (q < N)
                e[q - 1] = e[q - 1] / r;
            if (WantUV)
                xscal(M, r, U, pa(1, q));
        }
        if (q < N && e[q - 1] != 0.0) {
            const double r = std::fabs(e[q - 1]) / e[q - 1];
            e[q - 1]       = std::fabs(e[q - 1]);
            // Turning e(q) positive flips column q + 1, so the next s and that column of V change
            // sign too. The next s may become negative here and is put right in the next round.
            s[q]           = s[q] * r;
            if (WantUV)
                xscal(N, r, V, pv(1, q + 1));
        }
    }

    // Largest element of the bidiagonal, the yardstick for the looser convergence test used after
    // 20 steps.
    double snorm = 0.0;
    for (int q = 0; q < N; ++q)
        snorm = max_ignoring_nan(snorm, max_ignoring_nan(std::fabs(s[q]), std::fabs(e[q])));

    // Implicit-shift QR on the bidiagonal (1-based s(k) = s[k-1]).
    auto S = [&](int k) -> double& { return s[k - 1]; };
    auto E = [&](int k) -> double& { return e[k - 1]; };
    int  p    = N;
    int  iter = 0;
    while (p > 0) {
        // p is the last index still unresolved. The scan moves up from p - 1 to the nearest
        // negligible superdiagonal element and sets it to 0; if there is none, q ends at 0.
        int q = p - 1;
        for (; q >= 1; --q) {
            const double eq = std::fabs(E(q));
            if (eq <= kEps * (std::fabs(S(q)) + std::fabs(S(q + 1))) || eq <= kTiny ||
                (iter > 20 && eq <= kEps * snorm)) {
                E(q) = 0.0;
                break;
            }
        }
        enum { Deflate, Split, Step, Converged } kase;
        // The element next to S(p) is negligible, or p is 1: S(p) stands alone and is finished.
        if (q == p - 1) {
            kase = Converged;
        } else {
            int  k     = p;
            bool found = false;
            for (; k >= q + 1; --k) {
                // S(k) is judged against its superdiagonal neighbours inside the current block;
                // E(p) and the element just cut off at q are left out.
                const double test = (k < p ? std::fabs(E(k)) : 0.0) + (k > q + 1 ? std::fabs(E(k - 1)) : 0.0);
                const double sk   = std::fabs(S(k));
                if (sk <= kEps * test || sk <= kTiny) {
                    S(k)  = 0.0;
                    found = true;
                    break;
                }
            }
            if (!found) {
                kase = Step;
            } else if (k == p) {
                kase = Deflate;
            } else {
                kase = Split;
                q    = k;
            }
        }
        // From here q is the first index of the block to work on. After a split it is the one
        // following the zero S.
        q = q + 1;

        switch (kase) {
        case Deflate: {
            double f   = E(p - 1);
            E(p - 1)   = 0.0;
            // S(p) is zero, so E(p - 1) can be rotated away. The rotations combine columns k and p
            // and push the remainder up the block until it drops out at q.
            for (int k = p - 1; k >= q; --k) {
                double r = S(k), b = f, c, sn;
                xrotg(r, b, c, sn);
                S(k) = r;
                if (k > q) {
                    f        = -sn * E(k - 1);
                    E(k - 1) = c * E(k - 1);
                }
                if (WantUV)
                    xrot(N, V, pv(1, k), pv(1, p), c, sn);
            }
            break;
        }
        case Split: {
            double f = E(q - 1);
            E(q - 1) = 0.0;
            // A zero S in the middle: the element to its right is rotated away through the rows
            // below it, moving right until it leaves the block. This separates the block in two.
            for (int k = q; k <= p; ++k) {
                double r = S(k), b = f, c, sn;
                xrotg(r, b, c, sn);
                S(k) = r;
                f    = -sn * E(k);
                E(k) = c * E(k);
                if (WantUV)
                    xrot(M, U, pa(1, k), pa(1, q - 1), c, sn);
            }
            break;
        }
        case Step: {
            // Dividing by the largest element involved keeps the products in the shift from
            // overflowing.
            const double scale = max_ignoring_nan(
                max_ignoring_nan(max_ignoring_nan(max_ignoring_nan(std::fabs(S(p)), std::fabs(S(p - 1))), std::fabs(E(p - 1))),
                                 std::fabs(S(q))),
                std::fabs(E(q)));
            const double sp   = S(p) / scale;
            const double spm1 = S(p - 1) / scale;
            const double epm1 = E(p - 1) / scale;
            const double sq   = S(q) / scale;
            const double eq   = E(q) / scale;
            const double b    = ((spm1 + sp) * (spm1 - sp) + epm1 * epm1) * 0.5;
            const double d    = (sp * epm1) * (sp * epm1);
            double       shift = 0.0;
            // The shift comes from the trailing 2 x 2 part of B^T B. The root takes the sign of b
            // so that b + shift does not cancel, and the guard avoids 0 / 0. With sp = spm1 = epm1
            // = 1: b = 0.5, d = 1, the root is about 1.118 and the shift about 0.618.
            if (b != 0.0 || d != 0.0) {
                shift = std::sqrt(b * b + d);
                if (b < 0.0)
                    shift = -shift;
                shift = d / (b + shift);
            }
            double f = (sq + sp) * (sq - sp) + shift;
            double g = sq * eq;
            // Each round uses two rotations. The first acts on columns k and k + 1 and creates an
            // element below the diagonal; the second acts on the rows, removes it and creates g to
            // the right of the superdiagonal for the next round.
            for (int k = q; k <= p - 1; ++k) {
                double c, sn;
                xrotg(f, g, c, sn);
                if (k > q)
                    E(k - 1) = f;
                f        = c * S(k) + sn * E(k);
                E(k)     = c * E(k) - sn * S(k);
                g        = sn * S(k + 1);
                S(k + 1) = c * S(k + 1);
                if (WantUV)
                    xrot(N, V, pv(1, k), pv(1, k + 1), c, sn);
                xrotg(f, g, c, sn);
                S(k)     = f;
                f        = c * E(k) + sn * S(k + 1);
                S(k + 1) = -sn * E(k) + c * S(k + 1);
                g        = sn * E(k + 1);
                E(k + 1) = c * E(k + 1);
                if (WantUV && k < M)
                    xrot(M, U, pa(1, k), pa(1, k + 1), c, sn);
            }
            E(p - 1) = f;
            // Counts shifted steps for the present p; Deflate and Split leave it alone.
            ++iter;
            break;
        }
        case Converged: {
            // Singular values are non-negative, so a minus sign is moved into the matching column
            // of V.
            if (S(q) < 0.0) {
                S(q) = -S(q);
                if (WantUV)
                    xscal(N, -1.0, V, pv(1, q));
            }
            // The values after q are already final and in descending order, so this one is moved
            // down to its place together with its columns of U and V: 2 ahead of 5 and 3 gives 5,
            // 3, 2. pinv depends on this order.
            while (q < N && S(q) < S(q + 1)) {
                const double t = S(q);
                S(q)           = S(q + 1);
                S(q + 1)       = t;
                if (WantUV) {
                    xswap(N, V, pv(1, q), pv(1, q + 1));
                    xswap(M, U, pa(1, q), pa(1, q + 1));
                }
                ++q;
            }
            iter = 0;
            --p;
            break;
        }
        }
        // Gives up after 75 steps on one singular value. The arrays are then returned as they
        // stand, and no status is reported.
        if (iter >= 75)
            break;
    }

    std::memcpy(sout, s, sizeof s);
    if (WantUV) {
        std::memcpy(Uout, U, sizeof U);
        std::memcpy(Vout, V, sizeof V);
    }
}

//----------------------------------------------------------------------------
// Pseudo-inverse
//----------------------------------------------------------------------------

inline double spacing(double x);

// X (N x M) = pinv(A) for M x N A; any non-finite element of A gives all NaN.
template <int M, int N>
void pinv(const double* A, double* X)
{
    // X is cleared before A is read, so the two must not overlap.
    for (int i = 0; i < N * M; ++i)
        X[i] = 0.0;
    for (int i = 0; i < M * N; ++i) {
        if (!std::isfinite(A[i])) {
            for (int j = 0; j < N * M; ++j)
                X[j] = kNaN;
            return;
        }
    }
    double U[M * N], s[N], V[N * N];
    svd<M, N, true>(A, U, s, V);
    // Singular values up to 8 spacings of the largest one count as zero: for s[0] = 1 the limit is
    // 8 * 2^-52, about 1.8e-15. The values descend, so the first r are the ones kept.
    const double tol = 8.0 * spacing(s[0]);
    int          r   = 0;
    while (r < N && s[r] > tol)
        ++r;
    // No singular value is above the limit, so the result stays the zero matrix.
    if (r == 0)
        return;
    // Forms V diag(1/s) U^T from the first r columns: V is scaled in place, then multiplied by U
    // transposed.
    for (int k = 0; k < r; ++k)
        xscal(N, 1.0 / s[k], V, k * N + 1);
    for (int j = 0; j < M; ++j)
        for (int i = 0; i < N; ++i) {
            double& x = X[i + j * N];
            for (int k = 0; k < r; ++k)
                x = x + V[i + k * N] * U[j + k * M];
        }
}

// Spacing of doubles at |x|.
inline double spacing(double x)
{
    const double a = std::fabs(x);
    if (std::isinf(a) || std::isnan(a))
        return kNaN;
    // Up to the smallest normal number the spacing is the smallest subnormal; this also covers
    // zero.
    if (a <= 2.2250738585072014e-308)
        return 4.9406564584124654e-324;
    int e;
    std::frexp(a, &e);
    // frexp gives a as a fraction in [0.5, 1) times 2^e. For a = 1 e is 1, and the spacing is
    // 2^-52.
    return std::ldexp(1.0, e - 53);
}


//----------------------------------------------------------------------------
// Plane rotation and Cholesky rank-one changes
//----------------------------------------------------------------------------

struct PlaneRotation
{
    double c, s, r;
};

// c a + s b = r, c b - s a = 0 with c >= 0 and r carrying the sign of a.
inline PlaneRotation plane_rotation(double a, double b)
{
    // With b zero r is a itself, sign included. The test for a keeps the division as / an below
    // away from 0 / 0.
    if (b == 0.0)
        return {1.0, 0.0, a};
    if (a == 0.0)
        return {0.0, 1.0, b};
    // For a = -3, b = 4: scale = 7, rho = 5/7 and sign = -1, which gives c = 0.6, s = -0.8 and r =
    // -5.
    const double scale = std::fabs(a) + std::fabs(b);
    const double as    = a / scale;
    const double bs    = b / scale;
    const double an    = std::fabs(as);
    const double rho   = zk7::hypot(an, std::fabs(bs));
    const double sign  = as / an;
    return {an / rho, bs * sign / rho, sign * scale * rho};
}

// R1 = factor of R^T R + x x^T (order N); R1 distinct from R and x.
template <int N>
void cholesky_update(const double* R, const double* x, double* R1)
{
    double c[N], s[N];
    // Copies the upper triangle and clears the rest, so whatever R holds below its diagonal is
    // ignored.
    for (int j = 0; j < N; ++j)
        for (int i = 0; i < N; ++i)
            R1[i + j * N] = i <= j ? R[i + j * N] : 0.0;
    for (int j = 0; j < N; ++j) {
        double xj = x[j];
        // Column j first goes through the rotations of the earlier columns, in the order they were
        // made. What is left of x[j] then defines rotation j. For N = 1 with R = 3 and x = 4 the
        // result is 5, as 9 + 16 = 25.
        for (int i = 0; i < j; ++i) {
            const double t  = R1[i + j * N];
            R1[i + j * N]   = c[i] * t + s[i] * xj;
            xj              = c[i] * xj - s[i] * t;
        }
        const PlaneRotation g = plane_rotation(R1[j + j * N], xj);
        R1[j + j * N]         = g.r;
        c[j]                  = g.c;
        s[j]                  = g.s;
    }
}

// R1 = factor of R^T R - x x^T (order N); the status: 0 done, 1 the result
// would not be positive definite, 2 a zero on the diagonal of R. On 1 and 2
// R1 is triu(R).
template <int N>
double cholesky_downdate(const double* R, const double* x, double* R1)
{
    for (int j = 0; j < N; ++j)
        for (int i = 0; i < N; ++i)
            R1[i + j * N] = i <= j ? R[i + j * N] : 0.0;
    // The substitution below divides by each diagonal element, so a zero is reported before it
    // starts.
    for (int j = 0; j < N; ++j)
        if (R1[j + j * N] == 0.0)
            return 2.0;
    double q[N];
    for (int j = 0; j < N; ++j) {
        double t = 0.0;
        for (int i = 0; i < j; ++i)
            t = t + R1[i + j * N] * q[i];
        // Forward substitution for R^T q = x.
        q[j] = (x[j] - t) / R1[j + j * N];
    }
    const double rho = scaled_norm(N, q);
    // The downdated matrix stays positive definite only if q is shorter than 1. R1 has not been
    // changed yet, so it still holds the copied triangle.
    if (rho >= 1.0)
        return 1.0;
    double alpha = std::sqrt(1.0 - rho * rho);
    double c[N], s[N];
    // Goes from the last element of q to the first, rotating each into alpha.
    for (int i = N - 1; i >= 0; --i) {
        const PlaneRotation g = plane_rotation(alpha, q[i]);
        c[i]                  = g.c;
        s[i]                  = g.s;
        alpha                 = g.r;
        q[i]                  = 0.0;
    }
    for (int j = 0; j < N; ++j) {
        double u = 0.0;
        // Applies the rotations in the order they were made, from the diagonal upwards. For N = 1
        // with R = 5 and x = 3: q = 0.6, alpha = 0.8, c = 0.8, and the result is 4, as 25 - 9 =
        // 16.
        for (int i = j; i >= 0; --i) {
            const double v = R1[i + j * N];
            R1[i + j * N]  = c[i] * v - s[i] * u;
            u              = c[i] * u + s[i] * v;
        }
    }
    return 0.0;
}

//----------------------------------------------------------------------------
// Stable merge sort with the permutation (positions from 1, NaN last)
//----------------------------------------------------------------------------

// Merges the sorted runs x[offset, offset+np) and x[offset+np, offset+np+nq),
// equal values from the left run first.
inline void merge_runs(int* idx, double* x, int offset, int np, int nq, int* iwork, double* xwork)
{
    // An empty right run must stop here, because the loop compares its first element at once. The
    // left run must not be empty either.
    if (nq == 0)
        return;
    const int n = np + nq;
    for (int j = 0; j < n; ++j) {
        iwork[j] = idx[offset + j];
        xwork[j] = x[offset + j];
    }
    int p = 0, q = np, k = offset;
    for (;;) {
        // The right element goes first only if it is strictly smaller, which keeps equal values in
        // input order.
        if (xwork[q] < xwork[p]) {
            idx[k] = iwork[q];
            x[k++] = xwork[q++];
            if (q == n) {
                // Leftovers of the left run have to be copied. When the left run ends first, the
                // rest of the right run is already in its place.
                for (; p < np; ++p) {
                    idx[k] = iwork[p];
                    x[k++] = xwork[p];
                }
                return;
            }
        } else {
            idx[k] = iwork[p];
            x[k++] = xwork[p++];
            if (p == np)
                return;
        }
    }
}

using MergeStep = void (*)(int*, double*, int, int, int, int*, double*);

template <int N>
void stable_sort(double* x, int* idx, MergeStep merge)
{
    double  nans[N], xwork[N], buffer[4];
    int     iwork[N];
    // The signed byte limits N to 127.
    int8_t  positions[4];  // numbers' input positions are below 128
    int     nNaN = 0, m = 0, buffered = 0;
    for (int k = 0; k < N; ++k)
        idx[k] = 0;
    // Orders the buffered values stably and writes them behind the last group.
    auto flush = [&]() {
        // Insertion sort of up to four values with their positions. Writing back into x is
        // possible during the scan, since the output index m does not pass the elements already
        // read.
        for (int a = 1; a < buffered; ++a)
            for (int b = a; b > 0 && buffer[b] < buffer[b - 1]; --b) {
                std::swap(buffer[b], buffer[b - 1]);
                std::swap(positions[b], positions[b - 1]);
            }
        for (int a = 0; a < buffered; ++a) {
            x[m]     = buffer[a];
            idx[m++] = positions[a];
        }
        buffered = 0;
    };
    for (int i = 1; i <= N; ++i) {
        const double v = x[i - 1];
        if (std::isnan(v)) {
            nans[nNaN]       = v;
            // NaN positions are filled in from the end of idx, so they stand in reverse order
            // until the swap loop further down. For N = 5 with NaN at 2 and 4, the tail reads 4, 2
            // and is turned into 2, 4.
            idx[N - nNaN - 1] = i;
            ++nNaN;
        } else {
            buffer[buffered]      = v;
            positions[buffered++] = static_cast<int8_t>(i);
            if (buffered == 4)
                flush();
        }
    }
    flush();
    for (int a = 0, b = nNaN - 1; a < b; ++a, --b)
        std::swap(idx[m + a], idx[m + b]);
    for (int a = 0; a < nNaN; ++a)
        x[m + a] = nans[a];

    // pairs is the number of complete runs of length b. Each round merges neighbours and doubles
    // b. For 14 numbers: the third run of 4 is merged with the 2 left over, then the first two
    // runs, and last the resulting 8 with the other 6.
    int b = 4, pairs = m / 4;
    while (pairs > 1) {
        if (pairs % 2 == 1) {
            --pairs;
            const int tail = b * pairs;
            if (m - tail > b)
                merge(idx, x, tail, b, m - tail - b, iwork, xwork);
        }
        for (int k = 0; k < pairs / 2; ++k)
            merge(idx, x, 2 * b * k, b, b, iwork, xwork);
        pairs /= 2;
        b *= 2;
    }
    // Joins the remaining shorter run. This is also the single merge for 5 to 7 numbers, where the
    // loop does not run.
    if (m > b)
        merge(idx, x, 0, b, m - b, iwork, xwork);
}

//----------------------------------------------------------------------------
// LU solve with partial pivoting: A (N x N) X = B (N x K), B overwritten
//----------------------------------------------------------------------------

// LU with partial pivoting of A (N x N) in place: unit L below the diagonal,
// U on and above; ipiv(k) (from 0) the row exchanged with row k.
template <int N>
void lu_factor(double* A, int* ipiv)
{
    auto a = [&](int i, int j) -> double& { return A[i + j * N]; };
    for (int k = 0; k < N; ++k) {
        // A row that needs no exchange records itself, including the last one, which has no rows
        // below it to choose from.
        ipiv[k] = k;
        if (k == N - 1)
            break;
        int    p    = k;
        double best = std::fabs(a(k, k));
        for (int i = k + 1; i < N; ++i)
            if (std::fabs(a(i, k)) > best) {
                best = std::fabs(a(i, k));
                p    = i;
            }
        // If the whole column is zero from row k down there is no pivot: the division is skipped
        // and a zero stays on the diagonal of U.
        if (a(p, k) != 0.0) {
            if (p != k) {
                // Whole rows are exchanged, with the multipliers already stored to the left. That
                // is why lu_solve can apply all exchanges to B before substituting.
                for (int j = 0; j < N; ++j)
                    std::swap(a(p, j), a(k, j));
                ipiv[k] = p;
            }
            for (int i = k + 1; i < N; ++i)
                a(i, k) = a(i, k) / a(k, k);
        }
        for (int j = k + 1; j < N; ++j) {
            if (a(k, j) != 0.0) {
                const double t = -a(k, j);
                for (int i = k + 1; i < N; ++i)
                    a(i, j) = a(i, j) + a(i, k) * t;
            }
        }
    }
}

// A X = B with B (N x K) overwritten; zero entries skip their work, so a zero
// column of B stays zero even for a singular A.
template <int N, int K>
void lu_solve(const double* Ain, double* B)
{
    double A[N * N];
    int    ipiv[N];
    std::memcpy(A, Ain, sizeof A);
    lu_factor<N>(A, ipiv);
    auto a = [&](int i, int j) -> double& { return A[i + j * N]; };
    for (int c = 0; c < K; ++c) {
        double* b = B + c * N;
        // Exchanges have to be replayed in the order they were made, because later ones refer to
        // rows already moved.
        for (int k = 0; k < N - 1; ++k)
            if (ipiv[k] != k)
                std::swap(b[k], b[ipiv[k]]);
        // Forward substitution; L has ones on its diagonal, so nothing is divided.
        for (int k = 0; k < N; ++k)
            if (b[k] != 0.0)
                for (int i = k + 1; i < N; ++i)
                    b[i] = b[i] - b[k] * a(i, k);
        for (int k = N - 1; k >= 0; --k)
            if (b[k] != 0.0) {
                // Back substitution. The division is reached for nonzero entries alone, so a zero
                // pivot does not turn a zero entry into NaN.
                b[k] = b[k] / a(k, k);
                for (int i = 0; i < k; ++i)
                    b[i] = b[i] - b[k] * a(i, k);
            }
    }
}

}  // namespace zk7
