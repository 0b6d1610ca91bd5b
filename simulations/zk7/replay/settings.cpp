/*
 * Copies the JSON settings of a replay into the simulation's own members and its configuration
 * bus. Lookups go through small typed helpers that skip an absent key and throw a JSON library
 * error for a value of the wrong kind, so a bad setting ends the run before its first step. run()
 * calls the method right after reset(), and the steps then read what it stored. Most keys stand
 * alone, but the outage times and the GNSS coupling keys build on each other and depend on the
 * order they are read in.
 */
#include <cstdio>
#include <limits>
#include <string>
#include <vector>

#include "simulations/zk7/replay/zk7_simulation.h"

using nlohmann::json;

namespace {

const char* const kSimulation = "Simulation Configuration";
const char* const kSensor = "Sensor Configuration";
const char* const kFilter = "Lumaris Filter Configuration";

// The member lookup adds a null member for a missing key (and turns a null
// section into an object); a section of another kind throws the library's
// type error. Null, {} and [] count as absent.
json* present(json& root, const char* section, const char* key) {
  json& v = root[section][key];
  // The library calls a scalar never empty, so 0, false and "" count as present; an empty string
  // then fails in the typed read that follows.
  return v.empty() ? nullptr : &v;
}

// The first n numbers of an array; a shorter one is refused by name rather
// than read past its end.
std::vector<double> numbers(const json& v, const char* key, size_t n) {
  // Throws when the value is not an array or an element is not a number. Entries past the first n
  // are let through, and the callers ignore them.
  std::vector<double> x = v.get<std::vector<double>>();
  if (x.size() < n)
    throw json::type_error::create(302,
                                   std::string("\"") + key + "\" must hold " + std::to_string(n) +
                                       " numbers, but holds " + std::to_string(x.size()),
                                   nullptr);
  return x;
}

// A byte-valued key: a number (or a boolean, as 0 or 1) cut toward zero;
// one outside 0 to 255, where the conversion would be undefined, is
// refused by name.
uint8_t byte_value(const json& v, const char* key) {
  // Handled first because the library's read as a double refuses a boolean.
  if (v.is_boolean()) return v.get<bool>() ? 1 : 0;
  const double x = v.get<double>();
  // Written as a negated range so that a NaN is refused too. The cut toward zero lets -0.5 through
  // as 0 and 255.9 as 255, while -1 and 256 throw.
  if (!(x > -1.0 && x < 256.0)) {
    char text[160];
    std::snprintf(text, sizeof text, "\"%s\" must lie from 0 to 255, but is %g", key, x);
    throw json::out_of_range::create(406, text, nullptr);
  }
  return static_cast<uint8_t>(x);
}

}  // namespace

