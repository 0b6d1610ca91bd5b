// The connected device against the emulator over a real pseudo-terminal and
// over TCP loopback: its thread, its task queue, link loss and reconnection;
// and the connection choice and display texts, which need no peer.
#include "device/norv_device.h"
#include "device_fixture.h"
#include "protocol/commands_base.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <stdexcept>
#include <thread>
#include <mutex>
#include <string>
#include <vector>

namespace {

using devtest::Link;
using devtest::waitFor;
using nlohmann::json;

class NorvDeviceLinkTest : public ::testing::TestWithParam<Link>
{
protected:
    void SetUp() override { startEmulator({}); }

    void startEmulator(std::vector<std::string> args)
    {
        if (GetParam() == Link::Pty)
        {
            // A fixed name, so that the device can reopen the pty after a hang-up.
            ptyName = app.dir.file("ttyEMU");
            args.insert(args.end(), {"--link", ptyName});
        }
        ASSERT_TRUE(emulator.start(GetParam(), args)) << emulator.error();
        device = std::make_unique<Device::NorvDevice>(devtest::emulatorConnection(GetParam(), emulator, ptyName));
    }

    // Detection needs a peer that tells who it is.
    void restartWithIdentity()
    {
        device.reset();
        emulator.stop();
        startEmulator({"--profile", std::string(TL_SOURCE_DIR) + "/tests/emulator/device_profiles/imu.json"});
    }

    void TearDown() override
    {
        device.reset();
        emulator.stop();
    }

    // Started and, over TCP, taken by the emulator (a hang-up before that
    // would find no client to drop).
    bool startDevice()
    {
        if (!device->start())
            return false;
        return GetParam() != Link::Tcp || !emulator.waitForEvent("client").is_null();
    }

    std::vector<Widget::Message> disconnectedNotifications()
    {
        std::vector<Widget::Message> found;
        for (Widget::Message& m : app.notifications())
            if (m.title == "Disconnected" || m.title == Application::LINK_LOST_TITLE)
                found.push_back(std::move(m));
        return found;
    }

