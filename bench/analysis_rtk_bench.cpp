// The RTK modem's views of a long recording, without a window.
//
// BM_RtkPageTenHours: ten hours of 1 Hz modem status samples along a drive
// whose receiver reports at 1 Hz, made into the "RTK Map" page by
// plotRTKMap (track extraction and the page). Aim: at most 1 s and at most
// 1.2 KB of page per status sample.
//
// BM_RtkGroupTenHours: the "RTK" plot group of the same recording built by
// plotRTKData. Aim: at most 0.2 s.
#include "plugins/analysis/Analysis.h"

#include <benchmark/benchmark.h>

#include <cmath>

namespace {

using View::Analysis;

constexpr uint16_t WEEK = 2200;
constexpr double START = WEEK * 604800.0 + 1000.0;
constexpr int SECONDS = 10 * 3600;

Analysis::Entry tenHourDrive()
{
    auto m = std::make_shared<NORV_Data>();
    m->display_name = "FILE 1";
    m->origin = 1;
    for (int i = 0; i < SECONDS; ++i)
    {
        const double t = i;
        norv::data_gnss::PosLlh p;
        p.latitude = 46.5 + 15.0 * t / 111320.0 * std::cos(t / 300.0);
        p.longitude = 6.6 + 15.0 * t / 76700.0 * std::sin(t / 300.0);
        p.valid_flags = 0x1F;
        m->gnss_pos_llh[0].add_entry(START + t, p);
        norv::data_gnss::RtkCorrectionsStatus s;
        s.time_of_week = 1000.0 + t;
        s.week_number = WEEK;
        // Streaming mostly; idle a minute in every ten, a new tower every five.
        const uint32_t state = (i % 600) < 60 ? 7 : 8;
        s.dongle_status = state | 4u << 4 | uint32_t(60 + i % 30) << 8 | uint32_t(i % 11) << 16 |
                          uint32_t((i / 300) % 16) << 20;
        s.epoch_status = 0x0C;
        s.gps_correction_latency = float(i % 7);
        s.glonass_correction_latency = 1.0f;
        s.valid_flags = 0x3F;
        m->gnss_rtk_corrections_status.add_entry(START + t, s);
    }
    auto entry = std::make_shared<Analysis::NorvAnalysisData>(Analysis::EntryState::Done,
                                                             Analysis::EntryKind::Recording);
    entry->data = {m};
    entry->validTimeStart = START;
    return entry;
}

void BM_RtkPageTenHours(benchmark::State& state)
{
    const Analysis::Entry entry = tenHourDrive();
    Analysis tab;
    for (auto _ : state)
    {
        tab.plotRTKMap(entry);
        benchmark::DoNotOptimize(entry->rtkMapHtml.data());
    }
    state.counters["page_MB"] = double(entry->rtkMapHtml.size()) / 1e6;
    state.counters["bytes_per_sample"] = double(entry->rtkMapHtml.size()) / SECONDS;
    state.counters["limit_bytes_per_sample"] = 1200;
    state.counters["limit_s"] = 1.0;
}
BENCHMARK(BM_RtkPageTenHours)->Unit(benchmark::kMillisecond);

void BM_RtkGroupTenHours(benchmark::State& state)
{
    const Analysis::Entry entry = tenHourDrive();
    size_t tabs = 0;
    for (auto _ : state)
    {
        Widget::PlottableGroupState group;
        Analysis::plotRTKData(entry, group, entry->validTimeStart);
        tabs = group.entries.size();
    }
    state.counters["tabs"] = double(tabs);
    state.counters["limit_s"] = 0.2;
}
BENCHMARK(BM_RtkGroupTenHours)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
