// Tabs of any tab bar of the current ImGui context, found by their label:
// where one is, and making one the selected tab as a click on it would.
#pragma once

#include <imgui.h>
#include <imgui_internal.h>

#include <cstring>

namespace monitortest {

inline ImGuiTabItem* findTabItem(const char* label, ImGuiTabBar** owner = nullptr)
{
    ImGuiContext& g = *GImGui;
    for (int n = 0; n < g.TabBars.GetMapSize(); ++n)
        if (ImGuiTabBar* bar = g.TabBars.TryGetMapData(n))
            for (ImGuiTabItem& tab : bar->Tabs)
                if (tab.NameOffset >= 0 && std::strcmp(bar->GetTabName(&tab), label) == 0)
                {
                    if (owner)
                        *owner = bar;
                    return &tab;
                }
    return nullptr;
}

inline bool findTab(const char* label, ImVec2* centre = nullptr)
{
    ImGuiTabBar* bar = nullptr;
    ImGuiTabItem* tab = findTabItem(label, &bar);
    if (tab && centre)
        *centre = ImVec2(bar->BarRect.Min.x + tab->Offset + tab->Width / 2,
                         (bar->BarRect.Min.y + bar->BarRect.Max.y) / 2);
    return tab != nullptr;
}

inline bool selectTab(const char* label)
{
    ImGuiTabBar* bar = nullptr;
    ImGuiTabItem* tab = findTabItem(label, &bar);
    if (tab)
        bar->NextSelectedTabId = tab->ID;
    return tab != nullptr;
}

} // namespace monitortest
