// The Events page's rules without drawing: the per-frame entry lists and
// their edits, the threshold scale (against a reference written in Python),
// the truth table, message fields, and the two wiring simulations on a
// clock the test drives.
#include "widgets/config/event_rules.h"

#include "device/norv_device.h"
#include "support/temp_dir.h"
#include "widgets/config/cached_entries.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <fstream>
#include <limits>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace tnv = norv::commands_tnv;
namespace rules = Widget::EventRules;
using Trigger = tnv::EventTrigger;
using Action = tnv::EventAction;
using Control = tnv::EventControl;

// Stands for a window limit that is not set.
constexpr double INF = std::numeric_limits<double>::infinity();

// Parameters stay zeroed. The tests cache the result under an index equal to its instance.
Trigger trigger(uint8_t instance, Trigger::Type type)
{
    Trigger t{};
    t.instance = instance;
    t.type = type;
    return t;
}

// `triggerId` is the trigger's number, counted from 1, and not a position in the collected list.
Action action(uint8_t instance, Action::Type type, uint8_t triggerId)
{
    Action a{};
    a.instance = instance;
    a.type = type;
    a.trigger = triggerId;
    return a;
}

Control control(uint8_t instance, Control::Mode mode)
{
    Control c{};
    c.instance = instance;
    c.mode = mode;
    return c;
}

TEST(EventLists, CollectStopsAtGapsTypesAndTwelve)
{
    Device::NorvDevice device(nullptr);
    // Fourteen complete pairs are cached, two more than the list takes, so the count of 12 below
    // comes from the cap and not from a gap.
    for (uint8_t i = 1; i <= 14; ++i)
    {
        device.config().setConfig(trigger(i, Trigger::Type::NONE), i);
        device.config().setConfig(control(i, Control::Mode::ENABLED), i);
    }
    // Actions 1, 2 and 4: the gap at 3 ends the list.
    for (uint8_t i : {1, 2, 4})
        device.config().setConfig(action(i, Action::Type::NONE, 0), i);
    auto ptr = rules::collect(device.config());
    EXPECT_EQ(ptr.triggers.size(), 12u);
    EXPECT_EQ(ptr.controls.size(), 12u);
    EXPECT_EQ(ptr.actions.size(), 2u);
    // A trigger of type NONE counts as free, and all twelve collected ones are.
    EXPECT_EQ(rules::freeTriggers(ptr).size(), 12u);

    // A trigger without its control, or an entry of another type, ends the list.
    Device::NorvDevice other(nullptr);
    other.config().setConfig(trigger(1, Trigger::Type::GPIO), 1);
    other.config().setConfig(control(1, Control::Mode::ENABLED), 1);
    // Trigger 2 gets no control, so the list ends after trigger 1.
    other.config().setConfig(trigger(2, Trigger::Type::GPIO), 2);
    // This puts a Trigger value under the Action descriptor. The entry exists but holds the wrong
    // type, so collect has to check the type held and not just the key; the action list comes out
    // empty.
    other.config().setConfig(Trigger::DESCRIPTOR_SET, Action::FIELD_DESCRIPTOR, 1,
                             Device::Config::ConfigDataState(std::any(trigger(1, Trigger::Type::GPIO)), true));
    ptr = rules::collect(other.config());
    EXPECT_EQ(ptr.triggers.size(), 1u);
    EXPECT_TRUE(ptr.actions.empty());

    Device::NorvDevice empty(nullptr);
    ptr = rules::collect(empty.config());
    EXPECT_TRUE(ptr.triggers.empty());
    EXPECT_TRUE(rules::freeTriggers(ptr).empty());
}

