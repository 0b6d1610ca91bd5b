// A large recording for loads that must take a while: sensor packets of 20
// bytes, each a shared GPS timestamp, written in 1 MiB blocks.
#pragma once

#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

namespace tltest {

inline std::string largeRecording(const std::string& path, size_t megabytes)
{
    std::vector<uint8_t> packet = {0x75, 0x65, 0x80, 14, 14, 0xD3};
    for (int i = 0; i < 12; ++i)
        packet.push_back(i == 11 ? 3 : 0); // tow 0, week 0, flags 3
    uint8_t a = 0, b = 0;
    for (uint8_t byte : packet)
    {
        a = uint8_t(a + byte);
        b = uint8_t(b + a);
    }
    packet.push_back(a);
    packet.push_back(b);
    std::string block;
    while (block.size() < (1u << 20))
        block.append(packet.begin(), packet.end());
    std::ofstream out(path, std::ios::binary);
    for (size_t i = 0; i < megabytes; ++i)
        out.write(block.data(), std::streamsize(block.size()));
    return path;
}

} // namespace tltest
