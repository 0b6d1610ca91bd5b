#include "simulations/zr7/simulation/zr7_simulation.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <new>
#include <stdexcept>

#include "simulations/zk7/replay/arrival_order.h"
#include "simulations/zk7/replay/bridge_limits.h"
#include "simulations/zk7/replay/clock_steps.h"
#include "simulations/zk7/replay/replay_span.h"
#include "simulations/zk7/replay/run_outcome.h"
#include "simulations/zr7/simulation/series_lookup.h"

using Navigation::Time;

namespace {

constexpr int64_t kSecondNs = 1000000000;
constexpr int64_t kHandOverGapNs = 180000000;

// Nearest nanosecond; times are bounded to what 64 bits of nanoseconds hold
// (a Stop Time of 1e300 would otherwise leave the conversion undefined).
int64_t seconds_to_ns(double s)
{
    constexpr double kLimit = 9.2e9;
    return std::llround((s < kLimit ? (s > -kLimit ? s : -kLimit) : kLimit) * 1e9);
}

// The last time of a series that is a number, or none.
template<class Series>
bool last_finite(const Series& series, double& t)
{
    for (size_t k = series.entries.size(); k-- > 0;)
        if (std::isfinite(series.entries[k].first)) {
            t = series.entries[k].first;
            return true;
        }
    return false;
}

// The first time of a series that is a number and not before `from`.
template<class Series>
bool first_finite(const Series& series, double from, double& t)
{
    for (const auto& e : series.entries)
        if (std::isfinite(e.first) && e.first >= from) {
            t = e.first;
            return true;
        }
    return false;
}

// Nearest multiple index of x / p; an exact half rounds down.
int64_t nearest_index(int64_t x, int64_t p)
{
    const int64_t q = x / p, r = x % p;
    return r > p / 2 ? q + 1 : q;
}

}  // namespace

Zr7Simulation::Zr7Simulation()
{
    clock_model.period_ns = kSecondNs;
    clock_model.stale_ns  = 10 * kSecondNs;
}

// The filter's residual records and the settings document go with their
// members.
Zr7Simulation::~Zr7Simulation() = default;

const char* Zr7Simulation::sim_name()
{
    return "ZR7 (zr7_gnss_ins_dev)";
}

bool Zr7Simulation::initialize()
{
    filter.init(clock_model);
    preprocessor.link(filter, clock_model);
    preprocessor.reset();
    initialized   = true;
    output_period = 0.2;
    return true;
}

bool Zr7Simulation::reset()
{
    // Completely: the fit history of one run must not steer the next.
    clock_model           = Navigation::QuadraticGpsClockModel<8>();
    clock_model.period_ns = kSecondNs;
    clock_model.stale_ns  = 10 * kSecondNs;
    // The filter's own reset keeps some bookkeeping of the last run (its
    // previous arm time, for one); a fresh filter makes every run of one
    // object give the same result.
    filter.~NavFilterZy7GnssIns();
    new (&filter) NavFilterZy7GnssIns();
    filter.init(clock_model);
    preprocessor.link(filter, clock_model);
    preprocessor.reset();
    step_count = internal_time_ns = replay_time_ns = 0;
    bridged_s        = 0;
    heading_degraded = false;
    receiver1_gps_ns = receiver2_gps_ns = 0;
    last_receiver_time_ns = last_vehicle_velocity_time_ns = last_heading_time_ns = 0;
    last_raw_epoch_gps_ns = last_raw_time_ns = 0;
    gps_ephemerides.clear();
    galileo_ephemerides.clear();
    return false;
}

bool Zr7Simulation::is_data_sufficient(NORV_Data& d)
{
    const bool times = !d.sensor_shared_gps_timestamp.entries.empty() || !d.sensor_gps_timestamp.entries.empty();
    const bool angular = !d.sensor_delta_theta.entries.empty() || !d.sensor_scaled_gyro.entries.empty();
    const bool linear  = !d.sensor_delta_velocity.entries.empty() || !d.sensor_scaled_accel.entries.empty();
    return times && angular && linear;
}

