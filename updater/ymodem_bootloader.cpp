#include "updater/ymodem_bootloader.h"

#include "protocol/connection.h"

#include <algorithm>
#include <chrono>
#include <string>
#include <thread>

namespace {

bool contains(ByteStringView reply, uint8_t byte) { return reply.find(byte) != ByteStringView::npos; }
bool contains(ByteStringView reply, std::string_view text)
{
    return YModemBootloader::bytesToStr(reply).find(text) != std::string_view::npos;
}

void sleepMs(uint32_t ms)
{
    // sleep_for resumes after a signal with the time left.
    if(ms)
        std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

// The connection behind an interface bound straight to it; null otherwise.
velmora::Connection* directConnection(norv::Interface& device)
{
    static const norv_recv_callback bound = [] {
        norv::Interface probe;
        probe.setRecvFunctionUserPointer<velmora::Connection, &norv::recv_from_connection>();
        return norv_interface_recv_function(&probe);
    }();
    if(norv_interface_recv_function(&device) != bound)
        return nullptr;
    return static_cast<velmora::Connection*>(norv_interface_user_pointer(&device));
}

} // namespace

// --- exchange -----------------------------------------------------------------

ByteString YModemBootloader::doCommand(ByteStringView bytes, uint32_t waitMs)
{
    m_device.sendToDevice(bytes.data(), bytes.size());
    sleepMs(waitMs);
    return recvFromDevice(REPLY_WAIT_MS);
}

ByteString YModemBootloader::recvFromDevice(uint32_t waitMs)
{
    // Straight from the link where we can, so that the packet parser and the
    // device's byte consumers never see the menu's text.
    uint8_t  buffer[RECEIVE_SIZE];
    size_t   count     = 0;
    uint64_t timestamp = 0;
    bool     ok        = false;
    if(velmora::Connection* connection = directConnection(m_device))
        ok = connection->recvFromDevice(buffer, sizeof(buffer), waitMs, &count, &timestamp);
    else
        ok = m_device.recvFromDevice(buffer, sizeof(buffer), waitMs, true, &count, &timestamp);
    if(!ok)
        return {};
    return ByteString(buffer, std::min(count, sizeof(buffer)));
}

norv::CmdResult YModemBootloader::checkPendingCmd()
{
    if(m_completed.empty())
        return norv::CmdResult::STATUS_NONE;
    const norv::CmdResult result = m_completed.front();
    m_completed.pop_front();
    return result;
}

// --- identification -----------------------------------------------------------

bool YModemBootloader::parseBootloaderInfo(std::string_view text, BootloaderInfo& info)
{
    info = BootloaderInfo();
    if(text.empty())
        return false;
    info.coreName = std::string(parseStringKey(text, BootloaderInfo::CORE_NAME_KEY));
    info.version  = strToVersion(parseStringKey(text, BootloaderInfo::UPDATER_VERSION_KEY));
    info.parseCoreName();
    info.responded = text.find(MENU_PROMPT) != std::string_view::npos;
    if(text.find(OPERATION_ABORTED) != std::string_view::npos)
    {
        info.aborted      = true;
        info.inBootloader = true;
    }
    else
        info.inBootloader = info.responded;
    return true;
}

Bootloader::BootloaderInfo YModemBootloader::readBootloaderInfo(uint32_t waitMs)
{
    BootloaderInfo info;
    parseBootloaderInfo(bytesToStr(doCommand("A"_u8, waitMs)), info);
    if(info.aborted && !info.responded)
    {
        // An interrupted operation is reported before the menu comes back.
        sleepMs(ABORT_RETRY_MS);
        parseBootloaderInfo(bytesToStr(doCommand("A"_u8, waitMs)), info);
    }
    return info;
}

bool YModemBootloader::ping() { return bootloaderInfo(true, 50).responded; }

norv::DeviceInfo YModemBootloader::parseDeviceInfo(std::string_view text)
{
    norv::DeviceInfo info;
    size_t           from = 0;
    // Each key is searched after the previous one; a missing key ends the search.
    const auto next = [&](const char* key, auto&& store) {
        if(from == std::string_view::npos)
            return;
        const std::string_view value = parseStringKey(text, key, &from);
        if(from != std::string_view::npos)
            store(std::string(value));
    };
    next(MODEL_NAME_KEY, [&](std::string v) { info.setModelName(std::move(v)); });
    next(MODEL_NUMBER_KEY, [&](std::string v) { info.setModelNumber(std::move(v)); });
    next(SERIAL_KEY, [&](std::string v) { info.setSerialNumber(std::move(v)); });
    next(LOT_NUMBER_KEY, [&](std::string v) { info.setLotNumber(std::move(v)); });
    next(OPTIONS_KEY, [&](std::string v) { info.setOptions(std::move(v)); });
    return info;
}

norv::DeviceInfo YModemBootloader::readDeviceInfo()
{
    return parseDeviceInfo(bytesToStr(doCommand("0"_u8, REPLY_WAIT_MS)));
}

// --- transfer -----------------------------------------------------------------

uint16_t YModemBootloader::generateCrc(ByteStringView data)
{
    uint16_t crc = 0;
    for(uint8_t byte : data)
    {
        crc ^= uint16_t(byte) << 8;
        for(int bit = 0; bit < 8; ++bit)
            crc = (crc & 0x8000) ? uint16_t((crc << 1) ^ 0x1021) : uint16_t(crc << 1);
    }
    return crc;
}

void YModemBootloader::buildPacket(uint32_t index, ByteStringView data, ByteString& out, bool convert)
{
    const uint8_t number = convert ? convertIndex(index) : uint8_t(index);
    out.push_back(data.size() == BLOCK_SIZE ? STX : SOH);
    out.push_back(number);
    out.push_back(uint8_t(~number));
    out.append(data);
    const uint16_t crc = generateCrc(data);
    out.push_back(uint8_t(crc >> 8));
    out.push_back(uint8_t(crc));
}

ByteString YModemBootloader::headerBlock(std::string_view fileName, size_t size)
{
    ByteString data(HEADER_DATA_SIZE, 0);
    const std::string_view name = fileName.substr(0, MAX_NAME_LENGTH);
    std::copy(name.begin(), name.end(), data.begin());
    const std::string digits = std::to_string(size);
    // Images are far below 10^11 bytes, so the digits always fit after 116 + 1.
    const size_t room = HEADER_DATA_SIZE - name.size() - 1;
    std::copy_n(digits.begin(), std::min(digits.size(), room), data.begin() + name.size() + 1);
    ByteString out;
    buildPacket(0, data, out, false);
    return out;
}

bool YModemBootloader::initializeTransfer()
{
    if(contains(doCommand("1"_u8, STEP_WAIT_MS), WAIT_FOR_FILE))
        return true;
    ping();
    return false;
}

bool YModemBootloader::sendHeader(std::string_view fileName, size_t size)
{
    const ByteString reply = doCommand(headerBlock(fileName, size), STEP_WAIT_MS);
    if(!contains(reply, CRC_REQUEST) && !contains(reply, ACK))
        return false;
    completed();
    return true;
}

bool YModemBootloader::beginDownloadAsync(std::string_view fileName, const uint8_t*, size_t length)
{
    m_completed.clear();
    return sendHeader(fileName, length);
}

bool YModemBootloader::sendSegmentAsync(uint32_t& offset, const uint8_t* image, size_t length)
{
    if(offset >= length)
        return false;
    const size_t n = std::min(length - offset, BLOCK_SIZE);
    ByteString   data(image + offset, n);
    data.resize(BLOCK_SIZE, 0xFF);
    ByteString block;
    buildPacket(offset / BLOCK_SIZE, data, block, true);
    for(unsigned send = 0; send < BLOCK_SENDS; ++send)
        if(contains(doCommand(block, STEP_WAIT_MS), ACK))
        {
            offset += uint32_t(n);
            completed();
            return true;
        }
    return false;
}

bool YModemBootloader::endCurrentTransfer()
{
    const uint8_t eot = EOT;
    for(unsigned send = 0; send < EOT_SENDS; ++send)
        if(contains(doCommand(ByteStringView(&eot, 1), STEP_WAIT_MS), ACK))
        {
            completed();
            return true;
        }
    return false;
}

bool YModemBootloader::endBatchTransfer()
{
    ByteString block;
    buildPacket(0, ByteString(HEADER_DATA_SIZE, 0), block, false);
    for(unsigned send = 0; send < END_SENDS; ++send)
    {
        const ByteString reply = doCommand(block, STEP_WAIT_MS);
        if(contains(reply, CAN))
            return false; // refused, even beside an ACK
        if(contains(reply, ACK))
            return true;
    }
    return false;
}

bool YModemBootloader::abortTransfer()
{
    doCommand(strToBytes(FORCE_CANCEL), STEP_WAIT_MS);
    m_completed.clear();
    return true;
}

bool YModemBootloader::startApplication()
{
    // A device still writing the image it just received answers the key
    // late; its answer is waited for a while longer before the start fails.
    ByteString reply = doCommand("2"_u8, 2000);
    for(int i = 0; i < 8 && !contains(reply, RUNNING); ++i)
    {
        const ByteString more = recvFromDevice(1000);
        reply.insert(reply.end(), more.begin(), more.end());
    }
    return contains(reply, RUNNING);
}
