// generated from protocol/definitions/commands_base.toml by protocol/definitions/generate.py — do not edit
// Records of descriptor set 0x01 (Base Commands).
#pragma once

#include <cstddef>
#include <cstdint>

#include "protocol/norv_records.h"

namespace norv {
namespace commands_base {

// The device's identity: firmware version and five fixed 16-byte texts.
struct BaseDeviceInfo
{
    uint16_t firmware_version = {};
    char model_name[16] = {};
    char model_number[16] = {};
    char serial_number[16] = {};
    char lot_number[16] = {};
    char device_options[16] = {};

    void insert(velmora::Serializer& serializer) const;
    void extract(velmora::Serializer& serializer);
};

// Ping: Tests communication: a present, operating device acknowledges.
struct Ping
{
    static constexpr uint8_t             DESCRIPTOR_SET   = 0x01;
    static constexpr uint8_t             FIELD_DESCRIPTOR = 0x01;
    static constexpr CompositeDescriptor DESCRIPTOR       = {DESCRIPTOR_SET, FIELD_DESCRIPTOR};

    void insert(velmora::Serializer& serializer) const;
    void extract(velmora::Serializer& serializer);
};

// Set to idle: Stops every data stream so that the device answers setup commands.
struct SetIdle
{
    static constexpr uint8_t             DESCRIPTOR_SET   = 0x01;
    static constexpr uint8_t             FIELD_DESCRIPTOR = 0x02;
    static constexpr CompositeDescriptor DESCRIPTOR       = {DESCRIPTOR_SET, FIELD_DESCRIPTOR};

    void insert(velmora::Serializer& serializer) const;
    void extract(velmora::Serializer& serializer);
};

// Get device information: Reads the device's identity.
struct GetDeviceInfo
{
    static constexpr uint8_t             DESCRIPTOR_SET   = 0x01;
    static constexpr uint8_t             FIELD_DESCRIPTOR = 0x03;
    static constexpr CompositeDescriptor DESCRIPTOR       = {DESCRIPTOR_SET, FIELD_DESCRIPTOR};

    void insert(velmora::Serializer& serializer) const;
    void extract(velmora::Serializer& serializer);

    // Reply of GetDeviceInfo
    struct Response
    {
        static constexpr uint8_t             DESCRIPTOR_SET   = 0x01;
        static constexpr uint8_t             FIELD_DESCRIPTOR = 0x81;
        static constexpr CompositeDescriptor DESCRIPTOR       = {DESCRIPTOR_SET, FIELD_DESCRIPTOR};

        BaseDeviceInfo device_info = {};

        void insert(velmora::Serializer& serializer) const;
        void extract(velmora::Serializer& serializer);
    };
};

// Get device descriptors: Lists the command and data descriptors the device supports.
struct GetDeviceDescriptors
{
    static constexpr uint8_t             DESCRIPTOR_SET   = 0x01;
    static constexpr uint8_t             FIELD_DESCRIPTOR = 0x04;
    static constexpr CompositeDescriptor DESCRIPTOR       = {DESCRIPTOR_SET, FIELD_DESCRIPTOR};

    void insert(velmora::Serializer& serializer) const;
    void extract(velmora::Serializer& serializer);

    // Reply of GetDeviceDescriptors
    struct Response
    {
        static constexpr uint8_t             DESCRIPTOR_SET   = 0x01;
        static constexpr uint8_t             FIELD_DESCRIPTOR = 0x82;
        static constexpr CompositeDescriptor DESCRIPTOR       = {DESCRIPTOR_SET, FIELD_DESCRIPTOR};

        uint16_t descriptors[253] = {};
        uint8_t descriptors_count = {};

        void insert(velmora::Serializer& serializer) const;
        void extract(velmora::Serializer& serializer);
    };
};

// Built in test: Runs the device's built-in test.
struct BuiltInTest
{
    static constexpr uint8_t             DESCRIPTOR_SET   = 0x01;
    static constexpr uint8_t             FIELD_DESCRIPTOR = 0x05;
    static constexpr CompositeDescriptor DESCRIPTOR       = {DESCRIPTOR_SET, FIELD_DESCRIPTOR};

