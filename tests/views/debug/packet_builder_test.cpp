// The packet builder without a display: the parameter tree kept in step with
// the payload, the grouping of entries into packets (checked by the
// emulator's own framer), the byte builder's outgoing bytes, and an unbound
// packet view previewing what "Send Selected" would send.
#include "../../app/ui-style/headless_imgui.h"
#include "views/debug/byte_builder.h"
#include "views/debug/packet_builder.h"
#include "views/debug/packet_view.h"
#include "device/norv_device.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>

namespace {

using Builder = Widget::PacketBuilder;
using Defs = Utility::NorvDefinitions;

// The fields cover the tree's shapes: 0x01 has a fixed size, 0x02 an array counted by an earlier
// parameter with a byte after it, 0x03 an enum, a fixed array and a struct, and 0x0F function
// bits. A count of 0 with a counter marks the variable arrays. Sizes and positions in the tests
// follow from this text, so a parameter added here shifts them.
const char* FIXTURE = R"(<descriptors>
  <enum name="Mode" type="u8"><entry value="1" name="ON"/></enum>
  <struct name="Vec"><param name="x" type="float"/><param name="y" type="float"/></struct>
  <struct name="Rate"><param name="id" type="u8"/><param name="decimation" type="u16"/></struct>
  <set id="0x0C" name="Test Commands">
    <field id="0x01" name="three">
      <param name="a" type="u16"/><param name="b" type="u16"/><param name="c" type="u16"/>
    </field>
    <field id="0x02" name="list">
      <param name="count" type="u8"/>
      <param name="values" type="u16" count="0" counter="count"/>
      <param name="tail" type="u8"/>
    </field>
    <field id="0x03" name="typed">
      <param name="mode" type="Mode"/>
      <param name="gains" type="u16" count="3"/>
      <param name="gain" type="float"/>
      <param name="origin" type="Vec"/>
    </field>
    <field id="0x0F" name="format" functions="0x1F">
      <param name="desc_set" type="u8"/>
      <param name="num" type="u8" functions="0x1"/>
      <param name="rates" type="Rate" count="0" counter="num" functions="0x1"/>
    </field>
  </set>
</descriptors>)";

// Tests edit an entry from either side, as bytes through setBytes or as a cell through editCell,
// and then check that the other side followed.
class PacketBuilderTree : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The error text is printed on failure, since a definition that did not load would
        // otherwise show up only as a null field in select.
        std::string error;
        ASSERT_TRUE(defs.loadDocuments({{"fixture.xml", FIXTURE}}, &error)) << error;
    }

    Builder::FieldEntry select(uint8_t field)
    {
        // The descriptors are set by hand beside selectField, which receives only the definition.
        // The result is an entry with a payload of zeros at its smallest size and a tree to match.
        Builder::FieldEntry entry;
        entry.descriptor_set = 0x0C;
        entry.field_descriptor = field;
        Builder::selectField(entry, defs.findField(0x0C, field));
        return entry;
    }

    static void setBytes(Builder::FieldEntry& entry, std::vector<uint8_t> bytes)
    {
        // The text is refreshed before the tree, so all three forms agree. The true passed to
        // updateStructEntry makes the bytes the source: cell values are read again from the
        // payload.
        entry.payload.bytes = std::move(bytes);
        Widget::updateTextFromBytes(entry.payload.text, entry.payload.bytes);
        Builder::updateStructEntry(entry, true);
    }

    // A cell edited in the table: written back, then the tree follows.
    static void editCell(Builder::FieldEntry& entry, size_t param, size_t k, uint64_t bits)
    {
        // The order matters: the new bits must be in the payload before the tree is updated,
        // because a counter edit makes that update insert or remove bytes. False is passed since
        // the cells already hold the new values.
        Builder::ParameterEntry& p = entry.params.params[param];
        p.values[k].bits = bits;
        Builder::insertParameterValue(p, k, entry.payload.bytes);
        Builder::updateStructEntry(entry, false);
    }

    // Raw bits are compared, so a float parameter would come back as its bit pattern and not as a
    // number.
    static std::vector<uint64_t> values(const Builder::ParameterEntry& p)
    {
        std::vector<uint64_t> out;
        for (const auto& v : p.values)
            out.push_back(v.bits);
        return out;
    }

    // Entries point into these definitions, so they have to live longer than every entry a test
    // makes; as a fixture member they outlast the test body's locals.
    Defs defs;
};

