// The import half of the Import/Export page against two emulators: A seeded
// with non-default values for every importable command, B with defaults,
// each with its settings store (dump_settings) and its command log as
// oracles; over a pty (where a changed rate of the link port is followed)
// and over TCP. Main road with A's JSON file and A's binary dump, a partial
// import, and files that are no configuration of A.
#include "config-files/import_page.h"
#include "tests/support/config_entry_access.h"
#include "config-files/export_config.h"
#include "config-files/write_config_task.h"

#include "device/config_bulk_fixture.h"
#include "page_close.h"
#include "protocol/norv_binary.h"

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <set>
#include <thread>

// The folder's test files compile as one unit: this file's names stay its own.
namespace import_page_test {

namespace {

using Widget::ImportConfigPage;
using Entry   = norv::CompositeResult::Entry;
using Reason  = Application::DeviceManager::CallbackReason;
using Message = Widget::Message;
using json    = nlohmann::json;
using Rows    = std::vector<std::pair<std::string, std::string>>;
namespace fs  = std::filesystem;
namespace tnv = norv::commands_tnv;

const fs::path DESCRIPTORS = fs::path(TL_BINARY_DIR) / "bin/data/descriptors";

constexpr uint32_t PORT2_BAUD = 230400;
constexpr uint32_t LINK_BAUD  = 460800; // pty only: the link port's new rate

// Non-preferred forms of the four groups: never selected by default.
const std::set<std::pair<int, int>> NON_PREFERRED = {{0x0C, 0x32}, {0x0C, 0x33}, {0x0D, 0x4F},
                                                     {0x0D, 0x4E}, {0x0C, 0x40}, {0x0C, 0x50}};

// The value a device would hold: the generated WRITE value with its
// reserved bytes zero (they never travel through a file).
template<class T>
T seedRecord(uint16_t index)
{
    T record = cfgtest::recordFor<T>(index);
    if constexpr (std::is_same_v<T, norv::commands_gnss::SignalConfiguration>)
        std::fill(std::begin(record.reserved), std::end(record.reserved), uint8_t(0));
    else if constexpr (std::is_same_v<T, norv::commands_gnss::RtkDongleConfiguration>)
    {
        record.enable = 2; // counts the reserved bytes that travel
        std::fill(std::begin(record.reserved), std::end(record.reserved), uint8_t(0));
    }
    else if constexpr (std::is_same_v<T, tnv::ImuLowpassFilter>)
        record.reserved = 0;
    return record;
}

// What a fresh device holds (B): zeros after the instance's key (FrameConfig
// as Euler angles, its first form).
template<class T>
T defaultRecord(uint16_t index)
{
    static const auto keys = cfgtest::keyBytes();
    const auto        key  = keys.find({T::DESCRIPTOR_SET, T::FIELD_DESCRIPTOR});
    const size_t      n    = key == keys.end() ? 0 : size_t(key->second);
    std::vector<uint8_t> bytes(300, 0);
    bytes[0]                        = uint8_t(norv::FunctionSelector::WRITE);
    const std::vector<uint8_t> seed = cfgtest::writePayload<T>(index);
    std::copy(seed.begin(), seed.begin() + std::min(n, seed.size()), bytes.begin() + 1);
    if constexpr (std::is_same_v<T, norv::commands_aiding::FrameConfig>)
    {
        bytes[1] = uint8_t(index);
        bytes[2] = uint8_t(norv::commands_aiding::FrameConfig::Format::EULER);
    }
    T                   record{};
    velmora::Serializer in(static_cast<const uint8_t*>(bytes.data()), bytes.size());
    record.extract(in);
    record.function = norv::FunctionSelector{};
    return record;
}

struct SeedValues
{
    template<class T>
    static T of(uint16_t index) { return seedRecord<T>(index); }
};
struct DefaultValues
{
    template<class T>
    static T of(uint16_t index) { return defaultRecord<T>(index); }
};

// Every instance of the device's store set to the values.
template<class Values>
bool seed(cfgtest::ConfigDevice& d)
{
    bool ok = true;
    d.forEachInstance([&](auto* tag, uint16_t index) {
        using T = std::remove_pointer_t<decltype(tag)>;
        if (cfgtest::profileBacked(T::DESCRIPTOR))
            return;
        ok = ok && d.emulator.controlOk({{"cmd", "set_setting"},
                                         {"set", T::DESCRIPTOR_SET},
                                         {"field", T::FIELD_DESCRIPTOR},
                                         {"hex", cfgtest::payloadHex(Values::template of<T>(index))}});
    });
    return ok;
}

// The store as (set, field, key) -> hex.
using Store = std::map<std::tuple<int, int, std::string>, std::string>;

std::string g_openPath;
bool openHook(const std::string&, const std::vector<std::pair<std::string, std::string>>&,
              Utility::FileSystem::DialogAnswer answer)
{
    if (g_openPath.empty())
        return false;
    answer(g_openPath);
    return true;
}

class ImportDeviceTest : public ::testing::TestWithParam<devtest::Link>
{
protected:
    void SetUp() override
    {
        // A first: the application state of the test is B's (made last).
        ASSERT_TRUE(a.start(json::object(), {}, {}, GetParam())) << a.emulator.error();
        ASSERT_TRUE(b.start(json::object(), {}, {}, GetParam())) << b.emulator.error();
        std::string error;
        ASSERT_TRUE(b.app.state->norvDefinitions().loadFolder(DESCRIPTORS, &error)) << error;
        ASSERT_TRUE(seedA()) << a.emulator.error();
        ASSERT_TRUE(seed<DefaultValues>(b)) << b.emulator.error();
        const norv::CompositeResult readB = b.bulkRead();
        for (const Entry& e : readB)
            EXPECT_TRUE(e.isAck()) << std::hex << e.descriptor.value << " " << int(e.cmdResult);
        ASSERT_TRUE(readB.allAck());
        before = store(b);

        device = b.device.get();
        b.app.state->deviceManager().addDevice(std::move(b.device));
        b.app.state->deviceManager().setCurrentDevice(device);
        page             = std::make_unique<ImportConfigPage>();
        page->openDialog = &openHook;
        // Events from other threads reach the page through the frame's queue.
        std::thread([&] { page->deviceStateCallback(device, Reason::Connected); }).join();
        EXPECT_EQ(page->currentDevice(), nullptr);
        b.app.state->drainMainThreadQueue();
        ASSERT_EQ(page->currentDevice(), device);
        b.app.notifications();
        b.clearLog();
    }
    void TearDown() override { page.reset(); }

