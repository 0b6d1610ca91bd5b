// Image format without a device: classifying packets, recognising images in
// buffers and files, and walking them.
#include "config_device.h"
#include "protocol/norv_binary.h"
#include "protocol/norv_packet.h"
#include "protocol/norv_procedural_base.h"
#include "protocol/norv_user_file.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <vector>

namespace {

using Bytes = std::vector<uint8_t>;

// Builds a finished packet with the library's own builder, so the bytes carry a correct checksum.
// An n-byte payload takes n + 8 bytes: sync pair, set and length byte in front, the field's length
// and descriptor bytes, and two checksum bytes at the end.
Bytes packet(uint8_t set, const std::vector<std::pair<uint8_t, Bytes>>& fields)
{
    uint8_t          buffer[NORV_PACKET_LENGTH_MAX];
    norv_packet_view view;
    norv_packet_create(&view, buffer, sizeof buffer, set);
    for(const auto& [descriptor, payload] : fields)
        EXPECT_TRUE(norv_packet_add_field(&view, descriptor, payload.data(), uint8_t(payload.size())));
    norv_packet_finalize(&view);
    // The copy holds just the packet's own length, not the whole buffer, so a read past the end
    // leaves the vector's bytes instead of landing in spare ones.
    return Bytes(buffer, buffer + norv_packet_total_length(&view));
}

// A stored command is the device's reply with the WRITE selector put in front, which is why
// `reply` is taken by value and changed here.
Bytes command(uint8_t set, uint8_t field, Bytes reply)
{
    reply.insert(reply.begin(), 0x01); // WRITE
    return packet(set, {{field, reply}});
}

// Builds a header packet: section 1 opens an image, section 2 closes it. The selector is not set
// and stays 0 from the value initialisation, which is what keeps a header from counting as a
// command.
Bytes header(uint8_t section, const char* text = "Jan 02 2025 10:00:00 UTC")
{
    norv_base_binary_config_header_command record{};
    record.section    = norv_base_binary_config_section(section);
    record.version    = 1;
    record.timestamp  = 1735812000;
    record.text_count = uint8_t(std::strlen(text));
    // The name is padded with spaces to the full 16 bytes, so no terminating zero is copied.
    std::memcpy(record.device_info.model_name, "TNV-TEST        ", 16);
    std::memcpy(record.text, text, record.text_count);
    // The packet's length byte ends at 255 and the field spends two of those on its own length and
    // descriptor, which leaves 253 for the payload.
    uint8_t            payload[253];
    velmora_serializer serializer;
    velmora_serializer_init_insertion(&serializer, payload, sizeof payload);
    insert_norv_base_binary_config_header_command(&serializer, &record);
    EXPECT_TRUE(velmora_serializer_is_ok(&serializer));
    return packet(0x01, {{0x7A, Bytes(payload, payload + velmora_serializer_length(&serializer))}});
}

Bytes concat(std::initializer_list<Bytes> parts)
{
    Bytes out;
    for(const Bytes& part : parts)
        out.insert(out.end(), part.begin(), part.end());
    return out;
}

// Shared by the tests below and const, so a test that needs a damaged packet changes a copy. By
// the sizes above, CMD_A is 13 + 8 = 21 bytes, CMD_B 4 + 8 = 12 and DATA 12 + 8 = 20; expected
// lengths are still taken from size().
const Bytes OPEN      = header(1);
const Bytes CLOSE     = header(2);
const Bytes CMD_A     = command(0x0C, 0x37, {0x3F, 0x80, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0});
const Bytes CMD_B     = command(0x0D, 0x50, {0x00, 0x04, 0x01});
const Bytes DATA      = packet(0x80, {{0x04, Bytes(12, 0x11)}});

struct WalkResult
{
    bool                             ok;
    // `total` covers all bytes walked, headers included; `good` covers only command packets.
    uint32_t                         total, good;
    std::vector<bintest::ImagePacket> packets;
};

// Walks from memory with no device attached. The collector accepts each packet it gets, so `ok`
// reflects the bytes and not a callback's refusal.
WalkResult walk(const Bytes& bytes)
{
    bintest::PacketCollector collector;
    WalkResult               r{};
    r.ok      = norv_binary_config_callback_from_buffer(bytes.data(), bytes.size(), &r.total, &r.good,
                                                        &bintest::PacketCollector::collect, &collector);
    r.packets = collector.packets;
    return r;
}

// Three outcomes are told apart: a command packet counts whole as good, another valid packet
// counts whole as bad but is still classified, and bytes that form no valid packet count as one
// bad byte, whatever length they claim.
TEST(ImageFormat, ClassifiesPackets)
{
    struct Case
    {
        const char* name;
        Bytes       bytes;
        bool        classified;
        uint8_t     good, bad;
    };
    Bytes badChecksum = CMD_A;
    badChecksum.back() ^= 0xFF;
    // Valid as a packet, but a command packet holds exactly one field, so all its bytes go to
    // `bad`.
    Bytes twoFields   = packet(0x0C, {{0x37, {0x01, 0x02}}, {0x38, {0x01, 0x02}}});
    Bytes longField   = CMD_A;
    // Offset 4 is the first byte after the four header bytes, the field's own length. It now says
    // 240 where the payload has 15 bytes.
    longField[4]      = 0xF0; // field length claims far more than the payload holds
    longField[longField.size() - 2] = 0, longField.back() = 0;
    {
        // The checksum covers all but its own two bytes and is stored high byte first. Renewing it
        // leaves the field length as the only error; otherwise this case would fail for the same
        // reason as "bad checksum".
        const uint16_t sum = norv_checksum(longField.data(), longField.size() - 2);
        longField[longField.size() - 2] = uint8_t(sum >> 8), longField.back() = uint8_t(sum);
    }
    // The length byte still claims the full payload, so the checksum would end one byte behind the
    // buffer.
    Bytes truncated   = Bytes(CMD_A.begin(), CMD_A.end() - 1);
    // Sizes are kept in one byte here, so a packet added to the table must not be longer than 255
    // bytes.
    const uint8_t n   = uint8_t(CMD_A.size());
    const uint8_t h   = uint8_t(OPEN.size());
    const Case cases[] = {
        {"command", CMD_A, true, n, 0},
        {"header (selector 0)", OPEN, true, 0, h},
        {"data packet", DATA, true, 0, uint8_t(DATA.size())},
        {"two fields", twoFields, true, 0, uint8_t(twoFields.size())},
        {"bad checksum", badChecksum, false, 0, 1},
        {"field longer than payload", longField, false, 0, 1},
        {"truncated", truncated, false, 0, 1},
        {"three bytes", Bytes{0x75, 0x65, 0x0C}, false, 0, 1},
        {"garbage", Bytes{0x00, 0x75, 0x65}, false, 0, 1},
    };
    for(const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        const norv_binary_readonly_view view{c.bytes.data(), c.bytes.size()};
        uint8_t                         set = 0, field = 0;
        norv_binary_bytes_packet        counts{};
        EXPECT_EQ(norv_binary_internal_buffer_command_read(&view, &set, &field, &counts), c.classified);
        EXPECT_EQ(counts.good, c.good);
        EXPECT_EQ(counts.bad, c.bad);
        // The counts must be consistent for refused bytes too, not just for classified packets.
        EXPECT_TRUE(norv_binary_bytes_packet_valid(&counts));
    }
}

TEST(ImageFormat, RecognisesImagesAndTheirLength)
{
    const Bytes image = concat({OPEN, CMD_A, CMD_B, CLOSE});
    // Starts at a value no case expects, so a length left unwritten shows up.
    uint32_t    length = 99;
    EXPECT_TRUE(norv_is_binary_buffer(image.data(), image.size()));
    EXPECT_TRUE(norv_is_binary_config_buffer(image.data(), image.size(), &length));
    EXPECT_EQ(length, image.size());
    // Size 0: the caller vouches for a closing header.
    EXPECT_TRUE(norv_is_binary_config_buffer(image.data(), 0, &length));
    EXPECT_EQ(length, image.size());

    // A data packet is binary, but no image.
    EXPECT_TRUE(norv_is_binary_buffer(DATA.data(), DATA.size()));
    EXPECT_FALSE(norv_is_binary_config_buffer(DATA.data(), DATA.size(), &length));
    // The length is cleared on a refusal; the value from the image above must not survive.
    EXPECT_EQ(length, 0u);

    // No closing header within the size: still an image start, length 0.
    const Bytes open = concat({OPEN, CMD_A, Bytes{0x75, 0x65, 0x01, 0xF0}});
    // The tail looks like a packet of the headers' set claiming 240 payload bytes, while the
    // buffer ends right after that length byte. The search has to check the claim against the
    // remaining size before it follows it.
    EXPECT_TRUE(norv_is_binary_config_buffer(open.data(), open.size(), &length));
    EXPECT_EQ(length, 0u);
}

TEST(ImageFormat, HeadersOnlyWalkToTrueWithoutCallback)
{
    const Bytes      image = concat({OPEN, CLOSE});
    const WalkResult r     = walk(image);
    EXPECT_TRUE(r.ok);
    EXPECT_EQ(r.total, image.size());
    // Headers are part of the image's length but not good bytes, and they are not handed to the
    // callback.
    EXPECT_EQ(r.good, 0u);
    EXPECT_TRUE(r.packets.empty());
}

TEST(ImageFormat, GarbageBeforeTheHeaderCountsAsBadBytes)
{
    // The last two bytes are a sync pair directly before the header's own. Read as a packet start,
    // they would take 0x75 as the set and 0x65 as a length of 101, so the walk must drop them and
    // still find the header that begins two bytes later.
    const Bytes      garbage{0x00, 0x75, 0x12, 0x34, 0x75, 0x65};
    const Bytes      image = concat({garbage, OPEN, CMD_A, CLOSE});
    norv_binary_bytes_aggregate counts{};
    const norv_binary_readonly_view view{image.data(), image.size()};
    // With neither device nor callback the walk only counts.
    EXPECT_TRUE(norv_binary_internal_device_config_from_storage(nullptr, nullptr, &view, &counts, nullptr, nullptr));
    EXPECT_EQ(counts.total, image.size());
    EXPECT_EQ(counts.good, CMD_A.size());
    // Both headers are counted as bad along with the garbage, so good and bad together make up the
    // total. A nonzero bad count is therefore normal for an intact image.
    EXPECT_EQ(counts.bad, garbage.size() + OPEN.size() + CLOSE.size());
}

TEST(ImageFormat, NonCommandPacketsInsideAreCountedNotHandedOut)
{
    const Bytes      image = concat({OPEN, CMD_A, DATA, CMD_B, CLOSE});
    const WalkResult r     = walk(image);
    EXPECT_TRUE(r.ok);
    EXPECT_EQ(r.total, image.size());
    // 21 + 12 = 33 bytes; the data packet between them adds to the total only and does not end the
    // walk.
    EXPECT_EQ(r.good, CMD_A.size() + CMD_B.size());
    EXPECT_EQ(bintest::descriptorsOf(r.packets), (std::vector<std::pair<int, int>>{{0x0C, 0x37}, {0x0D, 0x50}}));
}

TEST(ImageFormat, RecordingWalkEndsWhereTheDataBegins)
{
    const Bytes image     = concat({OPEN, CMD_A, CMD_B, CLOSE});
    // The command behind the data is there to be ignored: a walk that went past the closing header
    // would hand out three packets and report a larger total.
    const Bytes recording = concat({image, DATA, DATA, CMD_A});
    const WalkResult r    = walk(recording);
    EXPECT_TRUE(r.ok);
    EXPECT_EQ(r.total, image.size());
    EXPECT_EQ(r.packets.size(), 2u);
    uint32_t length = 0;
    EXPECT_TRUE(norv_is_binary_config_buffer(recording.data(), recording.size(), &length));
    EXPECT_EQ(length, image.size());
}

// Cut anywhere, or with a length byte lying about the size: an error, never a
// read beyond the bytes (the buffers are exactly sized for the sanitizers).
TEST(ImageFormat, TruncatedOrCorruptImagesFailWithoutOverrun)
{
    const Bytes image = concat({OPEN, CMD_A, CMD_B, CLOSE});
    // Runs up to one byte short of the whole image, so the closing header is incomplete in each
    // part.
    for(size_t cut = 1; cut < image.size(); ++cut)
    {
        SCOPED_TRACE(cut);
        const Bytes part(image.begin(), image.begin() + cut);
        EXPECT_FALSE(walk(part).ok);
        uint32_t length = 1;
        // The answer is not checked, because a part that still holds the opening header can count
        // as an image start. The length has to be 0 either way.
        norv_is_binary_config_buffer(part.data(), part.size(), &length);
        EXPECT_EQ(length, 0u);
    }
    // The true value is 15. The first two lies put the checksum inside the payload, the last
    // claims 255 bytes.
    for(uint8_t lie : {uint8_t(0x00), uint8_t(0x01), uint8_t(0xFF)})
    {
        Bytes corrupt = image;
        corrupt[OPEN.size() + 3] = lie; // payload length of the first command
        const WalkResult r = walk(corrupt);
        EXPECT_TRUE(r.ok); // the closing header is still found behind the bad bytes
        EXPECT_EQ(r.packets.size(), 1u);
        // The damaged command is lost as bad bytes, and the walk picks up again at the next
        // command, whose 12 bytes are all that is good.
        EXPECT_EQ(r.good, CMD_B.size());
    }
}

TEST(ImageFormat, RequiredArgumentsMissing)
{
    uint32_t total = 5, good = 5;
    // The pointer has to be tested before the size, which claims 10 bytes here.
    EXPECT_FALSE(norv_binary_config_callback_from_buffer(nullptr, 10, &total, &good, nullptr, nullptr));
    // The counts are reset even when the call fails on its arguments, so callers do not see old
    // values.
    EXPECT_EQ(total, 0u);
    EXPECT_FALSE(norv_binary_config_callback_from_stream(nullptr, &total, &good, nullptr, nullptr));
    EXPECT_FALSE(norv_binary_config_read_stream_length(nullptr, &total));
    EXPECT_FALSE(norv_binary_internal_device_config_from_storage(nullptr, nullptr, nullptr, nullptr, nullptr, nullptr));
    EXPECT_FALSE(norv_is_binary_buffer(nullptr, 0));
}

// Each test gets its own fixture object and so its own folder; equal file names in different tests
// do not meet.
class ImageFiles : public ::testing::Test
{
protected:
    std::string write(const std::string& name, const Bytes& bytes)
    {
        const std::string path = dir.file(name);
        // The temporary stream is closed at the end of this statement, so the bytes are in the
        // file before the path is returned. Writing to a name again replaces the old content.
        std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), bytes.size());
        return path;
    }
    tltest::TempDir dir;
};

