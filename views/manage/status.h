// The "Status" sub-tab of the Manage tab: the current device's picture,
// name, "Reboot", identity and link counters; in developer mode the
// refresh, comm-mode and calibration-mode controls and the identity editor.
//
// The device's own features and mode state belong to its thread: tasks
// change them there, and this tab draws from copies handed back with the
// collected tasks (and from the features the device publishes).
#pragma once

#include "device/norv_device.h"
#include "protocol/capabilities.h"
#include "protocol/device_info.h"
#include "protocol/device_state.h"
#include "widgets/toolkit/task_button.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace Widget {

// Entries of the "Comm Mode" combo: the listed modes with their names, then
// every number 0..10 not listed. (number, label)
std::vector<std::pair<uint8_t, std::string>> commModeEntries(const norv::Capabilities::Processors* processors);
std::string commModePreview(std::optional<norv::DeviceCommMode> mode, const norv::Capabilities::Processors* processors);
// A count of bytes in the unit that keeps it short: "512 B", "8.67 kB",
// "127.89 MB", "1.50 GB" (units of 1024).
std::string byteCountText(uint64_t bytes);

bool drawDeviceCommModeSelector(const norv::Capabilities::Processors* processors,
                                std::optional<norv::DeviceCommMode> current, std::optional<uint8_t>& chosen);

// The calibration-mode access code of the settings; empty when unset or not a number.
std::optional<uint32_t> calibrationAccessCode();

} // namespace Widget

namespace View::Tab {

// Under the name of a device that is not connected.
inline constexpr const char* NOT_CONNECTED_NOTE =
    "Not connected: the identity and counters below are those of its last connection.";

class DeviceStatusTab
{
public:
    // The firmware row of a device that reported no version.
    static constexpr const char* FIRMWARE_NOT_REPORTED = "Not reported by the device";

    struct DisplayInfo
    {
        norv::DeviceInfo info;
        uint32_t         factoryBits = 0;
        bool             factoryBitsKnown = false;
        bool             modelNumberChanged = false;
        bool             serialNumberChanged = false;
        bool             modelNameChanged = false;
        bool             optionsChanged = false;
        bool             lotNumberChanged = false;
        bool             factoryBitsChanged = false;

        bool anyStringChanged() const
        {
            return modelNumberChanged || serialNumberChanged || modelNameChanged || optionsChanged || lotNumberChanged;
        }
        void clearStringsChanged()
        {
            modelNumberChanged = serialNumberChanged = modelNameChanged = optionsChanged = lotNumberChanged = false;
        }
    };

    DeviceStatusTab();
    ~DeviceStatusTab();

    void draw(Device::NorvDevice& device);
    void resetDisplayInfo(const norv::DeviceInfo& info, const norv::DeviceState& state);
    // Main thread: takes the device's published identity and asks its thread
    // for a copy of its mode state.
    void resetFor(Device::NorvDevice& device);

    const DisplayInfo&       displayInfo() const { return m_info; }
    DisplayInfo&             displayInfo() { return m_info; }
    const norv::DeviceState& shownState() const { return m_state; }

    // Device-thread bodies, public for the tests.
    static norv::CompositeResult applyDisplayInfo(norv::Device& device, DisplayInfo& info);

private:
    using RefreshButton = Widget::DeviceTaskButton<std::pair<norv::DeviceFeatures, norv::DeviceState>>;
    // The refresh button's handle is the caller's: one handle per task and frame.
    bool drawStringButtonsInDevMode(Device::NorvDevice& device, RefreshButton& refresh);
    bool drawDeviceModeBoxes(Device::NorvDevice& device);
    void drawDeviceInfoTable(Device::NorvDevice& device);
    void drawDeviceDiagnostics(Device::NorvDevice& device, float x);
    void adoptState(const Device::NorvDevice& device, const norv::DeviceState& state);

    DisplayInfo       m_info;
    norv::DeviceState m_state; // the shown device's mode state as its thread last handed it over
    const Device::NorvDevice* m_stateOf = nullptr;
    std::shared_ptr<DeviceStatusTab*> m_alive;
};

} // namespace View::Tab
