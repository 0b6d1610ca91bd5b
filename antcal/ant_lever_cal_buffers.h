// The calibration engine's short histories: device records as a source hands
// them over, their converted samples in fixed rings, running statistics and
// sliding time windows. Every ring is carved from one zeroed block made at
// construction, so nothing is allocated per sample.
#pragma once

#include <cstdint>
#include <memory>

#include "protocol/data_filter.h"
#include "protocol/data_gnss.h"
#include "protocol/data_shared.h"
#include "protocol/norv_records.h"

namespace AntCal {

// Running statistic of one scalar (Welford); all zero when empty.
struct AntCalStat
{
    uint64_t count    = 0;
    double   sum      = 0.0;
    double   m2       = 0.0;
    double   mean     = 0.0;
    double   variance = 0.0;
};

void AntCalStatAdd(AntCalStat& stat, double value);
// The value must have been added before.
void AntCalStatRem(AntCalStat& stat, double value);

double calc_gps_time(const norv::data_shared::GpsTimestamp& timestamp);

struct AntCalSampleTime
{
    double time_begin = 0.0; // time_end of the sample before it in the ring
    double time_end   = 0.0; // GPS seconds
    double time_host  = 0.0;
};

struct AntCalTimeWindow
{
    double     length = 0.0; // seconds; 0: bounded by the ring's capacity only
    AntCalStat stat;         // intervals of the samples in the window
    uint64_t   oldest = 0;   // position of the oldest sample still in it
};

struct AntCalSampleTimeBuffer
{
    AntCalSampleTime* times    = nullptr;
    uint64_t          capacity = 0;
    uint64_t          count    = 0; // samples ever inserted
    AntCalStat        stat;         // every interval ever added
    AntCalTimeWindow  window;
};

struct AntCalSampleTimeBufferInterpolateInfo
{
    double   time     = 0.0;
    double   fraction = 0.0;
    uint64_t slot     = 0;
};

// Bookkeeping shared by the three device record kinds.
struct AntCalDeviceCommon
{
    double   time_gps    = 0.0;
    double   time_host   = 0.0;
    double   time_packet = 0.0;
    uint64_t slot        = 0;
    uint16_t flags       = 0; // WaitFlag bits of the fields that arrived
};

struct AntCalDeviceSensor
{
    enum WaitFlag : uint16_t
    {
        TIMESTAMP      = 0x01,
        DELTA_VELOCITY = 0x10,
        DELTA_THETA    = 0x20,
        COMPLETE       = 0x31,
    };
    norv::data_shared::GpsTimestamp gps_timestamp;
    norv::Vector3f                  delta_velocity = {}; // g*s
    norv::Vector3f                  delta_theta    = {}; // rad
    double                          time_gps       = 0.0;
    double                          time_host      = 0.0;
    double                          time_packet    = 0.0;
    uint64_t                        slot           = 0;
    uint16_t                        flags          = 0;
    uint8_t                         delta_velocity_valid = 0;
    uint8_t                         delta_theta_valid    = 0;
    // The device's next sample came with an earlier or the same time: a
    // recording's file order shows it where its model, kept in time order,
    // cannot.
    uint8_t                         time_back_after = 0;
};

struct AntCalDeviceGNSS : norv::data_gnss::NavigationRecords
{
    enum WaitFlag : uint16_t
    {
        TIMESTAMP = 0x01,
        POS_ECEF  = 0x10,
        VEL_ECEF  = 0x20,
        POS_LLH   = 0x40,
        VEL_NED   = 0x80,
        FIX_INFO  = 0x100,
        COMPLETE  = 0x1F1,
    };
    norv::data_shared::GpsTimestamp gps_timestamp;
    double                          time_gps    = 0.0;
    double                          time_host   = 0.0;
    double                          time_packet = 0.0;
    uint64_t                        slot        = 0;
    uint16_t                        flags       = 0;
};

struct AntCalDeviceFilter
{
    enum WaitFlag : uint16_t
    {
        TIMESTAMP = 0x01,
        COMPLETE  = 0x3FF1, // timestamp and the ten outputs, 0x10 to 0x2000 in field order
    };
    norv::data_shared::GpsTimestamp             gps_timestamp;
    norv::data_filter::EcefPos                  ecef_pos;
    norv::data_filter::EcefPosUncertainty       ecef_pos_unc;
    norv::data_filter::EcefVel                  ecef_vel;
    norv::data_filter::EcefVelUncertainty       ecef_vel_unc;
    norv::data_filter::PositionLlh              position_llh;
    norv::data_filter::PositionLlhUncertainty   position_llh_unc;
    norv::data_filter::VelocityNed              velocity_ned;
    norv::data_filter::VelocityNedUncertainty   velocity_ned_unc;
    norv::data_filter::EulerAngles              euler_angles;
    norv::data_filter::EulerAnglesUncertainty   euler_angles_unc;
    double                                      time_gps    = 0.0;
    double                                      time_host   = 0.0;
    double                                      time_packet = 0.0;
    uint64_t                                    slot        = 0;
    uint16_t                                    flags       = 0;
};

struct AntCalSampleSensor
{
    double delta_velocity[3];     // g*s
    double delta_theta[3];        // rad
    double delta_velocity_mid[3]; // mean with the previous sample
    double delta_theta_mid[3];
};

struct AntCalSampleGNSS
{
    double ecef_position[3];
    double ecef_velocity[3];
    double latitude, longitude, height;
    double ned_velocity[3];
    double ecef_position_accuracy, ecef_velocity_accuracy;
    double horizontal_accuracy, vertical_accuracy;
    double heading, speed, ground_speed, heading_accuracy, speed_accuracy;
};

struct AntCalSampleFilter
{
    double ecef_pos[3], ecef_pos_unc[3];
    double ecef_vel[3], ecef_vel_unc[3];
    double latitude, longitude, height;
    double llh_unc[3];
    double ned_velocity[3], ned_velocity_unc[3];
    double euler[3], euler_unc[3];
};

struct AntCalSampleMinorCycle
{
    // 0..2 velocity increment (g*s), 3..5 angle increment (rad), 6..8 the
    // velocity increment in m/s, 9..11 the angle increment, 18..20 specific
    // force, 21..23 angular rate; the rest belongs to the integration.
    struct AntCalInterval
    {
        double values[45];
    } interval;
    struct AntCalState
    {
        double values[39];
    } state;
    struct AntCalIntegral
    {
        struct Body
        {
            double values[42];
        } body;
        struct Arm
        {
            double values[33];
        } arm[2];
    } integral;
};
static_assert(sizeof(AntCalSampleMinorCycle) == 192 * sizeof(double), "minor cycle is 192 values");

constexpr uint64_t ANTCAL_SENSOR_CAPACITY = 4096;
// A receiver ring must hold a span of time, whatever the receiver's rate:
// initialisation needs 2 s of epochs (eight epochs were 1.6 s at 5 Hz) and
// the interval statistics a few seconds. It is sized for that span at the
// fastest rate a receiver is taken at; the interval window is a time span.
constexpr double   ANTCAL_GNSS_RATE_MAX   = 100.0; // Hz
constexpr double   ANTCAL_GNSS_SPAN       = 2.56;  // s held at that rate
constexpr uint64_t ANTCAL_GNSS_CAPACITY   = 256;
static_assert(double(ANTCAL_GNSS_CAPACITY) >= ANTCAL_GNSS_SPAN * ANTCAL_GNSS_RATE_MAX, "receiver ring spans too little");
static_assert((ANTCAL_GNSS_CAPACITY & (ANTCAL_GNSS_CAPACITY - 1)) == 0, "receiver ring is masked");
constexpr double   ANTCAL_GNSS_WINDOW     = 8.0; // s of receiver intervals in the statistics
constexpr uint64_t ANTCAL_FILTER_CAPACITY = 4096;
constexpr uint64_t ANTCAL_MINOR_CAPACITY  = 4096;

// The engine's rings; the arrays point into one owned, zeroed block.
struct AntCalBuffer
{
    struct Block;
    std::unique_ptr<Block> block;

