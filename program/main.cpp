// Program entry: names the main thread, builds and publishes the application
// state, saves the settings whenever the device list changes, creates the
// backend, hooks port hot-plug to the device manager and runs the frame loop.
#include "app/application_log.h"
#include "app/backend/backend.h"
#include "app/state.h"
#include "app/threads.h"
#include "device/norv_device.h"
#include "device/serial_port_monitor.h"
#include "views/monitor/monitor.h"

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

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

    // Built-in tabs in the order of the tab bar.
    View::registerMonitorTab();

    Backend::GlfwBackend backend;
    std::string error;
    if (!backend.init(&error))
    {
        std::fprintf(stderr, "Tesselink cannot start: %s\n", error.c_str());
        return -1;
    }

    // Port hot-plug: the monitor's handlers run on its threads with its scan
    // lock held, so they only hand the port lists to the frame thread, where
    // devices are added, reconnected and disconnected.
    Device::NorvSerialPortMonitor portMonitor(1.0, 5.0, 0.25);
    using PortList = std::vector<Device::NorvSerialPortMonitor::NorvSerialPort>;
    portMonitor.registerPortConnectedCallback([state](const PortList& ports) {
        state->mainThreadQueue().post([state, ports]() {
            if (!Application::canAutoConnectDevices())
                return;
            Application::DeviceManager& manager = state->deviceManager();
            for (const auto& port : ports)
            {
                Application::ManagedDevice* known = nullptr;
                for (Application::ManagedDevice* device : manager.devices())
                    if (device->savedEntry().serialNumber == port.serialNumber)
                        known = device;
                if (!known)
                {
                    state->addAndConnectDevice(port.interfaceName, port.baudRate, port.interfaceType, port.modelName,
                                               port.modelNumber, port.serialNumber, false, false);
                    continue;
                }
                auto* device = dynamic_cast<Device::NorvDevice*>(known);
                if (!device || !device->reconnectAllowed || device->isActive())
                    continue;
                auto connection = Device::NorvDevice::connectionFromInterfaceName(port.interfaceName, port.baudRate,
                                                                                  port.interfaceType);
                if (!connection)
                    continue;
                device->stop();
                // The device thread puts its own hooks back in front of the new link.
                device->setConnection(std::move(connection));
                device->updateDeviceInfo(port.modelName, port.modelNumber, port.serialNumber);
                manager.connect(device, false, false);
            }
        });
    });
    portMonitor.registerPortDisconnectedCallback([state](const PortList& ports) {
        state->mainThreadQueue().post([state, ports]() {
            Application::DeviceManager& manager = state->deviceManager();
            for (const auto& port : ports)
                for (Application::ManagedDevice* device : manager.devices())
                    if (const velmora::Connection* c = device->connection();
                        c && c->interfaceName() == port.interfaceName && device->isRunning())
                        manager.disconnect(device, true, false);
        });
    });
    portMonitor.startScannerThread();
    return backend.run();
}
