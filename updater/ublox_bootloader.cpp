#include "updater/ublox_bootloader.h"

#include "protocol/logging.h"
#include "updater/ubx_flash.h"
#include "updater/ubx_update.h"

#include <cstdlib>
#include <cstring>

namespace {
constexpr uint8_t LOG_ERROR = 2, LOG_DEBUG = 5;

// A received UBX frame, freed with the object.
struct Frame
{
    uint8_t* bytes = nullptr;
    explicit Frame(uint8_t* b) : bytes(b) {}
    ~Frame() { std::free(bytes); }
    Frame(const Frame&)            = delete;
    Frame& operator=(const Frame&) = delete;
    explicit operator bool() const { return bytes != nullptr; }
    uint16_t       length() const { return ubxLength(bytes); }
    const uint8_t* payload() const { return ubxPayload(bytes); }
};
} // namespace

UbloxBootloader::UbloxBootloader(norv::Interface& device) : Bootloader(device), m_link(std::make_unique<RcvLink>())
{
    rcvAttach(m_link.get(), &m_port, device);
}

UbloxBootloader::~UbloxBootloader()
{
    cleanup();
    m_queue.clear();
}

bool UbloxBootloader::queueCommand(uint8_t cls, uint8_t id, const uint8_t* payload, uint16_t length, uint32_t timeoutMs)
{
    if(!rcvSendMessage(m_link.get(), cls, id, payload, length))
        return false;
    m_queue.push_back({cls, id, norv::CmdResult::STATUS_WAITING, TIME_GET() + timeoutMs});
    return true;
}

norv::CmdResult UbloxBootloader::checkPendingCmd()
{
    if(m_queue.empty())
        return norv::CmdResult::STATUS_NONE;
    PendingUbxCommand oldest = m_queue.front();
    if(oldest.status != norv::CmdResult::STATUS_WAITING)
    {
        m_queue.pop_front();
        return oldest.status;
    }
    const bool late = TIME_REACHED(TIME_GET(), oldest.deadline);
    Frame      ack(rcvReceiveMessage(m_link.get(), 0, UBX_CLASS_ACK, -1));
    if(!ack)
    {
        if(!late)
            return oldest.status;
        m_queue.pop_front();
        return norv::CmdResult::STATUS_TIMEDOUT;
    }
    const norv_cmd_result result =
        ubxId(ack.bytes) == UBX_ID_ACK_ACK ? norv::CmdResult::ACK_OK : norv::CmdResult::NACK_COMMAND_FAILED;
    m_queue.pop_front();
    const int cls = ack.length() >= 2 ? ack.payload()[0] : -1;
    const int id  = ack.length() >= 2 ? ack.payload()[1] : -1;
    if(cls == oldest.cls && id == oldest.id)
        return result;
    // An acknowledgement for a later command: everything before it missed its own.
    for(size_t i = 0; i < m_queue.size(); ++i)
        if(m_queue[i].cls == cls && m_queue[i].id == id)
        {
            for(size_t k = 0; k < i; ++k)
                m_queue[k].status = norv::CmdResult::STATUS_TIMEDOUT;
            m_queue[i].status = result;
            break;
        }
    return norv::CmdResult::STATUS_TIMEDOUT;
}

void UbloxBootloader::flushQueue()
{
    while(checkPendingCmd() != norv::CmdResult::STATUS_NONE)
    {
    }
}

bool UbloxBootloader::pollVersionInfo()
{
    Frame answer(rcvPollMessage(m_link.get(), UBX_CLASS_MON, UBX_ID_MON_VER, nullptr, 0, 1000));
    if(!answer)
    {
        velmora_logging_log(LOG_ERROR, "UBX-MON-VER failed\n");
        return false;
    }
    m_generation = uint32_t(extractHwGeneration(answer.bytes));
    return m_generation != 0;
}

bool UbloxBootloader::ping() { return pollVersionInfo(); }

bool UbloxBootloader::VerifyCrc()
{
    m_baseAddress = BASE_ADDRESS;
    Frame answer(rcvPollMessage(m_link.get(), UBX_CLASS_UPD, UBX_ID_UPD_ROM, nullptr, 0, 1000));
    if(!answer || answer.length() < 12)
    {
        velmora_logging_log(LOG_ERROR, "Could not get receiver ROM CRC (UBX-UPD-ROM failed)\n");
        return false;
    }
    const uint32_t crc = ubxGetU4(answer.payload() + 8);
    velmora_logging_log(LOG_DEBUG, "Receiver ROM CRC: 0x%08X\n", crc);
    static const struct
    {
        uint32_t crc;
        int      major, minor;
    } accepted[] = {{0xCAAF619C, 0, 40}, {0xDD3FE36C, 1, 1}, {0x118B2060, 1, 2}};
    for(const auto& rom : accepted)
        if(rom.crc == crc)
        {
            velmora_logging_log(LOG_DEBUG, "Receiver ROM %d.%02d hardware detected (0x%02X).\n", rom.major, rom.minor,
                                crc);
            return true;
        }
    velmora_logging_log(LOG_ERROR, "Unknown receiver ROM CRC for %d.%02d: 0x%08X\n", int(m_generation / 10),
                        int(m_generation % 10), crc);
    return false;
}

