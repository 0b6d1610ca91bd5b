// The connected device with its data pipeline, end to end: the emulator
// streams a script of distinct packets (every value changes from packet to
// packet; several fields and data sets; the sensor set at 1 kHz) over a
// pseudo-terminal, and the device's own I/O thread reads, parses, routes and
// stores them. Each rolling buffer must hold exactly the script: every packet
// once, every value as sent, timestamps in arrival order. The stores come
// from the device's detection hook and go when its thread ends.
#include "support/packet_bytes.h"
#include "device_fixture.h"

#include "protocol/commands_tnv.h"
#include "protocol/data_filter.h"
#include "protocol/data_gnss.h"
#include "protocol/data_sensor.h"
#include "protocol/data_shared.h"
#include "protocol/serialization.h"

#include <gtest/gtest.h>

#include <cstdio>

// The folder's test files compile as one unit: this file's names stay its own.
namespace norv_device_pipeline_test {

using devtest::Link;

namespace {

using Bytes = std::vector<uint8_t>;

template<class T>
Bytes encode(const T& record)
{
    uint8_t            buffer[253];
    velmora::Serializer serializer(buffer, sizeof buffer);
    record.insert(serializer);
    return serializer.isOk() ? Bytes(buffer, buffer + serializer.usedLength()) : Bytes();
}

// The stored record, re-encoded: equal bytes mean every member is as sent.
template<class T>
Bytes reencode(const std::any& value)
{
    const T* record = std::any_cast<T>(&value);
    return record ? encode(*record) : Bytes();
}

// One scripted stream of a data set, and what each of its keys must hold.
struct Script
{
    Script(const char* name, uint8_t descriptorSet, double rate) : id(name), set(descriptorSet), rateHz(rate) {}

    const char*                                    id;
    uint8_t                                        set;
    double                                         rateHz;
    nlohmann::json                                 packets = nlohmann::json::array();
    std::map<norv::DescriptorId, std::vector<Bytes>> expected;
    std::map<norv::DescriptorId, Bytes (*)(const std::any&)> decode;

