#include "views/monitor/sensor_data.h"

#include "app/state.h"
#include "device/norv_device.h"
#include "protocol/data_sensor.h"
#include "protocol/data_shared.h"
#include "widgets/toolkit/number_input.h"

#include <imgui.h>

namespace Widget::Sensor {

namespace ds = norv::data_sensor;

namespace {

constexpr double STALE_MS = 2000;

// The latest stored T of set 0x80; zeros and timestamp 0 (stale) when none.
template<class T>
bool latest(const Device::DataBuffer& buffer, T& record, double& timestamp)
{
    timestamp = 0;
    return buffer.getStoredData(record, timestamp, 0x80);
}

bool stale(double timestamp) { return Device::checkTimeout(timestamp, STALE_MS); }

} // namespace

bool legacyGpsTimeValid(uint16_t flags)
{
    using F = ds::GpsTimestamp::ValidFlags;
    const F f(flags);
    return f.isSet(F::TOW_VALID | F::WEEK_NUMBER_VALID) || f.isSet(F::PPS_VALID | F::TIME_INITIALIZED);
}

void SensorData()
{
    auto* device = dynamic_cast<Device::NorvDevice*>(Application::getCurrentDevice());
    if (!device)
        return;
    const ImGuiTableFlags flags =
        ImGuiTableFlags_NoBordersInBody | ImGuiTableFlags_SizingStretchSame | ImGuiTableFlags_NoHostExtendX;
    if (!ImGui::BeginTable("Monitor View Sensor Data Table", 4, flags, ImVec2(0, 0)))
        return;
    const auto features = device->featuresSnapshot();
    const Device::DataBuffer& buffer = *device->dataBuffer();
    auto supported = [&](uint8_t field) {
        return features && features->isSupported(norv::CompositeDescriptor{0x80, field});
    };
    if (!features || features->supportedDescriptors.empty())
    {
        ImGui::EndTable();
        return;
    }

    double t = 0;
    if (supported(norv::data_shared::GpsTimestamp::FIELD_DESCRIPTOR))
    {
        norv::data_shared::GpsTimestamp time;
        ImGui::TableNextRow();
        if (latest(buffer, time, t))
        {
            using F = norv::data_shared::GpsTimestamp::ValidFlags;
            NumberOutput("TOW:", time.tow, time.valid_flags.isSet(F::TOW), stale(t), true);
            ImGui::TableNextRow();
            NumberOutput("Week #:", double(time.week_number), time.valid_flags.isSet(F::WEEK_NUMBER), stale(t), true);
        }
    }
    else if (supported(ds::GpsTimestamp::FIELD_DESCRIPTOR))
    {
        ds::GpsTimestamp time;
        latest(buffer, time, t);
        const bool valid = legacyGpsTimeValid(time.valid_flags);
        ImGui::TableNextRow();
        NumberOutput("TOW:", time.tow, valid, stale(t), true);
        ImGui::TableNextRow();
        NumberOutput("Week #:", double(time.week_number), valid, stale(t), true);
    }

    // One row per supported field; the list is looked at again after each.
    auto row = [&](uint8_t field, auto draw) {
        if (!features || features->supportedDescriptors.empty() || !supported(field))
            return;
        ImGui::TableNextRow();
        draw();
    };
    row(ds::ScaledAccel::FIELD_DESCRIPTOR, [&] {
        ds::ScaledAccel r;
        latest(buffer, r, t);
        NumberOutput("Acceleration:", &r.scaled_accel[0], 1, 3, true, stale(t), true);
    });
    row(ds::ScaledGyro::FIELD_DESCRIPTOR, [&] {
        ds::ScaledGyro r;
        latest(buffer, r, t);
        NumberOutput("Angular Rate:", &r.scaled_gyro[0], 1, 3, true, stale(t), true);
    });
    row(ds::ScaledMag::FIELD_DESCRIPTOR, [&] {
        ds::ScaledMag r;
        latest(buffer, r, t);
        NumberOutput("Magnetometer: ", &r.scaled_mag[0], 1, 3, true, stale(t), true);
    });
    row(ds::DeltaVelocity::FIELD_DESCRIPTOR, [&] {
        ds::DeltaVelocity r;
        latest(buffer, r, t);
        NumberOutput("Delta Velocity:", &r.delta_velocity[0], 1, 3, true, stale(t), true);
    });
    row(ds::DeltaTheta::FIELD_DESCRIPTOR, [&] {
        ds::DeltaTheta r;
        latest(buffer, r, t);
        NumberOutput("Delta Theta: ", &r.delta_theta[0], 1, 3, true, stale(t), true);
    });
    row(ds::ScaledPressure::FIELD_DESCRIPTOR, [&] {
        ds::ScaledPressure r;
        latest(buffer, r, t);
        NumberOutput("Pressure: ", double(r.scaled_pressure), true, stale(t), true);
    });
    row(ds::OdometerData::FIELD_DESCRIPTOR, [&] {
        ds::OdometerData r;
        const bool stored = latest(buffer, r, t);
        NumberOutput("Odometer: ", double(r.speed), stored && r.valid_flags != 0, stale(t), true);
    });
    ImGui::EndTable();
}

} // namespace Widget::Sensor
