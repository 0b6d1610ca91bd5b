/*
 * Checks the header of a firmware image and the application it describes, both against the buffer
 * that holds them. readFirmwareHeader copies the bytes into the record and runs the header check
 * over the source; the application check then works from the lengths and offset in that record, so
 * the record has to be filled first.
 */
#include "updater/firmware_header.h"

#include "updater/crc.h"

#include <cstring>

namespace norv {

void FirmwareHeader::reset()
{
    std::memset(static_cast<void*>(this), 0, sizeof(*this));
    syncByte1    = 0xFF;
    headerLength = SIZE;
    reserved24   = 0xFFFFFF00;
}

bool FirmwareHeader::is_header_info_valid(size_t available, const uint8_t* source) const
{
    // Without a source the record itself is read, so available is cut to 192 and a longer
    // headerLength fails below instead of reading past the record.
    if(!source)
    {
        source    = bytes();
        available = available < SIZE ? available : SIZE;
    }
    if(syncByte0 != 0x00 || (syncByte0 ^ syncByte1) != 0xFF)
        return false;
    if(headerFlags & 0x70)
        return false;
    if(headerLength < SIZE || headerLength > 0xFFFE)
        return false;
    if(available < headerLength)
        return false;
    return crc16_0x1021(source + 4, headerLength - 4u, 0) == headerCrc;
}

bool FirmwareHeader::compute_application_crc(const uint8_t* image, size_t length, uint32_t& crc) const
{
    // 64-bit sums: no header value can wrap around the checks.
    const uint64_t size = length;
    const uint64_t hlen = headerLength;
    const uint64_t alen = appLength;
    if(hlen > size || alen > size)
        return false;
    uint32_t r = 0xFFFFFFFF;
    if(appOffset >= 0)
    {
        const uint64_t start = uint64_t(appOffset);
        if(start < hlen || start + alen > size)
            return false;
        r = crc32_0x04C11DB7_fast(image + start, size_t(alen), r);
    }
    else
    {
        // With appOffset -512, appLength 2000 and a 192-byte header, the CRC covers bytes 0 to 511
        // and then 704 to 2191, so the image needs at least 2192 bytes.
        const uint64_t n = uint64_t(-int64_t(appOffset)); // where the header sits
        if(n < alen)
        {
            // Header inside the application: its bytes are skipped.
            if(size - hlen < alen)
                return false;
            r = crc32_0x04C11DB7_fast(image, size_t(n), r);
            r = crc32_0x04C11DB7_fast(image + n + hlen, size_t(alen - n), r);
        }
        else
        {
            if(n + hlen > size)
                return false;
            r = crc32_0x04C11DB7_fast(image, size_t(alen), r);
        }
    }
    crc = ~r;
    return true;
}

bool FirmwareHeader::is_application_valid(const uint8_t* image, size_t length) const
{
    if(appOffset == -1 || (appOffset >= 0 && uint32_t(appOffset) < headerLength) || appLength > length)
        return false;
    uint32_t crc = 0;
    return compute_application_crc(image, length, crc) && crc == appCrc;
}

bool readFirmwareHeader(const uint8_t* buffer, size_t length, FirmwareHeader& header, size_t offset)
{
    // The first test keeps the subtraction from wrapping when offset lies beyond the buffer.
    if(offset > length || length - offset < FirmwareHeader::SIZE)
        return false;
    std::memcpy(static_cast<void*>(&header), buffer + offset, FirmwareHeader::SIZE);
    return header.is_header_info_valid(length - offset, buffer + offset);
}

} // namespace norv
