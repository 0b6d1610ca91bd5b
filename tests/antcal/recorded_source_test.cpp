// Replaying a recording: the usable run of each stream, the order log's
// headers, side files that do not fit, damaged recordings and the writers.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <limits>
#include <thread>
#include <vector>

#include "antcal/ant_lever_cal.h"
#include "antcal/ant_lever_cal_internal_post.h"
#include "antcal/scenario.h"
#include "support/temp_dir.h"

namespace fs = std::filesystem;
using namespace AntCal;
using antcaltest::stamp;

namespace {

// The tests build small recordings in memory or on disk and check what the replay code makes of
// them. The fixture saves a short drive for each of its tests, which may then put an order log
// (.txt) or configuration (.cfg) beside it before constructing an engine on the shared settings.
// The engine is stepped directly with stream_update, and the outcome is read from store, config,
// ordered_checksum and source_error. One case instead goes through AntCalBegin and polls the run
// to its end.
constexpr double NO_LIMIT = std::numeric_limits<double>::infinity();

TEST(RecordedSource, UsableRunAndTimestampValidity)
{
    struct Stamp
    {
        uint16_t flags;
        uint16_t week;
        double   tow;
        bool     valid;
    };
    // Both low flag bits, a non-zero week and a non-zero time of week are needed together; each
    // false row breaks just one of these.
    const Stamp stamps[] = {{3, 2300, 10.0, true}, {3, 0, 10.0, false}, {1, 2300, 10.0, false},
                            {3, 2300, 0.0, false}, {2, 2300, 10.0, false}};
    for(const Stamp& s : stamps)
        EXPECT_EQ(ekf_stream_common_timestamp_valid(stamp(s.tow, s.flags, s.week)), s.valid)
            << s.flags << " " << s.week << " " << s.tow;

    // First valid entry at 5, a week change at 100: entries 5 to 99.
    NORV_Data m;
    for(int i = 0; i < 150; ++i)
    {
        const uint16_t week = i < 100 ? 2300 : 2301;
        const double   tow  = 1000.0 + i * 0.01;
        // The three streams share one key, so timestamp i belongs to delta i. The key counts whole
        // weeks of 604800 s, so it keeps rising at entry 100, where only the week number changes.
        m.sensor_shared_gps_timestamp.add_entry(week * 604800.0 + tow, stamp(tow, i < 5 ? 0 : 3, week));
        m.sensor_delta_velocity.add_entry(week * 604800.0 + tow, {});
        m.sensor_delta_theta.add_entry(week * 604800.0 + tow, {});
    }
    ekf_stream_sensor_t stream;
    double              start = 0;
    ASSERT_TRUE(ekf_stream_sensor_init(stream, m, start));
    EXPECT_EQ(start, m.sensor_shared_gps_timestamp.entries[5].first);
    std::vector<uint64_t>    delivered;
    ekf_stream_data_sensor_t data;
    // The entry under the cursor is read before the first advance, otherwise entry 5 would be
    // skipped. An infinite limit holds no entry back for its time. Entries 5 to 99 make 99 - 5 + 1
    // = 95.
    do
    {
        if(ekf_stream_sensor_get_data(stream, data, NO_LIMIT))
            delivered.push_back(data.common.index);
    } while(ekf_stream_common_advance(stream.common));
    ASSERT_EQ(delivered.size(), 95u);
    EXPECT_EQ(delivered.front(), 5u);
    EXPECT_EQ(delivered.back(), 99u);
    EXPECT_EQ(stream.common.cursor, stream.common.end_index);
    // Stepping back works from the end of the run but not from sync_index, so a revert cannot
    // reach the entries before the usable run.
    EXPECT_TRUE(ekf_stream_common_revert(stream.common));
    stream.common.cursor = stream.common.sync_index;
    EXPECT_FALSE(ekf_stream_common_revert(stream.common));
}

class SideFiles : public ::testing::Test
{
protected:
    void SetUp() override
    {
        NORV_Data m;
        antcaltest::fillScenario(m, 5);
        // Receiver 2 repeats receiver 1, so both GNSS streams can be offered.
        m.gnss_shared_gps_timestamp[1] = m.gnss_shared_gps_timestamp[0];
        m.gnss_pos_ecef[1]             = m.gnss_pos_ecef[0];
        m.gnss_vel_ecef[1]             = m.gnss_vel_ecef[0];
        m.gnss_pos_llh[1]              = m.gnss_pos_llh[0];
        m.gnss_vel_ned[1]              = m.gnss_vel_ned[0];
        // path() has to run before source is set: it assigns m_path, and settings keeps a bare
        // pointer into that string. A later call to path() could leave the pointer dangling.
        ASSERT_TRUE(m.save(path(), {}, false));
        settings.source        = m_path.c_str();
        settings.replay_order  = 1;
        settings.gnss1_present = 1;
    }
    const std::string& path()
    {
        m_path = m_dir.file("drive.bin");
        return m_path;
    }
    // Writes records of 34 bytes, a 2 byte header and four doubles, as two writes so that no
    // struct padding gets in. Times not given stay 0, and a record may hold at most four. The
    // trailer here is only the zero marker byte, without the counts that follow it in a full log.
    // Each call replaces the previous log.
    void writeLog(const std::vector<std::pair<uint16_t, std::vector<double>>>& records, bool trailer)
    {
        std::ofstream out(m_path + ".txt", std::ios::binary);
        for(const auto& r : records)
        {
            double times[4] = {0, 0, 0, 0};
            std::copy(r.second.begin(), r.second.end(), times);
            out.write(reinterpret_cast<const char*>(&r.first), 2);
            out.write(reinterpret_cast<const char*>(times), 32);
        }
        if(trailer)
            out.write("\0", 1);
    }

