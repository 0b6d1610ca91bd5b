// generated from protocol/definitions/data_gnss.toml by protocol/definitions/generate.py — do not edit
// Records of descriptor set 0x81 (Gnss Data).
#pragma once

#include <cstddef>
#include <cstdint>

#include "protocol/norv_records.h"

namespace norv {
namespace data_gnss {

// SBAS system.
enum class SbasSystem : uint8_t
{
    UNKNOWN = 0x00,
    WAAS = 0x01,
    EGNOS = 0x02,
    MSAS = 0x03,
    GAGAN = 0x04,
};

// GNSS constellation.
enum class GnssConstellationId : uint8_t
{
    UNKNOWN = 0x00,
    GPS = 0x01,
    GLONASS = 0x02,
    GALILEO = 0x03,
    BEIDOU = 0x04,
    SBAS = 0x05,
};

// GNSS signal, numbered in blocks by constellation.
enum class GnssSignalId : uint8_t
{
    UNKNOWN = 0x00,
    GPS_L1CA = 0x01,
    GPS_L1P = 0x02,
    GPS_L1Z = 0x03,
    GPS_L2CA = 0x04,
    GPS_L2P = 0x05,
    GPS_L2Z = 0x06,
    GPS_L2CL = 0x07,
    GPS_L2CM = 0x08,
    GPS_L2CML = 0x09,
    GPS_L5I = 0x0A,
    GPS_L5Q = 0x0B,
    GPS_L5IQ = 0x0C,
    GPS_L1CD = 0x0D,
    GPS_L1CP = 0x0E,
    GPS_L1CDP = 0x0F,
    GLONASS_G1CA = 0x20,
    GLONASS_G1P = 0x21,
    GLONASS_G2C = 0x22,
    GLONASS_G2P = 0x23,
    GALILEO_E1C = 0x40,
    GALILEO_E1A = 0x41,
    GALILEO_E1B = 0x42,
    GALILEO_E1BC = 0x43,
    GALILEO_E1ABC = 0x44,
    GALILEO_E6C = 0x45,
    GALILEO_E6A = 0x46,
    GALILEO_E6B = 0x47,
    GALILEO_E6BC = 0x48,
    GALILEO_E6ABC = 0x49,
    GALILEO_E5BI = 0x4A,
    GALILEO_E5BQ = 0x4B,
    GALILEO_E5BIQ = 0x4C,
    GALILEO_E5ABI = 0x4D,
    GALILEO_E5ABQ = 0x4E,
    GALILEO_E5ABIQ = 0x4F,
    GALILEO_E5AI = 0x50,
    GALILEO_E5AQ = 0x51,
    GALILEO_E5AIQ = 0x52,
    SBAS_L1CA = 0x60,
    SBAS_L5I = 0x61,
    SBAS_L5Q = 0x62,
    SBAS_L5IQ = 0x63,
    QZSS_L1CA = 0x80,
    QZSS_LEXS = 0x81,
    QZSS_LEXL = 0x82,
    QZSS_LEXSL = 0x83,
    QZSS_L2CM = 0x84,
    QZSS_L2CL = 0x85,
    QZSS_L2CML = 0x86,
    QZSS_L5I = 0x87,
    QZSS_L5Q = 0x88,
    QZSS_L5IQ = 0x89,
    QZSS_L1CD = 0x8A,
    QZSS_L1CP = 0x8B,
    QZSS_L1CDP = 0x8C,
    BEIDOU_B1I = 0xA0,
    BEIDOU_B1Q = 0xA1,
    BEIDOU_B1IQ = 0xA2,
    BEIDOU_B3I = 0xA3,
    BEIDOU_B3Q = 0xA4,
    BEIDOU_B3IQ = 0xA5,
    BEIDOU_B2I = 0xA6,
    BEIDOU_B2Q = 0xA7,
    BEIDOU_B2IQ = 0xA8,
    BEIDOU_B2A = 0xA9,
};

// GNSS LLH Position: GNSS position as latitude, longitude and height.
struct PosLlh
{
    static constexpr uint8_t             DESCRIPTOR_SET   = 0x81;
    static constexpr uint8_t             FIELD_DESCRIPTOR = 0x03;
    static constexpr CompositeDescriptor DESCRIPTOR       = {DESCRIPTOR_SET, FIELD_DESCRIPTOR};

    // Which members are valid.
    struct ValidFlags
    {
        static constexpr uint16_t LAT_LON = 0x0001;
        static constexpr uint16_t ELLIPSOID_HEIGHT = 0x0002;
        static constexpr uint16_t MSL_HEIGHT = 0x0004;
        static constexpr uint16_t HORIZONTAL_ACCURACY = 0x0008;
        static constexpr uint16_t VERTICAL_ACCURACY = 0x0010;
        static constexpr uint16_t FLAGS = 0x001F;
    
        uint16_t value = 0;
    
        constexpr ValidFlags() = default;
        constexpr ValidFlags(uint16_t bits) : value(bits) {}
        constexpr operator uint16_t() const { return value; }
        constexpr bool isSet(uint16_t mask) const { return (value & mask) == mask; }
        void insert(velmora::Serializer& serializer) const { serializer.insert(value); }
        void extract(velmora::Serializer& serializer) { serializer.extract(value); }
    };

    double latitude = {};
    double longitude = {};
    double ellipsoid_height = {};
    double msl_height = {};
    float horizontal_accuracy = {};
    float vertical_accuracy = {};
    PosLlh::ValidFlags valid_flags = {};

    void insert(velmora::Serializer& serializer) const;
    void extract(velmora::Serializer& serializer);
};

// GNSS ECEF Position: GNSS position in ECEF.
struct PosEcef
{
    static constexpr uint8_t             DESCRIPTOR_SET   = 0x81;
    static constexpr uint8_t             FIELD_DESCRIPTOR = 0x04;
    static constexpr CompositeDescriptor DESCRIPTOR       = {DESCRIPTOR_SET, FIELD_DESCRIPTOR};

    // Which members are valid.
    struct ValidFlags
    {
        static constexpr uint16_t POSITION = 0x0001;
        static constexpr uint16_t POSITION_ACCURACY = 0x0002;
        static constexpr uint16_t FLAGS = 0x0003;
    
        uint16_t value = 0;
    
        constexpr ValidFlags() = default;
        constexpr ValidFlags(uint16_t bits) : value(bits) {}
        constexpr operator uint16_t() const { return value; }
        constexpr bool isSet(uint16_t mask) const { return (value & mask) == mask; }
        void insert(velmora::Serializer& serializer) const { serializer.insert(value); }
        void extract(velmora::Serializer& serializer) { serializer.extract(value); }
    };

    norv::Vector3d x = {};
    float x_accuracy = {};
    PosEcef::ValidFlags valid_flags = {};

    void insert(velmora::Serializer& serializer) const;
    void extract(velmora::Serializer& serializer);
};

// NED Velocity: GNSS velocity in the north-east-down frame.
struct VelNed
{
    static constexpr uint8_t             DESCRIPTOR_SET   = 0x81;
    static constexpr uint8_t             FIELD_DESCRIPTOR = 0x05;
    static constexpr CompositeDescriptor DESCRIPTOR       = {DESCRIPTOR_SET, FIELD_DESCRIPTOR};

