// Program entry: names the main thread, builds and publishes the application
// state, saves the settings whenever the device list changes, creates the
// backend, hooks port hot-plug to the device manager and runs the frame loop.
#include "app/application_log.h"
#include "app/backend/backend.h"
#include "app/state.h"
#include "app/threads.h"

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

    Backend::GlfwBackend backend;
    std::string error;
    if (!backend.init(&error))
    {
        std::fprintf(stderr, "Tesselink cannot start: %s\n", error.c_str());
        return -1;
    }

    // The serial-port monitor belongs to the connected-device layer; its
    // port-connected and port-disconnected handlers are registered here once
    // that layer provides the monitor.
    return backend.run();
}
