/*
 * Each step copies the input records of the first two receivers, strips stale or repeated
 * solutions of their validity, adjusts the position sigmas and writes one measurement record per
 * receiver. The edits happen in receiverWork, so the process-wide inputs stay as they were.
 * previousTimes links one step to the next, so initialize must run before the first step. The
 * differential record gets only its times here.
 */
#include "simulations/zk7/replay/gnss_process.h"

#include <cmath>
#include <cstring>

#include "simulations/zk7/filter/navigation_helpers.h"

namespace {

constexpr double kFreshness = 0.25;
constexpr double kSigmaFloor = 0.2;

// Maximum ignoring NaN; NaN when every value is.
double max_ignoring_nan(const double* v, int n) {
  // Starting from NaN lets the first real number win, even a negative one.
  double best = NAN;
  for (int i = 0; i < n; ++i)
    if (!std::isnan(v[i]) && (std::isnan(best) || v[i] > best)) best = v[i];
  return best;
}

void clear_signals(gnssRawBus& raw) { std::memset(raw.signalValid, 0, sizeof raw.signalValid); }

// Stale or repeated solutions and epochs lose their validity for this step;
// comparisons with NaN are false throughout.
void apply_freshness(gnssReceiverInputBus& r, double reference, double* previous) {
  // A position time that is NaN passes both tests and keeps its fix, while the negated test for
  // velocity below drops a NaN time.
  if (std::fabs(reference - r.positionTime) > kFreshness || r.positionTime == previous[0]) {
    r.fixType = 0;
    clear_signals(r.rawObservations);
  }
  if (!(std::fabs(reference - r.velocityTime) <= kFreshness && r.velocityTime != previous[1])) r.velocityValid = 0;
  if (std::fabs(reference - r.clock.time) > kFreshness || r.clock.time == previous[2]) r.clock.valid = 0;
  // Raw observations are tested for repetition only, not for age against the reference.
  if (r.rawObservations.timeOfWeek == previous[3]) clear_signals(r.rawObservations);
  // Times are stored even when rejected, so the same solution offered again next step counts as
  // repeated.
  previous[0] = r.positionTime;
  previous[1] = r.velocityTime;
  previous[2] = r.clock.time;
  previous[3] = r.rawObservations.timeOfWeek;
}

// Below an RTK fixed solution the sigmas are floored at 0.2 m; a fixed one
// keeps them and later gains a baseline-dependent term.
double position_sigma_rule(gnssReceiverInputBus& r) {
  // This runs after apply_freshness, so a stale fix, now type 0, gets the floor too.
  if (r.fixType < 3) {
    for (double& s : r.positionSigma)
      if (s <= kSigmaFloor) s = kSigmaFloor;
    return 0.0;
  }
  if (r.baseIndicators != 0) {
    const double d[3] = {r.position[0] - r.basePosition[0], r.position[1] - r.basePosition[1],
                         r.position[2] - r.basePosition[2]};
    const double distance = norm_PSKgm69o(d);
    // A 10 km baseline gives 0.01 + 0.02 = 0.03 m; at 100 km the term reaches 0.21 m, the value
    // also used beyond that or without a base.
    if (distance <= 100000.0) return 0.01 + 2e-6 * distance;
  }
  return 0.21;
}

}  // namespace

