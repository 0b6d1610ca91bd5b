// The exported parameter table of the ZK7 filter: its header and the default
// configuration it carries, field by field.
#include <gtest/gtest.h>

#include <cfloat>
#include <cstring>

#include "simulations/zk7/filter/filter_buses.h"

namespace {

// Compares the constant table lumaris_parameters with literal values, first its header and layout,
// then the default configuration stored behind it. The configuration is copied out as raw bytes,
// so the second test depends on the layout as well as on the values. Flags, scalars and vectors,
// and the per-state arrays each have their own table of expectations. State numbers run from 1 to
// 37 while the arrays count from zero, and the header's list of numbers has one more slot that
// must be zero. A deliberate change to a default has to be repeated here.
TEST(Zk7FilterRecords, ParameterHeaderHoldsTheFilterDimensions) {
  const lumaris_parameters_type& p = lumaris_parameters;
  const double head[6] = {0.01, 0.5, 0.05, 0.25, 4.0, 0.3};
  const double tail[6] = {0.17, 1000000.0, 100.0, 0.1, 0.01, 100000.0};
  for (int i = 0; i < 6; ++i) {
    EXPECT_EQ(p.header0[i], head[i]) << i;
    EXPECT_EQ(p.header9[i], tail[i]) << i;
  }
  EXPECT_EQ(p.stateCount, 37u);
  EXPECT_EQ(p.maxMeasurements, 48u);
  EXPECT_EQ(p.outputSlots, 80u);
  EXPECT_EQ(p.header7b, 8u);
  EXPECT_EQ(p.bufferLength, 30u);
  EXPECT_EQ(p.header8b, 0u);
  for (unsigned i = 0; i < 37; ++i)
    EXPECT_EQ(p.stateNumbers[i], i + 1);
  EXPECT_EQ(p.stateNumbers[37], 0u);
  // The 239th tail slot is padding: zero and outside the configuration.
  EXPECT_EQ(p.padding, 0.0);
  EXPECT_EQ(reinterpret_cast<const char*>(&p.padding) - reinterpret_cast<const char*>(&p.defaultConfiguration),
            static_cast<long>(sizeof(configurationBus)));
}

TEST(Zk7FilterRecords, DefaultConfigurationFieldByField) {
  // As the driver takes it: the tail slots copied into its record.
  configurationBus c;
  // The configuration starts after 34 slots of eight bytes, at byte 272. The offset is a plain
  // number, so a header that grew or shrank would make this copy read the wrong fields.
  std::memcpy(&c, reinterpret_cast<const char*>(&lumaris_parameters) + 34 * 8, sizeof c);

  const struct {
    const char* name;
    // The flags are copied into the table as it is built, so the record must be filled before this
    // point. Widening them to unsigned makes a failure print a number and not a character.
    unsigned value, expected;
  } bytes[] = {
      {"spareFlag1", c.spareFlag1, 0}, {"headingAlignmentMethod", c.headingAlignmentMethod, 0},
      {"headingAlignmentSelector", c.headingAlignmentSelector, 2}, {"initialStateSource", c.initialStateSource, 0},
      {"relativePositionFrame", c.relativePositionFrame, 0}, {"kalmanFilterEnabled", c.kalmanFilterEnabled, 1},
      {"userDeclinationEnabled", c.userDeclinationEnabled, 0}, {"adaptiveFilterLevel", c.adaptiveFilterLevel, 2},
      {"spareFlag2", c.spareFlag2, 0}, {"positionMeasurementsEnabled", c.positionMeasurementsEnabled, 1},
      {"gnssCouplingTight", c.gnssCouplingTight, 1}, {"gnssCouplingHybrid", c.gnssCouplingHybrid, 0},
      {"dualAntennaMeasurementsEnabled", c.dualAntennaMeasurementsEnabled, 0}, {"spareFlag3", c.spareFlag3, 0},
      {"pressureMeasurementsEnabled", c.pressureMeasurementsEnabled, 0},
      {"magnetometerMeasurementsEnabled", c.magnetometerMeasurementsEnabled, 0},
      {"headingMeasurementsEnabled", c.headingMeasurementsEnabled, 0},
      {"speedMeasurementsEnabled", c.speedMeasurementsEnabled, 0}, {"vertGyroEnabled", c.vertGyroEnabled, 0},
      {"zuptEnable", c.zuptEnable, 0}, {"wheeledVehicleEnable", c.wheeledVehicleEnable, 0},
      {"angularZuptEnable", c.angularZuptEnable, 0},
      {"adaptiveFilterVibrationEnabled", c.adaptiveFilterVibrationEnabled, 0},
  };
  for (const auto& b : bytes)
    EXPECT_EQ(b.value, b.expected) << b.name;

  const struct {
    const char* name;
    // These point into the local record and are not copies. The count must match the field's
    // length, because a larger one would read on into whatever follows.
    const double* values;
    int count;
    // One value serves for all elements of a field, which works because each vector listed here
    // has a uniform default.
    double expected;
  } scalars[] = {
      {"initialHeading", &c.initialHeading, 1, 0},           {"initialPitch", &c.initialPitch, 1, 0},
      {"initialRoll", &c.initialRoll, 1, 0},                 {"initialPosition", c.initialPosition, 3, 0},
      {"initialVelocity", c.initialVelocity, 3, 0},          {"relativePositionCoordinates", c.relativePositionCoordinates, 3, 0},
      {"userDeclination", &c.userDeclination, 1, 0},         {"gnssAntenna1LeverArm", c.gnssAntenna1LeverArm, 3, 0},
      {"gnssAntenna2LeverArm", c.gnssAntenna2LeverArm, 3, 0}, {"externalAntennaLeverArm", c.externalAntennaLeverArm, 3, 0},
      {"odometerLeverArm", c.odometerLeverArm, 3, 0},        {"vehicleReferencePoint", c.vehicleReferencePoint, 3, 0},
      {"adaptiveFilterLockupThreshold", &c.adaptiveFilterLockupThreshold, 1, 15},
      {"zuptThreshold", &c.zuptThreshold, 1, 0},             {"angularZuptThreshold", &c.angularZuptThreshold, 1, 0},
      {"minorCyclePeriod", &c.minorCyclePeriod, 1, 0.02},
  };
  for (const auto& s : scalars)
    for (int i = 0; i < s.count; ++i)
      EXPECT_EQ(s.values[i], s.expected) << s.name << "[" << i << "]";
  // Indices 0, 4 and 8 are the diagonal, so the default rotation is the identity.
  for (int i = 0; i < 9; ++i)
    EXPECT_EQ(c.sensorToVehicleRotation[i], i % 4 == 0 ? 1.0 : 0.0) << i;

  // Per-state tables: first and last state number of each block.
  const struct {
    // Both ends are inclusive and count from one. State 5, for example, falls in the row from 4 to
    // 6, so index 4 of the arrays must hold a deviation of 20, a noise of 0 and a limit of 1000.
    int first, last;
    double sigma, noise, limit, inflation, attributeB;
    // Only the two blocks from 28 to 33 are off by default.
    unsigned enabled;
  } blocks[] = {
      {1, 3, 0.1, 1e-4, 1, 1, 1, 1},           {4, 6, 20, 0, 1000, 1, 3, 1},
      {7, 9, 2, 0.003, 100, 1, 2, 1},          {10, 12, 0.001, 2e-6, 0.1, 0, 0, 1},
      {13, 15, 1e-4, 3e-8, 0.01, 0, 0, 1},     {16, 17, 0.001, 1e-8, 0.1, 1, 1, 1},
      {18, 19, 1e-6, 3e-8, 1e-5, 1, 1, 1},     {20, 21, 1e-7, 1e-11, DBL_MAX, 0, 0, 1},
      {22, 27, 0.005, 1e-4, 0.1, 0, 0, 1},     {28, 30, 0.005, 5e-5, 0.1, 0, 0, 0},
      {31, 33, 0.005, 5e-5, 0.1, 0, 0, 0},     {34, 35, 0.03, 1e-6, 0.3, 0, 0, 1},
      {36, 36, 50000, 0.01, 1000, 0, 0, 1},    {37, 37, 0.05, 1e-4, 0.2, 0, 0, 1},
  };
  int covered = 0;
  for (const auto& b : blocks)
    for (int s = b.first; s <= b.last; ++s, ++covered) {
      // Adds the state number to a failure message, since the comparisons below name only the
      // field.
      SCOPED_TRACE(s);
      // Exact comparison is right for this and the following fields, because the values are stored
      // constants and not results of arithmetic.
      EXPECT_EQ(c.initialStateStdDev[s - 1], b.sigma);
      EXPECT_EQ(c.processNoiseDensity[s - 1], b.noise);
      EXPECT_EQ(c.stateLimit[s - 1], b.limit);
      EXPECT_EQ(c.compressionInflationWeight[s - 1], b.inflation);
      EXPECT_EQ(c.stateAttributeB[s - 1], b.attributeB);
      EXPECT_EQ(c.stateEnabled[s - 1], b.enabled);
    }
  // A row lost from the table would leave its states unchecked without failing any comparison, so
  // the number of states visited is checked too.
  EXPECT_EQ(covered, 37);
}

}  // namespace
