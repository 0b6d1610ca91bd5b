// The object through which the system talks to one device: a parser, a
// single-slot command queue and a dispatcher, reaching the link through three
// hooks (send, receive, update) and a user pointer. No thread, no lock: the
// owner drives it from one thread, and a command waits by pumping the update
// hook on that same thread.
//
// Sections:
//   [procedural]  norv_interface and the norv_interface_* functions
//   [typed]       norv::Interface and its binding templates
//   [connection]  norv::connect_interface, norv::recv_from_connection
#pragma once

#include <cstddef>
#include <cstdint>
#include <type_traits>

#include "protocol/connection.h"
#include "protocol/norv_cmdqueue.h"
#include "protocol/norv_dispatch.h"
#include "protocol/norv_packet.h"
#include "protocol/norv_parser.h"
#include "protocol/norv_result.h"

//============================================================================
// [procedural]
//============================================================================

namespace norv {
namespace C {

struct norv_interface;

using norv_send_callback   = bool (*)(norv_interface* device, const uint8_t* data, size_t length);
using norv_recv_callback   = bool (*)(norv_interface* device, uint8_t* buffer, size_t max_length, uint32_t wait_time,
                                    bool from_cmd, size_t* length_out, uint64_t* timestamp_out);
using norv_update_callback = bool (*)(norv_interface* device, uint32_t wait_time, bool from_cmd);

constexpr size_t   NORV_RECV_BUFFER_SIZE       = 512;
// How long a waiting command lets the link block per pump: short enough that
// the deadline is checked often, long enough that the thread sleeps in poll.
constexpr uint32_t NORV_COMMAND_POLL_WAIT_MS   = 10;
constexpr uint64_t NORV_DEFAULT_PARSER_TIMEOUT = 100;
constexpr uint64_t NORV_DEFAULT_REPLY_TIMEOUT  = 1000;

struct norv_interface
{
    norv_parser          _parser;
    norv_cmd_queue       _queue;
    norv_dispatcher      _dispatcher;
    norv_send_callback   _send_callback;
    norv_recv_callback   _recv_callback;
    norv_update_callback _update_callback;
    void*                _user_pointer;
    // How often a command is sent in all while its reply is lost (timed
    // out); 1 outside a TimeoutRetries scope. Other results are answers.
    uint8_t              _timeout_attempts;
};

void norv_interface_init(norv_interface* device, uint64_t parse_timeout, uint64_t base_reply_timeout,
                         norv_send_callback send_callback, norv_recv_callback recv_callback,
                         norv_update_callback update_callback, void* user_pointer);

void                 norv_interface_set_send_function(norv_interface* device, norv_send_callback callback);
void                 norv_interface_set_recv_function(norv_interface* device, norv_recv_callback callback);
void                 norv_interface_set_update_function(norv_interface* device, norv_update_callback callback);
void                 norv_interface_set_user_pointer(norv_interface* device, void* pointer);
norv_send_callback   norv_interface_send_function(const norv_interface* device);
norv_recv_callback   norv_interface_recv_function(const norv_interface* device);
norv_update_callback norv_interface_update_function(const norv_interface* device);
void*                norv_interface_user_pointer(const norv_interface* device);

norv_parser*    norv_interface_parser(norv_interface* device);
norv_cmd_queue* norv_interface_cmd_queue(norv_interface* device);
norv_dispatcher* norv_interface_dispatcher(norv_interface* device);

bool norv_interface_send_to_device(norv_interface* device, const uint8_t* data, size_t length);
bool norv_interface_recv_from_device(norv_interface* device, uint8_t* buffer, size_t max_length, uint32_t wait_time,
                                     bool from_cmd, size_t* length_out, uint64_t* timestamp_out);
bool norv_interface_update(norv_interface* device, uint32_t wait_time, bool from_cmd);

void norv_interface_input_bytes_from_device(norv_interface* device, const uint8_t* data, size_t length,
                                            uint64_t timestamp);
// Command queue first, then the dispatcher.
void norv_interface_input_packet_from_device(norv_interface* device, const norv_packet_view* packet,
                                             uint64_t timestamp);
void norv_interface_parse_callback(void* device, const norv_packet_view* packet, uint64_t timestamp);
void norv_interface_update_time(norv_interface* device, uint64_t timestamp);
void norv_interface_input_bytes_andor_time(norv_interface* device, const uint8_t* data, size_t length,
                                           uint64_t timestamp);

bool norv_interface_default_update_ext_buffer(norv_interface* device, uint32_t wait_time, bool from_cmd,
                                              uint8_t* buffer, size_t buffer_size);
bool norv_interface_default_update(norv_interface* device, uint32_t wait_time, bool from_cmd);

// Sends it again while it times out, up to the interface's timeout attempts.
norv_cmd_result norv_interface_run_command_packet(norv_interface* device, const norv_packet_view* packet,
                                                  norv_pending_cmd* cmd);
// Queues and sends; false (and the command not queued) when it was not sent,
// including when another command held the slot (status -5).
bool            norv_interface_start_command_packet(norv_interface* device, const norv_packet_view* packet,
                                                    norv_pending_cmd* cmd);
norv_cmd_result norv_interface_wait_for_reply(norv_interface* device, norv_pending_cmd* cmd);
// response_length: in, the room in response_buffer; out, the bytes received. May be null.
norv_cmd_result norv_interface_run_command_with_response(norv_interface* device, uint8_t descriptor_set,
                                                         uint8_t field_descriptor, const uint8_t* payload,
                                                         uint8_t payload_length, uint8_t response_descriptor,
                                                         uint8_t* response_buffer, uint8_t* response_length);
norv_cmd_result norv_interface_run_command(norv_interface* device, uint8_t descriptor_set, uint8_t field_descriptor,
                                           const uint8_t* payload, uint8_t payload_length);

void norv_interface_register_packet_callback(norv_interface* device, norv_dispatch_handler* handler,
                                             uint8_t descriptor_set, bool after_fields,
                                             norv_dispatch_packet_callback callback, void* user_data);
void norv_interface_register_field_callback(norv_interface* device, norv_dispatch_handler* handler,
                                            uint8_t descriptor_set, uint8_t field_descriptor,
                                            norv_dispatch_field_callback callback, void* user_data);
void norv_interface_register_extractor(norv_interface* device, norv_dispatch_handler* handler,
                                       uint8_t descriptor_set, uint8_t field_descriptor,
                                       norv_dispatch_extractor extractor, void* object);

} // namespace C
} // namespace norv

