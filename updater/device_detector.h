// Finds out whether a device runs its application or sits in a bootloader,
// who it is, and for each of its processors which bootloader reaches it and
// what firmware it runs. Device detection builds one per connection attempt;
// the updater and the Upgrade entries keep one per device.
#pragma once

#include "protocol/device_info.h"
#include "protocol/firmware_version.h"
#include "protocol/norv_interface.h"
#include "updater/bootloader.h"
#include "updater/firmware_header.h"
#include "updater/processor.h"

#include <cstdint>
#include <memory>

namespace Updater {

// The processor's running firmware header (GetFirmwareInfo for the answering
// processor, validated): its hardware id on ACK, otherwise 0.
norv::HardwareId readCurrentHardwareId(norv::Interface& device);

class DeviceDetector
{
public:
    // Comm-mode byte as device detection reads it.
    static constexpr uint8_t COMM_MODE_STANDARD      = 1;
    static constexpr uint8_t COMM_MODE_NOT_SUPPORTED = 254;
    static constexpr uint8_t COMM_MODE_NOT_KNOWN     = 255;
    // A device busy after power-up may take seconds to accept CommMode.
    static constexpr unsigned COMM_MODE_EXTRA_TIMEOUT_MS = 5000;
    static constexpr unsigned SWITCH_EXTRA_TIMEOUT_MS    = 300;
    static constexpr uint32_t BOOTLOADER_QUERY_WAIT_MS   = 50;
    static constexpr uint8_t  IDENTITY_ATTEMPTS          = 4; // GetDeviceInfo while its reply is lost

    // Bootloaders worth trying for a processor.
    static constexpr uint8_t TRY_YMODEM   = 1;
    static constexpr uint8_t TRY_NORV     = 2;
    static constexpr uint8_t TRY_RECEIVER = 4;

    DeviceDetector(norv::Interface& device, norv::DeviceInfo info);
    virtual ~DeviceDetector();

    DeviceDetector(const DeviceDetector&)            = delete;
    DeviceDetector& operator=(const DeviceDetector&) = delete;

    // Blocks on the interface. True when the device was identified.
    bool identify();
    // Keeps the bootloader object for this interface and model; true when
    // it holds the device.
    bool detectBootloader();
    bool identifyDeviceInApplication();
    bool identifyDeviceInBootloader();
    bool identifyVeskar10Nav();

    // The processor must be reached at its comm mode already.
    bool detectProcessorBootloader(Processor& processor) const;
    bool identifyProcessor(Processor& processor) const;
    static uint8_t possibleBootloaders(ProcessorType type, norv_model_number model);

    const norv::DeviceInfo& deviceInfo() const { return m_info; }
    norv::DeviceInfo&       deviceInfo() { return m_info; }
    // 254 "Not supported", 255 "Not known".
    uint8_t                 commMode() const { return uint8_t(m_commMode); }
    norv::DeviceCommMode    deviceCommMode() const { return m_commMode; }
    void                    setCommMode(norv::DeviceCommMode mode) { m_commMode = mode; }
    bool                    hasBootloader() const { return m_bootloader != nullptr; }
    ::Bootloader*           bootloader() const { return m_bootloader.get(); }
    std::unique_ptr<::Bootloader>& bootloaderSlot() { return m_bootloader; }
    norv::Interface&        interface() const { return m_device; }

protected:
    // The protocol object for this device (Bootloader::GetProtocol); tests
    // put their own in.
    virtual std::unique_ptr<::Bootloader> makeBootloader();

private:
    bool identified() const;

    norv::Interface&              m_device;
    norv::DeviceInfo              m_info;
    norv::DeviceCommMode          m_commMode = norv::COMM_MODE_NOT_KNOWN;
    std::unique_ptr<::Bootloader> m_bootloader;
};

} // namespace Updater
