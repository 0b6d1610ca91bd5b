// Magnetometer calibration on the frame and device threads' real paths:
//   - one magnetometer sample stored into the device's latest-value buffer,
//     which runs the page's sample callback, with 6,600 points collected
//     (about one per 2.5-degree cell of the whole sphere). Limit: 20 us per
//     sample, 50 times a 1 kHz magnetometer stream on one core.
//   - "Ellipsoidal Fit" recomputed over 2,000 points (fit, fit error,
//     calibration sphere). Limit: 100 ms, since the frame waits for it.
#include "device/device_fixture.h"
#include "protocol/data_sensor.h"
#include "widgets/calibration/mag_cal_device.h"
#include "widgets/calibration/mag_cal_page.h"

#include <benchmark/benchmark.h>

#include <cmath>

namespace {

namespace tnv = norv::commands_tnv;
using Widget::MagCalDataStore;

constexpr double GOLDEN = 2.399963229728653;

Three::Vector3 fibonacci(int i, int n, float radius)
{
    const double z = 1 - (2.0 * i + 1) / n, r = std::sqrt(1 - z * z), a = GOLDEN * i;
    return Three::Vector3(float(radius * r * std::cos(a)), float(radius * r * std::sin(a)), float(radius * z));
}

// A device without a link whose cache holds the calibration as read from
// it, and the page's store on it holding `points` collected readings.
struct Setup
{
    explicit Setup(int points) : device(magcal_test::noLink())
    {
        magcal_test::prepareOffline(device, true);
        store = page.getStore(device);
        std::lock_guard<std::mutex> lock(store->mutex);
        std::lock_guard<std::mutex> scene(page.sceneLock());
        for (int i = 0; i < points; ++i)
            store->points.push_back(page.add3DPoint(fibonacci(i, points, 0.5f), Widget::MagCalSection::MAG_POINT));
        store->calculateStatistics();
        store->mode = MagCalDataStore::COLLECTING;
    }

    devtest::AppState                app;
    Device::NorvDevice               device;
    Widget::MagCalSection            page;
    std::shared_ptr<MagCalDataStore> store;
};

// The reading repeats the last point collected: the whole list is compared
// before it is rejected, so nothing is added and every sample costs the same.
void BM_SampleWith6600Points(benchmark::State& state)
{
    Setup s(6600);
    norv::data_sensor::ScaledMag mag;
    const Three::Vector3         last = s.store->points.back()->position;
    mag.scaled_mag                    = {{last.x, last.y, last.z}};
    uint64_t time                     = 0;
    for (auto _ : state)
        s.device.dataBuffer()->storeRecord(0x80, 0x06, mag, ++time);
    if (s.store->points.size() != 6600)
        state.SkipWithError("a point was added");
    state.counters["limit_us"] = 20;
}
BENCHMARK(BM_SampleWith6600Points)->Unit(benchmark::kMicrosecond);

// For comparison: a reading in a new direction is kept, which also
// recomputes the statistics over all points (rare once the sphere is covered).
void BM_KeptSampleWith6600Points(benchmark::State& state)
{
    Setup s(6600);
    norv::data_sensor::ScaledMag mag;
    uint64_t time = 0;
    for (auto _ : state)
    {
        state.PauseTiming();
        {
            std::lock_guard<std::mutex> lock(s.store->mutex);
            s.store->points.pop_back(); // the scene keeps its meshes; only the list matters here
        }
        const Three::Vector3 p = fibonacci(6599, 6600, 0.5f);
        mag.scaled_mag         = {{p.x, p.y, p.z}};
        state.ResumeTiming();
        s.device.dataBuffer()->storeRecord(0x80, 0x06, mag, ++time);
    }
}
BENCHMARK(BM_KeptSampleWith6600Points)->Unit(benchmark::kMicrosecond)->Iterations(200);

void BM_EllipsoidFit2000Points(benchmark::State& state)
{
    Setup s(0);
    {
        // An ellipsoid off the origin with a little spread, as turned by hand.
        std::lock_guard<std::mutex> lock(s.store->mutex);
        std::lock_guard<std::mutex> scene(s.page.sceneLock());
        for (int i = 0; i < 2000; ++i)
        {
            const Three::Vector3 u = fibonacci(i, 2000, 0.5f);
            const float          e = 1 + 0.004f * float(std::sin(i * 12.9898));
            const Three::Vector3 p(0.05f + 0.8f * u.x * e, -0.1f + 1.1f * u.y * e, 0.2f + 0.95f * u.z * e);
            s.store->points.push_back(s.page.add3DPoint(p, Widget::MagCalSection::MAG_POINT));
        }
        s.store->calculateStatistics();
        s.store->mode = MagCalDataStore::IDLE;
    }
    Widget::MagCalSection::fetchCalibration(s.device, *s.store);
    s.store->selector = 2;
    for (auto _ : state)
        s.page.updateCalibration(s.device, false);
    if (s.store->fitStatus != MagCalDataStore::FIT_VALID)
        state.SkipWithError("the fit did not converge");
    state.counters["limit_ms"] = 100;
}
BENCHMARK(BM_EllipsoidFit2000Points)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