using Bytes = std::vector<uint8_t>;

TEST_F(PacketBuilderTree, ThreeValuesFollowThePayloadBothWays)
{
    Builder::FieldEntry entry = select(0x01);
    // Three u16 parameters of two bytes each start as six zeros.
    EXPECT_EQ(entry.payload.bytes, Bytes(6, 0));
    EXPECT_EQ(entry.payload.text, "00 00 00 00 00 00");
    ASSERT_EQ(entry.params.params.size(), 3u);
    EXPECT_EQ(entry.params.value_count, 3u);

    // Values are big-endian: the pair 00 02 reads as 2, where the other order would give 512.
    setBytes(entry, {0x00, 0x01, 0x00, 0x02, 0x00, 0x03});
    for (size_t i = 0; i < 3; ++i)
        EXPECT_EQ(values(entry.params.params[i]), std::vector<uint64_t>{i + 1});
    EXPECT_TRUE(entry.params.complete);

    editCell(entry, 1, 0, 7);
    EXPECT_EQ(entry.payload.bytes, (Bytes{0x00, 0x01, 0x00, 0x07, 0x00, 0x03}));
    EXPECT_TRUE(entry.params.changed);

    // Too short: the missing value reads 0 and its parameter is incomplete.
    setBytes(entry, {0x00, 0x01, 0x00, 0x02, 0x00});
    // Five bytes leave the third u16 with one of its two. The half value is not shown as a number,
    // and completeness is tracked per parameter as well as for the whole entry.
    EXPECT_EQ(values(entry.params.params[2]), std::vector<uint64_t>{0});
    EXPECT_FALSE(entry.params.params[2].complete);
    EXPECT_TRUE(entry.params.params[1].complete);
    EXPECT_FALSE(entry.params.complete);
    // A cell whose bytes are missing writes nothing.
    editCell(entry, 2, 0, 9);
    EXPECT_EQ(entry.payload.bytes.size(), 5u);
}

TEST_F(PacketBuilderTree, CounterInsertsAndRemovesValueBytes)
{
    Builder::FieldEntry entry = select(0x02);
    // An array with count 0 takes no bytes, so the tail directly follows the counter.
    EXPECT_EQ(entry.payload.bytes, (Bytes{0x00, 0x00})); // count 0, tail

    setBytes(entry, {0x02, 0x00, 0x0A, 0x00, 0x0B, 0xEE});
    EXPECT_EQ(values(entry.params.params[1]), (std::vector<uint64_t>{0x0A, 0x0B}));
    EXPECT_EQ(values(entry.params.params[2]), std::vector<uint64_t>{0xEE});

    // Raising the count from 2 to 3 must insert inside the payload, not at its end, or the tail
    // byte 0xEE would be taken for half of a value. The tail's offset becomes 1 + 3 * 2 = 7.
    editCell(entry, 0, 0, 3); // two zero bytes after the second value
    EXPECT_EQ(entry.payload.bytes, (Bytes{0x03, 0x00, 0x0A, 0x00, 0x0B, 0x00, 0x00, 0xEE}));
    EXPECT_EQ(entry.params.params[2].offset, 7u);
    // Going from 3 to 1 removes the last two values, four bytes, and again leaves the tail in
    // place behind the value that stays.
    editCell(entry, 0, 0, 1);
    EXPECT_EQ(entry.payload.bytes, (Bytes{0x01, 0x00, 0x0A, 0xEE}));
    EXPECT_EQ(entry.payload.text, "01 00 0A EE");

    // A huge count never grows the payload past its 255 bytes.
    editCell(entry, 0, 0, 1000000000000ull);
    // The size is 1 + 126 * 2 + 1 = 254; one more value would make 256, which is over the limit.
    EXPECT_EQ(entry.payload.bytes.size(), 254u); // count, 126 values, tail: no room for a 127th
    EXPECT_EQ(entry.params.params[1].count, 126u);
    EXPECT_EQ(entry.payload.bytes.back(), 0xEE);
    // Read back from those bytes the count stays clamped too.
    Builder::updateStructEntry(entry, true);
    // The counter is a single byte, so 255 is the most that a read-back can ask for.
    EXPECT_LE(entry.params.params[1].count, 255u);

    // The type text names the counter and not its present number, so it stays the same while the
    // count is edited.
    EXPECT_EQ(Builder::typeText(entry.params, entry.params.params[1]), "U16[count]");
}

