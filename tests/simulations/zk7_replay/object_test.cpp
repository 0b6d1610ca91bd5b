// The ZK7 simulation object: identity, lifecycle, the navigation-solution
// ring and the data check.
#include <gtest/gtest.h>

#include <cstring>

#include "replay_fixture.h"

using namespace zk7test;

TEST(Zk7Object, IdentityAndLifecycle) {
  auto sim = make_simulation();
  EXPECT_EQ(sim->sim_type(), 3);
  EXPECT_STREQ(sim->sim_name(), "ZK7 (zk7_test)");
  EXPECT_EQ(sim->initialized, 1);
  EXPECT_EQ(sim->majorCyclePeriod, 0.5);
  EXPECT_EQ(sim->outputPeriod, 0.02);
  EXPECT_EQ(sim->magnetometerSigma, 0.01);
  EXPECT_EQ(sim->pressureSigma, 1.0);
  // The configuration is the parameter table's image.
  EXPECT_EQ(std::memcmp(&sim->configuration, &lumaris_parameters.defaultConfiguration, sizeof(configurationBus)), 0);
  EXPECT_EQ(sim->configuration.headingAlignmentSelector, 2);
  EXPECT_EQ(sim->configuration.adaptiveFilterLockupThreshold, 15.0);

  // Dirties one field of each kind before reset: clock, look-up index, GNSS process state, a
  // configuration setting and the receiver input below, which is not reached through sim. That
  // last one is shared by simulations in the process, so a reset that cleared only members would
  // leave fixType at 3.
  sim->currentTime = 5;
  sim->imuIndex = 7;
  sim->previousImuTime = 3;
  sim->configuration.zuptThreshold = 0.7;
  LumarisGnssProcess_input_rcv_2.fixType = 3;
  sim->gnssProcess.headingGrid[5] = 1;
  EXPECT_TRUE(sim->reset());
  EXPECT_EQ(sim->currentTime, 0);
  EXPECT_EQ(sim->imuIndex, 0u);
  EXPECT_EQ(sim->previousImuTime, 0);
  EXPECT_EQ(LumarisGnssProcess_input_rcv_2.fixType, 0);
  EXPECT_EQ(sim->gnssProcess.headingGrid[5], 0);
  // The ring's spacing has to come back as 0.05, not 0, so reset must initialise the buffer again
  // after clearing it.
  EXPECT_EQ(sim->navSolBuffer.minSpacing, 0.05);
  // Settings survive a reset.
  EXPECT_EQ(sim->configuration.zuptThreshold, 0.7);
}

TEST(Zk7Object, NavSolBufferSpacingAndWrap) {
  NavSolBuffer b;
  b.init();
  navigationSolutionBus s{};
  s.time = 1;
  b.add_entry(s, 1.0);
  s.time = 2;
  b.add_entry(s, 1.0);  // same time: dropped
  EXPECT_EQ(b.next, 1u);
  EXPECT_EQ(b.entries[0].time, 1);
  // The second argument alone decides spacing; s.time is just a tag showing which entry sits in
  // which slot. With slot 0 filled, i = 1 to 29 fill slots 1 to 29 with tags 101 to 129, and i =
  // 30 wraps round to slot 0 with tag 130.
  for (int i = 1; i <= 30; ++i) {
    s.time = 100 + i;
    b.add_entry(s, 1.0 + 0.05 * i);
  }
  // The 31st stored entry overwrote slot 0.
  EXPECT_EQ(b.next, 1u);
  EXPECT_EQ(b.entries[0].time, 130);
  EXPECT_EQ(b.entries[1].time, 101);
}

// At absolute GPS seconds the accumulated 0.01 s clock leaves differences a
// hair below 0.05: a slot still comes every fifth step.
TEST(Zk7Object, NavSolBufferOnTheAccumulatedClock) {
  NavSolBuffer b;
  b.init();
  navigationSolutionBus s{};
  // Near 1.39e9 s a double moves in steps of 2^-22 s, so adding 0.01 advances the clock by 41943
  // steps, not 41943.04. Five additions give 209715 steps, about 5e-8 s short of 0.05, and a
  // strict comparison would store every sixth step instead.
  double t = absolute(1000.0);
  int stored = 0;
  for (int k = 0; k < 500; ++k, t += 0.01) {
    const uint64_t before = b.next;
    b.add_entry(s, t);
    // next wraps, so it is compared for change rather than subtracted. Stores fall at k = 0, 5, up
    // to 495, which makes 100.
    stored += b.next != before;
  }
  EXPECT_EQ(stored, 100);
}

TEST(Zk7Object, DataCheck) {
  auto sim = make_simulation();
  struct Case {
    const char* name;
    bool imu, position0, velocity1, raw1, rawWithoutEphemeris;
    bool expected;
  };
  const Case cases[] = {
      {"complete across receivers", true, true, true, true, false, true},
      {"no raw observations", true, true, true, false, false, false},
      {"raw block lacks ephemerides", true, true, true, false, true, false},
      {"no IMU", false, true, true, true, false, false},
      {"no position", true, false, true, true, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto d = std::make_unique<NORV_Data>();
    const double t = absolute(1000);
    // Gyro comes as a scaled record and acceleration as a delta record, so the check must accept
    // the two forms mixed.
    if (c.imu) {
      d->sensor_gps_timestamp.add_entry(t, {});
      d->sensor_scaled_gyro.add_entry(t, {});
      d->sensor_delta_velocity.add_entry(t, {});
    }
    if (c.position0) d->gnss_pos_llh[0].add_entry(t, {});
    if (c.velocity1) d->gnss_vel_ecef[1].add_entry(t, {});
    if (c.raw1 || c.rawWithoutEphemeris) {
      d->gnss_raw[1].add_entry(t, {norv::data_gnss::Raw{}});
      d->gnss_satellite_status[1].add_entry(t, {norv::data_gnss::SatelliteStatus{}});
      d->gnss_clock_info2[1].add_entry(t, {});
    }
    if (c.raw1) d->gnss_gps_ephemeris[1].add_entry(t, {norv::data_gnss::GpsEphemeris{}});
    EXPECT_EQ(sim->is_data_sufficient(*d), c.expected);
  }
}
