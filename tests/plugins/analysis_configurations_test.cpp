// Simulation libraries and configurations of the Analyze tab without a
// window: discovery in a folder of test libraries, the model and
// compatibility of a simulation, the settings document of a run against
// golden documents read back in Python, and the Configurations tab's list
// actions and data config in headless frames.
#include "app/application_log.h"
#include "tests/support/config_entry_access.h"
#include "app/state.h"
#include "app/ui-style/headless_imgui.h"
#include "config-files/export_config.h"
#include "config-files/import_config.h"
#include "device/mock_device.h"
#include "plugins/analysis/Analysis.h"
#include "plugins/analysis/FilterConfig.h"
#include "plugins/analysis/SimulationLibraries.h"
#include "protocol/generated/commands_aiding.h"
#include "protocol/generated/commands_filter.h"
#include "simulations/zk7/norv_simulation.h"
#include "support/privileges.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <chrono>
#include <functional>
#include <thread>
#include <memory>
#include <string>
#include <vector>

namespace {

using View::Analysis;
using State = Analysis::EntryState;
using nlohmann::json;
namespace fs = std::filesystem;
namespace filter = norv::commands_filter;

// Everything logged while the body runs.
std::string logged(const std::function<void()>& body)
{
    // The captured text goes to an unnamed temporary file, which the system removes when it is
    // closed, so nothing is left behind between calls.
    FILE* sink = std::tmpfile();
    Application::Log::installSink(5, sink);
    body();
    // The sink is taken out before the file is read and closed. Otherwise the logger would keep a
    // pointer to a closed stream and a later log line would write through it.
    Application::Log::installSink(5, nullptr);
    std::string text;
    // The position stands at the end after the writes. Rewinding moves it to the start, and C also
    // requires such a step between writing to a stream and reading from it.
    std::rewind(sink);
    char buffer[512];
    size_t n;
    // A short last block is still appended by its count. The loop ends when fread returns 0, so an
    // empty log gives an empty string.
    while ((n = std::fread(buffer, 1, sizeof buffer, sink)) > 0)
        text.append(buffer, n);
    std::fclose(sink);
    return text;
}

// Names come in the order of tab.filters, with duplicates kept, so the tests can count libraries
// that report the same name.
std::vector<std::string> names(const Analysis& tab)
{
    std::vector<std::string> out;
    for (const auto& f : tab.filters)
        out.push_back(f->sim_name());
    return out;
}

// One folder mixes two libraries that must load with entries that must be passed over without a
// word. A second tab then tries a missing folder and an unreadable one.
TEST(AnalysisSimulationLibraries, DiscoveryLoadsOnlyUsableLibrariesAndLogsThem)
{
    tltest::TempDir dir;
    const fs::path  folder = dir.file("Filters");
    // This creates the Filters folder too. The entry z.so is a directory, so a matching name alone
    // must not be enough to load it.
    fs::create_directories(folder / "z.so");
    // The same library is copied under three names. The .so ending counts in either case, while
    // y.so.1 ends in .1 and is passed over.
    for (const char* name : {"x.so", "X.SO", "y.so.1"})
        fs::copy_file(TL_SIM5_PATH, folder / name);
    fs::copy_file(TL_SIMNULL_PATH, folder / "null.so");
    fs::copy_file(TL_SIMNONE_PATH, folder / "nocreate.so");
    // A loadable library under a .txt name shows that the file name decides, not the content.
    fs::copy_file(TL_SIM5_PATH, folder / "notes.txt");

    Analysis tab; // its own folder beside the test program holds no library
    ASSERT_TRUE(tab.filters.empty());
    const std::string log = logged([&] { tab.loadFiltersFromDirectory(folder.string()); });
    // Both copies report the same name and both stay in the list, so libraries are not merged by
    // name. With equal strings the comparison also does not depend on the order in which the
    // folder is read.
    EXPECT_EQ(names(tab), std::vector<std::string>(2, "Probe Sim (type 5)"));
    EXPECT_TRUE(tab.offersSimulation());
    // The closing parenthesis is part of the search text, so the logged path has to end exactly
    // there.
    for (const char* loaded : {"/x.so)", "/X.SO)"})
        EXPECT_NE(log.find(std::string("Simulation library loaded: Probe Sim (type 5) (") + folder.string() + loaded),
                  std::string::npos)
            << log;
    for (const char* skipped : {"y.so.1", "z.so", "null.so", "nocreate.so", "notes.txt"})
        EXPECT_EQ(log.find(skipped), std::string::npos) << skipped;

    // A missing folder is quietly nothing; an unreadable one is logged with its path.
    Analysis other;
    EXPECT_EQ(logged([&] { other.loadFiltersFromDirectory(dir.file("absent")); }), "");
    ::chmod(folder.c_str(), 0);
    std::string refused;
    // Root's file capabilities would let the process read a folder of mode 0, so the load runs
    // through this helper to meet the refusal even when the tests run as root.
    tltest::runWithoutFileCapabilities([&] { refused = logged([&] { other.loadFiltersFromDirectory(folder.string()); }); });
    ::chmod(folder.c_str(), 0755);
    EXPECT_TRUE(other.filters.empty());
    EXPECT_NE(refused.find("Simulation libraries: Permission denied"), std::string::npos) << refused;
    EXPECT_NE(refused.find(folder.string()), std::string::npos) << refused;
}

// Code another user could change is not run: a library or its folder
// writable by others is skipped with a log line naming it and why.
TEST(AnalysisSimulationLibraries, LibrariesOthersCouldChangeAreSkipped)
{
    tltest::TempDir dir;
    struct Case
    {
        const char* what;
        // Mode of the library file itself, also when the listed entry is a link to it.
        mode_t      fileMode;
        // Mode of the folder that holds the real library, which in the link case is not the folder
        // being searched.
        mode_t      folderMode;
        bool        throughLink; // listed as a link in a folder of the user's own
        // Start of the reason expected right after "not loaded: " in the log line.
        const char* why;
    };
    // Each case opens one write permission: 0646 for others, 0664 for the group, 0777 on the
    // folder. Mode 01777 still counts as writable by others, although the sticky bit limits who
    // may delete or rename entries there.
    const Case cases[] = {
        {"library writable by others", 0646, 0755, false, "the file"},
        {"library writable by the group", 0664, 0755, false, "the file"},
        {"folder writable by others", 0755, 0777, false, "its folder"},
        {"sticky shared folder", 0755, 01777, false, "its folder"},
        {"link to a library in a shared folder", 0755, 01777, true, "its folder"},
    };
    int n = 0;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        // A numbered folder for each case keeps the modes and files of one from affecting the
        // next.
        const fs::path folder = dir.file("case" + std::to_string(n++));
        const fs::path listed = folder / "listed";
        fs::create_directories(listed);
        // Without a link the library lies in the searched folder. With a link it lies one level
        // up, so the loader has to judge the folder of the link's target and not the one it was
        // given.
        const fs::path library = (c.throughLink ? folder : listed) / "sim.so";
        // The copy may bring along the source's permissions. The chmod calls after it set the
        // exact mode of the case, and chmod is not subject to the umask.
        fs::copy_file(TL_SIM5_PATH, library);
        if (c.throughLink)
            fs::create_symlink(library, listed / "link.so");
        ::chmod(library.c_str(), c.fileMode);
        ::chmod(library.parent_path().c_str(), c.folderMode);
        Analysis          tab;
        const std::string log = logged([&] { tab.loadFiltersFromDirectory(listed.string()); });
        ::chmod(library.parent_path().c_str(), 0755);
        EXPECT_TRUE(tab.filters.empty());
        // The log must name the entry as the user sees it in the searched folder, so the link's
        // path is expected and not that of its target.
        const fs::path shown = listed / (c.throughLink ? "link.so" : "sim.so");
        EXPECT_NE(log.find("Simulation library " + shown.string() + " not loaded: " + c.why), std::string::npos)
            << log;
        EXPECT_NE(log.find("is writable by others"), std::string::npos) << log;
    }
}

