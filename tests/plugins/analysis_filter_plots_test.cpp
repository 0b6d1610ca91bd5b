// The Filter group built from recordings made in memory: the values of the
// plotted points (one table of cases), which recordings give series and in
// which colours, the tree's rules, and input that must plot as gaps or not at
// all.
#include "plugins/analysis/Analysis.h"
#include "plugins/analysis/DataPlot.h"
#include "plugins/analysis_plot_helpers.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <sstream>

// The folder's test files compile as one unit: this file's names stay its own.
namespace analysis_filter_plots_test {

namespace {

using View::Analysis;
using Widget::DataPlotState;
using Widget::MultiDataPlotState;
namespace f = norv::data_filter;
namespace a = norv::commands_aiding;

using namespace plottest;

MultiDataPlotState* multi(Widget::PlottableGroupState& g, const std::string& name)
{
    auto* e = g.find(name);
    return e ? dynamic_cast<MultiDataPlotState*>(e->plot.get()) : nullptr;
}

// One recording holding a sample of every record the cases below read.
std::shared_ptr<NORV_Data> everything()
{
    auto m = model("FILE 1");
    for (double tow : {100.0, 100.25, 100.75})
    {
        norv::data_shared::GpsTimestamp s;
        s.tow = tow;
        m->filter_shared_gps_timestamp.add_entry(T0 + tow - 100.0, s);
    }
    f::Status status;
    status.filter_state = static_cast<f::FilterMode>(4);
    status.status_flags = 0x0131;
    m->filter_status.add_entry(T0 + 1, status);

    auto aid = [](uint8_t id, float tow, uint16_t flags) {
        f::GnssPosAidStatus r;
        r.receiver_id = id;
        r.time_of_week = tow;
        r.status = flags;
        return r;
    };
    m->filter_gnss_pos_aid_status.add_entry(T0 + 1, {aid(1, 10.0f, 0x4009), aid(2, 10.0f, 0x1090)});
    m->filter_gnss_pos_aid_status.add_entry(T0 + 2, {aid(1, 10.5f, 0x0106), aid(2, 10.5f, 0x1090)});

    auto summary = [](uint8_t type, float tow, uint8_t indicator) {
        f::AidingMeasurementSummary s;
        s.type = static_cast<f::FilterAidingMeasurementType>(type);
        s.time_of_week = tow;
        s.indicator = indicator;
        return s;
    };
    m->filter_aiding_measurement_summary.add_entry(T0 + 1, {summary(0x21, 100.0f, 0x2D), summary(0x23, 100.0f, 1)});
    m->filter_aiding_measurement_summary.add_entry(T0 + 2, {summary(0x21, 100.25f, 0x01), summary(0x01, 7.0f, 3)});

    f::EulerAngles euler;
    euler.roll = 0.5f;
    euler.valid_flags = 1;
    m->filter_euler_angles.add_entry(T0 + 1, euler);
    euler.valid_flags = 0; // never plotted
    m->filter_euler_angles.add_entry(T0 + 2, euler);

    f::GyroBiasUncertainty gyro;
    gyro.bias_uncert[1] = 0.25f;
    m->filter_gyro_bias_uncertainty.add_entry(T0 + 1, gyro);

    a::VelBodyFrame body;
    body.velocity = {{1.0f, 2.0f, 3.0f}};
    body.valid_flags = 5;
    m->aiding_vel_body_frame.add_entry(T0 + 3, body);

    f::GnssDualAntennaStatus dual;
    dual.time_of_week = 395210.0f;
    dual.heading = 0.5f;
    m->filter_gnss_dual_antenna_status.add_entry(T0 + 99, dual); // its own time is not used
    dual.time_of_week = 5.0f;                                    // after a week rollover: dropped
    m->filter_gnss_dual_antenna_status.add_entry(T0 + 100, dual);

    auto clock = [](uint8_t id, float bias) {
        f::ClockCorrection c;
        c.receiver_id = id;
        c.bias = bias;
        c.bias_drift = bias / 10;
        return c;
    };
    m->filter_clock_correction.add_entry(T0 + 4, {clock(1, 1e-6f), clock(3, 9.0f)});
    auto antenna = [](uint8_t id, float x) {
        f::MultiAntennaOffsetCorrectionUncertainty u;
        u.receiver_id = id;
        u.offset_uncert = {{x, x, x}};
        return u;
    };
    m->filter_multi_antenna_offset_correction_uncertainty.add_entry(T0 + 4, {antenna(3, 9.0f), antenna(2, 0.5f)});
    return m;
}

TEST(FilterPlots, RecordsArePlottedAsTheseValues)
{
    const Analysis::Entry e = entryOf({everything()});
    Widget::PlottableGroupState group;
    Analysis::plotFilterData(e, group, T0);

    EXPECT_EQ(names(group), (std::vector<std::string>{"Data dt", "Status", "GNSS1 Position Aiding", "GNSS2 Position Aiding",
                                                      "GNSS Pos/Vel Summary", "Aid. ECEF Pos Summary", "Euler Angles",
                                                      "GNSS1 Clock", "Gyro Bias Unc", "Ant2 Offset Unc", "Body Frame Vel"}));

    expectPoints(group, {
        // Condition, then the eight warning levels of status_flags 0x0131.
        {"Status", 0, 0, 0, 1, 4}, {"Status", 1, 0, 0, 1, 1},
        {"Status", 2, 0, 0, 1, 1}, {"Status", 2, 1, 0, 1, 2}, {"Status", 2, 2, 0, 1, 0}, {"Status", 2, 3, 0, 1, 0},
        {"Status", 2, 4, 0, 1, 0}, {"Status", 2, 5, 0, 1, 0}, {"Status", 2, 6, 0, 1, 7}, {"Status", 2, 7, 0, 1, 0},
        // Aiding status 0x4009: no fix, tight, GPS L1; 0x0106: integer fix, Galileo L1; 0x1090: GPS 5, GLONASS 6, Beidou 8.
        {"GNSS1 Position Aiding", 1, 0, 0, 1, 0}, {"GNSS1 Position Aiding", 2, 0, 0, 1, 1},
        {"GNSS1 Position Aiding", 3, 0, 0, 1, 1}, {"GNSS1 Position Aiding", 1, 0, 1, 2, 3},
        {"GNSS1 Position Aiding", 3, 2, 1, 2, 3}, {"GNSS1 Position Aiding", 0, 0, 0, 2, 0.5},
        {"GNSS2 Position Aiding", 4, 0, 0, 1, 5}, {"GNSS2 Position Aiding", 4, 1, 0, 1, 6},
        {"GNSS2 Position Aiding", 4, 2, 0, 1, 0}, {"GNSS2 Position Aiding", 4, 3, 0, 1, 8},
        // Indicator 0x2D: enabled, not used, warnings 1, 2, 0, 4; the step of times of week 100 -> 100.25.
        {"Aid. ECEF Pos Summary", 1, 0, 0, 1, 1}, {"Aid. ECEF Pos Summary", 2, 0, 0, 1, 0},
        {"Aid. ECEF Pos Summary", 3, 0, 0, 1, 1}, {"Aid. ECEF Pos Summary", 3, 1, 0, 1, 2},
        {"Aid. ECEF Pos Summary", 3, 2, 0, 1, 0}, {"Aid. ECEF Pos Summary", 3, 3, 0, 1, 4},
        {"Aid. ECEF Pos Summary", 0, 0, 0, 2, 0.25},
        // Angles in degrees; the dual-antenna heading by its own time of week.
        {"Euler Angles", 0, 0, 0, 1, 28.64788975654116}, {"Euler Angles", 2, 1, 0, 10, 28.64788975654116},
        {"Gyro Bias Unc", 1, 0, 0, 1, 14.32394487827058},
        {"GNSS1 Clock", 0, 0, 0, 4, 1e-6f}, {"Ant2 Offset Unc", 2, 0, 0, 4, 0.5},
        {"Body Frame Vel", 0, 0, 0, 3, 1}, {"Body Frame Vel", 1, 0, 0, 3, NaN}, {"Body Frame Vel", 2, 0, 0, 3, 3},
    });

    // "Data dt" is one plot by sample index.
    auto* dt = dynamic_cast<DataPlotState*>(group.entries[0].plot.get());
    ASSERT_TRUE(dt);
    EXPECT_EQ(dt->axisSetups[0].xValues.values(), (std::vector<double>{1, 2}));
    EXPECT_EQ(dt->axisSetups[0].yValues.values(), (std::vector<double>{0.25, 0.5}));
    EXPECT_EQ(dt->axisSetups[0].label, "dt (FILE 1)");
    // Invalid attitude, rolled-over dual antenna, receiver 3 and type 0x23: nowhere.
    EXPECT_EQ(multi(group, "Euler Angles")->plots[0].axisSetups[0].xValues.size(), 1u);
    EXPECT_EQ(multi(group, "Euler Angles")->plots[2].axisSetups[1].xValues.size(), 1u);
    EXPECT_EQ(multi(group, "GNSS1 Clock")->plots[0].axisSetups[0].xValues.size(), 1u);
    EXPECT_EQ(multi(group, "Ant2 Offset Unc")->plots[0].axisSetups[0].xValues.size(), 1u);
    // Member plots of one recording share their x list.
    const auto& status = multi(group, "Status")->plots;
    EXPECT_TRUE(status[0].axisSetups[0].xValues.sharedWith(status[2].axisSetups[7].xValues));
    // The eight warning series are told apart by colour.
    const auto& warnings = status[2].axisSetups;
    ASSERT_EQ(warnings.size(), 8u);
    for (size_t i = 0; i < warnings.size(); ++i)
        for (size_t j = i + 1; j < warnings.size(); ++j)
        {
            const ImVec4 a = warnings[i].color, c = warnings[j].color;
            EXPECT_FALSE(a.x == c.x && a.y == c.y && a.z == c.z) << warnings[i].label << " and " << warnings[j].label;
        }
}

// Two runs compared: a warnings plot each, its eight series naming their run
// in eight colours (sixteen in one plot outran the palette, and run 2's
// "1-Pos" took run 1's "2-Vel" colour).
TEST(FilterPlots, ComparedRunsWarningsNameTheirRunAndDifferInColour)
{
    auto withStatus = [](const std::string& label) {
        auto     m = model(label);
        f::Status status;
        status.status_flags = 0xFF00;
        m->filter_status.add_entry(T0 + 1, status);
        return m;
    };
    Widget::PlottableGroupState group;
    Analysis::plotFilterData(entryOf({withStatus("FILE 1"), withStatus("SIM 1")}), group, T0);
    ASSERT_TRUE(multi(group, "Status"));
    const auto& plots = multi(group, "Status")->plots;
    ASSERT_EQ(plots.size(), 4u);
    EXPECT_NE(plots[2].title, plots[3].title);
    for (size_t p = 2; p < 4; ++p)
    {
        const std::string run = p == 2 ? "FILE 1" : "SIM 1";
        EXPECT_EQ(plots[p].title.rfind("Warning Flags##", 0), 0u);
        EXPECT_EQ(plots[p].title.find(run), std::string::npos) << "no user text in an id";
        const auto& warnings = plots[p].axisSetups;
        ASSERT_EQ(warnings.size(), 8u);
        EXPECT_EQ(warnings[0].label, "1-Pos (" + run + ")");
        EXPECT_EQ(warnings[7].label, "8-Mounting Transform (" + run + ")");
        for (size_t i = 0; i < warnings.size(); ++i)
            for (size_t j = i + 1; j < warnings.size(); ++j)
            {
                const ImVec4 a = warnings[i].color, c = warnings[j].color;
                EXPECT_FALSE(a.x == c.x && a.y == c.y && a.z == c.z)
                    << warnings[i].label << " and " << warnings[j].label;
            }
    }
}

// A run whose positions and velocities are all flagged not valid: the plots
// say so, not that the recording holds no samples; one valid record plots.
TEST(FilterPlots, RecordsNoneValidAreNamedAsSuch)
{
    for (const uint16_t flags : {uint16_t(0), uint16_t(1)})
    {
        auto m = model("SIM 1");
        for (double t : {1.0, 2.0})
        {
            f::PositionLlh p;
            p.valid_flags = t == 2.0 ? flags : 0;
            m->filter_position_llh.add_entry(T0 + t, p);
            f::VelocityNed v;
            v.valid_flags = 0;
            m->filter_velocity_ned.add_entry(T0 + t, v);
        }
        Widget::PlottableGroupState group;
        Analysis::plotFilterData(entryOf({m}), group, T0);
        ASSERT_TRUE(multi(group, "Pos LLH") && multi(group, "Vel NED"));
        const std::string none = "No valid sample: all 2 Vel NED records are flagged not valid";
        EXPECT_EQ(multi(group, "Vel NED")->plots[0].emptyReason.rfind(none, 0), 0u)
            << multi(group, "Vel NED")->plots[0].emptyReason;
        const DataPlotState& latitude = multi(group, "Pos LLH")->plots[0];
        if (flags == 0)
            EXPECT_EQ(latitude.emptyReason.rfind("No valid sample: all 2 Pos LLH records", 0), 0u)
                << latitude.emptyReason;
        else
            EXPECT_EQ(latitude.axisSetups[0].xValues.size(), 1u);
    }
}

TEST(FilterPlots, TheTreeAppendsAndIgnoresEmptyEntries)
{
    Analysis tab;
    Analysis::Entry none;
    tab.plotData(none);
    const Analysis::Entry empty = entryOf({});
    empty->filterPlots.entries.push_back({std::make_shared<DataPlotState>(), "Kept"});
    tab.plotData(empty);
    EXPECT_EQ(names(empty->filterPlots), std::vector<std::string>{"Kept"});

    const Analysis::Entry e = entryOf({everything()});
    tab.plotData(e);
    const std::vector<std::string> once = names(e->filterPlots);
    ASSERT_FALSE(once.empty());
    tab.plotData(e);
    std::vector<std::string> twice = once;
    twice.insert(twice.end(), once.begin(), once.end());
    EXPECT_EQ(names(e->filterPlots), twice);
    tab.clearResults(e);
    tab.plotData(e);
    EXPECT_EQ(names(e->filterPlots), once);
}

// Bad records: NaN and infinite values, times before the base or not
// numbers, short lists. Nothing reads outside a list; gaps stay gaps.
TEST(FilterPlots, BadRecordsPlotAsGapsOrNotAtAll)
{
    auto m = model("FILE 1");
    f::PositionLlh p;
    p.valid_flags = 1;
    p.latitude = NaN;
    p.longitude = std::numeric_limits<double>::infinity();
    m->filter_position_llh.add_entry(T0 + 1, p);
    m->filter_position_llh.add_entry(NaN, p);
    m->filter_position_llh.add_entry(T0 - 1, p);
    m->filter_clock_correction.add_entry(T0 + 1, {});
    f::GnssPosAidStatus only;
    only.receiver_id = 1;
    only.time_of_week = 1.0f;
    m->filter_gnss_pos_aid_status.add_entry(T0 + 1, {only});
    m->filter_gnss_pos_aid_status.add_entry(T0 + 2, {});
    m->filter_aiding_measurement_summary.add_entry(T0 + 1, {});
    const Analysis::Entry e = entryOf({m});
    Widget::PlottableGroupState group;
    Analysis::plotFilterData(e, group, T0);

    // The second run reads no record: named by its position in the list.
    EXPECT_EQ(names(group), (std::vector<std::string>{"GNSS1 Position Aiding", "GNSS2 Position Aiding", "Pos LLH"}));
    MultiDataPlotState* aiding = multi(group, "GNSS2 Position Aiding");
    EXPECT_EQ(aiding->plots[0].title.rfind("GNSS2 Update Dt##", 0), 0u);
    EXPECT_TRUE(aiding->plots[1].axisSetups[0].xValues.empty());
    const auto& lat = multi(group, "Pos LLH")->plots[0].axisSetups[0];
    EXPECT_EQ(lat.xValues.values(), std::vector<double>{1});
    EXPECT_TRUE(std::isnan(lat.yValues[0]));
}

// A float time of week resolves 1/32 s near 3e5 s: an aiding step built from
// two of them says how coarse its stamps are, wherever that passes 1 ms.
TEST(FilterPlots, AidingStepsFromFloatStampsSayTheirResolution)
{
    const struct
    {
        float       tow;
        const char* note;
    } rows[] = {
        {10.0f, ""},
        {16000.0f, ""}, // 1/1024 s, just finer than 1 ms
        {16384.0f, " (stamps stored in steps of 1/512 s)"},
        {345600.0f, " (stamps stored in steps of 1/32 s)"},
        {600000.0f, " (stamps stored in steps of 1/16 s)"},
    };
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.tow);
        auto m = model("FILE 1");
        f::GnssPosAidStatus aid;
        aid.receiver_id = 1;
        f::AidingMeasurementSummary summary;
        summary.type = static_cast<f::FilterAidingMeasurementType>(0x21);
        for (int k = 0; k < 3; ++k)
        {
            aid.time_of_week = summary.time_of_week = row.tow + 0.1f * static_cast<float>(k);
            m->filter_gnss_pos_aid_status.add_entry(T0 + 1 + k, {aid});
            m->filter_aiding_measurement_summary.add_entry(T0 + 1 + k, {summary});
        }
        Widget::PlottableGroupState group;
        Analysis::plotFilterData(entryOf({m}), group, T0);
        MultiDataPlotState* position = multi(group, "GNSS1 Position Aiding");
        ASSERT_NE(position, nullptr);
        const auto shown = [](const std::string& title) { return title.substr(0, title.find("##")); };
        EXPECT_EQ(shown(position->plots[0].title), std::string("GNSS1 Update Dt") + row.note);
        EXPECT_EQ(position->plots[0].axisSetups[0].yValues.size(), 2u);
        bool summarised = false;
        for (const auto& e : group.entries)
            if (auto* plot = dynamic_cast<MultiDataPlotState*>(e.plot.get());
                plot && e.name != "GNSS1 Position Aiding" && plot->plots[0].title.rfind("Update Dt", 0) == 0)
            {
                EXPECT_EQ(shown(plot->plots[0].title), std::string("Update Dt") + row.note) << e.name;
                summarised = true;
            }
        EXPECT_TRUE(summarised);
    }
}

