// A stream's clock that steps back and stays back, in both replay
// libraries. The reader lists the times of the packets that came after a
// packet of a later time (late) and of those whose time was taken already
// (repeated). A clock that ran early for a while and was set right again
// leaves, after its stretch of such packets, a hole as long as the stretch
// in the stream's times: the packets of that hole are the stretch
// (arrival_order.h leaves them out and the hole is bridged). A clock that
// stepped back and stayed leaves no hole: every sample from the step on is
// dated that much early against the other streams (a sensor clock 0.5 s
// back turned the heading 17 deg, a receiver's 5 s back put fixes 55-80 m
// off, all reported as success). Which side of the step is right no replay
// can tell, so a run over such a step ends with its place before any step.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <stdexcept>
#include <string>
#include <vector>

#include "recording/norv_data.h"

namespace zk7_replay {

struct ClockStep
{
  double at = 0;    // the stream's time at the step (its latest time shown before it)
  double back = 0;  // s
};

namespace detail {

// The finite times of a series that `late` (sorted) does not hold.
template<class T>
std::vector<double> in_order_times(const Timeseries<T>& series, const std::vector<double>& late) {
  std::vector<double> out;
  out.reserve(series.entries.size());
  for (const auto& e : series.entries)
    if (std::isfinite(e.first) && !std::binary_search(late.begin(), late.end(), e.first)) out.push_back(e.first);
  return out;
}

// The median of up to eight spacings before index k of t (sorted), or
// after it when there are none before.
inline double local_spacing(const std::vector<double>& t, size_t k) {
  std::vector<double> d;
  for (size_t i = k; i > 0 && d.size() < 8; --i)
    if (i < t.size() && t[i] > t[i - 1]) d.push_back(t[i] - t[i - 1]);
  for (size_t i = k + 1; i < t.size() && d.size() < 8; ++i)
    if (t[i] > t[i - 1]) d.push_back(t[i] - t[i - 1]);
  if (d.empty()) return NAN;
  std::nth_element(d.begin(), d.begin() + long(d.size() / 2), d.end());
  return d[d.size() / 2];
}

}  // namespace detail

// The first step of one stream that stayed back, from its in-order times
// (sorted) and the times of its late and repeated packets. A lone repeated
// time is taken for a packet sent twice: it cannot be told from a step of
// one interval.
inline bool stayed_back(const std::vector<double>& in_order, const std::vector<double>& late,
                        std::vector<double> repeated, ClockStep& step) {
  std::sort(repeated.begin(), repeated.end());
  std::vector<double> odd(late);
  odd.insert(odd.end(), repeated.begin(), repeated.end());
  odd.erase(std::remove_if(odd.begin(), odd.end(), [](double x) { return !std::isfinite(x); }), odd.end());
  std::sort(odd.begin(), odd.end());
  size_t i = 0;
  while (i < odd.size()) {
    const size_t from = i;
    const size_t k0 = size_t(std::lower_bound(in_order.begin(), in_order.end(), odd[from]) - in_order.begin());
    const double spacing = detail::local_spacing(in_order, k0);
    if (!(spacing > 0)) return false;
    // A stretch: odd times no more than two intervals apart.
    while (i + 1 < odd.size() && odd[i + 1] - odd[i] <= 2.5 * spacing) ++i;
    const size_t to = i++;
    const size_t count = to - from + 1;
    if (count < 2 && std::binary_search(repeated.begin(), repeated.end(), odd[from])) continue;
    // Where the clock stepped: the latest time shown before it, the first
    // in-order time at or after the stretch's last.
    const auto at = std::lower_bound(in_order.begin(), in_order.end(), odd[to]);
    if (at == in_order.end()) continue;
    const double length = double(count) * spacing;
    // The hole a clock set right again (or one packet delayed) leaves, from
    // just before the step up to the next stretch: as long as the stretch,
    // give or take the interval its count rounds to.
    const double until = i < odd.size() ? odd[i] : INFINITY;
    bool hole = false;
    for (auto k = at == in_order.begin() ? at : at - 1; k + 1 != in_order.end() && *k < until && !hole; ++k) {
      const double missing = *(k + 1) - *k - spacing;
      hole = missing > 0.5 * spacing && std::fabs(missing - length) <= std::max(spacing, 0.2 * length);
    }
    if (hole) continue;
    step.at = *at;
    step.back = *at + spacing - odd[from];
    return true;
  }
  return false;
}

namespace detail {

inline std::string clock_step_reason(const char* stream, const ClockStep& s) {
  char text[400];
  std::snprintf(text, sizeof text,
                "no output: the %s clock steps back %.2f s at %.2f s and stays back (no hole in its times takes the "
                "step back), so its samples from there on are dated %.2f s off against the other streams; set the "
                "Stop Time before %.2f s",
                stream, s.back, s.at, s.back, s.at);
  return text;
}

template<class A, class B>
void check_stream(const Timeseries<A>& shared, const Timeseries<B>& own, const std::vector<double>& late,
                  const std::vector<double>& repeated, const char* stream, double last) {
  if (late.empty() && repeated.empty()) return;
  std::vector<double> sorted_late(late);
  std::sort(sorted_late.begin(), sorted_late.end());
  const std::vector<double> times =
      !shared.entries.empty() ? in_order_times(shared, sorted_late) : in_order_times(own, sorted_late);
  ClockStep s;
  if (stayed_back(times, late, repeated, s) && s.at <= last) throw std::runtime_error(clock_step_reason(stream, s));
}

}  // namespace detail

// The one check, over the sensor stream and every receiver's, of a replay
// ending at `last`: a step before it misdates what the replay would read.
inline void check_clock_steps(const NORV_Data& in, double last) {
  detail::check_stream(in.sensor_shared_gps_timestamp, in.sensor_gps_timestamp, in.sensor_late_times,
                       in.sensor_repeated_times, "sensor", last);
  for (int r = 0; r < NORV_DATA_GNSS_RECEIVERS; ++r)
    detail::check_stream(in.gnss_shared_gps_timestamp[r], in.gnss_gps_time[r], in.gnss_late_times[r],
                         in.gnss_repeated_times[r], ("GNSS receiver " + std::to_string(r)).c_str(), last);
}

}  // namespace zk7_replay
