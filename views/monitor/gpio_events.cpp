/*
 * Draws the GPIO and event-trigger panel anew each frame from the device's stored data and cached
 * configuration, and queues commands when a button is clicked. What the panel has to ask for, the
 * pin configuration and the trigger table, is read by tasks: one frame queues them and a later
 * frame collects the result. Each half of the panel checks the device's features first and draws
 * nothing when they are absent. A change of the current device only raises an atomic flag, and the
 * next drawing of the event half clears the table before it is shown.
 */
#include "views/monitor/gpio_events.h"

#include "app/state.h"
#include "app/ui-style/colors.h"
#include "device/config_bulk.h"
#include "device/norv_device.h"
#include "protocol/data_shared.h"
#include "protocol/data_system.h"
#include "widgets/toolkit/cmd_notices.h"
#include "widgets/toolkit/item_locator.h"
#include "views/monitor/diagnostics_logic.h"
#include "widgets/toolkit/controls.h"
#include "widgets/toolkit/io_indicator.h"

#include <imgui.h>

#include <any>
#include <cstdio>

namespace View::Tab {

namespace tnv = norv::commands_tnv;
using Application::DeviceManager;

namespace {

// The owner's address keeps two panels' tasks apart, and the numbers 1 and 2 keep one panel's two
// tasks apart. With equal numbers, a lookup of the pin read would find the trigger poll.
const Utility::TaskBase::Id pollId(const EventState* owner) { return Utility::TaskBase::Id(owner, uint64_t(1)); }
const Utility::TaskBase::Id pinReadId(const EventState* owner) { return Utility::TaskBase::Id(owner, uint64_t(2)); }

bool pinConfigCached(Device::NorvDevice& device, uint8_t pin)
{
    return device.config().hasConfig(tnv::GpioConfig::DESCRIPTOR, pin);
}

// The noted name of a control of row `index` (for tests).
void noteRowItem(const char* what, int index)
{
    // A name too long for the buffer is cut off, not written past its end. "GPIO High" with index
    // 3 gives "GPIO High 3".
    char key[48];
    std::snprintf(key, sizeof(key), "%s %d", what, index);
    View::noteItem(key);
}

} // namespace

EventState::EventState() : Widget::SplitViewContent("GPIO/Events", false, true)
{
    descriptors.push_back(tnv::GetEventActionStatus::DESCRIPTOR);
    descriptors.push_back(tnv::EventAction::DESCRIPTOR);
    descriptors.push_back(tnv::EventControl::DESCRIPTOR);
    descriptors.push_back(tnv::GetEventTriggerStatus::DESCRIPTOR);
    if (DeviceManager* manager = Application::getDeviceList())
        manager->addStatusChangeCallback(
            [this](Application::ManagedDevice*, DeviceManager::CallbackReason reason) {
                // Only the flag is touched here because the callback can run on another thread,
                // while m_triggers is read by the drawing code without a lock.
                if (reason == DeviceManager::CallbackReason::CurrentChanged)
                    m_currentChanged = true;
            },
            this);
}

EventState::~EventState()
{
    // The callback captured this object, so it has to be removed before the object goes; the
    // pointer registered with it in the constructor is the key.
    if (DeviceManager* manager = Application::getDeviceList())
        manager->removeStatusChangeCallback(this);
}

bool EventState::drawDetailPanel(Device::NorvDevice& device)
{
    // The two calls below inherit this colour. Whatever they push they must also pop on every
    // path, early returns included, or the pop here would remove the wrong entry.
    ImGui::PushStyleColor(ImGuiCol_Text, BLACK);
    drawGpioStatus(device);
    drawEventStatus(device);
    ImGui::PopStyleColor();
    return true;
}

void EventState::drawGpioStatus(Device::NorvDevice& device)
{
    const auto features = device.featuresSnapshot();
    if (!features || !features->isSupported(norv::data_system::GpioState::DESCRIPTOR))
        return;
    Widget::SectionHeading("GPIO", "");

    norv::data_system::GpioState state;
    double stamp = 0;
    // A sample older than GPIO_STALE_MS is treated like a missing one: the pins are still listed,
    // but their level stays empty and their function keeps its default.
    bool fresh = false;
    if (device.dataBuffer() && device.dataBuffer()->getStoredData(state, stamp))
        fresh = !Device::checkTimeout(stamp, GPIO_STALE_MS);
    // Two types share the name GpioState: the one in data_system is the measured level read above,
    // the one in commands_tnv is the command that sets a pin. A device may support the first
    // without the second, and then gets no buttons.
    const bool control = features->isSupported(tnv::GpioState::DESCRIPTOR);
    readPinConfig(device, features->isSupported(tnv::GpioConfig::DESCRIPTOR));

    for (uint8_t pin = 1; pin <= 4; ++pin)
    {
        // The High and Low labels repeat for each pin, so without an ID of its own per pin ImGui
        // would take the buttons of different pins for the same one.
        ImGui::PushID(pin - 1);
        Events::PinFunction function;
        std::optional<bool> level;
        if (fresh)
        {
            device.config().visitConfig(tnv::GpioConfig::DESCRIPTOR, pin, [&](const Device::Config::ConfigDataState& entry) {
                if (entry.changed)
                    return;
                // The pointer form of any_cast gives null for a value of another type where the
                // reference form would throw; the pin then keeps its default function.
                if (const auto* config = std::any_cast<tnv::GpioConfig>(&entry.value))
                    function = Events::pinFunction(uint8_t(config->feature), uint8_t(config->behavior));
            });
            // Pin 1 is bit 0. With states = 5 (binary 101), pin 3 gives (5 >> 2) & 1 = 1, high,
            // and pin 2 gives (5 >> 1) & 1 = 0, low.
            level = ((state.states >> (pin - 1)) & 1u) != 0;
        }
        char label[64];
        std::snprintf(label, sizeof(label), "GPIO %d - %s", int(pin), function.text);
        Widget::IoIndicator(label, function.output, level);
        if (control && function.buttons)
        {
            ImGui::PushStyleVar(ImGuiStyleVar_ItemSpacing, ImVec2(0, 0));
            for (bool high : {false, true})
            {
                ImGui::SameLine();
                const bool clicked = ImGui::Button(high ? "High" : "Low ");
                noteRowItem(high ? "GPIO High" : "GPIO Low", pin);
                if (clicked)
                {
                    // The click does not alter the level shown. The indicator follows only when
                    // the device's own data reports the new state.
                    tnv::GpioState command;
                    command.function = norv::FunctionSelector::WRITE;
                    command.pin = pin;
                    command.state = high;
                    Widget::sendDeviceCommandTask(device, command, 0, Widget::All, "");
                }
            }
            ImGui::PopStyleVar();
        }
        ImGui::PopID();
    }
}

void EventState::readPinConfig(Device::NorvDevice& device, bool supported)
{
    // The pins' functions come from their configuration, which only the
    // Configure tab reads otherwise: read it while the panel shows none.
    Device::TaskHandle<> read(pinReadId(this), &device);
    // While a read exists, nothing new is queued; a finished one is collected here, and the cache
    // is looked at again in a later frame.
    if (read.task())
    {
        read.resolveIfComplete();
        return;
    }
    // One missing pin is enough to ask for the configuration again.
    if (!supported || (pinConfigCached(device, 1) && pinConfigCached(device, 2) && pinConfigCached(device, 3)
                       && pinConfigCached(device, 4)))
        return;
    // Zero means that no read was queued yet, so the first one never waits. After a read at 20000
    // ms, a frame at 23000 returns here and one at 25000 queues the next.
    const double now = Device::getCurrentTimestamp();
    if (m_lastPinRead != 0 && now - m_lastPinRead < PIN_READ_RETRY_MS)
        return;
    // Noted when the read is queued, not when it succeeds, so that a failing read is spaced out
    // too.
    m_lastPinRead = now;
    // The values go into the device's configuration cache, where drawGpioStatus looks them up; the
    // result carries only the outcome.
    read.queue([](Device::NorvDevice& d) {
        norv::CompositeResult result;
        Device::readConfig(d.config(), Device::ConfigTypeList<tnv::GpioConfig>{}, result);
        return result;
    });
}

void EventState::drawEventStatus(Device::NorvDevice& device)
{
    const auto features = device.featuresSnapshot();
    if (!features
        || !(features->isSupported(tnv::GetEventTriggerStatus::DESCRIPTOR)
             || features->isSupported(norv::data_shared::EventSource::DESCRIPTOR)))
        return;

    // exchange reads and clears the flag in one step, so a change that arrives meanwhile is kept
    // for the next frame. Clearing the poll time spares the new device the rest of the former
    // one's interval.
    if (m_currentChanged.exchange(false))
    {
        m_triggers = Triggers{};
        m_lastTriggerPoll = 0;
    }

    // The poll: one task, kept across frames by its id.
    Device::TaskHandle<Triggers> poll(pollId(this), &device);
    const uint32_t status = poll.task() ? poll.task()->getStatus() : Utility::TaskBase::STATUS_IDLE;
    if (status == Utility::TaskBase::STATUS_COMPLETE)
    {
        if (poll.resolveIfComplete())
        {
            const norv::CompositeResult& result = poll.task()->result;
            // An empty result is ruled out separately, since a test over all entries has nothing
            // to fail on. Without an acknowledgement the table keeps the states of the last good
            // poll.
            const bool acked = !result.empty()
                && result.allMatch([](const norv::CompositeResult::Entry& e) { return e.isAck(); });
            if (acked)
                if (const Triggers* polled = poll.data())
                    m_triggers = *polled;
        }
    }
    else if (status != Utility::TaskBase::STATUS_QUEUED)
    {
        const double now = Device::getCurrentTimestamp();
        // The interval runs from one queueing to the next: after a poll at 10000 ms, 11000 is
        // still too early and 11001 is not. A poll still queued never gets here, so a slow device
        // does not pile them up.
        if (now - m_lastTriggerPoll > POLL_INTERVAL_MS)
        {
            m_lastTriggerPoll = now;
            poll.queue(
                [](Device::NorvDevice& d, Triggers& out) {
                    // The reply is written to the task's own array and copied to m_triggers only
                    // once acknowledged, so a partly filled table is never drawn.
                    uint8_t count = 0;
                    // More slots than the table holds: "Error", and the table keeps its states.
                    const norv::CmdResult code =
                        tnv::getEventTriggerStatus(d, 0, nullptr, &count, uint8_t(out.size()), out.data());
                    return norv::CompositeResult(code, norv::DescriptorId());
                },
                Triggers{});
        }
    }

    Widget::SectionHeading("Events", "");
    // ImGui wants EndTable only after a BeginTable that returned true, hence the return before
    // anything is pushed.
    if (!ImGui::BeginTable("Event Trigger Table", 5, ImGuiTableFlags_RowBg))
        return;
    ImGui::TableSetupColumn("#", ImGuiTableColumnFlags_WidthFixed, 20);
    ImGui::TableSetupColumn("Type", ImGuiTableColumnFlags_WidthFixed, 100);
    ImGui::TableSetupColumn("Status", ImGuiTableColumnFlags_WidthFixed, 200);
    ImGui::TableSetupColumn("Control", ImGuiTableColumnFlags_WidthFixed, 200);
    ImGui::TableSetupColumn("Info", ImGuiTableColumnFlags_WidthStretch);
    ImGui::TableHeadersRow();
    const bool fullDev = Application::isFullDevModeEnabled();
    for (int i = 1; i <= int(m_triggers.size()); ++i)
    {
        // Triggers count from 1 on screen and in commands, the array from 0: row 3 shows
        // m_triggers[2] and its buttons address instance 3.
        const Trigger& trigger = m_triggers[size_t(i - 1)];
        const uint8_t bits = trigger.status.value;
        ImGui::PushID(i - 1);
        ImGui::TableNextRow();
        ImGui::TableNextColumn();
        ImGui::Text("%d", i);
        const bool none = trigger.type == 0;
        // An unused slot is dimmed, still readable (mid grey read at 1.4:1).
        if (none)
            ImGui::PushStyleColor(ImGuiCol_Text, DARK_GREY);
        ImGui::TableNextColumn();
        ImGui::TextUnformatted(Events::triggerTypeText(trigger.type));
        ImGui::TableNextColumn();
        ImGui::TextUnformatted(Events::triggerStatusText(bits).c_str());
        ImGui::TableNextColumn();
        // An unused slot has no buttons unless full developer mode is on.
        if (!none || fullDev)
        {
            ImGui::PushStyleVar(ImGuiStyleVar_ItemSpacing, ImVec2(0, 0));
            // Label and mode are both derived from the same status bits, so a button sends what it
            // says. The noted name stays fixed while the label changes with the status.
            auto control = [&](const char* label, uint8_t mode, const char* noted) {
                const bool clicked = ImGui::Button(label);
                noteRowItem(noted, i);
                if (clicked)
                {
                    tnv::EventControl command;
                    command.function = norv::FunctionSelector::WRITE;
                    command.instance = uint8_t(i);
                    command.mode = tnv::EventControl::Mode(mode);
                    Widget::sendDeviceCommandTask(device, command, 0, Widget::All, "");
                }
            };
            control(Events::enableButtonLabel(bits), Events::enableButtonMode(bits), "Trigger Enable");
            ImGui::SameLine();
            control(Events::testButtonLabel(bits), Events::testButtonMode(bits), "Trigger Test");
            ImGui::PopStyleVar();
        }
        ImGui::TableNextColumn();
        if (none)
            ImGui::PopStyleColor();
        ImGui::PopID();
    }
    ImGui::EndTable();
}

bool Event(EventState& state)
{
    // The cast gives null both without a current device and for a device of another class.
    auto* device = dynamic_cast<Device::NorvDevice*>(Application::getCurrentDevice());
    if (!device)
        return false;
    state.drawDetailPanel(*device);
    return true;
}

} // namespace View::Tab
