// The ZR7 simulation: replays a recording through the GNSS/INS filter in
// 10 ms steps and writes the filter's records into the result recording.
// Apart from the settings document and the filter's residual records the
// object owns only fixed-size members, so a step allocates nothing beyond
// the result appends.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <type_traits>

#include "recording/norv_data.h"
#include "simulations/navmath/gps_clock_model.h"
#include "simulations/zk7/inertial_simulation.h"
#include "simulations/zr7/nav_filter_zy7_gnss_ins.h"
#include "simulations/zr7/simulation/gnss_preprocessor.h"

// Up to 32 broadcast ephemerides, one per satellite, the oldest dropped.
template<class E>
struct EphemerisArray
{
    static constexpr uint64_t kCapacity = 32;
    E        store[kCapacity] = {};
    uint64_t oldest = 0;
    uint64_t write  = 0;
    uint64_t count  = 0;
    uint64_t total  = 0;

    void insert_or_replace(const E& e)
    {
        for (uint64_t i = 0; i < count; ++i) {
            E& slot = store[(oldest + i) % kCapacity];
            if (slot.satellite_id == e.satellite_id) {
                slot = e;
                return;
            }
        }
        store[write] = e;
        write        = (write + 1) % kCapacity;
        if (count < kCapacity)
            ++count;
        else
            oldest = (oldest + 1) % kCapacity;
        ++total;
    }
    void clear() { oldest = write = count = total = 0; }
};

class Zr7Simulation : public InertialSimulation
{
public:
    using GpsEphemerisArray = EphemerisArray<norv::data_gnss::GpsEphemeris>;
    // The recording model keeps Galileo ephemerides in its GPS record form.
    using GalEphemerisArray =
        EphemerisArray<std::decay_t<decltype(NORV_Data().gnss_galileo_ephemeris[0].entries[0].second[0])>>;
    using Vec3 = vec<double, 3u>;
    template<class T>
    using Sampled = Navigation::Sampled<T>;

    static constexpr int64_t kStepNs = 10000000;

    bool                initialized = false;
    NavFilterZy7GnssIns filter;
    GnssReceiverData    receiver_data[2];
    GnssPreprocessor    preprocessor;
    int64_t             gnss_sampling_period_ns = 200000000;
    Navigation::QuadraticGpsClockModel<8> clock_model;
    double  start_time        = 0;
    double  stop_time         = 0;
    double  current_time      = 0;
    double  previous_imu_time = 0;
    // Increment records of the run left out as corrupt (not numbers, or
    // beyond any sensor's range).
    uint64_t imu_records_rejected = 0;
    // Steps no increment record covered, bridged with the last rates.
    uint64_t imu_steps_bridged = 0;
    bool     held    = false;
    double   held_at = 0;  // replay time of the rates held
    Vec3     held_gyro, held_accel;
    double  step_dt           = 0;
    double  last_output_time  = 0;
    double  output_period     = 0;
    bool    gnss_outage_enabled = false;
    double  gnss_outage_start   = 0;
    double  gnss_outage_stop    = 0;
    bool    imu_data_to_output         = true;
    bool    gnss_data_to_output        = true;
    bool    differential_ekf_to_output = false;
    double  imu_transform[9]  = {1, 0, 0, 0, 1, 0, 0, 0, 1};
    double  user_gyro_bias[3]  = {0, 0, 0};
    double  user_accel_bias[3] = {0, 0, 0};
    int64_t step_count                    = 0;
    int64_t internal_time_ns              = 0;
    int64_t replay_time_ns                = 0;
    int64_t receiver1_gps_ns              = 0;
    int64_t receiver2_gps_ns              = 0;
    int64_t last_receiver_time_ns         = 0;
    int64_t last_vehicle_velocity_time_ns = 0;
    int64_t last_heading_time_ns          = 0;
    int64_t last_raw_epoch_gps_ns         = 0;
    int64_t last_raw_time_ns              = 0;
    bool    second_armed                  = false;
    // The IMU stretch bridged so far, and whether a stretch hid more heading
    // than the filter's deviation covers (bridge_limits.h): the output is
    // degraded from then to the end of the run.
    double  bridged_s                     = 0;
    bool    heading_degraded              = false;
    Vec3    mag_accumulator;
    GpsEphemerisArray gps_ephemerides;
    GalEphemerisArray galileo_ephemerides;
    // Output schedule on the integer replay clock.
    int64_t last_output_ns = 0;
    bool    output_written = false;
    // No GNSS aiding of any kind is on: no epoch can be navigated.
    bool    unaided = false;

