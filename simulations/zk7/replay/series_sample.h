// The replay's look-up in a recorded series: the last entry whose time is
// not after t, provided a later entry exists (the last entry of a series is
// never used, and nothing before its first time). The cursor remembers where
// the previous look-up stopped so that a replay visits each entry a bounded
// number of times.
#pragma once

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

}  // namespace zk7_replay