TEST_F(PacketBuilderTree, TypeTextsAndFunctionSelector)
{
    Builder::FieldEntry typed = select(0x03);
    const auto& p = typed.params.params;
    EXPECT_EQ(Builder::typeText(typed.params, p[0]), "U8 Enum");
    EXPECT_EQ(Builder::typeText(typed.params, p[1]), "U16[3]");
    EXPECT_EQ(Builder::typeText(typed.params, p[2]), "Float");
    EXPECT_EQ(Builder::typeText(typed.params, p[3]), "Struct");
    // In order: the mode byte, three u16 gains, one float and a struct of two floats, 19 bytes
    // together.
    EXPECT_EQ(typed.payload.bytes.size(), 1u + 6u + 4u + 8u);
    // Only the cells are counted, so the struct adds its two floats but nothing for itself.
    EXPECT_EQ(typed.params.value_count, 1u + 3u + 1u + 2u);
    EXPECT_EQ(Builder::functionSelector(typed), 0); // no function bits

    // The injected selector comes first; READ (2) greys what only WRITE sends.
    Builder::FieldEntry format = select(0x0F);
    // The definition lists three parameters; the fourth is the function selector put in front
    // because the field has function bits. Every index into this entry is therefore one higher
    // than in the definition.
    ASSERT_EQ(format.params.params.size(), 4u);
    editCell(format, 0, 0, 2);
    EXPECT_EQ(Builder::functionSelector(format), 2);
    // A parameter without function bits of its own goes out with READ too, while the mask 0x1 on
    // the other two admits selector 1 alone.
    EXPECT_TRUE(Builder::sentWithSelector(format.params.params[1], 2));  // desc_set
    EXPECT_FALSE(Builder::sentWithSelector(format.params.params[2], 2)); // num
    EXPECT_FALSE(Builder::sentWithSelector(format.params.params[3], 2)); // rates
    EXPECT_TRUE(Builder::sentWithSelector(format.params.params[3], 1));
    // A number that is none of the field's functions reads as no selector at all, though the byte
    // itself stays in the payload, as the last check of this test shows.
    editCell(format, 0, 0, 9);
    EXPECT_EQ(Builder::functionSelector(format), 0);

    // The counter is found past the injected selector: "num", not "desc_set".
    EXPECT_EQ(Builder::typeText(format.params, format.params.params[3]), "Struct[num]");
    // If the counter index were not moved past the selector, this 0x80 would be taken as the count
    // and ask for 128 rates; the array staying empty rules that out.
    editCell(format, 1, 0, 0x80);
    EXPECT_TRUE(format.params.params[3].instances.empty());
    editCell(format, 2, 0, 2);
    // Each rate is a u8 and a u16, so two of them add six zero bytes to the three in front.
    EXPECT_EQ(format.params.params[3].instances.size(), 2u);
    EXPECT_EQ(format.payload.bytes, (Bytes{0x09, 0x80, 0x02, 0, 0, 0, 0, 0, 0}));
}

// Runs a script in a separate interpreter and returns what it prints, which gives the tests a
// second opinion that shares no code with the builder. The script stands inside double quotes in a
// shell command, so it must use single quotes and avoid double quotes, dollar signs and backticks.
// A script that fails writes to stderr, which is not captured, and so yields empty or partial
// output that does not match.
std::string python(const std::string& script)
{
    const std::string command = "/usr/bin/python3 -c \"" + script + "\"";
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe)
        return "";
    std::string out;
    char buffer[256];
    while (fgets(buffer, sizeof buffer, pipe))
        out += buffer;
    pclose(pipe);
    // Only line ends are trimmed. Spaces must stay, because the framer's answer for no packets
    // begins with one.
    while (!out.empty() && (out.back() == '\n' || out.back() == '\r'))
        out.pop_back();
    return out;
}

// Lower case with the high half first, the same form as Python's bytes.hex(), so the two can be
// compared as strings.
std::string hex(const std::vector<uint8_t>& bytes)
{
    static const char* D = "0123456789abcdef";
    std::string out;
    for (uint8_t b : bytes)
        out += {D[b >> 4], D[b & 15]};
    return out;
}

