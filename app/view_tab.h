// The top-level tab type and the tab list. Only what the plug-in host needs
// lives here: the tab bar drawing belongs to the views.
#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <vector>

namespace View {

// Slot order of the virtual operations is part of the exported interface
// (plug-ins derive from it): destructors, name, draw, hide, popout.
class ViewTab
{
public:
    virtual ~ViewTab() = default;
    // Caption and prefix of the tab's child-window identifiers; valid while
    // the tab exists.
    virtual const char* name() const = 0;
    virtual void        draw() = 0;
    virtual void        hide() {}
    virtual bool        popout() { return false; }

    bool open(bool value) { return m_open = value; }
    bool isOpen() const { return m_open; }

private:
    bool m_open = false;
};

// Ordered, owning list of tabs; the order is the order on screen.
class ViewTabList
{
public:
    void     append(std::unique_ptr<ViewTab> tab) { m_tabs.push_back(std::move(tab)); }
    size_t   size() const { return m_tabs.size(); }
    ViewTab* at(size_t i) const { return i < m_tabs.size() ? m_tabs[i].get() : nullptr; }
    ViewTab* find(const char* name) const;
    // Removes and destroys the tab; false when it is not in the list.
    bool     remove(const ViewTab* tab);

    auto begin() const { return m_tabs.begin(); }
    auto end() const { return m_tabs.end(); }

private:
    std::vector<std::unique_ptr<ViewTab>> m_tabs;
};

// A factory of a built-in tab: the views register theirs at load time, and
// the asset thread calls them in registration order and appends the tabs to
// the application's tab list.
using TabFactory = std::function<std::unique_ptr<ViewTab>()>;
void registerTabFactory(TabFactory factory);
const std::vector<TabFactory>& tabFactories();
size_t tabFactoryCount();

} // namespace View
