// Big-endian serializer: wire forms, sticky overrun, complete vs ok, counts.
#include "protocol/serialization.h"

#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "protocol/norv_descriptors.h"

// The folder's test files compile as one unit: this file's names stay its own.
namespace serialization_test {

namespace {

using Bytes = std::vector<uint8_t>;

// The two bytes of A differ, so a swapped byte order would show. The underlying uint16_t sets the
// wire width to two bytes.
enum class Mode : uint16_t
{
    A = 0x0102,
};

// Passing a whole Sample to the serializer runs its insert or extract member. Both must name the
// fields in the same order, because the wire carries no tags to tell them apart.
struct Sample
{
    uint8_t                count = 0;
    // Room for four entries, of which only the first count go on the wire.
    norv::DescriptorRate   rates[4];
    std::array<float, 2>   vec{};
    Mode                   mode{};

    void insert(velmora::Serializer& s) const
    {
        // The count goes first, since the reader needs it before it can tell how many entries
        // follow. It must not exceed 4, the length of rates.
        s.insert(count);
        s.insert(rates, count);
        s.insert(vec, mode);
    }
    void extract(velmora::Serializer& s)
    {
        // A wire count above 4 is refused and leaves count at 0, so the next line reads no entries
        // instead of running past rates.
        s.extractCount(count, 4);
        s.extract(rates, count);
        s.extract(vec, mode);
    }
};

// Returns just the bytes written, or an empty vector when the value didn't fit, so an overrun
// shows as a mismatch in the caller's comparison.
template<class T>
Bytes encode(const T& value, size_t capacity = 64)
{
    Bytes                buffer(capacity);
    velmora::Serializer s(buffer.data(), buffer.size());
    s.insert(value);
    // The used length keeps growing after an overrun, so it is a valid size only while the
    // serializer is ok. A uint16_t into one byte would otherwise give a two-byte result that was
    // never written.
    buffer.resize(s.isOk() ? s.usedLength() : 0);
    return buffer;
}

TEST(Serializer, WireFormsAreBigEndian)
{
    // 305419896 is 0x12345678, so each byte of the result can be told from the others.
    EXPECT_EQ(encode(uint32_t(305419896)), (Bytes{0x12, 0x34, 0x56, 0x78}));
    EXPECT_EQ(encode(int16_t(-2)), (Bytes{0xFF, 0xFE}));
    EXPECT_EQ(encode(uint64_t(0x0102030405060708)), (Bytes{1, 2, 3, 4, 5, 6, 7, 8}));
    EXPECT_EQ(encode(true), (Bytes{1}));
    // 1.0f has sign 0, stored exponent 127 and no fraction, which makes the bit pattern
    // 0x3F800000. Floats travel as these bits, high byte first.
    EXPECT_EQ(encode(1.0f), (Bytes{0x3F, 0x80, 0x00, 0x00}));
    EXPECT_EQ(encode(-2.0), (Bytes{0xC0, 0, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(encode(Mode::A), (Bytes{0x01, 0x02}));
    EXPECT_EQ(encode(norv::FunctionSelector::READ), (Bytes{0x02}));
    // One byte of descriptor and two for the second member, with no padding between them.
    EXPECT_EQ(encode(norv::DescriptorRate{0x04, 0x0A0B}), (Bytes{0x04, 0x0A, 0x0B}));
    // A plain array is written element by element with no length in front: two uint16_t values
    // give four bytes.
    const uint16_t carray[2] = {0x0102, 0x0304};
    EXPECT_EQ(encode(carray), (Bytes{1, 2, 3, 4}));

    // The procedural form writes the same bytes.
    uint8_t            buffer[16];
    velmora_serializer s;
    velmora_serializer_init_insertion(&s, buffer, sizeof buffer);
    velmora_insert_u32(&s, 305419896);
    velmora_insert_s16(&s, -2);
    // Only the first 4 + 2 = 6 bytes were written; the rest of the buffer has no defined content
    // and stays out of the comparison.
    EXPECT_EQ(Bytes(buffer, buffer + velmora_serializer_length(&s)), (Bytes{0x12, 0x34, 0x56, 0x78, 0xFF, 0xFE}));
}

TEST(Serializer, ExtractsValues)
{
    const uint8_t       bytes[] = {0x3F, 0x80, 0x00, 0x00, 0x07, 0xFF, 0xFE};
    velmora::Serializer s(bytes, sizeof bytes);
    float               f = 0;
    bool                b = false;
    int16_t             i = 0;
    // One call fills its arguments from left to right: 4 bytes for the float, 1 for the bool and 2
    // for the integer use up all 7.
    EXPECT_TRUE(s.extract(f, b, i));
    EXPECT_EQ(f, 1.0f);
    EXPECT_TRUE(b); // any non-zero byte is true
    EXPECT_EQ(i, -2);
    EXPECT_TRUE(s.isComplete());
}

// Every width and signedness from bytes written by hand, at an odd offset so
// that no load is aligned; one byte short of a value reads nothing.
TEST(Serializer, DecodesEveryWidthFromUnalignedBytes)
{
    const uint8_t bytes[] = {0xEE,                                            // skipped: odd start
                             0x81,                                            // s8
                             0xFE, 0xDC,                                      // u16
                             0x80, 0x00, 0x00, 0x01,                          // s32
                             0xDE, 0xAD, 0xBE, 0xEF,                          // u32
                             0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFE,  // s64
                             0x01, 0x23, 0x45, 0x67, 0x89, 0xAB, 0xCD, 0xEF,  // u64
                             0xC1, 0x48, 0x00, 0x00,                          // float -12.5
                             0x40, 0x09, 0x21, 0xFB, 0x54, 0x44, 0x2D, 0x18}; // double pi
    // The third argument is the start offset. The length still counts from the start of the array,
    // so reading ends at byte 40, not 41.
    velmora::Serializer s(bytes, sizeof bytes, 1);
    int8_t   s8  = 0;
    uint16_t u16 = 0;
    int32_t  s32 = 0;
    uint32_t u32 = 0;
    int64_t  s64 = 0;
    uint64_t u64 = 0;
    float    f   = 0;
    double   d   = 0;
    EXPECT_TRUE(s.extract(s8, u16, s32, u32, s64, u64, f, d));
    EXPECT_TRUE(s.isComplete());
    // 0x81 is 129 unsigned, and 129 - 256 = -127, so the sign bit has to survive the conversion.
    EXPECT_EQ(s8, -127);
    EXPECT_EQ(u16, 0xFEDC);
    EXPECT_EQ(s32, INT32_MIN + 1);
    EXPECT_EQ(u32, 0xDEADBEEFu);
    EXPECT_EQ(s64, -2);
    EXPECT_EQ(u64, 0x0123456789ABCDEFull);
    // 0xC1480000 has the sign bit set, stored exponent 130 (2 to the power 3) and fraction 0.5625:
    // -(1.5625 * 8) = -12.5.
    EXPECT_EQ(f, -12.5f);
    EXPECT_EQ(d, 3.141592653589793);

    // Each width one byte short: the value stays as it was and the read fails.
    auto readsNothingOneShort = [&](auto value) {
        const auto          before = value;
        // A new serializer for each value, because a failed read would make the following ones
        // fail as well. An int16_t gets a capacity of 1, a double one of 7.
        velmora::Serializer oneShort(bytes + 1, sizeof value - 1);
        EXPECT_FALSE(oneShort.extract(value));
        EXPECT_EQ(value, before);
    };
    readsNothingOneShort(int16_t(7));
    readsNothingOneShort(uint32_t(7));
    readsNothingOneShort(uint64_t(7));
    readsNothingOneShort(7.0f);
    readsNothingOneShort(7.0);
}

TEST(Serializer, OverrunIsStickyAndWritesNothing)
{
    uint8_t             buffer[2] = {0xAA, 0xAA};
    // The capacity is 1 although the array holds 2, so the second 0xAA would reveal a write past
    // the end.
    velmora::Serializer s(buffer, 1);
    EXPECT_FALSE(s.insert(uint16_t(0x1234)));
    // The offset moves on even when nothing is written: 0 + 2 = 2 used, and 1 - 2 = -1 remaining.
    // The caller can read from this how much space the data needed.
    EXPECT_EQ(s.usedLength(), 2u);
    EXPECT_EQ(s.remaining(), -1);
    EXPECT_FALSE(s.isOk());
    // One byte would fit into the empty buffer, but the offset already stands at 2, beyond the
    // capacity, so this insert fails too and moves it to 3.
    EXPECT_FALSE(s.insert(uint8_t(0x55)));
    EXPECT_EQ(s.usedLength(), 3u);
    EXPECT_EQ(buffer[0], 0xAA);
    EXPECT_EQ(buffer[1], 0xAA);

    // Procedural form: same offsets, out value untouched on extraction.
    velmora_serializer ps;
    velmora_serializer_init_extraction(&ps, buffer, 1);
    uint16_t value = 7;
    velmora_extract_u16(&ps, &value);
    EXPECT_EQ(value, 7);
    EXPECT_EQ(velmora_serializer_remaining(&ps), -1);
    uint8_t byte = 9;
    velmora_extract_u8(&ps, &byte);
    EXPECT_EQ(byte, 9);
    EXPECT_EQ(velmora_serializer_length(&ps), 3u);
}

TEST(Serializer, CompleteMeansExactlyEveryByte)
{
    const uint8_t bytes[6] = {};
    struct Case
    {
        size_t capacity;
        // Each case reads 4 + 1 = 5 bytes. Capacity 5 is used up exactly, 6 leaves one byte over
        // and so is ok but not complete, and 4 overruns on the second value.
        bool   ok, complete;
    } cases[] = {{5, true, true}, {6, true, false}, {4, false, false}};
    for(const Case& c : cases)
    {
        velmora::Serializer s(bytes, c.capacity);
        uint32_t            a;
        uint8_t             b;
        s.extract(a, b);
        EXPECT_EQ(s.isOk(), c.ok) << c.capacity;
        EXPECT_EQ(s.isComplete(), c.complete) << c.capacity;
    }
    // With no capacity and nothing read, the offset already equals the end.
    velmora::Serializer empty(bytes, 0);
    EXPECT_TRUE(empty.isComplete());
    velmora_serializer pe;
    velmora_serializer_init_extraction(&pe, bytes, 0);
    EXPECT_TRUE(velmora_serializer_is_complete(&pe));
}

TEST(Serializer, CountAboveMaximumFailsForGood)
{
    const uint8_t bytes[] = {83, 1, 2, 3};
    // Starts at 99 to show that a refused count is set to 0, unlike a plain extraction that fails,
    // which leaves its target alone.
    uint8_t       count   = 99;
    velmora::Serializer s(bytes, sizeof bytes);
    EXPECT_FALSE(s.extractCount(count, 82));
    EXPECT_EQ(count, 0);
    uint8_t next = 0;
    s.extract(next);
    EXPECT_EQ(next, 0) << "nothing is read after a failed count";
    EXPECT_FALSE(s.isOk());

    const uint8_t accepted[] = {82};
    velmora::Serializer ok(accepted, 1);
    // The maximum itself is allowed: 82 passes where 83 failed.
    EXPECT_TRUE(ok.extractCount(count, 82));
    EXPECT_EQ(count, 82);

    velmora_serializer ps;
    velmora_serializer_init_extraction(&ps, bytes, sizeof bytes);
    velmora_extract_count(&ps, &count, 82);
    EXPECT_EQ(count, 0);
    EXPECT_FALSE(velmora_serializer_is_ok(&ps));
    // The refusal puts the offset one past the end, here 4 + 1 = 5, so later reads fail just as
    // they do after an overrun.
    EXPECT_EQ(velmora_serializer_length(&ps), sizeof bytes + 1);
}

TEST(Serializer, RecordRoundTripWithCountedArray)
{
    Sample in;
    in.count    = 2;
    in.rates[0] = {0x04, 1};
    in.rates[1] = {0x05, 0x0203};
    in.vec      = {1.0f, -1.0f};
    in.mode     = Mode::A;
    const Bytes bytes = encode(in);
    // 1 byte of count, 2 * 3 of entries, 2 * 4 of floats and 2 of mode make 17. The two unused
    // entries of rates don't appear.
    EXPECT_EQ(bytes, (Bytes{2, 0x04, 0, 1, 0x05, 2, 3, 0x3F, 0x80, 0, 0, 0xBF, 0x80, 0, 0, 1, 2}));

    Sample              out;
    velmora::Serializer s(bytes.data(), bytes.size());
    s.extract(out);
    EXPECT_TRUE(s.isComplete());
    EXPECT_EQ(out.count, 2);
    EXPECT_EQ(out.rates[1], in.rates[1]);
    EXPECT_EQ(out.vec, in.vec);
    EXPECT_EQ(out.mode, Mode::A);

    Bytes tooMany = bytes;
    tooMany[0]    = 5; // above the capacity of 4
    Sample              bad;
    velmora::Serializer s2(tooMany.data(), tooMany.size());
    s2.extract(bad);
    EXPECT_FALSE(s2.isOk());
    EXPECT_EQ(bad.count, 0);
    // The first entry on the wire has descriptor 0x04, so a 0 here means the default was kept.
    EXPECT_EQ(bad.rates[0].descriptor, 0) << "no entry read past a refused count";
}

TEST(Serializer, ProceduralComposites)
{
    const float         v3[3] = {1.0f, 2.0f, 3.0f};
    const double        m[9]  = {1, 2, 3, 4, 5, 6, 7, 8, 9};
    uint8_t             buffer[128];
    velmora_serializer  s;
    velmora_serializer_init_insertion(&s, buffer, sizeof buffer);
    insert_norv_vector3f(&s, v3);
    insert_norv_matrix3d(&s, m);
    const norv::DescriptorRate rate{0x81, 0x1234};
    insert_norv_descriptor_rate(&s, &rate);
    insert_norv_function_selector(&s, norv::FunctionSelector::DEFAULT);
    // An assertion that ends the test, since the length becomes the extraction capacity below: 3
    // floats, 9 doubles, 3 bytes of rate and 1 of selector, 88 in all.
    ASSERT_EQ(velmora_serializer_length(&s), 12u + 72u + 3u + 1u);

    velmora_serializer r;
    velmora_serializer_init_extraction(&r, buffer, velmora_serializer_length(&s));
    float                  o3[3];
    double                 om[9];
    norv::DescriptorRate   orate;
    norv::FunctionSelector sel;
    extract_norv_vector3f(&r, o3);
    extract_norv_matrix3d(&r, om);
    extract_norv_descriptor_rate(&r, &orate);
    extract_norv_function_selector(&r, &sel);
    EXPECT_TRUE(velmora_serializer_is_complete(&r));
    // The last element of each array is checked, as it is right only if all those before it took
    // their proper width.
    EXPECT_EQ(o3[2], 3.0f);
    EXPECT_EQ(om[8], 9.0);
    EXPECT_EQ(orate, rate);
    EXPECT_EQ(sel, norv::FunctionSelector::DEFAULT);
}

} // namespace

} // namespace serialization_test