    void insert(velmora::Serializer& serializer) const;
    void extract(velmora::Serializer& serializer);

    // Reply of BuiltInTest
    struct Response
    {
        static constexpr uint8_t             DESCRIPTOR_SET   = 0x01;
        static constexpr uint8_t             FIELD_DESCRIPTOR = 0x83;
        static constexpr CompositeDescriptor DESCRIPTOR       = {DESCRIPTOR_SET, FIELD_DESCRIPTOR};

        uint32_t result = {};

        void insert(velmora::Serializer& serializer) const;
        void extract(velmora::Serializer& serializer);
    };
};

// Resume: Returns the device to the mode it had before Set to idle.
struct Resume
{
    static constexpr uint8_t             DESCRIPTOR_SET   = 0x01;
    static constexpr uint8_t             FIELD_DESCRIPTOR = 0x06;
    static constexpr CompositeDescriptor DESCRIPTOR       = {DESCRIPTOR_SET, FIELD_DESCRIPTOR};

    void insert(velmora::Serializer& serializer) const;
    void extract(velmora::Serializer& serializer);
};

// Get device descriptors (extended): Lists further descriptors the device supports.
struct GetExtendedDescriptors
{
    static constexpr uint8_t             DESCRIPTOR_SET   = 0x01;
    static constexpr uint8_t             FIELD_DESCRIPTOR = 0x07;
    static constexpr CompositeDescriptor DESCRIPTOR       = {DESCRIPTOR_SET, FIELD_DESCRIPTOR};

    void insert(velmora::Serializer& serializer) const;
    void extract(velmora::Serializer& serializer);

    // Reply of GetExtendedDescriptors
    struct Response
    {
        static constexpr uint8_t             DESCRIPTOR_SET   = 0x01;
        static constexpr uint8_t             FIELD_DESCRIPTOR = 0x86;
        static constexpr CompositeDescriptor DESCRIPTOR       = {DESCRIPTOR_SET, FIELD_DESCRIPTOR};

        uint16_t descriptors[253] = {};
        uint8_t descriptors_count = {};

        void insert(velmora::Serializer& serializer) const;
        void extract(velmora::Serializer& serializer);
    };
};

// Continuous built-in test: Reads the result of the continuous built-in test.
struct ContinuousBit
{
    static constexpr uint8_t             DESCRIPTOR_SET   = 0x01;
    static constexpr uint8_t             FIELD_DESCRIPTOR = 0x08;
    static constexpr CompositeDescriptor DESCRIPTOR       = {DESCRIPTOR_SET, FIELD_DESCRIPTOR};

    void insert(velmora::Serializer& serializer) const;
    void extract(velmora::Serializer& serializer);

    // Reply of ContinuousBit
    struct Response
    {
        static constexpr uint8_t             DESCRIPTOR_SET   = 0x01;
        static constexpr uint8_t             FIELD_DESCRIPTOR = 0x88;
        static constexpr CompositeDescriptor DESCRIPTOR       = {DESCRIPTOR_SET, FIELD_DESCRIPTOR};

        uint8_t result[16] = {};

        void insert(velmora::Serializer& serializer) const;
        void extract(velmora::Serializer& serializer);
    };
};

// Comm Port Speed: Baud rate of a communication port; the device switches after up to 250 ms.
struct CommSpeed
{
    static constexpr uint8_t             DESCRIPTOR_SET   = 0x01;
    static constexpr uint8_t             FIELD_DESCRIPTOR = 0x09;
    static constexpr CompositeDescriptor DESCRIPTOR       = {DESCRIPTOR_SET, FIELD_DESCRIPTOR};

    FunctionSelector function = {};
    uint8_t port = {};
    uint32_t baud = {};

    void insert(velmora::Serializer& serializer) const;
    void extract(velmora::Serializer& serializer);

