// The import selection tree without a device or a frame: node order, the
// nodes every read builds, the update pass against a feature list
// (placeholders, unsupported sets and commands), the linking of the four
// groups of alternative forms as one table, and which entries the import
// stores into a cache.
#include "config-files/import_selection.h"
#include "config-files/export_config.h"
#include "config-files/import_export_tables.h"

#include "device/config_bulk_fixture.h"

#include <gtest/gtest.h>

#include <cctype>
#include <map>
#include <set>

// The folder's test files compile as one unit: this file's names stay its own.
namespace import_tree_test {

namespace {

using Widget::CommandState;
using Widget::FieldConfigState;
using Widget::FieldState;
using Widget::ImportSelection;
using Entry    = norv::CompositeResult::Entry;
using Document = Widget::ImportConfig::Document;
namespace fs   = std::filesystem;

// The folder lies in the build output, so the definition files must have been put there before the
// tests run; SetUp fails when they cannot be loaded.
const fs::path DESCRIPTORS = fs::path(TL_BINARY_DIR) / "bin/data/descriptors";

// Written as {descriptor set, field}. These are the members of the four linked groups: the two
// port speeds, the three TNV transforms, the three filter rotations and the two low-pass filters.
// The first of each group as listed here is the form the tests expect to be selected when the file
// holds several.
constexpr norv::CompositeDescriptor COMM_SPEED{0x01, 0x09}, UART_BAUDRATE{0x0C, 0x40}, TNV_EULER{0x0C, 0x31},
    TNV_QUATERNION{0x0C, 0x32}, TNV_DCM{0x0C, 0x33}, FILTER_EULER{0x0D, 0x11}, FILTER_QUATERNION{0x0D, 0x4F},
    FILTER_DCM{0x0D, 0x4E}, LOWPASS{0x0C, 0x54}, IMU_LOWPASS{0x0C, 0x50};

// Uses the import's own key function, so an edit of a test document hits the key the reader will
// look up. A key spelled by hand that matched nothing would make an erase do nothing without any
// error.
std::string key(norv::CompositeDescriptor d)
{
    return Widget::ImportConfig::commandKey(d);
}

// A value a device would hold: the generated one, with the RTK dongle's
// count of reserved bytes within its array.
template<class T>
T deviceRecord(uint16_t index)
{
    T record = cfgtest::recordFor<T>(index);
    // Has to be if constexpr: the branch is dropped at compile time for other record types, which
    // need not have an enable member.
    if constexpr (std::is_same_v<T, norv::commands_gnss::RtkDongleConfiguration>)
        record.enable = 2;
    return record;
}

// Every instance the features name, as read from a device.
void fillCache(Device::Config& cache, const norv::DeviceFeatures& features)
{
    // The tag carries a type and nothing else: the lambda reads T from it and does not touch the
    // pointer's value.
    cfgtest::forEachSetting([&](auto* tag) {
        using T        = std::remove_pointer_t<decltype(tag)>;
        // Cursor and result in one: each successful getConfigIndex call leaves the next instance
        // in it, and the loop ends when the call returns false. It is declared inside the lambda
        // so that every setting type starts from the beginning again.
        uint16_t index = 0xFFFF;
        while (Device::getConfigIndex(&features, T::DESCRIPTOR, index))
            cache.setConfig(T::DESCRIPTOR_SET, T::FIELD_DESCRIPTOR, index,
                            Device::Config::ConfigDataState(std::any(deviceRecord<T>(index)), true));
    });
}

// GoogleTest builds a new fixture for each test, so a test may change its selection freely.
// Features, cache and document are made to agree with each other, which is why tests that need a
// mismatch work on copies of them.
class ImportTree : public ::testing::Test
{
protected:
    // The steps depend on each other: the cache is filled from the features and the document is
    // exported from the cache, so neither can be made earlier. A fatal failure here makes
    // GoogleTest skip the test body.
    void SetUp() override
    {
        std::string error;
        ASSERT_TRUE(app.state->norvDefinitions().loadFolder(DESCRIPTORS, &error)) << error;
        cfgtest::fillFeatures(features);
        // JSON files carry no aiding commands: this device has none.
        for (auto it = features.supportedDescriptors.begin(); it != features.supportedDescriptors.end();)
            it = it->descriptorSet == 0x13 ? features.supportedDescriptors.erase(it) : std::next(it);
        // Must come after the removal above, because fillCache walks the features to decide which
        // instances to create.
        fillCache(cache, features);
        // The file of such a device: every exported command.
        norv::CompositeResult written;
        Widget::ExportConfig::startExport(Widget::ConfigFileTable{}, &cache, written, document);
        document["Device"] = {{"Name", "test"}};
        // The tests index the Settings object with operator[], which on a JSON object silently
        // creates a missing key. Checking here turns an empty export into a failure at its source.
        ASSERT_TRUE(document.contains("Settings"));
    }

