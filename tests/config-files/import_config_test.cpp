// Reading configuration files: the exporter's file imported back into an
// empty cache, legacy files and binary dumps built by an independent Python
// writer, the per-command shapes and index rules, and whole files refused
// with the details left as they were.
#include "config-files/import_config.h"
#include "tests/support/config_entry_access.h"
#include "config-files/config_records.h"
#include "config-files/full_config_cache.h"
#include "config-files/export_config.h"

#include "app/file_system.h"
#include "app/state.h"
#include "device/mock_device.h"
#include "support/json_layouts.h"
#include "support/privileges.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <fstream>
#include <functional>
#include <future>
#include <map>

// The folder's test files compile as one unit: this file's names stay its own.
namespace import_config_test {

namespace {

using Widget::ImportConfig;
using Widget::ImportExportResult;
using Document = ImportConfig::Document;
using Entry    = norv::CompositeResult::Entry;
namespace fs   = std::filesystem;
namespace tnv  = norv::commands_tnv;
namespace lists = Device::ConfigLists;

const fs::path DESCRIPTORS = fs::path(TL_BINARY_DIR) / "bin/data/descriptors";
const fs::path FIXTURES    = fs::path(TL_SOURCE_DIR) / "tests/config-files/import_fixtures.py";

constexpr int STORED = -10, NOT_STORED = -11, READ = -12, DUPLICATE = -16, NOT_IN_FILE = -18, STORE_FAILED = -19,
              BAD_ENTRY = -24, BAD_PACKET = -25;

// Runs f(T{}) for the command of the descriptor.
template<class F>
void forCommand(norv::CompositeDescriptor descriptor, F&& f)
{
    tltest::forEachRow(Widget::ConfigFileTable{}, [&](auto tag) {
        if (decltype(tag)::DESCRIPTOR == descriptor)
            f(tag);
    });
}

// Every exported command at the index its record names, so that the cache
// and the file agree on indices.
template<class... Rows>
void fillAtOwnIndex(Device::Config& cache, Device::ConfigTypeList<Rows...>)
{
    (
        [&] {
            if constexpr (!(Rows::FLAGS & Widget::CONFIG_IMPORT_ONLY))
            {
                const auto record = tltest::offsetRecord<typename Rows::Command>();
                tltest::addDeviceCopy(cache, Utility::ConfigCodec::entryIndexOf(record), record);
            }
        }(),
        ...);
}

// Results an import of the cache's device copies must give: per command in
// list order, each entry in index order, or -18 for a command it lacks.
template<class... Ts>
void expectedImport(Device::ConfigTypeList<Ts...>, Device::Config& cache, int code, std::vector<Entry>& out)
{
    (
        [&] {
            const auto range = cache.getConfigRange(Ts::DESCRIPTOR);
            if (range.empty())
                out.push_back({norv::CmdResult(NOT_IN_FILE), norv::DescriptorId(Ts::DESCRIPTOR)});
            for (const auto& entry : range)
                out.push_back({norv::CmdResult(code), entry.first});
        }(),
        ...);
}
std::vector<Entry> expectedImport(Device::Config& cache, int code)
{
    std::vector<Entry> out;
    expectedImport(lists::Tnv{}, cache, code, out);
    expectedImport(lists::MessageFormat{}, cache, code, out);
    expectedImport(lists::Filter{}, cache, code, out);
    expectedImport(lists::Gnss{}, cache, code, out);
    expectedImport(lists::Aiding{}, cache, code, out);
    expectedImport(lists::System{}, cache, code, out);
    expectedImport(lists::Communication{}, cache, code, out);
    return out;
}

// The WRITE payload of a cached value (empty when it is no record of the
// entry's command).
std::vector<uint8_t> cachedPayload(const std::any& value, norv::CompositeDescriptor descriptor)
{
    std::vector<uint8_t> payload;
    forCommand(descriptor, [&](auto tag) {
        if (const auto* record = std::any_cast<decltype(tag)>(&value))
            payload = tltest::payloadOf(*record);
    });
    return payload;
}

std::string writeFile(const std::string& path, const std::string& text)
{
    std::ofstream(path, std::ios::binary) << text;
    return path;
}

class ImportConfigTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.ok());
        m_state             = std::make_unique<Application::State>(m_dir.file("settings.json"));
        g_application_state = m_state.get();
        std::string error;
        ASSERT_TRUE(m_state->norvDefinitions().loadFolder(DESCRIPTORS, &error)) << error;
    }
    void TearDown() override
    {
        g_application_state = nullptr;
        m_state.reset();
    }

    std::vector<std::string> notifications()
    {
        std::vector<std::string> texts;
        for (const Widget::Message& m : m_state->notifications().take())
        {
            EXPECT_EQ(m.title, "Import Config");
            EXPECT_EQ(m.level, Widget::Message::Error);
            texts.push_back(m.text);
        }
        return texts;
    }

    // Output of the fixture writer (its first line), or "" on failure.
    std::string fixture(const std::string& kind, const std::string& path)
    {
        const std::string command =
            std::string(TL_PYTHON_PATH) + " " + FIXTURES.string() + " " + kind + " " + path;
        FILE* pipe = popen(command.c_str(), "r");
        if (!pipe)
            return {};
        char        line[256] = {};
        std::string out;
        if (fgets(line, sizeof(line), pipe))
            out = line;
        EXPECT_EQ(pclose(pipe), 0) << command;
        return out;
    }

    tltest::TempDir                     m_dir;
    std::unique_ptr<Application::State> m_state;
};