// A library, its folder or a folder above owned by another user is skipped
// too. Giving a file away takes root.
TEST(AnalysisSimulationLibraries, LibrariesOfAnotherUsersTreeAreSkippedAsRoot)
{
    // An ordinary user cannot give files away, so chown would fail and the test could not set up
    // its cases.
    if (::geteuid() != 0)
        GTEST_SKIP() << "needs root";
    tltest::TempDir dir;
    // The index is the level given away: 0 the library, 1 its folder, 2 the folder above. The
    // trailing space joins the phrase to the path that follows it in the log line.
    const char* const owned[] = {"the file ", "its folder ", "the folder above it "};
    for (int which = 0; which < 3; ++which)
    {
        SCOPED_TRACE(owned[which]);
        const fs::path above = dir.file("owned" + std::to_string(which));
        const fs::path listed = above / "Filters";
        fs::create_directories(listed);
        const fs::path library = listed / "sim.so";
        fs::copy_file(TL_SIM5_PATH, library);
        // A single path changes owner in each round and the other two stay with the running user,
        // so the message has to name exactly that path. In round 2, for example, it is "the folder
        // above it " followed by the owned2 folder.
        const fs::path given = which == 0 ? library : which == 1 ? listed : above;
        ASSERT_EQ(::chown(given.c_str(), 65534, 65534), 0);
        Analysis          tab;
        const std::string log = logged([&] { tab.loadFiltersFromDirectory(listed.string()); });
        EXPECT_TRUE(tab.filters.empty());
        EXPECT_NE(log.find("Simulation library " + library.string() + " not loaded: " + owned[which] + given.string()
                      + " is owned by another user"),
            std::string::npos)
            << log;
    }
}