using namespace norv::C;

//============================================================================
// [typed]
//============================================================================

namespace norv {

// Exactly the layout of norv_interface.
class Interface : public norv_interface
{
public:
    // Empty hooks: sending, receiving and updating report false until bound.
    Interface(uint64_t parseTimeout = NORV_DEFAULT_PARSER_TIMEOUT, uint64_t baseReplyTimeout = NORV_DEFAULT_REPLY_TIMEOUT)
    {
        norv_interface_init(this, parseTimeout, baseReplyTimeout, nullptr, nullptr, norv_interface_default_update,
                            nullptr);
    }
    Interface(const Interface&)            = delete; // handlers and the parser point back at it
    Interface& operator=(const Interface&) = delete;

    Parser&               parser() { return static_cast<Parser&>(_parser); }
    norv_cmd_queue&       cmdQueue() { return _queue; }
    norv_dispatcher&      dispatcher() { return _dispatcher; }
    uint64_t              baseReplyTimeout() const { return norv_cmd_queue_base_reply_timeout(&_queue); }
    void                  setBaseReplyTimeout(uint64_t ms) { norv_cmd_queue_set_base_reply_timeout(&_queue, ms); }

    void setSendFunction(norv_send_callback callback) { norv_interface_set_send_function(this, callback); }
    void setRecvFunction(norv_recv_callback callback) { norv_interface_set_recv_function(this, callback); }
    void setUpdateFunction(norv_update_callback callback) { norv_interface_set_update_function(this, callback); }
    void setUserPointer(void* pointer) { norv_interface_set_user_pointer(this, pointer); }
    void* userPointer() const { return _user_pointer; }

    bool sendToDevice(const uint8_t* data, size_t length) { return norv_interface_send_to_device(this, data, length); }
    bool recvFromDevice(uint8_t* buffer, size_t maxLength, uint32_t waitTime, bool fromCmd, size_t* lengthOut,
                        uint64_t* timestampOut)
    {
        return norv_interface_recv_from_device(this, buffer, maxLength, waitTime, fromCmd, lengthOut, timestampOut);
    }
    bool update(uint32_t waitTime, bool fromCmd = false) { return norv_interface_update(this, waitTime, fromCmd); }
    bool defaultUpdate(uint32_t waitTime, bool fromCmd = false)
    {
        return norv_interface_default_update(this, waitTime, fromCmd);
    }

