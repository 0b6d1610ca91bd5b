// The one command in flight per interface: matches incoming packets against
// it (ACK/NACK field 0xF1 echoing its field descriptor, then an optional reply
// field) and decides its time-out from the time stamps passed in. Never
// blocks, keeps no clock.
#pragma once

#include <cstddef>
#include <cstdint>

#include "protocol/norv_packet.h"
#include "protocol/norv_result.h"

namespace norv {
namespace C {

struct norv_pending_cmd
{
    norv_pending_cmd* _next;                // always null with the single-slot queue
    uint8_t*          _response_buffer;     // may be null
    uint64_t          _time;                // extra time-out when prepared; deadline while waiting
    uint8_t           _descriptor_set;
    uint8_t           _field_descriptor;
    uint8_t           _response_descriptor; // 0 none; 0xF1 whatever follows the ACK
    uint8_t           _response_size;       // buffer capacity; bytes copied once finished
    norv_cmd_result   _status;
};

struct norv_cmd_queue
{
    norv_pending_cmd* _pending_command;
    uint64_t          _base_reply_timeout;
    uint16_t          _diag_cmds_queued; // wrap
    uint16_t          _diag_cmd_acks;
    uint8_t           _diag_cmd_nacks;
    uint8_t           _diag_cmd_timeouts;
    uint8_t           _diag_cmd_errors;  // local failures (-6) of the interface
};

void norv_pending_cmd_init(norv_pending_cmd* cmd, uint8_t descriptor_set, uint8_t field_descriptor);
void norv_pending_cmd_init_with_timeout(norv_pending_cmd* cmd, uint8_t descriptor_set, uint8_t field_descriptor,
                                        uint64_t additional_time);
void norv_pending_cmd_init_with_response(norv_pending_cmd* cmd, uint8_t descriptor_set, uint8_t field_descriptor,
                                         uint8_t response_descriptor, uint8_t* response_buffer,
                                         uint8_t response_buffer_size);
void norv_pending_cmd_init_full(norv_pending_cmd* cmd, uint8_t descriptor_set, uint8_t field_descriptor,
                                uint8_t response_descriptor, uint8_t* response_buffer, uint8_t response_buffer_size,
                                uint64_t additional_time);

inline norv_cmd_result norv_pending_cmd_status(const norv_pending_cmd* cmd) { return cmd->_status; }
inline uint8_t norv_pending_cmd_response_descriptor(const norv_pending_cmd* cmd) { return cmd->_response_descriptor; }
inline const uint8_t* norv_pending_cmd_response(const norv_pending_cmd* cmd) { return cmd->_response_buffer; }
inline uint8_t norv_pending_cmd_response_length(const norv_pending_cmd* cmd) { return cmd->_response_size; }
// now - deadline (positive once the deadline has passed).
int32_t norv_pending_cmd_remaining_time(const norv_pending_cmd* cmd, uint64_t now);
bool    norv_pending_cmd_check_timeout(const norv_pending_cmd* cmd, uint64_t now);

void norv_cmd_queue_init(norv_cmd_queue* queue, uint64_t base_reply_timeout);
// Takes the empty slot (Pending), or cancels cmd at once (-5) when another holds it.
void norv_cmd_queue_enqueue(norv_cmd_queue* queue, norv_pending_cmd* cmd);
void norv_cmd_queue_dequeue(norv_cmd_queue* queue, norv_pending_cmd* cmd);
void norv_cmd_queue_clear(norv_cmd_queue* queue);
void norv_cmd_queue_update(norv_cmd_queue* queue, uint64_t now);
void norv_cmd_queue_process_packet(norv_cmd_queue* queue, const norv_packet_view* packet, uint64_t timestamp);

void     norv_cmd_queue_set_base_reply_timeout(norv_cmd_queue* queue, uint64_t timeout);
uint64_t norv_cmd_queue_base_reply_timeout(const norv_cmd_queue* queue);

uint16_t norv_cmd_queue_diagnostic_cmds_queued(const norv_cmd_queue* queue);
uint16_t norv_cmd_queue_diagnostic_cmds_successful(const norv_cmd_queue* queue);
uint16_t norv_cmd_queue_diagnostic_cmd_acks(const norv_cmd_queue* queue);
uint8_t  norv_cmd_queue_diagnostic_cmd_nacks(const norv_cmd_queue* queue);
uint8_t  norv_cmd_queue_diagnostic_cmd_timeouts(const norv_cmd_queue* queue);
uint8_t  norv_cmd_queue_diagnostic_cmd_errors(const norv_cmd_queue* queue);
uint32_t norv_cmd_queue_diagnostic_cmds_failed(const norv_cmd_queue* queue);

// Counts a local failure (-6) of a command that the queue no longer holds.
void norv_cmd_queue_count_error(norv_cmd_queue* queue);

} // namespace C
} // namespace norv

using namespace norv::C;
