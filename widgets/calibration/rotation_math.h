// Conversions between the rotation forms of the installation settings. Euler
// angles are roll, pitch, yaw in radians applied in Z-Y-X order (yaw, then
// pitch, then roll); record quaternions hold the scalar first (w, x, y, z);
// record matrices are row-major.
#pragma once

#include "widgets/three/math.h"

namespace Widget {

inline Three::Euler eulerZYX(float roll, float pitch, float yaw)
{
    return Three::Euler(roll, pitch, yaw, Three::EulerOrder::ZYX);
}

// (w, x, y, z) to Z-Y-X Euler angles.
Three::Euler quaternionToEuler(const float* wxyz);
// Roll, pitch, yaw to (w, x, y, z).
void eulerToQuaternion(const float* rollPitchYaw, float* wxyz);
// The sensor-to-vehicle record quaternion as the IMU marker's orientation:
// the record's conjugate.
Three::Euler recordQuaternionToOrientation(const float* wxyz);
// A row-major 3 x 3 rotation matrix to Z-Y-X Euler angles.
Three::Euler matrixToEuler(const float* rowMajor);

} // namespace Widget
