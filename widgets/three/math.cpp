/*
 * Implements the vector, matrix, quaternion, Euler, spherical, box and ray arithmetic of the 3D
 * layer. Matrices act on column vectors, so in a product the right-hand factor applies first, and
 * elements are stored column by column. Rotations meet in Quaternion::toMatrix3(): applying a
 * quaternion, composing a transform and converting to or from Euler angles all pass through it,
 * and it expects unit length. Failure is reported in the result: a singular matrix inverts to all
 * zeros, and a ray that misses returns nullopt.
 */
#include "widgets/three/math.h"

#include <algorithm>

namespace Three {

// Rounding can push a sine or cosine slightly past 1, for which asin and acos return NaN.
static float clamp1(float v) { return std::max(-1.0f, std::min(1.0f, v)); }

// ================================ Vector3 ============================================

Vector3 Vector3::applyMatrix4(const Matrix4& m) const
{
    // Homogeneous divide. It changes nothing for affine matrices, where w is 1, but is needed for
    // projections: with perspective() a point at z = -2 has w = 2, so its coordinates are halved.
    // A zero w leaves them undivided.
    const float w = m.at(3, 0) * x + m.at(3, 1) * y + m.at(3, 2) * z + m.at(3, 3);
    const float iw = w != 0 ? 1.0f / w : 1.0f;
    return {(m.at(0, 0) * x + m.at(0, 1) * y + m.at(0, 2) * z + m.at(0, 3)) * iw,
            (m.at(1, 0) * x + m.at(1, 1) * y + m.at(1, 2) * z + m.at(1, 3)) * iw,
            (m.at(2, 0) * x + m.at(2, 1) * y + m.at(2, 2) * z + m.at(2, 3)) * iw};
}

// Leaves out the translation column, because a direction has no position, and renormalises so that
// scale in the matrix does not change the length.
Vector3 Vector3::transformDirection(const Matrix4& m) const
{
    return Vector3(m.at(0, 0) * x + m.at(0, 1) * y + m.at(0, 2) * z, m.at(1, 0) * x + m.at(1, 1) * y + m.at(1, 2) * z,
                   m.at(2, 0) * x + m.at(2, 1) * y + m.at(2, 2) * z)
        .normalized();
}

Vector3 Vector3::applyMatrix3(const Matrix3& m) const
{
    return {m.at(0, 0) * x + m.at(0, 1) * y + m.at(0, 2) * z, m.at(1, 0) * x + m.at(1, 1) * y + m.at(1, 2) * z,
            m.at(2, 0) * x + m.at(2, 1) * y + m.at(2, 2) * z};
}

Vector3 Vector3::applyQuaternion(const Quaternion& q) const { return applyMatrix3(q.toMatrix3()); }

// ================================ Matrix3 ============================================

Matrix3 Matrix3::fromRows(float n11, float n12, float n13, float n21, float n22, float n23, float n31, float n32,
                          float n33)
{
    Matrix3 m;
    // The arguments come row by row but e is filled column by column, so n21 goes to e[1].
    m.e = {n11, n21, n31, n12, n22, n32, n13, n23, n33};
    return m;
}

float Matrix3::determinant() const
{
    const float a = at(0, 0), b = at(0, 1), c = at(0, 2), d = at(1, 0), e_ = at(1, 1), f = at(1, 2), g = at(2, 0),
                h = at(2, 1), i = at(2, 2);
    return a * (e_ * i - f * h) - b * (d * i - f * g) + c * (d * h - e_ * g);
}

Matrix3 Matrix3::inverted() const
{
    const float det = determinant();
    Matrix3 r;
    // The test is for exactly zero; a nearly singular matrix still goes through and yields very
    // large elements.
    if (det == 0) {
        r.e.fill(0);
        return r;
    }
    const float a = at(0, 0), b = at(0, 1), c = at(0, 2), d = at(1, 0), e_ = at(1, 1), f = at(1, 2), g = at(2, 0),
                h = at(2, 1), i = at(2, 2);
    const float id = 1.0f / det;
    // Transposed cofactors over the determinant, hence the swapped-looking pairs such as c * h - b
    // * i in the second place.
    return fromRows((e_ * i - f * h) * id, (c * h - b * i) * id, (b * f - c * e_) * id, (f * g - d * i) * id,
                    (a * i - c * g) * id, (c * d - a * f) * id, (d * h - e_ * g) * id, (b * g - a * h) * id,
                    (a * e_ - b * d) * id);
}

Matrix3 Matrix3::transposed() const
{
    Matrix3 r;
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) r.at(i, j) = at(j, i);
    return r;
}

