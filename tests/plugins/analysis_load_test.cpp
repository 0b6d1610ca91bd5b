// The Analyze tab's recording loads without a window: the per-frame driver,
// its notices, bad files, stopping a load, the time window of a recording
// and the Files tab's list actions.
#include "app/state.h"
#include "config-files/export_config.h"
#include "config-files/import_config.h"
#include "device/mock_device.h"
#include "plugins/analysis/FilterConfig.h"
#include "plugins/analysis/Analysis.h"
#include "plugins/analysis_notices.h"
#include "plugins/large_recording.h"
#include "recording/recording_expect.h"
#include "support/privileges.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace {

using View::Analysis;
using State = Analysis::EntryState;
using Kind = Analysis::EntryKind;
using nlohmann::json;

using analysistest::Notice;

// Suite fixture: one folder of generated recordings and their expected results is shared by the
// tests, while each test gets an application state and folder of its own. Files a test adds to the
// shared folder need names that no generated recording uses.
class AnalysisLoad : public ::testing::Test
{
protected:
    // Runs once before the first test. If the generator exits with anything but 0, the assertion
    // returns early and the expected results stay null, so the printed command is the place to
    // start looking.
    static void SetUpTestSuite()
    {
        files = new tltest::TempDir();
        const std::string command = std::string(TL_PYTHON_PATH) + " " + TL_SOURCE_DIR +
                                    "/tests/recording/make_recordings.py " + files->path();
        ASSERT_EQ(std::system(command.c_str()), 0) << command;
        std::ifstream in(files->file("expected.json"));
        expected = new json(json::parse(in));
    }
    // The pointers are nulled as well as deleted, so a repeated run of the suite starts from the
    // same state as the first.
    static void TearDownTestSuite()
    {
        delete files;
        delete expected;
        files = nullptr;
        expected = nullptr;
    }

    // The global is set here because the state member is fully built by now and the test body has
    // not yet run.
    void SetUp() override { g_application_state = &state; }
    void TearDown() override
    {
        // Queued main-thread work runs while the global still points at this state; clearing the
        // global first would leave such work without it.
        state.drainMainThreadQueue();
        g_application_state = nullptr;
    }

    static std::string recording(const std::string& name) { return files->file(name + ".bin"); }
    // Linear search by case name. The reference points into the shared JSON, so it holds until the
    // suite is torn down; an unknown name throws and so fails the test that asked.
    static const json& expectedFor(const std::string& name)
    {
        for (const json& c : (*expected)["cases"])
            if (c["name"] == name)
                return c["application"];
        throw std::runtime_error("no case " + name);
    }

    // Hands over the notices gathered since the previous call. The counts asserted below rely on
    // this: after the start notices are taken, only the completions are left.
    std::vector<Notice> notices() { return analysistest::takeNotices(state); }

