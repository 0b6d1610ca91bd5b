// Antenna lever-arm calibration: the front object and the settings block a
// caller shares with a run's worker thread. The caller fills the inputs
// (source to gnss2_present); the worker writes the rest while it runs.
#pragma once

#include <cstdint>
#include <thread>

namespace AntCal {

class AntLeverCal
{
public:
    struct Settings
    {
        enum class InitMode : uint8_t
        {
            MOTION         = 0,
            DEVICE_FILTER  = 1,
            USER_ATTITUDE  = 2,
            RECORD_ONLY    = 3,
        };

        // Live run: the connected device; recorded run: the file's path.
        const void* source = nullptr;
        uint8_t     live   = 0;
        uint8_t     stop   = 0;
        double      init_attitude[3]       = {}; // roll, pitch, heading, degrees
        double      init_attitude_sigma[3] = {};
        double      arm1[3]                = {}; // metres, vehicle frame
        double      arm2[3]                = {};
        double      arm1_sigma[3]          = {};
        double      arm2_sigma[3]          = {};
        double      acc_bias[3]            = {}; // m/s^2
        double      gyr_bias[3]            = {}; // rad/s
        double      acc_bias_sigma[3]      = {};
        double      gyr_bias_sigma[3]      = {};
        uint8_t     init_mode              = 0; // InitMode; other values are kept as given
        uint8_t     init_attitude_full     = 0;
        uint8_t     ordered_streams        = 0;
        uint8_t     replay_order           = 0;
        uint8_t     save_config            = 0;
        uint8_t     config_from_recording  = 0;
        uint8_t     save_files             = 0;
        uint8_t     full_rate              = 0;
        uint8_t     gnss1_present          = 0;
        uint8_t     gnss2_present          = 0;

        // Written by the worker.
        int32_t status                = 0; // 1..3 running; 0 ended; below 0 failed
        uint8_t started               = 0;
        uint8_t finished              = 0;
        float   quality               = 0.0f;
        char    status_message[128]   = {};
        char    guidance_message[128] = {};
        double  elapsed               = 0.0;
        double  sensor_interval_mean  = 0.0;
        double  sensor_interval_std   = 0.0;
        uint8_t gnss1_fix_type        = 0;
        double  gnss1_interval_mean   = 0.0;
        double  gnss1_interval_std    = 0.0;
        uint8_t gnss2_fix_type        = 0;
        double  gnss2_interval_mean   = 0.0;
        double  gnss2_interval_std    = 0.0;
        double  result_arm1[3]           = {};
        double  result_arm2[3]           = {};
        double  result_arm1_sigma[3]     = {};
        double  result_arm2_sigma[3]     = {};
        double  result_acc_bias[3]       = {};
        double  result_gyr_bias[3]       = {};
        double  result_acc_bias_sigma[3] = {};
        double  result_gyr_bias_sigma[3] = {};
        uint8_t result_arm1_valid        = 0;
        uint8_t result_arm2_valid        = 0;
        // Per axis of a valid arm: 1 when the drive at least halved its
        // initial uncertainty; 0 when the motion did not show that axis (a
        // level drive the vertical one) and its value is about the initial arm.
        uint8_t result_arm1_observed[3] = {};
        uint8_t result_arm2_observed[3] = {};
    };

    // Run status codes.
    enum Status : int32_t
    {
        STATUS_ENDED          = 0,
        STATUS_STARTING       = 1,
        STATUS_INITIALIZING   = 2,
        STATUS_CALIBRATING    = 3,
        STATUS_NO_ENGINE      = -1,
        STATUS_NO_SOURCE      = -2,
        STATUS_INIT_FAILED    = -3,
        STATUS_CALIBRATE_FAIL = -4,
    };

    // Starts a run on the block: false (nothing changed) while its run is
    // busy. The block must outlive the run.
    bool AntCalBegin(Settings& settings);
    // Whether the run of this block is busy (running, or started and not
    // finished); `status` receives its status code.
    static bool AntCalEnd(const Settings& settings, int32_t* status = nullptr);
    // Asks the block's run to stop.
    static void AntCalStop(Settings& settings);
    // A consistent copy of the block while its run writes it: the caller's
    // inputs, the flags and status, the texts, statistics and results.
    static void AntCalRead(const Settings& settings, Settings& copy);

private:
    std::thread m_worker;
};

// The worker and the caller share the block under this name.
using AntLeverCal_Internal_Settings = AntLeverCal::Settings;

// The worker body of one run; returns the final status.
int AntLeverCalThread(AntLeverCal_Internal_Settings* settings);

} // namespace AntCal
