// Protocol interface: receive path (parser -> command queue -> dispatcher)
// and the synchronous command path that pumps the update hook.
#include "protocol/norv_interface.h"

namespace norv {
namespace C {

// The device must stay at one address from here on: the parser receives it as its callback
// argument, and registered handlers hang off its dispatcher. The three hooks may be null; the
// typed constructor passes null for send and receive, and they are bound later.
void norv_interface_init(norv_interface* device, uint64_t parse_timeout, uint64_t base_reply_timeout,
                         norv_send_callback send_callback, norv_recv_callback recv_callback,
                         norv_update_callback update_callback, void* user_pointer)
{
    norv_parser_init(&device->_parser, norv_interface_parse_callback, device, parse_timeout);
    norv_cmd_queue_init(&device->_queue, base_reply_timeout);
    norv_dispatcher_init(&device->_dispatcher);
    device->_send_callback   = send_callback;
    device->_recv_callback   = recv_callback;
    device->_update_callback = update_callback;
    device->_user_pointer    = user_pointer;
    // One attempt means a timed-out command is not sent again. A TimeoutRetries object raises this
    // for its lifetime and puts the earlier value back.
    device->_timeout_attempts = 1;
}

void norv_interface_set_send_function(norv_interface* device, norv_send_callback callback) { device->_send_callback = callback; }
void norv_interface_set_recv_function(norv_interface* device, norv_recv_callback callback) { device->_recv_callback = callback; }
void norv_interface_set_update_function(norv_interface* device, norv_update_callback callback) { device->_update_callback = callback; }
void norv_interface_set_user_pointer(norv_interface* device, void* pointer) { device->_user_pointer = pointer; }
norv_send_callback   norv_interface_send_function(const norv_interface* device) { return device->_send_callback; }
norv_recv_callback   norv_interface_recv_function(const norv_interface* device) { return device->_recv_callback; }
norv_update_callback norv_interface_update_function(const norv_interface* device) { return device->_update_callback; }
void*                norv_interface_user_pointer(const norv_interface* device) { return device->_user_pointer; }

norv_parser*     norv_interface_parser(norv_interface* device) { return &device->_parser; }
norv_cmd_queue*  norv_interface_cmd_queue(norv_interface* device) { return &device->_queue; }
norv_dispatcher* norv_interface_dispatcher(norv_interface* device) { return &device->_dispatcher; }

// With no hook bound the short-circuit gives false, which norv_interface_start_command_packet
// turns into NORV_STATUS_ERROR, the same as a failed send.
bool norv_interface_send_to_device(norv_interface* device, const uint8_t* data, size_t length)
{
    return device->_send_callback && device->_send_callback(device, data, length);
}

// Without a hook this is false and neither length_out nor timestamp_out is written, so callers
// must not read them after a failure.
bool norv_interface_recv_from_device(norv_interface* device, uint8_t* buffer, size_t max_length, uint32_t wait_time,
                                     bool from_cmd, size_t* length_out, uint64_t* timestamp_out)
{
    return device->_recv_callback &&
           device->_recv_callback(device, buffer, max_length, wait_time, from_cmd, length_out, timestamp_out);
}

// A false result, including the one for a missing hook, ends a waiting command with an error
// rather than another try.
bool norv_interface_update(norv_interface* device, uint32_t wait_time, bool from_cmd)
{
    return device->_update_callback && device->_update_callback(device, wait_time, from_cmd);
}

void norv_interface_input_bytes_from_device(norv_interface* device, const uint8_t* data, size_t length,
                                            uint64_t timestamp)
{
    norv_parser_parse(&device->_parser, data, length, timestamp);
}

// This runs inside the update hook, so handlers can be called while norv_interface_wait_for_reply
// is still on the stack. By the time they run, the queue has already seen the packet.
void norv_interface_input_packet_from_device(norv_interface* device, const norv_packet_view* packet,
                                             uint64_t timestamp)
{
    norv_cmd_queue_process_packet(&device->_queue, packet, timestamp);
    norv_dispatcher_dispatch_packet(&device->_dispatcher, packet, timestamp);
}

// The void pointer is the norv_interface pointer given to norv_parser_init; it must be passed
// there as exactly that type for this cast back to hold.
void norv_interface_parse_callback(void* device, const norv_packet_view* packet, uint64_t timestamp)
{
    norv_interface_input_packet_from_device(static_cast<norv_interface*>(device), packet, timestamp);
}

void norv_interface_update_time(norv_interface* device, uint64_t timestamp)
{
    norv_cmd_queue_update(&device->_queue, timestamp);
}

void norv_interface_input_bytes_andor_time(norv_interface* device, const uint8_t* data, size_t length,
                                           uint64_t timestamp)
{
    // Bytes go in before the clock moves. In the other order, a reply in this very batch could
    // find its command already timed out by the batch's own timestamp.
    norv_interface_input_bytes_from_device(device, data, length, timestamp);
    norv_interface_update_time(device, timestamp);
}

bool norv_interface_default_update_ext_buffer(norv_interface* device, uint32_t wait_time, bool from_cmd,
                                              uint8_t* buffer, size_t buffer_size)
{
    if(!device->_recv_callback)
        return false;
    size_t   count     = 0;
    uint64_t timestamp = 0;
    // On failure neither the parser nor the command clock is touched. Both outputs start at 0, so
    // a hook that succeeds without setting the count is taken as having received nothing.
    if(!device->_recv_callback(device, buffer, buffer_size, wait_time, from_cmd, &count, &timestamp))
        return false;
    if(count > buffer_size)
        count = buffer_size; // a hook that claims more than it was given is not trusted
    // Also with 0 bytes: every receive advances the command clock.
    norv_interface_input_bytes_andor_time(device, buffer, count, timestamp);
    // True means the receive worked, not that bytes arrived; an idle link must report true or a
    // waiting command would fail at its first quiet poll.
    return true;
}

bool norv_interface_default_update(norv_interface* device, uint32_t wait_time, bool from_cmd)
{
    // One call takes in at most 512 bytes. The buffer belongs to this call, so an update nested
    // inside a handler does not overwrite bytes still being parsed.
    uint8_t buffer[NORV_RECV_BUFFER_SIZE];
    return norv_interface_default_update_ext_buffer(device, wait_time, from_cmd, buffer, sizeof buffer);
}

bool norv_interface_start_command_packet(norv_interface* device, const norv_packet_view* packet, norv_pending_cmd* cmd)
{
    // Queued before sending, so that the queue already knows the command when its reply is
    // processed.
    norv_cmd_queue_enqueue(&device->_queue, cmd);
    // Another command holds the slot: this one is canceled and must not reach
    // the device, whose reply would otherwise be taken for the waiting one's.
    if(cmd->_status == NORV_STATUS_CANCELLED)
        return false;
    if(!norv_interface_send_to_device(device, norv_packet_pointer(packet), norv_packet_total_length(packet)))
    {
        // The queue holds a pointer to the caller's record, so a failed command has to leave the
        // slot before the caller lets go of it. The status is set after the dequeue so that the
        // caller sees the error whatever the dequeue wrote.
        norv_cmd_queue_dequeue(&device->_queue, cmd);
        cmd->_status = NORV_STATUS_ERROR;
        norv_cmd_queue_count_error(&device->_queue);
        return false;
    }
    // Sent, not answered: cmd must stay alive and in place until it finishes or is dequeued.
    return true;
}

// The loop has no time limit of its own. It relies on the update hook to feed in packets and time,
// which change cmd's status through the queue; a hook that reports success without doing either
// would keep it here.
norv_cmd_result norv_interface_wait_for_reply(norv_interface* device, norv_pending_cmd* cmd)
{
    for(;;)
    {
        // Tested before the slot check, because a finished command may no longer be in the slot
        // and would otherwise be reported as an error.
        if(norv_cmd_result_is_finished(cmd->_status))
            return cmd->_status;
        // Not in the slot and not finished (never queued): nothing could ever finish it.
        if(device->_queue._pending_command != cmd)
        {
            cmd->_status = NORV_STATUS_ERROR;
            return NORV_STATUS_ERROR;
        }
        // A short wait lets the link sleep in poll until bytes arrive instead
        // of spinning; replies are still handled as soon as they are read.
        if(!norv_interface_update(device, NORV_COMMAND_POLL_WAIT_MS, true))
        {
            norv_cmd_queue_dequeue(&device->_queue, cmd);
            cmd->_status = NORV_STATUS_ERROR;
            norv_cmd_queue_count_error(&device->_queue);
            return NORV_STATUS_ERROR;
        }
    }
}

norv_cmd_result norv_interface_run_command_packet(norv_interface* device, const norv_packet_view* packet,
                                                  norv_pending_cmd* cmd)
{
    // Each attempt starts from the command as prepared: waiting turns its
    // extra time into a deadline and its reply room into a length.
    const uint64_t extra = cmd->_time;
    // Saved for the same reason as the extra time: a resend must offer the full reply room again.
    const uint8_t  room  = cmd->_response_size;
    for(unsigned attempt = 1;; ++attempt)
    {
        cmd->_time          = extra;
        cmd->_response_size = room;
        if(!norv_interface_start_command_packet(device, packet, cmd))
            return cmd->_status; // -5 (slot busy) or -6 (not sent)
        const norv_cmd_result result = norv_interface_wait_for_reply(device, cmd);
        // Only a timeout leads to a resend. With 3 attempts and no reply at all, attempts 1 and 2
        // loop and attempt 3 gives back the timeout; a refusal from the device on attempt 1 is
        // returned at once.
        if(result != NORV_STATUS_TIMEDOUT || attempt >= device->_timeout_attempts)
            return result;
    }
}

norv_cmd_result norv_interface_run_command_with_response(norv_interface* device, uint8_t descriptor_set,
                                                         uint8_t field_descriptor, const uint8_t* payload,
                                                         uint8_t payload_length, uint8_t response_descriptor,
                                                         uint8_t* response_buffer, uint8_t* response_length)
{
    // Read before the length is cleared, since the same variable carries the room in and the count
    // out. Clearing it early makes the refusal below report 0 bytes too.
    const uint8_t room = response_length ? *response_length : 0;
    if(response_length)
        *response_length = 0;

    uint8_t          buffer[NORV_PACKET_LENGTH_MAX];
    norv_packet_view packet;
    norv_packet_create(&packet, buffer, sizeof buffer, descriptor_set);
    // A payload that does not fit one field is refused rather than sent without it.
    if((payload_length && !payload) || !norv_packet_add_field(&packet, field_descriptor, payload, payload_length))
        return NORV_STATUS_ERROR;
    norv_packet_finalize(&packet);

    // The queue points at this local while the command waits, which works because the run below
    // blocks until there is a result.
    norv_pending_cmd cmd;
    norv_pending_cmd_init_with_response(&cmd, descriptor_set, field_descriptor, response_descriptor, response_buffer,
                                        room);
    const norv_cmd_result result = norv_interface_run_command_packet(device, &packet, &cmd);
    // With room for 32 bytes and an acknowledged 8-byte response, the caller's value goes 32, 0,
    // 8. Any result other than NORV_ACK_OK leaves 0, so the buffer contents should then be
    // ignored.
    if(response_length)
        *response_length = result == NORV_ACK_OK ? norv_pending_cmd_response_length(&cmd) : 0;
    return result;
}

norv_cmd_result norv_interface_run_command(norv_interface* device, uint8_t descriptor_set, uint8_t field_descriptor,
                                           const uint8_t* payload, uint8_t payload_length)
{
    // The null length gives a reply room of 0, so only the result code comes back.
    return norv_interface_run_command_with_response(device, descriptor_set, field_descriptor, payload, payload_length,
                                                    0, nullptr, nullptr);
}

void norv_interface_register_packet_callback(norv_interface* device, norv_dispatch_handler* handler,
                                             uint8_t descriptor_set, bool after_fields,
                                             norv_dispatch_packet_callback callback, void* user_data)
{
    // The record is filled in place and then chained, so it must not be registered already, and it
    // must outlive its registration.
    norv_dispatch_handler_init_packet_handler(handler, descriptor_set, after_fields, callback, user_data);
    norv_dispatcher_add_handler(&device->_dispatcher, handler);
}

void norv_interface_register_field_callback(norv_interface* device, norv_dispatch_handler* handler,
                                            uint8_t descriptor_set, uint8_t field_descriptor,
                                            norv_dispatch_field_callback callback, void* user_data)
{
    norv_dispatch_handler_init_field_handler(handler, descriptor_set, field_descriptor, callback, user_data);
    norv_dispatcher_add_handler(&device->_dispatcher, handler);
}

void norv_interface_register_extractor(norv_interface* device, norv_dispatch_handler* handler,
                                       uint8_t descriptor_set, uint8_t field_descriptor,
                                       norv_dispatch_extractor extractor, void* object)
{
    // Set and field must be exact here, as the wildcard values do not apply to extractors. The
    // object has to live as long as the handler, since it is written during dispatch.
    norv_dispatch_handler_init_extractor(handler, descriptor_set, field_descriptor, extractor, object);
    norv_dispatcher_add_handler(&device->_dispatcher, handler);
}

} // namespace C

// The parameter list has to match the function type F of setRecvFunctionUserPointer, which is why
// the unused flag stays.
bool recv_from_connection(velmora::Connection& connection, uint8_t* buffer, size_t maxLength, uint32_t waitTime,
                          bool /*fromCmd*/, size_t* lengthOut, uint64_t* timestampOut)
{
    return connection.recvFromDevice(buffer, maxLength, waitTime, lengthOut, timestampOut);
}

void connect_interface(norv_interface& device, velmora::Connection& connection)
{
    // The binding templates are members of Interface, so device must really be one; a plain
    // norv_interface does not qualify for this cast.
    Interface& typed = static_cast<Interface&>(device);
    // Both hooks cast this pointer back to velmora::Connection, so it must not later be set to
    // another type. The connection is not owned and must outlive its use here; with a null pointer
    // both hooks report false.
    typed.setUserPointer(&connection);
    typed.setSendFunctionUserPointer<velmora::Connection, &velmora::Connection::sendToDevice>();
    typed.setRecvFunctionUserPointer<velmora::Connection, &recv_from_connection>();
    // Replaces any update hook set earlier. Each update then goes through the receive hook just
    // bound, and on to the parser and the command clock.
    typed.setUpdateFunction(norv_interface_default_update);
}

} // namespace norv
