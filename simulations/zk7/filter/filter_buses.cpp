// Layout pins of the filter records and the exported default parameter table.
#include "simulations/zk7/filter/filter_buses.h"

#include <cfloat>
#include <cstddef>

// Fixes the binary layout of the filter records at compile time and builds the exported default
// parameter table. The assertions check offsets and sizes, so inserting, reordering or retyping a
// field stops the build instead of silently moving the data behind it. The table is assembled by
// constexpr functions: per-state defaults are expanded into a configuration record, which
// make_parameters places behind the header values.
#define ZK7_AT(type, field, offset) static_assert(offsetof(type, field) == (offset), #type "." #field)

ZK7_AT(inertialDataBus, deltaTheta, 8);
ZK7_AT(inertialDataBus, reserved1, 32);
ZK7_AT(inertialDataBus, deltaVelocity, 56);
ZK7_AT(inertialDataBus, reserved2, 80);
ZK7_AT(inertialDataBus, deltaTime, 104);
ZK7_AT(inertialDataBus, reserved3, 112);
// Fifteen doubles with no padding: 15 * 8 = 120 bytes.
static_assert(sizeof(inertialDataBus) == 120, "inertialDataBus");

ZK7_AT(worldModelBus, ecefToNed, 24);
ZK7_AT(worldModelBus, earthRateEcef, 96);
ZK7_AT(worldModelBus, magneticDeclination, 120);
ZK7_AT(worldModelBus, referencePositionEcef, 128);
// The single flag byte at 152 is followed by seven bytes of tail padding, which bring the record
// to 160.
ZK7_AT(worldModelBus, navigationActive, 152);
static_assert(sizeof(worldModelBus) == 160, "worldModelBus");

ZK7_AT(autoInitBus, velocityEcef, 24);
ZK7_AT(autoInitBus, headingReferenceNed, 48);
ZK7_AT(autoInitBus, headingReferenceBody, 72);
ZK7_AT(autoInitBus, positionValid, 96);
ZK7_AT(autoInitBus, headingReferenceValid, 97);
static_assert(sizeof(autoInitBus) == 104, "autoInitBus");

// Offsets are written as slot * 8 because this record consists of doubles alone. Slots 1 to 36
// reappear in the same order in sensorOutputBus, shifted by 31: accelBias goes from 1 to 32 and
// odometerScaleFactorError from 36 to 67. A field added to one record breaks that correspondence
// unless the other follows.
ZK7_AT(instrumentCompensationBus, accelBias, 1 * 8);
ZK7_AT(instrumentCompensationBus, gyroBias, 4 * 8);
ZK7_AT(instrumentCompensationBus, reservedTerms, 7 * 8);
ZK7_AT(instrumentCompensationBus, clockBias, 15 * 8);
ZK7_AT(instrumentCompensationBus, clockDrift, 17 * 8);
ZK7_AT(instrumentCompensationBus, interSystemClockBias, 19 * 8);
ZK7_AT(instrumentCompensationBus, antenna1OffsetCorrection, 21 * 8);
ZK7_AT(instrumentCompensationBus, antenna2OffsetCorrection, 24 * 8);
ZK7_AT(instrumentCompensationBus, accelScaleFactor, 27 * 8);
ZK7_AT(instrumentCompensationBus, gyroScaleFactor, 30 * 8);
ZK7_AT(instrumentCompensationBus, vehicleMisalignment, 33 * 8);
ZK7_AT(instrumentCompensationBus, pressureAltitudeBias, 35 * 8);
ZK7_AT(instrumentCompensationBus, odometerScaleFactorError, 36 * 8);
static_assert(sizeof(instrumentCompensationBus) == 37 * 8, "instrumentCompensationBus");

ZK7_AT(solutionErrorBus, attitudeError, 8);
ZK7_AT(solutionErrorBus, positionError, 32);
ZK7_AT(solutionErrorBus, velocityError, 56);
static_assert(sizeof(solutionErrorBus) == 80, "solutionErrorBus");

ZK7_AT(navigationSolutionBus, bodyToEcef, 8);
ZK7_AT(navigationSolutionBus, positionEcef, 80);
ZK7_AT(navigationSolutionBus, velocityEcef, 104);
ZK7_AT(navigationSolutionBus, accelerationEcef, 128);
ZK7_AT(navigationSolutionBus, angularRateEcef, 152);
// The two state bytes come after 22 doubles, 22 * 8 = 176, and padding rounds the record up to
// 184. navInfoForGnssBus embeds this record, so a change in its size also moves the fields behind
// it there.
ZK7_AT(navigationSolutionBus, initState, 176);
ZK7_AT(navigationSolutionBus, active, 177);
static_assert(sizeof(navigationSolutionBus) == 184, "navigationSolutionBus");

