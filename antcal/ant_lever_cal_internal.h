// The calibration engine: one object per run, created by the worker as one
// of its data sources. It owns the rings, the run's recording and its output
// files, copies the caller's configuration, runs the initialisation and
// calibration loops and moves complete device records from the source's
// store into its rings.
#pragma once

#include <cmath>

#include <cstdint>
#include <fstream>
#include <memory>
#include <string>

#include "antcal/ant_lever_cal.h"
#include "antcal/ant_lever_cal_buffers.h"
#include "antcal/ant_lever_cal_nav.h"
#include "app/file_replace.h"
#include "recording/norv_data.h"

namespace AntCal {

// Host times are non-negative seconds that fit the engine's u64 counters.
inline bool antcal_host_time_usable(double t)
{
    return t >= 0.0 && t < 18446744073709551616.0;
}

// The whole seconds of a host time; 0 for one that is not usable, so that
// the conversion is defined for every value.
inline uint64_t antcal_host_seconds(double t)
{
    return antcal_host_time_usable(t) ? uint64_t(t) : 0;
}

// A filter matrix: elements row by row inside the engine's one filter block.
struct ekf_mat_t
{
    double*  data = nullptr;
    uint32_t rows = 0;
    uint32_t cols = 0;
    double&  at(uint32_t r, uint32_t c) const { return data[size_t(r) * cols + c]; }
};

// Navigation snapshot handed to the antenna model.
struct ekf_err_ins_meas_t
{
    double rate[3];
    double pos[3];
    double vel[3];
    double att[9];
};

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
        static constexpr uint64_t GNSS_MASK   = ANTCAL_GNSS_CAPACITY - 1; // a time span, as the engine's ring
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
    bool filter_init_attitude(double* att, double* att_sigma, bool& heading_found, bool& level_found,
                              uint8_t mode, const double* given, const double* given_sigma, bool given_full);
    bool filter_init_attitude_pitch_roll(double& pitch, double& roll, double& pitch_sigma, double& roll_sigma,
                                         double speed);
    bool filter_init_attitude_heading(double& heading, double& heading_sigma, double speed, double speed_sigma,
                                      double north, double east);
    bool filter_init_location(double* pos, double* vel, double* att_matrix, double& pos_sigma, double& vel_sigma,
                              double& att_sigma, bool& started, bool& found, const double* att,
                              const double* att_sigmas);
    bool filter_init_location_corr(double* pos, double* vel, double& pos_sigma, double& vel_sigma,
                                   const AntCalSampleGNSS& gnss, const AntCalSampleTime& time,
                                   const double* att_matrix, const double* gravity, const double* earth_rate,
                                   const double* arm, const double* arm_sigma);
    void filter_init_finalize(const double* pos, const double* vel, const double* att_matrix, double pos_sigma,
                              double vel_sigma, double att_sigma);
    bool filter_init();

    // Error-state filter.
    bool filter_minor(uint64_t index);
    bool filter_major(uint64_t index, uint64_t gnss1, uint64_t gnss2);
    bool filter_update_state_jac(uint64_t index);
    bool filter_update_meas_jac(uint64_t index, uint64_t gnss1, uint64_t gnss2);
    bool filter_update_meas_jac_arm(uint8_t arm_block, uint8_t pos_meas, uint8_t vel_meas, uint8_t pos_noise,
                                    uint8_t vel_noise, const AntCalSampleTime& time_g,
                                    const AntCalSampleMinorCycle::AntCalIntegral::Body& body_g,
                                    const AntCalSampleMinorCycle::AntCalIntegral::Arm& arm_g,
                                    const ekf_err_ins_meas_t& ins_g, const AntCalSampleTime& time_a,
                                    const AntCalSampleMinorCycle::AntCalIntegral::Body& body_a,
                                    const AntCalSampleMinorCycle::AntCalIntegral::Arm& arm_a,
                                    const ekf_err_ins_meas_t& ins_a, const AntCalSampleGNSS& gnss,
                                    const double* gravity, const double* earth_rate,
                                    const double* lever); // arm, antenna position, velocity
    void filter_apply_correction(uint64_t index);
    bool filter_feedback(uint64_t index, bool updated, bool& unused);
    void filter_stationary_mode();
    bool filter_is_stationary_gnss_vel() const { return false; }
    bool filter_is_stationary_gnss_ang() const { return false; }
    void filter_step(bool& stalled, bool& end_phase);
    void publish_estimates();
    void update_estimate_const(uint64_t index);

