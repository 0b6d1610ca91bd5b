/*
 * Holds the process-wide list of tab factories, and the tab list's lookup and removal.
 */
#include "app/view_tab.h"

#include <algorithm>
#include <cstring>

namespace View {

namespace {
std::vector<TabFactory>& factoryList()
{
    // Built on first use, so registering during another file's static initialisation is fine.
    static std::vector<TabFactory> factories;
    return factories;
}
} // namespace

void registerTabFactory(TabFactory factory)
{
    // Calling an empty std::function would throw.
    if (factory)
        factoryList().push_back(std::move(factory));
}

const std::vector<TabFactory>& tabFactories()
{
    return factoryList();
}

size_t tabFactoryCount()
{
    return factoryList().size();
}

ViewTab* ViewTabList::find(const char* name) const
{
    if (!name)
        return nullptr;
    // With duplicate names the first in screen order wins.
    for (const auto& tab : m_tabs)
        if (const char* n = tab->name(); n && std::strcmp(n, name) == 0)
            return tab.get();
    return nullptr;
}

bool ViewTabList::remove(const ViewTab* tab)
{
    auto it = std::find_if(m_tabs.begin(), m_tabs.end(), [&](const auto& t) { return t.get() == tab; });
    if (it == m_tabs.end())
        return false;
    // Destroys the tab: the caller's pointer dangles, and later tabs move down one index.
    m_tabs.erase(it);
    return true;
}

} // namespace View
