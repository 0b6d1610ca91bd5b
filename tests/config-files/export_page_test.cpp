// The export half of the Import/Export page: numbering of a binary walk,
// what export and write results turn into (toasts, warning and error rows),
// the chosen file name, and whole exports against the emulator with a full,
// seeded settings store over a pty and TCP, checked by an independent
// Python reader of the files.
#include "config-files/export_config.h"
#include "config-files/import_export_tables.h"
#include "config-files/write_config_task.h"

#include "app/file_system.h"

#include "device/config_bulk_fixture.h"
#include "held_device.h"
#include "page_close.h"
#include "support/packet_bytes.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <thread>

// The folder's test files compile as one unit: this file's names stay its own.
namespace export_page_test {

namespace {

// What of the test device's settings a JSON file cannot carry: the signal
// configuration's reserved bytes, and the dongle's third one (enable 2).
const std::string NOT_HELD_BY_JSON =
    ". A JSON file cannot hold: Signal Configuration: reserved (bytes a file never holds); "
    "Rtk Dongle Configuration: reserved (bytes a file never holds) (a binary export keeps them)";
// The toast of a JSON export of the test device: what the file leaves out
// or cannot hold is named with why.
const std::string JSON_EXPORTED =
    "Export Config: Settings exported, but not all. Left out: Advanced Low-Pass Filter Settings (the device "
    "takes its newer form), UART Baudrate (the device takes its newer form), Frame Configuration (no JSON "
    "setting), Echo Control (no JSON setting)" +
    NOT_HELD_BY_JSON;

using Widget::ExportConfig;
using Widget::ImportExportResult;
using Entry   = norv::CompositeResult::Entry;
using Reason  = Application::DeviceManager::CallbackReason;
using Message = Widget::Message;
namespace fs  = std::filesystem;

constexpr int WRITTEN = -13, NOT_SUPPORTED = -17, NO_ENTRY = -20;

const fs::path DESCRIPTORS = fs::path(TL_BINARY_DIR) / "bin/data/descriptors";
const fs::path CHECKS      = fs::path(TL_SOURCE_DIR) / "tests/config-files/export_checks.py";

norv::CompositeResult results(std::initializer_list<Entry> entries)
{
    norv::CompositeResult r;
    for (const Entry& e : entries)
        r.append(e);
    return r;
}

Entry entry(int code, uint8_t set, uint8_t field, uint16_t index = 0)
{
    return {norv::CmdResult(code), norv::DescriptorId(set, field, index)};
}

// One single-field packet.
std::vector<uint8_t> packet(uint8_t set, uint8_t field, std::vector<uint8_t> payload)
{
    payload.insert(payload.begin(), {uint8_t(payload.size() + 2), field});
    return tltest::packetBytes(set, payload);
}

// The page's application: definitions loaded, notifications collected.
class ExportPageTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        std::string error;
        ASSERT_TRUE(app.state->norvDefinitions().loadFolder(DESCRIPTORS, &error)) << error;
    }

    devtest::AppState app;
};