bool UbloxBootloader::initializeBootloader()
{
    const uint8_t safe = 0x01;
    if(rcvAckMessage(m_link.get(), UBX_CLASS_UPD, UBX_ID_UPD_SAFE, &safe, 1, 1000) == -1)
    {
        velmora_logging_log(LOG_ERROR, "Starting receiver flash loader failed (UBX-UPD-SAFE failed)\n");
        return false;
    }
    Frame iden(rcvPollMessage(m_link.get(), UBX_CLASS_UPD, UBX_ID_UPD_IDEN, nullptr, 0, 1000));
    if(!iden || iden.length() != 1)
    {
        velmora_logging_log(LOG_ERROR, "Receiver flash loader identification failed (UBX-UPD-IDEN failed)\n");
        return false;
    }
    velmora_logging_log(LOG_DEBUG, "Ublox flash loader v%u.%u detected\n", iden.payload()[0] >> 4u,
                        iden.payload()[0] & 0xFu);
    const uint8_t stop[4] = {0x00, 0x00, 0x08, 0x00};
    if(!rcvSendMessage(m_link.get(), UBX_CLASS_CFG, UBX_ID_CFG_RST, stop, 4))
    {
        velmora_logging_log(LOG_ERROR, "Stopping GPS failed (UBX-CFG-RST failed)\n");
        return false;
    }
    return true;
}

bool UbloxBootloader::initializeFlash()
{
    uint8_t* record = nullptr;
    uint32_t size   = 0;
    if(getNoFisMergingData(&record, &size, m_link.get()) != FIS_OK)
    {
        velmora_logging_log(LOG_ERROR, "Failed to get receiver FIS data.\n");
        return false;
    }
    if(!record)
    {
        velmora_logging_log(LOG_ERROR, "Receiver FIS erroneously empty.\n");
        return false;
    }
    m_flashSize = uint32_t(
        std::min<uint64_t>(uint64_t(mergefis_get_sector_count(record)) * mergefis_get_sector_size(record), 0xFFFFFFFFu));
    Frame version(rcvPollMessage(m_link.get(), UBX_CLASS_MON, UBX_ID_MON_VER, nullptr, 0, 1000));
    if(!version)
    {
        std::free(record);
        velmora_logging_log(LOG_ERROR, "Polling receiver MON-VER failed (UBX-MON-VER failed)\n");
        return false;
    }
    const int sent = rcvAckMessage(m_link.get(), UBX_CLASS_UPD, UBX_ID_UPD_FIS, record, uint16_t(size), 1000);
    std::free(record);
    velmora_logging_log(LOG_DEBUG, sent == -1  ? "Receiver FIS message timed out.\n"
                                   : sent == 1 ? "FIS sent to the receiver.\n"
                                               : "FIS not accepted by receiver.\n");
    return true;
}

norv::CmdResult UbloxBootloader::enterBootloader()
{
    if(VerifyCrc() && initializeBootloader() && initializeFlash())
        return norv::CmdResult::ACK_OK;
    return norv::CmdResult::STATUS_ERROR;
}

Bootloader::DownloadStatus UbloxBootloader::getDownloadStatus()
{
    DownloadStatus status;
    status.size   = m_imageSize;
    status.offset = m_imageSize ? DownloadStatus::NOT_AVAILABLE : 0;
    return status;
}

std::string UbloxBootloader::imageRefusal(const uint8_t* image, size_t length) const
{
    if(!image || length > 0xFFFFFFFFu)
        return "no receiver image";
    const int imageCode = ValidateImage(image, uint32_t(length), nullptr);
    if(imageCode == 0)
        return "the receiver image is not valid";
    if(m_generation == 0 || !imageFitsReceiver(imageCode, int(m_generation)))
        return "the receiver image (generation " + std::to_string(imageCode) + ") does not fit the receiver (" +
               std::to_string(m_generation) + ")";
    if(m_flashSize == 0 || length > m_flashSize)
        return "the receiver image (" + std::to_string(length) + " bytes) does not fit the receiver's flash (" +
               std::to_string(m_flashSize) + " bytes)";
    return {};
}

