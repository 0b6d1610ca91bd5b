// generated from protocol/definitions/commands_system.toml by protocol/definitions/generate.py — do not edit
#include "protocol/generated/commands_system.h"

namespace norv {
namespace commands_system {

void InterfaceControl::insert(velmora::Serializer& serializer) const
{
    serializer.insert(function);
    serializer.insert(port);
    if(detail::selectorIn(function, 0x01))
        serializer.insert(protocols_incoming);
    if(detail::selectorIn(function, 0x01))
        serializer.insert(protocols_outgoing);
}

void InterfaceControl::extract(velmora::Serializer& serializer)
{
    serializer.extract(function);
    serializer.extract(port);
    if(detail::selectorIn(function, 0x01))
        serializer.extract(protocols_incoming);
    if(detail::selectorIn(function, 0x01))
        serializer.extract(protocols_outgoing);
}

void InterfaceControl::Response::insert(velmora::Serializer& serializer) const
{
    serializer.insert(port);
    serializer.insert(protocols_incoming);
    serializer.insert(protocols_outgoing);
}

void InterfaceControl::Response::extract(velmora::Serializer& serializer)
{
    serializer.extract(port);
    serializer.extract(protocols_incoming);
    serializer.extract(protocols_outgoing);
}

void CommMode::insert(velmora::Serializer& serializer) const
{
    serializer.insert(function);
    if(detail::selectorIn(function, 0x01))
        serializer.insert(mode);
}

void CommMode::extract(velmora::Serializer& serializer)
{
    serializer.extract(function);
    if(detail::selectorIn(function, 0x01))
        serializer.extract(mode);
}

void CommMode::Response::insert(velmora::Serializer& serializer) const
{
    serializer.insert(mode);
}

void CommMode::Response::extract(velmora::Serializer& serializer)
{
    serializer.extract(mode);
}

CmdResult writeInterfaceControl(C::norv_interface& device, CommsInterface port, CommsProtocol protocols_incoming, CommsProtocol protocols_outgoing)
{
    InterfaceControl command;
    command.function = FunctionSelector::WRITE;
    command.port = port;
    command.protocols_incoming = protocols_incoming;
    command.protocols_outgoing = protocols_outgoing;
    return detail::sendRecord(device, command);
}

CmdResult readInterfaceControl(C::norv_interface& device, CommsInterface port, CommsProtocol* protocols_incomingOut, CommsProtocol* protocols_outgoingOut)
{
    InterfaceControl command;
    command.function = FunctionSelector::READ;
    command.port = port;
    uint8_t   responseBuffer[detail::FIELD_PAYLOAD_MAX];
    uint8_t   responseLength = sizeof(responseBuffer);
    CmdResult result = detail::queryRecord(device, command, InterfaceControl::Response::FIELD_DESCRIPTOR, responseBuffer, &responseLength);
    if(result != CmdResult::ACK_OK)
        return result;
    velmora::Serializer deserializer(responseBuffer, responseLength);
    deserializer.getPtrAndAdvance(1); // echo of port, not compared
    deserializer.extract(*protocols_incomingOut);
    deserializer.extract(*protocols_outgoingOut);
    return deserializer.isComplete() ? result : CmdResult(CmdResult::STATUS_ERROR);
}

CmdResult saveInterfaceControl(C::norv_interface& device, CommsInterface port)
{
    InterfaceControl command;
    command.function = FunctionSelector::SAVE;
    command.port = port;
    return detail::sendRecord(device, command);
}

CmdResult loadInterfaceControl(C::norv_interface& device, CommsInterface port)
{
    InterfaceControl command;
    command.function = FunctionSelector::LOAD;
    command.port = port;
    return detail::sendRecord(device, command);
}

CmdResult defaultInterfaceControl(C::norv_interface& device, CommsInterface port)
{
    InterfaceControl command;
    command.function = FunctionSelector::DEFAULT;
    command.port = port;
    return detail::sendRecord(device, command);
}

CmdResult writeCommMode(C::norv_interface& device, uint8_t mode)
{
    CommMode command;
    command.function = FunctionSelector::WRITE;
    command.mode = mode;
    return detail::sendRecord(device, command);
}

CmdResult readCommMode(C::norv_interface& device, uint8_t* modeOut)
{
    CommMode command;
    command.function = FunctionSelector::READ;
    uint8_t   responseBuffer[detail::FIELD_PAYLOAD_MAX];
    uint8_t   responseLength = sizeof(responseBuffer);
    CmdResult result = detail::queryRecord(device, command, CommMode::Response::FIELD_DESCRIPTOR, responseBuffer, &responseLength);
    if(result != CmdResult::ACK_OK)
        return result;
    velmora::Serializer deserializer(responseBuffer, responseLength);
    deserializer.extract(*modeOut);
    return deserializer.isComplete() ? result : CmdResult(CmdResult::STATUS_ERROR);
}

CmdResult defaultCommMode(C::norv_interface& device)
{
    CommMode command;
    command.function = FunctionSelector::DEFAULT;
    return detail::sendRecord(device, command);
}

} // namespace commands_system
} // namespace norv
