// The Message Format and NMEA Message Format pages, headless: the list and
// rate rules as tables, and what a click leaves in the cache.
#include "app/ui-style/headless_imgui.h"
#include "tests/support/config_entry_access.h"

#include "device/norv_device.h"
#include "widgets/toolkit/item_locator.h"
#include "widgets/config/message_format.h"
#include "widgets/config/nmea.h"
#include "widgets/config/norv_config_widget.h"

#include <cstring>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

using norv::CompositeDescriptor;
using norv::DescriptorRate;
namespace tnv = norv::commands_tnv;
namespace mf = Widget::MessageFormatRules;
namespace nm = Widget::NmeaRules;

using List = std::vector<DescriptorRate>;

// Fills in descriptors and base rates before publishing, so both are part of what the pages see. A
// set missing from the rates map simply has no base rate entry.
std::unique_ptr<Device::NorvDevice> makeDevice(const std::vector<CompositeDescriptor>& supported,
                                               const std::map<uint8_t, uint16_t>& rates)
{
    auto device = std::make_unique<Device::NorvDevice>(nullptr, "Unit", "6284-4220", "6284.000123");
    for (CompositeDescriptor d : supported)
        device->features().supportedDescriptors.insert(d);
    device->features().baseRates = rates;
    device->publishFeatures();
    return device;
}

// The generic format and stream switch of a set, as read from the device.
void cacheSet(Device::Config& config, uint8_t set, const List& list, bool enable = true)
{
    tnv::MessageFormat format{};
    format.desc_set = set;
    format.num_descriptors = uint8_t(list.size());
    // The copy does not check its bounds, so the list must fit the descriptor array of the record.
    std::copy(list.begin(), list.end(), format.descriptors);
    // The set is the index of the cache entry, so several sets can hold a format of the same type
    // side by side. cachedList looks it up by the same index.
    config.setConfig(format, set);
    tnv::DatastreamControl control{};
    control.desc_set = set;
    control.enable = enable;
    config.setConfig(control, set);
}

// Returns a copy, so a list fetched before a click does not follow later edits. The changed flag
// is written only when an entry was found; otherwise the caller's value stays.
List cachedList(Device::NorvDevice& device, uint8_t set, bool* changed = nullptr)
{
    Device::Config::ConfigDataState* state = nullptr;
    EXPECT_TRUE(tltest::findEntry(device.config(), tnv::MessageFormat::DESCRIPTOR, set, state));
    if (!state)
        return {};
    // The pointer form of any_cast gives null for another type and does not throw, so an entry of
    // the wrong type reads as an empty list.
    const auto* format = std::any_cast<tnv::MessageFormat>(&state->value);
    if (changed)
        *changed = state->changed;
    // Only the first num_descriptors elements belong to the list; what follows in the array is
    // unused space.
    return format ? List(format->descriptors, format->descriptors + format->num_descriptors) : List{};
}

// The three format commands, plus a few fields spread over the sets. Field 0x12 is there as the
// time field of set 0x80, and 0xD3 is in no set, which is why the GPS Time box inserts 0x12 in the
// page tests.
const std::vector<CompositeDescriptor> GENERIC = {
    tnv::MessageFormat::DESCRIPTOR, tnv::DatastreamControl::DESCRIPTOR, tnv::NmeaMessageFormat::DESCRIPTOR,
    {0x80, 0x04}, {0x80, 0x05}, {0x80, 0x12}, {0x82, 0x01}, {0x92, 0x03}, {0x93, 0x01}, {0xA0, 0x01}};

class Pages : public HeadlessImGui
{
protected:
    void SetUp() override
    {
        HeadlessImGui::SetUp();
        // Enabling also forgets earlier items, so each test starts with an empty locator.
        View::enableItemLocator(true);
    }
    void TearDown() override
    {
        View::enableItemLocator(false);
        HeadlessImGui::TearDown();
    }

    void frame()
    {
        // draw has to be assigned before the first frame, since calling an empty std::function
        // throws.
        newFrame();
        draw();
        endFrame();
    }

