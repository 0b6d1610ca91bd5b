/*
 * Fills the input records of one replay step, at currentTime, from the recorded series, and runs
 * the GNSS stage on them. The inertial part sums delta records by their share of the step, falls
 * back on a scaled rate, and holds the last rates where neither is usable; magnetometer, pressure
 * and odometer samples go into the aiding records beside it. The receiver part empties and refills
 * each receiver's record, applies the exclusion switches, steps the stage and then clears the
 * excluded results. Cursors and held rates live on between steps, so a step depends on those
 * before it.
 */
#include <cmath>
#include <cstring>
#include <utility>
#include <vector>

#include "simulations/navmath/stated_accuracy.h"
#include "simulations/zk7/replay/imu_validity.h"
#include "simulations/zk7/replay/series_sample.h"
#include "simulations/zk7/replay/zk7_simulation.h"

using zk7_replay::kAngularLimits;
using zk7_replay::kLinearLimits;
using zk7_replay::sample;
using zk7_replay::screened_rate;
using zk7_replay::screened_shares;
using zk7_replay::standing;

namespace {

// The WGS 84 semi-major axis in metres and first eccentricity squared. llh_to_ecef and
// ecef_latitude share them, so a position turned one way and back stays on one ellipsoid.
constexpr double kWgsA = 6378137.0;
constexpr double kWgsE2 = 0.00669437999014;
constexpr double kDegree = 0.017453292519943295;

// y = R * (T * v).
void to_vehicle(const double R[9], const double T[9], const double v[3], double out[3]) {
  // u takes the whole of T * v before out is written, so out may be the same array as v. Both
  // matrices are stored row by row.
  double u[3];
  for (int i = 0; i < 3; ++i) u[i] = T[3 * i] * v[0] + T[3 * i + 1] * v[1] + T[3 * i + 2] * v[2];
  for (int i = 0; i < 3; ++i) out[i] = R[3 * i] * u[0] + R[3 * i + 1] * u[1] + R[3 * i + 2] * u[2];
}

// V may be any type indexed from 0 to 2. The cast comes before the scaling, so the product is
// formed in double precision.
template<class V>
void widen(const V& v, double scale, double out[3]) {
  for (int i = 0; i < 3; ++i) out[i] = scale * static_cast<double>(v[static_cast<size_t>(i)]);
}

// Degrees and metres in, metres out. n is the radius of curvature in the prime vertical: at
// latitude 0 it equals kWgsA, so latitude 0, longitude 0, height 0 gives (6378137, 0, 0).
void llh_to_ecef(double latDeg, double lonDeg, double h, double out[3]) {
  const double lat = latDeg * kDegree, lon = lonDeg * kDegree;
  const double n = kWgsA / std::sqrt(1 - kWgsE2 * std::sin(lat) * std::sin(lat));
  out[0] = (n + h) * std::cos(lat) * std::cos(lon);
  out[1] = (n + h) * std::cos(lat) * std::sin(lon);
  out[2] = (n * (1 - kWgsE2) + h) * std::sin(lat);
}

// Closed-form geodetic latitude (Heikkinen), radians.
double ecef_latitude(const double p[3]) {
  // The steps need no iteration, but each builds on the one before. On the equator z is 0, so F, c
  // and P are 0, s and Q are 1, r0 equals a, and the result is 0.
  const double a = kWgsA, e2 = kWgsE2, b = a * std::sqrt(1 - e2);
  const double ep2 = (a * a - b * b) / (b * b);
  const double r = std::hypot(p[0], p[1]), z = p[2];
  const double F = 54 * b * b * z * z;
  const double G = r * r + (1 - e2) * z * z - e2 * (a * a - b * b);
  const double c = e2 * e2 * F * r * r / (G * G * G);
  const double s = std::cbrt(1 + c + std::sqrt(c * c + 2 * c));
  const double P = F / (3 * (s + 1 / s + 1) * (s + 1 / s + 1) * G * G);
  const double Q = std::sqrt(1 + 2 * e2 * e2 * P);
  const double r0 = -(P * e2 * r) / (1 + Q) +
                    std::sqrt(0.5 * a * a * (1 + 1 / Q) - P * (1 - e2) * z * z / (Q * (1 + Q)) - 0.5 * P * r * r);
  const double V = std::sqrt((r - e2 * r0) * (r - e2 * r0) + (1 - e2) * z * z);
  const double z0 = b * b * z / (a * V);
  return std::atan((z + ep2 * z0) / r);
}

// Any type but these three gives 0, which later code reads as no fix: process_gnss lowers only
// non-zero codes, and the dual-antenna status tests for non-zero.
uint8_t fix_code(norv::data_gnss::FixInfo::FixType type) {
  using F = norv::data_gnss::FixInfo::FixType;
  return type == F::FIX_3D ? 1 : type == F::FIX_RTK_FLOAT ? 2 : type == F::FIX_RTK_FIXED ? 3 : 0;
}

// Ids 1 to 3 pass through and all others become 0, so 5 gives 0. process_gnss uses the code less
// one as an index into excludeConstellation and must skip 0.
uint8_t constellation_code(norv::data_gnss::GnssConstellationId id) {
  const auto v = static_cast<uint8_t>(id);
  return v >= 1 && v <= 3 ? v : 0;
}

// Hertz by signal id, with both ends of each range included. An id outside the listed ones gives
// 0.0, so a reader of the record must not divide by the frequency unchecked.
double carrier_frequency(uint8_t signal) {
  if ((signal >= 1 && signal <= 3) || (signal >= 64 && signal <= 68)) return 1575420000.0;
  if (signal >= 4 && signal <= 9) return 1227600000.0;
  if (signal == 32 || signal == 33) return 1602000000.0;
  if (signal == 34 || signal == 35) return 1246000000.0;
  if (signal >= 74 && signal <= 76) return 1207140000.0;
  return 0.0;
}

// Serves the GPS and the Galileo arrays alike. The slot is the satellite number less one
// (satellite 1 goes to slot 0), so a later record of a satellite replaces the earlier one whole,
// and slots of satellites not passed in keep their orbits. Numbers outside the array are dropped
// before they can index it.
void put_gps_ephemeris(gpsEphemerisArrayBus& bus, const norv::data_gnss::GpsEphemeris& e) {
  if (e.satellite_id < 1 || e.satellite_id > kGpsEphemerisSlots) return;
  const int k = e.satellite_id - 1;
  bus.satellite[k] = e.satellite_id;
  bus.week[k] = e.week_number;
  bus.iodc[k] = e.iodc;
  bus.iode[k] = e.iode;
  bus.toc[k] = e.t_oc;
  bus.af0[k] = e.af0;
  bus.af1[k] = e.af1;
  bus.af2[k] = e.af2;
  bus.tgd[k] = e.t_gd;
  bus.iscL1ca[k] = e.ISC_L1CA;
  bus.iscL2c[k] = e.ISC_L2C;
  bus.toe[k] = e.t_oe;
  bus.semiMajorAxis[k] = e.a;
  bus.semiMajorAxisRate[k] = e.a_dot;
  bus.meanAnomaly[k] = e.mean_anomaly;
  bus.deltaMeanMotion[k] = e.delta_mean_motion;
  bus.deltaMeanMotionRate[k] = e.delta_mean_motion_dot;
  bus.eccentricity[k] = e.eccentricity;
  bus.argumentOfPerigee[k] = e.argument_of_perigee;
  bus.rightAscension[k] = e.omega;
  bus.rightAscensionRate[k] = e.omega_dot;
  bus.inclination[k] = e.inclination;
  bus.inclinationRate[k] = e.inclination_dot;
  bus.cic[k] = e.c_ic;
  bus.cis[k] = e.c_is;
  bus.cuc[k] = e.c_uc;
  bus.cus[k] = e.c_us;
  bus.crc[k] = e.c_rc;
  bus.crs[k] = e.c_rs;
  // The sense turns round here: a health word of 0 means usable, so only 0 gives 1.
  bus.healthy[k] = e.health == 0 ? 1 : 0;
}

}  // namespace

