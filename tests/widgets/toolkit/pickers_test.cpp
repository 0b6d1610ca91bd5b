// Metadata-driven pickers and editors, task buttons, I/O lamps, device
// file names and device pictures, headless.
#include "app/ui-style/headless_imgui.h"

#include "device/norv_device.h"
#include "protocol/device_info.h"
#include "protocol/generated/commands_filter_metadata.h"
#include "protocol/generated/data_filter_metadata.h"
#include "protocol/generated/data_gnss_metadata.h"
#include "widgets/toolkit/descriptor_selector.h"
#include "widgets/toolkit/device_file_name.h"
#include "widgets/toolkit/image_library_image.h"
#include "widgets/toolkit/io_indicator.h"
#include "widgets/toolkit/metadata_controls.h"
#include "widgets/toolkit/task_button.h"

#include <cstdlib>
#include <fstream>
#include <functional>
#include <memory>

namespace {

using norv::CompositeDescriptor;

// Keeps the order of the choices, so comparing its result checks the sequence offered as well as
// the membership.
std::vector<uint8_t> ids(const std::vector<Widget::DescriptorChoice>& choices)
{
    std::vector<uint8_t> out;
    for (const auto& c : choices)
        out.push_back(c.id);
    return out;
}

// Field 0xD3 is defined only under set 0xFF, yet the cases below expect it among the fields of
// 0x80 and never expect 0xFF itself as a set. Field 0x02 is internal and must stay out of every
// list.
const char* DEFINITIONS = R"(<descriptors>
  <set id="0x01" name="Base Command">
    <field id="0x01" name="ping"/>
    <field id="0x02" name="secret" internal="true"/>
  </set>
  <set id="0x80" name="Sensor Data">
    <field id="0x04" name="scaled_accel"><param name="x" type="float"/></field>
    <field id="0x05" name="scaled_gyro"><param name="x" type="float"/></field>
  </set>
  <set id="0xFF" name="Shared">
    <field id="0xD3" name="gps_timestamp"><param name="tow" type="double"/></field>
  </set>
</descriptors>)";

} // namespace

TEST(DescriptorPickers, ListsFollowKindsSupportAndDeveloperMode)
{
    // The state keeps pointers to the definitions, the device and the two local bytes, so these
    // must outlive it, and a later write to `set` changes the lists without touching the state.
    Utility::NorvDefinitions defs;
    std::string error;
    ASSERT_TRUE(defs.loadDocuments({{"test.xml", DEFINITIONS}}, &error)) << error;
    norv::Device device;
    // Pairs of set and field. The shared field is reported under the data set that carries it,
    // 0x80, not under 0xFF where the definitions keep it.
    device.features().supportedDescriptors = {{0x80, 0x04}, {0x80, 0xD3}};
    device.publishFeatures();

    uint8_t set = 0x80, field = 0;
    Widget::DescriptorSelectorState state;
    state.definitions = &defs;
    state.device = &device;
    state.descriptorSet = &set;
    state.fieldDescriptor = &field;

    struct Case
    {
        const char* what;
        // Filled by position: four neighbouring bools, so swapped values in a row would still
        // compile and test something else.
        bool commands, data, shared, devMode;
        std::vector<uint8_t> sets, fields;
    } cases[] = {
        {"supported only", true, true, true, false, {0x80}, {0x04, 0xD3}},
        {"developer mode lists all", true, true, true, true, {0x01, 0x80}, {0x04, 0x05, 0xD3}},
        {"no shared fields", true, true, false, true, {0x01, 0x80}, {0x04, 0x05}},
        {"command sets only", true, false, true, true, {0x01}, {0x04, 0x05, 0xD3}},
        {"data sets only", false, true, true, false, {0x80}, {0x04, 0xD3}},
    };
    // `set` stays 0x80 for every row. The "command sets only" row therefore offers just set 0x01
    // but still expects the fields of 0x80: the set filters do not affect the field list.
    for (const Case& c : cases)
    {
        state.commandSets = c.commands;
        state.dataSets = c.data;
        state.sharedDataFields = c.shared;
        EXPECT_EQ(ids(Widget::descriptorSetChoices(state, c.devMode)), c.sets) << c.what;
        EXPECT_EQ(ids(Widget::fieldDescriptorChoices(state, c.devMode)), c.fields) << c.what;
    }
    // Developer mode marks what the device supports; internal fields never show.
    state.commandSets = state.dataSets = state.sharedDataFields = true;
    auto all = Widget::fieldDescriptorChoices(state, true);
    // Stops here on a wrong count, because the entries are indexed next: 0x04 is supported, 0x05
    // is not.
    ASSERT_EQ(all.size(), 3u);
    EXPECT_TRUE(all[0].supported);
    EXPECT_FALSE(all[1].supported);
    // Display names are made from the definition's name: scaled_accel becomes "Scaled Accel".
    EXPECT_EQ(all[0].name, "Scaled Accel");
    set = 0x01;
    // Only ping is left: the internal field is dropped even in developer mode, and a command set
    // gets no shared fields although sharedDataFields is on.
    EXPECT_EQ(ids(Widget::fieldDescriptorChoices(state, true)), (std::vector<uint8_t>{0x01}));
    // Without a device nothing can be checked: everything is offered.
    state.device = nullptr;
    EXPECT_EQ(ids(Widget::descriptorSetChoices(state, false)), (std::vector<uint8_t>{0x01, 0x80}));
}

