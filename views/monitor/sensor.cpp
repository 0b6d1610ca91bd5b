#include "views/monitor/sensor.h"

#include "app/application_log.h"
#include "app/state.h"
#include "device/norv_device.h"
#include "protocol/data_sensor.h"
#include "protocol/data_shared.h"
#include "views/monitor/sensor_data.h"
#include "widgets/data_stream_helper.h"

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
    const double w = q[0], x = q[1], y = q[2], z = q[3];
    EulerAngles e;
    e.roll = std::atan2(2.0 * (w * x + y * z), 1.0 - 2.0 * (x * x + y * y));
    e.pitch = std::asin(std::clamp(2.0 * (w * y - z * x), -1.0, 1.0));
    e.yaw = std::atan2(2.0 * (w * z + x * y), 1.0 - 2.0 * (y * y + z * z));
    return e;
}

EulerAngles eulerFromTransposedMatrix(const std::array<float, 9>& m)
{
    // R[r][c] = M[c][r]
    auto R = [&](int r, int c) { return double(m[size_t(c * 3 + r)]); };
    EulerAngles e;
    e.pitch = -std::asin(std::clamp(R(2, 0), -1.0, 1.0));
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
    if (euler.value && matrix.value && tE == tM && tE >= tQ)
        return fromEuler();
    return {};
}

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
    return chooseAttitude(euler, quaternion, matrix);
}

//============================================================================
// plots
//============================================================================

namespace {

constexpr double RAD_TO_DEG = 180.0 / M_PI;

using Extract = PlotWindow::Extract;

template<class T, class F>
Extract extractor(F fill)
{
    return [fill](const std::any& record, double* out) {
        const T* r = std::any_cast<T>(&record);
        if (!r)
            return false;
        fill(*r, out);
        return true;
    };
}

template<class T>
Extract vector3(norv::Vector3f T::*member, double scale)
{
    return extractor<T>([member, scale](const T& r, double* out) {
        for (size_t k = 0; k < 3; ++k)
            out[k] = double((r.*member)[k]) * scale;
    });
}

struct SeriesLabel
{
    const char* label;
    ImColor color;
};

struct PlotSpec
{
    const char* tab;
    uint8_t field;
    const char* title;
    const char* yLabel;
    std::vector<SeriesLabel> series; // empty: X, Y, Z in red, green, blue
    Extract extract;
};

std::vector<PlotSpec> plotSpecs()
{
    using W = Widget::RealTimePlotState;
    const ImColor black(0.0f, 0.0f, 0.0f, 1.0f);
    return {
        {"Comp Euler Angles", ds::CompEulerAngles::FIELD_DESCRIPTOR, "Complementary Filter Euler Angles", "Deg",
         {{"Roll", W::RED}, {"Pitch", W::GREEN}, {"Yaw", W::BLUE}},
         extractor<ds::CompEulerAngles>([](const ds::CompEulerAngles& r, double* out) {
             out[0] = r.roll * 57.29577951308232;
             out[1] = r.pitch * 57.29577951308232;
             out[2] = r.yaw * 57.29577951308232;
         })},
        {"Scaled Gyro", ds::ScaledGyro::FIELD_DESCRIPTOR, "Scaled Gyro", "Deg/s", {},
         vector3(&ds::ScaledGyro::scaled_gyro, RAD_TO_DEG)},
        {"Scaled Accel", ds::ScaledAccel::FIELD_DESCRIPTOR, "Scaled Accel", "Gs", {},
         vector3(&ds::ScaledAccel::scaled_accel, 1.0)},
        {"Scaled Mag", ds::ScaledMag::FIELD_DESCRIPTOR, "Scaled Mag", "Gauss", {},
         vector3(&ds::ScaledMag::scaled_mag, 1.0)},
        {"Scaled Press", ds::ScaledPressure::FIELD_DESCRIPTOR, "Scaled Pressure", "mBar", {{"Pressure", W::RED}},
         extractor<ds::ScaledPressure>([](const ds::ScaledPressure& r, double* out) { out[0] = r.scaled_pressure; })},
        {"Odometer", ds::OdometerData::FIELD_DESCRIPTOR, "Odometer", "m/s", {{"Speed", W::RED}},
         extractor<ds::OdometerData>([](const ds::OdometerData& r, double* out) { out[0] = r.speed; })},
        {"Delta Theta", ds::DeltaTheta::FIELD_DESCRIPTOR, "Delta Theta", "Deg", {},
         vector3(&ds::DeltaTheta::delta_theta, RAD_TO_DEG)},
        {"Delta Velocity", ds::DeltaVelocity::FIELD_DESCRIPTOR, "Delta Velocity", "G*sec", {},
         vector3(&ds::DeltaVelocity::delta_velocity, 1.0)},
        {"Temp Stats", ds::TemperatureAbs::FIELD_DESCRIPTOR, "Temperature Statistics", "degC",
         {{"Min", W::RED}, {"Max", W::GREEN}, {"Mean", W::BLUE}},
         extractor<ds::TemperatureAbs>([](const ds::TemperatureAbs& r, double* out) {
             out[0] = r.min_temp;
             out[1] = r.max_temp;
             out[2] = r.mean_temp;
         })},
        {"Ref Time", norv::data_shared::ReferenceTimestamp::FIELD_DESCRIPTOR, "Reference Time [ns]", "",
         {{"Ref Time [ns]", black}},
         extractor<norv::data_shared::ReferenceTimestamp>(
             [](const norv::data_shared::ReferenceTimestamp& r, double* out) { out[0] = double(r.nanoseconds); })},
    };
}

const std::vector<PlotSpec>& specs()
{
    static const std::vector<PlotSpec> table = plotSpecs();
    return table;
}

} // namespace

