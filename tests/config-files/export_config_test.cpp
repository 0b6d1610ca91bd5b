// The export writer: the document a settings cache gives (read back by
// Python's json with the member order kept), the result of every command and
// entry, and what a failed export leaves on disk.
#include "config-files/export_config.h"
#include "config-files/config_records.h"

#include "app/file_system.h"
#include "app/state.h"
#include "device/mock_device.h"
#include "support/privileges.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/stat.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace {

using Widget::ExportConfig;
using Widget::ImportExportResult;
using Document = ExportConfig::Document;
namespace tnv  = norv::commands_tnv;
namespace fs   = std::filesystem;

const fs::path DESCRIPTORS = fs::path(TL_BINARY_DIR) / "bin/data/descriptors";

// The build's definition files as texts, for variants that lack or change
// one command.
std::vector<std::pair<std::string, std::string>> definitionTexts()
{
    // The files come in whatever order the directory iterator gives, which the standard leaves
    // open, so callers pick a document by its file name and not by its position.
    std::vector<std::pair<std::string, std::string>> docs;
    for (const auto& file : fs::directory_iterator(DESCRIPTORS))
    {
        std::string text;
        EXPECT_TRUE(Utility::FileSystem::readFile(file.path(), text));
        docs.emplace_back(file.path().filename().string(), text);
    }
    return docs;
}

// Applies `change` to the <field> element of the TNV set's field 0x40.
Utility::NorvDefinitions definitionsWithUartField(const std::function<void(std::string&, size_t, size_t)>& change)
{
    // The edit is made on texts read afresh for this call and bound by reference, so it reaches
    // the documents loaded below while the files on disk, which the other tests load, stay as they
    // are.
    auto docs = definitionTexts();
    for (auto& [name, text] : docs)
        if (name == "commands_tnv.xml")
        {
            // `begin` is the first character of the opening tag and `end` the first character of
            // `</field>`. A callback that inserts at `end` therefore adds a last child, and one
            // that removes the element has to go 8 characters further to take the closing tag
            // along.
            const size_t begin = text.find("<field id=\"0x40\"");
            const size_t end   = text.find("</field>", begin);
            EXPECT_NE(begin, std::string::npos);
            change(text, begin, end);
        }
    Utility::NorvDefinitions defs;
    std::string              error;
    EXPECT_TRUE(defs.loadDocuments(docs, &error)) << error;
    return defs;
}

using tltest::addDeviceCopy;

// Builds the name under which a command's entries stand in "Settings": set, then field, each as
// two upper-case hex digits. {0x0C, 0x2E} gives "0C2E". The entry index has no part in it, so all
// entries of one command share a key.
std::string exportKey(norv::CompositeDescriptor d)
{
    char key[8];
    std::snprintf(key, sizeof(key), "%02X%02X", d.descriptorSet, d.fieldDescriptor);
    return key;
}

// Returns what the script prints. The shell gets the script between single quotes, which leaves
// its double quotes and backslashes alone but means that the script itself must not contain a
// single quote. A script that stops with an error just yields less output, which the caller's
// comparisons then show.
std::string runPython(const std::string& script, const std::string& path)
{
    const std::string command = std::string(TL_PYTHON_PATH) + " -c '" + script + "' " + path;
    FILE*             pipe    = popen(command.c_str(), "r");
    if (!pipe)
        return {};
    std::string out;
    char        buffer[4096];
    while (size_t n = fread(buffer, 1, sizeof(buffer), pipe))
        out.append(buffer, n);
    // The pipe has been read to its end by now, so Python cannot be stuck on a full pipe while
    // pclose waits for it to exit.
    pclose(pipe);
    return out;
}

// Drops the result of the read, so a file that cannot be read has to show up in the comparison the
// caller makes with the text.
std::string fileText(const std::string& path)
{
    std::string text;
    Utility::FileSystem::readFile(path, text);
    return text;
}

