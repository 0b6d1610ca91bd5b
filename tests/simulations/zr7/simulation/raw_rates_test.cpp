// Raw observations of two receivers at any rate from 1 to 10 Hz, replayed
// through the built library as the Analysis plug-in loads it, against the
// generator's truth.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "simulations/zr7/simulation/generated_drive.h"

namespace {

// The writer's drive with raws at the rate (their own times, on no grid of
// the replay's), antennas as its lever arms, tight coupling and dual-antenna
// phases on; five seeds each. From 10 s after FULL_NAV on every output epoch
// is scored: its errors against the truth within kSigmas of the deviations
// it reports, flagged or not, and nearly every epoch flagged valid. Raw
// epochs between the 0.2 s GNSS grid times were once moved onto it without
// their carrier phase (2, 4, 8 Hz: 20-49 m and hundreds of sigma off from
// the first full-navigation epoch on, seed 61 at 4 Hz among them).
class Zr7RawRates : public testing::TestWithParam<int>
{
};

TEST_P(Zr7RawRates, EveryEpochWithinItsDeviationAtEveryRawRate)
{
    constexpr double kDrive  = 70.0;  // 30 s still, 10 s speeding up, a 20 s turn, straight
    constexpr double kSigmas = 5.0;   // every axis, every epoch, every rate
    const int        rate    = GetParam();
    zr7sim::Library  library;
    ASSERT_EQ(library.error, "");
    for (int seed : {1, 2, 3, 4, 61}) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        NORV_Data                       in, out;
        std::vector<replaytruth::State> states;
        ASSERT_EQ(replaytruth::write_drive(" --imu-rate 100 --raw --raw-rate " + std::to_string(rate), kDrive,
                                           seed, in, states),
                  "");
        // Odd seeds: the orbits come once, at the start.
        if (seed % 2 == 1)
            replaytruth::keep_first_broadcast(in);
        nlohmann::json settings = zr7sim::generated_drive_settings(kDrive);
        settings["Sensor Configuration"] = {{"GNSS Antenna 1", {0.5, 0.0, -0.8}}, {"GNSS Antenna 2", {-0.5, 0.0, -0.8}}};
        settings["Lumaris Filter Configuration"]["Enable Tight Coupling"]            = true;
        settings["Lumaris Filter Configuration"]["Dual Antenna Measurements Enabled"] = true;
        ASSERT_EQ(zr7sim::replay(*library.sim, settings, in, out), "");
        // The orbits reached the replay, also when sent once (the library's
        // object has this test's layout; only read).
        EXPECT_GT(static_cast<const Zr7Simulation*>(library.sim)->gps_ephemerides.count, 0u);
        const replaytruth::Score first = replaytruth::score(out, states, 0);
        ASSERT_TRUE(first.full_navigation) << "never FULL_NAV";
        const replaytruth::Score s = replaytruth::score(out, states, first.full_at + 10.0);
        s.print((std::to_string(rate) + " Hz raws, seed " + std::to_string(seed)).c_str());
        EXPECT_GE(s.epochs, 5 * static_cast<int>(kDrive - 2.0 - first.full_at - 10.0) - 2);
        EXPECT_LE(s.ratio, kSigmas) << s.ratio_of << " at " << s.ratio_at << " s";
        // The raws count: the same drive without them gives another solution.
        NORV_Data bare, bare_out;
        in.copy_to(bare, true, true, true, true);
        for (auto& series : bare.gnss_raw)
            series.entries.clear();
        ASSERT_EQ(zr7sim::replay(*library.sim, settings, bare, bare_out), "");
        EXPECT_TRUE(replaytruth::positions_differ(out, bare_out)) << "the raws changed nothing";
    }
}

INSTANTIATE_TEST_SUITE_P(Rates, Zr7RawRates, testing::Values(1, 2, 3, 4, 5, 6, 8, 10));

}  // namespace