    // Result records in the run's recording.
    void filter_write(uint64_t index, bool major);
    void filter_write_ins(uint64_t index, bool with_uncertainty);
    void filter_write_ins_unc(uint64_t index, const double* ned_att);
    void filter_write_settings(uint64_t index, double time);
    void filter_write_residual();

    // Block accessors; a block number at or beyond the configured count is refused.
    bool ekf_err_set_state_jacobian_id3(uint8_t r, uint8_t c) const;
    bool ekf_err_set_state_jacobian_diag3(uint8_t r, uint8_t c, double v) const;
    bool ekf_err_set_state_jacobian_cross3(uint8_t r, uint8_t c, const double* w) const;
    bool ekf_err_set_state_jacobian_crossPlusId3(uint8_t r, uint8_t c, const double* w) const;
    bool ekf_err_set_state_jacobian_mat3(uint8_t r, uint8_t c, const double* m) const;
    bool ekf_err_set_process_noise_jacobian_id3(uint8_t r, uint8_t c) const;
    bool ekf_err_set_process_noise_jacobian_diag3(uint8_t r, uint8_t c, double v) const;
    bool ekf_err_set_process_noise_jacobian_mat3(uint8_t r, uint8_t c, const double* m) const;
    bool ekf_err_set_measurement_jacobian_id3(uint8_t r, uint8_t c) const;
    bool ekf_err_set_measurement_jacobian_diag3(uint8_t r, uint8_t c, double v) const;
    bool ekf_err_set_measurement_jacobian_cross3(uint8_t r, uint8_t c, const double* w) const;
    bool ekf_err_set_measurement_jacobian_crossPlusId3(uint8_t r, uint8_t c, const double* w) const;
    bool ekf_err_set_measurement_jacobian_mat3(uint8_t r, uint8_t c, const double* m) const;
    bool ekf_err_set_state_covariance_diag3_sigma(uint8_t b, double sigma) const;
    bool ekf_err_set_state_covariance_diag3_sigma3(uint8_t b, const double* sigma) const;
    bool ekf_err_set_process_noise_covariance_diag(uint8_t b, const double* v) const;
    bool ekf_err_set_process_noise_covariance_diag3(uint8_t b, double v) const;
    bool ekf_err_set_process_noise_covariance_diag3_sigma(uint8_t b, double sigma) const;
    bool ekf_err_set_observation_noise_covariance_diag3_sigma(uint8_t b, double sigma) const;
    bool ekf_err_get_state_vec(uint8_t b, double* v) const;
    bool ekf_err_set_state_vec(uint8_t b, const double* v) const;
    bool ekf_err_get_meas_obs_vec(uint8_t b, double* v) const;
    bool ekf_err_set_meas_obs_vec(uint8_t b, const double* v) const;
    bool ekf_err_get_meas_model_vec(uint8_t b, double* v) const;
    bool ekf_err_set_meas_model_vec(uint8_t b, const double* v) const;
    bool ekf_err_get_residual_vec(uint8_t b, double* v) const;
    bool ekf_err_get_state_covariance_diag3_sigma3(uint8_t b, double* v) const;
    bool ekf_err_get_state_covariance_mat3(uint8_t b1, uint8_t b2, double* m) const;
    bool ekf_err_get_meas_covariance_diag3_sigma3(uint8_t b, double* v) const;
    bool ekf_err_get_obs_noise_covariance_diag3_sigma3(uint8_t b, double* v) const;
    void   ekf_err_set_state_jacobian_elem(uint8_t r, uint8_t c, double v) const { F.at(r, c) = v; }
    void   ekf_err_set_process_noise_jacobian_elem(uint8_t r, uint8_t c, double v) const { G.at(r, c) = v; }
    void   ekf_err_set_measurement_jacobian_elem(uint8_t r, uint8_t c, double v) const { H.at(r, c) = v; }
    void   ekf_err_set_state_covariance_elem_sigma(uint8_t i, double s) const { P.at(i, i) = s * s; }
    void   ekf_err_set_process_noise_covariance_elem(uint8_t i, double v) const { Q.at(i, i) = v; }
    void   ekf_err_set_process_noise_covariance_elem_sigma(uint8_t i, double s) const { Q.at(i, i) = s * s; }
    void   ekf_err_set_observation_noise_covariance_elem_sigma(uint8_t i, double s) const { R.at(i, i) = s * s; }
    double ekf_err_get_meas_covariance_elem_sigma(uint8_t i) const;
    double ekf_err_get_obs_noise_covariance_elem_sigma(uint8_t i) const;
    double ekf_err_get_state_covariance_elem(uint8_t i, uint8_t j) const;
    double ekf_err_get_state_covariance_elem_sigma(uint8_t i) const;
    void   ekf_err_zero_state() const;
    // Inverts S through LDL^T; false when a pivot is not positive and finite.
    bool ekf_invert_innovation();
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
    // The order log, through the one writer; records gather in the buffer
    // and go out in blocks (flush_log()).
    Utility::FileSystem::StreamingFile log_file;
    std::string                    log_buffer;
    // Writes the buffered order records; notes the first failure.
    void flush_log();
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
    // Averaging each sample's increments with the previous one's moves them
    // half a sample later than the interval they are integrated over: a
    // 5 ms lag at 100 Hz, several centimetres of lever arm at walking pace in
    // turns. The raw increments belong to their own interval.
    bool     use_mid_increments       = false;
    // Set when a sensor time went backwards or stood still with new data:
    // the integration has nothing to span it with, and the run ends, while
    // initialising as while calibrating (a step that stays would leave the
    // sensor and the receivers apart by it for the whole drive).
    bool     time_went_back           = false;
    // Samples left out because their time repeats the one before (a packet
    // delivered or recorded twice): the sensor's and each receiver's.
    uint64_t repeated_sensor_count    = 0;
    uint64_t repeated_gnss_count[2]   = {0, 0};
    // The same for a receiver's time, and a receiver epoch that states an
    // accuracy of zero (or no number): the updates would skip every such
    // epoch and leave an arm nothing measured. Either ends the calibration.
    bool     gnss_time_went_back      = false;
    bool     gnss_accuracy_invalid    = false;
    // A recording's receiver epoch after which the file's next one is
    // earlier, or the same time with other data, set by the recorded source
    // and taken by the next buffered epoch of that receiver.
    bool     gnss_jump_pending[2]     = {false, false};
    // Set by the recorded source for a receiver epoch the device's own time
    // jump back filed among earlier ones; the next buffered epoch takes it
    // as the device's time going back.
    bool     device_jump_pending      = false;
    // Each receiver's interval, to tell its time stepping back by less than
    // an interval (the stream still increases, but every epoch from there on
    // is stamped early against the sensor) from a change of its rate: an
    // interval shorter than the receiver's is a step unless one of the next
    // two is as short (the faster rate); a slower rate is learnt once two
    // intervals in a row agree.
    struct GnssIntervalWatch
    {
        double nominal  = HUGE_VAL;
        double previous = HUGE_VAL;
        double before   = HUGE_VAL; // the interval a short one fell below
        int    pending  = 0;        // intervals still to see after a short one
    };
    GnssIntervalWatch gnss_interval_watch[2];
    uint64_t pending_minor_cycles     = 0;
    // Why the source has nothing to calibrate from, for the outcome text;
    // empty when it has or says nothing.
    std::string source_error;
    // What the initialisation waits for when the receivers' stated accuracy
    // alone holds it: the position (m) or velocity (m/s) uncertainty it got,
    // with the receiver's share of a position; 0 when nothing of the kind.
    double   init_wait_position       = 0.0;
    double   init_wait_position_gnss  = 0.0;
    double   init_wait_velocity       = 0.0;

