#include "simulations/zk7/replay/zk7_simulation.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <cmath>
#include <cstring>
#include <stdexcept>

#include "simulations/zk7/replay/arrival_order.h"
#include "simulations/zk7/replay/bridge_limits.h"
#include "simulations/zk7/replay/clock_steps.h"
#include "simulations/zk7/replay/replay_span.h"
#include "simulations/zk7/replay/run_outcome.h"
#include "simulations/zk7/simulation_label.h"

namespace {

template<class T>
void zero(T& object) {
  std::memset(static_cast<void*>(&object), 0, sizeof object);
}

// The start time rounded up to a whole second: -0 keeps its sign, and values
// too large to carry a fraction stay as they are.
double start_ceiling(double s) {
  if (!(std::fabs(s) < 4503599627370496.0)) return s;
  return std::ceil(s);
}

}  // namespace

void NavSolBuffer::init() {
  next = 0;
  std::memset(static_cast<void*>(entries), 0, sizeof entries);
  minSpacing = 0.05;
  lastAddTime = 0;
}

void NavSolBuffer::add_entry(const navigationSolutionBus& solution, double t) {
  // The accumulated 0.01 s clock leaves differences a hair below the
  // spacing; without the margin a slot would come every 0.06 s.
  if (t - lastAddTime >= minSpacing - Zk7Simulation::kClockMargin) {
    entries[next] = solution;
    lastAddTime = t;
    next = (next + 1) % kSlots;
  }
}

gnssReceiverInputBus& zk7_receiver_input(int receiver) {
  return receiver == 0 ? LumarisGnssProcess_input_rcv_1
                       : receiver == 1 ? LumarisGnssProcess_input_rcv_2 : LumarisGnssProcess_input_rcv_3;
}

Zk7Simulation::Zk7Simulation() {
  zero(minorCycle);
  zero(majorCycle);
  zero(gnssProcess);
  static_assert(sizeof(configurationBus) <= sizeof(lumaris_parameters.defaultConfiguration) + 8, "image size");
  configuration = lumaris_parameters.defaultConfiguration;
  navSolBuffer.init();
}

Zk7Simulation::~Zk7Simulation() = default;

const char* Zk7Simulation::sim_name() {
  return zk7_simulation_name();
}

bool Zk7Simulation::initialize() {
  const bool result = reset();
  initialized = 1;
  for (int i = 0; i < 3; ++i) userAccelBias[i] = userGyroBias[i] = userAccelScaleFactor[i] = userGyroScaleFactor[i] = 0;
  majorCyclePeriod = 0.5;
  outputPeriod = 0.02;
  return result;
}

bool Zk7Simulation::reset() {
  zero(minorCycle);
  minorCycle.initialize();
  zero(majorCycle);
  majorCycle.initialize();

  zero(gnssProcess.headingGrid);
  gnssProcess.headingGridInitialised = 0;
  zero(gnssProcess.previousTimes);
  for (int r = 0; r < 3; ++r) zero(zk7_receiver_input(r));
  zero(LumarisGnssProcess_input_gpsEphemeris);
  zero(LumarisGnssProcess_input_galEphemeris);
  zero(LumarisGnssProcess_input_gloEphemeris);
  zero(LumarisGnssProcess_input_gpsIonoCorrections);
  zero(LumarisGnssProcess_input_navInfo);
  gnssProcess.initialize();

  zero(worldModel);
  zero(autoInit);
  zero(compensation);
  zero(solutionError);
  zero(simulationOutput);
  zero(navInfo);
  zero(navSolution);
  zero(aidingInput);
  zero(aidingResult);
  zero(measInfo);
  zero(stateInfo);
  navSolBuffer.init();
  zero(cursors);
  navSolutionError = 0;

  imuIndex = 0;
  currentTime = lastOutputTime = previousImuTime = lastMajorCycleTime = 0;
  std::memset(heldThetaRate, 0, sizeof heldThetaRate);
  std::memset(heldVelocityRate, 0, sizeof heldVelocityRate);
  heldRates = false;
  imuStepsBridged = imuRecordsRejected = 0;
  heldSeconds = heldVelocityVar = 0;
  bridgedFor = bridgeEndTime = seenCorrectionTime = 0;
  outputDegraded = headingDegraded = false;
  correctionsAfterBridge = 0;
  return true;
}

bool Zk7Simulation::is_data_sufficient(NORV_Data& d) {
  const bool times = !d.sensor_shared_gps_timestamp.entries.empty() || !d.sensor_gps_timestamp.entries.empty();
  const bool angular = !d.sensor_delta_theta.entries.empty() || !d.sensor_scaled_gyro.entries.empty();
  const bool linear = !d.sensor_delta_velocity.entries.empty() || !d.sensor_scaled_accel.entries.empty();
  bool position = false, velocity = false, raw = false;
  for (int g = 0; g < 2; ++g) {
    position |= !d.gnss_pos_llh[g].entries.empty() || !d.gnss_pos_ecef[g].entries.empty();
    velocity |= !d.gnss_vel_ned[g].entries.empty() || !d.gnss_vel_ecef[g].entries.empty();
    raw |= !d.gnss_raw[g].entries.empty() && !d.gnss_satellite_status[g].entries.empty() &&
           !d.gnss_clock_info2[g].entries.empty() && !d.gnss_gps_ephemeris[g].entries.empty();
  }
  return times && angular && linear && position && velocity && raw;
}

