// A replay's work is bounded by its samples (simulations/sample_span.h),
// through the ZK7 library loaded as the Analysis plug-in loads it, and a
// Stop acts within a few steps of a long run.
#include <gtest/gtest.h>

#include <dlfcn.h>

#include <memory>
#include <stdexcept>
#include <string>

#include "replay_fixture.h"
#include "simulations/sample_span.h"

namespace sample_span_test {

namespace {

struct Library {
  void* handle = dlopen(TL_ZK7_1102_PATH, RTLD_NOW | RTLD_LOCAL);
  std::unique_ptr<NorvSimulation> sim;
  Library() {
    if (handle) sim.reset(reinterpret_cast<CreateSimFunction>(dlsym(handle, "CreateSim"))());
    if (sim) sim->initialize();
  }
  ~Library() {
    sim.reset();
    if (handle) dlclose(handle);
  }
  std::string run(NORV_Data& in, const nlohmann::json& settings, NORV_Data& out,
                  const std::function<void(double)>& progress = {}) {
    sim->reset();
    sim->init_settings(&settings);
    try {
      return sim->run(in, out, progress) ? "" : "the run failed";
    } catch (const std::runtime_error& e) {
      return e.what();
    }
  }
};

TEST(Zk7SampleSpan, WorkFollowsTheSamplesNotTheSpanOfTheStamps) {
  Library library;
  ASSERT_TRUE(library.sim) << dlerror();
  nlohmann::json settings;
  settings["Lumaris Filter Configuration"]["Heading Alignment Selector"] = 2;
  samplespan::expect_bounded_by_samples(
      settings, [&](NORV_Data& in, const nlohmann::json& s, NORV_Data& out) { return library.run(in, s, out); });
}

struct Stopped {};

// An hour's replay whose Stop comes at the first call of progress: it ends
// within kPollSteps steps. Before, the first call came at 1 % of the run
// (36 s of replay here, a second or more of a day's run).
TEST(Zk7SampleSpan, StopActsWithinAFewStepsOfALongRun) {
  Library library;
  ASSERT_TRUE(library.sim) << dlerror();
  zk7test::Plan plan;
  plan.seconds = 3600;
  NORV_Data in, out;
  zk7test::build(in, plan);
  const nlohmann::json settings =
      zk7test::replay_settings(zk7test::absolute(plan.towStart), zk7test::absolute(plan.towStart + plan.seconds));
  library.sim->reset();
  library.sim->init_settings(&settings);
  EXPECT_THROW(library.sim->run(in, out, [](double) { throw Stopped(); }), Stopped);
  // An output every second step.
  EXPECT_LE(out.filter_status.entries.size(), zk7_replay::kPollSteps / 2 + 1);
  EXPECT_GE(out.filter_status.entries.size(), zk7_replay::kPollSteps / 2 - 1);
}

}  // namespace

}  // namespace sample_span_test
