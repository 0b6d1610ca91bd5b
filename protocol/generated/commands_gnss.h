// generated from protocol/definitions/commands_gnss.toml by protocol/definitions/generate.py — do not edit
// Records of descriptor set 0x0E (Gnss Commands).
#pragma once

#include <cstddef>
#include <cstdint>

#include "protocol/norv_records.h"

namespace norv {
namespace commands_gnss {

// receiver_info: The GNSS receivers the device holds.
struct ReceiverInfo
{
    static constexpr uint8_t             DESCRIPTOR_SET   = 0x0E;
    static constexpr uint8_t             FIELD_DESCRIPTOR = 0x01;
    static constexpr CompositeDescriptor DESCRIPTOR       = {DESCRIPTOR_SET, FIELD_DESCRIPTOR};

    // One GNSS receiver.
    struct Info
    {
        uint8_t receiver_id = {};
        uint8_t norv_data_descriptor_set = {};
        char description[32] = {};
    
        void insert(velmora::Serializer& serializer) const;
        void extract(velmora::Serializer& serializer);
    };

    void insert(velmora::Serializer& serializer) const;
    void extract(velmora::Serializer& serializer);

    // Reply of ReceiverInfo
    struct Response
    {
        static constexpr uint8_t             DESCRIPTOR_SET   = 0x0E;
        static constexpr uint8_t             FIELD_DESCRIPTOR = 0x81;
        static constexpr CompositeDescriptor DESCRIPTOR       = {DESCRIPTOR_SET, FIELD_DESCRIPTOR};

        uint8_t num_receivers = {};
        ReceiverInfo::Info receiver_info[5] = {};

        void insert(velmora::Serializer& serializer) const;
        void extract(velmora::Serializer& serializer);
    };
};

// signal_configuration: Signals tracked per constellation.
struct SignalConfiguration
{
    static constexpr uint8_t             DESCRIPTOR_SET   = 0x0E;
    static constexpr uint8_t             FIELD_DESCRIPTOR = 0x02;
    static constexpr CompositeDescriptor DESCRIPTOR       = {DESCRIPTOR_SET, FIELD_DESCRIPTOR};

    FunctionSelector function = {};
    uint8_t gps_enable = {};
    uint8_t glonass_enable = {};
    uint8_t galileo_enable = {};
    uint8_t beidou_enable = {};
    uint8_t reserved[4] = {};

    void insert(velmora::Serializer& serializer) const;
    void extract(velmora::Serializer& serializer);

    // Reply of SignalConfiguration
    struct Response
    {
        static constexpr uint8_t             DESCRIPTOR_SET   = 0x0E;
        static constexpr uint8_t             FIELD_DESCRIPTOR = 0x82;
        static constexpr CompositeDescriptor DESCRIPTOR       = {DESCRIPTOR_SET, FIELD_DESCRIPTOR};

        uint8_t gps_enable = {};
        uint8_t glonass_enable = {};
        uint8_t galileo_enable = {};
        uint8_t beidou_enable = {};
        uint8_t reserved[4] = {};

        void insert(velmora::Serializer& serializer) const;
        void extract(velmora::Serializer& serializer);
    };
};

// rtk_dongle_configuration: Communication with an RTK dongle connected to the device.
struct RtkDongleConfiguration
{
    static constexpr uint8_t             DESCRIPTOR_SET   = 0x0E;
    static constexpr uint8_t             FIELD_DESCRIPTOR = 0x10;
    static constexpr CompositeDescriptor DESCRIPTOR       = {DESCRIPTOR_SET, FIELD_DESCRIPTOR};

    FunctionSelector function = {};
    uint8_t enable = {};
    uint8_t reserved[3] = {};

    void insert(velmora::Serializer& serializer) const;
    void extract(velmora::Serializer& serializer);

    // Reply of RtkDongleConfiguration
    struct Response
    {
        static constexpr uint8_t             DESCRIPTOR_SET   = 0x0E;
        static constexpr uint8_t             FIELD_DESCRIPTOR = 0x90;
        static constexpr CompositeDescriptor DESCRIPTOR       = {DESCRIPTOR_SET, FIELD_DESCRIPTOR};

