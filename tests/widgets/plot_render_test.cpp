// Plot layer in frames: limits and their conditions against user zoom,
// plot-space queries, thinning of huge series, and pixels under Xvfb.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "support/draw_check.h"
#include "widgets/gl_fixture.h"
#include "widgets/plot/plot.h"

using TestSupport::GlFixture;
using TestSupport::HeadlessImGui;
using TestSupport::Rgba;

namespace {
bool saveFrames() { return std::getenv("TL_SAVE_FRAMES") != nullptr; }
}  // namespace

TEST(PlotFrame, OnceLimitsYieldToZoomAlwaysLimitsDoNot)
{
    HeadlessImGui gui(800, 600);
    Plot::Rect once{}, always{};
    ImVec2 centre;
    auto draw = [&] {
        if (Plot::BeginPlot("once", ImVec2(400, 250))) {
            Plot::SetupAxisLimits(Plot::Axis_X1, 0, 10, ImGuiCond_Once);
            Plot::SetupAxisLimits(Plot::Axis_Y1, 0, 1, ImGuiCond_Once);
            once = Plot::GetPlotLimits();
            centre = Plot::PlotToPixels(5, 0.5);
            Plot::EndPlot();
        }
        if (Plot::BeginPlot("always", ImVec2(400, 250))) {
            Plot::SetupAxesLimits(0, 10, 0, 1, ImGuiCond_Always);
            always = Plot::GetPlotLimits();
            Plot::EndPlot();
        }
    };
    gui.frame(draw);
    EXPECT_DOUBLE_EQ(once.x.min, 0);
    EXPECT_DOUBLE_EQ(once.x.max, 10);
    // Wheel over the first plot zooms it about the mouse.
    ImGui::GetIO().MousePos = centre;
    gui.frame(draw);  // hover is known from the previous frame
    ImGui::GetIO().MouseWheel = 1;
    gui.frame(draw);
    ImGui::GetIO().MouseWheel = 0;
    gui.frame(draw);
    EXPECT_GT(once.x.min, 0.1);
    EXPECT_LT(once.x.max, 9.9);
    EXPECT_NEAR((once.x.min + once.x.max) / 2, 5, 0.05);
    // Moving over the second plot and zooming there changes nothing that sticks.
    ImGui::GetIO().MousePos = ImVec2(centre.x, centre.y + 260);
    gui.frame(draw);
    ImGui::GetIO().MouseWheel = 1;
    gui.frame(draw);
    ImGui::GetIO().MouseWheel = 0;
    gui.frame(draw);
    EXPECT_DOUBLE_EQ(always.x.min, 0);
    EXPECT_DOUBLE_EQ(always.x.max, 10);
}

// An equal-scale plot: one scale on both axes with all data in view, and a
// wheel over the x axis alone zooms y with it instead of being undone.
TEST(PlotFrame, EqualScaleHoldsThroughFitAndAxisZoom)
{
    HeadlessImGui gui(800, 600);
    const double xs[] = {0, 100, 50}, ys[] = {0, 10, -5};
    Plot::Rect lim{};
    ImVec2 pos, size;
    auto draw = [&] {
        if (Plot::BeginPlot("equal", ImVec2(600, 300), Plot::PlotFlags_Equal)) {
            Plot::SetupAxes("East (m)", "North (m)");
            Plot::PlotLine("track", xs, ys, 3);
            lim = Plot::GetPlotLimits();
            pos = Plot::GetPlotPos();
            size = Plot::GetPlotSize();
            Plot::EndPlot();
        }
    };
    auto scalesEqual = [&](const char* when) {
        EXPECT_NEAR(lim.x.size() / size.x, lim.y.size() / size.y, 1e-9 * lim.x.size()) << when;
    };
    for (int f = 0; f < 3; ++f) gui.frame(draw);
    scalesEqual("fitted");
    EXPECT_LE(lim.x.min, 0);
    EXPECT_GE(lim.x.max, 100);
    EXPECT_LE(lim.y.min, -5);
    EXPECT_GE(lim.y.max, 10);
    const Plot::Rect fitted = lim;
    // Under the data area, over the x tick labels.
    ImGui::GetIO().MousePos = ImVec2(pos.x + size.x / 2, pos.y + size.y + 8);
    gui.frame(draw);
    ImGui::GetIO().MouseWheel = 1;
    gui.frame(draw);
    ImGui::GetIO().MouseWheel = 0;
    gui.frame(draw);
    gui.frame(draw);
    scalesEqual("x zoomed");
    EXPECT_LT(lim.x.size(), 0.9 * fitted.x.size()) << "the x zoom was undone";
    EXPECT_LT(lim.y.size(), 0.9 * fitted.y.size());
}

