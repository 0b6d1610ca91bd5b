#include "device/norv_device.h"

#include "app/application_log.h"
#include "app/frame_pacing.h"
#include "app/notifications.h"
#include "app/state.h"
#include "app/threads.h"
#include "device/data_routing.h"
#include "device/device_detection.h"
#include "protocol/commands_base.h"
#include "protocol/commands_tnv.h"
#include "protocol/norv_binary.h"
#include "protocol/norv_descriptors.h"
#include "protocol/norv_device_models.h"
#include "protocol/serial_connection.h"
#include "protocol/tcp_connection.h"

#include <cerrno>
#include <chrono>
#include <cstring>
#include <future>
#include <limits>

namespace Device {

namespace {

constexpr uint32_t READ_WAIT_MS = 10;          // per read of the loop: how soon a stop or a task is noticed
constexpr double   STREAMING_WINDOW_MS = 100.0;
// Reads that fail in a row, on a link that still claims to be open, before
// the link counts as lost; a single failure is ignored.
constexpr unsigned MAX_FAILED_READS = 3;

constexpr uint8_t ANY_DATA_SET = 0xFF;
constexpr uint8_t ANY_FIELD = 0x00;

} // namespace

const char NorvDevice::START_RECORDING_TASK[] = "StartRecordingTask";
const char NorvDevice::STOP_RECORDING_TASK[] = "StopRecordingTask";

TaskQueue& taskQueueOf(NorvDevice& device) { return device.taskQueue(); }

double getCurrentTimestamp()
{
    const auto ns = std::chrono::duration_cast<std::chrono::nanoseconds>(
                        std::chrono::steady_clock::now().time_since_epoch())
                        .count();
    return static_cast<double>(ns / 1000000);
}

bool checkTimeout(double start, double timeout) { return getCurrentTimestamp() - start > timeout; }

//============================================================================
// construction
//============================================================================

NorvDevice::NorvDevice(std::unique_ptr<velmora::Connection> connection, std::string modelName,
                       std::string modelNumber, std::string serialNumber)
    : norv::Device(std::move(connection))
{
    updateDeviceInfo(modelName, modelNumber, serialNumber);
    reconnectAllowed = true;
    m_configImageSource = defaultConfigImageSource();
    init();
}

NorvDevice::~NorvDevice()
{
    if (isOnDeviceThread())
    {
        // The manager hands removal to the frame thread; getting here means
        // a caller skipped that. Joining ourselves would throw.
        Application::logFatal("Device destroyed on its own I/O thread");
        std::terminate();
    }
    {
        // Work posted by the device thread checks this before touching us.
        std::lock_guard<std::mutex> lock(m_alive->lock);
        m_alive->alive = false;
    }
    disconnect(true);
    // The rate thread reads our members: it goes before they do.
    stopRecording();
    {
        std::lock_guard<std::mutex> lock(m_ioMonitorMutex);
        for (IoMonitor* monitor : m_ioMonitors)
            monitor->deviceRemoved(*this);
    }
}

void NorvDevice::init()
{
    installHooks();
    parser().setCallback<NorvDevice, &NorvDevice::recvPacketCallback>(*this);
    registerFieldCallback<NorvDevice, &NorvDevice::handleField>(m_fieldHandler, ANY_DATA_SET, ANY_FIELD, *this);
}

void NorvDevice::installHooks()
{
    setSendFunctionDerived<NorvDevice, &NorvDevice::sendBytesCallback>();
    setRecvFunctionDerived<NorvDevice, &NorvDevice::recvBytesCallback>();
    setUpdateFunction(norv_interface_default_update);
    m_sendHook = _send_callback;
    m_recvHook = _recv_callback;
}

bool NorvDevice::hooksInstalled() const
{
    // The base rebinds the interface straight to the connection when it
    // swaps connections (baud-rate change); its receive hook is not ours.
    return _recv_callback == m_recvHook && _send_callback == m_sendHook;
}

std::unique_ptr<velmora::Connection> NorvDevice::connectionFromInterfaceName(const std::string& name,
                                                                             uint32_t parameter,
                                                                             const std::string& type)
{
    if (type == "USB")
        return usbConnectionFromInterfaceName(name, parameter);
    if (type == "Serial")
        return serialConnectionFromInterfaceName(name, parameter);
    if (type == "TCP")
        return tcpConnectionFromInterfaceName(name, parameter);
    // "/dev/" alone names no port.
    if (name.size() > 5 && name.compare(0, 5, "/dev/") == 0)
        return serialConnectionFromInterfaceName(name, parameter);
    return tcpConnectionFromInterfaceName(name, parameter);
}

std::unique_ptr<velmora::Connection> NorvDevice::usbConnectionFromInterfaceName(const std::string& name,
                                                                                uint32_t baudRate)
{
    return std::make_unique<velmora::connections::UsbSerialConnection>(name, baudRate);
}

std::unique_ptr<velmora::Connection> NorvDevice::serialConnectionFromInterfaceName(const std::string& name,
                                                                                   uint32_t baudRate)
{
    return std::make_unique<velmora::connections::SerialConnection>(name, baudRate);
}

std::unique_ptr<velmora::Connection> NorvDevice::tcpConnectionFromInterfaceName(const std::string& name,
                                                                                uint32_t port)
{
    if (port > std::numeric_limits<uint16_t>::max())
    {
        Application::logError("TCP port %u of %s is out of range", port, name.c_str());
        return nullptr;
    }
    return std::make_unique<velmora::connections::TcpConnection>(name, static_cast<uint16_t>(port));
}

void NorvDevice::installDeviceFactory(Application::State& state)
{
    state.setDeviceFactory([](const Application::SavedDevice& entry) -> std::unique_ptr<Application::ManagedDevice> {
        auto connection = connectionFromInterfaceName(entry.interfaceName, entry.parameter, entry.interfaceType);
        if (!connection)
            return nullptr;
        return std::make_unique<NorvDevice>(std::move(connection), entry.modelName, entry.modelNumber,
                                            entry.serialNumber);
    });
}

//============================================================================
// connection control
//============================================================================

bool NorvDevice::isOnDeviceThread() const { return m_deviceThreadId.load() == std::this_thread::get_id(); }

bool NorvDevice::connect(std::function<void(bool)> opened)
{
    if (isOnDeviceThread())
    {
        Application::logError("connect of %s from its own I/O thread ignored", displayName().c_str());
        return false;
    }
    std::lock_guard<std::mutex> lock(m_runLock);
    const bool stopping = stopRequestedFor(m_generation);
    if ((m_running || m_connecting) && !stopping && m_deviceThread.joinable())
        return false;
    // The previous thread, if any, is told to end and joined by the new one:
    // it may be inside a command or an open that lasts seconds.
    m_stoppedGeneration = m_generation.load();
    m_stopCv.notify_all();
    const uint64_t generation = ++m_generation;
    m_connecting = true;
    std::thread previous = std::move(m_deviceThread);
    m_deviceThreads.fetch_add(1, std::memory_order_acq_rel);
    m_deviceThread = std::thread(&NorvDevice::runLoop, this, generation, std::move(previous), std::move(opened));
    return true;
}

void NorvDevice::connect(std::unique_ptr<velmora::Connection> connection)
{
    if (!disconnect(true))
        return;
    setConnection(std::move(connection));
    installHooks();
    connect();
}

void NorvDevice::requestStop()
{
    {
        std::lock_guard<std::mutex> lock(m_runLock);
        m_stoppedGeneration = m_generation.load();
    }
    m_stopCv.notify_all();
}

bool NorvDevice::isStopRequested() const { return stopRequestedFor(m_generation); }

bool NorvDevice::waitUnlessStopped(std::chrono::milliseconds duration)
{
    std::unique_lock<std::mutex> lock(m_runLock);
    const uint64_t generation = m_threadGeneration;
    return !m_stopCv.wait_for(lock, duration, [&] { return stopRequestedFor(generation); });
}

bool NorvDevice::stop(bool wait)
{
    {
        std::lock_guard<std::mutex> lock(m_runLock);
        if (!m_deviceThread.joinable())
            return true;
        m_stoppedGeneration = m_generation.load();
    }
    m_stopCv.notify_all();
    if (isOnDeviceThread())
        return false; // it leaves its loop at the next turn
    if (!wait && m_running)
        return false;
    std::thread thread;
    {
        std::lock_guard<std::mutex> lock(m_runLock);
        thread = std::move(m_deviceThread);
    }
    if (thread.joinable())
        thread.join();
    return true;
}

bool NorvDevice::disconnect(bool wait)
{
    if (!stop(wait))
        return false;
    const auto link = connectionSnapshot();
    if (link && link->isConnected())
        link->disconnect();
    return true;
}

bool NorvDevice::isConnected() const
{
    const auto link = connectionSnapshot();
    return link && link->isConnected() && m_running;
}

velmora::Connection* NorvDevice::connection() const
{
    std::lock_guard<std::mutex> lock(m_connectionLock);
    return m_connection.get();
}

bool NorvDevice::start()
{
    auto done = std::make_shared<std::promise<bool>>();
    std::future<bool> opened = done->get_future();
    if (!connect([done](bool ok) { done->set_value(ok); }))
        return m_running;
    return opened.get();
}

namespace {

// Sets the baud member of a cached entry holding a T; other values are left alone.
template<class T>
void followBaudrate(Config& config, uint16_t index, uint32_t baudRate)
{
    config.visitConfig(T::DESCRIPTOR, index, [baudRate](Config::ConfigDataState& state) {
        if (T* value = std::any_cast<T>(&state.value))
        {
            value->baud = baudRate;
            state.setChanged(false);
            state.setValid(true);
        }
    });
}

} // namespace

bool NorvDevice::updateBaudrate(uint32_t baudRate)
{
    const bool ok = norv::Device::updateBaudrate(baudRate);
    installHooks();
    if (!ok)
        return false;
    // The device now speaks this rate: the cache must not offer the old one.
    followBaudrate<norv::commands_base::CommSpeed>(m_config, 1, baudRate);
    followBaudrate<norv::commands_tnv::UartBaudrate>(m_config, 0, baudRate);
    return true;
}

void NorvDevice::connected() const { std::lock_guard<std::mutex> lock(m_ioMonitorMutex); }

void NorvDevice::disconnected() const { std::lock_guard<std::mutex> lock(m_ioMonitorMutex); }

//============================================================================
// the device thread
//============================================================================

void NorvDevice::runLoop(uint64_t generation, std::thread previous, std::function<void(bool)> opened)
{
    Utility::Threads::SetName("TL Device Run");
    if (previous.joinable())
        previous.join();
    m_deviceThreadId = std::this_thread::get_id();
    m_threadGeneration = generation;
    // Only now: the previous thread may have been running a task of the queue.
    m_taskQueue.clear();
    runLoopBody(generation, opened);
    publishParserCounters(); // the last word of this thread
    // Thread ids are reused once a thread has ended.
    m_deviceThreadId = std::thread::id();
    m_deviceThreads.fetch_sub(1, std::memory_order_acq_rel);
}

void NorvDevice::runLoopBody(uint64_t generation, const std::function<void(bool)>& opened)
{
    const auto openFailed = [&] {
        cleanupDeviceThread(generation);
        if (opened)
            opened(false);
    };
    if (!m_connection || stopRequestedFor(generation))
        return openFailed();
    if (!m_connection->isConnected())
    {
        m_connection->disconnect();
        if (!m_connection->connect())
            return openFailed();
    }

    m_streamingMode = false; // a new link: nothing seen yet
    m_running = true;
    connected();
    if (generation == m_generation)
        m_connecting = false;
    // Before the first task: work it queues (detection) runs first.
    if (opened)
        opened(true);
    auto     windowStart = std::chrono::steady_clock::now();
    unsigned failedReads = 0;

    while (!stopRequestedFor(generation))
    {
        if (!hooksInstalled())
            installHooks();
        if (update(READ_WAIT_MS, false))
            failedReads = 0;
        else if (!m_connection || !m_connection->isConnected() || ++failedReads >= MAX_FAILED_READS)
        {
            // A TCP link whose peer closed keeps reporting itself connected
            // while every read fails at once: without the count the loop
            // would spin and the loss would never be reported.
            reportLinkLost();
            break;
        }
        publishParserCounters();
        if (m_recording.hasFailed())
            stopRecording();

        if (Task* task = m_taskQueue.beginCurrentTask())
        {
            runTask(*task);
            m_taskQueue.endCurrentTask();
            Application::requestFrame(); // widgets pick up their results

        }

        const auto   now = std::chrono::steady_clock::now();
        const double elapsedMs = std::chrono::duration<double, std::milli>(now - windowStart).count();
        if (elapsedMs > STREAMING_WINDOW_MS)
        {
            const uint32_t count = m_dataPackets.load(std::memory_order_relaxed);
            const bool     streaming = count > m_lastDataPacketCount;
            m_lastDataPacketCount = count;
            if (m_streaming.exchange(streaming) != streaming)
                Application::requestFrame(); // the device list shows it
            windowStart = now;
        }
    }
    disconnected();
    cleanupDeviceThread(generation);
}

void NorvDevice::runTask(Task& task)
{
    m_taskRunning = true;
    // A task that throws is this device's failure, not the program's: it
    // ends with one error entry and the thread goes on with the next.
    try
    {
        if (task.function)
            task.result = task.function(*this, task.userData);
    }
    catch (const std::exception& e)
    {
        Application::logError("A task of %s failed: %s", displayName().c_str(), e.what());
        task.result = norv::CompositeResult(norv::CmdResult::STATUS_ERROR);
    }
    catch (...)
    {
        Application::logError("A task of %s failed with an unknown exception", displayName().c_str());
        task.result = norv::CompositeResult(norv::CmdResult::STATUS_ERROR);
    }
    m_taskRunning = false;
}

void NorvDevice::cleanupDeviceThread(uint64_t generation)
{
    // The thread that fed the recording closes it: once it is gone no stop
    // task can run, and the file would keep its buffered tail.
    if (m_recording.isRecording())
    {
        const std::string file = m_recording.fileName();
        stopRecording();
        Application::logInfo("Recording: %s closed as %s stopped", file.c_str(), displayName().c_str());
        Application::addNotification(Widget::Message(Widget::Message::Plain, "Binary Recording",
                                                     "Recording stopped: the link to " +
                                                         Application::deviceNameOnLink(*this) + " closed."));
    }
    if (m_connection)
        m_connection->disconnect();
    deleteDataStores();
    m_taskQueue.clear();
    m_streaming = false;
    // A newer thread, waiting to join this one, owns `connecting` now.
    if (generation == m_generation)
        m_connecting = false;
    m_running = false;
}

void NorvDevice::reportLinkLost()
{
    // Through the frame thread: the manager's notify takes its locks and
    // runs status callbacks that may disconnect or destroy this device,
    // which must never happen on (or wait for) this thread.
    std::shared_ptr<Liveness> alive = m_alive;
    Application::postToMainThread([this, alive]() {
        std::unique_lock<std::mutex> lock(alive->lock);
        if (!alive->alive)
            return;
        Application::DeviceManager* manager = Application::getDeviceList();
        if (manager && manager->indexOf(this) >= 0)
        {
            // A listed device leaves the list on this thread before it is
            // destroyed elsewhere: it stays valid while the callbacks run.
            lock.unlock();
            manager->notifyLinkLost(this);
            return;
        }
        Application::addNotification(Widget::Message(Widget::Message::Warning, Application::LINK_LOST_TITLE,
                                                     Application::deviceNameOnLink(*this) +
                                                         ": the link went down without a disconnect being asked for."));
    });
}

void NorvDevice::publishParserCounters() const
{
    const norv::Parser& p = const_cast<NorvDevice*>(this)->parser();
    m_parserCounters[0].store(p.bytesRead(), std::memory_order_relaxed);
    m_parserCounters[1].store(p.packetBytes(), std::memory_order_relaxed);
    m_parserCounters[2].store(p.bytesSkipped(), std::memory_order_relaxed);
    m_parserCounters[3].store(p.validPackets(), std::memory_order_relaxed);
    m_parserCounters[4].store(p.invalidPackets(), std::memory_order_relaxed);
    m_parserCounters[5].store(p.timeouts(), std::memory_order_relaxed);
}

//============================================================================
// hooks
//============================================================================

bool NorvDevice::sendBytesCallback(const uint8_t* data, size_t length)
{
    if (!m_connection)
        return false;
    {
        std::lock_guard<std::mutex> lock(m_ioMonitorMutex);
        for (IoMonitor* monitor : m_ioMonitors)
            monitor->deviceBytesSent(*this, data, length);
    }
    std::lock_guard<std::mutex> lock(m_sendMutex);
    return m_connection->sendToDevice(data, length);
}

bool NorvDevice::recvBytesCallback(uint8_t* buffer, size_t maxLength, uint32_t timeoutMs, bool /*fromCommand*/,
                                   size_t* countOut, uint64_t* timestampOut)
{
    if (!m_connection)
        return false;
    size_t   count = 0;
    uint64_t timestamp = 0;
    bool     recordingFailed = false;
    // The wait for bytes holds no lock: a recording's start or stop never
    // waits for the link, nor the link for a file's creation or a join.
    const bool ok = m_connection->recvFromDevice(buffer, maxLength, timeoutMs, &count, &timestamp);
    if (!ok)
        m_readFailed = true;
    if (countOut)
        *countOut = count;
    if (timestampOut)
        *timestampOut = timestamp;
    if (!ok || count == 0)
        return ok;
    if (count > maxLength)
        count = maxLength;
    {
        // Before the parser sees them: the file holds every byte in arrival order.
        std::lock_guard<std::mutex> lock(m_receiveMutex);
        recordingFailed = !m_recording.append(buffer, count);
    }
    if (recordingFailed)
        reportRecordingFailure();
    {
        std::lock_guard<std::mutex> lock(m_ioMonitorMutex);
        for (IoMonitor* monitor : m_ioMonitors)
            monitor->deviceBytesReceived(*this, buffer, count);
    }
    return true;
}

bool NorvDevice::recvPacketCallback(const norv::PacketView& packet, uint64_t timestamp)
{
    norv_interface_input_packet_from_device(this, &packet, timestamp);
    {
        std::lock_guard<std::mutex> lock(m_ioMonitorMutex);
        for (IoMonitor* monitor : m_ioMonitors)
            monitor->devicePacketReceived(*this, packet, timestamp);
    }
    if (norv_is_data_descriptor_set(packet.descriptorSet()))
    {
        m_dataPackets.fetch_add(1, std::memory_order_relaxed);
        m_streamingMode.store(true, std::memory_order_release);
        Application::requestFrameForData();
    }
    else
    {
        m_commandResponsePackets.fetch_add(1, std::memory_order_relaxed);
        followStreamingMode(packet);
    }
    return true;
}

void NorvDevice::followStreamingMode(const norv::PacketView& packet)
{
    namespace base = norv::commands_base;
    if (packet.descriptorSet() != base::SetIdle::DESCRIPTOR_SET)
        return;
    // Whoever sent it (a task, the menu, the packet window), an acknowledged
    // Set to Idle or Resume decides the mode; the link is ordered, so no data
    // sent before the acknowledgement arrives after it.
    for (const norv::FieldView& field : packet)
    {
        if (field.fieldDescriptor() != norv::C::NORV_REPLY_FIELD_DESCRIPTOR || field.payloadLength() < 2 ||
            field.payload()[1] != 0)
            continue;
        if (field.payload()[0] == base::SetIdle::FIELD_DESCRIPTOR)
            m_streamingMode.store(false, std::memory_order_release);
        else if (field.payload()[0] == base::Resume::FIELD_DESCRIPTOR)
            m_streamingMode.store(true, std::memory_order_release);
    }
}

void NorvDevice::handleField(const norv::FieldView& field, uint64_t timestamp)
{
    routeDataField(*m_dataBuffer, field, timestamp);
}

//============================================================================
// data stores
//============================================================================

void NorvDevice::initializeDataStores()
{
    publishFeatures();
    m_dataStores.initializeDataStores(*m_dataBuffer, features());
}

void NorvDevice::deleteDataStores() { m_dataStores.deleteDataStores(*m_dataBuffer); }

void NorvDevice::resizeDataStores()
{
    // The device thread may be refreshing the live features right now.
    const std::shared_ptr<const norv::DeviceFeatures> published = featuresSnapshot();
    m_dataStores.resizeDataStores(*published, m_config, Application::plottingDuration());
}

//============================================================================
// observers and queries
//============================================================================

void NorvDevice::addIoMonitor(IoMonitor* monitor)
{
    if (!monitor)
        return;
    std::lock_guard<std::mutex> lock(m_ioMonitorMutex);
    m_ioMonitors.push_back(monitor);
}

void NorvDevice::removeIoMonitor(IoMonitor* monitor)
{
    std::lock_guard<std::mutex> lock(m_ioMonitorMutex);
    for (auto it = m_ioMonitors.begin(); it != m_ioMonitors.end(); ++it)
        if (*it == monitor)
        {
            m_ioMonitors.erase(it);
            return;
        }
}

std::string NorvDevice::displayName() const
{
    std::string            name;
    std::string            serial;
    const norv::DeviceInfo info = deviceInfoSnapshot();
    if (info.model() != 0)
    {
        name = get_model_name_from_number(info.model());
        serial = std::string(norv::getShortSerialNumber(info.serialNumber()));
    }
    else
    {
        name = info.modelName();
        serial = info.serialNumber();
    }
    if (!name.empty() && !serial.empty())
        return name + " (SN " + serial + ")";
    // Two units on one host are told apart by their ports.
    if (const auto link = connectionSnapshot())
        return "Unknown (" + link->interfaceName() +
               (link->type() == "TCP" ? ":" + std::to_string(link->parameter()) : std::string()) + ")";
    return {};
}

void NorvDevice::connectionInfo(std::string& type, std::string& name, uint32_t& parameter) const
{
    // A snapshot: the device thread may swap the connection (baud change).
    const auto link = connectionSnapshot();
    if (!link)
    {
        name = "None";
        parameter = 0;
        return;
    }
    type = link->type();
    if (type == "Serial" || type == "USB" || type == "TCP")
    {
        // parameter(): the baud rate, or the TCP port widened from 16 bits.
        name = link->interfaceName();
        parameter = link->parameter();
    }
}

std::string NorvDevice::connectionInfo() const
{
    std::string type;
    std::string name;
    uint32_t    parameter = 0;
    connectionInfo(type, name, parameter);
    return type + ", " + name + ", " + std::to_string(parameter);
}

NorvDevice::Diagnostics NorvDevice::getDiagnostics() const
{
    // The parser is read here only on the device thread or when none exists
    // (a thread between its start and `running` may already parse); a
    // thread publishes after each read and when it ends.
    if (isOnDeviceThread())
        publishParserCounters();
    else
    {
        std::lock_guard<std::mutex> lock(m_runLock);
        if (m_deviceThreads.load(std::memory_order_acquire) == 0)
            publishParserCounters();
    }
    Diagnostics diagnostics;
    diagnostics.bytesRead = m_parserCounters[0].load(std::memory_order_relaxed);
    diagnostics.packetBytes = m_parserCounters[1].load(std::memory_order_relaxed);
    diagnostics.bytesSkipped = m_parserCounters[2].load(std::memory_order_relaxed);
    diagnostics.validPackets = m_parserCounters[3].load(std::memory_order_relaxed);
    diagnostics.invalidPackets = m_parserCounters[4].load(std::memory_order_relaxed);
    diagnostics.parserTimeouts = m_parserCounters[5].load(std::memory_order_relaxed);
    diagnostics.dataPackets = m_dataPackets.load(std::memory_order_relaxed);
    diagnostics.commandResponsePackets = m_commandResponsePackets.load(std::memory_order_relaxed);
    return diagnostics;
}

bool NorvDevice::startStreaming() { return norv::commands_base::resume(*this) == norv::CmdResult::ACK_OK; }

//============================================================================
// tasks and the device manager
//============================================================================

void NorvDevice::queueWork(std::function<void(ManagedDevice&)> work)
{
    if (!work)
        return;
    // Id value 0: fire and forget, deleted as soon as it has run.
    m_taskQueue.addTask(Utility::TaskBase::Id(), [work = std::move(work)](NorvDevice& device) {
        work(device);
        return norv::CompositeResult();
    });
}

bool NorvDevice::detect()
{
    // A name from the port record or the saved device list must survive a
    // device that did not answer, so that it can be found and shown again.
    const norv::DeviceInfo known = features().deviceInfo;
    m_readFailed = false;
    const norv::CompositeResult results = detectDevice(*this);
    const bool detected = results.allAck();
    // Its first entry is the identity: past it, the device did answer.
    if (!results.empty() && results.front().isAck())
        m_detectFailure = "the device answered its identity, but not every query of what it supports and its "
                          "state (it may need newer firmware, or another program holds it in a mode)";
    else if (m_readFailed)
        m_detectFailure = "the connection was closed at the other end";
    else
        m_detectFailure = "no device answered";
    if (!detected && !known.modelNumber().empty() && !known.serialNumber().empty() && !known.modelName().empty())
    {
        // The version it reported goes back with the names: without it the
        // identity would read as a version 0 the device never gave.
        features().deviceInfo.firmwareVersion = known.firmwareVersion;
        updateDeviceInfo(known.modelName(), known.modelNumber(), known.serialNumber());
    }
    return detected;
}

Application::SavedDevice NorvDevice::savedEntry() const
{
    Application::SavedDevice entry;
    if (const auto link = connectionSnapshot())
    {
        entry.interfaceName = link->interfaceName();
        entry.parameter = link->parameter();
        entry.interfaceType = link->type();
    }
    const norv::DeviceInfo info = deviceInfoSnapshot();
    entry.modelName = info.modelName();
    entry.modelNumber = info.modelNumber();
    entry.serialNumber = info.serialNumber();
    entry.reconnect = reconnectAllowed;
    return entry;
}

//============================================================================
// recording
//============================================================================

void NorvDevice::setRecordingPending(const std::string& path)
{
    std::lock_guard<std::mutex> lock(m_recordingPathLock);
    if (m_recordingPending)
        return; // the first path stays
    m_recordingPending = true;
    m_recordingFileName = path;
}

void NorvDevice::clearRecordingPending()
{
    std::lock_guard<std::mutex> lock(m_recordingPathLock);
    if (!m_recordingPending)
        return;
    m_recordingPending = false;
    m_recordingFileName.clear();
}

bool NorvDevice::isRecordingPending() const
{
    std::lock_guard<std::mutex> lock(m_recordingPathLock);
    return m_recordingPending;
}

std::string NorvDevice::recordingFileName() const
{
    std::lock_guard<std::mutex> lock(m_recordingPathLock);
    return m_recordingFileName;
}

void NorvDevice::setConfigImageSource(ConfigImageSource source) { m_configImageSource = std::move(source); }

NorvDevice::ConfigImageSource NorvDevice::defaultConfigImageSource()
{
    ConfigImageSource source;
    source.readSize = [](norv::Interface& device, uint32_t* size) {
        return norv::NorvBinary::configReadBufferSize(device, *size);
    };
    source.readToBuffer = [](norv::Interface& device, uint8_t* buffer, uint32_t capacity, uint32_t* written) {
        uint32_t good = 0;
        return norv::NorvBinary::configReadFromDeviceToBuffer(device, buffer, capacity, *written, good,
                                                              norv::NorvBinary::Callback(nullptr), nullptr);
    };
    return source;
}

bool NorvDevice::startRecording()
{
    std::string path;
    {
        std::lock_guard<std::mutex> lock(m_recordingPathLock);
        path = m_recordingFileName;
    }
    std::string reason = startRecordingTo(path);
    std::lock_guard<std::mutex> lock(m_recordingPathLock);
    m_recordingStartError = reason.empty() ? std::string() : path + ": " + reason;
    return reason.empty();
}

std::string NorvDevice::recordingStartError() const
{
    std::lock_guard<std::mutex> lock(m_recordingPathLock);
    return m_recordingStartError;
}

std::string NorvDevice::startRecordingTo(const std::string& path)
{
    if (m_recording.isRecording())
        return "a recording is already running";
    if (!m_connection)
        return "the device is not connected";
    {
        std::lock_guard<std::mutex> lock(m_recordingPathLock);
        if (!m_recordingPending)
            return "no recording file was chosen";
    }
    {
        // Not the receive lock: the receive hook takes no byte until start() ends.
        std::lock_guard<std::mutex> control(m_recordingControl);
        std::string detail;
        if (!m_recording.open(path, &detail))
        {
            const std::string system = std::strerror(errno);
            Application::logError("Recording: %s", detail.c_str());
            // The caller names the path: the system's reason alone, else the
            // rule that refused it.
            const bool plain = detail.size() >= system.size() + 2 &&
                               detail.compare(detail.size() - system.size() - 2, std::string::npos, ": " + system) == 0;
            return plain ? system : detail;
        }
    }

    if (Application::canRecordExportConfig())
    {
        // Read with the receive lock free: the reads go through our own hook,
        // which does not record while the recording has not started.
        std::string failure;
        uint32_t size = 0;
        if (!m_configImageSource)
            failure = "no source for the configuration image";
        else if (!m_configImageSource.readSize(*this, &size))
            failure = "the configuration image size could not be read";
        else if (size > MAX_CONFIG_IMAGE_BYTES)
            failure = "the device reports a configuration image of " + std::to_string(size) + " bytes (at most "
                + std::to_string(MAX_CONFIG_IMAGE_BYTES) + ")";
        else
        {
            std::vector<uint8_t> image(size);
            uint32_t written = 0;
            if (!m_configImageSource.readToBuffer(*this, image.data(), size, &written))
                failure = "the configuration image could not be read";
            else if (written != size)
                failure = "the configuration image has " + std::to_string(written) + " bytes, "
                    + std::to_string(size) + " were announced";
            else
            {
                std::lock_guard<std::mutex> control(m_recordingControl);
                errno = 0;
                if (!m_recording.writeImage(image.data(), size))
                    failure = std::string("writing the configuration image failed")
                        + (errno ? std::string(": ") + std::strerror(errno) : std::string());
            }
        }
        if (!failure.empty())
        {
            Application::logError("Recording: %s: %s", path.c_str(), failure.c_str());
            std::lock_guard<std::mutex> control(m_recordingControl);
            m_recording.abandon();
            return failure;
        }
    }

    std::lock_guard<std::mutex> control(m_recordingControl);
    std::string reason;
    if (!m_recording.start(&reason))
        Application::logError("Recording: %s", reason.c_str());
    return reason;
}

bool NorvDevice::stopRecording()
{
    if (!m_recording.isRecording())
        return true;
    const bool alreadyReported = m_recording.hasFailed();
    bool       completed = true;
    {
        std::lock_guard<std::mutex> control(m_recordingControl);
        {
            // Once no append runs, the join and the close need not hold the link.
            std::lock_guard<std::mutex> lock(m_receiveMutex);
            m_recording.endTaking();
        }
        completed = m_recording.stop();
    }
    if (!completed && !alreadyReported)
        reportRecordingFailure();
    return true;
}

void NorvDevice::reportRecordingFailure()
{
    const std::string file = m_recording.fileName();
    Application::logError("Recording: writing to %s failed; recording stopped", file.c_str());
    Application::addNotification(Widget::Message::error(
        "Recording stopped", "Writing to " + file + " failed. The data recorded before the error is kept."));
}

} // namespace Device
