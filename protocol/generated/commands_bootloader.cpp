// generated from protocol/definitions/commands_bootloader.toml by protocol/definitions/generate.py — do not edit
#include "protocol/generated/commands_bootloader.h"

namespace norv {
namespace commands_bootloader {

void Info::InfoStr::insert(velmora::Serializer& serializer) const
{
    serializer.insert(string);
}

void Info::InfoStr::extract(velmora::Serializer& serializer)
{
    serializer.extract(string);
}

void Unlock::insert(velmora::Serializer& serializer) const
{
    serializer.insert(action);
    serializer.insert(security_key);
}

void Unlock::extract(velmora::Serializer& serializer)
{
    serializer.extract(action);
    serializer.extract(security_key);
}

void Info::insert(velmora::Serializer& serializer) const
{
    (void)serializer;
}

void Info::extract(velmora::Serializer& serializer)
{
    (void)serializer;
}

void Info::Response::insert(velmora::Serializer& serializer) const
{
    serializer.insert(version);
    serializer.insert(updater_type);
    serializer.insert(update_targets);
    serializer.insert(interfaces);
    serializer.insert(protocols);
    serializer.insert(num_strings);
    if(num_strings > 253)
        serializer.invalidate();
    else
        serializer.insert(strings, num_strings);
}

void Info::Response::extract(velmora::Serializer& serializer)
{
    serializer.extract(version);
    serializer.extract(updater_type);
    serializer.extract(update_targets);
    serializer.extract(interfaces);
    serializer.extract(protocols);
    serializer.extractCount(num_strings, 253);
    serializer.extract(strings, num_strings);
}

void Reset::insert(velmora::Serializer& serializer) const
{
    (void)serializer;
}

void Reset::extract(velmora::Serializer& serializer)
{
    (void)serializer;
}

void Run::insert(velmora::Serializer& serializer) const
{
    serializer.insert(target);
}

void Run::extract(velmora::Serializer& serializer)
{
    serializer.extract(target);
}

void Baudrate::insert(velmora::Serializer& serializer) const
{
    serializer.insert(baudrate);
}

void Baudrate::extract(velmora::Serializer& serializer)
{
    serializer.extract(baudrate);
}

void Status::insert(velmora::Serializer& serializer) const
{
    (void)serializer;
}

void Status::extract(velmora::Serializer& serializer)
{
    (void)serializer;
}

void Status::Response::insert(velmora::Serializer& serializer) const
{
    serializer.insert(status);
    serializer.insert(address);
    serializer.insert(size);
    serializer.insert(reserved);
    serializer.insert(offset);
    serializer.insert(available);
}

void Status::Response::extract(velmora::Serializer& serializer)
{
    serializer.extract(status);
    serializer.extract(address);
    serializer.extract(size);
    serializer.extract(reserved);
    serializer.extract(offset);
    serializer.extract(available);
}

void Download::insert(velmora::Serializer& serializer) const
{
    serializer.insert(target);
    serializer.insert(size);
    serializer.insert(reserved);
}

void Download::extract(velmora::Serializer& serializer)
{
    serializer.extract(target);
    serializer.extract(size);
    serializer.extract(reserved);
}

void Filedata::insert(velmora::Serializer& serializer) const
{
    serializer.insert(offset);
    serializer.insert(reserved);
    if(data_count > 253)
        serializer.invalidate();
    else
        serializer.insert(data, data_count);
}

void Filedata::extract(velmora::Serializer& serializer)
{
    serializer.extract(offset);
    serializer.extract(reserved);
    data_count = 0;
    while(serializer.remaining() > 0 && data_count < 253)
        serializer.extract(data[data_count++]);
}

CmdResult unlock(C::norv_interface& device, Unlock::Mode action, uint32_t security_key)
{
    Unlock command;
    command.action = action;
    command.security_key = security_key;
    return detail::sendRecord(device, command);
}

CmdResult info(C::norv_interface& device, uint16_t* versionOut, Info::Type* updater_typeOut, Info::Target* update_targetsOut, Info::Interface* interfacesOut, Info::Protocol* protocolsOut, uint8_t* num_stringsOut, uint8_t num_stringsOutMax, Info::InfoStr* stringsOut)
{
    Info command;
    uint8_t   responseBuffer[detail::FIELD_PAYLOAD_MAX];
    uint8_t   responseLength = sizeof(responseBuffer);
    CmdResult result = detail::queryRecord(device, command, Info::Response::FIELD_DESCRIPTOR, responseBuffer, &responseLength);
    if(result != CmdResult::ACK_OK)
        return result;
    velmora::Serializer deserializer(responseBuffer, responseLength);
    deserializer.extract(*versionOut);
    deserializer.extract(*updater_typeOut);
    deserializer.extract(*update_targetsOut);
    deserializer.extract(*interfacesOut);
    deserializer.extract(*protocolsOut);
    deserializer.extractCount(*num_stringsOut, num_stringsOutMax);
    deserializer.extract(stringsOut, *num_stringsOut);
    return deserializer.isComplete() ? result : CmdResult(CmdResult::STATUS_ERROR);
}

CmdResult reset(C::norv_interface& device)
{
    Reset command;
    return detail::sendRecord(device, command);
}

CmdResult run(C::norv_interface& device, uint32_t target)
{
    Run command;
    command.target = target;
    return detail::sendRecord(device, command);
}

CmdResult baudrate(C::norv_interface& device, uint32_t baudrate)
{
    Baudrate command;
    command.baudrate = baudrate;
    return detail::sendRecord(device, command);
}

CmdResult status(C::norv_interface& device, uint8_t* statusOut, uint32_t* addressOut, uint32_t* sizeOut, uint32_t* reservedOut, uint32_t* offsetOut, uint32_t* availableOut)
{
    Status command;
    uint8_t   responseBuffer[detail::FIELD_PAYLOAD_MAX];
    uint8_t   responseLength = sizeof(responseBuffer);
    CmdResult result = detail::queryRecord(device, command, Status::Response::FIELD_DESCRIPTOR, responseBuffer, &responseLength);
    if(result != CmdResult::ACK_OK)
        return result;
    velmora::Serializer deserializer(responseBuffer, responseLength);
    deserializer.extract(*statusOut);
    deserializer.extract(*addressOut);
    deserializer.extract(*sizeOut);
    deserializer.extract(*reservedOut);
    deserializer.extract(*offsetOut);
    deserializer.extract(*availableOut);
    return deserializer.isComplete() ? result : CmdResult(CmdResult::STATUS_ERROR);
}

CmdResult download(C::norv_interface& device, uint32_t target, uint32_t size, uint32_t reserved)
{
    Download command;
    command.target = target;
    command.size = size;
    command.reserved = reserved;
    return detail::sendRecord(device, command);
}

CmdResult filedata(C::norv_interface& device, uint32_t offset, uint8_t reserved, const uint8_t* data, uint8_t data_count)
{
    Filedata command;
    command.offset = offset;
    command.reserved = reserved;
    if(data_count > 253)
        return detail::refuseRecord(__func__, Filedata::DESCRIPTOR_SET, Filedata::FIELD_DESCRIPTOR);
    for(size_t i = 0; i < data_count; ++i)
        command.data[i] = data[i];
    command.data_count = data_count;
    return detail::sendRecord(device, command);
}

} // namespace commands_bootloader
} // namespace norv
