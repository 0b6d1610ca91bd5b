// The coloured log of a device's raw traffic: bytes in hexadecimal or as
// text, whole packets in hexadecimal with their parts coloured, and packets
// decoded into field and parameter names with values. Bytes and packets
// arrive on the device thread, the log is drawn on the frame thread; the
// display's mutex keeps the two apart.
#pragma once

#include "app/norv_definitions.h"
#include "protocol/norv_field.h"
#include "protocol/norv_packet.h"
#include "widgets/toolkit/colored_text_log.h"

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <mutex>

namespace Widget {

// Palette indices of the display.
enum PacketDisplayColor : uint8_t {
    PD_INCOMING = 2,
    PD_OUTGOING = 3,
    PD_DESCRIPTOR = 5,
    PD_PAYLOAD = 6,
    PD_ACK = 7,
    PD_NACK = 8, // also "<NA>" and "<Error>"
    PD_NAME = 9,
};

class PacketDisplay
{
public:
    PacketDisplay();

    void clear();
    // Frame thread: the option check boxes, "Clear" and the log.
    void draw();

    // Any thread.
    void printBytes(const uint8_t* bytes, size_t count, bool outgoing);
    void printPacket(const norv::PacketView& packet, bool outgoing);

    ColoredTextLog log;
    std::mutex     mutex; // guards log

    // Written by the check boxes, read on the device thread.
    std::atomic<bool> show_ascii{false};
    std::atomic<bool> show_bytes{false};
    std::atomic<bool> show_packets{true};
    std::atomic<bool> decode{false};
    std::atomic<bool> no_data_packets{false};
    std::atomic<bool> rx_only{false};
};

void initPacketDisplayColors(ColoredTextLog& log);

// The three writers below do not lock: callers hold the display's mutex.
void appendPacketToLog(ColoredTextLog& log, const norv::PacketView& packet, bool outgoing);
void appendDecodedPacketToLog(ColoredTextLog& log, const norv::PacketView& packet, bool outgoing);
// The parameters of one field or nested struct, starting at *offset of the
// field's payload; *offset ends at least past the last value decoded.
void appendDecodedFieldToLog(ColoredTextLog& log, bool outgoing, const Utility::NorvDefinitions::StructInfo& info,
                             const norv::FieldView& field, unsigned* offset,
                             Utility::NorvDefinitions::FuncBits funcBits);

} // namespace Widget
