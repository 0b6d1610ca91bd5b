// Procedural command API of the base command set: forwards to the generated
// records and functions for the public commands; the internal commands are
// written out here.
#include "protocol/norv_procedural_base.h"

using norv::CmdResult;
using norv::procedural_detail::extractRecord;
using norv::procedural_detail::insertRecord;

// --- shared records ---

void insert_norv_base_device_info(velmora_serializer* serializer, const norv_base_device_info* record)
{
    insertRecord(serializer, *record);
}
void extract_norv_base_device_info(velmora_serializer* serializer, norv_base_device_info* record)
{
    extractRecord(serializer, *record);
}
void insert_norv_nmea_message(velmora_serializer* serializer, const norv_nmea_message* record)
{
    insertRecord(serializer, *record);
}
void extract_norv_nmea_message(velmora_serializer* serializer, norv_nmea_message* record)
{
    extractRecord(serializer, *record);
}

// --- public commands ---

void insert_norv_base_comm_speed_command(velmora_serializer* serializer, const norv_base_comm_speed_command* record) { insertRecord(serializer, *record); }
void extract_norv_base_comm_speed_command(velmora_serializer* serializer, norv_base_comm_speed_command* record) { extractRecord(serializer, *record); }
void insert_norv_base_comm_speed_response(velmora_serializer* serializer, const norv_base_comm_speed_response* record) { insertRecord(serializer, *record); }
void extract_norv_base_comm_speed_response(velmora_serializer* serializer, norv_base_comm_speed_response* record) { extractRecord(serializer, *record); }
void insert_norv_base_gps_time_update_command(velmora_serializer* serializer, const norv_base_gps_time_update_command* record) { insertRecord(serializer, *record); }
void extract_norv_base_gps_time_update_command(velmora_serializer* serializer, norv_base_gps_time_update_command* record) { extractRecord(serializer, *record); }
CmdResult norv_base_ping(norv_interface* device)
{
    return norv::commands_base::ping(*device);
}

CmdResult norv_base_set_idle(norv_interface* device)
{
    return norv::commands_base::setIdle(*device);
}

CmdResult norv_base_get_device_info(norv_interface* device, norv::commands_base::BaseDeviceInfo* device_infoOut)
{
    return norv::commands_base::getDeviceInfo(*device, device_infoOut);
}

CmdResult norv_base_get_device_descriptors(norv_interface* device, uint16_t* descriptorsOut, size_t descriptorsOutMax, uint8_t* descriptors_countOut)
{
    return norv::commands_base::getDeviceDescriptors(*device, descriptorsOut, descriptorsOutMax, descriptors_countOut);
}

CmdResult norv_base_built_in_test(norv_interface* device, uint32_t* resultOut)
{
    return norv::commands_base::builtInTest(*device, resultOut);
}

CmdResult norv_base_resume(norv_interface* device)
{
    return norv::commands_base::resume(*device);
}

CmdResult norv_base_get_extended_descriptors(norv_interface* device, uint16_t* descriptorsOut, size_t descriptorsOutMax, uint8_t* descriptors_countOut)
{
    return norv::commands_base::getExtendedDescriptors(*device, descriptorsOut, descriptorsOutMax, descriptors_countOut);
}

CmdResult norv_base_continuous_bit(norv_interface* device, uint8_t* resultOut)
{
    return norv::commands_base::continuousBit(*device, resultOut);
}

CmdResult norv_base_write_comm_speed(norv_interface* device, uint8_t port, uint32_t baud)
{
    return norv::commands_base::writeCommSpeed(*device, port, baud);
}

CmdResult norv_base_read_comm_speed(norv_interface* device, uint8_t port, uint32_t* baudOut)
{
    return norv::commands_base::readCommSpeed(*device, port, baudOut);
}

CmdResult norv_base_save_comm_speed(norv_interface* device, uint8_t port)
{
    return norv::commands_base::saveCommSpeed(*device, port);
}

CmdResult norv_base_load_comm_speed(norv_interface* device, uint8_t port)
{
    return norv::commands_base::loadCommSpeed(*device, port);
}

CmdResult norv_base_default_comm_speed(norv_interface* device, uint8_t port)
{
    return norv::commands_base::defaultCommSpeed(*device, port);
}

CmdResult norv_base_write_gps_time_update(norv_interface* device, norv::commands_base::GpsTimeUpdate::FieldId field_id, uint32_t value)
{
    return norv::commands_base::writeGpsTimeUpdate(*device, field_id, value);
}

