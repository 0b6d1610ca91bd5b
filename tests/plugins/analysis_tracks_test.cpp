// Tracks of recordings made in memory: extraction (thinning, usable samples,
// attached values, the fallbacks), the paths the Map tab gives the map, and
// the filter-versus-GNSS comparison plots.
#include "plugins/analysis/Analysis.h"
#include "plugins/analysis/DataPlot.h"
#include "plugins/analysis/TrajectoryExtraction.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cmath>
#include <limits>

// The folder's test files compile as one unit: this file's names stay its own.
namespace analysis_tracks_test {

namespace {

using View::Analysis;
using Widget::DataPlotState;
using Widget::MultiDataPlotState;
namespace f = norv::data_filter;
namespace g = norv::data_gnss;
namespace a = norv::commands_aiding;

constexpr double PI = 3.141592653589793;
constexpr double T0 = 1000.0;

std::shared_ptr<NORV_Data> model(const std::string& label, uint8_t origin)
{
    auto m = std::make_shared<NORV_Data>();
    m->display_name = label;
    m->origin = origin;
    return m;
}

void gnss(NORV_Data& m, int receiver, double t, double lat, double lon, uint16_t flags = 0x5)
{
    g::PosLlh p;
    p.latitude = lat;
    p.longitude = lon;
    p.ellipsoid_height = 100.0;
    p.horizontal_accuracy = 1.5f;
    p.vertical_accuracy = 2.5f;
    p.valid_flags = flags;
    m.gnss_pos_llh[receiver].add_entry(t, p);
    norv::data_shared::GpsTimestamp stamp;
    stamp.tow = t;
    m.gnss_shared_gps_timestamp[receiver].add_entry(t, stamp);
}

void filterLlh(NORV_Data& m, double t, double lat, double lon, uint16_t flags = 1, double height = 50.0)
{
    f::PositionLlh p;
    p.latitude = lat;
    p.longitude = lon;
    p.ellipsoid_height = height;
    p.valid_flags = flags;
    m.filter_position_llh.add_entry(t, p);
}

void aiding(NORV_Data& m, double t, double lat, double lon, uint16_t flags = 0x7, double height = 10.0)
{
    a::PosLlh p;
    p.latitude = lat;
    p.longitude = lon;
    p.height = height;
    p.uncertainty = {3.0f, 4.0f, -2.0f};
    p.valid_flags = flags;
    m.aiding_pos_llh.add_entry(t, p);
}

TEST(TrackExtraction, ThinningAndUsableSamples)
{
    // A stationary receiver: the first usable sample and the last sample.
    auto still = model("FILE 1", 1);
    for (int i = 0; i < 5; ++i)
        gnss(*still, 0, T0 + i, 46.5, 6.6);
    // 0.0001 degrees of longitude at 60 degrees: 5.5658 m on the 6378000 m sphere.
    auto apart = model("FILE 1", 1);
    gnss(*apart, 0, T0, 60.0, 10.0);
    gnss(*apart, 0, T0 + 1, 60.0, 10.0001);
    gnss(*apart, 0, T0 + 2, 60.0, 10.0001);
    // Starts at the first sample with bit 0; with validOnly an unusable last sample is not kept.
    auto ragged = model("FILE 1", 1);
    gnss(*ragged, 0, T0, 46.0, 6.0, 0x4);
    gnss(*ragged, 0, T0 + 1, 46.1, 6.0, 0x5);
    gnss(*ragged, 0, T0 + 2, 46.2, 6.0, 0x1); // no MSL height bit
    gnss(*ragged, 0, T0 + 3, 46.3, 6.0, 0x5);
    gnss(*ragged, 0, T0 + 4, 46.4, 6.0, 0x0);
    // Filter and aiding: flags 0 kept without validOnly, all-zero positions never.
    auto zeros = model("FILE 1", 1);
    filterLlh(*zeros, T0, 0.0, 0.0, 0, 0.0); // before the start sample
    filterLlh(*zeros, T0 + 1, 1.0, 1.0, 1);
    filterLlh(*zeros, T0 + 2, 2.0, 1.0, 0);
    filterLlh(*zeros, T0 + 3, 0.0, 0.0, 1, 0.0);
    filterLlh(*zeros, T0 + 4, 3.0, 1.0, 0);
    aiding(*zeros, T0, 1.0, 1.0, 0x4);
    aiding(*zeros, T0 + 1, 0.0, 0.0, 0x3, 0.0);
    aiding(*zeros, T0 + 2, 2.0, 1.0, 0x4);

    using Extract = std::function<MapTrajectory()>;
    struct Case
    {
        const char*         name;
        Extract             extract;
        std::vector<double> kept; // times, relative to T0
    };
    const Case cases[] = {
        {"stationary, 0.25 m", [&] { return extract_trajectory_from_gnss_data(still, GNSS_ID_0, 0.25, false); }, {0, 4}},
        {"stationary, spacing 0", [&] { return extract_trajectory_from_gnss_data(still, GNSS_ID_0, 0.0, false); },
         {0, 1, 2, 3, 4}},
        {"5.5658 m apart kept", [&] { return extract_trajectory_from_gnss_data(apart, GNSS_ID_0, 5.5658, false); },
         {0, 1, 2}},
        {"5.5659 m is too close", [&] { return extract_trajectory_from_gnss_data(apart, GNSS_ID_0, 5.5659, false); },
         {0, 2}},
        {"GNSS validOnly", [&] { return extract_trajectory_from_gnss_data(ragged, GNSS_ID_0, 0.0, true); }, {1, 3}},
        {"GNSS all flags", [&] { return extract_trajectory_from_gnss_data(ragged, GNSS_ID_0, 0.0, false); },
         {1, 2, 3, 4}},
        {"filter all flags", [&] { return extract_trajectory_from_filter_data(zeros, 0.0, false); }, {1, 2, 4}},
        {"filter validOnly", [&] { return extract_trajectory_from_filter_data(zeros, 0.0, true); }, {1}},
        {"aiding all flags", [&] { return extract_trajectory_from_aiding_data(zeros, 0.0, false); }, {0, 2}},
        {"aiding validOnly", [&] { return extract_trajectory_from_aiding_data(zeros, 0.0, true); }, {}},
    };
    for (const Case& c : cases)
    {
        const MapTrajectory t = c.extract();
        std::vector<double> expected;
        for (double k : c.kept)
            expected.push_back(T0 + k);
        EXPECT_EQ(t.time, expected) << c.name;
        EXPECT_EQ(t.lineWidth, 2) << c.name;
        for (auto* s : {&t.latitude, &t.longitude, &t.height, &t.heading, &t.horizontalUncertainty,
                        &t.verticalUncertainty})
            EXPECT_EQ(s->size(), expected.size()) << c.name;
    }

    // Nothing recorded: an empty track of width 0; nothing usable: width 2.
    EXPECT_EQ(extract_trajectory_from_gnss_data(still, GNSS_ID_1, 0.25, false).lineWidth, 0);
    EXPECT_EQ(extract_trajectory_from_aiding_data(still, 0.25, false).lineWidth, 0);
    EXPECT_EQ(extract_trajectory_from_filter_data(nullptr, 0.25, false).lineWidth, 0);
    auto never = model("FILE 1", 1);
    gnss(*never, 0, T0, 46.0, 6.0, 0x4);
    const MapTrajectory none = extract_trajectory_from_gnss_data(never, GNSS_ID_0, 0.0, false);
    EXPECT_EQ(none.lineWidth, 2);
    EXPECT_TRUE(none.time.empty());
}

TEST(TrackExtraction, AttachedValuesAndFallbacks)
{
    auto m = model("FILE 1", 1);
    // Euler and uncertainty samples at 10, 20, 30 (30's Euler not valid in the second set).
    const double yaw[] = {0.1, 0.2, 0.3};
    for (int i = 0; i < 3; ++i)
    {
        f::EulerAngles e;
        e.yaw = float(yaw[i]);
        e.valid_flags = 1;
        m->filter_euler_angles.add_entry(T0 + 10 * (i + 1), e);
        f::PositionLlhUncertainty u;
        u.north = 3.0f * float(i + 1);
        u.east = 4.0f * float(i + 1);
        u.down = -1.0f * float(i + 1);
        u.valid_flags = i == 1 ? 0 : 1;
        m->filter_position_llh_uncertainty.add_entry(T0 + 10 * (i + 1), u);
    }
    // A worker's cursor elsewhere must stay where it is.
    m->filter_euler_angles.lookup_index = 2;
    const double at[] = {5, 10, 14, 15, 16, 20, 30, 35};
    for (size_t i = 0; i < std::size(at); ++i)
        filterLlh(*m, T0 + at[i], 46.0 + double(i) * 0.001, 6.0);
    const MapTrajectory t = extract_trajectory_from_filter_data(m, 0.0, false);
    ASSERT_EQ(t.time.size(), std::size(at));
    // Nearest in time, a tie takes the earlier, at or after the last sample the last.
    const int expected[] = {-1, 0, 0, 0, 1, 1, 2, 2};
    for (size_t i = 0; i < std::size(at); ++i)
    {
        const int k = expected[i];
        if (k < 0)
        {
            EXPECT_TRUE(std::isnan(t.heading[i])) << at[i];
            EXPECT_TRUE(std::isnan(t.horizontalUncertainty[i])) << at[i];
            continue;
        }
        EXPECT_NEAR(t.heading[i], double(float(yaw[k])) * 180.0 / PI, 1e-9) << at[i];
        if (k == 1)
            EXPECT_TRUE(std::isnan(t.horizontalUncertainty[i])) << at[i];
        else
        {
            EXPECT_NEAR(t.horizontalUncertainty[i], 5.0 * (k + 1), 1e-6) << at[i];
            EXPECT_NEAR(t.verticalUncertainty[i], 1.0 * (k + 1), 1e-6) << at[i];
        }
    }
    EXPECT_EQ(m->filter_euler_angles.lookup_index, 2u);

    // Aiding: horizontal from north and east, down as stored; no heading.
    auto aid = model("FILE 1", 1);
    aiding(*aid, T0, 1.0, 1.0);
    aiding(*aid, T0 + 1, 2.0, 1.0);
    const MapTrajectory ta = extract_trajectory_from_aiding_data(aid, 0.0, false);
    EXPECT_EQ(ta.horizontalUncertainty, (std::vector<double>{5.0, 5.0}));
    EXPECT_EQ(ta.verticalUncertainty, (std::vector<double>{-2.0, -2.0}));
    EXPECT_TRUE(std::isnan(ta.heading[0]));
    EXPECT_EQ(ta.height[0], 10.0);

    // GNSS ECEF when there is no LLH: straight-line spacing, accuracy both ways.
    auto ecef = model("FILE 1", 1);
    for (int i = 0; i < 3; ++i)
    {
        g::PosEcef p;
        p.x = {6378137.0 + 0.1 * i, 0.0, 0.0};
        p.x_accuracy = 0.5f;
        p.valid_flags = 1;
        ecef->gnss_pos_ecef[1].add_entry(T0 + i, p);
    }
    const MapTrajectory te = extract_trajectory_from_gnss_data(ecef, GNSS_ID_1, 0.15, false);
    EXPECT_EQ(te.time, (std::vector<double>{T0, T0 + 2}));
    EXPECT_NEAR(te.latitude[0], 0.0, 1e-12);
    EXPECT_NEAR(te.height[1], 0.2, 1e-3);
    EXPECT_EQ(te.horizontalUncertainty, (std::vector<double>{0.5, 0.5}));
    EXPECT_EQ(te.verticalUncertainty, (std::vector<double>{0.5, 0.5}));
}

// The add_path calls the map would get: [id, label, colour] each.
std::vector<std::vector<std::string>> paths(Widget::InteractiveMapState& map)
{
    map.pageLoadFinished();
    std::vector<std::vector<std::string>> out;
    for (const std::string& s : map.takeScripts(0))
    {
        if (s.rfind("add_path(", 0) != 0)
            continue;
        const auto args = nlohmann::json::parse("[" + s.substr(9, s.size() - 11) + "]");
        out.push_back({args[0].get<std::string>(), args[1].get<std::string>(), args[2].get<std::string>()});
    }
    return out;
}

std::shared_ptr<NORV_Data> drive(const std::string& label)
{
    auto m = model(label, 1);
    for (int i = 0; i < 10; ++i)
    {
        gnss(*m, 0, T0 + i, 46.0 + i * 1e-4, 6.0);
        gnss(*m, 1, T0 + i, 46.0 + i * 1e-4, 6.00001);
        aiding(*m, T0 + i, 46.0 + i * 1e-4, 6.00002);
        filterLlh(*m, T0 + i, 46.0 + i * 1e-4, 6.00003);
    }
    return m;
}

TEST(MapTab, PathsOfRecordingsResultsAndComparisons)
{
    using V = std::vector<std::vector<std::string>>;
    Analysis tab;
    auto file = drive("FILE 1");
    // The external receiver has one point only: no path.
    gnss(*file, 3, T0, 46.0, 6.0);
    auto recording = std::make_shared<Analysis::NorvAnalysisData>(Analysis::EntryState::Done,
                                                                 Analysis::EntryKind::Recording);
    recording->data = {file};
    tab.plotMap(recording);
    const V filePaths{{"GNSS1", "GNSS 1 (FILE 1)", "red"},
                      {"GNSS2", "GNSS 2 (FILE 1)", "blue"},
                      {"AIDING", "EXT AIDING (FILE 1)", "grey"},
                      {"FILTER", "FILTER (FILE 1)", "green"}};
    EXPECT_EQ(paths(tab.interactiveMap), filePaths);
    EXPECT_EQ(tab.interactiveMap.pointCount("GNSS1"), 10u);
    // The same from the tracks a worker made beforehand.
    Analysis::buildMapPaths(recording);
    tab.plotMap(recording);
    EXPECT_EQ(paths(tab.interactiveMap), filePaths);
    EXPECT_EQ(tab.interactiveMap.pointCount("GNSS1"), 10u);
    EXPECT_EQ(tab.interactiveMap.pointCount("FILTER"), 10u);

    // A simulation result: the input's paths and the output's filter in black under its label.
    auto output = model("SIM 1", 2);
    for (int i = 0; i < 5; ++i)
        filterLlh(*output, T0 + i, 46.0 + i * 1e-4, 6.0001);
    auto result = std::make_shared<Analysis::NorvAnalysisData>(Analysis::EntryState::Done,
                                                              Analysis::EntryKind::SimulationResult);
    result->data = {file, output, file};
    tab.plotMap(result);
    const V resultPaths = paths(tab.interactiveMap);
    ASSERT_EQ(resultPaths.size(), 5u);
    EXPECT_EQ(resultPaths.back(), (std::vector<std::string>{"FILTER (SIM 1)", "FILTER (SIM 1)", "black"}));

    // Files compared: each keeps its own paths under its own label and in
    // colours no other file's paths have; the first keeps the usual ones.
    auto comparison = std::make_shared<Analysis::NorvAnalysisData>(Analysis::EntryState::Done,
                                                                  Analysis::EntryKind::Comparison);
    comparison->data = {drive("FILE 1"), drive("FILE 2"), drive("FILE 3")};
    tab.plotMap(comparison);
    const V compared = paths(tab.interactiveMap);
    ASSERT_EQ(compared.size(), 12u);
    EXPECT_EQ(compared[0], (std::vector<std::string>{"GNSS1 (FILE 1)", "GNSS 1 (FILE 1)", "red"}));
    EXPECT_EQ(compared[3], (std::vector<std::string>{"FILTER (FILE 1)", "FILTER (FILE 1)", "green"}));
    EXPECT_EQ(compared[4][0], "GNSS1 (FILE 2)");
    for (size_t i = 0; i < compared.size(); ++i)
        for (size_t j = 0; j < compared.size(); ++j)
            if (i / 4 != j / 4) {
                EXPECT_NE(compared[i][2], compared[j][2]) << compared[i][0] << " and " << compared[j][0];
            }
    EXPECT_EQ(tab.interactiveMap.pointCount("FILTER (FILE 2)"), 10u);
    // The tracks a worker made carry the same colours.
    Analysis::buildMapPaths(comparison);
    tab.plotMap(comparison);
    EXPECT_EQ(paths(tab.interactiveMap), compared);
    // Two runs compared: the second's track is not black as well.
    auto other = model("SIM 2", 2);
    for (int i = 0; i < 5; ++i)
        filterLlh(*other, T0 + i, 46.0 + i * 1e-4, 6.0002);
    auto runs = std::make_shared<Analysis::NorvAnalysisData>(Analysis::EntryState::Done,
                                                            Analysis::EntryKind::Comparison);
    runs->data = {file, output, other};
    tab.plotMap(runs);
    const V runPaths = paths(tab.interactiveMap);
    ASSERT_EQ(runPaths.size(), 6u);
    EXPECT_EQ(runPaths[4], (std::vector<std::string>{"FILTER (SIM 1)", "FILTER (SIM 1)", "black"}));
    EXPECT_EQ(runPaths[5][0], "FILTER (SIM 2)");
    EXPECT_NE(runPaths[5][2], "black");
    Analysis::buildMapPaths(runs);
    tab.plotMap(runs);
    EXPECT_EQ(paths(tab.interactiveMap), runPaths);

    // Points at 0, 0 are left out; no heading series gives heading 0.
    MapTrajectory t;
    t.latitude = {0.0, 1.0, 2.0};
    t.longitude = {0.0, 1.0, 2.0};
    t.name = "x";
    EXPECT_TRUE(tab.addMapTrajectory("X", "red", t));
    EXPECT_EQ(tab.interactiveMap.pointCount("X"), 2u);
    // Positions that are not on the earth never reach the map.
    t.latitude = {std::nan(""), 95.0, 45.0, 90.0, 45.0};
    t.longitude = {1.0, 1.0, 190.0, 0.0, std::numeric_limits<double>::infinity()};
    EXPECT_TRUE(tab.addMapTrajectory("Z", "red", t));
    EXPECT_EQ(tab.interactiveMap.pointCount("Z"), 1u);
    t.longitude.pop_back();
    EXPECT_FALSE(tab.addMapTrajectory("Y", "red", t));
    EXPECT_EQ(tab.interactiveMap.pointCount("Y"), 0u);
}

//----------------------------------------------------------------------------

MultiDataPlotState* multi(Widget::PlottableGroupState& group, const std::string& name)
{
    auto* e = group.find(name);
    return e ? dynamic_cast<MultiDataPlotState*>(e->plot.get()) : nullptr;
}

std::vector<std::string> labels(const DataPlotState& p)
{
    std::vector<std::string> out;
    for (const auto& s : p.axisSetups)
        out.push_back(s.label);
    return out;
}

void velocity(NORV_Data& m, double t, float north)
{
    f::VelocityNed v;
    v.north = north;
    v.east = 2.0f;
    v.down = -1.0f;
    m.filter_velocity_ned.add_entry(t, v);
}

TEST(FilterGnssComparison, PositionsVelocitiesColoursAndSources)
{
    auto file = model("FILE 1", 1);
    filterLlh(*file, T0 - 1, 60.0, 10.0); // before the start: the reference all the same
    filterLlh(*file, T0, 61.0, 10.0);
    filterLlh(*file, T0 + 1, 60.0, 11.0);
    gnss(*file, 0, T0 + 0.5, 60.0, 10.0);
    gnss(*file, 1, T0 + 0.5, 60.0, 10.0);
    // Receiver 3 has positions but no GPS-time entries: no line.
    g::PosLlh p;
    p.latitude = 60.0;
    p.longitude = 10.0;
    file->gnss_pos_llh[3].add_entry(T0, p);
    aiding(*file, T0 + 0.5, 60.0, 10.0);
    velocity(*file, T0 - 1, 9.0);
    velocity(*file, T0, 1.0);
    g::VelNed gv;
    gv.v = {1.0f, 2.0f, 3.0f};
    file->gnss_vel_ned[0].add_entry(T0, gv);
    a::VelNed av;
    av.velocity = {4.0f, 5.0f, 6.0f};
    file->aiding_vel_ned.add_entry(T0, av);

    auto sim = model("SIM 1", 2);
    filterLlh(*sim, T0, 60.0, 10.0);
    gnss(*sim, 0, T0, 60.0, 10.0); // a simulation output adds no GNSS lines
    velocity(*sim, T0, 2.0);

    auto entry = std::make_shared<Analysis::NorvAnalysisData>(Analysis::EntryState::Done,
                                                             Analysis::EntryKind::SimulationResult);
    entry->data = {file, file, sim};
    entry->validTimeStart = T0;
    Widget::PlottableGroupState group;
    Analysis::plotFilterGnssComparison(entry, group, T0);
    ASSERT_EQ(group.entries.size(), 3u);
    EXPECT_EQ(group.entries[0].name, "NEU Pos");
    EXPECT_EQ(group.entries[1].name, "2D Pos");
    EXPECT_EQ(group.entries[2].name, "NED Vel");

    MultiDataPlotState* neu = multi(group, "NEU Pos");
    ASSERT_TRUE(neu);
    ASSERT_EQ(neu->plots.size(), 3u);
    const DataPlotState& north = neu->plots[0];
    EXPECT_EQ(north.title.rfind("Northing (wrt initial filter pos)##", 0), 0u);
    EXPECT_EQ(north.xLabel, "Runtime (s)");
    EXPECT_EQ(north.yLabel, "m");
    EXPECT_EQ(labels(north), (std::vector<std::string>{"Filter (FILE 1)", "GNSS1 (FILE 1)", "GNSS2 (FILE 1)",
                                                      "AIDING (FILE 1)", "Filter (SIM 1)"}));
    // Relative to the earliest filter point (60, 10): 1 degree of latitude, and of longitude at 60.
    const auto& filterNorth = north.axisSetups[0];
    ASSERT_EQ(filterNorth.xValues.size(), 2u);
    EXPECT_EQ(filterNorth.xValues[0], 0.0);
    EXPECT_NEAR(filterNorth.yValues[0], 111318.845, 1e-3);
    const auto& filterEast = neu->plots[1].axisSetups[0];
    EXPECT_NEAR(filterEast.yValues[1], 55659.423, 1e-3);
    EXPECT_EQ(neu->plots[2].axisSetups[0].yValues[0], 50.0);
    EXPECT_EQ(north.axisSetups[1].xValues[0], 0.5);
    EXPECT_EQ(north.axisSetups[1].yValues[0], 0.0);

    // Colours: PLOT_COLORS[(4k + offset) % 11]; the repeated file uses up k = 1.
    const size_t colour[] = {0, 1, 2, 4, 8};
    for (size_t i = 0; i < 5; ++i)
    {
        const ImVec4 c = north.axisSetups[i].color;
        const ImVec4 e = Analysis::PLOT_COLORS[colour[i]];
        EXPECT_TRUE(c.x == e.x && c.y == e.y && c.z == e.z) << i;
    }
    auto* plane = dynamic_cast<DataPlotState*>(group.find("2D Pos")->plot.get());
    ASSERT_TRUE(plane);
    EXPECT_EQ(plane->xLabel, "East (m)");
    EXPECT_EQ(plane->yLabel, "North (m)");
    EXPECT_TRUE(plane->axisSetups[0].xValues.sharedWith(filterEast.yValues) ||
                plane->axisSetups[0].xValues.values() == filterEast.yValues.values());
    // One scale on both axes, its view over every track, the receivers' too.
    EXPECT_TRUE(plane->equalAspect);
    double west = 0, east = 0;
    ASSERT_TRUE(plane->automaticXRange(west, east));
    for (const auto& s : plane->axisSetups)
        for (double x : s.xValues)
            EXPECT_TRUE(x >= west && x <= east) << s.label << " at " << x;

    MultiDataPlotState* ned = multi(group, "NED Vel");
    ASSERT_TRUE(ned);
    EXPECT_EQ(labels(ned->plots[0]), (std::vector<std::string>{"Filter (FILE 1)", "GNSS1 (FILE 1)",
                                                              "AIDING (FILE 1)", "Filter (SIM 1)"}));
    EXPECT_EQ(ned->plots[0].axisSetups[0].yValues.values(), std::vector<double>{1.0});
    EXPECT_EQ(ned->plots[2].axisSetups[1].yValues.values(), std::vector<double>{3.0});
    EXPECT_EQ(ned->plots[1].axisSetups[2].yValues.values(), std::vector<double>{5.0});

    // Filter points only before the start: no position tabs, velocity still.
    auto early = model("FILE 2", 1);
    filterLlh(*early, T0 - 5, 60.0, 10.0);
    gnss(*early, 0, T0, 60.0, 10.0);
    velocity(*early, T0, 1.0);
    entry->data = {early};
    Widget::PlottableGroupState onlyVelocity;
    Analysis::plotFilterGnssComparison(entry, onlyVelocity, T0);
    ASSERT_EQ(onlyVelocity.entries.size(), 1u);
    EXPECT_EQ(onlyVelocity.entries[0].name, "NED Vel");

    // No filter data at all: none of the three tabs.
    auto gnssOnly = model("FILE 3", 1);
    gnss(*gnssOnly, 0, T0, 60.0, 10.0);
    entry->data = {gnssOnly};
    Widget::PlottableGroupState nothing;
    Analysis::plotFilterGnssComparison(entry, nothing, T0);
    EXPECT_TRUE(nothing.entries.empty());
}

} // namespace

} // namespace analysis_tracks_test
