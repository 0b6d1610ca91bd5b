// The Monitor's "Summary" section: one page of the current device's latest
// sensor values, GNSS fix, RTK modem and navigation filter, each panel shown
// only when the device has its data set, and keeping its place otherwise.
#pragma once

#include "widgets/toolkit/layout.h"
#include "widgets/toolkit/split_view.h"

#include <array>
#include <memory>

namespace norv {
struct DeviceFeatures;
}
namespace Device {
class NorvDevice;
}

namespace View::Tab {

// Which of the panels "Sensor Data", "GNSS", "RTK" and "Estimation Filter"
// the device's data sets allow (all hidden while its list is unknown).
std::array<bool, 4> summaryPanelsShown(const norv::DeviceFeatures* features);

class SummaryState : public Widget::Layout, public Widget::SplitViewContent
{
public:
    SummaryState();
    ~SummaryState() override;

    void draw(ImVec2 size) override;
    bool drawDetailPanel(Device::NorvDevice& device) override;

    void setRefFrame(int frame) { m_refFrame = frame; }
    void drawFilterStatus(Device::NorvDevice* device);

    const std::array<std::shared_ptr<Widget::LayoutElement>, 4>& panels() const { return m_panels; }

private:
    // Sensor data, GNSS, RTK, estimation filter.
    std::array<std::shared_ptr<Widget::LayoutElement>, 4> m_panels;
    int m_refFrame = 0;
};

} // namespace View::Tab
