// The Configure tab's "Installation" section: the editors of the rotation
// and lever arms the device supports, and the 3D view of the installation.
#pragma once

#include "widgets/calibration/aiding_frames.h"
#include "widgets/calibration/installation_view.h"
#include "widgets/calibration/lever_arm_editors.h"
#include "widgets/calibration/sensor_to_vehicle.h"
#include "widgets/toolkit/split_view.h"

namespace Widget {

// This frame's copies of the three rotation forms: each value array is null
// when its command is not cached with the expected record type.
struct Sensor2VehicleData
{
    float* euler      = nullptr;
    float* quaternion = nullptr;
    float* matrix     = nullptr;
    bool   eulerEntry      = false;
    bool   quaternionEntry = false;
    bool   matrixEntry     = false;
};

class InstallationSection : public SplitViewContent
{
public:
    InstallationSection();
    ~InstallationSection() override;

    bool drawMenuPanel(Device::NorvDevice& device) override;
    bool drawDetailPanel(Device::NorvDevice& device) override;

    void checkSensor2VehicleSelection(const Sensor2VehicleData& data, bool& euler, bool& quaternion,
                                      bool& matrix) const;
    // Draws the rotation editor and turns the IMU marker to the edited form.
    void drawSensor2VehicleWidget(Sensor2VehicleData& data, Three::Euler& orientation);

    Sensor2VehicleTransformationState transformation;
    Sensor2VehicleOffsetState         sensor2VehicleOffset;
    MultiAntennaOffsetState           multiAntenna;
    SingleAntennaOffsetState          singleAntenna;
    InstallationVisualizationState    visualization;
    VehicleReferencePointState        referencePoint;
    SpeedLeverArmState                speedLeverArm;
    AidingFramesState                 aidingFrames;
    AntennaCalibrationState           antennaCalibration;
    bool                              cameraFitted = false;

private:
    template<class E, class Q, class M>
    void drawRotation(Device::NorvDevice& device, Three::Euler& orientation);

    // Marks of the rotation forms after an edit, applied by drawRotation.
    struct RotationMarks
    {
        bool edited = false;
        bool changed[3] = {};
        bool valid[3] = {true, true, true};
    } m_rotationMarks;
};

} // namespace Widget
