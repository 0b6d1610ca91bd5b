#include "plugins/analysis/DataPlot.h"

#include "app/ui-style/icons.h"
#include "app/ui-style/style_class.h"
#include "widgets/plot/plot.h"
#include "views/item_locator.h"
#include "widgets/toolkit/top_most.h"

#include <cmath>

namespace Widget {

bool DataPlotState::automaticXRange(double& min, double& max) const
{
    for (const AxisSetup& s : axisSetups)
    {
        if (!s.drawable())
            continue;
        // The series' extent, not its ends: a series that is not ascending
        // must not give an empty or reversed axis.
        bool any = false;
        for (double x : s.xValues)
        {
            if (!std::isfinite(x))
                continue;
            min = any ? std::min(min, x) : x;
            max = any ? std::max(max, x) : x;
            any = true;
        }
        return any;
    }
    return false;
}

void DataPlotState::plot()
{
    ImVec2 size = ImGui::GetContentRegionAvail();
    if (width > 0.0f)
        size.x = width;
    if (height > 0.0f)
        size.y = height;
    ImGui::BeginGroup();
    const Plot::PlotFlags flags = showLegend ? Plot::PlotFlags_NoMenus : Plot::PlotFlags_NoMenus | Plot::PlotFlags_NoLegend;
    if (Plot::BeginPlot(title.c_str(), size, flags))
    {
        ImGui::PushStyleColor(ImGuiCol_WindowBg, ImVec4(1, 1, 1, 1));
        double min = 0.0;
        double max = 0.0;
        if (automaticXRange(min, max))
            Plot::SetupAxisLimits(Plot::Axis_X1, min, max, ImGuiCond_Once);
        if (setupCallback)
            setupCallback(*this);
        else
        {
            Plot::SetupAxes(xLabel.c_str(), yLabel.c_str());
            Plot::SetupLegend(Plot::Location_NorthEast, legendFlags);
        }
        for (const AxisSetup& s : axisSetups)
        {
            if (!s.drawable() || s.xValues.size() > static_cast<size_t>(INT32_MAX))
                continue;
            const int count = static_cast<int>(s.xValues.size());
            if (plotType == Line)
            {
                Plot::SetNextLineStyle(s.color, 1.0f);
                Plot::PlotLine(s.label.c_str(), s.xValues.data(), s.yValues.data(), count);
            }
            else if (plotType == Scatter)
            {
                Plot::SetNextMarkerStyle(Plot::Marker_Circle, Plot::AUTO, ImVec4(0, 0, 0, 0), Plot::AUTO, s.color);
                Plot::PlotScatter(s.label.c_str(), s.xValues.data(), s.yValues.data(), count);
            }
        }
        ImGui::PopStyleColor();
        if (overlayCallback)
            overlayCallback(*this);
        Plot::EndPlot();
    }
    ImGui::EndGroup();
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

void MultiDataPlotState::expandButton(int32_t index)
{
    const bool expanded = expandedIndex == index;
    ImGui::SameLine();
    const ImVec2 p = ImGui::GetCursorPos();
    bool hovered = false;
    bool clicked = false;
    bool tooltip = false;
    {
        Icon icon(20);
        const ImGuiStyle& style = ImGui::GetStyle();
        ImGui::SetCursorPos(ImVec2(p.x - ImGui::GetFontSize() - style.ItemSpacing.x, p.y + 0.5f * style.ItemSpacing.y));
        ImGui::PushStyleColor(ImGuiCol_Text, ImVec4(0.8196f, 0.8196f, 0.8196f, 1.0f));
        ImGui::TextUnformatted(expanded ? icon_square_down_left : icon_square_up_right);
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
