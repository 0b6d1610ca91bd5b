// Procedural command API of the base command set (0x01), including the
// internal commands the images and the firmware tools need (0x7A binary
// configuration header, 0x7B firmware information, 0x7C hardware-in-the-loop
// test mode, 0x7D enter bootloader, 0x7F enter production test). See
// norv_procedural.h for the conventions.
//
// The guard codes of 0x7C, 0x7D and 0x7F are arguments: this library holds
// no value for them; each caller keeps its own as a setting.
#pragma once

#include "protocol/norv_procedural.h"

// --- records ---
using norv_base_comm_speed_command = norv::commands_base::CommSpeed;
void insert_norv_base_comm_speed_command(velmora_serializer* serializer, const norv_base_comm_speed_command* record);
void extract_norv_base_comm_speed_command(velmora_serializer* serializer, norv_base_comm_speed_command* record);
using norv_base_comm_speed_response = norv::commands_base::CommSpeed::Response;
void insert_norv_base_comm_speed_response(velmora_serializer* serializer, const norv_base_comm_speed_response* record);
void extract_norv_base_comm_speed_response(velmora_serializer* serializer, norv_base_comm_speed_response* record);

using norv_base_gps_time_update_command = norv::commands_base::GpsTimeUpdate;
void insert_norv_base_gps_time_update_command(velmora_serializer* serializer, const norv_base_gps_time_update_command* record);
void extract_norv_base_gps_time_update_command(velmora_serializer* serializer, norv_base_gps_time_update_command* record);

// --- sending functions ---
norv::CmdResult norv_base_ping(norv_interface* device);
norv::CmdResult norv_base_set_idle(norv_interface* device);
norv::CmdResult norv_base_get_device_info(norv_interface* device, norv::commands_base::BaseDeviceInfo* device_infoOut);
norv::CmdResult norv_base_get_device_descriptors(norv_interface* device, uint16_t* descriptorsOut, size_t descriptorsOutMax, uint8_t* descriptors_countOut);
norv::CmdResult norv_base_built_in_test(norv_interface* device, uint32_t* resultOut);
norv::CmdResult norv_base_resume(norv_interface* device);
norv::CmdResult norv_base_get_extended_descriptors(norv_interface* device, uint16_t* descriptorsOut, size_t descriptorsOutMax, uint8_t* descriptors_countOut);
norv::CmdResult norv_base_continuous_bit(norv_interface* device, uint8_t* resultOut);
norv::CmdResult norv_base_write_comm_speed(norv_interface* device, uint8_t port, uint32_t baud);
norv::CmdResult norv_base_read_comm_speed(norv_interface* device, uint8_t port, uint32_t* baudOut);
norv::CmdResult norv_base_save_comm_speed(norv_interface* device, uint8_t port);
norv::CmdResult norv_base_load_comm_speed(norv_interface* device, uint8_t port);
norv::CmdResult norv_base_default_comm_speed(norv_interface* device, uint8_t port);
norv::CmdResult norv_base_write_gps_time_update(norv_interface* device, norv::commands_base::GpsTimeUpdate::FieldId field_id, uint32_t value);
norv::CmdResult norv_base_soft_reset(norv_interface* device);

// --- internal commands: records ---

constexpr size_t NORV_OPEN_LIST_CAPACITY = 253; // one field's payload

enum norv_base_binary_config_section : uint32_t
{
    NORV_BINARY_CONFIG_SECTION_CONFIG = 1,
    NORV_BINARY_CONFIG_SECTION_DATA   = 2,
};

// 0x01/0x7A: never answered by a device; it marks the header packets of a
// binary configuration image. The text travels without its count and fills
// the field to its end.
struct norv_base_binary_config_header_command
{
    uint8_t                         reserved;
    norv_base_binary_config_section section;
    uint16_t                        version;
    uint32_t                        timestamp;
    norv_base_device_info           device_info;
    char                            text[NORV_OPEN_LIST_CAPACITY];
    uint8_t                         text_count;
};

struct norv_base_get_firmware_info_command
{
    uint32_t target;
    uint8_t  index;
};

// Reply 0x87: format, then information bytes to the end of the field.
struct norv_base_get_firmware_info_response
{
    uint8_t format;
    uint8_t info[NORV_OPEN_LIST_CAPACITY];
    uint8_t info_count;
};

struct norv_base_hil_test_mode_command
{
    uint8_t  enable;
    uint32_t security_key;
    uint32_t test_param;
};

struct norv_base_enter_bootloader_command
{
    uint32_t security_key;
};

struct norv_base_enter_production_test_command
{
    uint32_t security_key;
};

// Writes text_count characters (at most 253; more fail the serializer).
void insert_norv_base_binary_config_header_command(velmora_serializer* serializer,
                                                   const norv_base_binary_config_header_command* record);
// Reads the text while bytes remain, at most 253 characters.
void extract_norv_base_binary_config_header_command(velmora_serializer* serializer,
                                                    norv_base_binary_config_header_command* record);
void insert_norv_base_get_firmware_info_command(velmora_serializer* serializer,
                                                const norv_base_get_firmware_info_command* record);
void extract_norv_base_get_firmware_info_command(velmora_serializer* serializer,
                                                 norv_base_get_firmware_info_command* record);
void insert_norv_base_get_firmware_info_response(velmora_serializer* serializer,
                                                 const norv_base_get_firmware_info_response* record);
void extract_norv_base_get_firmware_info_response(velmora_serializer* serializer,
                                                  norv_base_get_firmware_info_response* record);
void insert_norv_base_hil_test_mode_command(velmora_serializer* serializer, const norv_base_hil_test_mode_command* record);
void extract_norv_base_hil_test_mode_command(velmora_serializer* serializer, norv_base_hil_test_mode_command* record);
void insert_norv_base_enter_bootloader_command(velmora_serializer* serializer,
                                               const norv_base_enter_bootloader_command* record);
void extract_norv_base_enter_bootloader_command(velmora_serializer* serializer,
                                                norv_base_enter_bootloader_command* record);
void insert_norv_base_enter_production_test_command(velmora_serializer* serializer,
                                                    const norv_base_enter_production_test_command* record);
void extract_norv_base_enter_production_test_command(velmora_serializer* serializer,
                                                     norv_base_enter_production_test_command* record);

// --- internal commands: sending functions ---

// A text longer than fits the field is refused (-6) before anything is sent.
norv::CmdResult norv_base_binary_config_header(norv_interface* device, uint8_t reserved,
                                               norv_base_binary_config_section section, uint16_t version,
                                               uint32_t timestamp, const norv_base_device_info* device_info,
                                               const char* text, uint8_t text_count);
// info: the caller's array of capacity bytes; *info_count the bytes read.
norv::CmdResult norv_base_get_firmware_info(norv_interface* device, uint32_t target, uint8_t index, uint8_t* format,
                                            uint8_t* info, size_t capacity, uint8_t* info_count);
norv::CmdResult norv_base_hil_test_mode(norv_interface* device, uint8_t enable, uint32_t security_key,
                                        uint32_t test_param);
norv::CmdResult norv_base_enter_bootloader(norv_interface* device, uint32_t security_key);
norv::CmdResult norv_base_enter_production_test(norv_interface* device, uint32_t security_key);
