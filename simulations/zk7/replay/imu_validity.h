// The one rule for the IMU samples a replay takes, in both replay libraries:
// every delta-angle, delta-velocity, scaled-gyro and scaled-accel record
// reaches a filter only through screened_shares or screened_rate. A record
// with a field that is not a number, beyond any sensor's range, or one
// sample that jumps away from both neighbours by more than a vehicle's motion
// changes in one sample, is left out and counted; the steps it would have
// covered are bridged like a gap.
#pragma once

#include <cmath>
#include <cstddef>
#include <cstdint>

#include "simulations/zk7/replay/series_sample.h"

namespace zk7_replay {

struct SampleLimits
{
  double most;  // largest rate any of these sensors measures (about 4000 deg/s and 40 g)
  double jump;  // largest change of rate from one sample to the next a vehicle's motion makes
};

// A car's turn rate changes by well under 1 rad/s and its specific force by
// under 2 g from one sample to the next even at 25 Hz (vibration included);
// a one-sample spike of 5 rad/s or 50 m/s^2 is no motion.
constexpr SampleLimits kAngularLimits{70.0, 3.0};   // rad/s
constexpr SampleLimits kLinearLimits{400.0, 30.0};  // m/s^2

namespace detail {

// The rate of entry j: its value times scale, over its own interval when
// the series holds increments. False when the entry has no usable time or a
// field is not a number.
template<class T, class Value>
bool rate_at(const Timeseries<T>& series, size_t j, bool increments, double scale, Value value, double r[3])
{
  const auto& e = series.entries;
  if (!std::isfinite(e[j].first)) return false;
  double length = 1;
  if (increments) {
    double previous = NAN;
    for (size_t k = j; k-- > 0;)
      if (std::isfinite(e[k].first)) {
        previous = e[k].first;
        break;
      }
    // The same interval each_share gives the record.
    length = increment_interval(e, j, previous, 0.01);
  }
  const auto& v = value(e[j].second);
  for (size_t i = 0; i < 3; ++i) {
    r[i] = scale * static_cast<double>(v[i]) / length;
    if (!std::isfinite(r[i])) return false;
  }
  return true;
}

// Entry k's time is within one sample interval of entry j's.
template<class T>
bool neighbours(const Timeseries<T>& series, size_t j, size_t k)
{
  const double d = std::fabs(series.entries[j].first - series.entries[k].first);
  return d > 0 && d <= kLongestIncrementInterval;
}

}  // namespace detail

// The rule itself, for entry j of a series.
template<class T, class Value>
bool usable_sample(const Timeseries<T>& series, size_t j, bool increments, double scale, const SampleLimits& limits,
                   Value value)
{
  double r[3];
  if (!detail::rate_at(series, j, increments, scale, value, r)) return false;
  for (double x : r)
    if (!(std::fabs(x) <= limits.most)) return false;
  int near = 0, away = 0;
  for (size_t k : {j - 1, j + 1}) {
    double n[3];
    if (k >= series.entries.size() || !detail::neighbours(series, j, k) ||
        !detail::rate_at(series, k, increments, scale, value, n))
      continue;
    bool corrupt = false, far = false;
    for (int i = 0; i < 3; ++i) {
      corrupt = corrupt || !(std::fabs(n[i]) <= limits.most);
      far = far || std::fabs(r[i] - n[i]) > limits.jump;
    }
    if (corrupt) continue;
    ++near;
    away += far ? 1 : 0;
  }
  return near == 0 || away < near;
}

// each_share (series_sample.h) over the records the rule lets through; a
// record left out is counted in `rejected` once, in the step it is stamped
// in. Returns how many usable records added.
template<class T, class Value, class Add>
int screened_shares(const Timeseries<T>& series, size_t& cursor, double a, double b, double scale,
                    const SampleLimits& limits, Value value, uint64_t& rejected, Add&& add)
{
  int added = 0;
  each_share(series, cursor, a, b, [&](const T& d, double share, double length, bool stamped_here) {
    size_t j = cursor < series.entries.size() ? cursor : 0;
    while (j < series.entries.size() && &series.entries[j].second != &d) ++j;
    if (j == series.entries.size() || !usable_sample(series, j, true, scale, limits, value)) {
      rejected += stamped_here ? 1 : 0;
      return;
    }
    add(d, share, length);
    ++added;
  });
  return added;
}

// The latest rate record at or before t (sample_index), or null when there
// is none or the rule leaves it out; `when` is its time.
template<class T, class Value>
const T* screened_rate(const Timeseries<T>& series, size_t& cursor, double t, double scale, const SampleLimits& limits,
                       Value value, double& when)
{
  const long i = sample_index(series, cursor, t);
  if (i < 0) return nullptr;
  const auto j = static_cast<size_t>(i);
  if (!usable_sample(series, j, false, scale, limits, value)) return nullptr;
  when = series.entries[j].first;
  return &series.entries[j].second;
}

}  // namespace zk7_replay
