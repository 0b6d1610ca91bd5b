/*
 * Opens plug-in libraries, runs their entry points and ties the tabs they register to the
 * plug-in's lifetime. load fills a Plugin step by step, so an early return destroys what was built
 * so far and the destructor undoes just the steps that were reached. During init a plug-in calls
 * back into tlRegisterViewTab, which appends to the tab list of g_application_state; load finds
 * the new tabs by the list's growth. The state passed to load must therefore be that same global
 * state.
 */
#include "app/plugin_loader.h"

#include "app/application_log.h"
#include "app/file_system.h"
#include "app/state.h"

#include <dlfcn.h>

#include <algorithm>
#include <cctype>
#include <exception>
#include <new>

namespace Plugins {

void ViewTabPlugin::draw()
{
    // A null record or callback makes this a no-op, so a plug-in may leave draw unset; hide
    // follows the same rule.
    if (m_view && m_view->draw)
        m_view->draw(m_view->userData);
}

void ViewTabPlugin::hide()
{
    if (m_view && m_view->hide)
        m_view->hide(m_view->userData);
}

// Also runs for a plug-in that load gave up on: m_tabList, m_fini and m_handle stay null until
// their step is reached, and a null skips that part.
Plugin::~Plugin()
{
    // The wrappers point into the plug-in's memory: take them out of the tab
    // list before the plug-in frees its tab objects and is unmapped.
    if (m_tabList)
        for (View::ViewTab* tab : m_tabs)
            m_tabList->remove(tab);
    m_tabs.clear();

    if (m_fini)
    {
        // An exception leaving a destructor would end the process; caught here, it is logged and
        // dlclose below still runs.
        try
        {
            m_fini(m_state);
        }
        catch (const std::exception& e)
        {
            Application::logError("Caught exception from plugin while calling %s.\n", "tlPluginFini");
            Application::logError("  Error: %s\n", e.what());
        }
    }
    if (m_handle)
        dlclose(m_handle);
}

std::unique_ptr<Plugin> Loader::load(const std::filesystem::path& path, ApplicationState* state, std::string* error)
{
    auto fail = [&](const std::string& why) -> std::unique_ptr<Plugin> {
        Application::logError("Plugin %s not loaded: %s", path.c_str(), why.c_str());
        if (error)
            *error = why;
        return nullptr;
    };

    // Code another user could have changed runs with the user's rights.
    std::string untrusted;
    if (!Utility::FileSystem::mayLoadCode(path, &untrusted))
        return fail(untrusted);

    std::unique_ptr<Plugin> plugin(new Plugin());
    plugin->m_path = path.string();
    plugin->m_state = state;
    // RTLD_NOW makes an unresolved symbol fail here instead of at some later call. RTLD_LOCAL
    // keeps the plug-in's symbols out of other libraries' lookups, since all plug-ins export the
    // same names.
    plugin->m_handle = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!plugin->m_handle)
    {
        const char* why = dlerror();
        return fail(why ? why : "cannot open");
    }

    auto getInfo = reinterpret_cast<tlGetPluginInfoFn>(dlsym(plugin->m_handle, "tlGetPluginInfo"));
    if (!getInfo)
        return fail("no tlGetPluginInfo");
    const PluginInfo* info = nullptr;
    try
    {
        info = getInfo(state);
    }
    catch (const std::exception& e)
    {
        Application::logError("Caught exception while calling %s in %s.\n", "tlGetPluginInfo", path.c_str());
        Application::logError("  Error: %s\n", e.what());
        return fail("tlGetPluginInfo failed");
    }
    if (!info)
        return fail("tlGetPluginInfo returned no record");
    // Version 1.2.3 is 0x010203, and shifting out the low 16 bits leaves 1. Minor and patch are
    // not checked.
    const uint32_t major = info->abiVersion >> 16;
    if (major != TL_PLUGIN_ABI_MAJOR)
        return fail("ABI major version " + std::to_string(major) + " is not supported");
    plugin->m_info = info;

    auto init = reinterpret_cast<tlPluginInitFn>(dlsym(plugin->m_handle, "tlPluginInit"));
    auto fini = reinterpret_cast<tlPluginFiniFn>(dlsym(plugin->m_handle, "tlPluginFini"));
    if (init && !fini)
        return fail("exports tlPluginInit without tlPluginFini");
    // Without init there is nothing to finalise: m_fini stays null, and a tlPluginFini exported
    // alone is not called.
    if (!init)
        return plugin;

    plugin->m_fini = fini; // from here on, destroying the plug-in finalises it
    View::ViewTabList* tabs = state ? &state->tabs() : nullptr;
    const size_t tabsBefore = tabs ? tabs->size() : 0;
    plugin->m_tabList = tabs;
    bool ok = true;
    try
    {
        init(state);
    }
    catch (const std::exception& e)
    {
        Application::logError("Caught exception while calling %s in %s.\n", "tlPluginInit", path.c_str());
        Application::logError("  Error: %s\n", e.what());
        ok = false;
    }
    // Done after a throw too, so that tabs registered before it are still removed by the
    // destructor. With 3 tabs before init and 5 after, positions 3 and 4 belong to this plug-in.
    if (tabs)
        for (size_t i = tabsBefore; i < tabs->size(); ++i)
            plugin->m_tabs.push_back(tabs->at(i));
    if (!ok)
        return fail("tlPluginInit failed"); // the destructor removes its tabs and finalises it
    return plugin;
}

size_t Loader::loadFolder(const std::filesystem::path& folder, ApplicationState* state)
{
    std::error_code ec;
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::directory_iterator(folder, ec))
    {
        std::string ext = entry.path().extension().string();
        // The unsigned char parameter matters: tolower is undefined for negative values other than
        // EOF.
        std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return std::tolower(c); });
        if (ext == ".so" && entry.is_regular_file(ec))
            files.push_back(entry.path());
    }
    // Directory iteration has no defined order; sorting makes the load order, and with it the tab
    // order, repeatable.
    std::sort(files.begin(), files.end());
    size_t kept = 0;
    for (const auto& file : files)
        if (auto plugin = load(file, state))
        {
            Application::logInfo("Loaded plugin %s", file.c_str());
            adopt(std::move(plugin));
            ++kept;
        }
    return kept;
}

void Loader::unloadAll()
{
    // Popped one at a time from the back, because the order in which a vector destroys its
    // elements is not something to rely on.
    while (!m_plugins.empty())
        m_plugins.pop_back();
}

} // namespace Plugins

extern "C" int32_t tlRegisterViewTab(ViewInterface* view)
{
    Application::State* state = g_application_state;
    if (!state || !view)
        return 0;
    try
    {
        state->tabs().append(std::make_unique<Plugins::ViewTabPlugin>(view));
        return 1;
    }
    catch (const std::bad_alloc&)
    {
        return 0;
    }
}