    AntCalSampleSensor*    sensor_samples = nullptr;
    AntCalSampleTimeBuffer sensor_buffer;
    AntCalSampleGNSS*      gnss1_samples = nullptr;
    AntCalSampleTimeBuffer gnss1_buffer;
    AntCalSampleGNSS*      gnss2_samples = nullptr;
    AntCalSampleTimeBuffer gnss2_buffer;
    AntCalSampleFilter*    filter_samples = nullptr;
    AntCalSampleTimeBuffer filter_buffer;
    AntCalSampleMinorCycle* minor_samples = nullptr;
    AntCalSampleTimeBuffer  minor_buffer;

    AntCalDeviceSensor* sensor_devices = nullptr;
    AntCalDeviceGNSS*   gnss1_devices  = nullptr;
    AntCalDeviceGNSS*   gnss2_devices  = nullptr;
    AntCalDeviceFilter* filter_devices = nullptr;

    AntCalStat cal_dt_stat;
    AntCalStat cal_dv_stat[3];
    AntCalStat cal_dtheta_stat[3];

    AntCalTimeWindow imu_window;
    AntCalStat       imu_dv_stat[3];
    AntCalStat       imu_dtheta_stat[3];
    AntCalStat       imu_accel_stat[3];
    AntCalStat       imu_rate_stat[3];

