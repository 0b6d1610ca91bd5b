// generated from protocol/definitions/commands_filter.toml by protocol/definitions/generate.py — do not edit
#pragma once

#include "protocol/norv_definitions.h"
#include "protocol/generated/commands_filter.h"
#include "protocol/generated/shared_metadata.h"

namespace norv {
namespace metadata {

template<>
struct MetadataFor<commands_filter::FilterReferenceFrame>
{
    static const EnumInfo                 value;
    static const EnumInfo::Entry entries[2];
};
template<>
struct MetadataFor<commands_filter::FilterMagParamSource>
{
    static const EnumInfo                 value;
    static const EnumInfo::Entry entries[3];
};
template<>
struct MetadataFor<commands_filter::FilterAdaptiveMeasurement>
{
    static const EnumInfo                 value;
    static const EnumInfo::Entry entries[3];
};
template<>
struct MetadataFor<commands_filter::VehicleDynamicsMode::DynamicsMode>
{
    static const EnumInfo                 value;
    static const EnumInfo::Entry entries[4];
};
template<>
struct MetadataFor<commands_filter::EstimationControl::EnableFlags>
{
    static const BitfieldInfo                 value;
    static const EnumInfo::Entry entries[7];
};
template<>
struct MetadataFor<commands_filter::TareOrientation::NorvTareAxes>
{
    static const BitfieldInfo                 value;
    static const EnumInfo::Entry entries[3];
};
template<>
struct MetadataFor<commands_filter::InitializationConfiguration::InitialConditionSource>
{
    static const EnumInfo                 value;
    static const EnumInfo::Entry entries[4];
};
template<>
struct MetadataFor<commands_filter::InitializationConfiguration::AlignmentSelector>
{
    static const BitfieldInfo                 value;
    static const EnumInfo::Entry entries[4];
};
template<>
struct MetadataFor<commands_filter::GnssSource::Source>
{
    static const EnumInfo                 value;
    static const EnumInfo::Entry entries[4];
};
template<>
struct MetadataFor<commands_filter::HeadingSource::Source>
{
    static const EnumInfo                 value;
    static const EnumInfo::Entry entries[8];
};
template<>
struct MetadataFor<commands_filter::AltitudeAiding::AidingSelector>
{
    static const EnumInfo                 value;
    static const EnumInfo::Entry entries[2];
};
template<>
struct MetadataFor<commands_filter::PitchRollAiding::AidingSource>
{
    static const EnumInfo                 value;
    static const EnumInfo::Entry entries[2];
};
template<>
struct MetadataFor<commands_filter::AidingMeasurementEnable::AidingSource>
{
    static const EnumInfo                 value;
    static const EnumInfo::Entry entries[10];
};
template<>
struct MetadataFor<commands_filter::RefPointLeverArm::ReferencePointSelector>
{
    static const EnumInfo                 value;
    static const EnumInfo::Entry entries[1];
};
template<>
struct MetadataFor<commands_filter::Reset>
{
    static const FieldInfo     value;
};
template<>
struct MetadataFor<commands_filter::SetInitialAttitude>
{
    static const FieldInfo     value;
    static const ParameterInfo parameters[3];
};
template<>
struct MetadataFor<commands_filter::SetInitialHeading>
{
    static const FieldInfo     value;
    static const ParameterInfo parameters[1];
};
template<>
struct MetadataFor<commands_filter::Run>
{
    static const FieldInfo     value;
};
template<>
struct MetadataFor<commands_filter::VehicleDynamicsMode>
{
    static const FieldInfo     value;
    static const ParameterInfo parameters[2];
};
template<>
struct MetadataFor<commands_filter::SensorToVehicleRotationEuler>
{
    static const FieldInfo     value;
    static const ParameterInfo parameters[4];
};
template<>
struct MetadataFor<commands_filter::SensorToVehicleOffset>
{
    static const FieldInfo     value;
    static const ParameterInfo parameters[2];
};
template<>
struct MetadataFor<commands_filter::AntennaOffset>
{
    static const FieldInfo     value;
    static const ParameterInfo parameters[2];
};
template<>
struct MetadataFor<commands_filter::EstimationControl>
{
    static const FieldInfo     value;
    static const ParameterInfo parameters[2];
};
template<>
struct MetadataFor<commands_filter::GnssSource>
{
    static const FieldInfo     value;
    static const ParameterInfo parameters[2];
};
template<>
struct MetadataFor<commands_filter::ExternalGnssUpdate>
{
    static const FieldInfo     value;
    static const ParameterInfo parameters[8];
};
template<>
struct MetadataFor<commands_filter::ExternalHeadingUpdate>
{
    static const FieldInfo     value;
    static const ParameterInfo parameters[3];
};
template<>
struct MetadataFor<commands_filter::HeadingSource>
{
    static const FieldInfo     value;
    static const ParameterInfo parameters[2];
};
template<>
struct MetadataFor<commands_filter::AutoInitControl>
{
    static const FieldInfo     value;
    static const ParameterInfo parameters[2];
};
template<>
struct MetadataFor<commands_filter::AccelNoise>
{
    static const FieldInfo     value;
    static const ParameterInfo parameters[2];
};
template<>
struct MetadataFor<commands_filter::GyroNoise>
{
    static const FieldInfo     value;
    static const ParameterInfo parameters[2];
};
template<>
struct MetadataFor<commands_filter::AccelBiasModel>
{
    static const FieldInfo     value;
    static const ParameterInfo parameters[3];
};
template<>
struct MetadataFor<commands_filter::GyroBiasModel>
{
    static const FieldInfo     value;
    static const ParameterInfo parameters[3];
};
template<>
struct MetadataFor<commands_filter::AutoZupt>
{
    static const FieldInfo     value;
    static const ParameterInfo parameters[3];
};
template<>
struct MetadataFor<commands_filter::ExternalHeadingUpdateWithTime>
{
    static const FieldInfo     value;
    static const ParameterInfo parameters[5];
};
template<>
struct MetadataFor<commands_filter::AutoAngularZupt>
{
    static const FieldInfo     value;
    static const ParameterInfo parameters[3];
};
template<>
struct MetadataFor<commands_filter::TareOrientation>
{
    static const FieldInfo     value;
    static const ParameterInfo parameters[2];
};
template<>
struct MetadataFor<commands_filter::CommandedZupt>
{
    static const FieldInfo     value;
};
template<>
struct MetadataFor<commands_filter::CommandedAngularZupt>
{
    static const FieldInfo     value;
};
template<>
struct MetadataFor<commands_filter::ReferencePosition>
{
    static const FieldInfo     value;
    static const ParameterInfo parameters[5];
};
template<>
struct MetadataFor<commands_filter::MagCaptureAutoCal>
{
    static const FieldInfo     value;
    static const ParameterInfo parameters[1];
};
template<>
struct MetadataFor<commands_filter::GravityNoise>
{
    static const FieldInfo     value;
    static const ParameterInfo parameters[2];
};
template<>
struct MetadataFor<commands_filter::PressureAltitudeNoise>
{
    static const FieldInfo     value;
    static const ParameterInfo parameters[2];
};
template<>
struct MetadataFor<commands_filter::HardIronOffsetNoise>
{
    static const FieldInfo     value;
    static const ParameterInfo parameters[2];
};
template<>
struct MetadataFor<commands_filter::SoftIronMatrixNoise>
{
    static const FieldInfo     value;
    static const ParameterInfo parameters[2];
};
template<>
struct MetadataFor<commands_filter::MagNoise>
{
    static const FieldInfo     value;
    static const ParameterInfo parameters[2];
};
template<>
struct MetadataFor<commands_filter::MagneticDeclinationSource>
{
    static const FieldInfo     value;
    static const ParameterInfo parameters[3];
};
template<>
struct MetadataFor<commands_filter::AccelMagnitudeErrorAdaptiveMeasurement>
{
    static const FieldInfo     value;
    static const ParameterInfo parameters[8];
};
template<>
struct MetadataFor<commands_filter::MagMagnitudeErrorAdaptiveMeasurement>
{
    static const FieldInfo     value;
    static const ParameterInfo parameters[8];
};
template<>
struct MetadataFor<commands_filter::MagDipAngleErrorAdaptiveMeasurement>
{
    static const FieldInfo     value;
    static const ParameterInfo parameters[6];
};
template<>
struct MetadataFor<commands_filter::AltitudeAiding>
{
    static const FieldInfo     value;
    static const ParameterInfo parameters[2];
};
template<>
struct MetadataFor<commands_filter::PitchRollAiding>
{
    static const FieldInfo     value;
    static const ParameterInfo parameters[2];
};
template<>
struct MetadataFor<commands_filter::InclinationSource>
{
    static const FieldInfo     value;
    static const ParameterInfo parameters[3];
};
template<>
struct MetadataFor<commands_filter::MagFieldMagnitudeSource>
{
    static const FieldInfo     value;
    static const ParameterInfo parameters[3];
};
template<>
struct MetadataFor<commands_filter::SensorToVehicleRotationDcm>
{
    static const FieldInfo     value;
    static const ParameterInfo parameters[2];
};
template<>
struct MetadataFor<commands_filter::SensorToVehicleRotationQuaternion>
{
    static const FieldInfo     value;
    static const ParameterInfo parameters[2];
};
template<>
struct MetadataFor<commands_filter::AidingMeasurementEnable>
{
    static const FieldInfo     value;
    static const ParameterInfo parameters[3];
};
template<>
struct MetadataFor<commands_filter::KinematicConstraint>
{
    static const FieldInfo     value;
    static const ParameterInfo parameters[4];
};
template<>
struct MetadataFor<commands_filter::InitializationConfiguration>
{
    static const FieldInfo     value;
    static const ParameterInfo parameters[10];
};
template<>
struct MetadataFor<commands_filter::AdaptiveFilterOptions>
{
    static const FieldInfo     value;
    static const ParameterInfo parameters[3];
};
template<>
struct MetadataFor<commands_filter::MultiAntennaOffset>
{
    static const FieldInfo     value;
    static const ParameterInfo parameters[3];
};
template<>
struct MetadataFor<commands_filter::RelPosConfiguration>
{
    static const FieldInfo     value;
    static const ParameterInfo parameters[4];
};
template<>
struct MetadataFor<commands_filter::RefPointLeverArm>
{
    static const FieldInfo     value;
    static const ParameterInfo parameters[3];
};
template<>
struct MetadataFor<commands_filter::SpeedMeasurement>
{
    static const FieldInfo     value;
    static const ParameterInfo parameters[4];
};
template<>
struct MetadataFor<commands_filter::SpeedLeverArm>
{
    static const FieldInfo     value;
    static const ParameterInfo parameters[3];
};
template<>
struct MetadataFor<commands_filter::VerticalGyroConstraintControl>
{
    static const FieldInfo     value;
    static const ParameterInfo parameters[2];
};
template<>
struct MetadataFor<commands_filter::WheeledVehicleConstraintControl>
{
    static const FieldInfo     value;
    static const ParameterInfo parameters[2];
};
template<>
struct MetadataFor<commands_filter::GnssAntennaCalControl>
{
    static const FieldInfo     value;
    static const ParameterInfo parameters[3];
};
template<>
struct MetadataFor<commands_filter::VehicleDynamicsMode::Response>
{
    static const FieldInfo     value;
    static const ParameterInfo parameters[1];
};
template<>
struct MetadataFor<commands_filter::SensorToVehicleRotationEuler::Response>
{
    static const FieldInfo     value;
    static const ParameterInfo parameters[3];
};
template<>
struct MetadataFor<commands_filter::SensorToVehicleOffset::Response>
{
    static const FieldInfo     value;
    static const ParameterInfo parameters[1];
};
template<>
struct MetadataFor<commands_filter::AntennaOffset::Response>
{
    static const FieldInfo     value;
    static const ParameterInfo parameters[1];
};
template<>
struct MetadataFor<commands_filter::EstimationControl::Response>
{
    static const FieldInfo     value;
    static const ParameterInfo parameters[1];
};
template<>
struct MetadataFor<commands_filter::GnssSource::Response>
{
    static const FieldInfo     value;
    static const ParameterInfo parameters[1];
};
template<>
struct MetadataFor<commands_filter::HeadingSource::Response>
{
    static const FieldInfo     value;
    static const ParameterInfo parameters[1];
};
template<>
struct MetadataFor<commands_filter::AutoInitControl::Response>
{
    static const FieldInfo     value;
    static const ParameterInfo parameters[1];
};
template<>
struct MetadataFor<commands_filter::AccelNoise::Response>
{
    static const FieldInfo     value;
    static const ParameterInfo parameters[1];
};
template<>
struct MetadataFor<commands_filter::GyroNoise::Response>
{
    static const FieldInfo     value;
    static const ParameterInfo parameters[1];
};
template<>
struct MetadataFor<commands_filter::AccelBiasModel::Response>
{
    static const FieldInfo     value;
    static const ParameterInfo parameters[2];
};
template<>
struct MetadataFor<commands_filter::GyroBiasModel::Response>
{
    static const FieldInfo     value;
    static const ParameterInfo parameters[2];
};
template<>
struct MetadataFor<commands_filter::AutoZupt::Response>
{
    static const FieldInfo     value;
    static const ParameterInfo parameters[2];
};
template<>
struct MetadataFor<commands_filter::AutoAngularZupt::Response>
{
    static const FieldInfo     value;
    static const ParameterInfo parameters[2];
};
template<>
struct MetadataFor<commands_filter::ReferencePosition::Response>
{
    static const FieldInfo     value;
    static const ParameterInfo parameters[4];
};
template<>
struct MetadataFor<commands_filter::GravityNoise::Response>
{
    static const FieldInfo     value;
    static const ParameterInfo parameters[1];
};
template<>
struct MetadataFor<commands_filter::PressureAltitudeNoise::Response>
{
    static const FieldInfo     value;
    static const ParameterInfo parameters[1];
};
template<>
struct MetadataFor<commands_filter::HardIronOffsetNoise::Response>
{
    static const FieldInfo     value;
    static const ParameterInfo parameters[1];
};
template<>
struct MetadataFor<commands_filter::SoftIronMatrixNoise::Response>
{
    static const FieldInfo     value;
    static const ParameterInfo parameters[1];
};
template<>
struct MetadataFor<commands_filter::TareOrientation::Response>
{
    static const FieldInfo     value;
    static const ParameterInfo parameters[1];
};
template<>
struct MetadataFor<commands_filter::MagNoise::Response>
{
    static const FieldInfo     value;
    static const ParameterInfo parameters[1];
};
template<>
struct MetadataFor<commands_filter::MagneticDeclinationSource::Response>
{
    static const FieldInfo     value;
    static const ParameterInfo parameters[2];
};
template<>
struct MetadataFor<commands_filter::AccelMagnitudeErrorAdaptiveMeasurement::Response>
{
    static const FieldInfo     value;
    static const ParameterInfo parameters[7];
};
template<>
struct MetadataFor<commands_filter::MagMagnitudeErrorAdaptiveMeasurement::Response>
{
    static const FieldInfo     value;
    static const ParameterInfo parameters[7];
};
template<>
struct MetadataFor<commands_filter::MagDipAngleErrorAdaptiveMeasurement::Response>
{
    static const FieldInfo     value;
    static const ParameterInfo parameters[5];
};
template<>
struct MetadataFor<commands_filter::AltitudeAiding::Response>
{
    static const FieldInfo     value;
    static const ParameterInfo parameters[1];
};
template<>
struct MetadataFor<commands_filter::PitchRollAiding::Response>
{
    static const FieldInfo     value;
    static const ParameterInfo parameters[1];
};
template<>
struct MetadataFor<commands_filter::InclinationSource::Response>
{
    static const FieldInfo     value;
    static const ParameterInfo parameters[2];
};
template<>
struct MetadataFor<commands_filter::MagFieldMagnitudeSource::Response>
{
    static const FieldInfo     value;
    static const ParameterInfo parameters[2];
};
template<>
struct MetadataFor<commands_filter::SensorToVehicleRotationDcm::Response>
{
    static const FieldInfo     value;
    static const ParameterInfo parameters[1];
};
template<>
struct MetadataFor<commands_filter::SensorToVehicleRotationQuaternion::Response>
{
    static const FieldInfo     value;
    static const ParameterInfo parameters[1];
};
template<>
struct MetadataFor<commands_filter::AidingMeasurementEnable::Response>
{
    static const FieldInfo     value;
    static const ParameterInfo parameters[2];
};
template<>
struct MetadataFor<commands_filter::KinematicConstraint::Response>
{
    static const FieldInfo     value;
    static const ParameterInfo parameters[3];
};
template<>
struct MetadataFor<commands_filter::InitializationConfiguration::Response>
{
    static const FieldInfo     value;
    static const ParameterInfo parameters[9];
};
template<>
struct MetadataFor<commands_filter::AdaptiveFilterOptions::Response>
{
    static const FieldInfo     value;
    static const ParameterInfo parameters[2];
};
template<>
struct MetadataFor<commands_filter::MultiAntennaOffset::Response>
{
    static const FieldInfo     value;
    static const ParameterInfo parameters[2];
};
template<>
struct MetadataFor<commands_filter::RelPosConfiguration::Response>
{
    static const FieldInfo     value;
    static const ParameterInfo parameters[3];
};
template<>
struct MetadataFor<commands_filter::RefPointLeverArm::Response>
{
    static const FieldInfo     value;
    static const ParameterInfo parameters[2];
};
template<>
struct MetadataFor<commands_filter::SpeedLeverArm::Response>
{
    static const FieldInfo     value;
    static const ParameterInfo parameters[2];
};
template<>
struct MetadataFor<commands_filter::VerticalGyroConstraintControl::Response>
{
    static const FieldInfo     value;
    static const ParameterInfo parameters[1];
};
template<>
struct MetadataFor<commands_filter::WheeledVehicleConstraintControl::Response>
{
    static const FieldInfo     value;
    static const ParameterInfo parameters[1];
};
template<>
struct MetadataFor<commands_filter::GnssAntennaCalControl::Response>
{
    static const FieldInfo     value;
    static const ParameterInfo parameters[2];
};
extern const DescriptorSetInfo COMMANDS_FILTER;

} // namespace metadata
} // namespace norv
