// Plot layer arithmetic: axis mapping (linear and log10), ticks, thinning of
// long lines, bar-group placement, fitting and zoom.

#include <gtest/gtest.h>

#include <cmath>
#include <iomanip>
#include <map>
#include <vector>

#include "widgets/plot/plot_math.h"

using namespace Plot;

TEST(PlotAxisMap, LinearAndLogMapBothWays)
{
    struct Case {
        Scale scale;
        double lo, hi, value, pixel;
    };
    const Case cases[] = {
        {Scale_Linear, 0, 10, 5, 200},      {Scale_Linear, -1, 1, -1, 100},  {Scale_Linear, -1, 1, 1, 300},
        {Scale_Log10, 1, 100, 10, 200},     {Scale_Log10, 0.1, 1000, 1, 150}, {Scale_Log10, 0.1, 1000, 100, 250},
        {Scale_Log10, 0.1, 1000, 1000, 300},
    };
    for (const Case& c : cases) {
        const AxisMap m = AxisMap::make(c.lo, c.hi, 100, 300, c.scale);
        EXPECT_NEAR(m.toPixel(c.value), c.pixel, 1e-9) << c.lo << ".." << c.hi << " v=" << c.value;
        EXPECT_NEAR(m.fromPixel(c.pixel), c.value, 1e-9 * std::max(1.0, c.value));
    }
    // Y axes run upwards: pixel of lo below pixel of hi.
    const AxisMap y = AxisMap::make(0, 1, 400, 0, Scale_Linear);
    EXPECT_DOUBLE_EQ(y.toPixel(0.25), 300);
    // NaN stays NaN on both scales so that it still breaks a line.
    EXPECT_TRUE(std::isnan(AxisMap::make(1, 10, 0, 1, Scale_Log10).toPixel(NAN)));
    // Non-positive values on a log axis are pinned far below the range, not -inf.
    EXPECT_TRUE(std::isfinite(AxisMap::make(1, 10, 0, 100, Scale_Log10).toPixel(0)));
}

TEST(PlotTicks, LinearStepsAreNiceAndLogTicksAreDecades)
{
    EXPECT_DOUBLE_EQ(niceStep(10, 5), 2);
    EXPECT_DOUBLE_EQ(niceStep(1, 10), 0.1);
    EXPECT_DOUBLE_EQ(niceStep(700, 3), 200);
    const std::vector<Tick> lin = linearTicks(Range(-0.3, 1.05), 5);
    ASSERT_FALSE(lin.empty());
    EXPECT_NEAR(lin.front().value, -0.2, 1e-12);
    EXPECT_EQ(lin.front().label, "-0.2");
    EXPECT_LE(lin.back().value, 1.05);

    const std::vector<Tick> lg = logTicks(Range(0.1, 1000), 10);
    std::vector<double> majors;
    int minors = 0;
    for (const Tick& t : lg) {
        if (t.major) majors.push_back(t.value);
        else ++minors;
    }
    ASSERT_EQ(majors.size(), 5u);
    EXPECT_NEAR(majors[0], 0.1, 1e-15);
    EXPECT_NEAR(majors[4], 1000, 1e-9);
    EXPECT_EQ(minors, 4 * 8);
    EXPECT_EQ(lg.front().label, "0.1");
    // Less than a decade: ordinary ticks.
    for (const Tick& t : logTicks(Range(2, 5), 4)) EXPECT_TRUE(t.major);
}

TEST(PlotRanges, FitZoomAndSanitize)
{
    const Range one = fitRange(3, 3, Scale_Linear);
    EXPECT_LT(one.min, 3);
    EXPECT_GT(one.max, 3);
    const Range lg = sanitizeRange(Range(-5, 100), Scale_Log10);
    EXPECT_GT(lg.min, 0);
    const Range z = zoomRange(Range(0, 10), 5, 0.5, Scale_Linear);
    EXPECT_DOUBLE_EQ(z.min, 2.5);
    EXPECT_DOUBLE_EQ(z.max, 7.5);
    // Zooming a log axis about 10 keeps 10 at the same relative place.
    const Range zl = zoomRange(Range(1, 100), 10, 0.5, Scale_Log10);
    EXPECT_NEAR(zl.min * zl.max, 100, 1e-9);
}

// One scale on both axes: the kept axis sets it, or the coarser one, each
// range changed about its centre.
TEST(PlotRanges, EqualScaleKeepsTheNamedAxisOrTheCoarserScale)
{
    struct Case {
        Range x, y;
        int keep;
        Range wantX, wantY;
    } cases[] = {
        // 400 x 200 pixels: x 0.25 per pixel, y 0.05.
        {Range(0, 100), Range(0, 10), -1, Range(0, 100), Range(-20, 30)},
        {Range(0, 100), Range(0, 10), 0, Range(0, 100), Range(-20, 30)},
        {Range(0, 100), Range(0, 10), 1, Range(40, 60), Range(0, 10)},
        {Range(0, 4), Range(-50, 50), -1, Range(-98, 102), Range(-50, 50)},
        {Range(0, 40), Range(0, 20), -1, Range(0, 40), Range(0, 20)},  // already equal
    };
    for (const Case& c : cases) {
        Range x = c.x, y = c.y;
        equalScale(x, y, 400, 200, c.keep);
        EXPECT_NEAR(x.min, c.wantX.min, 1e-9) << c.keep;
        EXPECT_NEAR(x.max, c.wantX.max, 1e-9) << c.keep;
        EXPECT_NEAR(y.min, c.wantY.min, 1e-9) << c.keep;
        EXPECT_NEAR(y.max, c.wantY.max, 1e-9) << c.keep;
        EXPECT_NEAR(x.size() / 400, y.size() / 200, 1e-12);
    }
}

