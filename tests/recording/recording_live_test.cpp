// A recording made by a connected device reads back whole: the emulator
// streams scripted sensor, filter and GNSS packets while the device records
// with its configuration exported in front, and the model holds exactly the
// packets the emulator sent after the start.
#include "support/packet_bytes.h"
#include "device/device_fixture.h"
#include "device/norv_device.h"
#include "recording/norv_data.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace {

using devtest::Link;
using nlohmann::json;

// Builds a packet with a single field through the library's own packet builder. The payload length
// is narrowed to one byte, so payloads must stay short; the longest here has six bytes.
std::vector<uint8_t> packetBytes(uint8_t set, uint8_t field, const std::vector<uint8_t>& payload)
{
    norv::SizedPacketBuf<261> packet(set);
    packet.addField(field, payload.data(), uint8_t(payload.size()));
    // The packet has to be finalized before its bytes are read. They are copied out because the
    // buffer ends with this function.
    packet.finalize();
    return std::vector<uint8_t>(packet.pointer(), packet.pointer() + packet.totalLength());
}

// A binary configuration as a device's export writes it: opening header,
// two stored settings, closing header.
std::vector<uint8_t> configurationImage()
{
    // The four packets are joined without gaps, so the size of the image is also the configuration
    // size the model has to report.
    std::vector<uint8_t> image;
    for(const auto& p : {packetBytes(0x01, 0x7A, {0x00, 0x01, 'c', 'f', 'g'}),
                         packetBytes(0x0C, 0x40, {0x01, 0x00, 0x01, 0xC2, 0x00}),
                         packetBytes(0x0C, 0x0A, {0x01, 0x80, 0x01, 0x04, 0x00, 0x64}),
                         packetBytes(0x01, 0x7A, {0x00, 0x02, 'c', 'f', 'g'})})
        image.insert(image.end(), p.begin(), p.end());
    return image;
}

// Shared GPS timestamp field payload: time of week (double), week, flags.
std::string sharedStamp(double tow, uint16_t week)
{
    std::vector<uint8_t> bytes(12);
    uint64_t             bits;
    std::memcpy(&bits, &tow, 8);
    // Shifting the bit pattern puts the most significant byte first whatever the host's byte
    // order: 300.0 is 0x4072C00000000000 and starts 40 72 C0.
    for(int i = 0; i < 8; ++i)
        bytes[size_t(i)] = uint8_t(bits >> (56 - 8 * i));
    // Week 2200 is 0x0898, stored as 08 98.
    bytes[8]  = uint8_t(week >> 8);
    bytes[9]  = uint8_t(week);
    bytes[10] = 0;
    bytes[11] = 3;
    return tltest::toHex(bytes);
}

// One script entry per packet, each with its own time.
json script(int packets, double period, const std::vector<std::pair<int, std::string>>& fields)
{
    json entries = json::array();
    for(int k = 0; k < packets; ++k)
    {
        // The timestamp comes first in each packet, and its time advances by one period per
        // packet: with 0.001, packet 399 carries 300.399. The explicit json::array calls keep the
        // nesting from being left to the library's reading of brace lists.
        json entry = json::array({json::array({0xD3, sharedStamp(300.0 + k * period, 2200)})});
        for(const auto& [descriptor, payload] : fields)
            entry.push_back(json::array({descriptor, payload}));
        entries.push_back(entry);
    }
    return entries;
}

// Connects a device to the emulator for each test. The emulator starts first because the device
// connects to it, and the device is destroyed before the emulator stops.
class RecordingLiveTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(emulator.start(Link::Pty)) << emulator.error();
        device = std::make_unique<Device::NorvDevice>(devtest::emulatorConnection(Link::Pty, emulator));
        ASSERT_TRUE(device->start());
    }
    void TearDown() override
    {
        device.reset();
        emulator.stop();
    }

    json stats()
    {
        json answer;
        // EXPECT rather than ASSERT, because a fatal assertion can only stand in a function
        // returning void.
        EXPECT_TRUE(emulator.controlOk({{"cmd", "stats"}}, &answer)) << emulator.error();
        return answer;
    }

    // Runs a recording operation as a device task under the given owner and turns its bool into a
    // command result, so a false return shows up as a missing acknowledgement.
    bool runRecordingTask(const char* owner, bool (Device::NorvDevice::*op)())
    {
        return devtest::runTask(*device, owner, [op](Device::NorvDevice& d) {
                   return norv::CompositeResult((d.*op)() ? norv::CmdResult::ACK_OK : norv::CmdResult::STATUS_ERROR);
               }).allAck();
    }

    // Declared first and so destroyed last: its folder, which holds the recording, outlives the
    // emulator and the device.
    devtest::AppState                   app;
    tltest::Emulator                    emulator;
    std::unique_ptr<Device::NorvDevice> device;
};

