// Heading grid of the dual-antenna estimator: epochs, propagation, peaks and
// the scoring by double-differenced phases.
#include <cmath>

#include <gtest/gtest.h>

#include "simulations/zr7/simulation/dual_antenna.h"
#include "simulations/zr7/simulation/gnss.h"

namespace {

// Drives the heading estimator by hand through its public state. step() gathers the attitude
// change and opens an epoch when an interval boundary is passed, execute_major_cycle() consumes
// that epoch by shifting the log-probability grid and reading its peak, and
// compute_double_difference_measurement() scores the grid with phases. Several tests write
// log_prob or the epoch fields themselves, so that one stage runs without the stages before it.
// The grid has half a degree per bin, so bin 100 stands for 50 degrees and bin 719 is the
// neighbour of bin 0.
constexpr double kDeg = M_PI / 180;
using Vec3            = DualAntenna::Vec3;

Navigation::Attitude level(double yaw)
{
    Navigation::Attitude a;
    a.q     = SO3<double>(0.0, 0.0, yaw);
    a.valid = true;
    return a;
}

TEST(DualAntenna, StepsOpenOneEpochAtTheIntervalBoundary)
{
    DualAntenna   d;
    const int64_t ms = 1000000;
    d.step(150 * ms, level(0), Vec3{1, 0, 0}, Vec3{0, 0, 0.01}, 200 * ms);
    d.step(190 * ms, level(0), Vec3{1, 0, 0}, Vec3{0, 0, 0.01}, 200 * ms);
    // Both 150 ms and 190 ms lie in the first 200 ms interval, so no boundary has been passed yet.
    EXPECT_EQ(d.epoch_count, 0);
    // Going from 190 to 210 ms passes 200 ms. The epoch is stamped with the boundary and not with
    // the step's own time, and its rotation holds all three steps of 0.01 rad, this one included.
    d.step(210 * ms, level(0), Vec3{1, 0, 0}, Vec3{0, 0, 0.01}, 200 * ms);
    EXPECT_EQ(d.epoch_count, 1);
    EXPECT_TRUE(d.epoch_pending);
    EXPECT_EQ(d.epoch_time.ns, 200 * ms);
    EXPECT_NEAR(d.epoch_rotation.euler()[2], 0.03, 1e-12);
    // While the epoch waits for its cycle no other opens.
    d.step(410 * ms, level(0), Vec3{1, 0, 0}, Vec3{}, 200 * ms);
    EXPECT_EQ(d.epoch_count, 1);
    EXPECT_EQ(d.step_count, 4);
    // The first cycle takes the pending epoch, which is why the second has nothing to do and
    // returns false.
    EXPECT_TRUE(d.execute_major_cycle());
    EXPECT_FALSE(d.execute_major_cycle());

    // An invalid attitude resets the grid.
    d.log_prob[5] = -3;
    // 610 ms passes another boundary, yet without a valid attitude no epoch opens, and the bin set
    // to -3 just before is back at 0.
    d.step(610 * ms, Navigation::Attitude(), Vec3{1, 0, 0}, Vec3{}, 200 * ms);
    EXPECT_FALSE(d.execute_major_cycle());
    EXPECT_EQ(d.log_prob[5], 0);
    EXPECT_EQ(d.epoch_count, 0);
}

// A parabolic peak at 50 degrees.
void parabola(DualAntenna& d, double centre_bin)
{
    // The floor of -14 takes over about 16.7 bins from the centre, as 0.05 * 16.7 * 16.7 is
    // roughly 14.
    for (int j = 0; j < DualAntenna::kBins; ++j)
        d.log_prob[j] = std::max(-0.05 * (j - centre_bin) * (j - centre_bin), -14.0);
}

TEST(DualAntenna, TheEpochYawChangeShiftsTheGrid)
{
    // A quarter of a degree is half a bin, so the grid has to be interpolated in either direction;
    // 3 degrees is a whole six bins.
    for (double shift_deg : {0.25, -0.25, 3.0}) {
        DualAntenna d;
        d.baseline = Vec3{1, 0, 0};
        parabola(d, 100);
        // The yaw of 0.7 rad must not show in the result: the grid moves by the epoch's rotation,
        // not by its attitude.
        d.epoch_attitude = level(0.7);
        d.epoch_rotation = SO3<double>(Vec3{0, 0, shift_deg * kDeg});
        d.epoch_pending  = true;
        ASSERT_TRUE(d.execute_major_cycle());
        double h, peak, sigma;
        int    best = 0;
        for (int j = 1; j < DualAntenna::kBins; ++j)
            if (d.log_prob[j] > d.log_prob[best])
                best = j;
        // Refitting around the highest bin after the shift must give the same heading and sigma
        // that the cycle stored.
        d.quadratic_fit_of_log_prob_at_n(best, h, peak, sigma);
        EXPECT_NEAR(h / kDeg, 50 + shift_deg, 1e-6) << shift_deg;
        EXPECT_NEAR(d.heading / kDeg, 50 + shift_deg, 1e-6) << shift_deg;
        EXPECT_NEAR(d.heading_sigma, sigma, 1e-12);
        EXPECT_GE(peak, 0);
    }
}

TEST(DualAntenna, APeakIsValidWhenItBeatsItsRivalOnAUsableBaseline)
{
    struct Case
    {
        double rival;
        double baseline;
        bool   valid;
    };
    // The 0.25 m baseline is accepted while 0.2 m and 5.5 m are not. A rival 6 below the peak is
    // far enough, one 4 below is too close.
    for (const Case c : {Case{-6, 1, true}, Case{-6, 0.2, false}, Case{-6, 5.5, false}, Case{-6, 0.25, true},
                         Case{-4, 1, false}}) {
        DualAntenna d;
        d.baseline = Vec3{0, c.baseline, 0};
        for (double& v : d.log_prob)
            v = -10;
        // Equal neighbours keep the fitted top exactly on bin 100, so the heading is 50 degrees
        // without an interpolation offset. The rival at bin 400, 200 degrees, has the same shape,
        // so the ratio is just the difference of the two tops.
        d.log_prob[99] = d.log_prob[101] = -1;
        d.log_prob[100]                  = 0;
        d.log_prob[399] = d.log_prob[401] = c.rival - 1;
        d.log_prob[400]                   = c.rival;
        d.compute_heading_estimate();
        EXPECT_EQ(d.heading_valid, c.valid) << c.rival << " " << c.baseline;
        EXPECT_NEAR(d.ratio, -c.rival, 1e-12);
        EXPECT_NEAR(d.heading / kDeg, 50, 1e-9);
    }

    // The last bin takes the first as its right neighbour.
    DualAntenna d;
    for (double& v : d.log_prob)
        v = -14;
    // With -2, 0 and -1 around the top, the parabola peaks (-2 + 1) / (2 * (-2 - 1)) = 1/6 bin to
    // the right and a little above 0.
    d.log_prob[718] = -2;
    d.log_prob[719] = 0;
    d.log_prob[0]   = -1;
    double h, peak, sigma;
    d.quadratic_fit_of_log_prob_at_n(719, h, peak, sigma);
    EXPECT_NEAR(h / kDeg, (719 + 1.0 / 6) * 0.5, 1e-9);
    EXPECT_GT(peak, 0);
    d.baseline = Vec3{1, 0, 0};
    d.compute_heading_estimate();
    // The fit reports 359.58 degrees, while the stored heading is wrapped to -0.42.
    EXPECT_NEAR(d.heading / kDeg, (719 + 1.0 / 6) * 0.5 - 360, 1e-9);
}

// Single differences of n satellites consistent with a baseline at the
// heading, each with its own integer ambiguity.
struct Constellation
{
    Navigation::DirectedRange  ranges[16];
    Navigation::DirectedRange* list[16];