class KindSimulation : public NorvSimulation
{
public:
    explicit KindSimulation(uint16_t type) : m_type(type) {}
    // Settings are accepted unread, since the tests with this class look at the type alone.
    bool        init_settings(const void*) override { return true; }
    uint16_t    sim_type() override { return m_type; }

private:
    uint16_t m_type;
};

TEST(AnalysisSimulationLibraries, ModelNumbersAndCompatibility)
{
    // Builds a configuration with nothing set but the device model, the one field that differs
    // between the compatibility checks below.
    auto config = [](const char* model) {
        auto c = std::make_shared<Analysis::FilterConfig>();
        c->fileDetails.deviceModel = model;
        return c;
    };
    struct Case
    {
        uint16_t    type;
        const char* model;
        // Expected answers for the three configuration models tried below: "Unit 6284.000123",
        // "6291-9960" and "Unknown".
        bool        suits6284, suits6291, suitsUnknown;
    };
    // Types 1 to 5 have a model number. Both 0 and 0x106 give "Unknown", so a type outside the
    // table is answered with a name and not with an error.
    const Case cases[] = {
        {1, "6251-4220", false, false, false}, {2, "6253-4220", false, false, false},
        {3, "6284-4220", true, false, false},  {4, "6286-9960", false, false, false},
        {5, "6291-9960", false, true, false},  {0, "Unknown", false, false, true},
        {0x106, "Unknown", false, false, true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.type);
        auto sim = std::make_shared<KindSimulation>(c.type);
        EXPECT_EQ(View::getSimModelNumber(sim), c.model);
        // The configuration's text differs from the simulation's model, yet type 3 with
        // "6284-4220" must match "Unit 6284.000123". The shared 6284 is enough, while 6286 of type
        // 4 is not.
        EXPECT_EQ(View::filterCompatibleWithSettings(sim, config("Unit 6284.000123")), c.suits6284);
        EXPECT_EQ(View::filterCompatibleWithSettings(sim, config("6291-9960")), c.suits6291);
        // An unknown model pairs with unknown simulations alone: types 0 and 0x106 match it, types
        // 1 to 5 do not.
        EXPECT_EQ(View::filterCompatibleWithSettings(sim, config("Unknown")), c.suitsUnknown);
        // A null on either side means not compatible. The second check passes the very model the
        // simulation would have, so the null alone decides.
        EXPECT_FALSE(View::filterCompatibleWithSettings(sim, nullptr));
        EXPECT_FALSE(View::filterCompatibleWithSettings(nullptr, config(c.model)));
    }
}

//------------------------------------------------------------------
// The settings document
//------------------------------------------------------------------

template<class T>
void put(Device::Config& cache, const T& record, uint16_t index = 0)
{
    // The typed overload files the record under its own type's descriptors. The case that needs a
    // mismatched entry calls setConfig with raw descriptors instead.
    cache.setConfig(record, index);
}

// One settings document to produce: what the cache holds, what is changed on the tab or the
// recording before the run is queued, and the name that ties the result to its golden document.
struct DocumentCase
{
    // Also the file name: "yaw 90" is written as "yaw 90.json" for the Python check.
    const char*                                                name;
    // Runs only when there is a cache; null leaves the cache empty.
    std::function<void(Device::Config&)>                       fill;
    // Runs before the run's inputs are fixed, so what it changes on the tab or the recording
    // belongs to the run.
    std::function<void(Analysis&, Analysis::NorvAnalysisData&)> adjust;
    // False leaves the configuration's deviceConfig null, which is a different input from an empty
    // cache.
    bool                                                       withCache = true;
    // Set on the run entry itself: the tab's own angles are single precision.
    double runYaw = 0.0;
};

