#include "updater/device_detector.h"

#include "protocol/logging.h"
#include "updater/norv_bootloader.h"
#include "updater/ublox_bootloader.h"
#include "updater/ymodem_bootloader.h"

namespace Updater {
namespace {

using Core = ::Bootloader::CoreType;

void logHeader(const char* what, const norv::FirmwareHeader& h, const char* indent)
{
    VELMORA_LOG_DEBUG("DeviceDetector: %s hwid=0x%08X ver=%s part=%-.12s rev=%-.4s\nDeviceDetector: %s desc=%-.80s\n",
                      what, h.hardwareId, h.firmwareVersion.toString().c_str(), h.partNumber, h.revision, indent,
                      h.description);
}

} // namespace

norv::HardwareId readCurrentHardwareId(norv::Interface& device)
{
    norv::FirmwareHeader header;
    return norv::readCurrentFirmwareHeader(device, header, true).cmdResult == norv::CmdResult::ACK_OK ? header.hardwareId
                                                                                                      : 0;
}

DeviceDetector::DeviceDetector(norv::Interface& device, norv::DeviceInfo info) : m_device(device), m_info(std::move(info))
{
}

// The bootloader goes first, then the identity (reverse declaration order).
DeviceDetector::~DeviceDetector() = default;

std::unique_ptr<::Bootloader> DeviceDetector::makeBootloader()
{
    return ::Bootloader::GetProtocol(m_device, m_info.model());
}

bool DeviceDetector::identified() const { return m_info.model() != 0 && !m_info.serialNumber().empty(); }

bool DeviceDetector::detectBootloader()
{
    m_bootloader = makeBootloader();
    return m_bootloader && m_bootloader->bootloaderInfo(false, BOOTLOADER_QUERY_WAIT_MS).inBootloader;
}

bool DeviceDetector::identify()
{
    if(detectBootloader() && !m_bootloader->lock())
        return identifyDeviceInBootloader();
    m_bootloader.reset();
    return identifyDeviceInApplication();
}

bool DeviceDetector::identifyDeviceInApplication()
{
    const norv::CmdResult result = norv::setCommMode(m_device, COMM_MODE_STANDARD, COMM_MODE_EXTRA_TIMEOUT_MS);
    if(result.isAck())
        m_commMode = norv::COMM_MODE_STANDARD;
    else if(result.isReply())
        m_commMode = norv::COMM_MODE_NOT_SUPPORTED;
    else
        return false; // nothing answered
    // Something answered: a lost identity reply is asked again.
    norv::TimeoutRetries retries(m_device, IDENTITY_ATTEMPTS);
    norv::getDeviceInfo(m_device, m_info); // fills the identity on ACK only
    return identified();
}

bool DeviceDetector::identifyDeviceInBootloader()
{
    // A seed that already names the unit (from the USB port record) wins.
    if(identified())
        return true;
    if(!m_bootloader)
        return false;
    const ::Bootloader::BootloaderInfo info = m_bootloader->bootloaderInfo(false, BOOTLOADER_QUERY_WAIT_MS);
    if(info.supportsDeviceInfo)
    {
        m_info = m_bootloader->deviceInfo(false);
        if(m_info.model() == 0)
            return false;
        if(!isVeskar10Model(m_info.model()) || info.coreType == Core::Nav)
            return true;
    }
    if(info.coreType != Core::Imu)
        return false;
    m_commMode = norv::getCommMode(m_device, SWITCH_EXTRA_TIMEOUT_MS);
    switch(m_commMode)
    {
    case 0:
    case norv::COMM_MODE_NOT_SUPPORTED: return true;
    case norv::COMM_MODE_NOT_KNOWN: return !info.norvProtocol;
    case 1:
    case 2: return identifyVeskar10Nav();
    default: return false;
    }
}

bool DeviceDetector::identifyVeskar10Nav()
{
    const norv::DeviceCommMode mode = m_commMode;
    if(!norv::setCommMode(m_device, norv::DeviceCommMode(mode - 1), SWITCH_EXTRA_TIMEOUT_MS).isAck())
        return false;
    m_commMode        = norv::DeviceCommMode(mode - 1);
    const bool result = norv::getDeviceInfo(m_device, m_info).isAck() && m_info.model() != 0;
    if(norv::setCommMode(m_device, mode, SWITCH_EXTRA_TIMEOUT_MS).isAck())
        m_commMode = mode;
    return result;
}

uint8_t DeviceDetector::possibleBootloaders(ProcessorType type, norv_model_number model)
{
    switch(type)
    {
    case ProcessorType::GnssReceiver: return TRY_RECEIVER;
    case ProcessorType::External: return 0;
    case ProcessorType::Standard:
        return model < 6251 ? TRY_YMODEM : model <= 6283 ? TRY_YMODEM | TRY_NORV : TRY_NORV;
    case ProcessorType::Unknown:
    default: return TRY_YMODEM | TRY_NORV | TRY_RECEIVER;
    }
}

bool DeviceDetector::detectProcessorBootloader(Processor& processor) const
{
    const uint8_t mask = possibleBootloaders(processor.type, m_info.model());
    VELMORA_LOG_DEBUG("DeviceDetector: processor_type=%d, possible_bootloaders=0x%X\n", int(processor.type), mask);
    processor.bootloader.reset();

    std::unique_ptr<::Bootloader> ymodem;
    if(mask & TRY_YMODEM)
    {
        ymodem = std::make_unique<YModemBootloader>(m_device);
        const ::Bootloader::BootloaderInfo& info = ymodem->bootloaderInfo(false, BOOTLOADER_QUERY_WAIT_MS);
        if(info.inBootloader)
        {
            const uint16_t min = ::Bootloader::BootloaderInfo::MIN_IMU_INFO_VER;
            if(mask & TRY_NORV && info.version != 0 && info.version / 1000 == min / 1000 && info.version >= min)
            {
                auto norv = std::make_unique<NorvBootloader>(m_device);
                if(norv->bootloaderInfo(false, BOOTLOADER_QUERY_WAIT_MS).responded)
                {
                    processor.bootloader = std::move(norv);
                    return true;
                }
            }
            processor.bootloader = std::move(ymodem);
            return true;
        }
    }
    if(mask & TRY_NORV)
    {
        auto                          norv = std::make_unique<NorvBootloader>(m_device);
        ::Bootloader::BootloaderInfo& info = norv->bootloaderInfo(false, BOOTLOADER_QUERY_WAIT_MS);
        if(info.responded)
        {
            if(!info.inBootloader && ymodem)
            {
                // The application answers; it may sit over either bootloader.
                norv::FirmwareHeader       header;
                const norv::CompositeResult::Entry entry =
                    norv::readFirmwareHeader(m_device, norv::FIRMWARE_TARGET_BOOTLOADER, 1, header, true);
                if(entry.cmdResult != norv::CmdResult::ACK_OK)
                {
                    VELMORA_LOG_DEBUG("DeviceDetector: Couldn't read bootloader header: %s (%d)\n",
                                      norv_cmd_result_to_string(entry.cmdResult), int(entry.cmdResult));
                    processor.bootloader = std::move(ymodem);
                    return true;
                }
                info.version = header.firmwareVersion.asU16();
                logHeader("Bootloader", header, "           ");
            }
            processor.bootloader = std::move(norv);
            return true;
        }
    }
    if(mask & TRY_RECEIVER)
    {
        auto receiver = std::make_unique<UbloxBootloader>(m_device);
        if(receiver->bootloaderInfo(false, BOOTLOADER_QUERY_WAIT_MS).responded)
        {
            processor.bootloader = std::move(receiver);
            return true;
        }
    }
    return processor.type == ProcessorType::External;
}

bool DeviceDetector::identifyProcessor(Processor& processor) const
{
    VELMORA_LOG_DEBUG("DeviceDetector: Identifying processor at comm mode %s (%d)\n",
                      norv::getCommModeName(processor.commMode), int(processor.commMode));
    if(processor.type == ProcessorType::Unknown)
        processor.type = lookupProcessorType(m_info.model(), processor.commMode, &processor.expectedHardwareId);
    if(!detectProcessorBootloader(processor) || processor.type == ProcessorType::Unknown)
        return false;
    if(!processor.bootloader)
        return processor.type == ProcessorType::External;

    const ::Bootloader::BootloaderInfo& boot = processor.bootloader->bootloaderInfo(false, BOOTLOADER_QUERY_WAIT_MS);
    if(processor.type == ProcessorType::GnssReceiver)
    {
        VELMORA_LOG_DEBUG("DeviceDetector: Detected UBlox receiver with core %s\n", boot.coreName.c_str());
        processor.currentVersion = norv::FirmwareVersion(boot.version);
        return true;
    }
    if(boot.inBootloader && !boot.norvProtocol)
    {
        if(boot.supportsDeviceInfo)
        {
            const norv::DeviceInfo& info = processor.bootloader->deviceInfo(false);
            processor.currentVersion     = info.firmwareVersion;
            processor.modelNumber        = info.model();
            VELMORA_LOG_DEBUG("DeviceDetector: Device Info (YModem): serial=%s model=%s ver=%s\n",
                              info.serialNumber().c_str(), info.modelNumber().c_str(),
                              info.firmwareVersion.toString().c_str());
        }
        else
            VELMORA_LOG_DEBUG("DeviceDetector: YModem Bootloader: core=%s ver=%s\n", boot.coreName.c_str(),
                              norv::FirmwareVersion(boot.version).toString().c_str());
        return true;
    }

    const bool inBootloader  = boot.inBootloader;
    processor.currentVersion = norv::FirmwareVersion();
    norv::DeviceInfo info;
    if(norv::getDeviceInfo(m_device, info).isAck())
    {
        processor.modelNumber = info.model();
        if(!inBootloader)
            processor.currentVersion = info.firmwareVersion;
        VELMORA_LOG_DEBUG("DeviceDetector: Device Info: serial=%s model=%s ver=%s\n", info.serialNumber().c_str(),
                          info.modelNumber().c_str(), info.firmwareVersion.toString().c_str());
    }
    norv::FirmwareHeader header;
    if(norv::readFirmwareHeader(m_device, norv::FIRMWARE_TARGET_APPLICATION, 1, header, true).cmdResult ==
       norv::CmdResult::ACK_OK)
    {
        logHeader("Firmware header:", header, "                 ");
        processor.reportedHardwareId = header.hardwareId;
        processor.currentVersion     = header.firmwareVersion;
        if(!norv::isValidHardwareId(header.hardwareId))
            VELMORA_LOG_WARN("DeviceDetector: Processor reported invalid HWID 0x%08X (expected 0x%08X)\n",
                             header.hardwareId, processor.expectedHardwareId);
        if(norv::hardwareIdGeneration(processor.expectedHardwareId) == 0 && processor.expectedHardwareId == 0)
            processor.expectedHardwareId = header.hardwareId;
        if(norv::isValidHardwareId(processor.expectedHardwareId) &&
           !norv::isCompatibleHardwareId(header.hardwareId, processor.expectedHardwareId))
            VELMORA_LOG_ERROR("DeviceDetector: Processor reported HWID 0x%08X which is not compatible with expected HWID "
                              "of 0x%08X\n",
                              header.hardwareId, processor.expectedHardwareId);
    }
    if(processor.currentVersion.isNull())
    {
        VELMORA_LOG_WARN("DeviceDetector: Couldn't determine firmware version for processor at comm mode %s (%d).\n",
                         norv::getCommModeName(processor.commMode), int(processor.commMode));
        return false;
    }
    return true;
}

} // namespace Updater
