// The demo emulator as the current device of an application state of the
// test's own: started on a pseudo-terminal or TCP, connected through the
// device manager, announced and made current.
#pragma once

#include "app/backend/backend.h"
#include "device/device_fixture.h"

#include <memory>
#include <string>
#include <vector>

namespace monitortest {

using devtest::Link;
using devtest::waitFor;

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
        if (!emulator.start(link, {"--demo", "--demo-yaw-rate", yawRate, "--log-tx", txLog}))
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
