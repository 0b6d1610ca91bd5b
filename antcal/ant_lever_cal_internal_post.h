// The recorded-file source: replays a recording's sensor, GNSS and filter
// data into the engine's store, either by the replay clock (the sensor
// drives) or, with the run's order log beside the recording, in the order
// the recording run took its streams.
#pragma once

#include <fstream>
#include <memory>
#include <utility>
#include <vector>

#include "antcal/ant_lever_cal_internal.h"
#include "antcal/ant_lever_cal_streams.h"

namespace AntCal {

class AntLeverCal_Internal_Post : public AntLeverCal_Internal
{
public:
    explicit AntLeverCal_Internal_Post(AntLeverCal_Internal_Settings* settings);
    ~AntLeverCal_Internal_Post() override;

    bool ready() override;
    bool get_settings() override;
    bool stream_active() override;
    bool stream_update() override;
    bool stream_buffer_init() override { return AntLeverCal_Internal::stream_buffer_init(store); }
    bool stream_buffer_cal() override { return AntLeverCal_Internal::stream_buffer_cal(store); }
    bool stream_buffer_cal_start() override;

    void destroy();
    // The ordered replay's check of the order log's trailer; -1 until an
    // ordered replay has ended.
    int ordered_checksum() const { return checksum; }

    ekf_stream_sensor_t        sensor_stream{};
    ekf_stream_gnss_t          gnss1_stream{};
    ekf_stream_gnss_t          gnss2_stream{};
    ekf_stream_filter_t        filter_stream{};
    std::unique_ptr<NORV_Data> recording;
    std::ifstream              order_log;
    std::string                order_log_name; // its file name, for an error
    std::ifstream              settings_file;
    std::string                settings_path;
    uint64_t                   log_records      = 0;
    uint64_t                   post_sensor_count = 0;
    uint64_t                   post_gnss1_count  = 0;
    uint64_t                   post_gnss2_count  = 0;
    uint64_t                   post_filter_count = 0;
    double                     time_now    = 0.0;
    double                     sensor_next = 0.0;
    double                     gnss1_next  = 0.0;
    double                     gnss2_next  = 0.0;
    double                     filter_next = 0.0;
    bool                       active        = false;
    bool                       sensor_active = false;
    bool                       gnss1_active  = false;
    bool                       gnss2_active  = false;
    bool                       filter_active = false;
    DataStore                  store;
    // Sensor times after which the file's next sensor time is earlier or the
    // same, ascending, and the next of them the replay has not passed.
    std::vector<double>        sensor_time_jumps;
    size_t                     next_time_jump = 0;
    std::vector<std::pair<double, double>> sensor_jump_spans;
    // The same for each receiver's times.
    std::vector<double>        gnss_time_jumps[2];
    size_t                     next_gnss_time_jump[2] = {0, 0};

private:
    void update_sensor(bool follow, double host);
    void update_gnss(ekf_stream_gnss_t& stream, int code, bool follow, double host);
    void update_filter(bool follow, double host);
    void end_ordered_replay();

    int checksum = -1;
};

} // namespace AntCal
