// A simulation run in the real window under Xvfb, as an engineer makes one:
// a recording is loaded, a configuration created from the simulation's
// defaults, the three picked in Simulations and "Run Sim" pressed; the row
// spins with its progress on hover, the Filter tab then plots the recording's
// filter beside the simulated one and the Map tab holds the simulated track.
// The result exported and loaded again in Files holds the same filter output.
// A run of the real ZK7 library goes the same way, and the ZR7 library
// replays a generated drive onto the Map tab beside its receiver's track and
// a generated two-antenna recording into a dual-antenna heading.
#include "standing_recording.h"
#include "tests/support/config_entry_access.h"

#include "app/plugin_loader.h"
#include "app/text_format.h"
#include "plugins/analysis/Analysis.h"
#include "plugins/analysis/DataPlot.h"
#include "plugins/analysis/FilterConfig.h"
#include "protocol/generated/commands_filter.h"
#include "simulations/zk7/norv_simulation.h"
#include "simulations/zr7/simulation/recording_builder.h"
#include "support/draw_check.h"

#include <nlohmann/json.hpp>

#include <dlfcn.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>

// The folder's test files compile as one unit: this file's names stay its own.
namespace analysis_simulations_window_test {

namespace {

using View::Analysis;
using State = Analysis::EntryState;

using analyzetest::writeStandingRecording;

class AnalysisSimulationsWindow : public analyzetest::AnalyzeWindow
{
protected:
    // The labels of the series of a filter plot of `entry`.
    static std::vector<std::string> seriesOf(const Analysis::Entry& entry, const char* plot)
    {
        std::vector<std::string> out;
        const auto* found = entry->filterPlots.find(plot);
        auto* multi = found ? dynamic_cast<Widget::MultiDataPlotState*>(found->plot.get()) : nullptr;
        if (multi && !multi->plots.empty())
            for (const auto& s : multi->plots[0].axisSetups)
                out.push_back(s.label);
        return out;
    }
    // Configurations: a new one from the defaults of simulation `filter`.
    bool createDefault(size_t filter)
    {
        if (!clickTab("Configurations"))
            return false;
        frames(2);
        const bool made = click("Analysis Config Create") && click("Analysis Create Default")
            && click("Analysis Create Default " + std::to_string(filter));
        frames(2);
        return made;
    }
    // The index of the ZR7 library.
    void loadZr7(size_t& index)
    {
        index = filterNamed("ZR7");
        ASSERT_LT(index, analysis().filters.size()) << "no ZR7 library in " << TL_FILTER_DIR;
    }
    // Simulations: the three picks and Run Sim, the questions a mismatch asks
    // answered yes; the result once collected.
    Analysis::Entry run(const Analysis::Entry& file, size_t filter, size_t config, int timeoutMs)
    {
        Analysis& tab = analysis();
        const size_t before = tab.simulationResults.size();
        if (!clickTab("Simulations"))
            return nullptr;
        frames(2);
        if (!pick("Analysis Sim File", size_t(file->uid)) || !pick("Analysis Sim Filter", filter)
            || !pick("Analysis Sim Config", config) || !click("Analysis Run Sim"))
            return nullptr;
        frames(2);
        for (int asked = 0; asked < 2 && tab.simulationResults.size() == before; ++asked)
            if (tab.simulationPopup.button1.onClick)
            {
                tab.simulationPopup.button1.onClick();
                Widget::CloseModalPopup(tab.simulationPopup);
                frames(2);
            }
        if (tab.simulationResults.size() != before + 1)
            return nullptr;
        const Analysis::Entry result = tab.simulationResults.back();
        return waitFor([&] { return Analysis::isCollected(*result); }, timeoutMs) ? result : nullptr;
    }
    // What the map page is sent: path id to colour and points (lat, lon),
    // read back as a fresh page would get it.
    struct MapPath
    {
        std::string colour;
        std::vector<std::pair<double, double>> points;
    };
    std::map<std::string, MapPath> mapPaths()
    {
        Widget::InteractiveMapState& map = analysis().interactiveMap;
        map.pageLoadStarted();
        map.pageLoadFinished();
        std::map<std::string, MapPath> paths;
        for (const std::string& script : map.takeScripts(SIZE_MAX))
        {
            const size_t open = script.find('(');
            const size_t close = script.rfind(')');
            if (open == std::string::npos || close == std::string::npos || close < open)
                continue;
            const auto args = nlohmann::json::parse("[" + script.substr(open + 1, close - open - 1) + "]", nullptr, false);
            const std::string name = script.substr(0, open);
            if (name == "add_path" && args.size() == 4)
                paths[args[0].get<std::string>()].colour = args[2].get<std::string>();
            else if (name == "add_points" && args.size() == 3)
                for (const auto& p : args[2])
                    paths[args[0].get<std::string>()].points.emplace_back(p[0].get<double>(), p[1].get<double>());
        }
        return paths;
    }
    // Clicks the middle of the first uncut run of the last frame that reads `text`.
    bool clickDrawn(const std::string& text)
    {
        for (const TestSupport::TextRun& r : TestSupport::drawnText())
            if (r.text == text && !r.cut)
            {
                clickAt(ImVec2((r.bounds.min.x + r.bounds.max.x) / 2, (r.bounds.min.y + r.bounds.max.y) / 2));
                return true;
            }
        return false;
    }
};

TEST_F(AnalysisSimulationsWindow, RunPlotMapExportAndLoadAgain)
{
    Analysis& tab = analysis();
    size_t probeIndex = 0;
    void*  library    = nullptr;
    ASSERT_NO_FATAL_FAILURE(loadProbe(probeIndex, library));
    using Configure = void (*)(int, int, double, double, int, int, bool);
    auto configure = reinterpret_cast<Configure>(::dlsym(library, "probe_configure_run"));
    ASSERT_TRUE(configure);
    configure(4000, 40, 0.0, 100.0, 0, 0, true); // four seconds, a report every 100 ms

    // Files, Load.
    const std::string recording = writeStandingRecording(dir.file("standing.bin"));
    frames(3);
    ASSERT_TRUE(openTopTab("Analyze"));
    frames(2);
    std::string chosen = recording;
    tab.pickDataFile = [&](Utility::FileSystem::DialogAnswer answer) {
        answer(chosen);
        return true;
    };
    ASSERT_TRUE(click("Analysis Load"));
    ASSERT_EQ(tab.dataFiles.size(), 1u);
    const Analysis::Entry file = tab.dataFiles[0];
    ASSERT_TRUE(waitFor([&] { return Analysis::isCollected(*file); }, 10000));
    ASSERT_EQ(file->state, State::Done);

    // Configurations: one from the simulation's defaults.
    ASSERT_TRUE(createDefault(probeIndex));
    ASSERT_EQ(tab.configurations.size(), 1u);

    // Simulations: the three picks, then Run Sim.
    ASSERT_TRUE(clickTab("Simulations"));
    frames(2);
    ASSERT_TRUE(pick("Analysis Sim File", size_t(file->uid)));
    ASSERT_TRUE(pick("Analysis Sim Filter", probeIndex));
    ASSERT_TRUE(pick("Analysis Sim Config", 0));
    frames(2);
    EXPECT_EQ(tab.simulationData, file);
    EXPECT_EQ(tab.simulationFilter, tab.filters[probeIndex]);
    EXPECT_EQ(tab.simulationConfig, tab.configurations[0]);
    // A library that finds the data short: its warning, shown whole, says
    // what a run of its kind needs; Continue runs it anyway.
    configure(4000, 40, 0.0, 100.0, 0, 5, false);
    tab.configurations[0]->fileDetails.deviceModel = "6291-9960";
    ASSERT_TRUE(click("Analysis Run Sim"));
    // Its lines as drawn, one after another (the pop-up wraps the text).
    const auto shownText = [] {
        std::string all;
        for (const TestSupport::TextRun& r : TestSupport::drawnText(nullptr, false))
            all += r.text + " ";
        return all;
    };
    ASSERT_TRUE(waitFor([&] { return shownText().find("may be insufficient") != std::string::npos; }, 3000));
    frames(2);
    EXPECT_NE(shownText().find("A run needs IMU time stamps, delta theta or scaled gyro, and delta velocity or "
                               "scaled accel. Are you sure you want to continue?"),
              std::string::npos)
        << shownText();
    EXPECT_EQ(drawFaults(), "");
    EXPECT_TRUE(tab.simulationResults.empty());
    ASSERT_TRUE(clickDrawn("Continue"));
    frames(2);
    ASSERT_EQ(tab.simulationResults.size(), 1u);
    const Analysis::Entry result = tab.simulationResults[0];
    EXPECT_EQ(result->name, "Simulation #1");
    ASSERT_TRUE(waitFor([&] { return result->state == State::Running && result->progress > 0.0f; }, 5000));
    EXPECT_TRUE(noticeSeen("Notice", "Starting Simulation.")) << noticeTitles();
    ImVec2 row;
    ASSERT_TRUE(View::findItem("Analysis Result " + std::to_string(result->uid), &row));
    mouse = row;
    bool shot = false;
    bool hovered = false;
    waitFor([&] {
        hovered = hovered || (result->state == State::Running && tooltipShown());
        if (hovered && !shot && result->progress > 20.0f)
            shot = backend->saveScreenshot(std::string(TL_BINARY_DIR) + "/analysis_simulation_running.png");
        return result->state != State::Running;
    }, 30000);
    EXPECT_TRUE(hovered);
    EXPECT_TRUE(shot);
    EXPECT_GT(result->spinnerTicks, 2);
    ASSERT_TRUE(waitFor([&] { return Analysis::isCollected(*result); }, 30000));
    frames(2);
    ASSERT_EQ(result->state, State::Done);
    EXPECT_TRUE(noticeSeen("Success", "Simulation complete.")) << noticeTitles();

    // The result shown: the Filter tab holds both filters, the map the simulated track.
    mouse = ImVec2(0, 0);
    ASSERT_TRUE(click("Analysis Result " + std::to_string(result->uid)));
    EXPECT_EQ(tab.currentResult, result);
    EXPECT_EQ(seriesOf(result, "Pos LLH"), (std::vector<std::string>{"FILE 1", "SIM 1"}));
    ASSERT_TRUE(waitFor([&] { return clickTab("Filter"); }, 8000));
    frames(3);
    EXPECT_TRUE(backend->saveScreenshot(std::string(TL_BINARY_DIR) + "/analysis_simulation_filter.png"));
    EXPECT_GT(tab.interactiveMap.pointCount("FILTER (SIM 1)"), 1u);
    EXPECT_GT(tab.interactiveMap.pointCount("FILTER"), 1u);
    ASSERT_TRUE(clickTab("Map"));
    frames(3);

    // Export Bin, then Files, Load it: the same filter output.
    const std::string exported = dir.file("sim1.bin");
    tab.pickExportPath = [&](Utility::FileSystem::DialogAnswer answer) {
        answer(exported);
        return true;
    };
    ASSERT_TRUE(click("Analysis Export Results"));
    EXPECT_TRUE(waitFor([&] { return noticeSeen("Success", "Simulation results exported"); })) << noticeTitles();
    ASSERT_TRUE(clickTab("Files"));
    frames(2);
    chosen = exported;
    ASSERT_TRUE(click("Analysis Load"));
    ASSERT_EQ(tab.dataFiles.size(), 2u);
    const Analysis::Entry again = tab.dataFiles[1];
    ASSERT_TRUE(waitFor([&] { return Analysis::isCollected(*again); }, 10000));
    ASSERT_EQ(again->state, State::Done);
    const auto& want = result->data[1]->filter_position_llh.entries;
    const auto& got = again->data[0]->filter_position_llh.entries;
    ASSERT_EQ(got.size(), want.size());
    ASSERT_FALSE(got.empty());
    for (size_t i = 0; i < got.size(); ++i)
    {
        EXPECT_DOUBLE_EQ(got[i].first, want[i].first);
        EXPECT_DOUBLE_EQ(got[i].second.latitude, want[i].second.latitude);
    }
    EXPECT_EQ(seriesOf(again, "Pos LLH"), (std::vector<std::string>{"FILE 2"}));

    // The real ZK7 library (shipped, loaded with the tab) over the same recording.
    size_t zk7 = tab.filters.size();
    for (size_t i = 0; i < tab.filters.size(); ++i)
        if (std::string(tab.filters[i]->sim_name()).rfind("ZK7", 0) == 0)
            zk7 = i;
    ASSERT_LT(zk7, tab.filters.size()) << "no ZK7 library in " << TL_FILTER_DIR;
    ASSERT_TRUE(clickTab("Simulations"));
    frames(2);
    ASSERT_TRUE(pick("Analysis Sim Filter", zk7));
    frames(2);
    ASSERT_EQ(tab.simulationFilter, tab.filters[zk7]);
    ASSERT_TRUE(click("Analysis Run Sim"));
    frames(2);
    // A configuration made for another model, or data the library doubts, asks first.
    for (int asked = 0; asked < 2 && tab.simulationResults.size() == 1; ++asked)
        if (tab.simulationPopup.button1.onClick)
        {
            tab.simulationPopup.button1.onClick();
            Widget::CloseModalPopup(tab.simulationPopup);
            frames(2);
        }
    ASSERT_EQ(tab.simulationResults.size(), 2u);
    const Analysis::Entry zk7Result = tab.simulationResults[1];
    ASSERT_TRUE(waitFor([&] { return Analysis::isCollected(*zk7Result); }, 120000));
    frames(2);
    EXPECT_EQ(zk7Result->state, State::Done) << noticeTitles();
    EXPECT_EQ(zk7Result->data[1]->origin, 2);
    EXPECT_FALSE(zk7Result->data[1]->filter_position_llh.entries.empty());
    EXPECT_FALSE(tab.simulationRunning);
    ::dlclose(library);
}

// Horizontal distance (m) from a point to a polyline, on a local flat earth.
double distanceToTrack(const std::pair<double, double>& p, const std::vector<std::pair<double, double>>& track)
{
    const double metres = M_PI / 180.0 * 6378137.0;
    const double east = metres * std::cos(p.first * M_PI / 180.0);
    double best = INFINITY;
    for (size_t i = 0; i + 1 < track.size(); ++i)
    {
        const double ax = (track[i].second - p.second) * east, ay = (track[i].first - p.first) * metres;
        const double bx = (track[i + 1].second - p.second) * east, by = (track[i + 1].first - p.first) * metres;
        const double dx = bx - ax, dy = by - ay;
        const double len = dx * dx + dy * dy;
        const double s = len > 0 ? std::clamp(-(ax * dx + ay * dy) / len, 0.0, 1.0) : 0.0;
        best = std::min(best, std::hypot(ax + s * dx, ay + s * dy));
    }
    return best;
}

// A drive north at 10 m/s with two receivers' navigation records, replayed by
// ZR7 with GNSS position and velocity measurements on: the simulated filter
// reaches full navigation and its black track follows the receiver's. Its
// IMU records miss half a second and hold two that are not numbers: the
// run's notice says how many were left out and how long was bridged.
TEST_F(AnalysisSimulationsWindow, Zr7DriveFollowsTheGnssTrackOnTheMap)
{
    size_t zr7 = 0;
    ASSERT_NO_FATAL_FAILURE(loadZr7(zr7));
    Analysis& tab = analysis();
    EXPECT_STREQ(tab.filters[zr7]->sim_name(), "ZR7 (zr7_gnss_ins_dev)");

    NORV_Data drive;
    zr7sim::RecordingPlan plan = zr7sim::drive_plan(20);
    plan.delta = true;
    zr7sim::build_recording(drive, plan);
    {
        const double gap = zr7sim::recording_time(plan.week, plan.tow_start) + 12.0;
        auto drop = [gap](auto& e) {
            e.erase(std::remove_if(e.begin(), e.end(),
                                   [gap](const auto& x) { return x.first > gap && x.first < gap + 0.5; }),
                    e.end());
        };
        // The increments alone: the builder's scaled rates would fill the gap.
        drive.sensor_scaled_gyro.entries.clear();
        drive.sensor_scaled_accel.entries.clear();
        drop(drive.sensor_delta_theta.entries);
        drop(drive.sensor_delta_velocity.entries);
        auto& theta = drive.sensor_delta_theta.entries;
        auto& velocity = drive.sensor_delta_velocity.entries;
        ASSERT_GT(theta.size(), 1000u);
        ASSERT_GT(velocity.size(), 1000u);
        theta[600].second.delta_theta[0] = NAN;
        velocity[800].second.delta_velocity[2] = NAN;
    }
    ASSERT_TRUE(drive.save(dir.file("drive.bin"), {}, false));
    frames(3);
    ASSERT_TRUE(openTopTab("Analyze"));
    frames(2);
    const Analysis::Entry file = load(dir.file("drive.bin"));
    ASSERT_TRUE(file);
    ASSERT_EQ(file->state, State::Done) << file->loadDetail;

    // Configurations: ZR7's defaults, picked, its Filter section opened, the
    // heading aligned on the move and GNSS position and velocity ticked
    // there, as a user does.
    ASSERT_TRUE(createDefault(zr7));
    ASSERT_EQ(tab.configurations.size(), 1u);
    ASSERT_TRUE(click("Analysis Config 0"));
    frames(2);
    ASSERT_TRUE(clickDrawn("Filter"));
    frames(3);
    // The defaults allow no heading alignment.
    ASSERT_TRUE(revealIn("AnalysisControlTabBarChild",
                         "Navigation Filter Initialization/auto_heading_alignment_selector"));
    ASSERT_TRUE(clickDrawn(Utility::prettyName("kinematic")));
    frames(2);
    namespace nf = norv::commands_filter;
    {
        Device::Config::ConfigDataState* state = nullptr;
        ASSERT_TRUE(tltest::findEntry(*tab.configurations[0]->deviceConfig, 
            nf::InitializationConfiguration::DESCRIPTOR, 0, state));
        EXPECT_EQ(std::any_cast<nf::InitializationConfiguration>(&state->value)->auto_heading_alignment_selector,
                  nf::InitializationConfiguration::AlignmentSelector::KINEMATIC);
    }

    // Each aiding source the ZR7 library reads has its box, GNSS's unticked.
    for (const char* source : {"GNSS_POS_VEL", "GNSS_HEADING", "ALTIMETER", "MAGNETOMETER", "EXTERNAL_HEADING",
                               "BODY_FRAME_VEL"})
    {
        ASSERT_TRUE(revealIn("AnalysisControlTabBarChild", std::string("Aiding Measurement Control/") + source))
            << source;
        EXPECT_TRUE(TestSupport::textShown(Utility::prettyName(source))) << source;
    }
    const auto gnssOn = [&] {
        Device::Config::ConfigDataState* state = nullptr;
        const auto* r = tltest::findEntry(*tab.configurations[0]->deviceConfig, nf::AidingMeasurementEnable::DESCRIPTOR,
                                                                              0, state)
            ? std::any_cast<nf::AidingMeasurementEnable>(&state->value)
            : nullptr;
        return r && r->enable;
    };
    EXPECT_FALSE(gnssOn());
    ASSERT_TRUE(revealIn("AnalysisControlTabBarChild", "Aiding Measurement Control/GNSS_POS_VEL"));
    ASSERT_TRUE(clickDrawn(Utility::prettyName("GNSS_POS_VEL")));
    frames(2);
    ASSERT_TRUE(gnssOn()) << "the tick did not reach the configuration";

    const Analysis::Entry result = run(file, zr7, 0, 120000);
    ASSERT_TRUE(result) << noticeTitles();
    frames(2);
    ASSERT_EQ(result->state, State::Done) << noticeTitles();
    const uint32_t bridged = result->data[1]->bridged_imu_ms;
    EXPECT_GE(bridged, 480u);
    EXPECT_LE(bridged, 510u);
    char seconds[16];
    std::snprintf(seconds, sizeof seconds, "%.2f", bridged * 1e-3);
    EXPECT_TRUE(noticeSeen("Warning", "Simulation complete.\nSimulation #1: the replay: 2 IMU increment records left "
                                      "out (not numbers or beyond any sensor's range), " +
                                          std::string(seconds) + " s without IMU data bridged with the last rates"))
        << noticeTitles();
    const auto& status = result->data[1]->filter_status.entries;
    EXPECT_TRUE(std::any_of(status.begin(), status.end(), [](const auto& e) {
        return e.second.filter_state == norv::data_filter::FilterMode::FULL_NAV;
    })) << "SIM 1 never reached FULL_NAV";

    // The result on the Map tab.
    mouse = ImVec2(0, 0);
    ASSERT_TRUE(click("Analysis Result " + std::to_string(result->uid)));
    ASSERT_TRUE(waitFor([&] { return clickTab("Map"); }, 8000));
    frames(3);
    const auto paths = mapPaths();
    ASSERT_TRUE(paths.count("FILTER (SIM 1)") && paths.count("GNSS1")) << paths.size() << " paths";
    const MapPath& sim = paths.at("FILTER (SIM 1)");
    const MapPath& gnss1 = paths.at("GNSS1");
    EXPECT_EQ(sim.colour, "black");
    ASSERT_GT(sim.points.size(), 20u);
    ASSERT_GT(gnss1.points.size(), 20u);
    double worst = 0;
    for (const auto& p : sim.points)
        worst = std::max(worst, distanceToTrack(p, gnss1.points));
    EXPECT_LT(worst, 2.0) << "the simulated track leaves the GNSS track";
    std::printf("%zu black points, %zu GNSS points, farthest %.3f m from the GNSS track\n", sim.points.size(),
                gnss1.points.size(), worst);
    // From full navigation (about 9 s into the 22 s drive) to the drive's end.
    const double span = (sim.points.back().first - sim.points.front().first) * M_PI / 180.0 * 6378137.0;
    EXPECT_GT(span, 100.0);
    EXPECT_LT(distanceToTrack(sim.points.back(), {gnss1.points.back(), gnss1.points.back()}), 5.0);
}

} // namespace

namespace {

// Every line of the last frame joined by spaces: a wrapped text reads whole.
std::string pageText()
{
    std::string out;
    for (const TestSupport::TextRun& r : TestSupport::drawnText(nullptr, false))
        if (!r.cut)
            out += r.text + " ";
    return out;
}

bool tabDrawn(const char* label)
{
    for (const TestSupport::TextRun& r : TestSupport::drawnText(nullptr, false))
        if (r.text == label)
            return true;
    return false;
}

// A configuration made from each library's defaults either says where it is
// made what it lacks, or navigates on a recording that holds what the
// library needs; a run that fails shows its reason where its result is
// shown, and "Run Sim" waiting for a configuration says one must be made.
TEST_F(AnalysisSimulationsWindow, DefaultConfigurationsNavigateOrSayWhatTheyLack)
{
    size_t zr7 = 0;
    ASSERT_NO_FATAL_FAILURE(loadZr7(zr7));
    Analysis& tab = analysis();
    NORV_Data drive;
    zr7sim::RecordingPlan plan = zr7sim::drive_plan(20);
    zr7sim::build_recording(drive, plan);
    ASSERT_TRUE(drive.save(dir.file("drive.bin"), {}, false));
    frames(3);
    ASSERT_TRUE(openTopTab("Analyze"));
    frames(2);
    const Analysis::Entry file = load(dir.file("drive.bin"));
    ASSERT_TRUE(file);
    ASSERT_EQ(file->state, State::Done) << file->loadDetail;

    // A file and a filter picked, no configuration yet.
    ASSERT_TRUE(clickTab("Simulations"));
    frames(2);
    ASSERT_TRUE(pick("Analysis Sim File", size_t(file->uid)));
    ASSERT_TRUE(pick("Analysis Sim Filter", zr7));
    frames(3);
    EXPECT_NE(pageText().find("Create or import a configuration in the Configurations tab first."), std::string::npos)
        << pageText();
    EXPECT_EQ(TestSupport::describe(TestSupport::checkDrawnFrame()), "");
    ASSERT_TRUE(click("Analysis Run Sim"));
    frames(2);
    EXPECT_TRUE(tab.simulationResults.empty()) << "Run Sim ran without a configuration";

    int runs = 0;
    for (size_t library = 0; library < tab.filters.size(); ++library)
    {
        const std::string name = tab.filters[library]->sim_name();
        SCOPED_TRACE(name);
        ASSERT_TRUE(createDefault(library));
        ASSERT_EQ(tab.configurations.size(), library + 1);
        frames(2);
        // The line under the list names the configuration (a notice does not).
        const std::string line = tab.configurations[library]->name + ": Cannot navigate with " + name;
        const bool says = pageText().find(line) != std::string::npos;
        EXPECT_EQ(TestSupport::describe(TestSupport::checkDrawnFrame()), "");
        const Analysis::Entry result = run(file, library, library, 180000);
        ASSERT_TRUE(result) << noticeTitles();
        ++runs;
        frames(2);
        if (!says)
        {
            EXPECT_EQ(result->state, State::Done) << "neither navigates nor says what it lacks: " << result->loadDetail;
            continue;
        }
        // The run that was warned about fails, and says why where it is shown.
        ASSERT_EQ(result->state, State::Failed);
        mouse = ImVec2(0, 0);
        ASSERT_TRUE(click("Analysis Result " + std::to_string(result->uid)));
        frames(3);
        const std::string shown = pageText();
        EXPECT_NE(shown.find("Simulation #" + std::to_string(runs) + " failed: " + result->loadDetail), std::string::npos)
            << shown;
        EXPECT_NE(result->loadDetail.find("no navigation"), std::string::npos) << result->loadDetail;
        EXPECT_FALSE(tabDrawn("Map")) << "a failed run shows a map";
        EXPECT_EQ(TestSupport::describe(TestSupport::checkDrawnFrame()), "");
    }

    // ZR7's configuration with GNSS position and velocity ticked, as its line
    // says: the line goes and the run navigates.
    ASSERT_TRUE(clickTab("Configurations"));
    frames(2);
    ASSERT_TRUE(click("Analysis Config " + std::to_string(zr7)));
    frames(2);
    ASSERT_TRUE(clickDrawn("Filter"));
    frames(3);
    ASSERT_TRUE(revealIn("AnalysisControlTabBarChild", "Aiding Measurement Control/GNSS_POS_VEL"));
    ASSERT_TRUE(clickDrawn(Utility::prettyName("GNSS_POS_VEL")));
    frames(3);
    ASSERT_TRUE(revealIn("AnalysisControlTabBarChild", "Analysis Config Create"));
    frames(2);
    EXPECT_EQ(pageText().find(tab.configurations[zr7]->name + ": Cannot navigate"), std::string::npos) << pageText();
    const Analysis::Entry result = run(file, zr7, zr7, 180000);
    ASSERT_TRUE(result) << noticeTitles();
    EXPECT_EQ(result->state, State::Done) << result->loadDetail;
}

} // namespace

namespace {

// The generator's truth rows: time of week, latitude, longitude, height, heading (rad).
struct Truth
{
    double tow, lat, lon, height, yaw;
};

// Heading truth at a time of week, interpolated between the 5 Hz rows.
double truthYaw(const std::vector<Truth>& truth, double tow)
{
    for (size_t i = 0; i + 1 < truth.size(); ++i)
        if (truth[i + 1].tow >= tow)
        {
            const double s = (tow - truth[i].tow) / (truth[i + 1].tow - truth[i].tow);
            return truth[i].yaw + s * std::remainder(truth[i + 1].yaw - truth[i].yaw, 2 * M_PI);
        }
    return NAN;
}

// A two-antenna recording from the constellation generator (raws from broadcast
// ephemerides, ten GPS satellites on L1 and L2, antennas 1 m apart), the
// vehicle still at heading 30 deg for 30 s, then turning on the spot at
// 3 deg/s for 30 s, run with ZR7 from the Analyze tab: the result's
// dual-antenna heading follows the truth with both receivers' data and the
// antenna offsets valid, and is fixed through the turn.
TEST_F(AnalysisSimulationsWindow, Zr7DualAntennaHeadingThroughATurn)
{
    size_t zr7 = 0;
    ASSERT_NO_FATAL_FAILURE(loadZr7(zr7));
    Analysis& tab = analysis();

    const std::string recording = dir.file("two antennas.bin"), truthFile = dir.file("truth.bin");
    // Raws at 5 Hz, on the replay's 0.2 s GNSS grid where it pairs the two
    // antennas' raws.
    const std::string command = std::string(TL_PYTHON_PATH) + " " + TL_SOURCE_DIR
        + "/tests/simulations/trajectory/recording_writer.py --seconds 60 --imu-rate 100 --raw --raw-rate 5"
          " --gps-only --turn 3 --out '" + recording + "' --truth '" + truthFile + "' 2>&1";
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
    std::vector<Truth> truth;
    std::ifstream rows(truthFile, std::ios::binary);
    for (Truth row; rows.read(reinterpret_cast<char*>(&row), sizeof row);)
        truth.push_back(row);
    ASSERT_EQ(truth.size(), 301u);
    const double tow0 = truth.front().tow;

    frames(3);
    ASSERT_TRUE(openTopTab("Analyze"));
    frames(2);
    const Analysis::Entry file = load(recording);
    ASSERT_TRUE(file);
    ASSERT_EQ(file->state, State::Done) << file->loadDetail;
    ASSERT_EQ(file->data[0]->gnss_raw[1].entries.size(), 300u);
    // ZR7's defaults with GNSS and dual-antenna measurements on and the
    // writer's antennas.
    ASSERT_TRUE(createDefault(zr7));
    ASSERT_EQ(tab.configurations.size(), 1u);
    namespace nf = norv::commands_filter;
    Device::Config& cache = *tab.configurations[0]->deviceConfig;
    for (auto source : {nf::AidingMeasurementEnable::AidingSource::GNSS_POS_VEL,
                        nf::AidingMeasurementEnable::AidingSource::GNSS_HEADING})
    {
        nf::AidingMeasurementEnable on{};
        on.aiding_source = source;
        on.enable = true;
        ASSERT_TRUE(cache.setConfig(on, uint16_t(source)));
    }
    const float levers[2][3] = {{0.5f, 0.0f, -0.8f}, {-0.5f, 0.0f, -0.8f}};
    for (uint8_t receiver = 1; receiver <= 2; ++receiver)
    {
        nf::MultiAntennaOffset offset{};
        offset.receiver_id = receiver;
        for (int i = 0; i < 3; ++i)
            offset.antenna_offset[i] = levers[receiver - 1][i];
        ASSERT_TRUE(cache.setConfig(offset, receiver));
    }
    nf::InitializationConfiguration init{};
    init.initial_cond_src = nf::InitializationConfiguration::InitialConditionSource::AUTO_POS_VEL_ATT;
    init.auto_heading_alignment_selector = nf::InitializationConfiguration::AlignmentSelector::DUAL_ANTENNA;
    ASSERT_TRUE(cache.setConfig(init, 0));

    const Analysis::Entry result = run(file, zr7, 0, 180000);
    ASSERT_TRUE(result) << noticeTitles();
    ASSERT_EQ(result->state, State::Done) << noticeTitles();

    using Fix = norv::data_filter::GnssDualAntennaStatus::FixType;
    const auto& status = result->data[1]->filter_gnss_dual_antenna_status.entries;
    ASSERT_FALSE(status.empty());
    // Raws every 0.2 s score every estimator epoch; while still the peak
    // clears its rival by 5 within a few seconds of the first scored epoch,
    // and from then on the heading stays fixed, still and turning.
    int still = 0, turning = 0;
    double worstStill = 0, worstTurning = 0, firstFixed = -1;
    for (const auto& e : status)
    {
        const auto& da = e.second;
        const double tow = std::round(double(da.time_of_week) * 10.0) / 10.0; // a float time of week
        const double at = tow - tow0;
        if (da.fix_type == Fix::FIX_DA_FIXED && firstFixed < 0)
            firstFixed = at;
        if (at < 15.0)
            continue;
        EXPECT_EQ(da.fix_type, Fix::FIX_DA_FIXED) << "at " << at << " s";
        EXPECT_EQ(da.status_flags & 0x7, 0x7) << "at " << at << " s";
        const double error = std::fabs(std::remainder(da.heading - truthYaw(truth, tow), 2 * M_PI)) * 180.0 / M_PI;
        if (at <= 30.0)
        {
            ++still;
            worstStill = std::max(worstStill, error);
        }
        else
        {
            ++turning;
            worstTurning = std::max(worstTurning, error);
        }
    }
    std::printf("%zu dual-antenna records; still: %d, worst %.3f deg; turning: %d, worst %.3f deg; "
                "first fixed at %.1f s\n", status.size(), still, worstStill, turning, worstTurning, firstFixed);
    EXPECT_GT(still, 50);
    EXPECT_GT(turning, 100);
    EXPECT_LE(worstStill, 0.5);
    EXPECT_LE(worstTurning, 1.0);
    ASSERT_GE(firstFixed, 0.0) << "never FIX_DA_FIXED";
    EXPECT_LT(firstFixed, 15.0);
}

} // namespace

} // namespace analysis_simulations_window_test
