// The application's object for one device behind one byte link: its own I/O
// thread ("TL Device Run") that reads the link and feeds the parser, the FIFO
// of device tasks only that thread runs, the raw recording of the received
// bytes, traffic observers and diagnostic counters.
//
// Threads: the frame thread constructs, connects, disconnects, queues tasks
// and reads flags and counters; the device thread reads, parses and runs
// tasks; the recording-rate thread measures the recording. Locks: send,
// receive (also guards the recording file) and monitor locks are never held
// together; the task queue's lock is never held while a task runs.
//
// Sections:
//   [class]        Device::NorvDevice
//   [free]         timestamps
#pragma once

#include "app/managed_device.h"
#include "device/config_entry.h"
#include "device/data_buffer.h"
#include "device/data_store.h"
#include "device/device_recording.h"
#include "device/device_task.h"
#include "protocol/device.h"
#include "protocol/norv_packet.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace Application {
class State;
}

namespace Device {

//============================================================================
// [class]
//============================================================================

class NorvDevice : public norv::Device, public Application::ManagedDevice
{
public:
    // Serial baud rates in the order the port probe tries them.
    static constexpr uint32_t BAUDRATES[] = {115200, 921600, 460800, 230400, 19200, 9600};

    // Largest configuration image a recording accepts. A device-reported
    // size is checked against it before anything is allocated; real images
    // are a few kilobytes (one packet of at most 261 bytes per setting).
    static constexpr uint32_t MAX_CONFIG_IMAGE_BYTES = 1u << 20;

    // Observer of the traffic (a raw-traffic view). The device never deletes one.
    class IoMonitor
    {
    public:
        virtual void deviceRemoved(const NorvDevice&) {}
        virtual void deviceBytesSent(const NorvDevice&, const uint8_t*, size_t) {}
        virtual void deviceBytesReceived(const NorvDevice&, const uint8_t*, size_t) {}
        virtual void devicePacketReceived(const NorvDevice&, const norv::PacketView&, uint64_t) {}

    protected:
        ~IoMonitor() = default;
    };

    struct Diagnostics
    {
        uint32_t bytesRead = 0;
        uint32_t packetBytes = 0;
        uint32_t bytesSkipped = 0;
        uint32_t validPackets = 0;
        uint32_t dataPackets = 0;
        uint32_t commandResponsePackets = 0;
        uint32_t invalidPackets = 0;
        uint32_t parserTimeouts = 0;

        // getDiagnostics hands out a copy; this lets callers keep writing
        // `device.getDiagnostics()->field`.
        const Diagnostics* operator->() const { return this; }
    };

    // Where the configuration image of a recording comes from: the size of
    // the device's image, then the image itself (both read from the device,
    // on the device thread). The protocol core's reader by default; tests
    // replace it.
    struct ConfigImageSource
    {
        std::function<bool(norv::Interface&, uint32_t* size)> readSize;
        std::function<bool(norv::Interface&, uint8_t* buffer, uint32_t capacity, uint32_t* written)> readToBuffer;

        explicit operator bool() const { return readSize && readToBuffer; }
    };

    NorvDevice(std::unique_ptr<velmora::Connection> connection, std::string modelName = {},
               std::string modelNumber = {}, std::string serialNumber = {});
    ~NorvDevice() override;

    NorvDevice(const NorvDevice&) = delete;
    NorvDevice& operator=(const NorvDevice&) = delete;

    // --- connections (none is opened here; the device thread opens it) ----
    // "USB", "Serial" and "TCP" follow the type; any other type text: a name
    // starting with "/dev/" and longer than it is a serial port, anything
    // else a TCP host.
    static std::unique_ptr<velmora::Connection> connectionFromInterfaceName(const std::string& name, uint32_t parameter,
                                                                            const std::string& type);
    static std::unique_ptr<velmora::Connection> usbConnectionFromInterfaceName(const std::string& name, uint32_t baudRate);
    static std::unique_ptr<velmora::Connection> serialConnectionFromInterfaceName(const std::string& name,
                                                                                  uint32_t baudRate);
    static std::unique_ptr<velmora::Connection> tcpConnectionFromInterfaceName(const std::string& name, uint32_t port);

    // Makes devices for the application's device list.
    static void installDeviceFactory(Application::State& state);

