// generated from protocol/definitions/commands_filter.toml by protocol/definitions/generate.py — do not edit
// Records of descriptor set 0x0D (Filter Commands).
#pragma once

#include <cstddef>
#include <cstdint>

#include "protocol/norv_records.h"

namespace norv {
namespace commands_filter {

// Frame of positions and velocities.
enum class FilterReferenceFrame : uint8_t
{
    ECEF = 0x01,
    LLH = 0x02,
};

// Where a magnetic-field parameter comes from.
enum class FilterMagParamSource : uint8_t
{
    NONE = 0x01,
    WMM = 0x02,
    MANUAL = 0x03,
};

// Adaptive measurement mode.
enum class FilterAdaptiveMeasurement : uint8_t
{
    DISABLED = 0x00,
    FIXED = 0x01,
    AUTO = 0x02,
};

// Reset Navigation Filter: Returns the filter to its initialization state.
struct Reset
{
    static constexpr uint8_t             DESCRIPTOR_SET   = 0x0D;
    static constexpr uint8_t             FIELD_DESCRIPTOR = 0x01;
    static constexpr CompositeDescriptor DESCRIPTOR       = {DESCRIPTOR_SET, FIELD_DESCRIPTOR};

    void insert(velmora::Serializer& serializer) const;
    void extract(velmora::Serializer& serializer);
};

// Set Initial Attitude: Initial attitude of the filter.
struct SetInitialAttitude
{
    static constexpr uint8_t             DESCRIPTOR_SET   = 0x0D;
    static constexpr uint8_t             FIELD_DESCRIPTOR = 0x02;
    static constexpr CompositeDescriptor DESCRIPTOR       = {DESCRIPTOR_SET, FIELD_DESCRIPTOR};

    float roll = {};
    float pitch = {};
    float heading = {};

    void insert(velmora::Serializer& serializer) const;
    void extract(velmora::Serializer& serializer);
};

// Set Initial Heading Control: Initial heading of the filter.
struct SetInitialHeading
{
    static constexpr uint8_t             DESCRIPTOR_SET   = 0x0D;
    static constexpr uint8_t             FIELD_DESCRIPTOR = 0x03;
    static constexpr CompositeDescriptor DESCRIPTOR       = {DESCRIPTOR_SET, FIELD_DESCRIPTOR};

    float heading = {};

    void insert(velmora::Serializer& serializer) const;
    void extract(velmora::Serializer& serializer);
};

// Run Navigation Filter: Starts a filter configured to wait for it.
struct Run
{
    static constexpr uint8_t             DESCRIPTOR_SET   = 0x0D;
    static constexpr uint8_t             FIELD_DESCRIPTOR = 0x05;
    static constexpr CompositeDescriptor DESCRIPTOR       = {DESCRIPTOR_SET, FIELD_DESCRIPTOR};

    void insert(velmora::Serializer& serializer) const;
    void extract(velmora::Serializer& serializer);
};

// Vehicle Dynamics Mode: Vehicle dynamics the filter assumes.
struct VehicleDynamicsMode
{
    static constexpr uint8_t             DESCRIPTOR_SET   = 0x0D;
    static constexpr uint8_t             FIELD_DESCRIPTOR = 0x10;
    static constexpr CompositeDescriptor DESCRIPTOR       = {DESCRIPTOR_SET, FIELD_DESCRIPTOR};

    // Vehicle dynamics.
    enum class DynamicsMode : uint8_t
    {
        PORTABLE = 0x01,
        AUTOMOTIVE = 0x02,
        AIRBORNE = 0x03,
        AIRBORNE_HIGH_G = 0x04,
    };

    FunctionSelector function = {};
    VehicleDynamicsMode::DynamicsMode mode = {};

    void insert(velmora::Serializer& serializer) const;
    void extract(velmora::Serializer& serializer);

    // Reply of VehicleDynamicsMode
    struct Response
    {
        static constexpr uint8_t             DESCRIPTOR_SET   = 0x0D;
        static constexpr uint8_t             FIELD_DESCRIPTOR = 0x80;
        static constexpr CompositeDescriptor DESCRIPTOR       = {DESCRIPTOR_SET, FIELD_DESCRIPTOR};

        VehicleDynamicsMode::DynamicsMode mode = {};

        void insert(velmora::Serializer& serializer) const;
        void extract(velmora::Serializer& serializer);
    };
};

// Estimation Control Flags: Quantities the filter estimates.
struct EstimationControl
{
    static constexpr uint8_t             DESCRIPTOR_SET   = 0x0D;
    static constexpr uint8_t             FIELD_DESCRIPTOR = 0x14;
    static constexpr CompositeDescriptor DESCRIPTOR       = {DESCRIPTOR_SET, FIELD_DESCRIPTOR};

    // Quantities the filter estimates.
    struct EnableFlags
    {
        static constexpr uint16_t GYRO_BIAS = 0x0001;
        static constexpr uint16_t ACCEL_BIAS = 0x0002;
        static constexpr uint16_t GYRO_SCALE_FACTOR = 0x0004;
        static constexpr uint16_t ACCEL_SCALE_FACTOR = 0x0008;
        static constexpr uint16_t ANTENNA_OFFSET = 0x0010;
        static constexpr uint16_t AUTO_MAG_HARD_IRON = 0x0020;
        static constexpr uint16_t AUTO_MAG_SOFT_IRON = 0x0040;
    
        uint16_t value = 0;
    
        constexpr EnableFlags() = default;
        constexpr EnableFlags(uint16_t bits) : value(bits) {}
        constexpr operator uint16_t() const { return value; }
        constexpr bool isSet(uint16_t mask) const { return (value & mask) == mask; }
        void insert(velmora::Serializer& serializer) const { serializer.insert(value); }
        void extract(velmora::Serializer& serializer) { serializer.extract(value); }
    };

    FunctionSelector function = {};
    EstimationControl::EnableFlags enable = {};

    void insert(velmora::Serializer& serializer) const;
    void extract(velmora::Serializer& serializer);

    // Reply of EstimationControl
    struct Response
    {
        static constexpr uint8_t             DESCRIPTOR_SET   = 0x0D;
        static constexpr uint8_t             FIELD_DESCRIPTOR = 0x84;
        static constexpr CompositeDescriptor DESCRIPTOR       = {DESCRIPTOR_SET, FIELD_DESCRIPTOR};

        EstimationControl::EnableFlags enable = {};

        void insert(velmora::Serializer& serializer) const;
        void extract(velmora::Serializer& serializer);
    };
};

// Auto-initialization Control: Automatic initialization.
struct AutoInitControl
{
    static constexpr uint8_t             DESCRIPTOR_SET   = 0x0D;
    static constexpr uint8_t             FIELD_DESCRIPTOR = 0x19;
    static constexpr CompositeDescriptor DESCRIPTOR       = {DESCRIPTOR_SET, FIELD_DESCRIPTOR};

    FunctionSelector function = {};
    uint8_t enable = {};

    void insert(velmora::Serializer& serializer) const;
    void extract(velmora::Serializer& serializer);

    // Reply of AutoInitControl
    struct Response
    {
        static constexpr uint8_t             DESCRIPTOR_SET   = 0x0D;
        static constexpr uint8_t             FIELD_DESCRIPTOR = 0x88;
        static constexpr CompositeDescriptor DESCRIPTOR       = {DESCRIPTOR_SET, FIELD_DESCRIPTOR};

        uint8_t enable = {};

        void insert(velmora::Serializer& serializer) const;
        void extract(velmora::Serializer& serializer);
    };
};

// Tare Sensor Orientation: Tares the sensor orientation.
struct TareOrientation
{
    static constexpr uint8_t             DESCRIPTOR_SET   = 0x0D;
    static constexpr uint8_t             FIELD_DESCRIPTOR = 0x21;
    static constexpr CompositeDescriptor DESCRIPTOR       = {DESCRIPTOR_SET, FIELD_DESCRIPTOR};

    // Axes to tare.
    struct NorvTareAxes
    {
        static constexpr uint8_t ROLL = 0x01;
        static constexpr uint8_t PITCH = 0x02;
        static constexpr uint8_t YAW = 0x04;
    
        uint8_t value = 0;
    
        constexpr NorvTareAxes() = default;
        constexpr NorvTareAxes(uint8_t bits) : value(bits) {}
        constexpr operator uint8_t() const { return value; }
        constexpr bool isSet(uint8_t mask) const { return (value & mask) == mask; }
        void insert(velmora::Serializer& serializer) const { serializer.insert(value); }
        void extract(velmora::Serializer& serializer) { serializer.extract(value); }
    };

    FunctionSelector function = {};
    TareOrientation::NorvTareAxes axes = {};

    void insert(velmora::Serializer& serializer) const;
    void extract(velmora::Serializer& serializer);

    // Reply of TareOrientation
    struct Response
    {
        static constexpr uint8_t             DESCRIPTOR_SET   = 0x0D;
        static constexpr uint8_t             FIELD_DESCRIPTOR = 0xA1;
        static constexpr CompositeDescriptor DESCRIPTOR       = {DESCRIPTOR_SET, FIELD_DESCRIPTOR};

        TareOrientation::NorvTareAxes axes = {};

        void insert(velmora::Serializer& serializer) const;
        void extract(velmora::Serializer& serializer);
    };
};

// Navigation Filter Initialization: How and from what the filter initializes.
struct InitializationConfiguration
{
    static constexpr uint8_t             DESCRIPTOR_SET   = 0x0D;
    static constexpr uint8_t             FIELD_DESCRIPTOR = 0x52;
    static constexpr CompositeDescriptor DESCRIPTOR       = {DESCRIPTOR_SET, FIELD_DESCRIPTOR};

    // Which initial conditions are automatic.
    enum class InitialConditionSource : uint8_t
    {
        AUTO_POS_VEL_ATT = 0x00,
        AUTO_POS_VEL_PITCH_ROLL = 0x01,
        AUTO_POS_VEL = 0x02,
        MANUAL = 0x03,
    };

    // Heading alignment methods allowed for automatic initial conditions.
    struct AlignmentSelector
    {
        static constexpr uint8_t DUAL_ANTENNA = 0x01;
        static constexpr uint8_t KINEMATIC = 0x02;
        static constexpr uint8_t MAGNETOMETER = 0x04;
        static constexpr uint8_t EXTERNAL = 0x08;
    
        uint8_t value = 0;
    
