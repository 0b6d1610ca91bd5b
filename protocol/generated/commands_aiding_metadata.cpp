// generated from protocol/definitions/commands_aiding.toml by protocol/definitions/generate.py — do not edit
#include "protocol/generated/commands_aiding_metadata.h"

namespace norv {
namespace metadata {

const ParameterInfo MetadataFor<commands_aiding::Time>::parameters[3] = {
    {"timebase", "Clock the stamp refers to.", 13, &MetadataFor<commands_aiding::Time::Timebase>::value, nullptr, 0x00, 1, 0, 0, 0, 0},
    {"reserved", "Set to 1.", 3, nullptr, nullptr, 0x00, 1, 0, 0, 0, 0},
    {"nanoseconds", "Nanoseconds since the epoch of the time base.", 9, nullptr, nullptr, 0x00, 1, 0, 0, 0, 0},
};
const StructInfo MetadataFor<commands_aiding::Time>::value = {"Time", "Time", "Time stamp of a measurement.", {3, parameters}};

const EnumInfo::Entry MetadataFor<commands_aiding::Time::Timebase>::entries[3] = {
    {0x1u, "INTERNAL_REFERENCE", "The device's internal clock."},
    {0x2u, "EXTERNAL_TIME", "An external clock synchronised by PPS."},
    {0x3u, "TIME_OF_ARRIVAL", "A fixed latency before the command's arrival."},
};
const EnumInfo MetadataFor<commands_aiding::Time::Timebase>::value = {"Timebase", "Clock of a time stamp.", 3, {3, entries}};

const EnumInfo::Entry MetadataFor<commands_aiding::FrameConfig::Format>::entries[2] = {
    {0x1u, "EULER", "Translation then Euler angles."},
    {0x2u, "QUATERNION", "Translation then quaternion."},
};
const EnumInfo MetadataFor<commands_aiding::FrameConfig::Format>::value = {"Format", "Form of the frame's rotation.", 3, {2, entries}};

const ParameterInfo MetadataFor<commands_aiding::FrameConfig::Rotation>::parameters[2] = {
    {"euler", "Roll, pitch, yaw [rad, -pi to pi].", 15, &MetadataFor<norv::Vector3f>::value, nullptr, 0x00, 1, 0, 1, 2, 1},
    {"quaternion", "w, x, y, z.", 15, &MetadataFor<norv::Vector4f>::value, nullptr, 0x00, 1, 0, 1, 2, 2},
};
const StructInfo MetadataFor<commands_aiding::FrameConfig::Rotation>::value = {"Rotation", "Rotation", "Rotation from the sensor frame to the vehicle frame.", {2, parameters}};

const EnumInfo::Entry MetadataFor<commands_aiding::EchoControl::Mode>::entries[3] = {
    {0x0u, "SUPPRESS_ACK", "No acknowledgement field for aiding commands."},
    {0x1u, "STANDARD", "Normal ACK/NACK."},
    {0x2u, "RESPONSE", "The data is echoed back as a response."},
};
const EnumInfo MetadataFor<commands_aiding::EchoControl::Mode>::value = {"Mode", "How the device answers aiding commands.", 3, {3, entries}};

const EnumInfo::Entry MetadataFor<commands_aiding::PosEcef::ValidFlags>::entries[3] = {
    {0x1u, "X", ""},
    {0x2u, "Y", ""},
    {0x4u, "Z", ""},
};
const BitfieldInfo MetadataFor<commands_aiding::PosEcef::ValidFlags>::value = {"ValidFlags", "Axes that hold a measurement.", 5, {3, entries}};

const EnumInfo::Entry MetadataFor<commands_aiding::PosLlh::ValidFlags>::entries[3] = {
    {0x1u, "Latitude", ""},
    {0x2u, "Longitude", ""},
    {0x4u, "Height", ""},
};
const BitfieldInfo MetadataFor<commands_aiding::PosLlh::ValidFlags>::value = {"ValidFlags", "Components that hold a measurement.", 5, {3, entries}};

const EnumInfo::Entry MetadataFor<commands_aiding::VelEcef::ValidFlags>::entries[3] = {
    {0x1u, "X", ""},
    {0x2u, "Y", ""},
    {0x4u, "Z", ""},
};
const BitfieldInfo MetadataFor<commands_aiding::VelEcef::ValidFlags>::value = {"ValidFlags", "Axes that hold a measurement.", 5, {3, entries}};

const EnumInfo::Entry MetadataFor<commands_aiding::VelNed::ValidFlags>::entries[3] = {
    {0x1u, "X", ""},
    {0x2u, "Y", ""},
    {0x4u, "Z", ""},
};
const BitfieldInfo MetadataFor<commands_aiding::VelNed::ValidFlags>::value = {"ValidFlags", "Axes that hold a measurement.", 5, {3, entries}};

const EnumInfo::Entry MetadataFor<commands_aiding::VelBodyFrame::ValidFlags>::entries[3] = {
    {0x1u, "X", ""},
    {0x2u, "Y", ""},
    {0x4u, "Z", ""},
};
const BitfieldInfo MetadataFor<commands_aiding::VelBodyFrame::ValidFlags>::value = {"ValidFlags", "Axes that hold a measurement.", 5, {3, entries}};

const EnumInfo::Entry MetadataFor<commands_aiding::MagneticField::ValidFlags>::entries[3] = {
    {0x1u, "X", ""},
    {0x2u, "Y", ""},
    {0x4u, "Z", ""},
};
const BitfieldInfo MetadataFor<commands_aiding::MagneticField::ValidFlags>::value = {"ValidFlags", "Axes that hold a measurement.", 5, {3, entries}};

const ParameterInfo MetadataFor<commands_aiding::FrameConfig>::parameters[6] = {
    {"function", "Function selector: what the command does with the setting.", 13, &MetadataFor<FunctionSelector>::value, &accessFunctionSelector, 0x1F, 1, 0, 0, 0, 0},
    {"frame_id", "Frame number (up to 4).", 3, nullptr, nullptr, 0x9F, 1, 0, 0, 0, 0},
    {"format", "Form of the rotation.", 13, &MetadataFor<commands_aiding::FrameConfig::Format>::value, nullptr, 0x83, 1, 0, 0, 0, 0},
    {"tracking_enabled", "The filter also estimates errors of this frame.", 2, nullptr, nullptr, 0x01, 1, 0, 0, 0, 0},
    {"translation", "X, Y, Z [m].", 15, &MetadataFor<norv::Vector3f>::value, nullptr, 0x01, 1, 0, 0, 0, 0},
    {"rotation", "Rotation.", 16, &MetadataFor<commands_aiding::FrameConfig::Rotation>::value, nullptr, 0x01, 1, 0, 0, 0, 0},
};
const FieldInfo MetadataFor<commands_aiding::FrameConfig>::value = {
    {"commands_aiding::FrameConfig", "Frame Configuration", "Where an external sensor sits and how it is turned relative to the vehicle.", {6, parameters}},
    {0x13, 0x01}, 0x1F, &MetadataFor<commands_aiding::FrameConfig::Response>::value};

const ParameterInfo MetadataFor<commands_aiding::EchoControl>::parameters[2] = {
    {"function", "Function selector: what the command does with the setting.", 13, &MetadataFor<FunctionSelector>::value, &accessFunctionSelector, 0x1F, 1, 0, 0, 0, 0},
    {"mode", "Mode.", 13, &MetadataFor<commands_aiding::EchoControl::Mode>::value, nullptr, 0x01, 1, 0, 0, 0, 0},
};
const FieldInfo MetadataFor<commands_aiding::EchoControl>::value = {
    {"commands_aiding::EchoControl", "Echo Control", "The device's acknowledgement behaviour for aiding commands.", {2, parameters}},
    {0x13, 0x1F}, 0x1F, &MetadataFor<commands_aiding::EchoControl::Response>::value};

const ParameterInfo MetadataFor<commands_aiding::PosEcef>::parameters[5] = {
    {"time", "Time stamp.", 15, &MetadataFor<commands_aiding::Time>::value, nullptr, 0x01, 1, 0, 0, 0, 0},
    {"frame_id", "Aiding frame of the measurement.", 3, nullptr, nullptr, 0x01, 1, 0, 0, 0, 0},
    {"position", "Position [m, WGS84 ECEF].", 15, &MetadataFor<norv::Vector3d>::value, nullptr, 0x01, 1, 0, 0, 0, 0},
    {"uncertainty", "1-sigma [m].", 15, &MetadataFor<norv::Vector3f>::value, nullptr, 0x01, 1, 0, 0, 0, 0},
    {"valid_flags", "Valid axes.", 14, &MetadataFor<commands_aiding::PosEcef::ValidFlags>::value, nullptr, 0x01, 1, 0, 0, 0, 0},
};
const FieldInfo MetadataFor<commands_aiding::PosEcef>::value = {
    {"commands_aiding::PosEcef", "ECEF Position", "Position measurement in ECEF.", {5, parameters}},
    {0x13, 0x21}, 0x00, nullptr};

const ParameterInfo MetadataFor<commands_aiding::PosLlh>::parameters[7] = {
    {"time", "Time stamp.", 15, &MetadataFor<commands_aiding::Time>::value, nullptr, 0x01, 1, 0, 0, 0, 0},
    {"frame_id", "Aiding frame of the measurement.", 3, nullptr, nullptr, 0x01, 1, 0, 0, 0, 0},
    {"latitude", "Latitude [deg].", 12, nullptr, nullptr, 0x01, 1, 0, 0, 0, 0},
    {"longitude", "Longitude [deg].", 12, nullptr, nullptr, 0x01, 1, 0, 0, 0, 0},
    {"height", "Height above the WGS84 ellipsoid [m].", 12, nullptr, nullptr, 0x01, 1, 0, 0, 0, 0},
    {"uncertainty", "1-sigma north, east, down [m].", 15, &MetadataFor<norv::Vector3f>::value, nullptr, 0x01, 1, 0, 0, 0, 0},
    {"valid_flags", "Valid components.", 14, &MetadataFor<commands_aiding::PosLlh::ValidFlags>::value, nullptr, 0x01, 1, 0, 0, 0, 0},
};
const FieldInfo MetadataFor<commands_aiding::PosLlh>::value = {
    {"commands_aiding::PosLlh", "LLH Position", "Geodetic position measurement.", {7, parameters}},
    {0x13, 0x22}, 0x00, nullptr};

const ParameterInfo MetadataFor<commands_aiding::HeightAboveEllipsoid>::parameters[5] = {
    {"time", "Time stamp.", 15, &MetadataFor<commands_aiding::Time>::value, nullptr, 0x01, 1, 0, 0, 0, 0},
    {"frame_id", "Aiding frame of the measurement.", 3, nullptr, nullptr, 0x01, 1, 0, 0, 0, 0},
    {"height", "Height [m].", 11, nullptr, nullptr, 0x01, 1, 0, 0, 0, 0},
    {"uncertainty", "1-sigma [m].", 11, nullptr, nullptr, 0x01, 1, 0, 0, 0, 0},
    {"valid_flags", "Valid flags.", 5, nullptr, nullptr, 0x01, 1, 0, 0, 0, 0},
};
const FieldInfo MetadataFor<commands_aiding::HeightAboveEllipsoid>::value = {
    {"commands_aiding::HeightAboveEllipsoid", "Height Above Ellipsoid", "Height measurement.", {5, parameters}},
    {0x13, 0x23}, 0x00, nullptr};

const ParameterInfo MetadataFor<commands_aiding::VelEcef>::parameters[5] = {
    {"time", "Time stamp.", 15, &MetadataFor<commands_aiding::Time>::value, nullptr, 0x01, 1, 0, 0, 0, 0},
    {"frame_id", "Aiding frame of the measurement.", 3, nullptr, nullptr, 0x01, 1, 0, 0, 0, 0},
    {"velocity", "Velocity [m/s, ECEF].", 15, &MetadataFor<norv::Vector3f>::value, nullptr, 0x01, 1, 0, 0, 0, 0},
    {"uncertainty", "1-sigma [m/s].", 15, &MetadataFor<norv::Vector3f>::value, nullptr, 0x01, 1, 0, 0, 0, 0},
    {"valid_flags", "Valid axes.", 14, &MetadataFor<commands_aiding::VelEcef::ValidFlags>::value, nullptr, 0x01, 1, 0, 0, 0, 0},
};
const FieldInfo MetadataFor<commands_aiding::VelEcef>::value = {
    {"commands_aiding::VelEcef", "ECEF Velocity", "Velocity measurement in ECEF.", {5, parameters}},
    {0x13, 0x28}, 0x00, nullptr};

const ParameterInfo MetadataFor<commands_aiding::VelNed>::parameters[5] = {
    {"time", "Time stamp.", 15, &MetadataFor<commands_aiding::Time>::value, nullptr, 0x01, 1, 0, 0, 0, 0},
    {"frame_id", "Aiding frame of the measurement.", 3, nullptr, nullptr, 0x01, 1, 0, 0, 0, 0},
    {"velocity", "Velocity [m/s, north-east-down].", 15, &MetadataFor<norv::Vector3f>::value, nullptr, 0x01, 1, 0, 0, 0, 0},
    {"uncertainty", "1-sigma [m/s].", 15, &MetadataFor<norv::Vector3f>::value, nullptr, 0x01, 1, 0, 0, 0, 0},
    {"valid_flags", "Valid axes.", 14, &MetadataFor<commands_aiding::VelNed::ValidFlags>::value, nullptr, 0x01, 1, 0, 0, 0, 0},
};
const FieldInfo MetadataFor<commands_aiding::VelNed>::value = {
    {"commands_aiding::VelNed", "NED Velocity", "Velocity measurement in north-east-down.", {5, parameters}},
    {0x13, 0x29}, 0x00, nullptr};

const ParameterInfo MetadataFor<commands_aiding::VelBodyFrame>::parameters[5] = {
    {"time", "Time stamp.", 15, &MetadataFor<commands_aiding::Time>::value, nullptr, 0x01, 1, 0, 0, 0, 0},
    {"frame_id", "Aiding frame of the measurement.", 3, nullptr, nullptr, 0x01, 1, 0, 0, 0, 0},
    {"velocity", "Velocity [m/s] in the frame of frame_id.", 15, &MetadataFor<norv::Vector3f>::value, nullptr, 0x01, 1, 0, 0, 0, 0},
    {"uncertainty", "1-sigma [m/s].", 15, &MetadataFor<norv::Vector3f>::value, nullptr, 0x01, 1, 0, 0, 0, 0},
    {"valid_flags", "Valid axes.", 14, &MetadataFor<commands_aiding::VelBodyFrame::ValidFlags>::value, nullptr, 0x01, 1, 0, 0, 0, 0},
};
const FieldInfo MetadataFor<commands_aiding::VelBodyFrame>::value = {
    {"commands_aiding::VelBodyFrame", "Body Frame Velocity", "Velocity measurement in the aiding frame.", {5, parameters}},
    {0x13, 0x2A}, 0x00, nullptr};

const ParameterInfo MetadataFor<commands_aiding::HeadingTrue>::parameters[5] = {
    {"time", "Time stamp.", 15, &MetadataFor<commands_aiding::Time>::value, nullptr, 0x01, 1, 0, 0, 0, 0},
    {"frame_id", "Aiding frame of the measurement.", 3, nullptr, nullptr, 0x01, 1, 0, 0, 0, 0},
    {"heading", "Heading [rad, -pi to pi].", 11, nullptr, nullptr, 0x01, 1, 0, 0, 0, 0},
    {"uncertainty", "1-sigma [rad].", 11, nullptr, nullptr, 0x01, 1, 0, 0, 0, 0},
    {"valid_flags", "Valid flags.", 5, nullptr, nullptr, 0x01, 1, 0, 0, 0, 0},
};
const FieldInfo MetadataFor<commands_aiding::HeadingTrue>::value = {
    {"commands_aiding::HeadingTrue", "True Heading", "True heading measurement.", {5, parameters}},
    {0x13, 0x31}, 0x00, nullptr};

const ParameterInfo MetadataFor<commands_aiding::MagneticField>::parameters[5] = {
    {"time", "Time stamp.", 15, &MetadataFor<commands_aiding::Time>::value, nullptr, 0x01, 1, 0, 0, 0, 0},
    {"frame_id", "Aiding frame of the measurement.", 3, nullptr, nullptr, 0x01, 1, 0, 0, 0, 0},
    {"magnetic_field", "Field [gauss] in the frame of frame_id.", 15, &MetadataFor<norv::Vector3f>::value, nullptr, 0x01, 1, 0, 0, 0, 0},
    {"uncertainty", "1-sigma [gauss].", 15, &MetadataFor<norv::Vector3f>::value, nullptr, 0x01, 1, 0, 0, 0, 0},
    {"valid_flags", "Valid axes.", 14, &MetadataFor<commands_aiding::MagneticField::ValidFlags>::value, nullptr, 0x01, 1, 0, 0, 0, 0},
};
const FieldInfo MetadataFor<commands_aiding::MagneticField>::value = {
    {"commands_aiding::MagneticField", "Magnetic Field", "Magnetic field measurement.", {5, parameters}},
    {0x13, 0x32}, 0x00, nullptr};

const ParameterInfo MetadataFor<commands_aiding::Pressure>::parameters[5] = {
    {"time", "Time stamp.", 15, &MetadataFor<commands_aiding::Time>::value, nullptr, 0x01, 1, 0, 0, 0, 0},
    {"frame_id", "Aiding frame of the measurement.", 3, nullptr, nullptr, 0x01, 1, 0, 0, 0, 0},
    {"pressure", "Pressure [mbar].", 11, nullptr, nullptr, 0x01, 1, 0, 0, 0, 0},
    {"uncertainty", "1-sigma [mbar].", 11, nullptr, nullptr, 0x01, 1, 0, 0, 0, 0},
    {"valid_flags", "Valid flags.", 5, nullptr, nullptr, 0x01, 1, 0, 0, 0, 0},
};
const FieldInfo MetadataFor<commands_aiding::Pressure>::value = {
    {"commands_aiding::Pressure", "Pressure", "Pressure measurement.", {5, parameters}},
    {0x13, 0x33}, 0x00, nullptr};

const ParameterInfo MetadataFor<commands_aiding::FrameConfig::Response>::parameters[5] = {
    {"frame_id", "Frame number (up to 4).", 3, nullptr, nullptr, 0x9F, 1, 0, 0, 0, 0},
    {"format", "Form of the rotation.", 13, &MetadataFor<commands_aiding::FrameConfig::Format>::value, nullptr, 0x83, 1, 0, 0, 0, 0},
    {"tracking_enabled", "The filter also estimates errors of this frame.", 2, nullptr, nullptr, 0x01, 1, 0, 0, 0, 0},
    {"translation", "X, Y, Z [m].", 15, &MetadataFor<norv::Vector3f>::value, nullptr, 0x01, 1, 0, 0, 0, 0},
    {"rotation", "Rotation.", 16, &MetadataFor<commands_aiding::FrameConfig::Rotation>::value, nullptr, 0x01, 1, 0, 0, 0, 0},
};
const FieldInfo MetadataFor<commands_aiding::FrameConfig::Response>::value = {
    {"commands_aiding::FrameConfig::Response", "response", "", {5, parameters}},
    {0x13, 0x81}, 0x00, nullptr};

const ParameterInfo MetadataFor<commands_aiding::EchoControl::Response>::parameters[1] = {
    {"mode", "Mode.", 13, &MetadataFor<commands_aiding::EchoControl::Mode>::value, nullptr, 0x01, 1, 0, 0, 0, 0},
};
const FieldInfo MetadataFor<commands_aiding::EchoControl::Response>::value = {
    {"commands_aiding::EchoControl::Response", "response", "", {1, parameters}},
    {0x13, 0x9F}, 0x00, nullptr};

static const FieldInfo* const COMMANDS_AIDING_FIELDS[13] = {
    &MetadataFor<commands_aiding::FrameConfig>::value,
    &MetadataFor<commands_aiding::EchoControl>::value,
    &MetadataFor<commands_aiding::PosEcef>::value,
    &MetadataFor<commands_aiding::PosLlh>::value,
    &MetadataFor<commands_aiding::HeightAboveEllipsoid>::value,
    &MetadataFor<commands_aiding::VelEcef>::value,
    &MetadataFor<commands_aiding::VelNed>::value,
    &MetadataFor<commands_aiding::VelBodyFrame>::value,
    &MetadataFor<commands_aiding::HeadingTrue>::value,
    &MetadataFor<commands_aiding::MagneticField>::value,
    &MetadataFor<commands_aiding::Pressure>::value,
    &MetadataFor<commands_aiding::FrameConfig::Response>::value,
    &MetadataFor<commands_aiding::EchoControl::Response>::value,
};
const DescriptorSetInfo COMMANDS_AIDING = {0x13, "Aiding Commands", {13, COMMANDS_AIDING_FIELDS}};

} // namespace metadata
} // namespace norv
