// Packet dispatcher: packet handlers before the fields, then each field to
// its field handlers and extractors, then packet handlers after the fields.
#include "protocol/norv_dispatch.h"

namespace norv {
namespace C {
namespace {

void init_handler(norv_dispatch_handler* h, uint8_t kind, uint8_t set, uint8_t field, void* user)
{
    h->_next             = nullptr;
    h->_user_data        = user;
    h->_kind             = kind;
    h->_descriptor_set   = set;
    h->_field_descriptor = field;
    h->_enabled          = 1;
}

bool set_matches(uint8_t filter, uint8_t set)
{
    return filter == 0x00 || filter == set || (filter == NORV_WILDCARD_DATA_SET && norv_is_data_descriptor_set(set));
}

void call_packet_handlers(norv_dispatcher* d, uint8_t kind, const norv_packet_view* packet, uint64_t timestamp)
{
    const uint8_t set = norv_packet_descriptor_set(packet);
    for(norv_dispatch_handler* h = d->_first_handler; h; h = h->_next)
        if(h->_kind == kind && h->_enabled && set_matches(h->_descriptor_set, set))
            h->_packet_callback(h->_user_data, packet, timestamp);
}

} // namespace

void norv_dispatch_handler_init_packet_handler(norv_dispatch_handler* handler, uint8_t descriptor_set, bool after_fields,
                                               norv_dispatch_packet_callback callback, void* user_data)
{
    init_handler(handler, after_fields ? NORV_DISPATCH_PACKET_POST : NORV_DISPATCH_PACKET_PRE, descriptor_set, 0,
                 user_data);
    handler->_packet_callback = callback;
}

void norv_dispatch_handler_init_field_handler(norv_dispatch_handler* handler, uint8_t descriptor_set,
                                              uint8_t field_descriptor, norv_dispatch_field_callback callback,
                                              void* user_data)
{
    init_handler(handler, NORV_DISPATCH_FIELD, descriptor_set, field_descriptor, user_data);
    handler->_field_callback = callback;
}

void norv_dispatch_handler_init_extractor(norv_dispatch_handler* handler, uint8_t descriptor_set,
                                          uint8_t field_descriptor, norv_dispatch_extractor extractor, void* object)
{
    init_handler(handler, NORV_DISPATCH_EXTRACTOR, descriptor_set, field_descriptor, object);
    handler->_extractor = extractor;
}

void norv_dispatch_handler_set_enabled(norv_dispatch_handler* handler, bool enabled) { handler->_enabled = enabled ? 1 : 0; }
bool norv_dispatch_handler_is_enabled(const norv_dispatch_handler* handler) { return handler->_enabled != 0; }

void norv_dispatcher_init(norv_dispatcher* dispatcher) { dispatcher->_first_handler = nullptr; }

void norv_dispatcher_add_handler(norv_dispatcher* dispatcher, norv_dispatch_handler* handler)
{
    norv_dispatch_handler** link = &dispatcher->_first_handler;
    while(*link)
    {
        if(*link == handler)
            return; // already registered: appending again would make a cycle
        link = &(*link)->_next;
    }
    handler->_next = nullptr;
    *link          = handler;
}

void norv_dispatcher_remove_handler(norv_dispatcher* dispatcher, norv_dispatch_handler* handler)
{
    for(norv_dispatch_handler** link = &dispatcher->_first_handler; *link; link = &(*link)->_next)
    {
        if(*link == handler)
        {
            *link          = handler->_next;
            handler->_next = nullptr;
            return;
        }
    }
}

void norv_dispatcher_remove_all_handlers(norv_dispatcher* dispatcher)
{
    for(norv_dispatch_handler* h = dispatcher->_first_handler; h;)
    {
        norv_dispatch_handler* next = h->_next;
        h->_next                    = nullptr;
        h                           = next;
    }
    dispatcher->_first_handler = nullptr;
}

void norv_dispatcher_dispatch_packet(norv_dispatcher* dispatcher, const norv_packet_view* packet, uint64_t timestamp)
{
    call_packet_handlers(dispatcher, NORV_DISPATCH_PACKET_PRE, packet, timestamp);

    for(norv_field_view field = norv_field_first_from_packet(packet); norv_field_is_valid(&field);
        norv_field_next(&field))
    {
        const uint8_t set = field._descriptor_set;
        for(norv_dispatch_handler* h = dispatcher->_first_handler; h; h = h->_next)
        {
            if(!h->_enabled)
                continue;
            if(h->_kind == NORV_DISPATCH_FIELD && set_matches(h->_descriptor_set, set) &&
               (h->_field_descriptor == 0x00 || h->_field_descriptor == field._field_descriptor))
                h->_field_callback(h->_user_data, &field, timestamp);
            else if(h->_kind == NORV_DISPATCH_EXTRACTOR && h->_descriptor_set == set &&
                    h->_field_descriptor == field._field_descriptor)
                h->_extractor(&field, h->_user_data);
        }
    }

    call_packet_handlers(dispatcher, NORV_DISPATCH_PACKET_POST, packet, timestamp);
}

} // namespace C
} // namespace norv
