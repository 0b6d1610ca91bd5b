// Data records: a field decodes only when its payload is exactly one record
// long, and the layout points the data-set tables single out (signed bytes,
// raw bools, shared layouts with different flag bits, keyed records).
#include <cmath>
#include <cstring>
#include <string>

#include <gtest/gtest.h>

#include "protocol/data_diagnostics.h"
#include "protocol/data_filter.h"
#include "protocol/data_gnss.h"
#include "protocol/data_sensor.h"
#include "protocol/data_shared.h"
#include "protocol/data_system.h"
#include "protocol/generated/all_records.h"
#include "protocol/norv_field.h"
#include "scripted_device.h"

namespace {

using namespace norv;
using tltest::fromHex;
using tltest::toHex;

template<class T>
size_t wireSize()
{
    uint8_t             buffer[300];
    velmora::Serializer out(buffer, sizeof(buffer));
    T{}.insert(out);
    return out.usedLength();
}

// One byte short, exact, one byte long: only the exact payload decodes, and
// extract always advances by the record's size.
template<class T>
void checkExactDecode(const char* name)
{
    SCOPED_TRACE(name);
    const size_t               n = wireSize<T>();
    const std::vector<uint8_t> bytes(n + 1, 0x5A);
    for(size_t length : {n - 1, n, n + 1})
    {
        T record{};
        EXPECT_EQ(FieldView(T::DESCRIPTOR_SET, T::FIELD_DESCRIPTOR, bytes.data(), length).extract(record), length == n)
            << length << " bytes";
        velmora::Serializer in(bytes.data(), length);
        record.extract(in);
        EXPECT_EQ(in.usedLength(), n);
    }
}

TEST(DataRecords, DecodeSucceedsOnlyWhenTheFieldIsConsumedExactly)
{
    int records = 0;
#define RECORD(T, NAME)                                                                                                \
    if(std::strncmp(NAME, "data_", 5) == 0)                                                                            \
    {                                                                                                                  \
        checkExactDecode<T>(NAME);                                                                                     \
        ++records;                                                                                                     \
    }
#include "generated/record_list.inc"
#undef RECORD
    EXPECT_EQ(records, 23 + 29 + 57 + 4 + 3 + 9);
}

TEST(DataRecords, ShortPayloadKeepsTheUnreachedMembers)
{
    // 10 bytes for the 12-byte GPS timestamp: tow and week read, flags kept.
    const auto            bytes = fromHex("41 1D 4C 00 00 00 00 00 08 00");
    data_sensor::GpsTimestamp t;
    t.valid_flags = 0x1234;
    velmora::Serializer in(bytes.data(), bytes.size());
    t.extract(in);
    EXPECT_EQ(t.tow, 480000.0);
    EXPECT_EQ(t.week_number, 2048);
    EXPECT_EQ(t.valid_flags.value, 0x1234);
    EXPECT_EQ(in.usedLength(), 12u);
    EXPECT_FALSE(in.isOk());
}

TEST(DataRecords, ValuesKeepTheirWireMeaning)
{
    // a bool byte is carried unchanged both ways
    data_system::TimeSyncStatus sync;
    auto                        bytes = fromHex("01 FF");
    ASSERT_TRUE(FieldView(0xA0, 0x02, bytes.data(), bytes.size()).extract(sync));
    EXPECT_TRUE(sync.time_sync);
    EXPECT_EQ(sync.last_pps_rcvd, 255);
    bytes = fromHex("02 00");
    ASSERT_TRUE(FieldView(0xA0, 0x02, bytes.data(), bytes.size()).extract(sync));
    uint8_t             out[2];
    velmora::Serializer s(out, 2);
    sync.insert(s);
    EXPECT_EQ(toHex(out, 2), "0200");

    // the GLONASS frequency number is signed
    std::vector<uint8_t> glo(102, 0);
    glo[13] = 0xF9; // index, count, tow (8), week (2), satellite, then freq_number
    data_gnss::GloEphemeris eph;
    ASSERT_TRUE(FieldView(0x81, 0x62, glo.data(), glo.size()).extract(eph));
    EXPECT_EQ(eph.freq_number, -7);

    // the status word is stored as sent; its names depend on the device family
    data_filter::Status status;
    bytes = fromHex("00 02 00 01 00 03");
    ASSERT_TRUE(FieldView(0x82, 0x10, bytes.data(), bytes.size()).extract(status));
    EXPECT_EQ(status.filter_state, data_filter::FilterMode::ZA5_RUN_SOLUTION_VALID);
    EXPECT_EQ(status.status_flags.value, 0x0003);
    EXPECT_EQ(status.status_flags & data_filter::FilterStatusFlags::ZK7_FILTER_CONDITION, 3);
    EXPECT_TRUE(status.status_flags.isSet(data_filter::FilterStatusFlags::ZA5_RUN_IMU_UNAVAILABLE |
                                          data_filter::FilterStatusFlags::ZA5_RUN_GPS_UNAVAILABLE));

    // the timing info byte: cycle flag and system number
    data_diagnostics::TimingStats timing;
    timing.info = 0x83;
    EXPECT_TRUE(timing.info.isSet(data_diagnostics::TimingStats::Info::IS_CYCLE));
    EXPECT_EQ(timing.info & data_diagnostics::TimingStats::Info::SYSTEM, 3);

    // one layout, different flag bits
    EXPECT_EQ(data_sensor::GpsTimestamp::ValidFlags::TOW_VALID, 0x0008);
    EXPECT_EQ(data_shared::GpsTimestamp::ValidFlags::TOW, 0x0001);
    EXPECT_EQ(wireSize<data_sensor::GpsTimestamp>(), wireSize<data_shared::GpsTimestamp>());
    EXPECT_EQ(data_gnss::GpsLeapSeconds::ValidFlags::LEAP_SECONDS, 0x0002);
}

TEST(DataRecords, TheThreeKeplerianEphemeridesEncodeAlike)
{
    data_gnss::GpsEphemeris     gps{};
    data_gnss::GalileoEphemeris gal{};
    data_gnss::BeidouEphemeris  bei{};
    auto fill = [](auto& e) {
        e.index = 1, e.count = 2, e.time_of_week = 3.5, e.week_number = 4, e.satellite_id = 5, e.health = 6;
        e.iodc = 7, e.iode = 8, e.t_oc = 9, e.af0 = 10, e.ISC_L2C = 11, e.a = 26560000, e.c_rs = -12.5;
        e.valid_flags = 0x0007;
    };
    fill(gps), fill(gal), fill(bei);
    uint8_t a[218], b[218], c[218];
    velmora::Serializer sa(a, 218), sb(b, 218), sc(c, 218);
    gps.insert(sa), gal.insert(sb), bei.insert(sc);
    ASSERT_TRUE(sa.isComplete());
    EXPECT_EQ(toHex(a, 218), toHex(b, 218));
    EXPECT_EQ(toHex(a, 218), toHex(c, 218));
    EXPECT_EQ(toHex(a + 208, 8), toHex(fromHex("C0 29 00 00 00 00 00 00").data(), 8)); // c_rs last before the flags
}

TEST(DataRecords, KeyedRecordsCarryTheirIndexFirst)
{
    // receiver and frame ids sit at byte 0, with no alignment gap after them
    auto bytes = fromHex("02 3F 80 00 00 40 00 00 00 00 01");
    data_filter::ClockCorrection clock;
    ASSERT_TRUE(FieldView(0x82, 0x32, bytes.data(), bytes.size()).extract(clock));
    EXPECT_EQ(clock.receiver_id, 2);
    EXPECT_EQ(clock.bias, 1.0f);
    EXPECT_EQ(clock.bias_drift, 2.0f);
    // the summary's measurement type at byte 5
    bytes = fromHex("00 00 00 00 07 29 03");
    data_filter::AidingMeasurementSummary summary;
    ASSERT_TRUE(FieldView(0x82, 0x46, bytes.data(), bytes.size()).extract(summary));
    EXPECT_EQ(summary.source, 7);
    EXPECT_EQ(summary.type, data_filter::FilterAidingMeasurementType::AIDING_VEL_NED);
    EXPECT_TRUE(summary.indicator.isSet(data_filter::FilterMeasurementIndicator::USED));
    // GNSS records belong to 0x81 whatever set carries them
    EXPECT_EQ(data_gnss::PosLlh::DESCRIPTOR_SET, 0x81);
    EXPECT_EQ(data_shared::GpsTimestamp::DESCRIPTOR_SET, 0xFF);
    EXPECT_EQ(data_filter::PositionLlh::DESCRIPTOR, (CompositeDescriptor{0x82, 0x01}));
}

} // namespace
