// The Analyze tab's receiver and sensor groups, without a window.
//
// BM_GnssGroupOneHour: the GNSS group (receiver blocks, fix, sky views,
// signal strengths) of a one-hour recording with two receivers at 5 Hz,
// each raw epoch holding 30 satellites on two signals. Aims: at most 0.5 s
// per build and at most 100 MB held by the plots (plots_MB).
//
// BM_SensorGroupOneHour: the Sensor group of a one-hour recording of a 1 kHz
// IMU. Aim: at most 1 s per build.
//
// floor_s beside each: the time to fill fresh lists of the sizes the group
// holds, which no build can beat (the first touch of new memory).
#include "plugins/analysis/Analysis.h"
#include "plugins/analysis/DataPlot.h"
#include "widgets/gnss_sky_plot.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <set>

namespace {

using View::Analysis;
namespace g = norv::data_gnss;

// Seconds at week 2300 plus 1000 s into that week (604800 s per week), so 1391041000. The stamps
// written below carry the same instant as week_number 2300 and tow 1000. Change one and the other
// must follow, or entry times and stamps disagree.
constexpr double START = 2300 * 604800.0 + 1000.0;
constexpr int    SECONDS = 3600;

// One element yields two raw records in each epoch, one per signal.
struct Satellite
{
    g::GnssConstellationId constellation;
    uint8_t                id;
    g::GnssSignalId        signals[2];
};

// 30 satellites of four constellations, each on two signals plotted by the group.
std::vector<Satellite> sky()
{
    using C = g::GnssConstellationId;
    using S = g::GnssSignalId;
    // 12 + 6 + 8 + 4 = 30 entries. Ids restart at 1 for each constellation, so an id identifies a
    // satellite only together with its constellation.
    std::vector<Satellite> out;
    for (uint8_t id = 1; id <= 12; ++id)
        out.push_back({C::GPS, id, {S::GPS_L1CA, S::GPS_L2CL}});
    for (uint8_t id = 1; id <= 6; ++id)
        out.push_back({C::GLONASS, id, {S::GLONASS_G1CA, S::GLONASS_G2C}});
    for (uint8_t id = 1; id <= 8; ++id)
        out.push_back({C::GALILEO, id, {S::GALILEO_E1C, S::GALILEO_E5BQ}});
    for (uint8_t id = 1; id <= 4; ++id)
        out.push_back({C::BEIDOU, id, {S::BEIDOU_B1I, S::BEIDOU_B2I}});
    return out;
}

// Builds one recording whose two receiver slots get identical content. Fields not set here keep
// their defaults.
std::shared_ptr<NORV_Data> receivers()
{
    auto m = std::make_shared<NORV_Data>();
    m->display_name = "FILE 1";
    m->origin = 1;
    const std::vector<Satellite> satellites = sky();
    // 3600 s at 5 Hz is 18000 epochs per slot.
    const size_t epochs = size_t(SECONDS) * 5;
    for (int slot = 0; slot < 2; ++slot)
    {
        m->gnss_shared_gps_timestamp[slot].reserve(epochs);
        m->gnss_pos_llh[slot].reserve(epochs);
        m->gnss_vel_ned[slot].reserve(epochs);
        m->gnss_clock_info2[slot].reserve(epochs);
        m->gnss_fix_info[slot].reserve(epochs);
        m->gnss_raw[slot].reserve(epochs);
        for (size_t i = 0; i < epochs; ++i)
        {
            // Every series of an epoch is entered under this same t. Epoch 5 lands at START + 1 s,
            // and its stamp has tow 1001.
            const double t = START + double(i) / 5.0;
            norv::data_shared::GpsTimestamp stamp;
            stamp.tow = 1000.0 + double(i) / 5.0;
            stamp.week_number = 2300;
            m->gnss_shared_gps_timestamp[slot].add_entry(t, stamp);
            g::PosLlh p;
            p.latitude = 47.0 + 1e-6 * double(i);
            p.valid_flags = 0x3;
            m->gnss_pos_llh[slot].add_entry(t, p);
            g::VelNed v;
            v.valid_flags = 0x1;
            m->gnss_vel_ned[slot].add_entry(t, v);
            m->gnss_clock_info2[slot].add_entry(t, {});
            g::FixInfo fix;
            // The count is narrowed to 8 bits. 30 fits, but a sky of more than 255 entries would
            // wrap.
            fix.num_sv = uint8_t(satellites.size());
            m->gnss_fix_info[slot].add_entry(t, fix);
            std::vector<g::Raw> epoch;
            epoch.reserve(2 * satellites.size());
            for (const Satellite& s : satellites)
                for (g::GnssSignalId signal : s.signals)
                {
                    g::Raw r;
                    r.gnss_id = s.constellation;
                    r.satellite_id = s.id;
                    r.signal_id = signal;
                    // Cycles through 30 to 49 so that the curves are not flat: epoch 0 of
                    // satellite 12 gives 42. Both signals of a satellite get the same value.
                    r.signal_strength = 30.0f + float((i + s.id) % 20);
                    epoch.push_back(r);
                }
            m->gnss_raw[slot].add_entry(t, epoch);
            // Every fifth epoch, starting with epoch 0, so the status comes at 1 Hz: 3600 status
            // lists per slot against 18000 raw epochs.
            if (i % 5 == 0)
            {
                std::vector<g::SatelliteStatus> status(satellites.size());
                for (size_t k = 0; k < satellites.size(); ++k)
                {
                    status[k].gnss_id = satellites[k].constellation;
                    status[k].satellite_id = satellites[k].id;
                }
                m->gnss_satellite_status[slot].add_entry(t, status);
            }
        }
    }
    return m;
}

// Calls fn once for each distinct value list of the group's plots.
template<class Fn>
void eachList(const Widget::PlottableGroupState& group, Fn fn)
{
    // Keyed by the address of the first value, not by content. Series that report the same
    // storage, such as a time list used by several curves, are visited once, while equal values in
    // separate storage are visited separately.
    std::set<const double*> seen;
    auto plot = [&](const Widget::DataPlotState& p) {
        for (const auto& s : p.axisSetups)
            for (const Widget::SeriesValues* v : {&s.xValues, &s.yValues})
                if (seen.insert(v->data()).second)
                    fn(*v);
    };
    for (const auto& e : group.entries)
    {
        // Entries hold different plot types, and a failed cast gives null. Entries that are
        // neither kind, such as the sky views, are therefore passed over here and have to be
        // counted by the caller.
        if (auto* single = dynamic_cast<const Widget::DataPlotState*>(e.plot.get()))
            plot(*single);
        if (auto* multi = dynamic_cast<const Widget::MultiDataPlotState*>(e.plot.get()))
            for (const auto& p : multi->plots)
                plot(p);
    }
}

// Bytes of the value lists and sky epochs held by the group.
double groupMB(const Widget::PlottableGroupState& group)
{
    // Uses capacity, not size, so memory reserved but not filled counts too. A list with room for
    // 18000 doubles adds 0.144 MB.
    double bytes = 0.0;
    eachList(group, [&](const Widget::SeriesValues& v) { bytes += double(v.values().capacity() * sizeof(double)); });
    for (const auto& e : group.entries)
        if (auto* skyView = dynamic_cast<const Widget::GnssSkyPlotState*>(e.plot.get()))
            for (const auto& epoch : skyView->epochs)
                bytes += double(epoch.capacity() * sizeof(g::SatelliteStatus));
    return bytes / 1e6;
}

// The memory floor: filling fresh lists of the sizes the group holds, as
// the builders do, without reading any recording.
double floorSeconds(const Widget::PlottableGroupState& group)
{
    // The sizes are gathered before the clock starts, so walking the group is not part of the
    // floor.
    std::vector<size_t> sizes;
    eachList(group, [&](const Widget::SeriesValues& v) { sizes.push_back(v.size()); });
    const auto start = std::chrono::steady_clock::now();
    std::vector<std::vector<double>> lists(sizes.size());
    for (size_t i = 0; i < sizes.size(); ++i)
    {
        // One allocation per list and no regrowth copies; the pages are first touched by the
        // push_back calls.
        lists[i].reserve(sizes[i]);
        for (size_t k = 0; k < sizes[i]; ++k)
            lists[i].push_back(double(k));
    }
    // Keeps the optimizer from dropping fills whose values nobody reads. The lists are freed only
    // after the elapsed time has been taken.
    benchmark::DoNotOptimize(lists.data());
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// Expects build to fill the very group passed here, since that group is emptied before each run
// and measured after the last. The limit is only reported beside max_s; exceeding it fails
// nothing.
template<class Build>
void timeBuilds(benchmark::State& state, Build build, Widget::PlottableGroupState& group, double limit)
{
    double maxSeconds = 0.0;
    for (auto _ : state)
    {
        // Freeing the previous build's plots is kept out of the benchmark's time, and each build
        // starts from an empty group.
        state.PauseTiming();
        group.entries.clear();
        state.ResumeTiming();
        const auto start = std::chrono::steady_clock::now();
        build();
        maxSeconds = std::max(maxSeconds, std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
    state.counters["max_s"] = maxSeconds;
    state.counters["limit_s"] = limit;
    // The last build's plots are still in the group, which these two counters rely on, as does any
    // caller that measures it afterwards.
    state.counters["entries"] = double(group.entries.size());
    state.counters["floor_s"] = floorSeconds(group);
}

void BM_GnssGroupOneHour(benchmark::State& state)
{
    // Made once, outside the timed loop, so generating the recording costs the result nothing.
    auto entry = std::make_shared<Analysis::NorvAnalysisData>(Analysis::EntryState::Done,
                                                              Analysis::EntryKind::Recording);
    entry->data.push_back(receivers());
    entry->validTimeStart = START;
    // A reference into entry, which therefore has to stay alive until the counters are set.
    Widget::PlottableGroupState& group = entry->gnssPlots;
    timeBuilds(
        state,
        [&] {
            // The four builders add up to one timed build, so the 0.5 s limit covers their sum.
            Analysis::plotGnssData(entry, group, START);
            Analysis::plotGnssFixInfo(entry, group, START);
            Analysis::plotGnssSkyView(entry, group, START);
            Analysis::plotGnssSignalQuality(entry, group, START);
        },
        group, 0.5);
    state.counters["plots_MB"] = groupMB(group);
    state.counters["limit_MB"] = 100.0;
}
BENCHMARK(BM_GnssGroupOneHour)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_SensorGroupOneHour(benchmark::State& state)
{
    auto m = std::make_shared<NORV_Data>();
    m->display_name = "FILE 1";
    m->origin = 1;
    // 3.6 million samples in each of the seven series.
    const size_t n = size_t(SECONDS) * 1000;
    m->sensor_shared_gps_timestamp.reserve(n);
    m->sensor_shared_reference_timestamp.reserve(n);
    m->sensor_scaled_accel.reserve(n);
    m->sensor_scaled_gyro.reserve(n);
    m->sensor_scaled_mag.reserve(n);
    m->sensor_delta_theta.reserve(n);
    m->sensor_delta_velocity.reserve(n);
    for (size_t i = 0; i < n; ++i)
    {
        // Computed from the index rather than accumulated, so rounding errors do not build up.
        // Doubles of this magnitude are about 0.24 microseconds apart, which keeps 1 ms steps
        // distinct.
        const double t = START + double(i) / 1000.0;
        norv::data_shared::GpsTimestamp stamp;
        stamp.tow = 1000.0 + double(i) / 1000.0;
        stamp.week_number = 2300;
        m->sensor_shared_gps_timestamp.add_entry(t, stamp);
        norv::data_shared::ReferenceTimestamp reference;
        // 1 ms per sample in nanoseconds. The last sample reaches about 3.6e12, beyond 32 bits,
        // hence the 64-bit multiplication.
        reference.nanoseconds = uint64_t(i) * 1000000u;
        m->sensor_shared_reference_timestamp.add_entry(t, reference);
        norv::data_sensor::ScaledAccel accel;
        // Steps through seven values from -1.0 to -0.994, so the third component varies.
        accel.scaled_accel = {{0.0f, 0.0f, -1.0f + float(i % 7) * 1e-3f}};
        m->sensor_scaled_accel.add_entry(t, accel);
        // Default samples suffice here: these four series are present at full length with constant
        // content.
        m->sensor_scaled_gyro.add_entry(t, {});
        m->sensor_scaled_mag.add_entry(t, {});
        m->sensor_delta_theta.add_entry(t, {});
        m->sensor_delta_velocity.add_entry(t, {});
    }
    auto entry = std::make_shared<Analysis::NorvAnalysisData>(Analysis::EntryState::Done,
                                                              Analysis::EntryKind::Recording);
    entry->data.push_back(m);
    entry->validTimeStart = START;
    Widget::PlottableGroupState& group = entry->sensorPlots;
    timeBuilds(state, [&] { Analysis::plotSensorData(entry, group, START); }, group, 1.0);
}
BENCHMARK(BM_SensorGroupOneHour)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

BENCHMARK_MAIN();