// A pass that adds to an entry by name writes only into a multi plot with
// the member plots it writes to.
TEST(FilterPlots, AdditionsNeedTheMemberPlotsTheyWriteTo)
{
    auto m = model("FILE 1");
    m->aiding_pos_llh.add_entry(T0 + 1, {});
    m->aiding_heading_true.add_entry(T0 + 1, {});
    m->aiding_vel_ned.add_entry(T0 + 1, {});
    Widget::PlottableGroupState group;
    auto single = std::make_shared<DataPlotState>();
    auto shortMulti = std::make_shared<MultiDataPlotState>();
    shortMulti->plots.resize(2);
    auto velocity = std::make_shared<MultiDataPlotState>();
    velocity->plots.resize(3);
    group.entries = {{single, "Pos LLH"}, {shortMulti, "Euler Angles"}, {velocity, "Vel NED"}};
    Analysis::plotFilterData(entryOf({m}), group, T0);

    ASSERT_EQ(group.entries.size(), 3u);
    EXPECT_TRUE(single->axisSetups.empty());
    EXPECT_TRUE(shortMulti->plots[0].axisSetups.empty() && shortMulti->plots[1].axisSetups.empty());
    for (const DataPlotState& plot : velocity->plots)
    {
        ASSERT_EQ(plot.axisSetups.size(), 1u);
        EXPECT_EQ(plot.axisSetups[0].label, "External Aiding (FILE 1)");
        EXPECT_EQ(plot.axisSetups[0].color.x, Analysis::PLOT_COLORS[1].x);
    }
}

