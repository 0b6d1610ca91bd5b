// A Norv recording written by the trajectory generator (1 kHz increments, 5 Hz
// receiver fixes) read by the project's reader, replayed through a built ZK7
// library as the Analysis plug-in runs it, saved, and read back by the
// generator's own parser.
#include <gtest/gtest.h>

#include <dlfcn.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "replay_fixture.h"
#include "simulations/replay_truth.h"
#include "support/temp_dir.h"

// The folder's test files compile as one unit: this file's names stay its own.
namespace end_to_end_test {

using namespace zk7test;

namespace {

constexpr double kTow0 = 200000.0;
constexpr double kSeconds = 240.0;
constexpr double kOutageStart = 150.0, kOutageLength = 30.0;
const std::string kWriter = std::string(TL_SOURCE_DIR) + "/tests/simulations/trajectory/recording_writer.py";

std::string run_command(const std::string& command) {
  std::string out;
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return out;
  char buffer[4096];
  size_t n;
  while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0) out.append(buffer, n);
  return pclose(pipe) == 0 ? out : "FAILED\n" + out;
}

struct Truth {
  double tow, lat, lon, height, yaw;
};

// Writes a drive with the writer's flags, or takes it from the drive cache,
// and reads it and its truth: "" or what failed.
std::string write_drive(const std::string& flags, double seconds, int seed, NORV_Data& in, std::vector<Truth>& rows) {
  drivecache::Drive drive;
  const std::string written =
      drivecache::drive(" --seconds " + std::to_string(seconds) + flags + " --seed " + std::to_string(seed), false, drive);
  if (!written.empty()) return written;
  if (!in.open(drive.recording, {})) return "the recording " + drive.recording + " did not open";
  std::ifstream file(drive.truth, std::ios::binary);
  for (Truth row; file.read(reinterpret_cast<char*>(&row), sizeof row);) rows.push_back(row);
  return "";
}

// A ZK7 library loaded as the Analysis plug-in loads it, and its simulation.
struct Zk7Library {
  void* handle = dlopen(TL_ZK7_1102_PATH, RTLD_NOW | RTLD_LOCAL);
  std::unique_ptr<NorvSimulation> sim;
  Zk7Library() {
    if (!handle) return;
    sim.reset(reinterpret_cast<CreateSimFunction>(dlsym(handle, "CreateSim"))());
    sim->initialize();
  }
  ~Zk7Library() {
    sim.reset();
    if (handle) dlclose(handle);
  }
};

// The recordings the tests below replay: the generator's arguments and the
// settings beside the defaults.
struct LooseDrive {
  static constexpr double kSeconds = end_to_end_test::kSeconds;
  static constexpr const char* kWriterFlags = "";
  static void configure(nlohmann::json& doc) {
    doc["Simulation Configuration"]["GNSS Outage Enabled"] = true;
    doc["Simulation Configuration"]["GNSS Outage Start Time"] = absolute(kTow0 + kOutageStart);
    doc["Simulation Configuration"]["GNSS Outage Stop Time"] = absolute(kTow0 + kOutageStart + kOutageLength);
    doc["Lumaris Filter Configuration"]["Heading Alignment Selector"] = 2;
  }
};

// Replays `in` of a drive of `drive` seconds with loose coupling and no
// GNSS outage, from one second in to one second before its end.
bool replayWithoutOutage(Zk7Library& library, double drive, NORV_Data& in, NORV_Data& out) {
  nlohmann::json doc = replay_settings(absolute(kTow0 + 1.0), absolute(kTow0 + drive - 1.0));
  LooseDrive::configure(doc);
  doc["Simulation Configuration"]["GNSS Outage Enabled"] = false;
  library.sim->reset();
  library.sim->init_settings(&doc);
  return library.sim->run(in, out, {});
}

// Two receivers with raw observations; antennas as the writer's LEVER_ARMS.
struct RawDrive {
  static constexpr double kSeconds = 600.0;
  static constexpr const char* kWriterFlags = " --raw";
  static void configure(nlohmann::json& doc) {
    doc["Sensor Configuration"]["GNSS Antenna 1"] = {0.5, 0.0, -0.8};
    doc["Sensor Configuration"]["GNSS Antenna 2"] = {-0.5, 0.0, -0.8};
    doc["Lumaris Filter Configuration"]["Dual Antenna Measurements Enabled"] = 1;
  }
};

// One generated recording and one replay shared by the tests of a drive.
template<class Drive>
class Zk7Replay : public testing::Test {
 protected:
  static void SetUpTestSuite() {
    dir = new tltest::TempDir();
    drivecache::Drive drive;
    writerOutput = drivecache::drive(" --seconds " + std::to_string(Drive::kSeconds) + Drive::kWriterFlags, false, drive);
    input = new NORV_Data();
    output = new NORV_Data();
    opened = input->open(drive.recording, {});
    std::ifstream t(drive.truth, std::ios::binary);
    Truth row;
    while (t.read(reinterpret_cast<char*>(&row), sizeof row)) truth.push_back(row);

    handle = dlopen(TL_ZK7_1102_PATH, RTLD_NOW | RTLD_LOCAL);
    if (!handle) return;
    auto create = reinterpret_cast<CreateSimFunction>(dlsym(handle, "CreateSim"));
    sim = create();
    sim->initialize();
    nlohmann::json doc = replay_settings(absolute(kTow0 + 1.0), absolute(kTow0 + Drive::kSeconds - 1.0));
    Drive::configure(doc);
    sim->reset();
    sim->init_settings(&doc);
    ran = sim->run(*input, *output, {});
    saved = dir->file("replay.bin");
    savedOk = output->save(saved, {}, false);
  }
  static void TearDownTestSuite() {
    delete sim;
    delete input;
    delete output;
    if (handle) dlclose(handle);
    delete dir;
  }

