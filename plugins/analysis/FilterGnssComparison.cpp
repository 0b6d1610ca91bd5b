// "NEU Pos", "2D Pos" and "NED Vel" of the Filter group: the filter's
// solution of every recording of an entry over the GNSS receivers and the
// external aiding inputs of the recordings read from files, all relative to
// one reference point (the first filter position met).
#include "plugins/analysis/Analysis.h"
#include "plugins/analysis/DataPlot.h"
#include "plugins/analysis/TrajectoryExtraction.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <sstream>

namespace View {

namespace {

using Widget::DataPlotState;
using Widget::MultiDataPlotState;
using Widget::SeriesValues;

// Gathers positions and velocities per recording and source into Lists, then turns them into plot
// lines and finally into up to three group entries. One Reference is carried across the loop over
// recordings, so their north and east values share an origin. Within a recording the filter comes
// first: it may set that reference, and without filter data the recording's other sources are not
// drawn. Positions and velocities are judged separately, so one can appear without the other.
constexpr double PI = 3.141592653589793;
// Local north and east on a sphere of this radius.
constexpr double LOCAL_RADIUS = 6378100.0;

// Sources in legend order; colour = PLOT_COLORS[(4k + offset) % 11].
enum SourceIndex { FILTER = 0, GNSS1 = 1, GNSS2 = 2, EXT_GNSS = 3, AIDING = 4, SOURCES = 5 };
// The receiver is read for GNSS1, GNSS2 and EXT_GNSS only; in the other two rows it has no effect.
struct SourceRow
{
    const char* legendPrefix;
    GNSSID      receiver;
};
// Indexed by SourceIndex, so the rows must keep the order of that enum. The prefix ends in an open
// bracket that is closed after the recording's display name.
constexpr SourceRow SOURCE_ROWS[SOURCES] = {
    {"Filter (", GNSS_ID_0}, {"GNSS1 (", GNSS_ID_0}, {"GNSS2 (", GNSS_ID_1},
    {"EXTERNAL GNSS1 (", GNSS_ID_3}, {"AIDING (", GNSS_ID_0},
};
static_assert(std::size(SOURCE_ROWS) == SOURCES, "one row per source");
// Recording k starts at colour 4k: for k = 2, GNSS2 gets 8 + 2 = 10, and EXT_GNSS gets 11, which
// wraps to 0 in a palette of 11.
constexpr size_t COLOURS_PER_RECORDING = 4;

// The flags turn true only once a sample at or after the start is stored, so a source whose data
// all lie earlier counts as having none.
struct Lists
{
    SeriesValues posTime, north, east, altitude;
    SeriesValues velTime, vn, ve, vd;
    bool position = false;
    bool velocity = false;
};

// Needs its own flag, because latitude 0 and longitude 0 are a valid position.
struct Reference
{
    bool   set = false;
    double lat0 = 0.0, lon0 = 0.0;
};

// Flat approximation around the reference: 0.001 degrees of latitude is about 111.3 m north, and
// with the reference at latitude 60 the same step in longitude is about 55.7 m east. The cosine is
// taken once, at the reference, for all points. Altitude is stored as it comes, not relative to
// the reference.
void appendPositions(const MapTrajectory& t, double start, const Reference& ref, Lists& l)
{
    // The shortest of the four vectors sets the count, so uneven ones are not read past their end.
    const size_t n = std::min({t.time.size(), t.latitude.size(), t.longitude.size(), t.height.size()});
    const double cosLat0 = std::cos(ref.lat0 * PI / 180.0);
    for (size_t i = 0; i < n; ++i)
    {
        // Written as a negated comparison so that a NaN time is skipped as well.
        if (!(t.time[i] >= start))
            continue;
        l.posTime.push_back(t.time[i] - start);
        l.north.push_back((t.latitude[i] - ref.lat0) * PI / 180.0 * LOCAL_RADIUS);
        l.east.push_back((t.longitude[i] - ref.lon0) * PI / 180.0 * LOCAL_RADIUS * cosLat0);
        l.altitude.push_back(t.height[i]);
        l.position = true;
    }
}

// The record types lay out their velocity differently, so the caller passes a function that fills
// v in the order north, east, down.
template<class T, class Values>
void appendVelocities(const Timeseries<T>& series, double start, Values values, Lists& l)
{
    for (const auto& e : series.entries)
    {
        if (!(e.first >= start))
            continue;
        double v[3];
        values(e.second, v);
        l.velTime.push_back(e.first - start);
        l.vn.push_back(v[0]);
        l.ve.push_back(v[1]);
        l.vd.push_back(v[2]);
        l.velocity = true;
    }
}

// Copies both vectors on purpose: one time vector serves several plots, and north and east are
// used again in the 2D plot.
void addSeries(DataPlotState& plot, const std::string& name, size_t colour, const SeriesValues& x,
               const SeriesValues& y)
{
    DataPlotState::AxisSetup s;
    s.label = name;
    s.color = Analysis::PLOT_COLORS[colour % std::size(Analysis::PLOT_COLORS)];
    s.weight = 1.0f;
    s.xValues = x;
    s.yValues = y;
    plot.axisSetups.push_back(std::move(s));
}

template<class V>
void vector3(const V& v, double (&out)[3])
{
    for (int i = 0; i < 3; ++i)
        out[i] = v[i];
}

} // namespace

void Analysis::plotFilterGnssComparison(const Entry& entry, Widget::PlottableGroupState& group, double timeBase)
{
    if (!entry || entry->data.empty())
        return;
    std::ostringstream identifier;
    identifier << static_cast<const void*>(entry.get());
    const std::string id = identifier.str();

    // Northing, easting, altitude and the 2D plot; north, east and down velocity.
    std::array<DataPlotState, 4> pos;
    std::array<DataPlotState, 3> vel;
    Reference ref;
    bool anyPosition = false;
    bool anyVelocity = false;
    std::vector<const NORV_Data*> seen;

    for (size_t k = 0; k < entry->data.size(); ++k)
    {
        const std::shared_ptr<NORV_Data>& model = entry->data[k];
        // A model held twice by a comparison is drawn once. Colours still follow its position k in
        // the list, so a skipped model leaves a gap in them.
        if (!model || std::find(seen.begin(), seen.end(), model.get()) != seen.end())
            continue;
        seen.push_back(model.get());
        const NORV_Data& m = *model;

        const MapTrajectory filter = extract_trajectory_from_filter_data(model, 0.0, false);
        Lists lists[SOURCES];
        // The reference is the first point of the first filter track with a point at or after the start.
        if (!ref.set)
        {
            // A track that ends before the start cannot set the reference. One that reaches it
            // supplies its very first point, even if that lies earlier: with a start of 10 and a
            // track from 5 on, the origin is the position at 5.
            const bool reaches = std::any_of(filter.time.begin(), filter.time.end(),
                                             [&](double t) { return t >= timeBase; });
            if (reaches && !filter.latitude.empty() && !filter.longitude.empty())
                ref = {true, filter.latitude.front(), filter.longitude.front()};
        }
        // Until a reference exists no positions are collected, so a recording ahead of the first
        // usable filter track gets no position lines.
        if (ref.set)
            appendPositions(filter, timeBase, ref, lists[FILTER]);
        appendVelocities(m.filter_velocity_ned, timeBase,
                         [](const norv::data_filter::VelocityNed& r, double (&v)[3]) {
                             v[0] = r.north;
                             v[1] = r.east;
                             v[2] = r.down;
                         },
                         lists[FILTER]);
        // Simulation outputs have no receivers or aiding inputs of their own.
        if (m.origin == 1)
        {
            MapTrajectory tracks[SOURCES];
            for (int s : {GNSS1, GNSS2, EXT_GNSS})
            {
                const GNSSID g = SOURCE_ROWS[s].receiver;
                // A receiver with neither kind of time record is not extracted; its track stays
                // empty and adds no points.
                if (!m.gnss_shared_gps_timestamp[g].entries.empty() || !m.gnss_gps_time[g].entries.empty())
                    tracks[s] = extract_trajectory_from_gnss_data(model, g, 0.0, false);
            }
            tracks[AIDING] = extract_trajectory_from_aiding_data(model, 0.0, false);
            for (int s : {GNSS1, GNSS2, EXT_GNSS, AIDING})
                if (ref.set)
                    appendPositions(tracks[s], timeBase, ref, lists[s]);
            // Velocities need no reference point, so they are collected even when no position
            // could be.
            for (int s : {GNSS1, GNSS2, EXT_GNSS})
                appendVelocities(m.gnss_vel_ned[SOURCE_ROWS[s].receiver], timeBase,
                                 [](const norv::data_gnss::VelNed& r, double (&v)[3]) { vector3(r.v, v); }, lists[s]);
            appendVelocities(m.aiding_vel_ned, timeBase,
                             [](const norv::commands_aiding::VelNed& r, double (&v)[3]) { vector3(r.velocity, v); },
                             lists[AIDING]);
        }

        // Lines only for a recording whose filter has them, the filter first.
        const size_t base = COLOURS_PER_RECORDING * k;
        // The member pointer picks the position or the velocity flag, which lets one loop serve
        // both kinds of plot. The result tells whether lines were added.
        const auto addLines = [&](bool Lists::*seen, auto&& add) {
            if (!(lists[FILTER].*seen))
                return false;
            for (int s = FILTER; s < SOURCES; ++s)
                if (lists[s].*seen)
                    add(lists[s], SOURCE_ROWS[s].legendPrefix + m.display_name + ")", base + s);
            return true;
        };
        // The |= evaluates its right side each time; a short-circuiting || would stop drawing
        // after the first recording with positions.
        anyPosition |= addLines(&Lists::position, [&](const Lists& l, const std::string& name, size_t colour) {
            addSeries(pos[0], name, colour, l.posTime, l.north);
            addSeries(pos[1], name, colour, l.posTime, l.east);
            addSeries(pos[2], name, colour, l.posTime, l.altitude);
            // East is the x axis and north the y axis here, unlike the three plots over time.
            addSeries(pos[3], name, colour, l.east, l.north);
        });
        anyVelocity |= addLines(&Lists::velocity, [&](const Lists& l, const std::string& name, size_t colour) {
            addSeries(vel[0], name, colour, l.velTime, l.vn);
            addSeries(vel[1], name, colour, l.velTime, l.ve);
            addSeries(vel[2], name, colour, l.velTime, l.vd);
        });
    }

    const auto titled = [&](DataPlotState& p, const char* title, const char* x, const char* y) {
        // ImGui does not show what follows ##, so the entry's address keeps equal titles of
        // different entries apart without being visible.
        p.title = title + id;
        p.xLabel = x;
        p.yLabel = y;
    };
    if (anyPosition)
    {
        titled(pos[0], "Northing (wrt initial filter pos)##", "Runtime (s)", "m");
        titled(pos[1], "Easting (wrt initial filter pos)##", "Runtime (s)", "m");
        titled(pos[2], "Altitude##", "Runtime (s)", "m");
        titled(pos[3], "Northing/Easting##", "East (m)", "North (m)");
        // One metre is to look the same on both axes, so the track keeps its shape.
        pos[3].equalAspect = true;
        auto neu = std::make_shared<MultiDataPlotState>();
        // Moves the first three plots only; the fourth is moved into its own entry below.
        for (int i = 0; i < 3; ++i)
            neu->plots.push_back(std::move(pos[i]));
        group.entries.push_back({neu, "NEU Pos"});
        group.entries.push_back({std::make_shared<DataPlotState>(std::move(pos[3])), "2D Pos"});
    }
    // Independent of the position block: a filter with velocities but no usable position still
    // gets this entry.
    if (anyVelocity)
    {
        titled(vel[0], "North Velocity##", "Runtime (s)", "m/s");
        titled(vel[1], "East Velocity##", "Runtime (s)", "m/s");
        titled(vel[2], "Down Velocity##", "Runtime (s)", "m/s");
        auto ned = std::make_shared<MultiDataPlotState>();
        for (auto& p : vel)
            ned->plots.push_back(std::move(p));
        group.entries.push_back({ned, "NED Vel"});
    }
}

} // namespace View
