#include "widgets/config/event_rules.h"

#include "device/config_entry.h"
#include "protocol/device_features.h"

#include <algorithm>
#include <any>
#include <cstdio>
#include <cstring>

namespace Widget::EventRules {

const char* const TRIGGER_TYPE_NAMES[4] = {"None", "GPIO", "Threshold", "Combo"};
const char* const ACTION_TYPE_NAMES[3] = {"None", "GPIO", "Message"};
const char* const TRIGGER_STATE_NAMES[3] = {"Disabled", "Enabled", "Test"};
const char* const TRIGGER_MODE_NAMES[5] = {"Disabled", "While High", "While Low", nullptr, "Edge"};
const char* const ACTION_MODE_NAMES[8] = {"Disabled", "Active High", "Active Low", nullptr,
                                          nullptr,    "Oneshot High", "Oneshot Low", "Toggle"};
const char* const COMBINATION_ROW_TEXT[16] = {
    "If no inputs active",
    "If only A is active",
    "If only B is active",
    "If both A and B are active (but not C or D)",
    "If only C is active",
    "If A and C are active (but not B or D)",
    "If B and C are active (but not A or D)",
    "If A, B, and C are active (and not D)",
    "If only D is active",
    "If A and D are active (but not B or C)",
    "If B and D are active (but not A or C)",
    "If A, B, and D are active (and not C)",
    "If C and D are active (but not A or B)",
    "If A, C, and D are active (and not B)",
    "If B, C, and D are active (and not A)",
    "If all A,B,C,D are active",
};

namespace {

void mark(bool* changed)
{
    if (changed)
        *changed = true;
}

void disableControl(EventConfigPtr& ptr, size_t k)
{
    if (k < ptr.controls.size())
    {
        ptr.controls[k]->mode = tnv::EventControl::Mode::DISABLED;
        mark(ptr.controlChanged[k]);
    }
}

template<class Record>
std::vector<int> freeEntries(const std::vector<Record*>& list)
{
    std::vector<int> out;
    for (size_t k = 0; k < list.size(); ++k)
        if (static_cast<uint8_t>(list[k]->type) == 0)
            out.push_back(int(k + 1));
    return out;
}

} // namespace

EventConfigPtr collect(Device::Config& config)
{
    EventConfigPtr ptr;
    for (uint16_t i = 1; i <= MAX_ENTRIES; ++i)
    {
        EntryCopy<tnv::EventTrigger> trigger;
        EntryCopy<tnv::EventControl> control;
        if (!trigger.fetch(config, i) || !control.fetch(config, i))
            break;
        ptr.triggerCopies.push_back(trigger);
        ptr.controlCopies.push_back(control);
    }
    for (uint16_t j = 1; j <= MAX_ENTRIES; ++j)
    {
        EntryCopy<tnv::EventAction> action;
        if (!action.fetch(config, j))
            break;
        ptr.actionCopies.push_back(action);
    }
    // The pointers once the copies have stopped moving.
    ptr.marks.reset(new bool[3 * MAX_ENTRIES]());
    for (size_t k = 0; k < ptr.triggerCopies.size(); ++k)
    {
        ptr.triggers.push_back(&ptr.triggerCopies[k].record);
        ptr.controls.push_back(&ptr.controlCopies[k].record);
        ptr.triggerUsed.push_back(false);
        ptr.triggerChanged.push_back(&ptr.marks[k]);
        ptr.controlChanged.push_back(&ptr.marks[MAX_ENTRIES + k]);
    }
    for (size_t k = 0; k < ptr.actionCopies.size(); ++k)
    {
        ptr.actions.push_back(&ptr.actionCopies[k].record);
        ptr.actionChanged.push_back(&ptr.marks[2 * MAX_ENTRIES + k]);
    }
    markUsedTriggers(ptr);
    return ptr;
}

void store(Device::Config& config, const EventConfigPtr& ptr)
{
    const auto storeMarked = [&](const auto& copies, const std::vector<bool*>& marks) {
        for (size_t k = 0; k < copies.size() && k < marks.size(); ++k)
            if (*marks[k])
                copies[k].store(config, true, true, std::nullopt);
    };
    storeMarked(ptr.triggerCopies, ptr.triggerChanged);
    storeMarked(ptr.controlCopies, ptr.controlChanged);
    storeMarked(ptr.actionCopies, ptr.actionChanged);
}

void markUsedTriggers(EventConfigPtr& ptr)
{
    const size_t n = ptr.triggers.size();
    auto use = [&](unsigned id) {
        if (id >= 1 && id <= n)
            ptr.triggerUsed[id - 1] = true;
    };
    for (const auto* trigger : ptr.triggers)
        if (trigger->type == tnv::EventTrigger::Type::COMBINATION)
            for (uint8_t input : trigger->parameters.combination.input_triggers)
                use(input);
    for (const auto* action : ptr.actions)
        if (action->type != tnv::EventAction::Type::NONE)
            use(action->trigger);
}

void removeTrigger(EventConfigPtr& ptr, size_t k)
{
    ptr.triggers[k]->type = tnv::EventTrigger::Type::NONE;
    mark(ptr.triggerChanged[k]);
    disableControl(ptr, k);
}

void retypeTrigger(EventConfigPtr& ptr, size_t k, tnv::EventTrigger::Type type)
{
    tnv::EventTrigger& trigger = *ptr.triggers[k];
    trigger.type = type;
    std::memset(static_cast<void*>(&trigger.parameters), 0, sizeof trigger.parameters);
    mark(ptr.triggerChanged[k]);
    disableControl(ptr, k);
}

void setTriggerState(EventConfigPtr& ptr, size_t k, tnv::EventControl::Mode mode)
{
    ptr.controls[k]->mode = mode;
    mark(ptr.controlChanged[k]);
}

void removeAction(EventConfigPtr& ptr, size_t k)
{
    ptr.actions[k]->type = tnv::EventAction::Type::NONE;
    mark(ptr.actionChanged[k]);
}

void retypeAction(EventConfigPtr& ptr, size_t k, tnv::EventAction::Type type)
{
    tnv::EventAction& action = *ptr.actions[k];
    action.type = type;
    std::memset(static_cast<void*>(&action.parameters), 0, sizeof action.parameters);
    mark(ptr.actionChanged[k]);
}

void setActionTrigger(EventConfigPtr& ptr, size_t k, uint8_t trigger)
{
    ptr.actions[k]->trigger = trigger;
    mark(ptr.actionChanged[k]);
}

std::vector<int> freeTriggers(const EventConfigPtr& ptr)
{
    return freeEntries(ptr.triggers);
}

std::vector<int> freeActions(const EventConfigPtr& ptr)
{
    return freeEntries(ptr.actions);
}

bool combinationRowDisabled(unsigned row, const uint8_t inputs[4])
{
    for (unsigned n = 0; n < 4; ++n)
        if ((row >> n & 1u) && inputs[n] == 0)
            return true;
    return false;
}

bool isLimitSet(double value)
{
    return std::isfinite(value);
}

namespace {

// A span of 0 or a non-finite one has no usable scale: a unit one instead.
ThresholdScale usable(ThresholdScale scale)
{
    if (!std::isfinite(scale.span) || scale.span <= 0.0f)
        scale.span = 1.0f;
    if (!std::isfinite(scale.centre))
        scale.centre = 0.0f;
    if (!std::isfinite(scale.step) || scale.step <= 0.0f)
        scale.step = 1.0f;
    return scale;
}

} // namespace

ThresholdScale windowScale(double low, double high)
{
    const bool lowSet = isLimitSet(low), highSet = isLimitSet(high);
    const float lo = float(low), hi = float(high);
    ThresholdScale scale;
    if (lowSet && highSet)
        scale.span = std::fabs(hi - lo);
    else if (lowSet)
        scale.span = 2.0f * std::fabs(lo);
    else if (highSet)
        scale.span = 2.0f * std::fabs(hi);
    else
        scale.span = 2.0f;
    if (lowSet && highSet)
    {
        scale.step = scale.span > 0.0f ? std::pow(10.0f, std::ceil(std::log10(scale.span / 2.0f))) : 1.0f;
        scale.centre = 0.5f * scale.step * std::round(2.0f * ((lo + hi) / 2.0f) / scale.step);
    }
    else
        scale.centre = 0.0f;
    return usable(scale);
}

ThresholdScale intervalScale(double interval)
{
    ThresholdScale scale;
    const float iv = float(interval);
    scale.step = iv > 0.0f && std::isfinite(iv) ? std::pow(10.0f, std::ceil(std::log10(iv))) : 1.0f;
    scale.span = 2.0f * scale.step;
    scale.centre = scale.step;
    return usable(scale);
}

std::vector<Region> activeRegions(float a, float b, bool interval)
{
    constexpr float INF = std::numeric_limits<float>::infinity();
    if (interval)
    {
        std::vector<Region> out;
        for (int k = 0; k < 4; ++k)
            out.push_back({float(k) * b, float(k) * b + a});
        return out;
    }
    if (b >= a)
        return {{a, b}};
    return {{-INF, b}, {a, INF}};
}

float diagramU(float value, const ThresholdScale& scale)
{
    return (value - scale.centre) / scale.span;
}

std::vector<std::string> tickLabels(const ThresholdScale& scale)
{
    std::vector<std::string> out;
    for (int i = 0; i <= 8; ++i)
    {
        const float u = -1.0f + 0.25f * float(i);
        char text[32];
        std::snprintf(text, sizeof text, "%g", double(scale.centre + u * scale.span));
        out.emplace_back(text);
    }
    return out;
}

bool zeroLineShown(const ThresholdScale& scale)
{
    return scale.span >= std::fabs(scale.centre);
}

double intervalPercent(double intThres, double interval)
{
    if (!(interval != 0.0) || !std::isfinite(interval) || !std::isfinite(intThres))
        return 0.0;
    const double ratio = intThres / interval;
    if (ratio < 0.0)
        return 0.0;
    if (ratio > 1.0)
        return 100.0;
    return 100.0 * ratio;
}

double limitWhenTicked(double other)
{
    return isLimitSet(other) ? other : 0.0;
}

void removeMessageField(tnv::EventAction::MessageParams& params, unsigned i)
{
    clampMessageFields(params);
    if (i >= params.num_fields)
        return;
    for (unsigned k = i; k + 1 < params.num_fields; ++k)
        params.descriptors[k] = params.descriptors[k + 1];
    --params.num_fields;
    params.descriptors[params.num_fields] = 0;
}

void clampMessageFields(tnv::EventAction::MessageParams& params)
{
    params.num_fields = std::min<uint8_t>(params.num_fields, MAX_MESSAGE_FIELDS);
}

std::string periodText(uint16_t decimation, uint16_t baseRate)
{
    if (decimation == 0 || baseRate == 0)
        return {};
    char text[96];
    std::snprintf(text, sizeof text, "Period = %f ms\nFrequency = %f Hz", double(decimation) * 1000.0 / baseRate,
                  double(baseRate) / decimation);
    return text;
}

bool descriptorSupported(uint8_t set, uint8_t field, const norv::DeviceFeatures& features, bool devMode)
{
    if (devMode)
        return true;
    if (features.supportedDescriptors.empty())
        return false;
    if (field == 0)
    {
        auto it = features.supportedDescriptors.lower_bound(norv::CompositeDescriptor(set, 0));
        return it != features.supportedDescriptors.end() && it->descriptorSet == set;
    }
    return features.supportedDescriptors.count(norv::CompositeDescriptor(set, field)) > 0;
}

PinConfigView pinConfigView(const tnv::GpioConfig* config)
{
    PinConfigView view;
    if (!config)
        return view;
    view.levelMode = config->feature == tnv::GpioConfig::Feature::GPIO;
    view.eventMode = config->feature == tnv::GpioConfig::Feature::TIMESTAMP;
    if (view.eventMode)
    {
        const auto behavior = static_cast<uint8_t>(config->behavior);
        view.rising = behavior & 1u;
        view.falling = behavior & 2u;
    }
    return view;
}

void TriggerSimulation::setPinFlags(const PinConfigView& pin)
{
    m_wires.levelMode = pin.levelMode;
    m_wires.eventMode = pin.eventMode;
    m_wires.rising = pin.rising;
    m_wires.falling = pin.falling;
}

void TriggerSimulation::setModeFlags(tnv::EventTrigger::GpioParams::Mode mode)
{
    using Mode = tnv::EventTrigger::GpioParams::Mode;
    m_wires.all = mode != Mode::DISABLED;
    m_wires.high = mode == Mode::WHILE_HIGH;
    m_wires.low = mode == Mode::WHILE_LOW;
    m_wires.edgeMode = mode == Mode::EDGE;
}

bool TriggerSimulation::update(bool held, double now, bool settingsChanged, const PinConfigView& pin,
                               tnv::EventTrigger::GpioParams::Mode mode)
{
    using Mode = tnv::EventTrigger::GpioParams::Mode;
    bool refresh = false;
    if (held != m_pinPressed)
    {
        m_pulseEnd = now + PULSE_MS;
        refresh = true;
    }
    else if (!std::isnan(m_pulseEnd) && now >= m_pulseEnd)
    {
        m_pulseEnd = std::numeric_limits<double>::quiet_NaN();
        refresh = true;
    }
    else
        refresh = settingsChanged;
    if (!refresh)
        return false;

    const bool p = held, l = m_pinPressed;
    m_wires.pin = p;
    m_wires.stateHigh = pin.levelMode && p;
    m_wires.stateLow = !m_wires.stateHigh;
    m_wires.stateEvent = pin.eventMode && p;
    bool edge = false;
    if (p && !l)
    {
        m_wires.stateRising = true;
        m_wires.stateFalling = false;
        edge = pin.rising;
    }
    else if (!p && l)
    {
        m_wires.stateRising = false;
        m_wires.stateFalling = true;
        edge = pin.falling;
    }
    else
        m_wires.stateRising = m_wires.stateFalling = false;
    m_wires.stateEdge = edge;
    switch (mode)
    {
    case Mode::WHILE_HIGH: m_wires.trigger = m_wires.stateHigh; break;
    case Mode::WHILE_LOW: m_wires.trigger = m_wires.stateLow; break;
    case Mode::EDGE: m_wires.trigger = edge; break;
    default: m_wires.trigger = false; break;
    }
    m_pinPressed = p;
    return true;
}

bool isEdgeMode(tnv::EventAction::GpioParams::Mode mode)
{
    const auto v = static_cast<uint8_t>(mode);
    return v >= 5 && v <= 7;
}

bool ActionSimulation::update(const Buttons& held, double now, bool changed, tnv::EventAction::GpioParams::Mode mode)
{
    using Mode = tnv::EventAction::GpioParams::Mode;
    bool latch = m_latch;
    if (held.latchHigh)
        latch = true;
    if (held.latchLow)
        latch = false;
    const bool buttonsChanged = held.trigger != m_buttons.trigger || held.latchHigh != m_buttons.latchHigh ||
                                held.latchLow != m_buttons.latchLow;
    bool refresh = buttonsChanged || changed || latch != m_latch;
    if (!refresh && !std::isnan(m_pulseEnd) && now >= m_pulseEnd)
        refresh = true;
    if (!refresh)
        return false;

    m_wires.all = mode != Mode::DISABLED;
    m_wires.high = mode == Mode::ACTIVE_HIGH;
    m_wires.low = mode == Mode::ACTIVE_LOW;
    m_wires.edge = isEdgeMode(mode);
    m_wires.edgeHigh = mode == Mode::ONESHOT_HIGH;
    m_wires.edgeLow = mode == Mode::ONESHOT_LOW;
    m_wires.edgeToggle = mode == Mode::TOGGLE;

    const bool activation = held.trigger && !m_buttons.trigger;
    if (activation)
    {
        m_pulseEnd = now + PULSE_MS;
        if (mode == Mode::ONESHOT_HIGH)
            latch = true;
        else if (mode == Mode::ONESHOT_LOW)
            latch = false;
        else if (mode == Mode::TOGGLE)
            latch = !latch;
    }
    else
        m_pulseEnd = std::numeric_limits<double>::quiet_NaN();

    bool pin = false;
    switch (mode)
    {
    case Mode::ACTIVE_HIGH: pin = held.trigger; break;
    case Mode::ACTIVE_LOW: pin = !held.trigger; break;
    case Mode::ONESHOT_HIGH:
    case Mode::ONESHOT_LOW:
    case Mode::TOGGLE: pin = latch; break;
    default: pin = false; break;
    }
    m_wires.stateHigh = held.trigger;
    m_wires.stateLow = !held.trigger;
    m_wires.stateEdge = activation;
    m_wires.stateEdgeHigh = held.latchHigh || (activation && mode == Mode::ONESHOT_HIGH);
    m_wires.stateEdgeLow = held.latchLow || (activation && mode == Mode::ONESHOT_LOW);
    m_wires.stateEdgeToggle = activation && mode == Mode::TOGGLE;
    m_wires.stateLatch = latch;
    m_wires.pin = pin;

    m_buttons = held;
    m_latch = latch;
    return true;
}

} // namespace Widget::EventRules
