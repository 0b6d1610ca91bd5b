// A model as JSON in the form make_recordings.py writes its expectations:
// non-zero counters (the three sizes always), and per non-empty series the
// time key of every entry, with the list length for list-valued series.
// GNSS arrays are named member[r].
#pragma once

#include "recording/norv_data.h"
#include "recording/norv_data_visit.h"

#include <nlohmann/json.hpp>

#include <string>
#include <type_traits>
#include <vector>

namespace rectest {

template<class T>
struct IsList : std::false_type {};
template<class T>
struct IsList<std::vector<T>> : std::true_type {};

// Calls visit(name, series) for every series of the model, in member order.
template<class Visit>
void forEachSeries(NORV_Data& model, Visit visit)
{
    recording::forEachSeries(model, [&](auto name, auto& series) { visit(name(), series); });
}

template<class Visit>
void forEachCounter(NORV_Data& model, Visit visit)
{
#define RECTEST_COUNTER(name) visit(std::string(#name), uint64_t(model.name));
#define RECTEST_GNSS_COUNTER(name)                        \
    for(int r = 0; r < NORV_DATA_GNSS_RECEIVERS; ++r)     \
        visit(std::string(#name) + "[" + std::to_string(r) + "]", uint64_t(model.name[r]));
    NORV_DATA_COUNTERS(RECTEST_COUNTER)
    NORV_DATA_GNSS_COUNTERS(RECTEST_GNSS_COUNTER)
    NORV_DATA_SIZES(RECTEST_COUNTER)
#undef RECTEST_GNSS_COUNTER
#undef RECTEST_COUNTER
}

inline nlohmann::json describe(NORV_Data& model)
{
    nlohmann::json counters = nlohmann::json::object();
    forEachCounter(model, [&](const std::string& name, uint64_t value) {
        if(value != 0 || name == "file_size" || name == "discarded_byte_count" || name == "config_size")
            counters[name] = value;
    });
    nlohmann::json series = nlohmann::json::object();
    forEachSeries(model, [&](const std::string& name, auto& s) {
        using Value = typename std::decay_t<decltype(s)>::Entry::second_type;
        if(s.entries.empty())
            return;
        nlohmann::json entries = nlohmann::json::array();
        for(const auto& entry : s.entries)
        {
            if constexpr(IsList<Value>::value)
                entries.push_back({entry.first, entry.second.size()});
            else
                entries.push_back({entry.first});
        }
        series[name] = entries;
    });
    nlohmann::json late = nlohmann::json::object();
    if(!model.sensor_late_times.empty())
        late["sensor"] = model.sensor_late_times;
    for(int r = 0; r < NORV_DATA_GNSS_RECEIVERS; ++r)
        if(!model.gnss_late_times[r].empty())
            late["gnss[" + std::to_string(r) + "]"] = model.gnss_late_times[r];
    return {{"counters", counters}, {"series", series}, {"late", late}};
}

} // namespace rectest
