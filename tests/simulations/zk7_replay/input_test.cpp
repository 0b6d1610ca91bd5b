// Input translation: the look-up rule, the IMU increments and frames, and
// the receivers' GNSS input records.
#include <gtest/gtest.h>

#include <cmath>

#include "replay_fixture.h"
#include "simulations/zk7/replay/series_sample.h"

// The folder's test files compile as one unit: this file's names stay its own.
namespace input_test {

using namespace zk7test;
using nlohmann::json;

namespace {

void settings(Zk7Simulation& sim, const json& doc) {
  sim.init_settings(&doc);
  sim.set_simulation_settings();
}

}  // namespace

TEST(Zk7Input, LookupRule) {
  Timeseries<int> s;
  s.add_entry(10, 1);
  s.add_entry(11, 2);
  s.add_entry(12, 3);
  // Queries in an order that moves the cursor both ways.
  const struct {
    double t;
    int want;  // 0: no sample
  } cases[] = {{9.5, 0}, {10, 1}, {10.5, 1}, {11.9, 2}, {12, 0}, {13, 0}, {11.5, 2}, {10.2, 1}, {9, 0}, {11, 2}};
  size_t cursor = 0;
  for (const auto& c : cases) {
    const auto* e = zk7_replay::sample(s, cursor, c.t);
    EXPECT_EQ(e ? e->second : 0, c.want) << "t = " << c.t;
  }

  // Keys that are not numbers are passed over: the look-up keeps moving
  // past them and never returns one, whichever way the cursor goes.
  Timeseries<int> bad;
  for (double key : {double(NAN), 10.0, 11.0, double(NAN), double(NAN), 12.0, 13.0, 14.0}) bad.add_entry(key, int(key));
  const struct {
    double t;
    int want;
  } around[] = {{9.5, 0}, {10.5, 10}, {11.5, 11}, {12.5, 12}, {13.5, 13}, {11.2, 11}, {12, 12}, {14, 0}, {10, 10}};
  cursor = 0;
  for (const auto& c : around) {
    const auto* e = zk7_replay::sample(bad, cursor, c.t);
    EXPECT_EQ(e ? e->second : 0, c.want) << "t = " << c.t;
  }
  int sum = 0;
  cursor = 0;
  EXPECT_EQ(zk7_replay::each_since(bad, cursor, 10.5, 13.5, [&](int v) { sum += v; }), 3);
  EXPECT_EQ(sum, 11 + 12 + 13);
}

TEST(Zk7Input, ImuTransformSourcesAndUnits) {
  auto sim = make_simulation();
  auto d = std::make_unique<NORV_Data>();
  Plan p;
  p.gnss = false;
  build(*d, p);
  // Give the deltas a signature (a, b, c) and add scaled rates to fall back on.
  for (auto& e : d->sensor_delta_theta.entries) e.second.delta_theta = {{0.001f, 0.002f, 0.003f}};
  for (auto& e : d->sensor_delta_velocity.entries) e.second.delta_velocity = {{0.01f, 0.02f, 0.03f}};
  for (const auto& e : d->sensor_delta_theta.entries) {
    norv::data_sensor::ScaledGyro g{};
    g.scaled_gyro = {{1.0f, 2.0f, 3.0f}};
    d->sensor_scaled_gyro.add_entry(e.first, g);
    norv::data_sensor::ScaledAccel a{};
    a.scaled_accel = {{0.5f, 0, 0}};
    d->sensor_scaled_accel.add_entry(e.first, a);
  }
  // The scaled series run one step longer than the deltas.
  const double end = d->sensor_delta_theta.entries.back().first + 0.01;
  d->sensor_scaled_gyro.add_entry(end, {});
  d->sensor_scaled_accel.add_entry(end, {});
  json doc;
  doc["Sensor Configuration"]["IMU Data Transform"] = {0, 1, 0, 1, 0, 0, 0, 0, -1};
  settings(*sim, doc);
  sim->stepDt = 0.01;

  sim->currentTime = absolute(1001.0);
  sim->translate_sensor_input_data(*d);
  const double f = 0.001f, g2 = 0.002f, h = 0.003f;
  EXPECT_DOUBLE_EQ(sim->imuInput.deltaTheta[0], g2);
  EXPECT_DOUBLE_EQ(sim->imuInput.deltaTheta[1], f);
  EXPECT_DOUBLE_EQ(sim->imuInput.deltaTheta[2], -h);
  EXPECT_DOUBLE_EQ(sim->imuInput.deltaVelocity[0], 9.80665 * double(0.02f));
  EXPECT_EQ(sim->imuInput.deltaTime, 0.01);

  // Past the last delta entry, whose own interval it has left, the scaled
  // rates take over, times the replay step.
  sim->previousImuTime = d->sensor_delta_theta.entries.back().first;
  sim->currentTime = sim->previousImuTime + 0.005;
  sim->translate_sensor_input_data(*d);
  EXPECT_DOUBLE_EQ(sim->imuInput.deltaTheta[0], 0.02);
  EXPECT_DOUBLE_EQ(sim->imuInput.deltaTheta[2], -0.03);
  EXPECT_DOUBLE_EQ(sim->imuInput.deltaVelocity[1], 9.80665 * 0.5 * 0.01);

  // Before the first sample the previous increments stay.
  sim->previousImuTime = 0;
  sim->currentTime = absolute(999.0);
  sim->translate_sensor_input_data(*d);
  EXPECT_DOUBLE_EQ(sim->imuInput.deltaTheta[0], 0.02);
}

// At 1 kHz every delta sample since the previous step counts, so a step
// carries the whole 0.01 s of rotation, not one tenth of it. The replay
// clock sums 0.01 s steps in doubles near 1.4e9 s, whose last bit is a
// quarter of a microsecond: a sample straddling a step's bound is split by
// that much (kShare of a sample at most), and the steps together carry
// every sample once.
TEST(Zk7Input, KilohertzDeltasAreSummed) {
  auto sim = make_simulation();
  auto d = std::make_unique<NORV_Data>();
  Plan p;
  p.gnss = false;
  p.imuRate = 1000;
  build(*d, p);
  for (auto& e : d->sensor_delta_theta.entries) e.second.delta_theta = {{1e-5f, 0, 0}};
  sim->stepDt = 0.01;
  constexpr double kShare = 1e-3;
  constexpr double kSplit = kShare * 1e-5;  // rad
  double t = absolute(1001.0), turned = 0;
  for (int k = 0; k < 50; ++k, t += 0.01) {
    sim->currentTime = t;
    sim->translate_sensor_input_data(*d);
    ASSERT_NEAR(sim->imuInput.deltaTheta[0], 10 * double(1e-5f), kSplit) << k;
    ASSERT_NEAR(sim->imuInput.deltaVelocity[2], -9.80665 * 0.01, kShare * 9.80665 * 0.001) << k;
    turned += sim->imuInput.deltaTheta[0];
  }
  EXPECT_NEAR(turned, 500 * double(1e-5f), kSplit);
  // A clock step of 0.02 s rounds to whole milliseconds and sums twenty.
  sim->currentTime = t + 0.01;
  sim->translate_sensor_input_data(*d);
  EXPECT_EQ(sim->imuInput.deltaTime, 0.02);
  EXPECT_NEAR(sim->imuInput.deltaTheta[0], 20 * double(1e-5f), kSplit);
}

TEST(Zk7Input, UserBiasIsARate) {
  auto sim = make_simulation();
  json doc;
  doc["Sensor Configuration"]["IMU Gyro Bias"] = {0.1, 0, 0};
  doc["Sensor Configuration"]["IMU Accel Bias"] = {0, 0, 1.0};
  settings(*sim, doc);
  inertialDataBus imu{};
  imu.deltaTime = 0.01;
  imu.deltaTheta[0] = 0.5;
  imu.deltaVelocity[2] = 0.3;
  sim->apply_user_bias_and_scaling(imu);
  EXPECT_DOUBLE_EQ(imu.deltaTheta[0], 0.5 - 0.001);
  EXPECT_DOUBLE_EQ(imu.deltaVelocity[2], 0.3 - 0.01);
}

TEST(Zk7Input, PositionVelocityAndFix) {
  auto sim = make_simulation();
  auto d = std::make_unique<NORV_Data>();
  Plan p;
  p.speed = 10;
  build(*d, p);
  sim->currentTime = absolute(1002.1);
  ASSERT_TRUE(sim->translate_gnss_input_data(*d, 0));
  const gnssReceiverInputBus& r = LumarisGnssProcess_input_rcv_1;
  EXPECT_DOUBLE_EQ(r.positionTime, absolute(1002.0));
  // LLH to ECEF at (45 + 20/111132) deg, 10 deg, 100 m.
  const double lat = (45.0 + 20.0 / 111132.0) * M_PI / 180, lon = 10.0 * M_PI / 180;
  const double n = 6378137.0 / std::sqrt(1 - 0.00669437999014 * std::sin(lat) * std::sin(lat));
  EXPECT_NEAR(r.position[0], (n + 100) * std::cos(lat) * std::cos(lon), 1e-6);
  EXPECT_NEAR(r.position[2], (n * (1 - 0.00669437999014) + 100) * std::sin(lat), 1e-6);
  EXPECT_EQ(r.positionSigma[1], 1.5);  // vertical accuracy
  // 10 m/s north in ECEF.
  EXPECT_NEAR(r.velocity[0], -std::sin(lat) * std::cos(lon) * 10, 1e-6);
  EXPECT_NEAR(r.velocity[2], std::cos(lat) * 10, 1e-6);
  EXPECT_NEAR(r.velocitySigma[0], 0.1, 1e-7);
  EXPECT_EQ(r.fixType, 1);

  using F = norv::data_gnss::FixInfo::FixType;
  const std::pair<F, int> codes[] = {{F::FIX_3D, 1},   {F::FIX_2D, 0},        {F::FIX_TIME_ONLY, 0},
                                     {F::FIX_NONE, 0}, {F::FIX_INVALID, 0},   {F::FIX_RTK_FLOAT, 2},
                                     {F::FIX_RTK_FIXED, 3}, {F::FIX_DIFFERENTIAL, 0}};
  for (const auto& [type, code] : codes) {
    for (auto& e : d->gnss_fix_info[0].entries) e.second.fix_type = type;
    sim->translate_gnss_input_data(*d, 0);
    EXPECT_EQ(r.fixType, code);
    EXPECT_EQ(r.velocityValid, code);
    EXPECT_EQ(reinterpret_cast<const uint8_t*>(&r.reserved)[0], code);
  }

  // An ECEF series, when the receiver has one, wins over the geodetic one.
  norv::data_gnss::PosEcef ecef{};
  ecef.x = {{1e6, 2e6, 3e6}};
  ecef.x_accuracy = 2.5f;
  d->gnss_pos_ecef[0].add_entry(absolute(1002.0), ecef);
  d->gnss_pos_ecef[0].add_entry(absolute(1003.0), ecef);
  sim->translate_gnss_input_data(*d, 0);
  EXPECT_EQ(r.position[1], 2e6);
  EXPECT_EQ(r.positionSigma[2], 2.5);

  // Without a week the receiver stays cleared.
  for (auto& e : d->gnss_shared_gps_timestamp[0].entries) e.second.week_number = 0;
  EXPECT_FALSE(sim->translate_gnss_input_data(*d, 0));
  EXPECT_EQ(r.fixType, 0);
  EXPECT_EQ(r.positionTime, 0);
}

TEST(Zk7Input, RawStatusSbasEphemerides) {
  auto sim = make_simulation();
  auto d = std::make_unique<NORV_Data>();
  const double t = absolute(100000.0);
  norv::data_shared::GpsTimestamp stamp{};
  stamp.week_number = kWeek;
  d->gnss_shared_gps_timestamp[1].add_entry(t, stamp);
  d->gnss_shared_gps_timestamp[1].add_entry(t + 1, stamp);

  std::vector<norv::data_gnss::Raw> raws(4);
  for (size_t m = 0; m < raws.size(); ++m) {
    raws[m].time_of_week = 100000.0;
    raws[m].week_number = kWeek;
    raws[m].gnss_id = norv::data_gnss::GnssConstellationId::GPS;
    raws[m].satellite_id = static_cast<uint8_t>(m + 1);
    raws[m].signal_id = static_cast<norv::data_gnss::GnssSignalId>(m == 2 ? 4 : 1);
    raws[m].doppler = 100.0f;
    raws[m].valid_flags = 0x0600;
  }
  // From the second observation on the epoch is 0.2 s later: the block
  // starts again there.
  for (size_t m = 1; m < raws.size(); ++m) raws[m].time_of_week = 100000.2;
  raws[3].valid_flags = 0x0200;
  d->gnss_raw[1].add_entry(t, raws);
  d->gnss_raw[1].add_entry(t + 1, raws);

  std::vector<norv::data_gnss::SatelliteStatus> status(45);
  for (size_t m = 0; m < status.size(); ++m) {
    status[m].satellite_id = static_cast<uint8_t>(m + 1);
    status[m].gnss_id = norv::data_gnss::GnssConstellationId::GALILEO;
    status[m].elevation = 30.0f;
    status[m].valid_flags = 1;
  }
  d->gnss_satellite_status[1].add_entry(t, status);
  d->gnss_satellite_status[1].add_entry(t + 1, status);
  std::vector<norv::data_gnss::SbasCorrection> sbas(85);
  sbas[0].time_of_week = 99999.0;
  sbas[0].pseudorange_correction = 1.5f;
  sbas[84].sv_id = 9;
  d->gnss_sbas_correction[1].add_entry(t, sbas);
  d->gnss_sbas_correction[1].add_entry(t + 1, sbas);

  std::vector<norv::data_gnss::GpsEphemeris> gps(2);
  gps[0].satellite_id = 5;
  gps[0].a = 26560000.0;
  gps[0].health = 0;
  gps[1].satellite_id = 40;  // outside the slots
  d->gnss_gps_ephemeris[1].add_entry(t, gps);
  d->gnss_gps_ephemeris[1].add_entry(t + 1, gps);
  std::vector<norv::data_gnss::GloEphemeris> glo(1);
  glo[0].satellite_id = 3;
  glo[0].tb = 3600;
  glo[0].time_of_week = 100000.0;
  glo[0].valid_flags = 1;
  d->gnss_glo_ephemeris[1].add_entry(t, glo);
  d->gnss_glo_ephemeris[1].add_entry(t + 1, glo);

  LumarisGnssProcess_input_gpsEphemeris.semiMajorAxis[6] = 1.0;  // an earlier cycle's slot 7
  sim->currentTime = t + 0.5;
  ASSERT_TRUE(sim->translate_gnss_input_data(*d, 1));
  const gnssRawBus& raw = LumarisGnssProcess_input_rcv_2.rawObservations;
  EXPECT_DOUBLE_EQ(raw.timeOfWeek, 100000.2);
  EXPECT_EQ(raw.signalValid[0], 0);
  EXPECT_EQ(raw.signalValid[1], 3);
  EXPECT_EQ(raw.receiverId, 2);
  EXPECT_EQ(raw.satellite[1], 2);
  EXPECT_EQ(raw.negDoppler[1], -100.0);
  EXPECT_EQ(raw.frequency[1], 1575420000.0);
  EXPECT_EQ(raw.signalValid[2], 3);
  EXPECT_EQ(raw.frequency[2], 1227600000.0);
  EXPECT_EQ(raw.signalValid[3], 1);  // pseudorange only
  const gnssReceiverInputBus& r = LumarisGnssProcess_input_rcv_2;
  EXPECT_EQ(r.statusSatellite[39], 40);  // list of 45: the first 40 kept
  EXPECT_EQ(r.statusConstellation[0], 3);
  EXPECT_NEAR(r.statusElevation[0], 30.0 * M_PI / 180, 1e-7);
  EXPECT_EQ(r.sbasTime, 99999.0);
  EXPECT_EQ(r.sbasRangeCorrection[0], -1.5);
  EXPECT_EQ(LumarisGnssProcess_input_gpsEphemeris.satellite[4], 5);
  EXPECT_EQ(LumarisGnssProcess_input_gpsEphemeris.semiMajorAxis[4], 26560000.0);
  EXPECT_EQ(LumarisGnssProcess_input_gpsEphemeris.healthy[4], 1);
  EXPECT_EQ(LumarisGnssProcess_input_gpsEphemeris.semiMajorAxis[6], 1.0);
  // No leap-second count in the recording: the GLONASS slot is unusable.
  EXPECT_EQ(LumarisGnssProcess_input_gloEphemeris.satellite[2], 3);
  EXPECT_EQ(LumarisGnssProcess_input_gloEphemeris.valid[2], 0.0);

  norv::data_gnss::GpsLeapSeconds leap{};
  leap.leap_seconds = 18;
  leap.valid_flags = 1;
  d->gnss_gps_leap_seconds[0].add_entry(t, leap);
  sim->translate_gnss_input_data(*d, 1);
  EXPECT_EQ(LumarisGnssProcess_input_gloEphemeris.valid[2], 1.0);
  EXPECT_EQ(LumarisGnssProcess_input_gloEphemeris.referenceTime[2], 46 * 3600.0 + 18);

  // SBAS Disable leaves the arrays empty.
  json doc;
  doc["Lumaris Filter Configuration"]["SBAS Disable"] = true;
  settings(*sim, doc);
  sim->translate_gnss_input_data(*d, 1);
  EXPECT_EQ(r.sbasTime, 0);
  EXPECT_EQ(r.sbasRangeCorrection[0], 0);
}

TEST(Zk7Input, BaseStationReachesEveryReceiver) {
  auto sim = make_simulation();
  auto d = std::make_unique<NORV_Data>();
  const double t = absolute(500.0);
  norv::data_gnss::GpsTime time{};
  time.week_number = kWeek;
  d->gnss_gps_time[2].add_entry(t, time);
  d->gnss_gps_time[2].add_entry(t + 1, time);
  norv::data_gnss::BaseStationInfo base{};
  base.ecef_pos = {{1, 2, 3}};
  base.height = 1.5f;
  base.indicators = 4;
  d->gnss_base_station_info.add_entry(t, base);
  d->gnss_base_station_info.add_entry(t + 1, base);
  sim->currentTime = t + 0.5;
  ASSERT_TRUE(sim->translate_gnss_input_data(*d, 2));
  for (int r = 0; r < 3; ++r) {
    EXPECT_EQ(zk7_receiver_input(r).basePosition[2], 3);
    EXPECT_EQ(zk7_receiver_input(r).baseHeight, 1.5);
    EXPECT_EQ(zk7_receiver_input(r).baseIndicators, 4);
  }
  // A later clear of a receiver keeps its base station.
  sim->translate_gnss_input_data(*d, 0);
  EXPECT_EQ(LumarisGnssProcess_input_rcv_1.basePosition[2], 3);
}

TEST(Zk7Input, ExclusionsAndForcedAutonomous) {
  auto sim = make_simulation();
  auto d = std::make_unique<NORV_Data>();
  Plan p;
  build(*d, p);
  for (auto& e : d->gnss_fix_info[0].entries) e.second.fix_type = norv::data_gnss::FixInfo::FixType::FIX_RTK_FIXED;
  std::vector<norv::data_gnss::Raw> raws(2);
  for (size_t m = 0; m < 2; ++m) {
    raws[m].time_of_week = 1002.0;
    raws[m].week_number = kWeek;
    raws[m].gnss_id = m == 0 ? norv::data_gnss::GnssConstellationId::GPS : norv::data_gnss::GnssConstellationId::GLONASS;
    raws[m].valid_flags = 0x0600;
  }
  d->gnss_raw[0].add_entry(absolute(1002.0), raws);
  d->gnss_raw[0].add_entry(absolute(1003.0), raws);
  sim->currentTime = absolute(1002.1);

  json doc;
  doc["Lumaris Filter Configuration"]["Force Autonomous"] = true;
  doc["Lumaris Filter Configuration"]["Exclude GLO"] = true;
  settings(*sim, doc);
  sim->process_gnss(*d);
  EXPECT_EQ(LumarisGnssProcess_input_rcv_1.fixType, 1);
  EXPECT_EQ(LumarisGnssProcess_input_rcv_1.rawObservations.signalValid[0], 3);
  EXPECT_EQ(LumarisGnssProcess_input_rcv_1.rawObservations.signalValid[1], 0);
  EXPECT_EQ(sim->gnssProcess.receiver1Measurement.position.fixType, 1);

  json excluded;
  excluded["Lumaris Filter Configuration"]["Exclude RCV 1"] = true;
  settings(*sim, excluded);
  sim->currentTime += 1;
  sim->process_gnss(*d);
  EXPECT_EQ(LumarisGnssProcess_input_rcv_1.fixType, 0);
  EXPECT_EQ(LumarisGnssProcess_input_rcv_1.clock.valid, 0);
  EXPECT_EQ(LumarisGnssProcess_input_rcv_1.rawObservations.signalValid[0], 0);
  EXPECT_EQ(sim->gnssProcess.receiver1Measurement.velocity.fixType, 0);
}

TEST(Zk7Input, AntennaOffsetCheck) {
  auto sim = make_simulation();
  const struct {
    double a1[3], a2[3];
    bool valid;
  } cases[] = {{{0, 0, 0}, {0.2, 0, 0}, false}, {{0, 0, 0}, {0, 0.25, 0}, true}, {{0, 0, 0}, {0, 0, 5}, true},
               {{1, 0, 0}, {-4.1, 0, 0}, false}, {{0, 0, 0}, {0, 0, 0}, false}};
  for (const auto& c : cases) {
    std::copy(c.a1, c.a1 + 3, sim->configuration.gnssAntenna1LeverArm);
    std::copy(c.a2, c.a2 + 3, sim->configuration.gnssAntenna2LeverArm);
    EXPECT_EQ(sim->is_gnss_dual_antenna_offset_valid(), c.valid);
  }
}

} // namespace input_test
