// The calibration engine: one object per run, created by the worker as one
// of its data sources. It owns the rings, the run's recording and its output
// files, copies the caller's configuration, runs the initialisation and
// calibration loops and moves complete device records from the source's
// store into its rings.
#pragma once

#include <cstdint>
#include <fstream>
#include <memory>
#include <string>

#include "antcal/ant_lever_cal.h"
#include "antcal/ant_lever_cal_buffers.h"
#include "recording/norv_data.h"

namespace AntCal {

// Writes one GNSS device record into receiver slot `receiver` of a recording.
void AntCalDeviceGNSSWrite(NORV_Data& record, const AntCalDeviceGNSS& device, GNSSID receiver);

class AntLeverCal_Internal
{
public:
    // Hand-over rings between a source and the engine.
    struct DataStore
    {
        struct Block;
        std::unique_ptr<Block> block;
        AntCalDeviceSensor*    sensor_devices = nullptr; // 4096
        AntCalDeviceGNSS*      gnss1_devices  = nullptr; // 8
        AntCalDeviceGNSS*      gnss2_devices  = nullptr; // 8
        AntCalDeviceFilter*    filter_devices = nullptr; // 4096
        uint64_t               written[4]     = {};      // sensor, GNSS 1, GNSS 2, filter
        uint64_t               consumed[4]    = {};
        AntCalDeviceSensor     last_sensor{};
        AntCalDeviceGNSS       last_gnss1{};
        AntCalDeviceGNSS       last_gnss2{};
        AntCalDeviceFilter     last_filter{};

        static constexpr uint64_t SENSOR_MASK = 0xFFF;
        static constexpr uint64_t GNSS_MASK   = 7;
        static constexpr uint64_t FILTER_MASK = 0xFFF;

        DataStore();
        ~DataStore();
        DataStore(const DataStore&)            = delete;
        DataStore& operator=(const DataStore&) = delete;
    };

    explicit AntLeverCal_Internal(AntLeverCal_Internal_Settings* settings);
    virtual ~AntLeverCal_Internal();
    AntLeverCal_Internal(const AntLeverCal_Internal&)            = delete;
    AntLeverCal_Internal& operator=(const AntLeverCal_Internal&) = delete;

    virtual bool ready();
    virtual bool get_settings();
    virtual bool stream_active() = 0;
    virtual bool stream_update() { return true; }
    virtual bool stream_paused() { return false; }
    virtual bool stream_paused_continue() { return false; }
    virtual bool stream_buffer_init() = 0;
    virtual bool stream_buffer_cal()  = 0;
    virtual bool stream_buffer_init_start() { return true; }
    virtual bool stream_buffer_cal_start() { return true; }
    virtual bool stream_buffer_init_complete() { return true; }
    virtual bool stream_buffer_cal_complete() { return true; }

    // The one engine of the process: none while another run holds the slot
    // or when construction failed (a run folder that cannot be made).
    static AntLeverCal_Internal* ctor(AntLeverCal_Internal_Settings* settings);
    static void                  dtor(AntLeverCal_Internal* engine);

    bool init_devices(bool& stop_seen, bool& receivers_lost);
    bool filter_init_devices(uint8_t init_mode);
    bool filter_init_attitude();
    bool filter_init();
    bool calibrate(bool& stop_seen, bool& stalled);
    bool cleanup();

    // Stream buffering: at most one record of each stream per call.
    uint8_t stream_buffer_common(DataStore& store, bool& sensor, bool& gnss1, bool& gnss2, bool& filter,
                                 uint8_t order[4]);
    bool    stream_buffer_init(DataStore& store);
    bool    stream_buffer_cal(DataStore& store);
    bool    stream_buffer_init_sensor(DataStore& store);
    bool    stream_buffer_init_gnss1(DataStore& store);
    bool    stream_buffer_init_gnss2(DataStore& store);
    bool    stream_buffer_init_filter(DataStore& store);
    bool    stream_buffer_cal_sensor(DataStore& store);
    bool    stream_buffer_cal_gnss1(DataStore& store);
    bool    stream_buffer_cal_gnss2(DataStore& store);
    bool    stream_buffer_cal_filter(DataStore& store);

    void update_quality_stats(double phase_start) const;
    void update_quality_init();
    void update_quality_cal();

    // Whether the constructor made everything the run needs.
    bool constructed() const { return construct_ok; }

    AntLeverCal_Internal_Settings* settings;
    std::string                    date_text;
    std::string                    time_text;
    std::string                    file_base;
    std::string                    output_dir;
    std::unique_ptr<NORV_Data>     record;
    NORV_Data*                     record_out = nullptr;
    std::ofstream                  log_stream;
    uint64_t                       log_record_count = 0;
    uint64_t                       sensor_count     = 0;
    uint64_t                       gnss1_count      = 0;
    uint64_t                       gnss2_count      = 0;
    uint64_t                       filter_count     = 0;
    float                          quality_smoothing   = 0.05f;
    float                          init_quality_target = 0.0f;
    float                          init_quality        = 0.0f;
    float                          cal_quality_target  = 0.0f;
    float                          cal_quality         = 0.0f;
    std::string                    status_text;
    std::string                    guidance_text;
    AntCalBuffer                   buffer;
    uint8_t                        gnss1_enabled    = 0;
    uint8_t                        gnss2_enabled    = 0;
    double                         major_interval   = 0.5;
    double                         init_start_time  = 0.0;
    double                         filter_start_time = 0.0;
    uint8_t                        init_gnss1        = 0;
    uint8_t                        init_gnss2        = 0;
    // arm1, arm2, acc_bias, gyr_bias, then their standard deviations.
    double config[8][3] = {{0, 0, 0},
                           {0, 0, 0},
                           {0, 0, 0},
                           {0, 0, 0},
                           {0.1, 0.1, 0.1},
                           {0.1, 0.1, 0.1},
                           {0.0098, 0.0098, 0.0098},
                           {0.00017453, 0.00017453, 0.00017453}};
    double devices_min_time = 30.0;

    // Stream buffering.
    bool     gnss1_time_seen          = false;
    bool     gnss2_time_seen          = false;
    double   gnss1_start_time         = 0.0;
    double   gnss2_start_time         = 0.0;
    double   filter_stream_start_time = 0.0;
    uint64_t init_start_host          = 0;
    uint64_t gnss1_start_host         = 0;
    uint64_t gnss2_start_host         = 0;
    uint64_t filter_stream_start_host = 0;
    bool     split_minor_cycles       = false;
    bool     use_mid_increments       = true;
    uint64_t pending_minor_cycles     = 0;

    // Initialisation working values.
    double  init_attitude[3]       = {};
    double  init_attitude_sigma[3] = {};
    uint8_t init_mode              = 0;
    uint8_t init_attitude_full     = 0;

protected:
    // The path of a run file: output_dir + file_base + suffix.
    std::string run_file(const char* suffix) const { return output_dir + file_base + suffix; }
    void        publish_texts();
    void        log_write_failed(const std::string& path, const char* what);

private:
    bool make_run_folder();
    void sensor_append(DataStore& store, bool integrate);
    // GNSS 1 (receiver 0) or GNSS 2 (receiver 1) during initialisation.
    bool gnss_init(DataStore& store, int receiver);

    bool construct_ok     = true;
    bool log_failed_noted = false;
};

} // namespace AntCal
