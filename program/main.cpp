// Program entry: names the main thread, builds and publishes the application
// state, saves the settings whenever the device list changes, creates the
// backend and the built-in tabs, brings back the saved devices, hooks port
// hot-plug to the device manager, watches TCP and pseudo-terminal links for
// devices that come back and runs the frame loop. On the way out
// every device is stopped (each device thread closes its recording) and the
// state is destroyed.
#include "app/application_log.h"
#include "backend/backend.h"
#include "app/state.h"
#include "app/threads.h"
#include "device/link_return.h"
#include "device/norv_device.h"
#include "device/port_hot_plug.h"
#include "device/serial_port_monitor.h"
#include "views/views.h"

#include <cstdio>
#include <memory>
#include <string>

namespace {

int run(Application::State& appState, Backend::GlfwBackend& backend)
{
    Application::State* state = &appState;
    auto portMonitor = std::make_unique<Device::NorvSerialPortMonitor>(1.0, 5.0, 0.25);
    Device::installHotPlugHandlers(*state, *portMonitor);
    state->setSerialPortMonitor(std::move(portMonitor));

    // After the settings step: the saved devices come back as rows on the
    // frame thread before the first frame, and only then does hot-plug start
    // reporting, so that known devices keep their reconnect marks.
    // TCP and pseudo-terminal devices have no hot-plug event: watched from
    // when the saved devices are back.
    auto linkReturn = std::make_shared<Device::LinkReturnWatcher>(*state);
    backend.extraSteps.push_back({"Restoring devices", [state, linkReturn](std::string&) {
                                      state->mainThreadQueue().post([state, linkReturn]() {
                                          state->restoreSavedDevices();
                                          state->serialPortMonitor()->startScannerThread();
                                          linkReturn->start();
                                      });
                                      return true;
                                  }});
    const int exitCode = backend.run();
    linkReturn->stop();
    return exitCode;
}

} // namespace

int main()
{
    Utility::Threads::SetName("TL Main");
    Backend::settleSessionBus(); // before any other thread

    // Published before anything else runs; destroyed after the window.
    auto* state = new Application::State();
    g_application_state = state;
    Device::NorvDevice::installDeviceFactory(*state);

    state->deviceManager().addStatusChangeCallback(
        [state](Application::ManagedDevice*, Application::DeviceManager::CallbackReason reason) {
            using Reason = Application::DeviceManager::CallbackReason;
            if (reason == Reason::CurrentChanged)
                return;
            // Called on device and monitor threads too: the list is taken on
            // the frame thread, the file written on the settings thread.
            state->mainThreadQueue().post([state]() { state->saveSettingsInBackground(); });
        },
        nullptr);

    View::registerBuiltInTabs();

    int exitCode = -1;
    {
        Backend::GlfwBackend backend;
        std::string error;
        if (backend.init(&error))
            exitCode = run(*state, backend);
        else
            std::fprintf(stderr, "Tesselink cannot start: %s\n", error.c_str());
    }
    Application::shutdownState(state);
    return exitCode;
}