// Gives each test its own folder, application state and export target. The state is also published
// through the global pointer for the length of a test, and the messages an export raises are read
// back from that same state.
class ExportConfigTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.ok());
        m_state = std::make_unique<Application::State>(m_dir.file("settings.json"));
        // The global has to be set before a test body exports anything, and TearDown clears it
        // before the state goes, so it never points at a destroyed object.
        g_application_state = m_state.get();
        std::string error;
        ASSERT_TRUE(m_state->norvDefinitions().loadFolder(DESCRIPTORS, &error)) << error;
        m_details.fileName = "config.json";
        m_details.filePath = m_dir.file("config.json");
    }
    void TearDown() override
    {
        g_application_state = nullptr;
        m_state.reset();
    }

    // Checks title and level here so that tests compare texts alone. Taking the messages also
    // empties the queue: a second call returns just those raised since the first, which
    // WholeFileFailures needs when it expects exactly one message twice in a row.
    std::vector<std::string> notifications()
    {
        std::vector<std::string> texts;
        for (const Widget::Message& m : m_state->notifications().take())
        {
            EXPECT_EQ(m.title, "Export Config");
            EXPECT_EQ(m.level, Widget::Message::Error);
            texts.push_back(m.text);
        }
        return texts;
    }

    tltest::TempDir                              m_dir;
    std::unique_ptr<Application::State>          m_state;
    Widget::ImportExportState::FileDetails       m_details;
};

