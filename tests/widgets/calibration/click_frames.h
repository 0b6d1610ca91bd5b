// A mouse click spread over frames, as the panels' tests give it.
#pragma once

#include <imgui.h>

#include <cfloat>
#include <functional>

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

} // namespace caltest
