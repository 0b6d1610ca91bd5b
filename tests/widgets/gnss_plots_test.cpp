// The sky chart and the signal-strength chart: their geometry and tables as
// plain functions, and their pixels under Xvfb.

#include <gtest/gtest.h>
#include <imgui_internal.h>

#include <cmath>
#include <cstdlib>
#include <limits>

#include "device/norv_device.h"
#include "support/draw_check.h"
#include "widgets/gl_fixture.h"
#include "widgets/gnss_sky_plot.h"
#include "widgets/signal_strength_plot.h"

using TestSupport::GlFixture;
using TestSupport::Rgba;
using norv::data_gnss::GnssConstellationId;
using norv::data_gnss::GnssSignalId;
using norv::data_gnss::Raw;
using norv::data_gnss::SatelliteStatus;
using Signal = Widget::SignalStrengthPlotState;

namespace {

template <class T>
std::shared_ptr<Utility::RollingBuffer> bufferWith(std::initializer_list<T> records, double time_ms)
{
    auto buffer = std::make_shared<Utility::RollingBuffer>(Utility::recordSlotType<T>(), 4);
    for (const T& r : records) buffer->addRecord(std::any(r), time_ms);
    return buffer;
}

SatelliteStatus satellite(int gnss, int id, float elevation, float azimuth)
{
    SatelliteStatus s;
    s.gnss_id = GnssConstellationId(gnss);
    s.satellite_id = uint8_t(id);
    s.elevation = elevation;
    s.azimuth = azimuth;
    return s;
}

Raw raw(int gnss, int id, GnssSignalId signal, float strength)
{
    Raw r;
    r.gnss_id = GnssConstellationId(gnss);
    r.satellite_id = uint8_t(id);
    r.signal_id = signal;
    r.signal_strength = strength;
    return r;
}

bool near(Rgba p, Rgba c, int tol = 30)
{
    return std::abs(p.r - c.r) <= tol && std::abs(p.g - c.g) <= tol && std::abs(p.b - c.b) <= tol;
}

const Rgba RED_PX{232, 70, 70, 255}, BLUE_PX{46, 141, 209, 255}, GREY_PX{209, 209, 209, 255},
    WHITE_PX{255, 255, 255, 255};

}  // namespace

TEST(SkyGeometry, ClosedFormPositionsAndHalfRange)
{
    struct Case {
        float elevation, azimuth;
        double x, y;
    } cases[] = {
        {90, 123, 0, 0},     // zenith in the centre, whatever the azimuth
        {0, 0, 0, 90},       // horizon, north: top of the outer ring
        {0, 90, 90, 0},      // east: right
        {30, 180, 0, -60},   // south: below
        {45, 270, -45, 0},   // west: left
        {-10, 90, 100, 0},   // below the horizon: outside the outer ring
    };
    for (const Case& c : cases) {
        const auto p = Widget::skyPoint(c.elevation, c.azimuth);
        ASSERT_TRUE(p);
        EXPECT_NEAR(p->x, c.x, 1e-9) << c.elevation << "/" << c.azimuth;
        EXPECT_NEAR(p->y, c.y, 1e-9) << c.elevation << "/" << c.azimuth;
    }
    const float NaN = std::numeric_limits<float>::quiet_NaN();
    EXPECT_FALSE(Widget::skyPoint(NaN, 10));
    EXPECT_FALSE(Widget::skyPoint(10, NaN));

    const double h = *Widget::skyHalfRange(300, 400, 20, 8);
    EXPECT_DOUBLE_EQ(h, 100.0 * 300 / (400 - 28));
    EXPECT_DOUBLE_EQ(*Widget::skyHalfRange(600, 400, 20, 8), 2 * h);
    // A panel no taller than the label row draws nothing rather than dividing by zero.
    EXPECT_FALSE(Widget::skyHalfRange(300, 28, 20, 8));
    EXPECT_FALSE(Widget::skyHalfRange(300, 10, 20, 8));
}