// Slot numbers of the output record.
ZK7_AT(sensorOutputBus, eulerAngles, 1 * 8);
ZK7_AT(sensorOutputBus, quaternion, 4 * 8);
ZK7_AT(sensorOutputBus, bodyToNed, 8 * 8);
ZK7_AT(sensorOutputBus, positionEcef, 17 * 8);
ZK7_AT(sensorOutputBus, velocityEcef, 20 * 8);
ZK7_AT(sensorOutputBus, positionLlh, 23 * 8);
ZK7_AT(sensorOutputBus, velocityNed, 26 * 8);
ZK7_AT(sensorOutputBus, relativePositionNed, 29 * 8);
ZK7_AT(sensorOutputBus, accelBias, 32 * 8);
ZK7_AT(sensorOutputBus, gyroBias, 35 * 8);
ZK7_AT(sensorOutputBus, reserved, 38 * 8);
ZK7_AT(sensorOutputBus, clockBias, 46 * 8);
ZK7_AT(sensorOutputBus, clockDrift, 48 * 8);
ZK7_AT(sensorOutputBus, interSystemClockBias, 50 * 8);
ZK7_AT(sensorOutputBus, antenna1OffsetCorrection, 52 * 8);
ZK7_AT(sensorOutputBus, antenna2OffsetCorrection, 55 * 8);
ZK7_AT(sensorOutputBus, accelScaleFactor, 58 * 8);
ZK7_AT(sensorOutputBus, gyroScaleFactor, 61 * 8);
ZK7_AT(sensorOutputBus, vehicleMisalignment, 64 * 8);
ZK7_AT(sensorOutputBus, pressureAltitudeBias, 66 * 8);
ZK7_AT(sensorOutputBus, odometerScaleFactorError, 67 * 8);
ZK7_AT(sensorOutputBus, linearAcceleration, 68 * 8);
ZK7_AT(sensorOutputBus, angularRate, 71 * 8);
ZK7_AT(sensorOutputBus, gravityVector, 74 * 8);
ZK7_AT(sensorOutputBus, accelVibration, 77 * 8);
ZK7_AT(sensorOutputBus, gyroVibration, 78 * 8);
// The one-byte initState occupies the last of 80 eight-byte slots, the same 80 that the parameter
// table publishes as outputSlots.
ZK7_AT(sensorOutputBus, initState, 79 * 8);
static_assert(sizeof(sensorOutputBus) == 80 * 8, "sensorOutputBus");

// The lone resetRequest byte is padded to 8 because the embedded record needs double alignment; 8
// + 184 then gives 192 for the next field.
ZK7_AT(navInfoForGnssBus, navSolution, 8);
ZK7_AT(navInfoForGnssBus, antennaBaselineEcef, 192);
ZK7_AT(navInfoForGnssBus, baselineAzimuthChangeSum, 216);
static_assert(sizeof(navInfoForGnssBus) == 224, "navInfoForGnssBus");

