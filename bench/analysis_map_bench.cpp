// Tracks on the map, without a window.
//
// BM_OneHourDriveToMap: a one-hour drive held in memory (two receivers at
// 4 Hz, the filter at 100 Hz with attitude and uncertainty, aiding at 4 Hz)
// put on the Map tab's map by plotMap: extraction of the five tracks and the
// queueing of their points. Aim: at most 0.3 s.
//
// BM_OneFramesPointsForThePage: what the frame thread does each frame until
// a long track is on the page: the next 20,000 points of a one-hour filter
// track turned into page calls. Beside it, BM_CopyOneFramesCallText copies
// the same text (the least such a frame can cost).
//
// BM_BuildHtmlFourTrajectories: the trajectory page of four trajectories of
// 10,000 points each, with headings and uncertainty bands. Aim: at most 0.2 s.
#include "plugins/analysis/Analysis.h"
#include "plugins/analysis/MapPage.h"
#include "widgets/web/interactive_map.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstring>

namespace {

using View::Analysis;
namespace f = norv::data_filter;

constexpr double START = 2200 * 604800.0 + 1000.0;
constexpr int SECONDS = 3600;

// Position along a winding drive at 15 m/s, in degrees.
void along(double t, double& lat, double& lon)
{
    lat = 46.5 + 15.0 * t / 111320.0 * std::cos(t / 300.0);
    lon = 6.6 + 15.0 * t / 76700.0 * std::sin(t / 300.0);
}

std::shared_ptr<NORV_Data> oneHourDrive()
{
    auto m = std::make_shared<NORV_Data>();
    m->display_name = "FILE 1";
    m->origin = 1;
    for (int i = 0; i < SECONDS * 4; ++i)
    {
        const double t = i / 4.0;
        double lat, lon;
        along(t, lat, lon);
        norv::data_gnss::PosLlh p;
        p.latitude = lat;
        p.longitude = lon;
        p.horizontal_accuracy = 1.0f;
        p.valid_flags = 0x1F;
        m->gnss_pos_llh[0].add_entry(START + t, p);
        p.longitude += 1e-5;
        m->gnss_pos_llh[1].add_entry(START + t, p);
        norv::commands_aiding::PosLlh a;
        a.latitude = lat;
        a.longitude = lon + 2e-5;
        a.valid_flags = 7;
        m->aiding_pos_llh.add_entry(START + t, a);
    }
    for (int i = 0; i < SECONDS * 100; ++i)
    {
        const double t = i / 100.0;
        f::PositionLlh p;
        along(t, p.latitude, p.longitude);
        p.ellipsoid_height = 400.0;
        p.valid_flags = 1;
        m->filter_position_llh.add_entry(START + t, p);
        f::EulerAngles e;
        e.yaw = float(std::fmod(t / 300.0, 6.28));
        e.valid_flags = 1;
        m->filter_euler_angles.add_entry(START + t, e);
        f::PositionLlhUncertainty u;
        u.north = u.east = u.down = 0.5f;
        u.valid_flags = 1;
        m->filter_position_llh_uncertainty.add_entry(START + t, u);
    }
    return m;
}

void BM_OneHourDriveToMap(benchmark::State& state)
{
    auto entry = std::make_shared<Analysis::NorvAnalysisData>(Analysis::EntryState::Done,
                                                             Analysis::EntryKind::Recording);
    entry->data = {oneHourDrive()};
    Analysis tab;
    for (auto _ : state)
        tab.plotMap(entry);
    size_t points = 0;
    for (const char* id : {"GNSS1", "GNSS2", "AIDING", "FILTER"})
        points += tab.interactiveMap.pointCount(id);
    state.counters["points"] = double(points);
    state.counters["limit_s"] = 0.3;
}
BENCHMARK(BM_OneHourDriveToMap)->Unit(benchmark::kMillisecond);

Widget::InteractiveMapState::CheckedPoints oneHourFilterTrack()
{
    std::vector<Widget::InteractiveMapState::Point> points;
    for (int i = 0; i < SECONDS * 100; ++i)
    {
        const double t = i / 100.0;
        Widget::InteractiveMapState::Point p;
        along(t, p.latitude_deg, p.longitude_deg);
        p.heading_deg = float(std::fmod(t * 1.7, 360.0));
        p.horizontalUncertainty_m = 0.5f + float(i % 30) * 0.1f;
        points.push_back(p);
    }
    return Widget::InteractiveMapState::CheckedPoints(points);
}

void BM_OneFramesPointsForThePage(benchmark::State& state)
{
    Widget::InteractiveMapState map;
    map.addPath("FILTER", "FILTER (FILE 1)", "#ff0000");
    map.addPathPoints("FILTER", oneHourFilterTrack());
    size_t bytes = 0;
    for (auto _ : state)
    {
        // A new page has none of the points: the first frame's share again.
        map.pageLoadStarted();
        map.pageLoadFinished();
        const std::vector<std::string> scripts = map.takeScripts(Widget::InteractiveMapState::POINTS_PER_FRAME);
        bytes = 0;
        for (const auto& script : scripts)
            bytes += script.size();
        benchmark::DoNotOptimize(scripts.data());
    }
    state.counters["points"] = double(Widget::InteractiveMapState::POINTS_PER_FRAME);
    state.counters["text_MB"] = double(bytes) / 1e6;
}
BENCHMARK(BM_OneFramesPointsForThePage)->Unit(benchmark::kMillisecond);

void BM_CopyOneFramesCallText(benchmark::State& state)
{
    Widget::InteractiveMapState map;
    map.addPath("FILTER", "FILTER (FILE 1)", "#ff0000");
    map.addPathPoints("FILTER", oneHourFilterTrack());
    map.pageLoadFinished();
    std::string text;
    for (const auto& script : map.takeScripts(Widget::InteractiveMapState::POINTS_PER_FRAME))
        text += script;
    std::string copy(text.size(), '\0');
    for (auto _ : state)
    {
        std::memcpy(copy.data(), text.data(), text.size());
        benchmark::DoNotOptimize(copy.data());
    }
    state.counters["text_MB"] = double(text.size()) / 1e6;
}
BENCHMARK(BM_CopyOneFramesCallText)->Unit(benchmark::kMillisecond);

void BM_BuildHtmlFourTrajectories(benchmark::State& state)
{
    GoogleMapsInterface builder;
    const char* names[] = {"GNSS 1 (FILE 1)", "GNSS 2 (FILE 1)", "EXT AIDING (FILE 1)", "FILTER (FILE 1)"};
    for (int k = 0; k < 4; ++k)
    {
        MapTrajectory t;
        for (int i = 0; i < 10000; ++i)
        {
            double lat, lon;
            along(i * 0.25, lat, lon);
            t.time.push_back(START + i * 0.25);
            t.latitude.push_back(lat);
            t.longitude.push_back(lon + k * 1e-5);
            t.heading.push_back(std::fmod(i * 0.7, 360.0));
            t.horizontalUncertainty.push_back(0.5 + (i % 30));
            t.verticalUncertainty.push_back(1.0);
        }
        t.lineWidth = 2;
        t.name = names[k];
        builder.trajectories.push_back(std::move(t));
    }
    size_t bytes = 0;
    for (auto _ : state)
    {
        const std::string page = builder.build_html();
        bytes = page.size();
        benchmark::DoNotOptimize(page.data());
    }
    state.counters["page_MB"] = double(bytes) / 1e6;
    state.counters["limit_s"] = 0.2;
}
BENCHMARK(BM_BuildHtmlFourTrajectories)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
