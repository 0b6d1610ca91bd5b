/*
 * Creates the plots of the GNSS section once, in the constructor, and afterwards changes just the
 * data they read. Five slots, one per receiver descriptor set, index the set table and the plot
 * arrays alike. A plot is held both by its array and by a group's entry list, so binding it
 * through the array changes the one that is drawn. A device change runs from deviceChangeCallback
 * through postRebind to updatePlotDataSource, which clears the plots and points them at the
 * device's stores. The upper panels draw from the current device through Widget::GNSS or the sky
 * group.
 */
#include "views/monitor/gnss.h"

#include "app/state.h"
#include "device/norv_device.h"
#include "protocol/data_gnss.h"
#include "protocol/generated/set_numbers.h"
#include "views/monitor/device_rebind.h"
#include "views/monitor/gnss_panels.h"

#include <functional>

namespace View::Tab {

namespace sets = norv::sets;

namespace dg = norv::data_gnss;
using Widget::RealTimePlotState;

// The position in this array is the slot number used throughout the class. Each set listed here
// needs an entry in GNSS_NAMES, because slotTitle looks names up with at(), which throws on a
// missing key.
const std::array<uint8_t, GNSSState::SLOTS> GNSSState::GNSS_DESCRIPTOR_SETS = {
    sets::DATA_GNSS, sets::DATA_GNSS1, sets::DATA_GNSS2, sets::DATA_GNSS4, sets::DATA_GNSS5};
const std::map<uint8_t, const char*> GNSSState::GNSS_NAMES = {{sets::DATA_GNSS, ""},
                                                               {sets::DATA_GNSS1, "GNSS 1"},
                                                               {sets::DATA_GNSS2, "GNSS 2"},
                                                               {sets::DATA_GNSS4, "Ext GNSS 1"},
                                                               {sets::DATA_GNSS5, "Ext GNSS 2"}};

namespace {

constexpr uint8_t FIELD_SATELLITE_STATUS = dg::SatelliteStatus::FIELD_DESCRIPTOR;
constexpr uint8_t FIELD_RAW = dg::Raw::FIELD_DESCRIPTOR;

// T is named by the caller and F deduced. The result is a function that installs a reader of T on
// a plot, so one reader serves the plots of five slots. T must be the record type of the field the
// plot is bound to.
template<class T, class F>
std::function<void(RealTimePlotState&)> access(F values)
{
    return [values](RealTimePlotState& plot) {
        plot.setRecordAccess<T>([values](const T& r, uint16_t axis) { return values(r, axis); });
    };
}

// Colours repeat after three labels: a fourth would be red again. The label's position is the axis
// number the readers in updatePlotDataSource receive, so the two orders must agree.
std::vector<RealTimePlotState::AxisSettings> axes(std::initializer_list<const char*> labels)
{
    const ImColor colours[3] = {RealTimePlotState::RED, RealTimePlotState::GREEN, RealTimePlotState::BLUE};
    std::vector<RealTimePlotState::AxisSettings> settings;
    size_t i = 0;
    for (const char* label : labels)
        settings.emplace_back(label, colours[i++ % 3], false);
    return settings;
}

} // namespace

// Slot 0 returns the base unchanged, even when empty. With "Height", slot 3 gives "Height (Ext
// GNSS 1)"; with an empty base, slot 1 gives just "GNSS 1". The slot must be below SLOTS, as the
// array access is unchecked.
std::string GNSSState::slotTitle(const std::string& base, size_t slot)
{
    const char* name = GNSS_NAMES.at(GNSS_DESCRIPTOR_SETS[slot]);
    if (slot == 0)
        return base;
    if (base.empty())
        return name;
    return base + " (" + name + ")";
}

GNSSState::GNSSState() : Widget::SplitViewContent("GNSS", false, true)
{
    for (uint8_t set : GNSS_DESCRIPTOR_SETS)
        descriptors.push_back(norv::CompositeDescriptor{set, 0});
    // The plots are made before the device watch starts, so a rebind finds the arrays filled.
    initializePlots();
    // The callback holds a raw this; the destructor ends the watch under the same key.
    watchDevices(this, [this](Application::ManagedDevice* device, Application::DeviceManager::CallbackReason reason) {
        deviceChangeCallback(device, reason);
    });

    const size_t top = addRow();
    auto summary = std::make_shared<Widget::LayoutElement>("Summary", 1.0f, 1.0f);
    summary->body = [](Widget::LayoutElement&) { Widget::GNSS::Summary(true); };
    summary->scrollX = true;
    addElement(summary, top);
    auto sky = std::make_shared<Widget::LayoutElement>("Sky Plot", 1.0f, 1.0f);
    sky->body = [this](Widget::LayoutElement&) {
        // Without a current device the sky group is skipped, while the time plots below are drawn
        // regardless.
        if (Application::getCurrentDevice())
            Widget::PlottableGroup(m_skyGroup);
    };
    addElement(sky, top);
    auto rtk = std::make_shared<Widget::LayoutElement>("RTK", 1.0f, 1.0f);
    rtk->body = [](Widget::LayoutElement&) { Widget::GNSS::RTK(); };
    rtk->scrollX = true;
    addElement(rtk, top);
    const size_t bottom = addRow();
    auto plots = std::make_shared<Widget::LayoutElement>("GNSS Plots", 3.0f, 1.0f);
    plots->body = [this](Widget::LayoutElement&) { Widget::PlottableGroup(m_group); };
    addElement(plots, bottom);
}

GNSSState::~GNSSState()
{
    unwatchDevices(this);
}

// Starts from fresh groups, so a second call would replace the entries instead of doubling them.
// The main group ends up with 35 entries: 5 signal plots, then 6 quantities of 5 slots.
void GNSSState::initializePlots()
{
    m_group = Widget::PlottableGroupState();
    m_group.check = true;
    m_skyGroup = Widget::PlottableGroupState();
    m_skyGroup.check = true;

    for (size_t k = 0; k < SLOTS; ++k)
    {
        auto plot = std::make_shared<Widget::SignalStrengthPlotState>();
        plot->title = slotTitle("Signal Strength", k);
        plot->addDescriptor(norv::CompositeDescriptor{GNSS_DESCRIPTOR_SETS[k], FIELD_RAW});
        m_signal[k] = plot;
        m_group.entries.push_back({plot, plot->title});
    }
    // Makes one quantity's plots for the five slots, which keeps them next to each other in the
    // group. Several quantities may share a field: the velocity record feeds three of them.
    auto row = [&](Plots<RealTimePlotState>& plots, uint8_t field, const std::string& base, const char* yLabel,
                   std::vector<RealTimePlotState::AxisSettings> settings) {
        for (size_t k = 0; k < SLOTS; ++k)
        {
            auto plot = std::make_shared<RealTimePlotState>();
            const std::string title = slotTitle(base, k);
            plot->setPlotTitle(title);
            plot->setAxisLabelY(yLabel);
            plot->addDescriptor(norv::CompositeDescriptor{GNSS_DESCRIPTOR_SETS[k], field});
            if (!settings.empty())
                plot->setAxisSettings(settings);
            plots[k] = plot;
            m_group.entries.push_back({plot, title});
        }
    };
    row(m_height, dg::PosLlh::FIELD_DESCRIPTOR, "Height", "Meters", axes({"WGS84 Ellipsoid", "Mean Sea Level"}));
    row(m_posAccuracy, dg::PosLlh::FIELD_DESCRIPTOR, "NED Position Accuracy 1-sigma", "Meters",
        axes({"Horizontal", "Vertical"}));
    row(m_velocity, dg::VelNed::FIELD_DESCRIPTOR, "NED Velocity", "m/s", axes({"North", "East", "Down"}));
    row(m_course, dg::VelNed::FIELD_DESCRIPTOR, "Course Over Ground", "Deg", axes({"COG"}));
    row(m_velAccuracy, dg::VelNed::FIELD_DESCRIPTOR, "NED Velocity Accuracy 1-sigma", "Accuracy",
        axes({"Speed (m/s)", "COG (deg)"}));
    row(m_dop, dg::Dop::FIELD_DESCRIPTOR, "Dilution of Precision", "Dimensionless", axes({"GDOP", "PDOP", "TDOP"}));

    for (size_t k = 0; k < SLOTS; ++k)
    {
        auto plot = std::make_shared<Widget::GnssSkyPlotState>();
        // Slot 0 gets an empty title here, since the base is empty.
        plot->title = slotTitle("", k);
        plot->addDescriptor(norv::CompositeDescriptor{GNSS_DESCRIPTOR_SETS[k], FIELD_SATELLITE_STATUS});
        m_sky[k] = plot;
        m_skyGroup.entries.push_back({plot, plot->title});
    }
}

// Dereferences the plots unchecked, so initializePlots must have run. It can be const because the
// arrays hold pointers, and the plots behind them stay mutable.
void GNSSState::clearPlotData() const
{
    for (const auto* plots : {&m_height, &m_posAccuracy, &m_velocity, &m_velAccuracy, &m_course, &m_dop})
        for (const auto& plot : *plots)
            plot->clearPlotData();
    for (const auto& plot : m_signal)
        plot->clearPlotData();
    for (const auto& plot : m_sky)
        plot->clearPlotData();
}

void GNSSState::updatePlotDataSource(const Device::NorvDevice* device) const
{
    // With no device the function returns before the clear, so the plots keep their last binding.
    if (!device)
        return;
    clearPlotData();
    using P = dg::PosLlh;
    using V = dg::VelNed;
    using D = dg::Dop;
    // Axis 0 is the ellipsoid height and axis 1 the mean sea level height, in the order of the
    // labels. An axis past those reads 0.
    const auto height = access<P>([](const P& r, uint16_t a) {
        return a == 0 ? r.ellipsoid_height : a == 1 ? r.msl_height : 0.0;
    });
    const auto posAccuracy = access<P>([](const P& r, uint16_t a) {
        return a == 0 ? double(r.horizontal_accuracy) : a == 1 ? double(r.vertical_accuracy) : 0.0;
    });
    // The bound on the axis keeps the index inside the three-element velocity array.
    const auto velocity = access<V>([](const V& r, uint16_t a) { return a < 3 ? double(r.v[a]) : 0.0; });
    const auto course = access<V>([](const V& r, uint16_t) { return double(r.heading); });
    const auto velAccuracy = access<V>([](const V& r, uint16_t a) {
        return a == 0 ? double(r.speed_accuracy) : a == 1 ? double(r.heading_accuracy) : 0.0;
    });
    const auto dop = access<D>([](const D& r, uint16_t a) {
        return a == 0 ? double(r.gdop) : a == 1 ? double(r.pdop) : a == 2 ? double(r.tdop) : 0.0;
    });

    for (size_t k = 0; k < SLOTS; ++k)
    {
        const uint8_t set = GNSS_DESCRIPTOR_SETS[k];
        // A slot whose store is missing is skipped after the clear and stays without new data.
        auto store = device->dataStores().getGnssDataStore(set);
        if (!store)
            continue;
        // The plots share the buffers: a store dropped by a disconnect leaves
        // them valid until the next binding.
        for (unsigned i = 1; i <= 255; ++i)
        {
            // Indices 1 to 255 get a buffer each, while the time plots below use index 0. The
            // counter is unsigned because a uint8_t would wrap from 255 to 0 and the loop would
            // not end.
            m_signal[k]->buffers[uint8_t(i)] = store->getBuffer(set, FIELD_RAW, uint16_t(i));
            m_sky[k]->buffers[uint8_t(i)] = store->getBuffer(set, FIELD_SATELLITE_STATUS, uint16_t(i));
        }
        auto bind = [&](const std::shared_ptr<RealTimePlotState>& plot, uint8_t field,
                        const std::function<void(RealTimePlotState&)>& how) {
            plot->setData(store, set, field, 0);
            how(*plot);
        };
        bind(m_height[k], P::FIELD_DESCRIPTOR, height);
        bind(m_posAccuracy[k], P::FIELD_DESCRIPTOR, posAccuracy);
        bind(m_velocity[k], V::FIELD_DESCRIPTOR, velocity);
        bind(m_course[k], V::FIELD_DESCRIPTOR, course);
        bind(m_velAccuracy[k], V::FIELD_DESCRIPTOR, velAccuracy);
        bind(m_dop[k], D::FIELD_DESCRIPTOR, dop);
    }
}

void GNSSState::deviceChangeCallback(Application::ManagedDevice* device,
                                     Application::DeviceManager::CallbackReason reason)
{
    // The plots are not touched here: the work is handed to postRebind together with m_alive. A
    // null device is accepted, as updatePlotDataSource returns on it.
    postRebind(m_alive, device, reason, [this](Device::NorvDevice* current, bool) { updatePlotDataSource(current); });
}

bool GNSSState::drawDetailPanel(Device::NorvDevice&)
{
    // The device argument is unused; the panels look up the current device themselves.
    draw(ImGui::GetContentRegionAvail());
    return true;
}

} // namespace View::Tab
