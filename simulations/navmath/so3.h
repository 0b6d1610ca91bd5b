// Fixed-size vectors, 3x3 matrices and rotations of the navigation code.
// Everything is a stack value; nothing here allocates.
//
// A 3x3 matrix is a vec<T, 9> in column-major order: element k is row k % 3,
// column k / 3. Rotations are unit quaternions with the Hamilton product,
// acting actively: transform(v) = R v, and a (x) b corresponds to R_a R_b.
#pragma once

#include <cmath>
#include <cstddef>
#include <limits>
#include <type_traits>

// Builds rotations from quaternions, rotation vectors, Euler angles or matrices, combines them and
// applies them to vectors, on top of small fixed-size arithmetic. Constructors with arguments lead
// to the quaternion constructor, directly or through the rotation-vector one, and it folds the
// sign so that w is not negative and stores the length of (x, y, z) in vector_norm. That cached
// length is shared state: the product, the vector transform and axis_angle read it instead of
// recomputing it. Code that writes x, y, z or w directly must therefore keep vector_norm in step
// and the quaternion at unit length.
template<class T, unsigned N>
struct vec
{
    T v[N];

    constexpr vec() : v{} {}
    // Takes part in overload resolution only for exactly N arithmetic arguments, so a shorter list
    // does not compile instead of leaving zeros. The cast lets integers and floating types mix, as
    // identity_matrix does with its 0 and 1.
    template<class... A, class = std::enable_if_t<sizeof...(A) == N && (std::is_arithmetic_v<A> && ...)>>
    constexpr vec(A... a) : v{static_cast<T>(a)...}
    {
    }

    static constexpr unsigned size() { return N; }
    constexpr T&              operator[](size_t i) { return v[i]; }
    constexpr const T&        operator[](size_t i) const { return v[i]; }

    vec& operator+=(const vec& b)
    {
        for (unsigned i = 0; i < N; ++i)
            v[i] += b.v[i];
        return *this;
    }
    vec& operator-=(const vec& b)
    {
        for (unsigned i = 0; i < N; ++i)
            v[i] -= b.v[i];
        return *this;
    }
    vec& operator*=(T k)
    {
        for (unsigned i = 0; i < N; ++i)
            v[i] *= k;
        return *this;
    }
    friend vec operator+(vec a, const vec& b) { return a += b; }
    friend vec operator-(vec a, const vec& b) { return a -= b; }
    friend vec operator-(vec a)
    {
        for (unsigned i = 0; i < N; ++i)
            a.v[i] = -a.v[i];
        return a;
    }
    friend vec operator*(vec a, T k) { return a *= k; }
    friend vec operator*(T k, vec a) { return a *= k; }
    friend vec operator/(vec a, T k)
    {
        for (unsigned i = 0; i < N; ++i)
            a.v[i] /= k;
        return a;
    }
    // Exact comparison without a tolerance. An element that is NaN makes the vectors unequal, so
    // such a vector differs even from itself.
    friend bool operator==(const vec& a, const vec& b)
    {
        for (unsigned i = 0; i < N; ++i)
            if (!(a.v[i] == b.v[i]))
                return false;
        return true;
    }
    friend bool operator!=(const vec& a, const vec& b) { return !(a == b); }
};

template<class T, unsigned N>
T dot(const vec<T, N>& a, const vec<T, N>& b)
{
    T s = 0;
    for (unsigned i = 0; i < N; ++i)
        s += a.v[i] * b.v[i];
    return s;
}

template<class T, unsigned N>
T squared_norm(const vec<T, N>& a)
{
    return dot(a, a);
}

// Square root of the sum of squares in index order.
template<class T, unsigned N>
T norm(const vec<T, N>& a)
{
    return std::sqrt(squared_norm(a));
}

template<class T, unsigned N>
bool all_finite(const vec<T, N>& a)
{
    for (unsigned i = 0; i < N; ++i)
        if (!std::isfinite(a.v[i]))
            return false;
    return true;
}

template<class T>
vec<T, 3> cross(const vec<T, 3>& a, const vec<T, 3>& b)
{
    return {a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0]};
}

template<class T, class U, unsigned N>
vec<T, N> vec_cast(const vec<U, N>& a)
{
    vec<T, N> r;
    for (unsigned i = 0; i < N; ++i)
        r.v[i] = static_cast<T>(a.v[i]);
    return r;
}

