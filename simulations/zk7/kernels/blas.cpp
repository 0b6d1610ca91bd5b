// Vector and matrix kernels: thin fixed-size wrappers over the cores.
#include "simulations/zk7/kernels/kernel_core.h"
#include "simulations/zk7/kernels/zk7_kernels.h"

using namespace zk7;

extern "C" {

// Each list below gives several exported names to one core. The macros pass counts and 1-based
// start positions through unchanged and are undefined after their list, so a new instance needs
// just one line here and a matching declaration.
#define ZK7_AXPY(name) \
    void name(int n, double a, const double* x, int ix0, double* y, int iy0) { xaxpy(n, a, x, ix0, y, iy0); }
ZK7_AXPY(xaxpy_0qb6qaqu)
ZK7_AXPY(xaxpy_HaBoLAw0)
ZK7_AXPY(xaxpy_FqcbiEAI)
ZK7_AXPY(xaxpy_VSWSFDHv)
ZK7_AXPY(xaxpy_qxpC6oyI)
ZK7_AXPY(xaxpy_sF4rZkBf)
ZK7_AXPY(xaxpy_GsXbndXt)
ZK7_AXPY(xaxpy_x7m2WoTw)
ZK7_AXPY(xaxpy_Na0BlkzC)
ZK7_AXPY(xaxpy_obtGK2wD)
#undef ZK7_AXPY

#define ZK7_AXPY_SAME(name) \
    void name(int n, double a, int ix0, double* y, int iy0) { xaxpy(n, a, y, ix0, y, iy0); }
ZK7_AXPY_SAME(xaxpy_9GdOWXPd)
ZK7_AXPY_SAME(xaxpy_ebFCGbkU)
ZK7_AXPY_SAME(xaxpy_mrfURCEu)
ZK7_AXPY_SAME(xaxpy_c3RXn8Ey)
ZK7_AXPY_SAME(xaxpy_nsrEhE2d)
#undef ZK7_AXPY_SAME

void xaxpy_wGTNb7q6(double a, double* y, int iy0) { xaxpy(2, a, y, 2, y, iy0); }
// Adds a times elements 1..2 to elements 3..4 of the same array: with a = 2, (1, 10, 100, 1000)
// becomes (1, 10, 102, 1020).
void xaxpy_j06fr2OF(double a, double* y) { xaxpy(2, a, y, 1, y, 3); }

// The product is summed from the first pair to the last; n below 1 gives 0.
#define ZK7_DOTC(name) \
    double name(int n, const double* x, int ix0, const double* y, int iy0) { return xdotc(n, x, ix0, y, iy0); }
ZK7_DOTC(xdotc_CPNwYtF9)
ZK7_DOTC(xdotc_tM2YUUWi)
ZK7_DOTC(xdotc_zi36Th4b)
ZK7_DOTC(xdotc_waNrCzwM)
ZK7_DOTC(xdotc_moD7ukWN)
#undef ZK7_DOTC

double xdotc_YqdUUeWI(const double* x, const double* y, int iy0) { return xdotc(2, x, 2, y, iy0); }
// Pairs x[0], x[1] with y[2], y[3].
double xdotc_3gsbgiKu(const double* x, const double* y) { return xdotc(2, x, 1, y, 3); }

// The form argument matters for n == 1 alone: true returns the absolute value directly, false
// sends the element through the scaled loop.
#define ZK7_NRM2(name, form) \
    double name(int n, const double* x, int ix0) { return xnrm2<form>(n, x, ix0); }
ZK7_NRM2(xnrm2_u6ayWL9O, true)
ZK7_NRM2(xnrm2_39g9ag9h, true)
ZK7_NRM2(xnrm2_W6hUtyGe, true)
ZK7_NRM2(xnrm2_czmF51vh, true)
ZK7_NRM2(xnrm2_p5m7eoNu, true)
ZK7_NRM2(xnrm2_UXSpcUEB, true)
ZK7_NRM2(xnrm2_d78ZOQgh, true)
ZK7_NRM2(xnrm2_O8KaULkE, false)
ZK7_NRM2(xnrm2_eEAEsINv, false)
ZK7_NRM2(xnrm2_gFeNitGo, false)
ZK7_NRM2(xnrm2_41ZXDLxm, false)
ZK7_NRM2(xnrm2_sSDvmkri, false)
ZK7_NRM2(xnrm2_euvP1d9m, false)
#undef ZK7_NRM2

double xnrm2_KUiYQ20a(const double* x, int ix0) { return scaled_norm(37, x + ix0 - 1); }
// These fixed-length norms call scaled_norm directly, because their length is a constant above 1
// and needs neither the empty nor the single-element case. Without ix0 the run starts at x[0].
double xnrm2_r46etKaW(const double* x) { return scaled_norm(37, x); }
double xnrm2_KRKkwRXv(const double* x, int ix0) { return scaled_norm(2, x + ix0 - 1); }
double xnrm2_5ooQuGXO(const double* x) { return scaled_norm(2, x); }

void xscal_H6RwobDn(int n, double a, double* x, int ix0) { xscal(n, a, x, ix0); }
void xscal_bezOrNqX(double a, double* x, int ix0) { xscal(2, a, x, ix0); }
void xscal_3Ax07P8i(double a, double* x, int ix0) { xscal(3, a, x, ix0); }
void xscal_U7JwJ2te(double a, double* x, int ix0) { xscal(8, a, x, ix0); }
void xscal_dz9oKNBh(double a, double* x, int ix0) { xscal(8, a, x, ix0); }
void xscal_aCPcDCk8(double a, double* x, int ix0) { xscal(48, a, x, ix0); }

// Exchanges the two columns of a column-major 2 x 2 matrix: (1, 2, 3, 4) becomes (3, 4, 1, 2).
void xswap_P8mqpWkl(double* x) { xswap(2, x, 1, 3); }
void xswap_scXwjGD6(double* x, int ix0, int iy0) { xswap(3, x, ix0, iy0); }
void xswap_mnRdVCBx(double* x, int ix0, int iy0) { xswap(8, x, ix0, iy0); }
void xswap_xjESbcUg(double* x, int ix0, int iy0) { xswap(8, x, ix0, iy0); }
void xswap_o8TyjDiI(double* x, int ix0, int iy0) { xswap(37, x, ix0, iy0); }
void xswap_EvdxqOiK(double* x, int ix0, int iy0) { xswap(48, x, ix0, iy0); }

// Both runs lie in x and must not overlap, since each step writes both of its elements back before
// the next pair is read.
void xrot_UKCJsAkY(double* x, int ix0, int iy0, double c, double s) { xrot(2, x, ix0, iy0, c, s); }
void xrot_rmi4K99c(double* x, int ix0, int iy0, double c, double s) { xrot(3, x, ix0, iy0, c, s); }
void xrot_6JWwrrx3(double* x, int ix0, int iy0, double c, double s) { xrot(8, x, ix0, iy0, c, s); }
void xrot_aSQ1HtnQ(double* x, int ix0, int iy0, double c, double s) { xrot(8, x, ix0, iy0, c, s); }
void xrot_7731qpeN(double* x, int ix0, int iy0, double c, double s) { xrot(48, x, ix0, iy0, c, s); }

// All four values are written: on return *a holds the rotated length and *b the value that xrotg
// derives from c and s, so the inputs are lost.
void xrotg_tbIHgYng(double* a, double* b, double* c, double* s) { xrotg(*a, *b, *c, *s); }
// The result counts from ix0, not from the start of x: 1 means the element at ix0 itself, 0 an
// empty run.
int ixamax_6sQfhNiu(int n, const double* x, int ix0) { return ixamax(n, x, ix0); }
int ilazlc_VYIvVlZh(int m, int n, const double* A, int ia0, int lda) { return ilazlc(m, n, A, ia0, lda); }

void xgemv_iIjKp2rl(int m, int n, const double* A, int ia0, const double* x, int ix0, double* y)
{
    // With m = 0 and n > 0 this instance still clears y[0..n-1]; the 37-row one below returns
    // first and leaves y as it was.
    xgemv<8, false>(m, n, A, ia0, x, ix0, y);
}

void xgemv_sD8xxxLD(int m, int n, const double* A, int ia0, const double* x, int ix0, double* y)
{
    xgemv<37, true>(m, n, A, ia0, x, ix0, y);
}

void xgerc_3TFSIQPs(int m, int n, double alpha, int ix0, const double* y, double* A, int ia0)
{
    // The column vector is read from A at ix0, so that run has to lie outside the block being
    // updated.
    xgerc<8>(m, n, alpha, ix0, y, A, ia0);
}

void xgerc_vU9dhdQ0(int m, int n, double alpha, int ix0, const double* y, double* A, int ia0)
{
    xgerc<37>(m, n, alpha, ix0, y, A, ia0);
}

}  // extern "C"
