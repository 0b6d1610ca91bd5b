// The Monitor's "Filter" section: the navigation filter's status panels
// beside the 3D attitude, and eighteen rolling plots of its estimates bound
// to the current device's filter data store.
#pragma once

#include "app/device_manager.h"
#include "views/monitor/plot_binding.h"
#include "views/monitor/sensor.h"
#include "widgets/local_map_3d.h"
#include "widgets/orientation_3d.h"
#include "widgets/plottable.h"
#include "widgets/real_time_plot.h"
#include "widgets/toolkit/layout.h"
#include "widgets/toolkit/split_view.h"

#include <array>
#include <memory>

namespace Device {
class DataBuffer;
class NorvDevice;
}

namespace View::Tab {

// The filter's attitude: Euler angles when strictly newer than both other
// records, else the quaternion when strictly newer than the matrix, else the
// (transposed) matrix when stored, else zeros.
EulerAngles chooseFilterAttitude(const Stamped<std::array<float, 3>>& euler,
                                 const Stamped<std::array<float, 4>>& quaternion,
                                 const Stamped<std::array<float, 9>>& matrix);
// The three filter records (0x82/0x05, 0x03, 0x04) from the latest values; a
// key holding another type counts as not stored.
EulerAngles latestFilterAttitude(const Device::DataBuffer& buffer);

class FilterState : public Widget::Layout, public Widget::SplitViewContent
{
public:
    static constexpr size_t PLOT_COUNT = 18;

    FilterState();
    ~FilterState() override;

    bool drawDetailPanel(Device::NorvDevice& device) override;

    void initializePlots();
    // Clears the plots and binds them to the device's filter data store.
    void updatePlotDataSource(Device::NorvDevice* device);
    void clearPlotData();
    void deviceChangeCallback(Application::ManagedDevice* device, Application::DeviceManager::CallbackReason reason);
    void drawStatus(Device::NorvDevice* device, bool expanded);
    void drawOrientation(Device::NorvDevice* device);
    void drawMap(Device::NorvDevice* device);
    void setRefFrame(int frame) { m_refFrame = frame; }

    // Point of plot k for a stored entry, series `axis`: none -> (0, 0); a
    // record of another type -> (time, 0); else (time, converted value).
    static Plot::Point readPoint(size_t plot, const std::optional<Widget::DataPoint>& entry, uint16_t axis);

    const std::array<std::shared_ptr<Widget::RealTimePlotState>, PLOT_COUNT>& plots() const { return m_plots; }
    Widget::PlottableGroupState& plotGroup() { return m_group; }
    Widget::Orientation3DState& orientation() { return m_orientation; }
    std::shared_ptr<Device::DataStore> plotStore() const { return m_binding.store(); }

private:
    Widget::Orientation3DState m_orientation;
    Widget::LocalMap3DState m_map;
    Widget::PlottableGroupState m_group;
    int m_refFrame = 0;
    std::array<std::shared_ptr<Widget::RealTimePlotState>, PLOT_COUNT> m_plots;

    // Last: it stops the rebinding before the plots go.
    PlotStoreBinding m_binding{[this](Device::NorvDevice* device) { updatePlotDataSource(device); }};
};

} // namespace View::Tab
