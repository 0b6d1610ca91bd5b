// Baud-rate changes of a connected device: the device thread replaces its
// connection while the frame thread keeps asking for connection details,
// and the setting cache follows the new rate.
#include "app/device_manager.h"
#include "tests/support/config_entry_access.h"
#include "device_fixture.h"

#include "protocol/commands_base.h"
#include "protocol/commands_tnv.h"

#include <gtest/gtest.h>

#include <atomic>
#include <set>
#include <thread>

using devtest::Link;

namespace {

constexpr uint32_t RATES[] = {230400, 460800, 921600, 115200, 460800, 115200};

} // namespace

// Regression: the connection was replaced (and destroyed) on the device
// thread while other threads read it through a bare pointer.
TEST(NorvDeviceBaudrate, ConnectionInfoStaysReadableWhileTheLinkIsReplaced)
{
    devtest::AppState app;
    tltest::Emulator  emulator;
    ASSERT_TRUE(emulator.start(Link::Pty)) << emulator.error();
    const std::string  pty = emulator.ptyPath();
    // Listed, as the port monitor finds it, from its own thread.
    Application::DeviceManager manager;
    auto* listed = manager.addDevice(
        std::make_unique<Device::NorvDevice>(devtest::emulatorConnection(Link::Pty, emulator), "Model", "", "Serial"));
    Device::NorvDevice& device = static_cast<Device::NorvDevice&>(*listed);
    ASSERT_TRUE(device.start());

    const std::set<uint32_t> knownRates(std::begin(RATES), std::end(RATES));
    std::atomic<bool>        changing{true};
    std::atomic<int>         reads{0};
    std::atomic<int>         bad{0};
    std::thread              reader([&] {
        const Application::ManagedDevice& managed = device;
        while (changing)
        {
            std::string type;
            std::string name;
            uint32_t    rate = 0;
            device.connectionInfo(type, name, rate);
            const bool infoOk = type == "Serial" && name == pty && knownRates.count(rate) == 1;
            const velmora::Connection* link = managed.connection();
            const bool linkOk = link && link->interfaceName() == pty && knownRates.count(link->parameter()) == 1;
            const bool entryOk = device.savedEntry().interfaceName == pty && device.displayName() == "Model (SN Serial)";
            const bool listOk = manager.connectionExists(pty, 0);
            manager.connectionOpen(pty, 0); // closed for a moment while the rate changes
            if (!infoOk || !linkOk || !entryOk || !listOk)
                ++bad;
            ++reads;
        }
    });
    // Two threads asking for the counters at once, as two views would.
    std::thread counters([&] {
        while (changing)
            device.getDiagnostics();
    });
    device.getDiagnostics();

    const auto result = devtest::runTask(
        device, &device,
        [](Device::NorvDevice& d) {
            norv::CompositeResult results;
            for (uint32_t rate : RATES)
                results.append(d.updateBaudrate(rate) ? norv::CmdResult::ACK_OK : norv::CmdResult::STATUS_ERROR);
            return results;
        },
        20000);
    changing = false;
    reader.join();
    counters.join();

    EXPECT_EQ(result.size(), std::size(RATES));
    EXPECT_EQ(result.summary(), norv::CmdResult::ACK_OK);
    EXPECT_GT(reads.load(), 100) << "the reader must have overlapped the changes";
    EXPECT_EQ(bad.load(), 0);
    EXPECT_EQ(device.connectionInfo(), "Serial, " + pty + ", 115200");
    // The loop puts its own hooks back in front of the new connection.
    EXPECT_EQ(devtest::runTask(device, &device, [](Device::NorvDevice& d) {
                  return norv::CompositeResult(norv::commands_base::ping(d));
              }).summary(),
              norv::CmdResult::ACK_OK);
    EXPECT_TRUE(device.isConnected());
}

TEST(NorvDeviceBaudrate, CachedRateSettingsFollowTheNewRate)
{
    devtest::AppState app;
    tltest::Emulator  emulator;
    ASSERT_TRUE(emulator.start(Link::Tcp)) << emulator.error();
    Device::NorvDevice device(devtest::emulatorConnection(Link::Tcp, emulator));

    norv::commands_base::CommSpeed speed;
    speed.port = 1;
    speed.baud = 115200;
    device.config().setConfig(speed, 1);
    norv::commands_tnv::UartBaudrate uart;
    uart.baud = 115200;
    device.config().setConfig(uart);
    // An entry whose value has another type is left alone.
    device.config().setConfig(0x01, 0x09, 2, Device::Config::ConfigDataState(std::any(int(7)), false));
    Device::Config::ConfigDataState* state = nullptr;
    ASSERT_TRUE(tltest::findEntry(device.config(), norv::commands_base::CommSpeed::DESCRIPTOR, 1, state));
    state->setChanged(true);
    state->setValid(false);

    // A TCP link stays as it is, and the cache still follows.
    EXPECT_TRUE(device.updateBaudrate(921600));

    ASSERT_TRUE(tltest::findEntry(device.config(), norv::commands_base::CommSpeed::DESCRIPTOR, 1, state));
    EXPECT_EQ(std::any_cast<norv::commands_base::CommSpeed>(state->value).baud, 921600u);
    EXPECT_EQ(std::any_cast<norv::commands_base::CommSpeed>(state->deviceValue).baud, 115200u);
    EXPECT_FALSE(state->hasChanges());
    EXPECT_TRUE(state->isValid());
    ASSERT_TRUE(tltest::findEntry(device.config(), norv::commands_tnv::UartBaudrate::DESCRIPTOR, 0, state));
    EXPECT_EQ(std::any_cast<norv::commands_tnv::UartBaudrate>(state->value).baud, 921600u);
    ASSERT_TRUE(tltest::findEntry(device.config(), norv::commands_base::CommSpeed::DESCRIPTOR, 2, state));
    EXPECT_EQ(std::any_cast<int>(state->value), 7);
    EXPECT_TRUE(state->hasChanges());
}