    // Driver passes until no entry of the list is queued or loading.
    static void settle(Analysis& tab)
    {
        // The time limit keeps a stuck load from hanging the run. Reaching it is not reported
        // here, so callers must check the entries themselves.
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        for (;;)
        {
            // The pass comes before the scan: it starts what was just queued and may drop failed
            // entries, which must not happen while the loop below walks the list.
            tab.dataFileStateMachine();
            bool busy = false;
            // Only recordings count as busy; a comparison still building its plots does not hold
            // up the return.
            for (const auto& e : tab.dataFiles)
                busy = busy || (e->kind == Kind::Recording && !Analysis::isCollected(*e));
            if (!busy || std::chrono::steady_clock::now() > until)
                return;
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }

    static tltest::TempDir* files;
    static json*            expected;
    // Must stay above the state, whose initialiser asks it for a path: members are built in this
    // order and destroyed in reverse, so the state is also gone before its folder object.
    tltest::TempDir         dir;
    Application::State      state{dir.file("settings.json")};
};

tltest::TempDir* AnalysisLoad::files = nullptr;
json*            AnalysisLoad::expected = nullptr;

TEST_F(AnalysisLoad, TwoFilesQueuedInOneFrameStartInTheNextPassEachWithItsNotice)
{
    Analysis tab;
    tab.queueDataFile(recording("mixed"));
    tab.queueDataFile(recording("filter"));
    // Queueing lists the file at once, with its number, path and empty model, but neither starts a
    // read nor posts a notice; both wait for the driver.
    ASSERT_EQ(tab.dataFiles.size(), 2u);
    EXPECT_EQ(tab.dataFiles[0]->name, "File 1");
    EXPECT_EQ(tab.dataFiles[1]->data[0]->display_name, "FILE 2");
    EXPECT_EQ(tab.dataFiles[1]->data[0]->file_path, recording("filter"));
    EXPECT_TRUE(notices().empty());
    EXPECT_EQ(tab.dataFiles[0]->state, State::StartRequested);
    EXPECT_FALSE(Analysis().busy());
    EXPECT_TRUE(tab.busy()); // asks for frames until both are collected

    tab.dataFileStateMachine();
    // One pass must take both entries, not one per frame. The exact next state is left open and
    // only the request has to be gone.
    for (const auto& e : tab.dataFiles)
        EXPECT_NE(e->state, State::StartRequested);
    const std::vector<Notice> started = notices();
    ASSERT_EQ(started.size(), 2u);
    for (const Notice& n : started)
        EXPECT_EQ(n.text, "Loading data file.");
    // Shown while its worker may still fill the model: no data tabs yet.
    tab.currentDataFile = tab.dataFiles[0];
    // The entry is made current by hand, so the empty tab list comes from its unfinished load and
    // not from nothing being shown.
    EXPECT_TRUE(tab.rightTabs().empty());

    settle(tab);
    EXPECT_FALSE(tab.busy());
    const std::vector<Notice> done = notices();
    ASSERT_EQ(done.size(), 2u);
    for (const Notice& n : done)
    {
        EXPECT_EQ(n.level, Widget::Message::Success);
        EXPECT_EQ(n.text, "Data file load complete.");
    }
    const auto& mixed = tab.dataFiles[0];
    EXPECT_EQ(mixed->state, State::Done);
    // Its sensor, receiver and filter samples are plotted once it has loaded.
    EXPECT_EQ(tab.rightTabs(),
              (std::vector<Analysis::RightTab>{Analysis::RightTab::DataSummary, Analysis::RightTab::Sensor,
                                               Analysis::RightTab::GNSS, Analysis::RightTab::Filter}));
    EXPECT_GE(mixed->progress, 99.0f); // reports come in 1% steps
    // 3 s of samples from time of week 200 in week 2200.
    EXPECT_DOUBLE_EQ(mixed->validTimeStart, 2200 * 604800.0 + 200.0);
    // The week start is 2200 * 604800 = 1330560000 s. The last sample lies 1 ms before the full 3
    // s, hence 202.999 and not 203.
    EXPECT_DOUBLE_EQ(mixed->validTimeEnd, 2200 * 604800.0 + 202.999);
    // Its summary and map tracks were made by the worker, not by the frame that shows them.
    EXPECT_TRUE(mixed->summary && mixed->commandLog);
    EXPECT_TRUE(mixed->mapPathsBuilt);
}

// Bad and odd files: each keeps what it held and says what was skipped, or
// fails naming the file and the reason, and then leaves the list.
TEST_F(AnalysisLoad, BadFilesLoadWithAWarningOrFailWithTheirReason)
{
    const std::string folder = files->file("folder");
    std::filesystem::create_directories(folder);
    // A copy loses its permissions, so the shared recording stays readable for the other tests.
    const std::string unreadable = files->file("unreadable.bin");
    std::filesystem::copy_file(recording("mixed"), unreadable, std::filesystem::copy_options::overwrite_existing);
    ::chmod(unreadable.c_str(), 0);
    // Opening either for reading would wait for a writer that never comes.
    const std::string fifo = files->file("fifo.bin");
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const std::string fifoLink = files->file("fifo_link.bin");
    // The link checks that the file type is judged on the target: a test of the link itself would
    // not find the pipe behind it.
    std::filesystem::create_symlink(fifo, fifoLink);
    struct Case
    {
        std::string path;
        const char* shape; // expected counters and series, or null for a failure
        int         level;
        // Text that must directly follow the path at the start of the notice's detail; empty means
        // that the notice has no detail at all.
        std::string detail;
    };
    const Case cases[] = {
        {recording("blob_then_packets"), "blob_then_packets", Widget::Message::Success, ""},
        // Holds sets nobody reads, and a second position without a time.
        {recording("gnss"), "gnss", Widget::Message::Warning,
         ": 1 GNSS receiver 0 packets not stored: no time of their own"},
        {recording("empty"), nullptr, Widget::Message::Error, ": it holds no packet"},
        {recording("stray_bytes"), "stray_bytes", Widget::Message::Warning, ": 300 bytes skipped"},
        {recording("bad_checksum"), "bad_checksum", Widget::Message::Warning, ": 2 packets failed their checksum, "},
        {recording("cut_tail"), "cut_tail", Widget::Message::Warning,
         ": " + expectedFor("cut_tail")["counters"]["cut_tail_size"].dump() + " bytes cut off at the end of the file"},
        {recording("bad_length_last"), "bad_length_last", Widget::Message::Warning,
         ": 48 bytes cut off at the end of the file"},
        {recording("bad_length_second_last"), "bad_length_second_last", Widget::Message::Warning, ": 48 bytes skipped"},
        {recording("nan_times"), "nan_times", Widget::Message::Warning, ": 9 packets had no valid time"},
        // Sensor time 0.5 s back, GNSS time 1 s back.
        {recording("time_back"), "time_back", Widget::Message::Warning,
         ": " + expectedFor("time_back")["counters"]["backward_time_packet_count"].dump() +
             " packets dated before an earlier packet (put in time order), 1 packets repeated an earlier time (their "
             "data not stored)"},
        {recording("untimed"), "untimed", Widget::Message::Warning,
         ": 1 sensor (0x80) packets not stored: no time of their own, 196 filter (0x82) packets not stored: no time "
         "of their own, 1 aiding (0x13) packets not stored: no time of their own, 2 GNSS receiver 0 packets not "
         "stored: no time of their own"},
        {files->file("absent.bin"), nullptr, Widget::Message::Error, ": the file does not exist"},
        {folder, nullptr, Widget::Message::Error, ": it is a folder, not a file"},
        {unreadable, nullptr, Widget::Message::Error, ": it cannot be opened (Permission denied)"},
        {fifo, nullptr, Widget::Message::Error, ": it is not a regular file"},
        {fifoLink, nullptr, Widget::Message::Error, ": it is not a regular file"},
    };
    // A fresh tab for each case keeps the entry at index 0 and its notices apart from those of the
    // case before.
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.path);
        Analysis tab;
        tab.queueDataFile(c.path);
        // Held separately because a failed load empties the entry's own list and removes the
        // entry; the counters are compared through this pointer.
        const std::shared_ptr<NORV_Data> model = tab.dataFiles[0]->data[0];
        // As an ordinary user: root reads files whatever their mode.
        tltest::runWithoutCapabilities({CAP_DAC_OVERRIDE, CAP_DAC_READ_SEARCH}, [&] { settle(tab); });
        const std::vector<Notice> all = notices();
        // Exactly one start and one result, so a file with several problems still reports them in
        // a single notice.
        ASSERT_EQ(all.size(), 2u);
        EXPECT_EQ(all[0].text, "Loading data file.");
        EXPECT_EQ(all[1].level, c.level);
        EXPECT_EQ(all[1].text, c.shape ? "Data file load complete." : "Data file load failed.");
        // An empty expectation needs its own branch, since it demands no detail at all, not even
        // the path. The other branch tests only the beginning, so further problems may follow, as
        // after "2 packets failed their checksum, ".
        if (c.detail.empty())
            EXPECT_EQ(all[1].detail, "");
        else
            EXPECT_EQ(all[1].detail.rfind(c.path + c.detail, 0), 0u) << all[1].detail;
        if (!c.shape)
        {
            EXPECT_TRUE(tab.dataFiles.empty());
            continue;
        }
        ASSERT_EQ(tab.dataFiles.size(), 1u);
        // A warning is still a finished load: the entry stays listed and its model must match the
        // expected counters and series.
        EXPECT_EQ(tab.dataFiles[0]->state, State::Done);
        EXPECT_EQ(rectest::describe(*model), expectedFor(c.shape));
    }
}