// Runs one export with as much variety as possible and lets a second JSON implementation judge the
// file, so that a mistake shared by the writer and its own parser cannot hide. Member order
// counts, which is why the script keeps objects as lists of pairs.
TEST_F(ExportConfigTest, DocumentOfAFullCacheReadsBackInOrder)
{
    Device::MockNorvDevice device;
    device.updateDeviceInfo("Unit Name", "6284-4220", "6284.000123");
    // 1108 is expected in the file as "1.1.08": thousands, hundreds, then the last two digits with
    // their leading zero.
    device.features().deviceInfo.firmwareVersion = norv::FirmwareVersion(1108);
    device.features().deviceInfo.setOptions("5g, 8g");
    device.publishFeatures();

    Device::Config cache; // no device: every command is written
    tltest::fillExported(cache);
    // Two message formats: an array, lowest index first.
    for (uint8_t set : {0x82, 0x80})
    {
        // The set serves as salt as well. The pattern repeats every 7 bytes, and 0x80 and 0x82
        // leave remainders 2 and 4, so the two records differ from each other and from index 0.
        // 0x82 is stored first, so the ascending order in the file cannot come from insertion
        // order.
        tnv::MessageFormat format = tltest::offsetRecord<tnv::MessageFormat>(set);
        format.desc_set           = set;
        addDeviceCopy(cache, set, format);
    }
    // Three triggers of which the middle one has no device copy.
    for (uint8_t i : {1, 2, 3})
    {
        tnv::EventTrigger trigger = tltest::offsetRecord<tnv::EventTrigger>(i);
        trigger.instance          = i;
        // Same record, but flagged as not held by the device. The export has to report this entry
        // as missing and still write instance 3 after it.
        if (i == 2)
            cache.setConfig(trigger.DESCRIPTOR_SET, trigger.FIELD_DESCRIPTOR, i,
                            Device::Config::ConfigDataState(trigger, false));
        else
            addDeviceCopy(cache, i, trigger);
    }

    // The header members have to be in the content before the export writes the file. The export
    // then adds "Settings" behind them, which gives the root order checked below.
    ExportConfig::writeDetailsToFile(device, m_details.fileContent);
    norv::CompositeResult result = ExportConfig::beginJsonExport(m_details, &cache);

    // One result per entry in export order: all written but the middle trigger.
    size_t written = 0;
    // The loop alone would pass on an empty result, so the successes are counted too: 73 + 2 + 2 =
    // 77, with the middle trigger as the 78th entry.
    for (const auto& e : result)
    {
        if (e.descriptor == norv::DescriptorId(0x0C, 0x2E, 2))
            EXPECT_EQ(e.cmdResult, ImportExportResult::STATUS_USER_NO_ENTRY);
        else
        {
            EXPECT_EQ(e.cmdResult, ImportExportResult::STATUS_USER_WRITE_SUCCESS) << e.descriptor.value;
            ++written;
        }
    }
    EXPECT_EQ(written, 73u + 2 + 2); // formats 0x80 and 0x82 besides index 0, triggers 1 and 3 besides 0
    EXPECT_TRUE(notifications().empty());

    // The command table itself supplies the expected order. A command counts once here however
    // many entries it has, and the trailing comma matches the one the script adds to its
    // "settings" line.
    std::string expectedKeys;
    for (const Widget::ConfigFileCommand& c : Widget::CONFIG_FILE_COMMANDS)
        if (!(c.flags & Widget::CONFIG_IMPORT_ONLY))
            expectedKeys += exportKey(c.descriptor) + ",";

    // Each print starts with a one-word label, by which the output is split up again below. With
    // the pairs hook an object arrives as a list of tuples and an array as a list of lists, so
    // `kind` tells them apart by the first element.
    const std::string script = R"PY(
import json, sys
text = open(sys.argv[1]).read()
doc = json.loads(text, object_pairs_hook=lambda pairs: pairs)
d = dict(doc)
def keys(pairs): return ",".join(k for k, _ in pairs)
print("root", keys(doc))
print("document", keys(d["Document"]))
print("device", keys(d["Device"]), dict(d["Device"])["Firmware"], dict(d["Device"])["Options"])
print("versions", dict(d["Software Version"])["Patch"], dict(d["NORV SDK Version"])["Major"])
print("settings", keys(d["Settings"]) + ",")
s = dict(d["Settings"])
def kind(c): return "object" if c and isinstance(c[0], tuple) else "array"
print("uart", kind(dict(s["0C40"])["Config"]), keys(s["0C40"]))
formats = dict(s["0C0F"])["Config"]
print("formats", len(formats), [dict(dict(f)["0"])["Value"] for f in formats])
print("triggers", len(dict(s["0C2E"])["Config"]))
print("indent", text.startswith("{\n    \"Document\": {\n        \"Version\": 1,"), text.endswith("}\n"), text.endswith("\n\n"))
)PY";
    std::string out = runPython(script, m_details.filePath);
    std::istringstream lines(out);
    std::string        line;
    std::map<std::string, std::string> seen;
    // The first blank ends the label and the rest of the line is the value. A label that was never
    // printed reads as an empty string from the map and fails its comparison.
    while (std::getline(lines, line))
        seen[line.substr(0, line.find(' '))] = line.substr(line.find(' ') + 1);
    EXPECT_EQ(seen["root"], "Document,Software Version,NORV SDK Version,Device,Settings") << out;
    EXPECT_EQ(seen["document"], "Version,Creation Date");
    EXPECT_EQ(seen["device"], "Name,Model,Serial,Firmware,Options 1.1.08 5g, 8g");
    EXPECT_EQ(seen["versions"], "1 3");
    EXPECT_EQ(seen["settings"], expectedKeys);
    EXPECT_EQ(seen["uart"], "object Description,Config");
    // For index 0 the set is payload byte 1, so its value is 1 + (1 * 3) % 7 = 4. The others are
    // 0x80 = 128 and 0x82 = 130, now in ascending order.
    EXPECT_EQ(seen["formats"], "3 [4, 128, 130]"); // index 0 holds the offset pattern
    EXPECT_EQ(seen["triggers"], "3"); // instances 0, 1 and 3
    EXPECT_EQ(seen["indent"], "True True False");
}

