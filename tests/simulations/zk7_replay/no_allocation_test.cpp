// Steps allocate only when the output series grow: a counting operator new
// over ten minutes of replay.
#include <gtest/gtest.h>

#include "../navmath/counting_new.h"
#include "replay_fixture.h"

using namespace zk7test;

TEST(Zk7NoAllocation, StepsAllocateOnlyForOutput) {
  Plan plan;
  plan.seconds = 602;
  plan.speed = 5;
  auto in = std::make_unique<NORV_Data>();
  auto out = std::make_unique<NORV_Data>();
  build(*in, plan);
  auto sim = make_simulation();
  sim->stepDt = 0.01;
  sim->currentTime = absolute(1001.0);
  sim->lastMajorCycleTime = sim->currentTime - 0.2;
  sim->lastOutputTime = sim->currentTime;

  long withoutOutput = 0, withOutput = 0, outputs = 0;
  for (int k = 0; k < 60000; ++k) {
    const size_t before = out->filter_status.entries.size();
    const long count = g_allocations.load();
    sim->step(*in, *out);
    const long used = g_allocations.load() - count;
    if (out->filter_status.entries.size() == before) {
      withoutOutput += used;
    } else {
      withOutput += used;
      ++outputs;
    }
  }
  EXPECT_EQ(outputs, 29999);
  // Input look-ups, the minor and major cycles and the GNSS step: nothing.
  EXPECT_EQ(withoutOutput, 0);
  // An output epoch: five list records own their two-element lists; the
  // other series only grow their storage now and then.
  const long growth = withOutput - 2 * 5 * outputs;
  EXPECT_LE(growth, 40 * 32);
}
