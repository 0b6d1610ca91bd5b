#include "device/port_hot_plug.h"

#include "app/state.h"
#include "device/norv_device.h"

namespace Device {

using PortList = std::vector<NorvSerialPortMonitor::NorvSerialPort>;

namespace {

// A reboot or a firmware update closes and reopens the port itself inside
// its task, and a connect owns the link until it settles: a port that
// vanishes or comes back meanwhile is theirs, and a device whose port is
// really gone finds that out on its own thread.
bool busyWithItsLink(const NorvDevice& device) { return device.isConnecting() || device.isTaskRunning(); }

} // namespace

void onPortsConnected(Application::State& state, const PortList& ports)
{
    if (!Application::canAutoConnectDevices())
        return;
    Application::DeviceManager& manager = state.deviceManager();
    for (const auto& port : ports)
    {
        Application::ManagedDevice* known = nullptr;
        for (Application::ManagedDevice* device : manager.devices())
            if (!port.serialNumber.empty() && device->savedEntry().serialNumber == port.serialNumber)
                known = device;
        if (!known)
        {
            // A device already on this port (a row restored without a
            // serial number) is not added a second time.
            int32_t index = -1;
            if (manager.connectionExists(port.interfaceName, 0, &index))
                known = manager.getDevice(uint32_t(index));
        }
        if (!known)
        {
            state.addAndConnectDevice(port.interfaceName, port.baudRate, port.interfaceType, port.modelName,
                                      port.modelNumber, port.serialNumber, false, false);
            continue;
        }
        auto* device = dynamic_cast<NorvDevice*>(known);
        if (!device || !device->reconnectAllowed || device->isActive() || busyWithItsLink(*device))
            continue;
        auto connection = NorvDevice::connectionFromInterfaceName(port.interfaceName, port.baudRate,
                                                                  port.interfaceType);
        if (!connection)
            continue;
        device->stop();
        // The device thread puts its own hooks back in front of the new link.
        device->setConnection(std::move(connection));
        device->updateDeviceInfo(port.modelName, port.modelNumber, port.serialNumber);
        manager.connect(device, false, false);
    }
}

void onPortsDisconnected(Application::State& state, const PortList& ports)
{
    Application::DeviceManager& manager = state.deviceManager();
    for (const auto& port : ports)
        for (Application::ManagedDevice* device : manager.devices())
        {
            if (auto* norv = dynamic_cast<NorvDevice*>(device); norv && busyWithItsLink(*norv))
                continue;
            if (const velmora::Connection* c = device->connection();
                c && c->interfaceName() == port.interfaceName && device->isRunning())
                manager.disconnect(device, true, false);
        }
}

void installHotPlugHandlers(Application::State& state, NorvSerialPortMonitor& monitor)
{
    Application::State* s = &state;
    monitor.registerPortConnectedCallback([s](const PortList& ports) {
        s->mainThreadQueue().post([s, ports]() { onPortsConnected(*s, ports); });
    });
    monitor.registerPortDisconnectedCallback([s](const PortList& ports) {
        s->mainThreadQueue().post([s, ports]() { onPortsDisconnected(*s, ports); });
    });
}

} // namespace Device
