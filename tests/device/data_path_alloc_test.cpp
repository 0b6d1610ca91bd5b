// Storing a field allocates nothing once the buffers have their slots: the
// latest-value buffer updates its record in place and the data stores'
// rolling buffers copy records into typed slots. Checked with a counting
// operator new over the real path: packet bytes through the parser, the
// routing table, the latest-value buffer and every store callback.
#include "device/alloc_counter.h"
#include "device/data_routing.h"
#include "device/data_store.h"

#include "protocol/data_filter.h"
#include "protocol/data_sensor.h"
#include "protocol/data_shared.h"
#include "protocol/norv_interface.h"
#include "protocol/norv_packet.h"

#include <gtest/gtest.h>

using namespace Device;

namespace {

template<class T>
void addRecord(norv::SizedPacketBuf<261>& packet, const T& record)
{
    uint8_t             payload[253];
    velmora::Serializer serializer(payload, sizeof payload);
    record.insert(serializer);
    ASSERT_TRUE(serializer.isOk());
    ASSERT_TRUE(packet.addField(T::FIELD_DESCRIPTOR, payload, uint8_t(serializer.usedLength())));
}

std::vector<uint8_t> bytesOf(norv::SizedPacketBuf<261>& packet)
{
    packet.finalize();
    return std::vector<uint8_t>(packet.data(), packet.data() + packet.totalLength());
}

// An IMU packet (accel, gyro, GPS time) and a filter packet (attitude,
// position, GPS time), as a 1 kHz / 100 Hz device streams them.
std::vector<uint8_t> stream()
{
    norv::data_sensor::ScaledAccel accel;
    accel.scaled_accel = {{0.1f, 0.2f, 9.8f}};
    norv::data_sensor::ScaledGyro gyro;
    gyro.scaled_gyro = {{0.01f, 0.02f, 0.03f}};
    norv::data_shared::GpsTimestamp time;
    time.tow = 1234.5;
    norv::data_filter::EulerAngles euler;
    euler.yaw = 1.5f;
    norv::data_filter::PositionLlh llh;
    llh.latitude = 47.1;

    norv::SizedPacketBuf<261> imu(0x80);
    addRecord(imu, accel);
    addRecord(imu, gyro);
    addRecord(imu, time);
    norv::SizedPacketBuf<261> filter(0x82);
    addRecord(filter, euler);
    addRecord(filter, llh);
    addRecord(filter, time);
    std::vector<uint8_t> bytes = bytesOf(imu);
    const std::vector<uint8_t> more = bytesOf(filter);
    bytes.insert(bytes.end(), more.begin(), more.end());
    return bytes;
}

struct Pipeline
{
    Pipeline()
    {
        for(const DataRoute& route : DATA_ROUTES)
            for(uint8_t set : {uint8_t(0x80), uint8_t(0x82)})
                features.supportedDescriptors.insert({set, route.field});
        stores.initializeDataStores(latest, features);
        interface.registerFieldCallback<Pipeline, &Pipeline::onField>(handler, NORV_WILDCARD_DATA_SET,
                                                                      NORV_WILDCARD_FIELD_DESCRIPTOR, *this);
    }
    ~Pipeline() { stores.deleteDataStores(latest); }
    void onField(const norv::FieldView& field, uint64_t timestamp) { routeDataField(latest, field, timestamp); }

    DataBuffer            latest;
    norv::DeviceFeatures  features;
    DataStores            stores;
    norv::Interface       interface;
    norv_dispatch_handler handler{};
};

} // namespace

