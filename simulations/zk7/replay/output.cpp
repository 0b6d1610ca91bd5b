/*
 * Writes the filter's results at currentTime into the output series, one entry per series and
 * call. Validity is worked out once, from the filter's status, its warnings and the solution
 * error, and handed to helpers that build the records. Values come from the minor cycle's output
 * and deviations from the major cycle's. A result that is not valid is still written, with its
 * flags at 0, so the series stay in step with each other.
 */
#include <cmath>
#include <vector>

#include "simulations/zk7/replay/zk7_simulation.h"

namespace df = norv::data_filter;

namespace {

constexpr double kWeek = 604800.0;

uint16_t valid(bool condition) {
  return condition ? 1 : 0;
}

// The length comes from the output type, so x must hold at least V::size() values; a matrix is
// copied as one flat run.
template<class V>
void narrow(const double* x, V& out) {
  for (size_t i = 0; i < V::size(); ++i) out[i] = static_cast<float>(x[i]);
}

// A record of one narrowed vector (or matrix) and its valid flags.
template<class R, class V>
void add_vector(Timeseries<R>& series, double t, V R::*field, const double* x, bool condition) {
  // The member pointer picks the field to fill, so one function serves every record with a single
  // vector. The values are stored even when condition is false.
  R r{};
  narrow(x, r.*field);
  r.valid_flags = valid(condition);
  series.add_entry(t, r);
}

// A record of three named single-precision values and its valid flags.
template<class R>
void add_triple(Timeseries<R>& series, double t, float R::*a, float R::*b, float R::*c, const double* x,
                bool condition) {
  R r{};
  r.*a = static_cast<float>(x[0]);
  r.*b = static_cast<float>(x[1]);
  r.*c = static_cast<float>(x[2]);
  r.valid_flags = valid(condition);
  series.add_entry(t, r);
}

// Status of receiver r's position aiding from its result record.
df::GnssPosAidStatus position_aiding_status(const gnssReceiverMeasurementBus& R, uint8_t receiver) {
  df::GnssPosAidStatus s{};
  s.receiver_id = receiver;
  // Reduces the time to seconds of the week: 604810 gives 10.
  s.time_of_week = static_cast<float>(std::fmod(R.position.time, kWeek));
  uint16_t status = 0;
  // With this flag set the status comes from the range channels, otherwise from the position fix
  // alone.
  if (R.range.flags & 0x02) {
    uint8_t c = 0;
    // The first channel in use speaks for the whole receiver; the levels of later ones are not
    // looked at.
    for (uint8_t v : R.range.channelValid)
      if (v != 0) {
        c = v;
        break;
      }
    // Per level: the coupling bits, then the signal bits per constellation.
    static const uint16_t kBase[6] = {0, 0x0001, 0x0003, 0x0003, 0x0007, 0x0007};
    static const bool kBothBands[6] = {false, false, true, false, true, false};
    // The bound keeps c inside both tables; another level, or no channel in use, leaves the status
    // at 0.
    if (c >= 1 && c <= 5) {
      const uint16_t band = kBothBands[c] ? 3 : 1;
      status = kBase[c];
      // At level 4 the base is 0x0007 and band is 3. GPS adds 0x0018, GLONASS 0x00C0 and Galileo
      // 0x0300, so all three together give 0x03DF.
      if (R.range.gpsUsed) status |= static_cast<uint16_t>(band << 3);
      if (R.range.glonassUsed) status |= static_cast<uint16_t>(band << 6);
      if (R.range.galileoUsed) status |= static_cast<uint16_t>(band << 8);
    }
  } else {
    status = R.position.fixType == 2 ? 0x0002 : R.position.fixType == 3 ? 0x0006 : 0;
  }
  s.status = status;
  return s;
}

// The filter's state, condition and warning bits as the status record holds them.
df::Status filter_status(const filterStatusBus& st, bool navSolutionError) {
  df::Status status{};
  // A state outside 1 to 3 is reported as INIT.
  status.filter_state = st.filterState == 1   ? df::FilterMode::VERT_GYRO
                        : st.filterState == 2 ? df::FilterMode::AHRS
                        : st.filterState == 3 ? df::FilterMode::FULL_NAV
                                              : df::FilterMode::INIT;
  status.dynamics_mode = df::FilterDynamicsMode{};
  // The condition takes the two lowest bits, and the mask keeps it out of the warning bits above.
  uint16_t flags = static_cast<uint16_t>(st.filterCondition & 0x3);
  // The order of this list fixes the bits: the first warning becomes 0x0004 and the last 0x0200.
  // Swapping two entries would change what the status record says.
  const uint8_t warnings[8] = {st.rollPitchWarning, st.headingWarning, st.positionWarning,
                               st.velocityWarning,  st.imuBiasWarning, st.gnssClockWarning,
                               st.antennaLeverArmWarning, st.mountingTransformWarning};
  for (int i = 0; i < 8; ++i)
    if (warnings[i]) flags |= static_cast<uint16_t>(0x0004 << i);
  // Sets the top four bits together; neither the condition nor the warnings reach that far.
  if (navSolutionError) flags |= 0xF000;
  status.status_flags = flags;
  return status;
}

// Which records of a step are valid.
struct Validity {
  // G is the condition the other four build on. translate_filter_output_data works them all out,
  // so the helpers do not decide it again.
  bool G, attitude, bias, position, velocity;
};

// The solution's records: attitude, biases, position, velocity, accelerations.
void add_solution(NORV_Data& out, double t, const sensorOutputBus& v, const filterStatusBus& st, const Validity& ok) {
  const bool G = ok.G, attitude = ok.attitude, bias = ok.bias, position = ok.position, velocity = ok.velocity;
  add_triple(out.filter_euler_angles, t, &df::EulerAngles::roll, &df::EulerAngles::pitch, &df::EulerAngles::yaw,
             v.eulerAngles, attitude);
  add_vector(out.filter_attitude_quaternion, t, &df::AttitudeQuaternion::q, v.quaternion, attitude);
  add_vector(out.filter_attitude_dcm, t, &df::AttitudeDcm::dcm, v.bodyToNed, attitude);
  add_vector(out.filter_accel_bias, t, &df::AccelBias::bias, v.accelBias, bias);
  add_vector(out.filter_gyro_bias, t, &df::GyroBias::bias, v.gyroBias, bias);

  df::PositionLlh llh{};
  llh.latitude = v.positionLlh[0];
  llh.longitude = v.positionLlh[1];
  llh.ellipsoid_height = v.positionLlh[2];
  llh.valid_flags = valid(position);
  out.filter_position_llh.add_entry(t, llh);

  add_triple(out.filter_velocity_ned, t, &df::VelocityNed::north, &df::VelocityNed::east, &df::VelocityNed::down,
             v.velocityNed, velocity);

  df::EcefPos ecefPos{};
  // Copied without narrow and its cast to float: near 6378137 neighbouring floats lie 0.5 apart,
  // too coarse for a position in metres.
  for (size_t i = 0; i < 3; ++i) ecefPos.position_ecef[i] = v.positionEcef[i];
  ecefPos.valid_flags = valid(position);
  out.filter_ecef_pos.add_entry(t, ecefPos);

  add_vector(out.filter_ecef_vel, t, &df::EcefVel::velocity_ecef, v.velocityEcef, velocity);

  df::RelPosNed relPos{};
  for (size_t i = 0; i < 3; ++i) relPos.relative_position[i] = v.relativePositionNed[i];
  // Needs G and no position warning but, unlike the two absolute positions, not the full
  // navigation state.
  relPos.valid_flags = valid(G && !st.positionWarning);
  out.filter_rel_pos_ned.add_entry(t, relPos);

  add_vector(out.filter_linear_accel, t, &df::LinearAccel::accel, v.linearAcceleration, attitude);
  add_vector(out.filter_gravity_vector, t, &df::GravityVector::gravity, v.gravityVector, attitude);
  add_vector(out.filter_comp_angular_rate, t, &df::CompAngularRate::gyro, v.angularRate, bias);
  double compAccel[3];
  // Taking gravity off the linear acceleration gives what an accelerometer feels: at rest the
  // first is 0 and the result is gravity reversed.
  for (int i = 0; i < 3; ++i) compAccel[i] = v.linearAcceleration[i] - v.gravityVector[i];
  add_vector(out.filter_comp_accel, t, &df::CompAccel::accel, compAccel, bias);

  df::OdometerScaleFactorError odometer{};
  odometer.scale_factor_error = static_cast<float>(v.odometerScaleFactorError);
  odometer.valid_flags = valid(G);
  out.filter_odometer_scale_factor_error.add_entry(t, odometer);
}

// Each receiver's clock correction and antenna offset, with their deviations.
void add_receiver_corrections(NORV_Data& out, double t, const sensorOutputBus& v, const sensorOutputBus& u, bool G) {
  // v holds the values and u the deviations, in the same layout. All four lists are filled in one
  // order, with receiver ids counting from 1.
  const double* offsets[2] = {v.antenna1OffsetCorrection, v.antenna2OffsetCorrection};
  const double* offsetSigmas[2] = {u.antenna1OffsetCorrection, u.antenna2OffsetCorrection};
  std::vector<df::ClockCorrection> clocks(2);
  std::vector<df::MultiAntennaOffsetCorrection> antennas(2);
  std::vector<df::ClockCorrectionUncertainty> clockSigmas(2);
  std::vector<df::MultiAntennaOffsetCorrectionUncertainty> antennaSigmas(2);
  for (size_t r = 0; r < 2; ++r) {
    const auto id = static_cast<uint8_t>(r + 1);
    clocks[r].receiver_id = id;
    clocks[r].bias = static_cast<float>(v.clockBias[r]);
    clocks[r].bias_drift = static_cast<float>(v.clockDrift[r]);
    clocks[r].valid_flags = valid(G);
    antennas[r].receiver_id = id;
    narrow(offsets[r], antennas[r].offset);
    antennas[r].valid_flags = valid(G);
    clockSigmas[r].receiver_id = id;
    clockSigmas[r].bias_uncertainty = static_cast<float>(u.clockBias[r]);
    clockSigmas[r].bias_drift_uncertainty = static_cast<float>(u.clockDrift[r]);
    clockSigmas[r].valid_flags = valid(G);
    antennaSigmas[r].receiver_id = id;
    narrow(offsetSigmas[r], antennaSigmas[r].offset_uncert);
    antennaSigmas[r].valid_flags = valid(G);
  }

  out.filter_clock_correction.add_entry(t, clocks);
  out.filter_multi_antenna_offset_correction.add_entry(t, antennas);
  out.filter_clock_correction_uncertainty.add_entry(t, clockSigmas);
  out.filter_multi_antenna_offset_correction_uncertainty.add_entry(t, antennaSigmas);
}

// The deviations of the solution; the velocity's grown by the doubt a held
// force added.
void add_uncertainties(NORV_Data& out, double t, const sensorOutputBus& u, double heldVelocityVar, bool G) {
  // While the force is held over an IMU gap the velocity deviations grow
  // with the doubt it added since the last major cycle, which folds it into
  // the filter's own (between cycles the velocity error of a held force grew
  // against a deviation the last fix had shrunk: 14-20 sigma).
  double velocityNed[3], velocityEcef[3];
  for (int i = 0; i < 3; ++i) {
    // Variances add, not deviations: 0.3 with a held variance of 0.16 gives the root of 0.25,
    // which is 0.5. The added part is equal on all axes, so it is the same in both frames; at 0
    // the filter's own deviation comes out.
    velocityNed[i] = std::sqrt(u.velocityNed[i] * u.velocityNed[i] + heldVelocityVar);
    velocityEcef[i] = std::sqrt(u.velocityEcef[i] * u.velocityEcef[i] + heldVelocityVar);
  }
  using EU = df::EulerAnglesUncertainty;
  add_triple(out.filter_euler_angles_uncertainty, t, &EU::roll, &EU::pitch, &EU::yaw, u.eulerAngles, G);
  add_vector(out.filter_quaternion_attitude_uncertainty, t, &df::QuaternionAttitudeUncertainty::q, u.quaternion, G);
  using PU = df::PositionLlhUncertainty;
  add_triple(out.filter_position_llh_uncertainty, t, &PU::north, &PU::east, &PU::down, u.positionLlh, G);
  using VU = df::VelocityNedUncertainty;
  add_triple(out.filter_velocity_ned_uncertainty, t, &VU::north, &VU::east, &VU::down, velocityNed, G);
  add_vector(out.filter_ecef_pos_uncertainty, t, &df::EcefPosUncertainty::pos_uncertainty, u.positionEcef, G);
  add_vector(out.filter_ecef_vel_uncertainty, t, &df::EcefVelUncertainty::vel_uncertainty, velocityEcef, G);
  add_vector(out.filter_gyro_bias_uncertainty, t, &df::GyroBiasUncertainty::bias_uncert, u.gyroBias, G);
  add_vector(out.filter_accel_bias_uncertainty, t, &df::AccelBiasUncertainty::bias_uncert, u.accelBias, G);
  df::OdometerScaleFactorErrorUncertainty odometerSigma{};
  odometerSigma.scale_factor_error_uncertainty = static_cast<float>(u.odometerScaleFactorError);
  odometerSigma.valid_flags = valid(G);
  out.filter_odometer_scale_factor_error_uncertainty.add_entry(t, odometerSigma);
}

// The dual-antenna heading's status from the third receiver slot's result.
df::GnssDualAntennaStatus dual_antenna_status(const aidingMeasurementBus& aidingResult, bool offsetValid) {
  const gnssReceiverMeasurementBus& D = aidingResult.gnssReceiver[2];
  df::GnssDualAntennaStatus dual{};
  dual.time_of_week = static_cast<float>(std::fmod(D.range.time, kWeek));
  uint16_t daFlags = 0;
  if (aidingResult.gnssReceiver[0].position.fixType != 0) daFlags |= 0x1;
  if (aidingResult.gnssReceiver[1].position.fixType != 0) daFlags |= 0x2;
  if (offsetValid) daFlags |= 0x4;
  // With no fix on either receiver, no usable offset and no heading, the record keeps its zeros
  // and valid_flags stays 0; the time alone is set.
  if ((daFlags & 0x4) || D.heading.valid != 0 || (daFlags & 0x3)) {
    bool fixed = false;
    // One channel above level 3 is enough to call the heading fixed.
    for (uint8_t level : D.range.channelValid) fixed |= level > 3;
    dual.fix_type = fixed ? df::GnssDualAntennaStatus::FixType::FIX_DA_FIXED
                          : df::GnssDualAntennaStatus::FixType::FIX_DA_FLOAT;
    dual.heading = static_cast<float>(D.heading.heading);
    dual.heading_unc = static_cast<float>(D.heading.headingStdDev);
    dual.status_flags = daFlags;
    dual.valid_flags = 1;
  }
  return dual;
}

}  // namespace

