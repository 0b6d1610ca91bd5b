// A stream's clock stepping back (simulations/time_back.h) through the ZR7
// library loaded as the Analysis plug-in loads it: sensor time about 0.05,
// 0.5 and 2 s back, receiver time about 0.2, 1 and 3 s back, at 50 Hz and
// 400 Hz on five noise seeds.
#include <stdexcept>
#include <string>

#include <gtest/gtest.h>

#include "simulations/time_back.h"
#include "simulations/zr7/simulation/generated_drive.h"

namespace {

class Zr7TimeBack : public testing::TestWithParam<int>
{
};

// Before: the early sensor packets were sorted in among the earlier ones
// and taken as well (in the turn, 0.05 s back 26-34 sigma, 0.5 s 5.5 sigma
// at 50 Hz and 219 at 400 Hz, 2 s 57 and 247 sigma).
TEST_P(Zr7TimeBack, EveryEpochWithinItsDeviationOrFlagged)
{
    const int       rate = GetParam();
    zr7sim::Library library;
    ASSERT_EQ(library.error, "");
    const nlohmann::json settings = zr7sim::generated_drive_settings(timeback::kSeconds);
    for (int seed = 1; seed <= 5 && !HasFatalFailure(); ++seed) {
        for (const timeback::Row& r : timeback::table()) {
            const std::string what = timeback::name(r, rate, seed);
            SCOPED_TRACE(what);
            NORV_Data                       in, out;
            std::vector<replaytruth::State> states;
            ASSERT_EQ(replaytruth::write_drive(timeback::flags(r, rate), timeback::kSeconds, seed, in, states), "");
            ASSERT_EQ(zr7sim::replay(*library.sim, settings, in, out), "");
            timeback::expect_counted_and_covered(in, out, states, r, rate, what);
        }
    }
}

TEST_P(Zr7TimeBack, AClockThatStaysBackEndsTheRunWithThePlaceOfTheStep)
{
    zr7sim::Library library;
    ASSERT_EQ(library.error, "");
    auto run = [&](NORV_Data& in, double stop, NORV_Data& out) -> std::string {
        nlohmann::json settings = zr7sim::generated_drive_settings(timeback::kSeconds);
        settings["Simulation Configuration"]["Stop Time"] = replaytruth::absolute(replaytruth::kTow0 + stop);
        library.sim->reset();
        library.sim->init_settings(&settings);
        try {
            return library.sim->run(in, out, {}) ? "" : "the run failed";
        } catch (const std::runtime_error& e) {
            return e.what();
        }
    };
    timeback::expect_stays_refused(GetParam(), run);
    timeback::expect_twice_harmless(GetParam(), run);
}

INSTANTIATE_TEST_SUITE_P(Rates, Zr7TimeBack, testing::Values(50, 400),
                         [](const auto& info) { return "At" + std::to_string(info.param) + "Hz"; });

}  // namespace
