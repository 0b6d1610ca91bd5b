// Cholesky rank-one update and downdate, and the 8 x 8 LU solve: thin
// wrappers over the size-templated cores.
#include "simulations/zk7/kernels/kernel_core.h"
#include "simulations/zk7/kernels/zk7_kernels.h"

using namespace zk7;

extern "C" {

void cholupdate_XwLOo2m3(const double R[9], const double x[3], double R1[9]) { cholesky_update<3>(R, x, R1); }

void cholupdate_jlMiDhtn(const double R[1369], const double x[37], double R1[1369], double* p)
{
    *p = cholesky_downdate<37>(R, x, R1);
}

// Works in place on the leading n x n block of a 48-row array, so the column stride stays 48
// whatever n is. x is used up as scratch.
void rankOneCholeskyUpdateInPlace_Mk22W0qN(double R[2304], double x[48], uint32_t n)
{
    const int order = static_cast<int>(n);
    if (order <= 0)
        return;
    auto r = [&](int i, int j) -> double& { return R[(i - 1) + (j - 1) * 48]; };
    for (int i = 1; i <= order; ++i) {
        // Rotation i folds x[i-1] into the diagonal: r(i,i) = 3 and x = 4 give s = 0.8, c = 0.6, a
        // new diagonal of 5 and x = 0.
        const double theta = zk7::atan2(x[i - 1], r(i, i));
        const double s     = std::sin(theta);
        const double c     = std::cos(theta);
        for (int j = i; j <= order; ++j) {
            const double t = r(i, j);
            r(i, j)        = s * x[j - 1] + c * t;
            x[j - 1]       = c * x[j - 1] - s * t;
        }
        for (int k = i + 1; k <= order; ++k)
            r(k, i) = 0.0;
    }
}

void mldivide_Pstk5FR5(const double A[64], double B[24]) { lu_solve<8, 3>(A, B); }

}  // extern "C"
