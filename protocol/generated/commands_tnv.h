// generated from protocol/definitions/commands_tnv.toml by protocol/definitions/generate.py — do not edit
// Records of descriptor set 0x0C (tnv Commands).
#pragma once

#include <cstddef>
#include <cstdint>

#include "protocol/norv_records.h"

namespace norv {
namespace commands_tnv {

// One NMEA sentence: which, from which talker and data set, how often.
struct NmeaMessage
{
    // NMEA sentence.
    enum class MessageID : uint8_t
    {
        GGA = 0x01,
        GLL = 0x02,
        GSV = 0x03,
        RMC = 0x04,
        VTG = 0x05,
        HDT = 0x06,
        ZDA = 0x07,
        GST = 0x08,
        VLRA = 0x81,
        VLRR = 0x82,
    };

    // NMEA talker.
    enum class TalkerID : uint8_t
    {
        IGNORED = 0x00,
        GNSS = 0x01,
        GPS = 0x02,
        GALILEO = 0x03,
        GLONASS = 0x04,
    };

    NmeaMessage::MessageID message_id = {};
    NmeaMessage::TalkerID talker_id = {};
    uint8_t source_desc_set = {};
    uint16_t decimation = {};

    void insert(velmora::Serializer& serializer) const;
    void extract(velmora::Serializer& serializer);
};

// Sensor whose range is set.
enum class SensorRangeType : uint8_t
{
    ALL = 0x00,
    ACCEL = 0x01,
    GYRO = 0x02,
    MAG = 0x03,
    PRESS = 0x04,
};

// Poll IMU Message: Asks for one sensor data packet with the listed fields; the data comes as a data packet.
struct PollImuMessage
{
    static constexpr uint8_t             DESCRIPTOR_SET   = 0x0C;
    static constexpr uint8_t             FIELD_DESCRIPTOR = 0x01;
    static constexpr CompositeDescriptor DESCRIPTOR       = {DESCRIPTOR_SET, FIELD_DESCRIPTOR};

    bool suppress_ack = {};
    uint8_t num_descriptors = {};
    norv::DescriptorRate descriptors[83] = {};

    void insert(velmora::Serializer& serializer) const;
    void extract(velmora::Serializer& serializer);
};

// Poll GNSS Message: Asks for one GNSS data packet with the listed fields.
struct PollGnssMessage
{
    static constexpr uint8_t             DESCRIPTOR_SET   = 0x0C;
    static constexpr uint8_t             FIELD_DESCRIPTOR = 0x02;
    static constexpr CompositeDescriptor DESCRIPTOR       = {DESCRIPTOR_SET, FIELD_DESCRIPTOR};

    bool suppress_ack = {};
    uint8_t num_descriptors = {};
    norv::DescriptorRate descriptors[83] = {};

    void insert(velmora::Serializer& serializer) const;
    void extract(velmora::Serializer& serializer);
};

// Poll Estimation Filter Message: Asks for one filter data packet with the listed fields.
struct PollFilterMessage
{
    static constexpr uint8_t             DESCRIPTOR_SET   = 0x0C;
    static constexpr uint8_t             FIELD_DESCRIPTOR = 0x03;
    static constexpr CompositeDescriptor DESCRIPTOR       = {DESCRIPTOR_SET, FIELD_DESCRIPTOR};

    bool suppress_ack = {};
    uint8_t num_descriptors = {};
    norv::DescriptorRate descriptors[83] = {};

    void insert(velmora::Serializer& serializer) const;
    void extract(velmora::Serializer& serializer);
};

// Poll NMEA Data: Asks for the listed NMEA sentences once.
struct NmeaPollData
{
    static constexpr uint8_t             DESCRIPTOR_SET   = 0x0C;
    static constexpr uint8_t             FIELD_DESCRIPTOR = 0x04;
    static constexpr CompositeDescriptor DESCRIPTOR       = {DESCRIPTOR_SET, FIELD_DESCRIPTOR};

    bool suppress_ack = {};
    uint8_t count = {};
    NmeaMessage format_entries[40] = {};

    void insert(velmora::Serializer& serializer) const;
    void extract(velmora::Serializer& serializer);
};

// Get IMU Data Base Rate: Base rate of the sensor data set.
struct ImuGetBaseRate
{
    static constexpr uint8_t             DESCRIPTOR_SET   = 0x0C;
    static constexpr uint8_t             FIELD_DESCRIPTOR = 0x06;
    static constexpr CompositeDescriptor DESCRIPTOR       = {DESCRIPTOR_SET, FIELD_DESCRIPTOR};

    void insert(velmora::Serializer& serializer) const;
    void extract(velmora::Serializer& serializer);

    // Reply of ImuGetBaseRate
    struct Response
    {
        static constexpr uint8_t             DESCRIPTOR_SET   = 0x0C;
        static constexpr uint8_t             FIELD_DESCRIPTOR = 0x83;
        static constexpr CompositeDescriptor DESCRIPTOR       = {DESCRIPTOR_SET, FIELD_DESCRIPTOR};

        uint16_t rate = {};

        void insert(velmora::Serializer& serializer) const;
        void extract(velmora::Serializer& serializer);
    };
};

// Get GNSS Data Base Rate: Base rate of the GNSS data set.
struct GnssGetBaseRate
{
    static constexpr uint8_t             DESCRIPTOR_SET   = 0x0C;
    static constexpr uint8_t             FIELD_DESCRIPTOR = 0x07;
    static constexpr CompositeDescriptor DESCRIPTOR       = {DESCRIPTOR_SET, FIELD_DESCRIPTOR};

    void insert(velmora::Serializer& serializer) const;
    void extract(velmora::Serializer& serializer);

    // Reply of GnssGetBaseRate
    struct Response
    {
        static constexpr uint8_t             DESCRIPTOR_SET   = 0x0C;
        static constexpr uint8_t             FIELD_DESCRIPTOR = 0x84;
        static constexpr CompositeDescriptor DESCRIPTOR       = {DESCRIPTOR_SET, FIELD_DESCRIPTOR};

        uint16_t rate = {};

        void insert(velmora::Serializer& serializer) const;
        void extract(velmora::Serializer& serializer);
    };
};

// IMU Message Format: Fields and rates streamed in the sensor data set.
struct ImuMessageFormat
{
    static constexpr uint8_t             DESCRIPTOR_SET   = 0x0C;
    static constexpr uint8_t             FIELD_DESCRIPTOR = 0x08;
    static constexpr CompositeDescriptor DESCRIPTOR       = {DESCRIPTOR_SET, FIELD_DESCRIPTOR};

    FunctionSelector function = {};
    uint8_t num_descriptors = {};
    norv::DescriptorRate descriptors[82] = {};

    void insert(velmora::Serializer& serializer) const;
    void extract(velmora::Serializer& serializer);

    // Reply of ImuMessageFormat
    struct Response
    {
        static constexpr uint8_t             DESCRIPTOR_SET   = 0x0C;
        static constexpr uint8_t             FIELD_DESCRIPTOR = 0x80;
        static constexpr CompositeDescriptor DESCRIPTOR       = {DESCRIPTOR_SET, FIELD_DESCRIPTOR};

        uint8_t num_descriptors = {};
        norv::DescriptorRate descriptors[82] = {};

        void insert(velmora::Serializer& serializer) const;
        void extract(velmora::Serializer& serializer);
    };
};

// GNSS Message Format: Fields and rates streamed in the GNSS data set.
struct GnssMessageFormat
{
    static constexpr uint8_t             DESCRIPTOR_SET   = 0x0C;
    static constexpr uint8_t             FIELD_DESCRIPTOR = 0x09;
    static constexpr CompositeDescriptor DESCRIPTOR       = {DESCRIPTOR_SET, FIELD_DESCRIPTOR};

    FunctionSelector function = {};
    uint8_t num_descriptors = {};
    norv::DescriptorRate descriptors[82] = {};

    void insert(velmora::Serializer& serializer) const;
    void extract(velmora::Serializer& serializer);

    // Reply of GnssMessageFormat
    struct Response
    {
        static constexpr uint8_t             DESCRIPTOR_SET   = 0x0C;
        static constexpr uint8_t             FIELD_DESCRIPTOR = 0x81;
        static constexpr CompositeDescriptor DESCRIPTOR       = {DESCRIPTOR_SET, FIELD_DESCRIPTOR};

        uint8_t num_descriptors = {};
        norv::DescriptorRate descriptors[82] = {};

        void insert(velmora::Serializer& serializer) const;
        void extract(velmora::Serializer& serializer);
    };
};

// Estimation Filter Message Format: Fields and rates streamed in the filter data set.
struct FilterMessageFormat
{
    static constexpr uint8_t             DESCRIPTOR_SET   = 0x0C;
    static constexpr uint8_t             FIELD_DESCRIPTOR = 0x0A;
    static constexpr CompositeDescriptor DESCRIPTOR       = {DESCRIPTOR_SET, FIELD_DESCRIPTOR};

    FunctionSelector function = {};
    uint8_t num_descriptors = {};
    norv::DescriptorRate descriptors[82] = {};

    void insert(velmora::Serializer& serializer) const;
    void extract(velmora::Serializer& serializer);

    // Reply of FilterMessageFormat
    struct Response
    {
        static constexpr uint8_t             DESCRIPTOR_SET   = 0x0C;
        static constexpr uint8_t             FIELD_DESCRIPTOR = 0x82;
        static constexpr CompositeDescriptor DESCRIPTOR       = {DESCRIPTOR_SET, FIELD_DESCRIPTOR};

        uint8_t num_descriptors = {};
        norv::DescriptorRate descriptors[82] = {};

        void insert(velmora::Serializer& serializer) const;
        void extract(velmora::Serializer& serializer);
    };
};

// Get Estimation Filter Data Base Rate: Base rate of the filter data set.
struct FilterGetBaseRate
{
    static constexpr uint8_t             DESCRIPTOR_SET   = 0x0C;
    static constexpr uint8_t             FIELD_DESCRIPTOR = 0x0B;
    static constexpr CompositeDescriptor DESCRIPTOR       = {DESCRIPTOR_SET, FIELD_DESCRIPTOR};

    void insert(velmora::Serializer& serializer) const;
    void extract(velmora::Serializer& serializer);

    // Reply of FilterGetBaseRate
    struct Response
    {
        static constexpr uint8_t             DESCRIPTOR_SET   = 0x0C;
        static constexpr uint8_t             FIELD_DESCRIPTOR = 0x8A;
        static constexpr CompositeDescriptor DESCRIPTOR       = {DESCRIPTOR_SET, FIELD_DESCRIPTOR};

        uint16_t rate = {};

        void insert(velmora::Serializer& serializer) const;
        void extract(velmora::Serializer& serializer);
    };
};

// NMEA Message Format: NMEA sentences streamed by the device.
struct NmeaMessageFormat
{
    static constexpr uint8_t             DESCRIPTOR_SET   = 0x0C;
    static constexpr uint8_t             FIELD_DESCRIPTOR = 0x0C;
    static constexpr CompositeDescriptor DESCRIPTOR       = {DESCRIPTOR_SET, FIELD_DESCRIPTOR};