ZK7_AT(configurationBus, headingAlignmentMethod, 1);
ZK7_AT(configurationBus, headingAlignmentSelector, 2);
// Three flag bytes end at offset 3, and five bytes of padding carry the next double to 8.
// Regrouping flags in this record therefore changes offsets even when its total size stays the
// same.
ZK7_AT(configurationBus, initialHeading, 8);
ZK7_AT(configurationBus, initialPitch, 16);
ZK7_AT(configurationBus, initialRoll, 24);
ZK7_AT(configurationBus, initialPosition, 32);
ZK7_AT(configurationBus, initialVelocity, 56);
ZK7_AT(configurationBus, initialStateSource, 80);
ZK7_AT(configurationBus, relativePositionFrame, 81);
ZK7_AT(configurationBus, relativePositionCoordinates, 88);
ZK7_AT(configurationBus, kalmanFilterEnabled, 112);
ZK7_AT(configurationBus, userDeclinationEnabled, 113);
ZK7_AT(configurationBus, userDeclination, 120);
ZK7_AT(configurationBus, sensorToVehicleRotation, 128);
ZK7_AT(configurationBus, gnssAntenna1LeverArm, 200);
ZK7_AT(configurationBus, gnssAntenna2LeverArm, 224);
ZK7_AT(configurationBus, externalAntennaLeverArm, 248);
ZK7_AT(configurationBus, odometerLeverArm, 272);
ZK7_AT(configurationBus, vehicleReferencePoint, 296);
// Each per-state double array takes 37 * 8 = 296 bytes, so 320 + 296 = 616 and 616 + 296 = 912.
// Changing the number of states moves everything from here on.
ZK7_AT(configurationBus, initialStateStdDev, 320);
ZK7_AT(configurationBus, processNoiseDensity, 616);
ZK7_AT(configurationBus, stateLimit, 912);
ZK7_AT(configurationBus, adaptiveFilterLevel, 1208);
ZK7_AT(configurationBus, adaptiveFilterLockupThreshold, 1216);
ZK7_AT(configurationBus, compressionInflationWeight, 1224);
ZK7_AT(configurationBus, stateAttributeB, 1520);
// One byte per state: 1816 + 37 = 1853, so the flags that follow are packed without a gap.
ZK7_AT(configurationBus, stateEnabled, 1816);
ZK7_AT(configurationBus, spareFlag2, 1853);
ZK7_AT(configurationBus, positionMeasurementsEnabled, 1854);
ZK7_AT(configurationBus, gnssCouplingTight, 1855);
ZK7_AT(configurationBus, gnssCouplingHybrid, 1856);
ZK7_AT(configurationBus, dualAntennaMeasurementsEnabled, 1857);
ZK7_AT(configurationBus, spareFlag3, 1858);
ZK7_AT(configurationBus, pressureMeasurementsEnabled, 1859);
ZK7_AT(configurationBus, magnetometerMeasurementsEnabled, 1860);
ZK7_AT(configurationBus, headingMeasurementsEnabled, 1861);
ZK7_AT(configurationBus, speedMeasurementsEnabled, 1862);
ZK7_AT(configurationBus, vertGyroEnabled, 1863);
ZK7_AT(configurationBus, zuptEnable, 1864);
ZK7_AT(configurationBus, wheeledVehicleEnable, 1865);
ZK7_AT(configurationBus, angularZuptEnable, 1866);
ZK7_AT(configurationBus, zuptThreshold, 1872);
ZK7_AT(configurationBus, angularZuptThreshold, 1880);
ZK7_AT(configurationBus, adaptiveFilterVibrationEnabled, 1888);
ZK7_AT(configurationBus, minorCyclePeriod, 1896);
// 238 slots are 1904 bytes, the distance between defaultConfiguration and padding in the parameter
// record.
static_assert(sizeof(configurationBus) == 238 * 8, "configurationBus");

ZK7_AT(gnssPositionBus, positionStdDev, 32);
ZK7_AT(gnssPositionBus, fixType, 56);
ZK7_AT(gnssPositionBus, flags, 57);
static_assert(sizeof(gnssPositionBus) == 64, "gnssPositionBus");
ZK7_AT(gnssVelocityBus, velocityStdDev, 32);
ZK7_AT(gnssVelocityBus, fixType, 56);
static_assert(sizeof(gnssVelocityBus) == 64, "gnssVelocityBus");
ZK7_AT(gnssClockBus, driftStdDev, 32);
ZK7_AT(gnssClockBus, valid, 40);
ZK7_AT(gnssClockBus, flags, 41);
static_assert(sizeof(gnssClockBus) == 48, "gnssClockBus");
ZK7_AT(headingBus, valid, 24);
static_assert(sizeof(headingBus) == 32, "headingBus");
ZK7_AT(gnssRangeBus, rangeStdDev, 72);
ZK7_AT(gnssRangeBus, lineOfSightX, 136);
// Five eight-element arrays lie between rangeStdDev and this field, counting rangeStdDev itself
// with its successors: 72 + 4 * 64 = 328.
ZK7_AT(gnssRangeBus, gpsClockCoefficient, 328);
ZK7_AT(gnssRangeBus, spare, 520);
ZK7_AT(gnssRangeBus, channelValid, 584);
ZK7_AT(gnssRangeBus, gpsUsed, 592);
ZK7_AT(gnssRangeBus, flags, 595);
static_assert(sizeof(gnssRangeBus) == 600, "gnssRangeBus");
// The same 328 as gpsClockCoefficient in the range record, but here a single coefficient array
// follows, so channelValid comes at 392 and not 584.
ZK7_AT(gnssRangeRateBus, clockDriftCoefficient, 328);
ZK7_AT(gnssRangeRateBus, channelValid, 392);
ZK7_AT(gnssRangeRateBus, flags, 403);
static_assert(sizeof(gnssRangeRateBus) == 408, "gnssRangeRateBus");
ZK7_AT(gnssReceiverMeasurementBus, velocity, 64);
ZK7_AT(gnssReceiverMeasurementBus, clock, 128);
ZK7_AT(gnssReceiverMeasurementBus, heading, 176);
ZK7_AT(gnssReceiverMeasurementBus, range, 208);
ZK7_AT(gnssReceiverMeasurementBus, rangeRate, 808);
ZK7_AT(gnssReceiverMeasurementBus, baseStationPosition, 1216);
ZK7_AT(gnssReceiverMeasurementBus, baseStationValue, 1240);
ZK7_AT(gnssReceiverMeasurementBus, receiverCode, 1248);
// Two 16-bit codes end at 1252, and padding rounds the record to 1256, the stride of the
// three-receiver array in aidingMeasurementBus.
ZK7_AT(gnssReceiverMeasurementBus, baseStationCode, 1250);
static_assert(sizeof(gnssReceiverMeasurementBus) == 1256, "gnssReceiverMeasurementBus");
ZK7_AT(pressureBus, altitudeStdDev, 32);
ZK7_AT(pressureBus, valid, 40);
static_assert(sizeof(pressureBus) == 48, "pressureBus");
ZK7_AT(magnetometerBus, fieldStdDev, 32);
ZK7_AT(magnetometerBus, reservedPair, 40);
ZK7_AT(magnetometerBus, valid, 56);
static_assert(sizeof(magnetometerBus) == 64, "magnetometerBus");
ZK7_AT(forwardSpeedBus, valid, 24);
static_assert(sizeof(forwardSpeedBus) == 32, "forwardSpeedBus");
ZK7_AT(aidingMeasurementBus, gnssReceiver, 120);
// 120 reserved bytes plus three receivers of 1256 bytes each give 3888.
ZK7_AT(aidingMeasurementBus, pressure, 3888);
ZK7_AT(aidingMeasurementBus, magnetometer, 3936);
ZK7_AT(aidingMeasurementBus, heading, 4000);
ZK7_AT(aidingMeasurementBus, forwardSpeed, 4032);
ZK7_AT(aidingMeasurementBus, externalPosition, 4064);
ZK7_AT(aidingMeasurementBus, externalVelocity, 4128);
static_assert(sizeof(aidingMeasurementBus) == 4192, "aidingMeasurementBus");

