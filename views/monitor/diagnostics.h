// The Monitor's "Diagnostics" section: the commanded and continuous built-in
// tests with every bit by name and, in developer mode, the device's buffer
// and timing statistics (set 0xE0) with "Reset Diagnostics". Results and
// statistics are kept per device, on the device, and survive reconnection.
#pragma once

#include "app/device_manager.h"
#include "protocol/norv_dispatch.h"
#include "views/monitor/diagnostics_logic.h"
#include "widgets/toolkit/split_view.h"

#include <imgui.h>

#include <array>
#include <cmath>
#include <memory>
#include <mutex>

namespace Device {
class NorvDevice;
}

namespace View::Tab::Monitor {

namespace Diagnostics {

void drawAdvancedStatus(Device::NorvDevice& device, AdvancedStatus& status);
void drawBufferStats(Device::NorvDevice& device, AdvancedStatus& status);
void drawBufferStatsTable(Device::NorvDevice& device, const BufferStatsList& buffers, bool showPrevious,
                          bool showMarked);
void drawTimingStats(Device::NorvDevice& device, AdvancedStatus& status);
void drawTimingStatsTable(Device::NorvDevice& device, const TimingStats& root, bool showPrevious, bool showMarked);
void drawResetDiagnosticsButton(Device::NorvDevice& device);

// The reset's device status id (reset the diagnostic counters).
inline constexpr uint8_t RESET_STATUS_ID = 0xFF;

} // namespace Diagnostics

class DiagnosticsTab : public Widget::SplitViewContent
{
public:
    // One per device, kept on the device under the section's address.
    struct DataStore
    {
        double                  commandedBitTime = NAN;
        double                  continuousBitTime = NAN;
        uint32_t                commandedBitResult = 0;
        std::array<uint8_t, 16> continuousBitResult{};
        norv::C::norv_dispatch_handler diagnosticsHandler{};
        std::mutex              mutex;
        Diagnostics::AdvancedStatus advancedStatus;

        // Device thread: the 0xE0 packet callback.
        void onDiagnosticPacket(const norv::PacketView& packet, uint64_t timestamp);
    };

    DiagnosticsTab();
    ~DiagnosticsTab() override;

    bool isSupported(Device::NorvDevice&) const override { return true; }
    bool drawMenuPanel(Device::NorvDevice& device) override;
    bool drawDetailPanel(Device::NorvDevice& device) override;

    void deviceChangeCallback(Application::ManagedDevice* device, Application::DeviceManager::CallbackReason reason);

    // True only in the frame in which a finished test was handed back.
    bool commandedBitButton(Device::NorvDevice& device);
    bool continuousBitButton(Device::NorvDevice& device) const;
    void drawCommandedBitResults(Device::NorvDevice& device, DataStore& record, double now);
    void drawContinuousBitResults(Device::NorvDevice& device, DataStore& record, double now);

    // The device's record, or null.
    std::shared_ptr<DataStore> record(Device::NorvDevice& device) const;

    static const char COMMANDED_BIT[];
    static const char CONTINUOUS_BIT[];
};

} // namespace View::Tab::Monitor

namespace Widget {
// A glyph of the icon font in a colour.
void icon(const char* glyph, const ImColor& color);
} // namespace Widget
