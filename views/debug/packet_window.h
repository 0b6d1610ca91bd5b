// A separate window with the packet view of one device, opened from the
// device's action menu and closed when that device is removed.
#pragma once

#include "widgets/toolkit/window_manager.h"
#include "app/device_manager.h"
#include "views/debug/packet_view.h"

#include <memory>
#include <string>

namespace View {

class PacketWindow : public Application::Window
{
public:
    PacketWindow(std::string name, Device::NorvDevice* device);
    ~PacketWindow() override;

    // "<display name> - Packet Monitor": at most one window per name.
    static std::string nameForDevice(const Device::NorvDevice& device);

    void draw() override;
    void deviceChangeCallback(Device::NorvDevice* device, Application::DeviceManager::CallbackReason reason) const;

    PacketView view;

private:
    bool m_sized = false;
    // Lets work posted to the frame thread see whether the window still exists.
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};

} // namespace View
