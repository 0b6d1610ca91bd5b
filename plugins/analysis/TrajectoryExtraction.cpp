/*
 * Turns a recording's position series into map tracks, with one function per source. Each function
 * picks a series, finds the first record that passes its start test, and hands thin three lambdas:
 * which samples are usable, how far one lies from the last kept point, and what to append. That
 * last point lives in the calling function and is moved by the append step, so each distance
 * depends on what was kept before. Track gathers the columns and finish moves them into the
 * result.
 */
#include "plugins/analysis/TrajectoryExtraction.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

constexpr double PI = 3.141592653589793;
constexpr double NaN = std::numeric_limits<double>::quiet_NaN();
// Flat-earth spacing of geodetic tracks, on a sphere of this radius.
constexpr double SPACING_RADIUS = 6378000.0;

namespace f = norv::data_filter;
namespace g = norv::data_gnss;
namespace a = norv::commands_aiding;

// Declared ahead because Track::position takes a reference to it; the body of position follows
// once the struct is complete.
struct Geodetic;

// The seven series being filled.
struct Track
{
    // Parallel columns: index i in each belongs to the same point, so a keep step must append
    // exactly one value to all seven, NaN where there is none.
    std::vector<double> time, latitude, longitude, height, heading, horizontal, vertical;

    // A kept point's position; `last` becomes it.
    void position(double t, double lat, double lon, double h, Geodetic& last);
    void reserve(size_t n)
    {
        for (auto* s : {&time, &latitude, &longitude, &height, &heading, &horizontal, &vertical})
            s->reserve(n);
    }
    MapTrajectory finish()
    {
        return MapTrajectory(std::move(time), std::move(latitude), std::move(longitude), std::move(height),
                             std::move(heading), std::move(horizontal), std::move(vertical), 2);
    }
};

// The record of a series nearest in time to t (a tie takes the earlier),
// walking from a cursor of the caller's. Before the first sample: none; at or
// after the last: the last.
template<class T>
const T* nearest(const Timeseries<T>& series, double t, size_t& cursor)
{
    const auto& e = series.entries;
    if (e.empty())
        return nullptr;
    size_t i = std::min(cursor, e.size() - 1);
    // Walking back first lets a cursor already past t recover; the forward walk then stops at the
    // first entry later than t, so entries equal to t are passed.
    while (i > 0 && e[i].first > t)
        --i;
    while (i < e.size() && !(e[i].first > t))
        ++i;
    if (i == e.size())
    {
        cursor = e.size() - 1;
        return &e.back().second;
    }
    if (i == 0)
        return nullptr;
    // With entries at 0, 1 and 2 and t = 1.4, i is 2; 0.6 < 0.4 fails, so entry 1 is picked. At t
    // = 1.5 the gaps are equal and the strict comparison still takes entry 1.
    const size_t pick = (e[i].first - t < t - e[i - 1].first) ? i : i - 1;
    cursor = pick;
    return &e[pick].second;
}

// Thinning: keep a usable sample at least `spacing` from the last kept one,
// and the last sample of the series when usable. Geodetic distance on the
// flat earth of SPACING_RADIUS; earth-centred distance in a straight line.
template<class T, class Usable, class Distance, class Keep>
void thin(const Timeseries<T>& series, size_t start, double spacing, Usable usable, Distance distance, Keep keep)
{
    const auto& e = series.entries;
    for (size_t i = start; i < e.size(); ++i)
    {
        if (!usable(e[i].second))
            continue;
        // A spacing of 0 keeps each usable sample whose distance is a number. If the final record
        // is unusable, the track ends at the last sample kept before it.
        if (distance(e[i].second) >= spacing || i == e.size() - 1)
            keep(e[i].first, e[i].second);
    }
}

// Gives the series size when no record passes; thin then visits nothing and the track stays empty,
// even with validOnly false.
template<class T, class Start>
size_t firstStart(const Timeseries<T>& series, Start isStart)
{
    size_t i = 0;
    while (i < series.entries.size() && !isStart(series.entries[i].second))
        ++i;
    return i;
}