Matrix3 Matrix3::operator*(const Matrix3& o) const
{
    Matrix3 r;
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) r.at(i, j) = at(i, 0) * o.at(0, j) + at(i, 1) * o.at(1, j) + at(i, 2) * o.at(2, j);
    return r;
}

// ================================ Matrix4 ============================================

Matrix4 Matrix4::operator*(const Matrix4& o) const
{
    Matrix4 r;
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j) {
            float s = 0;
            for (int k = 0; k < 4; ++k) s += at(i, k) * o.at(k, j);
            r.at(i, j) = s;
        }
    return r;
}

Matrix4& Matrix4::setFromMatrix3(const Matrix3& m)
{
    *this = Matrix4();
    // Fills only the rotation and scale block. The fourth row and column come from the default
    // Matrix4, which must be the identity; any previous translation is dropped.
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) at(i, j) = m.at(i, j);
    return *this;
}

Matrix3 Matrix4::upper3x3() const
{
    Matrix3 m;
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) m.at(i, j) = at(i, j);
    return m;
}

Matrix4 Matrix4::makeTranslation(const Vector3& v)
{
    Matrix4 m;
    m.at(0, 3) = v.x;
    m.at(1, 3) = v.y;
    m.at(2, 3) = v.z;
    return m;
}

Matrix4 Matrix4::makeScale(float x, float y, float z)
{
    Matrix4 m;
    m.at(0, 0) = x;
    m.at(1, 1) = y;
    m.at(2, 2) = z;
    return m;
}

Matrix4 Matrix4::makeRotationFromQuaternion(const Quaternion& q) { return Matrix4().setFromMatrix3(q.toMatrix3()); }

// Equals translation * rotation * scale. Multiplying columns rather than rows makes the scale act
// along the local axes, before the rotation: with s = (2, 1, 1) and a quarter turn about z, local
// (1, 0, 0) lands at p + (0, 2, 0).
Matrix4 Matrix4::compose(const Vector3& p, const Quaternion& q, const Vector3& s)
{
    Matrix4 m = makeRotationFromQuaternion(q);
    for (int i = 0; i < 3; ++i) {
        m.at(i, 0) *= s.x;
        m.at(i, 1) *= s.y;
        m.at(i, 2) *= s.z;
    }
    m.at(0, 3) = p.x;
    m.at(1, 3) = p.y;
    m.at(2, 3) = p.z;
    return m;
}

// Reverses compose(); null outputs are skipped. The scales are the column lengths, so a matrix
// containing shear cannot be rebuilt exactly from the three parts.
void Matrix4::decompose(Vector3* position, Quaternion* q, Vector3* scale) const
{
    Vector3 sx(at(0, 0), at(1, 0), at(2, 0)), sy(at(0, 1), at(1, 1), at(2, 1)), sz(at(0, 2), at(1, 2), at(2, 2));
    float lx = sx.length();
    const float ly = sy.length(), lz = sz.length();
    // Lengths lose the sign, and a reflection cannot be expressed as a quaternion. A scale of (1,
    // -1, 1) therefore comes back as (-1, 1, 1) with a half turn about z, which composes to the
    // same matrix.
    if (upper3x3().determinant() < 0) lx = -lx;  // a mirror goes into x
    if (position) *position = Vector3(at(0, 3), at(1, 3), at(2, 3));
    if (scale) *scale = Vector3(lx, ly, lz);
    if (q) {
        Matrix3 r = upper3x3();
        for (int i = 0; i < 3; ++i) {
            // The scale has to be divided out because fromRotationMatrix() expects a pure
            // rotation. An axis scaled to zero keeps its zero column instead of becoming NaN.
            if (lx != 0) r.at(i, 0) /= lx;
            if (ly != 0) r.at(i, 1) /= ly;
            if (lz != 0) r.at(i, 2) /= lz;
        }
        *q = Quaternion::fromRotationMatrix(r);
    }
}

