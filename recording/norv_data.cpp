// The recording model's life cycle, group copies and time queries.
#include "recording/norv_data.h"

#include <limits>

#include "recording/norv_data_time.h"

using recording::Role;

// Every table has the rows its group needs; 189 series in all.
#define NORV_DATA_ROW(...) +1
static_assert(0 NORV_DATA_SENSOR_SERIES(NORV_DATA_ROW) == NORV_DATA_SENSOR_SERIES_COUNT);
static_assert(0 NORV_DATA_GNSS_SERIES(NORV_DATA_ROW) == NORV_DATA_GNSS_SERIES_COUNT);
static_assert(0 NORV_DATA_GNSS_SINGLE_SERIES(NORV_DATA_ROW) == NORV_DATA_GNSS_SINGLE_SERIES_COUNT);
static_assert(0 NORV_DATA_FILTER_SERIES(NORV_DATA_ROW) == NORV_DATA_FILTER_SERIES_COUNT);
static_assert(0 NORV_DATA_SYSTEM_SERIES(NORV_DATA_ROW) == NORV_DATA_SYSTEM_SERIES_COUNT);
static_assert(0 NORV_DATA_AIDING_SERIES(NORV_DATA_ROW) == NORV_DATA_AIDING_SERIES_COUNT);
static_assert(0 NORV_DATA_PACKET_SERIES(NORV_DATA_ROW) == NORV_DATA_PACKET_SERIES_COUNT);
static_assert(NORV_DATA_SENSOR_SERIES_COUNT + NORV_DATA_GNSS_SERIES_COUNT * NORV_DATA_GNSS_RECEIVERS +
                  NORV_DATA_GNSS_SINGLE_SERIES_COUNT + NORV_DATA_FILTER_SERIES_COUNT + NORV_DATA_SYSTEM_SERIES_COUNT +
                  NORV_DATA_AIDING_SERIES_COUNT + NORV_DATA_PACKET_SERIES_COUNT ==
              189);
#undef NORV_DATA_ROW

NORV_Data::NORV_Data() { clear(); }

NORV_Data::~NORV_Data() = default;

void NORV_Data::clear()
{
    origin = 0;
    grouped_record_bytes[0] = grouped_record_bytes[1] = 0;
#define NORV_DATA_ZERO(name) name = 0;
#define NORV_DATA_ZERO_GNSS(name)                              \
    for(int r = 0; r < NORV_DATA_GNSS_RECEIVERS; ++r)          \
        name[r] = 0;
    NORV_DATA_COUNTERS(NORV_DATA_ZERO)
    NORV_DATA_GNSS_COUNTERS(NORV_DATA_ZERO_GNSS)
    NORV_DATA_SIZES(NORV_DATA_ZERO)
#undef NORV_DATA_ZERO_GNSS
#undef NORV_DATA_ZERO

#define NORV_DATA_CLEAR(member, Type, field, role, copied, order) member.clear();
#define NORV_DATA_CLEAR_GNSS(member, Type, field, role, counter, copied, order) \
    for(int r = 0; r < NORV_DATA_GNSS_RECEIVERS; ++r)                          \
        member[r].clear();
    NORV_DATA_SENSOR_SERIES(NORV_DATA_CLEAR)
    NORV_DATA_GNSS_SERIES(NORV_DATA_CLEAR_GNSS)
    NORV_DATA_GNSS_SINGLE_SERIES(NORV_DATA_CLEAR)
    NORV_DATA_FILTER_SERIES(NORV_DATA_CLEAR)
    NORV_DATA_SYSTEM_SERIES(NORV_DATA_CLEAR)
    NORV_DATA_AIDING_SERIES(NORV_DATA_CLEAR)
    NORV_DATA_PACKET_SERIES(NORV_DATA_CLEAR)
#undef NORV_DATA_CLEAR_GNSS
#undef NORV_DATA_CLEAR
    sensor_late_times.clear();
    sensor_repeated_times.clear();
    for(auto& late : gnss_late_times)
        late.clear();
    for(auto& repeated : gnss_repeated_times)
        repeated.clear();
}

