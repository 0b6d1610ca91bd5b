// generated from protocol/definitions/commands_filter.toml by protocol/definitions/generate.py — do not edit
#include "protocol/generated/commands_filter.h"

namespace norv {
namespace commands_filter {

void Reset::insert(velmora::Serializer& serializer) const
{
    (void)serializer;
}

void Reset::extract(velmora::Serializer& serializer)
{
    (void)serializer;
}

void SetInitialAttitude::insert(velmora::Serializer& serializer) const
{
    serializer.insert(roll);
    serializer.insert(pitch);
    serializer.insert(heading);
}

void SetInitialAttitude::extract(velmora::Serializer& serializer)
{
    serializer.extract(roll);
    serializer.extract(pitch);
    serializer.extract(heading);
}

void SetInitialHeading::insert(velmora::Serializer& serializer) const
{
    serializer.insert(heading);
}

void SetInitialHeading::extract(velmora::Serializer& serializer)
{
    serializer.extract(heading);
}

void Run::insert(velmora::Serializer& serializer) const
{
    (void)serializer;
}

void Run::extract(velmora::Serializer& serializer)
{
    (void)serializer;
}

void VehicleDynamicsMode::insert(velmora::Serializer& serializer) const
{
    serializer.insert(function);
    if(detail::selectorIn(function, 0x01))
        serializer.insert(mode);
}

void VehicleDynamicsMode::extract(velmora::Serializer& serializer)
{
    serializer.extract(function);
    if(detail::selectorIn(function, 0x01))
        serializer.extract(mode);
}

void VehicleDynamicsMode::Response::insert(velmora::Serializer& serializer) const
{
    serializer.insert(mode);
}

void VehicleDynamicsMode::Response::extract(velmora::Serializer& serializer)
{
    serializer.extract(mode);
}

void EstimationControl::insert(velmora::Serializer& serializer) const
{
    serializer.insert(function);
    if(detail::selectorIn(function, 0x01))
        serializer.insert(enable);
}

void EstimationControl::extract(velmora::Serializer& serializer)
{
    serializer.extract(function);
    if(detail::selectorIn(function, 0x01))
        serializer.extract(enable);
}

void EstimationControl::Response::insert(velmora::Serializer& serializer) const
{
    serializer.insert(enable);
}

void EstimationControl::Response::extract(velmora::Serializer& serializer)
{
    serializer.extract(enable);
}

void AutoInitControl::insert(velmora::Serializer& serializer) const
{
    serializer.insert(function);
    if(detail::selectorIn(function, 0x01))
        serializer.insert(enable);
}

void AutoInitControl::extract(velmora::Serializer& serializer)
{
    serializer.extract(function);
    if(detail::selectorIn(function, 0x01))
        serializer.extract(enable);
}

void AutoInitControl::Response::insert(velmora::Serializer& serializer) const
{
    serializer.insert(enable);
}

void AutoInitControl::Response::extract(velmora::Serializer& serializer)
{
    serializer.extract(enable);
}

void TareOrientation::insert(velmora::Serializer& serializer) const
{
    serializer.insert(function);
    if(detail::selectorIn(function, 0x01))
        serializer.insert(axes);
}

void TareOrientation::extract(velmora::Serializer& serializer)
{
    serializer.extract(function);
    if(detail::selectorIn(function, 0x01))
        serializer.extract(axes);
}

void TareOrientation::Response::insert(velmora::Serializer& serializer) const
{
    serializer.insert(axes);
}

void TareOrientation::Response::extract(velmora::Serializer& serializer)
{
    serializer.extract(axes);
}

void InitializationConfiguration::insert(velmora::Serializer& serializer) const
{
    serializer.insert(function);
    if(detail::selectorIn(function, 0x01))
        serializer.insert(wait_for_run_command);
    if(detail::selectorIn(function, 0x01))
        serializer.insert(initial_cond_src);
    if(detail::selectorIn(function, 0x01))
        serializer.insert(auto_heading_alignment_selector);
    if(detail::selectorIn(function, 0x01))
        serializer.insert(initial_heading);
    if(detail::selectorIn(function, 0x01))
        serializer.insert(initial_pitch);
    if(detail::selectorIn(function, 0x01))
        serializer.insert(initial_roll);
    if(detail::selectorIn(function, 0x01))
        serializer.insert(initial_position);
    if(detail::selectorIn(function, 0x01))
        serializer.insert(initial_velocity);
    if(detail::selectorIn(function, 0x01))
        serializer.insert(reference_frame_selector);
}

void InitializationConfiguration::extract(velmora::Serializer& serializer)
{
    serializer.extract(function);
    if(detail::selectorIn(function, 0x01))
        serializer.extract(wait_for_run_command);
    if(detail::selectorIn(function, 0x01))
        serializer.extract(initial_cond_src);
    if(detail::selectorIn(function, 0x01))
        serializer.extract(auto_heading_alignment_selector);
    if(detail::selectorIn(function, 0x01))
        serializer.extract(initial_heading);
    if(detail::selectorIn(function, 0x01))
        serializer.extract(initial_pitch);
    if(detail::selectorIn(function, 0x01))
        serializer.extract(initial_roll);
    if(detail::selectorIn(function, 0x01))
        serializer.extract(initial_position);
    if(detail::selectorIn(function, 0x01))
        serializer.extract(initial_velocity);
    if(detail::selectorIn(function, 0x01))
        serializer.extract(reference_frame_selector);
}

void InitializationConfiguration::Response::insert(velmora::Serializer& serializer) const
{
    serializer.insert(wait_for_run_command);
    serializer.insert(initial_cond_src);
    serializer.insert(auto_heading_alignment_selector);
    serializer.insert(initial_heading);
    serializer.insert(initial_pitch);
    serializer.insert(initial_roll);
    serializer.insert(initial_position);
    serializer.insert(initial_velocity);
    serializer.insert(reference_frame_selector);
}

void InitializationConfiguration::Response::extract(velmora::Serializer& serializer)
{
    serializer.extract(wait_for_run_command);
    serializer.extract(initial_cond_src);
    serializer.extract(auto_heading_alignment_selector);
    serializer.extract(initial_heading);
    serializer.extract(initial_pitch);
    serializer.extract(initial_roll);
    serializer.extract(initial_position);
    serializer.extract(initial_velocity);
    serializer.extract(reference_frame_selector);
}

void AdaptiveFilterOptions::insert(velmora::Serializer& serializer) const
{
    serializer.insert(function);
    if(detail::selectorIn(function, 0x01))
        serializer.insert(level);
    if(detail::selectorIn(function, 0x01))
        serializer.insert(time_limit);
}

void AdaptiveFilterOptions::extract(velmora::Serializer& serializer)
{
    serializer.extract(function);
    if(detail::selectorIn(function, 0x01))
        serializer.extract(level);
    if(detail::selectorIn(function, 0x01))
        serializer.extract(time_limit);
}

void AdaptiveFilterOptions::Response::insert(velmora::Serializer& serializer) const
{
    serializer.insert(level);
    serializer.insert(time_limit);
}

void AdaptiveFilterOptions::Response::extract(velmora::Serializer& serializer)
{
    serializer.extract(level);
    serializer.extract(time_limit);
}

void GnssSource::insert(velmora::Serializer& serializer) const
{
    serializer.insert(function);
    if(detail::selectorIn(function, 0x01))
        serializer.insert(source);
}

void GnssSource::extract(velmora::Serializer& serializer)
{
    serializer.extract(function);
    if(detail::selectorIn(function, 0x01))
        serializer.extract(source);
}

void GnssSource::Response::insert(velmora::Serializer& serializer) const
{
    serializer.insert(source);
}

void GnssSource::Response::extract(velmora::Serializer& serializer)
{
    serializer.extract(source);
}

void ExternalGnssUpdate::insert(velmora::Serializer& serializer) const
{
    serializer.insert(gps_time);
    serializer.insert(gps_week);
    serializer.insert(latitude);
    serializer.insert(longitude);
    serializer.insert(height);
    serializer.insert(velocity);
    serializer.insert(pos_uncertainty);
    serializer.insert(vel_uncertainty);
}

void ExternalGnssUpdate::extract(velmora::Serializer& serializer)
{
    serializer.extract(gps_time);
    serializer.extract(gps_week);
    serializer.extract(latitude);
    serializer.extract(longitude);
    serializer.extract(height);
    serializer.extract(velocity);
    serializer.extract(pos_uncertainty);
    serializer.extract(vel_uncertainty);
}

void ExternalHeadingUpdate::insert(velmora::Serializer& serializer) const
{
    serializer.insert(heading);
    serializer.insert(heading_uncertainty);
    serializer.insert(type);
}

void ExternalHeadingUpdate::extract(velmora::Serializer& serializer)
{
    serializer.extract(heading);
    serializer.extract(heading_uncertainty);
    serializer.extract(type);
}

void HeadingSource::insert(velmora::Serializer& serializer) const
{
    serializer.insert(function);
    if(detail::selectorIn(function, 0x01))
        serializer.insert(source);
}

void HeadingSource::extract(velmora::Serializer& serializer)
{
    serializer.extract(function);
    if(detail::selectorIn(function, 0x01))
        serializer.extract(source);
}

void HeadingSource::Response::insert(velmora::Serializer& serializer) const
{
    serializer.insert(source);
}

void HeadingSource::Response::extract(velmora::Serializer& serializer)
{
    serializer.extract(source);
}

void AutoZupt::insert(velmora::Serializer& serializer) const
{
    serializer.insert(function);
    if(detail::selectorIn(function, 0x01))
        serializer.insert(enable);
    if(detail::selectorIn(function, 0x01))
        serializer.insert(threshold);
}

void AutoZupt::extract(velmora::Serializer& serializer)
{
    serializer.extract(function);
    if(detail::selectorIn(function, 0x01))
        serializer.extract(enable);
    if(detail::selectorIn(function, 0x01))
        serializer.extract(threshold);
}

void AutoZupt::Response::insert(velmora::Serializer& serializer) const
{
    serializer.insert(enable);
    serializer.insert(threshold);
}

void AutoZupt::Response::extract(velmora::Serializer& serializer)
{
    serializer.extract(enable);
    serializer.extract(threshold);
}

void ExternalHeadingUpdateWithTime::insert(velmora::Serializer& serializer) const
{
    serializer.insert(gps_time);
    serializer.insert(gps_week);
    serializer.insert(heading);
    serializer.insert(heading_uncertainty);
    serializer.insert(type);
}

void ExternalHeadingUpdateWithTime::extract(velmora::Serializer& serializer)
{
    serializer.extract(gps_time);
    serializer.extract(gps_week);
    serializer.extract(heading);
    serializer.extract(heading_uncertainty);
    serializer.extract(type);
}

void AutoAngularZupt::insert(velmora::Serializer& serializer) const
{
    serializer.insert(function);
    if(detail::selectorIn(function, 0x01))
        serializer.insert(enable);
    if(detail::selectorIn(function, 0x01))
        serializer.insert(threshold);
}

void AutoAngularZupt::extract(velmora::Serializer& serializer)
{
    serializer.extract(function);
    if(detail::selectorIn(function, 0x01))
        serializer.extract(enable);
    if(detail::selectorIn(function, 0x01))
        serializer.extract(threshold);
}

void AutoAngularZupt::Response::insert(velmora::Serializer& serializer) const
{
    serializer.insert(enable);
    serializer.insert(threshold);
}

void AutoAngularZupt::Response::extract(velmora::Serializer& serializer)
{
    serializer.extract(enable);
    serializer.extract(threshold);
}

void CommandedZupt::insert(velmora::Serializer& serializer) const
{
    (void)serializer;
}

void CommandedZupt::extract(velmora::Serializer& serializer)
{
    (void)serializer;
}

void CommandedAngularZupt::insert(velmora::Serializer& serializer) const
{
    (void)serializer;
}

void CommandedAngularZupt::extract(velmora::Serializer& serializer)
{
    (void)serializer;
}

void AltitudeAiding::insert(velmora::Serializer& serializer) const
{
    serializer.insert(function);
    if(detail::selectorIn(function, 0x01))
        serializer.insert(selector);
}

void AltitudeAiding::extract(velmora::Serializer& serializer)
{
    serializer.extract(function);
    if(detail::selectorIn(function, 0x01))
        serializer.extract(selector);
}

void AltitudeAiding::Response::insert(velmora::Serializer& serializer) const
{
    serializer.insert(selector);
}

void AltitudeAiding::Response::extract(velmora::Serializer& serializer)
{
    serializer.extract(selector);
}

void PitchRollAiding::insert(velmora::Serializer& serializer) const
{
    serializer.insert(function);
    if(detail::selectorIn(function, 0x01))
        serializer.insert(source);
}

void PitchRollAiding::extract(velmora::Serializer& serializer)
{
    serializer.extract(function);
    if(detail::selectorIn(function, 0x01))
        serializer.extract(source);
}

void PitchRollAiding::Response::insert(velmora::Serializer& serializer) const
{
    serializer.insert(source);
}

void PitchRollAiding::Response::extract(velmora::Serializer& serializer)
{
    serializer.extract(source);
}

void AidingMeasurementEnable::insert(velmora::Serializer& serializer) const
{
    serializer.insert(function);
    serializer.insert(aiding_source);
    if(detail::selectorIn(function, 0x01))
        serializer.insert(enable);
}

void AidingMeasurementEnable::extract(velmora::Serializer& serializer)
{
    serializer.extract(function);
    serializer.extract(aiding_source);
    if(detail::selectorIn(function, 0x01))
        serializer.extract(enable);
}

void AidingMeasurementEnable::Response::insert(velmora::Serializer& serializer) const
{
    serializer.insert(aiding_source);
    serializer.insert(enable);
}

void AidingMeasurementEnable::Response::extract(velmora::Serializer& serializer)
{
    serializer.extract(aiding_source);
    serializer.extract(enable);
}

void KinematicConstraint::insert(velmora::Serializer& serializer) const
{
    serializer.insert(function);
    if(detail::selectorIn(function, 0x01))
        serializer.insert(acceleration_constraint_selection);
    if(detail::selectorIn(function, 0x01))
        serializer.insert(velocity_constraint_selection);
    if(detail::selectorIn(function, 0x01))
        serializer.insert(angular_constraint_selection);
}

void KinematicConstraint::extract(velmora::Serializer& serializer)
{
    serializer.extract(function);
    if(detail::selectorIn(function, 0x01))
        serializer.extract(acceleration_constraint_selection);
    if(detail::selectorIn(function, 0x01))
        serializer.extract(velocity_constraint_selection);
    if(detail::selectorIn(function, 0x01))
        serializer.extract(angular_constraint_selection);
}

void KinematicConstraint::Response::insert(velmora::Serializer& serializer) const
{
    serializer.insert(acceleration_constraint_selection);
    serializer.insert(velocity_constraint_selection);
    serializer.insert(angular_constraint_selection);
}

void KinematicConstraint::Response::extract(velmora::Serializer& serializer)
{
    serializer.extract(acceleration_constraint_selection);
    serializer.extract(velocity_constraint_selection);
    serializer.extract(angular_constraint_selection);
}

void SpeedMeasurement::insert(velmora::Serializer& serializer) const
{
    serializer.insert(source);
    serializer.insert(time_of_week);
    serializer.insert(speed);
    serializer.insert(speed_uncertainty);
}

void SpeedMeasurement::extract(velmora::Serializer& serializer)
{
    serializer.extract(source);
    serializer.extract(time_of_week);
    serializer.extract(speed);
    serializer.extract(speed_uncertainty);
}

void VerticalGyroConstraintControl::insert(velmora::Serializer& serializer) const
{
    serializer.insert(function);
    if(detail::selectorIn(function, 0x01))
        serializer.insert(enable);
}

void VerticalGyroConstraintControl::extract(velmora::Serializer& serializer)
{
    serializer.extract(function);
    if(detail::selectorIn(function, 0x01))
        serializer.extract(enable);
}

void VerticalGyroConstraintControl::Response::insert(velmora::Serializer& serializer) const
{
    serializer.insert(enable);
}

void VerticalGyroConstraintControl::Response::extract(velmora::Serializer& serializer)
{
    serializer.extract(enable);
}

void WheeledVehicleConstraintControl::insert(velmora::Serializer& serializer) const
{
    serializer.insert(function);
    if(detail::selectorIn(function, 0x01))
        serializer.insert(enable);
}

void WheeledVehicleConstraintControl::extract(velmora::Serializer& serializer)
{
    serializer.extract(function);
    if(detail::selectorIn(function, 0x01))
        serializer.extract(enable);
}

void WheeledVehicleConstraintControl::Response::insert(velmora::Serializer& serializer) const
{
    serializer.insert(enable);
}

void WheeledVehicleConstraintControl::Response::extract(velmora::Serializer& serializer)
{
    serializer.extract(enable);
}

void SensorToVehicleRotationEuler::insert(velmora::Serializer& serializer) const
{
    serializer.insert(function);
    if(detail::selectorIn(function, 0x01))
        serializer.insert(roll);
    if(detail::selectorIn(function, 0x01))
        serializer.insert(pitch);
    if(detail::selectorIn(function, 0x01))
        serializer.insert(yaw);
}

void SensorToVehicleRotationEuler::extract(velmora::Serializer& serializer)
{
    serializer.extract(function);
    if(detail::selectorIn(function, 0x01))
        serializer.extract(roll);
    if(detail::selectorIn(function, 0x01))
        serializer.extract(pitch);
    if(detail::selectorIn(function, 0x01))
        serializer.extract(yaw);
}

void SensorToVehicleRotationEuler::Response::insert(velmora::Serializer& serializer) const
{
    serializer.insert(roll);
    serializer.insert(pitch);
    serializer.insert(yaw);
}

void SensorToVehicleRotationEuler::Response::extract(velmora::Serializer& serializer)
{
    serializer.extract(roll);
    serializer.extract(pitch);
    serializer.extract(yaw);
}

void SensorToVehicleOffset::insert(velmora::Serializer& serializer) const
{
    serializer.insert(function);
    if(detail::selectorIn(function, 0x01))
        serializer.insert(offset);
}

void SensorToVehicleOffset::extract(velmora::Serializer& serializer)
{
    serializer.extract(function);
    if(detail::selectorIn(function, 0x01))
        serializer.extract(offset);
}

void SensorToVehicleOffset::Response::insert(velmora::Serializer& serializer) const
{
    serializer.insert(offset);
}

void SensorToVehicleOffset::Response::extract(velmora::Serializer& serializer)
{
    serializer.extract(offset);
}

void AntennaOffset::insert(velmora::Serializer& serializer) const
{
    serializer.insert(function);
    if(detail::selectorIn(function, 0x01))
        serializer.insert(offset);
}

void AntennaOffset::extract(velmora::Serializer& serializer)
{
    serializer.extract(function);
    if(detail::selectorIn(function, 0x01))
        serializer.extract(offset);
}

void AntennaOffset::Response::insert(velmora::Serializer& serializer) const
{
    serializer.insert(offset);
}

void AntennaOffset::Response::extract(velmora::Serializer& serializer)
{
    serializer.extract(offset);
}

void ReferencePosition::insert(velmora::Serializer& serializer) const
{
    serializer.insert(function);
    if(detail::selectorIn(function, 0x01))
        serializer.insert(enable);
    if(detail::selectorIn(function, 0x01))
        serializer.insert(latitude);
    if(detail::selectorIn(function, 0x01))
        serializer.insert(longitude);
    if(detail::selectorIn(function, 0x01))
        serializer.insert(altitude);
}

void ReferencePosition::extract(velmora::Serializer& serializer)
{
    serializer.extract(function);
    if(detail::selectorIn(function, 0x01))
        serializer.extract(enable);
    if(detail::selectorIn(function, 0x01))
        serializer.extract(latitude);
    if(detail::selectorIn(function, 0x01))
        serializer.extract(longitude);
    if(detail::selectorIn(function, 0x01))
        serializer.extract(altitude);
}

void ReferencePosition::Response::insert(velmora::Serializer& serializer) const
{
    serializer.insert(enable);
    serializer.insert(latitude);
    serializer.insert(longitude);
    serializer.insert(altitude);
}

void ReferencePosition::Response::extract(velmora::Serializer& serializer)
{
    serializer.extract(enable);
    serializer.extract(latitude);
    serializer.extract(longitude);
    serializer.extract(altitude);
}

void SensorToVehicleRotationDcm::insert(velmora::Serializer& serializer) const
{
    serializer.insert(function);
    if(detail::selectorIn(function, 0x01))
        serializer.insert(dcm);
}

void SensorToVehicleRotationDcm::extract(velmora::Serializer& serializer)
{
    serializer.extract(function);
    if(detail::selectorIn(function, 0x01))
        serializer.extract(dcm);
}

void SensorToVehicleRotationDcm::Response::insert(velmora::Serializer& serializer) const
{
    serializer.insert(dcm);
}

void SensorToVehicleRotationDcm::Response::extract(velmora::Serializer& serializer)
{
    serializer.extract(dcm);
}

void SensorToVehicleRotationQuaternion::insert(velmora::Serializer& serializer) const
{
    serializer.insert(function);
    if(detail::selectorIn(function, 0x01))
        serializer.insert(quat);
}

void SensorToVehicleRotationQuaternion::extract(velmora::Serializer& serializer)
{
    serializer.extract(function);
    if(detail::selectorIn(function, 0x01))
        serializer.extract(quat);
}

void SensorToVehicleRotationQuaternion::Response::insert(velmora::Serializer& serializer) const
{
    serializer.insert(quat);
}

void SensorToVehicleRotationQuaternion::Response::extract(velmora::Serializer& serializer)
{
    serializer.extract(quat);
}

void MultiAntennaOffset::insert(velmora::Serializer& serializer) const
{
    serializer.insert(function);
    serializer.insert(receiver_id);
    if(detail::selectorIn(function, 0x01))
        serializer.insert(antenna_offset);
}

void MultiAntennaOffset::extract(velmora::Serializer& serializer)
{
    serializer.extract(function);
    serializer.extract(receiver_id);
    if(detail::selectorIn(function, 0x01))
        serializer.extract(antenna_offset);
}

void MultiAntennaOffset::Response::insert(velmora::Serializer& serializer) const
{
    serializer.insert(receiver_id);
    serializer.insert(antenna_offset);
}

void MultiAntennaOffset::Response::extract(velmora::Serializer& serializer)
{
    serializer.extract(receiver_id);
    serializer.extract(antenna_offset);
}

void RelPosConfiguration::insert(velmora::Serializer& serializer) const
{
    serializer.insert(function);
    if(detail::selectorIn(function, 0x01))
        serializer.insert(source);
    if(detail::selectorIn(function, 0x01))
        serializer.insert(reference_frame_selector);
    if(detail::selectorIn(function, 0x01))
        serializer.insert(reference_coordinates);
}

void RelPosConfiguration::extract(velmora::Serializer& serializer)
{
    serializer.extract(function);
    if(detail::selectorIn(function, 0x01))
        serializer.extract(source);
    if(detail::selectorIn(function, 0x01))
        serializer.extract(reference_frame_selector);
    if(detail::selectorIn(function, 0x01))
        serializer.extract(reference_coordinates);
}

void RelPosConfiguration::Response::insert(velmora::Serializer& serializer) const
{
    serializer.insert(source);
    serializer.insert(reference_frame_selector);
    serializer.insert(reference_coordinates);
}

void RelPosConfiguration::Response::extract(velmora::Serializer& serializer)
{
    serializer.extract(source);
    serializer.extract(reference_frame_selector);
    serializer.extract(reference_coordinates);
}

void RefPointLeverArm::insert(velmora::Serializer& serializer) const
{
    serializer.insert(function);
    if(detail::selectorIn(function, 0x01))
        serializer.insert(ref_point_sel);
    if(detail::selectorIn(function, 0x01))
        serializer.insert(lever_arm_offset);
}

void RefPointLeverArm::extract(velmora::Serializer& serializer)
{
    serializer.extract(function);
    if(detail::selectorIn(function, 0x01))
        serializer.extract(ref_point_sel);
    if(detail::selectorIn(function, 0x01))
        serializer.extract(lever_arm_offset);
}

void RefPointLeverArm::Response::insert(velmora::Serializer& serializer) const
{
    serializer.insert(ref_point_sel);
    serializer.insert(lever_arm_offset);
}

void RefPointLeverArm::Response::extract(velmora::Serializer& serializer)
{
    serializer.extract(ref_point_sel);
    serializer.extract(lever_arm_offset);
}

void SpeedLeverArm::insert(velmora::Serializer& serializer) const
{
    serializer.insert(function);
    serializer.insert(source);
    if(detail::selectorIn(function, 0x01))
        serializer.insert(lever_arm_offset);
}

void SpeedLeverArm::extract(velmora::Serializer& serializer)
{
    serializer.extract(function);
    serializer.extract(source);
    if(detail::selectorIn(function, 0x01))
        serializer.extract(lever_arm_offset);
}

void SpeedLeverArm::Response::insert(velmora::Serializer& serializer) const
{
    serializer.insert(source);
    serializer.insert(lever_arm_offset);
}

void SpeedLeverArm::Response::extract(velmora::Serializer& serializer)
{
    serializer.extract(source);
    serializer.extract(lever_arm_offset);
}

void GnssAntennaCalControl::insert(velmora::Serializer& serializer) const
{
    serializer.insert(function);
    if(detail::selectorIn(function, 0x01))
        serializer.insert(enable);
    if(detail::selectorIn(function, 0x01))
        serializer.insert(max_offset);
}

void GnssAntennaCalControl::extract(velmora::Serializer& serializer)
{
    serializer.extract(function);
    if(detail::selectorIn(function, 0x01))
        serializer.extract(enable);
    if(detail::selectorIn(function, 0x01))
        serializer.extract(max_offset);
}

void GnssAntennaCalControl::Response::insert(velmora::Serializer& serializer) const
{
    serializer.insert(enable);
    serializer.insert(max_offset);
}

void GnssAntennaCalControl::Response::extract(velmora::Serializer& serializer)
{
    serializer.extract(enable);
    serializer.extract(max_offset);
}

void AccelNoise::insert(velmora::Serializer& serializer) const
{
    serializer.insert(function);
    if(detail::selectorIn(function, 0x01))
        serializer.insert(noise);
}

void AccelNoise::extract(velmora::Serializer& serializer)
{
    serializer.extract(function);
    if(detail::selectorIn(function, 0x01))
        serializer.extract(noise);
}

void AccelNoise::Response::insert(velmora::Serializer& serializer) const
{
    serializer.insert(noise);
}

void AccelNoise::Response::extract(velmora::Serializer& serializer)
{
    serializer.extract(noise);
}

void GyroNoise::insert(velmora::Serializer& serializer) const
{
    serializer.insert(function);
    if(detail::selectorIn(function, 0x01))
        serializer.insert(noise);
}

void GyroNoise::extract(velmora::Serializer& serializer)
{
    serializer.extract(function);
    if(detail::selectorIn(function, 0x01))
        serializer.extract(noise);
}

void GyroNoise::Response::insert(velmora::Serializer& serializer) const
{
    serializer.insert(noise);
}

void GyroNoise::Response::extract(velmora::Serializer& serializer)
{
    serializer.extract(noise);
}

void AccelBiasModel::insert(velmora::Serializer& serializer) const
{
    serializer.insert(function);
    if(detail::selectorIn(function, 0x01))
        serializer.insert(beta);
    if(detail::selectorIn(function, 0x01))
        serializer.insert(noise);
}

void AccelBiasModel::extract(velmora::Serializer& serializer)
{
    serializer.extract(function);
    if(detail::selectorIn(function, 0x01))
        serializer.extract(beta);
    if(detail::selectorIn(function, 0x01))
        serializer.extract(noise);
}

void AccelBiasModel::Response::insert(velmora::Serializer& serializer) const
{
    serializer.insert(beta);
    serializer.insert(noise);
}

void AccelBiasModel::Response::extract(velmora::Serializer& serializer)
{
    serializer.extract(beta);
    serializer.extract(noise);
}

void GyroBiasModel::insert(velmora::Serializer& serializer) const
{
    serializer.insert(function);
    if(detail::selectorIn(function, 0x01))
        serializer.insert(beta);
    if(detail::selectorIn(function, 0x01))
        serializer.insert(noise);
}

void GyroBiasModel::extract(velmora::Serializer& serializer)
{
    serializer.extract(function);
    if(detail::selectorIn(function, 0x01))
        serializer.extract(beta);
    if(detail::selectorIn(function, 0x01))
        serializer.extract(noise);
}

void GyroBiasModel::Response::insert(velmora::Serializer& serializer) const
{
    serializer.insert(beta);
    serializer.insert(noise);
}

void GyroBiasModel::Response::extract(velmora::Serializer& serializer)
{
    serializer.extract(beta);
    serializer.extract(noise);
}

void MagCaptureAutoCal::insert(velmora::Serializer& serializer) const
{
    serializer.insert(function);
}

void MagCaptureAutoCal::extract(velmora::Serializer& serializer)
{
    serializer.extract(function);
}

void GravityNoise::insert(velmora::Serializer& serializer) const
{
    serializer.insert(function);
    if(detail::selectorIn(function, 0x01))
        serializer.insert(noise);
}

void GravityNoise::extract(velmora::Serializer& serializer)
{
    serializer.extract(function);
    if(detail::selectorIn(function, 0x01))
        serializer.extract(noise);
}

void GravityNoise::Response::insert(velmora::Serializer& serializer) const
{
    serializer.insert(noise);
}

void GravityNoise::Response::extract(velmora::Serializer& serializer)
{
    serializer.extract(noise);
}

void PressureAltitudeNoise::insert(velmora::Serializer& serializer) const
{
    serializer.insert(function);
    if(detail::selectorIn(function, 0x01))
        serializer.insert(noise);
}

void PressureAltitudeNoise::extract(velmora::Serializer& serializer)
{
    serializer.extract(function);
    if(detail::selectorIn(function, 0x01))
        serializer.extract(noise);
}

void PressureAltitudeNoise::Response::insert(velmora::Serializer& serializer) const
{
    serializer.insert(noise);
}

void PressureAltitudeNoise::Response::extract(velmora::Serializer& serializer)
{
    serializer.extract(noise);
}

void HardIronOffsetNoise::insert(velmora::Serializer& serializer) const
{
    serializer.insert(function);
    if(detail::selectorIn(function, 0x01))
        serializer.insert(noise);
}

void HardIronOffsetNoise::extract(velmora::Serializer& serializer)
{
    serializer.extract(function);
    if(detail::selectorIn(function, 0x01))
        serializer.extract(noise);
}

void HardIronOffsetNoise::Response::insert(velmora::Serializer& serializer) const
{
    serializer.insert(noise);
}

void HardIronOffsetNoise::Response::extract(velmora::Serializer& serializer)
{
    serializer.extract(noise);
}

void SoftIronMatrixNoise::insert(velmora::Serializer& serializer) const
{
    serializer.insert(function);
    if(detail::selectorIn(function, 0x01))
        serializer.insert(noise);
}

void SoftIronMatrixNoise::extract(velmora::Serializer& serializer)
{
    serializer.extract(function);
    if(detail::selectorIn(function, 0x01))
        serializer.extract(noise);
}

void SoftIronMatrixNoise::Response::insert(velmora::Serializer& serializer) const
{
    serializer.insert(noise);
}

void SoftIronMatrixNoise::Response::extract(velmora::Serializer& serializer)
{
    serializer.extract(noise);
}

void MagNoise::insert(velmora::Serializer& serializer) const
{
    serializer.insert(function);
    if(detail::selectorIn(function, 0x01))
        serializer.insert(noise);
}

void MagNoise::extract(velmora::Serializer& serializer)
{
    serializer.extract(function);
    if(detail::selectorIn(function, 0x01))
        serializer.extract(noise);
}

void MagNoise::Response::insert(velmora::Serializer& serializer) const
{
    serializer.insert(noise);
}

void MagNoise::Response::extract(velmora::Serializer& serializer)
{
    serializer.extract(noise);
}

void MagneticDeclinationSource::insert(velmora::Serializer& serializer) const
{
    serializer.insert(function);
    if(detail::selectorIn(function, 0x01))
        serializer.insert(source);
    if(detail::selectorIn(function, 0x01))
        serializer.insert(declination);
}

void MagneticDeclinationSource::extract(velmora::Serializer& serializer)
{
    serializer.extract(function);
    if(detail::selectorIn(function, 0x01))
        serializer.extract(source);
    if(detail::selectorIn(function, 0x01))
        serializer.extract(declination);
}

void MagneticDeclinationSource::Response::insert(velmora::Serializer& serializer) const
{
    serializer.insert(source);
    serializer.insert(declination);
}

void MagneticDeclinationSource::Response::extract(velmora::Serializer& serializer)
{
    serializer.extract(source);
    serializer.extract(declination);
}

void AccelMagnitudeErrorAdaptiveMeasurement::insert(velmora::Serializer& serializer) const
{
    serializer.insert(function);
    if(detail::selectorIn(function, 0x01))
        serializer.insert(adaptive_measurement);
    if(detail::selectorIn(function, 0x01))
        serializer.insert(frequency);
    if(detail::selectorIn(function, 0x01))
        serializer.insert(low_limit);
    if(detail::selectorIn(function, 0x01))
        serializer.insert(high_limit);
    if(detail::selectorIn(function, 0x01))
        serializer.insert(low_limit_uncertainty);
    if(detail::selectorIn(function, 0x01))
        serializer.insert(high_limit_uncertainty);
    if(detail::selectorIn(function, 0x01))
        serializer.insert(minimum_uncertainty);
}

void AccelMagnitudeErrorAdaptiveMeasurement::extract(velmora::Serializer& serializer)
{
    serializer.extract(function);
    if(detail::selectorIn(function, 0x01))
        serializer.extract(adaptive_measurement);
    if(detail::selectorIn(function, 0x01))
        serializer.extract(frequency);
    if(detail::selectorIn(function, 0x01))
        serializer.extract(low_limit);
    if(detail::selectorIn(function, 0x01))
        serializer.extract(high_limit);
    if(detail::selectorIn(function, 0x01))
        serializer.extract(low_limit_uncertainty);
    if(detail::selectorIn(function, 0x01))
        serializer.extract(high_limit_uncertainty);
    if(detail::selectorIn(function, 0x01))
        serializer.extract(minimum_uncertainty);
}

void AccelMagnitudeErrorAdaptiveMeasurement::Response::insert(velmora::Serializer& serializer) const
{
    serializer.insert(adaptive_measurement);
    serializer.insert(frequency);
    serializer.insert(low_limit);
    serializer.insert(high_limit);
    serializer.insert(low_limit_uncertainty);
    serializer.insert(high_limit_uncertainty);
    serializer.insert(minimum_uncertainty);
}

void AccelMagnitudeErrorAdaptiveMeasurement::Response::extract(velmora::Serializer& serializer)
{
    serializer.extract(adaptive_measurement);
    serializer.extract(frequency);
    serializer.extract(low_limit);
    serializer.extract(high_limit);
    serializer.extract(low_limit_uncertainty);
    serializer.extract(high_limit_uncertainty);
    serializer.extract(minimum_uncertainty);
}

void MagMagnitudeErrorAdaptiveMeasurement::insert(velmora::Serializer& serializer) const
{
    serializer.insert(function);
    if(detail::selectorIn(function, 0x01))
        serializer.insert(adaptive_measurement);
    if(detail::selectorIn(function, 0x01))
        serializer.insert(frequency);
    if(detail::selectorIn(function, 0x01))
        serializer.insert(low_limit);
    if(detail::selectorIn(function, 0x01))
        serializer.insert(high_limit);
    if(detail::selectorIn(function, 0x01))
        serializer.insert(low_limit_uncertainty);
    if(detail::selectorIn(function, 0x01))
        serializer.insert(high_limit_uncertainty);
    if(detail::selectorIn(function, 0x01))
        serializer.insert(minimum_uncertainty);
}

void MagMagnitudeErrorAdaptiveMeasurement::extract(velmora::Serializer& serializer)
{
    serializer.extract(function);
    if(detail::selectorIn(function, 0x01))
        serializer.extract(adaptive_measurement);
    if(detail::selectorIn(function, 0x01))
        serializer.extract(frequency);
    if(detail::selectorIn(function, 0x01))
        serializer.extract(low_limit);
    if(detail::selectorIn(function, 0x01))
        serializer.extract(high_limit);
    if(detail::selectorIn(function, 0x01))
        serializer.extract(low_limit_uncertainty);
    if(detail::selectorIn(function, 0x01))
        serializer.extract(high_limit_uncertainty);
    if(detail::selectorIn(function, 0x01))
        serializer.extract(minimum_uncertainty);
}

void MagMagnitudeErrorAdaptiveMeasurement::Response::insert(velmora::Serializer& serializer) const
{
    serializer.insert(adaptive_measurement);
    serializer.insert(frequency);
    serializer.insert(low_limit);
    serializer.insert(high_limit);
    serializer.insert(low_limit_uncertainty);
    serializer.insert(high_limit_uncertainty);
    serializer.insert(minimum_uncertainty);
}

void MagMagnitudeErrorAdaptiveMeasurement::Response::extract(velmora::Serializer& serializer)
{
    serializer.extract(adaptive_measurement);
    serializer.extract(frequency);
    serializer.extract(low_limit);
    serializer.extract(high_limit);
    serializer.extract(low_limit_uncertainty);
    serializer.extract(high_limit_uncertainty);
    serializer.extract(minimum_uncertainty);
}

void MagDipAngleErrorAdaptiveMeasurement::insert(velmora::Serializer& serializer) const
{
    serializer.insert(function);
    if(detail::selectorIn(function, 0x01))
        serializer.insert(enable);
    if(detail::selectorIn(function, 0x01))
        serializer.insert(frequency);
    if(detail::selectorIn(function, 0x01))
        serializer.insert(high_limit);
    if(detail::selectorIn(function, 0x01))
        serializer.insert(high_limit_uncertainty);
    if(detail::selectorIn(function, 0x01))
        serializer.insert(minimum_uncertainty);
}

void MagDipAngleErrorAdaptiveMeasurement::extract(velmora::Serializer& serializer)
{
    serializer.extract(function);
    if(detail::selectorIn(function, 0x01))
        serializer.extract(enable);
    if(detail::selectorIn(function, 0x01))
        serializer.extract(frequency);
    if(detail::selectorIn(function, 0x01))
        serializer.extract(high_limit);
    if(detail::selectorIn(function, 0x01))
        serializer.extract(high_limit_uncertainty);
    if(detail::selectorIn(function, 0x01))
        serializer.extract(minimum_uncertainty);
}

void MagDipAngleErrorAdaptiveMeasurement::Response::insert(velmora::Serializer& serializer) const
{
    serializer.insert(enable);
    serializer.insert(frequency);
    serializer.insert(high_limit);
    serializer.insert(high_limit_uncertainty);
    serializer.insert(minimum_uncertainty);
}

void MagDipAngleErrorAdaptiveMeasurement::Response::extract(velmora::Serializer& serializer)
{
    serializer.extract(enable);
    serializer.extract(frequency);
    serializer.extract(high_limit);
    serializer.extract(high_limit_uncertainty);
    serializer.extract(minimum_uncertainty);
}

void InclinationSource::insert(velmora::Serializer& serializer) const
{
    serializer.insert(function);
    if(detail::selectorIn(function, 0x01))
        serializer.insert(source);
    if(detail::selectorIn(function, 0x01))
        serializer.insert(inclination);
}

void InclinationSource::extract(velmora::Serializer& serializer)
{
    serializer.extract(function);
    if(detail::selectorIn(function, 0x01))
        serializer.extract(source);
    if(detail::selectorIn(function, 0x01))
        serializer.extract(inclination);
}

void InclinationSource::Response::insert(velmora::Serializer& serializer) const
{
    serializer.insert(source);
    serializer.insert(inclination);
}

void InclinationSource::Response::extract(velmora::Serializer& serializer)
{
    serializer.extract(source);
    serializer.extract(inclination);
}

void MagFieldMagnitudeSource::insert(velmora::Serializer& serializer) const
{
    serializer.insert(function);
    if(detail::selectorIn(function, 0x01))
        serializer.insert(source);
    if(detail::selectorIn(function, 0x01))
        serializer.insert(magnitude);
}

void MagFieldMagnitudeSource::extract(velmora::Serializer& serializer)
{
    serializer.extract(function);
    if(detail::selectorIn(function, 0x01))
        serializer.extract(source);
    if(detail::selectorIn(function, 0x01))
        serializer.extract(magnitude);
}

void MagFieldMagnitudeSource::Response::insert(velmora::Serializer& serializer) const
{
    serializer.insert(source);
    serializer.insert(magnitude);
}

void MagFieldMagnitudeSource::Response::extract(velmora::Serializer& serializer)
{
    serializer.extract(source);
    serializer.extract(magnitude);
}

CmdResult reset(C::norv_interface& device)
{
    Reset command;
    return detail::sendRecord(device, command);
}

CmdResult setInitialAttitude(C::norv_interface& device, float roll, float pitch, float heading)
{
    SetInitialAttitude command;
    command.roll = roll;
    command.pitch = pitch;
    command.heading = heading;
    return detail::sendRecord(device, command);
}

CmdResult setInitialHeading(C::norv_interface& device, float heading)
{
    SetInitialHeading command;
    command.heading = heading;
    return detail::sendRecord(device, command);
}

CmdResult run(C::norv_interface& device)
{
    Run command;
    return detail::sendRecord(device, command);
}

CmdResult writeVehicleDynamicsMode(C::norv_interface& device, VehicleDynamicsMode::DynamicsMode mode)
{
    VehicleDynamicsMode command;
    command.function = FunctionSelector::WRITE;
    command.mode = mode;
    return detail::sendRecord(device, command);
}

CmdResult readVehicleDynamicsMode(C::norv_interface& device, VehicleDynamicsMode::DynamicsMode* modeOut)
{
    VehicleDynamicsMode command;
    command.function = FunctionSelector::READ;
    uint8_t   responseBuffer[detail::FIELD_PAYLOAD_MAX];
    uint8_t   responseLength = sizeof(responseBuffer);
    CmdResult result = detail::queryRecord(device, command, VehicleDynamicsMode::Response::FIELD_DESCRIPTOR, responseBuffer, &responseLength);
    if(result != CmdResult::ACK_OK)
        return result;
    velmora::Serializer deserializer(responseBuffer, responseLength);
    deserializer.extract(*modeOut);
    return deserializer.isComplete() ? result : CmdResult(CmdResult::STATUS_ERROR);
}

CmdResult saveVehicleDynamicsMode(C::norv_interface& device)
{
    VehicleDynamicsMode command;
    command.function = FunctionSelector::SAVE;
    return detail::sendRecord(device, command);
}

CmdResult loadVehicleDynamicsMode(C::norv_interface& device)
{
    VehicleDynamicsMode command;
    command.function = FunctionSelector::LOAD;
    return detail::sendRecord(device, command);
}

CmdResult defaultVehicleDynamicsMode(C::norv_interface& device)
{
    VehicleDynamicsMode command;
    command.function = FunctionSelector::DEFAULT;
    return detail::sendRecord(device, command);
}

CmdResult writeEstimationControl(C::norv_interface& device, EstimationControl::EnableFlags enable)
{
    EstimationControl command;
    command.function = FunctionSelector::WRITE;
    command.enable = enable;
    return detail::sendRecord(device, command);
}

CmdResult readEstimationControl(C::norv_interface& device, EstimationControl::EnableFlags* enableOut)
{
    EstimationControl command;
    command.function = FunctionSelector::READ;
    uint8_t   responseBuffer[detail::FIELD_PAYLOAD_MAX];
    uint8_t   responseLength = sizeof(responseBuffer);
    CmdResult result = detail::queryRecord(device, command, EstimationControl::Response::FIELD_DESCRIPTOR, responseBuffer, &responseLength);
    if(result != CmdResult::ACK_OK)
        return result;
    velmora::Serializer deserializer(responseBuffer, responseLength);
    deserializer.extract(*enableOut);
    return deserializer.isComplete() ? result : CmdResult(CmdResult::STATUS_ERROR);
}

CmdResult saveEstimationControl(C::norv_interface& device)
{
    EstimationControl command;
    command.function = FunctionSelector::SAVE;
    return detail::sendRecord(device, command);
}

CmdResult loadEstimationControl(C::norv_interface& device)
{
    EstimationControl command;
    command.function = FunctionSelector::LOAD;
    return detail::sendRecord(device, command);
}

CmdResult defaultEstimationControl(C::norv_interface& device)
{
    EstimationControl command;
    command.function = FunctionSelector::DEFAULT;
    return detail::sendRecord(device, command);
}

CmdResult writeAutoInitControl(C::norv_interface& device, uint8_t enable)
{
    AutoInitControl command;
    command.function = FunctionSelector::WRITE;
    command.enable = enable;
    return detail::sendRecord(device, command);
}

CmdResult readAutoInitControl(C::norv_interface& device, uint8_t* enableOut)
{
    AutoInitControl command;
    command.function = FunctionSelector::READ;
    uint8_t   responseBuffer[detail::FIELD_PAYLOAD_MAX];
    uint8_t   responseLength = sizeof(responseBuffer);
    CmdResult result = detail::queryRecord(device, command, AutoInitControl::Response::FIELD_DESCRIPTOR, responseBuffer, &responseLength);
    if(result != CmdResult::ACK_OK)
        return result;
    velmora::Serializer deserializer(responseBuffer, responseLength);
    deserializer.extract(*enableOut);
    return deserializer.isComplete() ? result : CmdResult(CmdResult::STATUS_ERROR);
}

CmdResult saveAutoInitControl(C::norv_interface& device)
{
    AutoInitControl command;
    command.function = FunctionSelector::SAVE;
    return detail::sendRecord(device, command);
}

CmdResult loadAutoInitControl(C::norv_interface& device)
{
    AutoInitControl command;
    command.function = FunctionSelector::LOAD;
    return detail::sendRecord(device, command);
}

CmdResult defaultAutoInitControl(C::norv_interface& device)
{
    AutoInitControl command;
    command.function = FunctionSelector::DEFAULT;
    return detail::sendRecord(device, command);
}

CmdResult writeTareOrientation(C::norv_interface& device, TareOrientation::NorvTareAxes axes)
{
    TareOrientation command;
    command.function = FunctionSelector::WRITE;
    command.axes = axes;
    return detail::sendRecord(device, command);
}

CmdResult readTareOrientation(C::norv_interface& device, TareOrientation::NorvTareAxes* axesOut)
{
    TareOrientation command;
    command.function = FunctionSelector::READ;
    uint8_t   responseBuffer[detail::FIELD_PAYLOAD_MAX];
    uint8_t   responseLength = sizeof(responseBuffer);
    CmdResult result = detail::queryRecord(device, command, TareOrientation::Response::FIELD_DESCRIPTOR, responseBuffer, &responseLength);
    if(result != CmdResult::ACK_OK)
        return result;
    velmora::Serializer deserializer(responseBuffer, responseLength);
    deserializer.extract(*axesOut);
    return deserializer.isComplete() ? result : CmdResult(CmdResult::STATUS_ERROR);
}

CmdResult saveTareOrientation(C::norv_interface& device)
{
    TareOrientation command;
    command.function = FunctionSelector::SAVE;
    return detail::sendRecord(device, command);
}

CmdResult loadTareOrientation(C::norv_interface& device)
{
    TareOrientation command;
    command.function = FunctionSelector::LOAD;
    return detail::sendRecord(device, command);
}

CmdResult defaultTareOrientation(C::norv_interface& device)
{
    TareOrientation command;
    command.function = FunctionSelector::DEFAULT;
    return detail::sendRecord(device, command);
}

CmdResult writeInitializationConfiguration(C::norv_interface& device, uint8_t wait_for_run_command, InitializationConfiguration::InitialConditionSource initial_cond_src, InitializationConfiguration::AlignmentSelector auto_heading_alignment_selector, float initial_heading, float initial_pitch, float initial_roll, const float* initial_position, const float* initial_velocity, FilterReferenceFrame reference_frame_selector)
{
    InitializationConfiguration command;
    command.function = FunctionSelector::WRITE;
    command.wait_for_run_command = wait_for_run_command;
    command.initial_cond_src = initial_cond_src;
    command.auto_heading_alignment_selector = auto_heading_alignment_selector;
    command.initial_heading = initial_heading;
    command.initial_pitch = initial_pitch;
    command.initial_roll = initial_roll;
    for(size_t i = 0; i < 3; ++i)
        command.initial_position[i] = initial_position[i];
    for(size_t i = 0; i < 3; ++i)
        command.initial_velocity[i] = initial_velocity[i];
    command.reference_frame_selector = reference_frame_selector;
    return detail::sendRecord(device, command);
}

CmdResult readInitializationConfiguration(C::norv_interface& device, uint8_t* wait_for_run_commandOut, InitializationConfiguration::InitialConditionSource* initial_cond_srcOut, InitializationConfiguration::AlignmentSelector* auto_heading_alignment_selectorOut, float* initial_headingOut, float* initial_pitchOut, float* initial_rollOut, float* initial_positionOut, float* initial_velocityOut, FilterReferenceFrame* reference_frame_selectorOut)
{
    InitializationConfiguration command;
    command.function = FunctionSelector::READ;
    uint8_t   responseBuffer[detail::FIELD_PAYLOAD_MAX];
    uint8_t   responseLength = sizeof(responseBuffer);
    CmdResult result = detail::queryRecord(device, command, InitializationConfiguration::Response::FIELD_DESCRIPTOR, responseBuffer, &responseLength);
    if(result != CmdResult::ACK_OK)
        return result;
    velmora::Serializer deserializer(responseBuffer, responseLength);
    deserializer.extract(*wait_for_run_commandOut);
    deserializer.extract(*initial_cond_srcOut);
    deserializer.extract(*auto_heading_alignment_selectorOut);
    deserializer.extract(*initial_headingOut);
    deserializer.extract(*initial_pitchOut);
    deserializer.extract(*initial_rollOut);
    deserializer.extract(initial_positionOut, 3);
    deserializer.extract(initial_velocityOut, 3);
    deserializer.extract(*reference_frame_selectorOut);
    return deserializer.isComplete() ? result : CmdResult(CmdResult::STATUS_ERROR);
}

CmdResult saveInitializationConfiguration(C::norv_interface& device)
{
    InitializationConfiguration command;
    command.function = FunctionSelector::SAVE;
    return detail::sendRecord(device, command);
}

CmdResult loadInitializationConfiguration(C::norv_interface& device)
{
    InitializationConfiguration command;
    command.function = FunctionSelector::LOAD;
    return detail::sendRecord(device, command);
}

CmdResult defaultInitializationConfiguration(C::norv_interface& device)
{
    InitializationConfiguration command;
    command.function = FunctionSelector::DEFAULT;
    return detail::sendRecord(device, command);
}

CmdResult writeAdaptiveFilterOptions(C::norv_interface& device, uint8_t level, uint16_t time_limit)
{
    AdaptiveFilterOptions command;
    command.function = FunctionSelector::WRITE;
    command.level = level;
    command.time_limit = time_limit;
    return detail::sendRecord(device, command);
}

CmdResult readAdaptiveFilterOptions(C::norv_interface& device, uint8_t* levelOut, uint16_t* time_limitOut)
{
    AdaptiveFilterOptions command;
    command.function = FunctionSelector::READ;
    uint8_t   responseBuffer[detail::FIELD_PAYLOAD_MAX];
    uint8_t   responseLength = sizeof(responseBuffer);
    CmdResult result = detail::queryRecord(device, command, AdaptiveFilterOptions::Response::FIELD_DESCRIPTOR, responseBuffer, &responseLength);
    if(result != CmdResult::ACK_OK)
        return result;
    velmora::Serializer deserializer(responseBuffer, responseLength);
    deserializer.extract(*levelOut);
    deserializer.extract(*time_limitOut);
    return deserializer.isComplete() ? result : CmdResult(CmdResult::STATUS_ERROR);
}

CmdResult saveAdaptiveFilterOptions(C::norv_interface& device)
{
    AdaptiveFilterOptions command;
    command.function = FunctionSelector::SAVE;
    return detail::sendRecord(device, command);
}

CmdResult loadAdaptiveFilterOptions(C::norv_interface& device)
{
    AdaptiveFilterOptions command;
    command.function = FunctionSelector::LOAD;
    return detail::sendRecord(device, command);
}

CmdResult defaultAdaptiveFilterOptions(C::norv_interface& device)
{
    AdaptiveFilterOptions command;
    command.function = FunctionSelector::DEFAULT;
    return detail::sendRecord(device, command);
}

CmdResult writeGnssSource(C::norv_interface& device, GnssSource::Source source)
{
    GnssSource command;
    command.function = FunctionSelector::WRITE;
    command.source = source;
    return detail::sendRecord(device, command);
}

CmdResult readGnssSource(C::norv_interface& device, GnssSource::Source* sourceOut)
{
    GnssSource command;
    command.function = FunctionSelector::READ;
    uint8_t   responseBuffer[detail::FIELD_PAYLOAD_MAX];
    uint8_t   responseLength = sizeof(responseBuffer);
    CmdResult result = detail::queryRecord(device, command, GnssSource::Response::FIELD_DESCRIPTOR, responseBuffer, &responseLength);
    if(result != CmdResult::ACK_OK)
        return result;
    velmora::Serializer deserializer(responseBuffer, responseLength);
    deserializer.extract(*sourceOut);
    return deserializer.isComplete() ? result : CmdResult(CmdResult::STATUS_ERROR);
}

CmdResult saveGnssSource(C::norv_interface& device)
{
    GnssSource command;
    command.function = FunctionSelector::SAVE;
    return detail::sendRecord(device, command);
}

CmdResult loadGnssSource(C::norv_interface& device)
{
    GnssSource command;
    command.function = FunctionSelector::LOAD;
    return detail::sendRecord(device, command);
}

CmdResult defaultGnssSource(C::norv_interface& device)
{
    GnssSource command;
    command.function = FunctionSelector::DEFAULT;
    return detail::sendRecord(device, command);
}

CmdResult externalGnssUpdate(C::norv_interface& device, double gps_time, uint16_t gps_week, double latitude, double longitude, double height, const float* velocity, const float* pos_uncertainty, const float* vel_uncertainty)
{
    ExternalGnssUpdate command;
    command.gps_time = gps_time;
    command.gps_week = gps_week;
    command.latitude = latitude;
    command.longitude = longitude;
    command.height = height;
    for(size_t i = 0; i < 3; ++i)
        command.velocity[i] = velocity[i];
    for(size_t i = 0; i < 3; ++i)
        command.pos_uncertainty[i] = pos_uncertainty[i];
    for(size_t i = 0; i < 3; ++i)
        command.vel_uncertainty[i] = vel_uncertainty[i];
    return detail::sendRecord(device, command);
}

CmdResult externalHeadingUpdate(C::norv_interface& device, float heading, float heading_uncertainty, uint8_t type)
{
    ExternalHeadingUpdate command;
    command.heading = heading;
    command.heading_uncertainty = heading_uncertainty;
    command.type = type;
    return detail::sendRecord(device, command);
}

CmdResult writeHeadingSource(C::norv_interface& device, HeadingSource::Source source)
{
    HeadingSource command;
    command.function = FunctionSelector::WRITE;
    command.source = source;
    return detail::sendRecord(device, command);
}

CmdResult readHeadingSource(C::norv_interface& device, HeadingSource::Source* sourceOut)
{
    HeadingSource command;
    command.function = FunctionSelector::READ;
    uint8_t   responseBuffer[detail::FIELD_PAYLOAD_MAX];
    uint8_t   responseLength = sizeof(responseBuffer);
    CmdResult result = detail::queryRecord(device, command, HeadingSource::Response::FIELD_DESCRIPTOR, responseBuffer, &responseLength);
    if(result != CmdResult::ACK_OK)
        return result;
    velmora::Serializer deserializer(responseBuffer, responseLength);
    deserializer.extract(*sourceOut);
    return deserializer.isComplete() ? result : CmdResult(CmdResult::STATUS_ERROR);
}

CmdResult saveHeadingSource(C::norv_interface& device)
{
    HeadingSource command;
    command.function = FunctionSelector::SAVE;
    return detail::sendRecord(device, command);
}

CmdResult loadHeadingSource(C::norv_interface& device)
{
    HeadingSource command;
    command.function = FunctionSelector::LOAD;
    return detail::sendRecord(device, command);
}

CmdResult defaultHeadingSource(C::norv_interface& device)
{
    HeadingSource command;
    command.function = FunctionSelector::DEFAULT;
    return detail::sendRecord(device, command);
}

CmdResult writeAutoZupt(C::norv_interface& device, uint8_t enable, float threshold)
{
    AutoZupt command;
    command.function = FunctionSelector::WRITE;
    command.enable = enable;
    command.threshold = threshold;
    return detail::sendRecord(device, command);
}

CmdResult readAutoZupt(C::norv_interface& device, uint8_t* enableOut, float* thresholdOut)
{
    AutoZupt command;
    command.function = FunctionSelector::READ;
    uint8_t   responseBuffer[detail::FIELD_PAYLOAD_MAX];
    uint8_t   responseLength = sizeof(responseBuffer);
    CmdResult result = detail::queryRecord(device, command, AutoZupt::Response::FIELD_DESCRIPTOR, responseBuffer, &responseLength);
    if(result != CmdResult::ACK_OK)
        return result;
    velmora::Serializer deserializer(responseBuffer, responseLength);
    deserializer.extract(*enableOut);
    deserializer.extract(*thresholdOut);
    return deserializer.isComplete() ? result : CmdResult(CmdResult::STATUS_ERROR);
}

CmdResult saveAutoZupt(C::norv_interface& device)
{
    AutoZupt command;
    command.function = FunctionSelector::SAVE;
    return detail::sendRecord(device, command);
}

CmdResult loadAutoZupt(C::norv_interface& device)
{
    AutoZupt command;
    command.function = FunctionSelector::LOAD;
    return detail::sendRecord(device, command);
}

CmdResult defaultAutoZupt(C::norv_interface& device)
{
    AutoZupt command;
    command.function = FunctionSelector::DEFAULT;
    return detail::sendRecord(device, command);
}

CmdResult externalHeadingUpdateWithTime(C::norv_interface& device, double gps_time, uint16_t gps_week, float heading, float heading_uncertainty, uint8_t type)
{
    ExternalHeadingUpdateWithTime command;
    command.gps_time = gps_time;
    command.gps_week = gps_week;
    command.heading = heading;
    command.heading_uncertainty = heading_uncertainty;
    command.type = type;
    return detail::sendRecord(device, command);
}

CmdResult writeAutoAngularZupt(C::norv_interface& device, uint8_t enable, float threshold)
{
    AutoAngularZupt command;
    command.function = FunctionSelector::WRITE;
    command.enable = enable;
    command.threshold = threshold;
    return detail::sendRecord(device, command);
}

CmdResult readAutoAngularZupt(C::norv_interface& device, uint8_t* enableOut, float* thresholdOut)
{
    AutoAngularZupt command;
    command.function = FunctionSelector::READ;
    uint8_t   responseBuffer[detail::FIELD_PAYLOAD_MAX];
    uint8_t   responseLength = sizeof(responseBuffer);
    CmdResult result = detail::queryRecord(device, command, AutoAngularZupt::Response::FIELD_DESCRIPTOR, responseBuffer, &responseLength);
    if(result != CmdResult::ACK_OK)
        return result;
    velmora::Serializer deserializer(responseBuffer, responseLength);
    deserializer.extract(*enableOut);
    deserializer.extract(*thresholdOut);
    return deserializer.isComplete() ? result : CmdResult(CmdResult::STATUS_ERROR);
}

CmdResult saveAutoAngularZupt(C::norv_interface& device)
{
    AutoAngularZupt command;
    command.function = FunctionSelector::SAVE;
    return detail::sendRecord(device, command);
}

CmdResult loadAutoAngularZupt(C::norv_interface& device)
{
    AutoAngularZupt command;
    command.function = FunctionSelector::LOAD;
    return detail::sendRecord(device, command);
}

CmdResult defaultAutoAngularZupt(C::norv_interface& device)
{
    AutoAngularZupt command;
    command.function = FunctionSelector::DEFAULT;
    return detail::sendRecord(device, command);
}

CmdResult commandedZupt(C::norv_interface& device)
{
    CommandedZupt command;
    return detail::sendRecord(device, command);
}

CmdResult commandedAngularZupt(C::norv_interface& device)
{
    CommandedAngularZupt command;
    return detail::sendRecord(device, command);
}

CmdResult writeAltitudeAiding(C::norv_interface& device, AltitudeAiding::AidingSelector selector)
{
    AltitudeAiding command;
    command.function = FunctionSelector::WRITE;
    command.selector = selector;
    return detail::sendRecord(device, command);
}

CmdResult readAltitudeAiding(C::norv_interface& device, AltitudeAiding::AidingSelector* selectorOut)
{
    AltitudeAiding command;
    command.function = FunctionSelector::READ;
    uint8_t   responseBuffer[detail::FIELD_PAYLOAD_MAX];
    uint8_t   responseLength = sizeof(responseBuffer);
    CmdResult result = detail::queryRecord(device, command, AltitudeAiding::Response::FIELD_DESCRIPTOR, responseBuffer, &responseLength);
    if(result != CmdResult::ACK_OK)
        return result;
    velmora::Serializer deserializer(responseBuffer, responseLength);
    deserializer.extract(*selectorOut);
    return deserializer.isComplete() ? result : CmdResult(CmdResult::STATUS_ERROR);
}

CmdResult saveAltitudeAiding(C::norv_interface& device)
{
    AltitudeAiding command;
    command.function = FunctionSelector::SAVE;
    return detail::sendRecord(device, command);
}

CmdResult loadAltitudeAiding(C::norv_interface& device)
{
    AltitudeAiding command;
    command.function = FunctionSelector::LOAD;
    return detail::sendRecord(device, command);
}

CmdResult defaultAltitudeAiding(C::norv_interface& device)
{
    AltitudeAiding command;
    command.function = FunctionSelector::DEFAULT;
    return detail::sendRecord(device, command);
}

CmdResult writePitchRollAiding(C::norv_interface& device, PitchRollAiding::AidingSource source)
{
    PitchRollAiding command;
    command.function = FunctionSelector::WRITE;
    command.source = source;
    return detail::sendRecord(device, command);
}

CmdResult readPitchRollAiding(C::norv_interface& device, PitchRollAiding::AidingSource* sourceOut)
{
    PitchRollAiding command;
    command.function = FunctionSelector::READ;
    uint8_t   responseBuffer[detail::FIELD_PAYLOAD_MAX];
    uint8_t   responseLength = sizeof(responseBuffer);
    CmdResult result = detail::queryRecord(device, command, PitchRollAiding::Response::FIELD_DESCRIPTOR, responseBuffer, &responseLength);
    if(result != CmdResult::ACK_OK)
        return result;
    velmora::Serializer deserializer(responseBuffer, responseLength);
    deserializer.extract(*sourceOut);
    return deserializer.isComplete() ? result : CmdResult(CmdResult::STATUS_ERROR);
}

CmdResult savePitchRollAiding(C::norv_interface& device)
{
    PitchRollAiding command;
    command.function = FunctionSelector::SAVE;
    return detail::sendRecord(device, command);
}

CmdResult loadPitchRollAiding(C::norv_interface& device)
{
    PitchRollAiding command;
    command.function = FunctionSelector::LOAD;
    return detail::sendRecord(device, command);
}

CmdResult defaultPitchRollAiding(C::norv_interface& device)
{
    PitchRollAiding command;
    command.function = FunctionSelector::DEFAULT;
    return detail::sendRecord(device, command);
}

CmdResult writeAidingMeasurementEnable(C::norv_interface& device, AidingMeasurementEnable::AidingSource aiding_source, bool enable)
{
    AidingMeasurementEnable command;
    command.function = FunctionSelector::WRITE;
    command.aiding_source = aiding_source;
    command.enable = enable;
    return detail::sendRecord(device, command);
}

CmdResult readAidingMeasurementEnable(C::norv_interface& device, AidingMeasurementEnable::AidingSource aiding_source, bool* enableOut)
{
    AidingMeasurementEnable command;
    command.function = FunctionSelector::READ;
    command.aiding_source = aiding_source;
    uint8_t   responseBuffer[detail::FIELD_PAYLOAD_MAX];
    uint8_t   responseLength = sizeof(responseBuffer);
    CmdResult result = detail::queryRecord(device, command, AidingMeasurementEnable::Response::FIELD_DESCRIPTOR, responseBuffer, &responseLength);
    if(result != CmdResult::ACK_OK)
        return result;
    velmora::Serializer deserializer(responseBuffer, responseLength);
    deserializer.getPtrAndAdvance(2); // echo of aiding_source, not compared
    deserializer.extract(*enableOut);
    return deserializer.isComplete() ? result : CmdResult(CmdResult::STATUS_ERROR);
}

CmdResult saveAidingMeasurementEnable(C::norv_interface& device, AidingMeasurementEnable::AidingSource aiding_source)
{
    AidingMeasurementEnable command;
    command.function = FunctionSelector::SAVE;
    command.aiding_source = aiding_source;
    return detail::sendRecord(device, command);
}

CmdResult loadAidingMeasurementEnable(C::norv_interface& device, AidingMeasurementEnable::AidingSource aiding_source)
{
    AidingMeasurementEnable command;
    command.function = FunctionSelector::LOAD;
    command.aiding_source = aiding_source;
    return detail::sendRecord(device, command);
}

CmdResult defaultAidingMeasurementEnable(C::norv_interface& device, AidingMeasurementEnable::AidingSource aiding_source)
{
    AidingMeasurementEnable command;
    command.function = FunctionSelector::DEFAULT;
    command.aiding_source = aiding_source;
    return detail::sendRecord(device, command);
}

CmdResult writeKinematicConstraint(C::norv_interface& device, uint8_t acceleration_constraint_selection, uint8_t velocity_constraint_selection, uint8_t angular_constraint_selection)
{
    KinematicConstraint command;
    command.function = FunctionSelector::WRITE;
    command.acceleration_constraint_selection = acceleration_constraint_selection;
    command.velocity_constraint_selection = velocity_constraint_selection;
    command.angular_constraint_selection = angular_constraint_selection;
    return detail::sendRecord(device, command);
}

CmdResult readKinematicConstraint(C::norv_interface& device, uint8_t* acceleration_constraint_selectionOut, uint8_t* velocity_constraint_selectionOut, uint8_t* angular_constraint_selectionOut)
{
    KinematicConstraint command;
    command.function = FunctionSelector::READ;
    uint8_t   responseBuffer[detail::FIELD_PAYLOAD_MAX];
    uint8_t   responseLength = sizeof(responseBuffer);
    CmdResult result = detail::queryRecord(device, command, KinematicConstraint::Response::FIELD_DESCRIPTOR, responseBuffer, &responseLength);
    if(result != CmdResult::ACK_OK)
        return result;
    velmora::Serializer deserializer(responseBuffer, responseLength);
    deserializer.extract(*acceleration_constraint_selectionOut);
    deserializer.extract(*velocity_constraint_selectionOut);
    deserializer.extract(*angular_constraint_selectionOut);
    return deserializer.isComplete() ? result : CmdResult(CmdResult::STATUS_ERROR);
}

CmdResult saveKinematicConstraint(C::norv_interface& device)
{
    KinematicConstraint command;
    command.function = FunctionSelector::SAVE;
    return detail::sendRecord(device, command);
}

CmdResult loadKinematicConstraint(C::norv_interface& device)
{
    KinematicConstraint command;
    command.function = FunctionSelector::LOAD;
    return detail::sendRecord(device, command);
}

CmdResult defaultKinematicConstraint(C::norv_interface& device)
{
    KinematicConstraint command;
    command.function = FunctionSelector::DEFAULT;
    return detail::sendRecord(device, command);
}

CmdResult speedMeasurement(C::norv_interface& device, uint8_t source, float time_of_week, float speed, float speed_uncertainty)
{
    SpeedMeasurement command;
    command.source = source;
    command.time_of_week = time_of_week;
    command.speed = speed;
    command.speed_uncertainty = speed_uncertainty;
    return detail::sendRecord(device, command);
}

CmdResult writeVerticalGyroConstraintControl(C::norv_interface& device, uint8_t enable)
{
    VerticalGyroConstraintControl command;
    command.function = FunctionSelector::WRITE;
    command.enable = enable;
    return detail::sendRecord(device, command);
}

CmdResult readVerticalGyroConstraintControl(C::norv_interface& device, uint8_t* enableOut)
{
    VerticalGyroConstraintControl command;
    command.function = FunctionSelector::READ;
    uint8_t   responseBuffer[detail::FIELD_PAYLOAD_MAX];
    uint8_t   responseLength = sizeof(responseBuffer);
    CmdResult result = detail::queryRecord(device, command, VerticalGyroConstraintControl::Response::FIELD_DESCRIPTOR, responseBuffer, &responseLength);
    if(result != CmdResult::ACK_OK)
        return result;
    velmora::Serializer deserializer(responseBuffer, responseLength);
    deserializer.extract(*enableOut);
    return deserializer.isComplete() ? result : CmdResult(CmdResult::STATUS_ERROR);
}

CmdResult saveVerticalGyroConstraintControl(C::norv_interface& device)
{
    VerticalGyroConstraintControl command;
    command.function = FunctionSelector::SAVE;
    return detail::sendRecord(device, command);
}

CmdResult loadVerticalGyroConstraintControl(C::norv_interface& device)
{
    VerticalGyroConstraintControl command;
    command.function = FunctionSelector::LOAD;
    return detail::sendRecord(device, command);
}

CmdResult defaultVerticalGyroConstraintControl(C::norv_interface& device)
{
    VerticalGyroConstraintControl command;
    command.function = FunctionSelector::DEFAULT;
    return detail::sendRecord(device, command);
}

CmdResult writeWheeledVehicleConstraintControl(C::norv_interface& device, uint8_t enable)
{
    WheeledVehicleConstraintControl command;
    command.function = FunctionSelector::WRITE;
    command.enable = enable;
    return detail::sendRecord(device, command);
}

CmdResult readWheeledVehicleConstraintControl(C::norv_interface& device, uint8_t* enableOut)
{
    WheeledVehicleConstraintControl command;
    command.function = FunctionSelector::READ;
    uint8_t   responseBuffer[detail::FIELD_PAYLOAD_MAX];
    uint8_t   responseLength = sizeof(responseBuffer);
    CmdResult result = detail::queryRecord(device, command, WheeledVehicleConstraintControl::Response::FIELD_DESCRIPTOR, responseBuffer, &responseLength);
    if(result != CmdResult::ACK_OK)
        return result;
    velmora::Serializer deserializer(responseBuffer, responseLength);
    deserializer.extract(*enableOut);
    return deserializer.isComplete() ? result : CmdResult(CmdResult::STATUS_ERROR);
}

CmdResult saveWheeledVehicleConstraintControl(C::norv_interface& device)
{
    WheeledVehicleConstraintControl command;
    command.function = FunctionSelector::SAVE;
    return detail::sendRecord(device, command);
}

CmdResult loadWheeledVehicleConstraintControl(C::norv_interface& device)
{
    WheeledVehicleConstraintControl command;
    command.function = FunctionSelector::LOAD;
    return detail::sendRecord(device, command);
}

CmdResult defaultWheeledVehicleConstraintControl(C::norv_interface& device)
{
    WheeledVehicleConstraintControl command;
    command.function = FunctionSelector::DEFAULT;
    return detail::sendRecord(device, command);
}

CmdResult writeSensorToVehicleRotationEuler(C::norv_interface& device, float roll, float pitch, float yaw)
{
    SensorToVehicleRotationEuler command;
    command.function = FunctionSelector::WRITE;
    command.roll = roll;
    command.pitch = pitch;
    command.yaw = yaw;
    return detail::sendRecord(device, command);
}

CmdResult readSensorToVehicleRotationEuler(C::norv_interface& device, float* rollOut, float* pitchOut, float* yawOut)
{
    SensorToVehicleRotationEuler command;
    command.function = FunctionSelector::READ;
    uint8_t   responseBuffer[detail::FIELD_PAYLOAD_MAX];
    uint8_t   responseLength = sizeof(responseBuffer);
    CmdResult result = detail::queryRecord(device, command, SensorToVehicleRotationEuler::Response::FIELD_DESCRIPTOR, responseBuffer, &responseLength);
    if(result != CmdResult::ACK_OK)
        return result;
    velmora::Serializer deserializer(responseBuffer, responseLength);
    deserializer.extract(*rollOut);
    deserializer.extract(*pitchOut);
    deserializer.extract(*yawOut);
    return deserializer.isComplete() ? result : CmdResult(CmdResult::STATUS_ERROR);
}

CmdResult saveSensorToVehicleRotationEuler(C::norv_interface& device)
{
    SensorToVehicleRotationEuler command;
    command.function = FunctionSelector::SAVE;
    return detail::sendRecord(device, command);
}

CmdResult loadSensorToVehicleRotationEuler(C::norv_interface& device)
{
    SensorToVehicleRotationEuler command;
    command.function = FunctionSelector::LOAD;
    return detail::sendRecord(device, command);
}

CmdResult defaultSensorToVehicleRotationEuler(C::norv_interface& device)
{
    SensorToVehicleRotationEuler command;
    command.function = FunctionSelector::DEFAULT;
    return detail::sendRecord(device, command);
}

CmdResult writeSensorToVehicleOffset(C::norv_interface& device, const float* offset)
{
    SensorToVehicleOffset command;
    command.function = FunctionSelector::WRITE;
    for(size_t i = 0; i < 3; ++i)
        command.offset[i] = offset[i];
    return detail::sendRecord(device, command);
}

CmdResult readSensorToVehicleOffset(C::norv_interface& device, float* offsetOut)
{
    SensorToVehicleOffset command;
    command.function = FunctionSelector::READ;
    uint8_t   responseBuffer[detail::FIELD_PAYLOAD_MAX];
    uint8_t   responseLength = sizeof(responseBuffer);
    CmdResult result = detail::queryRecord(device, command, SensorToVehicleOffset::Response::FIELD_DESCRIPTOR, responseBuffer, &responseLength);
    if(result != CmdResult::ACK_OK)
        return result;
    velmora::Serializer deserializer(responseBuffer, responseLength);
    deserializer.extract(offsetOut, 3);
    return deserializer.isComplete() ? result : CmdResult(CmdResult::STATUS_ERROR);
}

CmdResult saveSensorToVehicleOffset(C::norv_interface& device)
{
    SensorToVehicleOffset command;
    command.function = FunctionSelector::SAVE;
    return detail::sendRecord(device, command);
}

CmdResult loadSensorToVehicleOffset(C::norv_interface& device)
{
    SensorToVehicleOffset command;
    command.function = FunctionSelector::LOAD;
    return detail::sendRecord(device, command);
}

CmdResult defaultSensorToVehicleOffset(C::norv_interface& device)
{
    SensorToVehicleOffset command;
    command.function = FunctionSelector::DEFAULT;
    return detail::sendRecord(device, command);
}

CmdResult writeAntennaOffset(C::norv_interface& device, const float* offset)
{
    AntennaOffset command;
    command.function = FunctionSelector::WRITE;
    for(size_t i = 0; i < 3; ++i)
        command.offset[i] = offset[i];
    return detail::sendRecord(device, command);
}

CmdResult readAntennaOffset(C::norv_interface& device, float* offsetOut)
{
    AntennaOffset command;
    command.function = FunctionSelector::READ;
    uint8_t   responseBuffer[detail::FIELD_PAYLOAD_MAX];
    uint8_t   responseLength = sizeof(responseBuffer);
    CmdResult result = detail::queryRecord(device, command, AntennaOffset::Response::FIELD_DESCRIPTOR, responseBuffer, &responseLength);
    if(result != CmdResult::ACK_OK)
        return result;
    velmora::Serializer deserializer(responseBuffer, responseLength);
    deserializer.extract(offsetOut, 3);
    return deserializer.isComplete() ? result : CmdResult(CmdResult::STATUS_ERROR);
}

CmdResult saveAntennaOffset(C::norv_interface& device)
{
    AntennaOffset command;
    command.function = FunctionSelector::SAVE;
    return detail::sendRecord(device, command);
}

CmdResult loadAntennaOffset(C::norv_interface& device)
{
    AntennaOffset command;
    command.function = FunctionSelector::LOAD;
    return detail::sendRecord(device, command);
}

CmdResult defaultAntennaOffset(C::norv_interface& device)
{
    AntennaOffset command;
    command.function = FunctionSelector::DEFAULT;
    return detail::sendRecord(device, command);
}

CmdResult writeReferencePosition(C::norv_interface& device, bool enable, double latitude, double longitude, double altitude)
{
    ReferencePosition command;
    command.function = FunctionSelector::WRITE;
    command.enable = enable;
    command.latitude = latitude;
    command.longitude = longitude;
    command.altitude = altitude;
    return detail::sendRecord(device, command);
}

CmdResult readReferencePosition(C::norv_interface& device, bool* enableOut, double* latitudeOut, double* longitudeOut, double* altitudeOut)
{
    ReferencePosition command;
    command.function = FunctionSelector::READ;
    uint8_t   responseBuffer[detail::FIELD_PAYLOAD_MAX];
    uint8_t   responseLength = sizeof(responseBuffer);
    CmdResult result = detail::queryRecord(device, command, ReferencePosition::Response::FIELD_DESCRIPTOR, responseBuffer, &responseLength);
    if(result != CmdResult::ACK_OK)
        return result;
    velmora::Serializer deserializer(responseBuffer, responseLength);
    deserializer.extract(*enableOut);
    deserializer.extract(*latitudeOut);
    deserializer.extract(*longitudeOut);
    deserializer.extract(*altitudeOut);
    return deserializer.isComplete() ? result : CmdResult(CmdResult::STATUS_ERROR);
}

CmdResult saveReferencePosition(C::norv_interface& device)
{
    ReferencePosition command;
    command.function = FunctionSelector::SAVE;
    return detail::sendRecord(device, command);
}

CmdResult loadReferencePosition(C::norv_interface& device)
{
    ReferencePosition command;
    command.function = FunctionSelector::LOAD;
    return detail::sendRecord(device, command);
}

CmdResult defaultReferencePosition(C::norv_interface& device)
{
    ReferencePosition command;
    command.function = FunctionSelector::DEFAULT;
    return detail::sendRecord(device, command);
}

CmdResult writeSensorToVehicleRotationDcm(C::norv_interface& device, const float* dcm)
{
    SensorToVehicleRotationDcm command;
    command.function = FunctionSelector::WRITE;
    for(size_t i = 0; i < 9; ++i)
        command.dcm[i] = dcm[i];
    return detail::sendRecord(device, command);
}

CmdResult readSensorToVehicleRotationDcm(C::norv_interface& device, float* dcmOut)
{
    SensorToVehicleRotationDcm command;
    command.function = FunctionSelector::READ;
    uint8_t   responseBuffer[detail::FIELD_PAYLOAD_MAX];
    uint8_t   responseLength = sizeof(responseBuffer);
    CmdResult result = detail::queryRecord(device, command, SensorToVehicleRotationDcm::Response::FIELD_DESCRIPTOR, responseBuffer, &responseLength);
    if(result != CmdResult::ACK_OK)
        return result;
    velmora::Serializer deserializer(responseBuffer, responseLength);
    deserializer.extract(dcmOut, 9);
    return deserializer.isComplete() ? result : CmdResult(CmdResult::STATUS_ERROR);
}

CmdResult saveSensorToVehicleRotationDcm(C::norv_interface& device)
{
    SensorToVehicleRotationDcm command;
    command.function = FunctionSelector::SAVE;
    return detail::sendRecord(device, command);
}

CmdResult loadSensorToVehicleRotationDcm(C::norv_interface& device)
{
    SensorToVehicleRotationDcm command;
    command.function = FunctionSelector::LOAD;
    return detail::sendRecord(device, command);
}

CmdResult defaultSensorToVehicleRotationDcm(C::norv_interface& device)
{
    SensorToVehicleRotationDcm command;
    command.function = FunctionSelector::DEFAULT;
    return detail::sendRecord(device, command);
}

CmdResult writeSensorToVehicleRotationQuaternion(C::norv_interface& device, const float* quat)
{
    SensorToVehicleRotationQuaternion command;
    command.function = FunctionSelector::WRITE;
    for(size_t i = 0; i < 4; ++i)
        command.quat[i] = quat[i];
    return detail::sendRecord(device, command);
}

CmdResult readSensorToVehicleRotationQuaternion(C::norv_interface& device, float* quatOut)
{
    SensorToVehicleRotationQuaternion command;
    command.function = FunctionSelector::READ;
    uint8_t   responseBuffer[detail::FIELD_PAYLOAD_MAX];
    uint8_t   responseLength = sizeof(responseBuffer);
    CmdResult result = detail::queryRecord(device, command, SensorToVehicleRotationQuaternion::Response::FIELD_DESCRIPTOR, responseBuffer, &responseLength);
    if(result != CmdResult::ACK_OK)
        return result;
    velmora::Serializer deserializer(responseBuffer, responseLength);
    deserializer.extract(quatOut, 4);
    return deserializer.isComplete() ? result : CmdResult(CmdResult::STATUS_ERROR);
}

CmdResult saveSensorToVehicleRotationQuaternion(C::norv_interface& device)
{
    SensorToVehicleRotationQuaternion command;
    command.function = FunctionSelector::SAVE;
    return detail::sendRecord(device, command);
}

CmdResult loadSensorToVehicleRotationQuaternion(C::norv_interface& device)
{
    SensorToVehicleRotationQuaternion command;
    command.function = FunctionSelector::LOAD;
    return detail::sendRecord(device, command);
}

CmdResult defaultSensorToVehicleRotationQuaternion(C::norv_interface& device)
{
    SensorToVehicleRotationQuaternion command;
    command.function = FunctionSelector::DEFAULT;
    return detail::sendRecord(device, command);
}

CmdResult writeMultiAntennaOffset(C::norv_interface& device, uint8_t receiver_id, const float* antenna_offset)
{
    MultiAntennaOffset command;
    command.function = FunctionSelector::WRITE;
    command.receiver_id = receiver_id;
    for(size_t i = 0; i < 3; ++i)
        command.antenna_offset[i] = antenna_offset[i];
    return detail::sendRecord(device, command);
}

CmdResult readMultiAntennaOffset(C::norv_interface& device, uint8_t receiver_id, float* antenna_offsetOut)
{
    MultiAntennaOffset command;
    command.function = FunctionSelector::READ;
    command.receiver_id = receiver_id;
    uint8_t   responseBuffer[detail::FIELD_PAYLOAD_MAX];
    uint8_t   responseLength = sizeof(responseBuffer);
    CmdResult result = detail::queryRecord(device, command, MultiAntennaOffset::Response::FIELD_DESCRIPTOR, responseBuffer, &responseLength);
    if(result != CmdResult::ACK_OK)
        return result;
    velmora::Serializer deserializer(responseBuffer, responseLength);
    deserializer.getPtrAndAdvance(1); // echo of receiver_id, not compared
    deserializer.extract(antenna_offsetOut, 3);
    return deserializer.isComplete() ? result : CmdResult(CmdResult::STATUS_ERROR);
}

CmdResult saveMultiAntennaOffset(C::norv_interface& device, uint8_t receiver_id)
{
    MultiAntennaOffset command;
    command.function = FunctionSelector::SAVE;
    command.receiver_id = receiver_id;
    return detail::sendRecord(device, command);
}

CmdResult loadMultiAntennaOffset(C::norv_interface& device, uint8_t receiver_id)
{
    MultiAntennaOffset command;
    command.function = FunctionSelector::LOAD;
    command.receiver_id = receiver_id;
    return detail::sendRecord(device, command);
}

CmdResult defaultMultiAntennaOffset(C::norv_interface& device, uint8_t receiver_id)
{
    MultiAntennaOffset command;
    command.function = FunctionSelector::DEFAULT;
    command.receiver_id = receiver_id;
    return detail::sendRecord(device, command);
}

CmdResult writeRelPosConfiguration(C::norv_interface& device, uint8_t source, FilterReferenceFrame reference_frame_selector, const double* reference_coordinates)
{
    RelPosConfiguration command;
    command.function = FunctionSelector::WRITE;
    command.source = source;
    command.reference_frame_selector = reference_frame_selector;
    for(size_t i = 0; i < 3; ++i)
        command.reference_coordinates[i] = reference_coordinates[i];
    return detail::sendRecord(device, command);
}

CmdResult readRelPosConfiguration(C::norv_interface& device, uint8_t* sourceOut, FilterReferenceFrame* reference_frame_selectorOut, double* reference_coordinatesOut)
{
    RelPosConfiguration command;
    command.function = FunctionSelector::READ;
    uint8_t   responseBuffer[detail::FIELD_PAYLOAD_MAX];
    uint8_t   responseLength = sizeof(responseBuffer);
    CmdResult result = detail::queryRecord(device, command, RelPosConfiguration::Response::FIELD_DESCRIPTOR, responseBuffer, &responseLength);
    if(result != CmdResult::ACK_OK)
        return result;
    velmora::Serializer deserializer(responseBuffer, responseLength);
    deserializer.extract(*sourceOut);
    deserializer.extract(*reference_frame_selectorOut);
    deserializer.extract(reference_coordinatesOut, 3);
    return deserializer.isComplete() ? result : CmdResult(CmdResult::STATUS_ERROR);
}

CmdResult saveRelPosConfiguration(C::norv_interface& device)
{
    RelPosConfiguration command;
    command.function = FunctionSelector::SAVE;
    return detail::sendRecord(device, command);
}

CmdResult loadRelPosConfiguration(C::norv_interface& device)
{
    RelPosConfiguration command;
    command.function = FunctionSelector::LOAD;
    return detail::sendRecord(device, command);
}

CmdResult defaultRelPosConfiguration(C::norv_interface& device)
{
    RelPosConfiguration command;
    command.function = FunctionSelector::DEFAULT;
    return detail::sendRecord(device, command);
}

CmdResult writeRefPointLeverArm(C::norv_interface& device, RefPointLeverArm::ReferencePointSelector ref_point_sel, const float* lever_arm_offset)
{
    RefPointLeverArm command;
    command.function = FunctionSelector::WRITE;
    command.ref_point_sel = ref_point_sel;
    for(size_t i = 0; i < 3; ++i)
        command.lever_arm_offset[i] = lever_arm_offset[i];
    return detail::sendRecord(device, command);
}

CmdResult readRefPointLeverArm(C::norv_interface& device, RefPointLeverArm::ReferencePointSelector* ref_point_selOut, float* lever_arm_offsetOut)
{
    RefPointLeverArm command;
    command.function = FunctionSelector::READ;
    uint8_t   responseBuffer[detail::FIELD_PAYLOAD_MAX];
    uint8_t   responseLength = sizeof(responseBuffer);
    CmdResult result = detail::queryRecord(device, command, RefPointLeverArm::Response::FIELD_DESCRIPTOR, responseBuffer, &responseLength);
    if(result != CmdResult::ACK_OK)
        return result;
    velmora::Serializer deserializer(responseBuffer, responseLength);
    deserializer.extract(*ref_point_selOut);
    deserializer.extract(lever_arm_offsetOut, 3);
    return deserializer.isComplete() ? result : CmdResult(CmdResult::STATUS_ERROR);
}

CmdResult saveRefPointLeverArm(C::norv_interface& device)
{
    RefPointLeverArm command;
    command.function = FunctionSelector::SAVE;
    return detail::sendRecord(device, command);
}

CmdResult loadRefPointLeverArm(C::norv_interface& device)
{
    RefPointLeverArm command;
    command.function = FunctionSelector::LOAD;
    return detail::sendRecord(device, command);
}

CmdResult defaultRefPointLeverArm(C::norv_interface& device)
{
    RefPointLeverArm command;
    command.function = FunctionSelector::DEFAULT;
    return detail::sendRecord(device, command);
}

CmdResult writeSpeedLeverArm(C::norv_interface& device, uint8_t source, const float* lever_arm_offset)
{
    SpeedLeverArm command;
    command.function = FunctionSelector::WRITE;
    command.source = source;
    for(size_t i = 0; i < 3; ++i)
        command.lever_arm_offset[i] = lever_arm_offset[i];
    return detail::sendRecord(device, command);
}

CmdResult readSpeedLeverArm(C::norv_interface& device, uint8_t source, float* lever_arm_offsetOut)
{
    SpeedLeverArm command;
    command.function = FunctionSelector::READ;
    command.source = source;
    uint8_t   responseBuffer[detail::FIELD_PAYLOAD_MAX];
    uint8_t   responseLength = sizeof(responseBuffer);
    CmdResult result = detail::queryRecord(device, command, SpeedLeverArm::Response::FIELD_DESCRIPTOR, responseBuffer, &responseLength);
    if(result != CmdResult::ACK_OK)
        return result;
    velmora::Serializer deserializer(responseBuffer, responseLength);
    deserializer.getPtrAndAdvance(1); // echo of source, not compared
    deserializer.extract(lever_arm_offsetOut, 3);
    return deserializer.isComplete() ? result : CmdResult(CmdResult::STATUS_ERROR);
}

CmdResult saveSpeedLeverArm(C::norv_interface& device, uint8_t source)
{
    SpeedLeverArm command;
    command.function = FunctionSelector::SAVE;
    command.source = source;
    return detail::sendRecord(device, command);
}

CmdResult loadSpeedLeverArm(C::norv_interface& device, uint8_t source)
{
    SpeedLeverArm command;
    command.function = FunctionSelector::LOAD;
    command.source = source;
    return detail::sendRecord(device, command);
}

CmdResult defaultSpeedLeverArm(C::norv_interface& device, uint8_t source)
{
    SpeedLeverArm command;
    command.function = FunctionSelector::DEFAULT;
    command.source = source;
    return detail::sendRecord(device, command);
}

CmdResult writeGnssAntennaCalControl(C::norv_interface& device, uint8_t enable, float max_offset)
{
    GnssAntennaCalControl command;
    command.function = FunctionSelector::WRITE;
    command.enable = enable;
    command.max_offset = max_offset;
    return detail::sendRecord(device, command);
}

CmdResult readGnssAntennaCalControl(C::norv_interface& device, uint8_t* enableOut, float* max_offsetOut)
{
    GnssAntennaCalControl command;
    command.function = FunctionSelector::READ;
    uint8_t   responseBuffer[detail::FIELD_PAYLOAD_MAX];
    uint8_t   responseLength = sizeof(responseBuffer);
    CmdResult result = detail::queryRecord(device, command, GnssAntennaCalControl::Response::FIELD_DESCRIPTOR, responseBuffer, &responseLength);
    if(result != CmdResult::ACK_OK)
        return result;
    velmora::Serializer deserializer(responseBuffer, responseLength);
    deserializer.extract(*enableOut);
    deserializer.extract(*max_offsetOut);
    return deserializer.isComplete() ? result : CmdResult(CmdResult::STATUS_ERROR);
}

CmdResult saveGnssAntennaCalControl(C::norv_interface& device)
{
    GnssAntennaCalControl command;
    command.function = FunctionSelector::SAVE;
    return detail::sendRecord(device, command);
}

CmdResult loadGnssAntennaCalControl(C::norv_interface& device)
{
    GnssAntennaCalControl command;
    command.function = FunctionSelector::LOAD;
    return detail::sendRecord(device, command);
}

CmdResult defaultGnssAntennaCalControl(C::norv_interface& device)
{
    GnssAntennaCalControl command;
    command.function = FunctionSelector::DEFAULT;
    return detail::sendRecord(device, command);
}

CmdResult writeAccelNoise(C::norv_interface& device, const float* noise)
{
    AccelNoise command;
    command.function = FunctionSelector::WRITE;
    for(size_t i = 0; i < 3; ++i)
        command.noise[i] = noise[i];
    return detail::sendRecord(device, command);
}

CmdResult readAccelNoise(C::norv_interface& device, float* noiseOut)
{
    AccelNoise command;
    command.function = FunctionSelector::READ;
    uint8_t   responseBuffer[detail::FIELD_PAYLOAD_MAX];
    uint8_t   responseLength = sizeof(responseBuffer);
    CmdResult result = detail::queryRecord(device, command, AccelNoise::Response::FIELD_DESCRIPTOR, responseBuffer, &responseLength);
    if(result != CmdResult::ACK_OK)
        return result;
    velmora::Serializer deserializer(responseBuffer, responseLength);
    deserializer.extract(noiseOut, 3);
    return deserializer.isComplete() ? result : CmdResult(CmdResult::STATUS_ERROR);
}

CmdResult saveAccelNoise(C::norv_interface& device)
{
    AccelNoise command;
    command.function = FunctionSelector::SAVE;
    return detail::sendRecord(device, command);
}

CmdResult loadAccelNoise(C::norv_interface& device)
{
    AccelNoise command;
    command.function = FunctionSelector::LOAD;
    return detail::sendRecord(device, command);
}

CmdResult defaultAccelNoise(C::norv_interface& device)
{
    AccelNoise command;
    command.function = FunctionSelector::DEFAULT;
    return detail::sendRecord(device, command);
}

CmdResult writeGyroNoise(C::norv_interface& device, const float* noise)
{
    GyroNoise command;
    command.function = FunctionSelector::WRITE;
    for(size_t i = 0; i < 3; ++i)
        command.noise[i] = noise[i];
    return detail::sendRecord(device, command);
}

CmdResult readGyroNoise(C::norv_interface& device, float* noiseOut)
{
    GyroNoise command;
    command.function = FunctionSelector::READ;
    uint8_t   responseBuffer[detail::FIELD_PAYLOAD_MAX];
    uint8_t   responseLength = sizeof(responseBuffer);
    CmdResult result = detail::queryRecord(device, command, GyroNoise::Response::FIELD_DESCRIPTOR, responseBuffer, &responseLength);
    if(result != CmdResult::ACK_OK)
        return result;
    velmora::Serializer deserializer(responseBuffer, responseLength);
    deserializer.extract(noiseOut, 3);
    return deserializer.isComplete() ? result : CmdResult(CmdResult::STATUS_ERROR);
}

CmdResult saveGyroNoise(C::norv_interface& device)
{
    GyroNoise command;
    command.function = FunctionSelector::SAVE;
    return detail::sendRecord(device, command);
}

CmdResult loadGyroNoise(C::norv_interface& device)
{
    GyroNoise command;
    command.function = FunctionSelector::LOAD;
    return detail::sendRecord(device, command);
}

CmdResult defaultGyroNoise(C::norv_interface& device)
{
    GyroNoise command;
    command.function = FunctionSelector::DEFAULT;
    return detail::sendRecord(device, command);
}

CmdResult writeAccelBiasModel(C::norv_interface& device, const float* beta, const float* noise)
{
    AccelBiasModel command;
    command.function = FunctionSelector::WRITE;
    for(size_t i = 0; i < 3; ++i)
        command.beta[i] = beta[i];
    for(size_t i = 0; i < 3; ++i)
        command.noise[i] = noise[i];
    return detail::sendRecord(device, command);
}

CmdResult readAccelBiasModel(C::norv_interface& device, float* betaOut, float* noiseOut)
{
    AccelBiasModel command;
    command.function = FunctionSelector::READ;
    uint8_t   responseBuffer[detail::FIELD_PAYLOAD_MAX];
    uint8_t   responseLength = sizeof(responseBuffer);
    CmdResult result = detail::queryRecord(device, command, AccelBiasModel::Response::FIELD_DESCRIPTOR, responseBuffer, &responseLength);
    if(result != CmdResult::ACK_OK)
        return result;
    velmora::Serializer deserializer(responseBuffer, responseLength);
    deserializer.extract(betaOut, 3);
    deserializer.extract(noiseOut, 3);
    return deserializer.isComplete() ? result : CmdResult(CmdResult::STATUS_ERROR);
}

CmdResult saveAccelBiasModel(C::norv_interface& device)
{
    AccelBiasModel command;
    command.function = FunctionSelector::SAVE;
    return detail::sendRecord(device, command);
}

CmdResult loadAccelBiasModel(C::norv_interface& device)
{
    AccelBiasModel command;
    command.function = FunctionSelector::LOAD;
    return detail::sendRecord(device, command);
}

CmdResult defaultAccelBiasModel(C::norv_interface& device)
{
    AccelBiasModel command;
    command.function = FunctionSelector::DEFAULT;
    return detail::sendRecord(device, command);
}

CmdResult writeGyroBiasModel(C::norv_interface& device, const float* beta, const float* noise)
{
    GyroBiasModel command;
    command.function = FunctionSelector::WRITE;
    for(size_t i = 0; i < 3; ++i)
        command.beta[i] = beta[i];
    for(size_t i = 0; i < 3; ++i)
        command.noise[i] = noise[i];
    return detail::sendRecord(device, command);
}

CmdResult readGyroBiasModel(C::norv_interface& device, float* betaOut, float* noiseOut)
{
    GyroBiasModel command;
    command.function = FunctionSelector::READ;
    uint8_t   responseBuffer[detail::FIELD_PAYLOAD_MAX];
    uint8_t   responseLength = sizeof(responseBuffer);
    CmdResult result = detail::queryRecord(device, command, GyroBiasModel::Response::FIELD_DESCRIPTOR, responseBuffer, &responseLength);
    if(result != CmdResult::ACK_OK)
        return result;
    velmora::Serializer deserializer(responseBuffer, responseLength);
    deserializer.extract(betaOut, 3);
    deserializer.extract(noiseOut, 3);
    return deserializer.isComplete() ? result : CmdResult(CmdResult::STATUS_ERROR);
}

CmdResult saveGyroBiasModel(C::norv_interface& device)
{
    GyroBiasModel command;
    command.function = FunctionSelector::SAVE;
    return detail::sendRecord(device, command);
}

CmdResult loadGyroBiasModel(C::norv_interface& device)
{
    GyroBiasModel command;
    command.function = FunctionSelector::LOAD;
    return detail::sendRecord(device, command);
}

CmdResult defaultGyroBiasModel(C::norv_interface& device)
{
    GyroBiasModel command;
    command.function = FunctionSelector::DEFAULT;
    return detail::sendRecord(device, command);
}

CmdResult writeMagCaptureAutoCal(C::norv_interface& device)
{
    MagCaptureAutoCal command;
    command.function = FunctionSelector::WRITE;
    return detail::sendRecord(device, command);
}

CmdResult saveMagCaptureAutoCal(C::norv_interface& device)
{
    MagCaptureAutoCal command;
    command.function = FunctionSelector::SAVE;
    return detail::sendRecord(device, command);
}

CmdResult writeGravityNoise(C::norv_interface& device, const float* noise)
{
    GravityNoise command;
    command.function = FunctionSelector::WRITE;
    for(size_t i = 0; i < 3; ++i)
        command.noise[i] = noise[i];
    return detail::sendRecord(device, command);
}

CmdResult readGravityNoise(C::norv_interface& device, float* noiseOut)
{
    GravityNoise command;
    command.function = FunctionSelector::READ;
    uint8_t   responseBuffer[detail::FIELD_PAYLOAD_MAX];
    uint8_t   responseLength = sizeof(responseBuffer);
    CmdResult result = detail::queryRecord(device, command, GravityNoise::Response::FIELD_DESCRIPTOR, responseBuffer, &responseLength);
    if(result != CmdResult::ACK_OK)
        return result;
    velmora::Serializer deserializer(responseBuffer, responseLength);
    deserializer.extract(noiseOut, 3);
    return deserializer.isComplete() ? result : CmdResult(CmdResult::STATUS_ERROR);
}

CmdResult saveGravityNoise(C::norv_interface& device)
{
    GravityNoise command;
    command.function = FunctionSelector::SAVE;
    return detail::sendRecord(device, command);
}

CmdResult loadGravityNoise(C::norv_interface& device)
{
    GravityNoise command;
    command.function = FunctionSelector::LOAD;
    return detail::sendRecord(device, command);
}

CmdResult defaultGravityNoise(C::norv_interface& device)
{
    GravityNoise command;
    command.function = FunctionSelector::DEFAULT;
    return detail::sendRecord(device, command);
}

CmdResult writePressureAltitudeNoise(C::norv_interface& device, float noise)
{
    PressureAltitudeNoise command;
    command.function = FunctionSelector::WRITE;
    command.noise = noise;
    return detail::sendRecord(device, command);
}

CmdResult readPressureAltitudeNoise(C::norv_interface& device, float* noiseOut)
{
    PressureAltitudeNoise command;
    command.function = FunctionSelector::READ;
    uint8_t   responseBuffer[detail::FIELD_PAYLOAD_MAX];
    uint8_t   responseLength = sizeof(responseBuffer);
    CmdResult result = detail::queryRecord(device, command, PressureAltitudeNoise::Response::FIELD_DESCRIPTOR, responseBuffer, &responseLength);
    if(result != CmdResult::ACK_OK)
        return result;
    velmora::Serializer deserializer(responseBuffer, responseLength);
    deserializer.extract(*noiseOut);
    return deserializer.isComplete() ? result : CmdResult(CmdResult::STATUS_ERROR);
}

CmdResult savePressureAltitudeNoise(C::norv_interface& device)
{
    PressureAltitudeNoise command;
    command.function = FunctionSelector::SAVE;
    return detail::sendRecord(device, command);
}

CmdResult loadPressureAltitudeNoise(C::norv_interface& device)
{
    PressureAltitudeNoise command;
    command.function = FunctionSelector::LOAD;
    return detail::sendRecord(device, command);
}

CmdResult defaultPressureAltitudeNoise(C::norv_interface& device)
{
    PressureAltitudeNoise command;
    command.function = FunctionSelector::DEFAULT;
    return detail::sendRecord(device, command);
}

CmdResult writeHardIronOffsetNoise(C::norv_interface& device, const float* noise)
{
    HardIronOffsetNoise command;
    command.function = FunctionSelector::WRITE;
    for(size_t i = 0; i < 3; ++i)
        command.noise[i] = noise[i];
    return detail::sendRecord(device, command);
}

CmdResult readHardIronOffsetNoise(C::norv_interface& device, float* noiseOut)
{
    HardIronOffsetNoise command;
    command.function = FunctionSelector::READ;
    uint8_t   responseBuffer[detail::FIELD_PAYLOAD_MAX];
    uint8_t   responseLength = sizeof(responseBuffer);
    CmdResult result = detail::queryRecord(device, command, HardIronOffsetNoise::Response::FIELD_DESCRIPTOR, responseBuffer, &responseLength);
    if(result != CmdResult::ACK_OK)
        return result;
    velmora::Serializer deserializer(responseBuffer, responseLength);
    deserializer.extract(noiseOut, 3);
    return deserializer.isComplete() ? result : CmdResult(CmdResult::STATUS_ERROR);
}

CmdResult saveHardIronOffsetNoise(C::norv_interface& device)
{
    HardIronOffsetNoise command;
    command.function = FunctionSelector::SAVE;
    return detail::sendRecord(device, command);
}

CmdResult loadHardIronOffsetNoise(C::norv_interface& device)
{
    HardIronOffsetNoise command;
    command.function = FunctionSelector::LOAD;
    return detail::sendRecord(device, command);
}

CmdResult defaultHardIronOffsetNoise(C::norv_interface& device)
{
    HardIronOffsetNoise command;
    command.function = FunctionSelector::DEFAULT;
    return detail::sendRecord(device, command);
}

CmdResult writeSoftIronMatrixNoise(C::norv_interface& device, const float* noise)
{
    SoftIronMatrixNoise command;
    command.function = FunctionSelector::WRITE;
    for(size_t i = 0; i < 9; ++i)
        command.noise[i] = noise[i];
    return detail::sendRecord(device, command);
}

CmdResult readSoftIronMatrixNoise(C::norv_interface& device, float* noiseOut)
{
    SoftIronMatrixNoise command;
    command.function = FunctionSelector::READ;
    uint8_t   responseBuffer[detail::FIELD_PAYLOAD_MAX];
    uint8_t   responseLength = sizeof(responseBuffer);
    CmdResult result = detail::queryRecord(device, command, SoftIronMatrixNoise::Response::FIELD_DESCRIPTOR, responseBuffer, &responseLength);
    if(result != CmdResult::ACK_OK)
        return result;
    velmora::Serializer deserializer(responseBuffer, responseLength);
    deserializer.extract(noiseOut, 9);
    return deserializer.isComplete() ? result : CmdResult(CmdResult::STATUS_ERROR);
}

CmdResult saveSoftIronMatrixNoise(C::norv_interface& device)
{
    SoftIronMatrixNoise command;
    command.function = FunctionSelector::SAVE;
    return detail::sendRecord(device, command);
}

CmdResult loadSoftIronMatrixNoise(C::norv_interface& device)
{
    SoftIronMatrixNoise command;
    command.function = FunctionSelector::LOAD;
    return detail::sendRecord(device, command);
}

CmdResult defaultSoftIronMatrixNoise(C::norv_interface& device)
{
    SoftIronMatrixNoise command;
    command.function = FunctionSelector::DEFAULT;
    return detail::sendRecord(device, command);
}

CmdResult writeMagNoise(C::norv_interface& device, const float* noise)
{
    MagNoise command;
    command.function = FunctionSelector::WRITE;
    for(size_t i = 0; i < 3; ++i)
        command.noise[i] = noise[i];
    return detail::sendRecord(device, command);
}

CmdResult readMagNoise(C::norv_interface& device, float* noiseOut)
{
    MagNoise command;
    command.function = FunctionSelector::READ;
    uint8_t   responseBuffer[detail::FIELD_PAYLOAD_MAX];
    uint8_t   responseLength = sizeof(responseBuffer);
    CmdResult result = detail::queryRecord(device, command, MagNoise::Response::FIELD_DESCRIPTOR, responseBuffer, &responseLength);
    if(result != CmdResult::ACK_OK)
        return result;
    velmora::Serializer deserializer(responseBuffer, responseLength);
    deserializer.extract(noiseOut, 3);
    return deserializer.isComplete() ? result : CmdResult(CmdResult::STATUS_ERROR);
}

CmdResult saveMagNoise(C::norv_interface& device)
{
    MagNoise command;
    command.function = FunctionSelector::SAVE;
    return detail::sendRecord(device, command);
}

CmdResult loadMagNoise(C::norv_interface& device)
{
    MagNoise command;
    command.function = FunctionSelector::LOAD;
    return detail::sendRecord(device, command);
}

CmdResult defaultMagNoise(C::norv_interface& device)
{
    MagNoise command;
    command.function = FunctionSelector::DEFAULT;
    return detail::sendRecord(device, command);
}

CmdResult writeMagneticDeclinationSource(C::norv_interface& device, FilterMagParamSource source, float declination)
{
    MagneticDeclinationSource command;
    command.function = FunctionSelector::WRITE;
    command.source = source;
    command.declination = declination;
    return detail::sendRecord(device, command);
}

CmdResult readMagneticDeclinationSource(C::norv_interface& device, FilterMagParamSource* sourceOut, float* declinationOut)
{
    MagneticDeclinationSource command;
    command.function = FunctionSelector::READ;
    uint8_t   responseBuffer[detail::FIELD_PAYLOAD_MAX];
    uint8_t   responseLength = sizeof(responseBuffer);
    CmdResult result = detail::queryRecord(device, command, MagneticDeclinationSource::Response::FIELD_DESCRIPTOR, responseBuffer, &responseLength);
    if(result != CmdResult::ACK_OK)
        return result;
    velmora::Serializer deserializer(responseBuffer, responseLength);
    deserializer.extract(*sourceOut);
    deserializer.extract(*declinationOut);
    return deserializer.isComplete() ? result : CmdResult(CmdResult::STATUS_ERROR);
}

CmdResult saveMagneticDeclinationSource(C::norv_interface& device)
{
    MagneticDeclinationSource command;
    command.function = FunctionSelector::SAVE;
    return detail::sendRecord(device, command);
}

CmdResult loadMagneticDeclinationSource(C::norv_interface& device)
{
    MagneticDeclinationSource command;
    command.function = FunctionSelector::LOAD;
    return detail::sendRecord(device, command);
}

CmdResult defaultMagneticDeclinationSource(C::norv_interface& device)
{
    MagneticDeclinationSource command;
    command.function = FunctionSelector::DEFAULT;
    return detail::sendRecord(device, command);
}

CmdResult writeAccelMagnitudeErrorAdaptiveMeasurement(C::norv_interface& device, FilterAdaptiveMeasurement adaptive_measurement, float frequency, float low_limit, float high_limit, float low_limit_uncertainty, float high_limit_uncertainty, float minimum_uncertainty)
{
    AccelMagnitudeErrorAdaptiveMeasurement command;
    command.function = FunctionSelector::WRITE;
    command.adaptive_measurement = adaptive_measurement;
    command.frequency = frequency;
    command.low_limit = low_limit;
    command.high_limit = high_limit;
    command.low_limit_uncertainty = low_limit_uncertainty;
    command.high_limit_uncertainty = high_limit_uncertainty;
    command.minimum_uncertainty = minimum_uncertainty;
    return detail::sendRecord(device, command);
}

CmdResult readAccelMagnitudeErrorAdaptiveMeasurement(C::norv_interface& device, FilterAdaptiveMeasurement* adaptive_measurementOut, float* frequencyOut, float* low_limitOut, float* high_limitOut, float* low_limit_uncertaintyOut, float* high_limit_uncertaintyOut, float* minimum_uncertaintyOut)
{
    AccelMagnitudeErrorAdaptiveMeasurement command;
    command.function = FunctionSelector::READ;
    uint8_t   responseBuffer[detail::FIELD_PAYLOAD_MAX];
    uint8_t   responseLength = sizeof(responseBuffer);
    CmdResult result = detail::queryRecord(device, command, AccelMagnitudeErrorAdaptiveMeasurement::Response::FIELD_DESCRIPTOR, responseBuffer, &responseLength);
    if(result != CmdResult::ACK_OK)
        return result;
    velmora::Serializer deserializer(responseBuffer, responseLength);
    deserializer.extract(*adaptive_measurementOut);
    deserializer.extract(*frequencyOut);
    deserializer.extract(*low_limitOut);
    deserializer.extract(*high_limitOut);
    deserializer.extract(*low_limit_uncertaintyOut);
    deserializer.extract(*high_limit_uncertaintyOut);
    deserializer.extract(*minimum_uncertaintyOut);
    return deserializer.isComplete() ? result : CmdResult(CmdResult::STATUS_ERROR);
}

CmdResult saveAccelMagnitudeErrorAdaptiveMeasurement(C::norv_interface& device)
{
    AccelMagnitudeErrorAdaptiveMeasurement command;
    command.function = FunctionSelector::SAVE;
    return detail::sendRecord(device, command);
}

CmdResult loadAccelMagnitudeErrorAdaptiveMeasurement(C::norv_interface& device)
{
    AccelMagnitudeErrorAdaptiveMeasurement command;
    command.function = FunctionSelector::LOAD;
    return detail::sendRecord(device, command);
}

CmdResult defaultAccelMagnitudeErrorAdaptiveMeasurement(C::norv_interface& device)
{
    AccelMagnitudeErrorAdaptiveMeasurement command;
    command.function = FunctionSelector::DEFAULT;
    return detail::sendRecord(device, command);
}

CmdResult writeMagMagnitudeErrorAdaptiveMeasurement(C::norv_interface& device, FilterAdaptiveMeasurement adaptive_measurement, float frequency, float low_limit, float high_limit, float low_limit_uncertainty, float high_limit_uncertainty, float minimum_uncertainty)
{
    MagMagnitudeErrorAdaptiveMeasurement command;
    command.function = FunctionSelector::WRITE;
    command.adaptive_measurement = adaptive_measurement;
    command.frequency = frequency;
    command.low_limit = low_limit;
    command.high_limit = high_limit;
    command.low_limit_uncertainty = low_limit_uncertainty;
    command.high_limit_uncertainty = high_limit_uncertainty;
    command.minimum_uncertainty = minimum_uncertainty;
    return detail::sendRecord(device, command);
}

CmdResult readMagMagnitudeErrorAdaptiveMeasurement(C::norv_interface& device, FilterAdaptiveMeasurement* adaptive_measurementOut, float* frequencyOut, float* low_limitOut, float* high_limitOut, float* low_limit_uncertaintyOut, float* high_limit_uncertaintyOut, float* minimum_uncertaintyOut)
{
    MagMagnitudeErrorAdaptiveMeasurement command;
    command.function = FunctionSelector::READ;
    uint8_t   responseBuffer[detail::FIELD_PAYLOAD_MAX];
    uint8_t   responseLength = sizeof(responseBuffer);
    CmdResult result = detail::queryRecord(device, command, MagMagnitudeErrorAdaptiveMeasurement::Response::FIELD_DESCRIPTOR, responseBuffer, &responseLength);
    if(result != CmdResult::ACK_OK)
        return result;
    velmora::Serializer deserializer(responseBuffer, responseLength);
    deserializer.extract(*adaptive_measurementOut);
    deserializer.extract(*frequencyOut);
    deserializer.extract(*low_limitOut);
    deserializer.extract(*high_limitOut);
    deserializer.extract(*low_limit_uncertaintyOut);
    deserializer.extract(*high_limit_uncertaintyOut);
    deserializer.extract(*minimum_uncertaintyOut);
    return deserializer.isComplete() ? result : CmdResult(CmdResult::STATUS_ERROR);
}

CmdResult saveMagMagnitudeErrorAdaptiveMeasurement(C::norv_interface& device)
{
    MagMagnitudeErrorAdaptiveMeasurement command;
    command.function = FunctionSelector::SAVE;
    return detail::sendRecord(device, command);
}

CmdResult loadMagMagnitudeErrorAdaptiveMeasurement(C::norv_interface& device)
{
    MagMagnitudeErrorAdaptiveMeasurement command;
    command.function = FunctionSelector::LOAD;
    return detail::sendRecord(device, command);
}

CmdResult defaultMagMagnitudeErrorAdaptiveMeasurement(C::norv_interface& device)
{
    MagMagnitudeErrorAdaptiveMeasurement command;
    command.function = FunctionSelector::DEFAULT;
    return detail::sendRecord(device, command);
}

CmdResult writeMagDipAngleErrorAdaptiveMeasurement(C::norv_interface& device, bool enable, float frequency, float high_limit, float high_limit_uncertainty, float minimum_uncertainty)
{
    MagDipAngleErrorAdaptiveMeasurement command;
    command.function = FunctionSelector::WRITE;
    command.enable = enable;
    command.frequency = frequency;
    command.high_limit = high_limit;
    command.high_limit_uncertainty = high_limit_uncertainty;
    command.minimum_uncertainty = minimum_uncertainty;
    return detail::sendRecord(device, command);
}

CmdResult readMagDipAngleErrorAdaptiveMeasurement(C::norv_interface& device, bool* enableOut, float* frequencyOut, float* high_limitOut, float* high_limit_uncertaintyOut, float* minimum_uncertaintyOut)
{
    MagDipAngleErrorAdaptiveMeasurement command;
    command.function = FunctionSelector::READ;
    uint8_t   responseBuffer[detail::FIELD_PAYLOAD_MAX];
    uint8_t   responseLength = sizeof(responseBuffer);
    CmdResult result = detail::queryRecord(device, command, MagDipAngleErrorAdaptiveMeasurement::Response::FIELD_DESCRIPTOR, responseBuffer, &responseLength);
    if(result != CmdResult::ACK_OK)
        return result;
    velmora::Serializer deserializer(responseBuffer, responseLength);
    deserializer.extract(*enableOut);
    deserializer.extract(*frequencyOut);
    deserializer.extract(*high_limitOut);
    deserializer.extract(*high_limit_uncertaintyOut);
    deserializer.extract(*minimum_uncertaintyOut);
    return deserializer.isComplete() ? result : CmdResult(CmdResult::STATUS_ERROR);
}

CmdResult saveMagDipAngleErrorAdaptiveMeasurement(C::norv_interface& device)
{
    MagDipAngleErrorAdaptiveMeasurement command;
    command.function = FunctionSelector::SAVE;
    return detail::sendRecord(device, command);
}

CmdResult loadMagDipAngleErrorAdaptiveMeasurement(C::norv_interface& device)
{
    MagDipAngleErrorAdaptiveMeasurement command;
    command.function = FunctionSelector::LOAD;
    return detail::sendRecord(device, command);
}

CmdResult defaultMagDipAngleErrorAdaptiveMeasurement(C::norv_interface& device)
{
    MagDipAngleErrorAdaptiveMeasurement command;
    command.function = FunctionSelector::DEFAULT;
    return detail::sendRecord(device, command);
}

CmdResult writeInclinationSource(C::norv_interface& device, FilterMagParamSource source, float inclination)
{
    InclinationSource command;
    command.function = FunctionSelector::WRITE;
    command.source = source;
    command.inclination = inclination;
    return detail::sendRecord(device, command);
}

CmdResult readInclinationSource(C::norv_interface& device, FilterMagParamSource* sourceOut, float* inclinationOut)
{
    InclinationSource command;
    command.function = FunctionSelector::READ;
    uint8_t   responseBuffer[detail::FIELD_PAYLOAD_MAX];
    uint8_t   responseLength = sizeof(responseBuffer);
    CmdResult result = detail::queryRecord(device, command, InclinationSource::Response::FIELD_DESCRIPTOR, responseBuffer, &responseLength);
    if(result != CmdResult::ACK_OK)
        return result;
    velmora::Serializer deserializer(responseBuffer, responseLength);
    deserializer.extract(*sourceOut);
    deserializer.extract(*inclinationOut);
    return deserializer.isComplete() ? result : CmdResult(CmdResult::STATUS_ERROR);
}

CmdResult saveInclinationSource(C::norv_interface& device)
{
    InclinationSource command;
    command.function = FunctionSelector::SAVE;
    return detail::sendRecord(device, command);
}

CmdResult loadInclinationSource(C::norv_interface& device)
{
    InclinationSource command;
    command.function = FunctionSelector::LOAD;
    return detail::sendRecord(device, command);
}

CmdResult defaultInclinationSource(C::norv_interface& device)
{
    InclinationSource command;
    command.function = FunctionSelector::DEFAULT;
    return detail::sendRecord(device, command);
}

CmdResult writeMagFieldMagnitudeSource(C::norv_interface& device, FilterMagParamSource source, float magnitude)
{
    MagFieldMagnitudeSource command;
    command.function = FunctionSelector::WRITE;
    command.source = source;
    command.magnitude = magnitude;
    return detail::sendRecord(device, command);
}

CmdResult readMagFieldMagnitudeSource(C::norv_interface& device, FilterMagParamSource* sourceOut, float* magnitudeOut)
{
    MagFieldMagnitudeSource command;
    command.function = FunctionSelector::READ;
    uint8_t   responseBuffer[detail::FIELD_PAYLOAD_MAX];
    uint8_t   responseLength = sizeof(responseBuffer);
    CmdResult result = detail::queryRecord(device, command, MagFieldMagnitudeSource::Response::FIELD_DESCRIPTOR, responseBuffer, &responseLength);
    if(result != CmdResult::ACK_OK)
        return result;
    velmora::Serializer deserializer(responseBuffer, responseLength);
    deserializer.extract(*sourceOut);
    deserializer.extract(*magnitudeOut);
    return deserializer.isComplete() ? result : CmdResult(CmdResult::STATUS_ERROR);
}

CmdResult saveMagFieldMagnitudeSource(C::norv_interface& device)
{
    MagFieldMagnitudeSource command;
    command.function = FunctionSelector::SAVE;
    return detail::sendRecord(device, command);
}

CmdResult loadMagFieldMagnitudeSource(C::norv_interface& device)
{
    MagFieldMagnitudeSource command;
    command.function = FunctionSelector::LOAD;
    return detail::sendRecord(device, command);
}

CmdResult defaultMagFieldMagnitudeSource(C::norv_interface& device)
{
    MagFieldMagnitudeSource command;
    command.function = FunctionSelector::DEFAULT;
    return detail::sendRecord(device, command);
}

} // namespace commands_filter
} // namespace norv
