// generated from protocol/definitions/commands_aiding.toml by protocol/definitions/generate.py — do not edit
// Records of descriptor set 0x13 (Aiding Commands).
#pragma once

#include <cstddef>
#include <cstdint>

#include "protocol/norv_records.h"

namespace norv {
namespace commands_aiding {

// Time stamp of a measurement.
struct Time
{
    // Clock of a time stamp.
    enum class Timebase : uint8_t
    {
        INTERNAL_REFERENCE = 0x01,
        EXTERNAL_TIME = 0x02,
        TIME_OF_ARRIVAL = 0x03,
    };

    Time::Timebase timebase = {};
    uint8_t reserved = {};
    uint64_t nanoseconds = {};

    void insert(velmora::Serializer& serializer) const;
    void extract(velmora::Serializer& serializer);
};

// Frame Configuration: Where an external sensor sits and how it is turned relative to the vehicle.
struct FrameConfig
{
    static constexpr uint8_t             DESCRIPTOR_SET   = 0x13;
    static constexpr uint8_t             FIELD_DESCRIPTOR = 0x01;
    static constexpr CompositeDescriptor DESCRIPTOR       = {DESCRIPTOR_SET, FIELD_DESCRIPTOR};

    // Form of the frame's rotation.
    enum class Format : uint8_t
    {
        EULER = 0x01,
        QUATERNION = 0x02,
    };

    // Rotation from the sensor frame to the vehicle frame.
    union Rotation
    {
        norv::Vector3f euler;
        norv::Vector4f quaternion;
    };

    FunctionSelector function = {};
    uint8_t frame_id = {};
    FrameConfig::Format format = {};
    bool tracking_enabled = {};
    norv::Vector3f translation = {};
    FrameConfig::Rotation rotation = {};

    void insert(velmora::Serializer& serializer) const;
    void extract(velmora::Serializer& serializer);

    // Reply of FrameConfig
    struct Response
    {
        static constexpr uint8_t             DESCRIPTOR_SET   = 0x13;
        static constexpr uint8_t             FIELD_DESCRIPTOR = 0x81;
        static constexpr CompositeDescriptor DESCRIPTOR       = {DESCRIPTOR_SET, FIELD_DESCRIPTOR};

        uint8_t frame_id = {};
        FrameConfig::Format format = {};
        bool tracking_enabled = {};
        norv::Vector3f translation = {};
        FrameConfig::Rotation rotation = {};

        void insert(velmora::Serializer& serializer) const;
        void extract(velmora::Serializer& serializer);
    };
};

// Echo Control: The device's acknowledgement behaviour for aiding commands.
struct EchoControl
{
    static constexpr uint8_t             DESCRIPTOR_SET   = 0x13;
    static constexpr uint8_t             FIELD_DESCRIPTOR = 0x1F;
    static constexpr CompositeDescriptor DESCRIPTOR       = {DESCRIPTOR_SET, FIELD_DESCRIPTOR};

    // How the device answers aiding commands.
    enum class Mode : uint8_t
    {
        SUPPRESS_ACK = 0x00,
        STANDARD = 0x01,
        RESPONSE = 0x02,
    };

    FunctionSelector function = {};
    EchoControl::Mode mode = {};

    void insert(velmora::Serializer& serializer) const;
    void extract(velmora::Serializer& serializer);

    // Reply of EchoControl
    struct Response
    {
        static constexpr uint8_t             DESCRIPTOR_SET   = 0x13;
        static constexpr uint8_t             FIELD_DESCRIPTOR = 0x9F;
        static constexpr CompositeDescriptor DESCRIPTOR       = {DESCRIPTOR_SET, FIELD_DESCRIPTOR};

        EchoControl::Mode mode = {};

        void insert(velmora::Serializer& serializer) const;
        void extract(velmora::Serializer& serializer);
    };
};

// ECEF Position: Position measurement in ECEF.
struct PosEcef
{
    static constexpr uint8_t             DESCRIPTOR_SET   = 0x13;
    static constexpr uint8_t             FIELD_DESCRIPTOR = 0x21;
    static constexpr CompositeDescriptor DESCRIPTOR       = {DESCRIPTOR_SET, FIELD_DESCRIPTOR};

