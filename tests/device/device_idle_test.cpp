// Idle, resume and reboot against the emulator: the attempts and results of
// forceIdle, what each operation posts and logs, and reboots whose
// reconnection succeeds (over a pty and over TCP) or fails.
#include "app/application_log.h"
#include "device/device_idle.h"
#include "device/port_hot_plug.h"
#include "device_fixture.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <future>
#include <unistd.h>
#include <fstream>
#include <sstream>

// The folder's test files compile as one unit: this file's names stay its own.
namespace device_idle_test {

namespace {

using devtest::Link;
using nlohmann::json;

constexpr const char* MODEL = "TNV-ZA5-IMU";

std::string profilePath(const char* name)
{
    return std::string(TL_SOURCE_DIR) + "/tests/emulator/device_profiles/" + name + ".json";
}

// The application log, written to a file of the test's own.
class LogCapture
{
public:
    explicit LogCapture(const std::string& path) : m_path(path), m_file(std::fopen(path.c_str(), "w"))
    {
        Application::Log::installSink(5, m_file);
    }
    ~LogCapture()
    {
        Application::Log::installSink(5, nullptr);
        std::fclose(m_file);
    }
    size_t count(const std::string& text)
    {
        std::fflush(m_file);
        std::ifstream in(m_path);
        std::stringstream all;
        all << in.rdbuf();
        const std::string log = all.str();
        size_t n = 0;
        for (size_t at = log.find(text); at != std::string::npos; at = log.find(text, at + 1))
            ++n;
        return n;
    }

private:
    std::string m_path;
    FILE*       m_file;
};

struct Posted
{
    int         level;
    std::string title;
    std::string text;
    bool operator==(const Posted& o) const { return level == o.level && title == o.title && text == o.text; }
};

std::ostream& operator<<(std::ostream& os, const Posted& p)
{
    return os << '{' << p.level << ", " << p.title << ", " << p.text << '}';
}

class DeviceIdleTest : public ::testing::TestWithParam<Link>
{
protected:
    void start(std::vector<std::string> args = {})
    {
        args.insert(args.begin(), {"--profile", profilePath("imu")});
        if (GetParam() == Link::Pty)
        {
            // A fixed name, so that the device can reopen the pty after a reboot.
            ptyName = app.dir.file("ttyEMU");
            args.insert(args.end(), {"--link", ptyName});
        }
        ASSERT_TRUE(emulator.start(GetParam(), args)) << emulator.error();
        device = std::make_unique<Device::NorvDevice>(devtest::emulatorConnection(GetParam(), emulator, ptyName),
                                                      MODEL);
        ASSERT_TRUE(device->start());
        if (GetParam() == Link::Tcp)
        {
            ASSERT_FALSE(emulator.waitForEvent("client").is_null());
        }
    }

    void TearDown() override
    {
        device.reset();
        emulator.stop();
    }

    // Runs `fn` on the device thread. The result travels by a promise: a
    // reboot that loses the link ends the thread, which empties the queue
    // right after the task finished.
    norv::CompositeResult run(std::function<norv::CompositeResult(Device::NorvDevice&)> fn, int timeoutMs = 30000)
    {
        auto done = std::make_shared<std::promise<norv::CompositeResult>>();
        auto future = done->get_future();
        device->queueWork([fn = std::move(fn), done](Application::ManagedDevice& d) {
            done->set_value(fn(static_cast<Device::NorvDevice&>(d)));
        });
        if (future.wait_for(std::chrono::milliseconds(timeoutMs)) != std::future_status::ready)
            return {};
        return future.get();
    }

    int commandsSent(uint8_t set, uint8_t field)
    {
        json stats;
        EXPECT_TRUE(emulator.controlOk({{"cmd", "stats"}}, &stats));
        for (const json& c : stats["commands"])
            if (c["set"] == set && c["field"] == field)
                return c["count"];
        return 0;
    }