    // Which members are valid.
    struct ValidFlags
    {
        static constexpr uint16_t VELOCITY = 0x0001;
        static constexpr uint16_t SPEED_3D = 0x0002;
        static constexpr uint16_t GROUND_SPEED = 0x0004;
        static constexpr uint16_t HEADING = 0x0008;
        static constexpr uint16_t SPEED_ACCURACY = 0x0010;
        static constexpr uint16_t HEADING_ACCURACY = 0x0020;
        static constexpr uint16_t FLAGS = 0x003F;
    
        uint16_t value = 0;
    
        constexpr ValidFlags() = default;
        constexpr ValidFlags(uint16_t bits) : value(bits) {}
        constexpr operator uint16_t() const { return value; }
        constexpr bool isSet(uint16_t mask) const { return (value & mask) == mask; }
        void insert(velmora::Serializer& serializer) const { serializer.insert(value); }
        void extract(velmora::Serializer& serializer) { serializer.extract(value); }
    };

    norv::Vector3f v = {};
    float speed = {};
    float ground_speed = {};
    float heading = {};
    float speed_accuracy = {};
    float heading_accuracy = {};
    VelNed::ValidFlags valid_flags = {};

    void insert(velmora::Serializer& serializer) const;
    void extract(velmora::Serializer& serializer);
};

// GNSS ECEF Velocity: GNSS velocity in ECEF.
struct VelEcef
{
    static constexpr uint8_t             DESCRIPTOR_SET   = 0x81;
    static constexpr uint8_t             FIELD_DESCRIPTOR = 0x06;
    static constexpr CompositeDescriptor DESCRIPTOR       = {DESCRIPTOR_SET, FIELD_DESCRIPTOR};

    // Which members are valid.
    struct ValidFlags
    {
        static constexpr uint16_t VELOCITY = 0x0001;
        static constexpr uint16_t VELOCITY_ACCURACY = 0x0002;
        static constexpr uint16_t FLAGS = 0x0003;
    
        uint16_t value = 0;
    
        constexpr ValidFlags() = default;
        constexpr ValidFlags(uint16_t bits) : value(bits) {}
        constexpr operator uint16_t() const { return value; }
        constexpr bool isSet(uint16_t mask) const { return (value & mask) == mask; }
        void insert(velmora::Serializer& serializer) const { serializer.insert(value); }
        void extract(velmora::Serializer& serializer) { serializer.extract(value); }
    };

    norv::Vector3f v = {};
    float v_accuracy = {};
    VelEcef::ValidFlags valid_flags = {};

    void insert(velmora::Serializer& serializer) const;
    void extract(velmora::Serializer& serializer);
};

// dop: Dilution of precision.
struct Dop
{
    static constexpr uint8_t             DESCRIPTOR_SET   = 0x81;
    static constexpr uint8_t             FIELD_DESCRIPTOR = 0x07;
    static constexpr CompositeDescriptor DESCRIPTOR       = {DESCRIPTOR_SET, FIELD_DESCRIPTOR};

    // Which members are valid.
    struct ValidFlags
    {
        static constexpr uint16_t GDOP = 0x0001;
        static constexpr uint16_t PDOP = 0x0002;
        static constexpr uint16_t HDOP = 0x0004;
        static constexpr uint16_t VDOP = 0x0008;
        static constexpr uint16_t TDOP = 0x0010;
        static constexpr uint16_t NDOP = 0x0020;
        static constexpr uint16_t EDOP = 0x0040;
        static constexpr uint16_t FLAGS = 0x007F;
    
        uint16_t value = 0;
    
        constexpr ValidFlags() = default;
        constexpr ValidFlags(uint16_t bits) : value(bits) {}
        constexpr operator uint16_t() const { return value; }
        constexpr bool isSet(uint16_t mask) const { return (value & mask) == mask; }
        void insert(velmora::Serializer& serializer) const { serializer.insert(value); }
        void extract(velmora::Serializer& serializer) { serializer.extract(value); }
    };

    float gdop = {};
    float pdop = {};
    float hdop = {};
    float vdop = {};
    float tdop = {};
    float ndop = {};
    float edop = {};
    Dop::ValidFlags valid_flags = {};

    void insert(velmora::Serializer& serializer) const;
    void extract(velmora::Serializer& serializer);
};

// utc_time: UTC date and time.
struct UtcTime
{
    static constexpr uint8_t             DESCRIPTOR_SET   = 0x81;
    static constexpr uint8_t             FIELD_DESCRIPTOR = 0x08;
    static constexpr CompositeDescriptor DESCRIPTOR       = {DESCRIPTOR_SET, FIELD_DESCRIPTOR};

    // Which members are valid.
    struct ValidFlags
    {
        static constexpr uint16_t GNSS_DATE_TIME = 0x0001;
        static constexpr uint16_t LEAP_SECONDS_KNOWN = 0x0002;
        static constexpr uint16_t FLAGS = 0x0003;
    
        uint16_t value = 0;
    
        constexpr ValidFlags() = default;
        constexpr ValidFlags(uint16_t bits) : value(bits) {}
        constexpr operator uint16_t() const { return value; }
        constexpr bool isSet(uint16_t mask) const { return (value & mask) == mask; }
        void insert(velmora::Serializer& serializer) const { serializer.insert(value); }
        void extract(velmora::Serializer& serializer) { serializer.extract(value); }
    };

    uint16_t year = {};
    uint8_t month = {};
    uint8_t day = {};
    uint8_t hour = {};
    uint8_t min = {};
    uint8_t sec = {};
    uint32_t msec = {};
    UtcTime::ValidFlags valid_flags = {};

    void insert(velmora::Serializer& serializer) const;
    void extract(velmora::Serializer& serializer);
};

// gps_time: GPS time.
struct GpsTime
{
    static constexpr uint8_t             DESCRIPTOR_SET   = 0x81;
    static constexpr uint8_t             FIELD_DESCRIPTOR = 0x09;
    static constexpr CompositeDescriptor DESCRIPTOR       = {DESCRIPTOR_SET, FIELD_DESCRIPTOR};

    // Which members are valid.
    struct ValidFlags
    {
        static constexpr uint16_t TOW = 0x0001;
        static constexpr uint16_t WEEK_NUMBER = 0x0002;
        static constexpr uint16_t FLAGS = 0x0003;
    
        uint16_t value = 0;
    
        constexpr ValidFlags() = default;
        constexpr ValidFlags(uint16_t bits) : value(bits) {}
        constexpr operator uint16_t() const { return value; }
        constexpr bool isSet(uint16_t mask) const { return (value & mask) == mask; }
        void insert(velmora::Serializer& serializer) const { serializer.insert(value); }
        void extract(velmora::Serializer& serializer) { serializer.extract(value); }
    };

    double tow = {};
    uint16_t week_number = {};
    GpsTime::ValidFlags valid_flags = {};

    void insert(velmora::Serializer& serializer) const;
    void extract(velmora::Serializer& serializer);
};

// clock_info: Receiver clock.
struct ClockInfo
{
    static constexpr uint8_t             DESCRIPTOR_SET   = 0x81;
    static constexpr uint8_t             FIELD_DESCRIPTOR = 0x0A;
    static constexpr CompositeDescriptor DESCRIPTOR       = {DESCRIPTOR_SET, FIELD_DESCRIPTOR};

    // Which members are valid.
    struct ValidFlags
    {
        static constexpr uint16_t BIAS = 0x0001;
        static constexpr uint16_t DRIFT = 0x0002;
        static constexpr uint16_t ACCURACY_ESTIMATE = 0x0004;
        static constexpr uint16_t FLAGS = 0x0007;
    
