// Faults in the IMU records of a generated drive with changes of motion (the
// writer's --changes drive: a 0.15 rad/s turn ending at 55 s, braking from
// 65 s, a figure eight whose turn reverses at 95 s; the faults come in the
// figure eight's turn; the gaps straddle each change of motion), put into a
// recording
// read by the project's reader, and the replay's output held against the
// generator's truth on every epoch: each error within kSigmas of the
// deviation reported for it, or the epoch flagged for that quantity (its
// warning bit, or its record not valid).
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "simulations/replay_truth.h"

namespace imufaults {

constexpr double kSeconds = 125.0;  // the drive's length
constexpr double kSigmas  = 5.0;    // every quantity, every epoch, every row, both libraries

enum class Kind { NotANumber, Spike, Gap };

struct Fault
{
    const char* what;
    Kind        kind;
    double      at;       // s into the drive: the start of a run of bad records or of a gap, or a spike
    int         field;    // 0-2 delta angle x-z, 3-5 delta velocity x-z, 6 all six (not a number)
    double      size;     // rad/s or m/s^2 of a spike; NAN or INFINITY for bad fields
    double      seconds;  // how long the records are bad
};

// Every fault of the table in one place: runs of records with a field that
// is not a number (one field or all six), and one-sample spikes.
inline const std::vector<Fault>& table()
{
    static const std::vector<Fault> faults = {
        {"NaN in delta angle x for 0.2 s", Kind::NotANumber, 100.0, 0, NAN, 0.2},
        {"NaN in delta angle y for 0.2 s", Kind::NotANumber, 100.0, 1, NAN, 0.2},
        {"NaN in delta angle z for 0.2 s", Kind::NotANumber, 100.0, 2, NAN, 0.2},
        {"NaN in delta velocity x for 0.2 s", Kind::NotANumber, 100.0, 3, NAN, 0.2},
        {"NaN in delta velocity y for 0.2 s", Kind::NotANumber, 100.0, 4, NAN, 0.2},
        {"NaN in delta velocity z for 0.2 s", Kind::NotANumber, 100.0, 5, NAN, 0.2},
        {"Inf in delta angle z for 0.2 s", Kind::NotANumber, 100.0, 2, INFINITY, 0.2},
        {"-Inf in delta velocity x for 0.2 s", Kind::NotANumber, 100.0, 3, -INFINITY, 0.2},
        {"NaN in every field for 0.2 s", Kind::NotANumber, 100.0, 6, NAN, 0.2},
        {"NaN in delta velocity x for 1 s", Kind::NotANumber, 100.0, 3, NAN, 1.0},
        {"5 rad/s yaw spike", Kind::Spike, 100.0, 2, 5.0, 0},
        {"20 rad/s yaw spike", Kind::Spike, 100.0, 2, 20.0, 0},
        {"50 rad/s yaw spike", Kind::Spike, 100.0, 2, 50.0, 0},
        {"100 rad/s yaw spike", Kind::Spike, 100.0, 2, 100.0, 0},
        {"30 rad/s roll spike", Kind::Spike, 100.0, 0, 30.0, 0},
        {"50 m/s^2 forward spike", Kind::Spike, 100.0, 3, 50.0, 0},
        {"300 m/s^2 forward spike", Kind::Spike, 100.0, 3, 300.0, 0},
        {"500 m/s^2 down spike", Kind::Spike, 100.0, 5, 500.0, 0},
        // No record at all, from half a second before a change of motion on.
        {"1 s gap as the turn ends", Kind::Gap, 54.5, 6, 0, 1.0},
        {"2 s gap as the turn ends", Kind::Gap, 54.5, 6, 0, 2.0},
        {"5 s gap as the turn ends", Kind::Gap, 54.5, 6, 0, 5.0},
        {"1 s gap as the braking starts", Kind::Gap, 64.5, 6, 0, 1.0},
        {"2 s gap as the braking starts", Kind::Gap, 64.5, 6, 0, 2.0},
        {"5 s gap as the braking starts", Kind::Gap, 64.5, 6, 0, 5.0},
        {"1 s gap as the figure eight reverses", Kind::Gap, 94.5, 6, 0, 1.0},
        {"2 s gap as the figure eight reverses", Kind::Gap, 94.5, 6, 0, 2.0},
        {"5 s gap as the figure eight reverses", Kind::Gap, 94.5, 6, 0, 5.0},
    };
    return faults;
}

inline std::vector<Fault> of_kind(Kind kind)
{
    std::vector<Fault> out;
    for (const Fault& f : table())
        if (f.kind == kind)
            out.push_back(f);
    return out;
}

// What the result must count: records left out and milliseconds bridged;
// and the fault's start, before which nothing may be flagged.
struct Expected
{
    uint64_t rejected = 0;
    double   bridged_ms = 0;
    double   at = 0;  // s into the drive
};

// Puts the fault into `in` (the writer's drive at `rate` Hz).
inline Expected apply(NORV_Data& in, const Fault& f, double rate)
{
    Expected     e;
    e.at            = f.at;
    const double at = replaytruth::absolute(replaytruth::kTow0 + f.at);
    auto&        dt = in.sensor_delta_theta.entries;
    auto&        dv = in.sensor_delta_velocity.entries;
    switch (f.kind) {
    case Kind::NotANumber:
        for (size_t k = 0; k < dt.size(); ++k) {
            if (!(dt[k].first > at && dt[k].first <= at + f.seconds + 1e-6))
                continue;
            uint64_t bad = 0;
            for (int i = 0; i < 3; ++i) {
                if (f.field == i || f.field == 6) {
                    dt[k].second.delta_theta[static_cast<size_t>(i)] = static_cast<float>(f.size);
                    bad |= 1;
                }
                if (f.field == 3 + i || f.field == 6) {
                    dv[k].second.delta_velocity[static_cast<size_t>(i)] = static_cast<float>(f.size);
                    bad |= 2;
                }
            }
            e.rejected += (bad & 1) + (bad >> 1);
        }
        e.bridged_ms = 1000 * f.seconds;
        break;
    case Kind::Spike: {
        const auto k = static_cast<size_t>(
            std::find_if(dt.begin(), dt.end(), [at](const auto& x) { return x.first > at; }) - dt.begin());
        if (f.field < 3)
            dt[k].second.delta_theta[static_cast<size_t>(f.field)] += static_cast<float>(f.size / rate);
        else
            dv[k].second.delta_velocity[static_cast<size_t>(f.field - 3)] +=
                static_cast<float>(f.size / rate / 9.80665);  // records hold g*s
        e.rejected   = 1;
        e.bridged_ms = 1000 / rate;
        break;
    }
    case Kind::Gap: {
        auto drop = [&](auto& series) {
            series.erase(std::remove_if(series.begin(), series.end(),
                                        [&](const auto& x) { return x.first > at && x.first <= at + f.seconds + 1e-6; }),
                         series.end());
        };
        drop(dt);
        drop(dv);
        e.bridged_ms = 1000 * f.seconds;
        break;
    }
    }
    return e;
}

// Every epoch on a truth row from `from` s into the drive on: the worst
// error over its deviation among the epochs not flagged for the quantity,
// and how many epochs were flagged.
struct Verdict
{
    double      worst      = 0;
    const char* worst_of   = "";
    double      worst_at   = 0;
    int         epochs     = 0;
    int         flagged      = 0;  // epochs with any quantity flagged
    double      flagged_from = 0;  // s into the drive of the first one
    double      flagged_to   = 0;  // and of the last one

