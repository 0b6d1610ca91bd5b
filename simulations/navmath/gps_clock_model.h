// Conversion between the recording's internal time (ns) and GPS time. The
// GPS-minus-internal offset is a quadratic of internal time fitted to the
// last whole-second events; the fit gives the sub-second alignment and the
// drift, the owner supplies whole seconds and the week. New parameters wait
// in a pending update until the owner applies them, so conversions never see
// half-written parameters. No heap storage.
#pragma once

#include <cmath>
#include <cstdint>

#include "simulations/navmath/linear_system.h"
#include "simulations/navmath/ring_buffer.h"

namespace Navigation {

// Never deleted through this interface.
class GpsClockModel
{
public:
    virtual int64_t internal_ns_to_gps_ns(int64_t internal_ns) const          = 0;
    virtual int64_t gps_ns_to_internal_ns(int64_t gps_ns) const               = 0;
    virtual double  internal_ns_to_gps_tow_s(int64_t internal_ns) const       = 0;
    virtual int64_t internal_ns_to_gps_week_number(int64_t internal_ns) const = 0;
    virtual bool    has_tow_fractional_seconds() const                        = 0;
    virtual bool    has_tow_seconds() const                                   = 0;
    virtual bool    has_week_number() const                                   = 0;
    virtual void    set_week_number(int64_t internal_ns, uint16_t week)       = 0;
    virtual void    set_tow_seconds(int64_t internal_ns, double tow_s)        = 0;

protected:
    GpsClockModel()                                = default;
    GpsClockModel(const GpsClockModel&)            = default;
    GpsClockModel& operator=(const GpsClockModel&) = default;
    ~GpsClockModel()                               = default;
};

namespace clock_detail {

constexpr int64_t kWeekNs = 604800000000000;

// Saturating; NaN gives 0.
inline int64_t to_int64(double x)
{
    if (!(x == x))
        return 0;
    if (x >= 9.2e18)
        return INT64_MAX;
    if (x <= -9.2e18)
        return INT64_MIN;
    return static_cast<int64_t>(x);
}

// whole + frac truncated toward zero, with whole kept exact: summing a large
// whole-period offset in double would lose hundreds of nanoseconds.
inline int64_t add_truncated(int64_t whole, double frac)
{
    const double  tf   = std::trunc(frac);
    const int64_t sum  = whole + to_int64(tf);
    const double  rest = frac - tf;
    if (sum > 0 && rest < 0)
        return sum - 1;
    if (sum < 0 && rest > 0)
        return sum + 1;
    return sum;
}

// a - b without overflow for any inputs (wraps like the hardware).
inline int64_t difference(int64_t a, int64_t b)
{
    return static_cast<int64_t>(static_cast<uint64_t>(a) - static_cast<uint64_t>(b));
}

// a + span < b, computed without overflow.
inline bool older_than(int64_t a, int64_t span, int64_t b)
{
    return static_cast<__int128>(a) + span < b;
}

}  // namespace clock_detail

template<uint64_t E>
class QuadraticGpsClockModel final : public GpsClockModel
{
public:
    RingBuffer<int64_t, E> events;  // internal ns of whole-second events, oldest first
    int64_t                t0 = 0;  // centre of the active polynomial
    double                 a0 = 0;  // offset in periods: a0 + a1 x + a2 x^2, x periods after t0
    double                 a1 = 0;
    double                 a2 = 0;
    int64_t                n  = 0;  // whole periods added to the offset
    bool                   fractional_known = false;
    bool                   seconds_known    = false;
    bool                   week_known       = false;
    int64_t                pending_elapsed    = 0;
    double                 pending_offset     = 0;
    double                 pending_drift      = 0;
    double                 pending_drift_rate = 0;
    int64_t                pending_periods    = 0;
    bool                   pending_fractional_known = false;
    bool                   pending_seconds_known    = false;
    bool                   pending_week_known       = false;
    int64_t                period_ns     = 1000000000;
    int64_t                stale_ns      = 10000000000;
    int64_t                last_fit_time = 0;
    bool                   busy          = false;
    bool                   new_event     = false;
    bool                   pending       = false;
    bool                   fit_rejected  = false;
    int64_t                week_time     = 0;  // 0: no week given
    int64_t                tow_time      = 0;  // 0: no time of week given
    uint16_t               week          = 0;
    int32_t                tow_seconds   = 0;
    int32_t                rejection_count = 0;
    RingBuffer<int64_t, E> rejected_events;

    int64_t internal_ns_to_gps_ns(int64_t t) const override
    {
        const double x     = periods_since_t0(t);
        const double frac  = ((a1 * x + a0) + x * (a2 * x)) * static_cast<double>(period_ns);
        return t + clock_detail::add_truncated(n * period_ns, frac);
    }

