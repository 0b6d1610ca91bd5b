// The Events page in headless frames: the add row, removing and collapsing,
// the detail panel's editors (truth table, threshold, GPIO wiring diagram)
// and a diagram that cannot be loaded.
#include "widgets/config/editor_fixture.h"

#include "device/norv_device.h"
#include "protocol/zr7.h"
#include "widgets/toolkit/item_locator.h"
#include "widgets/config/event_config.h"
#include "widgets/config/norv_config_widget.h"

#include <cmath>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <vector>

namespace {

namespace tnv = norv::commands_tnv;
using Trigger = tnv::EventTrigger;
using Action = tnv::EventAction;
using Control = tnv::EventControl;

// Tests draw the real page against a device object built in memory. They act through clicks on
// item keys, then read the outcome from the device's config cache and from the page's list state.
// clickItem looks a key up before it draws anything, so each test needs a frame that shows the
// control before its first click.
class EventsPage : public Editors
{
protected:
    // The base set-up comes first because it prepares ImGui and turns the item locator on. The
    // descriptors and GPIO capabilities are filled in before publishFeatures(), so the page first
    // meets a device whose features are complete.
    void SetUp() override
    {
        Editors::SetUp();
        device = std::make_unique<Device::NorvDevice>(nullptr, "Unit", "6292-4220", "6292.000123");
        for (auto d : {tnv::GetEventSupport::DESCRIPTOR, Trigger::DESCRIPTOR, Action::DESCRIPTOR,
                       Control::DESCRIPTOR, tnv::GpioConfig::DESCRIPTOR})
            device->features().supportedDescriptors.insert(d);
        device->features().staticCapabilities.gpio = &norv::Capabilities::ZR7_GPIO;
        device->publishFeatures();
        page = std::make_unique<Widget::EventConfig>();
    }

    // Fills slots 1 to `triggers` with zeroed triggers, whose type is then NONE, each paired with
    // a control under the same index. The controls start ENABLED so that a test can see an edit
    // disable them. Actions have no control. None of these entries counts as changed yet.
    void cacheSlots(int triggers, int actions)
    {
        for (int i = 1; i <= triggers; ++i)
        {
            Trigger t{};
            t.instance = uint8_t(i);
            device->config().setConfig(t, uint16_t(i));
            Control c{};
            c.instance = uint8_t(i);
            c.mode = Control::Mode::ENABLED;
            device->config().setConfig(c, uint16_t(i));
        }
        for (int i = 1; i <= actions; ++i)
        {
            Action a{};
            a.instance = uint8_t(i);
            device->config().setConfig(a, uint16_t(i));
        }
    }

    // Both panels go into each frame, list first, so a click can land in either one and text()
    // captures both.
    void draw()
    {
        page->drawMenuPanel(*device);
        page->drawDetailPanel(*device);
    }

    std::string text()
    {
        newFrame();
        ImGui::LogToBuffer();
        draw();
        // The text is copied out before LogFinish(), which empties ImGui's log buffer.
        std::string out = ImGui::GetCurrentContext()->LogBuffer.c_str();
        ImGui::LogFinish();
        endFrame();
        return out;
    }

    // Opens the combo under `key` and clicks item `i` of `count`.
    void choose(const std::string& key, int i, int count)
    {
        const auto d = [this] { draw(); };
        // clickItem runs four frames, so the combo's list is open and measured when clickListItem
        // looks for it. That call divides the list's height by `count`, so `count` has to fit the
        // list, and `i` starts at 0: item 2 of 4 is clicked two and a half rows down.
        ASSERT_TRUE(clickItem(key, d)) << key;
        ASSERT_TRUE(clickListItem(i, count, d)) << key;
    }

    // Asks the locator only and draws nothing, so it tells about frames already drawn.
    static bool shown(const std::string& key)
    {
        ImVec2 at;
        return View::findItem(key, &at);
    }

