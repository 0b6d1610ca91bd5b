// The editors of one event trigger (combination truth table, threshold with
// its scale diagram, GPIO with a wiring diagram) and of one event action
// (GPIO with a wiring diagram, message). Each edits the pending record in
// place and returns whether it changed.
#pragma once

#include "protocol/commands_tnv.h"
#include "protocol/norv_descriptors.h"
#include "widgets/config/event_rules.h"
#include "widgets/toolkit/svg_diagram.h"

#include <string>

namespace Device {
class NorvDevice;
}
namespace norv {
class Device;
}

namespace Widget {

bool drawComboTriggerConfig(norv::commands_tnv::EventTrigger::CombinationParams& params);
// `inputsValid`, when given, is false while a number field holds text it
// refused (the parameters keep their value; the entry must not be written).
bool drawThresholdTriggerConfig(const Device::NorvDevice& device,
                                norv::commands_tnv::EventTrigger::ThresholdParams& params,
                                bool* inputsValid = nullptr);
// The scale with the active regions of (a, b).
void drawDiagram(float a, float b, float span, float centre, bool interval);

// Message action: the set, its fields and how often. Period and frequency
// come from the set's base rate on `device` (the current device when null).
bool drawMessageActionConfig(norv::commands_tnv::EventAction::MessageParams& params,
                             const norv::Device* device = nullptr, bool* inputsValid = nullptr);

// Whether a descriptor choice is offered for the device.
bool filterSupportedDescriptors(norv::CompositeDescriptor descriptor, const norv::Device& device);

class GpioTriggerWidget
{
public:
    static constexpr const char* DIAGRAM_FILE = "event_gpio_trigger.svg";

    // From the application data folder unless a path is given.
    bool loadDiagram(const std::string& path = {});
    bool drawPanel(Device::NorvDevice& device, norv::commands_tnv::EventTrigger::GpioParams& params,
                   bool changedBefore);
    bool drawDiagram(Device::NorvDevice& device, norv::commands_tnv::EventTrigger::GpioParams& params,
                     bool changedBefore);

    WireDiagram& diagram() { return m_diagram; }
    const EventRules::TriggerSimulation& simulation() const { return m_simulation; }
    // The next record drawn is taken as another one.
    void forgetRecord() { m_lastParams = nullptr; }

private:
    void applyWires();

    WireDiagram m_diagram;
    EventRules::TriggerSimulation m_simulation;
    const void* m_lastParams = nullptr; // the record drawn last
};

class GpioActionWidget
{
public:
    static constexpr const char* DIAGRAM_FILE = "event_gpio_action.svg";

    bool loadDiagram(const std::string& path = {});
    bool drawPanel(Device::NorvDevice& device, norv::commands_tnv::EventAction::GpioParams& params,
                   bool changedBefore);
    bool drawDiagram(Device::NorvDevice& device, norv::commands_tnv::EventAction::GpioParams& params,
                     bool changedBefore);

    WireDiagram& diagram() { return m_diagram; }
    const EventRules::ActionSimulation& simulation() const { return m_simulation; }
    // The next record drawn is taken as another one.
    void forgetRecord() { m_lastParams = nullptr; }

private:
    void applyWires();

    WireDiagram m_diagram;
    EventRules::ActionSimulation m_simulation;
    const void* m_lastParams = nullptr;
};

} // namespace Widget
