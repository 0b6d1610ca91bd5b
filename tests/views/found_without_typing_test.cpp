// Devices found without typing, in the real application under Xvfb: a USB
// scan (injected) that names the emulator's pseudo-terminal connects it on
// its own, and "Scan" over an injected port list probes the ticked ports,
// marking the emulator's port found and one without a device not. (That port
// is a node that cannot be opened: a silent one costs the probe several
// seconds at each of its six rates.)
#include "workspace_fixture.h"

#include "device/port_hot_plug.h"
#include "views/manage/devices.h"

namespace {

using FoundWithoutTyping = wstest::Workspace;

} // namespace

TEST_F(FoundWithoutTyping, AUsbPortNamingTheEmulatorConnectsOnItsOwn)
{
    tltest::Emulator emulator;
    ASSERT_TRUE(emulator.start(tltest::Emulator::Link::Pty, wstest::emulatorArgs())) << emulator.error();
    scanner->setUsb({{"6284.000123", emulator.ptyPath()}});
    Device::NorvSerialPortMonitor& monitor = *state->serialPortMonitor();
    Device::installHotPlugHandlers(*state, monitor);
    monitor.startScannerThread();

    ASSERT_TRUE(waitFor([&] { return device(0) && device(0)->isActive() && state->deviceManager().connectedCount() == 1; }))
        << noticeTitles();
    EXPECT_EQ(state->deviceManager().size(), 1u);
    EXPECT_EQ(device(0)->connection()->interfaceName(), emulator.ptyPath());
    EXPECT_TRUE(device(0)->reconnectAllowed);
    ImVec2 at;
    EXPECT_TRUE(waitFor([&] { return View::findItem("device 0 toggle on", &at); }, 2000));

    // A manual disconnect clears the reconnect mark: the port seen again is left alone.
    ASSERT_TRUE(click("device 0 toggle on"));
    ASSERT_TRUE(waitFor([&] { return !device(0)->isRunning(); }, 5000));
    EXPECT_FALSE(device(0)->reconnectAllowed);
    scanner->setUsb({});
    frames(30);
    scanner->setUsb({{"6284.000123", emulator.ptyPath()}});
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(1500);
    while (std::chrono::steady_clock::now() < end)
        frames(1);
    EXPECT_FALSE(device(0)->isRunning());
    EXPECT_EQ(state->deviceManager().size(), 1u);
}

TEST_F(FoundWithoutTyping, ScanMarksTheEmulatorsPortFoundAndAnIdleOneNot)
{
    tltest::Emulator emulator;
    ASSERT_TRUE(emulator.start(tltest::Emulator::Link::Pty, wstest::emulatorArgs())) << emulator.error();
    const std::string empty = dir.file("ttyNOTHING");
    scanner->setSerial({{"Emulator", emulator.ptyPath()}, {"No device", empty}});
    auto* manage = tab<View::Devices>("Manage");
    ASSERT_NE(manage, nullptr);

    ASSERT_TRUE(click("New Connection"));
    ASSERT_TRUE(click("Scan"));
    ASSERT_TRUE(waitFor([&] { return manage->scannablePorts().size() == 2; }, 5000));
    frames(5); // the pop-up settles in its place
    ASSERT_TRUE(click("scan tick " + emulator.ptyPath()));
    ASSERT_TRUE(click("scan tick " + empty));
    ASSERT_TRUE(click("Scan ports"));
    ASSERT_TRUE(waitFor([&] { return !manage->scanning(); }, 30000));

    const auto& rows = manage->scannablePorts();
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_TRUE(rows[0]->resultKnown && rows[0]->found);   // check mark
    EXPECT_TRUE(rows[1]->resultKnown && !rows[1]->found);  // cross
    EXPECT_FALSE(rows[0]->selected || rows[1]->selected);  // unticked again
    EXPECT_FALSE(manage->scanPopup().button2.disabled);

    // The found device joins the list, connected and current.
    ASSERT_TRUE(waitFor([&] { return device(0) && device(0)->isActive() && state->deviceManager().connectedCount() == 1; }))
        << noticeTitles();
    EXPECT_EQ(state->deviceManager().getCurrentDevice(), device(0));
    frames(30);
    EXPECT_TRUE(device(0)->isActive()) << noticeTitles();
    EXPECT_EQ(state->deviceManager().size(), 1u);
    ASSERT_TRUE(backend->saveScreenshot(std::string(TL_BINARY_DIR) + "/views_scan.png"));
}