    FunctionSelector function = {};
    uint8_t count = {};
    NmeaMessage format_entries[40] = {};

    void insert(velmora::Serializer& serializer) const;
    void extract(velmora::Serializer& serializer);

    // Reply of NmeaMessageFormat
    struct Response
    {
        static constexpr uint8_t             DESCRIPTOR_SET   = 0x0C;
        static constexpr uint8_t             FIELD_DESCRIPTOR = 0x8C;
        static constexpr CompositeDescriptor DESCRIPTOR       = {DESCRIPTOR_SET, FIELD_DESCRIPTOR};

        uint8_t count = {};
        NmeaMessage format_entries[40] = {};

        void insert(velmora::Serializer& serializer) const;
        void extract(velmora::Serializer& serializer);
    };
};

// Poll Data: Asks for one packet of any data set with the listed fields.
struct PollData
{
    static constexpr uint8_t             DESCRIPTOR_SET   = 0x0C;
    static constexpr uint8_t             FIELD_DESCRIPTOR = 0x0D;
    static constexpr CompositeDescriptor DESCRIPTOR       = {DESCRIPTOR_SET, FIELD_DESCRIPTOR};

    uint8_t desc_set = {};
    bool suppress_ack = {};
    uint8_t num_descriptors = {};
    uint8_t descriptors[82] = {};

    void insert(velmora::Serializer& serializer) const;
    void extract(velmora::Serializer& serializer);
};

// Get Data Base Rate: Base rate of any data set.
struct GetBaseRate
{
    static constexpr uint8_t             DESCRIPTOR_SET   = 0x0C;
    static constexpr uint8_t             FIELD_DESCRIPTOR = 0x0E;
    static constexpr CompositeDescriptor DESCRIPTOR       = {DESCRIPTOR_SET, FIELD_DESCRIPTOR};

    uint8_t desc_set = {};

    void insert(velmora::Serializer& serializer) const;
    void extract(velmora::Serializer& serializer);

    // Reply of GetBaseRate
    struct Response
    {
        static constexpr uint8_t             DESCRIPTOR_SET   = 0x0C;
        static constexpr uint8_t             FIELD_DESCRIPTOR = 0x8E;
        static constexpr CompositeDescriptor DESCRIPTOR       = {DESCRIPTOR_SET, FIELD_DESCRIPTOR};

        uint8_t desc_set = {};
        uint16_t rate = {};

        void insert(velmora::Serializer& serializer) const;
        void extract(velmora::Serializer& serializer);
    };
};

// Message Format: Fields and rates streamed in any data set.
struct MessageFormat
{
    static constexpr uint8_t             DESCRIPTOR_SET   = 0x0C;
    static constexpr uint8_t             FIELD_DESCRIPTOR = 0x0F;
    static constexpr CompositeDescriptor DESCRIPTOR       = {DESCRIPTOR_SET, FIELD_DESCRIPTOR};

    FunctionSelector function = {};
    uint8_t desc_set = {};
    uint8_t num_descriptors = {};
    norv::DescriptorRate descriptors[82] = {};

    void insert(velmora::Serializer& serializer) const;
    void extract(velmora::Serializer& serializer);

    // Reply of MessageFormat
    struct Response
    {
        static constexpr uint8_t             DESCRIPTOR_SET   = 0x0C;
        static constexpr uint8_t             FIELD_DESCRIPTOR = 0x8F;
        static constexpr CompositeDescriptor DESCRIPTOR       = {DESCRIPTOR_SET, FIELD_DESCRIPTOR};

        uint8_t desc_set = {};
        uint8_t num_descriptors = {};
        norv::DescriptorRate descriptors[82] = {};

        void insert(velmora::Serializer& serializer) const;
        void extract(velmora::Serializer& serializer);
    };
};

// Factory Streaming: Sets every available stream to preset formats for technical-support recordings.
struct FactoryStreaming
{
    static constexpr uint8_t             DESCRIPTOR_SET   = 0x0C;
    static constexpr uint8_t             FIELD_DESCRIPTOR = 0x10;
    static constexpr CompositeDescriptor DESCRIPTOR       = {DESCRIPTOR_SET, FIELD_DESCRIPTOR};

    // How the preset formats combine with the current ones.
    enum class Action : uint8_t
    {
        OVERWRITE = 0x00,
        MERGE = 0x01,
        ADD = 0x02,
    };

    FactoryStreaming::Action action = {};
    uint8_t reserved = {};

    void insert(velmora::Serializer& serializer) const;
    void extract(velmora::Serializer& serializer);
};

// Data Stream Control: Switches the stream of a data set on or off.
struct DatastreamControl
{
    static constexpr uint8_t             DESCRIPTOR_SET   = 0x0C;
    static constexpr uint8_t             FIELD_DESCRIPTOR = 0x11;
    static constexpr CompositeDescriptor DESCRIPTOR       = {DESCRIPTOR_SET, FIELD_DESCRIPTOR};

    FunctionSelector function = {};
    uint8_t desc_set = {};
    bool enable = {};

    void insert(velmora::Serializer& serializer) const;
    void extract(velmora::Serializer& serializer);

    // Reply of DatastreamControl
    struct Response
    {
        static constexpr uint8_t             DESCRIPTOR_SET   = 0x0C;
        static constexpr uint8_t             FIELD_DESCRIPTOR = 0x85;
        static constexpr CompositeDescriptor DESCRIPTOR       = {DESCRIPTOR_SET, FIELD_DESCRIPTOR};

        uint8_t desc_set = {};
        bool enabled = {};

        void insert(velmora::Serializer& serializer) const;
        void extract(velmora::Serializer& serializer);
    };
};

// Constellation Settings: Constellations and channels the GNSS receiver tracks.
struct ConstellationSettings
{
    static constexpr uint8_t             DESCRIPTOR_SET   = 0x0C;
    static constexpr uint8_t             FIELD_DESCRIPTOR = 0x21;
    static constexpr CompositeDescriptor DESCRIPTOR       = {DESCRIPTOR_SET, FIELD_DESCRIPTOR};

    // GNSS constellation.
    enum class ConstellationId : uint8_t
    {
        GPS = 0x00,
        SBAS = 0x01,
        GALILEO = 0x02,
        BeiDou = 0x03,
        QZSS = 0x05,
        GLONASS = 0x06,
    };

    // Per-constellation options.
    struct OptionFlags
    {
        static constexpr uint16_t L1SAIF = 0x0001;
    
        uint16_t value = 0;
    
        constexpr OptionFlags() = default;
        constexpr OptionFlags(uint16_t bits) : value(bits) {}
        constexpr operator uint16_t() const { return value; }
        constexpr bool isSet(uint16_t mask) const { return (value & mask) == mask; }
        void insert(velmora::Serializer& serializer) const { serializer.insert(value); }
        void extract(velmora::Serializer& serializer) { serializer.extract(value); }
    };

    // Tracking settings of one constellation.
    struct Settings
    {
        ConstellationSettings::ConstellationId constellation_id = {};
        uint8_t enable = {};
        uint8_t reserved_channels = {};
        uint8_t max_channels = {};
        ConstellationSettings::OptionFlags option_flags = {};
    
        void insert(velmora::Serializer& serializer) const;
        void extract(velmora::Serializer& serializer);
    };

    FunctionSelector function = {};
    uint16_t max_channels = {};
    uint8_t config_count = {};
    ConstellationSettings::Settings settings[42] = {};

    void insert(velmora::Serializer& serializer) const;
    void extract(velmora::Serializer& serializer);

    // Reply of ConstellationSettings
    struct Response
    {
        static constexpr uint8_t             DESCRIPTOR_SET   = 0x0C;
        static constexpr uint8_t             FIELD_DESCRIPTOR = 0xA0;
        static constexpr CompositeDescriptor DESCRIPTOR       = {DESCRIPTOR_SET, FIELD_DESCRIPTOR};

        uint16_t max_channels_available = {};
        uint16_t max_channels_use = {};
        uint8_t config_count = {};
        ConstellationSettings::Settings settings[42] = {};

        void insert(velmora::Serializer& serializer) const;
        void extract(velmora::Serializer& serializer);
    };
};

// GNSS SBAS Settings: Use of satellite-based augmentation.
struct GnssSbasSettings
{
    static constexpr uint8_t             DESCRIPTOR_SET   = 0x0C;
    static constexpr uint8_t             FIELD_DESCRIPTOR = 0x22;
    static constexpr CompositeDescriptor DESCRIPTOR       = {DESCRIPTOR_SET, FIELD_DESCRIPTOR};

    // How SBAS data is used.
    struct SBASOptions
    {
        static constexpr uint16_t ENABLE_RANGING = 0x0001;
        static constexpr uint16_t ENABLE_CORRECTIONS = 0x0002;
        static constexpr uint16_t APPLY_INTEGRITY = 0x0004;
    
        uint16_t value = 0;
    
        constexpr SBASOptions() = default;
        constexpr SBASOptions(uint16_t bits) : value(bits) {}
        constexpr operator uint16_t() const { return value; }
        constexpr bool isSet(uint16_t mask) const { return (value & mask) == mask; }
        void insert(velmora::Serializer& serializer) const { serializer.insert(value); }
        void extract(velmora::Serializer& serializer) { serializer.extract(value); }
    };

    FunctionSelector function = {};
    uint8_t enable_sbas = {};
    GnssSbasSettings::SBASOptions sbas_options = {};
    uint8_t num_included_prns = {};
    uint16_t included_prns[39] = {};

    void insert(velmora::Serializer& serializer) const;
    void extract(velmora::Serializer& serializer);

    // Reply of GnssSbasSettings
    struct Response
    {
        static constexpr uint8_t             DESCRIPTOR_SET   = 0x0C;
        static constexpr uint8_t             FIELD_DESCRIPTOR = 0xA1;
        static constexpr CompositeDescriptor DESCRIPTOR       = {DESCRIPTOR_SET, FIELD_DESCRIPTOR};

        uint8_t enable_sbas = {};
        GnssSbasSettings::SBASOptions sbas_options = {};
        uint8_t num_included_prns = {};
        uint16_t included_prns[39] = {};

        void insert(velmora::Serializer& serializer) const;
        void extract(velmora::Serializer& serializer);
    };
};

// GNSS Assisted Fix Settings: Assisted-fix option of the GNSS receiver.
struct GnssAssistedFix
{
    static constexpr uint8_t             DESCRIPTOR_SET   = 0x0C;
    static constexpr uint8_t             FIELD_DESCRIPTOR = 0x23;
    static constexpr CompositeDescriptor DESCRIPTOR       = {DESCRIPTOR_SET, FIELD_DESCRIPTOR};

