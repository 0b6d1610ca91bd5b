// The test emulator streams sensor, filter and GNSS packets at 1 kHz over a
// pseudo-terminal; what arrives is decoded here with the typed records and
// the generic (metadata) codec, and the emulator's own record of what it sent
// is decoded by an independent Python decoder with layouts of its own. The
// two must agree field by field.
#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "protocol/data_filter.h"
#include "protocol/data_gnss.h"
#include "protocol/data_sensor.h"
#include "protocol/data_shared.h"
#include "protocol/norv_definitions.h"
#include "protocol/norv_interface.h"
#include "protocol/norv_packet.h"
#include "protocol/serial_connection.h"
#include "scripted_device.h"
#include "support/emulator_process.h"
#include "support/temp_dir.h"

namespace {

using namespace norv;

// A typed decode: exact length, and the record writes back the same bytes.
using TypedCheck = bool (*)(const FieldView&);

template<class T>
bool typedRoundTrip(const FieldView& field)
{
    T record{};
    if(!field.extract(record))
        return false;
    uint8_t             out[NORV_FIELD_PAYLOAD_LENGTH_MAX];
    velmora::Serializer s(out, sizeof(out));
    record.insert(s);
    return s.usedLength() == field.payloadLength() &&
           std::equal(out, out + s.usedLength(), field.payload());
}

struct StreamedField
{
    uint8_t    set; // 0x81 stands for every GNSS set
    uint8_t    field;
    TypedCheck typed;
};

#define FIELD(SET, T) StreamedField{SET, T::FIELD_DESCRIPTOR, &typedRoundTrip<T>}

const StreamedField FIELDS[] = {
    FIELD(0x80, data_sensor::ScaledAccel),      FIELD(0x80, data_sensor::ScaledGyro),
    FIELD(0x80, data_sensor::ScaledMag),        FIELD(0x80, data_sensor::CompQuaternion),
    FIELD(0x80, data_sensor::CompEulerAngles),  FIELD(0x80, data_sensor::GpsTimestamp),
    FIELD(0x80, data_sensor::ScaledPressure),   FIELD(0x80, data_sensor::OdometerData),
    FIELD(0x82, data_filter::PositionLlh),      FIELD(0x82, data_filter::VelocityNed),
    FIELD(0x82, data_filter::AttitudeQuaternion), FIELD(0x82, data_filter::EulerAngles),
    FIELD(0x82, data_filter::Status),           FIELD(0x82, data_filter::Timestamp),
    FIELD(0x82, data_filter::ClockCorrection),  FIELD(0x82, data_filter::AidingMeasurementSummary),
    FIELD(0x82, data_filter::AidingFrameConfigError),
    FIELD(0x81, data_gnss::PosLlh),             FIELD(0x81, data_gnss::VelNed),
    FIELD(0x81, data_gnss::UtcTime),            FIELD(0x81, data_gnss::FixInfo),
    FIELD(0x81, data_gnss::Raw),                FIELD(0x81, data_gnss::GloEphemeris),
    FIELD(0xFF, data_shared::GpsTimestamp),     FIELD(0xFF, data_shared::ReferenceTimestamp),
};

template<class T>
size_t sizeOf()
{
    uint8_t             out[NORV_FIELD_PAYLOAD_LENGTH_MAX];
    velmora::Serializer s(out, sizeof(out));
    T{}.insert(s);
    return s.usedLength();
}

const StreamedField* findStreamed(uint8_t set, uint8_t field)
{
    const uint8_t group = field >= 0xD0 ? 0xFF : (norv_is_gnss_data_descriptor_set(set) ? 0x81 : set);
    for(const StreamedField& f : FIELDS)
        if(f.set == group && f.field == field)
            return &f;
    return nullptr;
}

// One decoded field: the generic codec's values, and whether the typed record agreed.
struct Decoded
{
    uint8_t                   set;
    uint8_t                   field;
    bool                      typedOk;
    bool                      genericOk;
    std::vector<metadata::DecodedValue> values;
};

class Capture
{
public:
    Capture()
    {
        norv_interface_register_field_callback(&m_interface, &m_handler, NORV_WILDCARD_DATA_SET,
                                               NORV_WILDCARD_FIELD_DESCRIPTOR, &Capture::onField, this);
    }
    void feed(const uint8_t* data, size_t length) { m_interface.inputBytesFromDevice(data, length, 1); }
    std::vector<Decoded> fields;

private:
    static void onField(void* context, const norv_field_view* view, uint64_t)
    {
        auto*           self = static_cast<Capture*>(context);
        const FieldView field(*view);
        Decoded         d{field.descriptorSet(), field.fieldDescriptor(), false, false, {}};
        if(const StreamedField* streamed = findStreamed(d.set, d.field))
            d.typedOk = streamed->typed(field);
        if(const metadata::FieldInfo* info = metadata::findField(metadata::FULL_DESCRIPTOR_SETS, field.descriptor()))
            d.genericOk = metadata::decodeField(*info, field.payload(), field.payloadLength(), d.values);
        self->fields.push_back(std::move(d));
    }