SensorState::SensorState() : Widget::SplitViewContent("Sensors", false, true)
{
    std::string error;
    if (!m_orientation.loadModel(Widget::defaultDeviceModelPath(), &error))
        Application::logWarning("Sensors: device model not loaded: %s\n", error.c_str());
    descriptors.push_back(norv::CompositeDescriptor{0x80, 0x00});
    initializePlots();
    if (Application::DeviceManager* manager = Application::getDeviceList())
        manager->addStatusChangeCallback(
            [this](Application::ManagedDevice* device, Application::DeviceManager::CallbackReason reason) {
                deviceChangeCallback(device, reason);
            },
            this);

    const size_t top = addRow();
    auto data = std::make_shared<Widget::LayoutElement>("Sensor Data", 1.0f, 1.0f);
    data->body = [](Widget::LayoutElement&) { Widget::Sensor::SensorData(); };
    addElement(data, top);
    auto attitude = std::make_shared<Widget::LayoutElement>("Complementary Filter", 1.0f, 1.0f);
    attitude->body = [this](Widget::LayoutElement&) {
        drawOrientation(dynamic_cast<Device::NorvDevice*>(Application::getCurrentDevice()));
    };
    addElement(attitude, top);
    const size_t bottom = addRow();
    auto plots = std::make_shared<Widget::LayoutElement>("Sensor Data Plots", 3.0f, 1.0f);
    plots->body = [this](Widget::LayoutElement&) { Widget::PlottableGroup(m_group); };
    addElement(plots, bottom);
}

SensorState::~SensorState()
{
    if (Application::DeviceManager* manager = Application::getDeviceList())
        manager->removeStatusChangeCallback(this);
    removeArrivalCallbacks();
}

void SensorState::initializePlots()
{
    m_group = Widget::PlottableGroupState();
    m_group.check = true;
    const auto& table = specs();
    for (size_t k = 0; k < PLOT_COUNT; ++k)
    {
        const PlotSpec& spec = table[k];
        auto plot = std::make_shared<Widget::RealTimePlotState>();
        plot->addDescriptor(norv::CompositeDescriptor{0x80, spec.field});
        plot->setPlotTitle(spec.title);
        plot->setAxisLabelY(spec.yLabel);
        if (!spec.series.empty())
        {
            std::vector<Widget::RealTimePlotState::AxisSettings> series;
            for (const SeriesLabel& s : spec.series)
                series.emplace_back(s.label, s.color, false);
            plot->setAxisSettings(std::move(series));
        }
        m_plots[k] = plot;
        m_group.entries.push_back({plot, spec.tab});
    }
}

void SensorState::clearPlotData()
{
    for (auto& plot : m_plots)
        plot->clearPlotData();
}

