// The demo emulator as the current device of an application state of the
// test's own: started on a pseudo-terminal or TCP, connected through the
// device manager, announced and made current.
#pragma once

#include "backend/backend.h"
#include "device/device_fixture.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace monitortest {

using devtest::Link;
using devtest::waitFor;

// The demo device turning at `yawRate` degrees a second, every byte it sends
// logged to `txLog`.
inline std::vector<std::string> demoArgs(const std::string& txLog, const std::string& yawRate = "10")
{
    return {"--demo", "--demo-yaw-rate", yawRate, "--log-tx", txLog};
}

// Where the recording starts in the bytes the emulator sent, when it is one
// unbroken run of them; npos otherwise. A recording may start mid-packet:
// it holds what the link delivered from the moment it opened.
inline size_t recordingOffset(const std::vector<uint8_t>& recorded, const std::vector<uint8_t>& sent)
{
    if (recorded.empty())
        return std::string::npos;
    const auto at = std::search(sent.begin(), sent.end(), recorded.begin(), recorded.end());
    return at == sent.end() ? std::string::npos : size_t(at - sent.begin());
}

// The same against the emulator's log of what it sent, which it writes just
// after the bytes went out: read again until it holds the recording, or for
// a few seconds. `sent` gets the log as last read.
inline size_t recordingOffsetInLog(const std::vector<uint8_t>& recorded, const std::string& txLog,
                                   std::vector<uint8_t>* sent = nullptr)
{
    size_t at = std::string::npos;
    std::vector<uint8_t> log;
    waitFor(
        [&] {
            log = devtest::readFile(txLog);
            at = recordingOffset(recorded, log);
            return at != std::string::npos;
        },
        5000);
    if (sent)
        *sent = std::move(log);
    return at;
}

struct DemoDevice
{
    devtest::AppState app;
    tltest::Emulator emulator;
    Device::NorvDevice* device = nullptr;
    std::string txLog;

    // False with a message in `error` when the device did not come up.
    bool start(Link link, const std::string& yawRate = "10", const std::vector<nlohmann::json>& rules = {})
    {
        txLog = app.dir.file("emulator-tx.bin");
        if (!emulator.start(link, demoArgs(txLog, yawRate)))
            return fail("emulator: " + emulator.error());
        for (const auto& rule : rules)
            if (!emulator.controlOk(rule))
                return fail("rule: " + emulator.error());
        Application::DeviceManager& manager = app.state->deviceManager();
        auto owned = std::make_unique<Device::NorvDevice>(devtest::emulatorConnection(link, emulator));
        device = owned.get();
        manager.addDevice(std::move(owned));
        if (!manager.connect(device, true, true))
            return fail("connect refused");
        if (!waitFor(
                [&] {
                    app.state->drainMainThreadQueue();
                    return manager.connectedCount() == 1 && manager.getCurrentDevice() == device;
                },
                10000))
            return fail("device not announced");
        return true;
    }

    // Runs the frame thread's queued work until `done` holds.
    bool pump(const std::function<bool()>& done, int timeoutMs = 5000)
    {
        return waitFor(
            [&] {
                app.state->drainMainThreadQueue();
                return done();
            },
            timeoutMs);
    }

    bool fail(const std::string& text)
    {
        error = text;
        return false;
    }
    std::string error;
};

} // namespace monitortest
