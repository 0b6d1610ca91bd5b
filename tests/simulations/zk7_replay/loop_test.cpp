// The replay loop: timing of major cycles and outputs, the step count and
// progress, the outage window, the vibration noise model and repeatability.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <unistd.h>
#include <vector>

#include "replay_fixture.h"

using namespace zk7test;
using nlohmann::json;

namespace {

struct Replay {
  std::unique_ptr<Zk7Simulation> sim = make_simulation();
  std::unique_ptr<NORV_Data> in = std::make_unique<NORV_Data>();
  std::unique_ptr<NORV_Data> out = std::make_unique<NORV_Data>();
  std::vector<double> reports;

  explicit Replay(const Plan& plan = Plan()) { build(*in, plan); }
  bool run(json doc) {
    sim->reset();
    sim->init_settings(&doc);
    return sim->run(*in, *out, [this](double p) { reports.push_back(p); });
  }
};

}  // namespace

TEST(Zk7Loop, MajorCyclesAndOutputsOnTheGrid) {
  Replay r;
  Zk7Simulation& s = *r.sim;
  s.stepDt = 0.01;
  s.currentTime = absolute(1000.0);
  s.lastMajorCycleTime = s.currentTime - 0.2;
  s.lastOutputTime = s.currentTime;
  std::vector<int> majors;
  for (int k = 1; k <= 300; ++k) {
    const double before = s.lastMajorCycleTime;
    s.step(*r.in, *r.out);
    if (s.lastMajorCycleTime != before) majors.push_back(k);
  }
  EXPECT_EQ(majors, (std::vector<int>{31, 81, 131, 181, 231, 281}));
  // An output every second step from the third on, even at absolute GPS
  // seconds, where the accumulated clock leaves differences just below 0.02.
  EXPECT_EQ(r.out->filter_status.entries.size(), 149u);
}

TEST(Zk7Loop, StepCountAndProgress) {
  Replay r;
  const double start = absolute(1000.0);
  ASSERT_TRUE(r.run(replay_settings(start, start + 5.0)));
  EXPECT_EQ(r.sim->stepCount, 500u);
  EXPECT_EQ(r.out->filter_status.entries.size(), 249u);
  ASSERT_FALSE(r.reports.empty());
  EXPECT_GE(r.reports.front(), 1.0);
  for (size_t i = 1; i < r.reports.size(); ++i) EXPECT_GE(r.reports[i] - r.reports[i - 1], 1.0);
  EXPECT_LT(r.reports.back(), 100.0);
  // The output starts with the input's sensor and GNSS records.
  EXPECT_EQ(r.out->sensor_delta_theta.entries.size(), r.in->sensor_delta_theta.entries.size());
  EXPECT_EQ(r.out->gnss_pos_llh[0].entries.size(), r.in->gnss_pos_llh[0].entries.size());
}

// A window that holds no step produces no output epoch: a failure that says
// why, never a run reported as complete.
TEST(Zk7Loop, EmptyAndBackwardWindowsFailWithAReason) {
  for (double length : {0.0, -1.0}) {
    SCOPED_TRACE(length);
    Replay r;
    const double start = absolute(1002.0);
    try {
      r.run(replay_settings(start, start + length));
      ADD_FAILURE() << "no exception";
    } catch (const std::runtime_error& e) {
      EXPECT_STREQ(e.what(), "no output: the Stop Time is not after the first IMU time of the replay");
    }
    EXPECT_EQ(r.sim->stepCount, 0u);
    EXPECT_TRUE(r.out->filter_status.entries.empty());
    EXPECT_FALSE(r.out->sensor_delta_theta.entries.empty());
    EXPECT_TRUE(r.reports.empty());
  }
}

TEST(Zk7Loop, StartSearchRoundsUpToASecond) {
  Replay r;
  // 0.3 s of replay never leave initialisation: the run says so.
  EXPECT_THROW(r.run(replay_settings(absolute(1000.3), absolute(1001.305))), std::runtime_error);
  // The IMU search starts at 1001 s; the count uses 1000.3 s, so the loop
  // ends on the stop time after 31 steps.
  EXPECT_EQ(r.sim->imuIndex, 100u);
  EXPECT_EQ(r.sim->stepCount, 31u);
}

