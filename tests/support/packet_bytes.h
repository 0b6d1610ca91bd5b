// Packets as bytes for tests, framed here rather than by the codec under
// test: 75 65, set, payload length, payload, then the two running sums
// A and B over everything before them.
#pragma once

#include <cstdint>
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

} // namespace tltest
