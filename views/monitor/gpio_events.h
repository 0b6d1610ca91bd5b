// The Monitor's "GPIO/Events" section: the level and function of each of
// the four GPIO pins with Low/High for output pins, and the twelve event
// triggers, polled about once a second, with Enable/Disable and Test.
#pragma once

#include "app/device_manager.h"
#include "protocol/commands_tnv.h"
#include "widgets/toolkit/split_view.h"

#include <array>
#include <atomic>

namespace Device {
class NorvDevice;
}

namespace View::Tab {

class EventState : public Widget::SplitViewContent
{
public:
    using Trigger = norv::commands_tnv::GetEventTriggerStatus::Entry;
    using Triggers = std::array<Trigger, 12>;
    static constexpr double POLL_INTERVAL_MS = 1000;
    static constexpr double GPIO_STALE_MS = 1000;
    static constexpr double PIN_READ_RETRY_MS = 5000; // a device that cannot answer is not asked every frame

    EventState();
    ~EventState() override;

    bool drawDetailPanel(Device::NorvDevice& device) override;
    void drawGpioStatus(Device::NorvDevice& device);
    void drawEventStatus(Device::NorvDevice& device);

    const Triggers& triggers() const { return m_triggers; }

private:
    void readPinConfig(Device::NorvDevice& device, bool supported);

    double   m_lastPinRead = 0; // ms of the steady clock of the last pin configuration read
    double   m_lastTriggerPoll = 0; // ms of the steady clock; 0 polls in the first frame
    Triggers m_triggers{};
    // Set by a current-device change (any thread), acted on by the next frame:
    // the table must not show the former device's triggers.
    std::atomic<bool> m_currentChanged{false};
};

// Draws the detail panel for the current device; false without one.
bool Event(EventState& state);

} // namespace View::Tab
