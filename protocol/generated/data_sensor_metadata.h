// generated from protocol/definitions/data_sensor.toml by protocol/definitions/generate.py — do not edit
#pragma once

#include "protocol/norv_definitions.h"
#include "protocol/generated/data_sensor.h"
#include "protocol/generated/shared_metadata.h"

namespace norv {
namespace metadata {

template<>
struct MetadataFor<data_sensor::GpsTimestamp::ValidFlags>
{
    static const BitfieldInfo                 value;
    static const EnumInfo::Entry entries[5];
};
template<>
struct MetadataFor<data_sensor::OverrangeStatus::Status>
{
    static const BitfieldInfo                 value;
    static const EnumInfo::Entry entries[10];
};
template<>
struct MetadataFor<data_sensor::RawAccel>
{
    static const FieldInfo     value;
    static const ParameterInfo parameters[1];
};
template<>
struct MetadataFor<data_sensor::RawGyro>
{
    static const FieldInfo     value;
    static const ParameterInfo parameters[1];
};
template<>
struct MetadataFor<data_sensor::RawMag>
{
    static const FieldInfo     value;
    static const ParameterInfo parameters[1];
};
template<>
struct MetadataFor<data_sensor::ScaledAccel>
{
    static const FieldInfo     value;
    static const ParameterInfo parameters[1];
};
template<>
struct MetadataFor<data_sensor::ScaledGyro>
{
    static const FieldInfo     value;
    static const ParameterInfo parameters[1];
};
template<>
struct MetadataFor<data_sensor::ScaledMag>
{
    static const FieldInfo     value;
    static const ParameterInfo parameters[1];
};
template<>
struct MetadataFor<data_sensor::DeltaTheta>
{
    static const FieldInfo     value;
    static const ParameterInfo parameters[1];
};
template<>
struct MetadataFor<data_sensor::DeltaVelocity>
{
    static const FieldInfo     value;
    static const ParameterInfo parameters[1];
};
template<>
struct MetadataFor<data_sensor::CompOrientationMatrix>
{
    static const FieldInfo     value;
    static const ParameterInfo parameters[1];
};
template<>
struct MetadataFor<data_sensor::CompQuaternion>
{
    static const FieldInfo     value;
    static const ParameterInfo parameters[1];
};
template<>
struct MetadataFor<data_sensor::CompOrientationUpdateMatrix>
{
    static const FieldInfo     value;
    static const ParameterInfo parameters[1];
};
template<>
struct MetadataFor<data_sensor::CompEulerAngles>
{
    static const FieldInfo     value;
    static const ParameterInfo parameters[3];
};
template<>
struct MetadataFor<data_sensor::OrientationRawTemp>
{
    static const FieldInfo     value;
    static const ParameterInfo parameters[1];
};
template<>
struct MetadataFor<data_sensor::InternalTimestamp>
{
    static const FieldInfo     value;
    static const ParameterInfo parameters[1];
};
template<>
struct MetadataFor<data_sensor::PpsTimestamp>
{
    static const FieldInfo     value;
    static const ParameterInfo parameters[2];
};
template<>
struct MetadataFor<data_sensor::NorthVector>
{
    static const FieldInfo     value;
    static const ParameterInfo parameters[1];
};
template<>
struct MetadataFor<data_sensor::UpVector>
{
    static const FieldInfo     value;
    static const ParameterInfo parameters[1];
};
template<>
struct MetadataFor<data_sensor::GpsTimestamp>
{
    static const FieldInfo     value;
    static const ParameterInfo parameters[3];
};
template<>
struct MetadataFor<data_sensor::TemperatureAbs>
{
    static const FieldInfo     value;
    static const ParameterInfo parameters[3];
};
template<>
struct MetadataFor<data_sensor::RawPressure>
{
    static const FieldInfo     value;
    static const ParameterInfo parameters[1];
};
template<>
struct MetadataFor<data_sensor::ScaledPressure>
{
    static const FieldInfo     value;
    static const ParameterInfo parameters[1];
};
template<>
struct MetadataFor<data_sensor::OverrangeStatus>
{
    static const FieldInfo     value;
    static const ParameterInfo parameters[1];
};
template<>
struct MetadataFor<data_sensor::OdometerData>
{
    static const FieldInfo     value;
    static const ParameterInfo parameters[3];
};
extern const DescriptorSetInfo DATA_SENSOR;

} // namespace metadata
} // namespace norv
