// The GPIO page, headless: the pin-mode and behaviour rules, the form on the
// ZR7 and ZK7 pin tables, the pin diagram's controls and colours, and the
// diagram file itself (read by Python's XML reader and by ours).
#include "widgets/config/editor_fixture.h"

#include "protocol/zk7.h"
#include "protocol/zr7.h"
#include "support/temp_dir.h"
#include "widgets/toolkit/item_locator.h"
#include "widgets/config/gpio_config.h"
#include "widgets/config/gpio_helpers.h"

#include <cstdlib>
#include <fstream>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

namespace {

namespace tnv  = norv::commands_tnv;
using Feature  = tnv::GpioConfig::Feature;
using Behavior = tnv::GpioConfig::Behavior;
using PinMode  = tnv::GpioConfig::PinMode;
using Gpio     = norv::Capabilities::Gpio;

// The real diagram from the source tree, used by most tests of the page. The test of load failures
// passes paths of its own instead.
const std::string SVG = std::string(TL_SOURCE_DIR) + "/data/gpio.svg";

// The behaviour is taken as a raw byte and cast, so a test can build records whose value has no
// name in the enum, such as GPIO behaviour 7. A mode of 0 sets no pin flags.
tnv::GpioConfig pinRecord(uint8_t pin, Feature feature, uint8_t behavior, uint8_t mode = 0)
{
    tnv::GpioConfig r;
    r.pin      = pin;
    r.feature  = feature;
    r.behavior = static_cast<Behavior>(behavior);
    r.pin_mode = mode;
    return r;
}

// A device of the model with GpioConfig (and the PPS source and odometer)
// supported and the given pins cached as read from it.
std::unique_ptr<Device::NorvDevice> makeDevice(const char* model, const Gpio* gpio,
                                               std::initializer_list<tnv::GpioConfig> pins)
{
    auto device = std::make_unique<Device::NorvDevice>(nullptr, "Unit", model, "0000.000001");
    auto& features = device->features();
    for (norv::CompositeDescriptor d : {tnv::GpioConfig::DESCRIPTOR, tnv::PpsSource::DESCRIPTOR})
        features.supportedDescriptors.insert(d);
    // The device is given the caller's pointer, so a table made inside a test has to outlive its
    // device. Null stands for a model without GPIO capabilities.
    features.staticCapabilities.gpio = gpio;
    features.ppsSources              = {0, 1, 3, 4};
    device->publishFeatures();
    // The entry's index is the pin number, not the position in the list. That is why cached() and
    // entry() are later called with 2 for pin 2, and why a pin left out of the list has no entry.
    for (const tnv::GpioConfig& pin : pins)
        device->config().setConfig(pin, pin.pin);
    // The PPS source always gets a default entry here, while the odometer gets none. A test that
    // wants the odometer controls must store that record itself.
    device->config().setConfig(tnv::PpsSource{});
    return device;
}

// Gives the stroke colour if the element has a stroke, otherwise the fill. For an unknown key it
// reports a failure and returns -1 in each channel, a colour no real one comes near, so the
// caller's comparison fails too instead of reading through null.
ImVec4 colourOf(Widget::GpioConfig& page, const char* key)
{
    const auto* element = page.diagram.first(key);
    EXPECT_NE(element, nullptr) << key;
    if (!element)
        return ImVec4(-1, -1, -1, -1);
    return element->hasStroke ? element->stroke : element->fill;
}

::testing::AssertionResult coloured(Widget::GpioConfig& page, const char* key, ImU32 expected)
{
    const ImVec4 c = colourOf(page, key);
    const ImVec4 e = ImGui::ColorConvertU32ToFloat4(expected);
    // One step of an 8-bit channel is 1/255, about 0.004, so a tolerance of 0.01 allows for
    // rounding by up to two steps. Alpha is not compared.
    if (std::abs(c.x - e.x) < 0.01f && std::abs(c.y - e.y) < 0.01f && std::abs(c.z - e.z) < 0.01f)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << key << " is (" << c.x << ", " << c.y << ", " << c.z << ")";
}

// Adds shorthands to the editor fixture that turn a page and a device into a draw function, the
// form in which frame(), frameText() and the click helpers take what they draw.
class GpioPage : public Editors
{
protected:
    std::function<void()> menu(Widget::GpioConfig& page, Device::NorvDevice& device)
    {
        // The lambda refers to the caller's page and device and copies neither. Both must stay
        // alive for as long as the returned function is used.
        return [&] { page.drawMenuPanel(device); };
    }
    std::function<void()> detail(Widget::GpioConfig& page, Device::NorvDevice& device)
    {
        return [&] { page.drawDetailPanel(device); };
    }

