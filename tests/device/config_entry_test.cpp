#include "device/config_entry.h"
#include "tests/support/config_entry_access.h"

#include "protocol/commands_filter.h"
#include "protocol/commands_tnv.h"

#include <gtest/gtest.h>

#include <thread>

using Device::Config;
using State = Config::ConfigDataState;

namespace {

constexpr norv::CompositeDescriptor FORMAT{0x0C, 0x0F};
constexpr norv::CompositeDescriptor NEXT_COMMAND{0x0C, 0x10};

int valueOf(const std::any& a) { return a.has_value() ? std::any_cast<int>(a) : -1; }

State* entry(Config& config, norv::CompositeDescriptor d, uint16_t index)
{
    State* state = nullptr;
    return tltest::findEntry(config, d, index, state) ? state : nullptr;
}

} // namespace

TEST(ConfigEntry, StateConstructionAndMarks)
{
    const State blank;
    EXPECT_FALSE(blank.value.has_value());
    EXPECT_FALSE(blank.deviceValue.has_value());
    EXPECT_TRUE(blank.valid);
    EXPECT_FALSE(blank.changed);

    State fromDevice(std::any(5), true);
    EXPECT_EQ(valueOf(fromDevice.value), 5);
    EXPECT_EQ(valueOf(fromDevice.deviceValue), 5);
    EXPECT_FALSE(fromDevice.hasChanges());

    State imported(std::any(6), false);
    EXPECT_EQ(valueOf(imported.value), 6);
    EXPECT_FALSE(imported.deviceValue.has_value());
    EXPECT_TRUE(imported.hasChanges());
    EXPECT_TRUE(imported.isValid());

    imported.value = 7;
    imported.setValid(false);
    EXPECT_FALSE(imported.isValid());
    imported.updateDeviceData();
    EXPECT_EQ(valueOf(imported.deviceValue), 7);
    EXPECT_FALSE(imported.hasChanges());
}

TEST(ConfigEntry, EmptyCacheAndFlags)
{
    Config config;
    EXPECT_TRUE(config.isValid());
    EXPECT_FALSE(config.hasChanges());
    EXPECT_TRUE(config.getConfigRange(FORMAT).empty());
    EXPECT_EQ(entry(config, FORMAT, 0), nullptr);
    EXPECT_TRUE(config.needsSave);
    EXPECT_FALSE(config.configLoaded);
    EXPECT_FALSE(config.formatsLoaded);
    EXPECT_FALSE(config.isReading());
    EXPECT_FALSE(config.isWriting());
    EXPECT_EQ(config.findSimilarCommand(FORMAT), norv::CompositeDescriptor());
}

TEST(ConfigEntry, RangeCoversIndexesZeroToFFFFOfOneCommand)
{
    Config config;
    config.setConfig(0x0C, 0x0E, 0xFFFF, State(std::any(1), true)); // command before
    config.setConfig(0x0C, 0x0F, 0xFFFF, State(std::any(30), true));
    config.setConfig(0x0C, 0x0F, 1, State(std::any(20), true));
    config.setConfig(0x0C, 0x0F, 0, State(std::any(10), true));
    config.setConfig(0x0C, 0x10, 0, State(std::any(2), true)); // command after

    std::vector<std::pair<uint16_t, int>> seen;
    for(const auto& [id, state] : config.getConfigRange(FORMAT))
        seen.emplace_back(id.index(), valueOf(state.value));
    EXPECT_EQ(seen, (std::vector<std::pair<uint16_t, int>>{{0, 10}, {1, 20}, {0xFFFF, 30}}));
}

TEST(ConfigEntry, SetConfigReplacesWholeStateAndChangesAreTracked)
{
    Config config;
    config.setConfig(0x0C, 0x0F, 0x80, State(std::any(1), true));
    State* state = entry(config, FORMAT, 0x80);
    ASSERT_NE(state, nullptr);

    // An import over a device entry drops the device copy and marks it changed.
    config.setConfig(0x0C, 0x0F, 0x80, State(std::any(2), false));
    EXPECT_EQ(entry(config, FORMAT, 0x80), state) << "pointers stay valid across stores";
    EXPECT_FALSE(state->deviceValue.has_value());
    EXPECT_TRUE(config.hasChanges());

    config.setConfig(0x0C, 0x10, 0, State(std::any(3), true));
    entry(config, NEXT_COMMAND, 0)->value = 4;
    entry(config, NEXT_COMMAND, 0)->setChanged(true);
    entry(config, NEXT_COMMAND, 0)->setValid(false);
    EXPECT_FALSE(config.isValid());

    config.clearChanges();
    EXPECT_FALSE(config.hasChanges());
    EXPECT_EQ(valueOf(entry(config, NEXT_COMMAND, 0)->deviceValue), 3) << "device values untouched";
    EXPECT_EQ(valueOf(config.getDeviceValue(NEXT_COMMAND, 0)), 3);
    EXPECT_FALSE(config.getDeviceValue(FORMAT, 0x80).has_value());
    EXPECT_FALSE(config.getDeviceValue(FORMAT, 0x81).has_value());
}