    // Every importable command of A at a non-default value; the rate of
    // port 2, and over a pty that of the link port, changed and followed.
    bool seedA()
    {
        if (!seed<SeedValues>(a) || !a.bulkRead().allAck())
            return false;
        const bool pty = GetParam() == devtest::Link::Pty;
        for (uint16_t port : {uint16_t(2), uint16_t(1)})
        {
            if (port == 1 && !pty)
                continue; // TCP: the link port stays as it is
            Device::Config::ConfigDataState* entry = nullptr;
            if (!tltest::findEntry(a.config(), norv::commands_base::CommSpeed::DESCRIPTOR, port, entry))
                return false;
            auto speed = std::any_cast<norv::commands_base::CommSpeed>(entry->value);
            speed.baud = port == 1 ? LINK_BAUD : PORT2_BAUD;
            entry->value   = speed;
            entry->changed = true;
        }
        return a.bulkWrite().allAck() && a.bulkRead().allAck();
    }

    Store store(cfgtest::ConfigDevice& d)
    {
        json answer;
        EXPECT_TRUE(d.emulator.controlOk({{"cmd", "dump_settings"}}, &answer)) << d.emulator.error();
        Store s;
        for (const json& e : answer["settings"])
            s[{e["set"].get<int>(), e["field"].get<int>(), e["key"].get<std::string>()}] = e["hex"].get<std::string>();
        return s;
    }
    json bauds(cfgtest::ConfigDevice& d)
    {
        json state;
        EXPECT_TRUE(d.emulator.controlOk({{"cmd", "profile_state"}}, &state));
        return state["bauds"];
    }