    tltest::TempDir               m_dir;
    std::string                   m_path;
    AntLeverCal_Internal_Settings settings{};
};

TEST_F(SideFiles, OrderLogHeadersAssignHostTimes)
{
    // The low bits name the streams delivered: 0x05 is the sensor (bit 0) and receiver 2 (bit 2).
    // The high byte names, two bits at a time, the stream each time belongs to. 0x08 gives 0 then
    // 2, so 7.0 goes to the sensor and 8.0 to receiver 2; 0x09 gives 1 then 2, so 7.0 belongs to
    // receiver 1.
    writeLog({{0x0805, {7.0, 8.0}}, {0x0905, {7.0, 8.0}}}, true);
    AntLeverCal_Internal_Post source(&settings);
    ASSERT_TRUE(source.ready());
    auto& d = source.store;

    ASSERT_TRUE(source.stream_update());
    EXPECT_EQ(d.written[0], 1u);
    EXPECT_EQ(d.written[1], 0u);
    EXPECT_EQ(d.written[2], 1u);
    EXPECT_EQ(d.sensor_devices[0].time_host, 7.0);
    EXPECT_EQ(d.gnss2_devices[0].time_host, 8.0);

    ASSERT_TRUE(source.stream_update());
    EXPECT_EQ(d.written[1], 0u); // GNSS 1 is named by a time, not by a header bit
    // The sensor entry is delivered by its header bit, but no time names it, so its host time
    // stays 0.
    EXPECT_EQ(d.sensor_devices[1].time_host, 0.0);
    EXPECT_EQ(d.gnss2_devices[1].time_host, 8.0);
}

TEST_F(SideFiles, ShortOrLyingLogEndsTheReplay)
{
    for(bool naming : {false, true})
    {
        SCOPED_TRACE(naming ? "a record naming no stream" : "log cut short");
        if(naming)
            writeLog({{0x0B, {1.0, 2.0, 3.0}}, {0x0000, {}}, {0x0B, {4.0, 5.0, 6.0}}}, true);
        else
            writeLog({{0x0B, {1.0, 2.0, 3.0}}}, false);
        AntLeverCal_Internal_Post source(&settings);
        ASSERT_TRUE(source.ready());
        int updates = 0;
        // The cap keeps a replay that never ends from hanging the test; the check below allows
        // three updates at most.
        while(source.stream_active() && updates < 100)
        {
            source.stream_update();
            ++updates;
        }
        EXPECT_FALSE(source.stream_active());
        EXPECT_LE(updates, 3);
        // A complete replay ends with a checksum of 0, so a non-zero one shows that log and data
        // disagree. Only the first record's sensor entry was taken.
        EXPECT_NE(source.ordered_checksum(), 0);
        EXPECT_EQ(source.store.written[0], 1u);
    }
}

// A host time in the order log that is not a time (not a number, infinite,
// negative, or beyond the u64 counters it is converted to) stops the replay
// with the log's name and the value, in ordered and in unordered replay, and
// the run ends with that text.
TEST_F(SideFiles, OrderLogHostTimeThatIsNotATimeEndsTheRunNamingIt)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    // 1.8446744073709552e19 is 2^64, the first double too large for a u64.
    for(uint8_t ordered : {uint8_t(1), uint8_t(0)})
        for(double bad : {inf, -inf, nan, 1e302, 1.8446744073709552e19, -1.0})
        {
            SCOPED_TRACE(testing::Message() << bad << (ordered ? " ordered" : " unordered"));
            writeLog({{0x0B, {1.0, 2.0, 3.0}}, {0x0B, {4.0, bad, 6.0}}, {0x0B, {7.0, 8.0, 9.0}}}, true);
            settings.replay_order = ordered;
            AntLeverCal_Internal_Post source(&settings);
            ASSERT_TRUE(source.ready());
            EXPECT_TRUE(source.stream_update());
            EXPECT_TRUE(source.source_error.empty());
            const uint64_t sensors = source.store.written[0];
            // The update that meets the bad record still returns true; the end shows in
            // stream_active and source_error.
            EXPECT_TRUE(source.stream_update());
            EXPECT_FALSE(source.stream_active());
            EXPECT_EQ(source.store.written[0], sensors) << "nothing of the record is taken";
            EXPECT_EQ(source.source_error.rfind("STREAM ERROR: \"drive.bin.txt\" holds a host time of ", 0), 0u)
                << source.source_error;
            EXPECT_NE(source.source_error.find(", not a time."), std::string::npos) << source.source_error;
        }
    // A time at the top of the range is still one.
    writeLog({{0x0B, {1.0, 1.8e19, 3.0}}}, true);
    // replay_order is still 0 from the last pass of the loop, so this replay is unordered.
    AntLeverCal_Internal_Post source(&settings);
    ASSERT_TRUE(source.stream_update());
    EXPECT_TRUE(source.source_error.empty());

