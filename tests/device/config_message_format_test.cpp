// The message formats as a group against the emulator: the field test, adding
// a field (decimation rules, refusals that send nothing), and the flags of
// the group read and write.
#include "config_bulk_fixture.h"
#include "tests/support/config_entry_access.h"

#include "device/config_message_format.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

namespace {

using cfgtest::ConfigDevice;
namespace tnv = norv::commands_tnv;

norv::CompositeResult readFormats(ConfigDevice& d, norv::CompositeResult result = {})
{
    return d.run([result](Device::NorvDevice& dev) mutable {
        Device::readMessageFormatAndControl(dev.config(), result);
        return result;
    });
}

bool add(ConfigDevice& d, uint8_t set, uint8_t field, int decimation)
{
    return d.run([=](Device::NorvDevice& dev) {
                return norv::CompositeResult(Device::addToMessageFormat(dev.config(), set, field, decimation)
                                                 ? norv::CmdResult::ACK_OK
                                                 : norv::CmdResult::STATUS_ERROR);
            })
        .allAck();
}

TEST(ConfigMessageFormatTest, AddingFieldsToTheGenericFormat)
{
    ConfigDevice d;
    ASSERT_TRUE(d.start());
    ASSERT_TRUE(d.seedStore()) << d.seedError;
    ASSERT_TRUE(d.config().formatsLoaded.load() == false);
    EXPECT_FALSE(add(d, 0x80, 0x30, -1)); // formats not loaded
    ASSERT_TRUE(readFormats(d).allAck());
    ASSERT_TRUE(d.config().formatsLoaded.load());

    // The seeded format of 0x80 holds fields 0x1C and 0x31, the first at
    // decimation 0x232A.
    EXPECT_TRUE(Device::hasFieldInMessageFormat(d.config(), 0x80, 0x1C));
    EXPECT_FALSE(Device::hasFieldInMessageFormat(d.config(), 0x80, 0x40));
    EXPECT_FALSE(Device::hasFieldInMessageFormat(d.config(), 0xA1, 0x1C)); // no format for that set

    ASSERT_TRUE(d.clearLog());
    EXPECT_FALSE(add(d, 0x80, 0x1C, 4)); // already there
    EXPECT_FALSE(add(d, 0xA1, 0x03, 4)); // no format
    EXPECT_TRUE(d.commandLog().empty());

    EXPECT_TRUE(add(d, 0x80, 0x40, -1)); // the first entry's decimation
    EXPECT_TRUE(add(d, 0x80, 0x41, 0));  // 0 would switch it off: sent as 1
    EXPECT_EQ(d.stored(0x0C, 0x0F, "80"), "80" "04" "1c232a" "31383f" "40232a" "410001");
    EXPECT_TRUE(Device::hasFieldInMessageFormat(d.config(), 0x80, 0x41));
    EXPECT_FALSE(d.config().hasChanges());

    // With formats not loaded, a field the cache holds is not reported.
    d.config().formatsLoaded = false;
    EXPECT_FALSE(Device::hasFieldInMessageFormat(d.config(), 0x80, 0x1C));
}

TEST(ConfigMessageFormatTest, FlagsOfTheGroupReadAndWrite)
{
    ConfigDevice d;
    ASSERT_TRUE(d.start());
    ASSERT_TRUE(d.seedStore()) << d.seedError;
    // An earlier refused entry of the caller keeps formatsLoaded false.
    EXPECT_FALSE(readFormats(d, norv::CompositeResult(norv::CmdResult::NACK_INVALID_PARAM)).allAck());
    EXPECT_FALSE(d.config().formatsLoaded.load());
    EXPECT_FALSE(d.config().isReading());

    d.config().needsSave = false;
    Device::Config::ConfigDataState* state = nullptr;
    ASSERT_TRUE(tltest::findEntry(d.config(), tnv::DatastreamControl::DESCRIPTOR, 0x82, state));
    state->setChanged(true);
    const norv::CompositeResult written = d.run([](Device::NorvDevice& dev) {
        norv::CompositeResult r;
        Device::writeMessageFormatAndControl(dev.config(), r);
        return r;
    });
    EXPECT_EQ(written.size(), 1u);
    EXPECT_TRUE(written.allAck());
    EXPECT_TRUE(d.config().needsSave.load());
    EXPECT_FALSE(d.config().isWriting());
}

// The frame thread tests fields every frame while the device thread replaces
// the formats (reads) and edits them (adds): each test sees a whole format.
// Run under AddressSanitizer or ThreadSanitizer this also shows that no read
// reaches a replaced entry.
TEST(ConfigMessageFormatTest, FieldTestsWhileReadsAndAddsReplaceTheFormats)
{
    ConfigDevice d;
    ASSERT_TRUE(d.start());
    ASSERT_TRUE(d.seedStore()) << d.seedError;
    ASSERT_TRUE(readFormats(d).allAck());

    std::atomic<bool> done{false};
    std::thread       device([&] {
        d.run([](Device::NorvDevice& dev) {
            norv::CompositeResult r;
            for (uint8_t field = 0x40; field < 0x48; ++field)
            {
                Device::addToMessageFormat(dev.config(), 0x80, field, 1);
                Device::readMessageFormatAndControl(dev.config(), r);
            }
            return r;
        });
        done = true;
    });
    size_t tests = 0, missed = 0;
    while (!done || tests == 0)
    {
        ++tests;
        if (!Device::hasFieldInMessageFormat(d.config(), 0x80, 0x1C))
            ++missed;
    }
    device.join();
    EXPECT_EQ(missed, 0u) << "of " << tests;
    EXPECT_TRUE(Device::hasFieldInMessageFormat(d.config(), 0x80, 0x47));
}

} // namespace
