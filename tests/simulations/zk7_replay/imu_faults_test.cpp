// The IMU fault table (simulations/imu_faults.h) through the ZK7 library
// loaded as the Analysis plug-in loads it: NaN or Inf in one field or all,
// one-sample spikes, and 1, 2 and 5 s gaps across each change of motion, at
// 50 Hz and 400 Hz on five noise seeds.
#include <gtest/gtest.h>

#include <dlfcn.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <regex>
#include <sstream>
#include <string>
#include <tuple>

#include "replay_fixture.h"
#include "simulations/imu_faults.h"

namespace imu_faults_test {

namespace {

using imufaults::Kind;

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

const char* kind_name(Kind k) {
  return k == Kind::NotANumber ? "NotANumber" : k == Kind::Spike ? "Spike" : "Gap";
}

class Zk7ImuFaults : public testing::TestWithParam<std::tuple<Kind, int>> {};

// Before: a field that was not a number froze the solution in place (the
// minor cycle skipped the sample, the replay counted it as covering its
// step: 0.2 s 28-29 sigma, 1 s 135 sigma) and spikes were taken as motion
// (50 rad/s 36 sigma, a 30 rad/s roll 223 sigma, 300 m/s^2 36 sigma), with
// nothing reported. A gap across a change of motion left errors the output
// neither covered nor flagged: as the turn ends 4.7-39 deg of heading
// (18-140 sigma), as the braking starts 0.6-1.3 m/s (6-19 sigma), as the
// figure eight reverses up to 39 deg (up to 179 sigma).
TEST_P(Zk7ImuFaults, EveryEpochWithinItsDeviationOrFlagged) {
  const auto [kind, rate] = GetParam();
  Zk7Library library;
  ASSERT_NE(library.handle, nullptr);
  for (int seed = 1; seed <= 5; ++seed) {
    NORV_Data clean;
    std::vector<replaytruth::State> states;
    ASSERT_EQ(replaytruth::write_drive(" --changes --imu-rate " + std::to_string(rate), imufaults::kSeconds, seed,
                                       clean, states),
              "");
    for (const imufaults::Fault& f : imufaults::of_kind(kind)) {
      const std::string what = std::string(f.what) + ", " + std::to_string(rate) + " Hz, seed " + std::to_string(seed);
      SCOPED_TRACE(what);
      NORV_Data in, out;
      clean.copy_to(in, true, true, true, true);
      const imufaults::Expected expected = imufaults::apply(in, f, rate);
      nlohmann::json doc = zk7test::replay_settings(replaytruth::absolute(replaytruth::kTow0 + 1.0),
                                                    replaytruth::absolute(replaytruth::kTow0 + imufaults::kSeconds - 1.0));
      doc["Lumaris Filter Configuration"]["Heading Alignment Selector"] = 2;
      library.sim->reset();
      library.sim->init_settings(&doc);
      ASSERT_TRUE(library.sim->run(in, out, {}));
      imufaults::expect_counted_and_covered(out, states, expected, what);
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Table, Zk7ImuFaults,
                         testing::Combine(testing::Values(Kind::NotANumber, Kind::Spike, Kind::Gap),
                                          testing::Values(50, 400)),
                         [](const auto& info) {
                           return std::string(kind_name(std::get<0>(info.param))) + "At" +
                                  std::to_string(std::get<1>(info.param)) + "Hz";
                         });

// The one validity rule's gate (simulations/zk7/replay/imu_validity.h): in
// both replay libraries every read of an increment or rate series goes
// through screened_shares or screened_rate (ZR7's mean_rate hands its series
// to screened_shares with the rule's limits); only a check that a series is
// empty, or the replay window's check of its times, may name one otherwise.
// A sampler that reads a series around the gate fails here with its file
// and line.
TEST(ImuValidityGate, EveryImuSeriesTheLibrariesReadPassesTheRule) {
  const std::regex series(R"(\bsensor_(delta_theta|delta_velocity|scaled_gyro|scaled_accel)\b)");
  // check_series (replay_span.h) reads only the series' times.
  const std::regex gated(R"((screened_shares|screened_rate|mean_rate|check_series)\(\s*\w+\.$)");
  int reads = 0;
  for (const char* folder : {"simulations/zk7", "simulations/zr7"}) {
    for (const auto& entry :
         std::filesystem::recursive_directory_iterator(std::string(TL_SOURCE_DIR) + "/" + folder)) {
      const std::string ext = entry.path().extension().string();
      if (ext != ".cpp" && ext != ".h") continue;
      std::ifstream file(entry.path());
      std::stringstream text;
      text << file.rdbuf();
      const std::string source = text.str();
      for (auto m = std::sregex_iterator(source.begin(), source.end(), series); m != std::sregex_iterator(); ++m) {
        const size_t at = static_cast<size_t>(m->position());
        const std::string before = source.substr(at > 80 ? at - 80 : 0, at > 80 ? 80 : at);
        const std::string after = source.substr(at + static_cast<size_t>(m->length()), 16);
        if (after.rfind(".entries.empty()", 0) == 0) continue;
        ++reads;
        EXPECT_TRUE(std::regex_search(before, gated))
            << entry.path().string() << ":" << std::count(source.begin(), source.begin() + long(at), '\n') + 1
            << " reads " << m->str() << " around the validity rule";
      }
    }
  }
  EXPECT_GE(reads, 8);  // the scan sees the known readers: four series in each library
}

}  // namespace

}  // namespace imu_faults_test
