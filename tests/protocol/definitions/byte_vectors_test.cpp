// Command byte vectors as devices expect them, written out by hand, in one table:
// each row runs a free function (or runCommand with a record) against the
// scripted peer and compares the field it sent.
#include <functional>

#include <gtest/gtest.h>

#include "protocol/generated/all_records.h"
#include "scripted_device.h"

namespace {

using namespace norv;
using tltest::ScriptedDevice;

struct SentVector
{
    const char*                         what;
    uint8_t                             set;
    uint8_t                             field;
    const char*                         payload; // hex, spaces for reading
    std::function<void(ScriptedDevice&)> send;
};

std::string compact(const char* hex)
{
    std::string out;
    for(const char* c = hex; *c; ++c)
        if(*c != ' ')
            out += char(std::tolower(static_cast<unsigned char>(*c)));
    return out;
}

const float ZERO3[3] = {0, 0, 0};

const SentVector SENT_VECTORS[] = {
    // message format and polling
    {"writeImuMessageFormat two entries", 0x0C, 0x08, "01 02 04 00 01 05 00 01",
     [](ScriptedDevice& d) {
         const DescriptorRate rates[2] = {{0x04, 1}, {0x05, 1}};
         commands_tnv::writeImuMessageFormat(d, 2, rates);
     }},
    {"saveImuMessageFormat", 0x0C, 0x08, "03", [](ScriptedDevice& d) { commands_tnv::saveImuMessageFormat(d); }},
    {"loadMessageFormat set 0x80", 0x0C, 0x0F, "04 80", [](ScriptedDevice& d) { commands_tnv::loadMessageFormat(d, 0x80); }},
    {"pollImuMessage without entries", 0x0C, 0x01, "00 00",
     [](ScriptedDevice& d) { commands_tnv::pollImuMessage(d, false, 0, nullptr); }},
    {"saveDatastreamControl all sets", 0x0C, 0x11, "03 00", [](ScriptedDevice& d) { commands_tnv::saveDatastreamControl(d, 0); }},
    {"imuGetBaseRate empty payload", 0x0C, 0x06, "",
     [](ScriptedDevice& d) { uint16_t rate; commands_tnv::imuGetBaseRate(d, &rate); }},
    // GNSS receiver
    {"writeGnssSbasSettings", 0x0C, 0x22, "01 01 00 03 02 00 83 00 85",
     [](ScriptedDevice& d) {
         const uint16_t prns[2] = {131, 133};
         commands_tnv::writeGnssSbasSettings(d, 1, 0x0003, 2, prns);
     }},
    {"writeGnssTimeAssistance", 0x0C, 0x24, "01 41 1D 4C 00 00 00 00 00 08 00 3F 80 00 00",
     [](ScriptedDevice& d) { commands_tnv::writeGnssTimeAssistance(d, 480000.0, 2048, 1.0f); }},
    {"writeConstellationSettings one GPS entry", 0x0C, 0x21, "01 00 20 01 00 01 08 10 00 00",
     [](ScriptedDevice& d) {
         commands_tnv::ConstellationSettings::Settings gps{commands_tnv::ConstellationSettings::ConstellationId::GPS, 1, 8,
                                                           16, 0};
         commands_tnv::writeConstellationSettings(d, 32, 1, &gps);
     }},
    // events
    {"writeEventTrigger GPIO pin 2 WHILE_HIGH", 0x0C, 0x2E, "01 01 01 02 01",
     [](ScriptedDevice& d) {
         commands_tnv::EventTrigger::Parameters p{};
         p.gpio = {2, commands_tnv::EventTrigger::GpioParams::Mode::WHILE_HIGH};
         commands_tnv::writeEventTrigger(d, 1, commands_tnv::EventTrigger::Type::GPIO, p);
     }},
    {"threshold trigger WINDOW -1..1 on 0x80/0x04 parameter 2", 0x0C, 0x2E,
     "01 01 02 80 04 02 01 BF F0 00 00 00 00 00 00 3F F0 00 00 00 00 00 00",
     [](ScriptedDevice& d) {
         commands_tnv::EventTrigger::Parameters p{};
         p.threshold.desc_set   = 0x80;
         p.threshold.field_desc = 0x04;
         p.threshold.param_id   = 2;
         p.threshold.type       = commands_tnv::EventTrigger::ThresholdParams::Type::WINDOW;
         p.threshold.low_thres  = -1.0;
         p.threshold.high_thres = 1.0;
         commands_tnv::writeEventTrigger(d, 1, commands_tnv::EventTrigger::Type::THRESHOLD, p);
     }},
    {"combination trigger 0x0008 of inputs 1 and 2", 0x0C, 0x2E, "01 01 03 00 08 01 02 00 00",
     [](ScriptedDevice& d) {
         commands_tnv::EventTrigger::Parameters p{};
         p.combination = {0x0008, {1, 2, 0, 0}};
         commands_tnv::writeEventTrigger(d, 1, commands_tnv::EventTrigger::Type::COMBINATION, p);
     }},
    {"writeEventTrigger type NONE: nothing after the type", 0x0C, 0x2E, "01 05 00",
     [](ScriptedDevice& d) { commands_tnv::writeEventTrigger(d, 5, commands_tnv::EventTrigger::Type::NONE, {}); }},
    {"writeEventAction MESSAGE 0x80 fields 04 05", 0x0C, 0x2F, "01 03 01 02 80 00 00 02 04 05",
     [](ScriptedDevice& d) {
         commands_tnv::EventAction::Parameters p{};
         p.message = {0x80, 0, 2, {0x04, 0x05}};
         commands_tnv::writeEventAction(d, 3, 1, commands_tnv::EventAction::Type::MESSAGE, p);
     }},
    {"getEventTriggerStatus all", 0x0C, 0x2C, "00",
     [](ScriptedDevice& d) {
         uint8_t                                     count;
         commands_tnv::GetEventTriggerStatus::Entry entries[20];
         commands_tnv::getEventTriggerStatus(d, 0, nullptr, &count, 20, entries);
     }},
    {"saveEventAction all slots", 0x0C, 0x2F, "03 00", [](ScriptedDevice& d) { commands_tnv::saveEventAction(d, 0); }},
    // frames and biases
    {"writeSensor2VehicleTransformEuler yaw 1.5", 0x0C, 0x31, "01 00 00 00 00 00 00 00 00 3F C0 00 00",
     [](ScriptedDevice& d) { commands_tnv::writeSensor2VehicleTransformEuler(d, 0, 0, 1.5f); }},
    {"saveDeviceSettings", 0x0C, 0x30, "03", [](ScriptedDevice& d) { commands_tnv::saveDeviceSettings(d); }},
    {"captureGyroBias 2000 ms", 0x0C, 0x39, "07 D0",
     [](ScriptedDevice& d) { float bias[3]; commands_tnv::captureGyroBias(d, 2000, bias); }},
    // ports, GPIO, odometer
    {"writeUartBaudrate 921600", 0x0C, 0x40, "01 00 0E 10 00", [](ScriptedDevice& d) { commands_tnv::writeUartBaudrate(d, 921600); }},
    {"writeGpioConfig pin 2 PPS output", 0x0C, 0x41, "01 02 02 02 00",
     [](ScriptedDevice& d) {
         commands_tnv::writeGpioConfig(d, 2, commands_tnv::GpioConfig::Feature::PPS,
                                       commands_tnv::GpioConfig::Behavior::PPS_OUTPUT, 0);
     }},
    {"defaultGpioConfig all pins", 0x0C, 0x41, "05 00", [](ScriptedDevice& d) { commands_tnv::defaultGpioConfig(d, 0); }},
    {"readGpioState pin 1", 0x0C, 0x42, "02 01", [](ScriptedDevice& d) { bool s; commands_tnv::readGpioState(d, 1, &s); }},
    {"GpioState SAVE: selector alone", 0x0C, 0x42, "03",
     [](ScriptedDevice& d) { runCommand(d, commands_tnv::GpioState{FunctionSelector::SAVE, 1, true}); }},
    {"writeOdometer quadrature 1000 0.01", 0x0C, 0x43, "01 02 44 7A 00 00 3C 23 D7 0A",
     [](ScriptedDevice& d) { commands_tnv::writeOdometer(d, commands_tnv::Odometer::Mode::QUADRATURE, 1000.0f, 0.01f); }},
    // filters and ranges
    {"writeLowpassFilter 0x80/0x04 25 Hz", 0x0C, 0x54, "01 80 04 01 01 41 C8 00 00",
     [](ScriptedDevice& d) { commands_tnv::writeLowpassFilter(d, 0x80, 0x04, true, true, 25.0f); }},
    {"saveLowpassFilter every quantity", 0x0C, 0x54, "03 00 00", [](ScriptedDevice& d) { commands_tnv::saveLowpassFilter(d, 0, 0); }},
    {"LowpassFilter DEFAULT: selector and index", 0x0C, 0x54, "05 80 04",
     [](ScriptedDevice& d) {
         runCommand(d, commands_tnv::LowpassFilter{FunctionSelector::DEFAULT, 0x80, 0x04, true, true, 25.0f});
     }},
    {"readImuLowpassFilter accel", 0x0C, 0x50, "02 04",
     [](ScriptedDevice& d) {
         bool     e, m;
         uint16_t f;
         uint8_t  r;
         commands_tnv::readImuLowpassFilter(d, 0x04, &e, &m, &f, &r);
     }},
    {"writeSensorRange GYRO setting 3", 0x0C, 0x52, "01 02 03",
     [](ScriptedDevice& d) { commands_tnv::writeSensorRange(d, commands_tnv::SensorRangeType::GYRO, 3); }},
    // base set
    {"ping", 0x01, 0x01, "", [](ScriptedDevice& d) { commands_base::ping(d); }},
    {"saveCommSpeed all ports", 0x01, 0x09, "03 00", [](ScriptedDevice& d) { commands_base::saveCommSpeed(d, 0); }},
    {"writeCommSpeed port 1 115200", 0x01, 0x09, "01 01 00 01 C2 00",
     [](ScriptedDevice& d) { commands_base::writeCommSpeed(d, 1, 115200); }},
    {"GpsTimeUpdate READ: selector alone", 0x01, 0x72, "02",
     [](ScriptedDevice& d) {
         runCommand(d, commands_base::GpsTimeUpdate{FunctionSelector::READ,
                                                    commands_base::GpsTimeUpdate::FieldId::WEEK_NUMBER, 7});
     }},
    // aiding set
    {"writeFrameConfig EULER", 0x13, 0x01,
     "01 01 01 00 00 00 00 00 3F 80 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00",
     [](ScriptedDevice& d) {
         const float                         t[3] = {0, 1, 0};
         commands_aiding::FrameConfig::Rotation r{};
         commands_aiding::writeFrameConfig(d, 1, commands_aiding::FrameConfig::Format::EULER, false, t, r);
     }},
    {"writeFrameConfig format 3: no rotation", 0x13, 0x01, "01 01 03 01 00 00 00 00 00 00 00 00 00 00 00 00",
     [](ScriptedDevice& d) {
         commands_aiding::writeFrameConfig(d, 1, static_cast<commands_aiding::FrameConfig::Format>(3), true, ZERO3, {});
     }},
    {"saveFrameConfig frame 2", 0x13, 0x01, "03 02", [](ScriptedDevice& d) { commands_aiding::saveFrameConfig(d, 2); }},
    {"readFrameConfig frame 2 EULER", 0x13, 0x01, "02 02 01",
     [](ScriptedDevice& d) {
         bool                                t;
         float                               tr[3];
         commands_aiding::FrameConfig::Rotation r;
         commands_aiding::readFrameConfig(d, 2, commands_aiding::FrameConfig::Format::EULER, &t, tr, &r);
     }},
    {"EchoControl READ", 0x13, 0x1F, "02",
     [](ScriptedDevice& d) { commands_aiding::EchoControl::Mode m; commands_aiding::readEchoControl(d, &m); }},
    {"posEcef time stamp first", 0x13, 0x21,
     "01 01 00 00 00 00 3B 9A CA 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 07",
     [](ScriptedDevice& d) {
         const double position[3] = {0, 0, 0};
         commands_aiding::posEcef(d, {commands_aiding::Time::Timebase::INTERNAL_REFERENCE, 1, 1000000000}, 0, position,
                                  ZERO3, 7);
     }},
    // GNSS and system sets
    {"writeInterfaceControl USB_2", 0x7F, 0x02, "01 22 00 00 02 01 00 00 01 00",
     [](ScriptedDevice& d) {
         commands_system::writeInterfaceControl(d, commands_system::CommsInterface::USB_2,
                                                commands_system::CommsProtocol::NORV | commands_system::CommsProtocol::RTCM,
                                                commands_system::CommsProtocol::NMEA);
     }},
    {"readInterfaceControl MAIN", 0x7F, 0x02, "02 01",
     [](ScriptedDevice& d) {
         commands_system::CommsProtocol in, out;
         commands_system::readInterfaceControl(d, commands_system::CommsInterface::MAIN, &in, &out);
     }},
    {"defaultCommMode", 0x7F, 0x10, "05", [](ScriptedDevice& d) { commands_system::defaultCommMode(d); }},
    {"writeCommMode", 0x7F, 0x10, "01 02", [](ScriptedDevice& d) { commands_system::writeCommMode(d, 2); }},
    {"saveSignalConfiguration", 0x0E, 0x02, "03", [](ScriptedDevice& d) { commands_gnss::saveSignalConfiguration(d); }},
    // filter set
    {"reset", 0x0D, 0x01, "", [](ScriptedDevice& d) { commands_filter::reset(d); }},
    {"run", 0x0D, 0x05, "", [](ScriptedDevice& d) { commands_filter::run(d); }},
    {"setInitialAttitude", 0x0D, 0x02, "3F C0 00 00 BE 80 00 00 00 00 00 00",
     [](ScriptedDevice& d) { commands_filter::setInitialAttitude(d, 1.5f, -0.25f, 0.0f); }},
    {"writeVehicleDynamicsMode AUTOMOTIVE", 0x0D, 0x10, "01 02",
     [](ScriptedDevice& d) {
         commands_filter::writeVehicleDynamicsMode(d, commands_filter::VehicleDynamicsMode::DynamicsMode::AUTOMOTIVE);
     }},
    {"saveVehicleDynamicsMode", 0x0D, 0x10, "03", [](ScriptedDevice& d) { commands_filter::saveVehicleDynamicsMode(d); }},
    {"writeEstimationControl 0x0063", 0x0D, 0x14, "01 00 63",
     [](ScriptedDevice& d) { commands_filter::writeEstimationControl(d, 0x0063); }},
    {"writeAidingMeasurementEnable GNSS_HEADING", 0x0D, 0x50, "01 00 01 01",
     [](ScriptedDevice& d) {
         commands_filter::writeAidingMeasurementEnable(d, commands_filter::AidingMeasurementEnable::AidingSource::GNSS_HEADING,
                                                       true);
     }},
    {"saveAidingMeasurementEnable ALL", 0x0D, 0x50, "03 FF FF",
     [](ScriptedDevice& d) {
         commands_filter::saveAidingMeasurementEnable(d, commands_filter::AidingMeasurementEnable::AidingSource::ALL);
     }},
    {"readAidingMeasurementEnable MAGNETOMETER", 0x0D, 0x50, "02 00 04",
     [](ScriptedDevice& d) {
         bool e;
         commands_filter::readAidingMeasurementEnable(d, commands_filter::AidingMeasurementEnable::AidingSource::MAGNETOMETER,
                                                      &e);
     }},
    {"commandedZupt", 0x0D, 0x22, "", [](ScriptedDevice& d) { commands_filter::commandedZupt(d); }},
    {"commandedAngularZupt", 0x0D, 0x23, "", [](ScriptedDevice& d) { commands_filter::commandedAngularZupt(d); }},
    {"readMultiAntennaOffset receiver 2", 0x0D, 0x54, "02 02",
     [](ScriptedDevice& d) { float o[3]; commands_filter::readMultiAntennaOffset(d, 2, o); }},
    {"writeSpeedLeverArm source 1", 0x0D, 0x61, "01 01 3F 00 00 00 00 00 00 00 00 00 00 00",
     [](ScriptedDevice& d) {
         const float o[3] = {0.5f, 0, 0};
         commands_filter::writeSpeedLeverArm(d, 1, o);
     }},
    {"saveSpeedLeverArm source 1", 0x0D, 0x61, "03 01", [](ScriptedDevice& d) { commands_filter::saveSpeedLeverArm(d, 1); }},
    {"readRefPointLeverArm: selector alone", 0x0D, 0x56, "02",
     [](ScriptedDevice& d) {
         commands_filter::RefPointLeverArm::ReferencePointSelector s;
         float                                                     o[3];
         commands_filter::readRefPointLeverArm(d, &s, o);
     }},
    {"writeMagCaptureAutoCal", 0x0D, 0x27, "01", [](ScriptedDevice& d) { commands_filter::writeMagCaptureAutoCal(d); }},
    {"saveMagCaptureAutoCal", 0x0D, 0x27, "03", [](ScriptedDevice& d) { commands_filter::saveMagCaptureAutoCal(d); }},
    {"writeMagneticDeclinationSource WMM 0", 0x0D, 0x43, "01 02 00 00 00 00",
     [](ScriptedDevice& d) { commands_filter::writeMagneticDeclinationSource(d, commands_filter::FilterMagParamSource::WMM, 0); }},
};

TEST(DefinitionByteVectors, EveryGivenCommandVectorIsSentExactly)
{
    for(const SentVector& v : SENT_VECTORS)
    {
        SCOPED_TRACE(v.what);
        ScriptedDevice device;
        v.send(device);
        ASSERT_EQ(device.commandsSent(), 1);
        EXPECT_EQ(device.sentSet(), v.set);
        EXPECT_EQ(device.sentField(), v.field);
        EXPECT_EQ(device.sentPayload(), compact(v.payload));
    }
}

// Payload lengths devices expect, where no byte vector is written out: the whole payload size counts.
TEST(DefinitionByteVectors, LongPayloadsHaveTheirStatedLength)
{
    ScriptedDevice d;
    const float    three[3] = {1, 2, 3};
    const float    nine[9]  = {1, 2, 3, 4, 5, 6, 7, 8, 9};
    const struct
    {
        const char*           what;
        size_t                bytes;
        std::function<void()> send;
    } rows[] = {
        {"writeFrameConfig QUATERNION", 32,
         [&] { commands_aiding::writeFrameConfig(d, 1, commands_aiding::FrameConfig::Format::QUATERNION, false, three, {}); }},
        {"writeSpartnConfiguration", 79,
         [&] {
             uint8_t key[32] = {};
             uint8_t next[32];
             for(int i = 0; i < 32; ++i)
                 next[i] = uint8_t(0xA0 + i);
             commands_gnss::writeSpartnConfiguration(d, 1, 1, 2, 3, key, 4, 5, next);
             // next_key sits in payload bytes 47 to 78
             EXPECT_EQ(d.sentPayload().substr(47 * 2), tltest::toHex(next, 32));
         }},
        {"writeInitializationConfiguration", 41,
         [&] {
             commands_filter::writeInitializationConfiguration(
                 d, 1, {}, 0, 1, 2, 3, three, three, commands_filter::FilterReferenceFrame::LLH);
         }},
        {"externalGnssUpdate", 70, [&] { commands_filter::externalGnssUpdate(d, 1, 2, 3, 4, 5, three, three, three); }},
        {"externalHeadingUpdateWithTime", 19, [&] { commands_filter::externalHeadingUpdateWithTime(d, 1, 2, 3, 4, 1); }},
        {"writeSensorToVehicleRotationDcm", 37, [&] { commands_filter::writeSensorToVehicleRotationDcm(d, nine); }},
        {"writeReferencePosition", 26, [&] { commands_filter::writeReferencePosition(d, true, 1, 2, 3); }},
        {"writeGyroBiasModel", 25, [&] { commands_filter::writeGyroBiasModel(d, three, nine); }},
        {"writeSoftIronMatrixNoise", 37, [&] { commands_filter::writeSoftIronMatrixNoise(d, nine); }},
    };
    for(const auto& row : rows)
    {
        SCOPED_TRACE(row.what);
        row.send();
        EXPECT_EQ(d.sentPayload().size(), row.bytes * 2);
    }
}

} // namespace