TEST(PlotFrame, LockedAxisKeepsItsEndsAndQueriesRoundTrip)
{
    HeadlessImGui gui(800, 600);
    Plot::Rect lim{};
    ImVec2 mid, pos, size;
    Plot::Point back;
    auto draw = [&] {
        if (Plot::BeginPlot("log", ImVec2(500, 300))) {
            Plot::SetupAxis(Plot::Axis_X1, "f", Plot::AxisFlags_None);
            Plot::SetupAxisScale(Plot::Axis_X1, Plot::Scale_Log10);
            Plot::SetupAxis(Plot::Axis_Y1, "dB", Plot::AxisFlags_Lock);
            Plot::SetupAxesLimits(1, 100, -30, 5, ImGuiCond_Once);
            lim = Plot::GetPlotLimits();
            mid = Plot::PlotToPixels(10, -12.5);
            pos = Plot::GetPlotPos();
            size = Plot::GetPlotSize();
            back = Plot::PixelsToPlot(mid);
            Plot::EndPlot();
        }
    };
    gui.frame(draw);
    EXPECT_NEAR(mid.x, pos.x + size.x / 2, 0.5);  // 10 is halfway between 1 and 100 on log10
    EXPECT_NEAR(mid.y, pos.y + size.y / 2, 0.5);
    EXPECT_NEAR(back.x, 10, 0.05);
    EXPECT_NEAR(back.y, -12.5, 0.05);
    ImGui::GetIO().MousePos = mid;
    gui.frame(draw);
    ImGui::GetIO().MouseWheel = -1;
    gui.frame(draw);
    ImGui::GetIO().MouseWheel = 0;
    gui.frame(draw);
    EXPECT_LT(lim.x.min, 1);  // x zoomed out
    EXPECT_DOUBLE_EQ(lim.y.min, -30);  // locked y did not move
    EXPECT_DOUBLE_EQ(lim.y.max, 5);
}

TEST(PlotFrame, AutoFitFollowsDataAndHugeSeriesDrawThinned)
{
    HeadlessImGui gui(1200, 700);
    const int n = 1000000;
    std::vector<double> xs(n), ys(n);
    for (int i = 0; i < n; ++i) {
        xs[i] = i * 1e-3;
        ys[i] = std::sin(i * 1e-4) * 10 + ((int64_t(i) * 7919) % 13) * 0.1;
    }
    Plot::Rect lim{};
    int vertices = 0;
    auto draw = [&] {
        if (Plot::BeginPlot("big", ImVec2(1000, 600))) {
            Plot::SetupAxes("x", "y", Plot::AxisFlags_AutoFit, Plot::AxisFlags_AutoFit);
            lim = Plot::GetPlotLimits();
            const int before = ImGui::GetWindowDrawList()->VtxBuffer.Size;
            Plot::PlotLine("series", xs.data(), ys.data(), n);
            vertices = ImGui::GetWindowDrawList()->VtxBuffer.Size - before;
            Plot::EndPlot();
        }
    };
    gui.frame(draw);
    gui.frame(draw);
    // The data with a margin of a twentieth of its extent each side.
    EXPECT_NEAR(lim.x.min, -0.05 * xs.back(), 1e-6);
    EXPECT_NEAR(lim.x.max, 1.05 * xs.back(), 1e-6);
    EXPECT_LT(lim.y.min, -9.5);
    EXPECT_GT(lim.y.max, 10.5);
    // An anti-aliased polyline costs a few vertices per point: about four
    // points per pixel column survive, not a million.
    EXPECT_GT(vertices, 0);
    EXPECT_LT(vertices, 1000 * 4 * 8);
}

