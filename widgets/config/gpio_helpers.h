// What the GPIO editors share about a pin's configuration: the transmit and
// receive behaviours, the pin-mode rules, the fixed behaviour tables, the
// timestamp edges and the pin of a capability table by GPIO number.
#pragma once

#include "protocol/capabilities.h"
#include "protocol/generated/commands_tnv.h"

#include <cstddef>
#include <cstdint>

namespace Widget {

using GpioFeature  = norv::commands_tnv::GpioConfig::Feature;
using GpioBehavior = norv::commands_tnv::GpioConfig::Behavior;
using GpioPinMode  = norv::commands_tnv::GpioConfig::PinMode;

// The low four bits of a UART behaviour: 1 transmit, 2 receive.
bool is_tx_mode(uint8_t behavior);
bool is_rx_mode(uint8_t behavior);

// The pin with that GPIO number, or null.
const norv::Capabilities::Gpio::Pin* findGpioPin(const norv::Capabilities::Gpio* gpio, uint32_t number);

// The first behaviour the pin lists for the feature; UNUSED when it lists
// none (a feature kept from the device, or a table without behaviours).
GpioBehavior firstSupportedBehavior(const norv::Capabilities::Gpio::Pin& pin, GpioFeature feature);

// Which pin-mode flags may be set for a feature and behaviour.
struct PinModeControls
{
    bool openDrain = false;
    bool pullup    = false;
    bool pulldown  = false;
};
PinModeControls pinModeControls(GpioFeature feature, uint8_t behavior, uint8_t pinMode);

// The pin mode after a click on the flag `mask` left it `on`: pullup and
// open drain exclude pulldown, pulldown excludes pullup.
uint8_t pinModeAfterClick(uint8_t pinMode, uint8_t mask, bool on);

// Item names of a combo indexed by the value (a behaviour, an odometer
// mode); null marks a value without an item.
struct NamedValues
{
    const char* const* names = nullptr;
    size_t             count = 0;

    bool        empty() const { return count == 0; }
    const char* name(uint8_t value) const { return value < count ? names[value] : nullptr; }
};
// The fixed behaviour items of GPIO, PPS, ENCODER and TIMESTAMP (empty for
// the others). The encoder items name only the pin's first encoder
// behaviour, so a pin wired for channel B offers just that.
NamedValues behaviorNames(GpioFeature feature, const norv::Capabilities::Gpio::Pin* pin);

// A combo over the names; a value without an item previews empty. True when
// an item was chosen (stored).
bool namedValueCombo(const char* label, uint8_t* value, const NamedValues& names);

// Timestamp edges: rising is bit 0, falling bit 1 of a TIMESTAMP behaviour.
struct TimestampEdges
{
    bool rising  = false;
    bool falling = false;
};
TimestampEdges timestampEdges(GpioFeature feature, uint8_t behavior);
uint8_t        timestampBehavior(bool rising, bool falling);

// The GPIO behaviour of a direction: input 1, output low 2, output high 3.
uint8_t gpioBehavior(bool output, bool high);

} // namespace Widget
