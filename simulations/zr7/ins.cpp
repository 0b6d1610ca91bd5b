// Strapdown integration of every IMU sample, the cached preintegrations that
// relate sample times to the epoch, and the routines every update shares.
#include <cmath>

#include "simulations/zr7/nav_filter_zy7_gnss_ins.h"

using Navigation::Preintegration;
using Navigation::Time;
using Vec3 = NavFilterZy7GnssIns::Vec3;

// Reads and writes the live copies only; the snapshot that the updates read stays as it was taken.
void NavFilterZy7GnssIns::integrate_ins()
{
    const Settings::Ins& s   = settings.live.ins;
    auto&                imu = input.live.imu;
    imu.configure(s.imu_rate_hz, s.imu_output_cutoff_hz, s.vibration_cutoff_hz);
    imu.vibration_tau = s.vibration_tau;
    const Navigation::ImuSample& sample = s.use_filtered_imu ? imu.filtered_sample : imu.last_sample;
    States::Ins&                 ins    = states.live.ins;
    // A sample flagged valid but carrying non-finite numbers would poison
    // the INS state for good.
    const bool finite = all_finite(sample.accel.value) && all_finite(sample.gyro.value) && std::isfinite(sample.dt)
                        && sample.dt > 0;
    // The sample must be strictly later than the INS time, so a second call with the same sample
    // does not integrate it twice.
    if (sample.time.valid && sample.accel.valid && sample.gyro.valid && finite && sample.time.ns > ins.time.ns)
        ins.push_imu_sample(sample);
}

// The time of a cached entry is the end of its interval. With entries ending at 100, 200 and 300
// ms, a request for 150 to 250 ms joins the part of the second entry after 150 to the part of the
// third before 250. Reversed times are computed forwards and inverted at the end. An empty cache
// gives a default preintegration.
Preintegration NavFilterZy7GnssIns::preint_from_cached(const Time& a, const Time& b) const
{
    const auto& c = cached_preintegrations;
    if (c.count == 0)
        return Preintegration();
    const bool  backwards = b.ns < a.ns;
    const Time& t0        = backwards ? b : a;
    const Time& t1        = backwards ? a : b;
    auto        index_after = [&c](const Time& t) {
        for (uint64_t i = 0; i < c.count; ++i)
            if (c[static_cast<int64_t>(i)].time.ns > t.ns)
                return static_cast<int64_t>(i);
        return static_cast<int64_t>(c.count - 1);
    };
    const int64_t  i0 = index_after(t0);
    const int64_t  i1 = index_after(t1);
    Preintegration r;
    if (i0 == i1) {
        r = c[i0].resample(t0, t1);
    } else {
        r = c[i0].split_second(t0);
        for (int64_t i = i0 + 1; i < i1; ++i)
            r += c[i];
        r += c[i1].split_first(t1);
    }
    // The bias correction applies to the forward increment, so it has to come before the
    // inversion.
    r = states.snapshot.ins.correct_preint_with_bias(r);
    if (backwards)
        r.invert();
    return r;
}

// The record pointer aims into a ring of ten, so use it before further records are pushed. The
// configuration pointer is null for a source outside 1 to 10; the record pointer is set in either
// case.
std::pair<const Navigation::SourceConfig*, NavFilterZy7GnssIns::MeasurementRecord*>
NavFilterZy7GnssIns::common_sample_handling(const Navigation::SampledBase& s)
{
    auto& records = states.snapshot.measurement_records;
    records.push_back(MeasurementRecord());
    MeasurementRecord* record = &records[static_cast<int64_t>(records.count - 1)];
    // Without a clock model the internal time modulo one week (604800 s) stands in: 604801 s gives
    // 1.
    if (clock_model)
        record->time_of_week = static_cast<float>(clock_model->internal_ns_to_gps_tow_s(s.time.ns));
    else
        record->time_of_week =
            s.time.ns > 0 ? static_cast<float>(static_cast<double>(s.time.ns % 604800000000000LL) * 1e-9) : 0.0f;
    record->source = s.source;
    record->type   = s.type;
    if (s.source < 1 || s.source > kSources) {
        record->indicator |= kIndicatorConfigError;
        return {nullptr, record};
    }
    return {&settings.snapshot.sources[s.source - 1].config, record};
}

