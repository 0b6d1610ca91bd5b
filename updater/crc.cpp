#include "updater/crc.h"

#include <array>

#include <zlib.h>

namespace norv {
namespace {

constexpr std::array<uint32_t, 256> makeCrc24Table()
{
    std::array<uint32_t, 256> table{};
    for(uint32_t i = 0; i < 256; ++i)
    {
        uint32_t r = i << 16;
        for(int bit = 0; bit < 8; ++bit)
        {
            r <<= 1;
            if(r & 0x1000000)
                r ^= 0x864CFB;
        }
        table[i] = r & 0xFFFFFF;
    }
    return table;
}

using SlicedTables = std::array<std::array<uint32_t, 256>, 8>;

constexpr SlicedTables makeSlicedMsbTables(uint32_t polynomial)
{
    SlicedTables t{};
    for(uint32_t i = 0; i < 256; ++i)
    {
        uint32_t r = i << 24;
        for(int bit = 0; bit < 8; ++bit)
            r = (r & 0x80000000u) ? (r << 1) ^ polynomial : r << 1;
        t[0][i] = r;
    }
    for(size_t k = 1; k < 8; ++k)
        for(uint32_t i = 0; i < 256; ++i)
            t[k][i] = (t[k - 1][i] << 8) ^ t[0][t[k - 1][i] >> 24];
    return t;
}

constexpr SlicedTables CRC32_MSB_TABLES = makeSlicedMsbTables(0x04C11DB7);

constexpr std::array<uint32_t, 256> CRC24Q_TABLE = makeCrc24Table();

static_assert(CRC24Q_TABLE[1] == 0x864CFB && CRC24Q_TABLE[3] == 0x0C99F6);

} // namespace

uint16_t crc16_0x1021(const uint8_t* data, size_t length, uint16_t start)
{
    uint16_t crc = start;
    for(size_t i = 0; i < length; ++i)
    {
        crc ^= uint16_t(data[i]) << 8;
        for(int bit = 0; bit < 8; ++bit)
            crc = (crc & 0x8000) ? uint16_t((crc << 1) ^ 0x1021) : uint16_t(crc << 1);
    }
    return crc;
}

uint32_t crc32_0x04C11DB7_ntbl(const uint8_t* data, size_t length, uint32_t start)
{
    uint32_t crc = start;
    for(size_t i = 0; i < length; ++i)
    {
        crc ^= uint32_t(data[i]) << 24;
        for(int bit = 0; bit < 8; ++bit)
            crc = (crc & 0x80000000u) ? (crc << 1) ^ 0x04C11DB7u : crc << 1;
    }
    return crc;
}

uint32_t crc32_0x04C11DB7_tbl(const uint8_t* data, size_t length, uint32_t start)
{
    return crc32_0x04C11DB7_fast(data, length, start);
}

uint32_t crc32_0x04C11DB7_fast(const uint8_t* data, size_t length, uint32_t start)
{
    const SlicedTables& t   = CRC32_MSB_TABLES;
    uint32_t            crc = start;
    size_t              i   = 0;
    for(; i + 8 <= length; i += 8)
    {
        const uint8_t* p = data + i;
        crc ^= uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | p[3];
        crc = t[7][crc >> 24] ^ t[6][(crc >> 16) & 0xFF] ^ t[5][(crc >> 8) & 0xFF] ^ t[4][crc & 0xFF] ^
              t[3][p[4]] ^ t[2][p[5]] ^ t[1][p[6]] ^ t[0][p[7]];
    }
    for(; i < length; ++i)
        crc = (crc << 8) ^ t[0][(crc >> 24) ^ data[i]];
    return crc;
}

uint32_t crc32_0xEDB88320_tbl(const uint8_t* data, size_t length, uint32_t start)
{
    // zlib complements the register going in and coming out; ours is the raw register.
    return ~uint32_t(crc32_z(~start & 0xFFFFFFFFu, data, length));
}

uint32_t crc24q(const uint8_t* data, size_t length, uint32_t start)
{
    uint32_t crc = start & 0xFFFFFF;
    for(size_t i = 0; i < length; ++i)
        crc = ((crc << 8) & 0xFFFFFF) ^ CRC24Q_TABLE[((crc >> 16) ^ data[i]) & 0xFF];
    return crc;
}

} // namespace norv
