// The tab labels of every ImGui tab bar drawn in the last frame, bars sorted
// by their labels so that the pool's order does not matter.
#pragma once

#include <imgui.h>
#include <imgui_internal.h>

#include <algorithm>
#include <string>
#include <vector>

namespace tltest {

inline std::vector<std::vector<std::string>> drawnTabBars()
{
    std::vector<std::vector<std::string>> bars;
    ImGuiContext& g = *ImGui::GetCurrentContext();
    for (int i = 0; i < g.TabBars.GetMapSize(); ++i)
        if (ImGuiTabBar* bar = g.TabBars.TryGetMapData(i); bar && bar->CurrFrameVisible >= g.FrameCount - 1)
        {
            bars.emplace_back();
            for (ImGuiTabItem& t : bar->Tabs)
                if (t.NameOffset >= 0)
                    bars.back().push_back(bar->GetTabName(&t));
        }
    std::sort(bars.begin(), bars.end());
    return bars;
}

} // namespace tltest
