// Row helpers shared by the aiding residual routines.
#pragma once

#include <cmath>
#include <cstring>

#include "simulations/zk7/filter/aiding_residuals.h"

namespace zk7::aiding::rows {

// First column of each error-state slice in a row of H (0-based; the state
// numbers of the filter's tables are these plus one).
constexpr int kAtt = 0;        // attitude error, 3
constexpr int kPos = 3;        // position error, 3
constexpr int kVel = 6;        // velocity error, 3
constexpr int kAccel = 9;      // accelerometer bias, 3
constexpr int kGyro = 12;      // gyro bias, 3
constexpr int kBias = 15;      // receiver clock biases (GPS time, second receiver), 2
constexpr int kDrift = 17;     // receiver clock drifts, 2
constexpr int kGlonass = 19;   // GLONASS inter-system bias
constexpr int kGalileo = 20;   // Galileo inter-system bias
constexpr int kLever = 21;     // antenna 1 and antenna 2 lever-arm errors, 3 each
constexpr int kMisalign = 33;  // vehicle misalignment: pitch, then yaw
constexpr int kBaroBias = 35;  // pressure-altitude bias
constexpr int kOdoScale = 36;  // odometer scale-factor error

inline double* row(MeasurementStack& s, uint32_t m) { return s.H + static_cast<size_t>(m) * kStates; }
inline double& rs(MeasurementStack& s, uint32_t r, uint32_t c) { return s.Rs[r + c * kMaxRows]; }

// h <- h (I + F delta): carries a row formed at the measurement time to the
// cycle time.
inline void propagate(double* h, const double* F, double delta)
{
    if (F == nullptr)
        return;
    double before[kStates];
    std::memcpy(before, h, sizeof before);
    for (int k = 0; k < kStates; ++k) {
        double sum = 0.0;
        for (int j = 0; j < kStates; ++j)
            sum = sum + F[j + kStates * k] * before[j];
        h[k] = before[k] + delta * sum;
    }
}

inline bool roomFor(uint32_t n, uint32_t rows)
{
    uint32_t total = n > UINT32_MAX - rows ? UINT32_MAX : n + rows;
    return total <= kMaxRows;
}

// Records stamped later than the cycle or older than the allowed age are
// refused; a non-finite stamp is refused too.
inline bool timeOk(double t, double tm) { return std::isfinite(tm) && !(tm > t) && !(t - tm > kMaxAge); }

inline bool finite(const double* x, int count)
{
    for (int i = 0; i < count; ++i)
        if (!std::isfinite(x[i]))
            return false;
    return true;
}

inline bool goodSigma(double sigma) { return std::isfinite(sigma) && sigma > 0.0; }

// The checks every record passes before its rows: presence, room, time
// window and sound values; the first that fails sets its bit.
inline bool admit(const MeasurementStack& s, double t, double tm, bool present, uint32_t rows, bool sound,
                  uint8_t& flags)
{
    if (!present)
        return false;
    if (!roomFor(s.n, rows)) {
        flags |= kNoRoom;
        return false;
    }
    if (!timeOk(t, tm)) {
        flags |= kOutsideTimeWindow;
        return false;
    }
    if (!sound) {
        flags |= kInvalidValue;
        return false;
    }
    return true;
}

inline bool soundVector(const double* value, const double* sigma)
{
    return finite(value, 3) && goodSigma(sigma[0]) && goodSigma(sigma[1]) && goodSigma(sigma[2]);
}

inline void put(MeasurementStack& s, double y, double sigma)
{
    s.y[s.n] = y;
    rs(s, s.n, s.n) = sigma;
}

inline void sample(const NavSource& nav, double t, NavSample& out)
{
    std::memset(&out, 0, sizeof out);
    nav.sample(nav.context, nav.buffer, t, &out);
}

inline bool anyInitStateAtMost(const navigationSolutionBus* buffer, int level)
{
    for (int i = 0; i < 30; ++i)
        if (buffer[i].initState <= level)
            return true;
    return false;
}

}  // namespace zk7::aiding::rows