    AntCalBuffer();
    ~AntCalBuffer();
    AntCalBuffer(const AntCalBuffer&)            = delete;
    AntCalBuffer& operator=(const AntCalBuffer&) = delete;
};

using AntCalWindowCallback = void (*)(void* context, uint64_t slot, double interval);

// Takes the oldest samples out of the window before an append: those the
// append will overwrite, then those beyond the window's length.
void AntCalTimeWindowRemoveOutdated(AntCalTimeWindow& window, AntCalSampleTimeBuffer& buffer,
                                    AntCalWindowCallback callback = nullptr, void* context = nullptr);

// Finds the sample whose interval holds the time; max_span 0 = no limit.
bool AntCalSampleTimeBufferInterpolate(AntCalSampleTimeBufferInterpolateInfo& info,
                                       const AntCalSampleTimeBuffer& buffer, double time, double max_span);

// The newest and oldest valid slots of a ring that is not empty.
uint64_t AntCalSampleTimeBufferNewest(const AntCalSampleTimeBuffer& buffer);
uint64_t AntCalSampleTimeBufferOldest(const AntCalSampleTimeBuffer& buffer);

// Linear interpolation from a to e by f with exact end points.
double AntCalLerp(double a, double e, double f);
float  AntCalLerp(float a, float e, float f); // the same in single precision

// Seeding (slot 0, previous 0) and the inner step of the Add operations.
void AntCalBufferInsertSensor(AntCalBuffer& buffer, const AntCalDeviceSensor& record, uint64_t slot, uint64_t previous);
void AntCalBufferInsertGNSS1(AntCalBuffer& buffer, const AntCalDeviceGNSS& record, uint64_t slot, uint64_t previous);
void AntCalBufferInsertGNSS2(AntCalBuffer& buffer, const AntCalDeviceGNSS& record, uint64_t slot, uint64_t previous);
void AntCalBufferInsertFilter(AntCalBuffer& buffer, const AntCalDeviceFilter& record, uint64_t slot, uint64_t previous);
void AntCalBufferInsertMinorCycle(AntCalBuffer& buffer, double end_fraction, double begin_fraction, bool use_mid,
                                  uint64_t sensor_slot, uint64_t slot, uint64_t previous);

// Window upkeep, insertion and statistics; the result is the slot taken.
uint64_t AntCalBufferAddSensor(AntCalBuffer& buffer, const AntCalDeviceSensor& record);
uint64_t AntCalBufferAddGNSS1(AntCalBuffer& buffer, const AntCalDeviceGNSS& record);
uint64_t AntCalBufferAddGNSS2(AntCalBuffer& buffer, const AntCalDeviceGNSS& record);
uint64_t AntCalBufferAddFilter(AntCalBuffer& buffer, const AntCalDeviceFilter& record);
uint64_t AntCalBufferAddMinorCycle(AntCalBuffer& buffer, double end_fraction, double begin_fraction, bool use_mid,
                                   uint64_t sensor_slot);

} // namespace AntCal
