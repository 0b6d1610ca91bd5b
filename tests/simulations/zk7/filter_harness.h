// A driver for the ZK7 minor cycle with the simulation driver's calling
// rules: the solution ring keeps an entry at most every 0.05 s, and the
// world model is re-evaluated from the newest ring entry every 0.5 s.
// Also loads the synthetic trajectories of tests/simulations/trajectory.
#pragma once

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include <unistd.h>

#include "simulations/zk7/filter/earth_model.h"
#include "simulations/zk7/filter/minor_cycle.h"

namespace zk7test {

struct FilterHarness {
  lumaris_minor_cycle_class minor;
  zk7::EarthModel earth;
  navigationSolutionBus ring[30];
  int writeIndex = 0;
  double lastStored = 0.0;
  double lastWorld = -1e9;
  inertialDataBus imu{};
  worldModelBus world{};
  autoInitBus autoInit{};
  sensorOutputBus out{};
  navigationSolutionBus solution{};
  configurationBus config{};
  instrumentCompensationBus compensation{};
  solutionErrorBus error{};
  filterStatusBus status{};
  navInfoForGnssBus gnssInfo{};
  unsigned char errorFlag = 0;
  unsigned int count = 0;

  FilterHarness() {
    std::memset(&minor, 0, sizeof minor);
    minor.initialize();
    std::memset(ring, 0, sizeof ring);
    std::memcpy(&config, &lumaris_parameters.defaultConfiguration, sizeof config);
  }

  void step(double t, const double* dtheta, const double* dv, double dt, unsigned char reset = 0) {
    imu.time = t;
    for (int i = 0; i < 3; ++i) {
      imu.deltaTheta[i] = dtheta[i];
      imu.deltaVelocity[i] = dv[i];
    }
    imu.deltaTime = dt;
    config.minorCyclePeriod = 0.02;
    unsigned char enable = 1;
    minor.step(reset, &imu, &world, &autoInit, &out, &solution, &config, &compensation, &error, &status, &gnssInfo,
               &enable, &errorFlag, &count);
    if (t - lastStored >= 0.05) {
      ring[writeIndex] = solution;
      writeIndex = (writeIndex + 1) % 30;
      lastStored = t;
    }
    if (t - lastWorld >= 0.5 - 0.002) {
      refreshWorld();
      lastWorld = t;
    }
  }

  void refreshWorld() {
    int newest = -1;
    for (int i = 0; i < 30; ++i)
      if (ring[i].time > 0.0 && (newest < 0 || ring[i].time > ring[newest].time))
        newest = i;
    navigationSolutionBus none{};
    const navigationSolutionBus& n = newest >= 0 ? ring[newest] : none;
    const double reference[3] = {world.referencePositionEcef[0], world.referencePositionEcef[1],
                                 world.referencePositionEcef[2]};
    earth.evaluate(n, config, &world);
    std::memcpy(world.referencePositionEcef, reference, sizeof reference);
    status.filterState = n.initState;
  }
};

// Rows of a generated trajectory: t, dtheta(3), dv(3), dt, position(3),
// velocity(3), body-to-ECEF (9, column-major).
struct TrajectoryRow {
  double t, dtheta[3], dv[3], dt, p[3], v[3], C[9];
};
static_assert(sizeof(TrajectoryRow) == 23 * 8, "generator row");

#ifdef TL_TRAJECTORY_PATH
inline const std::vector<TrajectoryRow>& trajectory(const std::string& kase, int rate = 100) {
  static std::map<std::string, std::vector<TrajectoryRow>> cache;
  const std::string key = kase + "@" + std::to_string(rate);
  auto found = cache.find(key);
  if (found != cache.end())
    return found->second;
  char dir[] = "/tmp/zk7-trajectory-XXXXXX";
  std::vector<TrajectoryRow>& rows = cache[key];
  if (!mkdtemp(dir))
    return rows;
  const std::string file = std::string(dir) + "/rows.f64";
  const std::string command = std::string("/usr/bin/python3 ") + TL_TRAJECTORY_PATH + " --case " + kase +
                              " --rate " + std::to_string(rate) + " --out " + file;
  if (std::system(command.c_str()) == 0) {
    if (FILE* f = std::fopen(file.c_str(), "rb")) {
      TrajectoryRow row;
      while (std::fread(&row, sizeof row, 1, f) == 1)
        rows.push_back(row);
      std::fclose(f);
    }
  }
  std::remove(file.c_str());
  rmdir(dir);
  return rows;
}
#endif

// ECEF -> NED at a position, rows north, east, down.
inline void localFrame(const double* p, double* R) {
  const double lon = std::atan2(p[1], p[0]);
  const double rho = std::hypot(p[0], p[1]);
  double lat = std::atan2(p[2], rho * (1 - 0.0066943799901413165));
  for (int i = 0; i < 6; ++i) {
    const double n = 6378137.0 / std::sqrt(1 - 0.0066943799901413165 * std::sin(lat) * std::sin(lat));
    const double h = rho / std::cos(lat) - n;
    lat = std::atan2(p[2], rho * (1 - 0.0066943799901413165 * n / (n + h)));
  }
  const double sp = std::sin(lat), cp = std::cos(lat), sl = std::sin(lon), cl = std::cos(lon);
  const double rows[9] = {-sp * cl, -sp * sl, cp, -sl, cl, 0, -cp * cl, -cp * sl, -sp};
  for (int r = 0; r < 3; ++r)
    for (int c = 0; c < 3; ++c)
      R[3 * r + c] = rows[3 * r + c];  // row-major here
}

// Flies rows 1..last. Method 3 places, levels and heads the solution from
// the first row's truth; the initialisation propagates without the earth rate
// until the world model sees a navigating solution, so at that moment the
// solution is set to the truth once, as a perfect first update would. Returns
// whether that happened.
inline void startFromTruth(FilterHarness& h, const TrajectoryRow& first) {
  double R[9];
  localFrame(first.p, R);
  const double n0 = R[0] * first.C[0] + R[1] * first.C[1] + R[2] * first.C[2];
  const double e0 = R[3] * first.C[0] + R[4] * first.C[1] + R[5] * first.C[2];
  h.config.headingAlignmentMethod = 3;
  h.config.initialStateSource = 0;
  h.config.initialHeading = std::atan2(e0, n0) * 57.29577951308232;
  for (int i = 0; i < 3; ++i) {
    h.config.initialPosition[i] = first.p[i];
    h.config.initialVelocity[i] = first.v[i];
  }
}

inline bool flyFromTruth(FilterHarness& h, const std::vector<TrajectoryRow>& rows, size_t last) {
  startFromTruth(h, rows.front());
  bool seeded = false;
  for (size_t k = 1; k <= last && k < rows.size(); ++k) {
    const TrajectoryRow& r = rows[k];
    h.step(r.t, r.dtheta, r.dv, r.dt);
    if (!seeded && h.solution.initState == 3 && h.world.earthRateEcef[2] != 0.0) {
      std::memcpy(h.minor.navSolution.bodyToEcef, r.C, sizeof r.C);
      std::memcpy(h.minor.navSolution.positionEcef, r.p, sizeof r.p);
      std::memcpy(h.minor.navSolution.velocityEcef, r.v, sizeof r.v);
      seeded = true;
    }
  }
  return seeded;
}

}  // namespace zk7test
