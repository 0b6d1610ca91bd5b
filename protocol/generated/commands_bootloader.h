// generated from protocol/definitions/commands_bootloader.toml by protocol/definitions/generate.py — do not edit
// Records of descriptor set 0x7E (Bootloader Commands).
#pragma once

#include <cstddef>
#include <cstdint>

#include "protocol/norv_records.h"

namespace norv {
namespace commands_bootloader {

// unlock: Locks or unlocks the set from within a running application.
struct Unlock
{
    static constexpr uint8_t             DESCRIPTOR_SET   = 0x7E;
    static constexpr uint8_t             FIELD_DESCRIPTOR = 0x01;
    static constexpr CompositeDescriptor DESCRIPTOR       = {DESCRIPTOR_SET, FIELD_DESCRIPTOR};

    // Lock or unlock the set.
    enum class Mode : uint8_t
    {
        LOCK = 0x00,
        UNLOCK = 0x01,
    };

    Unlock::Mode action = {};
    uint32_t security_key = {};

    void insert(velmora::Serializer& serializer) const;
    void extract(velmora::Serializer& serializer);
};

// info: What the updater on the device can do.
struct Info
{
    static constexpr uint8_t             DESCRIPTOR_SET   = 0x7E;
    static constexpr uint8_t             FIELD_DESCRIPTOR = 0x02;
    static constexpr CompositeDescriptor DESCRIPTOR       = {DESCRIPTOR_SET, FIELD_DESCRIPTOR};

    // Kind of updater answering.
    enum class Type : uint8_t
    {
        STANDALONE = 0x00,
        EMBEDDED = 0x01,
        APPLICATION = 0x02,
    };

    // Parts of the system this interface can update.
    struct Target
    {
        static constexpr uint8_t UPDATE_BOOTLOADER = 0x01;
        static constexpr uint8_t UPDATE_OS = 0x02;
        static constexpr uint8_t UPDATE_APP = 0x04;
    
        uint8_t value = 0;
    
        constexpr Target() = default;
        constexpr Target(uint8_t bits) : value(bits) {}
        constexpr operator uint8_t() const { return value; }
        constexpr bool isSet(uint8_t mask) const { return (value & mask) == mask; }
        void insert(velmora::Serializer& serializer) const { serializer.insert(value); }
        void extract(velmora::Serializer& serializer) { serializer.extract(value); }
    };

    // Hardware interfaces that exist.
    struct Interface
    {
        static constexpr uint16_t UART = 0x0001;
        static constexpr uint16_t USB = 0x0002;
        static constexpr uint16_t CAN = 0x0004;
    
        uint16_t value = 0;
    
        constexpr Interface() = default;
        constexpr Interface(uint16_t bits) : value(bits) {}
        constexpr operator uint16_t() const { return value; }
        constexpr bool isSet(uint16_t mask) const { return (value & mask) == mask; }
        void insert(velmora::Serializer& serializer) const { serializer.insert(value); }
        void extract(velmora::Serializer& serializer) { serializer.extract(value); }
    };

    // Protocols available on at least one interface.
    struct Protocol
    {
        static constexpr uint8_t NORV = 0x01;
        static constexpr uint8_t YMODEM = 0x02;
    
        uint8_t value = 0;
    
        constexpr Protocol() = default;
        constexpr Protocol(uint8_t bits) : value(bits) {}
        constexpr operator uint8_t() const { return value; }
        constexpr bool isSet(uint8_t mask) const { return (value & mask) == mask; }
        void insert(velmora::Serializer& serializer) const { serializer.insert(value); }
        void extract(velmora::Serializer& serializer) { serializer.extract(value); }
    };

    // One identifying text of the updater.
    struct InfoStr
    {
        char string[32] = {};
    
        void insert(velmora::Serializer& serializer) const;
        void extract(velmora::Serializer& serializer);
    };

    void insert(velmora::Serializer& serializer) const;
    void extract(velmora::Serializer& serializer);

    // Reply of Info
    struct Response
    {
        static constexpr uint8_t             DESCRIPTOR_SET   = 0x7E;
        static constexpr uint8_t             FIELD_DESCRIPTOR = 0x82;
        static constexpr CompositeDescriptor DESCRIPTOR       = {DESCRIPTOR_SET, FIELD_DESCRIPTOR};

        uint16_t version = {};
        Info::Type updater_type = {};
        Info::Target update_targets = {};
        Info::Interface interfaces = {};
        Info::Protocol protocols = {};
        uint8_t num_strings = {};
        Info::InfoStr strings[253] = {};

        void insert(velmora::Serializer& serializer) const;
        void extract(velmora::Serializer& serializer);
    };
};

// reset: Restarts the processor.
struct Reset
{
    static constexpr uint8_t             DESCRIPTOR_SET   = 0x7E;
    static constexpr uint8_t             FIELD_DESCRIPTOR = 0x03;
    static constexpr CompositeDescriptor DESCRIPTOR       = {DESCRIPTOR_SET, FIELD_DESCRIPTOR};