TEST(SkyGeometry, ConstellationRowsAndExclusions)
{
    struct Case {
        int gnss, id;
        const char* label;  // null: not drawn
    } cases[] = {
        {1, 5, "G05"}, {1, 12, "G12"}, {2, 7, "R07"}, {2, 255, nullptr}, {3, 11, "E11"},
        {4, 20, "B20"}, {5, 133, "S133"}, {5, 158, nullptr}, {0, 3, nullptr}, {6, 3, nullptr},
    };
    for (const Case& c : cases) {
        const Widget::SkyConstellation* row = Widget::skyConstellation(uint8_t(c.gnss), uint8_t(c.id));
        if (!c.label) {
            EXPECT_EQ(row, nullptr) << c.gnss << "/" << c.id;
            continue;
        }
        ASSERT_NE(row, nullptr) << c.gnss << "/" << c.id;
        EXPECT_EQ(Widget::skyLabel(*row, uint8_t(c.id)), c.label);
        // One name on both plots.
        EXPECT_EQ(Widget::SignalStrengthPlotState::columnLabel(uint8_t(c.gnss), uint8_t(c.id)), c.label);
    }
}

TEST(SignalTable, NewestRecordPerBufferInSatelliteOrder)
{
    const double now = 100000;
    using S = GnssSignalId;
    std::map<uint8_t, Signal::BufferPtr> buffers;
    // R07 in a lower index than G03: the table still orders G03 first.
    buffers[1] = bufferWith({raw(2, 7, S::GLONASS_G2C, 44)}, now - 100);
    buffers[3] = bufferWith({raw(1, 3, S::GPS_L1CA, 47)}, now - 100);
    // Two buffers of G05: L1 42 and L5 36 make one column.
    buffers[5] = bufferWith({raw(1, 5, S::GPS_L1CA, 42)}, now - 100);
    buffers[6] = bufferWith({raw(1, 5, S::GPS_L5Q, 36)}, now - 100);
    // Only the newest entry of a buffer counts: E11 shows its L5 value alone.
    buffers[7] = bufferWith({raw(3, 11, S::GALILEO_E1C, 40), raw(3, 11, S::GALILEO_E5ABQ, 44)}, now - 100);
    // An unknown signal id lands in slot 3: a column without bars.
    buffers[8] = bufferWith({raw(4, 20, GnssSignalId(0xB5), 39)}, now - 100);
    // Older than 2 s, empty or missing: left out.
    buffers[9] = bufferWith({raw(1, 9, S::GPS_L1CA, 30)}, now - 2500);
    buffers[10] = std::make_shared<Utility::RollingBuffer>(Utility::recordSlotType<Raw>(), 2);
    buffers[11] = nullptr;

    Signal::Table table;
    Utility::RollingBuffer::Window scratch;
    Signal::buildTable(buffers, now, table, scratch);
    ASSERT_EQ(table.groups(), 5u);
    EXPECT_EQ(table.labels, (std::vector<std::string>{"G03", "G05", "R07", "E11", "B20"}));
    const size_t n = 5;
    auto bar = [&](size_t band, size_t column) { return table.values[band * n + column]; };
    EXPECT_EQ(bar(0, 1), 42);
    EXPECT_EQ(bar(1, 1), 0);
    EXPECT_EQ(bar(2, 1), 36);
    EXPECT_EQ(bar(0, 0), 47);
    EXPECT_EQ(bar(1, 2), 44);
    EXPECT_EQ(bar(0, 3), 0);
    EXPECT_EQ(bar(2, 3), 44);
    for (size_t band = 0; band < 3; ++band) EXPECT_EQ(bar(band, 4), 0);

    EXPECT_TRUE(Signal::hasData(buffers));
    EXPECT_FALSE(Signal::hasData({{10, buffers[10]}, {11, nullptr}}));
}

TEST(SignalTable, BandSlotsLabelsAndReferenceTicks)
{
    using S = GnssSignalId;
    struct Case {
        int id;
        uint8_t slot;
    } cases[] = {{0, 3},    {int(S::GPS_L1CA), 0},     {int(S::GPS_L2CL), 1},   {int(S::GPS_L5IQ), 2},
                 {0x10, 3}, {int(S::GALILEO_E5BQ), 1}, {int(S::GALILEO_E5AI), 2}, {int(S::BEIDOU_B2A), 2},
                 {0xAA, 3}, {int(S::QZSS_LEXS), 1},    {int(S::SBAS_L1CA), 0},  {255, 3}};
    for (const Case& c : cases) EXPECT_EQ(Signal::signalIndex(GnssSignalId(c.id)), c.slot) << c.id;
    EXPECT_EQ(Signal::columnLabel(1, 5), "G05");
    EXPECT_EQ(Signal::columnLabel(2, 12), "R12");
    EXPECT_EQ(Signal::columnLabel(9, 133), "U133");

    const double ticks[3] = {19, 41.5, 52.5};
    const char* names[3] = {"Bad", "Good", "Strong"};
    for (size_t i = 0; i < 3; ++i) {
        const auto& band = Signal::quality_references[i];
        EXPECT_DOUBLE_EQ(Signal::getCenterCoordinate(band.lower, band.upper), ticks[i]);
        EXPECT_STREQ(band.name, names[i]);
    }
}

