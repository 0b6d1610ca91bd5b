#include "plugins/tracedeck/PluginUtils.h"

#include "app/state.h"
#include "widgets/plot/plot.h"

#include <imgui.h>

TL_PLUGIN_EXPORT void tlPluginInitializeState(ApplicationState* state)
{
    g_application_state = state;
}

// A host without a GUI (a headless state) has no context or allocator to
// give: the current ones stay, since a null allocator would crash the next
// allocation.
TL_PLUGIN_EXPORT void tlPluginInitializeImGui(ApplicationState* state)
{
    if (!state)
        return;
    if (state->imguiContext)
        ImGui::SetCurrentContext(state->imguiContext);
    if (state->imguiAllocFunc && state->imguiFreeFunc)
        ImGui::SetAllocatorFunctions(state->imguiAllocFunc, state->imguiFreeFunc, state->imguiAllocatorUserData);
}

TL_PLUGIN_EXPORT void tlPluginInitializeImPlot(ApplicationState* state)
{
    if (state && state->implotContext)
        Plot::SetCurrentContext(state->implotContext);
}