    // Press and release over the item, then one frame with the pointer away;
    // the locator holds only what those last two frames drew.
    bool click(const std::string& key)
    {
        ImVec2 at;
        // The item must have been drawn in an earlier frame to have a position. The result says
        // only that it was found and clicked, not that the click changed anything.
        if (!View::findItem(key, &at))
            return false;
        ImGuiIO& io = ImGui::GetIO();
        io.MousePos = at;
        // Hover, press and release get a frame each, because ImGui recognises a click by following
        // the button from one frame to the next.
        frame();
        io.MouseDown[0] = true;
        frame();
        io.MouseDown[0] = false;
        // Cleared before the release frame, so a row that the click removes cannot still be found
        // from an earlier frame.
        View::enableItemLocator(true);
        frame();
        // ImGui takes this position to mean that there is no mouse, so no item is left hovered.
        io.MousePos = ImVec2(-FLT_MAX, -FLT_MAX);
        frame(); // a list opened by the click has its place from this frame on
        return true;
    }

    bool drawn(const std::string& key)
    {
        ImVec2 at;
        return View::findItem(key, &at);
    }

    // The lambdas capture locals of the test by reference. Where the device is made inside a loop,
    // draw has to be assigned again before the next frame, or it would use a destroyed one.
    std::function<void()> draw;
};

//============================================================================
// Message format rules
//============================================================================