    template<class T>
    void field(nlohmann::json& packet, const T& record, uint16_t index = 0)
    {
        const Bytes payload = encode(record);
        packet.push_back({T::FIELD_DESCRIPTOR, tltest::toHex(payload)});
        const norv::DescriptorId key(set, T::FIELD_DESCRIPTOR, index);
        expected[key].push_back(payload);
        decode[key] = &reencode<T>;
    }
};

Script sensorScript(int count)
{
    Script s{"imu", 0x80, 1000};
    for (int i = 0; i < count; ++i)
    {
        nlohmann::json packet = nlohmann::json::array();
        norv::data_sensor::ScaledAccel accel;
        accel.scaled_accel = {{0.001f * i, -0.5f * i, 9.81f + i}};
        norv::data_sensor::ScaledGyro gyro;
        gyro.scaled_gyro = {{float(i), 0.25f * i, -float(i) / 3}};
        norv::data_shared::GpsTimestamp time;
        time.tow = 345600.0 + 0.001 * i;
        time.week_number = uint16_t(2300 + i / 1000);
        time.valid_flags = uint16_t(i % 4);
        s.field(packet, accel);
        s.field(packet, gyro);
        s.field(packet, time);
        s.packets.push_back(packet);
    }
    return s;
}

Script filterScript(int count)
{
    Script s{"filter", 0x82, 100};
    for (int i = 0; i < count; ++i)
    {
        nlohmann::json packet = nlohmann::json::array();
        norv::data_filter::EulerAngles euler;
        euler.roll = 0.01f * i;
        euler.pitch = -0.02f * i;
        euler.yaw = 3.0f - 0.03f * i;
        euler.valid_flags = uint16_t(i & 1);
        s.field(packet, euler);
        // Two instances of one field in one packet, told apart by receiver id.
        for (uint8_t receiver : {uint8_t(1), uint8_t(2)})
        {
            norv::data_filter::ClockCorrection clock;
            clock.receiver_id = receiver;
            clock.bias = 1e-6f * i * receiver;
            clock.bias_drift = -1e-9f * i;
            clock.valid_flags = uint16_t(receiver);
            s.field(packet, clock, receiver);
        }
        s.packets.push_back(packet);
    }
    return s;
}

Script gnssScript(int count)
{
    Script s{"gnss", 0x91, 20};
    for (int i = 0; i < count; ++i)
    {
        nlohmann::json packet = nlohmann::json::array();
        norv::data_gnss::PosLlh position;
        position.latitude = 47.0 + 1e-6 * i;
        position.longitude = 8.0 - 1e-6 * i;
        position.ellipsoid_height = 400.0 + i;
        position.msl_height = 350.0 + i;
        position.horizontal_accuracy = 0.5f + 0.01f * i;
        position.vertical_accuracy = 0.8f;
        position.valid_flags = uint16_t(0x1F);
        s.field(packet, position);
        s.packets.push_back(packet);
    }
    return s;
}

// Runs on the device thread, as detection does once it has refreshed the
// features: what this device supports, then the stores.
norv::CompositeResult detectScriptedDevice(Device::NorvDevice& device)
{
    norv::DeviceFeatures& features = device.features();
    for (norv::CompositeDescriptor d : {norv::CompositeDescriptor(0x80, 0x04), norv::CompositeDescriptor(0x80, 0x05),
                                        norv::CompositeDescriptor(0x80, 0xD3), norv::CompositeDescriptor(0x82, 0x05),
                                        norv::CompositeDescriptor(0x82, 0x32), norv::CompositeDescriptor(0x91, 0x03),
                                        norv::CompositeDescriptor(0x0C, 0x08)})
        features.supportedDescriptors.insert(d);
    features.receiverIds = {1, 2};
    features.baseRates[0x80] = 1000;
    device.initializeDataStores();
    return norv::CompositeResult(norv::CmdResult::ACK_OK);
}

} // namespace

TEST(NorvDevicePipeline, StoredHistoryEqualsTheStreamedScript)
{
    devtest::AppState  app;
    tltest::Emulator   emulator;
    ASSERT_TRUE(emulator.start(Link::Pty)) << emulator.error();
    Device::NorvDevice device(std::make_unique<velmora::connections::SerialConnection>(emulator.ptyPath(), 921600));
    ASSERT_TRUE(device.start());
    ASSERT_EQ(devtest::runTask(device, &device, detectScriptedDevice).summary(), norv::CmdResult::ACK_OK);
    const auto sensorStore = device.dataStores().getSensorDataStore();
    ASSERT_NE(sensorStore, nullptr);
    ASSERT_NE(device.getDataStore(0x82), nullptr);
    ASSERT_NE(device.getDataStore(0x91), nullptr);

    const Script scripts[] = {sensorScript(2000), filterScript(200), gnssScript(40)};
    for (const Script& s : scripts)
        ASSERT_TRUE(emulator.controlOk({{"cmd", "stream"}, {"id", s.id}, {"set", s.set}, {"script", s.packets},
                                        {"rate_hz", s.rateHz}, {"count", s.packets.size()}}))
            << emulator.error();
    for (size_t done = 0; done < std::size(scripts); ++done)
        ASSERT_FALSE(emulator.waitForEvent("stream_done", 15000).is_null()) << "stream " << done;
    const size_t packetsSent = 2000 + 200 + 40;
    ASSERT_TRUE(devtest::waitFor([&] { return device.getDiagnostics()->dataPackets >= packetsSent; }))
        << "received " << device.getDiagnostics()->dataPackets << " of " << packetsSent;

    for (const Script& s : scripts)
        for (const auto& [key, payloads] : s.expected)
        {
            SCOPED_TRACE(testing::Message() << "key 0x" << std::hex << key.value);
            const auto store = device.getDataStore(key.descriptorSet());
            ASSERT_NE(store, nullptr);
            const auto buffer = store->getBuffer(key);
            ASSERT_NE(buffer, nullptr);
            std::vector<std::any> history;
            ASSERT_EQ(buffer->copyEntries(0, 100000, history), payloads.size()) << "every packet once";
            double previous = 0;
            for (size_t i = 0; i < history.size(); ++i)
            {
                const auto& [value, timestamp] = std::any_cast<const Device::DataStore::Entry&>(history[i]);
                ASSERT_EQ(s.decode.at(key)(value), payloads[i]) << "packet " << std::dec << i;
                ASSERT_GT(timestamp, 0.0);
                ASSERT_GE(timestamp, previous) << "packet " << std::dec << i << " out of arrival order";
                previous = timestamp;
            }
        }
    EXPECT_EQ(device.getDiagnostics()->invalidPackets, 0u);
    EXPECT_EQ(device.getDiagnostics()->dataPackets, packetsSent);

    // The end of the device thread empties the stores; a view holding one
    // keeps an empty store.
    ASSERT_TRUE(device.disconnect(true));
    EXPECT_EQ(device.getDataStore(0x80), nullptr);
    EXPECT_EQ(sensorStore->bufferCount(), 0u);
    EXPECT_EQ(sensorStore->getBuffer(0x80, 0x04), nullptr);
}

TEST(NorvDevicePipeline, ResizeSizesBuffersFromThePublishedFeaturesAndTheCachedFormat)
{
    devtest::AppState app;
    tltest::Emulator  emulator;
    ASSERT_TRUE(emulator.start(Link::Pty)) << emulator.error();
    Device::NorvDevice device(devtest::emulatorConnection(Link::Pty, emulator));
    ASSERT_TRUE(device.start());
    ASSERT_EQ(devtest::runTask(device, &device, detectScriptedDevice).summary(), norv::CmdResult::ACK_OK);

    norv::commands_tnv::ImuMessageFormat format;
    format.num_descriptors = 2;
    format.descriptors[0] = {0x04, 10}; // 1000 Hz / 10 for 30 s: 3001 slots
    format.descriptors[1] = {0x05, 0};  // not output: keeps its size
    device.config().setConfig(format);
    // Changes of the live features that detection did not publish yet are
    // the device thread's own; the resize works from the published copy.
    devtest::runTask(device, &device, [](Device::NorvDevice& d) {
        d.features().baseRates[0x80] = 4;
        return norv::CompositeResult();
    });

    device.resizeDataStores();
    const auto store = device.dataStores().getSensorDataStore();
    ASSERT_NE(store, nullptr);
    EXPECT_EQ(store->getBuffer(0x80, 0x04)->capacity(), 3001u);
    EXPECT_EQ(store->getBuffer(0x80, 0x05)->capacity(), Utility::RollingBuffer::DEFAULT_CAPACITY);

    // A new plotting duration applies at the next resize.
    Application::Preferences prefs = app.state->preferences();
    prefs.plottingDuration = 10;
    app.state->setPreferences(prefs);
    device.resizeDataStores();
    EXPECT_EQ(store->getBuffer(0x80, 0x04)->capacity(), 1001u);
    device.disconnect(true);
}

} // namespace norv_device_pipeline_test