TEST_F(ImageFiles, RecognisesFiles)
{
    const Bytes image    = concat({OPEN, CMD_A, CLOSE});
    const Bytes recorded = concat({image, DATA});
    uint32_t    size = 0, length = 0;

    // The path returned by write() is a temporary that lives until the whole call is done, so its
    // c_str() can be passed on directly.
    EXPECT_TRUE(norv_is_binary_config_file(write("rec.bin", recorded).c_str(), &size, &length));
    EXPECT_EQ(size, recorded.size());
    EXPECT_EQ(length, image.size());

    const std::string data = write("data.bin", DATA);
    EXPECT_TRUE(norv_is_binary_file(data.c_str(), &size));
    EXPECT_FALSE(norv_is_binary_config_file(data.c_str(), &size, &length));
    EXPECT_EQ(length, 0u);

    // Shorter than one packet: not binary, and its size is still reported.
    EXPECT_FALSE(norv_is_binary_file(write("short.bin", Bytes{0x75, 0x65, 0x01}).c_str(), &size));
    EXPECT_EQ(size, 3u);
    EXPECT_FALSE(norv_is_binary_file(write("empty.bin", {}).c_str(), &size));
    EXPECT_FALSE(norv_is_binary_file(dir.file("missing.bin").c_str(), &size));
    EXPECT_EQ(size, 0u);
}

