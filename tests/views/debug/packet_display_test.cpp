// The packet display's lines and colours, read back from its log without a
// display: hexadecimal packet lines, decoded lines (with the generated
// definitions and with small fixture definitions), and the option flags.
#include "views/debug/packet_display.h"

#include "app/state.h"
#include "app/text_format.h"
#include "protocol/generated/descriptor_sets.h"
#include "support/packet_bytes.h"
#include "widgets/gl_fixture.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

// The folder's test files compile as one unit: this file's names stay its own.
namespace packet_display_test {

namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<uint8_t>;

// A packet of one set with this payload (fields as they are, even wrong ones).
Bytes rawPacket(uint8_t set, const Bytes& payload) { return tltest::packetBytes(set, payload); }

// A packet from (field descriptor, payload) pairs.
Bytes packet(uint8_t set, const std::vector<std::pair<uint8_t, Bytes>>& fields)
{
    Bytes payload;
    for (const auto& [descriptor, bytes] : fields)
    {
        payload.push_back(uint8_t(bytes.size() + 2));
        payload.push_back(descriptor);
        payload.insert(payload.end(), bytes.begin(), bytes.end());
    }
    return rawPacket(set, payload);
}

Bytes floats(std::initializer_list<float> values)
{
    Bytes out;
    for (float f : values)
    {
        uint32_t bits;
        std::memcpy(&bits, &f, 4);
        for (int shift = 24; shift >= 0; shift -= 8)
            out.push_back(uint8_t(bits >> shift));
    }
    return out;
}

std::string lastLine(const Widget::ColoredTextLog& log)
{
    return log.lines().empty() ? std::string() : log.lineText(log.lines().size() - 1);
}

// Colour indices of the characters of [from, from + n) of a line.
std::string colours(const Widget::ColoredTextLog& log, size_t line, size_t from, size_t n)
{
    std::string out;
    for (size_t i = from; i < from + n && i < log.lines()[line].size(); ++i)
        out.push_back(char('0' + log.lines()[line][i].color));
    return out;
}

// Every non-empty line of the log.
std::vector<std::string> lines(const Widget::ColoredTextLog& log)
{
    std::vector<std::string> out;
    for (size_t i = 0; i < log.lines().size(); ++i)
        if (!log.lines()[i].empty())
            out.push_back(log.lineText(i));
    return out;
}

class PacketDisplayTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        g_application_state = &state;
        std::string error;
        ASSERT_TRUE(state.norvDefinitions().loadFolder(fs::path(TL_BINARY_DIR) / "bin/data/descriptors", &error))
            << error;
    }
    void TearDown() override { g_application_state = nullptr; }

    void print(const Bytes& p, bool outgoing) { display.printPacket(norv::PacketView(p.data(), p.size()), outgoing); }

    Application::State    state{fs::temp_directory_path() / "tl-packet-display-unused.json"};
    Widget::PacketDisplay display;
};

TEST_F(PacketDisplayTest, HexLinesAndTheirColours)
{
    const Bytes ping = packet(0x01, {{0x01, {}}});
    ASSERT_EQ(ping, (Bytes{0x75, 0x65, 0x01, 0x02, 0x02, 0x01, 0xE0, 0xC6}));
    print(ping, true);
    EXPECT_EQ(lastLine(display.log), "75 65 01 02  02 01  E0 C6");
    EXPECT_EQ(colours(display.log, display.log.lines().size() - 1, 0, 25), "3333355533333335553333333");

    const Bytes accel = packet(0x80, {{0x04, floats({1.0f, 0.0f, -1.0f})}});
    print(accel, false);
    const size_t line = display.log.lines().size() - 1;
    EXPECT_EQ(lastLine(display.log), "75 65 80 0E  0E 04 3F 80 00 00 00 00 00 00 BF 80 00 00  78 A9");
    EXPECT_EQ(colours(display.log, line, 6, 2), "55");           // set
    EXPECT_EQ(colours(display.log, line, 16, 2), "55");          // field
    EXPECT_EQ(colours(display.log, line, 19, 35), std::string(35, '6'));
    EXPECT_EQ(colours(display.log, line, 0, 4), "2222");         // incoming

    const Bytes nack = packet(0x01, {{0xF1, {0x02, 0x03}}});
    print(nack, false);
    const std::string nackLine = lastLine(display.log);
    const size_t at = nackLine.find("02 03");
    ASSERT_NE(at, std::string::npos) << nackLine;
    EXPECT_EQ(colours(display.log, display.log.lines().size() - 1, at, 5), "88888");
    print(packet(0x01, {{0xF1, {0x01, 0x00}}}), false);
    const std::string ackLine = lastLine(display.log);
    EXPECT_EQ(colours(display.log, display.log.lines().size() - 1, ackLine.find("01 00"), 5), "77777");
}