std::shared_ptr<DataStorePlotSource> SensorState::plotSource() const
{
    std::lock_guard<std::mutex> lock(m_sourceLock);
    return m_source;
}

void SensorState::updatePlotDataSource(Device::NorvDevice* device)
{
    if (!device)
        return;
    clearPlotData();
    removeArrivalCallbacks();
    m_arrivalBuffer = device->dataBuffer();
    auto store = device->dataStores().getSensorDataStore();
    {
        std::lock_guard<std::mutex> lock(m_sourceLock);
        m_source = store ? std::make_shared<DataStorePlotSource>(store) : nullptr;
    }
    const auto source = plotSource();
    if (!source)
        return;
    const auto& table = specs();
    for (size_t k = 0; k < PLOT_COUNT; ++k)
    {
        const norv::DescriptorId key(0x80, table[k].field, 0);
        m_plots[k]->setData(source, 0x80, table[k].field, 0);
        std::shared_ptr<Utility::RollingBuffer> rolling = source->rollingBuffer(key);
        if (!rolling)
            continue;
        auto window = std::make_shared<PlotWindow>(rolling, table[k].extract);
        std::weak_ptr<std::atomic<uint64_t>> arrived = window->arrived;
        m_arrivalCallbacks.push_back(device->dataBuffer()->addDataCallback(
            0x80, table[k].field,
            [arrived](const std::any&, double) {
                if (auto counter = arrived.lock())
                    counter->fetch_add(1, std::memory_order_release);
            },
            0));
        m_plots[k]->setDataAccessCallback([window](int i, void* user) -> Plot::Point {
            auto* plot = static_cast<Widget::RealTimePlotState*>(user);
            const uint16_t axis = plot->axisIndex();
            if (i == 0 && axis == 0)
                window->refresh(plot->isPaused());
            if (i < 0 || size_t(i) >= window->size())
                return Plot::Point(0, 0);
            const PlotWindow::Point& p = window->at(size_t(i));
            return Plot::Point(p[0], axis < 3 ? p[1 + axis] : 0.0);
        });
    }
}

void SensorState::removeArrivalCallbacks()
{
    if (m_arrivalBuffer)
        for (const auto& id : m_arrivalCallbacks)
            m_arrivalBuffer->deleteDataCallback(id);
    m_arrivalCallbacks.clear();
    m_arrivalBuffer.reset();
}

void SensorState::deviceChangeCallback(Application::ManagedDevice* device,
                                       Application::DeviceManager::CallbackReason reason)
{
    using Reason = Application::DeviceManager::CallbackReason;
    if (!device || (reason != Reason::CurrentChanged && reason != Reason::Connected))
        return;
    // May run on a device thread: the binding happens on the frame thread,
    // against whatever device is current by then (the pointer is only compared).
    std::weak_ptr<char> alive = m_alive;
    Application::postToMainThread([this, alive, device, reason] {
        if (!alive.lock())
            return;
        Application::ManagedDevice* current = Application::getCurrentDevice();
        if (!current || (reason == Reason::Connected && current != device))
            return;
        updatePlotDataSource(dynamic_cast<Device::NorvDevice*>(current));
    });
}

void SensorState::drawOrientation(Device::NorvDevice* device)
{
    if (device)
    {
        const auto features = device->featuresSnapshot();
        if (features && !features->supportedDescriptors.empty() &&
            (features->isSupported(ds::CompEulerAngles::DESCRIPTOR) ||
             features->isSupported(ds::CompOrientationMatrix::DESCRIPTOR)))
        {
            const EulerAngles e = latestAttitude(*device->dataBuffer());
            m_orientation.setOrientationEuler(float(e.roll), float(e.pitch), float(e.yaw));
        }
    }
    if (Widget::DataStreamHelper(device, {ds::CompEulerAngles::DESCRIPTOR, ds::CompQuaternion::DESCRIPTOR,
                                          ds::CompOrientationMatrix::DESCRIPTOR}))
        Widget::Orientation3D(m_orientation);
}

bool SensorState::drawDetailPanel(Device::NorvDevice&)
{
    draw(ImGui::GetContentRegionAvail());
    return true;
}

} // namespace View::Tab
