#include "views/monitor/sensor_data.h"

#include "app/state.h"
#include "device/norv_device.h"
#include "protocol/data_sensor.h"
#include "protocol/data_shared.h"
#include "widgets/toolkit/layout.h"
#include "widgets/toolkit/metadata_controls.h"
#include "protocol/generated/data_sensor_metadata.h"
#include "widgets/toolkit/number_input.h"
#include "protocol/generated/set_numbers.h"

#include <imgui.h>

#include <string>

namespace Widget::Sensor {

namespace ds = norv::data_sensor;

namespace {

constexpr double STALE_MS = 2000;

// The latest stored T of set 0x80; zeros and timestamp 0 (stale) when none.
template<class T>
bool latest(const Device::DataBuffer& buffer, T& record, double& timestamp)
{
    timestamp = 0;
    return buffer.getStoredData(record, timestamp, norv::sets::DATA_SENSOR);
}

// "##" and the unit the field's metadata gives its first value (the speed
// of the odometer record), for a label.
template<class T>
std::string unitSuffix()
{
    const auto& parameters = norv::metadata::MetadataFor<T>::value.parameters;
    const std::string unit = parameters.empty() ? std::string() : Widget::parameterUnit(parameters.begin());
    return unit.empty() ? unit : "##" + unit;
}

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
    // Columns as wide as what they hold: equal shares cut the labels and
    // the time of week. The time rows have a table of their own, so that
    // the time of week does not widen the first column of values.
    const ImGuiTableFlags flags =
        ImGuiTableFlags_NoBordersInBody | ImGuiTableFlags_SizingFixedFit | ImGuiTableFlags_NoHostExtendX;
    if (!ImGui::BeginTable("Monitor View Sensor Data Time", 2, flags, Widget::fittedTableSize("Monitor View Sensor Data Time")))
        return;
    const auto features = device->featuresSnapshot();
    const Device::DataBuffer& buffer = *device->dataBuffer();
    auto supported = [&](uint8_t field) {
        return features && features->isSupported(norv::CompositeDescriptor{norv::sets::DATA_SENSOR, field});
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
        const Freshness age = freshnessOf(latest(buffer, time, t), t, STALE_MS);
        using F = norv::data_shared::GpsTimestamp::ValidFlags;
        NumberOutput("TOW:##s", time.tow, time.valid_flags.isSet(F::TOW), age, true);
        ImGui::TableNextRow();
        CountOutput("Week #:", time.week_number, time.valid_flags.isSet(F::WEEK_NUMBER), age, true);
    }
    else if (supported(ds::GpsTimestamp::FIELD_DESCRIPTOR))
    {
        ds::GpsTimestamp time;
        const Freshness age = freshnessOf(latest(buffer, time, t), t, STALE_MS);
        const bool valid = legacyGpsTimeValid(time.valid_flags);
        ImGui::TableNextRow();
        NumberOutput("TOW:##s", time.tow, valid, age, true);
        ImGui::TableNextRow();
        CountOutput("Week #:", time.week_number, valid, age, true);
    }

    ImGui::EndTable();
    // Where the values do not fit beside their labels, each label goes on a
    // line of its own above its values.
    const char* id = "Monitor View Sensor Data Table";
    const bool above = Widget::narrowerThanTable(id);
    if (!above && !ImGui::BeginTable(id, 4, flags, Widget::fittedTableSize(id)))
        return;

    // One row per supported field, drawn by `draw` (record, stale, stored,
    // the label: its text and, after "##", its unit).
    std::string shown;
    auto row = [&](auto record, auto draw) {
        using T = decltype(record);
        if (features->supportedDescriptors.empty() || !supported(T::FIELD_DESCRIPTOR))
            return;
        const bool stored = latest(buffer, record, t);
        if (!above)
            ImGui::TableNextRow();
        shown = unitSuffix<T>();
        draw(record, freshnessOf(stored, t, STALE_MS), stored);
    };
    // The label with the row's unit after its values; above the values the
    // label goes on a line of its own with the unit ("Delta Theta (rad):"),
    // where the unit cannot push the row past the panel's edge.
    auto label = [&](const char* text) {
        if (!above)
            return shown.insert(0, text).c_str();
        std::string line = text;
        line.erase(line.find_last_not_of(": ") + 1);
        if (shown.size() > 2)
            line += " (" + shown.substr(2) + ")";
        ImGui::TextUnformatted((line + ":").c_str());
        shown.clear();
        return shown.c_str();
    };
    auto vector = [&](const char* text, const norv::Vector3f& v, Freshness isStale) {
        NumberOutput(label(text), &v[0], 1, 3, true, isStale, !above);
    };
    row(ds::ScaledAccel{}, [&](const auto& r, Freshness s, bool) { vector("Acceleration:", r.scaled_accel, s); });
    row(ds::ScaledGyro{}, [&](const auto& r, Freshness s, bool) { vector("Angular Rate:", r.scaled_gyro, s); });
    row(ds::ScaledMag{}, [&](const auto& r, Freshness s, bool) { vector("Magnetometer: ", r.scaled_mag, s); });
    row(ds::DeltaVelocity{}, [&](const auto& r, Freshness s, bool) { vector("Delta Velocity:", r.delta_velocity, s); });
    row(ds::DeltaTheta{}, [&](const auto& r, Freshness s, bool) { vector("Delta Theta: ", r.delta_theta, s); });
    row(ds::ScaledPressure{}, [&](const auto& r, Freshness s, bool) {
        NumberOutput(label("Pressure: "), double(r.scaled_pressure), true, s, !above);
    });
    row(ds::OdometerData{}, [&](const auto& r, Freshness s, bool stored) {
        NumberOutput(label("Odometer: "), double(r.speed), stored && r.valid_flags != 0, s, !above);
    });
    if (!above)
        ImGui::EndTable();
}

} // namespace Widget::Sensor
