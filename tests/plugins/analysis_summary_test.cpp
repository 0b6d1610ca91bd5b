// The data summary and the command log of a recording, as rows.
#include "plugins/analysis/DataSummary.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <ctime>
#include <limits>
#include <string>
#include <utility>
#include <vector>

namespace {

using namespace View::Summary;

// The pointer goes into the caller's vector, so that vector has to stay alive and unchanged while
// the result is used; this is why the tests keep the summary in a named local. With duplicate
// headings the first one wins, and an absent heading gives null.
const Section* section(const std::vector<Section>& sections, const std::string& heading)
{
    for (const Section& s : sections)
        if (s.heading == heading)
            return &s;
    return nullptr;
}

// Flattens each row to its label and first line, so one comparison covers the text and order of a
// whole section. Further lines of a row, such as the second line of a timestamp, are dropped and
// need their own check.
std::vector<std::pair<std::string, std::string>> cells(const Section& s)
{
    std::vector<std::pair<std::string, std::string>> out;
    for (const Row& r : s.rows)
        out.push_back({r.label, r.lines.empty() ? "" : r.lines.front()});
    return out;
}

std::vector<std::string> headings(const std::vector<Section>& sections)
{
    std::vector<std::string> out;
    for (const Section& s : sections)
        out.push_back(s.heading);
    return out;
}

TEST(AnalysisSummary, TimesAreShownLocalAndUtcWithFixedLeapSeconds)
{
    const char* old = std::getenv("TZ");
    // The text is copied before setenv runs, because the pointer from getenv may no longer hold
    // the old value once the variable changes.
    const std::string saved = old ? old : "";
    ::setenv("TZ", "EST5", 1);
    ::tzset();
    // The GPS epoch plus one week.
    EXPECT_EQ(gpsTimeText(604800.0, true), "1980-01-12 23:59:42 (UTC)");
    // 604800 s after 1980-01-06 is midnight on 1980-01-13 in GPS time. Taking off 18 leap seconds
    // gives 23:59:42 UTC on the 12th, and EST5 lies five hours behind that, at 18:59:42. Without
    // the pinned zone this line would depend on the machine.
    EXPECT_EQ(gpsTimeText(604800.0, false), "1980-01-12 18:59:42 (Local)");
    EXPECT_EQ(gpsTimeText(604800.9, true), "1980-01-12 23:59:42 (UTC)"); // whole seconds
    // An unset TZ and an empty one are different states, so the variable is removed again if it
    // was not there before. The tzset after it makes the restored zone take effect for later
    // tests.
    if (old)
        ::setenv("TZ", saved.c_str(), 1);
    else
        ::unsetenv("TZ");
    ::tzset();

    NORV_Data model;
    model.file_size = 1234;
    model.discarded_byte_count = 56;
    // A start of 0.0 counts as no valid time. The end of 12.5 is then not shown either, so both
    // timestamps and the duration read "None!".
    const std::vector<Section> none = dataSummary(model, 0.0, 12.5);
    ASSERT_EQ(headings(none), std::vector<std::string>{""});
    EXPECT_EQ(none[0].table, "File Summary");
    EXPECT_EQ(cells(none[0]), (std::vector<std::pair<std::string, std::string>>{
                                  {"Total File Bytes:", "1234"},
                                  {"Bytes Discarded:", "56"},
                                  {"Total NORV Packets:", "0"},
                                  {"First Valid Timestamp:", "None!"},
                                  {"Final Valid Timestamp:", "None!"},
                                  {"Duration (s):", "None!"},
                              }));
    EXPECT_TRUE(none[0].rows[3].missing);
    EXPECT_TRUE(none[0].rows[5].missing);
    // No duration without two valid times, nor an infinite one.
    using Span = std::pair<double, double>;
    const double inf = std::numeric_limits<double>::infinity(), nan = std::numeric_limits<double>::quiet_NaN();
    // The spans cover a missing start with an infinite end, a valid start with an infinite or NaN
    // end, and both missing. Subtracting alone would give inf or NaN for the first three and a
    // plausible 0 for the last.
    for (const auto& [start, end] : {Span{0.0, inf}, Span{604800.0, inf}, Span{604800.0, nan}, Span{0.0, 0.0}})
        EXPECT_EQ(dataSummary(model, start, end)[0].rows[5].lines, std::vector<std::string>{"None!"})
            << start << " to " << end;
    const std::vector<Section> valid = dataSummary(model, 604800.0, 604810.0);
    // A valid time takes two lines, with UTC at index 1. The end is 10 s after the start, so
    // 23:59:42 becomes 23:59:52 and the duration 10.000000.
    EXPECT_EQ(valid[0].rows[3].lines.size(), 2u);
    EXPECT_EQ(valid[0].rows[4].lines[1], "1980-01-12 23:59:52 (UTC)");
    EXPECT_EQ(valid[0].rows[5].lines, std::vector<std::string>{"10.000000"});
    EXPECT_FALSE(valid[0].rows[5].missing);
}

TEST(AnalysisSummary, SectionsFollowThePacketCounts)
{
    NORV_Data imuOnly;
    imuOnly.imu_packet_count = 10;
    imuOnly.imu_bad_checksum_count = 1;
    // Only the shared counter is set, so the two timestamp rows must read 0 and 10; a summary that
    // mixed them up would fail.
    imuOnly.imu_shared_timestamp_count = 10;
    const std::vector<Section> imu = dataSummary(imuOnly, 0.0, 0.0);
    EXPECT_EQ(headings(imu), (std::vector<std::string>{"", "IMU DATA"}));
    EXPECT_EQ(cells(imu[1]), (std::vector<std::pair<std::string, std::string>>{
                                 {"Packets:", "10"},
                                 {"Bad Checksums:", "1"},
                                 {"Timestamps Fields:", "0"},
                                 {"Shared Timestamps Fields:", "10"},
                             }));

    NORV_Data all;
    all.filter_packet_count = 1;
    all.system_packet_count = 1;
    // These two slots give the "External GNSS2 DATA" and "RTK DATA" sections. RTK is expected
    // first although its index is the later one, so the section order does not follow the ids.
    all.gnss_packet_count[GNSS_ID_2] = 3;
    all.gnss_packet_count[GNSS_ID_4] = 1;
    all.command_packet_count = 2;
    all.aiding_packet_count = 5;
    // The two NACK counts differ so that a swap would show: this one appears as "Timeout NACKs:"
    // and the next as "Command Failed NACKs:".
    all.aiding_device_error_nack_count = 2;   // reply code 5
    all.aiding_command_failed_nack_count = 1; // reply code 4
    norv::commands_aiding::HeadingTrue heading;
    // The frames come out of order and with a repeat, to show that messages are grouped by frame
    // id and listed in ascending order: one for frame 0, two for frame 2.
    for (uint8_t frame : {2, 0, 2})
    {
        heading.frame_id = frame;
        all.aiding_heading_true.entries.push_back({double(frame), heading});
    }
    const std::vector<Section> sections = dataSummary(all, 0.0, 0.0);
    EXPECT_EQ(headings(sections), (std::vector<std::string>{"", "FILTER DATA", "AIDING DATA", "SYSTEM DATA", "RTK DATA",
                                                            "External GNSS2 DATA", "COMMANDS & RESPONSES",
                                                            NOT_PLOTTED}));
    // Heading aiding is drawn on the filter's Euler angles, which this recording lacks.
    const Section& unplotted = *section(sections, NOT_PLOTTED);
    ASSERT_EQ(unplotted.rows.size(), 1u);
    // rfind with position 0 tests only for a prefix, so the rest of the label is left open.
    EXPECT_EQ(unplotted.rows[0].label.rfind("Heading True (0x13, 0x", 0), 0u) << unplotted.rows[0].label;
    EXPECT_EQ(unplotted.rows[0].lines, std::vector<std::string>{"3 records, no plot shows them"});
    EXPECT_EQ(section(sections, "RTK DATA")->table, "RTKPacket Counts");
    EXPECT_EQ(section(sections, "SYSTEM DATA")->rows.size(), 3u); // no own timestamp row
    EXPECT_EQ(cells(*section(sections, "COMMANDS & RESPONSES")),
              (std::vector<std::pair<std::string, std::string>>{{"Command Packets:", "2"},
                                                                {"Command Response Packets:", "0"}}));
    const Section& aiding = *section(sections, "AIDING DATA");
    EXPECT_EQ(aiding.labelWidth, 350.0f);
    EXPECT_EQ(cells(aiding), (std::vector<std::pair<std::string, std::string>>{
                                 {"Packets:", "5"},
                                 {"Bad Checksums:", "0"},
                                 {"Timeout NACKs:", "2"},
                                 {"Command Failed NACKs:", "1"},
                                 {"Timestamps Fields:", "0"},
                                 {"Shared Timestamps Fields:", "0"},
                                 {"Heading Aiding Messages for Frame #0", "1"},
                                 {"Heading Aiding Messages for Frame #2", "2"},
                             }));
}

// Builds a small packet in which only the set and the field descriptor vary. The bytes array dies
// on return, so the result has to hold its own copy; the hex check in the command log test reads
// it back later.
norv::SizedPacketBuf<262> commandPacket(uint8_t set, uint8_t descriptor)
{
    const uint8_t bytes[] = {0x75, 0x65, set, 0x03, 0x03, descriptor, 0x01, 0x00, 0x00};
    norv::SizedPacketBuf<262> packet;
    packet = norv::PacketView(bytes, sizeof(bytes));
    return packet;
}

TEST(AnalysisSummary, TheCommandLogMergesInTimeOrderWithWrappedRuntimes)
{
    constexpr double START = 1000.0;
    NORV_Data model;
    auto& commands = model.other_command_packets.entries;
    auto& responses = model.other_command_response_packets.entries;
    commands.push_back({-1.0, commandPacket(0x01, 0x01)});
    commands.push_back({START + 2.0, commandPacket(0x0C, 0x02)});
    // One week and 5 s after the start. Its runtime wraps to 5.000, yet the row must stay last,
    // after the response at 9.000, because sorting goes by the full time and not by the runtime
    // shown.
    commands.push_back({START + 604800.0 + 5.0, commandPacket(0x0C, 0x03)});
    responses.push_back({START + 1.0, commandPacket(0x0C, 0xF1)});
    responses.push_back({START + 2.0, commandPacket(0x0C, 0xF1)});
    responses.push_back({START + 9.0, commandPacket(0x0C, 0xF1)});

    struct Expected
    {
        bool        command;
        std::string runtime;
    };
    // At START + 2.0 a command and a response share the same time, and the command comes first.
    // The entry with time -1.0 leads the list.
    const Expected want[] = {
        {true, "-1.000"}, {false, "1.000"}, {true, "2.000"}, {false, "2.000"}, {false, "9.000"}, {true, "5.000"},
    };
    const std::vector<LogRow> rows = commandLog(model);
    // Fatal on purpose: the loop below indexes want by row number and would run past its end if
    // there were more rows.
    ASSERT_EQ(rows.size(), std::size(want));
    for (size_t i = 0; i < rows.size(); ++i)
    {
        SCOPED_TRACE(i);
        EXPECT_EQ(rows[i].command, want[i].command);
        EXPECT_EQ(runtimeText(rows[i].time, START), want[i].runtime);
    }
    // The difference here is -0.5, but any time before the start prints as -1.000, just as the
    // stored time of -1.0 does.
    EXPECT_EQ(runtimeText(START - 0.5, START), "-1.000"); // before the first valid time
    EXPECT_EQ(packetHex(*rows[0].packet), "75 65 01 03 03 01 01 00 00 ");
}

} // namespace