        uint16_t value = 0;
    
        constexpr ValidFlags() = default;
        constexpr ValidFlags(uint16_t bits) : value(bits) {}
        constexpr operator uint16_t() const { return value; }
        constexpr bool isSet(uint16_t mask) const { return (value & mask) == mask; }
        void insert(velmora::Serializer& serializer) const { serializer.insert(value); }
        void extract(velmora::Serializer& serializer) { serializer.extract(value); }
    };

    double bias = {};
    double drift = {};
    double accuracy_estimate = {};
    ClockInfo::ValidFlags valid_flags = {};

    void insert(velmora::Serializer& serializer) const;
    void extract(velmora::Serializer& serializer);
};

// fix_info: Kind of fix and satellites used.
struct FixInfo
{
    static constexpr uint8_t             DESCRIPTOR_SET   = 0x81;
    static constexpr uint8_t             FIELD_DESCRIPTOR = 0x0B;
    static constexpr CompositeDescriptor DESCRIPTOR       = {DESCRIPTOR_SET, FIELD_DESCRIPTOR};

    // Kind of fix.
    enum class FixType : uint8_t
    {
        FIX_3D = 0x00,
        FIX_2D = 0x01,
        FIX_TIME_ONLY = 0x02,
        FIX_NONE = 0x03,
        FIX_INVALID = 0x04,
        FIX_RTK_FLOAT = 0x05,
        FIX_RTK_FIXED = 0x06,
        FIX_DIFFERENTIAL = 0x07,
    };

    // Corrections used.
    struct FixFlags
    {
        static constexpr uint16_t SBAS_USED = 0x0001;
        static constexpr uint16_t DGNSS_USED = 0x0002;
    
        uint16_t value = 0;
    
        constexpr FixFlags() = default;
        constexpr FixFlags(uint16_t bits) : value(bits) {}
        constexpr operator uint16_t() const { return value; }
        constexpr bool isSet(uint16_t mask) const { return (value & mask) == mask; }
        void insert(velmora::Serializer& serializer) const { serializer.insert(value); }
        void extract(velmora::Serializer& serializer) { serializer.extract(value); }
    };

    // Which members are valid.
    struct ValidFlags
    {
        static constexpr uint16_t FIX_TYPE = 0x0001;
        static constexpr uint16_t NUM_SV = 0x0002;
        static constexpr uint16_t FIX_FLAGS = 0x0004;
        static constexpr uint16_t FLAGS = 0x0007;
    
        uint16_t value = 0;
    
        constexpr ValidFlags() = default;
        constexpr ValidFlags(uint16_t bits) : value(bits) {}
        constexpr operator uint16_t() const { return value; }
        constexpr bool isSet(uint16_t mask) const { return (value & mask) == mask; }
        void insert(velmora::Serializer& serializer) const { serializer.insert(value); }
        void extract(velmora::Serializer& serializer) { serializer.extract(value); }
    };

    FixInfo::FixType fix_type = {};
    uint8_t num_sv = {};
    FixInfo::FixFlags fix_flags = {};
    FixInfo::ValidFlags valid_flags = {};

    void insert(velmora::Serializer& serializer) const;
    void extract(velmora::Serializer& serializer);
};

// sv_info: One satellite seen by the receiver.
struct SvInfo
{
    static constexpr uint8_t             DESCRIPTOR_SET   = 0x81;
    static constexpr uint8_t             FIELD_DESCRIPTOR = 0x0C;
    static constexpr CompositeDescriptor DESCRIPTOR       = {DESCRIPTOR_SET, FIELD_DESCRIPTOR};

    // Satellite state.
    struct SVFlags
    {
        static constexpr uint16_t USED_FOR_NAVIGATION = 0x0001;
        static constexpr uint16_t HEALTHY = 0x0002;
    
        uint16_t value = 0;
    
        constexpr SVFlags() = default;
        constexpr SVFlags(uint16_t bits) : value(bits) {}
        constexpr operator uint16_t() const { return value; }
        constexpr bool isSet(uint16_t mask) const { return (value & mask) == mask; }
        void insert(velmora::Serializer& serializer) const { serializer.insert(value); }
        void extract(velmora::Serializer& serializer) { serializer.extract(value); }
    };

    // Which members are valid.
    struct ValidFlags
    {
        static constexpr uint16_t CHANNEL = 0x0001;
        static constexpr uint16_t SV_ID = 0x0002;
        static constexpr uint16_t CARRIER_NOISE_RATIO = 0x0004;
        static constexpr uint16_t AZIMUTH = 0x0008;
        static constexpr uint16_t ELEVATION = 0x0010;
        static constexpr uint16_t SV_FLAGS = 0x0020;
        static constexpr uint16_t FLAGS = 0x003F;
    
        uint16_t value = 0;
    
        constexpr ValidFlags() = default;
        constexpr ValidFlags(uint16_t bits) : value(bits) {}
        constexpr operator uint16_t() const { return value; }
        constexpr bool isSet(uint16_t mask) const { return (value & mask) == mask; }
        void insert(velmora::Serializer& serializer) const { serializer.insert(value); }
        void extract(velmora::Serializer& serializer) { serializer.extract(value); }
    };

    uint8_t channel = {};
    uint8_t sv_id = {};
    uint16_t carrier_noise_ratio = {};
    int16_t azimuth = {};
    int16_t elevation = {};
    SvInfo::SVFlags sv_flags = {};
    SvInfo::ValidFlags valid_flags = {};

    void insert(velmora::Serializer& serializer) const;
    void extract(velmora::Serializer& serializer);
};

// GNSS Hardware Status: Receiver and antenna state.
struct HwStatus
{
    static constexpr uint8_t             DESCRIPTOR_SET   = 0x81;
    static constexpr uint8_t             FIELD_DESCRIPTOR = 0x0D;
    static constexpr CompositeDescriptor DESCRIPTOR       = {DESCRIPTOR_SET, FIELD_DESCRIPTOR};

    // Receiver state.
    enum class ReceiverState : uint8_t
    {
        OFF = 0x00,
        ON = 0x01,
        UNKNOWN = 0x02,
    };

    // Antenna state.
    enum class AntennaState : uint8_t
    {
        INIT = 0x01,
        SHORT = 0x02,
        OPEN = 0x03,
        GOOD = 0x04,
        UNKNOWN = 0x05,
    };

    // Antenna power.
    enum class AntennaPower : uint8_t
    {
        OFF = 0x00,
        ON = 0x01,
        UNKNOWN = 0x02,
    };

    // Which members are valid.
    struct ValidFlags
    {
        static constexpr uint16_t SENSOR_STATE = 0x0001;
        static constexpr uint16_t ANTENNA_STATE = 0x0002;
        static constexpr uint16_t ANTENNA_POWER = 0x0004;
        static constexpr uint16_t FLAGS = 0x0007;
    
        uint16_t value = 0;
    
        constexpr ValidFlags() = default;
        constexpr ValidFlags(uint16_t bits) : value(bits) {}
        constexpr operator uint16_t() const { return value; }
        constexpr bool isSet(uint16_t mask) const { return (value & mask) == mask; }
        void insert(velmora::Serializer& serializer) const { serializer.insert(value); }
        void extract(velmora::Serializer& serializer) { serializer.extract(value); }
    };

