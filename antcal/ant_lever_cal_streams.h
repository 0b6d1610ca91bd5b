// Readers over one data set of a recording (sensor, one GNSS receiver, the
// filter) and the writers that copy their entries into another recording.
// A reader delivers only the first run of valid timestamps in one week whose
// time of week does not go back; entries of a set are matched by index.
#pragma once

#include <cstdint>

#include "antcal/ant_lever_cal_buffers.h"
#include "recording/norv_data.h"

namespace AntCal {

// Index bounds and read position shared by the three kinds of reader. It holds a plain pointer and
// has no destructor, so the recording must outlive the stream. A copied stream gets its own
// position but reads the same series.
struct ekf_stream_common_t
{
    uint64_t                                     first_index = 0;
    uint64_t                                     cursor      = 0;
    uint64_t                                     sync_index  = 0;
    uint64_t                                     end_index   = 0;
    // Null until a set is attached, so a default-made stream has nothing to read.
    Timeseries<norv::data_shared::GpsTimestamp>* timestamps  = nullptr;
};

// One index stands for the timestamp, the velocity increment and the angle increment together. An
// entry missing from one series would shift its later entries against the timestamps.
struct ekf_stream_sensor_t
{
    ekf_stream_common_t                          common;
    Timeseries<norv::data_sensor::DeltaVelocity>* delta_velocity = nullptr;
    Timeseries<norv::data_sensor::DeltaTheta>*    delta_theta    = nullptr;
};

struct ekf_stream_gnss_t
{
    ekf_stream_common_t                     common;
    Timeseries<norv::data_gnss::PosEcef>*   pos_ecef = nullptr;
    Timeseries<norv::data_gnss::VelEcef>*   vel_ecef = nullptr;
    Timeseries<norv::data_gnss::PosLlh>*    pos_llh  = nullptr;
    Timeseries<norv::data_gnss::VelNed>*    vel_ned  = nullptr;
    // Code that dereferences this pointer has to test it first, even when the position and
    // velocity series are there.
    Timeseries<norv::data_gnss::FixInfo>*   fix_info = nullptr; // null when empty
    int32_t                                 gnss_id  = 0;
};

// The series fill at two rates: filter_write_ins adds a state entry on each call that saves, but
// uncertainties only when it is asked to. An index therefore fits timestamps and states, while an
// uncertainty has to be looked up by time.
struct ekf_stream_filter_t
{
    ekf_stream_common_t                                   common;
    Timeseries<norv::data_filter::EcefPos>*               ecef_pos         = nullptr;
    Timeseries<norv::data_filter::EcefPosUncertainty>*    ecef_pos_unc     = nullptr;
    Timeseries<norv::data_filter::EcefVel>*               ecef_vel         = nullptr;
    Timeseries<norv::data_filter::EcefVelUncertainty>*    ecef_vel_unc     = nullptr;
    Timeseries<norv::data_filter::PositionLlh>*           position_llh     = nullptr;
    Timeseries<norv::data_filter::PositionLlhUncertainty>* position_llh_unc = nullptr;
    Timeseries<norv::data_filter::VelocityNed>*           velocity_ned     = nullptr;
    Timeseries<norv::data_filter::VelocityNedUncertainty>* velocity_ned_unc = nullptr;
    Timeseries<norv::data_filter::EulerAngles>*           euler_angles     = nullptr;
    Timeseries<norv::data_filter::EulerAnglesUncertainty>* euler_angles_unc = nullptr;
};

struct ekf_stream_data_common_t
{
    uint64_t index = 0;
    double   time  = 0.0;
    double   tow   = 0.0;
    uint16_t week  = 0;
};

struct ekf_stream_data_sensor_t
{
    ekf_stream_data_common_t common;
    double                   delta_velocity[3] = {};
    double                   delta_theta[3]    = {};
};

// There are no valid flags here, so a field left unfilled reads as 0.0, just like a measured zero.
// The receiver is not stored either, which is why ekf_stream_gnss_write_custom takes it as an
// argument.
struct ekf_stream_data_gnss_t
{
    ekf_stream_data_common_t common;
    double ecef_position[3] = {};
    double ecef_position_accuracy = 0.0;
    double ecef_velocity[3] = {};
    double ecef_velocity_accuracy = 0.0;
    double latitude = 0.0, longitude = 0.0, height_ellipsoid = 0.0, height_msl = 0.0;
    double horizontal_accuracy = 0.0, vertical_accuracy = 0.0;
    double ned_velocity[3] = {};
    double speed = 0.0, ground_speed = 0.0, speed_accuracy = 0.0, heading = 0.0, heading_accuracy = 0.0;
};

struct ekf_stream_data_filter_t
{
    ekf_stream_data_common_t common;
    double ecef_pos[3] = {}, ecef_pos_unc[3] = {};
    double ecef_vel[3] = {}, ecef_vel_unc[3] = {};
    double position_llh[3] = {}, position_llh_unc[3] = {};
    double velocity_ned[3] = {}, velocity_ned_unc[3] = {};
    double euler_angles[3] = {}, euler_angles_unc[3] = {};
};

bool ekf_stream_common_timestamp_valid(const norv::data_shared::GpsTimestamp& timestamp);
// start_time is a non-const reference: the caller must pass a variable and expect that it may
// change.
bool ekf_stream_common_init(ekf_stream_common_t& stream, Timeseries<norv::data_shared::GpsTimestamp>* timestamps,
                            double& start_time);
bool ekf_stream_common_ready(const ekf_stream_common_t& stream);
bool ekf_stream_common_sync(ekf_stream_common_t& stream, double time, double& found);
bool ekf_stream_common_get_time_next(const ekf_stream_common_t& stream, double& time);
// The stream is const here, as it is for the ready, next-time and write functions, so a call
// leaves the read position alone. Moving it takes a function with a non-const stream: init, sync,
// revert or advance.
bool ekf_stream_common_get_data(const ekf_stream_common_t& stream, ekf_stream_data_common_t& data, double limit);
void ekf_stream_common_parse_gps_timestamp(ekf_stream_data_common_t& data,
                                           const norv::data_shared::GpsTimestamp& timestamp, double time,
                                           uint64_t index);
bool ekf_stream_common_revert(ekf_stream_common_t& stream);
bool ekf_stream_common_advance(ekf_stream_common_t& stream);

bool ekf_stream_sensor_init(ekf_stream_sensor_t& stream, NORV_Data& recording, double& start_time);
bool ekf_stream_gnss_init(ekf_stream_gnss_t& stream, NORV_Data& recording, double& start_time, GNSSID receiver);
bool ekf_stream_filter_init(ekf_stream_filter_t& stream, NORV_Data& recording, double& start_time);
bool ekf_stream_sensor_ready(const ekf_stream_sensor_t& stream);
bool ekf_stream_gnss_ready(const ekf_stream_gnss_t& stream);
bool ekf_stream_filter_ready(const ekf_stream_filter_t& stream);
bool ekf_stream_sensor_get_data(const ekf_stream_sensor_t& stream, ekf_stream_data_sensor_t& data, double limit);
bool ekf_stream_gnss_get_data(const ekf_stream_gnss_t& stream, ekf_stream_data_gnss_t& data, double limit);
bool ekf_stream_filter_get_data(const ekf_stream_filter_t& stream, ekf_stream_data_filter_t& data, double limit);

// The uncertainty of the last entry strictly earlier than the time (zero,
// flags included, when there is none); moves the series' insert cursor.
template<class T>
T ekf_stream_uncertainty_before(Timeseries<T>& series, double time)
{
    // An empty series has no entry to step back to, so the zero value is returned before any
    // look-up.
    if(series.entries.empty())
        return T{};
    // With entries at 10.0, 10.1 and 10.2, a time of 10.25 yields the 10.2 entry, but a time of
    // 10.1 yields the one at 10.0. An uncertainty recorded at the same time as a state is
    // therefore not the one found for that state.
    auto position = series.locate(time); // first entry not earlier than the time
    // The first entry is already at or after the time; stepping back from it would leave the
    // series.
    if(position == series.entries.begin())
        return T{};
    // Returned by value, so the result stays good when the series later grows.
    return (position - 1)->second;
}

// The filter records of entry n as recorded, each uncertainty by the look-up
// above; the records of absent series are left as they are.
void ekf_stream_filter_fill(const ekf_stream_filter_t& stream, uint64_t n, AntCalDeviceFilter& out);

bool ekf_stream_sensor_write(const ekf_stream_sensor_t& stream, NORV_Data& target, double limit);
bool ekf_stream_gnss_write(const ekf_stream_gnss_t& stream, NORV_Data& target, double limit);
bool ekf_stream_filter_write(const ekf_stream_filter_t& stream, NORV_Data& target, double limit);
// The custom writers take filled-in values instead of a stream, so a caller can record an entry
// that no reader delivered.
bool ekf_stream_sensor_write_custom(NORV_Data& target, const ekf_stream_data_sensor_t& data);
bool ekf_stream_gnss_write_custom(NORV_Data& target, const ekf_stream_data_gnss_t& data, GNSSID receiver);
bool ekf_stream_filter_write_custom(NORV_Data& target, const ekf_stream_data_filter_t& data);

// The library's debug print hook: prints nothing.
int console_print_debug(const char* format, ...);

} // namespace AntCal