// Queues simulation runs on one tab that lives for the whole test, so a test that queues several
// has to reset the tab's options between them.
class SettingsDocument : public ::testing::Test
{
protected:
    // The run entry queued from a 1000.5..1100.25 s recording with the
    // outage window at 90 s for 30 s, off.
    Analysis::Entry queue(const DocumentCase& c)
    {
        auto input = std::make_shared<Analysis::NorvAnalysisData>(State::Done, Analysis::EntryKind::Recording);
        input->data.push_back(std::make_shared<NORV_Data>());
        // The recording lasts 99.75 s and the outage start counts from its beginning, so the
        // window of 90 to 120 s runs past the end. Nothing is drawn here, and it is the drawing of
        // the data config that cuts the duration.
        input->validTimeStart = 1000.5;
        input->validTimeEnd = 1100.25;
        input->gnssOutageStart = 90.0f;
        input->gnssOutageDuration = 30.0f;
        auto config = std::make_shared<Analysis::FilterConfig>();
        config->state = State::Done;
        if (c.withCache)
        {
            config->deviceConfig = std::make_shared<Device::Config>();
            if (c.fill)
                c.fill(*config->deviceConfig);
        }
        // This has to come before fixRunInputs, which settles the values the run works with. A
        // later change would be missing from the document.
        if (c.adjust)
            c.adjust(tab, *input);
        auto run = std::make_shared<Analysis::NorvAnalysisData>(State::StartRequested, Analysis::EntryKind::SimulationResult);
        // The run shares the recording's data object as its first element and gets a fresh one as
        // its second.
        run->data = {input->data.front(), std::make_shared<NORV_Data>()};
        tab.fixRunInputs(run, input, config);
        // Zero means no override and leaves the yaw that fixRunInputs set. The double goes
        // straight into the run, so M_PI / 2 is not rounded to a float on the way.
        if (c.runYaw != 0.0)
            run->imuRotation[2] = c.runYaw;
        // What changes after queueing does not reach the run.
        input->gnssOutageStart = 1.0f;
        tab.imuRotation[0] = 2.0f;
        tab.advancedSettings.imuDelay = 9.0;
        // The original cache is changed after queueing as well. A run that still shared it would
        // show the wheeled vehicle constraint as on in the documents of the other cases. In the
        // "no cache" case there is nothing to change.
        if (config->deviceConfig)
        {
            filter::WheeledVehicleConstraintControl wheeled;
            wheeled.enable = 1;
            put(*config->deviceConfig, wheeled);
        }
        return run;
    }
    Analysis tab;
};

// Makes a fill step that stores one record of type T, with the given setter applied to it. T is
// named by the caller and Fn is deduced, so a generic lambda can serve as the setter.
template<class T, class Fn>
std::function<void(Device::Config&)> holding(Fn set, uint16_t index = 0)
{
    // The setter and index are captured by value because the returned function runs long after
    // this call has ended.
    return [set, index](Device::Config& cache) {
        // A fresh value-initialised record on each call, so fields the setter leaves alone have
        // defined contents and nothing carries over from an earlier call.
        T record{};
        set(record);
        put(cache, record, index);
    };
}

std::function<void(Device::Config&)> heading(uint8_t source)
{
    // The cast turns the plain number into the enumeration, so cases can be written by the
    // source's numeric value.
    return holding<filter::HeadingSource>([source](auto& r) { r.source = filter::HeadingSource::Source(source); });
}

