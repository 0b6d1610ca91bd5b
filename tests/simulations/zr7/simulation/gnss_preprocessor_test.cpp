// Carrier-phase preprocessing: range rules, time-difference pairs, the
// satellite cache, the dual-antenna status and hostile raw epochs.
#include <cmath>
#include <memory>
#include <set>
#include <vector>

#include <gtest/gtest.h>

#include "simulations/zr7/simulation/gnss_fixtures.h"
#include "simulations/zr7/simulation/gnss_preprocessor.h"

// The folder's test files compile as one unit: this file's names stay its own.
namespace gnss_preprocessor_test {

namespace {

using Raw = norv::data_gnss::Raw;
using Fix = norv::data_filter::GnssDualAntennaStatus::FixType;

// Feeds the carrier-phase preprocessor from a small rig and reads the results from the live queues
// of a real filter input, the status and the preprocessor's own lists. Satellites are mostly put
// straight into the coordinate cache, which makes geometry exact and needs no ephemeris; the cache
// test alone computes orbits. Cached coordinates are found by satellite and time, so a satellite
// has to be placed at the time of the raws that use it. From there the tests go from single
// differences over time differences and the dual-antenna status to a full epoch with bad input.
constexpr double  kDeg    = M_PI / 180;
constexpr int64_t kWeekNs = 604800LL * 1000000000LL;

// GPS time is internal time plus a fixed offset, known from the start.
struct FixedClock final : Navigation::GpsClockModel
{
    // Left at 0, so internal and GPS nanoseconds are the same number and expected times can be
    // written directly in GPS time.
    int64_t offset = 0;
    int64_t internal_ns_to_gps_ns(int64_t i) const override { return i + offset; }
    int64_t gps_ns_to_internal_ns(int64_t g) const override { return g - offset; }
    // The remainder gives the time of week and the quotient below gives the week, so the two stay
    // consistent across a week change.
    double  internal_ns_to_gps_tow_s(int64_t i) const override { return static_cast<double>((i + offset) % kWeekNs) * 1e-9; }
    int64_t internal_ns_to_gps_week_number(int64_t i) const override { return (i + offset) / kWeekNs; }
    bool    has_tow_fractional_seconds() const override { return true; }
    bool    has_tow_seconds() const override { return true; }
    bool    has_week_number() const override { return true; }
    // Both setters do nothing: the offset is fixed and must not be moved by the code under test.
    void    set_week_number(int64_t, uint16_t) override {}
    void    set_tow_seconds(int64_t, double) override {}
};

// A preprocessor linked to its own filter and clock. Both are declared before `pre` and are
// therefore destroyed after it. The constructor leaves a known receiver position and valid clocks
// for both antennas, so a test only has to add satellites and raws.
struct Rig
{
    std::unique_ptr<NavFilterZy7GnssIns> filter = std::make_unique<NavFilterZy7GnssIns>();
    FixedClock                           clock;
    GnssPreprocessor                     pre;