TEST_F(RecordingLiveTest, AllPacketsSentAfterTheStartAreReadBack)
{
    // Has to be set before the recording starts, since the image is written in front of the
    // stream.
    app.setRecordExportConfig(true);
    const std::vector<uint8_t> image = configurationImage();
    Device::NorvDevice::ConfigImageSource source;
    // Both callbacks refer to the local image, so they may run only while the test body does.
    source.readSize = [&](norv::Interface&, uint32_t* size) {
        *size = uint32_t(image.size());
        return true;
    };
    source.readToBuffer = [&](norv::Interface&, uint8_t* buffer, uint32_t capacity, uint32_t* written) {
        *written = std::min<uint32_t>(capacity, uint32_t(image.size()));
        std::copy(image.begin(), image.begin() + *written, buffer);
        return true;
    };
    device->setConfigImageSource(source);

    // The emulator's counters are running totals that include the traffic of connecting.
    // Subtracting this state leaves what was sent since.
    const json     before      = stats();
    const uint64_t bytesBefore = before.value("tx_bytes", uint64_t(0));
    const uint64_t sentBefore  = before.value("tx_packets", uint64_t(0));
    const std::string path     = app.dir.file("live.bin");
    // The path is handed over before the start task runs and cleared once it has succeeded.
    device->setRecordingPending(path);
    ASSERT_TRUE(runRecordingTask(Device::NorvDevice::START_RECORDING_TASK, &Device::NorvDevice::startRecording));
    device->clearRecordingPending();

    // Three big-endian floats, 1.0, 1.0 and 2.0. The different last value lets the final check
    // tell z from x and y.
    const std::string accel = "3f8000003f80000040000000";
    struct Stream
    {
        const char* id;
        int         set;
        int         packets;
        double      rateHz;
        json        fields;
    };
    // Each stream lasts about 0.4 s (400 / 1000, 40 / 100, 4 / 10), so the three run side by side.
    // The times inside the packets are independent of the sending rate: the GNSS ones are 0.25 s
    // apart but go out at 10 Hz.
    const Stream streams[] = {
        {"imu", 0x80, 400, 1000.0, script(400, 0.001, {{0x04, accel}, {0x05, accel}})},
        {"filter", 0x82, 40, 100.0, script(40, 0.01, {{0x01, std::string(72, '1')}, {0x10, "000200000000"}})},
        {"gnss", 0x91, 4, 10.0, script(4, 0.25, {{0x03, std::string(88, '2')}})},
    };
    for(const Stream& s : streams)
        ASSERT_TRUE(emulator.controlOk({{"cmd", "stream"}, {"id", s.id}, {"set", s.set}, {"script", s.fields},
                                        {"rate_hz", s.rateHz}, {"count", s.packets}}))
            << emulator.error();
    // One event per stream, in whatever order they finish. Counters read earlier would miss
    // packets still to be sent.
    for(int done = 0; done < 3; ++done)
        ASSERT_FALSE(emulator.waitForEvent("stream_done", 10000).is_null());

    const json     after = stats();
    const uint64_t bytes = after.value("tx_bytes", uint64_t(0)) - bytesBefore;
    const uint64_t sent  = after.value("tx_packets", uint64_t(0)) - sentBefore;
    // With bytes dropped by the emulator, its totals could not be compared with the recording.
    ASSERT_EQ(after.value("tx_dropped_bytes", uint64_t(0)), 0u);
    // The recording's size counts the received bytes, not the image.
    ASSERT_TRUE(devtest::waitFor([&] { return device->getRecordingSize() == bytes; }))
        << device->getRecordingSize() << " of " << bytes;
    // Stopped only once the size has reached the sent total; stopping earlier could cut off bytes
    // still on their way.
    ASSERT_TRUE(runRecordingTask(Device::NorvDevice::STOP_RECORDING_TASK, &Device::NorvDevice::stopRecording));

    auto model = std::make_unique<NORV_Data>();
    ASSERT_TRUE(model->open(path, {}));
    EXPECT_EQ(model->config_size, image.size());
    EXPECT_EQ(model->file_size, image.size() + bytes);
    // The four packets of the image are not counted as valid ones, so the number equals what the
    // emulator sent.
    EXPECT_EQ(model->valid_packet_count, sent);
    EXPECT_EQ(model->discarded_byte_count, image.size()); // the image, nothing else
    EXPECT_EQ(model->imu_packet_count, 400u);
    EXPECT_EQ(model->filter_packet_count, 40u);
    EXPECT_EQ(model->gnss_packet_count[0], 4u);
    EXPECT_EQ(model->imu_bad_checksum_count + model->filter_bad_checksum_count + model->gnss_bad_checksum_count[0], 0u);
    EXPECT_EQ(model->sensor_scaled_accel.entries.size(), 400u);
    EXPECT_EQ(model->filter_position_llh.entries.size(), 40u);
    EXPECT_EQ(model->gnss_pos_llh[0].entries.size(), 4u);
    // The first packet of the script has k = 0, hence exactly 300.0 s into week 2200.
    EXPECT_EQ(model->sensor_scaled_accel.entries.front().first, 2200 * 604800.0 + 300.0);
    EXPECT_EQ(model->sensor_scaled_accel.entries.front().second.scaled_accel[2], 2.0f);
}

} // namespace