// Each case is queued, translated and written as its own JSON file. One Python run then compares
// the whole folder with the golden documents, so a mismatch shows up as a single failed command
// here.
TEST_F(SettingsDocument, DocumentsMatchTheGoldenOnes)
{
    namespace aiding = norv::commands_aiding;
    auto frame = [](uint16_t index) {
        return holding<aiding::FrameConfig>(
            [](auto& r) {
                // The id is 7 at whatever cache index the frame is stored, so index and id
                // disagree for both frames in the case that uses this.
                r.frame_id = 7;
                r.format = aiding::FrameConfig::Format::EULER;
                r.translation = {{1.0f, -2.5f, 0.125f}};
                // Four values go in through the quaternion member although the format says Euler
                // angles, which are three. The 3.0 is therefore a value that the format has no
                // angle for.
                r.rotation.quaternion = {{0.5f, 0.25f, -0.125f, 3.0f}};
            },
            index);
    };
    // The sign mirrors the whole offset: antenna 1 gets (0.5, -1.25, 2) and antenna 2 gets (-0.5,
    // 1.25, -2), so a swap of the two would show in the document.
    auto antenna = [](uint16_t index, float sign) {
        return holding<filter::MultiAntennaOffset>(
            [=](auto& r) {
                r.receiver_id = uint8_t(index);
                r.antenna_offset = {{0.5f * sign, -1.25f * sign, 2.0f * sign}};
            },
            index);
    };
    const DocumentCase cases[] = {
        {"empty", nullptr, nullptr},
        {"no cache", nullptr, nullptr, false},
        {"entry of another type",
         [](Device::Config& cache) {
             filter::AutoAngularZupt angular;
             angular.enable = 1;
             // The raw descriptors file an AutoAngularZupt record in the place of AutoZupt, so the
             // stored type does not fit the key it is found under. The typed setConfig could not
             // produce this.
             cache.setConfig(filter::AutoZupt::DESCRIPTOR_SET, filter::AutoZupt::FIELD_DESCRIPTOR, 0,
                             Device::Config::ConfigDataState(std::any(angular), true));
         },
         nullptr},
        {"outage enabled", nullptr, [](Analysis&, Analysis::NorvAnalysisData& input) { input.gnssOutageEnabled = true; }},
        {"yaw 90", nullptr, nullptr, true, M_PI / 2},
        {"heading source 3", heading(3), nullptr},
        {"heading source 4", heading(4), nullptr},
        {"heading source 8", heading(8), nullptr},
        {"estimation 0x0041", holding<filter::EstimationControl>([](auto& r) { r.enable.value = 0x0041; }), nullptr},
        {"frames 2 and 6",
         [&](Device::Config& cache) {
             frame(2)(cache);
             frame(6)(cache);
         },
         nullptr},
        {"zupt enable byte 2", holding<filter::AutoZupt>([](auto& r) {
             // A byte that is neither 0 nor 1, so the golden document fixes how such a value
             // becomes a setting.
             r.enable = 2;
             r.threshold = 0.5f;
         }),
         nullptr},
        {"aiding entry 0 alone", holding<filter::AidingMeasurementEnable>([](auto& r) { r.enable = true; }), nullptr},
        {"declination source and noise",
         [](Device::Config& cache) {
             // Each holding(...) call only builds a function; the (cache) after it runs that
             // function at once, so this one case stores three records.
             holding<filter::MagneticDeclinationSource>([](auto& r) {
                 r.source = norv::commands_filter::FilterMagParamSource(2);
                 r.declination = 0.25f;
             })(cache);
             holding<filter::PressureAltitudeNoise>([](auto& r) { r.noise = 0.125f; })(cache);
             holding<filter::GyroBiasModel>([](auto& r) { r.beta = {{0.5f, 0.25f, 2.0f}}; })(cache);
         },
         nullptr},
        {"wheeled vehicle", holding<filter::WheeledVehicleConstraintControl>([](auto& r) { r.enable = 1; }), nullptr},
        {"antennas and adaptive filter",
         [&](Device::Config& cache) {
             antenna(1, 1.0f)(cache);
             antenna(2, -1.0f)(cache);
             holding<filter::AdaptiveFilterOptions>([](auto& r) {
                 r.level = 2;
                 r.time_limit = 15000;
             })(cache);
         },
         nullptr},
        {"loose coupling and options", nullptr,
         [](Analysis& tab, Analysis::NorvAnalysisData&) {
             Analysis::SimAdvancedSettings& o = tab.advancedSettings;
             o.gnssCoupling = Analysis::GnssCoupling::Loose;
             o.imuDelay = 0.25;
             // Only elements 1 and 2 change, to different values, so element 0 keeps its default
             // and mixed-up axes would show.
             o.gyroScaleFactor[1] = 2.0;
             o.gyroScaleFactor[2] = 0.5;
             o.excludeRtk = true;
             o.disableSbas = true;
         }},
    };
    tltest::TempDir dir;
    for (const DocumentCase& c : cases)
    {
        // The previous queue call left a delay of 9.0 and a rotation of 2.0 on the tab. Without
        // this reset and the one below, they would be fixed into the next case's run.
        tab.advancedSettings = Analysis::SimAdvancedSettings();
        std::fill(std::begin(tab.imuRotation), std::end(tab.imuRotation), 0.0f);
        const json document = tab.translateSettings(queue(c));
        // The stream is a temporary, closed at the end of this statement, so the file is complete
        // before Python reads it.
        std::ofstream(dir.file(std::string(c.name) + ".json")) << document.dump();
    }
    const std::string command = std::string(TL_PYTHON_PATH) + " " + TL_SOURCE_DIR +
                                "/tests/plugins/settings_document_check.py " + TL_SOURCE_DIR +
                                "/tests/plugins/settings_documents/golden.json " + dir.path();
    EXPECT_EQ(std::system(command.c_str()), 0) << command;
}

// Without a run, or with a run whose inputs were never fixed, the result is a null document. NaN
// values, in contrast, go through to the document as they are.
TEST_F(SettingsDocument, NoInputGivesNullAndValuesPassUnchecked)
{
    EXPECT_TRUE(tab.translateSettings(nullptr).is_null());
    auto bare = std::make_shared<Analysis::NorvAnalysisData>(State::StartRequested, Analysis::EntryKind::SimulationResult);
    EXPECT_TRUE(tab.translateSettings(bare).is_null());

    const DocumentCase nan{"nan",
                           holding<filter::AutoZupt>([](auto& r) { r.threshold = std::nanf(""); }),
                           [](Analysis& t, Analysis::NorvAnalysisData&) { t.advancedSettings.imuDelay = NAN; }};
    // The checks read the document in memory. Its JSON text could not show this, because the
    // library writes NaN as null.
    const json document = tab.translateSettings(queue(nan));
    EXPECT_TRUE(std::isnan(document["Lumaris Filter Configuration"]["ZUPT Threshold"].get<double>()));
    EXPECT_TRUE(std::isnan(document["Lumaris Filter Configuration"]["IMU Delay"].get<double>()));
    EXPECT_FALSE(document["Lumaris Filter Configuration"]["ZUPT Enable"].get<bool>());
}

} // namespace