// A worker that throws reaches the driver as a failure, not as an exception.
TEST_F(AnalysisLoad, AThrowingWorkerCountsAsAFailure)
{
    Analysis tab;
    tab.queueDataFile("never read");
    // Own reference to the entry, which the driver drops from the list on failure but whose final
    // state is checked below.
    const Analysis::Entry entry = tab.dataFiles[0];
    // The entry is put by hand into the state a started load has, so the driver goes straight to
    // collecting and the path is not opened.
    entry->state = State::Running;
    entry->task = new Utility::AsyncTask();
    entry->task->setStatus(Utility::TaskBase::STATUS_RUNNING);
    // The future stores the exception and rethrows it in whoever fetches the result, which here is
    // the driver pass on the calling thread.
    entry->task->future = std::async(std::launch::async, []() -> norv::CompositeResult {
        throw std::runtime_error("worker broke");
    });
    // Waiting does not rethrow; it only makes the result ready, so that a single pass is certain
    // to find it.
    entry->task->future.wait();
    EXPECT_NO_THROW(tab.dataFileStateMachine());
    const std::vector<Notice> all = notices();
    // One notice only, because the start step with its own notice was bypassed.
    ASSERT_EQ(all.size(), 1u);
    EXPECT_EQ(all[0].level, Widget::Message::Error);
    EXPECT_EQ(all[0].text, "Data file load failed.");
    EXPECT_TRUE(tab.dataFiles.empty());
    EXPECT_EQ(entry->state, State::Failed);
    // The failed entry also lets go of its model, so a holder of the entry does not keep half-read
    // data alive.
    EXPECT_TRUE(entry->data.empty());
}