TEST(BinaryWalk, NumbersConsecutivePacketsOfOneCommand)
{
    const auto a = packet(0x0C, 0x41, {1, 1, 0, 0});
    const auto b = packet(0x0C, 0x2B, {1, 1, 0});
    Widget::BinaryCallbackData data;
    for (const auto* p : {&a, &a, &b, &a})
        EXPECT_TRUE(Widget::binaryImportExportCallback(&data, p->data(), uint8_t(p->size()), true,
                                                       ImportExportResult::STATUS_USER_WRITE_SUCCESS));
    // Not valid: counted, not numbered.
    EXPECT_FALSE(Widget::binaryImportExportCallback(&data, b.data(), uint8_t(b.size()), false, norv::CmdResult(WRITTEN)));
    EXPECT_EQ(data.results, (std::vector<Entry>{entry(WRITTEN, 0x0C, 0x41, 0), entry(WRITTEN, 0x0C, 0x41, 1),
                                                entry(WRITTEN, 0x0C, 0x2B, 0), entry(WRITTEN, 0x0C, 0x41, 0)}));
    EXPECT_EQ(data.totalBytes, 3 * a.size() + 2 * b.size());
    EXPECT_EQ(data.acceptedBytes, 3 * a.size() + b.size());
    EXPECT_FALSE(Widget::binaryImportExportCallback(nullptr, a.data(), uint8_t(a.size()), true, norv::CmdResult(WRITTEN)));

    // The image read's callback counts only packets handed over without a link.
    Widget::BinaryCallbackData counted;
    int                        link = 0;
    EXPECT_FALSE(Widget::config_packet_callback(&counted, reinterpret_cast<norv::C::norv_interface*>(&link), a.data(),
                                                uint8_t(a.size()), true));
    EXPECT_FALSE(Widget::config_packet_callback(nullptr, nullptr, a.data(), uint8_t(a.size()), true));
    EXPECT_EQ(counted.totalBytes, 0u);
    EXPECT_TRUE(counted.results.empty());
    EXPECT_TRUE(Widget::config_packet_callback(&counted, nullptr, a.data(), uint8_t(a.size()), true));
    EXPECT_EQ(counted.results, (std::vector<Entry>{entry(WRITTEN, 0x0C, 0x41, 0)}));
}

