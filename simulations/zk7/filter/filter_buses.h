// Fixed-layout records exchanged between the ZK7 simulation driver and the two
// filter cycles. Layouts are natural C++ alignment; filter_buses.cpp pins
// every field offset.
#pragma once

#include <cstdint>

#include "simulations/zk7/kernels/zk7_kernels.h"

// Plain data records that carry inertial input, aiding measurements, configuration, navigation
// results and filter status between the simulation driver and the filter cycles. They have no
// methods or default values, so whoever creates one must fill or zero it before it is read. Field
// order and type are part of the contract: flags are single bytes, and the padding behind them is
// what puts the next double on an 8-byte boundary. Arrays of 37 hold one element per error state,
// with state number s at index s - 1.
struct inertialDataBus {
  double time;
  double deltaTheta[3];
  double reserved1[3];
  double deltaVelocity[3];
  double reserved2[3];
  double deltaTime;
  double reserved3;
};

// EarthModel::evaluate fills this record except for referencePositionEcef, which it leaves as it
// was.
struct worldModelBus {
  double gravityEcef[3];
  // Column-major, with row i, column j at i + 3 * j; elements 2, 5 and 8 form the down axis in
  // ECEF coordinates.
  double ecefToNed[9];
  double earthRateEcef[3];
  // Degrees, unlike userDeclination in the configuration, which evaluate converts from radians.
  double magneticDeclination;
  double referencePositionEcef[3];
  uint8_t navigationActive;
};

// The two flags are separate, so a position can be marked valid without a heading reference and
// the other way round.
struct autoInitBus {
  double positionEcef[3];
  double velocityEcef[3];
  double headingReferenceNed[3];
  double headingReferenceBody[3];
  uint8_t positionValid;
  uint8_t headingReferenceValid;
};

// 37 doubles in an order that sensorOutputBus repeats, so the two records need to change together.
struct instrumentCompensationBus {
  double reservedTerm0;
  double accelBias[3];
  double gyroBias[3];
  double reservedTerms[8];
  double clockBias[2];
  double clockDrift[2];
  double interSystemClockBias[2];
  double antenna1OffsetCorrection[3];
  double antenna2OffsetCorrection[3];
  double accelScaleFactor[3];
  double gyroScaleFactor[3];
  double vehicleMisalignment[2];
  double pressureAltitudeBias;
  double odometerScaleFactorError;
};

struct solutionErrorBus {
  double time;
  double attitudeError[3];
  double positionError[3];
  double velocityError[3];
};

struct navigationSolutionBus {
  // The mask function picks its entry by the largest time above zero, so an unused buffer slot
  // with time 0 is passed over.
  double time;
  double bodyToEcef[9];
  double positionEcef[3];
  double velocityEcef[3];
  double accelerationEcef[3];
  double angularRateEcef[3];
  // The value steers several choices: above 2 the configuration mask leaves its aiding switches
  // alone, exactly 3 turns on earth rotation in the world model, and 255 selects the fixed default
  // world model.
  uint8_t initState;
  // Copied unchanged into navigationActive of the world model.
  uint8_t active;
};

// Eighty eight-byte slots, the last of which holds the initState byte and padding.
struct sensorOutputBus {
  double time;
  double eulerAngles[3];
  double quaternion[4];
  double bodyToNed[9];
  double positionEcef[3];
  double velocityEcef[3];
  double positionLlh[3];
  double velocityNed[3];
  double relativePositionNed[3];
  double accelBias[3];
  double gyroBias[3];
  double reserved[8];
  double clockBias[2];
  double clockDrift[2];
  double interSystemClockBias[2];
  double antenna1OffsetCorrection[3];
  double antenna2OffsetCorrection[3];
  double accelScaleFactor[3];
  double gyroScaleFactor[3];
  double vehicleMisalignment[2];
  double pressureAltitudeBias;
  double odometerScaleFactorError;
  double linearAcceleration[3];
  double angularRate[3];
  double gravityVector[3];
  double accelVibration;
  double gyroVibration;
  uint8_t initState;
};

