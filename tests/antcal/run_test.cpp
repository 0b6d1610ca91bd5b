// Calibration runs as a caller drives them: begin, poll, read the outcome
// and the run folder, replay the folder's recording in its recorded order.
#include <gtest/gtest.h>

#include <optional>
#include <nlohmann/json.hpp>

#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <string>
#include <thread>

#include "run_home.h"
#include "antcal/python_peer.h"
#include "antcal/ant_lever_cal.h"
#include "antcal/ant_lever_cal_internal_post.h"
#include "antcal/scenario.h"
#include "support/link_rows.h"
#include "support/root_rows.h"
#include "support/temp_dir.h"

namespace fs = std::filesystem;
using AntCal::AntLeverCal;
using nlohmann::json;
using Settings = AntLeverCal::Settings;

namespace {

constexpr const char* RECORDED = "CALIBRATION COMPLETE: Recorded data without running calibration.";

// One generated drive for every run of the suite; each test works in a
// fresh folder, since runs write relative to the working directory.
class CalibrationRun : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        s_data = new tltest::TempDir();
        ASSERT_TRUE(antcaltest::writeScenario(s_data->file("drive.bin"), 360));
    }
    static void TearDownTestSuite()
    {
        delete s_data;
        s_data = nullptr;
    }
    void SetUp() override
    {
        m_previous = fs::current_path();
        fs::current_path(m_work.path());
        m_home.emplace(m_work.path());
    }
    void TearDown() override { fs::current_path(m_previous); }

    static std::string drive() { return s_data->file("drive.bin"); }

    static Settings recordOnly(const std::string& path)
    {
        Settings s{};
        s.source        = path.c_str();
        s.init_mode     = uint8_t(Settings::InitMode::RECORD_ONLY);
        s.gnss1_present = 1;
        return s;
    }

    struct Seen
    {
        std::set<int>         statuses;
        std::set<std::string> statusTexts;
        std::set<std::string> guidanceTexts;
        Settings              last{};
    };

    // Polls the run like a caller until it is no longer busy.
    template<class EachPoll>
    static Seen poll(const Settings& s, EachPoll each)
    {
        Seen       seen;
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(100);
        while(std::chrono::steady_clock::now() < deadline)
        {
            const bool busy = AntLeverCal::AntCalEnd(s);
            AntLeverCal::AntCalRead(s, seen.last);
            if(!busy)
                break;
            seen.statuses.insert(seen.last.status);
            seen.statusTexts.insert(seen.last.status_message);
            seen.guidanceTexts.insert(seen.last.guidance_message);
            each(seen.last);
            std::this_thread::sleep_for(std::chrono::microseconds(500));
        }
        return seen;
    }
    static Seen poll(const Settings& s)
    {
        return poll(s, [](const Settings&) {});
    }

    static tltest::TempDir* s_data;
    tltest::TempDir         m_work;
    std::optional<antcaltest::HomeAt> m_home;
    fs::path                m_previous;
};

tltest::TempDir* CalibrationRun::s_data = nullptr;

json readRunFiles(const std::string& base)
{
    return antcaltest::runPeer("run_files_check.py", base);
}

std::vector<fs::path> runFolders()
{
    std::vector<fs::path> found;
    if(!fs::exists(antcaltest::RUNS_BELOW_HOME))
        return found;
    for(const auto& day : fs::directory_iterator(antcaltest::RUNS_BELOW_HOME))
        for(const auto& run : fs::directory_iterator(day.path()))
            found.push_back(run.path());
    return found;
}