// The file search answers as the memory search on the same bytes: a stray
// byte, garbage and packets across the file window's edges, cuts and lying
// length bytes; one stray byte no longer hides the closing header.
TEST_F(ImageFiles, FileSearchAnswersAsTheMemorySearch)
{
    const Bytes image = concat({OPEN, CMD_A, CMD_B, CLOSE});
    Bytes       stray = image;
    // The single byte sits between the opening header and the first command, so a sync byte is
    // followed by a real sync pair.
    stray.insert(stray.begin() + long(OPEN.size()), 0x75);
    Bytes many = OPEN; // more packets than the file window holds
    // Each round adds 21 + 1 + 12 = 34 bytes. The lone sync byte between the commands forces the
    // search to find its place again in each round.
    while(many.size() < 40000)
        many = concat({many, CMD_A, Bytes{NORV_SYNC1}, CMD_B});
    many = concat({many, CLOSE, DATA});
    Bytes noise = concat({OPEN, Bytes(20000, NORV_SYNC1), CMD_A, CLOSE});
    // Turns the 20000 equal bytes into 10000 sync pairs. Each looks like a packet start whose set
    // and length bytes are the next pair. The last write is to the final noise byte, so the
    // command behind it stays whole.
    for(size_t i = OPEN.size(); i < noise.size() - CMD_A.size() - CLOSE.size(); i += 2)
        noise[i + 1] = NORV_SYNC2;
    std::vector<std::pair<std::string, Bytes>> cases = {
        {"image", image},
        {"stray byte", stray},
        {"stray sync pair", concat({OPEN, Bytes{NORV_SYNC1, NORV_SYNC2}, CMD_A, CLOSE})},
        {"many packets", many},
        {"sync-pair noise", noise},
        {"open only", OPEN},
        {"no header", concat({CMD_A, CLOSE})},
        {"unclosed, then data", concat({OPEN, CMD_A, Bytes(70000, 0x00), DATA})},
    };
    for(size_t cut = 1; cut < image.size(); cut += 7)
        cases.push_back({"cut at " + std::to_string(cut), Bytes(image.begin(), image.begin() + long(cut))});
    for(uint8_t lie : {uint8_t(0x00), uint8_t(0x01), uint8_t(0x20), uint8_t(0xFF)})
    {
        Bytes corrupt = stray;
        // One more than in the memory test, for the stray byte. The lie 0x20 makes a packet of 32
        // + 6 = 38 bytes, while the two commands take 33, so trusting it would skip the first five
        // bytes of the closing header.
        corrupt[OPEN.size() + 1 + 3] = lie;
        cases.push_back({"length byte " + std::to_string(lie), corrupt});
    }
    for(const auto& [name, bytes] : cases)
    {
        SCOPED_TRACE(name);
        uint32_t       memoryLength = 7, fileLength = 7, size = 0;
        const bool     memory = norv_is_binary_config_buffer(bytes.data(), bytes.size(), &memoryLength);
        const bool     file   = norv_is_binary_config_file(write("case.bin", bytes).c_str(), &size, &fileLength);
        // The memory search is the reference here; the expected answers themselves are fixed by
        // the tests above.
        EXPECT_EQ(file, memory);
        EXPECT_EQ(fileLength, memoryLength);
        EXPECT_EQ(size, bytes.size());
    }
    uint32_t size = 0, length = 0;
    ASSERT_TRUE(norv_is_binary_config_file(write("stray.bin", stray).c_str(), &size, &length));
    // The length runs from the opening header to the end of the closing one, with the stray byte
    // included.
    EXPECT_EQ(length, stray.size());

    // A bounded search stops before a closing header beyond its bound.
    int error = 1;
    // The closing header lies behind more than 40000 bytes. Stopping at 20000 is no error: the
    // file is still an image start, just with an unknown length.
    EXPECT_TRUE(norv_find_binary_config_file(write("many.bin", many).c_str(), 20000, &size, &length, &error));
    EXPECT_EQ(length, 0u);
    EXPECT_EQ(error, 0);
    EXPECT_FALSE(norv_find_binary_config_file(write("data.bin", DATA).c_str(), 0, &size, &length, &error));
    EXPECT_EQ(error, NORV_BINARY_FILE_NOT_IMAGE);
}