// 3x3 matrices (column-major vec<T, 9>).
template<class T>
vec<T, 9> identity_matrix()
{
    return {1, 0, 0, 0, 1, 0, 0, 0, 1};
}

// Column c of the result is a times column c of b. For example r[3], row 0 of column 1, is a[0] *
// b[3] + a[3] * b[4] + a[6] * b[5].
template<class T>
vec<T, 9> operator*(const vec<T, 9>& a, const vec<T, 9>& b)
{
    vec<T, 9> r;
    for (unsigned c = 0; c < 3; ++c)
        for (unsigned row = 0; row < 3; ++row)
            r[3 * c + row] = a[row] * b[3 * c] + a[3 + row] * b[3 * c + 1] + a[6 + row] * b[3 * c + 2];
    return r;
}

template<class T>
vec<T, 3> operator*(const vec<T, 9>& a, const vec<T, 3>& x)
{
    return {a[0] * x[0] + a[3] * x[1] + a[6] * x[2], a[1] * x[0] + a[4] * x[1] + a[7] * x[2],
            a[2] * x[0] + a[5] * x[1] + a[8] * x[2]};
}

// In column-major storage this swaps elements 1 and 3, 2 and 6, 5 and 7; the diagonal 0, 4, 8
// stays.
template<class T>
vec<T, 9> transpose(const vec<T, 9>& a)
{
    return {a[0], a[3], a[6], a[1], a[4], a[7], a[2], a[5], a[8]};
}

namespace Navigation {

// [v]x with [v]x u = v x u.
template<class T>
vec<T, 9> cross_matrix(const vec<T, 3>& v)
{
    return {0, v[2], -v[1], -v[2], 0, v[0], v[1], -v[0], 0};
}

}  // namespace Navigation

// A plain quaternion: scalar part first.
template<class T>
struct quat
{
    T w = 1;
    T x = 0;
    T y = 0;
    T z = 0;
};

template<class T>
class SO3
{
public:
    T x = 0;
    T y = 0;
    T z = 0;
    T w = 1;
    // Length of (x, y, z), which for a unit quaternion is the sine of half the rotation angle.
    T vector_norm = 0;

    // Below this vector-part norm a rotation counts as the identity.
    static constexpr T identity_threshold = std::numeric_limits<T>::epsilon();

    SO3() = default;

    // With normalize false the caller vouches for unit length and the values are taken as they
    // come, apart from the sign. q and -q are the same rotation, so a negative scalar part flips
    // all four components.
    SO3(const quat<T>& q, bool normalize)
    {
        vector_norm = std::sqrt(q.x * q.x + q.y * q.y + q.z * q.z);
        if (q.w < 0) {
            x = -q.x;
            y = -q.y;
            z = -q.z;
        } else {
            x = q.x;
            y = q.y;
            z = q.z;
        }
        w = std::fabs(q.w);
        if (normalize) {
            const T n = std::sqrt(q.w * q.w + q.x * q.x + q.y * q.y + q.z * q.z);
            // A zero quaternion has no direction to scale, so it becomes the identity instead of
            // dividing by zero.
            if (n == 0) {
                *this = SO3();
                return;
            }
            x /= n;
            y /= n;
            z /= n;
            w /= n;
            vector_norm /= n;
        }
    }

    // exp(r): r is the rotation axis times the angle (rad).
    explicit SO3(const vec<T, 3>& r)
    {
        const T theta = norm(r);
        const T half  = theta / 2;
        const T s     = std::sin(half);
        const T c     = std::cos(half);
        T       k;
        // k is sin(theta/2)/theta, the factor that turns r into the vector part. At theta = 0.1
        // both branches give about 0.49979, so the switch leaves no visible step.
        if (static_cast<double>(theta) >= 0.1) {
            k = s / theta;
        } else {
            // sin(theta/2)/theta without dividing by a small angle; exact 0.5 at 0.
            const double th = static_cast<double>(theta);
            const double f  = th * th / 4;
            k               = static_cast<T>(0.5 - (420.0 - 11.0 * f) * (0.5 * f) / ((f + 42.0) * 60.0));
        }
        *this = SO3(quat<T>{c, k * r[0], k * r[1], k * r[2]}, false);
    }

