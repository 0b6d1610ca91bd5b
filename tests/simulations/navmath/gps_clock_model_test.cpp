// GPS clock model: conversions, the quadratic fit over whole-second events,
// holdover, rejection and the pending/apply hand-over, driven the way the
// simulation driver drives it.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>

#include "simulations/navmath/gps_clock_model.h"

namespace {

using Model = Navigation::QuadraticGpsClockModel<8>;

constexpr int64_t kSecond = 1000000000;
constexpr int64_t kWeek   = 604800 * kSecond;

// A receiver clock: GPS minus internal time is 0.3 s plus 2 ppm drift and a
// drift rate of 0.1 ppm per hour, counted from a start in GPS week 2390.
struct Receiver
{
    int64_t start = 2390 * kWeek + 345678 * kSecond;

    double offset_ns(int64_t gps) const
    {
        const double tau = static_cast<double>(gps - start) * 1e-9;
        return 0.3e9 + 2e-6 * 1e9 * tau + 0.5 * (0.1e-6 / 3600) * 1e9 * tau * tau;
    }
    int64_t internal_of(int64_t gps) const { return gps - std::llround(offset_ns(gps)); }
    int64_t gps_of(int64_t internal) const
    {
        int64_t g = internal + 300000000;
        for (int i = 0; i < 4; ++i)
            g = internal + std::llround(offset_ns(g));
        return g;
    }
    // Internal time of the k-th whole GPS second after the start.
    int64_t event(int k) const { return internal_of(start + k * kSecond); }
};

void expect_tracks(const Model& m, const Receiver& rx, int64_t from, int64_t to, int64_t tolerance, int64_t whole)
{
    for (int64_t t = from; t <= to; t += 97 * 1000000) {
        const int64_t g     = rx.gps_of(t);
        int64_t       error = m.internal_ns_to_gps_ns(t) - g;
        if (whole) {  // only the part below a whole second
            error %= whole;
            if (error > whole / 2)
                error -= whole;
            if (error < -whole / 2)
                error += whole;
        }
        ASSERT_LE(std::llabs(error), tolerance) << t;
        if (!whole) {
            ASSERT_LE(std::llabs(m.gps_ns_to_internal_ns(m.internal_ns_to_gps_ns(t)) - t), 3) << t;
        }
    }
}

TEST(GpsClockModel, TracksAReceiverClock)
{
    const Receiver rx;
    Model          m;
    for (int k = 1; k <= 7; ++k)
        m.handle_event(rx.event(k), true, rx.start + k * kSecond);
    EXPECT_FALSE(m.has_tow_fractional_seconds());
    EXPECT_EQ(m.a1, 0);

    // The eighth event brings the first fit: the sub-second alignment.
    m.handle_event(rx.event(8), true, rx.start + 8 * kSecond);
    ASSERT_TRUE(m.has_tow_fractional_seconds());
    EXPECT_FALSE(m.has_tow_seconds());
    expect_tracks(m, rx, rx.event(1), rx.event(8) + kSecond / 2, 2, kSecond);

    // The next event's whole-second step sets seconds and week.
    for (int k = 9; k <= 60; ++k) {
        m.handle_event(rx.event(k), true, rx.start + k * kSecond);
        ASSERT_TRUE(m.has_tow_seconds());
        ASSERT_TRUE(m.has_week_number());
        expect_tracks(m, rx, rx.event(k - 7), rx.event(k) + kSecond / 2, 2, 0);
    }
    EXPECT_NEAR(m.a1, 2e-6 + 0.1e-6 / 3600 * 60, 5e-10);  // drift at the newest event
    EXPECT_EQ(m.rejection_count, 0);
    const int64_t t = rx.event(60);
    EXPECT_EQ(m.internal_ns_to_gps_week_number(t), 2390);
    EXPECT_NEAR(m.internal_ns_to_gps_tow_s(t), 345678 + 60, 2e-9);

    // Holdover: no events for 12 s. The offset reached at the event is kept,
    // drift and drift rate are dropped, the fractional flag is cleared.
    m.handle_event(rx.event(72), true, rx.start + 72 * kSecond);
    EXPECT_EQ(m.a1, 0);
    EXPECT_EQ(m.a2, 0);
    EXPECT_FALSE(m.has_tow_fractional_seconds());
    EXPECT_FALSE(m.has_tow_seconds());
    EXPECT_EQ(m.last_fit_time, rx.event(72));
    EXPECT_LE(std::llabs(m.internal_ns_to_gps_ns(rx.event(72)) - (rx.start + 72 * kSecond)), 5);

    // Fits come back after eight new events, the whole seconds one later.
    for (int k = 73; k <= 80; ++k)
        m.handle_event(rx.event(k), true, rx.start + k * kSecond);
    EXPECT_TRUE(m.has_tow_fractional_seconds());
    for (int k = 81; k <= 85; ++k)
        m.handle_event(rx.event(k), true, rx.start + k * kSecond);
    EXPECT_TRUE(m.has_tow_seconds());
    expect_tracks(m, rx, rx.event(78), rx.event(85) + kSecond / 2, 2, 0);
}

TEST(GpsClockModel, FreshModelAndFixedParameters)
{
    Model m;
    EXPECT_EQ(m.internal_ns_to_gps_ns(123), 123);
    EXPECT_EQ(m.gps_ns_to_internal_ns(123), 123);
    EXPECT_EQ(m.internal_ns_to_gps_tow_s(604800000000005), 5e-9);
    EXPECT_EQ(m.internal_ns_to_gps_week_number(604800000000005), 1);
    EXPECT_EQ(m.internal_ns_to_gps_tow_s(-5 * kSecond), -5.0);
    EXPECT_FALSE(m.has_tow_fractional_seconds() || m.has_tow_seconds() || m.has_week_number());

    m.a1 = 1e-6;
    EXPECT_EQ(m.internal_ns_to_gps_ns(10000000000), 10000010000);
    for (int64_t t : {int64_t(0), int64_t(123456789), 3 * kSecond + 7, -kSecond})
        EXPECT_LE(std::llabs(m.gps_ns_to_internal_ns(m.internal_ns_to_gps_ns(t)) - t), 3) << t;

    // Whole periods are added exactly even when they are many.
    m.a1 = 0;
    m.a0 = 0.25;
    m.n  = 1400000000;
    EXPECT_EQ(m.internal_ns_to_gps_ns(1000), 1000 + 1400000000 * kSecond + 250000000);
    EXPECT_EQ(m.gps_ns_to_internal_ns(1000 + 1400000000 * kSecond + 250000000), 1000);
}

TEST(GpsClockModel, FirstFitAlignsTheSubSecond)
{
    Model m;
    // Events 1 s apart, the newest 0.3 s after a whole internal second.
    for (int i = 0; i < 7; ++i)
        m.handle_event((i + 1) * kSecond + 300000000, false, 0);
    EXPECT_FALSE(m.has_tow_fractional_seconds());
    EXPECT_EQ(m.a0, 0);
    EXPECT_EQ(m.n, 0);
    EXPECT_EQ(m.internal_ns_to_gps_ns(5 * kSecond), 5 * kSecond);

    const int64_t newest = 8 * kSecond + 300000000;
    m.handle_event(newest, false, 0);
    EXPECT_TRUE(m.has_tow_fractional_seconds());
    EXPECT_NEAR(m.a0, 0.7, 1e-12);
    EXPECT_NEAR(m.a1, 0, 1e-12);
    EXPECT_NEAR(m.a2, 0, 1e-12);
    EXPECT_EQ(m.n, 1);
    EXPECT_EQ(m.t0, newest);
    const int64_t g = m.internal_ns_to_gps_ns(newest);
    EXPECT_LE(std::llabs(g - 10 * kSecond), 1);
}

TEST(GpsClockModel, RejectsAnImplausibleDrift)
{
    Model m;
    // GPS runs 6 % fast against the internal clock: drift 0.06.
    for (int i = 0; i < 8; ++i)
        m.handle_event(kSecond + static_cast<int64_t>(std::llround(i * 1e9 / 1.06)), false, 0);
    EXPECT_EQ(m.rejection_count, 1);
    ASSERT_EQ(m.rejected_events.count, 8u);
    EXPECT_EQ(m.rejected_events[0], kSecond);
    EXPECT_EQ(m.events.count, 0u);  // the owner discarded them
    EXPECT_FALSE(m.fit_rejected);
    EXPECT_FALSE(m.has_tow_fractional_seconds());
    EXPECT_EQ(m.a1, 0);
}

TEST(GpsClockModel, PendingUpdateBecomesActiveOnlyWhenApplied)
{
    const Receiver rx;
    Model          m;
    for (int k = 1; k <= 7; ++k)
        m.handle_event(rx.event(k), true, rx.start + k * kSecond);
    m.push_event(rx.event(8));
    m.compute_parameters(rx.event(8));
    ASSERT_TRUE(m.pending);
    // Computed but not applied: the conversions are those of before.
    EXPECT_FALSE(m.has_tow_fractional_seconds());
    EXPECT_EQ(m.internal_ns_to_gps_ns(rx.event(8)), rx.event(8));
    // No new update starts while one is pending.
    const double offset = m.pending_offset;
    m.push_event(rx.event(9));
    m.compute_parameters(rx.event(9));
    EXPECT_EQ(m.pending_offset, offset);
    // Not while the computation is writing it.
    m.busy = true;
    EXPECT_FALSE(m.apply_pending());
    EXPECT_EQ(m.internal_ns_to_gps_ns(rx.event(8)), rx.event(8));
    m.busy = false;
    EXPECT_TRUE(m.apply_pending());
    EXPECT_TRUE(m.has_tow_fractional_seconds());
    EXPECT_NE(m.internal_ns_to_gps_ns(rx.event(8)), rx.event(8));
    EXPECT_FALSE(m.apply_pending());
}

TEST(GpsClockModel, WeekAndTimeOfWeekFromOutside)
{
    Model m;
    for (int i = 0; i < 8; ++i)
        m.handle_event((i + 1) * kSecond, false, 0);
    ASSERT_TRUE(m.has_tow_fractional_seconds());
    // Given for an instant between whole seconds: the fraction matches.
    const int64_t t = 8 * kSecond + kSecond / 2;
    m.set_week_number(t, 2390);
    m.set_tow_seconds(t, 4321.5);
    m.set_tow_seconds(t, std::numeric_limits<double>::quiet_NaN());  // ignored
    m.handle_event(9 * kSecond, false, 0);
    EXPECT_TRUE(m.has_week_number());
    EXPECT_TRUE(m.has_tow_seconds());
    EXPECT_EQ(m.internal_ns_to_gps_week_number(t), 2390);
    EXPECT_NEAR(m.internal_ns_to_gps_tow_s(t), 4321.5, 2e-9);
}

TEST(GpsClockModel, BadEventsAndReset)
{
    Model m;
    m.push_event(0);
    m.push_event(-5);
    EXPECT_EQ(m.events.count, 0u);
    m.push_event(3 * kSecond);
    m.push_event(2 * kSecond);            // older
    m.push_event(3 * kSecond + 400000000);  // within half a period
    EXPECT_EQ(m.events.count, 1u);
    m.push_event(20 * kSecond);  // after a gap: the events start afresh
    ASSERT_EQ(m.events.count, 1u);
    EXPECT_EQ(m.events[0], 20 * kSecond);
    m.compute_parameters(std::numeric_limits<int64_t>::max());
    m.apply_pending();
    EXPECT_EQ(m.internal_ns_to_gps_ns(-7), -7);

    m.rejection_count = 3;
    m.last_fit_time   = 42;
    m.a0              = 0.5;
    m.n               = 9;
    m.reset();
    EXPECT_EQ(m.events.count, 0u);
    EXPECT_EQ(m.internal_ns_to_gps_ns(123), 123);
    EXPECT_EQ(m.rejection_count, 3);
    EXPECT_EQ(m.last_fit_time, 42);
}

}  // namespace