// Embeds a whole navigationSolutionBus, so the size of that record sets the offsets of the two
// fields behind it.
struct navInfoForGnssBus {
  uint8_t resetRequest;
  navigationSolutionBus navSolution;
  double antennaBaselineEcef[3];
  double baselineAzimuthChangeSum;
};

// The major cycle masks a copy of this record before using it, so the values in force can differ
// from the ones configured.
struct configurationBus {
  uint8_t spareFlag1;
  uint8_t headingAlignmentMethod;
  uint8_t headingAlignmentSelector;
  double initialHeading;
  double initialPitch;
  double initialRoll;
  double initialPosition[3];
  double initialVelocity[3];
  uint8_t initialStateSource;
  uint8_t relativePositionFrame;
  double relativePositionCoordinates[3];
  // The mask keeps this at 1 only while it is nonzero and each successively newer solution it
  // meets has a nonzero initState; one zero among them switches it off for that copy.
  uint8_t kalmanFilterEnabled;
  uint8_t userDeclinationEnabled;
  // Used when userDeclinationEnabled is nonzero, replacing the declination from the magnetic
  // model.
  double userDeclination;
  double sensorToVehicleRotation[9];
  double gnssAntenna1LeverArm[3];
  double gnssAntenna2LeverArm[3];
  double externalAntennaLeverArm[3];
  double odometerLeverArm[3];
  double vehicleReferencePoint[3];
  double initialStateStdDev[37];
  double processNoiseDensity[37];
  double stateLimit[37];
  uint8_t adaptiveFilterLevel;
  double adaptiveFilterLockupThreshold;
  double compressionInflationWeight[37];
  double stateAttributeB[37];
  // The mask clears the entries of the position and accelerometer-bias states while the selected
  // initState is 2 or less.
  uint8_t stateEnabled[37];
  uint8_t spareFlag2;
  uint8_t positionMeasurementsEnabled;
  uint8_t gnssCouplingTight;
  uint8_t gnssCouplingHybrid;
  uint8_t dualAntennaMeasurementsEnabled;
  uint8_t spareFlag3;
  uint8_t pressureMeasurementsEnabled;
  uint8_t magnetometerMeasurementsEnabled;
  uint8_t headingMeasurementsEnabled;
  uint8_t speedMeasurementsEnabled;
  // Set to 1 by the mask in that same early phase, when tight coupling, dual-antenna, speed and
  // wheeled-vehicle aiding are switched off.
  uint8_t vertGyroEnabled;
  uint8_t zuptEnable;
  uint8_t wheeledVehicleEnable;
  uint8_t angularZuptEnable;
  double zuptThreshold;
  double angularZuptThreshold;
  uint8_t adaptiveFilterVibrationEnabled;
  double minorCyclePeriod;
};

// Aiding records.
struct gnssPositionBus {
  double time;
  double position[3];
  double positionStdDev[3];
  uint8_t fixType;
  uint8_t flags;
};

// Same layout as gnssPositionBus, but a separate type, so the compiler rejects passing one for the
// other.
struct gnssVelocityBus {
  double time;
  double velocity[3];
  double velocityStdDev[3];
  uint8_t fixType;
  uint8_t flags;
};

struct gnssClockBus {
  double time;
  double bias;
  double biasStdDev;
  double drift;
  double driftStdDev;
  uint8_t valid;
  uint8_t flags;
};

struct headingBus {
  double time;
  double heading;
  double headingStdDev;
  uint8_t valid;
  uint8_t flags;
};

// Parallel arrays over eight channels: element i of each array describes the same channel, and
// channelValid[i] belongs to it.
struct gnssRangeBus {
  double time;
  double range[8];
  double rangeStdDev[8];
  double lineOfSightX[8];
  double lineOfSightY[8];
  double lineOfSightZ[8];
  // Three coefficient arrays, one per satellite system, let a channel be tied to its own system's
  // clock term.
  double gpsClockCoefficient[8];
  double glonassClockCoefficient[8];
  double galileoClockCoefficient[8];
  double spare[8];
  uint8_t channelValid[8];
  uint8_t gpsUsed;
  uint8_t glonassUsed;
  uint8_t galileoUsed;
  uint8_t flags;
};

