/*
 * Draws two child windows side by side with a draggable divider in the gap between them. Each
 * frame lays out both panes from the shared percentage first and handles the mouse afterwards, so
 * a drag shows on the next frame. The drag state belongs to the tab, while the percentage it
 * changes belongs to all of them.
 */
#include "views/split.h"

#include "app/ui-style/colors.h"
#include "app/ui-style/font_manager.h"
#include "widgets/toolkit/controls.h"

#include <imgui.h>

#include <string>

namespace View {

float Split::m_split_percent = Split::DEFAULT_PERCENT;

float Split::dragStep(float percent, float lastOffset, float dragOffset, float width)
{
    if (width <= 0.0f)
        return percent;
    // With percent 35, offsets 10 and 30 and a width of 1000, the step is 2 percent and the result
    // 37. From 89.5, ten more pixels would give 90.5, so 89.5 stays.
    const double candidate = (double(dragOffset) - double(lastOffset)) / double(width) * 100.0 + double(percent);
    return candidate > 10.0 && candidate < 90.0 ? float(candidate) : percent;
}

void Split::draw()
{
    const float width = ImGui::GetContentRegionAvail().x;
    const ImVec2 start = ImGui::GetCursorPos();
    const float left = 0.01f * m_split_percent * width;
    const std::string base = name();

    if (ImGui::BeginChild((base + "_left").c_str(), ImVec2(left, 0), false, ImGuiWindowFlags_None))
    {
        auto font = Application::FontManager::useSize(Application::FontManager::Size20);
        drawLeftContents();
    }
    // ImGui wants EndChild even when BeginChild returned false, hence its place outside the block.
    ImGui::EndChild();

    const float pad = ImGui::GetStyle().WindowPadding.x;
    ImGui::SetCursorPos(ImVec2(start.x + left + pad, start.y));
    if (ImGui::BeginChild((base + "_right").c_str(), ImVec2(width - left - pad, 0), false, ImGuiWindowFlags_None))
    {
        auto font = Application::FontManager::useSize(Application::FontManager::Size20);
        drawRightContents();
    }
    ImGui::EndChild();

    // The divider sits in the gap between the panes (window coordinates).
    ImGui::PushStyleColor(ImGuiCol_Separator, DARK_GREY);
    // The right pane moved the cursor, so it goes back to the top before the divider is drawn in
    // the middle of the gap.
    ImGui::SetCursorPos(start);
    Widget::verticalSeparator(2.0f, start.x + left + pad - pad / 2.0f);
    ImGui::PopStyleColor();

    // This asks about the last item submitted, so no widget may come between the divider and this
    // test.
    if (ImGui::IsItemHovered(ImGuiHoveredFlags_AllowWhenBlockedByActiveItem))
    {
        ImGui::SetMouseCursor(ImGuiMouseCursor_ResizeEW);
        if (ImGui::IsMouseDoubleClicked(ImGuiMouseButton_Left))
        {
            m_split_percent = DEFAULT_PERCENT;
            if (!m_dragging)
                return;
        }
        else if (ImGui::IsMouseClicked(ImGuiMouseButton_Left))
        {
            m_dragging = true;
        }
    }
    else if (!m_dragging)
    {
        // A drag in progress gets past this point even when the pointer has left the thin divider.
        return;
    }

    if (ImGui::IsMouseDown(ImGuiMouseButton_Left))
    {
        if (ImGui::IsMouseDragging(ImGuiMouseButton_Left))
        {
            // The delta counts from the press, not from the last frame, so dragStep needs the
            // previous offset to find the movement.
            const float d = ImGui::GetMouseDragDelta(ImGuiMouseButton_Left).x;
            m_split_percent = dragStep(m_split_percent, m_last_drag_offset, d, width);
            m_last_drag_offset = d;
        }
    }
    else
    {
        m_dragging = false;
        // The next press counts from zero again; an old offset would make its first step jump.
        m_last_drag_offset = 0.0f;
    }
}

void Basic::draw()
{
    if (ImGui::BeginChild(m_id, ImVec2(0, 0), false, ImGuiWindowFlags_None))
    {
        auto font = Application::FontManager::useSize(Application::FontManager::Size16);
        drawContents();
    }
    ImGui::EndChild();
}

} // namespace View