    // Through the entry points: the run ends with that text.
    writeLog({{0x0B, {1.0, 2.0, 3.0}}, {0x0B, {inf, 5.0, 6.0}}}, true);
    AntLeverCal::Settings block{};
    block.source        = m_path.c_str();
    block.replay_order  = 1;
    block.gnss1_present = 1;
    block.init_mode     = uint8_t(AntLeverCal::Settings::InitMode::MOTION);
    AntLeverCal calibrator;
    ASSERT_TRUE(calibrator.AntCalBegin(block));
    // AntCalEnd returns true while the run is busy. The count bounds the wait to roughly 20 s, so
    // a stuck run fails the checks below instead of blocking.
    for(int i = 0; i < 20000 && AntLeverCal::AntCalEnd(block); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    AntLeverCal::Settings out{};
    AntLeverCal::AntCalRead(block, out);
    EXPECT_EQ(out.status, AntLeverCal::STATUS_INIT_FAILED);
    EXPECT_STREQ(out.status_message, "STREAM ERROR: \"drive.bin.txt\" holds a host time of inf, not a time.");
}

TEST_F(SideFiles, ConfigurationFileOfWrongSizeIsIgnored)
{
    settings.config_from_recording = 1;
    settings.acc_bias[0]           = 0.125;
    // The configuration is 24 doubles, 192 bytes. At 100 bytes the file is passed over and
    // acc_bias from the settings stays.
    for(size_t size : {size_t(100), size_t(192)})
    {
        SCOPED_TRACE(size);
        std::vector<double> values(size / 8 + 1, 9.0);
        // The temporary stream closes at the end of this statement, so the file is complete before
        // the engine opens it.
        std::ofstream(m_path + ".cfg", std::ios::binary).write(reinterpret_cast<const char*>(values.data()), size);
        AntLeverCal_Internal_Post source(&settings);
        ASSERT_TRUE(source.get_settings());
        EXPECT_EQ(source.config[2][0], size == 192 ? 9.0 : 0.125);
        EXPECT_FALSE(source.settings_file.is_open());
    }
}

TEST_F(SideFiles, DamagedOrIncompleteRecordings)
{
    // Cut inside a packet: what was read still replays.
    const auto size = fs::file_size(m_path);
    fs::resize_file(m_path, size - 7);
    {
        AntLeverCal_Internal_Post source(&settings);
        ASSERT_TRUE(source.ready());
        EXPECT_TRUE(source.stream_update());
        EXPECT_EQ(source.store.written[0], 1u);
    }
    // No filter data: not usable.
    NORV_Data m;
    antcaltest::fillScenario(m, 2);
    m.filter_shared_gps_timestamp.clear();
    ASSERT_TRUE(m.save(m_path, {}, false));
    // Removing a log that does not exist is no error, so this holds either way.
    fs::remove(m_path + ".txt");
    AntLeverCal_Internal_Post source(&settings);
    EXPECT_FALSE(source.ready());
}

TEST(RecordingWriters, CustomGnssWriterKeepsTheFieldOrder)
{
    ekf_stream_data_gnss_t d;
    d.common.time    = 5.0;
    d.common.tow     = 5.0;
    d.common.week    = 2300;
    d.ned_velocity[0] = 1.0, d.ned_velocity[1] = 2.0, d.ned_velocity[2] = 3.0;
    d.speed = 2.0, d.ground_speed = 1.5, d.heading = 0.7, d.speed_accuracy = 0.1, d.heading_accuracy = 0.05;
    NORV_Data m;
    // GNSS_ID_1 selects index 1, the second receiver's streams.
    EXPECT_TRUE(ekf_stream_gnss_write_custom(m, d, GNSS_ID_1));
    ASSERT_EQ(m.gnss_vel_ned[1].entries.size(), 1u);
    const auto& v = m.gnss_vel_ned[1].entries[0].second;
    const float expected[8] = {1.0f, 2.0f, 3.0f, 2.0f, 1.5f, 0.7f, 0.1f, 0.05f};
    const float got[8] = {v.v[0], v.v[1], v.v[2], v.speed, v.ground_speed, v.heading, v.speed_accuracy,
                          v.heading_accuracy};
    for(int i = 0; i < 8; ++i)
        EXPECT_EQ(got[i], expected[i]) << i;
    EXPECT_EQ(uint16_t(v.valid_flags), 0x3F);
    // Both flag bits are set, as the timestamp check in the first test requires, so a written
    // entry can be replayed.
    EXPECT_EQ(uint16_t(m.gnss_shared_gps_timestamp[1].entries[0].second.valid_flags), 3);
}

} // namespace
