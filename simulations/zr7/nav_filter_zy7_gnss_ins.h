// GNSS/INS error-state filter of the ZR7 library. A minor cycle per IMU
// sample integrates the strapdown solution; every 200 ms a major cycle works
// on frozen copies of settings, states and queued samples, estimates the
// error states as keyed unknowns of a square-root information system and
// hands the corrections back to the next minor cycle. Everything is
// fixed-capacity: nothing allocates after construction (residual records
// aside, which only record_residuals switches on).
#pragma once

#include <array>
#include <cstdint>
#include <initializer_list>
#include <utility>

#include "protocol/generated/data_filter.h"
#include "simulations/navmath/earth_model.h"
#include "simulations/navmath/gps_clock_model.h"
#include "simulations/navmath/imu_sample_buffer.h"
#include "simulations/navmath/keyed.h"
#include "simulations/navmath/linear_system.h"
#include "simulations/navmath/magnetic_declination.h"
#include "simulations/navmath/preintegration.h"
#include "simulations/navmath/ring_buffer.h"
#include "simulations/zr7/sampled.h"

// Live and snapshot copies of one set: the minor cycle writes live, the
// major cycle works on the snapshot taken when it was armed.
template<class T>
struct Cacheable
{
    T                live;
    T                snapshot;
    Navigation::Time snapshot_time;
    // Nanoseconds between the last two snapshots. The first one after a reset is counted from a
    // default-constructed time, so it is no cycle length.
    int64_t          snapshot_interval = 0;
    // True only while the snapshot is being overwritten, when its contents can be a mix of two
    // states.
    bool             copying           = false;

    void reset()
    {
        snapshot_time     = Navigation::Time();
        snapshot_interval = 0;
        live              = T();
        snapshot          = T();
    }

    // The interval is worked out before snapshot_time is overwritten: snapshots at 1.0 s and 1.2 s
    // give 200000000 ns. The type's hook comes last because it may alter live: Input empties its
    // live queues there, and doing so before the copy would lose the samples.
    void take_snapshot(const Navigation::Time& t)
    {
        copying  = true;
        snapshot = live;
        copying  = false;
        snapshot_interval = t.ns - snapshot_time.ns;
        snapshot_time     = t;
        T::snapshot_taken(live, snapshot, t);
    }
};

// A GNSS vector sample shows the path of an update: its apply_ method leads to an expected_ model
// for the prediction and derivatives, the rows are written to meas_system, and finish_update
// merges them into system. Both systems are members shared between updates, so updates have to run
// one after another. The models read the snapshot copies and cached_preintegrations, while the
// strapdown integration works on the live copies.
class NavFilterZy7GnssIns
{
public:
    using Vec3   = vec<double, 3u>;
    using Mat3   = vec<double, 9u>;
    using VecEst = Navigation::VectorEstimate<double, 3>;
    using ScalarEstimate = Navigation::ScalarEstimateD;
    using Key    = Optimization::Key;
    using KeyType = Optimization::KeyType;

    // Sources are numbered from 1 to 10, while the arrays kept by source start at 0: entry n - 1
    // belongs to source n, and 0 is not a source.
    static constexpr int     kSources     = 10;
    static constexpr int64_t kStepNs      = 10000000;
    // Twenty steps of 10 ms (kStepNs) make the 200 ms of a major cycle.
    static constexpr int64_t kMajorPeriodSteps = 20;

    // Indicator bits of a measurement record.
    enum : uint8_t
    {
        // The bits add up as a GNSS update proceeds: 0x01 alone is a sample that was turned away,
        // 0x03 one that reached the merge, and 0x07 one whose residuals were high as well.
        kIndicatorEnabled      = 0x01,
        kIndicatorUsed         = 0x02,
        kIndicatorResidualHigh = 0x04,
        kIndicatorConfigError  = 0x10,
    };

