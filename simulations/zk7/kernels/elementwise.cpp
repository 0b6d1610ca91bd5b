// Element-wise kernels and reductions: one core per family, one line per
// fixed-size instance.
#include <cmath>

#include "simulations/zk7/kernels/kernel_core.h"
#include "simulations/zk7/kernels/zk7_kernels.h"

namespace {

template <int N>
void abs_core(const double* x, double* y)
{
    for (int k = 0; k < N; ++k)
        y[k] = std::fabs(x[k]);
}

template <int N>
bool all_core(const uint8_t* x)
{
    // A byte counts as true when it is nonzero, not just when it is 1; the scan stops at the first
    // zero.
    for (int k = 0; k < N; ++k)
        if (x[k] == 0)
            return false;
    return true;
}

template <int N>
bool any_core(const uint8_t* x)
{
    for (int k = 0; k < N; ++k)
        if (x[k] != 0)
            return true;
    return false;
}

template <int N>
bool any_non_finite(const double* x)
{
    // Tests element by element instead of testing a sum, which could overflow to infinity although
    // each element is finite.
    for (int k = 0; k < N; ++k)
        if (std::isinf(x[k]) || std::isnan(x[k]))
            return true;
    return false;
}

template <int N>
void isfinite_core(const double* x, uint8_t* y)
{
    for (int k = 0; k < N; ++k)
        y[k] = std::isfinite(x[k]) ? 1 : 0;
}

// Floor modulo by d; WholeMultiples: a value within eps of a whole multiple
// counts as one (only the 2 pi instance does this).
template <bool WholeMultiples>
double mod_core(double x, double d)
{
    if (std::isnan(x) || std::isinf(x))
        return zk7::kNaN;
    // Returns a positive zero for negative zero too. The test after fmod does the same for
    // negative exact multiples, where fmod gives -0.
    if (x == 0.0)
        return 0.0;
    double r = std::fmod(x, d);
    if (r == 0.0)
        return 0.0;
    if (WholeMultiples) {
        // q is the number of periods in x. If it differs from the nearest whole number by no more
        // than rounding of the division can explain, the remainder is noise and 0 is returned. The
        // tolerance grows with q, as the rounding error does.
        const double q = std::fabs(x / d);
        if (std::fabs(q - std::floor(q + 0.5)) <= zk7::kEps * q)
            return 0.0;
    }
    // fmod keeps the sign of x, so a negative remainder is moved up by one period: x = -90 with d
    // = 720 gives -90 + 720 = 630.
    return x < 0.0 ? r + d : r;
}

template <int N>
void power_core(const double* x, double* y, double p)
{
    for (int k = 0; k < N; ++k)
        y[k] = zk7::power(x[k], p);
}

template <int N>
double sum_core(const double* x)
{
    // Starts from the first element, so N must be at least 1, and adds strictly left to right.
    // Another order could change the last bits of the result.
    double s = x[0];
    for (int k = 1; k < N; ++k)
        s = s + x[k];
    return s;
}

template <int Rows, int Columns>
void column_sums(const double* X, double* y)
{
    // Columns are contiguous, so column j starts at X + j * Rows and yields y[j].
    for (int j = 0; j < Columns; ++j)
        y[j] = sum_core<Rows>(X + j * Rows);
}

template <int N>
double byte_sum(const uint8_t* x)
{
    // Adds the byte values themselves; the result is a count of true entries just when the bytes
    // are 0 or 1.
    double s = static_cast<double>(x[0]);
    for (int k = 1; k < N; ++k)
        s = s + static_cast<double>(x[k]);
    return s;
}

template <int M, int N>
void triu_core(double* A)
{
    // Clears below the diagonal, including all rows past the last column: for 16 x 8, rows 9 to 16
    // become zero in each column. The upper part is not touched.
    for (int j = 0; j < N; ++j)
        for (int i = j + 1; i < M; ++i)
            A[i + j * M] = 0.0;
}

// Reduces x to r in [-180, 180] degrees; NaN for a non-finite x.
double degrees_reduced(double x)
{
    if (std::isinf(x) || std::isnan(x))
        return zk7::kNaN;
    // The remainder can still lie beyond half a turn, so one full turn is taken off or added: 270
    // becomes -90 and -270 becomes 90, while 180 and -180 stay.
    double r = zk7::rem(x, 360.0);
    if (std::fabs(r) > 180.0)
        r = r > 0.0 ? r - 360.0 : r + 360.0;
    return r;
}

// Radians per degree.
constexpr double kDegree = 0.017453292519943295;

// Sine or cosine of x degrees, reduced so that the C library sees exactly 0
// at every multiple of 90 degrees.
double degrees_trig(double x, bool cosine)
{
    const double r = degrees_reduced(x);
    if (std::isnan(r))
        return r;
    // The ranges are centred on 0, 90 and 180 degrees, so the angle handed to the C library stays
    // within 45 degrees of zero. The shift is done in degrees, before the inexact conversion to
    // radians.
    const double a = std::fabs(r);
    if (a <= 45.0)
        return cosine ? std::cos(r * kDegree) : std::sin(r * kDegree);
    if (a <= 135.0) {
        // sin r = cos(r -+ 90), cos r = -+sin(r -+ 90)
        const double t    = r > 0.0 ? (r - 90.0) * kDegree : (r + 90.0) * kDegree;
        // For r = 120, t is 30 degrees and the cosine is -sin 30 = -0.5. For r = -120, t is -30
        // degrees and sign is -1, which again gives -0.5.
        const double sign = r > 0.0 ? 1.0 : -1.0;
        return cosine ? -sign * std::sin(t) : sign * std::cos(t);
    }
    // For r = 150, t is -30 degrees and the sine is -sin(-30) = 0.5.
    const double t = r > 0.0 ? (r - 180.0) * kDegree : (r + 180.0) * kDegree;
    return cosine ? -std::cos(t) : -std::sin(t);
}

}  // namespace