    // R = Rz(yaw) Ry(pitch) Rx(roll).
    SO3(T roll, T pitch, T yaw)
    {
        const SO3 q_r(vec<T, 3>{roll, T(0), T(0)});
        SO3       t(vec<T, 3>{T(0), pitch, T(0)});
        SO3       r(vec<T, 3>{T(0), T(0), yaw});
        // The order matters: t becomes Ry Rx first, then r becomes Rz (Ry Rx), so roll acts first
        // on a vector.
        t.rmult_in_place(q_r);
        r.rmult_in_place(t);
        *this = r;
    }

    // From a rotation matrix (Shepperd's method).
    explicit SO3(const vec<T, 9>& m)
    {
        // Reads row i, column j of the column-major input.
        auto M = [&m](int i, int j) { return m[3 * j + i]; };
        const T tr = M(0, 0) + M(1, 1) + M(2, 2);
        T       qw, qx, qy, qz;
        // The branches pick a component that is well away from zero, because the other three are
        // found by dividing by it. For the identity tr = 3, S = 0.25 and qw = 1.
        if (tr > 0) {
            const T S = T(0.5) / std::sqrt(tr + 1);
            qw        = T(0.25) / S;
            qx        = (M(2, 1) - M(1, 2)) * S;
            qy        = (M(0, 2) - M(2, 0)) * S;
            qz        = (M(1, 0) - M(0, 1)) * S;
        } else if (M(0, 0) > M(1, 1) && M(0, 0) > M(2, 2)) {
            // Half a turn about x has the diagonal 1, -1, -1: the trace is -1, S = 4, qx = 1 and
            // qw = 0, where the first branch would take the root of zero.
            const T S = 2 * std::sqrt(1 + M(0, 0) - M(1, 1) - M(2, 2));
            qw        = (M(2, 1) - M(1, 2)) / S;
            qx        = T(0.25) * S;
            qy        = (M(0, 1) + M(1, 0)) / S;
            qz        = (M(0, 2) + M(2, 0)) / S;
        } else if (M(1, 1) > M(2, 2)) {
            const T S = 2 * std::sqrt(1 + M(1, 1) - M(0, 0) - M(2, 2));
            qw        = (M(0, 2) - M(2, 0)) / S;
            qx        = (M(0, 1) + M(1, 0)) / S;
            qy        = T(0.25) * S;
            qz        = (M(1, 2) + M(2, 1)) / S;
        } else {
            // Also takes ties. A turn of 120 degrees about (1, 1, 1) has an all-zero diagonal and
            // lands here with S = 2 and qz = 0.5.
            const T S = 2 * std::sqrt(1 + M(2, 2) - M(0, 0) - M(1, 1));
            qw        = (M(1, 0) - M(0, 1)) / S;
            qx        = (M(0, 2) + M(2, 0)) / S;
            qy        = (M(1, 2) + M(2, 1)) / S;
            qz        = T(0.25) * S;
        }
        // Rounding in the matrix leaves the quaternion slightly off unit length. The constructor
        // called below then folds a negative qw and fills vector_norm.
        const T n = std::sqrt(qw * qw + qx * qx + qy * qy + qz * qz);
        if (n > 0) {
            qw /= n;
            qx /= n;
            qy /= n;
            qz /= n;
        }
        *this = SO3(quat<T>{qw, qx, qy, qz}, true);
    }

    // The conjugate: R^T.
    SO3 conjugate() const
    {
        // The copy carries w and vector_norm over, since negating the vector part changes neither.
        SO3 r = *this;
        r.x   = -x;
        r.y   = -y;
        r.z   = -z;
        return r;
    }

    // Listed column by column. The diagonal form 2(x² + w²) - 1 relies on unit length; otherwise
    // the result is not a rotation.
    vec<T, 9> matrix() const
    {
        return {2 * (x * x + w * w) - 1, 2 * (x * y + z * w), 2 * (x * z - y * w),
                2 * (x * y - z * w),     2 * (y * y + w * w) - 1, 2 * (y * z + x * w),
                2 * (x * z + y * w),     2 * (y * z - x * w), 2 * (z * z + w * w) - 1};
    }

    vec<T, 3> transform(const vec<T, 3>& v) const { return apply(v, T(1)); }

