// Stand-in for the debug-tab plug-in: creates the library's Debug tab at
// init, registers it as the tab "Debug" and destroys it at fini, through the
// library's exported constructor, draw and destructor only.
#include "app/plugin_abi.h"
#include "app/state.h"
#include "views/debug/debug.h"

#define TL_EXPORT extern "C" __attribute__((visibility("default")))

namespace {

View::Debug*     g_debug = nullptr;
ViewInterface    g_view = {"Debug", nullptr, nullptr, nullptr};
const PluginInfo PLUGIN_INFO = {tlPluginAbiVersion(1, 0, 0), 0, sizeof(PluginInfo), "debugtab"};

void drawTab(void* user)
{
    if (user)
        static_cast<View::Debug*>(user)->draw();
}
void hideTab(void*) {}

} // namespace

TL_EXPORT const PluginInfo* tlGetPluginInfo(ApplicationState*) { return &PLUGIN_INFO; }

TL_EXPORT int32_t tlPluginInit(ApplicationState* state)
{
    g_application_state = state;
    g_debug = new View::Debug();
    g_view.userData = g_debug;
    g_view.draw = drawTab;
    g_view.hide = hideTab;
    return tlRegisterViewTab(&g_view);
}

TL_EXPORT void tlPluginFini(ApplicationState*)
{
    g_view.userData = nullptr;
    delete g_debug;
    g_debug = nullptr;
}