TEST_F(CalibrationRun, RecordOnlyRunLeavesFolderThatReplaysInRecordedOrder)
{
    const std::string path = drive();
    Settings          s    = recordOnly(path);
    s.save_files           = 1;
    s.save_config          = 1;
    const double arm1[3] = {0.5, -0.25, 1.0}, sigma[3] = {0.02, 0.03, 0.04}, acc[3] = {0.001, 0.002, 0.003};
    std::copy(arm1, arm1 + 3, s.arm1);
    std::copy(sigma, sigma + 3, s.arm1_sigma);
    std::copy(acc, acc + 3, s.acc_bias);
    std::copy(arm1, arm1 + 3, s.arm2); // receiver 2 is not in use: its defaults stay

    AntLeverCal calibrator;
    ASSERT_TRUE(calibrator.AntCalBegin(s));
    bool refused = false;
    Seen seen    = poll(s, [&](const Settings&) {
        if(!refused)
            refused = !calibrator.AntCalBegin(s);
    });
    EXPECT_TRUE(refused) << "a busy block must refuse a second begin";
    EXPECT_TRUE(seen.statuses.count(1) || seen.statuses.count(2));
    EXPECT_TRUE(seen.statuses.count(2));
    // The devices' instruction holds for 30 s of data, some 60 ms of this
    // replay: a poll need not see it (the next test reads it where it
    // stays). Recording goes on for the rest of the drive.
    EXPECT_TRUE(seen.statusTexts.count("Drive safely while recording."));
    EXPECT_EQ(seen.last.status, -3);
    EXPECT_EQ(seen.last.finished, 1);
    EXPECT_STREQ(seen.last.status_message, RECORDED);
    EXPECT_EQ(seen.last.guidance_message[0], '\0');

    const auto folders = runFolders();
    ASSERT_EQ(folders.size(), 1u);
    const std::string day  = folders[0].parent_path().filename().string();
    const std::string name = folders[0].filename().string();
    EXPECT_TRUE(std::regex_match(day, std::regex("AntLeverCal [0-9]{8}")));
    EXPECT_TRUE(std::regex_match(name, std::regex("AntLeverCal [0-9]{8} [0-9]{6}")));
    EXPECT_EQ(name.substr(12, 8), day.substr(12, 8));
    const std::string base = (folders[0] / name).string();

    const json files = readRunFiles(base);
    ASSERT_TRUE(files.is_object()) << "the independent reader rejected the run files";
    EXPECT_EQ(files["epochs"]["0x80"], 360 * antcaltest::SENSOR_HZ);
    EXPECT_EQ(files["epochs"]["0x91"], 360 * antcaltest::GNSS_HZ);
    EXPECT_EQ(files["epochs"]["0x82"], 360 * antcaltest::FILTER_HZ);
    const json& log = files["log"];
    EXPECT_EQ(files["log_size"].get<int>(), 34 * log["records"].get<int>() + 41);
    EXPECT_EQ(log["marker"], 0);
    const std::vector<uint64_t> trailer = log["trailer"];
    EXPECT_EQ(trailer, (std::vector<uint64_t>{log["records"].get<uint64_t>(), 36000, 720, 0, 3600}));
    EXPECT_EQ(log["first"][0][0], 0x0B | (0 << 8) | (1 << 10) | (3 << 12)); // all host times 0: stream order

    const double expectedConfig[24] = {0.5, -0.25, 1.0, 0, 0, 0, 0.001, 0.002, 0.003, 0, 0, 0,
                                       0.02, 0.03, 0.04, 0.1, 0.1, 0.1, 0, 0, 0, 0, 0, 0};
    for(int i = 0; i < 24; ++i)
        EXPECT_DOUBLE_EQ(files["cfg"][i].get<double>(), expectedConfig[i]) << "value " << i;

    // The replay follows the order log and takes the configuration file.
    const std::string bin    = base + ".bin";
    Settings          replay = recordOnly(bin);
    replay.replay_order          = 1;
    replay.config_from_recording = 1;
    AntCal::AntLeverCal_Internal_Post source(&replay);
    ASSERT_TRUE(source.ready());
    bool stop = false, lost = false;
    EXPECT_FALSE(source.init_devices(stop, lost));
    EXPECT_EQ(source.ordered_checksum(), 0);
    EXPECT_EQ(source.sensor_count, 36000u);
    EXPECT_EQ(source.gnss1_count, 720u);
    EXPECT_EQ(source.filter_count, 3600u);
    EXPECT_EQ(std::memcmp(source.config, expectedConfig, sizeof expectedConfig), 0);
}

// Each initialisation step's instruction and guidance stay in the block
// until the step is done: a recording that ends within the devices' 30 s
// leaves theirs, a whole record-only drive the recording's.
TEST_F(CalibrationRun, InitialisationLeavesTheInstructionOfTheStepItReached)
{
    struct Case
    {
        int         seconds;
        const char* status;
        const char* guidance;
    };
    const Case cases[] = {
        {20, "Remain stationary while initializing devices.", "Initializing devices."},
        {360, "Drive safely while recording.", ""},
    };
    for(const Case& c : cases)
    {
        SCOPED_TRACE(c.seconds);
        const std::string path = c.seconds == 360 ? drive() : s_data->file("short.bin");
        if(c.seconds != 360)
        {
            ASSERT_TRUE(antcaltest::writeScenario(path, c.seconds));
        }
        Settings                          s = recordOnly(path);
        AntCal::AntLeverCal_Internal_Post source(&s);
        ASSERT_TRUE(source.ready());
        bool stop = false, lost = false;
        EXPECT_FALSE(source.init_devices(stop, lost)) << "record only never completes initialisation";
        EXPECT_FALSE(lost);
        EXPECT_STREQ(s.status_message, c.status);
        EXPECT_STREQ(s.guidance_message, c.guidance);
    }
}