TEST_F(ExportPageTest, ExportResultsGiveTheirToastAndWarningRows)
{
    struct Case
    {
        const char*              name;
        norv::CompositeResult    results;
        int                      level;
        std::string              text;
        bool                     button;
        std::vector<std::string> notInFile;
        std::vector<std::string> notSupported;
    };
    const Case cases[] = {
        {"all written", results({entry(WRITTEN, 0x0C, 0x40), entry(WRITTEN, 0x0C, 0x41, 1)}), Message::Success,
         "All settings exported successfully", true, {}, {}},
        {"nothing", {}, Message::Error, "All settings failed to export", false, {}, {}},
        {"one unsupported", results({entry(WRITTEN, 0x0C, 0x40), entry(NOT_SUPPORTED, 0x0C, 0x52)}), Message::Plain,
         "One or more settings failed to export: Sensor Range", true, {}, {"Sensor Range"}},
        // A partial export names what it left out, the first five and a count.
        {"seven left out",
         results({entry(WRITTEN, 0x0C, 0x40), entry(NOT_SUPPORTED, 0x0C, 0x52), entry(NO_ENTRY, 0x0C, 0x11, 2),
                  entry(NO_ENTRY, 0x0C, 0x7E, 1), entry(NO_ENTRY, 0x0C, 0x7E, 2), entry(NO_ENTRY, 0x0C, 0x7E, 3),
                  entry(NO_ENTRY, 0x0C, 0x7E, 4), entry(NO_ENTRY, 0x0C, 0x7E, 5)}),
         Message::Plain,
         "One or more settings failed to export: Sensor Range, Data Stream Control: Legacy GNSS, 0x0C,0x7E 0x01, "
         "0x0C,0x7E 0x02, 0x0C,0x7E 0x03 and 2 more",
         true,
         {"Data Stream Control: Legacy GNSS", "0x0C,0x7E 0x01", "0x0C,0x7E 0x02", "0x0C,0x7E 0x03", "0x0C,0x7E 0x04",
          "0x0C,0x7E 0x05"},
         {"Sensor Range"}},
        {"one failed entry", results({entry(NO_ENTRY, 0x0C, 0x40)}), Message::Error, "All settings failed to export",
         false, {"UART Baudrate"}, {}},
        // A labelled entry shows its label; a command unknown to the
        // definitions is named by its numbers.
        {"labels", results({entry(NO_ENTRY, 0x0C, 0x11, 2), entry(NO_ENTRY, 0x0C, 0x7E, 1)}), Message::Error,
         "All settings failed to export", false, {"Data Stream Control: Legacy GNSS", "0x0C,0x7E 0x01"}, {}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        ExportConfig page;
        page.state.fileDetails.filePath = "/tmp/out.json";
        norv::CompositeResult r         = c.results;
        page.parseExportResults(r);
        const auto messages = app.notifications();
        ASSERT_EQ(messages.size(), 1u);
        EXPECT_EQ(messages[0].title, "Export Config");
        EXPECT_EQ(messages[0].level, c.level);
        EXPECT_EQ(messages[0].text, c.text);
        EXPECT_EQ(messages[0].buttonLabel == "Open Directory", c.button);
        EXPECT_EQ(page.state.notInFileWarnings, c.notInFile);
        EXPECT_EQ(page.state.notSupportedWarnings, c.notSupported);
    }
}

TEST_F(ExportPageTest, EntryLabelsComeFromTheDefinitionsNames)
{
    struct Case
    {
        norv::DescriptorId id;
        std::string        label;
    };
    const Case cases[] = {
        {{0x0C, 0x11, 2}, "Legacy GNSS"},
        {{0x0C, 0x11, 0x80}, "Sensor Data"},  // a data set's name
        // a GNSS receiver's set: the first receiver's name and its number
        {{0x0C, 0x0F, 0x92}, "Gnss Data 2"},
        {{0x0C, 0x41, 3}, "pin 3"},           // the index parameter and the index
        {{0x0C, 0x50, 0x04}, "Scaled Accel"}, // a data field's display name
        {{0x0C, 0x54, 0x8205}, "Euler Angles"},
        {{0x0C, 0x52, 2}, "GYRO"},
        {{0x0C, 0x52, 0x77}, "0x77"},         // no such enumeration value
        {{0x0C, 0x11, 0x07}, "0x07"},
        {{0x0C, 0x7E, 0x1234}, "0x1234"},     // a command outside the table
    };
    for (const Case& c : cases)
        EXPECT_EQ(Widget::getSelectorLabel(c.id), c.label) << std::hex << c.id.value;
}

TEST_F(ExportPageTest, WriteResultsGiveTheirToastAndErrorRows)
{
    using Rows = std::vector<std::pair<std::string, std::string>>;
    struct Case
    {
        const char*           name;
        norv::CompositeResult results;
        int                   toasts;
        int                   level;
        std::string           text;
        Rows                  rows;
    };
    const std::string previous = ". The device's previous config will be exported for those that failed";
    const Case        cases[]  = {
        {"all acknowledged", results({entry(0, 0x01, 0x02), entry(0, 0x0C, 0x40)}), 0, 0, "", {}},
        {"one timed out", results({entry(0, 0x01, 0x02), entry(-4, 0x0C, 0x40), entry(0, 0x01, 0x06)}), 1,
         Message::Plain, "Some pending configurations did not write successfully" + previous,
         {{"UART Baudrate", "Timed out"}}},
        {"same id twice", results({entry(3, 0x01, 0x02), entry(-14, 0x01, 0x02), entry(4, 0x0C, 0x7E, 1)}), 1,
         Message::Error, "Failed to write the pending configurations to the device" + previous,
         {{"Set to idle", "Invalid Parameter"}, {"Set to idle", "Invalid Parameter"},
          {"0x0C,0x7E 0x01", "Command Failed"}}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        ExportConfig page;
        page.parseWriteResults(c.results);
        const auto messages = app.notifications();
        ASSERT_EQ(int(messages.size()), c.toasts);
        if (c.toasts)
        {
            EXPECT_EQ(messages[0].title, "Write Config");
            EXPECT_EQ(messages[0].level, c.level);
            EXPECT_EQ(messages[0].text, c.text);
        }
        EXPECT_EQ(page.state.errorRows, c.rows);
    }
}

std::string g_chosenPath;
std::string g_defaultName; // what the dialog offered last
bool chooseFile(const std::string& defaultName, const std::vector<std::pair<std::string, std::string>>&,
                Utility::FileSystem::DialogAnswer answer)
{
    g_defaultName = defaultName;
    answer(g_chosenPath == "<cancel>" ? std::string() : g_chosenPath);
    return true;
}

TEST(ExportFileName, ChosenNameGetsTheFormatsExtensionWhenItHasNone)
{
    struct Case
    {
        std::string chosen;
        bool        binary;
        bool        accepted;
        std::string path;
        std::string name;
    };
    const Case cases[] = {
        {"/tmp/out/cfg", false, true, "/tmp/out/cfg.json", "cfg.json"},
        {"/tmp/out/cfg", true, true, "/tmp/out/cfg.bin", "cfg.bin"},
        {"/tmp/out/cfg.json", false, true, "/tmp/out/cfg.json", "cfg.json"},
        {"/tmp/out/cfg.v2.bin", true, true, "/tmp/out/cfg.v2.bin", "cfg.v2.bin"},
        // A real device's default name: the serial number's dot is no extension.
        {"/tmp/out/ZK7_6284.000123_2025-12-18_08-00-00", false, true,
         "/tmp/out/ZK7_6284.000123_2025-12-18_08-00-00.json", "ZK7_6284.000123_2025-12-18_08-00-00.json"},
        {"/tmp/out/ZK7_6284.000123_2025-12-18_08-00-00", true, true, "/tmp/out/ZK7_6284.000123_2025-12-18_08-00-00.bin",
         "ZK7_6284.000123_2025-12-18_08-00-00.bin"},
        {"/tmp/out/cfg.bin", false, true, "/tmp/out/cfg.bin.json", "cfg.bin.json"},
        {"", false, false, "old", "old"},
        {"<cancel>", true, false, "old", "old"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.chosen);
        Widget::ImportExportState::FileDetails details;
        details.filePath = details.fileName = "old";
        g_chosenPath                        = c.chosen;
        bool chosen = false;
        EXPECT_TRUE(ExportConfig::handleFileLoader("name", c.binary, &chooseFile, [&](const auto& answer) {
            chosen = true;
            details.filePath = answer.filePath;
            details.fileName = answer.fileName;
        }));
        EXPECT_EQ(chosen, c.accepted);
        EXPECT_EQ(details.filePath, c.path);
        EXPECT_EQ(details.fileName, c.name);
    }
}

std::string runChecks(const std::string& args)
{
    const std::string command = std::string(TL_PYTHON_PATH) + " " + CHECKS.string() + " " + args + " 2>&1";
    FILE*             pipe    = popen(command.c_str(), "r");
    if (!pipe)
        return "popen failed";
    std::string out;
    char        buffer[4096];
    while (size_t n = fread(buffer, 1, sizeof(buffer), pipe))
        out.append(buffer, n);
    const int status = pclose(pipe);
    return status == 0 ? out : "exit " + std::to_string(status) + ": " + out;
}

// A device on the emulator, listed in the application's device list, with
// the store seeded and read into the cache, and an export page following it.
class ExportDeviceTest : public ::testing::TestWithParam<devtest::Link>
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(cfg.start(nlohmann::json::object(), {}, {}, GetParam())) << cfg.emulator.error();
        std::string error;
        ASSERT_TRUE(cfg.app.state->norvDefinitions().loadFolder(DESCRIPTORS, &error)) << error;
        ASSERT_TRUE(cfg.seedStore()) << cfg.seedError;
        // The dongle's enable counts the reserved bytes written (at most 3).
        ASSERT_TRUE(cfg.emulator.controlOk({{"cmd", "set_setting"}, {"set", 0x0E}, {"field", 0x10}, {"hex", "02a1b2c3"}}));
        const norv::CompositeResult read = cfg.bulkRead();
        ASSERT_FALSE(read.empty());
        ASSERT_TRUE(read.allMatch([](const Entry& e) { return e.isAck(); }));
        device = cfg.device.get();
        cfg.app.state->deviceManager().addDevice(std::move(cfg.device));
        page = std::make_unique<ExportConfig>();
        page->saveDialog = &chooseFile;

        // An event from another thread reaches the page only through the
        // frame thread's queue.
        std::thread([&] { page->deviceStateCallback(device, Reason::Connected); }).join();
        EXPECT_EQ(page->currentDevice(), nullptr);
        cfg.app.state->drainMainThreadQueue();
        ASSERT_EQ(page->currentDevice(), device);
        cfg.app.notifications();
    }
    void TearDown() override { page.reset(); }

    norv::CompositeResult run(std::function<norv::CompositeResult(Device::NorvDevice&)> fn)
    {
        return devtest::runTask(*device, this, std::move(fn), 60000);
    }

    // What a frame does for the tasks, until the export was collected.
    bool finish()
    {
        page->requested = false;
        return devtest::waitFor(
            [&] {
                cfg.app.state->drainMainThreadQueue();
                page->parseWriteResults(Widget::resolveWriteTask(page.get(), device));
                page->resolveExportTask();
                return page->requested;
            },
            60000);
    }

    // Chooses the file and starts the export (or the write first).
    void exportTo(const std::string& path, bool binary)
    {
        page->binaryFormat = binary;
        g_chosenPath       = path;
        page->handleModalContinueButton();
        ASSERT_TRUE(finish());
    }

    std::string dumpSettings()
    {
        json answer;
        EXPECT_TRUE(cfg.emulator.controlOk({{"cmd", "dump_settings"}}, &answer)) << cfg.emulator.error();
        const std::string path = cfg.app.dir.file("store.json");
        std::ofstream(path) << answer["settings"].dump();
        return path;
    }

    // The toasts of the page (other layers post theirs too).
    std::vector<std::string> texts(const std::vector<Message>& messages)
    {
        std::vector<std::string> out;
        for (const Message& m : messages)
            if (m.title == "Export Config" || m.title == "Write Config")
                out.push_back(m.title + ": " + m.text);
        return out;
    }

    using json = nlohmann::json;
    cfgtest::ConfigDevice         cfg;
    Device::NorvDevice*           device = nullptr;
    std::unique_ptr<ExportConfig> page;
};

