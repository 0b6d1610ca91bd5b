#pragma once
// 3D math of the 3D layer: vectors, 3x3 and 4x4 matrices (column-major
// storage, as OpenGL expects), quaternions, Euler angles, spherical
// coordinates, rays, boxes and spheres.
//
// Conventions: Euler angles are intrinsic rotations; order ZYX means the
// rotation matrix is Rz(z) * Ry(y) * Rx(x), the aerospace yaw-pitch-roll
// sequence with x = roll, y = pitch, z = yaw. Spherical coordinates use +y
// as the pole: phi is the angle from +y, theta the angle about y from +z
// towards +x.

#include <array>
#include <cmath>
#include <optional>

namespace Three {

struct Matrix3;
struct Matrix4;
struct Quaternion;

struct Vector3 {
    float x = 0, y = 0, z = 0;
    Vector3() = default;
    Vector3(float x_, float y_, float z_) : x(x_), y(y_), z(z_) {}

    Vector3 operator+(const Vector3& o) const { return {x + o.x, y + o.y, z + o.z}; }
    Vector3 operator-(const Vector3& o) const { return {x - o.x, y - o.y, z - o.z}; }
    Vector3 operator*(float s) const { return {x * s, y * s, z * s}; }
    Vector3 operator-() const { return {-x, -y, -z}; }
    Vector3& operator+=(const Vector3& o) { return *this = *this + o; }
    Vector3& operator-=(const Vector3& o) { return *this = *this - o; }
    bool operator==(const Vector3& o) const { return x == o.x && y == o.y && z == o.z; }
    bool operator!=(const Vector3& o) const { return !(*this == o); }

    float dot(const Vector3& o) const { return x * o.x + y * o.y + z * o.z; }
    Vector3 cross(const Vector3& o) const { return {y * o.z - z * o.y, z * o.x - x * o.z, x * o.y - y * o.x}; }
    float length() const { return std::sqrt(dot(*this)); }
    float lengthSq() const { return dot(*this); }
    float distanceTo(const Vector3& o) const { return (*this - o).length(); }
    Vector3 normalized() const
    {
        const float l = length();
        return l > 0 ? *this * (1.0f / l) : Vector3();
    }
    Vector3 lerp(const Vector3& o, float t) const { return *this + (o - *this) * t; }
    Vector3 applyMatrix4(const Matrix4& m) const;      // as a point, with perspective divide
    Vector3 transformDirection(const Matrix4& m) const;  // rotation part only, normalised
    Vector3 applyMatrix3(const Matrix3& m) const;
    Vector3 applyQuaternion(const Quaternion& q) const;
};

struct Matrix3 {
    std::array<float, 9> e{1, 0, 0, 0, 1, 0, 0, 0, 1};  // column-major

    static Matrix3 identity() { return Matrix3(); }
    // Row-major arguments, as a matrix is written on paper.
    static Matrix3 fromRows(float n11, float n12, float n13, float n21, float n22, float n23, float n31, float n32,
                            float n33);
    float& at(int row, int col) { return e[col * 3 + row]; }
    float at(int row, int col) const { return e[col * 3 + row]; }
    float determinant() const;
    // Inverse; the zero matrix when this one is singular.
    Matrix3 inverted() const;
    Matrix3& invert() { return *this = inverted(); }
    Matrix3 transposed() const;
    Matrix3 operator*(const Matrix3& o) const;
};

struct Matrix4 {
    std::array<float, 16> e{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};  // column-major

    static Matrix4 identity() { return Matrix4(); }
    float& at(int row, int col) { return e[col * 4 + row]; }
    float at(int row, int col) const { return e[col * 4 + row]; }
    Matrix4 operator*(const Matrix4& o) const;
    Matrix4& setFromMatrix3(const Matrix3& m);
    static Matrix4 makeTranslation(const Vector3& v);
    static Matrix4 makeScale(float x, float y, float z);
    static Matrix4 makeRotationFromQuaternion(const Quaternion& q);
    static Matrix4 compose(const Vector3& position, const Quaternion& q, const Vector3& scale);
    void decompose(Vector3* position, Quaternion* q, Vector3* scale) const;
    // Inverse; the zero matrix when singular.
    Matrix4 inverted() const;
    float determinant() const;
    // Camera matrix looking from eye at target with the given up.
    static Matrix4 lookAt(const Vector3& eye, const Vector3& target, const Vector3& up);
    static Matrix4 perspective(float fov_y_deg, float aspect, float near, float far);
    Matrix3 upper3x3() const;
};

struct Quaternion {
    float x = 0, y = 0, z = 0, w = 1;
    Quaternion() = default;
    Quaternion(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}
    static Quaternion fromAxisAngle(const Vector3& axis, float angle);
    static Quaternion fromRotationMatrix(const Matrix3& r);
    // Rotation taking unit vector from onto unit vector to.
    static Quaternion fromUnitVectors(const Vector3& from, const Vector3& to);
    Quaternion operator*(const Quaternion& o) const;
    Quaternion conjugate() const { return {-x, -y, -z, w}; }
    Quaternion normalized() const;
    Matrix3 toMatrix3() const;
};

enum class EulerOrder { XYZ, YXZ, ZXY, ZYX, YZX, XZY };

struct Euler {
    float x = 0, y = 0, z = 0;  // radians
    EulerOrder order = EulerOrder::XYZ;
    Euler() = default;
    Euler(float x_, float y_, float z_, EulerOrder o = EulerOrder::XYZ) : x(x_), y(y_), z(z_), order(o) {}
    static Euler fromRotationMatrix(const Matrix3& r, EulerOrder order);
    static Euler fromQuaternion(const Quaternion& q, EulerOrder order);
    Quaternion toQuaternion() const;
    Matrix3 toMatrix3() const;
};

struct Spherical {
    float radius = 1, phi = 0, theta = 0;
    Spherical() = default;
    Spherical(float r, float p, float t) : radius(r), phi(p), theta(t) {}
    static Spherical fromVector3(const Vector3& v);
    Vector3 toVector3() const;
    // Keeps phi away from the poles, where the view direction would flip.
    void makeSafe();
};

struct Box3 {
    Vector3 min{INFINITY, INFINITY, INFINITY};
    Vector3 max{-INFINITY, -INFINITY, -INFINITY};
    bool isEmpty() const { return max.x < min.x || max.y < min.y || max.z < min.z; }
    void expandByPoint(const Vector3& p);
    void unite(const Box3& b);
    Vector3 center() const { return (min + max) * 0.5f; }
    Vector3 size() const { return isEmpty() ? Vector3() : max - min; }
    Box3 transformed(const Matrix4& m) const;  // box of the eight transformed corners
};

struct Sphere {
    Vector3 center;
    float radius = -1;  // negative: empty
};

struct Ray {
    Vector3 origin;
    Vector3 direction{0, 0, -1};
    Ray transformed(const Matrix4& m) const;  // direction not normalised: distances keep scale
    std::optional<float> intersectSphere(const Sphere& s) const;
    std::optional<float> intersectBox(const Box3& b) const;
    // Distance along the ray to triangle abc (both faces), if hit.
    std::optional<float> intersectTriangle(const Vector3& a, const Vector3& b, const Vector3& c) const;
    Vector3 at(float t) const { return origin + direction * t; }
};

}  // namespace Three