    std::string exportJson()
    {
        Widget::ImportExportState::FileDetails details;
        details.filePath = details.fileName = a.app.dir.file("a.json");
        a.run([&](Device::NorvDevice& d) {
            Widget::ExportConfig::writeDetailsToFile(d, details.fileContent);
            return Widget::ExportConfig::beginJsonExport(details, &d.config());
        });
        return details.filePath;
    }
    std::string exportBinary()
    {
        const std::string path = a.app.dir.file("a.bin");
        a.run([&](Device::NorvDevice& d) {
            uint32_t size = 0, total = 0, good = 0;
            if (!norv::NorvBinary::configReadBufferSize(d, size) || size == 0)
                return norv::CompositeResult(norv::CmdResult::STATUS_ERROR);
            std::string image(size, '\0');
            norv::NorvBinary::configReadFromDeviceToBuffer(d, reinterpret_cast<uint8_t*>(&image[0]), image.size(),
                                                           total, good, nullptr, nullptr);
            std::ofstream(path, std::ios::binary) << image;
            return norv::CompositeResult();
        });
        return path;
    }

    // What frames do, until the page is idle again.
    bool settle(int timeoutMs = 90000)
    {
        const auto round = [&] {
            b.app.state->drainMainThreadQueue();
            page->advance(device);
            return !page->busy();
        };
        // A task that ends between a round's advance and its look at busy()
        // is resolved (and reported) only by the next round.
        return devtest::waitFor([&] { return round() && round(); }, timeoutMs);
    }

    // The toasts of the import.
    std::vector<std::string> toasts()
    {
        std::vector<std::string> out;
        for (const Message& m : b.app.notifications())
            if (m.title == "Import Config")
                out.push_back(m.text);
        return out;
    }

    // Loads the file and imports what the check selected.
    void importFile(const std::string& path)
    {
        g_openPath = path;
        ASSERT_TRUE(page->chooseFile());
        ASSERT_TRUE(settle());
        ASSERT_TRUE(page->importEnabled()) << ::testing::PrintToString(toasts());
        page->queueImportTask();
        ASSERT_TRUE(page->busy());
        ASSERT_TRUE(settle());
    }

    // An import of A's JSON file whose first filter command B answers late
    // (1.5 s), until that command was sent.
    void startImportWithALateAnswer()
    {
        ASSERT_TRUE(b.emulator.controlOk({{"cmd", "delay"}, {"set", 0x0D}, {"field", 0x10}, {"ms", 1500}}));
        g_openPath = exportJson();
        ASSERT_TRUE(page->chooseFile());
        ASSERT_TRUE(settle());
        page->queueImportTask();
        ASSERT_TRUE(devtest::waitFor(
            [&] {
                b.app.state->drainMainThreadQueue();
                page->advance(device);
                return !b.payloadsOf(0x0D, 0x10).empty();
            },
            30000));
    }

    // What the import selects by default: every entry read from the file,
    // of each group of alternative forms only the first form the file holds.
    std::set<std::tuple<int, int, std::string>> selectedKeys()
    {
        static const auto keys = cfgtest::keyBytes();
        std::set<std::pair<int, int>> read;
        for (const Entry& e : page->selection.readResults)
            if (int(e.cmdResult) == -12)
                read.insert({e.descriptor.descriptorSet(), e.descriptor.fieldDescriptor()});
        std::set<std::pair<int, int>> later;
        for (const auto& group : Widget::ImportSelection::alternativeGroups())
        {
            bool first = true;
            for (norv::CompositeDescriptor d : group)
                if (read.count({d.descriptorSet, d.fieldDescriptor}))
                {
                    if (!first)
                        later.insert({d.descriptorSet, d.fieldDescriptor});
                    first = false;
                }
        }
        std::set<std::tuple<int, int, std::string>> out;
        for (const Entry& e : page->selection.readResults)
        {
            const int set = e.descriptor.descriptorSet(), field = e.descriptor.fieldDescriptor();
            if (int(e.cmdResult) != -12 || later.count({set, field}))
                continue;
            const auto found = keys.find({set, field});
            const int  n     = found == keys.end() ? 0 : found->second;
            char       hex[8] = "";
            if (set == 0x13 && field == 0x01) // frame id, then the form (Euler, as seeded)
                std::snprintf(hex, sizeof(hex), "%02x01", unsigned(e.descriptor.index()));
            else if (n == 1)
                std::snprintf(hex, sizeof(hex), "%02x", unsigned(e.descriptor.index()));
            else if (n == 2)
                std::snprintf(hex, sizeof(hex), "%04x", unsigned(e.descriptor.index()));
            out.insert({set, field, hex});
        }
        return out;
    }

