// The plug-in host: loads the shared libraries in "Plugins" beside the
// executable, checks their ABI, runs their init and fini, and wraps the tabs
// they register.
#pragma once

#include "app/plugin_abi.h"
#include "app/view_tab.h"

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace Plugins {

// A plug-in's tab: forwards name, draw and hide to the plug-in's record.
class ViewTabPlugin : public View::ViewTab
{
public:
    explicit ViewTabPlugin(ViewInterface* view) : m_view(view) {}

    const char* name() const override { return (m_view && m_view->name) ? m_view->name : ""; }
    void        draw() override;
    void        hide() override;

    const ViewInterface* record() const { return m_view; }

private:
    ViewInterface* m_view;
};

// One loaded plug-in. Destroying it removes its tabs, calls its fini and
// closes the library, in that order.
class Plugin
{
public:
    ~Plugin();
    Plugin(const Plugin&) = delete;
    Plugin& operator=(const Plugin&) = delete;

    const std::string& path() const { return m_path; }
    const PluginInfo*  info() const { return m_info; }
    const std::vector<View::ViewTab*>& tabs() const { return m_tabs; }

private:
    friend class Loader;
    Plugin() = default;

    void*                       m_handle = nullptr;
    std::string                 m_path;
    const PluginInfo*           m_info = nullptr;
    tlPluginFiniFn              m_fini = nullptr;
    ApplicationState*           m_state = nullptr;
    View::ViewTabList*          m_tabList = nullptr;
    std::vector<View::ViewTab*> m_tabs; // registered during init, owned by the tab list
};

class Loader
{
public:
    ~Loader() { unloadAll(); }

    // Loads one library. Null (and `error` set, also logged) when it cannot
    // be opened, lacks tlGetPluginInfo, has another ABI major version,
    // exports tlPluginInit without tlPluginFini, or its init throws.
    std::unique_ptr<Plugin> load(const std::filesystem::path& path, ApplicationState* state,
                                 std::string* error = nullptr);

    // Loads every file whose lower-cased extension is ".so" in `folder`, in
    // name order, keeping those that load. Returns how many were kept.
    size_t loadFolder(const std::filesystem::path& folder, ApplicationState* state);

    // Keeps a loaded plug-in.
    void adopt(std::unique_ptr<Plugin> plugin) { m_plugins.push_back(std::move(plugin)); }

    // Unloads in reverse load order.
    void unloadAll();

    size_t size() const { return m_plugins.size(); }
    const Plugin* at(size_t i) const { return i < m_plugins.size() ? m_plugins[i].get() : nullptr; }

private:
    std::vector<std::unique_ptr<Plugin>> m_plugins;
};

} // namespace Plugins
