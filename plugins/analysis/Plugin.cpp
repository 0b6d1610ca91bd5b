// The Analysis plug-in's entry points: registers the tab "Analyze".
#include "app/plugin_abi.h"
#include "plugins/analysis/Analysis.h"
#include "plugins/tracedeck/PluginUtils.h"

namespace {

const PluginInfo PLUGIN_INFO = {tlPluginAbiVersion(1, 0, 1), 0, sizeof(PluginInfo), "AnalysisView"};

// The host keeps a pointer to this record for as long as the tab exists.
ViewInterface g_view_interface = {nullptr, nullptr, nullptr, nullptr};

} // namespace

TL_PLUGIN_EXPORT const PluginInfo* tlGetPluginInfo(ApplicationState*)
{
    return &PLUGIN_INFO;
}

TL_PLUGIN_EXPORT int32_t tlPluginInit(ApplicationState* state)
{
    return Plugins::initViewTabPlugin<View::Analysis>(state, g_view_interface, "Analyze",
                                                      Plugins::hideViewTab<View::Analysis>);
}

TL_PLUGIN_EXPORT void tlPluginFini(ApplicationState*)
{
    Plugins::finiViewTabPlugin<View::Analysis>(g_view_interface);
}