TEST(PlotFrame, BarsOfNoHeightAddNoGeometry)
{
    // A signal chart of 255 satellites has two empty bands in most columns.
    HeadlessImGui gui(800, 600);
    const char* labels[3] = {"a", "b", "c"};
    const double some[6] = {3, 0, 5, 0, 0, 2};
    const double none[6] = {0, 0, 0, 0, 0, 0};
    int with_some = -1, with_none = -1;
    Plot::Rect lim{};
    auto bars = [&](const double* values) {
        const int before = ImGui::GetWindowDrawList()->VtxBuffer.Size;
        Plot::PlotBarGroups(labels, values, 3, 2, 0.67, 0);
        return ImGui::GetWindowDrawList()->VtxBuffer.Size - before;
    };
    auto draw = [&] {
        if (Plot::BeginPlot("bars", ImVec2(400, 300))) {
            Plot::SetupAxes("x", "y", Plot::AxisFlags_AutoFit, 0);
            Plot::SetupAxisLimits(Plot::Axis_Y1, 0, 10, ImGuiCond_Always);
            Plot::SetupFinish();  // the frame's own drawing is not counted
            with_some = bars(some);
            with_none = bars(none);
            lim = Plot::GetPlotLimits();
            Plot::EndPlot();
        }
    };
    gui.frame(draw);
    gui.frame(draw);  // fitted to the bars of the first
    EXPECT_EQ(with_some, 3 * 4);  // one quad per bar that has a height
    EXPECT_EQ(with_none, 0);
    EXPECT_LT(lim.x.min, -0.2);  // empty bars still count for the fit
    EXPECT_GT(lim.x.max, 1.2);
}

TEST(PlotFrame, SubplotsShareTheGridInRows)
{
    HeadlessImGui gui(800, 600);
    ImVec2 p0, p1, s0;
    gui.frame([&] {
        if (Plot::BeginSubplots("grid", 2, 1, ImVec2(600, 400), Plot::SubplotFlags_NoMenus | Plot::SubplotFlags_NoResize)) {
            if (Plot::BeginPlot("a")) {
                p0 = Plot::GetPlotPos();
                s0 = Plot::GetPlotSize();
                Plot::EndPlot();
            }
            if (Plot::BeginPlot("b")) {
                p1 = Plot::GetPlotPos();
                Plot::EndPlot();
            }
            Plot::EndSubplots();
        }
    });
    EXPECT_NEAR(p0.x, p1.x, 1);
    EXPECT_GT(p1.y, p0.y + s0.y);
    EXPECT_LT(p1.y, p0.y + 220);
}

