// What the application does when the port monitor reports device ports
// coming and going: new devices are added and connected (when automatic
// connection is on), known ones reconnected when their reconnect mark allows
// it, and devices on vanished ports disconnected. The monitor's handlers run
// on its threads with its scan lock held, so they only hand the port lists
// to the frame thread, where the device list is changed.
#pragma once

#include "device/serial_port_monitor.h"

#include <vector>

namespace Application {
class State;
}

namespace Device {

// Frame thread: the work of one report.
void onPortsConnected(Application::State& state, const std::vector<NorvSerialPortMonitor::NorvSerialPort>& ports);
void onPortsDisconnected(Application::State& state, const std::vector<NorvSerialPortMonitor::NorvSerialPort>& ports);

// Registers both handlers with the monitor.
void installHotPlugHandlers(Application::State& state, NorvSerialPortMonitor& monitor);

} // namespace Device