// Only regular files are read: a FIFO (or a link to one) is refused at
// once instead of waiting for a writer; so is a folder.
TEST_F(ImageFiles, OnlyRegularFilesAreOpened)
{
    const std::string fifo = dir.file("fifo.bin"), link = dir.file("link.bin"), folder = dir.file("folder.bin");
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    ASSERT_EQ(::symlink(fifo.c_str(), link.c_str()), 0);
    ASSERT_EQ(::mkdir(folder.c_str(), 0700), 0);
    // The link reports what it points to, and a folder has a reason of its own.
    const std::pair<std::string, int> cases[] = {
        {fifo, NORV_USER_FILE_NOT_REGULAR}, {link, NORV_USER_FILE_NOT_REGULAR}, {folder, NORV_USER_FILE_FOLDER}};
    for(const auto& [path, reason] : cases)
    {
        SCOPED_TRACE(path);
        uint32_t size = 1, length = 1;
        int      error = 0;
        // If the type check came after a blocking open, this call would hang on the FIFO rather
        // than fail an expectation.
        EXPECT_FALSE(norv_find_binary_config_file(path.c_str(), 0, &size, &length, &error));
        EXPECT_EQ(error, reason);
        EXPECT_FALSE(norv_is_binary_file(path.c_str(), &size));
    }
    EXPECT_STREQ(norv_user_file_error_text(NORV_USER_FILE_NOT_REGULAR), "it is not a regular file");
}

