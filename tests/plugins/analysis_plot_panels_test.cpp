// The Analyze tab's plot panels in real frames under Xvfb: a long series
// drawn from its coarser copies keeps every extreme and every gap, a plot
// type without series draws axes only, and a member of a stacked plot never
// runs its own overlay; the members of a stack share their x range, also
// expanded and across a rebuild of the stack.
#include "plugins/analysis/DataPlot.h"
#include "widgets/gl_fixture.h"
#include "support/draw_check.h"
#include "widgets/plot/plot.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

namespace {

using TestSupport::GlFixture;
using TestSupport::Rgba;
using Widget::DataPlotState;

const ImVec4 RED(1, 0, 0, 1);

DataPlotState::AxisSetup series(size_t n, double (*y)(double x))
{
    DataPlotState::AxisSetup s;
    s.label = "series";
    s.color = RED;
    for (size_t i = 0; i < n; ++i)
    {
        const double x = 1000.0 * double(i) / double(n - 1);
        s.xValues.push_back(x);
        s.yValues.push_back(y(x));
    }
    return s;
}

TEST(PlotPanels, ALongSeriesKeepsItsExtremesAndGaps)
{
    if (!GlFixture::available())
        GTEST_SKIP() << "no display";
    GlFixture gl(900, 500);
    ASSERT_TRUE(gl.ok());
    DataPlotState plot;
    plot.showLegend = false;
    plot.title = "Long##panels";
    // A slow wave, one sample standing out at x = 250 and no values in [400, 500].
    plot.axisSetups.push_back(series(400001, [](double x) {
        if (x >= 400.0 && x <= 500.0)
            return std::nan("");
        return x == 250.0 ? 5.0 : std::sin(2.0 * M_PI * x / 200.0);
    }));
    ImVec2 wave, spike, gapTop, gapBottom;
    plot.overlayCallback = [&](DataPlotState&) {
        const Plot::Rect r = Plot::GetPlotLimits();
        // The data's span and the margin a fit gives: its ends clear of the border.
        EXPECT_NEAR(r.x.min, -50.0, 1e-9);
        EXPECT_NEAR(r.x.max, 1050.0, 1e-9);
        wave = Plot::PlotToPixels(100.0, 0.0);
        spike = Plot::PlotToPixels(250.0, 3.0);
        gapTop = Plot::PlotToPixels(450.0, 5.0);
        gapBottom = Plot::PlotToPixels(450.0, -1.0);
    };
    for (int f = 0; f < 4; ++f)
        gl.frame([&] { plot.plot(); });
    const std::vector<uint8_t> px = gl.readPixels();
    auto near = [&](ImVec2 p) {
        return TestSupport::countColor(px, gl.width(), int(p.x) - 2, int(p.y) - 2, int(p.x) + 3, int(p.y) + 3,
                                       Rgba{255, 0, 0, 255}, 90);
    };
    EXPECT_GT(near(wave), 0) << "the wave";
    EXPECT_GT(near(spike), 0) << "the one high sample";
    EXPECT_EQ(TestSupport::countColor(px, gl.width(), int(gapTop.x) - 20, int(gapTop.y), int(gapTop.x) + 20,
                                      int(gapBottom.y), Rgba{255, 0, 0, 255}, 90),
              0)
        << "the gap";
    if (HasFailure())
        gl.savePng(std::string(TL_BINARY_DIR) + "/panels_long.png");
}

// Samples missing (a truncated recording: a 16 s hole in 10 Hz data) leave
// a hole in the line, not a ramp across it, whether the series is drawn as
// it is or from its coarser copies; a step of a few intervals is joined.
TEST(PlotPanels, MissingSamplesBreakTheLine)
{
    if (!GlFixture::available())
        GTEST_SKIP() << "no display";
    GlFixture gl(900, 500);
    ASSERT_TRUE(gl.ok());
    const struct
    {
        const char* what;
        size_t      before; // samples before the hole, as many after
        double      hole;   // seconds without samples
        bool        broken;
    } cases[] = {
        {"a short series with a 16 s hole", 300, 16.0, true},
        {"a long series with a 16 s hole", 20000, 16.0, true},
        {"a step of three intervals", 300, 0.3, false},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        DataPlotState plot;
        plot.showLegend = false;
        plot.title = std::string("Hole##") + c.what;
        DataPlotState::AxisSetup s;
        s.label = "ramp";
        s.color = RED;
        const double dt = 0.1;
        const double start = double(c.before) * dt, resume = start + c.hole;
        for (size_t i = 0; i < c.before; ++i)
        {
            s.xValues.push_back(double(i) * dt);
            s.yValues.push_back(0.0);
        }
        for (size_t i = 0; i < c.before; ++i)
        {
            s.xValues.push_back(resume + double(i) * dt);
            s.yValues.push_back(1.0);
        }
        plot.axisSetups.push_back(s);
        ImVec2 top, bottom;
        plot.overlayCallback = [&](DataPlotState&) {
            top = Plot::PlotToPixels((start + resume) / 2, 1.0);
            bottom = Plot::PlotToPixels((start + resume) / 2, 0.0);
        };
        for (int f = 0; f < 4; ++f)
            gl.frame([&] { plot.plot(); });
        const std::vector<uint8_t> px = gl.readPixels();
        // Red in the middle of the hole, between the two levels: the ramp across it.
        const int inHole = TestSupport::countColor(px, gl.width(), int(top.x) - 1, int(top.y) + 3, int(top.x) + 2,
                                                   int(bottom.y) - 3, Rgba{255, 0, 0, 255}, 90);
        if (c.broken)
            EXPECT_EQ(inHole, 0);
        else
            EXPECT_GT(inHole, 0);
        const auto faults = TestSupport::checkDrawnFrame();
        EXPECT_TRUE(faults.empty()) << TestSupport::describe(faults);
    }
}

// A track in a plane (one scale on both axes) first shows with a margin on
// every side, as a fit gives it, not touching the plot's sides.
TEST(PlotPanels, ATrackFirstShowsWithAMarginAllRound)
{
    TestSupport::HeadlessImGui gui(900, 500);
    DataPlotState plot;
    plot.title = "Northing/Easting##margin";
    plot.equalAspect = true;
    DataPlotState::AxisSetup s;
    s.label = "track";
    s.color = RED;
    for (int i = 0; i <= 100; ++i)
    {
        s.xValues.push_back(double(i));
        s.yValues.push_back(0.01 * double(i)); // wide and flat: x sets the scale
    }
    plot.axisSetups.push_back(s);
    Plot::Rect shown{};
    plot.overlayCallback = [&](DataPlotState&) { shown = Plot::GetPlotLimits(); };
    for (int f = 0; f < 4; ++f)
        gui.frame([&] { plot.plot(); });
    // A margin a user sees: a few hundredths of the track's width each side.
    EXPECT_LT(shown.x.min, -2.0) << shown.x.min << " .. " << shown.x.max;
    EXPECT_GT(shown.x.max, 102.0) << shown.x.min << " .. " << shown.x.max;
    EXPECT_LT(shown.y.min, 0.0);
    EXPECT_GT(shown.y.max, 1.0);
}

TEST(PlotPanels, TypeTwoDrawsAxesOnlyAndMembersLoseTheirOverlay)
{
    if (!GlFixture::available())
        GTEST_SKIP() << "no display";
    GlFixture gl(900, 700);
    ASSERT_TRUE(gl.ok());
    int ownOverlay = 0;
    auto member = [&](int16_t type, const char* title) {
        DataPlotState p;
        p.title = title;
        p.plotType = type;
        p.axisSetups.push_back(series(50, [](double) { return 0.5; }));
        p.overlayCallback = [&](DataPlotState&) { ++ownOverlay; };
        return p;
    };
    // Alone, its overlay runs; inside a stacked plot the expand button replaces it.
    DataPlotState alone = member(2, "Alone##panels");
    alone.height = 300;
    Widget::MultiDataPlotState stacked;
    stacked.height = 350;
    stacked.plots = {member(0, "Line##panels"), member(2, "Nothing##panels")};
    for (int f = 0; f < 3; ++f)
        gl.frame([&] {
            alone.plot();
            stacked.plot();
        });
    EXPECT_EQ(ownOverlay, 3);
    const std::vector<uint8_t> px = gl.readPixels();
    const int w = gl.width();
    EXPECT_EQ(TestSupport::countColor(px, w, 0, 0, w, 300, Rgba{255, 0, 0, 255}, 60), 0) << "type 2 alone";
    EXPECT_GT(TestSupport::countColor(px, w, 0, 300, w, 475, Rgba{255, 0, 0, 255}, 60), 20) << "the line plot";
    EXPECT_EQ(TestSupport::countColor(px, w, 0, 480, w, 650, Rgba{255, 0, 0, 255}, 60), 0) << "type 2 member";
    if (HasFailure())
        gl.savePng(std::string(TL_BINARY_DIR) + "/panels_types.png");
}

// Three members with different spans: they show one x range, all of their
// spans at first; a wheel zoom
// over any of them (expanded or not) moves all, and a stack rebuilt between
// frames (as Replot does) frees nothing a member still writes to.
TEST(PlotPanels, StackedMembersShareTheirXRange)
{
    TestSupport::HeadlessImGui gui(900, 900);
    const double spans[] = {100.0, 50.0, 200.0};
    Plot::Range shown[3];
    ImVec2 centre[3];
    auto build = [&] {
        auto stack = std::make_unique<Widget::MultiDataPlotState>();
        stack->title = "Stack##panels";
        stack->height = 800;
        for (int i = 0; i < 3; ++i)
        {
            DataPlotState p;
            p.title = "Member " + std::to_string(i) + "##panels";
            DataPlotState::AxisSetup s;
            for (int k = 0; k <= 100; ++k)
            {
                s.xValues.push_back(spans[i] * k / 100.0);
                s.yValues.push_back(std::sin(k / 10.0));
            }
            p.axisSetups.push_back(s);
            p.setupCallback = [&, i](DataPlotState& self) {
                Plot::SetupAxes(self.xLabel.c_str(), self.yLabel.c_str());
                const Plot::Rect r = Plot::GetPlotLimits();
                shown[i] = r.x;
                centre[i] = Plot::PlotToPixels((r.x.min + r.x.max) / 2, (r.y.min + r.y.max) / 2);
            };
            stack->plots.push_back(std::move(p));
        }
        return stack;
    };
    std::unique_ptr<Widget::MultiDataPlotState> stack = build();
    auto frames = [&](int n) {
        for (int f = 0; f < n; ++f)
            gui.frame([&] { stack->plot(); });
    };
    auto zoomOver = [&](int member) {
        ImGui::GetIO().MousePos = centre[member];
        frames(2);
        ImGui::GetIO().MouseWheel = 1;
        frames(1);
        ImGui::GetIO().MouseWheel = 0;
        frames(2);
    };
    auto together = [&](const char* when) {
        for (int i = 1; i < 3; ++i)
        {
            EXPECT_DOUBLE_EQ(shown[i].min, shown[0].min) << when << ", member " << i;
            EXPECT_DOUBLE_EQ(shown[i].max, shown[0].max) << when << ", member " << i;
        }
    };
    frames(3);
    together("first frames");
    // The span of all members, not the first one's, with a fit's margin.
    EXPECT_NEAR(shown[0].min, -10.0, 1e-9);
    EXPECT_NEAR(shown[0].max, 210.0, 1e-9);

    double before = shown[0].size();
    zoomOver(1);
    EXPECT_LT(shown[1].size(), 0.95 * before) << "the wheel zoomed nothing";
    together("zoomed over the second");

    // Expanded, the member drawn alone still moves the others' range.
    stack->expandedIndex = 2;
    frames(2);
    before = shown[2].size();
    zoomOver(2);
    EXPECT_LT(shown[2].size(), 0.95 * before);
    const Plot::Range expanded = shown[2];
    stack->expandedIndex = -1;
    frames(2);
    EXPECT_DOUBLE_EQ(shown[0].min, expanded.min);
    EXPECT_DOUBLE_EQ(shown[0].max, expanded.max);
    together("collapsed again");

    // Rebuilt: the old stack is gone, the new one links as before.
    stack = build();
    frames(3);
    together("rebuilt");
    before = shown[0].size();
    zoomOver(0);
    EXPECT_LT(shown[0].size(), 0.95 * before);
    together("zoomed after the rebuild");
}

// Low members of a stack with long y labels: each label is drawn whole, and
// along its own plot's data area, never into the plot above or below.
TEST(PlotPanels, LongYLabelsStayBesideTheirOwnPlot)
{
    TestSupport::HeadlessImGui gui(900, 700);
    const char* labels[] = {"[1-Init, 2-VG, 3-AHRS, 4-Full Nav]", "[1-Stable, 2-Converging, 3-Recovering]",
                            "[0-Valid, >0-Warning]"};
    Widget::MultiDataPlotState stack;
    stack.height = 360;
    float top[3] = {}, bottom[3] = {};
    for (int i = 0; i < 3; ++i)
    {
        DataPlotState p;
        p.title = "Q" + std::to_string(i) + "##labels";
        p.yLabel = labels[i];
        p.showLegend = false;
        p.axisSetups.push_back(series(20, [](double) { return 1.0; }));
        p.setupCallback = [&, i](DataPlotState& self) {
            Plot::SetupAxes(self.xLabel.c_str(), self.yLabel.c_str());
            top[i] = Plot::GetPlotPos().y;
            bottom[i] = top[i] + Plot::GetPlotSize().y;
        };
        stack.plots.push_back(std::move(p));
    }
    for (int f = 0; f < 3; ++f)
        gui.frame([&] { stack.plot(); });
    ASSERT_LT(bottom[0] - top[0], ImGui::CalcTextSize(labels[0]).x) << "the labels must need wrapping";
    int pieces = 0;
    for (const TestSupport::TextRun& r : TestSupport::drawnText())
    {
        // A piece of some member's label lies along that member's data area.
        bool piece = false, beside = false;
        for (int i = 0; i < 3; ++i)
            if (r.text.size() > 2 && std::string(labels[i]).find(r.text) != std::string::npos)
            {
                piece = true;
                beside |= r.bounds.min.y >= top[i] - 1 && r.bounds.max.y <= bottom[i] + 1;
            }
        if (!piece)
            continue;
        ++pieces;
        EXPECT_FALSE(r.cut) << r.text;
        EXPECT_TRUE(beside) << r.text << " at y " << r.bounds.min.y << " to " << r.bounds.max.y;
    }
    EXPECT_GE(pieces, 6) << "each label in two lines or more";
}

// A plot with nothing to draw says why on its data area, whole; one with
// points does not.
TEST(PlotPanels, AnEmptyPlotSaysWhyOnThePlot)
{
    TestSupport::HeadlessImGui gui(900, 600);
    const struct
    {
        const char* name;
        size_t      points;
        bool        said;
    } cases[] = {{"no series", SIZE_MAX, true}, {"an empty series", 0, true}, {"points", 20, false}};
    for (const auto& c : cases)
    {
        DataPlotState p;
        p.title = std::string(c.name) + "##empty";
        p.emptyReason = "No data: 7 filter (0x82) packets were not stored.";
        if (c.points != SIZE_MAX)
            p.axisSetups.push_back(c.points ? series(c.points, [](double) { return 1.0; }) : DataPlotState::AxisSetup{});
        ImVec2 at, size;
        p.overlayCallback = [&](DataPlotState&) {
            at = Plot::GetPlotPos();
            size = Plot::GetPlotSize();
        };
        for (int f = 0; f < 3; ++f)
            gui.frame([&] { p.plot(); });
        bool said = false;
        for (const TestSupport::TextRun& r : TestSupport::drawnText())
            if (r.text.find("No data") != std::string::npos)
            {
                said = true;
                EXPECT_FALSE(r.cut) << c.name;
                EXPECT_TRUE(r.bounds.min.x >= at.x && r.bounds.max.x <= at.x + size.x && r.bounds.min.y >= at.y
                            && r.bounds.max.y <= at.y + size.y)
                    << c.name << ": outside the data area";
            }
        EXPECT_EQ(said, c.said) << c.name;
    }
}

// Dense noise (hundreds of samples per pixel column) is a solid band: every
// column inked over most of the band's height, none left blank between the
// columns' lines (the coarse copies and the line joins left many).
TEST(PlotPanels, DenseNoiseIsDrawnWithoutGaps)
{
    if (!GlFixture::available())
        GTEST_SKIP() << "no display";
    GlFixture gl(900, 500);
    ASSERT_TRUE(gl.ok());
    DataPlotState plot;
    plot.showLegend = false;
    plot.title = "Noise##panels";
    // Uniform in [-1, 1] from a fixed linear congruential sequence.
    static unsigned seed;
    seed = 7;
    plot.axisSetups.push_back(series(200000, [](double) {
        seed = seed * 1103515245u + 12345u;
        return double((seed >> 8) % 2001) / 1000.0 - 1.0;
    }));
    ImVec2 top, bottom;
    plot.overlayCallback = [&](DataPlotState&) {
        top = Plot::PlotToPixels(0.0, 1.0);
        bottom = Plot::PlotToPixels(1000.0, -1.0);
    };
    for (int f = 0; f < 4; ++f)
        gl.frame([&] { plot.plot(); });
    const std::vector<uint8_t> px = gl.readPixels();
    int blank = 0, thin = 0, columns = 0;
    for (int x = int(top.x) + 3; x < int(bottom.x) - 3; ++x, ++columns)
    {
        const int inked = TestSupport::countColor(px, gl.width(), x, int(top.y) + 2, x + 1, int(bottom.y) - 2,
                                                  Rgba{255, 0, 0, 255}, 90);
        blank += inked == 0;
        thin += inked < 0.8 * (bottom.y - top.y - 4);
    }
    EXPECT_EQ(blank, 0) << "of " << columns << " columns";
    EXPECT_LT(thin, columns / 12) << "of " << columns << " columns";
    if (HasFailure())
        gl.savePng(std::string(TL_BINARY_DIR) + "/panels_noise.png");
}

} // namespace
