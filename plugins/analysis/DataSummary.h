// What the "Data Summary" and "Commands/Responses" tabs show for a recording,
// worked out apart from drawing: the rows of each table and the command log
// in time order.
#pragma once

#include "recording/norv_data.h"

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace View::Summary {

struct Row
{
    std::string              label;
    std::vector<std::string> lines; // one or more lines of the value cell
    bool                     missing = false; // "None!" in red
};

struct Section
{
    std::string      heading; // empty for the file table
    std::string      table;
    float            labelWidth = 250.0f;
    std::vector<Row> rows;
};

// Absolute GPS seconds as local or UTC calendar time, fixed 18 leap seconds.
std::string gpsTimeText(double time, bool utc);

// Heading of the section that names the recorded fields no plot shows.
extern const char NOT_PLOTTED[];

// Valid packets per descriptor set of the file, from byte `from` on (after a
// configuration blob), framed as the reader frames them. Read only when the
// model kept some packets nowhere (data sets no section counts); empty when
// it did not or the file cannot be read. `between` (may be empty) runs
// before each block read; a stop it throws ends the read.
std::map<uint8_t, uint64_t> unkeptSetPackets(const NORV_Data& model, const std::function<void()>& between = {});

// "File Summary" first, then the packet sections that have packets, then
// (when there are any) the recorded fields no plot shows, a row each, and
// the sets no section counts, a row each from `setPackets` (the packets of
// such sets it does not name in one row together).
std::vector<Section> dataSummary(const NORV_Data& model, double validTimeStart, double validTimeEnd,
                                 const std::map<uint8_t, uint64_t>& setPackets = {});

struct LogRow
{
    double                           time;
    bool                             command;
    const norv::SizedPacketBuf<262>* packet;
};

// Commands and responses merged in time order; a command goes first at equal times.
std::vector<LogRow> commandLog(const NORV_Data& model);
// Seconds since the window start, wrapped to a week; -1 when before it.
std::string runtimeText(double time, double validTimeStart);
// The packet's bytes as "%02X " each.
std::string packetHex(const norv::PacketView& packet);

} // namespace View::Summary
