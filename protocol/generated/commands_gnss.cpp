// generated from protocol/definitions/commands_gnss.toml by protocol/definitions/generate.py — do not edit
#include "protocol/generated/commands_gnss.h"

namespace norv {
namespace commands_gnss {

void ReceiverInfo::Info::insert(velmora::Serializer& serializer) const
{
    serializer.insert(receiver_id);
    serializer.insert(norv_data_descriptor_set);
    serializer.insert(description);
}

void ReceiverInfo::Info::extract(velmora::Serializer& serializer)
{
    serializer.extract(receiver_id);
    serializer.extract(norv_data_descriptor_set);
    serializer.extract(description);
}

void ReceiverInfo::insert(velmora::Serializer& serializer) const
{
    (void)serializer;
}

void ReceiverInfo::extract(velmora::Serializer& serializer)
{
    (void)serializer;
}

void ReceiverInfo::Response::insert(velmora::Serializer& serializer) const
{
    serializer.insert(num_receivers);
    if(num_receivers > 5)
        serializer.invalidate();
    else
        serializer.insert(receiver_info, num_receivers);
}

void ReceiverInfo::Response::extract(velmora::Serializer& serializer)
{
    serializer.extractCount(num_receivers, 5);
    serializer.extract(receiver_info, num_receivers);
}

void SignalConfiguration::insert(velmora::Serializer& serializer) const
{
    serializer.insert(function);
    if(detail::selectorIn(function, 0x01))
        serializer.insert(gps_enable);
    if(detail::selectorIn(function, 0x01))
        serializer.insert(glonass_enable);
    if(detail::selectorIn(function, 0x01))
        serializer.insert(galileo_enable);
    if(detail::selectorIn(function, 0x01))
        serializer.insert(beidou_enable);
    if(detail::selectorIn(function, 0x01))
        serializer.insert(reserved);
}

void SignalConfiguration::extract(velmora::Serializer& serializer)
{
    serializer.extract(function);
    if(detail::selectorIn(function, 0x01))
        serializer.extract(gps_enable);
    if(detail::selectorIn(function, 0x01))
        serializer.extract(glonass_enable);
    if(detail::selectorIn(function, 0x01))
        serializer.extract(galileo_enable);
    if(detail::selectorIn(function, 0x01))
        serializer.extract(beidou_enable);
    if(detail::selectorIn(function, 0x01))
        serializer.extract(reserved);
}

void SignalConfiguration::Response::insert(velmora::Serializer& serializer) const
{
    serializer.insert(gps_enable);
    serializer.insert(glonass_enable);
    serializer.insert(galileo_enable);
    serializer.insert(beidou_enable);
    serializer.insert(reserved);
}

void SignalConfiguration::Response::extract(velmora::Serializer& serializer)
{
    serializer.extract(gps_enable);
    serializer.extract(glonass_enable);
    serializer.extract(galileo_enable);
    serializer.extract(beidou_enable);
    serializer.extract(reserved);
}

void RtkDongleConfiguration::insert(velmora::Serializer& serializer) const
{
    serializer.insert(function);
    if(detail::selectorIn(function, 0x01))
        serializer.insert(enable);
    if(detail::selectorIn(function, 0x01))
        serializer.insert(reserved);
}

void RtkDongleConfiguration::extract(velmora::Serializer& serializer)
{
    serializer.extract(function);
    if(detail::selectorIn(function, 0x01))
        serializer.extract(enable);
    if(detail::selectorIn(function, 0x01))
        serializer.extract(reserved);
}

void RtkDongleConfiguration::Response::insert(velmora::Serializer& serializer) const
{
    serializer.insert(enable);
    serializer.insert(reserved);
}

void RtkDongleConfiguration::Response::extract(velmora::Serializer& serializer)
{
    serializer.extract(enable);
    serializer.extract(reserved);
}

void SpartnConfiguration::insert(velmora::Serializer& serializer) const
{
    serializer.insert(function);
    if(detail::selectorIn(function, 0x01))
        serializer.insert(enable);
    if(detail::selectorIn(function, 0x01))
        serializer.insert(type);
    if(detail::selectorIn(function, 0x01))
        serializer.insert(current_key_tow);
    if(detail::selectorIn(function, 0x01))
        serializer.insert(current_key_week);
    if(detail::selectorIn(function, 0x01))
        serializer.insert(current_key);
    if(detail::selectorIn(function, 0x01))
        serializer.insert(next_key_tow);
    if(detail::selectorIn(function, 0x01))
        serializer.insert(next_key_week);
    if(detail::selectorIn(function, 0x01))
        serializer.insert(next_key);
}

void SpartnConfiguration::extract(velmora::Serializer& serializer)
{
    serializer.extract(function);
    if(detail::selectorIn(function, 0x01))
        serializer.extract(enable);
    if(detail::selectorIn(function, 0x01))
        serializer.extract(type);
    if(detail::selectorIn(function, 0x01))
        serializer.extract(current_key_tow);
    if(detail::selectorIn(function, 0x01))
        serializer.extract(current_key_week);
    if(detail::selectorIn(function, 0x01))
        serializer.extract(current_key);
    if(detail::selectorIn(function, 0x01))
        serializer.extract(next_key_tow);
    if(detail::selectorIn(function, 0x01))
        serializer.extract(next_key_week);
    if(detail::selectorIn(function, 0x01))
        serializer.extract(next_key);
}

void SpartnConfiguration::Response::insert(velmora::Serializer& serializer) const
{
    serializer.insert(enable);
    serializer.insert(type);
    serializer.insert(current_key_tow);
    serializer.insert(current_key_week);
    serializer.insert(current_key);
    serializer.insert(next_key_tow);
    serializer.insert(next_key_week);
    serializer.insert(next_key);
}

void SpartnConfiguration::Response::extract(velmora::Serializer& serializer)
{
    serializer.extract(enable);
    serializer.extract(type);
    serializer.extract(current_key_tow);
    serializer.extract(current_key_week);
    serializer.extract(current_key);
    serializer.extract(next_key_tow);
    serializer.extract(next_key_week);
    serializer.extract(next_key);
}

CmdResult receiverInfo(C::norv_interface& device, uint8_t* num_receiversOut, uint8_t num_receiversOutMax, ReceiverInfo::Info* receiver_infoOut)
{
    ReceiverInfo command;
    uint8_t   responseBuffer[detail::FIELD_PAYLOAD_MAX];
    uint8_t   responseLength = sizeof(responseBuffer);
    CmdResult result = detail::queryRecord(device, command, ReceiverInfo::Response::FIELD_DESCRIPTOR, responseBuffer, &responseLength);
    if(result != CmdResult::ACK_OK)
        return result;
    velmora::Serializer deserializer(responseBuffer, responseLength);
    deserializer.extractCount(*num_receiversOut, num_receiversOutMax);
    deserializer.extract(receiver_infoOut, *num_receiversOut);
    return deserializer.isComplete() ? result : CmdResult(CmdResult::STATUS_ERROR);
}

CmdResult writeSignalConfiguration(C::norv_interface& device, uint8_t gps_enable, uint8_t glonass_enable, uint8_t galileo_enable, uint8_t beidou_enable, const uint8_t* reserved)
{
    SignalConfiguration command;
    command.function = FunctionSelector::WRITE;
    command.gps_enable = gps_enable;
    command.glonass_enable = glonass_enable;
    command.galileo_enable = galileo_enable;
    command.beidou_enable = beidou_enable;
    for(size_t i = 0; i < 4; ++i)
        command.reserved[i] = reserved[i];
    return detail::sendRecord(device, command);
}

CmdResult readSignalConfiguration(C::norv_interface& device, uint8_t* gps_enableOut, uint8_t* glonass_enableOut, uint8_t* galileo_enableOut, uint8_t* beidou_enableOut, uint8_t* reservedOut)
{
    SignalConfiguration command;
    command.function = FunctionSelector::READ;
    uint8_t   responseBuffer[detail::FIELD_PAYLOAD_MAX];
    uint8_t   responseLength = sizeof(responseBuffer);
    CmdResult result = detail::queryRecord(device, command, SignalConfiguration::Response::FIELD_DESCRIPTOR, responseBuffer, &responseLength);
    if(result != CmdResult::ACK_OK)
        return result;
    velmora::Serializer deserializer(responseBuffer, responseLength);
    deserializer.extract(*gps_enableOut);
    deserializer.extract(*glonass_enableOut);
    deserializer.extract(*galileo_enableOut);
    deserializer.extract(*beidou_enableOut);
    deserializer.extract(reservedOut, 4);
    return deserializer.isComplete() ? result : CmdResult(CmdResult::STATUS_ERROR);
}

CmdResult saveSignalConfiguration(C::norv_interface& device)
{
    SignalConfiguration command;
    command.function = FunctionSelector::SAVE;
    return detail::sendRecord(device, command);
}

CmdResult loadSignalConfiguration(C::norv_interface& device)
{
    SignalConfiguration command;
    command.function = FunctionSelector::LOAD;
    return detail::sendRecord(device, command);
}

CmdResult defaultSignalConfiguration(C::norv_interface& device)
{
    SignalConfiguration command;
    command.function = FunctionSelector::DEFAULT;
    return detail::sendRecord(device, command);
}

CmdResult writeRtkDongleConfiguration(C::norv_interface& device, uint8_t enable, const uint8_t* reserved)
{
    RtkDongleConfiguration command;
    command.function = FunctionSelector::WRITE;
    command.enable = enable;
    for(size_t i = 0; i < 3; ++i)
        command.reserved[i] = reserved[i];
    return detail::sendRecord(device, command);
}

CmdResult readRtkDongleConfiguration(C::norv_interface& device, uint8_t* enableOut, uint8_t* reservedOut)
{
    RtkDongleConfiguration command;
    command.function = FunctionSelector::READ;
    uint8_t   responseBuffer[detail::FIELD_PAYLOAD_MAX];
    uint8_t   responseLength = sizeof(responseBuffer);
    CmdResult result = detail::queryRecord(device, command, RtkDongleConfiguration::Response::FIELD_DESCRIPTOR, responseBuffer, &responseLength);
    if(result != CmdResult::ACK_OK)
        return result;
    velmora::Serializer deserializer(responseBuffer, responseLength);
    deserializer.extract(*enableOut);
    deserializer.extract(reservedOut, 3);
    return deserializer.isComplete() ? result : CmdResult(CmdResult::STATUS_ERROR);
}

CmdResult saveRtkDongleConfiguration(C::norv_interface& device)
{
    RtkDongleConfiguration command;
    command.function = FunctionSelector::SAVE;
    return detail::sendRecord(device, command);
}

CmdResult loadRtkDongleConfiguration(C::norv_interface& device)
{
    RtkDongleConfiguration command;
    command.function = FunctionSelector::LOAD;
    return detail::sendRecord(device, command);
}

CmdResult defaultRtkDongleConfiguration(C::norv_interface& device)
{
    RtkDongleConfiguration command;
    command.function = FunctionSelector::DEFAULT;
    return detail::sendRecord(device, command);
}

CmdResult writeSpartnConfiguration(C::norv_interface& device, uint8_t enable, uint8_t type, uint32_t current_key_tow, uint16_t current_key_week, const uint8_t* current_key, uint32_t next_key_tow, uint16_t next_key_week, const uint8_t* next_key)
{
    SpartnConfiguration command;
    command.function = FunctionSelector::WRITE;
    command.enable = enable;
    command.type = type;
    command.current_key_tow = current_key_tow;
    command.current_key_week = current_key_week;
    for(size_t i = 0; i < 32; ++i)
        command.current_key[i] = current_key[i];
    command.next_key_tow = next_key_tow;
    command.next_key_week = next_key_week;
    for(size_t i = 0; i < 32; ++i)
        command.next_key[i] = next_key[i];
    return detail::sendRecord(device, command);
}

CmdResult readSpartnConfiguration(C::norv_interface& device, uint8_t* enableOut, uint8_t* typeOut, uint32_t* current_key_towOut, uint16_t* current_key_weekOut, uint8_t* current_keyOut, uint32_t* next_key_towOut, uint16_t* next_key_weekOut, uint8_t* next_keyOut)
{
    SpartnConfiguration command;
    command.function = FunctionSelector::READ;
    uint8_t   responseBuffer[detail::FIELD_PAYLOAD_MAX];
    uint8_t   responseLength = sizeof(responseBuffer);
    CmdResult result = detail::queryRecord(device, command, SpartnConfiguration::Response::FIELD_DESCRIPTOR, responseBuffer, &responseLength);
    if(result != CmdResult::ACK_OK)
        return result;
    velmora::Serializer deserializer(responseBuffer, responseLength);
    deserializer.extract(*enableOut);
    deserializer.extract(*typeOut);
    deserializer.extract(*current_key_towOut);
    deserializer.extract(*current_key_weekOut);
    deserializer.extract(current_keyOut, 32);
    deserializer.extract(*next_key_towOut);
    deserializer.extract(*next_key_weekOut);
    deserializer.extract(next_keyOut, 32);
    return deserializer.isComplete() ? result : CmdResult(CmdResult::STATUS_ERROR);
}

CmdResult saveSpartnConfiguration(C::norv_interface& device)
{
    SpartnConfiguration command;
    command.function = FunctionSelector::SAVE;
    return detail::sendRecord(device, command);
}

CmdResult loadSpartnConfiguration(C::norv_interface& device)
{
    SpartnConfiguration command;
    command.function = FunctionSelector::LOAD;
    return detail::sendRecord(device, command);
}

CmdResult defaultSpartnConfiguration(C::norv_interface& device)
{
    SpartnConfiguration command;
    command.function = FunctionSelector::DEFAULT;
    return detail::sendRecord(device, command);
}

} // namespace commands_gnss
} // namespace norv