    devtest::AppState                   app;
    tltest::Emulator                    emulator;
    std::string                         ptyName;
    std::unique_ptr<Device::NorvDevice> device;
    const char                          owner = 0;
};

TEST_P(NorvDeviceLinkTest, RunsTasksInOrderOnItsNamedThread)
{
    ASSERT_TRUE(startDevice());
    EXPECT_TRUE(device->isConnected());
    EXPECT_TRUE(device->isRunning());
    EXPECT_FALSE(device->isConnecting());
    device->connect(); // running: nothing happens
    EXPECT_TRUE(device->isRunning());

    std::mutex               lock;
    std::vector<int>         order;
    std::vector<long>        tids;
    std::atomic<int>         concurrent{0};
    bool                     overlap = false;
    for (int i = 0; i < 5; ++i)
        device->taskQueue().addTask(Utility::TaskBase::Id(), [&, i](Device::NorvDevice& d) {
            if (++concurrent > 1)
                overlap = true;
            EXPECT_TRUE(d.isOnDeviceThread());
            EXPECT_TRUE(d.isTaskRunning());
            // A command from inside a task: the loop is blocked meanwhile and
            // the wait itself reads the reply.
            const norv::CmdResult ping = norv::commands_base::ping(d);
            {
                std::lock_guard<std::mutex> g(lock);
                order.push_back(ping == norv::CmdResult::ACK_OK ? i : -1);
                tids.push_back(devtest::currentTid());
            }
            --concurrent;
            return norv::CompositeResult();
        });
    ASSERT_TRUE(waitFor([&] { std::lock_guard<std::mutex> g(lock); return order.size() == 5; }));
    EXPECT_EQ(order, (std::vector<int>{0, 1, 2, 3, 4}));
    EXPECT_FALSE(overlap);
    EXPECT_EQ(devtest::threadName(tids.front()), "TL Device Run");
    for (long tid : tids)
        EXPECT_EQ(tid, tids.front());
    EXPECT_FALSE(device->isOnDeviceThread());
    EXPECT_TRUE(waitFor([&] { return device->taskQueue().size() == 0; })); // id 0: gone once run

    ASSERT_TRUE(waitFor([&] { return device->getDiagnostics()->validPackets == 5; }));
    const Device::NorvDevice::Diagnostics diag = device->getDiagnostics();
    EXPECT_EQ(diag->commandResponsePackets, 5u);
    EXPECT_EQ(diag->dataPackets, 0u);

    // While a task holds the thread, stop(false) and disconnect(false) do not
    // wait, and the link stays open until the thread leaves its loop.
    std::atomic<bool> release{false};
    device->taskQueue().addTask(Utility::TaskBase::Id(), [&](Device::NorvDevice&) {
        while (!release)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        return norv::CompositeResult();
    });
    ASSERT_TRUE(waitFor([&] { return device->isTaskRunning(); }));
    EXPECT_FALSE(device->stop(false));
    EXPECT_FALSE(device->disconnect(false));
    EXPECT_TRUE(device->connection()->isConnected());
    release = true;
    EXPECT_TRUE(waitFor([&] { return !device->isRunning(); }));
    EXPECT_TRUE(device->disconnect(false)); // joins the finished thread
    EXPECT_FALSE(device->connection()->isConnected());
    EXPECT_TRUE(disconnectedNotifications().empty()); // a requested stop is not a link loss
}

TEST_P(NorvDeviceLinkTest, HangUpIsReportedOnceAndReconnectWorks)
{
    ASSERT_TRUE(startDevice());
    // A completed task waiting for collection, and one that will never run.
    const Utility::TaskBase::Id done(&owner, 1);
    EXPECT_TRUE(devtest::runTask(*device, &owner, [](Device::NorvDevice& d) {
                    return norv::CompositeResult(norv::commands_base::ping(d));
                }).allAck());
    device->taskQueue().addTask(done, [](Device::NorvDevice&) { return norv::CompositeResult(); });
    ASSERT_TRUE(waitFor([&] { return device->taskQueue().isTaskIdInQueue(done, false); }));

    ASSERT_TRUE(emulator.controlOk({{"cmd", "hangup"}})) << emulator.error();
    ASSERT_TRUE(waitFor([&] { return !device->isRunning(); }));
    EXPECT_FALSE(device->isConnecting());
    EXPECT_FALSE(device->isConnected());
    EXPECT_EQ(device->taskQueue().size(), 0u);
    EXPECT_EQ(device->taskQueue().findTask(done), nullptr);

    std::vector<Widget::Message> lost = disconnectedNotifications();
    ASSERT_EQ(lost.size(), 1u);
    // Not asked for: it reads as a lost link, not as a user's disconnect.
    EXPECT_EQ(lost[0].title, Application::LINK_LOST_TITLE);
    EXPECT_EQ(lost[0].level, Widget::Message::Warning);
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_TRUE(disconnectedNotifications().empty());

    if (GetParam() == Link::Pty)
    {
        ASSERT_TRUE(emulator.controlOk({{"cmd", "relink"}})) << emulator.error();
    }
    ASSERT_TRUE(startDevice());
    EXPECT_TRUE(devtest::runTask(*device, &owner, [](Device::NorvDevice& d) {
                    return norv::CompositeResult(norv::commands_base::ping(d));
                }).allAck());
}

struct TrafficMonitor : Device::NorvDevice::IoMonitor
{
    void deviceRemoved(const Device::NorvDevice&) override { ++removed; }
    void deviceBytesSent(const Device::NorvDevice&, const uint8_t*, size_t length) override { sent += length; }
    void deviceBytesReceived(const Device::NorvDevice&, const uint8_t*, size_t length) override { received += length; }
    void devicePacketReceived(const Device::NorvDevice&, const norv::PacketView& packet, uint64_t) override
    {
        sets.push_back(packet.descriptorSet());
    }

