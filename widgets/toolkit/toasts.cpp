#include "widgets/toolkit/toasts.h"

#include "app/frame_pacing.h"
#include "app/state.h"
#include "app/ui-style/colors.h"
#include "app/ui-style/font_manager.h"
#include "app/ui-style/icons.h"
#include "app/ui-style/style_class.h"
#include "widgets/toolkit/controls.h"
#include "widgets/toolkit/item_locator.h"
#include "widgets/toolkit/top_most.h"

#include <imgui_internal.h>

#include <algorithm>
#include <cstdio>

namespace Widget {

ImVec4 messageLevelColor(int level)
{
    switch (level)
    {
    case Message::Success:
        return GREEN;
    case Message::Warning:
        return COLOR_WARNING;
    case Message::Error:
        return COLOR_ERROR;
    default:
        return LIGHT_BLUE;
    }
}

void ToastList::take(MessageList& source)
{
    for (auto& m : source.take())
        add(std::move(m));
}

void ToastList::add(Message message)
{
    // A notice that names what it follows on (an action's outcome after its
    // "…ing" notice) takes that one's place: the two never stand side by side.
    if (!message.identifier.empty() && message.identifier != OVERFLOW_IDENTIFIER)
        m_messages.erase(std::remove_if(m_messages.begin(), m_messages.end(),
                                        [&](const Message& m) { return m.identifier == message.identifier; }),
                         m_messages.end());
    // A window of its own for each message: named by its place in the list,
    // the next one would take over an expired one's window and be drawn for
    // a frame at that one's size.
    appendCapped(m_messages, std::move(message), MAX_KEPT, MAX_SHOWN);
    for (Message& m : m_messages) // the new one, or an overflow message made for it
        if (m.toastId == 0)
            m.toastId = ++m_nextId;
}

void ToastList::dropExpired()
{
    m_messages.erase(std::remove_if(m_messages.begin(), m_messages.end(),
                         [](const Message& m) { return m.displayTime <= 0.0f; }),
        m_messages.end());
}

bool ToastList::staysUntilClosed(const Message& message) { return message.level == Message::Error; }

void ToastList::update(float dt, int hovered)
{
    const bool asked = m_wakeIn >= 0.0f && dt <= m_wakeIn + MAX_FRAME_STEP;
    const float step = asked ? std::max(dt, 0.0f) : std::clamp(dt, 0.0f, MAX_FRAME_STEP);
    const size_t shown = std::min(m_messages.size(), MAX_SHOWN);
    for (size_t i = 0; i < shown; ++i)
        if (static_cast<int>(i) != hovered && m_messages[i].drawn && !staysUntilClosed(m_messages[i]))
            m_messages[i].displayTime -= step;
    dropExpired();
}

void ToastList::draw()
{
    const ImGuiViewport* viewport = ImGui::GetMainViewport();
    const float margin = 12.0f;
    float bottom = viewport->WorkPos.y + viewport->WorkSize.y - margin;
    const float right = viewport->WorkPos.x + viewport->WorkSize.x - margin;
    // This frame's time goes to what was on screen before it.
    update(ImGui::GetIO().DeltaTime, m_hovered);
    int hovered = -1;
    std::vector<size_t> dismissed;
    std::vector<unsigned long long> drawnIds;

    // An open modal pop-up is all a user can reach: its buttons sit in the
    // corner the toasts stack up from, so they stand clear of it.
    ImRect modal;
    if (const ImGuiWindow* w = ImGui::GetTopMostPopupModal(); w && (w->Active || w->WasActive))
        modal = ImRect(w->Pos.x - margin, w->Pos.y - margin, w->Pos.x + w->Size.x + margin, w->Pos.y + w->Size.y + margin);

    const size_t shown = std::min(m_messages.size(), MAX_SHOWN);
    for (size_t i = 0; i < shown; ++i)
    {
        Message& m = m_messages[i];
        char id[32];
        std::snprintf(id, sizeof(id), "##Toast%llu", m.toastId);
        // Its height as last drawn; a new one is laid out unseen first.
        const ImGuiWindow* last = ImGui::FindWindowByName(id);
        const float height = last ? last->Size.y : 0.0f;
        if (modal.GetWidth() > 0 && ImRect(right - WIDTH, bottom - height, right, bottom).Overlaps(modal))
            bottom = std::min(bottom, modal.Min.y);
        // Toasts stack upwards: one that would not fit under the top waits,
        // and a long one scrolls instead of running off the screen.
        const float room = bottom - viewport->WorkPos.y - margin;
        if (room < 4.0f * ImGui::GetTextLineHeightWithSpacing())
        {
            // Waiting is not being seen: their time runs once they are shown.
            for (size_t j = i; j < shown; ++j)
                m_messages[j].drawn = false;
            break;
        }
        ImGui::SetNextWindowPos(ImVec2(right, bottom), ImGuiCond_Always, ImVec2(1.0f, 1.0f));
        ImGui::SetNextWindowSize(ImVec2(WIDTH, 0.0f));
        ImGui::SetNextWindowSizeConstraints(ImVec2(WIDTH, 0.0f), ImVec2(WIDTH, room));
        ImGui::SetNextWindowBgAlpha(0.97f);
        ImGui::PushStyleColor(ImGuiCol_WindowBg, WHITE);
        ImGui::PushStyleColor(ImGuiCol_Border, messageLevelColor(m.level));
        ImGui::PushStyleColor(ImGuiCol_Text, BLACK);
        ImGui::PushStyleVar(ImGuiStyleVar_WindowBorderSize, 2.0f);
        ImGui::PushStyleVar(ImGuiStyleVar_WindowRounding, 6.0f);
        const ImGuiWindowFlags flags = ImGuiWindowFlags_NoTitleBar | ImGuiWindowFlags_NoResize
            | ImGuiWindowFlags_NoCollapse | ImGuiWindowFlags_NoMove
            | ImGuiWindowFlags_NoSavedSettings | ImGuiWindowFlags_NoFocusOnAppearing | ImGuiWindowFlags_NoNav
            | ImGuiWindowFlags_AlwaysAutoResize;
        if (BeginWindow(id, nullptr, flags))
        {
            m.drawn = true;
            drawnIds.push_back(m.toastId);
            recordTopMostWindow();
            ImGui::BringWindowToDisplayFront(ImGui::GetCurrentWindow());
            const char* glyph = m.level == Message::Success ? icon_checkmark4
                : m.level == Message::Error                ? icon_cross2
                : m.level == Message::Warning              ? icon_warning2
                                                           : icon_info4;
            {
                Icon icon(20);
                // The amber of the border reads at 2:1 on the toast: its glyph takes the darker one.
                ImGui::TextColored(m.level == Message::Warning ? COLOR_WARNING_TEXT : messageLevelColor(m.level), "%s",
                                   glyph);
            }
            ImGui::SameLine();
            {
                auto bold = Application::FontManager::useVariant(Application::FontManager::Bold);
                ImGui::TextUnformatted(m.title.c_str());
            }
            // Left of the scroll bar of a long one.
            const float cross = ImGui::CalcTextSize(icon_cross).x + 2.0f * ImGui::GetStyle().FramePadding.x;
            ImGui::SameLine(std::min(WIDTH - 36.0f, ImGui::GetContentRegionMax().x - cross));
            ImGui::PushStyleColor(ImGuiCol_Button, ImVec4(0, 0, 0, 0));
            if (ImGui::SmallButton(icon_cross))
                dismissed.push_back(i);
            View::noteItem(("toast " + std::to_string(i) + " close").c_str());
            ImGui::PopStyleColor();
            if (!m.text.empty())
            {
                // Inside the scroll bar of a long one.
                ImGui::PushTextWrapPos(std::min(WIDTH - 16.0f, ImGui::GetContentRegionMax().x));
                ImGui::TextUnformatted(m.text.c_str());
                ImGui::PopTextWrapPos();
            }
            if (!m.buttonLabel.empty() && ImGui::Button(m.buttonLabel.c_str()))
            {
                if (m.callback)
                    m.callback();
                dismissed.push_back(i);
            }
            if (ImGui::IsWindowHovered(ImGuiHoveredFlags_RootAndChildWindows))
                hovered = static_cast<int>(i);
            bottom -= ImGui::GetWindowHeight() + 8.0f;
        }
        ImGui::End();
        ImGui::PopStyleVar(2);
        ImGui::PopStyleColor(3);
    }
    // The next expiry among those that count down from the next frame on.
    m_wakeIn = -1.0f;
    for (size_t i = 0; i < shown && i < m_messages.size(); ++i)
    {
        const Message& m = m_messages[i];
        if (m.drawn && static_cast<int>(i) != hovered && !staysUntilClosed(m)
            && std::find(dismissed.begin(), dismissed.end(), i) == dismissed.end())
            m_wakeIn = m_wakeIn < 0.0f ? m.displayTime : std::min(m_wakeIn, m.displayTime);
    }
    for (size_t i : dismissed)
        m_messages[i].displayTime = 0.0f;
    dropExpired();
    m_hovered = hovered;
    // A toast that appears, goes or moves sizes its window over two frames.
    if (drawnIds != m_drawnIds || !dismissed.empty())
        m_settleFrames = 2;
    else if (m_settleFrames > 0)
        --m_settleFrames;
    m_drawnIds = std::move(drawnIds);
}

float ToastList::secondsToNextChange() const
{
    if (m_settleFrames > 0)
        return 0.0f;
    return m_wakeIn;
}

ToastList& toasts()
{
    static ToastList list;
    return list;
}

void drawToasts()
{
    if (g_application_state)
        toasts().take(g_application_state->notifications());
    toasts().draw();
    // Nothing of a shown toast changes between its settling and its expiry
    // (a hovered one waits for the pointer, whose events wake the loop).
    const float next = toasts().secondsToNextChange();
    if (next == 0.0f)
        Application::requestFrame();
    else if (next > 0.0f)
        Application::requestFrameAt(Application::FrameClock::now()
            + std::chrono::duration_cast<Application::FrameClock::duration>(std::chrono::duration<float>(next)));
}

} // namespace Widget