    void inputBytesFromDevice(const uint8_t* data, size_t length, uint64_t timestamp)
    {
        norv_interface_input_bytes_from_device(this, data, length, timestamp);
    }
    void inputPacketFromDevice(const PacketView& packet, uint64_t timestamp)
    {
        norv_interface_input_packet_from_device(this, &packet, timestamp);
    }
    void updateTime(uint64_t timestamp) { norv_interface_update_time(this, timestamp); }
    void inputBytesAndOrTime(const uint8_t* data, size_t length, uint64_t timestamp)
    {
        norv_interface_input_bytes_andor_time(this, data, length, timestamp);
    }

    bool startCommand(const PacketView& packet, norv_pending_cmd& cmd)
    {
        return norv_interface_start_command_packet(this, &packet, &cmd);
    }
    CmdResult waitForReply(norv_pending_cmd& cmd) { return norv_interface_wait_for_reply(this, &cmd); }
    CmdResult runCommand(const PacketView& packet, norv_pending_cmd& cmd)
    {
        return norv_interface_run_command_packet(this, &packet, &cmd);
    }
    CmdResult runCommand(uint8_t descriptorSet, uint8_t fieldDescriptor, const uint8_t* payload, uint8_t payloadLength)
    {
        return norv_interface_run_command(this, descriptorSet, fieldDescriptor, payload, payloadLength);
    }
    CmdResult runCommand(uint8_t descriptorSet, uint8_t fieldDescriptor, const uint8_t* payload, uint8_t payloadLength,
                         uint8_t responseDescriptor, uint8_t* responseBuffer, uint8_t* responseLength)
    {
        return norv_interface_run_command_with_response(this, descriptorSet, fieldDescriptor, payload, payloadLength,
                                                        responseDescriptor, responseBuffer, responseLength);
    }

    // --- binding templates -------------------------------------------------

    // Send hook: D (derived from Interface).M(const uint8_t* data, size_t length) -> bool.
    template<class D, bool (D::*M)(const uint8_t*, size_t)>
    void setSendFunctionDerived()
    {
        static_assert(std::is_base_of_v<Interface, D>, "D must derive from norv::Interface");
        setSendFunction([](norv_interface* device, const uint8_t* data, size_t length) -> bool {
            return (static_cast<D*>(static_cast<Interface*>(device))->*M)(data, length);
        });
    }

    // Receive hook: D.M(buffer, maxLength, waitTime, fromCmd, lengthOut, timestampOut) -> bool.
    template<class D, bool (D::*M)(uint8_t*, size_t, uint32_t, bool, size_t*, uint64_t*)>
    void setRecvFunctionDerived()
    {
        static_assert(std::is_base_of_v<Interface, D>, "D must derive from norv::Interface");
        setRecvFunction([](norv_interface* device, uint8_t* buffer, size_t maxLength, uint32_t waitTime, bool fromCmd,
                           size_t* lengthOut, uint64_t* timestampOut) -> bool {
            return (static_cast<D*>(static_cast<Interface*>(device))->*M)(buffer, maxLength, waitTime, fromCmd,
                                                                          lengthOut, timestampOut);
        });
    }

    // Send hook: (user pointer as T).M(data, length) -> bool.
    template<class T, bool (T::*M)(const uint8_t*, size_t)>
    void setSendFunctionUserPointer()
    {
        setSendFunction([](norv_interface* device, const uint8_t* data, size_t length) -> bool {
            T* object = static_cast<T*>(norv_interface_user_pointer(device));
            return object && (object->*M)(data, length);
        });
    }

    // Receive hook: F(user pointer as T, buffer, maxLength, waitTime, fromCmd, lengthOut, timestampOut) -> bool.
    template<class T, bool (*F)(T&, uint8_t*, size_t, uint32_t, bool, size_t*, uint64_t*)>
    void setRecvFunctionUserPointer()
    {
        setRecvFunction([](norv_interface* device, uint8_t* buffer, size_t maxLength, uint32_t waitTime, bool fromCmd,
                           size_t* lengthOut, uint64_t* timestampOut) -> bool {
            T* object = static_cast<T*>(norv_interface_user_pointer(device));
            return object && F(*object, buffer, maxLength, waitTime, fromCmd, lengthOut, timestampOut);
        });
    }

