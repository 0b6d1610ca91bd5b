// An IMU whose rate changes mid-run (the writer's --imu-rate-change) on the
// drive with changes of motion, the change in the turn that ends at 55 s or
// in the figure eight's turn, to a faster rate and to a slower one, through
// both libraries. Every epoch from 5 s before the change on is within
// imufaults::kSigmas of its deviation or flagged, nothing is bridged, left
// out or flagged: a change of rate is no lost record. Before, the last
// record before a change to a faster rate was taken for one after lost
// records (30 to 200 Hz in the turn: 1.3 deg of heading at 22-23 sigma,
// unflagged).
#pragma once

#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "simulations/imu_faults.h"

namespace ratechange {

struct Row
{
    int    from, to;  // Hz
    double at;        // s into the drive
};

inline const std::vector<Row>& table()
{
    static const std::vector<Row> rows = {{30, 200, 50.0}, {200, 30, 50.0}, {50, 400, 100.0}, {400, 50, 100.0},
                                          {100, 125, 50.0}};
    return rows;
}

inline std::string flags(const Row& r)
{
    return " --changes --gnss-rate 5 --imu-rate " + std::to_string(r.from) + " --imu-rate-change " +
           std::to_string(r.at) + " " + std::to_string(r.to);
}

// `run(in, out)` replays the drive from 1 s in to 1 s before its end: "" or
// the reason it ended with.
template<class Run>
void expect_covered(Run&& run)
{
    for (const Row& r : table()) {
        const std::string what = std::to_string(r.from) + " to " + std::to_string(r.to) + " Hz at " +
                                 std::to_string(r.at) + " s";
        SCOPED_TRACE(what);
        NORV_Data                       in, out;
        std::vector<replaytruth::State> states;
        ASSERT_EQ(replaytruth::write_drive(flags(r), imufaults::kSeconds, 1, in, states), "");
        ASSERT_EQ(run(in, out), "");
        EXPECT_EQ(out.bridged_imu_ms, 0u);
        EXPECT_EQ(out.rejected_imu_record_count, 0u);
        const replaytruth::Score first = replaytruth::score(out, states, 0);
        ASSERT_TRUE(first.full_navigation) << "never FULL_NAV";
        // From 5 s before the change on: what the change does (ZK7 at 400 Hz
        // on this seed is 6.3 sigma off in pitch at 57.6 s, before any change,
        // as it is at one rate: its confidence with such an IMU is another
        // matter).
        const double from = std::max(first.full_at + 10.0, r.at - 5.0);
        const imufaults::Verdict v = imufaults::judge(out, states, from);
        v.print(what);
        EXPECT_GT(v.epochs, 5 * int(imufaults::kSeconds - 2.0 - from) - 2);
        EXPECT_LE(v.worst, imufaults::kSigmas) << v.worst_of << " at " << v.worst_at << " s";
        EXPECT_EQ(v.flagged, 0);
    }
}

}  // namespace ratechange
