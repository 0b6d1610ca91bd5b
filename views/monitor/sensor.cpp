/*
 * Shows sensor readings, a 3D attitude model and a tabbed group of plots for the current device.
 * The plots come from one table, specs(): initializePlots makes a plot for each row and
 * updatePlotDataSource later binds it by the same index. The attitude takes another path: on each
 * draw drawOrientation has latestAttitude read the stored Euler, quaternion and matrix records,
 * chooseAttitude picks one by timestamp, and the two converters bring the latter forms to roll,
 * pitch and yaw in radians.
 */
#include "views/monitor/sensor.h"

#include "app/application_log.h"
#include "app/state.h"
#include "device/norv_device.h"
#include "protocol/data_sensor.h"
#include "protocol/data_shared.h"
#include "views/monitor/device_rebind.h"
#include "views/monitor/filter_panels.h"
#include "views/monitor/sensor_data.h"
#include "widgets/toolkit/number_input.h"
#include "widgets/data_stream_helper.h"
#include "protocol/generated/set_numbers.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

namespace View::Tab {

namespace ds = norv::data_sensor;

//============================================================================
// attitude
//============================================================================

EulerAngles eulerFromQuaternion(const std::array<float, 4>& q)
{
    // The elements are ordered w, x, y, z, and the result is in radians. The identity (1, 0, 0, 0)
    // gives zero for all three angles.
    const double w = q[0], x = q[1], y = q[2], z = q[3];
    EulerAngles e;
    e.roll = std::atan2(2.0 * (w * x + y * z), 1.0 - 2.0 * (x * x + y * y));
    // Rounding can push the sine slightly past 1, where asin returns NaN, so the argument is
    // clamped first.
    e.pitch = std::asin(std::clamp(2.0 * (w * y - z * x), -1.0, 1.0));
    // For q = (0.7071, 0, 0, 0.7071) this is atan2(1, 0), a yaw of 90 degrees.
    e.yaw = std::atan2(2.0 * (w * z + x * y), 1.0 - 2.0 * (y * y + z * z));
    return e;
}

// Indexing by c * 3 + r undoes the transposition: R(2, 1) comes from m[5] and R(1, 0) from m[1].
// The angles follow the same convention as eulerFromQuaternion, so the model does not jump when
// the source record changes.
EulerAngles eulerFromTransposedMatrix(const std::array<float, 9>& m)
{
    // R[r][c] = M[c][r]
    auto R = [&](int r, int c) { return double(m[size_t(c * 3 + r)]); };
    EulerAngles e;
    e.pitch = -std::asin(std::clamp(R(2, 0), -1.0, 1.0));
    // The elements are floats, and the largest float below 1 is about 1 - 6e-8, so the other
    // branch is taken only when the magnitude is 1 or more. There the arguments of both atan2
    // calls would vanish and roll and yaw could not be told apart.
    if (std::abs(R(2, 0)) < 1.0 - 1e-9)
    {
        e.roll = std::atan2(R(2, 1), R(2, 2));
        e.yaw = std::atan2(R(1, 0), R(0, 0));
    }
    else
    {
        // Gimbal lock: only yaw - roll (or yaw + roll) is defined; put it all in yaw.
        e.roll = 0;
        e.yaw = std::atan2(-R(0, 1), R(1, 1));
    }
    return e;
}

// The newest record wins, and the order of the tests settles ties. Euler angles must be strictly
// newer than both others to win at once. With Euler and quaternion at 5 and the matrix at 3, the
// quaternion is taken; with quaternion and matrix at 5 and Euler at 3, the matrix is. With no
// values at all the result is a default EulerAngles.
EulerAngles chooseAttitude(const Stamped<std::array<float, 3>>& euler, const Stamped<std::array<float, 4>>& quaternion,
                           const Stamped<std::array<float, 9>>& matrix)
{
    const double tE = euler.timestamp, tQ = quaternion.timestamp, tM = matrix.timestamp;
    auto fromEuler = [&] {
        EulerAngles e;
        e.roll = (*euler.value)[0];
        e.pitch = (*euler.value)[1];
        e.yaw = (*euler.value)[2];
        return e;
    };
    if (euler.value && tE > tM && tE > tQ)
        return fromEuler();
    if (quaternion.value && tQ > tM)
        return eulerFromQuaternion(*quaternion.value);
    if (matrix.value && tM > tE)
        return eulerFromTransposedMatrix(*matrix.value);
    // Reached on a tie of Euler and matrix, where the angles are used as they are and need no
    // conversion. At 5, 5 and a quaternion at 4 or 5, this returns the Euler record.
    if (euler.value && matrix.value && tE == tM && tE >= tQ)
        return fromEuler();
    return {};
}

// Each value is set only when its read succeeds, and an empty one is how chooseAttitude knows that
// the record is absent.
EulerAngles latestAttitude(const Device::DataBuffer& buffer)
{
    Stamped<std::array<float, 3>> euler;
    Stamped<std::array<float, 4>> quaternion;
    Stamped<std::array<float, 9>> matrix;
    ds::CompEulerAngles e;
    if (buffer.getStoredData(e, euler.timestamp))
        euler.value = std::array<float, 3>{e.roll, e.pitch, e.yaw};
    ds::CompQuaternion q;
    if (buffer.getStoredData(q, quaternion.timestamp))
        quaternion.value = std::array<float, 4>{q.q[0], q.q[1], q.q[2], q.q[3]};
    ds::CompOrientationMatrix m;
    if (buffer.getStoredData(m, matrix.timestamp))
    {
        std::array<float, 9> values{};
        for (size_t i = 0; i < 9; ++i)
            values[i] = m.m[i];
        matrix.value = values;
    }
    EulerAngles chosen = chooseAttitude(euler, quaternion, matrix);
    // Records that were not read count as 0, so the stamp is that of the newest record present,
    // and 0 means there is no attitude yet. drawOrientation relies on that zero. Euler at 10 and a
    // quaternion at 12 without a matrix give 12.
    chosen.timestamp = std::max({euler.value ? euler.timestamp : 0.0, quaternion.value ? quaternion.timestamp : 0.0,
                                 matrix.value ? matrix.timestamp : 0.0});
    return chosen;
}

//============================================================================
// plots
//============================================================================

namespace {

constexpr double RAD_TO_DEG = 180.0 / M_PI;

// Binds a plot to its record type: series `axis` of a record is values(r)[axis].
using Bind = std::function<void(Widget::RealTimePlotState&)>;

// Wraps a function from a record to three values as a Bind. The record type T is fixed here, which
// lets rows with different record types sit in one table.
template<class T, class F>
Bind binder(F values)
{
    return [values](Widget::RealTimePlotState& plot) {
        plot.setRecordAccess<T>([values](const T& r, uint16_t axis) {
            const std::array<double, 3> v = values(r);
            // An axis beyond the third reads as 0 and never runs past the array.
            return axis < 3 ? v[axis] : 0.0;
        });
    };
}

// Reads one vector member of T and multiplies each component by scale, which converts the unit
// where needed: a rate of 0.5 rad/s with RAD_TO_DEG plots as about 28.6 deg/s.
template<class T>
Bind vector3(norv::Vector3f T::*member, double scale)
{
    return binder<T>([member, scale](const T& r) {
        return std::array<double, 3>{double((r.*member)[0]) * scale, double((r.*member)[1]) * scale,
                                     double((r.*member)[2]) * scale};
    });
}

struct SeriesLabel
{
    const char* label;
    ImColor color;
};

// One row describes one plot tab: the field selects the buffer, and bind has to read the record
// type that belongs to that field.
struct PlotSpec
{
    const char* tab;
    uint8_t field;
    const char* title;
    const char* yLabel;
    std::vector<SeriesLabel> series; // empty: X, Y, Z in red, green, blue
    Bind bind;
};

// Row order is tab order and also the index into m_plots. Rows with a single value fill the other
// two places with 0 and name just one series.
std::vector<PlotSpec> plotSpecs()
{
    using W = Widget::RealTimePlotState;
    const ImColor black(0.0f, 0.0f, 0.0f, 1.0f);
    return {
        {"Comp Euler Angles", ds::CompEulerAngles::FIELD_DESCRIPTOR, "Complementary Filter Euler Angles", "Deg",
         {{"Roll", W::RED}, {"Pitch", W::GREEN}, {"Yaw", W::BLUE}},
         binder<ds::CompEulerAngles>([](const ds::CompEulerAngles& r) {
             return std::array<double, 3>{r.roll * RAD_TO_DEG, r.pitch * RAD_TO_DEG, r.yaw * RAD_TO_DEG};
         })},
        {"Scaled Gyro", ds::ScaledGyro::FIELD_DESCRIPTOR, "Scaled Gyro", "Deg/s", {},
         vector3(&ds::ScaledGyro::scaled_gyro, RAD_TO_DEG)},
        {"Scaled Accel", ds::ScaledAccel::FIELD_DESCRIPTOR, "Scaled Accel", "Gs", {},
         vector3(&ds::ScaledAccel::scaled_accel, 1.0)},
        {"Scaled Mag", ds::ScaledMag::FIELD_DESCRIPTOR, "Scaled Mag", "Gauss", {},
         vector3(&ds::ScaledMag::scaled_mag, 1.0)},
        {"Scaled Press", ds::ScaledPressure::FIELD_DESCRIPTOR, "Scaled Pressure", "mBar", {{"Pressure", W::RED}},
         binder<ds::ScaledPressure>(
             [](const ds::ScaledPressure& r) { return std::array<double, 3>{r.scaled_pressure, 0, 0}; })},
        {"Odometer", ds::OdometerData::FIELD_DESCRIPTOR, "Odometer", "m/s", {{"Speed", W::RED}},
         binder<ds::OdometerData>([](const ds::OdometerData& r) { return std::array<double, 3>{r.speed, 0, 0}; })},
        {"Delta Theta", ds::DeltaTheta::FIELD_DESCRIPTOR, "Delta Theta", "Deg", {},
         vector3(&ds::DeltaTheta::delta_theta, RAD_TO_DEG)},
        {"Delta Velocity", ds::DeltaVelocity::FIELD_DESCRIPTOR, "Delta Velocity", "G*sec", {},
         vector3(&ds::DeltaVelocity::delta_velocity, 1.0)},
        {"Temp Stats", ds::TemperatureAbs::FIELD_DESCRIPTOR, "Temperature Statistics", "degC",
         {{"Min", W::RED}, {"Max", W::GREEN}, {"Mean", W::BLUE}},
         binder<ds::TemperatureAbs>([](const ds::TemperatureAbs& r) {
             return std::array<double, 3>{r.min_temp, r.max_temp, r.mean_temp};
         })},
        {"Ref Time", norv::data_shared::ReferenceTimestamp::FIELD_DESCRIPTOR, "Reference Time [ns]", "",
         {{"Ref Time [ns]", black}},
         binder<norv::data_shared::ReferenceTimestamp>([](const norv::data_shared::ReferenceTimestamp& r) {
             return std::array<double, 3>{double(r.nanoseconds), 0, 0};
         })},
    };
}

const std::vector<PlotSpec>& specs()
{
    // Built on the first call and kept, so initializePlots and updatePlotDataSource index the very
    // same rows.
    static const std::vector<PlotSpec> table = plotSpecs();
    return table;
}

} // namespace

SensorState::SensorState() : Widget::SplitViewContent("Sensors", false, true)
{
    std::string error;
    // A model that fails to load is only logged; the section is still built, with its readings and
    // plots.
    if (!m_orientation.loadModel(Widget::defaultDeviceModelPath(), &error))
        Application::logWarning("Sensors: device model not loaded: %s\n", error.c_str());
    descriptors.push_back(norv::CompositeDescriptor{norv::sets::DATA_SENSOR, 0x00});
    initializePlots();

    const size_t top = addRow();
    auto data = std::make_shared<Widget::LayoutElement>("Sensor Data", 1.0f, 1.0f);
    data->body = [](Widget::LayoutElement&) { Widget::Sensor::SensorData(); };
    data->scrollX = true;
    addElement(data, top);
    auto attitude = std::make_shared<Widget::LayoutElement>("Complementary Filter", 1.0f, 1.0f);
    attitude->body = [this](Widget::LayoutElement&) {
        // The cast gives null for no device or one of another type, a case drawOrientation
        // handles.
        drawOrientation(dynamic_cast<Device::NorvDevice*>(Application::getCurrentDevice()));
    };
    addElement(attitude, top);
    const size_t bottom = addRow();
    auto plots = std::make_shared<Widget::LayoutElement>("Sensor Data Plots", 3.0f, 1.0f);
    plots->body = [this](Widget::LayoutElement&) { Widget::PlottableGroup(m_group); };
    addElement(plots, bottom);
}

SensorState::~SensorState() = default;

void SensorState::initializePlots()
{
    m_group = Widget::PlottableGroupState();
    m_group.check = true;
    const auto& table = specs();
    // The table is indexed without a check, so PLOT_COUNT must not exceed its ten rows. Adding a
    // row also needs a larger PLOT_COUNT, or the row gets no plot.
    for (size_t k = 0; k < PLOT_COUNT; ++k)
    {
        const PlotSpec& spec = table[k];
        auto plot = std::make_shared<Widget::RealTimePlotState>();
        plot->addDescriptor(norv::CompositeDescriptor{norv::sets::DATA_SENSOR, spec.field});
        plot->setPlotTitle(spec.title);
        plot->setAxisLabelY(spec.yLabel);
        if (!spec.series.empty())
        {
            std::vector<Widget::RealTimePlotState::AxisSettings> series;
            for (const SeriesLabel& s : spec.series)
                series.emplace_back(s.label, s.color, false);
            plot->setAxisSettings(std::move(series));
        }
        // m_plots and the tab group share the same plot object, so rebinding m_plots[k] changes
        // what tab k draws.
        m_plots[k] = plot;
        m_group.entries.push_back({plot, spec.tab});
    }
}

void SensorState::clearPlotData()
{
    for (auto& plot : m_plots)
        plot->clearPlotData();
}

// Binds every plot to the sensor store of the given device. A null device changes nothing: the
// plots keep their data and m_binding keeps its store.
void SensorState::updatePlotDataSource(Device::NorvDevice* device)
{
    if (!device)
        return;
    // Clearing comes before the store is checked, so a device without a sensor store does not go
    // on showing the readings of the previous one. m_binding is then given the null store as well.
    clearPlotData();
    auto store = device->dataStores().getSensorDataStore();
    m_binding.setStore(store);
    if (!store)
        return;
    // Each plot shares its buffer and reads the window it draws in one pass.
    const auto& table = specs();
    for (size_t k = 0; k < PLOT_COUNT; ++k)
    {
        m_plots[k]->setData(store, norv::sets::DATA_SENSOR, table[k].field, 0);
        table[k].bind(*m_plots[k]);
    }
}

void SensorState::deviceChangeCallback(Application::ManagedDevice* device,
                                       Application::DeviceManager::CallbackReason reason)
{
    m_binding.deviceChanged(device, reason);
}

void SensorState::drawOrientation(Device::NorvDevice* device)
{
    // Stays at never when there is no device or its features do not list the records tested below,
    // and the mark then shows no age taken from another device.
    Widget::Freshness age = Widget::Freshness::never();
    if (device)
    {
        const auto features = device->featuresSnapshot();
        if (features && !features->supportedDescriptors.empty() &&
            (features->isSupported(ds::CompEulerAngles::DESCRIPTOR) ||
             features->isSupported(ds::CompOrientationMatrix::DESCRIPTOR)))
        {
            // The angles go to the model in radians, just as the records and converters deliver
            // them; only the plots convert to degrees.
            const EulerAngles e = latestAttitude(*device->dataBuffer());
            m_orientation.setOrientationEuler(float(e.roll), float(e.pitch), float(e.yaw));
            // A timestamp of 0 means that no attitude record was read, so it counts as no data and
            // not as very old data.
            age = Widget::freshnessOf(e.timestamp > 0, e.timestamp, Widget::Filter::STALE_MS);
        }
    }
    // The model and its age mark are drawn only when the helper returns true for these three
    // records, although the orientation above has already been updated.
    if (Widget::DataStreamHelper(device, {ds::CompEulerAngles::DESCRIPTOR, ds::CompQuaternion::DESCRIPTOR,
                                          ds::CompOrientationMatrix::DESCRIPTOR}))
    {
        Widget::Orientation3D(m_orientation);
        Widget::ModelAgeMark(age);
    }
}

bool SensorState::drawDetailPanel(Device::NorvDevice&)
{
    draw(ImGui::GetContentRegionAvail());
    return true;
}

} // namespace View::Tab