    HwStatus::ReceiverState receiver_state = {};
    HwStatus::AntennaState antenna_state = {};
    HwStatus::AntennaPower antenna_power = {};
    HwStatus::ValidFlags valid_flags = {};

    void insert(velmora::Serializer& serializer) const;
    void extract(velmora::Serializer& serializer);
};

// dgps_info: Differential GNSS information.
struct DgpsInfo
{
    static constexpr uint8_t             DESCRIPTOR_SET   = 0x81;
    static constexpr uint8_t             FIELD_DESCRIPTOR = 0x0E;
    static constexpr CompositeDescriptor DESCRIPTOR       = {DESCRIPTOR_SET, FIELD_DESCRIPTOR};

    // Which members are valid.
    struct ValidFlags
    {
        static constexpr uint16_t AGE = 0x0001;
        static constexpr uint16_t BASE_STATION_ID = 0x0002;
        static constexpr uint16_t BASE_STATION_STATUS = 0x0004;
        static constexpr uint16_t NUM_CHANNELS = 0x0008;
        static constexpr uint16_t FLAGS = 0x000F;
    
        uint16_t value = 0;
    
        constexpr ValidFlags() = default;
        constexpr ValidFlags(uint16_t bits) : value(bits) {}
        constexpr operator uint16_t() const { return value; }
        constexpr bool isSet(uint16_t mask) const { return (value & mask) == mask; }
        void insert(velmora::Serializer& serializer) const { serializer.insert(value); }
        void extract(velmora::Serializer& serializer) { serializer.extract(value); }
    };

    uint8_t sv_id = {};
    float age = {};
    float range_correction = {};
    float range_rate_correction = {};
    DgpsInfo::ValidFlags valid_flags = {};

    void insert(velmora::Serializer& serializer) const;
    void extract(velmora::Serializer& serializer);
};

// dgps_channel: Differential correction of one satellite.
struct DgpsChannel
{
    static constexpr uint8_t             DESCRIPTOR_SET   = 0x81;
    static constexpr uint8_t             FIELD_DESCRIPTOR = 0x0F;
    static constexpr CompositeDescriptor DESCRIPTOR       = {DESCRIPTOR_SET, FIELD_DESCRIPTOR};

    // Which members are valid.
    struct ValidFlags
    {
        static constexpr uint16_t ID = 0x0001;
        static constexpr uint16_t AGE = 0x0002;
        static constexpr uint16_t RANGE_CORRECTION = 0x0004;
        static constexpr uint16_t RANGE_RATE_CORRECTION = 0x0008;
        static constexpr uint16_t FLAGS = 0x000F;
    
        uint16_t value = 0;
    
        constexpr ValidFlags() = default;
        constexpr ValidFlags(uint16_t bits) : value(bits) {}
        constexpr operator uint16_t() const { return value; }
        constexpr bool isSet(uint16_t mask) const { return (value & mask) == mask; }
        void insert(velmora::Serializer& serializer) const { serializer.insert(value); }
        void extract(velmora::Serializer& serializer) { serializer.extract(value); }
    };

    uint8_t sv_id = {};
    float age = {};
    float range_correction = {};
    float range_rate_correction = {};
    DgpsChannel::ValidFlags valid_flags = {};

    void insert(velmora::Serializer& serializer) const;
    void extract(velmora::Serializer& serializer);
};

// clock_info_2: Receiver clock with separate accuracies.
struct ClockInfo2
{
    static constexpr uint8_t             DESCRIPTOR_SET   = 0x81;
    static constexpr uint8_t             FIELD_DESCRIPTOR = 0x10;
    static constexpr CompositeDescriptor DESCRIPTOR       = {DESCRIPTOR_SET, FIELD_DESCRIPTOR};

    // Which members are valid.
    struct ValidFlags
    {
        static constexpr uint16_t BIAS = 0x0001;
        static constexpr uint16_t DRIFT = 0x0002;
        static constexpr uint16_t BIAS_ACCURACY = 0x0004;
        static constexpr uint16_t DRIFT_ACCURACY = 0x0008;
        static constexpr uint16_t FLAGS = 0x000F;
    
        uint16_t value = 0;
    
        constexpr ValidFlags() = default;
        constexpr ValidFlags(uint16_t bits) : value(bits) {}
        constexpr operator uint16_t() const { return value; }
        constexpr bool isSet(uint16_t mask) const { return (value & mask) == mask; }
        void insert(velmora::Serializer& serializer) const { serializer.insert(value); }
        void extract(velmora::Serializer& serializer) { serializer.extract(value); }
    };

    double bias = {};
    double drift = {};
    double bias_accuracy_estimate = {};
    double drift_accuracy_estimate = {};
    ClockInfo2::ValidFlags valid_flags = {};

    void insert(velmora::Serializer& serializer) const;
    void extract(velmora::Serializer& serializer);
};

// gps_leap_seconds: GPS minus UTC.
struct GpsLeapSeconds
{
    static constexpr uint8_t             DESCRIPTOR_SET   = 0x81;
    static constexpr uint8_t             FIELD_DESCRIPTOR = 0x11;
    static constexpr CompositeDescriptor DESCRIPTOR       = {DESCRIPTOR_SET, FIELD_DESCRIPTOR};

    // Which members are valid.
    struct ValidFlags
    {
        static constexpr uint16_t LEAP_SECONDS = 0x0002;
    
        uint16_t value = 0;
    
        constexpr ValidFlags() = default;
        constexpr ValidFlags(uint16_t bits) : value(bits) {}
        constexpr operator uint16_t() const { return value; }
        constexpr bool isSet(uint16_t mask) const { return (value & mask) == mask; }
        void insert(velmora::Serializer& serializer) const { serializer.insert(value); }
        void extract(velmora::Serializer& serializer) { serializer.extract(value); }
    };

    uint8_t leap_seconds = {};
    GpsLeapSeconds::ValidFlags valid_flags = {};

    void insert(velmora::Serializer& serializer) const;
    void extract(velmora::Serializer& serializer);
};

// sbas_info: State of SBAS.
struct SbasInfo
{
    static constexpr uint8_t             DESCRIPTOR_SET   = 0x81;
    static constexpr uint8_t             FIELD_DESCRIPTOR = 0x12;
    static constexpr CompositeDescriptor DESCRIPTOR       = {DESCRIPTOR_SET, FIELD_DESCRIPTOR};

    // SBAS state.
    struct SbasStatus
    {
        static constexpr uint8_t RANGE_AVAILABLE = 0x01;
        static constexpr uint8_t CORRECTIONS_AVAILABLE = 0x02;
        static constexpr uint8_t INTEGRITY_AVAILABLE = 0x04;
        static constexpr uint8_t TEST_MODE = 0x08;
    
        uint8_t value = 0;
    
        constexpr SbasStatus() = default;
        constexpr SbasStatus(uint8_t bits) : value(bits) {}
        constexpr operator uint8_t() const { return value; }
        constexpr bool isSet(uint8_t mask) const { return (value & mask) == mask; }
        void insert(velmora::Serializer& serializer) const { serializer.insert(value); }
        void extract(velmora::Serializer& serializer) { serializer.extract(value); }
    };

