// How far a replay's clock runs, in both replay libraries. The clock steps
// 0.01 s at a time; stepped over the span of the stamps, one stray stamp
// days (or 1e308 s) after the drive made a run take minutes to forever and
// gigabytes of output. So the work is bounded by the samples: a stretch
// without IMU samples longer than a replay bridges ends the run with its
// place before any step is taken, and the progress callable is called at
// least every kPollSteps steps, so that a Stop acts within milliseconds.
#pragma once

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <stdexcept>
#include <string>

#include "recording/norv_data.h"

namespace zk7_replay {

// The longest stretch without IMU samples a replay bridges with the held
// rates: past it a held heading says nothing (bridge_limits.h hides up to a
// radian in 10 s), and a clock that ran on through it steps over nothing.
constexpr double kLongestBridge = 10.0;  // s

// Steps between two calls of the progress callable at most: 5 s of replay,
// a few milliseconds at any replay speed.
constexpr uint64_t kPollSteps = 500;

namespace detail {

inline std::string seconds_text(double t) {
  char text[48];
  std::snprintf(text, sizeof text, std::fabs(t) < 1e12 ? "%.2f" : "%.4g", t);
  return text;
}

// Throws when the series leaves a stretch of the window [first, last] (what
// the clock steps over) longer than kLongestBridge without an entry.
template<class T>
void check_series(const Timeseries<T>& series, const char* what, double first, double last) {
  // The latest entry at or before the window's start, if any: the stretch
  // from it reaches into the window.
  double previous = NAN;
  auto from = [&] { return previous > first ? previous : first; };
  auto since = [&] { return seconds_text(std::isnan(previous) ? first : previous); };
  for (const auto& e : series.entries) {
    const double x = e.first;
    if (!std::isfinite(x) || x <= previous) continue;
    if (x <= first) {
      previous = x;
      continue;
    }
    const double reached = x < last ? x : last;
    if (reached - from() > kLongestBridge)
      throw std::runtime_error(std::string("no output: the recording's IMU ") + what + " stop at " + since() +
                               " s and resume at " + seconds_text(x) + " s, a stretch longer than the " +
                               seconds_text(kLongestBridge) + " s a replay bridges; set the Stop Time before " +
                               since() + " s or the Start Time after " + seconds_text(x) +
                               " s to replay either part");
    previous = x;
    if (!(x < last)) return;
  }
  if (last - from() > kLongestBridge)
    throw std::runtime_error(std::string("no output: the recording's IMU ") + what + " stop at " + since() + " s, " +
                             seconds_text(last - from()) + " s before the end of the replay window; set the Stop Time before " +
                             since() + " s");
}

}  // namespace detail

// The one check of a replay window [first, last] (first the first IMU time
// replayed, last where the clock stops): the stamps and the angular and
// linear records the replay reads, each on its own.
inline void check_replay_window(const NORV_Data& in, double first, double last) {
  if (!in.sensor_shared_gps_timestamp.entries.empty())
    detail::check_series(in.sensor_shared_gps_timestamp, "time stamps", first, last);
  else
    detail::check_series(in.sensor_gps_timestamp, "time stamps", first, last);
  if (!in.sensor_delta_theta.entries.empty())
    detail::check_series(in.sensor_delta_theta, "angle increments", first, last);
  else if (!in.sensor_scaled_gyro.entries.empty())
    detail::check_series(in.sensor_scaled_gyro, "angular rates", first, last);
  if (!in.sensor_delta_velocity.entries.empty())
    detail::check_series(in.sensor_delta_velocity, "velocity increments", first, last);
  else if (!in.sensor_scaled_accel.entries.empty())
    detail::check_series(in.sensor_scaled_accel, "accelerations", first, last);
}

// The number of steps of `step` seconds from `from` to `to`: a count a
// 64-bit integer holds (the window is bounded, so this only guards).
inline uint64_t step_count(double from, double to, double step) {
  const double q = (to - from) / step;
  if (!(q > 0)) return 0;
  return q < 1.8e19 ? static_cast<uint64_t>(q) : UINT64_MAX;
}

// Whether a loop at step i (of n) calls the progress callable, given the
// percent it last reported and the step it last called it at.
inline bool poll_due(uint64_t i, uint64_t n, double& reported, uint64_t& called, double& percent) {
  percent = n > 0 ? static_cast<double>(i) / static_cast<double>(n) * 100.0 : 0.0;
  if (percent - reported >= 1.0 || i - called >= kPollSteps) {
    if (percent - reported >= 1.0) reported = percent;
    called = i;
    return true;
  }
  return false;
}

}  // namespace zk7_replay