    // Axes that hold a measurement.
    struct ValidFlags
    {
        static constexpr uint16_t X = 0x0001;
        static constexpr uint16_t Y = 0x0002;
        static constexpr uint16_t Z = 0x0004;
    
        uint16_t value = 0;
    
        constexpr ValidFlags() = default;
        constexpr ValidFlags(uint16_t bits) : value(bits) {}
        constexpr operator uint16_t() const { return value; }
        constexpr bool isSet(uint16_t mask) const { return (value & mask) == mask; }
        void insert(velmora::Serializer& serializer) const { serializer.insert(value); }
        void extract(velmora::Serializer& serializer) { serializer.extract(value); }
    };

    Time time = {};
    uint8_t frame_id = {};
    norv::Vector3d position = {};
    norv::Vector3f uncertainty = {};
    PosEcef::ValidFlags valid_flags = {};

    void insert(velmora::Serializer& serializer) const;
    void extract(velmora::Serializer& serializer);
};

// LLH Position: Geodetic position measurement.
struct PosLlh
{
    static constexpr uint8_t             DESCRIPTOR_SET   = 0x13;
    static constexpr uint8_t             FIELD_DESCRIPTOR = 0x22;
    static constexpr CompositeDescriptor DESCRIPTOR       = {DESCRIPTOR_SET, FIELD_DESCRIPTOR};

    // Components that hold a measurement.
    struct ValidFlags
    {
        static constexpr uint16_t LATITUDE = 0x0001;
        static constexpr uint16_t LONGITUDE = 0x0002;
        static constexpr uint16_t HEIGHT = 0x0004;
    
        uint16_t value = 0;
    
        constexpr ValidFlags() = default;
        constexpr ValidFlags(uint16_t bits) : value(bits) {}
        constexpr operator uint16_t() const { return value; }
        constexpr bool isSet(uint16_t mask) const { return (value & mask) == mask; }
        void insert(velmora::Serializer& serializer) const { serializer.insert(value); }
        void extract(velmora::Serializer& serializer) { serializer.extract(value); }
    };

    Time time = {};
    uint8_t frame_id = {};
    double latitude = {};
    double longitude = {};
    double height = {};
    norv::Vector3f uncertainty = {};
    PosLlh::ValidFlags valid_flags = {};

    void insert(velmora::Serializer& serializer) const;
    void extract(velmora::Serializer& serializer);
};

// Height Above Ellipsoid: Height measurement.
struct HeightAboveEllipsoid
{
    static constexpr uint8_t             DESCRIPTOR_SET   = 0x13;
    static constexpr uint8_t             FIELD_DESCRIPTOR = 0x23;
    static constexpr CompositeDescriptor DESCRIPTOR       = {DESCRIPTOR_SET, FIELD_DESCRIPTOR};

    Time time = {};
    uint8_t frame_id = {};
    float height = {};
    float uncertainty = {};
    uint16_t valid_flags = {};

    void insert(velmora::Serializer& serializer) const;
    void extract(velmora::Serializer& serializer);
};

// ECEF Velocity: Velocity measurement in ECEF.
struct VelEcef
{
    static constexpr uint8_t             DESCRIPTOR_SET   = 0x13;
    static constexpr uint8_t             FIELD_DESCRIPTOR = 0x28;
    static constexpr CompositeDescriptor DESCRIPTOR       = {DESCRIPTOR_SET, FIELD_DESCRIPTOR};

    // Axes that hold a measurement.
    struct ValidFlags
    {
        static constexpr uint16_t X = 0x0001;
        static constexpr uint16_t Y = 0x0002;
        static constexpr uint16_t Z = 0x0004;
    
        uint16_t value = 0;
    
        constexpr ValidFlags() = default;
        constexpr ValidFlags(uint16_t bits) : value(bits) {}
        constexpr operator uint16_t() const { return value; }
        constexpr bool isSet(uint16_t mask) const { return (value & mask) == mask; }
        void insert(velmora::Serializer& serializer) const { serializer.insert(value); }
        void extract(velmora::Serializer& serializer) { serializer.extract(value); }
    };

