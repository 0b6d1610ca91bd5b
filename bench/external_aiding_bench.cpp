// CPU time of one cycle of the external-aiding worker with all four
// measurement types due (rate "OFF") and a source whose GNSS values change
// at 10 Hz (every tenth 10 ms cycle): four getters, a time read per type,
// four commands built and queued on the target's real task queue.
// Limit: 50 us, so the 10 ms cycle costs under 1 % of a core.
//
// Source and target are real NorvDevices without a link; the target's queue
// is emptied between cycles (not timed), as its I/O thread would empty it.

#include "device/norv_device.h"
#include "views/monitor/external_aiding.h"

#include <benchmark/benchmark.h>

namespace {

void storeSource(Device::NorvDevice& source, int k)
{
    auto& buffer = *source.dataBuffer();
    norv::data_shared::GpsTimestamp time;
    time.tow = 345600.0 + k * 0.1;
    time.week_number = 2300;
    time.valid_flags = 3;
    buffer.storeRecord(0x91, 0xD3, time, uint64_t(k));
    norv::data_gnss::PosLlh pos;
    pos.latitude = 46.52 + k * 1e-7;
    pos.longitude = 6.63;
    pos.ellipsoid_height = 512.25;
    pos.valid_flags = 0x1F;
    buffer.storeRecord(0x91, 0x03, pos, uint64_t(k));
    norv::data_gnss::VelNed ned;
    ned.v = {1.5f, -0.5f, 0.25f};
    ned.speed = 1.6f;
    ned.valid_flags = 0x3F;
    buffer.storeRecord(0x91, 0x05, ned, uint64_t(k));
    norv::data_filter::GnssDualAntennaStatus dual;
    dual.heading = 1.2f;
    dual.valid_flags = 1;
    buffer.storeRecord(0x82, 0x49, dual, uint64_t(k));
}

void BM_ExternalAidingCycleFourTypesDue(benchmark::State& state)
{
    Device::NorvDevice source(nullptr, "Source");
    Device::NorvDevice target(nullptr, "Target");
    for (uint16_t d : {0x9103, 0x9105, 0x91D3, 0x8249})
        source.features().supportedDescriptors.insert(norv::CompositeDescriptor(d));
    source.publishFeatures();
    storeSource(source, 0);

    auto record = std::make_shared<Widget::ExternalAidingControlSettings>();
    record->forwardEnabled = true;
    record->sourceDevice = &source;
    record->targetDevice = &target;
    record->measurementEnabled = {true, true, true, true};
    record->rateLimitIndex = {0, 0, 0, 0};
    record->lastSendOk = {true, true, true, true};
    record->lastTimeUpdateOk = true;

    int64_t now = 10000000000;
    int cycle = 0;
    size_t queued = 0;
    for (auto _ : state)
    {
        if (++cycle % 10 == 0)
            storeSource(source, cycle / 10);
        {
            std::lock_guard<std::mutex> lock(*record->mutex);
            Widget::runExternalAidingCycle(record, now += 10000000, Widget::queueOnTarget);
        }
        state.PauseTiming();
        queued += target.taskQueue().size();
        target.taskQueue().clear();
        state.ResumeTiming();
    }
    state.counters["tasks per cycle"] = double(queued) / double(state.iterations());
    state.counters["limit us"] = 50.0;
}

} // namespace

BENCHMARK(BM_ExternalAidingCycleFourTypesDue)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