    // Which members are valid.
    struct ValidFlags
    {
        static constexpr uint16_t TOW = 0x0001;
        static constexpr uint16_t WEEK_NUMBER = 0x0002;
        static constexpr uint16_t SBAS_SYSTEM = 0x0004;
        static constexpr uint16_t SBAS_ID = 0x0008;
        static constexpr uint16_t COUNT = 0x0010;
        static constexpr uint16_t SBAS_STATUS = 0x0020;
        static constexpr uint16_t FLAGS = 0x003F;
    
        uint16_t value = 0;
    
        constexpr ValidFlags() = default;
        constexpr ValidFlags(uint16_t bits) : value(bits) {}
        constexpr operator uint16_t() const { return value; }
        constexpr bool isSet(uint16_t mask) const { return (value & mask) == mask; }
        void insert(velmora::Serializer& serializer) const { serializer.insert(value); }
        void extract(velmora::Serializer& serializer) { serializer.extract(value); }
    };

    double time_of_week = {};
    uint16_t week_number = {};
    SbasSystem sbas_system = {};
    uint8_t sbas_id = {};
    uint8_t count = {};
    SbasInfo::SbasStatus sbas_status = {};
    SbasInfo::ValidFlags valid_flags = {};

    void insert(velmora::Serializer& serializer) const;
    void extract(velmora::Serializer& serializer);
};

// sbas_correction: SBAS correction of one satellite.
struct SbasCorrection
{
    static constexpr uint8_t             DESCRIPTOR_SET   = 0x81;
    static constexpr uint8_t             FIELD_DESCRIPTOR = 0x13;
    static constexpr CompositeDescriptor DESCRIPTOR       = {DESCRIPTOR_SET, FIELD_DESCRIPTOR};

    // Which members are valid.
    struct ValidFlags
    {
        static constexpr uint16_t UDREI = 0x0001;
        static constexpr uint16_t PSEUDORANGE_CORRECTION = 0x0002;
        static constexpr uint16_t IONO_CORRECTION = 0x0004;
        static constexpr uint16_t FLAGS = 0x0007;
    
        uint16_t value = 0;
    
        constexpr ValidFlags() = default;
        constexpr ValidFlags(uint16_t bits) : value(bits) {}
        constexpr operator uint16_t() const { return value; }
        constexpr bool isSet(uint16_t mask) const { return (value & mask) == mask; }
        void insert(velmora::Serializer& serializer) const { serializer.insert(value); }
        void extract(velmora::Serializer& serializer) { serializer.extract(value); }
    };

    uint8_t index = {};
    uint8_t count = {};
    double time_of_week = {};
    uint16_t week_number = {};
    GnssConstellationId gnss_id = {};
    uint8_t sv_id = {};
    uint8_t udrei = {};
    float pseudorange_correction = {};
    float iono_correction = {};
    SbasCorrection::ValidFlags valid_flags = {};

    void insert(velmora::Serializer& serializer) const;
    void extract(velmora::Serializer& serializer);
};

// rf_error_detection: Jamming and spoofing state.
struct RfErrorDetection
{
    static constexpr uint8_t             DESCRIPTOR_SET   = 0x81;
    static constexpr uint8_t             FIELD_DESCRIPTOR = 0x14;
    static constexpr CompositeDescriptor DESCRIPTOR       = {DESCRIPTOR_SET, FIELD_DESCRIPTOR};

    // RF band.
    enum class RFBand : uint8_t
    {
        UNKNOWN = 0x00,
        L1 = 0x01,
        L2 = 0x02,
        L5 = 0x05,
    };

    // Jamming state.
    enum class JammingState : uint8_t
    {
        UNKNOWN = 0x00,
        NONE = 0x01,
        PARTIAL = 0x02,
        SIGNIFICANT = 0x03,
    };

    // Spoofing state.
    enum class SpoofingState : uint8_t
    {
        UNKNOWN = 0x00,
        NONE = 0x01,
        PARTIAL = 0x02,
        SIGNIFICANT = 0x03,
    };

    // Which members are valid.
    struct ValidFlags
    {
        static constexpr uint16_t RF_BAND = 0x0001;
        static constexpr uint16_t JAMMING_STATE = 0x0002;
        static constexpr uint16_t SPOOFING_STATE = 0x0004;
        static constexpr uint16_t FLAGS = 0x0007;
    
        uint16_t value = 0;
    
        constexpr ValidFlags() = default;
        constexpr ValidFlags(uint16_t bits) : value(bits) {}
        constexpr operator uint16_t() const { return value; }
        constexpr bool isSet(uint16_t mask) const { return (value & mask) == mask; }
        void insert(velmora::Serializer& serializer) const { serializer.insert(value); }
        void extract(velmora::Serializer& serializer) { serializer.extract(value); }
    };

    RfErrorDetection::RFBand rf_band = {};
    RfErrorDetection::JammingState jamming_state = {};
    RfErrorDetection::SpoofingState spoofing_state = {};
    uint8_t reserved[4] = {};
    RfErrorDetection::ValidFlags valid_flags = {};

    void insert(velmora::Serializer& serializer) const;
    void extract(velmora::Serializer& serializer);
};

// satellite_status: State of one satellite.
struct SatelliteStatus
{
    static constexpr uint8_t             DESCRIPTOR_SET   = 0x81;
    static constexpr uint8_t             FIELD_DESCRIPTOR = 0x20;
    static constexpr CompositeDescriptor DESCRIPTOR       = {DESCRIPTOR_SET, FIELD_DESCRIPTOR};

    // Which members are valid.
    struct ValidFlags
    {
        static constexpr uint16_t TOW = 0x0001;
        static constexpr uint16_t WEEK_NUMBER = 0x0002;
        static constexpr uint16_t GNSS_ID = 0x0004;
        static constexpr uint16_t SATELLITE_ID = 0x0008;
        static constexpr uint16_t ELEVATION = 0x0010;
        static constexpr uint16_t AZIMUTH = 0x0020;
        static constexpr uint16_t HEALTH = 0x0040;
        static constexpr uint16_t FLAGS = 0x007F;
    
        uint16_t value = 0;
    
        constexpr ValidFlags() = default;
        constexpr ValidFlags(uint16_t bits) : value(bits) {}
        constexpr operator uint16_t() const { return value; }
        constexpr bool isSet(uint16_t mask) const { return (value & mask) == mask; }
        void insert(velmora::Serializer& serializer) const { serializer.insert(value); }
        void extract(velmora::Serializer& serializer) { serializer.extract(value); }
    };

    uint8_t index = {};
    uint8_t count = {};
    double time_of_week = {};
    uint16_t week_number = {};
    GnssConstellationId gnss_id = {};
    uint8_t satellite_id = {};
    float elevation = {};
    float azimuth = {};
    uint8_t health = {};
    SatelliteStatus::ValidFlags valid_flags = {};

    void insert(velmora::Serializer& serializer) const;
    void extract(velmora::Serializer& serializer);
};

// raw: Raw observation of one signal.
struct Raw
{
    static constexpr uint8_t             DESCRIPTOR_SET   = 0x81;
    static constexpr uint8_t             FIELD_DESCRIPTOR = 0x22;
    static constexpr CompositeDescriptor DESCRIPTOR       = {DESCRIPTOR_SET, FIELD_DESCRIPTOR};

    // Tracking quality.
    enum class GnssSignalQuality : uint8_t
    {
        NONE = 0x00,
        SEARCHING = 0x01,
        ACQUIRED = 0x02,
        UNUSABLE = 0x03,
        TIME_LOCKED = 0x04,
        FULLY_LOCKED = 0x05,
    };

