// The raw-traffic monitor of one device: a traffic observer that writes
// every byte sent and received and every parsed packet into its packet
// display. Shown by the Debug tab (following the current device) and by a
// packet window (fixed on one device).
#pragma once

#include "device/norv_device.h"
#include "views/debug/byte_builder.h"
#include "views/debug/packet_builder.h"
#include "views/debug/packet_display.h"

#include <atomic>

namespace View {

class PacketView : public Device::NorvDevice::IoMonitor
{
public:
    explicit PacketView(Device::NorvDevice* device = nullptr);
    ~PacketView();
    PacketView(const PacketView&) = delete;
    PacketView& operator=(const PacketView&) = delete;

    // Leaves the old device's observers, clears the log, joins the new
    // device's observers (none for null).
    void                bindDevice(Device::NorvDevice* device);
    Device::NorvDevice* device() const { return bound_device.load(); }

    // Frame thread.
    void draw();
    // Clears the log and prints the builder's packets as outgoing.
    void updatePreview();

    // Device thread, under the device's observer lock.
    void deviceRemoved(const Device::NorvDevice& device) override;
    void deviceBytesSent(const Device::NorvDevice& device, const uint8_t* bytes, size_t count) override;
    void deviceBytesReceived(const Device::NorvDevice& device, const uint8_t* bytes, size_t count) override;
    void devicePacketReceived(const Device::NorvDevice& device, const norv::PacketView& packet,
                              uint64_t timestamp) override;

    Widget::PacketBuilder builder;
    Widget::ByteBuilder   byte_builder; // kept for tools; no screen draws it
    Widget::PacketDisplay display;

private:
    bool builder_shown = false; // the "Packet Builder" tab, in the last frame
    // Also cleared by the thread that destroys the device.
    std::atomic<Device::NorvDevice*> bound_device{nullptr};
};

} // namespace View
