// The bootloader object of a device's internal GNSS receiver: its flash is
// rewritten with UBX update messages sent unwrapped on the device's own
// connection while the comm mode leads there. Commands are queued and
// retired by their acknowledgements, so the updater's asynchronous
// download loop (one segment outstanding) works as with the others.
#pragma once

#include "updater/bootloader.h"
#include "updater/ubx_link.h"

#include <cstdint>
#include <deque>
#include <memory>
#include <string>

class UbloxBootloader : public Bootloader
{
public:
    static constexpr uint32_t SEGMENT_SIZE      = 512;
    static constexpr uint32_t BASE_ADDRESS      = 72;
    static constexpr uint32_t CERASE_TIMEOUT_MS = 45000;
    static constexpr uint32_t FLWRI_TIMEOUT_MS  = 10000;
    static constexpr const char* MODEL_NAME     = "Ublox Receiver";

    struct PendingUbxCommand
    {
        uint8_t         cls      = 0;
        uint8_t         id       = 0;
        norv_cmd_result status   = norv::CmdResult::STATUS_WAITING;
        uint32_t        deadline = 0;
    };

    explicit UbloxBootloader(norv::Interface& device);
    ~UbloxBootloader() override;

    bool             ping() override;
    bool             startApplication() override;
    norv::CmdResult  enterBootloader() override;
    DownloadStatus   getDownloadStatus() override;
    bool             beginDownloadAsync(std::string_view fileName, const uint8_t* image, size_t length) override;
    bool             sendSegmentAsync(uint32_t& offset, const uint8_t* image, size_t length) override;
    bool             finishDownload() override { return true; }
    bool             abortTransfer() override;
    bool             isReadyForNextSegment() const override { return m_queue.empty(); }
    void             flushQueue() override;
    norv::CmdResult  checkPendingCmd() override;
    uint32_t         payloadSize() override { return SEGMENT_SIZE; }
    BootloaderInfo   readBootloaderInfo(uint32_t waitMs) override;
    norv::DeviceInfo readDeviceInfo() override;

    bool queueCommand(uint8_t cls, uint8_t id, const uint8_t* payload, uint16_t length, uint32_t timeoutMs);
    bool pollVersionInfo();
    bool VerifyCrc();
    bool initializeBootloader();
    bool initializeFlash();
    bool verifyWrite();
    void cleanup() {}

    uint32_t generation() const { return m_generation; }
    uint32_t baseAddress() const { return m_baseAddress; }
    // Sector count x sector size from the receiver's FIS; 0 until read.
    uint32_t flashSize() const { return m_flashSize; }
    size_t   queued() const { return m_queue.size(); }

private:
    // Why an image must not be erased for; empty when it may.
    std::string imageRefusal(const uint8_t* image, size_t length) const;

    std::unique_ptr<RcvLink>      m_link;
    SerPort                       m_port;
    uint32_t                      m_baseAddress = 0;
    uint32_t                      m_generation  = 0;
    uint32_t                      m_imageSize   = 0;
    uint32_t                      m_sumA        = 0;
    uint32_t                      m_sumB        = 0;
    uint32_t                      m_flashSize   = 0;
    std::deque<PendingUbxCommand> m_queue; // oldest first
};
