// The dual-antenna views: the heading solution's status as recorded by the
// unit or written by a simulation ("Dual Antenna", Filter group), and the
// horizontal distance between the two receivers' positions ("Ant Distance",
// GNSS group).
#include "plugins/analysis/RecordingPlots.h"

namespace View {

using namespace RecordingPlots;

namespace {

namespace g = norv::data_gnss;

constexpr double DEGREES = 180.0 / 3.141592653589793;
constexpr double WGS84_A = 6378137.0;
constexpr double WGS84_E2 = 0.00669437999014;
constexpr double WGS84_ONE_MINUS_E2 = 0.99330562000986;

struct Ecef
{
    double x, y, z;
};

Ecef earthCentred(const g::PosLlh& r)
{
    const double phi = r.latitude / DEGREES;
    const double lambda = r.longitude / DEGREES;
    const double h = r.ellipsoid_height;
    const double n = WGS84_A / std::sqrt(1.0 - WGS84_E2 * std::sin(phi) * std::sin(phi));
    return {(n + h) * std::cos(phi) * std::cos(lambda), (n + h) * std::cos(phi) * std::sin(lambda),
            (n * WGS84_ONE_MINUS_E2 + h) * std::sin(phi)};
}

Ecef earthCentred(const g::PosEcef& r) { return {r.x[0], r.x[1], r.x[2]}; }

// Horizontal length of p1 - p2 in the local level frame at p1.
double horizontalDistance(const Ecef& p1, const Ecef& p2)
{
    const double dx = p1.x - p2.x, dy = p1.y - p2.y, dz = p1.z - p2.z;
    double lat, lon, h;
    geodetic_converter::GeodeticConverter::ecef2Geodetic(p1.x, p1.y, p1.z, &lat, &lon, &h);
    const double phi = lat / DEGREES, lambda = lon / DEGREES;
    const double north = -std::sin(phi) * std::cos(lambda) * dx - std::sin(phi) * std::sin(lambda) * dy +
                         std::cos(phi) * dz;
    const double east = -std::sin(lambda) * dx + std::cos(lambda) * dy;
    return std::sqrt(north * north + east * east);
}

// Receiver 2's record nearest to t of the two that bracket it (the earlier
// on a tie), walking from a cursor of our own: the model's look-up cursor
// belongs to whoever else reads it. -1 when t is not bracketed.
template<class T>
long bracketing(const std::vector<std::pair<double, T>>& e, double t, size_t& cursor)
{
    size_t i = std::min(cursor, e.size() - 1);
    while (i > 0 && e[i].first > t)
        --i;
    while (i + 1 < e.size() && !(e[i + 1].first > t))
        ++i;
    // i: the last record at or before t, when there is one.
    if (e[i].first > t || i + 1 == e.size())
        return -1;
    const size_t pick = (e[i + 1].first - t < t - e[i].first) ? i + 1 : i;
    cursor = pick;
    return long(pick);
}

// Distances of receiver 1's records to receiver 2's matched ones.
template<class T>
void distances(const Timeseries<T>& first, const Timeseries<T>& second, double timeBase, SeriesValues& x,
               SeriesValues& y)
{
    const auto& a = first.entries;
    const auto& b = second.entries;
    size_t start = 0;
    // Passed over: records both before the time base and not valid.
    while (start < a.size() && a[start].first < timeBase && a[start].second.valid_flags.value == 0)
        ++start;
    size_t cursor = 0;
    for (size_t i = start; i < a.size(); ++i)
    {
        const double t = a[i].first;
        const long j = bracketing(b, t, cursor);
        if (j < 0)
            continue;
        x.push_back(t - timeBase);
        y.push_back(horizontalDistance(earthCentred(a[i].second), earthCentred(b[size_t(j)].second)));
    }
}

} // namespace

void Analysis::plotDualAntennaStatus(const Entry& entry, Widget::PlottableGroupState& group, double timeBase)
{
    if (!entry || entry->data.empty())
        return;
    std::vector<DataPlotState> plots(4);
    bool plotted = false;
    // Simulation outputs too: a result shows its input's status beside its own.
    eachDistinct(*entry, [&](const std::shared_ptr<NORV_Data>& model, size_t k) {
        const NORV_Data& m = *model;
        const auto& records = m.filter_gnss_dual_antenna_status.entries;
        if (records.empty())
            return;
        const std::string& label = m.display_name;
        SeriesValues x;
        SeriesValues heading = addSeries(plots[0], label, k, &x);
        SeriesValues uncertainty = addSeries(plots[1], label, k, &x);
        SeriesValues fix = addSeries(plots[2], label, k, &x);
        // A colour each: three flags of one recording in one colour could not be told apart.
        SeriesValues rcv1 = addSeries(plots[3], "RCV1 Data Valid (" + label + ")", 3 * k, &x);
        SeriesValues rcv2 = addSeries(plots[3], "RCV2 Data Valid (" + label + ")", 3 * k + 1, &x);
        SeriesValues offsets = addSeries(plots[3], "Ant Offsets Valid (" + label + ")", 3 * k + 2, &x);
        double previous = 0.0;
        for (const auto& [time, r] : records)
        {
            const double tow = double(r.time_of_week);
            // Before the time base, no time of week yet, or a repeat of the last one.
            if (time < timeBase || !(r.time_of_week > 0.0f) || tow == previous)
                continue;
            const uint16_t flags = r.status_flags.value;
            x.push_back(time - timeBase);
            heading.push_back(double(r.heading) * DEGREES);
            uncertainty.push_back(double(r.heading_unc) * DEGREES);
            fix.push_back(double(static_cast<uint8_t>(r.fix_type)));
            rcv1.push_back(flags & 0x1 ? 1.0 : 0.0);
            rcv2.push_back(flags & 0x2 ? 2.0 : 0.0);
            offsets.push_back(flags & 0x4 ? 3.0 : 0.0);
            previous = tow;
            plotted = true;
        }
    });
    if (!plotted)
        return;
    const Member members[] = {{"Heading##", "Deg"},
                              {"Heading Uncertainty##", "Deg"},
                              {"Fix Type##", "Type"},
                              {"Status##", "Status Bit Valid"}};
    appendBlock(group, "Dual Antenna", plots, members, identifier(entry.get()), false);
}

void Analysis::plotGnssAntennaHorizontalDistance(const Entry& entry, Widget::PlottableGroupState& group,
                                                 double timeBase)
{
    if (!entry)
        return;
    std::vector<DataPlotState> plots(1);
    DataPlotState& plot = plots[0];
    eachDistinct(*entry, [&](const std::shared_ptr<NORV_Data>& model, size_t) {
        const NORV_Data& m = *model;
        if (m.origin != FROM_FILE)
            return;
        SeriesValues x, y;
        if (!m.gnss_pos_llh[0].entries.empty() && !m.gnss_pos_llh[1].entries.empty())
            distances(m.gnss_pos_llh[0], m.gnss_pos_llh[1], timeBase, x, y);
        else if (!m.gnss_pos_ecef[0].entries.empty() && !m.gnss_pos_ecef[1].entries.empty())
            distances(m.gnss_pos_ecef[0], m.gnss_pos_ecef[1], timeBase, x, y);
        else
            return;
        addSeries(plot, "Distance", plot.axisSetups.size(), &x);
        plot.axisSetups.back().yValues = y;
    });
    if (plot.axisSetups.empty())
        return;
    const Member members[] = {{"Antenna Horizontal Distance (Assumes no pitch/roll)##", "m"}};
    appendBlock(group, "Ant Distance", plots, members, identifier(entry.get()), true);
}

} // namespace View
