// The rotation-matrix arithmetic behind euler2dcm and transpose_dcm, in a
// header because the simulation libraries and the Analyze tab each compile
// their own copy (a simulation library links no other deliverable).
#pragma once

#include <cmath>

namespace rotation_matrix {

// Row-major Rz(yaw)*Ry(pitch)*Rx(roll) from (roll, pitch, yaw) in radians,
// the sines, cosines, products and sums formed in Real.
template<class Real>
void from_euler(const double euler[3], double dcm[9])
{
    const Real cr = static_cast<Real>(std::cos(euler[0]));
    const Real sr = static_cast<Real>(std::sin(euler[0]));
    const Real cp = static_cast<Real>(std::cos(euler[1]));
    const Real sp = static_cast<Real>(std::sin(euler[1]));
    const Real cy = static_cast<Real>(std::cos(euler[2]));
    const Real sy = static_cast<Real>(std::sin(euler[2]));
    dcm[0] = cp * cy;
    dcm[1] = sr * sp * cy - cr * sy;
    dcm[2] = cr * sp * cy + sr * sy;
    dcm[3] = cp * sy;
    dcm[4] = sr * sp * sy + cr * cy;
    dcm[5] = cr * sp * sy - sr * cy;
    dcm[6] = -sp;
    dcm[7] = sr * cp;
    dcm[8] = cr * cp;
}

// Row-major 3x3 transpose; source and destination must not overlap.
inline void transpose(const double source[9], double destination[9])
{
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            destination[3 * i + j] = source[3 * j + i];
}

} // namespace rotation_matrix
