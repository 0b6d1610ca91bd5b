// Simulation runs of the Analyze tab without a window, driven by the
// contract-test library set to last, report, fail or throw: the run outcomes,
// runs queued together, the two warnings of "Run Sim", which recordings a run
// may read, the results list's compare, export and remove, and a run stopped
// by removing its result or by closing the tab.
#include "app/application_log.h"
#include "app/state.h"
#include "app/ui-style/headless_imgui.h"
#include "plugins/analysis/Analysis.h"
#include "plugins/analysis_notices.h"
#include "plugins/analysis/FilterConfig.h"
#include "simulations/zk7/norv_simulation.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <dlfcn.h>
#include <sys/stat.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace {

using View::Analysis;
using State = Analysis::EntryState;
using Kind = Analysis::EntryKind;
using Clock = std::chrono::steady_clock;
namespace fs = std::filesystem;

// The values cross to the library as a plain int, the fifth argument of configureRun, so they are
// written out and must match what the library understands by them.
enum Outcome { SUCCEEDS = 0, RETURNS_FALSE = 1, THROWS = 2 };

using analysistest::Notice;
// The detail is left empty in these constants. Comparing notices has to ignore it: the export test
// compares a notice with an empty detail and then finds text in that same notice's detail.
const Notice STARTED{0, "Starting Simulation.", ""};
const Notice COMPLETE{1, "Simulation complete.", ""};
const Notice FAILED{3, "Simulation failed.", ""};

// The test thread plays the frame loop: run() queues a result, settle() or passUntil() step the
// two state machines, and a worker runs the library in between. The library's settings are shared
// by all runs of a test, so a test changes them only while no run that needs the old ones is
// queued or running.
class AnalysisSimulations : public HeadlessImGui
{
protected:
    void SetUp() override
    {
        HeadlessImGui::SetUp();
        // Set before the tab is built and cleared after it is destroyed, so the tab's whole life
        // lies within that of the global state.
        g_application_state = &state;
        // Each test loads its own copy: the library's run settings start afresh.
        fs::create_directories(dir.file("Filters"));
        // The dynamic loader recognises a library that is already loaded by its file, so opening
        // one shared file again could hand back the same statics. A copy in the test's own folder
        // has its own.
        fs::copy_file(TL_ZK7_PROBE_PATH, dir.file("Filters/probe.so"));
        tab = std::make_unique<Analysis>();
        tab->loadFiltersFromDirectory(dir.file("Filters"));
        ASSERT_EQ(tab->filters.size(), 1u);
        // Opening the path the tab has already loaded returns the same library with its reference
        // count raised. Settings made through this handle are therefore the ones the tab's filter
        // runs with, and TearDown has this one reference to give back.
        library = ::dlopen(dir.file("Filters/probe.so").c_str(), RTLD_NOW | RTLD_LOCAL); // the tab's own handle
        ASSERT_TRUE(library);
        // dlsym yields an untyped address, so nothing checks the signature: the ConfigureRun type
        // must be kept in step with the library's function by hand.
        configureRun = reinterpret_cast<ConfigureRun>(::dlsym(library, "probe_configure_run"));
        runsBegun = reinterpret_cast<int (*)()>(::dlsym(library, "probe_runs"));
        overlaps = reinterpret_cast<int (*)()>(::dlsym(library, "probe_overlaps"));
        // A fatal failure here skips the test's body but not TearDown, which therefore has to cope
        // with a half-finished setup.
        ASSERT_TRUE(configureRun && runsBegun && overlaps);
        // The arguments are the run's length in ms, its number of progress reports, the first and
        // last reported value, the outcome, the kind of simulation, and the answer to whether the
        // data suffices. (150, 3, 0.0, 100.0, SUCCEEDS, 0, true) is a run of 150 ms with three
        // reports from 0 to 100.
        configureRun(0, 3, 0.0, 100.0, SUCCEEDS, 0, true);
        auto config = std::make_shared<Analysis::FilterConfig>();
        config->state = State::Done;
        config->name = "User Created Config #1 [Unknown Sim]";
        // With this model and kind 0 a run is queued without the incompatibility question, so
        // tests that are not about the warnings need no click on Continue.
        config->fileDetails.deviceModel = "Unknown";
        tab->configurations.push_back(config);
        tab->simulationConfig = config;
        tab->simulationFilter = tab->filters[0];
    }
    void TearDown() override
    {
        // The tab goes first: its destructor stops a run still going, and that run executes code
        // of the library closed next. What was queued for the main thread is then drained while
        // the global state is still set.
        tab.reset();
        // Null when SetUp stopped before opening the library.
        if (library)
            ::dlclose(library);
        state.drainMainThreadQueue();
        g_application_state = nullptr;
        HeadlessImGui::TearDown();
    }

