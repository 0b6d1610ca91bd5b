// The GNSS, Sensor and System groups built from recordings made in memory:
// one table of cases per builder over a few shared recordings, then the
// tree's order and what simulation outputs and bad input leave behind.
#include "plugins/analysis/Analysis.h"
#include "plugins/analysis/DataPlot.h"
#include "plugins/analysis/DataSummary.h"
#include "plugins/analysis_plot_helpers.h"
#include "recording/norv_data_visit.h"
#include "widgets/gnss_sky_plot.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <sstream>
#include <type_traits>

// The folder's test files compile as one unit: this file's names stay its own.
namespace analysis_recording_plots_test {

namespace {

using View::Analysis;
using Widget::DataPlotState;
using Widget::MultiDataPlotState;
namespace g = norv::data_gnss;
namespace s = norv::data_sensor;
namespace f = norv::data_filter;

using namespace plottest;

// Series labels in drawing order. The plot must not be null, and plotOf does return null for an
// entry name it can't find or a member index past the end of a stack.
std::vector<std::string> labels(const DataPlotState* plot)
{
    std::vector<std::string> out;
    for (const auto& s : plot->axisSetups)
        out.push_back(s.label);
    return out;
}

// Compares with the palette entry at this index, wrapping after 11 colours: index 11 is colour 0
// again, and index 41 is colour 8. The components are compared exactly, so a builder has to pass
// the palette colour on unchanged.
bool sameColour(const ImVec4& a, size_t palette)
{
    const ImVec4& b = Analysis::PLOT_COLORS[palette % 11];
    return a.x == b.x && a.y == b.y && a.z == b.z && a.w == b.w;
}

// Receivers 2 and 3 (slots 1 and 2) of a loaded file; receiver 1 absent.
std::shared_ptr<NORV_Data> receivers()
{
    auto m = model("FILE 1");
    for (int slot : {1, 2})
    {
        // The latitude depends on the slot, 48 for slot 1 and 49 for slot 2, so a series drawn
        // from the wrong receiver shows up in the expected points. The two accuracies differ for
        // the same reason: Pos Unc must put 0.5 in its first member and 1.5 in its second.
        g::PosLlh p;
        p.latitude = 47.0 + slot;
        p.longitude = 8.0;
        p.ellipsoid_height = 500.0;
        p.horizontal_accuracy = 0.5f;
        p.vertical_accuracy = 1.5f;
        p.valid_flags = 0x3;
        m->gnss_pos_llh[slot].add_entry(T0 - 1, p); // before the time base
        m->gnss_pos_llh[slot].add_entry(T0 + 1, p);
        p.valid_flags = 0x1; // height not valid: left out
        // A latitude that no expected point has. If the record with bit 1 clear got through, the
        // Pos LLH series would hold two points instead of the one that is checked.
        p.latitude = 99.0;
        m->gnss_pos_llh[slot].add_entry(T0 + 2, p);
        g::VelNed v;
        v.v = {{1.0f, 2.0f, 3.0f}};
        v.speed_accuracy = 0.25f;
        v.valid_flags = 0x1;
        m->gnss_vel_ned[slot].add_entry(T0 + 1, v);
        // With bit 0 clear the second velocity must be dropped, which leaves the Vel NED series
        // with the single point at 1 s.
        v.valid_flags = 0x2;
        m->gnss_vel_ned[slot].add_entry(T0 + 2, v);
    }
    // Four different values, one for each member of the Clock stack, so a mix-up of bias, drift
    // and their uncertainties can't pass. They are expected as points although no flag is set: the
    // clock plots must not depend on the valid flags.
    g::ClockInfo2 c;
    c.bias = 1e-3;
    c.bias_accuracy_estimate = 2e-3;
    c.drift = 3e-9;
    c.drift_accuracy_estimate = 4e-9;
    m->gnss_clock_info2[1].add_entry(T0 + 1, c); // flags all clear
    // Steps of 0.25 s and 0.5 s, which binary floating point holds exactly. The Data dt points
    // must therefore be (1, 0.25) and (2, 0.5), with x counting the steps and not the seconds
    // since the time base.
    for (double tow : {10.0, 10.25, 10.75})
    {
        norv::data_shared::GpsTimestamp t;
        t.tow = tow;
        m->gnss_shared_gps_timestamp[1].add_entry(T0 + tow - 10.0, t);
    }
    m->gnss_raw[1].add_entry(T0 + 1, {});                               // an empty epoch: no point
    m->gnss_raw[1].add_entry(T0 + 2, std::vector<g::Raw>(255));         // a full epoch
    m->gnss_raw[1].add_entry(T0 + 3, std::vector<g::Raw>(2));
    return m;
}

TEST(RecordingPlots, GnssReceiverBlocks)
{
    const auto file = receivers();
    auto sim = model("SIM 1", 2);
    file->copy_to(*sim, false, true, false, false);
    // Listed twice and followed by a simulation output: neither adds a series.
    const Analysis::Entry e = entryOf({file, file, sim});
    Widget::PlottableGroupState group;
    Analysis::plotGnssData(e, group, T0);

    // The order matters as well as the names, since the entries are compared as a list in the
    // order the builder added them.
    EXPECT_EQ(names(group), (std::vector<std::string>{"Data dt", "Pos LLH", "Pos Unc", "Vel NED", "Vel Unc", "Clock",
                                                      "Raw Count"}));
    EXPECT_EQ(labels(plotOf(group, "Pos LLH", 2)), (std::vector<std::string>{"GNSS2 (FILE 1)", "GNSS3 (FILE 1)"}));
    // Velocity labels show the slot index as it is, so slots 1 and 2 read GNSS1 and GNSS2 here,
    // one lower than in the position plots of the same receivers.
    EXPECT_EQ(labels(plotOf(group, "Vel NED", 1)), (std::vector<std::string>{"GNSS1 (FILE 1)", "GNSS2 (FILE 1)"}));
    // One label, because timestamps were stored for slot 1 alone. The two spaces before the
    // bracket are part of the label.
    EXPECT_EQ(labels(plotOf(group, "Data dt")), std::vector<std::string>{"GNSS2 dt  (FILE 1)"});
    EXPECT_EQ(plotOf(group, "Data dt")->xLabel, "Sample");
    // What follows "##" is an identity and not shown text, so the comparison stops there: 25 is
    // the length of the visible title plus the two signs. The other substr checks on titles in
    // these tests are cut the same way.
    EXPECT_EQ(plotOf(group, "Clock", 3)->title.substr(0, 25), "Clock Drift Uncertainty##");
    EXPECT_EQ(plotOf(group, "Clock", 3)->yLabel, "Sec/Sec");
    // Colours follow the series count of the block's first plot.
    EXPECT_TRUE(sameColour(plotOf(group, "Pos Unc", 1)->axisSetups[1].color, 1));
    // The member plots hold one runtime list.
    EXPECT_TRUE(plotOf(group, "Pos LLH", 0)->axisSetups[0].xValues.sharedWith(
        plotOf(group, "Pos LLH", 2)->axisSetups[0].xValues));

    // In each row x is the time since T0, except in Data dt, where it is the step number. Raw
    // Count starts at x = 2 with 255 because the empty epoch at 1 s adds no point, so the epoch at
    // 3 s with two observations has index 1.
    expectPoints(group, {
                            {"Data dt", 0, 0, 0, 1, 0.25},
                            {"Data dt", 0, 0, 1, 2, 0.5},
                            {"Pos LLH", 0, 0, 0, 1, 48.0},
                            {"Pos LLH", 0, 1, 0, 1, 49.0},
                            {"Pos LLH", 2, 1, 0, 1, 500.0},
                            {"Pos Unc", 0, 0, 0, 1, 0.5},
                            {"Pos Unc", 1, 0, 0, 1, 1.5},
                            {"Vel NED", 2, 1, 0, 1, 3.0},
                            {"Vel Unc", 0, 0, 0, 1, 0.25},
                            {"Clock", 0, 0, 0, 1, 1e-3},
                            {"Clock", 1, 0, 0, 1, 2e-3},
                            {"Clock", 2, 0, 0, 1, 3e-9},
                            {"Clock", 3, 0, 0, 1, 4e-9},
                            {"Raw Count", 0, 0, 0, 2, 255},
                            {"Raw Count", 0, 0, 1, 3, 2},
                        });
    // Bit 0 without bit 1, and records before the time base, are left out.
    EXPECT_EQ(plotOf(group, "Pos LLH")->axisSetups[0].xValues.size(), 1u);
    // Two velocities were stored for the slot. The one whose bit 0 is clear is missing here.
    EXPECT_EQ(plotOf(group, "Vel NED")->axisSetups[0].xValues.size(), 1u);
    EXPECT_EQ(plotOf(group, "Raw Count")->axisSetups[0].xValues.size(), 2u);

    // Only simulation outputs: nothing.
    Widget::PlottableGroupState none;
    // The simulation output is now the entry's sole recording, so an empty group shows that it is
    // skipped for its origin, and not because it comes after a file.
    Analysis::plotGnssData(entryOf({sim}), none, T0);
    EXPECT_TRUE(none.entries.empty());
}

TEST(RecordingPlots, SensorAndTimeSyncBlocks)
{
    auto sim = model("SIM 1", 2);
    auto file = model("FILE 2");
    norv::data_shared::GpsTimestamp stamp;
    // Steps of 1 ms and 2 ms on stamps around 100 s. The simulation output gets the same stamps,
    // so a builder that failed to skip it would add series to the Time dt plot.
    for (double tow : {100.0, 100.001, 100.003})
    {
        stamp.tow = tow;
        file->sensor_shared_gps_timestamp.add_entry(T0 + tow - 100.0, stamp);
        sim->sensor_shared_gps_timestamp.add_entry(T0 + tow - 100.0, stamp);
    }
    // In nanoseconds: 1 ms, 2 ms and 1.5 ms, so the steps are +0.001 s and -0.0005 s. A negative
    // step must be drawn as it is and must not wrap round, although the counts are unsigned.
    const uint64_t counts[] = {1000000, 2000000, 1500000}; // the last goes backwards
    for (size_t k = 0; k < 3; ++k)
    {
        norv::data_shared::ReferenceTimestamp r;
        r.nanoseconds = counts[k];
        file->sensor_shared_reference_timestamp.add_entry(T0 + double(k), r);
    }
    s::ScaledGyro gyro;
    // The gyro plot is in degrees: a stored 1 is expected as 57.2957... (180 / pi), and the delta
    // theta of 0.5 below as 28.6478... Both inputs are exact as floats, so the expected values
    // need no extra tolerance.
    gyro.scaled_gyro = {{1.0f, 0.0f, -1.0f}};
    file->sensor_scaled_gyro.add_entry(T0 + 1, gyro);
    sim->sensor_scaled_gyro.add_entry(T0 + 1, gyro);
    s::DeltaTheta theta;
    theta.delta_theta = {{0.5f, 0.0f, 0.0f}};
    file->sensor_delta_theta.add_entry(T0 + 1, theta);
    s::ScaledAccel accel;
    accel.scaled_accel = {{0.0f, 0.0f, -1.0f}};
    file->sensor_scaled_accel.add_entry(T0 + 2, accel);
    s::OdometerData speed;
    speed.speed = 4.5f;
    speed.valid_flags = 0; // plotted all the same
    file->sensor_odometer_data.add_entry(T0 + 2, speed);
    // Three different temperatures fix the order of the members in the Temp stack: maximum first
    // (30), then mean (25), then minimum (20), which is not the order in which they are set here.
    s::TemperatureAbs temperature;
    temperature.min_temp = 20.0f;
    temperature.max_temp = 30.0f;
    temperature.mean_temp = 25.0f;
    file->sensor_temperature_abs.add_entry(T0 + 2, temperature);
    norv::data_system::TimeSyncStatus sync;
    sync.time_sync = 1;
    sync.last_pps_rcvd = 3;
    file->system_time_sync_status.add_entry(T0 + 5, sync);

    // The file at place 1, after a simulation output that is skipped.
    const Analysis::Entry e = entryOf({sim, file});
    Widget::PlottableGroupState sensor;
    Widget::PlottableGroupState system;
    Analysis::plotSensorData(e, sensor, T0);
    Analysis::plotSystemDataTimeSyncStatus(e, system, T0);

    EXPECT_EQ(names(sensor),
              (std::vector<std::string>{"Time dt", "Accel", "Gyro", "Delta Theta", "Speed", "Temp"}));
    EXPECT_EQ(names(system), std::vector<std::string>{"Time Sync"});
    const DataPlotState* dt = plotOf(sensor, "Time dt");
    EXPECT_EQ(labels(dt), (std::vector<std::string>{"FILE 2 GPS Time", "FILE 2 Internal Time"}));
    // The skipped simulation output still uses up place 0. With two series per recording, the file
    // at place 1 gets colours 2 * 1 = 2 and 2 * 1 + 1 = 3 here, while in plots with one series per
    // recording, such as Accel, it gets colour 1.
    EXPECT_TRUE(sameColour(dt->axisSetups[0].color, 2));
    EXPECT_TRUE(sameColour(dt->axisSetups[1].color, 3));
    EXPECT_TRUE(sameColour(plotOf(sensor, "Accel", 2)->axisSetups[0].color, 1));
    EXPECT_EQ(labels(plotOf(sensor, "Gyro")), std::vector<std::string>{"FILE 2"});
    // Speed has a single value, so its entry must be a plain plot. plotOf would hide the
    // difference, as it also returns member 0 of a stack.
    EXPECT_TRUE(dynamic_cast<const DataPlotState*>(sensor.find("Speed")->plot.get()));
    EXPECT_EQ(plotOf(sensor, "Temp", 1)->title.substr(0, 18), "Mean Temperature##");

    // EXPECT_DOUBLE_EQ allows 4 units in the last place, less than 1e-18 at 0.001. Subtracting 100
    // from 100.001 directly can be off by up to 7e-15, so the builder has to remove the rounding
    // of the stamps to pass. The backwards step is written as 0.0015 - 0.002 so that the expected
    // value is rounded like a difference of the two times in seconds.
    expectPoints(sensor, {
                             {"Time dt", 0, 0, 0, 1, 0.001}, // the steps, not their stamps' rounding
                             {"Time dt", 0, 0, 1, 2, 0.002},
                             {"Time dt", 0, 1, 0, 1, 0.001},
                             {"Time dt", 0, 1, 1, 2, 0.0015 - 0.002},
                             {"Gyro", 0, 0, 0, 1, 57.29577951308232},
                             {"Gyro", 2, 0, 0, 1, -57.29577951308232},
                             {"Delta Theta", 0, 0, 0, 1, 28.64788975654116},
                             {"Accel", 2, 0, 0, 2, -1.0},
                             {"Speed", 0, 0, 0, 2, 4.5},
                             {"Temp", 0, 0, 0, 2, 30.0},
                             {"Temp", 1, 0, 0, 2, 25.0},
                             {"Temp", 2, 0, 0, 2, 20.0},
                         });
    expectPoints(system, {{"Time Sync", 0, 0, 0, 5, 1}, {"Time Sync", 1, 0, 0, 5, 3}});

    // Everything before the time base: only the timestamp spacing is left.
    Widget::PlottableGroupState early;
    // The latest sensor record lies at T0 + 2, so a time base of T0 + 100 leaves them all out.
    // Time dt survives because its x is a step number, and its stamps are not filtered by the time
    // base.
    Analysis::plotSensorData(e, early, T0 + 100);
    EXPECT_EQ(names(early), std::vector<std::string>{"Time dt"});
    Widget::PlottableGroupState nothing;
    Analysis::plotSensorData(entryOf({sim}), nothing, T0);
    Analysis::plotSystemDataTimeSyncStatus(entryOf({sim}), nothing, T0);
    EXPECT_TRUE(nothing.entries.empty());
}

// One satellite's observation for one signal. Fields that are not passed keep their default
// values.
g::Raw raw(g::GnssConstellationId c, uint8_t satellite, g::GnssSignalId signal, float strength)
{
    g::Raw r;
    r.gnss_id = c;
    r.satellite_id = satellite;
    r.signal_id = signal;
    r.signal_strength = strength;
    return r;
}

// Steps between stamps a week's seconds or a long count from zero: each
// reads as the step it is, one value for a steady rate, not a band of
// rounding ten digits wide.
TEST(RecordingPlots, TimeStepsCarryNoRoundingOfTheirStamps)
{
    auto file = model("FILE 3");
    for (int k = 0; k < 200; ++k)
    {
        norv::data_shared::GpsTimestamp stamp;
        // Doubles near 345,600 lie about 5.8e-11 apart, so plain differences between these stamps
        // would scatter around 0.01 by about that much.
        stamp.tow = 345600.0 + k * 0.01;
        file->sensor_shared_gps_timestamp.add_entry(T0 + k * 0.01, stamp);
        file->gnss_shared_gps_timestamp[0].add_entry(T0 + k * 0.01, stamp);
        file->filter_shared_gps_timestamp.add_entry(T0 + k * 0.01, stamp);
        norv::data_shared::ReferenceTimestamp r;
        // As seconds in a double, values near 3e8 lie about 6e-8 apart, which would show in a 0.01
        // s step. The count stays an integer here, so the 10 ms step is exact in the input and any
        // scatter comes from the builder.
        r.nanoseconds = 300000000000000000ull + uint64_t(k) * 10000000ull; // 3e8 s in, 10 ms apart
        file->sensor_shared_reference_timestamp.add_entry(T0 + k * 0.01, r);
    }
    Widget::PlottableGroupState sensor, gnss, filter;
    Analysis::plotSensorData(entryOf({file}), sensor, T0);
    Analysis::plotGnssData(entryOf({file}), gnss, T0);
    Analysis::plotFilterData(entryOf({file}), filter, T0);
    // The four places where a step is drawn: the sensor GPS time, the sensor's internal count, the
    // GNSS receiver and the filter. Each must meet the same rules.
    const struct
    {
        const DataPlotState* plot;
        size_t series;
    } cases[] = {{plotOf(sensor, "Time dt"), 0}, {plotOf(sensor, "Time dt"), 1}, {plotOf(gnss, "Data dt"), 0},
                 {plotOf(filter, "Data dt"), 0}};
    for (const auto& c : cases)
    {
        ASSERT_TRUE(c.plot);
        EXPECT_EQ(c.plot->yLabel, "dt (s)") << "a step's unit";
        ASSERT_LT(c.series, c.plot->axisSetups.size());
        const auto& y = c.plot->axisSetups[c.series].yValues;
        // 200 stamps have 199 steps between them. The first stamp has no predecessor and so adds
        // no point.
        ASSERT_EQ(y.size(), 199u) << c.plot->axisSetups[c.series].label;
        // Exact equality is intended: a steady rate must give one single value. ASSERT stops at
        // the first difference, so a noisy series doesn't report up to 198 failures.
        for (size_t i = 0; i < y.size(); ++i)
            ASSERT_EQ(y[i], y[0]) << c.plot->axisSetups[c.series].label << " step " << i;
        // The tolerance of 1e-12 is well below the 5.8e-11 spacing of the stamps, so a step that
        // is constant but still carries their rounding fails too.
        EXPECT_NEAR(y[0], 0.01, 1e-12) << c.plot->axisSetups[c.series].label;
    }
}

TEST(RecordingPlots, FixSkyAndSignalQuality)
{
    using C = g::GnssConstellationId;
    using S = g::GnssSignalId;
    auto m = model("FILE 1");
    g::FixInfo fix;
    fix.num_sv = 9;
    fix.fix_type = g::FixInfo::FixType::FIX_RTK_FIXED;
    m->gnss_fix_info[0].add_entry(T0 - 5, fix); // receiver 1 before the time base
    m->gnss_fix_info[4].add_entry(T0, fix);     // receiver 5, exactly at it
    // Each satellite number sits at the edge of what is accepted. GPS 32 is kept while 0 and 33
    // are dropped; Galileo 36 is kept while 37 is dropped; constellation 9 gets no chart. GPS 5
    // appears twice in the epoch, and the later strength, 31, must win.
    m->gnss_raw[4].add_entry(T0 + 1, {raw(C::GPS, 32, S::GPS_L1CA, 40.0f), raw(C::GPS, 0, S::GPS_L1CA, 41.0f),
                                      raw(C::GPS, 33, S::GPS_L1CA, 42.0f), raw(C::GALILEO, 36, S::GALILEO_E1C, 43.0f),
                                      raw(C::GALILEO, 37, S::GALILEO_E1C, 44.0f), raw(C(9), 1, S::GPS_L1CA, 45.0f),
                                      raw(C::GPS, 5, S::GPS_L1CA, 30.0f), raw(C::GPS, 5, S::GPS_L1CA, 31.0f)});
    // Tells apart two kinds of missing strength. Satellite 5 is present with a NaN, which stays a
    // gap in its line. Satellite 32 is absent from an epoch that does hold data, and that is drawn
    // as 0.
    m->gnss_raw[4].add_entry(T0 + 2, {raw(C::GPS, 5, S::GPS_L1CA, float(NaN))}); // 32 missing here
    m->gnss_raw[4].add_entry(T0 + 3, {});
    g::SatelliteStatus sat;
    sat.gnss_id = C(9); // an unknown constellation is carried, the chart leaves it out
    m->gnss_satellite_status[1].add_entry(T0 - 1, {sat});
    // Of the four epochs stored for this receiver, the sky view may keep two: this one and the one
    // at 3 s. The first lies before the time base and the one at 2 s has no satellites.
    m->gnss_satellite_status[1].add_entry(T0 + 1, {sat, sat});
    m->gnss_satellite_status[1].add_entry(T0 + 2, {});
    m->gnss_satellite_status[1].add_entry(T0 + 3, {sat});
    const Analysis::Entry e = entryOf({m, model("SIM 1", 2)});
    Widget::PlottableGroupState group;
    Analysis::plotGnssFixInfo(e, group, T0);
    Analysis::plotGnssSkyView(e, group, T0);
    Analysis::plotGnssSignalQuality(e, group, T0);

    EXPECT_EQ(names(group), (std::vector<std::string>{"Fix Info", "GNSS2 Sky View (FILE 1)",
                                                      "GNSS5 GPS L1 Signal Strength (FILE 1)",
                                                      "GNSS5 Galileo L1 Signal Strength (FILE 1)"}));
    // The early receiver keeps its (empty) series and uses up colour 0.
    const DataPlotState* fixType = plotOf(group, "Fix Info", 1);
    EXPECT_EQ(labels(fixType), (std::vector<std::string>{"GNSS1 (FILE 1)", "GNSS5 (FILE 1)"}));
    EXPECT_TRUE(fixType->axisSetups[0].xValues.empty());
    EXPECT_TRUE(sameColour(fixType->axisSetups[1].color, 1));
    // The record exactly at T0 is kept and drawn at x = 0, so the time base itself counts as
    // inside. Member 0 shows the number of satellites (9) and member 1 the fix type as its number
    // (6).
    expectPoints(group, {{"Fix Info", 0, 1, 0, 0, 9}, {"Fix Info", 1, 1, 0, 0, 6}});

    auto* sky = dynamic_cast<Widget::GnssSkyPlotState*>(group.entries[1].plot.get());
    ASSERT_TRUE(sky);
    ASSERT_EQ(sky->epochs.size(), 2u);
    EXPECT_EQ(sky->epochs[0].size(), 2u);
    EXPECT_EQ(sky->selected_epoch, 0);
    EXPECT_EQ(sky->title, group.entries[1].name);

    const DataPlotState* gps = plotOf(group, "GNSS5 GPS L1 Signal Strength (FILE 1)");
    // Sorted by satellite number, although 32 comes before 5 in the recorded epoch. The points
    // expected below rely on this order: series 0 is satellite 5 and series 1 is satellite 32.
    EXPECT_EQ(labels(gps), (std::vector<std::string>{"SV_ID = 5", "SV_ID = 32"}));
    EXPECT_EQ(gps->yLabel, "Signal Strength (dBHz)");
    EXPECT_TRUE(gps->setupCallback);
    EXPECT_EQ(labels(plotOf(group, "GNSS5 Galileo L1 Signal Strength (FILE 1)")),
              std::vector<std::string>{"SV_ID = 36"});
    // The signal-strength identity is the recording's, not the entry's.
    std::ostringstream id;
    // The text of a pointer changes with each run and with the platform, so the expected identity
    // is printed from the same pointer instead of being written out.
    id << static_cast<const void*>(m.get());
    EXPECT_EQ(group.entries[2].name, "GNSS5 GPS L1 Signal Strength (FILE 1)##" + id.str());
    expectPoints(group, {
                            {"GNSS5 GPS L1 Signal Strength (FILE 1)", 0, 0, 0, 1, 31.0}, // the later one
                            {"GNSS5 GPS L1 Signal Strength (FILE 1)", 0, 0, 1, 2, NaN},
                            {"GNSS5 GPS L1 Signal Strength (FILE 1)", 0, 1, 0, 1, 40.0},
                            {"GNSS5 GPS L1 Signal Strength (FILE 1)", 0, 1, 1, 2, 0.0},
                        });
    EXPECT_EQ(gps->axisSetups[1].xValues.size(), 2u); // the empty epoch adds no point
    // Both satellites use one list of runtimes, so a satellite that is missing in an epoch still
    // needs a value there. That is why satellite 32 has a 0 at 2 s.
    EXPECT_TRUE(gps->axisSetups[0].xValues.sharedWith(gps->axisSetups[1].xValues));

    // A receiver index outside the model's slots reads nothing.
    Widget::PlottableGroupState outside;
    // 5 is one past slot 4, which holds receiver 5 above, and -1 lies before the first slot. Both
    // calls write to one group, so an entry from either fails the check.
    Analysis::plotGnssSignalQualitySubplot(m, outside, T0, static_cast<GNSSID>(5), C::GPS, S::GPS_L1CA);
    Analysis::plotGnssSignalQualitySubplot(m, outside, T0, static_cast<GNSSID>(-1), C::GPS, S::GPS_L1CA);
    EXPECT_TRUE(outside.entries.empty());
}

// Packs bit numbers into the result bytes, lowest bit first: 3 sets the value 8 in byte 0, and 40
// sets the value 1 in byte 5. A number must fall inside the result array, as it is not checked
// here.
norv::data_system::BuiltInTest bits(const std::vector<int>& set)
{
    norv::data_system::BuiltInTest r;
    for (int b : set)
        r.result[b / 8] |= uint8_t(1u << (b % 8));
    return r;
}

TEST(RecordingPlots, BuiltInTestBits)
{
    struct Case
    {
        const char*                                                   name;
        std::vector<std::vector<int>>                                 records; // bits set, one record a second
        uint8_t                                                       origin;
        bool                                                          tab;
        bool                                                          note;
        std::vector<std::pair<double, std::vector<double>>>           series; // level, y per record
    };
    // Each bit set in at least one record gets a series, whose y is the bit number where the bit
    // is set and NaN where it is clear. Records {3}, {3, 40}, {} thus give 3, 3, NaN for bit 3 and
    // NaN, 40, NaN for bit 40. Bit 0 has its own case because its level is 0, so just the NaN
    // tells set from clear. With no bit set at all, the tab still appears, with a note in its
    // title.
    const std::vector<Case> cases = {
        {"bits 3 and 40", {{3}, {3, 40}, {}}, 1, true, false, {{3, {3, 3, NaN}}, {40, {NaN, 40, NaN}}}},
        {"only bit 0", {{0}, {}}, 1, true, false, {{0, {0, NaN}}}},
        {"all zero", {{}, {}}, 1, true, true, {}},
        {"simulation output", {{3}}, 2, false, false, {}},
        {"no records", {}, 1, false, false, {}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        auto m = model("FILE 3", c.origin);
        for (size_t i = 0; i < c.records.size(); ++i)
            m->system_built_in_test.add_entry(T0 - 1 + double(i), bits(c.records[i]));
        // The recording at place 1 of its entry, after an empty one.
        const Analysis::Entry e = entryOf({model("FILE 9"), m});
        Widget::PlottableGroupState group;
        Analysis::plotSystemDataBIT(e, group, T0);
        // One tab at most for the entry, and none for a simulation output or a recording without
        // records. The checks below read the first entry, so a wrong count has to stop the test
        // here.
        ASSERT_EQ(group.entries.size(), c.tab ? 1u : 0u);
        if (!c.tab)
            continue;
        EXPECT_EQ(group.entries[0].name, "BIT");
        const auto* plot = dynamic_cast<const DataPlotState*>(group.entries[0].plot.get());
        ASSERT_TRUE(plot);
        const std::string title = plot->title.substr(0, plot->title.find("##"));
        EXPECT_EQ(title, c.note ? "Built In Test Results (Note: No bits enumerated in file)" : "Built In Test Results");
        EXPECT_EQ(plot->yLabel, "Enumerated Bit");
        EXPECT_EQ(plot->xLabel, "Time (s)");
        ASSERT_EQ(plot->axisSetups.size(), c.series.size());
        for (size_t k = 0; k < c.series.size(); ++k)
        {
            const auto& s = plot->axisSetups[k];
            // Each bit named and in a colour of its own, from the recording's colour on.
            const int bit = int(c.series[k].first);
            EXPECT_EQ(s.label, "Bit " + std::to_string(bit) + " (FILE 3)");
            EXPECT_EQ(s.weight, 3.0f);
            // The recording's place, 1, plus the bit number picks the colour. Bit 3 gets colour 4,
            // and bit 40 gets 41, which wraps to colour 8.
            EXPECT_TRUE(sameColour(s.color, size_t(1 + bit)));
            ASSERT_EQ(s.yValues.size(), c.series[k].second.size());
            for (size_t i = 0; i < s.yValues.size(); ++i)
            {
                // Records before the time base are drawn at negative times.
                EXPECT_EQ(s.xValues[i], double(i) - 1.0);
                const double y = c.series[k].second[i];
                // NaN compares unequal to itself, so a gap needs its own check: EXPECT_EQ would
                // fail even where the gap is right.
                if (std::isnan(y))
                    EXPECT_TRUE(std::isnan(s.yValues[i]));
                else
                    EXPECT_EQ(s.yValues[i], y);
            }
        }
    }
}

// The four latencies differ, so each constellation's series can be recognised by its value. Which
// of them are plotted is decided by the valid flags passed in.
g::RtkCorrectionsStatus rtk(uint16_t epoch, uint32_t dongle, uint16_t valid)
{
    g::RtkCorrectionsStatus s;
    s.epoch_status = epoch;
    s.dongle_status = dongle;
    s.valid_flags = valid;
    s.gps_correction_latency = 0.5f;
    s.glonass_correction_latency = 1.0f;
    s.galileo_correction_latency = 2.0f;
    s.beidou_correction_latency = 3.0f;
    return s;
}

TEST(RecordingPlots, RtkModemBlocks)
{
    auto file = model("FILE 1");
    // State 8, 4G, RSSI 75, quality 10, tower 3, NMEA and corrections time-outs.
    const uint32_t streaming = 8 | 4 << 4 | 75 << 8 | 10 << 16 | 3 << 20 | 0x05u << 24;
    file->gnss_rtk_corrections_status.add_entry(T0 - 1, rtk(0xFF, streaming, 0xF0)); // before the start: dropped
    // Bits 4 to 7 of the valid flags stand for the GPS, Glonass, Galileo and Beidou latencies, so
    // 0x10 lets just the GPS one through. With 0xF0 in the next record and 0 in the last, GPS ends
    // up with two points and the others with one each.
    file->gnss_rtk_corrections_status.add_entry(T0, rtk(0x05, streaming, 0x10));      // only GPS latency valid
    // Sets the five modem status bits and leaves every other part of the word at 0, so the signal
    // strength at 1 s must read 0 and the fifth status line must reach its level of 5.
    file->gnss_rtk_corrections_status.add_entry(T0 + 1, rtk(0xFF, 0x1Fu << 24, 0xF0));
    file->gnss_rtk_corrections_status.add_entry(T0 + 2, rtk(0x00, 0, 0x00));
    auto other = model("FILE 2");
    // The second recording holds the same samples, so plotting it as well would double the latency
    // labels checked below.
    other->gnss_rtk_corrections_status = file->gnss_rtk_corrections_status;
    // A comparison plots its first recording only.
    const Analysis::Entry e = entryOf({file, other});
    Widget::PlottableGroupState group;
    Analysis::plotRTKData(e, group, T0);

    EXPECT_EQ(names(group), (std::vector<std::string>{"Corrections Status", "RTK Modem State", "RTK Modem Signal Info",
                                                      "RTK Modem Status"}));
    const DataPlotState* latency = plotOf(group, "Corrections Status", 0);
    EXPECT_EQ(labels(latency), (std::vector<std::string>{"GPS", "Glonass", "Galileo", "Beidou"}));
    EXPECT_EQ(latency->plotType, DataPlotState::Scatter);
    EXPECT_EQ(latency->title.substr(0, 24), "RTK Correction Latency##");
    EXPECT_EQ(latency->xLabel, "Runtime (s)");
    EXPECT_EQ(latency->yLabel, "s");
    EXPECT_EQ(latency->axisSetups[0].xValues.size(), 2u);
    EXPECT_EQ(latency->axisSetups[1].xValues.size(), 1u);
    EXPECT_TRUE(sameColour(latency->axisSetups[3].color, 3));
    // Labels count from 1 while the series index counts from 0. The number in the label is also
    // the height at which the bit is drawn when it is set.
    EXPECT_EQ(labels(plotOf(group, "Corrections Status", 1))[6], "7 - Using GPS MSM");
    EXPECT_EQ(plotOf(group, "RTK Modem Signal Info", 2)->yLabel, "[0=None, 2=2G, 3=3G, 4=4G]");
    const DataPlotState* status = plotOf(group, "RTK Modem Status");
    // The title begins with "##", so it has no visible part and consists of the identity alone.
    EXPECT_EQ(status->title, "##RTK Modem Status v2");
    EXPECT_EQ(status->xLabel, "Time (s)");
    EXPECT_EQ(labels(status)[2], "3 - RTCM Timeout");
    EXPECT_EQ(status->axisSetups[0].xValues.size(), 3u);
    // Status bits are drawn at levels: bit n gives n + 1 when set and 0 when clear, so 0x05 gives
    // 1, 0, 3 on the first three lines. The modem word is split into its fields, and the signal
    // strength is stored without a sign and shown negated: 75 becomes -75.
    expectPoints(group, {
                            {"Corrections Status", 0, 0, 0, 0, 0.5},
                            {"Corrections Status", 0, 0, 1, 1, 0.5},
                            {"Corrections Status", 0, 1, 0, 1, 1.0},
                            {"Corrections Status", 0, 3, 0, 1, 3.0},
                            {"Corrections Status", 1, 0, 0, 0, 1},
                            {"Corrections Status", 1, 1, 0, 0, 0},
                            {"Corrections Status", 1, 2, 0, 0, 3},
                            {"Corrections Status", 1, 7, 0, 0, 0},
                            {"Corrections Status", 1, 7, 1, 1, 8},
                            {"RTK Modem State", 0, 0, 0, 0, 8},
                            {"RTK Modem State", 1, 0, 0, 0, 3},
                            {"RTK Modem Signal Info", 0, 0, 0, 0, -75},
                            {"RTK Modem Signal Info", 0, 0, 1, 1, 0},
                            {"RTK Modem Signal Info", 1, 0, 0, 0, 10},
                            {"RTK Modem Signal Info", 2, 0, 0, 0, 4},
                            {"RTK Modem Status", 0, 0, 0, 0, 1},
                            {"RTK Modem Status", 0, 1, 0, 0, 0},
                            {"RTK Modem Status", 0, 2, 0, 0, 3},
                            {"RTK Modem Status", 0, 4, 1, 1, 5},
                            {"RTK Modem Status", 0, 4, 2, 2, 0},
                        });

    // Nothing: all samples before the start, a first recording without samples, no recording.
    Widget::PlottableGroupState none;
    Analysis::plotRTKData(e, none, T0 + 10);
    // The first recording has no samples, and the one behind it must not be used in its place
    // although it has some.
    Analysis::plotRTKData(entryOf({model("FILE 3"), file}), none, T0);
    Analysis::plotRTKData(entryOf({}), none, T0);
    EXPECT_TRUE(none.entries.empty());
}

// The heading uncertainty is the same 0.01 for each record, in radians like the heading. The plots
// show both in degrees.
norv::data_filter::GnssDualAntennaStatus dual(float tow, float heading, uint8_t fix, uint16_t flags)
{
    norv::data_filter::GnssDualAntennaStatus r;
    r.time_of_week = tow;
    r.heading = heading;
    r.heading_unc = 0.01f;
    r.fix_type = static_cast<norv::data_filter::GnssDualAntennaStatus::FixType>(fix);
    r.status_flags = flags;
    return r;
}

TEST(RecordingPlots, DualAntennaStatus)
{
    auto file = model("FILE 1");
    // A quarter turn, rounded to float as the record stores it. The expected points are worked out
    // from this float and not written as 90, because its rounding error is far larger than
    // EXPECT_DOUBLE_EQ allows.
    const float quarter = float(3.141592653589793 / 2);
    file->filter_gnss_dual_antenna_status.add_entry(T0 - 1, dual(9, 0, 2, 7)); // before the start
    file->filter_gnss_dual_antenna_status.add_entry(T0, dual(10, quarter, 2, 0x7));
    file->filter_gnss_dual_antenna_status.add_entry(T0 + 1, dual(10, 0, 2, 0x7)); // the same time of week
    file->filter_gnss_dual_antenna_status.add_entry(T0 + 2, dual(0, 0, 2, 0x7));  // no time of week
    // Only bit 1 is set, so at 3 s the second flag is drawn at its level of 2 and the other two at
    // 0. The fix type of 1 also differs from the 2 before it, so a repeated earlier record would
    // be noticed.
    file->filter_gnss_dual_antenna_status.add_entry(T0 + 3, dual(11, -quarter, 1, 0x2));
    auto sim = model("SIM 1", 2);
    for (int i = 0; i < 3; ++i)
        sim->filter_gnss_dual_antenna_status.add_entry(T0 + i, dual(0, 0, 0, 0));
    // The file twice, then a simulation output at place 2 whose records all lack a time of week.
    const Analysis::Entry e = entryOf({file, file, sim});
    Widget::PlottableGroupState group;
    Analysis::plotDualAntennaStatus(e, group, T0);
    ASSERT_EQ(names(group), std::vector<std::string>{"Dual Antenna"});
    EXPECT_EQ(labels(plotOf(group, "Dual Antenna", 0)), (std::vector<std::string>{"FILE 1", "SIM 1"}));
    EXPECT_EQ(labels(plotOf(group, "Dual Antenna", 3)),
              (std::vector<std::string>{"RCV1 Data Valid (FILE 1)", "RCV2 Data Valid (FILE 1)",
                                        "Ant Offsets Valid (FILE 1)", "RCV1 Data Valid (SIM 1)",
                                        "RCV2 Data Valid (SIM 1)", "Ant Offsets Valid (SIM 1)"}));
    EXPECT_EQ(plotOf(group, "Dual Antenna", 1)->title.substr(0, 21), "Heading Uncertainty##");
    EXPECT_EQ(plotOf(group, "Dual Antenna", 3)->yLabel, "Status Bit Valid");
    // The three flags of a recording in three colours.
    EXPECT_TRUE(sameColour(plotOf(group, "Dual Antenna", 3)->axisSetups[3].color, 6));
    // Colours go by the place in the entry times three flags: the simulation output at place 2
    // gets 6, 7 and 8. The second listing of the file adds no series but still uses up place 1.
    EXPECT_TRUE(sameColour(plotOf(group, "Dual Antenna", 3)->axisSetups[4].color, 7));
    EXPECT_TRUE(sameColour(plotOf(group, "Dual Antenna", 3)->axisSetups[5].color, 8));
    // All records of the simulation output lack a time of week, so its series stay in the plot
    // with their labels but without points.
    EXPECT_TRUE(plotOf(group, "Dual Antenna", 2)->axisSetups[1].xValues.empty());
    // Five records were stored. The one before the start, the one repeating time of week 10 and
    // the one with time of week 0 are dropped, which leaves those at 0 s and 3 s.
    EXPECT_EQ(plotOf(group, "Dual Antenna", 0)->axisSetups[0].xValues.size(), 2u);
    expectPoints(group, {
                            {"Dual Antenna", 0, 0, 0, 0, double(quarter) * 180.0 / 3.141592653589793},
                            {"Dual Antenna", 0, 0, 1, 3, -double(quarter) * 180.0 / 3.141592653589793},
                            {"Dual Antenna", 1, 0, 0, 0, double(0.01f) * 180.0 / 3.141592653589793},
                            {"Dual Antenna", 2, 0, 0, 0, 2},
                            {"Dual Antenna", 2, 0, 1, 3, 1},
                            {"Dual Antenna", 3, 0, 0, 0, 1},
                            {"Dual Antenna", 3, 1, 0, 0, 2},
                            {"Dual Antenna", 3, 2, 0, 0, 3},
                            {"Dual Antenna", 3, 0, 1, 3, 0},
                            {"Dual Antenna", 3, 1, 1, 3, 2},
                            {"Dual Antenna", 3, 2, 1, 3, 0},
                        });
    // No point at all: no tab.
    Widget::PlottableGroupState none;
    // Alone, the simulation output would give a stack of series without points, and such a stack
    // must not become a tab. In the entry above the file's points were enough to keep it.
    Analysis::plotDualAntennaStatus(entryOf({sim}), none, T0);
    EXPECT_TRUE(none.entries.empty());
}

// By default the five lowest flag bits are set, so a record counts as valid unless the caller
// passes something else.
g::PosLlh llh(double lat, double lon, double height, uint16_t valid = 0x1F)
{
    g::PosLlh p;
    p.latitude = lat;
    p.longitude = lon;
    p.ellipsoid_height = height;
    p.valid_flags = valid;
    return p;
}

TEST(RecordingPlots, AntennaHorizontalDistance)
{
    // Receiver 2 north of receiver 1 by 0, 1, 2 and 3 times 1e-5 degrees (about 1.11 m each).
    auto file = model("FILE 1");
    file->gnss_pos_llh[0].add_entry(T0 - 2, llh(45.0, 7.0, 100.0, 0)); // before the start and not valid
    for (double t : {-1.0, 0.0, 1.0, 3.0})
        file->gnss_pos_llh[0].add_entry(T0 + t, llh(45.0, 7.0, 100.0));
    const std::pair<double, double> second[] = {{-1.5, 0}, {-0.5, 1}, {0.5, 2}, {2.0, 3}, {4.0, 4}};
    // The first record of receiver 2 has the same latitude and longitude as receiver 1 but lies
    // 200 m higher. The distance expected there is 0, so a height difference that leaks into the
    // horizontal distance is caught.
    for (const auto& [t, k] : second)
        file->gnss_pos_llh[1].add_entry(T0 + t, llh(45.0 + k * 1e-5, 7.0, k == 0 ? 300.0 : 100.0));
    // Earth-centred, one above the other on the equator.
    auto ecef = model("FILE 2");
    for (int receiver : {0, 1})
        for (double t : {0.0, 1.0})
        {
            g::PosEcef p;
            // 6,378,137 m is the equatorial radius of the WGS 84 ellipsoid, so the antennas stand
            // 100 m and 200 m above the same point on the equator. They are 100 m apart in space,
            // yet their horizontal distance must be 0.
            p.x = {{6378237.0 + 100.0 * receiver, 0.0, 0.0}};
            p.valid_flags = 1;
            ecef->gnss_pos_ecef[receiver].add_entry(T0 + t + 0.1 * receiver, p);
        }
    // Receiver 1 only: no series; receiver 2 only after receiver 1: an empty one.
    auto single = model("FILE 3");
    single->gnss_pos_llh[0].add_entry(T0, llh(45.0, 7.0, 100.0));
    auto late = model("FILE 4");
    late->gnss_pos_llh[0].add_entry(T0, llh(45.0, 7.0, 100.0));
    late->gnss_pos_llh[1].add_entry(T0 + 5, llh(45.0, 7.0, 100.0));
    auto sim = model("SIM 1", 2);
    file->copy_to(*sim, false, true, false, false);

    const Analysis::Entry e = entryOf({file, sim, ecef, single, late});
    Widget::PlottableGroupState group;
    Analysis::plotGnssAntennaHorizontalDistance(e, group, T0);
    ASSERT_EQ(names(group), std::vector<std::string>{"Ant Distance"});
    const DataPlotState* plot = plotOf(group, "Ant Distance");
    ASSERT_TRUE(plot);
    EXPECT_EQ(plot->title.substr(0, 53), "Antenna Horizontal Distance (Assumes no pitch/roll)##");
    EXPECT_EQ(plot->yLabel, "m");
    // Five recordings give three series: the first file, the Earth-centred one and the one whose
    // receiver 2 starts late. The simulation output and the recording with a single receiver add
    // none.
    ASSERT_EQ(labels(plot), (std::vector<std::string>{"Distance", "Distance", "Distance"}));
    // Here the colour follows the number of series added so far, not the place in the entry: the
    // late recording is at place 4 but gets colour 2.
    EXPECT_TRUE(sameColour(plot->axisSetups[2].color, 2));
    EXPECT_TRUE(plot->axisSetups[2].xValues.empty());
    // Matched to the nearer receiver-2 record, the earlier on a tie; the
    // valid record before the start gives a negative runtime.
    const auto& d = plot->axisSetups[0];
    ASSERT_EQ(d.xValues.size(), 4u);
    const double x[] = {-1, 0, 1, 3};
    // Traced by time: the receiver 1 record at -1 s lies midway between receiver 2 at -1.5 s and
    // -0.5 s, and the tie goes to the earlier, multiple 0. At 0 s another tie gives 1. At 1 s the
    // record at 0.5 s is nearer than the one at 2 s, which gives 2. At 3 s the tie between 2 s and
    // 4 s gives 3.
    const double multiple[] = {0, 1, 2, 3};
    for (size_t i = 0; i < 4; ++i)
    {
        EXPECT_EQ(d.xValues[i], x[i]) << i;
        // A step of 1e-5 degrees of latitude is about 1.1113 m at 45 degrees north. The tolerance
        // of 2 mm leaves room for different ways to work out the distance but is far below one
        // step, so a wrong match fails.
        EXPECT_NEAR(d.yValues[i], multiple[i] * 1.1113, 0.002) << i;
    }
    EXPECT_NEAR(d.yValues[0], 0.0, 1e-6);
    const auto& above = plot->axisSetups[1];
    ASSERT_EQ(above.yValues.size(), 1u); // the second record has no receiver-2 record after it
    EXPECT_NEAR(above.yValues[0], 0.0, 1e-9);
    // The walk keeps its own cursor: the model's look-up cursor is untouched.
    EXPECT_EQ(file->gnss_pos_llh[1].lookup_index, 0u);

    Widget::PlottableGroupState none;
    Analysis::plotGnssAntennaHorizontalDistance(entryOf({single, sim}), none, T0);
    EXPECT_TRUE(none.entries.empty());
}

// The tree puts each builder's entries in its group's order; the aiding
// group stays empty.
// Long series are made ready to draw by the builder (the load's or run's
// worker): the frame that first shows them scans none of them.
TEST(RecordingPlots, LongSeriesAreReadiedByTheBuilder)
{
    auto m = model("FILE 1");
    s::ScaledGyro gyro;
    f::PositionLlh position;
    // Many samples on purpose, as short series may not need any preparation. The gyro stays in the
    // sensor group and the position in the filter group, so two builders are covered.
    for (int i = 0; i < 20000; ++i)
    {
        gyro.scaled_gyro = {{float(i % 7), 0.0f, -1.0f}};
        m->sensor_scaled_gyro.add_entry(T0 + i * 1e-3, gyro);
        position.latitude = 47.0 + i * 1e-6;
        m->filter_position_llh.add_entry(T0 + i * 1e-2, position);
    }
    const Analysis::Entry e = entryOf({m});
    // Called on the entry directly, without a tab and without drawing a frame, so whatever is
    // ready afterwards was made ready by the builder.
    Analysis::buildPlots(e);
    size_t plots = 0;
    for (const Widget::PlottableGroupState* group : {&e->sensorPlots, &e->filterPlots})
        for (const auto& entry : group->entries)
        {
            // Stacks and single plots are brought into one list, so each member of a stack is
            // checked on its own.
            std::vector<const Widget::DataPlotState*> members;
            if (auto* multi = dynamic_cast<const Widget::MultiDataPlotState*>(entry.plot.get()))
                for (const auto& p : multi->plots)
                    members.push_back(&p);
            else if (auto* single = dynamic_cast<const Widget::DataPlotState*>(entry.plot.get()))
                members.push_back(single);
            for (const Widget::DataPlotState* p : members)
            {
                EXPECT_TRUE(p->drawingPrepared()) << entry.name << " / " << p->title;
                ++plots;
            }
        }
    // Keeps the test from passing with nothing to check: with empty groups the loops above would
    // run through without one expectation.
    EXPECT_GT(plots, 2u);
}

TEST(RecordingPlots, TreeOrderOfTheGroups)
{
    auto m = receivers();
    m->system_built_in_test.add_entry(T0 + 1, bits({3}));
    // A record with default values is enough, since this test looks at which tabs appear and in
    // what order, not at their points.
    m->system_time_sync_status.add_entry(T0 + 1, {});
    m->gnss_fix_info[1].add_entry(T0 + 1, {});
    m->gnss_satellite_status[1].add_entry(T0 + 1, {g::SatelliteStatus{}});
    m->gnss_raw[1].add_entry(T0 + 4, {raw(g::GnssConstellationId::GPS, 3, g::GnssSignalId::GPS_L2CL, 40.0f)});
    Analysis tab;
    const Analysis::Entry e = entryOf({m});
    tab.plotData(e);
    EXPECT_EQ(names(e->systemPlots), (std::vector<std::string>{"BIT", "Time Sync"}));
    EXPECT_EQ(names(e->gnssPlots),
              (std::vector<std::string>{"Data dt", "Pos LLH", "Pos Unc", "Vel NED", "Vel Unc", "Clock", "Raw Count",
                                        "Fix Info", "GNSS2 Sky View (FILE 1)",
                                        "GNSS2 GPS L2 Signal Strength (FILE 1)"}));
    EXPECT_TRUE(e->aidingPlots.entries.empty());
    EXPECT_TRUE(e->rtkPlots.entries.empty());
    EXPECT_TRUE(e->rtkMapHtml.empty());

    // With both antennas, their status and the modem: dual antenna after the
    // filter's own plots, antenna distance after the fix, the RTK group and page.
    for (double t : {1.0, 2.0})
    {
        m->gnss_pos_llh[0].add_entry(T0 + t, llh(47.0 + t * 1e-4, 8.0, 500.0));
        m->filter_gnss_dual_antenna_status.add_entry(T0 + t, dual(float(t), 0, 2, 7));
        m->gnss_rtk_corrections_status.add_entry(T0 + t, rtk(0, 8, 0));
    }
    // The same entry is plotted a second time with more data, so the results of the first run are
    // cleared beforehand.
    tab.clearResults(e);
    tab.plotData(e);
    EXPECT_EQ(names(e->filterPlots).back(), "Dual Antenna");
    const auto gnss = names(e->gnssPlots);
    const auto fix = std::find(gnss.begin(), gnss.end(), "Fix Info");
    // The next check reads the element after this one, so the search must have found something
    // before the iterator is moved.
    ASSERT_NE(fix, gnss.end());
    EXPECT_EQ(*(fix + 1), "Ant Distance");
    EXPECT_EQ(names(e->rtkPlots).size(), 4u);
    EXPECT_FALSE(e->rtkMapHtml.empty());
}

// A record of a series' value type as a unit writes it: every valid flag set,
// receiver 1.
template<class R, class = void>
struct HasValidFlags : std::false_type {};
// Chosen by the compiler when R has a member valid_flags; otherwise the expression is not valid,
// this version drops out and the general one above says false. HasReceiver works the same way for
// receiver_id.
template<class R>
struct HasValidFlags<R, std::void_t<decltype(std::declval<R&>().valid_flags)>> : std::true_type {};
template<class R, class = void>
struct HasReceiver : std::false_type {};
template<class R>
struct HasReceiver<R, std::void_t<decltype(std::declval<R&>().receiver_id)>> : std::true_type {};

template<class R>
R flaggedValid()
{
    // The braces set the remaining fields to their defaults or to zero, so a record differs from
    // an empty one just in its flags, its receiver and what asSent adds.
    R r{};
    if constexpr (HasValidFlags<R>::value)
    {
        using V = std::decay_t<decltype(r.valid_flags)>;
        // The flags are either a plain integer or a wrapper with the integer in its value member,
        // and each kind needs its own assignment. The branch that doesn't fit is not compiled for
        // that type, so a record of either kind builds.
        if constexpr (std::is_integral_v<V>)
            r.valid_flags = std::numeric_limits<V>::max();
        else
            r.valid_flags.value = std::numeric_limits<decltype(r.valid_flags.value)>::max();
    }
    if constexpr (HasReceiver<R>::value)
        r.receiver_id = 1;
    return r;
}

// What a unit sends besides its flags: a fault bit, a time of week, an aiding type.
template<class R>
void asSent(R&, double)
{
}
// A record with no bit set adds no series to the BIT tab, so without this the test would find
// neither a point nor a row. As an ordinary function it is preferred to the template above. New
// overloads must stand before Element, whose call would otherwise silently use the empty template,
// because the record types live in other namespaces.
void asSent(norv::data_system::BuiltInTest& r, double) { r.result[0] = 1; }
// Records without a time of week, or with the same one as the record before, are not plotted. The
// times passed in are 1 and 2, so both records count.
void asSent(f::GnssDualAntennaStatus& r, double t) { r.time_of_week = float(t); }
void asSent(f::AidingMeasurementSummary& r, double t)
{
    r.type = f::FilterAidingMeasurementType(1);
    r.time_of_week = float(t);
}

template<class T>
struct Element
{
    static T make(double t)
    {
        T r = flaggedValid<T>();
        asSent(r, t);
        return r;
    }
};
// For series that store a list per epoch: one element is made by the rule for its own type, since
// an empty list would add no point.
template<class R>
struct Element<std::vector<R>>
{
    static std::vector<R> make(double t) { return {Element<R>::make(t)}; }
};

// Whether a group shows a point: a line plot with a finite value, or a plot
// of another kind (a sky view).
bool showsData(const Widget::PlottableGroupState& group)
{
    // A series made of gaps alone does not count as data, and neither does a plot without series,
    // such as the BIT tab that shows just its note.
    auto finite = [](const DataPlotState& plot) {
        for (const auto& s : plot.axisSetups)
            for (size_t i = 0; i < s.yValues.size(); ++i)
                if (std::isfinite(s.yValues[i]))
                    return true;
        return false;
    };
    for (const auto& e : group.entries)
    {
        if (auto* multi = dynamic_cast<const MultiDataPlotState*>(e.plot.get()))
        {
            for (const DataPlotState& p : multi->plots)
                if (finite(p))
                    return true;
        }
        else if (auto* single = dynamic_cast<const DataPlotState*>(e.plot.get()))
        {
            if (finite(*single))
                return true;
        }
        else if (e.plot)
            return true;
    }
    return false;
}

// Every series a recording can hold, alone in one: either a plot shows it or
// the data summary names it under "Not Plotted" (never both, never neither).
// Timestamps date the others and the command packets have their own tab.
TEST(RecordingPlots, EveryRecordedFieldIsPlottedOrNamedAsNotPlotted)
{
    NORV_Data names;
    std::vector<std::string> all;
    // This first pass collects the names. The loop below finds a series again by its position, so
    // it relies on forEachSeries visiting in the same order each time.
    recording::forEachSeries(names, [&](auto name, auto&) { all.push_back(name()); });
    // A floor on the number of series, so that a visitor that stops reaching most of them fails
    // here and doesn't quietly shrink the test.
    ASSERT_GT(all.size(), 150u);
    size_t plotted = 0, named = 0;
    for (size_t k = 0; k < all.size(); ++k)
    {
        // A new recording for each series, so that a plot or a row can come from nothing but the
        // one series filled below.
        auto m = model("FILE 1");
        bool skip = false;
        size_t index = 0;
        recording::forEachSeries(*m, [&](auto, auto& series) {
            // Counts each series visited but goes on only for number k. The type of a series is
            // known just inside this visitor, so the records have to be made here and not in the
            // loop outside.
            if (index++ != k)
                return;
            using T = typename std::decay_t<decltype(series.entries)>::value_type::second_type;
            using Record = std::conditional_t<std::is_same_v<T, norv::SizedPacketBuf<262>>, void, T>;
            // Packet buffers are mapped to void above, which leaves the other branch uncompiled
            // for them: no record is ever made for a type that holds raw packets.
            if constexpr (std::is_void_v<Record>)
                skip = true;
            else
            {
                skip = std::is_same_v<T, norv::data_shared::GpsTimestamp> ||
                       std::is_same_v<T, norv::data_shared::ReferenceTimestamp> ||
                       std::is_same_v<T, norv::data_sensor::GpsTimestamp> ||
                       std::is_same_v<T, norv::data_filter::Timestamp> || std::is_same_v<T, g::GpsTime>;
                for (double t : {1.0, 2.0})
                    series.add_entry(T0 + t, Element<T>::make(t));
            }
        });
        if (skip)
            continue;
        SCOPED_TRACE(all[k]);
        Analysis tab;
        const Analysis::Entry e = entryOf({m});
        // Matches the time of the second record, and the same span is given to the data summary
        // below, so both look at the same two records.
        e->validTimeEnd = T0 + 2;
        tab.plotData(e);
        bool shown = false;
        for (const Widget::PlottableGroupState* group :
             {&e->systemPlots, &e->sensorPlots, &e->gnssPlots, &e->filterPlots, &e->rtkPlots})
            shown = shown || showsData(*group);
        // Aiding inputs are drawn on the Filter plots; their own group is a device's.
        shown = shown || showsData(e->aidingPlots);
        size_t rows = 0;
        for (const View::Summary::Section& section : View::Summary::dataSummary(*m, T0, T0 + 2))
            if (section.heading == View::Summary::NOT_PLOTTED)
                rows += section.rows.size();
        // The two sides must differ. Shown with no row passes, and not shown with one row passes;
        // shown with one row, or neither, makes them equal and fails. Two rows for a plotted
        // series would slip through, as 2 is not 1, and the limit on the rows below catches that.
        EXPECT_NE(shown, rows == 1) << (shown ? "plotted and named as not plotted" : "neither plotted nor named");
        EXPECT_LE(rows, 1u);
        // Adds one for a plotted series, as true counts as 1. The totals are checked after the
        // loop, so a change that makes most series be skipped, or sends nearly all of them to the
        // summary, fails even if each single check passes.
        plotted += shown;
        named += rows;
    }
    // The two that had neither are plotted now; the unplotted rest is named.
    EXPECT_GT(plotted, 60u);
    EXPECT_GT(named, 0u);
}

} // namespace

} // namespace analysis_recording_plots_test
