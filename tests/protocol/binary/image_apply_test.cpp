// Applying images to a device: the round trip between two emulated devices,
// and how a walk reports what the device did with each packet.
#include "config_device.h"
#include "protocol/norv_binary.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <map>
#include <string>

namespace {

using bintest::ConfigDevice;
using bintest::json;
using bintest::packetsOf;
using Bytes = std::vector<uint8_t>;

Bytes readImage(ConfigDevice& device)
{
    Bytes    image(64 * 1024);
    uint32_t total = 0, good = 0;
    EXPECT_TRUE(norv_binary_config_read_from_device_to_buffer(&device.interface, image.data(), image.size(), &total,
                                                              &good, nullptr, nullptr));
    image.resize(total);
    return image;
}

// WRITE commands the device received, by (set, field, payload).
std::map<std::string, int> writesSeen(ConfigDevice& device)
{
    std::map<std::string, int> writes;
    for(const auto& c : device.commandLog())
        if(c.payload.rfind("01", 0) == 0)
            ++writes[std::to_string(c.set) + "/" + std::to_string(c.field) + ":" + c.payload];
    return writes;
}

TEST(ImageApply, RoundTripThroughAFileMakesTheSecondDeviceEqual)
{
    ConfigDevice a, b;
    a.start(nullptr, 0x10);
    b.start(nullptr, 0x60);
    // A's values are defaults of its profile; applying A's own image makes
    // every one of them an entry of its store, so the stores compare whole.
    const Bytes own = readImage(a);
    uint32_t    total = 0, good = 0;
    ASSERT_TRUE(norv_binary_config_write_to_device_from_buffer(&a.interface, own.data(), own.size(), &total, &good,
                                                               nullptr, nullptr));
    EXPECT_EQ(total, own.size());
    ASSERT_FALSE(a.dumpSettings().empty());
    EXPECT_NE(a.dumpSettings(), b.dumpSettings());

    tltest::TempDir   dir;
    const std::string path = dir.file("a.bin");
    FILE*             out  = std::fopen(path.c_str(), "wb");
    ASSERT_NE(out, nullptr);
    ASSERT_TRUE(norv_binary_config_read_from_device_to_stream(&a.interface, out, &total, &good, nullptr, nullptr));
    ASSERT_EQ(std::fclose(out), 0);

    uint32_t fileSize = 0, imageLength = 0;
    ASSERT_TRUE(norv_is_binary_config_file(path.c_str(), &fileSize, &imageLength));
    EXPECT_EQ(imageLength, fileSize);

    FILE* in = std::fopen(path.c_str(), "rb");
    ASSERT_NE(in, nullptr);
    uint32_t appliedTotal = 0, appliedGood = 0;
    EXPECT_TRUE(norv_binary_config_write_to_device_from_stream(&b.interface, in, &appliedTotal, &appliedGood, nullptr,
                                                               nullptr));
    std::fclose(in);
    EXPECT_EQ(appliedTotal, total);
    EXPECT_EQ(appliedGood, good);

    EXPECT_EQ(b.dumpSettings(), a.dumpSettings());
    EXPECT_EQ(packetsOf(readImage(b)), packetsOf(own));
}

struct WalkCounts
{
    bool                        reached;
    bool                        succeeded;
    norv_binary_bytes_aggregate counts;
};

WalkCounts apply(ConfigDevice& device, const Bytes& image, norv_binary_packet_callback callback = nullptr,
                 void* user = nullptr)
{
    WalkCounts                      r{};
    const norv_binary_readonly_view view{image.data(), image.size()};
    r.reached = norv_binary_internal_device_config_from_storage(&device.interface, nullptr, &view, &r.counts, callback,
                                                                user);
    uint32_t total = 0, good = 0;
    r.succeeded = norv_binary_config_write_to_device_from_buffer(&device.interface, image.data(), image.size(), &total,
                                                                 &good, callback, user);
    return r;
}

TEST(ImageApply, RefusedPacketsAreCountedAndTheWalkIsNoPlainSuccess)
{
    ConfigDevice device;
    device.start();
    const Bytes image   = readImage(device);
    const auto  packets = packetsOf(image);

    const WalkCounts clean = apply(device, image);
    EXPECT_TRUE(clean.reached);
    EXPECT_TRUE(clean.succeeded);
    EXPECT_EQ(clean.counts.commands_sent, packets.size());
    EXPECT_EQ(clean.counts.commands_nacked + clean.counts.commands_failed, 0u);

    // A NACK neither stops the walk nor hides: the closing header is reached,
    // the count says one, and the public walk does not report success.
    device.rule("nack", 0x0C, 0x37, 3);
    const WalkCounts nacked = apply(device, image);
    EXPECT_TRUE(nacked.reached);
    EXPECT_EQ(nacked.counts.commands_sent, packets.size());
    EXPECT_EQ(nacked.counts.commands_nacked, 1u);
    EXPECT_FALSE(nacked.succeeded);
    EXPECT_EQ(device.emulator.control({{"cmd", "normal"}})["ok"], true);

    // A packet left unanswered through all four attempts counts as failed;
    // one silence only costs a retry.
    device.rule("silent", 0x0C, 0x38, 0, 1);
    const WalkCounts retried = apply(device, image);
    EXPECT_TRUE(retried.succeeded);
    device.rule("silent", 0x0C, 0x38, 0, 4);
    norv_binary_bytes_aggregate     counts{};
    const norv_binary_readonly_view view{image.data(), image.size()};
    EXPECT_TRUE(norv_binary_internal_device_config_from_storage(&device.interface, nullptr, &view, &counts, nullptr,
                                                                nullptr));
    EXPECT_EQ(counts.commands_failed, 1u);
    EXPECT_EQ(device.interface.baseReplyTimeout(), bintest::TEST_REPLY_TIMEOUT_MS); // restored after the walk
}

TEST(ImageApply, CallbackDecidesWhatIsSentAndTheDefaultSendsOnce)
{
    ConfigDevice device;
    device.start();
    const Bytes image   = readImage(device);
    const auto  packets = packetsOf(image);

    // A callback refusing the accel bias packet keeps it from the device only.
    struct Filter
    {
        int seen = 0;
        static bool call(void* user, norv_interface* device, const uint8_t* bytes, uint8_t, bool ok)
        {
            ++static_cast<Filter*>(user)->seen;
            return device && ok && !(bytes[2] == 0x0C && bytes[5] == 0x37);
        }
    } filter;
    device.clearCommandLog();
    WalkCounts r = apply(device, image, &Filter::call, &filter);
    EXPECT_TRUE(r.succeeded);
    EXPECT_EQ(filter.seen, int(2 * packets.size()));
    EXPECT_EQ(r.counts.commands_sent, packets.size() - 1);
    for(const auto& [key, count] : writesSeen(device))
        EXPECT_NE(key.rfind("12/55:", 0), 0u) << key;

    // The default callback stands for the walk's own sending: once per packet.
    device.clearCommandLog();
    r = apply(device, image, norv_binary_packet_callback_default(), nullptr);
    EXPECT_TRUE(r.succeeded);
    const auto writes = writesSeen(device);
    size_t     total  = 0;
    for(const auto& [key, count] : writes)
    {
        total += count;
        EXPECT_EQ(count % 2, 0) << key; // two walks above, so twice in all
    }
    EXPECT_EQ(total, 2 * packets.size());
}

} // namespace