ZK7_AT(stateInfoBus, stateFault, 37);
ZK7_AT(stateInfoBus, convergenceWarning, 74);
// Three byte arrays of 37 end at 111, so one byte of padding precedes the doubles at 112.
ZK7_AT(stateInfoBus, inflationStdDev, 112);
static_assert(sizeof(stateInfoBus) == 408, "stateInfoBus");
ZK7_AT(measInfoBus, gnssReceiverCounter, 8);
ZK7_AT(measInfoBus, normalizedInnovationSquared, 24);
ZK7_AT(measInfoBus, measurementCount, 32);
// measurementCount is four bytes at 32; four more of padding align this array to 40.
ZK7_AT(measInfoBus, uncertaintyReductionRatio, 40);
static_assert(sizeof(measInfoBus) == 336, "measInfoBus");
ZK7_AT(filterStatusBus, stateFaultSummary, 10);
ZK7_AT(filterStatusBus, resetIndicator, 16);
ZK7_AT(filterStatusBus, statusReserved, 24);
ZK7_AT(filterStatusBus, solutionErrorFlags, 48);
static_assert(sizeof(filterStatusBus) == 56, "filterStatusBus");
static_assert(sizeof(tag_shYh0IC04K9bQpP6xb8lRgH) == 148, "state-index record");

ZK7_AT(lumaris_parameters_type, stateCount, 6 * 8);
ZK7_AT(lumaris_parameters_type, outputSlots, 7 * 8);
ZK7_AT(lumaris_parameters_type, bufferLength, 8 * 8);
ZK7_AT(lumaris_parameters_type, header9, 9 * 8);
// The header is 34 slots long: the state numbers start at byte 120 and their 38 four-byte entries
// end at 272, which is 34 * 8.
ZK7_AT(lumaris_parameters_type, stateNumbers, 15 * 8);
ZK7_AT(lumaris_parameters_type, defaultConfiguration, 34 * 8);
ZK7_AT(lumaris_parameters_type, padding, 272 * 8);
static_assert(sizeof(lumaris_parameters_type) == 273 * 8, "lumaris_parameters");

