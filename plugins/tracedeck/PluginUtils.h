// Context set-up shared by the view-tab plug-ins. ImGui and the plot layer
// live only in libTL, so a plug-in that adopts the host's state, contexts
// and allocator draws into the host's frame with the host's heap.
#pragma once

#include "app/plugin_abi.h"

#define TL_PLUGIN_EXPORT extern "C" __attribute__((visibility("default")))

// Stores the host's state in libTL's g_application_state.
TL_PLUGIN_EXPORT void tlPluginInitializeState(ApplicationState* state);
// Makes the host's ImGui context current and installs its allocator.
TL_PLUGIN_EXPORT void tlPluginInitializeImGui(ApplicationState* state);
// Makes the host's plot-layer context current.
TL_PLUGIN_EXPORT void tlPluginInitializeImPlot(ApplicationState* state);

namespace Plugins {

// The draw and hide functions of a plug-in's record. The host may call them
// after a failed construction or after fini, when the record holds no tab.
template<class Tab>
void drawViewTab(void* userData)
{
    if (userData)
        static_cast<Tab*>(userData)->draw();
}

template<class Tab>
void hideViewTab(void* userData)
{
    if (userData)
        static_cast<Tab*>(userData)->hide();
}

inline void ignoreHide(void*) {}

// tlPluginInit of a plug-in with one tab: adopts the host's contexts, names
// the record, creates the tab object and registers the record. A throwing
// constructor frees the object and leaves the record without one; the host
// logs the exception and unloads the plug-in. A failed registration (0)
// only means no tab: the object is still freed at fini.
template<class Tab>
int32_t initViewTabPlugin(ApplicationState* state, ViewInterface& record, const char* name, void (*hide)(void*))
{
    tlPluginInitializeState(state);
    tlPluginInitializeImGui(state);
    tlPluginInitializeImPlot(state);
    record.name = name;
    record.userData = new Tab();
    record.draw = drawViewTab<Tab>;
    record.hide = hide;
    tlRegisterViewTab(&record);
    return 1;
}

// tlPluginFini: frees the tab object, if any; harmless before init and twice.
template<class Tab>
void finiViewTabPlugin(ViewInterface& record)
{
    delete static_cast<Tab*>(record.userData);
    record.userData = nullptr;
}

} // namespace Plugins