        constexpr AlignmentSelector() = default;
        constexpr AlignmentSelector(uint8_t bits) : value(bits) {}
        constexpr operator uint8_t() const { return value; }
        constexpr bool isSet(uint8_t mask) const { return (value & mask) == mask; }
        void insert(velmora::Serializer& serializer) const { serializer.insert(value); }
        void extract(velmora::Serializer& serializer) { serializer.extract(value); }
    };

    FunctionSelector function = {};
    uint8_t wait_for_run_command = {};
    InitializationConfiguration::InitialConditionSource initial_cond_src = {};
    InitializationConfiguration::AlignmentSelector auto_heading_alignment_selector = {};
    float initial_heading = {};
    float initial_pitch = {};
    float initial_roll = {};
    norv::Vector3f initial_position = {};
    norv::Vector3f initial_velocity = {};
    FilterReferenceFrame reference_frame_selector = {};

    void insert(velmora::Serializer& serializer) const;
    void extract(velmora::Serializer& serializer);

    // Reply of InitializationConfiguration
    struct Response
    {
        static constexpr uint8_t             DESCRIPTOR_SET   = 0x0D;
        static constexpr uint8_t             FIELD_DESCRIPTOR = 0xD2;
        static constexpr CompositeDescriptor DESCRIPTOR       = {DESCRIPTOR_SET, FIELD_DESCRIPTOR};

        uint8_t wait_for_run_command = {};
        InitializationConfiguration::InitialConditionSource initial_cond_src = {};
        InitializationConfiguration::AlignmentSelector auto_heading_alignment_selector = {};
        float initial_heading = {};
        float initial_pitch = {};
        float initial_roll = {};
        norv::Vector3f initial_position = {};
        norv::Vector3f initial_velocity = {};
        FilterReferenceFrame reference_frame_selector = {};

        void insert(velmora::Serializer& serializer) const;
        void extract(velmora::Serializer& serializer);
    };
};

// Adaptive Filter Control: Adaptive measurement rejection.
struct AdaptiveFilterOptions
{
    static constexpr uint8_t             DESCRIPTOR_SET   = 0x0D;
    static constexpr uint8_t             FIELD_DESCRIPTOR = 0x53;
    static constexpr CompositeDescriptor DESCRIPTOR       = {DESCRIPTOR_SET, FIELD_DESCRIPTOR};

    FunctionSelector function = {};
    uint8_t level = {};
    uint16_t time_limit = {};

    void insert(velmora::Serializer& serializer) const;
    void extract(velmora::Serializer& serializer);

    // Reply of AdaptiveFilterOptions
    struct Response
    {
        static constexpr uint8_t             DESCRIPTOR_SET   = 0x0D;
        static constexpr uint8_t             FIELD_DESCRIPTOR = 0xD3;
        static constexpr CompositeDescriptor DESCRIPTOR       = {DESCRIPTOR_SET, FIELD_DESCRIPTOR};

        uint8_t level = {};
        uint16_t time_limit = {};

        void insert(velmora::Serializer& serializer) const;
        void extract(velmora::Serializer& serializer);
    };
};

// GNSS Aiding Source Control: GNSS aiding source.
struct GnssSource
{
    static constexpr uint8_t             DESCRIPTOR_SET   = 0x0D;
    static constexpr uint8_t             FIELD_DESCRIPTOR = 0x15;
    static constexpr CompositeDescriptor DESCRIPTOR       = {DESCRIPTOR_SET, FIELD_DESCRIPTOR};

    // Where the filter's GNSS information comes from.
    enum class Source : uint8_t
    {
        ALL_INT = 0x01,
        EXT = 0x02,
        INT_1 = 0x03,
        INT_2 = 0x04,
    };

    FunctionSelector function = {};
    GnssSource::Source source = {};

    void insert(velmora::Serializer& serializer) const;
    void extract(velmora::Serializer& serializer);

    // Reply of GnssSource
    struct Response
    {
        static constexpr uint8_t             DESCRIPTOR_SET   = 0x0D;
        static constexpr uint8_t             FIELD_DESCRIPTOR = 0x86;
        static constexpr CompositeDescriptor DESCRIPTOR       = {DESCRIPTOR_SET, FIELD_DESCRIPTOR};

        GnssSource::Source source = {};

        void insert(velmora::Serializer& serializer) const;
        void extract(velmora::Serializer& serializer);
    };
};

// External GNSS Update: A GNSS fix from the host (taken while the GNSS source is EXT).
struct ExternalGnssUpdate
{
    static constexpr uint8_t             DESCRIPTOR_SET   = 0x0D;
    static constexpr uint8_t             FIELD_DESCRIPTOR = 0x16;
    static constexpr CompositeDescriptor DESCRIPTOR       = {DESCRIPTOR_SET, FIELD_DESCRIPTOR};

    double gps_time = {};
    uint16_t gps_week = {};
    double latitude = {};
    double longitude = {};
    double height = {};
    norv::Vector3f velocity = {};
    norv::Vector3f pos_uncertainty = {};
    norv::Vector3f vel_uncertainty = {};

    void insert(velmora::Serializer& serializer) const;
    void extract(velmora::Serializer& serializer);
};

// External Heading Update: A heading from the host.
struct ExternalHeadingUpdate
{
    static constexpr uint8_t             DESCRIPTOR_SET   = 0x0D;
    static constexpr uint8_t             FIELD_DESCRIPTOR = 0x17;
    static constexpr CompositeDescriptor DESCRIPTOR       = {DESCRIPTOR_SET, FIELD_DESCRIPTOR};

    float heading = {};
    float heading_uncertainty = {};
    uint8_t type = {};

    void insert(velmora::Serializer& serializer) const;
    void extract(velmora::Serializer& serializer);
};

// Heading Aiding Source Control: Heading aiding sources.
struct HeadingSource
{
    static constexpr uint8_t             DESCRIPTOR_SET   = 0x0D;
    static constexpr uint8_t             FIELD_DESCRIPTOR = 0x18;
    static constexpr CompositeDescriptor DESCRIPTOR       = {DESCRIPTOR_SET, FIELD_DESCRIPTOR};

    // Heading aiding sources.
    enum class Source : uint8_t
    {
        NONE = 0x00,
        MAG = 0x01,
        GNSS_VEL = 0x02,
        EXTERNAL = 0x03,
        GNSS_VEL_AND_MAG = 0x04,
        GNSS_VEL_AND_EXTERNAL = 0x05,
        MAG_AND_EXTERNAL = 0x06,
        GNSS_VEL_AND_MAG_AND_EXTERNAL = 0x07,
    };

    FunctionSelector function = {};
    HeadingSource::Source source = {};

    void insert(velmora::Serializer& serializer) const;
    void extract(velmora::Serializer& serializer);

    // Reply of HeadingSource
    struct Response
    {
        static constexpr uint8_t             DESCRIPTOR_SET   = 0x0D;
        static constexpr uint8_t             FIELD_DESCRIPTOR = 0x87;
        static constexpr CompositeDescriptor DESCRIPTOR       = {DESCRIPTOR_SET, FIELD_DESCRIPTOR};

        HeadingSource::Source source = {};

        void insert(velmora::Serializer& serializer) const;
        void extract(velmora::Serializer& serializer);
    };
};

// Zero Velocity Update Control: Automatic zero-velocity updates.
struct AutoZupt
{
    static constexpr uint8_t             DESCRIPTOR_SET   = 0x0D;
    static constexpr uint8_t             FIELD_DESCRIPTOR = 0x1E;
    static constexpr CompositeDescriptor DESCRIPTOR       = {DESCRIPTOR_SET, FIELD_DESCRIPTOR};

    FunctionSelector function = {};
    uint8_t enable = {};
    float threshold = {};

    void insert(velmora::Serializer& serializer) const;
    void extract(velmora::Serializer& serializer);

    // Reply of AutoZupt
    struct Response
    {
        static constexpr uint8_t             DESCRIPTOR_SET   = 0x0D;
        static constexpr uint8_t             FIELD_DESCRIPTOR = 0x8D;
        static constexpr CompositeDescriptor DESCRIPTOR       = {DESCRIPTOR_SET, FIELD_DESCRIPTOR};

        uint8_t enable = {};
        float threshold = {};

        void insert(velmora::Serializer& serializer) const;
        void extract(velmora::Serializer& serializer);
    };
};

// External Heading Update With Time: A time-stamped heading from the host.
struct ExternalHeadingUpdateWithTime
{
    static constexpr uint8_t             DESCRIPTOR_SET   = 0x0D;
    static constexpr uint8_t             FIELD_DESCRIPTOR = 0x1F;
    static constexpr CompositeDescriptor DESCRIPTOR       = {DESCRIPTOR_SET, FIELD_DESCRIPTOR};

    double gps_time = {};
    uint16_t gps_week = {};
    float heading = {};
    float heading_uncertainty = {};
    uint8_t type = {};

    void insert(velmora::Serializer& serializer) const;
    void extract(velmora::Serializer& serializer);
};

// Zero Angular Rate Update Control: Automatic zero-angular-rate updates.
struct AutoAngularZupt
{
    static constexpr uint8_t             DESCRIPTOR_SET   = 0x0D;
    static constexpr uint8_t             FIELD_DESCRIPTOR = 0x20;
    static constexpr CompositeDescriptor DESCRIPTOR       = {DESCRIPTOR_SET, FIELD_DESCRIPTOR};

    FunctionSelector function = {};
    uint8_t enable = {};
    float threshold = {};

    void insert(velmora::Serializer& serializer) const;
    void extract(velmora::Serializer& serializer);

    // Reply of AutoAngularZupt
    struct Response
    {
        static constexpr uint8_t             DESCRIPTOR_SET   = 0x0D;
        static constexpr uint8_t             FIELD_DESCRIPTOR = 0x8E;
        static constexpr CompositeDescriptor DESCRIPTOR       = {DESCRIPTOR_SET, FIELD_DESCRIPTOR};

        uint8_t enable = {};
        float threshold = {};

        void insert(velmora::Serializer& serializer) const;
        void extract(velmora::Serializer& serializer);
    };
};

// Commanded Zero Velocity Update: One zero-velocity update now.
struct CommandedZupt
{
    static constexpr uint8_t             DESCRIPTOR_SET   = 0x0D;
    static constexpr uint8_t             FIELD_DESCRIPTOR = 0x22;
    static constexpr CompositeDescriptor DESCRIPTOR       = {DESCRIPTOR_SET, FIELD_DESCRIPTOR};

