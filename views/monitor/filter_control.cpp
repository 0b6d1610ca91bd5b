/*
 * Draws the menu-side controls of the navigation filter: a reset button and a choice of reference
 * frame, each offered only when the device's feature snapshot lists the matching descriptor.
 * filterControlView makes that decision without drawing anything, and drawMenuPanel acts on its
 * result on every frame. The chosen frame lives in referenceFrameIndex between frames. The
 * remaining sections register a descriptor and draw nothing.
 */
#include "views/monitor/filter_control.h"

#include "app/state.h"
#include "app/ui-style/font_manager.h"
#include "app/ui-style/placement.h"
#include "app/ui-style/theme.h"
#include "device/norv_device.h"
#include "protocol/commands_filter.h"
#include "protocol/device_features.h"
#include "widgets/toolkit/item_locator.h"
#include "protocol/generated/set_numbers.h"

namespace Widget {

// Null features or an empty descriptor list leave both members false, so neither control is
// offered until the device's descriptors are known.
FilterControlView filterControlView(const norv::DeviceFeatures* features)
{
    FilterControlView view;
    if (!features || features->supportedDescriptors.empty())
        return view;
    view.resetButton = features->isSupported(norv::CompositeDescriptor{0x0D, 0x01});
    view.frameSelector = features->isSupported(norv::CompositeDescriptor{norv::sets::DATA_FILTER, 0x40});
    return view;
}

FilterControl::FilterControl() : SplitViewContent("Filter Control", true, false)
{
    descriptors.push_back(norv::CompositeDescriptor{0x0D, 0x00});
}

bool FilterControl::drawMenuPanel(Device::NorvDevice& device)
{
    auto* current = dynamic_cast<Device::NorvDevice*>(Application::getCurrentDevice());
    const auto features = current ? current->featuresSnapshot() : nullptr;
    const FilterControlView view = filterControlView(features.get());
    if (view.resetButton)
    {
        setCursorToCenterItemX(140, ImGui::GetContentRegionAvail().x);
        const Application::StyleClass& style = theme()[Application::Theme::BUTTON_SMALL];
        style.push();
        // Static, so the text keeps one address from frame to frame; deviceCmdButton needs that to
        // find its pending task again.
        static const char LABEL[] = "Reset Filter";
        deviceCmdButton(&device, norv::commands_filter::Reset{}, LABEL, true, ImVec2(0, 0));
        View::noteItem(LABEL);
        style.pop();
    }
    if (!view.frameSelector)
    {
        // With no selector on screen, a 1 left over from a device that had ECEF output could not
        // be changed by the user, so the index goes back to 0.
        referenceFrameIndex = 0;
        return true;
    }
    {
        auto medium = Application::FontManager::useVariant(Application::FontManager::Medium);
        ImGui::TextUnformatted("Filter Reference Frame");
    }
    static const char* const FRAMES[] = {"LLH, NED", "ECEF"};
    // The index is the position in FRAMES. ImGui hides the part after "##", so the text above
    // serves as the visible label.
    ImGui::Combo("##Summary Tab Frame Selector", &referenceFrameIndex, FRAMES, 2);
    View::noteItem("Filter Reference Frame");
    return true;
}

bool FilterControl::drawDetailPanel(Device::NorvDevice&) { return true; }

GNSSControl::GNSSControl() : SplitViewContent("GNSS Control", true, false)
{
    descriptors.push_back(norv::CompositeDescriptor{0x0E, 0x00});
}
bool GNSSControl::drawMenuPanel(Device::NorvDevice&) { return true; }
// The qualified name bypasses virtual dispatch, so this class's own menu panel runs even where a
// subclass overrides it.
bool GNSSControl::drawDetailPanel(Device::NorvDevice& device) { return GNSSControl::drawMenuPanel(device); }

IMUControl::IMUControl() : SplitViewContent("IMU Control", true, false)
{
    descriptors.push_back(norv::CompositeDescriptor{0x0C, 0x00});
}
bool IMUControl::drawMenuPanel(Device::NorvDevice&) { return true; }
bool IMUControl::drawDetailPanel(Device::NorvDevice& device) { return IMUControl::drawMenuPanel(device); }

NTRIPClient::NTRIPClient() : SplitViewContent("NTRIP Client", true, false)
{
    descriptors.push_back(norv::CompositeDescriptor{0x0E, 0x10});
}
bool NTRIPClient::drawMenuPanel(Device::NorvDevice&) { return true; }
bool NTRIPClient::drawDetailPanel(Device::NorvDevice& device) { return NTRIPClient::drawMenuPanel(device); }

} // namespace Widget
