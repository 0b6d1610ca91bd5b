// Output translation: the records of one epoch, their validity gates, the
// status word and the GNSS aiding statuses.
#include <gtest/gtest.h>

#include "replay_fixture.h"

using namespace zk7test;

namespace {

// Each Epoch owns a fresh simulation and an empty output model. The time splits into week 2300 and
// 12.5 s, and 12.5 is exact in binary, so the tests can compare times of week exactly.
struct Epoch {
  std::unique_ptr<Zk7Simulation> sim = make_simulation();
  std::unique_ptr<NORV_Data> out = std::make_unique<NORV_Data>();
  double t = 604800.0 * 2300 + 12.5;

  // initState 3 and filterState 3, with no error or warning set, open the validity gates; a test
  // then closes them one at a time. The values differ from each other so that a record filled from
  // the wrong field shows up.
  Epoch() {
    sensorOutputBus& v = sim->simulationOutput.minorCycle;
    v.initState = 3;
    v.eulerAngles[2] = 1.25;
    v.positionLlh[0] = 45.5;
    v.velocityNed[1] = 3.0;
    v.linearAcceleration[0] = 1.0;
    v.gravityVector[0] = 0.25;
    v.clockBias[1] = 2e-3;
    v.antenna2OffsetCorrection[0] = 0.01;
    sim->simulationOutput.majorCycle.positionLlh[0] = 0.7;
    sim->simulationOutput.filterStatus.filterState = 3;
  }
  void write() {
    // The translator stamps records with the simulation's currentTime, so it must be set before
    // the call.
    sim->currentTime = t;
    sim->translate_filter_output_data(*out, sim->simulationOutput);
  }
};

}  // namespace

TEST(Zk7Output, ValuesTimeAndLists) {
  Epoch e;
  e.write();
  NORV_Data& o = *e.out;
  ASSERT_EQ(o.filter_shared_gps_timestamp.entries.size(), 1u);
  EXPECT_EQ(o.filter_shared_gps_timestamp.entries[0].first, e.t);
  EXPECT_EQ(o.filter_shared_gps_timestamp.entries[0].second.week_number, 2300);
  EXPECT_DOUBLE_EQ(o.filter_shared_gps_timestamp.entries[0].second.tow, 12.5);
  EXPECT_EQ(o.filter_shared_gps_timestamp.entries[0].second.valid_flags, 3);
  EXPECT_EQ(o.filter_status.entries[0].second.filter_state, norv::data_filter::FilterMode::FULL_NAV);
  EXPECT_EQ(o.filter_euler_angles.entries[0].second.yaw, 1.25f);
  EXPECT_EQ(o.filter_position_llh.entries[0].second.latitude, 45.5);
  EXPECT_EQ(o.filter_velocity_ned.entries[0].second.east, 3.0f);
  // Compensated acceleration is the linear acceleration minus the gravity vector: 1.0 - 0.25 =
  // 0.75.
  EXPECT_EQ(o.filter_comp_accel.entries[0].second.accel[0], 0.75f);
  // The uncertainty is read from the major cycle output, whereas the position itself comes from
  // the minor cycle.
  EXPECT_EQ(o.filter_position_llh_uncertainty.entries[0].second.north, 0.7f);
  const auto& clocks = o.filter_clock_correction.entries[0].second;
  ASSERT_EQ(clocks.size(), 2u);
  // Receiver ids count from 1, so clockBias[1] appears at list index 1 with id 2.
  EXPECT_EQ(clocks[1].receiver_id, 2);
  EXPECT_EQ(clocks[1].bias, 2e-3f);
  EXPECT_EQ(o.filter_multi_antenna_offset_correction.entries[0].second[1].offset[0], 0.01f);
  EXPECT_EQ(o.filter_gnss_pos_aid_status.entries[0].second.size(), 2u);

  // Every one of the 32 records went into its series once.
  const size_t counts[] = {
      o.filter_status.entries.size(), o.filter_attitude_quaternion.entries.size(), o.filter_attitude_dcm.entries.size(),
      o.filter_accel_bias.entries.size(), o.filter_gyro_bias.entries.size(), o.filter_ecef_pos.entries.size(),
      o.filter_ecef_vel.entries.size(), o.filter_rel_pos_ned.entries.size(), o.filter_linear_accel.entries.size(),
      o.filter_gravity_vector.entries.size(), o.filter_comp_angular_rate.entries.size(),
      o.filter_odometer_scale_factor_error.entries.size(), o.filter_euler_angles_uncertainty.entries.size(),
      o.filter_quaternion_attitude_uncertainty.entries.size(), o.filter_velocity_ned_uncertainty.entries.size(),
      o.filter_ecef_pos_uncertainty.entries.size(), o.filter_ecef_vel_uncertainty.entries.size(),
      o.filter_gyro_bias_uncertainty.entries.size(), o.filter_accel_bias_uncertainty.entries.size(),
      o.filter_odometer_scale_factor_error_uncertainty.entries.size(),
      o.filter_clock_correction_uncertainty.entries.size(),
      o.filter_multi_antenna_offset_correction_uncertainty.entries.size(),
      o.filter_gnss_dual_antenna_status.entries.size()};
  // These are 23 of the 32 series; the other nine are read through entries[0] above.
  for (size_t c : counts) EXPECT_EQ(c, 1u);

  // A second output at the same time adds nothing.
  e.sim->simulationOutput.minorCycle.eulerAngles[2] = 2.0;
  // The first record of an epoch wins: yaw stays 1.25 although the output now holds 2.0, so a
  // repeated time neither appends nor overwrites.
  e.write();
  EXPECT_EQ(o.filter_euler_angles.entries.size(), 1u);
  EXPECT_EQ(o.filter_euler_angles.entries[0].second.yaw, 1.25f);
  EXPECT_EQ(o.filter_gnss_pos_aid_status.entries.size(), 1u);
}