    // B's store equals A's for every key the import selected that `copied`
    // accepts; every other key is as B had it.
    template<class Accepted>
    void expectCopied(Accepted accepted)
    {
        const auto  selected = selectedKeys();
        const Store aStore = store(a), bStore = store(b);
        size_t      copied = 0;
        for (const auto& [k, hex] : aStore)
        {
            const auto [set, field, index] = k;
            SCOPED_TRACE(::testing::Message() << std::hex << set << "/" << field << " key " << index);
            const auto found = bStore.find(k);
            if (selected.count(k) && accepted(set, field))
            {
                ++copied;
                ASSERT_NE(found, bStore.end());
                EXPECT_EQ(found->second, hex);
            }
            else
            {
                const auto was = before.find(k);
                EXPECT_EQ(found == bStore.end(), was == before.end());
                if (found != bStore.end() && was != before.end())
                {
                    EXPECT_EQ(found->second, was->second);
                }
            }
        }
        EXPECT_GT(copied, 60u);
    }

    // The preferred forms of the groups were stored, the others left alone.
    void expectAlternativesAtCacheLevel()
    {
        std::lock_guard<std::mutex> lock(device->config().mutex());
        for (const auto& [id, entry] : device->config().entries())
        {
            if (NON_PREFERRED.count({id.descriptorSet(), id.fieldDescriptor()}) == 0)
                continue;
            SCOPED_TRACE(::testing::Message() << std::hex << id.value);
            EXPECT_FALSE(entry.changed);
            // Its value is B's own (read back after the preferred form was written).
            EXPECT_TRUE(entry.deviceValue.has_value());
        }
    }