    // Which members are valid.
    struct ValidFlags
    {
        static constexpr uint16_t TOW = 0x0001;
        static constexpr uint16_t WEEK_NUMBER = 0x0002;
        static constexpr uint16_t RECEIVER_ID = 0x0004;
        static constexpr uint16_t TRACKING_CHANNEL = 0x0008;
        static constexpr uint16_t GNSS_ID = 0x0010;
        static constexpr uint16_t SATELLITE_ID = 0x0020;
        static constexpr uint16_t SIGNAL_ID = 0x0040;
        static constexpr uint16_t SIGNAL_STRENGTH = 0x0080;
        static constexpr uint16_t QUALITY = 0x0100;
        static constexpr uint16_t PSEUDORANGE = 0x0200;
        static constexpr uint16_t CARRIER_PHASE = 0x0400;
        static constexpr uint16_t DOPPLER = 0x0800;
        static constexpr uint16_t RANGE_UNCERTAINTY = 0x1000;
        static constexpr uint16_t CARRIER_PHASE_UNCERTAINTY = 0x2000;
        static constexpr uint16_t DOPPLER_UNCERTAINTY = 0x4000;
        static constexpr uint16_t LOCK_TIME = 0x8000;
        static constexpr uint16_t FLAGS = 0xFFFF;
    
        uint16_t value = 0;
    
        constexpr ValidFlags() = default;
        constexpr ValidFlags(uint16_t bits) : value(bits) {}
        constexpr operator uint16_t() const { return value; }
        constexpr bool isSet(uint16_t mask) const { return (value & mask) == mask; }
        void insert(velmora::Serializer& serializer) const { serializer.insert(value); }
        void extract(velmora::Serializer& serializer) { serializer.extract(value); }
    };

    uint8_t index = {};
    uint8_t count = {};
    double time_of_week = {};
    uint16_t week_number = {};
    uint16_t receiver_id = {};
    uint8_t tracking_channel = {};
    GnssConstellationId gnss_id = {};
    uint8_t satellite_id = {};
    GnssSignalId signal_id = {};
    float signal_strength = {};
    Raw::GnssSignalQuality quality = {};
    double pseudorange = {};
    double carrier_phase = {};
    float doppler = {};
    float range_uncert = {};
    float phase_uncert = {};
    float doppler_uncert = {};
    float lock_time = {};
    Raw::ValidFlags valid_flags = {};

    void insert(velmora::Serializer& serializer) const;
    void extract(velmora::Serializer& serializer);
};

// base_station_info: RTK base station.
struct BaseStationInfo
{
    static constexpr uint8_t             DESCRIPTOR_SET   = 0x81;
    static constexpr uint8_t             FIELD_DESCRIPTOR = 0x30;
    static constexpr CompositeDescriptor DESCRIPTOR       = {DESCRIPTOR_SET, FIELD_DESCRIPTOR};

    // Base station capabilities.
    struct IndicatorFlags
    {
        static constexpr uint16_t GPS = 0x0001;
        static constexpr uint16_t GLONASS = 0x0002;
        static constexpr uint16_t GALILEO = 0x0004;
        static constexpr uint16_t BEIDOU = 0x0008;
        static constexpr uint16_t REF_STATION = 0x0010;
        static constexpr uint16_t SINGLE_RECEIVER = 0x0020;
        static constexpr uint16_t QUARTER_CYCLE_BIT1 = 0x0040;
        static constexpr uint16_t QUARTER_CYCLE_BIT2 = 0x0080;
        static constexpr uint16_t QUARTER_CYCLE_BITS = 0x00C0;
    
        uint16_t value = 0;
    
        constexpr IndicatorFlags() = default;
        constexpr IndicatorFlags(uint16_t bits) : value(bits) {}
        constexpr operator uint16_t() const { return value; }
        constexpr bool isSet(uint16_t mask) const { return (value & mask) == mask; }
        void insert(velmora::Serializer& serializer) const { serializer.insert(value); }
        void extract(velmora::Serializer& serializer) { serializer.extract(value); }
    };

    // Which members are valid.
    struct ValidFlags
    {
        static constexpr uint16_t TOW = 0x0001;
        static constexpr uint16_t WEEK_NUMBER = 0x0002;
        static constexpr uint16_t ECEF_POSITION = 0x0004;
        static constexpr uint16_t HEIGHT = 0x0008;
        static constexpr uint16_t STATION_ID = 0x0010;
        static constexpr uint16_t INDICATORS = 0x0020;
        static constexpr uint16_t FLAGS = 0x003F;
    
        uint16_t value = 0;
    
        constexpr ValidFlags() = default;
        constexpr ValidFlags(uint16_t bits) : value(bits) {}
        constexpr operator uint16_t() const { return value; }
        constexpr bool isSet(uint16_t mask) const { return (value & mask) == mask; }
        void insert(velmora::Serializer& serializer) const { serializer.insert(value); }
        void extract(velmora::Serializer& serializer) { serializer.extract(value); }
    };

    double time_of_week = {};
    uint16_t week_number = {};
    norv::Vector3d ecef_pos = {};
    float height = {};
    uint16_t station_id = {};
    BaseStationInfo::IndicatorFlags indicators = {};
    BaseStationInfo::ValidFlags valid_flags = {};

    void insert(velmora::Serializer& serializer) const;
    void extract(velmora::Serializer& serializer);
};

// rtk_corrections_status: State of the RTK corrections.
struct RtkCorrectionsStatus
{
    static constexpr uint8_t             DESCRIPTOR_SET   = 0x81;
    static constexpr uint8_t             FIELD_DESCRIPTOR = 0x31;
    static constexpr CompositeDescriptor DESCRIPTOR       = {DESCRIPTOR_SET, FIELD_DESCRIPTOR};

    // Corrections received this epoch.
    struct EpochStatus
    {
        static constexpr uint16_t ANTENNA_LOCATION_RECEIVED = 0x0001;
        static constexpr uint16_t ANTENNA_DESCRIPTION_RECEIVED = 0x0002;
        static constexpr uint16_t GPS_RECEIVED = 0x0004;
        static constexpr uint16_t GLONASS_RECEIVED = 0x0008;
        static constexpr uint16_t GALILEO_RECEIVED = 0x0010;
        static constexpr uint16_t BEIDOU_RECEIVED = 0x0020;
        static constexpr uint16_t USING_GPS_MSM_MESSAGES = 0x0040;
        static constexpr uint16_t USING_GLONASS_MSM_MESSAGES = 0x0080;
        static constexpr uint16_t DONGLE_STATUS_READ_FAILED = 0x0100;
    
        uint16_t value = 0;
    
        constexpr EpochStatus() = default;
        constexpr EpochStatus(uint16_t bits) : value(bits) {}
        constexpr operator uint16_t() const { return value; }
        constexpr bool isSet(uint16_t mask) const { return (value & mask) == mask; }
        void insert(velmora::Serializer& serializer) const { serializer.insert(value); }
        void extract(velmora::Serializer& serializer) { serializer.extract(value); }
    };