TEST_F(ExportConfigTest, EmptyAndFailingCachesAndMissingDefinitions)
{
    // Empty cache: no result entries, no "Settings".
    Device::Config empty;
    norv::CompositeResult none = ExportConfig::beginJsonExport(m_details, &empty);
    EXPECT_TRUE(none.empty());
    EXPECT_FALSE(ImportExportResult::anyErrors(none));
    EXPECT_EQ(fileText(m_details.filePath), "{}\n");

    // Every entry fails: "Settings" stays as an empty object.
    Device::Config failing;
    // This entry goes in first yet is expected last in the result: results follow the export's
    // command order, not the order of insertion or of descriptor values.
    failing.setConfig(0x0C, 0x40, 0, Device::Config::ConfigDataState(tnv::UartBaudrate{}, false));
    // A device copy of another record type.
    failing.setConfig(0x0C, 0x3E, 0, Device::Config::ConfigDataState(tnv::UartBaudrate{}, true));
    tnv::MessageFormat tooMany{};
    // The count is more than the record can write, so the entry exists but cannot be turned into a
    // payload. That is reported as a failed write, unlike the two entries without a usable device
    // copy, which count as absent.
    tooMany.num_descriptors = 83;
    failing.setConfig(0x0C, 0x0F, 0x80, Device::Config::ConfigDataState(tooMany, true));
    norv::CompositeResult failed = ExportConfig::beginJsonExport(m_details, &failing);
    ASSERT_EQ(failed.size(), 3u);
    EXPECT_EQ(failed[0], (norv::CompositeResult::Entry{ImportExportResult::STATUS_USER_NO_ENTRY,
                                                       norv::DescriptorId(0x0C, 0x3E, 0)}));
    EXPECT_EQ(failed[1], (norv::CompositeResult::Entry{ImportExportResult::STATUS_USER_WRITE_FAILED,
                                                       norv::DescriptorId(0x0C, 0x0F, 0x80)}));
    EXPECT_EQ(failed[2], (norv::CompositeResult::Entry{ImportExportResult::STATUS_USER_NO_ENTRY,
                                                       norv::DescriptorId(0x0C, 0x40, 0)}));
    EXPECT_TRUE(ImportExportResult::anyErrors(failed));
    // An object without members here, against no "Settings" at all for the empty cache: the member
    // appears once there is something to attempt, even if nothing succeeds.
    EXPECT_EQ(fileText(m_details.filePath), "{\n    \"Settings\": {}\n}\n");

    // Definitions lacking UartBaudrate: -14 for it alone; listing three
    // parameters for it: -23.
    Device::Config cache;
    addDeviceCopy(cache, 0, tnv::UartBaudrate{});
    addDeviceCopy(cache, 0, tnv::PpsSource{});
    // The length e + 8 - b runs from the opening tag through the 8 characters of `</field>`, so
    // the document stays well formed without the element.
    const auto withoutUart = definitionsWithUartField([](std::string& t, size_t b, size_t e) { t.erase(b, e + 8 - b); });
    norv::CompositeResult noDefinition = ExportConfig::beginJsonExport(m_details, &cache, withoutUart);
    ASSERT_EQ(noDefinition.size(), 2u);
    EXPECT_EQ(noDefinition[0], (norv::CompositeResult::Entry{ImportExportResult::STATUS_USER_WRITE_SUCCESS,
                                                             norv::DescriptorId(0x0C, 0x28, 0)}));
    EXPECT_EQ(noDefinition[1], (norv::CompositeResult::Entry{ImportExportResult::STATUS_USER_NO_DEFINITION,
                                                             norv::DescriptorId(0x0C, 0x40, 0)}));
    // The extra element goes in just before the closing tag and becomes the third parameter, one
    // more than the record has. The definitions still load, and the mismatch shows only when the
    // entry is exported.
    const auto threeParams = definitionsWithUartField(
        [](std::string& t, size_t, size_t e) { t.insert(e, "<param name=\"extra\" type=\"u8\"/>"); });
    norv::CompositeResult wrongCount = ExportConfig::beginJsonExport(m_details, &cache, threeParams);
    ASSERT_EQ(wrongCount.size(), 2u);
    EXPECT_EQ(wrongCount[1].cmdResult, ImportExportResult::STATUS_USER_WRITE_FAILED);
    // A failed entry must not leave its key behind, not even with an empty value, while the
    // command beside it is still written.
    EXPECT_EQ(fileText(m_details.filePath).find("0C40"), std::string::npos);
    EXPECT_TRUE(notifications().empty());
}