int64_t Zr7Simulation::begin_run(NORV_Data& input, NORV_Data& output)
{
    reset();
    // Throws on a malformed document, before the output is touched.
    set_simulation_settings();
    // The velocity is initialised from GNSS velocity alone (the document
    // gives no initial velocity): without it the filter would align
    // position and heading, report full navigation and never have a
    // velocity.
    const auto& f = filter.settings.live;
    if (f.gnss_pos_meas && !f.gnss_vel_meas)
        throw std::runtime_error("configuration: GNSS position aiding without GNSS velocity aiding leaves the velocity "
                                 "uninitialised; enable \"GNSS Velocity Measurements Enabled\"");
    // With every GNSS aiding switch off the filter keeps the first fix's
    // position and drifts from it: its status stops short of full
    // navigation and the run ends with the reason.
    unaided = !f.gnss_pos_meas && !f.gnss_vel_meas && !f.gnss_carrier_meas;
    step_dt = 0.01;

    // Past the recording's last IMU time no sample can come: a later Stop
    // Time (1e300, say) ends the replay there. Before its first one none has
    // come: a Start Time long before it starts the clock at that sample.
    // Without any IMU time the clock runs on invalid samples, over no more
    // than a replay bridges.
    double end = 0;
    if (last_finite(input.sensor_shared_gps_timestamp, end) || last_finite(input.sensor_gps_timestamp, end)) {
        if (!(stop_time <= end))
            stop_time = end;
    } else if (!(stop_time - start_time <= zk7_replay::kLongestBridge)) {
        throw std::runtime_error(zk7_replay::no_navigation_reason(input));
    }
    double first = 0, begin = std::ceil(start_time);
    if ((first_finite(input.sensor_shared_gps_timestamp, begin, first) ||
         first_finite(input.sensor_gps_timestamp, begin, first)) &&
        first > begin)
        begin = std::ceil(first);
    // The clock steps only over stretches the samples cover (replay_span.h).
    if (std::isfinite(begin) && begin < stop_time)
        zk7_replay::check_replay_window(input, begin, stop_time);
    zk7_replay::check_clock_steps(input, stop_time);

    output.clear();
    input.copy_to(output, imu_data_to_output, gnss_data_to_output, false, true);
    // The reader's counts of packet times that went back or repeated go with
    // the result: a replay over them says so.
    output.backward_time_packet_count = input.backward_time_packet_count;
    output.repeated_time_packet_count = input.repeated_time_packet_count;
    cursors = Cursors();
    // Replay state of the previous run would make this run differ from it:
    // its last IMU time gives the first sample a negative interval.
    previous_imu_time = 0;
    imu_records_rejected = imu_steps_bridged = 0;
    held                 = false;
    mag_accumulator   = Vec3();
    second_armed      = false;

    internal_time_ns = 250;
    replay_time_ns   = seconds_to_ns(begin);
    current_time     = static_cast<double>(replay_time_ns) * 1e-9;
    last_output_time = 0.0;
    output_written   = false;
    // Counted from the Start Time as set, or from where the clock starts when
    // that is later: the count stays within the window the clock steps.
    const int64_t from = std::max(seconds_to_ns(start_time), replay_time_ns - kSecondNs);
    return (seconds_to_ns(stop_time) - from) / kStepNs;
}