    // Which members are valid.
    struct ValidFlags
    {
        static constexpr uint16_t TOW = 0x0001;
        static constexpr uint16_t WEEK_NUMBER = 0x0002;
        static constexpr uint16_t EPOCH_STATUS = 0x0004;
        static constexpr uint16_t DONGLE_STATUS = 0x0008;
        static constexpr uint16_t GPS_LATENCY = 0x0010;
        static constexpr uint16_t GLONASS_LATENCY = 0x0020;
        static constexpr uint16_t GALILEO_LATENCY = 0x0040;
        static constexpr uint16_t BEIDOU_LATENCY = 0x0080;
        static constexpr uint16_t FLAGS = 0x00FF;
    
        uint16_t value = 0;
    
        constexpr ValidFlags() = default;
        constexpr ValidFlags(uint16_t bits) : value(bits) {}
        constexpr operator uint16_t() const { return value; }
        constexpr bool isSet(uint16_t mask) const { return (value & mask) == mask; }
        void insert(velmora::Serializer& serializer) const { serializer.insert(value); }
        void extract(velmora::Serializer& serializer) { serializer.extract(value); }
    };

    double time_of_week = {};
    uint16_t week_number = {};
    RtkCorrectionsStatus::EpochStatus epoch_status = {};
    uint32_t dongle_status = {};
    float gps_correction_latency = {};
    float glonass_correction_latency = {};
    float galileo_correction_latency = {};
    float beidou_correction_latency = {};
    uint32_t reserved[4] = {};
    RtkCorrectionsStatus::ValidFlags valid_flags = {};

    void insert(velmora::Serializer& serializer) const;
    void extract(velmora::Serializer& serializer);
};

// GPS Ephemeris: Broadcast ephemeris of one GPS satellite.
struct GpsEphemeris
{
    static constexpr uint8_t             DESCRIPTOR_SET   = 0x81;
    static constexpr uint8_t             FIELD_DESCRIPTOR = 0x61;
    static constexpr CompositeDescriptor DESCRIPTOR       = {DESCRIPTOR_SET, FIELD_DESCRIPTOR};

    // Which members are valid.
    struct ValidFlags
    {
        static constexpr uint16_t EPHEMERIS = 0x0001;
        static constexpr uint16_t MODERN_DATA = 0x0002;
        static constexpr uint16_t ISC_L5 = 0x0004;
        static constexpr uint16_t FLAGS = 0x0007;
    
        uint16_t value = 0;
    
        constexpr ValidFlags() = default;
        constexpr ValidFlags(uint16_t bits) : value(bits) {}
        constexpr operator uint16_t() const { return value; }
        constexpr bool isSet(uint16_t mask) const { return (value & mask) == mask; }
        void insert(velmora::Serializer& serializer) const { serializer.insert(value); }
        void extract(velmora::Serializer& serializer) { serializer.extract(value); }
    };

    uint8_t index = {};
    uint8_t count = {};
    double time_of_week = {};
    uint16_t week_number = {};
    uint8_t satellite_id = {};
    uint8_t health = {};
    uint8_t iodc = {};
    uint8_t iode = {};
    double t_oc = {};
    double af0 = {};
    double af1 = {};
    double af2 = {};
    double t_gd = {};
    double ISC_L1CA = {};
    double ISC_L2C = {};
    double t_oe = {};
    double a = {};
    double a_dot = {};
    double mean_anomaly = {};
    double delta_mean_motion = {};
    double delta_mean_motion_dot = {};
    double eccentricity = {};
    double argument_of_perigee = {};
    double omega = {};
    double omega_dot = {};
    double inclination = {};
    double inclination_dot = {};
    double c_ic = {};
    double c_is = {};
    double c_uc = {};
    double c_us = {};
    double c_rc = {};
    double c_rs = {};
    GpsEphemeris::ValidFlags valid_flags = {};

    void insert(velmora::Serializer& serializer) const;
    void extract(velmora::Serializer& serializer);
};

// Glonass Ephemeris: Broadcast ephemeris of one GLONASS satellite.
struct GloEphemeris
{
    static constexpr uint8_t             DESCRIPTOR_SET   = 0x81;
    static constexpr uint8_t             FIELD_DESCRIPTOR = 0x62;
    static constexpr CompositeDescriptor DESCRIPTOR       = {DESCRIPTOR_SET, FIELD_DESCRIPTOR};

    // Which members are valid.
    struct ValidFlags
    {
        static constexpr uint16_t EPHEMERIS = 0x0001;
        static constexpr uint16_t FLAGS = 0x0001;
    
        uint16_t value = 0;
    
        constexpr ValidFlags() = default;
        constexpr ValidFlags(uint16_t bits) : value(bits) {}
        constexpr operator uint16_t() const { return value; }
        constexpr bool isSet(uint16_t mask) const { return (value & mask) == mask; }
        void insert(velmora::Serializer& serializer) const { serializer.insert(value); }
        void extract(velmora::Serializer& serializer) { serializer.extract(value); }
    };

    uint8_t index = {};
    uint8_t count = {};
    double time_of_week = {};
    uint16_t week_number = {};
    uint8_t satellite_id = {};
    int8_t freq_number = {};
    uint32_t tk = {};
    uint32_t tb = {};
    uint8_t sat_type = {};
    double gamma = {};
    double tau_n = {};
    norv::Vector3d x = {};
    norv::Vector3f v = {};
    norv::Vector3f a = {};
    uint8_t health = {};
    uint8_t P = {};
    uint8_t NT = {};
    float delta_tau_n = {};
    uint8_t Ft = {};
    uint8_t En = {};
    uint8_t P1 = {};
    uint8_t P2 = {};
    uint8_t P3 = {};
    uint8_t P4 = {};
    GloEphemeris::ValidFlags valid_flags = {};

    void insert(velmora::Serializer& serializer) const;
    void extract(velmora::Serializer& serializer);
};

// Galileo Ephemeris: Broadcast ephemeris of one Galileo satellite.
struct GalileoEphemeris
{
    static constexpr uint8_t             DESCRIPTOR_SET   = 0x81;
    static constexpr uint8_t             FIELD_DESCRIPTOR = 0x63;
    static constexpr CompositeDescriptor DESCRIPTOR       = {DESCRIPTOR_SET, FIELD_DESCRIPTOR};

    // Which members are valid.
    struct ValidFlags
    {
        static constexpr uint16_t EPHEMERIS = 0x0001;
        static constexpr uint16_t MODERN_DATA = 0x0002;
        static constexpr uint16_t ISC_L5 = 0x0004;
        static constexpr uint16_t FLAGS = 0x0007;
    
        uint16_t value = 0;
    
        constexpr ValidFlags() = default;
        constexpr ValidFlags(uint16_t bits) : value(bits) {}
        constexpr operator uint16_t() const { return value; }
        constexpr bool isSet(uint16_t mask) const { return (value & mask) == mask; }
        void insert(velmora::Serializer& serializer) const { serializer.insert(value); }
        void extract(velmora::Serializer& serializer) { serializer.extract(value); }
    };

    uint8_t index = {};
    uint8_t count = {};
    double time_of_week = {};
    uint16_t week_number = {};
    uint8_t satellite_id = {};
    uint8_t health = {};
    uint8_t iodc = {};
    uint8_t iode = {};
    double t_oc = {};
    double af0 = {};
    double af1 = {};
    double af2 = {};
    double t_gd = {};
    double ISC_L1CA = {};
    double ISC_L2C = {};
    double t_oe = {};
    double a = {};
    double a_dot = {};
    double mean_anomaly = {};
    double delta_mean_motion = {};
    double delta_mean_motion_dot = {};
    double eccentricity = {};
    double argument_of_perigee = {};
    double omega = {};
    double omega_dot = {};
    double inclination = {};
    double inclination_dot = {};
    double c_ic = {};
    double c_is = {};
    double c_uc = {};
    double c_us = {};
    double c_rc = {};
    double c_rs = {};
    GalileoEphemeris::ValidFlags valid_flags = {};

