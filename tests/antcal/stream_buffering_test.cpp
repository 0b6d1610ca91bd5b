// Moving device records from a source's store into the engine: what is
// taken, the order log's words, receivers dropped for lack of valid time, and
// sensor samples without an interval.
#include <gtest/gtest.h>

#include <cmath>
#include <optional>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <vector>

#include "run_home.h"
#include "antcal/ant_lever_cal_internal.h"
#include "support/temp_dir.h"

namespace fs = std::filesystem;
using namespace AntCal;
using Store = AntLeverCal_Internal::DataStore;

namespace {

// An engine whose source is the test: it fills the store by hand.
class Engine : public AntLeverCal_Internal
{
public:
    using AntLeverCal_Internal::AntLeverCal_Internal;
    bool  stream_active() override { return false; }
    bool  stream_buffer_init() override { return AntLeverCal_Internal::stream_buffer_init(store); }
    bool  stream_buffer_cal() override { return AntLeverCal_Internal::stream_buffer_cal(store); }
    Store store;
};

norv::data_shared::GpsTimestamp stamp(double t, uint16_t flags)
{
    norv::data_shared::GpsTimestamp s;
    s.tow         = t;
    s.week_number = 2300;
    s.valid_flags = flags;
    return s;
}

template<class Record>
Record& put(Record* ring, uint64_t mask, uint64_t& written, double t, double host, uint16_t flags,
            uint16_t stampFlags = 3)
{
    Record& r       = ring[written++ & mask];
    r               = Record{};
    r.gps_timestamp = stamp(t, stampFlags);
    r.time_gps      = t;
    r.time_host     = host;
    r.flags         = flags;
    return r;
}

void putSensor(Store& d, double t, double host = 0, uint16_t flags = AntCalDeviceSensor::COMPLETE)
{
    put(d.sensor_devices, Store::SENSOR_MASK, d.written[0], t, host, flags).delta_velocity[2] = -0.01f;
}
void putGnss(Store& d, int receiver, double t, double host = 0, uint16_t stampFlags = 3)
{
    put(receiver == 1 ? d.gnss1_devices : d.gnss2_devices, Store::GNSS_MASK, d.written[receiver], t, host,
        AntCalDeviceGNSS::COMPLETE, stampFlags);
}
void putFilter(Store& d, double t, double host = 0)
{
    put(d.filter_devices, Store::FILTER_MASK, d.written[3], t, host, AntCalDeviceFilter::COMPLETE);
}

struct OrderRecord
{
    uint16_t word;
    double   times[4];
};

std::vector<OrderRecord> readLog(const std::string& path)
{
    std::ifstream            in(path, std::ios::binary);
    std::vector<OrderRecord> out;
    char                     bytes[34];
    while(in.read(bytes, sizeof bytes))
    {
        OrderRecord r{};
        std::memcpy(&r.word, bytes, 2);
        std::memcpy(r.times, bytes + 2, 32);
        out.push_back(r);
    }
    return out;
}

class Buffering : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_previous = fs::current_path();
        fs::current_path(m_work.path());
        m_home.emplace(m_work.path());
        m_settings.save_files      = 1;
        m_settings.ordered_streams = 1;
        m_settings.gnss1_present   = 1;
        m_settings.gnss2_present   = 1;
        fresh();
    }
    void fresh()
    {
        engine.reset(new Engine(&m_settings));
        ASSERT_TRUE(engine->constructed());
        engine->gnss1_enabled = engine->gnss2_enabled = 1;
    }
    void TearDown() override
    {
        engine.reset();
        fs::current_path(m_previous);
    }
    std::vector<OrderRecord> log()
    {
        engine->flush_log();
        return readLog(engine->output_dir + engine->file_base + ".bin.txt");
    }

    tltest::TempDir                 m_work;
    std::optional<antcaltest::HomeAt> m_home;
    fs::path                        m_previous;
    AntLeverCal_Internal_Settings   m_settings{};
    std::unique_ptr<Engine>         engine;
};

