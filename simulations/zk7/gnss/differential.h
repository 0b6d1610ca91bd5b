// The dual-antenna stage: single differences between the receivers, the
// single-frequency and wide-lane double-difference sets, the heading grid
// (float solution), the integer fix and the decorrelated phase measurements.
#pragma once

#include "simulations/zk7/gnss/gnss_buses.h"

namespace zk7gnss {

// The navigation information the stage reads.
struct DifferentialNavInfo {
    uint8_t headingReset;
    double  time;
    double  attitude[9];  // body to ECEF, column-major
    double  position[3];
    double  baseline[3];  // antenna 1 minus antenna 2, ECEF
    double  headingIncrement;
};

void lumaris_gnss_process_2_rankedSingleDifference(gnssRawBus& raw1, const gnssRawBus& raw2, const uint8_t gpsValid[36],
                                                   const uint8_t gloValid[36], const uint8_t galValid[36],
                                                   double rank[80]);

void lumaris_gnss_process_2_singleFrequencyDoubleDifference(const double referencePosition[3], const gnssRawBus& sd,
                                                            const double rank[80], const satelliteCoordinatesBus& gps,
                                                            const satelliteCoordinatesBus& glo,
                                                            const satelliteCoordinatesBus& gal, doubleDifferenceSet& set);

void lumaris_gnss_process_2_wideLaneDoubleDifference(const double referencePosition[3], const gnssRawBus& sd,
                                                     const double rank[80], const satelliteCoordinatesBus& gps,
                                                     const satelliteCoordinatesBus& glo,
                                                     const satelliteCoordinatesBus& gal, doubleDifferenceSet& set);

void lumaris_gnss_process_2_heading_update_mNERcB4A(double grid[720], double headingIncrement);

void lumaris_gnss_process_2_DD_update(double grid[720], const double ddPhase[8], const double phaseCovFactor[64],
                                      const double phaseH[24], const double R[9], const double baseline[3]);

struct FloatSolution {
    double  bFloat[3];
    double  P[9];
    double  heading;
    double  spread;
    uint8_t valid;
    double  R[9];
    double  offset;
};

// grid: probability of baseline azimuth 2 pi i / 720, kept between steps and
// reset to uniform when gridInitialised is 0 or the navigation asks.
void lumaris_gnss_process_2_updateDxFloat3(double grid[720], uint8_t& gridInitialised, const DifferentialNavInfo& nav,
                                           const doubleDifferenceSet& l1, const doubleDifferenceSet& wl,
                                           FloatSolution& out);

// 1/t of the ratio test for success rate q (2.356 at q = 1, 0.2825 at 0).
double fixAcceptanceThreshold(double q);

void lumaris_gnss_proces_quickFixDoubleDifferenceIntegersNoHalfCycle(const doubleDifferenceSet& set,
                                                                     const double bFloat[3], const double P[9],
                                                                     double candidates[24], double floatAmbiguities[8],
                                                                     double* successRate, uint8_t* fixed, double chi[3]);

void lumaris_gnss_process_2_populateRange(gnssReceiverMeasurementBus& record, const double residual[8],
                                          const double S[64], const double V[64], const double phaseH[24],
                                          uint8_t hasGps, uint8_t hasGlonass, uint8_t hasGalileo, uint8_t type);

void lumaris_gnss_proces_computeDifferentialRange_alternative_search(
    gnssReceiverMeasurementBus& record, const double receiverPosition[3], const gnssRawBus& raw1,
    const double antenna2Position[3], const gnssRawBus& raw2, const satelliteCoordinatesBus& gps,
    const satelliteCoordinatesBus& glo, const satelliteCoordinatesBus& gal, const DifferentialNavInfo& nav,
    double grid[720], uint8_t& gridInitialised, double floatAmbiguities[8], gnssRTKInfoBus& rtk);

}  // namespace zk7gnss
