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
  zk7test::LoadedLibrary library;
  ASSERT_TRUE(library.loaded()) << dlerror();
  ratechange::expect_covered([&](NORV_Data& in, NORV_Data& out) {
    return library.replay(in, out, replaytruth::absolute(replaytruth::kTow0 + 1.0),
                          replaytruth::absolute(replaytruth::kTow0 + imufaults::kSeconds - 1.0));
  });
}

}  // namespace

}  // namespace rate_change_test
