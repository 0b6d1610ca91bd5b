// Recordings for the ZK7 replay tests, built in memory as the reader fills a
// model: a vehicle standing or driving north at constant speed, delta-angle
// and delta-velocity records at the IMU rate with shared GPS timestamps, and
// 5 Hz receiver position, velocity and fix records.
#pragma once

#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>

#ifdef TL_ZK7_1102_PATH
#include <dlfcn.h>
#endif

#include <nlohmann/json.hpp>

#include "recording/norv_data.h"
#include "simulations/zk7/replay/zk7_simulation.h"

namespace zk7test {

constexpr uint16_t kWeek = 2300;
constexpr double kWeekSeconds = 604800.0;

struct Plan {
  double towStart = 1000.0;
  double seconds = 10.0;
  double imuRate = 100.0;
  double gnssRate = 5.0;
  double speed = 0.0;  // m/s north
  bool gnss = true;
  bool scaled = false;  // scaled gyro and accel instead of delta records
};

inline double absolute(double tow) { return kWeek * kWeekSeconds + tow; }

void build(NORV_Data& data, const Plan& plan);

// A simulation after CreateSim and initialize, on the heap like the caller's.
std::unique_ptr<Zk7Simulation> make_simulation();

// Settings that replay [start, stop] of a plan's recording.
nlohmann::json replay_settings(double start, double stop);

#ifdef TL_ZK7_1102_PATH
// The shipped library, loaded as the Analysis plug-in loads it.
class LoadedLibrary {
 public:
  LoadedLibrary() : handle_(dlopen(TL_ZK7_1102_PATH, RTLD_NOW | RTLD_LOCAL)) {
    if (!handle_) return;
    sim_.reset(reinterpret_cast<CreateSimFunction>(dlsym(handle_, "CreateSim"))());
    sim_->initialize();
  }
  ~LoadedLibrary() {
    sim_.reset();
    if (handle_) dlclose(handle_);
  }
  LoadedLibrary(const LoadedLibrary&) = delete;
  LoadedLibrary& operator=(const LoadedLibrary&) = delete;
  bool loaded() const { return sim_ != nullptr; }

  // Replays [start, stop] with the static heading alignment; the run's
  // failure, or "".
  std::string replay(NORV_Data& in, NORV_Data& out, double start, double stop) {
    nlohmann::json doc = replay_settings(start, stop);
    doc["Lumaris Filter Configuration"]["Heading Alignment Selector"] = 2;
    sim_->reset();
    sim_->init_settings(&doc);
    try {
      return sim_->run(in, out, {}) ? "" : "the run failed";
    } catch (const std::runtime_error& e) {
      return e.what();
    }
  }

 private:
  void* handle_;
  std::unique_ptr<NorvSimulation> sim_;
};
#endif

}  // namespace zk7test