    Interface             m_interface;
    norv_dispatch_handler m_handler{};
};

// Payload bytes from 0x00 to 0x3F keep every float and double finite.
std::string randomPayload(std::mt19937& random, size_t size)
{
    std::string hex;
    char        byte[3];
    for(size_t i = 0; i < size; ++i)
    {
        std::snprintf(byte, sizeof byte, "%02x", unsigned(random() & 0x3F));
        hex += byte;
    }
    return hex;
}

nlohmann::json packetFields(std::mt19937& random, std::initializer_list<std::pair<uint8_t, size_t>> fields)
{
    nlohmann::json list = nlohmann::json::array();
    for(const auto& f : fields)
        list.push_back({f.first, randomPayload(random, f.second)});
    return list;
}

std::vector<nlohmann::json> runPythonDecoder(const std::string& capture)
{
    const std::string script = std::string(TL_SOURCE_DIR) + "/tests/emulator/norv_data_decoder.py";
    const std::string command = std::string(TL_PYTHON_PATH) + " '" + script + "' '" + capture + "'";
    std::vector<nlohmann::json> lines;
    FILE*                       pipe = popen(command.c_str(), "r");
    if(!pipe)
        return lines;
    std::string line;
    for(int c; (c = std::fgetc(pipe)) != EOF;)
    {
        if(c != '\n')
        {
            line += char(c);
            continue;
        }
        lines.push_back(nlohmann::json::parse(line, nullptr, false));
        line.clear();
    }
    pclose(pipe);
    return lines;
}

TEST(DataStream, EmulatorStreamDecodesAlikeHereAndInAnIndependentDecoder)
{
    tltest::TempDir dir;
    ASSERT_TRUE(dir.ok());
    const std::string capture = dir.file("sent.bin");
    tltest::Emulator  emulator;
    ASSERT_TRUE(emulator.start(tltest::Emulator::Link::Pty, {"--log-tx", capture})) << emulator.error();
    velmora::connections::SerialConnection connection(emulator.ptyPath(), 921600);
    ASSERT_TRUE(connection.connect());

    std::mt19937 random(1234);
    const size_t gps = sizeOf<data_shared::GpsTimestamp>(), ref = sizeOf<data_shared::ReferenceTimestamp>();
    const struct
    {
        const char*    id;
        uint8_t        set;
        nlohmann::json fields;
    } streams[] = {
        {"sensor", 0x80,
         packetFields(random, {{0x04, sizeOf<data_sensor::ScaledAccel>()}, {0x05, sizeOf<data_sensor::ScaledGyro>()},
                               {0x06, sizeOf<data_sensor::ScaledMag>()}, {0x0A, sizeOf<data_sensor::CompQuaternion>()},
                               {0x0C, sizeOf<data_sensor::CompEulerAngles>()}, {0x12, sizeOf<data_sensor::GpsTimestamp>()},
                               {0x17, sizeOf<data_sensor::ScaledPressure>()}, {0x40, sizeOf<data_sensor::OdometerData>()},
                               {0xD3, gps}, {0xD5, ref}})},
        {"filter", 0x82,
         packetFields(random, {{0x01, sizeOf<data_filter::PositionLlh>()}, {0x02, sizeOf<data_filter::VelocityNed>()},
                               {0x03, sizeOf<data_filter::AttitudeQuaternion>()}, {0x05, sizeOf<data_filter::EulerAngles>()},
                               {0x10, sizeOf<data_filter::Status>()}, {0x11, sizeOf<data_filter::Timestamp>()},
                               {0x32, sizeOf<data_filter::ClockCorrection>()},
                               {0x46, sizeOf<data_filter::AidingMeasurementSummary>()},
                               {0x50, sizeOf<data_filter::AidingFrameConfigError>()}, {0xD3, gps}})},
        {"gnss", 0x81,
         packetFields(random, {{0x03, sizeOf<data_gnss::PosLlh>()}, {0x05, sizeOf<data_gnss::VelNed>()},
                               {0x08, sizeOf<data_gnss::UtcTime>()}, {0x0B, sizeOf<data_gnss::FixInfo>()},
                               {0x22, sizeOf<data_gnss::Raw>()}})},
        {"gnss2", 0x92,
         packetFields(random, {{0x62, sizeOf<data_gnss::GloEphemeris>()}, {0xD3, gps}, {0xD5, ref}})},
    };
    constexpr int PACKETS = 250;
    for(const auto& s : streams)
        ASSERT_TRUE(emulator.controlOk(
            {{"cmd", "stream"}, {"id", s.id}, {"set", s.set}, {"fields", s.fields}, {"rate_hz", 1000}, {"count", PACKETS}}));

    Capture capture_;
    uint8_t buffer[4096];
    int     done = 0;
    int     quiet = 0;
    while(done < 4 || quiet < 20)
    {
        size_t   got = 0;
        uint64_t timestamp;
        ASSERT_TRUE(connection.recvFromDevice(buffer, sizeof buffer, 10, &got, &timestamp));
        capture_.feed(buffer, got);
        quiet = got ? 0 : quiet + 1;
        while(done < 4 && !emulator.waitForEvent("stream_done", 0).is_null())
            ++done;
        ASSERT_LT(quiet, 500) << "the stream stopped early";
    }

    const size_t expectedFields = size_t(PACKETS) * (10 + 10 + 5 + 3);
    ASSERT_EQ(capture_.fields.size(), expectedFields);
    const std::vector<nlohmann::json> python = runPythonDecoder(capture);
    ASSERT_EQ(python.size(), expectedFields);
    for(size_t i = 0; i < expectedFields; ++i)
    {
        const Decoded&        ours   = capture_.fields[i];
        const nlohmann::json& theirs = python[i];
        SCOPED_TRACE(testing::Message() << "field " << i << ": " << std::hex << int(ours.set) << "/" << int(ours.field));
        ASSERT_TRUE(ours.typedOk);
        ASSERT_TRUE(ours.genericOk);
        ASSERT_EQ(theirs.value("set", -1), ours.set);
        ASSERT_EQ(theirs.value("field", -1), ours.field);
        ASSERT_TRUE(theirs.contains("values")) << theirs.dump();
        const nlohmann::json& values = theirs["values"];
        ASSERT_EQ(values.size(), ours.values.size());
        for(size_t v = 0; v < values.size(); ++v)
        {
            const metadata::DecodedValue& mine = ours.values[v];
            if(mine.typeCode == metadata::TYPE_FLOAT || mine.typeCode == metadata::TYPE_DOUBLE)
                EXPECT_EQ(values[v].get<double>(), mine.real) << mine.parameter->name;
            else
                EXPECT_EQ(values[v].get<int64_t>(), mine.integer) << mine.parameter->name;
        }
    }
}

} // namespace