// Spins until the worker has reported the given percentage. It yields rather than sleeps, to
// return soon after the report while the read is still going on. After 30 s it returns regardless,
// and the caller's assertions decide.
void waitForProgress(const Analysis::Entry& entry, float percent)
{
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (entry->progress < percent && std::chrono::steady_clock::now() < until)
        std::this_thread::yield();
}

// Removing a loading entry, or closing the tab, stops its read within one
// progress report (1% of the file); no notice follows a stopped load.
TEST_F(AnalysisLoad, RemovingALoadingEntryOrClosingTheTabStopsItsRead)
{
    // Large enough that the read is still under way when the test stops it a few percent in; a
    // small file could finish first and prove nothing.
    const std::string path = tltest::largeRecording(dir.file("large.bin"), 100);
    {
        Analysis tab;
        tab.queueDataFile(path);
        tab.queueDataFile(recording("mixed"));
        tab.dataFileStateMachine();
        // Keeps the entry reachable after its removal, so that its progress, task and state can
        // still be followed.
        const Analysis::Entry loading = tab.dataFiles[0];
        // Passes run until the small file is collected while the large one goes on loading, so one
        // finished and one running entry are removed together.
        while (!Analysis::isCollected(*tab.dataFiles[1]))
            tab.dataFileStateMachine();
        tab.clickDataFile(tab.dataFiles[1], false);
        // The second argument adds to the selection: the plain click before selected the small
        // file, and this one selects the loading file as well, so both go.
        tab.clickDataFile(loading, true);
        ASSERT_TRUE(loading->selected);
        waitForProgress(loading, 2.0f);
        // Guards the test itself: had the read already ended, removing the entry would not show
        // that a running load is stopped.
        ASSERT_EQ(loading->state, State::Running);
        tab.removeSelectedDataFiles();
        const float atStop = loading->progress;
        EXPECT_TRUE(tab.dataFiles.empty());
        EXPECT_EQ(tab.currentDataFile, nullptr);
        // The removed entry is no longer in the list, yet the driver must go on polling its task.
        // The future turns invalid once its result has been fetched, which ends this loop.
        while (loading->task->future.valid())
            tab.dataFileStateMachine();
        // Progress is in percent, so this leaves room for two more 1% reports after the removal.
        EXPECT_LE(loading->progress, atStop + 2.0f);
        EXPECT_LT(loading->progress, 50.0f);
        // A stopped load ends as neither done nor failed, which is also why it posts no completion
        // or failure.
        EXPECT_EQ(loading->state, State::Idle);
        std::vector<Notice> all = notices();
        ASSERT_EQ(all.size(), 3u); // two starts and one completion, nothing for the stopped load
        EXPECT_EQ(all[2].text, "Data file load complete.");
    }
    // Declared outside the block so that the model outlives the tab. The counts below mean
    // something only if the tab's destruction has ended the read.
    std::shared_ptr<NORV_Data> model;
    {
        Analysis tab;
        tab.queueDataFile(path);
        model = tab.dataFiles[0]->data[0];
        tab.dataFileStateMachine();
        waitForProgress(tab.dataFiles[0], 2.0f);
    }
    // 100 MiB at 20 bytes a packet: 104857600 / 20 = 5242880 packets, so fewer than 2621440 must
    // have been read. The check above zero shows that the read had really begun.
    const uint64_t packets = 100 * (1u << 20) / 20;
    EXPECT_GT(model->imu_packet_count, 0u);
    EXPECT_LT(model->imu_packet_count, packets / 2);
}

