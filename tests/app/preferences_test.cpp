#include "app/preferences.h"
#include "app/json_text.h"
#include "app/state.h"
#include "widgets/web/web_settings.h"
#include "support/link_rows.h"
#include "support/privileges.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <sys/stat.h>

#include <algorithm>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <sstream>

// The folder's test files compile as one unit: this file's names stay its own.
namespace preferences_test {

namespace fs = std::filesystem;
using Application::Preferences;
using Application::SettingsFile;
using Application::SettingsLoad;

namespace {

std::string readAll(const fs::path& p)
{
    std::ifstream in(p);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// Every test runs with HOME in a fresh temporary folder.
class SettingsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        std::string tmpl = (fs::temp_directory_path() / "tl-app-home-XXXXXX").string();
        m_home = mkdtemp(tmpl.data());
        const char* old = std::getenv("HOME");
        m_oldHome = old ? old : "";
        setenv("HOME", m_home.c_str(), 1);
    }
    void TearDown() override
    {
        setenv("HOME", m_oldHome.c_str(), 1);
        fs::remove_all(m_home);
    }
    fs::path settingsPath() const { return m_home / ".config" / "Velmora" / "Tesselink" / "settings.json"; }
    void write(const std::string& text)
    {
        fs::create_directories(settingsPath().parent_path());
        std::ofstream(settingsPath()) << text;
    }