bool Zk7Simulation::run(NORV_Data& recording, NORV_Data& output, const std::function<void(double)>& progress) {
  reset();
  set_simulation_settings();
  // Samples that arrived out of time order are left out of what the replay
  // reads, and of the input series it hands on with its output.
  std::unique_ptr<NORV_Data> kept;
  NORV_Data& input = zk7_replay::in_arrival_order(recording, kept);
  input.calculate_imu_data_dt_statistics(imuDtMean, stepDt, imuDtMax);
  stepDt = kReplayStep;
  output.clear();
  input.copy_to(output, true, true, false, true);
  // The reader's counts of packet times that went back or repeated go with
  // the result: a replay over them says so.
  output.backward_time_packet_count = input.backward_time_packet_count;
  output.repeated_time_packet_count = input.repeated_time_packet_count;

  // The first IMU time at or after the start, rounded up to a second; a
  // time that is not a number is passed over.
  const double s = start_ceiling(startTime);
  double t = 0;
  bool found = input.sensor_valid_absolute_time_at_index(static_cast<int>(imuIndex), t, false);
  while (found && !(t >= s && std::isfinite(t))) {
    ++imuIndex;
    found = input.sensor_valid_absolute_time_at_index(static_cast<int>(imuIndex), t, false);
  }
  if (!found) throw std::runtime_error("no output: the recording has no IMU time at or after the Start Time");

  currentTime = t;
  lastMajorCycleTime = currentTime - 0.2;
  lastOutputTime = currentTime;

  // The last IMU time bounds the replay: past it no sample can come. A
  // Stop Time beyond it (or not a number) ends the replay there.
  const size_t imuCount = !input.sensor_shared_gps_timestamp.entries.empty()
                              ? input.sensor_shared_gps_timestamp.entries.size()
                              : input.sensor_gps_timestamp.entries.size();
  double lastImuTime = t;
  for (size_t k = imuCount; k-- > imuIndex;) {
    double x = 0;
    if (input.sensor_valid_absolute_time_at_index(static_cast<int>(k), x, false) && std::isfinite(x)) {
      lastImuTime = x;
      break;
    }
  }
  const double end = lastImuTime + kReplayStep;
  const double stop = stopTime < end ? stopTime : end;
  if (!(stop > currentTime))
    throw std::runtime_error("no output: the Stop Time is not after the first IMU time of the replay");
  // The clock steps only over stretches the samples cover (replay_span.h).
  zk7_replay::check_replay_window(input, currentTime, stop);
  zk7_replay::check_clock_steps(input, stop);

  // Counted from the Start Time as set (a start long before the recording
  // counts from a second before its first step): the count stays within the
  // recording, so progress reaches the end.
  const double from = startTime > currentTime - 1.0 ? startTime : currentTime - 1.0;
  const uint64_t n = zk7_replay::step_count(from, stop, stepDt);
  double reported = 0, percent = 0;
  uint64_t called = 0;
  for (uint64_t i = 0; i < n; ++i) {
    step(input, output);
    if (currentTime > stop) break;
    if (progress && zk7_replay::poll_due(i, n, reported, called, percent)) progress(percent);
  }
  // What the replay left out and how long it bridged go with the result.
  output.rejected_imu_record_count = static_cast<uint32_t>(std::min<uint64_t>(imuRecordsRejected, UINT32_MAX));
  output.bridged_imu_ms = static_cast<uint32_t>(std::min<uint64_t>(
      imuStepsBridged * static_cast<uint64_t>(std::llround(stepDt * 1000)), UINT32_MAX));
  if (output.filter_status.entries.empty())
    throw std::runtime_error("no output: the replay produced no filter epoch");
  if (!zk7_replay::left_initialisation(output)) throw std::runtime_error(zk7_replay::no_navigation_reason(input));
  return true;
}

// A bridged stretch degrades the output while what it hides is more than
// the deviations say: a velocity beyond them until the minor cycle has taken
// in, in full, a correction from a major cycle after the stretch (the one
// after it fades in over the interval up to the next); a heading beyond them
// to the end of the run (bridge_limits.h): the minor cycle's small-angle
// correction cannot take back the tens of degrees a long stretch hides.
void Zk7Simulation::follow_bridge() {
  const sensorOutputBus& deviations = simulationOutput.majorCycle;
  // Before full navigation there is no solution to degrade.
  if (heldSeconds > 0 && simulationOutput.filterStatus.filterState >= 3) {
    bridgedFor = heldSeconds;
    if (kHeldForceChange * bridgedFor > deviations.velocityNed[0] ||
        kHeldForceChange * bridgedFor > deviations.velocityNed[1]) {
      outputDegraded = true;
      correctionsAfterBridge = 0;
    }
    if (zk7_replay::hides_heading(bridgedFor, deviations.eulerAngles[2])) headingDegraded = true;
    return;
  }
  if (heldSeconds > 0) return;
  if (bridgedFor > 0) {
    bridgeEndTime = currentTime;
    bridgedFor = 0;
  }
  if (minorCycle.lastCorrectionTime != seenCorrectionTime) {
    seenCorrectionTime = minorCycle.lastCorrectionTime;
    if (seenCorrectionTime >= bridgeEndTime) ++correctionsAfterBridge;
  }
  if (correctionsAfterBridge >= 2) outputDegraded = false;
}

