// Plot layer items: lines, scatter, shaded areas, bars, infinite lines, text
// and the draggable vertical line.

#include <algorithm>
#include <cmath>

#include "widgets/plot/plot_internal.h"

namespace Plot {

namespace {

// Reads sample `index` of a strided array, with stride counted in bytes so xs and ys can be fields
// of one struct. A non-zero offset treats the array as a ring: with count 5 and offset 3, index 4
// reads element 2. The second "+ count) % count" brings a negative offset back into range, so
// offset -1 makes index 0 read element 4.
template <class T>
inline double readAt(const T* data, int index, int count, int offset, int stride)
{
    int i = index;
    if (offset != 0) i = (((offset + index) % count) + count) % count;
    return (double)*(const T*)((const unsigned char*)data + (size_t)i * stride);
}

// Draws one marker centred on c, with r as its half-extent in pixels. The outline goes on after
// the fill so that it stays visible. Cross and plus have no interior and ignore the fill, and
// Marker_None falls through to the default and draws nothing.
void drawMarker(ImDrawList* dl, ImVec2 c, Marker m, float r, ImU32 fill, ImU32 outline, float w)
{
    // A fill of zero alpha means a hollow marker, so the filled shape is skipped rather than
    // submitted as invisible triangles.
    const bool filled = (fill & IM_COL32_A_MASK) != 0;
    switch (m) {
    case Marker_Circle:
        if (filled) dl->AddCircleFilled(c, r, fill, 12);
        dl->AddCircle(c, r, outline, 12, w);
        break;
    case Marker_Square:
        if (filled) dl->AddRectFilled(c - ImVec2(r, r), c + ImVec2(r, r), fill);
        dl->AddRect(c - ImVec2(r, r), c + ImVec2(r, r), outline, 0, 0, w);
        break;
    case Marker_Diamond: {
        const ImVec2 p[4] = {{c.x, c.y - r}, {c.x + r, c.y}, {c.x, c.y + r}, {c.x - r, c.y}};
        if (filled) dl->AddConvexPolyFilled(p, 4, fill);
        dl->AddPolyline(p, 4, outline, ImDrawFlags_Closed, w);
        break;
    }
    case Marker_Up:
    case Marker_Down: {
        // Screen y grows downwards, so the apex of an upward triangle needs the minus sign: with
        // c.y 100 and r 4, Marker_Up has its apex at 96 and its base at 104.
        const float s = m == Marker_Up ? -1.0f : 1.0f;
        const ImVec2 p[3] = {{c.x, c.y + s * r}, {c.x + r, c.y - s * r}, {c.x - r, c.y - s * r}};
        if (filled) dl->AddConvexPolyFilled(p, 3, fill);
        dl->AddPolyline(p, 3, outline, ImDrawFlags_Closed, w);
        break;
    }
    case Marker_Cross:
        dl->AddLine(c - ImVec2(r, r), c + ImVec2(r, r), outline, w);
        dl->AddLine(ImVec2(c.x - r, c.y + r), ImVec2(c.x + r, c.y - r), outline, w);
        break;
    case Marker_Plus:
        dl->AddLine(ImVec2(c.x - r, c.y), ImVec2(c.x + r, c.y), outline, w);
        dl->AddLine(ImVec2(c.x, c.y - r), ImVec2(c.x, c.y + r), outline, w);
        break;
    default:
        break;
    }
}

struct MarkerStyle {
    Marker marker;
    float radius, weight;
    ImU32 fill, outline;
};

// Turns the optional style fields into concrete values. AUTO colours have w = -1, so any w >= 0
// counts as a choice, including a fully transparent fill, which gives a hollow marker. Marker_None
// never overrides the fallback, so a scatter, whose fallback is a circle, cannot be made
// markerless this way.
MarkerStyle resolveMarker(const NextItemStyle& st, ImU32 item_col, Marker fallback)
{
    MarkerStyle m;
    m.marker = st.marker_set && st.marker != Marker_None ? st.marker : fallback;
    m.radius = st.marker_size > 0 ? st.marker_size : 4.0f;
    m.weight = st.marker_weight > 0 ? st.marker_weight : 1.0f;
    m.outline = st.marker_outline.w >= 0 ? ImGui::ColorConvertFloat4ToU32(st.marker_outline) : item_col;
    m.fill = st.marker_fill.w >= 0 ? ImGui::ColorConvertFloat4ToU32(st.marker_fill) : item_col;
    return m;
}

// Shared body of the PlotLine overloads and PlotLineG. It calls get(i) exactly once per point, in
// order, and works from the stored pixels afterwards, so a slow getter is not paid for twice. The
// style is taken first, before it is known whether the item is hidden, so a hidden line still uses
// up the style set for it.
template <class Get>
void lineItem(const char* label, int count, Get get, ItemFlags flags)
{
    const NextItemStyle st = takeNextStyle();
    finishSetup();
    CurrentPlot& p = cur();
    const ImU32 col = nextItemColor(st.line_col);
    const bool shown = beginItem((flags & ItemFlags_NoLegend) ? "##" : label, col);
    const AxisMap xm = xmap();
    const AxisMap ym = ymap();
    ImDrawList* dl = ImGui::GetWindowDrawList();
    const float weight = st.line_weight > 0 ? st.line_weight : 1.0f;
    // Pass 1: pixels and data extents (a tight loop the compiler can keep in
    // registers); log axes ignore non-positive values. Pass 2: thinning.
    const bool xlog = xm.scale == Scale_Log10, ylog = ym.scale == Scale_Log10;
    // The inverted start values mark "nothing seen yet": they stay inverted when no point counts,
    // which the min <= max tests at the end rely on.
    double xmin = INFINITY, xmax = -INFINITY, ymin = INFINITY, ymax = -INFINITY;
    // Holds x and y pixels interleaved, two doubles per point. The buffer is kept between calls to
    // avoid an allocation per line, so its contents are valid only until the next lineItem on this
    // thread.
    static thread_local std::vector<double> pix;
    pix.resize((size_t)std::max(count, 0) * 2);
    double* out = pix.data();
    // Mapping constants as plain locals: stores into the pixel buffer could
    // otherwise alias them and force a reload per point.
    const double xp0 = xm.pix_lo, xt0 = xm.offset(), xk = xm.gain();
    const double yp0 = ym.pix_lo, yt0 = ym.offset(), yk = ym.gain();
    for (int i = 0; i < count; ++i) {
        const Point pt = get(i);
        // std::min/max skip NaN (every comparison with it is false).
        if (!xlog || pt.x > 0) {
            xmin = std::min(xmin, pt.x);
            xmax = std::max(xmax, pt.x);
        }
        // The coordinates are judged separately: a point whose y is NaN, or not positive on a log
        // axis, still widens the x extents.
        if (!ylog || pt.y > 0) {
            ymin = std::min(ymin, pt.y);
            ymax = std::max(ymax, pt.y);
        }
        // The axis mapping written out by hand: with pix_lo 100, offset 2 and gain 50, a linear x
        // of 5 lands at 100 + (5 - 2) * 50 = 250. A NaN coordinate stays NaN in the buffer, and
        // that is what later breaks the line there.
        out[2 * i] = xp0 + ((xlog ? AxisMap::forward(pt.x, Scale_Log10) : pt.x) - xt0) * xk;
        out[2 * i + 1] = yp0 + ((ylog ? AxisMap::forward(pt.y, Scale_Log10) : pt.y) - yt0) * yk;
    }
    // Hiding a line skips only its drawing. The extents are still passed on below, so toggling it
    // in the legend does not make an auto-fitting axis jump.
    if (shown) {
        // Everything the series draws must lie between noteSeries and closeSeries, because they
        // delimit the range of indices recorded for it.
        noteSeries(label, st.marker_set ? st.marker : Marker_None);
        static thread_local std::vector<ImVec2> pts;
        thinPolyline(
            count, out, p.area.Min.x, p.area.Max.x,
            [&](const std::vector<float>& xy) {
                const size_t n = xy.size() / 2;
                pts.resize(n);
                for (size_t i = 0; i < n; ++i) pts[i] = ImVec2(xy[2 * i], xy[2 * i + 1]);
                // A polyline's join shrinks to nothing where the line turns
                // straight back (dense noise thinned to each pixel column's
                // extremes does so in most columns), and its mitre reaches
                // up to ten half-widths past a sharp peak, to the plot's
                // border: the line is broken where it turns by more than
                // 120 degrees (a mitre past twice its half-width).
                size_t start = 0;
                // The squared form tests cos < -0.5 without a square root; the dot < 0 check is
                // needed because squaring loses the sign. For a = (0, 10) and b = (1, -10), dot is
                // -100, and 10000 > 0.25 * 100 * 101 = 2525, so the line breaks. Point i ends one
                // piece and starts the next, which leaves no gap.
                for (size_t i = 1; i + 1 < n; ++i) {
                    const ImVec2 a = pts[i] - pts[i - 1], b = pts[i + 1] - pts[i];
                    const float dot = a.x * b.x + a.y * b.y;
                    if (dot < 0 && dot * dot > 0.25f * (a.x * a.x + a.y * a.y) * (b.x * b.x + b.y * b.y)) {
                        dl->AddPolyline(&pts[start], (int)(i - start + 1), col, 0, weight);
                        start = i;
                    }
                }
                dl->AddPolyline(&pts[start], (int)(n - start), col, 0, weight);
            });
        // Markers come from the full pixel buffer, not the thinned line, so no point loses its
        // marker. Non-finite positions are skipped, as are points centred outside the data area.
        if (st.marker_set && st.marker != Marker_None) {
            const MarkerStyle ms = resolveMarker(st, col, Marker_None);
            for (int i = 0; i < count; ++i) {
                const ImVec2 c((float)out[2 * i], (float)out[2 * i + 1]);
                if (std::isfinite(c.x) && std::isfinite(c.y) && p.area.Contains(c))
                    drawMarker(dl, c, ms.marker, ms.radius, ms.fill, ms.outline, ms.weight);
            }
        }
        closeSeries();
    }
    // Non-finite extents (an infinite value in the data) are ignored by extendFit.
    if (xmin <= xmax) {
        extendFit(p.x_axis, xmin);
        extendFit(p.x_axis, xmax);
    }
    if (ymin <= ymax) {
        extendFit(p.y_axis, ymin);
        extendFit(p.y_axis, ymax);
    }
}

// Shared body of PlotScatter and PlotScatterG. Unlike a line, it drops a point completely, from
// the fit too, when either coordinate is not finite. Points are neither buffered nor thinned: each
// is mapped and drawn as it is read.
template <class Get>
void scatterItem(const char* label, int count, Get get, ItemFlags flags)
{
    const NextItemStyle st = takeNextStyle();
    finishSetup();
    CurrentPlot& p = cur();
    // The outline colour stands for the series in the legend when one is set, then the line
    // colour; the fill colour is not considered.
    const ImU32 col = nextItemColor(st.marker_outline.w >= 0 ? st.marker_outline : st.line_col);
    const bool shown = beginItem((flags & ItemFlags_NoLegend) ? "##" : label, col);
    const MarkerStyle ms = resolveMarker(st, col, Marker_Circle);
    if (shown) noteSeries(label, ms.marker);
    ImDrawList* dl = ImGui::GetWindowDrawList();
    const AxisMap& xm = xmap();
    const AxisMap& ym = ymap();
    ImRect vis = p.area;
    // Widened by the marker's reach so that a marker centred just outside the area still shows the
    // part that overlaps it: 5 pixels for the default radius 4 and weight 1.
    vis.Expand(ms.radius + ms.weight);
    for (int i = 0; i < count; ++i) {
        const Point pt = get(i);
        if (!std::isfinite(pt.x) || !std::isfinite(pt.y)) continue;
        extendFit(p.x_axis, pt.x);
        extendFit(p.y_axis, pt.y);
        // Placed after extendFit so that hidden points keep counting towards the fit.
        if (!shown) continue;
        const ImVec2 c((float)xm.toPixel(pt.x), (float)ym.toPixel(pt.y));
        if (vis.Contains(c)) drawMarker(dl, c, ms.marker, ms.radius, ms.fill, ms.outline, ms.weight);
    }
    if (shown) closeSeries();
}

ImU32 fillColor(const NextItemStyle& st, ImU32 item_col)
{
    ImVec4 c = st.fill_col.w >= 0 ? st.fill_col : ImGui::ColorConvertU32ToFloat4(item_col);
    if (st.fill_alpha >= 0) c.w *= st.fill_alpha;
    return ImGui::ColorConvertFloat4ToU32(c);
}

// Fills between two curves given in pixels, one quad per step; a step where
// the curves cross is split at the crossing so each half stays convex.
void fillBetween(ImDrawList* dl, ImVec2 a0, ImVec2 a1, ImVec2 b0, ImVec2 b1, ImU32 col)
{
    // Signed gaps between the curves at the two ends of the step. Opposite signs mean a crossing,
    // at the fraction t where the gap reaches zero: d0 = 10 and d1 = -30 give t = 0.25. The
    // denominator cannot be zero there. The crossing lies on both curves only because a0 and b0
    // share an x, as do a1 and b1.
    const float d0 = a0.y - b0.y, d1 = a1.y - b1.y;
    if ((d0 > 0 && d1 < 0) || (d0 < 0 && d1 > 0)) {
        const float t = d0 / (d0 - d1);
        const ImVec2 m(a0.x + (a1.x - a0.x) * t, a0.y + (a1.y - a0.y) * t);
        dl->AddTriangleFilled(a0, m, b0, col);
        dl->AddTriangleFilled(m, a1, b1, col);
        return;
    }
    // The corners go along one curve and back along the other; listing b0 before b1 would make the
    // outline cross itself.
    const ImVec2 q[4] = {a0, a1, b1, b0};
    dl->AddConvexPolyFilled(q, 4, col);
}

// Shared body of both PlotShaded overloads. The getters are called several times for the same
// index, so they must give the same answer each time.
template <class GetX, class GetY1, class GetY2>
void shadedItem(const char* label, int count, GetX gx, GetY1 gy1, GetY2 gy2, ItemFlags flags)
{
    const NextItemStyle st = takeNextStyle();
    finishSetup();
    CurrentPlot& p = cur();
    const ImU32 item_col = nextItemColor(st.fill_col.w >= 0 ? st.fill_col : st.line_col);
    const ImU32 col = fillColor(st, item_col);
    const bool shown = beginItem((flags & ItemFlags_NoLegend) ? "##" : label, col);
    ImDrawList* dl = ImGui::GetWindowDrawList();
    const AxisMap& xm = xmap();
    const AxisMap& ym = ymap();
    // Infinite values stand for the plot's edges and must not reach toPixel. +INFINITY maps to
    // Min.y because the top of the area has the smaller pixel y.
    auto ypix = [&](double v) -> double {
        if (v == INFINITY) return p.area.Min.y;
        if (v == -INFINITY) return p.area.Max.y;
        return ym.toPixel(v);
    };
    // Runs before the hidden check so that hidden areas still count in the fit. A finite reference
    // counts too: the default y_ref of 0 pulls zero into an auto-fitting y axis, while an infinite
    // one is ignored.
    for (int i = 0; i < count; ++i) {
        extendFit(p.x_axis, gx(i));
        extendFit(p.y_axis, gy1(i));
        extendFit(p.y_axis, gy2(i));
    }
    if (!shown) return;
    for (int i = 0; i + 1 < count; ++i) {
        const double x0 = gx(i), x1 = gx(i + 1);
        const double a0 = gy1(i), a1 = gy1(i + 1), b0 = gy2(i), b1 = gy2(i + 1);
        // A NaN at either end drops the step and leaves a gap, so one bad sample removes up to two
        // steps. Infinities are let through because ypix handles them.
        if (std::isnan(x0) || std::isnan(x1) || std::isnan(a0) || std::isnan(a1) || std::isnan(b0) || std::isnan(b1))
            continue;
        const float px0 = (float)xm.toPixel(x0), px1 = (float)xm.toPixel(x1);
        fillBetween(dl, ImVec2(px0, (float)ypix(a0)), ImVec2(px1, (float)ypix(a1)), ImVec2(px0, (float)ypix(b0)),
                    ImVec2(px1, (float)ypix(b1)), col);
    }
}

// Draws one bar given in data units, for both bar items. The extents are noted before any early
// return, so a bar too small to draw still keeps its place on the x axis, and the base value
// passed as y_lo stays in view.
void barRect(double x_lo, double x_hi, double y_lo, double y_hi, ImU32 col)
{
    CurrentPlot& p = cur();
    extendFit(p.x_axis, x_lo);
    extendFit(p.x_axis, x_hi);
    extendFit(p.y_axis, y_lo);
    extendFit(p.y_axis, y_hi);
    if (!std::isfinite(y_hi)) return;
    const AxisMap& xm = xmap();
    const AxisMap& ym = ymap();
    ImVec2 a((float)xm.toPixel(x_lo), (float)ym.toPixel(y_hi));
    ImVec2 b((float)xm.toPixel(x_hi), (float)ym.toPixel(y_lo));
    // Pixel y runs against data y, and a negative bar has its value below its base, so the corners
    // are put in order before the size test.
    if (a.x > b.x) std::swap(a.x, b.x);
    if (a.y > b.y) std::swap(a.y, b.y);
    // A bar of no height covers no pixel; a chart of hundreds of columns has many.
    if (!(b.y > a.y) || !(b.x > a.x)) return;
    ImGui::GetWindowDrawList()->AddRectFilled(a, b, col);
}

}  // namespace

// ====================================== Lines ==========================================

void PlotLine(const char* label, const double* xs, const double* ys, int count, ItemFlags flags, int offset,
              int stride)
{
    lineItem(label, count,
             [=](int i) { return Point(readAt(xs, i, count, offset, stride), readAt(ys, i, count, offset, stride)); },
             flags);
}

void PlotLine(const char* label, const float* xs, const float* ys, int count, ItemFlags flags, int offset, int stride)
{
    lineItem(label, count,
             [=](int i) { return Point(readAt(xs, i, count, offset, stride), readAt(ys, i, count, offset, stride)); },
             flags);
}

// Makes x from the index: with x0 10 and xscale 0.5, values[4] is plotted at x = 12.
void PlotLine(const char* label, const double* values, int count, double xscale, double x0, ItemFlags flags)
{
    lineItem(label, count, [=](int i) { return Point(x0 + xscale * i, values[i]); }, flags);
}

void PlotLineG(const char* label, Getter getter, void* data, int count, ItemFlags flags)
{
    lineItem(label, count, [=](int i) { return getter(i, data); }, flags);
}

void PlotScatter(const char* label, const double* xs, const double* ys, int count, ItemFlags flags, int offset,
                 int stride)
{
    scatterItem(label, count,
                [&](int i) { return Point(readAt(xs, i, count, offset, stride), readAt(ys, i, count, offset, stride)); },
                flags);
}

void PlotScatterG(const char* label, Getter getter, void* data, int count, ItemFlags flags)
{
    scatterItem(label, count, [&](int i) { return getter(i, data); }, flags);
}

// The reference is simply a second curve of constant height, so crossings of ys with y_ref are
// split like any others.
void PlotShaded(const char* label, const double* xs, const double* ys, int count, double y_ref, ItemFlags flags)
{
    shadedItem(
        label, count, [&](int i) { return xs[i]; }, [&](int i) { return ys[i]; }, [&](int) { return y_ref; }, flags);
}

void PlotShaded(const char* label, const double* xs, const double* ys1, const double* ys2, int count, ItemFlags flags)
{
    shadedItem(
        label, count, [&](int i) { return xs[i]; }, [&](int i) { return ys1[i]; }, [&](int i) { return ys2[i]; },
        flags);
}

// ======================================= Bars ==========================================

void PlotBarGroups(const char* const label_ids[], const double* values, int item_count, int group_count,
                   double group_size, double shift, ItemFlags flags)
{
    // Called only to use up a pending style, which would otherwise pass to the next item; bars
    // here take their colours from the colour map.
    takeNextStyle();
    finishSetup();
    if (item_count < 1 || group_count < 1) return;
    for (int i = 0; i < item_count; ++i) {
        const ImU32 col = ImGui::ColorConvertFloat4ToU32(GetColormapColor(i));
        const bool shown = beginItem((flags & ItemFlags_NoLegend) ? "##" : label_ids[i], col);
        for (int g = 0; g < group_count; ++g) {
            // Each item has one bar in every group, and the placement depends on item_count, not
            // on how many items are visible: hiding one leaves its slot empty instead of moving
            // the others.
            const BarPlacement b = barGroupPlacement(i, item_count, g, group_size, shift);
            // With group_count 3, item 1 in group 2 reads values[5]. The cast makes the product
            // size_t, so large tables do not overflow int.
            const double v = values[(size_t)i * group_count + g];
            // A hidden item still holds the x extents at its bar centres, so the groups stay put,
            // but gives no y value, so the y axis can fit the bars that remain.
            if (!shown) {
                extendFit(cur().x_axis, b.center);
                continue;
            }
            barRect(b.center - b.width * 0.5, b.center + b.width * 0.5, 0, v, col);
        }
    }
}

void PlotBars(const char* label, const double* xs, const double* ys, int count, double bar_size, ItemFlags flags)
{
    const NextItemStyle st = takeNextStyle();
    finishSetup();
    const ImU32 col = fillColor(st, nextItemColor(st.fill_col.w >= 0 ? st.fill_col : st.line_col));
    // A hidden PlotBars returns before any extents are noted, so unlike a hidden line it has no
    // influence on the fit.
    if (!beginItem((flags & ItemFlags_NoLegend) ? "##" : label, col)) return;
    // bar_size is a width in x-axis units, split evenly about x: a bar at 3 of size 0.5 covers
    // 2.75 to 3.25.
    for (int i = 0; i < count; ++i) barRect(xs[i] - bar_size * 0.5, xs[i] + bar_size * 0.5, 0, ys[i], col);
}

// ================================ Lines across the plot ===============================

void PlotInfLines(const char* label, const double* values, int count, ItemFlags flags)
{
    const NextItemStyle st = takeNextStyle();
    finishSetup();
    CurrentPlot& p = cur();
    const ImU32 col = nextItemColor(st.line_col);
    const bool horizontal = (flags & InfLinesFlags_Horizontal) != 0;
    if (!beginItem((flags & ItemFlags_NoLegend) ? "##" : label, col)) return;
    noteSeries(label, Marker_None, true);
    ImDrawList* dl = ImGui::GetWindowDrawList();
    const float w = st.line_weight > 0 ? st.line_weight : 1.0f;
    for (int i = 0; i < count; ++i) {
        if (!std::isfinite(values[i])) continue;
        // Only the axis the value belongs to is fitted; the line runs from edge to edge of the
        // area in the other direction and has no extent there.
        if (horizontal) {
            extendFit(p.y_axis, values[i]);
            const float y = (float)ymap().toPixel(values[i]);
            dl->AddLine(ImVec2(p.area.Min.x, y), ImVec2(p.area.Max.x, y), col, w);
        } else {
            extendFit(p.x_axis, values[i]);
            const float x = (float)xmap().toPixel(values[i]);
            dl->AddLine(ImVec2(x, p.area.Min.y), ImVec2(x, p.area.Max.y), col, w);
        }
    }
    closeSeries();
}

// Centres the text on the data point, then shifts it by pix_offset. It does not call extendFit, so
// a text never widens an auto-fitting axis and may fall outside the view.
void PlotText(const char* text, double x, double y, const ImVec2& pix_offset)
{
    takeNextStyle();
    finishSetup();
    if (!text || !std::isfinite(x) || !std::isfinite(y)) return;
    const ImVec2 ts = ImGui::CalcTextSize(text);
    const ImVec2 c((float)xmap().toPixel(x), (float)ymap().toPixel(y));
    const ImVec2 at = c + pix_offset - ts * 0.5f;
    // On a backing of the plot's own colour: the grid and lines drawn under
    // a text placed among them would cross its letters.
    ImDrawList* dl = ImGui::GetWindowDrawList();
    dl->AddRectFilled(at - ImVec2(2, 0), at + ts + ImVec2(2, 0), cur().background);
    dl->AddText(at, ImGui::GetColorU32(ImGuiCol_Text), text);
}

void PlotMessage(const char* text, ImU32 color)
{
    finishSetup();
    if (!text || !*text) return;
    const CurrentPlot& p = cur();
    const ImVec2 pos = p.area.Min, size = p.area.GetSize();
    // Placed by value, it would sit wherever the axes put it; without its
    // backing, grid lines would cross its words.
    const float pad = 6.0f;
    // Text padding and a further 16 pixels are taken off the width: an area 300 wide wraps at 272.
    // The floor of 40 keeps the wrap width positive in a very narrow plot. The same value goes to
    // CalcTextSize and AddText, or the backing would not match the text.
    const float wrap = std::max(40.0f, size.x - 2 * pad - 16.0f);
    const ImVec2 ts = ImGui::CalcTextSize(text, nullptr, false, wrap);
    // Centred, but never less than pad from the top-left corner, so a message too big for the area
    // runs over at the right or bottom and its beginning stays readable.
    const ImVec2 at(pos.x + std::max(pad, (size.x - ts.x) / 2), pos.y + std::max(pad, (size.y - ts.y) / 2));
    ImDrawList* dl = ImGui::GetWindowDrawList();
    dl->AddRectFilled(at - ImVec2(pad, pad), at + ts + ImVec2(pad, pad), ImGui::GetColorU32(ImGuiCol_PopupBg));
    dl->AddRect(at - ImVec2(pad, pad), at + ts + ImVec2(pad, pad), ImGui::GetColorU32(ImGuiCol_Border));
    dl->AddText(ImGui::GetFont(), ImGui::GetFontSize(), at, color ? color : ImGui::GetColorU32(ImGuiCol_Text), text,
                nullptr, wrap);
}

// Handles the mouse first and draws afterwards, writing the new position through x. It is not a
// legend item and leaves a pending item style untouched. With inputs disabled the line is still
// drawn.
bool DragLineX(int id, double* x, const ImVec4& col, float thickness, DragToolFlags flags)
{
    finishSetup();
    CurrentPlot& p = cur();
    if (!x) return false;
    // The caller's id keeps several drag lines apart, so two lines in the same plot need different
    // ids.
    ImGui::PushID(id);
    const ImGuiID gid = ImGui::GetID("##drag_line_x");
    ImGui::PopID();
    if (!(flags & DragToolFlags_NoFit)) extendFit(p.x_axis, *x);
    const float px = (float)xmap().toPixel(*x);
    // The grab zone is wider than the line so that a thin one can be caught: thickness 1 gives 4.5
    // pixels on each side.
    const float grab = std::max(4.0f, thickness * 0.5f + 4.0f);
    const ImRect rect(ImVec2(px - grab, p.area.Min.y), ImVec2(px + grab, p.area.Max.y));
    bool hovered = false, held = false, changed = false;
    const bool inputs = !(flags & DragToolFlags_NoInputs) && !(p.flags & PlotFlags_NoInputs);
    // ItemAdd must register the rectangle before ButtonBehavior uses it, and returns false when it
    // is clipped away. The isfinite check keeps a position that cannot be mapped from becoming an
    // item.
    if (inputs && std::isfinite(px) && ImGui::ItemAdd(rect, gid)) {
        ImGui::ButtonBehavior(rect, gid, &hovered, &held, ImGuiButtonFlags_PressedOnClick);
        if ((hovered || held) && !(flags & DragToolFlags_NoCursors)) ImGui::SetMouseCursor(ImGuiMouseCursor_ResizeEW);
        if (held) {
            p.state->dragging_tool = gid;
            const ImGuiIO& io = ImGui::GetIO();
            // A press without horizontal movement changes nothing; otherwise clicking a few pixels
            // off the line would make it jump to the pointer.
            if (io.MouseDelta.x != 0) {
                // Clamped to the data area so that the line cannot be dragged out of sight.
                const float mx = std::clamp(io.MousePos.x, p.area.Min.x, p.area.Max.x);
                const double nx = xmap().fromPixel(mx);
                if (std::isfinite(nx) && nx != *x) {
                    *x = nx;
                    changed = true;
                }
            }
        }
    }
    const ImU32 c = col.w >= 0 ? ImGui::ColorConvertFloat4ToU32(col) : ImGui::GetColorU32(ImGuiCol_Text);
    // Mapped again because the drag may just have changed *x; using px would draw the line one
    // frame behind the mouse.
    const float draw_x = (float)xmap().toPixel(*x);
    ImGui::GetWindowDrawList()->AddLine(ImVec2(draw_x, p.area.Min.y), ImVec2(draw_x, p.area.Max.y), c,
                                        (hovered || held) ? thickness + 1 : thickness);
    return changed;
}

}  // namespace Plot