    cfgtest::ConfigDevice             a, b;
    Store                             before;
    Device::NorvDevice*               device = nullptr;
    std::unique_ptr<ImportConfigPage> page;
};

TEST_P(ImportDeviceTest, JsonFileOfAIsImportedOntoB)
{
    importFile(exportJson());
    EXPECT_EQ(toasts(), (std::vector<std::string>{"All selected configurations imported successfully"}));
    EXPECT_TRUE(page->selection.state.errorRows.empty()) << ::testing::PrintToString(page->selection.state.errorRows);
    // The JSON export carries no aiding commands; of each group it holds
    // every form, and the first is the one imported.
    EXPECT_FALSE(page->selection.readResults.anyMatch(
        [](const Entry& e) { return int(e.cmdResult) == -12 && e.descriptor.descriptorSet() == 0x13; }));
    expectCopied([](int set, int field) { return NON_PREFERRED.count({set, field}) == 0; });
    expectAlternativesAtCacheLevel();
    // Port speeds: port 2 as A's; over a pty the link port too, and the link
    // followed it.
    EXPECT_EQ(bauds(b), bauds(a));
    json state;
    ASSERT_TRUE(b.emulator.controlOk({{"cmd", "profile_state"}}, &state));
    if (GetParam() == devtest::Link::Pty)
    {
        EXPECT_EQ(state["host_baud"], LINK_BAUD);
    }
    EXPECT_TRUE(devtest::runTask(*device, this, [](Device::NorvDevice& d) {
                    return norv::CompositeResult(norv::commands_base::ping(d));
                }).allAck());
}

TEST_P(ImportDeviceTest, BinaryDumpOfAIsImportedOntoB)
{
    const std::string path = exportBinary();
    page->setBinaryFormat(true);
    importFile(path);
    EXPECT_EQ(toasts(), (std::vector<std::string>{"All selected configurations imported successfully"}));
    EXPECT_TRUE(page->selection.state.errorRows.empty()) << ::testing::PrintToString(page->selection.state.errorRows);
    // What the dump holds is imported: FrameConfig and EchoControl too.
    std::set<std::pair<int, int>> inDump;
    for (const Entry& e : page->selection.readResults)
        if (int(e.cmdResult) == -12)
            inDump.insert({e.descriptor.descriptorSet(), e.descriptor.fieldDescriptor()});
    EXPECT_GT(inDump.size(), 60u);
    EXPECT_TRUE(inDump.count({0x13, 0x01}) && inDump.count({0x13, 0x1F}));
    expectCopied([](int, int) { return true; });
    // Port speeds as A's when the dump holds them, else as B had them.
    const json bBauds = bauds(b);
    if (inDump.count({0x01, 0x09}))
        EXPECT_EQ(bBauds, bauds(a));
    else
        EXPECT_EQ(bBauds, json({{"1", 115200}, {"2", 115200}}));
}

TEST_P(ImportDeviceTest, PartialImportNamesWhatDidNotMakeIt)
{
    // One entry of the file cannot be read; B refuses one command and never
    // answers another.
    const std::string path = exportJson();
    json              file;
    std::ifstream(path) >> file;
    file["Settings"]["0C38"]["Config"] = {{"0", {{"Values", "not a vector"}}}};
    // A command whose definitions' name is an identifier: its row shows the
    // display name.
    file["Settings"]["0E10"]["Config"]["0"]["Value"] = "not a number";
    std::ofstream(path) << file.dump(2);
    ASSERT_TRUE(b.emulator.controlOk({{"cmd", "nack"}, {"set", 0x0C}, {"field", 0x37}, {"code", 3}}));
    ASSERT_TRUE(b.emulator.controlOk({{"cmd", "silent"}, {"set", 0x0C}, {"field", 0x54}}));

    importFile(path);
    EXPECT_EQ(toasts(), (std::vector<std::string>{"Some selected configurations did not import successfully. Check "
                                                  "the detail panel for more information"}));
    const Rows& rows = page->selection.state.errorRows;
    // The entry that could not be read, the refused command, and the first
    // low-pass target that timed out and ended its list, so that the second
    // was never sent.
    EXPECT_EQ(rows, (Rows{{"Gyroscope Bias Configuration", "Could not be read from the file"},
                          {"Rtk Dongle Configuration", "Could not be read from the file"},
                          {"Accelerometer Bias Configuration", "Invalid Parameter"},
                          {"Low-Pass Anti-Aliasing Filter: Scaled Accel", "Timed out"},
                          {"Low-Pass Anti-Aliasing Filter: Linear Accel", "Not written"}}));
    // The unreadable entry is listed once: not as missing too.
    EXPECT_EQ(page->selection.state.notInFileWarnings, std::vector<std::string>());

    // B changed only where it acknowledged.
    const std::set<std::pair<int, int>> failed = {{0x0C, 0x38}, {0x0E, 0x10}, {0x0C, 0x37}, {0x0C, 0x54}};
    expectCopied([&](int set, int field) { return !failed.count({set, field}); });
}

// Both port speeds of CommSpeed unreadable beside a readable UartBaudrate:
// the form hidden behind its alternative is still named, each entry by its
// own port, and the import is partial. An unrelated invalid pending edit
// fails only itself: named, left pending, and the rest is written.
TEST_P(ImportDeviceTest, HiddenFailuresAndAnUnrelatedInvalidEditAreNamed)
{
    const std::string path = exportJson();
    json              file;
    std::ifstream(path) >> file;
    json& speeds = file["Settings"]["0109"]["Config"];
    ASSERT_EQ(speeds.size(), 2u);
    for (json& entry : speeds)
        entry["1"]["Value"] = "bad";
    std::ofstream(path) << file.dump(2);

    // An aiding entry (no JSON file holds one) edited to a value its editor
    // refused.
    norv::DescriptorId invalid;
    {
        std::lock_guard<std::mutex> lock(device->config().mutex());
        for (auto& [id, entry] : device->config().entries())
            if (id.descriptorSet() == 0x13)
            {
                invalid = id;
                entry.setChanged(true);
                entry.setValid(false);
                break;
            }
    }
    ASSERT_NE(invalid.value, 0u);

    importFile(path);
    EXPECT_EQ(toasts(), (std::vector<std::string>{"Some selected configurations did not import successfully. Check "
                                                  "the detail panel for more information"}));
    EXPECT_EQ(page->selection.state.errorRows,
              (Rows{{"Comm Port Speed: port 1", "Could not be read from the file"},
                    {"Comm Port Speed: port 2", "Could not be read from the file"},
                    {page->selection.entryName(invalid), "Not written: its pending value is invalid"}}));
    EXPECT_EQ(page->selection.state.notInFileWarnings, std::vector<std::string>());
    {
        std::lock_guard<std::mutex> lock(device->config().mutex());
        const auto& entry = device->config().entries().at(invalid);
        EXPECT_TRUE(entry.hasChanges());
        EXPECT_FALSE(entry.isValid());
    }
    expectCopied([](int set, int field) { return !(set == 0x01 && field == 0x09); });
}

// Damaged dumps of the fixture writer: each damaged part is a row of its own,
// named by where it lies; what lay inside it (a whole baud-rate packet in a
// damaged packet's payload) is not written; the toast is never the
// all-successful one.
TEST_P(ImportDeviceTest, DamageInADumpIsARowAndNeverASuccess)
{
    // The nested packet would set the link port's rate.
    const auto uartBaud   = [&] { return bauds(b)["1"]; };
    const json baudBefore = uartBaud();
    struct Case
    {
        const char* kind;
        Rows        damage;
    };
    const Case cases[] = {
        {"dump-nested", {{"Damaged part of the file", "bytes 99 to 120: a packet whose checksum does not match"}}},
        {"dump-damaged",
         {{"Damaged part of the file", "bytes 99 to 112: a packet whose checksum does not match"},
          {"Damaged part of the file", "bytes 179 to 191: a packet whose checksum does not match"},
          // and its READ packet, which is no setting
          {page->selection.entryName(norv::DescriptorId(0x0E, 0x10, 0)), "Invalid packet in the file"}}},
    };
    page->setBinaryFormat(true);
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.kind);
        const std::string path    = b.app.dir.file(std::string(c.kind) + ".bin");
        const std::string command = std::string(TL_PYTHON_PATH) + " " + TL_SOURCE_DIR +
                                    "/tests/config-files/import_fixtures.py " + c.kind + " " + path + " >/dev/null";
        ASSERT_EQ(std::system(command.c_str()), 0);
        importFile(path);
        EXPECT_EQ(toasts(), (std::vector<std::string>{"Some selected configurations did not import successfully. "
                                                      "Check the detail panel for more information"}));
        EXPECT_EQ(page->selection.state.errorRows, c.damage);
        EXPECT_EQ(uartBaud(), baudBefore);
    }
}