// The same details exported twice: the second file holds the second cache only.
TEST_F(ExportConfigTest, ExportingTwiceWritesOnlyTheSecondCache)
{
    auto format = [](uint8_t set) {
        tnv::MessageFormat f{};
        f.desc_set = set;
        return f;
    };
    Device::Config first;
    addDeviceCopy(first, 0x80, format(0x80));
    addDeviceCopy(first, 0x82, format(0x82));
    addDeviceCopy(first, 0, tnv::PpsSource{});
    ASSERT_EQ(ExportConfig::beginJsonExport(m_details, &first).size(), 3u);
    // Two entries make "Config" an array. The content also stays in the details after the export,
    // so the second export starts from a document that still holds the first one's settings.
    EXPECT_TRUE(m_details.fileContent["Settings"]["0C0F"]["Config"].is_array());

    Device::Config second;
    addDeviceCopy(second, 0x81, format(0x81));
    ASSERT_EQ(ExportConfig::beginJsonExport(m_details, &second).size(), 1u);
    const Document written = Document::parse(fileText(m_details.filePath));
    // One entry makes "Config" an object again. An array here, or the key 0C28 below, would mean
    // that settings of the first export had survived into the second.
    EXPECT_TRUE(written["Settings"]["0C0F"]["Config"].is_object());
    EXPECT_EQ(written["Settings"]["0C0F"]["Config"]["0"]["Value"], 0x81);
    EXPECT_FALSE(written["Settings"].contains("0C28"));
}

// A device's cache: unsupported commands stay out silently, except the
// baud-rate command that CommSpeed replaces when the device does not list it.
TEST_F(ExportConfigTest, CommandsTheDeviceLacks)
{
    Device::MockNorvDevice device;
    Device::Config         cache(&device);
    addDeviceCopy(cache, 0, tnv::PpsSource{});
    addDeviceCopy(cache, 0, tnv::AccelBias{});
    addDeviceCopy(cache, 0, tnv::UartBaudrate{});
    // Set after the cache was filled, so all three records are stored and it is the export that
    // sorts them out. AccelBias (0C37) vanishes without a result entry, whereas the baud rate gets
    // one saying it is not supported.
    device.features().supportedDescriptors = {{0x01, 0x09}, {0x0C, 0x28}};
    norv::CompositeResult result = ExportConfig::beginJsonExport(m_details, &cache);
    ASSERT_EQ(result.size(), 2u);
    EXPECT_EQ(result[0], (norv::CompositeResult::Entry{ImportExportResult::STATUS_USER_WRITE_SUCCESS,
                                                       norv::DescriptorId(0x0C, 0x28, 0)}));
    EXPECT_EQ(result[1], (norv::CompositeResult::Entry{ImportExportResult::STATUS_USER_NOT_SUPPORTED,
                                                       norv::DescriptorId(0x0C, 0x40, 0)}));
    // Once the device lists the baud-rate command too, its result entry disappears, but the
    // command is still left out of the file. The single result left is that of 0C28.
    device.features().supportedDescriptors.insert({0x0C, 0x40});
    result = ExportConfig::beginJsonExport(m_details, &cache);
    ASSERT_EQ(result.size(), 1u);
    const std::string text = fileText(m_details.filePath);
    EXPECT_NE(text.find("0C28"), std::string::npos);
    EXPECT_EQ(text.find("0C40"), std::string::npos);
    EXPECT_EQ(text.find("0C37"), std::string::npos);
}

