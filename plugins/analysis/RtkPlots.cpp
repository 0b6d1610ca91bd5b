// The RTK correction modem: its status samples as the "RTK" group's plots,
// its coverage along the drive as the "RTK Map" page, and that tab.
#include "plugins/analysis/RecordingPlots.h"
#include "plugins/analysis/TrajectoryExtraction.h"

namespace View {

using namespace RecordingPlots;

namespace {

namespace g = norv::data_gnss;

// Metres between kept track points: the circles are one metre across.
constexpr double RTK_TRACK_SPACING = 1.0;

// Which receiver of a recording has a valid position (bit 0): 0, else 1; -1 for none.
int rtkReceiver(const NORV_Data& m)
{
    for (int receiver : {0, 1})
    {
        const auto& llh = m.gnss_pos_llh[receiver].entries;
        bool found = false;
        if (!llh.empty())
        {
            for (const auto& e : llh)
                found = found || (e.second.valid_flags.value & 0x1);
        }
        else
        {
            for (const auto& e : m.gnss_pos_ecef[receiver].entries)
                found = found || (e.second.valid_flags.value & 0x1);
        }
        if (found)
            return receiver;
    }
    return -1;
}

} // namespace

void Analysis::plotRTKData(const Entry& entry, Widget::PlottableGroupState& group, double timeBase)
{
    // The first recording only, whatever its origin: a simulation result
    // shows its input's modem.
    if (!entry || entry->data.empty() || !entry->data[0])
        return;
    const auto& samples = entry->data[0]->gnss_rtk_corrections_status.entries;
    if (samples.empty())
        return;

    SeriesValues x;
    SeriesValues latencyX[4], latency[4], epoch[8], flags[5];
    SeriesValues state, tower, rssi, quality, connection;
    bool taken = false;
    for (const auto& [time, s] : samples)
    {
        // At or after the time base; a time that is not a number is left out too.
        const double runtime = time - timeBase;
        if (!(runtime >= 0.0))
            continue;
        taken = true;
        x.push_back(runtime);
        const float latencies[4] = {s.gps_correction_latency, s.glonass_correction_latency,
                                    s.galileo_correction_latency, s.beidou_correction_latency};
        for (unsigned k = 0; k < 4; ++k)
            if ((s.valid_flags >> (4 + k)) & 1u)
            {
                latencyX[k].push_back(runtime);
                latency[k].push_back(double(latencies[k]));
            }
        for (unsigned k = 0; k < 8; ++k)
            epoch[k].push_back((s.epoch_status.value >> k) & 1u ? double(k + 1) : 0.0);
        const uint32_t d = s.dongle_status;
        state.push_back(double(d & 0xF));
        connection.push_back(double((d >> 4) & 0xF));
        rssi.push_back(double(-float((d >> 8) & 0xFF)));
        quality.push_back(double((d >> 16) & 0xF));
        tower.push_back(double((d >> 20) & 0xF));
        for (unsigned k = 0; k < 5; ++k)
            flags[k].push_back((d >> (24 + k)) & 1u ? double(k + 1) : 0.0);
    }
    if (!taken)
        return;

    const std::string id = identifier(entry.get());
    // A series on its own x list, with the given values.
    const auto series = [](DataPlotState& plot, const char* label, const SeriesValues& xs, const SeriesValues& ys) {
        addSeries(plot, label, plot.axisSetups.size(), &xs);
        plot.axisSetups.back().yValues = ys;
    };

    {
        std::vector<DataPlotState> plots(2);
        plots[0].plotType = DataPlotState::Scatter;
        const char* constellations[] = {"GPS", "Glonass", "Galileo", "Beidou"};
        for (size_t k = 0; k < 4; ++k)
            series(plots[0], constellations[k], latencyX[k], latency[k]);
        const char* bits[] = {"1 - Antenna Location Received", "2 - Antenna Description Received",
                              "3 - GPS Received",              "4 - Glonass Received",
                              "5 - Galileo Received",          "6 - Beidou Received",
                              "7 - Using GPS MSM",             "8 - Using Glonass MSM"};
        for (size_t k = 0; k < 8; ++k)
            series(plots[1], bits[k], x, epoch[k]);
        const Member members[] = {{"RTK Correction Latency##", "s"}, {"Status##", ""}};
        appendBlock(group, "Corrections Status", plots, members, id, false);
    }
    {
        std::vector<DataPlotState> plots(2);
        series(plots[0],
               "0=Off\n1=No Network\n2=Network Connected\n3=Configuring Context\n4=Activating Context\n"
               "5=Configuring Socket\n6=Waiting on Server\n7=Connected, Idle\n8= Connected, Streaming",
               x, state);
        series(plots[1], "Changes", x, tower);
        const Member members[] = {{"Modem State##", "State"}, {"Tower Change Indicator##", ""}};
        appendBlock(group, "RTK Modem State", plots, members, id, false);
    }
    {
        std::vector<DataPlotState> plots(3);
        series(plots[0], "RSSI", x, rssi);
        series(plots[1], "Quality", x, quality);
        series(plots[2], "Type", x, connection);
        const Member members[] = {{"RSSI##", "dBm"},
                                  {"Signal Quality##", "Quality [0-10]"},
                                  {"Connection Type##", "[0=None, 2=2G, 3=3G, 4=4G]"}};
        appendBlock(group, "RTK Modem Signal Info", plots, members, id, false);
    }
    {
        // One identifier for every entry: the title is the whole of it.
        auto plot = std::make_shared<DataPlotState>();
        const char* names[] = {"1 - NMEA Timeout", "2 - Server Timeout", "3 - RTCM Timeout", "4 - Out of Range",
                               "5 - Corrections Unavailable"};
        for (size_t k = 0; k < 5; ++k)
            series(*plot, names[k], x, flags[k]);
        plot->title = "##RTK Modem Status v2";
        group.entries.push_back({plot, "RTK Modem Status"});
    }
}

std::string Analysis::rtkMapPage(const NorvAnalysisData& entry, GoogleMapsInterface& builder)
{
    builder.clear();
    eachDistinct(entry, [&builder](const std::shared_ptr<NORV_Data>& model, size_t) {
        if (model->origin != FROM_FILE || model->gnss_rtk_corrections_status.entries.empty())
            return;
        const int receiver = rtkReceiver(*model);
        if (receiver < 0)
            return;
        // The last qualifying recording is the one shown.
        MapTrajectory track =
            extract_trajectory_from_gnss_data(model, static_cast<GNSSID>(receiver), RTK_TRACK_SPACING, false);
        track.name = "RTK Pos";
        builder.rtkTrajectory = std::move(track);
        builder.rtkStatus = model->gnss_rtk_corrections_status;
    });
    return builder.build_rtk_dongle_v2_html();
}

void Analysis::plotRTKMap(const Entry& entry)
{
    mapBuilder.clear();
    if (!entry)
        return;
    entry->rtkMapHtml = rtkMapPage(*entry, mapBuilder);
}

void Analysis::buildRtkMapPage(const Entry& entry)
{
    GoogleMapsInterface builder;
    entry->rtkMapHtml = rtkMapPage(*entry, builder);
}

void Analysis::drawRTKMapTab(const Entry& entry)
{
    if (Widget::BeginChildWebEngine("Analyze Data RTK Map", ImGui::GetContentRegionAvail()))
    {
        const bool existed = rtkMapView.created();
        Widget::WebEngine(rtkMapView);
        // The tab's first display hands the new view its page. The entry's
        // worker made the page and the plots already: plotting them again here
        // would hold the frame for as long as a long recording takes.
        if (!existed && rtkMapView.created() && entry)
            rtkMapView.setContents(entry->rtkMapHtml);
        if (!entry || entry->rtkMapHtml.empty())
            rtkMapView.hide(true);
    }
    ImGui::EndChild();
}

} // namespace View