float Matrix4::determinant() const
{
    const auto& m = e;
    // Laplace expansion by pairs: a0 to a5 are the 2 x 2 minors of the first two columns, b0 to b5
    // those of the last two, and each is multiplied by its complement.
    const float a0 = m[0] * m[5] - m[1] * m[4], a1 = m[0] * m[6] - m[2] * m[4], a2 = m[0] * m[7] - m[3] * m[4];
    const float a3 = m[1] * m[6] - m[2] * m[5], a4 = m[1] * m[7] - m[3] * m[5], a5 = m[2] * m[7] - m[3] * m[6];
    const float b0 = m[8] * m[13] - m[9] * m[12], b1 = m[8] * m[14] - m[10] * m[12], b2 = m[8] * m[15] - m[11] * m[12];
    const float b3 = m[9] * m[14] - m[10] * m[13], b4 = m[9] * m[15] - m[11] * m[13], b5 = m[10] * m[15] - m[11] * m[14];
    return a0 * b5 - a1 * b4 + a2 * b3 + a3 * b2 - a4 * b1 + a5 * b0;
}

Matrix4 Matrix4::inverted() const
{
    const auto& m = e;
    const float a0 = m[0] * m[5] - m[1] * m[4], a1 = m[0] * m[6] - m[2] * m[4], a2 = m[0] * m[7] - m[3] * m[4];
    const float a3 = m[1] * m[6] - m[2] * m[5], a4 = m[1] * m[7] - m[3] * m[5], a5 = m[2] * m[7] - m[3] * m[6];
    const float b0 = m[8] * m[13] - m[9] * m[12], b1 = m[8] * m[14] - m[10] * m[12], b2 = m[8] * m[15] - m[11] * m[12];
    const float b3 = m[9] * m[14] - m[10] * m[13], b4 = m[9] * m[15] - m[11] * m[13], b5 = m[10] * m[15] - m[11] * m[14];
    const float det = a0 * b5 - a1 * b4 + a2 * b3 + a3 * b2 - a4 * b1 + a5 * b0;
    Matrix4 r;
    if (det == 0) {
        r.e.fill(0);
        return r;
    }
    const float id = 1.0f / det;
    auto& o = r.e;
    // The adjugate reuses the same minors. The formula holds for row or column storage alike,
    // since the inverse of a transpose is the transpose of the inverse.
    o[0] = (m[5] * b5 - m[6] * b4 + m[7] * b3) * id;
    o[1] = (-m[1] * b5 + m[2] * b4 - m[3] * b3) * id;
    o[2] = (m[13] * a5 - m[14] * a4 + m[15] * a3) * id;
    o[3] = (-m[9] * a5 + m[10] * a4 - m[11] * a3) * id;
    o[4] = (-m[4] * b5 + m[6] * b2 - m[7] * b1) * id;
    o[5] = (m[0] * b5 - m[2] * b2 + m[3] * b1) * id;
    o[6] = (-m[12] * a5 + m[14] * a2 - m[15] * a1) * id;
    o[7] = (m[8] * a5 - m[10] * a2 + m[11] * a1) * id;
    o[8] = (m[4] * b4 - m[5] * b2 + m[7] * b0) * id;
    o[9] = (-m[0] * b4 + m[1] * b2 - m[3] * b0) * id;
    o[10] = (m[12] * a4 - m[13] * a2 + m[15] * a0) * id;
    o[11] = (-m[8] * a4 + m[9] * a2 - m[11] * a0) * id;
    o[12] = (-m[4] * b3 + m[5] * b1 - m[6] * b0) * id;
    o[13] = (m[0] * b3 - m[1] * b1 + m[2] * b0) * id;
    o[14] = (-m[12] * a3 + m[13] * a1 - m[14] * a0) * id;
    o[15] = (m[8] * a3 - m[9] * a1 + m[10] * a0) * id;
    return r;
}

