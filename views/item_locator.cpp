/*
 * Keeps the screen centre of noted ImGui items by key while the locator is enabled, for findItem
 * to look up. noteItem must directly follow its item, because it reads ImGui's last item
 * rectangle; a repeated key overwrites the older centre.
 */
#include "views/item_locator.h"

#include <atomic>
#include <map>
#include <mutex>

namespace View {

namespace {
std::atomic<bool> g_enabled{false};
std::mutex g_lock;
std::map<std::string, ImVec2>& items()
{
    static std::map<std::string, ImVec2> map;
    return map;
}
} // namespace

void enableItemLocator(bool enabled)
{
    g_enabled = enabled;
    std::lock_guard<std::mutex> lock(g_lock);
    items().clear();
}

void noteItem(const char* key)
{
    // While disabled, a call costs one atomic read and takes no lock.
    if (!g_enabled.load(std::memory_order_relaxed))
        return;
    const ImVec2 min = ImGui::GetItemRectMin();
    const ImVec2 max = ImGui::GetItemRectMax();
    std::lock_guard<std::mutex> lock(g_lock);
    items()[key] = ImVec2((min.x + max.x) * 0.5f, (min.y + max.y) * 0.5f);
}

bool findItem(const std::string& key, ImVec2* centre)
{
    std::lock_guard<std::mutex> lock(g_lock);
    const auto it = items().find(key);
    if (it == items().end())
        return false;
    *centre = it->second;
    return true;
}

} // namespace View