TEST(EventLists, UsedTriggersAndEdits)
{
    Device::NorvDevice device(nullptr);
    Trigger combo = trigger(1, Trigger::Type::COMBINATION);
    // Three kinds of input are covered: a real reference, the 0 that means unused, and a number
    // past the four cached triggers, which must not be used as an index.
    combo.parameters.combination.input_triggers[0] = 2;
    combo.parameters.combination.input_triggers[1] = 0;  // unused
    combo.parameters.combination.input_triggers[2] = 9;  // beyond the list
    device.config().setConfig(combo, 1);
    for (uint8_t i = 2; i <= 4; ++i)
        device.config().setConfig(trigger(i, Trigger::Type::GPIO), i);
    for (uint8_t i = 1; i <= 4; ++i)
        device.config().setConfig(control(i, Control::Mode::ENABLED), i);
    device.config().setConfig(action(1, Action::Type::GPIO, 3), 1);
    device.config().setConfig(action(2, Action::Type::NONE, 4), 2); // NONE marks nothing

    auto ptr = rules::collect(device.config());
    // Element k speaks for trigger k + 1. Trigger 2 is used by the combination and trigger 3 by
    // action 1. Trigger 4 is named only by an action of type NONE, so it stays unused.
    EXPECT_EQ(ptr.triggerUsed, (std::vector<bool>{false, true, true, false}));

    // Removing and retyping disable the control and mark it, so a Write sends it.
    ptr.triggers[2]->parameters.gpio.pin = 7;
    // Positions here start at 0, so 2 means trigger 3. The pin was set to 7 first to show that
    // retyping clears the old parameters and does not let the new type read them.
    rules::retypeTrigger(ptr, 2, Trigger::Type::THRESHOLD);
    EXPECT_EQ(ptr.triggers[2]->parameters.gpio.pin, 0);
    EXPECT_EQ(ptr.controls[2]->mode, Control::Mode::DISABLED);
    EXPECT_TRUE(*ptr.triggerChanged[2]);
    EXPECT_TRUE(*ptr.controlChanged[2]);
    rules::removeTrigger(ptr, 3);
    EXPECT_EQ(ptr.triggers[3]->type, Trigger::Type::NONE);
    // The edits hold frame copies: the cache changes when they are stored.
    EXPECT_FALSE(cachetest::entry(device, Control::DESCRIPTOR, 4).changed);
    // Copies the edited entries and their changed marks back to the cache. Edits that are not
    // followed by a store never reach it. The lists remain usable afterwards.
    rules::store(device.config(), ptr);
    EXPECT_TRUE(cachetest::entry(device, Control::DESCRIPTOR, 4).changed);
    EXPECT_EQ(cachetest::cached<Trigger>(device, 4).type, Trigger::Type::NONE);
    EXPECT_EQ(cachetest::cached<Trigger>(device, 3).type, Trigger::Type::THRESHOLD);
    // The result holds trigger numbers counted from 1: the trigger at position 3 was removed, so 4
    // is free.
    EXPECT_EQ(rules::freeTriggers(ptr), std::vector<int>{4});

    // The two numbers count differently: 1 is a position, meaning action 2, while 2 is the number
    // of the trigger it gets.
    rules::setActionTrigger(ptr, 1, 2);
    EXPECT_EQ(ptr.actions[1]->trigger, 2);
    EXPECT_TRUE(*ptr.actionChanged[1]);
    EXPECT_FALSE(*ptr.actionChanged[0]);
}

TEST(EventCombination, RowsNeedTheirInputs)
{
    const uint8_t ab[4] = {1, 2, 0, 0};
    // The bits of a row number are its active inputs, A being bit 0 and D bit 3. With only A and B
    // assigned, rows 0 to 3 are usable; row 4 is the first to need C.
    for (unsigned row = 0; row < 16; ++row)
        EXPECT_EQ(rules::combinationRowDisabled(row, ab), row >= 4) << row;
    const uint8_t none[4] = {0, 0, 0, 0};
    // Row 0 has no active input, so it is usable even when nothing is assigned. Row 8 needs D.
    EXPECT_FALSE(rules::combinationRowDisabled(0, none));
    EXPECT_TRUE(rules::combinationRowDisabled(8, none));
    EXPECT_STREQ(rules::COMBINATION_ROW_TEXT[3], "If both A and B are active (but not C or D)");
}

// "span step centre | ticks | regions", as the reference prints it.
std::string describe(const rules::ThresholdScale& scale, float a, float b, bool interval)
{
    auto g = [](double v) {
        char text[32];
        std::snprintf(text, sizeof text, "%g", v);
        return std::string(text);
    };
    std::string out = g(scale.span) + " " + g(scale.step) + " " + g(scale.centre) + " |";
    for (const std::string& tick : rules::tickLabels(scale))
        out += " " + tick;
    out += " |";
    for (const rules::Region& r : rules::activeRegions(a, b, interval))
        out += " [" + g(r.lo) + "," + g(r.hi) + "]";
    return out;
}