bool Zk7Simulation::translate_sensor_input_data(NORV_Data& in) {
  const double t = currentTime;
  // The step length is rounded to whole milliseconds, which takes out the clock's rounding noise:
  // 0.0100002 s becomes 0.010. A previousImuTime of 0 marks the first step, which has no
  // difference to take and uses stepDt.
  const double h = previousImuTime != 0 ? std::round(1000.0 * (t - previousImuTime)) * 0.001 : stepDt;
  // The step covers (previous step, t]; the first step takes the step
  // before it. Each delta record counts in the steps its own interval
  // overlaps, by its share (series_sample.h): a step between two samples of
  // a slow IMU gets its part of the next one instead of a repeat of the last.
  const double after = previousImuTime != 0 ? previousImuTime : t - h;
  imuInput.time = t;
  imuInput.deltaTime = h;
  // Moved only now, because h and after above both need the old value.
  previousImuTime = t;

  double R[9];
  transpose_dcm(configuration.sensorToVehicleRotation, R);
  // A recorded vector goes through T first and then through R, the transpose of the configured
  // rotation. The magnetometer below takes the same path, so all three sensors end in one frame.
  const double* T = imuDataTransform;
  double sum[3], v[3];

  // Adds into sum, which the angular and the linear part use in turn; each must zero it first.
  auto add = [&](const norv::Vector3f& x, double share) {
    for (int i = 0; i < 3; ++i) sum[i] += share * static_cast<double>(x[static_cast<size_t>(i)]);
  };

  // The sum over the time the records cover stands for the whole step: at a
  // gap's edge a part-covered step would otherwise hold a part increment.
  double covered = 0;
  // A record 0.010 s long with half of it inside the step adds half its increment to sum and 0.005
  // s to covered.
  auto share_of = [&](const auto& x, double share, double length) {
    add(x, share);
    covered += share * length;
  };
  // The clock's last bit (a quarter of a microsecond) splits a record at a
  // step's bound: only a step short by more is part-covered.
  auto whole_step = [&]() {
    // With h at 0.010 and 0.004 covered, sum grows by 2.5. Both callers test covered > 0 first, so
    // the division never meets zero.
    if (covered < h - 1e-6)
      for (double& x : sum) x *= h / covered;
  };

  // The time each increment stands for: the step, or the replay step for a
  // scaled rate. Every record passes the one validity rule (imu_validity.h);
  // a record it leaves out is bridged like a gap.
  double angular_for = 0, linear_for = 0, when = 0;
  std::memset(sum, 0, sizeof sum);
  auto theta = [](const norv::data_sensor::DeltaTheta& d) { return d.delta_theta; };
  auto velocity = [](const norv::data_sensor::DeltaVelocity& d) { return d.delta_velocity; };
  // Delta records are preferred, and the scaled gyro is asked only when none of them counted or
  // they covered no time. The second test also guards the division in whole_step.
  if (screened_shares(in.sensor_delta_theta, cursors.deltaTheta, after, t, 1.0, kAngularLimits, theta,
                      imuRecordsRejected,
                      [&](const norv::data_sensor::DeltaTheta& d, double share, double length) {
                        share_of(d.delta_theta, share, length);
                      }) > 0 &&
      covered > 0) {
    whole_step();
    to_vehicle(R, T, sum, imuInput.deltaTheta);
    angular_for = h;
  } else if (auto* s = screened_rate(in.sensor_scaled_gyro, cursors.gyro, t, 1.0, kAngularLimits,
                                     [](const norv::data_sensor::ScaledGyro& g) { return g.scaled_gyro; }, when)) {
    // A rate becomes an increment over stepDt, not over h; angular_for takes the same length, so
    // the division further down gives back the plain rate.
    widen(s->scaled_gyro, stepDt, v);
    to_vehicle(R, T, v, imuInput.deltaTheta);
    angular_for = stepDt;
  }

  // Both must start again from zero, or the angular shares would run into the velocity sum and
  // make the step look better covered than it is.
  covered = 0;
  std::memset(sum, 0, sizeof sum);
  if (screened_shares(in.sensor_delta_velocity, cursors.deltaVelocity, after, t, kStandardGravity, kLinearLimits,
                      velocity, imuRecordsRejected,
                      [&](const norv::data_sensor::DeltaVelocity& d, double share, double length) {
                        share_of(d.delta_velocity, share, length);
                      }) > 0 &&
      covered > 0) {
    whole_step();
    // The recorded values are in units of standard gravity, so the sum is brought to metres per
    // second here; the scaled accelerometer below gets the same factor inside widen.
    for (double& x : sum) x *= kStandardGravity;
    to_vehicle(R, T, sum, imuInput.deltaVelocity);
    linear_for = h;
  } else if (auto* s = screened_rate(in.sensor_scaled_accel, cursors.accel, t, kStandardGravity, kLinearLimits,
                                     [](const norv::data_sensor::ScaledAccel& a) { return a.scaled_accel; }, when)) {
    widen(s->scaled_accel, kStandardGravity * stepDt, v);
    to_vehicle(R, T, v, imuInput.deltaVelocity);
    linear_for = stepDt;
  }

  // A step no usable record covers holds the last covered rates over its
  // own length, each quantity on its own: a step whose delta angle was left
  // out still takes its delta velocity. (It once repeated the last
  // increment, after a part-covered step at a gap's edge a fraction of one:
  // the solution fell at 1 g; and a record with one field not a number
  // reached the filter, which skipped the step: the solution froze.)
  if (angular_for > 0 && linear_for > 0) heldRates = true;
  // Rates are kept instead of increments because a bridged step may have another length: 0.002 rad
  // over 0.010 s is kept as 0.2 rad/s and gives 0.004 rad over a step of 0.020 s.
  if (angular_for > 0)
    for (int i = 0; i < 3; ++i) heldThetaRate[i] = imuInput.deltaTheta[i] / angular_for;
  if (linear_for > 0)
    for (int i = 0; i < 3; ++i) heldVelocityRate[i] = imuInput.deltaVelocity[i] / linear_for;
  // Holding begins only after some step has had both quantities, so neither rate is used before it
  // has been set.
  const bool holdAngular = !(angular_for > 0) && heldRates, holdLinear = !(linear_for > 0) && heldRates;
  if (holdAngular)
    for (int i = 0; i < 3; ++i) imuInput.deltaTheta[i] = heldThetaRate[i] * h;
  if (holdLinear)
    for (int i = 0; i < 3; ++i) imuInput.deltaVelocity[i] = heldVelocityRate[i] * h;
  if (holdAngular || holdLinear) {
    ++imuStepsBridged;
    // The velocity doubt of a force wrong by kHeldForceChange grows with the square of the held
    // time, so a step adds only the difference of squares. With 0.02 s held and h at 0.01 that is
    // 0.0009 - 0.0004 = 0.0005. The parts add up to the square of the whole time, however the gap
    // is cut into steps.
    const double grown = (heldSeconds + h) * (heldSeconds + h) - heldSeconds * heldSeconds;
    // Only a held force adds doubt to the velocity. heldSeconds below grows for a held angle too,
    // and goes back to 0 only in a step where both quantities were measured.
    if (holdLinear) heldVelocityVar += kHeldForceChange * kHeldForceChange * grown;
    heldSeconds += h;
  } else if (angular_for > 0 && linear_for > 0) {
    heldSeconds = 0;
  }

  magnetometerBus& mag = aidingInput.magnetometer;
  // Cleared each step, so without a sample at t valid stays 0 and the last field is not used
  // twice. The pressure and odometer records below follow the same rule.
  std::memset(&mag, 0, sizeof mag);
  if (auto* s = sample(in.sensor_scaled_mag, cursors.mag, t)) {
    widen(s->second.scaled_mag, 1.0, v);
    mag.time = s->first;
    to_vehicle(R, T, v, mag.field);
    // One configured deviation fills all three fields; the recorded sample brings none to this
    // record.
    mag.fieldStdDev = mag.reservedPair[0] = mag.reservedPair[1] = magnetometerSigma;
    mag.valid = 1;
  }

  pressureBus& pressure = aidingInput.pressure;
  std::memset(&pressure, 0, sizeof pressure);
  if (auto* s = sample(in.sensor_scaled_pressure, cursors.pressure, t)) {
    pressure.time = s->first;
    pressure.pressure = s->second.scaled_pressure;
    pressure.pressureStdDev = pressureSigma;
    pressure.valid = 1;
  }

  forwardSpeedBus& speed = aidingInput.forwardSpeed;
  std::memset(&speed, 0, sizeof speed);
  if (auto* s = sample(in.sensor_odometer_data, cursors.odometer, t)) {
    speed.time = s->first;
    speed.speed = s->second.speed;
    speed.speedStdDev = s->second.uncertainty;
    // Unlike the two records above, this one can hold a sample and still be invalid: time, speed
    // and deviation are copied whatever the flags say.
    speed.valid = s->second.valid_flags != 0 ? 1 : 0;
  }
  // The result is true on every path. Missing data shows in the valid fields and in
  // imuStepsBridged instead.
  return true;
}

