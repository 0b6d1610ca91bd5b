/*
 * Builds a negated copy by flipping each sign bit through copysign, NaNs included; empty input
 * gives empty output.
 */
#include "simulations/navmath/keyed.h"

#include <cmath>

namespace Optimization {

std::vector<double> operator-(const std::vector<double>& v)
{
    std::vector<double> out(v.size());
    for (size_t i = 0; i < v.size(); ++i)
        out[i] = std::copysign(v[i], std::signbit(v[i]) ? 1.0 : -1.0);
    return out;
}

}  // namespace Optimization
