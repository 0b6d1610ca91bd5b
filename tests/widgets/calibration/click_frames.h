// A mouse click spread over frames, as the panels' tests give it.
#pragma once

#include <imgui.h>

#include <cfloat>
#include <functional>
#include <string>

namespace caltest {

// Hover, press, release at `at` (one frame each), then a frame with the
// mouse away.
inline void clickInFrames(ImVec2 at, const std::function<void()>& frame)
{
    ImGuiIO& io = ImGui::GetIO();
    for (bool down : {false, true, false})
    {
        io.MousePos     = at;
        io.MouseDown[0] = down;
        frame();
    }
    io.MousePos = ImVec2(-FLT_MAX, -FLT_MAX);
    frame();
}

// The keys that typeInFrames presses.
inline void mapTypingKeys()
{
    ImGuiIO& io               = ImGui::GetIO();
    io.KeyMap[ImGuiKey_Enter] = 13;
    io.KeyMap[ImGuiKey_A]     = 'A';
}

// Clicks the field at `at`, types `text` over its value and presses Enter.
inline void typeInFrames(ImVec2 at, const std::string& text, const std::function<void()>& frame)
{
    clickInFrames(at, frame); // the field stays active
    ImGuiIO& io      = ImGui::GetIO();
    io.KeyCtrl       = true;
    io.KeysDown['A'] = true;
    frame();
    io.KeysDown['A'] = false;
    io.KeyCtrl       = false;
    for (char c : text)
        io.AddInputCharacter(static_cast<unsigned>(c));
    frame();
    io.KeysDown[13] = true;
    frame();
    io.KeysDown[13] = false;
    frame();
}

} // namespace caltest
