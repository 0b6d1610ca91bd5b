// What the setting-editor tests share: a headless ImGui frame with the item
// locator on, clicks on named controls and combo items, and the cached
// entry of a command.
#pragma once

#include "app/ui-style/headless_imgui.h"

#include "device/norv_device.h"
#include "widgets/config/cached_entries.h"
#include "widgets/toolkit/item_locator.h"

#include <cfloat>
#include <functional>
#include <string>

using cachetest::cached;
using cachetest::entry;

class Editors : public HeadlessImGui
{
protected:
    void SetUp() override
    {
        HeadlessImGui::SetUp();
        View::enableItemLocator(true);
    }
    void TearDown() override
    {
        View::enableItemLocator(false);
        HeadlessImGui::TearDown();
    }

    // One frame; returns how far the draw moved the cursor down.
    // `chars` are typed into the focused input first.
    float frame(const std::function<void()>& draw, const std::string& chars = {})
    {
        for (char c : chars)
            ImGui::GetIO().AddInputCharacter(static_cast<unsigned>(c));
        newFrame();
        const float before = ImGui::GetCursorPosY();
        draw();
        const float moved = ImGui::GetCursorPosY() - before;
        endFrame();
        return moved;
    }

    // One frame; returns the text it rendered (up to the first pop-up or
    // tooltip, whose end stops ImGui's log).
    std::string frameText(const std::function<void()>& draw)
    {
        newFrame();
        ImGui::LogToBuffer();
        draw();
        std::string text = ImGui::GetCurrentContext()->LogBuffer.c_str();
        ImGui::LogFinish();
        endFrame();
        return text;
    }

    void click(ImVec2 at, const std::function<void()>& draw)
    {
        ImGuiIO& io = ImGui::GetIO();
        for (bool down : {false, true, false})
        {
            io.MousePos = at;
            io.MouseDown[0] = down;
            frame(draw);
        }
        io.MousePos = ImVec2(-FLT_MAX, -FLT_MAX);
        frame(draw);
    }

    bool clickItem(const std::string& key, const std::function<void()>& draw)
    {
        ImVec2 at;
        if (!View::findItem(key, &at))
            return false;
        click(at, draw);
        return true;
    }

    // Item `i` of `count` in the open combo list.
    bool clickListItem(int i, int count, const std::function<void()>& draw)
    {
        ImGuiContext& g = *ImGui::GetCurrentContext();
        if (g.OpenPopupStack.empty() || !g.OpenPopupStack.back().Window)
            return false;
        ImGuiWindow* list = g.OpenPopupStack.back().Window;
        const float pitch = (list->DC.CursorMaxPos.y - list->DC.CursorStartPos.y + g.Style.ItemSpacing.y) / count;
        click(ImVec2(list->DC.CursorStartPos.x + 20, list->DC.CursorStartPos.y + pitch * (i + 0.5f)), draw);
        return true;
    }
};