TEST_F(PacketDisplayTest, DecodedLinesWithTheGeneratedDefinitions)
{
    display.show_packets = false;
    display.decode = true;

    print(packet(0x80, {{0x04, floats({1.0f, 0.0f, -1.0f})}}), false);
    const std::string accel = lastLine(display.log);
    EXPECT_NE(accel.find("x=1.000000, y=0.000000, z=-1.000000"), std::string::npos) << accel;
    EXPECT_EQ(display.log.lines().back()[0].color, Widget::PD_NAME); // the set's name

    print(packet(0x01, {{0xF1, {0x02, 0x03}}}), false);
    const std::string nack = lastLine(display.log);
    ASSERT_GE(nack.size(), 18u);
    EXPECT_EQ(nack.substr(nack.size() - 18), " Invalid Parameter") << nack;
    EXPECT_EQ(colours(display.log, display.log.lines().size() - 1, nack.size() - 18, 18), std::string(18, '8'));

    print(packet(0x7C, {{0x01, {}}}), true); // a set the table does not hold
    EXPECT_EQ(lastLine(display.log), "Unknown Descriptor Set 0x7C");
    EXPECT_EQ(display.log.lines().back()[0].color, Widget::PD_OUTGOING);

    // A field the metadata does not know, after one it does.
    print(packet(0x80, {{0x04, floats({0, 0, 0})}, {0x7F, {}}}), false);
    const std::string unknown = lastLine(display.log);
    EXPECT_EQ(unknown.substr(unknown.size() - 20), ", Unknown Field 0x7F") << unknown;
}

// Every set of the definition table is decoded, internal ones included and
// in every developer mode: a packet of each field of each set reads as the
// set's and the field's names, never as unknown.
TEST_F(PacketDisplayTest, EverySetOfTheTableIsDecodedInEveryMode)
{
    display.show_packets = false;
    display.decode = true;
    for (auto mode : {Application::DevMode::Disabled, Application::DevMode::Support, Application::DevMode::Internal})
    {
        Application::Preferences p = state.preferences();
        p.devMode = mode;
        state.setPreferences(p);
        for (const norv::metadata::DescriptorSetInfo* set : norv::metadata::FULL_DESCRIPTOR_SETS)
        {
            ASSERT_GT(set->fields.size(), 0u) << int(set->descriptorSet);
            for (const norv::metadata::FieldInfo* field : set->fields)
            {
                const uint8_t descriptor = field->descriptor.fieldDescriptor;
                print(packet(set->descriptorSet, {{descriptor, Bytes(8, 0)}}), false);
                const std::string line = lastLine(display.log);
                const auto* named = state.norvDefinitions().findDescriptorSet(set->descriptorSet);
                ASSERT_NE(named, nullptr) << "set " << int(set->descriptorSet);
                EXPECT_EQ(line.rfind(Utility::setDisplayName(named->name.c_str()) + ":", 0), 0u)
                    << "mode " << int(mode) << ", set " << int(set->descriptorSet) << ": " << line;
                EXPECT_EQ(line.find("Unknown Field"), std::string::npos)
                    << "mode " << int(mode) << ", set " << int(set->descriptorSet) << ", field " << int(descriptor)
                    << ": " << line;
            }
        }
    }
}

// Small definitions that show each decoding rule.
const char FIXTURE[] = R"(<descriptors>
  <bitfield name="Flags" type="u8">
    <entry mask="0x01" name="A"/><entry mask="0x0C" name="B"/><entry mask="0x10" name="C"/>
  </bitfield>
  <enum name="Mode" type="u8"><entry value="1" name="ONE"/></enum>
  <struct name="Empty"/>
  <union name="Either"><variant name="e" type="Empty"/></union>
  <struct name="L4"><param name="a" type="u8"/></struct>
  <struct name="L3"><param name="l" type="L4" count="255"/></struct>
  <struct name="L2"><param name="l" type="L3" count="255"/></struct>
  <struct name="L1"><param name="l" type="L2" count="255"/></struct>
  <struct name="Z2"><param name="e" type="Empty" count="255"/></struct>
  <struct name="Z1"><param name="z" type="Z2" count="255"/></struct>
  <set id="0x80" name="Demo">
    <field id="0x04" name="Vector">
      <param name="x" type="float"/><param name="y" type="float"/><param name="z" type="float"/>
    </field>
    <field id="0x05" name="Mixed">
      <param name="flags" type="Flags"/><param name="mode" type="Mode"/>
      <param name="n" type="u8"/><param name="values" type="u16" count="0" counter="n"/>
    </field>
    <field id="0x06" name="Runs">
      <param name="n" type="u8" offset="20"/><param name="values" type="u16" count="0" counter="n" offset="0"/>
    </field>
    <field id="0x07" name="Loop"><param name="u" type="Either" count="0"/></field>
    <field id="0x08" name="Nest"><param name="n" type="L1" count="255"/></field>
    <field id="0x09" name="Hollow"><param name="z" type="Z1" count="255"/></field>
  </set>
  <set id="0x0C" name="Cfg">
    <field id="0x30" name="settings" functions="0x1F"><param name="value" type="u16" functions="0x01"/></field>
  </set>
  <set id="0xFF" name="Shared">
    <field id="0xD3" name="Stamp"><param name="tow" type="double"/><param name="week" type="u16"/></field>
  </set>