// Changes the increments in place, so a second call on the same record would correct it twice. The
// bias is a rate and is taken off over the step, unscaled: with a scale factor of 0.01, a bias of
// 0.001 and h at 0.01, an increment of 0.002 becomes 0.00202 - 0.00001 = 0.00201.
void Zk7Simulation::apply_user_bias_and_scaling(inertialDataBus& imu) {
  const double h = imu.deltaTime;
  for (int i = 0; i < 3; ++i) {
    imu.deltaTheta[i] = (1 + userGyroScaleFactor[i]) * imu.deltaTheta[i] - userGyroBias[i] * h;
    imu.deltaVelocity[i] = (1 + userAccelScaleFactor[i]) * imu.deltaVelocity[i] - userAccelBias[i] * h;
  }
}

namespace {

using Receiver = ReplayCursors::Receiver;
using RawEpoch = std::pair<double, std::vector<norv::data_gnss::Raw>>;

// Empties a receiver's input record; the base station it was given stays.
void clear_receiver_input(gnssReceiverInputBus& I) {
  // The base station fields are carried round the memset because take_base_station writes them
  // only at a sample of its own series; in the steps between, the last position has to last. All
  // else goes, so no fix or observation outlives its step.
  double base[3];
  std::memcpy(base, I.basePosition, sizeof base);
  const double baseHeight = I.baseHeight;
  const uint16_t baseId = I.baseStationId, baseIndicators = I.baseIndicators;
  std::memset(&I, 0, sizeof I);
  std::memcpy(I.basePosition, base, sizeof base);
  I.baseHeight = baseHeight;
  I.baseStationId = baseId;
  I.baseIndicators = baseIndicators;
}

// The receiver's GPS week at t: its timestamp's, else its raw epoch's; 0
// when neither gives one.
uint16_t receiver_week(NORV_Data& in, int g, Receiver& c, double t, const RawEpoch* rawEpoch) {
  // The first source with a sample at t decides, whatever week it holds; the later ones are not
  // asked then.
  if (auto* s = sample(in.gnss_shared_gps_timestamp[g], c.sharedTime, t)) return s->second.week_number;
  if (auto* s = sample(in.gnss_gps_time[g], c.gpsTime, t)) return s->second.week_number;
  if (rawEpoch && !rawEpoch->second.empty()) return rawEpoch->second.front().week_number;
  return 0;
}

// The fix in earth-centred coordinates: an ECEF series when the recording
// has one, else the geodetic one.
void take_position(NORV_Data& in, int g, Receiver& c, double t, gnssReceiverInputBus& I) {
  // The choice goes by whether the series has entries at all, not by whether one falls at t, so
  // one recording never mixes the two sources. Without a sample at t the cleared zeros stay.
  if (!in.gnss_pos_ecef[g].entries.empty()) {
    if (auto* s = sample(in.gnss_pos_ecef[g], c.posEcef, t)) {
      I.positionTime = s->first;
      widen(s->second.x, 1.0, I.position);
      I.positionSigma[0] = I.positionSigma[1] = I.positionSigma[2] = navmath::stated_accuracy(s->second.x_accuracy);
    }
  } else if (auto* s = sample(in.gnss_pos_llh[g], c.posLlh, t)) {
    I.positionTime = s->first;
    llh_to_ecef(s->second.latitude, s->second.longitude, s->second.ellipsoid_height, I.position);
    // The vertical accuracy stands for all three axes on this path, as x_accuracy does on the
    // other.
    I.positionSigma[0] = I.positionSigma[1] = I.positionSigma[2] = navmath::stated_accuracy(s->second.vertical_accuracy);
  }
}

// The velocity in earth-centred coordinates: an ECEF series when the
// recording has one, else the NED one turned at the geodetic fix.
void take_velocity(NORV_Data& in, int g, Receiver& c, double t, gnssReceiverInputBus& I) {
  if (!in.gnss_vel_ecef[g].entries.empty()) {
    if (auto* s = sample(in.gnss_vel_ecef[g], c.velEcef, t)) {
      I.velocityTime = s->first;
      widen(s->second.v, 1.0, I.velocity);
      I.velocitySigma[0] = I.velocitySigma[1] = I.velocitySigma[2] = navmath::stated_accuracy(s->second.v_accuracy);
    }
  } else if (auto* s = sample(in.gnss_vel_ned[g], c.velNed, t)) {
    // North, east and down have a direction in ECEF only at a known place, so without a geodetic
    // fix at t the velocity is left out. The cursor is the one take_position uses.
    if (auto* p = sample(in.gnss_pos_llh[g], c.posLlh, t)) {
      double e[3];
      llh_to_ecef(p->second.latitude, p->second.longitude, p->second.ellipsoid_height, e);
      const double lat = ecef_latitude(e), lon = std::atan2(e[1], e[0]);
      const double sl = std::sin(lat), cl = std::cos(lat), so = std::sin(lon), co = std::cos(lon);
      double ned[3];
      widen(s->second.v, 1.0, ned);
      I.velocityTime = s->first;
      // The turn from north, east, down to ECEF. At latitude 0 and longitude 0 it gives (-down,
      // east, north).
      I.velocity[0] = -sl * co * ned[0] - so * ned[1] - cl * co * ned[2];
      I.velocity[1] = -sl * so * ned[0] + co * ned[1] - cl * so * ned[2];
      I.velocity[2] = cl * ned[0] - sl * ned[2];
      I.velocitySigma[0] = I.velocitySigma[1] = I.velocitySigma[2] = navmath::stated_accuracy(s->second.speed_accuracy);
    }
  }
}

void take_fix_and_clock(NORV_Data& in, int g, Receiver& c, double t, gnssReceiverInputBus& I) {
  if (auto* s = sample(in.gnss_fix_info[g], c.fixInfo, t)) {
    // One code goes to three places, so velocityValid holds the fix level and not just 0 or 1.
    // Without a sample all three keep the 0 from the clearing, which means no fix.
    const uint8_t code = fix_code(s->second.fix_type);
    I.fixType = code;
    I.velocityValid = code;
    reinterpret_cast<uint8_t*>(&I.reserved)[0] = code;
  }
  if (auto* s = sample(in.gnss_clock_info2[g], c.clock, t)) {
    I.clock.time = s->first;
    I.clock.bias = s->second.bias;
    I.clock.biasStdDev = s->second.bias_accuracy_estimate;
    I.clock.drift = s->second.drift;
    I.clock.driftStdDev = s->second.drift_accuracy_estimate;
    // Any flag set makes the whole clock record valid; bias and drift are not told apart.
    I.clock.valid = s->second.valid_flags != 0 ? 1 : 0;
  }
}

// One raw epoch into the record; a time of week more than 0.1 s from the
// record's starts it again.
void take_raw_epoch(const RawEpoch& epoch, int g, gnssRawBus& raw) {
  const auto& list = epoch.second;
  for (size_t m = 0; m < list.size(); ++m) {
    const auto& o = list[m];
    // An entry without flags is skipped but keeps its place: later entries still go to their own
    // index m, and the skipped slot stays zero.
    if (o.valid_flags == 0) continue;
    // The first entry starts the record, and an entry of another epoch wipes what was gathered
    // before it. After a start at 100.00, an entry at 100.05 joins it and one at 100.30 starts
    // again.
    if (m == 0 || std::fabs(o.time_of_week - raw.timeOfWeek) > 0.1) {
      std::memset(&raw, 0, sizeof raw);
      raw.timeOfWeek = o.time_of_week;
      raw.week = o.week_number;
    }
    // This test stands below the restart, so an entry past the arrays stores no signal but can
    // still restart the record.
    if (m >= static_cast<size_t>(kGnssSignals)) continue;
    raw.receiverId = static_cast<uint16_t>(g + 1);
    raw.constellation[m] = constellation_code(o.gnss_id);
    raw.satellite[m] = o.satellite_id;
    raw.frequency[m] = carrier_frequency(static_cast<uint8_t>(o.signal_id));
    raw.pseudorange[m] = o.pseudorange;
    raw.carrierPhase[m] = o.carrier_phase;
    // Stored with its sign turned, which gives it the sign of a range rate: a closing satellite
    // has a positive Doppler and a shrinking range.
    raw.negDoppler[m] = -static_cast<double>(o.doppler);
    raw.pseudorangeSigma[m] = o.range_uncert;
    raw.dopplerSigma[m] = o.doppler_uncert;
    raw.carrierPhaseSigma[m] = o.phase_uncert;
    raw.lockTime[m] = o.lock_time;
    // Two flag bits are packed into one small code: 0x0200 gives 1, 0x0400 gives 2, both give 3.
    // process_gnss drops a signal by setting this to 0.
    raw.signalValid[m] = static_cast<uint8_t>(((o.valid_flags & 0x0200) ? 1 : 0) + ((o.valid_flags & 0x0400) ? 2 : 0));
  }
}

// Lists longer than the record's arrays lose their excess entries.
void take_satellite_status(NORV_Data& in, int g, Receiver& c, double t, gnssReceiverInputBus& I) {
  if (auto* s = sample(in.gnss_satellite_status[g], c.status, t)) {
    const auto& list = s->second;
    for (size_t m = 0; m < list.size() && m < static_cast<size_t>(kGnssStatusEntries); ++m) {
      // Written again for each entry, so the time of the last stored entry remains.
      I.statusTime = list[m].time_of_week;
      I.statusConstellation[m] = constellation_code(list[m].gnss_id);
      I.statusSatellite[m] = list[m].satellite_id;
      I.statusElevation[m] = static_cast<double>(list[m].elevation) * kDegree;
      I.statusAzimuth[m] = static_cast<double>(list[m].azimuth) * kDegree;
      I.statusValid[m] = list[m].valid_flags != 0 ? 1 : 0;
    }
  }
}

void take_sbas(NORV_Data& in, int g, Receiver& c, double t, gnssReceiverInputBus& I) {
  if (auto* s = sample(in.gnss_sbas_correction[g], c.sbas, t)) {
    const auto& list = s->second;
    // The front may be read only when the list has an entry; an empty list leaves the cleared
    // zeros.
    if (!list.empty()) I.sbasTime = list.front().time_of_week;
    for (size_t o = 0; o < list.size() && o < static_cast<size_t>(kGnssSignals); ++o) {
      I.sbasConstellation[o] = constellation_code(list[o].gnss_id);
      I.sbasSatellite[o] = list[o].sv_id;
      I.sbasUdrei[o] = list[o].udrei;
      // Both corrections change sign on their way into the record; a new source for these fields
      // has to keep to that.
      I.sbasRangeCorrection[o] = -static_cast<double>(list[o].pseudorange_correction);
      I.sbasIonoCorrection[o] = -static_cast<double>(list[o].iono_correction);
      I.sbasFlags[o] = static_cast<uint8_t>(list[o].valid_flags);
    }
  }
}

// The GLONASS orbits standing at t into their slots. Without the
// leap-second count tb cannot be placed in GPS time (it would be some 18 s
// off, tens of km along the orbit): such slots are unusable.
void take_glonass_orbits(NORV_Data& in, int g, Receiver& c, double t, gloEphemerisArrayBus& bus) {
  auto* s = standing(in.gnss_glo_ephemeris[g], c.gloEph, t);
  // With no orbits standing at t the slots stay as they were, as do the slots of satellites
  // missing from the list.
  if (!s) return;
  double leap = 0;
  const bool leapKnown = in.get_first_valid_leap_seconds_from_any_source(leap);
  for (const auto& e : s->second) {
    if (e.satellite_id < 1 || e.satellite_id > kGloEphemerisSlots) continue;
    const int k = e.satellite_id - 1;
    bus.satellite[k] = e.satellite_id;
    bus.frequencyChannel[k] = e.freq_number;
    double p[3], v[3], a[3];
    widen(e.x, 1.0, p);
    widen(e.v, 1.0, v);
    widen(e.a, 1.0, a);
    bus.x[k] = p[0], bus.y[k] = p[1], bus.z[k] = p[2];
    bus.vx[k] = v[0], bus.vy[k] = v[1], bus.vz[k] = v[2];
    bus.ax[k] = a[0], bus.ay[k] = a[1], bus.az[k] = a[2];
    bus.tauN[k] = e.tau_n;
    bus.gammaN[k] = e.gamma;
    bus.deltaTauN[k] = e.delta_tau_n;
    // An unusable orbit is still written out in full and only marked 0.0, so it also takes the
    // place of a good one its slot held.
    bus.valid[k] = (e.health == 0 && e.valid_flags != 0 && leapKnown) ? 1.0 : 0.0;
    // tb counts in Moscow time, three hours (10800 s) ahead of UTC, and GPS time is ahead of UTC
    // by the leap seconds. With tb at 900 and 18 leap seconds r is -9882, which the next line
    // wraps to 76518. fabs accepts the count in either sign.
    double r = static_cast<double>(e.tb) + std::fabs(leap) - 10800.0;
    if (r < 0) r += 86400.0;
    // The start of the record's own day is added, giving seconds of the week: a time_of_week of
    // 250000 lies in day 2, so 172800 + 76518 = 249318.
    bus.referenceTime[k] = 86400.0 * std::floor(e.time_of_week / 86400.0) + r;
  }
}

// A base station's position reaches every receiver's record.
void take_base_station(NORV_Data& in, size_t& cursor, double t) {
  if (auto* s = sample(in.gnss_base_station_info, cursor, t)) {
    for (int r = 0; r < 3; ++r) {
      gnssReceiverInputBus& each = zk7_receiver_input(r);
      widen(s->second.ecef_pos, 1.0, each.basePosition);
      each.baseHeight = s->second.height;
      each.baseIndicators = s->second.indicators;
    }
  }
}

}  // namespace