    // Packet handler: object.M(const PacketView&[, uint64_t timestamp]).
    template<class T, auto M>
    void registerPacketCallback(norv_dispatch_handler& handler, uint8_t descriptorSet, bool afterFields, T& object)
    {
        norv_interface_register_packet_callback(
            this, &handler, descriptorSet, afterFields,
            [](void* user, const norv_packet_view* packet, uint64_t timestamp) {
                T* obj = static_cast<T*>(user);
                if constexpr(std::is_invocable_v<decltype(M), T*, const PacketView&, uint64_t>)
                    (obj->*M)(PacketView(*packet), timestamp);
                else
                    (obj->*M)(PacketView(*packet));
            },
            &object);
    }

    // Field handler: object.M(const FieldView&, uint64_t timestamp).
    template<class T, auto M>
    void registerFieldCallback(norv_dispatch_handler& handler, uint8_t descriptorSet, uint8_t fieldDescriptor,
                               T& object)
    {
        norv_interface_register_field_callback(
            this, &handler, descriptorSet, fieldDescriptor,
            [](void* user, const norv_field_view* field, uint64_t timestamp) {
                (static_cast<T*>(user)->*M)(FieldView(*field), timestamp);
            },
            &object);
    }

    // Field handler for data record R: decodes into a zero-initialised R and
    // calls object.M(const R&, uint64_t timestamp) only when the decode used
    // exactly the whole field; a short or overlong field is not passed on.
    template<class R, class T, auto M>
    void registerDataCallback(norv_dispatch_handler& handler, T& object,
                              uint8_t descriptorSet = R::DESCRIPTOR_SET)
    {
        norv_interface_register_field_callback(
            this, &handler, descriptorSet, R::FIELD_DESCRIPTOR,
            [](void* user, const norv_field_view* field, uint64_t timestamp) {
                R record{};
                if(FieldView(*field).extract(record))
                    (static_cast<T*>(user)->*M)(record, timestamp);
            },
            &object);
    }

    // Extractor decoding R's field (exact set and field) into object; the
    // object is written only when the whole field decoded.
    template<class R>
    void registerExtractor(norv_dispatch_handler& handler, R& object, uint8_t descriptorSet = R::DESCRIPTOR_SET,
                           uint8_t fieldDescriptor = R::FIELD_DESCRIPTOR)
    {
        norv_interface_register_extractor(
            this, &handler, descriptorSet, fieldDescriptor,
            [](const norv_field_view* field, void* obj) -> bool {
                R record{};
                if(!FieldView(*field).extract(record))
                    return false;
                *static_cast<R*>(obj) = record;
                return true;
            },
            &object);
    }

    void removeHandler(norv_dispatch_handler& handler) { norv_dispatcher_remove_handler(&_dispatcher, &handler); }
};

// While it lives, a command whose reply is lost is sent again, up to
// `attempts` times in all: for exchanges that are safe to repeat (queries of
// what a device is and holds), where one corrupted reply must not decide.
class TimeoutRetries
{
public:
    TimeoutRetries(norv_interface& device, uint8_t attempts) : m_device(device), m_previous(device._timeout_attempts)
    {
        device._timeout_attempts = attempts ? attempts : 1;
    }
    ~TimeoutRetries() { m_device._timeout_attempts = m_previous; }
    TimeoutRetries(const TimeoutRetries&)            = delete;
    TimeoutRetries& operator=(const TimeoutRetries&) = delete;

private:
    norv_interface& m_device;
    uint8_t         m_previous;
};

//============================================================================
// [connection]
//============================================================================

// Passes a receive on to connection.recvFromDevice; fromCmd is not passed on.
bool recv_from_connection(velmora::Connection& connection, uint8_t* buffer, size_t maxLength, uint32_t waitTime,
                          bool fromCmd, size_t* lengthOut, uint64_t* timestampOut);

// Binds the interface to a connection: user pointer, send and receive hooks,
// and the default update.
void connect_interface(norv_interface& device, velmora::Connection& connection);

} // namespace norv
