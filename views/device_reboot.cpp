/*
 * Confirms a reboot in a modal pop-up and then advances a chain of background tasks, polled once
 * per call. rebootPopup returns a starting status only in the frame of the click, and handleReboot
 * passes it through writeConfig, saveConfig and rebootDevice in that order. A step queues its task
 * when the status names it, and collects a finished task whatever the status is, so the chain goes
 * on although the caller's status is Idle again in the next frame. Success hands on the next
 * status; a failure returns to Idle with a notice.
 */
#include "views/device_reboot.h"

#include "widgets/toolkit/window_manager.h"
#include "app/notifications.h"
#include "app/state.h"
#include "device/config_bulk.h"
#include "device/device_idle.h"
#include "protocol/generated/commands_tnv.h"
#include "protocol/norv_records.h"
#include "widgets/toolkit/item_locator.h"
#include "widgets/toolkit/modal_popup.h"

#include <imgui.h>
#include <imgui_internal.h>

#include <map>

namespace Widget {

// The address of the array, not its text, identifies a task, so each step needs an array of its
// own.
const char REBOOT_DEVICE_WRITE[] = "REBOOT_DEVICE_WRITE";
const char REBOOT_DEVICE_SAVE[] = "REBOOT_DEVICE_SAVE";
const char REBOOT_DEVICE_REBOOT[] = "REBOOT_DEVICE_REBOOT";

namespace {

constexpr uint64_t SAVE_EXTRA_TIMEOUT_MS = 5000;

void notice(int level, const std::string& text)
{
    Application::addNotification(Widget::Message(level, "Device Reboot", text, 5.0f));
}

std::string serialOf(const Device::NorvDevice& device)
{
    return device.deviceInfoSnapshot().serialNumber();
}

// Queues the step when asked, then collects it when complete. Returns the
// collected task's verdict: -1 nothing collected, 0 failed, 1 succeeded.
int runStep(Device::NorvDevice& device, const char* name, bool start,
            std::function<norv::CompositeResult(Device::NorvDevice&)> body)
{
    // Built from the address of `name` and the device, the id lets a handle made in a later frame
    // find the task that was queued in an earlier one.
    Device::TaskHandle<> handle(Utility::TaskBase::Id(static_cast<const void*>(name), 1), &device);
    if (start)
        handle.queue(std::move(body));
    if (!handle.resolveIfComplete())
        return -1;
    return handle.task()->result.allAck() ? 1 : 0;
}

// One confirmation record per device: the pop-up's identity follows the record.
ModalPopupState& popupFor(const Device::NorvDevice& device)
{
    // std::map keeps references to its elements valid while others are inserted, so a returned
    // record can be held while further devices get theirs.
    static std::map<const Device::NorvDevice*, ModalPopupState> records;
    return records[&device];
}

} // namespace

std::string rebootWriteKey(const std::string& serialNumber)
{
    return "REBOOT_WRITE_KEY" + serialNumber;
}

std::string rebootSaveKey(const std::string& serialNumber)
{
    return "REBOOT_SAVE_KEY" + serialNumber;
}

RebootStatus rebootStatusFor(bool pendingChanges, bool write, bool save)
{
    // A write leads on to Save by itself, so `save` is looked at only when nothing is to be
    // written: (true, true, false) gives Write, (false, true, false) gives Reboot.
    if (pendingChanges && write)
        return Write;
    return save ? Save : Reboot;
}

RebootStatus rebootPopup(Device::NorvDevice& device, bool open)
{
    ImGuiStorage& store = Application::getStorage();
    const std::string serial = serialOf(device);
    // The keys contain the serial number, so the two answers are remembered for each device
    // separately.
    const ImGuiID writeKey = ImHashStr(rebootWriteKey(serial).c_str());
    const ImGuiID saveKey = ImHashStr(rebootSaveKey(serial).c_str());
    const bool pending = device.config().hasChanges();

    ModalPopupState& popup = popupFor(device);
    popup.title.text = "Reboot";
    popup.content.text = "Rebooting the device will cause temporary loss of connection and restore the device to "
                         "its configured startup state.";
    popup.button1.label.text = "Reboot";
    popup.buttonFlags = 3;
    popup.checkbox2.label.text = "Save current configuration as the device's startup state";
    popup.checkbox2.defaultValue = true;
    popup.checkbox2.value = store.GetBool(saveKey, true);
    popup.checkboxFlags = 2;
    if (pending)
    {
        popup.checkbox1.label.text = "Write pending configuration changes to the device";
        popup.checkbox1.defaultValue = true;
        popup.checkbox1.value = store.GetBool(writeKey, true);
        popup.checkboxFlags = 3;
        // Writing always implies saving.
        popup.checkbox2.disabled = popup.checkbox1.value;
        if (popup.checkbox1.value)
            popup.checkbox2.value = true;
    }
    else
    {
        popup.checkbox2.disabled = false;
    }

    RebootStatus status = Idle;
    // The handlers write to a local variable of this call, so they must run inside ModalPopup
    // below and are cleared right after it. Left in the static record, they would refer to a dead
    // variable in the next frame.
    popup.button1.onClick = [&popup, &status, pending] {
        // The checkboxes are read before they are reset; the other way round the user's choice
        // would be lost.
        status = rebootStatusFor(pending, popup.checkbox1.value, popup.checkbox2.value);
        resetCheckboxes(popup);
    };
    popup.button2.onClick = [&popup] { resetCheckboxes(popup); };

    if (open)
        OpenModalPopup(popup);
    ModalPopup(popup, nullptr, true);
    popup.button1.onClick = nullptr;
    popup.button2.onClick = nullptr;

    // Without pending changes the first checkbox is not set up in this frame, so its remembered
    // answer is left alone.
    if (pending)
        store.SetBool(writeKey, popup.checkbox1.value);
    store.SetBool(saveKey, popup.checkbox2.value);
    return status;
}

void handleReboot(Device::NorvDevice& device, RebootStatus& status)
{
    // This order lets a success carry on within one frame: a collected write sets Save, and
    // saveConfig then queues its task at once.
    writeConfig(device, status);
    saveConfig(device, status);
    rebootDevice(device, status);
}

void writeConfig(Device::NorvDevice& device, RebootStatus& status)
{
    const int verdict = runStep(device, REBOOT_DEVICE_WRITE, status == Write, [](Device::NorvDevice& d) {
        norv::CompositeResult result;
        Device::bulkWrite(d.config(), result);
        return result;
    });
    if (verdict < 0)
        return;
    if (verdict > 0)
    {
        status = Save;
        return;
    }
    status = Idle;
    notice(Message::Error, "The current configuration failed to be written to the device. Reboot cancelled.");
}

void saveConfig(Device::NorvDevice& device, RebootStatus& status)
{
    const int verdict = runStep(device, REBOOT_DEVICE_SAVE, status == Save, [](Device::NorvDevice& d) {
        norv::commands_tnv::DeviceSettings command;
        command.function = norv::FunctionSelector::SAVE;
        const norv::CmdResult code = norv::runCommand(d, command, SAVE_EXTRA_TIMEOUT_MS);
        return norv::CompositeResult(code, norv::DescriptorId(command.DESCRIPTOR, 0));
    });
    if (verdict < 0)
        return;
    if (verdict == 0)
    {
        status = Idle;
        notice(Message::Error,
               "The current configuration failed to be saved as the device's startup state. Reboot cancelled.");
        return;
    }
    // Cleared only after the save succeeded, so a failed save leaves the mark standing.
    device.config().needsSave = false;
    // The exchange reads and clears the request in one atomic step, so one request leads to one
    // save of the settings.
    if (device.saveSettingsRequested.exchange(false) && g_application_state)
        g_application_state->saveSettingsInBackground();
    status = Reboot;
}

void rebootDevice(Device::NorvDevice& device, RebootStatus& status)
{
    const int verdict = runStep(device, REBOOT_DEVICE_REBOOT, status == Reboot,
                                [](Device::NorvDevice& d) { return Device::reset(d); });
    if (verdict < 0)
        return;
    // Both outcomes end the chain; only the notice differs.
    status = Idle;
    if (verdict > 0)
        notice(Message::Success, "Successfully reconnected to the device.");
    else
        notice(Message::Error, "Device reconnect failed. Try reconnecting manually.");
}

} // namespace Widget
