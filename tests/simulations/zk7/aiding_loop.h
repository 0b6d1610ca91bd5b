// A closed GNSS/INS loop for the ZK7 filter: the minor cycle at the IMU
// rate, the major cycle every 0.5 s with the driver's calling rules, and
// loosely coupled fixes from the trajectory generator; further aiding is
// added per cycle by the caller. Shared by the closed-loop tests and the
// filter benchmark.
#pragma once

#include <cmath>
#include <cstdio>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "filter_harness.h"
#include "simulations/zk7/filter/major_cycle.h"

namespace zk7test {

struct Fix {
  double t, p[3], v[3], sigmaP, sigmaV, valid;
};
static_assert(sizeof(Fix) == 10 * 8, "generator fix row");

struct Drive {
  std::vector<TrajectoryRow> rows;
  std::vector<Fix> fixes;
  // The generator's seeded constant biases, body axes.
  double gyroBias[3] = {NAN, NAN, NAN}, accelBias[3] = {NAN, NAN, NAN};
};

// Generates the drive with the IMU errors of the aiding tests (seeded) and
// 5 Hz fixes (1 m, 0.05 m/s); generator is the path of trajectory.py.
inline Drive generateDrive(const std::string& generator, const std::string& kase, const std::string& extra) {
  Drive d;
  char dir[] = "/tmp/zk7-aiding-XXXXXX";
  if (!mkdtemp(dir))
    return d;
  const std::string imu = std::string(dir) + "/imu.f64", gnss = std::string(dir) + "/gnss.f64",
                    biases = std::string(dir) + "/biases.f64";
  const std::string command = std::string("/usr/bin/python3 ") + generator + " --case " + kase +
                              " --rate 100 --seed 7 --accel-bias 0.002 --gyro-bias 1e-4 --accel-noise 0.002"
                              " --gyro-noise 5e-5 --gnss-sigma 1 0.05 --out " + imu + " --gnss-out " + gnss + " --biases-out " + biases + " " +
                              extra;
  if (std::system(command.c_str()) == 0) {
    if (FILE* f = std::fopen(imu.c_str(), "rb")) {
      TrajectoryRow r;
      while (std::fread(&r, sizeof r, 1, f) == 1)
        d.rows.push_back(r);
      std::fclose(f);
    }
    if (FILE* f = std::fopen(gnss.c_str(), "rb")) {
      Fix x;
      while (std::fread(&x, sizeof x, 1, f) == 1)
        d.fixes.push_back(x);
      std::fclose(f);
    }
    if (FILE* f = std::fopen(biases.c_str(), "rb")) {
      if (std::fread(d.gyroBias, sizeof d.gyroBias, 1, f) != 1 || std::fread(d.accelBias, sizeof d.accelBias, 1, f) != 1)
        d.rows.clear();
      std::fclose(f);
    }
  }
  std::remove(biases.c_str());
  std::remove(imu.c_str());
  std::remove(gnss.c_str());
  rmdir(dir);
  return d;
}

// Minor and major cycle with the driver's calling rules.
struct Loop {
  FilterHarness h;
  std::unique_ptr<lumaris_major_cycle_class> major{new lumaris_major_cycle_class};
  aidingMeasurementBus aiding{}, aidingOut{};
  measInfoBus measInfo{};
  sensorOutputBus uncertainty{};
  filterStatusBus status{};
  stateInfoBus stateInfo{};
  worldModelBus worldOut{};
  double lastMajor = -1e9;
  size_t nextFix = 0;
  // Adds further aiding for the cycle at the truth row.
  std::function<void(aidingMeasurementBus&, const TrajectoryRow&)> extra;
  // The GNSS antenna's lever arm (body axes); fixes are moved to it.
  double antenna[3] = {0.0, 0.0, 0.0};
  // Error of the configured initial heading, degrees.
  double headingOffsetDeg = 0.0;
  // Heading alignment method; 3 starts from the whole truth row.
  uint8_t alignment = 3;

