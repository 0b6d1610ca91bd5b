/*
 * Turns pixel deltas and wheel steps into camera moves around the target. The offset from target
 * to camera is the working state: rotate changes its angles, zoom its length, and pan shifts both
 * ends alike. Each gesture ends in update, which re-aims the camera and refreshes its world
 * matrix.
 */
#include "widgets/three/orbit_controls.h"

#include <algorithm>

namespace Three {

// Offsets are handled in a frame where the camera's up is +y, the pole of
// the spherical coordinates.
void OrbitControls::rotate(float dx, float dy, float view_height)
{
    if (!camera_ || view_height <= 0) return;
    const Quaternion to_y = Quaternion::fromUnitVectors(camera_->up.normalized(), Vector3(0, 1, 0));
    Spherical s = Spherical::fromVector3((camera_->position - target).applyQuaternion(to_y));
    // Dragging over the full view height is one whole turn: at 600 pixels, 150 pixels turn the
    // camera by 90 degrees.
    const float k = 2 * 3.14159265f / view_height;
    s.theta -= dx * k;
    s.phi -= dy * k;
    s.makeSafe();
    camera_->position = target + s.toVector3().applyQuaternion(to_y.conjugate());
    update();
}

void OrbitControls::pan(float dx, float dy, float view_height)
{
    if (!camera_ || view_height <= 0) return;
    camera_->updateMatrixWorld();
    const Matrix4& m = camera_->matrixWorld();
    const Vector3 right(m.at(0, 0), m.at(1, 0), m.at(2, 0)), up(m.at(0, 1), m.at(1, 1), m.at(2, 1));
    const float dist = (camera_->position - target).length();
    // World units per pixel at the target's distance, so the target follows the pointer. With a
    // field of view of 90 degrees, distance 5 and 500 pixels it is 10 / 500 = 0.02.
    const float per_pixel = 2 * dist * std::tan(camera_->fov * 3.14159265f / 360.0f) / view_height;
    const Vector3 move = right * (-dx * per_pixel) + up * (dy * per_pixel);
    camera_->position += move;
    target += move;
    update();
}

void OrbitControls::zoom(float steps)
{
    if (!camera_ || steps == 0) return;
    const Vector3 off = camera_->position - target;
    // Each step scales the distance by 0.9: two steps in from 10 give 8.1, one step out about
    // 11.1.
    const float d = std::clamp(off.length() * std::pow(0.9f, steps), min_distance, max_distance);
    camera_->position = target + off.normalized() * d;
    update();
}

void OrbitControls::update()
{
    if (!camera_) return;
    camera_->lookAt(target);
    camera_->updateMatrixWorld();
}

}  // namespace Three