class SkyPlotPixels : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!GlFixture::available()) GTEST_SKIP() << "no display";
    }
    // Draws the state in a child of that size; returns the frame's pixels.
    // `slider` (optional) tells whether the last item drawn was the replay slider.
    std::vector<uint8_t> draw(GlFixture& gl, Widget::GnssSkyPlotState& state, ImVec2 size, bool* slider = nullptr)
    {
        for (int i = 0; i < 2; ++i)
            gl.frame([&] {
                ImGui::BeginChild("sky", size);
                state.plot();
                if (slider) {
                    ImGui::PushID(&state);
                    *slider = ImGui::GetItemID() == ImGui::GetID("##Slider");
                    ImGui::PopID();
                }
                ImGui::EndChild();
            });
        if (std::getenv("TL_SAVE_FRAMES")) gl.savePng("/tmp/sky_plot.png");
        return gl.readPixels();
    }
    // Pixel of a plot point of the last chart, by the closed form.
    static ImVec2 pixelOf(const Widget::GnssSkyPlotState& state, double x, double y)
    {
        const auto& f = state.lastFrame();
        return ImVec2(float(f.pos.x + (x + f.half_range) / (2 * f.half_range) * f.size.x),
                      float(f.pos.y + (100 - y) / 200 * f.size.y));
    }
};

TEST_F(SkyPlotPixels, DotsAtTheirPlacesInTheirColoursAndAges)
{
    GlFixture gl(700, 600);
    ASSERT_TRUE(gl.ok());
    const double now = Device::getCurrentTimestamp();
    Widget::GnssSkyPlotState state;
    state.buffers[1] = bufferWith({satellite(1, 5, 90, 0)}, now);         // centre, red
    state.buffers[2] = bufferWith({satellite(3, 11, 0, 90)}, now);        // right on the outer ring, blue
    state.buffers[3] = bufferWith({satellite(1, 12, 38, 195)}, now - 3000);  // grey (stale)
    state.buffers[4] = bufferWith({satellite(1, 14, 38, 255)}, now - 11000); // gone
    state.buffers[5] = bufferWith({satellite(2, 255, 38, 345)}, now);     // never drawn
    state.buffers[6] = bufferWith({satellite(0, 3, 38, 105)}, now);       // never drawn
    state.buffers[7] = bufferWith({satellite(1, 8, std::numeric_limits<float>::quiet_NaN(), 45)}, now);
    state.buffers[8] = nullptr;
    const auto px = draw(gl, state, ImVec2(600, 560));
    ASSERT_GT(state.lastFrame().size.x, 400);
    ASSERT_GT(state.lastFrame().size.y, 400);

    auto at = [&](double elevation, double azimuth) {
        const auto p = Widget::skyPoint(float(elevation), float(azimuth));
        const ImVec2 pix = pixelOf(state, p->x, p->y);
        return gl.pixel(px, int(pix.x), int(pix.y) - 2);  // just above the centre, clear of the label
    };
    EXPECT_TRUE(near(at(90, 0), RED_PX)) << int(at(90, 0).r) << "," << int(at(90, 0).g);
    EXPECT_TRUE(near(at(0, 90), BLUE_PX));
    EXPECT_TRUE(near(at(38, 195), GREY_PX));
    EXPECT_TRUE(near(at(38, 255), WHITE_PX, 10));
    EXPECT_TRUE(near(at(38, 345), WHITE_PX, 10));
    EXPECT_TRUE(near(at(38, 105), WHITE_PX, 10));

    // Labels at this size: dark text just below the centre dot, where the
    // north spoke runs (the dot carries the colour, which reads too faint as
    // text); no ring or spoke crosses a label, and every label reads.
    const auto faults = TestSupport::checkDrawnFrame();
    EXPECT_EQ(TestSupport::countFaults(faults, TestSupport::DrawFault::LineThroughText), 0u) << TestSupport::describe(faults);
    EXPECT_EQ(TestSupport::countFaults(faults, TestSupport::DrawFault::LowContrast), 0u) << TestSupport::describe(faults);
    const ImVec2 c = pixelOf(state, 0, 0);
    const Rgba LABEL_PX{64, 64, 64, 255};
    EXPECT_GT(TestSupport::countColor(px, gl.width(), int(c.x) - 12, int(c.y) + 5, int(c.x) + 12, int(c.y) + 20,
                                      LABEL_PX, 60),
              5);
    EXPECT_EQ(TestSupport::countColor(px, gl.width(), int(c.x) - 12, int(c.y) + 5, int(c.x) + 12, int(c.y) + 20,
                                      RED_PX, 60),
              0);

    // Below 400 px: dots, no labels.
    const auto small = draw(gl, state, ImVec2(380, 380));
    const ImVec2 c2 = pixelOf(state, 0, 0);
    EXPECT_TRUE(near(gl.pixel(small, int(c2.x), int(c2.y) - 1), RED_PX));
    EXPECT_EQ(TestSupport::countColor(small, gl.width(), int(c2.x) - 12, int(c2.y) + 6, int(c2.x) + 12,
                                      int(c2.y) + 20, Rgba{64, 64, 64, 255}, 60),
              0);

    // A panel too short for the chart draws nothing at all.
    draw(gl, state, ImVec2(380, 12));
    EXPECT_EQ(state.lastFrame().size.x, 0);
}