    Time time = {};
    uint8_t frame_id = {};
    norv::Vector3f velocity = {};
    norv::Vector3f uncertainty = {};
    VelEcef::ValidFlags valid_flags = {};

    void insert(velmora::Serializer& serializer) const;
    void extract(velmora::Serializer& serializer);
};

// NED Velocity: Velocity measurement in north-east-down.
struct VelNed
{
    static constexpr uint8_t             DESCRIPTOR_SET   = 0x13;
    static constexpr uint8_t             FIELD_DESCRIPTOR = 0x29;
    static constexpr CompositeDescriptor DESCRIPTOR       = {DESCRIPTOR_SET, FIELD_DESCRIPTOR};

    // Axes that hold a measurement.
    struct ValidFlags
    {
        static constexpr uint16_t X = 0x0001;
        static constexpr uint16_t Y = 0x0002;
        static constexpr uint16_t Z = 0x0004;
    
        uint16_t value = 0;
    
        constexpr ValidFlags() = default;
        constexpr ValidFlags(uint16_t bits) : value(bits) {}
        constexpr operator uint16_t() const { return value; }
        constexpr bool isSet(uint16_t mask) const { return (value & mask) == mask; }
        void insert(velmora::Serializer& serializer) const { serializer.insert(value); }
        void extract(velmora::Serializer& serializer) { serializer.extract(value); }
    };

    Time time = {};
    uint8_t frame_id = {};
    norv::Vector3f velocity = {};
    norv::Vector3f uncertainty = {};
    VelNed::ValidFlags valid_flags = {};

    void insert(velmora::Serializer& serializer) const;
    void extract(velmora::Serializer& serializer);
};

// Body Frame Velocity: Velocity measurement in the aiding frame.
struct VelBodyFrame
{
    static constexpr uint8_t             DESCRIPTOR_SET   = 0x13;
    static constexpr uint8_t             FIELD_DESCRIPTOR = 0x2A;
    static constexpr CompositeDescriptor DESCRIPTOR       = {DESCRIPTOR_SET, FIELD_DESCRIPTOR};

    // Axes that hold a measurement.
    struct ValidFlags
    {
        static constexpr uint16_t X = 0x0001;
        static constexpr uint16_t Y = 0x0002;
        static constexpr uint16_t Z = 0x0004;
    
        uint16_t value = 0;
    
        constexpr ValidFlags() = default;
        constexpr ValidFlags(uint16_t bits) : value(bits) {}
        constexpr operator uint16_t() const { return value; }
        constexpr bool isSet(uint16_t mask) const { return (value & mask) == mask; }
        void insert(velmora::Serializer& serializer) const { serializer.insert(value); }
        void extract(velmora::Serializer& serializer) { serializer.extract(value); }
    };

    Time time = {};
    uint8_t frame_id = {};
    norv::Vector3f velocity = {};
    norv::Vector3f uncertainty = {};
    VelBodyFrame::ValidFlags valid_flags = {};

    void insert(velmora::Serializer& serializer) const;
    void extract(velmora::Serializer& serializer);
};

// True Heading: True heading measurement.
struct HeadingTrue
{
    static constexpr uint8_t             DESCRIPTOR_SET   = 0x13;
    static constexpr uint8_t             FIELD_DESCRIPTOR = 0x31;
    static constexpr CompositeDescriptor DESCRIPTOR       = {DESCRIPTOR_SET, FIELD_DESCRIPTOR};

    Time time = {};
    uint8_t frame_id = {};
    float heading = {};
    float uncertainty = {};
    uint16_t valid_flags = {};

    void insert(velmora::Serializer& serializer) const;
    void extract(velmora::Serializer& serializer);
};

// Magnetic Field: Magnetic field measurement.
struct MagneticField
{
    static constexpr uint8_t             DESCRIPTOR_SET   = 0x13;
    static constexpr uint8_t             FIELD_DESCRIPTOR = 0x32;
    static constexpr CompositeDescriptor DESCRIPTOR       = {DESCRIPTOR_SET, FIELD_DESCRIPTOR};