bool Zr7Simulation::run(NORV_Data& recording, NORV_Data& output, const std::function<void(double)>& progress)
{
    // Samples that arrived out of time order are left out of what the
    // replay reads, and of the input series it hands on with its output.
    std::unique_ptr<NORV_Data> kept;
    NORV_Data&                 input = zk7_replay::in_arrival_order(recording, kept);
    const int64_t              n     = begin_run(input, output);
    const int64_t stop_ns = seconds_to_ns(stop_time);
    double        reported = 0, percent = 0;
    uint64_t      called   = 0;
    // The replay clock counts whole steps: no drift from summing 0.01.
    for (int64_t i = 0; i < n; ++i) {
        step(input, output);
        if (replay_time_ns > stop_ns)
            break;
        if (progress && zk7_replay::poll_due(static_cast<uint64_t>(i), static_cast<uint64_t>(n), reported, called,
                                             percent))
            progress(percent);
    }
    // What the replay left out or bridged goes with the result.
    auto counter = [](uint64_t n) { return static_cast<uint32_t>(std::min<uint64_t>(n, UINT32_MAX)); };
    output.rejected_imu_record_count = counter(imu_records_rejected);
    output.bridged_imu_ms            = counter(imu_steps_bridged * static_cast<uint64_t>(kStepNs / 1000000));
    if (!output_written)
        throw std::runtime_error("no output: the replay window from the Start Time to the Stop Time holds no step");
    if (!zk7_replay::left_initialisation(output))
        throw std::runtime_error(zk7_replay::no_navigation_reason(input));
    if (unaided)
        throw std::runtime_error("no navigation: GNSS position and velocity aiding are both off, so nothing gives the "
                                 "filter a position or a velocity; enable \"GNSS Position Measurements Enabled\" and "
                                 "\"GNSS Velocity Measurements Enabled\"");
    return true;
}

int64_t Zr7Simulation::gnss_period_ns() const
{
    // A period that is not positive or beyond 32 bits would divide by zero
    // or wrap in the preprocessor: the default serves instead.
    return gnss_sampling_period_ns > 0 && gnss_sampling_period_ns <= INT32_MAX ? gnss_sampling_period_ns : 200000000;
}

void Zr7Simulation::clock_pulse(int64_t internal_ns)
{
    // The replay time of a whole-second step is the GPS time of the pulse.
    clock_model.handle_event(internal_ns, true, replay_time_ns);
}

