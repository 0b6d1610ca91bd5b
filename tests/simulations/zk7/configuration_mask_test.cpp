// Masking of the major cycle's configuration copy by the state of the
// buffered solutions.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <vector>

#include "simulations/zk7/filter/major_cycle.h"

namespace {

// Runs lumaris_major_cycle_maskConfiguration on a copy of the default configuration with a
// hand-filled solution buffer, then checks which flags and state enables it changed. Each table
// row gives the buffer entries, whether masking is expected and the expected kalmanFilterEnabled.
// The state numbers passed in here are written out again in the check loop, so the two must change
// together.
const uint32_t kPosition[3] = {4, 5, 6}, kAccelBias[3] = {10, 11, 12};

configurationBus defaults() {
  configurationBus c;
  std::memcpy(&c, &lumaris_parameters.defaultConfiguration, sizeof c);
  // These three are 0 by default, so they are raised first; otherwise the masked result of 0 would
  // prove nothing.
  c.dualAntennaMeasurementsEnabled = c.speedMeasurementsEnabled = c.wheeledVehicleEnable = 1;
  return c;
}

TEST(Zk7ConfigurationMask, FollowsTheNewestBufferedSolution) {
  // Buffer contents as (slot, time, initState); the rest of the slots are zero.
  struct Entry {
    int slot;
    double time;
    uint8_t state;
  };
  const struct {
    const char* what;
    std::vector<Entry> entries;
    bool masked;
    // Kept apart from masked because the two differ: in the heading row the fields are masked
    // while the filter stays at 1.
    unsigned kalman;
  } cases[] = {
      {"all navigating", {{0, 1.0, 3}, {1, 1.05, 3}, {2, 1.1, 3}}, false, 1},
      {"all with heading", {{0, 1.0, 2}, {1, 1.05, 2}}, true, 1},
      {"newest in index order not yet placed", {{0, 1.0, 3}, {1, 1.05, 0}}, true, 0},
      {"older state 0 behind a newer slot is not seen", {{0, 2.0, 3}, {1, 1.0, 0}}, false, 1},
      {"slot order, not time order: the wrap-around", {{28, 1.0, 1}, {29, 1.05, 3}, {0, 1.1, 3}, {1, 0.9, 0}}, false, 1},
      {"NaN and negative times skipped", {{0, NAN, 0}, {1, -1.0, 0}, {2, 0.5, 3}}, false, 1},
      {"empty buffer: slot 0 decides", {}, true, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    navigationSolutionBus buffer[30];
    std::memset(buffer, 0, sizeof buffer);
    for (const Entry& e : c.entries) {
      buffer[e.slot].time = e.time;
      buffer[e.slot].initState = e.state;
    }
    configurationBus config = defaults();
    lumaris_major_cycle_class major;
    major.lumaris_major_cycle_maskConfiguration(&config, buffer, kPosition, kAccelBias);
    EXPECT_EQ(config.kalmanFilterEnabled, c.kalman);
    for (int s = 1; s <= 37; ++s) {
      // State numbers count from one, so state 4 is read at stateEnabled[3].
      const bool cleared = c.masked && ((s >= 4 && s <= 6) || (s >= 10 && s <= 12));
      EXPECT_EQ(config.stateEnabled[s - 1], cleared ? 0 : lumaris_parameters.defaultConfiguration.stateEnabled[s - 1])
          << s;
    }
    EXPECT_EQ(config.gnssCouplingTight, c.masked ? 0 : 1);
    EXPECT_EQ(config.dualAntennaMeasurementsEnabled, c.masked ? 0 : 1);
    EXPECT_EQ(config.speedMeasurementsEnabled, c.masked ? 0 : 1);
    EXPECT_EQ(config.wheeledVehicleEnable, c.masked ? 0 : 1);
    // This flag moves the other way: masking sets it.
    EXPECT_EQ(config.vertGyroEnabled, c.masked ? 1 : 0);
  }
}

}  // namespace
