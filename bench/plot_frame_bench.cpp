// CPU time of one ImGui frame of plots (draw lists built, no renderer).
//
// BM_PlotLayerArrays_1Plot20x30k: the plot layer alone, one plot with 20
//   line series of 30 000 points from plain arrays.
// BM_LivePlotsVsArrays_20x30k: the product path: seven real-time plots (20
//   series) bound to a device's live data stores, each buffer holding 30 000
//   records stored through the latest-value buffer. Each iteration also
//   draws the same points from plain arrays in the same layout; the reported
//   time is the live frame's CPU time, beside arrays_ms and live/arrays.
//   Target: live frame at most 3 ms, and within 2x of the arrays.

#include "live_plots.h"

#include "device/data_buffer.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <vector>

namespace {

void BM_PlotLayerArrays_1Plot20x30k(benchmark::State& state)
{
    tlbench::HeadlessFrames frames;
    const int series = 20, points = 30000;
    std::vector<std::vector<double>> ys(series, std::vector<double>(points));
    std::vector<double> xs(points);
    for(int i = 0; i < points; ++i)
        xs[i] = i * 0.01;
    // The offset s keeps the curves apart, and the modulo term adds a repeatable jitter of 0 to
    // 0.16 so that neighbouring points do not lie on a smooth line. The largest product, 29 999 *
    // 7919, is about 238 million and fits an int.
    for(int s = 0; s < series; ++s)
        for(int i = 0; i < points; ++i)
            ys[s][i] = s + std::sin(i * 0.002 + s) + ((i * 7919 + s) % 17) * 0.01;
    char labels[series][16];
    for(int s = 0; s < series; ++s)
        snprintf(labels[s], sizeof labels[s], "series %d", s);

    for(auto _ : state)
    {
        benchmark::DoNotOptimize(frames.frame([&] {
            if(Plot::BeginPlot("20 x 30k", ImVec2(-1, -1)))
            {
                Plot::SetupAxes("Time (s)", "Value", Plot::AxisFlags_AutoFit, Plot::AxisFlags_AutoFit);
                Plot::SetupLegend(Plot::Location_NorthEast);
                for(int s = 0; s < series; ++s)
                    Plot::PlotLine(labels[s], xs.data(), ys[s].data(), points);
                Plot::EndPlot();
            }
        }));
    }
    state.counters["points"] = series * points;
}

// 30 s of a 1 kHz device: the seven plotted fields with moving values.
void fillStores(Device::DataBuffer& latest, double start, int count)
{
    using namespace norv;
    for(int i = 0; i < count; ++i)
    {
        // One step is one millisecond, and all seven records of a step share its time stamp. With
        // start 1 000 000 and 30 000 steps the last stamp is 1 029 999.
        const uint64_t t = uint64_t(start) + uint64_t(i);
        const float    v = std::sin(i * 0.002f) + float((i * 7919) % 17) * 0.01f;
        data_sensor::ScaledAccel accel;
        accel.scaled_accel = {{v, v + 1, v + 2}};
        latest.storeRecord(0x80, 0x04, accel, t);
        data_sensor::ScaledGyro gyro;
        gyro.scaled_gyro = {{-v, v * 2, v - 1}};
        latest.storeRecord(0x80, 0x05, gyro, t);
        data_sensor::ScaledMag mag;
        mag.scaled_mag = {{v * 0.5f, 0.2f, -v}};
        latest.storeRecord(0x80, 0x06, mag, t);
        data_sensor::DeltaTheta theta;
        theta.delta_theta = {{v * 1e-3f, 0, -v * 1e-3f}};
        latest.storeRecord(0x80, 0x07, theta, t);
        data_sensor::DeltaVelocity dv;
        dv.delta_velocity = {{0, v * 1e-2f, 9.8e-3f}};
        latest.storeRecord(0x80, 0x08, dv, t);
        data_filter::EulerAngles euler;
        euler.roll  = v;
        euler.pitch = -v;
        euler.yaw   = v * 3;
        latest.storeRecord(0x82, 0x05, euler, t);
        data_filter::VelocityNed vel;
        vel.north = v;
        vel.east  = v * 0.5f;
        latest.storeRecord(0x82, 0x02, vel, t);
    }
}

// Series `axis` of a plotted record, as the live plots compute it.
double plottedValue(uint8_t field, int axis, const std::any& record)
{
    using namespace norv;
    // Only the field descriptor is passed, not its set, so 0x05 stands for two record types and is
    // told apart by the type held in the record. The other cases use the reference form of
    // any_cast, which throws std::bad_any_cast if the record is of another type.
    switch(field)
    {
    case 0x04: return std::any_cast<const data_sensor::ScaledAccel&>(record).scaled_accel[size_t(axis)];
    case 0x05:
        // The pointer form of any_cast gives null instead of throwing when the types differ, so a
        // record from set 0x82 falls through to the Euler angles.
        if(const auto* r = std::any_cast<data_sensor::ScaledGyro>(&record))
            return r->scaled_gyro[size_t(axis)];
        {
            const auto& r = std::any_cast<const data_filter::EulerAngles&>(record); // (0x82, 0x05)
            return axis == 0 ? r.roll : axis == 1 ? r.pitch : r.yaw;
        }
    case 0x06: return std::any_cast<const data_sensor::ScaledMag&>(record).scaled_mag[size_t(axis)];
    case 0x07: return std::any_cast<const data_sensor::DeltaTheta&>(record).delta_theta[size_t(axis)];
    case 0x08: return std::any_cast<const data_sensor::DeltaVelocity&>(record).delta_velocity[size_t(axis)];
    case 0x02:
    {
        const auto& r = std::any_cast<const data_filter::VelocityNed&>(record);
        return axis == 0 ? r.north : axis == 1 ? r.east : r.down;
    }
    // A field added to the plotted list without a case here would be drawn as a flat line at zero
    // in the array plots, and the two frames would no longer show the same points.
    default: return 0;
    }
}

void BM_LivePlotsVsArrays_20x30k(benchmark::State& state)
{
    constexpr int POINTS = 30000;
    Device::DataBuffer   latest;
    Device::DataStores   stores;
    norv::DeviceFeatures features = tlbench::imuFilterFeatures(Device::DATA_ROUTES);
    // The stores must exist before getDataStore is asked for them, and their buffers must be
    // enlarged before fillStores runs, so that all 30 000 records of each field are kept.
    stores.initializeDataStores(latest, features);
    for(const tlbench::PlottedField& f : tlbench::PLOTTED)
        stores.getDataStore(f.set)->getBuffer(f.set, f.field)->resize(POINTS + 1);
    // The time of the last stored record: 1 000 000 + 30 000 - 1 = 1 029 999 ms.
    const double start = 1e6, now = start + POINTS - 1;
    fillStores(latest, start, POINTS);

    using Widget::RealTimePlotState;
    // These are statics shared by all real-time plots, so values left by an earlier call of this
    // function would otherwise carry over into this one.
    RealTimePlotState::time_ref = RealTimePlotState::latest_time = 0;
    const auto savedClock = RealTimePlotState::current_timestamp_ms;
    // A clock standing at the newest sample keeps the data equally old in every measured frame,
    // however long the run takes. The lambda holds its own copy of the time.
    RealTimePlotState::current_timestamp_ms = [now] { return now; };

    tlbench::LivePlots live;
    live.bind(stores);

    // The same points as plain arrays (seconds since the first sample).
    std::vector<double> xs(POINTS);
    // Flat list of series in the order of PLOTTED, then of the axes within each field. drawArrays
    // walks it in the same order with one running index, so the two loops must stay in step.
    std::vector<std::vector<double>> ys;
    for(int i = 0; i < POINTS; ++i)
        xs[size_t(i)] = i * 1e-3;
    for(const tlbench::PlottedField& f : tlbench::PLOTTED)
    {
        auto buffer = stores.getDataStore(f.set)->getBuffer(f.set, f.field);
        std::vector<std::any> entries;
        buffer->copyEntries(0, POINTS, entries);
        for(int s = 0; s < f.series; ++s)
        {
            std::vector<double> values(POINTS);
            for(int i = 0; i < POINTS; ++i)
            {
                // Two layers of std::any: each copied element holds an Entry, and the first member
                // of that Entry is itself the std::any record that plottedValue unpacks.
                const auto& entry = std::any_cast<const Device::DataStore::Entry&>(entries[size_t(i)]);
                values[size_t(i)] = plottedValue(f.field, s, entry.first);
            }
            ys.push_back(std::move(values));
        }
    }
    // Never bound to data; it only lends its axis labels and colours, so that the array plots are
    // styled from the same kind of settings.
    const Widget::RealTimePlotState reference;
    auto drawArrays = [&] {
        size_t series = 0;
        for(int p = 0; p < tlbench::PLOT_COUNT; ++p)
        {
            char title[16];
            snprintf(title, sizeof title, "arrays %d", p);
            ImGui::PushStyleColor(ImGuiCol_WindowBg, ImVec4(1, 1, 1, 1));
            if(Plot::BeginPlot(title, ImVec2(ImGui::GetContentRegionAvail().x, tlbench::PLOT_HEIGHT),
                               Plot::PlotFlags_NoMenus))
            {
                const Plot::AxisFlags flags = Plot::AxisFlags_AutoFit | Plot::AxisFlags_NoHighlight;
                Plot::SetupAxes("Time (s)", "", flags, flags);
                Plot::SetupLegend(Plot::Location_NorthEast);
                // s restarts with each plot and picks the label and colour, while series runs on
                // across the plots and picks the values.
                for(int s = 0; s < tlbench::PLOTTED[p].series; ++s, ++series)
                {
                    const auto& axis = reference.axisSettings()[size_t(s)];
                    Plot::SetNextLineStyle(axis.color().Value, 1.0f);
                    Plot::PlotLine(axis.label().c_str(), xs.data(), ys[series].data(), POINTS);
                }
                Plot::EndPlot();
            }
            // Outside the if, because the colour was pushed whether or not BeginPlot returned
            // true; EndPlot belongs only to a plot that was begun.
            ImGui::PopStyleColor();
        }
    };

    tlbench::HeadlessFrames frames;
    for(int i = 0; i < 3; ++i) // warm: windows, vertex buffers and fits settle
    {
        frames.frame([&] { live.draw(); });
        frames.frame(drawArrays);
    }

    // CPU time of this thread: the figures hold on a busy machine too.
    double liveSeconds = 0, arraySeconds = 0;
    for(auto _ : state)
    {
        // Both frames are timed back to back in each iteration, with t1 ending one and starting
        // the other, so a change in the machine's speed affects the two about equally.
        const double t0 = tlbench::threadCpuSeconds();
        benchmark::DoNotOptimize(frames.frame([&] { live.draw(); }));
        const double t1 = tlbench::threadCpuSeconds();
        benchmark::DoNotOptimize(frames.frame(drawArrays));
        const double t2 = tlbench::threadCpuSeconds();
        liveSeconds += t1 - t0;
        arraySeconds += t2 - t1;
        // Registered with UseManualTime, so this value alone gives the reported time and steers
        // the iteration count; the array frame appears only in the counters.
        state.SetIterationTime(t1 - t0);
    }
    const double n = double(state.iterations());
    state.counters["live_ms"]      = liveSeconds / n * 1e3;
    state.counters["arrays_ms"]    = arraySeconds / n * 1e3;
    // A ratio of the summed times, not a mean of the ratios per frame: 3 ms live against 2 ms for
    // the arrays gives 1.5.
    state.counters["live/arrays"]  = liveSeconds / arraySeconds;
    // Read beside array_points: a live figure far below it would mean that the live frame was
    // timed with less to draw.
    state.counters["live_points"]  = double(live.points());
    state.counters["array_points"] = double(tlbench::SERIES_COUNT) * POINTS;
    std::printf("live plots %.2f ms, same points from arrays %.2f ms, ratio %.2f (target: <= 3 ms and <= 2x)\n",
                liveSeconds / n * 1e3, arraySeconds / n * 1e3, liveSeconds / arraySeconds);

    // The saved clock goes back because the replacement is static and would stay frozen for every
    // later user of the plots in this process.
    RealTimePlotState::current_timestamp_ms = savedClock;
    stores.deleteDataStores(latest);
}

} // namespace

BENCHMARK(BM_PlotLayerArrays_1Plot20x30k)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LivePlotsVsArrays_20x30k)->UseManualTime()->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