CmdResult norv_base_soft_reset(norv_interface* device)
{
    return norv::commands_base::softReset(*device);
}
// --- internal commands ---

namespace {

constexpr uint8_t BASE_SET                  = 0x01;
constexpr uint8_t BINARY_CONFIG_HEADER      = 0x7A;
constexpr uint8_t GET_FIRMWARE_INFO         = 0x7B;
constexpr uint8_t GET_FIRMWARE_INFO_REPLY   = 0x87;
constexpr uint8_t HIL_TEST_MODE             = 0x7C;
constexpr uint8_t ENTER_BOOTLOADER          = 0x7D;
constexpr uint8_t ENTER_PRODUCTION_TEST     = 0x7F;

// Sends a payload built by fill(); refuses (-6) one that overran the field.
template<class Fill>
CmdResult sendBuilt(norv_interface* device, uint8_t field, Fill fill)
{
    uint8_t            buffer[NORV_OPEN_LIST_CAPACITY];
    velmora_serializer serializer;
    velmora_serializer_init_insertion(&serializer, buffer, sizeof buffer);
    fill(&serializer);
    if(!velmora_serializer_is_ok(&serializer))
        return norv::detail::refuseRecord(__func__, BASE_SET, field);
    return norv_interface_run_command(device, BASE_SET, field, buffer, uint8_t(velmora_serializer_length(&serializer)));
}

} // namespace

void insert_norv_base_binary_config_header_command(velmora_serializer* serializer,
                                                   const norv_base_binary_config_header_command* record)
{
    velmora_insert_u8(serializer, record->reserved);
    velmora_insert_u8(serializer, uint8_t(record->section));
    velmora_insert_u16(serializer, record->version);
    velmora_insert_u32(serializer, record->timestamp);
    insert_norv_base_device_info(serializer, &record->device_info);
    if(record->text_count > NORV_OPEN_LIST_CAPACITY)
    {
        // Fail the serializer rather than read past the array.
        serializer->_offset = serializer->_buffer_size + 1;
        return;
    }
    for(uint8_t i = 0; i < record->text_count; ++i)
        velmora_insert_char(serializer, record->text[i]);
}

void extract_norv_base_binary_config_header_command(velmora_serializer* serializer,
                                                    norv_base_binary_config_header_command* record)
{
    uint8_t section = 0;
    velmora_extract_u8(serializer, &record->reserved);
    velmora_extract_u8(serializer, &section);
    record->section = norv_base_binary_config_section(section);
    velmora_extract_u16(serializer, &record->version);
    velmora_extract_u32(serializer, &record->timestamp);
    extract_norv_base_device_info(serializer, &record->device_info);
    record->text_count = 0;
    while(velmora_serializer_remaining(serializer) > 0 && record->text_count < NORV_OPEN_LIST_CAPACITY)
        velmora_extract_char(serializer, &record->text[record->text_count++]);
}

void insert_norv_base_get_firmware_info_command(velmora_serializer* serializer,
                                                const norv_base_get_firmware_info_command* record)
{
    velmora_insert_u32(serializer, record->target);
    velmora_insert_u8(serializer, record->index);
}

void extract_norv_base_get_firmware_info_command(velmora_serializer* serializer,
                                                 norv_base_get_firmware_info_command* record)
{
    velmora_extract_u32(serializer, &record->target);
    velmora_extract_u8(serializer, &record->index);
}

void insert_norv_base_get_firmware_info_response(velmora_serializer* serializer,
                                                 const norv_base_get_firmware_info_response* record)
{
    velmora_insert_u8(serializer, record->format);
    if(record->info_count > NORV_OPEN_LIST_CAPACITY)
    {
        serializer->_offset = serializer->_buffer_size + 1;
        return;
    }
    for(uint8_t i = 0; i < record->info_count; ++i)
        velmora_insert_u8(serializer, record->info[i]);
}

void extract_norv_base_get_firmware_info_response(velmora_serializer* serializer,
                                                  norv_base_get_firmware_info_response* record)
{
    velmora_extract_u8(serializer, &record->format);
    record->info_count = 0;
    while(velmora_serializer_remaining(serializer) > 0 && record->info_count < NORV_OPEN_LIST_CAPACITY)
        velmora_extract_u8(serializer, &record->info[record->info_count++]);
}

