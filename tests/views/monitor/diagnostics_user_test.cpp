// The Diagnostics and GPIO/Events sections in the real application under
// Xvfb, driven like a user against the demo emulator: the built-in tests,
// the buffer statistics and "Reset Diagnostics" in developer mode, keeping
// the results over a reconnection, driving an output pin, testing a trigger
// and the once-a-second trigger poll.
#include "views/workspace_fixture.h"

#include "device/config_bulk.h"
#include "views/monitor/diagnostics.h"
#include "views/monitor/gpio_events.h"
#include "views/monitor/monitor.h"
#include "views/monitor/monitor_fixture.h"

#include "protocol/commands_tnv.h"

namespace {

using wstest::json;
using View::Tab::Monitor::DiagnosticsTab;

class DiagnosticsUser : public wstest::Workspace
{
protected:
    void setDevMode(bool on)
    {
        Application::Preferences prefs = state->preferences();
        prefs.devMode = on ? Application::DevMode::Support : Application::DevMode::Disabled;
        state->setPreferences(prefs);
    }

    void connectDemo()
    {
        ASSERT_TRUE(emulator.start(tltest::Emulator::Link::Tcp, monitortest::demoArgs(dir.file("tx.bin"))))
            << emulator.error();
        openTcp("127.0.0.1", emulator.tcpPort());
        ASSERT_TRUE(waitFor([&] { return device(0) && state->deviceManager().connectedCount() == 1
                                         && state->deviceManager().getCurrentDevice() == device(0); },
                            15000))
            << noticeTitles();
        ASSERT_TRUE(clickTab("Monitor"));
        monitor = tab<View::Monitor>("Monitor");
        ASSERT_NE(monitor, nullptr);
        diagnostics = dynamic_cast<DiagnosticsTab*>(monitor->sections().findSection("Diagnostics"));
        events = dynamic_cast<View::Tab::EventState*>(monitor->sections().findSection("GPIO/Events"));
        ASSERT_TRUE(diagnostics && events);
    }

    // Whether the control was drawn in the last frame.
    static bool noted(const std::string& key)
    {
        ImVec2 at;
        return View::findItem(key, &at);
    }

    // Clicks the section's tab in the detail pane until the pane shows it.
    bool showTab(Widget::SplitViewContent* section)
    {
        return waitFor([&] {
            clickTab(section->name);
            return monitor->sections().detailTabSection() == section;
        });
    }

    // Log entries of (set, field) as their payloads' hex.
    std::vector<std::string> logged(int set, int field)
    {
        json answer;
        EXPECT_TRUE(emulator.controlOk({{"cmd", "command_log"}}, &answer)) << emulator.error();
        std::vector<std::string> out;
        for (const json& entry : answer["log"])
            if (entry[0] == set && entry[1] == field)
                out.push_back(entry[2].get<std::string>());
        return out;
    }

    // Clicks a button until its command reaches the device or its notice
    // comes, as a user clicks again when nothing happened: a click
    // that met the button moving on a loaded machine is lost, one while it
    // spins (its command queued) is ignored. False after three clicks.
    bool clickUntilSent(const std::string& name, int set, int field)
    {
        for (int attempt = 0; attempt < 3; ++attempt)
        {
            if (!click(name))
                return false;
            if (waitFor([&] { return noticeSeen(name) || !logged(set, field).empty(); }, 5000))
                return true;
        }
        return false;
    }

    std::shared_ptr<DiagnosticsTab::DataStore> record() { return diagnostics->record(*device(0)); }

    uint32_t bufferTotal(size_t i)
    {
        auto rec = record();
        std::lock_guard<std::mutex> lock(rec->mutex);
        return i < rec->advancedStatus.buffers.size() ? rec->advancedStatus.buffers[i].latest.total : 0;
    }