    // Draws once (to place the items), then clicks the item.
    bool clickIn(const std::function<void()>& draw, const std::string& key)
    {
        // The reset makes sure the item is found where the new frame places it. If the page no
        // longer draws it, an old position cannot be clicked by mistake.
        View::enableItemLocator(true); // forgets the items of earlier frames
        frame(draw);
        return clickItem(key, draw);
    }
};

//============================================================================
// Rules
//============================================================================

TEST(GpioRules, PinModeControlsFollowTheDirection)
{
    const uint8_t OD = PinMode::OPEN_DRAIN, UP = PinMode::PULLUP;
    // Inputs offer the pulls and outputs offer open drain. The open drain bit matters to both: an
    // output gains pullup once it is set, and an input loses pulldown even though its own open
    // drain box is disabled. For UART the high digit of the behaviour is the port and the low
    // digit the direction, so 0x31 is port 3 transmit and counts as an output.
    struct Case
    {
        const char* what;
        Feature feature;
        uint8_t behavior, mode;
        bool openDrain, pullup, pulldown;
    } cases[] = {
        {"GPIO input", Feature::GPIO, 1, 0, false, true, true},
        {"GPIO input with open drain set", Feature::GPIO, 1, OD, false, true, false},
        {"GPIO output low", Feature::GPIO, 2, 0, true, false, false},
        {"GPIO output high, pullup set", Feature::GPIO, 3, UP, true, false, false},
        {"GPIO output with open drain", Feature::GPIO, 2, OD, true, true, false},
        {"encoder", Feature::ENCODER, 2, 0, false, true, true},
        {"timestamp", Feature::TIMESTAMP, 3, 0, false, true, true},
        {"UART port 2 receive", Feature::UART, 0x22, 0, false, true, true},
        {"UART port 3 transmit", Feature::UART, 0x31, 0, true, false, false},
        {"UART port 3 transmit, open drain", Feature::UART, 0x31, OD, true, true, false},
        {"PPS output: neither", Feature::PPS, 2, 0, false, false, false},
        {"unused", Feature::UNUSED, 0, 0, false, false, false},
    };
    for (const Case& c : cases)
    {
        const auto controls = Widget::pinModeControls(c.feature, c.behavior, c.mode);
        EXPECT_EQ(controls.openDrain, c.openDrain) << c.what;
        EXPECT_EQ(controls.pullup, c.pullup) << c.what;
        EXPECT_EQ(controls.pulldown, c.pulldown) << c.what;
    }

    const uint8_t DOWN = PinMode::PULLDOWN;
    // The arguments are the current mode, the clicked flag and its new state. Setting one pull
    // clears the other, and setting open drain clears pulldown. Clearing open drain leaves pullup
    // as it was, so OD | UP becomes UP.
    EXPECT_EQ(Widget::pinModeAfterClick(UP, DOWN, true), DOWN);
    EXPECT_EQ(Widget::pinModeAfterClick(DOWN, UP, true), UP);
    EXPECT_EQ(Widget::pinModeAfterClick(DOWN, OD, true), OD);
    EXPECT_EQ(Widget::pinModeAfterClick(OD | UP, OD, false), UP);
}

TEST(GpioRules, BehavioursOfAPin)
{
    const auto& zk7 = norv::Capabilities::ZK7_GPIO;
    const auto& zr7 = norv::Capabilities::ZR7_GPIO;
    // A table that gives a feature no behaviour.
    const Gpio::FeatureBehaviors bare[] = {{Feature::GPIO, {}}};
    const Gpio::Pin barePin{velmora::Id(1), velmora::Id(1), velmora::Id(3), bare};
    // Pins are numbered from 1 but stored from index 0, so pins[1] is pin 2. The expected value is
    // the first behaviour that the pin itself lists: encoder gives B on ZK7 pin 2 and A on ZR7 pin
    // 3. A feature that is not listed, or listed with nothing, gives UNUSED.
    struct Case
    {
        const char* what;
        const Gpio::Pin& pin;
        Feature feature;
        Behavior first;
    } cases[] = {
        {"ZK7 pin 2 encoder", zk7.pins[1], Feature::ENCODER, Behavior::ENCODER_B},
        {"ZR7 pin 3 encoder", zr7.pins[2], Feature::ENCODER, Behavior::ENCODER_A},
        {"ZR7 pin 1 UART", zr7.pins[0], Feature::UART, Behavior::UART_PORT2_TX},
        {"ZR7 pin 4 UART", zr7.pins[3], Feature::UART, Behavior::UART_PORT3_TX},
        {"ZK7 pin 4 PPS, not listed", zk7.pins[3], Feature::PPS, Behavior::UNUSED},
        {"feature listed without behaviours", barePin, Feature::GPIO, Behavior::UNUSED},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Widget::firstSupportedBehavior(c.pin, c.feature), c.first) << c.what;

    // The position in the result is the behaviour value, and "-" marks a value without a name.
    // Encoder B has value 2, so a pin with only channel B gives "-", "-", "Encoder B": three slots
    // for one real choice.
    auto names = [](const Widget::NamedValues& n) {
        std::vector<std::string> out;
        for (uint8_t v = 0; v < n.count; ++v)
            out.push_back(n.name(v) ? n.name(v) : "-");
        return out;
    };
    using Names = std::vector<std::string>;
    EXPECT_EQ(names(Widget::behaviorNames(Feature::ENCODER, &zk7.pins[1])), (Names{"-", "-", "Encoder B"}));
    EXPECT_EQ(names(Widget::behaviorNames(Feature::ENCODER, &zr7.pins[2])), (Names{"-", "Encoder A"}));
    // With no pin there is nothing to narrow the choice, so the full list for the feature comes
    // back.
    EXPECT_EQ(names(Widget::behaviorNames(Feature::GPIO, nullptr)),
              (Names{"-", "GPIO Input", "GPIO Output Low", "GPIO Output High"}));
    EXPECT_EQ(names(Widget::behaviorNames(Feature::TIMESTAMP, nullptr)),
              (Names{"-", "Timestamp Rising", "Timestamp Falling", "Timestamp Either"}));
    EXPECT_TRUE(Widget::behaviorNames(Feature::UART, &zr7.pins[0]).empty());
    // An index past the end gives null rather than a read outside the names. Drawing relies on
    // this when a device reports a value that is not in the table.
    EXPECT_EQ(Widget::behaviorNames(Feature::PPS, nullptr).name(7), nullptr);

    EXPECT_TRUE(Widget::is_tx_mode(0x21) && Widget::is_tx_mode(0x31) && !Widget::is_tx_mode(0x22));
    EXPECT_TRUE(Widget::is_rx_mode(0x32) && !Widget::is_rx_mode(0x31));
    // Pointers are compared because the function returns the table's own element. A pin number the
    // table lacks, or a null table, gives null.
    EXPECT_EQ(Widget::findGpioPin(&zk7, 3), &zk7.pins[2]);
    EXPECT_EQ(Widget::findGpioPin(&zk7, 5), nullptr);
    EXPECT_EQ(Widget::findGpioPin(nullptr, 1), nullptr);
}

//============================================================================
// Form
//============================================================================

TEST_F(GpioPage, FormHeadingsFollowTheModelAndSkipPinsWithoutEntries)
{
    Widget::GpioConfig page(SVG);
    auto zr7 = makeDevice("6292-4220", &norv::Capabilities::ZR7_GPIO,
                          {pinRecord(1, Feature::GPIO, 1), pinRecord(2, Feature::UNUSED, 0),
                           pinRecord(4, Feature::ENCODER, 2)});
    const std::string zr7Text = frameText(menu(page, *zr7));
    for (const char* heading : {"GPIO 1 (Connector Pin 7)", "GPIO 2 (Connector Pin 9)", "GPIO 4 (Connector Pin 10)"})
        EXPECT_NE(zr7Text.find(heading), std::string::npos) << heading << " in\n" << zr7Text;
    // Pin 3 is in the ZR7 table but was given no entry, so its heading must be absent. The form
    // needs both the table's pin and a cached record.
    EXPECT_EQ(zr7Text.find("GPIO 3 ("), std::string::npos);
    EXPECT_NE(zr7Text.find("GPIO Input"), std::string::npos);
    EXPECT_NE(zr7Text.find("Encoder B"), std::string::npos);

    // ZK7: pins 3 and 4 sit on the second connector.
    auto zk7 = makeDevice("6284-4220", &norv::Capabilities::ZK7_GPIO,
                          {pinRecord(3, Feature::PPS, 2), pinRecord(4, Feature::GPIO, 3)});
    const std::string zk7Text = frameText(menu(page, *zk7));
    EXPECT_NE(zk7Text.find("GPIO 3 (Connector Pin 7)"), std::string::npos) << zk7Text;
    EXPECT_NE(zk7Text.find("GPIO 4 (Connector Pin 9)"), std::string::npos) << zk7Text;
    EXPECT_NE(zk7Text.find("PPS Output"), std::string::npos);

    // Without GPIO capabilities or support the form is not drawn.
    auto bare = makeDevice("6284-4220", nullptr, {pinRecord(1, Feature::GPIO, 1)});
    // It starts as true so that the false checked below can only have come from drawMenuPanel. If
    // the frame never called the lambda, the check would fail.
    bool drawn = true;
    frame([&] { drawn = page.drawMenuPanel(*bare); });
    EXPECT_FALSE(drawn);
    EXPECT_FALSE(page.drawDetailPanel(*bare));
}

TEST_F(GpioPage, ChoosingAFeatureStoresThePinsFirstBehaviour)
{
    Widget::GpioConfig page(SVG);
    // ZK7 pin 2 lists UNUSED, GPIO and ENCODER (channel B only).
    auto zk7 = makeDevice("6284-4220", &norv::Capabilities::ZK7_GPIO, {pinRecord(2, Feature::GPIO, 1)});
    // The pin starts as GPIO with behaviour 1. For an encoder, 1 would mean channel A, which ZK7
    // pin 2 does not list, so the feature change has to replace the behaviour as well; index 2 of
    // the three features is ENCODER.
    ASSERT_TRUE(clickIn(menu(page, *zk7), "GPIO 2/Feature"));
    ASSERT_TRUE(clickListItem(2, 3, menu(page, *zk7)));
    EXPECT_EQ(cached<tnv::GpioConfig>(*zk7, 2).feature, Feature::ENCODER);
    EXPECT_EQ(cached<tnv::GpioConfig>(*zk7, 2).behavior, Behavior::ENCODER_B);
    EXPECT_TRUE(entry(*zk7, tnv::GpioConfig::DESCRIPTOR, 2).changed);
    EXPECT_NE(frameText(menu(page, *zk7)).find("Encoder B"), std::string::npos);

    // A pin table that lists a feature without behaviours gives behaviour 0.
    const Gpio::FeatureBehaviors bare[] = {{Feature::UNUSED, norv::Capabilities::UNUSED_BEHAVIOR}, {Feature::GPIO, {}}};
    // The device made below receives the address of this table. Declared before it, the table is
    // destroyed after it.
    Gpio table;
    table.connectors = {{"main"}};
    table.pins       = {Gpio::Pin{velmora::Id(1), velmora::Id(1), velmora::Id(3), bare}};
    auto odd = makeDevice("6284-4220", &table, {pinRecord(1, Feature::UNUSED, 0)});
    ASSERT_TRUE(clickIn(menu(page, *odd), "GPIO 1/Feature"));
    ASSERT_TRUE(clickListItem(1, 2, menu(page, *odd)));
    EXPECT_EQ(cached<tnv::GpioConfig>(*odd, 1).feature, Feature::GPIO);
    EXPECT_EQ(cached<tnv::GpioConfig>(*odd, 1).behavior, Behavior::UNUSED);

    // A behaviour from the fixed table.
    auto zr7 = makeDevice("6292-4220", &norv::Capabilities::ZR7_GPIO, {pinRecord(1, Feature::TIMESTAMP, 1)});
    ASSERT_TRUE(clickIn(menu(page, *zr7), "GPIO 1/Behavior"));
    // The combo has three items, as value 0 has no name and is left out. Index 0 is therefore
    // behaviour 1, and index 2 is behaviour 3, "Timestamp Either".
    ASSERT_TRUE(clickListItem(2, 3, menu(page, *zr7)));
    EXPECT_EQ(uint8_t(cached<tnv::GpioConfig>(*zr7, 1).behavior), 3);
    EXPECT_TRUE(entry(*zr7, tnv::GpioConfig::DESCRIPTOR, 1).changed);
}

TEST_F(GpioPage, PinModeClicksAndDisabledFlags)
{
    const uint8_t OD = PinMode::OPEN_DRAIN, UP = PinMode::PULLUP, DOWN = PinMode::PULLDOWN;
    // The changed column separates a user's edit from tidying done while drawing. In the last case
    // an output without open drain holds both pulls; drawing alone brings the mode to 0, yet the
    // entry must not be marked as changed.
    struct Case
    {
        const char* what;
        uint8_t behavior, mode;
        const char* click; // null: only drawn
        uint8_t modeAfter;
        bool changed;
    } cases[] = {
        {"input: pulldown clears pullup", 1, UP, "Pulldown", DOWN, true},
        {"input: pullup clears pulldown", 1, DOWN, "Pullup", UP, true},
        {"input: open drain is disabled", 1, 0, "Open Drain", 0, false},
        {"output: open drain", 2, 0, "Open Drain", OD, true},
        {"output with open drain: pullup", 3, OD, "Pullup", OD | UP, true},
        {"output: pulldown is disabled", 2, OD, "Pulldown", OD, false},
        {"output: a pull it cannot have is cleared, unmarked", 2, UP | DOWN, nullptr, 0, false},
    };
    for (const Case& c : cases)
    {
        Widget::GpioConfig page(SVG);
        auto device = makeDevice("6292-4220", &norv::Capabilities::ZR7_GPIO,
                                 {pinRecord(1, Feature::GPIO, c.behavior, c.mode)});
        View::enableItemLocator(true);
        frame(menu(page, *device));
        if (c.click)
        {
            // Disabled boxes are still registered with the locator, so the click itself succeeds
            // for them too. What shows that they are disabled is the unchanged mode and flag
            // below.
            ASSERT_TRUE(clickItem(std::string("GPIO 1/") + c.click, menu(page, *device))) << c.what;
        }
        EXPECT_EQ(uint8_t(cached<tnv::GpioConfig>(*device, 1).pin_mode), c.modeAfter) << c.what;
        EXPECT_EQ(entry(*device, tnv::GpioConfig::DESCRIPTOR, 1).changed, c.changed) << c.what;
    }
}

TEST_F(GpioPage, ValuesOutsideTheTablesAreShownAndKept)
{
    Widget::GpioConfig page(SVG);
    // ZK7 pin 4 lists no PPS; behaviour 7 has no GPIO item.
    auto device = makeDevice("6284-4220", &norv::Capabilities::ZK7_GPIO,
                             {pinRecord(4, Feature::PPS, 1), pinRecord(3, Feature::GPIO, 7)});
    const std::string text = frameText(menu(page, *device));
    EXPECT_NE(text.find("PPS Input"), std::string::npos) << text;
    // Behaviour 7 must not be shown under the name of some valid item, which would hide from the
    // user what the device really holds.
    for (const char* item : {"GPIO Input", "GPIO Output Low", "GPIO Output High"})
        EXPECT_EQ(text.find(item), std::string::npos) << item;
    // Another frame gives the form a second chance to replace the odd values before the cache is
    // checked. They must survive being drawn, unmarked, until the user picks something.
    frame(menu(page, *device));
    EXPECT_EQ(cached<tnv::GpioConfig>(*device, 4).feature, Feature::PPS);
    EXPECT_EQ(uint8_t(cached<tnv::GpioConfig>(*device, 3).behavior), 7);
    EXPECT_FALSE(entry(*device, tnv::GpioConfig::DESCRIPTOR, 3).changed);
    EXPECT_FALSE(entry(*device, tnv::GpioConfig::DESCRIPTOR, 4).changed);
}

//============================================================================
// Diagram
//============================================================================

TEST_F(GpioPage, DiagramGpioDirectionAndLevel)
{
    Widget::GpioConfig page(SVG);
    auto device = makeDevice("6292-4220", &norv::Capabilities::ZR7_GPIO, {pinRecord(1, Feature::UNUSED, 0)});
    auto draw = detail(page, *device);
    EXPECT_TRUE(coloured(page, "pin1", Widget::GpioConfig::DIAGRAM_BLACK)); // before the first frame

    // No pin was chosen, and the click still edits record 1: the page starts on pin 1. The feature
    // change also sets behaviour 1, which is input, so the pin has a direction at once.
    ASSERT_TRUE(clickIn(draw, "GPIO Diagram/select-feature-gpio"));
    EXPECT_EQ(cached<tnv::GpioConfig>(*device, 1).feature, Feature::GPIO);
    EXPECT_EQ(uint8_t(cached<tnv::GpioConfig>(*device, 1).behavior), 1);
    EXPECT_TRUE(entry(*device, tnv::GpioConfig::DESCRIPTOR, 1).changed);
    EXPECT_TRUE(coloured(page, "pin1", Widget::GpioConfig::DIAGRAM_GREEN));
    EXPECT_TRUE(coloured(page, "feature-gpio", Widget::GpioConfig::DIAGRAM_GREEN));
    EXPECT_TRUE(coloured(page, "feature-none", Widget::GpioConfig::DIAGRAM_BLACK));
    EXPECT_TRUE(coloured(page, "behavior-gpio-in", Widget::GpioConfig::DIAGRAM_GREEN));

    // The steps run on one device, each from the behaviour the last one left. Clicking output
    // turns it on as 2 and, when it is already on at 2 or 3, back to input, 1. The high box needs
    // an output: from 1 it does nothing, from 2 it gives 3.
    struct Step
    {
        const char* click;
        uint8_t behavior;
        bool outputGreen;
    } steps[] = {
        {"select-behavior-gpio-out", 2, true},
        {"select-behavior-gpio-out-high", 3, true},
        {"select-behavior-gpio-out", 1, false},
        {"BehaviorGpioOutputHigh", 1, false}, // disabled without output
        {"select-behavior-gpio-out", 2, true},
        {"BehaviorGpioOutputHigh", 3, true},
        {"select-behavior-gpio-in", 1, false},
    };
    for (const Step& s : steps)
    {
        ASSERT_TRUE(clickIn(draw, std::string("GPIO Diagram/") + s.click)) << s.click;
        EXPECT_EQ(uint8_t(cached<tnv::GpioConfig>(*device, 1).behavior), s.behavior) << s.click;
        // Exactly one of the two direction elements is green after each step. The high level
        // counts as output, so behaviour 3 colours the same element as behaviour 2.
        EXPECT_TRUE(coloured(page, "behavior-gpio-out",
                             s.outputGreen ? Widget::GpioConfig::DIAGRAM_GREEN : Widget::GpioConfig::DIAGRAM_BLACK))
            << s.click;
        EXPECT_TRUE(coloured(page, "behavior-gpio-in",
                             s.outputGreen ? Widget::GpioConfig::DIAGRAM_BLACK : Widget::GpioConfig::DIAGRAM_GREEN))
            << s.click;
    }
}

TEST_F(GpioPage, DiagramBehaviourRadiosFollowFeatureAndPin)
{
    Widget::GpioConfig page(SVG);
    auto device = makeDevice("6292-4220", &norv::Capabilities::ZR7_GPIO,
                             {pinRecord(1, Feature::UART, 0x21), pinRecord(3, Feature::UART, 0x31),
                              pinRecord(4, Feature::TIMESTAMP, 1)});
    auto draw = detail(page, *device);
    // Steps on the same pin build on each other, and a click the pin or feature does not allow
    // must leave the value alone: 0x31 stays on pin 3 after a port 2 click. Timestamp edges are
    // bits, rising 1 and falling 2. Pin 4 starts at 1, falling makes it 3, rising takes 1 away to
    // leave 2, and falling again leaves 0.
    struct Step
    {
        uint32_t pin;
        const char* click;
        uint8_t behavior;
    } steps[] = {
        // Pin 3 carries only port 3.
        {3, "select-behavior-uart2-rx", 0x31},
        {3, "select-behavior-uart3-rx", 0x32},
        {3, "select-behavior-pps-in", 0x32}, // not a PPS pin now
        // A new feature starts without behaviour.
        {3, "select-feature-odom", 0},
        {3, "select-behavior-odom-a", 1},
        // Pin 1 carries only port 2.
        {1, "select-behavior-uart3-tx", 0x21},
        {1, "select-behavior-uart2-rx", 0x22},
        // Timestamp edges add up.
        {4, "select-behavior-timestamp-falling", 3},
        {4, "select-behavior-timestamp-rising", 2},
        {4, "select-behavior-timestamp-falling", 0},
        {4, "select-feature-odom", 0},
        {4, "select-behavior-odom-b", 2},
    };
    for (const Step& s : steps)
    {
        // The pin is set directly instead of through the chooser. clickIn draws a frame before it
        // clicks, so the items already belong to the new pin.
        page.selectedPin = s.pin;
        ASSERT_TRUE(clickIn(draw, std::string("GPIO Diagram/") + s.click)) << s.click;
        EXPECT_EQ(uint8_t(cached<tnv::GpioConfig>(*device, uint16_t(s.pin)).behavior), s.behavior)
            << "pin " << s.pin << ", " << s.click;
    }
    // The colours describe the selected pin alone, here pin 4 with odometer B. Pin 3 still holds
    // odometer A, yet that element is black.
    EXPECT_TRUE(coloured(page, "behavior-odom-b", Widget::GpioConfig::DIAGRAM_GREEN));
    EXPECT_TRUE(coloured(page, "behavior-odom-a", Widget::GpioConfig::DIAGRAM_BLACK));
    EXPECT_TRUE(coloured(page, "behavior-timestamp", Widget::GpioConfig::DIAGRAM_BLACK));
    EXPECT_TRUE(coloured(page, "pin4", Widget::GpioConfig::DIAGRAM_GREEN));
}

TEST_F(GpioPage, DiagramPpsSourceOdometerAndPinChooser)
{
    Widget::GpioConfig page(SVG);
    // A model with two user pins; the diagram still offers four.
    auto device = makeDevice("6288-4220", &norv::Capabilities::ZF7_GPIO, {pinRecord(1, Feature::PPS, 1)});
    auto draw = detail(page, *device);

    ASSERT_TRUE(clickIn(draw, "GPIO Diagram/select-pps-1"));
    EXPECT_EQ(cached<tnv::PpsSource>(*device).source, tnv::PpsSource::Source::RECEIVER_1);
    EXPECT_TRUE(entry(*device, tnv::PpsSource::DESCRIPTOR).changed);
    EXPECT_TRUE(coloured(page, "pps-1", Widget::GpioConfig::DIAGRAM_GREEN));
    EXPECT_TRUE(coloured(page, "pps-0", Widget::GpioConfig::DIAGRAM_BLACK));
    EXPECT_TRUE(coloured(page, "odom-box", Widget::GpioConfig::DIAGRAM_GREY));
    ImVec2 at;
    // The last clickIn reset the locator and drew the page again, so this shows that the mode
    // combo is absent as long as no odometer record is stored.
    EXPECT_FALSE(View::findItem("GPIO Diagram/select-odom-mode", &at));

    tnv::Odometer odometer;
    odometer.scaling     = 1000;
    odometer.uncertainty = 0.01f;
    // Storing the record is what brings up the combo and turns the box from grey to black. The
    // page object stays the same throughout, so it must look for the entry again in each frame.
    device->config().setConfig(odometer);
    ASSERT_TRUE(clickIn(draw, "GPIO Diagram/select-odom-mode"));
    ASSERT_TRUE(clickListItem(1, 2, draw));
    EXPECT_EQ(cached<tnv::Odometer>(*device).mode, tnv::Odometer::Mode::QUADRATURE);
    EXPECT_TRUE(entry(*device, tnv::Odometer::DESCRIPTOR).changed);
    EXPECT_TRUE(coloured(page, "odom-box", Widget::GpioConfig::DIAGRAM_BLACK));

    // Gpio1 to Gpio4 whatever the model has; pin 3 has no entry: only the chooser.
    ASSERT_TRUE(clickIn(draw, "GPIO Diagram/select-pin"));
    ASSERT_TRUE(clickListItem(2, 4, draw));
    EXPECT_EQ(page.selectedPin, 3u);
    // The feature and PPS controls were drawn for pin 1 in earlier frames. Without a reset the
    // locator would still find them and the two checks for absence would fail.
    View::enableItemLocator(true);
    frame(draw);
    EXPECT_TRUE(View::findItem("GPIO Diagram/select-pin", &at));
    EXPECT_FALSE(View::findItem("GPIO Diagram/select-feature-gpio", &at));
    // The PPS source does have an entry, but its control is hidden as well: a selected pin without
    // a record leaves nothing but the chooser to click.
    EXPECT_FALSE(View::findItem("GPIO Diagram/select-pps-1", &at));
    EXPECT_TRUE(coloured(page, "pin3", Widget::GpioConfig::DIAGRAM_GREEN));
    EXPECT_TRUE(coloured(page, "pin1", Widget::GpioConfig::DIAGRAM_BLACK));
}

//============================================================================
// The diagram file
//============================================================================

TEST(GpioDiagramFile, HoldsEveryKeyAndLoads)
{
    // The script's exit status is the result: anything but 0 fails the test, and the command is
    // printed so that it can be run by hand.
    const std::string command = std::string(TL_PYTHON_PATH) + " " + TL_SOURCE_DIR +
                                "/tests/widgets/config/gpio_svg_keys.py " + SVG;
    EXPECT_EQ(std::system(command.c_str()), 0) << command;

    Widget::SvgDiagram diagram;
    EXPECT_TRUE(diagram.load(SVG));
    EXPECT_NE(diagram.first("select-feature-uart"), nullptr);
    EXPECT_GT(diagram.width(), 0.0f);
}

TEST_F(GpioPage, MissingOrBrokenDiagramShowsItsErrorAndTheFormStillWorks)
{
    tltest::TempDir dir;
    const std::string broken = dir.file("gpio.svg");
    // The stream is a temporary, destroyed at the end of this statement, so the text is on disk
    // before the page loads it. It stops inside a tag, which no XML reader can accept.
    std::ofstream(broken) << "<svg width=\"10\"><rect";
    for (const std::string& path : {dir.file("missing.svg"), broken})
    {
        Widget::GpioConfig page(path);
        // A failed load leaves one element, which holds the error text. The check is fatal because
        // the next line reads element 0.
        ASSERT_EQ(page.diagram.elements().size(), 1u) << path;
        // rfind with position 0 can match only at the start, so a result of 0 means the text
        // begins with this prefix. What follows the path may differ between the two kinds of
        // failure.
        EXPECT_EQ(page.diagram.elements()[0].text.rfind("Failed to load '" + path + "'", 0), 0u)
            << page.diagram.elements()[0].text;

        auto device = makeDevice("6292-4220", &norv::Capabilities::ZR7_GPIO, {pinRecord(1, Feature::UNUSED, 0)});
        bool shown = false;
        frame([&] { shown = page.drawDetailPanel(*device); });
        // The detail panel still reports itself as drawn, so the user gets to see the error in
        // place of the diagram.
        EXPECT_TRUE(shown);
        // The form does not depend on the diagram: choosing GPIO, index 1 of pin 1's five
        // features, still stores the feature and its first behaviour, 1.
        ASSERT_TRUE(clickIn(menu(page, *device), "GPIO 1/Feature"));
        ASSERT_TRUE(clickListItem(1, 5, menu(page, *device)));
        EXPECT_EQ(cached<tnv::GpioConfig>(*device, 1).feature, Feature::GPIO);
        EXPECT_EQ(uint8_t(cached<tnv::GpioConfig>(*device, 1).behavior), 1);
    }
}

} // namespace
