// A model as JSON in the form make_recordings.py writes its expectations:
// non-zero counters (the three sizes always), and per non-empty series the
// time key of every entry, with the list length for list-valued series.
// GNSS arrays are named member[r]. And a writer of plain device files for
// the reader's tests and benchmarks.
#pragma once

#include "recording/norv_data.h"
#include "recording/norv_data_visit.h"

#include <nlohmann/json.hpp>

#include <fstream>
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

// Writes sensor packets (shared timestamp, accel, gyro), every tenth one
// followed by a filter packet and every 250th by a GNSS one, at the times
// given in seconds of week 2200.
inline void writeEpochs(const std::string& file, const std::vector<double>& tows)
{
    std::ofstream                   out(file, std::ios::binary | std::ios::trunc);
    norv::SizedPacketBuf<261>       packet;
    norv::data_shared::GpsTimestamp stamp;
    stamp.week_number = 2200;
    auto write = [&](uint8_t set, auto... records) {
        packet.reset(set);
        packet.addField(stamp);
        (packet.addField(records), ...);
        packet.finalize();
        out.write(reinterpret_cast<const char*>(packet.pointer()), packet.totalLength());
    };
    for(size_t i = 0; i < tows.size(); ++i)
    {
        stamp.tow = tows[i];
        write(0x80, norv::data_sensor::ScaledAccel{}, norv::data_sensor::ScaledGyro{});
        if(i % 10 == 0)
            write(0x82, norv::data_filter::PositionLlh{});
        if(i % 250 == 0)
            write(0x91, norv::data_gnss::PosLlh{});
    }
}

} // namespace rectest
