// A change of IMU rate mid-run (simulations/rate_change.h) through the ZK7
// library loaded as the Analysis plug-in loads it.
#include <gtest/gtest.h>

#include <dlfcn.h>

#include <memory>
#include <stdexcept>
#include <string>

#include "replay_fixture.h"
#include "simulations/rate_change.h"

namespace rate_change_test {

namespace {

TEST(Zk7RateChange, EveryEpochWithinItsDeviationAcrossAChangeOfRate) {
  void* handle = dlopen(TL_ZK7_1102_PATH, RTLD_NOW | RTLD_LOCAL);
  ASSERT_NE(handle, nullptr) << dlerror();
  std::unique_ptr<NorvSimulation> sim(reinterpret_cast<CreateSimFunction>(dlsym(handle, "CreateSim"))());
  sim->initialize();
  ratechange::expect_covered([&](NORV_Data& in, NORV_Data& out) -> std::string {
    nlohmann::json doc =
        zk7test::replay_settings(replaytruth::absolute(replaytruth::kTow0 + 1.0),
                                 replaytruth::absolute(replaytruth::kTow0 + imufaults::kSeconds - 1.0));
    doc["Lumaris Filter Configuration"]["Heading Alignment Selector"] = 2;
    sim->reset();
    sim->init_settings(&doc);
    try {
      return sim->run(in, out, {}) ? "" : "the run failed";
    } catch (const std::runtime_error& e) {
      return e.what();
    }
  });
  sim.reset();
  dlclose(handle);
}

}  // namespace

}  // namespace rate_change_test
