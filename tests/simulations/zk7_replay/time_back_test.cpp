// A stream's clock stepping back (simulations/time_back.h) through the ZK7
// library loaded as the Analysis plug-in loads it: sensor time about 0.05,
// 0.5 and 2 s back, receiver time about 0.2, 1 and 3 s back, at 50 Hz and
// 400 Hz on five noise seeds.
#include <gtest/gtest.h>

#include <dlfcn.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <regex>
#include <sstream>
#include <stdexcept>
#include <string>

#include "replay_fixture.h"
#include "simulations/time_back.h"

namespace time_back_test {

namespace {

class Zk7TimeBack : public testing::TestWithParam<int> {};

// Before: the early sensor packets were sorted in among the earlier ones
// and taken as well, each over half an interval, so that stretch's motion
// and gravity counted about twice (in the turn, 0.05 s back 40-50 sigma,
// 0.5 s 12 sigma at 50 Hz and 457 at 400 Hz, 2 s 186-199 sigma); early
// fixes were taken and flagged (3-9 epochs).
TEST_P(Zk7TimeBack, EveryEpochWithinItsDeviationOrFlagged) {
  const int rate = GetParam();
  void* handle = dlopen(TL_ZK7_1102_PATH, RTLD_NOW | RTLD_LOCAL);
  ASSERT_NE(handle, nullptr) << dlerror();
  std::unique_ptr<NorvSimulation> sim(reinterpret_cast<CreateSimFunction>(dlsym(handle, "CreateSim"))());
  sim->initialize();
  for (int seed = 1; seed <= 5; ++seed) {
    for (const timeback::Row& r : timeback::table()) {
      const std::string what = timeback::name(r, rate, seed);
      SCOPED_TRACE(what);
      NORV_Data in, out;
      std::vector<replaytruth::State> states;
      ASSERT_EQ(replaytruth::write_drive(timeback::flags(r, rate), timeback::kSeconds, seed, in, states), "");
      nlohmann::json doc = zk7test::replay_settings(replaytruth::absolute(replaytruth::kTow0 + 1.0),
                                                    replaytruth::absolute(replaytruth::kTow0 + timeback::kSeconds - 1.0));
      doc["Lumaris Filter Configuration"]["Heading Alignment Selector"] = 2;
      sim->reset();
      sim->init_settings(&doc);
      ASSERT_TRUE(sim->run(in, out, {}));
      timeback::expect_counted_and_covered(in, out, states, r, rate, what);
    }
  }
  sim.reset();
  dlclose(handle);
}

TEST_P(Zk7TimeBack, AClockThatStaysBackEndsTheRunWithThePlaceOfTheStep) {
  const int rate = GetParam();
  void* handle = dlopen(TL_ZK7_1102_PATH, RTLD_NOW | RTLD_LOCAL);
  ASSERT_NE(handle, nullptr) << dlerror();
  std::unique_ptr<NorvSimulation> sim(reinterpret_cast<CreateSimFunction>(dlsym(handle, "CreateSim"))());
  sim->initialize();
  auto run = [&](NORV_Data& in, double stop, NORV_Data& out) -> std::string {
    nlohmann::json doc = zk7test::replay_settings(replaytruth::absolute(replaytruth::kTow0 + 1.0),
                                                  replaytruth::absolute(replaytruth::kTow0 + stop));
    doc["Lumaris Filter Configuration"]["Heading Alignment Selector"] = 2;
    sim->reset();
    sim->init_settings(&doc);
    try {
      return sim->run(in, out, {}) ? "" : "the run failed";
    } catch (const std::runtime_error& e) {
      return e.what();
    }
  };
  timeback::expect_stays_refused(rate, run);
  timeback::expect_twice_harmless(rate, run);
  sim.reset();
  dlclose(handle);
}

INSTANTIATE_TEST_SUITE_P(Rates, Zk7TimeBack, testing::Values(50, 400),
                         [](const auto& info) { return "At" + std::to_string(info.param) + "Hz"; });

// The gate (simulations/zk7/replay/arrival_order.h): every replay
// library's run hands the recording to in_arrival_order and reads it no
// further. A run that reads the recording around it fails here with its
// file.
TEST(ArrivalOrderGate, EveryReplayRunReadsOnlyWhatArrivedInOrder) {
  const std::regex run(R"(bool\s+\w+::run\(NORV_Data&\s*(\w+)\s*,)");
  int runs = 0;
  for (const auto& entry :
       std::filesystem::recursive_directory_iterator(std::string(TL_SOURCE_DIR) + "/simulations")) {
    if (entry.path().extension() != ".cpp") continue;
    std::ifstream file(entry.path());
    std::stringstream text;
    text << file.rdbuf();
    const std::string source = text.str();
    for (auto m = std::sregex_iterator(source.begin(), source.end(), run); m != std::sregex_iterator(); ++m) {
      ++runs;
      // The body: from the first brace after the signature to its match.
      size_t at = source.find('{', static_cast<size_t>(m->position() + m->length()));
      ASSERT_NE(at, std::string::npos) << entry.path();
      const size_t from = at;
      for (int depth = 0; at < source.size(); ++at) {
        depth += source[at] == '{' ? 1 : source[at] == '}' ? -1 : 0;
        if (depth == 0) break;
      }
      // Without its comments and texts, which may name the recording.
      const std::string body = std::regex_replace(source.substr(from, at - from),
                                                  std::regex(R"(//[^\n]*|"(?:[^"\\]|\\.)*")"), " ");
      const std::string name = (*m)[1];
      const std::regex use("\\b" + name + "\\b");
      const auto uses = std::distance(std::sregex_iterator(body.begin(), body.end(), use), std::sregex_iterator());
      EXPECT_NE(body.find("in_arrival_order(" + name + ","), std::string::npos)
          << entry.path().string() << ": run reads its input without in_arrival_order";
      EXPECT_EQ(uses, 1) << entry.path().string() << ": run reads " << name << " besides in_arrival_order";
    }
  }
  EXPECT_GE(runs, 2);  // ZK7's and ZR7's
}

}  // namespace

}  // namespace time_back_test
