// Shared pieces of the ZK7 major-cycle tests: a heap-held cycle object, a
// solution ring filled from the trajectory generator's truth, seeded
// covariance factors and the numpy peer.
#pragma once

#include <cmath>
#include <cstring>
#include <memory>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "filter_harness.h"
#include "major_cycle_io.h"
#include "matrix_check.h"
#include "simulations/zk7/filter/major_cycle.h"
#include "simulations/zk7/filter/major_cycle_tables.h"
#include "simulations/zk7/filter/mat3.h"
#include "simulations/zk7/filter/navigation_helpers.h"

namespace zk7test {

inline navigationSolutionBus truthSolution(const TrajectoryRow& row)
{
    navigationSolutionBus s{};
    s.time = row.t;
    std::memcpy(s.bodyToEcef, row.C, sizeof s.bodyToEcef);
    std::memcpy(s.positionEcef, row.p, sizeof s.positionEcef);
    std::memcpy(s.velocityEcef, row.v, sizeof s.velocityEcef);
    s.initState = 3;
    s.active    = 1;
    return s;
}

// 30 navigating truth solutions 0.05 s apart ending at row `last` (100 Hz
// rows), stored as the driver's ring stores them: the newest just before
// `writeIndex`.
inline void ringFromTruth(const std::vector<TrajectoryRow>& rows, size_t last, int writeIndex,
                          navigationSolutionBus* ring)
{
    for (int k = 0; k < 30; ++k) {
        const size_t row  = last - 5 * static_cast<size_t>(29 - k);
        const int    slot = (writeIndex + k) % 30;
        ring[slot]        = truthSolution(rows[row]);
    }
}

// A seeded upper-triangular factor whose states have standard deviations
// spread over several decades, with correlations.
inline void randomFactor(unsigned seed, double* S)
{
    std::mt19937                     rng(seed);
    std::normal_distribution<double> normal;
    std::uniform_real_distribution<> decade(-3.0, 1.0);
    double                           scale[37];
    for (double& s : scale)
        s = std::pow(10.0, decade(rng));
    scale[0] = scale[1] = scale[2] = 0.01;  // inside the attitude limit
    for (int j = 0; j < 37; ++j)
        for (int i = 0; i < 37; ++i)
            S[i + 37 * j] = i < j ? 0.3 * scale[j] * normal(rng) : (i == j ? scale[j] : 0.0);
}

inline double maxScaledDifference(const Matrix& P, const Matrix& reference, int n)
{
    double worst = 0.0;
    for (int j = 0; j < n; ++j)
        for (int i = 0; i < n; ++i) {
            const double scale = std::sqrt(reference[i + n * i] * reference[j + n * j]);
            worst = std::max(worst, std::fabs(P[i + n * j] - reference[i + n * j]) / scale);
        }
    return worst;
}

inline Matrix covariance(const double* S, int n = 37)
{
    Matrix s(S, S + n * n);
    return multiply(s, s, n, n, n, true);
}

// Runs major_cycle_peer.py (beside kernel_peer.py) on one request.
inline std::vector<double> majorPeer(const std::string& request, bool& ok)
{
    std::string path = TL_ZK7_PEER_PATH;
    path             = path.substr(0, path.rfind('/')) + "/major_cycle_peer.py";
    return navmath_test::numbers(
        navmath_test::run_peer(std::string(TL_PYTHON_PATH) + " '" + path + "'", request, ok));
}

inline void write(std::ostringstream& out, const double* v, size_t n)
{
    out.precision(17);
    for (size_t i = 0; i < n; ++i)
        out << ' ' << v[i];
}

}  // namespace zk7test