    // Filter state.
    enum StateBlock : uint8_t { BLK_POS, BLK_VEL, BLK_ATT, BLK_ACC_BIAS, BLK_GYR_BIAS, BLK_ARM1, BLK_ARM2 };
    uint8_t est_pos = 1, est_vel = 1, est_att = 1, est_acc_bias = 1, est_gyr_bias = 1, est_arm1 = 1, est_arm2 = 1;
    uint8_t meas_pos1 = 1, meas_vel1 = 1, meas_pos2 = 1, meas_vel2 = 1;
    uint8_t state_block[7]   = {7, 7, 7, 7, 7, 7, 7};
    uint8_t noise_block[4]   = {4, 4, 4, 4}; // accelerometer, gyro, their bias walks
    uint8_t meas_block[4]    = {4, 4, 4, 4}; // position 1, velocity 1, position 2, velocity 2
    uint8_t state_blocks = 0, noise_blocks = 0, meas_blocks = 0;
    bool    correct_block[7] = {true, true, true, true, true, true, true};
    std::unique_ptr<double[]> filter_storage;
    ekf_mat_t x, x_prior, P, P_prior, P_post, F, G, Q, H, R, S, K, z, h, r, z_copy, excess;
    ekf_mat_t PHt, FP, GQ, GQGt, S_inv, L, Dinv, Linv;
    double  solution[7][9] = {};   // corrected position, velocity, attitude, biases, arms
    double  solution_sigma[7][3] = {};
    double  gnss_epoch[2] = {};    // GNSS epochs used by the last measurement update
    double  meas_time = 0.0;
    double  next_major_time = 0.0, major_sample_time = 0.0, processed_time = 0.0;
    uint64_t major_index = 0, done_index = 0, gnss1_index = 0, gnss2_index = 0;
    double  init_state[15] = {};
    double  init_sigma[9] = {2.5, 2.5, 2.5, 0.1, 0.1, 0.1, 0.0017453, 0.0017453, 0.0017453};
    double  nominal_state[15] = {};
    double  nominal_sigma[9] = {2.5, 2.5, 2.5, 0.1, 0.1, 0.1, 0.0017453, 0.0017453, 0.0017453};
    double  estimate[8][3] = {{0, 0, 0}, {0, 0, 0}, {0, 0, 0}, {0, 0, 0}, {0.1, 0.1, 0.1}, {0.1, 0.1, 0.1},
                              {0.0098, 0.0098, 0.0098}, {0.00017453, 0.00017453, 0.00017453}};
    ekf_estimate_const_t estimate_const{};
    double  ground_move_threshold = 1000000.0;
    double  accel_noise_density = 3.8416e-08, gyro_noise_density = 1.7995e-09;
    double  acc_bias_limit = 0.098, gyr_bias_limit = 0.0017453, arm_limit = 10.0, arm_separation_limit = 5.0;
    bool    absolute_arm_output = true;
    // Driving guidance.
    double  feedback_elapsed = 0.0, turn_sum_right = 0.0, turn_sum_left = 0.0;
    double  turn_target = 6.283185307179586, turn_balance_limit = 1.5707963267948966;
    double  turn_rate_min = 0.017453292519943295, turn_rate_window = 4.0;
    uint8_t feedback_turn_count = 1, feedback_turn_balance = 1, feedback_turn_rate = 1;
    bool    stationary_gnss_vel = false, stationary_gnss_ang = false;
    // Initialisation thresholds.
    double  level_speed_max = 0.5, level_variance_max = 0.05 * 0.05, heading_speed_min = 2.0;
    double  velocity_sigma_max = 0.5, position_sigma_max = 2.5;
    bool    init_sigma_from_location = true;
    double  accel_noise_sigma = 0.1, gyro_noise_sigma = 0.000128;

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
    bool gnss_time_checked(DataStore& store, int receiver);
    void gnss_time_check(int receiver, uint64_t slot);
    // GNSS 1 (receiver 0) or GNSS 2 (receiver 1) during initialisation.
    bool gnss_init(DataStore& store, int receiver);

    bool construct_ok     = true;
    bool log_failed_noted = false;
};

} // namespace AntCal