    fs::path    m_home;
    std::string m_oldHome;
};

TEST_F(SettingsTest, DefaultPathIsUnderHome)
{
    EXPECT_EQ(SettingsFile::defaultPath(), settingsPath());
}

TEST_F(SettingsTest, MissingFileGivesDefaultsAndCreatesNothing)
{
    SettingsFile file(SettingsFile::defaultPath());
    Preferences p;
    p.darkMode = true;
    EXPECT_EQ(file.load(p), SettingsLoad::Missing);
    EXPECT_FALSE(p.darkMode);
    EXPECT_EQ(p.plottingDuration, 30);
    EXPECT_EQ(p.devMode, Application::DevMode::Disabled);
    EXPECT_FALSE(fs::exists(settingsPath()));
}

TEST_F(SettingsTest, SaveAndLoadRoundTripKeepsUnknownKeysAndIsPrivate)
{
    write(R"({"FutureSection": {"a": 1}, "Plotting": {"PlottingDuration": 10, "LaterOption": true}})");
    SettingsFile file(settingsPath());
    Preferences p;
    ASSERT_EQ(file.load(p), SettingsLoad::Loaded);
    EXPECT_EQ(p.plottingDuration, 10);

    p.devMode = Application::DevMode::Internal;
    p.autoConnectDevices = false;
    p.recordExportConfig = true;
    p.darkMode = true;
    p.distanceUnit = Utility::Distance::Foot;
    p.usbVendorId = "1a2b";
    p.keys[Preferences::MAP_SERVICE_KEY] = "secret-key";
    Application::SavedDevice d;
    d.interfaceName = "/dev/ttyACM0";
    d.parameter = 921600;
    d.interfaceType = "Serial";
    d.serialNumber = "6284.000123";
    d.reconnect = false;
    p.devices.push_back(d);
    ASSERT_TRUE(file.save(p));

    struct stat st{};
    ASSERT_EQ(stat(settingsPath().c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);

    SettingsFile again(settingsPath());
    Preferences q;
    ASSERT_EQ(again.load(q), SettingsLoad::Loaded);
    EXPECT_EQ(q.devMode, Application::DevMode::Internal);
    EXPECT_FALSE(q.autoConnectDevices);
    EXPECT_TRUE(q.recordExportConfig);
    EXPECT_TRUE(q.darkMode);
    EXPECT_EQ(q.distanceUnit, Utility::Distance::Foot);
    EXPECT_EQ(q.usbVendorId, "1a2b");
    EXPECT_EQ(q.key(Preferences::MAP_SERVICE_KEY), "secret-key");
    EXPECT_EQ(q.key(Preferences::CALIBRATION_ACCESS_CODE), "");
    ASSERT_EQ(q.devices.size(), 1u);
    EXPECT_EQ(q.devices[0].interfaceName, "/dev/ttyACM0");
    EXPECT_EQ(q.devices[0].parameter, 921600u);
    EXPECT_EQ(q.devices[0].serialNumber, "6284.000123");
    EXPECT_FALSE(q.devices[0].reconnect);

    const std::string text = readAll(settingsPath());
    EXPECT_NE(text.find("\"FutureSection\""), std::string::npos) << text;
    EXPECT_NE(text.find("\"LaterOption\""), std::string::npos) << text;
    EXPECT_NE(text.find("\"DeveloperMode\": \"Internal\""), std::string::npos) << text;
}

TEST_F(SettingsTest, CorruptFileIsKeptAsideNotOverwritten)
{
    const std::string damaged = "{\"Plotting\": {\"PlottingDuration\": 10}, \"Devi";
    for (const std::string& text : {damaged, std::string("[1, 2, 3]")})
    {
        write(text);
        SettingsFile file(settingsPath());
        Preferences p;
        p.darkMode = true;
        std::string error;
        EXPECT_EQ(file.load(p, &error), SettingsLoad::Corrupt);
        EXPECT_FALSE(p.darkMode); // defaults
        EXPECT_NE(error.find("not valid"), std::string::npos) << error;
        ASSERT_FALSE(file.setAsidePath().empty());
        EXPECT_EQ(readAll(file.setAsidePath()), text);
        EXPECT_FALSE(fs::exists(settingsPath()));
        ASSERT_TRUE(file.save(p));
        EXPECT_EQ(readAll(file.setAsidePath()), text);
        fs::remove(file.setAsidePath());
    }
}

// The JSON library copies and prints recursively: every reader of a JSON
// file refuses one nested deeper than any the program writes, instead of
// overflowing the stack.
TEST_F(SettingsTest, DeepNestingIsRefusedByEveryReader)
{
    struct Case
    {
        std::string text;
        bool        comments;
        bool        within;
    };
    const std::string at64 = std::string(64, '[') + std::string(64, ']');
    const std::string at65 = std::string(65, '[') + std::string(65, ']');
    const Case cases[] = {
        {at64, false, true},
        {at65, false, false},
        {"{\"a\":" + at64 + "}", false, false},
        {"[\"" + std::string(100, '[') + "\"]", false, true},    // inside a string
        {"[\"\\\"" + std::string(100, '{') + "\"]", false, true}, // after an escaped quote
        {"// " + std::string(100, '[') + "\n{}", true, true},
        {"/* " + std::string(100, '{') + " */ {}", true, true},
        {"/* " + std::string(100, '{') + " */ {}", false, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Utility::jsonNestingWithin(c.text, c.comments), c.within) << c.text.substr(0, 40);

    const std::string deep = std::string(100000, '[') + std::string(100000, ']');
    write("{\"Plotting\": " + deep + "}");
    SettingsFile file(settingsPath());
    Preferences  p;
    std::string  error;
    EXPECT_EQ(file.load(p, &error), SettingsLoad::Corrupt);
    EXPECT_NE(error.find("nested more than 64 levels deep"), std::string::npos) << error.substr(0, 200);
    fs::remove(file.setAsidePath());

    std::vector<std::string> warnings;
    EXPECT_EQ(Widget::webSettingsFromText("{\"Web\": " + deep + "}", &warnings).mapScriptAddress,
              Widget::WebSettings::DEFAULT_MAP_SCRIPT_ADDRESS);
    EXPECT_EQ(warnings.size(), 1u);
}

// Loading is linear in the keys of the file (well under its size cap): CPU
// time at ten times the keys stays within a generous constant of ten times.
// 10^6 keys would pass the cap, so the sizes are 10^3 to 10^5.
TEST_F(SettingsTest, LoadingIsLinearInTheKeys)
{
    const auto cpuSeconds = [] {
        timespec t{};
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
        return double(t.tv_sec) + 1e-9 * double(t.tv_nsec);
    };
    std::vector<double> seconds;
    for (size_t n : {size_t(1000), size_t(10000), size_t(100000)})
    {
        std::string text = "{\"DarkMode\": true";
        for (size_t i = 0; i < n; ++i)
            text += ",\"k" + std::to_string(i) + "\":{}";
        write(text + "}");
        SettingsFile file(settingsPath());
        Preferences  p;
        const double start = cpuSeconds();
        ASSERT_EQ(file.load(p), SettingsLoad::Loaded) << n;
        seconds.push_back(cpuSeconds() - start);
    }
    for (size_t i = 1; i < seconds.size(); ++i)
        EXPECT_LT(seconds[i], 30 * std::max(seconds[i - 1], 1e-3)) << seconds[i - 1] << " s then " << seconds[i] << " s";
}

// A file that could not be read, or that is damaged and could not be moved
// aside, may hold the user's devices and keys: no save replaces it. Once it
// is gone, saving works again.
TEST_F(SettingsTest, FileThatWasNotReadIsNeverOverwritten)
{
    const std::string saved = R"({"Devices": [{"Interface": "/dev/ttyUSB0", "Parameter": 115200}]})";
    const std::string damaged = "{\"Devices\": [{\"Interface\": \"/dev/tty";
    struct Case
    {
        std::string text;
        bool        unreadable; // else: its folder refuses the move aside
        const char* error;
    };
    const Case CASES[] = {
        {saved, true, "not saved over it until it can be read"},
        {damaged, false, "could not be moved aside, so settings are not saved over it"},
    };
    const fs::path folder = settingsPath().parent_path();
    for (const Case& c : CASES)
    {
        write(c.text);
        if (c.unreadable)
            fs::permissions(settingsPath(), fs::perms::none);
        else
            fs::permissions(folder, fs::perms::owner_read | fs::perms::owner_exec);
        SettingsFile file(settingsPath());
        Preferences  p;
        std::string  error;
        // Root would read and move anything: load as an ordinary user would.
        tltest::runWithoutFileCapabilities([&] { EXPECT_EQ(file.load(p, &error), SettingsLoad::Corrupt); });
        EXPECT_NE(error.find(c.error), std::string::npos) << error;
        EXPECT_TRUE(file.setAsidePath().empty());

        p.devices.push_back(Application::SavedDevice{});
        std::string saveError;
        EXPECT_FALSE(file.save(p, &saveError));
        EXPECT_NE(saveError.find("was not read; it is not overwritten"), std::string::npos) << saveError;
        fs::permissions(folder, fs::perms::owner_all);
        fs::permissions(settingsPath(), fs::perms::owner_read | fs::perms::owner_write);
        EXPECT_EQ(readAll(settingsPath()), c.text);

        fs::remove(settingsPath()); // the user took it away
        EXPECT_TRUE(file.save(p));
    }
}

// A file another user could have written steers what the program loads and
// sends (addresses, keys), and one that is no regular file could stall or
// flood the reader: each is refused by name, kept as it is and never saved
// over; the program starts with defaults.
TEST_F(SettingsTest, UnsafeOrEndlessFilesAreRefusedAndKept)
{
    const std::string text = R"({"DeveloperMode": "Support", "Keys": {"MapService": "abc"}})";
    struct Case
    {
        const char* what;
        mode_t      mode;   // of a regular file holding `text`
        const char* linkTo; // else: a link to this
        bool        fifo;
        const char* error;
    };
    const Case cases[] = {
        {"writable by others", 0646, nullptr, false, " is writable by others; it is not used and not saved over"},
        {"writable by the group", 0660, nullptr, false, " is writable by others; it is not used and not saved over"},
        {"a link to /dev/zero", 0, "/dev/zero", false, " (it is not a regular file); defaults used"},
        {"a FIFO", 0, nullptr, true, " (it is not a regular file); defaults used"},
        {"larger than any settings file", 0600, nullptr, false, " (larger than 4194304 bytes)"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        fs::create_directories(settingsPath().parent_path());
        fs::remove(settingsPath());
        std::string expected = text;
        if (c.linkTo)
            fs::create_symlink(c.linkTo, settingsPath());
        else if (c.fifo)
            ASSERT_EQ(::mkfifo(settingsPath().c_str(), 0600), 0);
        else
        {
            if (c.mode == 0600)
                expected += std::string(SettingsFile::MAX_FILE_BYTES, ' ');
            write(expected);
            ASSERT_EQ(::chmod(settingsPath().c_str(), c.mode), 0);
        }
        Application::State state(settingsPath());
        std::string        error;
        EXPECT_EQ(state.loadSettings(&error), SettingsLoad::Corrupt);
        EXPECT_EQ(error.rfind(std::string(c.fifo || c.linkTo || c.mode == 0600 ? "cannot read " : "settings file ") +
                                  settingsPath().string(),
                              0),
                  0u)
            << error;
        EXPECT_NE(error.find(c.error), std::string::npos) << error;
        EXPECT_EQ(state.preferences().devMode, Application::DevMode::Disabled);
        EXPECT_EQ(state.preferences().key(Preferences::MAP_SERVICE_KEY), "");
        std::string saveError;
        EXPECT_FALSE(state.saveSettings(&saveError));
        EXPECT_NE(saveError.find("was not read; it is not overwritten"), std::string::npos) << saveError;
        if (!c.linkTo && !c.fifo)
        {
            EXPECT_EQ(readAll(settingsPath()), expected);
            struct stat status {};
            ASSERT_EQ(::stat(settingsPath().c_str(), &status), 0);
            EXPECT_EQ(status.st_mode & 07777, c.mode);
        }
        EXPECT_EQ(fs::is_symlink(settingsPath()), c.linkTo != nullptr);
    }
}

// Root running with a user's HOME (sudo keeps it) would otherwise take
// addresses and keys that user wrote: a file of another user is refused.
TEST_F(SettingsTest, AFileOfAnotherUserIsRefusedAsRoot)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "needs root";
    const std::string text = R"({"DeveloperMode": "Support"})";
    write(text);
    ASSERT_EQ(::chmod(settingsPath().c_str(), 0600), 0);
    ASSERT_EQ(::chown(settingsPath().c_str(), 65534, 65534), 0);
    SettingsFile file(settingsPath());
    Preferences  p;
    std::string  error;
    EXPECT_EQ(file.load(p, &error), SettingsLoad::Corrupt);
    EXPECT_EQ(error, "settings file " + settingsPath().string() +
                         " is owned by another user; it is not used and not saved over, defaults used");
    EXPECT_EQ(p.devMode, Application::DevMode::Disabled);
    EXPECT_FALSE(file.save(p));
    EXPECT_EQ(readAll(settingsPath()), text);
}

// The settings file is read once, by the settings load: the map views' web
// settings and key come from that read, not from the file as it is later.
// The settings file's folder is made through the writer's link rule.
TEST_F(SettingsTest, TheSettingsFolderFollowsOnlyLinksTheWriterFollowsAsRoot)
{
    tltest::TempDir dir;
    ASSERT_TRUE(dir.ok());
    const auto save = [](const std::string& folder) {
        SettingsFile file(fs::path(folder) / "Tesselink" / SettingsFile::FILE_NAME);
        Preferences  prefs;
        return file.load(prefs) == SettingsLoad::Missing && file.save(prefs);
    };
    for (const std::string& fault : tltest::folderLinkRowFaults(dir, save))
        ADD_FAILURE() << fault;
}

TEST_F(SettingsTest, WebSettingsAndMapKeyComeFromTheOneRead)
{
    write(R"({"Keys": {"MapService": "Key_1"},
              "Web": {"MapScriptAddress": "https://tiles.example.org/js", "ManualAddress": "https://docs.example.org/m/"}})");
    Application::State state(settingsPath());
    g_application_state = &state;
    EXPECT_EQ(state.loadSettings(), SettingsLoad::Loaded);
    write(R"({"Keys": {"MapService": "Key_2"}, "Web": {"MapScriptAddress": "https://other.example.org/js"}})");
    EXPECT_EQ(Widget::webSettings().mapScriptAddress, "https://tiles.example.org/js");
    EXPECT_EQ(Widget::webSettings().manualAddress, "https://docs.example.org/m/");
    EXPECT_EQ(Widget::mapServiceKey(), "Key_1");
    // A new load reads the file anew.
    EXPECT_EQ(state.loadSettings(), SettingsLoad::Loaded);
    EXPECT_EQ(Widget::webSettings().mapScriptAddress, "https://other.example.org/js");
    EXPECT_EQ(Widget::mapServiceKey(), "Key_2");
    g_application_state = nullptr;
    Widget::reloadWebSettings();
    EXPECT_EQ(Widget::webSettings().mapScriptAddress, Widget::WebSettings::DEFAULT_MAP_SCRIPT_ADDRESS);
    EXPECT_EQ(Widget::mapServiceKey(), "");
}

// A device's baud rate or port is a whole number of 32 bits: a fraction or
// a number beyond the range is refused with the entry's warning, never cut.
TEST_F(SettingsTest, DeviceParametersAreWholeNumbersInRange)
{
    struct Case
    {
        const char* parameter;
        bool        kept;
        uint32_t    value;
    };
    const Case cases[] = {
        {"115200", true, 115200},       {"115200.0", true, 115200}, {"4294967295", true, 4294967295u},
        {"0", true, 0},                 {"115200.9", false, 0},     {"1e300", false, 0},
        {"-1", false, 0},               {"4294967296", false, 0},   {"18446744073709551615", false, 0},
        {"-1e300", false, 0},           {"\"115200\"", false, 0},   {"null", false, 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.parameter);
        SettingsFile             file(settingsPath());
        Preferences              p;
        std::vector<std::string> warnings;
        file.parse(std::string(R"({"Devices": [{"Interface": "/dev/ttyUSB0", "Parameter": )") + c.parameter + "}]}",
                   p, warnings);
        ASSERT_EQ(p.devices.size(), c.kept ? 1u : 0u);
        if (c.kept)
        {
            EXPECT_EQ(p.devices[0].parameter, c.value);
            EXPECT_TRUE(warnings.empty());
        }
        else
            EXPECT_EQ(warnings, std::vector<std::string>{
                                    "device entry 0 has no valid interface and parameter; not used, kept in the file"});

        // A refused entry stays in the file through a save, in its place,
        // and the load says so; a good entry leaves no notice.
        const std::string entry = std::string(R"({"Interface":"/dev/ttyUSB0","Parameter":)") + c.parameter + "}";
        write(R"({"Devices": [)" + entry + R"(, {"Interface": "10.0.0.5", "Parameter": 5000}]})");
        std::string notice = "stale";
        ASSERT_EQ(file.load(p, &notice), SettingsLoad::Loaded);
        ASSERT_TRUE(file.save(p));
        std::ifstream              in(settingsPath());
        const nlohmann::json saved = nlohmann::json::parse(in);
        ASSERT_EQ(saved["Devices"].size(), 2u);
        if (c.kept)
        {
            EXPECT_EQ(notice, "");
            continue;
        }
        EXPECT_EQ(saved["Devices"][0], nlohmann::json::parse(entry));
        EXPECT_EQ(saved["Devices"][1]["Interface"], "10.0.0.5");
        EXPECT_EQ(notice, "settings file " + settingsPath().string() +
                              ": 1 saved device entry has no valid interface and parameter; not used, kept in the file");
        ASSERT_EQ(file.load(p, &notice), SettingsLoad::Loaded); // and again after the save
        EXPECT_NE(notice, "");
    }
}

// A device entry keeps through a save what the program did not write: a
// value of the wrong type it used the default for, a key it does not know,
// and a refused entry its place in the list; what the user changed is written.
TEST_F(SettingsTest, DeviceEntriesKeepWhatTheProgramDidNotWrite)
{
    const nlohmann::json used = nlohmann::json::parse(
        R"({"Interface": "/dev/ttyUSB0", "Parameter": 115200, "Reconnect": "yes", "ModelName": 7, "Extra": {"a": [1]}})");
    const nlohmann::json refused = nlohmann::json::parse(R"({"Interface": "", "Later": true})");
    const nlohmann::json tcp     = nlohmann::json::parse(R"({"Interface": "10.0.0.5", "Parameter": 5000, "Type": 3})");
    write(nlohmann::json{{"Devices", {refused, used, refused, tcp}}}.dump());
    const auto saved = [&] {
        std::ifstream in(settingsPath());
        return nlohmann::json::parse(in)["Devices"];
    };
    SettingsFile file(settingsPath());
    Preferences  p;
    ASSERT_EQ(file.load(p), SettingsLoad::Loaded);
    ASSERT_EQ(p.devices.size(), 2u);
    EXPECT_TRUE(p.devices[0].reconnect);
    ASSERT_TRUE(file.save(p));
    nlohmann::json devices = saved();
    ASSERT_EQ(devices.size(), 4u) << devices;
    EXPECT_EQ(devices[0], refused);
    EXPECT_EQ(devices[2], refused);
    for (const char* key : {"Reconnect", "ModelName", "Extra", "Interface", "Parameter"})
        EXPECT_EQ(devices[1][key], used[key]) << key;
    EXPECT_EQ(devices[3]["Type"], 3);

    // What the user changes is written; the rest stays, also over a load of
    // the saved file.
    ASSERT_EQ(file.load(p), SettingsLoad::Loaded);
    p.devices[0].reconnect = false;
    p.devices[1].interfaceType = "TCP";
    ASSERT_TRUE(file.save(p));
    devices = saved();
    ASSERT_EQ(devices.size(), 4u) << devices;
    EXPECT_EQ(devices[1]["Reconnect"], false);
    EXPECT_EQ(devices[1]["ModelName"], 7);
    EXPECT_EQ(devices[1]["Extra"], used["Extra"]);
    EXPECT_EQ(devices[3]["Type"], "TCP");
    EXPECT_EQ(devices[0], refused);

    // A device the user forgot goes; refused entries keep their order.
    p.devices.erase(p.devices.begin());
    ASSERT_TRUE(file.save(p));
    devices = saved();
    ASSERT_EQ(devices.size(), 3u) << devices;
    EXPECT_EQ(devices[0], refused);
    EXPECT_EQ(devices[1], refused);
    EXPECT_EQ(devices[2]["Interface"], "10.0.0.5");
}

TEST_F(SettingsTest, OutOfRangeAndMistypedValuesAreClampedOrDefaulted)
{
    struct Case { const char* json; int64_t duration; Application::DevMode mode; bool autoConnect; size_t devices; };
    const Case CASES[] = {
        {R"({"Plotting": {"PlottingDuration": -5}})", 1, Application::DevMode::Disabled, true, 0},
        {R"({"Plotting": {"PlottingDuration": 4294967295}})", 600, Application::DevMode::Disabled, true, 0},
        {R"({"Plotting": {"PlottingDuration": 12.7}})", 12, Application::DevMode::Disabled, true, 0},
        {R"({"Plotting": {"PlottingDuration": "long"}})", 30, Application::DevMode::Disabled, true, 0},
        {R"({"DeveloperMode": "Support", "AutoConnectDevices": 3})", 30, Application::DevMode::Support, true, 0},
        {R"({"DeveloperMode": "everything"})", 30, Application::DevMode::Disabled, true, 0},
        {R"({"Devices": [{"Interface": "/dev/ttyUSB0", "Parameter": 115200}, {"Interface": ""},
                         {"Interface": "10.0.0.5", "Parameter": -1}, 7,
                         {"Interface": "localhost", "Parameter": 5000, "Type": "TCP"}]})",
         30, Application::DevMode::Disabled, true, 2},
    };
    for (const Case& c : CASES)
    {
        write(c.json);
        SettingsFile file(settingsPath());
        Preferences p;
        EXPECT_EQ(file.load(p), SettingsLoad::Loaded) << c.json;
        EXPECT_EQ(p.plottingDuration, c.duration) << c.json;
        EXPECT_EQ(p.devMode, c.mode) << c.json;
        EXPECT_EQ(p.autoConnectDevices, c.autoConnect) << c.json;
        EXPECT_EQ(p.devices.size(), c.devices) << c.json;
    }
}

