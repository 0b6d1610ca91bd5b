// generated from protocol/definitions/commands_filter.toml by protocol/definitions/generate.py — do not edit
#include "protocol/generated/commands_filter_metadata.h"

namespace norv {
namespace metadata {

const EnumInfo::Entry MetadataFor<commands_filter::FilterReferenceFrame>::entries[2] = {
    {0x1u, "ECEF", "Earth-centred, earth-fixed."},
    {0x2u, "LLH", "Latitude, longitude, height above the ellipsoid."},
};
const EnumInfo MetadataFor<commands_filter::FilterReferenceFrame>::value = {"FilterReferenceFrame", "Frame of positions and velocities.", 3, {2, entries}};

const EnumInfo::Entry MetadataFor<commands_filter::FilterMagParamSource>::entries[3] = {
    {0x1u, "NONE", "No source; the device's default."},
    {0x2u, "WMM", "World Magnetic Model at the position estimate."},
    {0x3u, "MANUAL", "The value in the command."},
};
const EnumInfo MetadataFor<commands_filter::FilterMagParamSource>::value = {"FilterMagParamSource", "Where a magnetic-field parameter comes from.", 3, {3, entries}};

const EnumInfo::Entry MetadataFor<commands_filter::FilterAdaptiveMeasurement>::entries[3] = {
    {0x0u, "DISABLED", ""},
    {0x1u, "FIXED", "The limits in the command."},
    {0x2u, "AUTO", "Limits chosen by the device."},
};
const EnumInfo MetadataFor<commands_filter::FilterAdaptiveMeasurement>::value = {"FilterAdaptiveMeasurement", "Adaptive measurement mode.", 3, {3, entries}};

const EnumInfo::Entry MetadataFor<commands_filter::VehicleDynamicsMode::DynamicsMode>::entries[4] = {
    {0x1u, "PORTABLE", ""},
    {0x2u, "AUTOMOTIVE", ""},
    {0x3u, "AIRBORNE", ""},
    {0x4u, "AIRBORNE_HIGH_G", ""},
};
const EnumInfo MetadataFor<commands_filter::VehicleDynamicsMode::DynamicsMode>::value = {"DynamicsMode", "Vehicle dynamics.", 3, {4, entries}};

const EnumInfo::Entry MetadataFor<commands_filter::EstimationControl::EnableFlags>::entries[7] = {
    {0x1u, "gyro_bias", ""},
    {0x2u, "accel_bias", ""},
    {0x4u, "gyro_scale_factor", ""},
    {0x8u, "accel_scale_factor", ""},
    {0x10u, "antenna_offset", ""},
    {0x20u, "auto_mag_hard_iron", ""},
    {0x40u, "auto_mag_soft_iron", ""},
};
const BitfieldInfo MetadataFor<commands_filter::EstimationControl::EnableFlags>::value = {"EnableFlags", "Quantities the filter estimates.", 5, {7, entries}};

const EnumInfo::Entry MetadataFor<commands_filter::TareOrientation::NorvTareAxes>::entries[3] = {
    {0x1u, "roll", ""},
    {0x2u, "pitch", ""},
    {0x4u, "yaw", ""},
};
const BitfieldInfo MetadataFor<commands_filter::TareOrientation::NorvTareAxes>::value = {"NorvTareAxes", "Axes to tare.", 3, {3, entries}};

const EnumInfo::Entry MetadataFor<commands_filter::InitializationConfiguration::InitialConditionSource>::entries[4] = {
    {0x0u, "AUTO_POS_VEL_ATT", "All automatic."},
    {0x1u, "AUTO_POS_VEL_PITCH_ROLL", "Heading given."},
    {0x2u, "AUTO_POS_VEL", "Attitude given."},
    {0x3u, "MANUAL", "All given."},
};
const EnumInfo MetadataFor<commands_filter::InitializationConfiguration::InitialConditionSource>::value = {"InitialConditionSource", "Which initial conditions are automatic.", 3, {4, entries}};

const EnumInfo::Entry MetadataFor<commands_filter::InitializationConfiguration::AlignmentSelector>::entries[4] = {
    {0x1u, "dual_antenna", ""},
    {0x2u, "kinematic", ""},
    {0x4u, "magnetometer", ""},
    {0x8u, "external", ""},
};
const BitfieldInfo MetadataFor<commands_filter::InitializationConfiguration::AlignmentSelector>::value = {"AlignmentSelector", "Heading alignment methods allowed for automatic initial conditions.", 3, {4, entries}};

const EnumInfo::Entry MetadataFor<commands_filter::GnssSource::Source>::entries[4] = {
    {0x1u, "ALL_INT", "All internal receivers."},
    {0x2u, "EXT", "External GNSS messages from the host."},
    {0x3u, "INT_1", "Internal receiver 1 only."},
    {0x4u, "INT_2", "Internal receiver 2 only."},
};
const EnumInfo MetadataFor<commands_filter::GnssSource::Source>::value = {"Source", "Where the filter's GNSS information comes from.", 3, {4, entries}};

const EnumInfo::Entry MetadataFor<commands_filter::HeadingSource::Source>::entries[8] = {
    {0x0u, "NONE", ""},
    {0x1u, "MAG", ""},
    {0x2u, "GNSS_VEL", ""},
    {0x3u, "EXTERNAL", ""},
    {0x4u, "GNSS_VEL_AND_MAG", ""},
    {0x5u, "GNSS_VEL_AND_EXTERNAL", ""},
    {0x6u, "MAG_AND_EXTERNAL", ""},
    {0x7u, "GNSS_VEL_AND_MAG_AND_EXTERNAL", ""},
};
const EnumInfo MetadataFor<commands_filter::HeadingSource::Source>::value = {"Source", "Heading aiding sources.", 3, {8, entries}};

const EnumInfo::Entry MetadataFor<commands_filter::AltitudeAiding::AidingSelector>::entries[2] = {
    {0x0u, "NONE", ""},
    {0x1u, "PRESURE", "Pressure sensor."},
};
const EnumInfo MetadataFor<commands_filter::AltitudeAiding::AidingSelector>::value = {"AidingSelector", "Altitude aiding input.", 3, {2, entries}};

const EnumInfo::Entry MetadataFor<commands_filter::PitchRollAiding::AidingSource>::entries[2] = {
    {0x0u, "NONE", ""},
    {0x1u, "GRAVITY_VEC", "Gravity vector."},
};
const EnumInfo MetadataFor<commands_filter::PitchRollAiding::AidingSource>::value = {"AidingSource", "Pitch and roll aiding input.", 3, {2, entries}};

const EnumInfo::Entry MetadataFor<commands_filter::AidingMeasurementEnable::AidingSource>::entries[10] = {
    {0x0u, "GNSS_POS_VEL", ""},
    {0x1u, "GNSS_HEADING", "Dual antenna."},
    {0x2u, "ALTIMETER", "Built-in pressure altimeter."},
    {0x3u, "SPEED", "Speed sensor or odometer."},
    {0x4u, "MAGNETOMETER", "Built-in."},
    {0x5u, "EXTERNAL_HEADING", ""},
    {0x6u, "EXTERNAL_ALTIMETER", ""},
    {0x7u, "EXTERNAL_MAGNETOMETER", ""},
    {0x8u, "BODY_FRAME_VEL", "External body-frame velocity."},
    {0xFFFFu, "ALL", "Save, load or reset all sources at once."},
};
const EnumInfo MetadataFor<commands_filter::AidingMeasurementEnable::AidingSource>::value = {"AidingSource", "Aiding measurement source.", 5, {10, entries}};

const EnumInfo::Entry MetadataFor<commands_filter::RefPointLeverArm::ReferencePointSelector>::entries[1] = {
    {0x1u, "VEH", "Origin of the vehicle frame."},
};
const EnumInfo MetadataFor<commands_filter::RefPointLeverArm::ReferencePointSelector>::value = {"ReferencePointSelector", "Reference point.", 3, {1, entries}};

const FieldInfo MetadataFor<commands_filter::Reset>::value = {
    {"commands_filter::Reset", "Reset Navigation Filter", "Returns the filter to its initialization state.", {0, nullptr}},
    {0x0D, 0x01}, 0x00, nullptr};

const ParameterInfo MetadataFor<commands_filter::SetInitialAttitude>::parameters[3] = {
    {"roll", "Roll [rad].", 11, nullptr, nullptr, 0x01, 1, 0, 0, 0, 0},
    {"pitch", "Pitch [rad].", 11, nullptr, nullptr, 0x01, 1, 0, 0, 0, 0},
    {"heading", "Heading [rad]; body frame relative to north-east-down.", 11, nullptr, nullptr, 0x01, 1, 0, 0, 0, 0},
};
const FieldInfo MetadataFor<commands_filter::SetInitialAttitude>::value = {
    {"commands_filter::SetInitialAttitude", "Set Initial Attitude", "Initial attitude of the filter.", {3, parameters}},
    {0x0D, 0x02}, 0x00, nullptr};

const ParameterInfo MetadataFor<commands_filter::SetInitialHeading>::parameters[1] = {
    {"heading", "Heading [rad, -pi to pi].", 11, nullptr, nullptr, 0x01, 1, 0, 0, 0, 0},
};
const FieldInfo MetadataFor<commands_filter::SetInitialHeading>::value = {
    {"commands_filter::SetInitialHeading", "Set Initial Heading Control", "Initial heading of the filter.", {1, parameters}},
    {0x0D, 0x03}, 0x00, nullptr};

const FieldInfo MetadataFor<commands_filter::Run>::value = {
    {"commands_filter::Run", "Run Navigation Filter", "Starts a filter configured to wait for it.", {0, nullptr}},
    {0x0D, 0x05}, 0x00, nullptr};

const ParameterInfo MetadataFor<commands_filter::VehicleDynamicsMode>::parameters[2] = {
    {"function", "Function selector: what the command does with the setting.", 13, &MetadataFor<FunctionSelector>::value, &accessFunctionSelector, 0x1F, 1, 0, 0, 0, 0},
    {"mode", "Vehicle dynamics.", 13, &MetadataFor<commands_filter::VehicleDynamicsMode::DynamicsMode>::value, nullptr, 0x01, 1, 0, 0, 0, 0},
};
const FieldInfo MetadataFor<commands_filter::VehicleDynamicsMode>::value = {
    {"commands_filter::VehicleDynamicsMode", "Vehicle Dynamics Mode", "Vehicle dynamics the filter assumes.", {2, parameters}},
    {0x0D, 0x10}, 0x1F, &MetadataFor<commands_filter::VehicleDynamicsMode::Response>::value};

const ParameterInfo MetadataFor<commands_filter::SensorToVehicleRotationEuler>::parameters[4] = {
    {"function", "Function selector: what the command does with the setting.", 13, &MetadataFor<FunctionSelector>::value, &accessFunctionSelector, 0x1F, 1, 0, 0, 0, 0},
    {"roll", "Roll [rad].", 11, nullptr, nullptr, 0x01, 1, 0, 0, 0, 0},
    {"pitch", "Pitch [rad].", 11, nullptr, nullptr, 0x01, 1, 0, 0, 0, 0},
    {"yaw", "Yaw [rad].", 11, nullptr, nullptr, 0x01, 1, 0, 0, 0, 0},
};
const FieldInfo MetadataFor<commands_filter::SensorToVehicleRotationEuler>::value = {
    {"commands_filter::SensorToVehicleRotationEuler", "Sensor to Vehicle Frame Rotation Euler", "Rotation from the sensor frame to the vehicle frame.", {4, parameters}},
    {0x0D, 0x11}, 0x1F, &MetadataFor<commands_filter::SensorToVehicleRotationEuler::Response>::value};

const ParameterInfo MetadataFor<commands_filter::SensorToVehicleOffset>::parameters[2] = {
    {"function", "Function selector: what the command does with the setting.", 13, &MetadataFor<FunctionSelector>::value, &accessFunctionSelector, 0x1F, 1, 0, 0, 0, 0},
    {"offset", "Offset added to the position output [m, sensor frame].", 15, &MetadataFor<norv::Vector3f>::value, nullptr, 0x01, 1, 0, 0, 0, 0},
};
const FieldInfo MetadataFor<commands_filter::SensorToVehicleOffset>::value = {
    {"commands_filter::SensorToVehicleOffset", "Sensor to Vehicle Frame Offset", "Offset added to the position output, not a lever arm.", {2, parameters}},
    {0x0D, 0x12}, 0x1F, &MetadataFor<commands_filter::SensorToVehicleOffset::Response>::value};

const ParameterInfo MetadataFor<commands_filter::AntennaOffset>::parameters[2] = {
    {"function", "Function selector: what the command does with the setting.", 13, &MetadataFor<FunctionSelector>::value, &accessFunctionSelector, 0x1F, 1, 0, 0, 0, 0},
    {"offset", "From the sensor origin to the antenna [m].", 15, &MetadataFor<norv::Vector3f>::value, nullptr, 0x01, 1, 0, 0, 0, 0},
};
const FieldInfo MetadataFor<commands_filter::AntennaOffset>::value = {
    {"commands_filter::AntennaOffset", "GNSS Antenna Offset Control", "GNSS antenna offset.", {2, parameters}},
    {0x0D, 0x13}, 0x1F, &MetadataFor<commands_filter::AntennaOffset::Response>::value};

const ParameterInfo MetadataFor<commands_filter::EstimationControl>::parameters[2] = {
    {"function", "Function selector: what the command does with the setting.", 13, &MetadataFor<FunctionSelector>::value, &accessFunctionSelector, 0x1F, 1, 0, 0, 0, 0},
    {"enable", "Quantities the filter estimates.", 14, &MetadataFor<commands_filter::EstimationControl::EnableFlags>::value, nullptr, 0x01, 1, 0, 0, 0, 0},
};
const FieldInfo MetadataFor<commands_filter::EstimationControl>::value = {
    {"commands_filter::EstimationControl", "Estimation Control Flags", "Quantities the filter estimates.", {2, parameters}},
    {0x0D, 0x14}, 0x1F, &MetadataFor<commands_filter::EstimationControl::Response>::value};

const ParameterInfo MetadataFor<commands_filter::GnssSource>::parameters[2] = {
    {"function", "Function selector: what the command does with the setting.", 13, &MetadataFor<FunctionSelector>::value, &accessFunctionSelector, 0x1F, 1, 0, 0, 0, 0},
    {"source", "Where the filter's GNSS information comes from.", 13, &MetadataFor<commands_filter::GnssSource::Source>::value, nullptr, 0x01, 1, 0, 0, 0, 0},
};
const FieldInfo MetadataFor<commands_filter::GnssSource>::value = {
    {"commands_filter::GnssSource", "GNSS Aiding Source Control", "GNSS aiding source.", {2, parameters}},
    {0x0D, 0x15}, 0x1F, &MetadataFor<commands_filter::GnssSource::Response>::value};

const ParameterInfo MetadataFor<commands_filter::ExternalGnssUpdate>::parameters[8] = {
    {"gps_time", "GPS time of week [s].", 12, nullptr, nullptr, 0x01, 1, 0, 0, 0, 0},
    {"gps_week", "Full GPS week number.", 5, nullptr, nullptr, 0x01, 1, 0, 0, 0, 0},
    {"latitude", "Latitude [deg].", 12, nullptr, nullptr, 0x01, 1, 0, 0, 0, 0},
    {"longitude", "Longitude [deg].", 12, nullptr, nullptr, 0x01, 1, 0, 0, 0, 0},
    {"height", "Height above the WGS84 ellipsoid [m].", 12, nullptr, nullptr, 0x01, 1, 0, 0, 0, 0},
    {"velocity", "Velocity [m/s, NED].", 15, &MetadataFor<norv::Vector3f>::value, nullptr, 0x01, 1, 0, 0, 0, 0},
    {"pos_uncertainty", "1-sigma [m, NED].", 15, &MetadataFor<norv::Vector3f>::value, nullptr, 0x01, 1, 0, 0, 0, 0},
    {"vel_uncertainty", "1-sigma [m/s, NED].", 15, &MetadataFor<norv::Vector3f>::value, nullptr, 0x01, 1, 0, 0, 0, 0},
};
const FieldInfo MetadataFor<commands_filter::ExternalGnssUpdate>::value = {
    {"commands_filter::ExternalGnssUpdate", "External GNSS Update", "A GNSS fix from the host (taken while the GNSS source is EXT).", {8, parameters}},
    {0x0D, 0x16}, 0x00, nullptr};

const ParameterInfo MetadataFor<commands_filter::ExternalHeadingUpdate>::parameters[3] = {
    {"heading", "Heading [rad, within plus or minus pi].", 11, nullptr, nullptr, 0x01, 1, 0, 0, 0, 0},
    {"heading_uncertainty", "1-sigma [rad].", 11, nullptr, nullptr, 0x01, 1, 0, 0, 0, 0},
    {"type", "1 true heading, 2 magnetic heading.", 3, nullptr, nullptr, 0x01, 1, 0, 0, 0, 0},
};
const FieldInfo MetadataFor<commands_filter::ExternalHeadingUpdate>::value = {
    {"commands_filter::ExternalHeadingUpdate", "External Heading Update", "A heading from the host.", {3, parameters}},
    {0x0D, 0x17}, 0x00, nullptr};

const ParameterInfo MetadataFor<commands_filter::HeadingSource>::parameters[2] = {
    {"function", "Function selector: what the command does with the setting.", 13, &MetadataFor<FunctionSelector>::value, &accessFunctionSelector, 0x1F, 1, 0, 0, 0, 0},
    {"source", "Heading aiding sources.", 13, &MetadataFor<commands_filter::HeadingSource::Source>::value, nullptr, 0x01, 1, 0, 0, 0, 0},
};
const FieldInfo MetadataFor<commands_filter::HeadingSource>::value = {
    {"commands_filter::HeadingSource", "Heading Aiding Source Control", "Heading aiding sources.", {2, parameters}},
    {0x0D, 0x18}, 0x1F, &MetadataFor<commands_filter::HeadingSource::Response>::value};

const ParameterInfo MetadataFor<commands_filter::AutoInitControl>::parameters[2] = {
    {"function", "Function selector: what the command does with the setting.", 13, &MetadataFor<FunctionSelector>::value, &accessFunctionSelector, 0x1F, 1, 0, 0, 0, 0},
    {"enable", "0 off, 1 automatic initialization at start-up.", 3, nullptr, nullptr, 0x01, 1, 0, 0, 0, 0},
};
const FieldInfo MetadataFor<commands_filter::AutoInitControl>::value = {
    {"commands_filter::AutoInitControl", "Auto-initialization Control", "Automatic initialization.", {2, parameters}},
    {0x0D, 0x19}, 0x1F, &MetadataFor<commands_filter::AutoInitControl::Response>::value};

const ParameterInfo MetadataFor<commands_filter::AccelNoise>::parameters[2] = {
    {"function", "Function selector: what the command does with the setting.", 13, &MetadataFor<FunctionSelector>::value, &accessFunctionSelector, 0x1F, 1, 0, 0, 0, 0},
    {"noise", "1-sigma per axis [m/s^2].", 15, &MetadataFor<norv::Vector3f>::value, nullptr, 0x01, 1, 0, 0, 0, 0},
};
const FieldInfo MetadataFor<commands_filter::AccelNoise>::value = {
    {"commands_filter::AccelNoise", "Accelerometer Noise Standard Deviation", "Accelerometer process noise.", {2, parameters}},
    {0x0D, 0x1A}, 0x1F, &MetadataFor<commands_filter::AccelNoise::Response>::value};

const ParameterInfo MetadataFor<commands_filter::GyroNoise>::parameters[2] = {
    {"function", "Function selector: what the command does with the setting.", 13, &MetadataFor<FunctionSelector>::value, &accessFunctionSelector, 0x1F, 1, 0, 0, 0, 0},
    {"noise", "1-sigma per axis [rad/s].", 15, &MetadataFor<norv::Vector3f>::value, nullptr, 0x01, 1, 0, 0, 0, 0},
};
const FieldInfo MetadataFor<commands_filter::GyroNoise>::value = {
    {"commands_filter::GyroNoise", "Gyroscope Noise Standard Deviation", "Gyroscope process noise.", {2, parameters}},
    {0x0D, 0x1B}, 0x1F, &MetadataFor<commands_filter::GyroNoise::Response>::value};

const ParameterInfo MetadataFor<commands_filter::AccelBiasModel>::parameters[3] = {
    {"function", "Function selector: what the command does with the setting.", 13, &MetadataFor<FunctionSelector>::value, &accessFunctionSelector, 0x1F, 1, 0, 0, 0, 0},
    {"beta", "[1/s].", 15, &MetadataFor<norv::Vector3f>::value, nullptr, 0x01, 1, 0, 0, 0, 0},
    {"noise", "1-sigma [m/s^2].", 15, &MetadataFor<norv::Vector3f>::value, nullptr, 0x01, 1, 0, 0, 0, 0},
};
const FieldInfo MetadataFor<commands_filter::AccelBiasModel>::value = {
    {"commands_filter::AccelBiasModel", "Accelerometer Bias Model Parameters", "Accelerometer bias model.", {3, parameters}},
    {0x0D, 0x1C}, 0x1F, &MetadataFor<commands_filter::AccelBiasModel::Response>::value};

const ParameterInfo MetadataFor<commands_filter::GyroBiasModel>::parameters[3] = {
    {"function", "Function selector: what the command does with the setting.", 13, &MetadataFor<FunctionSelector>::value, &accessFunctionSelector, 0x1F, 1, 0, 0, 0, 0},
    {"beta", "[1/s].", 15, &MetadataFor<norv::Vector3f>::value, nullptr, 0x01, 1, 0, 0, 0, 0},
    {"noise", "1-sigma [rad/s].", 15, &MetadataFor<norv::Vector3f>::value, nullptr, 0x01, 1, 0, 0, 0, 0},
};
const FieldInfo MetadataFor<commands_filter::GyroBiasModel>::value = {
    {"commands_filter::GyroBiasModel", "Gyroscope Bias Model Parameters", "Gyroscope bias model.", {3, parameters}},
    {0x0D, 0x1D}, 0x1F, &MetadataFor<commands_filter::GyroBiasModel::Response>::value};

const ParameterInfo MetadataFor<commands_filter::AutoZupt>::parameters[3] = {
    {"function", "Function selector: what the command does with the setting.", 13, &MetadataFor<FunctionSelector>::value, &accessFunctionSelector, 0x1F, 1, 0, 0, 0, 0},
    {"enable", "0 off, 1 on.", 3, nullptr, nullptr, 0x01, 1, 0, 0, 0, 0},
    {"threshold", "Speed at or below which an update is applied [m/s].", 11, nullptr, nullptr, 0x01, 1, 0, 0, 0, 0},
};
const FieldInfo MetadataFor<commands_filter::AutoZupt>::value = {
    {"commands_filter::AutoZupt", "Zero Velocity Update Control", "Automatic zero-velocity updates.", {3, parameters}},
    {0x0D, 0x1E}, 0x1F, &MetadataFor<commands_filter::AutoZupt::Response>::value};

const ParameterInfo MetadataFor<commands_filter::ExternalHeadingUpdateWithTime>::parameters[5] = {
    {"gps_time", "GPS time of week [s].", 12, nullptr, nullptr, 0x01, 1, 0, 0, 0, 0},
    {"gps_week", "Full GPS week number.", 5, nullptr, nullptr, 0x01, 1, 0, 0, 0, 0},
    {"heading", "Heading relative to true north [rad].", 11, nullptr, nullptr, 0x01, 1, 0, 0, 0, 0},
    {"heading_uncertainty", "1-sigma [rad].", 11, nullptr, nullptr, 0x01, 1, 0, 0, 0, 0},
    {"type", "1 true, 2 magnetic.", 3, nullptr, nullptr, 0x01, 1, 0, 0, 0, 0},
};
const FieldInfo MetadataFor<commands_filter::ExternalHeadingUpdateWithTime>::value = {
    {"commands_filter::ExternalHeadingUpdateWithTime", "External Heading Update With Time", "A time-stamped heading from the host.", {5, parameters}},
    {0x0D, 0x1F}, 0x00, nullptr};

const ParameterInfo MetadataFor<commands_filter::AutoAngularZupt>::parameters[3] = {
    {"function", "Function selector: what the command does with the setting.", 13, &MetadataFor<FunctionSelector>::value, &accessFunctionSelector, 0x1F, 1, 0, 0, 0, 0},
    {"enable", "0 off, 1 on.", 3, nullptr, nullptr, 0x01, 1, 0, 0, 0, 0},
    {"threshold", "Angular rate at or below which an update is applied [rad/s].", 11, nullptr, nullptr, 0x01, 1, 0, 0, 0, 0},
};
const FieldInfo MetadataFor<commands_filter::AutoAngularZupt>::value = {
    {"commands_filter::AutoAngularZupt", "Zero Angular Rate Update Control", "Automatic zero-angular-rate updates.", {3, parameters}},
    {0x0D, 0x20}, 0x1F, &MetadataFor<commands_filter::AutoAngularZupt::Response>::value};

const ParameterInfo MetadataFor<commands_filter::TareOrientation>::parameters[2] = {
    {"function", "Function selector: what the command does with the setting.", 13, &MetadataFor<FunctionSelector>::value, &accessFunctionSelector, 0x1F, 1, 0, 0, 0, 0},
    {"axes", "Axes to tare.", 14, &MetadataFor<commands_filter::TareOrientation::NorvTareAxes>::value, nullptr, 0x01, 1, 0, 0, 0, 0},
};
const FieldInfo MetadataFor<commands_filter::TareOrientation>::value = {
    {"commands_filter::TareOrientation", "Tare Sensor Orientation", "Tares the sensor orientation.", {2, parameters}},
    {0x0D, 0x21}, 0x1F, &MetadataFor<commands_filter::TareOrientation::Response>::value};

const FieldInfo MetadataFor<commands_filter::CommandedZupt>::value = {
    {"commands_filter::CommandedZupt", "Commanded Zero Velocity Update", "One zero-velocity update now.", {0, nullptr}},
    {0x0D, 0x22}, 0x00, nullptr};

const FieldInfo MetadataFor<commands_filter::CommandedAngularZupt>::value = {
    {"commands_filter::CommandedAngularZupt", "Commanded Zero Angular Rate Update", "One zero-angular-rate update now.", {0, nullptr}},
    {0x0D, 0x23}, 0x00, nullptr};

const ParameterInfo MetadataFor<commands_filter::ReferencePosition>::parameters[5] = {
    {"function", "Function selector: what the command does with the setting.", 13, &MetadataFor<FunctionSelector>::value, &accessFunctionSelector, 0x1F, 1, 0, 0, 0, 0},
    {"enable", "Use the reference position.", 2, nullptr, nullptr, 0x01, 1, 0, 0, 0, 0},
    {"latitude", "Latitude [deg].", 12, nullptr, nullptr, 0x01, 1, 0, 0, 0, 0},
    {"longitude", "Longitude [deg].", 12, nullptr, nullptr, 0x01, 1, 0, 0, 0, 0},
    {"altitude", "Altitude [m].", 12, nullptr, nullptr, 0x01, 1, 0, 0, 0, 0},
};
const FieldInfo MetadataFor<commands_filter::ReferencePosition>::value = {
    {"commands_filter::ReferencePosition", "Set Reference Position", "Position for the gravity and magnetic-field models.", {5, parameters}},
    {0x0D, 0x26}, 0x1F, &MetadataFor<commands_filter::ReferencePosition::Response>::value};

const ParameterInfo MetadataFor<commands_filter::MagCaptureAutoCal>::parameters[1] = {
    {"function", "Function selector: what the command does with the setting.", 13, &MetadataFor<FunctionSelector>::value, &accessFunctionSelector, 0x1F, 1, 0, 0, 0, 0},
};
const FieldInfo MetadataFor<commands_filter::MagCaptureAutoCal>::value = {
    {"commands_filter::MagCaptureAutoCal", "Magnetometer Capture Auto Calibration", "Moves the auto-calibration into the fixed hard- and soft-iron coefficients; SAVE also stores them.", {1, parameters}},
    {0x0D, 0x27}, 0x05, nullptr};

const ParameterInfo MetadataFor<commands_filter::GravityNoise>::parameters[2] = {
    {"function", "Function selector: what the command does with the setting.", 13, &MetadataFor<FunctionSelector>::value, &accessFunctionSelector, 0x1F, 1, 0, 0, 0, 0},
    {"noise", "1-sigma per axis [unit not stated].", 15, &MetadataFor<norv::Vector3f>::value, nullptr, 0x01, 1, 0, 0, 0, 0},
};
const FieldInfo MetadataFor<commands_filter::GravityNoise>::value = {
    {"commands_filter::GravityNoise", "Gravity Noise Standard Deviation", "Gravity process noise.", {2, parameters}},
    {0x0D, 0x28}, 0x1F, &MetadataFor<commands_filter::GravityNoise::Response>::value};

const ParameterInfo MetadataFor<commands_filter::PressureAltitudeNoise>::parameters[2] = {
    {"function", "Function selector: what the command does with the setting.", 13, &MetadataFor<FunctionSelector>::value, &accessFunctionSelector, 0x1F, 1, 0, 0, 0, 0},
    {"noise", "1-sigma [m].", 11, nullptr, nullptr, 0x01, 1, 0, 0, 0, 0},
};
const FieldInfo MetadataFor<commands_filter::PressureAltitudeNoise>::value = {
    {"commands_filter::PressureAltitudeNoise", "Pressure Altitude Noise Standard Deviation", "Pressure altitude noise.", {2, parameters}},
    {0x0D, 0x29}, 0x1F, &MetadataFor<commands_filter::PressureAltitudeNoise::Response>::value};

const ParameterInfo MetadataFor<commands_filter::HardIronOffsetNoise>::parameters[2] = {
    {"function", "Function selector: what the command does with the setting.", 13, &MetadataFor<FunctionSelector>::value, &accessFunctionSelector, 0x1F, 1, 0, 0, 0, 0},
    {"noise", "1-sigma [gauss].", 15, &MetadataFor<norv::Vector3f>::value, nullptr, 0x01, 1, 0, 0, 0, 0},
};
const FieldInfo MetadataFor<commands_filter::HardIronOffsetNoise>::value = {
    {"commands_filter::HardIronOffsetNoise", "Hard Iron Offset Process Noise", "Hard-iron offset process noise.", {2, parameters}},
    {0x0D, 0x2B}, 0x1F, &MetadataFor<commands_filter::HardIronOffsetNoise::Response>::value};

const ParameterInfo MetadataFor<commands_filter::SoftIronMatrixNoise>::parameters[2] = {
    {"function", "Function selector: what the command does with the setting.", 13, &MetadataFor<FunctionSelector>::value, &accessFunctionSelector, 0x1F, 1, 0, 0, 0, 0},
    {"noise", "1-sigma, dimensionless, row-major.", 15, &MetadataFor<norv::Matrix3f>::value, nullptr, 0x01, 1, 0, 0, 0, 0},
};
const FieldInfo MetadataFor<commands_filter::SoftIronMatrixNoise>::value = {
    {"commands_filter::SoftIronMatrixNoise", "Soft Iron Offset Process Noise", "Soft-iron matrix process noise.", {2, parameters}},
    {0x0D, 0x2C}, 0x1F, &MetadataFor<commands_filter::SoftIronMatrixNoise::Response>::value};

const ParameterInfo MetadataFor<commands_filter::MagNoise>::parameters[2] = {
    {"function", "Function selector: what the command does with the setting.", 13, &MetadataFor<FunctionSelector>::value, &accessFunctionSelector, 0x1F, 1, 0, 0, 0, 0},
    {"noise", "1-sigma [gauss].", 15, &MetadataFor<norv::Vector3f>::value, nullptr, 0x01, 1, 0, 0, 0, 0},
};
const FieldInfo MetadataFor<commands_filter::MagNoise>::value = {
    {"commands_filter::MagNoise", "Magnetometer Noise Standard Deviation", "Magnetometer noise.", {2, parameters}},
    {0x0D, 0x42}, 0x1F, &MetadataFor<commands_filter::MagNoise::Response>::value};

const ParameterInfo MetadataFor<commands_filter::MagneticDeclinationSource>::parameters[3] = {
    {"function", "Function selector: what the command does with the setting.", 13, &MetadataFor<FunctionSelector>::value, &accessFunctionSelector, 0x1F, 1, 0, 0, 0, 0},
    {"source", "Source.", 13, &MetadataFor<commands_filter::FilterMagParamSource>::value, nullptr, 0x01, 1, 0, 0, 0, 0},
    {"declination", "Declination [rad], used with MANUAL.", 11, nullptr, nullptr, 0x01, 1, 0, 0, 0, 0},
};
const FieldInfo MetadataFor<commands_filter::MagneticDeclinationSource>::value = {
    {"commands_filter::MagneticDeclinationSource", "Magnetic Field Declination Source Control", "Source of the magnetic declination.", {3, parameters}},
    {0x0D, 0x43}, 0x1F, &MetadataFor<commands_filter::MagneticDeclinationSource::Response>::value};

const ParameterInfo MetadataFor<commands_filter::AccelMagnitudeErrorAdaptiveMeasurement>::parameters[8] = {
    {"function", "Function selector: what the command does with the setting.", 13, &MetadataFor<FunctionSelector>::value, &accessFunctionSelector, 0x1F, 1, 0, 0, 0, 0},
    {"adaptive_measurement", "Mode.", 13, &MetadataFor<commands_filter::FilterAdaptiveMeasurement>::value, nullptr, 0x01, 1, 0, 0, 0, 0},
    {"frequency", "Low-pass cut-off [Hz].", 11, nullptr, nullptr, 0x01, 1, 0, 0, 0, 0},
    {"low_limit", "Low limit.", 11, nullptr, nullptr, 0x01, 1, 0, 0, 0, 0},
    {"high_limit", "High limit.", 11, nullptr, nullptr, 0x01, 1, 0, 0, 0, 0},
    {"low_limit_uncertainty", "1-sigma at the low limit.", 11, nullptr, nullptr, 0x01, 1, 0, 0, 0, 0},
    {"high_limit_uncertainty", "1-sigma at the high limit.", 11, nullptr, nullptr, 0x01, 1, 0, 0, 0, 0},
    {"minimum_uncertainty", "Least 1-sigma.", 11, nullptr, nullptr, 0x01, 1, 0, 0, 0, 0},
};
const FieldInfo MetadataFor<commands_filter::AccelMagnitudeErrorAdaptiveMeasurement>::value = {
    {"commands_filter::AccelMagnitudeErrorAdaptiveMeasurement", "Gravity Magnitude Error Adaptive Measurement", "Adaptive rejection of gravity-magnitude errors.", {8, parameters}},
    {0x0D, 0x44}, 0x1F, &MetadataFor<commands_filter::AccelMagnitudeErrorAdaptiveMeasurement::Response>::value};

const ParameterInfo MetadataFor<commands_filter::MagMagnitudeErrorAdaptiveMeasurement>::parameters[8] = {
    {"function", "Function selector: what the command does with the setting.", 13, &MetadataFor<FunctionSelector>::value, &accessFunctionSelector, 0x1F, 1, 0, 0, 0, 0},
    {"adaptive_measurement", "Mode.", 13, &MetadataFor<commands_filter::FilterAdaptiveMeasurement>::value, nullptr, 0x01, 1, 0, 0, 0, 0},
    {"frequency", "Low-pass cut-off [Hz].", 11, nullptr, nullptr, 0x01, 1, 0, 0, 0, 0},
    {"low_limit", "Low limit.", 11, nullptr, nullptr, 0x01, 1, 0, 0, 0, 0},
    {"high_limit", "High limit.", 11, nullptr, nullptr, 0x01, 1, 0, 0, 0, 0},
    {"low_limit_uncertainty", "1-sigma at the low limit.", 11, nullptr, nullptr, 0x01, 1, 0, 0, 0, 0},
    {"high_limit_uncertainty", "1-sigma at the high limit.", 11, nullptr, nullptr, 0x01, 1, 0, 0, 0, 0},
    {"minimum_uncertainty", "Least 1-sigma.", 11, nullptr, nullptr, 0x01, 1, 0, 0, 0, 0},
};
const FieldInfo MetadataFor<commands_filter::MagMagnitudeErrorAdaptiveMeasurement>::value = {
    {"commands_filter::MagMagnitudeErrorAdaptiveMeasurement", "Magnetometer Magnitude Error Adaptive Measurement", "Adaptive rejection of magnetic-magnitude errors.", {8, parameters}},
    {0x0D, 0x45}, 0x1F, &MetadataFor<commands_filter::MagMagnitudeErrorAdaptiveMeasurement::Response>::value};

const ParameterInfo MetadataFor<commands_filter::MagDipAngleErrorAdaptiveMeasurement>::parameters[6] = {
    {"function", "Function selector: what the command does with the setting.", 13, &MetadataFor<FunctionSelector>::value, &accessFunctionSelector, 0x1F, 1, 0, 0, 0, 0},
    {"enable", "On.", 2, nullptr, nullptr, 0x01, 1, 0, 0, 0, 0},
    {"frequency", "Low-pass cut-off [Hz].", 11, nullptr, nullptr, 0x01, 1, 0, 0, 0, 0},
    {"high_limit", "High limit [unit not stated].", 11, nullptr, nullptr, 0x01, 1, 0, 0, 0, 0},
    {"high_limit_uncertainty", "1-sigma at the high limit [unit not stated].", 11, nullptr, nullptr, 0x01, 1, 0, 0, 0, 0},
    {"minimum_uncertainty", "Least 1-sigma [unit not stated].", 11, nullptr, nullptr, 0x01, 1, 0, 0, 0, 0},
};
const FieldInfo MetadataFor<commands_filter::MagDipAngleErrorAdaptiveMeasurement>::value = {
    {"commands_filter::MagDipAngleErrorAdaptiveMeasurement", "Magnetometer Dig Angle Error Adaptive Measurement", "Adaptive rejection of dip-angle errors.", {6, parameters}},
    {0x0D, 0x46}, 0x1F, &MetadataFor<commands_filter::MagDipAngleErrorAdaptiveMeasurement::Response>::value};

const ParameterInfo MetadataFor<commands_filter::AltitudeAiding>::parameters[2] = {
    {"function", "Function selector: what the command does with the setting.", 13, &MetadataFor<FunctionSelector>::value, &accessFunctionSelector, 0x1F, 1, 0, 0, 0, 0},
    {"selector", "Altitude aiding input besides GNSS.", 13, &MetadataFor<commands_filter::AltitudeAiding::AidingSelector>::value, nullptr, 0x01, 1, 0, 0, 0, 0},
};
const FieldInfo MetadataFor<commands_filter::AltitudeAiding>::value = {
    {"commands_filter::AltitudeAiding", "Altitude Aiding Control", "Altitude aiding input.", {2, parameters}},
    {0x0D, 0x47}, 0x1F, &MetadataFor<commands_filter::AltitudeAiding::Response>::value};

const ParameterInfo MetadataFor<commands_filter::PitchRollAiding>::parameters[2] = {
    {"function", "Function selector: what the command does with the setting.", 13, &MetadataFor<FunctionSelector>::value, &accessFunctionSelector, 0x1F, 1, 0, 0, 0, 0},
    {"source", "Pitch and roll aiding input.", 13, &MetadataFor<commands_filter::PitchRollAiding::AidingSource>::value, nullptr, 0x01, 1, 0, 0, 0, 0},
};
const FieldInfo MetadataFor<commands_filter::PitchRollAiding>::value = {
    {"commands_filter::PitchRollAiding", "Pitch/Roll Aiding Control", "Pitch and roll aiding input.", {2, parameters}},
    {0x0D, 0x4B}, 0x1F, &MetadataFor<commands_filter::PitchRollAiding::Response>::value};

const ParameterInfo MetadataFor<commands_filter::InclinationSource>::parameters[3] = {
    {"function", "Function selector: what the command does with the setting.", 13, &MetadataFor<FunctionSelector>::value, &accessFunctionSelector, 0x1F, 1, 0, 0, 0, 0},
    {"source", "Source.", 13, &MetadataFor<commands_filter::FilterMagParamSource>::value, nullptr, 0x01, 1, 0, 0, 0, 0},
    {"inclination", "Inclination [rad], used with MANUAL.", 11, nullptr, nullptr, 0x01, 1, 0, 0, 0, 0},
};
const FieldInfo MetadataFor<commands_filter::InclinationSource>::value = {
    {"commands_filter::InclinationSource", "Inclination Source", "Source of the magnetic inclination.", {3, parameters}},
    {0x0D, 0x4C}, 0x1F, &MetadataFor<commands_filter::InclinationSource::Response>::value};

const ParameterInfo MetadataFor<commands_filter::MagFieldMagnitudeSource>::parameters[3] = {
    {"function", "Function selector: what the command does with the setting.", 13, &MetadataFor<FunctionSelector>::value, &accessFunctionSelector, 0x1F, 1, 0, 0, 0, 0},
    {"source", "Source.", 13, &MetadataFor<commands_filter::FilterMagParamSource>::value, nullptr, 0x01, 1, 0, 0, 0, 0},
    {"magnitude", "Magnitude [gauss], used with MANUAL.", 11, nullptr, nullptr, 0x01, 1, 0, 0, 0, 0},
};
const FieldInfo MetadataFor<commands_filter::MagFieldMagnitudeSource>::value = {
    {"commands_filter::MagFieldMagnitudeSource", "Magnetic Field Magnitude Source", "Source of the magnetic field magnitude.", {3, parameters}},
    {0x0D, 0x4D}, 0x1F, &MetadataFor<commands_filter::MagFieldMagnitudeSource::Response>::value};

const ParameterInfo MetadataFor<commands_filter::SensorToVehicleRotationDcm>::parameters[2] = {
    {"function", "Function selector: what the command does with the setting.", 13, &MetadataFor<FunctionSelector>::value, &accessFunctionSelector, 0x1F, 1, 0, 0, 0, 0},
    {"dcm", "Direction cosine matrix, row-major.", 15, &MetadataFor<norv::Matrix3f>::value, nullptr, 0x01, 1, 0, 0, 0, 0},
};
const FieldInfo MetadataFor<commands_filter::SensorToVehicleRotationDcm>::value = {
    {"commands_filter::SensorToVehicleRotationDcm", "Sensor to Vehicle Frame Rotation DCM", "Sensor-to-vehicle rotation as a matrix.", {2, parameters}},
    {0x0D, 0x4E}, 0x1F, &MetadataFor<commands_filter::SensorToVehicleRotationDcm::Response>::value};

const ParameterInfo MetadataFor<commands_filter::SensorToVehicleRotationQuaternion>::parameters[2] = {
    {"function", "Function selector: what the command does with the setting.", 13, &MetadataFor<FunctionSelector>::value, &accessFunctionSelector, 0x1F, 1, 0, 0, 0, 0},
    {"quat", "Quaternion, scalar first.", 15, &MetadataFor<norv::Vector4f>::value, nullptr, 0x01, 1, 0, 0, 0, 0},
};
const FieldInfo MetadataFor<commands_filter::SensorToVehicleRotationQuaternion>::value = {
    {"commands_filter::SensorToVehicleRotationQuaternion", "Sensor to Vehicle Frame Rotation Quaternion", "Sensor-to-vehicle rotation as a quaternion.", {2, parameters}},
    {0x0D, 0x4F}, 0x1F, &MetadataFor<commands_filter::SensorToVehicleRotationQuaternion::Response>::value};

const ParameterInfo MetadataFor<commands_filter::AidingMeasurementEnable>::parameters[3] = {
    {"function", "Function selector: what the command does with the setting.", 13, &MetadataFor<FunctionSelector>::value, &accessFunctionSelector, 0x1F, 1, 0, 0, 0, 0},
    {"aiding_source", "Measurement source.", 13, &MetadataFor<commands_filter::AidingMeasurementEnable::AidingSource>::value, nullptr, 0x9F, 1, 0, 0, 0, 0},
    {"enable", "The source is used.", 2, nullptr, nullptr, 0x01, 1, 0, 0, 0, 0},
};
const FieldInfo MetadataFor<commands_filter::AidingMeasurementEnable>::value = {
    {"commands_filter::AidingMeasurementEnable", "Aiding Measurement Control", "Switches one aiding measurement source on or off.", {3, parameters}},
    {0x0D, 0x50}, 0x1F, &MetadataFor<commands_filter::AidingMeasurementEnable::Response>::value};

const ParameterInfo MetadataFor<commands_filter::KinematicConstraint>::parameters[4] = {
    {"function", "Function selector: what the command does with the setting.", 13, &MetadataFor<FunctionSelector>::value, &accessFunctionSelector, 0x1F, 1, 0, 0, 0, 0},
    {"acceleration_constraint_selection", "0 none, 1 zero acceleration.", 3, nullptr, nullptr, 0x01, 1, 0, 0, 0, 0},
    {"velocity_constraint_selection", "0 none, 1 zero velocity, 2 wheeled vehicle.", 3, nullptr, nullptr, 0x01, 1, 0, 0, 0, 0},
    {"angular_constraint_selection", "0 none, 1 zero angular rate.", 3, nullptr, nullptr, 0x01, 1, 0, 0, 0, 0},
};
const FieldInfo MetadataFor<commands_filter::KinematicConstraint>::value = {
    {"commands_filter::KinematicConstraint", "Kinematic Constraint Control", "Kinematic constraints.", {4, parameters}},
    {0x0D, 0x51}, 0x1F, &MetadataFor<commands_filter::KinematicConstraint::Response>::value};

const ParameterInfo MetadataFor<commands_filter::InitializationConfiguration>::parameters[10] = {
    {"function", "Function selector: what the command does with the setting.", 13, &MetadataFor<FunctionSelector>::value, &accessFunctionSelector, 0x1F, 1, 0, 0, 0, 0},
    {"wait_for_run_command", "1: initialize only after Run (0x05).", 3, nullptr, nullptr, 0x01, 1, 0, 0, 0, 0},
    {"initial_cond_src", "Which initial conditions are automatic.", 13, &MetadataFor<commands_filter::InitializationConfiguration::InitialConditionSource>::value, nullptr, 0x01, 1, 0, 0, 0, 0},
    {"auto_heading_alignment_selector", "Heading alignment methods allowed.", 14, &MetadataFor<commands_filter::InitializationConfiguration::AlignmentSelector>::value, nullptr, 0x01, 1, 0, 0, 0, 0},
    {"initial_heading", "Initial heading [deg].", 11, nullptr, nullptr, 0x01, 1, 0, 0, 0, 0},
    {"initial_pitch", "Initial pitch [deg].", 11, nullptr, nullptr, 0x01, 1, 0, 0, 0, 0},
    {"initial_roll", "Initial roll [deg].", 11, nullptr, nullptr, 0x01, 1, 0, 0, 0, 0},
    {"initial_position", "Initial position (ECEF m, or lat deg, lon deg, height m).", 15, &MetadataFor<norv::Vector3f>::value, nullptr, 0x01, 1, 0, 0, 0, 0},
    {"initial_velocity", "Initial velocity [m/s; ECEF, or NED with LLH].", 15, &MetadataFor<norv::Vector3f>::value, nullptr, 0x01, 1, 0, 0, 0, 0},
    {"reference_frame_selector", "Frame of the initial position and velocity.", 13, &MetadataFor<commands_filter::FilterReferenceFrame>::value, nullptr, 0x01, 1, 0, 0, 0, 0},
};
const FieldInfo MetadataFor<commands_filter::InitializationConfiguration>::value = {
    {"commands_filter::InitializationConfiguration", "Navigation Filter Initialization", "How and from what the filter initializes.", {10, parameters}},
    {0x0D, 0x52}, 0x1F, &MetadataFor<commands_filter::InitializationConfiguration::Response>::value};

const ParameterInfo MetadataFor<commands_filter::AdaptiveFilterOptions>::parameters[3] = {
    {"function", "Function selector: what the command does with the setting.", 13, &MetadataFor<FunctionSelector>::value, &accessFunctionSelector, 0x1F, 1, 0, 0, 0, 0},
    {"level", "0 off, 1 conservative, 2 moderate, 3 aggressive.", 3, nullptr, nullptr, 0x01, 1, 0, 0, 0, 0},
    {"time_limit", "Longest measurement rejection before recovery [ms].", 5, nullptr, nullptr, 0x01, 1, 0, 0, 0, 0},
};
const FieldInfo MetadataFor<commands_filter::AdaptiveFilterOptions>::value = {
    {"commands_filter::AdaptiveFilterOptions", "Adaptive Filter Control", "Adaptive measurement rejection.", {3, parameters}},
    {0x0D, 0x53}, 0x1F, &MetadataFor<commands_filter::AdaptiveFilterOptions::Response>::value};

const ParameterInfo MetadataFor<commands_filter::MultiAntennaOffset>::parameters[3] = {
    {"function", "Function selector: what the command does with the setting.", 13, &MetadataFor<FunctionSelector>::value, &accessFunctionSelector, 0x1F, 1, 0, 0, 0, 0},
    {"receiver_id", "Receiver 1, 2, ...", 3, nullptr, nullptr, 0x9F, 1, 0, 0, 0, 0},
    {"antenna_offset", "Antenna offset [m, vehicle frame].", 15, &MetadataFor<norv::Vector3f>::value, nullptr, 0x01, 1, 0, 0, 0, 0},
};
const FieldInfo MetadataFor<commands_filter::MultiAntennaOffset>::value = {
    {"commands_filter::MultiAntennaOffset", "GNSS Multi-Antenna Offset Control", "Antenna offset per receiver.", {3, parameters}},
    {0x0D, 0x54}, 0x1F, &MetadataFor<commands_filter::MultiAntennaOffset::Response>::value};

const ParameterInfo MetadataFor<commands_filter::RelPosConfiguration>::parameters[4] = {
    {"function", "Function selector: what the command does with the setting.", 13, &MetadataFor<FunctionSelector>::value, &accessFunctionSelector, 0x1F, 1, 0, 0, 0, 0},
    {"source", "0 automatic (RTK base station), 1 manual.", 3, nullptr, nullptr, 0x01, 1, 0, 0, 0, 0},
    {"reference_frame_selector", "Frame of the coordinates.", 13, &MetadataFor<commands_filter::FilterReferenceFrame>::value, nullptr, 0x01, 1, 0, 0, 0, 0},
    {"reference_coordinates", "ECEF m, or lat deg, lon deg, height m.", 15, &MetadataFor<norv::Vector3d>::value, nullptr, 0x01, 1, 0, 0, 0, 0},
};
const FieldInfo MetadataFor<commands_filter::RelPosConfiguration>::value = {
    {"commands_filter::RelPosConfiguration", "Relative Position Configuration", "Reference of the relative-position outputs.", {4, parameters}},
    {0x0D, 0x55}, 0x1F, &MetadataFor<commands_filter::RelPosConfiguration::Response>::value};

const ParameterInfo MetadataFor<commands_filter::RefPointLeverArm>::parameters[3] = {
    {"function", "Function selector: what the command does with the setting.", 13, &MetadataFor<FunctionSelector>::value, &accessFunctionSelector, 0x1F, 1, 0, 0, 0, 0},
    {"ref_point_sel", "Reference point.", 13, &MetadataFor<commands_filter::RefPointLeverArm::ReferencePointSelector>::value, nullptr, 0x01, 1, 0, 0, 0, 0},
    {"lever_arm_offset", "From the sensor to the reference point [m, vehicle frame].", 15, &MetadataFor<norv::Vector3f>::value, nullptr, 0x01, 1, 0, 0, 0, 0},
};
const FieldInfo MetadataFor<commands_filter::RefPointLeverArm>::value = {
    {"commands_filter::RefPointLeverArm", "Reference point lever arm", "Reference point of the position and velocity outputs.", {3, parameters}},
    {0x0D, 0x56}, 0x1F, &MetadataFor<commands_filter::RefPointLeverArm::Response>::value};

const ParameterInfo MetadataFor<commands_filter::SpeedMeasurement>::parameters[4] = {
    {"source", "Reserved, 1.", 3, nullptr, nullptr, 0x01, 1, 0, 0, 0, 0},
    {"time_of_week", "GPS time of week of the sample [s].", 11, nullptr, nullptr, 0x01, 1, 0, 0, 0, 0},
    {"speed", "Speed along the vehicle's x axis [m/s], signed.", 11, nullptr, nullptr, 0x01, 1, 0, 0, 0, 0},
    {"speed_uncertainty", "1-sigma [m/s].", 11, nullptr, nullptr, 0x01, 1, 0, 0, 0, 0},
};
const FieldInfo MetadataFor<commands_filter::SpeedMeasurement>::value = {
    {"commands_filter::SpeedMeasurement", "Input speed measurement", "A speed measurement from the host.", {4, parameters}},
    {0x0D, 0x60}, 0x00, nullptr};

const ParameterInfo MetadataFor<commands_filter::SpeedLeverArm>::parameters[3] = {
    {"function", "Function selector: what the command does with the setting.", 13, &MetadataFor<FunctionSelector>::value, &accessFunctionSelector, 0x1F, 1, 0, 0, 0, 0},
    {"source", "Reserved, 1.", 3, nullptr, nullptr, 0x9F, 1, 0, 0, 0, 0},
    {"lever_arm_offset", "Speed measurement point [m, vehicle frame].", 15, &MetadataFor<norv::Vector3f>::value, nullptr, 0x01, 1, 0, 0, 0, 0},
};
const FieldInfo MetadataFor<commands_filter::SpeedLeverArm>::value = {
    {"commands_filter::SpeedLeverArm", "Measurement speed lever arm", "Where the speed is measured.", {3, parameters}},
    {0x0D, 0x61}, 0x1F, &MetadataFor<commands_filter::SpeedLeverArm::Response>::value};

const ParameterInfo MetadataFor<commands_filter::VerticalGyroConstraintControl>::parameters[2] = {
    {"function", "Function selector: what the command does with the setting.", 13, &MetadataFor<FunctionSelector>::value, &accessFunctionSelector, 0x1F, 1, 0, 0, 0, 0},
    {"enable", "0 off, 1 on.", 3, nullptr, nullptr, 0x01, 1, 0, 0, 0, 0},
};
const FieldInfo MetadataFor<commands_filter::VerticalGyroConstraintControl>::value = {
    {"commands_filter::VerticalGyroConstraintControl", "Vertical Gyro Constraint Control", "Vertical gyro constraint.", {2, parameters}},
    {0x0D, 0x62}, 0x1F, &MetadataFor<commands_filter::VerticalGyroConstraintControl::Response>::value};

const ParameterInfo MetadataFor<commands_filter::WheeledVehicleConstraintControl>::parameters[2] = {
    {"function", "Function selector: what the command does with the setting.", 13, &MetadataFor<FunctionSelector>::value, &accessFunctionSelector, 0x1F, 1, 0, 0, 0, 0},
    {"enable", "0 off, 1 on.", 3, nullptr, nullptr, 0x01, 1, 0, 0, 0, 0},
};
const FieldInfo MetadataFor<commands_filter::WheeledVehicleConstraintControl>::value = {
    {"commands_filter::WheeledVehicleConstraintControl", "Wheeled Vehicle Constraint Control", "Wheeled vehicle constraint.", {2, parameters}},
    {0x0D, 0x63}, 0x1F, &MetadataFor<commands_filter::WheeledVehicleConstraintControl::Response>::value};

const ParameterInfo MetadataFor<commands_filter::GnssAntennaCalControl>::parameters[3] = {
    {"function", "Function selector: what the command does with the setting.", 13, &MetadataFor<FunctionSelector>::value, &accessFunctionSelector, 0x1F, 1, 0, 0, 0, 0},
    {"enable", "0 off, 1 on.", 3, nullptr, nullptr, 0x01, 1, 0, 0, 0, 0},
    {"max_offset", "Largest lever-arm error tracked [m].", 11, nullptr, nullptr, 0x01, 1, 0, 0, 0, 0},
};
const FieldInfo MetadataFor<commands_filter::GnssAntennaCalControl>::value = {
    {"commands_filter::GnssAntennaCalControl", "GNSS Antenna Offset Calibration Control", "On-line antenna offset calibration.", {3, parameters}},
    {0x0D, 0x64}, 0x1F, &MetadataFor<commands_filter::GnssAntennaCalControl::Response>::value};

const ParameterInfo MetadataFor<commands_filter::VehicleDynamicsMode::Response>::parameters[1] = {
    {"mode", "Vehicle dynamics.", 13, &MetadataFor<commands_filter::VehicleDynamicsMode::DynamicsMode>::value, nullptr, 0x01, 1, 0, 0, 0, 0},
};
const FieldInfo MetadataFor<commands_filter::VehicleDynamicsMode::Response>::value = {
    {"commands_filter::VehicleDynamicsMode::Response", "response", "", {1, parameters}},
    {0x0D, 0x80}, 0x00, nullptr};

const ParameterInfo MetadataFor<commands_filter::SensorToVehicleRotationEuler::Response>::parameters[3] = {
    {"roll", "Roll [rad].", 11, nullptr, nullptr, 0x01, 1, 0, 0, 0, 0},
    {"pitch", "Pitch [rad].", 11, nullptr, nullptr, 0x01, 1, 0, 0, 0, 0},
    {"yaw", "Yaw [rad].", 11, nullptr, nullptr, 0x01, 1, 0, 0, 0, 0},
};
const FieldInfo MetadataFor<commands_filter::SensorToVehicleRotationEuler::Response>::value = {
    {"commands_filter::SensorToVehicleRotationEuler::Response", "response", "", {3, parameters}},
    {0x0D, 0x81}, 0x00, nullptr};

const ParameterInfo MetadataFor<commands_filter::SensorToVehicleOffset::Response>::parameters[1] = {
    {"offset", "Offset added to the position output [m, sensor frame].", 15, &MetadataFor<norv::Vector3f>::value, nullptr, 0x01, 1, 0, 0, 0, 0},
};
const FieldInfo MetadataFor<commands_filter::SensorToVehicleOffset::Response>::value = {
    {"commands_filter::SensorToVehicleOffset::Response", "response", "", {1, parameters}},
    {0x0D, 0x82}, 0x00, nullptr};

const ParameterInfo MetadataFor<commands_filter::AntennaOffset::Response>::parameters[1] = {
    {"offset", "From the sensor origin to the antenna [m].", 15, &MetadataFor<norv::Vector3f>::value, nullptr, 0x01, 1, 0, 0, 0, 0},
};
const FieldInfo MetadataFor<commands_filter::AntennaOffset::Response>::value = {
    {"commands_filter::AntennaOffset::Response", "response", "", {1, parameters}},
    {0x0D, 0x83}, 0x00, nullptr};

const ParameterInfo MetadataFor<commands_filter::EstimationControl::Response>::parameters[1] = {
    {"enable", "Quantities the filter estimates.", 14, &MetadataFor<commands_filter::EstimationControl::EnableFlags>::value, nullptr, 0x01, 1, 0, 0, 0, 0},
};
const FieldInfo MetadataFor<commands_filter::EstimationControl::Response>::value = {
    {"commands_filter::EstimationControl::Response", "response", "", {1, parameters}},
    {0x0D, 0x84}, 0x00, nullptr};

const ParameterInfo MetadataFor<commands_filter::GnssSource::Response>::parameters[1] = {
    {"source", "Where the filter's GNSS information comes from.", 13, &MetadataFor<commands_filter::GnssSource::Source>::value, nullptr, 0x01, 1, 0, 0, 0, 0},
};
const FieldInfo MetadataFor<commands_filter::GnssSource::Response>::value = {
    {"commands_filter::GnssSource::Response", "response", "", {1, parameters}},
    {0x0D, 0x86}, 0x00, nullptr};

const ParameterInfo MetadataFor<commands_filter::HeadingSource::Response>::parameters[1] = {
    {"source", "Heading aiding sources.", 13, &MetadataFor<commands_filter::HeadingSource::Source>::value, nullptr, 0x01, 1, 0, 0, 0, 0},
};
const FieldInfo MetadataFor<commands_filter::HeadingSource::Response>::value = {
    {"commands_filter::HeadingSource::Response", "response", "", {1, parameters}},
    {0x0D, 0x87}, 0x00, nullptr};

const ParameterInfo MetadataFor<commands_filter::AutoInitControl::Response>::parameters[1] = {
    {"enable", "0 off, 1 automatic initialization at start-up.", 3, nullptr, nullptr, 0x01, 1, 0, 0, 0, 0},
};
const FieldInfo MetadataFor<commands_filter::AutoInitControl::Response>::value = {
    {"commands_filter::AutoInitControl::Response", "response", "", {1, parameters}},
    {0x0D, 0x88}, 0x00, nullptr};

const ParameterInfo MetadataFor<commands_filter::AccelNoise::Response>::parameters[1] = {
    {"noise", "1-sigma per axis [m/s^2].", 15, &MetadataFor<norv::Vector3f>::value, nullptr, 0x01, 1, 0, 0, 0, 0},
};
const FieldInfo MetadataFor<commands_filter::AccelNoise::Response>::value = {
    {"commands_filter::AccelNoise::Response", "response", "", {1, parameters}},
    {0x0D, 0x89}, 0x00, nullptr};

const ParameterInfo MetadataFor<commands_filter::GyroNoise::Response>::parameters[1] = {
    {"noise", "1-sigma per axis [rad/s].", 15, &MetadataFor<norv::Vector3f>::value, nullptr, 0x01, 1, 0, 0, 0, 0},
};
const FieldInfo MetadataFor<commands_filter::GyroNoise::Response>::value = {
    {"commands_filter::GyroNoise::Response", "response", "", {1, parameters}},
    {0x0D, 0x8A}, 0x00, nullptr};

const ParameterInfo MetadataFor<commands_filter::AccelBiasModel::Response>::parameters[2] = {
    {"beta", "[1/s].", 15, &MetadataFor<norv::Vector3f>::value, nullptr, 0x01, 1, 0, 0, 0, 0},
    {"noise", "1-sigma [m/s^2].", 15, &MetadataFor<norv::Vector3f>::value, nullptr, 0x01, 1, 0, 0, 0, 0},
};
const FieldInfo MetadataFor<commands_filter::AccelBiasModel::Response>::value = {
    {"commands_filter::AccelBiasModel::Response", "response", "", {2, parameters}},
    {0x0D, 0x8B}, 0x00, nullptr};

const ParameterInfo MetadataFor<commands_filter::GyroBiasModel::Response>::parameters[2] = {
    {"beta", "[1/s].", 15, &MetadataFor<norv::Vector3f>::value, nullptr, 0x01, 1, 0, 0, 0, 0},
    {"noise", "1-sigma [rad/s].", 15, &MetadataFor<norv::Vector3f>::value, nullptr, 0x01, 1, 0, 0, 0, 0},
};
const FieldInfo MetadataFor<commands_filter::GyroBiasModel::Response>::value = {
    {"commands_filter::GyroBiasModel::Response", "response", "", {2, parameters}},
    {0x0D, 0x8C}, 0x00, nullptr};

const ParameterInfo MetadataFor<commands_filter::AutoZupt::Response>::parameters[2] = {
    {"enable", "0 off, 1 on.", 3, nullptr, nullptr, 0x01, 1, 0, 0, 0, 0},
    {"threshold", "Speed at or below which an update is applied [m/s].", 11, nullptr, nullptr, 0x01, 1, 0, 0, 0, 0},
};
const FieldInfo MetadataFor<commands_filter::AutoZupt::Response>::value = {
    {"commands_filter::AutoZupt::Response", "response", "", {2, parameters}},
    {0x0D, 0x8D}, 0x00, nullptr};

const ParameterInfo MetadataFor<commands_filter::AutoAngularZupt::Response>::parameters[2] = {
    {"enable", "0 off, 1 on.", 3, nullptr, nullptr, 0x01, 1, 0, 0, 0, 0},
    {"threshold", "Angular rate at or below which an update is applied [rad/s].", 11, nullptr, nullptr, 0x01, 1, 0, 0, 0, 0},
};
const FieldInfo MetadataFor<commands_filter::AutoAngularZupt::Response>::value = {
    {"commands_filter::AutoAngularZupt::Response", "response", "", {2, parameters}},
    {0x0D, 0x8E}, 0x00, nullptr};

const ParameterInfo MetadataFor<commands_filter::ReferencePosition::Response>::parameters[4] = {
    {"enable", "Use the reference position.", 2, nullptr, nullptr, 0x01, 1, 0, 0, 0, 0},
    {"latitude", "Latitude [deg].", 12, nullptr, nullptr, 0x01, 1, 0, 0, 0, 0},
    {"longitude", "Longitude [deg].", 12, nullptr, nullptr, 0x01, 1, 0, 0, 0, 0},
    {"altitude", "Altitude [m].", 12, nullptr, nullptr, 0x01, 1, 0, 0, 0, 0},
};
const FieldInfo MetadataFor<commands_filter::ReferencePosition::Response>::value = {
    {"commands_filter::ReferencePosition::Response", "response", "", {4, parameters}},
    {0x0D, 0x90}, 0x00, nullptr};

const ParameterInfo MetadataFor<commands_filter::GravityNoise::Response>::parameters[1] = {
    {"noise", "1-sigma per axis [unit not stated].", 15, &MetadataFor<norv::Vector3f>::value, nullptr, 0x01, 1, 0, 0, 0, 0},
};
const FieldInfo MetadataFor<commands_filter::GravityNoise::Response>::value = {
    {"commands_filter::GravityNoise::Response", "response", "", {1, parameters}},
    {0x0D, 0x93}, 0x00, nullptr};

const ParameterInfo MetadataFor<commands_filter::PressureAltitudeNoise::Response>::parameters[1] = {
    {"noise", "1-sigma [m].", 11, nullptr, nullptr, 0x01, 1, 0, 0, 0, 0},
};
const FieldInfo MetadataFor<commands_filter::PressureAltitudeNoise::Response>::value = {
    {"commands_filter::PressureAltitudeNoise::Response", "response", "", {1, parameters}},
    {0x0D, 0x94}, 0x00, nullptr};

const ParameterInfo MetadataFor<commands_filter::HardIronOffsetNoise::Response>::parameters[1] = {
    {"noise", "1-sigma [gauss].", 15, &MetadataFor<norv::Vector3f>::value, nullptr, 0x01, 1, 0, 0, 0, 0},
};
const FieldInfo MetadataFor<commands_filter::HardIronOffsetNoise::Response>::value = {
    {"commands_filter::HardIronOffsetNoise::Response", "response", "", {1, parameters}},
    {0x0D, 0x96}, 0x00, nullptr};

const ParameterInfo MetadataFor<commands_filter::SoftIronMatrixNoise::Response>::parameters[1] = {
    {"noise", "1-sigma, dimensionless, row-major.", 15, &MetadataFor<norv::Matrix3f>::value, nullptr, 0x01, 1, 0, 0, 0, 0},
};
const FieldInfo MetadataFor<commands_filter::SoftIronMatrixNoise::Response>::value = {
    {"commands_filter::SoftIronMatrixNoise::Response", "response", "", {1, parameters}},
    {0x0D, 0x97}, 0x00, nullptr};

const ParameterInfo MetadataFor<commands_filter::TareOrientation::Response>::parameters[1] = {
    {"axes", "Axes to tare.", 14, &MetadataFor<commands_filter::TareOrientation::NorvTareAxes>::value, nullptr, 0x01, 1, 0, 0, 0, 0},
};
const FieldInfo MetadataFor<commands_filter::TareOrientation::Response>::value = {
    {"commands_filter::TareOrientation::Response", "response", "", {1, parameters}},
    {0x0D, 0xA1}, 0x00, nullptr};

const ParameterInfo MetadataFor<commands_filter::MagNoise::Response>::parameters[1] = {
    {"noise", "1-sigma [gauss].", 15, &MetadataFor<norv::Vector3f>::value, nullptr, 0x01, 1, 0, 0, 0, 0},
};
const FieldInfo MetadataFor<commands_filter::MagNoise::Response>::value = {
    {"commands_filter::MagNoise::Response", "response", "", {1, parameters}},
    {0x0D, 0xB1}, 0x00, nullptr};

const ParameterInfo MetadataFor<commands_filter::MagneticDeclinationSource::Response>::parameters[2] = {
    {"source", "Source.", 13, &MetadataFor<commands_filter::FilterMagParamSource>::value, nullptr, 0x01, 1, 0, 0, 0, 0},
    {"declination", "Declination [rad], used with MANUAL.", 11, nullptr, nullptr, 0x01, 1, 0, 0, 0, 0},
};
const FieldInfo MetadataFor<commands_filter::MagneticDeclinationSource::Response>::value = {
    {"commands_filter::MagneticDeclinationSource::Response", "response", "", {2, parameters}},
    {0x0D, 0xB2}, 0x00, nullptr};

const ParameterInfo MetadataFor<commands_filter::AccelMagnitudeErrorAdaptiveMeasurement::Response>::parameters[7] = {
    {"adaptive_measurement", "Mode.", 13, &MetadataFor<commands_filter::FilterAdaptiveMeasurement>::value, nullptr, 0x01, 1, 0, 0, 0, 0},
    {"frequency", "Low-pass cut-off [Hz].", 11, nullptr, nullptr, 0x01, 1, 0, 0, 0, 0},
    {"low_limit", "Low limit.", 11, nullptr, nullptr, 0x01, 1, 0, 0, 0, 0},
    {"high_limit", "High limit.", 11, nullptr, nullptr, 0x01, 1, 0, 0, 0, 0},
    {"low_limit_uncertainty", "1-sigma at the low limit.", 11, nullptr, nullptr, 0x01, 1, 0, 0, 0, 0},
    {"high_limit_uncertainty", "1-sigma at the high limit.", 11, nullptr, nullptr, 0x01, 1, 0, 0, 0, 0},
    {"minimum_uncertainty", "Least 1-sigma.", 11, nullptr, nullptr, 0x01, 1, 0, 0, 0, 0},
};
const FieldInfo MetadataFor<commands_filter::AccelMagnitudeErrorAdaptiveMeasurement::Response>::value = {
    {"commands_filter::AccelMagnitudeErrorAdaptiveMeasurement::Response", "response", "", {7, parameters}},
    {0x0D, 0xB3}, 0x00, nullptr};

const ParameterInfo MetadataFor<commands_filter::MagMagnitudeErrorAdaptiveMeasurement::Response>::parameters[7] = {
    {"adaptive_measurement", "Mode.", 13, &MetadataFor<commands_filter::FilterAdaptiveMeasurement>::value, nullptr, 0x01, 1, 0, 0, 0, 0},
    {"frequency", "Low-pass cut-off [Hz].", 11, nullptr, nullptr, 0x01, 1, 0, 0, 0, 0},
    {"low_limit", "Low limit.", 11, nullptr, nullptr, 0x01, 1, 0, 0, 0, 0},
    {"high_limit", "High limit.", 11, nullptr, nullptr, 0x01, 1, 0, 0, 0, 0},
    {"low_limit_uncertainty", "1-sigma at the low limit.", 11, nullptr, nullptr, 0x01, 1, 0, 0, 0, 0},
    {"high_limit_uncertainty", "1-sigma at the high limit.", 11, nullptr, nullptr, 0x01, 1, 0, 0, 0, 0},
    {"minimum_uncertainty", "Least 1-sigma.", 11, nullptr, nullptr, 0x01, 1, 0, 0, 0, 0},
};
const FieldInfo MetadataFor<commands_filter::MagMagnitudeErrorAdaptiveMeasurement::Response>::value = {
    {"commands_filter::MagMagnitudeErrorAdaptiveMeasurement::Response", "response", "", {7, parameters}},
    {0x0D, 0xB4}, 0x00, nullptr};

const ParameterInfo MetadataFor<commands_filter::MagDipAngleErrorAdaptiveMeasurement::Response>::parameters[5] = {
    {"enable", "On.", 2, nullptr, nullptr, 0x01, 1, 0, 0, 0, 0},
    {"frequency", "Low-pass cut-off [Hz].", 11, nullptr, nullptr, 0x01, 1, 0, 0, 0, 0},
    {"high_limit", "High limit [unit not stated].", 11, nullptr, nullptr, 0x01, 1, 0, 0, 0, 0},
    {"high_limit_uncertainty", "1-sigma at the high limit [unit not stated].", 11, nullptr, nullptr, 0x01, 1, 0, 0, 0, 0},
    {"minimum_uncertainty", "Least 1-sigma [unit not stated].", 11, nullptr, nullptr, 0x01, 1, 0, 0, 0, 0},
};
const FieldInfo MetadataFor<commands_filter::MagDipAngleErrorAdaptiveMeasurement::Response>::value = {
    {"commands_filter::MagDipAngleErrorAdaptiveMeasurement::Response", "response", "", {5, parameters}},
    {0x0D, 0xB5}, 0x00, nullptr};

const ParameterInfo MetadataFor<commands_filter::AltitudeAiding::Response>::parameters[1] = {
    {"selector", "Altitude aiding input besides GNSS.", 13, &MetadataFor<commands_filter::AltitudeAiding::AidingSelector>::value, nullptr, 0x01, 1, 0, 0, 0, 0},
};
const FieldInfo MetadataFor<commands_filter::AltitudeAiding::Response>::value = {
    {"commands_filter::AltitudeAiding::Response", "response", "", {1, parameters}},
    {0x0D, 0xB7}, 0x00, nullptr};

const ParameterInfo MetadataFor<commands_filter::PitchRollAiding::Response>::parameters[1] = {
    {"source", "Pitch and roll aiding input.", 13, &MetadataFor<commands_filter::PitchRollAiding::AidingSource>::value, nullptr, 0x01, 1, 0, 0, 0, 0},
};
const FieldInfo MetadataFor<commands_filter::PitchRollAiding::Response>::value = {
    {"commands_filter::PitchRollAiding::Response", "response", "", {1, parameters}},
    {0x0D, 0xBB}, 0x00, nullptr};

const ParameterInfo MetadataFor<commands_filter::InclinationSource::Response>::parameters[2] = {
    {"source", "Source.", 13, &MetadataFor<commands_filter::FilterMagParamSource>::value, nullptr, 0x01, 1, 0, 0, 0, 0},
    {"inclination", "Inclination [rad], used with MANUAL.", 11, nullptr, nullptr, 0x01, 1, 0, 0, 0, 0},
};
const FieldInfo MetadataFor<commands_filter::InclinationSource::Response>::value = {
    {"commands_filter::InclinationSource::Response", "response", "", {2, parameters}},
    {0x0D, 0xBC}, 0x00, nullptr};

const ParameterInfo MetadataFor<commands_filter::MagFieldMagnitudeSource::Response>::parameters[2] = {
    {"source", "Source.", 13, &MetadataFor<commands_filter::FilterMagParamSource>::value, nullptr, 0x01, 1, 0, 0, 0, 0},
    {"magnitude", "Magnitude [gauss], used with MANUAL.", 11, nullptr, nullptr, 0x01, 1, 0, 0, 0, 0},
};
const FieldInfo MetadataFor<commands_filter::MagFieldMagnitudeSource::Response>::value = {
    {"commands_filter::MagFieldMagnitudeSource::Response", "response", "", {2, parameters}},
    {0x0D, 0xBD}, 0x00, nullptr};

const ParameterInfo MetadataFor<commands_filter::SensorToVehicleRotationDcm::Response>::parameters[1] = {
    {"dcm", "Direction cosine matrix, row-major.", 15, &MetadataFor<norv::Matrix3f>::value, nullptr, 0x01, 1, 0, 0, 0, 0},
};
const FieldInfo MetadataFor<commands_filter::SensorToVehicleRotationDcm::Response>::value = {
    {"commands_filter::SensorToVehicleRotationDcm::Response", "response", "", {1, parameters}},
    {0x0D, 0xBE}, 0x00, nullptr};

const ParameterInfo MetadataFor<commands_filter::SensorToVehicleRotationQuaternion::Response>::parameters[1] = {
    {"quat", "Quaternion, scalar first.", 15, &MetadataFor<norv::Vector4f>::value, nullptr, 0x01, 1, 0, 0, 0, 0},
};
const FieldInfo MetadataFor<commands_filter::SensorToVehicleRotationQuaternion::Response>::value = {
    {"commands_filter::SensorToVehicleRotationQuaternion::Response", "response", "", {1, parameters}},
    {0x0D, 0xBF}, 0x00, nullptr};

const ParameterInfo MetadataFor<commands_filter::AidingMeasurementEnable::Response>::parameters[2] = {
    {"aiding_source", "Measurement source.", 13, &MetadataFor<commands_filter::AidingMeasurementEnable::AidingSource>::value, nullptr, 0x9F, 1, 0, 0, 0, 0},
    {"enable", "The source is used.", 2, nullptr, nullptr, 0x01, 1, 0, 0, 0, 0},
};
const FieldInfo MetadataFor<commands_filter::AidingMeasurementEnable::Response>::value = {
    {"commands_filter::AidingMeasurementEnable::Response", "response", "", {2, parameters}},
    {0x0D, 0xD0}, 0x00, nullptr};

const ParameterInfo MetadataFor<commands_filter::KinematicConstraint::Response>::parameters[3] = {
    {"acceleration_constraint_selection", "0 none, 1 zero acceleration.", 3, nullptr, nullptr, 0x01, 1, 0, 0, 0, 0},
    {"velocity_constraint_selection", "0 none, 1 zero velocity, 2 wheeled vehicle.", 3, nullptr, nullptr, 0x01, 1, 0, 0, 0, 0},
    {"angular_constraint_selection", "0 none, 1 zero angular rate.", 3, nullptr, nullptr, 0x01, 1, 0, 0, 0, 0},
};
const FieldInfo MetadataFor<commands_filter::KinematicConstraint::Response>::value = {
    {"commands_filter::KinematicConstraint::Response", "response", "", {3, parameters}},
    {0x0D, 0xD1}, 0x00, nullptr};

const ParameterInfo MetadataFor<commands_filter::InitializationConfiguration::Response>::parameters[9] = {
    {"wait_for_run_command", "1: initialize only after Run (0x05).", 3, nullptr, nullptr, 0x01, 1, 0, 0, 0, 0},
    {"initial_cond_src", "Which initial conditions are automatic.", 13, &MetadataFor<commands_filter::InitializationConfiguration::InitialConditionSource>::value, nullptr, 0x01, 1, 0, 0, 0, 0},
    {"auto_heading_alignment_selector", "Heading alignment methods allowed.", 14, &MetadataFor<commands_filter::InitializationConfiguration::AlignmentSelector>::value, nullptr, 0x01, 1, 0, 0, 0, 0},
    {"initial_heading", "Initial heading [deg].", 11, nullptr, nullptr, 0x01, 1, 0, 0, 0, 0},
    {"initial_pitch", "Initial pitch [deg].", 11, nullptr, nullptr, 0x01, 1, 0, 0, 0, 0},
    {"initial_roll", "Initial roll [deg].", 11, nullptr, nullptr, 0x01, 1, 0, 0, 0, 0},
    {"initial_position", "Initial position (ECEF m, or lat deg, lon deg, height m).", 15, &MetadataFor<norv::Vector3f>::value, nullptr, 0x01, 1, 0, 0, 0, 0},
    {"initial_velocity", "Initial velocity [m/s; ECEF, or NED with LLH].", 15, &MetadataFor<norv::Vector3f>::value, nullptr, 0x01, 1, 0, 0, 0, 0},
    {"reference_frame_selector", "Frame of the initial position and velocity.", 13, &MetadataFor<commands_filter::FilterReferenceFrame>::value, nullptr, 0x01, 1, 0, 0, 0, 0},
};
const FieldInfo MetadataFor<commands_filter::InitializationConfiguration::Response>::value = {
    {"commands_filter::InitializationConfiguration::Response", "response", "", {9, parameters}},
    {0x0D, 0xD2}, 0x00, nullptr};

const ParameterInfo MetadataFor<commands_filter::AdaptiveFilterOptions::Response>::parameters[2] = {
    {"level", "0 off, 1 conservative, 2 moderate, 3 aggressive.", 3, nullptr, nullptr, 0x01, 1, 0, 0, 0, 0},
    {"time_limit", "Longest measurement rejection before recovery [ms].", 5, nullptr, nullptr, 0x01, 1, 0, 0, 0, 0},
};
const FieldInfo MetadataFor<commands_filter::AdaptiveFilterOptions::Response>::value = {
    {"commands_filter::AdaptiveFilterOptions::Response", "response", "", {2, parameters}},
    {0x0D, 0xD3}, 0x00, nullptr};

const ParameterInfo MetadataFor<commands_filter::MultiAntennaOffset::Response>::parameters[2] = {
    {"receiver_id", "Receiver 1, 2, ...", 3, nullptr, nullptr, 0x81, 1, 0, 0, 0, 0},
    {"antenna_offset", "Antenna offset [m, vehicle frame].", 15, &MetadataFor<norv::Vector3f>::value, nullptr, 0x01, 1, 0, 0, 0, 0},
};
const FieldInfo MetadataFor<commands_filter::MultiAntennaOffset::Response>::value = {
    {"commands_filter::MultiAntennaOffset::Response", "response", "", {2, parameters}},
    {0x0D, 0xD4}, 0x00, nullptr};

const ParameterInfo MetadataFor<commands_filter::RelPosConfiguration::Response>::parameters[3] = {
    {"source", "0 automatic (RTK base station), 1 manual.", 3, nullptr, nullptr, 0x01, 1, 0, 0, 0, 0},
    {"reference_frame_selector", "Frame of the coordinates.", 13, &MetadataFor<commands_filter::FilterReferenceFrame>::value, nullptr, 0x01, 1, 0, 0, 0, 0},
    {"reference_coordinates", "ECEF m, or lat deg, lon deg, height m.", 15, &MetadataFor<norv::Vector3d>::value, nullptr, 0x01, 1, 0, 0, 0, 0},
};
const FieldInfo MetadataFor<commands_filter::RelPosConfiguration::Response>::value = {
    {"commands_filter::RelPosConfiguration::Response", "response", "", {3, parameters}},
    {0x0D, 0xD5}, 0x00, nullptr};

const ParameterInfo MetadataFor<commands_filter::RefPointLeverArm::Response>::parameters[2] = {
    {"ref_point_sel", "Reference point.", 13, &MetadataFor<commands_filter::RefPointLeverArm::ReferencePointSelector>::value, nullptr, 0x01, 1, 0, 0, 0, 0},
    {"lever_arm_offset", "From the sensor to the reference point [m, vehicle frame].", 15, &MetadataFor<norv::Vector3f>::value, nullptr, 0x01, 1, 0, 0, 0, 0},
};
const FieldInfo MetadataFor<commands_filter::RefPointLeverArm::Response>::value = {
    {"commands_filter::RefPointLeverArm::Response", "response", "", {2, parameters}},
    {0x0D, 0xD6}, 0x00, nullptr};

const ParameterInfo MetadataFor<commands_filter::SpeedLeverArm::Response>::parameters[2] = {
    {"source", "Reserved, 1.", 3, nullptr, nullptr, 0x9F, 1, 0, 0, 0, 0},
    {"lever_arm_offset", "Speed measurement point [m, vehicle frame].", 15, &MetadataFor<norv::Vector3f>::value, nullptr, 0x01, 1, 0, 0, 0, 0},
};
const FieldInfo MetadataFor<commands_filter::SpeedLeverArm::Response>::value = {
    {"commands_filter::SpeedLeverArm::Response", "response", "", {2, parameters}},
    {0x0D, 0xE1}, 0x00, nullptr};

const ParameterInfo MetadataFor<commands_filter::VerticalGyroConstraintControl::Response>::parameters[1] = {
    {"enable", "0 off, 1 on.", 3, nullptr, nullptr, 0x01, 1, 0, 0, 0, 0},
};
const FieldInfo MetadataFor<commands_filter::VerticalGyroConstraintControl::Response>::value = {
    {"commands_filter::VerticalGyroConstraintControl::Response", "response", "", {1, parameters}},
    {0x0D, 0xE2}, 0x00, nullptr};

const ParameterInfo MetadataFor<commands_filter::WheeledVehicleConstraintControl::Response>::parameters[1] = {
    {"enable", "0 off, 1 on.", 3, nullptr, nullptr, 0x01, 1, 0, 0, 0, 0},
};
const FieldInfo MetadataFor<commands_filter::WheeledVehicleConstraintControl::Response>::value = {
    {"commands_filter::WheeledVehicleConstraintControl::Response", "response", "", {1, parameters}},
    {0x0D, 0xE3}, 0x00, nullptr};

const ParameterInfo MetadataFor<commands_filter::GnssAntennaCalControl::Response>::parameters[2] = {
    {"enable", "0 off, 1 on.", 3, nullptr, nullptr, 0x01, 1, 0, 0, 0, 0},
    {"max_offset", "Largest lever-arm error tracked [m].", 11, nullptr, nullptr, 0x01, 1, 0, 0, 0, 0},
};
const FieldInfo MetadataFor<commands_filter::GnssAntennaCalControl::Response>::value = {
    {"commands_filter::GnssAntennaCalControl::Response", "response", "", {2, parameters}},
    {0x0D, 0xE4}, 0x00, nullptr};

static const FieldInfo* const COMMANDS_FILTER_FIELDS[95] = {
    &MetadataFor<commands_filter::Reset>::value,
    &MetadataFor<commands_filter::SetInitialAttitude>::value,
    &MetadataFor<commands_filter::SetInitialHeading>::value,
    &MetadataFor<commands_filter::Run>::value,
    &MetadataFor<commands_filter::VehicleDynamicsMode>::value,
    &MetadataFor<commands_filter::SensorToVehicleRotationEuler>::value,
    &MetadataFor<commands_filter::SensorToVehicleOffset>::value,
    &MetadataFor<commands_filter::AntennaOffset>::value,
    &MetadataFor<commands_filter::EstimationControl>::value,
    &MetadataFor<commands_filter::GnssSource>::value,
    &MetadataFor<commands_filter::ExternalGnssUpdate>::value,
    &MetadataFor<commands_filter::ExternalHeadingUpdate>::value,
    &MetadataFor<commands_filter::HeadingSource>::value,
    &MetadataFor<commands_filter::AutoInitControl>::value,
    &MetadataFor<commands_filter::AccelNoise>::value,
    &MetadataFor<commands_filter::GyroNoise>::value,
    &MetadataFor<commands_filter::AccelBiasModel>::value,
    &MetadataFor<commands_filter::GyroBiasModel>::value,
    &MetadataFor<commands_filter::AutoZupt>::value,
    &MetadataFor<commands_filter::ExternalHeadingUpdateWithTime>::value,
    &MetadataFor<commands_filter::AutoAngularZupt>::value,
    &MetadataFor<commands_filter::TareOrientation>::value,
    &MetadataFor<commands_filter::CommandedZupt>::value,
    &MetadataFor<commands_filter::CommandedAngularZupt>::value,
    &MetadataFor<commands_filter::ReferencePosition>::value,
    &MetadataFor<commands_filter::MagCaptureAutoCal>::value,
    &MetadataFor<commands_filter::GravityNoise>::value,
    &MetadataFor<commands_filter::PressureAltitudeNoise>::value,
    &MetadataFor<commands_filter::HardIronOffsetNoise>::value,
    &MetadataFor<commands_filter::SoftIronMatrixNoise>::value,
    &MetadataFor<commands_filter::MagNoise>::value,
    &MetadataFor<commands_filter::MagneticDeclinationSource>::value,
    &MetadataFor<commands_filter::AccelMagnitudeErrorAdaptiveMeasurement>::value,
    &MetadataFor<commands_filter::MagMagnitudeErrorAdaptiveMeasurement>::value,
    &MetadataFor<commands_filter::MagDipAngleErrorAdaptiveMeasurement>::value,
    &MetadataFor<commands_filter::AltitudeAiding>::value,
    &MetadataFor<commands_filter::PitchRollAiding>::value,
    &MetadataFor<commands_filter::InclinationSource>::value,
    &MetadataFor<commands_filter::MagFieldMagnitudeSource>::value,
    &MetadataFor<commands_filter::SensorToVehicleRotationDcm>::value,
    &MetadataFor<commands_filter::SensorToVehicleRotationQuaternion>::value,
    &MetadataFor<commands_filter::AidingMeasurementEnable>::value,
    &MetadataFor<commands_filter::KinematicConstraint>::value,
    &MetadataFor<commands_filter::InitializationConfiguration>::value,
    &MetadataFor<commands_filter::AdaptiveFilterOptions>::value,
    &MetadataFor<commands_filter::MultiAntennaOffset>::value,
    &MetadataFor<commands_filter::RelPosConfiguration>::value,
    &MetadataFor<commands_filter::RefPointLeverArm>::value,
    &MetadataFor<commands_filter::SpeedMeasurement>::value,
    &MetadataFor<commands_filter::SpeedLeverArm>::value,
    &MetadataFor<commands_filter::VerticalGyroConstraintControl>::value,
    &MetadataFor<commands_filter::WheeledVehicleConstraintControl>::value,
    &MetadataFor<commands_filter::GnssAntennaCalControl>::value,
    &MetadataFor<commands_filter::VehicleDynamicsMode::Response>::value,
    &MetadataFor<commands_filter::SensorToVehicleRotationEuler::Response>::value,
    &MetadataFor<commands_filter::SensorToVehicleOffset::Response>::value,
    &MetadataFor<commands_filter::AntennaOffset::Response>::value,
    &MetadataFor<commands_filter::EstimationControl::Response>::value,
    &MetadataFor<commands_filter::GnssSource::Response>::value,
    &MetadataFor<commands_filter::HeadingSource::Response>::value,
    &MetadataFor<commands_filter::AutoInitControl::Response>::value,
    &MetadataFor<commands_filter::AccelNoise::Response>::value,
    &MetadataFor<commands_filter::GyroNoise::Response>::value,
    &MetadataFor<commands_filter::AccelBiasModel::Response>::value,
    &MetadataFor<commands_filter::GyroBiasModel::Response>::value,
    &MetadataFor<commands_filter::AutoZupt::Response>::value,
    &MetadataFor<commands_filter::AutoAngularZupt::Response>::value,
    &MetadataFor<commands_filter::ReferencePosition::Response>::value,
    &MetadataFor<commands_filter::GravityNoise::Response>::value,
    &MetadataFor<commands_filter::PressureAltitudeNoise::Response>::value,
    &MetadataFor<commands_filter::HardIronOffsetNoise::Response>::value,
    &MetadataFor<commands_filter::SoftIronMatrixNoise::Response>::value,
    &MetadataFor<commands_filter::TareOrientation::Response>::value,
    &MetadataFor<commands_filter::MagNoise::Response>::value,
    &MetadataFor<commands_filter::MagneticDeclinationSource::Response>::value,
    &MetadataFor<commands_filter::AccelMagnitudeErrorAdaptiveMeasurement::Response>::value,
    &MetadataFor<commands_filter::MagMagnitudeErrorAdaptiveMeasurement::Response>::value,
    &MetadataFor<commands_filter::MagDipAngleErrorAdaptiveMeasurement::Response>::value,
    &MetadataFor<commands_filter::AltitudeAiding::Response>::value,
    &MetadataFor<commands_filter::PitchRollAiding::Response>::value,
    &MetadataFor<commands_filter::InclinationSource::Response>::value,
    &MetadataFor<commands_filter::MagFieldMagnitudeSource::Response>::value,
    &MetadataFor<commands_filter::SensorToVehicleRotationDcm::Response>::value,
    &MetadataFor<commands_filter::SensorToVehicleRotationQuaternion::Response>::value,
    &MetadataFor<commands_filter::AidingMeasurementEnable::Response>::value,
    &MetadataFor<commands_filter::KinematicConstraint::Response>::value,
    &MetadataFor<commands_filter::InitializationConfiguration::Response>::value,
    &MetadataFor<commands_filter::AdaptiveFilterOptions::Response>::value,
    &MetadataFor<commands_filter::MultiAntennaOffset::Response>::value,
    &MetadataFor<commands_filter::RelPosConfiguration::Response>::value,
    &MetadataFor<commands_filter::RefPointLeverArm::Response>::value,
    &MetadataFor<commands_filter::SpeedLeverArm::Response>::value,
    &MetadataFor<commands_filter::VerticalGyroConstraintControl::Response>::value,
    &MetadataFor<commands_filter::WheeledVehicleConstraintControl::Response>::value,
    &MetadataFor<commands_filter::GnssAntennaCalControl::Response>::value,
};
const DescriptorSetInfo COMMANDS_FILTER = {0x0D, "Filter Commands", {95, COMMANDS_FILTER_FIELDS}};

} // namespace metadata
} // namespace norv