TEST_F(Buffering, TakesCompleteRecordsAndLogsTheirHostOrder)
{
    Store& d = engine->store;
    // Sensor record missing its delta theta: neither taken nor consumed.
    putSensor(d, 10.0, 0, 0x11);
    putGnss(d, 1, 10.0, 10.00);
    putFilter(d, 10.0, 10.01);
    EXPECT_FALSE(engine->stream_buffer_init());
    EXPECT_EQ(d.consumed[0], 0u);
    EXPECT_EQ(d.consumed[1], 1u);
    EXPECT_EQ(d.consumed[3], 1u);

    // Completed in place: sensor 10.02, GNSS 1 10.00, filter 10.01.
    d.sensor_devices[0].flags     = AntCalDeviceSensor::COMPLETE;
    d.sensor_devices[0].time_host = 10.02;
    putGnss(d, 1, 10.5, 10.00);
    putFilter(d, 10.1, 10.01);
    bool    want[4] = {true, true, true, true};
    uint8_t order[4] = {};
    EXPECT_EQ(engine->stream_buffer_common(d, want[0], want[1], want[2], want[3], order), 3);
    EXPECT_EQ(std::vector<int>(order, order + 3), (std::vector<int>{1, 3, 0}));

    putGnss(d, 2, 11.0, 11.5);
    EXPECT_FALSE(engine->stream_buffer_init());

    const auto records = log();
    ASSERT_EQ(records.size(), 3u);
    EXPECT_EQ(records[0].word, 0x0A | (1 << 8) | (3 << 10));
    EXPECT_EQ(records[1].word, 0x0D0B);
    EXPECT_EQ(records[1].times[0], 10.00);
    EXPECT_EQ(records[1].times[1], 10.01);
    EXPECT_EQ(records[1].times[2], 10.02);
    EXPECT_EQ(records[1].times[3], 0.0);
    EXPECT_EQ(records[2].word, 0x0204);
    EXPECT_EQ(records[2].times[0], 11.5);
    EXPECT_EQ(engine->sensor_count, 1u);
    EXPECT_EQ(engine->gnss1_count, 2u);
    EXPECT_EQ(engine->gnss2_count, 1u);
    EXPECT_EQ(engine->filter_count, 2u);

    // During calibration a filter record is consumed and dropped.
    putFilter(d, 10.2, 12.0);
    putSensor(d, 10.01, 12.0);
    EXPECT_TRUE(engine->stream_buffer_cal());
    EXPECT_EQ(d.consumed[3], 3u);
    EXPECT_EQ(engine->filter_count, 2u);
    EXPECT_EQ(engine->record->filter_shared_gps_timestamp.entries.size(), 2u);
}

TEST_F(Buffering, ReceiverWithoutValidTimeIsDroppedAtTheWrap)
{
    struct Case
    {
        const char* name;
        int         validAt; // sample index with a valid stamp, -1 none
        bool        kept;
    };
    const Case cases[] = {{"nine stamps with flags 0", -1, false},
                          {"one valid among the second to ninth", 4, true},
                          {"only the seed valid", 0, false}};
    for(const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        fresh();
        Store& d = engine->store;
        for(int i = 0; i < 9; ++i)
        {
            putGnss(d, 1, 100.0 + i * 0.5, 0, i == c.validAt ? 3 : 0);
            putSensor(d, 100.0 + i * 0.5);
            engine->stream_buffer_init();
        }
        EXPECT_EQ(engine->gnss1_enabled != 0, c.kept);
        EXPECT_EQ(engine->gnss2_enabled, 1);
    }
}