    // Filter status flags.
    enum : uint16_t
    {
        // The lowest two bits together hold a value from 0 to 3 and are read with this mask; from
        // 0x0004 on each bit is a flag of its own.
        kConditionMask     = 0x0003,
        kRollPitchWarning  = 0x0004,
        kHeadingWarning    = 0x0008,
        kPositionWarning   = 0x0010,
        kVelocityWarning   = 0x0020,
        kImuBiasWarning    = 0x0040,
    };

    struct MeasurementRecord
    {
        // Seconds into the week. Above 524288 s neighbouring float values are 0.0625 s apart, so
        // samples a few milliseconds apart can show the same time here.
        float   time_of_week = 0;
        uint8_t source       = 0;
        uint8_t type         = 0;
        uint8_t indicator    = 0;
    };

    // Corrections estimated for one source on top of its configured mounting. While active is
    // false, corrected_source_offset and corrected_source_attitude return the configured values
    // alone.
    struct SourceErrorState
    {
        Vec3        offset_error;
        SO3<double> angle_error;
        bool        active = false;
    };

    // Default construction leaves the measurement switches off and the adaptive level at 0, for
    // which select_k_p_q gives a zero exponent and thresholds of 1e9.
    struct Settings
    {
        struct SourceSettings
        {
            // Its tracking_enabled flag decides whether a GNSS position or velocity update
            // estimates the source's offset along with the vehicle states.
            Navigation::SourceConfig config;
            double offset_init_sigma  = 0;
            double angle_init_sigma   = 0;
            double offset_random_walk = 0;
            double angle_random_walk  = 0;
            double offset_bound       = 0;

            SourceSettings() { config.format = Navigation::SourceConfig::FORMAT_EULER; }
        };

        struct Ins
        {
            bool   accel_leveling                 = false;
            double angle_random_walk              = 0;
            double gyro_bias_random_walk          = 0;
            double position_random_walk           = 0;
            double velocity_random_walk           = 0;
            double accel_bias_random_walk         = 0;
            double initial_position_sigma         = 0;
            double initial_velocity_sigma         = 0;
            double initial_attitude_sigma         = 0;
            double initial_accel_bias_sigma       = 0;
            double initial_gyro_bias_sigma        = 0;
            bool   vibration_noise                = false;
            // Chooses between the filtered and the last IMU sample in integrate_ins. That method
            // reads the live settings, so a change acts at its next call without waiting for a
            // snapshot.
            bool   use_filtered_imu               = false;
            // integrate_ins hands this rate, both cutoffs and vibration_tau to the IMU buffer at
            // every call.
            double imu_rate_hz                    = 0;
            double imu_output_cutoff_hz           = 0;
            double vibration_cutoff_hz            = 0;
            double vibration_tau                  = 0;
            double vibration_velocity_coefficient = 0;
            double vibration_position_coefficient = 0;
            Navigation::Attitude user_initial_attitude;
            double  requested_heading          = 0;
            bool    filter_disabled            = false;
            uint8_t heading_alignment_method   = 0;
            uint8_t heading_alignment_selector = 0;
            float   user_initial_heading_deg   = 0;
            float   user_initial_position[3]   = {0, 0, 0};
            float   user_initial_velocity[3]   = {0, 0, 0};
            uint8_t user_initial_frame         = 0;

            VecEst          user_initial_pos_ecef() const;
            Navigation::Llh user_initial_pos_llh() const;
            VecEst          user_initial_vel_ecef() const;
            VecEst          user_initial_vel_ned() const;
        };

