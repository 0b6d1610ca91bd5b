// The Analyze tab's plots, without a window.
//
// BM_PlotTreeOneHour: the plot tree of a one-hour recording held in memory
// (1 kHz IMU, 100 Hz filter, 4 Hz GNSS), rebuilt from cleared groups. Aims:
// at most 1 s per build; the plot states at most the model's own size
// (plots_vs_model <= 1; resident growth of the first build in rss_MiB).
//
// BM_DrawPosLlhThreeSeries: one frame drawing "Pos LLH" with three series of
// 360,000 points each (headless ImGui: the CPU side of a frame). Aim: at
// most 5 ms per frame.
#include "plugins/analysis/Analysis.h"
#include "plugins/analysis/DataPlot.h"
#include "recording_file.h"
#include "widgets/gl_fixture.h"

#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cmath>
#include <fstream>
#include <set>

namespace {

using View::Analysis;

// Week 2200 in seconds plus 1000 s into that week, 1,330,561,000 in all. It must agree with the
// week number and the time of week written into the stamps below.
constexpr double START = 2200 * 604800.0 + 1000.0;
constexpr int    SECONDS = 3600;

// The second field of statm counts resident pages: 25,600 pages of 4096 bytes give 100 MiB. If the
// file cannot be read the result is 0.
double residentMiB()
{
    std::ifstream statm("/proc/self/statm");
    long          size = 0;
    long          resident = 0;
    statm >> size >> resident;
    return double(resident) * double(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

// An hour of a GNSS/INS unit's output, in the model's own series.
std::shared_ptr<NORV_Data> oneHour(const std::string& label)
{
    namespace f = norv::data_filter;
    auto m = std::make_shared<NORV_Data>();
    m->display_name = label;
    // 3,600,000 sensor samples and 360,000 filter samples. The sensor series are reserved to their
    // exact length, so they do not regrow while being filled.
    const size_t imu = size_t(SECONDS) * 1000;
    const size_t filter = size_t(SECONDS) * 100;
    m->sensor_shared_gps_timestamp.reserve(imu);
    m->sensor_scaled_accel.reserve(imu);
    m->sensor_scaled_gyro.reserve(imu);
    norv::data_shared::GpsTimestamp stamp;
    stamp.week_number = 2200;
    stamp.valid_flags = 3;
    norv::data_sensor::ScaledAccel accel;
    norv::data_sensor::ScaledGyro  gyro;
    for (size_t i = 0; i < imu; ++i)
    {
        // Series time and time of week advance together: sample 1500 is at START + 1.5 with a time
        // of week of 1001.5.
        const double t = START + double(i) / 1000.0;
        stamp.tow = 1000.0 + double(i) / 1000.0;
        // A ripple of seven steps, from -9.81 to about -9.804, so the series is not constant.
        accel.scaled_accel[2] = -9.81f + float(i % 7) * 1e-3f;
        m->sensor_shared_gps_timestamp.add_entry(t, stamp);
        m->sensor_scaled_accel.add_entry(t, accel);
        m->sensor_scaled_gyro.add_entry(t, gyro);
    }
    f::PositionLlh position;
    position.valid_flags = 1;
    f::VelocityNed velocity;
    velocity.valid_flags = 1;
    f::EulerAngles euler;
    euler.valid_flags = 1;
    f::Status status;
    status.status_flags = 0x0002;
    for (size_t i = 0; i < filter; ++i)
    {
        const double t = START + double(i) / 100.0;
        stamp.tow = 1000.0 + double(i) / 100.0;
        position.latitude = 46.5 + 1e-6 * std::sin(double(i) * 1e-3);
        velocity.north = float(std::cos(double(i) * 1e-3));
        // Climbs from 0 to 6.27 and wraps every 628 samples, which puts a jump into the yaw curve
        // every 6.28 s.
        euler.yaw = float(double(i % 628) / 100.0);
        m->filter_shared_gps_timestamp.add_entry(t, stamp);
        m->filter_position_llh.add_entry(t, position);
        m->filter_velocity_ned.add_entry(t, velocity);
        m->filter_euler_angles.add_entry(t, euler);
        m->filter_status.add_entry(t, status);
        // Default values are enough here and in the uncertainties below: these series are there
        // for their number of entries.
        m->filter_accel_bias.add_entry(t, {});
        m->filter_gyro_bias.add_entry(t, {});
        m->filter_position_llh_uncertainty.add_entry(t, {});
        m->filter_velocity_ned_uncertainty.add_entry(t, {});
        m->filter_euler_angles_uncertainty.add_entry(t, {});
        // Every 25th filter sample gives 4 Hz, or 14,400 entries in each of these series.
        if (i % 25 == 0)
        {
            f::GnssPosAidStatus aid;
            aid.receiver_id = 1;
            aid.time_of_week = float(stamp.tow);
            aid.status = 0x0007;
            m->filter_gnss_pos_aid_status.add_entry(t, {aid});
            f::AidingMeasurementSummary summary;
            summary.type = f::FilterAidingMeasurementType::GNSS;
            summary.time_of_week = float(stamp.tow);
            summary.indicator = 3;
            m->filter_aiding_measurement_summary.add_entry(t, {summary});
            norv::data_gnss::PosLlh gnss;
            m->gnss_pos_llh[GNSS_ID_0].add_entry(t, gnss);
        }
    }
    return m;
}

// Bytes of the distinct value lists of every plot in the groups.
double plotMB(const Analysis::NorvAnalysisData& entry)
{
    // Plots can refer to the same value list, for instance one time axis for several curves. The
    // storage address identifies a list, so each is counted once.
    std::set<const double*> seen;
    double                  bytes = 0.0;
    auto count = [&](const Widget::SeriesValues& v) {
        // Capacity rather than size, so memory reserved but not filled counts too.
        if (seen.insert(v.data()).second)
            bytes += double(v.values().capacity() * sizeof(double));
    };
    auto plot = [&](const Widget::DataPlotState& p) {
        for (const auto& s : p.axisSetups)
        {
            count(s.xValues);
            count(s.yValues);
        }
    };
    // An entry holds either a single plot or a group of plots, told apart by the casts below; any
    // other kind adds nothing to the sum.
    for (const auto* group : {&entry.systemPlots, &entry.sensorPlots, &entry.gnssPlots, &entry.filterPlots,
                              &entry.rtkPlots})
        for (const auto& e : group->entries)
        {
            if (auto* single = dynamic_cast<const Widget::DataPlotState*>(e.plot.get()))
                plot(*single);
            if (auto* multi = dynamic_cast<const Widget::MultiDataPlotState*>(e.plot.get()))
                for (const auto& p : multi->plots)
                    plot(p);
        }
    return bytes / 1e6;
}

void BM_PlotTreeOneHour(benchmark::State& state)
{
    Analysis tab;
    auto     entry = std::make_shared<Analysis::NorvAnalysisData>(Analysis::EntryState::Done,
                                                              Analysis::EntryKind::Recording);
    entry->data.push_back(oneHour("FILE 1"));
    // Runs ahead of plotData, and outside both the timing and the memory measurement.
    Analysis::calculateValidDataTimes(entry);
    const double modelMB = benchrec::modelMB(*entry->data[0]);
    // Memory growth is taken around the very first build. Later builds can reuse memory freed by
    // clearResults, so their growth would say little about the size of the plots.
    const double before = residentMiB();
    tab.plotData(entry);
    const double rss = residentMiB() - before;
    double       maxSeconds = 0.0;
    for (auto _ : state)
    {
        // Clearing is kept out of the timed part, but it has to happen so that each pass builds
        // the whole tree again.
        state.PauseTiming();
        tab.clearResults(entry);
        state.ResumeTiming();
        // A clock of its own, because the benchmark reports an average while the one second aim is
        // for every build.
        const auto start = std::chrono::steady_clock::now();
        tab.plotData(entry);
        maxSeconds = std::max(maxSeconds, std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
    // Measured on the tree left by the last pass. It counts value lists only, whereas rss_MiB
    // covers everything the first build allocated.
    const double plots = plotMB(*entry);
    state.counters["max_s"] = maxSeconds;
    // Reported next to max_s for comparison; exceeding it does not fail the run.
    state.counters["limit_s"] = 1.0;
    state.counters["model_MB"] = modelMB;
    state.counters["plots_MB"] = plots;
    state.counters["plots_vs_model"] = modelMB > 0.0 ? plots / modelMB : 0.0;
    state.counters["rss_MiB"] = rss;
    // Entries of the filter group alone, not of the whole tree.
    state.counters["entries"] = double(entry->filterPlots.entries.size());
}
// Fixed at three passes, as each one rebuilds an hour of data.
BENCHMARK(BM_PlotTreeOneHour)->Unit(benchmark::kMillisecond)->Iterations(3);

// Three plots with three series each, so one frame handles 3 x 3 x 360,000 = 3,240,000 points.
void BM_DrawPosLlhThreeSeries(benchmark::State& state)
{
    Widget::MultiDataPlotState posLlh;
    posLlh.plots.resize(3);
    // One hour at 100 Hz: x runs from 0 to 3599.99 s.
    const size_t n = 360000;
    for (int k = 0; k < 3; ++k)
    {
        Widget::SeriesValues x;
        x.reserve(n);
        for (size_t i = 0; i < n; ++i)
            x.push_back(double(i) / 100.0);
        // Each of the three plots gets a series for this k, with the same x values and its own y
        // list.
        for (auto& plot : posLlh.plots)
        {
            Widget::DataPlotState::AxisSetup s;
            s.label = "FILE " + std::to_string(k + 1);
            s.color = Analysis::PLOT_COLORS[k];
            s.xValues = x;
            s.yValues.reserve(n);
            // The offset k shifts the curves apart: they swing by 1 around 46.5, 47.5 and 48.5.
            for (size_t i = 0; i < n; ++i)
                s.yValues.push_back(46.5 + k + std::sin(double(i) * 1e-3));
            plot.axisSetups.push_back(s);
        }
    }
    // ImGui does not display what follows "##" but uses it for the ID, so the titles read "Plot 1"
    // to "Plot 3".
    for (size_t i = 0; i < 3; ++i)
        posLlh.plots[i].title = std::string("Plot ") + char('1' + i) + "##bench";
    TestSupport::HeadlessImGui gui(1280, 720);
    auto draw = [&] { posLlh.plot(); };
    // One frame ahead of the loop, so the work done only on a first frame is not timed.
    gui.frame(draw);
    for (auto _ : state)
        gui.frame(draw);
    state.counters["limit_ms"] = 5.0;
    state.counters["points"] = double(3 * 3 * n);
}
// No fixed iteration count: the library repeats the frame until the timing is steady enough to
// report.
BENCHMARK(BM_DrawPosLlhThreeSeries)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