TEST(MessageFormatRules, TimeFieldsBelongToTheirSets)
{
    // The same field number can be a time field in one set and ordinary data in another: 0x12
    // counts in 0x80 but not in 0x82, and 0x11 the other way round. Only 0xD3 counts in each set
    // tried here.
    struct Case
    {
        uint8_t set, field;
        bool    time;
    } cases[] = {
        {0x80, 0xD3, true},  {0xA0, 0xD3, true},  {0x82, 0xD3, true},  {0x80, 0x12, true},
        {0x82, 0x12, false}, {0x82, 0x11, true},  {0x80, 0x11, false}, {0x81, 0x09, true},
        {0x91, 0x09, true},  {0x95, 0x09, true},  {0x80, 0x09, false}, {0x82, 0x09, false},
        {0xA0, 0x09, false}, {0x93, 0x00, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(mf::isTimeField(c.set, c.field), c.time) << std::hex << int(c.set) << "/" << int(c.field);

    // With true the shared field 0xD3 is chosen ahead of the set's own 0x12.
    EXPECT_EQ(mf::timeFieldFor(0x80, true), 0xD3);
    EXPECT_EQ(mf::timeFieldFor(0x80, false), 0x12);
    EXPECT_EQ(mf::timeFieldFor(0x82, false), 0x11);
    EXPECT_EQ(mf::timeFieldFor(0x92, false), 0x09);
    // 0 means that the set has no time field. insertTimeField refuses this value, so the two can
    // be chained without a check in between.
    EXPECT_EQ(mf::timeFieldFor(0xA0, false), 0);
}

TEST(MessageFormatRules, GpsTimeGoesInFrontAtTheFastestRateAndNeverOverfills)
{
    List list = {{0x04, 10}, {0x05, 4}};
    // A smaller decimation is a faster rate, so the time field takes the lowest one in the list, 4
    // and not 10. The last argument counts only when the list is empty, as in the next case, where
    // it gives 7.
    EXPECT_TRUE(mf::insertTimeField(list, 0x12, 1));
    EXPECT_EQ(list, (List{{0x12, 4}, {0x04, 10}, {0x05, 4}}));
    // Removal needs the set as well, because the field number alone does not tell whether an entry
    // is a time field.
    mf::removeTimeFields(list, 0x80);
    EXPECT_EQ(list, (List{{0x04, 10}, {0x05, 4}}));

    List empty;
    EXPECT_TRUE(mf::insertTimeField(empty, 0xD3, 7));
    EXPECT_EQ(empty, (List{{0xD3, 7}}));

    List none = {{0x01, 1}};
    EXPECT_FALSE(mf::insertTimeField(none, 0, 1));
    EXPECT_EQ(none.size(), 1u);

    // 82 entries is the most a list may hold. The insertion is refused as a whole, so no existing
    // entry is pushed out to make room.
    List full(82, DescriptorRate{0x04, 1});
    EXPECT_FALSE(mf::insertTimeField(full, 0x12, 1));
    EXPECT_EQ(full.size(), 82u);
}

TEST(MessageFormatRules, AddListOffersOnlyNewFieldsTheFilterAccepts)
{
    const std::map<uint8_t, std::string> names = {{0x04, "scaled_accel"}, {0x05, "scaled_gyro"},
                                                  {0x01, "raw_accel"},    {0x12, "gps_timestamp"},
                                                  {0xD3, "shared_gps"},   {0x0C, "accel_euler"}};
    // at throws for an unknown key, and 0x00 is supported below but has no name here. That field
    // must be skipped before its name is asked for, or the test fails.
    const auto nameOf = [&](uint8_t f) { return names.at(f); };
    // 0x12 and 0xD3 are supported but never offered for set 0x80: time fields are handled by the
    // GPS Time box and not by the add list.
    const std::vector<uint8_t> supported = {0x00, 0x01, 0x04, 0x05, 0x0C, 0x12, 0xD3};
    struct Case
    {
        const char*          filter;
        List                 list;
        std::vector<uint8_t> offered;
    } cases[] = {
        {"", {}, {0x01, 0x04, 0x05, 0x0C}},
        {"", {{0x04, 1}}, {0x01, 0x05, 0x0C}},
        {"acc,-raw", {}, {0x04, 0x0C}},
        {"ACC", {{0x0C, 1}}, {0x01, 0x04}},
        {"", List(82, DescriptorRate{0x20, 1}), {}},
    };
    // Filter terms are separated by commas, a minus excludes, and case does not matter. With
    // "acc,-raw", scaled_accel and accel_euler remain, raw_accel is excluded and scaled_gyro does
    // not match. A full list of 82 offers nothing, whatever the filter.
    for (const Case& c : cases)
        EXPECT_EQ(mf::addableFields(0x80, supported, c.list, c.filter, nameOf), c.offered) << c.filter;
}

TEST(MessageFormatRules, Rates)
{
    // Each choice pairs a decimation with its rate, and only the whole divisors of the base rate
    // are offered. At 100 Hz the first pair is decimation 100 for 1 Hz.
    std::vector<unsigned> hz;
    for (const auto& [d, rate] : mf::rateChoices(100))
        hz.push_back(rate);
    EXPECT_EQ(hz, (std::vector<unsigned>{1, 2, 4, 5, 10, 20, 25, 50, 100}));
    EXPECT_EQ(mf::rateChoices(100).front().first, 100);
    // A base rate of 0 gives no choices, which callers have to expect when the rate is not known.
    EXPECT_TRUE(mf::rateChoices(0).empty());
    // 1000 / 3 is not a whole number and is shown as 333 without decimals.
    EXPECT_EQ(mf::ratePreview(1000, 3), "333 Hz");
    EXPECT_EQ(mf::ratePreview(500, 1), "500 Hz");
}

TEST(MessageFormatRules, RemoveHoverMark)
{
    // One state goes through all the steps, so their order matters: each expected value builds on
    // what the step before it left.
    Widget::MessageFormatSelectorState s("Sensor Data", 0x80);
    struct Step
    {
        // Sixteen bits wide, so that 0xFFFF, which stands for all rows, cannot collide with a
        // one-byte field. A stored 0 means that nothing is hovered.
        uint16_t descriptor;
        bool     hovered;
        uint16_t stored;
    } steps[] = {
        {0x04, true, 0x04},   // hover one
        {0x05, false, 0x04},  // un-hovering another leaves it
        {0x04, false, 0},     // leaving it clears it
        {0xFFFF, true, 0xFFFF},
        {0x05, false, 0xFFFF},
        {0x05, true, 0x05},
    };
    for (const Step& step : steps)
    {
        // Leaving a row clears the mark only if the mark is that row's own. Otherwise, when the
        // pointer moves between rows, the row being left could wipe the mark that the new one had
        // just set.
        s.setRemoveHovered(step.descriptor, step.hovered);
        EXPECT_EQ(s.hoveredRemoveDescriptor, step.stored);
    }
    s.hoveredRemoveDescriptor = 0xFFFF;
    // With 0xFFFF stored, each row counts as hovered, though none of them was marked by itself.
    EXPECT_TRUE(s.isRemoveHovered(0x04));
    s.hoveredRemoveDescriptor = 0x05;
    EXPECT_TRUE(s.isRemoveHovered(0x05));
    EXPECT_FALSE(s.isRemoveHovered(0x04));
}

//============================================================================
// Message format selector
//============================================================================

TEST_F(Pages, SelectorsDrawOnlyWhatTheyCanEdit)
{
    struct Case
    {
        const char*                      what;
        std::vector<CompositeDescriptor> supported;
        bool                             wrongTypeForSensor;
        bool                             sensor, filter;
    } cases[] = {
        {"generic command", GENERIC, false, true, true},
        {"no descriptors reported", {}, false, false, false},
        {"no format command", {tnv::DatastreamControl::DESCRIPTOR, {0x80, 0x04}, {0x82, 0x01}}, false, false, false},
        {"sensor entry of another type", GENERIC, true, false, true},
    };
    for (const Case& c : cases)
    {
        // Each case gets base rates and cached lists for both sets, so a selector can only be
        // missing because of the supported commands or the type of the entry.
        auto device = makeDevice(c.supported, {{0x80, 1000}, {0x82, 500}});
        cacheSet(device->config(), 0x80, {{0x04, 10}});
        cacheSet(device->config(), 0x82, {{0x01, 50}});
        // Written after cacheSet, so it replaces the good sensor entry with one of another type.
        // The filter entry stays intact, and its selector must still be drawn.
        if (c.wrongTypeForSensor)
            device->config().setConfig(0x0C, tnv::MessageFormat::FIELD_DESCRIPTOR, 0x80,
                                       Device::Config::ConfigDataState(std::any(tnv::DatastreamControl{}), true));
        Widget::MessageFormatConfig page;
        // Forgets the previous case, whose selectors would otherwise still count as drawn.
        View::enableItemLocator(true);
        draw = [&] { page.drawMenuPanel(*device); };
        frame();
        EXPECT_EQ(drawn("Sensor Data/Enable Data Stream"), c.sensor) << c.what;
        EXPECT_EQ(drawn("Estimation Filter/Enable Data Stream"), c.filter) << c.what;
    }
}

TEST_F(Pages, RateColumnFollowsTheBaseRate)
{
    // With a base rate the column shows Hz; with 0 there is nothing to divide, so it shows the
    // bare decimation, and the key of its control changes along with it.
    for (uint16_t rate : {uint16_t(1000), uint16_t(0)})
    {
        auto device = makeDevice(GENERIC, {{0x80, rate}});
        cacheSet(device->config(), 0x80, {{0x04, 10}, {0x05, 0}});
        Widget::MessageFormatSelectorState state("Sensor Data", 0x80);
        std::string column;
        draw = [&] {
            Widget::MessageFormatSelector(state, *device);
            ImGuiContext& g = *ImGui::GetCurrentContext();
            // The column name has to be read inside the frame, right after the selector has been
            // drawn. The loop goes through ImGui's pool of tables, where a slot can be empty, and
            // picks the one with three columns.
            for (int i = 0; i < g.Tables.GetMapSize(); ++i)
                if (ImGuiTable* t = g.Tables.TryGetMapData(i); t && t->ColumnsCount == 3)
                    column = ImGui::TableGetColumnName(t, 2);
        };
        frame();
        // Cuts off the part from ## on, which ImGui uses for the ID and does not show. Without ##,
        // find returns npos and the whole name is compared.
        EXPECT_EQ(column.substr(0, column.find("##")), rate ? "Data Rate (hz)" : "Decimation");
        // One rate control per row with a decimation: the field at 0 has none.
        const char* kind = rate ? "/rate" : "/samples";
        // The key is the selector title, the field name and the kind of control, with nothing
        // between title and name.
        EXPECT_TRUE(drawn("Sensor DataUnknown Data (0x80, 0x04)" + std::string(kind)));
        EXPECT_FALSE(drawn("Sensor DataUnknown Data (0x80, 0x05)" + std::string(kind)));
        View::enableItemLocator(true);
    }
}

TEST_F(Pages, GpsTimeRemoveAllAndAllFieldsEditTheCache)
{
    auto device = makeDevice(GENERIC, {{0x80, 1000}, {0xA0, 1}});
    cacheSet(device->config(), 0x80, {{0x04, 10}, {0x05, 4}});
    cacheSet(device->config(), 0x93, {{0x01, 1}});
    cacheSet(device->config(), 0xA0, {{0x01, 1}});
    Widget::MessageFormatConfig page;
    draw = [&] { page.drawMenuPanel(*device); };
    frame();

    ASSERT_TRUE(click("Sensor Data/GPS Time"));
    bool changed = false;
    // The new entry takes decimation 4, the lower of 10 and 4, and goes in front.
    EXPECT_EQ(cachedList(*device, 0x80, &changed), (List{{0x12, 4}, {0x04, 10}, {0x05, 4}}));
    EXPECT_TRUE(changed);

    // "All Fields" rate: every entry, the hidden time field too.
    ASSERT_TRUE(click("Sensor Dataall_fields/rate"));
    // The first click opened the list of rates; this one picks 10 Hz. At a base rate of 1000 that
    // is decimation 100, which then replaces the differing values of the three entries.
    ASSERT_TRUE(click("Sensor Dataall_fields/10"));
    EXPECT_EQ(cachedList(*device, 0x80), (List{{0x12, 100}, {0x04, 100}, {0x05, 100}}));

    // Remove-all takes the time field too; GPS Time is then unticked.
    ASSERT_TRUE(click("Sensor Data/Remove All"));
    EXPECT_TRUE(cachedList(*device, 0x80).empty());

    // System data has no time field of its own: marked, nothing inserted.
    ASSERT_TRUE(click("System Data/GPS Time"));
    // timeFieldFor gives 0 for set 0xA0, so there is nothing to insert. The click still marks the
    // entry, so the flag alone does not prove that the list differs.
    EXPECT_EQ(cachedList(*device, 0xA0, &changed), (List{{0x01, 1}}));
    EXPECT_TRUE(changed);

    // RTK corrections have no box at all.
    EXPECT_FALSE(drawn("RTK Corrections/GPS Time"));
    // Shows that the selector itself was drawn, so the absent GPS Time box is not due to an absent
    // selector.
    EXPECT_TRUE(drawn("RTK Corrections/Enable Data Stream"));
}

TEST_F(Pages, EditsWaitWhileTheCacheIsRewritten)
{
    auto device = makeDevice(GENERIC, {{0x80, 1000}});
    cacheSet(device->config(), 0x80, {{0x04, 10}});
    Widget::MessageFormatSelectorState state("Sensor Data", 0x80);
    bool block = true;
    draw = [&] {
        // Must be created before the selector and live until the lambda ends, so that it covers
        // each widget of the frame. It is made anew in every frame from the current value of
        // block.
        const Widget::ConfigEditBlock hold(block);
        Widget::MessageFormatSelector(state, *device);
    };
    frame();
    // The click succeeds because the box is still drawn and found; only its effect on the cache is
    // held back.
    ASSERT_TRUE(click("Sensor Data/GPS Time"));
    ASSERT_TRUE(click("Sensor Data/Enable Data Stream"));
    // Starts as true, so the false expected below must have been read from the cache entry.
    bool changed = true;
    EXPECT_EQ(cachedList(*device, 0x80, &changed), (List{{0x04, 10}}));
    EXPECT_FALSE(changed);
    block = false;
    ASSERT_TRUE(click("Sensor Data/GPS Time"));
    // The same click now goes through, which shows that the block and not the click was what held
    // the edit back. The time field takes decimation 10 from the only entry.
    EXPECT_EQ(cachedList(*device, 0x80), (List{{0x12, 10}, {0x04, 10}}));
}

TEST_F(Pages, FilterTextLastsOnlyWhileTheAddListIsOpen)
{
    auto device = makeDevice(GENERIC, {{0x80, 1000}});
    cacheSet(device->config(), 0x80, {});
    Widget::MessageFormatSelectorState state("Sensor Data", 0x80);
    draw = [&] { Widget::MessageFormatSelector(state, *device); };
    frame();
    // Written straight into the state while no add list is open. The next frame must clear it, or
    // the next opening would start with an old filter.
    std::strcpy(state.filterText, "acc");
    frame();
    EXPECT_STREQ(state.filterText, "");
}

//============================================================================
// NMEA rules
//============================================================================

TEST(NmeaRules, RateLists)
{
    // Joins label and decimation into one string, so a wrong pairing shows up as clearly as a
    // missing choice.
    const auto labels = [](uint16_t base) {
        std::vector<std::string> out;
        for (const auto& c : nm::rateChoices(base))
            out.push_back(c.label + "=" + std::to_string(c.decimation));
        return out;
    };
    // Rates divide the base and periods multiply it: at 100 Hz, 5 Hz is 100 / 5 = 20 and 5 s is
    // 100 * 5 = 500. The list stops at 10 Hz even though the base is faster.
    EXPECT_EQ(labels(100), (std::vector<std::string>{"10 Hz=10", "5 Hz=20", "4 Hz=25", "2 Hz=50", "1 Hz=100",
                                                     "2 s=200", "5 s=500", "10 s=1000", "20 s=2000", "30 s=3000",
                                                     "60 s=6000"}));
    // Rates above the base are left out: at 2 Hz the list starts with 2 Hz, at decimation 1.
    EXPECT_EQ(labels(2), (std::vector<std::string>{"2 Hz=1", "1 Hz=2", "2 s=4", "5 s=10", "10 s=20", "20 s=40",
                                                   "30 s=60", "60 s=120"}));
    const auto fast = labels(1500);
    // Stops the test here if the list is empty, since back on an empty vector is undefined.
    ASSERT_FALSE(fast.empty());
    // 60 s would need 1500 * 60 = 90000, which does not fit 16 bits, so the list ends at 30 s with
    // 45000.
    EXPECT_EQ(fast.back(), "30 s=45000");
    EXPECT_TRUE(labels(0).empty());
    EXPECT_EQ(nm::ratePreview(0, 500), "0.0 Hz");
    // A decimation of 0 is shown as the full base rate and is not used as a divisor.
    EXPECT_EQ(nm::ratePreview(500, 0), "500.0 Hz");
    EXPECT_EQ(nm::ratePreview(4, 8), "0.5 Hz");
}

TEST(NmeaRules, ChoosingASentenceOrSourceFitsTalkerSourceAndRate)
{
    using Msg = nm::Message;
    // The last three columns are what chooseSentence has to leave behind. Rows differing only in
    // decimation show where a value is kept: for source 0x91, 5 stays and 61 becomes 1; for 0x80,
    // 101 stays and 100 becomes 500.
    struct Case
    {
        const char* sentence;
        uint8_t     source; // before
        uint16_t    decimation;
        uint8_t     talker, newSource;
        uint16_t    newDecimation;
    } cases[] = {
        {"GSV", 0x82, 0, 0, 0x91, 1},   {"GSV", 0x82, 5, 0, 0x91, 5},    {"GSV", 0x80, 61, 0, 0x91, 1},
        {"VLRR", 0x91, 100, 0, 0x80, 500}, {"VLRR", 0x91, 101, 0, 0x80, 101}, {"GGA", 0x91, 1, 1, 0x82, 500},
        {"VLRA", 0x91, 0, 0, 0x82, 500},
    };
    for (const Case& c : cases)
    {
        const Widget::NmeaSentenceMetaEntry* meta = nullptr;
        for (const auto& e : Widget::NMEA_SENTENCES)
            if (std::string(e.name) == c.sentence)
                meta = &e;
        // Fatal on purpose, because meta is dereferenced below and a misspelt name in the table
        // would leave it null.
        ASSERT_NE(meta, nullptr);
        Msg entry{};
        entry.source_desc_set = c.source;
        entry.decimation = c.decimation;
        nm::chooseSentence(entry, *meta);
        EXPECT_EQ(uint8_t(entry.message_id), meta->messageId) << c.sentence;
        EXPECT_EQ(uint8_t(entry.talker_id), c.talker) << c.sentence;
        EXPECT_EQ(entry.source_desc_set, c.newSource) << c.sentence;
        EXPECT_EQ(entry.decimation, c.newDecimation) << c.sentence << " " << c.decimation;
    }

    Msg moved{};
    // fitDecimationToSource sees only the new source. Decimation 1 was fine for 0x91 but is too
    // fast for 0x82, so it becomes 500, as it does in the GGA row above.
    moved.source_desc_set = 0x82; // switched from 0x91 with decimation 1
    moved.decimation = 1;
    nm::fitDecimationToSource(moved);
    EXPECT_EQ(moved.decimation, 500);
}

TEST(NmeaRules, OfferedTalkersSourcesAndNames)
{
    const auto all = [](uint8_t) { return true; };
    const auto* gsv = nm::findSentence(3);
    const auto* vlrr = nm::findSentence(0x82);
    // Null is a legal argument to the functions below and means an unknown sentence. Without this
    // stop, a failed lookup would test that case instead of the intended one.
    ASSERT_TRUE(gsv && vlrr);
    EXPECT_EQ(nm::talkerChoices(gsv), (std::vector<uint8_t>{0}));
    EXPECT_EQ(nm::talkerChoices(nm::findSentence(1)), (std::vector<uint8_t>{1, 2, 3, 4}));
    EXPECT_EQ(nm::findSentence(0x08), nullptr); // GST has no row
    // An unknown sentence puts no limit on the talker, so the whole range is offered, including 0,
    // which is otherwise the only choice for GSV.
    EXPECT_EQ(nm::talkerChoices(nullptr), (std::vector<uint8_t>{0, 1, 2, 3, 4}));
    EXPECT_EQ(nm::sourceChoices(vlrr, all), (std::vector<uint8_t>{0x80}));
    EXPECT_EQ(nm::sourceChoices(gsv, all), (std::vector<uint8_t>{0x91, 0x92, 0x94, 0x95}));
    EXPECT_EQ(nm::sourceChoices(nullptr, all), (std::vector<uint8_t>{0x80, 0x82, 0x91, 0x92, 0x94, 0x95}));
    // The predicate accepts 0x93 as well, but that is not among the possible sources. The result
    // holds only sets that pass both tests.
    EXPECT_EQ(nm::sourceChoices(nullptr, [](uint8_t s) { return s == 0x82 || s == 0x93; }),
              (std::vector<uint8_t>{0x82}));
    EXPECT_STREQ(nm::talkerName(4), "GL (GLONASS)");
    EXPECT_STREQ(nm::talkerName(9), "Unknown");
    // 0x93 is not offered as a source above, yet the cell still has a name for it, so an entry
    // that already holds it stays readable.
    EXPECT_STREQ(nm::sourceCellText(0x93), "RTK");
    EXPECT_STREQ(nm::sourceCellText(0x42), "Unknown");
}

//============================================================================
// NMEA page
//============================================================================

namespace {

// The id is cast from a plain number, so a test can build a sentence that has no row in the table,
// such as 0x42. The source is fixed at 0x82, the set for which the page tests give a base rate.
tnv::NmeaMessage sentence(uint8_t id, uint16_t decimation)
{
    tnv::NmeaMessage m{};
    m.message_id = tnv::NmeaMessage::MessageID(id);
    m.talker_id = tnv::NmeaMessage::TalkerID::GNSS;
    m.source_desc_set = 0x82;
    m.decimation = decimation;
    return m;
}

// Returns a reference into the cache, so it shows later edits as well. Call it only after the list
// has been cached, since the entry is used directly.
tnv::NmeaMessageFormat& cachedNmea(Device::NorvDevice& device, bool* changed = nullptr)
{
    Device::Config::ConfigDataState* state = nullptr;
    EXPECT_TRUE(tltest::findEntry(device.config(), tnv::NmeaMessageFormat::DESCRIPTOR, 0, state));
    if (changed)
        *changed = state->changed;
    return *std::any_cast<tnv::NmeaMessageFormat>(&state->value);
}

} // namespace

TEST_F(Pages, NmeaDeleteDrawsTheNextRowInTheSameFrame)
{
    auto device = makeDevice(GENERIC, {{0x82, 500}});
    tnv::NmeaMessageFormat format{};
    format.count = 3;
    format.format_entries[0] = sentence(1, 500);
    format.format_entries[1] = sentence(4, 250);
    format.format_entries[2] = sentence(0x42, 50); // unknown to this program
    device->config().setConfig(format);
    Widget::NmeaMessageFormatConfig page;
    EXPECT_TRUE(page.isSupported(*device));
    draw = [&] { page.drawMenuPanel(*device); };
    frame();

    ASSERT_TRUE(click("NMEA Message Format/sentence 0"));
    // The delete choice is an item in the sentence list of the row, so the list had to be opened
    // by the click before.
    ASSERT_TRUE(click("NMEA Message Format/item <Del>"));
    // Three rows less one leaves indices 0 and 1. The locator was cleared before the frame of the
    // click, so an item for row 2 drawn in that frame or later would still be found.
    EXPECT_TRUE(drawn("NMEA Message Format/sentence 1"));
    EXPECT_FALSE(drawn("NMEA Message Format/sentence 2"));
    bool changed = false;
    const auto& after = cachedNmea(*device, &changed);
    EXPECT_TRUE(changed);
    // The entries are read only if the count is right. The remaining sentences move up and keep
    // their order, so 4 is now first and 0x42 second.
    ASSERT_EQ(after.count, 2);
    EXPECT_EQ(uint8_t(after.format_entries[0].message_id), 4);
    EXPECT_EQ(uint8_t(after.format_entries[1].message_id), 0x42);

    // An unknown sentence offers every talker.
    ASSERT_TRUE(click("NMEA Message Format/talker 1"));
    EXPECT_TRUE(drawn("NMEA Message Format/Ignored"));
    EXPECT_TRUE(drawn("NMEA Message Format/GL (GLONASS)"));
}

TEST_F(Pages, NmeaListIsHeldToFortyAndAddFollowsIt)
{
    auto device = makeDevice(GENERIC, {{0x82, 500}});
    tnv::NmeaMessageFormat format{};
    format.count = 45; // more than the record holds
    for (auto& e : format.format_entries)
        e = sentence(1, 500);
    device->config().setConfig(format);
    Widget::NmeaMessageFormatConfig page;
    draw = [&] { page.drawMenuPanel(*device); };
    frame();
    // 40 rows are numbered 0 to 39, so 39 must exist and 40 must not. A full list has no room for
    // another sentence, so the Add entry is missing as well.
    EXPECT_TRUE(drawn("NMEA Message Format/sentence 39"));
    EXPECT_FALSE(drawn("NMEA Message Format/sentence 40"));
    EXPECT_FALSE(drawn("NMEA Message Format/Add..."));

    ASSERT_TRUE(click("NMEA Message Format/sentence 0"));
    ASSERT_TRUE(click("NMEA Message Format/item <Del>"));
    // 39 is one less than the 40 that are held, not one less than the 45 in the record. The excess
    // count must be gone before the row is removed.
    EXPECT_EQ(cachedNmea(*device).count, 39);
    frame();
    EXPECT_TRUE(drawn("NMEA Message Format/Add..."));
}

TEST_F(Pages, NmeaWithoutCachedListDrawsNothing)
{
    auto device = makeDevice(GENERIC, {});
    Widget::NmeaMessageFormatConfig page;
    // Starts as true, so the false expected below can only come from the panel.
    bool result = true;
    draw = [&] { result = page.drawMenuPanel(*device); };
    frame();
    EXPECT_FALSE(result);
    EXPECT_FALSE(drawn("NMEA Message Format/Poll"));
    // Support depends on what the device reports and not on the cache: a device without any
    // descriptors is refused. The temporary device lives until the end of this statement, long
    // enough for the call.
    EXPECT_FALSE(page.isSupported(*makeDevice({}, {})));
}

} // namespace