    void insert(velmora::Serializer& serializer) const;
    void extract(velmora::Serializer& serializer);
};

// Commanded Zero Angular Rate Update: One zero-angular-rate update now.
struct CommandedAngularZupt
{
    static constexpr uint8_t             DESCRIPTOR_SET   = 0x0D;
    static constexpr uint8_t             FIELD_DESCRIPTOR = 0x23;
    static constexpr CompositeDescriptor DESCRIPTOR       = {DESCRIPTOR_SET, FIELD_DESCRIPTOR};

    void insert(velmora::Serializer& serializer) const;
    void extract(velmora::Serializer& serializer);
};

// Altitude Aiding Control: Altitude aiding input.
struct AltitudeAiding
{
    static constexpr uint8_t             DESCRIPTOR_SET   = 0x0D;
    static constexpr uint8_t             FIELD_DESCRIPTOR = 0x47;
    static constexpr CompositeDescriptor DESCRIPTOR       = {DESCRIPTOR_SET, FIELD_DESCRIPTOR};

    // Altitude aiding input.
    enum class AidingSelector : uint8_t
    {
        NONE = 0x00,
        PRESURE = 0x01,
    };

    FunctionSelector function = {};
    AltitudeAiding::AidingSelector selector = {};

    void insert(velmora::Serializer& serializer) const;
    void extract(velmora::Serializer& serializer);

    // Reply of AltitudeAiding
    struct Response
    {
        static constexpr uint8_t             DESCRIPTOR_SET   = 0x0D;
        static constexpr uint8_t             FIELD_DESCRIPTOR = 0xB7;
        static constexpr CompositeDescriptor DESCRIPTOR       = {DESCRIPTOR_SET, FIELD_DESCRIPTOR};

        AltitudeAiding::AidingSelector selector = {};

        void insert(velmora::Serializer& serializer) const;
        void extract(velmora::Serializer& serializer);
    };
};

// Pitch/Roll Aiding Control: Pitch and roll aiding input.
struct PitchRollAiding
{
    static constexpr uint8_t             DESCRIPTOR_SET   = 0x0D;
    static constexpr uint8_t             FIELD_DESCRIPTOR = 0x4B;
    static constexpr CompositeDescriptor DESCRIPTOR       = {DESCRIPTOR_SET, FIELD_DESCRIPTOR};

    // Pitch and roll aiding input.
    enum class AidingSource : uint8_t
    {
        NONE = 0x00,
        GRAVITY_VEC = 0x01,
    };

    FunctionSelector function = {};
    PitchRollAiding::AidingSource source = {};

    void insert(velmora::Serializer& serializer) const;
    void extract(velmora::Serializer& serializer);

    // Reply of PitchRollAiding
    struct Response
    {
        static constexpr uint8_t             DESCRIPTOR_SET   = 0x0D;
        static constexpr uint8_t             FIELD_DESCRIPTOR = 0xBB;
        static constexpr CompositeDescriptor DESCRIPTOR       = {DESCRIPTOR_SET, FIELD_DESCRIPTOR};

        PitchRollAiding::AidingSource source = {};

        void insert(velmora::Serializer& serializer) const;
        void extract(velmora::Serializer& serializer);
    };
};

// Aiding Measurement Control: Switches one aiding measurement source on or off.
struct AidingMeasurementEnable
{
    static constexpr uint8_t             DESCRIPTOR_SET   = 0x0D;
    static constexpr uint8_t             FIELD_DESCRIPTOR = 0x50;
    static constexpr CompositeDescriptor DESCRIPTOR       = {DESCRIPTOR_SET, FIELD_DESCRIPTOR};

    // Aiding measurement source.
    enum class AidingSource : uint16_t
    {
        GNSS_POS_VEL = 0x0000,
        GNSS_HEADING = 0x0001,
        ALTIMETER = 0x0002,
        SPEED = 0x0003,
        MAGNETOMETER = 0x0004,
        EXTERNAL_HEADING = 0x0005,
        EXTERNAL_ALTIMETER = 0x0006,
        EXTERNAL_MAGNETOMETER = 0x0007,
        BODY_FRAME_VEL = 0x0008,
        ALL = 0xFFFF,
    };

    FunctionSelector function = {};
    AidingMeasurementEnable::AidingSource aiding_source = {};
    bool enable = {};

    void insert(velmora::Serializer& serializer) const;
    void extract(velmora::Serializer& serializer);

    // Reply of AidingMeasurementEnable
    struct Response
    {
        static constexpr uint8_t             DESCRIPTOR_SET   = 0x0D;
        static constexpr uint8_t             FIELD_DESCRIPTOR = 0xD0;
        static constexpr CompositeDescriptor DESCRIPTOR       = {DESCRIPTOR_SET, FIELD_DESCRIPTOR};

        AidingMeasurementEnable::AidingSource aiding_source = {};
        bool enable = {};

        void insert(velmora::Serializer& serializer) const;
        void extract(velmora::Serializer& serializer);
    };
};

// Kinematic Constraint Control: Kinematic constraints.
struct KinematicConstraint
{
    static constexpr uint8_t             DESCRIPTOR_SET   = 0x0D;
    static constexpr uint8_t             FIELD_DESCRIPTOR = 0x51;
    static constexpr CompositeDescriptor DESCRIPTOR       = {DESCRIPTOR_SET, FIELD_DESCRIPTOR};

    FunctionSelector function = {};
    uint8_t acceleration_constraint_selection = {};
    uint8_t velocity_constraint_selection = {};
    uint8_t angular_constraint_selection = {};

    void insert(velmora::Serializer& serializer) const;
    void extract(velmora::Serializer& serializer);

    // Reply of KinematicConstraint
    struct Response
    {
        static constexpr uint8_t             DESCRIPTOR_SET   = 0x0D;
        static constexpr uint8_t             FIELD_DESCRIPTOR = 0xD1;
        static constexpr CompositeDescriptor DESCRIPTOR       = {DESCRIPTOR_SET, FIELD_DESCRIPTOR};

        uint8_t acceleration_constraint_selection = {};
        uint8_t velocity_constraint_selection = {};
        uint8_t angular_constraint_selection = {};

        void insert(velmora::Serializer& serializer) const;
        void extract(velmora::Serializer& serializer);
    };
};

// Input speed measurement: A speed measurement from the host.
struct SpeedMeasurement
{
    static constexpr uint8_t             DESCRIPTOR_SET   = 0x0D;
    static constexpr uint8_t             FIELD_DESCRIPTOR = 0x60;
    static constexpr CompositeDescriptor DESCRIPTOR       = {DESCRIPTOR_SET, FIELD_DESCRIPTOR};

    uint8_t source = {};
    float time_of_week = {};
    float speed = {};
    float speed_uncertainty = {};

    void insert(velmora::Serializer& serializer) const;
    void extract(velmora::Serializer& serializer);
};

// Vertical Gyro Constraint Control: Vertical gyro constraint.
struct VerticalGyroConstraintControl
{
    static constexpr uint8_t             DESCRIPTOR_SET   = 0x0D;
    static constexpr uint8_t             FIELD_DESCRIPTOR = 0x62;
    static constexpr CompositeDescriptor DESCRIPTOR       = {DESCRIPTOR_SET, FIELD_DESCRIPTOR};

    FunctionSelector function = {};
    uint8_t enable = {};

    void insert(velmora::Serializer& serializer) const;
    void extract(velmora::Serializer& serializer);

    // Reply of VerticalGyroConstraintControl
    struct Response
    {
        static constexpr uint8_t             DESCRIPTOR_SET   = 0x0D;
        static constexpr uint8_t             FIELD_DESCRIPTOR = 0xE2;
        static constexpr CompositeDescriptor DESCRIPTOR       = {DESCRIPTOR_SET, FIELD_DESCRIPTOR};

        uint8_t enable = {};

        void insert(velmora::Serializer& serializer) const;
        void extract(velmora::Serializer& serializer);
    };
};

// Wheeled Vehicle Constraint Control: Wheeled vehicle constraint.
struct WheeledVehicleConstraintControl
{
    static constexpr uint8_t             DESCRIPTOR_SET   = 0x0D;
    static constexpr uint8_t             FIELD_DESCRIPTOR = 0x63;
    static constexpr CompositeDescriptor DESCRIPTOR       = {DESCRIPTOR_SET, FIELD_DESCRIPTOR};

    FunctionSelector function = {};
    uint8_t enable = {};

    void insert(velmora::Serializer& serializer) const;
    void extract(velmora::Serializer& serializer);

    // Reply of WheeledVehicleConstraintControl
    struct Response
    {
        static constexpr uint8_t             DESCRIPTOR_SET   = 0x0D;
        static constexpr uint8_t             FIELD_DESCRIPTOR = 0xE3;
        static constexpr CompositeDescriptor DESCRIPTOR       = {DESCRIPTOR_SET, FIELD_DESCRIPTOR};

        uint8_t enable = {};

        void insert(velmora::Serializer& serializer) const;
        void extract(velmora::Serializer& serializer);
    };
};

// Sensor to Vehicle Frame Rotation Euler: Rotation from the sensor frame to the vehicle frame.
struct SensorToVehicleRotationEuler
{
    static constexpr uint8_t             DESCRIPTOR_SET   = 0x0D;
    static constexpr uint8_t             FIELD_DESCRIPTOR = 0x11;
    static constexpr CompositeDescriptor DESCRIPTOR       = {DESCRIPTOR_SET, FIELD_DESCRIPTOR};

    FunctionSelector function = {};
    float roll = {};
    float pitch = {};
    float yaw = {};

    void insert(velmora::Serializer& serializer) const;
    void extract(velmora::Serializer& serializer);

    // Reply of SensorToVehicleRotationEuler
    struct Response
    {
        static constexpr uint8_t             DESCRIPTOR_SET   = 0x0D;
        static constexpr uint8_t             FIELD_DESCRIPTOR = 0x81;
        static constexpr CompositeDescriptor DESCRIPTOR       = {DESCRIPTOR_SET, FIELD_DESCRIPTOR};

        float roll = {};
        float pitch = {};
        float yaw = {};