TEST_F(Buffering, SensorSampleWithoutIntervalAddsNoMinorCycle)
{
    Store& d = engine->store;
    for(int i = 0; i < 5; ++i)
    {
        putSensor(d, 100.0 + i * 0.01);
        engine->stream_buffer_init();
    }
    const AntCalStat accel = engine->buffer.imu_accel_stat[2];
    const uint64_t   minor = engine->buffer.minor_buffer.count;
    EXPECT_EQ(minor, 5u);
    for(bool split : {false, true})
    {
        engine->split_minor_cycles = split;
        putSensor(d, 100.04); // repeated GPS time
        engine->stream_buffer_init();
        EXPECT_EQ(engine->buffer.minor_buffer.count, minor);
        EXPECT_EQ(engine->buffer.imu_accel_stat[2].count, accel.count);
        EXPECT_EQ(engine->buffer.imu_accel_stat[2].mean, accel.mean);
    }
    // A normal interval split in three; the last ends on the sensor's end.
    putSensor(d, 100.065);
    engine->stream_buffer_init();
    EXPECT_EQ(engine->buffer.minor_buffer.count, minor + 3);
    const auto& minorRing = engine->buffer.minor_buffer;
    EXPECT_EQ(minorRing.times[AntCalSampleTimeBufferNewest(minorRing)].time_end, 100.065);
    const double* v = engine->buffer.minor_samples[AntCalSampleTimeBufferNewest(minorRing)].interval.values;
    EXPECT_NEAR(v[20], 9.80665 * v[2] / (0.025 / 3), 1e-9);
    // A gap of a day, or to an infinite time, is split into one ring at most.
    for(double t : {100.065 + 86400.0, HUGE_VAL})
    {
        const uint64_t before = engine->buffer.minor_buffer.count;
        putSensor(d, t);
        engine->stream_buffer_init();
        EXPECT_EQ(engine->buffer.minor_buffer.count, before + ANTCAL_MINOR_CAPACITY) << t;
    }
}

// Once calibrating, a sensor time that goes back or repeats has no interval
// to integrate over: the engine marks the run to end with an error.
// A repeated time (a packet delivered twice) is left out and counted; a
// time that goes back while calibrating ends the run.
// A time that repeats the newest with the same data is a packet delivered
// twice: left out and counted. The same time with other data (a step back of
// exactly one interval) and a time going back end the run, while
// initialising as while calibrating, for the sensor as for a receiver.
TEST_F(Buffering, RepeatedPacketIsLeftOutATimeThatStaysOrGoesBackEndsTheRun)
{
    struct Case
    {
        const char* name;
        double      back;     // s before the newest
        bool        new_data; // other data than the newest sample's
    };
    const Case cases[] = {{"the same packet twice", 0.0, false},
                          {"the same time with other data", 0.0, true},
                          {"half a second back", 0.5, true},
                          {"five seconds back", 5.0, false}};
    for(bool calibrating : {false, true})
        for(const Case& c : cases)
        {
            SCOPED_TRACE(testing::Message() << c.name << (calibrating ? " while calibrating" : " while initialising"));
            const bool ends = c.back > 0.0 || c.new_data;
            auto       step = [&] { calibrating ? engine->stream_buffer_cal() : engine->stream_buffer_init(); };
            fresh();
            Store& d = engine->store;
            for(int i = 0; i < 5; ++i)
            {
                putSensor(d, 100.0 + i * 0.01);
                engine->stream_buffer_init();
            }
            const uint64_t rings = engine->buffer.sensor_buffer.count;
            putSensor(d, 100.04 - c.back);
            if(c.new_data)
                d.sensor_devices[(d.written[0] - 1) & Store::SENSOR_MASK].delta_velocity[0] = 0.001f;
            step();
            EXPECT_EQ(engine->time_went_back, ends);
            EXPECT_EQ(engine->repeated_sensor_count, ends ? 0u : 1u);
            if(!ends)
            {
                EXPECT_EQ(engine->buffer.sensor_buffer.count, rings);
                EXPECT_EQ(engine->pending_minor_cycles, 0u);
            }

            for(int i = 0; i < 3; ++i)
            {
                putGnss(d, 1, 99.0 + i * 0.5);
                engine->stream_buffer_init();
            }
            EXPECT_FALSE(engine->gnss_time_went_back);
            putGnss(d, 1, 100.0 - c.back);
            if(c.new_data)
                d.gnss1_devices[(d.written[1] - 1) & Store::GNSS_MASK].pos_ecef.x[0] = 1.0;
            step();
            EXPECT_EQ(engine->gnss_time_went_back, ends);
            EXPECT_EQ(engine->repeated_gnss_count[0], ends ? 0u : 1u);
        }
}

} // namespace