TEST(DescriptorPickers, MetadataParametersAreFlattenedWithPositions)
{
    uint8_t set = 0x0D, field = 0x16, parameter = 0;
    Widget::MetadataDescriptorSelectorState state;
    state.sets = norv::metadata::FULL_DESCRIPTOR_SETS;
    state.descriptorSet = &set;
    state.fieldDescriptor = &field;
    state.parameter = &parameter;
    // External GNSS update: five scalars, then three vectors of three.
    const auto items = Widget::parameterChoices(state);
    // 5 scalars + 3 vectors * 3 members = 14. Labels count from 1 while the index counts from 0,
    // so the first vector starts at items[5] as "(6)" and the last member is items[13] as "(14)".
    ASSERT_EQ(items.size(), 14u);
    EXPECT_EQ(items[0], "(1) gps_time");
    EXPECT_EQ(items[5], "(6) velocity.x");
    EXPECT_EQ(items[13], "(14) vel_uncertainty.z");
    // The function selector of a settings command is not a quantity.
    field = 0x15;
    // Numbering starts after the skipped selector, so the first real parameter is still "(1)".
    ASSERT_EQ(Widget::parameterChoices(state).size(), 1u);
    EXPECT_EQ(Widget::parameterChoices(state)[0], "(1) source");
    // A field the set does not have gives an empty list, not an error.
    field = 0;
    EXPECT_TRUE(Widget::parameterChoices(state).empty());

    // Sets of the metadata follow the same rules; the reply field is never offered.
    norv::Device device;
    device.features().supportedDescriptors = {{0x0D, 0x15}};
    device.publishFeatures();
    state.device = &device;
    EXPECT_EQ(ids(Widget::descriptorSetChoices(state, false)), (std::vector<uint8_t>{0x0D}));
    state.commandSets = false;
    for (const auto& choice : Widget::descriptorSetChoices(state, true))
        EXPECT_TRUE(norv_is_data_descriptor_set(choice.id)) << int(choice.id);
    // Turned on again because the field checks below are about a command set, 0x0D.
    state.commandSets = true;
    set = 0x0D;
    for (const auto& choice : Widget::fieldDescriptorChoices(state, true))
        EXPECT_NE(choice.id, 0xF1);
    EXPECT_EQ(ids(Widget::fieldDescriptorChoices(state, false)), (std::vector<uint8_t>{0x15}));
}

// Units as the table spells them, shortened, a remark after ',' or ';'
// dropped; a record's values take their parameter's unit in order, a
// vector's members each its own parameter's.
TEST(MetadataControls, UnitsOfARecordsValues)
{
    using norv::metadata::MetadataFor;
    namespace df = norv::data_filter;
    const struct
    {
        // A reference, so each row points at the metadata record itself instead of copying it.
        const norv::metadata::StructInfo& record;
        std::vector<std::string> units;
    } cases[] = {
        {MetadataFor<df::PositionLlh>::value, {"deg", "deg", "m"}},
        {MetadataFor<df::EcefPos>::value, {"m", "m", "m"}},            // [meters, ECEF]
        {MetadataFor<df::GyroBiasUncertainty>::value, {"rad/s", "rad/s", "rad/s"}}, // [radians/sec]
        {MetadataFor<df::AccelBias>::value, {"m/s\u00b2", "m/s\u00b2", "m/s\u00b2"}},
        {MetadataFor<df::VelocityNed>::value, {"m/s", "m/s", "m/s", ""}}, // past them: valid_flags, none
    };
    // The length of the expected list is also the number of values asked for. VelocityNed asks for
    // four, so the result must carry an empty unit for the value after the vector rather than stop
    // at three.
    for (const auto& c : cases)
        EXPECT_EQ(Widget::valueUnits(c.record, c.units.size()), c.units) << c.record.name;
    EXPECT_EQ(Widget::parameterUnit(MetadataFor<norv::commands_filter::SetInitialHeading>::value, "heading"), "rad");
    EXPECT_EQ(Widget::parameterUnit(MetadataFor<norv::data_gnss::RtkCorrectionsStatus>::value, "gps_correction_latency"),
              "s");
    // An unknown parameter name gives an empty unit, the same answer as a parameter without one.
    EXPECT_EQ(Widget::parameterUnit(MetadataFor<norv::data_gnss::RtkCorrectionsStatus>::value, "no_such"), "");
}