    // The device handed to the manager and rebooted on its thread; returns
    // the reboot's result once the link is down and the device waits to
    // reopen it.
    std::future<norv::CompositeResult> rebootInManager()
    {
        Device::NorvDevice* raw = device.get();
        EXPECT_EQ(app.state->deviceManager().addDevice(std::move(device)), raw);
        auto done = std::make_shared<std::promise<norv::CompositeResult>>();
        raw->queueWork([done](Application::ManagedDevice& d) {
            done->set_value(Device::reset(static_cast<Device::NorvDevice&>(d)));
        });
        EXPECT_FALSE(emulator.waitForEvent("reset_link_down").is_null());
        EXPECT_TRUE(devtest::waitFor([&] { return raw->isConnecting(); }));
        return done->get_future();
    }

    std::vector<Posted> posted()
    {
        std::vector<Posted> out;
        for (const Widget::Message& m : app.notifications())
            if (m.title != "Connected" && m.title != "Disconnected" && m.title != Application::LINK_LOST_TITLE)
                out.push_back({m.level, m.title, m.text});
        return out;
    }

    devtest::AppState                   app;
    LogCapture                          log{app.dir.file("log.txt")};
    tltest::Emulator                    emulator;
    std::string                         ptyName;
    std::unique_ptr<Device::NorvDevice> device;
};

class DeviceIdlePtyTest : public DeviceIdleTest
{
};

TEST_P(DeviceIdlePtyTest, ForceIdleAttemptsAndOutcomes)
{
    start();
    struct Case
    {
        const char*         name;
        json                rule; // emulator control for SetIdle; null: answer normally
        bool                notify;
        int                 result;
        int                 commands;
        std::vector<Posted> posted;
        size_t              logLines;
    };
    const std::vector<Case> cases = {
        {"ACK", nullptr, true, 0, 1, {{1, "Success", "Set to Idle"}}, 0},
        {"ACK, quiet", nullptr, false, 0, 1, {}, 0},
        {"unknown command", {{"cmd", "nack"}, {"code", 1}}, true, 1, 1, {}, 0},
        {"failed twice, then ACK", {{"cmd", "nack"}, {"code", 4}, {"times", 2}}, true, 0, 3,
         {{1, "Success", "Set to Idle"}}, 0},
        {"invalid parameter", {{"cmd", "nack"}, {"code", 3}}, true, 3, 3, {}, 1},
        {"timed out", {{"cmd", "silent"}}, true, -4, 3, {}, 1},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(emulator.controlOk({{"cmd", "normal"}}));
        if (!c.rule.is_null())
        {
            json rule = c.rule;
            rule["set"] = 0x01;
            rule["field"] = 0x02;
            ASSERT_TRUE(emulator.controlOk(rule));
        }
        const int  before = commandsSent(0x01, 0x02);
        const bool notify = c.notify;
        const norv::CompositeResult r = run([notify](Device::NorvDevice& d) {
            return norv::CompositeResult(Device::forceIdle(d, notify));
        });
        ASSERT_EQ(r.size(), 1u);
        EXPECT_EQ(int(r[0].cmdResult), c.result);
        EXPECT_EQ(commandsSent(0x01, 0x02) - before, c.commands);
        EXPECT_EQ(posted(), c.posted);
        const std::string line = "ForceIdle(" + std::string(MODEL) + "): Error " + std::to_string(c.result) + ": " +
                                 norv::CmdResult(c.result).name();
        EXPECT_EQ(log.count(line), c.logLines);
    }
}

TEST_P(DeviceIdlePtyTest, ResumePostsOnSuccessAndOnlyLogsATimeOut)
{
    start();
    EXPECT_EQ(int(run([](Device::NorvDevice& d) { return norv::CompositeResult(Device::resume(d)); })[0].cmdResult), 0);
    EXPECT_EQ(posted(), (std::vector<Posted>{{1, "Success", "Resume"}}));

    ASSERT_TRUE(emulator.controlOk({{"cmd", "silent"}, {"set", 0x01}, {"field", 0x06}}));
    EXPECT_EQ(int(run([](Device::NorvDevice& d) { return norv::CompositeResult(Device::resume(d)); })[0].cmdResult),
              -4);
    EXPECT_EQ(posted(), std::vector<Posted>{});
    EXPECT_EQ(log.count("Resume(TNV-ZA5-IMU): Error -4: Timed out"), 1u);
}

TEST(DeviceIdleNoLinkTest, ErrorIsPostedAndReturnedAtOnce)
{
    devtest::AppState app;
    LogCapture        log(app.dir.file("log.txt"));
    Device::NorvDevice device(nullptr, MODEL);

    EXPECT_EQ(int(Device::forceIdle(device, true)), -6);
    EXPECT_EQ(int(Device::forceIdle(device, false)), -6);
    EXPECT_EQ(int(Device::resume(device)), -6);
    std::vector<Posted> seen;
    for (const Widget::Message& m : app.notifications())
        seen.push_back({m.level, m.title, m.text});
    EXPECT_EQ(seen, (std::vector<Posted>{{3, "Failed", "Set to Idle"}, {3, "Failed", "Resume"}}));
    EXPECT_EQ(log.count("ForceIdle("), 0u);
    EXPECT_EQ(log.count("Resume(TNV-ZA5-IMU): Error -6: Error"), 1u);
}

TEST(DeviceIdleNoLinkTest, RebootCodeText)
{
    EXPECT_EQ(Device::rebootCodeText(norv::CmdResult(0)), std::string(norv::CmdResult(0).name()) + "; Code: 0x00");
    EXPECT_EQ(Device::rebootCodeText(norv::CmdResult(4)), std::string(norv::CmdResult(4).name()) + "; Code: 0x04");
    EXPECT_EQ(Device::rebootCodeText(norv::CmdResult(-6)), "Error; Code: 0xFFFFFFFA");
}

// Reboots: the emulator acknowledges SoftReset, drops its link and brings it
// back under the same name a second later.
TEST_P(DeviceIdleTest, RebootReconnectsAndDetectsAgain)
{
    start();
    auto rebooted = std::async(std::launch::async, [this] {
        return run([](Device::NorvDevice& d) { return Device::reset(d); });
    });
    // Busy for the whole reboot (at least the 5 s before the reopen).
    EXPECT_TRUE(devtest::waitFor([&] { return device->isConnecting(); }));
    const norv::CompositeResult r = rebooted.get();
    EXPECT_FALSE(device->isConnecting());
    ASSERT_EQ(r.size(), 2u);
    EXPECT_EQ(int(r[0].cmdResult), 0);
    EXPECT_EQ(int(r[1].cmdResult), 0); // detection found the device again
    EXPECT_EQ(r[1].descriptor.as_u32(), 0u);
    EXPECT_EQ(posted(), (std::vector<Posted>{{0, "Device Reboot", "Rebooting TNV-ZA5-IMU"},
                                             {1, "Device Reboot", "Successfully rebooted TNV-ZA5-IMU"}}));
    // What other threads see: the identity the detection published.
    EXPECT_EQ(device->deviceInfoSnapshot().serialNumber(), "6255.98765");
    EXPECT_TRUE(device->isConnected());

    // Without interrogation on connect: the reboot's entry alone.
    app.state->deviceManager().passiveConnections = true;
    const norv::CompositeResult quiet = run([](Device::NorvDevice& d) { return Device::reset(d); });
    ASSERT_EQ(quiet.size(), 1u);
    EXPECT_EQ(int(quiet[0].cmdResult), 0);
    EXPECT_EQ(commandsSent(0x01, 0x7E), 2);
}

TEST_P(DeviceIdleTest, RebootWhoseLinkNeverReturnsFails)
{
    // The emulator's link stays down far longer than the three reopen attempts.
    tltest::TempDir dir;
    std::ifstream   in(profilePath("imu"));
    json            profile = json::parse(in);
    profile["relink_ms"] = 600000;
    const std::string path = dir.file("imu_down.json");
    std::ofstream(path) << profile.dump();
    start({"--profile", path}); // the later --profile wins

    // Once the link is down no reopen can succeed: the pty's name goes (its
    // number may be handed to another test's terminal meanwhile), the TCP
    // peer stops listening.
    auto rebooted = std::async(std::launch::async, [this] {
        return run([](Device::NorvDevice& d) { return Device::reset(d); }, 40000);
    });
    ASSERT_FALSE(emulator.waitForEvent("reset_link_down").is_null());
    if (GetParam() == Link::Pty)
        ASSERT_EQ(::unlink(ptyName.c_str()), 0);
    else
        emulator.stop();
    const norv::CompositeResult r = rebooted.get();
    ASSERT_EQ(r.size(), 1u);
    EXPECT_EQ(int(r[0].cmdResult), -6);
    EXPECT_EQ(r[0].descriptor.as_u32(), 0u);
    EXPECT_EQ(posted(),
              (std::vector<Posted>{{0, "Device Reboot", "Rebooting TNV-ZA5-IMU"},
                                   {3, "Device Reboot", "Failed to reboot TNV-ZA5-IMU. Error: Error; Code: 0xFFFFFFFA"}}));
    // The device thread finds the link closed and ends.
    EXPECT_TRUE(devtest::waitFor([&] { return !device->isRunning(); }));
}

// A disconnect while the device thread sits in a reboot's 5 s pause returns
// at once; the pause ends with it, the reboot fails and the thread ends.
TEST_P(DeviceIdleTest, DisconnectDuringARebootReturnsAtOnce)
{
    start();
    Application::DeviceManager& manager = app.state->deviceManager();
    Device::NorvDevice*         raw = device.get();
    auto                        rebooted = rebootInManager();
    ASSERT_FALSE(HasFailure());

    const auto start = std::chrono::steady_clock::now();
    manager.disconnect(raw, false, false);
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(100));

