/*
 * Implements the conversions and frame arithmetic behind the navigation value types. Frame
 * transformations compose rotation and offset, and a source configuration is turned into such a
 * transformation by transform(). Failure is reported through valid flags, not by exceptions or
 * return codes. The apply functions do not look at valid, so callers have to check it themselves.
 */
#include "simulations/navmath/navigation_types.h"

#include <cmath>

#include "protocol/generated/commands_aiding.h"

namespace Navigation {

void Time::round_to_nearest_interval_ns(int64_t interval)
{
    // With interval 10, 14 becomes 10 and 15 becomes 20. For -17 the remainder is -7, which is
    // below h, so the result is -10.
    const int64_t r = ns % interval;  // sign of ns
    const int64_t h = interval / 2;
    if (r < h)
        ns -= r;
    else
        ns += interval - r;
}

// The fields are filled even when the result is invalid. A NaN angle fails the range comparisons
// and so clears valid.
Llh::Llh(double lat_deg, double lon_deg, double height_m, double sigma_n, double sigma_e, double sigma_d,
         bool is_valid)
    : lat(lat_deg * 0.017453292519943295),
      lon(lon_deg * 0.017453292519943295),
      height(height_m),
      sigma{sigma_n, sigma_e, sigma_d},
      valid(is_valid && lat_deg >= -90 && lat_deg <= 90 && lon_deg >= -360 && lon_deg <= 360
            && std::isfinite(height_m))
{
}

double DirectedRange::azimuth() const
{
    return std::atan2(los[1], los[0]);
}

// Down is positive in los, hence the sign. los must have unit length here, whereas azimuth()
// depends on its direction alone.
double DirectedRange::elevation() const
{
    return -std::asin(los[2]);
}

Vec3 FrameTransformation::apply(const Vec3& v) const
{
    return q.transform(v) + p;
}

SO3<double> FrameTransformation::apply(const SO3<double>& r) const
{
    SO3<double> out = q;
    out.rmult_in_place(r);
    return out;
}

Vec3 FrameTransformation::apply_inverse(const Vec3& v) const
{
    return q.inverse_transform(v - p);
}

SO3<double> FrameTransformation::apply_inverse(const SO3<double>& r) const
{
    SO3<double> out = q.conjugate();
    out.rmult_in_place(r);
    return out;
}

FrameTransformation FrameTransformation::operator*(const FrameTransformation& b) const
{
    if (valid && b.valid) {
        FrameTransformation out;
        out.q           = apply(b.q);
        out.p           = q.transform(b.p) + p;
        out.uncertainty = uncertainty;
        out.valid       = true;
        return out;
    }
    if (b.valid)
        return b;
    if (valid)
        return *this;
    return FrameTransformation();
}

// Unlike operator*, one invalid operand makes the result invalid, though q and p are still
// computed. Without rotation, offsets of 1 here and 3 in b give 2.
FrameTransformation FrameTransformation::inverse_product(const FrameTransformation& b) const
{
    FrameTransformation out;
    out.q     = apply_inverse(b.q);
    out.p     = q.inverse_transform(b.p - p);
    out.valid = valid && b.valid;
    return out;
}

SourceConfig::SourceConfig(const norv::commands_aiding::FrameConfig& config)
{
    using Format = norv::commands_aiding::FrameConfig::Format;
    frame_id     = config.frame_id;
    format       = static_cast<uint8_t>(config.format);
    for (unsigned i = 0; i < 3; ++i)
        translation[i] = config.translation[i];
    // Only the rotation member named by the format is read. For another format the number is still
    // stored, and transform() rejects it later.
    if (config.format == Format::EULER) {
        for (unsigned i = 0; i < 3; ++i)
            rotation[i] = config.rotation.euler[i];
    } else if (config.format == Format::QUATERNION) {
        for (unsigned i = 0; i < 4; ++i)
            rotation[i] = config.rotation.quaternion[i];
    }
}

void SourceConfig::set_transform_p(const Vec3& p)
{
    translation = vec_cast<float>(p);
}

// Leaves format alone; transform() reads these four numbers as a quaternion only under
// FORMAT_QUATERNION.
void SourceConfig::set_transform_q(const SO3<double>& q)
{
    rotation = vec<float, 4u>{q.w, q.x, q.y, q.z};
}

void SourceConfig::set_transform(const FrameTransformation& t)
{
    set_transform_p(t.p);
    set_transform_q(t.q);
}

FrameTransformation SourceConfig::transform() const
{
    FrameTransformation out;
    // The test covers all four rotation entries, so the fourth must be finite even for Euler
    // angles.
    if (!all_finite(translation) || !all_finite(rotation))
        return out;
    if (format == FORMAT_EULER) {
        const SO3<float> q_roll(vec<float, 3u>{rotation[0], 0.0f, 0.0f});
        SO3<float>       t(vec<float, 3u>{0.0f, rotation[1], 0.0f});
        SO3<float>       r(vec<float, 3u>{0.0f, 0.0f, rotation[2]});
        // The products build yaw * pitch * roll, so a source vector is rolled first and yawed
        // last. Changing the order changes the rotation whenever more than one angle is nonzero.
        t.rmult_in_place(q_roll);
        r.rmult_in_place(t);
        out.q.x           = r.x;
        out.q.y           = r.y;
        out.q.z           = r.z;
        out.q.w           = r.w;
        out.q.vector_norm = r.vector_norm;
    } else if (format == FORMAT_QUATERNION) {
        // The stored rotation, normalised; a zero quaternion names no rotation.
        const quat<double> qs{rotation[0], rotation[1], rotation[2], rotation[3]};
        if (qs.w == 0 && qs.x == 0 && qs.y == 0 && qs.z == 0)
            return out;
        out.q = SO3<double>(qs, true);
    } else {
        return out;
    }
    out.p     = vec_cast<double>(translation);
    out.valid = true;
    return out;
}

}  // namespace Navigation
