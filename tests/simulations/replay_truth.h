// A replay's output held against the trajectory generator's truth: the
// generator writes a recording and its states (position, attitude, NED
// velocity at the 5 Hz fix epochs; once per drive, simulations/drive_cache.h),
// the caller replays it, and every output
// epoch on a truth row from a time on is scored: its errors, and each error
// over the deviation the filter reported for it.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "recording/norv_data.h"
#include "recording/norv_data_time.h"
#include "simulations/drive_cache.h"

namespace replaytruth {

constexpr double   kTow0   = 200000.0;  // the writer's first time of week
constexpr uint16_t kWeek   = 2300;
constexpr double   kDegree = M_PI / 180;

inline double absolute(double tow)
{
    return recording::gpsSeconds(kWeek, tow);
}

struct State
{
    double tow, lat, lon, height, roll, pitch, yaw, vn, ve, vd;
};

// Writes a drive (the writer's flags, e.g. " --imu-rate 50"), or takes it
// from the drive cache, and reads it and its states: "" or what failed.
inline std::string write_drive(const std::string& flags, double seconds, int seed, NORV_Data& in,
                               std::vector<State>& states)
{
    drivecache::Drive drive;
    const std::string written = drivecache::drive(" --seconds " + std::to_string(seconds) + flags + " --seed " +
                                                      std::to_string(seed),
                                                  true, drive);
    if (!written.empty())
        return written;
    if (!in.open(drive.recording, {}))
        return "the recording " + drive.recording + " did not open";
    states.clear();
    std::ifstream file(drive.states, std::ios::binary);
    for (State row; file.read(reinterpret_cast<char*>(&row), sizeof row);)
        states.push_back(row);
    return states.empty() ? "no truth rows in " + drive.states : "";
}

// Keeps only the first broadcast orbits and ionosphere terms of every
// receiver, as a receiver that sends them once at the start.
inline void keep_first_broadcast(NORV_Data& d)
{
    auto first = [](auto& series) {
        for (auto& s : series)
            if (s.entries.size() > 1)
                s.entries.resize(1);
    };
    first(d.gnss_gps_ephemeris);
    first(d.gnss_galileo_ephemeris);
    first(d.gnss_glo_ephemeris);
    first(d.gnss_gps_iono_corr);
}

// Whether two replays' positions differ anywhere.
inline bool positions_differ(const NORV_Data& a, const NORV_Data& b)
{
    const auto& x = a.filter_position_llh.entries;
    const auto& y = b.filter_position_llh.entries;
    if (x.size() != y.size())
        return true;
    for (size_t k = 0; k < x.size(); ++k)
        if (x[k].second.latitude != y[k].second.latitude || x[k].second.longitude != y[k].second.longitude ||
            x[k].second.ellipsoid_height != y[k].second.ellipsoid_height)
            return true;
    return false;
}

// Worst error of each quantity and worst error over its reported deviation.
struct Score
{
    double horizontal = 0, height = 0, velocity = 0, roll = 0, pitch = 0, yaw = 0;  // m, m, m/s, deg
    double ratio      = 0;  // worst |error| / sigma over every axis and epoch
    const char* ratio_of = "";
    double ratio_at   = 0;  // seconds from the drive's start
    int    epochs     = 0;
    bool   full_navigation = false;
    double full_at    = 0;  // seconds from the drive's start

