// Cost of the ZK7 minor step, of one earth-model evaluation and of the major
// step by path and by measurement rows.
// Target: one minor step at most 2 us, so that a 1 kHz IMU recording replays
// at 500x real time on one core before the major cycle's share. A major step
// with 48 rows at most 1.5 ms: two per simulated second, plus GNSS processing
// and output, must fit the 5 ms that 200x real-time replay allows.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstring>

#include <memory>

#include "simulations/zk7/filter/major_cycle.h"
#include "simulations/zk7/filter/navigation_helpers.h"
#include "tests/simulations/zk7/filter_harness.h"
#include "tests/simulations/zk7/major_cycle_io.h"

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

// A major cycle over a resting navigating ring whose times follow the step.
struct MajorBench : zk7test::MajorCycleIo {
  std::unique_ptr<lumaris_major_cycle_class> major = zk7test::makeMajor();
  configurationBus config = zk7test::defaultConfiguration();
  navigationSolutionBus ring[30] = {};
  double t = 0.0;

  MajorBench() { step(); }
  void step() {
    t += 0.5;
    for (int k = 0; k < 30; ++k) {
      navigationSolutionBus& s = ring[k];
      s.time = t - 0.05 * (29 - k);
      llh2ecef_jSDPPtxT(45.0, 10.0, 100.0, s.positionEcef);
      s.bodyToEcef[0] = s.bodyToEcef[4] = s.bodyToEcef[8] = 1.0;
      s.velocityEcef[0] = 0.1 * k;
      s.initState = 3;
      s.active = 1;
    }
    MajorCycleIo::step(*major, ring, config, t);
  }
};

// Path 0 normal (no rows), 1 reset every step, 2 filter disabled.
void BM_MajorStep(benchmark::State& state) {
  MajorBench b;
  b.config.kalmanFilterEnabled = state.range(0) == 2 ? 0 : 1;
  for (auto _ : state) {
    if (state.range(0) == 1)
      b.major->resetPending = 1;
    b.step();
    benchmark::DoNotOptimize(b.sensor);
  }
  state.counters["limit_us"] = 1500;
}
BENCHMARK(BM_MajorStep)->Arg(0)->Arg(1)->Arg(2)->ArgName("path")->Unit(benchmark::kMicrosecond);

// The batch update of n rows over all states on the factor a normal step
// leaves; together with the normal step above (which has no rows) this is a
// step with n rows.
void BM_MeasurementUpdate(benchmark::State& state) {
  MajorBench b;
  b.step();
  const int n = static_cast<int>(state.range(0));
  zk7::MeasurementStack rows;
  std::memset(&rows, 0, sizeof rows);
  for (int r = 0; r < n; ++r) {
    double h[37] = {};
    h[3 + r % 6] = 1.0;
    h[r % 37] += 0.5;
    h[(7 * r) % 37] += 0.25;
    zk7::appendRow(rows, h, 0.1 * (r % 7) - 0.3, 1.0 + 0.1 * (r % 3));
  }
  std::vector<double> S(b.major->sqrtCov, b.major->sqrtCov + 1369), prior(S);
  double x[37];
  stateInfoBus si{};
  measInfoBus mi{};
  for (auto _ : state) {
    b.major->work.stack = rows;
    std::memcpy(b.major->sqrtCov, S.data(), sizeof b.major->sqrtCov);
    std::memset(x, 0, sizeof x);
    b.major->lumaris_major_cycle_batchUpdate(&b.major->work.stack, x, b.major->sqrtCov, &si, &mi, 1.0, 1.5,
                                             prior.data(), &b.config);
    benchmark::DoNotOptimize(x);
  }
  state.counters["limit_us"] = 1500;
}
BENCHMARK(BM_MeasurementUpdate)->Arg(6)->Arg(20)->Arg(48)->ArgName("rows")->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