    // Axes that hold a measurement.
    struct ValidFlags
    {
        static constexpr uint16_t X = 0x0001;
        static constexpr uint16_t Y = 0x0002;
        static constexpr uint16_t Z = 0x0004;
    
        uint16_t value = 0;
    
        constexpr ValidFlags() = default;
        constexpr ValidFlags(uint16_t bits) : value(bits) {}
        constexpr operator uint16_t() const { return value; }
        constexpr bool isSet(uint16_t mask) const { return (value & mask) == mask; }
        void insert(velmora::Serializer& serializer) const { serializer.insert(value); }
        void extract(velmora::Serializer& serializer) { serializer.extract(value); }
    };

    Time time = {};
    uint8_t frame_id = {};
    norv::Vector3f magnetic_field = {};
    norv::Vector3f uncertainty = {};
    MagneticField::ValidFlags valid_flags = {};

    void insert(velmora::Serializer& serializer) const;
    void extract(velmora::Serializer& serializer);
};

// Pressure: Pressure measurement.
struct Pressure
{
    static constexpr uint8_t             DESCRIPTOR_SET   = 0x13;
    static constexpr uint8_t             FIELD_DESCRIPTOR = 0x33;
    static constexpr CompositeDescriptor DESCRIPTOR       = {DESCRIPTOR_SET, FIELD_DESCRIPTOR};

    Time time = {};
    uint8_t frame_id = {};
    float pressure = {};
    float uncertainty = {};
    uint16_t valid_flags = {};

    void insert(velmora::Serializer& serializer) const;
    void extract(velmora::Serializer& serializer);
};

CmdResult writeFrameConfig(C::norv_interface& device, uint8_t frame_id, FrameConfig::Format format, bool tracking_enabled, const float* translation, const FrameConfig::Rotation& rotation);
CmdResult readFrameConfig(C::norv_interface& device, uint8_t frame_id, FrameConfig::Format format, bool* tracking_enabledOut, float* translationOut, FrameConfig::Rotation* rotationOut);
CmdResult saveFrameConfig(C::norv_interface& device, uint8_t frame_id);
CmdResult loadFrameConfig(C::norv_interface& device, uint8_t frame_id);
CmdResult defaultFrameConfig(C::norv_interface& device, uint8_t frame_id);
CmdResult writeEchoControl(C::norv_interface& device, EchoControl::Mode mode);
CmdResult readEchoControl(C::norv_interface& device, EchoControl::Mode* modeOut);
CmdResult saveEchoControl(C::norv_interface& device);
CmdResult loadEchoControl(C::norv_interface& device);
CmdResult defaultEchoControl(C::norv_interface& device);
CmdResult posEcef(C::norv_interface& device, const Time& time, uint8_t frame_id, const double* position, const float* uncertainty, PosEcef::ValidFlags valid_flags);
CmdResult posLlh(C::norv_interface& device, const Time& time, uint8_t frame_id, double latitude, double longitude, double height, const float* uncertainty, PosLlh::ValidFlags valid_flags);
CmdResult heightAboveEllipsoid(C::norv_interface& device, const Time& time, uint8_t frame_id, float height, float uncertainty, uint16_t valid_flags);
CmdResult velEcef(C::norv_interface& device, const Time& time, uint8_t frame_id, const float* velocity, const float* uncertainty, VelEcef::ValidFlags valid_flags);
CmdResult velNed(C::norv_interface& device, const Time& time, uint8_t frame_id, const float* velocity, const float* uncertainty, VelNed::ValidFlags valid_flags);
CmdResult velBodyFrame(C::norv_interface& device, const Time& time, uint8_t frame_id, const float* velocity, const float* uncertainty, VelBodyFrame::ValidFlags valid_flags);
CmdResult headingTrue(C::norv_interface& device, const Time& time, uint8_t frame_id, float heading, float uncertainty, uint16_t valid_flags);
CmdResult magneticField(C::norv_interface& device, const Time& time, uint8_t frame_id, const float* magnetic_field, const float* uncertainty, MagneticField::ValidFlags valid_flags);
CmdResult pressure(C::norv_interface& device, const Time& time, uint8_t frame_id, float pressure, float uncertainty, uint16_t valid_flags);

} // namespace commands_aiding
} // namespace norv
