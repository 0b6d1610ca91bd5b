/*
 * Holds the rules that turn a pin's feature and behaviour number into names, permitted pin-mode
 * flags and edge or level choices, and back again. Apart from the combo that draws the names, the
 * functions keep no state and work on their arguments alone. The name tables are indexed by
 * behaviour value, so a table position is also the number stored in the record.
 */
#include "widgets/config/gpio_helpers.h"

#include "widgets/toolkit/controls.h"
#include "widgets/toolkit/top_most.h"

#include <imgui.h>


namespace Widget {

namespace {

using Pin = norv::Capabilities::Gpio::Pin;

// A null entry marks a value that is not offered. Removing one would shift the names after it:
// Encoder B needs two nulls to sit at 2.
const char* const GPIO_NAMES[]      = {nullptr, "GPIO Input", "GPIO Output Low", "GPIO Output High"};
const char* const PPS_NAMES[]       = {nullptr, "PPS Input", "PPS Output"};
const char* const ENCODER_A_NAMES[] = {nullptr, "Encoder A"};
const char* const ENCODER_B_NAMES[] = {nullptr, nullptr, "Encoder B"};
const char* const TIMESTAMP_NAMES[] = {nullptr, "Timestamp Rising", "Timestamp Falling", "Timestamp Either"};

template<size_t N>
NamedValues named(const char* const (&names)[N])
{
    return NamedValues{names, N};
}

} // namespace

// Only the low four bits count, so 0x21 and 0x31 both pass whatever the upper bits say.
bool is_tx_mode(uint8_t behavior)
{
    return (behavior & 0x0F) == 1;
}

bool is_rx_mode(uint8_t behavior)
{
    return (behavior & 0x0F) == 2;
}

const Pin* findGpioPin(const norv::Capabilities::Gpio* gpio, uint32_t number)
{
    if (!gpio)
        return nullptr;
    for (const Pin& pin : gpio->pins)
        if (pin.pin.index == number)
            return &pin;
    return nullptr;
}

GpioBehavior firstSupportedBehavior(const Pin& pin, GpioFeature feature)
{
    const auto behaviors = pin.supportedBehaviors(feature);
    return behaviors.empty() ? GpioBehavior::UNUSED : behaviors[0];
}

// A GPIO behaviour other than 1 counts as output, including 0. Open drain on an output permits
// Pullup as well, while Pulldown needs an input without open drain.
PinModeControls pinModeControls(GpioFeature feature, uint8_t behavior, uint8_t pinMode)
{
    const bool input = (feature == GpioFeature::GPIO && behavior == 1) || feature == GpioFeature::ENCODER ||
                       feature == GpioFeature::TIMESTAMP || (feature == GpioFeature::UART && is_rx_mode(behavior));
    const bool output =
        (feature == GpioFeature::GPIO && behavior != 1) || (feature == GpioFeature::UART && is_tx_mode(behavior));
    const bool openDrain = (pinMode & GpioPinMode::OPEN_DRAIN) != 0;
    PinModeControls controls;
    controls.openDrain = output;
    controls.pullup    = input || openDrain;
    controls.pulldown  = input && !openDrain;
    return controls;
}

// Pullup and Pulldown end up exclusive, the clicked one winning. Changing Open Drain, on or off,
// also drops Pulldown.
uint8_t pinModeAfterClick(uint8_t pinMode, uint8_t mask, bool on)
{
    pinMode = on ? (pinMode | mask) : (pinMode & ~mask);
    if (mask == GpioPinMode::PULLDOWN)
        return pinMode & ~GpioPinMode::PULLUP;
    return pinMode & ~GpioPinMode::PULLDOWN;
}

NamedValues behaviorNames(GpioFeature feature, const Pin* pin)
{
    switch (feature)
    {
    case GpioFeature::GPIO:
        return named(GPIO_NAMES);
    case GpioFeature::PPS:
        return named(PPS_NAMES);
    case GpioFeature::ENCODER:
        // An encoder pin is named by its first supported behaviour; a null pin gets the Encoder B
        // table.
        if (pin && firstSupportedBehavior(*pin, feature) == GpioBehavior::ENCODER_A)
            return named(ENCODER_A_NAMES);
        return named(ENCODER_B_NAMES);
    case GpioFeature::TIMESTAMP:
        return named(TIMESTAMP_NAMES);
    default:
        return {};
    }
}

bool namedValueCombo(const char* label, uint8_t* value, const NamedValues& names)
{
    if (!value)
        return false;
    const char* current = names.name(*value);
    if (!BeginTopMostCombo(label, current ? current : ""))
        return false;
    bool chosen = false;
    for (size_t i = 0; i < names.count; ++i)
    {
        if (!names.names[i])
            continue;
        ImGui::PushID(static_cast<int>(i));
        // Choosing the current entry again also returns true, so callers see it as an edit.
        if (Selectable(names.names[i], i == *value))
        {
            *value = static_cast<uint8_t>(i);
            chosen    = true;
        }
        ImGui::PopID();
    }
    ImGui::EndCombo();
    return chosen;
}

TimestampEdges timestampEdges(GpioFeature feature, uint8_t behavior)
{
    TimestampEdges edges;
    if (feature != GpioFeature::TIMESTAMP)
        return edges;
    edges.rising  = (behavior & 0x01) != 0;
    edges.falling = (behavior & 0x02) != 0;
    return edges;
}

// Inverse of timestampEdges: rising adds 1, falling adds 2, so both give 3 and neither gives 0.
uint8_t timestampBehavior(bool rising, bool falling)
{
    return static_cast<uint8_t>((rising ? 1 : 0) + (falling ? 2 : 0));
}

uint8_t gpioBehavior(bool output, bool high)
{
    // The level is ignored for an input.
    if (!output)
        return 1;
    return high ? 3 : 2;
}

} // namespace Widget