        std::array<SourceSettings, kSources> sources;
        float output_lever_arm[3] = {0, 0, 0};
        Ins   ins;
        bool    vertical_gyro              = false;
        double  zero_accel_sigma           = 0;
        bool    vehicle_velocity_meas      = false;
        bool    heading_meas               = false;
        bool    ext_heading_meas           = false;
        bool    angular_zupt               = false;
        double  angular_zupt_threshold     = 0;
        bool    wheeled_vehicle_constraint = false;
        double  odometer_cross_axis_sigma  = 0;
        bool    odometer_meas              = false;
        double  odometer_sf_init_sigma     = 0;
        double  odometer_sf_random_walk    = 0;
        // Switching this off does not skip GNSS positions: they are still recorded and run through
        // the update, but as look-only.
        bool    gnss_pos_meas              = false;
        bool    gnss_vel_meas              = false;
        bool    prefer_gnss_pos_ecef       = false;
        bool    prefer_gnss_vel_ecef       = false;
        // Reaches beyond the carrier updates: while it is on, velocity_look_only can demote GNSS
        // velocity and clock-drift samples.
        bool    gnss_carrier_meas          = false;
        double  kinematic_alignment_min_speed = 0;
        double  clock_drift_init_sigma     = 0;
        double  clock_drift_random_walk    = 0;
        bool    dual_antenna_meas          = false;
        uint8_t position_source            = 0;
        bool    mag_meas[2]                = {false, false};
        uint8_t declination_source         = 0;
        double  manual_declination         = 0;
        double  pressure_bias_init_sigma   = 0;
        double  pressure_bias_random_walk  = 0;
        bool    pressure_meas[2]           = {false, false};
        // Picks one entry of each triple in UpdateKnobs, counted from 1: first thresholds of {10,
        // 4, 2} give 4 at level 2.
        uint8_t adaptive_filter_level      = 0;
        // In seconds. The feedback exponent is divided by it, so an exponent of 1 with a lockup of
        // 10 s becomes 0.1.
        double  adaptive_filter_lockup_s   = 0;
        bool    adaptive_filter_vibration  = false;

        // Settings need no adjustment after the copy, but Cacheable calls this hook for whatever
        // type it holds, so it has to exist.
        static void snapshot_taken(Settings&, Settings&, const Navigation::Time&) {}
    };

    struct States
    {
        struct Ins
        {
            // Time of the INS state. In the snapshot it is the epoch that sample times are related
            // to, and in_time_window refuses samples later than it.
            Navigation::Time           time;
            Navigation::Preintegration preint;
            // Local is the frame in between: vehicle to NED and vehicle to ECEF are not stored but
            // composed from this and q_local_to_ned or q_local_to_ecef.
            Navigation::Attitude       q_veh_to_local;
            // Measured from origin_ecef in local axes; the ECEF position is q_local_to_ecef
            // applied to this vector, plus the origin.
            VecEst                     p_local;
            VecEst                     v_local;
            VecEst                     specific_force;
            VecEst                     accel_veh;
            VecEst                     angular_rate;
            Navigation::Attitude       q_ecef_to_ned;
            Navigation::Attitude       q_local_to_ned;
            Navigation::Attitude       q_local_to_ecef;
            VecEst                     origin_ecef;
            // Component 2 points down. expected_pressure reads it and takes 0 while the estimate
            // is not valid.
            VecEst                     gravity_ned;
            VecEst                     accel_bias;
            VecEst                     gyro_bias;
            double                     heading_sigma = 0;
            bool                       heading_valid = false;
            // Samples that carry a deviation hold rates nothing measured (an
            // IMU gap): the error of the held rate grows with the time held,
            // so the variance it adds to velocity and attitude since the last
            // major cycle is (sigma * held_s)^2 less its value then.
            double                     held_s            = 0;
            double                     held_velocity_var = 0;  // (m/s)^2
            double                     held_angle_var    = 0;  // rad^2

