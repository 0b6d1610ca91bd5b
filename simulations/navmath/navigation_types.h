// Value types that carry navigation quantities between the ZR7 driver, the
// GNSS preprocessing and the filter. Plain values: no heap storage.
#pragma once

#include <cstdint>

#include "simulations/navmath/so3.h"

namespace norv::commands_aiding {
struct FrameConfig;
}

namespace Navigation {

using Vec3 = vec<double, 3u>;
using Mat3 = vec<double, 9u>;

struct Time
{
    int64_t  ns    = 0;  // time base follows from the producer
    uint64_t spare = 0;  // carried unchanged
    bool     valid = false;

    // Rounds ns to the nearest multiple of interval (> 0); halves round up,
    // negative times move towards zero.
    void round_to_nearest_interval_ns(int64_t interval);
};

// Seconds of a nanosecond difference without losing the fraction of large
// counts: whole seconds and the remainder are converted apart.
inline double ns_to_seconds(int64_t delta_ns)
{
    return static_cast<double>(delta_ns % 1000000000) * 1e-9 + static_cast<double>(delta_ns / 1000000000);
}

template<class T, unsigned N>
struct VectorEstimate
{
    vec<T, N> value;
    vec<T, N> sigma;
    bool      valid = false;
};

// k * e: the value scaled, sigma and valid copied unchanged.
template<class T, unsigned N>
VectorEstimate<T, N> operator*(double k, const VectorEstimate<T, N>& e)
{
    VectorEstimate<T, N> r = e;
    r.value                = e.value * static_cast<T>(k);
    return r;
}

struct Attitude
{
    SO3<double> q;
    Vec3        sigma;  // rad about the three axes
    bool        valid = false;
};

// Geodetic position on the WGS84 ellipsoid.
struct Llh
{
    double lat    = 0;  // rad
    double lon    = 0;  // rad
    double height = 0;  // m above the ellipsoid
    Vec3   sigma;       // m north, east, down
    bool   valid = false;

    Llh() = default;
    // Angles in degrees; valid only when asked and within
    // -90..90 (latitude) and -360..360 (longitude), bounds included.
    Llh(double lat_deg, double lon_deg, double height_m, double sigma_n, double sigma_e, double sigma_d,
        bool is_valid);
};

// Receiver clock estimate.
struct Clk
{
    double bias        = 0;
    double drift       = 0;
    double bias_sigma  = 0;
    double drift_sigma = 0;
    bool   valid       = false;

    Clk() = default;
    Clk(double bias_, double drift_, double bias_sigma_, double drift_sigma_, bool valid_)
        : bias(bias_), drift(drift_), bias_sigma(bias_sigma_), drift_sigma(drift_sigma_), valid(valid_)
    {
    }
};

// A carrier-phase range with its line of sight (north, east, down, towards
// the satellite).
struct DirectedRange
{
    double   value = 0;  // cycles
    Vec3     los;
    double   sigma          = 0;
    double   unused[3]      = {0, 0, 0};
    bool     valid          = false;
    double   inv_wavelength = 0;  // 1/m
    uint32_t signal         = 0;

    double azimuth() const;    // rad, east of north
    double elevation() const;  // rad, up positive
};

// x_target = R x_source + p.
struct FrameTransformation
{
    Vec3                 p;
    SO3<double>          q;
    vec<double, 6u>      uncertainty;
    bool                 valid = false;

    Vec3        apply(const Vec3& v) const;
    SO3<double> apply(const SO3<double>& r) const;
    Vec3        apply_inverse(const Vec3& v) const;
    SO3<double> apply_inverse(const SO3<double>& r) const;
    // this o b: first b, then this. An invalid operand gives the other one.
    FrameTransformation operator*(const FrameTransformation& b) const;
    // this^-1 o b.
    FrameTransformation inverse_product(const FrameTransformation& b) const;
};

// The frame of an external aiding source: p_vehicle = R p_source + translation.
struct SourceConfig
{
    enum : uint8_t
    {
        FORMAT_EULER      = 1,
        FORMAT_QUATERNION = 2,
    };

    uint8_t         frame_id = 0;
    uint8_t         format   = 0;
    bool            tracking_enabled = false;  // estimate this source's mounting errors
    vec<float, 3u>  translation;
    vec<float, 4u>  rotation;  // roll, pitch, yaw (rad, fourth unused) or w, x, y, z

    SourceConfig() = default;
    explicit SourceConfig(const norv::commands_aiding::FrameConfig& config);

    void set_transform_p(const Vec3& p);
    void set_transform_q(const SO3<double>& q);
    void set_transform(const FrameTransformation& t);

    // Source frame to vehicle frame. Invalid identity for an unknown format,
    // a zero quaternion or non-finite numbers.
    FrameTransformation transform() const;
};

}  // namespace Navigation