    void insert(velmora::Serializer& serializer) const;
    void extract(velmora::Serializer& serializer);
};

// BeiDou Ephemeris: Broadcast ephemeris of one BeiDou satellite.
struct BeidouEphemeris
{
    static constexpr uint8_t             DESCRIPTOR_SET   = 0x81;
    static constexpr uint8_t             FIELD_DESCRIPTOR = 0x64;
    static constexpr CompositeDescriptor DESCRIPTOR       = {DESCRIPTOR_SET, FIELD_DESCRIPTOR};

    // Which members are valid.
    struct ValidFlags
    {
        static constexpr uint16_t EPHEMERIS = 0x0001;
        static constexpr uint16_t MODERN_DATA = 0x0002;
        static constexpr uint16_t ISC_L5 = 0x0004;
        static constexpr uint16_t FLAGS = 0x0007;
    
        uint16_t value = 0;
    
        constexpr ValidFlags() = default;
        constexpr ValidFlags(uint16_t bits) : value(bits) {}
        constexpr operator uint16_t() const { return value; }
        constexpr bool isSet(uint16_t mask) const { return (value & mask) == mask; }
        void insert(velmora::Serializer& serializer) const { serializer.insert(value); }
        void extract(velmora::Serializer& serializer) { serializer.extract(value); }
    };

    uint8_t index = {};
    uint8_t count = {};
    double time_of_week = {};
    uint16_t week_number = {};
    uint8_t satellite_id = {};
    uint8_t health = {};
    uint8_t iodc = {};
    uint8_t iode = {};
    double t_oc = {};
    double af0 = {};
    double af1 = {};
    double af2 = {};
    double t_gd = {};
    double ISC_L1CA = {};
    double ISC_L2C = {};
    double t_oe = {};
    double a = {};
    double a_dot = {};
    double mean_anomaly = {};
    double delta_mean_motion = {};
    double delta_mean_motion_dot = {};
    double eccentricity = {};
    double argument_of_perigee = {};
    double omega = {};
    double omega_dot = {};
    double inclination = {};
    double inclination_dot = {};
    double c_ic = {};
    double c_is = {};
    double c_uc = {};
    double c_us = {};
    double c_rc = {};
    double c_rs = {};
    BeidouEphemeris::ValidFlags valid_flags = {};

    void insert(velmora::Serializer& serializer) const;
    void extract(velmora::Serializer& serializer);
};

// GPS Ionospheric Correction: GPS ionospheric model.
struct GpsIonoCorr
{
    static constexpr uint8_t             DESCRIPTOR_SET   = 0x81;
    static constexpr uint8_t             FIELD_DESCRIPTOR = 0x71;
    static constexpr CompositeDescriptor DESCRIPTOR       = {DESCRIPTOR_SET, FIELD_DESCRIPTOR};

    // Which members are valid.
    struct ValidFlags
    {
        static constexpr uint16_t TOW = 0x0001;
        static constexpr uint16_t WEEK_NUMBER = 0x0002;
        static constexpr uint16_t ALPHA = 0x0004;
        static constexpr uint16_t BETA = 0x0008;
        static constexpr uint16_t FLAGS = 0x000F;
    
        uint16_t value = 0;
    
        constexpr ValidFlags() = default;
        constexpr ValidFlags(uint16_t bits) : value(bits) {}
        constexpr operator uint16_t() const { return value; }
        constexpr bool isSet(uint16_t mask) const { return (value & mask) == mask; }
        void insert(velmora::Serializer& serializer) const { serializer.insert(value); }
        void extract(velmora::Serializer& serializer) { serializer.extract(value); }
    };

    double time_of_week = {};
    uint16_t week_number = {};
    double alpha[4] = {};
    double beta[4] = {};
    GpsIonoCorr::ValidFlags valid_flags = {};

    void insert(velmora::Serializer& serializer) const;
    void extract(velmora::Serializer& serializer);
};

// Galileo Ionospheric Correction: Galileo ionospheric model.
struct GalileoIonoCorr
{
    static constexpr uint8_t             DESCRIPTOR_SET   = 0x81;
    static constexpr uint8_t             FIELD_DESCRIPTOR = 0x73;
    static constexpr CompositeDescriptor DESCRIPTOR       = {DESCRIPTOR_SET, FIELD_DESCRIPTOR};

    // Which members are valid.
    struct ValidFlags
    {
        static constexpr uint16_t TOW = 0x0001;
        static constexpr uint16_t WEEK_NUMBER = 0x0002;
        static constexpr uint16_t ALPHA = 0x0004;
        static constexpr uint16_t DISTURBANCE_FLAGS = 0x0008;
        static constexpr uint16_t FLAGS = 0x000F;
    
        uint16_t value = 0;
    
        constexpr ValidFlags() = default;
        constexpr ValidFlags(uint16_t bits) : value(bits) {}
        constexpr operator uint16_t() const { return value; }
        constexpr bool isSet(uint16_t mask) const { return (value & mask) == mask; }
        void insert(velmora::Serializer& serializer) const { serializer.insert(value); }
        void extract(velmora::Serializer& serializer) { serializer.extract(value); }
    };

    double time_of_week = {};
    uint16_t week_number = {};
    norv::Vector3d alpha = {};
    uint8_t disturbance_flags = {};
    GalileoIonoCorr::ValidFlags valid_flags = {};

    void insert(velmora::Serializer& serializer) const;
    void extract(velmora::Serializer& serializer);
};

// BeiDou Ionospheric Correction: BeiDou ionospheric model.
struct BeidouIonoCorr
{
    static constexpr uint8_t             DESCRIPTOR_SET   = 0x81;
    static constexpr uint8_t             FIELD_DESCRIPTOR = 0x74;
    static constexpr CompositeDescriptor DESCRIPTOR       = {DESCRIPTOR_SET, FIELD_DESCRIPTOR};

    // Which members are valid.
    struct ValidFlags
    {
        static constexpr uint16_t TOW = 0x0001;
        static constexpr uint16_t WEEK_NUMBER = 0x0002;
        static constexpr uint16_t ALPHA = 0x0004;
        static constexpr uint16_t BETA = 0x0008;
        static constexpr uint16_t ALPHA_CORR = 0x0010;
        static constexpr uint16_t FLAGS = 0x001F;
    
        uint16_t value = 0;
    
        constexpr ValidFlags() = default;
        constexpr ValidFlags(uint16_t bits) : value(bits) {}
        constexpr operator uint16_t() const { return value; }
        constexpr bool isSet(uint16_t mask) const { return (value & mask) == mask; }
        void insert(velmora::Serializer& serializer) const { serializer.insert(value); }
        void extract(velmora::Serializer& serializer) { serializer.extract(value); }
    };

    double time_of_week = {};
    uint16_t week_number = {};
    double alpha[4] = {};
    double beta[4] = {};
    double alpha_corr[9] = {};
    BeidouIonoCorr::ValidFlags valid_flags = {};

    void insert(velmora::Serializer& serializer) const;
    void extract(velmora::Serializer& serializer);
};


} // namespace data_gnss
} // namespace norv