// Under Xvfb: a line with a NaN hole, a shaded band, bar groups in the
// colours of their colour map and an infinite line land on the right pixels.
TEST(PlotPixels, ItemsLandWhereThePlotSaysTheyAre)
{
    if (!GlFixture::available()) GTEST_SKIP() << "no display";
    GlFixture gl(900, 600);
    ASSERT_TRUE(gl.ok());
    const double xs[] = {0, 1, 2, 3, 4, 5, 6};
    const double ys[] = {8, 8, 8, NAN, 8, 8, 8};
    const double band_x[] = {-1, 7};
    const double band_lo[] = {1, 1}, band_hi[] = {3, 3};
    const double bars[] = {5, 6, 7, 4, 4, 4};  // 2 items x 3 groups
    const char* bar_labels[] = {"L1", "L2"};
    const ImVec4 map[] = {{0, 0, 1, 1}, {1, 0, 1, 1}};
    const double vline = 5.5;
    ImVec2 line_a, line_hole, band_c, bar0, bar1, vline_px;
    auto draw = [&] {
        ImGui::PushStyleColor(ImGuiCol_WindowBg, ImVec4(1, 1, 1, 1));
        if (Plot::BeginPlot("Pixels", ImVec2(800, 500), Plot::PlotFlags_NoLegend)) {
            Plot::SetupAxesLimits(-1, 7, 0, 10, ImGuiCond_Always);
            Plot::SetupAxis(Plot::Axis_Y2, "##q", Plot::AxisFlags_Opposite | Plot::AxisFlags_Lock);
            const double t[] = {2, 6};
            const char* tl[] = {"Low", "High"};
            Plot::SetupAxisTicks(Plot::Axis_Y2, t, 2, tl);
            Plot::SetNextFillStyle(ImVec4(0, 0.8f, 0, 1), 1.0f);
            Plot::PlotShaded("##band", band_x, band_lo, band_hi, 2);
            if (Plot::GetColormapIndex("TestBars") < 0) Plot::AddColormap("TestBars", map, 2);
            Plot::PushColormap("TestBars");
            Plot::PlotBarGroups(bar_labels, bars, 2, 3, 0.67, 0);
            Plot::PopColormap();
            Plot::SetNextLineStyle(ImVec4(1, 0, 0, 1), 3);
            Plot::PlotLine("line", xs, ys, 7);
            Plot::SetNextLineStyle(ImVec4(0, 0, 0, 1), 2);
            Plot::PlotInfLines("##v", &vline, 1);
            Plot::PlotText("-3dB", 6, 9);
            line_a = Plot::PlotToPixels(1, 8);
            line_hole = Plot::PlotToPixels(3, 8);
            band_c = Plot::PlotToPixels(-0.7, 2);
            bar0 = Plot::PlotToPixels(0 - 0.67 / 4, 2.5);  // item 0 of group 0
            bar1 = Plot::PlotToPixels(0 + 0.67 / 4, 2.5);  // item 1 of group 0
            vline_px = Plot::PlotToPixels(vline, 5);
            Plot::EndPlot();
        }
        ImGui::PopStyleColor();
    };
    gl.frame(draw);
    gl.frame(draw);
    const std::vector<uint8_t> px = gl.readPixels();
    if (saveFrames()) gl.savePng(std::string(TL_BINARY_DIR) + "/plot_pixels.png");
    auto near = [&](ImVec2 p, Rgba c) {
        return TestSupport::countColor(px, gl.width(), (int)p.x - 1, (int)p.y - 1, (int)p.x + 2, (int)p.y + 2, c, 40);
    };
    EXPECT_GT(near(line_a, {255, 0, 0, 255}), 0) << "line drawn";
    EXPECT_EQ(TestSupport::countColor(px, gl.width(), (int)line_hole.x - 30, (int)line_hole.y - 3,
                                      (int)line_hole.x + 30, (int)line_hole.y + 4, {255, 0, 0, 255}),
              0)
        << "NaN leaves a hole between x=2 and x=4";
    EXPECT_EQ(near(band_c, {0, 204, 0, 255}), 9) << "shaded band";
    EXPECT_EQ(near(bar0, {0, 0, 255, 255}), 9) << "bar of item 0 in colour 0";
    EXPECT_EQ(near(bar1, {255, 0, 255, 255}), 9) << "bar of item 1 in colour 1";
    EXPECT_GT(near(vline_px, {0, 0, 0, 255}), 2) << "infinite line";
    if (HasFailure()) gl.savePng(std::string(TL_BINARY_DIR) + "/plot_pixels_failure.png");
}