TEST_F(AnalysisLoad, ValidDataTimesComeFromTheFirstSourceWithSeveralSamples)
{
    constexpr double WEEK = 604800.0;
    using Stamp = norv::data_shared::GpsTimestamp;
    // Adds one stamp per pair in week 10, keyed by absolute time: time of week 5 is stored at 10 *
    // 604800 + 5 = 6048005 s.
    auto stamps = [](Timeseries<Stamp>& series, std::vector<std::pair<double, uint16_t>> times) {
        for (const auto& [tow, flags] : times)
        {
            Stamp s;
            s.tow = tow;
            s.week_number = 10;
            s.valid_flags = flags;
            series.add_entry(10 * WEEK + tow, s);
        }
    };
    struct Case
    {
        const char*                         what;
        std::vector<std::pair<double, uint16_t>> sensor;
        std::vector<std::pair<double, uint16_t>> filter;
        std::vector<std::pair<double, uint16_t>> gnss2;
        double                              start; // time of week, or 0 for none
        double                              end;
    };
    // The sources are tried as sensor, filter, then receivers, and one with a single sample is
    // passed over. Within the chosen source, samples with flags 3 bound the window: times 1 to 4
    // with flags 0, 3, 3, 0 give 2 to 3. If none has them, its first and last samples do.
    const Case cases[] = {
        {"one sensor sample: the filter set", {{5.0, 3}}, {{6.0, 3}, {7.0, 3}, {8.0, 3}}, {}, 6.0, 8.0},
        {"no GPS time anywhere", {}, {}, {}, 0.0, 0.0},
        {"strictly valid middle samples", {{1.0, 0}, {2.0, 3}, {3.0, 3}, {4.0, 0}}, {}, {}, 2.0, 3.0},
        {"never strictly valid: loose ends", {{1.0, 0}, {2.0, 0}, {3.0, 0}}, {}, {}, 1.0, 3.0},
        {"only a later receiver", {}, {{6.0, 3}}, {{20.0, 3}, {21.0, 3}}, 20.0, 21.0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        auto entry = std::make_shared<Analysis::NorvAnalysisData>(State::Done, Kind::Recording);
        entry->data.push_back(std::make_shared<NORV_Data>());
        NORV_Data& m = *entry->data[0];
        stamps(m.sensor_shared_gps_timestamp, c.sensor);
        stamps(m.filter_shared_gps_timestamp, c.filter);
        stamps(m.gnss_shared_gps_timestamp[GNSS_ID_1], c.gnss2);
        Analysis::calculateValidDataTimes(entry);
        // Zero marks "no window" and is compared without the week offset, so a case cannot use
        // time of week 0 as a real bound.
        EXPECT_DOUBLE_EQ(entry->validTimeStart, c.start == 0.0 ? 0.0 : 10 * WEEK + c.start);
        EXPECT_DOUBLE_EQ(entry->validTimeEnd, c.end == 0.0 ? 0.0 : 10 * WEEK + c.end);
    }
}

// Configuration files: the driver imports them into caches of their own; the
// tab takes the IMU rotation of a successful import, a failed one leaves.
TEST_F(AnalysisLoad, ConfigurationImportsSetTheImuRotationOrLeaveTheList)
{
    // Loaded before any file is written or read below; a failure ends the test here with the
    // loader's own message.
    std::string error;
    ASSERT_TRUE(state.norvDefinitions().loadFolder(std::filesystem::path(TL_BINARY_DIR) / "bin/data/descriptors", &error))
        << error;
    using Details = Widget::ImportExportState::FileDetails;
    // Makes a real configuration file by exporting a cache and loading it back, so the import is
    // tested on what the export writes. The checks inside are EXPECTs because ASSERT cannot be
    // used in a function that returns a value.
    auto exported = [&](const std::string& name, bool withTransform) {
        Device::MockNorvDevice device;
        device.updateDeviceInfo("Unit", "6284-4220", "6284.000123");
        device.features().deviceInfo.firmwareVersion = norv::FirmwareVersion(1108);
        device.publishFeatures();
        Device::Config cache;
        norv::commands_filter::SensorToVehicleRotationEuler rotation;
        rotation.roll = 0.1f;
        rotation.pitch = 0.2f;
        rotation.yaw = 0.3f;
        cache.setConfig(0x0D, 0x11, 0, Device::Config::ConfigDataState(rotation, true));
        // The transform's angles differ from the rotation's, so the result tells which of the two
        // the tab took: with both present it is 1.0, 0.5, -1.0.
        if (withTransform)
        {
            norv::commands_tnv::Sensor2VehicleTransformEuler transform;
            transform.roll = 1.0f;
            transform.pitch = 0.5f;
            transform.yaw = -1.0f;
            cache.setConfig(0x0C, 0x31, 0, Device::Config::ConfigDataState(transform, true));
        }
        Details file;
        file.fileName = name;
        file.filePath = dir.file(name);
        // The device details go into the file content first; the export then works on that same
        // content.
        Widget::ExportConfig::writeDetailsToFile(device, file.fileContent);
        norv::CompositeResult written = Widget::ExportConfig::beginJsonExport(file, &cache);
        EXPECT_FALSE(Widget::ImportExportResult::anyErrors(written));
        Details loaded;
        EXPECT_TRUE(Widget::ImportConfig::loadChosenFile(file.filePath, loaded));
        return loaded;
    };
    // Only the path is set and no file is written there, so the import finds no settings and has
    // to fail.
    Details empty;
    empty.filePath = dir.file("empty.json");
    struct Case
    {
        const char* what;
        Details     details;
        bool        imported;
        float       rotation[3];
    };
    const Case cases[] = {
        {"both transforms: the sensor-to-vehicle transform", exported("both.json", true), true, {1.0f, 0.5f, -1.0f}},
        {"the filter's rotation only", exported("filter.json", false), true, {0.1f, 0.2f, 0.3f}},
        {"no settings at all", empty, false, {7.0f, 7.0f, 7.0f}},
    };
    // Discards whatever the exports above may have posted, so that the first case sees only its
    // own notices.
    notices();
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        Analysis tab;
        // A start value that no imported file holds: finding 7 afterwards proves that a failed
        // import left the rotation alone.
        std::fill(std::begin(tab.imuRotation), std::end(tab.imuRotation), 7.0f);
        auto config = std::make_shared<Analysis::FilterConfig>();
        config->fileDetails = c.details;
        config->state = State::StartRequested;
        tab.configurations.push_back(config);
        tab.configurationFileStateMachine();
        EXPECT_NE(config->state, State::StartRequested);
        // The first pass started the import; the future stays valid until a later pass has fetched
        // its result, after which the notices and the list are final.
        while (config->task->future.valid())
            tab.configurationFileStateMachine();
        const std::vector<Notice> all = notices();
        // Other notices may come between, so only the first and the last are compared.
        ASSERT_GE(all.size(), 2u);
        EXPECT_EQ(all.front().text, "Loading config file.");
        EXPECT_EQ(all.back().text, c.imported ? "Config file load complete." : "Config file load failed.");
        EXPECT_EQ(tab.configurations.size(), c.imported ? 1u : 0u);
        // The test's own pointer still reaches a configuration that has left the list, and shows
        // that only a successful import gives it a cache.
        EXPECT_EQ(config->deviceConfig != nullptr, c.imported);
        for (int i = 0; i < 3; ++i)
            EXPECT_FLOAT_EQ(tab.imuRotation[i], c.rotation[i]) << i;
    }
}