TEST_F(SettingsTest, StateAccessorsFollowThePreferences)
{
    write(R"({"DeveloperMode": "Support", "RecordExportConfig": true, "AutoConnectDevices": false,
              "Plotting": {"PlottingDuration": 60}})");
    Application::State state;
    g_application_state = &state;
    EXPECT_EQ(state.loadSettings(), SettingsLoad::Loaded);
    EXPECT_TRUE(Application::isDevModeEnabled());
    EXPECT_FALSE(Application::isFullDevModeEnabled());
    EXPECT_TRUE(Application::canRecordExportConfig());
    EXPECT_FALSE(Application::canAutoConnectDevices());
    EXPECT_EQ(Application::plottingDuration(), 60);
    EXPECT_TRUE(Application::canInterrogateDevices());
    state.deviceManager().passiveConnections = true;
    EXPECT_FALSE(Application::canInterrogateDevices());
    Application::setAutoConnectDevices(true);
    EXPECT_TRUE(Application::canAutoConnectDevices());
    ASSERT_TRUE(state.saveSettings());
    EXPECT_NE(readAll(settingsPath()).find("\"AutoConnectDevices\": true"), std::string::npos);
    ASSERT_EQ(Application::getDataDictionary(), &state.dataDictionary());
    g_application_state = nullptr;
    EXPECT_FALSE(Application::isDevModeEnabled());
    EXPECT_EQ(Application::getDataDictionary(), nullptr);
}

} // namespace