TEST(MetadataControls, GpioPinNamesAndEnumLookup)
{
    norv::Capabilities::Gpio gpio;
    gpio.connectors = {{"J1"}};
    // Each pin lists its own id, its connector's id and its position on that connector. Ids count
    // from 1: pin 1 is on connector 1, the first table entry "J1", at position 3, hence "J1.3".
    // Pin 2 has default ids for no connector, and pin 3 names connector 7 in a table of one.
    gpio.pins = {{velmora::Id(1), velmora::Id(1), velmora::Id(3), {}}, {velmora::Id(2), velmora::Id(), velmora::Id(), {}},
                 {velmora::Id(3), velmora::Id(7), velmora::Id(1), {}}};
    EXPECT_EQ(Widget::gpioPinName(gpio, 1, true), "GPIO 1 (J1.3)");
    EXPECT_EQ(Widget::gpioPinName(gpio, 1, false), "GPIO 1");
    EXPECT_EQ(Widget::gpioPinName(gpio, 2, true), "GPIO 2");  // no connector
    EXPECT_EQ(Widget::gpioPinName(gpio, 3, true), "GPIO 3");  // connector index past the table
    EXPECT_EQ(Widget::gpioPinName(gpio, 4, true), "");        // no such pin
    EXPECT_EQ(Widget::gpioPinName(gpio, 0, true), "");

    const auto& source = norv::metadata::MetadataFor<norv::commands_filter::GnssSource::Source>::value;
    // An assertion, since the next line dereferences the entry found.
    ASSERT_NE(Widget::findEnumEntry(source, 2), nullptr);
    EXPECT_STREQ(Widget::findEnumEntry(source, 2)->name, "EXT");
    EXPECT_EQ(Widget::findEnumEntry(source, 9), nullptr);
}

class PickerDrawTest : public HeadlessImGui
{
protected:
    void frame(const std::function<void()>& body)
    {
        newFrame();
        body();
        endFrame();
    }
    // Presses and releases the left button over the last item of `body`.
    void clickLastItem(const std::function<void()>& body)
    {
        // `body` runs in three frames: one to measure the item, one with the button down and one
        // with it up. A body that records clicks must therefore accumulate them, or the last frame
        // would overwrite an earlier result.
        ImVec2 centre;
        frame([&] {
            body();
            centre = ImVec2((ImGui::GetItemRectMin().x + ImGui::GetItemRectMax().x) / 2,
                            (ImGui::GetItemRectMin().y + ImGui::GetItemRectMax().y) / 2);
        });
        ImGuiIO& io = ImGui::GetIO();
        io.MousePos = centre;
        // ImGui buttons report a click on release by default, so the press needs a frame of its
        // own before the button goes up. It ends released, ready for the next click.
        for (bool down : {true, false})
        {
            io.MouseDown[0] = down;
            frame(body);
        }
    }
};

