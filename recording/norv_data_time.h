// Time keys of the recording model: GPS seconds since the start of week 0.
#pragma once

#include <cstdint>

namespace recording {

constexpr double SECONDS_PER_WEEK = 604800.0;
// Key of an entry whose time is not known.
constexpr double UNKNOWN_TIME = -1.0;

inline double gpsSeconds(uint16_t week_number, double tow) { return double(week_number) * SECONDS_PER_WEEK + tow; }

// Timestamp records name their time of week "tow".
template<class R>
auto gpsSeconds(const R& record) -> decltype(record.tow, double())
{
    return gpsSeconds(record.week_number, record.tow);
}

// GNSS records that carry their own time name it "time_of_week"; week 0
// means the receiver had no time yet.
template<class R>
double ownTime(const R& record)
{
    return record.week_number != 0 ? gpsSeconds(record.week_number, record.time_of_week) : UNKNOWN_TIME;
}

} // namespace recording
