// One source, four test plug-ins: the variant is chosen by TL_TEST_PLUGIN
// (1 good, 2 wrong ABI major, 3 init throws, 4 init without fini). Each
// reports its calls through the host's log so the test can see them.
#include "app/application_log.h"
#include "app/plugin_abi.h"
#include "app/state.h"

#include <stdexcept>

#define TL_EXPORT extern "C" __attribute__((visibility("default")))

namespace {

int           g_drawCount = 0;
ViewInterface g_view = {nullptr, nullptr, nullptr, nullptr};

#if TL_TEST_PLUGIN == 2
const PluginInfo PLUGIN_INFO = {tlPluginAbiVersion(2, 0, 0), 0, sizeof(PluginInfo), TL_TEST_PLUGIN_NAME};
#else
const PluginInfo PLUGIN_INFO = {tlPluginAbiVersion(1, 0, 1), 0, sizeof(PluginInfo), TL_TEST_PLUGIN_NAME};
#endif

void drawTab(void* user) { ++*static_cast<int*>(user); }
void hideTab(void*) { Application::logInfo("%s: hide", TL_TEST_PLUGIN_NAME); }

} // namespace

TL_EXPORT const PluginInfo* tlGetPluginInfo(ApplicationState*) { return &PLUGIN_INFO; }

TL_EXPORT int32_t tlPluginInit(ApplicationState* state)
{
    g_application_state = state;
    Application::logInfo("%s: init", TL_TEST_PLUGIN_NAME);
    g_view.name = TL_TEST_PLUGIN_NAME;
    g_view.userData = &g_drawCount;
    g_view.draw = drawTab;
    g_view.hide = hideTab;
    tlRegisterViewTab(&g_view);
#if TL_TEST_PLUGIN == 3
    throw std::runtime_error("init failed on purpose");
#endif
    return 1;
}

#if TL_TEST_PLUGIN != 4
TL_EXPORT void tlPluginFini(ApplicationState*)
{
    Application::logInfo("%s: fini", TL_TEST_PLUGIN_NAME);
    g_view.userData = nullptr;
}
#endif