// Returns the pose of a viewer at eye, whose local -z axis points at target; a view matrix is the
// inverse of this. With eye (0, 0, 5), target at the origin and up +y, the axes are unrotated and
// the translation is (0, 0, 5).
Matrix4 Matrix4::lookAt(const Vector3& eye, const Vector3& target, const Vector3& up)
{
    Vector3 z = (eye - target).normalized();
    // Eye and target coincide, so there is no direction to derive; +z is taken as the backward
    // axis.
    if (z.lengthSq() == 0) z = Vector3(0, 0, 1);
    Vector3 x = up.cross(z).normalized();
    if (x.lengthSq() == 0) {  // up parallel to the view: nudge it
        z.x += 1e-4f;
        z = z.normalized();
        x = up.cross(z).normalized();
    }
    const Vector3 y = z.cross(x);
    Matrix4 m;
    m.at(0, 0) = x.x, m.at(1, 0) = x.y, m.at(2, 0) = x.z;
    m.at(0, 1) = y.x, m.at(1, 1) = y.y, m.at(2, 1) = y.z;
    m.at(0, 2) = z.x, m.at(1, 2) = z.y, m.at(2, 2) = z.z;
    m.at(0, 3) = eye.x, m.at(1, 3) = eye.y, m.at(2, 3) = eye.z;
    return m;
}

// OpenGL-style projection mapping the near plane to depth -1 and the far plane to +1 after the
// divide by w = -z. With near 1 and far 3 the terms are -2 and -3: z = -1 gives -1 / 1 = -1, and z
// = -3 gives 3 / 3 = 1. near and far must differ.
Matrix4 Matrix4::perspective(float fov_y_deg, float aspect, float near, float far)
{
    // Dividing by 360 rather than 180 converts to radians and halves the angle at once; 90 degrees
    // gives f = 1.
    const float f = 1.0f / std::tan(fov_y_deg * 3.14159265358979f / 360.0f);
    Matrix4 m;
    m.e.fill(0);
    // A zero or negative aspect, as from a collapsed viewport, falls back to 1.
    m.at(0, 0) = f / (aspect > 0 ? aspect : 1);
    m.at(1, 1) = f;
    m.at(2, 2) = (far + near) / (near - far);
    m.at(2, 3) = 2 * far * near / (near - far);
    m.at(3, 2) = -1;
    return m;
}

// ================================ Quaternion =========================================

Quaternion Quaternion::fromAxisAngle(const Vector3& axis, float angle)
{
    const Vector3 a = axis.normalized();
    // Quaternions carry half the angle: a quarter turn about z is (0, 0, 0.707, 0.707).
    const float s = std::sin(angle / 2);
    return {a.x * s, a.y * s, a.z * s, std::cos(angle / 2)};
}

// Expects a pure rotation without scale or mirroring. Each branch finds one component from the
// diagonal and divides the others by it: the identity has trace 3, so s = 0.25 and w = 1, while a
// half turn about x has trace -1 and takes the second branch with s = 4 and x = 1.
Quaternion Quaternion::fromRotationMatrix(const Matrix3& r)
{
    const float m11 = r.at(0, 0), m12 = r.at(0, 1), m13 = r.at(0, 2);
    const float m21 = r.at(1, 0), m22 = r.at(1, 1), m23 = r.at(1, 2);
    const float m31 = r.at(2, 0), m32 = r.at(2, 1), m33 = r.at(2, 2);
    const float trace = m11 + m22 + m33;
    Quaternion q;
    // Pick the largest diagonal term so the square root is well conditioned.
    if (trace > 0) {
        const float s = 0.5f / std::sqrt(trace + 1.0f);
        q = {(m32 - m23) * s, (m13 - m31) * s, (m21 - m12) * s, 0.25f / s};
    } else if (m11 > m22 && m11 > m33) {
        const float s = 2.0f * std::sqrt(1.0f + m11 - m22 - m33);
        q = {0.25f * s, (m12 + m21) / s, (m13 + m31) / s, (m32 - m23) / s};
    } else if (m22 > m33) {
        const float s = 2.0f * std::sqrt(1.0f + m22 - m11 - m33);
        q = {(m12 + m21) / s, 0.25f * s, (m23 + m32) / s, (m13 - m31) / s};
    } else {
        const float s = 2.0f * std::sqrt(1.0f + m33 - m11 - m22);
        q = {(m13 + m31) / s, (m23 + m32) / s, 0.25f * s, (m21 - m12) / s};
    }
    return q;
}

