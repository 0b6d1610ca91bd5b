// The GNSS page's SBAS, signal-band and SPARTN editors: their list, flag and
// key rules as tables, and what they draw and store in headless frames.
#include "widgets/config/editor_fixture.h"
#include "tests/support/config_entry_access.h"

#include "device/norv_device.h"
#include "support/temp_dir.h"
#include "widgets/toolkit/item_locator.h"
#include "widgets/config/config_pages.h"
#include "widgets/config/gnss_editors.h"

#include <cstdio>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

// The folder's test files compile as one unit: this file's names stay its own.
namespace gnss_editors_test {

namespace {

namespace rules = Widget::gnss_rules;
namespace tnv   = norv::commands_tnv;
namespace gnss  = norv::commands_gnss;
using Prns      = std::vector<uint16_t>;

// The device gets a null first argument, the supported descriptors and no config entry. A test
// must call setConfig before it uses cached() or entry(), because a supported descriptor alone
// stores no record.
std::unique_ptr<Device::NorvDevice> makeDevice(const char* serial, std::vector<norv::CompositeDescriptor> supported)
{
    auto device = std::make_unique<Device::NorvDevice>(nullptr, "Unit", "6284-4220", serial);
    for (auto d : supported)
        device->features().supportedDescriptors.insert(d);
    // This comes after the loop because publishing has to happen once the supported set is
    // complete. A descriptor inserted after this call would not have been in the set when it was
    // published.
    device->publishFeatures();
    return device;
}

// Looks up the state at index 0 and hands back a reference to it, so a test can read the changed
// and valid flags after a click.
template<class T>
Device::Config::ConfigDataState& entry(Device::NorvDevice& device)
{
    Device::Config::ConfigDataState* state = nullptr;
    EXPECT_TRUE(tltest::findEntry(device.config(), T::DESCRIPTOR, 0, state));
    // EXPECT_TRUE does not stop the test, so a failed lookup still reaches the return. The static
    // object gives the caller something valid to refer to instead of a null pointer; it is shared
    // by later failed lookups of the same T.
    static Device::Config::ConfigDataState none;
    return state ? *state : none;
}

using GnssEditors = Editors;

} // namespace

//============================================================================
// SBAS
//============================================================================

TEST(SbasRules, ListsStaySortedUniqueAndWithinRoom)
{
    // A value of -1 in add or remove skips that step, which is why both are int although PRNs are
    // uint16_t. The add runs before the remove, and the result of the first feeds the second.
    struct Case
    {
        const char* what;
        Prns list;
        int add, remove;
        Prns expected;
    } cases[] = {
        {"add in the middle", {120, 131}, 125, -1, {120, 125, 131}},
        {"add present", {120, 131}, 131, -1, {120, 131}},
        {"remove last", {122}, -1, 122, {}},
        {"remove a device PRN outside the known range", {5, 122, 200}, -1, 200, {5, 122}},
    };
    for (const Case& c : cases)
    {
        Prns out = c.list;
        if (c.add >= 0)
            out = rules::addPrn(out, uint16_t(c.add));
        if (c.remove >= 0)
            out = rules::removePrn(out, uint16_t(c.remove));
        EXPECT_EQ(out, c.expected) << c.what;
    }

    // The offer never holds device PRNs outside 120..158, nor anything once full.
    EXPECT_EQ(rules::prnsOffered({5, 200}).size(), 39u);
    // These 39 PRNs are 1 to 39, none of them within 120..158. The empty offer therefore comes
    // from the count having reached the room of 39, not from the known PRNs being taken already.
    Prns full;
    for (uint16_t p = 1; p <= 39; ++p)
        full.push_back(p);
    EXPECT_TRUE(rules::prnsOffered(full).empty());
    // PRN 150 is known and not yet in the list, so an unchanged result shows that addPrn refuses
    // on the count. It returns the same list and drops nothing to make room.
    EXPECT_EQ(rules::addPrn(full, 150), full);

    // A device count above the room is clamped when read and stored.
    tnv::GnssSbasSettings s{};
    s.num_included_prns = 60;
    EXPECT_EQ(rules::includedPrns(s).size(), 39u);
    // The input has 45 entries, more than the room, and all are the same value. Sorting and
    // dropping repeats leaves a single 0, hence a stored count of 1 rather than 39.
    rules::setIncludedPrns(s, Prns(45, 0));
    EXPECT_EQ(s.num_included_prns, 1); // repeats removed
}

TEST_F(GnssEditors, SbasCategoriesAddRemoveAndClear)
{
    auto device = makeDevice("6284.000123", {tnv::GnssSbasSettings::DESCRIPTOR});
    tnv::GnssSbasSettings initial{};
    initial.enable_sbas = 1;
    device->config().setConfig(initial);
    Widget::GnssSbasSettings editor;
    auto draw = [&] { editor.draw(*device); };
    // This is a reference into the device's cache, not a copy. Clicks in the editor show up in it
    // without another lookup, and the writes to it further down are what the next frame draws.
    auto& value = cached<tnv::GnssSbasSettings>(*device);
    frame(draw);

    // Opening either combo marks nothing.
    ASSERT_TRUE(clickItem("GNSS SBAS Settings/PRNs by Subsystem", draw));
    EXPECT_FALSE(entry<tnv::GnssSbasSettings>(*device).changed);
    // "WAAS" is the second of six.
    ASSERT_TRUE(clickListItem(1, 6, draw));
    EXPECT_EQ(rules::includedPrns(value), (Prns{122, 133, 134, 135, 138}));
    EXPECT_TRUE(entry<tnv::GnssSbasSettings>(*device).changed);
    EXPECT_TRUE(entry<tnv::GnssSbasSettings>(*device).valid);

    // Removing PRN 133 by its button.
    ASSERT_TRUE(clickItem("GNSS SBAS Settings/133", draw));
    EXPECT_EQ(rules::includedPrns(value), (Prns{122, 134, 135, 138}));

    // "All Known": 39 PRNs; the add combo then offers nothing.
    ASSERT_TRUE(clickItem("GNSS SBAS Settings/PRNs by Subsystem", draw));
    // The list holds 122, 134, 135 and 138 at this point, all inside 120..158. Adding the whole
    // range must not repeat them, so the count is 158 - 120 + 1 = 39.
    ASSERT_TRUE(clickListItem(0, 6, draw));
    EXPECT_EQ(value.num_included_prns, 39);
    ASSERT_TRUE(clickItem("GNSS SBAS Settings/+ Add PRN", draw));
    ImGuiContext& g = *ImGui::GetCurrentContext();
    // This must be a fatal check: the next line calls back() on the popup stack, which is
    // undefined when the stack is empty.
    ASSERT_FALSE(g.OpenPopupStack.empty());
    // ImGui moves CursorMaxPos down as items are submitted to a window. If it still equals the
    // start position, the popup was opened but nothing was put in it.
    EXPECT_EQ(g.OpenPopupStack.back().Window->DC.CursorMaxPos.y, g.OpenPopupStack.back().Window->DC.CursorStartPos.y);
    // A click away from the popup closes it. Left open, it would take the next click, and "Clear"
    // would not react.
    click(ImVec2(1200, 700), draw);

    // "Clear" empties the list and hides itself.
    ASSERT_TRUE(clickItem("GNSS SBAS Settings/Clear", draw));
    EXPECT_EQ(value.num_included_prns, 0);
    // Items stay known to the locator after the frame that drew them. Without this reset, "Clear"
    // would still be found from an earlier frame and the check below would fail although the
    // button is gone.
    View::enableItemLocator(true); // forgets last frames' items
    frame(draw);
    ImVec2 at;
    EXPECT_FALSE(View::findItem("GNSS SBAS Settings/Clear", &at));

    // Adding PRN 125 to 120, 131 (125 is the fifth offered: 121 .. 125).
    rules::setIncludedPrns(value, {120, 131});
    frame(draw);
    ASSERT_TRUE(clickItem("GNSS SBAS Settings/+ Add PRN", draw));
    // Two of the 39 known PRNs are in the list, so the combo offers 39 - 2 = 37. Index 4 counts
    // from 0 over 121, 122, 123, 124, 125.
    ASSERT_TRUE(clickListItem(4, 37, draw));
    EXPECT_EQ(rules::includedPrns(value), (Prns{120, 125, 131}));

    // A device PRN outside 120..158 is shown and removable.
    rules::setIncludedPrns(value, {7, 120});
    frame(draw);
    ASSERT_TRUE(clickItem("GNSS SBAS Settings/7", draw));
    EXPECT_EQ(rules::includedPrns(value), (Prns{120}));
}

//============================================================================
// Signal bands
//============================================================================

// Every combination of the four enable bytes on both models, against the
// rule written separately in Python.
TEST(SignalRules, FlagsEqualTheIndependentReference)
{
    tltest::TempDir dir;
    const std::string ours = dir.file("ours.txt");
    {
        // The stream lives in its own block so that it is flushed and closed before lines() reads
        // the file back. In the outer scope the last lines could still be in its buffer.
        std::ofstream out(ours);
        for (uint32_t model : {6284u, 6292u})
        {
            const auto caps = norv::getGnssSignalBandCapabilitiesForModel(model);
            // Values 0 to 7 cover the three low bits of each byte, giving 8 * 8 * 8 * 8 = 4096
            // lines per model. The files are compared line by line, so the models, the nesting of
            // these loops and the column order must match what the Python script prints.
            for (int gps = 0; gps < 8; ++gps)
                for (int glo = 0; glo < 8; ++glo)
                    for (int gal = 0; gal < 8; ++gal)
                        for (int bei = 0; bei < 8; ++bei)
                            out << model << ' ' << gps << ' ' << glo << ' ' << gal << ' ' << bei << ' '
                                << int(rules::signalFlags(model, caps, uint8_t(gps), uint8_t(glo), uint8_t(gal),
                                                          uint8_t(bei)))
                                << '\n';
        }
    }
    const std::string theirs = dir.file("reference.txt");
    const std::string command = "/usr/bin/python3 " + std::string(TL_SOURCE_DIR) +
                                "/tests/widgets/config/signal_flags_reference.py > " + theirs;
    // A non-zero status from the script stops the test here, before a partly written reference
    // file can be compared.
    ASSERT_EQ(std::system(command.c_str()), 0);
    auto lines = [](const std::string& path) {
        std::ifstream in(path);
        std::vector<std::string> all;
        for (std::string line; std::getline(in, line);)
            all.push_back(line);
        return all;
    };
    const auto a = lines(ours), b = lines(theirs);
    // The size is checked before the contents, so that two empty or equally short files cannot
    // pass as equal.
    ASSERT_EQ(a.size(), 2u * 4096u);
    EXPECT_EQ(a, b);
}

namespace {

// Makes a device that supports only SignalConfiguration and has the given value cached. It also
// resets the item locator, so a drawn() check in one block is not answered by items from the block
// before.
std::unique_ptr<Device::NorvDevice> signalDevice(const char* serial, gnss::SignalConfiguration value)
{
    auto device = makeDevice(serial, {gnss::SignalConfiguration::DESCRIPTOR});
    device->config().setConfig(value);
    View::enableItemLocator(true); // forgets the items of earlier frames
    return device;
}

// True if the item was drawn in any frame since the last enableItemLocator(true), not just the
// latest one. A check that something is absent needs that reset first if an earlier frame may have
// drawn it.
bool drawn(const std::string& key)
{
    ImVec2 at;
    return View::findItem(key, &at);
}

} // namespace

TEST_F(GnssEditors, SignalBandsOnEachModel)
{
    // 6292: GLONASS has no L5; a cached 5 loses that bit when drawn.
    {
        gnss::SignalConfiguration v{};
        // Bit 0 is L1 and bit 2 is L5, so 5 means both. BeiDou has L1 alone.
        v.gps_enable = 5, v.glonass_enable = 5, v.galileo_enable = 5, v.beidou_enable = 1;
        auto device = signalDevice("6292.000123", v);
        Widget::SignalConfiguration editor;
        auto draw = [&] { editor.draw(*device); };
        frame(draw);
        EXPECT_EQ(cached<gnss::SignalConfiguration>(*device).glonass_enable, 5); // nothing stored without a click
        EXPECT_TRUE(drawn("Signal Configuration/GLONASS/L5"));
        // This model has no L2 column.
        EXPECT_FALSE(drawn("Signal Configuration/GPS/L2"));
        // Ticking Galileo L1 off stores the row with the reduced GLONASS byte.
        ASSERT_TRUE(clickItem("Signal Configuration/Galileo/L1", draw));
        const auto& stored = cached<gnss::SignalConfiguration>(*device);
        EXPECT_EQ(stored.glonass_enable, 1);
        // Galileo goes from 5 to 4 as bit 0 is cleared. GLONASS also goes from 5 to 1 on this
        // click, since the record is stored as a whole and not just the row that was clicked.
        EXPECT_EQ(stored.galileo_enable, 4);
        EXPECT_FALSE(entry<gnss::SignalConfiguration>(*device).valid); // Galileo E5A alone
        EXPECT_TRUE(drawn("Signal Configuration/Galileo/Invalid Galileo signal combination."));
    }
    // 6284: a click toggles the whole constellation; no L5 column.
    {
        gnss::SignalConfiguration v{};
        v.gps_enable = 3;
        auto device = signalDevice("6284.000123", v);
        Widget::SignalConfiguration editor;
        auto draw = [&] { editor.draw(*device); };
        frame(draw);
        EXPECT_FALSE(drawn("Signal Configuration/GPS/L5"));
        // BeiDou starts at 0. The click on L2 sets both bits, giving 3, and the later click on L1
        // clears both, giving 0; neither click leaves a single band on.
        ASSERT_TRUE(clickItem("Signal Configuration/BeiDou/L2", draw));
        EXPECT_EQ(cached<gnss::SignalConfiguration>(*device).beidou_enable, 0x3);
        ASSERT_TRUE(clickItem("Signal Configuration/BeiDou/L1", draw));
        EXPECT_EQ(cached<gnss::SignalConfiguration>(*device).beidou_enable, 0);
        EXPECT_TRUE(entry<gnss::SignalConfiguration>(*device).changed);
    }
    // A model without band capabilities: nothing editable.
    {
        auto device = signalDevice("6286.000123", gnss::SignalConfiguration{});
        Widget::SignalConfiguration editor;
        frame([&] { editor.draw(*device); });
        EXPECT_FALSE(drawn("Signal Configuration/GPS/L1"));
    }
}

TEST_F(GnssEditors, SignalWarningsSitOnTheRowsTheyConcern)
{
    // The warning texts double as locator keys: a warning is registered under its row's name
    // followed by its full text. A change of wording in the editor must be repeated here, or the
    // checks for shown warnings fail.
    const std::string major = "Must have at least one major constellation enabled (GPS/GLONASS/Galileo/BeiDou).";
    const std::string sbas  = "Must have at least one SBAS compatible constellation enabled (GPS/Galileo).";
    const std::string l1    = "May not have GPS and BeiDou L1-only.";
    // In the first case GPS and BeiDou both have only bit 0 set, so both rows carry the L1 warning
    // and the major warning is absent. In the second all bytes are 0: the major warning appears on
    // four rows, the SBAS one only on GPS and Galileo, the rows it names.
    struct Case
    {
        uint8_t gps, beidou;
        std::vector<std::string> shown, hidden;
    } cases[] = {
        {1, 1, {"GPS/" + l1, "BeiDou/" + l1}, {"GLONASS/" + l1, "Galileo/" + l1, "GPS/" + major}},
        {0, 0,
         {"GPS/" + major, "GLONASS/" + major, "Galileo/" + major, "BeiDou/" + major, "GPS/" + sbas, "Galileo/" + sbas},
         {"GLONASS/" + sbas, "BeiDou/" + sbas}},
    };
    for (const Case& c : cases)
    {
        gnss::SignalConfiguration v{};
        v.gps_enable = c.gps, v.beidou_enable = c.beidou;
        auto device = signalDevice("6284.000123", v);
        Widget::SignalConfiguration editor;
        View::enableItemLocator(true);
        frame([&] { editor.draw(*device); });
        for (const auto& key : c.shown)
            EXPECT_TRUE(drawn("Signal Configuration/" + key)) << key;
        for (const auto& key : c.hidden)
            EXPECT_FALSE(drawn("Signal Configuration/" + key)) << key;
    }
}

//============================================================================
// SPARTN
//============================================================================

TEST(SpartnRules, KeyParsingAndEntryValidity)
{
    // The length counts the bytes before the first 00, so "1122003344" has length 2 and shows as
    // "1122". Lengths 0 and 16 are accepted, 2 and 15 are not. A last digit without a partner is
    // dropped: 31 digits give 15 bytes.
    struct Case
    {
        const char* typed;
        size_t length;
        bool acceptable;
        const char* shown;
    } cases[] = {
        {"00112233445566778899AABBCCDDEEFF", 0, true, ""}, // "00" first ends the key at once
        {"112233445566778899aabbccddeeff10", 16, true, "112233445566778899AABBCCDDEEFF10"},
        {"112233445566778899AABBCCDDEEFF1", 15, false, "112233445566778899AABBCCDDEEFF"},
        {"", 0, true, ""},
        {"1122003344", 2, false, "1122"},
    };
    for (const Case& c : cases)
    {
        uint8_t field[32];
        // The field starts with a non-zero pattern so that bytes parseKey fails to write are
        // noticed. A leftover 0xAA would lengthen the key or break the check that the upper 16
        // bytes are zero.
        std::fill(std::begin(field), std::end(field), uint8_t(0xAA));
        rules::parseKey(c.typed, field);
        EXPECT_EQ(rules::keyLength(field), c.length) << c.typed;
        EXPECT_EQ(rules::keyAcceptable(field), c.acceptable) << c.typed;
        EXPECT_EQ(rules::keyText(field), c.shown) << c.typed;
        EXPECT_TRUE(std::all_of(field + 16, field + 32, [](uint8_t b) { return b == 0; })) << c.typed;
    }

    gnss::SpartnConfiguration s{};
    EXPECT_TRUE(rules::spartnValid(s));
    s.current_key_week = 4096;
    EXPECT_FALSE(rules::spartnValid(s));
    // The week steps back below the rejected 4096 so that this check is about next_key_tow. Left
    // at 4096, the record would be invalid whatever the second value was.
    s.current_key_week = 4095, s.next_key_tow = 604801;
    EXPECT_FALSE(rules::spartnValid(s));
    // A plain cast would turn -1 into 65535 and 70000 into 70000 - 65536 = 4464. Clamping gives
    // the nearest limit of the type instead, and a value that fits passes unchanged.
    EXPECT_EQ(rules::clampInto<uint16_t>(-1), 0);
    EXPECT_EQ(rules::clampInto<uint16_t>(70000), 65535);
    EXPECT_EQ(rules::clampInto<uint32_t>(345600), 345600u);
}

TEST_F(GnssEditors, SpartnKeyInputAndWarnings)
{
    auto device = makeDevice("6292.000123", {gnss::SpartnConfiguration::DESCRIPTOR});
    gnss::SpartnConfiguration initial{};
    device->config().setConfig(initial);
    Widget::SpartnConfiguration editor;
    auto draw = [&] { editor.draw(*device); };
    auto& value = cached<gnss::SpartnConfiguration>(*device);

    // Disabled: only the checkbox.
    frame(draw);
    EXPECT_TRUE(drawn("SPARTN Configuration/enable"));
    EXPECT_FALSE(drawn("SPARTN Configuration/type"));
    value.enable = 1;
    View::enableItemLocator(true);
    frame(draw);
    ASSERT_TRUE(drawn("SPARTN Configuration/Current key"));

    // 31 digits: 15 bytes, red; once left, 30 digits show.
    ASSERT_TRUE(clickItem("SPARTN Configuration/Current key", draw));
    // The text goes in during this frame, with the field active from the click before. The click
    // at an empty spot two lines down ends the edit; the field then shows the parsed key, 30
    // digits, without the odd last "1".
    frame(draw, "112233445566778899aabbccddeeff1");
    frame(draw);
    click(ImVec2(1200, 700), draw);
    EXPECT_EQ(rules::keyLength(value.current_key), 15u);
    EXPECT_FALSE(editor.currentKeyValid);
    EXPECT_FALSE(entry<gnss::SpartnConfiguration>(*device).valid);
    EXPECT_EQ(rules::keyText(value.current_key), "112233445566778899AABBCCDDEEFF");

    // One more digit pair: 16 bytes, valid.
    ASSERT_TRUE(clickItem("SPARTN Configuration/Current key", draw));
    ImGuiIO& io = ImGui::GetIO();
    // Without a backend the key map entry can still be negative, and using it as an index into
    // KeysDown would read outside the array.
    if (io.KeyMap[ImGuiKey_End] < 0)
        io.KeyMap[ImGuiKey_End] = 269; // GLFW's End key, as the program's backend maps it
    // A click puts the caret where the mouse hit the text, so "10" could land in the middle of the
    // key. End moves it behind the 30 digits. The key is held for one frame and released before
    // typing; 30 + 2 digits make 16 bytes.
    io.KeysDown[io.KeyMap[ImGuiKey_End]] = true;
    frame(draw);
    io.KeysDown[io.KeyMap[ImGuiKey_End]] = false;
    frame(draw, "10");
    click(ImVec2(1200, 700), draw);
    EXPECT_EQ(rules::keyLength(value.current_key), 16u);
    EXPECT_TRUE(editor.currentKeyValid);
    EXPECT_TRUE(entry<gnss::SpartnConfiguration>(*device).valid);

    // The correction-source warning follows the checkbox only with type 1.
    EXPECT_FALSE(drawn("SPARTN Configuration/RTCM warning"));
    value.type = 1;
    View::enableItemLocator(true);
    frame(draw);
    EXPECT_TRUE(drawn("SPARTN Configuration/RTCM warning"));
    // A device type of 2 is kept (the combo shows it as out of range).
    value.type = 2;
    frame(draw);
    EXPECT_EQ(value.type, 2);
}

//============================================================================
// The page: SBAS off and the constellation block
//============================================================================

TEST_F(GnssEditors, PageShowsSbasEnableAloneAndTheConstellationHeadingOnlyWithAnEntry)
{
    // Both descriptors are supported, but only the SBAS record gets an entry at first. The two
    // heights then differ by the constellation entry alone, which shows that support without an
    // entry draws no heading.
    auto device = makeDevice("6284.000123", {tnv::GnssSbasSettings::DESCRIPTOR, tnv::ConstellationSettings::DESCRIPTOR});
    device->config().setConfig(tnv::GnssSbasSettings{});
    Widget::GNSSConfig page;
    auto height = [&] { return frame([&] { page.drawMenuPanel(*device); }); };
    const float sbasOnly = height();
    EXPECT_TRUE(drawn("GNSS SBAS Settings/enable_sbas"));
    EXPECT_FALSE(drawn("GNSS SBAS Settings/PRNs by Subsystem"));

    // An entry (which no read stores) adds the heading and edits nothing.
    device->config().setConfig(tnv::ConstellationSettings{});
    const float withBlock = height();
    EXPECT_GT(withBlock, sbasOnly);
    EXPECT_FALSE(entry<tnv::ConstellationSettings>(*device).changed);
}

} // namespace gnss_editors_test