#include "protocol/generated/descriptor_sets.h"
#include "support/packet_bytes.h"
#include "support/temp_dir.h"

#include <fstream>

namespace {

// The packets the summary accounts for: each section's packet rows and the
// sets it names as not plotted.
uint64_t accountedPackets(const std::vector<Section>& sections, std::vector<std::string>* named)
{
    const std::string unplotted = ", no plot shows them";
    uint64_t total = 0;
    // Starts at 1 to skip the file summary. Its "Total NORV Packets:" row also ends in "Packets:"
    // and would add the whole file a second time.
    for (size_t i = 1; i < sections.size(); ++i)
        for (const Row& r : sections[i].rows)
        {
            const std::string value = r.lines.empty() ? "" : r.lines.front();
            // Matching the ending also takes in "Command Packets:" and "Command Response
            // Packets:". The size test comes first because size() - 8 would wrap around on a
            // shorter label.
            const bool packets = r.label.size() >= 8 && r.label.compare(r.label.size() - 8, 8, "Packets:") == 0;
            // The value must speak of packets. A row such as "3 records, no plot shows them" is
            // left out, since its packets are already in their section's own count.
            const bool unkept = value.find(" packet") != std::string::npos && value.size() > unplotted.size() &&
                                value.compare(value.size() - unplotted.size(), unplotted.size(), unplotted) == 0;
            if (packets || unkept)
                total += std::stoull(value);
            if (unkept && named)
                named->push_back(r.label);
        }
    return total;
}

// A recording of one packet of each field-carrying set of the definition
// table, alone and all together: every packet it holds is counted in a
// section or named by its set, none is only in the total.
TEST(AnalysisSummary, EveryPacketOfEverySetIsShownOrNamed)
{
    tltest::TempDir dir;
    std::vector<uint8_t> all;
    uint64_t sets = 0;
    for (const norv::metadata::DescriptorSetInfo* set : norv::metadata::FULL_DESCRIPTOR_SETS)
    {
        // Fatal because fields[0] is read next, which an empty list would not allow.
        ASSERT_GT(set->fields.size(), 0u);
        std::vector<uint8_t> payload = {10, set->fields[0]->descriptor.fieldDescriptor};
        // The length byte of 10 covers itself and the descriptor, so the field is padded with
        // eight zero bytes to match it.
        payload.resize(10, 0);
        const std::vector<uint8_t> packet = tltest::packetBytes(set->descriptorSet, payload);
        all.insert(all.end(), packet.begin(), packet.end());
        ++sets;
        char name[16];
        std::snprintf(name, sizeof(name), "set-%02X.bin", unsigned(set->descriptorSet));
        const std::string path = dir.file(name);
        // The stream is a temporary, so it is flushed and closed at the end of this statement,
        // before open reads the file.
        std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(packet.data()), std::streamsize(packet.size()));
        NORV_Data model;
        ASSERT_TRUE(model.open(path, {}));
        model.file_path = path;
        // Makes sure the packet was accepted as valid; otherwise a mismatch in the next check
        // could come from parsing and not from the summary.
        ASSERT_EQ(model.valid_packet_count, 1u) << name;
        std::vector<std::string> named;
        // Exactly 1 is wanted: 0 would mean the packet was lost, 2 that it was both counted in a
        // section and named as not plotted.
        EXPECT_EQ(accountedPackets(dataSummary(model, 0.0, 0.0, unkeptSetPackets(model)), &named), 1u) << name;
        // A set no section counts is named as the table names it.
        char label[80];
        std::snprintf(label, sizeof(label), "%s (set 0x%02X)", set->name, unsigned(set->descriptorSet));
        // Stays empty when a section counts the set, and then there is no label to compare.
        if (!named.empty())
        {
            EXPECT_EQ(named, std::vector<std::string>{label}) << name;
        }
    }
    const std::string path = dir.file("all.bin");
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(all.data()), std::streamsize(all.size()));
    NORV_Data model;
    ASSERT_TRUE(model.open(path, {}));
    model.file_path = path;
    ASSERT_EQ(model.valid_packet_count, sets);
    // All sets together must add up to the same number as one by one, which shows that sections do
    // not hide or double each other's packets.
    EXPECT_EQ(accountedPackets(dataSummary(model, 0.0, 0.0, unkeptSetPackets(model)), nullptr), sets);
    // Without the file to read again (a file gone since) the packets are still counted.
    model.file_path = dir.file("gone.bin");
    std::vector<std::string> named;
    EXPECT_EQ(accountedPackets(dataSummary(model, 0.0, 0.0, unkeptSetPackets(model)), &named), sets);
    // With no file to read, the sets can't be told apart, so the remainder is given as one row
    // under a general label instead of one row per set.
    EXPECT_EQ(named, std::vector<std::string>{"Packets of sets no plot shows"});
}

} // namespace