TEST(EventThreshold, ScaleMatchesTheReference)
{
    // For a window, x and y are the two limits, in either order and possibly infinite. For an
    // interval, x is the threshold and y the interval, and the scale depends on y alone.
    struct Case
    {
        bool interval;
        double x, y;
    };
    const std::vector<Case> cases = {
        {false, 1, 3},      {false, 3, 1},    {false, -INF, 5},  {false, 2, INF},   {false, -INF, INF},
        {false, -4, 0.5},   {false, 0.1, 0.35}, {false, 120, 180}, {false, -0.03, -0.01}, {false, 1e5, 3e5},
        {true, 2, 10},      {true, 0.5, 0.7}, {true, 30, 250},   {true, 0, 1},
    };
    tltest::TempDir dir;
    ASSERT_TRUE(dir.ok());
    const std::string in = dir.file("scale_in.txt");
    const std::string out = dir.file("scale_out.txt");
    {
        // The inner scope closes the file, so its contents are on disk before the script reads
        // them.
        std::ofstream file(in);
        for (const Case& c : cases)
            file << (c.interval ? "interval " : "window ") << c.x << " " << c.y << "\n";
    }
    const std::string command = "/usr/bin/python3 " + std::string(TL_SOURCE_DIR) +
                                "/tests/widgets/config/threshold_scale_reference.py < " + in + " > " + out;
    ASSERT_EQ(std::system(command.c_str()), 0);
    std::ifstream reference(out);
    for (const Case& c : cases)
    {
        std::string expected;
        // The reference answers with one line per case in input order, so both loops must walk the
        // same list.
        ASSERT_TRUE(std::getline(reference, expected));
        const rules::ThresholdScale scale = c.interval ? rules::intervalScale(c.y) : rules::windowScale(c.x, c.y);
        EXPECT_EQ(describe(scale, float(c.x), float(c.y), c.interval), expected) << c.x << " " << c.y;
    }

    // The worked cases: window 1..3, and the zero line at u = -1.
    const rules::ThresholdScale w = rules::windowScale(1, 3);
    EXPECT_FLOAT_EQ(rules::diagramU(0, w), -1.0f);
    // The zero line still counts as shown when it lies exactly at -1.
    EXPECT_TRUE(rules::zeroLineShown(w));
}

TEST(EventThreshold, DegenerateScalesStayUsable)
{
    const double NaN = std::numeric_limits<double>::quiet_NaN();
    // Covers limits with no distance between them, limits that are both zero, a NaN limit, and
    // intervals that are zero, negative or infinite. Each must still give a finite centre and a
    // finite span above zero, and no label may read "nan".
    for (const rules::ThresholdScale& s :
         {rules::windowScale(2, 2), rules::windowScale(0, 0), rules::windowScale(NaN, 1), rules::intervalScale(0),
          rules::intervalScale(-5), rules::intervalScale(INF)})
    {
        EXPECT_TRUE(std::isfinite(s.span) && s.span > 0) << s.span;
        EXPECT_TRUE(std::isfinite(s.centre));
        for (const std::string& tick : rules::tickLabels(s))
            EXPECT_EQ(tick.find("nan"), std::string::npos);
    }
}

TEST(EventThreshold, IntervalPercentAndLimits)
{
    EXPECT_DOUBLE_EQ(rules::intervalPercent(2, 10), 20.0);
    // 15 of 10 would be 150%, so the result is held at 100, and a negative threshold is held at 0.
    // An interval of 0 gives 0 instead of a division by zero.
    EXPECT_DOUBLE_EQ(rules::intervalPercent(15, 10), 100.0);
    EXPECT_DOUBLE_EQ(rules::intervalPercent(-1, 10), 0.0);
    EXPECT_DOUBLE_EQ(rules::intervalPercent(3, 0), 0.0);
    EXPECT_DOUBLE_EQ(rules::limitWhenTicked(3.0), 3.0);
    // A finite value comes back as it is, but infinity means no limit, so a newly ticked box
    // starts from 0.
    EXPECT_DOUBLE_EQ(rules::limitWhenTicked(INF), 0.0);
}

