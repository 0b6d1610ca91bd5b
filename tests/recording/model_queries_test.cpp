// Group copies and time queries of the recording model, and the record
// contents the handlers store (the generated-recording test checks counts and
// time keys; here the values).
#include "recording/norv_data.h"
#include "support/packet_bytes.h"

#include <gtest/gtest.h>

#include <cstring>
#include <limits>
#include <memory>
#include <vector>

namespace {

// Absolute times are compared as week * WEEK + time of week. The sums used here, such as 2000 *
// 604800 + 10.5 = 1209600010.5, fit a double exactly, so EXPECT_EQ can compare them without a
// tolerance.
constexpr double WEEK = 604800.0;

// A timestamp record of either kind.
template<class Record>
Record stamp(double tow, uint16_t week, uint16_t flags)
{
    // Both timestamp types use the same three member names, so one template fills either of them.
    // Each of the three is assigned; none relies on a default.
    Record r;
    r.tow         = tow;
    r.week_number = week;
    r.valid_flags = flags;
    return r;
}
// Each name is a pointer to one instantiation of the template, called like a plain function.
auto shared      = stamp<norv::data_shared::GpsTimestamp>;
auto sensorStamp = stamp<norv::data_sensor::GpsTimestamp>;

TEST(ModelQueries, ValidTimeOfTheNthTimestamp)
{
    auto m = std::make_unique<NORV_Data>();
    m->sensor_shared_gps_timestamp.add_entry(1.0, shared(10.5, 2000, 1));
    // Index 0 of the sensor series is a decoy. A query that read it would give 2001 * WEEK + 1.0
    // instead of the shared 2000 * WEEK + 10.5.
    m->sensor_gps_timestamp.add_entry(1.0, sensorStamp(1.0, 2001, 0x04));
    m->sensor_gps_timestamp.add_entry(2.0, sensorStamp(2.0, 2001, 0x02)); // time_refresh
    m->sensor_gps_timestamp.add_entry(3.0, sensorStamp(3.0, 0, 0x01));    // pps_valid, week 0
    m->sensor_gps_timestamp.add_entry(4.0, sensorStamp(4.0, 2001, 0x04)); // time_initialized

    // Index 0 comes from the shared series; later indices from the sensor
    // series at the same index. Out of range leaves the outputs untouched.
    const double untouched = -123.0;
    // One row drives both queries at the same index. The two results are listed apart because the
    // same flags can satisfy one query and fail the other.
    struct Case
    {
        int    index;
        // With the check off, an existing entry is accepted whatever its week and flags say; an
        // index out of range still fails.
        bool   check;
        bool   absoluteResult;
        bool   towResult;
        // The time expected in the outputs even when the result is false: a rejected entry is
        // written all the same. Only an index without an entry leaves them untouched.
        double time;
    };
    const Case cases[] = {
        {0, true, true, true, 2000 * WEEK + 10.5},
        {1, true, false, true, 2001 * WEEK + 2.0}, // time_refresh counts only for the time of week
        {2, true, false, true, 3.0},               // week 0 fails the absolute time
        {2, false, true, true, 3.0},
        {3, true, true, false, 2001 * WEEK + 4.0}, // time_initialized counts only for the absolute time
        {4, false, false, false, untouched},
        {-1, false, false, false, untouched},
    };
    for(const Case& c : cases)
    {
        double time = untouched;
        EXPECT_EQ(m->sensor_valid_absolute_time_at_index(c.index, time, c.check), c.absoluteResult) << c.index;
        // Checked for failing rows too. Index 1 returns false here, yet the time must be 2001 *
        // WEEK + 2.0.
        EXPECT_EQ(time, c.time) << c.index;
        // A start value that no stored entry has, so a week left unwritten can be told from one
        // written as 0.
        uint16_t week = 7;
        double   tow  = untouched;
        EXPECT_EQ(m->sensor_valid_tow_at_index(c.index, week, tow, c.check), c.towResult) << c.index;
        // Week and time of week are joined into one figure to compare with the row. Index 2 gives
        // 0 * WEEK + 3.0 = 3.0; an index out of range must leave the start values, 7 * WEEK -
        // 123.0.
        EXPECT_EQ(week * WEEK + tow, c.time == untouched ? 7 * WEEK + untouched : c.time) << c.index;
    }

    // An invalid shared timestamp still writes its time.
    m->sensor_shared_gps_timestamp.entries[0].second.valid_flags = 0;
    double time = 0;
    EXPECT_FALSE(m->sensor_valid_absolute_time_at_index(0, time, true));
    EXPECT_EQ(time, 2000 * WEEK + 10.5);
    uint16_t week = 0;
    double   tow  = 0;

    // Filter: the own timestamp is valid when its flags are not 0.
    norv::data_filter::Timestamp ft;
    ft.tow         = 5.0;
    ft.week_number = 2100;
    ft.valid_flags = 2;
    m->filter_timestamp.add_entry(1.0, ft);
    time = 0;
    EXPECT_TRUE(m->filter_valid_absolute_time_at_index(0, time, true));
    EXPECT_EQ(time, 2100 * WEEK + 5.0);
    // The second entry differs from the first only in its flags, so they alone decide the result
    // at index 1.
    ft.valid_flags = 0;
    m->filter_timestamp.add_entry(2.0, ft);
    EXPECT_FALSE(m->filter_valid_tow_at_index(1, week, tow, true));

    // GNSS slot 3: the shared series first.
    norv::data_gnss::GpsTime gt;
    gt.tow         = 9.0;
    gt.week_number = 2200;
    gt.valid_flags = 2;
    m->gnss_gps_time[3].add_entry(1.0, gt);
    // The test adds no other GNSS time, so this answer comes from the receiver's own GPS time
    // series.
    EXPECT_TRUE(m->gnss_valid_absolute_time_at_index(GNSS_ID_3, 0, time, true));
    EXPECT_EQ(time, 2200 * WEEK + 9.0);
    // Receiver 2 has no entry. The call fails even with the check off, which shows that the entry
    // in slot 3 does not serve another receiver.
    EXPECT_FALSE(m->gnss_valid_absolute_time_at_index(GNSS_ID_2, 0, time, false));
}

TEST(ModelQueries, SampleIntervalStatistics)
{
    struct Case
    {
        const char*         name;
        std::vector<double> tows;
        bool                result;
        // A case without a usable interval still has its outputs written: mean 0, minimum at the
        // largest double, maximum 0.
        double              mean, minimum, maximum;
    };
    const double max = std::numeric_limits<double>::max();
    // All entries share week 2000, so the rollover case shows only a falling time of week: 0.5 -
    // 604799.5 = -604799, and adding one week gives 1.0. The uneven case has the intervals 0.5,
    // 0.25 and 0.75, with the mean 1.5 / 3 = 0.5. The negative pair is refused although its
    // difference would be 0.5.
    const Case   cases[] = {
        {"week rollover", {604800.0 - 0.5, 0.5}, true, 1.0, 1.0, 1.0},
        {"uneven", {1.0, 1.5, 1.75, 2.5}, true, 0.5, 0.25, 0.75},
        {"two", {1.0, 1.25}, true, 0.25, 0.25, 0.25},
        {"one", {1.0}, false, 0.0, max, 0.0},
        {"negative time of week", {-1.0, -0.5}, false, 0.0, max, 0.0},
    };
    for(const Case& c : cases)
    {
        auto m = std::make_unique<NORV_Data>();
        // The entry key counts in whole steps while the expected intervals do not: the statistics
        // must come from the time of week, not from the key. Flags of 0 show that validity flags
        // play no part.
        for(size_t i = 0; i < c.tows.size(); ++i)
            m->sensor_gps_timestamp.add_entry(double(i), sensorStamp(c.tows[i], 2000, 0));
        // No case expects -1, so an output that was not written shows up, also in the failing
        // cases.
        double mean = -1, minimum = -1, maximum = -1;
        EXPECT_EQ(m->calculate_imu_data_dt_statistics(mean, minimum, maximum), c.result) << c.name;
        // The mean is compared with a tolerance of a few rounding steps; the extremes are single
        // differences and must match exactly.
        EXPECT_DOUBLE_EQ(mean, c.mean) << c.name;
        EXPECT_EQ(minimum, c.minimum) << c.name;
        EXPECT_EQ(maximum, c.maximum) << c.name;

        // One shared entry hides the other series entirely.
        m->sensor_shared_gps_timestamp.add_entry(0.0, shared(1.0, 2000, 3));
        // A single shared entry forms no pair, so even the cases that succeeded above now fail
        // instead of falling back to the sensor series.
        EXPECT_FALSE(m->calculate_imu_data_dt_statistics(mean, minimum, maximum)) << c.name;
    }

    // Week 0 or a NaN time of week disqualifies a pair.
    auto m = std::make_unique<NORV_Data>();
    // Of the four neighbouring pairs, the first has a week 0 and the next two touch the NaN. Only
    // 4.0 to 4.5 counts. Had the first pair counted, the mean would be 0.75.
    m->sensor_gps_timestamp.add_entry(0.0, sensorStamp(1.0, 0, 0));
    m->sensor_gps_timestamp.add_entry(1.0, sensorStamp(2.0, 2000, 0));
    m->sensor_gps_timestamp.add_entry(2.0, sensorStamp(std::numeric_limits<double>::quiet_NaN(), 2000, 0));
    m->sensor_gps_timestamp.add_entry(3.0, sensorStamp(4.0, 2000, 0));
    m->sensor_gps_timestamp.add_entry(4.0, sensorStamp(4.5, 2000, 0));
    double mean, minimum, maximum;
    EXPECT_TRUE(m->calculate_imu_data_dt_statistics(mean, minimum, maximum));
    EXPECT_EQ(mean, 0.5);
}

TEST(ModelQueries, FirstValidLeapSecondsFromAnySlot)
{
    auto   m       = std::make_unique<NORV_Data>();
    double seconds = -1;
    EXPECT_FALSE(m->get_first_valid_leap_seconds_from_any_source(seconds));
    // With no entry in any slot the output keeps its start value.
    EXPECT_EQ(seconds, -1.0);
    norv::data_gnss::GpsLeapSeconds leap;
    leap.leap_seconds = 17;
    // Slot 0 holds only entries with flags 0, so the search has to pass over both and go on to the
    // next slot.
    leap.valid_flags  = 0;
    m->gnss_gps_leap_seconds[0].add_entry(1.0, leap);
    m->gnss_gps_leap_seconds[0].add_entry(2.0, leap);
    leap.leap_seconds = 18;
    leap.valid_flags  = 2;
    m->gnss_gps_leap_seconds[1].add_entry(5.0, leap);
    leap.leap_seconds = 19;
    m->gnss_gps_leap_seconds[1].add_entry(6.0, leap);
    // The smallest time key of all sits in slot 2, with valid flags. The answer must still be 18:
    // slots are searched in order, and entries in order within a slot, not by time.
    m->gnss_gps_leap_seconds[2].add_entry(0.0, leap);
    EXPECT_TRUE(m->get_first_valid_leap_seconds_from_any_source(seconds));
    EXPECT_EQ(seconds, 18.0);
}

TEST(ModelQueries, CopyGroupsReplaceOnlyWhatTheyName)
{
    auto source      = std::make_unique<NORV_Data>();
    auto destination = std::make_unique<NORV_Data>();
    // Source entries have the key 1.0 and destination entries 7.0, so a key tells later which
    // model an entry came from.
    source->sensor_scaled_accel.add_entry(1.0, {});
    source->sensor_temperature_abs.add_entry(1.0, {});
    // A list of two records, to check that the inner list arrives whole and not just the entry.
    source->gnss_raw[4].add_entry(1.0, {norv::data_gnss::Raw{}, norv::data_gnss::Raw{}});
    source->gnss_base_station_info.add_entry(1.0, {});
    source->filter_magnetometer_offset.add_entry(1.0, {});
    source->aiding_vel_body_frame.add_entry(1.0, {});
    source->system_built_in_test.add_entry(1.0, {});
    source->imu_packet_count = 5;

    destination->sensor_scaled_accel.add_entry(7.0, {});
    destination->sensor_scaled_gyro.add_entry(7.0, {}); // source empty: emptied when copied
    destination->sensor_temperature_abs.add_entry(7.0, {});
    destination->sensor_shared_reference_timestamp.add_entry(7.0, {});
    destination->sensor_comp_euler_angles.add_entry(7.0, {});
    destination->filter_status.add_entry(7.0, {});
    destination->system_built_in_test.add_entry(7.0, {});
    destination->other_command_packets.add_entry(7.0, norv::SizedPacketBuf<262>());
    destination->file_path   = "mine";
    destination->config_size = 3;

    // The first two flags together select the sensor and GNSS groups, the third the filter group,
    // the fourth the aiding group. With none set, nothing may change.
    source->copy_to(*destination, false, false, false, false);
    EXPECT_EQ(destination->sensor_scaled_accel.entries[0].first, 7.0);

    source->copy_to(*destination, false, false, false, true);
    EXPECT_EQ(destination->aiding_vel_body_frame.entries.size(), 1u);
    EXPECT_EQ(destination->sensor_scaled_gyro.entries.size(), 1u); // sensor not selected

    source->copy_to(*destination, true, true, false, false);
    // One entry with key 1.0 means replaced; appending would leave two. The assertion also guards
    // the index access below.
    ASSERT_EQ(destination->sensor_scaled_accel.entries.size(), 1u);
    EXPECT_EQ(destination->sensor_scaled_accel.entries[0].first, 1.0);
    EXPECT_TRUE(destination->sensor_scaled_gyro.entries.empty());
    EXPECT_EQ(destination->gnss_raw[4].entries.at(0).second.size(), 2u);
    EXPECT_EQ(destination->gnss_base_station_info.entries.size(), 1u);
    // Never copied: reference time, compensated angles, temperature, system
    // and packet series, counters, sizes and strings.
    for(double t : {destination->sensor_temperature_abs.entries.at(0).first,
                    destination->sensor_shared_reference_timestamp.entries.at(0).first,
                    destination->sensor_comp_euler_angles.entries.at(0).first,
                    destination->system_built_in_test.entries.at(0).first,
                    destination->other_command_packets.entries.at(0).first})
        EXPECT_EQ(t, 7.0);
    // The source has no filter status, so a copy of the filter group would have emptied this
    // series, as the later call does.
    EXPECT_EQ(destination->filter_status.entries.size(), 1u); // filter not selected
    EXPECT_EQ(destination->imu_packet_count, 0u);
    EXPECT_EQ(destination->config_size, 3u);
    EXPECT_EQ(destination->file_path, "mine");

    source->copy_to(*destination, false, false, true, false);
    EXPECT_TRUE(destination->filter_status.entries.empty());
    EXPECT_EQ(destination->filter_magnetometer_offset.entries.size(), 1u);

    // A copy that emptied its target before reading the source would lose the entries here.
    source->copy_to(*source, true, true, true, true); // onto itself: no change
    EXPECT_EQ(source->sensor_scaled_accel.entries.size(), 1u);
}

// Packets as bytes: 75 65 set length, fields, checksum.
std::vector<uint8_t> packet(uint8_t set, const std::vector<uint8_t>& payload)
{
    return tltest::packetBytes(set, payload);
}

TEST(ModelHandlers, StoredRecordsCarryTheirValues)
{
    // One model takes all the packets in turn, and the order matters: later packets rely on the
    // time that earlier ones left behind.
    auto m = std::make_unique<NORV_Data>();
    // Receiver 0 GPS time: tow 10.0 (0x4024000000000000), week 2200 (0x0898), flags 3.
    auto time = packet(0x91, {0x0E, 0x09, 0x40, 0x24, 0, 0, 0, 0, 0, 0, 0x08, 0x98, 0x00, 0x03});
    m->handle_gnss_packet(GNSS_ID_0, norv::PacketView(time.data(), time.size()));
    // Satellite status with week 0 and tow 10.0: the week is filled in.
    auto sat = packet(0x91, {0x0E, 0x20, 0x01, 0x01, 0x40, 0x24, 0, 0, 0, 0, 0, 0, 0x00, 0x00});
    m->handle_gnss_packet(GNSS_ID_0, norv::PacketView(sat.data(), sat.size()));
    ASSERT_EQ(m->gnss_satellite_status[0].entries.size(), 1u);
    EXPECT_EQ(m->gnss_satellite_status[0].entries[0].first, 2200 * WEEK + 10.0);
    // The week is filled in in the stored record as well, not only in the time key.
    EXPECT_EQ(m->gnss_satellite_status[0].entries[0].second.at(0).week_number, 2200);
    EXPECT_EQ(m->gnss_satellite_status[0].entries[0].second.at(0).time_of_week, 10.0);

    // A scaled acceleration of only 6 bytes (x = 1.0f, y = 2.0f) and nothing
    // more: z stays 0.
    auto accel = packet(0x80, {0x0E, 0xD3, 0x40, 0x59, 0, 0, 0, 0, 0, 0, 0x08, 0x98, 0, 0,  //
                               0x08, 0x04, 0x3F, 0x80, 0, 0, 0x40, 0x00});
    m->handle_imu_packet(norv::PacketView(accel.data(), accel.size()));
    ASSERT_EQ(m->sensor_scaled_accel.entries.size(), 1u);
    // The key comes from the packet's own shared timestamp, 100.0 (0x4059000000000000) in week
    // 2200, although its flags are 0.
    EXPECT_EQ(m->sensor_scaled_accel.entries[0].first, 2200 * WEEK + 100.0);
    EXPECT_EQ(m->sensor_scaled_accel.entries[0].second.scaled_accel[0], 1.0f);
    EXPECT_EQ(m->sensor_scaled_accel.entries[0].second.scaled_accel[1], 0.0f); // cut inside y
    EXPECT_EQ(m->sensor_scaled_accel.entries[0].second.scaled_accel[2], 0.0f);

    // Command packets keep their bytes.
    auto command = packet(0x0C, {0x03, 0x40, 0x02});
    m->handle_other_packet(norv::PacketView(command.data(), command.size()));
    ASSERT_EQ(m->other_command_packets.entries.size(), 1u);
    const auto& kept = m->other_command_packets.entries[0].second;
    // Four header bytes, three of payload and two of checksum: 9 bytes, kept as a whole packet.
    EXPECT_EQ(kept.totalLength(), command.size());
    EXPECT_EQ(std::memcmp(kept.pointer(), command.data(), command.size()), 0);
    // The command carries no time of its own. It gets that of the sensor packet handled just
    // before, 100.0, not the receiver's earlier 10.0.
    EXPECT_EQ(m->other_command_packets.entries[0].first, 2200 * WEEK + 100.0);
}

} // namespace
