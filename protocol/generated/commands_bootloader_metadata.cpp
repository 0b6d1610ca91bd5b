// generated from protocol/definitions/commands_bootloader.toml by protocol/definitions/generate.py — do not edit
#include "protocol/generated/commands_bootloader_metadata.h"

namespace norv {
namespace metadata {

const EnumInfo::Entry MetadataFor<commands_bootloader::Unlock::Mode>::entries[2] = {
    {0x0u, "LOCK", "Lock the set."},
    {0x1u, "UNLOCK", "Unlock the set."},
};
const EnumInfo MetadataFor<commands_bootloader::Unlock::Mode>::value = {"Mode", "Lock or unlock the set.", 3, {2, entries}};

const EnumInfo::Entry MetadataFor<commands_bootloader::Info::Type>::entries[3] = {
    {0x0u, "STANDALONE", "A separate bootloader."},
    {0x1u, "EMBEDDED", "An updater built into the application."},
    {0x2u, "APPLICATION", "An updater program on the device's operating system."},
};
const EnumInfo MetadataFor<commands_bootloader::Info::Type>::value = {"Type", "Kind of updater answering.", 3, {3, entries}};

const EnumInfo::Entry MetadataFor<commands_bootloader::Info::Target>::entries[3] = {
    {0x1u, "update_bootloader", "The bootloader."},
    {0x2u, "update_os", "The operating system."},
    {0x4u, "update_app", "The application."},
};
const BitfieldInfo MetadataFor<commands_bootloader::Info::Target>::value = {"Target", "Parts of the system this interface can update.", 3, {3, entries}};

const EnumInfo::Entry MetadataFor<commands_bootloader::Info::Interface>::entries[3] = {
    {0x1u, "uart", "UART."},
    {0x2u, "usb", "USB."},
    {0x4u, "can", "CAN."},
};
const BitfieldInfo MetadataFor<commands_bootloader::Info::Interface>::value = {"Interface", "Hardware interfaces that exist.", 5, {3, entries}};

const EnumInfo::Entry MetadataFor<commands_bootloader::Info::Protocol>::entries[2] = {
    {0x1u, "norv", "This protocol."},
    {0x2u, "ymodem", "YModem with its menu system."},
};
const BitfieldInfo MetadataFor<commands_bootloader::Info::Protocol>::value = {"Protocol", "Protocols available on at least one interface.", 3, {2, entries}};

const ParameterInfo MetadataFor<commands_bootloader::Info::InfoStr>::parameters[1] = {
    {"string", "32 bytes as sent; no terminator when full.", 1, nullptr, nullptr, 0x00, 32, 0, 0, 0, 0},
};
const StructInfo MetadataFor<commands_bootloader::Info::InfoStr>::value = {"InfoStr", "Infostr", "One identifying text of the updater.", {1, parameters}};

const ParameterInfo MetadataFor<commands_bootloader::Unlock>::parameters[2] = {
    {"action", "Lock or unlock.", 13, &MetadataFor<commands_bootloader::Unlock::Mode>::value, nullptr, 0x01, 1, 0, 0, 0, 0},
    {"security_key", "Access code the device checks; supplied by the caller's setting.", 7, nullptr, nullptr, 0x01, 1, 0, 0, 0, 0},
};
const FieldInfo MetadataFor<commands_bootloader::Unlock>::value = {
    {"commands_bootloader::Unlock", "unlock", "Locks or unlocks the set from within a running application.", {2, parameters}},
    {0x7E, 0x01}, 0x80, nullptr};

const FieldInfo MetadataFor<commands_bootloader::Info>::value = {
    {"commands_bootloader::Info", "info", "What the updater on the device can do.", {0, nullptr}},
    {0x7E, 0x02}, 0x80, &MetadataFor<commands_bootloader::Info::Response>::value};

const FieldInfo MetadataFor<commands_bootloader::Reset>::value = {
    {"commands_bootloader::Reset", "reset", "Restarts the processor.", {0, nullptr}},
    {0x7E, 0x03}, 0x80, nullptr};

const ParameterInfo MetadataFor<commands_bootloader::Run>::parameters[1] = {
    {"target", "Target id or absolute memory address.", 7, nullptr, nullptr, 0x01, 1, 0, 0, 0, 0},
};
const FieldInfo MetadataFor<commands_bootloader::Run>::value = {
    {"commands_bootloader::Run", "run", "Starts the firmware.", {1, parameters}},
    {0x7E, 0x04}, 0x80, nullptr};

const ParameterInfo MetadataFor<commands_bootloader::Baudrate>::parameters[1] = {
    {"baudrate", "A standard baud rate.", 7, nullptr, nullptr, 0x01, 1, 0, 0, 0, 0},
};
const FieldInfo MetadataFor<commands_bootloader::Baudrate>::value = {
    {"commands_bootloader::Baudrate", "baudrate", "Changes the baud rate of the interface the command arrived on.", {1, parameters}},
    {0x7E, 0x05}, 0x80, nullptr};

const FieldInfo MetadataFor<commands_bootloader::Status>::value = {
    {"commands_bootloader::Status", "status", "Progress of a download.", {0, nullptr}},
    {0x7E, 0x0C}, 0x80, &MetadataFor<commands_bootloader::Status::Response>::value};

const ParameterInfo MetadataFor<commands_bootloader::Download>::parameters[3] = {
    {"target", "Target id or memory address.", 7, nullptr, nullptr, 0x01, 1, 0, 0, 0, 0},
    {"size", "Size of the image [bytes].", 7, nullptr, nullptr, 0x01, 1, 0, 0, 0, 0},
    {"reserved", "Reserved; 0.", 7, nullptr, nullptr, 0x01, 1, 0, 0, 0, 0},
};
const FieldInfo MetadataFor<commands_bootloader::Download>::value = {
    {"commands_bootloader::Download", "download", "Announces a new image; the device erases its firmware before it acknowledges.", {3, parameters}},
    {0x7E, 0x0D}, 0x80, nullptr};

const ParameterInfo MetadataFor<commands_bootloader::Filedata>::parameters[4] = {
    {"offset", "Position of the block in the image.", 7, nullptr, nullptr, 0x01, 1, 0, 0, 0, 0},
    {"reserved", "0xFF.", 3, nullptr, nullptr, 0x01, 1, 0, 0, 0, 0},
    {"data", "The block's bytes, up to the end of the field.", 3, nullptr, nullptr, 0x01, 0, 4, 0, 0, 0},
    {"data_count", "Bytes in the block.", 3, nullptr, nullptr, 0x40, 1, 0, 0, 0, 0},
};
const FieldInfo MetadataFor<commands_bootloader::Filedata>::value = {
    {"commands_bootloader::Filedata", "filedata", "One block of the image; an empty block at the image size finishes, at 0xFFFFFFFF cancels.", {4, parameters}},
    {0x7E, 0x0F}, 0x80, nullptr};

const ParameterInfo MetadataFor<commands_bootloader::Info::Response>::parameters[7] = {
    {"version", "Updater version, in the form of a firmware version.", 5, nullptr, nullptr, 0x01, 1, 0, 0, 0, 0},
    {"updater_type", "Kind of updater.", 13, &MetadataFor<commands_bootloader::Info::Type>::value, nullptr, 0x01, 1, 0, 0, 0, 0},
    {"update_targets", "Parts it can update.", 14, &MetadataFor<commands_bootloader::Info::Target>::value, nullptr, 0x01, 1, 0, 0, 0, 0},
    {"interfaces", "Hardware interfaces.", 14, &MetadataFor<commands_bootloader::Info::Interface>::value, nullptr, 0x01, 1, 0, 0, 0, 0},
    {"protocols", "Protocols available.", 14, &MetadataFor<commands_bootloader::Info::Protocol>::value, nullptr, 0x01, 1, 0, 0, 0, 0},
    {"num_strings", "Identifying texts that follow.", 3, nullptr, nullptr, 0x01, 1, 0, 0, 0, 0},
    {"strings", "Identifying texts.", 15, &MetadataFor<commands_bootloader::Info::InfoStr>::value, nullptr, 0x01, 253, 6, 0, 0, 0},
};
const FieldInfo MetadataFor<commands_bootloader::Info::Response>::value = {
    {"commands_bootloader::Info::Response", "response", "", {7, parameters}},
    {0x7E, 0x82}, 0x80, nullptr};

const ParameterInfo MetadataFor<commands_bootloader::Status::Response>::parameters[6] = {
    {"status", "Non-zero while a download is in progress.", 3, nullptr, nullptr, 0x01, 1, 0, 0, 0, 0},
    {"address", "Target of the download.", 7, nullptr, nullptr, 0x01, 1, 0, 0, 0, 0},
    {"size", "Size of the image [bytes].", 7, nullptr, nullptr, 0x01, 1, 0, 0, 0, 0},
    {"reserved", "Reserved.", 7, nullptr, nullptr, 0x01, 1, 0, 0, 0, 0},
    {"offset", "Bytes transferred so far: where the next block is expected.", 7, nullptr, nullptr, 0x01, 1, 0, 0, 0, 0},
    {"available", "Largest image accepted [bytes].", 7, nullptr, nullptr, 0x01, 1, 0, 0, 0, 0},
};
const FieldInfo MetadataFor<commands_bootloader::Status::Response>::value = {
    {"commands_bootloader::Status::Response", "response", "", {6, parameters}},
    {0x7E, 0x8C}, 0x80, nullptr};

static const FieldInfo* const FULL_COMMANDS_BOOTLOADER_FIELDS[10] = {
    &MetadataFor<commands_bootloader::Unlock>::value,
    &MetadataFor<commands_bootloader::Info>::value,
    &MetadataFor<commands_bootloader::Reset>::value,
    &MetadataFor<commands_bootloader::Run>::value,
    &MetadataFor<commands_bootloader::Baudrate>::value,
    &MetadataFor<commands_bootloader::Status>::value,
    &MetadataFor<commands_bootloader::Download>::value,
    &MetadataFor<commands_bootloader::Filedata>::value,
    &MetadataFor<commands_bootloader::Info::Response>::value,
    &MetadataFor<commands_bootloader::Status::Response>::value,
};
const DescriptorSetInfo FULL_COMMANDS_BOOTLOADER = {0x7E, "Bootloader Commands", {10, FULL_COMMANDS_BOOTLOADER_FIELDS}};

} // namespace metadata
} // namespace norv
