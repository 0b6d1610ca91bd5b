// The Monitor's "GNSS" section: fix summary, sky plot and RTK modem side by
// side, and below them the time plots and signal-strength charts, each plot
// once per GNSS receiver set, bound to the current device's stores.
#pragma once

#include "app/device_manager.h"
#include "widgets/gnss_sky_plot.h"
#include "widgets/plottable.h"
#include "widgets/real_time_plot.h"
#include "widgets/signal_strength_plot.h"
#include "widgets/toolkit/layout.h"
#include "widgets/toolkit/split_view.h"

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace Device {
class NorvDevice;
}

namespace View::Tab {

class GNSSState : public Widget::Layout, public Widget::SplitViewContent
{
public:
    static constexpr size_t SLOTS = 5;
    static const std::array<uint8_t, SLOTS> GNSS_DESCRIPTOR_SETS;
    static const std::map<uint8_t, const char*> GNSS_NAMES;

    template<class T>
    using Plots = std::array<std::shared_ptr<T>, SLOTS>;

    GNSSState();
    ~GNSSState() override;

    bool drawDetailPanel(Device::NorvDevice& device) override;

    void initializePlots();
    // Clears every plot and binds it to the device's per-receiver stores.
    void updatePlotDataSource(const Device::NorvDevice* device) const;
    void clearPlotData() const;
    void deviceChangeCallback(Application::ManagedDevice* device, Application::DeviceManager::CallbackReason reason);

    // "Height" for slot 0, "Height (GNSS 1)" for slot 1.
    static std::string slotTitle(const std::string& base, size_t slot);

    Widget::PlottableGroupState& plotGroup() { return m_group; }
    Widget::PlottableGroupState& skyGroup() { return m_skyGroup; }
    const Plots<Widget::GnssSkyPlotState>& skyPlots() const { return m_sky; }
    const Plots<Widget::SignalStrengthPlotState>& signalPlots() const { return m_signal; }
    const Plots<Widget::RealTimePlotState>& heightPlots() const { return m_height; }

private:
    Widget::PlottableGroupState m_group;
    Widget::PlottableGroupState m_skyGroup;
    Plots<Widget::RealTimePlotState> m_height, m_posAccuracy, m_velocity, m_velAccuracy, m_course, m_dop;
    Plots<Widget::SignalStrengthPlotState> m_signal;
    Plots<Widget::GnssSkyPlotState> m_sky;
    // Work posted to the frame thread checks this before touching the section.
    std::shared_ptr<char> m_alive = std::make_shared<char>(0);
};

} // namespace View::Tab
