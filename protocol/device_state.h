// What the host knows about the modes a device is in: comm mode,
// bootloader, factory calibration mode (with its factory bits) and
// production-test mode. Each item is known or unknown.
#pragma once

#include "protocol/firmware_version.h"
#include "protocol/norv_result.h"

#include <cstdint>
#include <optional>

namespace norv {

class Interface;
class DeviceFeatures;

class DeviceState
{
public:
    std::optional<DeviceCommMode> commMode;
    std::optional<bool>            calMode;
    std::optional<bool>            testMode;
    std::optional<bool>            inBootloader;
    std::optional<uint32_t>        factoryBits; // read while in calibration mode

    // Forgets everything but the bootloader item.
    void clear();

    // Comm mode when the device has one (it lists CommMode, or its model has
    // processors), then optionally the two factory-mode probes.
    CompositeResult refresh(Interface& device, const DeviceFeatures& features, bool includeFactoryModes);

    CompositeResult::Entry refreshCommMode(Interface& device);
    // The factory probes wait 10 ms: a device that is not in the mode often
    // does not answer at all, and that silence is the answer.
    CompositeResult::Entry refreshCalModeFactoryBits(Interface& device);
    CompositeResult::Entry refreshTestMode(Interface& device);
    CompositeResult::Entry refreshBootloader(Interface& device);

    // Writes the cached factory bits back; -5 without traffic when unknown.
    CompositeResult::Entry applyFactoryBits(Interface& device) const;

    CompositeResult::Entry setCommMode(Interface& device, uint8_t mode);
    // The access code is the caller's (a setting); it is sent to the device
    // and neither kept nor logged here.
    CompositeResult::Entry setCalMode(Interface& device, bool enable, uint32_t accessCode);
    CompositeResult::Entry setTestMode(Interface& device, bool enable, uint32_t accessCode);

    static constexpr uint64_t SHORT_PROBE_TIMEOUT_MS = 10;
};

} // namespace norv
