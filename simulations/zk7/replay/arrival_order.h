// Samples that arrived out of time order, in both replay libraries. The
// reader sorts every series into time order and lists the times of the
// sensor and GNSS packets that came after a packet of a later time (the
// model's late times), counting them as going back. A replay takes its
// input through in_arrival_order, which leaves those entries out of the
// sensor and receiver series: a clock that stepped back dates them where
// they do not belong, and sorted in they would be taken twice over the
// interval they land in. The steps they leave uncovered are bridged like a
// gap.
#pragma once

#include <algorithm>
#include <memory>
#include <vector>

#include "recording/norv_data.h"

namespace zk7_replay {

namespace detail {

// `to` (empty) gets the entries of `from` whose times `late` (sorted) does
// not hold.
template<class T>
void copy_in_order(const Timeseries<T>& from, Timeseries<T>& to, const std::vector<double>& late)
{
  to.reserve(from.entries.size());
  for (const auto& e : from.entries)
    if (!std::binary_search(late.begin(), late.end(), e.first)) to.add_entry(e.first, e.second);
}

inline std::vector<double> sorted(std::vector<double> times)
{
  std::sort(times.begin(), times.end());
  return times;
}

}  // namespace detail

// The input itself when nothing arrived late. Otherwise `kept` holds a copy
// of the whole input (counters, sizes, every series) without the late
// sensor and GNSS entries, and is returned; the input is not changed.
inline NORV_Data& in_arrival_order(NORV_Data& input, std::unique_ptr<NORV_Data>& kept)
{
  bool any = !input.sensor_late_times.empty();
  for (const auto& late : input.gnss_late_times) any |= !late.empty();
  if (!any) {
    kept.reset();
    return input;
  }
  kept = std::make_unique<NORV_Data>();
  NORV_Data& out = *kept;
#define ZK7_ARRIVAL_COUNTER(name) out.name = input.name;
#define ZK7_ARRIVAL_GNSS_COUNTER(name) \
  for (int r = 0; r < NORV_DATA_GNSS_RECEIVERS; ++r) out.name[r] = input.name[r];
  NORV_DATA_COUNTERS(ZK7_ARRIVAL_COUNTER)
  NORV_DATA_GNSS_COUNTERS(ZK7_ARRIVAL_GNSS_COUNTER)
  NORV_DATA_SIZES(ZK7_ARRIVAL_COUNTER)
#undef ZK7_ARRIVAL_GNSS_COUNTER
#undef ZK7_ARRIVAL_COUNTER
  // The lists stay with the copy: the check of clock steps reads them.
  out.sensor_late_times = input.sensor_late_times;
  out.sensor_repeated_times = input.sensor_repeated_times;
  for (int r = 0; r < NORV_DATA_GNSS_RECEIVERS; ++r) {
    out.gnss_late_times[r] = input.gnss_late_times[r];
    out.gnss_repeated_times[r] = input.gnss_repeated_times[r];
  }
  out.file_path = input.file_path;
  out.display_name = input.display_name;
  out.origin = input.origin;
  std::copy(std::begin(input.grouped_record_bytes), std::end(input.grouped_record_bytes),
            std::begin(out.grouped_record_bytes));

  const std::vector<double> sensor = detail::sorted(input.sensor_late_times);
#define ZK7_ARRIVAL_SENSOR(member, Type, field, role, copied, order) \
  detail::copy_in_order(input.member, out.member, sensor);
#define ZK7_ARRIVAL_COPY(member, Type, field, role, copied, order) input.member.copy_to(out.member);
#define ZK7_ARRIVAL_GNSS(member, Type, field, role, counter, copied, order) \
  detail::copy_in_order(input.member[r], out.member[r], receiver);
  NORV_DATA_SENSOR_SERIES(ZK7_ARRIVAL_SENSOR)
  for (int r = 0; r < NORV_DATA_GNSS_RECEIVERS; ++r) {
    const std::vector<double> receiver = detail::sorted(input.gnss_late_times[r]);
    NORV_DATA_GNSS_SERIES(ZK7_ARRIVAL_GNSS)
  }
  NORV_DATA_GNSS_SINGLE_SERIES(ZK7_ARRIVAL_COPY)
  NORV_DATA_FILTER_SERIES(ZK7_ARRIVAL_COPY)
  NORV_DATA_SYSTEM_SERIES(ZK7_ARRIVAL_COPY)
  NORV_DATA_AIDING_SERIES(ZK7_ARRIVAL_COPY)
  NORV_DATA_PACKET_SERIES(ZK7_ARRIVAL_COPY)
#undef ZK7_ARRIVAL_GNSS
#undef ZK7_ARRIVAL_COPY
#undef ZK7_ARRIVAL_SENSOR
  return out;
}

}  // namespace zk7_replay
