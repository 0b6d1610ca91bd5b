// World Magnetic Model 2025 (degree and order 12, epoch 2025.0, with secular
// variation): the earth's main field at a time and a geodetic position, in
// north-east-down axes. The coefficients are compiled in.
#pragma once

#include "simulations/navmath/navigation_types.h"

namespace Navigation {

class MagneticDeclination
{
public:
    static constexpr int kMaxDegree      = 12;
    static constexpr int kLegendreSize   = 104;  // n = 1..13, m = 0..n
    // One model year is 52 weeks.
    static constexpr int64_t kModelYearNs = 31449600LL * 1000000000LL;

    Time                      time;      // GPS time of the last evaluation
    Llh                       position;  // position of the last evaluation
    VectorEstimate<double, 3> field;     // nT north, east, down; invalid near the poles
    double                    legendre[kLegendreSize] = {};
    Time                      epoch;
    Time                      valid_from;
    Time                      valid_until;

    MagneticDeclination();

    void init() {}
    // Evaluates the model at t (GPS time; the epoch when invalid, clamped to
    // the validity span) and pos; an invalid position changes nothing.
    void update(const Time& t, const Llh& pos);
    // Schmidt semi-normalised P(n, m) of x = sin, y = cos of the geocentric
    // latitude, at entry n(n+1)/2 + m - 1.
    void compute_legendre(double x, double y);

    static constexpr int index(int n, int m) { return n * (n + 1) / 2 + m - 1; }
};

}  // namespace Navigation
