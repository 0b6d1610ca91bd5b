// The Diagnostics and GPIO/Events sections without drawing: the timing tree
// from records in any order, the buffer rows, and the texts of ages, bits,
// trigger states and pin functions.
#include "views/monitor/diagnostics_logic.h"

#include "protocol/serialization.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

namespace {

using namespace View::Tab::Monitor::Diagnostics;
using Record = norv::data_diagnostics::TimingStats;

// The info byte becomes the high byte of the node's id: timer 5 with info 0x80, a cycle record, is
// 0x8005, and timer 2 with info 1, another system, is 0x102. Parent 0 puts the record at the top
// level, and a NAN limit means the timer has no limit.
Record timing(uint8_t id, uint8_t parent, uint8_t info = 0, uint32_t count = 1, float limit = NAN)
{
    Record r;
    r.timer_id = id;
    r.parent_id = parent;
    r.info = info;
    r.total_count = count;
    r.min_time = r.max_time = r.avg_time = 0.0001f;
    r.limit = limit;
    return r;
}

// The tree as text: "id(children)[cycles]" in order, ids in hex.
std::string shape(const TimingStats& node)
{
    // The node passed in is not printed, only what hangs below it, so a call on the root gives the
    // whole tree and an empty tree gives "".
    std::string out;
    char id[8];
    for (const TimingStats* c = node.firstChild.get(); c; c = c->next.get())
    {
        std::snprintf(id, sizeof(id), "%X", unsigned(c->id));
        out += id;
        // Recursion prints the children inside the parentheses; a leaf gets none, so "5" and
        // "5(6)" stay distinct.
        if (c->firstChild)
            out += "(" + shape(*c) + ")";
        // Cycle records hang on their own list beside the children and are printed after them. A
        // duplicate would show as a second bracket, which is how "5[8005]" proves that a repeated
        // record reuses its node.
        for (const TimingStats* y = c->cycle.get(); y; y = y->next.get())
        {
            std::snprintf(id, sizeof(id), "%X", unsigned(y->id));
            out += std::string("[") + id + "]";
        }
        if (c->next)
            out += " ";
    }
    return out;
}

TEST(TimingTree, RecordOrders)
{
    struct Case
    {
        // Printed with a failed check, since all cases share the same assertion lines.
        const char* name;
        std::vector<Record> records;
        const char* tree;
    };
    const std::vector<Case> cases = {
        {"parent first", {timing(5, 0), timing(6, 5)}, "5(6)"},
        {"child before parent", {timing(6, 5), timing(5, 0)}, "5(6)"},
        {"cycle before process", {timing(5, 0, 0x80), timing(5, 0)}, "5[8005]"},
        {"cycle after process", {timing(5, 0), timing(5, 0, 0x80), timing(5, 0, 0x80)}, "5[8005]"},
        // Its process never comes: one waiting row, however often it is sent.
        {"cycle without process", {timing(9, 0, 0x80), timing(9, 0, 0x80), timing(9, 0, 0x80)}, "8009"},
        {"same id in two systems",
         {timing(1, 0, 0), timing(2, 1, 0), timing(1, 0, 1), timing(2, 1, 1)},
         "1(2) 101(102)"},
        {"orphans move in the order found",
         {timing(7, 5), timing(8, 5), timing(5, 0)}, "5(7 8)"},
        // 5 waits under no one, then 6 (parent 5) goes under 5; 5 (parent 6)
        // is 6's ancestor and must not move below it.
        {"A under B and B under A", {timing(5, 6), timing(6, 5)}, "5(6)"},
        // Later records of 5 then go under its parent 6: a second row, no loop.
        {"A and B repeated", {timing(5, 6), timing(6, 5), timing(5, 6), timing(6, 5), timing(5, 6)}, "5(6(5))"},
        {"parent of another system never comes", {timing(3, 2, 1)}, "103"},
    };
    for (const Case& c : cases)
    {
        // Each case needs a fresh root, because nodes left by an earlier one would change where
        // later records attach.
        TimingStats root;
        for (const Record& r : c.records)
            ASSERT_NE(root.updateOrCreate(r), nullptr) << c.name;
        EXPECT_EQ(shape(root), c.tree) << c.name;
    }
}

// An update moves the old values to previous, and a mark copies the current values of a process
// and its descendants but not those of cycle records.
TEST(TimingTree, UpdatesKeepPreviousAndMarkCoversTheSubtree)
{
    TimingStats root;
    root.updateOrCreate(timing(1, 0, 0, 10));
    root.updateOrCreate(timing(2, 1, 0, 3));
    // Timer 1 already exists, so this updates its node rather than adding one: the count of 10
    // moves to previous and 12 becomes current.
    TimingStats* node = root.updateOrCreate(timing(1, 0, 0, 12));
    EXPECT_EQ(node->current.count, 12u);
    EXPECT_EQ(node->previous.count, 10u);
    AdvancedStatus status;
    status.timingRoot.updateOrCreate(timing(1, 0, 0, 10));
    status.timingRoot.updateOrCreate(timing(2, 1, 0, 3));
    // Same timer id with the cycle flag. Its count of 99 must land on the node's cycle entry and
    // leave the process count at 10, which the mark checked below would otherwise pick up.
    status.timingRoot.updateOrCreate(timing(1, 0, 0x80, 99));
    status.markTiming();
    const TimingStats* one = status.timingRoot.find(1);
    EXPECT_EQ(one->marked.count, 10u);
    EXPECT_EQ(one->firstChild->marked.count, 3u);
    EXPECT_EQ(one->cycle->marked.count, 0u); // cycle records are left alone
    EXPECT_TRUE(status.timingMarked);
}

// Colours depend on the value's share of the limit, with a later warning for cycles than for
// processes. Dashes stand for values that do not exist, and a negative deviation keeps its sign.
TEST(TimingRows, ThresholdsDashesAndSignedStdDev)
{
    auto values = [](float avg, float stdDev, float max, uint32_t count = 5) {
        TimingStats::Values v;
        v.count = count;
        v.avg = avg;
        v.stdDev = stdDev;
        v.min = avg;
        v.max = max;
        return v;
    };
    struct Case
    {
        float avg, max;
        bool cycle;
        CellColor average, maximum;
    };
    const float limit = 0.001f;
    // With the 1 ms limit, 0.85 ms is 85%: yellow for a process, still plain for a cycle, which is
    // yellow at 99.5%. Reaching the limit exactly is already red. The first case has a maximum
    // below its average, which real data would not give, to show that the two are judged
    // separately.
    const std::vector<Case> cases = {
        {0.00085f, 0.0005f, false, CellColor::DarkYellow, CellColor::None},
        {0.001f, 0.001f, false, CellColor::Red, CellColor::Red},
        {0.00085f, 0.00085f, true, CellColor::None, CellColor::None},
        {0.000995f, 0.000995f, true, CellColor::DarkYellow, CellColor::DarkYellow},
        {0.0005f, 0.0009f, false, CellColor::None, CellColor::DarkYellow},
    };
    for (const Case& c : cases)
    {
        const TimingRowCells row = timingDataRow(values(c.avg, 0, c.max), c.cycle, limit);
        EXPECT_EQ(row.color[2], c.average) << c.avg << (c.cycle ? " cycle" : " process");
        // Column 3, the standard deviation, takes the colour of the average and is not judged by
        // its own value, which is 0 here.
        EXPECT_EQ(row.color[3], c.average);
        EXPECT_EQ(row.color[5], c.maximum);
        EXPECT_EQ(row.color[4], CellColor::None);
        EXPECT_EQ(row.text[6], "1.000 ms");
    }
    // No limit: nothing coloured, "--".
    const TimingRowCells free = timingDataRow(values(5, 0, 5), false, NAN);
    EXPECT_EQ(free.color[2], CellColor::None);
    EXPECT_EQ(free.text[6], "--");

    // The square root of a negative variance would be NaN. The root is taken of the magnitude and
    // the sign put back: 4e-6 gives 0.002 s, shown as -2.000 ms.
    Record r = timing(1, 0);
    r.variance = -4e-6f;
    EXPECT_EQ(timingDataRow(TimingStats::Values::from(r), false, NAN).text[3], "-2.000 ms");

    // With a count of 0 the zeros are not measurements, so they show as dashes in a grey row; the
    // limit is known without any run and stays visible.
    const TimingRowCells never = timingDataRow(values(0, 0, 0, 0), false, limit);
    EXPECT_TRUE(never.grey);
    EXPECT_EQ(never.text, (std::array<std::string, 7>{"0", "--", "--", "--", "--", "--", "1.000 ms"}));

    // Each text shows the older value and then the signed change to now: 10 with 7 - 10 = -3, and
    // 1.000 ms with +0.500. The counts are unsigned, so the difference must be formed as a signed
    // number or it would wrap.
    TimingStats::Values older = values(0.001f, 0, 0.002f, 10), now = values(0.0015f, 0, 0.002f, 7);
    const auto delta = timingDeltaRow(now, older);
    EXPECT_EQ(delta[0], "10 (-3)");
    EXPECT_EQ(delta[2], "1.000 (+0.500) ms");
    EXPECT_EQ(delta[3], "");

    // Without capabilities there is no name to look up. Only the low byte, the timer id, is shown;
    // the system part 0x01 is dropped.
    EXPECT_EQ(timingNodeLabel(nullptr, 0x0105), "0x05 Unknown");
}

// A 0xE0 packet of the given fields.
norv::SizedPacketBuf<261> packet(const std::vector<std::pair<uint8_t, std::vector<uint8_t>>>& fields)
{
    norv::SizedPacketBuf<261> p(0xE0);
    // The length is passed as one byte, so a payload must stay below 256 bytes.
    for (const auto& [descriptor, payload] : fields)
        p.addField(descriptor, payload.data(), uint8_t(payload.size()));
    p.finalize();
    return p;
}

// Serializes into a larger zeroed scratch buffer and then cuts it to size. The default of 20 is
// the length the parser accepts; 19 loses the last byte and 21 carries an extra one, for the
// rejection checks.
std::vector<uint8_t> bufferField(uint16_t id, uint32_t capacity, uint32_t highest, uint32_t count, size_t size = 20)
{
    norv::data_diagnostics::BufferStats b;
    b.buffer_id = id;
    b.capacity = capacity;
    b.highest = highest;
    b.count = count;
    std::vector<uint8_t> bytes(32);
    velmora::Serializer s(bytes.data(), bytes.size());
    b.insert(s);
    bytes.resize(size);
    return bytes;
}

TEST(BufferStats, RowsFromPackets)
{
    AdvancedStatus status;
    std::vector<uint8_t> timingBytes(28);
    velmora::Serializer s(timingBytes.data(), timingBytes.size());
    timing(4, 0).insert(s);
    // Wrong lengths are skipped; the other fields of the packet still count.
    status.processDiagnosticPacket(packet({{0x02, bufferField(0x111, 100, 50, 1, 19)},
                                           {0x02, bufferField(0x111, 100, 50, 1, 21)},
                                           {0x03, timingBytes},
                                           {0x04, std::vector<uint8_t>(14)}}),
                                   0);
    EXPECT_TRUE(status.buffers.empty());
    EXPECT_NE(status.timingRoot.find(4), nullptr);

    status.markBuffers(); // before any entry: nothing to mark yet
    status.processDiagnosticPacket(packet({{0x02, bufferField(0x111, 100, 50, 1)},
                                           {0x02, bufferField(0x021, 0, 70, 2)},
                                           {0x02, bufferField(0x111, 100, 60, 5)}}),
                                   0);
    // Three fields but two ids: the repeated 0x111 updates its row. Rows stay in order of first
    // arrival, so 0x021 is at index 1.
    ASSERT_EQ(status.buffers.size(), 2u);
    const BufferStats& tx = status.buffers[0];
    EXPECT_EQ(tx.latest.total, 5u);
    EXPECT_EQ(tx.previous.total, 1u); // the same id twice in one packet
    // The earlier mark ran on an empty table, so a row created afterwards starts with a mark of 0.
    EXPECT_EQ(tx.marked.total, 0u);
    // The low byte is the port and the rest picks the direction: 0x111 is Tx on 0x11, 0x021 is Rx
    // on 0x21. An id that fits neither, such as 0x200, is printed whole.
    EXPECT_EQ(bufferPortText(tx.bufferId), "0x11 Tx");
    EXPECT_EQ(bufferHighestText(tx.latest.highest, tx.capacity), "60 (60%)");
    // A capacity of 0 must give 0% instead of a division by zero.
    EXPECT_EQ(bufferHighestText(70, 0), "70 (0%)");
    EXPECT_EQ(bufferPortText(0x021), "0x21 Rx");
    EXPECT_EQ(bufferPortText(0x200), "0x0200");
    // Above 42 MB the product no longer fits 32 bits.
    EXPECT_EQ(bufferFillPercent(50000000, 100000000), 50u);
    // The older value comes first here, while timingDeltaRow takes the current one first. The
    // shown number is the older one, padded to four places.
    EXPECT_EQ(counterDeltaText(5, 1), "   5 (-4)"); // counters reset on the device
    EXPECT_EQ(counterDeltaText(1, 5), "   1 (+4)");

    status.markBuffers();
    EXPECT_EQ(status.buffers[1].marked.highest, 70u);
}

TEST(BuiltInTestTexts, AgesBitsAndResults)
{
    // Ages are cut down, not rounded: 59.9 stays 59 s, and the unit changes at exactly 60 and 3600
    // seconds.
    const std::vector<std::pair<double, std::string>> ages = {
        {0.5, "Last updated: < 1 s ago"},
        {59.9, "Last updated: 59 s ago"},
        {60, "Last updated: 1 min ago"},
        {3600, "Last updated: 1 hr ago"},
    };
    for (const auto& [age, text] : ages)
        EXPECT_EQ(ageText(age), text) << age;
    // The label adds byte and bit within the byte: 9 is 1 * 8 + 1, hence 1.1.
    EXPECT_EQ(continuousBitLabel(9), "9 (1.1)");
    EXPECT_EQ(commandedResultText(0), "Result: 00000000");
    std::array<uint8_t, 16> bytes{};
    // Result bits count from the lowest bit of each byte: 0x21 holds bits 0 and 5, and 0x80 in
    // byte 15 is bit 15 * 8 + 7 = 127. The fault flag words below count from the top bit instead.
    bytes[0] = 0x21;
    bytes[15] = 0x80;
    EXPECT_EQ(continuousResultText(bytes), "Result: 21000000 00000000 00000000 00000080");
    EXPECT_TRUE(bitSet(bytes, 0));
    EXPECT_TRUE(bitSet(bytes, 5));
    EXPECT_TRUE(bitSet(bytes, 127));
    EXPECT_FALSE(bitSet(bytes, 1));

    // Flag word 0 with its top bit set and bit 26 clear: bit 0 an error, bit 5 a warning.
    const norv::Capabilities::Diagnostics::FaultFlags flags{0x80000000u, 0, 0, 0};
    norv::Capabilities::Diagnostics caps;
    // Only the address is stored, so flags has to outlive the calls on caps.
    caps.continuousFaultFlags = &flags;
    EXPECT_TRUE(caps.isContinuousFault(0));
    EXPECT_FALSE(caps.isContinuousFault(5));
    EXPECT_TRUE(isReservedName("Reserved"));
    EXPECT_FALSE(isReservedName(nullptr));
}

TEST(EventTexts, TriggerStatesAndButtons)
{
    using namespace View::Tab::Events;
    struct Case
    {
        uint8_t status;
        const char* text;
        const char* enable;
        const char* test;
        uint8_t enableMode, testMode;
    };
    // Bit 0x01 is active, 0x02 enabled and 0x04 testing. A trigger under test but not enabled
    // still offers "Disable", and both its buttons then give mode 0; mode 1 enables and mode 2
    // tests.
    const std::vector<Case> cases = {
        {0x07, "Enabled, Testing, Active ", "Disable", "Stop Test", 0, 0},
        {0x04, "Disabled, Testing", "Disable", "Stop Test", 0, 0},
        {0x02, "Enabled", "Disable", "Test", 0, 2},
        {0x00, "Disabled", "Enable", "Test", 1, 2},
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(triggerStatusText(c.status), c.text);
        EXPECT_STREQ(enableButtonLabel(c.status), c.enable);
        EXPECT_STREQ(testButtonLabel(c.status), c.test);
        EXPECT_EQ(enableButtonMode(c.status), c.enableMode);
        EXPECT_EQ(testButtonMode(c.status), c.testMode);
    }
    EXPECT_STREQ(triggerTypeText(0), "None");
    EXPECT_STREQ(triggerTypeText(3), "Combo");
    // A type outside the known ones must give a text too, not read past a table.
    EXPECT_STREQ(triggerTypeText(9), "Unknown");
}

TEST(EventTexts, PinFunctions)
{
    using namespace View::Tab::Events;
    struct Case
    {
        uint8_t feature, behavior;
        const char* text;
        std::optional<bool> output;
        bool buttons;
    };
    // An empty output means the pin is reported as neither input nor output, which holds for "PPS
    // Output" as well. Only GPIO outputs get buttons, and feature 0 is "Unused" even with a
    // behavior set.
    const std::vector<Case> cases = {
        {0, 3, "Unused", std::nullopt, false},     {1, 1, "GPIO Input", false, false},
        {1, 2, "GPIO Output", true, true},         {1, 3, "GPIO Output", true, true},
        {2, 2, "PPS Output", std::nullopt, false}, {2, 1, "PPS Input", false, false},
        {3, 1, "Encoder", std::nullopt, false},    {4, 3, "Timestamp", std::nullopt, false},
        {5, 0x21, "Unknown", std::nullopt, false},
    };
    for (const Case& c : cases)
    {
        const PinFunction f = pinFunction(c.feature, c.behavior);
        // The casts make the numbers readable in a failure message; a uint8_t would be streamed as
        // a character.
        EXPECT_STREQ(f.text, c.text) << int(c.feature) << "/" << int(c.behavior);
        EXPECT_EQ(f.output, c.output) << c.text;
        EXPECT_EQ(f.buttons, c.buttons) << c.text;
    }
}

} // namespace
