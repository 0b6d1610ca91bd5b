// The settings reader: every key reaches its destination with its
// conversion, absent keys keep what the previous run set, and wrong types
// leave with the JSON library's error text.
#include <gtest/gtest.h>
#include <gmock/gmock.h>

#include <functional>
#include <string>

#include "replay_fixture.h"

using namespace zk7test;
using nlohmann::json;

namespace {

// A key counts only under its own section, so these three names are part of what each test checks.
const char* const S = "Simulation Configuration";
const char* const N = "Sensor Configuration";
const char* const L = "Lumaris Filter Configuration";

// Runs the two reading steps in their order and no replay, so the checks see the members just as
// the settings left them.
void apply_settings(Zk7Simulation& sim, const json& doc) {
  sim.init_settings(&doc);
  sim.set_simulation_settings();
}

// Returns the message of the JSON exception that reading throws. The length and range refusals
// tested below have to arrive as json::exception too: another type would pass through this handler
// and fail the test.
std::string error_of(Zk7Simulation& sim, const json& doc) {
  try {
    apply_settings(sim, doc);
  } catch (const json::exception& e) {
    return e.what();
  }
  // Empty means nothing was thrown. It contains none of the expected texts, so a missing error
  // fails the substring match.
  return "";
}

}  // namespace