        void insert(velmora::Serializer& serializer) const;
        void extract(velmora::Serializer& serializer);
    };
};

// Sensor to Vehicle Frame Offset: Offset added to the position output, not a lever arm.
struct SensorToVehicleOffset
{
    static constexpr uint8_t             DESCRIPTOR_SET   = 0x0D;
    static constexpr uint8_t             FIELD_DESCRIPTOR = 0x12;
    static constexpr CompositeDescriptor DESCRIPTOR       = {DESCRIPTOR_SET, FIELD_DESCRIPTOR};

    FunctionSelector function = {};
    norv::Vector3f offset = {};

    void insert(velmora::Serializer& serializer) const;
    void extract(velmora::Serializer& serializer);

    // Reply of SensorToVehicleOffset
    struct Response
    {
        static constexpr uint8_t             DESCRIPTOR_SET   = 0x0D;
        static constexpr uint8_t             FIELD_DESCRIPTOR = 0x82;
        static constexpr CompositeDescriptor DESCRIPTOR       = {DESCRIPTOR_SET, FIELD_DESCRIPTOR};

        norv::Vector3f offset = {};

        void insert(velmora::Serializer& serializer) const;
        void extract(velmora::Serializer& serializer);
    };
};

// GNSS Antenna Offset Control: GNSS antenna offset.
struct AntennaOffset
{
    static constexpr uint8_t             DESCRIPTOR_SET   = 0x0D;
    static constexpr uint8_t             FIELD_DESCRIPTOR = 0x13;
    static constexpr CompositeDescriptor DESCRIPTOR       = {DESCRIPTOR_SET, FIELD_DESCRIPTOR};

    FunctionSelector function = {};
    norv::Vector3f offset = {};

    void insert(velmora::Serializer& serializer) const;
    void extract(velmora::Serializer& serializer);

    // Reply of AntennaOffset
    struct Response
    {
        static constexpr uint8_t             DESCRIPTOR_SET   = 0x0D;
        static constexpr uint8_t             FIELD_DESCRIPTOR = 0x83;
        static constexpr CompositeDescriptor DESCRIPTOR       = {DESCRIPTOR_SET, FIELD_DESCRIPTOR};

        norv::Vector3f offset = {};

        void insert(velmora::Serializer& serializer) const;
        void extract(velmora::Serializer& serializer);
    };
};

// Set Reference Position: Position for the gravity and magnetic-field models.
struct ReferencePosition
{
    static constexpr uint8_t             DESCRIPTOR_SET   = 0x0D;
    static constexpr uint8_t             FIELD_DESCRIPTOR = 0x26;
    static constexpr CompositeDescriptor DESCRIPTOR       = {DESCRIPTOR_SET, FIELD_DESCRIPTOR};

    FunctionSelector function = {};
    bool enable = {};
    double latitude = {};
    double longitude = {};
    double altitude = {};

    void insert(velmora::Serializer& serializer) const;
    void extract(velmora::Serializer& serializer);

    // Reply of ReferencePosition
    struct Response
    {
        static constexpr uint8_t             DESCRIPTOR_SET   = 0x0D;
        static constexpr uint8_t             FIELD_DESCRIPTOR = 0x90;
        static constexpr CompositeDescriptor DESCRIPTOR       = {DESCRIPTOR_SET, FIELD_DESCRIPTOR};

        bool enable = {};
        double latitude = {};
        double longitude = {};
        double altitude = {};

        void insert(velmora::Serializer& serializer) const;
        void extract(velmora::Serializer& serializer);
    };
};

// Sensor to Vehicle Frame Rotation DCM: Sensor-to-vehicle rotation as a matrix.
struct SensorToVehicleRotationDcm
{
    static constexpr uint8_t             DESCRIPTOR_SET   = 0x0D;
    static constexpr uint8_t             FIELD_DESCRIPTOR = 0x4E;
    static constexpr CompositeDescriptor DESCRIPTOR       = {DESCRIPTOR_SET, FIELD_DESCRIPTOR};

    FunctionSelector function = {};
    norv::Matrix3f dcm = {};

    void insert(velmora::Serializer& serializer) const;
    void extract(velmora::Serializer& serializer);

    // Reply of SensorToVehicleRotationDcm
    struct Response
    {
        static constexpr uint8_t             DESCRIPTOR_SET   = 0x0D;
        static constexpr uint8_t             FIELD_DESCRIPTOR = 0xBE;
        static constexpr CompositeDescriptor DESCRIPTOR       = {DESCRIPTOR_SET, FIELD_DESCRIPTOR};

        norv::Matrix3f dcm = {};

        void insert(velmora::Serializer& serializer) const;
        void extract(velmora::Serializer& serializer);
    };
};

// Sensor to Vehicle Frame Rotation Quaternion: Sensor-to-vehicle rotation as a quaternion.
struct SensorToVehicleRotationQuaternion
{
    static constexpr uint8_t             DESCRIPTOR_SET   = 0x0D;
    static constexpr uint8_t             FIELD_DESCRIPTOR = 0x4F;
    static constexpr CompositeDescriptor DESCRIPTOR       = {DESCRIPTOR_SET, FIELD_DESCRIPTOR};

    FunctionSelector function = {};
    norv::Vector4f quat = {};

    void insert(velmora::Serializer& serializer) const;
    void extract(velmora::Serializer& serializer);

    // Reply of SensorToVehicleRotationQuaternion
    struct Response
    {
        static constexpr uint8_t             DESCRIPTOR_SET   = 0x0D;
        static constexpr uint8_t             FIELD_DESCRIPTOR = 0xBF;
        static constexpr CompositeDescriptor DESCRIPTOR       = {DESCRIPTOR_SET, FIELD_DESCRIPTOR};

        norv::Vector4f quat = {};

        void insert(velmora::Serializer& serializer) const;
        void extract(velmora::Serializer& serializer);
    };
};

// GNSS Multi-Antenna Offset Control: Antenna offset per receiver.
struct MultiAntennaOffset
{
    static constexpr uint8_t             DESCRIPTOR_SET   = 0x0D;
    static constexpr uint8_t             FIELD_DESCRIPTOR = 0x54;
    static constexpr CompositeDescriptor DESCRIPTOR       = {DESCRIPTOR_SET, FIELD_DESCRIPTOR};

    FunctionSelector function = {};
    uint8_t receiver_id = {};
    norv::Vector3f antenna_offset = {};

    void insert(velmora::Serializer& serializer) const;
    void extract(velmora::Serializer& serializer);

    // Reply of MultiAntennaOffset
    struct Response
    {
        static constexpr uint8_t             DESCRIPTOR_SET   = 0x0D;
        static constexpr uint8_t             FIELD_DESCRIPTOR = 0xD4;
        static constexpr CompositeDescriptor DESCRIPTOR       = {DESCRIPTOR_SET, FIELD_DESCRIPTOR};

        uint8_t receiver_id = {};
        norv::Vector3f antenna_offset = {};

        void insert(velmora::Serializer& serializer) const;
        void extract(velmora::Serializer& serializer);
    };
};

// Relative Position Configuration: Reference of the relative-position outputs.
struct RelPosConfiguration
{
    static constexpr uint8_t             DESCRIPTOR_SET   = 0x0D;
    static constexpr uint8_t             FIELD_DESCRIPTOR = 0x55;
    static constexpr CompositeDescriptor DESCRIPTOR       = {DESCRIPTOR_SET, FIELD_DESCRIPTOR};

    FunctionSelector function = {};
    uint8_t source = {};
    FilterReferenceFrame reference_frame_selector = {};
    norv::Vector3d reference_coordinates = {};

    void insert(velmora::Serializer& serializer) const;
    void extract(velmora::Serializer& serializer);

    // Reply of RelPosConfiguration
    struct Response
    {
        static constexpr uint8_t             DESCRIPTOR_SET   = 0x0D;
        static constexpr uint8_t             FIELD_DESCRIPTOR = 0xD5;
        static constexpr CompositeDescriptor DESCRIPTOR       = {DESCRIPTOR_SET, FIELD_DESCRIPTOR};

        uint8_t source = {};
        FilterReferenceFrame reference_frame_selector = {};
        norv::Vector3d reference_coordinates = {};

        void insert(velmora::Serializer& serializer) const;
        void extract(velmora::Serializer& serializer);
    };
};

// Reference point lever arm: Reference point of the position and velocity outputs.
struct RefPointLeverArm
{
    static constexpr uint8_t             DESCRIPTOR_SET   = 0x0D;
    static constexpr uint8_t             FIELD_DESCRIPTOR = 0x56;
    static constexpr CompositeDescriptor DESCRIPTOR       = {DESCRIPTOR_SET, FIELD_DESCRIPTOR};

    // Reference point.
    enum class ReferencePointSelector : uint8_t
    {
        VEH = 0x01,
    };

    FunctionSelector function = {};
    RefPointLeverArm::ReferencePointSelector ref_point_sel = {};
    norv::Vector3f lever_arm_offset = {};

    void insert(velmora::Serializer& serializer) const;
    void extract(velmora::Serializer& serializer);

    // Reply of RefPointLeverArm
    struct Response
    {
        static constexpr uint8_t             DESCRIPTOR_SET   = 0x0D;
        static constexpr uint8_t             FIELD_DESCRIPTOR = 0xD6;
        static constexpr CompositeDescriptor DESCRIPTOR       = {DESCRIPTOR_SET, FIELD_DESCRIPTOR};

        RefPointLeverArm::ReferencePointSelector ref_point_sel = {};
        norv::Vector3f lever_arm_offset = {};

        void insert(velmora::Serializer& serializer) const;
        void extract(velmora::Serializer& serializer);
    };
};

// Measurement speed lever arm: Where the speed is measured.
struct SpeedLeverArm
{
    static constexpr uint8_t             DESCRIPTOR_SET   = 0x0D;
    static constexpr uint8_t             FIELD_DESCRIPTOR = 0x61;
    static constexpr CompositeDescriptor DESCRIPTOR       = {DESCRIPTOR_SET, FIELD_DESCRIPTOR};

    FunctionSelector function = {};
    uint8_t source = {};
    norv::Vector3f lever_arm_offset = {};

    void insert(velmora::Serializer& serializer) const;
    void extract(velmora::Serializer& serializer);

    // Reply of SpeedLeverArm
    struct Response
    {
        static constexpr uint8_t             DESCRIPTOR_SET   = 0x0D;
        static constexpr uint8_t             FIELD_DESCRIPTOR = 0xE1;
        static constexpr CompositeDescriptor DESCRIPTOR       = {DESCRIPTOR_SET, FIELD_DESCRIPTOR};