TEST_P(ImportDeviceTest, FilesThatAreNoConfigurationOfADeviceImportNothing)
{
    const std::string dump = exportBinary();
    std::string       image;
    {
        std::ifstream in(dump, std::ios::binary);
        image.assign(std::istreambuf_iterator<char>(in), {});
    }
    ASSERT_GT(image.size(), 600u);
    const auto write = [&](const char* name, const std::string& bytes) {
        const std::string path = b.app.dir.file(name);
        std::ofstream(path, std::ios::binary) << bytes;
        return path;
    };
    // The header packet: four header bytes, the payload, two checksum bytes.
    const size_t headerLength = size_t(uint8_t(image[3])) + 6;
    struct Case
    {
        const char* name;
        std::string path;
        std::string toast;
    };
    const Case cases[] = {
        {"not JSON", write("garbage.json", "\x01\x02 not json {"),
         "Could not import " + b.app.dir.file("garbage.json") +
             ": it is not JSON (parse error at line 1, column 1: syntax error while parsing value - invalid "
             "literal; last read: '<U+0001>')."},
        {"foreign JSON", write("foreign.json", R"({"name": "shopping", "items": [1, 2]})"), "Error parsing file details."},
        {"JSON of no setting", write("nothing.json", R"({"Device": {"Name": "x"}, "Settings": {"FFFF": {}}})"),
         "Could not parse the selected file."},
        {"truncated dump", write("truncated.bin", image.substr(0, image.size() / 2)),
         "The file holds no complete configuration: it ends before the configuration's closing header."},
        {"dump without header", write("headless.bin", image.substr(headerLength)),
         "Could not import " + b.app.dir.file("headless.bin") +
             ": it does not start with a configuration header packet."},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        g_openPath = c.path;
        page->chooseFile();
        ASSERT_TRUE(settle());
        EXPECT_EQ(toasts(), (std::vector<std::string>{c.toast}));
        EXPECT_TRUE(page->selection.state.empty());
        EXPECT_FALSE(page->importEnabled());
        page->queueImportTask();
        EXPECT_FALSE(page->busy());
    }
    // A loaded file that became a folder: Reload refuses it by name.
    const std::string reloaded = write("reloaded.json", "");
    std::filesystem::copy_file(exportJson(), reloaded, std::filesystem::copy_options::overwrite_existing);
    g_openPath = reloaded;
    ASSERT_TRUE(page->chooseFile());
    ASSERT_TRUE(settle());
    toasts();
    std::filesystem::remove(reloaded);
    std::filesystem::create_directory(reloaded);
    EXPECT_FALSE(page->reloadFile());
    ASSERT_TRUE(settle());
    EXPECT_EQ(toasts(), (std::vector<std::string>{"Could not import " + reloaded + ": it is a folder."}));
    EXPECT_TRUE(page->selection.state.empty());
    EXPECT_FALSE(page->importEnabled());

    for (const auto& [set, field, hex] : b.commandLog())
        EXPECT_FALSE(hex.rfind("01", 0) == 0 && set != 0x01) << set << "/" << field << " " << hex;
    EXPECT_EQ(store(b), before);
}

