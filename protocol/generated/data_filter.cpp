// generated from protocol/definitions/data_filter.toml by protocol/definitions/generate.py — do not edit
#include "protocol/generated/data_filter.h"

namespace norv {
namespace data_filter {

void PositionLlh::insert(velmora::Serializer& serializer) const
{
    serializer.insert(latitude);
    serializer.insert(longitude);
    serializer.insert(ellipsoid_height);
    serializer.insert(valid_flags);
}

void PositionLlh::extract(velmora::Serializer& serializer)
{
    serializer.extract(latitude);
    serializer.extract(longitude);
    serializer.extract(ellipsoid_height);
    serializer.extract(valid_flags);
}

void VelocityNed::insert(velmora::Serializer& serializer) const
{
    serializer.insert(north);
    serializer.insert(east);
    serializer.insert(down);
    serializer.insert(valid_flags);
}

void VelocityNed::extract(velmora::Serializer& serializer)
{
    serializer.extract(north);
    serializer.extract(east);
    serializer.extract(down);
    serializer.extract(valid_flags);
}

void AttitudeQuaternion::insert(velmora::Serializer& serializer) const
{
    serializer.insert(q);
    serializer.insert(valid_flags);
}

void AttitudeQuaternion::extract(velmora::Serializer& serializer)
{
    serializer.extract(q);
    serializer.extract(valid_flags);
}

void AttitudeDcm::insert(velmora::Serializer& serializer) const
{
    serializer.insert(dcm);
    serializer.insert(valid_flags);
}

void AttitudeDcm::extract(velmora::Serializer& serializer)
{
    serializer.extract(dcm);
    serializer.extract(valid_flags);
}

void EulerAngles::insert(velmora::Serializer& serializer) const
{
    serializer.insert(roll);
    serializer.insert(pitch);
    serializer.insert(yaw);
    serializer.insert(valid_flags);
}

void EulerAngles::extract(velmora::Serializer& serializer)
{
    serializer.extract(roll);
    serializer.extract(pitch);
    serializer.extract(yaw);
    serializer.extract(valid_flags);
}

void GyroBias::insert(velmora::Serializer& serializer) const
{
    serializer.insert(bias);
    serializer.insert(valid_flags);
}

void GyroBias::extract(velmora::Serializer& serializer)
{
    serializer.extract(bias);
    serializer.extract(valid_flags);
}

void AccelBias::insert(velmora::Serializer& serializer) const
{
    serializer.insert(bias);
    serializer.insert(valid_flags);
}

void AccelBias::extract(velmora::Serializer& serializer)
{
    serializer.extract(bias);
    serializer.extract(valid_flags);
}

void PositionLlhUncertainty::insert(velmora::Serializer& serializer) const
{
    serializer.insert(north);
    serializer.insert(east);
    serializer.insert(down);
    serializer.insert(valid_flags);
}

void PositionLlhUncertainty::extract(velmora::Serializer& serializer)
{
    serializer.extract(north);
    serializer.extract(east);
    serializer.extract(down);
    serializer.extract(valid_flags);
}

void VelocityNedUncertainty::insert(velmora::Serializer& serializer) const
{
    serializer.insert(north);
    serializer.insert(east);
    serializer.insert(down);
    serializer.insert(valid_flags);
}

void VelocityNedUncertainty::extract(velmora::Serializer& serializer)
{
    serializer.extract(north);
    serializer.extract(east);
    serializer.extract(down);
    serializer.extract(valid_flags);
}

void EulerAnglesUncertainty::insert(velmora::Serializer& serializer) const
{
    serializer.insert(roll);
    serializer.insert(pitch);
    serializer.insert(yaw);
    serializer.insert(valid_flags);
}

void EulerAnglesUncertainty::extract(velmora::Serializer& serializer)
{
    serializer.extract(roll);
    serializer.extract(pitch);
    serializer.extract(yaw);
    serializer.extract(valid_flags);
}

void GyroBiasUncertainty::insert(velmora::Serializer& serializer) const
{
    serializer.insert(bias_uncert);
    serializer.insert(valid_flags);
}

void GyroBiasUncertainty::extract(velmora::Serializer& serializer)
{
    serializer.extract(bias_uncert);
    serializer.extract(valid_flags);
}

void AccelBiasUncertainty::insert(velmora::Serializer& serializer) const
{
    serializer.insert(bias_uncert);
    serializer.insert(valid_flags);
}

void AccelBiasUncertainty::extract(velmora::Serializer& serializer)
{
    serializer.extract(bias_uncert);
    serializer.extract(valid_flags);
}

void LinearAccel::insert(velmora::Serializer& serializer) const
{
    serializer.insert(accel);
    serializer.insert(valid_flags);
}

void LinearAccel::extract(velmora::Serializer& serializer)
{
    serializer.extract(accel);
    serializer.extract(valid_flags);
}

void CompAngularRate::insert(velmora::Serializer& serializer) const
{
    serializer.insert(gyro);
    serializer.insert(valid_flags);
}

void CompAngularRate::extract(velmora::Serializer& serializer)
{
    serializer.extract(gyro);
    serializer.extract(valid_flags);
}

void Wgs84GravityMag::insert(velmora::Serializer& serializer) const
{
    serializer.insert(magnitude);
    serializer.insert(valid_flags);
}

void Wgs84GravityMag::extract(velmora::Serializer& serializer)
{
    serializer.extract(magnitude);
    serializer.extract(valid_flags);
}

void Status::insert(velmora::Serializer& serializer) const
{
    serializer.insert(filter_state);
    serializer.insert(dynamics_mode);
    serializer.insert(status_flags);
}

void Status::extract(velmora::Serializer& serializer)
{
    serializer.extract(filter_state);
    serializer.extract(dynamics_mode);
    serializer.extract(status_flags);
}

void Timestamp::insert(velmora::Serializer& serializer) const
{
    serializer.insert(tow);
    serializer.insert(week_number);
    serializer.insert(valid_flags);
}

void Timestamp::extract(velmora::Serializer& serializer)
{
    serializer.extract(tow);
    serializer.extract(week_number);
    serializer.extract(valid_flags);
}

void QuaternionAttitudeUncertainty::insert(velmora::Serializer& serializer) const
{
    serializer.insert(q);
    serializer.insert(valid_flags);
}

void QuaternionAttitudeUncertainty::extract(velmora::Serializer& serializer)
{
    serializer.extract(q);
    serializer.extract(valid_flags);
}

void GravityVector::insert(velmora::Serializer& serializer) const
{
    serializer.insert(gravity);
    serializer.insert(valid_flags);
}

void GravityVector::extract(velmora::Serializer& serializer)
{
    serializer.extract(gravity);
    serializer.extract(valid_flags);
}

void HeadingUpdateState::insert(velmora::Serializer& serializer) const
{
    serializer.insert(heading);
    serializer.insert(heading_1sigma);
    serializer.insert(source);
    serializer.insert(valid_flags);
}

void HeadingUpdateState::extract(velmora::Serializer& serializer)
{
    serializer.extract(heading);
    serializer.extract(heading_1sigma);
    serializer.extract(source);
    serializer.extract(valid_flags);
}

void MagneticModel::insert(velmora::Serializer& serializer) const
{
    serializer.insert(intensity_north);
    serializer.insert(intensity_east);
    serializer.insert(intensity_down);
    serializer.insert(inclination);
    serializer.insert(declination);
    serializer.insert(valid_flags);
}

void MagneticModel::extract(velmora::Serializer& serializer)
{
    serializer.extract(intensity_north);
    serializer.extract(intensity_east);
    serializer.extract(intensity_down);
    serializer.extract(inclination);
    serializer.extract(declination);
    serializer.extract(valid_flags);
}

void GyroScaleFactor::insert(velmora::Serializer& serializer) const
{
    serializer.insert(scale_factor);
    serializer.insert(valid_flags);
}

void GyroScaleFactor::extract(velmora::Serializer& serializer)
{
    serializer.extract(scale_factor);
    serializer.extract(valid_flags);
}

void AccelScaleFactor::insert(velmora::Serializer& serializer) const
{
    serializer.insert(scale_factor);
    serializer.insert(valid_flags);
}

void AccelScaleFactor::extract(velmora::Serializer& serializer)
{
    serializer.extract(scale_factor);
    serializer.extract(valid_flags);
}

void GyroScaleFactorUncertainty::insert(velmora::Serializer& serializer) const
{
    serializer.insert(scale_factor_uncert);
    serializer.insert(valid_flags);
}

void GyroScaleFactorUncertainty::extract(velmora::Serializer& serializer)
{
    serializer.extract(scale_factor_uncert);
    serializer.extract(valid_flags);
}

void AccelScaleFactorUncertainty::insert(velmora::Serializer& serializer) const
{
    serializer.insert(scale_factor_uncert);
    serializer.insert(valid_flags);
}

void AccelScaleFactorUncertainty::extract(velmora::Serializer& serializer)
{
    serializer.extract(scale_factor_uncert);
    serializer.extract(valid_flags);
}

void MagBias::insert(velmora::Serializer& serializer) const
{
    serializer.insert(bias);
    serializer.insert(valid_flags);
}

void MagBias::extract(velmora::Serializer& serializer)
{
    serializer.extract(bias);
    serializer.extract(valid_flags);
}

void MagBiasUncertainty::insert(velmora::Serializer& serializer) const
{
    serializer.insert(bias_uncert);
    serializer.insert(valid_flags);
}

void MagBiasUncertainty::extract(velmora::Serializer& serializer)
{
    serializer.extract(bias_uncert);
    serializer.extract(valid_flags);
}

void CompAccel::insert(velmora::Serializer& serializer) const
{
    serializer.insert(accel);
    serializer.insert(valid_flags);
}

void CompAccel::extract(velmora::Serializer& serializer)
{
    serializer.extract(accel);
    serializer.extract(valid_flags);
}

void StandardAtmosphere::insert(velmora::Serializer& serializer) const
{
    serializer.insert(geometric_altitude);
    serializer.insert(geopotential_altitude);
    serializer.insert(standard_temperature);
    serializer.insert(standard_pressure);
    serializer.insert(standard_density);
    serializer.insert(valid_flags);
}

void StandardAtmosphere::extract(velmora::Serializer& serializer)
{
    serializer.extract(geometric_altitude);
    serializer.extract(geopotential_altitude);
    serializer.extract(standard_temperature);
    serializer.extract(standard_pressure);
    serializer.extract(standard_density);
    serializer.extract(valid_flags);
}

void PressureAltitude::insert(velmora::Serializer& serializer) const
{
    serializer.insert(pressure_altitude);
    serializer.insert(valid_flags);
}

void PressureAltitude::extract(velmora::Serializer& serializer)
{
    serializer.extract(pressure_altitude);
    serializer.extract(valid_flags);
}

void DensityAltitude::insert(velmora::Serializer& serializer) const
{
    serializer.insert(density_altitude);
    serializer.insert(valid_flags);
}

void DensityAltitude::extract(velmora::Serializer& serializer)
{
    serializer.extract(density_altitude);
    serializer.extract(valid_flags);
}

void MagnetometerOffset::insert(velmora::Serializer& serializer) const
{
    serializer.insert(hard_iron);
    serializer.insert(valid_flags);
}

void MagnetometerOffset::extract(velmora::Serializer& serializer)
{
    serializer.extract(hard_iron);
    serializer.extract(valid_flags);
}

void MagnetometerMatrix::insert(velmora::Serializer& serializer) const
{
    serializer.insert(soft_iron);
    serializer.insert(valid_flags);
}

void MagnetometerMatrix::extract(velmora::Serializer& serializer)
{
    serializer.extract(soft_iron);
    serializer.extract(valid_flags);
}

void MagnetometerOffsetUncertainty::insert(velmora::Serializer& serializer) const
{
    serializer.insert(hard_iron_uncertainty);
    serializer.insert(valid_flags);
}

void MagnetometerOffsetUncertainty::extract(velmora::Serializer& serializer)
{
    serializer.extract(hard_iron_uncertainty);
    serializer.extract(valid_flags);
}

void MagnetometerMatrixUncertainty::insert(velmora::Serializer& serializer) const
{
    serializer.insert(soft_iron_uncertainty);
    serializer.insert(valid_flags);
}

void MagnetometerMatrixUncertainty::extract(velmora::Serializer& serializer)
{
    serializer.extract(soft_iron_uncertainty);
    serializer.extract(valid_flags);
}

void MagnetometerCovarianceMatrix::insert(velmora::Serializer& serializer) const
{
    serializer.insert(covariance);
    serializer.insert(valid_flags);
}

void MagnetometerCovarianceMatrix::extract(velmora::Serializer& serializer)
{
    serializer.extract(covariance);
    serializer.extract(valid_flags);
}

void MagnetometerResidualVector::insert(velmora::Serializer& serializer) const
{
    serializer.insert(residual);
    serializer.insert(valid_flags);
}

void MagnetometerResidualVector::extract(velmora::Serializer& serializer)
{
    serializer.extract(residual);
    serializer.extract(valid_flags);
}

void AntennaOffsetCorrection::insert(velmora::Serializer& serializer) const
{
    serializer.insert(offset);
    serializer.insert(valid_flags);
}

void AntennaOffsetCorrection::extract(velmora::Serializer& serializer)
{
    serializer.extract(offset);
    serializer.extract(valid_flags);
}

void AntennaOffsetCorrectionUncertainty::insert(velmora::Serializer& serializer) const
{
    serializer.insert(offset_uncert);
    serializer.insert(valid_flags);
}

void AntennaOffsetCorrectionUncertainty::extract(velmora::Serializer& serializer)
{
    serializer.extract(offset_uncert);
    serializer.extract(valid_flags);
}

void ClockCorrection::insert(velmora::Serializer& serializer) const
{
    serializer.insert(receiver_id);
    serializer.insert(bias);
    serializer.insert(bias_drift);
    serializer.insert(valid_flags);
}

void ClockCorrection::extract(velmora::Serializer& serializer)
{
    serializer.extract(receiver_id);
    serializer.extract(bias);
    serializer.extract(bias_drift);
    serializer.extract(valid_flags);
}

void ClockCorrectionUncertainty::insert(velmora::Serializer& serializer) const
{
    serializer.insert(receiver_id);
    serializer.insert(bias_uncertainty);
    serializer.insert(bias_drift_uncertainty);
    serializer.insert(valid_flags);
}

void ClockCorrectionUncertainty::extract(velmora::Serializer& serializer)
{
    serializer.extract(receiver_id);
    serializer.extract(bias_uncertainty);
    serializer.extract(bias_drift_uncertainty);
    serializer.extract(valid_flags);
}

void MultiAntennaOffsetCorrection::insert(velmora::Serializer& serializer) const
{
    serializer.insert(receiver_id);
    serializer.insert(offset);
    serializer.insert(valid_flags);
}

void MultiAntennaOffsetCorrection::extract(velmora::Serializer& serializer)
{
    serializer.extract(receiver_id);
    serializer.extract(offset);
    serializer.extract(valid_flags);
}

void MultiAntennaOffsetCorrectionUncertainty::insert(velmora::Serializer& serializer) const
{
    serializer.insert(receiver_id);
    serializer.insert(offset_uncert);
    serializer.insert(valid_flags);
}

void MultiAntennaOffsetCorrectionUncertainty::extract(velmora::Serializer& serializer)
{
    serializer.extract(receiver_id);
    serializer.extract(offset_uncert);
    serializer.extract(valid_flags);
}

void EcefPosUncertainty::insert(velmora::Serializer& serializer) const
{
    serializer.insert(pos_uncertainty);
    serializer.insert(valid_flags);
}

void EcefPosUncertainty::extract(velmora::Serializer& serializer)
{
    serializer.extract(pos_uncertainty);
    serializer.extract(valid_flags);
}

void EcefVelUncertainty::insert(velmora::Serializer& serializer) const
{
    serializer.insert(vel_uncertainty);
    serializer.insert(valid_flags);
}

void EcefVelUncertainty::extract(velmora::Serializer& serializer)
{
    serializer.extract(vel_uncertainty);
    serializer.extract(valid_flags);
}

void EcefPos::insert(velmora::Serializer& serializer) const
{
    serializer.insert(position_ecef);
    serializer.insert(valid_flags);
}

void EcefPos::extract(velmora::Serializer& serializer)
{
    serializer.extract(position_ecef);
    serializer.extract(valid_flags);
}

void EcefVel::insert(velmora::Serializer& serializer) const
{
    serializer.insert(velocity_ecef);
    serializer.insert(valid_flags);
}

void EcefVel::extract(velmora::Serializer& serializer)
{
    serializer.extract(velocity_ecef);
    serializer.extract(valid_flags);
}

void RelPosNed::insert(velmora::Serializer& serializer) const
{
    serializer.insert(relative_position);
    serializer.insert(valid_flags);
}

void RelPosNed::extract(velmora::Serializer& serializer)
{
    serializer.extract(relative_position);
    serializer.extract(valid_flags);
}

void GnssPosAidStatus::insert(velmora::Serializer& serializer) const
{
    serializer.insert(receiver_id);
    serializer.insert(time_of_week);
    serializer.insert(status);
    serializer.insert(reserved);
}

void GnssPosAidStatus::extract(velmora::Serializer& serializer)
{
    serializer.extract(receiver_id);
    serializer.extract(time_of_week);
    serializer.extract(status);
    serializer.extract(reserved);
}

void GnssAttAidStatus::insert(velmora::Serializer& serializer) const
{
    serializer.insert(time_of_week);
    serializer.insert(status);
    serializer.insert(reserved);
}

void GnssAttAidStatus::extract(velmora::Serializer& serializer)
{
    serializer.extract(time_of_week);
    serializer.extract(status);
    serializer.extract(reserved);
}

void HeadAidStatus::insert(velmora::Serializer& serializer) const
{
    serializer.insert(time_of_week);
    serializer.insert(type);
    serializer.insert(reserved);
}

void HeadAidStatus::extract(velmora::Serializer& serializer)
{
    serializer.extract(time_of_week);
    serializer.extract(type);
    serializer.extract(reserved);
}

void AidingMeasurementSummary::insert(velmora::Serializer& serializer) const
{
    serializer.insert(time_of_week);
    serializer.insert(source);
    serializer.insert(type);
    serializer.insert(indicator);
}

void AidingMeasurementSummary::extract(velmora::Serializer& serializer)
{
    serializer.extract(time_of_week);
    serializer.extract(source);
    serializer.extract(type);
    serializer.extract(indicator);
}

void OdometerScaleFactorError::insert(velmora::Serializer& serializer) const
{
    serializer.insert(scale_factor_error);
    serializer.insert(valid_flags);
}

void OdometerScaleFactorError::extract(velmora::Serializer& serializer)
{
    serializer.extract(scale_factor_error);
    serializer.extract(valid_flags);
}

void OdometerScaleFactorErrorUncertainty::insert(velmora::Serializer& serializer) const
{
    serializer.insert(scale_factor_error_uncertainty);
    serializer.insert(valid_flags);
}

void OdometerScaleFactorErrorUncertainty::extract(velmora::Serializer& serializer)
{
    serializer.extract(scale_factor_error_uncertainty);
    serializer.extract(valid_flags);
}

void GnssDualAntennaStatus::insert(velmora::Serializer& serializer) const
{
    serializer.insert(time_of_week);
    serializer.insert(heading);
    serializer.insert(heading_unc);
    serializer.insert(fix_type);
    serializer.insert(status_flags);
    serializer.insert(valid_flags);
}

void GnssDualAntennaStatus::extract(velmora::Serializer& serializer)
{
    serializer.extract(time_of_week);
    serializer.extract(heading);
    serializer.extract(heading_unc);
    serializer.extract(fix_type);
    serializer.extract(status_flags);
    serializer.extract(valid_flags);
}

void AidingFrameConfigError::insert(velmora::Serializer& serializer) const
{
    serializer.insert(frame_id);
    serializer.insert(translation);
    serializer.insert(attitude);
}

void AidingFrameConfigError::extract(velmora::Serializer& serializer)
{
    serializer.extract(frame_id);
    serializer.extract(translation);
    serializer.extract(attitude);
}

void AidingFrameConfigErrorUncertainty::insert(velmora::Serializer& serializer) const
{
    serializer.insert(frame_id);
    serializer.insert(translation_unc);
    serializer.insert(attitude_unc);
}

void AidingFrameConfigErrorUncertainty::extract(velmora::Serializer& serializer)
{
    serializer.extract(frame_id);
    serializer.extract(translation_unc);
    serializer.extract(attitude_unc);
}

} // namespace data_filter
} // namespace norv
