// The ZK7 kernels' own rules, case by case: the scalar conventions, the
// element-wise table, the vector and matrix kernels (each entry point once)
// and the particular results the factorisations promise for special inputs.
#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "simulations/zk7/kernels/numeric_conventions.h"
#include "simulations/zk7/kernels/zk7_kernels.h"

namespace {

// Feeds the ZK7 kernels small fixed inputs and compares the answers, mostly to the last bit and
// with the sign of zero, through same() and EXPECT_SAME. Kernels with matching signatures share
// one table, whose rows carry a function pointer, the sizes and sometimes the expected value, and
// one loop runs the rows. Expected values are either literals or recomputed beside the check in a
// set order of operations, so regrouping such an expression can change its last bit and fail the
// test. Matrices are flat arrays stored column by column, and the offsets handed to kernels count
// from 1. The tests share only the constants and helpers at the top and may run in any order.
constexpr double NaN = std::numeric_limits<double>::quiet_NaN();
constexpr double Inf = std::numeric_limits<double>::infinity();
constexpr double kPi = 3.141592653589793;

// Equal including the sign of zero; NaN equals NaN.
bool same(double a, double b)
{
    // NaN compares unequal even to itself, so it has to be settled before the == below. Its sign
    // and payload are ignored.
    if (std::isnan(a) || std::isnan(b))
        return std::isnan(a) && std::isnan(b);
    // 0.0 == -0.0 is true, so only signbit tells the two zeros apart.
    return a == b && std::signbit(a) == std::signbit(b);
}

// The arguments are evaluated a second time when the check fails, to print them, so they should
// have no side effects. A caller may stream more text after the macro.
#define EXPECT_SAME(got, want) EXPECT_TRUE(same((got), (want))) << #got << " = " << (got) << ", want " << (want)

// A pattern with negatives, zeros of both signs and one NaN.
std::vector<double> pattern(int n)
{
    // n must be at least 1, because x[0] is written unconditionally.
    std::vector<double> x(n);
    // k % 7 - 3 runs from -3 to 3, and the small ramp k * 1e-3 makes one period differ from the
    // next, so a kernel that reads the wrong element gets a different value. For k = 8 this gives
    // -2 * 0.37 + 0.008 = -0.732.
    for (int k = 0; k < n; ++k)
        x[k] = (k % 7 - 3) * 0.37 + k * 1e-3;
    x[0] = -0.0;
    if (n > 2)
        x[n / 2] = NaN;
    return x;
}

TEST(Zk7Kernels, ScalarConventions)
{
    struct Binary
    {
        const char* what;
        double (*f)(double, double);
        double a, b, want;
    };
    // Several rows fix choices that a plain formula or the standard library would make
    // differently. std::hypot(Inf, NaN) is Inf, but here NaN wins. Squaring 1e300 overflows, so
    // hypot has to scale first. std::fmod(0.3, 0.1) leaves almost 0.1, while rem takes the
    // quotient 2.9999999999999996 as 3 and returns a zero with the sign of the first argument.
    const Binary cases[] = {
        {"atan2", zk7::atan2, NaN, 1, NaN},
        {"atan2", zk7::atan2, Inf, Inf, kPi / 4},
        {"atan2", zk7::atan2, Inf, -Inf, 3 * kPi / 4},
        {"atan2", zk7::atan2, -Inf, -Inf, -3 * kPi / 4},
        {"atan2", zk7::atan2, 1, 0, kPi / 2},
        {"atan2", zk7::atan2, -1, -0.0, -kPi / 2},
        {"atan2", zk7::atan2, 0, 0, 0},
        {"atan2", zk7::atan2, 1, 1, std::atan2(1, 1)},
        {"hypot", zk7::hypot, 3, 4, 5},
        {"hypot", zk7::hypot, -2, 2, 2 * 1.4142135623730951},
        {"hypot", zk7::hypot, NaN, 1, NaN},
        {"hypot", zk7::hypot, Inf, NaN, NaN},
        {"hypot", zk7::hypot, Inf, 1, Inf},
        {"hypot", zk7::hypot, 1e300, 1e300, 1e300 * 1.4142135623730951},
        {"power", zk7::power, NaN, 2, NaN},
        {"power", zk7::power, 2, NaN, NaN},
        {"power", zk7::power, -1, Inf, 1},
        {"power", zk7::power, 2, Inf, Inf},
        {"power", zk7::power, 0.5, -Inf, Inf},
        {"power", zk7::power, 2, -Inf, 0},
        {"power", zk7::power, 0.5, Inf, 0},
        {"power", zk7::power, 5, 0, 1},
        {"power", zk7::power, 5, 1, 5},
        {"power", zk7::power, 4, -1, 0.25},
        {"power", zk7::power, 3, 2, 9},
        {"power", zk7::power, 4, 0.5, 2},
        {"power", zk7::power, -4, 0.5, NaN},
        {"power", zk7::power, -8, 1.0 / 3.0, NaN},
        {"power", zk7::power, -2, 3, -8},
        {"rem", zk7::rem, NaN, 1, NaN},
        {"rem", zk7::rem, Inf, 3, NaN},
        {"rem", zk7::rem, 5, Inf, 5},
        {"rem", zk7::rem, 7, 3, 1},
        {"rem", zk7::rem, -7, 3, -1},
        {"rem", zk7::rem, 0.3, 0.1, 0.0},    // quotient within eps of 3
        {"rem", zk7::rem, -0.3, 0.1, -0.0},
        {"rem", zk7::rem, 5, 0, NaN},
    };
    for (const auto& c : cases)
        EXPECT_TRUE(same(c.f(c.a, c.b), c.want)) << c.what << "(" << c.a << ", " << c.b << ") = " << c.f(c.a, c.b);

    // Halves go away from zero, and -0.4 keeps its sign as -0.0. For 4503599627370497, which is
    // 2^52 + 1, adding 0.5 is a tie that rounds up to the even neighbour, so floor(x + 0.5) would
    // give 4503599627370498. Such integers must come back unchanged.
    const double rounding[][2] = {{2.5, 3}, {-2.5, -3}, {0.4, 0}, {-0.4, -0.0}, {1.5, 2}, {-0.5, -1},
                                  {4503599627370497.0, 4503599627370497.0}, {NaN, NaN}};
    for (const auto& c : rounding)
        EXPECT_SAME(zk7::round(c[0]), c[1]);
    // The maximum is NaN only when both arguments are, whichever side a single NaN stands on.
    EXPECT_SAME(zk7::max_ignoring_nan(NaN, 1), 1.0);
    EXPECT_SAME(zk7::max_ignoring_nan(1, NaN), 1.0);
    EXPECT_SAME(zk7::max_ignoring_nan(NaN, NaN), NaN);
}

TEST(Zk7Kernels, DegreesEpsAndModulo)
{
    // Multiples of 90 give exact 0 and 1 values with a fixed sign of zero, such as -0.0 for
    // cosd(90) and 0.0 for cosd(-90). The entry for 30 goes through the rounded factor pi / 180
    // instead.
    const double degrees[][3] = {// x, sind, cosd
                                 {90, 1, -0.0},  {-90, -1, 0.0}, {180, -0.0, -1}, {-180, -0.0, -1},
                                 {270, -1, 0.0}, {360, 0, 1},    {30, std::sin(30 * 0.017453292519943295), std::cos(30 * 0.017453292519943295)},
                                 {Inf, NaN, NaN}, {-Inf, NaN, NaN}, {NaN, NaN, NaN}};
    for (const auto& c : degrees) {
        // Both kernels overwrite their argument, so each gets its own copy of the angle.
        double s = c[0], co = c[0];
        sind_qM6CUUWM(&s);
        cosd_UVVlKP5g(&co);
        EXPECT_SAME(s, c[1]) << " sind " << c[0];
        EXPECT_SAME(co, c[2]) << " cosd " << c[0];
    }
    // sin(30 * pi / 180) comes out as 0.49999999999999994 in double, and the kernel must keep that
    // result rather than tidy it to 0.5.
    double thirty = 30;
    sind_qM6CUUWM(&thirty);
    EXPECT_NE(thirty, 0.5);

    EXPECT_SAME(eps_aaupOW9k(), 2.220446049250313e-16);
    // eps(x) is the gap from |x| to the next larger double: it doubles from 1 to 2 and stays the
    // same for 1.5. Zero, subnormals and the smallest normal number all give 5e-324, the smallest
    // subnormal.
    const double eps[][2] = {{0, 5e-324}, {2.2250738585072014e-308, 5e-324}, {1e-310, 5e-324},
                             {1, 2.220446049250313e-16}, {-1, 2.220446049250313e-16},
                             {1.5, 2.220446049250313e-16}, {2, 4.440892098500626e-16},
                             {Inf, NaN}, {-Inf, NaN}, {NaN, NaN}};
    for (const auto& c : eps)
        EXPECT_SAME(eps_v8gNP0G5(c[0]), c[1]);

    const double two_pi = 6.283185307179586;
    // Just below seven whole turns: fmod leaves nearly 2 pi, the tolerance
    // makes it a whole multiple.
    const double near_turns = std::nextafter(7 * two_pi, 0.0);
    // Guards the input itself: if fmod already returned 0 here, the near_turns row would pass
    // without the tolerance being needed.
    ASSERT_GT(std::fmod(near_turns, two_pi), 6.0);
    struct Mod
    {
        double (*f)(double);
        double x, want;
    };
    // The moduli are 720, 1 and 2 pi, and negative inputs wrap upwards, so -30 gives 690. Whole
    // multiples give +0.0 even for negative input. The result can equal the modulus: -1e-20 + 720
    // rounds to 720, so code that uses the result as an index or a half-open range has to allow
    // for that.
    const Mod mods[] = {
        {mod_FV92I8sv, -30, 690},     {mod_FV92I8sv, 720, 0.0},    {mod_FV92I8sv, -1440, 0.0},
        {mod_FV92I8sv, -0.0, 0.0},    {mod_FV92I8sv, -1e-20, 720}, {mod_FV92I8sv, 1000, 280},
        {mod_lEvhFNqJ, -0.25, 0.75},  {mod_lEvhFNqJ, 2.5, 0.5},    {mod_lEvhFNqJ, Inf, NaN},
        {mod_svyuCxau, -kPi, kPi},    {mod_svyuCxau, near_turns, 0.0}, {mod_svyuCxau, NaN, NaN},
    };
    for (const auto& c : mods)
        EXPECT_SAME(c.f(c.x), c.want) << " x = " << c.x;
}

TEST(Zk7Kernels, ElementWiseInstances)
{
    struct Unary
    {
        const char* name;
        void (*f)(const double*, double*);
        int    n;
        double exponent;  // 0: absolute value, 1: multiplication
    };
    const Unary unary[] = {
        {"abs_ZNFWhc9w", abs_ZNFWhc9w, 48, 0},       {"abs_b9BAKqpe", abs_b9BAKqpe, 37, 0},
        {"power_3IqTbXG7", power_3IqTbXG7, 1369, 2}, {"power_smnPd3TN", power_smnPd3TN, 37, 2},
        {"power_DaL07Wjs", power_DaL07Wjs, 111, 2},  {"power_K6anoRWe", power_K6anoRWe, 74, 2},
        {"power_baI3R7cu", power_baI3R7cu, 148, 2},  {"power_S4zSs1cr", power_S4zSs1cr, 222, 2},
        {"power_Zgo2KOc1", power_Zgo2KOc1, 333, 2},  {"power_Prgwh6ds", power_Prgwh6ds, 37, 0.5},
        {"power_3gw7RwiO", power_3gw7RwiO, 3, 0.5},  {"power_5xqdnmAB", power_5xqdnmAB, 4, 0.5},
        {"power_5OQd9mJE", power_5OQd9mJE, 9, 0.5},  {"power_saZ8wDGL", power_saZ8wDGL, 8, 1},
    };
    for (const auto& u : unary) {
        // y starts at 7, which no expected result in this table equals, so an element the kernel
        // leaves unwritten shows up.
        std::vector<double> x = pattern(u.n), y(u.n, 7.0);
        u.f(x.data(), y.data());
        for (int k = 0; k < u.n; ++k) {
            // Tags 1 and 2 expect the same product. The tag 0.5 expects a square root with NaN for
            // negative input; -0.0 is not below zero, so it passes to sqrt and stays -0.0.
            const double want = u.exponent == 0 ? std::fabs(x[k])
                                : u.exponent == 1 ? x[k] * x[k]
                                : u.exponent == 2 ? x[k] * x[k]
                                : (x[k] < 0 ? NaN : std::sqrt(x[k]));
            ASSERT_TRUE(same(y[k], want)) << u.name << " [" << k << "] " << x[k] << " -> " << y[k];
        }
        // The first run, into a separate y, is the reference for the in-place run. After this call
        // x no longer holds the input.
        u.f(x.data(), x.data());  // output may be the input
        EXPECT_TRUE(std::equal(x.begin(), x.end(), y.begin(), same)) << u.name;
    }
    double roots[8] = {4, -4, -0.0, 0, 2, Inf, NaN, 1e-310};
    sqrt_YB6hXauI(roots);
    const double want_roots[8] = {2, NaN, -0.0, 0, std::sqrt(2.0), Inf, NaN, std::sqrt(1e-310)};
    for (int k = 0; k < 8; ++k)
        EXPECT_SAME(roots[k], want_roots[k]);

    struct Sum
    {
        // std::function lets kernels that return a scalar, wrapped in lambdas, share the table
        // with those that write one sum per column.
        const char* name;
        std::function<void(const double*, double*)> f;
        int rows, columns;
    };
    const Sum sums[] = {
        {"sum_QKOydNFQ", [](const double* x, double* y) { *y = sum_QKOydNFQ(x); }, 48, 1},
        {"sum_ditYYuGp", [](const double* x, double* y) { *y = sum_ditYYuGp(x); }, 37, 1},
        {"sum_DLvh9ggb", [](const double* x, double* y) { *y = sum_DLvh9ggb(x); }, 720, 1},
        {"sum_PB1FyNR6", sum_PB1FyNR6, 37, 2},  {"sum_NLOcmJ0u", sum_NLOcmJ0u, 37, 3},
        {"sum_c9E3MuMs", sum_c9E3MuMs, 37, 4},  {"sum_NuwcLkDJ", sum_NuwcLkDJ, 37, 9},
        {"sum_hWH3XaZT", sum_hWH3XaZT, 37, 37},
    };
    for (const auto& s : sums) {
        std::vector<double> x(s.rows * s.columns), y(s.columns);
        // The magnitudes cycle through 1e-6, 1e-3, 1, 1e3 and 1e6, so rounding depends on the
        // order of the additions. A sum taken in blocks or backwards would be likely to differ in
        // its last bits.
        for (size_t k = 0; k < x.size(); ++k)
            x[k] = std::sin(1.0 + k) * std::pow(10.0, static_cast<double>(k % 5) * 3 - 6);
        s.f(x.data(), y.data());
        for (int j = 0; j < s.columns; ++j) {
            // Reference sum for column j, strictly from the first row to the last.
            double want = x[j * s.rows];
            for (int i = 1; i < s.rows; ++i)
                want = want + x[i + j * s.rows];
            EXPECT_SAME(y[j], want) << s.name << " column " << j;
        }
        std::fill(x.begin(), x.end(), -0.0);
        s.f(x.data(), y.data());
        EXPECT_SAME(y[0], -0.0) << s.name;  // starts from the first element, not +0
    }

    struct Logical
    {
        // f is null for the counting kernels, which return a double instead of a bool; the loop
        // then picks the kernel by n.
        const char* name;
        std::function<bool(const uint8_t*)> f;
        int  n;
        bool all;
    };
    const Logical logicals[] = {
        {"all_PziZGQGT", all_PziZGQGT, 2, true},     {"all_QLN4kd2g", all_QLN4kd2g, 3, true},
        {"all_hou3z7Od", all_hou3z7Od, 37, true},    {"all_tEuFg3zY", all_tEuFg3zY, 4, true},
        {"any_7dwqRzz6", any_7dwqRzz6, 9, false},    {"any_PpUD1Pbr", any_PpUD1Pbr, 1369, false},
        {"any_XDILeC9G", any_XDILeC9G, 37, false},   {"any_jm8XzjbQ", any_jm8XzjbQ, 8, false},
        {"any_q44sNwYE", any_q44sNwYE, 3, false},    {"any_rlQo3deb", any_rlQo3deb, 2, false},
        {"sum_uFKxmoGq", nullptr, 8, false},         {"sum_tV1HbRg1", nullptr, 80, false},
        {"sum_dwCTFUrQ", nullptr, 100, false},
    };
    for (const auto& l : logicals) {
        // Index 1 stays 0 and index 0 becomes 1 for every length in the table, so this array is
        // mixed even at n = 2.
        std::vector<uint8_t> bytes(l.n, 0);
        for (int k = 0; k < l.n; k += 3)
            bytes[k] = static_cast<uint8_t>(1 + k % 2 * 6);  // 1 and 7 both count as true
        if (!l.f) {
            // One zero in the last place makes the count n - 1, for example 7 of 8, and shows that
            // the kernel reads up to its last element.
            std::fill(bytes.begin(), bytes.end(), 1);
            bytes[l.n - 1] = 0;
            // Any length other than 8 or 80 falls through to the kernel for 100, so a further null
            // row with a new length needs its own branch here.
            auto f = l.n == 8 ? sum_uFKxmoGq : l.n == 80 ? sum_tV1HbRg1 : sum_dwCTFUrQ;
            EXPECT_EQ(f(bytes.data()), l.n - 1.0) << l.name;
            continue;
        }
        std::vector<uint8_t> ones(l.n, 9), zeros(l.n, 0);
        EXPECT_TRUE(l.f(ones.data())) << l.name;
        EXPECT_FALSE(l.f(zeros.data())) << l.name;
        EXPECT_EQ(l.f(bytes.data()), !l.all) << l.name;  // mixed: any true, all false
    }

    // pattern() already holds a NaN at index 684, so with the two infinities all three non-finite
    // kinds are covered.
    std::vector<double> finite = pattern(1369);
    finite[5] = Inf;
    finite[6] = -Inf;
    uint8_t flags[1369];
    isfinite_wyXvRw6Q(finite.data(), flags);
    for (int k = 0; k < 1369; ++k)
        EXPECT_EQ(flags[k], std::isfinite(finite[k]) ? 1 : 0) << k;
    isfinite_gXc7bLTT(finite.data(), flags);
    // The two infinities count 0 each and the finite x[1] counts 1.
    EXPECT_EQ(flags[5] + flags[6] + flags[1], 1);
    EXPECT_TRUE(isfinite_oa3uFRm9(1e308));
    EXPECT_FALSE(isfinite_oa3uFRm9(NaN));
    std::vector<double> matrix(2304, 1.0);
    EXPECT_FALSE(anyNonFinite_5vU6OASH(matrix.data()));
    EXPECT_FALSE(anyNonFinite_zQyWtuwP(matrix.data()));
    matrix[63] = -Inf;
    EXPECT_TRUE(anyNonFinite_zQyWtuwP(matrix.data()));
    // Element 63 is made finite again first, so the next verdict rests on the last element, 2303,
    // alone.
    matrix[63]   = 1;
    matrix[2303] = NaN;
    EXPECT_TRUE(anyNonFinite_5vU6OASH(matrix.data()));
}

TEST(Zk7Kernels, TriuDiagCrossAndNorms)
{
    struct Triu
    {
        void (*f)(double*);
        int m, n;
    };
    for (const Triu& t : {Triu{triu_tcG9k6Xk, 3, 3}, Triu{triu_6rii2cYx, 37, 37}, Triu{triu_AteG7Tye, 16, 8},
                          Triu{triu_nB4sJzo9, 32, 8}}) {
        // Starting from NaN shows that the lower part is assigned: multiplying by a zero mask
        // would leave NaN there. On and above the diagonal the NaN must survive.
        std::vector<double> A(t.m * t.n, NaN);
        t.f(A.data());
        for (int j = 0; j < t.n; ++j)
            for (int i = 0; i < t.m; ++i)
                EXPECT_SAME(A[i + j * t.m], i > j ? 0.0 : NaN) << t.m << "x" << t.n;
    }

    const double v[3] = {1, -2, NaN};
    double       D[9];
    // The fill of 5 reveals off-diagonal elements that are not written. The NaN in v must stay in
    // its own place, which multiplying by an identity matrix would not ensure, since 0 * NaN is
    // NaN.
    std::fill(D, D + 9, 5.0);
    diag_DaI8elBg(v, D);
    const double want_D[9] = {1, 0, 0, 0, -2, 0, 0, 0, NaN};
    for (int k = 0; k < 9; ++k)
        EXPECT_SAME(D[k], want_D[k]);

    const double a[3] = {1, 2, 3}, b[3] = {4, 5, 6};
    double       c[3];
    cross_OemdJEWt(a, b, c);
    EXPECT_SAME(c[0], -3.0);
    EXPECT_SAME(c[1], 6.0);
    EXPECT_SAME(c[2], -3.0);
    // The middle component is 3 * 4 - 1 * 6 = 6. If the kernel stored its first component, -3,
    // before computing this one, the result would be 3 * 4 + 3 * 6 = 30, so it has to finish
    // reading before it writes.
    double self[3] = {1, 2, 3};
    cross_OemdJEWt(self, b, self);  // the result may overwrite an operand
    EXPECT_SAME(self[1], 6.0);

    // 1e-200 squared underflows to 0, so the norm has to scale to return 1e-200.
    const double n2a[2] = {3, 4}, n2b[2] = {1e-200, 0};
    EXPECT_SAME(norm_2rNyXjPF(n2a), 5.0);
    EXPECT_SAME(norm_2rNyXjPF(n2b), 1e-200);
    // The first three numbers are the vector and the fourth is the expected norm. One infinity
    // gives Inf, but two give NaN, as Inf / Inf does when scaling by the largest element.
    const double n3[][4] = {{Inf, 1, 0, Inf}, {Inf, Inf, 0, NaN}, {0, 0, 0, 0}, {1, NaN, 1, NaN}};
    for (const auto& r : n3)
        EXPECT_SAME(norm_PSKgm69o(r), r[3]);
    std::vector<double> long_vector(48, -0.5);
    EXPECT_SAME(norm_WwxnrPXd(long_vector.data()), std::sqrt(12.0));

    struct Nrm
    {
        double x0, x1, want;
    };
    // The squares of 1e-300 and 1e300 leave the range of double. The expected digits include the
    // rounding of the scaled calculation, so they are not simply sqrt(2) times the input.
    for (const Nrm& r : {Nrm{3, 4, 5}, Nrm{1e-300, 1e-300, 1.414213562373095e-300},
                         Nrm{1e300, 1e300, 1.4142135623730952e+300}, Nrm{Inf, Inf, NaN}, Nrm{Inf, 0, Inf}}) {
        const double x[2] = {r.x0, r.x1};
        EXPECT_SAME(xnrm2_u6ayWL9O(2, x, 1), r.want);
        EXPECT_SAME(xnrm2_O8KaULkE(2, x, 1), r.want);
    }
    // The square of 1e-170 underflows to 0. The two kernels differ for a single element: one must
    // return it exactly, the other only to a relative 1e-15.
    const double one[1] = {-1e-170};
    EXPECT_SAME(xnrm2_u6ayWL9O(0, one, 1), 0.0);
    EXPECT_SAME(xnrm2_u6ayWL9O(1, one, 1), 1e-170);  // form A: |x| itself
    EXPECT_NEAR(xnrm2_O8KaULkE(1, one, 1), 1e-170, 1e-185);
}

TEST(Zk7Kernels, VectorKernelInstances)
{
    // y += a x, two arrays with offsets.
    for (auto f : {xaxpy_0qb6qaqu, xaxpy_HaBoLAw0, xaxpy_FqcbiEAI, xaxpy_VSWSFDHv, xaxpy_qxpC6oyI,
                   xaxpy_sF4rZkBf, xaxpy_GsXbndXt, xaxpy_x7m2WoTw, xaxpy_Na0BlkzC, xaxpy_obtGK2wD}) {
        // Offsets 2 and 3 select x[1..3] and y[2..4], so y[2] = 1 + 2 * 1 = 3. The nines lie
        // outside the run and would spoil the result if they were read.
        double x[5] = {9, 1, 2, 3, 9}, y[5] = {1, 1, 1, 1, 1};
        f(3, 2.0, x, 2, y, 3);
        const double want[5] = {1, 1, 3, 5, 7};
        for (int k = 0; k < 5; ++k)
            EXPECT_SAME(y[k], want[k]);
        // Without the early exit for a = 0, the product 0 * NaN would turn y into NaN.
        double nan_x[3] = {NaN, Inf, NaN};
        f(3, 0.0, nan_x, 1, y, 1);  // a = 0: nothing written
        f(3, -0.0, nan_x, 1, y, 1);
        EXPECT_SAME(y[0], 1.0);
        f(2, NaN, x, 2, y, 1);  // NaN a is applied
        EXPECT_SAME(y[1], NaN);
    }
    // Same array, overlapping runs: one element at a time in increasing order.
    for (auto f : {xaxpy_9GdOWXPd, xaxpy_ebFCGbkU, xaxpy_mrfURCEu, xaxpy_c3RXn8Ey, xaxpy_nsrEhE2d}) {
        // Each step reads what the one before wrote: y[1] = 2, then y[2] = 3, then y[3] = 4.
        // Loading the source run before writing would leave y[3] at 2, so these kernels must not
        // be vectorised as if the runs were separate.
        double y[4] = {1, 1, 1, 1};
        f(3, 1.0, 1, y, 2);
        EXPECT_SAME(y[3], 4.0);
    }
    double y2[5] = {0, 2, 3, 10, 20};
    xaxpy_wGTNb7q6(2.0, y2, 4);  // y(4..5) += 2 * y(2..3)
    EXPECT_SAME(y2[3], 14.0);
    EXPECT_SAME(y2[4], 26.0);
    double m2[4] = {1, 2, 3, 4};
    // The second column gains -1 times the first: 3 - 1 = 2 and 4 - 2 = 2.
    xaxpy_j06fr2OF(-1.0, m2);
    EXPECT_SAME(m2[2], 2.0);
    EXPECT_SAME(m2[3], 2.0);

    for (auto f : {xdotc_CPNwYtF9, xdotc_tM2YUUWi, xdotc_zi36Th4b, xdotc_waNrCzwM, xdotc_moD7ukWN}) {
        // Offset 2 skips the 5 in x, so the sum is 1 * 4 + 2 * 5 + 3 * 6 = 32.
        const double x[4] = {5, 1, 2, 3}, y[3] = {4, 5, 6};
        EXPECT_SAME(f(3, x, 2, y, 1), 32.0);
        EXPECT_SAME(f(0, x, 1, y, 1), 0.0);
    }
    // These two take no length and have their own start rules. The first pairs dx[1..2] with
    // dy[1..2]; the second pairs dx[0..1] with dy[1..2].
    const double dx[4] = {9, 2, 3, 9}, dy[4] = {9, 4, 5, 6};
    EXPECT_SAME(xdotc_YqdUUeWI(dx, dy, 2), 2.0 * 4 + 3.0 * 5);
    EXPECT_SAME(xdotc_3gsbgiKu(dx, dy), 9.0 * 5 + 2.0 * 6);

    struct Scal
    {
        std::function<void(double, double*, int)> f;
        int n;
    };
    const Scal scals[] = {{[](double a, double* x, int i) { xscal_H6RwobDn(5, a, x, i); }, 5},
                          {xscal_bezOrNqX, 2}, {xscal_3Ax07P8i, 3}, {xscal_U7JwJ2te, 8},
                          {xscal_dz9oKNBh, 8}, {xscal_aCPcDCk8, 48}};
    for (const auto& s : scals) {
        // The run is x[1] to x[n], with one guard element on each side that must stay 2. Unlike
        // the y += a x kernels, these have no shortcut for a = 0, so replacing the product by a
        // fill with zeros would lose the NaN.
        std::vector<double> x(s.n + 2, 2.0);
        x[1] = NaN;
        s.f(0.0, x.data(), 2);  // a = 0 still multiplies: NaN stays NaN
        EXPECT_SAME(x[0], 2.0);
        EXPECT_SAME(x[1], NaN);
        EXPECT_SAME(x[s.n], 0.0);
        EXPECT_SAME(x[s.n + 1], 2.0);
    }
    double untouched[2] = {1, 2};
    xscal_H6RwobDn(0, 5.0, untouched, 1);
    EXPECT_SAME(untouched[0], 1.0);

    struct Pair
    {
        // Either pointer may be null, where a length has only one of the two kernels; the loop
        // tests both.
        std::function<void(double*, int, int)> swap;
        std::function<void(double*, int, int, double, double)> rot;
        int n;
    };
    const Pair pairs[] = {{xswap_scXwjGD6, xrot_rmi4K99c, 3}, {xswap_mnRdVCBx, xrot_6JWwrrx3, 8},
                          {xswap_xjESbcUg, xrot_aSQ1HtnQ, 8}, {xswap_o8TyjDiI, nullptr, 37},
                          {xswap_EvdxqOiK, xrot_7731qpeN, 48}, {nullptr, xrot_UKCJsAkY, 2}};
    for (const auto& p : pairs) {
        // Two adjacent runs of length n with distinct values, for n = 3: 1, 2, 3 and -4, -5, -6.
        std::vector<double> x(2 * p.n);
        for (int k = 0; k < 2 * p.n; ++k)
            x[k] = k < p.n ? 1.0 + k : -1.0 - k;
        std::vector<double> original = x;
        if (p.swap) {
            p.swap(x.data(), 1, p.n + 1);
            for (int k = 0; k < p.n; ++k)
                EXPECT_TRUE(x[k] == original[p.n + k] && x[p.n + k] == original[k]);
            // The rotation check compares against the original values, so the swap has to be
            // undone first.
            x = original;
        }
        if (p.rot) {
            p.rot(x.data(), 1, p.n + 1, 0.6, 0.8);
            for (int k = 0; k < p.n; ++k) {
                // Both results use the old u and v, so a kernel must not overwrite u before
                // computing the second. For u = 1 and v = -4 they are about -2.6 and -3.2.
                const double u = original[k], v = original[p.n + k];
                EXPECT_SAME(x[k], u * 0.6 + v * 0.8);
                EXPECT_SAME(x[p.n + k], v * 0.6 - u * 0.8);
            }
        }
    }
    double four[4] = {1, 2, 3, 4};
    xswap_P8mqpWkl(four);
    EXPECT_TRUE(four[0] == 3 && four[1] == 4 && four[2] == 1 && four[3] == 2);

    // Plane rotations with the published drotg numbers.
    struct Rotg
    {
        // a and b go in; r comes back in a and z in b.
        double a, b, r, c, s, z;
    };
    // r takes the sign of whichever input is larger in magnitude, hence -5 for (3, -4) and +5 for
    // (-3, 4). z is s when |a| is larger, otherwise 1 / c, or 1 when c is 0 as for (0, 2). The
    // 4.999999999999999 comes from the scaled calculation and is expected as it stands.
    const Rotg rotg[] = {
        {0, 0, 0, 1, 0, 0},
        {3, 4, 4.999999999999999, 0.6000000000000001, 0.8000000000000002, 1.6666666666666665},
        {4, 3, 4.999999999999999, 0.8000000000000002, 0.6000000000000001, 0.6000000000000001},
        {-3, 4, 4.999999999999999, -0.6000000000000001, 0.8000000000000002, 1 / -0.6000000000000001},
        {3, -4, -4.999999999999999, -0.6000000000000001, 0.8000000000000002, 1 / -0.6000000000000001},
        {0, 2, 2, 0, 1, 1},
        {NaN, 1, NaN, NaN, NaN, NaN},
    };
    for (const auto& g : rotg) {
        // c and s start at -7, so a path that forgets to set them, such as the one for two zeros,
        // is noticed.
        double a = g.a, b = g.b, c = -7, s = -7;
        xrotg_tbIHgYng(&a, &b, &c, &s);
        EXPECT_SAME(a, g.r) << g.a << "," << g.b;
        EXPECT_SAME(c, g.c) << g.a << "," << g.b;
        EXPECT_SAME(s, g.s) << g.a << "," << g.b;
        EXPECT_SAME(b, g.z) << g.a << "," << g.b;
    }

    // The index counts from 1 and a tie goes to the first element. Comparisons with NaN are false,
    // so a leading NaN stays the maximum while a later one is passed over.
    const double amax[][4] = {{1, 5, -5, 2}, {NaN, 5, 0, 1}, {5, NaN, 0, 1}, {-1, -3, 3.5, 3}};
    for (const auto& r : amax)
        EXPECT_EQ(ixamax_6sQfhNiu(3, r, 1), static_cast<int>(r[3]));
    EXPECT_EQ(ixamax_6sQfhNiu(0, amax[0], 1), 0);
    EXPECT_EQ(ixamax_6sQfhNiu(1, amax[1], 1), 1);

    double block[20] = {};
    EXPECT_EQ(ilazlc_VYIvVlZh(4, 5, block, 1, 4), 0);
    // NaN != 0 is true, so a NaN counts as a non-zero element.
    block[2 * 4 + 1] = NaN;  // column 3
    EXPECT_EQ(ilazlc_VYIvVlZh(4, 5, block, 1, 4), 3);
    EXPECT_EQ(ilazlc_VYIvVlZh(0, 5, block, 1, 4), 0);
    // With a negative column count there is nothing to scan, and the count itself comes back.
    EXPECT_EQ(ilazlc_VYIvVlZh(4, -2, block, 1, 4), -2);
}

TEST(Zk7Kernels, MatrixVectorAndRankOneUpdates)
{
    struct Gemv
    {
        void (*f)(int, int, const double*, int, const double*, int, double*);
        int  lda;
        bool returns_for_no_rows;
    };
    for (const Gemv& g : {Gemv{xgemv_iIjKp2rl, 8, false}, Gemv{xgemv_sD8xxxLD, 37, true}}) {
        std::vector<double> A(g.lda * 4), x(g.lda + 2);
        for (size_t k = 0; k < A.size(); ++k)
            A[k] = 0.25 * static_cast<double>(k % 11) - 1;
        for (size_t k = 0; k < x.size(); ++k)
            x[k] = 1.0 / (1.0 + k);
        double y[3] = {9, 9, 9};
        // The block starts at A[1] and the vector at x[2]. Each y[j] is column j times x, so this
        // is the product with the transposed matrix.
        g.f(5, 3, A.data(), 2, x.data(), 3, y);
        for (int j = 0; j < 3; ++j) {
            double c = 0;
            for (int i = 0; i < 5; ++i)
                c = c + A[1 + i + j * g.lda] * x[2 + i];
            EXPECT_SAME(y[j], c);
        }
        double y0[2] = {9, 9};
        // With no rows one kernel returns before touching y and the other has already cleared it,
        // so their callers cannot rely on the same result.
        g.f(0, 2, A.data(), 1, x.data(), 1, y0);
        EXPECT_SAME(y0[0], g.returns_for_no_rows ? 9.0 : 0.0);
    }

    struct Gerc
    {
        void (*f)(int, int, double, int, const double*, double*, int);
        int lda;
    };
    for (const Gerc& g : {Gerc{xgerc_3TFSIQPs, 8}, Gerc{xgerc_vU9dhdQ0, 37}}) {
        // x is the first column, the block the next two columns.
        std::vector<double> A(g.lda * 3, 1.0);
        // x = (2, Inf). For y = 0 the column has to be skipped, since Inf * 0 would write NaN. For
        // y = 3 the factor is -0.5 * 3 = -1.5, giving 2 * -1.5 + 1 = -2 and -Inf.
        A[0] = 2;
        A[1] = Inf;
        const double y[2] = {0.0, 3.0};
        g.f(2, 2, -0.5, 1, y, A.data(), g.lda + 1);
        EXPECT_SAME(A[g.lda], 1.0);  // y(1) = 0: column untouched despite the Inf in x
        EXPECT_SAME(A[g.lda + 1], 1.0);
        EXPECT_SAME(A[2 * g.lda], 2 * -1.5 + 1);
        EXPECT_SAME(A[2 * g.lda + 1], -Inf);
        g.f(2, 2, 0.0, 1, y, A.data(), g.lda + 1);  // alpha = 0: nothing
        EXPECT_SAME(A[2 * g.lda], -2.0);
    }
}

TEST(Zk7Kernels, ReflectorsAndQrSpecialCases)
{
    // First column (3, 4): beta -5, tau 1.6, stored tail 0.5.
    for (auto f : {xzlarfg_RfcAzCbO, xzlarfg_VQqjPwpa, xzlarfg_k3A2HbWD}) {
        // beta is the norm with the opposite sign to alpha, -5. Then tau = (-5 - 3) / -5 = 1.6 and
        // the tail is 4 / (3 + 5) = 0.5. The length 2 counts alpha as well as the tail.
        double alpha = 3, x[2] = {0, 4};
        EXPECT_SAME(f(2, &alpha, x, 2), 1.6);
        EXPECT_SAME(alpha, -5.0);
        EXPECT_SAME(x[1], 0.5);
        double zero_tail[3] = {0, 0, 0}, a = -2;
        EXPECT_SAME(f(4, &a, zero_tail, 1), 0.0);  // zero tail: tau 0, alpha kept with its sign
        EXPECT_SAME(a, -2.0);
    }
    // Sixteen equal elements have norm 4 * 1e-300, so alpha ends near -4e-300.
    double tiny_alpha = 1e-300, tiny_tail[15];
    std::fill(tiny_tail, tiny_tail + 15, 1e-300);
    xzlarfg_k3A2HbWD(16, &tiny_alpha, tiny_tail, 1);  // runs the rescaling loop
    EXPECT_NEAR(tiny_alpha / -4e-300, 1.0, 1e-15);

    double A2[4] = {3, 4, 1, 2}, tau2[2];
    xgeqrf_ttUf517x(A2, tau2);
    EXPECT_SAME(A2[0], -5.0);
    EXPECT_SAME(tau2[0], 1.6);
    // The last row of a square matrix has nothing below the diagonal to eliminate, so its tau is
    // 0.
    EXPECT_SAME(tau2[1], 0.0);
    double Q2[4], R2[4];
    const double first34[4] = {3, 4, 1, 2};
    qr_nLQa6NU3(first34, Q2, R2);
    // 1 - 1.6 gives -0.6000000000000001 in double, and -1.6 * 0.5 gives -0.8.
    EXPECT_SAME(Q2[0], -0.6000000000000001);
    EXPECT_SAME(Q2[1], -0.8);
    EXPECT_SAME(R2[1], 0.0);

    // Reflector application: H C by hand; rows past the trimmed v are
    // neither read nor written.
    struct Larf
    {
        void (*f)(int, int, int, double, double*, int, double*);
        int lda;
    };
    for (const Larf& l : {Larf{xzlarf_BIYra8jl, 37}, Larf{xzlarf_hEYdy6qg, 32}, Larf{xzlarf_W3QwCSQL, 8}}) {
        std::vector<double> C(l.lda * 3, 0.0);
        // v is stored in the first column of C, as a factorisation leaves it, and the block it
        // acts on starts one column later.
        const double v[3] = {1, 0.5, 0}, tau = 1.6;
        for (int i = 0; i < 3; ++i)
            C[i] = v[i];
        for (int j = 1; j < 3; ++j)
            for (int i = 0; i < 3; ++i)
                C[i + j * l.lda] = 1.0 + i + 3 * j;
        C[2 + 2 * l.lda] = NaN;  // the row of v's trailing zero
        std::vector<double> before = C;
        double work[2];
        l.f(3, 2, 1, tau, C.data(), l.lda + 1, work);
        for (int j = 1; j < 3; ++j) {
            // For the first block column (4, 5, 6), w = 4 + 0.5 * 5 = 6.5, so the new values are
            // about -6.4 and -0.2, and the 6 stays.
            const double w = before[j * l.lda] + 0.5 * before[1 + j * l.lda];
            EXPECT_SAME(C[j * l.lda], before[j * l.lda] - tau * w);
            EXPECT_SAME(C[1 + j * l.lda], before[1 + j * l.lda] - tau * 0.5 * w);
        }
        EXPECT_SAME(C[2 + 2 * l.lda], NaN);
        EXPECT_SAME(C[2 + l.lda], before[2 + l.lda]);
        l.f(3, 2, 1, 0.0, C.data(), l.lda + 1, work);  // tau 0: nothing
    }

    // Zero matrix: nothing moves, Q = I, R = 0, E = 1..8.
    double Z[64] = {}, Q[64], R[64], E[8];
    qr_dysx2wco(Z, Q, R, E);
    for (int j = 0; j < 8; ++j) {
        EXPECT_EQ(E[j], j + 1.0);
        for (int i = 0; i < 8; ++i) {
            EXPECT_EQ(Q[i + 8 * j], i == j ? 1.0 : 0.0);  // below the diagonal: -tau * 0 = -0
            EXPECT_SAME(R[i + 8 * j], 0.0);
        }
    }
    // Two columns of equal largest norm: the left one is taken first.
    double P[64];
    for (int k = 0; k < 64; ++k)
        P[k] = (k % 8 == k / 8) ? 1.0 : 0.0;
    // Columns 3 and 5 both get norm sqrt(10). They are orthogonal, so eliminating the first leaves
    // the norm of the other intact and it is chosen next.
    P[2 * 8 + 0] = P[4 * 8 + 1] = 3;
    qr_FgNHmSB7(P, Q, R, E);
    EXPECT_EQ(E[0], 3.0);
    EXPECT_EQ(E[1], 5.0);

    const double I3[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1};
    double       X3[9];
    qr_Dg3TNkjm(I3, X3);
    for (int k = 0; k < 9; ++k)
        EXPECT_SAME(X3[k], I3[k]);

    // A column of order 1e-300 keeps its magnitude through the rescaling.
    double T[128], X16[128];
    // The first of the eight columns of length 16 has norm 4e-300; the cosines keep the others at
    // ordinary size.
    for (int k = 0; k < 128; ++k)
        T[k] = k < 16 ? 1e-300 : std::cos(1.0 * k);
    qr_6TZXWHbi(T, X16);
    EXPECT_NEAR(X16[0] / -4e-300, 1.0, 1e-15);
}

TEST(Zk7Kernels, SvdAndPinvSpecialCases)
{
    // Zero matrices: s = 0, U the leading identity columns, V = I.
    double Z[64] = {}, U[64], s[8], V[64];
    svd_Pq8kiyIN(Z, U, s, V);
    for (int j = 0; j < 8; ++j) {
        EXPECT_SAME(s[j], 0.0);
        for (int i = 0; i < 8; ++i) {
            EXPECT_SAME(U[i + 8 * j], i == j ? 1.0 : 0.0);
            EXPECT_SAME(V[i + 8 * j], i == j ? 1.0 : 0.0);
        }
    }
    double U3[24], s3[3], V3[9];
    svd_P56DuV46(Z, U3, s3, V3);
    for (int j = 0; j < 3; ++j)
        for (int i = 0; i < 8; ++i)
            EXPECT_SAME(U3[i + 8 * j], i == j ? 1.0 : 0.0);

    // diag(-1, 2): s = (2, 1), U = [[0, -1], [1, 0]], V = [[0, 1], [1, 0]].
    const double D2[4] = {-1, 0, 0, 2};
    double       U2[4], s2[2], V2[4];
    svd_YrbqjBoX(D2, U2, s2, V2);
    // Stored by columns. Singular values are not negative, so the sign of -1 has to go into U
    // while V stays positive.
    const double want_U2[4] = {0, 1, -1, 0}, want_V2[4] = {0, 1, 1, 0};
    EXPECT_SAME(s2[0], 2.0);
    EXPECT_SAME(s2[1], 1.0);
    for (int k = 0; k < 4; ++k) {
        EXPECT_EQ(U2[k], want_U2[k]) << k;
        EXPECT_EQ(V2[k], want_V2[k]) << k;
    }
    // diag(1, 2, 3): s = (3, 2, 1), U = V = the anti-diagonal.
    const double D3[9] = {1, 0, 0, 0, 2, 0, 0, 0, 3};
    double       Ua[9], sa[3], Va[9];
    svd_ZVGiYwbP(D3, Ua, sa, Va);
    for (int k = 0; k < 3; ++k)
        EXPECT_SAME(sa[k], 3.0 - k);
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) {
            EXPECT_EQ(Ua[i + 3 * j], i + j == 2 ? 1.0 : 0.0);
            EXPECT_EQ(Va[i + 3 * j], i + j == 2 ? 1.0 : 0.0);
        }