TEST(EventMessage, FieldsAndRates)
{
    Action::MessageParams m{};
    m.num_fields = 3;
    m.descriptors[0] = 0x04;
    m.descriptors[1] = 0x05;
    m.descriptors[2] = 0x06;
    // The position counts from 0. Later fields move down and the freed slot is zeroed: 04 05 06
    // becomes 04 06 00 with a count of 2.
    rules::removeMessageField(m, 1);
    EXPECT_EQ(m.num_fields, 2);
    EXPECT_EQ(m.descriptors[1], 0x06);
    EXPECT_EQ(m.descriptors[2], 0);

    m.num_fields = 200; // from a device
    rules::clampMessageFields(m);
    EXPECT_EQ(m.num_fields, 20);

    // The period is the first number divided by the rate: 50 / 1000 s is 50 ms, or 20 Hz. A rate
    // of 0 gives an empty text, so nothing is divided by it.
    EXPECT_EQ(rules::periodText(1, 1000), "Period = 1.000000 ms\nFrequency = 1000.000000 Hz");
    EXPECT_EQ(rules::periodText(50, 1000), "Period = 50.000000 ms\nFrequency = 20.000000 Hz");
    EXPECT_EQ(rules::periodText(2, 100), "Period = 20.000000 ms\nFrequency = 50.000000 Hz");
    EXPECT_EQ(rules::periodText(5, 0), ""); // rate unknown
}

TEST(EventMessage, SupportedDescriptorFilter)
{
    norv::DeviceFeatures features;
    EXPECT_FALSE(rules::descriptorSupported(0x80, 0, features, false)); // not yet known
    EXPECT_TRUE(rules::descriptorSupported(0x80, 0x04, features, true)); // developer mode
    features.supportedDescriptors = {{0x80, 0x04}, {0x82, 0x01}};
    // Field 0 asks about the set as a whole: 0x80 passes because one of its fields is listed,
    // while 0x81 has none. Any other field needs its exact pair.
    EXPECT_TRUE(rules::descriptorSupported(0x80, 0, features, false));
    EXPECT_TRUE(rules::descriptorSupported(0x80, 0x04, features, false));
    EXPECT_FALSE(rules::descriptorSupported(0x80, 0x05, features, false));
    EXPECT_FALSE(rules::descriptorSupported(0x81, 0, features, false));
}

TEST(EventTriggerSimulation, TimestampBothEdgesInEdgeMode)
{
    using Mode = Trigger::GpioParams::Mode;
    tnv::GpioConfig config{};
    config.feature = tnv::GpioConfig::Feature::TIMESTAMP;
    config.behavior = tnv::GpioConfig::Behavior::TIMESTAMP_EITHER;
    const rules::PinConfigView pin = rules::pinConfigView(&config);
    EXPECT_TRUE(pin.eventMode && pin.rising && pin.falling && !pin.levelMode);

    rules::TriggerSimulation sim;
    sim.setPinFlags(pin);
    sim.setModeFlags(Mode::EDGE);
    // update takes the button, the time in ms and a flag that forces a refresh, and returns
    // whether the wires need redrawing. The flag makes this first call return true although
    // nothing is lit.
    EXPECT_TRUE(sim.update(false, 0, true, pin, Mode::EDGE));
    EXPECT_FALSE(sim.wires().trigger);

    // Press: rising and the trigger lit for 100 ms, the event while held.
    EXPECT_TRUE(sim.update(true, 1000, false, pin, Mode::EDGE));
    EXPECT_TRUE(sim.wires().stateRising && sim.wires().stateEdge && sim.wires().trigger && sim.wires().stateEvent);
    // The pulse began at 1000 and lasts 100 ms, so at 1099 nothing has changed yet. At exactly
    // 1100 it ends, which is a change.
    EXPECT_FALSE(sim.update(true, 1099, false, pin, Mode::EDGE));
    EXPECT_TRUE(sim.update(true, 1100, false, pin, Mode::EDGE));
    EXPECT_FALSE(sim.wires().stateRising || sim.wires().trigger);
    EXPECT_TRUE(sim.wires().stateEvent);
    // Release: falling and the trigger for 100 ms.
    EXPECT_TRUE(sim.update(false, 2000, false, pin, Mode::EDGE));
    EXPECT_TRUE(sim.wires().stateFalling && sim.wires().trigger && !sim.wires().stateEvent);
    EXPECT_TRUE(sim.update(false, 2100, false, pin, Mode::EDGE));
    EXPECT_FALSE(sim.wires().stateFalling || sim.wires().trigger);
    // Once the pulses are over, the passing of time alone causes no further redraw.
    EXPECT_FALSE(sim.update(false, 5000, false, pin, Mode::EDGE));

    // Level input, WHILE_LOW: the trigger follows the low wire.
    config.feature = tnv::GpioConfig::Feature::GPIO;
    const rules::PinConfigView level = rules::pinConfigView(&config);
    EXPECT_TRUE(sim.update(false, 6000, true, level, Mode::WHILE_LOW));
    EXPECT_TRUE(sim.wires().stateLow && sim.wires().trigger);
    EXPECT_TRUE(sim.update(true, 6001, false, level, Mode::WHILE_LOW));
    EXPECT_TRUE(sim.wires().stateHigh && !sim.wires().trigger);
    EXPECT_FALSE(sim.wires().stateEdge); // a level pin has no edges
}

