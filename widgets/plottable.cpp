/*
 * Draws a group of plots as ImGui tabs, with the open tab's plot in its own child region. A
 * checked group filters through one shared set of hooks: first for a current device, then entry by
 * entry for a supported descriptor, and last, for the open tab, the data-stream check. An
 * unchecked group shows every entry.
 */
#include "widgets/plottable.h"

#include "app/ui-style/theme.h"

#include <imgui.h>

namespace Widget {

PlotDeviceHooks& plotDeviceHooks()
{
    static PlotDeviceHooks hooks;
    return hooks;
}

void Plottable(PlottableState* state)
{
    if (!state) return;
    if (ImGui::BeginChild("Plottable Child", ImGui::GetContentRegionAvail())) state->plot();
    // ImGui needs EndChild even when BeginChild returns false, unlike the tab calls below.
    ImGui::EndChild();
}

// The pointer refers into `entries`, so adding or removing entries can invalidate it.
PlottableGroupEntry* PlottableGroupState::find(const std::string& name)
{
    for (PlottableGroupEntry& e : entries)
        if (e.name == name) return &e;
    return nullptr;
}

// A descriptor with field 0 matches any field of its set.
static bool supportsAny(const PlotDeviceHooks& hooks, const std::vector<norv::CompositeDescriptor>& list,
                        norv::CompositeDescriptor* first)
{
    if (!hooks.current_supports) return false;
    for (const norv::CompositeDescriptor& d : list) {
        if (hooks.current_supports(d)) {
            *first = d;
            return true;
        }
    }
    return false;
}

void PlottableGroup(PlottableGroupState& group)
{
    const PlotDeviceHooks& hooks = plotDeviceHooks();
    if (ImGui::BeginChild("Plottable Group Child", ImGui::GetContentRegionAvail())) {
        const bool device = hooks.has_current_device && hooks.has_current_device();
        theme()[Application::Theme::TAB_BAR].push();
        if ((!group.check || device) &&
            ImGui::BeginTabBar(group.identifier.c_str(), ImGuiTabBarFlags_FittingPolicyScroll)) {
            for (size_t i = 0; i < group.entries.size(); ++i) {
                PlottableGroupEntry& entry = group.entries[i];
                norv::CompositeDescriptor first;
                bool have_first = false;
                // An entry without a plot or descriptors skips both checks and keeps its tab.
                if (group.check && entry.plot && !entry.plot->descriptors().empty()) {
                    have_first = supportsAny(hooks, entry.plot->descriptors(), &first);
                    // Leaves before PushID, so the ID stack stays balanced.
                    if (!have_first) continue;
                }
                // Entries may repeat a name; the index keeps their tabs apart.
                ImGui::PushID((int)i);
                if (ImGui::BeginTabItem(entry.name.c_str())) {
                    bool draw = true;
                    // Only the first supported descriptor is passed on: with {A, B} and only B
                    // supported, the hook receives {B}.
                    if (group.check && have_first)
                        draw = hooks.data_stream_check ? hooks.data_stream_check({first}) : true;
                    if (draw) Plottable(entry.plot.get());
                    ImGui::EndTabItem();
                }
                ImGui::PopID();
            }
            ImGui::EndTabBar();
        }
        theme()[Application::Theme::TAB_BAR].pop();
    }
    ImGui::EndChild();
}

}  // namespace Widget
