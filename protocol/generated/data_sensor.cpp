// generated from protocol/definitions/data_sensor.toml by protocol/definitions/generate.py — do not edit
#include "protocol/generated/data_sensor.h"

namespace norv {
namespace data_sensor {

void RawAccel::insert(velmora::Serializer& serializer) const
{
    serializer.insert(raw_accel);
}

void RawAccel::extract(velmora::Serializer& serializer)
{
    serializer.extract(raw_accel);
}

void RawGyro::insert(velmora::Serializer& serializer) const
{
    serializer.insert(raw_gyro);
}

void RawGyro::extract(velmora::Serializer& serializer)
{
    serializer.extract(raw_gyro);
}

void RawMag::insert(velmora::Serializer& serializer) const
{
    serializer.insert(raw_mag);
}

void RawMag::extract(velmora::Serializer& serializer)
{
    serializer.extract(raw_mag);
}

void ScaledAccel::insert(velmora::Serializer& serializer) const
{
    serializer.insert(scaled_accel);
}

void ScaledAccel::extract(velmora::Serializer& serializer)
{
    serializer.extract(scaled_accel);
}

void ScaledGyro::insert(velmora::Serializer& serializer) const
{
    serializer.insert(scaled_gyro);
}

void ScaledGyro::extract(velmora::Serializer& serializer)
{
    serializer.extract(scaled_gyro);
}

void ScaledMag::insert(velmora::Serializer& serializer) const
{
    serializer.insert(scaled_mag);
}

void ScaledMag::extract(velmora::Serializer& serializer)
{
    serializer.extract(scaled_mag);
}

void DeltaTheta::insert(velmora::Serializer& serializer) const
{
    serializer.insert(delta_theta);
}

void DeltaTheta::extract(velmora::Serializer& serializer)
{
    serializer.extract(delta_theta);
}

void DeltaVelocity::insert(velmora::Serializer& serializer) const
{
    serializer.insert(delta_velocity);
}

void DeltaVelocity::extract(velmora::Serializer& serializer)
{
    serializer.extract(delta_velocity);
}

void CompOrientationMatrix::insert(velmora::Serializer& serializer) const
{
    serializer.insert(m);
}

void CompOrientationMatrix::extract(velmora::Serializer& serializer)
{
    serializer.extract(m);
}

void CompQuaternion::insert(velmora::Serializer& serializer) const
{
    serializer.insert(q);
}

void CompQuaternion::extract(velmora::Serializer& serializer)
{
    serializer.extract(q);
}

void CompOrientationUpdateMatrix::insert(velmora::Serializer& serializer) const
{
    serializer.insert(m);
}

void CompOrientationUpdateMatrix::extract(velmora::Serializer& serializer)
{
    serializer.extract(m);
}

void CompEulerAngles::insert(velmora::Serializer& serializer) const
{
    serializer.insert(roll);
    serializer.insert(pitch);
    serializer.insert(yaw);
}

void CompEulerAngles::extract(velmora::Serializer& serializer)
{
    serializer.extract(roll);
    serializer.extract(pitch);
    serializer.extract(yaw);
}

void OrientationRawTemp::insert(velmora::Serializer& serializer) const
{
    serializer.insert(raw_temp);
}

void OrientationRawTemp::extract(velmora::Serializer& serializer)
{
    serializer.extract(raw_temp);
}

void InternalTimestamp::insert(velmora::Serializer& serializer) const
{
    serializer.insert(counts);
}

void InternalTimestamp::extract(velmora::Serializer& serializer)
{
    serializer.extract(counts);
}

void PpsTimestamp::insert(velmora::Serializer& serializer) const
{
    serializer.insert(seconds);
    serializer.insert(useconds);
}

void PpsTimestamp::extract(velmora::Serializer& serializer)
{
    serializer.extract(seconds);
    serializer.extract(useconds);
}

void NorthVector::insert(velmora::Serializer& serializer) const
{
    serializer.insert(north);
}

void NorthVector::extract(velmora::Serializer& serializer)
{
    serializer.extract(north);
}

void UpVector::insert(velmora::Serializer& serializer) const
{
    serializer.insert(up);
}

void UpVector::extract(velmora::Serializer& serializer)
{
    serializer.extract(up);
}

void GpsTimestamp::insert(velmora::Serializer& serializer) const
{
    serializer.insert(tow);
    serializer.insert(week_number);
    serializer.insert(valid_flags);
}

void GpsTimestamp::extract(velmora::Serializer& serializer)
{
    serializer.extract(tow);
    serializer.extract(week_number);
    serializer.extract(valid_flags);
}

void TemperatureAbs::insert(velmora::Serializer& serializer) const
{
    serializer.insert(min_temp);
    serializer.insert(max_temp);
    serializer.insert(mean_temp);
}

void TemperatureAbs::extract(velmora::Serializer& serializer)
{
    serializer.extract(min_temp);
    serializer.extract(max_temp);
    serializer.extract(mean_temp);
}

void RawPressure::insert(velmora::Serializer& serializer) const
{
    serializer.insert(raw_pressure);
}

void RawPressure::extract(velmora::Serializer& serializer)
{
    serializer.extract(raw_pressure);
}

void ScaledPressure::insert(velmora::Serializer& serializer) const
{
    serializer.insert(scaled_pressure);
}

void ScaledPressure::extract(velmora::Serializer& serializer)
{
    serializer.extract(scaled_pressure);
}

void OverrangeStatus::insert(velmora::Serializer& serializer) const
{
    serializer.insert(status);
}

void OverrangeStatus::extract(velmora::Serializer& serializer)
{
    serializer.extract(status);
}

void OdometerData::insert(velmora::Serializer& serializer) const
{
    serializer.insert(speed);
    serializer.insert(uncertainty);
    serializer.insert(valid_flags);
}

void OdometerData::extract(velmora::Serializer& serializer)
{
    serializer.extract(speed);
    serializer.extract(uncertainty);
    serializer.extract(valid_flags);
}

} // namespace data_sensor
} // namespace norv