TEST_F(PacketBuilderTree, FloatCellIsWrittenAsBigEndianFloat)
{
    Builder::FieldEntry entry = select(0x03);
    // A negative value, zero and a small fraction exercise the sign, the all-zero pattern and a
    // negative exponent.
    for (float value : {-12.375f, 0.0f, 3.25e-5f})
    {
        // The cell is looked up again in each round, since updateStructEntry at the end of the
        // round may have rebuilt the values.
        Builder::ParameterEntry& gain = entry.params.params[2];
        gain.values[0].setFloat(value);
        Builder::insertParameterValue(gain, 0, entry.payload.bytes);
        // The float follows the mode byte and six bytes of gains, so it fills bytes 7 to 10.
        const Bytes written(entry.payload.bytes.begin() + 7, entry.payload.bytes.begin() + 11);
        char script[128];
        // Nine significant digits are enough to bring any float32 back exactly, so Python packs
        // the very same number.
        std::snprintf(script, sizeof script, "import struct; print(struct.pack('>f', %.9g).hex())", double(value));
        EXPECT_EQ(hex(written), python(script)) << value;
        // Reading the tree from the bytes replaces the value set above, so the check covers the
        // decoding and not just the cell's memory.
        Builder::updateStructEntry(entry, true);
        EXPECT_EQ(entry.params.params[2].values[0].asFloat(), value);
    }
}

TEST_F(PacketBuilderTree, UnionMembersFollowTheirCondition)
{
    // kind selects the member: 1 a vector of two floats, 2 a mode byte.
    Defs::ParameterInfo kind;
    // The XML fixture has no union, so the definitions are put together by hand: a selector byte
    // followed by a union with two variants.
    kind.name = "kind";
    kind.type = Defs::Type::U8;
    auto choice = std::make_shared<Defs::UnionInfo>();
    choice->variants.resize(2);
    for (size_t i = 0; i < 2; ++i)
    {
        Defs::ParameterInfo& v = choice->variants[i];
        v.type = Defs::Type::Struct;
        // The key index is the selector's place among the field's parameters, and the value is
        // what it must hold: variant 0 needs 1 and variant 1 needs 2. A selector of 0 thus matches
        // neither.
        v.conditionKeyIndex = 0;
        v.conditionValue = uint16_t(i + 1);
    }
    choice->variants[0].name = "vector";
    // The two-float struct is borrowed from the origin parameter of field 0x03, as a copy that
    // does not alter the loaded definitions.
    choice->variants[0].structInfo = std::make_shared<Defs::StructInfo>(*defs.findField(0x0C, 0x03)->parameters[3].structInfo);
    choice->variants[1].name = "mode";
    choice->variants[1].structInfo = std::make_shared<Defs::StructInfo>();
    choice->variants[1].structInfo->parameters.push_back(kind);
    Defs::ParameterInfo member;
    member.name = "choice";
    member.type = Defs::Type::Union;
    member.unionInfo = choice;
    Defs::FieldInfo field;
    field.parameters = {kind, member};

    // The field is declared before the entry and so is destroyed after it, as the entry's pointers
    // require.
    Builder::FieldEntry entry;
    entry.definition = &field;
    // Done in two steps because selectField is not used: the first builds the tree over the
    // payload, the second settles which variant is present.
    Builder::createStructEntryRecursive(entry.params, field.parameters, &entry.payload);
    Builder::updateStructEntry(entry, false);
    // This reference is used across the edits below, which works only while updates change the
    // union's instances in place and leave the outer parameter list alone.
    const auto& instances = entry.params.params[1].instances;
    ASSERT_EQ(instances.size(), 1u);
    // The union keeps its own instance even when no variant applies; it just holds no values and
    // adds no bytes.
    EXPECT_EQ(instances[0].value_count, 0u); // kind 0: no member holds
    EXPECT_EQ(entry.payload.bytes, Bytes{0x00});

    editCell(entry, 0, 0, 1);
    EXPECT_EQ(instances[0].params[0].instances.size(), 1u); // vector present
    EXPECT_TRUE(instances[0].params[1].instances.empty());  // mode has no cells
    EXPECT_EQ(entry.params.value_count, 1u + 2u);
    EXPECT_EQ(entry.payload.bytes.size(), 1u + 8u);

    // Switching variants drops the eight bytes of the vector and adds one zero byte for the mode,
    // so nothing of the old variant is left behind.
    editCell(entry, 0, 0, 2);
    EXPECT_TRUE(instances[0].params[0].instances.empty());
    EXPECT_EQ(instances[0].params[1].instances.size(), 1u);
    EXPECT_EQ(entry.payload.bytes, (Bytes{0x02, 0x00}));

    // A counter outside its struct gives no values.
    Defs::ParameterInfo loose;
    loose.type = Defs::Type::U8;
    loose.count = 0;
    // Index 7 lies outside a list of one parameter. The lookup must notice this before it reads a
    // count, and must also cope with the null payload.
    loose.counterIndex = 7;
    // The entry keeps pointers into the definitions: they outlive it.
    const std::vector<Defs::ParameterInfo> looseDefs{loose};
    Builder::StructEntry lone;
    Builder::createStructEntryRecursive(lone, looseDefs, nullptr);
    EXPECT_EQ(Builder::determineParameterCount(lone, 0, nullptr), 0u);
}