// One row per key: the section, the key, the value written and what must
// follow from it.
TEST(Zk7Settings, KeyTable) {
  using Check = std::function<bool(const Zk7Simulation&)>;
  // The value is held as JSON, so one table can mix numbers, booleans and arrays. The check sees
  // the whole simulation because some keys land in its own members and others in the configuration
  // bus.
  struct Row {
    const char* section;
    const char* key;
    json value;
    Check check;
  };
  // The explicit return type keeps this a reference; with a deduced one, each check would copy the
  // whole bus.
  const auto& cfg = [](const Zk7Simulation& s) -> const configurationBus& { return s.configuration; };
  // Compares exactly, without a tolerance, as the values are expected to arrive without
  // arithmetic. It takes a pointer, so an offset such as initialStateStdDev + 27 checks three
  // neighbours inside a longer array.
  auto three = [](const double* x, double a, double b, double c) { return x[0] == a && x[1] == b && x[2] == c; };
  // Some rows pin a conversion and not just a copy. The lockup threshold is divided by 1000 (2500
  // becomes 2.5), and the first antenna is given four numbers, of which the first three must
  // arrive. The accelerometer scale-factor keys act on states 27 to 29 and the gyro ones on 30 to
  // 32, with the same indices in the enable, initial deviation and process noise arrays.
  const Row rows[] = {
      {S, "Start Time", 1000.5, [](auto& s) { return s.startTime == 1000.5; }},
      {S, "Stop Time", 2000, [](auto& s) { return s.stopTime == 2000; }},
      {S, "GNSS Outage Enabled", true, [](auto& s) { return s.gnssOutageEnabled; }},
      {S, "GNSS Outage Start Time", 1500, [](auto& s) { return s.gnssOutageStart == 1500; }},
      {N, "GNSS Antenna 1", {1, 2, 3, 4}, [&](auto& s) { return three(cfg(s).gnssAntenna1LeverArm, 1, 2, 3); }},
      {N, "GNSS Antenna 2", {4, 5, 6}, [&](auto& s) { return three(cfg(s).gnssAntenna2LeverArm, 4, 5, 6); }},
      {N, "Odometer Lever Arm", {7, 8, 9}, [&](auto& s) { return three(cfg(s).odometerLeverArm, 7, 8, 9); }},
      {N, "Vehicle Reference Point", {1, 0, 1}, [&](auto& s) { return three(cfg(s).vehicleReferencePoint, 1, 0, 1); }},
      {N, "IMU Accel Bias", {0.1, 0.2, 0.3}, [&](auto& s) { return three(s.userAccelBias, 0.1, 0.2, 0.3); }},
      {N, "IMU Gyro Bias", {0.01, 0.02, 0.03}, [&](auto& s) { return three(s.userGyroBias, 0.01, 0.02, 0.03); }},
      {N, "Sensor2Vehicle Sim", {1, 2, 3, 4, 5, 6, 7, 8, 9},
       [&](auto& s) {
         // The rotation is stored transposed: the input's rows 1 2 3, 4 5 6, 7 8 9 become columns,
         // so element 1 holds 4 and element 3 holds 2.
         const double want[9] = {1, 4, 7, 2, 5, 8, 3, 6, 9};
         return std::equal(want, want + 9, cfg(s).sensorToVehicleRotation);
       }},
      {N, "IMU Data Transform", {0, 1, 0, 1, 0, 0, 0, 0, -1},
       [](auto& s) {
         // This matrix is symmetric, so the expected array reads the same by rows and by columns.
         const double want[9] = {0, 1, 0, 1, 0, 0, 0, 0, -1};
         return std::equal(want, want + 9, s.imuDataTransform);
       }},
      {L, "Heading Alignment Method", 3, [&](auto& s) { return cfg(s).headingAlignmentMethod == 3; }},
      {L, "Heading Alignment Selector", 5, [&](auto& s) { return cfg(s).headingAlignmentSelector == 5; }},
      {L, "Initial Heading", 90.5, [&](auto& s) { return cfg(s).initialHeading == 90.5; }},
      {L, "ZUPT Enable", true, [&](auto& s) { return cfg(s).zuptEnable == 1; }},
      {L, "ZUPT Threshold", 0.3, [&](auto& s) { return cfg(s).zuptThreshold == 0.3; }},
      {L, "Angular ZUPT Enable", 1, [&](auto& s) { return cfg(s).angularZuptEnable == 1; }},
      {L, "Angular ZUPT Threshold", 0.01, [&](auto& s) { return cfg(s).angularZuptThreshold == 0.01; }},
      {L, "Vert Gyro Enabled", true, [&](auto& s) { return cfg(s).vertGyroEnabled == 1; }},
      {L, "Wheeled Vehicle Enable", true, [&](auto& s) { return cfg(s).wheeledVehicleEnable == 1; }},
      {L, "Dual Antenna Measurements Enabled", 1, [&](auto& s) { return cfg(s).dualAntennaMeasurementsEnabled == 1; }},
      {L, "Speed Measurements Enabled", 1, [&](auto& s) { return cfg(s).speedMeasurementsEnabled == 1; }},
      {L, "Pressure Measurements Enabled", 1, [&](auto& s) { return cfg(s).pressureMeasurementsEnabled == 1; }},
      {L, "Magnetometer Measurements Enabled", 1, [&](auto& s) { return cfg(s).magnetometerMeasurementsEnabled == 1; }},
      {L, "Antenna Offset Error Tracking Enabled", false,
       [&](auto& s) {
         // The key clears the six states 21 to 26. The neighbours are checked as well: 20 must
         // still be on, so the range does not begin too early, and 27 must stay off.
         for (int i = 21; i < 27; ++i)
           if (cfg(s).stateEnabled[i] != 0) return false;
         return cfg(s).stateEnabled[20] == 1 && cfg(s).stateEnabled[27] == 0;
       }},
      {L, "Adaptive Filter Level", 3, [&](auto& s) { return cfg(s).adaptiveFilterLevel == 3; }},
      {L, "Adaptive Filter Lockup Threshold", 2500, [&](auto& s) { return cfg(s).adaptiveFilterLockupThreshold == 2.5; }},
      {L, "Adaptive Filter Vibration Enabled", 1, [&](auto& s) { return cfg(s).adaptiveFilterVibrationEnabled == 1; }},
      {L, "Relative Position Frame", 2, [&](auto& s) { return cfg(s).relativePositionFrame == 2; }},
      {L, "Relative Position Coordinates", {45, 10, 100},
       [&](auto& s) { return three(cfg(s).relativePositionCoordinates, 45, 10, 100); }},
      {L, "Accel Scale Factor Error Tracking Enabled", true,
       [&](auto& s) { return cfg(s).stateEnabled[27] && cfg(s).stateEnabled[29] && !cfg(s).stateEnabled[30]; }},
      {L, "Gyro Scale Factor Error Tracking Enabled", true,
       [&](auto& s) { return cfg(s).stateEnabled[30] && cfg(s).stateEnabled[32] && cfg(s).stateEnabled[33]; }},
      {L, "Accel Scale Factor Error Uncertainty Init", 0.01,
       [&](auto& s) { return three(cfg(s).initialStateStdDev + 27, 0.01, 0.01, 0.01); }},
      {L, "Gyro Scale Factor Error Uncertainty Init", 0.02,
       [&](auto& s) { return three(cfg(s).initialStateStdDev + 30, 0.02, 0.02, 0.02); }},
      {L, "Accel Scale Factor Error Process Noise", 1e-6,
       [&](auto& s) { return three(cfg(s).processNoiseDensity + 27, 1e-6, 1e-6, 1e-6); }},
      {L, "Gyro Scale Factor Error Process Noise", 2e-6,
       [&](auto& s) { return three(cfg(s).processNoiseDensity + 30, 2e-6, 2e-6, 2e-6); }},
      {L, "IMU Delay", 0.001, [](auto& s) { return s.imuDelay == 0.001; }},
      {L, "Exclude RCV 1", true, [](auto& s) { return s.excludeReceiver[0]; }},
      {L, "Exclude RCV 2", true, [](auto& s) { return s.excludeReceiver[1]; }},
      {L, "Exclude RCV 3", true, [](auto& s) { return s.excludeReceiver[2]; }},
      {L, "Exclude GPS", true, [](auto& s) { return s.excludeConstellation[0]; }},
      {L, "Exclude GLO", true, [](auto& s) { return s.excludeConstellation[1]; }},
      {L, "Exclude GAL", true, [](auto& s) { return s.excludeConstellation[2]; }},
      {L, "Force Autonomous", true, [](auto& s) { return s.forceAutonomous; }},
      {L, "SBAS Disable", true, [](auto& s) { return s.sbasDisable; }},
  };
  // Each row gets a fresh simulation and a document with a single key. Since settings persist
  // between readings, a shared simulation could pass a row on a value left by an earlier one.
  for (const Row& row : rows) {
    SCOPED_TRACE(row.key);
    auto sim = make_simulation();
    json doc;
    doc[row.section][row.key] = row.value;
    apply_settings(*sim, doc);
    EXPECT_TRUE(row.check(*sim));
  }
}