    void print(const char* what) const
    {
        std::printf("%s: horizontal %.3f m, height %.3f m, velocity %.3f m/s, roll %.3f, pitch %.3f, heading %.3f "
                    "deg; worst error %.2f sigma (%s at %.1f s) over %d epochs, FULL_NAV at %.1f s\n",
                    what, horizontal, height, velocity, roll, pitch, yaw, ratio, ratio_of, ratio_at, epochs, full_at);
    }
};

// Scores every output epoch on a truth row from `from` seconds of the drive
// on. Epochs stamped 5 ms or more off a row are not scored; a row with no
// output epoch, or one whose solution or deviations are flagged invalid,
// counts as a failure through Score::epochs.
inline Score score(const NORV_Data& o, const std::vector<State>& truth, double from)
{
    Score s;
    const auto& status = o.filter_status.entries;
    auto        full   = std::find_if(status.begin(), status.end(), [](const auto& e) {
        return e.second.filter_state == norv::data_filter::FilterMode::FULL_NAV;
    });
    if (full == status.end())
        return s;
    s.full_navigation = true;
    s.full_at         = full->first - absolute(kTow0);
    const auto& llh   = o.filter_position_llh.entries;
    const auto& vel   = o.filter_velocity_ned.entries;
    const auto& eul   = o.filter_euler_angles.entries;
    const auto& sp    = o.filter_position_llh_uncertainty.entries;
    const auto& sv    = o.filter_velocity_ned_uncertainty.entries;
    const auto& se    = o.filter_euler_angles_uncertainty.entries;
    if (vel.size() != llh.size() || eul.size() != llh.size() || sp.size() != llh.size() || sv.size() != llh.size() ||
        se.size() != llh.size())
        return s;
    auto ratio = [&s](double error, double sigma, const char* what, double at) {
        const double r = sigma > 0 ? std::fabs(error) / sigma : INFINITY;
        if (r > s.ratio) {
            s.ratio    = r;
            s.ratio_of = what;
            s.ratio_at = at;
        }
    };
    for (const State& tr : truth) {
        const double rel = tr.tow - kTow0;
        if (rel < from)
            continue;
        const double t  = absolute(tr.tow);
        auto         it = std::lower_bound(llh.begin(), llh.end(), t,
                                           [](const auto& x, double y) { return x.first < y - 0.005; });
        if (it == llh.end() || std::fabs(it->first - t) > 0.005)
            continue;
        const size_t k = static_cast<size_t>(it - llh.begin());
        const auto&  p = llh[k].second;
        const auto&  v = vel[k].second;
        const auto&  e = eul[k].second;
        const double north = (p.latitude - tr.lat) * kDegree * 6378137.0;
        const double east  = (p.longitude - tr.lon) * kDegree * 6378137.0 * std::cos(tr.lat * kDegree);
        const double up    = p.ellipsoid_height - tr.height;
        const double dv[3] = {v.north - tr.vn, v.east - tr.ve, v.down - tr.vd};
        const double da[3] = {std::remainder(e.roll - tr.roll, 2 * M_PI), std::remainder(e.pitch - tr.pitch, 2 * M_PI),
                              std::remainder(e.yaw - tr.yaw, 2 * M_PI)};
        s.horizontal = std::max(s.horizontal, std::hypot(north, east));
        s.height     = std::max(s.height, std::fabs(up));
        s.velocity   = std::max(s.velocity, std::sqrt(dv[0] * dv[0] + dv[1] * dv[1] + dv[2] * dv[2]));
        s.roll       = std::max(s.roll, std::fabs(da[0]) / kDegree);
        s.pitch      = std::max(s.pitch, std::fabs(da[1]) / kDegree);
        s.yaw        = std::max(s.yaw, std::fabs(da[2]) / kDegree);
        ratio(north, sp[k].second.north, "north", rel);
        ratio(east, sp[k].second.east, "east", rel);
        ratio(up, sp[k].second.down, "height", rel);
        ratio(dv[0], sv[k].second.north, "north velocity", rel);
        ratio(dv[1], sv[k].second.east, "east velocity", rel);
        ratio(dv[2], sv[k].second.down, "down velocity", rel);
        ratio(da[0], se[k].second.roll, "roll", rel);
        ratio(da[1], se[k].second.pitch, "pitch", rel);
        ratio(da[2], se[k].second.yaw, "heading", rel);
        if (p.valid_flags && v.valid_flags && e.valid_flags)
            ++s.epochs;
    }
    return s;
}

// Every truth row from `from` seconds of the drive on, one verdict each: the
// output epoch on it (missing when none is stamped within 5 ms), whether its
// solution is flagged valid, and its worst error over the deviation reported
// for it on any axis.
struct Verdict
{
    double at       = 0;  // seconds from the drive's start
    bool   present  = false;
    bool   valid    = false;
    double ratio    = 0;
    const char* of  = "";
};

inline std::vector<Verdict> verdicts(const NORV_Data& o, const std::vector<State>& truth, double from)
{
    std::vector<Verdict> out;
    const auto& llh = o.filter_position_llh.entries;
    const auto& vel = o.filter_velocity_ned.entries;
    const auto& eul = o.filter_euler_angles.entries;
    const auto& sp  = o.filter_position_llh_uncertainty.entries;
    const auto& sv  = o.filter_velocity_ned_uncertainty.entries;
    const auto& se  = o.filter_euler_angles_uncertainty.entries;
    const bool  aligned = vel.size() == llh.size() && eul.size() == llh.size() && sp.size() == llh.size() &&
                         sv.size() == llh.size() && se.size() == llh.size();
    for (const State& tr : truth) {
        Verdict v;
        v.at = tr.tow - kTow0;
        if (v.at < from)
            continue;
        const double t  = absolute(tr.tow);
        auto         it = std::lower_bound(llh.begin(), llh.end(), t,
                                           [](const auto& x, double y) { return x.first < y - 0.005; });
        if (aligned && it != llh.end() && std::fabs(it->first - t) <= 0.005) {
            const size_t k = static_cast<size_t>(it - llh.begin());
            const auto&  p = llh[k].second;
            const auto&  w = vel[k].second;
            const auto&  e = eul[k].second;
            v.present      = true;
            v.valid        = p.valid_flags && w.valid_flags && e.valid_flags;
            const double error[9] = {(p.latitude - tr.lat) * kDegree * 6378137.0,
                                     (p.longitude - tr.lon) * kDegree * 6378137.0 * std::cos(tr.lat * kDegree),
                                     p.ellipsoid_height - tr.height,
                                     w.north - tr.vn,
                                     w.east - tr.ve,
                                     w.down - tr.vd,
                                     std::remainder(e.roll - tr.roll, 2 * M_PI),
                                     std::remainder(e.pitch - tr.pitch, 2 * M_PI),
                                     std::remainder(e.yaw - tr.yaw, 2 * M_PI)};
            const double sigma[9] = {sp[k].second.north, sp[k].second.east, sp[k].second.down,
                                     sv[k].second.north, sv[k].second.east, sv[k].second.down,
                                     se[k].second.roll,  se[k].second.pitch, se[k].second.yaw};
            static const char* const names[9] = {"north", "east", "height", "north velocity", "east velocity",
                                                 "down velocity", "roll", "pitch", "heading"};
            for (int i = 0; i < 9; ++i) {
                const double r = sigma[i] > 0 ? std::fabs(error[i]) / sigma[i] : INFINITY;
                if (!(r <= v.ratio)) {
                    v.ratio = r;
                    v.of    = names[i];
                }
            }
        }
        out.push_back(v);
    }
    return out;
}

}  // namespace replaytruth