    // Assisted fix.
    enum class AssistedFixOption : uint8_t
    {
        NONE = 0x00,
        ENABLED = 0x01,
    };

    FunctionSelector function = {};
    GnssAssistedFix::AssistedFixOption option = {};
    uint8_t flags = {};

    void insert(velmora::Serializer& serializer) const;
    void extract(velmora::Serializer& serializer);

    // Reply of GnssAssistedFix
    struct Response
    {
        static constexpr uint8_t             DESCRIPTOR_SET   = 0x0C;
        static constexpr uint8_t             FIELD_DESCRIPTOR = 0xA2;
        static constexpr CompositeDescriptor DESCRIPTOR       = {DESCRIPTOR_SET, FIELD_DESCRIPTOR};

        GnssAssistedFix::AssistedFixOption option = {};
        uint8_t flags = {};

        void insert(velmora::Serializer& serializer) const;
        void extract(velmora::Serializer& serializer);
    };
};

// GNSS Time Assistance: GPS time handed to the GNSS receiver.
struct GnssTimeAssistance
{
    static constexpr uint8_t             DESCRIPTOR_SET   = 0x0C;
    static constexpr uint8_t             FIELD_DESCRIPTOR = 0x24;
    static constexpr CompositeDescriptor DESCRIPTOR       = {DESCRIPTOR_SET, FIELD_DESCRIPTOR};

    FunctionSelector function = {};
    double tow = {};
    uint16_t week_number = {};
    float accuracy = {};

    void insert(velmora::Serializer& serializer) const;
    void extract(velmora::Serializer& serializer);

    // Reply of GnssTimeAssistance
    struct Response
    {
        static constexpr uint8_t             DESCRIPTOR_SET   = 0x0C;
        static constexpr uint8_t             FIELD_DESCRIPTOR = 0xA3;
        static constexpr CompositeDescriptor DESCRIPTOR       = {DESCRIPTOR_SET, FIELD_DESCRIPTOR};

        double tow = {};
        uint16_t week_number = {};
        float accuracy = {};

        void insert(velmora::Serializer& serializer) const;
        void extract(velmora::Serializer& serializer);
    };
};

// PPS Source Control: Source of the pulse-per-second signal.
struct PpsSource
{
    static constexpr uint8_t             DESCRIPTOR_SET   = 0x0C;
    static constexpr uint8_t             FIELD_DESCRIPTOR = 0x28;
    static constexpr CompositeDescriptor DESCRIPTOR       = {DESCRIPTOR_SET, FIELD_DESCRIPTOR};

    // Source of the pulse-per-second signal.
    enum class Source : uint8_t
    {
        DISABLED = 0x00,
        RECEIVER_1 = 0x01,
        RECEIVER_2 = 0x02,
        GPIO = 0x03,
        GENERATED = 0x04,
    };

    FunctionSelector function = {};
    PpsSource::Source source = {};

    void insert(velmora::Serializer& serializer) const;
    void extract(velmora::Serializer& serializer);

    // Reply of PpsSource
    struct Response
    {
        static constexpr uint8_t             DESCRIPTOR_SET   = 0x0C;
        static constexpr uint8_t             FIELD_DESCRIPTOR = 0xA8;
        static constexpr CompositeDescriptor DESCRIPTOR       = {DESCRIPTOR_SET, FIELD_DESCRIPTOR};

        PpsSource::Source source = {};

        void insert(velmora::Serializer& serializer) const;
        void extract(velmora::Serializer& serializer);
    };
};

// Get Supported Events: Which trigger or action types the device supports and how many slots it has.
struct GetEventSupport
{
    static constexpr uint8_t             DESCRIPTOR_SET   = 0x0C;
    static constexpr uint8_t             FIELD_DESCRIPTOR = 0x2A;
    static constexpr CompositeDescriptor DESCRIPTOR       = {DESCRIPTOR_SET, FIELD_DESCRIPTOR};

    // What is asked about.
    enum class Query : uint8_t
    {
        TRIGGER_TYPES = 0x01,
        ACTION_TYPES = 0x02,
    };

    // One supported type.
    struct Info
    {
        uint8_t type = {};
        uint8_t count = {};
    
        void insert(velmora::Serializer& serializer) const;
        void extract(velmora::Serializer& serializer);
    };

    GetEventSupport::Query query = {};

    void insert(velmora::Serializer& serializer) const;
    void extract(velmora::Serializer& serializer);

    // Reply of GetEventSupport
    struct Response
    {
        static constexpr uint8_t             DESCRIPTOR_SET   = 0x0C;
        static constexpr uint8_t             FIELD_DESCRIPTOR = 0xB4;
        static constexpr CompositeDescriptor DESCRIPTOR       = {DESCRIPTOR_SET, FIELD_DESCRIPTOR};

        GetEventSupport::Query query = {};
        uint8_t max_instances = {};
        uint8_t num_entries = {};
        GetEventSupport::Info entries[126] = {};

        void insert(velmora::Serializer& serializer) const;
        void extract(velmora::Serializer& serializer);
    };
};

// Event Control: Switches a trigger off, on or into a test state.
struct EventControl
{
    static constexpr uint8_t             DESCRIPTOR_SET   = 0x0C;
    static constexpr uint8_t             FIELD_DESCRIPTOR = 0x2B;
    static constexpr CompositeDescriptor DESCRIPTOR       = {DESCRIPTOR_SET, FIELD_DESCRIPTOR};

    // Trigger mode.
    enum class Mode : uint8_t
    {
        DISABLED = 0x00,
        ENABLED = 0x01,
        TEST = 0x02,
        TEST_PULSE = 0x03,
    };

    FunctionSelector function = {};
    uint8_t instance = {};
    EventControl::Mode mode = {};

    void insert(velmora::Serializer& serializer) const;
    void extract(velmora::Serializer& serializer);

    // Reply of EventControl
    struct Response
    {
        static constexpr uint8_t             DESCRIPTOR_SET   = 0x0C;
        static constexpr uint8_t             FIELD_DESCRIPTOR = 0xB5;
        static constexpr CompositeDescriptor DESCRIPTOR       = {DESCRIPTOR_SET, FIELD_DESCRIPTOR};

        uint8_t instance = {};
        EventControl::Mode mode = {};

        void insert(velmora::Serializer& serializer) const;
        void extract(velmora::Serializer& serializer);
    };
};

// Get Event Trigger Status: Current state of trigger slots.
struct GetEventTriggerStatus
{
    static constexpr uint8_t             DESCRIPTOR_SET   = 0x0C;
    static constexpr uint8_t             FIELD_DESCRIPTOR = 0x2C;
    static constexpr CompositeDescriptor DESCRIPTOR       = {DESCRIPTOR_SET, FIELD_DESCRIPTOR};

    // State of a trigger.
    struct Status
    {
        static constexpr uint8_t ACTIVE = 0x01;
        static constexpr uint8_t ENABLED = 0x02;
        static constexpr uint8_t TEST = 0x04;
    
        uint8_t value = 0;
    
        constexpr Status() = default;
        constexpr Status(uint8_t bits) : value(bits) {}
        constexpr operator uint8_t() const { return value; }
        constexpr bool isSet(uint8_t mask) const { return (value & mask) == mask; }
        void insert(velmora::Serializer& serializer) const { serializer.insert(value); }
        void extract(velmora::Serializer& serializer) { serializer.extract(value); }
    };

    // State of one trigger slot.
    struct Entry
    {
        uint8_t type = {};
        GetEventTriggerStatus::Status status = {};
    
        void insert(velmora::Serializer& serializer) const;
        void extract(velmora::Serializer& serializer);
    };

    uint8_t requested_count = {};
    uint8_t requested_instances[20] = {};

    void insert(velmora::Serializer& serializer) const;
    void extract(velmora::Serializer& serializer);

    // Reply of GetEventTriggerStatus
    struct Response
    {
        static constexpr uint8_t             DESCRIPTOR_SET   = 0x0C;
        static constexpr uint8_t             FIELD_DESCRIPTOR = 0xB6;
        static constexpr CompositeDescriptor DESCRIPTOR       = {DESCRIPTOR_SET, FIELD_DESCRIPTOR};

        uint8_t count = {};
        GetEventTriggerStatus::Entry triggers[20] = {};

        void insert(velmora::Serializer& serializer) const;
        void extract(velmora::Serializer& serializer);
    };
};

// Get Event Action Status: Current state of action slots.
struct GetEventActionStatus
{
    static constexpr uint8_t             DESCRIPTOR_SET   = 0x0C;
    static constexpr uint8_t             FIELD_DESCRIPTOR = 0x2D;
    static constexpr CompositeDescriptor DESCRIPTOR       = {DESCRIPTOR_SET, FIELD_DESCRIPTOR};

    // State of one action slot.
    struct Entry
    {
        uint8_t action_type = {};
        uint8_t trigger_id = {};
    
        void insert(velmora::Serializer& serializer) const;
        void extract(velmora::Serializer& serializer);
    };

    uint8_t requested_count = {};
    uint8_t requested_instances[20] = {};

    void insert(velmora::Serializer& serializer) const;
    void extract(velmora::Serializer& serializer);

    // Reply of GetEventActionStatus
    struct Response
    {
        static constexpr uint8_t             DESCRIPTOR_SET   = 0x0C;
        static constexpr uint8_t             FIELD_DESCRIPTOR = 0xB7;
        static constexpr CompositeDescriptor DESCRIPTOR       = {DESCRIPTOR_SET, FIELD_DESCRIPTOR};

        uint8_t count = {};
        GetEventActionStatus::Entry actions[20] = {};

        void insert(velmora::Serializer& serializer) const;
        void extract(velmora::Serializer& serializer);
    };
};

// Event Trigger Configuration: What activates a trigger slot.
struct EventTrigger
{
    static constexpr uint8_t             DESCRIPTOR_SET   = 0x0C;
    static constexpr uint8_t             FIELD_DESCRIPTOR = 0x2E;
    static constexpr CompositeDescriptor DESCRIPTOR       = {DESCRIPTOR_SET, FIELD_DESCRIPTOR};

    // Trigger type.
    enum class Type : uint8_t
    {
        NONE = 0x00,
        GPIO = 0x01,
        THRESHOLD = 0x02,
        COMBINATION = 0x03,
    };

    // Trigger on a GPIO pin.
    struct GpioParams
    {
        // When a GPIO trigger is active.
        enum class Mode : uint8_t
        {
            DISABLED = 0x00,
            WHILE_HIGH = 0x01,
            WHILE_LOW = 0x02,
            EDGE = 0x04,
        };

        uint8_t pin;
        EventTrigger::GpioParams::Mode mode;
    
        void insert(velmora::Serializer& serializer) const;
        void extract(velmora::Serializer& serializer);
    };

    // Trigger on one parameter of a data field.
    struct ThresholdParams
    {
        // Threshold comparison.
        enum class Type : uint8_t
        {
            WINDOW = 0x01,
            INTERVAL = 0x02,
        };