            void reset();
            // Returns the corrected increment and leaves the state alone. preint_from_cached
            // applies it to each result from a non-empty cache, so its callers must not correct a
            // second time.
            Navigation::Preintegration correct_preint_with_bias(const Navigation::Preintegration& p) const;
            // This and the two methods below carry the held state over p without changing it. The
            // measurement models pass an increment that starts at time; one with another start
            // would give a wrong state.
            VecEst                     p_local_at(const Navigation::Preintegration& p) const;
            VecEst                     v_local_at(const Navigation::Preintegration& p) const;
            Navigation::Attitude       q_veh_to_local_at(const Navigation::Preintegration& p) const;
            Navigation::Heading        heading() const;
            void                       set_heading(double h);
            void                       set_pos_ecef(const VecEst& p);
            void                       set_pos_llh(const Navigation::Llh& llh);
            void                       set_vel_ned(const VecEst& v);
            void                       set_vel_ecef(const VecEst& v);
            void                       set_q_local_to_ecef(const Navigation::Attitude& a);
            VecEst                     p_local_to_ecef(const VecEst& p) const;
            // integrate_ins passes only samples that are valid, finite, have a positive dt and are
            // later than time; another caller has to make the same checks.
            void                       push_imu_sample(const Navigation::ImuSample& s);
        };

        std::array<SourceErrorState, kSources> source_errors;
        // common_sample_handling appends to the snapshot's copy, not to the live one.
        RingBuffer<MeasurementRecord, 10>      measurement_records;
        Ins                                    ins;
        ScalarEstimate                         odom_sf_error;
        // The clock update estimates the error of this value. Its valid flag also takes part in
        // velocity_look_only.
        ScalarEstimate                         clock_drift;
        norv::data_filter::MultiAntennaOffsetCorrection            antenna_offset_corrections[2];
        norv::data_filter::MultiAntennaOffsetCorrectionUncertainty antenna_offset_uncertainties[2];
        // Goes into the height-to-pressure model together with the scale height offset;
        // expected_pressure gives a derivative for the bias only.
        ScalarEstimate                         pressure_bias;
        ScalarEstimate                         pressure_scale_height_offset;
        // Set on the snapshot by the hook below; finish_update uses it as the time stamp of the
        // residual log.
        Navigation::Time                       state_time;
        uint16_t                               filter_state    = 0;
        uint16_t                               dynamics_mode   = 0;
        uint16_t                               status_flags    = 0;
        int64_t                                status_timer_ns = 0;

        static void snapshot_taken(States&, States& snapshot, const Navigation::Time& t) { snapshot.state_time = t; }
    };

    template<class T, uint64_t N>
    using Queue = RingBuffer<TimestampedRingBufferElement<T>, N>;
    using VecSample   = Navigation::Sampled<VecEst>;
    using LlhSample   = Navigation::Sampled<Navigation::Llh>;
    using ScalarSample = Navigation::Sampled<ScalarEstimate>;
    using RangeSample = Navigation::Sampled<Navigation::DirectedRange>;

    // New samples gather in the live queues between snapshots; the snapshot's queues are the ones
    // a major cycle works through.
    struct Input
    {
        Navigation::ImuSampleBuffer<100>                 imu;
        Queue<Navigation::Sampled<Navigation::Heading>, 5> heading_queue;
        Queue<VecSample, 5>                              vel_src_queue;
        Queue<ScalarSample, 1>                           odom_speed_queue;
        // A capacity of 1 leaves room for a single sample between two snapshots, against five for
        // headings and source velocities.
        Queue<LlhSample, 1>                              gnss_pos_llh_queue;
        Queue<VecSample, 1>                              gnss_vel_ned_queue;
        Queue<VecSample, 1>                              gnss_pos_ecef_queue;
        Queue<VecSample, 1>                              gnss_vel_ecef_queue;
        // Each element is itself a buffer of range samples, so one entry is a whole group: up to
        // 10 ranges here and 32 in the time-difference queue. The carrier-phase updates take a
        // group through its base class and so do not depend on its capacity.
        Queue<RingBuffer<RangeSample, 10>, 8>            dual_antenna_phase_queue;
        Queue<RingBuffer<RangeSample, 32>, 1>            time_difference_phase_queue;
        Queue<Navigation::Sampled<Navigation::Heading>, 1> dual_antenna_heading_queue;
        Queue<Navigation::Sampled<Navigation::Clk>, 1>   gnss_clock_queue;
        Queue<LlhSample, 1>                              alt_pos_llh_queue;
        Queue<VecSample, 1>                              alt_vel_ned_queue;
        Queue<VecSample, 1>                              alt_pos_ecef_queue;
        Queue<VecSample, 1>                              alt_vel_ecef_queue;
        std::array<Queue<VecSample, 5>, 2>               mag_queues;
        std::array<Queue<ScalarSample, 5>, 2>            pressure_queues;

