// Stable sorts with their permutation, table lookup, the Dormand-Prince
// dense output and the circular shifts.
#include <cstring>

#include "simulations/zk7/kernels/kernel_core.h"
#include "simulations/zk7/kernels/zk7_kernels.h"

using namespace zk7;

namespace {

// Rows of the continuous extension: weight of stage j at s^1 .. s^4.
constexpr double kDenseOutput[7][4] = {
    {1.0, -183.0 / 64.0, 37.0 / 12.0, -145.0 / 128.0},
    {0.0, 0.0, 0.0, 0.0},
    {0.0, 1500.0 / 371.0, -1000.0 / 159.0, 1000.0 / 371.0},
    {0.0, -125.0 / 32.0, 125.0 / 12.0, -375.0 / 64.0},
    {0.0, 9477.0 / 3392.0, -729.0 / 106.0, 25515.0 / 6784.0},
    {0.0, -11.0 / 7.0, 11.0 / 3.0, -55.0 / 28.0},
    {0.0, 3.0 / 2.0, -4.0, 5.0 / 2.0},
};

// Rotates the n elements of x towards higher indices by m (0 <= m <= n).
void rotate_up(double* x, int n, int m)
{
    if (m <= 0 || m >= n)
        return;
    // Only the shorter side of the rotation is parked here, at most n / 2 elements, so 360 doubles
    // serve arrays up to 720 long. A longer x needs a larger buffer.
    double held[360];
    if (m <= n / 2) {
        std::memcpy(held, x + n - m, sizeof(double) * m);
        std::memmove(x + m, x, sizeof(double) * (n - m));
        std::memcpy(x, held, sizeof(double) * m);
    } else {
        // Up by m equals down by n - m. With n = 8 and m = 7, one element is saved and seven are
        // moved.
        const int k = n - m;
        std::memcpy(held, x, sizeof(double) * k);
        std::memmove(x, x + k, sizeof(double) * (n - k));
        std::memcpy(x + n - k, held, sizeof(double) * k);
    }
}

}  // namespace

extern "C" {

void merge_CezbfBmT(int* idx, double* x, int offset, int np, int nq, int* iwork, double* xwork)
{
    merge_runs(idx, x, offset, np, nq, iwork, xwork);
}

void merge_sN1wzGfH(int* idx, double* x, int offset, int np, int nq, int* iwork, double* xwork)
{
    merge_runs(idx, x, offset, np, nq, iwork, xwork);
}

void sort_q5No1yIw(double x[80], int idx[80]) { stable_sort<80>(x, idx, merge_CezbfBmT); }
void sort_uxmBKFq1(double x[100], int idx[100]) { stable_sort<100>(x, idx, merge_sN1wzGfH); }

double interp1_ax531XZi(const double xb[7], const double yb[7], double xi)
{
    if (std::isnan(xi) || xi > 1.5707963267948966)
        return kNaN;
    for (int k = 0; k < 7; ++k)
        if (std::isnan(xb[k]))
            return kNaN;
    // Bisection over one-based positions keeps low between 1 and 6, so xb[low] and yb[low] stay
    // inside the tables.
    int low = 1, high = 7;
    while (high > low + 1) {
        const int mid = (low + high) / 2;
        if (xi >= xb[mid - 1])
            low = mid;
        else
            high = mid;
    }
    const double y0 = yb[low - 1], y1 = yb[low];
    const double r  = (xi - xb[low - 1]) / (xb[low] - xb[low - 1]);
    // Returning the node value directly keeps a NaN or infinite neighbour out of the result, since
    // 0 * infinity is NaN.
    if (r == 0.0)
        return y0;
    if (r == 1.0)
        return y1;
    if (y0 == y1)
        return y0;
    return (1.0 - r) * y0 + r * y1;
}

void ntrp45_abNlVo49(double t, double t0, const double y0[6], double h, const double f[42], double y[6])
{
    const double s = (t - t0) / h;
    for (int i = 0; i < 6; ++i) {
        // Only stage 0 has a weight at s^1, and it is added below as h * f[i], so the loop starts
        // at p = 1. At s = 1 the four weights of stage 0 add up to 35/384.
        double sums[4] = {};
        for (int p = 1; p < 4; ++p)
            for (int j = 0; j < 7; ++j)
                sums[p] = sums[p] + kDenseOutput[j][p] * (h * f[i + 6 * j]);
        y[i] = y0[i] + s * (h * f[i] + s * (sums[1] + s * (sums[2] + s * sums[3])));
    }
}

void circshift_01ORSdpe(double x[64]) { rotate_up(x, 64, 56); }

void circshift_Xtr2xgWd(double x[56])
{
    // Each column of 8 goes up by 7, which is down by one: its first element ends up last.
    for (int c = 0; c < 7; ++c)
        rotate_up(x + 8 * c, 8, 7);
}

void circshift_vhOTyVLR(double x[720], double n)
{
    if (!(std::fabs(n) < 2147483648.0))
        return;  // outside the shifts the routine takes; NaN included
    int m = static_cast<int>(std::fabs(n));
    if (m > 720)
        m %= 720;
    if (m == 720 || m == 0)
        return;
    // Here m is 1 to 719. A negative n becomes the complementary upward shift: n = -725 gives m =
    // 5 and rotates up by 715.
    rotate_up(x, 720, n >= 0.0 ? m : 720 - m);
}

}  // extern "C"