        uint8_t source = {};
        norv::Vector3f lever_arm_offset = {};

        void insert(velmora::Serializer& serializer) const;
        void extract(velmora::Serializer& serializer);
    };
};

// GNSS Antenna Offset Calibration Control: On-line antenna offset calibration.
struct GnssAntennaCalControl
{
    static constexpr uint8_t             DESCRIPTOR_SET   = 0x0D;
    static constexpr uint8_t             FIELD_DESCRIPTOR = 0x64;
    static constexpr CompositeDescriptor DESCRIPTOR       = {DESCRIPTOR_SET, FIELD_DESCRIPTOR};

    FunctionSelector function = {};
    uint8_t enable = {};
    float max_offset = {};

    void insert(velmora::Serializer& serializer) const;
    void extract(velmora::Serializer& serializer);

    // Reply of GnssAntennaCalControl
    struct Response
    {
        static constexpr uint8_t             DESCRIPTOR_SET   = 0x0D;
        static constexpr uint8_t             FIELD_DESCRIPTOR = 0xE4;
        static constexpr CompositeDescriptor DESCRIPTOR       = {DESCRIPTOR_SET, FIELD_DESCRIPTOR};

        uint8_t enable = {};
        float max_offset = {};

        void insert(velmora::Serializer& serializer) const;
        void extract(velmora::Serializer& serializer);
    };
};

// Accelerometer Noise Standard Deviation: Accelerometer process noise.
struct AccelNoise
{
    static constexpr uint8_t             DESCRIPTOR_SET   = 0x0D;
    static constexpr uint8_t             FIELD_DESCRIPTOR = 0x1A;
    static constexpr CompositeDescriptor DESCRIPTOR       = {DESCRIPTOR_SET, FIELD_DESCRIPTOR};

    FunctionSelector function = {};
    norv::Vector3f noise = {};

    void insert(velmora::Serializer& serializer) const;
    void extract(velmora::Serializer& serializer);

    // Reply of AccelNoise
    struct Response
    {
        static constexpr uint8_t             DESCRIPTOR_SET   = 0x0D;
        static constexpr uint8_t             FIELD_DESCRIPTOR = 0x89;
        static constexpr CompositeDescriptor DESCRIPTOR       = {DESCRIPTOR_SET, FIELD_DESCRIPTOR};

        norv::Vector3f noise = {};

        void insert(velmora::Serializer& serializer) const;
        void extract(velmora::Serializer& serializer);
    };
};

// Gyroscope Noise Standard Deviation: Gyroscope process noise.
struct GyroNoise
{
    static constexpr uint8_t             DESCRIPTOR_SET   = 0x0D;
    static constexpr uint8_t             FIELD_DESCRIPTOR = 0x1B;
    static constexpr CompositeDescriptor DESCRIPTOR       = {DESCRIPTOR_SET, FIELD_DESCRIPTOR};

    FunctionSelector function = {};
    norv::Vector3f noise = {};

    void insert(velmora::Serializer& serializer) const;
    void extract(velmora::Serializer& serializer);

    // Reply of GyroNoise
    struct Response
    {
        static constexpr uint8_t             DESCRIPTOR_SET   = 0x0D;
        static constexpr uint8_t             FIELD_DESCRIPTOR = 0x8A;
        static constexpr CompositeDescriptor DESCRIPTOR       = {DESCRIPTOR_SET, FIELD_DESCRIPTOR};

        norv::Vector3f noise = {};

        void insert(velmora::Serializer& serializer) const;
        void extract(velmora::Serializer& serializer);
    };
};

// Accelerometer Bias Model Parameters: Accelerometer bias model.
struct AccelBiasModel
{
    static constexpr uint8_t             DESCRIPTOR_SET   = 0x0D;
    static constexpr uint8_t             FIELD_DESCRIPTOR = 0x1C;
    static constexpr CompositeDescriptor DESCRIPTOR       = {DESCRIPTOR_SET, FIELD_DESCRIPTOR};

    FunctionSelector function = {};
    norv::Vector3f beta = {};
    norv::Vector3f noise = {};

    void insert(velmora::Serializer& serializer) const;
    void extract(velmora::Serializer& serializer);

    // Reply of AccelBiasModel
    struct Response
    {
        static constexpr uint8_t             DESCRIPTOR_SET   = 0x0D;
        static constexpr uint8_t             FIELD_DESCRIPTOR = 0x8B;
        static constexpr CompositeDescriptor DESCRIPTOR       = {DESCRIPTOR_SET, FIELD_DESCRIPTOR};

        norv::Vector3f beta = {};
        norv::Vector3f noise = {};

        void insert(velmora::Serializer& serializer) const;
        void extract(velmora::Serializer& serializer);
    };
};

// Gyroscope Bias Model Parameters: Gyroscope bias model.
struct GyroBiasModel
{
    static constexpr uint8_t             DESCRIPTOR_SET   = 0x0D;
    static constexpr uint8_t             FIELD_DESCRIPTOR = 0x1D;
    static constexpr CompositeDescriptor DESCRIPTOR       = {DESCRIPTOR_SET, FIELD_DESCRIPTOR};

    FunctionSelector function = {};
    norv::Vector3f beta = {};
    norv::Vector3f noise = {};

    void insert(velmora::Serializer& serializer) const;
    void extract(velmora::Serializer& serializer);

    // Reply of GyroBiasModel
    struct Response
    {
        static constexpr uint8_t             DESCRIPTOR_SET   = 0x0D;
        static constexpr uint8_t             FIELD_DESCRIPTOR = 0x8C;
        static constexpr CompositeDescriptor DESCRIPTOR       = {DESCRIPTOR_SET, FIELD_DESCRIPTOR};

        norv::Vector3f beta = {};
        norv::Vector3f noise = {};

        void insert(velmora::Serializer& serializer) const;
        void extract(velmora::Serializer& serializer);
    };
};

// Magnetometer Capture Auto Calibration: Moves the auto-calibration into the fixed hard- and soft-iron coefficients; SAVE also stores them.
struct MagCaptureAutoCal
{
    static constexpr uint8_t             DESCRIPTOR_SET   = 0x0D;
    static constexpr uint8_t             FIELD_DESCRIPTOR = 0x27;
    static constexpr CompositeDescriptor DESCRIPTOR       = {DESCRIPTOR_SET, FIELD_DESCRIPTOR};

    FunctionSelector function = {};

    void insert(velmora::Serializer& serializer) const;
    void extract(velmora::Serializer& serializer);
};

// Gravity Noise Standard Deviation: Gravity process noise.
struct GravityNoise
{
    static constexpr uint8_t             DESCRIPTOR_SET   = 0x0D;
    static constexpr uint8_t             FIELD_DESCRIPTOR = 0x28;
    static constexpr CompositeDescriptor DESCRIPTOR       = {DESCRIPTOR_SET, FIELD_DESCRIPTOR};

    FunctionSelector function = {};
    norv::Vector3f noise = {};

    void insert(velmora::Serializer& serializer) const;
    void extract(velmora::Serializer& serializer);

    // Reply of GravityNoise
    struct Response
    {
        static constexpr uint8_t             DESCRIPTOR_SET   = 0x0D;
        static constexpr uint8_t             FIELD_DESCRIPTOR = 0x93;
        static constexpr CompositeDescriptor DESCRIPTOR       = {DESCRIPTOR_SET, FIELD_DESCRIPTOR};

        norv::Vector3f noise = {};

        void insert(velmora::Serializer& serializer) const;
        void extract(velmora::Serializer& serializer);
    };
};

// Pressure Altitude Noise Standard Deviation: Pressure altitude noise.
struct PressureAltitudeNoise
{
    static constexpr uint8_t             DESCRIPTOR_SET   = 0x0D;
    static constexpr uint8_t             FIELD_DESCRIPTOR = 0x29;
    static constexpr CompositeDescriptor DESCRIPTOR       = {DESCRIPTOR_SET, FIELD_DESCRIPTOR};

    FunctionSelector function = {};
    float noise = {};

    void insert(velmora::Serializer& serializer) const;
    void extract(velmora::Serializer& serializer);

    // Reply of PressureAltitudeNoise
    struct Response
    {
        static constexpr uint8_t             DESCRIPTOR_SET   = 0x0D;
        static constexpr uint8_t             FIELD_DESCRIPTOR = 0x94;
        static constexpr CompositeDescriptor DESCRIPTOR       = {DESCRIPTOR_SET, FIELD_DESCRIPTOR};

        float noise = {};

        void insert(velmora::Serializer& serializer) const;
        void extract(velmora::Serializer& serializer);
    };
};

// Hard Iron Offset Process Noise: Hard-iron offset process noise.
struct HardIronOffsetNoise
{
    static constexpr uint8_t             DESCRIPTOR_SET   = 0x0D;
    static constexpr uint8_t             FIELD_DESCRIPTOR = 0x2B;
    static constexpr CompositeDescriptor DESCRIPTOR       = {DESCRIPTOR_SET, FIELD_DESCRIPTOR};

    FunctionSelector function = {};
    norv::Vector3f noise = {};

    void insert(velmora::Serializer& serializer) const;
    void extract(velmora::Serializer& serializer);

    // Reply of HardIronOffsetNoise
    struct Response
    {
        static constexpr uint8_t             DESCRIPTOR_SET   = 0x0D;
        static constexpr uint8_t             FIELD_DESCRIPTOR = 0x96;
        static constexpr CompositeDescriptor DESCRIPTOR       = {DESCRIPTOR_SET, FIELD_DESCRIPTOR};

        norv::Vector3f noise = {};

        void insert(velmora::Serializer& serializer) const;
        void extract(velmora::Serializer& serializer);
    };
};

// Soft Iron Offset Process Noise: Soft-iron matrix process noise.
struct SoftIronMatrixNoise
{
    static constexpr uint8_t             DESCRIPTOR_SET   = 0x0D;
    static constexpr uint8_t             FIELD_DESCRIPTOR = 0x2C;
    static constexpr CompositeDescriptor DESCRIPTOR       = {DESCRIPTOR_SET, FIELD_DESCRIPTOR};

    FunctionSelector function = {};
    norv::Matrix3f noise = {};

    void insert(velmora::Serializer& serializer) const;
    void extract(velmora::Serializer& serializer);