    std::atomic<size_t>  sent{0};
    std::atomic<size_t>  received{0};
    std::vector<uint8_t> sets; // device thread only, read after it stopped
    int                  removed = 0;
};

TEST_P(NorvDeviceLinkTest, MonitorsSeeTheTraffic)
{
    TrafficMonitor monitor;
    TrafficMonitor unregistered;
    device->addIoMonitor(&monitor);
    device->addIoMonitor(&unregistered);
    device->removeIoMonitor(&unregistered);
    ASSERT_TRUE(startDevice());
    for (int i = 0; i < 3; ++i)
        EXPECT_TRUE(devtest::runTask(*device, &owner, [](Device::NorvDevice& d) {
                        return norv::CompositeResult(norv::commands_base::ping(d));
                    }).allAck());
    ASSERT_TRUE(emulator.controlOk({{"cmd", "send_raw"}, {"hex", "00"}}));
    ASSERT_TRUE(waitFor([&] { return device->getDiagnostics()->bytesRead == 3 * 10 + 1; }));
    device->disconnect(true);

    EXPECT_EQ(monitor.sent, 3u * 8u);      // Ping: 75 65 01 02 02 01 + checksum
    EXPECT_EQ(monitor.received, 3u * 10u + 1u); // ACK: one 4-byte field
    EXPECT_EQ(monitor.sets, (std::vector<uint8_t>{0x01, 0x01, 0x01}));
    EXPECT_EQ(unregistered.sent + unregistered.received, 0u);
    device.reset();
    EXPECT_EQ(monitor.removed, 1);
    EXPECT_EQ(unregistered.removed, 0);
}

// The device thread never runs the manager's status callbacks itself: a
// callback that removes (and so joins and destroys) the device runs on the
// frame thread, after the device thread has ended.
TEST_P(NorvDeviceLinkTest, LinkLossReachesTheManagerOnTheFrameThread)
{
    ASSERT_NO_FATAL_FAILURE(restartWithIdentity());
    Application::DeviceManager& manager = app.state->deviceManager();
    Device::NorvDevice*         raw = device.get();
    ASSERT_EQ(manager.addDevice(std::move(device)), raw);
    ASSERT_TRUE(manager.connect(raw, true, true));
    if (GetParam() == Link::Tcp)
    {
        ASSERT_FALSE(emulator.waitForEvent("client").is_null());
    }
    // The announcement runs on the frame thread.
    ASSERT_TRUE(waitFor([&] {
        app.state->drainMainThreadQueue();
        return manager.connectedCount() == 1;
    }));
    // The connect task identified the device and made its stores.
    EXPECT_EQ(raw->deviceInfoSnapshot().serialNumber(), "6255.98765");
    EXPECT_NE(raw->getDataStore(0x80), nullptr);

    std::thread::id callbackThread;
    bool            removed = false;
    manager.addStatusChangeCallback(
        [&](Application::ManagedDevice* d, Application::DeviceManager::CallbackReason reason) {
            if (reason == Application::DeviceManager::CallbackReason::Disconnected && d == raw)
            {
                callbackThread = std::this_thread::get_id();
                removed = manager.removeDevice(d);
            }
        },
        &owner);

    ASSERT_TRUE(emulator.controlOk({{"cmd", "hangup"}})) << emulator.error();
    ASSERT_TRUE(waitFor([&] { return !raw->isRunning(); }));
    EXPECT_EQ(manager.size(), 1u); // nothing happens before the frame runs its work
    app.state->drainMainThreadQueue();
    EXPECT_EQ(callbackThread, std::this_thread::get_id());
    EXPECT_TRUE(removed);
    EXPECT_EQ(manager.size(), 0u);
    manager.removeStatusChangeCallback(&owner);
}

// A peer that does not say who it is (it refuses the commands it does not
// know) fails detection at once: the device is not announced, ends its
// thread, and keeps the name its saved entry gave it.
TEST_P(NorvDeviceLinkTest, FailedDetectionKeepsTheSavedIdentity)
{
    Application::DeviceManager& manager = app.state->deviceManager();
    device->updateDeviceInfo("TNV-ZA5-IMU", "6255-0001", "6255.11111");
    Device::NorvDevice* raw = device.get();
    ASSERT_EQ(manager.addDevice(std::move(device)), raw);
    ASSERT_TRUE(manager.connect(raw, true, true));
    ASSERT_TRUE(waitFor(
        [&] {
            app.state->drainMainThreadQueue();
            return !manager.isConnecting(raw);
        },
        3000));
    ASSERT_TRUE(waitFor([&] { return !raw->isRunning(); }, 3000));

    const norv::DeviceInfo info = raw->deviceInfoSnapshot();
    EXPECT_EQ(info.modelName(), "TNV-ZA5-IMU");
    EXPECT_EQ(info.modelNumber(), "6255-0001");
    EXPECT_EQ(info.serialNumber(), "6255.11111");
    EXPECT_EQ(raw->getDataStore(0x80), nullptr);
    EXPECT_EQ(manager.connectedCount(), 0);
    EXPECT_EQ(manager.getCurrentDevice(), nullptr);
    std::vector<std::string> titles;
    for (const Widget::Message& m : app.notifications())
        titles.push_back(m.title);
    EXPECT_EQ(titles, std::vector<std::string>{"Failed to connect"});
}

// A task that throws is that device's failure, not the program's: one error
// entry, one log line, and the thread runs the next task.
TEST_P(NorvDeviceLinkTest, ATaskThatThrowsEndsWithAnErrorAndTheThreadGoesOn)
{
    ASSERT_TRUE(startDevice());
    const norv::CompositeResult thrown = devtest::runTask(*device, &owner, [](Device::NorvDevice&) -> norv::CompositeResult {
        throw std::runtime_error("unreadable file");
    });
    ASSERT_EQ(thrown.size(), 1u);
    EXPECT_EQ(int(thrown[0].cmdResult), -6);
    const norv::CompositeResult next = devtest::runTask(
        *device, &owner, [](Device::NorvDevice& d) { return norv::CompositeResult(norv::commands_base::ping(d)); });
    ASSERT_EQ(next.size(), 1u);
    EXPECT_EQ(int(next[0].cmdResult), 0);
    EXPECT_TRUE(device->isConnected());
}

TEST_P(NorvDeviceLinkTest, DeviceDestroyedBeforeTheFrameRunsItsWork)
{
    ASSERT_TRUE(startDevice());
    ASSERT_TRUE(emulator.controlOk({{"cmd", "hangup"}})) << emulator.error();
    ASSERT_TRUE(waitFor([&] { return !device->isRunning(); }));
    device.reset();
    // The posted report finds the device gone and does nothing.
    EXPECT_TRUE(disconnectedNotifications().empty());
}

TEST_P(NorvDeviceLinkTest, StreamingFollowsDataPackets)
{
    restartWithIdentity(); // a profile that takes Set to Idle and Resume
    ASSERT_TRUE(startDevice());
    EXPECT_FALSE(device->isStreaming());
    // Command replies do not count as streaming.
    EXPECT_TRUE(devtest::runTask(*device, &owner, [](Device::NorvDevice& d) {
                    return norv::CompositeResult(norv::commands_base::ping(d));
                }).allAck());
    std::this_thread::sleep_for(std::chrono::milliseconds(250));
    EXPECT_FALSE(device->isStreaming());

    ASSERT_TRUE(emulator.controlOk({{"cmd", "stream"},
                                    {"id", "imu"},
                                    {"set", 0x80},
                                    {"fields", json::array({json::array({0x04, "3f8000003f80000040000000"})})},
                                    {"rate_hz", 200}}))
        << emulator.error();
    EXPECT_TRUE(waitFor([&] { return device->isStreaming(); }, 2000));
    EXPECT_TRUE(device->inStreamingMode());
    ASSERT_TRUE(emulator.controlOk({{"cmd", "stop_stream"}, {"id", "imu"}}));
    EXPECT_TRUE(waitFor([&] { return !device->isStreaming(); }, 2000));
    EXPECT_GT(device->getDiagnostics()->dataPackets, 0u);

    // The mode outlasts a pause of the data (a slow stream) and follows only
    // acknowledged Set to Idle and Resume; a new link starts without it.
    EXPECT_TRUE(device->inStreamingMode());
    const auto send = [&](auto command) {
        return devtest::runTask(*device, &owner, [command](Device::NorvDevice& d) {
                   return norv::CompositeResult(command(d));
               }).allAck();
    };
    ASSERT_TRUE(emulator.controlOk({{"cmd", "nack"}, {"set", 0x01}, {"field", 0x02}, {"code", 3}, {"times", 1}}));
    EXPECT_FALSE(send([](Device::NorvDevice& d) { return norv::commands_base::setIdle(d); }));
    EXPECT_TRUE(device->inStreamingMode());
    EXPECT_TRUE(send([](Device::NorvDevice& d) { return norv::commands_base::setIdle(d); }));
    EXPECT_FALSE(device->inStreamingMode());
    EXPECT_TRUE(send([](Device::NorvDevice& d) { return norv::commands_base::resume(d); }));
    EXPECT_TRUE(device->inStreamingMode());
    ASSERT_TRUE(device->disconnect(true));
    ASSERT_TRUE(startDevice());
    EXPECT_FALSE(device->inStreamingMode());
}

// Manage -> Status reads the link counters every frame while the link is lost
// and opened again: it reads what the device thread published, never the
// parser that thread is filling (ThreadSanitizer checks the reads).
TEST_P(NorvDeviceLinkTest, CountersStayReadableAcrossLinkLossAndReconnect)
{
    std::atomic<bool>     done{false};
    std::atomic<uint32_t> lastSeen{0};
    std::thread           frames([&] {
        while (!done)
        {
            lastSeen = device->getDiagnostics()->bytesRead;
            std::this_thread::yield();
        }
    });
    for (int round = 0; round < 3; ++round)
    {
        ASSERT_TRUE(startDevice());
        ASSERT_TRUE(emulator.controlOk({{"cmd", "stream"},
                                        {"id", "imu"},
                                        {"set", 0x80},
                                        {"fields", json::array({json::array({0x04, "3f8000003f80000040000000"})})},
                                        {"rate_hz", 500}}))
            << emulator.error();
        const uint32_t before = device->getDiagnostics()->bytesRead;
        ASSERT_TRUE(waitFor([&] { return device->getDiagnostics()->bytesRead > before + 200; }, 3000));
        ASSERT_TRUE(emulator.controlOk({{"cmd", "hangup"}})) << emulator.error();
        ASSERT_TRUE(waitFor([&] { return !device->isRunning(); }));
        if (GetParam() == Link::Pty)
        {
            ASSERT_TRUE(emulator.controlOk({{"cmd", "relink"}})) << emulator.error();
        }
    }
    done = true;
    frames.join();
    // With no thread left, the counters are the parser's own.
    EXPECT_GT(lastSeen.load(), 0u);
    EXPECT_GE(device->getDiagnostics()->bytesRead, lastSeen.load());
}

INSTANTIATE_TEST_SUITE_P(Links, NorvDeviceLinkTest, ::testing::Values(Link::Pty, Link::Tcp));

TEST(NorvDeviceTest, ConnectionFollowsTypeThenName)
{
    struct Case
    {
        const char* name;
        const char* type;
        const char* expectedType;
    };
    const Case cases[] = {
        {"localhost", "Serial", "Serial"}, {"/dev/ttyUSB0", "USB", "USB"},   {"/dev/ttyUSB0", "TCP", "TCP"},
        {"/dev/ttyUSB0", "", "Serial"},    {"/dev/", "", "TCP"},            {"/dev", "", "TCP"},
        {"192.168.1.5", "", "TCP"},        {"/dev/ttyACM0", "serial", "Serial"},
    };
    for (const Case& c : cases)
    {
        auto connection = Device::NorvDevice::connectionFromInterfaceName(c.name, 9600, c.type);
        ASSERT_NE(connection, nullptr) << c.name << " " << c.type;
        EXPECT_EQ(connection->type(), c.expectedType) << c.name << " / \"" << c.type << "\"";
        EXPECT_FALSE(connection->isConnected());
    }

    Device::NorvDevice usb(Device::NorvDevice::usbConnectionFromInterfaceName("/dev/ttyUSB3", 921600));
    EXPECT_EQ(usb.connectionInfo(), "USB, /dev/ttyUSB3, 921600");
    Device::NorvDevice tcp(Device::NorvDevice::tcpConnectionFromInterfaceName("10.0.0.2", 5000));
    EXPECT_EQ(tcp.connectionInfo(), "TCP, 10.0.0.2, 5000");
    Device::NorvDevice none(nullptr);
    EXPECT_EQ(none.connectionInfo(), ", None, 0");
    EXPECT_FALSE(none.isConnected());
    EXPECT_TRUE(none.stop(false));
    EXPECT_FALSE(none.start()); // no link: the thread ends at once
    EXPECT_FALSE(none.isRunning());
}

TEST(NorvDeviceTest, DisplayName)
{
    struct Case
    {
        const char* modelName;
        const char* serial;
        bool        connection;
        const char* expected;
    };
    const Case cases[] = {
        // Numeric model 0: the texts as they stand.
        {"Custom Unit", "ABC-42", true, "Custom Unit (SN ABC-42)"},
        {"", "ABC-42", true, "Unknown (/dev/ttyS9)"},
        {"Custom Unit", "", true, "Unknown (/dev/ttyS9)"},
        {"", "", false, ""},
        // A serial without the model's short form (no dot) has no short serial.
        {"Custom Unit", "6284", true, "Unknown (/dev/ttyS9)"},
    };
    for (const Case& c : cases)
    {
        Device::NorvDevice d(c.connection ? Device::NorvDevice::serialConnectionFromInterfaceName("/dev/ttyS9", 115200)
                                          : nullptr,
                             c.modelName, "", c.serial);
        EXPECT_EQ(d.displayName(), c.expected) << c.modelName << " / " << c.serial;
    }
    // Over TCP the host alone does not tell two units apart: the port is named.
    Device::NorvDevice tcp(Device::NorvDevice::tcpConnectionFromInterfaceName("127.0.0.1", 5001), "", "", "");
    EXPECT_EQ(tcp.displayName(), "Unknown (127.0.0.1:5001)");

    // A known numeric model: its product name and the text after the dot.
    Device::NorvDevice known(nullptr, "ignored", "", "6284.000123");
    const std::string product = get_model_name_from_number(6284);
    if (!product.empty())
    {
        EXPECT_EQ(known.displayName(), product + " (SN 000123)");
    }
}

// A TCP peer that never completes the handshake holds an open for seconds.
// The frame thread only posts the connect: its frames stay short while the
// device's own thread waits, and the failure arrives through the queue.
TEST(NorvDeviceConnectTest, OpenThatNeverCompletesLeavesFramesFlowing)
{
    devtest::AppState app;
    // A listener whose accept queue is full: the kernel drops further
    // handshakes, so every later open waits for its time-out.
    const int listener = ::socket(AF_INET, SOCK_STREAM, 0);
    ASSERT_GE(listener, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof(address);
    ASSERT_EQ(::bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof(address)), 0);
    ASSERT_EQ(::listen(listener, 0), 0);
    ASSERT_EQ(::getsockname(listener, reinterpret_cast<sockaddr*>(&address), &length), 0);
    std::vector<int> fillers;
    bool             full = false;
    while (!full && fillers.size() < 16)
    {
        const int filler = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK, 0);
        ASSERT_GE(filler, 0);
        fillers.push_back(filler);
        ::connect(filler, reinterpret_cast<sockaddr*>(&address), sizeof(address));
        pollfd done{filler, POLLOUT, 0};
        full = ::poll(&done, 1, 200) == 0;
    }
    ASSERT_TRUE(full) << "the listener kept accepting handshakes";