        void clear_queues();
        // Emptying the live queues after the copy lets a sample reach one snapshot only; otherwise
        // the next cycle would merge it again.
        static void snapshot_taken(Input& live, Input&, const Navigation::Time&) { live.clear_queues(); }
    };

    Cacheable<Settings>                  settings;
    Cacheable<States>                    states;
    Cacheable<Input>                     input;
    // May be null: record and log times then fall back on internal time. The class declares no
    // destructor to delete the model, so its owner has to keep it alive as long as the filter uses
    // it.
    Navigation::GpsClockModel*           clock_model = nullptr;
    Navigation::MagneticDeclination      magnetic_declination;
    RingBuffer<vec<double, 3u>, 100>     accel_history;
    RingBuffer<vec<double, 3u>, 100>     gyro_history;
    RingBuffer<Navigation::Preintegration, 5>  pending_preintegrations;
    // Must stay in ascending time order, oldest first: preint_from_cached searches from the front,
    // and in_time_window takes the first entry's time as its lower limit.
    RingBuffer<Navigation::Preintegration, 40> cached_preintegrations;
    bool             is_running              = true;
    int64_t          step_count              = 0;
    // The GNSS updates key their unknowns with this count plus one. A change between two updates
    // of a cycle would give the same state two different keys.
    int64_t          major_cycle_count       = 0;
    bool             major_cycle_armed       = false;
    bool             in_major_cycle          = false;
    bool             reset_requested         = false;
    bool             heading_reset_requested = false;
    bool             clear_records_requested = false;
    bool             major_cycle_done        = false;
    Navigation::Time arm_time_ns;
    Navigation::Time previous_arm_time_ns;
    int64_t          arm_gps_time_ns = 0;
    Navigation::Time major_cycle_time_ns;
    int64_t          major_cycle_gps_time_ns = 0;
    Settings         default_settings;
    // Room for 80 rows and 64 keys. note_room repeats these two numbers, so they have to change
    // together.
    Optimization::LinearSystem<80, 64> system;
    // Sixteen rows is also the largest size finish_update is instantiated for. The contents last
    // only until the next update clears them.
    Optimization::LinearSystem<16, 64> meas_system;
    double           negated_major_cycle_interval_s = 0;
    Optimization::Residual::ResidualBuffer residuals;
    bool             record_residuals = false;
    double           gp_values[4]     = {0, 0, 0, 0};
    RingBuffer<Optimization::Value, 64> feedback_records;
    // Merges into the main system that found no room for their rows or keys
    // (such a merge is dropped); a health figure for the driver and tests.
    uint64_t refused_merges = 0;

    NavFilterZy7GnssIns() = default;
    NavFilterZy7GnssIns(const NavFilterZy7GnssIns&) = delete;
    NavFilterZy7GnssIns& operator=(const NavFilterZy7GnssIns&) = delete;

    // Settings and cycle.
    void init(Navigation::GpsClockModel& clock);
    void populate_default_settings();
    void step(int64_t time_ns);
    void execute_major_cycle();
    void extract_error_state_estimates();
    void arm_major_cycle();
    void incorporate_major_cycle_updates();
    void propagate_error_states();
    void process_measurements();