    // Declared before the page, so it is destroyed after it.
    std::unique_ptr<Device::NorvDevice> device;
    std::unique_ptr<Widget::EventConfig> page;
};

TEST_F(EventsPage, AddRowCreatesAndRemoveClears)
{
    cacheSlots(4, 2);
    // An action is selected beforehand so that the test can see the new trigger take the selection
    // away from the other list.
    page->actionList().selected = 1;
    frame([this] { draw(); });
    EXPECT_FALSE(shown("Triggers 1")); // free slots get no row

    // All four slots are free, so the list holds 1 to 4 and the zero-based item 2 is position 3.
    // This pick is only remembered in newEntryId; choosing a type is what edits the entry.
    choose("Triggers add", 2, 4); // position 3
    EXPECT_EQ(page->triggerList().newEntryId, 3);
    choose("Triggers add type", 2, 4); // "Threshold"

    const Trigger& t = cached<Trigger>(*device, 3);
    EXPECT_EQ(t.type, Trigger::Type::THRESHOLD);
    EXPECT_EQ(t.parameters.threshold.desc_set, 0);
    EXPECT_TRUE(entry(*device, Trigger::DESCRIPTOR, 3).changed);
    // cacheSlots left this control ENABLED, so DISABLED shows that adding a trigger resets it.
    // Both entries must be marked as changed, not just the trigger's.
    EXPECT_EQ(cached<Control>(*device, 3).mode, Control::Mode::DISABLED);
    EXPECT_TRUE(entry(*device, Control::DESCRIPTOR, 3).changed);
    // The new trigger becomes the selected one, the pending add ends at 0, and the action list
    // lets go of its selection, since one detail panel serves both lists.
    EXPECT_EQ(page->triggerList().selected, 3);
    EXPECT_EQ(page->triggerList().newEntryId, 0);
    EXPECT_EQ(page->actionList().selected, 0);
    EXPECT_NE(text().find("Trigger #3"), std::string::npos);

    // "Test" marks the control without touching the other list.
    page->actionList().selected = 0;
    choose("Trigger state 3", 2, 3);
    EXPECT_EQ(cached<Control>(*device, 3).mode, Control::Mode::TEST);

    // Removing the selected trigger brings the prompt back.
    ASSERT_TRUE(clickItem("Triggers 3 remove", [this] { draw(); }));
    // Removal keeps the slot in the cache and sets its type to NONE, which makes the position free
    // again.
    EXPECT_EQ(cached<Trigger>(*device, 3).type, Trigger::Type::NONE);
    EXPECT_EQ(page->triggerList().selected, 0);
    EXPECT_NE(text().find("Select a trigger or action on the left to configure it."), std::string::npos);
}

TEST_F(EventsPage, EmptyCacheAndCollapse)
{
    // With nothing cached the Triggers heading is still drawn, but neither list offers an add row.
    frame([this] { draw(); });
    EXPECT_TRUE(shown("Triggers"));
    EXPECT_FALSE(shown("Triggers add"));
    EXPECT_FALSE(shown("Actions add"));

    cacheSlots(2, 0);
    auto& t = cached<Trigger>(*device, 1);
    // A type other than NONE gives slot 1 a row, so there is something to select before the
    // heading is clicked to collapse the list.
    t.type = Trigger::Type::GPIO;
    page->triggerList().selected = 1;
    frame([this] { draw(); });
    ASSERT_TRUE(clickItem("Triggers", [this] { draw(); }));
    EXPECT_EQ(page->triggerList().selected, 0);
}

TEST_F(EventsPage, TruthTableMarksItsEntry)
{
    cacheSlots(3, 0);
    cached<Trigger>(*device, 1).type = Trigger::Type::COMBINATION;
    page->triggerList().selected = 1;
    frame([this] { draw(); });

    // In these input lists item 2 stores trigger 2 and item 3 stores trigger 3. The inputs must be
    // set before the table is clicked, because a row stays disabled while an input it needs is
    // unset.
    choose("##INPUT_A", 2, 12);
    choose("##INPUT_B", 3, 12);
    const auto& combo = cached<Trigger>(*device, 1).parameters.combination;
    EXPECT_EQ(combo.input_triggers[0], 2);
    EXPECT_EQ(combo.input_triggers[1], 3);
    EXPECT_TRUE(entry(*device, Trigger::DESCRIPTOR, 1).changed);

    ASSERT_TRUE(clickItem("Truth row 3", [this] { draw(); }));
    // Row n toggles bit n of the table, so row 3 gives 1 << 3 = 0x0008. `combo` refers to the
    // cached entry and sees the click without being fetched again.
    EXPECT_EQ(combo.logic_table, 0x0008);
    EXPECT_NE(text().find("Logic table value = 0x0008"), std::string::npos);
    ASSERT_TRUE(clickItem("Truth row 4", [this] { draw(); })); // needs input C: disabled
    EXPECT_EQ(combo.logic_table, 0x0008);
}

TEST_F(EventsPage, ThresholdLimitsAndInterval)
{
    constexpr double INF = std::numeric_limits<double>::infinity();
    cacheSlots(1, 0);
    auto& t = cached<Trigger>(*device, 1);
    t.type = Trigger::Type::THRESHOLD;
    auto& p = t.parameters.threshold;
    p.type = Trigger::ThresholdParams::Type::WINDOW;
    // Two finite limits mean that both limit boxes start ticked.
    p.low_thres = 1;
    p.high_thres = 3;
    page->triggerList().selected = 1;
    frame([this] { draw(); });

    ASSERT_TRUE(clickItem("Lower", [this] { draw(); }));
    // Unticking a limit stores an infinity, which stands for no limit. Ticking Lower again cannot
    // bring back the old 1; it starts from the upper limit, 3.
    EXPECT_EQ(p.low_thres, -INF);
    ASSERT_TRUE(clickItem("Lower", [this] { draw(); }));
    EXPECT_EQ(p.low_thres, 3.0);
    ASSERT_TRUE(clickItem("Swap", [this] { draw(); }));
    EXPECT_TRUE(entry(*device, Trigger::DESCRIPTOR, 1).changed);

    ASSERT_TRUE(clickItem("Interval", [this] { draw(); }));
    EXPECT_EQ(p.type, Trigger::ThresholdParams::Type::INTERVAL);
    // The values are set after the switch to INTERVAL so that the result is known: 50% of an
    // interval of 10 is 5.
    p.interval = 10;
    p.int_thres = 2;
    ASSERT_TRUE(clickItem("Set to 50%", [this] { draw(); }));
    EXPECT_EQ(p.int_thres, 5.0);
}

// As every settings page: while an import or a write holds the cache, or a
// task that writes it waits (an edit block), the lists and the editor are
// drawn disabled and change nothing; afterwards the same clicks do.
TEST_F(EventsPage, EditsWaitWhileATaskHoldsTheCache)
{
    cacheSlots(4, 1);
    auto& threshold = cached<Trigger>(*device, 1);
    threshold.type = Trigger::Type::THRESHOLD;
    threshold.parameters.threshold.type = Trigger::ThresholdParams::Type::WINDOW;
    threshold.parameters.threshold.low_thres = 1;
    threshold.parameters.threshold.high_thres = 3;
    bool editBlock = false;
    // The block object lives for one draw and reads editBlock anew each time, so the flag can be
    // flipped between frames.
    const auto d = [&] {
        const Widget::ConfigEditBlock hold(editBlock);
        draw();
    };
    struct Blocker
    {
        const char* what;
        std::function<void(bool)> set;
    };
    // Each blocker is switched off at the end of its round, so the next one is tested on its own.
    const Blocker blockers[] = {
        {"import", [&](bool on) { device->config().importing = on; }},
        {"write", [&](bool on) { device->config().writing = on; }},
        {"edit block", [&](bool on) { editBlock = on; }},
    };
    for (const Blocker& b : blockers)
    {
        SCOPED_TRACE(b.what);
        b.set(true);
        page->triggerList().selected = 0;
        page->triggerList().newEntryId = 3; // picked just before the task began
        frame(d);
        // A disabled control is still drawn and located, so the click itself succeeds. What proves
        // the block is that clickListItem then finds no open list and returns false.
        ASSERT_TRUE(clickItem("Triggers add type", d));
        EXPECT_FALSE(clickListItem(2, 4, d)) << "the type list opened";
        EXPECT_EQ(cached<Trigger>(*device, 3).type, Trigger::Type::NONE);
        EXPECT_FALSE(entry(*device, Trigger::DESCRIPTOR, 3).changed);
        EXPECT_FALSE(entry(*device, Control::DESCRIPTOR, 3).changed);

        page->triggerList().selected = 1;
        frame(d);
        ASSERT_TRUE(clickItem("Lower", d));
        // An accepted click would have unticked the limit and stored minus infinity, as it does at
        // the end of this test.
        EXPECT_EQ(threshold.parameters.threshold.low_thres, 1.0);
        EXPECT_FALSE(entry(*device, Trigger::DESCRIPTOR, 1).changed);
        b.set(false);
    }
    // The same clicks are repeated with nothing held. Without this half, clicks that miss their
    // target would pass for a working block.
    page->triggerList().selected = 0;
    page->triggerList().newEntryId = 3;
    frame(d);
    choose("Triggers add type", 2, 4);
    EXPECT_EQ(cached<Trigger>(*device, 3).type, Trigger::Type::THRESHOLD);
    EXPECT_TRUE(entry(*device, Control::DESCRIPTOR, 3).changed);
    page->triggerList().selected = 1;
    frame(d);
    ASSERT_TRUE(clickItem("Lower", d));
    EXPECT_EQ(threshold.parameters.threshold.low_thres, -std::numeric_limits<double>::infinity());
    EXPECT_TRUE(entry(*device, Trigger::DESCRIPTOR, 1).changed);
}

TEST_F(EventsPage, GpioTriggerDiagramSwitchesThePin)
{
    // The drawing is loaded from the source tree because the test program has no data folder
    // beside it.
    ASSERT_TRUE(page->triggerWidget().loadDiagram(std::string(TL_SOURCE_DIR) + "/data/event_gpio_trigger.svg"));
    cacheSlots(1, 0);
    auto& t = cached<Trigger>(*device, 1);
    t.type = Trigger::Type::GPIO;
    t.parameters.gpio.pin = 1;
    t.parameters.gpio.mode = Trigger::GpioParams::Mode::EDGE;
    tnv::GpioConfig pin{};
    pin.pin = 1;
    pin.feature = tnv::GpioConfig::Feature::GPIO;
    pin.behavior = tnv::GpioConfig::Behavior::GPIO_INPUT;
    // Pin settings are cached under the pin number, which is how the trigger's pin 1 leads to this
    // entry.
    device->config().setConfig(pin, 1);
    page->triggerList().selected = 1;
    frame([this] { draw(); });

    // Level mode: "falling" switches the pin to a falling-edge timestamp.
    ASSERT_TRUE(clickItem("##select-falling", [this] { draw(); }));
    const auto& config = cached<tnv::GpioConfig>(*device, 1);
    // Feature and behavior change together, and the edit lands in the pin's own entry, apart from
    // the trigger's.
    EXPECT_EQ(config.feature, tnv::GpioConfig::Feature::TIMESTAMP);
    EXPECT_EQ(config.behavior, tnv::GpioConfig::Behavior::TIMESTAMP_FALLING);
    EXPECT_TRUE(entry(*device, tnv::GpioConfig::DESCRIPTOR, 1).changed);

    // The mode boxes are exclusive and the trigger's entry is marked.
    ASSERT_TRUE(clickItem("##select-high", [this] { draw(); }));
    EXPECT_EQ(t.parameters.gpio.mode, Trigger::GpioParams::Mode::WHILE_HIGH);
    EXPECT_TRUE(entry(*device, Trigger::DESCRIPTOR, 1).changed);
    auto& diagram = page->triggerWidget().diagram();
    ASSERT_FALSE(diagram.find("enable-high").empty());
    // The drawing has to follow the mode: the wire for the new mode gets the ENABLED flag and the
    // one for the former EDGE mode loses it.
    EXPECT_TRUE(diagram.find("enable-high")[0]->flags & Widget::SvgDiagram::ENABLED);
    EXPECT_FALSE(diagram.find("enable-edge")[0]->flags & Widget::SvgDiagram::ENABLED);
}

TEST_F(EventsPage, MissingDiagramLeavesTheListsWorking)
{
    // No data folder beside the test program: both diagrams hold their error.
    const auto& elements = page->actionWidget().diagram().elements();
    // A diagram that failed to load holds one element whose text is the error. rfind with position
    // 0 returns 0 only when the text starts with that phrase.
    ASSERT_EQ(elements.size(), 1u);
    EXPECT_EQ(elements[0].text.rfind("Failed to load", 0), 0u);

    cacheSlots(1, 2);
    auto& a = cached<Action>(*device, 1);
    a.type = Action::Type::GPIO;
    page->actionList().selected = 1;
    frame([this] { draw(); });
    EXPECT_NE(text().find("Action #1"), std::string::npos);
    // Trigger 1 is the single choice here and is offered although its type is still NONE. The
    // action's trigger goes from 0 to 1.
    choose("Action trigger 1", 0, 1);
    EXPECT_EQ(a.trigger, 1);
    EXPECT_TRUE(entry(*device, Action::DESCRIPTOR, 1).changed);
}

// Every key the editors address is in the drawn diagrams.
TEST(EventDiagrams, HoldEveryKey)
{
    // Keys are looked up by name at run time, so one renamed in a drawing would show up only as a
    // null lookup. A key added to an editor belongs in this table too.
    const struct
    {
        const char* file;
        std::vector<const char*> keys;
    } diagrams[] = {
        {"event_gpio_trigger.svg",
         {"select-pin", "select-level", "select-event", "select-rising", "select-falling", "select-high",
          "select-low", "select-edge", "button-pin", "enable-level", "enable-event", "enable-rising",
          "enable-falling", "enable-all", "enable-high", "enable-low", "enable-edge", "state-pin", "state-high",
          "state-low", "state-event", "state-rising", "state-falling", "state-edge", "state-trigger"}},
        {"event_gpio_action.svg",
         {"select-pin", "select-active-high", "select-active-low", "select-edge", "select-edge-high",
          "select-edge-low", "select-edge-toggle", "button-trigger", "button-latch-high", "button-latch-low",
          "enable-all", "enable-high", "enable-low", "enable-edge", "enable-edge-high", "enable-edge-low",
          "enable-edge-toggle", "state-high", "state-low", "state-edge", "state-edge-high", "state-edge-low",
          "state-edge-toggle", "state-latch", "state-pin"}},
    };
    for (const auto& d : diagrams)
    {
        Widget::WireDiagram diagram;
        ASSERT_TRUE(diagram.load(std::string(TL_SOURCE_DIR) + "/data/" + d.file)) << d.file;
        // A missing key does not stop the loop, so one run reports all of them.
        for (const char* key : d.keys)
            EXPECT_NE(diagram.first(key), nullptr) << d.file << ": " << key;
    }
}

} // namespace