namespace {
struct Collected {
    std::vector<std::vector<std::pair<float, float>>> segments;
    void operator()(const std::vector<float>& xy)
    {
        segments.emplace_back();
        for (size_t i = 0; i + 1 < xy.size(); i += 2) segments.back().emplace_back(xy[i], xy[i + 1]);
    }
};
}  // namespace

TEST(PlotLineThinner, MillionPointsKeepEveryColumnsExtremes)
{
    // A noisy series of one million points over 1000 pixel columns.
    const int n = 1000000, width = 1000;
    Collected out;
    std::vector<double> ys(n);
    std::map<int, std::pair<float, float>> col_extremes;
    uint32_t seed = 12345;
    for (int i = 0; i < n; ++i) {
        seed = seed * 1664525u + 1013904223u;
        const double x = (double)i * width / n;
        ys[i] = 300 + 200 * std::sin(i * 1e-4) + ((seed >> 8) % 1000) / 50.0;
        auto& e = col_extremes.try_emplace((int)x, (float)ys[i], (float)ys[i]).first->second;
        e.first = std::min(e.first, (float)ys[i]);
        e.second = std::max(e.second, (float)ys[i]);
    }
    std::vector<double> xy(2 * n);
    for (int i = 0; i < n; ++i) xy[2 * i] = (double)i * width / n, xy[2 * i + 1] = ys[i];
    thinPolyline(n, xy.data(), 0, width, out);
    ASSERT_EQ(out.segments.size(), 1u);
    const auto& seg = out.segments[0];
    EXPECT_LE(seg.size(), 2u * width + 2);  // the extremes of each column, plus both ends
    std::map<int, std::pair<float, float>> kept;
    for (auto [x, y] : seg) {
        auto& e = kept.try_emplace((int)x, y, y).first->second;
        e.first = std::min(e.first, y);
        e.second = std::max(e.second, y);
    }
    ASSERT_EQ(kept.size(), col_extremes.size());
    for (auto& [col, e] : col_extremes) {
        EXPECT_EQ(kept[col].first, e.first) << "column " << col;
        EXPECT_EQ(kept[col].second, e.second) << "column " << col;
    }
    // Order within the line is preserved: x never runs backwards.
    for (size_t i = 1; i < seg.size(); ++i) ASSERT_GE(seg[i].first, seg[i - 1].first);
}

TEST(PlotLineThinner, FarOffScreenPointsFoldIntoOneColumnPerSide)
{
    // A million points of which only a few hundred are inside columns 0..100.
    Collected out;
    std::vector<double> xy(2000000);
    for (int i = 0; i < 1000000; ++i) xy[2 * i] = i - 500000.0, xy[2 * i + 1] = i % 7;
    const size_t emitted = thinPolyline(1000000, xy.data(), 0, 100, out);
    EXPECT_LT(emitted, 4u * 110);
    ASSERT_EQ(out.segments.size(), 1u);
    EXPECT_EQ(out.segments[0].front().first, -500000.0f);  // the first point is kept exactly
}

TEST(PlotLineThinner, NanBreaksTheLineAndLonePointsDrawNothing)
{
    Collected out;
    const double pts[][2] = {{0, 0}, {10, 10}, {20, NAN}, {30, 5}, {40, NAN}, {50, 1}, {60, 2}, {70, 3}};
    thinPolyline(8, &pts[0][0], -INFINITY, INFINITY, out);
    ASSERT_EQ(out.segments.size(), 2u);  // (0..10), lone 30 dropped, (50..70)
    EXPECT_EQ(out.segments[0].size(), 2u);
    EXPECT_EQ(out.segments[1].front().first, 50);
    EXPECT_EQ(out.segments[1].back().first, 70);
}

TEST(PlotBarGroups, PlacementOfItemsInGroups)
{
    // Three items, group width 0.67: each bar a third of it, centred on the group.
    const double w = 0.67 / 3;
    for (int g = 0; g < 3; ++g) {
        for (int i = 0; i < 3; ++i) {
            const BarPlacement b = barGroupPlacement(i, 3, g, 0.67, 0);
            EXPECT_NEAR(b.width, w, 1e-12);
            EXPECT_NEAR(b.center, g + (i - 1) * w, 1e-12);
        }
    }
    EXPECT_NEAR(barGroupPlacement(0, 2, 0, 1.0, 0.5).center, 0.25, 1e-12);
    EXPECT_EQ(barGroupPlacement(0, 0, 0, 1, 0).width, 0);
}

