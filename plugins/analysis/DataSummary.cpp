/*
 * Turns a recording's counters and series into tables of text rows and a merged command log, then
 * draws both with ImGui. The functions in Summary do no drawing: dataSummary builds the sections,
 * file table first and unplotted fields last, and commandLog merges two packet lists into rows
 * that point into the model. Analysis::buildSummary stores both results on the entry; the draw
 * methods read them from there each frame and call it themselves if they find none.
 * unkeptSetPackets reads the file again for counts per set, which must be on the entry before
 * buildSummary runs to reach the tables.
 */
#include "plugins/analysis/DataSummary.h"

#include "app/ui-style/colors.h"
#include "app/ui-style/font_manager.h"
#include "plugins/analysis/Analysis.h"
#include "device/data_dictionary.h"
#include "protocol/generated/descriptor_sets.h"
#include "protocol/norv_packet.h"
#include "protocol/norv_user_file.h"
#include "recording/norv_data_visit.h"

#include <cmath>
#include <cstdio>
#include <ctime>
#include <fstream>
#include <map>
#include <set>
#include <type_traits>

namespace View {

namespace Summary {

namespace {

// Unix time of the GPS epoch, 1980-01-06 00:00:00 UTC. GPS time inserts no leap seconds and so
// runs ahead of UTC; gpsTimeText adds the epoch and takes the leap seconds off.
constexpr double GPS_EPOCH_UNIX = 315964800.0;
constexpr double LEAP_SECONDS = 18.0;
constexpr double WEEK = 604800.0;

// The count is widened to 64 bits, so the 32-bit packet counters and the 64-bit file sizes share
// this one helper.
Row row(std::string label, uint64_t value)
{
    return Row{std::move(label), {std::to_string(value)}, false};
}

// Two lines in one cell, local time above UTC. Without a valid time the cell holds one "None!"
// line, and the missing flag makes drawSection colour it as an error.
Row timeRow(const char* label, double time, bool valid)
{
    if (!valid)
        return Row{label, {"None!"}, true};
    return Row{label, {gpsTimeText(time, false), gpsTimeText(time, true)}, false};
}

// Counts of an aiding series per frame number, one row each in frame order.
template<class Series>
void addFrameRows(Section& section, const Series& series, const char* label)
{
    // An ordered map, so the rows come out by ascending frame number whatever order the frames
    // were recorded in. Entries with frames 2, 1, 2 give a row for frame 1 with count 1, then one
    // for frame 2 with count 2.
    std::map<int, uint64_t> perFrame;
    for (const auto& entry : series.entries)
        ++perFrame[entry.second.frame_id];
    for (const auto& [frame, count] : perFrame)
        section.rows.push_back(row(label + std::to_string(frame), count));
}

// Indexed by receiver number, so the order must match the model's per-receiver counter arrays and
// the index in a series name such as "gnss_raw[2]".
const char* const RECEIVERS[NORV_DATA_GNSS_RECEIVERS] = {"GNSS1", "GNSS2", "RTK", "External GNSS1", "External GNSS2"};

// The record type behind a series entry. Some series keep a vector of records per time stamp; the
// specialisation below unwraps it, so that the descriptor constants can be read from the record
// itself.
template<class T>
struct RecordOf
{
    using type = T;
};
template<class T>
struct RecordOf<std::vector<T>>
{
    using type = T;
};

// Whether a plot of the Analysis tab draws the series `member` (a GNSS
// series without its receiver suffix) of `model`. Timestamps date the other
// series and the command packets have a tab of their own: both count as shown.
bool plotted(const NORV_Data& model, const std::string& member)
{
    // Looked up by exact member name. A series that gains a plot needs its name here, or the
    // summary goes on listing it as recorded but not plotted.
    static const std::set<std::string> drawn = {
        "sensor_scaled_accel", "sensor_scaled_gyro", "sensor_scaled_mag", "sensor_scaled_pressure",
        "sensor_delta_theta", "sensor_delta_velocity", "sensor_odometer_data", "sensor_temperature_abs",
        "sensor_comp_euler_angles",
        "gnss_pos_llh", "gnss_vel_ned", "gnss_fix_info", "gnss_clock_info2", "gnss_satellite_status", "gnss_raw",
        "gnss_rtk_corrections_status",
        "filter_position_llh", "filter_velocity_ned", "filter_euler_angles", "filter_gyro_bias", "filter_accel_bias",
        "filter_position_llh_uncertainty", "filter_velocity_ned_uncertainty", "filter_euler_angles_uncertainty",
        "filter_gyro_bias_uncertainty", "filter_accel_bias_uncertainty", "filter_status", "filter_linear_accel",
        "filter_antenna_offset_correction", "filter_antenna_offset_correction_uncertainty",
        "filter_multi_antenna_offset_correction", "filter_multi_antenna_offset_correction_uncertainty",
        "filter_clock_correction", "filter_clock_correction_uncertainty", "filter_gnss_pos_aid_status",
        "filter_aiding_measurement_summary", "filter_gnss_dual_antenna_status", "filter_rel_pos_ned",
        "system_time_sync_status", "system_built_in_test",
        "aiding_vel_body_frame",
        "other_command_packets", "other_command_response_packets",
    };
    // The list settles most names at once; the aiding series after it depend on what else the
    // recording holds. Position aiding, for example, has no plot to appear on when the filter
    // recorded no position, so it is then reported as not plotted.
    if (drawn.count(member))
        return true;
    // External aiding is drawn on the filter's own plot of the quantity.
    if (member == "aiding_pos_llh")
        return !model.filter_position_llh.entries.empty();
    if (member == "aiding_vel_ned")
        return !model.filter_velocity_ned.entries.empty();
    if (member == "aiding_heading_true")
        return !model.filter_euler_angles.entries.empty();
    return false;
}

// "Gravity Vector" from "filter_gravity_vector".
std::string fieldName(const std::string& member)
{
    // Drops the prefix up to the first underscore. For a name without one, find gives npos and
    // npos + 1 wraps to 0, so the whole name is kept.
    std::string name = member.substr(member.find('_') + 1);
    bool start = true;
    for (char& c : name)
    {
        if (c == '_')
            c = ' ';
        else if (start)
            c = char(std::toupper(static_cast<unsigned char>(c)));
        // Tested after the replacement above, so a character that was an underscore marks the next
        // one as the start of a word.
        start = c == ' ';
    }
    return name;
}

// Whether a section of the summary counts the packets of a data set.
bool counted(uint8_t set)
{
    // Must agree with the sections dataSummary builds: a set that is given a section there but
    // left out here would also be listed by addUnkeptSets as shown by no plot.
    return set == 0x80 || set == 0x81 || set == 0x82 || (set >= 0x91 && set <= 0x94) || set == 0xA0;
}

// Valid packets of sets the model keeps nowhere: no section counts them.
uint64_t unkeptPackets(const NORV_Data& model)
{
    // Widened before adding, so that two large 32-bit counts cannot wrap.
    const uint64_t commands = uint64_t(model.command_packet_count) + model.command_response_packet_count;
    // The commands are part of the "other" count and have a section of their own, so they are
    // taken off. The comparison keeps the unsigned subtraction from wrapping to a huge number when
    // the commands are the larger count.
    return model.other_packet_count > commands ? model.other_packet_count - commands : 0;
}

std::string packetCount(uint64_t packets)
{
    return std::to_string(packets) + (packets == 1 ? " packet" : " packets") + ", no plot shows them";
}

// One row per set no section counts, named as the definition table names it.
void addUnkeptSets(const NORV_Data& model, const std::map<uint8_t, uint64_t>& setPackets, Section& section)
{
    // Packets that already have a row with their set's name; what is left of the model's own count
    // goes into one last row.
    uint64_t named = 0;
    for (const auto& [set, packets] : setPackets)
    {
        if (set < 0x80 || counted(set) || packets == 0)
            continue;
        // Null for a set the definition table does not hold. The row then reads "Unknown Set", and
        // the set number in the label still tells such rows apart.
        const auto* info = norv::metadata::findDescriptorSet(norv::metadata::FULL_DESCRIPTOR_SETS, set);
        char label[80];
        std::snprintf(label, sizeof(label), "%s (set 0x%02X)", info ? info->name : "Unknown Set", unsigned(set));
        section.rows.push_back(Row{label, {packetCount(packets)}, false});
        named += packets;
    }
    // What the file could not be read again for is still counted.
    const uint64_t unkept = unkeptPackets(model);
    // With 10 unkept packets of which 7 were named, the last row says 3 packets of other sets.
    // With an empty setPackets nothing is named, and the row carries all 10 under the other
    // wording. The test also guards the subtraction, since the file scan and the model count
    // separately and named may be the larger.
    if (unkept > named)
        section.rows.push_back(Row{named ? "Packets of other sets" : "Packets of sets no plot shows",
                                   {packetCount(unkept - named)}, false});
}

void addNotPlotted(const NORV_Data& model, const std::map<uint8_t, uint64_t>& setPackets,
                   std::vector<Section>& sections)
{
    Section section{NOT_PLOTTED, "Recorded Fields Not Plotted", 350.0f, {}};
    // The visitor is instantiated for each series type, so the record's descriptors are
    // compile-time constants. A return inside it skips the one series and the visit goes on.
    recording::forEachSeries(model, [&](auto name, const auto& series) {
        using T = typename std::decay_t<decltype(series.entries)>::value_type::second_type;
        if (series.entries.empty())
            return;
        std::string member = name();
        std::string receiver;
        if (const size_t bracket = member.find('['); bracket != std::string::npos)
        {
            // For "gnss_raw[2]" stoi reads "2]" up to the bracket and gives 2, so the receiver is
            // "RTK". The suffix is then erased, because plotted and fieldName expect the bare
            // member name.
            receiver = RECEIVERS[std::stoi(member.substr(bracket + 1)) % NORV_DATA_GNSS_RECEIVERS];
            member.erase(bracket);
        }
        if constexpr (!std::is_same_v<T, norv::SizedPacketBuf<262>>)
        {
            using R = typename RecordOf<T>::type;
            // Time stamps are recognised by record type rather than by member name, so they are
            // left out under whatever name the model stores them.
            if (std::is_same_v<R, norv::data_shared::GpsTimestamp> ||
                std::is_same_v<R, norv::data_shared::ReferenceTimestamp> ||
                std::is_same_v<R, norv::data_sensor::GpsTimestamp> || std::is_same_v<R, norv::data_filter::Timestamp> ||
                std::is_same_v<R, norv::data_gnss::GpsTime> || plotted(model, member))
                return;
            // Room for the longer form, such as " (0x82, 0x01)", which takes 13 characters and the
            // terminator. Fields of a receiver show just the field number after the receiver's
            // name.
            char descriptor[48];
            if (receiver.empty())
                std::snprintf(descriptor, sizeof(descriptor), " (0x%02X, 0x%02X)", unsigned(R::DESCRIPTOR_SET),
                              unsigned(R::FIELD_DESCRIPTOR));
            else
                std::snprintf(descriptor, sizeof(descriptor), " (field 0x%02X)", unsigned(R::FIELD_DESCRIPTOR));
            // The name the message-format lists give the field; the member's
            // words for one they do not list (the aiding commands).
            static const Device::NorvDataDictionary dictionary;
            std::string title;
            if (!dictionary.getName(R::DESCRIPTOR, title))
                title = fieldName(member);
            const std::string label = (receiver.empty() ? "" : receiver + " ") + title + descriptor;
            section.rows.push_back(Row{label, {std::to_string(series.entries.size()) + " records, no plot shows them"}, false});
        }
    });
    addUnkeptSets(model, setPackets, section);
    // No empty table: with nothing to report the section is left out, and drawDataSummary then
    // draws no "Fields Not Plotted" title either.
    if (!section.rows.empty())
        sections.push_back(std::move(section));
}

} // namespace

// The extern declaration in the header gives this const array external linkage; without it, a
// const at namespace scope would be local to this unit. drawDataSummary compares section headings
// with this text to find where the last part begins.
const char NOT_PLOTTED[] = "RECORDED, NOT PLOTTED";

std::string gpsTimeText(double time, bool utc)
{
    // The cast drops the fraction, so the text is in whole seconds. Time 0 becomes 315964782,
    // which is 1980-01-05 23:59:42 UTC.
    const std::time_t seconds = static_cast<std::time_t>(time + GPS_EPOCH_UNIX - LEAP_SECONDS);
    std::tm calendar{};
    // The reentrant forms fill the local struct rather than a static one, so a worker and the
    // drawing thread can both convert times. A time the calendar cannot express gives an empty
    // string.
    if (utc ? !gmtime_r(&seconds, &calendar) : !localtime_r(&seconds, &calendar))
        return {};
    // The longer form, with " (Local)", takes 27 characters for a four-digit year, plus the
    // terminator.
    char text[30] = {};
    std::strftime(text, sizeof(text), utc ? "%Y-%m-%d %H:%M:%S (UTC)" : "%Y-%m-%d %H:%M:%S (Local)", &calendar);
    return text;
}

std::map<uint8_t, uint64_t> unkeptSetPackets(const NORV_Data& model, const std::function<void()>& between)
{
    // Stays empty, without touching the file, when the model has no unkept packets or no path.
    // Reading a long recording a second time is worth it just for the rows addUnkeptSets would
    // name.
    std::map<uint8_t, uint64_t> counts;
    if (unkeptPackets(model) == 0 || model.file_path.empty())
        return counts;
    // The file the user chose, opened as the reader opened it.
    std::ifstream file;
    // Starts past the configuration blob, whose bytes could otherwise be taken for packets. A
    // failed open or seek leaves the result empty, and addUnkeptSets falls back to one unnamed
    // row.
    if (!norv::openUserFile(file, model.file_path) || !file.seekg(std::streamoff(model.config_size)))
        return counts;
    // Blocks with a packet's length of overlap: a packet across two blocks is framed whole.
    constexpr size_t BLOCK = 1 << 20;
    std::vector<uint8_t> buffer;
    // Offset of the first byte not yet dealt with; everything before it is dropped at the next
    // refill.
    size_t               at = 0;
    bool                 ended = false;
    while (true)
    {
        // Refills while less than one longest packet is left. The retry for an incomplete packet
        // further down relies on this: NORV_PACKET_LENGTH_MAX must be no smaller than the header,
        // 255 payload bytes and the checksum together, or that retry would loop without reading.
        if (!ended && buffer.size() - at < NORV_PACKET_LENGTH_MAX)
        {
            if (between)
                between();
            // Moves the unread tail to the front, so the buffer stays near one block plus one
            // packet however long the file is. Pointers into the buffer do not survive this; p is
            // taken afresh on each pass.
            buffer.erase(buffer.begin(), buffer.begin() + std::ptrdiff_t(at));
            at = 0;
            const size_t held = buffer.size();
            buffer.resize(held + BLOCK);
            file.read(reinterpret_cast<char*>(buffer.data() + held), std::streamsize(BLOCK));
            // Cuts the buffer back to the bytes that arrived, so the zeros added by the resize are
            // not scanned as data.
            buffer.resize(held + size_t(file.gcount()));
            // A short last block does not end the scan yet. It leaves the stream in a failed
            // state, the next read delivers 0 bytes, and that sets the flag.
            ended = file.gcount() == 0;
        }
        // Needed before the header is read: from here on the length and descriptor set bytes are
        // known to be in the buffer.
        if (buffer.size() - at < NORV_HEADER_LENGTH + NORV_CHECKSUM_LENGTH)
            break;
        const uint8_t* p = buffer.data() + at;
        const size_t   length = NORV_HEADER_LENGTH + size_t(p[NORV_INDEX_PAYLOAD_LENGTH]) + NORV_CHECKSUM_LENGTH;
        if (p[0] != 0x75 || p[1] != 0x65 || p[NORV_INDEX_DESCRIPTOR_SET] == 0x00)
        {
            // Not the start of a packet: move one byte and try again, which finds the next packet
            // after a stretch of stray bytes.
            ++at;
            continue;
        }
        if (buffer.size() - at < length)
        {
            // At the end of the file the missing bytes will not come, so a packet cut off there is
            // not counted. Otherwise the next pass reads another block and tests the same offset
            // again.
            if (ended)
                break;
            continue;
        }
        // The checksum covers header and payload and is stored high byte first: trailing bytes
        // 0x12 0x34 stand for 0x1234.
        if (norv::C::norv_checksum(p, length - NORV_CHECKSUM_LENGTH) != uint16_t(p[length - 2] << 8 | p[length - 1]))
        {
            // One byte and not the whole length: the header may have been a chance match inside
            // other data, and a real packet can begin within the span it claimed.
            ++at;
            continue;
        }
        ++counts[p[NORV_INDEX_DESCRIPTOR_SET]];
        at += length;
    }
    return counts;
}

std::vector<Section> dataSummary(const NORV_Data& model, double validTimeStart, double validTimeEnd,
                                 const std::map<uint8_t, uint64_t>& setPackets)
{
    // One copy of the counters, read throughout.
    struct Counters
    {
// The model's lists of counter names are expanded twice, here into fields and below into
// assignments, so a counter added to a list is declared and copied without an edit here.
#define SUMMARY_COUNTER(name) uint32_t name;
#define SUMMARY_GNSS_COUNTER(name) uint32_t name[NORV_DATA_GNSS_RECEIVERS];
#define SUMMARY_SIZE(name) uint64_t name;
        NORV_DATA_COUNTERS(SUMMARY_COUNTER)
        NORV_DATA_GNSS_COUNTERS(SUMMARY_GNSS_COUNTER)
        NORV_DATA_SIZES(SUMMARY_SIZE)
#undef SUMMARY_COUNTER
#undef SUMMARY_GNSS_COUNTER
#undef SUMMARY_SIZE
    } c{};
#define SUMMARY_COPY(name) c.name = model.name;
#define SUMMARY_COPY_GNSS(name) std::copy(std::begin(model.name), std::end(model.name), std::begin(c.name));
    NORV_DATA_COUNTERS(SUMMARY_COPY)
    NORV_DATA_GNSS_COUNTERS(SUMMARY_COPY_GNSS)
    NORV_DATA_SIZES(SUMMARY_COPY)
#undef SUMMARY_COPY
#undef SUMMARY_COPY_GNSS

    std::vector<Section> sections;
    // One flag for both time rows: without a start above zero, which NaN also fails, the final
    // time is shown as "None!" as well.
    const bool valid = validTimeStart > 0.0;
    // A duration only between two valid times: without them it is no
    // number of seconds (an unset end read "inf").
    const double span = validTimeEnd - validTimeStart;
    char duration[64] = "None!";
    const bool timed = valid && std::isfinite(span);
    if (timed)
        std::snprintf(duration, sizeof(duration), "%f", span);
    // This section is pushed unconditionally, so the result is not empty; drawDataSummary relies
    // on that when it draws front() above the "Packet Counts" title.
    sections.push_back({"", "File Summary", 250.0f,
                        {row("Total File Bytes:", c.file_size), row("Bytes Discarded:", c.discarded_byte_count),
                         row("Total NORV Packets:", c.valid_packet_count),
                         timeRow("First Valid Timestamp:", validTimeStart, valid),
                         timeRow("Final Valid Timestamp:", validTimeEnd, valid), Row{"Duration (s):", {duration}, !timed}}});

    auto counts = [](uint32_t packets, uint32_t bad) {
        return std::vector<Row>{row("Packets:", packets), row("Bad Checksums:", bad)};
    };
    // Takes the rows by value and returns them, so a call can wrap counts directly and the time
    // stamp rows follow whatever is already in the list.
    auto stamps = [](std::vector<Row> rows, uint32_t own, uint32_t shared) {
        rows.push_back(row("Timestamps Fields:", own));
        rows.push_back(row("Shared Timestamps Fields:", shared));
        return rows;
    };
    if (c.imu_packet_count > 0)
        sections.push_back({"IMU DATA", "IMU Packet Counts", 250.0f,
                            stamps(counts(c.imu_packet_count, c.imu_bad_checksum_count), c.imu_timestamp_count,
                                   c.imu_shared_timestamp_count)});
    if (c.filter_packet_count > 0)
        sections.push_back({"FILTER DATA", "Filter Packet Counts", 250.0f,
                            stamps(counts(c.filter_packet_count, c.filter_bad_checksum_count),
                                   c.filter_timestamp_count, c.filter_shared_timestamp_count)});
    if (c.aiding_packet_count > 0)
    {
        Section aiding{"AIDING DATA", "Aiding Packet Counts", 350.0f,
                       counts(c.aiding_packet_count, c.aiding_bad_checksum_count)};
        // Refusals get a row when they occurred, between the checksum row and the time stamp rows;
        // the counts per frame come last.
        const std::pair<const char*, uint32_t> nacks[] = {
            {"Invalid Parameter NACKs:", c.aiding_invalid_parameter_nack_count},
            {"Unknown Command NACKs:", c.aiding_unknown_command_nack_count},
            {"Timeout NACKs:", c.aiding_device_error_nack_count},
            {"Command Failed NACKs:", c.aiding_command_failed_nack_count},
        };
        for (const auto& [label, count] : nacks)
            if (count != 0)
                aiding.rows.push_back(row(label, count));
        aiding.rows = stamps(std::move(aiding.rows), c.aiding_timestamp_count, c.aiding_shared_timestamp_count);
        addFrameRows(aiding, model.aiding_heading_true, "Heading Aiding Messages for Frame #");
        addFrameRows(aiding, model.aiding_pos_llh, "LLH Position Aiding Messages for Frame #");
        addFrameRows(aiding, model.aiding_vel_ned, "NED Velocity Aiding Messages for Frame #");
        addFrameRows(aiding, model.aiding_vel_body_frame, "Vehicle Frame Velocity Aiding Messages for Frame #");
        sections.push_back(std::move(aiding));
    }
    if (c.system_packet_count > 0)
    {
        std::vector<Row> rows = counts(c.system_packet_count, c.system_bad_checksum_count);
        rows.push_back(row("Shared Timestamps Fields:", c.system_shared_timestamp_count));
        sections.push_back({"SYSTEM DATA", "System Packet Counts", 250.0f, std::move(rows)});
    }
    // A receiver without packets gets no section. The others keep receiver order, whichever was
    // heard first in the recording.
    for (int r = 0; r < NORV_DATA_GNSS_RECEIVERS; ++r)
        if (c.gnss_packet_count[r] > 0)
            sections.push_back({std::string(RECEIVERS[r]) + " DATA", std::string(RECEIVERS[r]) + "Packet Counts", 250.0f,
                                stamps(counts(c.gnss_packet_count[r], c.gnss_bad_checksum_count[r]),
                                       c.gnss_time_count[r], c.gnss_shared_timestamp_count[r])});
    if (c.command_packet_count > 0 || c.command_response_packet_count > 0)
        sections.push_back({"COMMANDS & RESPONSES", "System Packet Counts", 250.0f,
                            {row("Command Packets:", c.command_packet_count),
                             row("Command Response Packets:", c.command_response_packet_count)}});
    // Has to stay the last section added: drawDataSummary puts a large title above it, and any
    // section after it would appear under that title.
    addNotPlotted(model, setPackets, sections);
    return sections;
}

std::vector<LogRow> commandLog(const NORV_Data& model)
{
    // Both lists must already be in time order, as this is one merging pass and not a sort. The
    // rows hold pointers into these entries, so the log is good for as long as the model lives and
    // its series do not change.
    const auto& commands = model.other_command_packets.entries;
    const auto& responses = model.other_command_response_packets.entries;
    std::vector<LogRow> rows;
    rows.reserve(commands.size() + responses.size());
    size_t c = 0;
    size_t r = 0;
    // Commands at 1 and 3 with responses at 1 and 2 give command 1, response 1, response 2, and
    // then command 3 from the loop for leftovers. A command whose time is NaN fails the comparison
    // too, so it waits until the responses run out.
    while (c < commands.size() && r < responses.size())
    {
        // A response whose time does not compare (NaN) goes first.
        if (responses[r].first >= commands[c].first)
        {
            rows.push_back({commands[c].first, true, &commands[c].second});
            ++c;
        }
        else
        {
            rows.push_back({responses[r].first, false, &responses[r].second});
            ++r;
        }
    }
    // At most one of these two loops has work to do, since the merge stops when either list is
    // used up.
    for (; c < commands.size(); ++c)
        rows.push_back({commands[c].first, true, &commands[c].second});
    for (; r < responses.size(); ++r)
        rows.push_back({responses[r].first, false, &responses[r].second});
    return rows;
}

std::string runtimeText(double time, double validTimeStart)
{
    // A start at 604790 s and a packet at 604800 s give "10.000"; a difference of 604810 s wraps
    // to the same text. fmod keeps the sign of the difference, so a time before the start stays
    // negative and is replaced by -1.
    double runtime = std::fmod(time - validTimeStart, WEEK);
    if (runtime < 0.0)
        runtime = -1.0;
    char text[64];
    std::snprintf(text, sizeof(text), "%.03f", runtime);
    return text;
}

std::string packetHex(const norv::PacketView& packet)
{
    static const char DIGITS[] = "0123456789ABCDEF";
    // The smaller of the two lengths, so a packet that states more bytes than its buffer holds is
    // not read past the end.
    const size_t length = std::min<size_t>(packet.totalLength(), packet.bufferSize());
    std::string text;
    // Three characters per byte, two digits and a space: 0x4F becomes "4F ". The text therefore
    // ends with a space.
    text.reserve(length * 3);
    for (size_t i = 0; i < length; ++i)
    {
        const uint8_t byte = packet.pointer()[i];
        text += DIGITS[byte >> 4];
        text += DIGITS[byte & 0x0F];
        text += ' ';
    }
    return text;
}

} // namespace Summary

namespace {

using Application::FontManager;

void heading(const char* text, int size)
{
    // Held in a local so that the font is still in force when the text below is drawn.
    auto font = FontManager::useSize(size, FontManager::Bold);
    ImGui::TextUnformatted(text);
}

// Content starts 40 pixels right of the cursor, in black, as one group.
class SummaryFrame
{
public:
    SummaryFrame()
    {
        ImGui::SetCursorPosX(ImGui::GetCursorPosX() + 40.0f);
        ImGui::BeginGroup();
        ImGui::PushStyleColor(ImGuiCol_Text, BLACK);
    }
    // Undoes the constructor in reverse order. As a destructor it also runs on an early return,
    // such as the one taken when the command table does not open, and keeps ImGui's stacks
    // balanced.
    ~SummaryFrame()
    {
        ImGui::PopStyleColor();
        ImGui::EndGroup();
    }
};

// The index must differ between the sections of one frame. Table titles can repeat, as the system
// and the command sections show, and the pushed index keeps their ImGui IDs apart.
void drawSection(const Summary::Section& section, int index)
{
    if (!section.heading.empty())
        heading(section.heading.c_str(), FontManager::Size24);
    ImGui::PushID(index);
    if (ImGui::BeginTable(section.table.c_str(), 2,
                          ImGuiTableFlags_RowBg | ImGuiTableFlags_NoBordersInBody | ImGuiTableFlags_NoHostExtendX))
    {
        ImGui::TableSetupColumn("##label", ImGuiTableColumnFlags_WidthFixed, section.labelWidth);
        ImGui::TableSetupColumn("##value", ImGuiTableColumnFlags_WidthFixed, 350.0f);
        for (const Summary::Row& row : section.rows)
        {
            ImGui::TableNextRow();
            ImGui::TableNextColumn();
            ImGui::TextUnformatted(row.label.c_str());
            ImGui::TableNextColumn();
            // Pushed after the label is drawn, so just the value cell turns red; the pop below
            // tests the same flag to match it.
            if (row.missing)
                ImGui::PushStyleColor(ImGuiCol_Text, COLOR_ERROR);
            for (const std::string& line : row.lines)
                ImGui::TextUnformatted(line.c_str());
            if (row.missing)
                ImGui::PopStyleColor();
        }
        ImGui::EndTable();
    }
    ImGui::PopID();
}

// The entry's first model, or null while there is nothing to show: no entry, no model, or one not
// yet collected. The pointer is borrowed; the entry still owns the model.
NORV_Data* readableModel(const Analysis::Entry& entry)
{
    if (!entry || entry->data.empty() || !Analysis::isCollected(*entry))
        return nullptr;
    return entry->data.front().get();
}

} // namespace

// Fills both results together, or neither when there is no model. They are kept as built, so the
// valid times and the set counts must be final on the entry before this runs; later changes would
// not show.
void Analysis::buildSummary(const Entry& entry)
{
    if (!entry || entry->data.empty() || !entry->data.front())
        return;
    const NORV_Data& model = *entry->data.front();
    entry->summary = std::make_shared<const std::vector<Summary::Section>>(
        Summary::dataSummary(model, entry->validTimeStart, entry->validTimeEnd, entry->setPackets));
    entry->commandLog = std::make_shared<const std::vector<Summary::LogRow>>(Summary::commandLog(model));
}

void Analysis::drawDataSummary(const Entry& entry)
{
    const NORV_Data* model = readableModel(entry);
    if (!model)
        return;
    // An entry its worker did not summarise is summarised here, once.
    if (!entry->summary)
        buildSummary(entry);
    // Not null here: readableModel returned a model, so buildSummary above did not leave early.
    const std::vector<Summary::Section>& sections = *entry->summary;
    SummaryFrame frame;
    heading("Data Summary", FontManager::Size30);
    heading("FILE", FontManager::Size24);
    // "logs/run.bin" is drawn as "run.bin" in bold with "Location: logs/" below it; a name without
    // a slash is drawn plainly, with no location.
    const size_t slash = entry->name.rfind('/');
    if (slash == std::string::npos)
        ImGui::TextUnformatted(entry->name.c_str());
    else
    {
        {
            // The inner braces end the bold font before the location line is drawn.
            auto bold = FontManager::useVariant(FontManager::Bold);
            ImGui::TextUnformatted(entry->name.c_str() + slash + 1);
        }
        ImGui::TextUnformatted(("Location: " + entry->name.substr(0, slash + 1)).c_str());
    }
    drawSection(sections.front(), 0);
    heading("Packet Counts", FontManager::Size30);
    for (size_t i = 1; i < sections.size(); ++i)
    {
        // Compares the text, since the heading is a std::string. The large title goes in front of
        // the section that carries this heading.
        if (sections[i].heading == Summary::NOT_PLOTTED)
            heading("Fields Not Plotted", FontManager::Size30);
        drawSection(sections[i], static_cast<int>(i));
    }
}

void Analysis::drawCommandsAndResponses(const Entry& entry)
{
    const NORV_Data* model = readableModel(entry);
    if (!model)
        return;
    SummaryFrame frame;
    heading("Commands/Response Summary", FontManager::Size30);
    ImGui::TextWrapped("%s",
                       "Note: Commands are usually not available, unless the data was recorded via a system that logs "
                       "both outgoing and incoming bytes. A runtime of -1.0 mean the time could not be computed from "
                       "the data at the time the message appeared in the recorded data.");
    const ImGuiTableFlags flags = ImGuiTableFlags_ScrollY | ImGuiTableFlags_RowBg | ImGuiTableFlags_NoBordersInBody;
    // A scrolling table needs a height of its own: 25 times the font size, with the width left to
    // the space available. When it does not open, EndTable must not be called, hence the return.
    if (!ImGui::BeginTable("Command/Response Summary Table", 3, flags,
                           ImVec2(0.0f, 25.0f * FontManager::getCurrentSize())))
        return;
    // Keeps the header row in view while the log scrolls; it has to be set before the first row is
    // submitted.
    ImGui::TableSetupScrollFreeze(0, 1);
    ImGui::TableSetupColumn("Runtime", ImGuiTableColumnFlags_WidthFixed, 100.0f);
    ImGui::TableSetupColumn("Type", ImGuiTableColumnFlags_WidthFixed, 100.0f);
    ImGui::TableSetupColumn("Data", ImGuiTableColumnFlags_WidthStretch);
    ImGui::TableHeadersRow();
    // Reached when no worker filled the log. The model was checked above, so the pointer is set
    // afterwards.
    if (!entry->commandLog)
        buildSummary(entry);
    const std::vector<Summary::LogRow>& rows = *entry->commandLog;
    // Only the visible rows are formatted; a long log stays cheap per frame.
    ImGuiListClipper clipper;
    clipper.Begin(static_cast<int>(rows.size()));
    while (clipper.Step())
        for (int i = clipper.DisplayStart; i < clipper.DisplayEnd; ++i)
        {
            const Summary::LogRow& row = rows[static_cast<size_t>(i)];
            ImGui::TableNextRow();
            ImGui::TableNextColumn();
            // The stored rows keep the raw time; the runtime text is worked out at drawing from
            // the entry's start of the valid window.
            ImGui::TextUnformatted(Summary::runtimeText(row.time, entry->validTimeStart).c_str());
            ImGui::TableNextColumn();
            ImGui::TextUnformatted(row.command ? "COMMAND" : "RESPONSE");
            ImGui::TableNextColumn();
            // TextUnformatted does not wrap by itself; position 0 wraps the long hex text at the
            // right edge of the column.
            ImGui::PushTextWrapPos(0.0f);
            ImGui::TextUnformatted(Summary::packetHex(*row.packet).c_str());
            ImGui::PopTextWrapPos();
        }
    ImGui::EndTable();
}

} // namespace View