    // Reply of SoftIronMatrixNoise
    struct Response
    {
        static constexpr uint8_t             DESCRIPTOR_SET   = 0x0D;
        static constexpr uint8_t             FIELD_DESCRIPTOR = 0x97;
        static constexpr CompositeDescriptor DESCRIPTOR       = {DESCRIPTOR_SET, FIELD_DESCRIPTOR};

        norv::Matrix3f noise = {};

        void insert(velmora::Serializer& serializer) const;
        void extract(velmora::Serializer& serializer);
    };
};

// Magnetometer Noise Standard Deviation: Magnetometer noise.
struct MagNoise
{
    static constexpr uint8_t             DESCRIPTOR_SET   = 0x0D;
    static constexpr uint8_t             FIELD_DESCRIPTOR = 0x42;
    static constexpr CompositeDescriptor DESCRIPTOR       = {DESCRIPTOR_SET, FIELD_DESCRIPTOR};

    FunctionSelector function = {};
    norv::Vector3f noise = {};

    void insert(velmora::Serializer& serializer) const;
    void extract(velmora::Serializer& serializer);

    // Reply of MagNoise
    struct Response
    {
        static constexpr uint8_t             DESCRIPTOR_SET   = 0x0D;
        static constexpr uint8_t             FIELD_DESCRIPTOR = 0xB1;
        static constexpr CompositeDescriptor DESCRIPTOR       = {DESCRIPTOR_SET, FIELD_DESCRIPTOR};

        norv::Vector3f noise = {};

        void insert(velmora::Serializer& serializer) const;
        void extract(velmora::Serializer& serializer);
    };
};

// Magnetic Field Declination Source Control: Source of the magnetic declination.
struct MagneticDeclinationSource
{
    static constexpr uint8_t             DESCRIPTOR_SET   = 0x0D;
    static constexpr uint8_t             FIELD_DESCRIPTOR = 0x43;
    static constexpr CompositeDescriptor DESCRIPTOR       = {DESCRIPTOR_SET, FIELD_DESCRIPTOR};

    FunctionSelector function = {};
    FilterMagParamSource source = {};
    float declination = {};

    void insert(velmora::Serializer& serializer) const;
    void extract(velmora::Serializer& serializer);

    // Reply of MagneticDeclinationSource
    struct Response
    {
        static constexpr uint8_t             DESCRIPTOR_SET   = 0x0D;
        static constexpr uint8_t             FIELD_DESCRIPTOR = 0xB2;
        static constexpr CompositeDescriptor DESCRIPTOR       = {DESCRIPTOR_SET, FIELD_DESCRIPTOR};

        FilterMagParamSource source = {};
        float declination = {};

        void insert(velmora::Serializer& serializer) const;
        void extract(velmora::Serializer& serializer);
    };
};

// Gravity Magnitude Error Adaptive Measurement: Adaptive rejection of gravity-magnitude errors.
struct AccelMagnitudeErrorAdaptiveMeasurement
{
    static constexpr uint8_t             DESCRIPTOR_SET   = 0x0D;
    static constexpr uint8_t             FIELD_DESCRIPTOR = 0x44;
    static constexpr CompositeDescriptor DESCRIPTOR       = {DESCRIPTOR_SET, FIELD_DESCRIPTOR};

    FunctionSelector function = {};
    FilterAdaptiveMeasurement adaptive_measurement = {};
    float frequency = {};
    float low_limit = {};
    float high_limit = {};
    float low_limit_uncertainty = {};
    float high_limit_uncertainty = {};
    float minimum_uncertainty = {};

    void insert(velmora::Serializer& serializer) const;
    void extract(velmora::Serializer& serializer);

    // Reply of AccelMagnitudeErrorAdaptiveMeasurement
    struct Response
    {
        static constexpr uint8_t             DESCRIPTOR_SET   = 0x0D;
        static constexpr uint8_t             FIELD_DESCRIPTOR = 0xB3;
        static constexpr CompositeDescriptor DESCRIPTOR       = {DESCRIPTOR_SET, FIELD_DESCRIPTOR};

        FilterAdaptiveMeasurement adaptive_measurement = {};
        float frequency = {};
        float low_limit = {};
        float high_limit = {};
        float low_limit_uncertainty = {};
        float high_limit_uncertainty = {};
        float minimum_uncertainty = {};

        void insert(velmora::Serializer& serializer) const;
        void extract(velmora::Serializer& serializer);
    };
};

// Magnetometer Magnitude Error Adaptive Measurement: Adaptive rejection of magnetic-magnitude errors.
struct MagMagnitudeErrorAdaptiveMeasurement
{
    static constexpr uint8_t             DESCRIPTOR_SET   = 0x0D;
    static constexpr uint8_t             FIELD_DESCRIPTOR = 0x45;
    static constexpr CompositeDescriptor DESCRIPTOR       = {DESCRIPTOR_SET, FIELD_DESCRIPTOR};

    FunctionSelector function = {};
    FilterAdaptiveMeasurement adaptive_measurement = {};
    float frequency = {};
    float low_limit = {};
    float high_limit = {};
    float low_limit_uncertainty = {};
    float high_limit_uncertainty = {};
    float minimum_uncertainty = {};

    void insert(velmora::Serializer& serializer) const;
    void extract(velmora::Serializer& serializer);

    // Reply of MagMagnitudeErrorAdaptiveMeasurement
    struct Response
    {
        static constexpr uint8_t             DESCRIPTOR_SET   = 0x0D;
        static constexpr uint8_t             FIELD_DESCRIPTOR = 0xB4;
        static constexpr CompositeDescriptor DESCRIPTOR       = {DESCRIPTOR_SET, FIELD_DESCRIPTOR};

        FilterAdaptiveMeasurement adaptive_measurement = {};
        float frequency = {};
        float low_limit = {};
        float high_limit = {};
        float low_limit_uncertainty = {};
        float high_limit_uncertainty = {};
        float minimum_uncertainty = {};

        void insert(velmora::Serializer& serializer) const;
        void extract(velmora::Serializer& serializer);
    };
};

// Magnetometer Dig Angle Error Adaptive Measurement: Adaptive rejection of dip-angle errors.
struct MagDipAngleErrorAdaptiveMeasurement
{
    static constexpr uint8_t             DESCRIPTOR_SET   = 0x0D;
    static constexpr uint8_t             FIELD_DESCRIPTOR = 0x46;
    static constexpr CompositeDescriptor DESCRIPTOR       = {DESCRIPTOR_SET, FIELD_DESCRIPTOR};

    FunctionSelector function = {};
    bool enable = {};
    float frequency = {};
    float high_limit = {};
    float high_limit_uncertainty = {};
    float minimum_uncertainty = {};

    void insert(velmora::Serializer& serializer) const;
    void extract(velmora::Serializer& serializer);

    // Reply of MagDipAngleErrorAdaptiveMeasurement
    struct Response
    {
        static constexpr uint8_t             DESCRIPTOR_SET   = 0x0D;
        static constexpr uint8_t             FIELD_DESCRIPTOR = 0xB5;
        static constexpr CompositeDescriptor DESCRIPTOR       = {DESCRIPTOR_SET, FIELD_DESCRIPTOR};

        bool enable = {};
        float frequency = {};
        float high_limit = {};
        float high_limit_uncertainty = {};
        float minimum_uncertainty = {};

        void insert(velmora::Serializer& serializer) const;
        void extract(velmora::Serializer& serializer);
    };
};

// Inclination Source: Source of the magnetic inclination.
struct InclinationSource
{
    static constexpr uint8_t             DESCRIPTOR_SET   = 0x0D;
    static constexpr uint8_t             FIELD_DESCRIPTOR = 0x4C;
    static constexpr CompositeDescriptor DESCRIPTOR       = {DESCRIPTOR_SET, FIELD_DESCRIPTOR};

    FunctionSelector function = {};
    FilterMagParamSource source = {};
    float inclination = {};

    void insert(velmora::Serializer& serializer) const;
    void extract(velmora::Serializer& serializer);

    // Reply of InclinationSource
    struct Response
    {
        static constexpr uint8_t             DESCRIPTOR_SET   = 0x0D;
        static constexpr uint8_t             FIELD_DESCRIPTOR = 0xBC;
        static constexpr CompositeDescriptor DESCRIPTOR       = {DESCRIPTOR_SET, FIELD_DESCRIPTOR};

        FilterMagParamSource source = {};
        float inclination = {};

        void insert(velmora::Serializer& serializer) const;
        void extract(velmora::Serializer& serializer);
    };
};

// Magnetic Field Magnitude Source: Source of the magnetic field magnitude.
struct MagFieldMagnitudeSource
{
    static constexpr uint8_t             DESCRIPTOR_SET   = 0x0D;
    static constexpr uint8_t             FIELD_DESCRIPTOR = 0x4D;
    static constexpr CompositeDescriptor DESCRIPTOR       = {DESCRIPTOR_SET, FIELD_DESCRIPTOR};

    FunctionSelector function = {};
    FilterMagParamSource source = {};
    float magnitude = {};

    void insert(velmora::Serializer& serializer) const;
    void extract(velmora::Serializer& serializer);

    // Reply of MagFieldMagnitudeSource
    struct Response
    {
        static constexpr uint8_t             DESCRIPTOR_SET   = 0x0D;
        static constexpr uint8_t             FIELD_DESCRIPTOR = 0xBD;
        static constexpr CompositeDescriptor DESCRIPTOR       = {DESCRIPTOR_SET, FIELD_DESCRIPTOR};

        FilterMagParamSource source = {};
        float magnitude = {};

