// A synthetic drive for the ZR7 filter: a trajectory generator (Earth-fixed
// motion over the WGS84 ellipsoid, optionally seen from a rotating Earth)
// producing 1 kHz IMU increments and 5 Hz GNSS fixes, and a harness that
// plays the driver: 100 Hz means of the increments into the live IMU buffer,
// GNSS samples into the live queues, the clock model's owner duties, the
// driver's settings, then step and execute_major_cycle.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <random>

#include "simulations/navmath/gps_clock_model.h"
#include "simulations/navmath/magnetic_declination.h"
#include "simulations/zr7/nav_filter_zy7_gnss_ins.h"

namespace zr7test {

using Vec3 = vec<double, 3u>;

enum class Path
{
    FigureEight,  // lemniscate of Gerono, 6.6 to 14 m/s, banked turns
    Static,
};

// Vehicle state in the local frame (NED at the origin, fixed to the Earth).
struct Motion
{
    Vec3        p, v, a;
    SO3<double> R;  // vehicle to local
};

class Drive;

// Aiding beyond GNSS position and velocity, queued on the 5 Hz grid. The
// carrier phases and clock drift stop in a GNSS outage; the rest go on.
struct AidingConfig
{
    int    time_difference_signals = 0;     // time-differenced phases over 0.2 s, up to 32
    double phase_sigma             = 0.01;  // cycles, drawn when noisy
    double clock_drift             = 2e-7;  // true receiver clock drift
    double clock_drift_reported_error = 0;  // added to the receiver's own drift output
    int    dual_antenna_signals    = 0;     // double differences between antennas 6 and 7, up to 10
    Vec3   baseline{1.0, 0.0, 0.0};         // antenna 6 minus antenna 7, vehicle axes
    bool   magnetometer            = false; // WMM field at the position, vehicle axes, nT
    double mag_noise               = 0.01;  // fraction of |m|
    bool   pressure                = false;
    double pressure_bias           = 0;     // hPa, added to sea-level pressure
    double pressure_sigma          = 0.05;  // hPa
    bool   odometer                = false; // source 10, forward speed
    double odometer_scale          = 1;     // reading over true speed
    double odometer_sigma          = 0.05;  // m/s
    bool   heading                 = false; // external true heading
    double heading_sigma           = 0.005; // rad
};

// Every kind above, with the defaults.
AidingConfig every_aiding();

// The fixed sky of the phase signals: line of sight of signal i (NED, unit)
// and its carrier's cycles per metre (two carriers alternate).
Vec3   line_of_sight(int i);
double inv_wavelength(int i);

struct DriveConfig
{
    Path   path           = Path::FigureEight;
    bool   rotating_earth = false;  // gyros see the Earth rate, accelerometers Coriolis
    bool   noisy          = false;
    uint64_t seed         = 7;
    Vec3   accel_bias;              // true accelerometer bias, vehicle axes
    Vec3   lever_arm{0.3, 0.1, -0.8};  // GNSS antenna (source 6), vehicle axes
    double gnss_pos_sigma = 0.1;    // reported, m; drawn when noisy
    double gnss_vel_sigma = 0.02;   // reported, m/s; drawn when noisy
    double accel_noise    = 0.002;  // m/s/sqrt(s)
    double gyro_noise     = 5e-5;   // rad/sqrt(s)
    double outage_start_s = -1;     // GNSS silent in [start, end)
    double outage_end_s   = -1;
    bool   gps_time       = true;   // owner feeds whole-second events
    double user_heading_deg = 0;    // heading_alignment_method 1 when set
    bool   use_user_heading = false;
    double user_heading_error_deg = 0;  // added to the heading the filter is given
    double imu_gap_start_s  = -1;   // no IMU sample reaches the filter in [start, end)
    double imu_gap_end_s    = -1;
    AidingConfig aiding;
    // Runs after the step's samples are queued, before the filter's step.
    std::function<void(Drive&)> before_filter_step;
};

struct Errors
{
    double horizontal = 0;  // m
    double vertical   = 0;  // m
    double velocity   = 0;  // m/s, norm
    double roll_pitch = 0;  // rad, larger of the two
    double heading    = 0;  // rad
};

class Drive
{
public:
    explicit Drive(const DriveConfig& config);

    // One 10 ms step: IMU and GNSS samples, clock events, step and major cycle.
    void step()
    {
        queue_inputs();
        advance();
        filter->step(internal_ns());
        armed_last_step = filter->major_cycle_armed;
        filter->execute_major_cycle();
    }
    // The parts of a step, for callers that time the filter's own calls:
    // the samples and clock events of the next step, then its time.
    void queue_inputs();
    void advance() { ++steps_; }
    void run_until(double t_s)
    {
        while (time_s() < t_s - 1e-9)
            step();
    }
    double time_s() const { return static_cast<double>(steps_) * 0.01; }
    int64_t internal_ns() const { return kStartNs + steps_ * 10000000; }
    // Filter against truth at the current step (navigation must be valid).
    Errors errors() const;
    Motion truth(double t) const;

    std::unique_ptr<NavFilterZy7GnssIns>    filter;
    Navigation::QuadraticGpsClockModel<8> clock;
    bool    armed_last_step = false;  // the last step armed a major cycle
    int64_t steps() const { return steps_; }

    static constexpr int64_t kStartNs = 5000000000;  // internal time of step 0

private:
    Navigation::ImuSample increment(double t0, double h);
    void                  push_gnss(double t);
    void                  push_phases(int64_t t_ns, const Navigation::Time& queued);
    void                  push_aiding(int64_t t_ns);
    Vec3                  antenna(double t, const Vec3& lever) const;  // local frame
    double                gauss(double sigma) { return cfg_.noisy ? sigma * normal_(rng_) : 0.0; }
    Vec3                  ecef(const Vec3& p) const;
    SO3<double>           local_to_ned(const Vec3& p) const;

    DriveConfig          cfg_;
    int64_t              steps_ = 0;
    Vec3                 origin_ecef_;
    SO3<double>          local_to_ecef_;
    Vec3                 earth_rate_local_;
    Vec3                 gravity_local_;  // refreshed once per step
    int64_t              gps_offset_ns_;  // GPS minus internal time
    int64_t              next_event_gps_ns_;
    int64_t              next_gnss_gps_ns_;
    Navigation::MagneticDeclination magnetic_;
    std::mt19937_64      rng_;
    std::normal_distribution<double> normal_{0.0, 1.0};
};

}  // namespace zr7test
