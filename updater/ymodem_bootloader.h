// The text-menu bootloader: single-character menu keys answered by text that
// ends in a prompt, and a YModem batch (1024-byte blocks, CRC-16) for the
// image. Every step is one send, a fixed sleep and one read, finished inside
// the call; `checkPendingCmd` reports each completed step once afterwards.
#pragma once

#include "updater/bootloader.h"

#include <deque>
#include <string>
#include <string_view>

namespace velmora {
class Connection;
}

using ByteString     = std::basic_string<uint8_t>;
using ByteStringView = std::basic_string_view<uint8_t>;

inline ByteStringView operator""_u8(const char* text, size_t length)
{
    return ByteStringView(reinterpret_cast<const uint8_t*>(text), length);
}

class YModemBootloader : public Bootloader
{
public:
    static constexpr const char*    MENU_PROMPT       = "\r\n>> ";
    static constexpr const char*    OPERATION_ABORTED = "Aborted";
    static constexpr const char*    WAIT_FOR_FILE     = "Waiting for file...";
    static constexpr const char*    RUNNING           = "Running...";
    static constexpr const char*    FORCE_CANCEL      = "AA";
    static constexpr const char*    MODEL_NAME_KEY    = "Model Name:";
    static constexpr const char*    MODEL_NUMBER_KEY  = "Model Number:";
    static constexpr const char*    SERIAL_KEY        = "Serial Number:";
    static constexpr const char*    LOT_NUMBER_KEY    = "Lot Number:";
    static constexpr const char*    OPTIONS_KEY       = "Options:";

    static constexpr uint8_t SOH = 0x01, STX = 0x02, EOT = 0x04, ACK = 0x06, CAN = 0x18, CRC_REQUEST = 'C';
    static constexpr size_t  BLOCK_SIZE       = 1024;
    static constexpr size_t  HEADER_DATA_SIZE = 128;
    static constexpr size_t  MAX_NAME_LENGTH  = 116;
    static constexpr size_t  RECEIVE_SIZE     = 2048;
    static constexpr uint32_t REPLY_WAIT_MS   = 100;
    static constexpr uint32_t STEP_WAIT_MS    = 25;
    static constexpr unsigned BLOCK_SENDS     = 5;
    static constexpr unsigned EOT_SENDS       = 12;
    static constexpr unsigned END_SENDS       = 3;
    static constexpr uint32_t ABORT_RETRY_MS  = 3000;

    explicit YModemBootloader(norv::Interface& device) : Bootloader(device) {}

    bool            ping() override;
    bool            startApplication() override;
    bool            initializeTransfer() override;
    bool            beginDownloadAsync(std::string_view fileName, const uint8_t* image, size_t length) override;
    bool            sendSegmentAsync(uint32_t& offset, const uint8_t* image, size_t length) override;
    bool            finishDownload() override { return endCurrentTransfer(); }
    bool            endTransfer() override { return endBatchTransfer(); }
    bool            abortTransfer() override;
    bool            isReadyForNextSegment() const override { return true; }
    norv::CmdResult checkPendingCmd() override;
    uint32_t        payloadSize() override { return BLOCK_SIZE; }
    BootloaderInfo  readBootloaderInfo(uint32_t waitMs) override;
    norv::DeviceInfo readDeviceInfo() override;

    ByteString doCommand(ByteStringView bytes, uint32_t waitMs);
    ByteString recvFromDevice(uint32_t waitMs);
    // False for an empty text; the record is reset either way.
    static bool parseBootloaderInfo(std::string_view text, BootloaderInfo& info);
    static norv::DeviceInfo parseDeviceInfo(std::string_view text);
    bool        sendHeader(std::string_view fileName, size_t size);
    bool        endCurrentTransfer();
    bool        endBatchTransfer();

    // Appends one block: SOH for other than 1024 data bytes, STX for 1024;
    // the block number is `index` (+1 when `convert`) modulo 256.
    static void     buildPacket(uint32_t index, ByteStringView data, ByteString& out, bool convert);
    static uint16_t generateCrc(ByteStringView data);
    static uint8_t  convertIndex(uint32_t index) { return uint8_t(index + 1); }
    static ByteString headerBlock(std::string_view fileName, size_t size);

    static std::string_view bytesToStr(ByteStringView bytes)
    {
        return std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    }
    static ByteStringView strToBytes(std::string_view text)
    {
        return ByteStringView(reinterpret_cast<const uint8_t*>(text.data()), text.size());
    }

private:
    void completed() { m_completed.push_back(norv::CmdResult::ACK_OK); }

    std::deque<norv::CmdResult> m_completed; // steps finished inside a call, not yet reported
};
