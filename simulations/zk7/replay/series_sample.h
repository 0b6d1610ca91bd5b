// The replay's look-up in a recorded series: the last entry whose time is
// not after t, provided a later entry exists (the last entry of a series is
// never used, and nothing before its first time). The cursor remembers where
// the previous look-up stopped so that a replay visits each entry a bounded
// number of times.
#pragma once

#include <cmath>
#include <cstddef>
#include <utility>

#include "recording/timeseries.h"

namespace zk7_replay {

// Index of the entry used at t, or -1. An entry whose time is not a number
// is passed over (never used, never a bound), so one bad stamp cannot hold
// the cursor in place for the rest of a replay.
template<class T>
long sample_index(const Timeseries<T>& series, size_t& cursor, double t) {
  const auto& e = series.entries;
  if (e.empty()) return -1;
  size_t i = cursor < e.size() ? cursor : e.size() - 1;
  while (i > 0 && !(e[i].first <= t)) --i;
  while (i < e.size() && !(e[i].first > t)) ++i;
  cursor = i < e.size() ? i : e.size() - 1;
  if (i == e.size()) return -1;
  while (i > 0 && !(e[i - 1].first <= t)) --i;
  return static_cast<long>(i) - 1;
}

template<class T>
const std::pair<double, T>* sample(const Timeseries<T>& series, size_t& cursor, double t) {
  const long i = sample_index(series, cursor, t);
  return i < 0 ? nullptr : &series.entries[static_cast<size_t>(i)];
}

// A record that stands until another replaces it (broadcast orbits): the
// entry sample() gives, or past the series' last time its last entry. A
// recording that sends its orbits once would otherwise leave every raw
// observation without a satellite.
template<class T>
const std::pair<double, T>* standing(const Timeseries<T>& series, size_t& cursor, double t) {
  if (const auto* s = sample(series, cursor, t)) return s;
  const auto& e = series.entries;
  return !e.empty() && e.back().first <= t ? &e.back() : nullptr;
}

// Calls add for every usable entry after `after` up to t (latest first);
// returns how many there were.
template<class T, class Add>
int each_since(const Timeseries<T>& series, size_t& cursor, double after, double t, Add&& add) {
  long i = sample_index(series, cursor, t);
  int n = 0;
  for (; i >= 0; --i) {
    const auto& entry = series.entries[static_cast<size_t>(i)];
    if (entry.first <= after) break;
    if (entry.first > after) {
      add(entry.second);
      ++n;
    }
  }
  return n;
}

// Longest spacing of increment records that is still one interval (an IMU
// of 10 Hz, with room for jitter); a longer one is a gap in the data.
constexpr double kLongestIncrementInterval = 0.15;
// A spacing this many times both its neighbours is records missing from a
// steady stream (one dropped sample doubles it), not one interval; jitter of
// a quarter of the interval stays below it. A spacing as long as the one
// before it is the stream's rate, however short the next: the last record
// before a change to a faster rate covers its whole interval (taken for one
// after lost records, it counted 1/30 s of a turn over 1/200 s: 1.3 deg).
constexpr double kMissingRecordsSpacing = 1.75;

// The interval increment entry j covers: its spacing from `previous` (the
// time of the entry before it), or, for the first entry after a gap or after
// missing records, its next neighbour's spacing, else `fallback`.
template<class Entries>
double increment_interval(const Entries& e, size_t j, double previous, double fallback) {
  auto sane = [](double d) { return d > 0 && d <= kLongestIncrementInterval; };
  const double t = e[j].first;
  double next = NAN, before = NAN;
  for (size_t k = j + 1; k < e.size(); ++k)
    if (std::isfinite(e[k].first)) {
      next = e[k].first - t;
      break;
    }
  // The spacing before `previous`: the entry before it, passing over those
  // that are not numbers.
  for (size_t k = j, seen = 0; k-- > 0;)
    if (std::isfinite(e[k].first) && seen++ == 1) {
      before = previous - e[k].first;
      break;
    }
  const double length = t - previous;
  const bool missing = sane(next) && length > kMissingRecordsSpacing * next &&
                       !(sane(before) && length <= kMissingRecordsSpacing * before);
  if (sane(length) && !missing) return length;
  return sane(next) ? next : fallback;
}

// The recorded increments that fall in the step (a, b]. Each entry is the
// increment over its own interval, from the previous entry's time to its
// own, and adds to every step that interval overlaps with the share it
// overlaps: an IMU slower than the step is spread over the steps it covers,
// one faster is summed, and each increment counts once at any rate. An
// entry after a gap (or after a repeated or missing time, or after missing
// records) takes its next neighbour's spacing, else the step's length. Calls add(entry, share,
// interval length, stamped in this step) and returns how many entries
// added. Looks ahead one entry past b.
template<class T, class Add>
int each_share(const Timeseries<T>& series, size_t& cursor, double a, double b, Add&& add) {
  const auto& e = series.entries;
  const size_t n = e.size();
  if (n == 0 || !(b > a)) return 0;
  size_t i = cursor < n ? cursor : n - 1;
  // The first entry after a: its interval may reach into the step.
  while (i > 0 && e[i - 1].first > a) --i;
  while (i < n && !(e[i].first > a)) ++i;
  cursor = i;
  double previous = NAN;
  for (size_t k = i; k-- > 0;)
    if (std::isfinite(e[k].first)) {
      previous = e[k].first;
      break;
    }
  int added = 0;
  for (size_t j = i; j < n; ++j) {
    const double t = e[j].first;
    if (!std::isfinite(t)) continue;
    const double length = increment_interval(e, j, previous, b - a);
    previous = t;
    const double start = t - length;
    if (!(start < b)) break;
    const double overlap = (t < b ? t : b) - (start > a ? start : a);
    if (overlap > 0) {
      add(e[j].second, overlap / length, length, t <= b);
      ++added;
    }
  }
  return added;
}

}  // namespace zk7_replay
