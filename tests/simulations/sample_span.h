// A replay's work against the samples it holds: a generated 40 s drive with
// one stray sensor packet before or after it (seconds to a day away, or at
// the largest time a double holds), replayed over the window the Analysis
// plug-in gives it (its first to its last valid IMU time). Before, both
// libraries stepped every 10 ms through the empty stretch: 10,000 s after
// the drive ZK7 ran 4.9 s to 613 MB and half a million outputs and
// returned success, a day after it ended in bad_alloc, and at 1.797e308 s
// ZR7 ran on without ever calling progress.
#pragma once

#include <cfloat>
#include <cmath>
#include <type_traits>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "recording/norv_data.h"
#include "simulations/replay_truth.h"
#include "simulations/zk7/replay/replay_span.h"

namespace samplespan {

constexpr double kSeconds = 40.0;
const std::string kFlags = " --imu-rate 100";

struct Row
{
    const char* what;
    bool        before;  // the stray packet comes before the drive
    double      away;    // s from the drive's first or last packet; 0: at DBL_MAX
    bool        bridged; // within what a replay bridges: the run covers it
};

inline const std::vector<Row>& table()
{
    static const std::vector<Row> rows = {
        {"9.5 s after the drive", false, 9.5, true},
        {"10.5 s after the drive", false, 10.5, false},
        {"10,000 s after the drive", false, 10000.0, false},
        {"a day after the drive", false, 86400.0, false},
        {"at the largest time", false, 0.0, false},
        {"10,000 s before the drive", true, 10000.0, false},
    };
    return rows;
}

// Every sensor series' first or last record once more at time t, as a
// packet of its own: the timestamps carry t.
inline void add_stray_packet(NORV_Data& d, double t, bool before)
{
    auto put = [&](auto& series) {
        auto& e = series.entries;
        if (e.empty())
            return;
        auto entry  = before ? e.front() : e.back();
        entry.first = t;
        if constexpr (std::is_same_v<std::decay_t<decltype(entry.second)>, norv::data_shared::GpsTimestamp> ||
                      std::is_same_v<std::decay_t<decltype(entry.second)>, norv::data_sensor::GpsTimestamp>)
            entry.second.tow = t - recording::gpsSeconds(entry.second.week_number, 0.0);
        if (before)
            e.insert(e.begin(), entry);
        else
            e.push_back(entry);
    };
#define SAMPLE_SPAN_PUT(member, Type, field, role, copied, order) put(d.member);
    NORV_DATA_SENSOR_SERIES(SAMPLE_SPAN_PUT)
#undef SAMPLE_SPAN_PUT
}

// The window the Analysis plug-in gives a replay: the first and last valid
// IMU time.
inline nlohmann::json window(NORV_Data& d, nlohmann::json settings)
{
    double first = 0, last = 0;
    d.sensor_valid_absolute_time_at_index(0, first, true);
    d.sensor_valid_absolute_time_at_index(int(d.sensor_shared_gps_timestamp.entries.size()) - 1, last, true);
    settings["Simulation Configuration"]["Start Time"] = first;
    settings["Simulation Configuration"]["Stop Time"]  = last;
    return settings;
}

// `run` replays the recording with the settings and returns "" or the
// reason it ended with. Each row: a stretch the replay bridges runs to the
// stray packet and counts it bridged; a longer one ends the run before any
// output epoch with the reason, naming where the samples stop and resume;
// with the Stop Time before the stray packet the replay is that of the drive
// alone.
template<class Run>
void expect_bounded_by_samples(const nlohmann::json& settings, Run&& run)
{
    NORV_Data                       drive, alone;
    std::vector<replaytruth::State> states;
    ASSERT_EQ(replaytruth::write_drive(kFlags, kSeconds, 1, drive, states), "");
    ASSERT_EQ(run(drive, window(drive, settings), alone), "");
    const double first = drive.sensor_shared_gps_timestamp.entries.front().first;
    const double last  = drive.sensor_shared_gps_timestamp.entries.back().first;
    for (const Row& r : table()) {
        SCOPED_TRACE(r.what);
        NORV_Data in, out;
        ASSERT_EQ(replaytruth::write_drive(kFlags, kSeconds, 1, in, states), "");
        // Before the drive on a whole second: the start search, rounded up
        // to one, would pass over it otherwise.
        const double t = r.away == 0 ? DBL_MAX : r.before ? std::floor(first) - r.away : last + r.away;
        add_stray_packet(in, t, r.before);
        const std::string reason = run(in, window(in, settings), out);
        if (r.bridged) {
            EXPECT_EQ(reason, "");
            EXPECT_GE(out.bridged_imu_ms, uint32_t(1000 * (r.away - 0.05)));
            ASSERT_FALSE(out.filter_status.entries.empty());
            EXPECT_NEAR(out.filter_status.entries.back().first, t, 0.25);
        } else {
            EXPECT_NE(reason.find("stop at " + zk7_replay::detail::seconds_text(r.before ? t : last) + " s and resume at " +
                                  zk7_replay::detail::seconds_text(r.before ? first : t) + " s"),
                      std::string::npos)
                << reason;
            EXPECT_TRUE(out.filter_status.entries.empty());
        }
        if (r.before)
            continue;
        nlohmann::json before = window(in, settings);
        before["Simulation Configuration"]["Stop Time"] = last;
        NORV_Data cut;
        ASSERT_EQ(run(in, before, cut), "");
        EXPECT_FALSE(replaytruth::positions_differ(cut, alone));
    }
}

}  // namespace samplespan