TEST_P(ExportDeviceTest, JsonExportHoldsTheValuesTheDeviceReported)
{
    const std::string path = cfg.app.dir.file("settings");
    exportTo(path, false);
    EXPECT_EQ(texts(cfg.app.notifications()),
              (std::vector<std::string>{JSON_EXPORTED}));
    EXPECT_TRUE(page->exportSucceeded());
    // The offered name is the device's and ends in the format's extension.
    ASSERT_GT(g_defaultName.size(), 5u);
    EXPECT_EQ(g_defaultName.substr(g_defaultName.size() - 5), ".json") << g_defaultName;
    EXPECT_EQ(page->state.notInFileWarnings, std::vector<std::string>());
    EXPECT_EQ(page->state.fileDetails.filePath, path + ".json");
    EXPECT_EQ(runChecks("json " + path + ".json " + dumpSettings()), "ok\n");

    // Without UartBaudrate in the feature list it is reported, once, as not
    // supported; CommSpeed stays in the file.
    run([](Device::NorvDevice& d) {
        d.features().supportedDescriptors.erase(norv::commands_tnv::UartBaudrate::DESCRIPTOR);
        d.publishFeatures();
        return norv::CompositeResult();
    });
    exportTo(path + ".json", false);
    EXPECT_EQ(texts(cfg.app.notifications()),
              (std::vector<std::string>{"Export Config: One or more settings failed to export: UART Baudrate" +
                                        NOT_HELD_BY_JSON}));
    EXPECT_FALSE(page->exportSucceeded());
    EXPECT_EQ(page->state.notSupportedWarnings, (std::vector<std::string>{"UART Baudrate"}));
    EXPECT_TRUE(page->state.notInFileWarnings.empty());
    EXPECT_EQ(runChecks("absent " + path + ".json 0C40"), "ok\n");
}