void Zr7Simulation::step(NORV_Data& input, NORV_Data& output)
{
    const double  t  = current_time;
    const int64_t T  = replay_time_ns;
    const int64_t I  = internal_time_ns;
    const int64_t P  = gnss_period_ns();

    preprocessor.settings.sample_interval_ns = static_cast<int32_t>(P);
    preprocessor.settings.enable_gps         = true;
    preprocessor.settings.enable_galileo     = true;

    const int64_t r = T % kSecondNs;
    if (r > kSecondNs / 2) {
        second_armed = true;
    } else if (second_armed && r < kSecondNs / 2) {
        clock_pulse(I);
        second_armed = false;
    }

    Navigation::ImuSample imu = get_imu_sample(input, t);
    imu.time                  = Time{I, 0, true};
    // A held sample carries the deviation of its held rates.
    const bool held = imu.gyro.sigma[0] > 0 || imu.accel.sigma[0] > 0;
    bridged_s       = held ? bridged_s + imu.dt : 0;
    const auto& live = filter.states.live;
    if (held && live.filter_state == 4 && zk7_replay::hides_heading(bridged_s, live.ins.heading_sigma))
        heading_degraded = true;
    filter.input.live.imu.push(I, imu);

    const Vec3 increment = SO3<double>(imu.gyro.value * imu.dt).axis_angle();
    preprocessor.step(I, increment);
    preprocessor.execute_major_cyle();

    const bool outage = gnss_outage_enabled && gnss_outage_start < t && t < gnss_outage_stop;

    if (T % P > P / 2 && I - last_receiver_time_ns > kHandOverGapNs)
        hand_over_receivers(input, t);
    if (!outage && I > last_raw_time_ns + kHandOverGapNs)
        hand_over_raws(input, t);

    // Read at every step; no filter measurement takes them yet.
    (void)get_aiding_llh_pos_sample(input, t);
    (void)get_aiding_ned_vel_sample(input, t);

    auto&      in  = filter.input.live;
    const Time now = filter.states.live.state_time;
    const auto mag = get_magnetometer_sample(input, t);
    mag_accumulator = SO3<double>(imu.gyro.value * (-step_dt)).transform(mag_accumulator) + mag.value.value * (1.0 / 20.0);
    if ((step_count + 1) % 20 == 0) {
        NavFilterZy7GnssIns::VecSample m;
        m.source      = 0;
        m.type        = 5;
        m.time        = Time{I, 0, true};
        m.value.value = mag_accumulator;
        m.value.sigma = {0.001, 0.001, 0.001};
        m.value.valid = mag.value.valid;
        in.mag_queues[0].push_back({now, m});
        mag_accumulator = Vec3();
        in.pressure_queues[0].push_back({now, get_pressure_sample(input, t)});
        in.odom_speed_queue.push_back({now, get_odom_sample(input, t)});
    }

    const auto vel = get_veh_vel_sample(input, t);
    if (vel.value.valid && I > last_vehicle_velocity_time_ns + kHandOverGapNs) {
        in.vel_src_queue.push_back({now, vel});
        last_vehicle_velocity_time_ns = I;
    }
    const auto heading = get_head_sample(input, t);
    if (heading.value.valid && I > last_heading_time_ns + kHandOverGapNs) {
        in.heading_queue.push_back({now, heading});
        last_heading_time_ns = I;
    }

    if (outage)
        mark_gnss_queues_invalid();

    filter.step(I);
    filter.execute_major_cycle();

    // Decided on the integer clock: near-equal doubles would skip or double
    // an output.
    const int64_t period_ns = std::llround(output_period * 1e9);
    if (!output_written || T - last_output_ns > period_ns - kStepNs) {
        if (differential_ekf_to_output)
            translate_differential_filter_output_data(input, output);
        else
            translate_filter_output_data(output);
        last_output_ns   = T;
        last_output_time = t;
        output_written   = true;
    }

    ++step_count;
    replay_time_ns += kStepNs;
    internal_time_ns += kStepNs;
    current_time = static_cast<double>(replay_time_ns) * 1e-9;
}

void Zr7Simulation::hand_over_receivers(const NORV_Data& in, double t)
{
    int64_t* gps_ns[2] = {&receiver1_gps_ns, &receiver2_gps_ns};
    for (int k = 0; k < 2; ++k) {
        GnssReceiverData& d = receiver_data[k];
        auto take = [&](const auto& series, size_t& cursor, auto& record, uint16_t bit) {
            if (const auto* found = zr7::most_recent(series[k], cursor, t)) {
                record = *found;
                d.present |= bit;
                return true;
            }
            return false;
        };
        // The receiver's time: its shared GPS timestamp, or its own GPS time
        // record when its packets carry none (the reader keeps one of them).
        bool timed = false;
        if (!in.gnss_shared_gps_timestamp[k].entries.empty()) {
            if (const auto* s = zr7::most_recent(in.gnss_shared_gps_timestamp[k], cursors.gps_time[k], t)) {
                d.gps_time.tow         = s->tow;
                d.gps_time.week_number = s->week_number;
                d.gps_time.valid_flags = static_cast<uint16_t>(uint16_t(s->valid_flags) & 0x3);
                d.present |= GnssReceiverData::kGpsTime;
                timed = true;
            }
        } else {
            timed = take(in.gnss_gps_time, cursors.gps_time[k], d.gps_time, GnssReceiverData::kGpsTime);
        }
        take(in.gnss_pos_llh, cursors.pos_llh[k], d.pos_llh, GnssReceiverData::kPosLlh);
        take(in.gnss_pos_ecef, cursors.pos_ecef[k], d.pos_ecef, GnssReceiverData::kPosEcef);
        take(in.gnss_vel_ned, cursors.vel_ned[k], d.vel_ned, GnssReceiverData::kVelNed);
        take(in.gnss_vel_ecef, cursors.vel_ecef[k], d.vel_ecef, GnssReceiverData::kVelEcef);
        take(in.gnss_clock_info2, cursors.clock[k], d.clock, GnssReceiverData::kClock);
        if (!timed)
            continue;
        const int64_t g        = gps_week_tow_ns(d.gps_time.week_number, d.gps_time.tow);
        const int64_t previous = *gps_ns[k];
        *gps_ns[k]             = g;
        if (g > previous) {
            preprocessor.handle_receiver_data(static_cast<uint8_t>(k + 1), d);
            d.present             = 0;
            last_receiver_time_ns = internal_time_ns;
        }
    }
}

