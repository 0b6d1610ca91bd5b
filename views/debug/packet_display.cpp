/*
 * Writes device traffic into a coloured text log as raw bytes, ASCII, hexadecimal packets or
 * decoded field values. Atomic flags, switched by the checkboxes in PacketDisplay::draw, choose
 * which of these are written. printBytes logs a byte run and searches outgoing ones for packets,
 * which it passes to printPacket; that calls the two packet formatters. The decoder looks up the
 * descriptor definitions and walks a field's parameters recursively. A mutex guards the log, so it
 * can be filled on one thread while another draws it.
 */
#include "views/debug/packet_display.h"

#include "app/metadata_lookup.h"
#include "app/state.h"
#include "app/text_format.h"
#include "app/ui-style/font_manager.h"
#include "app/ui-style/placement.h"
#include "app/ui-style/theme.h"
#include "protocol/norv_result.h"
#include "widgets/toolkit/item_locator.h"
#include "widgets/toolkit/controls.h"

#include <imgui.h>

#include <algorithm>
#include <cstring>

namespace Widget {

namespace {

using Defs = Utility::NorvDefinitions;

// Nested struct definitions deeper than this are not followed (a cyclic
// definition would otherwise recurse without end).
constexpr int MAX_STRUCT_DEPTH = 8;

uint8_t directionColor(bool outgoing) { return outgoing ? PD_OUTGOING : PD_INCOMING; }

// Bytes as upper-case hexadecimal, a blank between two bytes and `gap`
// blanks before the first (two part a packet's fields); formatted here rather
// than per byte through printf (every byte of traffic comes this way).
void appendHex(ColoredTextLog& log, uint8_t color, const uint8_t* bytes, size_t count, int gap = 0)
{
    static const char DIGITS[] = "0123456789ABCDEF";
    char   text[513];
    size_t n = 0;
    // The gap is written without a bounds check, so it must stay far below the buffer size;
    // callers here pass at most 2. With no bytes to print the gap is left out as well.
    for (; gap > 0 && count > 0; --gap)
        text[n++] = ' ';
    for (size_t i = 0; i < count; ++i)
    {
        // A byte takes up to three characters, so the buffer is flushed when fewer remain. Without
        // a gap that happens after 171 bytes, which fill 2 + 170 * 3 = 512 characters. The blank
        // depends on i, not n, so it is kept across a flush.
        if (n + 3 > sizeof(text))
        {
            log.append(color, text, text + n);
            n = 0;
        }
        if (i > 0)
            text[n++] = ' ';
        text[n++] = DIGITS[bytes[i] >> 4];
        text[n++] = DIGITS[bytes[i] & 0x0F];
    }
    log.append(color, text, text + n);
}

void appendText(ColoredTextLog& log, uint8_t color, const char* text)
{
    log.append(color, text, text + std::strlen(text));
}

bool isAck(const norv::FieldView& field)
{
    // The length test is what lets callers read payload()[1], the result code, without checking
    // again.
    return field.isCommand() && field.fieldDescriptor() == NORV_REPLY_FIELD_DESCRIPTOR && field.payloadLength() == 2;
}

void appendBasicValue(ColoredTextLog& log, uint8_t c, Defs::Type::Kind kind, uint64_t v)
{
    switch (kind)
    {
    case Defs::Type::Bool: appendText(log, c, v ? "true" : "false"); break;
    case Defs::Type::U8:
    case Defs::Type::U16:
    case Defs::Type::U32: log.appendFormatted(c, "%u", static_cast<unsigned>(v)); break;
    case Defs::Type::S8:
    case Defs::Type::S16:
    // The narrowing keeps the low 32 bits, so a sign-extended 0xFFFFFFFFFFFFFFFE prints as -2.
    case Defs::Type::S32: log.appendFormatted(c, "%i", static_cast<int>(static_cast<int64_t>(v))); break;
    case Defs::Type::U64: log.appendFormatted(c, "%lu", static_cast<unsigned long>(v)); break;
    case Defs::Type::S64: log.appendFormatted(c, "%li", static_cast<long>(v)); break;
    case Defs::Type::Float:
    {
        // The float's bits sit in the low four bytes of the slot and are copied, not converted:
        // 0x3F800000 prints as 1.000000.
        const uint32_t bits = static_cast<uint32_t>(v);
        float f;
        std::memcpy(&f, &bits, sizeof f);
        log.appendFormatted(c, "%3.6f", static_cast<double>(f));
        break;
    }
    case Defs::Type::Double:
    {
        double d;
        std::memcpy(&d, &v, sizeof d);
        log.appendFormatted(c, "%3.10f", d);
        break;
    }
    default: break;
    }
}

void appendBits(ColoredTextLog& log, uint8_t c, const Defs::BitfieldInfo& info, uint64_t v)
{
    bool first = true;
    for (const auto& entry : info.entries)
    {
        const uint64_t bits = v & entry.mask;
        if (bits == 0)
            continue;
        if (!first)
            appendText(log, c, ",");
        first = false;
        // No more than one set bit prints the name alone; several print the name with the value
        // shifted down to bit 0. A mask of 0x0C with both bits set gives name<3>. The mask cannot
        // be zero here, as __builtin_ctzll requires, because bits is not.
        if ((bits & (bits - 1)) == 0)
            appendText(log, c, entry.name.c_str());
        else
            log.appendFormatted(c, "%s<%ld>", entry.name.c_str(),
                                static_cast<long>(bits >> __builtin_ctzll(entry.mask)));
    }
}

// Decodes one struct that starts at *offset in the field's payload. Parameter offsets count from
// that start. On return *offset is the furthest position reached, capped at 0xFFFF, and the caller
// uses it to step to the next struct of an array.
void decodeStruct(ColoredTextLog& log, bool outgoing, const Defs::StructInfo& info, const norv::FieldView& field,
                  unsigned* offset, Defs::FuncBits funcBits, int depth)
{
    const uint8_t  c = directionColor(outgoing);
    const uint8_t* P = field.payload();
    // A null payload counts as length 0, so the bounds checks below also keep P from being read.
    const size_t   len = P ? field.payloadLength() : 0;
    const unsigned base = *offset;
    const auto&    params = info.parameters;

    unsigned s = 0;
    if (funcBits != 0)
    {
        if (params.empty())
            return;
        // With function bits, the struct's first byte is the function selector. Values outside 1
        // to 5, or a missing byte, give 0, which turns off the skipping of parameters below.
        if (base < len)
            s = P[base];
        if (s < 1 || s > 5)
            s = 0;
    }
    if (params.empty())
        return;

    for (size_t k = 0; k < params.size(); ++k)
    {
        const Defs::ParameterInfo& p = params[k];
        if (k > 0)
        {
            // A parameter is left out only if the selected function does not use it and the
            // payload ends before it. Selector 2 tests bit 1 of functions; bytes that are present
            // are decoded whatever the selector. The first parameter is not tested, since it holds
            // the selector.
            if (s != 0 && !(p.functions & (1u << (s - 1))) && base + p.offset >= len)
                continue;
            appendText(log, PD_NAME, ", ");
        }
        log.appendFormatted(c, "%s=", p.name.c_str());

        const bool single = p.count == 1;
        bool       toEnd = false;
        size_t     number = p.count;
        if (!single)
        {
            appendText(log, PD_NAME, "[");
            if (p.count == 0)
            {
                // A count of 0 means a variable length, taken from the single byte at the counter
                // parameter's offset. With a counter of 3 at offset 0 and U16 values from offset
                // 1, the elements lie at 1, 3 and 5. Without a readable counter, elements are
                // decoded up to the payload's end.
                const size_t counterAt = p.counterIndex < params.size() ? base + params[p.counterIndex].offset : len;
                if (counterAt < len)
                    number = P[counterAt];
                else
                    toEnd = true;
            }
        }

        size_t pos = base + p.offset;
        size_t written = 0;
        while (toEnd ? pos < len : written < number)
        {
            if (written > 0)
                appendText(log, PD_NAME, ", ");
            // Structs of a fixed count past the payload's end would be
            // decoded to nothing, count times over at every level.
            if (!single && p.type == Defs::Type::Struct && pos >= len)
            {
                appendText(log, PD_NACK, "<NA>");
                break;
            }
            const size_t before = pos;
            if (Defs::Type::isBasic(p.type))
            {
                const auto value = Defs::Type::extractBasicType(p.type, P, len, pos);
                if (value.second)
                    appendBasicValue(log, c, p.type, value.first);
                else
                    appendText(log, PD_NACK, "<NA>");
                // The position advances even when the value could not be read, so a fixed count of
                // 3 past the end prints <NA> three times.
                pos += p.size();
            }
            else if (p.type == Defs::Type::Enum && p.enumInfo)
            {
                const auto value = Defs::Type::extractBasicType(p.enumInfo->type, P, len, pos);
                if (!value.second)
                    appendText(log, PD_NACK, "<Error>");
                else if (const char* name = p.enumInfo->nameForValue(value.first))
                    appendText(log, c, name);
                else
                    log.appendFormatted(c, "Unknown<%0lX>", static_cast<unsigned long>(value.first));
                pos += Defs::Type::basicSize(p.enumInfo->type);
            }
            else if (p.type == Defs::Type::Bitfield && p.bitfieldInfo)
            {
                const auto value = Defs::Type::extractBasicType(p.bitfieldInfo->type, P, len, pos);
                if (value.second)
                    appendBits(log, c, *p.bitfieldInfo, value.first);
                else
                    appendText(log, PD_NACK, "<Error>");
                pos += Defs::Type::basicSize(p.bitfieldInfo->type);
            }
            else if (p.type == Defs::Type::Struct && p.structInfo && depth < MAX_STRUCT_DEPTH)
            {
                // Nested structs get no function bits, so the selector applies to the outermost
                // level alone. Beyond the depth limit no branch matches, pos stays where it was
                // and the check below ends the loop.
                unsigned nested = static_cast<unsigned>(pos);
                decodeStruct(log, outgoing, *p.structInfo, field, &nested, 0, depth + 1);
                pos = nested;
            }
            ++written;
            // An element that takes no bytes would never reach the end, and
            // repeats itself in a fixed count.
            if (pos == before)
                break;
        }

        if (!single)
            appendText(log, PD_NAME, "]");
        *offset = std::max<unsigned>(*offset, static_cast<unsigned>(std::min<size_t>(pos, 0xFFFFu)));
    }
}

} // namespace

void initPacketDisplayColors(ColoredTextLog& log)
{
    // Rows are in palette order: a row's index is the colour number that the append calls pass.
    // ImGui takes components from 0 to 1, hence the division by 255.
    static const uint8_t RGB[10][3] = {
        {255, 255, 255}, {191, 191, 191}, {127, 127, 159}, {159, 127, 127}, {127, 127, 127},
        {255, 255, 15},  {191, 191, 191}, {7, 127, 7},     {127, 7, 7},     {127, 255, 127},
    };
    for (size_t i = 0; i < 10; ++i)
        log.palette()[i] = ImVec4(RGB[i][0] / 255.0f, RGB[i][1] / 255.0f, RGB[i][2] / 255.0f, 1.0f);
}

void appendPacketToLog(ColoredTextLog& log, const norv::PacketView& packet, bool outgoing)
{
    const uint8_t c = directionColor(outgoing);
    log.newLine();
    if (!packet.isSane())
    {
        // Not a whole packet: its bytes as they are.
        appendHex(log, c, packet.data(), packet.data() ? packet.bufferSize() : 0);
        return;
    }
    const uint8_t* bytes = packet.data();
    // An estimate: two digits and a blank per byte, plus 20 for the wider gaps between fields. A
    // 10-byte packet reserves 50 characters.
    log.reserve(3 * size_t(packet.totalLength()) + 20);
    appendHex(log, c, bytes, 2);
    appendHex(log, PD_DESCRIPTOR, bytes + 2, 1, 1);
    appendHex(log, c, bytes + 3, 1, 1);
    for (const norv::FieldView& field : packet)
    {
        // The length byte on the wire also counts itself and the descriptor, so a payload of 4
        // bytes shows as 06.
        const uint8_t length = uint8_t(field.payloadLength() + 2);
        const uint8_t descriptor = field.fieldDescriptor();
        appendHex(log, c, &length, 1, 2);
        appendHex(log, PD_DESCRIPTOR, &descriptor, 1, 1);
        if (isAck(field))
            appendHex(log, field.payload()[1] == 0 ? PD_ACK : PD_NACK, field.payload(), 2, 1);
        else
            appendHex(log, PD_PAYLOAD, field.payload(), field.payloadLength(), 1);
    }
    const uint16_t checksum = packet.checksumValue();
    // Split high byte first, so a checksum of 0x1234 shows as 12 34.
    const uint8_t  sum[2] = {uint8_t(checksum >> 8), uint8_t(checksum)};
    appendHex(log, c, sum, 2, 2);
}

void appendDecodedPacketToLog(ColoredTextLog& log, const norv::PacketView& packet, bool outgoing)
{
    const uint8_t c = directionColor(outgoing);
    log.newLine();
    if (!packet.isSane())
        return;
    const uint8_t           set = packet.descriptorSet();
    const Defs&             defs = Application::getNorvDefinitions();
    const auto*             setInfo = defs.findDescriptorSet(set);
    // Data packets may carry fields of the shared set beside their own, so both sets are looked up
    // once, ahead of the field loop.
    const auto*             shared = packet.isData() ? defs.findDescriptorSet(Defs::SHARED_DATA_SET) : nullptr;
    if (!setInfo || !Utility::findDescriptorSet(set))
    {
        log.appendFormatted(c, "Unknown Descriptor Set 0x%02X", set);
        return;
    }
    appendText(log, PD_NAME, Utility::setDisplayName(setInfo->name.c_str()).c_str());
    appendText(log, c, ":");

    size_t i = 0;
    for (const norv::FieldView& field : packet)
    {
        if (i++ > 0)
            appendText(log, PD_NAME, ",");
        const uint8_t descriptor = field.fieldDescriptor();
        if (!Utility::findField(set, descriptor))
        {
            log.appendFormatted(c, " Unknown Field 0x%02X", descriptor);
            continue;
        }
        // Tested before the definition lookup: a reply shows the name of its result code in place
        // of parameters.
        if (isAck(field))
        {
            const uint8_t code = field.payload()[1];
            log.appendFormatted(code == 0 ? PD_ACK : PD_NACK, " %s", norv_cmd_result_to_string(static_cast<norv_cmd_result>(code)));
            continue;
        }
        // In a data packet a shared descriptor takes its definition from the shared set, whatever
        // the packet's own set is.
        const Defs::FieldInfo* info = (packet.isData() && shared && norv_is_shared_data_field_descriptor(descriptor))
                                          ? shared->findField(descriptor)
                                          : setInfo->findField(descriptor);
        if (!info)
            continue;
        appendText(log, PD_NAME, " ");
        appendText(log, PD_NAME, info->name.c_str());
        if (!info->parameters.empty())
        {
            appendText(log, PD_NAME, "{");
            // Offsets count from the start of this field's payload, so they begin at 0 again for
            // the next field.
            unsigned offset = 0;
            appendDecodedFieldToLog(log, outgoing, *info, field, &offset, info->functions);
            appendText(log, PD_NAME, "}");
        }
    }
}

void appendDecodedFieldToLog(ColoredTextLog& log, bool outgoing, const Defs::StructInfo& info,
                             const norv::FieldView& field, unsigned* offset, Defs::FuncBits funcBits)
{
    // Starts the recursion at depth 0. A null offset decodes nothing, since the decoder reads and
    // writes through it.
    if (offset)
        decodeStruct(log, outgoing, info, field, offset, funcBits, 0);
}

PacketDisplay::PacketDisplay()
{
    initPacketDisplayColors(log);
    log.clear();
}

void PacketDisplay::clear()
{
    std::lock_guard<std::mutex> lock(mutex);
    log.clear();
}

void PacketDisplay::printBytes(const uint8_t* bytes, size_t count, bool outgoing)
{
    if (!bytes || count == 0 || (rx_only.load(std::memory_order_relaxed) && outgoing))
        return;
    const uint8_t c = directionColor(outgoing);
    if (show_bytes.load(std::memory_order_relaxed))
    {
        // The lock covers this one line and is released before the packet search, because
        // printPacket takes the same mutex, and a std::mutex must not be locked twice by one
        // thread.
        std::lock_guard<std::mutex> lock(mutex);
        log.newLine();
        appendHex(log, c, bytes, count);
    }
    if (show_ascii.load(std::memory_order_relaxed))
    {
        std::lock_guard<std::mutex> lock(mutex);
        log.newLine();
        log.append(c, reinterpret_cast<const char*>(bytes), reinterpret_cast<const char*>(bytes) + count);
    }
    // Incoming packets come whole from the device's parser.
    if (!outgoing || !(show_packets.load(std::memory_order_relaxed) || decode.load(std::memory_order_relaxed)))
        return;
    size_t i = 0;
    // Fewer than 7 remaining bytes are not searched, which also keeps the read of bytes[i + 1]
    // inside the buffer.
    while (count - i > 6)
    {
        if (bytes[i] == NORV_SYNC1 && bytes[i + 1] == NORV_SYNC2)
        {
            const norv::PacketView packet(bytes + i, std::min<size_t>(count - i, NORV_PACKET_LENGTH_MAX));
            // The two sync bytes can also occur by chance, so the whole packet has to be valid. If
            // it is not, the search moves on by one byte; if it is, it jumps past the packet, so
            // sync bytes within its payload start no second match.
            if (packet.isValid())
            {
                printPacket(packet, true);
                i += packet.totalLength();
                continue;
            }
        }
        ++i;
    }
}

void PacketDisplay::printPacket(const norv::PacketView& packet, bool outgoing)
{
    if (rx_only.load(std::memory_order_relaxed) && outgoing)
        return;
    // Whether it is a data packet is asked only of a sane one, so a malformed packet is still
    // shown with "No Data Pkts" on.
    if (no_data_packets.load(std::memory_order_relaxed) && packet.isSane() && packet.isData())
        return;
    const bool packets = show_packets.load(std::memory_order_relaxed);
    const bool decoded = decode.load(std::memory_order_relaxed);
    if (!packets && !decoded)
        return;
    // One lock spans both lines, which keeps a packet's bytes and its decoded text together when
    // several threads print.
    std::lock_guard<std::mutex> lock(mutex);
    if (packets)
        appendPacketToLog(log, packet, outgoing);
    if (decoded)
        appendDecodedPacketToLog(log, packet, outgoing);
}

void PacketDisplay::draw()
{
    ImGui::PushStyleColor(ImGuiCol_Text, ImVec4(0, 0, 0, 1));
    // Kept before the cursor is lowered to centre the checkboxes, so that "Clear" can start at the
    // top of the row.
    const float rowY = ImGui::GetCursorPosY();
    setCursorToCenterTextY("A", 40.0f);

    struct Option
    {
        const char*        label;
        std::atomic<bool>* flag;
    };
    const Option options[] = {{"Ascii", &show_ascii},        {"Bytes", &show_bytes},
                              {"Packets", &show_packets},    {"Decode", &decode},
                              {"No Data Pkts", &no_data_packets}, {"Rx Only", &rx_only}};
    for (size_t i = 0; i < sizeof(options) / sizeof(options[0]); ++i)
    {
        if (i > 0)
            ImGui::SameLine();
        // The checkbox needs a plain bool to edit, so it works on a copy that is stored back only
        // after a click.
        bool value = options[i].flag->load();
        if (checkbox(options[i].label, &value))
            options[i].flag->store(value);
        View::noteItem(options[i].label);
    }

    {
        // Held through both the button and the drawing, so printing threads wait until the log is
        // drawn. "Clear" therefore calls log.clear() directly: PacketDisplay::clear would lock the
        // mutex again.
        std::lock_guard<std::mutex> lock(mutex);
        ImGui::SameLine();
        const float right = ImGui::GetWindowContentRegionMax().x;
        // Right-aligned to the 100-pixel button, but not left of the last checkbox: a right edge
        // of 900 puts it at 800 unless the cursor is already further along.
        ImGui::SetCursorPos(ImVec2(std::max(ImGui::GetCursorPosX(), right - 100.0f), rowY));
        const ImVec2 padding = ImGui::GetStyle().FramePadding;
        theme()[Application::Theme::BUTTON_SMALL].push();
        ImGui::PushStyleVar(ImGuiStyleVar_FramePadding, padding);
        if (ImGui::Button("Clear", ImVec2(100, 40)))
            log.clear();
        ImGui::PopStyleVar();
        theme()[Application::Theme::BUTTON_SMALL].pop();
        View::noteItem("Clear");

        auto font = Application::FontManager::useFont(Application::FontManager::MONO_FAMILY,
                                                      Application::FontManager::Size20);
        log.draw("Log", ImVec2(-1, -1));
    }
    ImGui::PopStyleColor();
}

} // namespace Widget
