// The ZK7 minor cycle flown along synthetic trajectories with known truth:
// ideal rotating-earth increments at 100 Hz, method 3 initialisation from the
// truth, the driver's ring and world-model rules.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "tests/simulations/zk7/filter_harness.h"

namespace {

using zk7test::FilterHarness;
using zk7test::TrajectoryRow;
using zk7test::localFrame;

struct Errors {
  double horizontal, vertical, attitude, heading;
};

// Position error in the local frame of the truth, attitude error as the angle
// of C_true^T C, heading error from the two body-to-NED matrices.
Errors compare(const navigationSolutionBus& s, const TrajectoryRow& truth) {
  double R[9];
  localFrame(truth.p, R);
  double d[3], ned[3];
  for (int i = 0; i < 3; ++i)
    d[i] = s.positionEcef[i] - truth.p[i];
  for (int r = 0; r < 3; ++r)
    ned[r] = R[3 * r] * d[0] + R[3 * r + 1] * d[1] + R[3 * r + 2] * d[2];
  double M[9];  // C_true^T C, column-major
  for (int c = 0; c < 3; ++c)
    for (int r = 0; r < 3; ++r) {
      double sum = 0;
      for (int k = 0; k < 3; ++k)
        sum += truth.C[3 * r + k] * s.bodyToEcef[3 * c + k];
      M[3 * c + r] = sum;
    }
  const double trace = M[0] + M[4] + M[8];
  const double w = 0.5 * std::sqrt(std::pow(M[5] - M[7], 2) + std::pow(M[6] - M[2], 2) + std::pow(M[1] - M[3], 2));
  auto yaw = [&](const double* C) {
    const double n0 = R[0] * C[0] + R[1] * C[1] + R[2] * C[2];
    const double e0 = R[3] * C[0] + R[4] * C[1] + R[5] * C[2];
    return std::atan2(e0, n0);
  };
  const double dyaw = std::remainder(yaw(s.bodyToEcef) - yaw(truth.C), 2 * M_PI);
  return {std::hypot(ned[0], ned[1]), std::fabs(ned[2]), std::atan2(w, 0.5 * (trace - 1)), std::fabs(dyaw)};
}

// Runs a trajectory for the given minutes after its start.
Errors fly(const std::vector<TrajectoryRow>& rows, double minutes) {
  FilterHarness h;
  const size_t wanted = static_cast<size_t>(std::lround(minutes * 60 * 100)) + 500;
  const size_t last = std::min(rows.size() - 1, wanted);
  EXPECT_TRUE(zk7test::flyFromTruth(h, rows, last));
  EXPECT_EQ(h.errorFlag, 0);
  return compare(h.solution, rows[last]);
}

struct Case {
  const char* name;
  double horizontal, vertical, attitude, heading;
};

TEST(Zk7MinorCycleTrajectory, TenMinutesOfIdealIncrementsStayOnTheTruth) {
  // Static: the velocity update omits the half earth-rate rotation of the
  // specific force (about 2.5e-6 m/s^2 at 45 N), worth about 0.43 m.
  // Turn: the attitude update carries half of the earth-rate x body-rate
  // cross term; in a 0.1 rad/s turn at 45 N that tilts the solution by about
  // 1.3e-8 rad/s, worth about 4.5 m after 10 min. Both kept as specified; a
  // Coriolis or earth-rate sign fault costs hundreds of metres.
  const Case cases[] = {
      {"static", 0.6, 0.05, 5e-6, 5e-6},
      {"straight", 3.0, 0.5, 1e-4, 1e-4},
      {"turn", 5.0, 0.5, 1e-4, 1e-4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto& rows = zk7test::trajectory(c.name);
    ASSERT_GT(rows.size(), 60000u);
    const Errors e = fly(rows, 10.0);
    EXPECT_LE(e.horizontal, c.horizontal);
    EXPECT_LE(e.vertical, c.vertical);
    EXPECT_LE(e.attitude, c.attitude);
    EXPECT_LE(e.heading, c.heading);
    std::printf("%-8s horizontal %.3g m, vertical %.3g m, attitude %.3g rad, heading %.3g rad\n", c.name,
                e.horizontal, e.vertical, e.attitude, e.heading);
  }
}

}  // namespace
