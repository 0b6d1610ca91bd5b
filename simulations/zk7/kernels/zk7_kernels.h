// The ZK7 numeric kernels: fixed-size routines exported by the ZK7
// simulation libraries under these names (C linkage). Matrices are
// column-major, positions and indices count from 1, logical arrays hold one
// byte per element.
#pragma once

#include <cstdint>

#include "simulations/zk7/norv_simulation.h"

// Every prototype below carries this macro, so how the symbols are exported is decided by
// NORV_SIM_EXPORT alone.
#define ZK7_API NORV_SIM_EXPORT

extern "C" {

// Element-wise operations and reductions.
ZK7_API void abs_ZNFWhc9w(const double x[48], double y[48]);
ZK7_API void abs_b9BAKqpe(const double x[37], double y[37]);
// The bounds in these parameter lists document a size but do not enforce it: the compiler treats
// x[2] as a plain pointer, so nothing stops a shorter array from being passed.
ZK7_API bool all_PziZGQGT(const uint8_t x[2]);
ZK7_API bool all_QLN4kd2g(const uint8_t x[3]);
ZK7_API bool all_hou3z7Od(const uint8_t x[37]);
ZK7_API bool all_tEuFg3zY(const uint8_t x[4]);
ZK7_API bool any_7dwqRzz6(const uint8_t x[9]);
ZK7_API bool any_PpUD1Pbr(const uint8_t x[1369]);
ZK7_API bool any_XDILeC9G(const uint8_t x[37]);
ZK7_API bool any_jm8XzjbQ(const uint8_t x[8]);
ZK7_API bool any_q44sNwYE(const uint8_t x[3]);
ZK7_API bool any_rlQo3deb(const uint8_t x[2]);
ZK7_API bool anyNonFinite_5vU6OASH(const double x[2304]);
ZK7_API bool anyNonFinite_zQyWtuwP(const double x[64]);
// The flags go to a byte array as long as x, which fits the any and all routines of the same size,
// here any_XDILeC9G and all_hou3z7Od.
ZK7_API void isfinite_gXc7bLTT(const double x[37], uint8_t y[37]);
ZK7_API void isfinite_wyXvRw6Q(const double x[1369], uint8_t y[1369]);
ZK7_API bool isfinite_oa3uFRm9(double x);
ZK7_API double eps_aaupOW9k(void);
ZK7_API double eps_v8gNP0G5(double x);
// The divisor is not a parameter of the mod routines, nor the exponent of the power routines
// below. Equal signatures therefore do not make two of them interchangeable.
ZK7_API double mod_FV92I8sv(double x);
ZK7_API double mod_lEvhFNqJ(double x);
ZK7_API double mod_svyuCxau(double x);
ZK7_API void power_3IqTbXG7(const double x[1369], double y[1369]);
ZK7_API void power_smnPd3TN(const double x[37], double y[37]);
ZK7_API void power_DaL07Wjs(const double x[111], double y[111]);
ZK7_API void power_K6anoRWe(const double x[74], double y[74]);
ZK7_API void power_baI3R7cu(const double x[148], double y[148]);
ZK7_API void power_S4zSs1cr(const double x[222], double y[222]);
ZK7_API void power_Zgo2KOc1(const double x[333], double y[333]);
ZK7_API void power_Prgwh6ds(const double x[37], double y[37]);
ZK7_API void power_3gw7RwiO(const double x[3], double y[3]);
ZK7_API void power_5xqdnmAB(const double x[4], double y[4]);
ZK7_API void power_5OQd9mJE(const double x[9], double y[9]);
ZK7_API void power_saZ8wDGL(const double x[8], double y[8]);
// Works in place: x is the only argument and nothing is returned, so the inputs are lost.
ZK7_API void sqrt_YB6hXauI(double x[8]);
ZK7_API double sum_QKOydNFQ(const double x[48]);
ZK7_API double sum_ditYYuGp(const double x[37]);
ZK7_API double sum_DLvh9ggb(const double x[720]);
// The lengths in this group pair 37 inputs with each output: 74 / 2, 111 / 3, 148 / 4, 333 / 9 and
// 1369 / 37.
ZK7_API void sum_PB1FyNR6(const double X[74], double y[2]);
ZK7_API void sum_NLOcmJ0u(const double X[111], double y[3]);
ZK7_API void sum_c9E3MuMs(const double X[148], double y[4]);
ZK7_API void sum_NuwcLkDJ(const double X[333], double y[9]);
ZK7_API void sum_hWH3XaZT(const double X[1369], double y[37]);
ZK7_API double sum_uFKxmoGq(const uint8_t x[8]);
ZK7_API double sum_tV1HbRg1(const uint8_t x[80]);
ZK7_API double sum_dwCTFUrQ(const uint8_t x[100]);
// The triu routines take a writable A and no separate output, so copy the matrix first if the full
// one is needed later.
ZK7_API void triu_tcG9k6Xk(double A[9]);
ZK7_API void triu_6rii2cYx(double A[1369]);
ZK7_API void triu_AteG7Tye(double A[128]);
ZK7_API void triu_nB4sJzo9(double A[256]);
ZK7_API void diag_DaI8elBg(const double v[3], double D[9]);
ZK7_API void cross_OemdJEWt(const double a[3], const double b[3], double c[3]);
// The result comes back through the pointer and replaces the argument.
ZK7_API void cosd_UVVlKP5g(double* x);
ZK7_API void sind_qM6CUUWM(double* x);
ZK7_API double norm_2rNyXjPF(const double x[2]);
ZK7_API double norm_PSKgm69o(const double x[3]);
ZK7_API double norm_WwxnrPXd(const double x[48]);

// Vector and matrix kernels.
ZK7_API void xaxpy_0qb6qaqu(int n, double a, const double* x, int ix0, double* y, int iy0);
// ix0 and iy0 are one-based, so 1 names the first element. In a column-major matrix with 8 rows,
// row 3 of column 2 is position 3 + 8 * 1 = 11, which is x[10] in C.
ZK7_API void xaxpy_HaBoLAw0(int n, double a, const double* x, int ix0, double* y, int iy0);
ZK7_API void xaxpy_FqcbiEAI(int n, double a, const double* x, int ix0, double* y, int iy0);
ZK7_API void xaxpy_VSWSFDHv(int n, double a, const double* x, int ix0, double* y, int iy0);
ZK7_API void xaxpy_qxpC6oyI(int n, double a, const double* x, int ix0, double* y, int iy0);
ZK7_API void xaxpy_sF4rZkBf(int n, double a, const double* x, int ix0, double* y, int iy0);
ZK7_API void xaxpy_GsXbndXt(int n, double a, const double* x, int ix0, double* y, int iy0);
ZK7_API void xaxpy_x7m2WoTw(int n, double a, const double* x, int ix0, double* y, int iy0);
ZK7_API void xaxpy_Na0BlkzC(int n, double a, const double* x, int ix0, double* y, int iy0);
ZK7_API void xaxpy_obtGK2wD(int n, double a, const double* x, int ix0, double* y, int iy0);
// With no x argument, ix0 is a position in y itself: source and destination are two stretches of
// one array.
ZK7_API void xaxpy_9GdOWXPd(int n, double a, int ix0, double* y, int iy0);
ZK7_API void xaxpy_ebFCGbkU(int n, double a, int ix0, double* y, int iy0);
ZK7_API void xaxpy_mrfURCEu(int n, double a, int ix0, double* y, int iy0);
ZK7_API void xaxpy_c3RXn8Ey(int n, double a, int ix0, double* y, int iy0);
ZK7_API void xaxpy_nsrEhE2d(int n, double a, int ix0, double* y, int iy0);
// The shorter signatures drop n and some positions, which are then fixed inside the routine. Such
// a routine fits just one place in one matrix size.
ZK7_API void xaxpy_wGTNb7q6(double a, double* y, int iy0);
ZK7_API void xaxpy_j06fr2OF(double a, double* y);
ZK7_API double xdotc_CPNwYtF9(int n, const double* x, int ix0, const double* y, int iy0);
ZK7_API double xdotc_tM2YUUWi(int n, const double* x, int ix0, const double* y, int iy0);
ZK7_API double xdotc_zi36Th4b(int n, const double* x, int ix0, const double* y, int iy0);
ZK7_API double xdotc_waNrCzwM(int n, const double* x, int ix0, const double* y, int iy0);
ZK7_API double xdotc_moD7ukWN(int n, const double* x, int ix0, const double* y, int iy0);
ZK7_API double xdotc_YqdUUeWI(const double* x, const double* y, int iy0);
ZK7_API double xdotc_3gsbgiKu(const double* x, const double* y);
ZK7_API double xnrm2_u6ayWL9O(int n, const double* x, int ix0);
ZK7_API double xnrm2_39g9ag9h(int n, const double* x, int ix0);
ZK7_API double xnrm2_W6hUtyGe(int n, const double* x, int ix0);
ZK7_API double xnrm2_czmF51vh(int n, const double* x, int ix0);
ZK7_API double xnrm2_p5m7eoNu(int n, const double* x, int ix0);
ZK7_API double xnrm2_UXSpcUEB(int n, const double* x, int ix0);
ZK7_API double xnrm2_d78ZOQgh(int n, const double* x, int ix0);
ZK7_API double xnrm2_O8KaULkE(int n, const double* x, int ix0);
ZK7_API double xnrm2_eEAEsINv(int n, const double* x, int ix0);
ZK7_API double xnrm2_gFeNitGo(int n, const double* x, int ix0);
ZK7_API double xnrm2_41ZXDLxm(int n, const double* x, int ix0);
ZK7_API double xnrm2_sSDvmkri(int n, const double* x, int ix0);
ZK7_API double xnrm2_euvP1d9m(int n, const double* x, int ix0);
ZK7_API double xnrm2_KUiYQ20a(const double* x, int ix0);
ZK7_API double xnrm2_r46etKaW(const double* x);
ZK7_API double xnrm2_KRKkwRXv(const double* x, int ix0);
ZK7_API double xnrm2_5ooQuGXO(const double* x);
ZK7_API void xscal_H6RwobDn(int n, double a, double* x, int ix0);
ZK7_API void xscal_bezOrNqX(double a, double* x, int ix0);
ZK7_API void xscal_3Ax07P8i(double a, double* x, int ix0);
ZK7_API void xscal_U7JwJ2te(double a, double* x, int ix0);
ZK7_API void xscal_dz9oKNBh(double a, double* x, int ix0);
ZK7_API void xscal_aCPcDCk8(double a, double* x, int ix0);
ZK7_API void xswap_P8mqpWkl(double* x);
// Both positions refer to the same array x, as they do in the xrot routines, so the two vectors
// must be stretches of one matrix.
ZK7_API void xswap_scXwjGD6(double* x, int ix0, int iy0);
ZK7_API void xswap_mnRdVCBx(double* x, int ix0, int iy0);
ZK7_API void xswap_xjESbcUg(double* x, int ix0, int iy0);
ZK7_API void xswap_o8TyjDiI(double* x, int ix0, int iy0);
ZK7_API void xswap_EvdxqOiK(double* x, int ix0, int iy0);
ZK7_API void xrot_UKCJsAkY(double* x, int ix0, int iy0, double c, double s);
ZK7_API void xrot_rmi4K99c(double* x, int ix0, int iy0, double c, double s);
ZK7_API void xrot_6JWwrrx3(double* x, int ix0, int iy0, double c, double s);
ZK7_API void xrot_aSQ1HtnQ(double* x, int ix0, int iy0, double c, double s);
ZK7_API void xrot_7731qpeN(double* x, int ix0, int iy0, double c, double s);
// c and s are outputs here and are passed by value to xrot. a and b are writable as well, so do
// not count on them keeping their values.
ZK7_API void xrotg_tbIHgYng(double* a, double* b, double* c, double* s);
ZK7_API int ixamax_6sQfhNiu(int n, const double* x, int ix0);
// The caller sets the distance between columns through lda. The xgemv, xgerc and xzlarf routines
// have no such parameter, so check that a matrix has the layout they expect before passing it.
ZK7_API int ilazlc_VYIvVlZh(int m, int n, const double* A, int ia0, int lda);
ZK7_API void xgemv_iIjKp2rl(int m, int n, const double* A, int ia0, const double* x, int ix0, double* y);
ZK7_API void xgemv_sD8xxxLD(int m, int n, const double* A, int ia0, const double* x, int ix0, double* y);
// ix0 has no array of its own, so the column vector of the outer product is read from A, the
// matrix being updated; y is separate and const.
ZK7_API void xgerc_3TFSIQPs(int m, int n, double alpha, int ix0, const double* y, double* A, int ia0);
ZK7_API void xgerc_vU9dhdQ0(int m, int n, double alpha, int ix0, const double* y, double* A, int ia0);

// Householder QR.
ZK7_API void qr_Dg3TNkjm(const double A[9], double X[9]);
ZK7_API void qr_5IqpJ0DQ(const double A[88], double X[88]);
ZK7_API void qr_Aq5Z2cz8(const double A[88], double X[88]);
ZK7_API void qr_6TZXWHbi(const double A[128], double X[128]);
ZK7_API void qr_SXCe0K6c(const double A[256], double X[256]);
ZK7_API void qr_nLQa6NU3(const double A[4], double Q[4], double R[4]);
// A and R are 8 x 7 and Q is the full 8 x 8 factor, hence 56, 64 and 56 doubles.
ZK7_API void qr_a0rEccbi(const double A[56], double Q[64], double R[56]);
// E has one double per column, 8 in all, so it is too small for a permutation matrix. The xgeqp3
// routines use int for jpvt instead.
ZK7_API void qr_dysx2wco(const double A[64], double Q[64], double R[64], double E[8]);
ZK7_API void qr_FgNHmSB7(const double A[64], double Q[64], double R[64], double E[8]);
ZK7_API void xgeqrf_ttUf517x(double A[4], double tau[2]);
// The 1776 doubles are 37 rows by 48 columns. tau has one entry per reflector, min(37, 48) = 37,
// and jpvt one per column.
ZK7_API void xgeqp3_PvzUiLQK(double A[1776], double tau[37], int jpvt[48]);
ZK7_API void xgeqp3_F4z5QVVZ(double A[64], double tau[8], int jpvt[8]);
ZK7_API void xgeqp3_EqVY9kFK(double A[64], double tau[8], int jpvt[8]);
ZK7_API double xzlarfg_RfcAzCbO(int n, double* alpha, double* x, int ix0);
ZK7_API double xzlarfg_VQqjPwpa(int n, double* alpha, double* x, int ix0);
ZK7_API double xzlarfg_k3A2HbWD(int n, double* alpha, double* x, int ix0);
// iv0 is a position in C, so the reflector vector lives in the same array as the block at ic0 that
// it is applied to. The caller supplies work as scratch space.
ZK7_API void xzlarf_BIYra8jl(int m, int n, int iv0, double tau, double* C, int ic0, double* work);
ZK7_API void xzlarf_hEYdy6qg(int m, int n, int iv0, double tau, double* C, int ic0, double* work);
ZK7_API void xzlarf_W3QwCSQL(int m, int n, int iv0, double tau, double* C, int ic0, double* work);

// Singular value decomposition: A = U diag(s) V^T, s descending.
ZK7_API void svd_Pq8kiyIN(const double A[64], double U[64], double s[8], double V[64]);
ZK7_API void svd_FOo9p4Sm(const double A[64], double U[64], double s[8], double V[64]);
// The singular values come back as an 8 x 8 matrix here, not as the vector s of the neighbouring
// routines, so they sit at S[0], S[9], S[18] and so on.
ZK7_API void svd_HPlct22K(const double A[64], double U[64], double S[64], double V[64]);
ZK7_API void svd_DUQqSgWu(const double A[64], double s[8]);
// A is 8 x 3 and U has the same shape, not 8 x 8: this is the economy-size form. V is returned
// untransposed, so rebuilding A needs V^T.
ZK7_API void svd_P56DuV46(const double A[24], double U[24], double s[3], double V[9]);
ZK7_API void svd_Svd6jblg(const double A[24], double U[24], double s[3], double V[9]);
ZK7_API void svd_ZVGiYwbP(const double A[9], double U[9], double s[3], double V[9]);
ZK7_API void svd_fiXghOY8(const double A[9], double s[3]);
ZK7_API void svd_YrbqjBoX(const double A[4], double U[4], double s[2], double V[4]);

// Moore-Penrose pseudo-inverse; X must not share storage with A.
ZK7_API void pinv_aNkzRWeJ(const double A[64], double X[64]);
// A pseudo-inverse has the transposed shape of its input. Both arrays hold 24 doubles, but the
// column length changes between 8 and 3, so indexing X like A picks wrong elements.
ZK7_API void pinv_rO2cDoWT(const double A[24], double X[24]);
ZK7_API void pinv_MWBzNshY(const double A[24], double X[24]);

// Cholesky rank-one update (R1^T R1 = R^T R + x x^T) and downdate (- x x^T,
// status in p: 0 done, 1 not positive definite, 2 zero on the diagonal).
ZK7_API void cholupdate_XwLOo2m3(const double R[9], const double x[3], double R1[9]);
// The downdate can fail, so read p before using R1. In the scalar case R = 5 and x = 4 leave 25 -
// 16 = 9 and R1 = 3, while R = 3 and x = 5 would leave -16, which has no real root: status 1.
ZK7_API void cholupdate_jlMiDhtn(const double R[1369], const double x[37], double R1[1369], double* p);
// Unlike cholupdate, this overwrites R, a 48 x 48 matrix. x is writable too, so keep a copy if it
// is needed again.
ZK7_API void rankOneCholeskyUpdateInPlace_Mk22W0qN(double R[2304], double x[48], uint32_t n);

// Stable ascending sort, NaN last; idx receives the input positions.
ZK7_API void merge_CezbfBmT(int* idx, double* x, int offset, int np, int nq, int* iwork, double* xwork);
ZK7_API void merge_sN1wzGfH(int* idx, double* x, int offset, int np, int nq, int* iwork, double* xwork);
// Sorting 30, 10, 20 leaves 10, 20, 30 in x and 2, 3, 1 in idx. Equal values keep their input
// order.
ZK7_API void sort_q5No1yIw(double x[80], int idx[80]);
ZK7_API void sort_uxmBKFq1(double x[100], int idx[100]);

// Table lookup, Dormand-Prince dense output, circular shifts.
ZK7_API double interp1_ax531XZi(const double xb[7], const double yb[7], double xi);
// f[i + 6 * j] is the derivative of state i at stage j. h must not be zero, because the position
// within the step is (t - t0) / h.
ZK7_API void ntrp45_abNlVo49(double t, double t0, const double y0[6], double h, const double f[42], double y[6]);
// Up by 56 of 64 places is down by 8: x[8] lands in x[0] and the first eight elements go to the
// end.
ZK7_API void circshift_01ORSdpe(double x[64]);
ZK7_API void circshift_Xtr2xgWd(double x[56]);
// Positive n moves elements to higher indices, negative n to lower ones, wrapping at 720.
// Fractions are cut off, so 2.9 shifts by 2. NaN or a magnitude of 2^31 and more leaves x
// unchanged.
ZK7_API void circshift_vhOTyVLR(double x[720], double n);

// A X = B for 8 x 8 A by LU with partial pivoting; B (8 x 3) becomes X.
ZK7_API void mldivide_Pstk5FR5(const double A[64], double B[24]);

}  // extern "C"
