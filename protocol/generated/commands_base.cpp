// generated from protocol/definitions/commands_base.toml by protocol/definitions/generate.py — do not edit
#include "protocol/generated/commands_base.h"

namespace norv {
namespace commands_base {

void BaseDeviceInfo::insert(velmora::Serializer& serializer) const
{
    serializer.insert(firmware_version);
    serializer.insert(model_name);
    serializer.insert(model_number);
    serializer.insert(serial_number);
    serializer.insert(lot_number);
    serializer.insert(device_options);
}

void BaseDeviceInfo::extract(velmora::Serializer& serializer)
{
    serializer.extract(firmware_version);
    serializer.extract(model_name);
    serializer.extract(model_number);
    serializer.extract(serial_number);
    serializer.extract(lot_number);
    serializer.extract(device_options);
}

void Ping::insert(velmora::Serializer& serializer) const
{
    (void)serializer;
}

void Ping::extract(velmora::Serializer& serializer)
{
    (void)serializer;
}

void SetIdle::insert(velmora::Serializer& serializer) const
{
    (void)serializer;
}

void SetIdle::extract(velmora::Serializer& serializer)
{
    (void)serializer;
}

void GetDeviceInfo::insert(velmora::Serializer& serializer) const
{
    (void)serializer;
}

void GetDeviceInfo::extract(velmora::Serializer& serializer)
{
    (void)serializer;
}

void GetDeviceInfo::Response::insert(velmora::Serializer& serializer) const
{
    serializer.insert(device_info);
}

void GetDeviceInfo::Response::extract(velmora::Serializer& serializer)
{
    serializer.extract(device_info);
}

void GetDeviceDescriptors::insert(velmora::Serializer& serializer) const
{
    (void)serializer;
}

void GetDeviceDescriptors::extract(velmora::Serializer& serializer)
{
    (void)serializer;
}

void GetDeviceDescriptors::Response::insert(velmora::Serializer& serializer) const
{
    if(descriptors_count > 253)
        serializer.invalidate();
    else
        serializer.insert(descriptors, descriptors_count);
}

void GetDeviceDescriptors::Response::extract(velmora::Serializer& serializer)
{
    descriptors_count = 0;
    while(serializer.remaining() > 0 && descriptors_count < 253)
        serializer.extract(descriptors[descriptors_count++]);
}

void BuiltInTest::insert(velmora::Serializer& serializer) const
{
    (void)serializer;
}

void BuiltInTest::extract(velmora::Serializer& serializer)
{
    (void)serializer;
}

void BuiltInTest::Response::insert(velmora::Serializer& serializer) const
{
    serializer.insert(result);
}

void BuiltInTest::Response::extract(velmora::Serializer& serializer)
{
    serializer.extract(result);
}

void Resume::insert(velmora::Serializer& serializer) const
{
    (void)serializer;
}

void Resume::extract(velmora::Serializer& serializer)
{
    (void)serializer;
}

void GetExtendedDescriptors::insert(velmora::Serializer& serializer) const
{
    (void)serializer;
}

void GetExtendedDescriptors::extract(velmora::Serializer& serializer)
{
    (void)serializer;
}

void GetExtendedDescriptors::Response::insert(velmora::Serializer& serializer) const
{
    if(descriptors_count > 253)
        serializer.invalidate();
    else
        serializer.insert(descriptors, descriptors_count);
}

void GetExtendedDescriptors::Response::extract(velmora::Serializer& serializer)
{
    descriptors_count = 0;
    while(serializer.remaining() > 0 && descriptors_count < 253)
        serializer.extract(descriptors[descriptors_count++]);
}

void ContinuousBit::insert(velmora::Serializer& serializer) const
{
    (void)serializer;
}

void ContinuousBit::extract(velmora::Serializer& serializer)
{
    (void)serializer;
}

void ContinuousBit::Response::insert(velmora::Serializer& serializer) const
{
    serializer.insert(result);
}

void ContinuousBit::Response::extract(velmora::Serializer& serializer)
{
    serializer.extract(result);
}

void CommSpeed::insert(velmora::Serializer& serializer) const
{
    serializer.insert(function);
    serializer.insert(port);
    if(detail::selectorIn(function, 0x01))
        serializer.insert(baud);
}

void CommSpeed::extract(velmora::Serializer& serializer)
{
    serializer.extract(function);
    serializer.extract(port);
    if(detail::selectorIn(function, 0x01))
        serializer.extract(baud);
}

void CommSpeed::Response::insert(velmora::Serializer& serializer) const
{
    serializer.insert(port);
    serializer.insert(baud);
}

void CommSpeed::Response::extract(velmora::Serializer& serializer)
{
    serializer.extract(port);
    serializer.extract(baud);
}

void GpsTimeUpdate::insert(velmora::Serializer& serializer) const
{
    serializer.insert(function);
    if(detail::selectorIn(function, 0x01))
        serializer.insert(field_id);
    if(detail::selectorIn(function, 0x01))
        serializer.insert(value);
}

void GpsTimeUpdate::extract(velmora::Serializer& serializer)
{
    serializer.extract(function);
    if(detail::selectorIn(function, 0x01))
        serializer.extract(field_id);
    if(detail::selectorIn(function, 0x01))
        serializer.extract(value);
}

void SoftReset::insert(velmora::Serializer& serializer) const
{
    (void)serializer;
}

void SoftReset::extract(velmora::Serializer& serializer)
{
    (void)serializer;
}

CmdResult ping(C::norv_interface& device)
{
    Ping command;
    return detail::sendRecord(device, command);
}

CmdResult setIdle(C::norv_interface& device)
{
    SetIdle command;
    return detail::sendRecord(device, command);
}

CmdResult getDeviceInfo(C::norv_interface& device, BaseDeviceInfo* device_infoOut)
{
    GetDeviceInfo command;
    uint8_t   responseBuffer[detail::FIELD_PAYLOAD_MAX];
    uint8_t   responseLength = sizeof(responseBuffer);
    CmdResult result = detail::queryRecord(device, command, GetDeviceInfo::Response::FIELD_DESCRIPTOR, responseBuffer, &responseLength);
    if(result != CmdResult::ACK_OK)
        return result;
    velmora::Serializer deserializer(responseBuffer, responseLength);
    deserializer.extract(*device_infoOut);
    return deserializer.isComplete() ? result : CmdResult(CmdResult::STATUS_ERROR);
}

CmdResult getDeviceDescriptors(C::norv_interface& device, uint16_t* descriptorsOut, uint64_t descriptorsOutMax, uint8_t* descriptors_countOut)
{
    GetDeviceDescriptors command;
    uint8_t   responseBuffer[detail::FIELD_PAYLOAD_MAX];
    uint8_t   responseLength = sizeof(responseBuffer);
    CmdResult result = detail::queryRecord(device, command, GetDeviceDescriptors::Response::FIELD_DESCRIPTOR, responseBuffer, &responseLength);
    if(result != CmdResult::ACK_OK)
        return result;
    velmora::Serializer deserializer(responseBuffer, responseLength);
    *descriptors_countOut = 0;
    while(deserializer.remaining() > 0 && *descriptors_countOut < descriptorsOutMax && *descriptors_countOut < 255)
        deserializer.extract(descriptorsOut[(*descriptors_countOut)++]);
    return deserializer.isComplete() ? result : CmdResult(CmdResult::STATUS_ERROR);
}

CmdResult builtInTest(C::norv_interface& device, uint32_t* resultOut)
{
    BuiltInTest command;
    uint8_t   responseBuffer[detail::FIELD_PAYLOAD_MAX];
    uint8_t   responseLength = sizeof(responseBuffer);
    CmdResult result = detail::queryRecord(device, command, BuiltInTest::Response::FIELD_DESCRIPTOR, responseBuffer, &responseLength);
    if(result != CmdResult::ACK_OK)
        return result;
    velmora::Serializer deserializer(responseBuffer, responseLength);
    deserializer.extract(*resultOut);
    return deserializer.isComplete() ? result : CmdResult(CmdResult::STATUS_ERROR);
}

CmdResult resume(C::norv_interface& device)
{
    Resume command;
    return detail::sendRecord(device, command);
}

CmdResult getExtendedDescriptors(C::norv_interface& device, uint16_t* descriptorsOut, uint64_t descriptorsOutMax, uint8_t* descriptors_countOut)
{
    GetExtendedDescriptors command;
    uint8_t   responseBuffer[detail::FIELD_PAYLOAD_MAX];
    uint8_t   responseLength = sizeof(responseBuffer);
    CmdResult result = detail::queryRecord(device, command, GetExtendedDescriptors::Response::FIELD_DESCRIPTOR, responseBuffer, &responseLength);
    if(result != CmdResult::ACK_OK)
        return result;
    velmora::Serializer deserializer(responseBuffer, responseLength);
    *descriptors_countOut = 0;
    while(deserializer.remaining() > 0 && *descriptors_countOut < descriptorsOutMax && *descriptors_countOut < 255)
        deserializer.extract(descriptorsOut[(*descriptors_countOut)++]);
    return deserializer.isComplete() ? result : CmdResult(CmdResult::STATUS_ERROR);
}

CmdResult continuousBit(C::norv_interface& device, uint8_t* resultOut)
{
    ContinuousBit command;
    uint8_t   responseBuffer[detail::FIELD_PAYLOAD_MAX];
    uint8_t   responseLength = sizeof(responseBuffer);
    CmdResult result = detail::queryRecord(device, command, ContinuousBit::Response::FIELD_DESCRIPTOR, responseBuffer, &responseLength);
    if(result != CmdResult::ACK_OK)
        return result;
    velmora::Serializer deserializer(responseBuffer, responseLength);
    deserializer.extract(resultOut, 16);
    return deserializer.isComplete() ? result : CmdResult(CmdResult::STATUS_ERROR);
}

CmdResult writeCommSpeed(C::norv_interface& device, uint8_t port, uint32_t baud)
{
    CommSpeed command;
    command.function = FunctionSelector::WRITE;
    command.port = port;
    command.baud = baud;
    return detail::sendRecord(device, command);
}

CmdResult readCommSpeed(C::norv_interface& device, uint8_t port, uint32_t* baudOut)
{
    CommSpeed command;
    command.function = FunctionSelector::READ;
    command.port = port;
    uint8_t   responseBuffer[detail::FIELD_PAYLOAD_MAX];
    uint8_t   responseLength = sizeof(responseBuffer);
    CmdResult result = detail::queryRecord(device, command, CommSpeed::Response::FIELD_DESCRIPTOR, responseBuffer, &responseLength);
    if(result != CmdResult::ACK_OK)
        return result;
    velmora::Serializer deserializer(responseBuffer, responseLength);
    deserializer.getPtrAndAdvance(1); // echo of port, not compared
    deserializer.extract(*baudOut);
    return deserializer.isComplete() ? result : CmdResult(CmdResult::STATUS_ERROR);
}

CmdResult saveCommSpeed(C::norv_interface& device, uint8_t port)
{
    CommSpeed command;
    command.function = FunctionSelector::SAVE;
    command.port = port;
    return detail::sendRecord(device, command);
}

CmdResult loadCommSpeed(C::norv_interface& device, uint8_t port)
{
    CommSpeed command;
    command.function = FunctionSelector::LOAD;
    command.port = port;
    return detail::sendRecord(device, command);
}

CmdResult defaultCommSpeed(C::norv_interface& device, uint8_t port)
{
    CommSpeed command;
    command.function = FunctionSelector::DEFAULT;
    command.port = port;
    return detail::sendRecord(device, command);
}

CmdResult writeGpsTimeUpdate(C::norv_interface& device, GpsTimeUpdate::FieldId field_id, uint32_t value)
{
    GpsTimeUpdate command;
    command.function = FunctionSelector::WRITE;
    command.field_id = field_id;
    command.value = value;
    return detail::sendRecord(device, command);
}

CmdResult softReset(C::norv_interface& device)
{
    SoftReset command;
    return detail::sendRecord(device, command);
}

} // namespace commands_base
} // namespace norv