TEST(DataPathAllocations, StoringAllocatesNothingOnceWarm)
{
    Pipeline   pipeline;
    const auto bytes = stream();
    // Small rings, so that warming up (every slot written once) is quick.
    const std::pair<uint8_t, uint8_t> plotted[] = {{0x80, 0x04}, {0x80, 0x05}, {0x80, 0xD3},
                                                   {0x82, 0x05}, {0x82, 0x01}, {0x82, 0xD3}};
    for(auto [set, field] : plotted)
        pipeline.stores.getDataStore(set)->getBuffer(set, field)->resize(300);

    uint64_t timestamp = 0;
    for(int i = 0; i < 1000; ++i)
        pipeline.interface.inputBytesFromDevice(bytes.data(), bytes.size(), ++timestamp);

    long allocations = 0;
    {
        tltest::AllocCounter counter;
        for(int i = 0; i < 5000; ++i)
            pipeline.interface.inputBytesFromDevice(bytes.data(), bytes.size(), ++timestamp);
        allocations = counter.count();
    }
    EXPECT_EQ(allocations, 0) << "allocations while storing 30000 fields";

    // Everything arrived, typed, with its time stamp.
    for(auto [set, field] : plotted)
    {
        auto buffer = pipeline.stores.getDataStore(set)->getBuffer(set, field);
        EXPECT_EQ(buffer->count(), 299u);
        ASSERT_NE(buffer->recordType(), nullptr);
    }
    auto accel = pipeline.stores.getSensorDataStore()->getBuffer(0x80, 0x04);
    Utility::RollingBuffer::Window window;
    ASSERT_EQ(accel->copyWindow(window), 299u);
    ASSERT_NE(window.record<norv::data_sensor::ScaledAccel>(298), nullptr);
    EXPECT_EQ(window.record<norv::data_sensor::ScaledAccel>(298)->scaled_accel[2], 9.8f);
    EXPECT_EQ(window.time(298), double(timestamp));
    EXPECT_EQ(window.record<norv::data_filter::EulerAngles>(0), nullptr) << "another record type";

    // A warm reader allocates nothing either: the window and the typed read of the latest value.
    norv::data_filter::EulerAngles euler;
    double                         time = 0;
    {
        tltest::AllocCounter counter;
        for(int i = 0; i < 100; ++i)
        {
            accel->copyWindow(window);
            ASSERT_TRUE(pipeline.latest.getStoredData(euler, time, 0x82));
        }
        EXPECT_EQ(counter.count(), 0);
    }
    EXPECT_EQ(euler.yaw, 1.5f);
}

// The rolling buffer on its own: typed slots, a ring that wraps, a window
// copied across the wrap, and the getters that hand out holders.
TEST(DataPathAllocations, TypedRingWrapsAndReadsBack)
{
    using norv::data_sensor::ScaledAccel;
    Utility::RollingBuffer buffer(Utility::recordSlotType<ScaledAccel>(), 100);
    std::any               holder = ScaledAccel{};
    ScaledAccel*           record = std::any_cast<ScaledAccel>(&holder);
    for(int i = 0; i < 150; ++i)
    {
        record->scaled_accel[0] = float(i);
        buffer.addRecord(holder, 1000.0 + i);
    }
    long allocations = 0;
    {
        tltest::AllocCounter counter;
        for(int i = 150; i < 1150; ++i)
        {
            record->scaled_accel[0] = float(i);
            buffer.addRecord(holder, 1000.0 + i);
        }
        allocations = counter.count();
    }
    EXPECT_EQ(allocations, 0);
    ASSERT_EQ(buffer.count(), 99u);

    Utility::RollingBuffer::Window window;
    ASSERT_EQ(buffer.copyWindow(window, 10, 50), 50u);
    for(size_t i = 0; i < window.size(); ++i)
    {
        ASSERT_EQ(window.record<ScaledAccel>(i)->scaled_accel[0], float(1051 + 10 + i));
        ASSERT_EQ(window.time(i), 1000.0 + 1051 + 10 + i);
    }
    // getEntry keeps its meaning: an Entry of the record and its time.
    auto entry = buffer.getEntry(98);
    ASSERT_TRUE(entry);
    const auto& [value, time] = std::any_cast<const Utility::RollingBuffer::Entry&>(*entry);
    EXPECT_EQ(std::any_cast<ScaledAccel>(value).scaled_accel[0], 1149.0f);
    EXPECT_EQ(time, 2149.0);

    // A value of another type keeps what was stored, now as Entry holders.
    buffer.addRecord(std::any(7), 5000);
    EXPECT_EQ(buffer.recordType(), nullptr);
    ASSERT_EQ(buffer.count(), 99u);
    EXPECT_EQ(std::any_cast<ScaledAccel>(std::any_cast<const Utility::RollingBuffer::Entry&>(*buffer.getEntry(97)).first)
                  .scaled_accel[0],
              1149.0f);
    EXPECT_EQ(std::any_cast<int>(std::any_cast<const Utility::RollingBuffer::Entry&>(*buffer.getEntry(98)).first), 7);
}