TEST_F(SkyPlotPixels, ReplayDrawsTheSelectedEpochOnly)
{
    GlFixture gl(600, 600);
    ASSERT_TRUE(gl.ok());
    Widget::GnssSkyPlotState state;
    // Nothing to show: not even the grid.
    draw(gl, state, ImVec2(500, 500));
    EXPECT_EQ(state.lastFrame().size.x, 0);

    state.epochs = {{satellite(1, 5, 90, 0)}, {satellite(3, 11, 90, 0)}};
    state.selected_epoch = 1;
    auto px = draw(gl, state, ImVec2(500, 500));
    ImVec2 c = pixelOf(state, 0, 0);
    EXPECT_TRUE(near(gl.pixel(px, int(c.x), int(c.y) - 2), BLUE_PX));
    // The chart leaves a slider line below it.
    EXPECT_LT(state.lastFrame().size.y + state.lastFrame().pos.y, 500 - 10);

    state.selected_epoch = 5;  // outside the list: grid, no dots, the slider still there
    bool slider = false;
    px = draw(gl, state, ImVec2(500, 500), &slider);
    EXPECT_TRUE(slider);
    c = pixelOf(state, 0, 0);
    EXPECT_GT(state.lastFrame().half_range, 0);
    EXPECT_FALSE(near(gl.pixel(px, int(c.x), int(c.y) - 2), BLUE_PX));
    EXPECT_FALSE(near(gl.pixel(px, int(c.x), int(c.y) - 2), RED_PX));
}

TEST(SignalPlotPixels, NoDataTextThenBars)
{
    if (!GlFixture::available()) GTEST_SKIP() << "no display";
    GlFixture gl(600, 400);
    ASSERT_TRUE(gl.ok());
    Signal state;
    auto frame = [&] {
        for (int i = 0; i < 2; ++i) gl.frame([&] { state.plot(); });
        return gl.readPixels();
    };
    auto px = frame();
    EXPECT_GT(TestSupport::countColor(px, 600, 0, 0, 600, 400, Rgba{140, 100, 0, 255}, 20), 20) << "the warning text";

    state.buffers[5] = bufferWith({raw(1, 5, GnssSignalId::GPS_L1CA, 42)}, Device::getCurrentTimestamp());
    px = frame();
    EXPECT_EQ(TestSupport::countColor(px, 600, 0, 0, 600, 400, Rgba{140, 100, 0, 255}, 10), 0);
    EXPECT_GT(TestSupport::countColor(px, 600, 0, 0, 600, 400, Rgba{64, 150, 179, 255}, 12), 200) << "L1 bar";
}
