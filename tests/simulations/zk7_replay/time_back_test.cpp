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
#include <set>
#include <sstream>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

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
  zk7test::LoadedLibrary library;
  ASSERT_TRUE(library.loaded()) << dlerror();
  auto run = [&](NORV_Data& in, double stop, NORV_Data& out) {
    return library.replay(in, out, replaytruth::absolute(replaytruth::kTow0 + 1.0),
                          replaytruth::absolute(replaytruth::kTow0 + stop));
  };
  timeback::expect_stays_refused(rate, run);
  timeback::expect_twice_harmless(rate, run);
}

INSTANTIATE_TEST_SUITE_P(Rates, Zk7TimeBack, testing::Values(50, 400),
                         [](const auto& info) { return "At" + std::to_string(info.param) + "Hz"; });

// The runs a source defines (out of its class or in it, any name before
// "::run"), with the name of the recording they take; a run that leaves the
// recording unnamed cannot read it and is not listed. Comments and texts
// are gone from `source` first.
std::vector<std::pair<std::string, std::string>> runs_of(const std::string& source) {
  std::vector<std::pair<std::string, std::string>> runs;  // recording's name, body
  const std::regex run(R"(\brun\s*\(\s*(?:const\s+)?(?:\w+\s*::\s*)*NORV_Data\s*&\s*(\w+)\s*,)");
  for (auto m = std::sregex_iterator(source.begin(), source.end(), run); m != std::sregex_iterator(); ++m) {
    // After the parameters: a body, or a declaration's ";" or "= 0".
    size_t at = static_cast<size_t>(m->position() + m->length());
    for (int depth = 1; at < source.size() && depth > 0; ++at)
      depth += source[at] == '(' ? 1 : source[at] == ')' ? -1 : 0;
    const size_t brace = source.find_first_of("{;=", at);
    if (brace == std::string::npos || source[brace] != '{') continue;
    size_t end = brace;
    for (int depth = 0; end < source.size(); ++end) {
      depth += source[end] == '{' ? 1 : source[end] == '}' ? -1 : 0;
      if (depth == 0) break;
    }
    runs.emplace_back((*m)[1], source.substr(brace, end - brace));
  }
  return runs;
}

// Where a run reads the recording other than through in_arrival_order.
std::string run_fault(const std::string& name, const std::string& body) {
  const std::regex use("\\b" + name + "\\b");
  const auto uses = std::distance(std::sregex_iterator(body.begin(), body.end(), use), std::sregex_iterator());
  if (!std::regex_search(body, std::regex("\\bin_arrival_order\\s*\\(\\s*" + name + "\\s*,")))
    return "run reads its input without in_arrival_order";
  if (uses != 1) return "run reads " + name + " besides in_arrival_order";
  return "";
}

std::string without_comments_and_texts(const std::string& source) {
  return std::regex_replace(source, std::regex(R"(//[^\n]*|/\*[\s\S]*?\*/|"(?:[^"\\\n]|\\.)*"|'(?:[^'\\\n]|\\.)*')"),
                            " ");
}

// The gate (simulations/zk7/replay/arrival_order.h): every replay
// library's run hands the recording to in_arrival_order and reads it no
// further. A run that reads the recording around it fails here with its
// file, whatever the file's name and wherever in it the run is defined.
TEST(ArrivalOrderGate, EveryReplayRunReadsOnlyWhatArrivedInOrder) {
  static const std::set<std::string> SOURCES{".h", ".hh", ".hpp", ".hxx", ".c", ".cc", ".cpp", ".cxx", ".inl", ".ipp",
                                             ".tcc", ".inc"};
  int runs = 0;
  for (const auto& entry :
       std::filesystem::recursive_directory_iterator(std::string(TL_SOURCE_DIR) + "/simulations")) {
    if (!entry.is_regular_file() || !SOURCES.count(entry.path().extension().string())) continue;
    std::ifstream file(entry.path());
    std::stringstream text;
    text << file.rdbuf();
    for (const auto& [name, body] : runs_of(without_comments_and_texts(text.str()))) {
      ++runs;
      const std::string fault = run_fault(name, body);
      EXPECT_EQ(fault, "") << entry.path().string();
    }
  }
  EXPECT_GE(runs, 2);  // ZK7's and ZR7's
}

// The gate's reading on runs written for it: in a class or out of it, over
// lines, the recording read around the gate or the gate not called.
TEST(ArrivalOrderGate, ReadsARunHoweverItIsWritten) {
  struct Case {
    const char* source;
    const char* fault;  // "" when the run is sound; null when no run is read
  };
  const Case cases[] = {
      {"bool A::run(NORV_Data& in, NORV_Data& out, P p) { auto& d = in_arrival_order(in, k); }", ""},
      {"struct B : S { bool run(NORV_Data &rec,\n NORV_Data& o, P p) override\n { use(rec); } };",
       "run reads its input without in_arrival_order"},
      {"class C { public: auto run ( const NORV_Data & r , X) -> bool { in_arrival_order(r, k); r.size(); } };",
       "run reads r besides in_arrival_order"},
      {"bool z::y::run(NORV_Data& in, NORV_Data&, P) const noexcept { in.sensor; }",
       "run reads its input without in_arrival_order"},
      {"bool run(NORV_Data& input, NORV_Data& output, P p) override;", nullptr},
      {"virtual bool run(NORV_Data& input, NORV_Data& output, P p) = 0;", nullptr},
      {"bool S::run(NORV_Data&, NORV_Data&, P) { return false; }", nullptr},
      {"bool S::run(NORV_Data& in, NORV_Data& o, P) { /* in.x */ f(\"in\"); in_arrival_order(in, k); }", ""},
  };
  for (const Case& c : cases) {
    const auto runs = runs_of(without_comments_and_texts(c.source));
    ASSERT_EQ(runs.size(), c.fault ? 1u : 0u) << c.source;
    if (c.fault) {
      EXPECT_EQ(run_fault(runs[0].first, runs[0].second), c.fault) << c.source;
    }
  }
}

}  // namespace

}  // namespace time_back_test
