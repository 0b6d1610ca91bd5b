// The 192-byte header every firmware image carries (inside a plain image at
// file offset 512, and on the device, which returns it for GetFirmwareInfo):
// target hardware, version, where the application lies and its CRC-32.
#pragma once

#include "protocol/firmware_version.h"
#include "protocol/norv_interface.h"
#include "protocol/norv_result.h"

#include <cstddef>
#include <cstdint>

namespace norv {

// Top byte: hardware generation; low 24 bits: one bit per hardware variant.
using HardwareId = uint32_t;

constexpr uint8_t  hardwareIdGeneration(HardwareId id) { return uint8_t(id >> 24); }
constexpr uint32_t hardwareIdVariants(HardwareId id) { return id & 0x00FFFFFFu; }
constexpr bool     isValidHardwareId(HardwareId id) { return hardwareIdGeneration(id) != 0 && hardwareIdVariants(id) != 0; }
// A reported id fits an expected one when the generations match and every
// variant it names is one the expected id allows.
constexpr bool isCompatibleHardwareId(HardwareId reported, HardwareId expected)
{
    return hardwareIdGeneration(reported) == hardwareIdGeneration(expected) &&
           (hardwareIdVariants(reported) & ~hardwareIdVariants(expected)) == 0;
}

// Targets of GetFirmwareInfo.
static constexpr uint32_t FIRMWARE_TARGET_CURRENT     = 0xFFFFFFFF; // the processor that answers
static constexpr uint32_t FIRMWARE_TARGET_BOOTLOADER  = 0xFFFFFFFE;
static constexpr uint32_t FIRMWARE_TARGET_APPLICATION = 0xFFFFFFFC;

// A device reply that is not a header, or a header that fails its checks.
static constexpr int FIRMWARE_HEADER_INVALID = -10;

// All fields little-endian, as in files and in the device's reply; the
// record is the 192 header bytes unchanged.
struct FirmwareHeader
{
    static constexpr size_t SIZE = 192;

    uint8_t         syncByte0;
    uint8_t         syncByte1;
    uint16_t        headerCrc;    // CRC-16/XMODEM of bytes 4 .. headerLength-1
    uint16_t        headerLength; // 192 .. 65534
    uint8_t         headerFlags;  // bits 4-6 must be clear
    uint8_t         reserved7;
    uint32_t        appLength;
    int32_t         appOffset; // >= 0: after the header; < 0: -position of the header; -1: none
    uint32_t        appCrc;    // CRC-32/BZIP2 of the application bytes
    uint8_t         reserved20[4];
    uint32_t        reserved24;
    uint8_t         reserved28[6];
    FirmwareVersion firmwareVersion;
    HardwareId      hardwareId;
    uint8_t         reserved40[56];
    char            partNumber[12]; // not terminated when full
    char            revision[4];
    char            description[80];

    void reset();

    const uint8_t* bytes() const { return reinterpret_cast<const uint8_t*>(this); }

    // `available` is how many bytes the source holds from the first header
    // byte on; `source` is that source (a header longer than 192 bytes is
    // checked over the source's bytes). Without a source only the record's
    // own 192 bytes are available.
    bool is_header_info_valid(size_t available, const uint8_t* source = nullptr) const;

    // CRC-32/BZIP2 of the application inside an image buffer; false when
    // the header's lengths and offset do not fit the buffer.
    bool compute_application_crc(const uint8_t* image, size_t length, uint32_t& crc) const;
    bool is_application_valid(const uint8_t* image, size_t length) const;
};

static_assert(sizeof(FirmwareHeader) == FirmwareHeader::SIZE, "the header record is the wire layout");
static_assert(offsetof(FirmwareHeader, firmwareVersion) == 34 && offsetof(FirmwareHeader, hardwareId) == 36 &&
                  offsetof(FirmwareHeader, partNumber) == 96 && offsetof(FirmwareHeader, description) == 112,
              "header fields at their wire offsets");
static_assert(__BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__, "the header record is read in place as little-endian");

// Copies the 192 bytes at `offset` into `header` and validates them; false,
// with `header` untouched, when they do not lie inside the buffer.
bool readFirmwareHeader(const uint8_t* buffer, size_t length, FirmwareHeader& header, size_t offset);

// Asks the processor behind `device` for one header (GetFirmwareInfo). A
// non-ACK result passes through; a reply that is not exactly one format-1
// header of 192 bytes, or that fails validation when asked, gives -10.
CompositeResult::Entry readFirmwareHeader(Interface& device, uint32_t target, uint8_t index, FirmwareHeader& header,
                                          bool validate);
CompositeResult::Entry readCurrentFirmwareHeader(Interface& device, FirmwareHeader& header, bool validate);

} // namespace norv
