// Simulation libraries as the Analyze tab meets them: which device model a
// simulation stands for, whether a configuration suits it, and the rotation
// helpers of the settings document.
#pragma once

#include "plugins/analysis/Analysis.h"

#include <memory>
#include <string>

namespace View {

// The model number text of the simulation's kind ("Unknown" for any other).
std::string getSimModelNumber(const std::shared_ptr<NorvSimulation>& simulation);
// The kinds of data a run of the simulation's kind reads, as a user names
// them ("" for a kind whose needs are not known here): the library answers
// only whether a recording is enough, so its warning says what a run needs.
std::string simulationNeeds(const std::shared_ptr<NorvSimulation>& simulation);
// The configuration's model text holds the simulation model's prefix (the
// part before its first "-").
bool filterCompatibleWithSettings(const std::shared_ptr<NorvSimulation>& simulation,
                                  const std::shared_ptr<Analysis::FilterConfig>& config);
// What the settings lack for a run of the simulation's kind to navigate at
// all, as a user finds it in the configuration; "" when nothing is known missing.
std::string configurationLacks(const std::shared_ptr<NorvSimulation>& simulation, Device::Config& settings);

} // namespace View

// Row-major Rz(yaw) * Ry(pitch) * Rx(roll) from roll, pitch, yaw (radians).
void euler2dcm(const double euler[3], double dcm[9]);
// `out` must not be `in`.
void transpose_dcm(const double in[9], double out[9]);
