// The half-second half of the ZK7 filter. So far: the masking of its
// per-period copy of the configuration while the solution is not navigating.
#pragma once

#include <cstdint>

#include "simulations/zk7/filter/filter_buses.h"

class ZK7_API lumaris_major_cycle_class {
 public:
  // Masks the copy against the 30-entry solution buffer; the index tables
  // hold 1-based error-state numbers (position 4-6, accelerometer bias 10-12).
  void lumaris_major_cycle_maskConfiguration(configurationBus* config, const navigationSolutionBus* buffer,
                                             const uint32_t* positionIndex, const uint32_t* accelBiasIndex);
};
