#include "protocol/firmware_version.h"

#include "protocol/commands_system.h"
#include "protocol/norv_interface.h"
#include "protocol/norv_records.h"

#include <cstdio>

namespace norv {

void FirmwareVersion::toString(char* buffer, size_t bufferSize) const
{
    if(!buffer || bufferSize == 0)
        return;
    std::snprintf(buffer, bufferSize, "%u.%u.%02u", major(), minor(), patch());
}

std::string FirmwareVersion::toString() const
{
    char buffer[12];
    toString(buffer, sizeof(buffer));
    return buffer;
}

bool FirmwareVersion::fromString(const char* text, size_t length)
{
    m_version = 0;
    if(!text || length == 0)
        return false;

    unsigned digits = 0;
    unsigned dots   = 0;
    for(size_t i = 0; i < length; ++i)
    {
        const char c = text[i];
        if(c >= '0' && c <= '9')
        {
            m_version = uint16_t(m_version * 10u + unsigned(c - '0'));
            if(++digits == 4)
                break; // anything behind the fourth digit is ignored
        }
        else if(c == '.')
            ++dots;
        else if(c == '\0')
            break;
        else
            return false;
    }

    // "1.2.3" gives the patch as tens: 1.2.30.
    if(dots > 0 && digits - dots == 1)
        m_version = uint16_t(m_version * 10u);

    return m_version != 0 && m_version <= 9999;
}

const char* getCommModeName(DeviceCommMode mode)
{
    switch(mode)
    {
    case -2: return "Not supported";
    case -1: return "Not known";
    case 0:  return "Veskar-10 Nav";
    case 1:  return "Standard";
    case 2:  return "IMU";
    case 3:  return "GNSS";
    case 4:  return "Lumaris Nav";
    case 5:  return "Lumaris Recv1";
    case 6:  return "Lumaris Recv2";
    case 7:  return "Aux/RTK";
    default: break;
    }
    // Signed on purpose: a byte of 0x80 or more is negative and unexpected.
    return mode > 16 ? "Passthrough" : "Unexpected";
}

DeviceCommMode getCommMode(Interface& device, unsigned extraTimeoutMs)
{
    commands_system::CommMode           command{};
    commands_system::CommMode::Response response{};
    command.function       = FunctionSelector::READ;
    command.mode           = 0;
    const CmdResult result = runCommand(device, command, response, extraTimeoutMs);
    if(result == CmdResult::ACK_OK)
        return static_cast<DeviceCommMode>(response.mode);
    return result.isReply() ? COMM_MODE_NOT_SUPPORTED : COMM_MODE_NOT_KNOWN;
}

CmdResult setCommMode(Interface& device, DeviceCommMode mode, unsigned extraTimeoutMs)
{
    commands_system::CommMode command{};
    command.function = FunctionSelector::WRITE;
    command.mode     = static_cast<uint8_t>(mode);
    return runCommand(device, command, extraTimeoutMs);
}

} // namespace norv