struct Geodetic
{
    double lat = 0.0, lon = 0.0;
    double distanceTo(double latitude, double longitude) const
    {
        const double north = (latitude - lat) * PI / 180.0 * SPACING_RADIUS;
        // Meridians converge, so east is scaled by the cosine of the kept point's latitude: 0.001
        // degrees is about 111.3 m north, but about 55.7 m east at latitude 60.
        const double east = (longitude - lon) * PI / 180.0 * SPACING_RADIUS * std::cos(lat * PI / 180.0);
        return std::sqrt(north * north + east * east);
    }
};

struct Cartesian
{
    double x = 0.0, y = 0.0, z = 0.0;
    double distanceTo(const norv::Vector3d& p) const
    {
        const double dx = p[0] - x, dy = p[1] - y, dz = p[2] - z;
        return std::sqrt(dx * dx + dy * dy + dz * dz);
    }
};

void Track::position(double t, double lat, double lon, double h, Geodetic& last)
{
    last = {lat, lon};
    time.push_back(t);
    latitude.push_back(lat);
    longitude.push_back(lon);
    height.push_back(h);
}

// Unlike Track::position, this leaves the last kept point alone: ECEF tracks measure spacing with
// Cartesian, which their keep step sets itself.
void appendGeodetic(Track& track, double time, const norv::Vector3d& p)
{
    double lat, lon, h;
    geodetic_converter::GeodeticConverter::ecef2Geodetic(p[0], p[1], p[2], &lat, &lon, &h);
    track.time.push_back(time);
    track.latitude.push_back(lat);
    track.longitude.push_back(lon);
    track.height.push_back(h);
}

} // namespace

MapTrajectory extract_trajectory_from_filter_data(std::shared_ptr<NORV_Data> data, double spacing, bool validOnly)
{
    if (!data || (data->filter_position_llh.entries.empty() && data->filter_ecef_pos.entries.empty()))
        return MapTrajectory();
    const NORV_Data& m = *data;
    Track track;
    size_t eulerCursor = 0;
    size_t uncertaintyCursor = 0;
    // The cursors outlive each call, so with points arriving in time order a look-up resumes where
    // the previous one ended.
    const auto attach = [&](double time) {
        const f::EulerAngles* euler = nearest(m.filter_euler_angles, time, eulerCursor);
        // Yaw is turned from radians into degrees, pi / 2 giving 90. A point earlier than the
        // first Euler record gets NaN.
        track.heading.push_back(euler && euler->valid_flags != 0 ? static_cast<double>(euler->yaw) * 180.0 / PI : NaN);
        const f::PositionLlhUncertainty* u = nearest(m.filter_position_llh_uncertainty, time, uncertaintyCursor);
        const bool known = u && u->valid_flags != 0;
        // Root of the summed squares: 3 north and 4 east give 5.
        track.horizontal.push_back(known ? std::sqrt(double(u->north) * u->north + double(u->east) * u->east) : NaN);
        track.vertical.push_back(known ? std::fabs(double(u->down)) : NaN);
    };
    // The ECEF series is used only when the LLH one has no records at all; LLH records that are
    // all invalid give an empty track, not a switch.
    if (!m.filter_position_llh.entries.empty())
    {
        const auto& series = m.filter_position_llh;
        track.reserve(series.entries.size());
        Geodetic last;
        thin(series, firstStart(series, [](const f::PositionLlh& r) { return r.valid_flags != 0; }), spacing,
             [&](const f::PositionLlh& r) {
                 // The start test only fixes where the track begins: later records with zero flags
                 // still pass when validOnly is false. A position of exactly 0, 0, 0 is dropped in
                 // both modes.
                 return !(validOnly && r.valid_flags == 0)
                     && !(r.latitude == 0.0 && r.longitude == 0.0 && r.ellipsoid_height == 0.0);
             },
             [&](const f::PositionLlh& r) { return last.distanceTo(r.latitude, r.longitude); },
             [&](double time, const f::PositionLlh& r) {
                 track.position(time, r.latitude, r.longitude, r.ellipsoid_height, last);
                 attach(time);
             });
        return track.finish();
    }
    const auto& series = m.filter_ecef_pos;
    track.reserve(series.entries.size());
    Cartesian last;
    thin(series, firstStart(series, [](const f::EcefPos& r) { return r.valid_flags != 0; }), spacing,
         [&](const f::EcefPos& r) {
             const auto& p = r.position_ecef;
             return !(validOnly && r.valid_flags == 0) && !(p[0] == 0.0 && p[1] == 0.0 && p[2] == 0.0);
         },
         [&](const f::EcefPos& r) { return last.distanceTo(r.position_ecef); },
         [&](double time, const f::EcefPos& r) {
             last = {r.position_ecef[0], r.position_ecef[1], r.position_ecef[2]};
             appendGeodetic(track, time, r.position_ecef);
             attach(time);
         });
    return track.finish();
}

