/*
 * Stacks an interactive map over one altitude plot and keeps both in step with the current device.
 * Device notices are posted to the frame thread, where the plot is bound to the device's current
 * data stores. On each draw the device's features decide which series are shown, and
 * plotDataAccessCallback then turns a drawn series and a point index into a height. SERIES,
 * altitudeSeriesEnabled and the axis settings share one series order, so a change to one has to be
 * made in the others.
 */
#include "views/monitor/realtime_map.h"

#include "app/state.h"
#include "app/ui-style/colors.h"
#include "device/norv_device.h"
#include "protocol/data_filter.h"
#include "protocol/data_gnss.h"
#include "protocol/device_features.h"
#include "protocol/generated/set_numbers.h"
#include "views/monitor/device_rebind.h"

#include <imgui.h>

#include <cmath>

namespace View::Tab {

namespace sets = norv::sets;

namespace dg = norv::data_gnss;
namespace df = norv::data_filter;
using Widget::RealTimePlotState;

const std::array<uint8_t, 5> RealtimeMapState::GNSS_DESCRIPTOR_SETS = {
    sets::DATA_GNSS, sets::DATA_GNSS1, sets::DATA_GNSS2, sets::DATA_GNSS4, sets::DATA_GNSS5};

namespace {

constexpr uint8_t FILTER_SET = sets::DATA_FILTER;
constexpr uint8_t POS = dg::PosLlh::FIELD_DESCRIPTOR;

// Series -> (set, field) it reads; series 0 falls back from 0x91 to 0x81.
struct SeriesKey
{
    uint8_t set;
    uint8_t field;
};
// The position in this table is the series number. The filter has to stay at index 2, because
// plotDataAccessCallback reads that index as a different record type.
constexpr SeriesKey SERIES[5] = {{sets::DATA_GNSS1, POS},
                                 {sets::DATA_GNSS2, POS},
                                 {FILTER_SET, df::PositionLlh::FIELD_DESCRIPTOR},
                                 {sets::DATA_GNSS4, POS},
                                 {sets::DATA_GNSS5, POS}};

} // namespace

// A series is enabled only on an exact match of set and field. Without features, or with an empty
// descriptor list, all five are off. Series 0 accepts either of two sets, in line with the
// fallback in plotDataAccessCallback.
std::array<bool, 5> altitudeSeriesEnabled(const norv::DeviceFeatures* features)
{
    if (!features || features->supportedDescriptors.empty())
        return {false, false, false, false, false};
    auto has = [&](uint8_t set, uint8_t field) {
        return features->supportedDescriptors.count(norv::CompositeDescriptor{set, field}) > 0;
    };
    return {has(sets::DATA_GNSS, POS) || has(sets::DATA_GNSS1, POS), has(sets::DATA_GNSS2, POS),
            has(FILTER_SET, df::PositionLlh::FIELD_DESCRIPTOR), has(sets::DATA_GNSS4, POS), has(sets::DATA_GNSS5, POS)};
}

RealtimeMapState::RealtimeMapState()
    : Widget::SplitViewContent("Realtime Map", false, true), m_plot(std::make_shared<RealTimePlotState>())
{
    descriptors.push_back(norv::CompositeDescriptor{FILTER_SET, df::PositionLlh::FIELD_DESCRIPTOR});
    for (uint8_t set : GNSS_DESCRIPTOR_SETS)
        descriptors.push_back(norv::CompositeDescriptor{set, POS});

    auto map = std::make_shared<Widget::LayoutElement>("Filter Status", 1.0f, 0.65f);
    map->showHeading = false;
    map->border = false;
    map->body = [this](Widget::LayoutElement&) {
        const std::string error = m_map.errorText();
        if (!error.empty())
            ImGui::TextColored(COLOR_ERROR, "%s", error.c_str());
        Widget::InteractiveMap(m_map);
    };
    addElement(map, addRow());
    auto altitude = std::make_shared<Widget::LayoutElement>("3D Orientation", 1.0f, 0.35f);
    altitude->showHeading = false;
    altitude->border = false;
    altitude->body = [this](Widget::LayoutElement&) {
        // The device is looked up on each draw and not stored. The cast gives null for no device
        // or one of another type, and drawAltitudePlot then draws nothing.
        drawAltitudePlot(dynamic_cast<Device::NorvDevice*>(Application::getCurrentDevice()));
    };
    addElement(altitude, addRow());

    m_plot->setPlotTitle("WGS84 Altitude");
    m_plot->setAxisLabelY("Meters");
    m_plot->setAxisSettings({
        {"GNSS 1", ImColor(0.90980f, 0.27451f, 0.27451f, 1.0f), false},
        {"GNSS 2", Widget::RealTimePlotState::GREEN, false},
        {"Filter", ImColor(0.18039f, 0.55294f, 0.81961f, 1.0f), false},
        {"Ext GNSS 1", ImColor(1.0f, 0.0f, 1.0f, 1.0f), false},
        {"Ext GNSS 2", ImColor(0.8f, 0.4f, 0.0f, 1.0f), false}, // an orange of 3.8:1 on white
    });

    watchDevices(this, [this](Application::ManagedDevice* device, Application::DeviceManager::CallbackReason reason) {
        deviceChangeCallback(device, reason);
    });
}

RealtimeMapState::~RealtimeMapState()
{
    // The registered callback captures this, so it is withdrawn before the members go away.
    unwatchDevices(this);
}

void RealtimeMapState::draw(ImVec2 size) { Widget::Layout::draw(size); }

bool RealtimeMapState::drawDetailPanel(Device::NorvDevice&)
{
    draw(ImGui::GetContentRegionAvail());
    return true;
}

void RealtimeMapState::hideDetailPanel() { m_map.webEngine().hide(true); }

void RealtimeMapState::deviceChangeCallback(Application::ManagedDevice* device,
                                            Application::DeviceManager::CallbackReason reason)
{
    // The map's script call belongs to the frame thread as much as the rebinding.
    postRebind(m_alive, device, reason, [this](Device::NorvDevice* current, bool currentChanged) {
        // A reconnect of the same device keeps what is on the map, while the plot is rebound in
        // both cases.
        if (currentChanged)
            m_map.clearAll();
        updatePlotDataSource(current);
    });
}

void RealtimeMapState::clearPlotData() const { m_plot->clearPlotData(); }

// With no device this returns before clearing, so the plot keeps its last bindings. Otherwise
// every available position store is bound, including both sets that can feed series 0, and sets
// without a store are skipped.
void RealtimeMapState::updatePlotDataSource(const Device::NorvDevice* device) const
{
    if (!device)
        return;
    clearPlotData();
    for (uint8_t set : GNSS_DESCRIPTOR_SETS)
        if (auto store = device->dataStores().getGnssDataStore(set))
            m_plot->setData(store, set, POS, 0);
    if (auto store = device->dataStores().getFilterDataStore())
        m_plot->setData(store, FILTER_SET, df::PositionLlh::FIELD_DESCRIPTOR, 0);
    if (m_plot->hasBuffers())
        m_plot->setDataAccessCallback(&RealtimeMapState::plotDataAccessCallback);
}

Plot::Point RealtimeMapState::plotDataAccessCallback(int i, void* user)
{
    const Plot::Point none(NAN, NAN);
    const auto* plot = static_cast<const RealTimePlotState*>(user);
    if (!plot)
        return none;
    // The axis index counts drawn series only: find the series it stands for.
    const auto& settings = plot->axisSettings();
    // Disabled series take no axis number, because ++drawn runs only for enabled ones. With GNSS 2
    // disabled, axis 1 is found like this: series 0 makes drawn 0, series 1 is skipped, series 2
    // makes drawn 1, so the point comes from the filter.
    int drawn = -1;
    size_t series = settings.size();
    for (size_t s = 0; s < settings.size(); ++s)
        if (!settings[s].disabled() && ++drawn == int(plot->axisIndex()))
        {
            series = s;
            break;
        }
    // An axis that was not found leaves series at settings.size(), which is 5 with the
    // constructor's settings, so this test also keeps SERIES from being read out of range.
    if (series >= 5)
        return none;
    double t = 0;
    if (series == 2)
    {
        const df::PositionLlh* r = plot->record<df::PositionLlh>(i, FILTER_SET, SERIES[2].field, 0, &t);
        return r ? Plot::Point(t, r->ellipsoid_height) : none;
    }
    const dg::PosLlh* r = plot->record<dg::PosLlh>(i, SERIES[series].set, POS, 0, &t);
    // The fallback is decided for each point, so series 0 still draws on a device that stores
    // positions only in the older set.
    if (!r && series == 0)
        r = plot->record<dg::PosLlh>(i, sets::DATA_GNSS, POS, 0, &t);
    return r ? Plot::Point(t, r->ellipsoid_height) : none;
}

void RealtimeMapState::drawAltitudePlot(Device::NorvDevice* device) const
{
    if (!device)
        return;
    const auto features = device->featuresSnapshot();
    const std::array<bool, 5> enabled = altitudeSeriesEnabled(features.get());
    // Set again on every draw, so the series follow the feature snapshot. It has to come before
    // the plot is drawn, since the callback counts the enabled series.
    for (size_t s = 0; s < enabled.size(); ++s)
        m_plot->disablePlotAxis(s, !enabled[s]);
    Widget::RealTimePlot(*m_plot);
}

} // namespace View::Tab