TEST_F(PickerDrawTest, BitGroupsSetAndClearAllTheirBits)
{
    using Entry = norv::metadata::EnumInfo::Entry;
    static const Entry entries[] = {{0x01, "LOW", ""}, {0x06, "PAIR", ""}, {0x08, "HIGH", ""}};
    // The bitfield refers to `entries` by count and pointer, so the count of 3 must match the
    // array.
    const norv::metadata::BitfieldInfo info{"Flags", "", norv::metadata::TYPE_U8, {3, entries}};
    // Only the pair is shown; bit 3 is outside the mask and must survive.
    uint32_t value = 0x0A; // half of the pair set: shown unticked
    int changes = 0;
    // Counts the frames in which the value was changed, not the frames drawn.
    auto draw = [&] { changes += Widget::norvBits(&value, info, 0x06) ? 1 : 0; };
    clickLastItem(draw);
    // 0x0A | 0x06 = 0x0E: a half-set group counts as unticked, so the first click sets both bits.
    EXPECT_EQ(value, 0x0Eu);
    clickLastItem(draw);
    // 0x0E & ~0x06 = 0x08: the second click clears the whole group and leaves bit 3 alone.
    EXPECT_EQ(value, 0x08u);
    // Six frames were drawn for the two clicks, and only one in each may report a change.
    EXPECT_EQ(changes, 2);

    // The invalid style and tooltips keep the stacks balanced.
    frame([&] {
        const Stacks before = stacks();
        Widget::norvBits(&value, info, ~0u, false, "Pick one");
        uint32_t e = 7;
        Widget::norvEnum(&e, norv::metadata::MetadataFor<norv::commands_filter::GnssSource::Source>::value);
        // A one-byte value beside the 32-bit one above: the enum editor has to accept both widths.
        uint8_t narrow = 2;
        Widget::norvEnum(&narrow, norv::metadata::MetadataFor<norv::commands_filter::GnssSource::Source>::value);
        EXPECT_TRUE(stacks() == before);
    });
}

TEST_F(PickerDrawTest, TaskButtonsClickOnlyWhenIdleAndEnabled)
{
    // Has nothing but isBusy(), which is all the button may ask of a handle.
    struct FakeHandle
    {
        bool busy;
        bool isBusy() const { return busy; }
    };
    struct Case
    {
        bool busy, enabled, clicked;
    } cases[] = {{false, true, true}, {true, true, false}, {false, false, false}};
    for (const Case& c : cases)
    {
        bool clicked = false;
        // The draw call stands left of `||` so that the button is drawn in every frame. With
        // `clicked` first, a click would short-circuit the call and the item would vanish.
        clickLastItem([&] { clicked = Widget::drawTaskButton("Run", FakeHandle{c.busy}, c.enabled) || clicked; });
        EXPECT_EQ(clicked, c.clicked) << c.busy << c.enabled;
    }
}

TEST(DeviceTaskButton, EveryFramesHandleFindsTheSameTask)
{
    Device::NorvDevice device(nullptr);
    static const char REFRESH[] = "Refresh";
    {
        // This handle is gone at the end of the block while its task must remain, so the task
        // cannot live in the handle.
        Widget::DeviceTaskButton<int> button(REFRESH, &device);
        EXPECT_FALSE(button.isBusy());
        ASSERT_NE(button.queue([](Device::NorvDevice&, int&) { return norv::CompositeResult(); }, 5), nullptr);
    }
    // Next frame: a new handle by the same name. No device thread runs, so
    // the task stays queued and the button spins.
    Widget::DeviceTaskButton<int> again(REFRESH, &device);
    EXPECT_TRUE(again.isBusy());
    // The id follows from the name alone, which is how a handle made anew each frame finds its
    // task.
    EXPECT_EQ(again.id(), Widget::DeviceTaskButton<int>::idFor(REFRESH));
    // A null result means refused: one task by this name is already pending, so the second is not
    // queued.
    EXPECT_EQ(again.queue([](Device::NorvDevice&, int&) { return norv::CompositeResult(); }, 6), nullptr);
}

TEST(IoIndicator, LampColours)
{
    // Exact float comparison is enough, since the colours come from one function and are not
    // computed here.
    auto same = [](ImVec4 a, ImVec4 b) { return a.x == b.x && a.y == b.y && a.z == b.z && a.w == b.w; };
    const ImVec4 neutral = Widget::ioIndicatorColor(std::nullopt, std::nullopt);
    // The first argument is the direction (true for output), the second the level. Without a level
    // the direction makes no difference.
    EXPECT_TRUE(same(Widget::ioIndicatorColor(true, std::nullopt), neutral));
    EXPECT_TRUE(same(Widget::ioIndicatorColor(false, std::nullopt), neutral));
    const ImVec4 inHigh = Widget::ioIndicatorColor(false, true);
    const ImVec4 inLow = Widget::ioIndicatorColor(false, false);
    const ImVec4 outHigh = Widget::ioIndicatorColor(true, true);
    const ImVec4 outLow = Widget::ioIndicatorColor(true, false);
    const ImVec4 unknownLow = Widget::ioIndicatorColor(std::nullopt, false);
    // Without a direction, high reads as an input that is on.
    EXPECT_TRUE(same(Widget::ioIndicatorColor(std::nullopt, true), inHigh));
    const ImVec4 all[] = {neutral, inHigh, inLow, outHigh, outLow, unknownLow};
    // Starting j at i + 1 compares each of the 15 pairs once. unknownLow is among them: a low
    // level without direction has its own colour, unlike a high one.
    for (size_t i = 0; i < 6; ++i)
        for (size_t j = i + 1; j < 6; ++j)
            EXPECT_FALSE(same(all[i], all[j])) << i << " " << j;
}

