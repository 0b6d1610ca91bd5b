#include "updater/norv_bootloader.h"

#include "protocol/commands_base.h"
#include "protocol/commands_bootloader.h"
#include "protocol/device_info.h"
#include "protocol/norv_records.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace cb = norv::commands_bootloader;

NorvBootloader::~NorvBootloader() { clearQueue(); }

uint32_t NorvBootloader::currentQueueSize() const
{
    return uint32_t(std::min<size_t>(m_pending.size(), m_maxQueueSize));
}

void NorvBootloader::nextPending()
{
    if(!m_pending.empty())
        m_pending.pop_front();
}

void NorvBootloader::clearQueue()
{
    // The interface must not keep pointing at a record freed below.
    norv_cmd_queue_clear(&m_device.cmdQueue());
    while(!m_pending.empty())
        nextPending();
}

norv::CmdResult NorvBootloader::checkPendingCmd()
{
    if(m_pending.empty())
        return norv::CmdResult::STATUS_NONE;
    norv_pending_cmd& oldest = *m_pending.front();
    norv::CmdResult   status = norv_pending_cmd_status(&oldest);
    if(!status.isFinished())
    {
        if(!m_device.update(POLL_WAIT_MS, true))
        {
            clearQueue();
            return norv::CmdResult::STATUS_ERROR;
        }
        status = norv_pending_cmd_status(&oldest);
    }
    if(status.isFinished())
        nextPending();
    return status;
}

void NorvBootloader::flushQueue()
{
    while(checkPendingCmd() != norv::CmdResult::STATUS_NONE)
    {
    }
}

bool NorvBootloader::beginDownloadAsync(std::string_view, const uint8_t* image, size_t length)
{
    if(!m_pending.empty() || length > 0xFFFFFFFFu)
        return false;
    m_downloadSize = uint32_t(length);
    (void)image;
    auto record = std::make_unique<norv_pending_cmd>();
    std::memset(record.get(), 0, sizeof(norv_pending_cmd));
    cb::Download command;
    command.target   = TARGET_APPLICATION;
    command.size     = m_downloadSize;
    command.reserved = 0;
    if(!norv::startCommand(m_device, *record, command, DOWNLOAD_EXTRA_MS))
        return false;
    m_pending.push_back(std::move(record));
    return true;
}

bool NorvBootloader::sendSegmentAsync(uint32_t& offset, const uint8_t* image, size_t length)
{
    if(offset > length)
        return false;
    const size_t n = std::min<size_t>(length - offset, SEGMENT_SIZE);
    cb::Filedata command;
    command.offset     = offset;
    command.reserved   = 0xFF;
    command.data_count = uint8_t(n);
    std::memcpy(command.data, image + offset, n);
    auto record = std::make_unique<norv_pending_cmd>();
    std::memset(record.get(), 0, sizeof(norv_pending_cmd));
    if(!norv::startCommand(m_device, *record, command))
        return false;
    offset += uint32_t(n);
    m_pending.push_back(std::move(record));
    return true;
}

norv::CmdResult NorvBootloader::runFiledata(uint32_t offset)
{
    return cb::filedata(m_device, offset, 0xFF, nullptr, 0);
}

bool NorvBootloader::finishDownload()
{
    flushQueue();
    return runFiledata(m_downloadSize).isAck();
}

bool NorvBootloader::abortTransfer()
{
    flushQueue();
    return runFiledata(CANCEL_OFFSET).isAck();
}

bool NorvBootloader::cancelInProgress() { return runFiledata(CANCEL_OFFSET).isAck(); }

bool NorvBootloader::ping()
{
    clearQueue();
    return bootloaderInfo(true, 50).responded;
}

bool NorvBootloader::startApplication()
{
    clearQueue();
    cb::Run run;
    run.target = TARGET_APPLICATION;
    return norv::runCommand(m_device, run, RUN_EXTRA_MS).isAck();
}

bool NorvBootloader::lock()
{
    clearQueue();
    // An empty key, or the guard itself, would restart the device into its
    // bootloader instead of locking the command set: never sent.
    const bool lockKeyUsable = m_keys.lockKey && !(m_keys.enterGuard && *m_keys.lockKey == *m_keys.enterGuard);
    if(lockKeyUsable && norv::commands_base::enterBootloader(m_device, *m_keys.lockKey).isAck())
        return true;
    if(!m_keys.securityKey)
        return false;
    return cb::unlock(m_device, cb::Unlock::Mode::LOCK, *m_keys.securityKey).isAck();
}

Bootloader::DownloadStatus NorvBootloader::getDownloadStatus()
{
    clearQueue();
    cb::Status::Response reply;
    // A reply short of its six values fails to decode: Error.
    const norv::CmdResult result = norv::runCommand(m_device, cb::Status{}, reply);
    DownloadStatus status;
    if(!result.isAck())
    {
        status.size   = DownloadStatus::NOT_AVAILABLE;
        status.offset = DownloadStatus::NOT_AVAILABLE;
        return status;
    }
    if(reply.status == 0)
    {
        status.size   = 0;
        status.offset = 0;
        return status;
    }
    status.size   = reply.size;
    status.offset = reply.offset;
    return status;
}

Bootloader::BootloaderInfo NorvBootloader::readBootloaderInfo(uint32_t)
{
    clearQueue();
    BootloaderInfo info;
    info.supportsDeviceInfo = true;
    info.norvProtocol       = true;

    uint16_t                     version = 0;
    cb::Info::Type               type;
    cb::Info::Target             targets;
    cb::Info::Interface          interfaces;
    cb::Info::Protocol           protocols;
    uint8_t                      count = 0;
    std::vector<cb::Info::InfoStr> strings(253);
    const norv::CmdResult result =
        cb::info(m_device, &version, &type, &targets, &interfaces, &protocols, &count, 253, strings.data());
    if(result.isReply())
    {
        info.responded = true;
        if(result.isAck())
        {
            info.inBootloader = true;
            for(size_t i = 0; i < std::min<size_t>(count, strings.size()); ++i)
            {
                const char*            text = strings[i].string;
                const std::string_view line(text, strnlen(text, sizeof(strings[i].string)));
                if(info.coreName.empty())
                    info.coreName = std::string(parseStringKey(line, BootloaderInfo::CORE_NAME_KEY));
                if(info.version == 0)
                    info.version = strToVersion(parseStringKey(line, BootloaderInfo::UPDATER_VERSION_KEY));
            }
            info.parseCoreName();
        }
    }
    else if(result == norv::CmdResult::STATUS_TIMEDOUT)
    {
        const norv::CmdResult ping = norv::commands_base::ping(m_device);
        info.responded             = ping.isReply();
        info.inBootloader          = ping == norv::CmdResult::NACK_COMMAND_FAILED;
    }
    return info;
}

norv::DeviceInfo NorvBootloader::readDeviceInfo()
{
    clearQueue();
    norv::DeviceInfo info;
    norv::getDeviceInfo(m_device, info);
    return info;
}
