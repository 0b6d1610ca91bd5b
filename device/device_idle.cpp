#include "device/device_idle.h"

#include "app/application_log.h"
#include "app/notifications.h"
#include "app/state.h"
#include "device/device_detection.h"
#include "protocol/commands_base.h"

#include <chrono>
#include <cstdio>
#include <thread>

namespace Device {

namespace {

constexpr unsigned IDLE_ATTEMPTS = 3;
// A device that timed out may still be flushing a burst of data.
constexpr auto IDLE_RETRY_PAUSE = std::chrono::milliseconds(50);

void post(int level, const char* title, std::string text)
{
    Application::addNotification(Widget::Message(level, title, std::move(text)));
}

std::string deviceName(const norv::Device& device) { return device.features().deviceInfo.modelName(); }

} // namespace

norv::CmdResult forceIdle(norv::Device& device, bool notify)
{
    norv::CmdResult result;
    for (unsigned attempt = 0; attempt < IDLE_ATTEMPTS; ++attempt)
    {
        result = norv::commands_base::setIdle(device);
        if (result == norv::CmdResult::ACK_OK)
        {
            if (notify)
                post(Widget::Message::Success, "Success", "Set to Idle");
            return result;
        }
        if (result == norv::CmdResult::NACK_COMMAND_UNKNOWN)
            return result; // retrying cannot teach the device the command
        if (result == norv::CmdResult::STATUS_ERROR)
        {
            if (notify)
                post(Widget::Message::Error, "Failed", "Set to Idle");
            return result;
        }
        if (result == norv::CmdResult::STATUS_TIMEDOUT)
            std::this_thread::sleep_for(IDLE_RETRY_PAUSE);
    }
    Application::logError("ForceIdle(%s): Error %d: %s", deviceName(device).c_str(), int(result.value), result.name());
    return result;
}

norv::CmdResult resume(norv::Device& device, bool notify)
{
    const norv::CmdResult result = norv::commands_base::resume(device);
    if (result == norv::CmdResult::ACK_OK)
    {
        if (notify)
            post(Widget::Message::Success, "Success", "Resume");
        return result;
    }
    if (result == norv::CmdResult::STATUS_ERROR && notify)
        post(Widget::Message::Error, "Failed", "Resume");
    Application::logError("Resume(%s): Error %d: %s", deviceName(device).c_str(), int(result.value), result.name());
    return result;
}

std::string rebootCodeText(norv::CmdResult result)
{
    // The low byte as a signed byte, widened: -6 prints as FFFFFFFA.
    const int code = static_cast<int8_t>(static_cast<uint8_t>(int(result.value) & 0xFF));
    char text[64];
    std::snprintf(text, sizeof(text), "%s; Code: 0x%02X", result.name(), static_cast<unsigned>(code));
    return text;
}

norv::CompositeResult reset(NorvDevice& device)
{
    const std::string name = deviceName(device);
    post(Widget::Message::Plain, "Device Reboot", "Rebooting " + name);

    // The device thread stays in this task for the whole reboot (up to about
    // 15 s of waits plus command time-outs); nothing else runs meanwhile.
    // Views show the device as busy until the end. A stop (disconnect,
    // removal) ends the pauses at once and the reboot fails.
    device.setConnecting(true);
    const norv::CmdResult result = device.norv::Device::reset(
        [&device](unsigned ms) { return device.waitUnlessStopped(std::chrono::milliseconds(ms)); });

    if (result == norv::CmdResult::ACK_OK)
        post(Widget::Message::Success, "Device Reboot", "Successfully rebooted " + name);
    else
        post(Widget::Message::Error, "Device Reboot",
             "Failed to reboot " + name + ". Error: " + rebootCodeText(result));

    norv::CompositeResult results(result);
    if (result == norv::CmdResult::ACK_OK && Application::canInterrogateDevices())
        results.append(detectDevice(device).summary()); // Ok exactly when every entry was
    device.setConnecting(false);
    return results;
}

} // namespace Device