    // Initialisation and alignment.
    void execute_reset();
    void initialize_states();
    void execute_gnss_position_alignment();
    void execute_gnss_velocity_alignment();
    void execute_gnss_kinematic_alignment();
    void execute_magnetic_alignment();
    void execute_dual_antenna_alignment();
    void execute_external_heading_alignment();
    void execute_pressure_bias_initialization();

    // Status and low-priority outputs.
    void set_status();
    void compute_low_priority_states();

    // INS integration and shared routines.
    void integrate_ins();
    Navigation::Preintegration preint_from_cached(const Navigation::Time& a, const Navigation::Time& b) const;
    std::pair<const Navigation::SourceConfig*, MeasurementRecord*> common_sample_handling(
        const Navigation::SampledBase& s);
    // The a, b and c triples are first thresholds, second thresholds and exponents for levels 1 to
    // 3. The result holds the exponent, the second and the first threshold, in that order.
    Vec3        select_k_p_q(double a1, double a2, double a3, double b1, double b2, double b3, double c1, double c2,
                             double c3) const;
    // In vehicle axes. An unknown source gives zero, and without a valid configured transform only
    // an active estimated error remains.
    Vec3        corrected_source_offset(uint8_t source) const;
    // Turns source axes into vehicle axes; expected_vel_src takes the conjugate to go the other
    // way.
    SO3<double> corrected_source_attitude(uint8_t source) const;

    // Priors.
    void add_pos_ned_prior();
    void add_vel_ned_prior();
    void add_att_prior();
    void add_head_prior();
    void add_accel_bias_prior();
    void add_gyro_bias_prior();
    void add_clk_drift_prior(uint8_t source);
    void add_pressure_bias_prior();
    void add_odom_sf_error_prior();
    void add_src_offset_prior(uint8_t source);
    void add_src_angle_prior(uint8_t source);
    // The priors of the INS kinds the main system lacks, in the order
    // position, velocity (each when asked), attitude, heading, accel bias.
    void add_missing_ins_priors(bool position, bool velocity);
    // The prior of each listed kind the main system has no column of, in
    // list order (the clock drift on component 0).
    void add_missing_priors(std::initializer_list<KeyType> kinds);

    // Error-state propagation.
    void propagate_gyro_bias_error_states();
    void propagate_accel_bias_error_states();
    void propagate_src_offset_err_states(uint8_t n);
    void propagate_src_angle_err_states(uint8_t n);
    void propagate_pressure_bias_states();
    void propagate_odom_sf_error_states();
    void propagate_clock_drift_error_states();
    void propagate_attitude_error_states();
    void propagate_heading_error_states();
    void propagate_position_error_states();
    void propagate_velocity_error_states();

