// Work records of the ZK7 GNSS processing (satellite coordinate tables,
// corrections, double-difference sets, integer-fix information) beside the
// input records of gnss_records.h and the filter's measurement
// records. Fixed sizes throughout (80 signals, 40 status entries, 36 or 32 ephemeris slots, 8 measurements); empty
// entries are zero.
#pragma once

#include <cstdint>

#include "simulations/zk7/gnss/gnss_records.h"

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

// The table holding a satellite's slot, or null for a number the
// constellation does not have (GPS and GLONASS 1-32, Galileo 1-36).
inline const satelliteCoordinatesBus* coordinateTable(uint8_t constellation, int satellite,
                                                      const satelliteCoordinatesBus& gps,
                                                      const satelliteCoordinatesBus& glo,
                                                      const satelliteCoordinatesBus& gal)
{
    if (constellation == kGps && satellite >= 1 && satellite <= 32)
        return &gps;
    if (constellation == kGlonass && satellite >= 1 && satellite <= kGloSlots)
        return &glo;
    if (constellation == kGalileo && satellite >= 1 && satellite <= kSlots)
        return &gal;
    return nullptr;
}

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