        uint8_t desc_set;
        uint8_t field_desc;
        uint8_t param_id;
        EventTrigger::ThresholdParams::Type type;
        union
        {
            double low_thres;
            double int_thres;
        };
        union
        {
            double high_thres;
            double interval;
        };
    
        void insert(velmora::Serializer& serializer) const;
        void extract(velmora::Serializer& serializer);
    };

    // Trigger combining up to four others.
    struct CombinationParams
    {
        uint16_t logic_table;
        uint8_t input_triggers[4];
    
        void insert(velmora::Serializer& serializer) const;
        void extract(velmora::Serializer& serializer);
    };

    // Parameters of the trigger type.
    union Parameters
    {
        EventTrigger::GpioParams gpio;
        EventTrigger::ThresholdParams threshold;
        EventTrigger::CombinationParams combination;
    };

    FunctionSelector function = {};
    uint8_t instance = {};
    EventTrigger::Type type = {};
    EventTrigger::Parameters parameters = {};

    void insert(velmora::Serializer& serializer) const;
    void extract(velmora::Serializer& serializer);

    // Reply of EventTrigger
    struct Response
    {
        static constexpr uint8_t             DESCRIPTOR_SET   = 0x0C;
        static constexpr uint8_t             FIELD_DESCRIPTOR = 0xB8;
        static constexpr CompositeDescriptor DESCRIPTOR       = {DESCRIPTOR_SET, FIELD_DESCRIPTOR};

        uint8_t instance = {};
        EventTrigger::Type type = {};
        EventTrigger::Parameters parameters = {};

        void insert(velmora::Serializer& serializer) const;
        void extract(velmora::Serializer& serializer);
    };
};

// Event Action Configuration: What an action slot does while or when its trigger is active.
struct EventAction
{
    static constexpr uint8_t             DESCRIPTOR_SET   = 0x0C;
    static constexpr uint8_t             FIELD_DESCRIPTOR = 0x2F;
    static constexpr CompositeDescriptor DESCRIPTOR       = {DESCRIPTOR_SET, FIELD_DESCRIPTOR};

    // Action type.
    enum class Type : uint8_t
    {
        NONE = 0x00,
        GPIO = 0x01,
        MESSAGE = 0x02,
    };

    // Drive a GPIO pin.
    struct GpioParams
    {
        // How an action drives its pin.
        enum class Mode : uint8_t
        {
            DISABLED = 0x00,
            ACTIVE_HIGH = 0x01,
            ACTIVE_LOW = 0x02,
            ONESHOT_HIGH = 0x05,
            ONESHOT_LOW = 0x06,
            TOGGLE = 0x07,
        };

        uint8_t pin;
        EventAction::GpioParams::Mode mode;
    
        void insert(velmora::Serializer& serializer) const;
        void extract(velmora::Serializer& serializer);
    };

    // Send a data packet.
    struct MessageParams
    {
        uint8_t desc_set;
        uint16_t decimation;
        uint8_t num_fields;
        uint8_t descriptors[20];
    
        void insert(velmora::Serializer& serializer) const;
        void extract(velmora::Serializer& serializer);
    };

    // Parameters of the action type.
    union Parameters
    {
        EventAction::GpioParams gpio;
        EventAction::MessageParams message;
    };

    FunctionSelector function = {};
    uint8_t instance = {};
    uint8_t trigger = {};
    EventAction::Type type = {};
    EventAction::Parameters parameters = {};

    void insert(velmora::Serializer& serializer) const;
    void extract(velmora::Serializer& serializer);

    // Reply of EventAction
    struct Response
    {
        static constexpr uint8_t             DESCRIPTOR_SET   = 0x0C;
        static constexpr uint8_t             FIELD_DESCRIPTOR = 0xB9;
        static constexpr CompositeDescriptor DESCRIPTOR       = {DESCRIPTOR_SET, FIELD_DESCRIPTOR};

        uint8_t instance = {};
        uint8_t trigger = {};
        EventAction::Type type = {};
        EventAction::Parameters parameters = {};

        void insert(velmora::Serializer& serializer) const;
        void extract(velmora::Serializer& serializer);
    };
};

// Device Start Up Settings: Saves, loads or restores every device setting at once (SAVE may take up to a second).
struct DeviceSettings
{
    static constexpr uint8_t             DESCRIPTOR_SET   = 0x0C;
    static constexpr uint8_t             FIELD_DESCRIPTOR = 0x30;
    static constexpr CompositeDescriptor DESCRIPTOR       = {DESCRIPTOR_SET, FIELD_DESCRIPTOR};

    FunctionSelector function = {};

    void insert(velmora::Serializer& serializer) const;
    void extract(velmora::Serializer& serializer);
};

// Sensor-to-Vehicle Frame Transformation Euler: Sensor-to-vehicle transformation as Euler angles.
struct Sensor2VehicleTransformEuler
{
    static constexpr uint8_t             DESCRIPTOR_SET   = 0x0C;
    static constexpr uint8_t             FIELD_DESCRIPTOR = 0x31;
    static constexpr CompositeDescriptor DESCRIPTOR       = {DESCRIPTOR_SET, FIELD_DESCRIPTOR};

    FunctionSelector function = {};
    float roll = {};
    float pitch = {};
    float yaw = {};

    void insert(velmora::Serializer& serializer) const;
    void extract(velmora::Serializer& serializer);

    // Reply of Sensor2VehicleTransformEuler
    struct Response
    {
        static constexpr uint8_t             DESCRIPTOR_SET   = 0x0C;
        static constexpr uint8_t             FIELD_DESCRIPTOR = 0xB1;
        static constexpr CompositeDescriptor DESCRIPTOR       = {DESCRIPTOR_SET, FIELD_DESCRIPTOR};

        float roll = {};
        float pitch = {};
        float yaw = {};

        void insert(velmora::Serializer& serializer) const;
        void extract(velmora::Serializer& serializer);
    };
};

// Sensor-to-Vehicle Frame Transformation Quaternion: Sensor-to-vehicle transformation as a quaternion.
struct Sensor2VehicleTransformQuaternion
{
    static constexpr uint8_t             DESCRIPTOR_SET   = 0x0C;
    static constexpr uint8_t             FIELD_DESCRIPTOR = 0x32;
    static constexpr CompositeDescriptor DESCRIPTOR       = {DESCRIPTOR_SET, FIELD_DESCRIPTOR};

    FunctionSelector function = {};
    norv::Vector4f q = {};

    void insert(velmora::Serializer& serializer) const;
    void extract(velmora::Serializer& serializer);

    // Reply of Sensor2VehicleTransformQuaternion
    struct Response
    {
        static constexpr uint8_t             DESCRIPTOR_SET   = 0x0C;
        static constexpr uint8_t             FIELD_DESCRIPTOR = 0xB2;
        static constexpr CompositeDescriptor DESCRIPTOR       = {DESCRIPTOR_SET, FIELD_DESCRIPTOR};

        norv::Vector4f q = {};

        void insert(velmora::Serializer& serializer) const;
        void extract(velmora::Serializer& serializer);
    };
};

// Sensor-to-Vehicle Frame Transformation Direction Cosine Matrix: Sensor-to-vehicle transformation as a direction cosine matrix.
struct Sensor2VehicleTransformDcm
{
    static constexpr uint8_t             DESCRIPTOR_SET   = 0x0C;
    static constexpr uint8_t             FIELD_DESCRIPTOR = 0x33;
    static constexpr CompositeDescriptor DESCRIPTOR       = {DESCRIPTOR_SET, FIELD_DESCRIPTOR};

    FunctionSelector function = {};
    norv::Matrix3f dcm = {};

    void insert(velmora::Serializer& serializer) const;
    void extract(velmora::Serializer& serializer);

    // Reply of Sensor2VehicleTransformDcm
    struct Response
    {
        static constexpr uint8_t             DESCRIPTOR_SET   = 0x0C;
        static constexpr uint8_t             FIELD_DESCRIPTOR = 0xB3;
        static constexpr CompositeDescriptor DESCRIPTOR       = {DESCRIPTOR_SET, FIELD_DESCRIPTOR};

        norv::Matrix3f dcm = {};

        void insert(velmora::Serializer& serializer) const;
        void extract(velmora::Serializer& serializer);
    };
};

// Accelerometer Bias Configuration: User accelerometer bias.
struct AccelBias
{
    static constexpr uint8_t             DESCRIPTOR_SET   = 0x0C;
    static constexpr uint8_t             FIELD_DESCRIPTOR = 0x37;
    static constexpr CompositeDescriptor DESCRIPTOR       = {DESCRIPTOR_SET, FIELD_DESCRIPTOR};

    FunctionSelector function = {};
    norv::Vector3f bias = {};

    void insert(velmora::Serializer& serializer) const;
    void extract(velmora::Serializer& serializer);

    // Reply of AccelBias
    struct Response
    {
        static constexpr uint8_t             DESCRIPTOR_SET   = 0x0C;
        static constexpr uint8_t             FIELD_DESCRIPTOR = 0x9A;
        static constexpr CompositeDescriptor DESCRIPTOR       = {DESCRIPTOR_SET, FIELD_DESCRIPTOR};

        norv::Vector3f bias = {};

        void insert(velmora::Serializer& serializer) const;
        void extract(velmora::Serializer& serializer);
    };
};

// Gyroscope Bias Configuration: User gyroscope bias.
struct GyroBias
{
    static constexpr uint8_t             DESCRIPTOR_SET   = 0x0C;
    static constexpr uint8_t             FIELD_DESCRIPTOR = 0x38;
    static constexpr CompositeDescriptor DESCRIPTOR       = {DESCRIPTOR_SET, FIELD_DESCRIPTOR};

    FunctionSelector function = {};
    norv::Vector3f bias = {};

    void insert(velmora::Serializer& serializer) const;
    void extract(velmora::Serializer& serializer);

    // Reply of GyroBias
    struct Response
    {
        static constexpr uint8_t             DESCRIPTOR_SET   = 0x0C;
        static constexpr uint8_t             FIELD_DESCRIPTOR = 0x9B;
        static constexpr CompositeDescriptor DESCRIPTOR       = {DESCRIPTOR_SET, FIELD_DESCRIPTOR};

        norv::Vector3f bias = {};

        void insert(velmora::Serializer& serializer) const;
        void extract(velmora::Serializer& serializer);
    };
};

// Capture Gyroscope Bias: Averages the gyro output while stationary and makes it the gyro bias in RAM.
struct CaptureGyroBias
{
    static constexpr uint8_t             DESCRIPTOR_SET   = 0x0C;
    static constexpr uint8_t             FIELD_DESCRIPTOR = 0x39;
    static constexpr CompositeDescriptor DESCRIPTOR       = {DESCRIPTOR_SET, FIELD_DESCRIPTOR};

    uint16_t averaging_time_ms = {};

    void insert(velmora::Serializer& serializer) const;
    void extract(velmora::Serializer& serializer);

