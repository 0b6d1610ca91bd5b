// Signals, observables and satellite orbits for the ZR7 GNSS preprocessing.
// Plain values and pure functions; only an observable's signal list allocates.
#pragma once

#include <cmath>
#include <cstdint>
#include <vector>

#include "protocol/generated/data_gnss.h"
#include "protocol/generated/data_shared.h"
#include "simulations/navmath/navigation_types.h"

namespace Gnss {

// Protocol raw records are handed over as they are.
using Raw = norv::data_gnss::Raw;

constexpr double kSpeedOfLight = 299792458.0;

double frequency(norv::data_gnss::GnssSignalId id);
double frequency(const Raw& raw);
double frequency(const Raw* raw);
double wavelength(norv::data_gnss::GnssSignalId id);
double wavelength(const Raw& raw);
double wavelength(const Raw* raw);

// Whole nanoseconds of a time in seconds, truncated; false (ns 0) when the
// time is not a number or its nanoseconds do not fit 64 bits, where the
// conversion itself would be undefined.
inline bool seconds_ns(double seconds, int64_t& ns)
{
    const bool fits = std::fabs(seconds) < 9.2e9;
    ns              = fits ? static_cast<int64_t>(seconds * 1e9) : 0;
    return fits;
}

// GPS nanoseconds of a week number and a time of week; 0 (no time) for a
// time of week that is not a number or is out of all range.
inline int64_t gps_ns(uint16_t week, double tow)
{
    int64_t ns = 0;
    if (!seconds_ns(week * 604800.0 + tow, ns))
        return 0;
    seconds_ns(tow, ns);
    return static_cast<int64_t>(week) * 604800 * 1000000000 + ns;
}
inline int64_t gps_ns(const Raw& raw) { return gps_ns(raw.week_number, raw.time_of_week); }

struct UniqueSvId
{
    uint8_t constellation = 0;
    uint8_t satellite     = 0;

    UniqueSvId() = default;
    UniqueSvId(uint8_t c, uint8_t s) : constellation(c), satellite(s) {}
    explicit UniqueSvId(const Raw& raw)
        : constellation(static_cast<uint8_t>(raw.gnss_id)), satellite(raw.satellite_id)
    {
    }
    bool operator==(const UniqueSvId& o) const { return constellation == o.constellation && satellite == o.satellite; }
};

struct UniqueSignal
{
    uint8_t constellation = 0;
    uint8_t satellite     = 0;
    uint8_t signal        = 0;

    UniqueSignal() = default;
    explicit UniqueSignal(const Raw& raw)
        : constellation(static_cast<uint8_t>(raw.gnss_id)),
          satellite(raw.satellite_id),
          signal(static_cast<uint8_t>(raw.signal_id))
    {
    }
    // Packed: bits 0-7 constellation, 8-15 signal, 16-23 satellite.
    explicit UniqueSignal(uint32_t packed)
        : constellation(static_cast<uint8_t>(packed)),
          satellite(static_cast<uint8_t>(packed >> 16)),
          signal(static_cast<uint8_t>(packed >> 8))
    {
    }
    uint32_t packed() const
    {
        return static_cast<uint32_t>(constellation) | static_cast<uint32_t>(signal) << 8
               | static_cast<uint32_t>(satellite) << 16;
    }
    // The aiding-status band bit of the signal, 0 if none.
    uint16_t band() const;
    bool     operator==(const UniqueSignal& o) const
    {
        return constellation == o.constellation && satellite == o.satellite && signal == o.signal;
    }
    bool operator!=(const UniqueSignal& o) const { return !(*this == o); }
};

// Ordering and difference of GPS timestamps; the valid flags are ignored.
using Timestamp = norv::data_shared::GpsTimestamp;
bool   operator>(const Timestamp& a, const Timestamp& b);
bool   operator>=(const Timestamp& a, const Timestamp& b);
bool   operator<(const Timestamp& a, const Timestamp& b);
bool   operator<=(const Timestamp& a, const Timestamp& b);
bool   operator==(const Timestamp& a, const Timestamp& b);
double operator-(const Timestamp& a, const Timestamp& b);

struct Epoch
{
    const Timestamp* reference = nullptr;

    // The raw's time lies less than one second from the epoch's.
    bool belongs_to_epoch(const Raw* raw) const;
};

struct Observable
{
    std::vector<UniqueSignal> signals;
    double                    time  = 0;
    double                    value = 0;
    double                    sigma = 0;
    double                    aux[4] = {0, 0, 0, 0};
    bool                      valid  = false;

    static Observable Difference(const Observable& a, const Observable& b);
    static Observable DoubleDifference(const Observable& a, const Observable& b, const Observable& c,
                                       const Observable& d);
};

struct SatClock
{
    double value = 0;  // s
    double sigma = 0;
    bool   valid = false;
};

struct SatCoord
{
    using Vec = Navigation::VectorEstimate<double, 3>;

    UniqueSvId       sv;
    Navigation::Time time;
    Vec              pos;
    Vec              vel;
    Vec              acc;
    SatClock         clock;
    bool             valid = false;

    SatCoord() = default;
    // constellation 3 reads a Galileo ephemeris kept in the GPS record form.
    SatCoord(const norv::data_gnss::GpsEphemeris& eph, const Navigation::Time& t, uint8_t constellation = 1);
    SatCoord(const norv::data_gnss::GalileoEphemeris& eph, const Navigation::Time& t);

    // Second-order propagation from the computation time (named apart from
    // the members they propagate).
    Vec pos_at(const Navigation::Time& t) const;
    Vec vel_at(const Navigation::Time& t) const;

    // Ephemeris parameters shared by GPS and Galileo records.
    struct Elements
    {
        double   time_of_week, t_oc, af0, af1, af2, t_oe, a, a_dot, mean_anomaly, delta_mean_motion,
            delta_mean_motion_dot, eccentricity, argument_of_perigee, omega, omega_dot, inclination,
            inclination_dot, c_ic, c_is, c_uc, c_us, c_rc, c_rs;
        uint16_t week_number;
        uint8_t  satellite_id;
    };
    void compute(const Elements& e, uint8_t constellation, const Navigation::Time& t);
};

}  // namespace Gnss
