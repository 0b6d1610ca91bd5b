// QR, SVD, pseudo-inverse and norm kernels against numpy/scipy on seeded
// random, ill-conditioned, rank-deficient and 1e+-300-scaled matrices.
#include <algorithm>
#include <cmath>
#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "matrix_check.h"
#include "simulations/zk7/kernels/kernel_core.h"
#include "simulations/zk7/kernels/zk7_kernels.h"

using namespace zk7test;

namespace {

std::string label(const PeerCase& c)
{
    return c.kind + " " + std::to_string(c.m) + "x" + std::to_string(c.n);
}

// Upper triangle of an m x n compact factorisation.
Matrix upper(const Matrix& X, int m, int n)
{
    Matrix R(X.size(), 0.0);
    for (int j = 0; j < n; ++j)
        for (int i = 0; i <= std::min(j, m - 1); ++i)
            R[i + j * m] = X[i + j * m];
    return R;
}

// A with its columns permuted by E (from 1).
Matrix permuted(const Matrix& A, int m, const Matrix& E)
{
    Matrix P(A.size());
    for (size_t j = 0; j < E.size(); ++j)
        for (int i = 0; i < m; ++i)
            P[i + j * m] = A[i + (static_cast<int>(E[j]) - 1) * m];
    return P;
}

// R against scipy's. With pivots, columns are matched by the pivot they
// came from, and a rank-deficient matrix is compared in its first `rows`
// rows only: the order of the columns left over once the rank is exhausted
// rests on rounding noise.
void expect_r_matches(const PeerCase& c, const Matrix& R, int rows, const Matrix& E = {})
{
    const Matrix& theirs = c.ref.at("qr_r");
    const Matrix* P      = c.ref.count("qr_p") ? &c.ref.at("qr_p") : nullptr;
    Matrix        difference;
    for (int j = 0; j < c.n; ++j) {
        int jj = j;
        if (!E.empty() && P)
            jj = static_cast<int>(std::find(P->begin(), P->end(), E[j]) - P->begin());
        ASSERT_LT(jj, c.n);
        for (int i = 0; i < std::min(rows, c.m); ++i)
            difference.push_back(R[i + j * c.m] - theirs[i + jj * c.m]);
    }
    EXPECT_LE(frobenius(difference), 1e-14 * frobenius(c.A)) << label(c);
}

void expect_factorisation(const PeerCase& c, const Matrix& Q, const Matrix& R, const Matrix& AP)
{
    EXPECT_LE(orthogonality(Q, c.m, c.m), 1e-15 * c.m) << label(c);
    EXPECT_LE(distance(multiply(Q, R, c.m, c.m, c.n), AP), 1e-14 * frobenius(c.A)) << label(c);
}

TEST(Zk7KernelsPeer, QrMatchesScipyWithItsSignsAndPivots)
{
    bool ok    = false;
    auto cases = peer_cases("qr", ok);
    ASSERT_TRUE(ok);
    ASSERT_EQ(cases.size(), 40u);
    for (const PeerCase& c : cases) {
        const int m = c.m, n = c.n;
        const int  rank    = c.kind == "rank" ? n / 2 : std::min(m, n);
        Matrix     X(c.A.size()), Q(static_cast<size_t>(m) * m), R(c.A.size());
        if (m == 2) {
            qr_nLQa6NU3(c.A.data(), Q.data(), R.data());
            expect_r_matches(c, R, m);
            expect_factorisation(c, Q, R, c.A);
        } else if (m == 8 && n == 7) {
            qr_a0rEccbi(c.A.data(), Q.data(), R.data());
            expect_r_matches(c, R, m);
            expect_factorisation(c, Q, R, c.A);
        } else if (m == 8 && n == 8) {
            Matrix E(8), E2(8), Q2(64), R2(64);
            qr_dysx2wco(c.A.data(), Q.data(), R.data(), E.data());
            qr_FgNHmSB7(c.A.data(), Q2.data(), R2.data(), E2.data());
            EXPECT_EQ(Q, Q2);
            EXPECT_EQ(R, R2);
            EXPECT_EQ(E, E2);
            expect_r_matches(c, R, rank, E);
            expect_factorisation(c, Q, R, permuted(c.A, m, E));
            const Matrix& P = c.ref.at("qr_p");
            EXPECT_TRUE(std::equal(E.begin(), E.begin() + rank, P.begin())) << label(c);
            // The drivers behind the two routines, called directly.
            for (auto driver : {xgeqp3_F4z5QVVZ, xgeqp3_EqVY9kFK}) {
                Matrix W = c.A;
                double tau[8];
                int    jpvt[8];
                driver(W.data(), tau, jpvt);
                EXPECT_EQ(upper(W, m, n), R);
                for (int j = 0; j < 8; ++j)
                    EXPECT_EQ(jpvt[j], E[j]);
            }
        } else if (m == 37) {
            Matrix W = c.A, tau(37), E(48);
            int    jpvt[48];
            xgeqp3_PvzUiLQK(W.data(), tau.data(), jpvt);
            for (int j = 0; j < 48; ++j)
                E[j] = jpvt[j];
            R = upper(W, m, n);
            expect_r_matches(c, R, rank, E);
            EXPECT_TRUE(std::equal(E.begin(), E.begin() + rank, c.ref.at("qr_p").begin())) << label(c);
            zk7::org2r<37>(37, W.data(), tau.data());
            expect_factorisation(c, W, R, permuted(c.A, m, E));
        } else {
            // Compact routines: R on and above the diagonal, cleared below by
            // the callers' triu; the input array may be the output array.
            std::vector<std::function<void(const double*, double*)>> routines;
            if (m == 3)
                routines = {qr_Dg3TNkjm};
            else if (m == 11)
                routines = {qr_5IqpJ0DQ, qr_Aq5Z2cz8};
            else if (m == 16)
                routines = {qr_6TZXWHbi};
            else
                routines = {qr_SXCe0K6c};
            for (auto& routine : routines) {
                routine(c.A.data(), X.data());
                Matrix in_place = c.A;
                routine(in_place.data(), in_place.data());
                EXPECT_EQ(in_place, X);
                if (m == 3)
                    triu_tcG9k6Xk(X.data());
                else if (m == 16)
                    triu_AteG7Tye(X.data());
                else if (m == 32)
                    triu_nB4sJzo9(X.data());
                else
                    X = upper(X, m, n);
                expect_r_matches(c, X, m);
            }
        }
    }
}

TEST(Zk7KernelsPeer, SvdAndPinvMatchNumpy)
{
    bool ok    = false;
    auto cases = peer_cases("svd", ok);
    ASSERT_TRUE(ok);
    ASSERT_EQ(cases.size(), 20u);
    for (const PeerCase& c : cases) {
        const int m = c.m, n = c.n;
        Matrix    U(static_cast<size_t>(m) * n), s(n), V(static_cast<size_t>(n) * n), s_only(n);
        if (m == 2) {
            svd_YrbqjBoX(c.A.data(), U.data(), s.data(), V.data());
        } else if (m == 3) {
            svd_ZVGiYwbP(c.A.data(), U.data(), s.data(), V.data());
            svd_fiXghOY8(c.A.data(), s_only.data());
            EXPECT_EQ(s_only, s);
        } else if (n == 3) {
            Matrix U2(U.size()), s2(n), V2(V.size());
            svd_P56DuV46(c.A.data(), U.data(), s.data(), V.data());
            svd_Svd6jblg(c.A.data(), U2.data(), s2.data(), V2.data());
            EXPECT_TRUE(U == U2 && s == s2 && V == V2);
        } else {
            Matrix U2(64), s2(8), V2(64), S(64);
            svd_Pq8kiyIN(c.A.data(), U.data(), s.data(), V.data());
            svd_FOo9p4Sm(c.A.data(), U2.data(), s2.data(), V2.data());
            EXPECT_TRUE(U == U2 && s == s2 && V == V2);
            svd_DUQqSgWu(c.A.data(), s_only.data());
            EXPECT_EQ(s_only, s);
            svd_HPlct22K(c.A.data(), U2.data(), S.data(), V2.data());
            EXPECT_TRUE(U == U2 && V == V2);
            for (int i = 0; i < 8; ++i)
                for (int j = 0; j < 8; ++j)
                    EXPECT_EQ(S[i + j * 8], i == j ? s[i] : 0.0);
        }

        const Matrix& s_ref = c.ref.at("svd_s");
        const double  s1    = s_ref[0];
        for (int k = 0; k < n; ++k) {
            EXPECT_LE(std::fabs(s[k] - s_ref[k]), 1e-14 * s1) << label(c) << " s" << k;
            if (k > 0) {
                EXPECT_GE(s[k - 1], s[k]);
            }
        }
        Matrix US = U;
        for (int k = 0; k < n; ++k)
            for (int i = 0; i < m; ++i)
                US[i + k * m] *= s[k];
        Matrix Vt(V.size());
        for (int i = 0; i < n; ++i)
            for (int j = 0; j < n; ++j)
                Vt[i + j * n] = V[j + i * n];
        EXPECT_LE(distance(multiply(US, Vt, m, n, n), c.A), 1e-14 * frobenius(c.A)) << label(c);
        EXPECT_LE(orthogonality(U, m, n), 1e-14) << label(c);
        EXPECT_LE(orthogonality(V, n, n), 1e-14) << label(c);

        // Singular vectors of well separated values agree up to one sign
        // shared by the pair.
        const Matrix &U_ref = c.ref.at("svd_u"), &V_ref = c.ref.at("svd_v");
        for (int k = 0; k < n; ++k) {
            double gap = k > 0 ? s_ref[k - 1] - s_ref[k] : s1;
            if (k + 1 < n)
                gap = std::min(gap, s_ref[k] - s_ref[k + 1]);
            // A value near zero has no partner sign: s u = A v holds for any.
            if (gap <= 1e-3 * s1 || s_ref[k] <= 1e-3 * s1)
                continue;
            double dot = 0;
            for (int i = 0; i < m; ++i)
                dot += U[i + k * m] * U_ref[i + k * m];
            const double sign = dot < 0 ? -1.0 : 1.0;
            for (int i = 0; i < m; ++i)
                EXPECT_NEAR(U[i + k * m], sign * U_ref[i + k * m], 1e-11) << label(c) << " u" << k;
            for (int i = 0; i < n; ++i)
                EXPECT_NEAR(V[i + k * n], sign * V_ref[i + k * n], 1e-11) << label(c) << " v" << k;
        }

        if (m != 8)
            continue;
        // Pseudo-inverse: numpy with the same cut-off, and the four Penrose
        // identities.
        Matrix X(static_cast<size_t>(n) * m), X2(X.size());
        if (n == 8) {
            pinv_aNkzRWeJ(c.A.data(), X.data());
        } else {
            pinv_rO2cDoWT(c.A.data(), X.data());
            pinv_MWBzNshY(c.A.data(), X2.data());
            EXPECT_EQ(X, X2);
        }
        const double tol  = 8 * eps_v8gNP0G5(s[0]);
        int          kept = 0;
        while (kept < n && s[kept] > tol)
            ++kept;
        const double cond = s[0] / s[kept - 1];
        const Matrix& X_ref = c.ref.at("pinv");
        if (cond < 1e13) {
            EXPECT_LE(distance(X, X_ref), 1e-12 * cond * frobenius(X_ref)) << label(c);
        }
        const double a = frobenius(c.A), x = frobenius(X), bound = 1e-13 * cond;
        const Matrix AX = multiply(c.A, X, m, n, m), XA = multiply(X, c.A, n, m, n);
        EXPECT_LE(distance(multiply(AX, c.A, m, m, n), c.A), bound * a) << label(c);
        EXPECT_LE(distance(multiply(XA, X, n, n, m), X), bound * x) << label(c);
        Matrix AXt(AX.size()), XAt(XA.size());
        for (int i = 0; i < m; ++i)
            for (int j = 0; j < m; ++j)
                AXt[i + j * m] = AX[j + i * m];
        for (int i = 0; i < n; ++i)
            for (int j = 0; j < n; ++j)
                XAt[i + j * n] = XA[j + i * n];
        EXPECT_LE(distance(AX, AXt), bound) << label(c);
        EXPECT_LE(distance(XA, XAt), bound) << label(c);
    }
}

TEST(Zk7KernelsPeer, NormsFollowTheHypotenuseWithoutOverOrUnderflow)
{
    bool ok    = false;
    auto cases = peer_cases("norm", ok);
    ASSERT_TRUE(ok);
    ASSERT_EQ(cases.size(), 16u);
    for (const PeerCase& c : cases) {
        const double reference = c.ref.at("norm")[0];
        std::vector<double> got;
        const double* x = c.A.data();
        if (c.n == 2)
            got = {norm_2rNyXjPF(x), xnrm2_KRKkwRXv(x, 1), xnrm2_5ooQuGXO(x)};
        else if (c.n == 3)
            got = {norm_PSKgm69o(x)};
        else if (c.n == 37)
            got = {xnrm2_KUiYQ20a(x, 1), xnrm2_r46etKaW(x)};
        else
            got = {norm_WwxnrPXd(x)};
        for (auto form : {xnrm2_u6ayWL9O, xnrm2_39g9ag9h, xnrm2_W6hUtyGe, xnrm2_czmF51vh, xnrm2_p5m7eoNu,
                          xnrm2_UXSpcUEB, xnrm2_d78ZOQgh, xnrm2_O8KaULkE, xnrm2_eEAEsINv, xnrm2_gFeNitGo,
                          xnrm2_41ZXDLxm, xnrm2_sSDvmkri, xnrm2_euvP1d9m})
            got.push_back(form(c.n, x, 1));
        // Up to 2 ulp, or the spacing of the smallest normal for subnormal sums.
        const double ulp = std::max(eps_v8gNP0G5(reference), 4.9406564584124654e-324);
        for (double value : got) {
            EXPECT_TRUE(std::isfinite(value) && value > 0) << c.n << " " << reference;
            EXPECT_LE(std::fabs(value - reference), 2 * ulp) << c.n << " " << reference << " " << value;
        }
    }
}

}  // namespace
