// The ZK7 minor cycle flown along synthetic trajectories with known truth:
// ideal rotating-earth increments at 100 Hz, method 3 initialisation from the
// truth, the driver's ring and world-model rules.
#include <gtest/gtest.h>

#include <cmath>

#include "tests/simulations/zk7/filter_harness.h"

namespace {

using zk7test::FilterHarness;
using zk7test::TrajectoryRow;

constexpr double kRadToDeg = 57.29577951308232;

// ECEF -> NED at a position, rows north, east, down.
void localFrame(const double* p, double* R) {
  const double lon = std::atan2(p[1], p[0]);
  const double rho = std::hypot(p[0], p[1]);
  double lat = std::atan2(p[2], rho * (1 - 0.0066943799901413165));
  for (int i = 0; i < 6; ++i) {
    const double n = 6378137.0 / std::sqrt(1 - 0.0066943799901413165 * std::sin(lat) * std::sin(lat));
    const double h = rho / std::cos(lat) - n;
    lat = std::atan2(p[2], rho * (1 - 0.0066943799901413165 * n / (n + h)));
  }
  const double sp = std::sin(lat), cp = std::cos(lat), sl = std::sin(lon), cl = std::cos(lon);
  const double rows[9] = {-sp * cl, -sp * sl, cp, -sl, cl, 0, -cp * cl, -cp * sl, -sp};
  for (int r = 0; r < 3; ++r)
    for (int c = 0; c < 3; ++c)
      R[3 * r + c] = rows[3 * r + c];  // row-major here
}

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

// Runs a whole trajectory. Method 3 places, levels and heads the solution
// from the truth; the Part's initialisation propagates without the earth rate
// until the world model sees a navigating solution, so at that moment the
// solution is set to the truth once, as a perfect first update would.
Errors fly(const std::vector<TrajectoryRow>& rows, double minutes) {
  FilterHarness h;
  const TrajectoryRow& first = rows.front();
  double R[9];
  localFrame(first.p, R);
  const double n0 = R[0] * first.C[0] + R[1] * first.C[1] + R[2] * first.C[2];
  const double e0 = R[3] * first.C[0] + R[4] * first.C[1] + R[5] * first.C[2];
  h.config.headingAlignmentMethod = 3;
  h.config.initialStateSource = 0;
  h.config.initialHeading = std::atan2(e0, n0) * kRadToDeg;
  for (int i = 0; i < 3; ++i) {
    h.config.initialPosition[i] = first.p[i];
    h.config.initialVelocity[i] = first.v[i];
  }
  bool seeded = false;
  size_t last = rows.size() - 1;
  const size_t wanted = static_cast<size_t>(std::lround(minutes * 60 * 100)) + 500;
  if (wanted < last)
    last = wanted;
  for (size_t k = 1; k <= last; ++k) {
    const TrajectoryRow& r = rows[k];
    h.step(r.t, r.dtheta, r.dv, r.dt);
    if (!seeded && h.solution.initState == 3 && h.world.earthRateEcef[2] != 0.0) {
      std::memcpy(h.minor.navSolution.bodyToEcef, r.C, sizeof r.C);
      std::memcpy(h.minor.navSolution.positionEcef, r.p, sizeof r.p);
      std::memcpy(h.minor.navSolution.velocityEcef, r.v, sizeof r.v);
      seeded = true;
    }
  }
  EXPECT_TRUE(seeded);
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
