// The Files tab in the real window under Xvfb: the connected emulated unit
// records its sensor, filter and GNSS stream and a few command replies; the
// recording is loaded from "Load" and read in "Data Summary" and
// "Commands/Responses". A large file shows the busy row and its progress, and
// asks for a few frames a second while it loads.
#include "views/workspace_fixture.h"

#include "app/plugin_loader.h"
#include "device/device_task.h"
#include "plugins/analysis/Analysis.h"
#include "plugins/analysis/DataPlot.h"
#include "plugins/analysis/DataSummary.h"
#include "plugins/large_recording.h"
#include "recording/recording_expect.h"
#include "support/frame_loop_cpu.h"
#include "widgets/gnss_sky_plot.h"
#include "widgets/plot/plot.h"
#include "widgets/toolkit/toasts.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <random>

namespace {

using nlohmann::json;
using View::Analysis;

// Shared GPS timestamp payload (hex): time of week, week 2200, flags 3.
std::string sharedStamp(double tow)
{
    uint64_t bits;
    std::memcpy(&bits, &tow, 8);
    char text[25];
    std::snprintf(text, sizeof text, "%016llx%04x%04x", static_cast<unsigned long long>(bits), 2200u, 3u);
    return text;
}

json script(int packets, double period, const std::vector<std::pair<int, std::string>>& fields)
{
    json entries = json::array();
    for (int k = 0; k < packets; ++k)
    {
        json entry = json::array({json::array({0xD3, sharedStamp(300.0 + k * period)})});
        for (const auto& [descriptor, payload] : fields)
            entry.push_back(json::array({descriptor, payload}));
        entries.push_back(entry);
    }
    return entries;
}

class AnalysisFiles : public wstest::Workspace
{
protected:
    bool recordingTask(const char* owner, bool (Device::NorvDevice::*op)())
    {
        const Utility::TaskBase::Id id(owner, uint64_t(1));
        {
            Device::TaskHandle<> handle(id, device(0));
            if (!handle.queue([op](Device::NorvDevice& d) {
                    return norv::CompositeResult((d.*op)() ? norv::CmdResult::ACK_OK : norv::CmdResult::STATUS_ERROR);
                }))
                return false;
        }
        bool ok = false;
        waitFor([&] {
            Device::TaskHandle<> handle(id, device(0));
            if (!handle.resolveIfComplete())
                return false;
            ok = handle.task()->result.allAck();
            return true;
        });
        return ok;
    }

    // The emulator started with `args` and `controls`, connected over TCP,
    // recording into `path`.
    void connectAndRecord(const std::vector<std::string>& args, const std::vector<json>& controls,
                          const std::string& path)
    {
        ASSERT_TRUE(emulator.start(tltest::Emulator::Link::Tcp, args)) << emulator.error();
        for (const json& c : controls)
            ASSERT_TRUE(emulator.controlOk(c)) << emulator.error();
        ASSERT_TRUE(openTopTab("Manage"));
        openTcp("127.0.0.1", emulator.tcpPort());
        ASSERT_TRUE(waitFor([&] { return state->deviceManager().connectedCount() == 1; }, 15000)) << noticeTitles();
        device(0)->setRecordingPending(path);
        ASSERT_TRUE(recordingTask(Device::NorvDevice::START_RECORDING_TASK, &Device::NorvDevice::startRecording));
        device(0)->clearRecordingPending();
    }

    // Stops the recording and loads it from the Files tab; `entry` is its row once its worker is collected.
    void stopAndLoad(Analysis& analysis, const std::string& path, Analysis::Entry& entry)
    {
        ASSERT_TRUE(recordingTask(Device::NorvDevice::STOP_RECORDING_TASK, &Device::NorvDevice::stopRecording));
        ASSERT_TRUE(openTopTab("Analyze"));
        load(analysis, path);
        ASSERT_EQ(analysis.dataFiles.size(), 1u);
        entry = analysis.dataFiles[0];
        ASSERT_TRUE(waitFor([&] { return Analysis::isCollected(*entry); }, 10000));
    }

    // "Load" with the dialog answered by `path`.
    void load(Analysis& tab, const std::string& path)
    {
        tab.pickDataFile = [path](Utility::FileSystem::DialogAnswer answer) {
            answer(path);
            return true;
        };
        ASSERT_TRUE(click("Analysis Load"));
    }

