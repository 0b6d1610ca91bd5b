// generated from protocol/definitions/commands_calibration.toml by protocol/definitions/generate.py — do not edit
#pragma once

#include "protocol/norv_definitions.h"
#include "protocol/generated/commands_calibration.h"
#include "protocol/generated/shared_metadata.h"

namespace norv {
namespace metadata {

template<>
struct MetadataFor<commands_calibration::NorvCalibrationStringId>
{
    static const EnumInfo                 value;
    static const EnumInfo::Entry entries[5];
};
template<>
struct MetadataFor<commands_calibration::SensorTest::SensorType>
{
    static const EnumInfo                 value;
    static const EnumInfo::Entry entries[4];
};
template<>
struct MetadataFor<commands_calibration::Enable>
{
    static const FieldInfo     value;
    static const ParameterInfo parameters[4];
};
template<>
struct MetadataFor<commands_calibration::ReadEeprom>
{
    static const FieldInfo     value;
    static const ParameterInfo parameters[1];
};
template<>
struct MetadataFor<commands_calibration::WriteEeprom>
{
    static const FieldInfo     value;
    static const ParameterInfo parameters[2];
};
template<>
struct MetadataFor<commands_calibration::ReadFirmwareVersion>
{
    static const FieldInfo     value;
};
template<>
struct MetadataFor<commands_calibration::ReadDeviceIdString>
{
    static const FieldInfo     value;
    static const ParameterInfo parameters[1];
};
template<>
struct MetadataFor<commands_calibration::WriteDeviceIdString>
{
    static const FieldInfo     value;
    static const ParameterInfo parameters[2];
};
template<>
struct MetadataFor<commands_calibration::SurveyedGyroMatrix>
{
    static const FieldInfo     value;
    static const ParameterInfo parameters[2];
};
template<>
struct MetadataFor<commands_calibration::SurveyedGyroOffset>
{
    static const FieldInfo     value;
    static const ParameterInfo parameters[2];
};
template<>
struct MetadataFor<commands_calibration::SurveyedAccelMatrix>
{
    static const FieldInfo     value;
    static const ParameterInfo parameters[2];
};
template<>
struct MetadataFor<commands_calibration::SurveyedAccelOffset>
{
    static const FieldInfo     value;
    static const ParameterInfo parameters[2];
};
template<>
struct MetadataFor<commands_calibration::MagCalOffset>
{
    static const FieldInfo     value;
    static const ParameterInfo parameters[4];
};
template<>
struct MetadataFor<commands_calibration::FactoryBits>
{
    static const FieldInfo     value;
    static const ParameterInfo parameters[2];
};
template<>
struct MetadataFor<commands_calibration::MessageFormat>
{
    static const FieldInfo     value;
    static const ParameterInfo parameters[3];
};
template<>
struct MetadataFor<commands_calibration::GyroTestOffset>
{
    static const FieldInfo     value;
    static const ParameterInfo parameters[5];
};
template<>
struct MetadataFor<commands_calibration::Tables>
{
    static const FieldInfo     value;
    static const ParameterInfo parameters[2];
};
template<>
struct MetadataFor<commands_calibration::AccelCoefficients>
{
    static const FieldInfo     value;
    static const ParameterInfo parameters[6];
};
template<>
struct MetadataFor<commands_calibration::GyroCoefficients>
{
    static const FieldInfo     value;
    static const ParameterInfo parameters[6];
};
template<>
struct MetadataFor<commands_calibration::MagCoefficients>
{
    static const FieldInfo     value;
    static const ParameterInfo parameters[6];
};
template<>
struct MetadataFor<commands_calibration::SensorTest>
{
    static const FieldInfo     value;
    static const ParameterInfo parameters[6];
};
template<>
struct MetadataFor<commands_calibration::ReadEeprom::Response>
{
    static const FieldInfo     value;
    static const ParameterInfo parameters[2];
};
template<>
struct MetadataFor<commands_calibration::ReadFirmwareVersion::Response>
{
    static const FieldInfo     value;
    static const ParameterInfo parameters[1];
};
template<>
struct MetadataFor<commands_calibration::ReadDeviceIdString::Response>
{
    static const FieldInfo     value;
    static const ParameterInfo parameters[2];
};
template<>
struct MetadataFor<commands_calibration::SurveyedGyroMatrix::Response>
{
    static const FieldInfo     value;
    static const ParameterInfo parameters[1];
};
template<>
struct MetadataFor<commands_calibration::SurveyedGyroOffset::Response>
{
    static const FieldInfo     value;
    static const ParameterInfo parameters[1];
};
template<>
struct MetadataFor<commands_calibration::SurveyedAccelMatrix::Response>
{
    static const FieldInfo     value;
    static const ParameterInfo parameters[1];
};
template<>
struct MetadataFor<commands_calibration::SurveyedAccelOffset::Response>
{
    static const FieldInfo     value;
    static const ParameterInfo parameters[1];
};
template<>
struct MetadataFor<commands_calibration::MagCalOffset::Response>
{
    static const FieldInfo     value;
    static const ParameterInfo parameters[3];
};
template<>
struct MetadataFor<commands_calibration::FactoryBits::Response>
{
    static const FieldInfo     value;
    static const ParameterInfo parameters[1];
};
template<>
struct MetadataFor<commands_calibration::MessageFormat::Response>
{
    static const FieldInfo     value;
    static const ParameterInfo parameters[2];
};
template<>
struct MetadataFor<commands_calibration::AccelCoefficients::Response>
{
    static const FieldInfo     value;
    static const ParameterInfo parameters[5];
};
template<>
struct MetadataFor<commands_calibration::GyroCoefficients::Response>
{
    static const FieldInfo     value;
    static const ParameterInfo parameters[5];
};
template<>
struct MetadataFor<commands_calibration::MagCoefficients::Response>
{
    static const FieldInfo     value;
    static const ParameterInfo parameters[5];
};
template<>
struct MetadataFor<commands_calibration::SensorTest::Response>
{
    static const FieldInfo     value;
    static const ParameterInfo parameters[5];
};
extern const DescriptorSetInfo FULL_COMMANDS_CALIBRATION;

} // namespace metadata
} // namespace norv