TEST_F(ImportConfigTest, ExportedFileImportsBackIntoAnEmptyCache)
{
    Device::MockNorvDevice device;
    device.updateDeviceInfo("Unit Name", "6284-4220", "6284.000123");
    device.features().deviceInfo.firmwareVersion = norv::FirmwareVersion(1108);
    device.publishFeatures();

    Device::Config source;
    fillAtOwnIndex(source, Widget::ConfigFileTable{});
    for (uint8_t set : {0x82, 0x80}) // a "Config" array for one command
    {
        tnv::MessageFormat format = tltest::offsetRecord<tnv::MessageFormat>(set);
        format.desc_set           = set;
        tltest::addDeviceCopy(source, set, format);
    }

    Widget::ImportExportState::FileDetails exported;
    exported.fileName = "config.json";
    exported.filePath = m_dir.file("config.json");
    Widget::ExportConfig::writeDetailsToFile(device, exported.fileContent);
    norv::CompositeResult written = Widget::ExportConfig::beginJsonExport(exported, &source);
    ASSERT_FALSE(ImportExportResult::anyErrors(written));

    Widget::ImportExportState::FileDetails loaded;
    ASSERT_TRUE(ImportConfig::loadChosenFile(exported.filePath, loaded));
    EXPECT_EQ(loaded.fileName, "config.json");
    EXPECT_EQ(loaded.deviceName, "Unit Name");
    EXPECT_EQ(loaded.deviceSerial, "6284.000123");
    EXPECT_FALSE(loaded.legacyFormat);

    // Added: -10 per entry in the import's list order, -18 for the two
    // commands the export never writes.
    Device::Config        imported;
    norv::CompositeResult added = ImportConfig::startJsonImport(loaded, &imported, true);
    EXPECT_EQ(added.results(), expectedImport(source, STORED));
    EXPECT_FALSE(ImportExportResult::anyErrors(added));

    ASSERT_EQ(imported.entries().size(), source.entries().size());
    for (const auto& [id, state] : source.entries())
    {
        const auto found = imported.entries().find(id);
        ASSERT_NE(found, imported.entries().end()) << std::hex << id.value;
        std::vector<uint8_t> expected = cachedPayload(state.deviceValue, id.descriptor());
        if (id.descriptor() == norv::commands_gnss::SignalConfiguration::DESCRIPTOR)
            std::fill(expected.end() - 4, expected.end(), 0); // reserved bytes are not in files
        if (id.descriptor() == norv::commands_gnss::RtkDongleConfiguration::DESCRIPTOR)
            std::fill(expected.begin() + 2 + expected[1], expected.end(), 0); // reserved bytes beyond `enable` are not in files
        EXPECT_EQ(cachedPayload(found->second.value, id.descriptor()), expected) << std::hex << id.value;
        EXPECT_TRUE(found->second.hasChanges());
        EXPECT_FALSE(found->second.deviceValue.has_value());
    }

    // Not added: -11 everywhere and the cache stays empty.
    Device::Config        untouched;
    norv::CompositeResult skipped = ImportConfig::startJsonImport(loaded, &untouched, false);
    EXPECT_EQ(skipped.results(), expectedImport(source, NOT_STORED));
    EXPECT_TRUE(untouched.entries().empty());
    EXPECT_TRUE(notifications().empty());

    // An empty document imports nothing and says so.
    Widget::ImportExportState::FileDetails none;
    none.fileContent = Document::object();
    EXPECT_TRUE(ImportConfig::startJsonImport(none, &untouched, true).empty());
    EXPECT_EQ(notifications(), std::vector<std::string>{"File content is invalid. Please select another file."});
}

TEST_F(ImportConfigTest, ImportFieldStoresOnlyIntoItsOwnType)
{
    Device::Config cache;
    tnv::UartBaudrate baud{};
    baud.baud = 115200;
    tltest::addDeviceCopy(cache, 0, baud);
    norv::commands_base::CommSpeed foreign{};
    cache.setConfig(0x0C, 0x40, 1, Device::Config::ConfigDataState(foreign, true));

    baud.baud = 921600;
    EXPECT_EQ(int(ImportConfig::importField(cache, baud, 0, false)), STORED);
    Device::Config::ConfigDataState* state = nullptr;
    ASSERT_TRUE(tltest::findEntry(cache, tnv::UartBaudrate::DESCRIPTOR, 0, state));
    EXPECT_EQ(std::any_cast<tnv::UartBaudrate>(state->value).baud, 921600u);
    EXPECT_EQ(std::any_cast<tnv::UartBaudrate>(state->deviceValue).baud, 115200u);
    EXPECT_TRUE(state->hasChanges());

    // Another record type under the key: refused, nothing changed, no throw.
    EXPECT_EQ(int(ImportConfig::importField(cache, baud, 1, true)), STORE_FAILED);
    ASSERT_TRUE(tltest::findEntry(cache, tnv::UartBaudrate::DESCRIPTOR, 1, state));
    EXPECT_NE(std::any_cast<norv::commands_base::CommSpeed>(&state->value), nullptr);
    EXPECT_FALSE(state->hasChanges());

    EXPECT_EQ(int(ImportConfig::importField(cache, baud, 2, false)), NOT_STORED);
    EXPECT_FALSE(tltest::findEntry(cache, tnv::UartBaudrate::DESCRIPTOR, 2, state));
}

TEST_F(ImportConfigTest, LegacyFileReadsEveryTextFormOfAPacket)
{
    const std::string path = m_dir.file("legacy.json");
    const std::string baud = fixture("legacy", path);
    ASSERT_FALSE(baud.empty());

    Widget::ImportExportState::FileDetails details;
    ASSERT_TRUE(ImportConfig::loadChosenFile(path, details));
    EXPECT_TRUE(details.legacyFormat);
    EXPECT_EQ(details.deviceName, "Legacy Unit");
    EXPECT_EQ(details.deviceModel, "6284-4220");
    EXPECT_EQ(details.deviceSerial, "6284.77");
    norv::FirmwareVersion firmware;
    firmware.fromString("1.1.8", 5);
    EXPECT_EQ(details.deviceFirmware, firmware);

    // Upper-case hex, lower-case hex and raw text give the same record (one
    // index: the last is used, the earlier two named); a READ request,
    // another command's packet of the same length and text that is not
    // hexadecimal are refused one by one.
    norv::CompositeResult          result;
    std::vector<tnv::UartBaudrate> records;
    ImportConfig::readJson(details.fileContent, result, records);
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0].baud, uint32_t(std::stoul(baud)));
    EXPECT_EQ(records[0].function, norv::FunctionSelector::WRITE);
    const Entry refused{norv::CmdResult(BAD_PACKET), norv::DescriptorId(0x0C, 0x40, 0)};
    const Entry repeated{norv::CmdResult(DUPLICATE), norv::DescriptorId(0x0C, 0x40, 0)};
    EXPECT_EQ(result.results(), (std::vector<Entry>{refused, refused, refused, repeated, repeated}));

    // Commands the file lacks: -18 each, the reader goes on.
    std::vector<norv::commands_base::CommSpeed> none;
    ImportConfig::readJson(details.fileContent, result, none);
    EXPECT_EQ(result.back(), (Entry{norv::CmdResult(NOT_IN_FILE), norv::DescriptorId(0x01, 0x09, 0)}));

    const std::string plain = m_dir.file("plain.json");
    fixture("legacy-plain", plain);
    ASSERT_TRUE(ImportConfig::getFileContent(plain.c_str(), details));
    EXPECT_FALSE(details.legacyFormat);
    EXPECT_TRUE(notifications().empty());
}

