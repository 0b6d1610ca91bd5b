// Input records of the ZK7 GNSS processing. The driver fills the exported
// process-wide instances before each GNSS step; the step only reads them.
// Times are GPS seconds: the solution times positionTime, velocityTime and
// the clock time are absolute (week x 604800 + time of week), the others
// times of week.
#pragma once

#include <cstdint>

#include "simulations/zk7/filter/filter_buses.h"

// Declares the plain fixed-size records through which receiver, ephemeris, ionosphere and
// navigation data enter the GNSS step. Values that belong together sit at the same index of
// parallel arrays: a signal index in the raw and SBAS arrays, a status index in the status arrays,
// a slot index in the ephemerides. A raw signal leads to its ephemeris through its constellation
// code and satellite number, and its pseudorange gives the time at which that orbit is evaluated.
// Validity and health fields decide whether an entry takes part.
constexpr int kGnssSignals = 80;
constexpr int kGnssStatusEntries = 40;
constexpr int kGpsEphemerisSlots = 36;
constexpr int kGloEphemerisSlots = 32;

// One satellite can fill several entries, one for each tracked signal, so code that works per
// satellite has to expect repeats.
struct gnssRawBus {
  double timeOfWeek;
  uint16_t week;
  uint16_t receiverId;
  uint8_t constellation[kGnssSignals];
  uint8_t satellite[kGnssSignals];
  // Carrier frequency in Hz; 0 marks an unlisted signal and must not be taken for a low band.
  double frequency[kGnssSignals];
  // Metres, still containing the receiver clock error; 21,000 km corresponds to about 70 ms of
  // travel.
  double pseudorange[kGnssSignals];
  double negDoppler[kGnssSignals];
  double carrierPhase[kGnssSignals];
  double pseudorangeSigma[kGnssSignals];
  double dopplerSigma[kGnssSignals];
  double carrierPhaseSigma[kGnssSignals];
  float lockTime[kGnssSignals];
  uint8_t signalValid[kGnssSignals];
};

struct gnssReceiverInputBus {
  double reserved;
  double basePosition[3];
  double baseHeight;
  uint16_t baseStationId;
  uint16_t baseIndicators;
  double positionTime;
  double position[3];
  double positionSigma[3];
  uint8_t fixType;
  uint8_t positionFlags;
  double velocityTime;
  double velocity[3];
  double velocitySigma[3];
  uint8_t velocityValid;
  uint8_t velocityFlags;
  gnssClockBus clock;
  double statusTime;
  uint8_t statusConstellation[kGnssStatusEntries];
  uint8_t statusSatellite[kGnssStatusEntries];
  double statusElevation[kGnssStatusEntries];
  double statusAzimuth[kGnssStatusEntries];
  uint8_t statusValid[kGnssStatusEntries];
  gnssRawBus rawObservations;
  double sbasTime;
  uint8_t sbasConstellation[kGnssSignals];
  uint8_t sbasSatellite[kGnssSignals];
  double sbasRangeCorrection[kGnssSignals];
  double sbasIonoCorrection[kGnssSignals];
  uint8_t sbasUdrei[kGnssSignals];
  uint8_t sbasFlags[kGnssSignals];
};

// GPS and Galileo; slot k holds satellite k + 1.
struct gpsEphemerisArrayBus {
  uint8_t satellite[kGpsEphemerisSlots];
  uint16_t week[kGpsEphemerisSlots];
  uint16_t iodc[kGpsEphemerisSlots];
  uint8_t iode[kGpsEphemerisSlots];
  // Clock reference time in seconds of week. The orbit code compares it with signal time by a
  // half-week wrap and does not read the week number.
  double toc[kGpsEphemerisSlots];
  double af0[kGpsEphemerisSlots];
  double af1[kGpsEphemerisSlots];
  double af2[kGpsEphemerisSlots];
  double tgd[kGpsEphemerisSlots];
  double iscL1ca[kGpsEphemerisSlots];
  double iscL2c[kGpsEphemerisSlots];
  double toe[kGpsEphemerisSlots];
  double semiMajorAxis[kGpsEphemerisSlots];
  // Zero here and in deltaMeanMotionRate reduces the orbit to the model with a fixed axis and mean
  // motion.
  double semiMajorAxisRate[kGpsEphemerisSlots];
  double meanAnomaly[kGpsEphemerisSlots];
  double deltaMeanMotion[kGpsEphemerisSlots];
  double deltaMeanMotionRate[kGpsEphemerisSlots];
  double eccentricity[kGpsEphemerisSlots];
  double argumentOfPerigee[kGpsEphemerisSlots];
  double rightAscension[kGpsEphemerisSlots];
  double rightAscensionRate[kGpsEphemerisSlots];
  double inclination[kGpsEphemerisSlots];
  double inclinationRate[kGpsEphemerisSlots];
  double cic[kGpsEphemerisSlots];
  double cis[kGpsEphemerisSlots];
  double cuc[kGpsEphemerisSlots];
  double cus[kGpsEphemerisSlots];
  double crc[kGpsEphemerisSlots];
  double crs[kGpsEphemerisSlots];
  // Zero keeps the slot from being computed at all, so its other fields are then not read.
  uint8_t healthy[kGpsEphemerisSlots];
};

// Slot k holds GLONASS slot k + 1; referenceTime is tb as GPS time of week.
struct gloEphemerisArrayBus {
  uint8_t satellite[kGloEphemerisSlots];
  // Signed, because GLONASS channels go below zero: channel -7 gives 1602 - 7 x 0.5625 = 1598.0625
  // MHz on L1.
  int8_t frequencyChannel[kGloEphemerisSlots];
  double referenceTime[kGloEphemerisSlots];
  double x[kGloEphemerisSlots];
  double y[kGloEphemerisSlots];
  double z[kGloEphemerisSlots];
  double vx[kGloEphemerisSlots];
  double vy[kGloEphemerisSlots];
  double vz[kGloEphemerisSlots];
  // Held constant over the whole integration from referenceTime.
  double ax[kGloEphemerisSlots];
  double ay[kGloEphemerisSlots];
  double az[kGloEphemerisSlots];
  // Enters the satellite clock correction with a minus sign.
  double tauN[kGloEphemerisSlots];
  double gammaN[kGloEphemerisSlots];
  double deltaTauN[kGloEphemerisSlots];
  // Tested for equality with 1.0, so another nonzero value does not enable the slot.
  double valid[kGloEphemerisSlots];
};

struct gpsIonoCorrectionBus {
  double timeOfWeek;
  uint16_t week;
  double alpha[4];
  double beta[4];
  uint16_t validFlags;
};

extern "C" {
// C linkage keeps these names unmangled, so renaming one breaks whoever binds to it by name.
ZK7_API extern gnssReceiverInputBus LumarisGnssProcess_input_rcv_1;
ZK7_API extern gnssReceiverInputBus LumarisGnssProcess_input_rcv_2;
ZK7_API extern gnssReceiverInputBus LumarisGnssProcess_input_rcv_3;
ZK7_API extern gpsEphemerisArrayBus LumarisGnssProcess_input_gpsEphemeris;
// Galileo shares the GPS record type and the same orbit routine, but uses all 36 slots where GPS
// stops at 32.
ZK7_API extern gpsEphemerisArrayBus LumarisGnssProcess_input_galEphemeris;
ZK7_API extern gloEphemerisArrayBus LumarisGnssProcess_input_gloEphemeris;
ZK7_API extern gpsIonoCorrectionBus LumarisGnssProcess_input_gpsIonoCorrections;
ZK7_API extern navInfoForGnssBus LumarisGnssProcess_input_navInfo;
}
