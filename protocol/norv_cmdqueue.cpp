// Single-slot command queue: reply matching and deadlines.
#include "protocol/norv_cmdqueue.h"

#include <cstring>
#include <limits>

namespace norv {
namespace C {
namespace {

uint64_t add_saturating(uint64_t a, uint64_t b)
{
    return a > std::numeric_limits<uint64_t>::max() - b ? std::numeric_limits<uint64_t>::max() : a + b;
}

// Pending -> Waiting; the deadline counts from the first time stamp seen after queuing.
void start_waiting(norv_cmd_queue* queue, norv_pending_cmd* cmd, uint64_t now)
{
    cmd->_time   = add_saturating(add_saturating(cmd->_time, now), queue->_base_reply_timeout);
    cmd->_status = NORV_STATUS_WAITING;
}

void finish(norv_cmd_queue* queue, norv_pending_cmd* cmd, norv_cmd_result result)
{
    queue->_pending_command = nullptr;
    cmd->_status            = result;
    if(result == NORV_ACK_OK)
        ++queue->_diag_cmd_acks;
    else if(result > 0)
        ++queue->_diag_cmd_nacks;
    else if(result == NORV_STATUS_TIMEDOUT)
        ++queue->_diag_cmd_timeouts;
    else
        ++queue->_diag_cmd_errors;
}

} // namespace

void norv_pending_cmd_init(norv_pending_cmd* cmd, uint8_t descriptor_set, uint8_t field_descriptor)
{
    norv_pending_cmd_init_full(cmd, descriptor_set, field_descriptor, 0, nullptr, 0, 0);
}

void norv_pending_cmd_init_with_timeout(norv_pending_cmd* cmd, uint8_t descriptor_set, uint8_t field_descriptor,
                                        uint64_t additional_time)
{
    norv_pending_cmd_init_full(cmd, descriptor_set, field_descriptor, 0, nullptr, 0, additional_time);
}

void norv_pending_cmd_init_with_response(norv_pending_cmd* cmd, uint8_t descriptor_set, uint8_t field_descriptor,
                                         uint8_t response_descriptor, uint8_t* response_buffer,
                                         uint8_t response_buffer_size)
{
    norv_pending_cmd_init_full(cmd, descriptor_set, field_descriptor, response_descriptor, response_buffer,
                               response_buffer_size, 0);
}

void norv_pending_cmd_init_full(norv_pending_cmd* cmd, uint8_t descriptor_set, uint8_t field_descriptor,
                                uint8_t response_descriptor, uint8_t* response_buffer, uint8_t response_buffer_size,
                                uint64_t additional_time)
{
    cmd->_next                = nullptr;
    cmd->_response_buffer     = response_buffer;
    cmd->_time                = additional_time;
    cmd->_descriptor_set      = descriptor_set;
    cmd->_field_descriptor    = field_descriptor;
    cmd->_response_descriptor = response_descriptor;
    // Without a buffer there is no room, whatever size was given.
    cmd->_response_size = response_buffer ? response_buffer_size : 0;
    cmd->_status        = NORV_STATUS_NONE;
}

int32_t norv_pending_cmd_remaining_time(const norv_pending_cmd* cmd, uint64_t now)
{
    const int64_t diff = int64_t(now - cmd->_time);
    if(diff > std::numeric_limits<int32_t>::max())
        return std::numeric_limits<int32_t>::max();
    if(diff < std::numeric_limits<int32_t>::min())
        return std::numeric_limits<int32_t>::min();
    return int32_t(diff);
}

bool norv_pending_cmd_check_timeout(const norv_pending_cmd* cmd, uint64_t now)
{
    return cmd->_status == NORV_STATUS_WAITING && now > cmd->_time;
}

void norv_cmd_queue_init(norv_cmd_queue* queue, uint64_t base_reply_timeout)
{
    std::memset(queue, 0, sizeof *queue);
    queue->_base_reply_timeout = base_reply_timeout;
}

void norv_cmd_queue_enqueue(norv_cmd_queue* queue, norv_pending_cmd* cmd)
{
    if(queue->_pending_command)
    {
        // One command at a time; the waiting one is left alone.
        cmd->_status = NORV_STATUS_CANCELLED;
        return;
    }
    ++queue->_diag_cmds_queued;
    cmd->_next              = nullptr;
    cmd->_status            = NORV_STATUS_PENDING;
    queue->_pending_command = cmd;
}

void norv_cmd_queue_dequeue(norv_cmd_queue* queue, norv_pending_cmd* cmd)
{
    if(queue->_pending_command != cmd || !cmd)
        return;
    queue->_pending_command = nullptr;
    cmd->_status            = NORV_STATUS_CANCELLED;
}

void norv_cmd_queue_clear(norv_cmd_queue* queue)
{
    for(norv_pending_cmd* cmd = queue->_pending_command; cmd;)
    {
        norv_pending_cmd* next = cmd->_next;
        cmd->_status           = NORV_STATUS_CANCELLED;
        cmd->_next             = nullptr;
        cmd                    = next;
    }
    queue->_pending_command = nullptr;
}

void norv_cmd_queue_update(norv_cmd_queue* queue, uint64_t now)
{
    norv_pending_cmd* cmd = queue->_pending_command;
    if(!cmd)
        return;
    if(cmd->_status == NORV_STATUS_PENDING)
    {
        start_waiting(queue, cmd, now);
        return;
    }
    if(norv_pending_cmd_check_timeout(cmd, now))
    {
        cmd->_response_size = 0;
        finish(queue, cmd, NORV_STATUS_TIMEDOUT);
    }
}

void norv_cmd_queue_process_packet(norv_cmd_queue* queue, const norv_packet_view* packet, uint64_t timestamp)
{
    const uint8_t set = norv_packet_descriptor_set(packet);
    if(norv_is_data_descriptor_set(set))
        return;
    norv_pending_cmd* cmd = queue->_pending_command;
    if(!cmd)
        return;
    if(cmd->_status == NORV_STATUS_PENDING)
        start_waiting(queue, cmd, timestamp);

    if(set == cmd->_descriptor_set)
    {
        for(norv_field_view field = norv_field_first_from_packet(packet); norv_field_is_valid(&field);
            norv_field_next(&field))
        {
            // ACK/NACK fields of other commands are passed over; a 3-byte one is no ACK.
            if(field._field_descriptor != NORV_REPLY_FIELD_DESCRIPTOR || field._payload_length != 2 ||
               field._payload[0] != cmd->_field_descriptor)
                continue;

            const uint8_t code = field._payload[1];
            if(cmd->_response_descriptor == 0 || code != 0)
            {
                cmd->_response_size = 0;
                finish(queue, cmd, norv_cmd_result(code));
                return;
            }

            // The reply, if any, is the field right after the ACK.
            const norv_field_view reply = norv_field_next_after(&field);
            if(!norv_field_is_valid(&reply))
                cmd->_response_size = 0;
            else if(cmd->_response_descriptor != NORV_RESPONSE_DESCRIPTOR_ANY &&
                    reply._field_descriptor != cmd->_response_descriptor)
                cmd->_response_size = 0;
            else
            {
                if(cmd->_response_descriptor == NORV_RESPONSE_DESCRIPTOR_ANY)
                    cmd->_response_descriptor = reply._field_descriptor;
                // Excess reply bytes are cut off silently.
                const uint8_t count = reply._payload_length < cmd->_response_size ? reply._payload_length
                                                                                   : cmd->_response_size;
                if(count)
                    std::memcpy(cmd->_response_buffer, reply._payload, count);
                cmd->_response_size = count;
            }
            finish(queue, cmd, NORV_ACK_OK);
            return;
        }
    }

    if(norv_pending_cmd_check_timeout(cmd, timestamp))
    {
        cmd->_response_size = 0;
        finish(queue, cmd, NORV_STATUS_TIMEDOUT);
    }
}

void     norv_cmd_queue_set_base_reply_timeout(norv_cmd_queue* queue, uint64_t timeout) { queue->_base_reply_timeout = timeout; }
uint64_t norv_cmd_queue_base_reply_timeout(const norv_cmd_queue* queue) { return queue->_base_reply_timeout; }

uint16_t norv_cmd_queue_diagnostic_cmds_queued(const norv_cmd_queue* q) { return q->_diag_cmds_queued; }
uint16_t norv_cmd_queue_diagnostic_cmds_successful(const norv_cmd_queue* q) { return q->_diag_cmd_acks; }
uint16_t norv_cmd_queue_diagnostic_cmd_acks(const norv_cmd_queue* q) { return q->_diag_cmd_acks; }
uint8_t  norv_cmd_queue_diagnostic_cmd_nacks(const norv_cmd_queue* q) { return q->_diag_cmd_nacks; }
uint8_t  norv_cmd_queue_diagnostic_cmd_timeouts(const norv_cmd_queue* q) { return q->_diag_cmd_timeouts; }
uint8_t  norv_cmd_queue_diagnostic_cmd_errors(const norv_cmd_queue* q) { return q->_diag_cmd_errors; }
uint32_t norv_cmd_queue_diagnostic_cmds_failed(const norv_cmd_queue* q)
{
    return uint32_t(q->_diag_cmd_nacks) + q->_diag_cmd_timeouts + q->_diag_cmd_errors;
}

void norv_cmd_queue_count_error(norv_cmd_queue* queue) { ++queue->_diag_cmd_errors; }

} // namespace C
} // namespace norv