    // Reply of CaptureGyroBias
    struct Response
    {
        static constexpr uint8_t             DESCRIPTOR_SET   = 0x0C;
        static constexpr uint8_t             FIELD_DESCRIPTOR = 0x9B;
        static constexpr CompositeDescriptor DESCRIPTOR       = {DESCRIPTOR_SET, FIELD_DESCRIPTOR};

        norv::Vector3f bias = {};

        void insert(velmora::Serializer& serializer) const;
        void extract(velmora::Serializer& serializer);
    };
};

// Magnetometer Hard Iron Offset: Magnetometer hard-iron offset.
struct MagHardIronOffset
{
    static constexpr uint8_t             DESCRIPTOR_SET   = 0x0C;
    static constexpr uint8_t             FIELD_DESCRIPTOR = 0x3A;
    static constexpr CompositeDescriptor DESCRIPTOR       = {DESCRIPTOR_SET, FIELD_DESCRIPTOR};

    FunctionSelector function = {};
    norv::Vector3f offset = {};

    void insert(velmora::Serializer& serializer) const;
    void extract(velmora::Serializer& serializer);

    // Reply of MagHardIronOffset
    struct Response
    {
        static constexpr uint8_t             DESCRIPTOR_SET   = 0x0C;
        static constexpr uint8_t             FIELD_DESCRIPTOR = 0x9C;
        static constexpr CompositeDescriptor DESCRIPTOR       = {DESCRIPTOR_SET, FIELD_DESCRIPTOR};

        norv::Vector3f offset = {};

        void insert(velmora::Serializer& serializer) const;
        void extract(velmora::Serializer& serializer);
    };
};

// Magnetometer Soft Iron Matrix: Magnetometer soft-iron matrix, applied to the scaled magnetometer vector.
struct MagSoftIronMatrix
{
    static constexpr uint8_t             DESCRIPTOR_SET   = 0x0C;
    static constexpr uint8_t             FIELD_DESCRIPTOR = 0x3B;
    static constexpr CompositeDescriptor DESCRIPTOR       = {DESCRIPTOR_SET, FIELD_DESCRIPTOR};

    FunctionSelector function = {};
    norv::Matrix3f offset = {};

    void insert(velmora::Serializer& serializer) const;
    void extract(velmora::Serializer& serializer);

    // Reply of MagSoftIronMatrix
    struct Response
    {
        static constexpr uint8_t             DESCRIPTOR_SET   = 0x0C;
        static constexpr uint8_t             FIELD_DESCRIPTOR = 0x9D;
        static constexpr CompositeDescriptor DESCRIPTOR       = {DESCRIPTOR_SET, FIELD_DESCRIPTOR};

        norv::Matrix3f offset = {};

        void insert(velmora::Serializer& serializer) const;
        void extract(velmora::Serializer& serializer);
    };
};

// Coning and Sculling Enable: Coning and sculling compensation.
struct ConingScullingEnable
{
    static constexpr uint8_t             DESCRIPTOR_SET   = 0x0C;
    static constexpr uint8_t             FIELD_DESCRIPTOR = 0x3E;
    static constexpr CompositeDescriptor DESCRIPTOR       = {DESCRIPTOR_SET, FIELD_DESCRIPTOR};

    FunctionSelector function = {};
    bool enable = {};

    void insert(velmora::Serializer& serializer) const;
    void extract(velmora::Serializer& serializer);

    // Reply of ConingScullingEnable
    struct Response
    {
        static constexpr uint8_t             DESCRIPTOR_SET   = 0x0C;
        static constexpr uint8_t             FIELD_DESCRIPTOR = 0x9E;
        static constexpr CompositeDescriptor DESCRIPTOR       = {DESCRIPTOR_SET, FIELD_DESCRIPTOR};

        bool enable = {};

        void insert(velmora::Serializer& serializer) const;
        void extract(velmora::Serializer& serializer);
    };
};

// UART Baudrate: Baud rate of the main port; wait 250 ms before talking at the new rate.
struct UartBaudrate
{
    static constexpr uint8_t             DESCRIPTOR_SET   = 0x0C;
    static constexpr uint8_t             FIELD_DESCRIPTOR = 0x40;
    static constexpr CompositeDescriptor DESCRIPTOR       = {DESCRIPTOR_SET, FIELD_DESCRIPTOR};

    FunctionSelector function = {};
    uint32_t baud = {};

    void insert(velmora::Serializer& serializer) const;
    void extract(velmora::Serializer& serializer);

    // Reply of UartBaudrate
    struct Response
    {
        static constexpr uint8_t             DESCRIPTOR_SET   = 0x0C;
        static constexpr uint8_t             FIELD_DESCRIPTOR = 0x87;
        static constexpr CompositeDescriptor DESCRIPTOR       = {DESCRIPTOR_SET, FIELD_DESCRIPTOR};

        uint32_t baud = {};

        void insert(velmora::Serializer& serializer) const;
        void extract(velmora::Serializer& serializer);
    };
};

// GPIO Configuration: What a connector pin is used for and how it behaves.
struct GpioConfig
{
    static constexpr uint8_t             DESCRIPTOR_SET   = 0x0C;
    static constexpr uint8_t             FIELD_DESCRIPTOR = 0x41;
    static constexpr CompositeDescriptor DESCRIPTOR       = {DESCRIPTOR_SET, FIELD_DESCRIPTOR};

    // What a pin is used for.
    enum class Feature : uint8_t
    {
        UNUSED = 0x00,
        GPIO = 0x01,
        PPS = 0x02,
        ENCODER = 0x03,
        TIMESTAMP = 0x04,
        UART = 0x05,
    };

    // How the pin behaves; values mean something per feature.
    enum class Behavior : uint8_t
    {
        UNUSED = 0x00,
        GPIO_INPUT = 0x01,
        GPIO_OUTPUT_LOW = 0x02,
        GPIO_OUTPUT_HIGH = 0x03,
        PPS_INPUT = 0x01,
        PPS_OUTPUT = 0x02,
        ENCODER_A = 0x01,
        ENCODER_B = 0x02,
        TIMESTAMP_RISING = 0x01,
        TIMESTAMP_FALLING = 0x02,
        TIMESTAMP_EITHER = 0x03,
        UART_PORT2_TX = 0x21,
        UART_PORT2_RX = 0x22,
        UART_PORT3_TX = 0x31,
        UART_PORT3_RX = 0x32,
    };

    // Electrical mode of the pin.
    struct PinMode
    {
        static constexpr uint8_t OPEN_DRAIN = 0x01;
        static constexpr uint8_t PULLDOWN = 0x02;
        static constexpr uint8_t PULLUP = 0x04;
    
        uint8_t value = 0;
    
        constexpr PinMode() = default;
        constexpr PinMode(uint8_t bits) : value(bits) {}
        constexpr operator uint8_t() const { return value; }
        constexpr bool isSet(uint8_t mask) const { return (value & mask) == mask; }
        void insert(velmora::Serializer& serializer) const { serializer.insert(value); }
        void extract(velmora::Serializer& serializer) { serializer.extract(value); }
    };

    FunctionSelector function = {};
    uint8_t pin = {};
    GpioConfig::Feature feature = {};
    GpioConfig::Behavior behavior = {};
    GpioConfig::PinMode pin_mode = {};

    void insert(velmora::Serializer& serializer) const;
    void extract(velmora::Serializer& serializer);

    // Reply of GpioConfig
    struct Response
    {
        static constexpr uint8_t             DESCRIPTOR_SET   = 0x0C;
        static constexpr uint8_t             FIELD_DESCRIPTOR = 0xC1;
        static constexpr CompositeDescriptor DESCRIPTOR       = {DESCRIPTOR_SET, FIELD_DESCRIPTOR};

        uint8_t pin = {};
        GpioConfig::Feature feature = {};
        GpioConfig::Behavior behavior = {};
        GpioConfig::PinMode pin_mode = {};

        void insert(velmora::Serializer& serializer) const;
        void extract(velmora::Serializer& serializer);
    };
};

// GPIO State: Reads a pin's level or sets an output pin's level.
struct GpioState
{
    static constexpr uint8_t             DESCRIPTOR_SET   = 0x0C;
    static constexpr uint8_t             FIELD_DESCRIPTOR = 0x42;
    static constexpr CompositeDescriptor DESCRIPTOR       = {DESCRIPTOR_SET, FIELD_DESCRIPTOR};

    FunctionSelector function = {};
    uint8_t pin = {};
    bool state = {};

    void insert(velmora::Serializer& serializer) const;
    void extract(velmora::Serializer& serializer);

    // Reply of GpioState
    struct Response
    {
        static constexpr uint8_t             DESCRIPTOR_SET   = 0x0C;
        static constexpr uint8_t             FIELD_DESCRIPTOR = 0xC2;
        static constexpr CompositeDescriptor DESCRIPTOR       = {DESCRIPTOR_SET, FIELD_DESCRIPTOR};

        uint8_t pin = {};
        bool state = {};

        void insert(velmora::Serializer& serializer) const;
        void extract(velmora::Serializer& serializer);
    };
};

// Odometer Configuration: Hardware odometer input.
struct Odometer
{
    static constexpr uint8_t             DESCRIPTOR_SET   = 0x0C;
    static constexpr uint8_t             FIELD_DESCRIPTOR = 0x43;
    static constexpr CompositeDescriptor DESCRIPTOR       = {DESCRIPTOR_SET, FIELD_DESCRIPTOR};

    // Odometer input mode.
    enum class Mode : uint8_t
    {
        DISABLED = 0x00,
        QUADRATURE = 0x02,
    };

    FunctionSelector function = {};
    Odometer::Mode mode = {};
    float scaling = {};
    float uncertainty = {};

    void insert(velmora::Serializer& serializer) const;
    void extract(velmora::Serializer& serializer);

    // Reply of Odometer
    struct Response
    {
        static constexpr uint8_t             DESCRIPTOR_SET   = 0x0C;
        static constexpr uint8_t             FIELD_DESCRIPTOR = 0xC3;
        static constexpr CompositeDescriptor DESCRIPTOR       = {DESCRIPTOR_SET, FIELD_DESCRIPTOR};

        Odometer::Mode mode = {};
        float scaling = {};
        float uncertainty = {};

        void insert(velmora::Serializer& serializer) const;
        void extract(velmora::Serializer& serializer);
    };
};

// Advanced Low-Pass Filter Settings: Per-sensor low-pass filter (superseded by 0x54).
struct ImuLowpassFilter
{
    static constexpr uint8_t             DESCRIPTOR_SET   = 0x0C;
    static constexpr uint8_t             FIELD_DESCRIPTOR = 0x50;
    static constexpr CompositeDescriptor DESCRIPTOR       = {DESCRIPTOR_SET, FIELD_DESCRIPTOR};

    FunctionSelector function = {};
    uint8_t target_descriptor = {};
    bool enable = {};
    bool manual = {};
    uint16_t frequency = {};
    uint8_t reserved = {};