TEST_P(ImportDeviceTest, LinkDroppedMidWriteNamesWhatWasNotWritten)
{
    // The link goes down while B holds back its answer.
    ASSERT_NO_FATAL_FAILURE(startImportWithALateAnswer());
    ASSERT_TRUE(b.emulator.controlOk({{"cmd", "hangup"}}));
    ASSERT_TRUE(settle());
    const std::vector<std::string> t = toasts();
    ASSERT_FALSE(t.empty());
    EXPECT_EQ(t.back(), "Some selected configurations did not import successfully. Check the detail panel for more "
                        "information");
    // The TNV settings went through before the drop; the filter settings
    // after the one in flight were never sent.
    const Rows& rows = page->selection.state.errorRows;
    size_t      notWritten = 0;
    for (const auto& [name, reason] : rows)
    {
        EXPECT_NE(name, "Gyroscope Bias Configuration");
        notWritten += reason == "Not written" ? 1 : 0;
    }
    EXPECT_GT(notWritten, 10u) << ::testing::PrintToString(rows);
    EXPECT_EQ(store(b).at({0x0C, 0x38, ""}), store(a).at({0x0C, 0x38, ""}));
}

// Closing the page while its import waits on a late answer returns at once;
// the import ends on its own, is discarded, and leaves the device working.
TEST_P(ImportDeviceTest, ClosingWithARunningImportDoesNotWait)
{
    ASSERT_NO_FATAL_FAILURE(startImportWithALateAnswer());
    const long long closeMs = cfgfiletest::closeWithEventInFlight(page, device);
    EXPECT_LT(closeMs, 100) << "closing took " << closeMs << " ms";

    b.app.state->drainMainThreadQueue();
    ASSERT_TRUE(devtest::waitFor([&] { return Device::taskQueueOf(*device).size() == 0; }, 30000));
    EXPECT_TRUE(device->isConnected());
    EXPECT_TRUE(cfgfiletest::runsATask(*device));
    b.app.state->drainMainThreadQueue();
}

INSTANTIATE_TEST_SUITE_P(Links, ImportDeviceTest, ::testing::Values(devtest::Link::Pty, devtest::Link::Tcp));

// Device events: the page follows the current device only; a check queued
// on a device that stops being current is cancelled.
TEST(ImportPageEvents, FollowsTheCurrentDeviceOnly)
{
    devtest::AppState app;
    auto&             manager = app.state->deviceManager();
    auto*             first   = static_cast<Device::NorvDevice*>(
        manager.addDevice(std::make_unique<Device::NorvDevice>(std::unique_ptr<velmora::Connection>())));
    auto* second = static_cast<Device::NorvDevice*>(
        manager.addDevice(std::make_unique<Device::NorvDevice>(std::unique_ptr<velmora::Connection>())));
    manager.setCurrentDevice(first);
    ImportConfigPage page;
    page.deviceStateCallback(first, Reason::Connected);
    EXPECT_EQ(page.currentDevice(), first);
    // Another device connecting while the first is current is not taken.
    page.deviceStateCallback(second, Reason::Connected);
    EXPECT_EQ(page.currentDevice(), first);
    manager.setCurrentDevice(second);
    page.deviceStateCallback(second, Reason::CurrentChanged);
    EXPECT_EQ(page.currentDevice(), second);
    // An event naming a device no longer listed is not looked into.
    manager.removeDevice(first);
    app.state->drainMainThreadQueue();
    page.deviceStateCallback(first, Reason::Connected);
    EXPECT_EQ(page.currentDevice(), second);
    page.deviceStateCallback(second, Reason::Disconnected);
    EXPECT_EQ(page.currentDevice(), nullptr);
}

} // namespace

} // namespace import_page_test