</descriptors>)";

TEST_F(PacketDisplayTest, DecodingRulesWithFixtureDefinitions)
{
    std::string error;
    ASSERT_TRUE(state.norvDefinitions().loadDocuments({{"fixture.xml", FIXTURE}}, &error)) << error;
    display.show_packets = false;
    display.decode = true;

    const Bytes twoDoubles = {0x40, 0x59, 0, 0, 0, 0, 0, 0, 0x08, 0x02}; // 100.0, week 2050
    struct Case
    {
        const char* what;
        Bytes       packet;
        std::string line;
    } cases[] = {
        {"the worked example", packet(0x80, {{0x04, floats({0.01f, -0.02f, -1.0f})}}),
         "Demo: Vector{x=0.010000, y=-0.020000, z=-1.000000}"},
        {"bits, unnamed enum value, counted array short of values",
         packet(0x80, {{0x05, {0x0D, 0x07, 0x03, 0x01, 0x02}}}),
         "Demo: Mixed{flags=A,B<3>, mode=Unknown<7>, n=3, values=[258, <NA>, <NA>]}"},
        {"enum and bits past the payload", packet(0x80, {{0x05, {}}}),
         "Demo: Mixed{flags=<Error>, mode=<Error>, n=<NA>, values=[]}"},
        {"counter beyond the payload: values to its end", packet(0x80, {{0x06, {0x01, 0x02, 0x03, 0x04}}}),
         "Demo: Runs{n=<NA>, values=[258, 772]}"},
        {"elements without size end the run", packet(0x80, {{0x07, {0x01, 0x02}}}), "Demo: Loop{u=[]}"},
        // 255^4 elements as written; the decode stops where the bytes do.
        {"nested fixed counts stop at the payload's end", packet(0x80, {{0x08, {0x01, 0x02}}}),
         "Demo: Nest{n=[l=[l=[l=[a=1, a=2, <NA>], <NA>], <NA>], <NA>]}"},
        {"fixed counts of elements without size end at the first", packet(0x80, {{0x09, {0x01}}}),
         "Demo: Hollow{z=[z=[e=[]]]}"},
        {"a field longer than its packet is cut at the packet's end", rawPacket(0x80, {0x20, 0x04, 0x3F, 0x80}),
         "Demo: Vector{x=<NA>, y=<NA>, z=<NA>}"},
        {"a read leaves out what only a write carries", packet(0x0C, {{0x30, {0x02}}}), "Cfg: settings{function=2}"},
        {"a write carries it", packet(0x0C, {{0x30, {0x01, 0x00, 0x05}}}), "Cfg: settings{function=1, value=5}"},
        {"shared field of a data set", packet(0x80, {{0xD3, twoDoubles}}),
         "Demo: Stamp{tow=100.0000000000, week=2050}"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        print(c.packet, false);
        EXPECT_EQ(lastLine(display.log), c.line);
    }
}

TEST_F(PacketDisplayTest, CyclicStructStopsAtABoundedDepth)
{
    using Defs = Utility::NorvDefinitions;
    auto cyclic = std::make_shared<Defs::StructInfo>();
    Defs::ParameterInfo self;
    self.name = "s";
    self.type = Defs::Type::Struct;
    self.structInfo = cyclic;
    cyclic->parameters.push_back(self);
    const uint8_t payload[] = {1, 2, 3};
    const norv::FieldView field(0x80, 0x04, payload, sizeof payload);
    unsigned offset = 0;
    Widget::appendDecodedFieldToLog(display.log, false, *cyclic, field, &offset, 0);
    EXPECT_LT(display.log.lines().back().size(), 100u);
    cyclic->parameters.clear(); // break the ownership cycle
}

TEST_F(PacketDisplayTest, Options)
{
    const Bytes ping = packet(0x01, {{0x01, {}}});
    const Bytes idle = packet(0x01, {{0x02, {}}});
    const Bytes data = packet(0x80, {{0x04, floats({0, 0, 0})}});
    auto chunk = [](std::initializer_list<Bytes> parts) {
        Bytes out;
        for (const Bytes& b : parts)
            out.insert(out.end(), b.begin(), b.end());
        return out;
    };

    // Defaults: packets only, sent ones found in the bytes; two packets
    // with garbage (including a false sync) between them give two lines.
    const Bytes sent = chunk({ping, {0x00, 0x75, 0x65, 0x99}, idle});
    display.printBytes(sent.data(), sent.size(), true);
    display.printBytes(data.data(), data.size(), false); // received bytes: not searched
    EXPECT_EQ(lines(display.log), (std::vector<std::string>{"75 65 01 02  02 01  E0 C6", "75 65 01 02  02 02  E1 C7"}));

    // Six bytes or fewer are not searched, seven are.
    display.clear();
    const Bytes empty = packet(0x01, {});
    ASSERT_EQ(empty.size(), 6u);
    display.printBytes(empty.data(), empty.size(), true);
    EXPECT_TRUE(lines(display.log).empty());
    const Bytes seven = chunk({empty, {0x00}});
    display.printBytes(seven.data(), seven.size(), true);
    EXPECT_EQ(lines(display.log).size(), 1u);

    // "Rx Only": nothing sent, neither bytes nor packets.
    display.clear();
    display.rx_only = true;
    display.show_bytes = true;
    display.printBytes(ping.data(), ping.size(), true);
    print(ping, true);
    display.printBytes(ping.data(), ping.size(), false);
    EXPECT_EQ(lines(display.log), (std::vector<std::string>{"75 65 01 02 02 01 E0 C6"}));
    EXPECT_EQ(display.log.lines().back()[0].color, Widget::PD_INCOMING);

    // "No Data Pkts": data packets go, their bytes stay with "Bytes".
    display.clear();
    display.rx_only = false;
    display.no_data_packets = true;
    display.printBytes(data.data(), data.size(), false);
    print(data, false);
    print(ping, false);
    EXPECT_EQ(lines(display.log), (std::vector<std::string>{"75 65 80 0E 0E 04 00 00 00 00 00 00 00 00 00 00 00 00 7A B9",
                                                            "75 65 01 02  02 01  E0 C6"}));

    // "Ascii": the bytes as text, unprintable ones as dots.
    display.clear();
    display.no_data_packets = false;
    display.show_bytes = false;
    display.show_packets = false;
    display.show_ascii = true;
    const Bytes text = {'o', 'k', 0x01, '\r', '\n', 'x'};
    display.printBytes(text.data(), text.size(), false);
    EXPECT_EQ(lines(display.log), (std::vector<std::string>{"ok.", "x"}));
}

// Drawn in a real frame: the log's dark background with the set and field
// bytes in yellow and an acknowledgement in green.
TEST_F(PacketDisplayTest, DrawnLogShowsItsColours)
{
    if (!TestSupport::GlFixture::available())
        GTEST_SKIP() << "no display with OpenGL 3.3 (run under xvfb-run)";
    TestSupport::GlFixture gl(800, 300);
    print(packet(0x01, {{0xF1, {0x02, 0x00}}}), false);
    for (int i = 0; i < 3; ++i)
        gl.frame([&] { display.draw(); });
    const std::vector<uint8_t> px = gl.readPixels();
    const int below = 60; // under the check boxes
    EXPECT_GT(TestSupport::countColor(px, 800, 0, below, 800, 300, {15, 15, 15, 255}, 4), 20000);
    EXPECT_GT(TestSupport::countColor(px, 800, 0, below, 800, 300, {255, 255, 15, 255}, 40), 10);
    EXPECT_GT(TestSupport::countColor(px, 800, 0, below, 800, 300, {7, 127, 7, 255}, 30), 10);
}

TEST(ColoredTextLogBound, KeepsTheNewestLinesAndMovesTheSelection)
{
    Widget::ColoredTextLog log;
    log.setMaxLines(3);
    const char text[] = "a\nb\nc";
    log.append(1, text, text + 5);
    log.setSelection({1, 0}, {2, 1}); // "b\nc"
    log.newLine();
    log.appendFormatted(1, "d");
    ASSERT_EQ(log.lines().size(), 3u);
    EXPECT_EQ(log.lineText(0), "b");
    EXPECT_EQ(log.lineText(2), "d");
    EXPECT_EQ(log.selectedText(), "b\nc");
    log.newLine(); // the selection's first line goes, and the selection with it
    EXPECT_FALSE(log.hasSelection());
    EXPECT_EQ(log.lineText(0), "c");
}

} // namespace

} // namespace packet_display_test
