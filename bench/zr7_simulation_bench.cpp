// The ZR7 simulation library as the Analysis plug-in runs it: loaded from
// data/Filters, replaying a recording with IMU records and two receivers'
// navigation records (and raws), GNSS position and velocity measurements on.
//
// Limit: at least 200 simulated seconds per wall-clock second on one core
// ("sim_s_per_s" below).
#include <dlfcn.h>

#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>

#include "simulations/zk7/norv_simulation.h"
#include "simulations/zr7/simulation/recording_builder.h"

namespace {

void BM_Zr7ReplayDrive(benchmark::State& state)
{
    const bool raws = state.range(0) != 0;
    void* handle = dlopen(TL_ZR7_LIBRARY_PATH, RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
        state.SkipWithError(dlerror());
        return;
    }
    auto create  = reinterpret_cast<CreateSimFunction>(dlsym(handle, "CreateSim"));
    auto destroy = reinterpret_cast<DestroySimFunction>(dlsym(handle, "DestroySim"));
    NorvSimulation* sim = create ? create() : nullptr;
    if (!sim || !destroy) {
        state.SkipWithError("CreateSim failed");
        return;
    }
    sim->initialize();

    constexpr double            kSeconds = 300.0;
    zr7sim::RecordingPlan       plan     = zr7sim::drive_plan(kSeconds);
    plan.raws                            = raws;
    plan.satellites                      = 12;
    NORV_Data                   in;
    zr7sim::build_recording(in, plan);
    nlohmann::json settings = zr7sim::drive_settings(plan, kSeconds);
    if (raws) {
        settings["Sensor Configuration"]["GNSS Antenna 1"] = {zr7sim::kAntenna1[0], zr7sim::kAntenna1[1], zr7sim::kAntenna1[2]};
        settings["Sensor Configuration"]["GNSS Antenna 2"] = {zr7sim::kAntenna2[0], zr7sim::kAntenna2[1], zr7sim::kAntenna2[2]};
    }
    sim->init_settings(&settings);

    for (auto _ : state) {
        NORV_Data out;
        sim->run(in, out, {});
        benchmark::DoNotOptimize(out.filter_status.entries.size());
    }
    state.counters["sim_s_per_s"] =
        benchmark::Counter(kSeconds * static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    destroy(sim);
    dlclose(handle);
}
// 0: navigation records only; 1: also both receivers' raws of 12 GPS
// satellites on L1 and L2 at 5 Hz, with the carrier-phase preprocessing.
BENCHMARK(BM_Zr7ReplayDrive)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