    // Where the look-ups in the input (and the differential reference)
    // stopped; reset at the start of every run.
    struct Cursors
    {
        size_t delta_theta = 0, gyro = 0, delta_velocity = 0, accel = 0, mag = 0, pressure = 0, odometer = 0;
        size_t vel_body = 0, heading = 0, aiding_llh = 0, aiding_vel = 0, sensor_time = 0;
        size_t gps_ephemeris = 0, galileo_ephemeris = 0, raw[2] = {0, 0};
        size_t gps_time[2] = {0, 0}, pos_llh[2] = {0, 0}, pos_ecef[2] = {0, 0}, vel_ned[2] = {0, 0},
               vel_ecef[2] = {0, 0}, clock[2] = {0, 0};
        size_t ref_euler = 0, ref_pos_ecef = 0, ref_vel_ecef = 0, ref_vel_ned = 0, ref_rel_pos = 0;
    } cursors;

    // Raws of one epoch with their receiver number set; the input model is
    // shared and never written.
    static constexpr uint64_t kMaxRaws = 128;
    norv::data_gnss::Raw raws[2][kMaxRaws];

    Zr7Simulation();
    ~Zr7Simulation() override;

    bool        initialize() override;
    bool        reset() override;
    bool        run(NORV_Data& input, NORV_Data& output, const std::function<void(double)>& progress) override;
    uint16_t    sim_type() override { return 5; }
    const char* sim_name() override;
    bool        is_data_sufficient(NORV_Data& data) override;

    void set_simulation_settings();
    // Items before the loop of run: reset, settings, output copy, replay
    // clock; returns the number of steps planned.
    int64_t begin_run(NORV_Data& input, NORV_Data& output);
    void    step(NORV_Data& input, NORV_Data& output);

    // Samplers at replay time t.
    Navigation::ImuSample             get_imu_sample(const NORV_Data& in, double t);
    NavFilterZy7GnssIns::VecSample    get_magnetometer_sample(const NORV_Data& in, double t);
    NavFilterZy7GnssIns::ScalarSample get_pressure_sample(const NORV_Data& in, double t);
    NavFilterZy7GnssIns::ScalarSample get_odom_sample(const NORV_Data& in, double t);
    NavFilterZy7GnssIns::VecSample    get_veh_vel_sample(const NORV_Data& in, double t);
    Sampled<Navigation::Heading>      get_head_sample(const NORV_Data& in, double t);
    NavFilterZy7GnssIns::LlhSample    get_aiding_llh_pos_sample(const NORV_Data& in, double t);
    NavFilterZy7GnssIns::VecSample    get_aiding_ned_vel_sample(const NORV_Data& in, double t);
    int64_t                           get_external_time(const NORV_Data& in, double t);

    bool translate_filter_output_data(NORV_Data& out);
    bool translate_differential_filter_output_data(NORV_Data& reference, NORV_Data& out);

private:
    void    clock_pulse(int64_t internal_ns);
    int64_t gnss_period_ns() const;
    void hand_over_receivers(const NORV_Data& in, double t);
    void hand_over_raws(const NORV_Data& in, double t);
    void mark_gnss_queues_invalid();
    // Sample time and validity of an aiding record's time field.
    Navigation::Time aiding_time(const norv::commands_aiding::Time& time, uint16_t valid_flags, bool keep_internal);
    // A vehicle-frame or NED aiding velocity.
    template<class Record>
    NavFilterZy7GnssIns::VecSample aiding_velocity(const Timeseries<Record>& series, size_t& cursor, double t,
                                                   bool keep_internal);
    norv::data_shared::GpsTimestamp output_timestamp() const;
    norv::data_filter::Status       output_status() const;
};
