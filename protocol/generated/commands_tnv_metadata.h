// generated from protocol/definitions/commands_tnv.toml by protocol/definitions/generate.py — do not edit
#pragma once

#include "protocol/norv_definitions.h"
#include "protocol/generated/commands_tnv.h"
#include "protocol/generated/shared_metadata.h"

namespace norv {
namespace metadata {

template<>
struct MetadataFor<commands_tnv::NmeaMessage>
{
    static const StructInfo    value;
    static const ParameterInfo parameters[4];
};
template<>
struct MetadataFor<commands_tnv::NmeaMessage::MessageID>
{
    static const EnumInfo                 value;
    static const EnumInfo::Entry entries[10];
};
template<>
struct MetadataFor<commands_tnv::NmeaMessage::TalkerID>
{
    static const EnumInfo                 value;
    static const EnumInfo::Entry entries[5];
};
template<>
struct MetadataFor<commands_tnv::SensorRangeType>
{
    static const EnumInfo                 value;
    static const EnumInfo::Entry entries[5];
};
template<>
struct MetadataFor<commands_tnv::FactoryStreaming::Action>
{
    static const EnumInfo                 value;
    static const EnumInfo::Entry entries[3];
};
template<>
struct MetadataFor<commands_tnv::ConstellationSettings::ConstellationId>
{
    static const EnumInfo                 value;
    static const EnumInfo::Entry entries[6];
};
template<>
struct MetadataFor<commands_tnv::ConstellationSettings::OptionFlags>
{
    static const BitfieldInfo                 value;
    static const EnumInfo::Entry entries[1];
};
template<>
struct MetadataFor<commands_tnv::ConstellationSettings::Settings>
{
    static const StructInfo    value;
    static const ParameterInfo parameters[5];
};
template<>
struct MetadataFor<commands_tnv::GnssSbasSettings::SBASOptions>
{
    static const BitfieldInfo                 value;
    static const EnumInfo::Entry entries[3];
};
template<>
struct MetadataFor<commands_tnv::GnssAssistedFix::AssistedFixOption>
{
    static const EnumInfo                 value;
    static const EnumInfo::Entry entries[2];
};
template<>
struct MetadataFor<commands_tnv::PpsSource::Source>
{
    static const EnumInfo                 value;
    static const EnumInfo::Entry entries[5];
};
template<>
struct MetadataFor<commands_tnv::GetEventSupport::Query>
{
    static const EnumInfo                 value;
    static const EnumInfo::Entry entries[2];
};
template<>
struct MetadataFor<commands_tnv::GetEventSupport::Info>
{
    static const StructInfo    value;
    static const ParameterInfo parameters[2];
};
template<>
struct MetadataFor<commands_tnv::EventControl::Mode>
{
    static const EnumInfo                 value;
    static const EnumInfo::Entry entries[4];
};
template<>
struct MetadataFor<commands_tnv::GetEventTriggerStatus::Status>
{
    static const BitfieldInfo                 value;
    static const EnumInfo::Entry entries[3];
};
template<>
struct MetadataFor<commands_tnv::GetEventTriggerStatus::Entry>
{
    static const StructInfo    value;
    static const ParameterInfo parameters[2];
};
template<>
struct MetadataFor<commands_tnv::GetEventActionStatus::Entry>
{
    static const StructInfo    value;
    static const ParameterInfo parameters[2];
};
template<>
struct MetadataFor<commands_tnv::EventTrigger::Type>
{
    static const EnumInfo                 value;
    static const EnumInfo::Entry entries[4];
};
template<>
struct MetadataFor<commands_tnv::EventTrigger::GpioParams>
{
    static const StructInfo    value;
    static const ParameterInfo parameters[2];
};
template<>
struct MetadataFor<commands_tnv::EventTrigger::GpioParams::Mode>
{
    static const EnumInfo                 value;
    static const EnumInfo::Entry entries[4];
};
template<>
struct MetadataFor<commands_tnv::EventTrigger::ThresholdParams>
{
    static const StructInfo    value;
    static const ParameterInfo parameters[8];
};
template<>
struct MetadataFor<commands_tnv::EventTrigger::ThresholdParams::Type>
{
    static const EnumInfo                 value;
    static const EnumInfo::Entry entries[2];
};
template<>
struct MetadataFor<commands_tnv::EventTrigger::CombinationParams>
{
    static const StructInfo    value;
    static const ParameterInfo parameters[2];
};
template<>
struct MetadataFor<commands_tnv::EventTrigger::Parameters>
{
    static const StructInfo    value;
    static const ParameterInfo parameters[3];
};
template<>
struct MetadataFor<commands_tnv::EventAction::Type>
{
    static const EnumInfo                 value;
    static const EnumInfo::Entry entries[3];
};
template<>
struct MetadataFor<commands_tnv::EventAction::GpioParams>
{
    static const StructInfo    value;
    static const ParameterInfo parameters[2];
};
template<>
struct MetadataFor<commands_tnv::EventAction::GpioParams::Mode>
{
    static const EnumInfo                 value;
    static const EnumInfo::Entry entries[6];
};
template<>
struct MetadataFor<commands_tnv::EventAction::MessageParams>
{
    static const StructInfo    value;
    static const ParameterInfo parameters[4];
};
template<>
struct MetadataFor<commands_tnv::EventAction::Parameters>
{
    static const StructInfo    value;
    static const ParameterInfo parameters[2];
};
template<>
struct MetadataFor<commands_tnv::GpioConfig::Feature>
{
    static const EnumInfo                 value;
    static const EnumInfo::Entry entries[6];
};
template<>
struct MetadataFor<commands_tnv::GpioConfig::Behavior>
{
    static const EnumInfo                 value;
    static const EnumInfo::Entry entries[15];
};
template<>
struct MetadataFor<commands_tnv::GpioConfig::PinMode>
{
    static const BitfieldInfo                 value;
    static const EnumInfo::Entry entries[3];
};
template<>
struct MetadataFor<commands_tnv::Odometer::Mode>
{
    static const EnumInfo                 value;
    static const EnumInfo::Entry entries[2];
};
template<>
struct MetadataFor<commands_tnv::CalibratedSensorRanges::Entry>
{
    static const StructInfo    value;
    static const ParameterInfo parameters[2];
};
template<>
struct MetadataFor<commands_tnv::PollImuMessage>
{
    static const FieldInfo     value;
    static const ParameterInfo parameters[3];
};
template<>
struct MetadataFor<commands_tnv::PollGnssMessage>
{
    static const FieldInfo     value;
    static const ParameterInfo parameters[3];
};
template<>
struct MetadataFor<commands_tnv::PollFilterMessage>
{
    static const FieldInfo     value;
    static const ParameterInfo parameters[3];
};
template<>
struct MetadataFor<commands_tnv::NmeaPollData>
{
    static const FieldInfo     value;
    static const ParameterInfo parameters[3];
};
template<>
struct MetadataFor<commands_tnv::ImuGetBaseRate>
{
    static const FieldInfo     value;
};
template<>
struct MetadataFor<commands_tnv::GnssGetBaseRate>
{
    static const FieldInfo     value;
};
template<>
struct MetadataFor<commands_tnv::ImuMessageFormat>
{
    static const FieldInfo     value;
    static const ParameterInfo parameters[3];
};
template<>
struct MetadataFor<commands_tnv::GnssMessageFormat>
{
    static const FieldInfo     value;
    static const ParameterInfo parameters[3];
};
template<>
struct MetadataFor<commands_tnv::FilterMessageFormat>
{
    static const FieldInfo     value;
    static const ParameterInfo parameters[3];
};
template<>
struct MetadataFor<commands_tnv::FilterGetBaseRate>
{
    static const FieldInfo     value;
};
template<>
struct MetadataFor<commands_tnv::NmeaMessageFormat>
{
    static const FieldInfo     value;
    static const ParameterInfo parameters[3];
};
template<>
struct MetadataFor<commands_tnv::PollData>
{
    static const FieldInfo     value;
    static const ParameterInfo parameters[4];
};
template<>
struct MetadataFor<commands_tnv::GetBaseRate>
{
    static const FieldInfo     value;
    static const ParameterInfo parameters[1];
};
template<>
struct MetadataFor<commands_tnv::MessageFormat>
{
    static const FieldInfo     value;
    static const ParameterInfo parameters[4];
};
template<>
struct MetadataFor<commands_tnv::FactoryStreaming>
{
    static const FieldInfo     value;
    static const ParameterInfo parameters[2];
};
template<>
struct MetadataFor<commands_tnv::DatastreamControl>
{
    static const FieldInfo     value;
    static const ParameterInfo parameters[3];
};
template<>
struct MetadataFor<commands_tnv::ConstellationSettings>
{
    static const FieldInfo     value;
    static const ParameterInfo parameters[4];
};
template<>
struct MetadataFor<commands_tnv::GnssSbasSettings>
{
    static const FieldInfo     value;
    static const ParameterInfo parameters[5];
};
template<>
struct MetadataFor<commands_tnv::GnssAssistedFix>
{
    static const FieldInfo     value;
    static const ParameterInfo parameters[3];
};
template<>
struct MetadataFor<commands_tnv::GnssTimeAssistance>
{
    static const FieldInfo     value;
    static const ParameterInfo parameters[4];
};
template<>
struct MetadataFor<commands_tnv::PpsSource>
{
    static const FieldInfo     value;
    static const ParameterInfo parameters[2];
};
template<>
struct MetadataFor<commands_tnv::PpsPeriod>
{
    static const FieldInfo     value;
    static const ParameterInfo parameters[4];
};
template<>
struct MetadataFor<commands_tnv::GetEventSupport>
{
    static const FieldInfo     value;
    static const ParameterInfo parameters[1];
};
template<>
struct MetadataFor<commands_tnv::EventControl>
{
    static const FieldInfo     value;
    static const ParameterInfo parameters[3];
};
template<>
struct MetadataFor<commands_tnv::GetEventTriggerStatus>
{
    static const FieldInfo     value;
    static const ParameterInfo parameters[2];
};
template<>
struct MetadataFor<commands_tnv::GetEventActionStatus>
{
    static const FieldInfo     value;
    static const ParameterInfo parameters[2];
};
template<>
struct MetadataFor<commands_tnv::EventTrigger>
{
    static const FieldInfo     value;
    static const ParameterInfo parameters[4];
};
template<>
struct MetadataFor<commands_tnv::EventAction>
{
    static const FieldInfo     value;
    static const ParameterInfo parameters[5];
};
template<>
struct MetadataFor<commands_tnv::DeviceSettings>
{
    static const FieldInfo     value;
    static const ParameterInfo parameters[1];
};
template<>
struct MetadataFor<commands_tnv::Sensor2VehicleTransformEuler>
{
    static const FieldInfo     value;
    static const ParameterInfo parameters[4];
};
template<>
struct MetadataFor<commands_tnv::Sensor2VehicleTransformQuaternion>
{
    static const FieldInfo     value;
    static const ParameterInfo parameters[2];
};
template<>
struct MetadataFor<commands_tnv::Sensor2VehicleTransformDcm>
{
    static const FieldInfo     value;
    static const ParameterInfo parameters[2];
};
template<>
struct MetadataFor<commands_tnv::AccelBias>
{
    static const FieldInfo     value;
    static const ParameterInfo parameters[2];
};
template<>
struct MetadataFor<commands_tnv::GyroBias>
{
    static const FieldInfo     value;
    static const ParameterInfo parameters[2];
};
template<>
struct MetadataFor<commands_tnv::CaptureGyroBias>
{
    static const FieldInfo     value;
    static const ParameterInfo parameters[1];
};
template<>
struct MetadataFor<commands_tnv::MagHardIronOffset>
{
    static const FieldInfo     value;
    static const ParameterInfo parameters[2];
};
template<>
struct MetadataFor<commands_tnv::MagSoftIronMatrix>
{
    static const FieldInfo     value;
    static const ParameterInfo parameters[2];
};
template<>
struct MetadataFor<commands_tnv::ConingScullingEnable>
{
    static const FieldInfo     value;
    static const ParameterInfo parameters[2];
};
template<>
struct MetadataFor<commands_tnv::UartBaudrate>
{
    static const FieldInfo     value;
    static const ParameterInfo parameters[2];
};
template<>
struct MetadataFor<commands_tnv::GpioConfig>
{
    static const FieldInfo     value;
    static const ParameterInfo parameters[5];
};
template<>
struct MetadataFor<commands_tnv::GpioState>
{
    static const FieldInfo     value;
    static const ParameterInfo parameters[3];
};
template<>
struct MetadataFor<commands_tnv::Odometer>
{
    static const FieldInfo     value;
    static const ParameterInfo parameters[4];
};
template<>
struct MetadataFor<commands_tnv::ImuLowpassFilter>
{
    static const FieldInfo     value;
    static const ParameterInfo parameters[6];
};
template<>
struct MetadataFor<commands_tnv::ComplementaryFilter>
{
    static const FieldInfo     value;
    static const ParameterInfo parameters[5];
};
template<>
struct MetadataFor<commands_tnv::SensorRange>
{
    static const FieldInfo     value;
    static const ParameterInfo parameters[3];
};
template<>
struct MetadataFor<commands_tnv::CalibratedSensorRanges>
{
    static const FieldInfo     value;
    static const ParameterInfo parameters[1];
};
template<>
struct MetadataFor<commands_tnv::LowpassFilter>
{
    static const FieldInfo     value;
    static const ParameterInfo parameters[6];
};
template<>
struct MetadataFor<commands_tnv::DeviceStatus>
{
    static const FieldInfo     value;
    static const ParameterInfo parameters[2];
};
template<>
struct MetadataFor<commands_tnv::ImuMessageFormat::Response>
{
    static const FieldInfo     value;
    static const ParameterInfo parameters[2];
};
template<>
struct MetadataFor<commands_tnv::GnssMessageFormat::Response>
{
    static const FieldInfo     value;
    static const ParameterInfo parameters[2];
};
template<>
struct MetadataFor<commands_tnv::FilterMessageFormat::Response>
{
    static const FieldInfo     value;
    static const ParameterInfo parameters[2];
};
template<>
struct MetadataFor<commands_tnv::ImuGetBaseRate::Response>
{
    static const FieldInfo     value;
    static const ParameterInfo parameters[1];
};
template<>
struct MetadataFor<commands_tnv::GnssGetBaseRate::Response>
{
    static const FieldInfo     value;
    static const ParameterInfo parameters[1];
};
template<>
struct MetadataFor<commands_tnv::DatastreamControl::Response>
{
    static const FieldInfo     value;
    static const ParameterInfo parameters[2];
};
template<>
struct MetadataFor<commands_tnv::UartBaudrate::Response>
{
    static const FieldInfo     value;
    static const ParameterInfo parameters[1];
};
template<>
struct MetadataFor<commands_tnv::FilterGetBaseRate::Response>
{
    static const FieldInfo     value;
    static const ParameterInfo parameters[1];
};
template<>
struct MetadataFor<commands_tnv::ImuLowpassFilter::Response>
{
    static const FieldInfo     value;
    static const ParameterInfo parameters[5];
};
template<>
struct MetadataFor<commands_tnv::NmeaMessageFormat::Response>
{
    static const FieldInfo     value;
    static const ParameterInfo parameters[2];
};
template<>
struct MetadataFor<commands_tnv::GetBaseRate::Response>
{
    static const FieldInfo     value;
    static const ParameterInfo parameters[2];
};
template<>
struct MetadataFor<commands_tnv::MessageFormat::Response>
{
    static const FieldInfo     value;
    static const ParameterInfo parameters[3];
};
template<>
struct MetadataFor<commands_tnv::DeviceStatus::Response>
{
    static const FieldInfo     value;
    static const ParameterInfo parameters[4];
};
template<>
struct MetadataFor<commands_tnv::ComplementaryFilter::Response>
{
    static const FieldInfo     value;
    static const ParameterInfo parameters[4];
};
template<>
struct MetadataFor<commands_tnv::AccelBias::Response>
{
    static const FieldInfo     value;
    static const ParameterInfo parameters[1];
};
template<>
struct MetadataFor<commands_tnv::GyroBias::Response>
{
    static const FieldInfo     value;
    static const ParameterInfo parameters[1];
};
template<>
struct MetadataFor<commands_tnv::CaptureGyroBias::Response>
{
    static const FieldInfo     value;
    static const ParameterInfo parameters[1];
};
template<>
struct MetadataFor<commands_tnv::MagHardIronOffset::Response>
{
    static const FieldInfo     value;
    static const ParameterInfo parameters[1];
};
template<>
struct MetadataFor<commands_tnv::MagSoftIronMatrix::Response>
{
    static const FieldInfo     value;
    static const ParameterInfo parameters[1];
};
template<>
struct MetadataFor<commands_tnv::ConingScullingEnable::Response>
{
    static const FieldInfo     value;
    static const ParameterInfo parameters[1];
};
template<>
struct MetadataFor<commands_tnv::ConstellationSettings::Response>
{
    static const FieldInfo     value;
    static const ParameterInfo parameters[4];
};
template<>
struct MetadataFor<commands_tnv::GnssSbasSettings::Response>
{
    static const FieldInfo     value;
    static const ParameterInfo parameters[4];
};
template<>
struct MetadataFor<commands_tnv::GnssAssistedFix::Response>
{
    static const FieldInfo     value;
    static const ParameterInfo parameters[2];
};
template<>
struct MetadataFor<commands_tnv::GnssTimeAssistance::Response>
{
    static const FieldInfo     value;
    static const ParameterInfo parameters[3];
};
template<>
struct MetadataFor<commands_tnv::PpsSource::Response>
{
    static const FieldInfo     value;
    static const ParameterInfo parameters[1];
};
template<>
struct MetadataFor<commands_tnv::PpsPeriod::Response>
{
    static const FieldInfo     value;
    static const ParameterInfo parameters[3];
};
template<>
struct MetadataFor<commands_tnv::Sensor2VehicleTransformEuler::Response>
{
    static const FieldInfo     value;
    static const ParameterInfo parameters[3];
};
template<>
struct MetadataFor<commands_tnv::Sensor2VehicleTransformQuaternion::Response>
{
    static const FieldInfo     value;
    static const ParameterInfo parameters[1];
};
template<>
struct MetadataFor<commands_tnv::Sensor2VehicleTransformDcm::Response>
{
    static const FieldInfo     value;
    static const ParameterInfo parameters[1];
};
template<>
struct MetadataFor<commands_tnv::GetEventSupport::Response>
{
    static const FieldInfo     value;
    static const ParameterInfo parameters[4];
};
template<>
struct MetadataFor<commands_tnv::EventControl::Response>
{
    static const FieldInfo     value;
    static const ParameterInfo parameters[2];
};
template<>
struct MetadataFor<commands_tnv::GetEventTriggerStatus::Response>
{
    static const FieldInfo     value;
    static const ParameterInfo parameters[2];
};
template<>
struct MetadataFor<commands_tnv::GetEventActionStatus::Response>
{
    static const FieldInfo     value;
    static const ParameterInfo parameters[2];
};
template<>
struct MetadataFor<commands_tnv::EventTrigger::Response>
{
    static const FieldInfo     value;
    static const ParameterInfo parameters[3];
};
template<>
struct MetadataFor<commands_tnv::EventAction::Response>
{
    static const FieldInfo     value;
    static const ParameterInfo parameters[4];
};
template<>
struct MetadataFor<commands_tnv::GpioConfig::Response>
{
    static const FieldInfo     value;
    static const ParameterInfo parameters[4];
};
template<>
struct MetadataFor<commands_tnv::GpioState::Response>
{
    static const FieldInfo     value;
    static const ParameterInfo parameters[2];
};
template<>
struct MetadataFor<commands_tnv::Odometer::Response>
{
    static const FieldInfo     value;
    static const ParameterInfo parameters[3];
};
template<>
struct MetadataFor<commands_tnv::SensorRange::Response>
{
    static const FieldInfo     value;
    static const ParameterInfo parameters[2];
};
template<>
struct MetadataFor<commands_tnv::CalibratedSensorRanges::Response>
{
    static const FieldInfo     value;
    static const ParameterInfo parameters[3];
};
template<>
struct MetadataFor<commands_tnv::LowpassFilter::Response>
{
    static const FieldInfo     value;
    static const ParameterInfo parameters[5];
};
extern const DescriptorSetInfo COMMANDS_TNV;
extern const DescriptorSetInfo FULL_COMMANDS_TNV;

} // namespace metadata
} // namespace norv