// Shortest rotation between two directions, both of which must have unit length. The cross product
// paired with 1 + cosine points at the half-angle quaternion, so normalising is enough and no
// trigonometry is needed: +x to +y gives (0, 0, 1, 1), a quarter turn about z.
Quaternion Quaternion::fromUnitVectors(const Vector3& from, const Vector3& to)
{
    float r = from.dot(to) + 1;
    Vector3 v;
    if (r < 1e-6f) {  // opposite: any perpendicular axis
        r = 0;
        // The cross product vanishes here. Choosing by the larger of x and z keeps the substitute
        // axis from being zero: for from = +y it is +z.
        v = std::fabs(from.x) > std::fabs(from.z) ? Vector3(-from.y, from.x, 0) : Vector3(0, -from.z, from.y);
    } else {
        v = from.cross(to);
    }
    return Quaternion(v.x, v.y, v.z, r).normalized();
}

// Hamilton product: the result rotates by b first, then by this quaternion.
Quaternion Quaternion::operator*(const Quaternion& b) const
{
    const Quaternion& a = *this;
    return {a.x * b.w + a.w * b.x + a.y * b.z - a.z * b.y, a.y * b.w + a.w * b.y + a.z * b.x - a.x * b.z,
            a.z * b.w + a.w * b.z + a.x * b.y - a.y * b.x, a.w * b.w - a.x * b.x - a.y * b.y - a.z * b.z};
}

Quaternion Quaternion::normalized() const
{
    const float l = std::sqrt(x * x + y * y + z * z + w * w);
    // A zero quaternion has no direction, so the default one is returned instead of NaN.
    if (l == 0) return Quaternion();
    return {x / l, y / l, z / l, w / l};
}

// Valid for unit quaternions only, as the squared length is taken to be 1 and not divided out;
// other lengths distort the matrix.
Matrix3 Quaternion::toMatrix3() const
{
    const float x2 = x + x, y2 = y + y, z2 = z + z;
    const float xx = x * x2, xy = x * y2, xz = x * z2, yy = y * y2, yz = y * z2, zz = z * z2;
    const float wx = w * x2, wy = w * y2, wz = w * z2;
    return Matrix3::fromRows(1 - (yy + zz), xy - wz, xz + wy, xy + wz, 1 - (xx + zz), yz - wx, xz - wy, yz + wx,
                             1 - (xx + yy));
}

// ================================== Euler ============================================

Euler Euler::fromRotationMatrix(const Matrix3& r, EulerOrder order)
{
    const float m11 = r.at(0, 0), m12 = r.at(0, 1), m13 = r.at(0, 2);
    const float m21 = r.at(1, 0), m22 = r.at(1, 1), m23 = r.at(1, 2);
    const float m31 = r.at(2, 0), m32 = r.at(2, 1), m33 = r.at(2, 2);
    const float lim = 0.9999999f;  // gimbal lock: the first and last axes coincide
    Euler out;
    out.order = order;
    // Each order has one matrix element that is plus or minus the sine of the middle angle, such
    // as m13 = sin(y) for XYZ; the other two angles come from atan2 on elements sharing its
    // cosine. Near gimbal lock that cosine vanishes and only a combination of the outer angles is
    // determined, so one is set to 0 and the other takes the whole turn.
    switch (order) {
    case EulerOrder::XYZ:
        out.y = std::asin(clamp1(m13));
        if (std::fabs(m13) < lim) out.x = std::atan2(-m23, m33), out.z = std::atan2(-m12, m11);
        else out.x = std::atan2(m32, m22), out.z = 0;
        break;
    case EulerOrder::YXZ:
        out.x = std::asin(-clamp1(m23));
        if (std::fabs(m23) < lim) out.y = std::atan2(m13, m33), out.z = std::atan2(m21, m22);
        else out.y = std::atan2(-m31, m11), out.z = 0;
        break;
    case EulerOrder::ZXY:
        out.x = std::asin(clamp1(m32));
        if (std::fabs(m32) < lim) out.y = std::atan2(-m31, m33), out.z = std::atan2(-m12, m22);
        else out.y = 0, out.z = std::atan2(m21, m11);
        break;
    case EulerOrder::ZYX:
        out.y = std::asin(-clamp1(m31));
        if (std::fabs(m31) < lim) out.x = std::atan2(m32, m33), out.z = std::atan2(m21, m11);
        else out.x = 0, out.z = std::atan2(-m12, m22);
        break;
    case EulerOrder::YZX:
        out.z = std::asin(clamp1(m21));
        if (std::fabs(m21) < lim) out.x = std::atan2(-m23, m22), out.y = std::atan2(-m31, m11);
        else out.x = 0, out.y = std::atan2(m13, m33);
        break;
    case EulerOrder::XZY:
        out.z = std::asin(-clamp1(m12));
        if (std::fabs(m12) < lim) out.x = std::atan2(m32, m22), out.y = std::atan2(m13, m11);
        else out.x = std::atan2(-m23, m33), out.y = 0;
        break;
    }
    return out;
}

