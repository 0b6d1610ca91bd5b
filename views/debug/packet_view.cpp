#include "views/debug/packet_view.h"

#include "app/frame_pacing.h"

#include <imgui.h>

namespace View {

PacketView::PacketView(Device::NorvDevice* device) { bindDevice(device); }

PacketView::~PacketView()
{
    if (Device::NorvDevice* old = bound_device.exchange(nullptr))
        old->removeIoMonitor(this);
}

void PacketView::bindDevice(Device::NorvDevice* device)
{
    // Never both locks at once: the device's observer lock, then the log's.
    if (Device::NorvDevice* old = bound_device.exchange(nullptr))
        old->removeIoMonitor(this);
    display.clear();
    bound_device.store(device);
    if (device)
        device->addIoMonitor(this);
}

void PacketView::draw()
{
    // The log follows the traffic: while it is on screen new bytes ask for
    // frames, at most at the display's rate; hidden, they ask for none.
    if (bound_device.load())
        Application::showsLiveData();
    if (ImGui::BeginTabBar("Packet Builder Tab Bar"))
    {
        if (ImGui::BeginTabItem("View Only"))
            ImGui::EndTabItem();
        // The click that picks a tab shows it in the next frame.
        const bool builderWasShown = builder_shown;
        builder_shown = ImGui::BeginTabItem("Packet Builder");
        if (builder_shown)
        {
            const bool opened = !builderWasShown;
            const bool changed = builder.draw(bound_device.load());
            // Unbound, the log previews what "Send Selected" would send;
            // bound, it keeps the real traffic.
            if ((opened || changed) && !bound_device.load())
                updatePreview();
            ImGui::EndTabItem();
        }
        ImGui::EndTabBar();
    }
    display.draw();
}

void PacketView::updatePreview()
{
    display.clear();
    for (const auto& packet : builder.packets)
        display.printPacket(packet, true);
}

void PacketView::deviceRemoved(const Device::NorvDevice&) { bound_device.store(nullptr); }

void PacketView::deviceBytesSent(const Device::NorvDevice&, const uint8_t* bytes, size_t count)
{
    display.printBytes(bytes, count, true);
    Application::requestFrameForData();
}

void PacketView::deviceBytesReceived(const Device::NorvDevice&, const uint8_t* bytes, size_t count)
{
    display.printBytes(bytes, count, false);
    Application::requestFrameForData();
}

void PacketView::devicePacketReceived(const Device::NorvDevice&, const norv::PacketView& packet, uint64_t)
{
    display.printPacket(packet, false);
    Application::requestFrameForData();
}

} // namespace View