    void insert(velmora::Serializer& serializer) const;
    void extract(velmora::Serializer& serializer);

    // Reply of ImuLowpassFilter
    struct Response
    {
        static constexpr uint8_t             DESCRIPTOR_SET   = 0x0C;
        static constexpr uint8_t             FIELD_DESCRIPTOR = 0x8B;
        static constexpr CompositeDescriptor DESCRIPTOR       = {DESCRIPTOR_SET, FIELD_DESCRIPTOR};

        uint8_t target_descriptor = {};
        bool enable = {};
        bool manual = {};
        uint16_t frequency = {};
        uint8_t reserved = {};

        void insert(velmora::Serializer& serializer) const;
        void extract(velmora::Serializer& serializer);
    };
};

// Complementary Filter Configuration: The filter behind the sensor set's attitude outputs.
struct ComplementaryFilter
{
    static constexpr uint8_t             DESCRIPTOR_SET   = 0x0C;
    static constexpr uint8_t             FIELD_DESCRIPTOR = 0x51;
    static constexpr CompositeDescriptor DESCRIPTOR       = {DESCRIPTOR_SET, FIELD_DESCRIPTOR};

    FunctionSelector function = {};
    bool pitch_roll_enable = {};
    bool heading_enable = {};
    float pitch_roll_time_constant = {};
    float heading_time_constant = {};

    void insert(velmora::Serializer& serializer) const;
    void extract(velmora::Serializer& serializer);

    // Reply of ComplementaryFilter
    struct Response
    {
        static constexpr uint8_t             DESCRIPTOR_SET   = 0x0C;
        static constexpr uint8_t             FIELD_DESCRIPTOR = 0x97;
        static constexpr CompositeDescriptor DESCRIPTOR       = {DESCRIPTOR_SET, FIELD_DESCRIPTOR};

        bool pitch_roll_enable = {};
        bool heading_enable = {};
        float pitch_roll_time_constant = {};
        float heading_time_constant = {};

        void insert(velmora::Serializer& serializer) const;
        void extract(velmora::Serializer& serializer);
    };
};

// Sensor Range: Measuring range (gain) of a sensor.
struct SensorRange
{
    static constexpr uint8_t             DESCRIPTOR_SET   = 0x0C;
    static constexpr uint8_t             FIELD_DESCRIPTOR = 0x52;
    static constexpr CompositeDescriptor DESCRIPTOR       = {DESCRIPTOR_SET, FIELD_DESCRIPTOR};

    FunctionSelector function = {};
    SensorRangeType sensor = {};
    uint8_t setting = {};

    void insert(velmora::Serializer& serializer) const;
    void extract(velmora::Serializer& serializer);

    // Reply of SensorRange
    struct Response
    {
        static constexpr uint8_t             DESCRIPTOR_SET   = 0x0C;
        static constexpr uint8_t             FIELD_DESCRIPTOR = 0xD2;
        static constexpr CompositeDescriptor DESCRIPTOR       = {DESCRIPTOR_SET, FIELD_DESCRIPTOR};

        SensorRangeType sensor = {};
        uint8_t setting = {};

        void insert(velmora::Serializer& serializer) const;
        void extract(velmora::Serializer& serializer);
    };
};

// Get Calibrated Sensor Ranges: Ranges a sensor offers.
struct CalibratedSensorRanges
{
    static constexpr uint8_t             DESCRIPTOR_SET   = 0x0C;
    static constexpr uint8_t             FIELD_DESCRIPTOR = 0x53;
    static constexpr CompositeDescriptor DESCRIPTOR       = {DESCRIPTOR_SET, FIELD_DESCRIPTOR};

    // One calibrated range.
    struct Entry
    {
        uint8_t setting = {};
        float range = {};
    
        void insert(velmora::Serializer& serializer) const;
        void extract(velmora::Serializer& serializer);
    };

    SensorRangeType sensor = {};

    void insert(velmora::Serializer& serializer) const;
    void extract(velmora::Serializer& serializer);

    // Reply of CalibratedSensorRanges
    struct Response
    {
        static constexpr uint8_t             DESCRIPTOR_SET   = 0x0C;
        static constexpr uint8_t             FIELD_DESCRIPTOR = 0xD3;
        static constexpr CompositeDescriptor DESCRIPTOR       = {DESCRIPTOR_SET, FIELD_DESCRIPTOR};

        SensorRangeType sensor = {};
        uint8_t num_ranges = {};
        CalibratedSensorRanges::Entry ranges[50] = {};

        void insert(velmora::Serializer& serializer) const;
        void extract(velmora::Serializer& serializer);
    };
};

// Low-Pass Anti-Aliasing Filter: Low-pass filter of one data quantity.
struct LowpassFilter
{
    static constexpr uint8_t             DESCRIPTOR_SET   = 0x0C;
    static constexpr uint8_t             FIELD_DESCRIPTOR = 0x54;
    static constexpr CompositeDescriptor DESCRIPTOR       = {DESCRIPTOR_SET, FIELD_DESCRIPTOR};

    FunctionSelector function = {};
    uint8_t desc_set = {};
    uint8_t field_desc = {};
    bool enable = {};
    bool manual = {};
    float frequency = {};

    void insert(velmora::Serializer& serializer) const;
    void extract(velmora::Serializer& serializer);

    // Reply of LowpassFilter
    struct Response
    {
        static constexpr uint8_t             DESCRIPTOR_SET   = 0x0C;
        static constexpr uint8_t             FIELD_DESCRIPTOR = 0xD4;
        static constexpr CompositeDescriptor DESCRIPTOR       = {DESCRIPTOR_SET, FIELD_DESCRIPTOR};

        uint8_t desc_set = {};
        uint8_t field_desc = {};
        bool enable = {};
        bool manual = {};
        float frequency = {};

        void insert(velmora::Serializer& serializer) const;
        void extract(velmora::Serializer& serializer);
    };
};

// PPS Period Control: Period of the pulse-per-second signal on the pins that support it.
struct PpsPeriod
{
    static constexpr uint8_t             DESCRIPTOR_SET   = 0x0C;
    static constexpr uint8_t             FIELD_DESCRIPTOR = 0x29;
    static constexpr CompositeDescriptor DESCRIPTOR       = {DESCRIPTOR_SET, FIELD_DESCRIPTOR};

    FunctionSelector function = {};
    uint64_t period_ns = {};
    uint64_t active_ns = {};
    bool polarity = {};

    void insert(velmora::Serializer& serializer) const;
    void extract(velmora::Serializer& serializer);

    // Reply of PpsPeriod
    struct Response
    {
        static constexpr uint8_t             DESCRIPTOR_SET   = 0x0C;
        static constexpr uint8_t             FIELD_DESCRIPTOR = 0xA9;
        static constexpr CompositeDescriptor DESCRIPTOR       = {DESCRIPTOR_SET, FIELD_DESCRIPTOR};

        uint64_t period_ns = {};
        uint64_t active_ns = {};
        bool polarity = {};

        void insert(velmora::Serializer& serializer) const;
        void extract(velmora::Serializer& serializer);
    };
};

// Device Status: Device-dependent diagnostic bytes for internal use.
struct DeviceStatus
{
    static constexpr uint8_t             DESCRIPTOR_SET   = 0x0C;
    static constexpr uint8_t             FIELD_DESCRIPTOR = 0x64;
    static constexpr CompositeDescriptor DESCRIPTOR       = {DESCRIPTOR_SET, FIELD_DESCRIPTOR};

    // Veskar family navigation diagnostics (72 bytes).
    struct VeskarNavDiagnostics
    {
        uint32_t value_01 = {};
        uint32_t value_02 = {};
        uint8_t value_03 = {};
        uint32_t value_04 = {};
        uint32_t value_05 = {};
        uint8_t value_06 = {};
        uint8_t value_07 = {};
        uint8_t value_08 = {};
        uint32_t value_09 = {};
        uint32_t value_10 = {};
        uint32_t value_11 = {};
        uint32_t value_12 = {};
        uint32_t value_13 = {};
        uint32_t value_14 = {};
        uint32_t value_15 = {};
        uint32_t value_16 = {};
        uint32_t value_17 = {};
        uint32_t value_18 = {};
        uint32_t value_19 = {};
        uint32_t value_20 = {};
        uint32_t value_21 = {};
    
        void insert(velmora::Serializer& serializer) const;
        void extract(velmora::Serializer& serializer);
    };

    // Veskar family IMU diagnostics (57 bytes).
    struct VeskarImuDiagnostics
    {
        uint32_t value_01 = {};
        uint32_t value_02 = {};
        uint8_t value_03 = {};
        uint8_t value_04 = {};
        uint8_t value_05 = {};
        uint16_t value_06 = {};
        uint16_t value_07 = {};
        uint16_t value_08 = {};
        uint16_t value_09 = {};
        uint32_t value_10 = {};
        uint32_t value_11 = {};
        uint8_t value_12 = {};
        uint32_t value_13 = {};
        uint32_t value_14 = {};
        uint8_t value_15 = {};
        uint32_t value_16 = {};
        uint32_t value_17 = {};
        uint32_t value_18 = {};
        uint32_t value_19 = {};
        uint32_t value_20 = {};
    
        void insert(velmora::Serializer& serializer) const;
        void extract(velmora::Serializer& serializer);
    };

    // ZK7 family communication diagnostics (97 bytes).
    struct Zk7CommsDiagnostics
    {
        // One data-processing counter group (12 bytes).
        struct DataProcessingStatus
        {
            uint16_t value_01 = {};
            uint32_t value_02 = {};
            uint16_t value_03 = {};
            uint32_t value_04 = {};
        
            void insert(velmora::Serializer& serializer) const;
            void extract(velmora::Serializer& serializer);
        };

        uint32_t value_01 = {};
        uint32_t value_02 = {};
        uint32_t value_03 = {};
        uint16_t value_04 = {};
        uint16_t value_05 = {};
        uint16_t value_06 = {};
        uint16_t value_07 = {};
        uint16_t value_08 = {};
        uint16_t value_09 = {};
        uint32_t value_10 = {};
        uint32_t value_11 = {};
        uint32_t value_12 = {};
        uint32_t value_13 = {};
        DeviceStatus::Zk7CommsDiagnostics::DataProcessingStatus value_14 = {};
        DeviceStatus::Zk7CommsDiagnostics::DataProcessingStatus value_15 = {};
        DeviceStatus::Zk7CommsDiagnostics::DataProcessingStatus value_16 = {};
        uint32_t value_17 = {};
        uint32_t value_18 = {};
        uint32_t value_19 = {};
        uint32_t value_20 = {};
        uint8_t value_21 = {};
        uint8_t value_22 = {};
        uint8_t value_23 = {};
        uint8_t value_24 = {};
        uint8_t value_25 = {};
    
        void insert(velmora::Serializer& serializer) const;
        void extract(velmora::Serializer& serializer);
    };

