// The bootloader that speaks the device protocol's bootloader command set
// (0x7E). Download and segments are started without waiting and retired by
// polling `checkPendingCmd`, one outstanding at a time, so that the updater
// can show progress and resume a failed segment at its offset.
#pragma once

#include "updater/bootloader.h"

#include <deque>
#include <memory>

class NorvBootloader : public Bootloader
{
public:
    static constexpr uint32_t TARGET_APPLICATION     = 0xFFFFFFFC;
    static constexpr uint32_t CANCEL_OFFSET          = 0xFFFFFFFF;
    static constexpr uint32_t SEGMENT_SIZE           = 248; // the most one 261-byte packet carries
    static constexpr uint64_t DOWNLOAD_EXTRA_MS      = 10000; // the device erases before it answers
    static constexpr uint64_t RUN_EXTRA_MS           = 3000;
    // While a command is outstanding, a poll waits this long for its reply
    // bytes instead of spinning.
    static constexpr uint32_t POLL_WAIT_MS           = 5;

    explicit NorvBootloader(norv::Interface& device) : Bootloader(device) {}
    ~NorvBootloader() override;

    bool            ping() override;
    bool            startApplication() override;
    bool            lock() override;
    DownloadStatus  getDownloadStatus() override;
    bool            beginDownloadAsync(std::string_view fileName, const uint8_t* image, size_t length) override;
    bool            sendSegmentAsync(uint32_t& offset, const uint8_t* image, size_t length) override;
    bool            finishDownload() override;
    bool            abortTransfer() override;
    bool            isReadyForNextSegment() const override { return currentQueueSize() < m_maxQueueSize; }
    void            flushQueue() override;
    norv::CmdResult checkPendingCmd() override;
    uint32_t        payloadSize() override { return SEGMENT_SIZE; }
    BootloaderInfo  readBootloaderInfo(uint32_t waitMs) override;
    norv::DeviceInfo readDeviceInfo() override;

    // Cancels and retires everything outstanding.
    void     clearQueue();
    void     nextPending();
    uint32_t currentQueueSize() const;
    // The cancel block without waiting for outstanding segments.
    bool     cancelInProgress();

private:
    norv::CmdResult runFiledata(uint32_t offset);

    uint32_t                                       m_downloadSize = 0;
    uint32_t                                       m_maxQueueSize = 1;
    std::deque<std::unique_ptr<norv_pending_cmd>>  m_pending; // oldest first
};