// --- grouping -----------------------------------------------------------------

// The packets as the emulator's framer reads them: "set:field=payload,..."
// per packet, then the number of bad checksums.
std::string frame(const std::vector<Builder::Packet>& packets)
{
    // The packets are joined into one stream, so the framer has to find each boundary from the
    // packets' own headers and lengths.
    std::string all;
    for (const auto& p : packets)
        all += hex(std::vector<uint8_t>(norv_packet_pointer(&p), norv_packet_pointer(&p) + norv_packet_total_length(&p)));
    // With no packets the joined list is empty and only the separating space and the two counters
    // remain, which is why the expected text is then " 0 0". Nonzero counters would mean a bad
    // checksum or stray bytes between packets.
    return python("import sys; sys.path.insert(0, '" TL_SOURCE_DIR "/tests/emulator'); import norv_codec as c; "
                  "p = c.StreamParser(); out = []\n"
                  "for k in p.feed(bytes.fromhex('" + all + "')):\n"
                  "  f, ok = k.fields(); out.append('%02x:' % k.descriptor_set + ','.join('%02x=%s' % (d, v.hex()) for d, v in f))\n"
                  "print(' '.join(out), p.bad_checksums, p.skipped_bytes)");
}

std::string repeat(const std::string& byte, size_t n)
{
    std::string s;
    for (size_t i = 0; i < n; ++i)
        s += byte;
    return s;
}

// The entry has no definition and no parameter tree: grouping needs only the descriptors, the
// payload and the selection.
Builder::FieldEntry entryOf(uint8_t set, uint8_t field, std::vector<uint8_t> payload = {}, bool selected = true)
{
    Builder::FieldEntry e;
    e.descriptor_set = set;
    e.field_descriptor = field;
    e.payload.bytes = std::move(payload);
    e.selected = selected;
    return e;
}

TEST(PacketBuilderPackets, SelectedEntriesAreGrouped)
{
    struct Case
    {
        const char* name;
        std::vector<Builder::FieldEntry> fields;
        std::string framed;
    };
    // Each field costs two bytes besides its payload, and a packet's fields may take 255 together.
    // So 255 bytes of payload need 257 and fit nowhere, and 200 with 60 need 202 + 62 = 264 and
    // must be split. Order comes before compactness: the fourth entry opens a new packet although
    // one of its set exists, because another set lies between them.
    const std::vector<Case> cases = {
        {"fresh entry", {Builder::FieldEntry()}, " 0 0"},
        {"two sets",
         {entryOf(0x0C, 0x30, {1}), entryOf(0x0C, 0x0F, {2, 0x80}), entryOf(0x01, 0x01)},
         "0c:30=01,0f=0280 01:01= 0 0"},
        {"a fourth entry of the first set",
         {entryOf(0x0C, 0x30, {1}), entryOf(0x0C, 0x0F, {2, 0x80}), entryOf(0x01, 0x01), entryOf(0x0C, 0x31)},
         "0c:30=01,0f=0280 01:01= 0c:31= 0 0"},
        {"unselected and half-chosen entries are left out",
         {entryOf(0x0C, 0x30, {1}, false), entryOf(0x01, 0), entryOf(0, 0x01), entryOf(0x01, 0x01)},
         "01:01= 0 0"},
        {"a field too large for any packet",
         {entryOf(0x0C, 0x30, std::vector<uint8_t>(255, 0xAB)), entryOf(0x0C, 0x0F, {5})},
         "0c:0f=05 0 0"},
        {"a full packet starts another of the same set",
         {entryOf(0x0C, 0x01, std::vector<uint8_t>(200, 1)), entryOf(0x0C, 0x02, std::vector<uint8_t>(60, 2))},
         "0c:01=" + repeat("01", 200) + " 0c:02=" + repeat("02", 60) + " 0 0"},
    };
    for (const Case& c : cases)
    {
        Builder builder;
        builder.fields = c.fields;
        builder.generatePackets();
        for (const auto& p : builder.packets)
            EXPECT_TRUE(norv_packet_is_valid(&p)) << c.name;
        EXPECT_EQ(frame(builder.packets), c.framed) << c.name;
    }
}