namespace {

// Saves asked for from the frame thread are written on the settings thread:
// the newest of several lands, and a file that cannot be written is named in
// a notification.
TEST_F(SettingsTest, BackgroundSavesWriteTheNewestAndNotifyFailures)
{
    {
        Application::State state(settingsPath());
        g_application_state = &state;
        Preferences p = state.preferences();
        for (int64_t seconds : {20, 30, 40})
        {
            p.plottingDuration = seconds;
            state.setPreferences(p);
            state.saveSettingsInBackground();
        }
        state.waitForSettingsSaves();
        SettingsFile file(settingsPath());
        Preferences  q;
        ASSERT_EQ(file.load(q), SettingsLoad::Loaded);
        EXPECT_EQ(q.plottingDuration, 40);
        EXPECT_TRUE(state.notifications().take().empty());
        g_application_state = nullptr;
    }
    // A file this run never read is not written over.
    write(R"({"Devices": []})");
    Application::State state(settingsPath());
    g_application_state = &state;
    state.saveSettingsInBackground("Preferences not saved");
    state.waitForSettingsSaves();
    const std::vector<Widget::Message> notices = state.notifications().take();
    ASSERT_EQ(notices.size(), 1u);
    EXPECT_EQ(notices[0].title, "Preferences not saved");
    EXPECT_NE(notices[0].text.find("it is not overwritten"), std::string::npos) << notices[0].text;
    EXPECT_EQ(readAll(settingsPath()), R"({"Devices": []})");
    g_application_state = nullptr;
}

} // namespace

} // namespace preferences_test
