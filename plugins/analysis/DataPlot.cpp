#include "plugins/analysis/DataPlot.h"

#include <imgui_internal.h>

#include "app/ui-style/colors.h"
#include "app/ui-style/icons.h"
#include "app/ui-style/style_class.h"
#include "widgets/plot/plot.h"
#include "widgets/plot/plot_math.h"
#include "widgets/toolkit/item_locator.h"
#include "widgets/toolkit/top_most.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include <sys/mman.h>

namespace Widget {

namespace {

// Series shorter than this are drawn as they are.
constexpr size_t REDUCE_FROM = 8192;
// The first copy keeps two points of each 8; each further one is made from
// the one before, 16 of its points to a bucket: 8 times coarser each time.
constexpr size_t FIRST_BUCKET = 8;
constexpr size_t NEXT_BUCKET = 16;
constexpr size_t LEVELS = 4;

// Lowest and highest point of each bucket, in x order; a bucket holding a
// NaN ends with one, so gaps stay gaps.
void reduceLevel(const double* x, const double* y, size_t n, size_t bucket, std::vector<double>& outX,
                 std::vector<double>& outY)
{
    outX.clear();
    outY.clear();
    outX.reserve(2 * (n / bucket + 1));
    outY.reserve(2 * (n / bucket + 1));
    for (size_t start = 0; start < n; start += bucket)
    {
        const size_t end = std::min(n, start + bucket);
        size_t lo = end;
        size_t hi = end;
        bool gap = false;
        for (size_t i = start; i < end; ++i)
        {
            if (std::isnan(y[i]))
            {
                gap = true;
                continue;
            }
            if (lo == end || y[i] < y[lo])
                lo = i;
            if (hi == end || y[i] > y[hi])
                hi = i;
        }
        if (lo != end)
        {
            const size_t first = std::min(lo, hi);
            const size_t second = std::max(lo, hi);
            outX.push_back(x[first]);
            outY.push_back(y[first]);
            if (second != first)
            {
                outX.push_back(x[second]);
                outY.push_back(y[second]);
            }
        }
        if (gap)
        {
            outX.push_back(x[end - 1]);
            outY.push_back(std::nan(""));
        }
    }
}

// A step in x longer than this many sample intervals is a hole in the data:
// the line is not drawn across it.
constexpr double GAP_INTERVALS = 5.0;

// The typical step of ascending x: the median of the positive steps.
double typicalInterval(const double* x, size_t n)
{
    std::vector<double> steps;
    // Every step of a short series, an even sample of a long one.
    const size_t stride = std::max<size_t>(1, n / 8192);
    for (size_t i = stride; i < n; i += stride)
    {
        const double d = x[i] - x[i - stride];
        if (d > 0 && std::isfinite(d))
            steps.push_back(d / double(stride));
    }
    if (steps.empty())
        return 0;
    std::nth_element(steps.begin(), steps.begin() + steps.size() / 2, steps.end());
    return steps[steps.size() / 2];
}

// Indices i of x where x[i] - x[i - 1] exceeds `longest`.
void breaksOf(const double* x, size_t n, double longest, std::vector<size_t>& out)
{
    out.clear();
    if (!(longest > 0))
        return;
    for (size_t i = 1; i < n; ++i)
        if (x[i] - x[i - 1] > longest)
            out.push_back(i);
}

void prepareBreaks(DataPlotState::Breaks& b, const DataPlotState::AxisSetup& s)
{
    const double* x = s.xValues.data();
    const size_t n = s.xValues.size();
    if (b.source == x && b.size == n)
        return;
    b = DataPlotState::Breaks();
    b.source = x;
    b.size = n;
    for (size_t i = 1; i < n; ++i)
        if (!(x[i] >= x[i - 1]))
            return; // not ascending: drawn as it is
    b.interval = typicalInterval(x, n);
    breaksOf(x, n, GAP_INTERVALS * b.interval, b.at);
}

void prepare(DataPlotState::Reduced& r, const DataPlotState::AxisSetup& s, double interval)
{
    const double* x = s.xValues.data();
    const double* y = s.yValues.data();
    const size_t n = s.xValues.size();
    if (r.source == x && r.size == n)
        return;
    r = DataPlotState::Reduced();
    r.source = x;
    r.size = n;
    r.ascending = std::isfinite(x[0]);
    for (size_t i = 1; i < n && r.ascending; ++i)
        r.ascending = std::isfinite(x[i]) && x[i] >= x[i - 1];
    if (!r.ascending)
        return;
    r.xMin = x[0];
    r.xMax = x[n - 1];
    bool any = false;
    for (size_t i = 0; i < n; ++i)
        if (std::isfinite(y[i]))
        {
            r.yMin = any ? std::min(r.yMin, y[i]) : y[i];
            r.yMax = any ? std::max(r.yMax, y[i]) : y[i];
            any = true;
        }
    r.x.resize(LEVELS);
    r.y.resize(LEVELS);
    reduceLevel(x, y, n, FIRST_BUCKET, r.x[0], r.y[0]);
    for (size_t level = 1; level < LEVELS; ++level)
        reduceLevel(r.x[level - 1].data(), r.y[level - 1].data(), r.x[level - 1].size(), NEXT_BUCKET, r.x[level],
                    r.y[level]);
    // A coarser copy's points stand up to two buckets apart: only holes longer than that break it.
    r.breaks.resize(LEVELS);
    double bucket = double(FIRST_BUCKET);
    for (size_t level = 0; level < LEVELS; ++level, bucket *= double(NEXT_BUCKET))
        breaksOf(r.x[level].data(), r.x[level].size(), std::max(GAP_INTERVALS, 2 * bucket) * interval,
                 r.breaks[level]);
}

// [first, last) of the points within [min, max], with one neighbour each side.
std::pair<size_t, size_t> visible(const double* x, size_t n, double min, double max)
{
    size_t first = static_cast<size_t>(std::lower_bound(x, x + n, min) - x);
    size_t last = static_cast<size_t>(std::upper_bound(x, x + n, max) - x);
    if (first > 0)
        --first;
    if (last < n)
        ++last;
    return {first, std::max(first, last)};
}

} // namespace

void SeriesValues::reserve(size_t n)
{
    m_values->reserve(n);
    constexpr uintptr_t HUGE_PAGE = uintptr_t(2) << 20;
    const uintptr_t begin = (reinterpret_cast<uintptr_t>(m_values->data()) + HUGE_PAGE - 1) & ~(HUGE_PAGE - 1);
    const uintptr_t end = (reinterpret_cast<uintptr_t>(m_values->data() + m_values->capacity())) & ~(HUGE_PAGE - 1);
    if (end > begin)
        madvise(reinterpret_cast<void*>(begin), end - begin, MADV_HUGEPAGE); // a hint: refused means small pages
}

bool DataPlotState::automaticXRange(double& min, double& max) const
{
    // Every series, not the first: compared recordings differ in length.
    bool any = false;
    for (const AxisSetup& s : axisSetups)
    {
        if (!s.drawable())
            continue;
        // The series' extent, not its ends: a series that is not ascending
        // must not give an empty or reversed axis.
        for (double x : s.xValues)
        {
            if (!std::isfinite(x))
                continue;
            min = any ? std::min(min, x) : x;
            max = any ? std::max(max, x) : x;
            any = true;
        }
    }
    return any;
}

bool DataPlotState::reducible(const AxisSetup& s) const
{
    return s.xValues.size() >= REDUCE_FROM && (plotType == Line || plotType == Scatter);
}

void DataPlotState::prepareDrawing()
{
    cachedXRange();
    m_reduced.resize(axisSetups.size());
    m_breaks.resize(axisSetups.size());
    for (size_t i = 0; i < axisSetups.size(); ++i)
        if (axisSetups[i].drawable())
        {
            prepareBreaks(m_breaks[i], axisSetups[i]);
            if (reducible(axisSetups[i]))
                prepare(m_reduced[i], axisSetups[i], m_breaks[i].interval);
        }
}

bool DataPlotState::drawingPrepared() const
{
    if (xRangeKey() != std::make_pair(m_xRange.source, m_xRange.size))
        return false;
    for (size_t i = 0; i < axisSetups.size(); ++i)
    {
        const AxisSetup& s = axisSetups[i];
        if (s.drawable() && reducible(s) &&
            (i >= m_reduced.size() || m_reduced[i].source != s.xValues.data() || m_reduced[i].size != s.xValues.size()))
            return false;
        if (s.drawable() &&
            (i >= m_breaks.size() || m_breaks[i].source != s.xValues.data() || m_breaks[i].size != s.xValues.size()))
            return false;
    }
    return true;
}

void DataPlotState::plot()
{
    ImVec2 size = ImGui::GetContentRegionAvail();
    if (width > 0.0f)
        size.x = width;
    if (height > 0.0f)
        size.y = height;
    ImGui::BeginGroup();
    const Plot::PlotFlags flags = Plot::PlotFlags_NoMenus | (showLegend ? 0 : Plot::PlotFlags_NoLegend)
        | (equalAspect ? Plot::PlotFlags_Equal : 0);
    if (Plot::BeginPlot(title.c_str(), size, flags))
    {
        ImGui::PushStyleColor(ImGuiCol_WindowBg, ImVec4(1, 1, 1, 1));
        const XRange& range = cachedXRange();
        if (range.found)
        {
            // The margin a fit gives, not the bare extent: the first and last
            // samples would be drawn on the plot's border.
            const Plot::Range fitted = Plot::fitRange(range.min, range.max, Plot::Scale_Linear);
            Plot::SetupAxisLimits(Plot::Axis_X1, fitted.min, fitted.max, ImGuiCond_Once);
        }
        // Ours until EndPlot has written it back, whatever happens to the
        // stack. A member without data would hand the others its empty axis.
        const std::shared_ptr<SharedRange> link = linkedX;
        if (link && (range.found || (std::isfinite(link->min) && std::isfinite(link->max))))
            Plot::SetupAxisLinks(Plot::Axis_X1, &link->min, &link->max);
        if (setupCallback)
            setupCallback(*this);
        else
        {
            Plot::SetupAxes(xLabel.c_str(), yLabel.c_str());
            Plot::SetupLegend(Plot::Location_NorthEast, legendFlags);
        }
        m_reduced.resize(axisSetups.size());
        bool anyPoint = false;
        m_breaks.resize(axisSetups.size());
        for (size_t i = 0; i < axisSetups.size(); ++i)
            if (axisSetups[i].drawable() && axisSetups[i].xValues.size() <= static_cast<size_t>(INT32_MAX))
            {
                drawSeries(i, axisSetups[i]);
                anyPoint = true;
            }
        ImGui::PopStyleColor();
        if (!anyPoint && !emptyReason.empty())
        {
            // Empty axes alone would not say why.
            Plot::PlotMessage(emptyReason.c_str(), IM_COL32(0, 0, 0, 255));
        }
        if (overlayCallback)
            overlayCallback(*this);
        Plot::EndPlot();
    }
    ImGui::EndGroup();
}

std::pair<const double*, size_t> DataPlotState::xRangeKey() const
{
    // Every drawable series counts: the range spans all of them.
    const double* source = axisSetups.empty() ? nullptr : axisSetups.front().xValues.data();
    size_t size = axisSetups.size();
    for (const AxisSetup& s : axisSetups)
        size += s.drawable() ? s.xValues.size() : 0;
    return {source, size};
}

const DataPlotState::XRange& DataPlotState::cachedXRange()
{
    // Taken again only when the series are others than last time.
    const auto [source, size] = xRangeKey();
    if (m_xRange.source != source || m_xRange.size != size)
    {
        m_xRange.source = source;
        m_xRange.size = size;
        m_xRange.found = automaticXRange(m_xRange.min, m_xRange.max);
    }
    return m_xRange;
}

void DataPlotState::drawSeries(size_t index, const AxisSetup& s)
{
    const double* x = s.xValues.data();
    const double* y = s.yValues.data();
    size_t first = 0;
    size_t last = s.xValues.size();
    bool partial = false;
    Reduced& r = m_reduced[index];
    Breaks& b = m_breaks[index];
    prepareBreaks(b, s);
    const std::vector<size_t>* breaks = &b.at;
    if (reducible(s))
    {
        prepare(r, s, b.interval);
        if (r.ascending)
        {
            // The finest copy that puts a few points per pixel on screen, but
            // never one too coarse for a lowest and a highest point in every
            // pixel column: dense noise would show gaps between its columns.
            const Plot::Rect limits = Plot::GetPlotLimits();
            const size_t columns = static_cast<size_t>(std::max(1.0f, Plot::GetPlotSize().x));
            const size_t budget = std::max<size_t>(1024, 4 * columns);
            std::tie(first, last) = visible(x, s.xValues.size(), limits.x.min, limits.x.max);
            for (size_t level = 0; last - first > budget && level < r.x.size(); ++level)
            {
                const auto [coarseFirst, coarseLast] = visible(r.x[level].data(), r.x[level].size(), limits.x.min,
                                                               limits.x.max);
                if (coarseLast - coarseFirst < 2 * columns)
                    break;
                x = r.x[level].data();
                y = r.y[level].data();
                breaks = &r.breaks[level];
                first = coarseFirst;
                last = coarseLast;
            }
            partial = true;
        }
    }
    const int count = static_cast<int>(last - first);
    if (plotType == Line)
    {
        // One line per stretch without a hole, under one legend entry.
        size_t start = first;
        for (auto it = std::upper_bound(breaks->begin(), breaks->end(), first); it != breaks->end() && *it < last;
             ++it)
        {
            Plot::SetNextLineStyle(s.color, 1.0f);
            Plot::PlotLine(s.label.c_str(), x + start, y + start, static_cast<int>(*it - start));
            start = *it;
        }
        Plot::SetNextLineStyle(s.color, 1.0f);
        Plot::PlotLine(s.label.c_str(), x + start, y + start, static_cast<int>(last - start));
    }
    else if (plotType == Scatter)
    {
        Plot::SetNextMarkerStyle(Plot::Marker_Circle, Plot::AUTO, ImVec4(0, 0, 0, 0), Plot::AUTO, s.color);
        Plot::PlotScatter(s.label.c_str(), x + first, y + first, count);
    }
    else
        return;
    if (partial)
    {
        // The whole series' extent, invisible, so that fitting still sees all of it.
        const double ex[] = {r.xMin, r.xMax};
        const double ey[] = {r.yMin, r.yMax};
        Plot::SetNextLineStyle(ImVec4(0, 0, 0, 0), 1.0f);
        Plot::PlotLine(("##extent" + std::to_string(index)).c_str(), ex, ey, 2, Plot::ItemFlags_NoLegend);
    }
}

void DataPlot(DataPlotState& state)
{
    state.plot();
}

void MultiDataPlotState::plot()
{
    ImVec2 size = ImGui::GetContentRegionAvail();
    ImGui::BeginGroup();
    if (width > 0.0f)
        size.x = width;
    if (height > 0.0f)
        size.y = height;
    // Each member keeps room for its title, ticks and labels and a data area
    // that holds its legend with data beside it; more than fit scroll.
    else if (expandedIndex < 0)
    {
        const float fs = ImGui::GetFontSize();
        float member = 8.0f * fs;
        for (const DataPlotState& p : plots)
        {
            float column = 0.0f;
            size_t entries = 0;
            for (const DataPlotState::AxisSetup& s : p.axisSetups)
                if (s.drawable())
                {
                    column = std::max(column, fs + 4.0f + ImGui::CalcTextSize(s.label.c_str(), nullptr, true).x);
                    ++entries;
                }
            // The data area's width, less the y ticks and label; columns as the legend lays them out.
            const float across = size.x - 6.0f * fs;
            const size_t columns = std::max<size_t>(1, static_cast<size_t>(across / (column + 10.0f)));
            const size_t rows = (entries + columns - 1) / columns;
            member = std::max(member, 5.0f * fs + static_cast<float>(rows) * (fs + 2.0f) + 2.0f * fs);
        }
        size.y = std::max(size.y, static_cast<float>(plots.size()) * member);
    }
    // Zoom or pan one member, expanded or not, and all follow; they start
    // from the span of all of them.
    const bool unset = !std::isfinite(m_sharedX->min) || !std::isfinite(m_sharedX->max);
    for (DataPlotState& member : plots)
    {
        member.linkedX = m_sharedX;
        const DataPlotState::XRange& range = member.cachedXRange();
        if (unset && range.found)
        {
            m_sharedX->min = std::isfinite(m_sharedX->min) ? std::min(m_sharedX->min, range.min) : range.min;
            m_sharedX->max = std::isfinite(m_sharedX->max) ? std::max(m_sharedX->max, range.max) : range.max;
        }
    }
    // With the margin a fit gives, as a plot alone has it.
    if (unset && std::isfinite(m_sharedX->min) && std::isfinite(m_sharedX->max))
    {
        const Plot::Range fitted = Plot::fitRange(m_sharedX->min, m_sharedX->max, Plot::Scale_Linear);
        m_sharedX->min = fitted.min;
        m_sharedX->max = fitted.max;
    }
    if (expandedIndex >= 0 && static_cast<size_t>(expandedIndex) < plots.size())
    {
        plots[expandedIndex].overlayCallback = [this](DataPlotState&) { expandButton(expandedIndex); };
        DataPlot(plots[expandedIndex]);
    }
    else if (!plots.empty() &&
             Plot::BeginSubplots(title.c_str(), static_cast<int>(plots.size()), 1, size,
                                 Plot::SubplotFlags_NoMenus | Plot::SubplotFlags_NoResize))
    {
        for (size_t i = 0; i < plots.size(); ++i)
        {
            const int32_t index = static_cast<int32_t>(i);
            plots[i].overlayCallback = [this, index](DataPlotState&) { expandButton(index); };
            DataPlot(plots[i]);
        }
        Plot::EndSubplots();
    }
    ImGui::EndGroup();
}

void MultiDataPlotState::prepareDrawing()
{
    for (DataPlotState& p : plots)
        p.prepareDrawing();
}

void MultiDataPlotState::expandButton(int32_t index)
{
    const bool expanded = expandedIndex == index;
    ImGui::SameLine();
    const ImVec2 p = ImGui::GetCursorPos();
    bool hovered = false;
    bool clicked = false;
    bool tooltip = false;
    {
        // The glyph sits in the plot's title band: outside the data area,
        // whose clip is still active while the overlay draws.
        ImGuiWindow* window = ImGui::GetCurrentWindow();
        const ImRect windowClip = window->ClipRect;
        ImGui::PushClipRect(windowClip.Min, windowClip.Max, false);
        Icon icon(20);
        const ImGuiStyle& style = ImGui::GetStyle();
        const char* glyph = expanded ? icon_square_down_left : icon_square_up_right;
        // Inside the plot's frame by a spacing, whatever the glyph's width.
        ImGui::SetCursorPos(ImVec2(p.x - ImGui::CalcTextSize(glyph).x - 2 * style.ItemSpacing.x,
                                   p.y + 0.5f * style.ItemSpacing.y));
        ImGui::PushStyleColor(ImGuiCol_Text, DARK_GREY); // 4.7:1 on the plots' grey
        ImGui::TextUnformatted(glyph);
        ImGui::PopStyleColor();
        // An item of its own over the glyph: it takes the hover before the
        // plot underneath, so a click here neither pans nor zooms.
        const ImVec2 glyphSize = ImGui::GetItemRectSize();
        ImGui::SetCursorScreenPos(ImGui::GetItemRectMin());
        ImGui::InvisibleButton("##expand", glyphSize);
        if (static_cast<size_t>(index) < plots.size())
            View::noteItem(("Expand " + plots[index].title).c_str());
        hovered = ImGui::IsItemHovered();
        clicked = ImGui::IsItemClicked(ImGuiMouseButton_Left);
        if (hovered)
            ImGui::SetMouseCursor(ImGuiMouseCursor_Hand);
        tooltip = isItemHoveredFor(HOVER_DELAY_NORMAL);
        ImGui::PopClipRect();
        // The pop takes the draw list's top, the plot's data area, for the
        // window's clip: the items after this plot need the window's own.
        window->ClipRect = windowClip;
    }
    // In the ordinary font: the icon scope has ended.
    if (tooltip)
        SetTopMostTooltip("%s", expanded ? "Collapse Plot" : "Expand Plot");
    if (clicked)
        expandedIndex = expanded ? -1 : index;
}

void MultiDataPlot(MultiDataPlotState& state)
{
    state.plot();
}

} // namespace Widget
