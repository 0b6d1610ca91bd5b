#pragma once
// Orbit controls: the camera circles a target; dragging rotates, the wheel
// zooms, dragging with the right button pans. Fed with pixel deltas by the
// 3D view; the view's height scales rotation and pan.

#include "widgets/three/object.h"

namespace Three {

class OrbitControls {
public:
    explicit OrbitControls(PerspectiveCamera* camera) : camera_(camera) {}
    Vector3 target;
    float min_distance = 1e-3f, max_distance = 1e5f;

    void rotate(float dx_pixels, float dy_pixels, float view_height);
    void pan(float dx_pixels, float dy_pixels, float view_height);
    void zoom(float wheel_steps);  // positive: closer
    void update();                 // re-aims the camera at the target

private:
    PerspectiveCamera* camera_;
};

}  // namespace Three
