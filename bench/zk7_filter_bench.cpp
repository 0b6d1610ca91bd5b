// Cost of the ZK7 minor step, of one earth-model evaluation, of the major
// step by path and by measurement rows, and of both cycles together in a
// closed GNSS loop.
// Target: one minor step at most 2 us, so that a 1 kHz IMU recording replays
// at 500x real time on one core before the major cycle's share. A major step
// with 48 rows at most 1.5 ms: two per simulated second, plus GNSS processing
// and output, must fit the 5 ms that 200x real-time replay allows. Both cycles
// over a synthetic drive (100 Hz IMU, loose: 6 rows per update; tight: ranges
// and range rates of eight satellites, 16 rows) at least 400x real time,
// leaving half of the 200x replay budget to GNSS processing and recordings.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstring>

#include <memory>

#include "simulations/zk7/filter/major_cycle.h"
#include "simulations/zk7/filter/navigation_helpers.h"
#include "tests/simulations/zk7/aiding_loop.h"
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
