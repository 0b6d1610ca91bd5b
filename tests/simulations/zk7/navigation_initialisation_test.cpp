// Initialisation of the ZK7 navigation solution: the five alignment methods,
// the position source, two-vector alignment and the cases that must leave the
// attitude alone; the error check and the vibration estimate.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>

#include "simulations/zk7/filter/minor_cycle.h"
#include "simulations/zk7/filter/navigation_helpers.h"

// The folder's test files compile as one unit: this file's names stay its own.
namespace navigation_initialisation_test {

namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kDeg = 0.017453292519943295;

struct Init {
  lumaris_minor_cycle_class minor;
  navigationSolutionBus W{};
  inertialDataBus record{};
  autoInitBus autoInit{};
  configurationBus config{};

  Init() {
    std::memset(&minor, 0, sizeof minor);
    minor.initialize();
    std::memcpy(&config, &lumaris_parameters.defaultConfiguration, sizeof config);
    record.time = 7.0;
    record.deltaTime = 2.0;
    record.deltaVelocity[2] = -9.8 * 0.01;
  }
  void run(unsigned char levelling = 1, unsigned char filterState = 1, unsigned char rollPitch = 0,
           unsigned char bias = 0) {
    minor.lumaris_minor_cycle_initializeNavSol(levelling, &W, &record, &autoInit, &config, filterState, rollPitch,
                                               bias);
  }
  // Roll, pitch, yaw of body -> NED at the solution's position.
  void rpy(double out[3]) const {
    double lat, lon, h;
    ecef2llh_e3FUK1I2(W.positionEcef, &lat, &lon, &h);
    const double sp = std::sin(lat), cp = std::cos(lat), sl = std::sin(lon), cl = std::cos(lon);
    const double R[9] = {-sp * cl, -sl, -cp * cl, -sp * sl, cl, -cp * sl, cp, 0, -sp};  // ECEF -> NED
    double D[9];
    for (int c = 0; c < 3; ++c)
      for (int r = 0; r < 3; ++r)
        D[3 * c + r] = R[r] * W.bodyToEcef[3 * c] + R[3 + r] * W.bodyToEcef[3 * c + 1] +
                       R[6 + r] * W.bodyToEcef[3 * c + 2];
    matrix_to_rpy_L2Y4fjxT(D, out);
  }
  void place(double latDeg, double lonDeg, double h) { llh2ecef_jSDPPtxT(latDeg, lonDeg, h, W.positionEcef); }
};

void expectAngles(const Init& s, double roll, double pitch, double yaw, double tol = 1e-12) {
  double a[3];
  s.rpy(a);
  EXPECT_NEAR(a[0], roll, tol);
  EXPECT_NEAR(a[1], pitch, tol);
  EXPECT_NEAR(std::remainder(a[2] - yaw, 2 * M_PI), 0.0, tol);
}

TEST(Zk7NavigationInitialisation, MethodsPlaceLevelHeadAndStart) {
  // Method 0/1 without aiding: parked at (a, 0, 0) with zero velocity, then
  // levelled from the low-passed increment.
  for (unsigned method : {0u, 1u}) {
    Init s;
    s.config.headingAlignmentMethod = static_cast<uint8_t>(method);
    s.W.velocityEcef[0] = 5.0;
    s.run();
    EXPECT_EQ(s.W.positionEcef[0], 6378137.0);
    EXPECT_EQ(s.W.velocityEcef[0], 0.0);
    EXPECT_EQ(s.W.initState, 1);
    EXPECT_EQ(s.W.active, 1);
    EXPECT_EQ(s.W.time, 7.0);
    expectAngles(s, 0, 0, 0);
  }
  for (uint8_t state : {0, 1, 2}) {  // Placed at a fix: a step without one leaves it where it is.
    SCOPED_TRACE(int(state));
    Init s;
    s.config.headingAlignmentMethod = 1;
    s.place(45, 10, 100);
    s.W.initState = state;
    s.W.velocityEcef[1] = 5.0;
    Init placed = s;
    s.run(0, 0);
    placed.autoInit.positionValid = 1;
    std::memcpy(placed.autoInit.positionEcef, placed.W.positionEcef, sizeof placed.W.positionEcef);
    placed.autoInit.velocityEcef[1] = 5.0;
    placed.run(0, 0);
    for (int i = 0; i < 3; ++i) {
      EXPECT_EQ(s.W.positionEcef[i], placed.W.positionEcef[i]);
      EXPECT_EQ(s.W.velocityEcef[i], placed.W.velocityEcef[i]);
    }
    for (int i = 0; i < 9; ++i) EXPECT_EQ(s.W.bodyToEcef[i], placed.W.bodyToEcef[i]);
  }
  {  // Method 1: configured heading over the levelled roll and pitch.
    Init s;
    s.config.headingAlignmentMethod = 1;
    s.record.deltaVelocity[0] = 9.8 * 0.01 * std::sin(0.1);
    s.record.deltaVelocity[2] = -9.8 * 0.01 * std::cos(0.1);
    s.run();
    s.config.initialHeading = 30.0;
    s.run();
    EXPECT_EQ(s.W.initState, 2);
    expectAngles(s, 0, 0.1, 30 * kDeg);
  }
  {  // Method 2: configured roll and pitch, heading 0 at levelling.
    Init s;
    s.config.headingAlignmentMethod = 2;
    s.config.initialRoll = 10.0;
    s.config.initialPitch = 5.0;
    s.run();
    expectAngles(s, 10 * kDeg, 5 * kDeg, 0);
  }
  {  // Method 3, geodetic source: position, NED velocity and the full start.
    Init s;
    s.config.headingAlignmentMethod = 3;
    s.config.initialStateSource = 1;
    const double llh[3] = {45.0, 10.0, 200.0}, vned[3] = {3.0, 4.0, -1.0};
    std::memcpy(s.config.initialPosition, llh, sizeof llh);
    std::memcpy(s.config.initialVelocity, vned, sizeof vned);
    s.config.initialHeading = -60.0;
    for (int step = 0; step < 3; ++step)
      s.run();
    EXPECT_EQ(s.W.initState, 3);
    double p[3];
    llh2ecef_jSDPPtxT(45.0, 10.0, 200.0, p);
    for (int i = 0; i < 3; ++i)
      EXPECT_EQ(s.W.positionEcef[i], p[i]);
    const double sp = std::sin(45 * kDeg), cp = std::cos(45 * kDeg), sl = std::sin(10 * kDeg), cl = std::cos(10 * kDeg);
    const double v[3] = {-sp * cl * 3 - sl * 4 - cp * cl * -1, -sp * sl * 3 + cl * 4 - cp * sl * -1, cp * 3 - sp * -1};
    for (int i = 0; i < 3; ++i)
      EXPECT_NEAR(s.W.velocityEcef[i], v[i], 1e-12);
    expectAngles(s, 0, 0, -60 * kDeg);
  }
  {  // Method 0: the last state takes the aiding fix only when it is valid.
    Init s;
    s.W.initState = 2;
    s.autoInit.positionValid = 0;
    s.run();
    EXPECT_EQ(s.W.initState, 2);
    s.autoInit.positionValid = 1;
    const double p[3] = {4e6, 3e6, 3.5e6}, v[3] = {1, 2, 3};
    std::memcpy(s.autoInit.positionEcef, p, sizeof p);
    std::memcpy(s.autoInit.velocityEcef, v, sizeof v);
    s.run();
    EXPECT_EQ(s.W.initState, 3);
    EXPECT_EQ(s.W.velocityEcef[2], 3.0);
  }
  for (unsigned method : {4u, 9u}) {  // Disabled.
    Init s;
    s.config.headingAlignmentMethod = static_cast<uint8_t>(method);
    s.W.time = 3.0;
    s.W.initState = 1;
    s.W.active = 1;
    s.run();
    EXPECT_EQ(s.W.time, 0.0);
    EXPECT_EQ(s.W.initState, 0);
    EXPECT_EQ(s.W.active, 0);
  }
}

TEST(Zk7NavigationInitialisation, StatesWaitForTheirPermissions) {
  const struct {
    const char* what;
    uint8_t state;
    unsigned char levelling, filterState, rollPitch, bias;
    double accumulated;
  } cases[] = {
      {"levelling not allowed", 0, 0, 1, 0, 0, 2.0},
      {"levelling record too young", 0, 1, 1, 0, 0, 1.55},
      {"heading before the filter is levelled", 1, 1, 0, 0, 0, 2.0},
      {"heading with a roll/pitch warning", 1, 1, 1, 1, 0, 2.0},
      {"start with an IMU bias warning", 2, 1, 1, 0, 1, 2.0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Init s;
    s.config.headingAlignmentMethod = 1;
    s.W.initState = c.state;
    s.record.deltaTime = c.accumulated;
    s.autoInit.positionValid = 1;
    s.place(10, 20, 0);
    std::memcpy(s.autoInit.positionEcef, s.W.positionEcef, sizeof s.W.positionEcef);
    s.run(c.levelling, c.filterState, c.rollPitch, c.bias);
    EXPECT_EQ(s.W.initState, c.state);
  }
}

TEST(Zk7NavigationInitialisation, PositionJumpKeepsRollPitchAndHeading) {
  Init s;
  s.config.headingAlignmentMethod = 1;
  s.place(45, 10, 100);
  s.W.initState = 2;
  s.autoInit.positionValid = 0;
  // Attitude roll 0.2, pitch -0.1, yaw 1.0 at the old place, then a fix 30
  // degrees away arrives.
  Init at;
  at.W = s.W;
  at.config.headingAlignmentMethod = 2;
  at.config.initialRoll = 0.2 / kDeg;
  at.config.initialPitch = -0.1 / kDeg;
  at.autoInit.positionValid = 1;
  std::memcpy(at.autoInit.positionEcef, s.W.positionEcef, sizeof s.W.positionEcef);
  at.W.initState = 0;
  at.run();
  at.config.initialHeading = 1.0 / kDeg;
  at.run();
  ASSERT_EQ(at.W.initState, 2);
  expectAngles(at, 0.2, -0.1, 1.0, 1e-12);
  llh2ecef_jSDPPtxT(-20, 130, 50, at.autoInit.positionEcef);
  at.autoInit.positionValid = 0;
  at.run(1, 1, 1, 0);  // warning: state 2 holds, the jump still applies
  at.autoInit.positionValid = 1;
  at.run(1, 1, 1, 0);
  EXPECT_EQ(at.W.positionEcef[2], at.autoInit.positionEcef[2]);
  expectAngles(at, 0.2, -0.1, 1.0, 1e-12);
}

TEST(Zk7NavigationInitialisation, TwoVectorAlignmentAndItsDegenerateCases) {
  const double yaw = 0.7;
  auto levelled = [&](Init& s) {
    s.config.headingAlignmentMethod = 0;
    s.autoInit.positionValid = 1;
    llh2ecef_jSDPPtxT(30, -40, 10, s.autoInit.positionEcef);
    s.record.deltaVelocity[1] = 9.8 * 0.01 * std::sin(0.05);
    s.record.deltaVelocity[2] = -9.8 * 0.01 * std::cos(0.05);
    s.run();
    ASSERT_EQ(s.W.initState, 1);
  };
  {  // A horizontal reference north-east in NED seen at yaw 0.7 in the body.
    Init s;
    levelled(s);
    const double hn[3] = {std::cos(0.9), std::sin(0.9), 0.0};
    const double b = 0.9 - yaw;  // heading of the reference in the level body frame
    // Roll -0.05: level vector (cos b, sin b, 0) -> body is Rx(0.05).
    const double c = std::cos(0.05), sr = std::sin(0.05);
    const double hb[3] = {std::cos(b), c * std::sin(b), sr * std::sin(b)};
    std::memcpy(s.autoInit.headingReferenceNed, hn, sizeof hn);
    std::memcpy(s.autoInit.headingReferenceBody, hb, sizeof hb);
    s.run();
    EXPECT_EQ(s.W.initState, 2);
    expectAngles(s, -0.05, 0.0, yaw, 1e-9);
    // References that agree with the attitude leave it unchanged.
    navigationSolutionBus before = s.W;
    s.W.initState = 1;
    s.run();
    for (int i = 0; i < 9; ++i)
      EXPECT_NEAR(s.W.bodyToEcef[i], before.bodyToEcef[i], 1e-12);
  }
  const struct {
    const char* what;
    double hn[3], hb[3];
  } blocked[] = {
      {"vertical reference", {0, 0, 1}, {0, 0, 1}},
      {"short reference", {0.1, 0, 0}, {0.1, 0, 0}},
      {"NaN reference in NED", {kNaN, 0, 0}, {1, 0, 0}},
      {"infinite reference in body axes", {1, 0, 0}, {std::numeric_limits<double>::infinity(), 1, 0}},
  };
  for (const auto& c : blocked) {
    SCOPED_TRACE(c.what);
    Init s;
    levelled(s);
    const navigationSolutionBus before = s.W;
    std::memcpy(s.autoInit.headingReferenceNed, c.hn, sizeof c.hn);
    std::memcpy(s.autoInit.headingReferenceBody, c.hb, sizeof c.hb);
    s.run();
    EXPECT_EQ(s.W.initState, 1);
    for (int i = 0; i < 9; ++i)
      EXPECT_NEAR(s.W.bodyToEcef[i], before.bodyToEcef[i], 1e-15);
  }
  {  // Levelling with no specific force falls back to state 0, inactive.
    Init s;
    s.record.deltaVelocity[2] = 0.0;
    s.run();
    EXPECT_EQ(s.W.initState, 0);
    EXPECT_EQ(s.W.active, 0);
    EXPECT_EQ(s.W.bodyToEcef[0], 1.0);
  }
  {  // Method 1 at a vertical pitch does nothing.
    Init s;
    s.config.headingAlignmentMethod = 2;
    s.config.initialPitch = 90.0;
    s.run();
    s.config.headingAlignmentMethod = 1;
    s.run();
    EXPECT_EQ(s.W.initState, 1);
  }
}

TEST(Zk7NavigationInitialisation, ErrorCheckRaisesOnAnyNonFiniteNumber) {
  lumaris_minor_cycle_class m{};
  for (int bad = -1; bad < 15; ++bad) {
    for (double value : {kNaN, std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity()}) {
      double x[15] = {1, 0, 0, 0, 1, 0, 0, 0, 1, 6378137, 0, 0, 1, 2, 3};
      if (bad >= 0)
        x[bad] = value;
      unsigned char flag = 2;
      m.lumaris_minor_cycle_checkNavSolForError(&flag, x, x + 9, x + 12);
      EXPECT_EQ(flag, bad >= 0 ? 3 : 2) << bad;
    }
  }
}

TEST(Zk7NavigationInitialisation, VibrationGainStaysAFilterGain) {
  // tau = 0 (division by zero), shorter than 0.12 s (gain above 1), negative
  // and NaN must all give finite, non-negative estimates.
  // Expected gain: 0.008 by default, 1 at and below 0.12 s, 0 for a negative tau.
  const struct {
    double tau, gain;
  } cases[] = {{15.0, 0.008}, {0.0, 1.0}, {0.05, 1.0}, {-1.0, 0.0}, {kNaN, 1.0}};
  for (const auto& c : cases) {
    const double tau = c.tau;
    SCOPED_TRACE(tau);
    lumaris_minor_cycle_class m;
    std::memset(&m, 0, sizeof m);
    double g = 0, a = 0, lastDelta = 0;
    double previousSum = 0;
    for (int k = 0; k < 400; ++k) {
      const double s = (k % 7) * 1e-4 - (k % 3) * 2e-4;
      const double th[3] = {s, -s, 0.5 * s}, dv[3] = {2 * s, s, -s};
      m.lumaris_minor_cycle_vibration_estimate(th, dv, 0.01, 0.02, tau, &g, &a);
      ASSERT_TRUE(std::isfinite(g) && std::isfinite(a) && g >= 0 && a >= 0) << k;
      if (m.vibrationTimer == 0.0) {
        lastDelta = std::fabs(m.gyroVibrationPrevious[0] - previousSum);
        previousSum = m.gyroVibrationPrevious[0];
      }
    }
    if (c.gain == 1.0) {  // the estimate is the last period's change
      EXPECT_NEAR(m.gyroVibrationFiltered[0], lastDelta, 1e-15);
    } else if (c.gain == 0.0) {
      EXPECT_EQ(m.gyroVibrationFiltered[0], 0.0);
    }
  }
}

}  // namespace

} // namespace navigation_initialisation_test
