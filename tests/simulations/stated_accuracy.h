// A receiver whose stated accuracy is not its noise (the writer's
// --stated-accuracy): a receiver of centimetre noise stating 1e-6 m to ten
// times its noise, through both libraries. Every epoch from 10 s after full
// navigation on is within imufaults::kSigmas of its deviation or flagged.
// Before, ZR7 believed 1e-6 m at 17,814 sigma (1e-4 m 898 sigma, a velocity
// alone 1,216 sigma), nothing flagged.
#pragma once

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "simulations/imu_faults.h"

namespace statedaccuracy {

constexpr double kSeconds = 60.0;

struct Row
{
    double position, velocity;  // stated, m and m/s
};

// The receiver's noise: 1 cm and 1 cm/s.
inline const std::vector<Row>& table()
{
    static const std::vector<Row> rows = {{1e-6, 1e-6}, {1e-4, 1e-4}, {1e-3, 0.01}, {0.01, 1e-6}, {0.01, 0.01},
                                          {0.1, 0.1}};
    return rows;
}

inline std::string flags(const Row& r)
{
    return " --imu-rate 100 --gnss-sigma 0.01 0.01 --stated-accuracy " + std::to_string(r.position) + " " +
           std::to_string(r.velocity);
}

// `run(in, out)` replays the drive from 1 s in to 1 s before its end: "" or
// the reason it ended with.
template<class Run>
void expect_covered(Run&& run)
{
    for (const Row& r : table()) {
        const std::string what = "stated " + std::to_string(r.position) + " m, " + std::to_string(r.velocity) + " m/s";
        SCOPED_TRACE(what);
        NORV_Data                       in, out;
        std::vector<replaytruth::State> states;
        ASSERT_EQ(replaytruth::write_drive(flags(r), kSeconds, 1, in, states), "");
        ASSERT_EQ(run(in, out), "");
        const replaytruth::Score first = replaytruth::score(out, states, 0);
        ASSERT_TRUE(first.full_navigation) << "never FULL_NAV";
        const imufaults::Verdict v = imufaults::judge(out, states, first.full_at + 10.0);
        v.print(what);
        EXPECT_GT(v.epochs, 5 * int(kSeconds - 2.0 - first.full_at - 10.0) - 2);
        EXPECT_LE(v.worst, imufaults::kSigmas) << v.worst_of << " at " << v.worst_at << " s";
        // A drive whose error stays small is not flagged for it.
        EXPECT_EQ(v.flagged, 0);
    }
}

}  // namespace statedaccuracy