Euler Euler::fromQuaternion(const Quaternion& q, EulerOrder order)
{
    // Normalised first because toMatrix3() assumes unit length.
    return fromRotationMatrix(q.normalized().toMatrix3(), order);
}

Quaternion Euler::toQuaternion() const
{
    const Quaternion qx = Quaternion::fromAxisAngle({1, 0, 0}, x);
    const Quaternion qy = Quaternion::fromAxisAngle({0, 1, 0}, y);
    const Quaternion qz = Quaternion::fromAxisAngle({0, 0, 1}, z);
    // The order's letters read left to right as the product, so XYZ turns about z first. This must
    // match the element choices in fromRotationMatrix() for angles to survive a round trip.
    switch (order) {
    case EulerOrder::XYZ: return qx * qy * qz;
    case EulerOrder::YXZ: return qy * qx * qz;
    case EulerOrder::ZXY: return qz * qx * qy;
    case EulerOrder::ZYX: return qz * qy * qx;
    case EulerOrder::YZX: return qy * qz * qx;
    case EulerOrder::XZY: return qx * qz * qy;
    }
    return Quaternion();
}

Matrix3 Euler::toMatrix3() const { return toQuaternion().toMatrix3(); }

// ================================ Spherical ==========================================

Spherical Spherical::fromVector3(const Vector3& v)
{
    Spherical s;
    s.radius = v.length();
    if (s.radius == 0) {
        s.theta = 0;
        s.phi = 0;
    } else {
        // theta is measured about y starting from +z, and phi down from +y. The vector (1, 0, 0)
        // gives a quarter turn for both.
        s.theta = std::atan2(v.x, v.z);
        s.phi = std::acos(clamp1(v.y / s.radius));
    }
    return s;
}

Vector3 Spherical::toVector3() const
{
    const float sp = std::sin(phi) * radius;
    return {sp * std::sin(theta), std::cos(phi) * radius, sp * std::cos(theta)};
}

// Keeps phi just off both poles, where sin(phi) is 0 and toVector3() would lose theta. Radius and
// theta stay as they are.
void Spherical::makeSafe()
{
    const float eps = 1e-6f;
    phi = std::max(eps, std::min(3.14159265358979f - eps, phi));
}

// ================================ Box, ray ===========================================

void Box3::expandByPoint(const Vector3& p)
{
    min = {std::min(min.x, p.x), std::min(min.y, p.y), std::min(min.z, p.z)};
    max = {std::max(max.x, p.x), std::max(max.y, p.y), std::max(max.z, p.z)};
}

void Box3::unite(const Box3& b)
{
    // The corners of an empty box are not real points and must not be taken in.
    if (b.isEmpty()) return;
    expandByPoint(b.min);
    expandByPoint(b.max);
}

Box3 Box3::transformed(const Matrix4& m) const
{
    Box3 out;
    if (isEmpty()) return out;
    // The three low bits of i pick max or min per axis, so i = 5 is (max.x, min.y, max.z). All
    // eight corners are needed because a rotation can make any of them extreme; the result is
    // again axis-aligned and may be larger than the rotated box.
    for (int i = 0; i < 8; ++i)
        out.expandByPoint(Vector3(i & 1 ? max.x : min.x, i & 2 ? max.y : min.y, i & 4 ? max.z : min.z).applyMatrix4(m));
    return out;
}