        void insert(velmora::Serializer& serializer) const;
        void extract(velmora::Serializer& serializer);
    };
};

CmdResult reset(C::norv_interface& device);
CmdResult setInitialAttitude(C::norv_interface& device, float roll, float pitch, float heading);
CmdResult setInitialHeading(C::norv_interface& device, float heading);
CmdResult run(C::norv_interface& device);
CmdResult writeVehicleDynamicsMode(C::norv_interface& device, VehicleDynamicsMode::DynamicsMode mode);
CmdResult readVehicleDynamicsMode(C::norv_interface& device, VehicleDynamicsMode::DynamicsMode* modeOut);
CmdResult saveVehicleDynamicsMode(C::norv_interface& device);
CmdResult loadVehicleDynamicsMode(C::norv_interface& device);
CmdResult defaultVehicleDynamicsMode(C::norv_interface& device);
CmdResult writeEstimationControl(C::norv_interface& device, EstimationControl::EnableFlags enable);
CmdResult readEstimationControl(C::norv_interface& device, EstimationControl::EnableFlags* enableOut);
CmdResult saveEstimationControl(C::norv_interface& device);
CmdResult loadEstimationControl(C::norv_interface& device);
CmdResult defaultEstimationControl(C::norv_interface& device);
CmdResult writeAutoInitControl(C::norv_interface& device, uint8_t enable);
CmdResult readAutoInitControl(C::norv_interface& device, uint8_t* enableOut);
CmdResult saveAutoInitControl(C::norv_interface& device);
CmdResult loadAutoInitControl(C::norv_interface& device);
CmdResult defaultAutoInitControl(C::norv_interface& device);
CmdResult writeTareOrientation(C::norv_interface& device, TareOrientation::NorvTareAxes axes);
CmdResult readTareOrientation(C::norv_interface& device, TareOrientation::NorvTareAxes* axesOut);
CmdResult saveTareOrientation(C::norv_interface& device);
CmdResult loadTareOrientation(C::norv_interface& device);
CmdResult defaultTareOrientation(C::norv_interface& device);
CmdResult writeInitializationConfiguration(C::norv_interface& device, uint8_t wait_for_run_command, InitializationConfiguration::InitialConditionSource initial_cond_src, InitializationConfiguration::AlignmentSelector auto_heading_alignment_selector, float initial_heading, float initial_pitch, float initial_roll, const float* initial_position, const float* initial_velocity, FilterReferenceFrame reference_frame_selector);
CmdResult readInitializationConfiguration(C::norv_interface& device, uint8_t* wait_for_run_commandOut, InitializationConfiguration::InitialConditionSource* initial_cond_srcOut, InitializationConfiguration::AlignmentSelector* auto_heading_alignment_selectorOut, float* initial_headingOut, float* initial_pitchOut, float* initial_rollOut, float* initial_positionOut, float* initial_velocityOut, FilterReferenceFrame* reference_frame_selectorOut);
CmdResult saveInitializationConfiguration(C::norv_interface& device);
CmdResult loadInitializationConfiguration(C::norv_interface& device);
CmdResult defaultInitializationConfiguration(C::norv_interface& device);
CmdResult writeAdaptiveFilterOptions(C::norv_interface& device, uint8_t level, uint16_t time_limit);
CmdResult readAdaptiveFilterOptions(C::norv_interface& device, uint8_t* levelOut, uint16_t* time_limitOut);
CmdResult saveAdaptiveFilterOptions(C::norv_interface& device);
CmdResult loadAdaptiveFilterOptions(C::norv_interface& device);
CmdResult defaultAdaptiveFilterOptions(C::norv_interface& device);
CmdResult writeGnssSource(C::norv_interface& device, GnssSource::Source source);
CmdResult readGnssSource(C::norv_interface& device, GnssSource::Source* sourceOut);
CmdResult saveGnssSource(C::norv_interface& device);
CmdResult loadGnssSource(C::norv_interface& device);
CmdResult defaultGnssSource(C::norv_interface& device);
CmdResult externalGnssUpdate(C::norv_interface& device, double gps_time, uint16_t gps_week, double latitude, double longitude, double height, const float* velocity, const float* pos_uncertainty, const float* vel_uncertainty);
CmdResult externalHeadingUpdate(C::norv_interface& device, float heading, float heading_uncertainty, uint8_t type);
CmdResult writeHeadingSource(C::norv_interface& device, HeadingSource::Source source);
CmdResult readHeadingSource(C::norv_interface& device, HeadingSource::Source* sourceOut);
CmdResult saveHeadingSource(C::norv_interface& device);
CmdResult loadHeadingSource(C::norv_interface& device);
CmdResult defaultHeadingSource(C::norv_interface& device);
CmdResult writeAutoZupt(C::norv_interface& device, uint8_t enable, float threshold);
CmdResult readAutoZupt(C::norv_interface& device, uint8_t* enableOut, float* thresholdOut);
CmdResult saveAutoZupt(C::norv_interface& device);
CmdResult loadAutoZupt(C::norv_interface& device);
CmdResult defaultAutoZupt(C::norv_interface& device);
CmdResult externalHeadingUpdateWithTime(C::norv_interface& device, double gps_time, uint16_t gps_week, float heading, float heading_uncertainty, uint8_t type);
CmdResult writeAutoAngularZupt(C::norv_interface& device, uint8_t enable, float threshold);
CmdResult readAutoAngularZupt(C::norv_interface& device, uint8_t* enableOut, float* thresholdOut);
CmdResult saveAutoAngularZupt(C::norv_interface& device);
CmdResult loadAutoAngularZupt(C::norv_interface& device);
CmdResult defaultAutoAngularZupt(C::norv_interface& device);
CmdResult commandedZupt(C::norv_interface& device);
CmdResult commandedAngularZupt(C::norv_interface& device);
CmdResult writeAltitudeAiding(C::norv_interface& device, AltitudeAiding::AidingSelector selector);
CmdResult readAltitudeAiding(C::norv_interface& device, AltitudeAiding::AidingSelector* selectorOut);
CmdResult saveAltitudeAiding(C::norv_interface& device);
CmdResult loadAltitudeAiding(C::norv_interface& device);
CmdResult defaultAltitudeAiding(C::norv_interface& device);
CmdResult writePitchRollAiding(C::norv_interface& device, PitchRollAiding::AidingSource source);
CmdResult readPitchRollAiding(C::norv_interface& device, PitchRollAiding::AidingSource* sourceOut);
CmdResult savePitchRollAiding(C::norv_interface& device);
CmdResult loadPitchRollAiding(C::norv_interface& device);
CmdResult defaultPitchRollAiding(C::norv_interface& device);
CmdResult writeAidingMeasurementEnable(C::norv_interface& device, AidingMeasurementEnable::AidingSource aiding_source, bool enable);
CmdResult readAidingMeasurementEnable(C::norv_interface& device, AidingMeasurementEnable::AidingSource aiding_source, bool* enableOut);
CmdResult saveAidingMeasurementEnable(C::norv_interface& device, AidingMeasurementEnable::AidingSource aiding_source);
CmdResult loadAidingMeasurementEnable(C::norv_interface& device, AidingMeasurementEnable::AidingSource aiding_source);
CmdResult defaultAidingMeasurementEnable(C::norv_interface& device, AidingMeasurementEnable::AidingSource aiding_source);
CmdResult writeKinematicConstraint(C::norv_interface& device, uint8_t acceleration_constraint_selection, uint8_t velocity_constraint_selection, uint8_t angular_constraint_selection);
CmdResult readKinematicConstraint(C::norv_interface& device, uint8_t* acceleration_constraint_selectionOut, uint8_t* velocity_constraint_selectionOut, uint8_t* angular_constraint_selectionOut);
CmdResult saveKinematicConstraint(C::norv_interface& device);
CmdResult loadKinematicConstraint(C::norv_interface& device);
CmdResult defaultKinematicConstraint(C::norv_interface& device);
CmdResult speedMeasurement(C::norv_interface& device, uint8_t source, float time_of_week, float speed, float speed_uncertainty);
CmdResult writeVerticalGyroConstraintControl(C::norv_interface& device, uint8_t enable);
CmdResult readVerticalGyroConstraintControl(C::norv_interface& device, uint8_t* enableOut);
CmdResult saveVerticalGyroConstraintControl(C::norv_interface& device);
CmdResult loadVerticalGyroConstraintControl(C::norv_interface& device);
CmdResult defaultVerticalGyroConstraintControl(C::norv_interface& device);
CmdResult writeWheeledVehicleConstraintControl(C::norv_interface& device, uint8_t enable);
CmdResult readWheeledVehicleConstraintControl(C::norv_interface& device, uint8_t* enableOut);
CmdResult saveWheeledVehicleConstraintControl(C::norv_interface& device);
CmdResult loadWheeledVehicleConstraintControl(C::norv_interface& device);
CmdResult defaultWheeledVehicleConstraintControl(C::norv_interface& device);
CmdResult writeSensorToVehicleRotationEuler(C::norv_interface& device, float roll, float pitch, float yaw);
CmdResult readSensorToVehicleRotationEuler(C::norv_interface& device, float* rollOut, float* pitchOut, float* yawOut);
CmdResult saveSensorToVehicleRotationEuler(C::norv_interface& device);
CmdResult loadSensorToVehicleRotationEuler(C::norv_interface& device);
CmdResult defaultSensorToVehicleRotationEuler(C::norv_interface& device);
CmdResult writeSensorToVehicleOffset(C::norv_interface& device, const float* offset);
CmdResult readSensorToVehicleOffset(C::norv_interface& device, float* offsetOut);
CmdResult saveSensorToVehicleOffset(C::norv_interface& device);
CmdResult loadSensorToVehicleOffset(C::norv_interface& device);
CmdResult defaultSensorToVehicleOffset(C::norv_interface& device);
CmdResult writeAntennaOffset(C::norv_interface& device, const float* offset);
CmdResult readAntennaOffset(C::norv_interface& device, float* offsetOut);
CmdResult saveAntennaOffset(C::norv_interface& device);
CmdResult loadAntennaOffset(C::norv_interface& device);
CmdResult defaultAntennaOffset(C::norv_interface& device);
CmdResult writeReferencePosition(C::norv_interface& device, bool enable, double latitude, double longitude, double altitude);
CmdResult readReferencePosition(C::norv_interface& device, bool* enableOut, double* latitudeOut, double* longitudeOut, double* altitudeOut);
CmdResult saveReferencePosition(C::norv_interface& device);
CmdResult loadReferencePosition(C::norv_interface& device);
CmdResult defaultReferencePosition(C::norv_interface& device);
CmdResult writeSensorToVehicleRotationDcm(C::norv_interface& device, const float* dcm);
CmdResult readSensorToVehicleRotationDcm(C::norv_interface& device, float* dcmOut);
CmdResult saveSensorToVehicleRotationDcm(C::norv_interface& device);
CmdResult loadSensorToVehicleRotationDcm(C::norv_interface& device);
CmdResult defaultSensorToVehicleRotationDcm(C::norv_interface& device);
CmdResult writeSensorToVehicleRotationQuaternion(C::norv_interface& device, const float* quat);
CmdResult readSensorToVehicleRotationQuaternion(C::norv_interface& device, float* quatOut);
CmdResult saveSensorToVehicleRotationQuaternion(C::norv_interface& device);
CmdResult loadSensorToVehicleRotationQuaternion(C::norv_interface& device);
CmdResult defaultSensorToVehicleRotationQuaternion(C::norv_interface& device);
CmdResult writeMultiAntennaOffset(C::norv_interface& device, uint8_t receiver_id, const float* antenna_offset);
CmdResult readMultiAntennaOffset(C::norv_interface& device, uint8_t receiver_id, float* antenna_offsetOut);
CmdResult saveMultiAntennaOffset(C::norv_interface& device, uint8_t receiver_id);
CmdResult loadMultiAntennaOffset(C::norv_interface& device, uint8_t receiver_id);
CmdResult defaultMultiAntennaOffset(C::norv_interface& device, uint8_t receiver_id);
CmdResult writeRelPosConfiguration(C::norv_interface& device, uint8_t source, FilterReferenceFrame reference_frame_selector, const double* reference_coordinates);
CmdResult readRelPosConfiguration(C::norv_interface& device, uint8_t* sourceOut, FilterReferenceFrame* reference_frame_selectorOut, double* reference_coordinatesOut);
CmdResult saveRelPosConfiguration(C::norv_interface& device);
CmdResult loadRelPosConfiguration(C::norv_interface& device);
CmdResult defaultRelPosConfiguration(C::norv_interface& device);
CmdResult writeRefPointLeverArm(C::norv_interface& device, RefPointLeverArm::ReferencePointSelector ref_point_sel, const float* lever_arm_offset);
CmdResult readRefPointLeverArm(C::norv_interface& device, RefPointLeverArm::ReferencePointSelector* ref_point_selOut, float* lever_arm_offsetOut);
CmdResult saveRefPointLeverArm(C::norv_interface& device);
CmdResult loadRefPointLeverArm(C::norv_interface& device);
CmdResult defaultRefPointLeverArm(C::norv_interface& device);
CmdResult writeSpeedLeverArm(C::norv_interface& device, uint8_t source, const float* lever_arm_offset);
CmdResult readSpeedLeverArm(C::norv_interface& device, uint8_t source, float* lever_arm_offsetOut);
CmdResult saveSpeedLeverArm(C::norv_interface& device, uint8_t source);
CmdResult loadSpeedLeverArm(C::norv_interface& device, uint8_t source);
CmdResult defaultSpeedLeverArm(C::norv_interface& device, uint8_t source);
CmdResult writeGnssAntennaCalControl(C::norv_interface& device, uint8_t enable, float max_offset);
CmdResult readGnssAntennaCalControl(C::norv_interface& device, uint8_t* enableOut, float* max_offsetOut);
CmdResult saveGnssAntennaCalControl(C::norv_interface& device);
CmdResult loadGnssAntennaCalControl(C::norv_interface& device);
CmdResult defaultGnssAntennaCalControl(C::norv_interface& device);
CmdResult writeAccelNoise(C::norv_interface& device, const float* noise);
CmdResult readAccelNoise(C::norv_interface& device, float* noiseOut);
CmdResult saveAccelNoise(C::norv_interface& device);
CmdResult loadAccelNoise(C::norv_interface& device);
CmdResult defaultAccelNoise(C::norv_interface& device);
CmdResult writeGyroNoise(C::norv_interface& device, const float* noise);
CmdResult readGyroNoise(C::norv_interface& device, float* noiseOut);
CmdResult saveGyroNoise(C::norv_interface& device);
CmdResult loadGyroNoise(C::norv_interface& device);
CmdResult defaultGyroNoise(C::norv_interface& device);
CmdResult writeAccelBiasModel(C::norv_interface& device, const float* beta, const float* noise);
CmdResult readAccelBiasModel(C::norv_interface& device, float* betaOut, float* noiseOut);
CmdResult saveAccelBiasModel(C::norv_interface& device);
CmdResult loadAccelBiasModel(C::norv_interface& device);
CmdResult defaultAccelBiasModel(C::norv_interface& device);
CmdResult writeGyroBiasModel(C::norv_interface& device, const float* beta, const float* noise);
CmdResult readGyroBiasModel(C::norv_interface& device, float* betaOut, float* noiseOut);
CmdResult saveGyroBiasModel(C::norv_interface& device);
CmdResult loadGyroBiasModel(C::norv_interface& device);
CmdResult defaultGyroBiasModel(C::norv_interface& device);
CmdResult writeMagCaptureAutoCal(C::norv_interface& device);
CmdResult saveMagCaptureAutoCal(C::norv_interface& device);
CmdResult writeGravityNoise(C::norv_interface& device, const float* noise);
CmdResult readGravityNoise(C::norv_interface& device, float* noiseOut);
CmdResult saveGravityNoise(C::norv_interface& device);
CmdResult loadGravityNoise(C::norv_interface& device);
CmdResult defaultGravityNoise(C::norv_interface& device);
CmdResult writePressureAltitudeNoise(C::norv_interface& device, float noise);
CmdResult readPressureAltitudeNoise(C::norv_interface& device, float* noiseOut);
CmdResult savePressureAltitudeNoise(C::norv_interface& device);
CmdResult loadPressureAltitudeNoise(C::norv_interface& device);
CmdResult defaultPressureAltitudeNoise(C::norv_interface& device);
CmdResult writeHardIronOffsetNoise(C::norv_interface& device, const float* noise);
CmdResult readHardIronOffsetNoise(C::norv_interface& device, float* noiseOut);
CmdResult saveHardIronOffsetNoise(C::norv_interface& device);
CmdResult loadHardIronOffsetNoise(C::norv_interface& device);
CmdResult defaultHardIronOffsetNoise(C::norv_interface& device);
CmdResult writeSoftIronMatrixNoise(C::norv_interface& device, const float* noise);
CmdResult readSoftIronMatrixNoise(C::norv_interface& device, float* noiseOut);
CmdResult saveSoftIronMatrixNoise(C::norv_interface& device);
CmdResult loadSoftIronMatrixNoise(C::norv_interface& device);
CmdResult defaultSoftIronMatrixNoise(C::norv_interface& device);
CmdResult writeMagNoise(C::norv_interface& device, const float* noise);
CmdResult readMagNoise(C::norv_interface& device, float* noiseOut);
CmdResult saveMagNoise(C::norv_interface& device);
CmdResult loadMagNoise(C::norv_interface& device);
CmdResult defaultMagNoise(C::norv_interface& device);
CmdResult writeMagneticDeclinationSource(C::norv_interface& device, FilterMagParamSource source, float declination);
CmdResult readMagneticDeclinationSource(C::norv_interface& device, FilterMagParamSource* sourceOut, float* declinationOut);
CmdResult saveMagneticDeclinationSource(C::norv_interface& device);
CmdResult loadMagneticDeclinationSource(C::norv_interface& device);
CmdResult defaultMagneticDeclinationSource(C::norv_interface& device);
CmdResult writeAccelMagnitudeErrorAdaptiveMeasurement(C::norv_interface& device, FilterAdaptiveMeasurement adaptive_measurement, float frequency, float low_limit, float high_limit, float low_limit_uncertainty, float high_limit_uncertainty, float minimum_uncertainty);
CmdResult readAccelMagnitudeErrorAdaptiveMeasurement(C::norv_interface& device, FilterAdaptiveMeasurement* adaptive_measurementOut, float* frequencyOut, float* low_limitOut, float* high_limitOut, float* low_limit_uncertaintyOut, float* high_limit_uncertaintyOut, float* minimum_uncertaintyOut);
CmdResult saveAccelMagnitudeErrorAdaptiveMeasurement(C::norv_interface& device);
CmdResult loadAccelMagnitudeErrorAdaptiveMeasurement(C::norv_interface& device);
CmdResult defaultAccelMagnitudeErrorAdaptiveMeasurement(C::norv_interface& device);
CmdResult writeMagMagnitudeErrorAdaptiveMeasurement(C::norv_interface& device, FilterAdaptiveMeasurement adaptive_measurement, float frequency, float low_limit, float high_limit, float low_limit_uncertainty, float high_limit_uncertainty, float minimum_uncertainty);
CmdResult readMagMagnitudeErrorAdaptiveMeasurement(C::norv_interface& device, FilterAdaptiveMeasurement* adaptive_measurementOut, float* frequencyOut, float* low_limitOut, float* high_limitOut, float* low_limit_uncertaintyOut, float* high_limit_uncertaintyOut, float* minimum_uncertaintyOut);
CmdResult saveMagMagnitudeErrorAdaptiveMeasurement(C::norv_interface& device);
CmdResult loadMagMagnitudeErrorAdaptiveMeasurement(C::norv_interface& device);
CmdResult defaultMagMagnitudeErrorAdaptiveMeasurement(C::norv_interface& device);
CmdResult writeMagDipAngleErrorAdaptiveMeasurement(C::norv_interface& device, bool enable, float frequency, float high_limit, float high_limit_uncertainty, float minimum_uncertainty);
CmdResult readMagDipAngleErrorAdaptiveMeasurement(C::norv_interface& device, bool* enableOut, float* frequencyOut, float* high_limitOut, float* high_limit_uncertaintyOut, float* minimum_uncertaintyOut);
CmdResult saveMagDipAngleErrorAdaptiveMeasurement(C::norv_interface& device);
CmdResult loadMagDipAngleErrorAdaptiveMeasurement(C::norv_interface& device);
CmdResult defaultMagDipAngleErrorAdaptiveMeasurement(C::norv_interface& device);
CmdResult writeInclinationSource(C::norv_interface& device, FilterMagParamSource source, float inclination);
CmdResult readInclinationSource(C::norv_interface& device, FilterMagParamSource* sourceOut, float* inclinationOut);
CmdResult saveInclinationSource(C::norv_interface& device);
CmdResult loadInclinationSource(C::norv_interface& device);
CmdResult defaultInclinationSource(C::norv_interface& device);
CmdResult writeMagFieldMagnitudeSource(C::norv_interface& device, FilterMagParamSource source, float magnitude);
CmdResult readMagFieldMagnitudeSource(C::norv_interface& device, FilterMagParamSource* sourceOut, float* magnitudeOut);
CmdResult saveMagFieldMagnitudeSource(C::norv_interface& device);
CmdResult loadMagFieldMagnitudeSource(C::norv_interface& device);
CmdResult defaultMagFieldMagnitudeSource(C::norv_interface& device);

} // namespace commands_filter
} // namespace norv