TEST(Zk7Settings, EmptyDocumentAndPresenceRule) {
  auto sim = make_simulation();
  // A copy taken before reading, to compare with the bus afterwards.
  const configurationBus before = sim->configuration;
  json doc = json::object();
  doc[N]["GNSS Antenna 1"] = json::array();  // [] counts as absent
  doc[L]["ZUPT Threshold"] = json::object();  // so does {}
  apply_settings(*sim, doc);
  // Comparing all the bytes also catches a change in a field that this test does not name.
  EXPECT_EQ(std::memcmp(&before, &sim->configuration, sizeof before), 0);
  // The document now holds the three sections with a null member per key
  // looked up, the never-read scale-factor keys included.
  const json& kept = sim->settings_document();
  // On a const document operator[] requires the key to exist, so the sections are asserted before
  // they are indexed.
  ASSERT_TRUE(kept.contains(S) && kept.contains(N) && kept.contains(L));
  EXPECT_TRUE(kept[L].contains("IMU Accel Scale Factor"));
  EXPECT_TRUE(kept[L]["IMU Gyro Scale Factor"].is_null());
  EXPECT_TRUE(kept[S]["Stop Time"].is_null());
}

TEST(Zk7Settings, PersistAcrossRunsAndOrder) {
  auto sim = make_simulation();
  json first;
  first[S]["GNSS Outage Start Time"] = 100;
  first[L]["ZUPT Threshold"] = 0.5;
  first[L]["Wheeled Vehicle Enable"] = true;
  apply_settings(*sim, first);
  // reset() stands between the two readings as it does between two runs, and must not clear the
  // settings.
  sim->reset();
  // Outage stop without a start uses the previous start; the threshold of
  // the first run stays; the wheeled flag under the wrong section is not read.
  json second;
  second[S]["GNSS Outage Stop Time"] = 130;
  second[N]["Wheeled Vehicle Enable"] = false;
  apply_settings(*sim, second);
  // 130 from this document less the 100 kept from the first gives 30.
  EXPECT_EQ(sim->gnssOutageDuration, 30);
  EXPECT_EQ(sim->configuration.zuptThreshold, 0.5);
  EXPECT_EQ(sim->configuration.wheeledVehicleEnable, 1);
}