    // R v; d_rot = -[R v]x (derivative for a small rotation applied on the
    // left), d_vec = R. Null outputs are not written.
    vec<T, 3> transform(const vec<T, 3>& v, vec<T, 9>* d_rot, vec<T, 9>* d_vec) const
    {
        const vec<T, 3> out = transform(v);
        if (d_rot)
            *d_rot = -Navigation::cross_matrix(out);
        if (d_vec)
            *d_vec = matrix();
        return out;
    }

    // Reuses apply with the opposite sign, so no conjugate has to be built.
    vec<T, 3> inverse_transform(const vec<T, 3>& v) const { return apply(v, T(-1)); }

    // this becomes this (x) b, renormalised.
    void rmult_in_place(const SO3& b)
    {
        // A factor this small is dropped, so a run of increments that each stay below the
        // threshold does not add up.
        if (b.vector_norm < identity_threshold)
            return;
        // Here it is this rotation that counts as the identity, so b is copied whole. The test
        // comes second, so when both are tiny this one is kept.
        if (vector_norm < identity_threshold) {
            *this = b;
            return;
        }
        const T pw = w * b.w - (x * b.x + y * b.y + z * b.z);
        const T px = w * b.x + b.w * x + y * b.z - z * b.y;
        const T py = w * b.y + b.w * y + z * b.x - x * b.z;
        const T pz = w * b.z + b.w * z + x * b.y - y * b.x;
        // t is the squared vector part and e is how far the squared length of the product lies
        // from 1.
        const T t  = px * px + py * py + pz * pz;
        const T e  = pw * pw + t - 1;
        // Near unit length a first-order factor saves the square root.
        const double ed = static_cast<double>(e);
        // At e = 0.01 the short form gives 0.995025 against the exact 0.995037. The error shrinks
        // with e squared, so repeated products stay near unit length.
        T            f  = (ed > 0.01 || ed < -0.01) ? T(1) / std::sqrt(e + 1) : T(1) / (1 + e / 2);
        // Flipping the factor negates all four components, which keeps w from going negative
        // without changing the rotation.
        if (pw < 0)
            f = -f;
        x           = f * px;
        y           = f * py;
        z           = f * pz;
        w           = f * pw;
        // f may be negative after the flip, but a length may not, hence the absolute value.
        vector_norm = std::fabs(f) * std::sqrt(t);
    }

    // (roll, pitch, yaw) of R = Rz(yaw) Ry(pitch) Rx(roll).
    vec<T, 3> euler() const
    {
        const T roll = std::atan2(2 * (w * x + y * z), 1 - 2 * (x * x + y * y));
        const T a    = 2 * (w * y - z * x);
        const T half_pi = static_cast<T>(M_PI / 2);
        // a is the sine of the pitch. Rounding can push it just past 1, where asin would return
        // NaN, so the pitch is pinned to a quarter turn with the sign of a. Near that pitch both
        // atan2 pairs shrink to zero and roll and yaw are no longer separately determined.
        const T pitch   = std::fabs(a) >= 1 ? std::copysign(half_pi, a) : std::asin(a);
        const T yaw     = std::atan2(2 * (w * z + x * y), 1 - 2 * (y * y + z * z));
        return {roll, pitch, yaw};
    }

    // Rotation vector (axis times angle in [0, pi]).
    vec<T, 3> axis_angle() const
    {
        // The identity has no axis, and the division below would be 0/0.
        if (vector_norm == 0)
            return {};
        // Because w is not negative, atan2 stays within a quarter turn and the angle within pi.
        // For 90 degrees about z, k = 1.5708 / 0.7071 = 2.2214, and k * z gives back 1.5708.
        const T k = 2 * std::atan2(vector_norm, w) / vector_norm;
        return {k * x, k * y, k * z};
    }

private:
    // sign = +1: R v; sign = -1: R^T v.
    vec<T, 3> apply(const vec<T, 3>& v, T sign) const
    {
        // Expands the quaternion product into a v + d u + 2 w (u x v). Only the cross term changes
        // sign for the inverse, as the others are even in u. For 90 degrees about z and v = (1, 0,
        // 0), a and d are 0 and the cross term gives (0, 1, 0).
        const vec<T, 3> u{x, y, z};
        const T         a = w * w - vector_norm * vector_norm;
        const T         d = 2 * dot(u, v);
        return a * v + d * u + (sign * 2 * w) * cross(u, v);
    }
};