TEST(PacketBuilderPackets, EntriesAddRemoveAndSelect)
{
    Builder builder;
    // A new builder already has one entry, but no descriptors are chosen in it, so it produces
    // nothing.
    ASSERT_EQ(builder.fields.size(), 1u);
    builder.generatePackets();
    EXPECT_TRUE(builder.packets.empty());

    Defs defs;
    ASSERT_TRUE(defs.loadDocuments({{"fixture.xml", FIXTURE}}));
    // This reference ends its use before addField below, which grows the list and may move the
    // entries; later lines index the list again.
    Builder::FieldEntry& first = builder.fields[0];
    first.descriptor_set = 0x0C;
    first.field_descriptor = 0x02;
    Builder::selectField(first, defs.findField(0x0C, 0x02));
    // A count of 1, the value 5 and the tail 9, so the copy made below can be told from a freshly
    // selected entry, which would be zeros.
    first.payload.bytes = {0x01, 0x00, 0x05, 0x09};
    Builder::updateStructEntry(first, true);

    // "Add Field" copies the last entry with its payload and table.
    builder.addField();
    ASSERT_EQ(builder.fields.size(), 2u);
    const Builder::FieldEntry& copy = builder.fields[1];
    EXPECT_EQ(copy.payload.bytes, builder.fields[0].payload.bytes);
    // The copy shares the definition by pointer, so both entries depend on the same loaded
    // definitions.
    EXPECT_EQ(copy.definition, builder.fields[0].definition);
    ASSERT_EQ(copy.params.params.size(), 3u);
    EXPECT_EQ(copy.params.params[1].values.size(), 1u);
    EXPECT_EQ(copy.params.params[1].values[0].bits, 5u);

    builder.generatePackets();
    EXPECT_EQ(frame(builder.packets), "0c:02=01000509,02=01000509 0 0");
    // Generating again replaces the earlier packets; if it appended, the two-field packet would
    // still come first in the next result.
    builder.fields[0].selected = false;
    builder.generatePackets();
    EXPECT_EQ(frame(builder.packets), "0c:02=01000509 0 0");

    // A field with no definition keeps its typed payload and has no table.
    Builder::selectField(builder.fields[1], nullptr);
    EXPECT_TRUE(builder.fields[1].params.params.empty());
    EXPECT_EQ(builder.fields[1].payload.bytes, (Bytes{0x01, 0x00, 0x05, 0x09}));

    Builder::Packet single;
    EXPECT_TRUE(Builder::buildSingleFieldPacket(entryOf(0x01, 0x01), single));
    // Two sync bytes, set 01, length 02, then the field's own length 02 and descriptor 01. The
    // last two are the checksum: the bytes before it sum to E0, and the running sums add up to
    // 4C6, of which C6 is kept.
    EXPECT_EQ(hex(Bytes(norv_packet_pointer(&single), norv_packet_pointer(&single) + norv_packet_total_length(&single))),
              "756501020201e0c6");
}