void NORV_Data::copy_to(NORV_Data& destination, bool sensor, bool gnss, bool filter, bool aiding) const
{
    if(&destination == this)
        return;
#define NORV_DATA_COPY(member, Type, field, role, copied, order) \
    if(copied)                                                    \
        member.copy_to(destination.member);
#define NORV_DATA_COPY_GNSS(member, Type, field, role, counter, copied, order) \
    if(copied)                                                                  \
        member[r].copy_to(destination.member[r]);
    if(sensor)
    {
        NORV_DATA_SENSOR_SERIES(NORV_DATA_COPY)
        destination.sensor_late_times = sensor_late_times;
        destination.sensor_repeated_times = sensor_repeated_times;
    }
    if(gnss)
    {
        for(int r = 0; r < NORV_DATA_GNSS_RECEIVERS; ++r)
        {
            NORV_DATA_GNSS_SERIES(NORV_DATA_COPY_GNSS)
            destination.gnss_late_times[r] = gnss_late_times[r];
            destination.gnss_repeated_times[r] = gnss_repeated_times[r];
        }
        NORV_DATA_GNSS_SINGLE_SERIES(NORV_DATA_COPY)
    }
    if(filter)
    {
        NORV_DATA_FILTER_SERIES(NORV_DATA_COPY)
    }
    if(aiding)
    {
        NORV_DATA_AIDING_SERIES(NORV_DATA_COPY)
    }
#undef NORV_DATA_COPY_GNSS
#undef NORV_DATA_COPY
}

namespace {

// Bit 0 (time of week) or bit 1 (week number) of a shared or GNSS timestamp.
constexpr uint16_t TOW_OR_WEEK = 0x0003;

// The index-th timestamp of a group: from the first series while the index
// lies in it, else from the second at the same index. Writes the record's
// week and time of week; the result is its validity when asked for.
template<class First, class Second, class FirstValid, class SecondValid>
bool timestampAt(const Timeseries<First>& first, const Timeseries<Second>& second, int index, uint16_t& week_number,
                 double& tow, bool check_valid, FirstValid firstValid, SecondValid secondValid)
{
    const size_t i = static_cast<size_t>(index); // a negative index is out of range
    if(i < first.entries.size())
    {
        const First& record = first.entries[i].second;
        week_number         = record.week_number;
        tow                 = record.tow;
        return !check_valid || firstValid(record);
    }
    if(i < second.entries.size())
    {
        const Second& record = second.entries[i].second;
        week_number          = record.week_number;
        tow                  = record.tow;
        return !check_valid || secondValid(record);
    }
    return false;
}

template<class R>
bool towOrWeekSet(const R& record)
{
    return (uint16_t(record.valid_flags) & TOW_OR_WEEK) != 0;
}

// The same as an absolute time; nothing is written when out of range.
template<class First, class Second, class FirstValid, class SecondValid>
bool absoluteTimeAt(const Timeseries<First>& first, const Timeseries<Second>& second, int index, double& time,
                    bool check_valid, FirstValid firstValid, SecondValid secondValid)
{
    const size_t i = static_cast<size_t>(index);
    if(i >= first.entries.size() && i >= second.entries.size())
        return false;
    uint16_t   week  = 0;
    double     tow   = 0.0;
    const bool valid = timestampAt(first, second, index, week, tow, check_valid, firstValid, secondValid);
    time             = recording::gpsSeconds(week, tow);
    return valid;
}

bool filterTimestampValid(const norv::data_filter::Timestamp& record) { return record.valid_flags != 0; }

} // namespace

bool NORV_Data::sensor_valid_tow_at_index(int index, uint16_t& week_number, double& tow, bool check_valid)
{
    // For the sensor record, bits 0 and 1 are pps_valid and time_refresh.
    return timestampAt(sensor_shared_gps_timestamp, sensor_gps_timestamp, index, week_number, tow, check_valid,
                       towOrWeekSet<norv::data_shared::GpsTimestamp>, towOrWeekSet<norv::data_sensor::GpsTimestamp>);
}

bool NORV_Data::sensor_valid_absolute_time_at_index(int index, double& time, bool check_valid)
{
    return absoluteTimeAt(sensor_shared_gps_timestamp, sensor_gps_timestamp, index, time, check_valid,
                          towOrWeekSet<norv::data_shared::GpsTimestamp>, [](const norv::data_sensor::GpsTimestamp& r) {
                              using Flags = norv::data_sensor::GpsTimestamp::ValidFlags;
                              return r.week_number != 0 &&
                                     (uint16_t(r.valid_flags) & (Flags::PPS_VALID | Flags::TIME_INITIALIZED)) != 0;
                          });
}

