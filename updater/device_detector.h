// Finds out whether a freshly connected device answers in its application
// firmware or in a bootloader, and who it is. Device detection builds one
// per attempt and reads back the identity, the comm mode and whether a
// bootloader answered.
#pragma once

#include "protocol/device_info.h"
#include "protocol/norv_interface.h"

#include <cstdint>
#include <memory>

namespace Updater {

// A bootloader that answered the detector's probe.
class Bootloader
{
public:
    virtual ~Bootloader() = default;
    // A locked bootloader cannot be used to identify the device.
    virtual bool isLocked() const = 0;
    // The identity the bootloader reports; false when it gave none.
    virtual bool readDeviceInfo(norv::DeviceInfo& info) = 0;
};

class DeviceDetector
{
public:
    // Comm-mode byte as the detector reports it.
    static constexpr uint8_t COMM_MODE_STANDARD = 1;
    static constexpr uint8_t COMM_MODE_NOT_SUPPORTED = 254;
    static constexpr uint8_t COMM_MODE_NOT_KNOWN = 255;
    // A device busy after power-up may take seconds to accept CommMode.
    static constexpr unsigned COMM_MODE_EXTRA_TIMEOUT_MS = 5000;

    DeviceDetector(norv::Interface& device, norv::DeviceInfo info);
    virtual ~DeviceDetector();

    DeviceDetector(const DeviceDetector&) = delete;
    DeviceDetector& operator=(const DeviceDetector&) = delete;

    // Blocks on the interface. True when the device was identified: its
    // numeric model is known and its serial number is not empty.
    bool identify();

    const norv::DeviceInfo& deviceInfo() const { return m_info; }
    uint8_t                 commMode() const { return m_commMode; }
    bool                    hasBootloader() const { return m_bootloader != nullptr; }
    Bootloader*             bootloader() const { return m_bootloader.get(); }

protected:
    // Probes for a bootloader; null when none answered. No bootloader is
    // recognised until the firmware-update subsystem supplies the probe.
    virtual std::unique_ptr<Bootloader> detectBootloader();

private:
    bool identifyInBootloader();
    bool identifyInApplication();
    bool identified() const;

    norv::Interface&            m_device;
    norv::DeviceInfo            m_info;
    uint8_t                     m_commMode = COMM_MODE_NOT_KNOWN;
    std::unique_ptr<Bootloader> m_bootloader;
};

} // namespace Updater