// Gives a recording that counts as loaded with the given time window. The path is not read because
// no driver pass runs in the test using it. The entry is returned by value: a reference into the
// list would dangle once the next entry makes the vector grow.
Analysis::Entry loaded(Analysis& tab, double start, double end)
{
    tab.queueDataFile("/data/run.bin");
    const Analysis::Entry& e = tab.dataFiles.back();
    e->state = State::Done;
    e->validTimeStart = start;
    e->validTimeEnd = end;
    return e;
}

TEST_F(AnalysisLoad, NumbersAreNeverReusedAndCompareAsksOnlyForDisjointWindows)
{
    Analysis tab;
    const Analysis::Entry a = loaded(tab, 100.0, 200.0);
    const Analysis::Entry b = loaded(tab, 200.0, 300.0);
    tab.clickDataFile(a, false);
    tab.clickDataFile(b, true);
    // A plain click selects one entry alone, and the click with Ctrl adds the second.
    EXPECT_EQ(Analysis::numDataSelected(tab.dataFiles), 2);

    // One starts exactly when the other ends: built at once.
    EXPECT_FALSE(tab.compareSelectedDataFiles());
    ASSERT_EQ(tab.dataFiles.size(), 3u);
    const Analysis::Entry comparison = tab.dataFiles[2];
    EXPECT_EQ(comparison->name, "Comparison #1");
    EXPECT_EQ(comparison->kind, Kind::Comparison);
    // Its plots are made on a worker that may already have ended (these
    // models are empty): a data tab is offered only once it has.
    const bool offered = !tab.rightTabs().empty();
    // The tabs are asked for before the state is read. In the other order, the worker could finish
    // between the two and make a correct result look wrong.
    EXPECT_TRUE(!offered || comparison->state == State::Done);
    // Same reasoning: if the worker ends just after the tab is found not busy, the entry already
    // counts as collected.
    EXPECT_TRUE(tab.busy() || Analysis::isCollected(*comparison));
    // No driver pass runs in this loop, so the comparison must become collected through its worker
    // alone.
    for (const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(30);
         !Analysis::isCollected(*comparison) && std::chrono::steady_clock::now() < until;)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    EXPECT_EQ(comparison->state, State::Done);
    // Shared pointers compare by address: the comparison uses the very models of the two runs, in
    // list order, not copies.
    EXPECT_EQ(comparison->data, (std::vector<std::shared_ptr<NORV_Data>>{a->data[0], b->data[0]}));
    // The window spans both runs, from the earlier start of 100 to the later end of 300.
    EXPECT_EQ(comparison->validTimeStart, 100.0);
    EXPECT_EQ(comparison->validTimeEnd, 300.0);
    EXPECT_EQ(tab.currentDataFile, comparison);
    // The new comparison replaces the two runs as the selection.
    EXPECT_EQ(Analysis::numDataSelected(tab.dataFiles), 1);

    // Ctrl+click with a comparison shown, or on a comparison, changes nothing.
    tab.clickDataFile(a, true);
    EXPECT_FALSE(a->selected);
    tab.clickDataFile(a, false);
    tab.clickDataFile(comparison, true);
    // The plain click on the run had already deselected the comparison, and the Ctrl+click must
    // not select it again; the run stays selected for the next step.
    EXPECT_FALSE(comparison->selected);

    // One millisecond later: the question comes first, nothing is built.
    b->validTimeStart = 200.001;
    tab.clickDataFile(b, true);
    // The windows are now 100 to 200 and 200.001 to 300, so they no longer touch. True means that
    // the popup was requested, and the list keeps its three entries until it is answered.
    EXPECT_TRUE(tab.compareSelectedDataFiles());
    EXPECT_TRUE(tab.compareDataPopup.openRequested);
    EXPECT_EQ(tab.dataFiles.size(), 3u);
    tab.compareDataPopup.button1.onClick(); // "Continue"
    // Comparisons have a count of their own, which goes on from the first one.
    EXPECT_EQ(tab.dataFiles.back()->name, "Comparison #2");

    // Removing every file never gives a number back.
    for (const auto& e : tab.dataFiles)
        e->selected = true;
    // Calls the popup's confirm action directly; it acts on the selected flags set just above.
    tab.deleteDataPopup.button1.onClick();
    EXPECT_TRUE(tab.dataFiles.empty());
    EXPECT_EQ(tab.currentDataFile, nullptr);
    tab.queueDataFile("/data/next.bin");
    // The two recordings used numbers 1 and 2, and the comparisons did not advance this count. The
    // emptied list does not reset it either, so the next file is 3.
    EXPECT_EQ(tab.dataFiles[0]->name, "File 3");
    EXPECT_EQ(tab.dataFiles[0]->data[0]->display_name, "FILE 3");
}

} // namespace
