// Top of the receiver flash-update library: reading and validating a
// receiver image, telling the receiver's hardware generation and ROM
// apart, and the update dialogue (stop, flash loader, flash layout, erase,
// 512-byte writes, receiver-side check, restart).
#pragma once

#include "updater/ubx_flash.h"
#include "updater/ubx_link.h"

#include <cstddef>
#include <cstdint>

extern const uint8_t magicG50[4]; // "UBX5"
extern const uint8_t magicG51[4]; // "UB51"
extern const uint8_t magicG70[4]; // "UBX7"
extern const uint8_t magicG80[4]; // "UBX8"
extern uint8_t       verbose;

constexpr uint32_t UPD_PACKET_SIZE     = 512;
constexpr uint32_t IMAGE_MIN_SIZE      = 48;
// No receiver flash holds 4 MiB more than once: a larger file is no image.
constexpr uint32_t RECEIVER_IMAGE_MAX_SIZE = 16u << 20;
constexpr uint32_t IMAGE_FOOTER_CRC    = 0x0F5D4C69;
constexpr int      IMAGE_CODE_FOOTER   = 91;
// A packet that keeps failing ends the update instead of being sent forever.
constexpr uint32_t UPD_MAX_ATTEMPTS    = 5;

struct ImageFooterInfo
{
    uint32_t count      = 0;
    uint32_t imageSize0 = 0;
    uint32_t imageSize1 = 0;
    uint32_t configSize = 0;
};

struct UpdState
{
    RcvLink*       link             = nullptr;
    uint32_t       eraseSectorCount = 0;
    uint32_t       packetCount      = 0;
    uint32_t       completed        = 0;
    uint32_t       success          = 0;
    FlashBlockList blocks;
    uint32_t       flashSize   = 0;
    uint32_t       baseAddress = 0;
    const uint8_t* image       = nullptr;
    uint32_t       imageSize   = 0;
};

int OpenAndBufferFile(const char* path, uint8_t** buffer, uint32_t* size);
// 50, 60, 70, 80 or 91; 0 when invalid. `info` may be null.
int ValidateImage(const uint8_t* image, uint32_t size, ImageFooterInfo* info);
// The generation code from a UBX-MON-VER frame (whole heap copy), 0 when unknown.
int extractHwGeneration(const uint8_t* frame);
// The image fits a receiver when their codes agree in the tens.
inline bool imageFitsReceiver(int imageCode, int receiverCode) { return imageCode / 10 == receiverCode / 10; }
// ROM version for a known ROM CRC (major, minor); false when unknown.
bool knownRomVersion(uint32_t crc, int* major, int* minor);
// Address of the ROM's last word by receiver code; 0 when there is none.
uint32_t romCrcAddress(int receiverCode, int imageCode);

int UpdateFirmware(const char* path, const char* port, uint32_t baud, int chipErase, uint8_t verbosity);
int UpdateFirmwareFromData(uint8_t* image, uint32_t size, const char* port, uint32_t baud, int chipErase,
                           uint8_t verbosity, int owned);
// Steps 3 onwards of the update over a link that is already connected.
int updateOverLink(RcvLink* link, const uint8_t* image, uint32_t size, int chipErase);

UpdState* updInit(RcvLink* link, uint32_t eraseSectorCount, uint32_t packetCount, const FlashBlockList* blocks,
                  uint32_t flashSize);
int  updUpdate(UpdState* state, const uint8_t* image, uint32_t size, uint32_t baseAddress);
int  updSendWrite(UpdState* state, uint32_t packet);
int  updProcessMessages(UpdState* state);
void updDeinit(UpdState* state);

int  verifyImage(RcvLink* link, const uint8_t* image, uint32_t size, uint32_t baseAddress, int flag, int form);
void doReset(RcvLink* link, int restart);