// The X range a plot applies once: the extent of all its drawable series, so
// a one-hour recording compared with a 300 s one is not cut off.
TEST(DataPlotRange, DrawableSeriesGiveTheirJointExtent)
{
    struct Case
    {
        std::vector<std::pair<Widget::SeriesValues, Widget::SeriesValues>> series;
        bool   found;
        double min, max;
    };
    const Case cases[] = {
        {{{{3, 1, 2}, {0, 0, 0}}}, true, 1, 3},
        {{{{5, 6}, {1}}, {{2, 4}, {1, 1}}}, true, 2, 4},
        {{{{NaN, 7, -1}, {0, 0, 0}}}, true, -1, 7},
        {{{{}, {}}}, false, 0, 0},
        {{{{NaN}, {0}}}, false, 0, 0},
        {{{{0, 300}, {1, 1}}, {{-5, 3600}, {2, 2}}, {{NaN, 10}, {3, 3}}}, true, -5, 3600},
        {{{{NaN}, {0}}, {{4, 9}, {0, 0}}}, true, 4, 9},
    };
    for (const Case& c : cases)
    {
        DataPlotState plot;
        for (const auto& [x, y] : c.series)
        {
            DataPlotState::AxisSetup s;
            s.xValues = x;
            s.yValues = y;
            plot.axisSetups.push_back(s);
        }
        double min = 0, max = 0;
        EXPECT_EQ(plot.automaticXRange(min, max), c.found);
        if (c.found)
        {
            EXPECT_EQ(min, c.min);
            EXPECT_EQ(max, c.max);
        }
    }
}

} // namespace

} // namespace analysis_filter_plots_test
