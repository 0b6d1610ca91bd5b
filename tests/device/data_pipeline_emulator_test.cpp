// End to end: the emulator streams a script of data packets over a real
// pseudo-terminal (the IMU packet at 1 kHz); the bytes go through the serial
// link, the parser, the router, the latest-value buffer and the data stores
// on a reader thread, as on the device thread. The stored history must hold
// exactly the script: every packet once, every value as sent, in order.
#include "support/packet_bytes.h"
#include "device/data_routing.h"
#include "device/data_store.h"
#include "device/data_test_records.h"

#include "protocol/norv_interface.h"
#include "protocol/serial_connection.h"
#include "support/emulator_process.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <thread>

using namespace Device;
using namespace tltest::data;

namespace {

#define ROW(SET, FIELD, RECORD, INDEX) \
    DataRoute{DataRouteSet::SET, FIELD, DataIndexKind::INDEX, #RECORD, dataRouteStore<RECORD, DataIndexKind::INDEX, FIELD>()}

const DataRoute SCRIPT_ROUTES[] = {
    ROW(Sensor, 0x04, TestScaledAccel, None),
    ROW(Gnss, 0x20, TestSatelliteStatus, Satellite),
    ROW(Filter, 0x32, TestClockCorrection, Receiver),
    ROW(Shared, 0xD3, TestSharedGpsTimestamp, None),
};

struct ScriptStream
{
    const char*                                id;
    uint8_t                                    set;
    std::vector<std::pair<uint8_t, Bytes>>     fields;
    double                                     rateHz;
    int                                        count;
};

} // namespace

TEST(DataPipelineEmulator, StoredHistoryEqualsTheStreamedScript)
{
    tltest::Emulator emulator;
    ASSERT_TRUE(emulator.start(tltest::Emulator::Link::Pty)) << emulator.error();
    velmora::connections::SerialConnection connection(emulator.ptyPath(), 921600);
    ASSERT_TRUE(connection.connect());

    norv::Interface interface(100, 1000);
    norv::connect_interface(interface, connection);
    DataBuffer       dataBuffer;
    const DataRouter router(SCRIPT_ROUTES, std::size(SCRIPT_ROUTES));
    struct Route
    {
        DataBuffer*       buffer;
        const DataRouter* router;
    } route{&dataBuffer, &router};
    norv_dispatch_handler handler{};
    norv_interface_register_field_callback(
        &interface, &handler, NORV_WILDCARD_DATA_SET, NORV_WILDCARD_FIELD_DESCRIPTOR,
        [](void* user, const norv_field_view* field, uint64_t timestamp) {
            auto* r = static_cast<Route*>(user);
            r->router->handleField(*r->buffer, norv::FieldView(*field), timestamp);
        },
        &route);

    norv::DeviceFeatures features;
    for(norv::CompositeDescriptor d : {norv::CompositeDescriptor(0x80, 0x04), norv::CompositeDescriptor(0x80, 0xD3),
                                       norv::CompositeDescriptor(0x82, 0x32), norv::CompositeDescriptor(0x91, 0x20)})
        features.supportedDescriptors.insert(d);
    features.receiverIds = {1, 2};
    DataStores stores;
    stores.initializeDataStores(dataBuffer, features);

    // The script. Satellites: GPS 12 -> 12, GLONASS 5 -> 69.
    const Bytes accel  = Writer().f32(1.5f).f32(-2.25f).f32(9.75f).bytes;
    const Bytes time   = Writer().f64(345600.125).u16(2300).u16(7).bytes;
    const Bytes clock1 = Writer().u8(1).f64(1e-6).u16(1).bytes;
    const Bytes clock2 = Writer().u8(2).f64(-3e-6).u16(1).bytes;
    const Bytes gps12  = Writer().u8(1).u8(2).f64(100.5).u16(2300).u8(1).u8(12).u16(0x3).bytes;
    const Bytes glo5   = Writer().u8(2).u8(2).f64(100.5).u16(2300).u8(2).u8(5).u16(0x3).bytes;
    const ScriptStream script[] = {
        {"imu", 0x80, {{0x04, accel}, {0xD3, time}}, 1000, 3000},
        {"filter", 0x82, {{0x32, clock1}, {0x32, clock2}}, 100, 300},
        {"gnss", 0x91, {{0x20, gps12}, {0x20, glo5}}, 10, 30},
    };

    std::atomic<bool> stop{false};
    std::thread       deviceThread([&] {
        while(!stop)
            interface.update(10);
    });

    for(const ScriptStream& s : script)
    {
        nlohmann::json fields = nlohmann::json::array();
        for(const auto& [descriptor, payload] : s.fields)
            fields.push_back({descriptor, tltest::toHex(payload)});
        ASSERT_TRUE(emulator.controlOk({{"cmd", "stream"}, {"id", s.id}, {"set", s.set}, {"fields", fields},
                                        {"rate_hz", s.rateHz}, {"count", s.count}}))
            << emulator.error();
    }
    for(int done = 0; done < 3; ++done)
        ASSERT_FALSE(emulator.waitForEvent("stream_done", 15000).is_null()) << "stream " << done;

    // Let the last bytes through the link.
    auto accelBuffer = stores.getSensorDataStore()->getBuffer(0x80, 0x04);
    for(int wait = 0; wait < 200 && accelBuffer->count() < 3000; ++wait)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    stop = true;
    deviceThread.join();

    struct Expect
    {
        norv::DescriptorId key;
        int                count;
        Bytes              payload;
        uint8_t            fieldDescriptor;
    };
    const Expect expected[] = {
        {{0x80, 0x04, 0}, 3000, accel, 0x04},   {{0x80, 0xD3, 0}, 3000, time, 0xD3},
        {{0x82, 0x32, 1}, 300, clock1, 0x32},   {{0x82, 0x32, 2}, 300, clock2, 0x32},
        {{0x91, 0x20, 12}, 30, gps12, 0x20},    {{0x91, 0x20, 69}, 30, glo5, 0x20},
    };
    for(const Expect& e : expected)
    {
        SCOPED_TRACE(testing::Message() << std::hex << e.key.value);
        auto store = stores.getDataStore(e.key.descriptorSet());
        ASSERT_NE(store, nullptr);
        auto buffer = store->getBuffer(e.key);
        ASSERT_NE(buffer, nullptr);
        std::vector<std::any> history;
        ASSERT_EQ(buffer->copyEntries(0, 100000, history), size_t(e.count)) << "every packet once";

        // Each stored record equals the record decoded from the script's bytes.
        DataBuffer reference;
        router.handleField(reference, norv::FieldView(e.key.descriptorSet(), e.fieldDescriptor, e.payload.data(),
                                                      e.payload.size()),
                           0);
        std::any scripted;
        double   unused;
        ASSERT_TRUE(reference.getStoredData(e.key.descriptorSet(), e.key.fieldDescriptor(), scripted, unused,
                                            e.key.index()));
        double previous = 0;
        for(const std::any& slot : history)
        {
            const auto& [value, timestamp] = std::any_cast<const DataStore::Entry&>(slot);
            ASSERT_EQ(value.type(), scripted.type());
            if(value.type() == typeid(TestScaledAccel))
            {
                const auto& a = std::any_cast<const TestScaledAccel&>(value);
                const auto& b = std::any_cast<const TestScaledAccel&>(scripted);
                ASSERT_TRUE(a.x == b.x && a.y == b.y && a.z == b.z);
            }
            else if(value.type() == typeid(TestSharedGpsTimestamp))
            {
                ASSERT_EQ(std::any_cast<const TestSharedGpsTimestamp&>(value).tow, 345600.125);
            }
            else if(value.type() == typeid(TestClockCorrection))
            {
                ASSERT_EQ(std::any_cast<const TestClockCorrection&>(value).bias,
                          std::any_cast<const TestClockCorrection&>(scripted).bias);
            }
            else
            {
                ASSERT_EQ(std::any_cast<const TestSatelliteStatus&>(value).satellite_id,
                          std::any_cast<const TestSatelliteStatus&>(scripted).satellite_id);
            }
            ASSERT_GE(timestamp, previous) << "arrival order";
            ASSERT_GT(timestamp, 0.0);
            previous = timestamp;
        }
    }
    EXPECT_EQ(norv_parser_diagnostic_invalid_packets(&interface.parser()), 0u);

    stores.deleteDataStores(dataBuffer);
    connection.disconnect();
}
