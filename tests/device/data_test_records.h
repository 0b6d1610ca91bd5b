// Stand-in data records for the data-pipeline tests, shaped as the
// definition table shapes data records (members in wire order, big-endian
// extract). They drive the routing mechanism and each index rule while the
// real data records are not yet generated.
#pragma once

#include "protocol/serialization.h"

#include <cstdint>
#include <cstring>
#include <vector>

namespace tltest::data {

// The two constants name the field, and extract() fixes the payload layout: its argument order is
// the wire order, here three floats of 4 bytes each.
struct TestScaledAccel
{
    static constexpr uint8_t DESCRIPTOR_SET = 0x80, FIELD_DESCRIPTOR = 0x04;
    float x = 0, y = 0, z = 0;
    void extract(velmora::Serializer& s) { s.extract(x, y, z); }
};

// Members are read one at a time, so struct padding never reaches the payload: 8 + 8 + 2 = 18
// bytes, although sizeof is usually larger.
struct TestPosLlh
{
    static constexpr uint8_t DESCRIPTOR_SET = 0x81, FIELD_DESCRIPTOR = 0x03;
    double   latitude = 0, longitude = 0;
    uint16_t valid = 0;
    void extract(velmora::Serializer& s) { s.extract(latitude, longitude, valid); }
};

// The fixed uint8_t base keeps the enum to one byte instead of an int. It can also hold values
// outside this list, such as 9, so a switch over it can't assume a named constant.
enum class TestConstellation : uint8_t { UNKNOWN = 0, GPS = 1, GLONASS = 2, GALILEO = 3, BEIDOU = 4, SBAS = 5 };

struct TestSatelliteStatus
{
    static constexpr uint8_t DESCRIPTOR_SET = 0x81, FIELD_DESCRIPTOR = 0x20;
    uint8_t           index = 0, count = 0;
    double            time_of_week = 0;
    uint16_t          week_number = 0;
    TestConstellation gnss_id = TestConstellation::UNKNOWN;
    uint8_t           satellite_id = 0;
    uint16_t          valid = 0;
    void extract(velmora::Serializer& s) { s.extract(index, count, time_of_week, week_number, gnss_id, satellite_id, valid); }
};

struct TestRaw
{
    static constexpr uint8_t DESCRIPTOR_SET = 0x81, FIELD_DESCRIPTOR = 0x22;
    uint8_t           index = 0, count = 0;
    double            time_of_week = 0;
    uint16_t          week_number = 0;
    uint16_t          receiver_id = 0;
    uint8_t           tracking_channel = 0;
    TestConstellation gnss_id = TestConstellation::UNKNOWN;
    uint8_t           satellite_id = 0;
    uint8_t           signal_id = 0;
    void extract(velmora::Serializer& s)
    {
        // Swapping two arguments of the same type still compiles but silently exchanges their
        // values, so payloads built by hand must follow this exact order.
        s.extract(index, count, time_of_week, week_number, receiver_id, tracking_channel, gnss_id, satellite_id, signal_id);
    }
};

struct TestClockCorrection
{
    static constexpr uint8_t DESCRIPTOR_SET = 0x82, FIELD_DESCRIPTOR = 0x32;
    uint8_t  receiver_id = 0;
    double   bias = 0;
    uint16_t valid = 0;
    void extract(velmora::Serializer& s) { s.extract(receiver_id, bias, valid); }
};

struct TestAidingSummary
{
    static constexpr uint8_t DESCRIPTOR_SET = 0x82, FIELD_DESCRIPTOR = 0x46;
    // A float here, unlike the double in the satellite records, so a payload must write it with
    // f32, not f64.
    float   time_of_week = 0;
    uint8_t source = 0, type = 0, indicator = 0;
    void extract(velmora::Serializer& s) { s.extract(time_of_week, source, type, indicator); }
};

struct TestFrameError
{
    static constexpr uint8_t DESCRIPTOR_SET = 0x82, FIELD_DESCRIPTOR = 0x50;
    uint8_t frame_id = 0;
    float   x = 0;
    void extract(velmora::Serializer& s) { s.extract(frame_id, x); }
};

struct TestSystemBit
{
    static constexpr uint8_t DESCRIPTOR_SET = 0xA0, FIELD_DESCRIPTOR = 0x01;
    uint32_t bits = 0;
    void extract(velmora::Serializer& s) { s.extract(bits); }
};

struct TestDiagnostic
{
    static constexpr uint8_t DESCRIPTOR_SET = 0xE0, FIELD_DESCRIPTOR = 0x02;
    uint16_t used = 0;
    void extract(velmora::Serializer& s) { s.extract(used); }
};

struct TestSharedGpsTimestamp
{
    static constexpr uint8_t DESCRIPTOR_SET = 0xFF, FIELD_DESCRIPTOR = 0xD3;
    double   tow = 0;
    uint16_t week = 0, valid = 0;
    void extract(velmora::Serializer& s) { s.extract(tow, week, valid); }
};


using Bytes = std::vector<uint8_t>;

// Big-endian field payloads.
struct Writer
{
    Bytes bytes;
    Writer& u8(uint8_t v) { bytes.push_back(v); return *this; }
    // High byte first: 0x1234 appends 0x12, then 0x34. The wider writers all end up here, so this
    // sets their byte order too.
    Writer& u16(uint16_t v) { return u8(uint8_t(v >> 8)).u8(uint8_t(v)); }
    Writer& u32(uint32_t v) { return u16(uint16_t(v >> 16)).u16(uint16_t(v)); }
    // Copies the bit pattern rather than converting the value: 1.0f becomes 0x3F800000 and is
    // written as 3F 80 00 00, while a cast would give the integer 1.
    Writer& f32(float v) { uint32_t b; std::memcpy(&b, &v, 4); return u32(b); }
    // The high word goes first, so 1.0 starts with 3F F0 followed by six zero bytes.
    Writer& f64(double v) { uint64_t b; std::memcpy(&b, &v, 8); return u32(uint32_t(b >> 32)).u32(uint32_t(b)); }
    // Appends n zero bytes after what is already there; n = 0 changes nothing.
    Writer& zeros(size_t n) { bytes.insert(bytes.end(), n, 0); return *this; }
};


} // namespace tltest::data