TEST_F(ImportConfigTest, BinaryDumpReadsIndexedCommandsInOneWalk)
{
    const std::string path = m_dir.file("device.bin");
    fixture("dump", path);

    // What the page's file details show of an earlier JSON file goes.
    Widget::ImportExportState::FileDetails details;
    details.fileContent = Document{{"old", 1}};
    details.warnings    = {"Key \"Device\" appears more than once at the top level; the last one is used"};
    ASSERT_TRUE(ImportConfig::loadChosenFile(path, details));
    EXPECT_EQ(details.fileName, "device.bin");
    EXPECT_EQ(details.deviceName, "ZK7");
    EXPECT_EQ(details.deviceModel, "6284-4220");
    EXPECT_EQ(details.deviceSerial, "");
    EXPECT_EQ(details.deviceFirmware.toString(), "1.1.08");
    EXPECT_TRUE(details.fileContent.empty());
    EXPECT_TRUE(details.warnings.empty());
    EXPECT_EQ(details.binaryConfigSize, fs::file_size(path));

    std::vector<uint8_t> block;
    ASSERT_TRUE(ImportConfig::loadBinaryConfig(details, block));
    const Widget::BinaryConfigDump dump(block.data(), block.size());
    EXPECT_EQ(dump.packets().size(), 7u);

    norv::CompositeResult                                       result;
    std::map<uint16_t, ImportConfig::ReadStatus>                status;
    ImportConfig::readAllCommands(dump, result, [&](const auto& records, ImportConfig::ReadStatus s) {
        using T                    = typename std::decay_t<decltype(records)>::value_type;
        status[T::DESCRIPTOR.as_u16()] = s;
    });
    EXPECT_EQ(status.size(), 75u);

    std::vector<Entry> read, other;
    for (const Entry& e : result)
        (int(e.cmdResult) == READ ? read : other).push_back(e);
    // Read order: TNV, communication, filter, ...; indices from the records.
    const auto id = [](uint8_t s, uint8_t f, uint16_t i) { return Entry{norv::CmdResult(READ), {s, f, i}}; };
    EXPECT_EQ(read, (std::vector<Entry>{id(0x0C, 0x54, 0x8004), id(0x0C, 0x54, 0x8005), id(0x01, 0x09, 2),
                                        id(0x0C, 0x40, 0), id(0x0D, 0x50, 3), id(0x0C, 0x11, 0x82)}));
    // The READ packet of the RTK dongle is refused, not taken as a zeroed setting.
    const Entry rtk{norv::CmdResult(BAD_PACKET), norv::DescriptorId(0x0E, 0x10, 0)};
    EXPECT_EQ(std::count(other.begin(), other.end(), rtk), 1);
    EXPECT_EQ(status[norv::CompositeDescriptor(0x0E, 0x10).as_u16()], ImportConfig::ReadStatus::ReadFailed);
    EXPECT_EQ(other.size(), 75u - 5u);
    for (const Entry& e : other)
        if (e != rtk)
        {
            EXPECT_EQ(int(e.cmdResult), NOT_IN_FILE) << std::hex << e.descriptor.value;
        }
    EXPECT_EQ(status[norv::CompositeDescriptor(0x0E, 0x02).as_u16()], ImportConfig::ReadStatus::NotInFile);
    EXPECT_EQ(status[norv::CompositeDescriptor(0x0C, 0x54).as_u16()], ImportConfig::ReadStatus::Read);

    // The same dump reader over raw bytes, one command.
    norv::CompositeResult          single;
    std::vector<tnv::LowpassFilter> filters;
    ImportConfig::readBinary(block.data(), block.size(), single, filters);
    ASSERT_EQ(filters.size(), 2u);
    EXPECT_TRUE(single.empty());
    EXPECT_FLOAT_EQ(filters[0].frequency, 20.0f);
    EXPECT_TRUE(filters[0].manual);

    // Two different packets of one setting: the later one is used and the
    // earlier named (-16), as in a JSON file; the others read as before.
    fixture("dump-doubled", path);
    ASSERT_TRUE(ImportConfig::getBinaryFileContent(path.c_str(), details));
    ASSERT_TRUE(ImportConfig::loadBinaryConfig(details, block));
    norv::CompositeResult          doubled;
    std::vector<tnv::UartBaudrate> bauds;
    ImportConfig::readBinary(block.data(), block.size(), doubled, bauds);
    ASSERT_EQ(bauds.size(), 1u);
    EXPECT_EQ(bauds[0].baud, 115200u);
    EXPECT_EQ(doubled.results(),
              (std::vector<Entry>{{norv::CmdResult(DUPLICATE), norv::DescriptorId(0x0C, 0x40, 0)}}));
    ImportConfig::readBinary(block.data(), block.size(), doubled, filters);
    EXPECT_EQ(filters.size(), 2u);
    EXPECT_EQ(doubled.size(), 1u);

    // A dump without commands: -18 for every command.
    fixture("dump-empty", path);
    ASSERT_TRUE(ImportConfig::getBinaryFileContent(path.c_str(), details));
    ASSERT_TRUE(ImportConfig::loadBinaryConfig(details, block));
    norv::CompositeResult empty;
    ImportConfig::readAllCommands(Widget::BinaryConfigDump(block.data(), block.size()), empty,
                                  [](const auto&, ImportConfig::ReadStatus s) {
                                      EXPECT_EQ(s, ImportConfig::ReadStatus::NotInFile);
                                  });
    EXPECT_EQ(empty.size(), 75u);
    EXPECT_TRUE(empty.allMatch([](const Entry& e) { return int(e.cmdResult) == NOT_IN_FILE; }));
    EXPECT_TRUE(notifications().empty());
}