// A NaN's payload is named by the JSON export and kept by the binary one.
TEST_P(ExportDeviceTest, NaNPayloadsAreNamedByTheJsonExport)
{
    // Magnetometer noise: three big-endian floats; in the image its field
    // (0x42, write selector 01) holds them unchanged.
    ASSERT_TRUE(cfg.emulator.controlOk(
        {{"cmd", "set_setting"}, {"set", 0x0D}, {"field", 0x42}, {"hex", "7fb695f33f8000007fc00000"}}));
    const norv::CompositeResult read = run([](Device::NorvDevice& d) {
        norv::CompositeResult r;
        Device::bulkRead(d.config(), r);
        return r;
    });
    ASSERT_TRUE(!read.empty() && read.allMatch([](const Entry& e) { return e.isAck(); }));
    const std::string path = cfg.app.dir.file("settings");
    exportTo(path, false);
    const std::string lead     = "cannot hold: ";
    std::string       expected = JSON_EXPORTED;
    expected.insert(expected.find(lead) + lead.size(), "Magnetometer Noise Standard Deviation: noise (a NaN's payload); ");
    EXPECT_EQ(texts(cfg.app.notifications()), std::vector<std::string>{expected});

    exportTo(path + ".bin", true);
    const std::vector<std::string> toasts = texts(cfg.app.notifications());
    ASSERT_EQ(toasts.size(), 1u);
    EXPECT_EQ(toasts[0].find("cannot hold"), std::string::npos) << toasts[0];
    std::ifstream     in(path + ".bin", std::ios::binary);
    const std::string image((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_NE(image.find(std::string("\x42\x01\x7f\xb6\x95\xf3\x3f\x80\x00\x00\x7f\xc0\x00\x00", 14)),
              std::string::npos);
}

TEST_P(ExportDeviceTest, BinaryExportIsTheDevicesImage)
{
    const std::string path = cfg.app.dir.file("settings.bin");
    exportTo(path, true);
    // What the cache holds and the device's image does not (its older forms,
    // the instances and ports it answers no read for) is named.
    EXPECT_EQ(texts(cfg.app.notifications()),
              (std::vector<std::string>{
                  "Export Config: Settings exported, but not all. Left out: Event Control: instance 1, Event "
                  "Control: instance 2, Event Trigger Configuration: instance 1, Event Trigger Configuration: "
                  "instance 2, Event Action Configuration: instance 1, GNSS Antenna Offset Control, IMU Message "
                  "Format, GNSS Message Format, Estimation Filter Message Format, Interface Control, Comm Port "
                  "Speed: port 1, Comm Port Speed: port 2, UART Baudrate (not in the device's configuration "
                  "image)"}));
    EXPECT_TRUE(page->exportSucceeded());
    EXPECT_EQ(page->state.fileDetails.binaryConfigSize, fs::file_size(path));
    EXPECT_EQ(runChecks("bin " + path + " " + dumpSettings()), "ok\n");
}


// Closing the page while its export waits on a late answer returns at once;
// the export ends on its own (its file and toast still come), is discarded,
// and leaves the device working.
TEST_P(ExportDeviceTest, ClosingWithARunningExportDoesNotWait)
{
    ASSERT_TRUE(cfg.clearLog());
    // Late, but within the reply timeout.
    ASSERT_TRUE(cfg.emulator.controlOk({{"cmd", "delay"}, {"ms", 600}, {"times", 1}}));
    const std::string path = cfg.app.dir.file("settings.bin");
    page->binaryFormat = true;
    g_chosenPath       = path;
    page->handleModalContinueButton();
    ASSERT_TRUE(devtest::waitFor([&] { return !cfg.commandLog().empty(); }, 30000));
    const long long closeMs = cfgfiletest::closeWithEventInFlight(page, device);
    EXPECT_LT(closeMs, 100) << "closing took " << closeMs << " ms";

    cfg.app.state->drainMainThreadQueue();
    ASSERT_TRUE(devtest::waitFor([&] { return Device::taskQueueOf(*device).size() == 0; }, 30000));
    EXPECT_TRUE(fs::exists(path));
    const std::vector<std::string> toasts = texts(cfg.app.notifications());
    ASSERT_EQ(toasts.size(), 1u);
    EXPECT_EQ(toasts[0].rfind("Export Config: Settings exported, but not all. Left out: ", 0), 0u) << toasts[0];
    EXPECT_TRUE(cfgfiletest::runsATask(*device));
    cfg.app.state->drainMainThreadQueue();
}

TEST_P(ExportDeviceTest, PendingEditsAreWrittenFirstWhenThePromptIsTicked)
{
    namespace tnv = norv::commands_tnv;
    auto edit     = [&](float x) {
        tnv::GyroBias edited;
        edited.bias[0] = x;
        edited.bias[1] = x + 1;
        edited.bias[2] = x + 2;
        {
            // As an editor does: the device copy stays, the value is pending.
            std::lock_guard<std::mutex> lock(device->config().mutex());
            auto found = device->config().entries().find(norv::DescriptorId(tnv::GyroBias::DESCRIPTOR));
            ASSERT_NE(found, device->config().entries().end());
            found->second.value   = std::any(edited);
            found->second.changed = true;
        }
        ASSERT_TRUE(device->config().hasChanges());
    };
    const std::string path = cfg.app.dir.file("written.json");

    // Ticked (the default): the edit goes to the device, then into the file.
    edit(3.5f);
    exportTo(path, false);
    EXPECT_EQ(texts(cfg.app.notifications()),
              (std::vector<std::string>{JSON_EXPORTED}));
    EXPECT_FALSE(device->config().hasChanges());
    EXPECT_EQ(cfg.stored(0x0C, 0x38, ""), "406000004090000040b00000");
    EXPECT_EQ(runChecks("json " + path + " " + dumpSettings()), "ok\n");

    // Cleared: a cancelled dialog keeps it cleared; an export leaves the
    // edit pending, exports what the device holds and ticks it again.
    edit(7.5f);
    page->modal.checkbox1.value = false;
    g_chosenPath                = "<cancel>";
    page->handleModalContinueButton();
    EXPECT_FALSE(page->modal.checkbox1.value);
    EXPECT_FALSE(Widget::writeTaskActive(page.get(), device) || page->exportTaskActive());
    exportTo(path, false);
    EXPECT_EQ(texts(cfg.app.notifications()),
              (std::vector<std::string>{JSON_EXPORTED}));
    EXPECT_TRUE(page->modal.checkbox1.value);
    EXPECT_TRUE(device->config().hasChanges());
    EXPECT_EQ(cfg.stored(0x0C, 0x38, ""), "406000004090000040b00000");
    EXPECT_EQ(runChecks("json " + path + " " + dumpSettings()), "ok\n");
}

// An entry an editor marked invalid is never sent: the prompt names it and
// offers no write, the export holds the device's values, and the edit stays
// pending. The write task itself refuses while any entry is invalid.
TEST_P(ExportDeviceTest, InvalidEntriesAreNeverWrittenBeforeAnExport)
{
    namespace tnv = norv::commands_tnv;
    const std::string before = cfg.stored(0x0C, 0x38, "");
    {
        std::lock_guard<std::mutex> lock(device->config().mutex());
        auto found = device->config().entries().find(norv::DescriptorId(tnv::GyroBias::DESCRIPTOR));
        ASSERT_NE(found, device->config().entries().end());
        tnv::GyroBias edited;
        edited.bias[0]        = 1e30f;
        found->second.value   = std::any(edited);
        found->second.changed = true;
        found->second.valid   = false;
    }
    page->preparePrompt();
    EXPECT_NE(page->modal.content.text.find("these are invalid:\n  Gyroscope Bias Configuration"), std::string::npos)
        << page->modal.content.text;
    EXPECT_EQ(page->modal.checkboxFlags, 0);

    const std::string path = cfg.app.dir.file("kept.json");
    exportTo(path, false);
    EXPECT_EQ(texts(cfg.app.notifications()),
              (std::vector<std::string>{JSON_EXPORTED}));
    EXPECT_EQ(cfg.stored(0x0C, 0x38, ""), before);
    EXPECT_TRUE(device->config().hasChanges());
    EXPECT_EQ(runChecks("json " + path + " " + dumpSettings()), "ok\n");

    const norv::CompositeResult refused = run([](Device::NorvDevice& d) { return Widget::writeConfig(d); });
    EXPECT_EQ(refused.results(), (std::vector<Entry>{{norv::CmdResult(ImportExportResult::STATUS_USER_WRITE_FAILED),
                                                      norv::DescriptorId(tnv::GyroBias::DESCRIPTOR)}}));
    EXPECT_EQ(cfg.stored(0x0C, 0x38, ""), before);

    // Valid again: the prompt offers the write once more.
    {
        std::lock_guard<std::mutex> lock(device->config().mutex());
        device->config().entries().find(norv::DescriptorId(tnv::GyroBias::DESCRIPTOR))->second.valid = true;
    }
    page->preparePrompt();
    EXPECT_EQ(page->modal.checkboxFlags, 1);
}

TEST_P(ExportDeviceTest, WriteTaskIsOnePerOwnerAndCollectedOnce)
{
    // The device thread is held while the writes queue.
    cfgfiletest::DeviceHold hold(device);
    ASSERT_TRUE(hold.queued);
    const int ownerA = 0, ownerB = 0;
    const size_t before = Device::taskQueueOf(*device).size();
    Widget::queueWriteTask(&ownerA, device);
    Widget::queueWriteTask(&ownerA, device);
    Widget::queueWriteTask(&ownerB, device);
    EXPECT_EQ(Device::taskQueueOf(*device).size(), before + 2);
    EXPECT_TRUE(Widget::writeTaskActive(&ownerA, device));
    EXPECT_TRUE(Widget::resolveWriteTask(&ownerA, device).empty());

    // A queued write can be cancelled; a refused idle ends a write at once.
    Widget::cancelWriteTask(&ownerB, device);
    EXPECT_FALSE(Widget::writeTaskActive(&ownerB, device));
    ASSERT_TRUE(cfg.emulator.controlOk({{"cmd", "nack"}, {"set", 0x01}, {"field", 0x02}, {"code", 3}}));
    ASSERT_TRUE(hold.release());
    ASSERT_TRUE(devtest::waitFor([&] { return !Widget::writeTaskActive(&ownerA, device); }, 20000));
    EXPECT_EQ(Widget::resolveWriteTask(&ownerA, device).results(), (std::vector<Entry>{entry(3, 0x01, 0x02)}));
    EXPECT_TRUE(Widget::resolveWriteTask(&ownerA, device).empty());
}

TEST_P(ExportDeviceTest, FailedExportsLeaveThePreviousFile)
{
    struct Case
    {
        const char*              name;
        bool                     binary;
        std::vector<json>        rules;
        std::string              path;
        std::string              toast;
    };
    const std::string previous = cfg.app.dir.file("previous.bin");
    const Case        cases[]  = {
        {"folder is a file", false, {}, previous + "/cfg.json",
         "Export Config: Failed to open the file for writing\ncannot create a file beside " + previous +
             "/cfg.json: Not a directory"},
        {"device identity refused", true, {{{"cmd", "nack"}, {"set", 0x01}, {"field", 0x03}, {"code", 3}}}, previous,
         "Export Config: All settings failed to export"},
        {"every command refused", true, {{{"cmd", "nack"}, {"code", 3}}}, previous,
         "Export Config: All settings failed to export"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        std::ofstream(previous) << "previous";
        for (const json& rule : c.rules)
            ASSERT_TRUE(cfg.emulator.controlOk(rule)) << cfg.emulator.error();
        page->binaryFormat = c.binary;
        g_chosenPath       = c.path;
        page->handleModalContinueButton();
        ASSERT_TRUE(finish());
        EXPECT_EQ(texts(cfg.app.notifications()), (std::vector<std::string>{c.toast}));
        EXPECT_FALSE(page->exportSucceeded());
        std::string text;
        EXPECT_TRUE(Utility::FileSystem::readFile(previous, text));
        EXPECT_EQ(text, "previous");
    }
}

INSTANTIATE_TEST_SUITE_P(Links, ExportDeviceTest, ::testing::Values(devtest::Link::Pty, devtest::Link::Tcp));

} // namespace

} // namespace export_page_test
