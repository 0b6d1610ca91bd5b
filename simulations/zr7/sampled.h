// Aiding samples as the filter's queues hold them: a header naming the
// source, the measurement type and the time, followed by the value.
#pragma once

#include <cstdint>

#include "simulations/navmath/navigation_types.h"

namespace Navigation {

struct SampledBase
{
    uint8_t source = 0;  // 1..10 name a source configuration
    uint8_t type   = 0;  // aiding measurement type, copied into the record
    Time    time;
    Time    interval;  // span of a differenced sample; 0 otherwise
};

template<class T>
struct Sampled : SampledBase
{
    T value;
};

struct Heading
{
    double heading = 0;  // rad
    double sigma   = 0;  // rad
    bool   valid   = false;
};

template<class T>
struct Scalar
{
    using type = T;
};

template<class V, class S>
struct Estimate
{
    typename V::type value{};
    typename S::type sigma{};
    bool             valid = false;
};

using ScalarEstimateD = Estimate<Scalar<double>, Scalar<double>>;

}  // namespace Navigation