    // ZK7 family IMU diagnostics (22 bytes).
    struct Zk7ImuDiagnostics
    {
        uint16_t value_01 = {};
        uint32_t value_02 = {};
        uint32_t value_03 = {};
        uint32_t value_04 = {};
        uint16_t value_05 = {};
        uint32_t value_06 = {};
        uint16_t value_07 = {};
    
        void insert(velmora::Serializer& serializer) const;
        void extract(velmora::Serializer& serializer);
    };

    // ZK7 family GNSS diagnostics (4 bytes).
    struct Zk7GnssDiagnostics
    {
        uint32_t value_01 = {};
    
        void insert(velmora::Serializer& serializer) const;
        void extract(velmora::Serializer& serializer);
    };

    // ZK7 family navigation diagnostics (4 bytes).
    struct Zk7NavDiagnostics
    {
        uint32_t value_01 = {};
    
        void insert(velmora::Serializer& serializer) const;
        void extract(velmora::Serializer& serializer);
    };

    // ZR7 family diagnostics (228 bytes).
    struct Zr7Diagnostics
    {
        // Timing statistics (12 bytes).
        struct TimingStats
        {
            uint32_t value_01 = {};
            uint16_t value_02 = {};
            uint16_t value_03 = {};
            uint16_t value_04 = {};
            uint16_t value_05 = {};
        
            void insert(velmora::Serializer& serializer) const;
            void extract(velmora::Serializer& serializer);
        };

        // Cycle statistics (18 bytes).
        struct CycleStats
        {
            uint32_t value_01 = {};
            uint16_t value_02 = {};
            uint16_t value_03 = {};
            uint16_t value_04 = {};
            uint16_t value_05 = {};
            uint16_t value_06 = {};
            uint16_t value_07 = {};
            uint16_t value_08 = {};
        
            void insert(velmora::Serializer& serializer) const;
            void extract(velmora::Serializer& serializer);
        };

        uint32_t value_01 = {};
        uint16_t value_02 = {};
        uint16_t value_03 = {};
        uint32_t value_04 = {};
        uint32_t value_05 = {};
        uint16_t value_06 = {};
        uint16_t value_07 = {};
        uint32_t value_08 = {};
        uint32_t value_09 = {};
        uint32_t value_10 = {};
        uint32_t value_11 = {};
        uint32_t value_12 = {};
        uint32_t value_13 = {};
        uint32_t value_14 = {};
        uint32_t value_15 = {};
        uint32_t value_16 = {};
        DeviceStatus::Zr7Diagnostics::CycleStats value_17 = {};
        DeviceStatus::Zr7Diagnostics::CycleStats value_18 = {};
        DeviceStatus::Zr7Diagnostics::CycleStats value_19 = {};
        DeviceStatus::Zr7Diagnostics::CycleStats value_20 = {};
        DeviceStatus::Zr7Diagnostics::CycleStats value_21 = {};
        DeviceStatus::Zr7Diagnostics::TimingStats value_22 = {};
        DeviceStatus::Zr7Diagnostics::TimingStats value_23 = {};
        DeviceStatus::Zr7Diagnostics::TimingStats value_24 = {};
        DeviceStatus::Zr7Diagnostics::TimingStats value_25 = {};
        DeviceStatus::Zr7Diagnostics::CycleStats value_26 = {};
        uint32_t value_27 = {};
        uint32_t value_28 = {};
        uint32_t value_29 = {};
        uint32_t value_30 = {};
    
        void insert(velmora::Serializer& serializer) const;
        void extract(velmora::Serializer& serializer);
    };

    uint16_t model_number = {};
    uint8_t status_id = {};

    void insert(velmora::Serializer& serializer) const;
    void extract(velmora::Serializer& serializer);

    // Reply of DeviceStatus
    struct Response
    {
        static constexpr uint8_t             DESCRIPTOR_SET   = 0x0C;
        static constexpr uint8_t             FIELD_DESCRIPTOR = 0x90;
        static constexpr CompositeDescriptor DESCRIPTOR       = {DESCRIPTOR_SET, FIELD_DESCRIPTOR};

        uint16_t model_number = {};
        uint8_t status_id = {};
        uint8_t status[253] = {};
        uint8_t status_count = {};

