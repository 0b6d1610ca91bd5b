// The ZK7 replay on its real path: run() over a generated one-hour recording
// (1 kHz delta records, 5 Hz receiver fixes) against the 200x real-time
// limit, and the parts of a step on their own: input look-up, minor cycle,
// GNSS step, major cycle and output translation.
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>

#include "recording/norv_data.h"
#include "simulations/zk7/replay/zk7_simulation.h"

namespace {

constexpr uint16_t kWeek = 2300;
constexpr double kTow0 = 100000.0;
constexpr double kSeconds = 3600.0;

double absolute(double tow) {
  return kWeek * 604800.0 + tow;
}

// Built once: a vehicle driving north at 10 m/s.
NORV_Data& hour() {
  static std::unique_ptr<NORV_Data> d = [] {
    auto data = std::make_unique<NORV_Data>();
    const long n = long(kSeconds * 1000);
    data->sensor_shared_gps_timestamp.reserve(size_t(n + 1));
    data->sensor_delta_theta.reserve(size_t(n + 1));
    data->sensor_delta_velocity.reserve(size_t(n + 1));
    for (long k = 0; k <= n; ++k) {
      const double tow = kTow0 + double(k) * 0.001;
      norv::data_shared::GpsTimestamp stamp{};
      stamp.tow = tow;
      stamp.week_number = kWeek;
      stamp.valid_flags = 3;
      data->sensor_shared_gps_timestamp.add_entry(absolute(tow), stamp);
      norv::data_sensor::DeltaTheta theta{};
      theta.delta_theta[2] = 1e-8f;
      data->sensor_delta_theta.add_entry(absolute(tow), theta);
      norv::data_sensor::DeltaVelocity velocity{};
      velocity.delta_velocity[2] = -0.001f;
      data->sensor_delta_velocity.add_entry(absolute(tow), velocity);
    }
    for (long k = 0; k <= long(kSeconds * 5); ++k) {
      const double tow = kTow0 + double(k) * 0.2;
      norv::data_shared::GpsTimestamp stamp{};
      stamp.tow = tow;
      stamp.week_number = kWeek;
      data->gnss_shared_gps_timestamp[0].add_entry(absolute(tow), stamp);
      norv::data_gnss::PosLlh llh{};
      llh.latitude = 45.0 + 10.0 * (tow - kTow0) / 111132.0;
      llh.longitude = 10.0;
      llh.vertical_accuracy = 1.0f;
      data->gnss_pos_llh[0].add_entry(absolute(tow), llh);
      norv::data_gnss::VelNed ned{};
      ned.v[0] = 10.0f;
      data->gnss_vel_ned[0].add_entry(absolute(tow), ned);
      data->gnss_fix_info[0].add_entry(absolute(tow), norv::data_gnss::FixInfo{});
    }
    return data;
  }();
  return *d;
}

std::unique_ptr<Zk7Simulation> simulation(double seconds) {
  std::unique_ptr<Zk7Simulation> sim(static_cast<Zk7Simulation*>(CreateSim()));
  sim->initialize();
  nlohmann::json doc;
  doc["Simulation Configuration"]["Start Time"] = absolute(kTow0 + 1.0);
  doc["Simulation Configuration"]["Stop Time"] = absolute(kTow0 + 1.0 + seconds);
  sim->init_settings(&doc);
  return sim;
}

void BM_Zk7ReplayHour(benchmark::State& state) {
  NORV_Data& in = hour();
  auto out = std::make_unique<NORV_Data>();
  const double seconds = kSeconds - 2.0;
  for (auto _ : state) {
    auto sim = simulation(seconds);
    const auto start = std::chrono::steady_clock::now();
    sim->run(in, *out, {});
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    state.counters["simulated_s_per_wall_s"] = seconds / wall;
    state.counters["limit"] = 200;
  }
}
BENCHMARK(BM_Zk7ReplayHour)->Unit(benchmark::kSecond)->Iterations(1);

// One part of the step, timed alone on a replay that has warmed up for 60 s.
template<class Part>
void part(benchmark::State& state, Part&& body) {
  NORV_Data& in = hour();
  auto out = std::make_unique<NORV_Data>();
  auto sim = simulation(60.0);
  sim->run(in, *out, {});
  // Within the recorded hour: past its end the look-ups would find nothing.
  const double first = sim->currentTime, last = absolute(kTow0 + kSeconds - 1.0);
  for (auto _ : state) {
    body(*sim, in, *out);
    sim->currentTime += 0.01;
    if (sim->currentTime > last) {
      sim->currentTime = first;
      sim->previousImuTime = 0;
    }
  }
}

void BM_Zk7InputLookup(benchmark::State& state) {
  part(state, [](Zk7Simulation& s, NORV_Data& in, NORV_Data&) { s.translate_sensor_input_data(in); });
}
BENCHMARK(BM_Zk7InputLookup)->Unit(benchmark::kMicrosecond);

void BM_Zk7MinorCycle(benchmark::State& state) {
  part(state, [](Zk7Simulation& s, NORV_Data&, NORV_Data&) {
    unsigned char propagate = 1;
    unsigned int count = 0;
    s.minorCycle.step(0, &s.imuInput, &s.worldModel, &s.autoInit, &s.simulationOutput.minorCycle, &s.navSolution,
                      &s.configuration, &s.compensation, &s.solutionError, &s.simulationOutput.filterStatus, &s.navInfo,
                      &propagate, &s.navSolutionError, &count);
  });
}
BENCHMARK(BM_Zk7MinorCycle)->Unit(benchmark::kMicrosecond);

void BM_Zk7GnssStep(benchmark::State& state) {
  part(state, [](Zk7Simulation& s, NORV_Data& in, NORV_Data&) { s.process_gnss(in); });
}
BENCHMARK(BM_Zk7GnssStep)->Unit(benchmark::kMicrosecond);

void BM_Zk7MajorCycle(benchmark::State& state) {
  part(state, [](Zk7Simulation& s, NORV_Data&, NORV_Data&) { s.run_major_cycle(); });
}
BENCHMARK(BM_Zk7MajorCycle)->Unit(benchmark::kMicrosecond);

void BM_Zk7Output(benchmark::State& state) {
  part(state, [](Zk7Simulation& s, NORV_Data&, NORV_Data& out) { s.translate_filter_output_data(out, s.simulationOutput); });
}
BENCHMARK(BM_Zk7Output)->Unit(benchmark::kMicrosecond);

}  // namespace
BENCHMARK_MAIN();
