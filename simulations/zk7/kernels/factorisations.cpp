// QR, singular value decomposition and pseudo-inverse entry points: each is a
// thin wrapper over the size-templated cores.
#include <cstring>

#include "simulations/zk7/kernels/kernel_core.h"
#include "simulations/zk7/kernels/zk7_kernels.h"

using namespace zk7;

namespace {

// Copies A into X (which may be A itself) and factors X in place.
template <int M, int N>
void compact_qr(const double* A, double* X)
{
    // memmove rather than memcpy, because source and destination may be the same array.
    std::memmove(X, A, sizeof(double) * M * N);
    // tau is dropped on return, so R on and above the diagonal is the usable result. The entries
    // below it are reflector tails, not zeros, and must be cleared by whoever needs a plain
    // triangular matrix.
    double tau[N];
    geqr2<M>(N, X, tau);
}

// Pivoted 8 x 8: Q, R and the permutation as doubles.
void pivoted_qr8(const double* A, double* Q, double* R, double* E)
{
    double work[64], tau[8];
    int    jpvt[8];
    std::memcpy(work, A, sizeof work);
    // The order is fixed: geqp3 leaves R and the reflectors packed together in work, so R has to
    // be copied out before org2r overwrites work with Q.
    geqp3<8, 8>(work, tau, jpvt);
    upper_triangle<8, 8>(work, R);
    org2r<8>(8, work, tau);
    std::memcpy(Q, work, sizeof work);
    // E[j] is the column number of A, counted from 1, that ended up as column j, so column E[j] of
    // A equals Q times column j of R.
    for (int j = 0; j < 8; ++j)
        E[j] = static_cast<double>(jpvt[j]);
}

template <int M, int N>
void svd_with_vectors(const double* A, double* U, double* s, double* V)
{
    svd<M, N, true>(A, U, s, V);
}

}  // namespace