// An absent key keeps what its member already holds: the constructor's default configuration or
// the value of an earlier run, since reset() does not restore the configuration. A throw part way
// leaves the keys read before it applied.
void Zk7Simulation::set_simulation_settings() {
  json& root = settings;
  configurationBus& c = configuration;
  auto number = [&](const char* section, const char* key, auto&& apply) {
    if (json* v = present(root, section, key)) apply(v->get<double>());
  };
  auto byte = [&](const char* section, const char* key, uint8_t& destination) {
    if (json* v = present(root, section, key)) destination = byte_value(*v, key);
  };
  auto flag = [&](const char* section, const char* key, auto&& apply) {
    if (json* v = present(root, section, key)) apply(v->get<bool>());
  };
  auto three = [&](const char* section, const char* key, double* destination) {
    if (json* v = present(root, section, key)) {
      const std::vector<double> x = numbers(*v, key, 3);
      for (int i = 0; i < 3; ++i) destination[i] = x[static_cast<size_t>(i)];
    }
  };
  auto nine = [&](const char* section, const char* key, auto&& apply) {
    if (json* v = present(root, section, key)) apply(numbers(*v, key, 9));
  };

  // Stored unrounded: run() takes the first IMU time at or after the next whole second, so 12.3
  // starts at 13 or later.
  number(kSimulation, "Start Time", [&](double x) { startTime = x; });
  number(kSimulation, "Stop Time", [&](double x) { stopTime = x; });
  flag(kSimulation, "GNSS Outage Enabled", [&](bool b) { gnssOutageEnabled = b; });
  number(kSimulation, "GNSS Outage Start Time", [&](double x) { gnssOutageStart = x; });
  // Kept as a length, so the start must be read first: 100 and 160 give 60, and
  // apply_simulation_rules() adds the start back. Without this key a new start moves the whole
  // outage.
  number(kSimulation, "GNSS Outage Stop Time", [&](double x) { gnssOutageDuration = x - gnssOutageStart; });

  three(kSensor, "GNSS Antenna 1", c.gnssAntenna1LeverArm);
  three(kSensor, "GNSS Antenna 2", c.gnssAntenna2LeverArm);
  three(kSensor, "Odometer Lever Arm", c.odometerLeverArm);
  three(kSensor, "Vehicle Reference Point", c.vehicleReferencePoint);
  three(kSensor, "IMU Accel Bias", userAccelBias);
  three(kSensor, "IMU Gyro Bias", userGyroBias);
  // Row-major in the document, column-major in the record.
  nine(kSensor, "Sensor2Vehicle Sim", [&](const std::vector<double>& x) {
    // k = 1 (second row, first column) takes x[3], and k = 3 (first row, second column) takes
    // x[1].
    for (size_t k = 0; k < 9; ++k) c.sensorToVehicleRotation[k] = x[3 * (k % 3) + k / 3];
  });
  nine(kSensor, "IMU Data Transform", [&](const std::vector<double>& x) {
    // Copied in the document's order, without the transpose used above.
    for (size_t k = 0; k < 9; ++k) imuDataTransform[k] = x[k];
  });

  byte(kFilter, "Heading Alignment Method", c.headingAlignmentMethod);
  byte(kFilter, "Heading Alignment Selector", c.headingAlignmentSelector);
  number(kFilter, "Initial Heading", [&](double x) { c.initialHeading = x; });
  byte(kFilter, "ZUPT Enable", c.zuptEnable);
  number(kFilter, "ZUPT Threshold", [&](double x) { c.zuptThreshold = x; });
  byte(kFilter, "Angular ZUPT Enable", c.angularZuptEnable);
  number(kFilter, "Angular ZUPT Threshold", [&](double x) { c.angularZuptThreshold = x; });
  flag(kFilter, "Vert Gyro Enabled", [&](bool b) { c.vertGyroEnabled = b ? 1 : 0; });
  flag(kFilter, "Wheeled Vehicle Enable", [&](bool b) { c.wheeledVehicleEnable = b ? 1 : 0; });
  byte(kFilter, "Dual Antenna Measurements Enabled", c.dualAntennaMeasurementsEnabled);
  byte(kFilter, "Speed Measurements Enabled", c.speedMeasurementsEnabled);
  byte(kFilter, "Pressure Measurements Enabled", c.pressureMeasurementsEnabled);
  byte(kFilter, "Magnetometer Measurements Enabled", c.magnetometerMeasurementsEnabled);
  // Error states 22-27: the two antenna offsets.
  flag(kFilter, "Antenna Offset Error Tracking Enabled", [&](bool b) {
    for (int i = 21; i < 27; ++i) c.stateEnabled[i] = b ? 1 : 0;
  });
  // update_noise_models_with_vibration_estimates() maps 1, 2 and 3 to gains of 0.5, 1.0 and 1.2
  // and other values to 0; the gain counts only while the vibration key below is on.
  byte(kFilter, "Adaptive Filter Level", c.adaptiveFilterLevel);
  // Given in milliseconds, stored in seconds: 250 becomes 0.25.
  number(kFilter, "Adaptive Filter Lockup Threshold", [&](double ms) { c.adaptiveFilterLockupThreshold = ms / 1000.0; });
  byte(kFilter, "Adaptive Filter Vibration Enabled", c.adaptiveFilterVibrationEnabled);
  // step() puts this back to 0 while all three coordinates below are 0.
  byte(kFilter, "Relative Position Frame", c.relativePositionFrame);
  three(kFilter, "Relative Position Coordinates", c.relativePositionCoordinates);
  byte(kFilter, "GNSS Coupling Tight", c.gnssCouplingTight);
  if (json* v = present(root, kFilter, "GNSS Coupling Hybrid")) {
    c.gnssCouplingHybrid = byte_value(*v, "GNSS Coupling Hybrid");
    // Hybrid implies tight, whatever the tight key said; a hybrid value of 0 leaves that key's
    // choice alone.
    if (c.gnssCouplingHybrid != 0) c.gnssCouplingTight = 1;
  }
  flag(kFilter, "GNSS Coupling Loose", [&](bool b) {
    // Read last so that true overrides both keys above; false changes nothing.
    if (b) c.gnssCouplingTight = c.gnssCouplingHybrid = 0;
  });
  // Error states 28-30 and 31-33: accelerometer and gyro scale factors.
  auto states = [&](int first, auto value) {
    // The returned setter outlives this call, so first and value are captured by copy; c refers to
    // the member configuration. Index 27 fills elements 27 to 29, which are error states 28 to 30.
    return [&c, first, value](auto x) {
      for (int i = first; i < first + 3; ++i) (c.*value)[i] = x;
    };
  };
  flag(kFilter, "Accel Scale Factor Error Tracking Enabled",
       [&](bool b) { states(27, &configurationBus::stateEnabled)(static_cast<uint8_t>(b ? 1 : 0)); });
  flag(kFilter, "Gyro Scale Factor Error Tracking Enabled",
       [&](bool b) { states(30, &configurationBus::stateEnabled)(static_cast<uint8_t>(b ? 1 : 0)); });
  number(kFilter, "Accel Scale Factor Error Uncertainty Init", states(27, &configurationBus::initialStateStdDev));
  number(kFilter, "Gyro Scale Factor Error Uncertainty Init", states(30, &configurationBus::initialStateStdDev));
  // These elements last through the run: the noise update in each major cycle rewrites only
  // elements 3 to 8.
  number(kFilter, "Accel Scale Factor Error Process Noise", states(27, &configurationBus::processNoiseDensity));
  number(kFilter, "Gyro Scale Factor Error Process Noise", states(30, &configurationBus::processNoiseDensity));
  number(kFilter, "IMU Delay", [&](double x) { imuDelay = x; });
  // Looked up (and so added as null members), never read.
  present(root, kFilter, "IMU Accel Scale Factor");
  present(root, kFilter, "IMU Gyro Scale Factor");
  flag(kFilter, "Exclude RCV 1", [&](bool b) { excludeReceiver[0] = b; });
  flag(kFilter, "Exclude RCV 2", [&](bool b) { excludeReceiver[1] = b; });
  flag(kFilter, "Exclude RCV 3", [&](bool b) { excludeReceiver[2] = b; });
  flag(kFilter, "Exclude GPS", [&](bool b) { excludeConstellation[0] = b; });
  flag(kFilter, "Exclude GLO", [&](bool b) { excludeConstellation[1] = b; });
  flag(kFilter, "Exclude GAL", [&](bool b) { excludeConstellation[2] = b; });
  flag(kFilter, "Force Autonomous", [&](bool b) { forceAutonomous = b; });
  flag(kFilter, "SBAS Disable", [&](bool b) { sbasDisable = b; });
}