// Resembles gnssRangeBus but has one clock coefficient array instead of three plus a spare, so the
// two cannot be copied over each other.
struct gnssRangeRateBus {
  double time;
  double rangeRate[8];
  double rangeRateStdDev[8];
  double lineOfSightX[8];
  double lineOfSightY[8];
  double lineOfSightZ[8];
  double clockDriftCoefficient[8];
  uint8_t channelValid[8];
  uint8_t gpsUsed;
  uint8_t glonassUsed;
  uint8_t galileoUsed;
  uint8_t flags;
};

// Groups one receiver's records, each with its own time field, so their epochs can differ.
struct gnssReceiverMeasurementBus {
  gnssPositionBus position;
  gnssVelocityBus velocity;
  gnssClockBus clock;
  headingBus heading;
  gnssRangeBus range;
  gnssRangeRateBus rangeRate;
  double baseStationPosition[3];
  double baseStationValue;
  int16_t receiverCode;
  int16_t baseStationCode;
};

struct pressureBus {
  double time;
  double pressure;
  double pressureStdDev;
  double altitudeResidual;
  double altitudeStdDev;
  uint8_t valid;
  uint8_t flags;
};

struct magnetometerBus {
  double time;
  double field[3];
  double fieldStdDev;
  double reservedPair[2];
  uint8_t valid;
  uint8_t flags;
};

struct forwardSpeedBus {
  double time;
  double speed;
  double speedStdDev;
  uint8_t valid;
  uint8_t flags;
};

struct aidingMeasurementBus {
  // A multiple of eight bytes, so the receiver array follows without padding.
  uint8_t reservedBlock[120];
  gnssReceiverMeasurementBus gnssReceiver[3];
  pressureBus pressure;
  magnetometerBus magnetometer;
  headingBus heading;
  forwardSpeedBus forwardSpeed;
  gnssPositionBus externalPosition;
  gnssVelocityBus externalVelocity;
};

// Kalman bookkeeping and status.
struct stateInfoBus {
  uint8_t updateCompressed[37];
  uint8_t stateFault[37];
  uint8_t convergenceWarning[37];
  double inflationStdDev[37];
};

// The leading 32-bit counter is followed by four bytes of padding, as is measurementCount; copying
// field by field into a packed buffer would not match this layout.
struct measInfoBus {
  uint32_t cyclesSinceGnss;
  double gnssReceiverCounter[2];
  double normalizedInnovationSquared;
  uint32_t measurementCount;
  double uncertaintyReductionRatio[37];
};

struct filterStatusBus {
  uint8_t filterState;
  uint8_t filterCondition;
  uint8_t rollPitchWarning;
  uint8_t headingWarning;
  uint8_t positionWarning;
  uint8_t velocityWarning;
  uint8_t imuBiasWarning;
  uint8_t gnssClockWarning;
  uint8_t antennaLeverArmWarning;
  uint8_t mountingTransformWarning;
  uint8_t stateFaultSummary;
  double resetIndicator;
  double statusReserved[3];
  uint8_t solutionErrorFlags;
};

// 37 numbers of four bytes, 148 in total, without the extra entry that stateNumbers has in the
// parameter record.
struct tag_shYh0IC04K9bQpP6xb8lRgH {
  uint32_t stateNumber[37];
};

// The exported constant record: 34 header slots, then the default
// configuration. Natural alignment packs the configuration into 238 slots;
// the record's last slot is zero padding and is never copied.
struct lumaris_parameters_type {
  double header0[6];
  // The six 32-bit values pair up into three eight-byte slots, so header9 starts at slot 9 without
  // padding.
  uint32_t stateCount;
  uint32_t maxMeasurements;
  uint32_t outputSlots;
  uint32_t header7b;
  uint32_t bufferLength;
  uint32_t header8b;
  double header9[6];
  // The 38th entry is filler: 38 * 4 = 152 bytes is a whole number of eight-byte slots, and 37 * 4
  // = 148 is not.
  uint32_t stateNumbers[38];
  configurationBus defaultConfiguration;
  double padding;
};

extern "C" {
// C linkage keeps the symbol name unmangled, so it can be looked up by its plain name.
ZK7_API extern const lumaris_parameters_type lumaris_parameters;
}
