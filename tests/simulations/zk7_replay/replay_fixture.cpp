/*
 * Fills a recording with noise-free IMU and receiver series computed from a Plan, and creates the
 * simulation and settings that replay it. The IMU series depend only on rate and duration; the
 * receiver series also follow the speed, and go to receiver index 0 alone. Both use the same
 * absolute GPS time, so their records line up. build appends to the model it is given and does not
 * clear it.
 */
#include "replay_fixture.h"

#include <cmath>

namespace zk7test {

namespace {

constexpr double kLat = 45.0, kLon = 10.0, kHeight = 100.0;
constexpr double kGravity = 9.80665;

}  // namespace

void build(NORV_Data& d, const Plan& p) {
  const long imuCount = std::lround(p.seconds * p.imuRate);
  const double dt = 1.0 / p.imuRate;
  // Both ends are included: 10 s at 100 Hz gives 1001 records. Each time is computed from k, so
  // rounding does not build up along the recording.
  for (long k = 0; k <= imuCount; ++k) {
    const double tow = p.towStart + static_cast<double>(k) * dt;
    const double t = absolute(tow);
    norv::data_shared::GpsTimestamp stamp{};
    stamp.tow = tow;
    stamp.week_number = kWeek;
    stamp.valid_flags = 3;
    d.sensor_shared_gps_timestamp.add_entry(t, stamp);
    if (p.scaled) {
      norv::data_sensor::ScaledGyro gyro{};
      norv::data_sensor::ScaledAccel accel{};
      accel.scaled_accel[2] = -1.0f;
      d.sensor_scaled_gyro.add_entry(t, gyro);
      d.sensor_scaled_accel.add_entry(t, accel);
    } else {
      norv::data_sensor::DeltaTheta theta{};
      norv::data_sensor::DeltaVelocity velocity{};
      // The same -1 as the scaled accelerometer, integrated over one interval: -0.01 at 100 Hz.
      velocity.delta_velocity[2] = static_cast<float>(-dt);
      d.sensor_delta_theta.add_entry(t, theta);
      d.sensor_delta_velocity.add_entry(t, velocity);
    }
  }
  if (!p.gnss) return;
  const long gnssCount = std::lround(p.seconds * p.gnssRate);
  for (long k = 0; k <= gnssCount; ++k) {
    const double tow = p.towStart + static_cast<double>(k) / p.gnssRate;
    const double t = absolute(tow);
    norv::data_shared::GpsTimestamp stamp{};
    stamp.tow = tow;
    stamp.week_number = kWeek;
    stamp.valid_flags = 3;
    d.gnss_shared_gps_timestamp[0].add_entry(t, stamp);
    norv::data_gnss::PosLlh llh{};
    // Metres north become degrees, keeping position consistent with the velocity below: 5 m/s for
    // 10 s adds 50 / 111132, about 0.00045 degrees.
    llh.latitude = kLat + p.speed * (tow - p.towStart) / 111132.0;
    llh.longitude = kLon;
    llh.ellipsoid_height = kHeight;
    llh.horizontal_accuracy = 1.0f;
    llh.vertical_accuracy = 1.5f;
    llh.valid_flags = 0xFFFF;
    d.gnss_pos_llh[0].add_entry(t, llh);
    norv::data_gnss::VelNed ned{};
    ned.v[0] = static_cast<float>(p.speed);
    ned.speed_accuracy = 0.1f;
    ned.valid_flags = 0xFFFF;
    d.gnss_vel_ned[0].add_entry(t, ned);
    norv::data_gnss::FixInfo fix{};
    fix.fix_type = norv::data_gnss::FixInfo::FixType::FIX_3D;
    fix.num_sv = 9;
    fix.valid_flags = 0xFFFF;
    d.gnss_fix_info[0].add_entry(t, fix);
  }
  (void)kGravity;
}

std::unique_ptr<Zk7Simulation> make_simulation() {
  // The unique_ptr takes ownership of the raw pointer, and the cast requires CreateSim to return a
  // Zk7Simulation.
  std::unique_ptr<Zk7Simulation> sim(static_cast<Zk7Simulation*>(CreateSim()));
  sim->initialize();
  return sim;
}

nlohmann::json replay_settings(double start, double stop) {
  nlohmann::json s;
  s["Simulation Configuration"]["Start Time"] = start;
  s["Simulation Configuration"]["Stop Time"] = stop;
  return s;
}

}  // namespace zk7test
