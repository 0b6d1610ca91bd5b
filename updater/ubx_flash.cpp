/*
 * Works out how a flash chip is divided into sectors and puts a FIS record into a firmware image.
 * The division comes either from a record polled from the receiver, read by the two sector
 * getters, or from a text table, where GetFlashOrganisation picks the built-in text or a file and
 * parseFlashOrganisation turns the matching line into a FlashBlockList. The sector and packet
 * functions then walk that list, so it has to be filled before they are called; its owner releases
 * it with clearBlocks. mergefis_merge stands apart from the list: it copies the record into the
 * image and then renews the image's checksums.
 */
#include "updater/ubx_flash.h"
#include "protocol/norv_user_file.h"

#include "protocol/logging.h"
#include "updater/crc.h"
#include "updater/ubx_xml.h"

#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace {
constexpr uint8_t LOG_ERROR = 2, LOG_DEBUG = 5;
}

// Only reorders the arguments: the start value comes first here and last in the table routine.
uint32_t lib_crc_crc32(uint32_t start, const uint8_t* bytes, size_t count)
{
    return norv::crc32_0xEDB88320_tbl(bytes, count, start);
}

// --- receiver record -----------------------------------------------------------

namespace {
// Tells the two record layouts apart. getNoFisMergingData writes this mark itself, so the record
// has to pass through there before the getters below can be relied on for a polled one.
bool isCompact(const uint8_t* record) { return record[4] == 3 && record[5] == 0; }
} // namespace

uint32_t mergefis_get_sector_count(const uint8_t* record)
{
    // The compact layout has a 16-bit count, low byte first: bytes 00 02 mean 512 sectors, which
    // at 4096 bytes each make 2 MiB.
    return isCompact(record) ? uint32_t(record[8] | record[9] << 8) : ubxGetU4(record + 12);
}

uint32_t mergefis_get_sector_size(const uint8_t* record)
{
    return isCompact(record) ? 4096u : ubxGetU4(record + 8);
}

// Polls the receiver for its record and hands out a copy of fixed size, which the caller frees.
// Every failure, a timeout included, returns FIS_NO_ARGUMENT and leaves the outputs untouched.
int getNoFisMergingData(uint8_t** record, uint32_t* size, RcvLink* link)
{
    if(!record || !size || !link)
        return FIS_NO_ARGUMENT;
    uint8_t* answer = rcvPollMessage(link, UBX_CLASS_UPD, UBX_ID_UPD_FIS, nullptr, 0, 1000);
    if(!answer)
    {
        velmora_logging_log(LOG_ERROR, "FIS read timed out\n");
        return FIS_NO_ARGUMENT;
    }
    // The length is checked before the copy below, which relies on it not exceeding
    // FIS_RECEIVER_SIZE.
    const uint16_t length = ubxLength(answer);
    if(length != 68 && length != FIS_RECEIVER_SIZE)
    {
        velmora_logging_log(LOG_ERROR, "Received unexpected answer.\n");
        std::free(answer);
        return FIS_NO_ARGUMENT;
    }
    // A 68-byte answer leaves the record's last four bytes zero.
    auto* out = static_cast<uint8_t*>(std::calloc(1, FIS_RECEIVER_SIZE));
    if(!out)
    {
        std::free(answer);
        return FIS_NO_ARGUMENT;
    }
    std::memcpy(out, ubxPayload(answer), length);
    std::free(answer);
    // Four zero bytes here identify the compact layout; bytes 4 and 5 are then overwritten with
    // the mark that isCompact looks for.
    if(out[32] == 0 && out[33] == 0 && out[34] == 0 && out[35] == 0)
    {
        out[4] = 3;
        out[5] = 0;
    }
    *record = out;
    *size   = FIS_RECEIVER_SIZE;
    return FIS_OK;
}

// --- numbers in texts ------------------------------------------------------------