    Constellation(int n, double heading, const Vec3& baseline_body)
    {
        const double cpm = 1 / Gnss::wavelength(static_cast<norv::data_gnss::GnssSignalId>(1));
        const Vec3   b   = SO3<double>(0.0, 0.0, heading).transform(baseline_body);
        for (int k = 0; k < n; ++k) {
            // Elevation falls by 5 degrees per satellite, from 80 to 25 for the twelfth, so the
            // list is already ordered from highest to lowest.
            const double el = (80 - 5 * k) * kDeg, az = (37 * k) * kDeg;
            auto&        r  = ranges[k];
            // The third axis points down, hence the minus sign for a satellite above the horizon.
            r.los           = Vec3{std::cos(el) * std::cos(az), std::cos(el) * std::sin(az), -std::sin(el)};
            // The integer runs from -5 to 5 and differs between neighbours, for example -5, 2 and
            // -2 for the first three, so it does not cancel in their differences.
            r.value         = -cpm * dot(r.los, b) + (k * 7 % 11) - 5;
            r.sigma          = 0.03;
            r.valid          = true;
            r.inv_wavelength = cpm;
            // Packed as constellation, signal and satellite from the low byte up, with satellites
            // numbered from 1.
            r.signal         = 1u | 1u << 8 | static_cast<uint32_t>(k + 1) << 16;
            list[k]          = &r;
        }
    }
};

TEST(DualAntenna, DoubleDifferencesFindTheHeadingAndLeaveWhitenedRanges)
{
    const Vec3 body{1, 0, 0};
    DualAntenna d;
    d.baseline       = body;
    d.epoch_attitude = level(0);
    d.epoch_time     = Navigation::Time{200000000, 0, true};

    // One satellite gives no double difference and leaves the grid alone.
    Constellation one(1, 30 * kDeg, body);
    EXPECT_EQ(d.compute_double_difference_measurement(one.list, 1, 1).count, 0u);
    for (double v : d.log_prob)
        ASSERT_EQ(v, 0);
    EXPECT_FALSE(d.last_measurement_time.valid);
    // Nor does another signal or an unusable carrier.
    Constellation twelve(12, 30 * kDeg, body);
    EXPECT_EQ(d.compute_double_difference_measurement(twelve.list, 12, 7).count, 0u);
    // Signal 71 has no carrier frequency, so its phases cannot be turned into lengths.
    EXPECT_EQ(d.compute_double_difference_measurement(twelve.list, 12, 71).count, 0u);

    DualAntenna::Group group;
    // The evidence builds up in the grid from call to call. The returned group stays empty until
    // the heading is good enough to resolve the ambiguities, so the same epoch is fed repeatedly,
    // up to 100 times.
    for (int i = 0; i < 100 && group.count == 0; ++i)
        group = d.compute_double_difference_measurement(twelve.list, 12, 1);
    ASSERT_TRUE(d.heading_valid);
    EXPECT_NEAR(d.heading / kDeg, 30, 0.5);
    EXPECT_TRUE(d.last_measurement_time.valid);
    // Twelve satellites: the highest is the reference of the next ten.
    ASSERT_EQ(group.count, 10u);
    for (uint64_t i = 0; i < group.count; ++i) {
        EXPECT_EQ(group[static_cast<int64_t>(i)].sigma, 1);
        EXPECT_TRUE(std::isfinite(group[static_cast<int64_t>(i)].value));
        // Satellite 12 is the lowest, and with ten differences at most it is the one left out.
        EXPECT_NE(Gnss::UniqueSignal(group[static_cast<int64_t>(i)].signal).satellite, 12);
        // Whitened and free of ambiguities: the true baseline explains it.
        const auto& r = group[static_cast<int64_t>(i)];
        EXPECT_NEAR(r.value + r.inv_wavelength * dot(r.los, SO3<double>(0.0, 0.0, 30 * kDeg).transform(body)), 0, 0.05);
    }

    // A reset clears the grid and the estimate but keeps the baseline, which is configuration.
    d.reset();
    EXPECT_EQ(d.ratio, 0);
    EXPECT_FALSE(d.heading_valid);
    EXPECT_EQ(d.baseline[0], 1);
    for (double v : d.log_prob)
        ASSERT_EQ(v, 0);
}

}  // namespace
