// Cost of the ZK7 minor step and of one earth-model evaluation.
// Target: one minor step at most 2 us, so that a 1 kHz IMU recording replays
// at 500x real time on one core before the major cycle's share.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstring>

#include "simulations/zk7/filter/navigation_helpers.h"
#include "tests/simulations/zk7/filter_harness.h"

namespace {

// A navigating solution at rest at 45 N with the world model of that place.
struct Navigating : zk7test::FilterHarness {
  Navigating() {
    navigationSolutionBus& s = minor.navSolution;
    llh2ecef_jSDPPtxT(45.0, 10.0, 100.0, s.positionEcef);
    s.initState = 3;
    s.active = 1;
    for (int i = 0; i < 9; ++i)
      s.bodyToEcef[i] = i % 4 == 0 ? 1.0 : 0.0;
    earth.evaluate(s, config, &world);
    imu.deltaTime = 0.01;
    imu.deltaVelocity[2] = -0.098;
    imu.deltaTheta[0] = 1e-6;
    config.gnssAntenna1LeverArm[0] = 1.0;
    config.vehicleReferencePoint[1] = 0.5;
  }
};

void BM_MinorStep(benchmark::State& state) {
  Navigating n;
  unsigned char enable = 1;
  double t = 0.0;
  for (auto _ : state) {
    t += 0.01;
    n.imu.time = t;
    n.minor.step(0, &n.imu, &n.world, &n.autoInit, &n.out, &n.solution, &n.config, &n.compensation, &n.error,
                 &n.status, &n.gnssInfo, &enable, &n.errorFlag, &n.count);
    benchmark::DoNotOptimize(n.out);
  }
  state.counters["limit_ns"] = 2000;
}
BENCHMARK(BM_MinorStep);

// A full evaluation (every cache missed) and one at an unchanged position.
void BM_EarthModel(benchmark::State& state) {
  const bool moving = state.range(0) != 0;
  navigationSolutionBus newest{};
  llh2ecef_jSDPPtxT(45.0, 10.0, 100.0, newest.positionEcef);
  newest.initState = 3;
  configurationBus config{};
  worldModelBus world{};
  zk7::EarthModel model;
  double step = 0.0;
  for (auto _ : state) {
    if (moving) {
      step += 1.0;
      newest.positionEcef[0] += std::fmod(step, 2.0) == 0.0 ? 10.0 : -9.0;
      newest.positionEcef[2] += 0.5;
    }
    model.evaluate(newest, config, &world);
    benchmark::DoNotOptimize(world);
  }
}
BENCHMARK(BM_EarthModel)->Arg(1)->Arg(0)->ArgName("moving");

}  // namespace

BENCHMARK_MAIN();
