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

void BinaryConfigHeader::insert(velmora::Serializer& serializer) const
{
    serializer.insert(reserved);
    serializer.insert(section);
    serializer.insert(version);
    serializer.insert(timestamp);
    serializer.insert(device_info);
    if(text_count > 253)
        serializer.invalidate();
    else
        serializer.insert(text, text_count);
}

void BinaryConfigHeader::extract(velmora::Serializer& serializer)
{
    serializer.extract(reserved);
    serializer.extract(section);
    serializer.extract(version);
    serializer.extract(timestamp);
    serializer.extract(device_info);
    text_count = 0;
    while(serializer.remaining() > 0 && text_count < 253)
        serializer.extract(text[text_count++]);
}

void GetFirmwareInfo::insert(velmora::Serializer& serializer) const
{
    serializer.insert(target);
    serializer.insert(index);
}

void GetFirmwareInfo::extract(velmora::Serializer& serializer)
{
    serializer.extract(target);
    serializer.extract(index);
}

void GetFirmwareInfo::Response::insert(velmora::Serializer& serializer) const
{
    serializer.insert(format);
    if(info_count > 253)
        serializer.invalidate();
    else
        serializer.insert(info, info_count);
}

void GetFirmwareInfo::Response::extract(velmora::Serializer& serializer)
{
    serializer.extract(format);
    info_count = 0;
    while(serializer.remaining() > 0 && info_count < 253)
        serializer.extract(info[info_count++]);
}

void HilTestMode::insert(velmora::Serializer& serializer) const
{
    serializer.insert(enable);
    serializer.insert(security_key);
    serializer.insert(test_param);
}

void HilTestMode::extract(velmora::Serializer& serializer)
{
    serializer.extract(enable);
    serializer.extract(security_key);
    serializer.extract(test_param);
}

void EnterBootloader::insert(velmora::Serializer& serializer) const
{
    serializer.insert(security_key);
}

void EnterBootloader::extract(velmora::Serializer& serializer)
{
    serializer.extract(security_key);
}

void EnterProductionTest::insert(velmora::Serializer& serializer) const
{
    serializer.insert(security_key);
}

void EnterProductionTest::extract(velmora::Serializer& serializer)
{
    serializer.extract(security_key);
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

CmdResult binaryConfigHeader(C::norv_interface& device, uint8_t reserved, BinaryConfigHeader::SectionID section, uint16_t version, uint32_t timestamp, const BaseDeviceInfo& device_info, const char* text, uint8_t text_count)
{
    BinaryConfigHeader command;
    command.reserved = reserved;
    command.section = section;
    command.version = version;
    command.timestamp = timestamp;
    command.device_info = device_info;
    if(text_count > 253)
        return detail::refuseRecord(__func__, BinaryConfigHeader::DESCRIPTOR_SET, BinaryConfigHeader::FIELD_DESCRIPTOR);
    for(size_t i = 0; i < text_count; ++i)
        command.text[i] = text[i];
    command.text_count = text_count;
    return detail::sendRecord(device, command);
}

CmdResult getFirmwareInfo(C::norv_interface& device, uint32_t target, uint8_t index, uint8_t* formatOut, uint8_t* infoOut, uint64_t infoOutMax, uint8_t* info_countOut)
{
    GetFirmwareInfo command;
    command.target = target;
    command.index = index;
    uint8_t   responseBuffer[detail::FIELD_PAYLOAD_MAX];
    uint8_t   responseLength = sizeof(responseBuffer);
    CmdResult result = detail::queryRecord(device, command, GetFirmwareInfo::Response::FIELD_DESCRIPTOR, responseBuffer, &responseLength);
    if(result != CmdResult::ACK_OK)
        return result;
    velmora::Serializer deserializer(responseBuffer, responseLength);
    deserializer.extract(*formatOut);
    *info_countOut = 0;
    while(deserializer.remaining() > 0 && *info_countOut < infoOutMax && *info_countOut < 255)
        deserializer.extract(infoOut[(*info_countOut)++]);
    return deserializer.isComplete() ? result : CmdResult(CmdResult::STATUS_ERROR);
}

CmdResult hilTestMode(C::norv_interface& device, uint8_t enable, uint32_t security_key, uint32_t test_param)
{
    HilTestMode command;
    command.enable = enable;
    command.security_key = security_key;
    command.test_param = test_param;
    return detail::sendRecord(device, command);
}

CmdResult enterBootloader(C::norv_interface& device, uint32_t security_key)
{
    EnterBootloader command;
    command.security_key = security_key;
    return detail::sendRecord(device, command);
}

CmdResult enterProductionTest(C::norv_interface& device, uint32_t security_key)
{
    EnterProductionTest command;
    command.security_key = security_key;
    return detail::sendRecord(device, command);
}

} // namespace commands_base
} // namespace norv