TEST(ConfigEntry, TypedSetConfigStoresADeviceValueUnderTheRecordsField)
{
    Config                               config;
    norv::commands_tnv::ImuMessageFormat format{};
    format.num_descriptors = 1;
    format.descriptors[0]  = {0x04, 10};
    EXPECT_TRUE(config.setConfig(format));

    State* state = entry(config, {0x0C, 0x08}, 0);
    ASSERT_NE(state, nullptr);
    EXPECT_FALSE(state->changed);
    const auto& stored = std::any_cast<const norv::commands_tnv::ImuMessageFormat&>(state->deviceValue);
    EXPECT_EQ(stored.descriptors[0], (norv::DescriptorRate{0x04, 10}));

    norv::commands_filter::AntennaOffset offset{};
    config.setConfig(offset, 3, 0x0D);
    EXPECT_NE(entry(config, {0x0D, 0x13}, 3), nullptr);
}

TEST(ConfigEntry, CopyAndAssignment)
{
    Config source;
    source.setConfig(0x0C, 0x0F, 0, State(std::any(1), true));
    source.setConfig(0x0C, 0x10, 0, State(std::any(2), false));
    source.configLoaded  = true;
    source.formatsLoaded = true;
    source.needsSave     = false;
    source.reading       = true;
    source.writing       = true;

    Config copy(source);
    EXPECT_FALSE(copy.isReading());
    EXPECT_FALSE(copy.isWriting());
    EXPECT_TRUE(copy.configLoaded);
    EXPECT_TRUE(copy.formatsLoaded);
    EXPECT_FALSE(copy.needsSave);
    ASSERT_NE(entry(copy, NEXT_COMMAND, 0), nullptr);
    EXPECT_TRUE(entry(copy, NEXT_COMMAND, 0)->changed);
    // Deep: editing the copy leaves the source alone.
    entry(copy, FORMAT, 0)->value = 9;
    EXPECT_EQ(valueOf(entry(source, FORMAT, 0)->value), 1);

    Config target;
    target.setConfig(0x0C, 0x11, 0, State(std::any(7), true));
    target.reading = true;
    target         = source;
    EXPECT_EQ(entry(target, {0x0C, 0x11}, 0), nullptr) << "entries the source lacks are discarded";
    EXPECT_EQ(valueOf(entry(target, FORMAT, 0)->value), 1);
    EXPECT_TRUE(target.isReading()) << "the target keeps its own reading flag";
    EXPECT_FALSE(target.needsSave);

    State* before = entry(target, FORMAT, 0);
    target        = target;
    EXPECT_EQ(entry(target, FORMAT, 0), before);
    EXPECT_EQ(valueOf(before->value), 1);
}

TEST(ConfigEntry, Merge)
{
    Config mine;
    mine.setConfig(0x0C, 0x0F, 0, State(std::any(1), true));
    mine.setConfig(0x0C, 0x0F, 1, State(std::any(2), true));

    Config other;
    other.setConfig(0x0C, 0x0F, 1, State(std::any(20), false));
    other.setConfig(0x0C, 0x0F, 2, State(std::any(30), true));
    entry(other, FORMAT, 2)->setValid(false);

    Config disjoint;
    disjoint.setConfig(0x0C, 0x10, 0, State(std::any(5), true));
    mine.mergeFrom(disjoint, false);
    EXPECT_EQ(entry(mine, NEXT_COMMAND, 0), nullptr);

    mine.mergeFrom(other, false);
    EXPECT_EQ(valueOf(entry(mine, FORMAT, 1)->value), 20);
    EXPECT_FALSE(entry(mine, FORMAT, 1)->deviceValue.has_value()) << "an empty device value empties the target's";
    EXPECT_TRUE(entry(mine, FORMAT, 1)->changed);
    EXPECT_EQ(entry(mine, FORMAT, 2), nullptr);
    EXPECT_EQ(valueOf(entry(mine, FORMAT, 0)->value), 1) << "entries the other lacks stay";

    mine.mergeFrom(other, true);
    ASSERT_NE(entry(mine, FORMAT, 2), nullptr);
    EXPECT_FALSE(entry(mine, FORMAT, 2)->valid);
    EXPECT_EQ(valueOf(entry(mine, FORMAT, 2)->deviceValue), 30);

    mine.mergeFrom(mine, true);
    EXPECT_EQ(valueOf(entry(mine, FORMAT, 0)->value), 1);
}

// Two caches merged into each other from two threads must not deadlock.
TEST(ConfigEntry, CrossMergeFromTwoThreads)
{
    Config a, b;
    a.setConfig(0x0C, 0x0F, 0, State(std::any(1), true));
    b.setConfig(0x0C, 0x0F, 0, State(std::any(2), true));
    std::thread t1([&] {
        for(int i = 0; i < 20000; ++i)
            a.mergeFrom(b, true);
    });
    std::thread t2([&] {
        for(int i = 0; i < 20000; ++i)
            b = a;
    });
    t1.join();
    t2.join();
    // Each merge and copy holds both locks: whichever ran last left the two
    // caches equal, with one whole entry taken from one side, never a mix.
    ASSERT_EQ(a.entries().size(), 1u);
    ASSERT_EQ(b.entries().size(), 1u);
    const State& fromA = a.entries().begin()->second;
    const State& fromB = b.entries().begin()->second;
    EXPECT_EQ(a.entries().begin()->first, b.entries().begin()->first);
    const int value = std::any_cast<int>(fromA.value);
    EXPECT_TRUE(value == 1 || value == 2) << value;
    EXPECT_EQ(std::any_cast<int>(fromB.value), value);
    EXPECT_EQ(std::any_cast<int>(fromA.deviceValue), value);
    EXPECT_EQ(std::any_cast<int>(fromB.deviceValue), value);
    EXPECT_FALSE(fromA.hasChanges());
    EXPECT_FALSE(fromB.hasChanges());
}