MapTrajectory extract_trajectory_from_gnss_data(std::shared_ptr<NORV_Data> data, GNSSID receiver, double spacing,
                                                bool validOnly)
{
    // The receiver indexes the per-receiver series below, so its range is checked before either is
    // touched.
    if (!data || receiver < 0 || receiver >= NORV_DATA_GNSS_RECEIVERS)
        return MapTrajectory();
    const NORV_Data& m = *data;
    const auto& llh = m.gnss_pos_llh[receiver];
    const auto& ecef = m.gnss_pos_ecef[receiver];
    if (llh.entries.empty() && ecef.entries.empty())
        return MapTrajectory();
    Track track;
    if (!llh.entries.empty())
    {
        track.reserve(llh.entries.size());
        Geodetic last;
        // Bit 0x1 is enough to start, but validOnly also needs 0x4: a record with flags 0x1 can
        // start the walk and still be skipped, while 0x5 is kept.
        thin(llh, firstStart(llh, [](const g::PosLlh& r) { return (r.valid_flags & 0x1) != 0; }), spacing,
             [&](const g::PosLlh& r) { return !(validOnly && ((r.valid_flags & 0x1) == 0 || (r.valid_flags & 0x4) == 0)); },
             [&](const g::PosLlh& r) { return last.distanceTo(r.latitude, r.longitude); },
             [&](double time, const g::PosLlh& r) {
                 track.position(time, r.latitude, r.longitude, r.ellipsoid_height, last);
                 track.heading.push_back(NaN);
                 track.horizontal.push_back(r.horizontal_accuracy);
                 track.vertical.push_back(r.vertical_accuracy);
             });
        return track.finish();
    }
    track.reserve(ecef.entries.size());
    Cartesian last;
    thin(ecef, firstStart(ecef, [](const g::PosEcef& r) { return (r.valid_flags & 0x1) != 0; }), spacing,
         [&](const g::PosEcef& r) { return !(validOnly && (r.valid_flags & 0x1) == 0); },
         [&](const g::PosEcef& r) { return last.distanceTo(r.x); },
         [&](double time, const g::PosEcef& r) {
             last = {r.x[0], r.x[1], r.x[2]};
             appendGeodetic(track, time, r.x);
             track.heading.push_back(NaN);
             // The record's one accuracy figure fills both columns.
             track.horizontal.push_back(r.x_accuracy);
             track.vertical.push_back(r.x_accuracy);
         });
    return track.finish();
}

MapTrajectory extract_trajectory_from_aiding_data(std::shared_ptr<NORV_Data> data, double spacing, bool validOnly)
{
    if (!data || data->aiding_pos_llh.entries.empty())
        return MapTrajectory();
    const auto& series = data->aiding_pos_llh;
    Track track;
    track.reserve(series.entries.size());
    Geodetic last;
    // Any flag starts the walk, but validOnly needs 0x1 or 0x2: flags of 0x4 alone are then
    // skipped, while 0x2 passes.
    thin(series, firstStart(series, [](const a::PosLlh& r) { return r.valid_flags != 0; }), spacing,
         [&](const a::PosLlh& r) {
             return !(validOnly && (r.valid_flags & 0x3) == 0)
                 && !(r.latitude == 0.0 && r.longitude == 0.0 && r.height == 0.0);
         },
         [&](const a::PosLlh& r) { return last.distanceTo(r.latitude, r.longitude); },
         [&](double time, const a::PosLlh& r) {
             track.position(time, r.latitude, r.longitude, r.height, last);
             track.heading.push_back(NaN);
             const double n = r.uncertainty[0], e = r.uncertainty[1];
             track.horizontal.push_back(std::sqrt(n * n + e * e));
             track.vertical.push_back(r.uncertainty[2]);
         });
    return track.finish();
}