//------------------------------------------------------------------
// The Configurations tab
//------------------------------------------------------------------

namespace {

using Details = Widget::ImportExportState::FileDetails;

// Fixture for the tab with headless frames: application state, field definitions and one loaded
// simulation library, so index 0 is the only valid entry of tab.filters.
class ConfigurationsTab : public HeadlessImGui
{
protected:
    void SetUp() override
    {
        HeadlessImGui::SetUp();
        // The global is set before the definitions and the library are loaded, and stays set until
        // TearDown has run the queued work.
        g_application_state = &state;
        std::string error;
        ASSERT_TRUE(state.norvDefinitions().loadFolder(fs::path(TL_BINARY_DIR) / "bin/data/descriptors", &error))
            << error;
        fs::create_directories(dir.file("Filters"));
        fs::copy_file(TL_SIM5_PATH, dir.file("Filters/sim5.so"));
        tab.loadFiltersFromDirectory(dir.file("Filters"));
        ASSERT_EQ(tab.filters.size(), 1u);
    }
    void TearDown() override
    {
        // Work still queued for the main thread runs while the global state is set. Clearing the
        // pointer first would leave that work with a null state.
        state.drainMainThreadQueue();
        g_application_state = nullptr;
        HeadlessImGui::TearDown();
    }
    // Widget calls are valid only between the start and the end of an ImGui frame, so drawing code
    // goes through here.
    void frame(const std::function<void()>& body)
    {
        newFrame();
        body();
        endFrame();
    }
    std::vector<std::string> rows() const
    {
        std::vector<std::string> out;
        // This reads the stored name and not shownName(), so a "(modified)" mark does not appear
        // in these lists.
        for (const auto& c : tab.configurations)
            out.push_back(c->name);
        return out;
    }
    std::vector<std::string> notices()
    {
        std::vector<std::string> out;
        // Taking the messages also removes them, so each call returns only what was posted since
        // the one before.
        for (const Widget::Message& m : state.notifications().take())
            out.push_back(m.title + ": " + m.text);
        return out;
    }
    // A configuration file of a GNSS/INS unit with antenna 1 at (1, 2, 3).
    Details exportedFile(const std::string& name)
    {
        Device::MockNorvDevice device;
        device.updateDeviceInfo("Unit", "6284-4220", "6284.000123");
        device.publishFeatures();
        Device::Config cache;
        filter::MultiAntennaOffset antenna{};
        antenna.receiver_id = 1;
        antenna.antenna_offset = {{1.0f, 2.0f, 3.0f}};
        cache.setConfig(antenna, 1);
        Details file;
        file.fileName = name;
        file.filePath = dir.file(name);
        Widget::ExportConfig::writeDetailsToFile(device, file.fileContent);
        Widget::ExportConfig::beginJsonExport(file, &cache);
        // The result is what comes back from disk, not the object that was exported, so importing
        // it starts from a real file. The check is an EXPECT because ASSERT cannot be used in a
        // function that returns a value.
        Details loaded;
        EXPECT_TRUE(Widget::ImportConfig::loadChosenFile(file.filePath, loaded));
        return loaded;
    }
    void importAll()
    {
        // Drives the imports by hand until every row is Done. After 30 s it returns without a
        // failure of its own and leaves it to the caller's checks to notice unfinished rows.
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        for (;;)
        {
            tab.configurationFileStateMachine();
            bool busy = false;
            for (const auto& c : tab.configurations)
                busy = busy || c->state != State::Done;
            if (!busy || std::chrono::steady_clock::now() > until)
                return;
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }
    static const filter::MultiAntennaOffset* antenna(Device::Config& cache)
    {
        Device::Config::ConfigDataState* s = nullptr;
        // Null when index 1 has no entry and also when the entry holds another type, since the
        // pointer form of any_cast does not throw. The result points to the stored value, so copy
        // it before replacing the entry.
        return tltest::findEntry(cache, filter::MultiAntennaOffset::DESCRIPTOR, 1, s)
                   ? std::any_cast<filter::MultiAntennaOffset>(&s->value)
                   : nullptr;
    }

    // The order matters: state takes its settings path from dir, and members are destroyed in
    // reverse, so the tab goes first and the folder last.
    tltest::TempDir    dir;
    Application::State state{dir.file("settings.json")};
    Analysis           tab;
};

TEST_F(ConfigurationsTab, CreatedAndCopiedConfigurationsAreNumberedAndNeverMadeCurrent)
{
    EXPECT_TRUE(tab.createConfigFromDefault(0));
    EXPECT_TRUE(tab.createConfigFromDefault(0));
    // One library is loaded, so index 1 is out of range and must fail without adding a row.
    EXPECT_FALSE(tab.createConfigFromDefault(1));
    ASSERT_EQ(rows(), (std::vector<std::string>{"User Created Config #1 [Probe Sim (type 5)]",
                                                 "User Created Config #2 [Probe Sim (type 5)]"}));
    const auto first = tab.configurations[0];
    EXPECT_EQ(first->state, State::Done);
    EXPECT_EQ(first->fileDetails.deviceModel, "6291-9960");
    ASSERT_TRUE(first->deviceConfig);
    EXPECT_FALSE(first->deviceConfig->entries().empty());
    EXPECT_FALSE(tab.currentConfig);
    EXPECT_FALSE(tab.createConfigFromCurrent()); // none current

    // The rename shows that copies take their names from the current name and not from the one
    // given at creation.
    first->name = "X";
    tab.clickConfiguration(first);
    EXPECT_TRUE(tab.createConfigFromCurrent());
    EXPECT_TRUE(tab.createConfigFromCurrent());
    // Row 2 is "Copy 1 of X". Its copy starts again at 1, so numbers count per source name and not
    // over the whole tab.
    tab.clickConfiguration(tab.configurations[2]);
    EXPECT_TRUE(tab.createConfigFromCurrent());
    EXPECT_EQ(rows(), (std::vector<std::string>{"X", "User Created Config #2 [Probe Sim (type 5)]", "Copy 1 of X",
                                                 "Copy 2 of X", "Copy 1 of Copy 1 of X"}));
    // A copy has its own cache.
    EXPECT_NE(tab.configurations[2]->deviceConfig, first->deviceConfig);
    // The probe stands for the GNSS/INS kind, whose defaults have GNSS aiding off: each creation says so.
    const std::string lacks = "Warning: New Default Filter Config Created\nCannot navigate with Probe Sim (type 5): GNSS "
                              "position and velocity aiding is off. Tick \"GNSS Pos Vel\" under Filter, Aiding "
                              "Measurement Control.";
    // Notices are compared in the order posted. Two calls above fail but one error is expected, so
    // one of them reports only through its return value. The success texts give the source's name
    // without the copy's number.
    EXPECT_EQ(notices(), (std::vector<std::string>{
                             lacks, lacks,
                             "Error: Could Not Create Filter Config, Internal Error!", "Success: Copy of X Config Created",
                             "Success: Copy of X Config Created", "Success: Copy of Copy 1 of X Config Created"}));

    // Deleting the current one keeps the others in order and the simulation pick alive.
    tab.simulationConfig = tab.configurations[2];
    // The current configuration is also the simulation pick here. It leaves the list, which drops
    // from 5 to 4, but the simulation's shared pointer keeps the object, so its name can still be
    // read.
    tab.deleteCurrentConfig();
    EXPECT_FALSE(tab.currentConfig);
    EXPECT_EQ(tab.configurations.size(), 4u);
    EXPECT_EQ(tab.simulationConfig->name, "Copy 1 of X");
    tab.deleteCurrentConfig(); // nothing current: no change
    EXPECT_EQ(tab.configurations.size(), 4u);
}

TEST_F(ConfigurationsTab, ImportedRowsEditExportAndStayDistinct)
{
    // Names from files are text only, even with format and identifier marks.
    const Details file = exportedFile("unit %s%n ##1.json");
    // The same file goes in twice, giving two rows with equal names that must still have separate
    // caches and separate edits.
    tab.importConfiguration(file);
    tab.importConfiguration(file);
    EXPECT_EQ(tab.importedConfigCounter, 2);
    frame([&] { tab.drawConfigurationTab(); }); // queued rows are drawn grey
    importAll();
    ASSERT_EQ(rows(), std::vector<std::string>(2, "unit %s%n ##1.json"));
    const auto a = tab.configurations[0];
    const auto b = tab.configurations[1];
    ASSERT_TRUE(a->deviceConfig && b->deviceConfig);
    EXPECT_NE(a->deviceConfig, b->deviceConfig);

    tab.clickConfiguration(a);
    EXPECT_EQ(tab.currentConfig, a);
    // Clicking a row puts its values into the mock device that the preview works on, so the
    // antenna has to be found there as well.
    ASSERT_TRUE(antenna(tab.mockDevice.config()));
    frame([&] { tab.drawConfigurationTab(); });
    EXPECT_EQ(a->name, "unit %s%n ##1.json"); // showing it is no edit

    // Two edits in the preview: renamed once, the cache holds the last.
    for (float x : {4.0f, 5.0f})
    {
        // A copy is edited because the pointer from antenna() refers to the very entry that the
        // next call replaces.
        filter::MultiAntennaOffset edited = *antenna(tab.mockDevice.config());
        edited.antenna_offset[0] = x;
        tab.mockDevice.config().setConfig(0x0D, filter::MultiAntennaOffset::FIELD_DESCRIPTOR, 1,
                                          Device::Config::ConfigDataState(std::any(edited), false));
        // The edit is made in the mock device's cache. Drawing the tab is what notices it, marks
        // the row as modified and carries the value into the row's own cache.
        frame([&] { tab.drawConfigurationTab(); });
    }
    EXPECT_EQ(a->name, "unit %s%n ##1.json");
    EXPECT_TRUE(a->modified);
    // The mark is added when the name is shown and the stored name stays as it was, so a second
    // edit cannot add a second mark.
    EXPECT_EQ(a->shownName(), "(modified) unit %s%n ##1.json");
    EXPECT_FALSE(b->modified);
    EXPECT_FLOAT_EQ(antenna(*a->deviceConfig)->antenna_offset[0], 5.0f);
    EXPECT_FLOAT_EQ(antenna(*b->deviceConfig)->antenna_offset[0], 1.0f);

    // Export writes the edited values; read back they equal the cache.
    Details target;
    target.filePath = dir.file("edited.json");
    target.fileName = "edited.json";
    Widget::ExportConfig::writeDetailsToFile(tab.mockDevice, target.fileContent);
    notices(); // the imports' own
    ASSERT_TRUE(tab.startConfigExport(target));
    // The first export has not been collected yet, so another start is refused, even for the same
    // target.
    EXPECT_FALSE(tab.startConfigExport(target)); // one at a time
    std::vector<std::string> exported;
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (exported.empty() && std::chrono::steady_clock::now() < until)
    {
        // The end of the export becomes visible only through this call, so it is repeated until a
        // notice arrives or 30 s have passed.
        tab.collectConfigExport();
        exported = notices();
    }
    ASSERT_EQ(exported.size(), 1u);
    EXPECT_EQ(exported[0], "Export Config: Exported to\n" + target.filePath);
    Details reread;
    ASSERT_TRUE(Widget::ImportConfig::loadChosenFile(target.filePath, reread));
    // The preview's device is known by its model only: no serial number or
    // firmware version is made up for it.
    EXPECT_EQ(reread.deviceModel, "6284-4220");
    EXPECT_EQ(reread.deviceSerial, "");
    EXPECT_TRUE(reread.deviceFirmware.isNull()) << reread.deviceFirmware.toString();
    EXPECT_EQ(reread.fileContent["Device"]["Firmware"], "");
    Device::Config readBack;
    Widget::ImportConfig::startJsonImport(reread, &readBack, true);
    ASSERT_TRUE(antenna(readBack));
    // The values are compared with the row's cache after a round trip through the file, so element
    // 0 has to be the edited 5.0 and not the imported 1.0.
    for (int i = 0; i < 3; ++i)
        EXPECT_FLOAT_EQ(antenna(readBack)->antenna_offset[i], antenna(*a->deviceConfig)->antenna_offset[i]) << i;
}

TEST_F(ConfigurationsTab, OutageDurationIsCutToTheRecordingWhetherOrNotTheOutageIsOn)
{
    for (bool enabled : {true, false})
    {
        SCOPED_TRACE(enabled);
        auto data = std::make_shared<Analysis::NorvAnalysisData>(State::Done, Analysis::EntryKind::Recording);
        data->validTimeStart = 5000.0;
        data->validTimeEnd = 5100.0;
        data->gnssOutageEnabled = enabled;
        data->gnssOutageStart = 90.0f;
        data->gnssOutageDuration = 30.0f;
        tab.simulationData = data;
        // The limit is applied by drawing. The recording lasts 100 s and the outage starts at 90
        // s, so 30 s is cut to 10 s, while the start and the on/off flag stay as they are.
        frame([&] { tab.drawDataConfig(); });
        EXPECT_FLOAT_EQ(data->gnssOutageDuration, 10.0f);
        EXPECT_FLOAT_EQ(data->gnssOutageStart, 90.0f);
        EXPECT_EQ(data->gnssOutageEnabled, enabled);
    }
    // A start past the end leaves no outage rather than a negative one.
    tab.simulationData->gnssOutageStart = 120.0f;
    // The entry is the one from the last round, with the outage off. From 120 s in a 100 s
    // recording the remainder would be -20 s, and the duration must stop at 0.
    frame([&] { tab.drawDataConfig(); });
    EXPECT_EQ(tab.simulationData->gnssOutageDuration, 0.0f);
    // A new tab's options.
    const Analysis::SimAdvancedSettings& o = tab.advancedSettings;
    EXPECT_EQ(o.gnssCoupling, Analysis::GnssCoupling::Tight);
    EXPECT_TRUE(o.adaptiveVibrationEnabled);
    EXPECT_EQ(o.imuDelay, 0.0);
    // Nothing is compared after this: the step shows that the options can be drawn in a frame with
    // a new tab's values.
    frame([&] { Analysis::drawAdvancedOptions(tab.advancedSettings); });
}

} // namespace
