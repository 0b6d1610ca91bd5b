#include "views/debug/packet_window.h"

#include "app/state.h"

#include <imgui.h>

namespace View {

PacketWindow::PacketWindow(std::string name, Device::NorvDevice* device)
    : Application::Window(std::move(name)), view(device)
{
    if (Application::DeviceManager* manager = Application::getDeviceList())
        manager->addStatusChangeCallback(
            [this](Application::ManagedDevice* d, Application::DeviceManager::CallbackReason reason) {
                deviceChangeCallback(dynamic_cast<Device::NorvDevice*>(d), reason);
            },
            this);
}

PacketWindow::~PacketWindow()
{
    if (Application::DeviceManager* manager = Application::getDeviceList())
        manager->removeStatusChangeCallback(this);
}

std::string PacketWindow::nameForDevice(const Device::NorvDevice& device)
{
    return device.displayName() + " - Packet Monitor";
}

void PacketWindow::draw()
{
    // Once, by hand: the manager's default size has used up ImGui's "once".
    if (!m_sized)
        ImGui::SetWindowSize(ImVec2(800, 600));
    m_sized = true;
    view.draw();
}

void PacketWindow::deviceChangeCallback(Device::NorvDevice* device,
                                        Application::DeviceManager::CallbackReason reason) const
{
    if (reason != Application::DeviceManager::CallbackReason::Removed || !device || device != view.device())
        return;
    // The manager is walking its callbacks (perhaps on a device thread): the
    // window manager destroys the window after its next pass instead.
    std::weak_ptr<bool> alive = m_alive;
    Window* self = const_cast<PacketWindow*>(this);
    Application::postToMainThread([alive, self] {
        if (alive.lock())
            self->open = false;
    });
}

} // namespace View
