// Whether a replay has something to show. A run whose every output epoch
// stayed in initialisation navigated nothing: it ends with the reason, as a
// run without any output epoch does, never as a success.
#pragma once

#include <string>

#include "recording/norv_data.h"

namespace zk7_replay {

inline bool left_initialisation(const NORV_Data& output) {
  for (const auto& e : output.filter_status.entries)
    if (static_cast<uint16_t>(e.second.filter_state) > static_cast<uint16_t>(norv::data_filter::FilterMode::INIT))
      return true;
  return false;
}

// What the recording lacked, for the message of a run that never left
// initialisation.
inline std::string no_navigation_reason(const NORV_Data& input) {
  const bool stamps = !input.sensor_shared_gps_timestamp.entries.empty() || !input.sensor_gps_timestamp.entries.empty();
  const bool angular = !input.sensor_delta_theta.entries.empty() || !input.sensor_scaled_gyro.entries.empty();
  const bool linear = !input.sensor_delta_velocity.entries.empty() || !input.sensor_scaled_accel.entries.empty();
  if (!stamps && !angular && !linear) return "no navigation: the recording has no IMU data";
  if (!angular || !linear)
    return std::string("no navigation: the recording has no IMU ") +
           (!angular && !linear ? "increments or rates" : !angular ? "angular increments or rates"
                                                                   : "velocity increments or accelerations") +
           ", and the filter never left initialisation";
  return "no navigation: the filter never left initialisation over the replay window";
}

}  // namespace zk7_replay