        uint8_t enable = {};
        uint8_t reserved[3] = {};

        void insert(velmora::Serializer& serializer) const;
        void extract(velmora::Serializer& serializer);
    };
};

// spartn_configuration: SPARTN corrections; enable and type take effect after a power cycle. Keys are the user's.
struct SpartnConfiguration
{
    static constexpr uint8_t             DESCRIPTOR_SET   = 0x0E;
    static constexpr uint8_t             FIELD_DESCRIPTOR = 0x20;
    static constexpr CompositeDescriptor DESCRIPTOR       = {DESCRIPTOR_SET, FIELD_DESCRIPTOR};

    FunctionSelector function = {};
    uint8_t enable = {};
    uint8_t type = {};
    uint32_t current_key_tow = {};
    uint16_t current_key_week = {};
    uint8_t current_key[32] = {};
    uint32_t next_key_tow = {};
    uint16_t next_key_week = {};
    uint8_t next_key[32] = {};

    void insert(velmora::Serializer& serializer) const;
    void extract(velmora::Serializer& serializer);

    // Reply of SpartnConfiguration
    struct Response
    {
        static constexpr uint8_t             DESCRIPTOR_SET   = 0x0E;
        static constexpr uint8_t             FIELD_DESCRIPTOR = 0xA0;
        static constexpr CompositeDescriptor DESCRIPTOR       = {DESCRIPTOR_SET, FIELD_DESCRIPTOR};

        uint8_t enable = {};
        uint8_t type = {};
        uint32_t current_key_tow = {};
        uint16_t current_key_week = {};
        uint8_t current_key[32] = {};
        uint32_t next_key_tow = {};
        uint16_t next_key_week = {};
        uint8_t next_key[32] = {};

        void insert(velmora::Serializer& serializer) const;
        void extract(velmora::Serializer& serializer);
    };
};

CmdResult receiverInfo(C::norv_interface& device, uint8_t* num_receiversOut, uint8_t num_receiversOutMax, ReceiverInfo::Info* receiver_infoOut);
CmdResult writeSignalConfiguration(C::norv_interface& device, uint8_t gps_enable, uint8_t glonass_enable, uint8_t galileo_enable, uint8_t beidou_enable, const uint8_t* reserved);
CmdResult readSignalConfiguration(C::norv_interface& device, uint8_t* gps_enableOut, uint8_t* glonass_enableOut, uint8_t* galileo_enableOut, uint8_t* beidou_enableOut, uint8_t* reservedOut);
CmdResult saveSignalConfiguration(C::norv_interface& device);
CmdResult loadSignalConfiguration(C::norv_interface& device);
CmdResult defaultSignalConfiguration(C::norv_interface& device);
CmdResult writeRtkDongleConfiguration(C::norv_interface& device, uint8_t enable, const uint8_t* reserved);
CmdResult readRtkDongleConfiguration(C::norv_interface& device, uint8_t* enableOut, uint8_t* reservedOut);
CmdResult saveRtkDongleConfiguration(C::norv_interface& device);
CmdResult loadRtkDongleConfiguration(C::norv_interface& device);
CmdResult defaultRtkDongleConfiguration(C::norv_interface& device);
CmdResult writeSpartnConfiguration(C::norv_interface& device, uint8_t enable, uint8_t type, uint32_t current_key_tow, uint16_t current_key_week, const uint8_t* current_key, uint32_t next_key_tow, uint16_t next_key_week, const uint8_t* next_key);
CmdResult readSpartnConfiguration(C::norv_interface& device, uint8_t* enableOut, uint8_t* typeOut, uint32_t* current_key_towOut, uint16_t* current_key_weekOut, uint8_t* current_keyOut, uint32_t* next_key_towOut, uint16_t* next_key_weekOut, uint8_t* next_keyOut);
CmdResult saveSpartnConfiguration(C::norv_interface& device);
CmdResult loadSpartnConfiguration(C::norv_interface& device);
CmdResult defaultSpartnConfiguration(C::norv_interface& device);

} // namespace commands_gnss
} // namespace norv
