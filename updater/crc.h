// CRC engines of the firmware images and the GNSS receiver link. Each takes
// (bytes, length, start value) and returns the final register without any
// final XOR, so callers chain calls and apply their own complement.
#pragma once

#include <cstddef>
#include <cstdint>

namespace norv {

// CRC-16, polynomial 0x1021, MSB first; with start 0 this is CRC-16/XMODEM.
uint16_t crc16_0x1021(const uint8_t* data, size_t length, uint16_t start);

// CRC-32, polynomial 0x04C11DB7, MSB first, bit by bit. Start 0xFFFFFFFF and
// a final complement give CRC-32/BZIP2 (the firmware application CRC).
uint32_t crc32_0x04C11DB7_ntbl(const uint8_t* data, size_t length, uint32_t start);
// The same CRC, table-driven (the sliced engine below).
uint32_t crc32_0x04C11DB7_tbl(const uint8_t* data, size_t length, uint32_t start);
// The same CRC again, eight bytes per step (slicing-by-8): images are megabytes
// and the bitwise engine runs at a few hundred MB/s at best.
uint32_t crc32_0x04C11DB7_fast(const uint8_t* data, size_t length, uint32_t start);

// Reflected CRC-32 (polynomial 0xEDB88320), computed by zlib; start
// 0xFFFFFFFF and a final complement give the standard CRC-32.
uint32_t crc32_0xEDB88320_tbl(const uint8_t* data, size_t length, uint32_t start);

// CRC-24Q, polynomial 0x864CFB, MSB first, register kept to 24 bits.
uint32_t crc24q(const uint8_t* data, size_t length, uint32_t start);

} // namespace norv