        void insert(velmora::Serializer& serializer) const;
        void extract(velmora::Serializer& serializer);
    };
};

CmdResult pollImuMessage(C::norv_interface& device, bool suppress_ack, uint8_t num_descriptors, const norv::DescriptorRate* descriptors);
CmdResult pollGnssMessage(C::norv_interface& device, bool suppress_ack, uint8_t num_descriptors, const norv::DescriptorRate* descriptors);
CmdResult pollFilterMessage(C::norv_interface& device, bool suppress_ack, uint8_t num_descriptors, const norv::DescriptorRate* descriptors);
CmdResult nmeaPollData(C::norv_interface& device, bool suppress_ack, uint8_t count, const NmeaMessage* format_entries);
CmdResult imuGetBaseRate(C::norv_interface& device, uint16_t* rateOut);
CmdResult gnssGetBaseRate(C::norv_interface& device, uint16_t* rateOut);
CmdResult writeImuMessageFormat(C::norv_interface& device, uint8_t num_descriptors, const norv::DescriptorRate* descriptors);
CmdResult readImuMessageFormat(C::norv_interface& device, uint8_t* num_descriptorsOut, uint8_t num_descriptorsOutMax, norv::DescriptorRate* descriptorsOut);
CmdResult saveImuMessageFormat(C::norv_interface& device);
CmdResult loadImuMessageFormat(C::norv_interface& device);
CmdResult defaultImuMessageFormat(C::norv_interface& device);
CmdResult writeGnssMessageFormat(C::norv_interface& device, uint8_t num_descriptors, const norv::DescriptorRate* descriptors);
CmdResult readGnssMessageFormat(C::norv_interface& device, uint8_t* num_descriptorsOut, uint8_t num_descriptorsOutMax, norv::DescriptorRate* descriptorsOut);
CmdResult saveGnssMessageFormat(C::norv_interface& device);
CmdResult loadGnssMessageFormat(C::norv_interface& device);
CmdResult defaultGnssMessageFormat(C::norv_interface& device);
CmdResult writeFilterMessageFormat(C::norv_interface& device, uint8_t num_descriptors, const norv::DescriptorRate* descriptors);
CmdResult readFilterMessageFormat(C::norv_interface& device, uint8_t* num_descriptorsOut, uint8_t num_descriptorsOutMax, norv::DescriptorRate* descriptorsOut);
CmdResult saveFilterMessageFormat(C::norv_interface& device);
CmdResult loadFilterMessageFormat(C::norv_interface& device);
CmdResult defaultFilterMessageFormat(C::norv_interface& device);
CmdResult filterGetBaseRate(C::norv_interface& device, uint16_t* rateOut);
CmdResult writeNmeaMessageFormat(C::norv_interface& device, uint8_t count, const NmeaMessage* format_entries);
CmdResult readNmeaMessageFormat(C::norv_interface& device, uint8_t* countOut, uint8_t countOutMax, NmeaMessage* format_entriesOut);
CmdResult saveNmeaMessageFormat(C::norv_interface& device);
CmdResult loadNmeaMessageFormat(C::norv_interface& device);
CmdResult defaultNmeaMessageFormat(C::norv_interface& device);
CmdResult pollData(C::norv_interface& device, uint8_t desc_set, bool suppress_ack, uint8_t num_descriptors, const uint8_t* descriptors);
CmdResult getBaseRate(C::norv_interface& device, uint8_t desc_set, uint16_t* rateOut);
CmdResult writeMessageFormat(C::norv_interface& device, uint8_t desc_set, uint8_t num_descriptors, const norv::DescriptorRate* descriptors);
CmdResult readMessageFormat(C::norv_interface& device, uint8_t desc_set, uint8_t* num_descriptorsOut, uint8_t num_descriptorsOutMax, norv::DescriptorRate* descriptorsOut);
CmdResult saveMessageFormat(C::norv_interface& device, uint8_t desc_set);
CmdResult loadMessageFormat(C::norv_interface& device, uint8_t desc_set);
CmdResult defaultMessageFormat(C::norv_interface& device, uint8_t desc_set);
CmdResult factoryStreaming(C::norv_interface& device, FactoryStreaming::Action action, uint8_t reserved);
CmdResult writeDatastreamControl(C::norv_interface& device, uint8_t desc_set, bool enable);
CmdResult readDatastreamControl(C::norv_interface& device, uint8_t desc_set, bool* enabledOut);
CmdResult saveDatastreamControl(C::norv_interface& device, uint8_t desc_set);
CmdResult loadDatastreamControl(C::norv_interface& device, uint8_t desc_set);
CmdResult defaultDatastreamControl(C::norv_interface& device, uint8_t desc_set);
CmdResult writeConstellationSettings(C::norv_interface& device, uint16_t max_channels, uint8_t config_count, const ConstellationSettings::Settings* settings);
CmdResult readConstellationSettings(C::norv_interface& device, uint16_t* max_channels_availableOut, uint16_t* max_channels_useOut, uint8_t* config_countOut, uint8_t config_countOutMax, ConstellationSettings::Settings* settingsOut);
CmdResult saveConstellationSettings(C::norv_interface& device);
CmdResult loadConstellationSettings(C::norv_interface& device);
CmdResult defaultConstellationSettings(C::norv_interface& device);
CmdResult writeGnssSbasSettings(C::norv_interface& device, uint8_t enable_sbas, GnssSbasSettings::SBASOptions sbas_options, uint8_t num_included_prns, const uint16_t* included_prns);
CmdResult readGnssSbasSettings(C::norv_interface& device, uint8_t* enable_sbasOut, GnssSbasSettings::SBASOptions* sbas_optionsOut, uint8_t* num_included_prnsOut, uint8_t num_included_prnsOutMax, uint16_t* included_prnsOut);
CmdResult saveGnssSbasSettings(C::norv_interface& device);
CmdResult loadGnssSbasSettings(C::norv_interface& device);
CmdResult defaultGnssSbasSettings(C::norv_interface& device);
CmdResult writeGnssAssistedFix(C::norv_interface& device, GnssAssistedFix::AssistedFixOption option, uint8_t flags);
CmdResult readGnssAssistedFix(C::norv_interface& device, GnssAssistedFix::AssistedFixOption* optionOut, uint8_t* flagsOut);
CmdResult saveGnssAssistedFix(C::norv_interface& device);
CmdResult loadGnssAssistedFix(C::norv_interface& device);
CmdResult defaultGnssAssistedFix(C::norv_interface& device);
CmdResult writeGnssTimeAssistance(C::norv_interface& device, double tow, uint16_t week_number, float accuracy);
CmdResult readGnssTimeAssistance(C::norv_interface& device, double* towOut, uint16_t* week_numberOut, float* accuracyOut);
CmdResult writePpsSource(C::norv_interface& device, PpsSource::Source source);
CmdResult readPpsSource(C::norv_interface& device, PpsSource::Source* sourceOut);
CmdResult savePpsSource(C::norv_interface& device);
CmdResult loadPpsSource(C::norv_interface& device);
CmdResult defaultPpsSource(C::norv_interface& device);
CmdResult getEventSupport(C::norv_interface& device, GetEventSupport::Query query, uint8_t* max_instancesOut, uint8_t* num_entriesOut, uint8_t num_entriesOutMax, GetEventSupport::Info* entriesOut);
CmdResult writeEventControl(C::norv_interface& device, uint8_t instance, EventControl::Mode mode);
CmdResult readEventControl(C::norv_interface& device, uint8_t instance, EventControl::Mode* modeOut);
CmdResult saveEventControl(C::norv_interface& device, uint8_t instance);
CmdResult loadEventControl(C::norv_interface& device, uint8_t instance);
CmdResult defaultEventControl(C::norv_interface& device, uint8_t instance);
CmdResult getEventTriggerStatus(C::norv_interface& device, uint8_t requested_count, const uint8_t* requested_instances, uint8_t* countOut, uint8_t countOutMax, GetEventTriggerStatus::Entry* triggersOut);
CmdResult getEventActionStatus(C::norv_interface& device, uint8_t requested_count, const uint8_t* requested_instances, uint8_t* countOut, uint8_t countOutMax, GetEventActionStatus::Entry* actionsOut);
CmdResult writeEventTrigger(C::norv_interface& device, uint8_t instance, EventTrigger::Type type, const EventTrigger::Parameters& parameters);
CmdResult readEventTrigger(C::norv_interface& device, uint8_t instance, EventTrigger::Type* typeOut, EventTrigger::Parameters* parametersOut);
CmdResult saveEventTrigger(C::norv_interface& device, uint8_t instance);
CmdResult loadEventTrigger(C::norv_interface& device, uint8_t instance);
CmdResult defaultEventTrigger(C::norv_interface& device, uint8_t instance);
CmdResult writeEventAction(C::norv_interface& device, uint8_t instance, uint8_t trigger, EventAction::Type type, const EventAction::Parameters& parameters);
CmdResult readEventAction(C::norv_interface& device, uint8_t instance, uint8_t* triggerOut, EventAction::Type* typeOut, EventAction::Parameters* parametersOut);
CmdResult saveEventAction(C::norv_interface& device, uint8_t instance);
CmdResult loadEventAction(C::norv_interface& device, uint8_t instance);
CmdResult defaultEventAction(C::norv_interface& device, uint8_t instance);
CmdResult saveDeviceSettings(C::norv_interface& device);
CmdResult loadDeviceSettings(C::norv_interface& device);
CmdResult defaultDeviceSettings(C::norv_interface& device);
CmdResult writeSensor2VehicleTransformEuler(C::norv_interface& device, float roll, float pitch, float yaw);
CmdResult readSensor2VehicleTransformEuler(C::norv_interface& device, float* rollOut, float* pitchOut, float* yawOut);
CmdResult saveSensor2VehicleTransformEuler(C::norv_interface& device);
CmdResult loadSensor2VehicleTransformEuler(C::norv_interface& device);
CmdResult defaultSensor2VehicleTransformEuler(C::norv_interface& device);
CmdResult writeSensor2VehicleTransformQuaternion(C::norv_interface& device, const float* q);
CmdResult readSensor2VehicleTransformQuaternion(C::norv_interface& device, float* qOut);
CmdResult saveSensor2VehicleTransformQuaternion(C::norv_interface& device);
CmdResult loadSensor2VehicleTransformQuaternion(C::norv_interface& device);
CmdResult defaultSensor2VehicleTransformQuaternion(C::norv_interface& device);
CmdResult writeSensor2VehicleTransformDcm(C::norv_interface& device, const float* dcm);
CmdResult readSensor2VehicleTransformDcm(C::norv_interface& device, float* dcmOut);
CmdResult saveSensor2VehicleTransformDcm(C::norv_interface& device);
CmdResult loadSensor2VehicleTransformDcm(C::norv_interface& device);
CmdResult defaultSensor2VehicleTransformDcm(C::norv_interface& device);
CmdResult writeAccelBias(C::norv_interface& device, const float* bias);
CmdResult readAccelBias(C::norv_interface& device, float* biasOut);
CmdResult saveAccelBias(C::norv_interface& device);
CmdResult loadAccelBias(C::norv_interface& device);
CmdResult defaultAccelBias(C::norv_interface& device);
CmdResult writeGyroBias(C::norv_interface& device, const float* bias);
CmdResult readGyroBias(C::norv_interface& device, float* biasOut);
CmdResult saveGyroBias(C::norv_interface& device);
CmdResult loadGyroBias(C::norv_interface& device);
CmdResult defaultGyroBias(C::norv_interface& device);
CmdResult captureGyroBias(C::norv_interface& device, uint16_t averaging_time_ms, float* biasOut);
CmdResult writeMagHardIronOffset(C::norv_interface& device, const float* offset);
CmdResult readMagHardIronOffset(C::norv_interface& device, float* offsetOut);
CmdResult saveMagHardIronOffset(C::norv_interface& device);
CmdResult loadMagHardIronOffset(C::norv_interface& device);
CmdResult defaultMagHardIronOffset(C::norv_interface& device);
CmdResult writeMagSoftIronMatrix(C::norv_interface& device, const float* offset);
CmdResult readMagSoftIronMatrix(C::norv_interface& device, float* offsetOut);
CmdResult saveMagSoftIronMatrix(C::norv_interface& device);
CmdResult loadMagSoftIronMatrix(C::norv_interface& device);
CmdResult defaultMagSoftIronMatrix(C::norv_interface& device);
CmdResult writeConingScullingEnable(C::norv_interface& device, bool enable);
CmdResult readConingScullingEnable(C::norv_interface& device, bool* enableOut);
CmdResult saveConingScullingEnable(C::norv_interface& device);
CmdResult loadConingScullingEnable(C::norv_interface& device);
CmdResult defaultConingScullingEnable(C::norv_interface& device);
CmdResult writeUartBaudrate(C::norv_interface& device, uint32_t baud);
CmdResult readUartBaudrate(C::norv_interface& device, uint32_t* baudOut);
CmdResult saveUartBaudrate(C::norv_interface& device);
CmdResult loadUartBaudrate(C::norv_interface& device);
CmdResult defaultUartBaudrate(C::norv_interface& device);
CmdResult writeGpioConfig(C::norv_interface& device, uint8_t pin, GpioConfig::Feature feature, GpioConfig::Behavior behavior, GpioConfig::PinMode pin_mode);
CmdResult readGpioConfig(C::norv_interface& device, uint8_t pin, GpioConfig::Feature* featureOut, GpioConfig::Behavior* behaviorOut, GpioConfig::PinMode* pin_modeOut);
CmdResult saveGpioConfig(C::norv_interface& device, uint8_t pin);
CmdResult loadGpioConfig(C::norv_interface& device, uint8_t pin);
CmdResult defaultGpioConfig(C::norv_interface& device, uint8_t pin);
CmdResult writeGpioState(C::norv_interface& device, uint8_t pin, bool state);
CmdResult readGpioState(C::norv_interface& device, uint8_t pin, bool* stateOut);
CmdResult writeOdometer(C::norv_interface& device, Odometer::Mode mode, float scaling, float uncertainty);
CmdResult readOdometer(C::norv_interface& device, Odometer::Mode* modeOut, float* scalingOut, float* uncertaintyOut);
CmdResult saveOdometer(C::norv_interface& device);
CmdResult loadOdometer(C::norv_interface& device);
CmdResult defaultOdometer(C::norv_interface& device);
CmdResult writeImuLowpassFilter(C::norv_interface& device, uint8_t target_descriptor, bool enable, bool manual, uint16_t frequency, uint8_t reserved);
CmdResult readImuLowpassFilter(C::norv_interface& device, uint8_t target_descriptor, bool* enableOut, bool* manualOut, uint16_t* frequencyOut, uint8_t* reservedOut);
CmdResult saveImuLowpassFilter(C::norv_interface& device, uint8_t target_descriptor);
CmdResult loadImuLowpassFilter(C::norv_interface& device, uint8_t target_descriptor);
CmdResult defaultImuLowpassFilter(C::norv_interface& device, uint8_t target_descriptor);
CmdResult writeComplementaryFilter(C::norv_interface& device, bool pitch_roll_enable, bool heading_enable, float pitch_roll_time_constant, float heading_time_constant);
CmdResult readComplementaryFilter(C::norv_interface& device, bool* pitch_roll_enableOut, bool* heading_enableOut, float* pitch_roll_time_constantOut, float* heading_time_constantOut);
CmdResult saveComplementaryFilter(C::norv_interface& device);
CmdResult loadComplementaryFilter(C::norv_interface& device);
CmdResult defaultComplementaryFilter(C::norv_interface& device);
CmdResult writeSensorRange(C::norv_interface& device, SensorRangeType sensor, uint8_t setting);
CmdResult readSensorRange(C::norv_interface& device, SensorRangeType sensor, uint8_t* settingOut);
CmdResult saveSensorRange(C::norv_interface& device, SensorRangeType sensor);
CmdResult loadSensorRange(C::norv_interface& device, SensorRangeType sensor);
CmdResult defaultSensorRange(C::norv_interface& device, SensorRangeType sensor);
CmdResult calibratedSensorRanges(C::norv_interface& device, SensorRangeType sensor, uint8_t* num_rangesOut, uint8_t num_rangesOutMax, CalibratedSensorRanges::Entry* rangesOut);
CmdResult writeLowpassFilter(C::norv_interface& device, uint8_t desc_set, uint8_t field_desc, bool enable, bool manual, float frequency);
CmdResult readLowpassFilter(C::norv_interface& device, uint8_t desc_set, uint8_t field_desc, bool* enableOut, bool* manualOut, float* frequencyOut);
CmdResult saveLowpassFilter(C::norv_interface& device, uint8_t desc_set, uint8_t field_desc);
CmdResult loadLowpassFilter(C::norv_interface& device, uint8_t desc_set, uint8_t field_desc);
CmdResult defaultLowpassFilter(C::norv_interface& device, uint8_t desc_set, uint8_t field_desc);
CmdResult writePpsPeriod(C::norv_interface& device, uint64_t period_ns, uint64_t active_ns, bool polarity);
CmdResult readPpsPeriod(C::norv_interface& device, uint64_t* period_nsOut, uint64_t* active_nsOut, bool* polarityOut);
CmdResult savePpsPeriod(C::norv_interface& device);
CmdResult loadPpsPeriod(C::norv_interface& device);
CmdResult defaultPpsPeriod(C::norv_interface& device);
CmdResult deviceStatus(C::norv_interface& device, uint16_t model_number, uint8_t status_id, uint8_t* statusOut, uint64_t statusOutMax, uint8_t* status_countOut);

} // namespace commands_tnv
} // namespace norv