// Without an IMU time at or after the start there is nothing to replay: the
// start time would be read past the series' end.
TEST(Zk7Loop, NoImuAfterTheStartFails) {
  Replay r;
  EXPECT_THROW(r.run(replay_settings(absolute(5000.0), absolute(5010.0))), std::runtime_error);
  EXPECT_EQ(r.sim->stepCount, 0u);
  EXPECT_TRUE(r.out->filter_status.entries.empty());

  Replay empty;
  empty.in->clear();
  try {
    empty.run(replay_settings(absolute(1000.0), absolute(1010.0)));
    ADD_FAILURE() << "no exception";
  } catch (const std::runtime_error& e) {
    EXPECT_STREQ(e.what(), "no output: the recording has no IMU time at or after the Start Time");
  }
}

// Recordings with nothing to navigate on: each run ends with its reason
// (those after the first once ran in initialisation from start to end and
// reported success).
TEST(Zk7Loop, RunsWithNothingToShowEndWithAReason) {
  const struct {
    const char* what;
    void (*strip)(NORV_Data&);
    const char* reason;
  } cases[] = {
      {"empty", [](NORV_Data& d) { d.clear(); }, "no output: the recording has no IMU time at or after the Start Time"},
      {"no IMU packets",
       [](NORV_Data& d) {
         d.sensor_shared_gps_timestamp.entries.clear();
         d.sensor_delta_theta.entries.clear();
         d.sensor_delta_velocity.entries.clear();
       },
       "no output: the recording has no IMU time at or after the Start Time"},
      {"stamps without increments",
       [](NORV_Data& d) {
         d.sensor_delta_theta.entries.clear();
         d.sensor_delta_velocity.entries.clear();
       },
       "no navigation: the recording has no IMU increments or rates, and the filter never left initialisation"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Replay r;
    c.strip(*r.in);
    try {
      r.run(replay_settings(absolute(1000.0), absolute(1009.0)));
      ADD_FAILURE() << "no exception";
    } catch (const std::runtime_error& e) {
      EXPECT_STREQ(e.what(), c.reason);
    }
  }
}

// A first IMU packet whose time is not a number is passed over; the replay
// starts on the next one and produces its epochs.
TEST(Zk7Loop, FirstImuTimeNotANumber) {
  Replay r;
  for (auto* entry : {&r.in->sensor_shared_gps_timestamp.entries[0]}) {
    entry->first = NAN;
    entry->second.tow = NAN;
  }
  r.in->sensor_delta_theta.entries[0].first = r.in->sensor_delta_velocity.entries[0].first = NAN;
  ASSERT_TRUE(r.run(replay_settings(absolute(999.0), absolute(1005.0))));
  EXPECT_EQ(r.sim->imuIndex, 1u);
  EXPECT_GT(r.out->filter_status.entries.size(), 200u);
  EXPECT_TRUE(std::isfinite(r.sim->currentTime));
}

// The IMU delay shifts the sample handed to the filter, not the clock: the
// run takes its full count of steps and its increments keep their size.
TEST(Zk7Loop, ImuDelayLeavesTheClockAlone) {
  Replay r;
  json doc = replay_settings(absolute(1000.0), absolute(1004.0));
  doc["Lumaris Filter Configuration"]["IMU Delay"] = 0.001;
  ASSERT_TRUE(r.run(doc));
  EXPECT_EQ(r.sim->stepCount, 400u);
  EXPECT_EQ(r.sim->imuInput.deltaTime, 0.01);
  EXPECT_NEAR(r.sim->imuInput.time - (r.sim->currentTime - 0.01), 0.001, 1e-6);
  EXPECT_NEAR(r.sim->imuInput.deltaVelocity[2], -9.80665 * 0.01, 1e-6);
  EXPECT_EQ(r.out->filter_status.entries.size(), 199u);
}

TEST(Zk7Loop, EndsWithTheRecording) {
  // Stop times past the last IMU sample, one beyond what 64 bits of steps
  // count: the replay ends with the recording and reports its progress.
  for (double stop : {absolute(1110.0), 1e300, double(INFINITY)}) {
    SCOPED_TRACE(stop);
    Replay r;
    ASSERT_TRUE(r.run(replay_settings(absolute(1000.0), stop)));
    EXPECT_LE(r.out->filter_status.entries.back().first, absolute(1010.0) + 0.011);
    EXPECT_GE(r.sim->stepCount, 995u);
    EXPECT_LT(r.sim->stepCount, 1005u);
    ASSERT_FALSE(r.reports.empty());
    EXPECT_GE(r.reports.back(), 90.0);
    EXPECT_LT(r.reports.back(), 100.0);
  }
}

TEST(Zk7Loop, OutageWindow) {
  auto sim = make_simulation();
  sim->gnssOutageEnabled = true;
  sim->gnssOutageStart = 100;
  sim->gnssOutageDuration = 10;
  const struct {
    double t;
    bool cleared;
  } cases[] = {{100.0, false}, {100.01, true}, {105, true}, {109.99, true}, {110.0, false}};
  for (const auto& c : cases) {
    for (int r = 0; r < 3; ++r) {
      gnssReceiverMeasurementBus& m = sim->aidingInput.gnssReceiver[r];
      m.position.fixType = m.velocity.fixType = 1;
      m.clock.valid = m.heading.valid = 1;
      m.range.channelValid[7] = m.rangeRate.channelValid[0] = 1;
    }
    sim->currentTime = c.t;
    sim->apply_simulation_rules();
    for (int r = 0; r < 3; ++r) {
      const gnssReceiverMeasurementBus& m = sim->aidingInput.gnssReceiver[r];
      EXPECT_EQ(m.position.fixType, c.cleared ? 0 : 1) << c.t;
      EXPECT_EQ(m.range.channelValid[7], c.cleared ? 0 : 1);
      EXPECT_EQ(m.rangeRate.channelValid[0], c.cleared ? 0 : 1);
      EXPECT_EQ(m.velocity.fixType, c.cleared && r < 2 ? 0 : 1);
      EXPECT_EQ(m.clock.valid, 1);
      EXPECT_EQ(m.heading.valid, 1);
    }
  }
  sim->gnssOutageEnabled = false;
  sim->currentTime = 105;
  sim->apply_simulation_rules();
  EXPECT_EQ(sim->aidingInput.gnssReceiver[0].position.fixType, 1);
}

TEST(Zk7Loop, VibrationNoise) {
  const struct {
    uint8_t level, enabled;
    double vibration, position, velocity;
  } cases[] = {
      {0, 1, 2.0, 0.020112185361118768, 0.003},
      {4, 1, 2.0, 0.020112185361118768, 0.003},
      {2, 0, 2.0, 0.020112185361118768, 0.003},
      {1, 1, 2.0, std::sqrt(0.5 * 0.5 * 4 + 0.0004045), std::sqrt(0.01 * 0.5 * 4 + 0.000009)},
      {2, 1, 0.5, std::sqrt(0.5 * 0.25 + 0.0004045), std::sqrt(0.01 * 0.25 + 0.000009)},
      {3, 1, 1.0, std::sqrt(0.5 * 1.2 + 0.0004045), std::sqrt(0.01 * 1.2 + 0.000009)},
  };
  for (const auto& c : cases) {
    auto sim = make_simulation();
    sim->configuration.adaptiveFilterLevel = c.level;
    sim->configuration.adaptiveFilterVibrationEnabled = c.enabled;
    sim->simulationOutput.minorCycle.accelVibration = c.vibration;
    sim->aidingInput.gnssReceiver[1].position.positionStdDev[2] = 3.0;
    sim->update_noise_models_with_vibration_estimates();
    for (int i = 0; i < 3; ++i) {
      EXPECT_DOUBLE_EQ(sim->configuration.processNoiseDensity[3 + i], c.position);
      EXPECT_DOUBLE_EQ(sim->configuration.processNoiseDensity[6 + i], c.velocity);
    }
    EXPECT_EQ(sim->configuration.processNoiseDensity[2], lumaris_parameters.defaultConfiguration.processNoiseDensity[2]);
    EXPECT_EQ(sim->aidingInput.gnssReceiver[1].position.positionStdDev[2], 1.5);
  }
}

TEST(Zk7Loop, TwoRunsAreIdentical) {
  Plan p;
  p.speed = 5;
  Replay r(p);
  const json doc = replay_settings(absolute(1000.0), absolute(1008.0));
  ASSERT_TRUE(r.run(doc));
  const auto first = r.out->filter_euler_angles.entries;
  const auto firstStatus = r.out->filter_status.entries;
  const auto firstLlh = r.out->filter_position_llh.entries;
  ASSERT_TRUE(r.run(doc));
  ASSERT_EQ(first.size(), r.out->filter_euler_angles.entries.size());
  for (size_t i = 0; i < first.size(); ++i) {
    EXPECT_EQ(first[i].first, r.out->filter_euler_angles.entries[i].first);
    const auto& a = r.out->filter_euler_angles.entries[i].second;
    EXPECT_TRUE(first[i].second.roll == a.roll && first[i].second.pitch == a.pitch && first[i].second.yaw == a.yaw &&
                first[i].second.valid_flags == a.valid_flags);
    const auto& p = r.out->filter_position_llh.entries[i].second;
    EXPECT_TRUE(firstLlh[i].second.latitude == p.latitude && firstLlh[i].second.longitude == p.longitude &&
                firstLlh[i].second.ellipsoid_height == p.ellipsoid_height &&
                firstLlh[i].second.valid_flags == p.valid_flags);
    EXPECT_EQ(uint16_t(firstStatus[i].second.status_flags), uint16_t(r.out->filter_status.entries[i].second.status_flags));
  }
}

// NaN increments and fixes go in; the run ends, and what it wrote is finite
// or marked invalid.
TEST(Zk7Loop, NanRecordsDoNotEscapeAsValid) {
  Plan p;
  p.speed = 5;
  Replay r(p);
  for (size_t i = 300; i < 320; ++i) r.in->sensor_delta_theta.entries[i].second.delta_theta[1] = NAN;
  r.in->gnss_pos_llh[0].entries[20].second.latitude = NAN;
  ASSERT_TRUE(r.run(replay_settings(absolute(1000.0), absolute(1009.0))));
  ASSERT_FALSE(r.out->filter_euler_angles.entries.empty());
  for (const auto& e : r.out->filter_euler_angles.entries) {
    const auto& a = e.second;
    if (a.valid_flags) {
      EXPECT_TRUE(std::isfinite(a.roll) && std::isfinite(a.pitch) && std::isfinite(a.yaw)) << e.first;
    }
  }
  for (const auto& e : r.out->filter_position_llh.entries)
    if (e.second.valid_flags) {
      EXPECT_TRUE(std::isfinite(e.second.latitude)) << e.first;
    }
}

// Two saved drives in one file, the second starting half a second before the
// first ends: the reader counts the packets whose times went back, and the
// replay's result up to the step says so with the same counts.
TEST(Zk7Loop, TimesGoingBackAreCountedInTheResult) {
  char folder[] = "/tmp/tl-zk7-back-XXXXXX";
  ASSERT_NE(::mkdtemp(folder), nullptr);
  const std::string dir = folder;
  Plan first;
  first.seconds = 20.0;
  Plan second;
  second.towStart = first.towStart + first.seconds - 0.5 + 0.0025;
  second.seconds = 10.0;
  std::string bytes;
  for (const Plan& plan : {first, second}) {
    NORV_Data part;
    build(part, plan);
    ASSERT_TRUE(part.save(dir + "/part.bin", {}, false));
    std::ifstream in(dir + "/part.bin", std::ios::binary);
    bytes.append(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  std::ofstream(dir + "/back.bin", std::ios::binary) << bytes;

  Replay r;
  r.in->clear();
  ASSERT_TRUE(r.in->open(dir + "/back.bin", {}));
  std::filesystem::remove_all(dir);
  EXPECT_GT(r.in->backward_time_packet_count, 40u);  // 0.5 s of 100 Hz sensor packets at least
  // The second part's clock stays 0.5 s back: a replay over it ends with
  // the step (clock_steps.h); one that stops before it completes.
  try {
    r.run(replay_settings(absolute(1001.0), absolute(1025.0)));
    ADD_FAILURE() << "no exception";
  } catch (const std::runtime_error& e) {
    EXPECT_NE(std::string(e.what()).find("the sensor clock steps back 0.51 s at "), std::string::npos) << e.what();
  }
  ASSERT_TRUE(r.run(replay_settings(absolute(1001.0), absolute(1019.0))));
  EXPECT_EQ(r.out->backward_time_packet_count, r.in->backward_time_packet_count);
  EXPECT_EQ(r.out->repeated_time_packet_count, r.in->repeated_time_packet_count);
}

