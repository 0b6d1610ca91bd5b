/*
 * Defines the behaviour lists that pin tables share and the look-ups over a device's capability
 * tables. The look-ups are linear scans that change nothing; a miss comes back as an empty span,
 * false, null or a fallback name, so callers need no separate existence check.
 */
#include "protocol/capabilities.h"

#include <algorithm>

namespace norv {
namespace Capabilities {

using B = GpioBehavior;

const GpioBehavior UNUSED_BEHAVIOR[1]     = {B::UNUSED};
const GpioBehavior GPIO_BEHAVIORS[3]      = {B::GPIO_INPUT, B::GPIO_OUTPUT_LOW, B::GPIO_OUTPUT_HIGH};
const GpioBehavior PPS_BEHAVIORS[2]       = {B::PPS_INPUT, B::PPS_OUTPUT};
const GpioBehavior TIMESTAMP_BEHAVIORS[3] = {B::TIMESTAMP_RISING, B::TIMESTAMP_FALLING, B::TIMESTAMP_EITHER};
const GpioBehavior ENCODER_A_BEHAVIORS[1] = {B::ENCODER_A};
const GpioBehavior ENCODER_B_BEHAVIORS[1] = {B::ENCODER_B};
const GpioBehavior UART2_BEHAVIORS[2]     = {B::UART_PORT2_TX, B::UART_PORT2_RX};
const GpioBehavior UART3_BEHAVIORS[2]     = {B::UART_PORT3_TX, B::UART_PORT3_RX};

std::vector<GpioFeature> Gpio::Pin::supportedFeatures() const
{
    std::vector<GpioFeature> result;
    result.reserve(features.size());
    // Table order is kept, and a feature listed twice appears twice.
    for(const FeatureBehaviors& entry : features)
        result.push_back(entry.feature);
    return result;
}

Span<GpioBehavior> Gpio::Pin::supportedBehaviors(GpioFeature feature) const
{
    for(const FeatureBehaviors& entry : features)
    {
        if(entry.feature == feature)
            return entry.behaviors;
    }
    return {};
}

bool Gpio::Pin::supportsFeature(GpioFeature feature) const
{
    return std::any_of(features.begin(), features.end(),
                       [feature](const FeatureBehaviors& entry) { return entry.feature == feature; });
}

// The scan goes on past an entry that has the feature but lacks the behaviour, so a later entry
// for the same feature can still match; supportedBehaviors stops at the first.
bool Gpio::Pin::supportsBehavior(GpioFeature feature, GpioBehavior behavior) const
{
    for(const FeatureBehaviors& entry : features)
    {
        if(entry.feature == feature &&
           std::find(entry.behaviors.begin(), entry.behaviors.end(), behavior) != entry.behaviors.end())
            return true;
    }
    return false;
}

const Gpio::Port* Gpio::port(PortId id) const
{
    for(const Port& entry : ports)
    {
        // The pointer refers into the ports vector, so changing that vector can invalidate it.
        if(entry.id == id)
            return &entry;
    }
    return nullptr;
}

const char* Diagnostics::diagnosticTimerName(device::DiagnosticTimerId id) const
{
    for(const Timer& timer : timers)
    {
        if(timer.id == id)
            return timer.name;
    }
    return "Unknown";
}

bool Diagnostics::isContinuousFault(unsigned bit) const
{
    if(!continuousFaultFlags || bit >= 128)
        return false;
    // Bits count from the top of each word: bit 0 is the highest bit of word 0, and bit 33 is in
    // word 1, shifted down by 30. This must match makeFaultFlags.
    return ((*continuousFaultFlags)[bit / 32] >> (31 - bit % 32)) & 1u;
}

} // namespace Capabilities
} // namespace norv