TEST(PlotLabels, TextAfterDoubleHashIsHidden)
{
    EXPECT_EQ(visibleLabel("Title##id"), "Title");
    EXPECT_EQ(visibleLabel("##hidden"), "");
    EXPECT_EQ(visibleLabel("Plain"), "Plain");
    EXPECT_EQ(visibleLabel(nullptr), "");
}

// A series that barely changes is shown as the flat line it is, in the middle
// of a range its labels can tell apart; any fitted series keeps a margin
// between its extremes and the plot's border.
TEST(PlotRanges, NearConstantSeriesAreWidenedAndFitsKeepAMargin)
{
    struct Case {
        double lo, hi;
    };
    // A 0.001 s step computed from doubles (rounding noise), constants, a
    // mode that stays at 2, GPS seconds over a minute, real ranges.
    for (Case c : {Case{0.001 - 1e-11, 0.001 + 1e-11}, Case{2, 2}, Case{-1, -1}, Case{0, 0}, Case{10 - 4e-6, 10},
                   Case{0, 2}, Case{-1, 0}, Case{1.39e9, 1.39e9 + 60}, Case{45.1234567, 45.1234569}}) {
        const Range r = fitRange(c.lo, c.hi, Scale_Linear);
        const double span = c.hi - c.lo;
        SCOPED_TRACE(testing::Message() << std::setprecision(17) << c.lo << " .. " << c.hi << " -> " << r.min << " .. "
                                        << r.max);
        ASSERT_LT(r.min, c.lo);
        ASSERT_GT(r.max, c.hi);
        // The data's extremes stay inside by at least 4 % of the shown range.
        EXPECT_GE(c.lo - r.min, 0.04 * r.size());
        EXPECT_GE(r.max - c.hi, 0.04 * r.size());
        // A real range is not blown up.
        if (span > 1e-6 * std::max(std::fabs(c.lo), std::fabs(c.hi))) {
            EXPECT_LE(r.size(), 1.25 * span);
        } else {
            // Noise below what the magnitude resolves is a flat line in the middle.
            EXPECT_NEAR((r.min + r.max) / 2, (c.lo + c.hi) / 2, r.size() * 0.01);
        }
        if (span < 1e-9) {
            EXPECT_LT(span, 0.05 * r.size());
        }
        const std::vector<Tick> ticks = linearTicks(r, 6);
        ASSERT_GE(ticks.size(), 2u);
        for (size_t i = 1; i < ticks.size(); ++i) EXPECT_NE(ticks[i].label, ticks[i - 1].label);
    }
    // A log axis keeps its margin too.
    const Range lg = fitRange(1, 1000, Scale_Log10);
    EXPECT_LT(lg.min, 1);
    EXPECT_GT(lg.max, 1000);
    EXPECT_GT(lg.min, 0);
}

// However far a user zooms, neighbouring tick labels differ.
TEST(PlotTicks, LabelsNeverRepeat)
{
    for (Range r : {Range(1.39e9, 1.39e9 + 300), Range(1.2345e-5, 1.2345e-5 + 1e-9), Range(0.001, 0.001 + 1e-12),
                    Range(45.123456, 45.123457), Range(604799.5, 604800.5), Range(-3e12, 3e12), Range(1e-300, 2e-300)}) {
        const Range z = zoomRange(r, (r.min + r.max) / 2, 1e-6, Scale_Linear);
        for (const Range& shown : {r, z}) {
            const std::vector<Tick> ticks = linearTicks(shown, 8);
            SCOPED_TRACE(testing::Message() << std::setprecision(17) << shown.min << " .. " << shown.max);
            EXPECT_GE(ticks.size(), 2u);
            for (size_t i = 1; i < ticks.size(); ++i) EXPECT_NE(ticks[i].label, ticks[i - 1].label);
        }
    }
}

// The labels of one axis share one notation: small values around zero are
// not half fixed ("0.00010" or a zero of "0.00000") and half scientific ("5e-05").
TEST(PlotTicks, OneAxisOneNotation)
{
    const struct {
        Range range;
        bool scientific;
    } cases[] = {
        {Range(-1e-4, 1.2e-4), false},  // the largest label, 0.0001, still reads fixed
        {Range(-2e-6, 2e-6), true},
        {Range(-6e-5, 6e-5), true},
        {Range(-3e12, 3e12), true},
        {Range(-0.5, 0.5), false},
    };
    for (const auto& c : cases) {
        const std::vector<Tick> ticks = linearTicks(c.range, 6);
        ASSERT_GE(ticks.size(), 3u);
        for (const Tick& t : ticks) {
            if (t.value == 0) {
                // A fixed zero has the axis's decimals; beside scientific labels it is "0".
                if (c.scientific) {
                    EXPECT_EQ(t.label, "0") << c.range.min << " .. " << c.range.max;
                }
                continue;
            }
            EXPECT_EQ(t.label.find('e') != std::string::npos, c.scientific)
                << t.label << " of " << c.range.min << " .. " << c.range.max;
        }
    }
}
