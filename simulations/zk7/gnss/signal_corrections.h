// Per-signal corrections (troposphere, Klobuchar, group delay, SBAS) with
// the elevation-dependent noise model, one receiver's autonomous ranges and
// range rates, and carrier phases moved onto the receiver's millisecond
// clock.
#pragma once

#include "simulations/zk7/gnss/gnss_buses.h"

namespace zk7gnss {

// RTCA DO-229 sigma^2_UDRE (m^2) for UDREI 0-13.
extern const double kUdreVariance[14];

void lumaris_gnss_process_2_signalCorrection(gnssRawBus& raw, const double receiverPosition[3],
                                             const gnssStatusList& status, const gnssSbasInput& sbas,
                                             gnssSignalCorrectionsBus& corrections, const gpsIonoCorrectionBus& iono,
                                             const gpsEphemerisArrayBus& gpsEph, const gpsEphemerisArrayBus& galEph);

// Ranges and range rates of one receiver at its reported position;
// rawConst is raw as the corrections left it, raw receives the final sigmas
// and validity. The solutions and course heading are passed through by the
// step frame.
void lumaris_gnss_process_2_computeAutonomousRange_i(gnssRawBus& raw, const double position[3],
                                                     const gnssRawBus& rawConst, const satelliteCoordinatesBus& gpsTable,
                                                     const satelliteCoordinatesBus& gloTable,
                                                     const satelliteCoordinatesBus& galTable,
                                                     const gnssSignalCorrectionsBus& corrections,
                                                     gnssReceiverMeasurementBus& out);

// The clock bias reduced to (-0.5 ms, 0.5 ms] that the phases are moved by.
double resampleOffset(double clockBias);

void lumaris_gnss_process_2_resampleReceiverData(gnssRawBus& raw, double clockBias);

}  // namespace zk7gnss
