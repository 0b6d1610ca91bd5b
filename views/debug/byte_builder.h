// Free-form bytes or text written to a device as they are, without packet
// framing; one "Send" per entry.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace Device {
class NorvDevice;
}

namespace Widget {

class ByteBuilder
{
public:
    struct Entry
    {
        int                  kind = 0; // 0 bytes, 1 text
        std::string          text;     // the text, or the bytes' hexadecimal text
        std::vector<uint8_t> bytes;    // bytes entries only
    };

    ByteBuilder() { addEntry(); }

    // A blank bytes entry for an empty list, else a copy of the last one.
    void addEntry();
    // True when an entry's text or bytes were edited this frame.
    bool draw(Device::NorvDevice* device);

    // What "Send" writes for an entry: its bytes, or its characters with no
    // terminator and no line ending.
    static std::vector<uint8_t> outgoingBytes(const Entry& entry);
    // Another kind empties the entry.
    static void setKind(Entry& entry, int kind);

    std::vector<Entry> entries;
};

} // namespace Widget
