// generated from protocol/definitions/data_filter.toml by protocol/definitions/generate.py — do not edit
#pragma once

#include "protocol/norv_definitions.h"
#include "protocol/generated/data_filter.h"
#include "protocol/generated/shared_metadata.h"

namespace norv {
namespace metadata {

template<>
struct MetadataFor<data_filter::FilterMode>
{
    static const EnumInfo                 value;
    static const EnumInfo::Entry entries[8];
};
template<>
struct MetadataFor<data_filter::FilterDynamicsMode>
{
    static const EnumInfo                 value;
    static const EnumInfo::Entry entries[4];
};
template<>
struct MetadataFor<data_filter::FilterStatusFlags>
{
    static const BitfieldInfo                 value;
    static const EnumInfo::Entry entries[28];
};
template<>
struct MetadataFor<data_filter::HeadingUpdateState::HeadingSource>
{
    static const EnumInfo                 value;
    static const EnumInfo::Entry entries[5];
};
template<>
struct MetadataFor<data_filter::GnssAidStatusFlags>
{
    static const BitfieldInfo                 value;
    static const EnumInfo::Entry entries[16];
};
template<>
struct MetadataFor<data_filter::HeadAidStatus::HeadingAidType>
{
    static const EnumInfo                 value;
    static const EnumInfo::Entry entries[2];
};
template<>
struct MetadataFor<data_filter::FilterAidingMeasurementType>
{
    static const EnumInfo                 value;
    static const EnumInfo::Entry entries[15];
};
template<>
struct MetadataFor<data_filter::FilterMeasurementIndicator>
{
    static const BitfieldInfo                 value;
    static const EnumInfo::Entry entries[6];
};
template<>
struct MetadataFor<data_filter::GnssDualAntennaStatus::FixType>
{
    static const EnumInfo                 value;
    static const EnumInfo::Entry entries[3];
};
template<>
struct MetadataFor<data_filter::GnssDualAntennaStatus::DualAntennaStatusFlags>
{
    static const BitfieldInfo                 value;
    static const EnumInfo::Entry entries[3];
};
template<>
struct MetadataFor<data_filter::PositionLlh>
{
    static const FieldInfo     value;
    static const ParameterInfo parameters[4];
};
template<>
struct MetadataFor<data_filter::VelocityNed>
{
    static const FieldInfo     value;
    static const ParameterInfo parameters[4];
};
template<>
struct MetadataFor<data_filter::AttitudeQuaternion>
{
    static const FieldInfo     value;
    static const ParameterInfo parameters[2];
};
template<>
struct MetadataFor<data_filter::AttitudeDcm>
{
    static const FieldInfo     value;
    static const ParameterInfo parameters[2];
};
template<>
struct MetadataFor<data_filter::EulerAngles>
{
    static const FieldInfo     value;
    static const ParameterInfo parameters[4];
};
template<>
struct MetadataFor<data_filter::GyroBias>
{
    static const FieldInfo     value;
    static const ParameterInfo parameters[2];
};
template<>
struct MetadataFor<data_filter::AccelBias>
{
    static const FieldInfo     value;
    static const ParameterInfo parameters[2];
};
template<>
struct MetadataFor<data_filter::PositionLlhUncertainty>
{
    static const FieldInfo     value;
    static const ParameterInfo parameters[4];
};
template<>
struct MetadataFor<data_filter::VelocityNedUncertainty>
{
    static const FieldInfo     value;
    static const ParameterInfo parameters[4];
};
template<>
struct MetadataFor<data_filter::EulerAnglesUncertainty>
{
    static const FieldInfo     value;
    static const ParameterInfo parameters[4];
};
template<>
struct MetadataFor<data_filter::GyroBiasUncertainty>
{
    static const FieldInfo     value;
    static const ParameterInfo parameters[2];
};
template<>
struct MetadataFor<data_filter::AccelBiasUncertainty>
{
    static const FieldInfo     value;
    static const ParameterInfo parameters[2];
};
template<>
struct MetadataFor<data_filter::LinearAccel>
{
    static const FieldInfo     value;
    static const ParameterInfo parameters[2];
};
template<>
struct MetadataFor<data_filter::CompAngularRate>
{
    static const FieldInfo     value;
    static const ParameterInfo parameters[2];
};
template<>
struct MetadataFor<data_filter::Wgs84GravityMag>
{
    static const FieldInfo     value;
    static const ParameterInfo parameters[2];
};
template<>
struct MetadataFor<data_filter::Status>
{
    static const FieldInfo     value;
    static const ParameterInfo parameters[3];
};
template<>
struct MetadataFor<data_filter::Timestamp>
{
    static const FieldInfo     value;
    static const ParameterInfo parameters[3];
};
template<>
struct MetadataFor<data_filter::QuaternionAttitudeUncertainty>
{
    static const FieldInfo     value;
    static const ParameterInfo parameters[2];
};
template<>
struct MetadataFor<data_filter::GravityVector>
{
    static const FieldInfo     value;
    static const ParameterInfo parameters[2];
};
template<>
struct MetadataFor<data_filter::HeadingUpdateState>
{
    static const FieldInfo     value;
    static const ParameterInfo parameters[4];
};
template<>
struct MetadataFor<data_filter::MagneticModel>
{
    static const FieldInfo     value;
    static const ParameterInfo parameters[6];
};
template<>
struct MetadataFor<data_filter::GyroScaleFactor>
{
    static const FieldInfo     value;
    static const ParameterInfo parameters[2];
};
template<>
struct MetadataFor<data_filter::AccelScaleFactor>
{
    static const FieldInfo     value;
    static const ParameterInfo parameters[2];
};
template<>
struct MetadataFor<data_filter::GyroScaleFactorUncertainty>
{
    static const FieldInfo     value;
    static const ParameterInfo parameters[2];
};
template<>
struct MetadataFor<data_filter::AccelScaleFactorUncertainty>
{
    static const FieldInfo     value;
    static const ParameterInfo parameters[2];
};
template<>
struct MetadataFor<data_filter::MagBias>
{
    static const FieldInfo     value;
    static const ParameterInfo parameters[2];
};
template<>
struct MetadataFor<data_filter::MagBiasUncertainty>
{
    static const FieldInfo     value;
    static const ParameterInfo parameters[2];
};
template<>
struct MetadataFor<data_filter::CompAccel>
{
    static const FieldInfo     value;
    static const ParameterInfo parameters[2];
};
template<>
struct MetadataFor<data_filter::StandardAtmosphere>
{
    static const FieldInfo     value;
    static const ParameterInfo parameters[6];
};
template<>
struct MetadataFor<data_filter::PressureAltitude>
{
    static const FieldInfo     value;
    static const ParameterInfo parameters[2];
};
template<>
struct MetadataFor<data_filter::DensityAltitude>
{
    static const FieldInfo     value;
    static const ParameterInfo parameters[2];
};
template<>
struct MetadataFor<data_filter::MagnetometerOffset>
{
    static const FieldInfo     value;
    static const ParameterInfo parameters[2];
};
template<>
struct MetadataFor<data_filter::MagnetometerMatrix>
{
    static const FieldInfo     value;
    static const ParameterInfo parameters[2];
};
template<>
struct MetadataFor<data_filter::MagnetometerOffsetUncertainty>
{
    static const FieldInfo     value;
    static const ParameterInfo parameters[2];
};
template<>
struct MetadataFor<data_filter::MagnetometerMatrixUncertainty>
{
    static const FieldInfo     value;
    static const ParameterInfo parameters[2];
};
template<>
struct MetadataFor<data_filter::MagnetometerCovarianceMatrix>
{
    static const FieldInfo     value;
    static const ParameterInfo parameters[2];
};
template<>
struct MetadataFor<data_filter::MagnetometerResidualVector>
{
    static const FieldInfo     value;
    static const ParameterInfo parameters[2];
};
template<>
struct MetadataFor<data_filter::AntennaOffsetCorrection>
{
    static const FieldInfo     value;
    static const ParameterInfo parameters[2];
};
template<>
struct MetadataFor<data_filter::AntennaOffsetCorrectionUncertainty>
{
    static const FieldInfo     value;
    static const ParameterInfo parameters[2];
};
template<>
struct MetadataFor<data_filter::ClockCorrection>
{
    static const FieldInfo     value;
    static const ParameterInfo parameters[4];
};
template<>
struct MetadataFor<data_filter::ClockCorrectionUncertainty>
{
    static const FieldInfo     value;
    static const ParameterInfo parameters[4];
};
template<>
struct MetadataFor<data_filter::MultiAntennaOffsetCorrection>
{
    static const FieldInfo     value;
    static const ParameterInfo parameters[3];
};
template<>
struct MetadataFor<data_filter::MultiAntennaOffsetCorrectionUncertainty>
{
    static const FieldInfo     value;
    static const ParameterInfo parameters[3];
};
template<>
struct MetadataFor<data_filter::EcefPosUncertainty>
{
    static const FieldInfo     value;
    static const ParameterInfo parameters[2];
};
template<>
struct MetadataFor<data_filter::EcefVelUncertainty>
{
    static const FieldInfo     value;
    static const ParameterInfo parameters[2];
};
template<>
struct MetadataFor<data_filter::EcefPos>
{
    static const FieldInfo     value;
    static const ParameterInfo parameters[2];
};
template<>
struct MetadataFor<data_filter::EcefVel>
{
    static const FieldInfo     value;
    static const ParameterInfo parameters[2];
};
template<>
struct MetadataFor<data_filter::RelPosNed>
{
    static const FieldInfo     value;
    static const ParameterInfo parameters[2];
};
template<>
struct MetadataFor<data_filter::GnssPosAidStatus>
{
    static const FieldInfo     value;
    static const ParameterInfo parameters[4];
};
template<>
struct MetadataFor<data_filter::GnssAttAidStatus>
{
    static const FieldInfo     value;
    static const ParameterInfo parameters[3];
};
template<>
struct MetadataFor<data_filter::HeadAidStatus>
{
    static const FieldInfo     value;
    static const ParameterInfo parameters[3];
};
template<>
struct MetadataFor<data_filter::AidingMeasurementSummary>
{
    static const FieldInfo     value;
    static const ParameterInfo parameters[4];
};
template<>
struct MetadataFor<data_filter::OdometerScaleFactorError>
{
    static const FieldInfo     value;
    static const ParameterInfo parameters[2];
};
template<>
struct MetadataFor<data_filter::OdometerScaleFactorErrorUncertainty>
{
    static const FieldInfo     value;
    static const ParameterInfo parameters[2];
};
template<>
struct MetadataFor<data_filter::GnssDualAntennaStatus>
{
    static const FieldInfo     value;
    static const ParameterInfo parameters[6];
};
template<>
struct MetadataFor<data_filter::AidingFrameConfigError>
{
    static const FieldInfo     value;
    static const ParameterInfo parameters[3];
};
template<>
struct MetadataFor<data_filter::AidingFrameConfigErrorUncertainty>
{
    static const FieldInfo     value;
    static const ParameterInfo parameters[3];
};
extern const DescriptorSetInfo DATA_FILTER;

} // namespace metadata
} // namespace norv
