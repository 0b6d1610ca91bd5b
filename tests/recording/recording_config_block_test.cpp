// The configuration block at the start of a recording is found by the same
// search as in memory, whatever stray bytes it holds: the stream behind it
// reads exactly as the stream alone.
#include "recording_expect.h"

#include "protocol/norv_binary_utils.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

// The folder's test files compile as one unit: this file's names stay its own.
namespace recording_config_block_test {

namespace {

using Bytes = std::vector<uint8_t>;

// Packets built here by the packet rules themselves: sync bytes, set,
// length, payload, two running sums.
Bytes packet(uint8_t set, const Bytes& payload)
{
    Bytes out = {0x75, 0x65, set, uint8_t(payload.size())};
    out.insert(out.end(), payload.begin(), payload.end());
    uint8_t a = 0, b = 0;
    for(const uint8_t byte : out)
    {
        a = uint8_t(a + byte);
        b = uint8_t(b + a);
    }
    out.push_back(a);
    out.push_back(b);
    return out;
}

Bytes field(uint8_t descriptor, Bytes payload)
{
    payload.insert(payload.begin(), {uint8_t(payload.size() + 2), descriptor});
    return payload;
}

Bytes header(uint8_t section)
{
    Bytes payload = {0, section};
    for(const char c : std::string("recording-test"))
        payload.push_back(uint8_t(c));
    return packet(0x01, field(0x7A, payload));
}

Bytes bigEndian(const void* value, size_t size)
{
    Bytes out(size);
    for(size_t i = 0; i < size; ++i)
        out[i] = static_cast<const uint8_t*>(value)[size - 1 - i];
    return out;
}

// A sensor packet: shared GPS time (time of week, week, flags), then the
// scaled accelerometer.
Bytes sensorEpoch(int k)
{
    const double tow = 100.0 + k * 0.001;
    Bytes        stamp = bigEndian(&tow, 8);
    stamp.insert(stamp.end(), {0x08, 0x98, 0x00, 0x03}); // week 2200, flags 3
    Bytes accel;
    for(const float v : {0.5f * float(k % 100), 1.0f, -2.0f})
    {
        const Bytes b = bigEndian(&v, 4);
        accel.insert(accel.end(), b.begin(), b.end());
    }
    Bytes payload = field(0xD3, stamp);
    const Bytes values = field(0x04, accel);
    payload.insert(payload.end(), values.begin(), values.end());
    return packet(0x80, payload);
}

Bytes concat(std::initializer_list<Bytes> parts)
{
    Bytes out;
    for(const Bytes& part : parts)
        out.insert(out.end(), part.begin(), part.end());
    return out;
}

std::string write(const std::string& path, const Bytes& bytes)
{
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    return path;
}

} // namespace

TEST(RecordingConfigBlock, AStrayByteInTheBlockKeepsEveryStreamPacket)
{
    tltest::TempDir dir;
    ASSERT_TRUE(dir.ok());
    Bytes stream; // over 1 MiB: the reader's several-thread path
    for(int k = 0; stream.size() < (1u << 20) + 4096; ++k)
    {
        const Bytes epoch = sensorEpoch(k);
        stream.insert(stream.end(), epoch.begin(), epoch.end());
    }
    auto alone = std::make_unique<NORV_Data>();
    ASSERT_TRUE(alone->open(write(dir.file("stream.bin"), stream), {}));
    const nlohmann::json want = rectest::describe(*alone);
    ASSERT_GT(alone->valid_packet_count, 10000u);

    const Bytes baud   = packet(0x0C, field(0x40, {1, 0, 0, 0x1C, 0x20}));
    const Bytes format = packet(0x0C, field(0x0A, {1, 0x80, 1, 0x04, 0, 1}));
    const struct
    {
        const char* name;
        Bytes       block;
    } cases[] = {
        {"clean", concat({header(1), baud, format, header(2)})},
        {"stray byte after the opening header", concat({header(1), {0x00}, baud, format, header(2)})},
        {"stray sync byte between settings", concat({header(1), baud, {0x75}, format, header(2)})},
        {"stray sync pair before the closing header", concat({header(1), baud, format, {0x75, 0x65}, header(2)})},
    };
    for(const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        const Bytes file = concat({c.block, stream});
        uint32_t    memoryLength = 0;
        ASSERT_TRUE(norv_is_binary_config_buffer(file.data(), file.size(), &memoryLength));
        EXPECT_EQ(memoryLength, c.block.size());

        auto model = std::make_unique<NORV_Data>();
        ASSERT_TRUE(model->open(write(dir.file("recording.bin"), file), {}));
        EXPECT_EQ(model->config_size, memoryLength);
        nlohmann::json got = rectest::describe(*model);
        EXPECT_EQ(got["series"], want["series"]);
        EXPECT_EQ(got["counters"]["config_size"], c.block.size());
        EXPECT_EQ(got["counters"]["discarded_byte_count"], c.block.size());
        for(const char* size : {"file_size", "discarded_byte_count", "config_size"})
            got["counters"].erase(size);
        nlohmann::json counters = want["counters"];
        for(const char* size : {"file_size", "discarded_byte_count", "config_size"})
            counters.erase(size);
        EXPECT_EQ(got["counters"], counters);
    }
}

} // namespace recording_config_block_test
