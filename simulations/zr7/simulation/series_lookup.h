// Look-ups of the replay in the input recording. The frame thread may read
// the same model while a run goes on, so the cursors live with the caller and
// the series are only read.
#pragma once

#include <cstddef>

#include "recording/timeseries.h"
#include "simulations/zk7/replay/series_sample.h"

namespace zr7 {

// The latest entry at or before t, or null. The last entry of a series is
// never returned (it has no successor to bound it), nor anything when the
// first entry lies after t (entry_time is then 0). cursor is where the
// previous look-up stopped; one beyond the end is clamped. The rule is the
// ZK7 replay's, entries stamped with no number included.
template<class T>
const T* most_recent(const Timeseries<T>& series, size_t& cursor, double t, double& entry_time)
{
    const long i = zk7_replay::sample_index(series, cursor, t);
    if (i < 0) {
        if (!series.entries.empty() && !(series.entries.front().first <= t))
            entry_time = 0;
        return nullptr;
    }
    const auto& found = series.entries[static_cast<size_t>(i)];
    entry_time        = found.first;
    return &found.second;
}

template<class T>
const T* most_recent(const Timeseries<T>& series, size_t& cursor, double t)
{
    double unused = 0;
    return most_recent(series, cursor, t, unused);
}

template<class T>
const T* nearest_bracketed(const Timeseries<T>& series, size_t& cursor, double t)
{
    long i = zk7_replay::sample_index(series, cursor, t);
    if (i < 0)
        return nullptr;
    // The look-up left the cursor on the first entry after t.
    const auto& e = series.entries;
    if (e[cursor].first - t < t - e[static_cast<size_t>(i)].first)
        i = static_cast<long>(cursor);
    cursor = static_cast<size_t>(i);
    return &e[cursor].second;
}

}  // namespace zr7
