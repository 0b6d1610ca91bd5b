#include "views/device_list.h"

#include "app/state.h"
#include "app/ui-style/colors.h"
#include "app/ui-style/font_manager.h"
#include "app/ui-style/icons.h"
#include "app/ui-style/style_class.h"
#include "device/norv_device.h"
#include "widgets/toolkit/controls.h"
#include "widgets/toolkit/item_locator.h"
#include "widgets/toolkit/top_most.h"

#include <imgui.h>

#include <cfloat>

namespace Widget {

void DeviceList(const std::function<void()>& after)
{
    const float line = ImGui::GetTextLineHeightWithSpacing();
    const float frame = ImGui::GetFrameHeightWithSpacing();
    Application::DeviceManager* manager = Application::getDeviceList();
    Application::ManagedDevice* current = manager ? manager->getCurrentDevice() : nullptr;
    auto* norv = dynamic_cast<Device::NorvDevice*>(current);

    if (ImGui::BeginChild("Device List Child Panel", ImVec2(-frame, 2.0f * line + frame), false, ImGuiWindowFlags_None))
    {
        {
            auto font = Application::FontManager::useVariant(Application::FontManager::Medium);
            ImGui::TextUnformatted("Current Device");
        }
        // Two units of one model and serial are told apart by their links:
        // the current one's under the picker, each entry's on a line of its own.
        const std::string preview = current ? current->displayName() : std::string(" ");
        const std::string shownLink = current && manager && manager->distinctName(*current) != current->displayName()
                                          ? "on " + Application::deviceLinkName(*current)
                                          : std::string();
        // The whole width: a device's name with its serial number is long.
        ImGui::SetNextItemWidth(-FLT_MIN);
        if (BeginTopMostCombo("##Device List Widget", preview.c_str()))
        {
            if (manager)
            {
                const std::vector<Application::ManagedDevice*> devices = manager->devices();
                for (size_t i = 0; i < devices.size(); ++i)
                {
                    Application::ManagedDevice* d = devices[i];
                    if (!d->isActive())
                        continue;
                    ImGui::PushID(d);
                    const bool selected = d == current;
                    // What a device reports is shown as it is, never an id.
                    const std::string name = manager->distinctName(*d, "\non ");
                    const ImVec2 size(0, name.find('\n') == std::string::npos ? 0 : ImGui::CalcTextSize(name.c_str()).y);
                    if (SelectableText("##Device", name, selected, 0, size))
                        manager->setCurrentDevice(int32_t(i));
                    ImGui::PopID();
                }
            }
            ImGui::EndCombo();
        }
        View::noteItem("Current Device");
        if (ImGui::IsItemClicked(ImGuiMouseButton_Right))
        {
            // The device action menu of the current device opens here once it exists.
        }
        if (norv && norv->isRecording() && !norv->isRecordingPaused())
        {
            ImGui::SameLine();
            Icon icon(20);
            ImGui::TextColored(COLOR_ERROR, "%s", icon_recording);
        }
        if (current && isItemHoveredFor(HOVER_DELAY_NORMAL))
        {
            const std::string status = current->isActive() && norv ? norv->getRecordingStatusString() : "Not connected";
            SetTopMostTooltip("%s", status.c_str());
        }
        const bool noneConnected = !manager || manager->size() == 0 || manager->connectedCount() == 0;
        ImGui::Spacing();
        if (!shownLink.empty() && current->isActive())
            ImGui::TextUnformatted(shownLink.c_str());
        if (!current)
        {
            ImGui::TextUnformatted(noneConnected ? "No Devices Connected" : "No Device Selected");
        }
        else
        {
            // The device action menu (without "Forget") is drawn here once it exists.
            if (!current->isActive())
                ImGui::TextUnformatted("Device Not Connected");
            else if (noneConnected)
                ImGui::TextUnformatted("No Devices Connected");
        }
    }
    ImGui::EndChild();
    if (after)
        after();
}

} // namespace Widget
