#pragma once
// 3D view of the device model turned by the device's attitude.

#include <string>

#include "widgets/threepp_view.h"

namespace Widget {

struct Orientation3DState {
    Orientation3DState();
    ThreeppState view;
    std::shared_ptr<Three::Object3D> model;  // null until a model is loaded

    // Loads an OBJ model (no GL call: the asset thread may do this). On a bad
    // file the previous model stays and the error is returned.
    bool loadModel(const std::string& path, std::string* error = nullptr);
    // Roll, pitch, yaw in radians, Z-Y-X; ignored until a model is loaded.
    void setOrientationEuler(float roll, float pitch, float yaw);
};

// models/device.obj in the program's data folder; empty when that is unknown.
std::string defaultDeviceModelPath();

// Draws the view over the available region while there is a current device.
void Orientation3D(Orientation3DState& state);

}  // namespace Widget
