#pragma once
// Plot layer arithmetic without ImGui state: axis mapping, tick choice,
// line thinning and bar placement. Kept apart so it is tested headless.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "widgets/plot/plot.h"

namespace Plot {

// Maps data values of one axis to pixels; a log axis maps log10 of the value.
struct AxisMap {
    double lo = 0, hi = 1;          // range in data units
    double pix_lo = 0, pix_hi = 1;  // pixels of lo and hi (pix_hi < pix_lo for y)
    Scale scale = Scale_Linear;

    static AxisMap make(double lo, double hi, double pix_lo, double pix_hi, Scale scale);
    static double forward(double v, Scale s);  // data -> transformed; NaN stays NaN
    static double inverse(double t, Scale s);  // transformed -> data
    void update();                             // call after changing the fields above
    double toPixel(double v) const
    {
        if (scale == Scale_Linear) return pix_lo + (v - t0_) * k_;
        return pix_lo + (forward(v, scale) - t0_) * k_;
    }
    double fromPixel(double pix) const;
    double offset() const { return t0_; }  // transformed value at pix_lo
    double gain() const { return k_; }     // pixels per transformed unit

private:
    double t0_ = 0, k_ = 1;
};

struct Tick {
    double value = 0;
    bool major = true;
    std::string label;  // empty for minor ticks
};

// "Nice" step (1, 2 or 5 times a power of ten) for about target_count intervals.
double niceStep(double span, int target_count);
std::vector<Tick> linearTicks(const Range& range, int target_count);
// Decades as labelled major ticks and 2..9 as minor ticks; falls back to
// linear ticks when the range spans less than one decade.
std::vector<Tick> logTicks(const Range& range, int target_count);
// The same into `out` (replacing its contents): a plot rebuilds its ticks
// every frame into the same vector, which then allocates nothing.
void linearTicks(const Range& range, int target_count, std::vector<Tick>& out);
void logTicks(const Range& range, int target_count, std::vector<Tick>& out);
std::string formatTickLabel(double value, double step);

// Where an axis's tick labels stand, for spacing them: pixels of the range's
// ends, the span labels are kept inside (an x label is pushed back inside it
// at the frame's edges; pass -inf/inf where they are not), the least room
// between two labels, and each label's extent along the axis.
struct TickLayout {
    double pix_lo = 0, pix_hi = 1;
    double edge_lo = -INFINITY, edge_hi = INFINITY;
    float gap = 0;
};
// Ticks (as linearTicks/logTicks, into `out`) as dense as `target_count`
// allows while no two labels come closer than layout.gap and, where the
// axis holds two labels apart at all, with at least two labels: a lone
// label gives no scale. `extent` measures a label along the axis.
template <class Extent>
void spacedTicks(const Range& range, Scale scale, int target_count, const TickLayout& layout, Extent&& extent,
                 std::vector<Tick>& out);

// Range fitted to the data extents; an empty or zero-width extent is widened
// so that a single value still shows.
Range fitRange(double data_min, double data_max, Scale scale);
// Zoom about an anchor (data units): factor < 1 zooms in.
Range zoomRange(const Range& r, double anchor, double factor, Scale scale);
// Keeps a range valid for its scale (positive for log, min < max).
Range sanitizeRange(Range r, Scale scale);
// One scale (units per pixel) on both axes of an area of width x height
// pixels, each range changed about its centre. keep: 0 keeps x and fits y to
// it, 1 the other way; -1 gives both the coarser scale, so nothing shown
// before leaves the view.
void equalScale(Range& x, Range& y, double width, double height, int keep);

// Thins a polyline in pixel space. Each run of consecutive points in the
// same pixel column is reduced to its lowest and highest point, in the order
// they occurred (about two points per column), so every column keeps its
// extremes; the first and last point of each segment are kept exactly. A NaN coordinate ends the
// current segment; a segment of one point draws nothing and is dropped.
// Columns left of vis_lo or right of vis_hi fold into one column per side, so
// a long series far outside the view costs a few points.
//
// xy holds count points as x0, y0, x1, y1, ... in pixels; sink(const
// std::vector<float>& seg) receives each segment in the same layout.
// Returns the number of points passed to the sink.
template <class Sink>
size_t thinPolyline(int count, const double* xy, double vis_lo, double vis_hi, Sink&& sink)
{
    static thread_local std::vector<float> seg;
    seg.clear();
    const double LIM = 1e7;  // keeps far off-screen coordinates within float range
    const double vlo = std::isfinite(vis_lo) ? std::floor(vis_lo) - 1 : -LIM;
    const double vhi = std::isfinite(vis_hi) ? std::floor(vis_hi) + 1 : LIM;
    auto clampf = [&](double v) { return (float)(v < -LIM ? -LIM : (v > LIM ? LIM : v)); };
    auto push = [&](int k) {
        seg.push_back(clampf(xy[2 * k]));
        seg.push_back(clampf(xy[2 * k + 1]));
    };
    size_t out = 0;
    auto endSegment = [&] {
        if (seg.size() >= 4) {
            out += seg.size() / 2;
            sink(seg);
        }
        seg.clear();
    };
    int i = 0;
    while (i < count) {
        const double x = xy[2 * i], y = xy[2 * i + 1];
        if (std::isnan(x) || std::isnan(y)) {
            endSegment();
            ++i;
            continue;
        }
        // Pixel span of this point's column; folded columns reach to infinity.
        const double c = std::floor(x);
        double lo = c, hi = c + 1;
        if (c <= vlo) {
            lo = -INFINITY;
            hi = vlo + 1;
        } else if (c >= vhi) {
            lo = vhi;
            hi = INFINITY;
        }
        const int start = i;
        int imin = i, imax = i;
        double mn = y, mx = y;
        ++i;
        // Integer selects compile to conditional moves: noisy data would make
        // branches here mispredict on every other point.
        while (i < count) {
            const double x2 = xy[2 * i], y2 = xy[2 * i + 1];
            if (!(x2 >= lo && x2 < hi) || y2 != y2) break;
            imin = y2 < mn ? i : imin;
            mn = std::min(mn, y2);
            imax = y2 > mx ? i : imax;
            mx = std::max(mx, y2);
            ++i;
        }
        const int a = std::min(imin, imax), b = std::max(imin, imax), last = i - 1;
        if (seg.empty() && a != start) push(start);
        push(a);
        if (b != a) push(b);
        const bool segment_ends = i >= count || std::isnan(xy[2 * i]) || std::isnan(xy[2 * i + 1]);
        if (segment_ends && last != b) push(last);
    }
    endSegment();
    return out;
}

// Bar item of a bar group: centre and width in x data units.
struct BarPlacement {
    double center = 0;
    double width = 0;
};
BarPlacement barGroupPlacement(int item, int item_count, int group, double group_size, double shift);

// Visible text of an item or plot label: everything before "##".
std::string visibleLabel(const char* label);
// The same into `out`, reusing its storage.
void assignVisibleLabel(std::string& out, const char* label);


// Worst crowding of the labels of `ticks` laid out by `layout`: the largest
// (room needed / room there) between neighbours, 0 when none crowd; and the
// number of labels.
template <class Extent>
double tickCrowding(const std::vector<Tick>& ticks, const Range& range, Scale scale, const TickLayout& layout,
                    Extent&& extent, int* labels)
{
    const AxisMap map = AxisMap::make(range.min, range.max, layout.pix_lo, layout.pix_hi, scale);
    double worst = 0, prev_end = 0, prev_centre = 0;
    int n = 0;
    for (const Tick& t : ticks) {
        if (t.label.empty()) continue;
        const double c = map.toPixel(t.value), w = extent(t.label);
        // Centred on its tick, kept inside the edges.
        double a = c - w / 2;
        a = std::max(layout.edge_lo, std::min(a, layout.edge_hi - w));
        const double b = a + w;
        if (n > 0) {
            // Labels come in order of value; pixels may run either way.
            const double room = layout.pix_hi >= layout.pix_lo ? a - prev_end : prev_end - b;
            const double apart = std::fabs(c - prev_centre);
            const double needed = layout.gap;
            if (room < needed) worst = std::max(worst, apart > 0 ? (apart + needed - room) / apart : 1e9);
        }
        prev_end = layout.pix_hi >= layout.pix_lo ? b : a;
        prev_centre = c;
        ++n;
    }
    if (labels) *labels = n;
    return worst;
}

template <class Extent>
void spacedTicks(const Range& range, Scale scale, int target_count, const TickLayout& layout, Extent&& extent,
                 std::vector<Tick>& out)
{
    auto build = [&](int t) {
        if (scale == Scale_Log10) logTicks(range, t, out);
        else linearTicks(range, t, out);
    };
    // Fewer ticks while labels crowd, each try cut by how much they crowd.
    int t = std::max(1, target_count), labels = 0, best = -1;
    for (int tries = 0; tries < 12; ++tries) {
        build(t);
        const double crowd = tickCrowding(out, range, scale, layout, extent, &labels);
        if (crowd == 0) {
            best = t;
            break;
        }
        if (t == 1) break;
        t = std::max(1, std::min(t - 1, (int)std::floor(t / crowd)));
    }
    if (best >= 0 && labels >= 2) return;
    // One label or none: more ticks, their labels still half the room apart
    // (a reader tells two numbers apart from a space on).
    TickLayout relaxed = layout;
    relaxed.gap = layout.gap / 2;
    // Where no step of 1, 2 or 5 gives two that fit (a range of 9 in 100
    // pixels: one label at 5, or four crowded at 2), every k-th tick of a
    // finer step keeps its label, the others stay as unlabelled minor ticks.
    for (int more = std::max(best, 1) + 1; more <= std::max(best, 1) + 8; ++more) {
        for (int every = 1; every <= 4; ++every) {
            build(more);
            if (every > 1) {
                int k = 0;
                for (Tick& t : out)
                    if (!t.label.empty() && k++ % every != 0) {
                        t.label.clear();
                        t.major = false;
                    }
            }
            if (tickCrowding(out, range, scale, relaxed, extent, &labels) == 0 && labels >= 2) return;
        }
    }
    build(best >= 0 ? best : 1);
}

}  // namespace Plot