// One receiver's records at the replay time into its input record and the
// GNSS stage's orbit and ionosphere inputs.
bool Zk7Simulation::translate_gnss_input_data(NORV_Data& in, int g) {
  // Rejects an index outside the three records before it is used on the cursors, the input records
  // or the series.
  if (g < 0 || g > 2) return false;
  const double t = currentTime;
  gnssReceiverInputBus& I = zk7_receiver_input(g);
  Receiver& c = cursors.receiver[g];
  // Cleared before the week is tested, so a receiver that returns false leaves an empty record and
  // not the last step's.
  clear_receiver_input(I);

  // Nothing of a receiver counts without a GPS week at this time.
  const RawEpoch* rawEpoch = sample(in.gnss_raw[g], c.raw, t);
  if (receiver_week(in, g, c, t, rawEpoch) == 0) return false;

  take_position(in, g, c, t, I);
  take_velocity(in, g, c, t, I);
  take_fix_and_clock(in, g, c, t, I);
  if (rawEpoch) take_raw_epoch(*rawEpoch, g, I.rawObservations);
  take_satellite_status(in, g, c, t, I);
  if (!sbasDisable) take_sbas(in, g, c, t, I);

  // Orbits and ionosphere terms are read with standing and measurements with sample. All receivers
  // write to the same orbit arrays, so for one satellite the receiver handled last wins.
  if (auto* s = standing(in.gnss_gps_ephemeris[g], c.gpsEph, t))
    for (const auto& e : s->second) put_gps_ephemeris(LumarisGnssProcess_input_gpsEphemeris, e);
  if (auto* s = standing(in.gnss_galileo_ephemeris[g], c.galEph, t))
    for (const auto& e : s->second) put_gps_ephemeris(LumarisGnssProcess_input_galEphemeris, e);
  take_glonass_orbits(in, g, c, t, LumarisGnssProcess_input_gloEphemeris);

  // ionoCorrections is kept for the first two receivers only. It is not cleared here, so a
  // correction lasts until a newer one replaces it.
  if (g < 2) {
    if (auto* s = standing(in.gnss_gps_iono_corr[g], c.iono, t)) {
      gpsIonoCorrectionBus& iono = ionoCorrections[g];
      iono.timeOfWeek = s->second.time_of_week;
      std::memcpy(iono.alpha, s->second.alpha, sizeof iono.alpha);
      std::memcpy(iono.beta, s->second.beta, sizeof iono.beta);
    }
  }
  // Left to the last receiver's pass, so the one shared cursor is read at most once in a step.
  if (g == 2) take_base_station(in, cursors.baseStation, t);
  return true;
}

