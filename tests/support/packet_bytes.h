// Packets as bytes for tests, framed here rather than by the codec under
// test: 75 65, set, payload length, payload, then the two running sums
// A and B over everything before them; and bytes as the hex text the
// emulator's control commands take.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace tltest {

inline std::vector<uint8_t> packetBytes(uint8_t set, const std::vector<uint8_t>& payload)
{
    std::vector<uint8_t> p = {0x75, 0x65, set, uint8_t(payload.size())};
    p.insert(p.end(), payload.begin(), payload.end());
    uint8_t a = 0, b = 0;
    for (uint8_t byte : p)
    {
        a = uint8_t(a + byte);
        b = uint8_t(b + a);
    }
    p.push_back(a);
    p.push_back(b);
    return p;
}

inline std::string toHex(const uint8_t* data, size_t size)
{
    std::string out;
    char two[3];
    for (size_t i = 0; i < size; ++i)
    {
        std::snprintf(two, sizeof two, "%02X", data[i]);
        out += two;
    }
    return out;
}

inline std::string toHex(const std::vector<uint8_t>& bytes)
{
    return toHex(bytes.data(), bytes.size());
}

} // namespace tltest
