// The ZK7 minor step around a navigating solution: the correction window,
// output smoothing, the output reference point, the half-second snapshot,
// reset and bad input.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>

#include "simulations/zk7/filter/navigation_helpers.h"
#include "tests/simulations/zk7/filter_harness.h"

namespace {

using zk7test::FilterHarness;
using zk7test::TrajectoryRow;

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

// A harness navigating on the static trajectory, stopped at row k.
struct Navigating {
  FilterHarness h;
  const std::vector<TrajectoryRow>& rows = zk7test::trajectory("static");
  size_t k = 400;
  Navigating() {
    EXPECT_TRUE(zk7test::flyFromTruth(h, rows, k));
    EXPECT_EQ(h.solution.initState, 3);
  }
  void next() {
    ++k;
    h.step(rows[k].t, rows[k].dtheta, rows[k].dv, rows[k].dt);
  }
  double now() const { return rows[k].t; }
  bool finiteSolution() const {
    const navigationSolutionBus& s = h.minor.navSolution;
    for (double x : s.bodyToEcef)
      if (!std::isfinite(x))
        return false;
    for (int i = 0; i < 3; ++i)
      if (!std::isfinite(s.positionEcef[i]) || !std::isfinite(s.velocityEcef[i]))
        return false;
    return true;
  }
};

TEST(Zk7MinorCycle, CorrectionIsAppliedOnceInsideItsLatencyWindow) {
  // Age of the bus when it first appears, and the step (counted from there)
  // at which it must be applied; -1: never.
  const struct {
    double age;
    int appliedAfter;
  } cases[] = {{0.05, 25}, {0.25, 5}, {0.3, 0}, {0.45, 0}, {0.6, -1}, {0.8, -1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.age);
    Navigating n;
    n.h.error.time = n.now() - c.age + 1e-9;
    n.h.error.positionError[0] = 1.0;
    int applied = -1;
    for (int s = 0; s < 80; ++s) {
      const double before = n.h.minor.navSolution.positionEcef[0];
      n.next();
      if (std::fabs(n.h.minor.navSolution.positionEcef[0] - before) > 0.5) {
        EXPECT_EQ(applied, -1) << "applied twice";
        applied = s;
      }
    }
    if (c.appliedAfter < 0)
      EXPECT_EQ(applied, -1);
    else
      EXPECT_NEAR(applied, c.appliedAfter + 1, 1);
  }
}

TEST(Zk7MinorCycle, OutputFadesTheCorrectionInAndKeepsIt) {
  Navigating n;
  // First correction sets the interval N; the second, 50 steps later, is
  // the one watched.
  n.h.error.time = n.now() - 0.35;
  n.next();
  for (int s = 0; s < 49; ++s)
    n.next();
  n.h.error.time = n.now() - 0.35;
  n.h.error.positionError[1] = 2.0;
  n.next();
  ASSERT_EQ(n.h.minor.stepsSinceCorrection, 0.0);
  const double N = n.h.minor.correctionInterval;
  ASSERT_EQ(N, 50.0);
  auto outputLag = [&] {  // corrected solution minus output, east-ish axis
    return n.h.minor.navSolution.positionEcef[1] - n.h.out.positionEcef[1];
  };
  EXPECT_NEAR(outputLag(), 2.0, 1e-6);  // c = 1 in the correcting step
  for (int s = 0; s < 25; ++s)
    n.next();
  EXPECT_NEAR(outputLag(), 1.0, 1e-6);
  for (int s = 0; s < 25; ++s)
    n.next();
  EXPECT_NEAR(outputLag(), 0.0, 1e-6);
  // Without further corrections the output stays on the corrected solution.
  for (int s = 0; s < 200; ++s) {
    n.next();
    ASSERT_NEAR(outputLag(), 0.0, 1e-6) << s;
  }
}

TEST(Zk7MinorCycle, ReferencePointFollowsTheLeverArmOnATurn) {
  FilterHarness h;
  h.config.vehicleReferencePoint[0] = 2.0;
  h.config.vehicleReferencePoint[1] = -1.0;
  h.config.vehicleReferencePoint[2] = 0.5;
  const auto& rows = zk7test::trajectory("turn");
  const size_t last = 3000;  // 20 s into the turn
  ASSERT_TRUE(zk7test::flyFromTruth(h, rows, last));
  // Truth at the point: p + C L, its velocity by central differences.
  auto point = [&](size_t k, double out[3]) {
    for (int i = 0; i < 3; ++i)
      out[i] = rows[k].p[i] + rows[k].C[i] * 2.0 + rows[k].C[3 + i] * -1.0 + rows[k].C[6 + i] * 0.5;
  };
  double p[3], before[3], after[3];
  point(last, p);
  point(last - 1, before);
  point(last + 1, after);
  for (int i = 0; i < 3; ++i) {
    EXPECT_NEAR(h.out.positionEcef[i], p[i], 1e-2);  // the solution's own drift is millimetres
    // The rate is the inertial one: earth rate x 2.3 m is 1.7e-4 m/s.
    EXPECT_NEAR(h.out.velocityEcef[i], (after[i] - before[i]) / 0.02, 3e-4);
  }
}

TEST(Zk7MinorCycle, SnapshotIsTakenAtEachHalfSecond) {
  Navigating n;
  double lastSnapshot = n.h.gnssInfo.navSolution.time;
  int taken = 0;
  for (int s = 0; s < 150; ++s) {
    n.h.status.filterCondition = (s < 75) ? 1 : 2;
    n.next();
    const navigationSolutionBus& snap = n.h.gnssInfo.navSolution;
    if (snap.time != lastSnapshot) {
      ++taken;
      EXPECT_NEAR(snap.time, std::floor(2 * n.now()) / 2, 1e-9);  // first step of the half second
      EXPECT_EQ(snap.active, s < 75 ? 1 : 0);
      for (int i = 0; i < 3; ++i)
        EXPECT_EQ(snap.positionEcef[i], n.h.out.positionEcef[i]);
      lastSnapshot = snap.time;
    }
  }
  EXPECT_EQ(taken, 3);
}

TEST(Zk7MinorCycle, ResetRestartsInTheSameStep) {
  Navigating n;
  n.h.config.headingAlignmentMethod = 0;
  n.h.autoInit.positionValid = 1;
  llh2ecef_jSDPPtxT(10, 10, 0, n.h.autoInit.positionEcef);
  ++n.k;
  n.h.step(n.rows[n.k].t, n.rows[n.k].dtheta, n.rows[n.k].dv, n.rows[n.k].dt, 1);
  EXPECT_EQ(n.h.solution.initState, 0);
  EXPECT_EQ(n.h.solution.active, 1);
  EXPECT_EQ(n.h.solution.positionEcef[2], n.h.autoInit.positionEcef[2]);
  EXPECT_EQ(n.h.out.quaternion[0], 1.0);
  EXPECT_EQ(n.h.out.positionEcef[0], 0.0);
  EXPECT_EQ(n.h.count, 90u);
}

TEST(Zk7MinorCycle, BadInputIsSkippedAndNavigationResumes) {
  const struct {
    const char* what;
    double dtheta, dv, dt, gravity;
    bool restarts;
  } cases[] = {
      {"NaN angular increment", kNaN, 0, 0.01, 0, false},
      {"infinite velocity increment", 0, kInf, 0.01, 0, false},
      {"negative infinite velocity increment", 0, -kInf, 0.01, 0, false},
      {"zero interval", 0, 0, 0.0, 0, false},
      {"negative interval", 0, 0, -0.01, 0, false},
      {"NaN interval", 0, 0, kNaN, 0, false},
      {"NaN world model", 0, 0, 0.01, kNaN, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Navigating n;
    const navigationSolutionBus before = n.h.minor.navSolution;
    TrajectoryRow bad = n.rows[n.k + 1];
    bad.dtheta[0] += c.dtheta;
    bad.dv[1] += c.dv;
    bad.dt = c.dt == 0.01 ? bad.dt : c.dt;
    const double gravity = n.h.world.gravityEcef[2];
    n.h.world.gravityEcef[2] += c.gravity;
    ++n.k;
    n.h.step(bad.t, bad.dtheta, bad.dv, bad.dt);
    n.h.world.gravityEcef[2] = gravity;
    if (c.restarts) {
      EXPECT_EQ(n.h.errorFlag, 1);
      EXPECT_EQ(n.h.out.time, 0.0);
    } else {
      EXPECT_EQ(n.h.errorFlag, 0);
      for (int i = 0; i < 3; ++i)
        EXPECT_EQ(n.h.minor.navSolution.positionEcef[i], before.positionEcef[i]);
    }
    for (double x : n.h.minor.initRecord.deltaVelocity)
      EXPECT_TRUE(std::isfinite(x));
    // The next sane step carries no NaN; a restarted solution navigates again.
    n.next();
    EXPECT_TRUE(n.finiteSolution());
    EXPECT_EQ(n.h.errorFlag, 0);
    for (int s = 0; s < 400 && n.h.minor.navSolution.initState != 3; ++s)
      n.next();
    EXPECT_EQ(n.h.minor.navSolution.initState, 3);
    EXPECT_TRUE(n.finiteSolution());
  }
}

}  // namespace

namespace {

TEST(Zk7MinorCycle, BeforeNavigatingVelocityWrapsAndPositionHolds) {
  FilterHarness h;
  h.config.headingAlignmentMethod = 1;
  h.autoInit.positionValid = 1;
  llh2ecef_jSDPPtxT(45, 10, 0, h.autoInit.positionEcef);
  h.world.navigationActive = 1;
  h.world.gravityEcef[0] = 1.0;  // any finite model will do here
  navigationSolutionBus& s = h.minor.navSolution;
  std::memcpy(s.positionEcef, h.autoInit.positionEcef, sizeof s.positionEcef);
  for (int i = 0; i < 9; ++i)
    s.bodyToEcef[i] = i % 4 == 0 ? 1.0 : 0.0;
  s.initState = 2;
  s.active = 1;
  s.velocityEcef[0] = 150000.0;
  s.velocityEcef[1] = -150000.0;
  h.status.rollPitchWarning = 1;  // hold state 2
  const double dtheta[3] = {0.0, 0.0, 0.01}, dv[3] = {0.0, 0.0, 0.0};
  h.imu.time = 1.0;
  h.imu.deltaTime = 0.01;
  std::memcpy(h.imu.deltaTheta, dtheta, sizeof dtheta);
  std::memcpy(h.imu.deltaVelocity, dv, sizeof dv);
  unsigned char enable = 1;
  h.minor.step(0, &h.imu, &h.world, &h.autoInit, &h.out, &h.solution, &h.config, &h.compensation, &h.error,
               &h.status, &h.gnssInfo, &enable, &h.errorFlag, &h.count);
  EXPECT_EQ(h.solution.initState, 2);
  EXPECT_NEAR(h.solution.velocityEcef[0], -50000.0 + 0.01, 1e-9);  // wrapped, then gravity * dt
  EXPECT_NEAR(h.solution.velocityEcef[1], 50000.0, 1e-9);
  for (int i = 0; i < 3; ++i)
    EXPECT_EQ(h.solution.positionEcef[i], h.autoInit.positionEcef[i]);
  EXPECT_NE(h.solution.bodyToEcef[1], 0.0);  // the attitude turned
}

TEST(Zk7MinorCycle, BaselineAzimuthChangeSumsTheStepRotations) {
  // Baselines: 1 m along x turns with the yaw rate; 5 mm is too short.
  for (double length : {1.0, 0.005}) {
    SCOPED_TRACE(length);
    Navigating n;
    n.h.config.gnssAntenna1LeverArm[0] = length;
    double yawSum = 0.0;
    for (int s = 0; s < 120; ++s) {
      TrajectoryRow r = n.rows[n.k + 1];
      r.dtheta[2] += 1e-3;  // an extra 0.1 rad/s about body z (down when level)
      yawSum += 1e-3;
      ++n.k;
      n.h.step(r.t, r.dtheta, r.dv, r.dt);
      if (n.h.minor.azimuthStepCount == 0.0) {  // a snapshot closed the window
        if (length > 0.01)
          EXPECT_NEAR(n.h.gnssInfo.baselineAzimuthChangeSum, yawSum, 5e-4);
        else
          EXPECT_EQ(n.h.gnssInfo.baselineAzimuthChangeSum, 0.0);
        yawSum = 0.0;
      }
    }
  }
}

}  // namespace