extern "C" {

void qr_Dg3TNkjm(const double A[9], double X[9]) { compact_qr<3, 3>(A, X); }
void qr_5IqpJ0DQ(const double A[88], double X[88]) { compact_qr<11, 8>(A, X); }
void qr_Aq5Z2cz8(const double A[88], double X[88]) { compact_qr<11, 8>(A, X); }
void qr_6TZXWHbi(const double A[128], double X[128]) { compact_qr<16, 8>(A, X); }
void qr_SXCe0K6c(const double A[256], double X[256]) { compact_qr<32, 8>(A, X); }

// Factors in place. tau[1] comes out as 0, because the last row has nothing below it to eliminate.
void xgeqrf_ttUf517x(double A[4], double tau[2]) { geqr2<2>(2, A, tau); }

void qr_nLQa6NU3(const double A[4], double Q[4], double R[4])
{
    double work[4], tau[2];
    std::memcpy(work, A, sizeof work);
    xgeqrf_ttUf517x(work, tau);
    upper_triangle<2, 2>(work, R);
    org2r<2>(2, work, tau);
    std::memcpy(Q, work, sizeof work);
}

void qr_a0rEccbi(const double A[56], double Q[64], double R[56])
{
    // work has room for a full 8 x 8 Q although A has 7 columns. The eighth column takes no part
    // in the factorisation; org2r fills it with a unit vector before applying the 7 reflectors.
    double work[64] = {}, tau[7];
    std::memcpy(work, A, sizeof(double) * 56);
    geqr2<8>(7, work, tau);
    upper_triangle<8, 7>(work, R);
    org2r<8>(7, work, tau);
    std::memcpy(Q, work, sizeof work);
}

void qr_dysx2wco(const double A[64], double Q[64], double R[64], double E[8]) { pivoted_qr8(A, Q, R, E); }
void qr_FgNHmSB7(const double A[64], double Q[64], double R[64], double E[8]) { pivoted_qr8(A, Q, R, E); }

// Wider than tall: 37 reflectors, but all 48 columns take part in the pivoting, hence the two
// array lengths.
void xgeqp3_PvzUiLQK(double A[1776], double tau[37], int jpvt[48]) { geqp3<37, 48>(A, tau, jpvt); }
void xgeqp3_F4z5QVVZ(double A[64], double tau[8], int jpvt[8]) { geqp3<8, 8>(A, tau, jpvt); }
void xgeqp3_EqVY9kFK(double A[64], double tau[8], int jpvt[8]) { geqp3<8, 8>(A, tau, jpvt); }

// The length n counts alpha as well as the tail at ix0. *alpha is replaced by the new leading
// value, the tail by the reflector's, and tau is returned.
double xzlarfg_RfcAzCbO(int n, double* alpha, double* x, int ix0) { return xzlarfg(n, *alpha, x, ix0); }
double xzlarfg_VQqjPwpa(int n, double* alpha, double* x, int ix0) { return xzlarfg(n, *alpha, x, ix0); }
double xzlarfg_k3A2HbWD(int n, double* alpha, double* x, int ix0) { return xzlarfg(n, *alpha, x, ix0); }

// The three variants differ in the column stride of C alone. work receives one element per column
// of C that is processed.
void xzlarf_BIYra8jl(int m, int n, int iv0, double tau, double* C, int ic0, double* work)
{
    xzlarf<37>(m, n, iv0, tau, C, ic0, work);
}

void xzlarf_hEYdy6qg(int m, int n, int iv0, double tau, double* C, int ic0, double* work)
{
    xzlarf<32>(m, n, iv0, tau, C, ic0, work);
}

void xzlarf_W3QwCSQL(int m, int n, int iv0, double tau, double* C, int ic0, double* work)
{
    xzlarf<8>(m, n, iv0, tau, C, ic0, work);
}

void svd_Pq8kiyIN(const double A[64], double U[64], double s[8], double V[64]) { svd_with_vectors<8, 8>(A, U, s, V); }
void svd_FOo9p4Sm(const double A[64], double U[64], double s[8], double V[64]) { svd_with_vectors<8, 8>(A, U, s, V); }
void svd_P56DuV46(const double A[24], double U[24], double s[3], double V[9]) { svd_with_vectors<8, 3>(A, U, s, V); }
void svd_Svd6jblg(const double A[24], double U[24], double s[3], double V[9]) { svd_with_vectors<8, 3>(A, U, s, V); }
void svd_ZVGiYwbP(const double A[9], double U[9], double s[3], double V[9]) { svd_with_vectors<3, 3>(A, U, s, V); }
void svd_YrbqjBoX(const double A[4], double U[4], double s[2], double V[4]) { svd_with_vectors<2, 2>(A, U, s, V); }
// With vectors switched off the core does not touch the U and V pointers, so null is passed.
void svd_DUQqSgWu(const double A[64], double s[8]) { svd<8, 8, false>(A, nullptr, s, nullptr); }
void svd_fiXghOY8(const double A[9], double s[3]) { svd<3, 3, false>(A, nullptr, s, nullptr); }

void svd_HPlct22K(const double A[64], double U[64], double S[64], double V[64])
{
    double s[8];
    // Infinity and NaN are caught before the iterative decomposition. U, V and the singular values
    // are then all NaN, but S below still gets zeros off its diagonal.
    if (anyNonFinite_zQyWtuwP(A)) {
        for (int k = 0; k < 64; ++k)
            U[k] = V[k] = kNaN;
        for (int k = 0; k < 8; ++k)
            s[k] = kNaN;
    } else {
        svd_Pq8kiyIN(A, U, s, V);
    }
    for (int k = 0; k < 64; ++k)
        S[k] = 0.0;
    // A step of 9 = 8 + 1 walks the diagonal of the 8 x 8 array.
    for (int k = 0; k < 8; ++k)
        S[k * 9] = s[k];
}

// The result has the transposed shape: an 8 x 3 input gives a 3 x 8 output, stored by columns of
// 3.
void pinv_aNkzRWeJ(const double A[64], double X[64]) { pinv<8, 8>(A, X); }
void pinv_rO2cDoWT(const double A[24], double X[24]) { pinv<8, 3>(A, X); }
void pinv_MWBzNshY(const double A[24], double X[24]) { pinv<8, 3>(A, X); }

}  // extern "C"