    // --- connection control ------------------------------------------------
    // Starts the device thread, which opens the link, and returns at once.
    // `opened` runs on the device thread with whether the link opened, before
    // any task runs. A thread still ending from an earlier stop is joined by
    // the new thread, not by the caller. False (nothing started, `opened`
    // not called) when a thread is running or opening and no stop was asked.
    bool connect(std::function<void(bool opened)> opened);
    void connect() { connect(std::function<void(bool)>()); }
    // Disconnects, installs `connection` (the old one is destroyed), connects.
    void connect(std::unique_ptr<velmora::Connection> connection);
    // Asks the thread to stop; joins it when `wait` or when it is no longer
    // running. False when it was left to end on its own (or when called on
    // the device thread itself, which cannot join itself). Joining waits for
    // whatever the thread does: not for the frame thread.
    bool stop(bool wait);
    // Asks the thread to stop and returns at once; its waits (reboot pauses)
    // end early. The thread closes the link itself when it leaves.
    void requestStop() override;
    bool isStopRequested() const override;
    // Device thread: waits `duration` unless a stop is asked meanwhile.
    // True when the whole time passed, false when a stop ended it.
    bool waitUnlessStopped(std::chrono::milliseconds duration);
    // stop(wait), then closes the link. False when the thread was left running.
    bool disconnect(bool wait);
    bool isConnected() const;
    bool isConnecting() const { return m_connecting.load(); }
    // Marks a reboot in progress (views show the device as busy).
    void setConnecting(bool connecting) { m_connecting = connecting; }
    // Data arrived in the last streaming window (the list's streaming icon).
    bool isStreaming() const { return m_streaming.load(); }
    // The device is in its streaming mode, at whatever rate: it sent data or
    // acknowledged a Resume since it last acknowledged a Set to Idle on this
    // link. A task that idles the device for its own work resumes it after
    // exactly when this held before.
    bool inStreamingMode() const { return m_streamingMode.load(std::memory_order_acquire); }
    bool isTaskRunning() const { return m_taskRunning.load(); }
    // Reopens a serial link at a new rate (USB and TCP links are left alone)
    // and makes the cached baud-rate settings follow. False (nothing
    // changed) when the port cannot be reopened.
    bool updateBaudrate(uint32_t baudRate);

    // --- hooks of the protocol interface (device thread) --------------------
    bool sendBytesCallback(const uint8_t* data, size_t length);
    bool recvBytesCallback(uint8_t* buffer, size_t maxLength, uint32_t timeoutMs, bool fromCommand, size_t* countOut,
                           uint64_t* timestampOut);
    bool recvPacketCallback(const norv::PacketView& packet, uint64_t timestamp);
    void followStreamingMode(const norv::PacketView& packet);
    void handleField(const norv::FieldView& field, uint64_t timestamp);

    // --- observers ------------------------------------------------------------
    void addIoMonitor(IoMonitor* monitor);
    void removeIoMonitor(IoMonitor* monitor);

    // --- queries ---------------------------------------------------------------
    // "<model> (SN <serial>)", "Unknown (<interface>)" or "". Built in a
    // string of its own, so any thread may ask.
    std::string displayName() const override;
    void        connectionInfo(std::string& type, std::string& name, uint32_t& parameter) const;
    std::string connectionInfo() const;
    // A copy of the counters, taken now; any thread.
    Diagnostics getDiagnostics() const;

    // --- set-up ------------------------------------------------------------------
    // Resume without a notification; true when acknowledged.
    bool startStreaming();

    // --- data ------------------------------------------------------------------
    const std::shared_ptr<DataBuffer>& dataBuffer() const { return m_dataBuffer; }

    // Detection calls this on the device's protocol thread once the device
    // is identified in its application firmware and its features are
    // refreshed: publishes the features for other threads and creates the
    // store of every supported data set that has none yet.
    void initializeDataStores();
    // Device thread, at its end: clears every store (views holding one keep
    // an empty store).
    void deleteDataStores();
    // Any thread: sizes the plot buffers for the plotting duration from the
    // published features and the cached message formats.
    void resizeDataStores() override;
    DataStores&                dataStores() { return m_dataStores; }
    const DataStores&          dataStores() const { return m_dataStores; }
    std::shared_ptr<DataStore> getDataStore(uint8_t descriptorSet) const
    {
        return m_dataStores.getDataStore(descriptorSet);
    }

    // --- setting cache -----------------------------------------------------------
    Config&       config() { return m_config; }
    const Config& config() const { return m_config; }

    // --- tasks -------------------------------------------------------------------
    TaskQueue& taskQueue() { return m_taskQueue; }

    // --- recording of the raw byte stream ------------------------------------------
    void        setRecordingPending(const std::string& path);
    void        clearRecordingPending();
    bool        isRecordingPending() const;
    std::string recordingFileName() const;
    // Device thread (the "StartRecordingTask"). True when recording afterwards.
    bool        startRecording();
    // Why the last start failed: "<path>: <reason>" ("" after a start that
    // worked). Any thread.
    std::string recordingStartError() const;
    // Device thread (the "StopRecordingTask") or after the thread ended. Always true.
    bool        stopRecording();
    bool        isRecording() const { return m_recording.isRecording(); }
    bool        isRecordingPaused() const { return m_recording.isPaused(); }
    void        setRecordingPaused(bool paused) { m_recording.setPaused(paused); }
    uint64_t    getRecordingSize() const { return m_recording.size(); }
    float       getRecordingRate() const { return m_recording.rate(); }
    float       getRecordingDurationSec() const { return m_recording.durationSec(); }
    std::string getRecordingStatusString() const { return m_recording.statusString(); }
    void        setConfigImageSource(ConfigImageSource source);
    // Reads the image with the protocol core's binary configuration reader.
    static ConfigImageSource defaultConfigImageSource();

