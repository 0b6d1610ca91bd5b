// Delivers each received packet, and every field inside it, to the handlers
// registered for it. Handlers are caller-owned records chained in a list, so
// registering never allocates.
#pragma once

#include <cstdint>

#include "protocol/norv_field.h"
#include "protocol/norv_packet.h"

namespace norv {
namespace C {

using norv_dispatch_packet_callback = void (*)(void* user, const norv_packet_view* packet, uint64_t timestamp);
using norv_dispatch_field_callback  = void (*)(void* user, const norv_field_view* field, uint64_t timestamp);
using norv_dispatch_extractor       = bool (*)(const norv_field_view* field, void* object);

enum norv_dispatch_handler_kind : uint8_t
{
    NORV_DISPATCH_PACKET_PRE  = 1, // packet handler called before the fields
    NORV_DISPATCH_PACKET_POST = 2, // packet handler called after the fields
    NORV_DISPATCH_FIELD       = 3,
    NORV_DISPATCH_EXTRACTOR   = 4,
};

struct norv_dispatch_handler
{
    norv_dispatch_handler* _next;
    union
    {
        norv_dispatch_packet_callback _packet_callback;
        norv_dispatch_field_callback  _field_callback;
        norv_dispatch_extractor       _extractor;
    };
    void*   _user_data;
    uint8_t _kind;
    uint8_t _descriptor_set;   // 0x00 any set, 0xFF any data set (not for extractors)
    uint8_t _field_descriptor; // 0x00 any field (not for extractors)
    uint8_t _enabled;
};

struct norv_dispatcher
{
    norv_dispatch_handler* _first_handler;
};

void norv_dispatch_handler_init_packet_handler(norv_dispatch_handler* handler, uint8_t descriptor_set, bool after_fields,
                                               norv_dispatch_packet_callback callback, void* user_data);
void norv_dispatch_handler_init_field_handler(norv_dispatch_handler* handler, uint8_t descriptor_set,
                                              uint8_t field_descriptor, norv_dispatch_field_callback callback,
                                              void* user_data);
void norv_dispatch_handler_init_extractor(norv_dispatch_handler* handler, uint8_t descriptor_set,
                                          uint8_t field_descriptor, norv_dispatch_extractor extractor, void* object);
// A disabled handler stays registered but is skipped.
void norv_dispatch_handler_set_enabled(norv_dispatch_handler* handler, bool enabled);
bool norv_dispatch_handler_is_enabled(const norv_dispatch_handler* handler);

void norv_dispatcher_init(norv_dispatcher* dispatcher);
void norv_dispatcher_add_handler(norv_dispatcher* dispatcher, norv_dispatch_handler* handler);
void norv_dispatcher_remove_handler(norv_dispatcher* dispatcher, norv_dispatch_handler* handler);
void norv_dispatcher_remove_all_handlers(norv_dispatcher* dispatcher);
void norv_dispatcher_dispatch_packet(norv_dispatcher* dispatcher, const norv_packet_view* packet, uint64_t timestamp);

} // namespace C
} // namespace norv

using namespace norv::C;

namespace norv {
using DispatchHandler = norv_dispatch_handler;
}
