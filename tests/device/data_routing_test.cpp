// Routing of data fields, fed with real packets through the protocol
// interface's parser and dispatcher (the device's field callback is
// registered for every data set and field, as the device registers it).
#include "device/data_routing.h"
#include "device/data_test_records.h"

#include "protocol/norv_interface.h"
#include "protocol/norv_packet.h"

#include <gtest/gtest.h>

#include <cstring>
#include <iostream>
#include <map>
#include <set>
#include <string>
#include <vector>

using namespace Device;
using namespace tltest::data;

namespace {

// FIELD and INDEX go both into the row and into the template arguments of its store function, so
// the number a row is looked up by cannot drift from the one its decoder was built for. #RECORD
// turns the type name into the row's record text.
#define TEST_ROW(SET, FIELD, RECORD, INDEX) \
    DataRoute{DataRouteSet::SET, FIELD, DataIndexKind::INDEX, #RECORD, dataRouteStore<RECORD, DataIndexKind::INDEX, FIELD>()}

// A small table with at least one row for each route set and each index kind named in these tests,
// so the router's behaviour can be checked against known records instead of the device's full
// table.
const DataRoute TEST_ROUTES[] = {
    TEST_ROW(Sensor, 0x04, TestScaledAccel, None),
    TEST_ROW(Gnss, 0x03, TestPosLlh, None),
    TEST_ROW(Gnss, 0x20, TestSatelliteStatus, Satellite),
    TEST_ROW(Gnss, 0x22, TestRaw, Satellite),
    TEST_ROW(Filter, 0x32, TestClockCorrection, Receiver),
    TEST_ROW(Filter, 0x46, TestAidingSummary, MeasurementType),
    TEST_ROW(Filter, 0x50, TestFrameError, AidingFrame),
    TEST_ROW(System, 0x01, TestSystemBit, None),
    TEST_ROW(Diagnostics, 0x02, TestDiagnostic, None),
    TEST_ROW(Shared, 0xD3, TestSharedGpsTimestamp, None),
};

//----------------------------------------------------------------------------
// Packets through the interface
//----------------------------------------------------------------------------

struct Field
{
    uint8_t descriptor;
    Bytes   payload;
};

// Builds one complete packet holding the fields in the order given. A field that addField refuses
// fails the test without ending it, so a later mismatch may only be a consequence of that first
// message.
Bytes packet(uint8_t set, const std::vector<Field>& fields)
{
    norv::SizedPacketBuf<261> p(set);
    for(const Field& f : fields)
        EXPECT_TRUE(p.addField(f.descriptor, f.payload.data(), uint8_t(f.payload.size())));
    // Finalizing has to follow the last addField and come before the copy, since the copy is what
    // gets sent and p is gone on return.
    p.finalize();
    return Bytes(p.data(), p.data() + p.totalLength());
}

Bytes scaledAccel(float x) { return Writer().f32(x).f32(2).f32(3).bytes; }
// Gives 16 bytes, with constellation at offset 12 and id at offset 13. The index of the key is
// worked out from these two together, not read from one byte.
Bytes satelliteStatus(uint8_t constellation, uint8_t id)
{
    return Writer().u8(1).u8(1).f64(100).u16(2000).u8(constellation).u8(id).u16(0xFFFF).bytes;
}
// Gives 18 bytes that end in constellation, id and signal. The signal stays in the record but
// takes no part in the key.
Bytes raw(uint8_t constellation, uint8_t id, uint8_t signal)
{
    return Writer().u8(1).u8(2).f64(100).u16(2000).u16(7).u8(3).u8(constellation).u8(id).u8(signal).bytes;
}
Bytes sharedGpsTimestamp(double tow) { return Writer().f64(tow).u16(2000).u16(3).bytes; }

// An interface whose only field callback is the router, as on a device.
class Feed
{
public:
    // The interface receives the addresses of m_handler and of this object, so a Feed must stay
    // where it was built: a copy or a move would leave the registration pointing at the old one.
    // The router is held by reference and must outlive the Feed.
    explicit Feed(const DataRouter& router) : m_router(router)
    {
        norv_interface_register_field_callback(&m_interface, &m_handler, NORV_WILDCARD_DATA_SET,
                                               NORV_WILDCARD_FIELD_DESCRIPTOR, &Feed::onField, this);
    }
    // The tests look into the buffer right after sending, so they count on parsing and dispatch
    // being finished when this call returns.
    void send(const Bytes& bytes, uint64_t timestamp) { m_interface.inputBytesFromDevice(bytes.data(), bytes.size(), timestamp); }
    void send(uint8_t set, const std::vector<Field>& fields, uint64_t timestamp = 1) { send(packet(set, fields), timestamp); }

    DataBuffer buffer;
    // Counts what the callback receives before routing, so fields that the router drops are
    // included.
    int        fieldsSeen = 0;

private:
    // Static because the registration takes a plain function pointer; the Feed comes back through
    // the user argument given in the constructor.
    static void onField(void* user, const norv_field_view* field, uint64_t timestamp)
    {
        auto* self = static_cast<Feed*>(user);
        ++self->fieldsSeen;
        self->m_router.handleField(self->buffer, norv::FieldView(*field), timestamp);
    }

    const DataRouter&     m_router;
    norv::Interface       m_interface;
    norv_dispatch_handler m_handler{};
};

// Looks a key up in the buffer. The optional outputs are overwritten even when nothing is found,
// so check the result before reading them.
bool stored(const DataBuffer& buffer, norv::DescriptorId key, std::any* value = nullptr, double* time = nullptr)
{
    std::any a;
    double   t = 0;
    const bool found = buffer.getStoredData(key.descriptorSet(), key.fieldDescriptor(), a, t, key.index());
    if(value)
        *value = a;
    if(time)
        *time = t;
    return found;
}

const DataRouter& testRouter()
{
    // Built on first use and kept until the program ends, which lets each Feed hold a plain
    // reference to it.
    static const DataRouter router(TEST_ROUTES, std::size(TEST_ROUTES));
    return router;
}

} // namespace

//----------------------------------------------------------------------------
// The routing table itself
//----------------------------------------------------------------------------

TEST(DataRouting, TableHasEveryRoutedFieldOnce)
{
    // Three separate checks are gathered in one pass: rows per set, uniqueness of (set, field) and
    // of the record name, and the index kind of the keyed filter rows.
    std::map<DataRouteSet, int>                  perSet;
    std::set<std::pair<DataRouteSet, uint8_t>>   rows;
    std::set<std::string>                        records;
    std::map<uint8_t, DataIndexKind>             keyedFilter;
    for(const DataRoute& route : DATA_ROUTES)
    {
        ++perSet[route.set];
        // insert() reports false in second when the element was already there, so a duplicate row
        // fails here under its record's name.
        EXPECT_TRUE(rows.insert({route.set, route.field}).second) << route.record;
        EXPECT_TRUE(records.insert(route.record).second) << route.record;
        if(route.set == DataRouteSet::Filter && route.index != DataIndexKind::None)
            keyedFilter[route.field] = route.index;
        if(route.set == DataRouteSet::Gnss)
        {
            // Works in both directions: 0x20 and 0x22 must be keyed by satellite, and no other
            // GNSS row may be.
            EXPECT_EQ(route.index == DataIndexKind::Satellite, route.field == 0x20 || route.field == 0x22);
        }
        if(route.set == DataRouteSet::Shared)
        {
            // The range has nine values. Together with the uniqueness check and the count of 9
            // below, this means that each field from 0xD0 to 0xD8 is present exactly once.
            EXPECT_TRUE(route.field >= 0xD0 && route.field <= 0xD8);
        }
        // Every row decodes its record and types its plot buffers.
        EXPECT_TRUE(route.isActive()) << route.record;
        EXPECT_NE(route.slotType, nullptr) << route.record;
    }
    // Adding or removing a row in the table means changing the matching count here. The buffer
    // counts in the data store tests build on the same numbers.
    EXPECT_EQ(perSet[DataRouteSet::Sensor], 23);
    EXPECT_EQ(perSet[DataRouteSet::Gnss], 28);
    EXPECT_EQ(perSet[DataRouteSet::Filter], 57);
    EXPECT_EQ(perSet[DataRouteSet::System], 4);
    EXPECT_EQ(perSet[DataRouteSet::Diagnostics], 3);
    EXPECT_EQ(perSet[DataRouteSet::Shared], 9);
    const std::map<uint8_t, DataIndexKind> expectedKeyed = {
        {0x32, DataIndexKind::Receiver},        {0x33, DataIndexKind::Receiver},
        {0x34, DataIndexKind::Receiver},        {0x35, DataIndexKind::Receiver},
        {0x43, DataIndexKind::Receiver},        {0x46, DataIndexKind::MeasurementType},
        {0x50, DataIndexKind::AidingFrame},     {0x51, DataIndexKind::AidingFrame},
    };
    // Comparing whole maps catches a keyed row that is missing, one that is unexpected and one
    // with the wrong index kind.
    EXPECT_EQ(keyedFilter, expectedKeyed);
}

// Every row whose record exists lands under its key in every set it belongs
// to; one byte more or less is dropped. The record's length is found by
// probing zero payloads, so the test needs nothing but the table.
TEST(DataRouting, EveryActiveRowLandsUnderItsKey)
{
    const std::vector<uint8_t> gnssSets = {0x81, 0x91, 0x92, 0x93, 0x94, 0x95};
    // A shared row is expected under each of these ten sets, with the set of the packet in its
    // key.
    const std::vector<uint8_t> allSets  = {0x80, 0x81, 0x91, 0x92, 0x93, 0x94, 0x95, 0x82, 0xA0, 0xE0};
    int checked = 0;
    for(const DataRoute& route : DATA_ROUTES)
    {
        if(!route.isActive())
            continue;
        SCOPED_TRACE(route.record);
        std::vector<uint8_t> sets;
        switch(route.set)
        {
        case DataRouteSet::Sensor: sets = {0x80}; break;
        case DataRouteSet::Gnss: sets = gnssSets; break;
        case DataRouteSet::Filter: sets = {0x82}; break;
        case DataRouteSet::System: sets = {0xA0}; break;
        case DataRouteSet::Diagnostics: sets = {0xE0}; break;
        case DataRouteSet::Shared: sets = allSets; break;
        }

        // The one payload length (of zeros) that decodes.
        int length = -1;
        // Tries lengths upwards and stops at the first one that stores something. For a 12-byte
        // record, lengths 0 to 11 leave the probe empty and length 12 ends the loop.
        for(int n = 0; n <= NORV_FIELD_PAYLOAD_LENGTH_MAX && length < 0; ++n)
        {
            // A fresh buffer for each length, so a hit can only come from the length being tried.
            DataBuffer probe;
            Bytes      zeros(size_t(n), 0);
            // Calls the row's own store function directly, so neither the packet parser nor the
            // router takes part in finding the length.
            route.store(probe, norv::FieldView(sets.front(), route.field, zeros.data(), zeros.size()), 1);
            // With a payload of zeros the keyed records yield index 0 as well, so one lookup
            // serves all index kinds.
            if(stored(probe, norv::DescriptorId(sets.front(), route.field, 0)))
                length = n;
        }
        // Must be fatal: a length of -1 converted to size_t below would ask for an enormous
        // payload. It ends the whole test, so later rows are not checked.
        ASSERT_GE(length, 0) << "no payload length decodes";

        // Index bytes: the keyed records carry their index at a known place.
        Bytes payload(size_t(length), 0);
        // Stays 0 for plain rows and for satellite rows, whose payload is left all zeros.
        uint16_t index = 0;
        // A nonzero index shows that the key is read from the payload and is not just a default.
        // Receiver and frame ids are the first byte; the measurement type sits at offset 5, after
        // a float and one more byte. The inner assignment sets the payload byte and the expected
        // index together.
        if(route.index == DataIndexKind::Receiver || route.index == DataIndexKind::AidingFrame)
            payload[0] = uint8_t(index = 2);
        else if(route.index == DataIndexKind::MeasurementType)
            payload[5] = uint8_t(index = 3);

        for(uint8_t set : sets)
        {
            // A new Feed for each set, so data stored for the previous set cannot hide a miss.
            Feed feed(dataRouter());
            const norv::DescriptorId key(set, route.field, index);
            Bytes longer = payload;
            longer.push_back(0);
            // An empty payload has no shorter form, and end() - 1 would then lie before begin().
            Bytes shorter(payload.begin(), payload.end() - (payload.empty() ? 0 : 1));
            feed.send(set, {{route.field, longer}});
            if(!payload.empty())
                feed.send(set, {{route.field, shorter}});
            // Both wrong lengths go out before the right one, so an empty key at this point proves
            // that both were dropped.
            EXPECT_FALSE(stored(feed.buffer, key)) << "set " << int(set) << ": wrong length stored";
            // The timestamp 77 differs from the default of 1, so the time check cannot pass by
            // accident.
            feed.send(set, {{route.field, payload}}, 77);
            double time = 0;
            EXPECT_TRUE(stored(feed.buffer, key, nullptr, &time)) << "set " << int(set);
            EXPECT_EQ(time, 77.0);
            ++checked;
        }
    }
    // With all rows active the total is 23 + 28 * 6 + 57 + 4 + 3 + 9 * 10 = 345. A smaller number
    // means that inactive rows were skipped.
    std::cout << "[ routed   ] " << checked << " (row, set) pairs checked\n";
}

//----------------------------------------------------------------------------
// The mechanism, with stand-in records
//----------------------------------------------------------------------------

TEST(DataRouting, KeysFollowThePacketsSet)
{
    struct Case
    {
        const char*        name;
        uint8_t            set;
        Field              field;
        norv::DescriptorId key;
    };
    // The measurement type case carries the bytes 9 and 4 after its float and expects index 4, so
    // reading the neighbouring byte would land under the wrong key.
    const Case cases[] = {
        {"sensor field", 0x80, {0x04, scaledAccel(1)}, {0x80, 0x04, 0}},
        {"GNSS 0x81", 0x81, {0x03, Writer().f64(1).f64(2).u16(1).bytes}, {0x81, 0x03, 0}},
        {"GNSS 0x92", 0x92, {0x03, Writer().f64(1).f64(2).u16(1).bytes}, {0x92, 0x03, 0}},
        {"shared in filter", 0x82, {0xD3, sharedGpsTimestamp(5)}, {0x82, 0xD3, 0}},
        {"shared in sensor", 0x80, {0xD3, sharedGpsTimestamp(6)}, {0x80, 0xD3, 0}},
        {"shared in GNSS 0x95", 0x95, {0xD3, sharedGpsTimestamp(7)}, {0x95, 0xD3, 0}},
        {"shared in system", 0xA0, {0xD3, sharedGpsTimestamp(8)}, {0xA0, 0xD3, 0}},
        {"shared in diagnostics", 0xE0, {0xD3, sharedGpsTimestamp(9)}, {0xE0, 0xD3, 0}},
        {"system", 0xA0, {0x01, Writer().u32(5).bytes}, {0xA0, 0x01, 0}},
        {"diagnostics", 0xE0, {0x02, Writer().u16(5).bytes}, {0xE0, 0x02, 0}},
        {"clock correction receiver 1", 0x82, {0x32, Writer().u8(1).f64(0).u16(1).bytes}, {0x82, 0x32, 1}},
        {"clock correction receiver 2", 0x82, {0x32, Writer().u8(2).f64(0).u16(1).bytes}, {0x82, 0x32, 2}},
        {"measurement type", 0x82, {0x46, Writer().f32(1).u8(9).u8(4).u8(0).bytes}, {0x82, 0x46, 4}},
        {"aiding frame", 0x82, {0x50, Writer().u8(6).f32(1).bytes}, {0x82, 0x50, 6}},
    };
    // One Feed serves all cases, so data from the different sets sits side by side in one buffer
    // and any mixing shows in the checks at the end.
    Feed feed(testRouter());
    std::set<uint32_t> expectedKeys;
    for(const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        feed.send(c.set, {c.field});
        EXPECT_TRUE(stored(feed.buffer, c.key));
        expectedKeys.insert(c.key.value);
    }
    // Nothing lands anywhere else: the neighbouring sets stay empty.
    for(uint8_t set : {0x91, 0x93})
        EXPECT_FALSE(stored(feed.buffer, norv::DescriptorId(set, 0x03, 0)));
    std::any a;
    ASSERT_TRUE(stored(feed.buffer, norv::DescriptorId(0x82, 0xD3, 0), &a));
    // The shared field went out five times with times 5 to 9. With one common key the last value,
    // 9, would be found here.
    EXPECT_EQ(std::any_cast<TestSharedGpsTimestamp>(a).tow, 5.0) << "per-set shared keys do not mix";
    ASSERT_TRUE(stored(feed.buffer, norv::DescriptorId(0x80, 0xD3, 0), &a));
    EXPECT_EQ(std::any_cast<TestSharedGpsTimestamp>(a).tow, 6.0);
}

// The good payload goes first, and the bad ones must then leave its value, its time and the
// callback count alone. Each payload has a different x, so the stored value tells which one got
// through.
TEST(DataRouting, PayloadOneByteOffIsDropped)
{
    Feed feed(testRouter());
    int  calls = 0;
    feed.buffer.addDataCallback(0x80, 0x04, [&](const std::any&, double) { ++calls; });
    feed.send(0x80, {{0x04, scaledAccel(1)}}, 10);

    Bytes longer = scaledAccel(2);
    longer.push_back(0);
    Bytes shorter = scaledAccel(3);
    shorter.pop_back();
    // 13 bytes here and 11 in the next packet, where the record needs 12.
    feed.send(0x80, {{0x04, longer}}, 20);
    feed.send(0x80, {{0x04, shorter}}, 30);
    // The receiver byte is intact and only the last two bytes are missing, so a decoder that took
    // the index without checking the length would create key 1.
    feed.send(0x82, {{0x32, Writer().u8(1).f64(0).bytes}}, 40); // keyed record, short

    std::any value;
    double   time = 0;
    ASSERT_TRUE(stored(feed.buffer, {0x80, 0x04, 0}, &value, &time));
    EXPECT_EQ(std::any_cast<TestScaledAccel>(value).x, 1.0f);
    EXPECT_EQ(time, 10.0);
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(stored(feed.buffer, {0x82, 0x32, 1}));
}

// Checks the mapping from constellation and id to the key's number. Constellation 2 gives 64 + id
// (5 becomes 69) and 255 for ids 0 and 40. Constellation 3 gives 210 + id. Constellation 4 gives
// 158 + id for 1 to 5, then 27 + id (6 becomes 33, 37 becomes 64), and keeps 0 and 40 as they are.
// The rows for other constellations keep the id.
TEST(DataRouting, SatelliteNumbers)
{
    struct Case
    {
        uint8_t  constellation, id;
        // Wider than a byte because constellation 3 with id 50 gives 260.
        uint16_t number;
    };
    const Case cases[] = {
        {2, 5, 69},   {2, 1, 65},    {2, 32, 96},   {2, 40, 255},  {2, 0, 255},   {3, 5, 215},
        {3, 36, 246}, {3, 50, 260},  {4, 3, 161},   {4, 1, 159},   {4, 5, 163},   {4, 6, 33},
        {4, 10, 37},  {4, 37, 64},   {4, 40, 40},   {4, 0, 0},     {1, 12, 12},   {5, 131, 131},
        {0, 7, 7},    {9, 200, 200},
    };
    Feed feed(testRouter());
    for(const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "constellation " << int(c.constellation) << " id " << int(c.id));
        EXPECT_EQ(satelliteNumber(c.constellation, c.id), c.number);
        feed.send(0x93, {{0x20, satelliteStatus(c.constellation, c.id)}});
        std::any value;
        ASSERT_TRUE(stored(feed.buffer, {0x93, 0x20, c.number}, &value));
        // The record keeps the id as sent while the key uses the mapped number. Ids 40 and 0 of
        // constellation 2 share key 255, so this also shows that the later one replaced the
        // earlier.
        EXPECT_EQ(std::any_cast<TestSatelliteStatus>(value).satellite_id, c.id);
    }
}