    int64_t gps_ns_to_internal_ns(int64_t g) const override
    {
        int64_t t = g - clock_detail::add_truncated(n * period_ns, a0 * static_cast<double>(period_ns));
        for (int step = 0; step < 3; ++step) {
            const double d = 1 + a1 + 2 * a2 * periods_since_t0(t);
            if (d == 0)
                continue;
            t += clock_detail::to_int64(static_cast<double>(clock_detail::difference(g, internal_ns_to_gps_ns(t))) / d);
        }
        return t;
    }

    // Negative GPS times give a negative time of week.
    double internal_ns_to_gps_tow_s(int64_t t) const override
    {
        return static_cast<double>(internal_ns_to_gps_ns(t) % clock_detail::kWeekNs) * 1e-9;
    }

    int64_t internal_ns_to_gps_week_number(int64_t t) const override
    {
        return internal_ns_to_gps_ns(t) / clock_detail::kWeekNs;
    }

    bool has_tow_fractional_seconds() const override { return fractional_known; }
    bool has_tow_seconds() const override { return seconds_known; }
    bool has_week_number() const override { return week_known; }

    // Both take effect at the next application of a pending update.
    void set_week_number(int64_t t, uint16_t w) override
    {
        week_time = t;
        week      = w;
    }
    // A time of week that is not a number or beyond 32 bits is ignored.
    void set_tow_seconds(int64_t t, double tow_s) override
    {
        if (!(std::fabs(tow_s) < 2147483648.0))
            return;
        tow_time    = t;
        tow_seconds = static_cast<int32_t>(tow_s);
    }

    // Computes a pending update from the events: holdover when events or
    // fits are stale, otherwise a fit once E events are held, then the
    // normalisation of the offset into [0, 1) periods.
    void compute_parameters(int64_t now)
    {
        const int64_t latest = events.count ? events[static_cast<int64_t>(events.count - 1)] : 0;
        if (clock_detail::older_than(latest, stale_ns, now) || clock_detail::older_than(last_fit_time, stale_ns, now)) {
            if (pending)
                return;
            // Keep the offset reached at the newest event, drop the drift.
            busy            = true;
            new_event       = false;
            pending_elapsed = clock_detail::difference(latest, t0);
            pending_fractional_known = pending_seconds_known = pending_week_known = false;
            const double x     = periods_since_t0(latest);
            pending_offset     = a1 * x + a2 * x * x;
            pending_drift      = -a1;
            pending_drift_rate = -a2;
            last_fit_time      = latest;
            pending            = true;
            busy               = false;
            return;
        }
        if (!new_event || pending)
            return;

        busy            = true;
        new_event       = false;
        pending_elapsed = events.count ? clock_detail::difference(latest, t0) : 0;
        if (fractional_known) {
            // The active polynomial re-centred at the newest event.
            pending_fractional_known = true;
            const double x           = periods_since_t0(latest);
            pending_offset           = a1 * x + a2 * x * x;
            pending_drift            = 2 * a2 * x;
        }
        pending_seconds_known = pending_seconds_known || seconds_known;
        pending_week_known    = pending_week_known || week_known;
        int64_t k             = pending_periods;
        if (events.count >= E)
            fit(latest, k);

        const double s     = a0 + pending_offset;
        const double whole = std::fabs(s) >= 4503599627370496.0 ? s : std::floor(s);
        pending_offset     = pending_offset - whole;
        pending_periods    = k + clock_detail::to_int64(whole);
        pending            = true;
        busy               = false;
    }

    // Owner: the full GPS time of the event at internal time e is known.
    // Rounded to whole periods: the converted event may lie a nanosecond
    // above the whole second as well as below it.
    void align_whole_seconds(int64_t e, int64_t gps_ns)
    {
        if (!fractional_known)
            return;
        const int64_t d    = clock_detail::difference(gps_ns, internal_ns_to_gps_ns(e));
        const int64_t half = period_ns / 2;
        pending_periods += (d >= 0 ? d + half : d - half) / period_ns;
        pending_seconds_known = true;
        pending_week_known    = true;
    }

    // Owner: a whole-second event at internal time e (> 0). A gap of more
    // than the stale span starts the events afresh; an event within half a
    // period of the newest is not a new one.
    void push_event(int64_t e)
    {
        if (e <= 0)
            return;
        if (events.count) {
            const int64_t latest = events[static_cast<int64_t>(events.count - 1)];
            if (clock_detail::older_than(latest, stale_ns, e))
                events.clear();
            else if (!clock_detail::older_than(latest, period_ns / 2, e))
                return;
        }
        events.push_back(e);
        new_event = true;
    }