// A send is a task on the device's queue; a write the link refuses records
// Error (-6) naming no command. Without a running link nothing offers Send.
TEST(RawSends, QueuedWritesAndTheirResults)
{
    Device::NorvDevice device(nullptr);
    EXPECT_FALSE(Widget::canSendTo(&device));
    EXPECT_FALSE(Widget::canSendTo(nullptr));

    Builder builder;
    builder.fields[0] = entryOf(0x01, 0x01);
    // The oversized entry is dropped before anything reaches the queue, so the three calls after
    // it give results 0, 1 and 2.
    builder.sendOneField(device, entryOf(0x0C, 0x30, std::vector<uint8_t>(255, 1))); // too large: nothing queued
    builder.sendOneField(device, builder.fields[0]);
    builder.generatePackets();
    builder.sendAllFields(device);
    Widget::queueRawWrite(device, Widget::ByteBuilder::outgoingBytes({1, "abc", {}}));

    std::vector<norv::CompositeResult> results;
    // The test plays the part of the device's worker and runs the queue on its own thread. Each
    // task has to be ended before the next is begun, and a null task means the queue is empty.
    while (Device::Task* task = device.taskQueue().beginCurrentTask())
    {
        results.push_back(task->function(device, task->userData));
        device.taskQueue().endCurrentTask();
    }
    ASSERT_EQ(results.size(), 3u);
    // Results 0 and 2 come from the single field and the raw bytes, which report a refused write;
    // the one between them is from sendAllFields.
    for (size_t i : {0u, 2u})
    {
        ASSERT_EQ(results[i].size(), 1u);
        EXPECT_EQ(results[i][0].cmdResult, norv::CmdResult::STATUS_ERROR);
        EXPECT_EQ(results[i][0].descriptor, norv::DescriptorId{});
    }
    EXPECT_TRUE(results[1].empty()); // "Send Selected" ignores failures
}

TEST(ByteBuilderEntries, AddKindAndOutgoingBytes)
{
    Widget::ByteBuilder bytes;
    ASSERT_EQ(bytes.entries.size(), 1u);
    EXPECT_EQ(bytes.entries[0].kind, 0);
    Widget::ByteBuilder::setKind(bytes.entries[0], 1);
    bytes.entries[0].text = "abc";
    bytes.addEntry();
    ASSERT_EQ(bytes.entries.size(), 2u);
    // A new entry takes over the kind of the last one along with its content, which is why "abc"
    // comes out of the second entry without being typed there.
    EXPECT_EQ(bytes.entries[1].kind, 1);
    EXPECT_EQ(Widget::ByteBuilder::outgoingBytes(bytes.entries[1]), (Bytes{0x61, 0x62, 0x63}));

    Widget::ByteBuilder::setKind(bytes.entries[1], 0); // switching kinds empties the entry
    EXPECT_TRUE(bytes.entries[1].text.empty());
    // Kind 0 sends the byte list and kind 1 the characters of the text, so an entry's kind decides
    // which of its two members counts.
    bytes.entries[1].bytes = {0x75, 0x65};
    EXPECT_EQ(Widget::ByteBuilder::outgoingBytes(bytes.entries[1]), (Bytes{0x75, 0x65}));
}

// --- unbound: the log previews the builder's packets ------------------------------

class UnboundPreview : public HeadlessImGui
{
};

TEST_F(UnboundPreview, LogShowsWhatSendSelectedWouldSend)
{
    Utility::NorvDefinitions defs;
    // This loads the definitions from the build folder and not the small fixture, so that folder
    // must be in place before the test runs.
    ASSERT_TRUE(defs.loadFolder(std::filesystem::path(TL_BINARY_DIR) / "bin/data/descriptors"));
    View::PacketView view(nullptr);
    Widget::PacketBuilder::FieldEntry& entry = view.builder.fields[0];
    entry.descriptor_set = 0x0C;
    entry.field_descriptor = 0x0F;
    Widget::PacketBuilder::selectField(entry, defs.findField(0x0C, 0x0F));
    view.builder.addField(); // (entry is not to be used from here on)
    view.builder.fields[1].descriptor_set = 0x01;
    view.builder.fields[1].field_descriptor = 0x01;
    view.builder.generatePackets();
    // Unrelated bytes are put in the log first: they must survive the first tab and be gone once
    // the preview takes over.
    const uint8_t stale[] = {1, 2, 3};
    view.display.printBytes(stale, 3, false);

    // The expected log is made by printing the builder's packets to a second display, so the test
    // does not depend on how a packet is worded. The packet count is checked separately, which
    // shows whether drawing has regenerated the packets.
    auto previewed = [&](size_t packets) {
        EXPECT_EQ(view.builder.packets.size(), packets);
        Widget::PacketDisplay expected;
        for (const auto& packet : view.builder.packets)
            expected.printPacket(packet, true);
        std::lock_guard<std::mutex> lock(view.display.mutex);
        EXPECT_GT(expected.log.lines().size(), 0u);
        // Comparing the sizes first keeps the loop below from asking the view for a line it does
        // not have.
        if (view.display.log.lines().size() != expected.log.lines().size())
            return false;
        for (size_t i = 0; i < expected.log.lines().size(); ++i)
            if (view.display.log.lineText(i) != expected.log.lineText(i))
                return false;
        return true;
    };
    auto frame = [&] {
        newFrame();
        view.draw();
        endFrame();
    };

    frame(); // "View Only": the log is left alone
    EXPECT_FALSE(previewed(2));
    // The tab bar exists only once a frame has been drawn, so it can't be fetched before the first
    // call of frame.
    ImGuiTabBar* bar = ImGui::GetCurrentContext()->TabBars.GetByIndex(0);
    ASSERT_EQ(bar->Tabs.Size, 2);
    // ImGui honours this request at the tab bar's next layout, so frames have to be drawn before
    // the preview is checked.
    bar->NextSelectedTabId = bar->Tabs[1].ID; // the user picks "Packet Builder"
    frame();
    frame();
    EXPECT_TRUE(previewed(2));

    // After an edit the preview follows every frame.
    view.builder.fields[1].selected = false;
    // The entry is changed directly and not through the widgets, so the flag that a cell edit
    // leaves set is raised by hand. No packets are generated here; the next draw has to do it,
    // leaving only the packet of set 0x0C.
    view.builder.fields[0].params.changed = true;
    frame();
    EXPECT_TRUE(previewed(1));
}

