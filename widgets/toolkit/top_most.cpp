#include "widgets/toolkit/top_most.h"

#include "app/frame_pacing.h"
#include "app/ui-style/theme.h"
#include "widgets/toolkit/controls.h"

#include <imgui_internal.h>

#include <algorithm>
#include <chrono>
#include <cstdarg>
#include <cstring>
#include <string>

namespace Widget {

namespace {

std::vector<ImVec4> g_rects;
std::vector<ImVec4> g_previous;
std::vector<ImVec4> g_all;

void record()
{
    ImGuiWindow* window = ImGui::GetCurrentWindow();
    if (!window)
        return;
    g_rects.push_back(ImVec4(window->Pos.x, window->Pos.y, window->Pos.x + window->Size.x, window->Pos.y + window->Size.y));
}

void tooltipText(const char* fmt, va_list args)
{
    // Replaces a tooltip already set this frame, as ImGui::SetTooltip does.
    theme()[Application::Theme::TOOLTIP].push();
    // A tooltip never takes focus; said so, ImGui lets it appear beside a modal.
    ImGui::BeginTooltipEx(ImGuiTooltipFlags_OverridePreviousTooltip, ImGuiWindowFlags_NoFocusOnAppearing);
    theme()[Application::Theme::TOOLTIP].pop();
    record();
    ImGui::PushTextWrapPos(ImGui::GetFontSize() * 30.0f);
    ImGui::TextV(fmt, args);
    ImGui::PopTextWrapPos();
    ImGui::EndTooltip();
}

} // namespace

bool isItemHoveredFor(float seconds)
{
    static ImGuiID hoveredItem = 0;
    static double since = 0.0;
    const ImGuiID id = ImGui::GetCurrentContext()->LastItemData.ID;
    if (!ImGui::IsItemHovered(ImGuiHoveredFlags_AllowWhenDisabled))
    {
        if (hoveredItem == id)
            hoveredItem = 0;
        return false;
    }
    static bool shown = false;
    const double now = ImGui::GetTime();
    if (hoveredItem != id)
    {
        hoveredItem = id;
        since = now;
        shown = false;
    }
    const double left = seconds - (now - since);
    if (left > 0)
    {
        // A quiet page draws no frame by itself: the one the delay ends in is asked for.
        Application::requestFrameAt(Application::FrameClock::now()
                                    + std::chrono::duration_cast<Application::FrameClock::duration>(
                                        std::chrono::duration<double>(left)));
        return false;
    }
    // A tooltip's first frame lays it out unseen: the next one shows it.
    if (!shown)
        Application::requestFrame();
    shown = true;
    return true;
}

void beginTopMostFrame()
{
    g_previous.swap(g_rects);
    g_rects.clear();
}

const std::vector<ImVec4>& topMostRects()
{
    g_all = g_previous;
    g_all.insert(g_all.end(), g_rects.begin(), g_rects.end());
    return g_all;
}

bool overlapsTopMost(ImVec2 min, ImVec2 max)
{
    for (const auto& r : topMostRects())
        if (min.x < r.z && max.x > r.x && min.y < r.w && max.y > r.y)
            return true;
    return false;
}

void recordTopMostWindow()
{
    record();
}

// ImGui hides a preview's text from "##" on, as it does a label's; a
// preview shows names and paths, so it is drawn here, whole, over an empty one.
static bool beginComboShowing(const char* label, const char* preview, ImGuiComboFlags flags)
{
    ImGuiWindow* window = ImGui::GetCurrentWindow();
    // Where ImGui puts the combo's frame (the label beside it is not part of it).
    const ImVec2 at = window->DC.CursorPos;
    const float width = ImGui::CalcItemWidth();
    const bool open = ImGui::BeginCombo(label, "", flags);
    if (window->SkipItems || !preview || !*preview)
        return open;
    const ImGuiStyle& style = ImGui::GetStyle();
    const float arrow = (flags & ImGuiComboFlags_NoArrowButton) ? 0.0f : ImGui::GetFrameHeight();
    // The box ImGui clips its own preview to.
    const ImVec4 clip(at.x + style.FramePadding.x, at.y + style.FramePadding.y, std::max(at.x, at.x + width - arrow),
                      at.y + ImGui::GetFrameHeight());
    drawTextAsIs(window->DrawList, ImVec2(at.x + style.FramePadding.x, at.y + style.FramePadding.y), preview,
                 ImGui::GetColorU32(ImGuiCol_Text), clip);
    return open;
}

bool BeginTopMostCombo(const char* label, const char* preview, ImGuiComboFlags flags, int topMostFlags)
{
    if (!beginComboShowing(label, preview, flags))
        return false;
    if (!(topMostFlags & TopMostFlags_NoRecord))
        record();
    return true;
}

bool BeginTopMostComboInputText(const char* label, const char* hint, char* buffer, size_t bufferSize, bool* entered,
    ImGuiComboFlags comboFlags, ImGuiInputTextFlags inputFlags, ImGuiInputTextCallback callback, void* userData,
    int topMostFlags)
{
    if (entered)
        *entered = false;
    const char* preview = (buffer && buffer[0]) ? buffer : (hint ? hint : "");
    if (!beginComboShowing(label, preview, comboFlags))
        return false;
    if (!(topMostFlags & TopMostFlags_NoRecord))
        record();
    if (ImGui::IsWindowAppearing())
        ImGui::SetKeyboardFocusHere();
    ImGui::SetNextItemWidth(-FLT_MIN);
    // Escape closes the list as it closes the other pop-ups, and the field
    // keeps what was typed: ImGui's own Escape would put back the text the
    // field held before typing began.
    const bool escape = ImGui::IsKeyPressed(ImGui::GetKeyIndex(ImGuiKey_Escape), false);
    const std::string typed = (escape && buffer) ? std::string(buffer) : std::string();
    const bool enter = ImGui::InputTextWithHint("##ComboInput", hint ? hint : "", buffer, bufferSize,
        inputFlags | ImGuiInputTextFlags_EnterReturnsTrue, callback, userData);
    if (entered)
        *entered = enter;
    if (escape)
    {
        if (buffer && bufferSize > 0)
        {
            const size_t n = std::min(typed.size(), bufferSize - 1);
            typed.copy(buffer, n);
            buffer[n] = '\0';
        }
        ImGui::CloseCurrentPopup();
    }
    ImGui::BeginChild("##ComboItems", ImVec2(0, ImGui::GetTextLineHeightWithSpacing() * 8), false);
    return true;
}

void EndComboInputText()
{
    ImGui::EndChild();
    ImGui::EndCombo();
}

bool BeginTopMostPopup(const char* id, ImGuiWindowFlags flags)
{
    if (!ImGui::BeginPopup(id, flags))
        return false;
    record();
    return true;
}

bool BeginTopMostMenu(const char* label, bool enabled, int topMostFlags)
{
    if (!ImGui::BeginMenu(label, enabled))
        return false;
    if (!(topMostFlags & TopMostFlags_NoRecord))
        record();
    return true;
}

bool BeginTopMostTooltip(int flags)
{
    (void)flags;
    theme()[Application::Theme::TOOLTIP].push();
    ImGui::BeginTooltipEx(ImGuiTooltipFlags_None, ImGuiWindowFlags_NoFocusOnAppearing);
    theme()[Application::Theme::TOOLTIP].pop();
    record();
    return true;
}

void SetTopMostTooltip(const char* fmt, ...)
{
    va_list args;
    va_start(args, fmt);
    tooltipText(fmt, args);
    va_end(args);
}

void SetItemTopMostTooltip(const char* fmt, ...)
{
    if (!ImGui::IsItemHovered(ImGuiHoveredFlags_AllowWhenDisabled))
        return;
    va_list args;
    va_start(args, fmt);
    tooltipText(fmt, args);
    va_end(args);
}

} // namespace Widget
