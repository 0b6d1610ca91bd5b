// Records of the ZK7 GNSS processing: the receiver epoch, the broadcast
// ephemerides, the satellite coordinate tables and the work records of the
// corrections and differential stages. Fixed sizes throughout (80 signals,
// 40 status entries, 36 or 32 ephemeris slots, 8 measurements); empty
// entries are zero.
#pragma once

#include <cstdint>

namespace zk7gnss {

constexpr int kSignals   = 80;
constexpr int kStatus    = 40;
constexpr int kSlots     = 36;
constexpr int kGloSlots  = 32;
constexpr int kPairs     = 8;
constexpr int kGridBins  = 720;

// Constellation codes.
constexpr uint8_t kGps     = 1;
constexpr uint8_t kGlonass = 2;
constexpr uint8_t kGalileo = 3;

constexpr double kSpeedOfLight = 299792458.0;
constexpr double kEarthRate    = 7.2921151467e-5;
constexpr double kHalfWeek     = 302400.0;
constexpr double kWeek         = 604800.0;
// Boundary between the L1 and L2 bands.
constexpr double kBandSplit = 1.5e9;

struct gnssClockBus {
    double  time;
    double  bias;
    double  biasSigma;
    double  drift;
    double  driftSigma;
    uint8_t valid;
    uint8_t flags;
};

struct gnssRawBus {
    double   timeOfWeek;
    uint16_t week;
    uint16_t receiverId;
    uint8_t  constellation[kSignals];
    uint8_t  satellite[kSignals];
    double   frequency[kSignals];
    double   pseudorange[kSignals];
    double   negDoppler[kSignals];
    double   carrierPhase[kSignals];
    double   pseudorangeSigma[kSignals];
    double   dopplerSigma[kSignals];
    double   carrierPhaseSigma[kSignals];
    float    lockTime[kSignals];
    uint8_t  signalValid[kSignals];
};

struct gnssPositionBus {
    double  time;
    double  position[3];
    double  sigma[3];
    uint8_t valid;
    uint8_t flags;
};

struct gnssVelocityBus {
    double  time;
    double  velocity[3];
    double  sigma[3];
    uint8_t valid;
    uint8_t flags;
};

// One receiver's epoch as the driver fills it.
struct gnssReceiverInputBus {
    double       reserved;
    double       basePosition[3];
    double       baseHeight;
    uint16_t     baseStationId;
    uint16_t     baseIndicators;
    double       positionTime;
    double       position[3];
    double       positionSigma[3];
    uint8_t      fixType;
    uint8_t      positionFlags;
    double       velocityTime;
    double       velocity[3];
    double       velocitySigma[3];
    uint8_t      velocityValid;
    uint8_t      velocityFlags;
    gnssClockBus clock;
    double       statusTime;
    uint8_t      statusConstellation[kStatus];
    uint8_t      statusSatellite[kStatus];
    double       statusElevation[kStatus];
    double       statusAzimuth[kStatus];
    uint8_t      statusValid[kStatus];
    gnssRawBus   rawObservations;
    double       sbasTime;
    uint8_t      sbasConstellation[kSignals];
    uint8_t      sbasSatellite[kSignals];
    double       sbasRangeCorrection[kSignals];
    double       sbasIonoCorrection[kSignals];
    uint8_t      sbasUdrei[kSignals];
    uint8_t      sbasFlags[kSignals];
};

// GPS and Galileo; slot k holds satellite k + 1.
struct gpsEphemerisArrayBus {
    uint8_t  satellite[kSlots];
    uint16_t week[kSlots];
    uint16_t iodc[kSlots];
    uint8_t  iode[kSlots];
    double   toc[kSlots];
    double   af0[kSlots];
    double   af1[kSlots];
    double   af2[kSlots];
    double   tgd[kSlots];
    double   iscL1ca[kSlots];
    double   iscL2c[kSlots];
    double   toe[kSlots];
    double   semiMajorAxis[kSlots];
    double   semiMajorAxisRate[kSlots];
    double   meanAnomaly[kSlots];
    double   deltaMeanMotion[kSlots];
    double   deltaMeanMotionRate[kSlots];
    double   eccentricity[kSlots];
    double   argumentOfPerigee[kSlots];
    double   rightAscension[kSlots];
    double   rightAscensionRate[kSlots];
    double   inclination[kSlots];
    double   inclinationRate[kSlots];
    double   cic[kSlots];
    double   cis[kSlots];
    double   cuc[kSlots];
    double   cus[kSlots];
    double   crc[kSlots];
    double   crs[kSlots];
    uint8_t  healthy[kSlots];
};

// Slot k holds GLONASS slot k + 1; tb as GPS time of week, PZ-90 state.
struct gloEphemerisArrayBus {
    uint8_t satellite[kGloSlots];
    int8_t  frequencyChannel[kGloSlots];
    double  referenceTime[kGloSlots];
    double  x[kGloSlots];
    double  y[kGloSlots];
    double  z[kGloSlots];
    double  vx[kGloSlots];
    double  vy[kGloSlots];
    double  vz[kGloSlots];
    double  ax[kGloSlots];
    double  ay[kGloSlots];
    double  az[kGloSlots];
    double  tauN[kGloSlots];
    double  gammaN[kGloSlots];
    double  deltaTauN[kGloSlots];
    double  valid[kGloSlots];
};

struct gpsIonoCorrectionBus {
    double   timeOfWeek;
    uint16_t week;
    double   alpha[4];
    double   beta[4];
    uint8_t  valid;
};

// One constellation's satellites at transmission, in the Earth-fixed frame
// of reception; slot k is satellite k + 1.
struct satelliteCoordinatesBus {
    double  reserved;
    double  x[kSlots];
    double  y[kSlots];
    double  z[kSlots];
    double  vx[kSlots];
    double  vy[kSlots];
    double  vz[kSlots];
    double  clockCorrection[kSlots];
    uint8_t valid[kSlots];
};

// Per-signal corrections, each signed to be added to the pseudorange.
struct gnssSignalCorrectionsBus {
    double  time;
    uint8_t constellation[kSignals];
    uint8_t satellite[kSignals];
    double  sbasIono[kSignals];
    double  klobucharIono[kSignals];
    double  troposphere[kSignals];
    double  groupDelay[kSignals];
    double  sbasRangeCorrection[kSignals];
    double  sbasSigma[kSignals];
};

// The SBAS part of one receiver's input.
struct gnssSbasInput {
    double  time;
    uint8_t constellation[kSignals];
    uint8_t satellite[kSignals];
    double  rangeCorrection[kSignals];
    double  ionoCorrection[kSignals];
    uint8_t udrei[kSignals];
    uint8_t flags[kSignals];
};

// One receiver's satellite status list.
struct gnssStatusList {
    uint8_t constellation[kStatus];
    uint8_t satellite[kStatus];
    double  elevation[kStatus];
    double  azimuth[kStatus];
};

struct gnssRangeBus {
    double  time;
    double  z[kPairs];
    double  sigma[kPairs];
    double  hx[kPairs];
    double  hy[kPairs];
    double  hz[kPairs];
    double  hClock[kPairs];
    double  hGlonass[kPairs];
    double  hGalileo[kPairs];
    double  hSpare[kPairs];
    uint8_t valid[kPairs];
    uint8_t hasGps;
    uint8_t hasGlonass;
    uint8_t hasGalileo;
};

struct gnssRangeRateBus {
    double  time;
    double  z[kPairs];
    double  sigma[kPairs];
    double  hx[kPairs];
    double  hy[kPairs];
    double  hz[kPairs];
    double  hDrift[kPairs];
    uint8_t valid[kPairs];
    uint8_t hasGps;
    uint8_t hasGlonass;
    uint8_t hasGalileo;
};

struct headingBus {
    double  time;
    double  heading;
    double  third;
    uint8_t valid;
    uint8_t flags;
};

struct gnssReceiverMeasurementBus {
    gnssPositionBus  positionMeas;
    gnssVelocityBus  velocityMeas;
    gnssClockBus     clockMeas;
    headingBus       headingMeas;
    gnssRangeBus     rangeMeas;
    gnssRangeRateBus rangeRateMeas;
    double           basePosition[3];
    double           baseHeight;
    uint16_t         baseStationId;
    uint16_t         baseIndicators;
};

// A set of at most eight double differences between satellites of one
// constellation (single-frequency or wide lane).
struct doubleDifferenceSet {
    double  ddPhase[kPairs];
    double  phaseCovFactor[kPairs * kPairs];  // upper triangular R, R^T R = cov
    double  phaseH[3][kPairs];                // cycles per metre of baseline
    double  freqRef[kPairs];                  // -1 empty, 0 incomplete pair
    double  freqOther[kPairs];
    uint8_t hasGps;
    uint8_t hasGlonass;
    uint8_t hasGalileo;
};

struct gnssRTKInfoBus {
    uint8_t l1Fixed;
    uint8_t wideLaneFixed;
    double  l1SuccessRate;
    double  wideLaneSuccessRate;
    double  l1Chi[3];
    double  wideLaneChi[3];
};

}  // namespace zk7gnss