void insert_norv_base_hil_test_mode_command(velmora_serializer* serializer, const norv_base_hil_test_mode_command* record)
{
    velmora_insert_u8(serializer, record->enable);
    velmora_insert_u32(serializer, record->security_key);
    velmora_insert_u32(serializer, record->test_param);
}

void extract_norv_base_hil_test_mode_command(velmora_serializer* serializer, norv_base_hil_test_mode_command* record)
{
    velmora_extract_u8(serializer, &record->enable);
    velmora_extract_u32(serializer, &record->security_key);
    velmora_extract_u32(serializer, &record->test_param);
}

void insert_norv_base_enter_bootloader_command(velmora_serializer* serializer,
                                               const norv_base_enter_bootloader_command* record)
{
    velmora_insert_u32(serializer, record->security_key);
}

void extract_norv_base_enter_bootloader_command(velmora_serializer* serializer,
                                                norv_base_enter_bootloader_command* record)
{
    velmora_extract_u32(serializer, &record->security_key);
}

void insert_norv_base_enter_production_test_command(velmora_serializer* serializer,
                                                    const norv_base_enter_production_test_command* record)
{
    velmora_insert_u32(serializer, record->security_key);
}

void extract_norv_base_enter_production_test_command(velmora_serializer* serializer,
                                                     norv_base_enter_production_test_command* record)
{
    velmora_extract_u32(serializer, &record->security_key);
}

CmdResult norv_base_binary_config_header(norv_interface* device, uint8_t reserved,
                                         norv_base_binary_config_section section, uint16_t version, uint32_t timestamp,
                                         const norv_base_device_info* device_info, const char* text, uint8_t text_count)
{
    return sendBuilt(device, BINARY_CONFIG_HEADER, [&](velmora_serializer* serializer) {
        velmora_insert_u8(serializer, reserved);
        velmora_insert_u8(serializer, uint8_t(section));
        velmora_insert_u16(serializer, version);
        velmora_insert_u32(serializer, timestamp);
        insert_norv_base_device_info(serializer, device_info);
        for(uint8_t i = 0; i < text_count; ++i)
            velmora_insert_char(serializer, text[i]);
    });
}

CmdResult norv_base_get_firmware_info(norv_interface* device, uint32_t target, uint8_t index, uint8_t* format,
                                      uint8_t* info, size_t capacity, uint8_t* info_count)
{
    uint8_t            buffer[NORV_OPEN_LIST_CAPACITY];
    velmora_serializer serializer;
    velmora_serializer_init_insertion(&serializer, buffer, sizeof buffer);
    velmora_insert_u32(&serializer, target);
    velmora_insert_u8(&serializer, index);
    uint8_t   replyLength = sizeof buffer;
    CmdResult result      = norv_interface_run_command_with_response(device, BASE_SET, GET_FIRMWARE_INFO, buffer,
                                                                     uint8_t(velmora_serializer_length(&serializer)),
                                                                     GET_FIRMWARE_INFO_REPLY, buffer, &replyLength);
    if(result != CmdResult::ACK_OK)
        return result;
    velmora_serializer_init_extraction(&serializer, buffer, replyLength);
    velmora_extract_u8(&serializer, format);
    *info_count = 0;
    while(velmora_serializer_remaining(&serializer) > 0 && *info_count < capacity && *info_count < 255)
        velmora_extract_u8(&serializer, &info[(*info_count)++]);
    return velmora_serializer_remaining(&serializer) == 0 ? result : CmdResult(CmdResult::STATUS_ERROR);
}

CmdResult norv_base_hil_test_mode(norv_interface* device, uint8_t enable, uint32_t security_key, uint32_t test_param)
{
    return sendBuilt(device, HIL_TEST_MODE, [&](velmora_serializer* serializer) {
        velmora_insert_u8(serializer, enable);
        velmora_insert_u32(serializer, security_key);
        velmora_insert_u32(serializer, test_param);
    });
}

CmdResult norv_base_enter_bootloader(norv_interface* device, uint32_t security_key)
{
    return sendBuilt(device, ENTER_BOOTLOADER,
                     [&](velmora_serializer* serializer) { velmora_insert_u32(serializer, security_key); });
}

CmdResult norv_base_enter_production_test(norv_interface* device, uint32_t security_key)
{
    return sendBuilt(device, ENTER_PRODUCTION_TEST,
                     [&](velmora_serializer* serializer) { velmora_insert_u32(serializer, security_key); });
}
