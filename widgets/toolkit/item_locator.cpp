/*
 * Keeps a map from control names to screen rectangles, filled while drawing and read by the find
 * functions. The mutex guards the map; the atomic flag lets noteItem() return without locking when
 * recording is off.
 */
#include "widgets/toolkit/item_locator.h"

#include <imgui_internal.h>

#include <atomic>
#include <map>
#include <mutex>

namespace View {

namespace {
std::atomic<bool> g_enabled{false};
std::mutex g_lock;
std::map<std::string, ImRect>& items()
{
    static std::map<std::string, ImRect> map;
    return map;
}
} // namespace

void enableItemLocator(bool enabled)
{
    g_enabled = enabled;
    std::lock_guard<std::mutex> lock(g_lock);
    // Switching either way starts from an empty map, so no earlier rectangle can be found.
    items().clear();
}

void noteItem(const char* key)
{
    if (!g_enabled.load(std::memory_order_relaxed))
        return;
    // ImGui reports the item submitted last, so the call must directly follow its control.
    const ImRect rect(ImGui::GetItemRectMin(), ImGui::GetItemRectMax());
    std::lock_guard<std::mutex> lock(g_lock);
    items()[key] = rect;
}

bool findItem(const std::string& key, ImVec2* centre)
{
    std::lock_guard<std::mutex> lock(g_lock);
    const auto it = items().find(key);
    if (it == items().end())
        return false;
    *centre = it->second.GetCenter();
    return true;
}

bool findItemRect(const std::string& key, ImVec2* min, ImVec2* max)
{
    std::lock_guard<std::mutex> lock(g_lock);
    const auto it = items().find(key);
    if (it == items().end())
        return false;
    *min = it->second.Min;
    *max = it->second.Max;
    return true;
}

} // namespace View