bool Zk7Simulation::translate_filter_output_data(NORV_Data& out, const SimulationOutput&) {
  const double t = currentTime;
  const sensorOutputBus& v = simulationOutput.minorCycle;
  const sensorOutputBus& u = simulationOutput.majorCycle;
  // An output degraded by an IMU gap (zk7_simulation.cpp, follow_bridge)
  // warns on attitude, heading, position and velocity, and their records say
  // they are not valid.
  filterStatusBus st = simulationOutput.filterStatus;
  // st is a copy, so the raised warnings reach the records written here but not the filter's own
  // status.
  if (outputDegraded || headingDegraded)
    st.rollPitchWarning = st.headingWarning = st.positionWarning = st.velocityWarning = 1;
  // Nearly every record depends on this: a filter that has started, no solution error, and a
  // condition of at most 2.
  const bool G = v.initState != 0 && navSolutionError == 0 && st.filterCondition <= 2;
  const bool F = st.filterState >= 3;
  // Attitude and bias do not ask for F, so they can be valid in filter state 2, while position and
  // velocity wait for state 3.
  const bool attitude = G && !st.rollPitchWarning;
  const bool bias = G && !st.imuBiasWarning;
  const bool position = F && G && !st.positionWarning;
  const bool velocity = F && G && !st.velocityWarning;

  norv::data_shared::GpsTimestamp stamp{};
  // t counts seconds from the start of week 0: 2300 * 604800 + 5 gives week 2300 and tow 5.
  stamp.week_number = static_cast<uint16_t>(std::floor(t / kWeek));
  stamp.tow = std::fmod(t, kWeek);
  stamp.valid_flags = 3;
  out.filter_shared_gps_timestamp.add_entry(t, stamp);

  out.filter_status.add_entry(t, filter_status(st, navSolutionError != 0));
  add_solution(out, t, v, st, Validity{G, attitude, bias, position, velocity});
  add_receiver_corrections(out, t, v, u, G);
  add_uncertainties(out, t, u, heldVelocityVar, G);

  // The list index is the receiver slot and the id passed in is one higher, as in the clock and
  // antenna lists.
  std::vector<df::GnssPosAidStatus> aiding(2);
  aiding[0] = position_aiding_status(aidingResult.gnssReceiver[0], 1);
  aiding[1] = position_aiding_status(aidingResult.gnssReceiver[1], 2);
  out.filter_gnss_pos_aid_status.add_entry(t, aiding);
  out.filter_gnss_dual_antenna_status.add_entry(
      t, dual_antenna_status(aidingResult, is_gnss_dual_antenna_offset_valid()));
  return true;
}