    Application::DeviceManager& manager = app.state->deviceManager();
    auto* raw = manager.addDevice(std::make_unique<Device::NorvDevice>(
        Device::NorvDevice::tcpConnectionFromInterfaceName("127.0.0.1", ntohs(address.sin_port))));
    ASSERT_NE(raw, nullptr);

    // Frames as the loop runs them: the request in the first, then each
    // drains the main-thread queue and asks how the device is doing.
    using Clock = std::chrono::steady_clock;
    Clock::duration longest{};
    bool            connectingSeen = false;
    const auto      until = Clock::now() + std::chrono::milliseconds(1500);
    for (bool first = true; Clock::now() < until; first = false)
    {
        const auto start = Clock::now();
        if (first)
        {
            EXPECT_TRUE(manager.connect(raw, true, true));
        }
        app.state->drainMainThreadQueue();
        connectingSeen = connectingSeen || manager.isConnecting(raw);
        longest = std::max(longest, Clock::now() - start);
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    EXPECT_LT(longest, std::chrono::milliseconds(50));
    EXPECT_TRUE(connectingSeen);

    ASSERT_TRUE(waitFor(
        [&] {
            app.state->drainMainThreadQueue();
            return !manager.isConnecting(raw);
        },
        10000));
    EXPECT_FALSE(raw->isConnected());
    std::vector<std::string> titles;
    for (const Widget::Message& m : app.notifications())
        titles.push_back(m.title);
    EXPECT_EQ(titles, std::vector<std::string>{"Failed to connect"});
    for (int filler : fillers)
        ::close(filler);
    ::close(listener);
}

} // namespace
