// Attitude conversions against scipy's rotations, the WGS-84 conversions
// against GeographicLib's CartConvert, the integer search against brute-force
// enumeration in numpy (directly and after the lattice reduction), and the
// IMU calibration model against a float64 forward model.
#include <cfloat>
#include <cmath>
#include <cstdio>
#include <random>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "matrix_check.h"
#include "search_weight.h"
#include "simulations/zk7/filter/navigation_helpers.h"
#include "simulations/zk7/filter/imu_calibration.h"
#include "simulations/zk7/kernels/kernel_core.h"

using namespace zk7test;

namespace {

double wrapped(double a) { return std::remainder(a, 2 * M_PI); }

TEST(Zk7HelpersPeer, AttitudeMatchesScipyRotations)
{
    bool ok    = false;
    auto cases = peer_cases("attitude", ok);
    ASSERT_TRUE(ok);
    ASSERT_EQ(cases.size(), 322u);
    ASSERT_EQ(cases.back().kind, "quarter");  // the pivot the z branch would take nearly vanishes
    for (size_t t = 0; t < cases.size(); ++t) {
        const PeerCase& c     = cases[t];
        const Matrix&   Rref  = c.ref.at("rot");
        const double    angle = frobenius(c.A);
        double          R[9], v[3], q[4], rpy[3];
        axis_angle_to_matrix_LWMKlBbk(c.A.data(), R);
        EXPECT_LE(distance(Matrix(R, R + 9), Rref), 4e-15) << t;

        // Round trip, where acos leaves the angle well conditioned.
        Matrix copy = Rref;
        matrix_to_axis_angle_ZeUsuXe2(copy.data(), v);
        if (angle > 0.05 && angle < 3.1) {
            EXPECT_LE(distance(Matrix(v, v + 3), c.A), 1e-14) << t;
        }

        // Quaternion: scipy's, scalar first, up to a common sign.
        matrix_to_quaternion_inv_n8OEbxgf(Rref.data(), q);
        const Matrix& s    = c.ref.at("quat");
        const double  sign = q[0] * s[3] + q[1] * s[0] + q[2] * s[1] + q[3] * s[2] < 0 ? -1.0 : 1.0;
        const Matrix  expected{sign * s[3], sign * s[0], sign * s[1], sign * s[2]};
        EXPECT_LE(distance(Matrix(q, q + 4), expected), 1e-15) << t << " angle " << angle;

        // Roll, pitch, yaw: scipy's intrinsic ZYX reversed, away from +-90 pitch.
        matrix_to_rpy_L2Y4fjxT(Rref.data(), rpy);
        const Matrix& e = c.ref.at("euler");
        if (std::fabs(e[1]) < 1.5) {
            for (int k = 0; k < 3; ++k)
                EXPECT_NEAR(wrapped(rpy[k] - e[k]), 0.0, 1e-14) << t << " angle " << k;
        }
    }
}

// Runs CartConvert with the arguments on lines of three numbers.
std::vector<double> cart_convert(const std::string& arguments, const std::vector<double>& triples)
{
    std::ostringstream in;
    in.precision(17);
    for (size_t k = 0; k < triples.size(); k += 3)
        in << triples[k] << ' ' << triples[k + 1] << ' ' << triples[k + 2] << '\n';
    bool ok = false;
    const auto out = navmath_test::numbers(navmath_test::run_peer("CartConvert -p 9 " + arguments, in.str(), ok));
    EXPECT_TRUE(ok);
    EXPECT_EQ(out.size(), triples.size());
    return out;
}

TEST(Zk7HelpersPeer, GeodesyMatchesCartConvertNearTheGroundAndAtOrbit)
{
    std::mt19937_64                        rng(49);
    std::uniform_real_distribution<double> u(0.0, 1.0);
    std::vector<double>                    llh, orbit;
    for (int k = 0; k < 500; ++k) {
        llh.insert(llh.end(), {-90 + 180 * u(rng), -180 + 360 * u(rng), -5000 + 15000 * u(rng)});
        orbit.insert(orbit.end(), {-90 + 180 * u(rng), -180 + 360 * u(rng), 20.2e6 + 1e5 * u(rng)});
    }
    for (double lat : {-90.0, -45.0, 0.0, 45.0, 90.0})
        llh.insert(llh.end(), {lat, 30.0, 100.0});

    const auto ecef = cart_convert("", llh);
    for (size_t k = 0; k < llh.size(); k += 3) {
        double mine[3];
        llh2ecef_jSDPPtxT(llh[k], llh[k + 1], llh[k + 2], mine);
        for (int i = 0; i < 3; ++i)
            EXPECT_NEAR(mine[i], ecef[k + i], 2e-8) << llh[k] << " " << llh[k + 1] << " " << llh[k + 2];
    }

    auto check_inverse = [](const std::vector<double>& xyz, double metres, double degrees) {
        const auto reference = cart_convert("-r", xyz);
        using Inverse        = void (*)(const double*, double*, double*, double*);
        for (Inverse inverse : {ecef2llh_e3FUK1I2, ecef2llh_ZlVsTQzp, ecef2llh_rQ3M1gTq})
            for (size_t k = 0; k < xyz.size(); k += 3) {
                double lat, lon, h;
                inverse(&xyz[k], &lat, &lon, &h);
                EXPECT_NEAR(lat * 180 / M_PI, reference[k], degrees) << k;
                if (std::fabs(reference[k]) < 89.9) {
                    EXPECT_NEAR(wrapped((lon * 180 / M_PI - reference[k + 1]) * M_PI / 180) * 180 / M_PI, 0.0,
                                degrees)
                        << k;
                }
                EXPECT_NEAR(h, reference[k + 2], metres) << k;
            }
    };
    check_inverse(ecef, 2e-8, 1e-11);
    // At GNSS orbit radius (26,600 km) 1e-6 m is 2.1e-12 degrees of arc.
    check_inverse(cart_convert("", orbit), 1e-6, 2.1e-12);
}

TEST(Zk7HelpersPeer, IntegerSearchFindsTheBruteForceBest)
{
    bool ok    = false;
    auto cases = peer_cases("search", ok);
    ASSERT_TRUE(ok);
    ASSERT_EQ(cases.size(), 200u);
    int compared = 0, ranked = 0, reduced = 0, outside = 0, unfinished = 0;
    for (size_t t = 0; t < cases.size(); ++t) {
        const PeerCase& c = cases[t];
        const int       n = static_cast<int>(c.A[72]);
        Matrix          W(c.A.begin(), c.A.begin() + 64), a(c.A.begin() + 64, c.A.begin() + 72);
        const Matrix&   best = c.ref.at("best");  // 9 x 4: cost, then the vector
        const int       half = n <= 6 ? 3 : 2;
        bool            inside = true;
        for (int i = 0; i < n; ++i)
            inside = inside && std::fabs(best[1 + i] - zk7::round(a[i])) < half;
        if (!inside)
            continue;
        ++compared;

        // The best vector, unless another lies within the 1 % by which a
        // later candidate must beat the kept best: then either may be kept.
        // A best outside the enumerated box must beat the box's best.
        auto expect_best = [&](const double* candidates, const double* chi2, const char* how) {
            double cost = 0;
            for (int i = 0; i < n; ++i) {
                double row = 0;
                for (int k = 0; k <= i; ++k)
                    row += W[i + 8 * k] * (candidates[k] - a[k]);
                cost += row * row;
            }
            EXPECT_NEAR(cost, chi2[0], 1e-12 * chi2[0]) << how << " problem " << t;
            bool in_box = true;
            for (int i = 0; i < n; ++i)
                in_box = in_box && std::fabs(candidates[i] - zk7::round(a[i])) <= half;
            if (!in_box) {
                EXPECT_LT(chi2[0], best[0]) << how << " problem " << t;
                ++outside;
                return;
            }
            int match = -1;
            for (int r = 0; r < 4 && best[9 * r] <= 1.0102 * best[0]; ++r) {
                bool same = true;
                for (int i = 0; i < 8; ++i)
                    same = same && candidates[i] == (i < n ? best[9 * r + 1 + i] : 0.0);
                if (same)
                    match = r;
            }
            ASSERT_GE(match, 0) << how << " problem " << t;
            EXPECT_NEAR(chi2[0], best[9 * match], 1e-12 * best[0]) << how << " problem " << t;
        };

        // In the given coordinates: Z = I, n nonzero entries of D.
        Matrix D(64, 0.0), Z = identity(8), candidates(24, 0.0), chi2(3, DBL_MAX);
        for (int i = 0; i < n; ++i)
            D[i * 9] = 1.0;
        // Without the reduction an ill-conditioned weight may exhaust the
        // iterations; the candidates are then only the best found so far.
        if (!integerSearch4_0gP3jIKI(D.data(), Z.data(), W.data(), a.data(), candidates.data(), chi2.data())) {
            ++unfinished;
        } else {
            expect_best(candidates.data(), chi2.data(), "direct");
        }
        // The three best in order, where no two of the four lowest lie within
        // the 1 % that keeps a candidate out.
        const bool separated = best[9] > 1.02 * best[0] && best[18] > 1.02 * best[9] && best[27] > 1.02 * best[18];
        if (separated && chi2[0] == best[0]) {
            ++ranked;
            for (int k = 1; k < 3; ++k) {
                EXPECT_NEAR(chi2[k], best[9 * k], 1e-12 * best[9 * k]) << t << " rank " << k;
                for (int i = 0; i < n; ++i)
                    EXPECT_EQ(candidates[8 * k + i], best[9 * k + 1 + i]) << t << " rank " << k;
            }
        }

        // As the GNSS processing uses it: reduce the covariance factor
        // A = W^-T (A^T A = (W^T W)^-1, eight ambiguities only),
        // then search with the weight (D L)^-T.
        if (n < 8)
            continue;
        ++reduced;
        Matrix A(64), L(64), Zr(64), Dr(64), Wr(64);
        zk7test::inverse_transpose8(W.data(), A.data());
        double passes = 0;
        reduceMatrix_cRiv6lZm(A.data(), Dr.data(), L.data(), Zr.data(), &passes);
        zk7test::reduced_weight(Dr.data(), L.data(), Wr.data());
        std::fill(candidates.begin(), candidates.end(), 0.0);
        std::fill(chi2.begin(), chi2.end(), DBL_MAX);
        ASSERT_TRUE(integerSearch4_PTl0eBYv(Dr.data(), Zr.data(), Wr.data(), a.data(), candidates.data(), chi2.data()))
            << t;
        expect_best(candidates.data(), chi2.data(), "reduced");
    }
    EXPECT_GE(compared, 150);
    EXPECT_GE(ranked, 50);
    EXPECT_GE(reduced, 20);
    EXPECT_LE(outside, 20);
    EXPECT_LE(unfinished, 10);
    std::printf("compared %d, ranked %d, reduced %d, best outside the box %d, unfinished %d\n", compared, ranked,
                reduced, outside, unfinished);
}

TEST(Zk7HelpersPeer, ReductionIsUnimodularAndKeepsTheMetric)
{
    std::mt19937_64                  rng(49);
    std::normal_distribution<double> gauss;
    using Reduce = void (*)(const double*, double*, double*, double*, double*);
    const Reduce reductions[] = {reduceMatrix_cRiv6lZm, reduceMatrix_9fQ3NHE1, reduceMatrix_YzVQ917h};
    for (int trial = 0; trial < 300; ++trial) {
        // Strongly correlated factors: a random matrix times a graded one.
        Matrix A(64);
        for (int j = 0; j < 8; ++j)
            for (int i = 0; i < 8; ++i)
                A[i + j * 8] = gauss(rng) * std::pow(10.0, -2.0 * (trial % 3) * i / 7.0) + (i == j ? 0.0 : 0.9);
        Matrix D(64), L(64), Z(64);
        double passes = 0;
        reductions[trial % 3](A.data(), D.data(), L.data(), Z.data(), &passes);
        EXPECT_GT(passes, 0.0);
        EXPECT_LT(passes, 1000.0);
        for (double z : Z)
            ASSERT_EQ(z, std::round(z)) << trial;
        // Unimodular: the inverse is integer too.
        Matrix Zinv = identity(8);
        zk7::lu_solve<8, 8>(Z.data(), Zinv.data());
        for (double& z : Zinv)
            z = std::round(z);
        ASSERT_EQ(multiply(Z, Zinv, 8, 8, 8), identity(8)) << trial;
        for (int j = 0; j < 8; ++j)
            for (int i = 0; i < 8; ++i) {
                if (i != j) {
                    ASSERT_EQ(D[i + j * 8], 0.0);
                }
                if (i > j) {
                    ASSERT_EQ(L[i + j * 8], 0.0);
                }
            }
        // (D L Z^-1)^T (D L Z^-1) = A^T A.
        const Matrix DLZinv = multiply(multiply(D, L, 8, 8, 8), Zinv, 8, 8, 8);
        const Matrix metric = multiply(A, A, 8, 8, 8, true);
        EXPECT_LE(distance(multiply(DLZinv, DLZinv, 8, 8, 8, true), metric), 1e-12 * frobenius(metric))
            << trial << " passes " << passes;
    }
}

TEST(Zk7HelpersPeer, ImuCalibrationRecoversTheForwardModelsInputs)
{
    bool ok    = false;
    auto cases = peer_cases("imu", ok);
    ASSERT_TRUE(ok);
    ASSERT_EQ(cases.size(), 50u);
    const int sizes[] = {3, 12, 3, 30, 156, 30, 9, 3, 9, 3, 3, 3, 3, 9};
    for (const PeerCase& c : cases) {
        std::vector<float>        flat(c.A.begin(), c.A.end());
        std::vector<const float*> in;
        size_t                    at = 0;
        for (int s : sizes) {
            in.push_back(flat.data() + at);
            at += s;
        }
        ASSERT_EQ(at, flat.size());
        float                       out[9];
        Lumaris_ZK7_IMU_Calibration model;
        model.initialize();
        model.step(in[0], in[1], in[2], in[3], in[4], in[5], in[6], in[7], in[8], in[9], in[10], in[11], in[12],
                   in[13], out, out + 3, out + 6);
        const Matrix& truth = c.ref.at("truth");
        for (int v = 0; v < 3; ++v) {
            const Matrix expected(truth.begin() + 3 * v, truth.begin() + 3 * v + 3);
            const Matrix got(out + 3 * v, out + 3 * v + 3);
            EXPECT_LE(distance(got, expected), 1e-5 * frobenius(expected)) << "vector " << v;
        }
    }
}

}  // namespace
