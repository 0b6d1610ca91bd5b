/*
 * Draws the action menu for the device at one list index, together with the confirmations it leads
 * to. TriggerDeviceActionMenu opens the menu under the id that DeviceActionMenu draws it with, so
 * both need the same ImGui id stack. DeviceActionMenu has work to do even while the menu is
 * closed: choosing Reboot or Forget stores the device in g_actionDevice, and the calls after the
 * menu draw the pop-ups and advance the reboot tasks. A callback on the device manager clears
 * g_actionDevice when that device is removed.
 */
#include "views/manage/device_action_menu.h"

#include "widgets/toolkit/window_manager.h"
#include "app/file_dialog.h"
#include "app/file_system.h"
#include "app/state.h"
#include "app/ui-style/font_manager.h"
#include "protocol/generated/commands_base.h"
#include "widgets/toolkit/cmd_notices.h"
#include "views/debug/packet_window.h"
#include "widgets/toolkit/item_locator.h"
#include "views/device_reboot.h"
#include "widgets/toolkit/device_file_name.h"
#include "widgets/toolkit/modal_popup.h"
#include "widgets/toolkit/recording_start.h"
#include "widgets/toolkit/top_most.h"

#include <imgui.h>

#include <map>
#include <optional>

namespace Widget {

namespace {

Device::NorvDevice* g_actionDevice = nullptr;
const void*         g_watchedManager = nullptr;

// The remembered device must not outlive its removal.
void watchRemoval()
{
    Application::DeviceManager* manager = Application::getDeviceList();
    // Registers once for each new manager. A change of manager also drops the remembered device,
    // which came from the list before.
    if (!manager || manager == g_watchedManager)
        return;
    g_watchedManager = manager;
    g_actionDevice = nullptr;
    static const char OWNER[] = "DeviceActionMenu";
    manager->addStatusChangeCallback(
        [](Application::ManagedDevice* device, Application::DeviceManager::CallbackReason reason) {
            if (reason == Application::DeviceManager::CallbackReason::Removed && device
                && device == static_cast<Application::ManagedDevice*>(g_actionDevice))
                g_actionDevice = nullptr;
        },
        OWNER);
}

bool connectionOpen(Device::NorvDevice& device)
{
    // The qualified name calls the version of connection() in norv::Device directly. It may give
    // null, which counts as not open.
    velmora::Connection* c = device.norv::Device::connection();
    return c && c->isConnected();
}

// The device as the question names it: its name and, where the name does
// not hold it, the link it is on (two units of one name and serial differ there).
std::string forgetName(const Device::NorvDevice& device)
{
    std::string type, name;
    uint32_t parameter = 0;
    device.connectionInfo(type, name, parameter);
    // A TCP link is named with its port: "bench" and 5000 give "bench:5000". Other links go by
    // their name alone.
    const std::string where = type == "TCP" ? name + ":" + std::to_string(parameter) : name;
    const std::string shown = device.displayName();
    // Nothing is added when the link is unknown or the display name already holds it.
    if (where.empty() || where == "None" || shown.find(where) != std::string::npos)
        return shown;
    return shown + " on " + where;
}

// One forget confirmation per row index: the pop-up's identity follows the record.
ModalPopupState& forgetPopup(uint16_t index, const std::string& device)
{
    static std::map<uint16_t, ModalPopupState> records;
    ModalPopupState& p = records[index];
    // ImGui hashes the text after "##" into the id without showing it, so the records of different
    // rows share a visible title but not an identity.
    p.title.text = "Forget Device##Device " + std::to_string(index);
    p.content.text = "Are you sure you want to remove " + device + "?";
    p.checkbox1.label.text = "Checkbox 1";
    p.checkbox2.label.text = "Checkbox 2";
    p.checkboxFlags = 0;
    for (TextState* t : {&p.title, &p.content, &p.checkbox1.label, &p.checkbox2.label, &p.button1.label,
                         &p.button2.label, &p.button3.label})
    {
        t->alignH = 0;
        t->alignV = 1;
    }
    p.button1.label.text = "Continue";
    p.button2.label.text = "Cancel";
    p.buttonFlags = 3;
    p.windowSize = ImVec2(600, 400);
    p.windowFlags = 7;
    p.windowCondition = 1;
    // Removal destroys the device: never inside the caller's row loop.
    p.button1.onClick = [] {
        // The device is read at the click and its pointer goes into the posted call, so a later
        // choice in another row's menu cannot redirect the removal.
        Device::NorvDevice* device = g_actionDevice;
        Application::postToMainThread([device] {
            Application::DeviceManager* manager = Application::getDeviceList();
            // The device may have left the list before this call runs. The pointer is looked up
            // first, and a negative index ends the call.
            if (!device || !manager || !g_application_state || manager->indexOf(device) < 0)
                return;
            g_application_state->removeDeviceListEntry(device);
            if (g_actionDevice == device)
                g_actionDevice = nullptr;
        });
    };
    return p;
}

void recordingItems(Device::NorvDevice& device, uint16_t index)
{
    const std::string key = "menu " + std::to_string(index) + " recording ";
    if (device.isRecording())
    {
        const bool stop = ImGui::Selectable("Stop");
        View::noteItem((key + "Stop").c_str());
        // Its outcome arrives as a notice while this page is still shown.
        if (stop)
            queueRecordingStop(device);
        return;
    }
    const bool start = ImGui::Selectable("Start");
    View::noteItem((key + "Start").c_str());
    // While an earlier start is still pending, another click does nothing.
    if (!start || device.isRecordingPending())
        return;
    // Its outcome arrives as a notice, whether or not this menu is still open.
    static const Utility::FileSystem::DialogOwner menus; // the menus last as long as the program
    askAndStartRecording(device, recordingSaveDialog(), menus, nullptr, nullptr);
}

void fireAndForget(Device::NorvDevice& device, bool idle)
{
    // The handle lives only for this call; nothing here waits for the command or collects its
    // result.
    Device::TaskHandle<> handle(Utility::TaskBase::Id(), &device);
    if (idle)
        queueCommandTask(handle, norv::commands_base::SetIdle(), 0, All, "Set to Idle");
    else
        queueCommandTask(handle, norv::commands_base::Resume(), 0, All, "Resume");
}

} // namespace

std::string formatPopupId(uint16_t index)
{
    // The opener and the menu both take their id from here; for index 3 it is "Device Action
    // Popup##Device 3". Were the two to differ, the menu would not open.
    return "Device Action Popup##Device " + std::to_string(index);
}

void TriggerDeviceActionMenu(uint16_t index)
{
    ImGui::OpenPopup(formatPopupId(index).c_str());
}

DeviceActionItems deviceActionItems(bool connecting, bool open, bool running, bool connected)
{
    DeviceActionItems items;
    // Either an open link or a running device is enough to offer "Disconnect", while the link
    // group needs both. With open true and running false the menu offers "Disconnect" but keeps
    // "Reboot" and its neighbours disabled.
    items.connectItemIsDisconnect = open || running;
    items.connectEnabled = !connecting;
    items.linkGroupEnabled = !connecting && open && running;
    items.packetViewEnabled = !connecting;
    items.forgetEnabled = !connecting && !connected;
    return items;
}

Device::NorvDevice* actionDevice()
{
    return g_actionDevice;
}

void DeviceActionMenu(uint16_t index, bool allowForget)
{
    watchRemoval();
    Application::DeviceManager* manager = Application::getDeviceList();
    // Looked up anew in each call, since the list can change between frames. A null entry or a
    // device of another type draws nothing.
    auto* device = manager ? dynamic_cast<Device::NorvDevice*>(manager->getDevice(index)) : nullptr;
    if (!device)
        return;
    ModalPopupState& forget = forgetPopup(index, forgetName(*device));

    bool startReboot = false;
    const std::string id = formatPopupId(index);
    if (BeginTopMostPopup(id.c_str()))
    {
        // Held in an optional so that reset() can end the font before EndPopup rather than at the
        // end of the block.
        std::optional<Application::FontManager::Guard> font(Application::FontManager::useSize(Application::FontManager::Size20));
        const bool open = connectionOpen(*device);
        const DeviceActionItems items =
            deviceActionItems(device->isConnecting(), open, device->isRunning(), device->isConnected());
        // Covers the whole menu while a connection is being made. Nested BeginDisabled pairs can
        // only add to this: ImGui does not enable an item inside a disabled block again.
        ImGui::BeginDisabled(device->isConnecting());
        if (items.connectItemIsDisconnect)
        {
            if (ImGui::Selectable("Disconnect"))
            {
                device->reconnectAllowed = false;
                manager->disconnect(device, false, false);
            }
        }
        else if (ImGui::Selectable("Connect"))
        {
            // Returns at once; the outcome arrives through the device manager.
            manager->connect(device, false, true);
        }
        View::noteItem(("menu " + std::to_string(index) + " connect").c_str());

        ImGui::BeginDisabled(!items.linkGroupEnabled);
        if (ImGui::Selectable("Set to Idle"))
            fireAndForget(*device, true);
        View::noteItem(("menu " + std::to_string(index) + " Set to Idle").c_str());
        if (ImGui::Selectable("Resume"))
            fireAndForget(*device, false);
        View::noteItem(("menu " + std::to_string(index) + " Resume").c_str());
        if (ImGui::Selectable("Reboot"))
        {
            // Here the device is only remembered. The reboot pop-up belongs to the code after
            // EndPopup, because this menu closes on the click.
            g_actionDevice = device;
            startReboot = true;
        }
        View::noteItem(("menu " + std::to_string(index) + " Reboot").c_str());
        // The result is kept in a variable because noteItem must see the menu's own item before
        // the entries of the submenu are drawn.
        const bool recordMenu = BeginTopMostMenu("Record Binary", true);
        View::noteItem(("menu " + std::to_string(index) + " Record Binary").c_str());
        if (recordMenu)
        {
            recordingItems(*device, index);
            ImGui::EndMenu();
        }
        ImGui::EndDisabled();

        if (ImGui::Selectable("Packet View"))
        {
            const std::string name = View::PacketWindow::nameForDevice(*device);
            Application::WindowManager& windows = Application::getWindowManager();
            // The window's name stands for the device, so a second click creates no second window
            // while the first is registered.
            if (!windows.findWindow(name))
                windows.registerWindow(std::make_unique<View::PacketWindow>(name, device));
        }
        View::noteItem(("menu " + std::to_string(index) + " Packet View").c_str());

        if (allowForget)
        {
            ImGui::BeginDisabled(device->isConnected());
            if (ImGui::Selectable("Forget"))
            {
                // Set before the confirmation opens, since its "Continue" handler reads the device
                // from there.
                g_actionDevice = device;
                ImGui::CloseCurrentPopup();
                OpenModalPopup(forget);
            }
            ImGui::EndDisabled();
            View::noteItem(("menu " + std::to_string(index) + " Forget").c_str());
        }
        ImGui::EndDisabled();
        font.reset(); // inside the pop-up's window
        ImGui::EndPopup();
    }

    // Runs for the remembered device only, with the menu open or closed. "Forget" sets the same
    // variable, but then startReboot is false and no reboot pop-up is opened. `status` starts
    // afresh in each frame; handleReboot picks up finished steps from their tasks.
    if (g_actionDevice == device)
    {
        ImGui::PushID(device);
        RebootStatus status = rebootPopup(*device, startReboot);
        handleReboot(*device, status);
        ImGui::PopID();
    }
    // Drawn outside the menu, so that the confirmation stays when the menu has closed.
    ModalPopup(forget, nullptr, true);
}

} // namespace Widget