TEST_F(ImageFiles, StreamWalkAndLengthKeepThePosition)
{
    const Bytes image = concat({OPEN, CMD_A, DATA, CMD_B, CLOSE});
    // Data on both sides shows that the image is measured from the stream's position, not from the
    // start of the file, and not to its end.
    const Bytes file  = concat({DATA, image, DATA});
    FILE*       f     = std::fopen(write("image.bin", file).c_str(), "rb");
    ASSERT_NE(f, nullptr);
    ASSERT_EQ(std::fseek(f, long(DATA.size()), SEEK_SET), 0);

    uint32_t length = 0;
    EXPECT_TRUE(norv_binary_config_read_stream_length(f, &length));
    EXPECT_EQ(length, image.size());
    // Measuring puts the position back, which the walk below depends on to begin at the opening
    // header.
    EXPECT_EQ(std::ftell(f), long(DATA.size()));

    bintest::PacketCollector collector;
    uint32_t                 total = 0, good = 0;
    EXPECT_TRUE(norv_binary_config_callback_from_stream(f, &total, &good, &bintest::PacketCollector::collect,
                                                        &collector));
    EXPECT_EQ(total, image.size());
    EXPECT_EQ(good, CMD_A.size() + CMD_B.size());
    EXPECT_EQ(collector.packets.size(), 2u);
    EXPECT_EQ(std::ftell(f), long(DATA.size() + image.size())); // just after the closing header
    std::fclose(f);

    // Ends in the middle of a packet: false.
    f = std::fopen(write("cut.bin", Bytes(image.begin(), image.end() - 3)).c_str(), "rb");
    ASSERT_NE(f, nullptr);
    EXPECT_FALSE(norv_binary_config_read_stream_length(f, &length));
    // The position is put back on failure as well.
    EXPECT_EQ(std::ftell(f), 0);
    std::fclose(f);
}