    tltest::Emulator emulator;
    View::Monitor* monitor = nullptr;
    DiagnosticsTab* diagnostics = nullptr;
    View::Tab::EventState* events = nullptr;
};

TEST_F(DiagnosticsUser, BuiltInTestsStatisticsAndResetSurviveAReconnection)
{
    connectDemo();
    ASSERT_TRUE(showTab(diagnostics));
    ASSERT_NE(record(), nullptr);

    // Before a result, the box offers the test.
    ASSERT_TRUE(clickUntilSent("Commanded BIT", 0x01, 0x05))
        << "no click reached the device; notices: " << noticeTitles();
    ASSERT_TRUE(waitFor([&] { return noted("Commanded BIT Passed"); }))
        << "no \"Commanded BIT Passed\" drawn within 10 s; notices: " << noticeTitles();
    EXPECT_TRUE(noticeSeen("Commanded BIT", "Ok"));
    {
        auto rec = record();
        std::lock_guard<std::mutex> lock(rec->mutex);
        EXPECT_EQ(rec->commandedBitResult, 0u);
        EXPECT_FALSE(std::isnan(rec->commandedBitTime));
    }
    EXPECT_EQ(logged(0x01, 0x05).size(), 1u);

    // The section's menu, as its header opens it: the continuous test.
    // Positions noted before the menu opened would be stale: forget them and
    // let the opened menu lay itself out before clicking.
    monitor->sections().open(diagnostics);
    View::enableItemLocator(true);
    frames(3);
    ASSERT_TRUE(clickUntilSent("Continuous BIT", 0x01, 0x08))
        << "no click reached the device; notices: " << noticeTitles();
    ASSERT_TRUE(waitFor([&] { return noticeSeen("Continuous BIT", "Ok"); }))
        << "no \"Continuous BIT: Ok\" notice within 10 s of the command; notices: " << noticeTitles();
    EXPECT_EQ(logged(0x01, 0x08).size(), 1u);
    for (int k = 0; k < 4; ++k)
        EXPECT_TRUE(noted("Continuous BIT Table " + std::to_string(k))) << k;
    {
        auto rec = record();
        std::lock_guard<std::mutex> lock(rec->mutex);
        // The demo's 16 bytes, by command or by its stream.
        EXPECT_EQ(rec->continuousBitResult[0], 0x01);
        EXPECT_EQ(rec->continuousBitResult[1], 0x20);
        EXPECT_EQ(rec->continuousBitResult[15], 0x80);
    }

    // Developer mode: buffer rows follow the stream.
    setDevMode(true);
    ASSERT_TRUE(click("Buffer Stats"));
    ASSERT_TRUE(waitFor([&] { return record()->advancedStatus.buffers.size() == 3; }));
    const uint32_t before = bufferTotal(0);
    ASSERT_TRUE(waitFor([&] { return bufferTotal(0) > before; }));

    // The timing tree from the demo's record orders: children and cycle
    // records before their process, system 1 apart, a cycle without process.
    ASSERT_TRUE(click("Timing Stats"));
    ASSERT_TRUE(waitFor([&] {
        auto rec = record();
        std::lock_guard<std::mutex> lock(rec->mutex);
        const auto& root = rec->advancedStatus.timingRoot;
        const auto* one = root.find(0x0001);
        return one && one->cycle && root.find(0x0003) && root.find(0x0102) && root.findImmediateChild(0x8009);
    }));
    {
        auto rec = record();
        std::lock_guard<std::mutex> lock(rec->mutex);
        const auto& root = rec->advancedStatus.timingRoot;
        EXPECT_EQ(root.find(0x0001)->firstChild->id, 0x0002);
        EXPECT_EQ(root.find(0x0002)->firstChild->id, 0x0003);
        EXPECT_EQ(root.find(0x0101)->firstChild->id, 0x0102);
    }
    ASSERT_TRUE(click("Timing Stats Mark"));
    EXPECT_TRUE(record()->advancedStatus.timingMarked);

    // The total the reset must fall below: the latest before it (the first
    // total seen is too small, the device's restarted count passes it soon).
    const uint32_t atReset = bufferTotal(0);
    ASSERT_TRUE(click("Reset Diagnostics"));
    ASSERT_TRUE(waitFor([&] { return !logged(0x0C, 0x64).empty(); }));
    // Model 0 (the device has the message-format command), status id 0xFF.
    EXPECT_EQ(logged(0x0C, 0x64).front(), "0000ff");
    ASSERT_TRUE(waitFor([&] { return noticeSeen("Reset Diagnostics", "Ok"); })) << noticeTitles();
    // The device's counters start again: the latest total drops.
    ASSERT_TRUE(waitFor([&] { return bufferTotal(0) < atReset; }));

    // Disconnect and reconnect: the results stay, the tables keep filling.
    Application::DeviceManager& manager = state->deviceManager();
    Device::NorvDevice* dev = device(0);
    double commandedAt = 0;
    {
        auto rec = record();
        std::lock_guard<std::mutex> lock(rec->mutex);
        commandedAt = rec->commandedBitTime;
    }
    manager.disconnect(dev, true, false);
    ASSERT_TRUE(waitFor([&] { return !dev->isRunning(); }));
    manager.connect(dev, true, true);
    ASSERT_TRUE(waitFor([&] { return manager.connectedCount() == 1 && dev->isConnected(); }, 15000));
    {
        auto rec = record();
        std::lock_guard<std::mutex> lock(rec->mutex);
        EXPECT_EQ(rec->commandedBitTime, commandedAt);
    }
    const uint32_t afterReconnect = bufferTotal(0);
    EXPECT_TRUE(waitFor([&] { return bufferTotal(0) > afterReconnect; }));
    View::enableItemLocator(true); // forget what was drawn before
    ASSERT_TRUE(click("Built-In Tests"));
    EXPECT_TRUE(waitFor([&] { return noted("Commanded BIT Passed"); }));
}

TEST_F(DiagnosticsUser, GpioOutputTriggerTestAndPoll)
{
    connectDemo();
    // Configure was never opened: the panel reads the pins' configuration
    // itself, so their functions (and pin 1's buttons) show.
    ASSERT_TRUE(showTab(events));

    ASSERT_TRUE(waitFor([&] { return noted("GPIO High 1"); })) << "pin functions unknown";
    EXPECT_EQ(logged(0x0C, 0x41).size(), 4u); // one read per pin
    // Pin 1 is a GPIO output.
    ASSERT_TRUE(clickUntilSent("GPIO High 1", 0x0C, 0x42)) << "no pin write reached the device";
    EXPECT_EQ(logged(0x0C, 0x42).front(), "010101");
    EXPECT_FALSE(noted("GPIO High 2")); // an input: no buttons

    ASSERT_TRUE(waitFor([&] { return events->triggers()[0].type == 1; })) << "no trigger poll";
    ASSERT_TRUE(clickUntilSent("Trigger Test 2", 0x0C, 0x2B)) << "no trigger test reached the device";
    EXPECT_EQ(logged(0x0C, 0x2B).front(), "010202");
    ASSERT_TRUE(waitFor([&] { return events->triggers()[1].status.value == 0x04; }));

    // About once a second while the panel is drawn.
    const size_t polls = logged(0x0C, 0x2C).size();
    const auto start = std::chrono::steady_clock::now();
    waitFor([] { return false; }, 4000);
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    const double rate = double(logged(0x0C, 0x2C).size() - polls) / seconds;
    EXPECT_GE(rate, 0.5);
    EXPECT_LE(rate, 1.3);

    // A device with more slots than the table holds: every poll fails and
    // the table keeps its states.
    json slots = json::array();
    for (int i = 0; i < 13; ++i)
        slots.push_back({3, 0x02});
    ASSERT_TRUE(emulator.controlOk({{"cmd", "diag_triggers"}, {"triggers", slots}})) << emulator.error();
    const size_t before = logged(0x0C, 0x2C).size();
    ASSERT_TRUE(waitFor([&] { return logged(0x0C, 0x2C).size() >= before + 2; }));
    frames(3);
    EXPECT_EQ(events->triggers()[0].type, 1);
    EXPECT_EQ(events->triggers()[1].status.value, 0x04);

    // Another current device: the former device's triggers are not shown.
    // (Polls stay unanswered from here on, so none refills the table.)
    ASSERT_TRUE(emulator.controlOk({{"cmd", "silent"}, {"set", 0x0C}, {"field", 0x2C}})) << emulator.error();
    waitFor([] { return false; }, 200);
    ASSERT_EQ(events->triggers()[0].type, 1);
    state->deviceManager().setCurrentDevice(-1);
    state->deviceManager().setCurrentDevice(0);
    frames(1);
    EXPECT_EQ(events->triggers()[0].type, 0);
    EXPECT_EQ(events->triggers()[0].status.value, 0);
}

} // namespace
