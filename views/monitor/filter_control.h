// The Monitor's action sections: "Filter Control" (filter reset and the
// reference-frame choice) and three empty sections of the same shape that
// the library offers but no tab creates; and the button that runs one
// device command as a task.
#pragma once

#include "app/task.h"
#include "widgets/toolkit/cmd_notices.h"
#include "widgets/toolkit/split_view.h"
#include "widgets/toolkit/task_button.h"

#include <imgui.h>

namespace norv {
class DeviceFeatures;
}

namespace Widget {

// Runs `command` on the device's queue on a click; a second click while it
// is pending queues nothing. The task is found again every frame by the
// label's address and its hash, so the label must be a lasting text.
// Returns queued on the frame of a click, complete on the frame the finished
// task is collected, idle otherwise.
template<class Command>
Utility::TaskBase::Status deviceCmdButton(Device::NorvDevice* device, const Command& command, const char* label,
                                          bool allowed, ImVec2 size = ImVec2(0, 0))
{
    DeviceTaskButton<> handle(label, device);
    const bool enabled = allowed && device && device->isConnected();
    if (handle.draw(enabled, size))
    {
        queueCommandTask(handle, command, 0, All, label);
        return Utility::TaskBase::STATUS_QUEUED;
    }
    return handle.resolveIfComplete() ? Utility::TaskBase::STATUS_COMPLETE : Utility::TaskBase::STATUS_IDLE;
}

// What the Filter Control panel offers a device.
struct FilterControlView
{
    bool resetButton = false;   // the device supports the filter reset 0x0D/0x01
    bool frameSelector = false; // ... and the ECEF position output 0x82/0x40
};
FilterControlView filterControlView(const norv::DeviceFeatures* features);

class FilterControl : public SplitViewContent
{
public:
    FilterControl();
    bool drawMenuPanel(Device::NorvDevice& device) override;
    bool drawDetailPanel(Device::NorvDevice& device) override;

    int referenceFrameIndex = 0; // 0 "LLH, NED", 1 "ECEF"
};

// Empty sections, offered for a device that supports their descriptor.
class GNSSControl : public SplitViewContent
{
public:
    GNSSControl();
    bool drawMenuPanel(Device::NorvDevice& device) override;
    bool drawDetailPanel(Device::NorvDevice& device) override;
};

class IMUControl : public SplitViewContent
{
public:
    IMUControl();
    bool drawMenuPanel(Device::NorvDevice& device) override;
    bool drawDetailPanel(Device::NorvDevice& device) override;
};

class NTRIPClient : public SplitViewContent
{
public:
    NTRIPClient();
    bool drawMenuPanel(Device::NorvDevice& device) override;
    bool drawDetailPanel(Device::NorvDevice& device) override;
};

} // namespace Widget
