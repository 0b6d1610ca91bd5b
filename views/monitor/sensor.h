// The Monitor's "Sensors" section: the latest raw sensor values, the
// complementary-filter attitude on the device model and ten rolling plots of
// the sensor data set, bound to the current device's sensor data store.
#pragma once

#include "app/device_manager.h"
#include "device/data_buffer.h"
#include "device/data_store.h"
#include "views/monitor/plot_binding.h"
#include "widgets/orientation_3d.h"
#include "widgets/plottable.h"
#include "widgets/real_time_plot.h"
#include "widgets/toolkit/layout.h"
#include "widgets/toolkit/split_view.h"

#include <array>
#include <memory>
#include <optional>
#include <vector>

namespace Device {
class NorvDevice;
}

namespace View::Tab {

// Roll, pitch, yaw (radians) of a Z-Y-X rotation.
struct EulerAngles
{
    double roll = 0;
    double pitch = 0;
    double yaw = 0;
    double timestamp = 0; // of the newest record read; 0 when none was stored
};

// From a unit quaternion with q0 the scalar part.
EulerAngles eulerFromQuaternion(const std::array<float, 4>& q);
// From a stored 3x3 matrix (row by row) whose transpose is the rotation.
EulerAngles eulerFromTransposedMatrix(const std::array<float, 9>& m);

// One attitude record as read from the latest-value buffer; timestamp 0
// when never stored.
template<class T>
struct Stamped
{
    std::optional<T> value;
    double timestamp = 0;
};

// The newest of the three records drives the model: Euler angles when
// newer than both others, else the quaternion when newer than the matrix,
// else the matrix when newer than the Euler angles. Euler angles and matrix
// tied at the newest time (no newer quaternion) keep the Euler angles, so
// the model does not fall back to level for a frame. Nothing stored: zeros.
EulerAngles chooseAttitude(const Stamped<std::array<float, 3>>& euler, const Stamped<std::array<float, 4>>& quaternion,
                           const Stamped<std::array<float, 9>>& matrix);

// Reads the three records from the device's latest values.
EulerAngles latestAttitude(const Device::DataBuffer& buffer);

class SensorState : public Widget::Layout, public Widget::SplitViewContent
{
public:
    static constexpr size_t PLOT_COUNT = 10;

    SensorState();
    ~SensorState() override;

    bool drawDetailPanel(Device::NorvDevice& device) override;

    void initializePlots();
    // Clears the plots and binds them to the device's sensor data store.
    void updatePlotDataSource(Device::NorvDevice* device);
    void clearPlotData();
    void deviceChangeCallback(Application::ManagedDevice* device, Application::DeviceManager::CallbackReason reason);
    void drawOrientation(Device::NorvDevice* device);

    const std::array<std::shared_ptr<Widget::RealTimePlotState>, PLOT_COUNT>& plots() const { return m_plots; }
    Widget::PlottableGroupState& plotGroup() { return m_group; }
    Widget::Orientation3DState& orientation() { return m_orientation; }
    // The store the plots are bound to (null before the first binding).
    std::shared_ptr<Device::DataStore> plotStore() const { return m_binding.store(); }

private:

    Widget::PlottableGroupState m_group;
    Widget::Orientation3DState m_orientation;
    std::array<std::shared_ptr<Widget::RealTimePlotState>, PLOT_COUNT> m_plots;

    // Last: it stops the rebinding before the plots go.
    PlotStoreBinding m_binding{[this](Device::NorvDevice* device) { updatePlotDataSource(device); }};
};

} // namespace View::Tab
