// The GNSS front end of the ZK7 replay: once per major cycle it turns the
// process-wide input records into the two receivers' autonomous measurement
// records and the differential record that the filter's aiding input takes.
// This unit holds the object, its records and the frame of the step
// (freshness, position sigma rule, pass-through with the course heading,
// RTK term, differential times); ranges, satellite models and the
// dual-antenna stage plug into that frame.
#pragma once

#include <cstdint>

#include "simulations/zk7/gnss/gnss_buses.h"
#include "simulations/zk7/gnss/gnss_records.h"

class LumarisGnssProcess {
 public:
  LumarisGnssProcess() {}
  ~LumarisGnssProcess() {}

  // Zeroes the previous-time store; the owner's reset also zeroes the
  // heading grid and its flag.
  void initialize();
  void step();
  void* getRTM() { return &runTimeModel; }

  // Outputs.
  gnssReceiverMeasurementBus receiver1Measurement;
  gnssReceiverMeasurementBus receiver2Measurement;
  gnssReceiverMeasurementBus differentialMeasurement;
  double floatAmbiguities[8];

  // Persistent: position, velocity, clock and raw epoch times of receiver 1,
  // then of receiver 2.
  double previousTimes[8];
  double headingGrid[720];
  uint8_t headingGridInitialised;

  // Work area of one step: the receivers' inputs as this step uses them
  // (fix type, velocity and clock validity and signal validity after the
  // freshness rules) and the RTK term of each position sigma.
  gnssReceiverInputBus receiverWork[2];
  double rtkSigmaTerm[2];
  // Satellite tables (GPS, GLONASS, Galileo), corrections per receiver and
  // the integer-fix information of the differential stage.
  zk7gnss::satelliteCoordinatesBus satelliteTables[3];
  zk7gnss::gnssSignalCorrectionsBus corrections[2];
  zk7gnss::gnssRTKInfoBus rtkInfo;

 private:
  struct {
    const char* errorStatus;
  } runTimeModel;
};

// Stage 8's record frame of one receiver: the position, velocity and clock
// solutions passed through and the heading of the course over ground.
void lumaris_gnss_process_2_passThroughAndCourse(const gnssReceiverInputBus& in, gnssReceiverMeasurementBus& out);