// Calls the per-entry function directly with a target that already holds a string, which has no
// room for an entry's members. The three commands fail with a code each instead of throwing, and
// the code depends on the command.
TEST_F(ExportConfigTest, EntryObjectsOfAnotherKindAreRefused)
{
    Device::Config cache;
    addDeviceCopy(cache, 0, tnv::UartBaudrate{});
    addDeviceCopy(cache, 0, norv::commands_filter::SensorToVehicleOffset{});
    addDeviceCopy(cache, 0, norv::commands_gnss::SignalConfiguration{});
    const auto& defs = m_state->norvDefinitions();
    // Dereferences the lookup at once, so it may be used only for fields that the loaded
    // definitions contain.
    auto        def  = [&](uint8_t set, uint8_t field) { return *defs.findField(set, field, false, false); };
    Document    text = "text";
    EXPECT_EQ(ExportConfig::exportField<tnv::UartBaudrate>(&cache, text, 0, def(0x0C, 0x40)),
              ImportExportResult::STATUS_USER_WRITE_FAILED);
    EXPECT_EQ(ExportConfig::exportField<norv::commands_filter::SensorToVehicleOffset>(&cache, text, 0, def(0x0D, 0x12)),
              ImportExportResult::STATUS_USER_WRITE_FAILED);
    EXPECT_EQ(ExportConfig::exportField<norv::commands_gnss::SignalConfiguration>(&cache, text, 0, def(0x0E, 0x02)),
              ImportExportResult::STATUS_USER_JSON_ERROR);
    // The cache holds index 0 alone, so index 1 is missing. The target has to stay null: a lookup
    // that fails must not leave an empty object behind.
    Document entry;
    EXPECT_EQ(ExportConfig::exportField<tnv::UartBaudrate>(&cache, entry, 1, def(0x0C, 0x40)),
              ImportExportResult::STATUS_USER_NO_ENTRY);
    EXPECT_TRUE(entry.is_null());
}

TEST_F(ExportConfigTest, AFailedWriteKeepsTheOldFile)
{
    const std::string old = "old bytes\n";
    {
        // The unnamed stream is destroyed at the end of this statement, which flushes and closes
        // the file before the export starts.
        std::ofstream(m_details.filePath) << old;
    }
    Device::Config cache;
    tltest::fillExported(cache);

    // A file-size limit far below the document (SIGXFSZ left as it is).
    struct rlimit saved;
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
    struct rlimit limited = saved;
    // Lowers the soft limit alone. The hard limit stays, so even an unprivileged process can raise
    // the soft one again afterwards.
    limited.rlim_cur      = 4096;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &limited), 0);
    // Writing past the limit raises SIGXFSZ, whose default action ends the process. The export has
    // to prevent that itself and turn the failure into an error result.
    norv::CompositeResult result = ExportConfig::beginJsonExport(m_details, &cache);
    // Restored before the first ASSERT, since a failed ASSERT leaves the function and would pass
    // the limit on to later tests in this process.
    setrlimit(RLIMIT_FSIZE, &saved);

    // A failure of the whole file replaces the per-command results by one entry with a default
    // descriptor, even though the commands themselves had been converted.
    ASSERT_EQ(result.size(), 1u);
    EXPECT_EQ(result[0], (norv::CompositeResult::Entry{norv::CmdResult::STATUS_ERROR, norv::DescriptorId()}));
    EXPECT_FALSE(ImportExportResult::anyErrors(result)); // callers test for (-6, 0) themselves
    EXPECT_EQ(notifications(), std::vector<std::string>{"Failed to write to the file\ncannot write " +
                                                        m_details.filePath + ": File too large"});
    EXPECT_EQ(fileText(m_details.filePath), old);
    // Counts what lies in the folder besides the state's settings file. Just the old export may be
    // left.
    size_t files = 0;
    for (const auto& f : fs::directory_iterator(m_dir.path()))
        files += f.path().filename() != "settings.json";
    EXPECT_EQ(files, 1u) << "the temporary file is removed";

    // Without the limit the same export replaces the file.
    result = ExportConfig::beginJsonExport(m_details, &cache);
    EXPECT_EQ(result.size(), 73u);
    EXPECT_NE(fileText(m_details.filePath), old);
}