    // Reply of CommSpeed
    struct Response
    {
        static constexpr uint8_t             DESCRIPTOR_SET   = 0x01;
        static constexpr uint8_t             FIELD_DESCRIPTOR = 0x89;
        static constexpr CompositeDescriptor DESCRIPTOR       = {DESCRIPTOR_SET, FIELD_DESCRIPTOR};

        uint8_t port = {};
        uint32_t baud = {};

        void insert(velmora::Serializer& serializer) const;
        void extract(velmora::Serializer& serializer);
    };
};

// GPS Time Update Command: Gives the device the whole seconds of GPS time once it is locked to an external PPS.
struct GpsTimeUpdate
{
    static constexpr uint8_t             DESCRIPTOR_SET   = 0x01;
    static constexpr uint8_t             FIELD_DESCRIPTOR = 0x72;
    static constexpr CompositeDescriptor DESCRIPTOR       = {DESCRIPTOR_SET, FIELD_DESCRIPTOR};

    // Which part of GPS time the value carries.
    enum class FieldId : uint8_t
    {
        WEEK_NUMBER = 0x01,
        TIME_OF_WEEK = 0x02,
    };

    FunctionSelector function = {};
    GpsTimeUpdate::FieldId field_id = {};
    uint32_t value = {};

    void insert(velmora::Serializer& serializer) const;
    void extract(velmora::Serializer& serializer);
};

// Reset device: The device acknowledges and restarts at once.
struct SoftReset
{
    static constexpr uint8_t             DESCRIPTOR_SET   = 0x01;
    static constexpr uint8_t             FIELD_DESCRIPTOR = 0x7E;
    static constexpr CompositeDescriptor DESCRIPTOR       = {DESCRIPTOR_SET, FIELD_DESCRIPTOR};

    void insert(velmora::Serializer& serializer) const;
    void extract(velmora::Serializer& serializer);
};

// Binary configuration header: Identifies the header packet of a binary configuration image; devices do not answer it.
struct BinaryConfigHeader
{
    static constexpr uint8_t             DESCRIPTOR_SET   = 0x01;
    static constexpr uint8_t             FIELD_DESCRIPTOR = 0x7A;
    static constexpr CompositeDescriptor DESCRIPTOR       = {DESCRIPTOR_SET, FIELD_DESCRIPTOR};

    // What a binary configuration image holds.
    enum class SectionID : uint8_t
    {
        CONFIG = 0x01,
        DATA = 0x02,
    };

    uint8_t reserved = {};
    BinaryConfigHeader::SectionID section = {};
    uint16_t version = {};
    uint32_t timestamp = {};
    BaseDeviceInfo device_info = {};
    char text[253] = {};
    uint8_t text_count = {};

    void insert(velmora::Serializer& serializer) const;
    void extract(velmora::Serializer& serializer);
};

// Get firmware information: Extended information on the exact firmware build.
struct GetFirmwareInfo
{
    static constexpr uint8_t             DESCRIPTOR_SET   = 0x01;
    static constexpr uint8_t             FIELD_DESCRIPTOR = 0x7B;
    static constexpr CompositeDescriptor DESCRIPTOR       = {DESCRIPTOR_SET, FIELD_DESCRIPTOR};

    uint32_t target = {};
    uint8_t index = {};

    void insert(velmora::Serializer& serializer) const;
    void extract(velmora::Serializer& serializer);

    // Reply of GetFirmwareInfo
    struct Response
    {
        static constexpr uint8_t             DESCRIPTOR_SET   = 0x01;
        static constexpr uint8_t             FIELD_DESCRIPTOR = 0x87;
        static constexpr CompositeDescriptor DESCRIPTOR       = {DESCRIPTOR_SET, FIELD_DESCRIPTOR};

        uint8_t format = {};
        uint8_t info[253] = {};
        uint8_t info_count = {};