// Drawn: incomplete values in dark red, values the READ selector does not
// send in the disabled colour, three columns for three values; the
// builder leaves the style stacks as it found them.
TEST_F(UnboundPreview, TableColoursAndColumns)
{
    Defs defs;
    ASSERT_TRUE(defs.loadDocuments({{"fixture.xml", FIXTURE}}));
    Builder builder;
    // The second entry is added before any reference is taken, so both references below stay
    // valid.
    builder.addField();
    Builder::FieldEntry& three = builder.fields[0];
    three.descriptor_set = 0x0C;
    three.field_descriptor = 0x01;
    Builder::selectField(three, defs.findField(0x0C, 0x01));
    three.payload.bytes = {0x00, 0x01, 0x00, 0x02, 0x00}; // the third value is cut short
    Builder::updateStructEntry(three, true);
    three.expanded = true;
    Builder::FieldEntry& format = builder.fields[1];
    format.descriptor_set = 0x0C;
    format.field_descriptor = 0x0F;
    Builder::selectField(format, defs.findField(0x0C, 0x0F));
    format.payload.bytes[0] = 2; // READ
    Builder::updateStructEntry(format, true);
    format.expanded = true;

    newFrame();
    // The stacks are recorded after the frame has begun, so what newFrame itself pushes is not
    // blamed on the builder.
    const Stacks before = stacks();
    builder.draw(nullptr);
    EXPECT_TRUE(stacks() == before);
    ImDrawList* list = ImGui::GetWindowDrawList();
    // Both colours go through GetColorU32, which applies the style's alpha just as for drawn text,
    // so they can match the vertices exactly.
    const ImU32 darkRed = ImGui::GetColorU32(ImVec4(0.545098f, 0.0f, 0.0f, 1.0f));
    const ImU32 disabled = ImGui::GetColorU32(ImGuiCol_TextDisabled);
    size_t red = 0, grey = 0;
    // Text is drawn as glyph quads whose vertices carry its colour, so one match is enough to show
    // that something was drawn in it.
    for (const ImDrawVert& v : list->VtxBuffer)
    {
        red += v.col == darkRed;
        grey += v.col == disabled;
    }
    endFrame();
    EXPECT_GT(red, 0u);
    EXPECT_GT(grey, 0u);
    int threeColumns = 0;
    ImGuiContext& g = *ImGui::GetCurrentContext();
    // The context's table pool outlives the frame, so it can be counted after endFrame. Unused
    // slots give null and are skipped.
    for (int i = 0; i < g.Tables.GetMapSize(); ++i)
        if (ImGuiTable* t = g.Tables.TryGetMapData(i); t && t->ColumnsCount == 3)
            ++threeColumns;
    EXPECT_EQ(threeColumns, 2); // the three values, and function / desc_set / num
}

} // namespace