// A damaged packet of a dump is named in the file details by where it lies
// and what was found there; nothing inside it is read, also not a whole
// packet that its payload holds, and the command its broken header claims
// is not taken for what it held.
TEST_F(ImportConfigTest, DamagedDumpPacketsAreNamedByPlaceAndNothingInThemIsRead)
{
    struct Case
    {
        const char*                       kind;
        std::string                       warning;
        std::vector<uint16_t>             lost;    // in the file, now not read
        std::vector<std::pair<uint16_t, uint16_t>> read; // (command, index)
    };
    const Case cases[] = {
        {"dump-damaged",
         "2 parts of the configuration are damaged (bytes 99 to 112: a packet whose checksum does not match; bytes "
         "179 to 191: a packet whose checksum does not match); the settings in them cannot be imported",
         {0x0109, 0x0C40},
         {{0x0C11, 0x82}, {0x0D50, 3}, {0x0C54, 0x8004}, {0x0C54, 0x8005}}},
        // A 0C37 packet whose set byte became 0D, holding a whole 0C40 packet.
        {"dump-nested",
         "1 part of the configuration is damaged (bytes 99 to 120: a packet whose checksum does not match); the "
         "settings in it cannot be imported",
         {0x0C37, 0x0D37, 0x0C40},
         {{0x0109, 2}}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.kind);
        const std::string path = m_dir.file(std::string(c.kind) + ".bin");
        fixture(c.kind, path);
        Widget::ImportExportState::FileDetails details;
        ASSERT_TRUE(ImportConfig::loadChosenFile(path, details));
        EXPECT_EQ(details.warnings, std::vector<std::string>{c.warning});
        std::vector<uint8_t> block;
        ASSERT_TRUE(ImportConfig::loadBinaryConfig(details, block));
        const Widget::BinaryConfigDump dump(block.data(), block.size());

        norv::CompositeResult result;
        ImportConfig::readAllCommands(dump, result, [](const auto&, ImportConfig::ReadStatus) {});
        std::set<std::pair<uint16_t, uint16_t>> read;
        for (const Entry& e : result)
            if (int(e.cmdResult) == READ)
                read.insert({e.descriptor.descriptor().as_u16(), e.descriptor.index()});
        EXPECT_EQ(read, (std::set<std::pair<uint16_t, uint16_t>>(c.read.begin(), c.read.end())));
        // Neither read nor named: the damage is the file's.
        for (const uint16_t lost : c.lost)
            EXPECT_FALSE(result.anyMatch([&](const Entry& e) {
                return e.descriptor.descriptor().as_u16() == lost && int(e.cmdResult) != NOT_IN_FILE;
            })) << std::hex << lost;
    }
    EXPECT_TRUE(notifications().empty());
}

// A dump that goes on after its closing header (a header packet inside the
// configuration, two dumps one after the other, stray bytes) is read up to
// that header, and the bytes after it are named by where they start and how
// many there are.
TEST_F(ImportConfigTest, BytesAfterTheClosingHeaderAreNamed)
{
    for (const char* kind : {"dump-inner-header", "dump-twice", "dump-trailing"})
    {
        SCOPED_TRACE(kind);
        const std::string path = m_dir.file(std::string(kind) + ".bin");
        fixture(kind, path);
        size_t closedAt = 0, after = 0;
        std::ifstream(path + ".after") >> closedAt >> after;
        ASSERT_GT(after, 0u);
        Widget::ImportExportState::FileDetails details;
        ASSERT_TRUE(ImportConfig::loadChosenFile(path, details));
        EXPECT_EQ(details.binaryConfigSize, closedAt);
        EXPECT_EQ(details.warnings, std::vector<std::string>{"The file goes on after the configuration: " +
                                                             std::to_string(after) + " bytes from byte " +
                                                             std::to_string(closedAt) + " are not imported"});
    }
    // A dump that ends with its closing header has nothing to name.
    const std::string whole = m_dir.file("whole.bin");
    fixture("dump", whole);
    Widget::ImportExportState::FileDetails details;
    ASSERT_TRUE(ImportConfig::loadChosenFile(whole, details));
    EXPECT_TRUE(details.warnings.empty());
    EXPECT_TRUE(notifications().empty());
}

// Every single-byte change of a small dump: the file is refused by name, or
// its block is refused as unclosed, or each command packet it loses is
// covered by a damaged part, the changed packet's starting where it starts,
// and every packet read is one of the original packets.
TEST_F(ImportConfigTest, EverySingleByteChangeOfADumpIsCountedOrRefused)
{
    const std::string original = m_dir.file("dump.bin");
    fixture("dump", original);
    std::vector<uint8_t> bytes;
    {
        std::ifstream in(original, std::ios::binary);
        bytes.assign(std::istreambuf_iterator<char>(in), {});
    }
    struct Command
    {
        size_t                    offset;
        size_t                    length;
        norv::CompositeDescriptor descriptor;
    };
    std::vector<Command> commands;
    {
        const Widget::BinaryConfigDump dump(bytes.data(), bytes.size());
        ASSERT_TRUE(dump.damaged().empty());
        for (const auto& p : dump.packets())
            commands.push_back({size_t(p.bytes - bytes.data()), p.length, p.descriptor});
    }
    ASSERT_EQ(commands.size(), 7u);
    const std::string path    = m_dir.file("changed.bin");
    size_t            changes = 0, losses = 0;
    for (size_t at = 0; at < bytes.size(); ++at)
        for (const uint8_t value : {uint8_t(bytes[at] ^ 0x01), uint8_t(bytes[at] ^ 0x80), uint8_t(0x00),
                                    uint8_t(0xFF), uint8_t(NORV_SYNC1), uint8_t(NORV_SYNC2)})
        {
            if (value == bytes[at])
                continue;
            ++changes;
            std::vector<uint8_t> changed = bytes;
            changed[at]                  = value;
            writeFile(path, std::string(changed.begin(), changed.end()));
            SCOPED_TRACE("byte " + std::to_string(at) + " = " + std::to_string(value));
            Widget::ImportExportState::FileDetails details;
            if (!ImportConfig::loadChosenFile(path, details))
            {
                EXPECT_EQ(notifications().size(), 1u);
                continue;
            }
            std::vector<uint8_t> block;
            if (!ImportConfig::loadBinaryConfig(details, block))
            {
                EXPECT_EQ(details.binaryConfigSize, 0u); // named "ends before the closing header"
                continue;
            }
            const Widget::BinaryConfigDump dump(block.data(), block.size());
            norv::CompositeResult          result;
            ImportConfig::readAllCommands(dump, result, [](const auto&, ImportConfig::ReadStatus) {});
            EXPECT_EQ(details.warnings.empty(), dump.damaged().empty());
            for (const Command& c : commands)
            {
                const bool kept = std::any_of(dump.packets().begin(), dump.packets().end(), [&](const auto& p) {
                    return size_t(p.bytes - block.data()) == c.offset && p.length == c.length;
                });
                if (kept)
                    continue;
                ++losses;
                const bool covered = std::any_of(dump.damaged().begin(), dump.damaged().end(), [&](const auto& d) {
                    return d.offset < c.offset + c.length && c.offset < d.offset + d.length;
                });
                EXPECT_TRUE(covered) << "packet at " << c.offset << " lost uncounted";
                if (at < c.offset || at >= c.offset + c.length)
                    continue;
                EXPECT_TRUE(std::any_of(dump.damaged().begin(), dump.damaged().end(),
                                        [&](const auto& d) { return d.offset == c.offset; }))
                    << "changed packet at " << c.offset << " not named where it starts";
            }
            for (const auto& p : dump.packets())
                EXPECT_TRUE(std::any_of(commands.begin(), commands.end(), [&](const Command& c) {
                    return size_t(p.bytes - block.data()) == c.offset && p.length == c.length;
                })) << "a packet at " << (p.bytes - block.data()) << " read from inside damage";
        }
    EXPECT_GT(changes, 5 * bytes.size());
    EXPECT_GT(losses, commands.size());
}