Ray Ray::transformed(const Matrix4& m) const
{
    Ray r;
    r.origin = origin.applyMatrix4(m);
    // Deliberately not normalised: under an affine matrix a distance t found with the transformed
    // ray then marks the same point on the original one, even when the matrix scales.
    r.direction = Vector3(m.at(0, 0) * direction.x + m.at(0, 1) * direction.y + m.at(0, 2) * direction.z,
                          m.at(1, 0) * direction.x + m.at(1, 1) * direction.y + m.at(1, 2) * direction.z,
                          m.at(2, 0) * direction.x + m.at(2, 1) * direction.y + m.at(2, 2) * direction.z);
    return r;
}

std::optional<float> Ray::intersectSphere(const Sphere& s) const
{
    if (s.radius < 0) return std::nullopt;
    const Vector3 oc = origin - s.center;
    const float a = direction.dot(direction);
    const float b = oc.dot(direction);
    const float c = oc.dot(oc) - s.radius * s.radius;
    // b is half the usual linear coefficient, which cancels the factors 4 and 2 of the quadratic
    // formula. From (0, 0, 5) along -z to a unit sphere at the origin, b = -5, c = 24 and disc =
    // 1, so t = 4.
    const float disc = b * b - a * c;
    if (disc < 0 || a == 0) return std::nullopt;
    const float sq = std::sqrt(disc);
    float t = (-b - sq) / a;
    // The nearer crossing lies behind the origin, so try the exit point, which is the hit when the
    // ray starts inside.
    if (t < 0) t = (-b + sq) / a;
    if (t < 0) return std::nullopt;
    return t;
}

std::optional<float> Ray::intersectBox(const Box3& b) const
{
    if (b.isEmpty()) return std::nullopt;
    // Intersects the ray's t interval with each axis's slab. Starting at 0 excludes hits behind
    // the origin and makes a ray that starts inside the box return 0.
    float tmin = 0, tmax = INFINITY;
    const float o[3] = {origin.x, origin.y, origin.z}, d[3] = {direction.x, direction.y, direction.z};
    const float lo[3] = {b.min.x, b.min.y, b.min.z}, hi[3] = {b.max.x, b.max.y, b.max.z};
    for (int i = 0; i < 3; ++i) {
        // Parallel to this slab: dividing could give 0 / 0, so the origin alone decides.
        if (d[i] == 0) {
            if (o[i] < lo[i] || o[i] > hi[i]) return std::nullopt;
            continue;
        }
        float t0 = (lo[i] - o[i]) / d[i], t1 = (hi[i] - o[i]) / d[i];
        // A negative direction meets the high side first: from z = 5 along -z into a box from -1
        // to 1, t0 = 6 and t1 = 4 are swapped.
        if (t0 > t1) std::swap(t0, t1);
        tmin = std::max(tmin, t0);
        tmax = std::min(tmax, t1);
        if (tmin > tmax) return std::nullopt;
    }
    return tmin;
}

std::optional<float> Ray::intersectTriangle(const Vector3& a, const Vector3& b, const Vector3& c) const
{
    // Moller-Trumbore.
    const Vector3 e1 = b - a, e2 = c - a;
    const Vector3 p = direction.cross(e2);
    const float det = e1.dot(p);
    // The ray is parallel to the triangle's plane, or the triangle has no area. Taking the
    // absolute value lets both faces be hit, whatever the winding.
    if (std::fabs(det) < 1e-12f) return std::nullopt;
    const float inv = 1.0f / det;
    const Vector3 s = origin - a;
    const float u = s.dot(p) * inv;
    if (u < 0 || u > 1) return std::nullopt;
    const Vector3 q = s.cross(e1);
    const float v = direction.dot(q) * inv;
    // u and v weigh the edges from a, so the hit is a + u * e1 + v * e2, and u + v > 1 lies beyond
    // the edge between b and c.
    if (v < 0 || u + v > 1) return std::nullopt;
    const float t = e2.dot(q) * inv;
    if (t < 0) return std::nullopt;
    return t;
}

}  // namespace Three
