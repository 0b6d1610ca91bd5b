// A bootloader whose identity the test sets; it counts the queries that
// reach it. No transfer operation is used by the tests that take it.
#pragma once

#include "updater/bootloader.h"

namespace tltest {

class FakeBootloader : public ::Bootloader
{
public:
    explicit FakeBootloader(norv::Interface& device) : ::Bootloader(device) {}

    bool            ping() override { return bootloaderInfo(true, 50).responded; }
    bool            startApplication() override { return false; }
    norv::CmdResult enterBootloader() override { return norv::CmdResult::STATUS_ERROR; }
    bool            beginDownloadAsync(std::string_view, const uint8_t*, size_t) override { return false; }
    bool            sendSegmentAsync(uint32_t&, const uint8_t*, size_t) override { return false; }
    bool            finishDownload() override { return false; }
    bool            abortTransfer() override { return false; }
    bool            isReadyForNextSegment() const override { return false; }
    norv::CmdResult checkPendingCmd() override { return norv::CmdResult::STATUS_NONE; }
    uint32_t        payloadSize() override { return 0; }

    BootloaderInfo readBootloaderInfo(uint32_t) override
    {
        ++infoReads;
        return answer;
    }
    norv::DeviceInfo readDeviceInfo() override
    {
        ++deviceReads;
        return device;
    }

    BootloaderInfo   answer;
    norv::DeviceInfo device;
    int              infoReads   = 0;
    int              deviceReads = 0;
};

} // namespace tltest