    // Measurement models (Jacobians are written when the pointer is set).
    Vec3 expected_rel_pos_ecef(const VecEst& measured, const Navigation::SampledBase& s, Mat3* J_pos, Mat3* J_vel,
                               Mat3* J_att, Mat3* J_off, Mat3* J_ab) const;
    Vec3 expected_rel_pos_ecef(const VecSample& s, Mat3* J_pos, Mat3* J_vel, Mat3* J_att, Mat3* J_off,
                               Mat3* J_ab) const;
    // Here s supplies only the sample time and the source number; the measured value comes in
    // separately.
    Vec3 expected_rel_pos_ned(const Navigation::Llh& measured, const Navigation::SampledBase& s, Mat3* J_pos,
                              Mat3* J_vel, Mat3* J_att, Mat3* J_off, Mat3* J_ab) const;
    Vec3 expected_rel_pos_ned(const LlhSample& s, Mat3* J_pos, Mat3* J_vel, Mat3* J_att, Mat3* J_off,
                              Mat3* J_ab) const;
    Vec3 expected_vel_ecef(const Navigation::SampledBase& s, Mat3* J_vel, Mat3* J_att, Mat3* J_off, Mat3* J_ab) const;
    Vec3 expected_vel_ned(const Navigation::SampledBase& s, Mat3* J_vel, Mat3* J_att, Mat3* J_off, Mat3* J_ab) const;
    Vec3 expected_vel_src(const Navigation::SampledBase& s, Mat3* J_vel, Mat3* J_att, Mat3* J_off, Mat3* J_ang,
                          Mat3* J_ab) const;
    // J_x stands before J_att here, while expected_diff_pos_ned lists J_att first. Both are Mat3
    // pointers, so a swapped pair compiles without complaint.
    Vec3 expected_veh_vector_transformed_to_ned(const Vec3& x, const Navigation::Time& t, Mat3* J_x, Mat3* J_att,
                                                Mat3* J_gb) const;
    Vec3 expected_diff_pos_ned(const Navigation::Time& t, uint8_t a, uint8_t b, Mat3* J_att, Mat3* J_off_a,
                               Mat3* J_off_b) const;
    Vec3 expected_ned_vector_transformed_to_veh(const Vec3& x, const Navigation::Time& t, Mat3* J_x, Mat3* J_att,
                                                Mat3* J_gb) const;
    SO3<double> expected_q_veh_to_ned(const Navigation::Time& t, Mat3* J_att, Mat3* J_gb) const;
    double      expected_heading(const Navigation::Time& t, double* dh_dheading, Vec3* dh_dgb) const;
    double      expected_pressure(const Navigation::Time& t, double* dP_ddown, double* dP_dbias) const;
    Vec3        expected_delta_pos_ned(const Navigation::SampledBase& s, Mat3* J0, Mat3* J1, Mat3* J2,
                                       Mat3* J3) const;

    // GNSS position, velocity and clock updates.
    void apply_gnss_pos_ecef_meas(const VecSample& s);
    void apply_gnss_pos_llh_meas(const LlhSample& s);
    void apply_gnss_vel_ecef_meas(const VecSample& s);
    void apply_gnss_vel_ned_meas(const VecSample& s);
    void apply_gnss_clock_drift_meas(const Navigation::Sampled<Navigation::Clk>& s);

    // Carrier-phase updates.
    void apply_time_difference_phase_meas(const RingBufferBase<RangeSample>& group);
    void apply_gnss_dual_antenna_phase_meas(const RingBufferBase<RangeSample>& group);

    // Other aiding updates.
    void apply_mag_vector_meas(const VecSample& s);
    void apply_heading_meas(const Navigation::Sampled<Navigation::Heading>& s);
    void apply_pressure_meas(const ScalarSample& s);
    void apply_vel_src_meas(const VecSample& s, bool estimate_scale_factor, bool look_only);
    void apply_odom_speed_meas(const ScalarSample& s);

    // Constraints.
    void apply_source_frame_error_constraints();
    void apply_zero_accel_constraint();
    void apply_angular_zupt_constraint();
    void apply_veh_velocity_alignment_constraint();
    // The preintegration over the last major-cycle interval, backwards from
    // the snapshot time.
    Navigation::Preintegration last_interval_preint() const;

    // The clock model knows GPS time (fraction, seconds and week).
    bool    gps_time_known() const;
    int64_t gps_ns(int64_t internal_ns) const;