// A folder the user may not write, over an earlier export the user may
// write, on a full disk (a file-size limit far below the document): the
// export fails by name and the earlier file stays byte for byte.
TEST_F(ExportConfigTest, AnExportIntoALockedFolderKeepsTheOldFile)
{
    Device::Config cache;
    tltest::fillExported(cache);
    const std::string folder = m_dir.file("locked");
    fs::create_directory(folder);
    m_details.filePath = folder + "/config.json";
    ASSERT_EQ(ExportConfig::beginJsonExport(m_details, &cache).size(), 73u);
    const std::string old = fileText(m_details.filePath);
    // Makes sure that the limit set below really would cut this document short. The file itself
    // stays writable, so an export that fell back to writing in place would truncate it and fail
    // the byte comparison.
    ASSERT_GT(old.size(), 4096u);
    ::chmod(m_details.filePath.c_str(), 0644);
    ::chmod(folder.c_str(), 0555);

    struct rlimit saved;
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
    struct rlimit limited = saved;
    limited.rlim_cur      = 4096;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &limited), 0);
    norv::CompositeResult result;
    // Permission bits do not bind a process with root's file capabilities, so without this wrapper
    // the locked folder would stop nothing in a test run as root.
    tltest::runWithoutFileCapabilities([&] { result = ExportConfig::beginJsonExport(m_details, &cache); });
    setrlimit(RLIMIT_FSIZE, &saved);
    ::chmod(folder.c_str(), 0755);

    ASSERT_EQ(result.size(), 1u);
    EXPECT_EQ(result[0], (norv::CompositeResult::Entry{norv::CmdResult::STATUS_ERROR, norv::DescriptorId()}));
    // The failure named is that of creating the new file beside the target, so the export gives up
    // before it touches the old one or meets the size limit.
    EXPECT_EQ(notifications(), std::vector<std::string>{"Failed to open the file for writing\ncannot create a file "
                                                        "beside " + m_details.filePath + ": Permission denied"});
    EXPECT_EQ(fileText(m_details.filePath), old);
    EXPECT_EQ(std::distance(fs::directory_iterator(folder), fs::directory_iterator()), 1);
}

// Where an export may go: an export can hold keys, so a new file is the
// user's alone and a private one stays private; a link is written through
// (a dangling one gets its target); a device is written in place or the
// failure named; a folder the user may not write is refused by name.
TEST_F(ExportConfigTest, ExportTargetsKeepModesLinksAndDevices)
{
    Device::Config cache;
    tltest::fillExported(cache);
    // Uses lstat so that a link is reported as a link and not as its target. A missing path gives
    // 0, which matches no file type.
    const auto modeOf = [](const std::string& path) {
        struct stat s {};
        return ::lstat(path.c_str(), &s) == 0 ? s.st_mode : mode_t(0);
    };
    std::ofstream(m_dir.file("private.json")) << "old";
    ::chmod(m_dir.file("private.json").c_str(), 0600);
    // 0640 differs from the 0600 expected of new files, so the link case shows that the target's
    // mode is kept and not merely set to the default.
    std::ofstream(m_dir.file("target.json")) << "old";
    ::chmod(m_dir.file("target.json").c_str(), 0640);
    // Both link targets are relative and thus resolve against the folder of the link, not the
    // working directory. "made.json" does not exist until the export creates it.
    fs::create_symlink("target.json", m_dir.file("link.json"));
    fs::create_symlink("made.json", m_dir.file("dangling.json"));
    fs::create_directory(m_dir.file("locked"));
    ::chmod(m_dir.file("locked").c_str(), 0555);
    struct Case
    {
        const char* what;
        std::string path;
        std::string written; // the file holding the export, "" for none
        mode_t      mode;
        std::string toast;
    };
    const Case cases[] = {
        {"0600 file", m_dir.file("private.json"), m_dir.file("private.json"), 0600, ""},
        {"new file", m_dir.file("new.json"), m_dir.file("new.json"), 0600, ""},
        {"link", m_dir.file("link.json"), m_dir.file("target.json"), 0640, ""},
        {"dangling link", m_dir.file("dangling.json"), m_dir.file("made.json"), 0600, ""},
        {"null device", "/dev/null", "", 0, ""},
        {"full device", "/dev/full", "", 0,
         "Failed to write to the file\ncannot write /dev/full: No space left on device"},
        {"unwritable folder", m_dir.file("locked/x.json"), "", 0,
         "Failed to open the file for writing\ncannot create a file beside " + m_dir.file("locked/x.json") +
             ": Permission denied"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        m_details.filePath = c.path;
        norv::CompositeResult result;
        tltest::runWithoutFileCapabilities([&] { result = ExportConfig::beginJsonExport(m_details, &cache); });
        // An empty toast marks a case that should succeed, with a result for each of the 73
        // exported commands. Otherwise one entry stands for the whole file.
        EXPECT_EQ(result.size(), c.toast.empty() ? 73u : 1u);
        EXPECT_EQ(notifications(), c.toast.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.toast});
        if (!c.written.empty())
        {
            EXPECT_TRUE(S_ISREG(modeOf(c.written)));
            // The mask drops the file-type bits, which the line above checks, and keeps the
            // permission bits with setuid, setgid and sticky.
            EXPECT_EQ(modeOf(c.written) & 07777, c.mode);
            EXPECT_TRUE(Document::parse(fileText(c.written)).contains("Settings"));
        }
    }
    // Replacing a path by renaming a new file onto it would turn a link or a device into a regular
    // file. These checks show that the export does not do so here.
    EXPECT_TRUE(S_ISLNK(modeOf(m_dir.file("link.json"))));
    EXPECT_TRUE(S_ISLNK(modeOf(m_dir.file("dangling.json"))));
    EXPECT_TRUE(S_ISCHR(modeOf("/dev/full")));
    EXPECT_FALSE(fs::exists(m_dir.file("locked/x.json")));
    ::chmod(m_dir.file("locked").c_str(), 0755);
}