// Every file error is a refusal that names the file and why; none ends the
// program, and the details stay as they were.
TEST_F(ImportConfigTest, FileErrorsAreNamedRefusals)
{
    const std::string deep = std::string(100000, '[') + std::string(100000, ']');
    enum Make
    {
        PLAIN,
        FIFO,
        LINK_TO_FIFO,
    };
    struct Row
    {
        const char* name;
        std::string content;       // "" makes nothing
        std::string reason;
        bool        withoutFileCapabilities = false;
        Make        make                    = PLAIN;
    };
    const std::string notRegular = "it is not a regular file";
    // The parser ends a // comment at LF, CR and NUL alike.
    const std::string commentEnds[] = {"\n", "\r", std::string(1, '\0')};
    std::vector<Row>  rows = {
        {"folder.json", "", "it is a folder"},
        {"locked.json", "{}", "Permission denied", true},
        {"missing.json", "", "No such file or directory"},
        {"fifo.json", "", notRegular, false, FIFO},
        {"fifo-link.json", "", notRegular, false, LINK_TO_FIFO},
        {"fifo.bin", "", notRegular, false, FIFO},
        {"fifo-link.bin", "", notRegular, false, LINK_TO_FIFO},
        {"folder.bin", "", "it is a folder"},
        {"locked.bin", "x", "Permission denied", true},
        {"missing.bin", "", "No such file or directory"},
        {"deep.json", "{\"Device\":" + deep + "}", "its JSON is nested more than 64 levels deep"},
        {"deep-model.json", "{\"Device\":{\"Model\":" + deep + "}}", "its JSON is nested more than 64 levels deep"},
        {"deep-legacy.json", "{\"document\":{},\"device\":" + deep + "}",
         "its JSON is nested more than 64 levels deep"},
        {"huge.json", "", "it is larger than 16 MiB, more than any configuration file"},
    };
    for (size_t i = 0; i < std::size(commentEnds); ++i)
    {
        static const char* names[] = {"comment-lf.json", "comment-cr.json", "comment-nul.json"};
        rows.push_back({names[i], "{\"Device\": // note" + commentEnds[i] + deep + "}",
                        "its JSON is nested more than 64 levels deep"});
    }
    fs::create_directory(m_dir.file("folder.json"));
    fs::create_directory(m_dir.file("folder.bin"));
    for (const char* name : {"fifo.json", "fifo.bin"})
    {
        ASSERT_EQ(::mkfifo(m_dir.file(name).c_str(), 0600), 0);
        fs::create_symlink(m_dir.file(name), m_dir.file(std::string(name).replace(4, 0, "-link")));
    }
    {
        std::ofstream huge(m_dir.file("huge.json"));
    }
    fs::resize_file(m_dir.file("huge.json"), ImportConfig::MAX_JSON_FILE_SIZE + 1);
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.name);
        const std::string path = m_dir.file(row.name);
        if (!row.content.empty())
            writeFile(path, row.content);
        if (std::string(row.name).rfind("locked", 0) == 0)
            ::chmod(path.c_str(), 0);
        Widget::ImportExportState::FileDetails details;
        details.fileName   = "old.json";
        details.deviceName = "Old";
        bool loaded        = true;
        const auto load    = [&] { loaded = ImportConfig::loadChosenFile(path, details); };
        if (row.withoutFileCapabilities)
            tltest::runWithoutFileCapabilities(load);
        else if (row.make != PLAIN)
        {
            // A reader that waits for a writer is let go by one, and fails.
            auto done = std::async(std::launch::async, load);
            if (done.wait_for(std::chrono::seconds(10)) != std::future_status::ready)
            {
                ADD_FAILURE() << "the import waits on the FIFO";
                ::close(::open(path.c_str(), O_WRONLY | O_NONBLOCK));
            }
            done.wait();
        }
        else
            load();
        EXPECT_FALSE(loaded);
        EXPECT_EQ(notifications(), std::vector<std::string>{"Could not import " + path + ": " + row.reason + "."});
        EXPECT_EQ(details.fileName, "old.json");
        EXPECT_EQ(details.deviceName, "Old");
    }
}

// Keys repeated in one object: the last one is used, and each is named.
TEST_F(ImportConfigTest, RepeatedKeysAreNamed)
{
    const std::string path = writeFile(m_dir.file("twice.json"), R"({
        "Device": {"Name": "First"},
        "Device": {"Name": "Second", "Model": "M", "Model": "N"},
        "Settings": {"0C40": {"Config": {"0": {"Value": 9600}}}, "0C40": {"Config": {"0": {"Value": 19200}}}}
    })");
    Widget::ImportExportState::FileDetails details;
    ASSERT_TRUE(ImportConfig::loadChosenFile(path, details));
    EXPECT_EQ(details.deviceName, "Second");
    EXPECT_EQ(details.deviceModel, "N");
    EXPECT_EQ(details.warnings,
              (std::vector<std::string>{"Key \"Device\" appears more than once at the top level; the last one is used",
                                        "Key \"Model\" appears more than once in \"Device\"; the last one is used",
                                        "Key \"0C40\" appears more than once in \"Settings\"; the last one is used"}));
    norv::CompositeResult           result;
    std::vector<tnv::UartBaudrate> bauds;
    ImportConfig::readJson(details.fileContent, result, bauds);
    ASSERT_EQ(bauds.size(), 1u);
    EXPECT_EQ(bauds[0].baud, 19200u);
    EXPECT_TRUE(notifications().empty());
}