void Zk7Simulation::process_gnss(NORV_Data& in) {
  // The return value can be ignored: a receiver without a week has an empty record by then.
  for (int g = 0; g < 3; ++g) translate_gnss_input_data(in, g);
  // The later time of week wins, and a tie takes the second receiver's.
  LumarisGnssProcess_input_gpsIonoCorrections =
      ionoCorrections[0].timeOfWeek > ionoCorrections[1].timeOfWeek ? ionoCorrections[0] : ionoCorrections[1];
  LumarisGnssProcess_input_navInfo = navInfo;

  gnssReceiverInputBus* inputs[3] = {&LumarisGnssProcess_input_rcv_1, &LumarisGnssProcess_input_rcv_2,
                                     &LumarisGnssProcess_input_rcv_3};
  // The switches work on the filled records, so they must come after the translation and before
  // the stage steps. Position and velocity values stay; only the fields that make them count are
  // zeroed.
  for (int r = 0; r < 3; ++r) {
    if (!excludeReceiver[r]) continue;
    inputs[r]->fixType = 0;
    inputs[r]->velocityValid = 0;
    inputs[r]->clock.valid = 0;
    std::memset(inputs[r]->rawObservations.signalValid, 0, sizeof inputs[r]->rawObservations.signalValid);
  }
  // Fix codes 2 and 3 drop to 1 while 0 stays 0, so a receiver without a fix does not gain one.
  // The third receiver's raw signals are marked unused in the loop below.
  if (forceAutonomous)
    for (int r = 0; r < 2; ++r)
      if (inputs[r]->fixType != 0) inputs[r]->fixType = 1;
  for (int i = 0; i < kGnssSignals; ++i) {
    if (forceAutonomous) inputs[2]->rawObservations.signalValid[i] = 0;
    if (sbasDisable)
      for (int r = 0; r < 2; ++r) {
        inputs[r]->sbasFlags[i] = 0;
        inputs[r]->sbasRangeCorrection[i] = 0;
        inputs[r]->sbasIonoCorrection[i] = 0;
      }
    for (int r = 0; r < 3; ++r) {
      // Code 2 looks at excludeConstellation[1]. Code 0 belongs to no known constellation and must
      // not reach the index.
      const uint8_t code = inputs[r]->rawObservations.constellation[i];
      if (code >= 1 && code <= 3 && excludeConstellation[code - 1]) inputs[r]->rawObservations.signalValid[i] = 0;
    }
  }

  gnssProcess.step();

  // The stage's results for an excluded receiver are marked unused as well, so nothing it still
  // put out counts as a measurement.
  gnssReceiverMeasurementBus* outputs[2] = {&gnssProcess.receiver1Measurement, &gnssProcess.receiver2Measurement};
  for (int r = 0; r < 2; ++r) {
    if (!excludeReceiver[r]) continue;
    outputs[r]->position.fixType = 0;
    outputs[r]->velocity.fixType = 0;
    outputs[r]->clock.valid = 0;
    std::memset(outputs[r]->range.channelValid, 0, sizeof outputs[r]->range.channelValid);
    std::memset(outputs[r]->rangeRate.channelValid, 0, sizeof outputs[r]->rangeRate.channelValid);
  }
}

bool Zk7Simulation::is_gnss_dual_antenna_offset_valid() const {
  float d2 = 0;
  for (int i = 0; i < 3; ++i) {
    const float d = static_cast<float>(configuration.gnssAntenna1LeverArm[i]) -
                    static_cast<float>(configuration.gnssAntenna2LeverArm[i]);
    d2 += d * d;
  }
  const float separation = std::sqrt(d2);
  return separation >= 0.25f && separation <= 5.0f;
}