// Two signals of one satellite share one key: the second wins, and the key's
// callbacks see both, in packet order, with the packet's timestamp.
TEST(DataRouting, FieldsOfOnePacketInOrderWithItsTimestamp)
{
    Feed                                    feed(testRouter());
    std::vector<std::pair<int, double>>     signals;
    std::vector<std::string>                order;
    // Registered for index 12 only, the number that constellation 1 with id 12 maps to. The other
    // two callbacks use the default index.
    feed.buffer.addDataCallback(0x81, 0x22, [&](const std::any& v, double t) {
        signals.emplace_back(std::any_cast<TestRaw>(v).signal_id, t);
        order.push_back("raw");
    }, 12);
    feed.buffer.addDataCallback(0x81, 0xD3, [&](const std::any&, double) { order.push_back("shared"); });
    feed.buffer.addDataCallback(0x81, 0x03, [&](const std::any&, double) { order.push_back("pos"); });

    feed.send(0x81, {{0x22, raw(1, 12, 1)}, {0xD3, sharedGpsTimestamp(1)}, {0x22, raw(1, 12, 2)}, {0x03, Writer().f64(1).f64(2).u16(1).bytes}},
              5000);
    EXPECT_EQ(signals, (std::vector<std::pair<int, double>>{{1, 5000.0}, {2, 5000.0}}));
    EXPECT_EQ(order, (std::vector<std::string>{"raw", "shared", "raw", "pos"}));
    std::any value;
    ASSERT_TRUE(stored(feed.buffer, {0x81, 0x22, 12}, &value));
    EXPECT_EQ(std::any_cast<TestRaw>(value).signal_id, 2);
}