namespace {
// Returns -1 for any other character, the terminating zero included, which is what stops the digit
// count in stringToU4 at the end of the text.
int hexDigit(char c)
{
    if(c >= '0' && c <= '9')
        return c - '0';
    if(c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if(c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}
} // namespace

// Reads "0x12", "x12" or a decimal number. Only a small 'x' marks hexadecimal, and digits end at
// the first other character. A prefix without digits, or a decimal text without a number, stores
// 0.
void stringToU4(const char* text, uint32_t* target)
{
    if(!text || !target)
        return;
    const char* digits = nullptr;
    if(text[0] == '0' && text[1] == 'x')
        digits = text + 2;
    else if(text[0] == 'x')
        digits = text + 1;
    if(digits)
    {
        size_t n = 0;
        while(hexDigit(digits[n]) >= 0)
            ++n;
        // Odd counts get a leading zero; then whole bytes, at most four, big-endian.
        uint32_t   value = 0;
        // "0x123" is taken as 0123. Of too many digits the leading ones count: "0x1234567890"
        // gives 0x12345678, and the nine digits of "0x123456789" give 0x01234567, because the
        // added zero uses up one of the eight places.
        const bool odd   = n % 2 != 0;
        size_t     taken = 0;
        for(size_t i = 0; taken < 8 && i < n + (odd ? 1 : 0); ++i, ++taken)
        {
            const int d = odd ? (i == 0 ? 0 : hexDigit(digits[i - 1])) : hexDigit(digits[i]);
            value       = value << 4 | uint32_t(d);
        }
        *target = value;
        return;
    }
    const long long value = std::strtoll(text, nullptr, 10);
    // "-1" and "3000000000" both have the top bit set in 32 bits and leave the target as it was.
    // Larger values can only be given in hexadecimal.
    if(int32_t(uint32_t(value)) < 0)
        return;
    *target = uint32_t(value);
}

// --- flash organisation -------------------------------------------------------------

const char flashTxt[] =
    "[FLASH] \n"
    "0x0001-0x2270   =  7x64, 1x32, 2x8, 1x16  \n"
    "0x0004-0x2270   =  7x64, 1x32, 2x8, 1x16  \n"
    "0x011C-0x2270   =  7x64, 1x32, 2x8, 1x16  \n"
    "0x0001-0x22B9   =  7x64, 1x32, 2x8, 1x16  \n"
    "0x0037-0xB334   =  7x64, 1x32, 2x8, 1x16  \n"
    "0x011C-0x22B9   =  7x64, 1x32, 2x8, 1x16  \n"
    "0x0004-0x22B9   =  7x64, 1x32, 2x8, 1x16  \n"
    "0x00C2-0x22B9   =  7x64, 1x32, 2x8, 1x16  \n"
    "0x0020-0x00EE   =  7x64, 1x32, 2x8, 1x16  \n"
    "0x0001-0x22F1   =  1x16, 2x8, 1x32, 7x64  \n"
    "0x0004-0x22F1   =  1x16, 2x8, 1x32, 7x64  \n"
    "0x011C-0x22F1   =  1x16, 2x8, 1x32, 7x64  \n"
    "0x0001-0x22BA   =  1x16, 2x8, 1x32, 7x64  \n"
    "0x0037-0xB3B5   =  1x16, 2x8, 1x32, 7x64  \n"
    "0x011C-0x22BA   =  1x16, 2x8, 1x32, 7x64  \n"
    "0x0004-0x22BA   =  1x16, 2x8, 1x32, 7x64  \n"
    "0x00C2-0x22BA   =  1x16, 2x8, 1x32, 7x64  \n"
    "0x0020-0x00EF   =  1x16, 2x8, 1x32, 7x64  \n"
    "0x0001-0x22EA   =  15x64, 1x32, 2x8, 1x16  \n"
    "0x0004-0x22EA   =  15x64, 1x32, 2x8, 1x16  \n"
    "0x011C-0x22EA   =  15x64, 1x32, 2x8, 1x16  \n"
    "0x0052-0x22DA   =  15x64, 1x32, 2x8, 1x16  \n"
    "0x0001-0x22DA   =  15x64, 1x32, 2x8, 1x16  \n"
    "0x0037-0xB31A   =  15x64, 1x32, 2x8, 1x16  \n"
    "0x011C-0x22DA   =  15x64, 1x32, 2x8, 1x16  \n"
    "0x0004-0x22DA   =  15x64, 1x32, 2x8, 1x16  \n"
    "0x00C2-0x22DA   =  15x64, 1x32, 2x8, 1x16  \n"
    "0x0020-0x22D7   =  15x64, 1x32, 2x8, 1x16  \n"
    "0x0001-0x226B   =  1x16, 2x8, 1x32, 15x64  \n"
    "0x0004-0x226B   =  1x16, 2x8, 1x32, 15x64  \n"
    "0x011C-0x226B   =  1x16, 2x8, 1x32, 15x64  \n"
    "0x0052-0x225B   =  1x16, 2x8, 1x32, 15x64  \n"
    "0x0001-0x225B   =  1x16, 2x8, 1x32, 15x64  \n"
    "0x0037-0xB39B   =  1x16, 2x8, 1x32, 15x64  \n"
    "0x011C-0x225B   =  1x16, 2x8, 1x32, 15x64  \n"
    "0x0004-0x225B   =  1x16, 2x8, 1x32, 15x64  \n"
    "0x00C2-0x225B   =  1x16, 2x8, 1x32, 15x64  \n"
    "0x0020-0x225B   =  1x16, 2x8, 1x32, 15x64  \n"
    "0x0001-0x22C4   =  31x64, 1x32, 2x8, 1x16  \n"
    "0x0001-0x22C4   =  31x64, 1x32, 2x8, 1x16  \n"
    "0x0001-0x22C4   =  31x64, 1x32, 2x8, 1x16  \n"
    "0x0037-0x22C4   =  31x64, 1x32, 2x8, 1x16  \n"
    "0x011C-0x22C4   =  31x64, 1x32, 2x8, 1x16  \n"
    "0x00C2-0x22C4   =  31x64, 1x32, 2x8, 1x16  \n"
    "0x0001-0x2249   =  1x16, 2x8, 1x32, 31x64  \n"
    "0x0037-0x2249   =  1x16, 2x8, 1x32, 31x64  \n"
    "0x011C-0x2249   =  1x16, 2x8, 1x32, 31x64  \n"
    "0x0004-0x2249   =  1x16, 2x8, 1x32, 31x64  \n"
    "0x00C2-0x2249   =  1x16, 2x8, 1x32, 31x64  \n"
    "0x0020-0x2249   =  1x16, 2x8, 1x32, 31x64  \n"
    "0x0001-0x22E4   =  31x64, 8x8  \n"
    "0x0001-0x2295   =  31x64, 8x8  \n"
    "0x0004-0x22E4   =  31x64, 8x8  \n"
    "0x0004-0x2295   =  31x64, 8x8  \n"
    "0x011C-0x22E4   =  31x64, 8x8  \n"
    "0x0001-0x22E7   =  8x8, 31x64  \n"
    "0x0001-0x2296   =  8x8, 31x64  \n"
    "0x0004-0x22E7   =  8x8, 31x64  \n"
    "0x0004-0x2296   =  8x8, 31x64  \n"
    "0x011C-0x22E7   =  8x8, 31x64  \n"
    "0x0001-0x222B   =  8x8, 31x64  \n"
    "0x0004-0x222B   =  8x8, 31x64  \n"
    "0x001F-0x00C6   =  15x64, 8x8  \n"
    "0x001F-0x01C3   =  15x64, 8x8  \n"
    "0x001F-0x00C4   =  8x8, 15x64  \n"
    "0x001F-0x01C1   =  8x8, 15x64  \n"
    "0x001F-0x00D1   =  63x64, 8x8  \n"
    "0x001F-0x01D1   =  63x64, 8x8  \n"
    "0x001F-0x01C9   =  63x64, 8x8  \n"
    "0x0020-0x2256   =  63x64, 8x8  \n"
    "0x001F-0x00DB   =  8x8, 63x64  \n"
    "0x001F-0x01DB   =  8x8, 63x64  \n"
    "0x001F-0x01C8   =  8x8, 63x64  \n"
    "0x0020-0x2257   =  8x8, 63x64  \n"
    "0x00BF-0x272F   =  128x4  \n"
    "0x00BF-0x272E   =  128x4  \n"
    "0x00BF-0x2780   =  128x4  \n"
    "0x00BF-0x273F   =  256x4  \n"
    "0x00BF-0x273E   =  256x4  \n"
    "0x011C-0x273F   =  256x4  \n"
    "0x00BF-0x2781   =  256x4  \n"
    "0x00BF-0x274B   =  512x4  \n"
    "0x00BF-0x274A   =  512x4  \n"
    "0x011C-0x274B   =  512x4  \n"
    "0x011C-0x274A   =  512x4  \n"
    ;

// Appends one block and returns 1, or 0 when memory runs out. realloc keeps the old array on
// failure, so the list stays valid. A new list must start with null blocks and a count of zero.
int addBlock(FlashBlockList* list, FlashBlock block)
{
    auto* grown = static_cast<FlashBlock*>(std::realloc(list->blocks, (size_t(list->count) + 1) * sizeof(FlashBlock)));
    if(!grown)
        return 0;
    list->blocks              = grown;
    list->blocks[list->count++] = block;
    return 1;
}

// Leaves an empty list that can be filled or cleared again.
void clearBlocks(FlashBlockList* list)
{
    std::free(list->blocks);
    list->blocks = nullptr;
    list->count  = 0;
}

namespace {

// A decimal number of at most 9 digits; false when there is none.
bool readCount(const char*& p, const char* end, uint32_t& value)
{
    // Nine digits always fit into 32 bits. A tenth digit makes the result false instead of being
    // cut off; `p` has moved on by then.
    value       = 0;
    const char* start = p;
    while(p < end && *p >= '0' && *p <= '9' && p - start < 9)
        value = value * 10 + uint32_t(*p++ - '0');
    return p > start && !(p < end && *p >= '0' && *p <= '9');
}

} // namespace

// Looks up the line of a chip and appends its "count x KiB" entries to the list, in address order.
// For "7x64, 1x32, 2x8, 1x16" the total is 448 + 32 + 16 + 16 = 512 KiB. The result is 1 whenever
// the list holds a block afterwards, so the caller passes an empty one. Without a matching key,
// the list and the total stay unchanged.
int parseFlashOrganisation(const char* text, uint16_t manufacturerId, uint16_t deviceId, FlashBlockList* list,
                           uint32_t* totalSize)
{
    char key[32];
    // The search is case-sensitive, so a table has to write its ids with four capital hexadecimal
    // digits and a small "0x". The first match counts.
    std::snprintf(key, sizeof key, "0x%04X-0x%04X", unsigned(manufacturerId), unsigned(deviceId));
    const char* at = std::strstr(text, key);
    if(!at)
        return 0;
    at = std::strchr(at + std::strlen(key), '=');
    if(!at)
        return 0;
    while(*at == '\t' || *at == ' ' || *at == '=')
        ++at;
    // A semicolon starts a remark that is not parsed.
    const char* end = at + std::strcspn(at, ";\r\n");
    while(end > at && (end[-1] == ' ' || end[-1] == '\t'))
        --end;

    uint64_t    total = 0;
    const char* p     = at;
    while(p < end)
    {
        while(p < end && (*p == ' ' || *p == '\t' || *p == ','))
            ++p;
        if(p == end)
            break;
        // An entry that is not "N x K" with both non-zero ends the list.
        uint32_t count = 0, kib = 0;
        if(!readCount(p, end, count) || p == end || *p != 'x')
            break;
        ++p;
        // The limit on `kib` keeps kib * 1024 within the 32 bits of a sector size.
        if(!readCount(p, end, kib) || count == 0 || kib == 0 || kib > 0xFFFFFFFFu / 1024)
            break;
        // Computed in 64 bits so that the test below sees the true sum; a block that would take
        // the total past 32 bits is left out and ends the list.
        const uint64_t bytes = uint64_t(count) * kib * 1024;
        if(total + bytes > 0xFFFFFFFFu || !addBlock(list, FlashBlock{count, kib * 1024}))
            break;
        total += bytes;
    }
    if(totalSize)
        *totalSize = uint32_t(total);
    return list->count > 0 ? 1 : 0;
}

// An empty or null path selects the built-in table. With a file, the list is emptied first, so
// after a failed read it holds no blocks from before.
int GetFlashOrganisation(uint16_t manufacturerId, uint16_t deviceId, FlashBlockList* list, uint32_t* totalSize,
                         const char* path)
{
    if(!list)
        return 0;
    if(!path || !*path)
    {
        velmora_logging_log(LOG_DEBUG, "Use compiled-in Flash Description\n");
        return parseFlashOrganisation(flashTxt, manufacturerId, deviceId, list, totalSize);
    }
    clearBlocks(list);
    std::unique_ptr<FILE, int (*)(FILE*)> file(norv::C::norv_user_file_fopen(path, nullptr), std::fclose);
    if(!file || std::fseek(file.get(), 0, SEEK_END) != 0)
        return 0;
    const long size = std::ftell(file.get());
    if(size < 0 || std::fseek(file.get(), 0, SEEK_SET) != 0)
        return 0;
    // Checked before the allocation, so that the file's length cannot demand an arbitrary amount
    // of memory.
    if(uint64_t(size) > FLASH_DESCRIPTION_MAX_SIZE)
    {
        velmora_logging_log(LOG_ERROR, "File '%s' (%ld bytes) is larger than any flash description (%u bytes)\n", path,
                            size, unsigned(FLASH_DESCRIPTION_MAX_SIZE));
        return 0;
    }
    std::vector<char> text;
    try
    {
        // One byte more for the terminating zero, because the parser uses string functions.
        text.resize(size_t(size) + 1);
    }
    catch(const std::bad_alloc&)
    {
        velmora_logging_log(LOG_ERROR, "Allocation of file buffer memory failed.\n");
        return 0;
    }
    if(std::fread(text.data(), 1, size_t(size), file.get()) != size_t(size))
        return 0;
    text[size_t(size)] = 0;
    return parseFlashOrganisation(text.data(), manufacturerId, deviceId, list, totalSize);
}

namespace {

// Walks through the sectors in order.
struct SectorWalk
{
    const FlashBlockList* list;
    uint32_t              block  = 0;
    uint32_t              sector = 0;

    bool     more() const { return list && block < list->count; }
    uint32_t size() const { return list->blocks[block].sectorSize; }
    void     next()
    {
        if(++sector >= list->blocks[block].sectorCount)
        {
            sector = 0;
            ++block;
            while(block < list->count && list->blocks[block].sectorCount == 0)
                ++block;
        }
    }
    explicit SectorWalk(const FlashBlockList* l) : list(l)
    {
        while(list && block < list->count && list->blocks[block].sectorCount == 0)
            ++block;
    }
};

// Past the sectors that cover `start`; false when the flash ends there.
bool skipStart(SectorWalk& walk, uint32_t start, uint64_t& sum)
{
    sum = 0;
    while(sum < start)
    {
        if(!walk.more())
            return false;
        sum += walk.size();
        walk.next();
    }
    // A start that uses up the whole flash fails, but a start of 0 succeeds even for an empty
    // list, so callers still have to ask more().
    return start == 0 || walk.more();
}

} // namespace

// Counts the sectors needed to hold `size` bytes behind `start`, a partly used one included. With
// "8x8, 31x64", a start of 0 and 100000 bytes, the eight small sectors give 65536 and one large
// one makes 131072, so the result is 9.
uint32_t GetSectorNrForSize(uint32_t start, uint32_t size, const FlashBlockList* list)
{
    SectorWalk walk(list);
    uint64_t   sum = 0;
    if(!skipStart(walk, start, sum))
        return FLASH_FAIL;
    if(size == 0)
        return 0;
    uint32_t count = 0;
    uint64_t added = 0;
    while(added < size)
    {
        if(!walk.more())
        {
            velmora_logging_log(LOG_ERROR, "Cannot determine packet nr for size!\n");
            return FLASH_FAIL;
        }
        added += walk.size();
        walk.next();
        ++count;
    }
    return count;
}

// Number of packets before the given sector, which is the index of its first packet. With "8x8,
// 31x64" and 512-byte packets, sector 9 gives 8 * 16 + 128 = 256.
uint32_t GetPacketNrForSector(uint32_t sector, const FlashBlockList* list, uint32_t packetSize)
{
    if(packetSize == 0)
        return FLASH_FAIL;
    // With equal sectors the byte position is divided once; the walk below divides each sector by
    // itself and drops its remainder. The two differ if the packet size does not divide the sector
    // size: three 4096-byte sectors in 3000-byte packets give 4 here and would give 3 there.
    if(list && list->count == 1)
        return uint32_t(uint64_t(sector) * list->blocks[0].sectorSize / packetSize);
    if(sector == 0)
        return 0;
    SectorWalk walk(list);
    uint64_t   packets = 0;
    for(uint32_t i = 0; i < sector; ++i)
    {
        if(!walk.more())
        {
            velmora_logging_log(LOG_ERROR, "GetPacketNrForSector: Sec %u Packetsize %u\n", sector, packetSize);
            return FLASH_FAIL;
        }
        packets += walk.size() / packetSize;
        walk.next();
    }
    return uint32_t(packets);
}

// The index counts from the first sector behind `start`, not from the beginning of the flash. With
// "8x8, 31x64", a start of 8192 and an address 10000 above the base, the target is 18192; the
// first sector ends at 16384 and the second at 24576, so the result is 1.
uint32_t GetSectorNrForAddress(uint32_t address, uint32_t base, uint32_t start, const FlashBlockList* list)
{
    SectorWalk walk(list);
    uint64_t   position = 0;
    if(!skipStart(walk, start, position))
        return FLASH_FAIL;
    // The difference is taken in 32 bits and then widened, so adding `start` cannot wrap.
    const uint64_t target = uint64_t(uint32_t(address - base)) + start;
    for(uint32_t index = 0; walk.more(); ++index)
    {
        position += walk.size();
        if(target < position)
            return index;
        walk.next();
    }
    return FLASH_FAIL;
}

uint32_t GetPacketNrForAddress(uint32_t address, uint32_t base, uint32_t packetSize)
{
    return packetSize == 0 ? FLASH_FAIL : (address - base) / packetSize;
}

// Sizes are printed in bytes; a null list prints the total alone.
void DumpFlashInfo(const FlashBlockList* list, uint32_t flashSize)
{
    velmora_logging_log(LOG_DEBUG, "Flash size:   %d\n", int(flashSize));
    for(uint32_t i = 0; list && i < list->count; ++i)
        velmora_logging_log(LOG_DEBUG, " Flash block:  %d x %d\n", int(list->blocks[i].sectorCount),
                            int(list->blocks[i].sectorSize));
}

// --- merging into an image --------------------------------------------------------------

int mergefis_merge(uint8_t* image, uint32_t imageSize, const uint8_t* fis, uint32_t fisSize)
{
    // Merging needs at least FIS_MERGE_SIZE bytes of record; what lies beyond them is not copied.
    if(!image || !fis || imageSize < 4096 || fisSize < FIS_MERGE_SIZE)
        return FIS_NO_ARGUMENT;
    // The copy has to come before the checksum, whose range includes these bytes.
    std::memcpy(image + 64, fis, FIS_MERGE_SIZE);
    // The range leaves out the first four bytes and the two sums at the end. For 4096 bytes it is
    // 4084, covering offsets 4 to 4087, with the sums at 4088 and 4092. It ends directly before
    // the sums only if the image size is a multiple of four.
    const uint32_t range = (imageSize - 12) & ~3u;
    uint32_t       a = 0, b = 0;
    GetUbxChecksumU4(&a, &b, image + 4, range);
    ubxPutU4(image + imageSize - 8, a);
    ubxPutU4(image + imageSize - 4, b);
    // Reads the result back as a check; on FIS_MERGE_FAILED the image has already been changed.
    return CheckUbxChecksumU4(image + 4, range) ? FIS_OK : FIS_MERGE_FAILED;
}