TEST(DeviceFileName, NameSerialAndTimeStamp)
{
    // The expected names hold a formatted time, so the zone is fixed first; tzset makes the C
    // library take up the new value.
    setenv("TZ", "UTC", 1);
    tzset();
    struct Case
    {
        // The rows follow the order of preference: the given name, then a name found from the
        // model number, then the number itself if it is not known. '/' becomes '_', and an empty
        // part is left out together with its separator.
        const char *name, *number, *serial, *expected;
    } cases[] = {
        {"Unit/A", "6219-4220", "6219.000123", "Unit_A_6219.000123_1970-01-02_03-04-05"},
        {"", "6219-4220", "6219.000123", "TNV-ZW3_6219.000123_1970-01-02_03-04-05"},
        {"", "9999-1/2", "", "9999-1_2_1970-01-02_03-04-05"},
        {"", "", "1234.5", "1234.5_1970-01-02_03-04-05"},
        {"", "", "", "1970-01-02_03-04-05"},
    };
    // One day plus 03:04:05 after the epoch, 97445 seconds, which gives 1970-01-02_03-04-05.
    const std::time_t when = 86400 + 3 * 3600 + 4 * 60 + 5;
    for (const Case& c : cases)
    {
        norv::DeviceInfo info;
        info.setModelName(c.name);
        info.setModelNumber(c.number);
        info.setSerialNumber(c.serial);
        EXPECT_EQ(Widget::deviceFileName(info, when), c.expected);
    }
    Device::NorvDevice device(nullptr, "Unit", "6219-4220", "6219.000123");
    // Without a time argument the stamp is not known in advance, so only the start of the name is
    // compared; rfind with position 0 matches at the beginning or not at all.
    EXPECT_EQ(Widget::deviceFileName(device).rfind("Unit_6219.000123_", 0), 0u);
}

TEST_F(PickerDrawTest, PicturesFitTheirBoxAndBrokenFilesLeaveItEmpty)
{
    struct Case
    {
        ImVec2 image, box;
        bool keep;
        ImVec2 expected;
    } cases[] = {
        {{500, 250}, {250, 250}, true, {250, 125}},
        {{100, 400}, {250, 250}, true, {62.5f, 250}},
        {{500, 250}, {250, 250}, false, {250, 250}},
        {{0, 0}, {250, 250}, true, {250, 250}},
    };
    for (const Case& c : cases)
    {
        // Keeping the proportions takes the smaller scale: for 100x400 in 250x250 that is min(2.5,
        // 0.625) = 0.625, giving 62.5x250. Otherwise the box is filled, as it is for a picture of
        // size zero, which has no proportions to keep.
        const ImVec2 fit = Widget::fitImage(c.image, c.box, c.keep);
        EXPECT_FLOAT_EQ(fit.x, c.expected.x);
        EXPECT_FLOAT_EQ(fit.y, c.expected.y);
    }

    const std::string broken = ::testing::TempDir() + "/6284.png";
    // The temporary stream closes at the end of the statement, so the file is complete before the
    // folder is indexed.
    std::ofstream(broken) << "not a picture";
    Utility::ImageLibrary library;
    library.indexFolder(::testing::TempDir());
    frame([&] {
        // The file's name makes it the picture for 6284, but its content cannot be decoded: the
        // call reports false and still lays out an item of the full size.
        EXPECT_FALSE(Widget::ImageLibraryImage(library, 6284, 250, 200));
        EXPECT_FLOAT_EQ(ImGui::GetItemRectSize().x, 250.0f); // the box keeps its place
        EXPECT_FLOAT_EQ(ImGui::GetItemRectSize().y, 200.0f);
        EXPECT_FALSE(Widget::ImageLibraryImage(library, 1, 50, 50)); // no picture, no default
    });
    std::remove(broken.c_str());
    Widget::releaseImageTextures();
}