    // Shared helpers of the models and updates.
    // Mean angular rate around t from the cached preintegrations.
    Vec3 mean_rate_at(const Navigation::Time& t) const;
    // Looks at the kind alone, so a column of that kind counts whatever its epoch or component.
    bool main_has_kind(KeyType kind) const;
    // Some key of the set has no column in the main system.
    bool lacks_any(const Optimization::Keys<3>& keys) const;
    // Gives false for numbers outside 1 to 10, so it can be called before the source number has
    // been checked.
    bool source_tracked(uint8_t source) const;
    bool in_time_window(const Navigation::Time& t) const;
    template<uint64_t K>
    void add_prior(KeyType kind, uint16_t source, double sigma);
    template<uint64_t K>
    void propagate_bounded_walk(KeyType kind, uint16_t source, double q, double beta);
    void propagate_source_kind(KeyType kind, uint8_t n, bool angle);
    void propagate_ins_angle(bool heading);
    void propagate_pos_vel(bool position);
    void write_block(const Key* keys, unsigned count, const Mat3& J, const unsigned* columns, unsigned rows = 3);
    // finish_update takes a plain pointer to keys, so a Keys set first has to be laid out as an
    // array, in the same order.
    template<uint64_t K>
    static std::array<Key, K> key_array(const Optimization::Keys<K>& keys)
    {
        std::array<Key, K> out;
        for (uint64_t i = 0; i < K; ++i)
            out[i] = keys[static_cast<int64_t>(i)];
        return out;
    }
    // An update's adaptive merge at "Adaptive Filter Level" 1, 2 and 3
    // (select_k_p_q's nine arguments, in its order): the RMS whitened residual
    // above which the update is down-weighted once (first threshold) and once
    // more (second threshold), and its feedback exponent, divided by the
    // lockup threshold; then the kind its residuals are logged under.
    struct UpdateKnobs
    {
        double  first_threshold[3];
        double  second_threshold[3];
        double  exponent[3];
        // Becomes the kind of the residual channel: the GNSS vector updates use 1 to 4 and the
        // clock drift 7, which keeps their logs apart.
        uint8_t log_kind;
    };
    // How an update's rows reach the main system: whitened by the sample's
    // sigmas or weighted as a whole, residual test, caps on the thresholds.
    struct MergeStyle
    {
        // When false, the rows enter the merge as the caller scaled them, and the sigmas serve
        // only to normalise the logged innovations.
        bool     whiten        = true;
        double   weight        = 1;
        // False leaves the record's residual-high bit untouched; the merge still applies its
        // thresholds.
        bool     residual_test = true;
        // A cap of 3 turns a threshold of 4 into 3 and leaves one of 2 alone. The default is too
        // large to act on the knob values in use.
        double   first_cap     = 1e300;
        double   second_cap    = 1e300;
        uint32_t log_index     = 0;
        // When set, it needs an entry for each row in use; every row is then logged on its own and
        // log_index is not used.
        const uint32_t* row_signals = nullptr;  // per-row log index, when rows differ
    };
    // Whitens, merges adaptively, sets the record's bits (record may be null
    // for the constraints) and logs the rows in use; sigmas normalise the
    // logged innovations. Feedback goes to the listed keys (at most 4).
    template<unsigned R>
    void finish_update(uint8_t source, MeasurementRecord* record, const vec<double, R>& sigmas,
                       const UpdateKnobs& knobs, const Key* feedback_keys, unsigned feedback_count, bool look_only,
                       const MergeStyle& style = MergeStyle());
    enum class VectorModel
    {
        PosEcef,
        PosLlh,
        VelEcef,
        VelNed,
    };
    void gnss_vector_update(const Navigation::SampledBase& s, VectorModel model, bool value_ok, const Vec3& measured,
                            const VecEst* ecef, const Navigation::Llh* llh, const Vec3& sigmas, bool look_only);
    bool velocity_look_only() const;
    // Counts a merge of m into the main system that would not fit.
    template<unsigned N2, unsigned M2>
    void note_room(const Optimization::LinearSystem<N2, M2>& m)
    {
        // Only keys that the main system lacks need a new column. Adding 3 rows to 78 makes 81 and
        // is counted, while a system with 64 keys can still take rows that bring no new key. The
        // method only counts and does not stop the merge.
        uint64_t new_keys = 0;
        for (uint64_t i = 0; i < m.matrix.count; ++i)
            if (!system.matrix.contains_key(m.matrix[static_cast<int64_t>(i)].key))
                ++new_keys;
        if (system.matrix.rows + m.matrix.rows > 80 || system.matrix.count + new_keys > 64)
            ++refused_merges;
    }
};
