// The Monitor's "Realtime Map" section: the interactive map over a rolling
// plot of the ellipsoid height of each GNSS receiver and of the filter.
// The map is emptied when another device becomes current; its native view
// hides when the section's tab or the Monitor tab is left.
#pragma once

#include "app/device_manager.h"
#include "widgets/real_time_plot.h"
#include "widgets/toolkit/layout.h"
#include "widgets/toolkit/split_view.h"
#include "widgets/web/interactive_map.h"

#include <array>
#include <memory>

namespace norv {
struct DeviceFeatures;
}
namespace Device {
class NorvDevice;
}

namespace View::Tab {

// Which of the series "GNSS 1", "GNSS 2", "Filter", "Ext GNSS 1" and
// "Ext GNSS 2" the device's exact position fields allow.
std::array<bool, 5> altitudeSeriesEnabled(const norv::DeviceFeatures* features);

class RealtimeMapState : public Widget::Layout, public Widget::SplitViewContent
{
public:
    static const std::array<uint8_t, 5> GNSS_DESCRIPTOR_SETS;

    RealtimeMapState();
    ~RealtimeMapState() override;

    void draw(ImVec2 size) override;
    bool drawDetailPanel(Device::NorvDevice& device) override;
    void hideDetailPanel() override;

    void deviceChangeCallback(Application::ManagedDevice* device, Application::DeviceManager::CallbackReason reason);
    void updatePlotDataSource(const Device::NorvDevice* device) const;
    void clearPlotData() const;
    void drawAltitudePlot(Device::NorvDevice* device) const;
    // (time ms, ellipsoid height) of point i of the series being drawn; a
    // break (NaN) where that series has no point i.
    static Plot::Point plotDataAccessCallback(int i, void* plot);

    Widget::RealTimePlotState& altitudePlot() const { return *m_plot; }
    Widget::InteractiveMapState& map() { return m_map; }

private:
    std::shared_ptr<Widget::RealTimePlotState> m_plot;
    Widget::InteractiveMapState m_map;
    std::shared_ptr<char> m_alive = std::make_shared<char>(0);
};

} // namespace View::Tab