TEST(EventActionSimulation, LatchesAndDirectModes)
{
    using Mode = Action::GpioParams::Mode;
    using Buttons = rules::ActionSimulation::Buttons;
    // The first button is the trigger and the second sets the latch.
    const Buttons up{}, pressed{true, false, false}, setLatch{false, true, false};

    rules::ActionSimulation toggle;
    toggle.update(up, 0, true, Mode::TOGGLE);
    EXPECT_FALSE(toggle.wires().pin);
    // Odd presses set the latch and even ones clear it, and the pin follows: on, off, on.
    for (int press = 1; press <= 3; ++press)
    {
        const double t = press * 1000.0;
        EXPECT_TRUE(toggle.update(pressed, t, false, Mode::TOGGLE));
        EXPECT_EQ(toggle.latch(), press % 2 == 1);
        EXPECT_EQ(toggle.wires().pin, press % 2 == 1);
        EXPECT_TRUE(toggle.wires().stateEdge && toggle.wires().stateEdgeToggle);
        // The button is still held here. The edge pulse ends, but holding does not toggle again;
        // only a new press does.
        EXPECT_TRUE(toggle.update(pressed, t + 100, false, Mode::TOGGLE)); // pulse over
        EXPECT_FALSE(toggle.wires().stateEdge);
        EXPECT_TRUE(toggle.update(up, t + 500, false, Mode::TOGGLE)); // release keeps the latch
        EXPECT_EQ(toggle.wires().pin, press % 2 == 1);
    }

    rules::ActionSimulation oneshot;
    // The latch is set first, so that the ONESHOT_LOW press has something to clear.
    oneshot.update(setLatch, 0, true, Mode::ONESHOT_LOW);
    oneshot.update(up, 10, false, Mode::ONESHOT_LOW);
    EXPECT_TRUE(oneshot.latch());
    oneshot.update(pressed, 20, false, Mode::ONESHOT_LOW);
    oneshot.update(up, 30, false, Mode::ONESHOT_LOW);
    EXPECT_FALSE(oneshot.latch());
    EXPECT_FALSE(oneshot.wires().pin);
    // The latch button works whatever the mode: even in ONESHOT_LOW it drives the high edge wire
    // and raises the pin.
    EXPECT_TRUE(oneshot.update(setLatch, 40, false, Mode::ONESHOT_LOW));
    EXPECT_TRUE(oneshot.wires().stateEdgeHigh && oneshot.wires().pin && oneshot.wires().stateLatch);

    rules::ActionSimulation low;
    low.update(up, 0, true, Mode::ACTIVE_LOW);
    // ACTIVE_LOW inverts the trigger without a latch, so the pin is high at rest and low while the
    // button is pressed.
    EXPECT_TRUE(low.wires().pin);
    low.update(pressed, 10, false, Mode::ACTIVE_LOW);
    EXPECT_FALSE(low.wires().pin);
    EXPECT_TRUE(low.wires().all && low.wires().low && !low.wires().edge);
}

} // namespace