// A read-out value carries the decimals a pixel of its axis resolves (a
// 30 s axis over 1000 px: hundredths; a latitude over 0.0002 degrees:
// seven) and the unit its axis label gives in brackets.
TEST(PlotReadOut, DigitsOfAPixelAndTheAxisUnit)
{
    const struct
    {
        double value, span, pixels;
        const char* label;
        const char* shown;
    } cases[] = {
        {-11.8070014, 30, 1000, "Time [s]", "-11.81 s"},
        {45.123456789, 0.0002, 680, "Latitude [deg]", "45.1234568 deg"},
        {0.5, 1, 300, "Signal", "0.500"},
        {1234.5, 5000, 500, "Pressure [mbar]", "1234 mbar"},
        {2.0, 1, 0, "Mode", "2.000"},
        {3.25, 10, 400, "Odd [", "3.25"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Plot::readOutText(c.value, c.span, c.pixels, c.label), c.shown) << c.label;
    EXPECT_EQ(Plot::axisUnit("Angular Rate [rad/s]"), "rad/s");
    EXPECT_EQ(Plot::axisUnit("Count"), "");
}

// The ordinary mouse of a plotting library: the wheel over an axis's labels
// zooms that axis alone, a right-drag zooms to the box, plots sharing their
// x range follow each other, and the read-out shows the digits a pixel resolves.
TEST(PlotFrame, AxisWheelBoxZoomLinkedAxesAndReadOut)
{
    HeadlessImGui gui(800, 700);
    double link[2] = {NAN, NAN};
    Plot::Rect a{}, b{};
    ImVec2 pos, size;
    auto draw = [&] {
        if (Plot::BeginPlot("a", ImVec2(700, 300))) {
            Plot::SetupAxesLimits(45.1234, 45.1236, 0, 1, ImGuiCond_Once);
            Plot::SetupAxisLinks(Plot::Axis_X1, &link[0], &link[1]);
            a = Plot::GetPlotLimits();
            pos = Plot::GetPlotPos();
            size = Plot::GetPlotSize();
            Plot::EndPlot();
        }
        if (Plot::BeginPlot("b", ImVec2(700, 300))) {
            Plot::SetupAxesLimits(0, 1, 0, 1, ImGuiCond_Once);
            Plot::SetupAxisLinks(Plot::Axis_X1, &link[0], &link[1]);
            b = Plot::GetPlotLimits();
            Plot::EndPlot();
        }
    };
    ImGuiIO& io = ImGui::GetIO();
    auto wheelAt = [&](ImVec2 at) {
        io.MousePos = at;
        gui.frame(draw);
        io.MouseWheel = 1;
        gui.frame(draw);
        io.MouseWheel = 0;
        gui.frame(draw);
    };
    gui.frame(draw);
    gui.frame(draw);
    // The second plot took the first one's x range.
    EXPECT_DOUBLE_EQ(b.x.min, 45.1234);
    EXPECT_DOUBLE_EQ(b.x.max, 45.1236);

    // Wheel under the data area (the x labels): x zooms, y stays.
    Plot::Rect before = a;
    wheelAt(ImVec2(pos.x + size.x / 2, pos.y + size.y + 8));
    EXPECT_LT(a.x.size(), before.x.size() * 0.9);
    EXPECT_DOUBLE_EQ(a.y.min, before.y.min);
    EXPECT_DOUBLE_EQ(a.y.max, before.y.max);
    EXPECT_DOUBLE_EQ(b.x.min, a.x.min); // the linked plot follows
    EXPECT_DOUBLE_EQ(b.x.max, a.x.max);
    // Left of it (the y labels): y zooms, x stays.
    before = a;
    wheelAt(ImVec2(pos.x - 15, pos.y + size.y / 2));
    EXPECT_LT(a.y.size(), before.y.size() * 0.9);
    EXPECT_DOUBLE_EQ(a.x.min, before.x.min);
    EXPECT_DOUBLE_EQ(a.x.max, before.x.max);

    // Right-drag from a quarter to three quarters of the area: that box is the view.
    before = a;
    const ImVec2 from(pos.x + size.x * 0.25f, pos.y + size.y * 0.25f), to(pos.x + size.x * 0.75f, pos.y + size.y * 0.75f);
    io.MousePos = from;
    gui.frame(draw);
    io.MouseDown[1] = true;
    gui.frame(draw);
    for (int k = 1; k <= 4; ++k) {
        io.MousePos = ImVec2(from.x + (to.x - from.x) * k / 4, from.y + (to.y - from.y) * k / 4);
        gui.frame(draw);
    }
    io.MouseDown[1] = false;
    gui.frame(draw);
    gui.frame(draw);
    const double px = before.x.size() / size.x, py = before.y.size() / size.y;
    EXPECT_NEAR(a.x.min, before.x.min + before.x.size() * 0.25, 2 * px);
    EXPECT_NEAR(a.x.max, before.x.min + before.x.size() * 0.75, 2 * px);
    EXPECT_NEAR(a.y.min, before.y.min + before.y.size() * 0.25, 2 * py);
    EXPECT_NEAR(a.y.max, before.y.min + before.y.size() * 0.75, 2 * py);
    EXPECT_DOUBLE_EQ(b.x.min, a.x.min);

    // The read-out over the data: latitude-like values to nine digits and more.
    io.MousePos = ImVec2(pos.x + size.x / 3, pos.y + size.y / 3);
    gui.frame(draw);
    gui.frame(draw);
    std::string readout;
    for (const TestSupport::TextRun& r : TestSupport::drawnText())
        if (r.text.find(", ") != std::string::npos && r.text.rfind("45.", 0) == 0) readout = r.text;
    ASSERT_FALSE(readout.empty());
    // Each value to the decimals a pixel of its axis resolves, trailing zeros kept.
    const auto decimalsOf = [](const std::string& v) {
        const size_t point = v.find('.');
        return point == std::string::npos ? 0 : int(v.size() - point - 1);
    };
    const auto resolved = [](double span, float pixels) { return int(std::ceil(-std::log10(span / pixels))); };
    EXPECT_EQ(decimalsOf(readout.substr(0, readout.find(','))), resolved(a.x.size(), size.x)) << readout;
    EXPECT_EQ(decimalsOf(readout.substr(readout.find(", ") + 2)), resolved(a.y.size(), size.y)) << readout;
    // On a backing of its own, not on the grid and lines.
    for (const TestSupport::DrawFault& f : TestSupport::checkDrawnFrame())
        EXPECT_NE(f.kind, TestSupport::DrawFault::Covered) << f.describe();
}

// A legend longer than its plot is high runs into columns inside the plot
// instead of over the x ticks below it.
TEST(PlotFrame, ALongLegendStaysInsideItsPlot)
{
    HeadlessImGui gui(800, 600);
    ImVec2 pos, size;
    auto draw = [&] {
        ImGui::PushStyleColor(ImGuiCol_WindowBg, ImVec4(1, 1, 1, 1));
        if (Plot::BeginPlot("Warning Flags", ImVec2(700, 150))) {
            Plot::SetupLegend(Plot::Location_NorthEast);
            const double x[] = {0, 10, 20};
            for (int k = 0; k < 8; ++k) {
                const double y[] = {double(k), double(k), double(k)};
                Plot::PlotLine(("Flag " + std::to_string(k + 1)).c_str(), x, y, 3);
            }
            pos = Plot::GetPlotPos();
            size = Plot::GetPlotSize();
            Plot::EndPlot();
        }
        ImGui::PopStyleColor();
    };
    gui.frame(draw);
    gui.frame(draw);
    int entries = 0;
    for (const TestSupport::TextRun& r : TestSupport::drawnText())
        if (r.text.rfind("Flag ", 0) == 0) {
            ++entries;
            EXPECT_LE(r.bounds.max.y, pos.y + size.y) << r.text;
        }
    EXPECT_EQ(entries, 8);
    for (const TestSupport::DrawFault& f : TestSupport::checkDrawnFrame())
        EXPECT_NE(f.kind, TestSupport::DrawFault::Covered) << f.describe();
}

// A legend entry whose label has several lines (a state's values named one
// a line) is as tall as they are: its lines stay on the legend's backing,
// clear of the grid, and the next entry starts below them.
TEST(PlotFrame, ALegendEntryOfSeveralLinesHoldsThemAll)
{
    HeadlessImGui gui(800, 600);
    const char* const states = "0=Off\n1=No Network\n2=Network Connected\n3=Connected, Streaming";
    auto draw = [&] {
        ImGui::PushStyleColor(ImGuiCol_WindowBg, ImVec4(1, 1, 1, 1));
        ImGui::PushStyleColor(ImGuiCol_Text, ImVec4(0, 0, 0, 1));
        if (Plot::BeginPlot("Modem State", ImVec2(600, 300))) {
            Plot::SetupLegend(Plot::Location_NorthEast);
            Plot::SetupAxesLimits(0, 20, 0, 10, ImGuiCond_Always);
            const double x[] = {1, 10, 19}, y[] = {1, 3, 2}, z[] = {0.5, 0.5, 0.5};
            Plot::SetNextLineStyle(ImVec4(0.1f, 0.2f, 0.8f, 1));
            Plot::PlotLine(states, x, y, 3);
            Plot::SetNextLineStyle(ImVec4(0.8f, 0.1f, 0.1f, 1));
            Plot::PlotLine("Changes", x, z, 3);
            Plot::EndPlot();
        }
        ImGui::PopStyleColor(2);
    };
    gui.frame(draw);
    gui.frame(draw);
    float lastLine = 0, changes = 0;
    for (const TestSupport::TextRun& r : TestSupport::drawnText())
    {
        if (r.text == "3=Connected, Streaming")
            lastLine = r.bounds.max.y;
        if (r.text == "Changes")
            changes = r.bounds.min.y;
    }
    EXPECT_GT(changes, lastLine);
    const auto faults = TestSupport::checkDrawnFrame();
    EXPECT_TRUE(faults.empty()) << TestSupport::describe(faults);
}

// The scales of narrow, short and wide plots over ranges whose labels are
// long ("45000", "-0.0012"): tick labels never run together, even where the
// last one is pushed back inside the frame, and every axis shows two.
TEST(PlotFrame, TickLabelsKeepApartAndEveryAxisShowsTwo)
{
    HeadlessImGui gui(1400, 800);
    const Plot::Range ranges[] = {{0, 50000}, {44000, 50500}, {-0.0012, -0.0008}, {-1e-5, 1.3e-5}, {0, 1}, {0.0095, 0.0105}, {40.5, 49.5}};
    const ImVec2 sizes[] = {{220, 90}, {330, 130}, {640, 160}, {640, 200}, {1300, 110}};
    for (const ImVec2& size : sizes)
        for (const Plot::Range& x : ranges)
            for (const Plot::Range& y : ranges)
            {
                gui.frame([&] {
                    if (Plot::BeginPlot("scale", size, Plot::PlotFlags_NoLegend)) {
                        Plot::SetupAxesLimits(x.min, x.max, y.min, y.max, ImGuiCond_Always);
                        Plot::EndPlot();
                    }
                });
                const auto faults = TestSupport::checkDrawnFrame();
                EXPECT_TRUE(faults.empty()) << size.x << " x " << size.y << ", x " << x.min << " .. " << x.max << ", y "
                                            << y.min << " .. " << y.max << "\n" << TestSupport::describe(faults);
            }
}
