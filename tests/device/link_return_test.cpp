// Devices on links without a hot-plug event come back with their link: a
// TCP device whose peer listens on its port again, a pseudo-terminal device
// whose terminal is made again under the same name, and the saved devices
// of a program that starts again. A device the user disconnected stays so.
#include "device/link_return.h"

#include "app/preferences.h"
#include "device/norv_device.h"
#include "device_fixture.h"

#include <gtest/gtest.h>

namespace link_return_test {
namespace {

using nlohmann::json;
using devtest::Link;

constexpr unsigned INTERVAL_MS = 100;

class LinkReturnTest : public ::testing::TestWithParam<Link>
{
protected:
    // Waits while the frame thread's queue is drained, as frames would.
    bool waitFor(const std::function<bool()>& done, int timeoutMs = 10000)
    {
        return devtest::waitFor([&] {
            app.state->drainMainThreadQueue();
            return done();
        }, timeoutMs);
    }

    bool startEmulator(tltest::Emulator& emulator, uint16_t port = 0)
    {
        std::vector<std::string> args = {"--profile", TL_SOURCE_DIR "/tests/emulator/device_profiles/imu.json"};
        if (GetParam() == Link::Pty)
            args.insert(args.end(), {"--link", linkPath});
        else if (port != 0)
            args.insert(args.end(), {"--tcp", "127.0.0.1:" + std::to_string(port)});
        const bool started = emulator.start(GetParam(), args);
        EXPECT_TRUE(started) << emulator.error();
        return started;
    }

    // GetDeviceInfo requests the emulator received: each connect asks it.
    static int identityRequests(tltest::Emulator& emulator)
    {
        json stats;
        if (!emulator.controlOk({{"cmd", "stats"}}, &stats))
            return -1;
        for (const json& c : stats["commands"])
            if (c["set"] == 1 && c["field"] == 3)
                return c["count"].get<int>();
        return 0;
    }

    Application::DeviceManager& manager() { return app.state->deviceManager(); }

    devtest::AppState app;
    std::string       linkPath = app.dir.file("device-link");
};

TEST_P(LinkReturnTest, ADeviceMarkedForReconnectionComesBackWithItsLink)
{
    tltest::Emulator first;
    ASSERT_TRUE(startEmulator(first));
    const uint16_t port = first.tcpPort();
    Device::NorvDevice* device = nullptr;
    {
        auto owned = std::make_unique<Device::NorvDevice>(devtest::emulatorConnection(GetParam(), first, linkPath));
        device = owned.get();
        ASSERT_NE(manager().addDevice(std::move(owned)), nullptr);
    }
    ASSERT_TRUE(manager().connect(device, true, false));
    ASSERT_TRUE(waitFor([&] { return device->isActive() && !manager().isConnecting(device); })) << "first connect";
    ASSERT_TRUE(device->reconnectAllowed);

    Device::LinkReturnWatcher watcher(*app.state, INTERVAL_MS);
    watcher.start();

    // The device goes away, and comes back on the same port or terminal name.
    tltest::Emulator second;
    tltest::Emulator* now = &first;
    if (GetParam() == Link::Tcp)
    {
        first.stop();
        ASSERT_TRUE(waitFor([&] { return !device->isRunning(); })) << "the link loss was not noticed";
        ASSERT_TRUE(startEmulator(second, port));
        now = &second;
    }
    else
    {
        ASSERT_TRUE(first.controlOk({{"cmd", "hangup"}})) << first.error();
        ASSERT_TRUE(waitFor([&] { return !device->isRunning(); })) << "the link loss was not noticed";
        ASSERT_TRUE(first.controlOk({{"cmd", "relink"}})) << first.error();
    }
    const int before = identityRequests(*now);
    ASSERT_TRUE(waitFor([&] { return device->isActive() && !manager().isConnecting(device); })) << "not reconnected";
    EXPECT_GT(identityRequests(*now), before); // it was detected again
    EXPECT_EQ(device->deviceInfoSnapshot().serialNumber(), "6255.98765");

    // Disconnected by the user: it stays disconnected while its link is there.
    manager().disconnect(device, false, false);
    ASSERT_TRUE(waitFor([&] { return !device->isRunning(); }));
    const int afterDisconnect = identityRequests(*now);
    EXPECT_FALSE(waitFor([&] { return device->isRunning(); }, 20 * int(INTERVAL_MS)));
    EXPECT_EQ(identityRequests(*now), afterDisconnect);
    watcher.stop();
}

// A program that starts again: the saved device marked for reconnection is
// connected from its row; one that is not stays a row.
TEST_P(LinkReturnTest, SavedDevicesMarkedForReconnectionConnectAfterAStart)
{
    tltest::Emulator emulator;
    ASSERT_TRUE(startEmulator(emulator));
    Device::NorvDevice::installDeviceFactory(*app.state);
    Application::Preferences prefs = app.state->preferences();
    Application::SavedDevice saved;
    if (GetParam() == Link::Tcp)
    {
        saved.interfaceName = "127.0.0.1";
        saved.parameter = emulator.tcpPort();
        saved.interfaceType = "TCP";
    }
    else
    {
        saved.interfaceName = linkPath;
        saved.parameter = 115200;
        saved.interfaceType = "Serial";
    }
    saved.reconnect = true;
    Application::SavedDevice unmarked = saved;
    unmarked.interfaceName = GetParam() == Link::Tcp ? "localhost" : emulator.ptyPath();
    unmarked.reconnect = false;
    prefs.devices = {saved, unmarked};
    app.state->setPreferences(prefs);
    ASSERT_EQ(app.state->restoreSavedDevices(), 2u);

    Device::LinkReturnWatcher watcher(*app.state, INTERVAL_MS);
    watcher.start();
    ASSERT_TRUE(waitFor([&] { return manager().connectedCount() == 1; })) << "the saved device was not connected";
    auto* connected = dynamic_cast<Device::NorvDevice*>(manager().getDevice(0));
    auto* other = dynamic_cast<Device::NorvDevice*>(manager().getDevice(1));
    ASSERT_TRUE(connected && other);
    EXPECT_TRUE(waitFor([&] { return connected->isActive() && !manager().isConnecting(connected); }));
    EXPECT_EQ(connected->connection()->interfaceName(), saved.interfaceName);
    EXPECT_FALSE(other->isRunning());
    watcher.stop();
}

INSTANTIATE_TEST_SUITE_P(Links, LinkReturnTest, ::testing::Values(Link::Pty, Link::Tcp),
                         [](const ::testing::TestParamInfo<Link>& info) {
                             return info.param == Link::Pty ? std::string("Pty") : std::string("Tcp");
                         });

} // namespace
} // namespace link_return_test
