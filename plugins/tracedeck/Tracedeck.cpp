// The debug-tab plug-in: registers libTL's Debug view as the tab "Debug".
#include "app/plugin_abi.h"
#include "plugins/tracedeck/PluginUtils.h"
#include "views/debug/debug.h"

namespace {

const PluginInfo PLUGIN_INFO = {tlPluginAbiVersion(1, 0, 1), 0, sizeof(PluginInfo), "DebugView"};

// The host keeps a pointer to this record for as long as the tab exists.
ViewInterface g_view_interface = {nullptr, nullptr, nullptr, nullptr};

} // namespace

TL_PLUGIN_EXPORT const PluginInfo* tlGetPluginInfo(ApplicationState*)
{
    return &PLUGIN_INFO;
}

TL_PLUGIN_EXPORT int32_t tlPluginInit(ApplicationState* state)
{
    // Leaving the Debug tab parks nothing.
    return Plugins::initViewTabPlugin<View::Debug>(state, g_view_interface, "Debug", Plugins::ignoreHide);
}

TL_PLUGIN_EXPORT void tlPluginFini(ApplicationState*)
{
    Plugins::finiViewTabPlugin<View::Debug>(g_view_interface);
}