Vec3 NavFilterZy7GnssIns::select_k_p_q(double a1, double a2, double a3, double b1, double b2, double b3, double c1,
                                       double c2, double c3) const
{
    const double args[9] = {a1, a2, a3, b1, b2, b3, c1, c2, c3};
    const int    L       = settings.snapshot.adaptive_filter_level;
    const double T       = settings.snapshot.adaptive_filter_lockup_s;
    // A level outside 1 to 3 turns the adaptation off in effect: a zero exponent and thresholds of
    // 1e9.
    if (L < 1 || L > 3)
        return {0.0, 1e9, 1e9};
    // At level 2 with the arguments 10, 4, 2, 10000, 80, 10, 0.01, 0.01, 0.01 and a lockup of 10 s
    // this gives {0.001, 80, 4}. A lockup of zero or less gives an exponent of 0 rather than a
    // division by zero.
    return {args[5 + L] * (T > 0 ? 1 / T : 0.0), args[2 + L], args[L - 1]};
}

Vec3 NavFilterZy7GnssIns::corrected_source_offset(uint8_t n) const
{
    Vec3 r;
    if (n < 1 || n > kSources)
        return r;
    const Navigation::FrameTransformation t = settings.snapshot.sources[n - 1].config.transform();
    if (t.valid)
        r = t.p;
    const SourceErrorState& e = states.snapshot.source_errors[n - 1];
    if (e.active)
        r += e.offset_error;
    return r;
}

SO3<double> NavFilterZy7GnssIns::corrected_source_attitude(uint8_t n) const
{
    if (n < 1 || n > kSources)
        return SO3<double>();
    const Navigation::FrameTransformation t = settings.snapshot.sources[n - 1].config.transform();
    SO3<double>                           q = t.valid ? t.q : SO3<double>();
    const SourceErrorState&               e = states.snapshot.source_errors[n - 1];
    if (!e.active)
        return q;
    // The estimated error multiplies the configured rotation from the left, so it acts in vehicle
    // axes.
    SO3<double> r = e.angle_error;
    r.rmult_in_place(q);
    return r;
}

// The rate is the net rotation over the 100 ms centred on t, divided by the time covered: 0.02 rad
// over 0.1 s gives 0.2 rad/s.
Vec3 NavFilterZy7GnssIns::mean_rate_at(const Time& t) const
{
    Time a = t, b = t;
    a.ns -= 50000000;
    b.ns += 50000000;
    const Preintegration W = preint_from_cached(a, b);
    if (W.dt == 0)
        return Vec3();
    return W.delta_q.axis_angle() / W.dt;
}

bool NavFilterZy7GnssIns::main_has_kind(KeyType kind) const
{
    for (uint64_t j = 0; j < system.matrix.count; ++j)
        if (system.matrix[static_cast<int64_t>(j)].key.type == kind)
            return true;
    return false;
}

bool NavFilterZy7GnssIns::lacks_any(const Optimization::Keys<3>& keys) const
{
    for (int64_t i = 0; i < 3; ++i)
        if (!system.matrix.contains_key(keys[i]))
            return true;
    return false;
}

bool NavFilterZy7GnssIns::source_tracked(uint8_t n) const
{
    // The range test comes first because it guards the index n - 1.
    return n >= 1 && n <= kSources && settings.snapshot.sources[n - 1].config.tracking_enabled;
}

bool NavFilterZy7GnssIns::in_time_window(const Time& t) const
{
    const int64_t t0   = states.snapshot.ins.time.ns;
    const int64_t t_lo = cached_preintegrations.count > 0 ? cached_preintegrations[0].time.ns : t0;
    // The lower edge is excluded and the upper one included. With an empty cache both edges are
    // the INS time and no sample passes.
    return t_lo < t.ns && t.ns <= t0;
}
