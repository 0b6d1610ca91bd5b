// IMU samples and preintegrated increments: rotation, velocity and position
// change over an interval in the body frame at its start, from specific force
// and angular rate alone (no gravity, no earth rotation).
#pragma once

#include <utility>

#include "simulations/navmath/navigation_types.h"

namespace Navigation {

struct ImuSample
{
    Time                      time;  // end of the interval; valid = sample valid
    VectorEstimate<double, 3> accel; // mean specific force, body axes, m/s^2
    VectorEstimate<double, 3> gyro;  // mean angular rate, body axes, rad/s
    double                    dt = 0;

    // One sample over both intervals; b is the later sample. Invalid (time,
    // accel and gyro) when the summed interval is not positive.
    ImuSample operator+(const ImuSample& b) const;
};

struct Preintegration
{
    Time        time;  // end of the interval; valid = holds data
    SO3<double> delta_q;  // body at the end to body at the start
    Vec3        delta_p;
    Vec3        delta_v;
    Mat3        mean_rotation = identity_matrix<double>();
    double      dt = 0;  // negative after invert

    Preintegration() = default;
    // The increment of one sample. A sample with a non-positive or non-finite
    // interval or non-finite values gives the empty (invalid) increment.
    explicit Preintegration(const ImuSample& s);

    void reset() { *this = Preintegration(); }

    Preintegration split_first(const Time& t) const;
    Preintegration split_second(const Time& t) const;
    std::pair<Preintegration, Preintegration> split(const Time& t) const
    {
        return {split_first(t), split_second(t)};
    }
    Preintegration resample(const Time& t_a, const Time& t_b) const;
    void           invert();
    // Appends the part of b after this one's end.
    Preintegration& operator+=(const Preintegration& b);
};

}  // namespace Navigation