        void insert(velmora::Serializer& serializer) const;
        void extract(velmora::Serializer& serializer);
    };
};

// Enter hardware-in-the-loop test mode: Switches hardware-in-the-loop test mode.
struct HilTestMode
{
    static constexpr uint8_t             DESCRIPTOR_SET   = 0x01;
    static constexpr uint8_t             FIELD_DESCRIPTOR = 0x7C;
    static constexpr CompositeDescriptor DESCRIPTOR       = {DESCRIPTOR_SET, FIELD_DESCRIPTOR};

    uint8_t enable = {};
    uint32_t security_key = {};
    uint32_t test_param = {};

    void insert(velmora::Serializer& serializer) const;
    void extract(velmora::Serializer& serializer);
};

// Enter bootloader: Switches the device to its firmware update mode.
struct EnterBootloader
{
    static constexpr uint8_t             DESCRIPTOR_SET   = 0x01;
    static constexpr uint8_t             FIELD_DESCRIPTOR = 0x7D;
    static constexpr CompositeDescriptor DESCRIPTOR       = {DESCRIPTOR_SET, FIELD_DESCRIPTOR};

    uint32_t security_key = {};

    void insert(velmora::Serializer& serializer) const;
    void extract(velmora::Serializer& serializer);
};

// Enter production test mode: Switches the device to production test mode.
struct EnterProductionTest
{
    static constexpr uint8_t             DESCRIPTOR_SET   = 0x01;
    static constexpr uint8_t             FIELD_DESCRIPTOR = 0x7F;
    static constexpr CompositeDescriptor DESCRIPTOR       = {DESCRIPTOR_SET, FIELD_DESCRIPTOR};

    uint32_t security_key = {};

    void insert(velmora::Serializer& serializer) const;
    void extract(velmora::Serializer& serializer);
};

CmdResult ping(C::norv_interface& device);
CmdResult setIdle(C::norv_interface& device);
CmdResult getDeviceInfo(C::norv_interface& device, BaseDeviceInfo* device_infoOut);
CmdResult getDeviceDescriptors(C::norv_interface& device, uint16_t* descriptorsOut, uint64_t descriptorsOutMax, uint8_t* descriptors_countOut);
CmdResult builtInTest(C::norv_interface& device, uint32_t* resultOut);
CmdResult resume(C::norv_interface& device);
CmdResult getExtendedDescriptors(C::norv_interface& device, uint16_t* descriptorsOut, uint64_t descriptorsOutMax, uint8_t* descriptors_countOut);
CmdResult continuousBit(C::norv_interface& device, uint8_t* resultOut);
CmdResult writeCommSpeed(C::norv_interface& device, uint8_t port, uint32_t baud);
CmdResult readCommSpeed(C::norv_interface& device, uint8_t port, uint32_t* baudOut);
CmdResult saveCommSpeed(C::norv_interface& device, uint8_t port);
CmdResult loadCommSpeed(C::norv_interface& device, uint8_t port);
CmdResult defaultCommSpeed(C::norv_interface& device, uint8_t port);
CmdResult writeGpsTimeUpdate(C::norv_interface& device, GpsTimeUpdate::FieldId field_id, uint32_t value);
CmdResult softReset(C::norv_interface& device);
CmdResult binaryConfigHeader(C::norv_interface& device, uint8_t reserved, BinaryConfigHeader::SectionID section, uint16_t version, uint32_t timestamp, const BaseDeviceInfo& device_info, const char* text, uint8_t text_count);
CmdResult getFirmwareInfo(C::norv_interface& device, uint32_t target, uint8_t index, uint8_t* formatOut, uint8_t* infoOut, uint64_t infoOutMax, uint8_t* info_countOut);
CmdResult hilTestMode(C::norv_interface& device, uint8_t enable, uint32_t security_key, uint32_t test_param);
CmdResult enterBootloader(C::norv_interface& device, uint32_t security_key);
CmdResult enterProductionTest(C::norv_interface& device, uint32_t security_key);

} // namespace commands_base
} // namespace norv
