// The GNSS group of an entry: each receiver's own outputs, its fix, its sky
// and the strength of every satellite's signals. A receiver slot is checked
// against the five the model keeps, a satellite id against its
// constellation's count, before any list is touched.
#include "plugins/analysis/RecordingPlots.h"
#include "widgets/gnss_sky_plot.h"
#include "widgets/plot/plot.h"
#include "widgets/signal_strength_plot.h"

#include <array>
#include <map>
#include <memory>

namespace View {

using namespace RecordingPlots;

namespace {

namespace g = norv::data_gnss;

//----------------------------------------------------------------------------
// Blocks with one series per recording and receiver, all member plots alike.

template<class T, size_t N>
struct ReceiverBlock
{
    const char*                name;
    std::array<Member, N>      members;
    Timeseries<T> (NORV_Data::*series)[NORV_DATA_GNSS_RECEIVERS];
    bool (*accept)(const T&); // null: every element
    void (*values)(const T&, double (&)[N]);
    // "Vel NED" numbers its receivers by the series shown so far, not by slot.
    bool numberBySeries = false;
};

template<class T, size_t N>
void plotReceiverBlock(const Analysis::NorvAnalysisData& entry, Widget::PlottableGroupState& group,
                       double timeBase, const std::string& id, const ReceiverBlock<T, N>& block)
{
    std::vector<DataPlotState> plots(N);
    eachLoaded(entry, [](const NORV_Data&) { return true; }, [&](NORV_Data& m, size_t) {
        for (int slot = 0; slot < NORV_DATA_GNSS_RECEIVERS; ++slot)
        {
            const auto& entries = (m.*block.series)[slot].entries;
            if (entries.empty())
                continue;
            const size_t shown = plots[0].axisSetups.size();
            const size_t number = block.numberBySeries ? shown + 1 : size_t(slot) + 1;
            const std::string label = "GNSS" + std::to_string(number) + " (" + m.display_name + ")";
            SeriesValues x;
            x.reserve(entries.size());
            SeriesValues y[N];
            for (size_t i = 0; i < N; ++i)
            {
                y[i] = addSeries(plots[i], label, shown, &x);
                y[i].reserve(entries.size());
            }
            for (const auto& e : entries)
            {
                double t;
                if (!runtime(e.first, timeBase, t) || (block.accept && !block.accept(e.second)))
                    continue;
                double v[N];
                block.values(e.second, v);
                x.push_back(t);
                for (size_t i = 0; i < N; ++i)
                    y[i].push_back(v[i]);
            }
        }
    });
    if (!plots[0].axisSetups.empty())
        appendBlock(group, block.name, plots, block.members.data(), id, false);
}

// Latitude/longitude (bit 0) and ellipsoid height (bit 1) both valid.
bool positionValid(const g::PosLlh& r) { return (r.valid_flags.value & 0x3) == 0x3; }
bool velocityValid(const g::VelNed& r) { return (r.valid_flags.value & 0x1) != 0; }

const ReceiverBlock<g::PosLlh, 3> POS_LLH{
    "Pos LLH",
    {Member{"Latitude##", "Deg"}, Member{"Longitude##", "Deg"}, Member{"WGS84 Ellipsoid Height##", "m"}},
    &NORV_Data::gnss_pos_llh, positionValid, [](const g::PosLlh& r, double (&v)[3]) {
        v[0] = r.latitude;
        v[1] = r.longitude;
        v[2] = r.ellipsoid_height;
    }};
const ReceiverBlock<g::PosLlh, 2> POS_UNC{
    "Pos Unc", {Member{"Horizontal Uncertainty##", "m"}, Member{"Vertical Uncertainty##", "m"}},
    &NORV_Data::gnss_pos_llh, positionValid, [](const g::PosLlh& r, double (&v)[2]) {
        v[0] = r.horizontal_accuracy;
        v[1] = r.vertical_accuracy;
    }};
const ReceiverBlock<g::VelNed, 3> VEL_NED{
    "Vel NED", {Member{"North##", "m/s"}, Member{"East##", "m/s"}, Member{"Down##", "m/s"}},
    &NORV_Data::gnss_vel_ned, velocityValid,
    [](const g::VelNed& r, double (&v)[3]) {
        for (int i = 0; i < 3; ++i)
            v[i] = r.v[i];
    },
    true};
const ReceiverBlock<g::VelNed, 1> VEL_UNC{"Vel Unc", {Member{"Speed Uncertainty##", "m/s"}},
                                          &NORV_Data::gnss_vel_ned, velocityValid,
                                          [](const g::VelNed& r, double (&v)[1]) { v[0] = r.speed_accuracy; }};
const ReceiverBlock<g::ClockInfo2, 4> CLOCK{
    "Clock",
    {Member{"Clock Bias##", "Sec"}, Member{"Clock Bias Uncertainty##", "Sec"}, Member{"Clock Drift##", "Sec/Sec"},
     Member{"Clock Drift Uncertainty##", "Sec/Sec"}},
    &NORV_Data::gnss_clock_info2, nullptr, [](const g::ClockInfo2& r, double (&v)[4]) {
        v[0] = r.bias;
        v[1] = r.bias_accuracy_estimate;
        v[2] = r.drift;
        v[3] = r.drift_accuracy_estimate;
    }};
const ReceiverBlock<std::vector<g::Raw>, 1> RAW_COUNT{
    "Raw Count", {Member{"Number of Raw Signals##", "Count"}}, &NORV_Data::gnss_raw,
    [](const std::vector<g::Raw>& epoch) { return !epoch.empty(); },
    [](const std::vector<g::Raw>& epoch, double (&v)[1]) { v[0] = double(epoch.size()); }};
const ReceiverBlock<g::FixInfo, 2> FIX_INFO{
    "Fix Info",
    {Member{"Number of Satellites Tracked##", "Count"},
     Member{"Fix Type##", "Fix Type [0-3D, 3-None, 4-Invalid, 5-RTK-Float, 6-RTK-Fixed]"}},
    &NORV_Data::gnss_fix_info, nullptr, [](const g::FixInfo& r, double (&v)[2]) {
        v[0] = r.num_sv;
        v[1] = double(static_cast<uint8_t>(r.fix_type));
    }};

// Spacing of one receiver's timestamps by sample index.
void plotDataDt(const Analysis::NorvAnalysisData& entry, Widget::PlottableGroupState& group, const std::string& id)
{
    std::vector<DataPlotState> plots(1);
    DataPlotState& plot = plots[0];
    eachLoaded(entry, [](const NORV_Data&) { return true; }, [&](NORV_Data& m, size_t) {
        for (int slot = 0; slot < NORV_DATA_GNSS_RECEIVERS; ++slot)
        {
            const size_t shared = m.gnss_shared_gps_timestamp[slot].entries.size();
            const size_t n = shared != 0 ? shared : m.gnss_gps_time[slot].entries.size();
            if (n == 0)
                continue;
            const std::string label = "GNSS" + std::to_string(slot + 1) + " dt  (" + m.display_name + ")";
            SeriesValues y = addSeries(plot, label, plot.axisSetups.size());
            SeriesValues x = plot.axisSetups.back().xValues;
            const GNSSID receiver = static_cast<GNSSID>(slot);
            uint16_t week = 0;
            double before = 0.0;
            bool known = m.gnss_valid_tow_at_index(receiver, 0, week, before, false);
            for (size_t k = 1; k < n; ++k)
            {
                double now = 0.0;
                const bool found = m.gnss_valid_tow_at_index(receiver, int(k), week, now, false);
                if (found && known)
                {
                    x.push_back(double(k));
                    y.push_back(Widget::stampStep(before, now));
                }
                known = found;
                before = now;
            }
        }
    });
    if (!plot.axisSetups.empty())
    {
        const Member member{"Data Timestamp dt##", "dt (s)"};
        appendBlock(group, "Data dt", plots, &member, id, true, "Sample");
    }
}

//----------------------------------------------------------------------------
// Signal strength.

struct SignalPair
{
    g::GnssConstellationId constellation;
    g::GnssSignalId        signal;
};
const SignalPair SIGNAL_PAIRS[] = {
    {g::GnssConstellationId::GPS, g::GnssSignalId::GPS_L1CA},
    {g::GnssConstellationId::GPS, g::GnssSignalId::GPS_L2CL},
    {g::GnssConstellationId::GPS, g::GnssSignalId::GPS_L5Q},
    {g::GnssConstellationId::GLONASS, g::GnssSignalId::GLONASS_G1CA},
    {g::GnssConstellationId::GLONASS, g::GnssSignalId::GLONASS_G2C},
    {g::GnssConstellationId::GALILEO, g::GnssSignalId::GALILEO_E1C},
    {g::GnssConstellationId::GALILEO, g::GnssSignalId::GALILEO_E1BC},
    {g::GnssConstellationId::GALILEO, g::GnssSignalId::GALILEO_E5BQ},
    {g::GnssConstellationId::GALILEO, g::GnssSignalId::GALILEO_E5AQ},
    {g::GnssConstellationId::BEIDOU, g::GnssSignalId::BEIDOU_B1I},
    {g::GnssConstellationId::BEIDOU, g::GnssSignalId::BEIDOU_B2I},
    {g::GnssConstellationId::BEIDOU, g::GnssSignalId::BEIDOU_B2A},
};

size_t satelliteCount(g::GnssConstellationId c)
{
    return (c == g::GnssConstellationId::GPS || c == g::GnssConstellationId::GLONASS) ? 32 : 36;
}

const char* constellationText(g::GnssConstellationId c)
{
    switch (c)
    {
    case g::GnssConstellationId::GPS: return "GPS";
    case g::GnssConstellationId::GLONASS: return "GLONASS";
    case g::GnssConstellationId::GALILEO: return "Galileo";
    case g::GnssConstellationId::BEIDOU: return "Beidou";
    case g::GnssConstellationId::SBAS: return "SBAS";
    default: return "";
    }
}

const char* bandText(g::GnssSignalId s)
{
    switch (s)
    {
    case g::GnssSignalId::GPS_L1CA:
    case g::GnssSignalId::GLONASS_G1CA:
    case g::GnssSignalId::GALILEO_E1C:
    case g::GnssSignalId::GALILEO_E1BC:
    case g::GnssSignalId::BEIDOU_B1I: return "L1";
    case g::GnssSignalId::GPS_L2CL:
    case g::GnssSignalId::GLONASS_G2C:
    case g::GnssSignalId::GALILEO_E5BQ:
    case g::GnssSignalId::BEIDOU_B2I: return "L2";
    case g::GnssSignalId::GPS_L5Q:
    case g::GnssSignalId::GALILEO_E5AQ:
    case g::GnssSignalId::BEIDOU_B2A: return "L5";
    default: return "";
    }
}

// Axes fixed at 0 to 60 dBHz with the quality bands named on the right and
// shaded behind the satellites' lines.
void setupSignalStrengthAxes(DataPlotState& plot)
{
    const Plot::AxisFlags locked = Plot::AxisFlags_LockMin | Plot::AxisFlags_LockMax | Plot::AxisFlags_NoHighlight;
    Plot::SetupAxes(plot.xLabel.c_str(), plot.yLabel.c_str(), Plot::AxisFlags_None, locked);
    Widget::SignalStrengthPlotState::setupGnssQualityAxis();
    Plot::SetupLegend(Plot::Location_NorthEast, Plot::LegendFlags_Outside | Plot::LegendFlags_NoHighlightAxis);
    Plot::SetupFinish();
    Widget::SignalStrengthPlotState::plotGnssQualityReferenceShading();
}

} // namespace

void Analysis::plotGnssData(const Entry& entry, Widget::PlottableGroupState& group, double timeBase)
{
    if (!entry || entry->data.empty())
        return;
    const std::string id = identifier(entry.get());
    plotDataDt(*entry, group, id);
    plotReceiverBlock(*entry, group, timeBase, id, POS_LLH);
    plotReceiverBlock(*entry, group, timeBase, id, POS_UNC);
    plotReceiverBlock(*entry, group, timeBase, id, VEL_NED);
    plotReceiverBlock(*entry, group, timeBase, id, VEL_UNC);
    plotReceiverBlock(*entry, group, timeBase, id, CLOCK);
    plotReceiverBlock(*entry, group, timeBase, id, RAW_COUNT);
}

void Analysis::plotGnssFixInfo(const Entry& entry, Widget::PlottableGroupState& group, double timeBase)
{
    if (entry && !entry->data.empty())
        plotReceiverBlock(*entry, group, timeBase, identifier(entry.get()), FIX_INFO);
}

void Analysis::plotGnssSkyView(const Entry& entry, Widget::PlottableGroupState& group, double timeBase)
{
    if (!entry || entry->data.empty())
        return;
    const std::string id = identifier(entry.get());
    eachLoaded(*entry, [](const NORV_Data&) { return true; }, [&](NORV_Data& m, size_t) {
        for (int slot = 0; slot < NORV_DATA_GNSS_RECEIVERS; ++slot)
        {
            const auto& entries = m.gnss_satellite_status[slot].entries;
            if (entries.empty())
                continue;
            auto sky = std::make_shared<Widget::GnssSkyPlotState>();
            for (const auto& e : entries)
            {
                double t;
                if (runtime(e.first, timeBase, t) && !e.second.empty())
                    sky->epochs.push_back(e.second);
            }
            sky->title = "GNSS" + std::to_string(slot + 1) + " Sky View (" + m.display_name + ")##" + id;
            group.entries.push_back({sky, sky->title});
        }
    });
}

void Analysis::plotGnssSignalQuality(const Entry& entry, Widget::PlottableGroupState& group, double timeBase)
{
    if (!entry || entry->data.empty())
        return;
    for (size_t i = 0; i < entry->data.size(); ++i)
    {
        const auto& model = entry->data[i];
        if (!model || model->origin != FROM_FILE ||
            std::find(entry->data.begin(), entry->data.begin() + i, model) != entry->data.begin() + i)
            continue;
        for (int slot = 0; slot < NORV_DATA_GNSS_RECEIVERS; ++slot)
            for (const SignalPair& pair : SIGNAL_PAIRS)
                plotGnssSignalQualitySubplot(model, group, timeBase, static_cast<GNSSID>(slot), pair.constellation,
                                             pair.signal);
    }
}

void Analysis::plotGnssSignalQualitySubplot(const std::shared_ptr<NORV_Data>& model, Widget::PlottableGroupState& group,
                                            double timeBase, GNSSID receiver, g::GnssConstellationId constellation,
                                            g::GnssSignalId signal)
{
    if (!model || receiver < 0 || receiver >= NORV_DATA_GNSS_RECEIVERS)
        return;
    const auto& epochs = model->gnss_raw[receiver].entries;
    if (epochs.empty())
        return;
    const size_t count = satelliteCount(constellation);
    // One list per satellite seen, made when it is first seen and filled
    // with 0 dBHz for the epochs before.
    std::vector<std::vector<double>> values(count + 1);
    std::vector<bool> seen(count + 1, false);
    SeriesValues x;
    for (const auto& e : epochs)
    {
        double t;
        if (e.second.empty() || !runtime(e.first, timeBase, t))
            continue;
        const size_t epoch = x.size();
        x.push_back(t);
        for (const g::Raw& raw : e.second)
        {
            const size_t s = raw.satellite_id;
            if (raw.gnss_id != constellation || raw.signal_id != signal || s < 1 || s > count)
                continue;
            std::vector<double>& v = values[s];
            if (!seen[s])
            {
                seen[s] = true;
                v.reserve(epochs.size());
                v.assign(epoch, 0.0);
            }
            // A later observation of the satellite in this epoch replaces the earlier one.
            if (v.size() == epoch + 1)
                v[epoch] = raw.signal_strength;
            else
                v.push_back(raw.signal_strength);
        }
        for (size_t s = 1; s <= count; ++s)
            if (seen[s] && values[s].size() == epoch)
                values[s].push_back(0.0);
    }
    auto plot = std::make_shared<DataPlotState>();
    for (size_t s = 1; s <= count; ++s)
        if (seen[s])
        {
            DataPlotState::AxisSetup series;
            series.label = "SV_ID = " + std::to_string(s);
            series.color = PLOT_COLORS[plot->axisSetups.size() % std::size(PLOT_COLORS)];
            series.xValues = x;
            series.yValues = SeriesValues(std::move(values[s]));
            plot->axisSetups.push_back(std::move(series));
        }
    if (plot->axisSetups.empty())
        return;
    plot->title = "GNSS" + std::to_string(int(receiver) + 1) + " " + constellationText(constellation) + " " +
                  bandText(signal) + " Signal Strength (" + model->display_name + ")##" + identifier(model.get());
    plot->xLabel = "Runtime (s)";
    plot->yLabel = "Signal Strength (dBHz)";
    plot->setupCallback = setupSignalStrengthAxes;
    group.entries.push_back({plot, plot->title});
}

} // namespace View