TEST_F(CalibrationRun, OutcomesReachTheCallerThroughTheBlock)
{
    const std::string path    = drive();
    const std::string missing = s_data->file("missing.bin");
    // Recordings without one of the streams a calibration needs.
    auto without = [](const char* name, auto clear) {
        NORV_Data model;
        antcaltest::fillScenario(model, 60);
        clear(model);
        const std::string file = s_data->file(name);
        EXPECT_TRUE(model.save(file, {}, false));
        return file;
    };
    const std::string noFilter = without("no filter.bin", [](NORV_Data& m) { m.filter_shared_gps_timestamp.entries.clear(); });
    const std::string noGnss = without("no gnss.bin", [](NORV_Data& m) { m.gnss_shared_gps_timestamp[0].entries.clear(); });
    const std::string noSensorNoFilter = without("only gnss.bin", [](NORV_Data& m) {
        m.sensor_shared_gps_timestamp.entries.clear();
        m.filter_shared_gps_timestamp.entries.clear();
    });
    struct Case
    {
        const char* name;
        std::string source;
        uint8_t     mode;
        uint8_t     gnss1;
        bool        stopFirst;
        int         status;
        const char* text;
        const char* guidanceSeen;
    };
    const Case cases[] = {
        {"no receiver", path, 0, 0, false, -3, "INITIALIZATION ERROR: GNSS receivers not detected.", nullptr},
        // What the recording lacks is named (it once read "Failed to
        // initialize data stream, try again.").
        {"missing file", missing, 0, 1, false, -2, "STREAM ERROR: \"missing.bin\" cannot be read as a recording.",
         nullptr},
        {"no filter output", noFilter, 0, 1, false, -2, "STREAM ERROR: \"no filter.bin\" holds no filter output.",
         nullptr},
        {"no GNSS", noGnss, 0, 1, false, -2, "STREAM ERROR: \"no gnss.bin\" holds no GNSS data.", nullptr},
        {"GNSS alone", noSensorNoFilter, 0, 1, false, -2,
         "STREAM ERROR: \"only gnss.bin\" holds no sensor data and no filter output.", nullptr},
        {"stopped while initialising", path, 0, 1, true, -3,
         "INITIALIZATION ERROR: Initialization cancelled, try again.", nullptr},
        {"unknown mode", path, 9, 1, false, -3, "INITIALIZATION ERROR: Insufficient data for initialization.",
         "Unknown initialization mode."},
    };
    for(const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        Settings s{};
        s.source        = c.source.c_str();
        s.init_mode     = c.mode;
        s.gnss1_present = c.gnss1;
        s.stop          = c.stopFirst;
        AntLeverCal calibrator;
        ASSERT_TRUE(calibrator.AntCalBegin(s));
        const Seen seen = poll(s);
        EXPECT_EQ(seen.last.status, c.status);
        EXPECT_STREQ(seen.last.status_message, c.text);
        EXPECT_EQ(seen.last.status_message[127], '\0');
        EXPECT_EQ(seen.last.guidance_message[0], '\0');
        if(c.guidanceSeen)
        {
            EXPECT_TRUE(seen.guidanceTexts.count(c.guidanceSeen));
        }
    }
    EXPECT_FALSE(fs::exists(antcaltest::RUNS_BELOW_HOME)) << "save_files clear writes nothing";
}

TEST_F(CalibrationRun, SecondRunWhileOneIsActiveGetsNoEngine)
{
    const std::string path = drive();
    Settings          first = recordOnly(path);
    AntLeverCal       calibrator;
    ASSERT_TRUE(calibrator.AntCalBegin(first));
    Settings copy{};
    while(AntLeverCal::AntCalEnd(first) && (AntLeverCal::AntCalRead(first, copy), copy.status != 2))
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    ASSERT_EQ(copy.status, 2);

    Settings second  = recordOnly(path);
    second.init_mode = uint8_t(Settings::InitMode::MOTION);
    ASSERT_TRUE(calibrator.AntCalBegin(second));
    const Seen other = poll(second);
    EXPECT_EQ(other.last.status, -1);
    EXPECT_STREQ(other.last.status_message, "STREAM ERROR: Failed to load data stream, try again.");

    AntLeverCal::AntCalStop(first);
    const Seen seen = poll(first);
    EXPECT_EQ(seen.last.status, -3);
    EXPECT_STREQ(seen.last.status_message, RECORDED);
}