bool NORV_Data::filter_valid_tow_at_index(int index, uint16_t& week_number, double& tow, bool check_valid)
{
    return timestampAt(filter_shared_gps_timestamp, filter_timestamp, index, week_number, tow, check_valid,
                       towOrWeekSet<norv::data_shared::GpsTimestamp>, filterTimestampValid);
}

bool NORV_Data::filter_valid_absolute_time_at_index(int index, double& time, bool check_valid)
{
    return absoluteTimeAt(filter_shared_gps_timestamp, filter_timestamp, index, time, check_valid,
                          towOrWeekSet<norv::data_shared::GpsTimestamp>, filterTimestampValid);
}

bool NORV_Data::gnss_valid_tow_at_index(GNSSID receiver, int index, uint16_t& week_number, double& tow,
                                        bool check_valid)
{
    return timestampAt(gnss_shared_gps_timestamp[receiver], gnss_gps_time[receiver], index, week_number, tow,
                       check_valid, towOrWeekSet<norv::data_shared::GpsTimestamp>,
                       towOrWeekSet<norv::data_gnss::GpsTime>);
}

bool NORV_Data::gnss_valid_absolute_time_at_index(GNSSID receiver, int index, double& time, bool check_valid)
{
    return absoluteTimeAt(gnss_shared_gps_timestamp[receiver], gnss_gps_time[receiver], index, time, check_valid,
                          towOrWeekSet<norv::data_shared::GpsTimestamp>, towOrWeekSet<norv::data_gnss::GpsTime>);
}

namespace {

template<class R>
bool intervalStatistics(const Timeseries<R>& series, double& mean, double& minimum, double& maximum)
{
    if(series.entries.size() < 2)
        return false;
    double sum   = 0.0;
    size_t count = 0;
    for(size_t k = 1; k < series.entries.size(); ++k)
    {
        const R& earlier = series.entries[k - 1].second;
        const R& later   = series.entries[k].second;
        // A NaN time of week fails ">= 0" and so disqualifies the pair.
        if(earlier.week_number == 0 || later.week_number == 0 || !(earlier.tow >= 0.0) || !(later.tow >= 0.0))
            continue;
        double dt = later.tow - earlier.tow;
        if(dt < 0.0)
            dt += recording::SECONDS_PER_WEEK;
        if(dt < minimum)
            minimum = dt;
        if(dt > maximum)
            maximum = dt;
        sum += dt;
        ++count;
    }
    if(count == 0)
        return false;
    mean = sum / double(count);
    return true;
}

} // namespace

bool NORV_Data::calculate_imu_data_dt_statistics(double& mean, double& minimum, double& maximum)
{
    mean    = 0.0;
    minimum = std::numeric_limits<double>::max();
    maximum = 0.0;
    if(!sensor_shared_gps_timestamp.entries.empty())
        return intervalStatistics(sensor_shared_gps_timestamp, mean, minimum, maximum);
    return intervalStatistics(sensor_gps_timestamp, mean, minimum, maximum);
}

bool NORV_Data::get_first_valid_leap_seconds_from_any_source(double& leap_seconds)
{
    for(const auto& series : gnss_gps_leap_seconds)
    {
        for(const auto& entry : series.entries)
        {
            if(uint16_t(entry.second.valid_flags) != 0)
            {
                leap_seconds = double(entry.second.leap_seconds);
                return true;
            }
        }
    }
    return false;
}

double NORV_Data::latest_sensor_time() const
{
    if(!sensor_shared_gps_timestamp.entries.empty())
        return sensor_shared_gps_timestamp.latest()->first;
    if(!sensor_gps_timestamp.entries.empty())
        return sensor_gps_timestamp.latest()->first;
    return recording::UNKNOWN_TIME;
}

double NORV_Data::latest_filter_time() const
{
    if(!filter_shared_gps_timestamp.entries.empty())
        return filter_shared_gps_timestamp.latest()->first;
    if(!filter_timestamp.entries.empty())
        return filter_timestamp.latest()->first;
    return recording::UNKNOWN_TIME;
}

double NORV_Data::latest_receiver_time(GNSSID receiver) const
{
    if(!gnss_shared_gps_timestamp[receiver].entries.empty())
        return recording::gpsSeconds(gnss_shared_gps_timestamp[receiver].latest()->second);
    if(!gnss_gps_time[receiver].entries.empty())
        return recording::gpsSeconds(gnss_gps_time[receiver].latest()->second);
    return recording::UNKNOWN_TIME;
}
