// Scalar rules every ZK7 kernel shares: NaN-aware arctangent, hypotenuse,
// power, remainder and rounding, and the NaN-ignoring maximum. Hidden in the
// library; the filter cycles and the GNSS processing use them too.
#pragma once

#include <cmath>
#include <limits>

namespace zk7 {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kEps = 2.220446049250313e-16;         // 2^-52
constexpr double kTiny = 1.0020841800044864e-292;      // 2^-970: smallest normal / eps
constexpr double kTinyInverse = 9.9792015476736e+291;  // 2^970

inline double atan2(double y, double x)
{
    if (std::isnan(y) || std::isnan(x))
        return kNaN;
    if (std::isinf(y) && std::isinf(x))
        return std::atan2(y > 0 ? 1.0 : -1.0, x > 0 ? 1.0 : -1.0);
    if (x == 0.0) {
        if (y > 0.0)
            return M_PI / 2.0;
        if (y < 0.0)
            return -M_PI / 2.0;
        return 0.0;
    }
    return std::atan2(y, x);
}

inline double hypot(double a, double b)
{
    const double x = std::fabs(a);
    const double y = std::fabs(b);
    if (std::isnan(x) || std::isnan(y))
        return kNaN;
    if (x < y) {
        const double r = x / y;
        return y * std::sqrt(r * r + 1.0);
    }
    if (x > y) {
        const double r = y / x;
        return x * std::sqrt(r * r + 1.0);
    }
    return x * 1.4142135623730951;
}

inline double power(double u, double p)
{
    if (std::isnan(u) || std::isnan(p))
        return kNaN;
    if (std::isinf(p)) {
        const double a = std::fabs(u);
        if (a == 1.0)
            return 1.0;
        if ((a > 1.0 && p > 0.0) || (a < 1.0 && p < 0.0))
            return kInf;
        return 0.0;
    }
    if (p == 0.0)
        return 1.0;
    if (p == 1.0)
        return u;
    if (p == -1.0)
        return 1.0 / u;
    if (p == 2.0)
        return u * u;
    if (p == 0.5 && u >= 0.0)
        return std::sqrt(u);
    if (u < 0.0 && p != std::floor(p))
        return kNaN;
    return std::pow(u, p);
}

inline double rem(double u, double v)
{
    if (std::isnan(u) || std::isnan(v) || std::isinf(u))
        return kNaN;
    if (std::isinf(v))
        return u;
    if (v != 0.0 && v != std::floor(v)) {
        const double q = std::fabs(u / v);
        if (std::fabs(q - std::floor(q + 0.5)) <= kEps * q)
            return 0.0 * u;
    }
    return std::fmod(u, v);
}

// Halves away from zero.
inline double round(double u)
{
    if (std::fabs(u) >= 4503599627370496.0)
        return u;
    if (u >= 0.5)
        return std::floor(u + 0.5);
    if (u > -0.5)
        return u * 0.0;
    return std::ceil(u - 0.5);
}

// a when a > b or b is NaN, else b: NaN only when both are.
inline double max_ignoring_nan(double a, double b)
{
    return (a > b || std::isnan(b)) ? a : b;
}

}  // namespace zk7
