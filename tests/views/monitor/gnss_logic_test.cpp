// GNSS views without a display: fix and modem texts, which receiver rows and
// which Summary panels and altitude series a device's data sets allow, the
// GNSS section's plot catalogue and the altitude series' data.
#include "views/monitor/gnss.h"
#include "views/monitor/gnss_panels.h"
#include "views/monitor/realtime_map.h"
#include "views/monitor/summary.h"

#include "device/data_store.h"
#include "protocol/data_filter.h"
#include "protocol/data_gnss.h"
#include "protocol/device_features.h"
#include "widgets/gl_fixture.h"

#include <cmath>
#include <map>

#include <gtest/gtest.h>

namespace {

// Builds a feature set that differs from a default one only in supportedDescriptors. The pairs
// hold ints so the tables below can use plain hex literals; the cast keeps just the low eight
// bits, so set and field must stay within 0xFF.
norv::DeviceFeatures featuresWith(std::initializer_list<std::pair<int, int>> descriptors)
{
    norv::DeviceFeatures f;
    for (auto [set, field] : descriptors)
        f.supportedDescriptors.insert(norv::CompositeDescriptor{uint8_t(set), uint8_t(field)});
    return f;
}

} // namespace

TEST(GnssSummary, FixTypeNamesAndReceiverRows)
{
    // Indexed by the raw fix type. Values 7 and 8 must give an empty string, not a null pointer,
    // since EXPECT_STREQ tells the two apart.
    const char* names[] = {"3D Fix", "2D Fix", "Time Fix", "None", "Invalid", "RTK Float", "RTK Fixed", "", ""};
    for (int v = 0; v < 9; ++v)
        EXPECT_STREQ(Widget::GNSS::fixTypeName(uint8_t(v)), names[v]) << v;

    using Sets = std::array<std::optional<uint8_t>, 2>;
    struct Case
    {
        norv::DeviceFeatures features;
        // First slot: 0x91 or else 0x81; second slot: 0x92; nullopt means no row. The field
        // doesn't matter here: 0x91 wins in the first case with nothing but field 0x0B, and 0x94
        // gets no row at all.
        Sets rows;
    } cases[] = {
        {featuresWith({{0x81, 0x03}, {0x91, 0x0B}}), {0x91, std::nullopt}}, // 0x91 over 0x81
        {featuresWith({{0x81, 0x03}}), {0x81, std::nullopt}},
        {featuresWith({{0x92, 0x03}}), {std::nullopt, 0x92}},              // GNSS2 alone
        {featuresWith({{0x91, 0x03}, {0x92, 0x05}}), {0x91, 0x92}},
        {featuresWith({{0x80, 0x04}, {0x94, 0x03}}), {std::nullopt, std::nullopt}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Widget::GNSS::summaryReceiverSets(c.features), c.rows);
}

// Positions to the receiver's precision: the last digit below the accuracy
// it reports, and a centimetre's digits where it reports none.
TEST(GnssSummary, PositionsReadToTheReceiversPrecision)
{
    // One unit in the sixth decimal of a degree of latitude is about 0.11 m, so an accuracy of 0.8
    // m gives six decimals, while 2.5 m stops at the fifth, about 1.1 m. Zero and NaN both count
    // as no accuracy: seven decimals for the latitude, three for the height.
    const struct
    {
        float horizontal, vertical;
        const char *latitude, *height;
    } cases[] = {
        {0.01f, 0.005f, "47.37690012 deg", "500.123 m"}, // RTK fixed: 9e-8 degrees, millimetres
        {0.014f, 0.02f, "47.3769001 deg", "500.12 m"},
        {0.8f, 1.2f, "47.376900 deg", "500.1 m"},
        {2.5f, 4.0f, "47.37690 deg", "500.1 m"},
        {0.0f, 0.0f, "47.3769001 deg", "500.123 m"}, // none reported
        {NAN, NAN, "47.3769001 deg", "500.123 m"},
    };
    for (const auto& c : cases)
    {
        // The horizontal accuracy sets the digits of the latitude and the vertical one those of
        // the height, so the two can differ within a row. The text at index 1 is not compared.
        const auto texts = Widget::GNSS::llhTexts(47.3769001234, 8.5417, 500.1234, c.horizontal, c.vertical);
        EXPECT_EQ(texts[0], c.latitude) << c.horizontal;
        EXPECT_EQ(texts[2], c.height) << c.vertical;
    }
}

// The status word packs the state in bits 0-3, the connection in bits 4-7, RSSI from bit 8, signal
// quality from bit 16, tower change from bit 20 and the alarms in bits 24-28. The first word is 7
// + 32 + 19200 = 0x4B27.
TEST(RtkPanel, DongleStatusTexts)
{
    // State 7, connection 2, RSSI 75, nothing else.
    Widget::GNSS::DongleStatus s = Widget::GNSS::describeDongleStatus(7 | 2 << 4 | 75 << 8);
    EXPECT_EQ(s.state, "Connected, Idle");
    EXPECT_EQ(s.connection, "2G");
    // RSSI is stored as a positive number and shown negated, 75 as -75. The parentheses around the
    // vector keep the macro from splitting its arguments at the commas inside the braces.
    EXPECT_EQ(s.lines, (std::vector<std::string>{"RSSI: -75 (unit not stated)", "Signal Quality: 0", "Tower Change Indicator: 0"}));
    EXPECT_FALSE(s.alarm);
    EXPECT_FLOAT_EQ(s.led.z, 208 / 255.0f);
    EXPECT_FLOAT_EQ(s.led.x, 0);

    // Alarms after the fixed lines, in bit order; quality and tower change.
    s = Widget::GNSS::describeDongleStatus(1 | 5u << 16 | 3u << 20 | 1u << 24 | 1u << 26 | 1u << 28);
    EXPECT_EQ(s.state, "No Network");
    // Bits 24, 26 and 28 are set and 25 and 27 clear, so exactly three alarm lines follow the
    // three fixed ones.
    EXPECT_EQ(s.lines, (std::vector<std::string>{"RSSI: 0 (unit not stated)", "Signal Quality: 5", "Tower Change Indicator: 3",
                                                 "NMEA Timout", "RTCM Timeout", "Corrections Unavailable"}));
    EXPECT_TRUE(s.alarm);
    for (int bit = 24; bit <= 28; ++bit)
        EXPECT_TRUE(Widget::GNSS::describeDongleStatus(1u << bit).alarm) << bit;
    // Bit 29 lies just past the alarm bits and must not raise the alarm.
    EXPECT_FALSE(Widget::GNSS::describeDongleStatus(1u << 29).alarm);

    // States and connection types past the tables show their number.
    s = Widget::GNSS::describeDongleStatus(15 | 15 << 4);
    EXPECT_EQ(s.state, "15");
    EXPECT_EQ(s.connection, "15");
    // An unnamed state without alarms gets the same blue component as state 7 above.
    EXPECT_FLOAT_EQ(s.led.z, 208 / 255.0f);
    EXPECT_EQ(Widget::GNSS::describeDongleStatus(9 | 6 << 4).state, "9");
    EXPECT_EQ(Widget::GNSS::describeDongleStatus(9 | 6 << 4).connection, "6");
    // 5 still has a name, which makes the 6 above the first connection value shown as a number.
    EXPECT_EQ(Widget::GNSS::describeDongleStatus(5 << 4).connection, "5G");
}

TEST(RtkPanel, CorrectionsAndLatencies)
{
    // 0x0C sets bits 2 and 3, which count as received for constellations 0 and 1.
    const bool received[4] = {true, true, false, false}; // epoch status 0x0C
    for (int c = 0; c < 4; ++c)
        EXPECT_EQ(Widget::GNSS::correctionsReceived(0x0C, c), received[c]) << c;
    // A latency is shown only if the constellation's own flag is set and the value isn't zero:
    // 0x10 covers index 0 but not index 1, and 0x80 covers index 3. A zero reads as unknown even
    // with its flag set.
    EXPECT_EQ(Widget::GNSS::latencyText(0, 0x10, 0.5f), "GPS latency = 0.500 s");
    EXPECT_EQ(Widget::GNSS::latencyText(0, 0x10, 0.0f), "GPS latency unknown");
    EXPECT_EQ(Widget::GNSS::latencyText(1, 0x10, 1.0f), "GLONASS latency unknown");
    EXPECT_EQ(Widget::GNSS::latencyText(3, 0x80, 2.0f), "Beidou latency = 2.000 s");
}

TEST(SummarySection, PanelsFollowTheDataSets)
{
    using Shown = std::array<bool, 4>;
    // No device at all hides the four panels, the same result as a device without data sets.
    EXPECT_EQ(View::Tab::summaryPanelsShown(nullptr), (Shown{false, false, false, false}));
    struct Case
    {
        norv::DeviceFeatures features;
        Shown shown; // sensor data, GNSS, RTK, filter
    } cases[] = {
        {featuresWith({}), {false, false, false, false}},
        {featuresWith({{0x80, 0x04}}), {true, false, false, false}},
        {featuresWith({{0x93, 0x31}}), {false, false, true, false}},
        {featuresWith({{0x92, 0x03}, {0x82, 0x01}}), {false, true, false, true}},
        {featuresWith({{0x81, 0x03}}), {false, true, false, false}},
        {featuresWith({{0x94, 0x03}}), {false, false, false, false}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(View::Tab::summaryPanelsShown(&c.features), c.shown);

    // Hidden panels keep their places in the grid.
    View::Tab::SummaryState summary;
    const auto cells = summary.arrange(ImVec2(900, 600), ImVec2(0, 0));
    ASSERT_EQ(cells.size(), 4u);
    EXPECT_EQ(cells[1].element->title, "GNSS");
    // The GNSS cell takes a third of the 900 width, and the last cell two thirds of the 600
    // height.
    EXPECT_FLOAT_EQ(cells[1].size.x, 300);
    EXPECT_FLOAT_EQ(cells[3].size.y, 400);
}

TEST(RealtimeMapSection, AltitudeSeriesFollowExactFields)
{
    using On = std::array<bool, 5>;
    struct Case
    {
        norv::DeviceFeatures features;
        // The position in this array is the series number, which the drawing test below also
        // passes to disablePlotAxis. Unlike the Summary rows, a series needs the exact height
        // field: 0x82 with field 0x02 or 0x94 with field 0x05 enables nothing, while 0x81 or 0x91
        // with 0x03 enables GNSS 1.
        On on; // GNSS 1, GNSS 2, Filter, Ext GNSS 1, Ext GNSS 2
    } cases[] = {
        {featuresWith({}), {false, false, false, false, false}},
        {featuresWith({{0x81, 0x03}, {0x82, 0x01}}), {true, false, true, false, false}},
        {featuresWith({{0x91, 0x03}, {0x92, 0x03}}), {true, true, false, false, false}},
        {featuresWith({{0x95, 0x03}}), {false, false, false, false, true}},
        {featuresWith({{0x94, 0x05}, {0x82, 0x02}}), {false, false, false, false, false}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(View::Tab::altitudeSeriesEnabled(&c.features), c.on);
}

TEST(GnssSection, PlotCatalogueAndTabLabels)
{
    View::Tab::GNSSState gnss;
    const auto& entries = gnss.plotGroup().entries;
    // Must stop the test on a mismatch, because the loops below index up to entry 34.
    ASSERT_EQ(entries.size(), 35u);
    const char* bases[] = {"Signal Strength", "Height", "NED Position Accuracy 1-sigma", "NED Velocity",
                           "Course Over Ground", "NED Velocity Accuracy 1-sigma", "Dilution of Precision"};
    const char* suffixes[] = {"", " (GNSS 1)", " (GNSS 2)", " (Ext GNSS 1)", " (Ext GNSS 2)"};
    const uint8_t sets[] = {0x81, 0x91, 0x92, 0x94, 0x95};
    // Entries run through the five receivers of one quantity before the next quantity. Entry 17 is
    // row 3, receiver 2: "NED Velocity (GNSS 2)" with descriptor {0x92, 0x05}. Several rows share
    // a field, so only the name tells their entries apart.
    const uint8_t fields[] = {0x22, 0x03, 0x03, 0x05, 0x05, 0x05, 0x07};
    for (size_t row = 0; row < 7; ++row)
        for (size_t k = 0; k < 5; ++k)
        {
            const auto& entry = entries[row * 5 + k];
            EXPECT_EQ(entry.name, std::string(bases[row]) + suffixes[k]);
            ASSERT_EQ(entry.plot->descriptors().size(), 1u);
            EXPECT_EQ(entry.plot->descriptors()[0], (norv::CompositeDescriptor{sets[k], fields[row]}));
        }
    const auto& sky = gnss.skyGroup().entries;
    ASSERT_EQ(sky.size(), 5u);
    const char* skyNames[] = {"", "GNSS 1", "GNSS 2", "Ext GNSS 1", "Ext GNSS 2"};
    for (size_t k = 0; k < 5; ++k)
    {
        EXPECT_EQ(sky[k].name, skyNames[k]);
        EXPECT_EQ(sky[k].plot->descriptors()[0], (norv::CompositeDescriptor{sets[k], 0x20}));
    }
    // A current-device change without a device changes nothing.
    gnss.deviceChangeCallback(nullptr, Application::DeviceManager::CallbackReason::CurrentChanged);
    EXPECT_TRUE(gnss.skyPlots()[1]->buffers.empty());
}

// The altitude series read their own receiver's heights; "GNSS 1" takes 0x91
// where it has a point and 0x81 otherwise, and a disabled series is skipped
// without shifting the others.
TEST(RealtimeMapSection, AltitudeSeriesReadTheirReceivers)
{
    TestSupport::HeadlessImGui gui;
    const double now = 1e6;
    auto savedClock = Widget::RealTimePlotState::current_timestamp_ms;
    // The clock is a static shared by the plots, and this lambda refers to a local, so the saved
    // one has to be back in place before the test returns.
    Widget::RealTimePlotState::current_timestamp_ms = [&] { return now; };

    Device::DataBuffer buffer;
    norv::DeviceFeatures features = featuresWith({{0x81, 0x03}, {0x91, 0x03}, {0x92, 0x03}, {0x82, 0x01}});
    std::map<uint8_t, std::shared_ptr<Device::DataStore>> stores;
    for (uint8_t set : {0x81, 0x91, 0x92, 0x82})
    {
        stores[set] = Device::DataStore::create();
        ASSERT_TRUE(stores[set]->addBuffer(buffer, features, norv::DescriptorId(set, set == 0x82 ? 0x01 : 0x03, 0)));
    }
    // Heights identify their source by the hundreds: 1xx for 0x81, 200 for 0x91, 300 for 0x92, 400
    // for the filter.
    auto gnss = [&](uint8_t set, double height, double t) {
        norv::data_gnss::PosLlh p;
        p.ellipsoid_height = height;
        buffer.storeRecord(set, 0x03, p, uint64_t(t));
    };
    for (int i = 0; i < 3; ++i)
        gnss(0x81, 100 + i, now - 3000 + i * 100);
    // A single point against three in 0x81, so the GNSS 1 series has to switch source after index
    // 0.
    gnss(0x91, 200, now - 2000);
    gnss(0x92, 300, now - 2000);
    norv::data_filter::PositionLlh filter;
    filter.ellipsoid_height = 400;
    buffer.storeRecord(0x82, 0x01, filter, uint64_t(now - 2000));

    View::Tab::RealtimeMapState map;
    Widget::RealTimePlotState& plot = map.altitudePlot();
    for (const auto& [set, store] : stores)
        plot.setData(store, set, set == 0x82 ? 0x01 : 0x03, 0);
    // Series "GNSS 2" off: the filter is then the second series drawn.
    const std::array<bool, 5> on = {true, false, true, false, false};
    // The argument means "disabled", hence the negation.
    for (size_t s = 0; s < on.size(); ++s)
        plot.disablePlotAxis(s, !on[s]);
    std::map<std::pair<int, int>, double> seen; // (axis index, point) -> value
    // Wraps the map's own callback and hands its point on unchanged, so the plot draws as usual
    // while the values are recorded. axisIndex() counts the series drawn, not the entries of `on`.
    plot.setDataAccessCallback([&](int i, void* self) {
        const Plot::Point p = View::Tab::RealtimeMapState::plotDataAccessCallback(i, self);
        seen[{int(plot.axisIndex()), i}] = p.y;
        return p;
    });
    gui.frame([&] { Widget::RealTimePlot(plot); });
    Widget::RealTimePlotState::current_timestamp_ms = savedClock;

    // make_pair is needed because a braced key's comma would split the macro's arguments. A point
    // never requested would read as 0 here, which matches none of the expected values.
    EXPECT_EQ(seen[std::make_pair(0, 0)], 200); // 0x91 where it has a point
    EXPECT_EQ(seen[std::make_pair(0, 1)], 101); // 0x81 beyond it
    EXPECT_EQ(seen[std::make_pair(0, 2)], 102);
    EXPECT_EQ(seen[std::make_pair(1, 0)], 400); // the filter
    // The filter holds one record but is asked for a second point; the answer must be NaN, not a
    // repeated or stale height.
    EXPECT_TRUE(std::isnan(seen[std::make_pair(1, 1)]));
    // Two series are enabled, so no third one is drawn. count() is used because operator[] would
    // insert the key it looks for.
    EXPECT_EQ(seen.count(std::make_pair(2, 0)), 0u);
}
