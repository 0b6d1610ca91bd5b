// Firmware version numbers and the comm modes of multi-processor devices.
#pragma once

#include "protocol/norv_result.h"

#include <cstddef>
#include <cstdint>
#include <string>

namespace norv {

// One 16-bit number: major = v / 1000, minor = (v / 100) % 10, patch = v % 100,
// so 1205 is 1.2.05. 0 means "no version".
class FirmwareVersion
{
public:
    constexpr FirmwareVersion() = default;
    constexpr explicit FirmwareVersion(uint16_t version) : m_version(version) {}

    constexpr uint16_t asU16() const { return m_version; }
    constexpr void     fromU16(uint16_t version) { m_version = version; }

    constexpr unsigned major() const { return m_version / 1000u; }
    constexpr unsigned minor() const { return (m_version / 100u) % 10u; }
    constexpr unsigned patch() const { return m_version % 100u; }

    constexpr bool isNull() const { return m_version == 0; }
    constexpr bool isValid() const { return m_version != 0 && m_version <= 9999; }

    // "major.minor.patch" with a two-digit patch, cut to bufferSize and always terminated.
    void        toString(char* buffer, size_t bufferSize) const;
    std::string toString() const;

    // Reads "1.2.05", "1.2.3" (patch given as tens) or "1205". False for an
    // empty text, any character other than a digit, '.' or NUL, or a result
    // outside 1..9999; the caller then treats the version as not read.
    bool fromString(const char* text, size_t length);

    constexpr bool operator==(FirmwareVersion other) const { return m_version == other.m_version; }
    constexpr bool operator!=(FirmwareVersion other) const { return m_version != other.m_version; }
    constexpr bool operator<(FirmwareVersion other) const { return m_version < other.m_version; }
    constexpr bool operator<=(FirmwareVersion other) const { return m_version <= other.m_version; }
    constexpr bool operator>(FirmwareVersion other) const { return m_version > other.m_version; }
    constexpr bool operator>=(FirmwareVersion other) const { return m_version >= other.m_version; }

private:
    uint16_t m_version = 0;
};

// Which processor the host link reaches. The device sends an unsigned byte;
// the two negative values are host-side markers for a mode that could not be read.
using DeviceCommMode = int8_t;

static constexpr DeviceCommMode COMM_MODE_NOT_SUPPORTED = -2;
static constexpr DeviceCommMode COMM_MODE_NOT_KNOWN     = -1;
static constexpr DeviceCommMode COMM_MODE_STANDARD      = 1;

// Display name of a comm mode; never null.
const char* getCommModeName(DeviceCommMode mode);

class Interface;

// Reads the comm mode. Failures fold into the markers: a device NACK gives
// COMM_MODE_NOT_SUPPORTED, anything else COMM_MODE_NOT_KNOWN.
DeviceCommMode getCommMode(Interface& device, unsigned extraTimeoutMs = 0);
// Writes the comm mode; a NACK means the device has no such processor.
CmdResult setCommMode(Interface& device, DeviceCommMode mode, unsigned extraTimeoutMs = 0);

} // namespace norv