bool Zk7Simulation::step(NORV_Data& input, NORV_Data& output) {
  translate_sensor_input_data(input);
  follow_bridge();
  // The delay shifts only the sample handed to the filter, never the clock.
  imuInput.time += imuDelay;
  apply_user_bias_and_scaling(imuInput);
  simulationOutput.imuSampleInterval = imuInput.deltaTime;
  const double* rel = configuration.relativePositionCoordinates;
  if (rel[0] == 0 && rel[1] == 0 && rel[2] == 0) configuration.relativePositionFrame = 0;
  configuration.minorCyclePeriod = 0.02;
  ++stepCount;

  unsigned char propagate = 1;
  unsigned int count = 0;
  minorCycle.step(0, &imuInput, &worldModel, &autoInit, &simulationOutput.minorCycle, &navSolution, &configuration,
                  &compensation, &solutionError, &simulationOutput.filterStatus, &navInfo, &propagate,
                  &navSolutionError, &count);

  navSolBuffer.add_entry(navSolution, currentTime);

  if (currentTime - lastMajorCycleTime >= majorCyclePeriod - 0.002) {
    process_gnss(input);
    simulationOutput.dualAntennaHeading = gnssProcess.differentialMeasurement.heading;
    aidingInput.gnssReceiver[0] = gnssProcess.receiver1Measurement;
    aidingInput.gnssReceiver[1] = gnssProcess.receiver2Measurement;
    aidingInput.gnssReceiver[2] = gnssProcess.differentialMeasurement;
    apply_simulation_rules();
    aidingInput.forwardSpeed.speedStdDev = 0.2;
    update_noise_models_with_vibration_estimates();
    run_major_cycle();
    lastMajorCycleTime = currentTime;
  }

  if (currentTime - lastOutputTime >= outputPeriod - kClockMargin) {
    translate_filter_output_data(output, simulationOutput);
    lastOutputTime = currentTime;
  }
  currentTime += stepDt;
  return true;
}

void Zk7Simulation::run_major_cycle() {
  const double time = currentTime;
  majorCycle.step(0, navSolBuffer.entries, &aidingInput, &solutionError, &compensation, &autoInit, &worldModel,
                  &configuration, &aidingResult, &measInfo, &simulationOutput.majorCycle, time,
                  &simulationOutput.filterStatus, &stateInfo);
}

void Zk7Simulation::apply_simulation_rules() {
  if (!gnssOutageEnabled || !(gnssOutageStart < currentTime && currentTime < gnssOutageStart + gnssOutageDuration))
    return;
  for (int r = 0; r < 3; ++r) {
    gnssReceiverMeasurementBus& m = aidingInput.gnssReceiver[r];
    m.position.fixType = 0;
    if (r < 2) m.velocity.fixType = 0;
    zero(m.range.channelValid);
    zero(m.rangeRate.channelValid);
  }
}

void Zk7Simulation::update_noise_models_with_vibration_estimates() {
  const uint8_t level = configuration.adaptiveFilterLevel;
  const double k = level == 1 ? 0.5 : level == 2 ? 1.0 : level == 3 ? 1.2 : 0.0;
  double a = 0.0004045, b = 0.000009;
  if (configuration.adaptiveFilterVibrationEnabled) {
    const double v = simulationOutput.minorCycle.accelVibration;
    const double kv = k * v * v;
    a = 0.5 * kv + 0.0004045;
    b = 0.01 * kv + 0.000009;
  }
  // Rates held over an IMU gap add what their error builds over the time
  // held to the velocity noise of this cycle. The attitude's noise is per
  // earth-fixed axis: a wider one widens roll and pitch with the heading,
  // and the held force's error was then taken up as a tilt (1-2.7 deg).
  const double dt = currentTime - lastMajorCycleTime;
  const double held = dt > 0 ? heldVelocityVar / dt : 0.0;
  heldVelocityVar = 0;
  for (int i = 0; i < 3; ++i) {
    configuration.processNoiseDensity[3 + i] = std::sqrt(a);
    configuration.processNoiseDensity[6 + i] = std::sqrt(b + held);
  }
  for (int r = 0; r < 2; ++r)
    for (double& s : aidingInput.gnssReceiver[r].position.positionStdDev) s *= 0.5;
}