// The last six columns are the expected valid_flags. Error, condition 3 or a missing
// initialisation closes every gate, while condition 1 closes none. Mode 2 closes only global
// position and NED velocity; relative position stays valid. A roll-pitch warning closes attitude
// and the gravity vector, a bias warning the accelerometer bias and compensated acceleration, and
// a position warning both global and relative position but not velocity. Uncertainties ignore the
// three warnings.
TEST(Zk7Output, Gates) {
  struct Case {
    const char* name;
    uint8_t initState, error, condition, mode, rollPitch, bias, position;
    int attitude, accelBias, llh, ned, relPos, sigma;
  };
  const Case cases[] = {
      {"navigating", 3, 0, 1, 3, 0, 0, 0, 1, 1, 1, 1, 1, 1},
      {"condition 3", 3, 0, 3, 3, 0, 0, 0, 0, 0, 0, 0, 0, 0},
      {"AHRS", 3, 0, 0, 2, 0, 0, 0, 1, 1, 0, 0, 1, 1},
      {"solution error", 3, 1, 0, 3, 0, 0, 0, 0, 0, 0, 0, 0, 0},
      {"not initialised", 0, 0, 0, 3, 0, 0, 0, 0, 0, 0, 0, 0, 0},
      {"roll-pitch warning", 3, 0, 0, 3, 1, 0, 0, 0, 1, 1, 1, 1, 1},
      {"bias warning", 3, 0, 0, 3, 0, 1, 0, 1, 0, 1, 1, 1, 1},
      {"position warning", 3, 0, 0, 3, 0, 0, 1, 1, 1, 0, 1, 0, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A new Epoch for each case is required: every case writes at the same time, and a second
    // record at that time would be dropped.
    Epoch e;
    e.sim->simulationOutput.minorCycle.initState = c.initState;
    e.sim->navSolutionError = c.error;
    filterStatusBus& st = e.sim->simulationOutput.filterStatus;
    st.filterCondition = c.condition;
    st.filterState = c.mode;
    st.rollPitchWarning = c.rollPitch;
    st.imuBiasWarning = c.bias;
    st.positionWarning = c.position;
    e.write();
    NORV_Data& o = *e.out;
    EXPECT_EQ(o.filter_euler_angles.entries[0].second.valid_flags, c.attitude);
    EXPECT_EQ(o.filter_gravity_vector.entries[0].second.valid_flags, c.attitude);
    EXPECT_EQ(o.filter_accel_bias.entries[0].second.valid_flags, c.accelBias);
    EXPECT_EQ(o.filter_comp_accel.entries[0].second.valid_flags, c.accelBias);
    EXPECT_EQ(o.filter_position_llh.entries[0].second.valid_flags, c.llh);
    EXPECT_EQ(o.filter_ecef_pos.entries[0].second.valid_flags, c.llh);
    EXPECT_EQ(o.filter_velocity_ned.entries[0].second.valid_flags, c.ned);
    EXPECT_EQ(o.filter_rel_pos_ned.entries[0].second.valid_flags, c.relPos);
    EXPECT_EQ(o.filter_euler_angles_uncertainty.entries[0].second.valid_flags, c.sigma);
    // The clock correction is a value, yet it follows the gate of the uncertainties and not that
    // of position.
    EXPECT_EQ(o.filter_clock_correction.entries[0].second[1].valid_flags, c.sigma);
  }
}

// The condition fills the two lowest bits and warning i sets bit 2 + i. Condition 3 with warning 7
// gives 0x003 + 0x200 = 0x203, and condition 1 with warning 4 gives 0x01 + 0x40 = 0x41. A solution
// error contributes 0xF000.
TEST(Zk7Output, StatusWord) {
  struct Case {
    uint8_t mode, condition, warning;  // warning: index 0-7 or 8 for none
    uint8_t error;
    norv::data_filter::FilterMode state;
    uint16_t flags;
  };
  using M = norv::data_filter::FilterMode;
  const Case cases[] = {
      {0, 0, 8, 0, M::INIT, 0x0000},        {1, 1, 0, 0, M::VERT_GYRO, 0x0005},
      {2, 2, 1, 0, M::AHRS, 0x000A},        {3, 3, 7, 0, M::FULL_NAV, 0x0203},
      {3, 1, 4, 0, M::FULL_NAV, 0x0041},    {7, 0, 8, 1, M::INIT, 0xF000},
      {3, 0, 5, 0, M::FULL_NAV, 0x0080},    {3, 0, 6, 0, M::FULL_NAV, 0x0100},
  };
  for (const Case& c : cases) {
    Epoch e;
    filterStatusBus& st = e.sim->simulationOutput.filterStatus;
    // Drops the filterState 3 set by the Epoch constructor, so that only the case's own values
    // reach the word.
    st = filterStatusBus{};
    st.filterState = c.mode;
    st.filterCondition = c.condition;
    // Indexes the warnings from the first one, which relies on the eight fields lying next to each
    // other with one type. Their order in filterStatusBus fixes the bit numbers in the table, so
    // moving a field changes the expected flags.
    if (c.warning < 8) (&st.rollPitchWarning)[c.warning] = 1;
    e.sim->navSolutionError = c.error;
    e.write();
    const auto& s = e.out->filter_status.entries[0].second;
    EXPECT_EQ(s.filter_state, c.state);
    EXPECT_EQ(uint16_t(s.status_flags), c.flags) << int(c.mode) << " " << int(c.warning);
    EXPECT_EQ(uint16_t(s.dynamics_mode), 0);
  }
}

// With the bit set, the level gives the low bits (1: 0x1, 2 and 3: 0x3, 4 and 5: 0x7), and each
// constellation used adds its own pair, whose upper bit appears only at levels 2 and 4. Level 4
// with all three gives 0x07 + 0x18 + 0xC0 + 0x300 = 0x3DF. Levels 0 and 6 give 0. Without the bit
// only the fix type counts: 2 gives 0x2, 3 gives 0x6, 1 gives 0.
TEST(Zk7Output, PositionAidingStatus) {
  struct Case {
    bool bit;
    uint8_t level, gps, glo, gal, fix;
    uint16_t status;
  };
  const Case cases[] = {
      {true, 4, 1, 1, 1, 0, 0x03DF}, {true, 1, 1, 0, 0, 0, 0x0009}, {true, 2, 0, 1, 0, 0, 0x00C3},
      {true, 3, 0, 0, 1, 0, 0x0103}, {true, 5, 1, 0, 0, 0, 0x000F}, {true, 6, 1, 1, 1, 0, 0x0000},
      {true, 0, 1, 1, 1, 3, 0x0000}, {false, 4, 1, 1, 1, 2, 0x0002}, {false, 4, 1, 1, 1, 3, 0x0006},
      {false, 0, 0, 0, 0, 1, 0x0000},
  };
  for (const Case& c : cases) {
    Epoch e;
    gnssReceiverMeasurementBus& R = e.sim->aidingResult.gnssReceiver[1];
    R.position.time = e.t + 0.25;
    R.position.fixType = c.fix;
    // Only the 0x02 bit varies; 0x01 is set in both cases and must not count as use of the ranges.
    R.range.flags = c.bit ? 0x03 : 0x01;
    R.range.channelValid[2] = c.level;  // first non-zero
    // A later channel with level 1 proves that the first non-zero channel decides: taking the last
    // one would turn the level 4 row into a level 1 result.
    R.range.channelValid[3] = 1;
    if (c.level == 0) R.range.channelValid[3] = 0;
    R.range.gpsUsed = c.gps;
    R.range.glonassUsed = c.glo;
    R.range.galileoUsed = c.gal;
    e.write();
    const auto& s = e.out->filter_gnss_pos_aid_status.entries[0].second[1];
    EXPECT_EQ(s.receiver_id, 2);
    EXPECT_EQ(s.time_of_week, 12.75f);
    EXPECT_EQ(uint16_t(s.status), c.status) << int(c.level) << " bit " << c.bit;
  }
}

TEST(Zk7Output, DualAntennaStatus) {
  {
    // Both positions invalid, no heading, antennas 0.1 m apart: all zero
    // but the time of week.
    Epoch e;
    e.sim->configuration.gnssAntenna2LeverArm[0] = 0.1;
    // The time of week comes from the range block of receiver index 2: 12.5 + 0.5 = 13.0. The
    // position aiding status takes its time from the position block instead.
    e.sim->aidingResult.gnssReceiver[2].range.time = e.t + 0.5;
    e.write();
    const auto& s = e.out->filter_gnss_dual_antenna_status.entries[0].second;
    EXPECT_EQ(s.time_of_week, 13.0f);
    EXPECT_EQ(s.fix_type, norv::data_filter::GnssDualAntennaStatus::FixType::FIX_NONE);
    EXPECT_EQ(uint16_t(s.status_flags), 0);
    EXPECT_EQ(s.valid_flags, 0);
    EXPECT_EQ(s.heading, 0.0f);
  }
  {
    Epoch e;
    e.sim->configuration.gnssAntenna2LeverArm[0] = 1.0;
    gnssReceiverMeasurementBus& D = e.sim->aidingResult.gnssReceiver[2];
    e.sim->aidingResult.gnssReceiver[1].position.fixType = 1;
    D.heading.heading = 0.5;
    D.heading.headingStdDev = 0.01;
    // One channel at level 4 is enough for the fixed solution type, even though the channels
    // before it are zero.
    D.range.channelValid[5] = 4;
    e.write();
    const auto& s = e.out->filter_gnss_dual_antenna_status.entries[0].second;
    EXPECT_EQ(s.fix_type, norv::data_filter::GnssDualAntennaStatus::FixType::FIX_DA_FIXED);
    EXPECT_EQ(uint16_t(s.status_flags), 0x6);
    EXPECT_EQ(s.heading, 0.5f);
    EXPECT_EQ(s.heading_unc, 0.01f);
    EXPECT_EQ(s.valid_flags, 1);
  }
}