// The keys act in the order tight, hybrid, loose, and a later one overrides. Hybrid 1 switches
// tight on even where tight is given as 0 (first case); loose true clears both even when both are
// 1 (third case). Loose false changes nothing.
TEST(Zk7Settings, CouplingOrder) {
  struct Case {
    json tight, hybrid, loose;
    int wantTight, wantHybrid;
  };
  const Case cases[] = {
      {0, 1, false, 1, 1},
      {json(), 1, json(), 1, 1},
      {1, 1, true, 0, 0},
      {0, 0, json(), 0, 0},
      {json(), json(), true, 0, 0},
  };
  for (const Case& c : cases) {
    auto sim = make_simulation();
    json doc;
    // A json() in the table writes a null member, which counts as an absent key.
    doc[L]["GNSS Coupling Tight"] = c.tight;
    doc[L]["GNSS Coupling Hybrid"] = c.hybrid;
    doc[L]["GNSS Coupling Loose"] = c.loose;
    apply_settings(*sim, doc);
    EXPECT_EQ(sim->configuration.gnssCouplingTight, c.wantTight) << doc.dump();
    EXPECT_EQ(sim->configuration.gnssCouplingHybrid, c.wantHybrid) << doc.dump();
  }
}

TEST(Zk7Settings, ErrorsNameTheTypeAndKeepEarlierKeys) {
  struct Case {
    json doc;
    const char* text;
  };
  json number;
  number[L]["ZUPT Threshold"] = "fast";
  json boolean;
  // The exclusion flags take only a JSON boolean, unlike switches such as "Angular ZUPT Enable",
  // which accept 1.
  boolean[L]["Exclude GPS"] = 1;
  json array;
  array[N]["GNSS Antenna 1"] = "front";
  json section;
  // Here the section itself is a number, so the lookup of a key inside it fails before any value
  // is converted.
  section[L] = 7;
  json shortArray;
  // Eight numbers, one short of a 3 by 3 matrix. A short array is refused, while a surplus
  // element, as in the antenna row of the key table, is not.
  shortArray[N]["Sensor2Vehicle Sim"] = {1, 0, 0, 0, 1, 0, 0, 0};
  json shortLever;
  shortLever[L]["Relative Position Coordinates"] = {1, 2};
  // Numbers beyond a byte were once converted with undefined behaviour.
  json hugeByte;
  hugeByte[L]["Heading Alignment Method"] = 1e30;
  json byteOver;
  // The first whole number above the range; cut to a byte it would turn into 0.
  byteOver[L]["Adaptive Filter Level"] = 256;
  json negativeByte;
  // Just below the range; cut to a byte it would turn into 255.
  negativeByte[L]["GNSS Coupling Hybrid"] = -1;
  const Case cases[] = {
      {number, "type must be number, but is string"},
      {boolean, "type must be boolean, but is number"},
      {array, "type must be array, but is string"},
      {section, "cannot use operator[] with a string argument with number"},
      {shortArray, "\"Sensor2Vehicle Sim\" must hold 9 numbers, but holds 8"},
      {shortLever, "\"Relative Position Coordinates\" must hold 3 numbers, but holds 2"},
      {hugeByte, "\"Heading Alignment Method\" must lie from 0 to 255, but is 1e+30"},
      {byteOver, "\"Adaptive Filter Level\" must lie from 0 to 255, but is 256"},
      {negativeByte, "\"GNSS Coupling Hybrid\" must lie from 0 to 255, but is -1"},
  };
  for (const Case& c : cases) {
    auto sim = make_simulation();
    json doc = c.doc;
    // A valid key is added to each faulty document to show how far reading got.
    doc[S]["Start Time"] = 77;
    EXPECT_THAT(error_of(*sim, doc), testing::HasSubstr(c.text));
    // A failure does not roll back: what was read before the throw stays in the simulation.
    EXPECT_EQ(sim->startTime, 77);  // read before the failing key
  }
}