  Loop() {
    // Cleared whole, as the replay driver clears its cycles before initialize().
    std::memset(static_cast<void*>(major.get()), 0, sizeof *major);
    major->initialize();
    h.config.kalmanFilterEnabled = 1;
    h.config.positionMeasurementsEnabled = 1;
    h.config.gnssCouplingTight = 0, h.config.gnssCouplingHybrid = 0;
    for (int i = 0; i < 3; ++i) {
      h.config.gnssAntenna1LeverArm[i] = 0.0;
      // The IMU errors' true deviations.
      h.config.initialStateStdDev[9 + i] = 0.002;
      h.config.initialStateStdDev[12 + i] = 1e-4;
    }
  }

  void majorStep(const TrajectoryRow& row, const std::vector<Fix>& fixes) {
    const double t = row.t;
    // The newest fix not later than t, as the receiver entry.
    while (nextFix + 1 < fixes.size() && fixes[nextFix + 1].t <= t + 1e-9)
      ++nextFix;
    gnssReceiverMeasurementBus& rx = aiding.gnssReceiver[0];
    std::memset(&rx, 0, sizeof rx);
    const Fix& f = fixes[nextFix];
    if (f.t <= t + 1e-9 && f.valid != 0.0) {
      rx.position.time = rx.velocity.time = f.t;
      rx.position.fixType = rx.velocity.fixType = 1;
      double rho[3];
      for (int i = 0; i < 3; ++i)
        rho[i] = row.C[i] * antenna[0] + row.C[i + 3] * antenna[1] + row.C[i + 6] * antenna[2];
      for (int i = 0; i < 3; ++i) {
        rx.position.position[i] = f.p[i] + rho[i];
        rx.velocity.velocity[i] = f.v[i];
        // The driver halves the position deviations; the filter gets the
        // true one.
        rx.position.positionStdDev[i] = 2.0 * f.sigmaP * 0.5;
        rx.velocity.velocityStdDev[i] = f.sigmaV;
      }
    }
    if (extra)
      extra(aiding, row);
    for (int i = 3; i < 6; ++i)
      h.config.processNoiseDensity[i] = 0.020112185361118768;
    for (int i = 6; i < 9; ++i)
      h.config.processNoiseDensity[i] = 0.003;
    major->step(0, h.ring, &aiding, &h.error, &h.compensation, &h.autoInit, &worldOut, &h.config, &aidingOut,
                &measInfo, &uncertainty, t, &status, &stateInfo);
    std::memcpy(&h.status, &status, sizeof status);
  }

  // Runs the drive; calls probe(row, t) after every major step.
  template <typename Probe>
  void fly(const Drive& d, Probe probe, double until = 1e9) {
    startFromTruth(h, d.rows.front());
    h.config.headingAlignmentMethod = alignment;
    h.config.initialHeading += headingOffsetDeg;
    for (size_t k = 1; k < d.rows.size() && d.rows[k].t <= until; ++k) {
      const TrajectoryRow& r = d.rows[k];
      h.step(r.t, r.dtheta, r.dv, r.dt);
      if (r.t - lastMajor >= 0.5 - 0.002) {
        majorStep(r, d.fixes);
        lastMajor = r.t;
        probe(r);
      }
    }
  }
};

// Eight satellites fixed in the sky of the start point.
struct Sky {
  double u[8][3];  // line of sight, satellite to receiver, ECEF
  explicit Sky(const double* p0) {
    double R[9];
    localFrame(p0, R);
    for (int k = 0; k < 8; ++k) {
      const double az = k * 0.785 + 0.2, el = 0.25 + 0.12 * (k % 4);
      const double ned[3] = {-std::cos(el) * std::cos(az), -std::cos(el) * std::sin(az), std::sin(el)};
      for (int i = 0; i < 3; ++i)
        u[k][i] = R[i] * ned[0] + R[3 + i] * ned[1] + R[6 + i] * ned[2];
    }
  }
};

}  // namespace zk7test
