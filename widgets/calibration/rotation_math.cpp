#include "widgets/calibration/rotation_math.h"

namespace Widget {

using namespace Three;

Euler quaternionToEuler(const float* wxyz)
{
    return Euler::fromQuaternion(Quaternion(wxyz[1], wxyz[2], wxyz[3], wxyz[0]), EulerOrder::ZYX);
}

void eulerToQuaternion(const float* rollPitchYaw, float* wxyz)
{
    const Quaternion q = eulerZYX(rollPitchYaw[0], rollPitchYaw[1], rollPitchYaw[2]).toQuaternion();
    wxyz[0] = q.w;
    wxyz[1] = q.x;
    wxyz[2] = q.y;
    wxyz[3] = q.z;
}

Euler recordQuaternionToOrientation(const float* wxyz)
{
    return Euler::fromQuaternion(Quaternion(-wxyz[1], -wxyz[2], -wxyz[3], wxyz[0]), EulerOrder::ZYX);
}

Euler matrixToEuler(const float* m)
{
    const Matrix3 r = Matrix3::fromRows(m[0], m[1], m[2], m[3], m[4], m[5], m[6], m[7], m[8]);
    return Euler::fromRotationMatrix(r, EulerOrder::ZYX);
}

} // namespace Widget
