// Look-ups of the replay in the input recording. The frame thread may read
// the same model while a run goes on, so the cursors live with the caller and
// the series are only read.
#pragma once

#include <cstddef>

#include "recording/timeseries.h"

namespace zr7 {

namespace detail {

// From the cursor (clamped into the series) back to the last entry at or
// before t; false when the first entry already lies after t.
template<class Entries>
bool rewind(const Entries& e, size_t cursor, double t, size_t& i)
{
    i = cursor < e.size() ? cursor : e.size() - 1;
    while (i > 0 && e[i].first > t)
        --i;
    return e[i].first <= t;
}

}  // namespace detail

// The latest entry at or before t, or null. The last entry of a series is
// never returned (it has no successor to bound it), nor anything when the
// first entry lies after t (entry_time is then 0). cursor is where the
// previous look-up stopped; one beyond the end is clamped.
template<class T>
const T* most_recent(const Timeseries<T>& series, size_t& cursor, double t, double& entry_time)
{
    const auto& e = series.entries;
    if (e.empty())
        return nullptr;
    size_t i = 0;
    if (!detail::rewind(e, cursor, t, i)) {
        entry_time = 0;
        return nullptr;
    }
    while (i < e.size() && e[i].first <= t)
        ++i;
    if (i == e.size())
        return nullptr;
    cursor     = i;
    entry_time = e[i - 1].first;
    return &e[i - 1].second;
}

template<class T>
const T* most_recent(const Timeseries<T>& series, size_t& cursor, double t)
{
    double unused = 0;
    return most_recent(series, cursor, t, unused);
}

// The entry nearest to t among the last at or before t and the first after
// it (the earlier on a tie); null unless both exist. The cursor is left on
// the chosen entry.
template<class T>
const T* nearest_bracketed(const Timeseries<T>& series, size_t& cursor, double t)
{
    const auto& e = series.entries;
    if (e.empty())
        return nullptr;
    size_t i = 0;
    if (!detail::rewind(e, cursor, t, i))
        return nullptr;
    while (i + 1 < e.size() && e[i + 1].first <= t)
        ++i;
    if (i + 1 == e.size())
        return nullptr;
    if (e[i + 1].first - t < t - e[i].first)
        ++i;
    cursor = i;
    return &e[i].second;
}

}  // namespace zr7