// Reading a configuration file is linear in the members of one object and
// in the elements of one array, wherever the wide value sits: at the top, or
// nested with its ancestors' other members before, around or after it (an
// ancestor that copies its members as it grows copies the wide value each
// time). Against the library's own parser on the same texts: CPU time stays
// within three times its time at every size, and at ten times the size
// within 12 times or twice the library's own growth (memory far larger than
// the caches costs both more than tenfold). A search of the keys on every
// insert gives a hundred per tenfold, copies on growth thirty.
TEST_F(ImportConfigTest, ReadingIsLinearInMembersAndElements)
{
    using tltest::WideKind;
    using tltest::WidePlace;
    const auto cpuSeconds = [] {
        timespec t{};
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
        return double(t.tv_sec) + 1e-9 * double(t.tv_nsec);
    };
    const struct
    {
        const char* what;
        std::function<std::string(size_t)> text;
    } shapes[] = {
        {"members of one object",
         [](size_t n) {
             std::string t = R"({"Device":{"Name":"N","Model":"M"},"Settings":{)";
             for (size_t i = 0; i < n; ++i)
                 t += (i ? ",\"k" : "\"k") + std::to_string(i) + "\":{}";
             return t + "}}";
         }},
        {"elements of one array",
         [](size_t n) {
             std::string t = R"({"Device":{"Name":"N","Model":"M"},"Settings":[)";
             for (size_t i = 0; i < n; ++i)
                 t += i ? ",{}" : "{}";
             return t + "]}";
         }},
        {"members, first of their siblings two levels down",
         [](size_t n) { return tltest::wideConfigFile(WideKind::Members, n, 2, WidePlace::First); }},
        {"members, between their siblings two levels down",
         [](size_t n) { return tltest::wideConfigFile(WideKind::Members, n, 2, WidePlace::Between); }},
        {"members, last of their siblings two levels down",
         [](size_t n) { return tltest::wideConfigFile(WideKind::Members, n, 2, WidePlace::Last); }},
        {"elements, first of their siblings two levels down",
         [](size_t n) { return tltest::wideConfigFile(WideKind::Elements, n, 2, WidePlace::First); }},
    };
    const auto wideValue = [](const Document& document) {
        const Document* at = &document["Settings"];
        while (at->is_object() && at->contains("in0") + at->contains("in1"))
            at = &(*at)[at->contains("in0") ? "in0" : "in1"];
        return at->size();
    };
    for (const auto& shape : shapes)
    {
        SCOPED_TRACE(shape.what);
        std::vector<double> seconds, library;
        for (size_t n : {size_t(1000), size_t(10000), size_t(100000), size_t(1000000)})
        {
            const std::string text = shape.text(n);
            const std::string path = writeFile(m_dir.file("wide.json"), text);
            Widget::ImportExportState::FileDetails details;
            double start = cpuSeconds();
            ASSERT_TRUE(ImportConfig::loadChosenFile(path, details)) << n;
            seconds.push_back(cpuSeconds() - start);
            ASSERT_EQ(wideValue(details.fileContent), n);
            details = {};
            start = cpuSeconds();
            ASSERT_EQ(nlohmann::json::parse(text).size(), 2u);
            library.push_back(cpuSeconds() - start);
        }
        // The first step also covers fixed costs that the smallest size
        // hides nothing of: at least a millisecond counts.
        for (size_t i = 1; i < seconds.size(); ++i)
        {
            const double libraryRatio = library[i] / std::max(library[i - 1], 1e-3);
            EXPECT_LT(seconds[i], 3 * std::max(library[i], 1e-3)) << seconds[i] << " s against " << library[i];
            EXPECT_LT(seconds[i], std::max(12.0, 2 * libraryRatio) * std::max(seconds[i - 1], 1e-3))
                << seconds[i - 1] << " s then " << seconds[i] << " s; the library's parser " << library[i - 1]
                << " s then " << library[i] << " s";
        }
    }
    EXPECT_TRUE(notifications().empty());
}