    // Owner: installs the pending update when it is complete; the week and
    // time of week given since the last application are folded in.
    bool apply_pending()
    {
        if (busy || !pending)
            return false;
        int64_t      k  = pending_periods;
        bool         wk = pending_week_known;
        bool         sk = pending_seconds_known;
        const int64_t per_second = 1000000000 / period_ns;
        if (week_time > 0) {
            const int64_t g    = internal_ns_to_gps_ns(week_time);
            const auto    have = static_cast<uint16_t>(g / clock_detail::kWeekNs);
            k                  = (static_cast<int64_t>(week) - static_cast<int64_t>(have)) * per_second * 604800 + k;
            week_time          = 0;
            wk                 = true;
        }
        if (tow_time > 0) {
            const int64_t g = internal_ns_to_gps_ns(tow_time);
            k += (tow_seconds - (g % clock_detail::kWeekNs) / 1000000000) * per_second;
            tow_time = 0;
            sk       = true;
        }
        n += k;
        t0 += pending_elapsed;
        a0 += pending_offset;
        a1 += pending_drift;
        a2 += pending_drift_rate;
        fractional_known = pending_fractional_known;
        seconds_known    = sk;
        week_known       = wk;

        pending_elapsed = 0;
        pending_offset = pending_drift = pending_drift_rate = 0;
        pending_periods                                     = 0;
        pending_fractional_known = pending_seconds_known = pending_week_known = false;
        pending                                                               = false;
        return true;
    }

    // Owner: after a rejected fit the events start afresh.
    void discard_rejected_events()
    {
        if (!fit_rejected)
            return;
        fit_rejected = false;
        events.clear();
    }

    // Owner's sequence for one event: whole seconds (when the GPS time is
    // known), the event, the computation, the application, the rejection.
    void handle_event(int64_t e, bool gps_time_known, int64_t gps_ns)
    {
        if (gps_time_known)
            align_whole_seconds(e, gps_ns);
        push_event(e);
        compute_parameters(e);
        apply_pending();
        discard_rejected_events();
    }

    // Simulation reset: the fit history (last fit, rejections, hand-over
    // flags) is kept.
    void reset()
    {
        events.clear();
        t0 = 0;
        a0 = a1 = a2 = 0;
        n            = 0;
        fractional_known = seconds_known = week_known = false;
        new_event                                     = false;
        pending_elapsed                               = 0;
        pending_offset = pending_drift = pending_drift_rate = 0;
        pending_periods                                     = 0;
        pending_fractional_known = pending_seconds_known = pending_week_known = false;
        week_time = tow_time = 0;
        week                 = 0;
        tow_seconds          = 0;
    }

private:
    double periods_since_t0(int64_t t) const
    {
        return static_cast<double>(clock_detail::difference(t, t0)) / static_cast<double>(period_ns);
    }

    // Quadratic fit of the offset change that puts every event on a whole
    // period; k collects whole-period changes.
    void fit(int64_t latest, int64_t& k)
    {
        const double A0 = a0 + pending_offset;
        const double A1 = a1 + pending_drift;
        const double A2 = a2 + pending_drift_rate;
        const int64_t q = latest % period_ns;
        const double  f = q != 0 ? 1 - static_cast<double>(q) / static_cast<double>(period_ns) : 0;

        Optimization::LinearSystem<static_cast<unsigned>(E), 3> system;
        system.resize_rows(E);
        for (uint16_t power = 0; power < 3; ++power)
            system.matrix.push_back_key(Optimization::Key(Optimization::KeyType::Generic, power, 0));
        for (uint64_t i = 0; i < E; ++i) {
            const double I =
                static_cast<double>(clock_detail::difference(events[static_cast<int64_t>(i)], latest)) / static_cast<double>(period_ns);
            system.matrix[0].data[i] = 1;
            system.matrix[1].data[i] = I;
            system.matrix[2].data[i] = I * I;
            system.rhs.data[i]       = (std::round(I) - I + f) - (A1 * I + A0 + A2 * I * I);
        }
        if (!system.solve())
            return;
        double d[3];
        for (uint16_t power = 0; power < 3; ++power) {
            const Optimization::Value v =
                system.solution.at_key(Optimization::Key(Optimization::KeyType::Generic, power, 0));
            if (!v.valid)
                return;
            d[power] = v.value;
        }

        const bool accepted =
            std::fabs(a1 + pending_drift + d[1]) < 0.05 && std::fabs(a2 + pending_drift_rate + d[2]) < 0.005;
        if (accepted) {
            pending_offset += d[0];
            pending_fractional_known = true;
            last_fit_time            = latest;
            pending_drift += d[1];
            pending_drift_rate += d[2];
        } else {
            ++rejection_count;
            fit_rejected    = true;
            rejected_events = events;
        }
        if (fractional_known) {
            if (a1 > 0 && pending_offset < -0.5)
                ++k;
            else if (a1 < 0 && pending_offset > 0.5)
                --k;
        } else if (accepted) {
            ++k;
        }
    }
};

}  // namespace Navigation