bool UbloxBootloader::beginDownloadAsync(std::string_view, const uint8_t* image, size_t length)
{
    m_lastError.clear();
    // Nothing is erased for an image that would not run on this receiver.
    if(m_generation == 0)
        pollVersionInfo();
    const std::string refusal = imageRefusal(image, length);
    if(!refusal.empty())
    {
        m_lastError = refusal;
        velmora_logging_log(LOG_ERROR, "Receiver chip erase refused: %s\n", refusal.c_str());
        return false;
    }
    m_imageSize = uint32_t(length);
    GetUbxChecksumU4(&m_sumA, &m_sumB, image, length);
    if(!queueCommand(UBX_CLASS_UPD, UBX_ID_UPD_CERASE, nullptr, 0, CERASE_TIMEOUT_MS))
    {
        velmora_logging_log(LOG_ERROR, "Failed to send receiver chip erase command (UBX-UPD-CERASE)\n");
        return false;
    }
    return true;
}

bool UbloxBootloader::sendSegmentAsync(uint32_t& offset, const uint8_t* image, size_t length)
{
    if(!image || offset >= length)
        return false;
    const uint32_t segment = uint32_t(std::min<size_t>(length - offset, SEGMENT_SIZE));
    uint8_t        payload[8 + SEGMENT_SIZE];
    ubxPutU4(payload, m_baseAddress + offset);
    ubxPutU4(payload + 4, segment);
    std::memcpy(payload + 8, image + offset, segment);
    if(!queueCommand(UBX_CLASS_UPD, UBX_ID_UPD_FLWRI, payload, uint16_t(8 + segment), FLWRI_TIMEOUT_MS))
    {
        velmora_logging_log(LOG_ERROR, "Failed to send receiver flash data (UBX-UPD:FLWRI)\n");
        return false;
    }
    offset += segment;
    return true;
}

bool UbloxBootloader::abortTransfer()
{
    flushQueue();
    m_imageSize   = 0;
    m_sumA        = 0;
    m_sumB        = 0;
    m_baseAddress = 0;
    m_generation  = 0;
    return true;
}

bool UbloxBootloader::verifyWrite()
{
    uint8_t payload[18] = {0x01, 0x01};
    ubxPutU4(payload + 2, m_baseAddress);
    ubxPutU4(payload + 6, m_imageSize);
    ubxPutU4(payload + 10, m_sumA);
    ubxPutU4(payload + 14, m_sumB);
    Frame answer(rcvPollMessage(m_link.get(), UBX_CLASS_UPD, UBX_ID_UPD_CRC, payload, sizeof payload, 3000));
    if(!answer)
    {
        velmora_logging_log(LOG_ERROR, "Failed to verify ublox image (failed to send UBX-UPD-CRC)\n");
        return false;
    }
    if(answer.length() == 5 && answer.payload()[4] != 0)
        return true;
    velmora_logging_log(LOG_ERROR, "Failed to verify ublox image (UBX-UPD-CRC failed)\n");
    return false;
}

bool UbloxBootloader::startApplication()
{
    if(!verifyWrite())
        return false;
    if(!rcvSendMessage(m_link.get(), UBX_CLASS_UPD, UBX_ID_UPD_RBOOT, nullptr, 0))
    {
        velmora_logging_log(LOG_ERROR, "Failed to send UBX-UPD-RBOOT\n");
        return false;
    }
    return true;
}

Bootloader::BootloaderInfo UbloxBootloader::readBootloaderInfo(uint32_t)
{
    BootloaderInfo info;
    info.coreType = CoreType::Receiver;
    Frame answer(rcvPollMessage(m_link.get(), UBX_CLASS_MON, UBX_ID_MON_VER, nullptr, 0, 1000));
    if(!answer)
        return info;
    const char* text = reinterpret_cast<const char*>(answer.payload());
    const void* nul  = std::memchr(text, 0, answer.length());
    info.coreName.assign(text, nul ? static_cast<const char*>(nul) - text : answer.length());
    info.responded   = true;
    const size_t digit = info.coreName.find_first_of("0123456789");
    if(digit != std::string::npos)
    {
        const size_t           end = info.coreName.find_first_not_of("0123456789.", digit);
        const std::string      run = info.coreName.substr(digit, end == std::string::npos ? end : end - digit);
        norv::FirmwareVersion version;
        if(version.fromString(run.c_str(), run.size()))
            info.version = version.asU16();
    }
    return info;
}

norv::DeviceInfo UbloxBootloader::readDeviceInfo()
{
    norv::DeviceInfo info;
    info.firmwareVersion = norv::FirmwareVersion(bootloaderInfo(false, 50).version);
    info.setModelName(MODEL_NAME);
    return info;
}
