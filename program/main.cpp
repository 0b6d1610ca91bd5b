// Program entry: names the main thread, builds and publishes the application
// state, saves the settings whenever the device list changes, creates the
// backend and the built-in tabs, brings back the saved devices, hooks port
// hot-plug to the device manager and runs the frame loop.
#include "app/application_log.h"
#include "app/backend/backend.h"
#include "app/state.h"
#include "app/threads.h"
#include "device/norv_device.h"
#include "device/port_hot_plug.h"
#include "device/serial_port_monitor.h"
#include "views/views.h"

#include <cstdio>
#include <memory>
#include <string>

int main()
{
    Utility::Threads::SetName("TL Main");

    // Published before anything else runs; on a normal exit the state is left
    // alone (plug-ins stay loaded until the process ends).
    auto* state = new Application::State();
    g_application_state = state;
    Device::NorvDevice::installDeviceFactory(*state);

    state->deviceManager().addStatusChangeCallback(
        [state](Application::ManagedDevice*, Application::DeviceManager::CallbackReason reason) {
            using Reason = Application::DeviceManager::CallbackReason;
            if (reason == Reason::CurrentChanged)
                return;
            // Called on device and monitor threads too: the file is written on
            // the frame thread.
            state->mainThreadQueue().post([state]() {
                std::string error;
                if (!state->saveSettings(&error))
                    Application::logError("Settings not saved: %s\n", error.c_str());
            });
        },
        nullptr);

    View::registerBuiltInTabs();

    Backend::GlfwBackend backend;
    std::string error;
    if (!backend.init(&error))
    {
        std::fprintf(stderr, "Tesselink cannot start: %s\n", error.c_str());
        return -1;
    }

    auto portMonitor = std::make_unique<Device::NorvSerialPortMonitor>(1.0, 5.0, 0.25);
    Device::installHotPlugHandlers(*state, *portMonitor);
    state->setSerialPortMonitor(std::move(portMonitor));

    // After the settings step: the saved devices come back as rows on the
    // frame thread before the first frame, and only then does hot-plug start
    // reporting, so that known devices keep their reconnect marks.
    backend.extraSteps.push_back({"Restoring devices", [state](std::string&) {
                                      state->mainThreadQueue().post([state]() {
                                          state->restoreSavedDevices();
                                          state->serialPortMonitor()->startScannerThread();
                                      });
                                      return true;
                                  }});
    return backend.run();
}