    explicit Rig(float baseline = 1.0f)
    {
        filter->settings.live.position_source = 1;
        set_baseline(baseline);
        pre.link(*filter, clock);
        // 200 ms is the unit for the time-difference spans and for the rounding of GPS satellite
        // times in the tests below.
        pre.settings.sample_interval_ns = 200000000;
        pre.receiver_position.value     = {6378137.0, 0, 0};  // on the equator at 0 degrees east
        pre.receiver_position.sigma     = {1, 1, 1};
        pre.receiver_position.valid     = true;
        pre.receiver_clock[0] = pre.receiver_clock[1] = Navigation::Clk(0, 0, 0, 0, true);
    }
    void set_baseline(float length)
    {
        // The baseline is the offset between the two antenna sources. It is also written into the
        // estimator, so that both places agree from the start.
        filter->settings.live.sources[5].config.translation = {length, 0, 0};
        filter->settings.live.sources[6].config.translation = {0, 0, 0};
        pre.dual_antenna.baseline                           = {length, 0, 0};
    }
    // A GPS satellite at the elevation, azimuth given, 20000 km away, still.
    void place(uint8_t sat, double el_deg, int64_t t_ns, double az_deg = 0)
    {
        // Only position and time are filled in. With no velocity the satellite adds nothing to a
        // phase change between two epochs.
        Gnss::SatCoord s;
        s.sv         = Gnss::UniqueSvId(1, sat);
        s.time       = Navigation::Time{t_ns, 0, true};
        const double el = el_deg * kDeg, az = az_deg * kDeg;
        // Up is +x, north +z and east +y here.
        s.pos.value = {6378137.0 + 2e7 * std::sin(el), 2e7 * std::cos(el) * std::sin(az),
                       2e7 * std::cos(el) * std::cos(az)};
        s.pos.valid = s.valid = true;
        pre.sat_coords.push_back(s);
    }
    // Rotation for the rig's position, as differential_raw needs it to get an elevation from an
    // earth-fixed direction.
    SO3<double> ned() const { return Navigation::ecef2ned(pre.receiver_position).q; }
};

// A raw that passes the signal, lock and phase checks unless a test spoils one field. The phase
// depends on satellite and receiver, so mixed-up pairs show: between receivers 1 and 2 the same
// satellite always differs by -0.5.
Raw raw(uint8_t sat, uint16_t week, double tow, uint16_t receiver = 1, uint8_t signal = 1)
{
    Raw r;
    r.gnss_id         = static_cast<norv::data_gnss::GnssConstellationId>(1);
    r.satellite_id    = sat;
    r.signal_id       = static_cast<norv::data_gnss::GnssSignalId>(signal);
    r.week_number     = week;
    r.time_of_week    = tow;
    r.receiver_id     = receiver;
    r.signal_strength = 45;
    r.pseudorange     = 2.2e7;
    r.carrier_phase   = 1e6 + sat * 10.25 + receiver * 0.5;
    r.phase_uncert    = 0.01f;
    r.lock_time       = 10;
    return r;
}

TEST(GnssPreprocessor, SingleDifferencesNeedElevationSignalAndPhase)
{
    struct Case
    {
        const char* name;
        double      elevation_deg;
        float       cn0_a, cn0_b;
        double      phase_a;
        bool        usable;
    };
    // Each case breaks at most one condition. The C/N0 limit of 36 is itself accepted and holds
    // for either antenna, while a satellite at 10.9 degrees is refused although the mask is 10.
    const Case cases[] = {
        {"10.9 deg under a 10 deg mask", 10.9, 45, 45, 1e6, false},
        {"11.5 deg", 11.5, 45, 45, 1e6, true},
        {"below the horizon", -5, 45, 45, 1e6, false},
        {"C/N0 at the mask", 45, 36, 36, 1e6, true},
        {"C/N0 0.1 under the mask", 45, 35.9f, 45, 1e6, false},
        {"second antenna under the mask", 45, 45, 35.9f, 1e6, false},
        {"zero carrier phase", 45, 45, 45, 0, false},
    };
    const uint16_t week = 2300;
    for (const auto& c : cases) {
        Rig r;
        // Placed at exactly the time of the raws, otherwise the lookup would miss and the case
        // would fail for the wrong reason.
        r.place(3, c.elevation_deg, Gnss::gps_ns(week, 1000));
        Raw a = raw(3, week, 1000, 1), b = raw(3, week, 1000, 2);
        a.signal_strength = c.cn0_a;
        b.signal_strength = c.cn0_b;
        a.carrier_phase   = c.phase_a;
        const auto d      = r.pre.differential_raw(a, b, r.ned());
        EXPECT_EQ(d.valid, c.usable) << c.name;
        // A phase of zero means no phase was measured. The difference then stays at 0 rather than
        // showing the second antenna's phase alone, and its other fields are not checked.
        if (c.phase_a == 0) {
            EXPECT_EQ(d.value, 0) << c.name;
            continue;
        }
        // Geometry, value and signal are filled in even for the refused cases that have a phase;
        // only `valid` tells them apart.
        EXPECT_NEAR(d.elevation() / kDeg, c.elevation_deg, 1e-6) << c.name;
        EXPECT_DOUBLE_EQ(d.value, a.carrier_phase - b.carrier_phase) << c.name;
        EXPECT_EQ(d.signal, Gnss::UniqueSignal(a).packed()) << c.name;
        if (c.elevation_deg == 11.5)
        {
            // Two phase sigmas of 0.01 combine to 0.0141. The remaining 0.1076 is what is added at
            // this elevation, giving about 0.122 in total.
            EXPECT_NEAR(d.sigma - std::sqrt(2.0) * 0.01f, 0.1076, 1e-4);
        }
    }
}

TEST(GnssPreprocessor, TimeDifferencePairsNeedAShortForwardSpanAndAnUnbrokenLock)
{
    struct Case
    {
        const char* name;
        uint16_t    previous_week;
        double      previous_tow, span_s;
        float       previous_lock, lock;
        bool        accepted;
    };
    // With a 0.2 s interval, spans of one and two intervals pass and three do not. The current
    // lock must have lasted at least 4 s, and a lock time that went from 6 down to 5 shows that
    // tracking restarted between the epochs.
    const Case cases[] = {
        {"one interval", 2300, 1000, 0.2, 9.8f, 10, true},
        {"two intervals", 2300, 1000, 0.4, 9.6f, 10, true},
        {"three intervals", 2300, 1000, 0.6, 9.4f, 10, false},
        {"repeated epoch", 2300, 1000, 0, 10, 10, false},
        {"backwards", 2300, 1000, -0.2, 9.8f, 10, false},
        {"across the week", 2300, 604799.8, 0.4, 9.6f, 10, true},
        {"lock exactly 4 s", 2300, 1000, 0.2, 3.8f, 4, true},
        {"lock 3.99 s", 2300, 1000, 0.2, 3.79f, 3.99f, false},
        {"lock lost in between", 2300, 1000, 0.2, 6, 5, false},
    };
    for (const auto& c : cases) {
        Rig          r;
        const double tow   = c.previous_tow + c.span_s;
        // 604799.8 + 0.4 gives 604800.2, which becomes 0.2 s of the next week. The span must still
        // come out as 0.4 s.
        const bool   wraps = tow >= 604800;
        const Raw    cur   = raw(4, static_cast<uint16_t>(c.previous_week + wraps), wraps ? tow - 604800 : tow);
        Raw          prev  = raw(4, c.previous_week, c.previous_tow);
        prev.lock_time     = c.previous_lock;
        Raw current        = cur;
        current.lock_time  = c.lock;
        // Three cycles are the whole signal: both raws are otherwise built with the same phase.
        current.carrier_phase += 3;
        r.place(4, 45, Gnss::gps_ns(current));
        // Stands in for the epoch before, so that a single call is enough to form a pair.
        r.pre.previous_raws.push_back(prev);
        r.pre.compute_time_difference_phase_measurement_group(1, &current, 1);

        const auto& q = r.filter->input.live.time_difference_phase_queue;
        ASSERT_EQ(q.count, 1u) << c.name;  // queued even when empty
        const auto& group = q[0].value;
        ASSERT_EQ(group.count, c.accepted ? 1u : 0u) << c.name;
        if (c.accepted) {
            const auto& s = group[0];
            EXPECT_EQ(s.source, 6);
            EXPECT_EQ(s.type, 1);
            EXPECT_TRUE(s.interval.valid);
            // Rounded, because a span such as 0.2 s is not exact in binary and a plain cast could
            // end one nanosecond short.
            EXPECT_EQ(s.interval.ns, static_cast<int64_t>(std::llround(c.span_s * 1e9))) << c.name;
            EXPECT_EQ(s.time.ns, Gnss::gps_ns(current));
            // Still satellite: the phase change alone.
            EXPECT_NEAR(s.value.value, 3, 1e-6) << c.name;
        }
        // The current raw replaces the previous one in every case, also when the pair was refused,
        // so the next epoch is compared with the latest raw and not with an old one.
        ASSERT_EQ(r.pre.previous_raws.count, 1u);
        EXPECT_EQ(r.pre.previous_raws[0].time_of_week, current.time_of_week);
    }
}

TEST(GnssPreprocessor, SatelliteCacheKeepsSixtyFourAndTimesByConstellation)
{
    Rig                                        r;
    // One orbit under 65 satellite numbers: the test is about the cache and not about positions.
    std::vector<norv::data_gnss::GpsEphemeris> eph(65, zr7gnss::gps_ephemeris());
    for (size_t i = 0; i < eph.size(); ++i)
        eph[i].satellite_id = static_cast<uint8_t>(i + 1);
    // The preprocessor is given bare pointers, so `eph` has to outlive the lookups.
    r.pre.gps_ephemerides     = eph.data();
    r.pre.gps_count           = eph.size();
    r.pre.galileo_ephemerides = eph.data();
    r.pre.galileo_count       = eph.size();

    // One more satellite than the cache holds. The 65th pushes out the oldest, which leaves
    // satellite 2 in front and 65 at the end.
    for (uint8_t sat = 1; sat <= 65; ++sat)
        ASSERT_TRUE(r.pre.get_sat_coord(raw(sat, 2300, 345600.13)).valid);
    ASSERT_EQ(r.pre.sat_coords.count, 64u);
    EXPECT_EQ(r.pre.sat_coords[0].sv.satellite, 2);
    EXPECT_EQ(r.pre.sat_coords[63].sv.satellite, 65);
    // GPS at the raw time rounded to the sample interval.
    EXPECT_EQ(r.pre.sat_coords[63].time.ns, Gnss::gps_ns(2300, 345600.2));

    Raw galileo  = raw(7, 2300, 345600.13);
    galileo.gnss_id = static_cast<norv::data_gnss::GnssConstellationId>(3);
    const auto g = r.pre.get_sat_coord(galileo);
    ASSERT_TRUE(g.valid);
    EXPECT_EQ(g.sv.constellation, 3);
    // Galileo keeps the raw's own time of 345600.13 without rounding.
    EXPECT_EQ(g.time.ns, Gnss::gps_ns(galileo));

    // A satellite without a usable orbit leaves one invalid entry, reused
    // by the next miss.
    Raw glonass     = raw(9, 2300, 345600.13);
    // No ephemeris is supplied for this constellation, so the lookup has to miss.
    glonass.gnss_id = static_cast<norv::data_gnss::GnssConstellationId>(2);
    EXPECT_FALSE(r.pre.get_sat_coord(glonass).valid);
    // Read after the first miss, which may itself have pushed out an entry. The second miss must
    // then leave the front alone, so repeated misses cannot empty the cache of good satellites.
    const auto oldest = r.pre.sat_coords[0].sv.satellite;
    glonass.satellite_id = 10;
    EXPECT_FALSE(r.pre.get_sat_coord(glonass).valid);
    EXPECT_EQ(r.pre.sat_coords[0].sv.satellite, oldest);
}

TEST(GnssPreprocessor, DualAntennaStatusFollowsBaselineHeadingAndAge)
{
    struct Case
    {
        const char* name;
        float       baseline;
        double      since_last_dd_s;
        bool        peaked;
        bool        offsets_valid;
        Fix         fix;
    };
    // The baseline limits of 0.25 m and 5 m are inclusive. A grid without a peak still gives a
    // float status, but a double difference last seen 11 s ago gives none, even with a clear peak.
    const Case cases[] = {
        {"fixed", 1, 9, true, true, Fix::FIX_DA_FIXED},
        {"no double difference for 11 s", 1, 11, true, true, Fix::FIX_NONE},
        {"flat grid", 1, 9, false, true, Fix::FIX_DA_FLOAT},
        {"0.24 m", 0.24f, 9, true, false, Fix::FIX_NONE},
        {"0.25 m", 0.25f, 9, true, true, Fix::FIX_DA_FIXED},
        {"5.0 m", 5.0f, 9, true, true, Fix::FIX_DA_FIXED},
        {"5.01 m", 5.01f, 9, true, false, Fix::FIX_NONE},
    };
    for (const auto& c : cases) {
        Rig           r(c.baseline);
        auto&         d = r.pre.dual_antenna;
        const int64_t T = Gnss::gps_ns(2300, 1000);
        // The epoch is opened by hand, so the cycle has something to consume without any attitude
        // steps before it.
        d.epoch_pending = true;
        d.epoch_time    = Navigation::Time{T, 0, true};
        d.epoch_attitude.q     = SO3<double>(0.0, 0.0, 0.5);
        d.epoch_attitude.valid = true;
        d.last_measurement_time = Navigation::Time{T - static_cast<int64_t>(c.since_last_dd_s * 1e9), 0, true};
        // Bin 60 is 30 degrees, the heading expected in the queue. Without a peak the grid stays
        // flat at 0.
        for (int j = 0; j < DualAntenna::kBins && c.peaked; ++j)
            d.log_prob[j] = std::max(-0.05 * (j - 60) * (j - 60), -14.0);
        // The two lower bits are those the raws of both antennas set. The cycle adds 0x4 when the
        // baseline is usable.
        r.pre.dual_antenna_status.status_flags = 0x3;
        r.pre.execute_major_cyle();

        const auto& s = r.pre.dual_antenna_status;
        EXPECT_EQ((s.status_flags & 0x4) != 0, c.offsets_valid) << c.name;
        EXPECT_EQ(s.fix_type, c.fix) << c.name;
        EXPECT_EQ(s.valid_flags, 1);
        EXPECT_FLOAT_EQ(s.time_of_week, 1000.0f);
        const auto& q = r.filter->input.live.dual_antenna_heading_queue;
        // The queued heading depends on peak and baseline but not on the age of the last double
        // difference, so the 11 s case reports no fix and still queues one.
        EXPECT_EQ(q.count, c.peaked && c.baseline >= 0.25f && c.baseline <= 5.0f ? 1u : 0u) << c.name;
        if (q.count) {
            EXPECT_NEAR(q[0].value.value.heading / kDeg, 30, 1e-9);
            EXPECT_EQ(q[0].value.time.ns, T);
        }
    }
}

TEST(GnssPreprocessor, HostileRawEpochsYieldNoNaNAndKeepTheFirstSixtyFourRanges)
{
    Rig           r;
    const int64_t T = Gnss::gps_ns(2300, 1000);
    auto&         d = r.pre.dual_antenna;
    d.epoch_time    = Navigation::Time{T, 0, true};
    d.epoch_attitude.q     = SO3<double>(0.0, 0.0, 0.0);
    d.epoch_attitude.valid = true;
    // Elevations run from 25 to 80 degrees, all above the mask, so no range is lost to geometry.
    for (uint8_t sat = 1; sat <= 12; ++sat)
        r.place(sat, 20 + 5 * sat, T, 30.0 * sat);

    // Twelve satellites on six GPS signals (72 pairs), then a duplicate, a
    // zero phase, an unknown receiver and filler up to 255 raws.
    std::vector<Raw> a, b;
    for (uint8_t signal : {1, 4, 7, 8, 10, 11})
        for (uint8_t sat = 1; sat <= 12; ++sat) {
            a.push_back(raw(sat, 2300, 1000, 1, signal));
            b.push_back(raw(sat, 2300, 1000, 2, signal));
        }
    // These two spoil satellites 4 and 6 on the first signal. 70 of the 72 pairs stay usable,
    // still more than the 64 that fit.
    b[3].carrier_phase = 0;
    b[5].receiver_id   = 3;
    const Raw twice = a[0];
    // The extra element shifts the first list by one against the second, so pairs have to be
    // matched by signal and not by index.
    a.insert(a.begin() + 1, twice);
    // The filler uses a signal without a carrier frequency and has no partner in the second list,
    // so it must add no range.
    while (a.size() < 255)
        a.push_back(raw(static_cast<uint8_t>(a.size() % 12 + 1), 2300, 1000, 1, 71));
    norv::data_gnss::GpsEphemeris broken = zr7gnss::gps_ephemeris();
    // A NaN semi-major axis must be rejected before it reaches any position.
    broken.a                             = NAN;
    r.pre.handle_dual_antenna_raw(a.data(), a.size(), b.data(), b.size(), &broken, 1, nullptr, 0, nullptr, 0);

    EXPECT_EQ(r.pre.range_count, 64u);
    std::set<uint32_t> signals;
    for (uint64_t i = 0; i < r.pre.range_count; ++i) {
        // The list points at the ranges in order of falling elevation, which puts the highest
        // satellite first, where the double differences take their reference.
        const auto& x = *r.pre.range_list[i];
        EXPECT_TRUE(x.valid && std::isfinite(x.value) && std::isfinite(x.sigma));
        signals.insert(x.signal);
        if (i > 0)
        {
            EXPECT_GE(r.pre.range_list[i - 1]->elevation(), x.elevation());
        }
    }
    EXPECT_EQ(signals.size(), 64u) << "a signal listed twice";
    EXPECT_EQ(signals.count(Gnss::UniqueSignal(b[3]).packed()), 0u) << "zero phase";
    EXPECT_EQ(signals.count(Gnss::UniqueSignal(b[5]).packed()), 0u) << "unknown receiver";
    // Shows that the ranges really reached the estimator, so the finite grid checked below is not
    // just an untouched one.
    EXPECT_TRUE(d.last_measurement_time.valid);
    // The stored raws stop at 128 although the first antenna alone delivered 255.
    EXPECT_EQ(r.pre.previous_raws.count, 128u);

    const auto& td = r.filter->input.live.time_difference_phase_queue;
    ASSERT_EQ(td.count, 1u);
    EXPECT_EQ(td[0].value.count, 0u);  // no previous epoch yet
    // The grid is carried on from epoch to epoch, so one bad bin would spoil later headings as
    // well.
    for (int j = 0; j < DualAntenna::kBins; ++j)
        ASSERT_TRUE(std::isfinite(d.log_prob[j]));
    const auto& dd = r.filter->input.live.dual_antenna_phase_queue;
    // One epoch may not be enough to resolve the ambiguities. Whatever has been queued by then has
    // to be finite.
    for (uint64_t g = 0; g < dd.count; ++g)
        for (uint64_t i = 0; i < dd[static_cast<int64_t>(g)].value.count; ++i)
            EXPECT_TRUE(std::isfinite(dd[static_cast<int64_t>(g)].value[static_cast<int64_t>(i)].value.value));

    // Raws without a receiver position are ignored until one arrives.
    Rig blind;
    // Without a position not even an empty group is queued, unlike the first epoch above, but the
    // status still records that both antennas delivered raws.
    blind.pre.receiver_position.valid = false;
    blind.pre.handle_dual_antenna_raw(a.data(), a.size(), b.data(), b.size(), nullptr, 0, nullptr, 0, nullptr, 0);
    EXPECT_EQ(blind.filter->input.live.time_difference_phase_queue.count, 0u);
    EXPECT_EQ(blind.pre.dual_antenna_status.status_flags & 0x3, 0x3);
}

}  // namespace

} // namespace gnss_preprocessor_test
