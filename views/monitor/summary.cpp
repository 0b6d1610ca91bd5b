/*
 * Builds a page of four panels once and decides on every draw which of them are visible. The
 * constructor places three panels in one row and the filter panel in a row below. The draw method
 * turns the current device's feature snapshot into four flags and must set them on the panels
 * before the base layout runs, since they are matched to the panels by index alone.
 */
#include "views/monitor/summary.h"

#include "app/state.h"
#include "device/norv_device.h"
#include "protocol/device_features.h"
#include "protocol/generated/set_numbers.h"
#include "views/monitor/filter_panels.h"
#include "views/monitor/gnss_panels.h"
#include "views/monitor/sensor_data.h"

#include <imgui.h>

namespace View::Tab {

namespace sets = norv::sets;

std::array<bool, 4> summaryPanelsShown(const norv::DeviceFeatures* features)
{
    if (!features || features->supportedDescriptors.empty())
        return {false, false, false, false};
    auto has = [&](uint8_t set) { return features->isSupported(norv::CompositeDescriptor{set, 0}); };
    // The order must match m_panels. A device with only the GNSS1 and filter sets gives {false,
    // true, false, true}.
    return {has(sets::DATA_SENSOR), has(sets::DATA_GNSS) || has(sets::DATA_GNSS1) || has(sets::DATA_GNSS2),
            has(sets::DATA_GNSS3), has(sets::DATA_FILTER)};
}

SummaryState::SummaryState() : Widget::SplitViewContent("Summary", false, true)
{
    for (uint8_t set : {sets::DATA_SENSOR, sets::DATA_FILTER, sets::DATA_GNSS, sets::DATA_GNSS1, sets::DATA_GNSS2,
                        sets::DATA_GNSS3, sets::DATA_GNSS4, sets::DATA_GNSS5})
        descriptors.push_back(norv::CompositeDescriptor{set, 0});

    auto make = [](const char* title, float width, float height, Widget::LayoutElement::Body body) {
        auto element = std::make_shared<Widget::LayoutElement>(title, width, height);
        element->showExpandButton = false;
        element->scrollX = true;
        element->body = std::move(body);
        return element;
    };
    m_panels[0] = make("Sensor Data", 1, 1, [](Widget::LayoutElement&) { Widget::Sensor::SensorData(); });
    m_panels[1] = make("GNSS", 1, 1, [](Widget::LayoutElement&) { Widget::GNSS::Summary(false); });
    m_panels[2] = make("RTK", 1, 1, [](Widget::LayoutElement&) { Widget::GNSS::RTK(); });
    // Captures this because m_refFrame is read at draw time, so a later setRefFrame shows on the
    // next draw. The panel's body must therefore not run after this object is gone.
    m_panels[3] = make("Estimation Filter", 3, 2, [this](Widget::LayoutElement&) {
        drawFilterStatus(dynamic_cast<Device::NorvDevice*>(Application::getCurrentDevice()));
    });
    const size_t top = addRow();
    for (size_t i = 0; i < 3; ++i)
        addElement(m_panels[i], top);
    addElement(m_panels[3], addRow());
}

SummaryState::~SummaryState() = default;

void SummaryState::draw(ImVec2 size)
{
    auto* device = dynamic_cast<Device::NorvDevice*>(Application::getCurrentDevice());
    if (!device)
        return;
    const auto features = device->featuresSnapshot();
    // The local snapshot keeps the features alive while the raw pointer is in use.
    const std::array<bool, 4> shown = summaryPanelsShown(features.get());
    // A hidden panel keeps its place, so the others do not move.
    for (size_t i = 0; i < m_panels.size(); ++i)
        m_panels[i]->hidden = !shown[i];
    Widget::Layout::draw(size);
}

bool SummaryState::drawDetailPanel(Device::NorvDevice&)
{
    draw(ImGui::GetContentRegionAvail());
    return true;
}

void SummaryState::drawFilterStatus(Device::NorvDevice* device)
{
    const float spacing = ImGui::GetStyle().ItemSpacing.x;
    Widget::Filter::Status(device);
    ImGui::SameLine();
    // SameLine has already left one item spacing, so this doubles the gap between the two blocks:
    // 8 px becomes 16.
    ImGui::SetCursorPosX(ImGui::GetCursorPosX() + spacing);
    Widget::Filter::PVA(device, m_refFrame);
    // A line holding one space separates the upper pair of blocks from the lower pair.
    ImGui::TextUnformatted(" ");
    Widget::Filter::DualAntennaStatus(device);
    ImGui::SameLine();
    ImGui::SetCursorPosX(ImGui::GetCursorPosX() + spacing);
    Widget::Filter::AidingSummary(device);
}

} // namespace View::Tab