TEST_F(ExportConfigTest, WholeFileFailures)
{
    Device::Config cache;
    addDeviceCopy(cache, 0, tnv::UartBaudrate{});
    Widget::ImportExportState::FileDetails unnamed;
    EXPECT_EQ(ExportConfig::beginJsonExport(unnamed, &cache).size(), 1u);
    EXPECT_EQ(notifications(), std::vector<std::string>{"Please choose an export destination and filename."});

    // The path leads through config.json, which is made a regular file just below. That is what
    // gives "Not a directory"; without the file the system would report a missing path.
    m_details.filePath = m_dir.file("config.json") + "/not-a-folder/x.json";
    {
        std::ofstream(m_dir.file("config.json")) << "a file, not a folder";
    }
    norv::CompositeResult result = ExportConfig::beginJsonExport(m_details, &cache);
    ASSERT_EQ(result.size(), 1u);
    EXPECT_EQ(result[0].cmdResult, norv::CmdResult::STATUS_ERROR);
    EXPECT_EQ(notifications(), std::vector<std::string>{"Failed to open the file for writing\ncannot create a file "
                                                        "beside " + m_details.filePath + ": Not a directory"});
}

// Needs no fixture, as these functions take all their input as arguments. The time zone is
// process-wide state, and tzset makes the new TZ value take effect before dates are formatted.
TEST(ExportConfigDetails, HeaderObjects)
{
    setenv("TZ", "UTC", 1);
    tzset();
    // Noon UTC of 30 December 2024 and 1 January 2021: the calendar year.
    EXPECT_EQ(Widget::formatCreationDate(1735560000), "Dec 30 2024 12:00:00 UTC");
    // The two dates catch a mix-up with the ISO week-based year: 30 December 2024 lies in week 1
    // of 2025, and 1 January 2021 in week 53 of 2020.
    EXPECT_EQ(Widget::formatCreationDate(1609502400), "Jan 01 2021 12:00:00 UTC");

    norv::DeviceInfo info;
    // Starts as a string to show that writeDetails replaces whatever the document held instead of
    // adding members to it.
    Document         doc = "replaced";
    ExportConfig::writeDetails(info, 1735560000, doc);
    // Never reported: blank, not a made-up "0.0.00".
    EXPECT_EQ(doc["Device"]["Firmware"], "");
    EXPECT_EQ(doc["Document"]["Creation Date"], "Dec 30 2024 12:00:00 UTC");
    EXPECT_EQ(doc["Software Version"], (Document{{"Major", 1}, {"Minor", 0}, {"Patch", 1}}));
}

} // namespace
