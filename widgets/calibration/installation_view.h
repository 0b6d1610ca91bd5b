// The installation page's 3D scene: markers for the IMU, the vehicle
// reference point, the odometer, two GNSS antennas and four aiding frames,
// joined by lever-arm lines labelled with their length and drawn red while
// the editor of that lever arm holds an invalid value.
#pragma once

#include "widgets/threepp_view.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace Widget {

struct InstallationVisualizationState
{
    using AxisSelector = uint8_t;
    enum : AxisSelector { MOVE_IMU = 0, MOVE_VEHICLE = 1 };

    InstallationVisualizationState();

    void setImuOrientationEuler(const Three::Euler& euler);
    // antenna 0 or 1; others are ignored.
    void setGnssPosition(const float* position, int antenna);
    void setAidingFrame(const float* translation, const Three::Euler& rotation, int index);
    // MOVE_IMU puts the IMU at minus the reference-point lever arm (the
    // vehicle stays at the origin); MOVE_VEHICLE moves the vehicle marker.
    void setVehiclePosition(const float* position, AxisSelector selector);
    void setSpeedPosition(const float* position);

    static void createLeverArm(std::shared_ptr<Three::Line>& line, std::shared_ptr<Three::Text2D>& label,
                               const std::shared_ptr<Three::Mesh>& from, const std::shared_ptr<Three::Mesh>& to);
    static void updateLeverArm(const std::shared_ptr<Three::Line>& line, Three::Vector3 from, Three::Vector3 to,
                               bool valid);

    ThreeppState view;

    std::shared_ptr<Three::Mesh> imu, vehicle, odometer, antenna1, antenna2;
    std::shared_ptr<Three::Text2D> imuLabel, vehicleLabel, odometerLabel, antenna1Label, antenna2Label;
    std::shared_ptr<Three::Line> imuVehicleLine, imuOdometerLine, imuAntenna1Line, imuAntenna2Line,
        antennasLine;
    std::shared_ptr<Three::Text2D> imuVehicleText, imuOdometerText, imuAntenna1Text, imuAntenna2Text,
        antennasText;

    std::vector<std::shared_ptr<Three::Mesh>> frameMarkers;
    std::vector<std::shared_ptr<Three::Line>> frameLines;
    std::vector<std::shared_ptr<Three::Text2D>> frameLabels;
    std::vector<std::shared_ptr<Three::Text2D>> frameLineLabels;
};

// Draws the scene into the rest of the current window.
void InstallationVisualization(InstallationVisualizationState& state);

// Not (0, 0, 0); a NaN component counts as non-zero.
bool notAtOrigin(const Three::Vector3& v);

} // namespace Widget
