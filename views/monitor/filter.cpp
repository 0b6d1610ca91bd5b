/*
 * Builds the filter view: status tables and a 3D attitude model in the top row, time plots in the
 * bottom one. A table of plot specs pairs each plot's setup with a reader that turns a stored
 * record into a point, and m_plots runs parallel to it by index. updatePlotDataSource clears the
 * plots and points them at a device's filter data store, while status and attitude are read from
 * the current device at drawing time. The attitude is taken from whichever of Euler angles,
 * quaternion or matrix has the latest timestamp.
 */
#include "views/monitor/filter.h"

#include "app/application_log.h"
#include "app/state.h"
#include "app/text_format.h"
#include "device/norv_device.h"
#include "protocol/data_filter.h"
#include "views/monitor/filter_panels.h"
#include "widgets/toolkit/number_input.h"
#include "views/monitor/realtime_plot_init.h"
#include "widgets/data_stream_helper.h"
#include "protocol/generated/set_numbers.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

namespace View::Tab {

namespace df = norv::data_filter;

//============================================================================
// attitude
//============================================================================

EulerAngles chooseFilterAttitude(const Stamped<std::array<float, 3>>& euler,
                                 const Stamped<std::array<float, 4>>& quaternion,
                                 const Stamped<std::array<float, 9>>& matrix)
{
    // An absent record is older than any stored one.
    const double tE = euler.value ? euler.timestamp : -1;
    const double tQ = quaternion.value ? quaternion.timestamp : -1;
    const double tM = matrix.value ? matrix.timestamp : -1;
    // Euler angles must be strictly newer than both others, so ties go to the matrix first and
    // then to the quaternion. With all three at time 5, both comparisons fail and the matrix is
    // used; with Euler angles and quaternion at 5 and no matrix, the quaternion wins because 5 >
    // -1.
    if (euler.value && tE > tQ && tE > tM)
        return EulerAngles{(*euler.value)[0], (*euler.value)[1], (*euler.value)[2]};
    if (quaternion.value && tQ > tM)
        return eulerFromQuaternion(*quaternion.value);
    if (matrix.value)
        return eulerFromTransposedMatrix(*matrix.value);
    return {};
}

EulerAngles latestFilterAttitude(const Device::DataBuffer& buffer)
{
    using Widget::Filter::readLatest;
    Stamped<std::array<float, 3>> euler;
    Stamped<std::array<float, 4>> quaternion;
    Stamped<std::array<float, 9>> matrix;
    if (const auto e = readLatest<df::EulerAngles>(buffer); e.value)
    {
        euler.value = std::array<float, 3>{e.value->roll, e.value->pitch, e.value->yaw};
        euler.timestamp = e.timestamp;
    }
    if (const auto q = readLatest<df::AttitudeQuaternion>(buffer); q.value)
    {
        quaternion.value = std::array<float, 4>{q.value->q[0], q.value->q[1], q.value->q[2], q.value->q[3]};
        quaternion.timestamp = q.timestamp;
    }
    if (const auto m = readLatest<df::AttitudeDcm>(buffer); m.value)
    {
        std::array<float, 9> values{};
        // Copied in stored order, since the conversion in chooseFilterAttitude does the transposed
        // reading itself.
        for (size_t i = 0; i < 9; ++i)
            values[i] = m.value->dcm[i];
        matrix.value = values;
        matrix.timestamp = m.timestamp;
    }
    EulerAngles chosen = chooseFilterAttitude(euler, quaternion, matrix);
    // The chosen record is a newest one, so this maximum is its own time. With nothing stored it
    // is 0, which drawOrientation takes as no attitude.
    chosen.timestamp = std::max({euler.value ? euler.timestamp : 0.0, quaternion.value ? quaternion.timestamp : 0.0,
                                 matrix.value ? matrix.timestamp : 0.0});
    return chosen;
}

//============================================================================
// plots
//============================================================================

namespace {

using Plot_ = Widget::RealTimePlotState;
using Init = std::function<void(Widget::PlottableGroupState&, std::shared_ptr<Plot_>&)>;
using Read = std::function<Plot::Point(const std::optional<Widget::DataPoint>&, uint16_t)>;

constexpr double RAD_TO_DEG = 180.0 / M_PI;
constexpr double DEG_PER_RAD = 57.29577951308232;

// The recipe for one plot. init sets the plot up in the group, field and receiver select the
// records that feed it, bind installs the reader for whole windows and read converts a single
// stored entry. bind and read are made from the same value function, so both give the same point
// for a record.
struct PlotSpec
{
    Init init;
    uint8_t field;
    uint8_t receiver; // 0: bound at index 0 for every device
    std::function<void(Plot_&)> bind;
    Read read;
};

// Turns a stored entry into a point of time and value. A missing entry gives the origin; an entry
// that holds another type than T keeps its time and reads 0, because the pointer form of any_cast
// returns null instead of throwing.
template<class T, class Value>
Plot::Point pointOf(const std::optional<Widget::DataPoint>& entry, uint16_t axis, const Value& value)
{
    if (!entry)
        return Plot::Point(0, 0);
    const T* record = std::any_cast<T>(&entry->first);
    return Plot::Point(entry->second, record ? value(*record, axis) : 0.0);
}

// T supplies both the field descriptor to subscribe to and the type to cast to, so the two can't
// drift apart. `value` maps a record and an axis index to a number in the plot's unit; the
// closures copy it because they outlive this call.
template<class T, class Value>
PlotSpec spec(Init init, uint8_t receiver, Value value)
{
    PlotSpec s;
    s.init = std::move(init);
    s.field = T::FIELD_DESCRIPTOR;
    s.receiver = receiver;
    s.read = [value](const std::optional<Widget::DataPoint>& entry, uint16_t axis) {
        return pointOf<T>(entry, axis, value);
    };
    s.bind = [value](Plot_& plot) {
        // Windows of T are read in one pass; anything else point by point.
        plot.setRecordAccess<T>(value, [value](int i, void* self) {
            // The cast is unchecked: `self` has to be the plot that is being read.
            const auto* p = static_cast<const Plot_*>(self);
            double t = NAN;
            // firstRecord also fills in t. When it yields no T, the entry goes through pointOf and
            // gets the same zero handling as a single read.
            if (const T* r = p->firstRecord<T>(i, &t))
                return Plot::Point(t, value(*r, p->axisIndex()));
            return pointOf<T>(p->getFirstDataPoint(i), p->axisIndex(), value);
        });
    };
    return s;
}

// Component readers; a series past the third reads 0.
template<class T>
double ned(const T& r, uint16_t axis)
{
    return axis == 0 ? r.north : axis == 1 ? r.east : axis == 2 ? r.down : 0.0;
}

template<class T>
double rollPitchYawDeg(const T& r, uint16_t axis)
{
    // Records hold radians: a pitch of 0.1 plots as about 5.73 degrees.
    return axis == 0 ? r.roll * DEG_PER_RAD : axis == 1 ? r.pitch * DEG_PER_RAD : axis == 2 ? r.yaw * DEG_PER_RAD : 0.0;
}

template<class V>
double component(const V& v, uint16_t axis, double scale)
{
    // The axis is tested before indexing, so a fourth series reads 0 instead of running past the
    // three elements. With the degree scale, a gyro bias of 0.01 rad/s gives about 0.573.
    return axis < 3 ? double(v[axis]) * scale : 0.0;
}

// Accelerations in g of 9.8 m/s^2, divided in single precision.
double inG(const norv::Vector3f& v, uint16_t axis) { return axis < 3 ? double(v[axis] / 9.8f) : 0.0; }

// The closure keeps the pointer, not the text, so yLabel has to live as long as the spec table;
// string literals do. The same holds for rpyInit and plainInit, whose other labels are copied
// strings.
template<class T>
Init nedInit(const char* yLabel)
{
    return [yLabel](Widget::PlottableGroupState& g, std::shared_ptr<Plot_>& p) {
        initializeNedRealtimePlot<T>(g, p, yLabel);
    };
}

template<class T>
Init rpyInit(const char* yLabel)
{
    return [yLabel](Widget::PlottableGroupState& g, std::shared_ptr<Plot_>& p) {
        initializeRollPitchYawRealtimePlot<T>(g, p, yLabel);
    };
}

// `single`: one series of that label in red instead of X, Y, Z.
template<class T>
Init plainInit(const char* yLabel, std::string suffix = "", std::string single = "")
{
    return [yLabel, suffix, single](Widget::PlottableGroupState& g, std::shared_ptr<Plot_>& p) {
        initializeRealtimePlot<T>(g, p, yLabel, suffix);
        // Has to follow the call above, which fills p. Plots with a single label read one scalar
        // and ignore the axis, so three series would show the same curve.
        if (!single.empty())
            p->setAxisSettings({Plot_::AxisSettings(single, Plot_::RED, false)});
    };
}

// With a null prefix and receiver 2 the result is "GNSS 2"; a prefix is put in front in its pretty
// form, followed by a space.
std::string receiverSuffix(const char* prefix, int receiver)
{
    std::string s = prefix ? Utility::prettyName(prefix) + " " : std::string();
    return s + "GNSS " + std::to_string(receiver);
}

// An entry's position is its index in m_plots and in readPoint, so inserting one shifts all that
// follow. The table has 18 entries, and PLOT_COUNT must not exceed that, as the loops over it
// index the table unchecked.
std::vector<PlotSpec> plotSpecs()
{
    std::vector<PlotSpec> t;
    t.push_back(spec<df::RelPosNed>(nedInit<df::RelPosNed>("Meters"), 0, [](const df::RelPosNed& r, uint16_t a) {
        return component(r.relative_position, a, 1.0);
    }));
    t.push_back(spec<df::PositionLlhUncertainty>(nedInit<df::PositionLlhUncertainty>("Meters"), 0,
                                                 ned<df::PositionLlhUncertainty>));
    t.push_back(spec<df::VelocityNed>(nedInit<df::VelocityNed>("m/s"), 0, ned<df::VelocityNed>));
    t.push_back(spec<df::VelocityNedUncertainty>(nedInit<df::VelocityNedUncertainty>("m/s"), 0,
                                                 ned<df::VelocityNedUncertainty>));
    t.push_back(spec<df::EulerAngles>(rpyInit<df::EulerAngles>("Deg"), 0, rollPitchYawDeg<df::EulerAngles>));
    t.push_back(spec<df::EulerAnglesUncertainty>(rpyInit<df::EulerAnglesUncertainty>("Deg"), 0,
                                                 rollPitchYawDeg<df::EulerAnglesUncertainty>));
    t.push_back(spec<df::GyroBias>(plainInit<df::GyroBias>("Deg/s"), 0, [](const df::GyroBias& r, uint16_t a) {
        return component(r.bias, a, RAD_TO_DEG);
    }));
    t.push_back(spec<df::AccelBias>(plainInit<df::AccelBias>("Gs"), 0,
                                    [](const df::AccelBias& r, uint16_t a) { return inG(r.bias, a); }));
    t.push_back(spec<df::CompAccel>(plainInit<df::CompAccel>("Gs"), 0,
                                    [](const df::CompAccel& r, uint16_t a) { return inG(r.accel, a); }));
    t.push_back(spec<df::CompAngularRate>(plainInit<df::CompAngularRate>("Deg/s"), 0,
                                          [](const df::CompAngularRate& r, uint16_t a) {
                                              return component(r.gyro, a, RAD_TO_DEG);
                                          }));
    t.push_back(spec<df::AntennaOffsetCorrection>(plainInit<df::AntennaOffsetCorrection>("Meters"), 0,
                                                  [](const df::AntennaOffsetCorrection& r, uint16_t a) {
                                                      return component(r.offset, a, 1.0);
                                                  }));
    // The same field is plotted once for each of receivers 1 and 2, at indices 11 and 12. The
    // nonzero receiver number later selects that receiver's records, and the suffix tells the
    // plots apart.
    for (uint8_t r : {1, 2})
        t.push_back(spec<df::MultiAntennaOffsetCorrection>(
            plainInit<df::MultiAntennaOffsetCorrection>("Meters", receiverSuffix(nullptr, r)), r,
            [](const df::MultiAntennaOffsetCorrection& rec, uint16_t a) { return component(rec.offset, a, 1.0); }));
    for (uint8_t r : {1, 2})
        t.push_back(spec<df::ClockCorrection>(
            plainInit<df::ClockCorrection>("Sec", receiverSuffix("bias", r), Utility::prettyName("bias")), r,
            [](const df::ClockCorrection& rec, uint16_t) { return double(rec.bias); }));
    // Reads the same clock records as the loop above but takes the drift. Two separate loops put
    // both bias plots (13 and 14) before both drift plots (15 and 16).
    for (uint8_t r : {1, 2})
        t.push_back(spec<df::ClockCorrection>(
            plainInit<df::ClockCorrection>("Sec/Sec", receiverSuffix("bias_drift", r),
                                           Utility::prettyName("bias_drift")),
            r, [](const df::ClockCorrection& rec, uint16_t) { return double(rec.bias_drift); }));
    t.push_back(spec<df::OdometerScaleFactorError>(
        plainInit<df::OdometerScaleFactorError>("Dimensionless", "", "Odometer Scale Factor Error"), 0,
        [](const df::OdometerScaleFactorError& r, uint16_t) { return double(r.scale_factor_error); }));
    return t;
}

const std::vector<PlotSpec>& specs()
{
    // Built on first use and shared by every FilterState; the language runs the initialiser once
    // even if several threads arrive together. The table is constant, so anything specific to a
    // device belongs in the plots.
    static const std::vector<PlotSpec> table = plotSpecs();
    return table;
}

} // namespace

FilterState::FilterState() : Widget::SplitViewContent("Filter", false, true)
{
    std::string error;
    // A model that fails to load is only logged; status and plots work without it.
    if (!m_orientation.loadModel(Widget::defaultDeviceModelPath(), &error))
        Application::logWarning("Filter: device model not loaded: %s\n", error.c_str());
    descriptors.push_back(norv::CompositeDescriptor{norv::sets::DATA_FILTER, 0x00});
    initializePlots();

    const size_t top = addRow();
    auto status = std::make_shared<Widget::LayoutElement>("Filter Status", 1.0f, 1.0f);
    // The bodies look the current device up at each draw, so the layout needs no rebuilding when
    // another one is selected. They capture `this`, so the elements must not be used after this
    // state is gone.
    status->body = [this](Widget::LayoutElement& element) {
        drawStatus(dynamic_cast<Device::NorvDevice*>(Application::getCurrentDevice()), element.expanded);
    };
    status->scrollX = true;
    addElement(status, top);
    auto attitude = std::make_shared<Widget::LayoutElement>("3D Orientation", 1.0f, 1.0f);
    attitude->body = [this](Widget::LayoutElement&) {
        drawOrientation(dynamic_cast<Device::NorvDevice*>(Application::getCurrentDevice()));
    };
    addElement(attitude, top);
    const size_t bottom = addRow();
    auto plots = std::make_shared<Widget::LayoutElement>("Estimated State Plots", 3.0f, 1.0f);
    plots->body = [this](Widget::LayoutElement&) { Widget::PlottableGroup(m_group); };
    addElement(plots, bottom);
}

FilterState::~FilterState() = default;

void FilterState::initializePlots()
{
    m_group = Widget::PlottableGroupState();
    m_group.check = true;
    const auto& table = specs();
    // Fills every m_plots entry. clearPlotData and updatePlotDataSource dereference them without a
    // null test, so this has to run first, as the constructor ensures.
    for (size_t k = 0; k < PLOT_COUNT; ++k)
        table[k].init(m_group, m_plots[k]);
}

void FilterState::clearPlotData()
{
    for (auto& plot : m_plots)
        plot->clearPlotData();
}

Plot::Point FilterState::readPoint(size_t plot, const std::optional<Widget::DataPoint>& entry, uint16_t axis)
{
    // Goes through the same value function as the bound plots. An index of PLOT_COUNT or more
    // gives the origin instead of reading past the table.
    return plot < PLOT_COUNT ? specs()[plot].read(entry, axis) : Plot::Point(0, 0);
}

void FilterState::updatePlotDataSource(Device::NorvDevice* device)
{
    // A null device changes nothing, so the earlier curves and binding stay. A device without a
    // store does get its plots cleared and the null store passed to the binding.
    if (!device)
        return;
    clearPlotData();
    auto store = device->dataStores().getFilterDataStore();
    m_binding.setStore(store);
    if (!store)
        return;
    const auto features = device->featuresSnapshot();
    const auto& table = specs();
    for (size_t k = 0; k < PLOT_COUNT; ++k)
    {
        const PlotSpec& s = table[k];
        if (s.receiver == 0)
            m_plots[k]->setData(store, norv::sets::DATA_FILTER, s.field, 0);
        // Only receivers 1 and 2 have plots; other ids are skipped.
        else if (features && std::find(features->receiverIds.begin(), features->receiverIds.end(), s.receiver) !=
                                 features->receiverIds.end())
            m_plots[k]->setData(store, norv::sets::DATA_FILTER, s.field, s.receiver);
        else
            continue;
        // Reached only by plots that were just given a source. With receiver ids {1}, the second
        // receiver's antenna, bias and drift plots are skipped and stay empty after the clear
        // above; without a feature list this applies to both receivers.
        s.bind(*m_plots[k]);
    }
}

void FilterState::deviceChangeCallback(Application::ManagedDevice* device,
                                       Application::DeviceManager::CallbackReason reason)
{
    // Only the store binding is told here; pointing the plots at another device is the work of
    // updatePlotDataSource.
    m_binding.deviceChanged(device, reason);
}

void FilterState::drawStatus(Device::NorvDevice* device, bool expanded)
{
    Widget::Filter::Status(device);
    ImGui::Spacing();
    Widget::Filter::PVA(device, m_refFrame);
    if (expanded)
    {
        Widget::Filter::DualAntennaStatus(device);
        Widget::Filter::AidingSummary(device);
    }
}

void FilterState::drawOrientation(Device::NorvDevice* device)
{
    Widget::Freshness age = Widget::Freshness::never();
    if (device)
    {
        const auto features = device->featuresSnapshot();
        if (features && features->isSupported(df::EulerAngles::DESCRIPTOR))
        {
            const EulerAngles e = latestFilterAttitude(*device->dataBuffer());
            m_orientation.setOrientationEuler(float(e.roll), float(e.pitch), float(e.yaw));
            // A timestamp of 0 means that none of the three records was found, so the first
            // argument reports that there is no value to age.
            age = Widget::freshnessOf(e.timestamp > 0, e.timestamp, Widget::Filter::STALE_MS);
        }
    }
    // Names the same three records that latestFilterAttitude reads; keep the two in step.
    if (Widget::DataStreamHelper(device, {df::EulerAngles::DESCRIPTOR, df::AttitudeQuaternion::DESCRIPTOR,
                                          df::AttitudeDcm::DESCRIPTOR}))
    {
        Widget::Orientation3D(m_orientation);
        Widget::ModelAgeMark(age);
    }
}

void FilterState::drawMap(Device::NorvDevice* device)
{
    if (!device)
        return;
    const auto features = device->featuresSnapshot();
    // Either position record is enough, relative or geographic; a device without a feature list
    // gets no map.
    if (features && (features->isSupported(df::RelPosNed::DESCRIPTOR) ||
                     features->isSupported(df::PositionLlh::DESCRIPTOR)))
        Widget::LocalMap3D(m_map);
}

bool FilterState::drawDetailPanel(Device::NorvDevice&)
{
    // Draws the rows laid out by the constructor into the space that is left. The device argument
    // is not needed, since the element bodies find the current device themselves.
    draw(ImGui::GetContentRegionAvail());
    return true;
}

} // namespace View::Tab
