// CPU time of one Monitor frame with its Sensors section bound to 30 s of
// 1 kHz sensor data: ten bound plots of which one (three series of 30 000
// points) is shown, the sensor data table and the 3D model, presented as the
// program's backend does (clear, draw, swap). Limit: 3 ms of a 16.7 ms
// frame. Needs a display with OpenGL 3.3 (Xvfb and Mesa will do).
//
// The device is a real NorvDevice with its real stores and setting cache,
// filled through its latest-value buffer as the device thread fills it; it
// has no link, so nothing arrives while frames are measured.

#include "device/norv_device.h"
#include "protocol/commands_tnv.h"
#include "protocol/data_sensor.h"
#include "protocol/data_shared.h"
#include "views/monitor/sensor.h"

#include "gl_frames.h"

#include <benchmark/benchmark.h>
#include <imgui.h>

#include <cmath>

namespace {

namespace ds = norv::data_sensor;

constexpr int SECONDS = 30;
constexpr int RATE_HZ = 1000;
const uint8_t PLOTTED[] = {0x0C, 0x05, 0x04, 0x06, 0x17, 0x40, 0x07, 0x08, 0x14, 0xD5};

// The stores of a device supporting the ten plotted fields, each buffer
// holding SECONDS of RATE_HZ samples ending now, and a cached format listing them.
void fillDevice(Device::NorvDevice& device)
{
    norv::DeviceFeatures& features = device.features();
    for (uint8_t field : PLOTTED)
        features.supportedDescriptors.insert({0x80, field});
    features.supportedDescriptors.insert({0x80, 0x12});
    features.baseRates[0x80] = RATE_HZ;
    device.initializeDataStores();

    norv::commands_tnv::MessageFormat format;
    format.desc_set = 0x80;
    for (uint8_t field : PLOTTED)
        format.descriptors[format.num_descriptors++] = norv::DescriptorRate{field, 1};
    device.config().setConfig(format, 0x80);
    device.config().formatsLoaded = true;

    const auto store = device.dataStores().getSensorDataStore();
    for (uint8_t field : PLOTTED)
        store->getBuffer(0x80, field)->resize(SECONDS * RATE_HZ + 1);
    Device::DataBuffer& buffer = *device.dataBuffer();
    const double now = Device::getCurrentTimestamp();
    for (int i = 0; i < SECONDS * RATE_HZ; ++i)
    {
        const uint64_t t = uint64_t(now - SECONDS * 1000.0 + i);
        const float s = float(std::sin(i * 0.001));
        buffer.storeRecord(0x80, 0x0C, ds::CompEulerAngles{s * 0.1f, -s * 0.1f, s}, t);
        ds::ScaledGyro gyro;
        gyro.scaled_gyro = {0.f, 0.f, s};
        buffer.storeRecord(0x80, 0x05, gyro, t);
        ds::ScaledAccel accel;
        accel.scaled_accel = {0.f, s * 0.01f, -1.f};
        buffer.storeRecord(0x80, 0x04, accel, t);
        ds::ScaledMag mag;
        mag.scaled_mag = {0.3f * s, 0.3f, 0.2f};
        buffer.storeRecord(0x80, 0x06, mag, t);
        buffer.storeRecord(0x80, 0x17, ds::ScaledPressure{1013.f + s}, t);
        buffer.storeRecord(0x80, 0x40, ds::OdometerData{s, 0.1f, 1}, t);
        ds::DeltaTheta dtheta;
        dtheta.delta_theta = {0.f, 0.f, s * 0.001f};
        buffer.storeRecord(0x80, 0x07, dtheta, t);
        ds::DeltaVelocity dvel;
        dvel.delta_velocity = {0.f, 0.f, -0.001f};
        buffer.storeRecord(0x80, 0x08, dvel, t);
        buffer.storeRecord(0x80, 0x14, ds::TemperatureAbs{20.f, 22.f, 21.f}, t);
        buffer.storeRecord(0x80, 0xD5, norv::data_shared::ReferenceTimestamp{uint64_t(i) * 1000000u}, t);
        buffer.storeRecord(0x80, 0x12, ds::GpsTimestamp{345600.0 + i * 0.001, 2300, 0x1F}, t);
    }
}

void BM_MonitorFrameSensors30sAt1kHz(benchmark::State& state)
{
    tlbench::measureMonitorFrames(
        state, fillDevice,
        [](View::Monitor& monitor) {
            auto* section = dynamic_cast<View::Tab::SensorState*>(monitor.sections().findSection("Sensors"));
            section->orientation().loadModel(tlbench::deviceModelPath());
            return section->plots()[0].get();
        },
        SECONDS * RATE_HZ, "Sensors");
}
BENCHMARK(BM_MonitorFrameSensors30sAt1kHz)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