    // A loaded recording: 50 IMU times (or none) and a filter track.
    Analysis::Entry recording(bool imu)
    {
        // Created as Done, so the entry counts as loaded without any file being read.
        auto entry = std::make_shared<Analysis::NorvAnalysisData>(State::Done, Kind::Recording);
        auto model = std::make_shared<NORV_Data>();
        // Taken from the tab's own counter, so names and uids differ between recordings. Number 3
        // gives "File 3", uid 1003, rec3.bin and longitude 6.603.
        const int number = tab->fileCounter++;
        entry->name = "File " + std::to_string(number);
        entry->uid = 1000 + number;
        model->file_path = dir.file("rec" + std::to_string(number) + ".bin");
        model->display_name = "FILE " + std::to_string(number);
        // A recording carries origin 1; the output of a simulation is expected to carry 2.
        model->origin = 1;
        for (int i = 0; i < 50; ++i)
        {
            const double tow = 3600.0 + i * 0.1;
            norv::data_shared::GpsTimestamp stamp;
            stamp.tow = tow;
            stamp.week_number = 2200;
            stamp.valid_flags.value = 3;
            // Entries are keyed by whole weeks in seconds plus the time of week: 2200 * 604800 +
            // 3600.0 = 1330563600.0 for the first, and 4.9 s more for the last.
            const double t = 2200 * 604800.0 + tow;
            if (imu)
                model->sensor_shared_gps_timestamp.add_entry(t, stamp);
            // Added with or without IMU times, so a recording made with imu false lacks just those
            // and its run can be expected to fail for that reason.
            model->filter_shared_gps_timestamp.add_entry(t, stamp);
            norv::data_filter::PositionLlh llh;
            llh.latitude = 46.5 + i * 1e-5;
            llh.longitude = 6.6 + number * 1e-3;
            llh.ellipsoid_height = 400.0 + i;
            llh.valid_flags = 1;
            model->filter_position_llh.add_entry(t, llh);
        }
        entry->data.push_back(model);
        // Works on the entry's data, so it has to follow the push of the model.
        Analysis::calculateValidDataTimes(entry);
        tab->dataFiles.push_back(entry);
        return entry;
    }