    tltest::Emulator emulator;
};

TEST_F(AnalysisFiles, ARecordingOfTheConnectedUnitLoadsAndIsSummarised)
{
    auto* plugin = tab<Plugins::ViewTabPlugin>("Analyze");
    ASSERT_TRUE(plugin);
    Analysis& analysis = *static_cast<Analysis*>(plugin->record()->userData);

    // Record the unit's stream; the name holds what must never act as a format or an identifier.
    const std::string path = dir.file("unit ##1 %s.bin");
    ASSERT_NO_FATAL_FAILURE(connectAndRecord(wstest::emulatorArgs(), {}, path));
    const std::string accel = "3f8000003f80000040000000";
    const json streams[] = {
        {{"id", "imu"}, {"set", 0x80}, {"count", 400}, {"rate_hz", 1000.0},
         {"script", script(400, 0.001, {{0x04, accel}})}},
        {{"id", "filter"}, {"set", 0x82}, {"count", 40}, {"rate_hz", 100.0},
         {"script", script(40, 0.01, {{0x01, std::string(72, '1')}})}},
        {{"id", "gnss"}, {"set", 0x91}, {"count", 4}, {"rate_hz", 10.0}, {"script", script(4, 0.1, {{0x03, std::string(88, '2')}})}},
        {{"id", "replies"}, {"set", 0x0C}, {"count", 2}, {"rate_hz", 10.0},
         {"script", json::array({json::array({json::array({0xF1, "4000"})}), json::array({json::array({0xF1, "0A03"})})})}},
    };
    for (json s : streams)
    {
        s["cmd"] = "stream";
        ASSERT_TRUE(emulator.controlOk(s)) << emulator.error();
    }
    for (size_t done = 0; done < std::size(streams); ++done)
        ASSERT_FALSE(emulator.waitForEvent("stream_done", 10000).is_null());
    frames(10);

    // Files tab, Load, pick it.
    Analysis::Entry entry;
    ASSERT_NO_FATAL_FAILURE(stopAndLoad(analysis, path, entry));
    frames(2);
    EXPECT_TRUE(noticeSeen("Notice", "Loading data file."));
    EXPECT_TRUE(noticeSeen("Success", "Data file load complete.")) << noticeTitles();
    EXPECT_EQ(entry->data[0]->file_path, path);

    ASSERT_TRUE(click("Analysis File " + std::to_string(entry->uid)));
    ASSERT_EQ(analysis.currentDataFile, entry);
    EXPECT_EQ(analysis.rightTabs(),
              (std::vector<Analysis::RightTab>{Analysis::RightTab::DataSummary, Analysis::RightTab::Sensor,
                                               Analysis::RightTab::GNSS, Analysis::RightTab::Filter,
                                               Analysis::RightTab::CommandsResponses}));
    frames(3);
    EXPECT_TRUE(backend->saveScreenshot(std::string(TL_BINARY_DIR) + "/analysis_data_summary.png"));

    // What the summary shows, read back from the state it is drawn from.
    const NORV_Data& model = *entry->data[0];
    EXPECT_EQ(model.file_size, std::filesystem::file_size(path));
    EXPECT_EQ(model.discarded_byte_count, 0u);
    EXPECT_EQ(model.imu_packet_count, 400u);
    EXPECT_EQ(model.filter_packet_count, 40u);
    EXPECT_EQ(model.gnss_packet_count[GNSS_ID_0], 4u);
    EXPECT_EQ(model.command_response_packet_count, 2u);
    EXPECT_DOUBLE_EQ(entry->validTimeStart, 2200 * 604800.0 + 300.0);
    EXPECT_DOUBLE_EQ(entry->validTimeEnd, 2200 * 604800.0 + 300.399);
    const auto sections = View::Summary::dataSummary(model, entry->validTimeStart, entry->validTimeEnd);
    std::vector<std::string> headings;
    for (const auto& s : sections)
        headings.push_back(s.heading);
    EXPECT_EQ(headings, (std::vector<std::string>{"", "IMU DATA", "FILTER DATA", "GNSS1 DATA", "COMMANDS & RESPONSES"}));
    EXPECT_EQ(sections[0].rows[3].lines[1], View::Summary::gpsTimeText(entry->validTimeStart, true));

    ASSERT_TRUE(clickTab("Commands/Responses"));
    frames(3);
    EXPECT_TRUE(backend->saveScreenshot(std::string(TL_BINARY_DIR) + "/analysis_commands.png"));
    const auto log = View::Summary::commandLog(model);
    ASSERT_EQ(log.size(), 2u);
    EXPECT_LE(log[0].time, log[1].time);
    EXPECT_FALSE(log[0].command);
    EXPECT_EQ(View::Summary::packetHex(*log[0].packet).rfind("75 65 0C 04 04 F1 40 00 ", 0), 0u);
    EXPECT_EQ(View::Summary::packetHex(*log[1].packet).rfind("75 65 0C 04 04 F1 0A 03 ", 0), 0u);
}

// A large file: the grey row spins and its tooltip's bar rises while the
// window keeps drawing.
TEST_F(AnalysisFiles, ALoadingRowSpinsAndShowsItsProgress)
{
    Analysis& analysis = *static_cast<Analysis*>(tab<Plugins::ViewTabPlugin>("Analyze")->record()->userData);
    frames(3);
    ASSERT_TRUE(openTopTab("Analyze"));
    load(analysis, tltest::largeRecording(dir.file("large.bin"), 300));
    ASSERT_EQ(analysis.dataFiles.size(), 1u);
    const Analysis::Entry entry = analysis.dataFiles[0];
    ASSERT_TRUE(waitFor([&] { return entry->state == Analysis::EntryState::Running; }, 5000));
    ImVec2 row;
    ASSERT_TRUE(View::findItem("Analysis File " + std::to_string(entry->uid), &row));
    mouse = row;
    std::vector<float> seen;
    bool tooltip = false;
    bool shot = false;
    waitFor([&] {
        if (entry->state != Analysis::EntryState::Running)
            return true;
        seen.push_back(entry->progress);
        for (ImGuiWindow* w : ImGui::GetCurrentContext()->Windows)
            tooltip = tooltip || ((w->Flags & ImGuiWindowFlags_Tooltip) && w->Active);
        if (tooltip && !shot && entry->progress > 5.0f)
            shot = backend->saveScreenshot(std::string(TL_BINARY_DIR) + "/analysis_loading_row.png");
        return false;
    }, 30000);
    EXPECT_TRUE(tooltip);
    EXPECT_TRUE(shot);
    ASSERT_GE(seen.size(), 3u);
    EXPECT_TRUE(std::is_sorted(seen.begin(), seen.end()));
    EXPECT_LT(seen.front(), seen.back());
    EXPECT_GT(entry->spinnerTicks, 2);
    ASSERT_TRUE(waitFor([&] { return Analysis::isCollected(*entry); }, 30000));
    frames(2);
    EXPECT_TRUE(noticeSeen("Success", "Data file load complete.")) << noticeTitles();
}

// While a row loads, its spinner asks for a few frames a second, not for
// every frame (drawn at the display's rate, a long load took most of a core):
// a second of the real frame loop, its waits and pacing, while a recording in
// random time order (the slowest to read for its size) loads.
TEST_F(AnalysisFiles, ALoadingRowDrawsAFewFramesASecond)
{
    Analysis& analysis = *static_cast<Analysis*>(tab<Plugins::ViewTabPlugin>("Analyze")->record()->userData);
    std::vector<double> tows(3000000);
    for (size_t i = 0; i < tows.size(); ++i)
        tows[i] = 1000.0 + double(i) / 1000.0;
    std::shuffle(tows.begin(), tows.end(), std::mt19937_64(3));
    const std::string path = dir.file("random.bin");
    rectest::writeEpochs(path, tows);
    frames(3);
    ASSERT_TRUE(openTopTab("Analyze"));
    load(analysis, path);
    ASSERT_EQ(analysis.dataFiles.size(), 1u);
    const Analysis::Entry entry = analysis.dataFiles[0];
    ASSERT_TRUE(waitFor([&] { return entry->state == Analysis::EntryState::Running; }, 5000));
    // The notice of the load counts down at the display's rate: taken away.
    Widget::toasts().clear();
    state->notifications().take();
    const tltest::FrameLoopLoad spinning = tltest::runFrameLoop(*backend, 1.0);
    std::printf("Loading: %.1f frames/s, the process %.0f %% of a core\n", spinning.framesPerSecond,
                spinning.coreShare * 100);
    ASSERT_EQ(entry->state, Analysis::EntryState::Running) << "the load ended within the second measured";
    // About 11 here (eight for the spinner, a few more asked for by the load); at the
    // display's rate, 57.
    EXPECT_LE(spinning.framesPerSecond, 20.0);
    // Measured: the load is asked to stop rather than waited out, which
    // takes minutes in an instrumented build.
    entry->stopRequested = true;
    ASSERT_TRUE(waitFor([&] { return Analysis::isCollected(*entry); }, 30000));
}

// The demo unit's filter stream recorded and loaded: the Filter tab's
// entries in order, one stacked plot expanded and collapsed again, a zoom
// that later frames keep, and Replot building the group once.
TEST_F(AnalysisFiles, TheFilterTabShowsTheRecordedFilter)
{
    Analysis& analysis = *static_cast<Analysis*>(tab<Plugins::ViewTabPlugin>("Analyze")->record()->userData);
    // The demo's filter format: states at 50 Hz, the rest at 10 Hz.
    const json filterFormat = {{"cmd", "set_setting"}, {"set", 12}, {"field", 15},
                               {"hex", "821201000a02000a05000a08000a09000a0a000a10000a11000a42000ad3000a0600320700"
                                       "320e00321c0032320032430032460032490032"}};
    const std::string path = dir.file("filter.bin");
    ASSERT_NO_FATAL_FAILURE(connectAndRecord({"--demo"}, {filterFormat}, path));
    const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(2500);
    waitFor([&] { return std::chrono::steady_clock::now() > until; }, 5000);
    Analysis::Entry entry;
    ASSERT_NO_FATAL_FAILURE(stopAndLoad(analysis, path, entry));
    ASSERT_TRUE(click("Analysis File " + std::to_string(entry->uid)));
    auto names = [&] {
        std::vector<std::string> out;
        for (const auto& e : entry->filterPlots.entries)
            out.push_back(e.name);
        return out;
    };
    const std::vector<std::string> expected = {
        "Data dt", "Status", "GNSS1 Position Aiding", "GNSS2 Position Aiding", "GNSS Pos/Vel Summary",
        "Dual Antenna Summary", "Ext. Heading Summary", "Int. Pressure Summary", "Int. Mag Summary",
        "Ext. Speed Summary", "Pos LLH", "Vel NED", "Rel Pos NED", "Euler Angles", "Accel Bias", "Gyro Bias",
        "GNSS1 Clock",
        "Pos Unc", "Vel Unc", "Att Unc", "Dual Antenna", "NEU Pos", "2D Pos", "NED Vel"};
    EXPECT_EQ(names(), expected);
    // What the format streams and no plot shows is named in the data summary.
    std::vector<std::string> unplotted;
    for (const View::Summary::Section& section : View::Summary::dataSummary(*entry->data.front(), 0, 0, entry->setPackets))
        if (section.heading == View::Summary::NOT_PLOTTED)
            for (const View::Summary::Row& row : section.rows)
                unplotted.push_back(row.label);
    EXPECT_EQ(unplotted, (std::vector<std::string>{"GNSS1 Dop (field 0x07)", "GNSS2 Dop (field 0x07)",
                                                   "Compensated Acceleration (0x82, 0x1C)",
                                                   "Comp Angular Rate (0x82, 0x0E)",
                                                   "Diagnostics Data (set 0xE0)"}));
    // The dual-antenna heading joins the yaw plot.
    auto* euler = dynamic_cast<Widget::MultiDataPlotState*>(entry->filterPlots.find("Euler Angles")->plot.get());
    ASSERT_TRUE(euler);
    ASSERT_EQ(euler->plots[2].axisSetups.size(), 2u);
    EXPECT_EQ(euler->plots[2].axisSetups[1].label, "Dual Antenna (FILE 1)");

    auto* summary =
        dynamic_cast<Widget::MultiDataPlotState*>(entry->filterPlots.find("GNSS Pos/Vel Summary")->plot.get());
    ASSERT_TRUE(summary);
    ASSERT_EQ(summary->plots.size(), 4u);
    const std::string second = "Expand " + summary->plots[1].title;
    ImVec2 glyph;
    // A click injected while the load's notices arrive may not switch the tab.
    ASSERT_TRUE(waitFor(
        [&] { return (clickTab("Filter") && clickTab("GNSS Pos/Vel Summary") && View::findItem(second, &glyph)); },
        8000));

    // The width of the tooltip shown: which of the two texts it holds.
    auto tooltip = [&]() -> std::string {
        for (ImGuiWindow* w : ImGui::GetCurrentContext()->Windows)
            if ((w->Flags & ImGuiWindowFlags_Tooltip) && w->Active)
            {
                const float width = w->ContentSize.x;
                const float collapse = ImGui::CalcTextSize("Collapse Plot").x;
                const float expand = ImGui::CalcTextSize("Expand Plot").x;
                return std::abs(width - collapse) < std::abs(width - expand) ? "Collapse Plot" : "Expand Plot";
            }
        return "";
    };
    frames(2);
    // The grid settles (its scroll bar) before the click.
    ASSERT_TRUE(View::findItem(second, &glyph));
    ASSERT_TRUE(click(second));
    EXPECT_EQ(summary->expandedIndex, 1);
    ASSERT_TRUE(View::findItem(second, &glyph));
    mouse = glyph;
    EXPECT_TRUE(waitFor([&] { return tooltip() == "Collapse Plot"; }, 3000));
    EXPECT_TRUE(backend->saveScreenshot(std::string(TL_BINARY_DIR) + "/analysis_filter_expanded.png"));
    // Only the expanded plot is drawn.
    View::enableItemLocator(true);
    frames(2);
    for (int other : {0, 2, 3})
        EXPECT_FALSE(View::findItem("Expand " + summary->plots[other].title, &glyph));
    ASSERT_TRUE(View::findItem(second, &glyph));

    // A zoom on the expanded plot survives the frames after it: where the
    // series colour lies on screen.
    auto lineMask = [&] {
        std::vector<uint8_t> rgba;
        int w = 0, h = 0;
        EXPECT_TRUE(backend->readPixels(rgba, w, h));
        std::vector<bool> mask(size_t(w) * h);
        for (size_t i = 0; i < mask.size(); ++i)
        {
            const uint8_t* p = &rgba[i * 4];
            mask[i] = std::abs(p[0] - 232) < 30 && std::abs(p[1] - 70) < 30 && std::abs(p[2] - 70) < 30;
        }
        return mask;
    };
    mouse = ImVec2(glyph.x - 300, glyph.y + 120);
    frames(3);
    // Notices stacked over the plot restack as they expire, uncovering parts
    // of the line: none while it is compared.
    Widget::toasts().clear();
    frames(2);
    const std::vector<bool> before = lineMask();
    for (int turn = 0; turn < 3; ++turn)
    {
        ImGui::GetIO().MouseWheel = 1;
        frames(1);
    }
    // Settled: the same in two frames some time apart.
    std::vector<bool> zoomed = lineMask();
    for (int look = 0; look < 20; ++look)
    {
        frames(5);
        std::vector<bool> now = lineMask();
        if (now == zoomed)
            break;
        zoomed = std::move(now);
    }
    frames(10);
    EXPECT_NE(zoomed, before);
    EXPECT_EQ(lineMask(), zoomed);
    EXPECT_TRUE(backend->saveScreenshot(std::string(TL_BINARY_DIR) + "/analysis_filter_zoomed.png"));

    // Clicking again restores the grid, every plot with its button.
    ASSERT_TRUE(click(second));
    EXPECT_EQ(summary->expandedIndex, -1);
    View::enableItemLocator(true);
    frames(2);
    for (const auto& plot : summary->plots)
        EXPECT_TRUE(View::findItem("Expand " + plot.title, &glyph)) << plot.title;

    // Replot: the group is built once more, not appended to, and the Filter
    // tab the user was on comes back (not the Data Summary).
    auto selected = [](const char* label) {
        ImGuiContext& g = *ImGui::GetCurrentContext();
        for (int i = 0; i < g.TabBars.GetMapSize(); ++i)
            if (ImGuiTabBar* bar = g.TabBars.TryGetMapData(i); bar && bar->CurrFrameVisible >= g.FrameCount - 1)
                for (ImGuiTabItem& t : bar->Tabs)
                    if (t.NameOffset >= 0 && std::string(bar->GetTabName(&t)) == label)
                        return bar->SelectedTabId == t.ID;
        return false;
    };
    ASSERT_TRUE(selected("Filter"));
    ASSERT_TRUE(click("Analysis Replot"));
    EXPECT_TRUE(waitFor([&] { return Analysis::isCollected(*entry); }));
    frames(2);
    EXPECT_EQ(names(), expected);
    EXPECT_TRUE(waitFor([&] { return selected("Filter"); }, 2000));
    EXPECT_FALSE(selected("Data Summary"));
}

// The demo unit's IMU, both receivers (satellites and raw signals) and
// system set recorded and loaded: the Sensor, GNSS and System tabs list their
// entries; the sky view's slider steps through epochs; a signal-strength
// plot keeps its y axis at 0 to 60 dBHz over the three shaded bands.
TEST_F(AnalysisFiles, TheSensorGnssAndSystemTabsShowTheRecordedUnit)
{
    Analysis& analysis = *static_cast<Analysis*>(tab<Plugins::ViewTabPlugin>("Analyze")->record()->userData);
    // The system set with its time synchronisation added.
    const json systemFormat = {{"cmd", "set_setting"}, {"set", 12}, {"field", 15}, {"hex", "a003010002020002030002"}};
    const std::string path = dir.file("receivers.bin");
    ASSERT_NO_FATAL_FAILURE(connectAndRecord({"--demo"}, {systemFormat}, path));
    const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(2500);
    waitFor([&] { return std::chrono::steady_clock::now() > until; }, 5000);
    Analysis::Entry entry;
    ASSERT_NO_FATAL_FAILURE(stopAndLoad(analysis, path, entry));
    ASSERT_TRUE(click("Analysis File " + std::to_string(entry->uid)));
    auto names = [](const Widget::PlottableGroupState& group) {
        std::vector<std::string> out;
        for (const auto& e : group.entries)
            out.push_back(e.name.substr(0, e.name.find("##")));
        return out;
    };
    // The complementary filter's angles the unit streams first.
    EXPECT_EQ(names(entry->sensorPlots), (std::vector<std::string>{"Time dt", "Euler Angles", "Accel", "Gyro", "Mag"}));
    EXPECT_EQ(names(entry->systemPlots), (std::vector<std::string>{"BIT", "Time Sync"}));
    const std::vector<std::string> gnss = {
        "Data dt", "Pos LLH", "Pos Unc", "Vel NED", "Vel Unc", "Raw Count", "Fix Info", "Ant Distance",
        "GNSS1 Sky View (FILE 1)", "GNSS2 Sky View (FILE 1)",
        "GNSS1 GPS L1 Signal Strength (FILE 1)", "GNSS1 GPS L5 Signal Strength (FILE 1)",
        "GNSS1 GLONASS L1 Signal Strength (FILE 1)", "GNSS1 Galileo L1 Signal Strength (FILE 1)",
        "GNSS1 Beidou L1 Signal Strength (FILE 1)",
        "GNSS2 GPS L1 Signal Strength (FILE 1)", "GNSS2 GPS L5 Signal Strength (FILE 1)",
        "GNSS2 GLONASS L1 Signal Strength (FILE 1)", "GNSS2 Galileo L1 Signal Strength (FILE 1)",
        "GNSS2 Beidou L1 Signal Strength (FILE 1)"};
    EXPECT_EQ(names(entry->gnssPlots), gnss);
    const std::vector<Analysis::RightTab> tabs = analysis.rightTabs();
    for (Analysis::RightTab t : {Analysis::RightTab::System, Analysis::RightTab::Sensor, Analysis::RightTab::GNSS})
        EXPECT_NE(std::find(tabs.begin(), tabs.end(), t), tabs.end()) << Analysis::rightTabLabel(t);

    // A group's tab bar scrolls its many tabs: one is chosen as ImGui does
    // for a tab scrolled out of sight, through the bar's next selection.
    auto selectTab = [&](const std::string& name) {
        ImGuiContext& g = *ImGui::GetCurrentContext();
        for (int i = 0; i < g.TabBars.GetMapSize(); ++i)
            if (ImGuiTabBar* bar = g.TabBars.TryGetMapData(i); bar && bar->CurrFrameVisible >= g.FrameCount - 1)
                for (ImGuiTabItem& t : bar->Tabs)
                    if (t.NameOffset >= 0 && bar->GetTabName(&t) == name)
                    {
                        bar->NextSelectedTabId = t.ID;
                        frames(2);
                        return true;
                    }
        return false;
    };

    // The sky view: a press on its slider's right end shows a later epoch.
    auto* sky = dynamic_cast<Widget::GnssSkyPlotState*>(entry->gnssPlots.entries[8].plot.get());
    ASSERT_TRUE(sky);
    ASSERT_GT(sky->epochs.size(), 1u);
    ASSERT_TRUE(waitFor([&] { return clickTab("GNSS") && selectTab(entry->gnssPlots.entries[8].name); }, 8000));
    ASSERT_TRUE(waitFor([&] { return sky->lastFrame().size.x > 0; }, 3000));
    frames(2);
    const Widget::GnssSkyPlotState::Frame chart = sky->lastFrame();
    bool stepped = false;
    for (float below = 4; below < 80 && !stepped; below += 4)
    {
        const ImVec2 at(chart.pos.x + chart.size.x - 4, chart.pos.y + chart.size.y + below);
        mouse = at;
        frames(2);
        if (ImGui::GetCurrentContext()->HoveredId == 0)
            continue;
        clickAt(at);
        stepped = sky->selected_epoch > 0;
    }
    EXPECT_TRUE(stepped);
    EXPECT_TRUE(backend->saveScreenshot(std::string(TL_BINARY_DIR) + "/analysis_sky_view.png"));

    // A signal-strength plot: its axis limits read back while it is drawn,
    // the bands read back from the screen, a wheel turn changes neither.
    auto& signalEntry = entry->gnssPlots.entries[10];
    auto* signal = dynamic_cast<Widget::DataPlotState*>(signalEntry.plot.get());
    ASSERT_TRUE(signal);
    Plot::Rect limits{};
    Plot::Rect opposite{};
    signal->overlayCallback = [&](Widget::DataPlotState&) {
        limits = Plot::GetPlotLimits(Plot::Axis_X1, Plot::Axis_Y1);
        opposite = Plot::GetPlotLimits(Plot::Axis_X1, Plot::Axis_Y2);
    };
    ASSERT_TRUE(waitFor([&] { return selectTab(signalEntry.name); }, 5000));
    frames(3);
    auto bands = [&] {
        std::vector<uint8_t> rgba;
        int w = 0, h = 0;
        EXPECT_TRUE(backend->readPixels(rgba, w, h));
        // Each band's colour at a fifth over the white plot area.
        const int shades[3][3] = {{250, 218, 218}, {253, 246, 204}, {213, 232, 221}};
        std::vector<int> counts(3, 0);
        for (size_t i = 0; i + 3 < rgba.size(); i += 4)
            for (int b = 0; b < 3; ++b)
                if (std::abs(rgba[i] - shades[b][0]) <= 6 && std::abs(rgba[i + 1] - shades[b][1]) <= 6 &&
                    std::abs(rgba[i + 2] - shades[b][2]) <= 6)
                    ++counts[b];
        return counts;
    };
    for (int count : bands())
        EXPECT_GT(count, 2000);
    EXPECT_DOUBLE_EQ(limits.y.min, 0.0);
    EXPECT_DOUBLE_EQ(limits.y.max, 60.0);
    EXPECT_DOUBLE_EQ(opposite.y.min, 0.0);
    EXPECT_DOUBLE_EQ(opposite.y.max, 60.0);
    mouse = ImVec2(700, 450);
    for (int turn = 0; turn < 3; ++turn)
    {
        ImGui::GetIO().MouseWheel = 1;
        frames(1);
    }
    frames(3);
    EXPECT_DOUBLE_EQ(limits.y.min, 0.0);
    EXPECT_DOUBLE_EQ(limits.y.max, 60.0);
    EXPECT_TRUE(backend->saveScreenshot(std::string(TL_BINARY_DIR) + "/analysis_signal_strength.png"));

    // The System tab shows the built-in test first.
    ASSERT_TRUE(waitFor([&] { return clickTab("System") && clickTab("BIT"); }, 5000));
    frames(2);
    EXPECT_TRUE(backend->saveScreenshot(std::string(TL_BINARY_DIR) + "/analysis_system_bit.png"));
}

} // namespace
