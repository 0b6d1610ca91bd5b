#include "updater/device_detector.h"

#include "protocol/firmware_version.h"

namespace Updater {

DeviceDetector::DeviceDetector(norv::Interface& device, norv::DeviceInfo info) : m_device(device), m_info(std::move(info))
{
}

// The bootloader goes first, then the identity (reverse declaration order).
DeviceDetector::~DeviceDetector() = default;

std::unique_ptr<Bootloader> DeviceDetector::detectBootloader() { return nullptr; }

bool DeviceDetector::identified() const { return m_info.model() != 0 && !m_info.serialNumber().empty(); }

bool DeviceDetector::identify()
{
    std::unique_ptr<Bootloader> bootloader = detectBootloader();
    if (bootloader && !bootloader->isLocked())
    {
        m_bootloader = std::move(bootloader);
        return identifyInBootloader();
    }
    m_bootloader.reset();
    return identifyInApplication();
}

bool DeviceDetector::identifyInBootloader()
{
    // A seed that already names the unit (from the USB port record) wins.
    if (!identified())
    {
        norv::DeviceInfo reported;
        if (m_bootloader->readDeviceInfo(reported))
            m_info = reported;
    }
    return identified();
}

bool DeviceDetector::identifyInApplication()
{
    const norv::CmdResult result = norv::setCommMode(m_device, COMM_MODE_STANDARD, COMM_MODE_EXTRA_TIMEOUT_MS);
    if (result.isAck())
        m_commMode = COMM_MODE_STANDARD;
    else if (result.isReply())
        m_commMode = COMM_MODE_NOT_SUPPORTED;
    else
        return false; // nothing answered
    norv::getDeviceInfo(m_device, m_info); // fills the identity on ACK only
    return identified();
}

} // namespace Updater