TEST(DataRouting, UnroutedFieldsAndCommandRepliesAreIgnored)
{
    Feed feed(testRouter());
    feed.send(0x80, {{0x13, scaledAccel(1)}});            // no row in the sensor set
    feed.send(0x81, {{0x64, scaledAccel(1)}});            // no row in the GNSS sets
    // Field 0x02 has a diagnostics row and 0xD3 a shared one, but neither applies because 0xE1
    // belongs to no route set.
    feed.send(0xE1, {{0x02, Writer().u16(1).bytes}, {0xD3, sharedGpsTimestamp(1)}}); // set not routed
    feed.send(0x90, {{0xD3, sharedGpsTimestamp(1)}});
    feed.send(0x80, {{0xD9, sharedGpsTimestamp(1)}});     // past the shared range
    // A command reply carrying what would be a shared field never reaches the router.
    feed.send(0x01, {{0xF1, {0x01, 0x00}}, {0xD3, sharedGpsTimestamp(1)}});

    // The data packets carry 1 + 1 + 2 + 1 + 1 = 6 fields, and the command reply adds none.
    EXPECT_EQ(feed.fieldsSeen, 6) << "only the data-set fields reach the callback";
    for(norv::DescriptorId key : {norv::DescriptorId(0x80, 0x13, 0), norv::DescriptorId(0x81, 0x64, 0),
                                  norv::DescriptorId(0xE1, 0x02, 0), norv::DescriptorId(0xE1, 0xD3, 0),
                                  norv::DescriptorId(0x90, 0xD3, 0), norv::DescriptorId(0x80, 0xD9, 0),
                                  norv::DescriptorId(0x01, 0xD3, 0)})
        EXPECT_FALSE(stored(feed.buffer, key)) << std::hex << key.value;

    // The per-set handlers ignore a field of another set.
    DataBuffer buffer;
    Bytes      payload = scaledAccel(1);
    // Field number and payload length both fit the sensor row 0x04, so the set is the only thing
    // that can keep this field out.
    norv::FieldView field(0x82, 0x04, payload.data(), payload.size());
    testRouter().handleSet(DataRouteSet::Sensor, buffer, field, 1);
    extractAndStoreSensorData(buffer, field, 1);
    EXPECT_FALSE(stored(buffer, {0x82, 0x04, 0}));
    // Looks under the sensor set too, in case a handler stored the field under its own set instead
    // of the field's.
    EXPECT_FALSE(stored(buffer, {0x80, 0x04, 0}));
}