  // Another noise seed of the drive, generated and replayed here: "" or what failed.
  static std::string replay_seed(int seed, double seconds, NORV_Data& out, std::vector<Truth>& rows) {
    NORV_Data in;
    const std::string written = write_drive(Drive::kWriterFlags, seconds, seed, in, rows);
    if (!written.empty()) return written;
    nlohmann::json doc = replay_settings(absolute(kTow0 + 1.0), absolute(kTow0 + seconds - 1.0));
    Drive::configure(doc);
    sim->reset();
    sim->init_settings(&doc);
    return sim->run(in, out, {}) ? "" : "the replay failed";
  }

  static tltest::TempDir* dir;
  static std::string writerOutput, saved;
  static NORV_Data *input, *output;
  static std::vector<Truth> truth;
  static void* handle;
  static NorvSimulation* sim;
  static bool opened, ran, savedOk;
};

template<class D> tltest::TempDir* Zk7Replay<D>::dir = nullptr;
template<class D> std::string Zk7Replay<D>::writerOutput;
template<class D> std::string Zk7Replay<D>::saved;
template<class D> NORV_Data* Zk7Replay<D>::input = nullptr;
template<class D> NORV_Data* Zk7Replay<D>::output = nullptr;
template<class D> std::vector<Truth> Zk7Replay<D>::truth;
template<class D> void* Zk7Replay<D>::handle = nullptr;
template<class D> NorvSimulation* Zk7Replay<D>::sim = nullptr;
template<class D> bool Zk7Replay<D>::opened = false;
template<class D> bool Zk7Replay<D>::ran = false;
template<class D> bool Zk7Replay<D>::savedOk = false;

using Zk7EndToEnd = Zk7Replay<LooseDrive>;
using Zk7EndToEndRaw = Zk7Replay<RawDrive>;

// Index of the first FULL_NAV status, or the count when there is none.
size_t first_full_navigation(const NORV_Data& o) {
  const auto& status = o.filter_status.entries;
  for (size_t i = 0; i < status.size(); ++i)
    if (status[i].second.filter_state == norv::data_filter::FilterMode::FULL_NAV) return i;
  return status.size();
}

// The output epoch on the truth row's time, or -1. The accumulated replay
// clock drifts from the recording's grid by a fraction of a millisecond over
// minutes.
// valid_only passes over epochs whose position is flagged invalid.
long output_epoch(const NORV_Data& o, double t, bool valid_only = true) {
  const auto& e = o.filter_position_llh.entries;
  auto it = std::lower_bound(e.begin(), e.end(), t, [](const auto& x, double y) { return x.first < y - 0.005; });
  if (it == e.end() || std::fabs(it->first - t) > 0.005 || (valid_only && !it->second.valid_flags)) return -1;
  return long(it - e.begin());
}

constexpr double kDegree = M_PI / 180;

double horizontal_error(const norv::data_filter::PositionLlh& p, const Truth& tr) {
  const double north = (p.latitude - tr.lat) * kDegree * 6378137.0;
  const double east = (p.longitude - tr.lon) * kDegree * 6378137.0 * std::cos(tr.lat * kDegree);
  return std::hypot(north, east);
}

// The true heading at a time of week, interpolated between the truth rows
// (5 Hz); NaN outside them. Raw epochs fall on the half second, between rows.
double truth_yaw(const std::vector<Truth>& truth, double tow) {
  auto after = std::lower_bound(truth.begin(), truth.end(), tow, [](const Truth& r, double t) { return r.tow < t; });
  if (after == truth.end() || (after == truth.begin() && after->tow != tow)) return NAN;
  if (after->tow == tow) return after->yaw;
  const Truth& before = *(after - 1);
  const double a = (tow - before.tow) / (after->tow - before.tow);
  return before.yaw + a * std::remainder(after->yaw - before.yaw, 2 * M_PI);
}

TEST_F(Zk7EndToEnd, ReaderReplayAndIndependentParserAgree) {
  ASSERT_TRUE(writerOutput.empty()) << writerOutput;
  ASSERT_TRUE(opened);
  EXPECT_EQ(input->sensor_delta_theta.entries.size(), size_t(kSeconds * 1000));
  EXPECT_EQ(input->gnss_pos_llh[0].entries.size(), size_t(kSeconds * 5));
  EXPECT_EQ(input->gnss_vel_ned[0].entries.size(), size_t(kSeconds * 5));
  EXPECT_EQ(input->gnss_fix_info[0].entries.size(), size_t(kSeconds * 5));
  EXPECT_TRUE(sim->is_data_sufficient(*input) == false);  // no raw observations
  ASSERT_NE(handle, nullptr);
  ASSERT_TRUE(ran);
  ASSERT_TRUE(savedOk);
  // Outputs every 0.02 s over the window.
  const size_t epochs = output->filter_status.entries.size();
  EXPECT_NEAR(double(epochs), (kSeconds - 2.0) * 50, 2);

  std::istringstream rows(run_command(std::string(TL_PYTHON_PATH) + " " + kWriter + " --parse " + saved));
  std::map<std::string, std::vector<std::vector<double>>> parsed;
  std::string line;
  while (std::getline(rows, line)) {
    std::istringstream fields(line);
    std::string kind, value;
    std::getline(fields, kind, ',');
    std::vector<double> values;
    while (std::getline(fields, value, ',')) values.push_back(std::stod(value));
    parsed[kind].push_back(values);
  }
  ASSERT_EQ(parsed["status"].size(), epochs);
  ASSERT_EQ(parsed["llh"].size(), output->filter_position_llh.entries.size());
  ASSERT_EQ(parsed["euler"].size(), output->filter_euler_angles.entries.size());
  for (size_t i = 0; i < epochs; i += 97) {
    const auto& llh = output->filter_position_llh.entries[i];
    EXPECT_DOUBLE_EQ(parsed["llh"][i][0], std::fmod(llh.first, 604800.0));
    EXPECT_EQ(parsed["llh"][i][1], llh.second.latitude);
    EXPECT_EQ(parsed["llh"][i][4], llh.second.valid_flags);
    EXPECT_EQ(float(parsed["euler"][i][3]), output->filter_euler_angles.entries[i].second.yaw);
    EXPECT_EQ(parsed["status"][i][3], uint16_t(output->filter_status.entries[i].second.status_flags));
  }
}

struct LooseFigures {
  double rms = 0, outageEnd = 0, worstHeading = 0, fullAt = 0;
  int count = 0, outageEpochs = 0;
  bool fullNavigation = false;
};

// Every output epoch on a truth row from 30 s after FULL_NAV on, also those
// whose position the filter flags invalid: through the outage the solution
// is dead reckoning and its error is what the bound is about.
LooseFigures loose_figures(const NORV_Data& o, const std::vector<Truth>& truth) {
  LooseFigures f;
  const auto& status = o.filter_status.entries;
  const size_t firstFull = first_full_navigation(o);
  if (firstFull == status.size()) return f;
  f.fullNavigation = true;
  f.fullAt = status[firstFull].first - absolute(kTow0);
  double sum = 0;
  for (const Truth& tr : truth) {
    const double t = absolute(tr.tow);
    if (t < status[firstFull].first + 30.0) continue;
    const long k = output_epoch(o, t, false);
    if (k < 0) continue;
    const double error = horizontal_error(o.filter_position_llh.entries[size_t(k)].second, tr);
    const double rel = tr.tow - kTow0;
    const bool inOutage = rel > kOutageStart && rel < kOutageStart + kOutageLength + 10.0;
    // Dead reckoning drifts most by the outage's end: the worst error in it.
    if (rel > kOutageStart && rel <= kOutageStart + kOutageLength) {
      f.outageEnd = std::max(f.outageEnd, error);
      ++f.outageEpochs;
    }
    if (!inOutage) {
      sum += error * error;
      ++f.count;
    }
    const double yaw = o.filter_euler_angles.entries[size_t(k)].second.yaw;
    f.worstHeading = std::max(f.worstHeading, std::fabs(std::remainder(yaw - tr.yaw, 2 * M_PI)) / kDegree);
  }
  f.rms = f.count ? std::sqrt(sum / f.count) : 0;
  return f;
}

// The loose drive with five noise seeds: the shared replay (the writer's
// seed 7) and four more generated here; every seed holds the bounds.
TEST_F(Zk7EndToEnd, FullNavigationAccuracy) {
  ASSERT_TRUE(ran);
  for (int seed : {7, 1, 2, 3, 4}) {
    SCOPED_TRACE(seed);
    NORV_Data out;
    std::vector<Truth> rows;
    const NORV_Data* o = output;
    const std::vector<Truth>* t = &truth;
    if (seed != 7) {
      ASSERT_EQ(replay_seed(seed, kSeconds, out, rows), "");
      o = &out;
      t = &rows;
    }
    const LooseFigures f = loose_figures(*o, *t);
    ASSERT_TRUE(f.fullNavigation) << "never reached FULL_NAV";
    std::printf("seed %d: horizontal RMS %.3f m over %d epochs, worst %.3f m over the outage's %d epochs, worst "
                "heading %.3f deg, FULL_NAV at %.1f s\n",
                seed, f.rms, f.count, f.outageEnd, f.outageEpochs, f.worstHeading, f.fullAt);
    ASSERT_GT(f.count, 100);
    ASSERT_GT(f.outageEpochs, 140);  // every 5 Hz epoch of the 30 s outage
    // Seeds 1-4 and 7 measured RMS 0.19-0.20 m, outage 1.6-2.4 m, heading
    // 0.36-0.65 deg: the heading on the straights between the gentle turns
    // wanders with the GNSS noise, in either direction.
    EXPECT_LE(f.rms, 0.3);
    EXPECT_LE(f.outageEnd, 3.0);
    EXPECT_LE(f.worstHeading, 0.8);
  }
}

// Ten minutes of two receivers with raw observations (2 Hz), antennas 1 m
// apart: receiver 1's GPS L1 ranges reach the filter tightly coupled.
TEST_F(Zk7EndToEndRaw, TightCouplingWithRawObservations) {
  ASSERT_TRUE(writerOutput.empty()) << writerOutput;
  ASSERT_TRUE(opened);
  EXPECT_EQ(input->gnss_raw[0].entries.size(), size_t(2 * RawDrive::kSeconds));
  EXPECT_EQ(input->gnss_raw[1].entries.size(), size_t(2 * RawDrive::kSeconds));
  EXPECT_TRUE(sim->is_data_sufficient(*input));
  ASSERT_TRUE(ran);
  const NORV_Data& o = *output;
  const size_t firstFull = first_full_navigation(o);
  ASSERT_LT(firstFull, o.filter_status.entries.size()) << "never reached FULL_NAV";
  const double fullAt = o.filter_status.entries[firstFull].first;

  double sum = 0;
  int count = 0;
  for (const Truth& tr : truth) {
    const double t = absolute(tr.tow);
    const long k = t < fullAt + 30.0 ? -1 : output_epoch(o, t);
    if (k < 0) continue;
    const double e = horizontal_error(o.filter_position_llh.entries[size_t(k)].second, tr);
    sum += e * e;
    ++count;
  }
  ASSERT_GT(count, 1000);

  // Every second shows tight coupling with GPS L1 on receiver 1. Receiver 2
  // is the secondary one: it adds range rates and its clock but no ranges,
  // so its status never shows tight coupling.
  const uint16_t tightGpsL1 = 0x0001 | 0x0008;
  std::set<long> seconds, tightSeconds;
  int secondaryTight = 0;
  for (const auto& e : o.filter_gnss_pos_aid_status.entries) {
    if (e.first < fullAt + 30.0 || e.second.size() != 2) continue;
    seconds.insert(long(std::floor(e.first)));
    if ((e.second[0].status & tightGpsL1) == tightGpsL1) tightSeconds.insert(long(std::floor(e.first)));
    if (e.second[1].status & 0x0001) ++secondaryTight;
  }
  std::printf("horizontal RMS %.3f m over %d epochs; GPS L1 tight in %zu of %zu seconds\n", std::sqrt(sum / count),
              count, tightSeconds.size(), seconds.size());
  EXPECT_LE(std::sqrt(sum / count), 1.5);
  EXPECT_GE(tightSeconds.size(), seconds.size() * 95 / 100);
  EXPECT_EQ(secondaryTight, 0);
}

struct DualAntennaFigures {
  double firstFixed = -1, rms = 0, worst = 0;
  int fixedEpochs = 0, floatAfterFix = 0;
  bool stable = false;
};

// The fixed heading against the truth at the measurement's own time, over
// every dual-antenna epoch.
DualAntennaFigures dual_antenna_figures(const NORV_Data& o, const std::vector<Truth>& truth) {
  DualAntennaFigures f;
  f.stable = std::any_of(o.filter_status.entries.begin(), o.filter_status.entries.end(),
                         [](const auto& e) { return (e.second.status_flags & 0x3) == 1; });
  using Fix = norv::data_filter::GnssDualAntennaStatus::FixType;
  double sum = 0;
  for (const auto& e : o.filter_gnss_dual_antenna_status.entries) {
    if (e.second.fix_type != Fix::FIX_DA_FIXED) {
      if (f.firstFixed >= 0) ++f.floatAfterFix;
      continue;
    }
    if (f.firstFixed < 0) f.firstFixed = e.first - absolute(kTow0 + 1.0);
    const double yaw = truth_yaw(truth, double(e.second.time_of_week));
    if (std::isnan(yaw)) continue;
    const double error = std::fabs(std::remainder(e.second.heading - yaw, 2 * M_PI)) / kDegree;
    sum += error * error;
    f.worst = std::max(f.worst, error);
    ++f.fixedEpochs;
  }
  f.rms = f.fixedEpochs ? std::sqrt(sum / f.fixedEpochs) : 0;
  return f;
}

// Every fixed epoch's heading against the truth, and the fix never lost:
// seeds 1-5 and 7 measured first fixes at 57.3-58.3 s, RMS 0.045-0.097 deg
// (the first minute after the fix is the noisiest), worst 0.12-0.27 deg.
// Phase noise of 0.003 cycles on a 1 m baseline gives about 0.05 deg RMS,
// in turns as on the straights.
void expect_fixed_heading(const NORV_Data& o, const std::vector<Truth>& truth, int seed) {
  const DualAntennaFigures f = dual_antenna_figures(o, truth);
  ASSERT_TRUE(f.stable) << "the filter condition never became stable: the dual-antenna stage is never active";
  ASSERT_GE(f.firstFixed, 0) << "never FIX_DA_FIXED";
  std::printf("seed %d: first fix %.1f s; fixed heading RMS %.4f deg, worst %.4f deg over %d epochs, %d epochs "
              "not fixed after the first fix\n",
              seed, f.firstFixed, f.rms, f.worst, f.fixedEpochs, f.floatAfterFix);
  ASSERT_GT(f.fixedEpochs, 100);
  EXPECT_LE(f.firstFixed, 60.0);
  EXPECT_EQ(f.floatAfterFix, 0);
  EXPECT_LE(f.rms, 0.15);
  EXPECT_LE(f.worst, 0.4);
}

// The dual-antenna stage runs only while the filter reports a stable
// condition; it then fixes the integers and its heading follows the truth
// over the ten minutes.
TEST_F(Zk7EndToEndRaw, DualAntennaFixedHeading) {
  ASSERT_TRUE(ran);
  expect_fixed_heading(*output, truth, 7);
}

// Five more seeds of sensor, fix and phase noise, ambiguities and sky, on
// 120 s drives that hold the fix, a turn and the straights around it (the
// writer takes about 4 s for each; a test of its own, so that it does not
// wait for the ten-minute recording, which takes 21 s).
TEST(Zk7DualAntennaSeeds, FixedHeadingOnFiveSeeds) {
  Zk7Library library;
  ASSERT_NE(library.handle, nullptr);
  for (int seed = 1; seed <= 5; ++seed) {
    SCOPED_TRACE(seed);
    NORV_Data in, out;
    std::vector<Truth> rows;
    ASSERT_EQ(write_drive(RawDrive::kWriterFlags, 120.0, seed, in, rows), "");
    nlohmann::json doc = replay_settings(absolute(kTow0 + 1.0), absolute(kTow0 + 120.0 - 1.0));
    RawDrive::configure(doc);
    library.sim->reset();
    library.sim->init_settings(&doc);
    ASSERT_TRUE(library.sim->run(in, out, {}));
    expect_fixed_heading(out, rows, seed);
  }
}

// A minute still, 10 m/s by 65 s, 300 s turning at 0.1 rad/s, then straight;
// 100 Hz increments, 5 Hz fixes of 1 m and 0.05 m/s. Five noise seeds, every
// output epoch on a truth row from 100 s on.
//
// In a steady turn the body axes turn at w, the centripetal force a = v w
// lies along body y, and three errors act alike: a heading error e puts
// a e of specific force along body x, a forward accelerometer bias b_a adds
// b_a there, and a forward gyro bias b_g tilts the solution about body y by
// b_g / w, which puts g b_g / w there. The fixes see only their sum, so
// until the centripetal force changes the filter cannot know the heading
// better than sqrt((g s_g / (a w))^2 + (s_a / a)^2) from the deviations s_g,
// s_a it reports for those biases (about 0.15-0.2 deg here), and what is left
// of its heading error when the turn begins stays through it. The default
// alignment sets the heading from the GNSS track once past 4 m/s (about
// 0.05 / 4 rad of error); given the true heading instead, the turn starts
// nearly right.
TEST(Zk7LongTurn, HeadingErrorFollowsTheAlignmentAndTheTurnsBiasFloor) {
  constexpr double kLong = 400.0, kRate = 0.1, kSpeed = 10.0, kG = 9.80665;
  Zk7Library library;
  ASSERT_NE(library.handle, nullptr);
  NorvSimulation* sim = library.sim.get();
  for (int seed = 1; seed <= 5; ++seed) {
    SCOPED_TRACE(seed);
    NORV_Data in;
    std::vector<Truth> rows;
    ASSERT_EQ(write_drive(" --imu-rate 100 --long-turn --gnss-sigma 1 0.05", kLong, seed, in, rows), "");
    for (bool headingGiven : {false, true}) {
      SCOPED_TRACE(headingGiven ? "heading given" : "heading from the GNSS track");
      nlohmann::json doc = replay_settings(absolute(kTow0 + 1.0), absolute(kTow0 + kLong - 1.0));
      // Settings stay with the simulation from run to run: both are named.
      doc["Lumaris Filter Configuration"]["Heading Alignment Method"] = headingGiven ? 1 : 0;
      doc["Lumaris Filter Configuration"]["Initial Heading"] = headingGiven ? 30.0 : 0.0;
      NORV_Data out;
      sim->reset();
      sim->init_settings(&doc);
      ASSERT_TRUE(sim->run(in, out, {}));
      double worst = 0, worstRatio = 0, lowestOverFloor = 1e9, sum2 = 0;
      int epochs = 0, late = 0;
      for (const Truth& tr : rows) {
        const double rel = tr.tow - kTow0;
        const long k = rel < 100.0 ? -1 : output_epoch(out, absolute(tr.tow), false);
        if (k < 0) continue;
        const double t = out.filter_position_llh.entries[size_t(k)].first;
        const auto* sigma = out.get_data_at_time(t, &out.filter_euler_angles_uncertainty);
        const auto* gyro = out.get_data_at_time(t, &out.filter_gyro_bias_uncertainty);
        const auto* accel = out.get_data_at_time(t, &out.filter_accel_bias_uncertainty);
        ASSERT_TRUE(sigma && gyro && accel) << rel;
        const double error =
            std::fabs(std::remainder(out.filter_euler_angles.entries[size_t(k)].second.yaw - tr.yaw, 2 * M_PI));
        worst = std::max(worst, error / kDegree);
        if (rel >= 200.0) {
          sum2 += error * error;
          ++late;
        }
        worstRatio = std::max(worstRatio, error / sigma->yaw);
        if (rel < 365.0) {
          const double a = kSpeed * kRate;
          const double floor = std::hypot(kG * gyro->bias_uncert[0] / (a * kRate), accel->bias_uncert[0] / a);
          lowestOverFloor = std::min(lowestOverFloor, sigma->yaw / floor);
        }
        ++epochs;
      }
      const double rms = std::sqrt(sum2 / late) / kDegree;
      std::printf("seed %d, %s: worst heading error %.3f deg, RMS from 200 s %.3f deg, at most %.2f of its deviation; "
                  "deviation in the turn at least %.2f of the bias floor\n",
                  seed, headingGiven ? "heading given" : "heading from the track", worst, rms, worstRatio,
                  lowestOverFloor);
      ASSERT_GT(epochs, 1400);  // every 5 Hz row from 100 s
      // Measured on seeds 1-5: the deviation in the turn 1.10-1.56 of the
      // floor, the error at most 2.89 of its deviation (the worst of about
      // 1500 epochs); from the track the worst error 0.23-0.73 deg and RMS
      // 0.07-0.43 deg from 200 s, given the heading 0.19-0.30 deg and
      // 0.04-0.07 deg.
      EXPECT_GE(lowestOverFloor, 1.0);
      EXPECT_LE(worstRatio, 3.5);
      EXPECT_LE(worst, headingGiven ? 0.45 : 1.0);
      if (headingGiven) {
        EXPECT_LE(rms, 0.2);
      }
    }
  }
}

// The generator's drive (30 s still, 10 s accelerating to 10 m/s, a 57 deg
// turn, a straight) at IMU rates from below the 0.01 s replay step to 1 kHz,
// five noise seeds each: from 10 s after FULL_NAV on, every output epoch's
// horizontal position, height, velocity, roll, pitch and heading against the
// truth, and every error within kSigmas of the deviation reported for it.
// Before each increment counted once over its own interval, 50 Hz and 75 Hz
// (whose steps without a sample repeated the previous step's increment)
// were 9-81 m, 20-82 m/s, 5-18 deg of roll and 39-169 deg of heading off
// (55-109 sigma) while reporting full navigation. Measured now at every
// rate: horizontal 0.26-0.53 m, height 0.05-0.13 m, velocity 0.06-0.10 m/s,
// roll and pitch within 0.19 deg, heading 0.5-2.9 deg (the worst in the
// first seconds of the turn); the filter's attitude deviations are the
// tightest, its errors reach 6.4 of them.
class Zk7ImuRates : public testing::TestWithParam<int> {};

TEST_P(Zk7ImuRates, EveryIncrementCountsOnceAtEveryRate) {
  constexpr double kDrive = 90.0;
  constexpr double kSigmas = 7.0;  // every axis, every epoch
  const int rate = GetParam();
  Zk7Library library;
  ASSERT_NE(library.handle, nullptr);
  for (int seed = 1; seed <= 5; ++seed) {
    SCOPED_TRACE(seed);
    NORV_Data in, out;
    std::vector<replaytruth::State> states;
    ASSERT_EQ(replaytruth::write_drive(" --imu-rate " + std::to_string(rate), kDrive, seed, in, states), "");
    ASSERT_TRUE(replayWithoutOutage(library, kDrive, in, out));
    const replaytruth::Score first = replaytruth::score(out, states, 0);
    ASSERT_TRUE(first.full_navigation) << "never FULL_NAV";
    const replaytruth::Score s = replaytruth::score(out, states, first.full_at + 10.0);
    s.print((std::to_string(rate) + " Hz, seed " + std::to_string(seed)).c_str());
    EXPECT_GE(s.epochs, 5 * int(kDrive - 2.0 - first.full_at - 10.0) - 2);
    EXPECT_LE(s.horizontal, 0.7);
    EXPECT_LE(s.height, 0.2);
    EXPECT_LE(s.velocity, 0.15);
    EXPECT_LE(s.roll, 0.3);
    EXPECT_LE(s.pitch, 0.3);
    EXPECT_LE(s.yaw, 3.5);
    EXPECT_LE(s.ratio, kSigmas) << s.ratio_of << " at " << s.ratio_at << " s";
  }
}

INSTANTIATE_TEST_SUITE_P(Rates, Zk7ImuRates, testing::Values(50, 75, 100, 200, 400, 1000));

// 5 s gaps in the IMU records (100 Hz, five seeds). The step at a gap's edge
// got a fraction of an increment and every step of the gap repeated it: the
// solution fell at 1 g, 115-219 m, 49 m/s and 770-780 sigma off. Steps no
// record covers now hold the last covered rates, the velocity's deviation
// grows over the time held, and the result says how long was bridged. In
// the steady turn every epoch from 10 s after FULL_NAV on stays within
// kSigmas (4.6 measured). Across a change of motion the held rates alone
// were 2.0-5.3 m and 1.1-1.6 m/s off; now within 0.9 m and 0.7 m/s, but the
// heading the gap misses (7-8 deg) is not in its deviation (9-17 sigma),
// which these cases therefore do not assert.
TEST(Zk7ImuGap, GapsHoldTheLastRatesAndGrowTheVelocityDeviation) {
  constexpr double kDrive = 90.0;
  constexpr double kSigmas = 7.0;  // as at every IMU rate
  const struct {
    const char* what;
    double at;  // s into the drive (speeding up to 40 s, the turn from 40 s to 60 s)
    bool steady;
  } cases[] = {
      {"5 s gap in the turn", 50.0, true},
      {"5 s gap as the drive stops speeding up and turns", 37.5, false},
      {"5 s gap as the turn ends", 57.5, false},
  };
  Zk7Library library;
  ASSERT_NE(library.handle, nullptr);
  for (int seed = 1; seed <= 5; ++seed) {
    NORV_Data clean;
    std::vector<replaytruth::State> states;
    ASSERT_EQ(replaytruth::write_drive(" --imu-rate 100", kDrive, seed, clean, states), "");
    for (const auto& c : cases) {
      SCOPED_TRACE(std::string(c.what) + ", seed " + std::to_string(seed));
      NORV_Data in, out;
      clean.copy_to(in, true, true, true, true);
      const double at = absolute(kTow0 + c.at);
      auto drop = [at](auto& e) {
        e.erase(std::remove_if(e.begin(), e.end(),
                               [at](const auto& x) { return x.first > at + 0.005 && x.first < at + 5.0; }),
                e.end());
      };
      drop(in.sensor_delta_theta.entries);
      drop(in.sensor_delta_velocity.entries);
      ASSERT_TRUE(replayWithoutOutage(library, kDrive, in, out));
      EXPECT_GE(out.bridged_imu_ms, 4980u);
      EXPECT_LE(out.bridged_imu_ms, 5000u);
      const replaytruth::Score first = replaytruth::score(out, states, 0);
      ASSERT_TRUE(first.full_navigation) << "never FULL_NAV";
      const replaytruth::Score s = replaytruth::score(out, states, first.full_at + 10.0);
      s.print((std::string(c.what) + ", seed " + std::to_string(seed)).c_str());
      EXPECT_LE(s.horizontal, c.steady ? 0.7 : 1.0);
      EXPECT_LE(s.height, 0.2);
      EXPECT_LE(s.velocity, c.steady ? 0.25 : 0.8);
      EXPECT_LE(s.roll, 0.3);
      EXPECT_LE(s.pitch, c.steady ? 0.3 : 0.7);
      EXPECT_LE(s.yaw, c.steady ? 3.5 : 10.0);
      if (c.steady) {
        EXPECT_LE(s.ratio, kSigmas) << s.ratio_of << " at " << s.ratio_at << " s";
      }
    }
  }
}

// Tight coupling with raw observations (two receivers, antennas as the
// writer's) at rates below and beyond the replay's 0.5 s GNSS step, five
// seeds each: from 10 s after FULL_NAV on, every output epoch against the
// truth and within kSigmas of its deviations. Raw epochs off the half-second
// grid (4, 5, 10 Hz) once had their satellites turned by their fraction of
// a second: the solution walked away at about 6.5 cm/s while reporting full
// navigation (2.3-2.5 m at 100 s here, against 0.1 m at 2 Hz). Measured
// now at every rate: horizontal 0.11-0.40 m, height within 0.59 m,
// velocity within 0.03 m/s, heading within 0.25 deg, errors within 2.2
// sigma.
class Zk7RawRates : public testing::TestWithParam<int> {};

TEST_P(Zk7RawRates, TightCouplingFollowsTheTruthAtEveryRawRate) {
  constexpr double kDrive = 75.0;
  constexpr double kSigmas = 4.0;  // every axis, every epoch
  const int rate = GetParam();
  Zk7Library library;
  ASSERT_NE(library.handle, nullptr);
  for (int seed = 1; seed <= 5; ++seed) {
    SCOPED_TRACE(seed);
    NORV_Data in, out;
    std::vector<replaytruth::State> states;
    ASSERT_EQ(replaytruth::write_drive(" --imu-rate 100 --raw --raw-rate " + std::to_string(rate), kDrive, seed,
                                       in, states),
              "");
    // Odd seeds: the orbits and ionosphere terms come once, at the start.
    if (seed % 2 == 1) replaytruth::keep_first_broadcast(in);
    nlohmann::json doc = replay_settings(absolute(kTow0 + 1.0), absolute(kTow0 + kDrive - 1.0));
    RawDrive::configure(doc);
    doc["Lumaris Filter Configuration"]["Heading Alignment Selector"] = 2;
    library.sim->reset();
    library.sim->init_settings(&doc);
    ASSERT_TRUE(library.sim->run(in, out, {}));
    const replaytruth::Score first = replaytruth::score(out, states, 0);
    ASSERT_TRUE(first.full_navigation) << "never FULL_NAV";
    const replaytruth::Score s = replaytruth::score(out, states, first.full_at + 10.0);
    s.print((std::to_string(rate) + " Hz raws, seed " + std::to_string(seed)).c_str());
    EXPECT_GE(s.epochs, 5 * int(kDrive - 2.0 - first.full_at - 10.0) - 2);
    EXPECT_LE(s.horizontal, 0.6);
    EXPECT_LE(s.height, 0.8);
    EXPECT_LE(s.velocity, 0.05);
    EXPECT_LE(s.roll, 0.1);
    EXPECT_LE(s.pitch, 0.1);
    EXPECT_LE(s.yaw, 0.4);
    EXPECT_LE(s.ratio, kSigmas) << s.ratio_of << " at " << s.ratio_at << " s";
    // The raws count: the same drive without them gives another solution.
    NORV_Data bare, bareOut;
    in.copy_to(bare, true, true, true, true);
    for (auto& series : bare.gnss_raw) series.entries.clear();
    library.sim->reset();
    library.sim->init_settings(&doc);
    ASSERT_TRUE(library.sim->run(bare, bareOut, {}));
    EXPECT_TRUE(replaytruth::positions_differ(out, bareOut)) << "the raws changed nothing";
  }
}

INSTANTIATE_TEST_SUITE_P(Rates, Zk7RawRates, testing::Values(1, 2, 3, 4, 5, 6, 8, 10));

// Loose coupling at every fix rate a receiver gives (0.5-10 Hz) on five
// shapes of drive, five seeds each (100 Hz IMU, 30 s still first). A 0.5 s
// step with no new fix once rebuilt the initialisation's reference from
// that step alone and placed the solution at latitude 0, longitude 0: at
// 1 Hz every run was wrong (every epoch flagged, or 3-20 m and 3.6-167 deg
// of heading off at 40-215 sigma; standing still at 0, 0 and rolling).
// Standing still the heading is given (the writer's 30 deg), as no motion
// aligns it. Every epoch from 10 s after FULL_NAV on must be flagged valid
// and within kFixSigmas of its deviations on every axis.
constexpr double kFixSigmas = 7.0;  // as at every IMU rate

struct FixRateCase {
  double rate;
  const char* shape;
};

void PrintTo(const FixRateCase& c, std::ostream* os) { *os << c.shape << " at " << c.rate << " Hz"; }

class Zk7FixRates : public testing::TestWithParam<FixRateCase> {};

TEST_P(Zk7FixRates, LooseCouplingNavigatesAtEveryFixRate) {
  constexpr double kDrive = 90.0;
  const FixRateCase c = GetParam();
  Zk7Library library;
  ASSERT_NE(library.handle, nullptr);
  for (int seed = 1; seed <= 5; ++seed) {
    SCOPED_TRACE(std::string(c.shape) + " at " + std::to_string(c.rate) + " Hz, seed " + std::to_string(seed));
    NORV_Data in, out;
    std::vector<replaytruth::State> states;
    std::ostringstream flags;
    flags << " --imu-rate 100 --gnss-rate " << c.rate << " --shape " << c.shape;
    ASSERT_EQ(replaytruth::write_drive(flags.str(), kDrive, seed, in, states), "");
    nlohmann::json doc = replay_settings(absolute(kTow0 + 1.0), absolute(kTow0 + kDrive - 1.0));
    doc["Lumaris Filter Configuration"]["Heading Alignment Selector"] = 2;
    if (std::string(c.shape) == "still") {
      doc["Lumaris Filter Configuration"]["Heading Alignment Method"] = 1;
      doc["Lumaris Filter Configuration"]["Initial Heading"] = 30.0;
    }
    library.sim->reset();
    library.sim->init_settings(&doc);
    ASSERT_TRUE(library.sim->run(in, out, {}));
    const replaytruth::Score first = replaytruth::score(out, states, 0);
    ASSERT_TRUE(first.full_navigation) << "never FULL_NAV";
    const double from = first.full_at + 10.0;
    const auto verdicts = replaytruth::verdicts(out, states, from);
    ASSERT_GE(verdicts.size(), size_t(5 * (kDrive - 2.0 - from)) - 2);
    int valid = 0;
    double worst = 0;
    for (const auto& v : verdicts) {
      if (v.at > kDrive - 1.5) break;
      ASSERT_TRUE(v.present) << "no output epoch at " << v.at << " s";
      if (v.valid) {
        ++valid;
        worst = std::max(worst, v.ratio);
      }
      EXPECT_TRUE(v.valid) << "flagged at " << v.at << " s";
      EXPECT_TRUE(!v.valid || v.ratio <= kFixSigmas) << v.ratio << " sigma of " << v.of << " at " << v.at << " s";
    }
    std::printf("%s at %.1f Hz, seed %d: %d of %zu epochs valid, worst %.2f sigma, FULL_NAV at %.1f s\n", c.shape,
                c.rate, seed, valid, verdicts.size(), worst, first.full_at);
  }
}

std::vector<FixRateCase> fix_rate_cases() {
  std::vector<FixRateCase> cases;
  for (double rate : {0.5, 1.0, 2.0, 4.0, 5.0, 10.0})
    for (const char* shape : {"straight", "stop-and-go", "eight", "reversing", "still"}) cases.push_back({rate, shape});
  return cases;
}

std::string fix_rate_name(const testing::TestParamInfo<FixRateCase>& info) {
  std::string name = std::string(info.param.shape) + "_" + std::to_string(int(info.param.rate * 10)) + "dHz";
  std::replace(name.begin(), name.end(), '-', '_');
  return name;
}

INSTANTIATE_TEST_SUITE_P(Rates, Zk7FixRates, testing::ValuesIn(fix_rate_cases()), fix_rate_name);

}  // namespace

} // namespace end_to_end_test
