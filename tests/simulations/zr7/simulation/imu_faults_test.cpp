// The IMU fault table (simulations/imu_faults.h) through the ZR7 library
// loaded as the Analysis plug-in loads it: NaN or Inf in one field or all,
// one-sample spikes, and 1, 2 and 5 s gaps across each change of motion, at
// 50 Hz and 400 Hz on five noise seeds.
#include <string>
#include <tuple>

#include <gtest/gtest.h>

#include "simulations/imu_faults.h"
#include "simulations/zr7/simulation/generated_drive.h"

namespace {

using imufaults::Kind;

const char* kind_name(Kind k)
{
    return k == Kind::NotANumber ? "NotANumber" : k == Kind::Spike ? "Spike" : "Gap";
}

class Zr7ImuFaults : public testing::TestWithParam<std::tuple<Kind, int>>
{
};

// Before: one field that was not a number (the other record whole) left its
// step's sample half invalid and the solution stopped in place (0.2 s 23
// sigma, 1 s 109 sigma), and spikes below the sensor-range limits were taken
// as motion, with nothing reported. A gap across a change of motion left a
// heading the deviation did not cover, unflagged: as the turn ends 4.6-39
// deg (7-14 sigma), as the figure eight reverses 5 s 39 deg (13.5 sigma).
TEST_P(Zr7ImuFaults, EveryEpochWithinItsDeviationOrFlagged)
{
    const auto [kind, rate] = GetParam();
    zr7sim::Library library;
    ASSERT_EQ(library.error, "");
    const nlohmann::json settings = zr7sim::generated_drive_settings(imufaults::kSeconds);
    for (int seed = 1; seed <= 5 && !HasFatalFailure(); ++seed) {
        NORV_Data                       clean;
        std::vector<replaytruth::State> states;
        ASSERT_EQ(replaytruth::write_drive(" --changes --imu-rate " + std::to_string(rate), imufaults::kSeconds, seed,
                                           clean, states),
                  "");
        for (const imufaults::Fault& f : imufaults::of_kind(kind)) {
            const std::string what =
                std::string(f.what) + ", " + std::to_string(rate) + " Hz, seed " + std::to_string(seed);
            SCOPED_TRACE(what);
            NORV_Data in, out;
            clean.copy_to(in, true, true, true, true);
            const imufaults::Expected expected = imufaults::apply(in, f, rate);
            ASSERT_EQ(zr7sim::replay(*library.sim, settings, in, out), "");
            imufaults::expect_counted_and_covered(out, states, expected, what);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Table, Zr7ImuFaults,
                         testing::Combine(testing::Values(Kind::NotANumber, Kind::Spike, Kind::Gap),
                                          testing::Values(50, 400)),
                         [](const auto& info) {
                             return std::string(kind_name(std::get<0>(info.param))) + "At" +
                                    std::to_string(std::get<1>(info.param)) + "Hz";
                         });

}  // namespace