    void insert(velmora::Serializer& serializer) const;
    void extract(velmora::Serializer& serializer);
};

// run: Starts the firmware.
struct Run
{
    static constexpr uint8_t             DESCRIPTOR_SET   = 0x7E;
    static constexpr uint8_t             FIELD_DESCRIPTOR = 0x04;
    static constexpr CompositeDescriptor DESCRIPTOR       = {DESCRIPTOR_SET, FIELD_DESCRIPTOR};

    uint32_t target = {};

    void insert(velmora::Serializer& serializer) const;
    void extract(velmora::Serializer& serializer);
};

// baudrate: Changes the baud rate of the interface the command arrived on.
struct Baudrate
{
    static constexpr uint8_t             DESCRIPTOR_SET   = 0x7E;
    static constexpr uint8_t             FIELD_DESCRIPTOR = 0x05;
    static constexpr CompositeDescriptor DESCRIPTOR       = {DESCRIPTOR_SET, FIELD_DESCRIPTOR};

    uint32_t baudrate = {};

    void insert(velmora::Serializer& serializer) const;
    void extract(velmora::Serializer& serializer);
};

// status: Progress of a download.
struct Status
{
    static constexpr uint8_t             DESCRIPTOR_SET   = 0x7E;
    static constexpr uint8_t             FIELD_DESCRIPTOR = 0x0C;
    static constexpr CompositeDescriptor DESCRIPTOR       = {DESCRIPTOR_SET, FIELD_DESCRIPTOR};

    void insert(velmora::Serializer& serializer) const;
    void extract(velmora::Serializer& serializer);

    // Reply of Status
    struct Response
    {
        static constexpr uint8_t             DESCRIPTOR_SET   = 0x7E;
        static constexpr uint8_t             FIELD_DESCRIPTOR = 0x8C;
        static constexpr CompositeDescriptor DESCRIPTOR       = {DESCRIPTOR_SET, FIELD_DESCRIPTOR};

        uint8_t status = {};
        uint32_t address = {};
        uint32_t size = {};
        uint32_t reserved = {};
        uint32_t offset = {};
        uint32_t available = {};

        void insert(velmora::Serializer& serializer) const;
        void extract(velmora::Serializer& serializer);
    };
};

// download: Announces a new image; the device erases its firmware before it acknowledges.
struct Download
{
    static constexpr uint8_t             DESCRIPTOR_SET   = 0x7E;
    static constexpr uint8_t             FIELD_DESCRIPTOR = 0x0D;
    static constexpr CompositeDescriptor DESCRIPTOR       = {DESCRIPTOR_SET, FIELD_DESCRIPTOR};

    uint32_t target = {};
    uint32_t size = {};
    uint32_t reserved = {};

    void insert(velmora::Serializer& serializer) const;
    void extract(velmora::Serializer& serializer);
};

// filedata: One block of the image; an empty block at the image size finishes, at 0xFFFFFFFF cancels.
struct Filedata
{
    static constexpr uint8_t             DESCRIPTOR_SET   = 0x7E;
    static constexpr uint8_t             FIELD_DESCRIPTOR = 0x0F;
    static constexpr CompositeDescriptor DESCRIPTOR       = {DESCRIPTOR_SET, FIELD_DESCRIPTOR};

    uint32_t offset = {};
    uint8_t reserved = {};
    uint8_t data[253] = {};
    uint8_t data_count = {};

    void insert(velmora::Serializer& serializer) const;
    void extract(velmora::Serializer& serializer);
};

CmdResult unlock(C::norv_interface& device, Unlock::Mode action, uint32_t security_key);
CmdResult info(C::norv_interface& device, uint16_t* versionOut, Info::Type* updater_typeOut, Info::Target* update_targetsOut, Info::Interface* interfacesOut, Info::Protocol* protocolsOut, uint8_t* num_stringsOut, uint8_t num_stringsOutMax, Info::InfoStr* stringsOut);
CmdResult reset(C::norv_interface& device);
CmdResult run(C::norv_interface& device, uint32_t target);
CmdResult baudrate(C::norv_interface& device, uint32_t baudrate);
CmdResult status(C::norv_interface& device, uint8_t* statusOut, uint32_t* addressOut, uint32_t* sizeOut, uint32_t* reservedOut, uint32_t* offsetOut, uint32_t* availableOut);
CmdResult download(C::norv_interface& device, uint32_t target, uint32_t size, uint32_t reserved);
CmdResult filedata(C::norv_interface& device, uint32_t offset, uint8_t reserved, const uint8_t* data, uint8_t data_count);

} // namespace commands_bootloader
} // namespace norv
