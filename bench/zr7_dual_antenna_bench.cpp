// One dual-antenna epoch of the ZR7 GNSS preprocessing: the grid's epoch
// propagation and six signal groups of ten double differences, each scoring
// all 720 heading bins.
//
// Limit: at most 1 ms per epoch ("BM_Zr7DualAntennaEpoch" real time).
#include <cmath>

#include <benchmark/benchmark.h>

#include "simulations/zr7/simulation/dual_antenna.h"
#include "simulations/zr7/simulation/gnss.h"

namespace {

void BM_Zr7DualAntennaEpoch(benchmark::State& state)
{
    constexpr double kDeg = M_PI / 180;
    using Vec3            = DualAntenna::Vec3;
    const uint8_t signals[6] = {1, 7, 11, 64, 75, 81};
    // Six signals times eleven satellites; one satellite per signal serves as the reference, which
    // leaves ten differences.
    Navigation::DirectedRange  ranges[66];
    Navigation::DirectedRange* list[66];
    const Vec3                 b = SO3<double>(0.0, 0.0, 30 * kDeg).transform(Vec3{1, 0, 0});
    int                        n = 0;
    for (uint8_t signal : signals) {
        const double cpm = 1 / Gnss::wavelength(static_cast<norv::data_gnss::GnssSignalId>(signal));
        for (int k = 0; k < 11; ++k, ++n) {
            // Elevation falls from 80 to 30 degrees while azimuth advances by 37, so the
            // directions are well spread. The vertical component below is negative because the
            // third axis points down.
            const double el = (80 - 5 * k) * kDeg, az = 37 * k * kDeg;
            auto&        r  = ranges[n];
            r.los            = Vec3{std::cos(el) * std::cos(az), std::cos(el) * std::sin(az), -std::sin(el)};
            // The baseline's projection in cycles plus a whole number from 0 to 4, so the
            // differences fit the 30 degree heading only up to integers.
            r.value          = -cpm * dot(r.los, b) + k % 5;
            r.sigma          = 0.02;
            r.valid          = true;
            r.inv_wavelength = cpm;
            // Packs three fields: the low byte is 3 for ids from 64 and 1 otherwise, then the
            // signal id, then the satellite number. Signal 75 with k = 4 gives 3 + 75 * 256 + 5 *
            // 65536 = 346883.
            r.signal         = (signal >= 64 ? 3u : 1u) | uint32_t{signal} << 8 | static_cast<uint32_t>(k + 1) << 16;
            list[n]          = &r;
        }
    }
    DualAntenna d;
    d.baseline             = Vec3{1, 0, 0};
    d.epoch_attitude.q     = SO3<double>(0.0, 0.0, 0.0);
    d.epoch_attitude.valid = true;
    d.epoch_rotation       = SO3<double>(Vec3{0, 0, 0.001});
    uint64_t measurements  = 0;
    for (auto _ : state) {
        // Raised before each call, so every iteration has an epoch to propagate.
        d.epoch_pending = true;
        d.execute_major_cycle();
        for (uint8_t signal : signals)
            measurements += d.compute_double_difference_measurement(list, 66, signal).count;
        benchmark::DoNotOptimize(d.log_prob);
    }
    benchmark::DoNotOptimize(measurements);
}
BENCHMARK(BM_Zr7DualAntennaEpoch)->Unit(benchmark::kMicrosecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
