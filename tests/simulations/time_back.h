// A stream's clock stepping back in a generated drive with changes of motion
// (the writer's --changes drive and --time-back: the packets of a stretch
// of the sensor or receiver stream carry times some seconds early and
// arrive after later ones), read by the project's reader and replayed; the
// output is held against the generator's truth on every epoch, each error
// within imufaults::kSigmas of its deviation or the epoch flagged, and the
// counts of the result are those of the stretch.
#pragma once

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <unistd.h>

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

namespace timeback {

// A clock that steps back and stays back (the writer's --stays): off the
// stream's grid (late packets) and by whole intervals (repeated times), the
// sensor's at 50 and 400 Hz and the receiver's at 5 fixes a second. Before,
// both libraries took every sample as dated and reported success: sensor
// 0.5 s back 17 deg of heading, receiver 5 s back 55-80 m.
struct StayRow
{
    const char* stream;
    double      at;
    double      back;
};

inline const std::vector<StayRow>& stays_table()
{
    static const std::vector<StayRow> rows = {
        {"imu", 100.0007, 0.0513}, {"imu", 117.0, 0.5}, {"imu", 117.0007, 0.5013}, {"imu", 100.0, 5.0},
        {"gnss", 100.1, 0.23},     {"gnss", 100.0, 1.0}, {"gnss", 100.1, 1.03},     {"gnss", 100.0, 5.0},
    };
    return rows;
}

inline std::string stays_flags(const StayRow& r, int rate)
{
    return " --changes --imu-rate " + std::to_string(rate) + " --gnss-rate 5 --time-back " + r.stream + " " +
           std::to_string(r.at) + " " + std::to_string(r.back) + " --stays";
}

// `run(in, stop, out)` replays from 1 s into the drive to `stop` s into it
// and returns "" or the reason it ended with. Over the step the run ends
// with the stream, the step and where it is; up to a second before it the
// run succeeds and every epoch from 10 s after full navigation on is within
// its deviation or flagged.
template<class Run>
void expect_stays_refused(int rate, Run&& run)
{
    for (const StayRow& r : stays_table()) {
        const std::string what = std::string(r.stream) + " time " + std::to_string(r.back) + " s back at " +
                                 std::to_string(r.at) + " s and staying, " + std::to_string(rate) + " Hz";
        SCOPED_TRACE(what);
        NORV_Data                       in;
        std::vector<replaytruth::State> states;
        ASSERT_EQ(replaytruth::write_drive(stays_flags(r, rate), kSeconds, 1, in, states), "");
        NORV_Data         over;
        const std::string reason = run(in, kSeconds - 1.0, over);
        char              expected[160];
        std::snprintf(expected, sizeof expected, "the %s clock steps back %.2f s at ",
                      std::string(r.stream) == "imu" ? "sensor" : "GNSS receiver 0", r.back);
        EXPECT_NE(reason.find(expected), std::string::npos) << reason;
        const double at = std::atof(reason.c_str() + std::min(reason.size(), reason.find(expected) + std::strlen(expected)));
        EXPECT_NEAR(at, replaytruth::absolute(replaytruth::kTow0 + r.at), 0.25) << reason;
        EXPECT_TRUE(over.filter_status.entries.empty());

        NORV_Data before;
        ASSERT_EQ(run(in, r.at - 1.0, before), "");
        const replaytruth::Score first = replaytruth::score(before, states, 0);
        ASSERT_TRUE(first.full_navigation) << "never FULL_NAV";
        const imufaults::Verdict v = imufaults::judge(before, states, first.full_at + 10.0);
        EXPECT_GT(v.epochs, 5 * int(r.at - 2.0 - first.full_at - 10.0) - 2);
        EXPECT_LE(v.worst, imufaults::kSigmas) << v.worst_of << " at " << v.worst_at << " s";
    }
}

struct Packet
{
    int    set;  // descriptor set: 0x80 sensor, 0x81 receiver
    double tow;  // its stamp's time of week
};

// The drive of a rate with each of `packets` written twice in a row, read
// back into `in`: "" or what failed.
inline std::string with_packets_twice(int rate, const std::vector<Packet>& packets, NORV_Data& in,
                                      std::vector<replaytruth::State>& states)
{
    const std::string flags = " --changes --imu-rate " + std::to_string(rate) + " --gnss-rate 5";
    NORV_Data         plain;
    const std::string written = replaytruth::write_drive(flags, kSeconds, 1, plain, states);
    if (!written.empty())
        return written;
    drivecache::Drive drive;
    const std::string again = drivecache::drive(" --seconds " + std::to_string(kSeconds) + flags + " --seed 1", true, drive);
    if (!again.empty())
        return again;
    const std::string bytes = drivecache::read_text(drive.recording);
    std::string       out;
    for (size_t at = 0; at + 6 <= bytes.size();) {
        const size_t size = 6 + static_cast<unsigned char>(bytes[at + 3]);
        const std::string packet = bytes.substr(at, size);
        out += packet;
        // A stamp field first: its length, 0xD3, then the big-endian time of week.
        if (packet.size() >= 14 && static_cast<unsigned char>(packet[5]) == 0xD3) {
            uint64_t bits = 0;
            for (int k = 0; k < 8; ++k)
                bits = bits << 8 | static_cast<unsigned char>(packet[6 + size_t(k)]);
            double tow;
            std::memcpy(&tow, &bits, sizeof tow);
            for (const Packet& p : packets)
                if (static_cast<unsigned char>(packet[2]) == p.set && std::fabs(tow - p.tow) < 1e-6)
                    out += packet;
        }
        at += size;
    }
    char path[] = "/tmp/tl-twice-XXXXXX";
    const int fd = ::mkstemp(path);
    if (fd < 0)
        return "no temporary file";
    ::close(fd);
    std::ofstream(path, std::ios::binary) << out;
    const bool opened = in.open(path, {});
    std::remove(path);
    return opened ? "" : "the recording with packets twice did not open";
}

// Packets recorded twice, each on its own (two sensor packets, one fix),
// are no step of a clock: counted as repeated, the replay completes and
// every epoch from 10 s after full navigation on is within its deviation or
// flagged. (Two or more in a row cannot be told from a step back by whole
// intervals that stays: the reader keeps only the first packet of a time.)
template<class Run>
void expect_twice_harmless(int rate, Run&& run)
{
    NORV_Data                       in, out;
    std::vector<replaytruth::State> states;
    const double                    t0 = replaytruth::kTow0;
    ASSERT_EQ(with_packets_twice(rate, {{0x80, t0 + 100.0}, {0x80, t0 + 117.0}, {0x81, t0 + 110.2}}, in, states), "");
    EXPECT_EQ(in.repeated_time_packet_count, 3u);
    ASSERT_EQ(run(in, kSeconds - 1.0, out), "");
    const replaytruth::Score first = replaytruth::score(out, states, 0);
    ASSERT_TRUE(first.full_navigation) << "never FULL_NAV";
    const imufaults::Verdict v = imufaults::judge(out, states, first.full_at + 10.0);
    EXPECT_GT(v.epochs, 5 * int(kSeconds - 2.0 - first.full_at - 10.0) - 2);
    EXPECT_LE(v.worst, imufaults::kSigmas) << v.worst_of << " at " << v.worst_at << " s";
}

}  // namespace timeback