TEST(ImageFacade, WrapperForwardsOnlyPlainFunctionPointers)
{
    const Bytes image = concat({OPEN, CMD_A, CLOSE});
    uint32_t    total = 7, good = 7;
    bintest::PacketCollector collector;

    // The wrapper can hold any callable, but the C functions take a plain function pointer with a
    // user pointer, so only a wrapper around such a pointer can be passed on.
    norv::NorvBinary::CallbackWrapper plain = &bintest::PacketCollector::collect;
    EXPECT_TRUE(norv::NorvBinary::configCallbackFromBuffer(image.data(), image.size(), total, good, plain, &collector));
    EXPECT_EQ(collector.packets.size(), 1u);

    // A lambda with a capture default does not convert to a function pointer, even though this one
    // uses nothing from outside.
    const norv::NorvBinary::CallbackWrapper closure = [&](void*, norv_interface*, const uint8_t*, uint8_t, bool) {
        return true;
    };
    const norv::NorvBinary::CallbackWrapper nullPointer = norv::NorvBinary::Callback(nullptr);
    const norv::NorvBinary::CallbackWrapper empty;
    for(const auto* wrapper : {&closure, &nullPointer, &empty})
    {
        total = 7;
        EXPECT_FALSE(norv::NorvBinary::configCallbackFromBuffer(image.data(), image.size(), total, good, *wrapper,
                                                                 &collector));
        // Unlike the C function, which clears the total when an argument is missing, the wrapper
        // refuses before it touches the counts.
        EXPECT_EQ(total, 7u); // did nothing
    }
}

} // namespace
