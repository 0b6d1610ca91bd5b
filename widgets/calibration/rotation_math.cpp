#include "widgets/calibration/rotation_math.h"

#include <cmath>

namespace Widget {

namespace {

// Z-Y-X angles of a rotation matrix given by the five elements they need,
// in double precision. Pitch from atan2 rather than asin keeps its accuracy
// close to +-90 degrees, where asin of a float loses digits.
Three::Euler anglesOf(double r11, double r21, double r31, double r32, double r33)
{
    const double roll  = std::atan2(r32, r33);
    const double pitch = std::atan2(-r31, std::sqrt(r11 * r11 + r21 * r21));
    const double yaw   = std::atan2(r21, r11);
    return eulerZYX(float(roll), float(pitch), float(yaw));
}

Three::Euler quaternionAngles(double w, double x, double y, double z)
{
    const double n = std::sqrt(w * w + x * x + y * y + z * z);
    if (n > 0)
        w /= n, x /= n, y /= n, z /= n;
    return anglesOf(1 - 2 * (y * y + z * z), 2 * (x * y + w * z), 2 * (x * z - w * y), 2 * (y * z + w * x),
                    1 - 2 * (x * x + y * y));
}

} // namespace

Three::Euler quaternionToEuler(const float* wxyz)
{
    return quaternionAngles(wxyz[0], wxyz[1], wxyz[2], wxyz[3]);
}

void eulerToQuaternion(const float* rollPitchYaw, float* wxyz)
{
    const double cr = std::cos(rollPitchYaw[0] / 2.0), sr = std::sin(rollPitchYaw[0] / 2.0);
    const double cp = std::cos(rollPitchYaw[1] / 2.0), sp = std::sin(rollPitchYaw[1] / 2.0);
    const double cy = std::cos(rollPitchYaw[2] / 2.0), sy = std::sin(rollPitchYaw[2] / 2.0);
    wxyz[0] = float(cr * cp * cy + sr * sp * sy);
    wxyz[1] = float(sr * cp * cy - cr * sp * sy);
    wxyz[2] = float(cr * sp * cy + sr * cp * sy);
    wxyz[3] = float(cr * cp * sy - sr * sp * cy);
}

Three::Euler recordQuaternionToOrientation(const float* wxyz)
{
    return quaternionAngles(wxyz[0], -wxyz[1], -wxyz[2], -wxyz[3]);
}

Three::Euler matrixToEuler(const float* m)
{
    return anglesOf(m[0], m[3], m[6], m[7], m[8]);
}

} // namespace Widget