TEST_F(CalibrationRun, RunFoldersAreNeverShared)
{
    // A file where the top folder belongs: no engine, nothing written.
    {
        const fs::path top = antcaltest::RUNS_BELOW_HOME;
        fs::create_directories(top.parent_path());
        std::ofstream(top) << "in the way";
        const std::string path = drive();
        Settings          s    = recordOnly(path);
        s.save_files  = 1;
        s.save_config = 1;
        AntLeverCal calibrator;
        ASSERT_TRUE(calibrator.AntCalBegin(s));
        const Seen seen = poll(s);
        EXPECT_EQ(seen.last.status, -1);
        EXPECT_TRUE(fs::is_regular_file(top));
        fs::remove(top);
    }
    // Two engines made within one second get two folders.
    const std::string missing = s_data->file("missing.bin");
    Settings          s       = recordOnly(missing);
    s.save_files = 1;
    AntCal::AntLeverCal_Internal_Post a(&s);
    AntCal::AntLeverCal_Internal_Post b(&s);
    ASSERT_TRUE(a.constructed());
    ASSERT_TRUE(b.constructed());
    EXPECT_NE(a.output_dir, b.output_dir);
    EXPECT_TRUE(fs::is_directory(a.output_dir));
    EXPECT_TRUE(fs::is_directory(b.output_dir));
}

// A run's files go to the user's folder, never the working directory, and
// through the one writer's link rule: a run folder reached through another
// user's link in a sticky world-writable folder gets none of them, one
// reached through the user's own link gets the order log and the recording.
// Making a link of another user takes root.
TEST_F(CalibrationRun, RunFilesFollowOnlyLinksTheWriterFollows)
{
    const fs::path work   = fs::current_path();
    const fs::path shared = work / "shared", mine = work / "mine";
    fs::create_directory(shared);
    ::chmod(shared.c_str(), 01777);
    const std::string missing = s_data->file("missing.bin");
    Settings          s       = recordOnly(missing);
    s.save_files              = 1;
    const auto runFiles = [&](const fs::path& folder) {
        std::set<std::string> found;
        if(fs::exists(folder))
            for(const auto& entry : fs::recursive_directory_iterator(folder))
                if(entry.is_regular_file())
                {
                    const std::string name = entry.path().filename().string();
                    found.insert(name.substr(name.find('.')));
                }
        return found;
    };
    // Started in a shared folder that holds another's "AntLeverCal": it
    // gets nothing.
    fs::create_directory(shared / "AntLeverCal");
    fs::current_path(shared);
    {
        AntCal::AntLeverCal_Internal_Post run(&s);
    }
    fs::current_path(work);
    EXPECT_EQ(runFiles(shared / "AntLeverCal"), std::set<std::string>{});
    EXPECT_EQ(runFiles(work / ".config"), (std::set<std::string>{".bin", ".bin.txt"}));
    fs::remove_all(work / ".config");
    // No home folder: no run files anywhere.
    {
        ::unsetenv("HOME");
        AntCal::AntLeverCal_Internal_Post run(&s);
        EXPECT_FALSE(run.constructed());
        m_home.reset();
        m_home.emplace(work);
    }
    EXPECT_EQ(runFiles(work / ".config"), std::set<std::string>{});
    // The home's configuration folder a link in a sticky folder.
    struct Row
    {
        const char* what;
        uid_t       owner;
        bool        written;
    };
    const Row rows[] = {{"the user's own link", ::geteuid(), true}, {"another user's link", 65534, false}};
    antcaltest::HomeAt home(shared.string());
    for(const Row& row : rows)
    {
        SCOPED_TRACE(row.what);
        if(row.owner != ::geteuid() && !tltest::rootRow(row.what))
            continue;
        fs::create_directory(mine);
        fs::create_symlink(mine, shared / ".config");
        if(row.owner != ::geteuid())
        {
            ASSERT_EQ(::lchown((shared / ".config").c_str(), row.owner, row.owner), 0);
        }
        {
            AntCal::AntLeverCal_Internal_Post run(&s);
        }
        const std::set<std::string> expected =
            row.written ? std::set<std::string>{".bin", ".bin.txt"} : std::set<std::string>{};
        EXPECT_EQ(runFiles(mine), expected);
        fs::remove(shared / ".config");
        fs::remove_all(mine);
    }
}

// The run folders are made through the writer's link rule too: the top
// folder, reached through a link of the user's in the user's folder, lies
// where each row's link points.
TEST_F(CalibrationRun, RunFoldersFollowOnlyLinksTheWriterFollowsAsRoot)
{
    const fs::path top = fs::current_path() / antcaltest::RUNS_BELOW_HOME;
    fs::create_directories(top.parent_path());
    const std::string missing = s_data->file("missing.bin");
    Settings          s       = recordOnly(missing);
    s.save_files              = 1;
    const auto run = [&](const std::string& to) {
        fs::remove(top);
        fs::create_symlink(to, top);
        AntCal::AntLeverCal_Internal_Post engine(&s);
        return engine.constructed();
    };
    for(const std::string& fault : tltest::folderLinkRowFaults(m_work, run))
        ADD_FAILURE() << fault;
}

} // namespace