void lumaris_gnss_process_2_passThroughAndCourse(const gnssReceiverInputBus& in, gnssReceiverMeasurementBus& out) {
  const double* v = in.velocity;
  // At 1 m/s or slower the heading record is left untouched, so it stays invalid only because step
  // zeroed it.
  if (in.fixType != 0 && in.velocityValid != 0 && norm_PSKgm69o(v) > 1.0) {
    double lat = 0, lon = 0, h = 0;
    ecef2llh_ZlVsTQzp(in.position, &lat, &lon, &h);
    // The sine and cosine helpers replace their argument in place, hence one copy of the angle in
    // degrees for each.
    double sp = lat * 57.295779513082323, cp = sp, sl = lon * 57.295779513082323, cl = sl;
    sind_qM6CUUWM(&sp);
    cosd_UVVlKP5g(&cp);
    sind_qM6CUUWM(&sl);
    cosd_UVVlKP5g(&cl);
    const double ned[3] = {-sp * cl * v[0] - sp * sl * v[1] + cp * v[2], -sl * v[0] + cl * v[1],
                           -cp * cl * v[0] - cp * sl * v[1] - sp * v[2]};
    out.heading.time = in.velocityTime;
    // East over north gives radians clockwise from north, in [-pi, pi]: pure east motion yields
    // pi/2.
    out.heading.heading = std::atan2(ned[1], ned[0]);
    out.heading.headingStdDev = 0.5 * norm_PSKgm69o(ned);
    out.heading.valid = 1;
  }
  out.position.time = in.positionTime;
  std::memcpy(out.position.position, in.position, sizeof in.position);
  std::memcpy(out.position.positionStdDev, in.positionSigma, sizeof in.positionSigma);
  out.position.fixType = in.fixType;
  out.position.flags = in.positionFlags;
  out.velocity.time = in.velocityTime;
  std::memcpy(out.velocity.velocity, in.velocity, sizeof in.velocity);
  std::memcpy(out.velocity.velocityStdDev, in.velocitySigma, sizeof in.velocitySigma);
  out.velocity.fixType = in.velocityValid;
  out.velocity.flags = in.velocityFlags;
  out.clock = in.clock;
  std::memcpy(out.baseStationPosition, in.basePosition, sizeof in.basePosition);
  out.baseStationValue = in.baseHeight;
  out.receiverCode = static_cast<int16_t>(in.baseStationId);
  out.baseStationCode = static_cast<int16_t>(in.baseIndicators);
}

void LumarisGnssProcess::initialize() {
  std::memset(previousTimes, 0, sizeof previousTimes);
  runTimeModel.errorStatus = nullptr;
}

void LumarisGnssProcess::step() {
  std::memset(&receiver1Measurement, 0, sizeof receiver1Measurement);
  std::memset(&receiver2Measurement, 0, sizeof receiver2Measurement);
  std::memset(&differentialMeasurement, 0, sizeof differentialMeasurement);
  std::memset(floatAmbiguities, 0, sizeof floatAmbiguities);
  receiverWork[0] = LumarisGnssProcess_input_rcv_1;
  receiverWork[1] = LumarisGnssProcess_input_rcv_2;

  const double times[6] = {receiverWork[0].positionTime, receiverWork[1].positionTime,
                           receiverWork[0].velocityTime, receiverWork[1].velocityTime,
                           receiverWork[0].clock.time,   receiverWork[1].clock.time};
  // Both receivers are judged against the newest of all six times, so one that lags the other by
  // over 0.25 s loses its fix.
  const double reference = max_ignoring_nan(times, 6);
  for (int r = 0; r < 2; ++r) {
    apply_freshness(receiverWork[r], reference, previousTimes + 4 * r);
    rtkSigmaTerm[r] = position_sigma_rule(receiverWork[r]);
  }

  gnssReceiverMeasurementBus* outputs[2] = {&receiver1Measurement, &receiver2Measurement};
  for (int r = 0; r < 2; ++r) {
    lumaris_gnss_process_2_passThroughAndCourse(receiverWork[r], *outputs[r]);
    // The RTK term is added to the output alone; receiverWork keeps the sigma without it.
    for (double& s : outputs[r]->position.positionStdDev) s += rtkSigmaTerm[r];
  }

  // Differential times: the navigation epoch on the half-second grid.
  const double t = std::round(2.0 * LumarisGnssProcess_input_navInfo.navSolution.time) / 2.0;
  // An epoch of 100.3 doubles to 200.6, rounds to 201 and becomes 100.5.
  differentialMeasurement.position.time = t;
  differentialMeasurement.heading.time = t;
  differentialMeasurement.range.time = t;
}
