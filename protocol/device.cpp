#include "protocol/device.h"

#include "protocol/commands_base.h"
#include "protocol/commands_tnv.h"
#include "protocol/logging.h"
#include "protocol/serial_connection.h"

#include <chrono>
#include <thread>

namespace norv {

namespace {

constexpr CompositeDescriptor COMM_SPEED{0x01, 0x09};

void sleepMs(unsigned ms)
{
    // sleep_for resumes after a signal with the time left.
    std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

// Any answer, ACK or NACK, shows the device speaks at the link's rate.
CmdResult pingAfterRateChange(Interface& device)
{
    const CmdResult ping = commands_base::ping(device);
    return ping.isReply() ? CmdResult(CmdResult::ACK_OK) : CmdResult(CmdResult::STATUS_ERROR);
}

} // namespace

Device::Device(std::unique_ptr<velmora::Connection> connection)
    : Interface(PARSER_TIMEOUT_MS, BASE_REPLY_TIMEOUT_MS), m_connection(std::move(connection)),
      m_publishedFeatures(std::make_shared<const DeviceFeatures>())
{
    if(m_connection)
        bindConnection();
}

Device::~Device() = default;

velmora::Connection* Device::connection()
{
    std::lock_guard<std::mutex> lock(m_connectionLock);
    return m_connection.get();
}

const velmora::Connection* Device::connection() const
{
    std::lock_guard<std::mutex> lock(m_connectionLock);
    return m_connection.get();
}

std::shared_ptr<velmora::Connection> Device::connectionSnapshot() const
{
    std::lock_guard<std::mutex> lock(m_connectionLock);
    return m_connection;
}

std::shared_ptr<const DeviceFeatures> Device::featuresSnapshot() const
{
    std::lock_guard<std::mutex> lock(m_identityLock);
    return m_publishedFeatures;
}

DeviceInfo Device::deviceInfoSnapshot() const
{
    std::lock_guard<std::mutex> lock(m_identityLock);
    return m_publishedFeatures->deviceInfo;
}

void Device::publishFeatures()
{
    // Copied outside the lock: only this (the owning) thread writes the live cache.
    auto copy = std::make_shared<const DeviceFeatures>(m_features);
    std::lock_guard<std::mutex> lock(m_identityLock);
    m_publishedFeatures = std::move(copy);
}

bool Device::ownHooksInstalled(velmora::Connection& anyConnection) const
{
    const norv_send_callback current = norv_interface_send_function(this);
    if(!current)
        return false;
    // The hook norv::connect_interface installs (the same for every
    // connection); anything else was put there by a derived class for itself
    // (it records and monitors the bytes).
    Interface probe;
    connect_interface(probe, anyConnection);
    return current != norv_interface_send_function(&probe);
}

void Device::bindConnection(bool keepOwnHooks)
{
    if(keepOwnHooks)
        setUserPointer(m_connection.get());
    else
        connect_interface(*this, *m_connection);
    // A packet must be able to take as long as the line needs for it: at
    // 9600 baud a full packet lasts about 270 ms, far beyond the fixed 100 ms.
    uint64_t parserTimeout = PARSER_TIMEOUT_MS;
    if(m_connection->type() == "Serial" || m_connection->type() == "USB")
        parserTimeout = norv_parser_link_timeout(PARSER_TIMEOUT_MS, m_connection->parameter());
    norv_parser_set_timeout(&_parser, parserTimeout);
}

void Device::setConnection(std::unique_ptr<velmora::Connection> connection)
{
    std::shared_ptr<velmora::Connection> dropped;
    std::shared_ptr<velmora::Connection> old;
    const bool keepOwnHooks = connection && ownHooksInstalled(*connection);
    {
        std::lock_guard<std::mutex> lock(m_connectionLock);
        dropped             = std::move(m_retiredConnection);
        old                 = std::move(m_connection);
        m_connection        = std::move(connection);
        m_retiredConnection = old;
    }
    // A derived class's own hooks stay in place: replacing them, even until
    // its next loop turn, would let the bytes of a baud-rate change's ping
    // bypass its recording and monitors.
    if(m_connection)
        bindConnection(keepOwnHooks);
    else if(old && userPointer() == old.get())
    {
        setSendFunction(nullptr);
        setRecvFunction(nullptr);
        setUserPointer(nullptr);
    }
    // Kept for readers that just fetched it, but closed now as before.
    if(old)
        old->disconnect();
    dropped.reset(); // outside the lock: its destructor closes a port
}

bool Device::reconnectForDeviceReset(const Pause& pause)
{
    if(!m_connection || !m_connection->isConnected())
        return false;
    m_connection->disconnect();
    for(unsigned attempt = 1; attempt <= RECONNECT_ATTEMPTS; ++attempt)
    {
        if(!pause)
            sleepMs(RECONNECT_WAIT_MS);
        else if(!pause(RECONNECT_WAIT_MS))
        {
            VELMORA_LOG_WARN("Device reset: reconnect to %s abandoned\n", m_connection->interfaceName().c_str());
            return false;
        }
        if(m_connection->connect())
            return true;
        VELMORA_LOG_WARN("Device reset: reconnect attempt %u of %u to %s failed\n", attempt, RECONNECT_ATTEMPTS,
                         m_connection->interfaceName().c_str());
    }
    return false;
}

CmdResult Device::reset(const Pause& pause)
{
    const CmdResult result = commands_base::softReset(*this);
    if(result != CmdResult::ACK_OK)
        return result;
    return reconnectForDeviceReset(pause) ? CmdResult(CmdResult::ACK_OK) : CmdResult(CmdResult::STATUS_ERROR);
}

bool Device::updateBaudrate(uint32_t baudrate)
{
    if(!m_connection || m_connection->type() != "Serial")
        return true;
    const std::string port = m_connection->interfaceName();
    if(m_connection->parameter() == baudrate)
        return true;

    m_connection->disconnect();
    sleepMs(REOPEN_WAIT_MS);

    auto fresh = std::make_unique<velmora::connections::SerialConnection>(port, baudrate);
    if(!fresh->connect())
    {
        VELMORA_LOG_ERROR("Cannot reopen %s at %u baud\n", port.c_str(), baudrate);
        return false;
    }
    setConnection(std::move(fresh));
    return true;
}

CmdResult Device::changeBaudrate(uint32_t baudrate, uint8_t port, uint8_t linkPort)
{
    const CmdResult result = m_features.isSupported(COMM_SPEED)
                                 ? commands_base::writeCommSpeed(*this, port, baudrate)
                                 : commands_tnv::writeUartBaudrate(*this, baudrate);
    if(result != CmdResult::ACK_OK || port != linkPort)
        return result;
    if(!updateBaudrate(baudrate))
        return CmdResult::STATUS_ERROR;
    return pingAfterRateChange(*this);
}

CmdResult Device::setDefaultBaudrate(uint8_t port, uint8_t linkPort)
{
    const CmdResult result = commands_base::defaultCommSpeed(*this, port);
    if(result != CmdResult::ACK_OK)
        return result;
    if(port != 0 && port != linkPort)
        return result;
    if(!updateBaudrate(DEFAULT_BAUDRATE))
        return CmdResult::STATUS_ERROR;
    return pingAfterRateChange(*this);
}

void Device::updateDeviceInfo(const std::string& modelName, const std::string& modelNumber,
                              const std::string& serialNumber)
{
    {
        std::lock_guard<std::mutex> lock(m_identityLock);
        DeviceInfo&                 info = m_features.deviceInfo;
        if(!modelName.empty())
            info.setModelName(modelName);
        if(!modelNumber.empty())
            info.setModelNumber(modelNumber);
        if(!serialNumber.empty())
            info.setSerialNumber(serialNumber);
    }
    publishFeatures();
}

} // namespace norv
