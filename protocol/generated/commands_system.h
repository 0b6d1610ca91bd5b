// generated from protocol/definitions/commands_system.toml by protocol/definitions/generate.py — do not edit
// Records of descriptor set 0x7F (System Commands).
#pragma once

#include <cstddef>
#include <cstdint>

#include "protocol/norv_records.h"

namespace norv {
namespace commands_system {

// A communication port of the device.
enum class CommsInterface : uint8_t
{
    ALL = 0x00,
    MAIN = 0x01,
    UART_1 = 0x11,
    UART_2 = 0x12,
    UART_3 = 0x13,
    USB_1 = 0x21,
    USB_2 = 0x22,
};

// Protocols of a port.
struct CommsProtocol
{
    static constexpr uint32_t NORV = 0x00000001;
    static constexpr uint32_t NMEA = 0x00000100;
    static constexpr uint32_t RTCM = 0x00000200;
    static constexpr uint32_t SPARTN = 0x01000000;

    uint32_t value = 0;

    constexpr CommsProtocol() = default;
    constexpr CommsProtocol(uint32_t bits) : value(bits) {}
    constexpr operator uint32_t() const { return value; }
    constexpr bool isSet(uint32_t mask) const { return (value & mask) == mask; }
    void insert(velmora::Serializer& serializer) const { serializer.insert(value); }
    void extract(velmora::Serializer& serializer) { serializer.extract(value); }
};

// Interface Control: Which protocols a port accepts and sends.
struct InterfaceControl
{
    static constexpr uint8_t             DESCRIPTOR_SET   = 0x7F;
    static constexpr uint8_t             FIELD_DESCRIPTOR = 0x02;
    static constexpr CompositeDescriptor DESCRIPTOR       = {DESCRIPTOR_SET, FIELD_DESCRIPTOR};

    FunctionSelector function = {};
    CommsInterface port = {};
    CommsProtocol protocols_incoming = {};
    CommsProtocol protocols_outgoing = {};

    void insert(velmora::Serializer& serializer) const;
    void extract(velmora::Serializer& serializer);

    // Reply of InterfaceControl
    struct Response
    {
        static constexpr uint8_t             DESCRIPTOR_SET   = 0x7F;
        static constexpr uint8_t             FIELD_DESCRIPTOR = 0x82;
        static constexpr CompositeDescriptor DESCRIPTOR       = {DESCRIPTOR_SET, FIELD_DESCRIPTOR};

        CommsInterface port = {};
        CommsProtocol protocols_incoming = {};
        CommsProtocol protocols_outgoing = {};

        void insert(velmora::Serializer& serializer) const;
        void extract(velmora::Serializer& serializer);
    };
};

// comm_mode: Which processor of the device the host talks to; acknowledged just before the switch.
struct CommMode
{
    static constexpr uint8_t             DESCRIPTOR_SET   = 0x7F;
    static constexpr uint8_t             FIELD_DESCRIPTOR = 0x10;
    static constexpr CompositeDescriptor DESCRIPTOR       = {DESCRIPTOR_SET, FIELD_DESCRIPTOR};

    FunctionSelector function = {};
    uint8_t mode = {};

    void insert(velmora::Serializer& serializer) const;
    void extract(velmora::Serializer& serializer);

    // Reply of CommMode
    struct Response
    {
        static constexpr uint8_t             DESCRIPTOR_SET   = 0x7F;
        static constexpr uint8_t             FIELD_DESCRIPTOR = 0x90;
        static constexpr CompositeDescriptor DESCRIPTOR       = {DESCRIPTOR_SET, FIELD_DESCRIPTOR};

        uint8_t mode = {};

        void insert(velmora::Serializer& serializer) const;
        void extract(velmora::Serializer& serializer);
    };
};

CmdResult writeInterfaceControl(C::norv_interface& device, CommsInterface port, CommsProtocol protocols_incoming, CommsProtocol protocols_outgoing);
CmdResult readInterfaceControl(C::norv_interface& device, CommsInterface port, CommsProtocol* protocols_incomingOut, CommsProtocol* protocols_outgoingOut);
CmdResult saveInterfaceControl(C::norv_interface& device, CommsInterface port);
CmdResult loadInterfaceControl(C::norv_interface& device, CommsInterface port);
CmdResult defaultInterfaceControl(C::norv_interface& device, CommsInterface port);
CmdResult writeCommMode(C::norv_interface& device, uint8_t mode);
CmdResult readCommMode(C::norv_interface& device, uint8_t* modeOut);
CmdResult defaultCommMode(C::norv_interface& device);

} // namespace commands_system
} // namespace norv