extern "C" {

void abs_ZNFWhc9w(const double x[48], double y[48]) { abs_core<48>(x, y); }
void abs_b9BAKqpe(const double x[37], double y[37]) { abs_core<37>(x, y); }
bool all_PziZGQGT(const uint8_t x[2]) { return all_core<2>(x); }
bool all_QLN4kd2g(const uint8_t x[3]) { return all_core<3>(x); }
bool all_hou3z7Od(const uint8_t x[37]) { return all_core<37>(x); }
bool all_tEuFg3zY(const uint8_t x[4]) { return all_core<4>(x); }
bool any_7dwqRzz6(const uint8_t x[9]) { return any_core<9>(x); }
bool any_PpUD1Pbr(const uint8_t x[1369]) { return any_core<1369>(x); }
bool any_XDILeC9G(const uint8_t x[37]) { return any_core<37>(x); }
bool any_jm8XzjbQ(const uint8_t x[8]) { return any_core<8>(x); }
bool any_q44sNwYE(const uint8_t x[3]) { return any_core<3>(x); }
bool any_rlQo3deb(const uint8_t x[2]) { return any_core<2>(x); }
bool anyNonFinite_5vU6OASH(const double x[2304]) { return any_non_finite<2304>(x); }
bool anyNonFinite_zQyWtuwP(const double x[64]) { return any_non_finite<64>(x); }
void isfinite_gXc7bLTT(const double x[37], uint8_t y[37]) { isfinite_core<37>(x, y); }
void isfinite_wyXvRw6Q(const double x[1369], uint8_t y[1369]) { isfinite_core<1369>(x, y); }
bool isfinite_oa3uFRm9(double x) { return std::isfinite(x); }
double eps_aaupOW9k(void) { return zk7::kEps; }
double eps_v8gNP0G5(double x) { return zk7::spacing(x); }
// The three periods share mod_core, but the last one alone also snaps near multiples to 0; x =
// -0.25 with period 1 gives 0.75.
double mod_FV92I8sv(double x) { return mod_core<false>(x, 720.0); }
double mod_lEvhFNqJ(double x) { return mod_core<false>(x, 1.0); }
double mod_svyuCxau(double x) { return mod_core<true>(x, 6.283185307179586); }
void power_3IqTbXG7(const double x[1369], double y[1369]) { power_core<1369>(x, y, 2.0); }
void power_smnPd3TN(const double x[37], double y[37]) { power_core<37>(x, y, 2.0); }
void power_DaL07Wjs(const double x[111], double y[111]) { power_core<111>(x, y, 2.0); }
void power_K6anoRWe(const double x[74], double y[74]) { power_core<74>(x, y, 2.0); }
void power_baI3R7cu(const double x[148], double y[148]) { power_core<148>(x, y, 2.0); }
void power_S4zSs1cr(const double x[222], double y[222]) { power_core<222>(x, y, 2.0); }
void power_Zgo2KOc1(const double x[333], double y[333]) { power_core<333>(x, y, 2.0); }
void power_Prgwh6ds(const double x[37], double y[37]) { power_core<37>(x, y, 0.5); }
void power_3gw7RwiO(const double x[3], double y[3]) { power_core<3>(x, y, 0.5); }
void power_5xqdnmAB(const double x[4], double y[4]) { power_core<4>(x, y, 0.5); }
void power_5OQd9mJE(const double x[9], double y[9]) { power_core<9>(x, y, 0.5); }

// Squares by direct multiplication, whereas the other squaring instances go through zk7::power
// with exponent 2.
void power_saZ8wDGL(const double x[8], double y[8])
{
    for (int k = 0; k < 8; ++k)
        y[k] = x[k] * x[k];
}

// Overwrites x; a negative element becomes NaN.
void sqrt_YB6hXauI(double x[8])
{
    for (int k = 0; k < 8; ++k)
        x[k] = std::sqrt(x[k]);
}

double sum_QKOydNFQ(const double x[48]) { return sum_core<48>(x); }
double sum_ditYYuGp(const double x[37]) { return sum_core<37>(x); }
double sum_DLvh9ggb(const double x[720]) { return sum_core<720>(x); }
// Each of these returns one sum per column of a matrix with 37 rows, not a grand total.
void sum_PB1FyNR6(const double X[74], double y[2]) { column_sums<37, 2>(X, y); }
void sum_NLOcmJ0u(const double X[111], double y[3]) { column_sums<37, 3>(X, y); }
void sum_c9E3MuMs(const double X[148], double y[4]) { column_sums<37, 4>(X, y); }
void sum_NuwcLkDJ(const double X[333], double y[9]) { column_sums<37, 9>(X, y); }
void sum_hWH3XaZT(const double X[1369], double y[37]) { column_sums<37, 37>(X, y); }
double sum_uFKxmoGq(const uint8_t x[8]) { return byte_sum<8>(x); }
double sum_tV1HbRg1(const uint8_t x[80]) { return byte_sum<80>(x); }
double sum_dwCTFUrQ(const uint8_t x[100]) { return byte_sum<100>(x); }
void triu_tcG9k6Xk(double A[9]) { triu_core<3, 3>(A); }
void triu_6rii2cYx(double A[1369]) { triu_core<37, 37>(A); }
void triu_AteG7Tye(double A[128]) { triu_core<16, 8>(A); }
void triu_nB4sJzo9(double A[256]) { triu_core<32, 8>(A); }

// D is cleared before v is read, so the two must not overlap. The diagonal sits at 0, 4 and 8
// because consecutive diagonal elements of a 3 x 3 array are 3 + 1 places apart.
void diag_DaI8elBg(const double v[3], double D[9])
{
    for (int k = 0; k < 9; ++k)
        D[k] = 0.0;
    D[0] = v[0];
    D[4] = v[1];
    D[8] = v[2];
}

void cross_OemdJEWt(const double a[3], const double b[3], double c[3])
{
    // All three components are computed before c is written, so c may be the same array as a or b.
    const double c0 = a[1] * b[2] - a[2] * b[1];
    const double c1 = a[2] * b[0] - a[0] * b[2];
    const double c2 = a[0] * b[1] - a[1] * b[0];
    c[0]            = c0;
    c[1]            = c1;
    c[2]            = c2;
}

// Angle in degrees on entry, its sine or cosine on return, in the same variable.
void sind_qM6CUUWM(double* x) { *x = degrees_trig(*x, false); }
void cosd_UVVlKP5g(double* x) { *x = degrees_trig(*x, true); }

double norm_2rNyXjPF(const double x[2]) { return zk7::scaled_norm(2, x); }
double norm_PSKgm69o(const double x[3]) { return zk7::scaled_norm(3, x); }
double norm_WwxnrPXd(const double x[48]) { return zk7::scaled_norm(48, x); }

}  // extern "C"