void Zr7Simulation::hand_over_raws(const NORV_Data& in, double t)
{
    // Orbits stand until replaced, the series' last entry included.
    if (const auto* list = zk7_replay::standing(in.gnss_gps_ephemeris[0], cursors.gps_ephemeris, t))
        for (const auto& e : list->second)
            gps_ephemerides.insert_or_replace(e);
    if (const auto* list = zk7_replay::standing(in.gnss_galileo_ephemeris[0], cursors.galileo_ephemeris, t))
        for (const auto& e : list->second)
            galileo_ephemerides.insert_or_replace(e);

    const auto* r1 = zr7::most_recent(in.gnss_raw[0], cursors.raw[0], t);
    const auto* r2 = zr7::most_recent(in.gnss_raw[1], cursors.raw[1], t);
    if (!r1 || !r2)
        return;
    const std::vector<norv::data_gnss::Raw>* lists[2] = {r1, r2};
    uint64_t counts[2] = {0, 0};
    for (int k = 0; k < 2; ++k) {
        for (const auto& raw : *lists[k]) {
            if (counts[k] == kMaxRaws)
                break;
            raws[k][counts[k]]             = raw;
            raws[k][counts[k]].receiver_id = static_cast<uint16_t>(k + 1);
            ++counts[k];
        }
    }
    int64_t E = 0;
    if (counts[0] > 0)
        E = gps_week_tow_ns(raws[0][0].week_number, raws[0][0].time_of_week);
    else if (counts[1] > 0)
        E = gps_week_tow_ns(raws[1][0].week_number, raws[1][0].time_of_week);
    const int64_t P = gnss_period_ns();
    if (nearest_index(E, P) != nearest_index(receiver1_gps_ns, P) || E <= last_raw_epoch_gps_ns)
        return;
    preprocessor.handle_dual_antenna_raw(raws[0], counts[0], raws[1], counts[1], gps_ephemerides.store,
                                         gps_ephemerides.count, galileo_ephemerides.store, galileo_ephemerides.count,
                                         nullptr, 0);
    last_raw_epoch_gps_ns = E;
    last_raw_time_ns      = internal_time_ns;
}

void Zr7Simulation::mark_gnss_queues_invalid()
{
    auto& in = filter.input.live;
    auto invalidate = [](auto& q) {
        for (uint64_t i = 0; i < q.count; ++i)
            q[static_cast<int64_t>(i)].value.value.valid = false;
    };
    invalidate(in.gnss_pos_llh_queue);
    invalidate(in.gnss_pos_ecef_queue);
    invalidate(in.gnss_vel_ned_queue);
    invalidate(in.gnss_vel_ecef_queue);
    auto invalidate_groups = [](auto& q) {
        for (uint64_t i = 0; i < q.count; ++i) {
            auto& group = q[static_cast<int64_t>(i)].value;
            for (uint64_t j = 0; j < group.count; ++j)
                group[static_cast<int64_t>(j)].value.valid = false;
        }
    };
    invalidate_groups(in.dual_antenna_phase_queue);
    invalidate_groups(in.time_difference_phase_queue);
}
