// Cholesky rank-one changes, the stable sorts, table lookup, circular shift
// and the LU solve against numpy/scipy.
#include <algorithm>
#include <cmath>
#include <string>

#include <gtest/gtest.h>

#include "matrix_check.h"
#include "simulations/zk7/kernels/kernel_core.h"
#include "simulations/zk7/kernels/zk7_kernels.h"

using namespace zk7test;

namespace {

// The leading n x n block of an array with leading dimension ld.
Matrix block(const double* A, int ld, int n)
{
    Matrix B(static_cast<size_t>(n) * n);
    for (int j = 0; j < n; ++j)
        for (int i = 0; i < n; ++i)
            B[i + j * n] = A[i + j * ld];
    return B;
}

// R with every row turned so that its diagonal entry is not negative.
Matrix rows_signed(Matrix R, int n)
{
    // Negating a whole row leaves R^T R unchanged, so Cholesky factors that differ only in row
    // signs become comparable. A row (-2, 3) turns into (2, -3); a zero diagonal is left alone.
    for (int i = 0; i < n; ++i)
        if (R[i + i * n] < 0)
            for (int j = 0; j < n; ++j)
                R[i + j * n] = -R[i + j * n];
    return R;
}

// ||R1^T R1 - (R^T R + sign x x^T)|| / ||R||^2.
double metric_error(const Matrix& R1, const Matrix& R, const double* x, int n, double sign)
{
    // The products cancel any row signs, so R1 can be passed here without going through
    // rows_signed first.
    Matrix lhs = multiply(R1, R1, n, n, n, true), rhs = multiply(R, R, n, n, n, true);
    for (int j = 0; j < n; ++j)
        for (int i = 0; i < n; ++i)
            rhs[i + j * n] += sign * x[i] * x[j];
    return distance(lhs, rhs) / (frobenius(R) * frobenius(R));
}

TEST(Zk7KernelsPeer, CholeskyChangesMatchScipy)
{
    bool ok    = false;
    auto cases = peer_cases("chol", ok);
    ASSERT_TRUE(ok);
    ASSERT_EQ(cases.size(), 10u);
    for (const PeerCase& c : cases) {
        // Each case stores its m x m factor by columns with x right behind it, so for m = 48 x
        // starts at element 2304.
        const double* x = c.A.data() + c.m * c.m;
        if (c.kind == "up3" || c.kind == "down37") {
            const int n = c.m;
            Matrix    R(c.A.begin(), c.A.begin() + n * n), R1(R.size());
            // Only the 37 x 37 downdate receives status; starting at -1 means the check for 0
            // passes only if the kernel really wrote it.
            double    status = -1;
            if (n == 3)
                cholupdate_XwLOo2m3(R.data(), x, R1.data());
            else
                cholupdate_jlMiDhtn(R.data(), x, R1.data(), &status);
            if (n == 37) {
                EXPECT_EQ(status, 0.0) << c.kind;
            }
            // The first bound needs no reference factor; the second compares with scipy once the
            // row signs agree.
            EXPECT_LE(metric_error(R1, R, x, n, n == 3 ? 1.0 : -1.0), 1e-14) << c.kind;
            EXPECT_LE(distance(rows_signed(R1, n), c.ref.at("chol")), 1e-12 * frobenius(R1)) << c.kind;
            continue;
        }
        // In place on the leading n x n block of a 48 x 48 factor whose other
        // entries (lower triangle of the block included) hold markers.
        const int n = std::stoi(c.kind.substr(7));
        Matrix    R(c.A.begin(), c.A.begin() + 48 * 48), xw(x, x + 48);
        // Every marker is distinct and exact in a double (row 5, column 2 gives 1101), so a moved
        // entry is caught as well as an overwritten one.
        for (int j = 0; j < 48; ++j)
            for (int i = 0; i < 48; ++i)
                if (i >= n || j >= n || i > j)
                    R[i + j * 48] = 1000.0 + i + 48 * j;
        const Matrix before = R;
        rankOneCholeskyUpdateInPlace_Mk22W0qN(R.data(), xw.data(), static_cast<uint32_t>(n));
        for (int j = 0; j < 48; ++j)
            for (int i = 0; i < 48; ++i) {
                if (i >= n || j >= n) {
                    ASSERT_EQ(R[i + j * 48], before[i + j * 48]) << n << " " << i << "," << j;
                } else if (i > j) {
                    ASSERT_EQ(R[i + j * 48], 0.0) << n << " " << i << "," << j;
                }
            }
        // Only the tail of xw must survive; its first n entries may be used as workspace.
        for (int i = n; i < 48; ++i)
            ASSERT_EQ(xw[i], x[i]);
        // For n = 0 the loops above have already shown that nothing changed. No rows_signed is
        // applied here, because this kernel itself must return a diagonal that is not negative.
        if (n > 0) {
            const Matrix B = block(R.data(), 48, n);
            for (int i = 0; i < n; ++i)
                EXPECT_GE(B[i + i * n], 0.0);
            EXPECT_LE(distance(B, c.ref.at("chol")), 1e-12 * frobenius(B)) << n;
        }
    }
}

TEST(Zk7KernelsPeer, SortsEqualStableArgsortWithNanLast)
{
    bool ok    = false;
    auto cases = peer_cases("sort", ok);
    ASSERT_TRUE(ok);
    ASSERT_EQ(cases.size(), 3000u);
    for (size_t t = 0; t < cases.size(); ++t) {
        const PeerCase& c = cases[t];
        Matrix          x = c.A;
        std::vector<int> idx(x.size());
        if (c.m == 80)
            sort_q5No1yIw(x.data(), idx.data());
        else
            sort_uxmBKFq1(x.data(), idx.data());
        const Matrix& expected = c.ref.at("argsort");
        for (int k = 0; k < c.m; ++k) {
            // Positions count from one, and ties must keep their input order: keys 2, 1, 2 give 2,
            // 1, 3.
            ASSERT_EQ(idx[k], expected[k]) << "vector " << t << " position " << k;
            const double v = c.A[idx[k] - 1];
            // NaN never equals itself, so it needs its own branch.
            ASSERT_TRUE(std::isnan(v) ? std::isnan(x[k]) : x[k] == v) << "vector " << t << " position " << k;
        }
    }
}

TEST(Zk7KernelsPeer, TableLookupAndCircularShiftMatchNumpy)
{
    bool ok    = false;
    auto cases = peer_cases("interp", ok);
    ASSERT_TRUE(ok);
    ASSERT_EQ(cases.size(), 200u);
    for (const PeerCase& c : cases) {
        // A holds seven breakpoints, seven table values and seven query points, hence the offset
        // 14 below.
        const double* xb = c.A.data();
        const double* yb = xb + 7;
        double        scale = 0;
        // The tolerance follows the largest table value: 100 allows an error of 4e-14.
        for (int k = 0; k < 7; ++k)
            scale = std::max(scale, std::fabs(yb[k]));
        for (int k = 0; k < 7; ++k)
            EXPECT_NEAR(interp1_ax531XZi(xb, yb, xb[14 + k]), c.ref.at("interp")[k], 4e-16 * scale);
    }

    auto rolls = peer_cases("roll", ok);
    ASSERT_TRUE(ok);
    ASSERT_EQ(rolls.size(), 1u);
    for (const auto& [tag, expected] : rolls[0].ref) {
        // The shift works in place, so each tag needs a fresh copy or the shifts would add up.
        // Entries only move, so equality is exact.
        Matrix x = rolls[0].A;
        circshift_vhOTyVLR(x.data(), std::stod(tag.substr(4)));
        EXPECT_EQ(x, expected) << tag;
    }
}

TEST(Zk7KernelsPeer, LuSolveMatchesNumpyAndScipyPivots)
{
    bool ok    = false;
    auto cases = peer_cases("lu", ok);
    ASSERT_TRUE(ok);
    ASSERT_EQ(cases.size(), 60u);
    for (size_t t = 0; t < cases.size(); ++t) {
        const PeerCase& c = cases[t];
        // X enters as the right-hand sides and is overwritten with the solution.
        Matrix          A(c.A.begin(), c.A.begin() + 64), X(c.A.begin() + 64, c.A.end());
        mldivide_Pstk5FR5(A.data(), X.data());
        const Matrix& reference = c.ref.at("solve");
        // The allowed error grows with the condition number: 1000 permits a relative error of
        // 8e-13.
        EXPECT_LE(distance(X, reference), 8e-16 * c.ref.at("cond")[0] * frobenius(reference)) << t;
        // This relies on the solve above leaving A unchanged.
        Matrix LU = A;
        int    ipiv[8];
        zk7::lu_factor<8>(LU.data(), ipiv);
        // lu_factor counts rows from zero and the reference from one.
        for (int k = 0; k < 8; ++k)
            EXPECT_EQ(ipiv[k] + 1, c.ref.at("piv")[k]) << t << " step " << k;
    }
}

TEST(Zk7KernelsPeer, LuSolveResidualOnHilbert8)
{
    Matrix A(64), B(24), X;
    // Hilbert matrices are so ill-conditioned that the solution itself may lose many digits, while
    // a pivoted solve still leaves a small residual, which is what gets bounded.
    for (int j = 0; j < 8; ++j)
        for (int i = 0; i < 8; ++i)
            A[i + j * 8] = 1.0 / (i + j + 1);
    for (int k = 0; k < 24; ++k)
        B[k] = std::sin(k + 1.0);
    // B must stay intact for the residual, as the solve overwrites X.
    X = B;
    mldivide_Pstk5FR5(A.data(), X.data());
    const Matrix AX = multiply(A, X, 8, 8, 3);
    EXPECT_LE(distance(AX, B), 1e-14 * frobenius(A) * frobenius(X));
}

}  // namespace
