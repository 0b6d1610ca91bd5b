// The ZK7 replay on its real path: run() over a generated one-hour recording
// (1 kHz delta records, 5 Hz receiver fixes) against the 200x real-time
// limit, the same with raw observations when such a recording is given, and the parts of a step on their own: input look-up, minor cycle,
// GNSS step, major cycle and output translation.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <memory>
#include <string>

#include "recording/norv_data.h"
#include "simulations/zk7/replay/zk7_simulation.h"

namespace {

constexpr uint16_t kWeek = 2300;
constexpr double kTow0 = 100000.0;
constexpr double kSeconds = 3600.0;

// Seconds on one continuous time line, the key under which records are stored and which the start
// and stop times use: week 2300 and time of week 100000 give 2300 * 604800 + 100000 = 1391140000.
double absolute(double tow) {
  return kWeek * 604800.0 + tow;
}

// Built once: a vehicle driving north at 10 m/s.
NORV_Data& hour() {
  // The static local is filled by the first caller and then shared by every benchmark that calls
  // this, so the data must not be altered between them. Callers fetch it before their measuring
  // loop, which keeps the build out of the figures.
  static std::unique_ptr<NORV_Data> d = [] {
    auto data = std::make_unique<NORV_Data>();
    // The loop below includes both ends, so 3600 s give 3600001 records, hence the n + 1 in the
    // reservations.
    const long n = long(kSeconds * 1000);
    data->sensor_shared_gps_timestamp.reserve(size_t(n + 1));
    data->sensor_delta_theta.reserve(size_t(n + 1));
    data->sensor_delta_velocity.reserve(size_t(n + 1));
    for (long k = 0; k <= n; ++k) {
      // Time is derived from the index instead of being summed up, so rounding errors do not build
      // up over millions of steps. The three streams get the same key for the same k and therefore
      // stay aligned.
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
    // 18001 fixes, the last at the same time as the last delta record. Position, velocity, fix
    // info and time stamp share one key per fix.
    for (long k = 0; k <= long(kSeconds * 5); ++k) {
      const double tow = kTow0 + double(k) * 0.2;
      norv::data_shared::GpsTimestamp stamp{};
      stamp.tow = tow;
      stamp.week_number = kWeek;
      data->gnss_shared_gps_timestamp[0].add_entry(absolute(tow), stamp);
      norv::data_gnss::PosLlh llh{};
      // Metres travelled divided by metres per degree of latitude: after the full hour 36000 /
      // 111132 = 0.324, so the drive ends near 45.324 degrees. The 10 m/s must match the north
      // velocity stored below.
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

// Creates a configured replay that begins 1 s after the first record and lasts the given number of
// seconds. The caller owns it. Each call gives a new object, so no filter state carries over
// between runs.
std::unique_ptr<Zk7Simulation> simulation(double seconds) {
  // The cast down is unchecked: it holds only as long as CreateSim() returns a Zk7Simulation.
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
  // One second is left free at each end of the recording: the start is at 1 s and the stop at 1 +
  // 3598 = 3599 s.
  const double seconds = kSeconds - 2.0;
  for (auto _ : state) {
    auto sim = simulation(seconds);
    // The counter has its own clock around run() alone, because creating and configuring the
    // simulation is inside the library's timed loop and would otherwise count. 3598 simulated
    // seconds in 17.99 s of run time give exactly the limit of 200.
    const auto start = std::chrono::steady_clock::now();
    sim->run(in, *out, {});
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    state.counters["simulated_s_per_wall_s"] = seconds / wall;
    state.counters["limit"] = 200;
  }
}
BENCHMARK(BM_Zk7ReplayHour)->Unit(benchmark::kSecond)->Iterations(1);

// The same limit with raw observations on both receivers: a recording of
// tests/simulations/trajectory/recording_writer.py --raw --seconds 3600
// named by TL_ZK7_RAW_HOUR (writing it takes minutes, so the benchmark is
// registered only when one is given), replayed with both lever arms and the
// dual-antenna measurements on.
void BM_Zk7ReplayHourRaw(benchmark::State& state, const std::string& path) {
  NORV_Data in;
  // The order of the test matters: the entries are looked at only after the file has been opened.
  // The early return is needed too, since SkipWithError does not leave the function and front()
  // and back() below require a non-empty list.
  if (!in.open(path, {}) || in.gnss_raw[0].entries.empty()) {
    state.SkipWithError("the recording cannot be read or has no raw observations");
    return;
  }
  // The keys of the first and last raw epoch of the first receiver bound the replay and also give
  // the simulated span for the counter.
  const double first = in.gnss_raw[0].entries.front().first, last = in.gnss_raw[0].entries.back().first;
  auto out = std::make_unique<NORV_Data>();
  for (auto _ : state) {
    std::unique_ptr<Zk7Simulation> sim(static_cast<Zk7Simulation*>(CreateSim()));
    sim->initialize();
    nlohmann::json doc;
    doc["Simulation Configuration"]["Start Time"] = first;
    doc["Simulation Configuration"]["Stop Time"] = last;
    // The two lever arms differ only in their first component, 0.5 against -0.5, which puts the
    // antennas 1 m apart along that axis.
    doc["Sensor Configuration"]["GNSS Antenna 1"] = {0.5, 0.0, -0.8};
    doc["Sensor Configuration"]["GNSS Antenna 2"] = {-0.5, 0.0, -0.8};
    doc["Lumaris Filter Configuration"]["Dual Antenna Measurements Enabled"] = 1;
    sim->init_settings(&doc);
    const auto start = std::chrono::steady_clock::now();
    sim->run(in, *out, {});
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    state.counters["simulated_s_per_wall_s"] = (last - first) / wall;
    state.counters["limit"] = 200;
  }
}
// The lambda runs while static objects are initialised, before main, so the benchmark is known
// when the library selects what to run. The stored value is always true and serves only to trigger
// the call. An unset or empty variable registers nothing, and the path is copied into a string of
// its own.
const bool kRawHourRegistered = [] {
  const char* path = std::getenv("TL_ZK7_RAW_HOUR");
  if (path && *path)
    benchmark::RegisterBenchmark("BM_Zk7ReplayHourRaw", BM_Zk7ReplayHourRaw, std::string(path))
        ->Unit(benchmark::kSecond)
        ->Iterations(1);
  return true;
}();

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
      // Time goes back to the end of the warm-up when the hour is used up, so the iteration count
      // is not bounded by the recording. previousImuTime is cleared with it, because a value from
      // the finished pass could lie ahead of the new current time.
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
  // Nothing here refreshes the IMU input, so the cycle is fed what the warm-up left, while the
  // navigation solution carries on from one iteration to the next. The enable flag and the counter
  // are set anew for each call.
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
  // The generated hour has no raw observations, so this is the step on receiver fixes alone;
  // BM_Zk7GnssStepRawObservations times it with them.
  part(state, [](Zk7Simulation& s, NORV_Data& in, NORV_Data&) { s.process_gnss(in); });
}
BENCHMARK(BM_Zk7GnssStep)->Unit(benchmark::kMicrosecond);

void BM_Zk7MajorCycle(benchmark::State& state) {
  part(state, [](Zk7Simulation& s, NORV_Data&, NORV_Data&) { s.run_major_cycle(); });
}
BENCHMARK(BM_Zk7MajorCycle)->Unit(benchmark::kMicrosecond);

void BM_Zk7Output(benchmark::State& state) {
  // Every iteration writes to the same output object that the warm-up run was given.
  part(state, [](Zk7Simulation& s, NORV_Data&, NORV_Data& out) { s.translate_filter_output_data(out, s.simulationOutput); });
}
BENCHMARK(BM_Zk7Output)->Unit(benchmark::kMicrosecond);

}  // namespace

// The GNSS step with raw observations: 40 signals on each of two receivers
// 1 m apart (10 GPS L1/L2, 8 Galileo E1, 6 GLONASS G1/G2), so that the
// GLONASS integrations, corrections, both double-difference sets, the
// 720-bin grid and the integer search all run. Limit: 500 us per step.
#include "simulations/zk7/gnss/satellite_positions.h"

namespace {

struct RawEpoch {
  gnssReceiverInputBus rcv[2]{};
  gpsEphemerisArrayBus gps{}, gal{};
  gloEphemerisArrayBus glo{};
  navInfoForGnssBus nav{};
};

// Builds one consistent epoch: two antenna positions, orbits tried until enough satellites are in
// view, then observations computed from those same orbits, and a navigation solution that agrees
// with the geometry. Ranges and ephemerides must stay consistent if either is changed.
RawEpoch rawEpoch() {
  using namespace zk7gnss;
  RawEpoch e;
  const double tow = 345600.0, c = kSpeedOfLight, bias = 1.5e-4;
  const double lat = 48.1 * 0.017453292519943295, lon = 11.6 * 0.017453292519943295;
  const double up[3] = {std::cos(lat) * std::cos(lon), std::cos(lat) * std::sin(lon), std::sin(lat)};
  const double north[3] = {-std::sin(lat) * std::cos(lon), -std::sin(lat) * std::sin(lon), std::cos(lat)};
  double p[2][3];
  for (int a = 0; a < 3; ++a) {
    p[0][a] = 6366000.0 * up[a];
    p[1][a] = p[0][a] - north[a];  // antenna 1 is 1 m north of antenna 2
  }
  struct Sat { uint8_t cons, sat; double f[2]; int bands; };
  // Exactly enough for 10 GPS, 8 Galileo and 6 GLONASS satellites; raising a count below needs a
  // larger array.
  Sat sats[24];
  int nsat = 0;
  auto visible = [&](const double s[3]) {
    const double d[3] = {s[0] - p[0][0], s[1] - p[0][1], s[2] - p[0][2]};
    // The projection of the unit line of sight on the vertical is the sine of the elevation, so
    // 0.3 admits satellites above about 17.5 degrees.
    return (d[0] * up[0] + d[1] * up[1] + d[2] * up[2]) / std::sqrt(d[0] * d[0] + d[1] * d[1] + d[2] * d[2]) > 0.3;
  };
  for (int cons = 0; cons < 2; ++cons) {
    gpsEphemerisArrayBus& eph = cons == 0 ? e.gps : e.gal;
    const int want = cons == 0 ? 10 : 8;
    for (int k = 0, found = 0; k < 2000 && found < want; ++k) {
      // Satellite numbers start at 1 and array slots at 0. A candidate that is not visible leaves
      // found unchanged, so the next k overwrites the same slot with new angles.
      const int s = found + 1;
      eph.toc[s - 1] = eph.toe[s - 1] = tow;
      eph.semiMajorAxis[s - 1] = cons == 0 ? 26561750.0 : 29600000.0;
      eph.eccentricity[s - 1] = 0.01;
      eph.inclination[s - 1] = 0.96;
      eph.meanAnomaly[s - 1] = 0.37 * k;
      eph.rightAscension[s - 1] = 1.3 * k;
      eph.healthy[s - 1] = 1;
      double pos[3], vel[3], clk;
      lumaris_gnss_process_2_gpsSatellitePosition(tow, eph, s, pos, vel, &clk);
      if (!visible(pos)) continue;
      ++found;
      sats[nsat++] = {uint8_t(cons == 0 ? kGps : kGalileo), uint8_t(s), {1575.42e6, 1227.6e6}, cons == 0 ? 2 : 1};
    }
  }
  for (int k = 0, found = 0; k < 2000 && found < 6; ++k) {
    const double r = 25510000.0, raan = 0.9 * k, u = 2.1 * k, inc = 1.131;
    const double pos[3] = {r * (std::cos(raan) * std::cos(u) - std::sin(raan) * std::sin(u) * std::cos(inc)),
                           r * (std::sin(raan) * std::cos(u) + std::cos(raan) * std::sin(u) * std::cos(inc)),
                           r * std::sin(u) * std::sin(inc)};
    if (!visible(pos)) continue;
    // Speed of a circular orbit, about 3950 m/s. The Earth-rate terms below turn the inertial
    // velocity into the Earth-fixed one by subtracting the rotation's share, which is (-rate * y,
    // rate * x, 0).
    const double v = std::sqrt(kGravitationalParameter / r);
    const int s = found++;
    e.glo.referenceTime[s] = tow;
    e.glo.x[s] = pos[0], e.glo.y[s] = pos[1], e.glo.z[s] = pos[2];
    e.glo.vx[s] = v * (-std::cos(raan) * std::sin(u) - std::sin(raan) * std::cos(u) * std::cos(inc)) + kEarthRate * pos[1];
    e.glo.vy[s] = v * (-std::sin(raan) * std::sin(u) + std::cos(raan) * std::cos(u) * std::cos(inc)) - kEarthRate * pos[0];
    e.glo.vz[s] = v * std::cos(u) * std::sin(inc);
    e.glo.frequencyChannel[s] = int8_t(s - 3);
    e.glo.valid[s] = 1.0;
    // The carriers follow from the channel stored above and must agree with it: slot 0 has channel
    // -3, hence 1600.3125 MHz and 1244.6875 MHz.
    sats[nsat++] = {kGlonass, uint8_t(s + 1), {1602e6 + (s - 3) * 562500.0, 1246e6 + (s - 3) * 437500.0}, 2};
  }
  for (int a = 0; a < 2; ++a) {
    gnssReceiverInputBus& in = e.rcv[a];
    in.positionTime = in.velocityTime = in.clock.time = 2400 * 604800.0 + tow;
    std::memcpy(in.position, p[a], sizeof in.position);
    in.positionSigma[0] = in.positionSigma[1] = in.positionSigma[2] = 1.0;
    in.fixType = 1;
    in.velocityValid = 1;
    in.clock.bias = bias;
    in.clock.valid = 1;
    gnssRawBus& raw = in.rawObservations;
    raw.timeOfWeek = tow;
    raw.week = 2400;
    // Two indices run side by side: k counts satellites and fills the status arrays, i counts
    // signals and fills the raw arrays. Two-band satellites advance i twice, so it ends at 10 * 2
    // + 8 + 6 * 2 = 40.
    int i = 0;
    for (int k = 0; k < nsat; ++k) {
      const Sat& s = sats[k];
      double pos[3], vel[3], clk;
      if (s.cons == kGlonass)
        lumaris_gnss_process_2_gloSatellitePosition(tow, e.glo.referenceTime, e.glo.x, e.glo.y, e.glo.z, e.glo.vx,
                                                    e.glo.vy, e.glo.vz, e.glo.ax, e.glo.ay, e.glo.az, e.glo.tauN,
                                                    e.glo.gammaN, s.sat, pos, vel, &clk);
      else
        lumaris_gnss_process_2_gpsSatellitePosition(tow, s.cons == kGps ? e.gps : e.gal, s.sat, pos, vel, &clk);
      const double d[3] = {pos[0] - p[a][0], pos[1] - p[a][1], pos[2] - p[a][2]};
      const double rho = std::sqrt(d[0] * d[0] + d[1] * d[1] + d[2] * d[2]);
      in.statusConstellation[k] = s.cons;
      in.statusSatellite[k] = s.sat;
      in.statusElevation[k] = std::asin((d[0] * up[0] + d[1] * up[1] + d[2] * up[2]) / rho);
      in.statusAzimuth[k] = 0.3 * k;
      for (int b = 0; b < s.bands; ++b, ++i) {
        raw.constellation[i] = s.cons;
        raw.satellite[i] = s.sat;
        raw.frequency[i] = s.f[b];
        raw.pseudorange[i] = rho + c * (bias - clk);
        // The phase is the pseudorange in cycles plus a whole number that differs by satellite and
        // band, for example 3007 for k = 3, b = 1. Both receivers get the same number, so it
        // cancels when they are differenced and leaves integer ambiguities of zero.
        raw.carrierPhase[i] = raw.pseudorange[i] * s.f[b] / c + 1000 * k + 7 * b;
        raw.pseudorangeSigma[i] = 0.3 + 0.01 * i;
        raw.dopplerSigma[i] = 0.05;
        raw.carrierPhaseSigma[i] = 0.01 + 0.001 * i;
        raw.lockTime[i] = 60.0f;
        raw.signalValid[i] = 3;
      }
    }
    for (int k = nsat; k < 40; ++k) in.statusElevation[k] = 1.0;
  }
  e.nav.navSolution.time = 2400 * 604800.0 + tow;
  e.nav.navSolution.active = 1;
  std::memcpy(e.nav.navSolution.positionEcef, p[0], sizeof p[0]);
  const double east[3] = {-std::sin(lon), std::cos(lon), 0.0};
  for (int a = 0; a < 3; ++a) {
    // Stored column by column: the body axes point north, east and down. The first axis thus lies
    // along the antenna baseline, which is set to the same north vector and equals the difference
    // of the two antenna positions.
    e.nav.navSolution.bodyToEcef[a] = north[a];
    e.nav.navSolution.bodyToEcef[3 + a] = east[a];
    e.nav.navSolution.bodyToEcef[6 + a] = -up[a];
    e.nav.antennaBaselineEcef[a] = north[a];
  }
  return e;
}

void BM_Zk7GnssStepRawObservations(benchmark::State& state) {
  // Static, because the library may call this function several times while it looks for an
  // iteration count; the epoch is built once, whereas initialize() below restarts the process on
  // each call.
  static const RawEpoch epoch = rawEpoch();
  static LumarisGnssProcess process;
  process.initialize();
  LumarisGnssProcess_input_gpsEphemeris = epoch.gps;
  LumarisGnssProcess_input_galEphemeris = epoch.gal;
  LumarisGnssProcess_input_gloEphemeris = epoch.glo;
  int signals = 0;
  double t = 0.0;
  for (auto _ : state) {
    // New times every step, so that nothing counts as stale.
    t += 0.5;
    // The inputs are copied afresh from the constant epoch before t is added, so the offsets do
    // not pile up: the third step is 1.5 s after the epoch, not 3 s. Only the times move; the
    // observations keep their values.
    LumarisGnssProcess_input_rcv_1 = epoch.rcv[0];
    LumarisGnssProcess_input_rcv_2 = epoch.rcv[1];
    LumarisGnssProcess_input_navInfo = epoch.nav;
    for (gnssReceiverInputBus* in : {&LumarisGnssProcess_input_rcv_1, &LumarisGnssProcess_input_rcv_2}) {
      in->positionTime += t, in->velocityTime += t, in->clock.time += t;
      in->rawObservations.timeOfWeek += t;
    }
    LumarisGnssProcess_input_navInfo.navSolution.time += t;
    process.step();
    benchmark::DoNotOptimize(process.differentialMeasurement);
  }
  // Counted from the input, not from what the process accepted: 40 per receiver, 80 in total. The
  // fix class beside it is that of the last step and shows whether the integer search led to a
  // fix.
  for (const gnssReceiverInputBus& in : epoch.rcv)
    for (uint8_t v : in.rawObservations.signalValid) signals += v ? 1 : 0;
  state.counters["signals"] = signals;
  state.counters["fix class"] = process.differentialMeasurement.position.fixType;
  state.counters["limit_us"] = 500;
}

}  // namespace

BENCHMARK(BM_Zk7GnssStepRawObservations)->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();