    void print(const std::string& what) const
    {
        std::printf("%s: worst unflagged error %.2f sigma (%s at %.1f s), %d of %d epochs flagged (%.1f s to "
                    "%.1f s)\n",
                    what.c_str(), worst, worst_of, worst_at, flagged, epochs, flagged_from, flagged_to);
    }
};

inline Verdict judge(const NORV_Data& o, const std::vector<replaytruth::State>& truth, double from)
{
    constexpr uint16_t kRollPitch = 0x0004, kHeading = 0x0008, kPosition = 0x0010, kVelocity = 0x0020;
    Verdict     v;
    const auto& llh = o.filter_position_llh.entries;
    const auto& vel = o.filter_velocity_ned.entries;
    const auto& eul = o.filter_euler_angles.entries;
    const auto& sp  = o.filter_position_llh_uncertainty.entries;
    const auto& sv  = o.filter_velocity_ned_uncertainty.entries;
    const auto& se  = o.filter_euler_angles_uncertainty.entries;
    const auto& st  = o.filter_status.entries;
    if (vel.size() != llh.size() || eul.size() != llh.size() || sp.size() != llh.size() || sv.size() != llh.size() ||
        se.size() != llh.size() || st.size() != llh.size())
        return v;
    for (const replaytruth::State& tr : truth) {
        const double rel = tr.tow - replaytruth::kTow0;
        if (rel < from)
            continue;
        const double t  = replaytruth::absolute(tr.tow);
        auto         it = std::lower_bound(llh.begin(), llh.end(), t,
                                           [](const auto& x, double y) { return x.first < y - 0.005; });
        if (it == llh.end() || std::fabs(it->first - t) > 0.005)
            continue;
        const size_t   k     = static_cast<size_t>(it - llh.begin());
        const uint16_t flags = st[k].second.status_flags;
        const auto&    p     = llh[k].second;
        const auto&    u     = vel[k].second;
        const auto&    a     = eul[k].second;
        const bool     pos_flagged = !p.valid_flags || (flags & kPosition);
        const bool     vel_flagged = !u.valid_flags || (flags & kVelocity);
        const bool     tilt_flagged = !a.valid_flags || (flags & kRollPitch);
        const bool     yaw_flagged  = tilt_flagged || (flags & kHeading);
        ++v.epochs;
        if (pos_flagged || vel_flagged || yaw_flagged) {
            if (v.flagged++ == 0)
                v.flagged_from = rel;
            v.flagged_to = rel;
        }
        auto ratio = [&](bool flagged, double error, double sigma, const char* what) {
            if (flagged)
                return;
            const double r = sigma > 0 ? std::fabs(error) / sigma : INFINITY;
            if (!(r <= v.worst)) {
                v.worst    = r;
                v.worst_of = what;
                v.worst_at = rel;
            }
        };
        const double north = (p.latitude - tr.lat) * replaytruth::kDegree * 6378137.0;
        const double east  = (p.longitude - tr.lon) * replaytruth::kDegree * 6378137.0 * std::cos(tr.lat * replaytruth::kDegree);
        ratio(pos_flagged, north, sp[k].second.north, "north");
        ratio(pos_flagged, east, sp[k].second.east, "east");
        ratio(pos_flagged, p.ellipsoid_height - tr.height, sp[k].second.down, "height");
        ratio(vel_flagged, u.north - tr.vn, sv[k].second.north, "north velocity");
        ratio(vel_flagged, u.east - tr.ve, sv[k].second.east, "east velocity");
        ratio(vel_flagged, u.down - tr.vd, sv[k].second.down, "down velocity");
        ratio(tilt_flagged, std::remainder(a.roll - tr.roll, 2 * M_PI), se[k].second.roll, "roll");
        ratio(tilt_flagged, std::remainder(a.pitch - tr.pitch, 2 * M_PI), se[k].second.pitch, "pitch");
        ratio(yaw_flagged, std::remainder(a.yaw - tr.yaw, 2 * M_PI), se[k].second.yaw, "heading");
    }
    return v;
}

// A replay's result against a row: the notice's counts, then every epoch
// from 10 s after FULL_NAV on within kSigmas or flagged, and none flagged
// before the fault (flagging every epoch would otherwise pass).
inline void expect_counted_and_covered(const NORV_Data& out, const std::vector<replaytruth::State>& states,
                                       const Expected& expected, const std::string& what)
{
    EXPECT_EQ(out.rejected_imu_record_count, expected.rejected);
    EXPECT_GE(out.bridged_imu_ms, expected.bridged_ms - 20);
    EXPECT_LE(out.bridged_imu_ms, expected.bridged_ms + 20);
    const replaytruth::Score first = replaytruth::score(out, states, 0);
    ASSERT_TRUE(first.full_navigation) << "never FULL_NAV";
    const Verdict v = judge(out, states, first.full_at + 10.0);
    replaytruth::score(out, states, first.full_at + 10.0).print(what.c_str());
    v.print(what);
    EXPECT_GT(v.epochs, 5 * int(kSeconds - 2.0 - first.full_at - 10.0) - 2);
    EXPECT_LE(v.worst, kSigmas) << v.worst_of << " at " << v.worst_at << " s";
    if (v.flagged > 0) {
        EXPECT_GE(v.flagged_from, expected.at) << "flagged before the fault";
    }
}

}  // namespace imufaults
