// The ZK7 simulation: replays a recording on a 0.01 s grid through the ZK7
// filter's minor cycle, every 0.5 s through the GNSS processing and the
// major cycle, and every 0.02 s writes the filter's records into the output
// recording. Every bus and filter state is held inline, so a step allocates
// only when the output series grow.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>

#include "recording/norv_data.h"
#include "simulations/zk7/filter/filter_buses.h"
#include "simulations/zk7/filter/major_cycle.h"
#include "simulations/zk7/filter/minor_cycle.h"
#include "simulations/zk7/inertial_simulation.h"
#include "simulations/zk7/replay/gnss_process.h"

// The last 30 navigation solutions, at least minSpacing apart, in ring order.
struct NavSolBuffer {
  static constexpr int kSlots = 30;
  uint64_t next;
  navigationSolutionBus entries[kSlots];
  double minSpacing;
  double lastAddTime;

  void init();
  void add_entry(const navigationSolutionBus& solution, double t);
};

// What the two filter cycles hand to the output translation.
struct SimulationOutput {
  sensorOutputBus minorCycle;
  sensorOutputBus majorCycle;
  filterStatusBus filterStatus;
  headingBus dualAntennaHeading;
  double imuSampleInterval;
};

// Where the replay's look-ups in the input stopped. Kept here rather than in
// the input's series, which the frame thread may read during a run.
struct ReplayCursors {
  size_t deltaTheta, gyro, deltaVelocity, accel, mag, pressure, odometer;
  struct Receiver {
    size_t sharedTime, gpsTime, posEcef, posLlh, velEcef, velNed, fixInfo, clock, raw, status, sbas, gpsEph, galEph,
        gloEph, iono;
  } receiver[3];
  size_t baseStation;
};

// One deviation of how far the specific force may be from the held one
// while no record measures it (a car that stops speeding up, brakes or
// turns): the velocity error of held rates grows by this times the time held.
constexpr double kHeldForceChange = 1.0;  // m/s^2

class Zk7Simulation : public InertialSimulation {
 public:
  static constexpr double kReplayStep = 0.01;
  static constexpr double kStandardGravity = 9.80665;
  // Two times on the accumulated replay clock this close count as equal.
  static constexpr double kClockMargin = 1e-6;

  double magnetometerSigma = 0.01;
  double pressureSigma = 1.0;
  uint8_t initialized = 0;
  double startTime = 0, stopTime = 0;
  double majorCyclePeriod = 0, outputPeriod = 0;
  bool gnssOutageEnabled = false;
  double gnssOutageStart = 0, gnssOutageDuration = 0;
  double userAccelBias[3] = {}, userGyroBias[3] = {};
  double userAccelScaleFactor[3] = {}, userGyroScaleFactor[3] = {};
  double imuDataTransform[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1};
  bool excludeReceiver[3] = {};
  bool excludeConstellation[3] = {};
  bool forceAutonomous = false;
  bool sbasDisable = false;
  double imuDtMean = 0, stepDt = 0, imuDtMax = 0;
  double imuDelay = 0;
  double currentTime = 0;
  uint64_t imuIndex = 0;
  uint64_t stepCount = 0;
  double previousImuTime = 0;
  // The mean rates (vehicle axes) of the last step increment records
  // covered, held over steps none covers; the steps so bridged.
  double heldThetaRate[3] = {}, heldVelocityRate[3] = {};
  bool heldRates = false;
  uint64_t imuStepsBridged = 0;
  // Increment and rate records the validity rule left out.
  uint64_t imuRecordsRejected = 0;
  // The time held so far, and the velocity variance its error added since
  // the last major cycle.
  double heldSeconds = 0, heldVelocityVar = 0;
  // A bridged stretch (zk7_simulation.cpp, follow_bridge): its length so
  // far and the time of the first step covered after it; whether the output
  // is degraded, and how many corrections from after the stretch the minor
  // cycle has taken since.
  double bridgedFor = 0, bridgeEndTime = 0, seenCorrectionTime = 0;
  bool outputDegraded = false, headingDegraded = false;
  int correctionsAfterBridge = 0;
  double lastMajorCycleTime = 0;
  double lastOutputTime = 0;
  uint8_t navSolutionError = 0;

  lumaris_minor_cycle_class minorCycle;
  lumaris_major_cycle_class majorCycle;
  LumarisGnssProcess gnssProcess;
  inertialDataBus imuInput{};
  worldModelBus worldModel{};
  autoInitBus autoInit{};
  instrumentCompensationBus compensation{};
  solutionErrorBus solutionError{};
  SimulationOutput simulationOutput{};
  configurationBus configuration{};
  navInfoForGnssBus navInfo{};
  navigationSolutionBus navSolution{};
  aidingMeasurementBus aidingInput{};
  aidingMeasurementBus aidingResult{};
  measInfoBus measInfo{};
  stateInfoBus stateInfo{};
  gpsIonoCorrectionBus ionoCorrections[2]{};
  NavSolBuffer navSolBuffer{};
  ReplayCursors cursors{};

  Zk7Simulation();
  ~Zk7Simulation() override;

  bool initialize() override;
  bool reset() override;
  bool run(NORV_Data& input, NORV_Data& output, const std::function<void(double)>& progress) override;
  uint16_t sim_type() override { return 3; }
  const char* sim_name() override;
  bool is_data_sufficient(NORV_Data& data) override;

  bool step(NORV_Data& input, NORV_Data& output);
  void set_simulation_settings();
  // The document as the last run's reader left it.
  const nlohmann::json& settings_document() const { return settings; }

  bool translate_sensor_input_data(NORV_Data& input);
  void apply_user_bias_and_scaling(inertialDataBus& imu);
  bool translate_gnss_input_data(NORV_Data& input, int receiver);
  void process_gnss(NORV_Data& input);
  bool is_gnss_dual_antenna_offset_valid() const;

  bool translate_filter_output_data(NORV_Data& output, const SimulationOutput& unused);

  void apply_simulation_rules();
  void update_noise_models_with_vibration_estimates();

  // The major cycle step with the driver's buses.
  void run_major_cycle();
  void follow_bridge();
};

// Receiver input record of a receiver index (0 to 2).
gnssReceiverInputBus& zk7_receiver_input(int receiver);

extern "C" {
ZK7_API NorvSimulation* CreateSim();
ZK7_API void DestroySim(NorvSimulation* simulation);
}