    // One non-finite element: U, V all NaN; S NaN on the diagonal only.
    double A[64];
    for (int k = 0; k < 64; ++k)
        A[k] = std::sin(1.0 + k);
    A[17] = Inf;
    double S[64];
    svd_HPlct22K(A, U, S, V);
    for (int k = 0; k < 64; ++k) {
        EXPECT_SAME(U[k], NaN);
        EXPECT_SAME(V[k], NaN);
        // In an 8 x 8 matrix stored by columns, the diagonal sits at multiples of 9.
        EXPECT_SAME(S[k], k % 9 == 0 ? NaN : 0.0);
    }

    // Pseudo-inverse: NaN or infinity anywhere gives all NaN, for both sizes.
    for (double bad : {NaN, Inf, -Inf}) {
        for (auto f : {pinv_aNkzRWeJ, pinv_rO2cDoWT, pinv_MWBzNshY}) {
            double B[64], X[64];
            for (int k = 0; k < 64; ++k)
                B[k] = std::cos(1.0 + k);
            // The bad value goes into the last element of the input, 63 for 8 x 8 and 23 for 8 x
            // 3, so a check that stops early would miss it.
            B[f == pinv_aNkzRWeJ ? 63 : 23] = bad;
            const int size = f == pinv_aNkzRWeJ ? 64 : 24;
            f(B, X);
            for (int k = 0; k < size; ++k)
                EXPECT_SAME(X[k], NaN);
        }
    }
    double X[64];
    pinv_aNkzRWeJ(Z, X);
    for (double x : X)
        EXPECT_SAME(x, 0.0);
    // Unit columns of 8 x 3: ones at (1,1), (2,2), (3,3) of the 3 x 8 result.
    double E3[24] = {}, X3[24];
    E3[0] = E3[9] = E3[18] = 1;
    pinv_rO2cDoWT(E3, X3);
    for (int j = 0; j < 8; ++j)
        for (int i = 0; i < 3; ++i)
            EXPECT_SAME(X3[i + 3 * j], i == j ? 1.0 : 0.0);
    // A singular value exactly at the tolerance 8 eps(s1) is dropped, and the
    // ones after it; one a step above it is kept.
    const double tol = 8 * 2.220446049250313e-16;
    for (double last : {tol, std::nextafter(tol, 1.0)}) {
        double Dg[64] = {};
        // In descending order, so 1 is s1 and sets the tolerance, and the last entry is the one on
        // trial.
        const double diagonal[8] = {1, 0.5, 0.25, 0.125, 1e-3, 1e-6, 1e-9, last};
        for (int k = 0; k < 8; ++k)
            Dg[k * 9] = diagonal[k];
        pinv_aNkzRWeJ(Dg, X);
        // The allowed error is relative, 1e-15 of the expected reciprocal, because these range
        // from 1 to 1e9.
        for (int k = 0; k < 7; ++k)
            EXPECT_NEAR(X[k * 9], 1 / diagonal[k], 1e-15 / diagonal[k]);
        // Only a value strictly above the tolerance is inverted. At the tolerance the element is
        // exactly 0; one step higher it is about 5.6e14, so changing > to >= in the kernel would
        // fail here.
        EXPECT_SAME(X[63], last == tol ? 0.0 : 1 / last);
    }
}

}  // namespace
