// A stream's clock stepping back in a generated drive with changes of motion
// (the writer's --changes drive and --time-back: the packets of a stretch
// of the sensor or receiver stream carry times some seconds early and
// arrive after later ones), read by the project's reader and replayed; the
// output is held against the generator's truth on every epoch, each error
// within imufaults::kSigmas of its deviation or the epoch flagged, and the
// counts of the result are those of the stretch.
#pragma once

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "simulations/imu_faults.h"

namespace timeback {

struct Row
{
    const char* stream;  // "imu" or "gnss"
    double      at;      // s into the drive the clock steps back
    double      back;    // s it steps back, and how long it stays so
    bool        taken;   // the early times are those of packets read already
    int         fixes;   // receiver fixes per second
};

constexpr double kSeconds = imufaults::kSeconds;  // the drive's length: straight from 115 s

// In the figure eight's turn (100 s) and on the straight after it (117 s:
// the sensor stream's early packets leave a gap, and gaps in a turn are
// another matter). Steps off the streams' grids put every early packet
// between two earlier ones; whole-interval steps repeat their times.
inline const std::vector<Row>& table()
{
    static const std::vector<Row> rows = {
        {"imu", 100.0007, 0.0513, false, 5}, {"imu", 117.0007, 0.0513, false, 5},
        {"imu", 117.0007, 0.5013, false, 5}, {"imu", 117.0007, 2.0013, false, 5},
        {"imu", 117.0, 0.5, true, 5},        {"gnss", 100.1, 0.23, false, 5},
        {"gnss", 100.1, 1.03, false, 5},     {"gnss", 100.1, 3.03, false, 5},
        {"gnss", 100.0, 1.0, true, 5},
    };
    return rows;
}

inline std::string name(const Row& r, int rate, int seed)
{
    return std::string(r.stream) + " time " + std::to_string(r.back) + " s back at " + std::to_string(r.at) +
           " s, " + std::to_string(rate) + " Hz, fixes at " + std::to_string(r.fixes) + " Hz, seed " + std::to_string(seed);
}

inline std::string flags(const Row& r, int rate)
{
    return " --changes --imu-rate " + std::to_string(rate) + " --gnss-rate " + std::to_string(r.fixes) + " --time-back " + r.stream + " " +
           std::to_string(r.at) + " " + std::to_string(r.back);
}

// The packets of the stretch: those the writer sends at true times from
// `at` to `at + back` (sensor packets at k / rate, fixes at every
// rate / fixes-th of them).
inline uint32_t early_packets(const Row& r, int rate)
{
    const int every = std::string(r.stream) == "gnss" ? rate / r.fixes : 1;
    uint32_t  n     = 0;
    for (int k = 1; k <= int(kSeconds * rate); ++k) {
        const double t = double(k) / rate;
        n += k % every == 0 && t >= r.at && t < r.at + r.back;
    }
    return n;
}

// The reader counts the stretch (going back, or its times repeated), the
// result carries the same counts, and every epoch from 10 s after full
// navigation on is within its deviation or flagged.
inline void expect_counted_and_covered(const NORV_Data& in, const NORV_Data& out,
                                       const std::vector<replaytruth::State>& states, const Row& r, int rate,
                                       const std::string& what)
{
    const uint32_t early = early_packets(r, rate);
    EXPECT_EQ(in.backward_time_packet_count, r.taken ? 0 : early);
    EXPECT_EQ(in.repeated_time_packet_count, r.taken ? early : 0);
    EXPECT_EQ(out.backward_time_packet_count, in.backward_time_packet_count);
    EXPECT_EQ(out.repeated_time_packet_count, in.repeated_time_packet_count);
    const replaytruth::Score first = replaytruth::score(out, states, 0);
    ASSERT_TRUE(first.full_navigation) << "never FULL_NAV";
    const imufaults::Verdict v = imufaults::judge(out, states, first.full_at + 10.0);
    v.print(what);
    EXPECT_GT(v.epochs, 5 * int(kSeconds - 2.0 - first.full_at - 10.0) - 2);
    EXPECT_LE(v.worst, imufaults::kSigmas) << v.worst_of << " at " << v.worst_at << " s";
}

}  // namespace timeback