// Per-command shapes of entries: a "Config" entry of one command read on
// its own. Expected payloads are WRITE payloads of the records built here.
TEST_F(ImportConfigTest, CommandRowsReadTheirOwnShapes)
{
    namespace filter = norv::commands_filter;
    namespace gnss   = norv::commands_gnss;
    const auto write = [](auto record) {
        record.function = norv::FunctionSelector::WRITE;
        return tltest::payloadOf(record);
    };
    std::string full = "{", half = "{";
    for (int i = 0; i < 32; ++i)
    {
        const std::string member = "\"" + std::to_string(i) + "\":" + std::to_string(0x30 + i % 10);
        full += (i ? "," : "") + member;
        if (i < 16)
            half += (i ? "," : "") + member;
    }
    full += "}";
    half += "}";
    gnss::SpartnConfiguration spartn{};
    spartn.enable = 1;
    spartn.type   = 2;
    spartn.current_key_tow  = 1000;
    spartn.current_key_week = 2300;
    spartn.next_key_tow     = 2000;
    spartn.next_key_week    = 2301;
    for (int i = 0; i < 32; ++i)
        spartn.current_key[i] = spartn.next_key[i] = uint8_t(0x30 + i % 10);
    const auto spartnEntry = [](const std::string& current) {
        return std::string(R"({"0":{"Value":1},"1":{"Value":2},"2":{"Value":1000},"3":{"Value":2300},"4":{"Values":)") +
               current + R"(},"5":{"Value":2000},"6":{"Value":2301},"7":{"Values":)" + current + "}}";
    };

    filter::ReferencePosition reference{};
    reference.enable    = true;
    reference.latitude  = 45.5;
    reference.longitude = -93.25;
    reference.altitude  = 250.125;
    filter::RelPosConfiguration relpos{};
    relpos.source                   = 1;
    relpos.reference_frame_selector = filter::FilterReferenceFrame(2);
    relpos.reference_coordinates    = {0.12345678901234566, -1e-300, 12345.678901234567};
    gnss::SignalConfiguration signal{};
    signal.gps_enable = 1, signal.glonass_enable = 0, signal.galileo_enable = 1, signal.beidou_enable = 7;
    gnss::RtkDongleConfiguration rtkOn{}, rtkOff{};
    rtkOn.enable = 1;

    struct Row
    {
        const char*               name;
        norv::CompositeDescriptor command;
        std::string               entry;
        std::vector<uint8_t>      payload; // empty: refused with -24
    };
    const std::vector<Row> rows = {
        {"reference position", filter::ReferencePosition::DESCRIPTOR,
         R"({"0":{"Value":true},"1":{"Value":45.5},"2":{"Value":-93.25},"3":{"Value":250.125}})", write(reference)},
        {"reference position: bool only as boolean", filter::ReferencePosition::DESCRIPTOR,
         R"({"0":{"Value":1},"1":{"Value":45.5},"2":{"Value":-93.25},"3":{"Value":250.125}})", {}},
        {"relative position keeps doubles", filter::RelPosConfiguration::DESCRIPTOR,
         R"({"0":{"Value":1},"1":{"Value":2},"2":{"Values":{"0":0.12345678901234566,"1":-1e-300,"2":12345.678901234567}}})",
         write(relpos)},
        {"SPARTN with 32-byte keys", gnss::SpartnConfiguration::DESCRIPTOR, spartnEntry(full), write(spartn)},
        {"SPARTN with partial keys", gnss::SpartnConfiguration::DESCRIPTOR, spartnEntry(half), {}},
        {"signals without reserved", gnss::SignalConfiguration::DESCRIPTOR,
         R"({"0":{"Value":1},"1":{"Value":0},"2":{"Value":1},"3":{"Value":7}})", write(signal)},
        {"signals missing a constellation", gnss::SignalConfiguration::DESCRIPTOR,
         R"({"0":{"Value":1},"1":{"Value":0},"2":{"Value":1}})", {}},
        {"RTK dongle counts reserved by enable", gnss::RtkDongleConfiguration::DESCRIPTOR,
         R"({"0":{"Value":1},"1":{"Values":{"0":0}}})", write(rtkOn)},
        {"RTK dongle with more reserved than enable", gnss::RtkDongleConfiguration::DESCRIPTOR,
         R"({"0":{"Value":1},"1":{"Values":{"0":0,"1":0,"2":0}}})", {}},
        {"RTK dongle off", gnss::RtkDongleConfiguration::DESCRIPTOR, R"({"0":{"Value":0},"1":{"Values":[]}})",
         write(rtkOff)},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.name);
        const Document document = Document::parse(R"({"Settings":{")" + ImportConfig::commandKey(row.command) +
                                                   R"(":{"Config":)" + row.entry + "}}}");
        norv::CompositeResult             result;
        std::vector<std::vector<uint8_t>> payloads;
        forCommand(row.command, [&](auto tag) {
            std::vector<decltype(tag)> records;
            ImportConfig::readJson(document, result, records);
            for (const auto& r : records)
            {
                EXPECT_EQ(r.function, norv::FunctionSelector(0)); // entries carry no selector
                payloads.push_back(write(r));
            }
        });
        if (row.payload.empty())
        {
            EXPECT_TRUE(payloads.empty());
            EXPECT_EQ(result.results(),
                      (std::vector<Entry>{{norv::CmdResult(BAD_ENTRY), norv::DescriptorId(row.command)}}));
        }
        else
        {
            EXPECT_TRUE(result.empty());
            EXPECT_EQ(payloads, std::vector<std::vector<uint8_t>>{row.payload});
        }
    }
}

// The cache index of each row's value: its index parameters, big-endian.
TEST_F(ImportConfigTest, EntryIndexFollowsTheIndexParameters)
{
    struct Row
    {
        norv::CompositeDescriptor command;
        std::vector<uint8_t>      leading; // payload after the WRITE selector
        uint16_t                  index;
    };
    const std::vector<Row> rows = {
        {{0x01, 0x09}, {2}, 2},             // CommSpeed: port
        {{0x7F, 0x02}, {3}, 3},             // InterfaceControl: port
        {{0x0C, 0x0F}, {0x80}, 0x80},       // MessageFormat: desc_set
        {{0x0C, 0x11}, {0x82, 1}, 0x82},    // DatastreamControl: desc_set
        {{0x0C, 0x54}, {0x80, 0x04}, 0x8004}, // LowpassFilter: desc_set x 256 + field_desc
        {{0x0C, 0x2B}, {4}, 4},             // EventControl: instance
        {{0x0C, 0x2E}, {5}, 5},             // EventTrigger: instance
        {{0x0C, 0x2F}, {6}, 6},             // EventAction: instance
        {{0x0C, 0x41}, {3}, 3},             // GpioConfig: pin
        {{0x0C, 0x50}, {5}, 5},             // ImuLowpassFilter: target_descriptor
        {{0x0C, 0x52}, {2}, 2},             // SensorRange: sensor
        {{0x0D, 0x50}, {0, 3}, 3},          // AidingMeasurementEnable: aiding_source (u16)
        {{0x0D, 0x54}, {2}, 2},             // MultiAntennaOffset: receiver_id
        {{0x0D, 0x61}, {1}, 1},             // SpeedLeverArm: source
        {{0x13, 0x01}, {2, 1}, 2},          // FrameConfig: frame_id, not the rotation's form
        {{0x0C, 0x40}, {0, 1, 194, 0}, 0},  // UartBaudrate: none
        {{0x0E, 0x02}, {1, 2, 3, 4}, 0},    // SignalConfiguration: none
        {{0x0D, 0x26}, {1}, 0},             // ReferencePosition: none
    };
    for (const Row& row : rows)
    {
        uint8_t bytes[300] = {uint8_t(norv::FunctionSelector::WRITE)};
        std::memcpy(bytes + 1, row.leading.data(), row.leading.size());
        int index = -1;
        forCommand(row.command, [&](auto tag) {
            decltype(tag)       record{};
            velmora::Serializer in(static_cast<const uint8_t*>(bytes), sizeof(bytes));
            record.extract(in);
            index = Utility::ConfigCodec::entryIndexOf(record);
        });
        EXPECT_EQ(index, row.index) << std::hex << row.command.as_u16();
    }
}

