// The frame of the GNSS step: freshness against the newest solution time and
// the previous step, the position sigma rule with its RTK term, the
// pass-through with the course-over-ground heading, and the differential
// record's times.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "replay_fixture.h"

using namespace zk7test;

namespace {

constexpr double kT = 1391041000.0;

// A receiver at 45 deg N, 10 deg E with a fresh 3D fix and a signal.
void fill(gnssReceiverInputBus& r, double t) {
  std::memset(&r, 0, sizeof r);
  const double lat = 45.0 * M_PI / 180, lon = 10.0 * M_PI / 180, n = 6388838.29;
  r.position[0] = n * std::cos(lat) * std::cos(lon);
  r.position[1] = n * std::cos(lat) * std::sin(lon);
  r.position[2] = n * (1 - 0.00669437999014) * std::sin(lat);
  r.positionTime = r.velocityTime = r.clock.time = t;
  for (double& s : r.positionSigma) s = 0.05;
  r.fixType = 1;
  r.velocityValid = 1;
  r.clock.valid = 1;
  r.rawObservations.timeOfWeek = std::fmod(t, 604800.0);
  r.rawObservations.signalValid[0] = 3;
  r.rawObservations.constellation[0] = 1;  // GPS
  r.rawObservations.satellite[0] = 5;
}

// A signal that passed the freshness check reaches the corrections stage,
// which files it under its satellite (later stages drop it: there is no
// ephemeris here).
int correctedSatellite(const LumarisGnssProcess& gnss, int receiver) {
  return gnss.corrections[receiver].satellite[0];
}

struct Step {
  LumarisGnssProcess gnss;
  Step() {
    std::memset(static_cast<void*>(&gnss), 0, sizeof gnss);
    gnss.initialize();
    fill(LumarisGnssProcess_input_rcv_1, kT);
    fill(LumarisGnssProcess_input_rcv_2, kT);
    std::memset(&LumarisGnssProcess_input_navInfo, 0, sizeof LumarisGnssProcess_input_navInfo);
  }
};

}  // namespace

TEST(Zk7GnssStep, FreshnessAndRepeatedEpochs) {
  Step s;
  LumarisGnssProcess_input_rcv_1.positionTime = kT - 0.3;  // older than the newest by 0.3 s
  s.gnss.step();
  EXPECT_EQ(s.gnss.receiver1Measurement.position.fixType, 0);
  EXPECT_EQ(correctedSatellite(s.gnss, 0), 0);
  EXPECT_EQ(s.gnss.receiver1Measurement.velocity.fixType, 1);
  EXPECT_EQ(s.gnss.receiver2Measurement.position.fixType, 1);
  EXPECT_EQ(correctedSatellite(s.gnss, 1), 5);

  // The same inputs again: everything of both receivers is stale.
  s.gnss.step();
  for (const gnssReceiverMeasurementBus* m : {&s.gnss.receiver1Measurement, &s.gnss.receiver2Measurement}) {
    EXPECT_EQ(m->position.fixType, 0);
    EXPECT_EQ(m->velocity.fixType, 0);
    EXPECT_EQ(m->clock.valid, 0);
  }
  EXPECT_EQ(correctedSatellite(s.gnss, 1), 0);

  // NaN times: the position and clock checks clear nothing, the velocity
  // check clears the velocity.
  Step n;
  LumarisGnssProcess_input_rcv_2.positionTime = NAN;
  LumarisGnssProcess_input_rcv_2.velocityTime = NAN;
  n.gnss.step();
  EXPECT_EQ(n.gnss.receiver2Measurement.position.fixType, 1);
  EXPECT_EQ(n.gnss.receiver2Measurement.velocity.fixType, 0);
}

TEST(Zk7GnssStep, PositionSigmaRule) {
  const struct {
    uint8_t fix;
    uint16_t indicators;
    double baseDistance, sigma;
  } cases[] = {
      {1, 0, 0, 0.2},                 // single point: floored at 0.2 m
      {2, 1, 10000, 0.2},             // float RTK: floored, no term
      {3, 1, 10000, 0.05 + 0.03},     // fixed, base 10 km away
      {3, 0, 10000, 0.05 + 0.21},     // fixed, no base information
      {3, 1, 200000, 0.05 + 0.21},    // fixed, base too far
  };
  for (const auto& c : cases) {
    Step s;
    gnssReceiverInputBus& r = LumarisGnssProcess_input_rcv_1;
    r.fixType = c.fix;
    r.baseIndicators = c.indicators;
    std::memcpy(r.basePosition, r.position, sizeof r.position);
    r.basePosition[2] += c.baseDistance;
    s.gnss.step();
    for (double sigma : s.gnss.receiver1Measurement.position.positionStdDev) EXPECT_NEAR(sigma, c.sigma, 1e-12);
  }
}

TEST(Zk7GnssStep, CourseHeadingAndDifferentialTimes) {
  const double lat = 45.0 * M_PI / 180, lon = 10.0 * M_PI / 180;
  // North-east unit directions at the receiver, in ECEF.
  const double north[3] = {-std::sin(lat) * std::cos(lon), -std::sin(lat) * std::sin(lon), std::cos(lat)};
  const double east[3] = {-std::sin(lon), std::cos(lon), 0};
  const struct {
    double n, e;
    bool valid;
  } cases[] = {{0.9, 0, false}, {10, 10, true}, {-3, 0, true}, {0, -2, true}};
  for (const auto& c : cases) {
    Step s;
    gnssReceiverInputBus& r = LumarisGnssProcess_input_rcv_2;
    for (int i = 0; i < 3; ++i) r.velocity[i] = c.n * north[i] + c.e * east[i];
    LumarisGnssProcess_input_navInfo.navSolution.time = kT + 0.26;
    s.gnss.step();
    const headingBus& h = s.gnss.receiver2Measurement.heading;
    EXPECT_EQ(h.valid, c.valid ? 1 : 0);
    if (c.valid) {
      EXPECT_NEAR(h.heading, std::atan2(c.e, c.n), 1e-9);
      EXPECT_NEAR(h.headingStdDev, 0.5 * std::hypot(c.n, c.e), 1e-9);
      EXPECT_EQ(h.time, kT);
    }
    EXPECT_EQ(s.gnss.receiver2Measurement.velocity.velocity[0], r.velocity[0]);
    EXPECT_EQ(s.gnss.differentialMeasurement.position.time, kT + 0.5);
    EXPECT_EQ(s.gnss.differentialMeasurement.heading.time, kT + 0.5);
    EXPECT_EQ(s.gnss.differentialMeasurement.range.time, kT + 0.5);
  }
}
