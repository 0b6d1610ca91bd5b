// A large recording for loads that must take a while: sensor packets of 20
// bytes, each a shared GPS timestamp, written in 1 MiB blocks.
#pragma once

#include "support/packet_bytes.h"

#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

namespace tltest {

inline std::string largeRecording(const std::string& path, size_t megabytes)
{
    // One shared GPS timestamp field: tow 0, week 0, flags 3.
    std::vector<uint8_t> field = {14, 0xD3};
    field.resize(14);
    field.back() = 3;
    const std::vector<uint8_t> packet = packetBytes(0x80, field);
    std::string block;
    while (block.size() < (1u << 20))
        block.append(packet.begin(), packet.end());
    std::ofstream out(path, std::ios::binary);
    for (size_t i = 0; i < megabytes; ++i)
        out.write(block.data(), std::streamsize(block.size()));
    return path;
}

} // namespace tltest
