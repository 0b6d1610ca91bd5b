// Firmware headers read from the device (GetFirmwareInfo), apart from the
// image code so that the fuzz targets build without the command layer.
#include "updater/firmware_header.h"

#include "protocol/commands_base.h"

#include <cstring>

namespace norv {

CompositeResult::Entry readFirmwareHeader(Interface& device, uint32_t target, uint8_t index, FirmwareHeader& header,
                                          bool validate)
{
    const DescriptorId descriptor(commands_base::GetFirmwareInfo::DESCRIPTOR);
    uint8_t            format = 0;
    uint8_t            info[sizeof(commands_base::GetFirmwareInfo::Response::info)];
    uint8_t            count  = 0;
    CmdResult          result = commands_base::getFirmwareInfo(device, target, index, &format, info, sizeof(info), &count);
    if(!result.isAck())
        return {result, descriptor};
    if(format != 1 || count != FirmwareHeader::SIZE)
        return {CmdResult(FIRMWARE_HEADER_INVALID), descriptor};
    std::memcpy(static_cast<void*>(&header), info, FirmwareHeader::SIZE);
    // A header from a device is exactly the record: a longer declared length fails.
    if(validate && !header.is_header_info_valid(FirmwareHeader::SIZE))
        return {CmdResult(FIRMWARE_HEADER_INVALID), descriptor};
    return {result, descriptor};
}

CompositeResult::Entry readCurrentFirmwareHeader(Interface& device, FirmwareHeader& header, bool validate)
{
    return readFirmwareHeader(device, FIRMWARE_TARGET_CURRENT, 1, header, validate);
}

} // namespace norv