    ASSERT_EQ(rebooted.wait_for(std::chrono::seconds(2)), std::future_status::ready) << "the reboot's pause ran on";
    const norv::CompositeResult r = rebooted.get();
    ASSERT_EQ(r.size(), 1u);
    EXPECT_EQ(int(r[0].cmdResult), -6);
    EXPECT_TRUE(devtest::waitFor([&] { return !raw->isRunning(); }, 2000));
    EXPECT_FALSE(raw->isConnecting());
}

// The port of a rebooting device vanishes and comes back (as a USB device
// re-enumerates) while auto-connect is on: hot-plug leaves the device to its
// reboot, which reopens the link itself and succeeds.
TEST_P(DeviceIdlePtyTest, HotPlugLeavesARebootingDeviceAlone)
{
    start();
    ASSERT_TRUE(Application::canAutoConnectDevices());
    Application::DeviceManager& manager = app.state->deviceManager();
    Device::NorvDevice*         raw = device.get();
    auto                        rebooted = rebootInManager();
    ASSERT_FALSE(HasFailure());
    Device::NorvSerialPortMonitor::NorvSerialPort port;
    port.interfaceName = ptyName;
    port.baudRate = 115200;
    port.interfaceType = "Serial";
    port.serialNumber = raw->savedEntry().serialNumber;
    Device::onPortsDisconnected(*app.state, {port});
    // Back while the reboot still waits to reopen it.
    ASSERT_TRUE(devtest::waitFor([&] { return ::access(ptyName.c_str(), F_OK) == 0; }, 5000));
    ASSERT_TRUE(raw->isConnecting());
    Device::onPortsConnected(*app.state, {port});
    app.state->drainMainThreadQueue();

    ASSERT_EQ(rebooted.wait_for(std::chrono::seconds(30)), std::future_status::ready);
    const norv::CompositeResult r = rebooted.get();
    ASSERT_FALSE(r.empty());
    EXPECT_EQ(int(r[0].cmdResult), 0) << "the reboot was cut";
    EXPECT_TRUE(raw->isConnected());
    EXPECT_EQ(manager.devices().size(), 1u) << "no second device for the same port";
    manager.stopAll();
}

INSTANTIATE_TEST_SUITE_P(Links, DeviceIdleTest, ::testing::Values(Link::Pty, Link::Tcp));
INSTANTIATE_TEST_SUITE_P(Links, DeviceIdlePtyTest, ::testing::Values(Link::Pty));

} // namespace

} // namespace device_idle_test
