// CPU time of one Monitor frame with its Filter section bound to 30 s of
// 500 Hz filter data: eighteen bound plots of which one (three series of
// 15 000 points) is shown, the status and estimate panels and the 3D model,
// presented as the program's backend does (clear, draw, swap). Limit: 3 ms of
// a 16.7 ms frame. Needs a display with OpenGL 3.3 (Xvfb and Mesa will do).
//
// The device is a real NorvDevice with its real stores and setting cache,
// filled through its latest-value buffer as the device thread fills it; it
// has no link, so nothing arrives while frames are measured.

#include "device/norv_device.h"
#include "protocol/commands_tnv.h"
#include "protocol/data_filter.h"
#include "protocol/data_shared.h"
#include "views/monitor/filter.h"

#include "gl_frames.h"

#include <benchmark/benchmark.h>

#include <cmath>

namespace {

namespace df = norv::data_filter;

constexpr int SECONDS = 30;
constexpr int RATE_HZ = 500;
// The plotted fields, the panels' fields and the shared GPS time.
const uint8_t FIELDS[] = {0x42, 0x08, 0x02, 0x09, 0x05, 0x0A, 0x06, 0x07, 0x1C, 0x0E, 0x30, 0x34,
                          0x32, 0x47, 0x01, 0x10, 0x43, 0x46, 0x49, 0xD3};
const uint8_t AIDING[] = {1, 2, 3, 4, 5, 6};
const norv::Capabilities::Filter FILTER_CAPS = {{AIDING, 6}, {}};

void fillDevice(Device::NorvDevice& device)
{
    norv::DeviceFeatures& features = device.features();
    for (uint8_t field : FIELDS)
        features.supportedDescriptors.insert({0x82, field});
    features.baseRates[0x82] = RATE_HZ;
    features.receiverIds = {1, 2};
    features.staticCapabilities.filter = &FILTER_CAPS;
    device.initializeDataStores();

    norv::commands_tnv::MessageFormat format;
    format.desc_set = 0x82;
    for (uint8_t field : FIELDS)
        format.descriptors[format.num_descriptors++] = norv::DescriptorRate{field, 1};
    device.config().setConfig(format, 0x82);
    device.config().formatsLoaded = true;

    const auto store = device.dataStores().getFilterDataStore();
    for (const norv::DescriptorId& key : store->keys())
        store->getBuffer(key)->resize(SECONDS * RATE_HZ + 1);
    Device::DataBuffer& buffer = *device.dataBuffer();
    const double now = Device::getCurrentTimestamp();
    for (int i = 0; i < SECONDS * RATE_HZ; ++i)
    {
        const uint64_t t = uint64_t(now - SECONDS * 1000.0 + i * 1000.0 / RATE_HZ);
        const float s = float(std::sin(i * 0.002)), c = float(std::cos(i * 0.002));
        const norv::Vector3f v3{s, c, -s};
        buffer.storeRecord(0x82, 0x42, df::RelPosNed{{10.0 * s, 10.0 * c, -1.0}, 1}, t);
        buffer.storeRecord(0x82, 0x08, df::PositionLlhUncertainty{0.5f, 0.6f, 1.2f, 1}, t);
        buffer.storeRecord(0x82, 0x02, df::VelocityNed{2 * c, 2 * s, -0.5f, 1}, t);
        buffer.storeRecord(0x82, 0x09, df::VelocityNedUncertainty{0.05f, 0.06f, 0.1f, 1}, t);
        buffer.storeRecord(0x82, 0x05, df::EulerAngles{0.01f * s, -0.01f * s, s, 1}, t);
        buffer.storeRecord(0x82, 0x0A, df::EulerAnglesUncertainty{0.01f, 0.01f, 0.02f, 1}, t);
        buffer.storeRecord(0x82, 0x06, df::GyroBias{v3, 1}, t);
        buffer.storeRecord(0x82, 0x07, df::AccelBias{v3, 1}, t);
        buffer.storeRecord(0x82, 0x1C, df::CompAccel{v3, 1}, t);
        buffer.storeRecord(0x82, 0x0E, df::CompAngularRate{v3, 1}, t);
        buffer.storeRecord(0x82, 0x30, df::AntennaOffsetCorrection{v3, 1}, t);
        for (uint8_t r : {1, 2})
        {
            buffer.storeRecord(0x82, 0x34, df::MultiAntennaOffsetCorrection{r, v3, 1}, t, r);
            buffer.storeRecord(0x82, 0x32, df::ClockCorrection{r, 1e-7f * s, 1e-9f * c, 1}, t, r);
        }
        buffer.storeRecord(0x82, 0x47, df::OdometerScaleFactorError{0.001f * s, 1}, t);
        buffer.storeRecord(0x82, 0x01, df::PositionLlh{46.5, 6.6, 400.0, 1}, t);
        buffer.storeRecord(0x82, 0x10, df::Status{df::FilterMode(4), df::FilterDynamicsMode(1), 0x0002}, t);
        buffer.storeRecord(0x82, 0xD3, norv::data_shared::GpsTimestamp{345600.0 + i * 0.002, 2300, 3}, t);
        if (i % 50 == 0)
        {
            for (uint8_t r : {1, 2})
                buffer.storeRecord(0x82, 0x43, df::GnssPosAidStatus{r, float(i), 0x0007, {}}, t, r);
            for (uint8_t type : AIDING)
                buffer.storeRecord(0x82, 0x46,
                                   df::AidingMeasurementSummary{float(i), 1, df::FilterAidingMeasurementType(type), 0x0B},
                                   t, type);
            buffer.storeRecord(0x82, 0x49, df::GnssDualAntennaStatus{float(i), s, 0.01f, {}, 0x0007, 1}, t);
        }
    }
}

void BM_MonitorFrameFilter30sAt500Hz(benchmark::State& state)
{
    tlbench::measureMonitorFrames(
        state, fillDevice,
        [](View::Monitor& monitor) {
            auto* section = dynamic_cast<View::Tab::FilterState*>(monitor.sections().findSection("Filter"));
            section->orientation().loadModel(tlbench::deviceModelPath());
            return section->plots()[0].get();
        },
        SECONDS * RATE_HZ, "Filter");
}
BENCHMARK(BM_MonitorFrameFilter30sAt500Hz)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