// Files refused whole: the exact message, and the details as they were.
TEST_F(ImportConfigTest, RefusedFilesLeaveTheDetailsAlone)
{
    const std::string valid = R"({"Device":{"Name":"New","Model":"M"},"Settings":{}})";
    struct Row
    {
        std::string name;
        std::string content; // "fixture:KIND" for the Python writer, "-" for no file
        std::string message;
    };
    const std::string invalid = "The selected file may be empty. Please select a valid file.";
    const std::vector<Row> rows = {
        {"broken.json", "{\"Device\": ",
         ": it is not JSON (parse error at line 1, column 12: syntax error while parsing value - unexpected end of "
         "input; expected '[', '{', or a literal)."},
        {"empty.json", "", invalid},
        {"blank.json", " \n\t ", invalid},
        {"two.json", valid + valid,
         ": it is not JSON (parse error at line 1, column 52: syntax error while parsing value - unexpected '{'; "
         "expected end of input)."},
        {"anonymous.json", R"({"Settings":{"0C40":{"Config":{}}}})", "Error parsing file details."},
        {"numbered.json", R"({"Device":{"Name":"New","Model":"M","Serial":5}})", "Error parsing file details."},
        {"settings.JSON", valid, "Only JSON and binary files are supported for import."},
        // ": ..." names the file: "Could not import PATH: ...".
        {"text.bin", "not a dump", ": it does not start with a configuration header packet."},
        {"empty.bin", "", ": it is empty."},
        {"recording.bin", "fixture:dump-huge",
         ": its configuration is larger than 1 MiB or has no closing header within 1 MiB."},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.name);
        const std::string path = m_dir.file(row.name);
        if (row.content.rfind("fixture:", 0) == 0)
            fixture(row.content.substr(8), path);
        else if (row.content != "-")
            writeFile(path, row.content);

        Widget::ImportExportState::FileDetails details;
        details.filePath         = "old.json";
        details.fileName         = "old.json";
        details.deviceName       = "Old";
        details.deviceModel      = "OldModel";
        details.deviceSerial     = "OldSerial";
        details.deviceFirmware   = norv::FirmwareVersion(1000);
        details.legacyFormat     = true;
        details.binaryConfigSize = 7;
        details.fileContent      = Document{{"Device", {{"Name", "Old"}}}};
        const Widget::ImportExportState::FileDetails before = details;

        EXPECT_FALSE(ImportConfig::loadChosenFile(path, details));
        EXPECT_EQ(notifications(), std::vector<std::string>{row.message.rfind(": ", 0) == 0
                                                                ? "Could not import " + path + row.message
                                                                : row.message});
        EXPECT_EQ(details.filePath, before.filePath);
        EXPECT_EQ(details.fileName, before.fileName);
        EXPECT_EQ(details.deviceName, before.deviceName);
        EXPECT_EQ(details.deviceModel, before.deviceModel);
        EXPECT_EQ(details.deviceSerial, before.deviceSerial);
        EXPECT_EQ(details.deviceFirmware, before.deviceFirmware);
        EXPECT_EQ(details.legacyFormat, before.legacyFormat);
        EXPECT_EQ(details.binaryConfigSize, before.binaryConfigSize);
        EXPECT_EQ(details.fileContent, before.fileContent);
    }
}

TEST_F(ImportConfigTest, AcceptedFilesReadTheirIdentity)
{
    struct Row
    {
        std::string name, content, deviceName, deviceModel;
        bool        legacy;
    };
    const std::vector<Row> rows = {
        {"commented.json", "// saved by hand\n{\"Device\": /* unit */ {\"Name\": \"A\", \"Model\": \"B\"}}", "A",
         "B", false},
        {"a.jsonx", R"({"Device":{"Name":"Only"}})", "Only", "", false},
        {"both.json", R"({"Device":{"Name":"Now"},"document":{"metriscopeVersion":"1"},"device":{"name":"Then"}})",
         "Now", "", false},
        {"not-an-object.json", R"({"Device":5})", "", "", false},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.name);
        Widget::ImportExportState::FileDetails details;
        details.legacyFormat   = true;
        details.deviceSerial   = "stale";
        details.deviceFirmware = norv::FirmwareVersion(1000);
        ASSERT_TRUE(ImportConfig::loadChosenFile(writeFile(m_dir.file(row.name), row.content), details));
        EXPECT_EQ(details.fileName, row.name);
        EXPECT_EQ(details.deviceName, row.deviceName);
        EXPECT_EQ(details.deviceModel, row.deviceModel);
        EXPECT_EQ(details.deviceSerial, "");
        EXPECT_EQ(details.deviceFirmware, norv::FirmwareVersion());
        EXPECT_EQ(details.legacyFormat, row.legacy);
    }
    EXPECT_TRUE(notifications().empty());
}

// Entry-level faults of one command: each its own code, the rest still read.
TEST_F(ImportConfigTest, BadEntriesAreReportedOneByOne)
{
    const Document document = Document::parse(R"({"Settings":{
        "0C40":{"Config":[{"0":{"Value":9600}},{"0":{"Value":"fast"}},{"0":{"Value":19200}}]},
        "0109":{"Config":[]},
        "7F02":5,
        "0C11":{"commands":{}},
        "0C0F":{"commands":[7]},
        "0C3E":{"Description":"no entries"}
    }})");
    norv::CompositeResult result;
    std::vector<Entry>    expected;
    std::map<uint16_t, ImportConfig::ReadStatus> status;
    ImportConfig::readAllCommands(document, result, [&](const auto& records, ImportConfig::ReadStatus s) {
        using T                        = typename std::decay_t<decltype(records)>::value_type;
        status[T::DESCRIPTOR.as_u16()] = s;
    });
    const auto find = [&](uint8_t s, uint8_t f) {
        std::vector<int> codes;
        for (const Entry& e : result)
            if (e.descriptor.descriptor() == norv::CompositeDescriptor(s, f))
                codes.push_back(int(e.cmdResult));
        return codes;
    };
    // Two entries of one index: the last one is read, the earlier named.
    EXPECT_EQ(find(0x0C, 0x40), (std::vector<int>{BAD_ENTRY, DUPLICATE, READ}));
    EXPECT_EQ(find(0x01, 0x09), std::vector<int>{});          // an empty list: no entry at all
    EXPECT_EQ(status[0x0109], ImportConfig::ReadStatus::NotInFile); // decided by itself, not its neighbour
    EXPECT_EQ(find(0x7F, 0x02), std::vector<int>{BAD_ENTRY});
    EXPECT_EQ(find(0x0C, 0x11), std::vector<int>{BAD_ENTRY});
    EXPECT_EQ(find(0x0C, 0x0F), std::vector<int>{BAD_ENTRY});
    EXPECT_EQ(find(0x0C, 0x3E), std::vector<int>{BAD_ENTRY});
    EXPECT_EQ(status[0x7F02], ImportConfig::ReadStatus::ReadFailed);
    EXPECT_EQ(find(0x0C, 0x22), std::vector<int>{NOT_IN_FILE});
}

} // namespace

} // namespace import_config_test