    // Driver passes until no result is queued or running.
    void settle()
    {
        // A bound on the wait, so a run that never ends fails the test instead of hanging it. The
        // failure is not fatal: the caller goes on to its own checks.
        const auto until = Clock::now() + std::chrono::seconds(30);
        while (Clock::now() < until)
        {
            tab->dataFileStateMachine();
            tab->simulationFileStateMachine();
            bool busy = false;
            for (const auto& e : tab->simulationResults)
                busy = busy || (e->kind == Kind::SimulationResult && !Analysis::isCollected(*e));
            // The list alone cannot tell of a run whose result was removed from it, so the tab's
            // flag is asked as well. Comparisons are skipped above because they are not runs.
            if (!busy && !tab->simulationRunning)
                return;
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        ADD_FAILURE() << "runs did not settle";
    }
    // The condition is tested straight after each pass, with no sleep between, so on true the
    // caller sees the states as that pass left them. It may be called many times, and false means
    // the time ran out.
    bool passUntil(const std::function<bool()>& done, int ms = 10000)
    {
        const auto until = Clock::now() + std::chrono::milliseconds(ms);
        while (Clock::now() < until)
        {
            tab->dataFileStateMachine();
            tab->simulationFileStateMachine();
            if (done())
                return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return false;
    }
    // Uses the filter and configuration chosen in SetUp. When a question is asked, nothing is
    // queued until its Continue is clicked.
    void run(const Analysis::Entry& input)
    {
        tab->simulationData = input;
        tab->validateAndRunSimulation();
    }
    // Takes the notices away, so each call returns those since the last one; a bare call discards
    // them.
    std::vector<Notice> notices() { return analysistest::takeNotices(state); }

    using ConfigureRun = void (*)(int, int, double, double, int, int, bool);
    // Declared before the state, whose settings path is built from it. Members are destroyed in
    // reverse order, so the folder outlives both the tab and the state.
    tltest::TempDir              dir;
    Application::State           state{dir.file("settings.json")};
    std::unique_ptr<Analysis>    tab;
    void*                        library = nullptr;
    ConfigureRun                 configureRun = nullptr;
    int (*runsBegun)() = nullptr;
    int (*overlaps)() = nullptr;
};

// All cases share one tab, so results pile up in its list and the simulation number rises by one
// per case.
TEST_F(AnalysisSimulations, RunOutcomes)
{
    struct Case
    {
        const char*         what;
        int                 reports;
        // The values of the first and last progress report, which may lie outside 0 to 100.
        double              first, last;
        int                 outcome;
        bool                imu;
        // Takes the filter off the result after it is queued but before the first pass, so the
        // lack is met when the run starts and not by the checks of "Run Sim".
        bool                dropFilter;
        State               end;
        std::vector<Notice> seen;
        // The progress left at the end: the last report limited to 0 to 100, or 0 when nothing was
        // reported.
        float               progress;
    };
    const Notice noImu{3, "No IMU Data found in data file", ""};
    const Notice noFilter{3, "No Filter Attached to Simulation", ""};
    // A last report of 150 ends at 100, while a run that fails after reporting 50 keeps 50. The
    // two cases that fail before the library reports still show the start notice first.
    const Case cases[] = {
        {"succeeds", 5, 0.0, 100.0, SUCCEEDS, true, false, State::Done, {STARTED, COMPLETE}, 100.0f},
        {"returns false", 3, 0.0, 50.0, RETURNS_FALSE, true, false, State::Failed, {STARTED, FAILED}, 50.0f},
        {"throws", 3, 0.0, 40.0, THROWS, true, false, State::Failed, {STARTED, FAILED}, 40.0f},
        {"reports outside 0-100", 2, -20.0, 150.0, SUCCEEDS, true, false, State::Done, {STARTED, COMPLETE}, 100.0f},
        {"reports nothing", 0, 0.0, 0.0, SUCCEEDS, true, false, State::Done, {STARTED, COMPLETE}, 0.0f},
        {"no IMU data", 3, 0.0, 100.0, SUCCEEDS, false, false, State::Failed, {STARTED, noImu, FAILED}, 0.0f},
        {"no filter", 3, 0.0, 100.0, SUCCEEDS, true, true, State::Failed, {STARTED, noFilter, FAILED}, 0.0f},
    };
    std::string log;
    // An unnamed temporary file that vanishes when closed; it collects the log of all cases for
    // the check at the end.
    FILE*       sink = std::tmpfile();
    Application::Log::installSink(5, sink);
    int number = 1;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        configureRun(20, c.reports, c.first, c.last, c.outcome, 0, true);
        const Analysis::Entry input = recording(c.imu);
        run(input);
        // Checked before any state machine pass: "Run Sim" itself adds the result, and the passes
        // only carry it on.
        ASSERT_EQ(tab->simulationResults.size(), size_t(number));
        const Analysis::Entry result = tab->simulationResults.back();
        EXPECT_EQ(result->name, "Simulation #" + std::to_string(number));
        ASSERT_EQ(result->data.size(), 2u);
        EXPECT_EQ(result->data[0], input->data[0]); // shared, not copied
        EXPECT_EQ(result->data[1]->origin, 2);
        EXPECT_EQ(result->data[1]->display_name, "SIM " + std::to_string(number));
        EXPECT_EQ(result->data[1]->file_path, result->name);
        if (c.dropFilter)
            result->filter.reset();
        settle();
        EXPECT_EQ(result->state, c.end);
        EXPECT_EQ(notices(), c.seen);
        EXPECT_FLOAT_EQ(result->progress, c.progress);
        EXPECT_FALSE(tab->simulationRunning);
        // The run cleared its output; it is still the simulation's output.
        EXPECT_EQ(result->data[1]->origin, 2);
        EXPECT_EQ(result->data[1]->display_name, "SIM " + std::to_string(number));
        if (c.end == State::Done)
        {
            // One position for each of the 50 in the recording.
            EXPECT_EQ(result->data[1]->filter_position_llh.entries.size(), 50u);
            EXPECT_FALSE(result->filterPlots.entries.empty());
            // Its map tracks too were made by the worker, not by the frame that shows it.
            EXPECT_TRUE(result->mapPathsBuilt);
        }
        ++number;
    }
    // Taken out before the file is read and closed, so nothing logs to a closed stream.
    Application::Log::installSink(5, nullptr);
    std::rewind(sink);
    char buffer[2048];
    // The buffer gets no terminator, so the count read gives the length. Only the first 2048 bytes
    // are searched.
    log.assign(buffer, std::fread(buffer, 1, sizeof buffer, sink));
    std::fclose(sink);
    // The library's own text of the throw is logged with the run's name.
    EXPECT_NE(log.find("Simulation #3: type_error"), std::string::npos) << log;
}

// Three results are queued at once, the first bound to fail, to show the order of the runs and
// that a failure lets the next one start.
TEST_F(AnalysisSimulations, QueuedRunsRunOneAfterTheOtherAndAFailureBlocksNothing)
{
    configureRun(150, 3, 0.0, 100.0, SUCCEEDS, 0, true);
    run(recording(false)); // fails: no IMU data
    const Analysis::Entry good = recording(true);
    run(good);
    run(good);
    ASSERT_EQ(tab->simulationResults.size(), 3u);
    // A reference to the tab's own list, so later reads show its current content.
    const auto& r = tab->simulationResults;
    tab->simulationFileStateMachine();
    // Started (its worker may have ended already: the state is left as it wrote it until collected).
    EXPECT_NE(r[0]->state, State::StartRequested);
    EXPECT_EQ(r[1]->state, State::StartRequested);
    EXPECT_EQ(r[2]->state, State::StartRequested);
    // Each later run starts in the very pass that collects the one before.
    for (size_t k = 0; k + 1 < r.size(); ++k)
    {
        bool collectedSeen = false;
        // Runs after each pass. While r[k] is not collected, r[k + 1] must still be waiting; the
        // first pass that finds r[k] collected ends the wait, and the check below then needs r[k +
        // 1] already started.
        ASSERT_TRUE(passUntil([&] {
            if (!Analysis::isCollected(*r[k]))
            {
                EXPECT_EQ(r[k + 1]->state, State::StartRequested);
                return false;
            }
            collectedSeen = true;
            return true;
        }));
        EXPECT_TRUE(collectedSeen);
        EXPECT_NE(r[k + 1]->state, State::StartRequested) << k;
    }
    settle();
    EXPECT_EQ(r[0]->state, State::Failed);
    EXPECT_EQ(r[1]->state, State::Done);
    EXPECT_EQ(r[2]->state, State::Done);
    // Two and not three: the run without IMU data ended before it reached the library.
    EXPECT_EQ(runsBegun(), 2);
    EXPECT_EQ(overlaps(), 0);
}

TEST_F(AnalysisSimulations, RunSimWarnsAndReadsOnlyLoadedRecordings)
{
    const Analysis::Entry input = recording(true);
    // An incompatible configuration asks; Continue goes on to the data check.
    configureRun(0, 1, 100.0, 100.0, SUCCEEDS, 5, true);
    // Kind 5 does not accept this model, which brings the first question; the table below pairs
    // kind 5 with "6291-9960", which it accepts.
    tab->simulationConfig->fileDetails.deviceModel = "6284-4220";
    run(input);
    EXPECT_TRUE(tab->simulationResults.empty());
    EXPECT_TRUE(tab->simulationPopup.openRequested);
    EXPECT_EQ(tab->simulationPopup.content.text,
              "The selected configuration is incompatible with the selected simulation. Are you sure you want to continue?");
    // No frame draws the pop-up here, so the request is cleared by hand; a later true then means a
    // new question.
    tab->simulationPopup.openRequested = false;
    // The library was set to find the data sufficient, so this one click queues the run with no
    // second question.
    tab->simulationPopup.button1.onClick();
    ASSERT_EQ(tab->simulationResults.size(), 1u);
    EXPECT_FALSE(tab->simulationPopup.openRequested);
    // Possibly insufficient data asks too, saying what a run of the library's
    // kind needs (the library answers only yes or no); Continue queues.
    const struct
    {
        int         type;
        // A model the kind accepts, so the question that comes is the one about the data.
        const char* model;
        std::string text;
    } shortData[] = {
        {5, "6291-9960",
         "The selected data may be insufficient for Unknown Sim. A run needs IMU time stamps, delta theta or scaled "
         "gyro, and delta velocity or scaled accel. Are you sure you want to continue?"},
        {3, "6284-4220",
         "The selected data may be insufficient for Unknown Sim. A run needs IMU time stamps, delta theta or scaled "
         "gyro, and delta velocity or scaled accel; GNSS position and velocity; and GNSS raw observations with "
         "satellite status, clock information and GPS ephemerides. Are you sure you want to continue?"},
        {1, "6251-4220",
         "The selected data may be insufficient for Unknown Sim: its library does not say what is missing. Are you "
         "sure you want to continue?"},
    };
    // The result queued above. Each case raises it by one after Continue, so it stands at 4 for
    // the refusals at the end.
    size_t queued = 1;
    for (const auto& c : shortData)
    {
        configureRun(0, 1, 100.0, 100.0, SUCCEEDS, c.type, false);
        tab->simulationConfig->fileDetails.deviceModel = c.model;
        run(input);
        EXPECT_EQ(tab->simulationResults.size(), queued) << c.type;
        EXPECT_TRUE(tab->simulationPopup.openRequested) << c.type;
        EXPECT_EQ(tab->simulationPopup.title.text, "Warning");
        EXPECT_EQ(tab->simulationPopup.content.text, c.text);
        tab->simulationPopup.openRequested = false;
        tab->simulationPopup.button1.onClick();
        ASSERT_EQ(tab->simulationResults.size(), ++queued) << c.type;
    }
    EXPECT_EQ(tab->simulationResults[0]->name, "Simulation #1");
    EXPECT_EQ(tab->simulationResults[1]->name, "Simulation #2");
    settle();
    // Drops the notices of these four runs, so the checks below count their own alone.
    notices();

    // A recording still loading, or one whose load failed, is never read.
    configureRun(0, 1, 100.0, 100.0, SUCCEEDS, 0, true);
    // Model and kind go back to the pair that asks nothing, which leaves the recording's state as
    // the reason for a refusal.
    tab->simulationConfig->fileDetails.deviceModel = "Unknown";
    const Analysis::Entry loading = recording(true);
    // This one still holds complete data, so it is the state that must keep it from being read.
    loading->state = State::Running;
    const Analysis::Entry failed = recording(true);
    failed->state = State::Failed;
    failed->data.clear();
    for (const Analysis::Entry& pick : {loading, failed})
    {
        run(pick);
        EXPECT_EQ(tab->simulationResults.size(), queued);
        const std::vector<Notice> seen = notices();
        ASSERT_EQ(seen.size(), 1u);
        EXPECT_EQ(seen[0].level, 3);
        EXPECT_EQ(seen[0].text, "The selected data file is not loaded.");
        EXPECT_EQ(seen[0].detail, pick->name);
    }
}

TEST_F(AnalysisSimulations, ResultsCompareExportAndRemove)
{
    const Analysis::Entry first = recording(true);
    const Analysis::Entry second = recording(true);
    configureRun(0, 1, 100.0, 100.0, SUCCEEDS, 0, true);
    run(first);
    run(first);
    run(second);
    // The runs must end before the outcome is changed below: the setting belongs to the library,
    // and a run still waiting would fail too.
    settle();
    configureRun(0, 1, 100.0, 100.0, RETURNS_FALSE, 0, true);
    run(first);
    settle();
    auto& r = tab->simulationResults;
    ASSERT_EQ(r.size(), 4u);
    EXPECT_EQ(r[3]->state, State::Failed);
    notices();

    // Same recording: compared at once; the reference then both outputs.
    tab->clickResult(r[0], false);
    tab->clickResult(r[1], true);
    // False means the comparison was built without asking; true, further down, means the question
    // was opened instead.
    EXPECT_FALSE(tab->compareSelectedResults());
    ASSERT_EQ(r.size(), 5u);
    const Analysis::Entry comparison = r[4];
    EXPECT_EQ(comparison->kind, Kind::Comparison);
    EXPECT_EQ(comparison->name, "Comparison #1");
    ASSERT_EQ(comparison->data.size(), 3u);
    EXPECT_EQ(comparison->data[0], first->data[0]);
    EXPECT_EQ(comparison->data[1], r[0]->data[1]);
    EXPECT_EQ(comparison->data[2], r[1]->data[1]);
    EXPECT_EQ(tab->currentResult, comparison);
    // Different recordings: asked first; Cancel builds nothing.
    tab->clickResult(r[0], false);
    tab->clickResult(r[2], true);
    EXPECT_TRUE(tab->compareSelectedResults());
    EXPECT_TRUE(tab->compareResultsPopup.openRequested);
    EXPECT_EQ(r.size(), 5u);

    // Export: one dialog per finished run; the comparison and a failed run get none.
    std::vector<std::string> asked;
    tab->pickExportPath = [&](Utility::FileSystem::DialogAnswer answer) {
        // Named by the number of dialogs so far: out0.bin, out1.bin, out2.bin, in the order of the
        // results.
        asked.push_back(dir.file("out" + std::to_string(asked.size()) + ".bin"));
        answer(asked.back());
        return true;
    };
    for (const auto& e : r)
        e->selected = true;
    tab->exportSelectedResults();
    // Of the five selected, r[0] to r[2] finished, r[3] failed and r[4] is the comparison.
    ASSERT_EQ(asked.size(), 3u);
    // The files are written on workers; the tab stays busy until they are done.
    while (tab->busy())
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    std::vector<Notice> seen = notices();
    // One refusal for the failed run and three completed writes. The three read alike, so the
    // order in which the workers end does not matter.
    ASSERT_EQ(seen.size(), 4u);
    // The refusal comes at once, the writes' notices as each ends.
    EXPECT_EQ(seen[0], (Notice{3, "Error exporting simulation results", ""}));
    EXPECT_EQ(seen[0].detail, "Simulation #4: the run did not complete");
    for (size_t k = 1; k < 4; ++k)
        EXPECT_EQ(seen[k], (Notice{1, "Simulation results exported", ""}));
    // What was written loads again with the run's filter output.
    for (size_t k = 0; k < 3; ++k)
    {
        NORV_Data back;
        ASSERT_TRUE(back.open(asked[k], {}));
        const auto& want = r[k]->data[1]->filter_position_llh.entries;
        const auto& got = back.filter_position_llh.entries;
        ASSERT_EQ(got.size(), want.size());
        for (size_t i = 0; i < got.size(); ++i)
        {
            EXPECT_DOUBLE_EQ(got[i].first, want[i].first);
            EXPECT_DOUBLE_EQ(got[i].second.latitude, want[i].second.latitude);
            EXPECT_DOUBLE_EQ(got[i].second.longitude, want[i].second.longitude);
        }
    }
    // A write that fails names its path.
    for (const auto& e : r)
        e->selected = false;
    r[0]->selected = true;
    // The folder does not exist, so the file cannot be created.
    const std::string blocked = dir.file("no such folder/out.bin");
    tab->pickExportPath = [&](Utility::FileSystem::DialogAnswer answer) {
        answer(blocked);
        return true;
    };
    tab->exportSelectedResults();
    while (tab->busy())
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    const std::vector<Notice> refused = notices();
    ASSERT_EQ(refused.size(), 1u);
    EXPECT_EQ(refused[0], (Notice{3, "Error exporting simulation results", ""}));
    EXPECT_NE(refused[0].detail.find(blocked), std::string::npos);

    // Remove takes the selected ones and shows nothing.
    r[1]->selected = true;
    // r[0] is still selected from the export above, so two of the five go and "Simulation #3"
    // moves to the front. No result is shown afterwards, although the comparison is still listed.
    tab->removeSelectedResults();
    ASSERT_EQ(r.size(), 3u);
    EXPECT_EQ(r[0]->name, "Simulation #3");
    EXPECT_FALSE(tab->currentResult);
}

TEST_F(AnalysisSimulations, RemovingARunningResultOrClosingTheTabStopsItsRun)
{
    // Ten seconds in a thousand reports: a stop lands within one of them.
    configureRun(10000, 1000, 0.0, 100.0, SUCCEEDS, 0, true);
    const Analysis::Entry input = recording(true);
    run(input);
    run(input);
    // These copies share ownership, so both entries can still be read after one is removed from
    // the list and the tab is destroyed.
    const Analysis::Entry going = tab->simulationResults[0];
    const Analysis::Entry next = tab->simulationResults[1];
    // Waits until the library has really reported: with a thousand reports from 0 to 100, 1.0 is
    // passed after about ten of them.
    ASSERT_TRUE(passUntil([&] { return going->progress > 1.0f; }));
    EXPECT_TRUE(tab->simulationRunning);
    // Export asks nothing for a run still writing its output.
    going->selected = true;
    int asked = 0;
    // Counts the call and returns false, giving no path.
    tab->pickExportPath = [&](Utility::FileSystem::DialogAnswer) { return ++asked, false; };
    tab->exportSelectedResults();
    EXPECT_EQ(asked, 0);
    const auto removedAt = Clock::now();
    tab->removeSelectedResults();
    ASSERT_TRUE(passUntil([&] { return next->state == State::Running; }, 5000));
    // The run would last ten seconds, so a successor started within three shows that the first was
    // stopped and not waited for.
    EXPECT_LT(Clock::now() - removedAt, std::chrono::seconds(3));
    EXPECT_EQ(overlaps(), 0);
    EXPECT_EQ(going->state, State::Idle); // ended by the stop, never collected as a result
    // One start notice for each run and none for an end: a stopped run is reported neither as
    // complete nor as failed.
    EXPECT_EQ(notices(), (std::vector<Notice>{STARTED, STARTED}));

    // Closing the tab stops the run going instead of waiting it out.
    ASSERT_TRUE(passUntil([&] { return next->progress > 1.0f; }));
    const auto closedAt = Clock::now();
    tab.reset();
    EXPECT_LT(Clock::now() - closedAt, std::chrono::seconds(3));
    EXPECT_EQ(next->state, State::Idle);
}

} // namespace
