// Dispatcher: set and field filters, call order, registration changes.
#include "protocol/norv_dispatch.h"

#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <vector>

// The folder's test files compile as one unit: this file's names stay its own.
namespace dispatch_test {

namespace {

// One log is shared by all handlers of a test, so its entries show the order in which they ran.
struct Log
{
    std::vector<std::string> calls;
};

// Passed as the handler's user pointer; the callbacks cast it back, so nothing else may be
// registered with them.
struct Tagged
{
    Log*        log;
    std::string tag;
};

void onPacket(void* user, const norv_packet_view* packet, uint64_t)
{
    auto* t = static_cast<Tagged*>(user);
    // Numbers are logged in decimal: a packet of set 0x80 seen by "pre" becomes "pre:128".
    t->log->calls.push_back(t->tag + ":" + std::to_string(norv_packet_descriptor_set(packet)));
}

void onField(void* user, const norv_field_view* field, uint64_t)
{
    auto* t = static_cast<Tagged*>(user);
    t->log->calls.push_back(t->tag + ":" + std::to_string(norv_field_field_descriptor(field)));
}

bool onExtract(const norv_field_view* field, void* object)
{
    auto* t = static_cast<Tagged*>(object);
    t->log->calls.push_back(t->tag + ":" + std::to_string(norv_field_field_descriptor(field)));
    return true;
}

struct Packet
{
    norv::SizedPacketBuf<261> buf;
    // Fields carry no payload because the tests look at descriptors only; finalize() comes after
    // the last field.
    Packet(uint8_t set, std::initializer_list<uint8_t> fields) : buf(set)
    {
        for(uint8_t f : fields)
            buf.addField(f, nullptr, 0);
        buf.finalize();
    }
};

struct DispatchFixture : ::testing::Test
{
    norv_dispatcher       dispatcher;
    Log                   log;
    // Registered handlers are linked through their own _next member, so they must stay alive and
    // in place while registered.
    norv_dispatch_handler handlers[5];
    std::deque<Tagged>    tags; // stable addresses

    void SetUp() override
    {
        norv_dispatcher_init(&dispatcher);
    }
    // The pointer ends up in a handler, so it must survive later calls; push_back on a deque does
    // not move existing elements.
    Tagged* tag(const char* name)
    {
        tags.push_back({&log, name});
        return &tags.back();
    }
    void dispatch(const Packet& p) { norv_dispatcher_dispatch_packet(&dispatcher, &p.buf, 0); }
};

TEST_F(DispatchFixture, FiltersAndOrder)
{
    // Set 0x00 accepts every set here, and true makes the handler run after the packet's field
    // handlers.
    norv_dispatch_handler_init_packet_handler(&handlers[0], 0x00, true, onPacket, tag("post"));
    norv_dispatch_handler_init_field_handler(&handlers[1], 0xFF, 0x00, onField, tag("anydata"));
    norv_dispatch_handler_init_field_handler(&handlers[2], 0x80, 0x04, onField, tag("f4"));
    // No "wildext" entry is expected at all, not even for field 0x04 of set 0x80: this extractor
    // does not match through set 0xFF.
    norv_dispatch_handler_init_extractor(&handlers[3], 0xFF, 0x04, onExtract, tag("wildext"));
    // Added last but expected first: the false flag puts it before the fields, whatever the order
    // of registration.
    norv_dispatch_handler_init_packet_handler(&handlers[4], 0x00, false, onPacket, tag("pre"));
    for(auto& h : handlers)
        norv_dispatcher_add_handler(&dispatcher, &h);

    // Fields are taken in packet order, and for each one the matching handlers run in registration
    // order, hence "anydata:4", "f4:4", "anydata:5".
    dispatch(Packet(0x80, {0x04, 0x05}));
    dispatch(Packet(0x0C, {0xF1, 0x04}));
    dispatch(Packet(0x82, {}));
    const std::vector<std::string> expected = {
        "pre:128", "anydata:4", "f4:4", "anydata:5", "post:128", // data packet
        "pre:12",  "post:12",                                    // reply: no data-field handler, no wildcard extractor
        "pre:130", "post:130",                                   // no fields: packet handlers still run
    };
    EXPECT_EQ(log.calls, expected);
}

TEST_F(DispatchFixture, ExactExtractorAndRegistrationChanges)
{
    for(int i = 0; i < 5; ++i)
    {
        static const char* names[] = {"a", "b", "c", "d", "e"};
        // All five have the same filter, so one handler taking a field must not keep the next from
        // getting it.
        norv_dispatch_handler_init_extractor(&handlers[i], 0x80, 0x04, onExtract, tag(names[i]));
        norv_dispatcher_add_handler(&dispatcher, &handlers[i]);
    }
    // "c" sits in the middle of the list; the later "e:4" entry proves that the handlers behind it
    // are still reached.
    norv_dispatcher_remove_handler(&dispatcher, &handlers[2]);
    EXPECT_EQ(handlers[2]._next, nullptr);
    norv_dispatch_handler stranger;
    norv_dispatch_handler_init_extractor(&stranger, 0x80, 0x04, onExtract, tag("x"));
    norv_dispatcher_remove_handler(&dispatcher, &stranger); // not registered: nothing happens
    norv_dispatcher_add_handler(&dispatcher, &handlers[0]); // already registered: no second entry
    // A disabled handler stays registered but is skipped, so "d" is absent from the log.
    norv_dispatch_handler_set_enabled(&handlers[3], false);

    dispatch(Packet(0x80, {0x04, 0x05}));
    EXPECT_EQ(log.calls, (std::vector<std::string>{"a:4", "b:4", "e:4"}));

    norv_dispatcher_remove_all_handlers(&dispatcher);
    log.calls.clear();
    dispatch(Packet(0x80, {0x04}));
    EXPECT_TRUE(log.calls.empty());
    EXPECT_EQ(handlers[0]._next, nullptr);
}

} // namespace

} // namespace dispatch_test