    // The document without the commands named.
    Document without(std::initializer_list<norv::CompositeDescriptor> commands) const
    {
        Document d = document;
        for (norv::CompositeDescriptor c : commands)
            d["Settings"].erase(key(c));
        return d;
    }

    // Read and checked against the features.
    void load(const Document& d, const norv::DeviceFeatures* f)
    {
        // A fatal assertion returns from load alone; the calling test carries on with its next
        // statement.
        ASSERT_TRUE(selection.readFromJson(d));
        // Issues are cleared between reading and checking, so the warning lists the tests compare
        // come from the check that follows and not from an earlier load. Read failures outlast
        // this step: the read failure test loads through here and still finds them.
        selection.state.clearAllIssues();
        selection.updateCommandStates(f);
    }

    FieldState& node(norv::CompositeDescriptor d)
    {
        FieldState* n = selection.state.find(d);
        EXPECT_NE(n, nullptr) << key(d);
        // A reference has to be returned even after the failed expectation, so a miss yields this
        // dummy node. It is static and therefore shared by later misses too.
        static FieldState none(0, 0);
        return n ? *n : none;
    }

    // Declared first, so it is constructed before the members below and destroyed after them.
    devtest::AppState    app;
    norv::DeviceFeatures features;
    Device::Config       cache;
    Document             document;
    ImportSelection      selection;
};

TEST_F(ImportTree, EntriesKeepIndexOrderAndReplaceOnlyWhenAsked)
{
    FieldState command(0x0C, 0x41);
    // Added out of order on purpose: 5, 1, 3 must come out as 1, 3, 5.
    for (uint16_t index : {5, 1, 3})
        command.emplace(std::make_unique<FieldConfigState>(std::any(int(index)), "e", index), true);
    std::vector<uint16_t> order;
    for (const auto& e : command.entries())
        order.push_back(e->index());
    EXPECT_EQ(order, (std::vector<uint16_t>{1, 3, 5}));

    // This pointer is kept across both emplace calls below, to show that a replacement changes the
    // entry's content in place and leaves pointers to it valid.
    FieldConfigState* three = command.find(3);
    // With false, an entry already present for the index wins: the value stays 3 and the new
    // object is discarded.
    command.emplace(std::make_unique<FieldConfigState>(std::any(33), "kept?", 3), false);
    EXPECT_EQ(std::any_cast<int>(three->value()), 3);
    auto replacement = std::make_unique<FieldConfigState>(std::any(34), "new", 3);
    // The status is set so that the checks below can tell that it moves over together with the
    // value and the name.
    replacement->addStatusCode(CommandState::STATUS_IN_FILE);
    EXPECT_EQ(&command.emplace(std::move(replacement), true), three); // the node stays where it was
    EXPECT_EQ(std::any_cast<int>(three->value()), 34);
    EXPECT_EQ(three->name(), "new");
    EXPECT_EQ(three->statusCode(), CommandState::STATUS_IN_FILE);
    // Five emplace calls but three distinct indexes: a duplicate index does not add an entry.
    EXPECT_EQ(command.entries().size(), 3u);
}

// The tree's shape does not depend on the file: commands the file lacks or cannot supply still get
// a node, and their status tells the cases apart.
TEST_F(ImportTree, EveryReadBuildsAllSeventyFiveCommandNodes)
{
    struct Case
    {
        const char* name;
        Document    document;
        uint8_t     uartStatus; // status of the UartBaudrate node after the read
    };
    Document broken = document;
    broken["Settings"][key(UART_BAUDRATE)]["Config"] = 7; // not an entry object
    const Case cases[] = {
        {"the whole file", document, 0},
        {"no settings", Document{{"Device", {{"Name", "x"}}}}, CommandState::STATUS_NOT_IN_FILE},
        {"an empty settings object", Document{{"Settings", Document::object()}}, CommandState::STATUS_NOT_IN_FILE},
        {"an unreadable entry", broken, CommandState::STATUS_READ_FAILED},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // A file without settings still counts as read. The same selection is read once per case,
        // so an unchanged count of 75 also shows that a read replaces the former nodes and does
        // not add to them.
        ASSERT_TRUE(selection.readFromJson(c.document));
        EXPECT_EQ(selection.state.commandCount(), 75u);
        std::vector<int> sets;
        for (const auto& s : selection.state.sets())
            sets.push_back(s->descriptorSet());
        // The sets come in ascending order, and 0x13 is among them although the document holds no
        // command of that set.
        EXPECT_EQ(sets, (std::vector<int>{0x01, 0x0C, 0x0D, 0x0E, 0x13, 0x7F}));
        EXPECT_EQ(node(UART_BAUDRATE).statusCode(), c.uartStatus);
    }
}

// Each setting has one name on both pages: the tree's node, the issue rows
// and toasts, in its display form (no bare identifier of the definitions).
TEST_F(ImportTree, EverySettingIsNamedOneWayOnBothPages)
{
    ASSERT_TRUE(selection.readFromJson(document));
    const Utility::NorvDefinitions& definitions = app.state->norvDefinitions();
    for (const Widget::ConfigFileCommand& c : Widget::CONFIG_FILE_COMMANDS)
    {
        const std::string name = node(c.descriptor).name();
        SCOPED_TRACE(key(c.descriptor) + " " + name);
        // Index 0 asks for the command's name without an instance label, which is what the tree
        // node carries.
        EXPECT_EQ(name, Widget::issueCommandName(norv::DescriptorId(c.descriptor, 0), definitions));
        EXPECT_EQ(name, Widget::settingDisplayName(c.descriptor, definitions));
        ASSERT_FALSE(name.empty());
        EXPECT_EQ(name.find('_'), std::string::npos);
        // The cast is needed because std::isupper is undefined for negative char values.
        EXPECT_TRUE(std::isupper(static_cast<unsigned char>(name[0])));
    }
    // The loop above compares the naming functions with each other and would not notice if they
    // changed together; these literals pin the actual text.
    const std::map<norv::CompositeDescriptor, std::string> names = {
        {{0x0E, 0x10}, "Rtk Dongle Configuration"},
        {{0x0E, 0x02}, "Signal Configuration"},
        {{0x0E, 0x20}, "SPARTN Configuration"},
        {{0x0D, 0x42}, "Magnetometer Noise Standard Deviation"}, // a display name already
        {LOWPASS, "Low-Pass Anti-Aliasing Filter"},
    };
    for (const auto& [descriptor, name] : names)
        EXPECT_EQ(node(descriptor).name(), name) << key(descriptor);
}

TEST_F(ImportTree, PlaceholdersAreDisabledAndListedAsNotInFile)
{
    // The file holds CommSpeed of port 1 only; the device has ports 1 and 2.
    Document d = document;
    // Copied out first, since the next line overwrites the array it belongs to.
    const Document first = d["Settings"][key(COMM_SPEED)]["Config"][0];
    // Config becomes a single object here and no longer an array; the reader takes that as one
    // entry.
    d["Settings"][key(COMM_SPEED)]["Config"] = first;
    load(d, &features);
    FieldState& speed = node(COMM_SPEED);
    // Guards the indexing below: one entry read for port 1 plus one placeholder for port 2, in
    // index order.
    ASSERT_EQ(speed.entries().size(), 2u);
    const FieldConfigState& read        = *speed.entries()[0];
    const FieldConfigState& placeholder = *speed.entries()[1];
    EXPECT_EQ(read.index(), 1);
    EXPECT_TRUE(read.shown() && read.enabled() && read.nodeCheckbox.allSelected());
    EXPECT_EQ(placeholder.index(), 2);
    EXPECT_TRUE(placeholder.isPlaceholder());
    EXPECT_EQ(placeholder.statusCode(), CommandState::STATUS_NOT_IN_FILE);
    EXPECT_TRUE(placeholder.shown());
    EXPECT_FALSE(placeholder.enabled() || placeholder.nodeCheckbox.anySelected());
    const std::string label = Widget::getSelectorLabel(norv::DescriptorId(COMM_SPEED, 2));
    // Compares the whole list, so a warning for port 1 or for another command would fail as well.
    EXPECT_EQ(selection.state.notInFileWarnings,
              (std::vector<std::string>{Widget::entryWarningText(speed.name(), label)}));
    EXPECT_TRUE(selection.state.notSupportedWarnings.empty());
}

TEST_F(ImportTree, UnsupportedSetsAndCommandsAreHiddenAndNamed)
{
    norv::DeviceFeatures reduced = features;
    for (auto it = reduced.supportedDescriptors.begin(); it != reduced.supportedDescriptors.end();)
        it = it->descriptorSet == 0x0E ? reduced.supportedDescriptors.erase(it) : std::next(it);
    // Removes one command from a set that stays supported, to show that hiding works per command
    // too; AccelBias of the same set is the counterpart that must stay visible.
    reduced.supportedDescriptors.erase(norv::commands_tnv::GyroBias::DESCRIPTOR);
    load(document, &reduced);
    // The cast picks the lookup of a set node, as opposed to the lookup of a command by its
    // composite descriptor.
    EXPECT_FALSE(selection.state.find(uint8_t(0x0E))->shown());
    EXPECT_FALSE(node(norv::commands_tnv::GyroBias::DESCRIPTOR).shown());
    EXPECT_TRUE(node(norv::commands_tnv::AccelBias::DESCRIPTOR).shown());
    std::set<std::string> warned(selection.state.notSupportedWarnings.begin(),
                                 selection.state.notSupportedWarnings.end());
    for (norv::CompositeDescriptor d : {norv::commands_tnv::GyroBias::DESCRIPTOR,
                                        norv::commands_gnss::SignalConfiguration::DESCRIPTOR,
                                        norv::commands_gnss::SpartnConfiguration::DESCRIPTOR})
        EXPECT_EQ(warned.count(node(d).name()), 1u) << key(d);
    // An unsupported command is reported in one list: the file holds it, so it must not turn up as
    // missing from the file.
    EXPECT_TRUE(selection.state.notInFileWarnings.empty());

    // A device that lists nothing: every set hidden, nothing to import.
    norv::DeviceFeatures none;
    // Read again so that the second check starts from a fresh tree and not from nodes the reduced
    // features have already hidden.
    ASSERT_TRUE(selection.readFromJson(document));
    EXPECT_FALSE(selection.updateCommandStates(&none).allAck());
    EXPECT_FALSE(selection.importable());
    EXPECT_EQ(app.notifications().back().text, "Could not parse the selected file.");
}

TEST_F(ImportTree, AlternativeFormsAreLinkedAsOneTable)
{
    // Per member: shown, enabled, fully selected after the check.
    struct Member
    {
        norv::CompositeDescriptor command;
        bool                      shown, enabled, selected;
    };
    struct Case
    {
        const char*                               name;
        std::vector<norv::CompositeDescriptor>    absent;      // taken out of the file
        std::vector<norv::CompositeDescriptor>    unsupported; // taken out of the features
        std::vector<Member>                       members;
    };
    // Hiding depends on whether another form can be read. With the DCM form alone in the file, the
    // Euler and quaternion placeholders are hidden and DCM is selected; with no form in the file
    // nothing can stand in for them, so all three placeholders stay visible but disabled.
    const Case cases[] = {
        {"CommSpeed and UartBaudrate", {}, {}, {{COMM_SPEED, true, true, true}, {UART_BAUDRATE, true, true, false}}},
        {"without CommSpeed support", {}, {COMM_SPEED}, {{COMM_SPEED, false, false, false},
                                                           {UART_BAUDRATE, true, true, true}}},
        {"all forms in the file", {}, {}, {{TNV_EULER, true, true, true}, {TNV_QUATERNION, true, true, false},
                                           {TNV_DCM, true, true, false}, {FILTER_EULER, true, true, true},
                                           {FILTER_QUATERNION, true, true, false}, {FILTER_DCM, true, true, false},
                                           {LOWPASS, true, true, true}, {IMU_LOWPASS, true, true, false}}},
        {"filter rotation: DCM only", {FILTER_EULER, FILTER_QUATERNION}, {},
         {{FILTER_EULER, false, false, false}, {FILTER_QUATERNION, false, false, false},
          {FILTER_DCM, true, true, true}}},
        {"TNV transform: quaternion only", {TNV_EULER, TNV_DCM}, {},
         {{TNV_EULER, false, false, false}, {TNV_QUATERNION, true, true, true}, {TNV_DCM, false, false, false}}},
        // Only placeholders: all shown, disabled and unselected.
        {"no member in the file", {TNV_EULER, TNV_QUATERNION, TNV_DCM}, {},
         {{TNV_EULER, true, false, false}, {TNV_QUATERNION, true, false, false}, {TNV_DCM, true, false, false}}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        Document d = document;
        for (norv::CompositeDescriptor a : c.absent)
            d["Settings"].erase(key(a));
        // A fresh copy for each case, so support taken away in one case does not carry over to the
        // next.
        norv::DeviceFeatures f = features;
        for (norv::CompositeDescriptor u : c.unsupported)
            f.supportedDescriptors.erase(u);
        load(d, &f);
        for (const Member& m : c.members)
        {
            SCOPED_TRACE(key(m.command));
            FieldState& n = node(m.command);
            EXPECT_EQ(n.shown(), m.shown);
            EXPECT_EQ(n.enabled(), m.enabled);
            EXPECT_EQ(n.nodeCheckbox.allSelected(), m.selected);
            if (!m.selected)
            {
                // Not fully selected could still mean partly selected; this rules that out.
                EXPECT_FALSE(n.nodeCheckbox.anySelected());
            }
        }
    }

    // Linked forms stay exclusive: choosing UartBaudrate drops CommSpeed.
    load(document, &features);
    // After the load CommSpeed is selected and UartBaudrate is not, so one toggle must flip both.
    node(UART_BAUDRATE).nodeCheckbox.toggle();
    EXPECT_TRUE(node(UART_BAUDRATE).nodeCheckbox.allSelected());
    EXPECT_FALSE(node(COMM_SPEED).nodeCheckbox.anySelected());
}

// A read failure is named even where its command hides behind a readable
// alternative form, each entry by its own index; a command the device does
// not offer names none.
TEST_F(ImportTree, ReadFailuresAreNamedBehindAlternativesByTheirOwnIndex)
{
    struct Case
    {
        const char*              name;
        // Positions in the Config array, counted from 0, whereas the rows name the port: position
        // 1 shows up as port 2.
        std::vector<size_t>      spoiled;     // CommSpeed entries given an unreadable speed
        bool                     supported;   // CommSpeed offered by the device
        std::vector<std::string> rows;
    };
    const Case cases[] = {
        {"every entry spoiled", {0, 1}, true,
         {"Comm Port Speed: port 1: Could not be read from the file",
          "Comm Port Speed: port 2: Could not be read from the file"}},
        {"one entry spoiled", {1}, true, {"Comm Port Speed: port 2: Could not be read from the file"}},
        {"not offered", {0, 1}, false, {}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        Document d = document;
        Document& entries = d["Settings"][key(COMM_SPEED)]["Config"];
        ASSERT_TRUE(entries.is_array());
        // Writing past the end of a JSON array would extend it with nulls, so the size is checked
        // before the entries are spoiled.
        ASSERT_EQ(entries.size(), 2u);
        for (size_t i : c.spoiled)
            entries[i]["1"]["Value"] = "bad";
        norv::DeviceFeatures f = features;
        if (!c.supported)
            f.supportedDescriptors.erase(COMM_SPEED);
        // UartBaudrate remains readable in every case, so with both CommSpeed entries spoiled it
        // takes over the group, and the failures must still be listed.
        load(d, &f);
        std::vector<std::string> rows;
        for (const auto& [what, why] : selection.readFailures())
            rows.push_back(what + ": " + why);
        EXPECT_EQ(rows, c.rows);
    }
}

TEST_F(ImportTree, OnlyShownFullySelectedEntriesOfTheSelectionAreStored)
{
    load(document, &features);
    // One entry deselected by the user; a command whose node holds a value
    // of another type (refused, never reinterpreted).
    FieldState& gpio = node(norv::commands_tnv::GpioConfig::DESCRIPTOR);
    ASSERT_GE(gpio.entries().size(), 2u);
    FieldConfigState& deselected = *gpio.entries()[1];
    // Selected after the load, so one toggle deselects it.
    deselected.nodeCheckbox.toggle();
    ASSERT_FALSE(deselected.nodeCheckbox.anySelected());
    FieldConfigState& odometer = *node(norv::commands_tnv::Odometer::DESCRIPTOR).entries()[0];
    auto              wrong    = std::make_unique<FieldConfigState>(std::any(42), odometer.name(), odometer.index());
    // Marked as coming from the file, so that the entry is turned down for its value's type and
    // not passed over as a placeholder.
    wrong->addStatusCode(CommandState::STATUS_IN_FILE);
    odometer.assignFrom(*wrong);
    // The entry's content was swapped after the check done by load, so its state has to be worked
    // out again.
    odometer.updateCommandStates();
    // An entry the cache lacks is not added.
    Device::Config target = cache;
    target.entries().erase(norv::DescriptorId(norv::commands_tnv::AccelBias::DESCRIPTOR));
    // All flags are lowered first, so a raised flag after the import marks an entry the import
    // stored.
    for (auto& [id, entry] : target.entries())
        entry.changed = false;

    const norv::CompositeResult result = selection.beginImport(&features, target);
    std::map<uint32_t, int> codes;
    for (const Entry& e : result)
        codes[e.descriptor.value] = int(e.cmdResult);
    // Uses count because operator[] on the map would insert the missing id with code 0. A
    // deselected entry gets no result at all, unlike a refused one.
    EXPECT_EQ(codes.count(norv::DescriptorId(gpio.descriptor(), deselected.index()).value), 0u);
    // The wrong type is reported as -19 and the entry missing from the cache as -11, while stored
    // entries further down carry -10.
    EXPECT_EQ(codes[norv::DescriptorId(norv::commands_tnv::Odometer::DESCRIPTOR).value], -19);
    EXPECT_EQ(codes[norv::DescriptorId(norv::commands_tnv::AccelBias::DESCRIPTOR).value], -11);
    EXPECT_EQ(target.entries().count(norv::DescriptorId(norv::commands_tnv::AccelBias::DESCRIPTOR)), 0u);

    // Every other cached entry was stored, except the non-preferred forms.
    const std::set<norv::CompositeDescriptor> nonPreferred = {TNV_QUATERNION, TNV_DCM, FILTER_QUATERNION,
                                                              FILTER_DCM, UART_BAUDRATE, IMU_LOWPASS};
    for (const auto& [id, entry] : target.entries())
    {
        SCOPED_TRACE(::testing::Message() << std::hex << id.value);
        if (id.descriptorSet() == 0x13)
            continue; // not in the file, not on the device
        if (id == norv::DescriptorId(gpio.descriptor(), deselected.index()) ||
            id.descriptor() == norv::commands_tnv::Odometer::DESCRIPTOR)
        {
            EXPECT_FALSE(entry.changed);
            continue;
        }
        // For example, CommSpeed must be flagged as changed with code -10, while UartBaudrate,
        // left unselected by the linking, keeps its flag down and has no result.
        const bool preferred = nonPreferred.count(id.descriptor()) == 0;
        EXPECT_EQ(entry.changed, preferred);
        EXPECT_EQ(codes.count(id.value), preferred ? 1u : 0u);
        if (preferred)
        {
            EXPECT_EQ(codes[id.value], -10);
        }
    }
}

TEST_F(ImportTree, AnEmptyTreeImportsNothing)
{
    Device::Config              target = cache;
    // Called without a read beforehand, so the tree is still empty.
    const norv::CompositeResult result = selection.beginImport(&features, target);
    // The outcome is a single result with an empty descriptor, as it concerns the import as a
    // whole and no particular command.
    EXPECT_EQ(result.results(), (std::vector<Entry>{{norv::CmdResult(-6), norv::DescriptorId()}}));
    EXPECT_FALSE(target.hasChanges());
    EXPECT_EQ(app.notifications().back().text, "No import data found. Please select a file to import from.");
}

} // namespace

} // namespace import_tree_test
