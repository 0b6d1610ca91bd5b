// What the receiver update library knows about a receiver's flash: the
// flash information record (FIS) the receiver reports, a FIS built from a
// flash-information XML file for a JEDEC id and merged into an image, and
// the flash organisation as a list of blocks with its sector arithmetic.
#pragma once

#include "updater/ubx_link.h"

#include <cstddef>
#include <cstdint>

constexpr uint32_t FIS_RECEIVER_SIZE = 72;
constexpr uint32_t FIS_MERGE_SIZE    = 4032;
constexpr uint32_t FIS_CRC_START     = 0x12345678;
// A FIS file naming a longer record is taken as malformed.
constexpr uint32_t FIS_MAX_SIZE = 1u << 20;
// The compiled-in description is a few KiB; a file beyond this is not one.
constexpr uint32_t FLASH_DESCRIPTION_MAX_SIZE = 1u << 20;
constexpr uint32_t FLASH_FAIL   = 0xFFFFFFFFu;

// Result codes of the FIS routines.
enum : int
{
    FIS_OK            = 0,
    FIS_NO_FILE       = 1,
    FIS_BAD_VERSION   = 2,
    FIS_MALFORMED     = 3,
    FIS_NOT_FOUND     = 4,
    FIS_BAD_CHECKSUM  = 5,
    FIS_MERGE_FAILED  = 6,
    FIS_NO_ARGUMENT   = 7,
};

uint32_t mergefis_get_sector_count(const uint8_t* record);
uint32_t mergefis_get_sector_size(const uint8_t* record);

// Polls the receiver's FIS: 0 with a 72-byte heap record (free()), 7 on any failure.
int getNoFisMergingData(uint8_t** record, uint32_t* size, RcvLink* link);

// Builds a FIS from a flash-information XML file for a JEDEC id; the
// record is heap memory (free()) and is handed out also with result 3 when
// only the document's end is wrong.
int mergefis_load(uint8_t** record, uint32_t* size, const char* path, uint32_t jedecId);
// Copies 4032 bytes of the FIS into image offsets 64-4095 and re-signs the image.
int mergefis_merge(uint8_t* image, uint32_t imageSize, const uint8_t* fis, uint32_t fisSize);

// Reflected CRC-32 (0xEDB88320) from `start`, no final inversion.
uint32_t lib_crc_crc32(uint32_t start, const uint8_t* bytes, size_t count);

// Numbers in description texts: "0x"/"x" hexadecimal (up to 8 digits
// read), else decimal; a value negative as 32 bits leaves the target alone.
void stringToU4(const char* text, uint32_t* target);

struct FlashBlock
{
    uint32_t sectorCount = 0;
    uint32_t sectorSize  = 0;
};

struct FlashBlockList
{
    FlashBlock* blocks = nullptr;
    uint32_t    count  = 0;
};

int  addBlock(FlashBlockList* list, FlashBlock block);
void clearBlocks(FlashBlockList* list);

extern const char flashTxt[];

// Reads the blocks for the ids from the description at `path`, or from
// the compiled-in one when the path is empty. 1 when blocks were found.
int GetFlashOrganisation(uint16_t manufacturerId, uint16_t deviceId, FlashBlockList* list, uint32_t* totalSize,
                         const char* path);
// Parses one description text (NUL-terminated); blocks are appended.
int parseFlashOrganisation(const char* text, uint16_t manufacturerId, uint16_t deviceId, FlashBlockList* list,
                           uint32_t* totalSize);

uint32_t GetSectorNrForSize(uint32_t start, uint32_t size, const FlashBlockList* list);
uint32_t GetPacketNrForSector(uint32_t sector, const FlashBlockList* list, uint32_t packetSize);
uint32_t GetSectorNrForAddress(uint32_t address, uint32_t base, uint32_t start, const FlashBlockList* list);
uint32_t GetPacketNrForAddress(uint32_t address, uint32_t base, uint32_t packetSize);

void DumpFlashInfo(const FlashBlockList* list, uint32_t flashSize);