    // --- Application::ManagedDevice --------------------------------------------------
    velmora::Connection* connection() const override;
    std::shared_ptr<velmora::Connection> connectionSnapshot() const override
    {
        return norv::Device::connectionSnapshot();
    }
    bool isRunning() const override { return m_running.load(); }
    bool isOnDeviceThread() const override;
    bool startAsync(std::function<void(bool opened)> opened) override { return connect(std::move(opened)); }
    // Starts the thread and blocks until the link is open or the open
    // failed: for tools and tests, never the frame thread.
    bool start();
    void stop() override { disconnect(true); }
    void queueWork(std::function<void(ManagedDevice&)> work) override;
    // Device thread (the manager's connect task): runs device detection;
    // true when every entry of its result is Ok. A failed detection empties
    // the identity; one that named the device fully before is put back.
    bool detect() override;
    std::string detectFailure() const override { return m_detectFailure; }
    Application::SavedDevice savedEntry() const override;

    // Set by the configuration views; the device never sets it.
    std::atomic<bool> saveSettingsRequested{false};

    // The task ids of the recording tasks shared by every view of a device.
    static const char START_RECORDING_TASK[];
    static const char STOP_RECORDING_TASK[];

private:
    void init();
    // The base rebinds the interface straight to a new connection; ours go
    // back in front of it.
    void installHooks();
    bool hooksInstalled() const;
    void runLoop(uint64_t generation, std::thread previous, std::function<void(bool)> opened);
    void runLoopBody(uint64_t generation, const std::function<void(bool)>& opened);
    void runTask(Task& task);
    bool stopRequestedFor(uint64_t generation) const { return m_stoppedGeneration.load() >= generation; }
    void cleanupDeviceThread(uint64_t generation);
    void connected() const;
    void disconnected() const;
    void publishParserCounters() const;
    // Posts the Disconnected status through the frame thread's work queue.
    void reportLinkLost();
    void reportRecordingFailure();

    mutable std::mutex m_sendMutex;
    mutable std::mutex m_receiveMutex;     // the receive hook's append against the recording's end
    mutable std::mutex m_recordingControl; // the recording's steps, one at a time; the link never takes it
    mutable std::mutex m_ioMonitorMutex;

    // Each device thread has a generation; it stops once the stopped
    // generation reaches its own. A new thread thus never inherits (or
    // clears) a stop meant for the one before, which may still be ending.
    mutable std::mutex           m_runLock; // the thread handle and the generations' changes
    std::condition_variable      m_stopCv;  // wakes waits that a stop ends
    std::atomic<uint64_t>        m_generation{0};
    std::atomic<uint64_t>        m_stoppedGeneration{0};
    std::atomic<uint64_t>        m_threadGeneration{0}; // of the thread in its loop
    std::atomic<bool>            m_running{false};
    // Device threads started and not yet ended (changed under m_runLock at
    // the start): while one exists only it reads the parser.
    std::atomic<int>             m_deviceThreads{0};
    std::atomic<bool>            m_taskRunning{false};
    std::atomic<bool>            m_connecting{false};
    std::thread                  m_deviceThread;
    std::atomic<std::thread::id> m_deviceThreadId{};

    // Recording: the pending path is set by the frame thread and read by
    // the start task on the device thread.
    // The start's steps; "" when recording, otherwise the reason.
    std::string startRecordingTo(const std::string& path);

    mutable std::mutex m_recordingPathLock;
    bool               m_recordingPending = false;
    std::string        m_recordingFileName;
    std::string        m_detectFailure = "no device answered"; // I/O thread
    bool               m_readFailed = false;                   // I/O thread: a read of the link failed
    std::string        m_recordingStartError;
    RawRecording       m_recording;
    ConfigImageSource  m_configImageSource;

    norv_send_callback    m_sendHook = nullptr;
    norv_recv_callback    m_recvHook = nullptr;
    norv_dispatch_handler m_fieldHandler{};

    // Latest value per data key, filled by handleField.
    std::shared_ptr<DataBuffer> m_dataBuffer = std::make_shared<DataBuffer>();
    Config                      m_config{this};

    TaskQueue m_taskQueue;

    std::atomic<uint32_t> m_dataPackets{0};
    std::atomic<uint32_t> m_commandResponsePackets{0};
    // Parser counters published by the device thread after each read.
    mutable std::atomic<uint32_t> m_parserCounters[6]{};
    uint32_t              m_lastDataPacketCount = 0;
    std::atomic<bool>     m_streaming{false};
    std::atomic<bool>     m_streamingMode{false};

    std::vector<IoMonitor*> m_ioMonitors;

    // Plot history per data set, fed from m_dataBuffer.
    DataStores m_dataStores;

    // Lets work posted to the frame thread see whether the device still
    // exists; the destructor, on whatever thread, clears it under the lock.
    struct Liveness
    {
        std::mutex lock;
        bool       alive = true;
    };
    std::shared_ptr<Liveness> m_alive = std::make_shared<Liveness>();
};

//============================================================================
// [free]
//============================================================================

// Steady clock as whole milliseconds.
double getCurrentTimestamp();
// True when more than `timeout` ms have passed since `start` (both in ms).
bool   checkTimeout(double start, double timeout);

} // namespace Device