namespace {

// Defaults shared by a run of consecutive states; both ends are inclusive.
struct StateBlock {
  int first, last;  // 1-based error-state numbers
  double stdDev, noise, limit, inflation, attributeB;
  uint8_t enabled;
};

// The runs must cover 1 to 37 without gaps or overlaps. A state left out would keep zeros,
// including a cleared enable flag, and an overlapping run would overwrite the earlier one. As
// listed, states 28 to 33 start disabled and the rest enabled. DBL_MAX for states 20 and 21 is the
// largest finite double, so no finite value exceeds that limit.
constexpr StateBlock kStateDefaults[] = {
    {1, 3, 0.1, 1e-4, 1, 1, 1, 1},
    {4, 6, 20, 0, 1000, 1, 3, 1},
    {7, 9, 2, 0.003, 100, 1, 2, 1},
    {10, 12, 0.001, 2e-6, 0.1, 0, 0, 1},
    {13, 15, 1e-4, 3e-8, 0.01, 0, 0, 1},
    {16, 17, 0.001, 1e-8, 0.1, 1, 1, 1},
    {18, 19, 1e-6, 3e-8, 1e-5, 1, 1, 1},
    {20, 21, 1e-7, 1e-11, DBL_MAX, 0, 0, 1},
    {22, 27, 0.005, 1e-4, 0.1, 0, 0, 1},
    {28, 30, 0.005, 5e-5, 0.1, 0, 0, 0},
    {31, 33, 0.005, 5e-5, 0.1, 0, 0, 0},
    {34, 35, 0.03, 1e-6, 0.3, 0, 0, 1},
    {36, 36, 50000, 0.01, 1000, 0, 0, 1},
    {37, 37, 0.05, 1e-4, 0.2, 0, 0, 1},
};

// The empty braces zero every field first, so whatever is not assigned below, such as lever arms,
// initial position and most aiding switches, defaults to zero. The initialisation also lets the
// function run at compile time.
constexpr configurationBus default_configuration() {
  configurationBus c{};
  c.headingAlignmentSelector = 2;
  c.kalmanFilterEnabled = 1;
  // Elements 0, 4 and 8 are the diagonal of the 3x3 matrix, giving an identity rotation.
  c.sensorToVehicleRotation[0] = c.sensorToVehicleRotation[4] = c.sensorToVehicleRotation[8] = 1.0;
  for (const StateBlock& b : kStateDefaults) {
    // Turns inclusive 1-based numbers into 0-based indices: the run 4 to 6 fills elements 3, 4 and
    // 5, and the run 36 to 36 fills element 35 alone.
    for (int s = b.first - 1; s < b.last; ++s) {
      c.initialStateStdDev[s] = b.stdDev;
      c.processNoiseDensity[s] = b.noise;
      c.stateLimit[s] = b.limit;
      c.compressionInflationWeight[s] = b.inflation;
      c.stateAttributeB[s] = b.attributeB;
      c.stateEnabled[s] = b.enabled;
    }
  }
  c.adaptiveFilterLevel = 2;
  c.adaptiveFilterLockupThreshold = 15.0;
  c.positionMeasurementsEnabled = 1;
  // On by default, though lumaris_major_cycle_maskConfiguration clears it in the configuration it
  // is given while the selected solution's initState is 2 or less.
  c.gnssCouplingTight = 1;
  c.minorCyclePeriod = 0.02;
  return c;
}

// Starts from zero as well, so header8b, the last stateNumbers entry and the trailing padding slot
// stay zero.
constexpr lumaris_parameters_type make_parameters() {
  lumaris_parameters_type p{};
  const double head[6] = {0.01, 0.5, 0.05, 0.25, 4.0, 0.3};
  const double tail[6] = {0.17, 1000000.0, 100.0, 0.1, 0.01, 100000.0};
  // One loop can fill both blocks because head and tail each hold six values, matching header0 and
  // header9.
  for (int i = 0; i < 6; ++i) {
    p.header0[i] = head[i];
    p.header9[i] = tail[i];
  }
  // Equals the length of the per-state arrays in configurationBus, stateInfoBus and measInfoBus;
  // those lengths are literals, so they do not follow a change made here.
  p.stateCount = 37;
  p.maxMeasurements = 48;
  p.outputSlots = 80;
  p.header7b = 8;
  // Matches the 30 entries that lumaris_major_cycle_maskConfiguration scans in the solution
  // buffer.
  p.bufferLength = 30;
  // Numbers are 1-based: element 0 holds 1 and element 36 holds 37. The mask function likewise
  // accepts 1 to 37 and subtracts one before indexing stateEnabled.
  for (uint32_t i = 0; i < 37; ++i) p.stateNumbers[i] = i + 1;
  p.defaultConfiguration = default_configuration();
  return p;
}

}  // namespace

// The initialiser is a constant expression, so the table is complete before any dynamic
// initialisation runs and other static objects can read it. A const object at namespace scope
// would normally be local to its translation unit; the extern declaration makes it visible to the
// linker.
extern "C" const lumaris_parameters_type lumaris_parameters = make_parameters();
