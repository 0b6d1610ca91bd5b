// Cost of the ZK7 minor step and of one earth-model evaluation, and both
// cycles together in a closed GNSS loop.
// Target: one minor step at most 2 us, so that a 1 kHz IMU recording replays
// at 500x real time on one core before the major cycle's share. Both cycles
// over a synthetic drive (100 Hz IMU, loose: 6 rows per update; tight: ranges
// and range rates of eight satellites, 16 rows) at least 400x real time,
// leaving half of the 200x replay budget to GNSS processing and recordings.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstring>

#include "simulations/zk7/filter/navigation_helpers.h"
#include "tests/simulations/zk7/aiding_loop.h"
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

// One pass over the 605 s turning drive per iteration; the counter is
// simulated seconds per second of run time.
void BM_BothCyclesClosedLoop(benchmark::State& state) {
  const bool tight = state.range(0) != 0;
  static const zk7test::Drive drive = zk7test::generateDrive(TL_TRAJECTORY_PATH, "turn", "");
  if (drive.rows.size() < 2) {
    state.SkipWithError("trajectory generator failed");
    return;
  }
  const zk7test::Sky sky(drive.rows.front().p);
  const auto& u = sky.u;
  const double span = drive.rows.back().t - drive.rows.front().t;
  unsigned rows = 0;
  for (auto _ : state) {
    auto loop = std::make_unique<zk7test::Loop>();
    loop->h.config.gnssCouplingTight = tight ? 1 : 0;
    if (tight)
      loop->extra = [&](aidingMeasurementBus& a, const zk7test::TrajectoryRow& r) {
        gnssReceiverMeasurementBus& rx = a.gnssReceiver[0];
        rx.range.time = rx.rangeRate.time = r.t;
        for (int k = 0; k < 8; ++k) {
          rx.range.lineOfSightX[k] = rx.rangeRate.lineOfSightX[k] = u[k][0];
          rx.range.lineOfSightY[k] = rx.rangeRate.lineOfSightY[k] = u[k][1];
          rx.range.lineOfSightZ[k] = rx.rangeRate.lineOfSightZ[k] = u[k][2];
          rx.range.range[k] = u[k][0] * r.p[0] + u[k][1] * r.p[1] + u[k][2] * r.p[2];
          rx.range.rangeStdDev[k] = 3.0;
          rx.range.gpsClockCoefficient[k] = 299792458.0;
          rx.range.channelValid[k] = 1;
          rx.rangeRate.rangeRate[k] = u[k][0] * r.v[0] + u[k][1] * r.v[1] + u[k][2] * r.v[2];
          rx.rangeRate.rangeRateStdDev[k] = 0.1;
          rx.rangeRate.clockDriftCoefficient[k] = 299792458.0;
          rx.rangeRate.channelValid[k] = 1;
        }
      };
    loop->fly(drive, [](const zk7test::TrajectoryRow&) {});
    rows = loop->measInfo.measurementCount;
    benchmark::DoNotOptimize(loop->h.solution);
  }
  state.counters["realtime_x"] = benchmark::Counter(span * state.iterations(), benchmark::Counter::kIsRate);
  state.counters["rows"] = rows;
  state.counters["limit_x"] = 400;
}
BENCHMARK(BM_BothCyclesClosedLoop)->Arg(0)->Arg(1)->ArgName("tight")->Unit(benchmark::kMillisecond)
    ->Iterations(6);

}  // namespace

BENCHMARK_MAIN();
