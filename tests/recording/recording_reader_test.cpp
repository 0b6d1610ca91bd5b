// Reading recordings written by an independent generator (make_recordings.py:
// its own encoder, checksum and model of the expected counters and time
// keys). This file is built twice: against libTL, and with the simulation
// libraries' reader switch on its own copy of the sources.
#include "recording_expect.h"

#include <gtest/gtest.h>

#include <atomic>

#include <fcntl.h>
#include <stdlib.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cfloat>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <future>
#include <memory>
#include <random>
#include <thread>
#include <string>
#include <vector>

namespace {

using nlohmann::json;

#ifdef NORV_DATA_SIMULATION_BUILD
constexpr const char* READER = "simulation";
#else
constexpr const char* READER = "application";
#endif

class GeneratedRecordings : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        char pattern[] = "/tmp/tl-recordings-XXXXXX";
        const char* tmp = ::mkdtemp(pattern);
        ASSERT_NE(tmp, nullptr);
        dir = new std::string(tmp);
        const std::string command = std::string(TL_PYTHON_PATH) + " " + TL_SOURCE_DIR +
                                    "/tests/recording/make_recordings.py " + *dir;
        ASSERT_EQ(std::system(command.c_str()), 0) << command;
        std::ifstream in(*dir + "/expected.json");
        expected = new json(json::parse(in));
    }
    static void TearDownTestSuite()
    {
        if(dir)
            std::filesystem::remove_all(*dir);
        delete dir;
        delete expected;
        dir      = nullptr;
        expected = nullptr;
    }

    static std::string path(const std::string& name) { return *dir + "/" + name + ".bin"; }
    static const json& expectedFor(const std::string& name)
    {
        for(const json& c : (*expected)["cases"])
            if(c["name"] == name)
                return c[READER];
        static const json none;
        ADD_FAILURE() << "no case " << name;
        return none;
    }

    static std::string*   dir;
    static json*          expected;
};
std::string* GeneratedRecordings::dir      = nullptr;
json*        GeneratedRecordings::expected = nullptr;

TEST_F(GeneratedRecordings, EveryCaseReadsAsTheGeneratorSays)
{
    ASSERT_NE(expected, nullptr);
    for(const json& c : (*expected)["cases"])
    {
        const std::string name = c["name"];
        auto              model = std::make_unique<NORV_Data>();
        ASSERT_TRUE(model->open(path(name), {})) << name;
        const json actual = rectest::describe(*model);
        const json& want  = c[READER];
        EXPECT_EQ(actual["counters"], want["counters"]) << name << ": " << json::diff(want["counters"], actual["counters"]).dump();
        EXPECT_EQ(actual["series"], want["series"]) << name << ": "
                                                    << json::diff(want["series"], actual["series"]).dump().substr(0, 2000);
        EXPECT_EQ(actual["late"], want["late"]) << name << ": " << json::diff(want["late"], actual["late"]).dump().substr(0, 2000);
        // Whatever a file holds, every series keeps strictly increasing finite times.
        rectest::forEachSeries(*model, [&](const std::string& series, const auto& s) {
            for(size_t i = 0; i < s.entries.size(); ++i)
            {
                ASSERT_TRUE(std::isfinite(s.entries[i].first)) << name << " " << series << " at " << i;
                if(i != 0)
                {
                    ASSERT_LT(s.entries[i - 1].first, s.entries[i].first) << name << " " << series << " at " << i;
                }
            }
        });
    }
}

TEST_F(GeneratedRecordings, TwoFilesAddUpAndTheSecondSetsTheSizes)
{
    auto model = std::make_unique<NORV_Data>();
    ASSERT_TRUE(model->open(path("sensor_times"), {}));
    ASSERT_TRUE(model->open(path("blob_then_packets"), {}));
    const json& first  = expectedFor("sensor_times")["counters"];
    const json& second = expectedFor("blob_then_packets")["counters"];
    EXPECT_EQ(model->valid_packet_count, first.value("valid_packet_count", 0u) + second.value("valid_packet_count", 0u));
    EXPECT_EQ(model->imu_packet_count, first.value("imu_packet_count", 0u) + second.value("imu_packet_count", 0u));
    EXPECT_EQ(model->file_size, second["file_size"].get<uint64_t>());
    EXPECT_EQ(model->config_size, second["config_size"].get<uint64_t>());
    EXPECT_EQ(model->discarded_byte_count,
              first["discarded_byte_count"].get<uint64_t>() + second["discarded_byte_count"].get<uint64_t>());
    // Both files' sensor times are merged in time order.
    const auto& times = model->sensor_scaled_accel.entries;
    for(size_t i = 1; i < times.size(); ++i)
        EXPECT_LT(times[i - 1].first, times[i].first);

    // Clearing keeps the strings and empties everything else.
    model->file_path    = "kept";
    model->display_name = "also kept";
    model->clear();
    json empty = rectest::describe(*model);
    EXPECT_EQ(empty, json({{"counters", {{"file_size", 0}, {"discarded_byte_count", 0}, {"config_size", 0}}},
                           {"series", json::object()}, {"late", json::object()}}));
    EXPECT_EQ(model->file_path, "kept");
    EXPECT_EQ(model->display_name, "also kept");
}

// A file large enough that the reader sizes its series from the first part
// and tops them up later: a series that only starts halfway (the gyro) and a
// late packet placed among earlier entries must come out whole and in order,
// with the storage close to what it holds.
TEST_F(GeneratedRecordings, ALargeFileKeepsEveryEntryInOrderAndSizedToFit)
{
    const std::string large = *dir + "/large.bin";
    constexpr size_t  PACKETS = 500000; // about 18 MB
    constexpr size_t  LATE_AT = PACKETS * 3 / 4;
    {
        std::ofstream                    out(large, std::ios::binary);
        norv::SizedPacketBuf<261>        packet;
        norv::data_shared::GpsTimestamp  stamp;
        norv::data_sensor::ScaledAccel   accel;
        norv::data_sensor::ScaledGyro    gyro;
        stamp.week_number = 2200;
        auto write = [&](double tow, bool withGyro) {
            stamp.tow = tow;
            packet.reset(0x80);
            packet.addField(stamp);
            packet.addField(accel);
            if(withGyro)
                packet.addField(gyro);
            packet.finalize();
            out.write(reinterpret_cast<const char*>(packet.pointer()), packet.totalLength());
        };
        for(size_t i = 0; i < PACKETS; ++i)
        {
            write(1000.0 + double(i) / 1000.0, i >= PACKETS / 2);
            if(i == LATE_AT)
                write(1000.0 + double(i - 10) / 1000.0 + 0.0005, true);
        }
    }
    auto model = std::make_unique<NORV_Data>();
    ASSERT_TRUE(model->open(large, {}));
    EXPECT_EQ(model->valid_packet_count, PACKETS + 1);
    EXPECT_EQ(model->discarded_byte_count, 0u);
    auto check = [&](const char* name, const auto& series, size_t size) {
        ASSERT_EQ(series.entries.size(), size) << name;
        for(size_t i = 1; i < series.entries.size(); ++i)
            ASSERT_LT(series.entries[i - 1].first, series.entries[i].first) << name << " at " << i;
        EXPECT_LE(double(series.entries.capacity()), double(size) * 1.25) << name;
    };
    check("accel", model->sensor_scaled_accel, PACKETS + 1);
    check("gyro", model->sensor_scaled_gyro, PACKETS - PACKETS / 2 + 1);
    check("stamp", model->sensor_shared_gps_timestamp, PACKETS + 1);
    std::filesystem::remove(large);
}

#ifndef NORV_DATA_SIMULATION_BUILD
// A file of many blocks is read on several threads; it must come out exactly
// as read on one. Every generated case (bad checksums, stray bytes, NaN and
// untimed packets, all sets) is laid between runs of sensor, filter and GNSS
// packets, so that packets of each thread lie across block boundaries and the
// series are sized while being read. stream_read on a model that takes the
// file for a small one reads it on one thread.
TEST_F(GeneratedRecordings, AFileReadOnSeveralThreadsEqualsItReadOnOne)
{
    const std::string mixed = *dir + "/many_blocks.bin";
    {
        std::ofstream                   out(mixed, std::ios::binary);
        norv::SizedPacketBuf<261>       packet;
        norv::data_shared::GpsTimestamp stamp;
        norv::data_sensor::ScaledAccel  accel;
        norv::data_filter::PositionLlh  position;
        norv::data_gnss::PosLlh         gnss;
        stamp.week_number = 2200;
        auto write = [&](uint8_t set, const auto& record) {
            packet.reset(set);
            packet.addField(stamp);
            packet.addField(record);
            packet.finalize();
            out.write(reinterpret_cast<const char*>(packet.pointer()), packet.totalLength());
        };
        std::vector<std::string> cases;
        for(const json& c : (*expected)["cases"])
        {
            std::ifstream in(path(c["name"]), std::ios::binary);
            cases.emplace_back((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        }
        for(size_t i = 0; out.tellp() < std::streamoff(28u << 20); ++i)
        {
            if(i % 500 == 0)
                out << cases[(i / 500) % cases.size()];
            stamp.tow             = 1000.0 + double(i) / 1000.0;
            accel.scaled_accel[0] = float(i);
            write(0x80, accel);
            if(i % 10 == 0)
            {
                position.latitude = double(i);
                write(0x82, position);
            }
            if(i % 250 == 0)
                write(0x91, gnss);
        }
    }
    auto threads = std::make_unique<NORV_Data>();
    ASSERT_TRUE(threads->open(mixed, {}));
    auto          one = std::make_unique<NORV_Data>();
    std::ifstream stream(mixed, std::ios::binary);
    one->file_size = 1;
    ASSERT_TRUE(one->stream_read(stream, {}));
    one->file_size = threads->file_size;
    // Stopped halfway by its progress function (as a load is cancelled):
    // the exception reaches the caller once every thread has ended, and the
    // model keeps a part of the file, in order.
    auto stopped = std::make_unique<NORV_Data>();
    struct Stop
    {
    };
    EXPECT_THROW(stopped->open(mixed,
                               [](double percent) {
                                   if(percent >= 50.0)
                                       throw Stop();
                               }),
                 Stop);
    EXPECT_GT(stopped->sensor_scaled_accel.entries.size(), 0u);
    EXPECT_LT(stopped->sensor_scaled_accel.entries.size(), one->sensor_scaled_accel.entries.size());
    EXPECT_LT(stopped->valid_packet_count, one->valid_packet_count);
    rectest::forEachSeries(*stopped, [&](const std::string& series, const auto& s) {
        for(size_t i = 1; i < s.entries.size(); ++i)
            ASSERT_LT(s.entries[i - 1].first, s.entries[i].first) << series << " at " << i;
    });
    std::filesystem::remove(mixed);

    EXPECT_GT(threads->filter_packet_count, 50000u);
    EXPECT_GT(threads->imu_bad_checksum_count, 0u);
    EXPECT_GT(threads->invalid_time_packet_count, 0u);
    const json a = rectest::describe(*threads);
    const json b = rectest::describe(*one);
    EXPECT_EQ(a["counters"], b["counters"]) << json::diff(b["counters"], a["counters"]).dump();
    EXPECT_EQ(a["series"], b["series"]) << json::diff(b["series"], a["series"]).dump().substr(0, 2000);
    EXPECT_EQ(a["late"], b["late"]);
    // The values are those of the packets filed under each time.
    auto sameValues = [](const auto& x, const auto& y, auto value) {
        ASSERT_EQ(x.entries.size(), y.entries.size());
        for(size_t i = 0; i < x.entries.size(); ++i)
            ASSERT_EQ(value(x.entries[i].second), value(y.entries[i].second)) << i;
    };
    sameValues(threads->sensor_scaled_accel, one->sensor_scaled_accel, [](const auto& r) { return r.scaled_accel[0]; });
    sameValues(threads->filter_position_llh, one->filter_position_llh, [](const auto& r) { return r.latitude; });
    sameValues(threads->gnss_pos_llh[0], one->gnss_pos_llh[0], [](const auto& r) { return r.latitude; });
}
#endif

TEST_F(GeneratedRecordings, AFileThatCannotBeOpenedLeavesTheModelAlone)
{
    auto model = std::make_unique<NORV_Data>();
    ASSERT_TRUE(model->open(path("gnss"), {}));
    const json before = rectest::describe(*model);
    bool called = false;
    for(const std::string& bad : {*dir + "/no-such-file.bin", *dir})
    {
        EXPECT_FALSE(model->open(bad, [&](double) { called = true; })) << bad;
        EXPECT_EQ(rectest::describe(*model), before) << bad;
    }
    EXPECT_FALSE(called);
}

TEST_F(GeneratedRecordings, ProgressRisesByWholePointsAndStaysWithinTheFile)
{
    struct Case
    {
        const char* name;
        size_t      minimumCalls;
    };
    for(const Case& c : {Case{"empty", 0}, Case{"blob_only", 0}, Case{"mixed", 50}, Case{"blob_then_packets", 1}})
    {
        std::vector<double> reported;
        auto                model = std::make_unique<NORV_Data>();
        ASSERT_TRUE(model->open(path(c.name), [&](double p) { reported.push_back(p); }));
        EXPECT_GE(reported.size(), c.minimumCalls) << c.name;
        double last = 0.0;
        for(double p : reported)
        {
            EXPECT_GE(p - last, 1.0) << c.name;
            last = p;
        }
        const double size = double(std::filesystem::file_size(path(c.name)));
        if(!reported.empty())
        {
            EXPECT_LE(reported.back(), (size - double(model->config_size)) / size * 100.0 + 1e-9) << c.name;
        }
    }
}

// Taking packets one call at a time from a stream gives the same packets as
// the reader, and leaves the stream right after each one.
TEST_F(GeneratedRecordings, PacketsTakenOneByOneFromAStream)
{
    for(const char* name : {"mixed", "bad_length_second_last"})
    {
        std::ifstream stream(path(name), std::ios::binary);
        auto          model    = std::make_unique<NORV_Data>();
        uint8_t       buffer[NORV_PACKET_LENGTH_MAX];
        size_t        consumed = 0;
        uint64_t      total    = 0;
        uint32_t      valid    = 0;
        while(model->get_norv_packet_from_filestream(stream, buffer, consumed))
        {
            const norv::PacketView packet(buffer, consumed);
            ASSERT_TRUE(packet.isValid()) << name; // these files hold no bad checksums
            ++valid;
            total += consumed;
            EXPECT_EQ(uint64_t(stream.tellg()), total) << name;
        }
        const json& want = expectedFor(name)["counters"];
        EXPECT_EQ(valid, want.value("valid_packet_count", 0u)) << name;
        EXPECT_EQ(model->discarded_byte_count, want["discarded_byte_count"].get<uint64_t>()) << name;
    }
}

// A sparse file of 1 GiB of zeros and then packets: the progress moves on
// through bytes that are no packets, and the packets after them are read.
// (Reading a hole costs the system a clearing of every page, so a larger
// file only makes the test slower.)
TEST_F(GeneratedRecordings, ProgressMovesThroughBytesThatAreNoPackets)
{
    constexpr uint64_t ZEROS = 1ull << 30;
    const std::string  sparse = *dir + "/sparse.bin";
    std::ifstream      in(path("sensor_times"), std::ios::binary);
    const std::string  packets((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const int          fd = ::open(sparse.c_str(), O_CREAT | O_TRUNC | O_WRONLY, 0600);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(::ftruncate(fd, off_t(ZEROS)), 0);
    ASSERT_EQ(::pwrite(fd, packets.data(), packets.size(), off_t(ZEROS)), ssize_t(packets.size()));
    ::close(fd);

    std::vector<double> reported;
    auto                model = std::make_unique<NORV_Data>();
    const auto          start = std::chrono::steady_clock::now();
    ASSERT_TRUE(model->open(sparse, [&](double p) { reported.push_back(p); }));
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::filesystem::remove(sparse);
    EXPECT_LT(seconds, 10.0);
    EXPECT_EQ(model->file_size, ZEROS + packets.size());
    EXPECT_EQ(model->discarded_byte_count, ZEROS);
    EXPECT_EQ(model->valid_packet_count, expectedFor("sensor_times")["counters"]["valid_packet_count"].get<uint32_t>());
    ASSERT_GE(reported.size(), 90u); // whole points, taken a block at a time
    for(size_t i = 1; i < reported.size(); ++i)
        EXPECT_GE(reported[i] - reported[i - 1], 1.0);
    EXPECT_GE(reported.back(), 99.0);
    EXPECT_LE(reported.back(), 100.0);
}

using rectest::writeEpochs;

// Opens a file on a thread of its own: false when the read has not ended
// within the time (the thread is then left to spin, the model with it).
bool openWithin(const std::string& file, std::chrono::seconds limit, std::shared_ptr<NORV_Data>& model)
{
    model     = std::make_shared<NORV_Data>();
    auto done = std::make_shared<std::promise<void>>();
    std::future<void> ended = done->get_future();
    std::thread([model, done, file] {
        model->open(file, {});
        done->set_value();
    }).detach();
    return ended.wait_for(limit) == std::future_status::ready;
}

// Times at the far end of what a double holds: the read ends, every key is
// finite, and a packet left without a finite time counts as one without a
// valid time. (A hang never ends: the limit only has to be finite.)
TEST_F(GeneratedRecordings, ExtremeFiniteTimesEndTheReadWithFiniteKeys)
{
    std::shared_ptr<NORV_Data> model;
    ASSERT_TRUE(openWithin(path("extreme_times"), std::chrono::seconds(10), model)) << "the read did not end";
    const json want = expectedFor("extreme_times");
    EXPECT_EQ(rectest::describe(*model)["counters"], want["counters"]);
    EXPECT_GE(model->invalid_time_packet_count, 2u);
    rectest::forEachSeries(*model, [](const std::string& name, const auto& series) {
        for(const auto& entry : series.entries)
            EXPECT_TRUE(std::isfinite(entry.first)) << name;
    });
    ASSERT_EQ(model->other_command_packets.entries.size(), 1u);
    EXPECT_EQ(model->other_command_packets.entries[0].first, DBL_MAX);
}

// Process CPU seconds (all threads), which a loaded machine changes far
// less than the wall time.
double cpuSeconds()
{
    struct rusage usage {};
    ::getrusage(RUSAGE_SELF, &usage);
    auto seconds = [](const timeval& t) { return double(t.tv_sec) + double(t.tv_usec) * 1e-6; };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

// The least CPU time of three opens of the file (at least 1 ms), each model
// then checked.
template<class Check>
double leastOpenCpu(const std::string& file, Check check)
{
    double best = 1e9;
    for(int run = 0; run < 3; ++run)
    {
        auto         model = std::make_unique<NORV_Data>();
        const double start = cpuSeconds();
        EXPECT_TRUE(model->open(file, {}));
        best = std::min(best, cpuSeconds() - start);
        check(*model);
    }
    return std::max(best, 1e-3);
}

// The least CPU time of opening sensor epochs at these distinct times, each
// model checked: every sensor packet kept, in time order.
double epochsOpenCpu(const std::string& file, const std::vector<double>& times)
{
    writeEpochs(file, times);
    return leastOpenCpu(file, [&](const NORV_Data& model) {
        const auto& accel = model.sensor_scaled_accel.entries;
        EXPECT_EQ(accel.size(), times.size());
        EXPECT_TRUE(std::is_sorted(accel.begin(), accel.end(),
                                   [](const auto& a, const auto& b) { return a.first <= b.first; }));
    });
}

// The same packets with the second half dated a minute before the first:
// opening costs about as much as in time order, at every size (a cost that
// grows with the square of the late entries shows as a growing ratio).
TEST_F(GeneratedRecordings, ABackwardJumpOpensAboutAsFastAsTimeOrder)
{
    const std::string file = *dir + "/jump.bin";
    for(const size_t packets : {size_t(40000), size_t(80000), size_t(160000)})
    {
        std::vector<double> tows(packets);
        for(size_t i = 0; i < packets; ++i)
            tows[i] = 1000.0 + double(i) / 1000.0;
        const double inOrder = epochsOpenCpu(file, tows);
        std::vector<double> jumped = tows;
        for(size_t i = packets / 2; i < packets; ++i)
            jumped[i] -= 60.0 + double(packets) / 1000.0;
        const double backward = epochsOpenCpu(file, jumped);
        EXPECT_LT(backward / inOrder, 5.0) << packets << " packets: " << backward << " s against " << inOrder << " s";
    }
    std::filesystem::remove(file);
}

// The same packets in a random order, at two sizes ten times apart: the
// cost over the in-order open may grow as a sort's does, with the log of the
// size, and no faster (each late time searched for in every run gathered
// grew with the share of the model that missed the cache).
TEST_F(GeneratedRecordings, ARandomOrderOpensWithinAConstantOfTimeOrder)
{
    const std::string file = *dir + "/random.bin";
    auto ratioAt = [&](size_t packets) {
        std::vector<double> tows(packets);
        for(size_t i = 0; i < packets; ++i)
            tows[i] = 1000.0 + double(i) / 1000.0;
        const double inOrder = epochsOpenCpu(file, tows);
        std::shuffle(tows.begin(), tows.end(), std::mt19937_64(packets));
        return epochsOpenCpu(file, tows) / inOrder;
    };
    const double small = ratioAt(25000);
    const double large = ratioAt(250000);
    std::filesystem::remove(file);
    // 3-5x at 250k packets here; 14-17x, and growing, with every late time
    // searched for in every run.
    EXPECT_LT(large, 10.0) << "at 250k packets";
    EXPECT_LT(large / small, 2.5) << large << "x at 250k packets against " << small << "x at 25k";
}

// Sensor packets at the given times (week 0, so a packet's time is its time
// of week to the bit), each followed by two command packets, which the
// format dates by the latest sensor time: the first at that time, each later
// one 0.0001 s after the one before, on to the first time free.
void writeSensorsAndCommands(const std::string& file, const std::vector<double>& times)
{
    std::ofstream                   out(file, std::ios::binary | std::ios::trunc);
    norv::SizedPacketBuf<261>       packet;
    norv::data_shared::GpsTimestamp stamp;
    stamp.week_number = 0;
    auto emit = [&] { out.write(reinterpret_cast<const char*>(packet.pointer()), packet.totalLength()); };
    for(const double t : times)
    {
        stamp.tow = t;
        packet.reset(0x80);
        packet.addField(stamp);
        packet.addField(norv::data_sensor::ScaledAccel{});
        packet.finalize();
        emit();
        for(int command = 0; command < 2; ++command)
        {
            packet.reset(0x01);
            packet.addField(0x01, nullptr, 0);
            packet.finalize();
            emit();
        }
    }
}

// Every order of times opens within a constant factor of the same packets in
// time order, at each of three sizes; a cost that grows faster than the file
// shows as a ratio that grows with it. Sensor times rising by the commands'
// step (0.0001 s, or one ulp where that step is below the spacing of doubles)
// land on times given to commands already: each command searched the whole
// run of taken times, and the open grew with the square of the file.
TEST_F(GeneratedRecordings, EveryTimeOrderOpensWithinAConstantOfTimeOrder)
{
    const std::string file = *dir + "/orders.bin";
    using Times = std::vector<double>;
    const struct
    {
        const char* name;
        Times (*make)(size_t);
    } orders[] = {
        {"one jump back", [](size_t n) {
             Times t(n);
             for(size_t i = 0; i < n; ++i)
                 t[i] = 1000.0 + double(i) * 0.001 - (i >= n / 2 ? 60.0 + double(n) * 0.001 : 0.0);
             return t;
         }},
        {"sawtooth", [](size_t n) {
             Times t(n);
             for(size_t i = 0; i < n; ++i)
                 t[i] = 1000.0 + double(i % 100) * 10.0 + double(i / 100) * 0.001;
             return t;
         }},
        {"random", [](size_t n) {
             Times t(n);
             for(size_t i = 0; i < n; ++i)
                 t[i] = 1000.0 + double(i) * 0.001;
             std::shuffle(t.begin(), t.end(), std::mt19937_64(7));
             return t;
         }},
        {"all equal", [](size_t n) { return Times(n, 1000.0); }},
        {"rising by 0.0001 s", [](size_t n) {
             Times t(n);
             t[0] = 1000.0;
             for(size_t i = 1; i < n; ++i)
                 t[i] = t[i - 1] + 0.0001;
             return t;
         }},
        {"rising by one ulp near 2^43", [](size_t n) {
             Times t(n);
             t[0] = std::ldexp(1.0, 43);
             for(size_t i = 1; i < n; ++i)
                 t[i] = std::nextafter(t[i - 1], INFINITY);
             return t;
         }},
    };
    auto openCost = [&](const Times& times) {
        writeSensorsAndCommands(file, times);
        return leastOpenCpu(file, [&](const NORV_Data& model) {
            // No command is lost: each found a time of its own.
            EXPECT_EQ(model.other_command_packets.entries.size(), 2 * times.size());
        });
    };
    for(const size_t packets : {size_t(10000), size_t(20000), size_t(40000)})
    {
        Times inOrder(packets);
        for(size_t i = 0; i < packets; ++i)
            inOrder[i] = 1000.0 + double(i) * 0.001;
        const double base = openCost(inOrder);
        for(const auto& order : orders)
        {
            const double cost = openCost(order.make(packets));
            EXPECT_LT(cost / base, 8.0) << order.name << ", " << packets << " packets: " << cost << " s against "
                                        << base << " s in order";
        }
    }
    std::filesystem::remove(file);
}

// Peak resident memory of a child process that opens the file, in KiB.
long peakKiBOpening(const std::string& file)
{
    const pid_t child = ::fork();
    if(child == 0)
    {
        NORV_Data* model = new NORV_Data();
        const bool opened = model->open(file, {});
        ::_exit(opened && model->valid_packet_count > 0 ? 0 : 1);
    }
    int           status = 0;
    struct rusage usage {};
    if(child < 0 || ::wait4(child, &status, 0, &usage) != child || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return -1;
    return usage.ru_maxrss;
}

// 8 MiB of sensor packets and then a hole to 1 GiB: the model takes memory
// for the packets read, not for the size of the file.
TEST_F(GeneratedRecordings, ASparseFileTakesMemoryForTheBytesItHolds)
{
    const std::string head   = *dir + "/head.bin";
    const std::string sparse = *dir + "/sparse_head.bin";
    std::vector<double> tows;
    for(size_t i = 0; tows.size() * 50 < (8u << 20); ++i)
        tows.push_back(1000.0 + double(i) / 1000.0);
    writeEpochs(head, tows);
    std::filesystem::copy_file(head, sparse);
    std::filesystem::resize_file(sparse, 1ull << 30);
    const long alone = peakKiBOpening(head);
    const long holed = peakKiBOpening(sparse);
    std::filesystem::remove(head);
    std::filesystem::remove(sparse);
    ASSERT_GT(alone, 0);
    ASSERT_GT(holed, 0);
    // The packets alone need the model of 8 MiB once; with room for as many
    // again reserved ahead and the process around it, twice that at most.
    EXPECT_LT(holed, 2 * alone) << holed / 1024 << " MiB against " << alone / 1024 << " MiB";
}

} // namespace

namespace {

// Fills a file with copies of one packet up to about the given size; the
// packet's shared timestamp (when it has one) rises by a millisecond each.
template<class Build>
void writeRepeated(const std::string& file, size_t bytes, Build build)
{
    std::ofstream             out(file, std::ios::binary | std::ios::trunc);
    norv::SizedPacketBuf<261> packet;
    for(size_t written = 0, i = 0; written < bytes; ++i)
    {
        build(packet, 1000.0 + double(i) / 1000.0);
        packet.finalize();
        out.write(reinterpret_cast<const char*>(packet.pointer()), packet.totalLength());
        written += packet.totalLength();
    }
}

void stamped(norv::SizedPacketBuf<261>& packet, uint8_t set, double tow)
{
    norv::data_shared::GpsTimestamp stamp;
    stamp.week_number = 2200;
    stamp.tow         = tow;
    packet.reset(set);
    packet.addField(stamp);
}

// Every field of the descriptors given, with the payload of the given
// length (zero bytes), as often as the packet takes them.
void fields(norv::SizedPacketBuf<261>& packet, std::initializer_list<uint8_t> descriptors, uint8_t length, bool fill)
{
    const uint8_t payload[255] = {};
    do
        for(const uint8_t descriptor : descriptors)
            if(!packet.addField(descriptor, payload, length))
                return;
    while(fill);
}

// Peak resident memory of a child that opens the file, in KiB, or -1 when
// the child did not end as said: opened, or refused naming the file and the
// kind of packet.
long peakKiBOpeningAs(const std::string& file, bool refused, const std::string& kind)
{
    const pid_t child = ::fork();
    if(child == 0)
    {
        NORV_Data* model = new NORV_Data();
        try
        {
            const bool opened = model->open(file, {});
            ::_exit(!refused && opened && model->valid_packet_count > 0 ? 0 : 1);
        }
        catch(const recording::RefusedRecording& error)
        {
            const std::string text = error.what();
            ::_exit(refused && text.find(file) != std::string::npos &&
                            text.find(" " + kind + " packets") != std::string::npos
                        ? 0
                        : 2);
        }
        catch(...)
        {
            ::_exit(3);
        }
    }
    int           status = 0;
    struct rusage usage {};
    if(child < 0 || ::wait4(child, &status, 0, &usage) != child || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return -1;
    return usage.ru_maxrss;
}

// Files of the smallest packets of each kind the model stores: an open holds
// at most a bound per byte of the file, and a file whose packets would take
// more (6-byte commands kept whole, 3-byte ephemeris fields as full records)
// is refused, naming the file and the kind, before the memory runs out. A recording as devices write it opens.
TEST_F(GeneratedRecordings, AnOpenHoldsABoundedMemoryPerByteOfTheFile)
{
    using Packet = norv::SizedPacketBuf<261>;
    const struct
    {
        const char* kind;
        bool        refused;
        void (*build)(Packet&, double);
    } cases[] = {
        {"command and reply", true, [](Packet& p, double) { p.reset(0x01); }},
        {"GNSS ephemeris", true, [](Packet& p, double) { p.reset(0x91), fields(p, {0x61, 0x62, 0x63}, 1, true); }},
        // The other kinds hold at most a record of a few dozen bytes for
        // each field of two bytes or more: even their smallest packets stay
        // within the bound and open.
        {"GNSS", false, [](Packet& p, double t) { stamped(p, 0x91, t), fields(p, {0x20, 0x13}, 1, true); }},
        {"filter", false, [](Packet& p, double t) {
             stamped(p, 0x82, t);
             fields(p, {0x11, 0x01, 0x02, 0x03, 0x04, 0x05, 0x06, 0x07, 0x08, 0x09, 0x0A, 0x0B, 0x0C, 0x0D, 0x0E,
                        0x0F, 0x10, 0x12, 0x13, 0x14, 0x15, 0x16, 0x17, 0x18, 0x19, 0x1A, 0x1B, 0x1C}, 0, false);
         }},
        {"sensor", false, [](Packet& p, double t) {
             stamped(p, 0x80, t);
             fields(p, {0x12, 0xD5, 0x04, 0x05, 0x06, 0x17, 0x07, 0x08, 0x40, 0x0C, 0x14}, 0, false);
         }},
    };
    constexpr size_t  FILE_BYTES = 8u << 20;
    const std::string small      = *dir + "/held_small.bin";
    const std::string file       = *dir + "/held.bin";
    writeEpochs(small, {1000.0});
    const long base = peakKiBOpeningAs(small, false, "");
    ASSERT_GT(base, 0);
    for(const auto& c : cases)
    {
        writeRepeated(file, FILE_BYTES, c.build);
        const long peak = peakKiBOpeningAs(file, c.refused, c.kind);
        EXPECT_GT(peak, 0) << c.kind << (c.refused ? ": not refused with its reason" : ": not opened");
        // 24 bytes held per byte of the file and 16 MiB for any file, twice
        // that for the storage as it grows; AddressSanitizer keeps freed
        // blocks mapped in its quarantine (256 MiB at most). Under
        // ThreadSanitizer every byte touched has four of shadow beside it:
        // the peak says nothing of the bound there.
#if defined(__SANITIZE_ADDRESS__)
        const long quarantineKiB = 256 * 1024;
#else
        const long quarantineKiB = 0;
#endif
        const long boundKiB = 2 * (24 * long(FILE_BYTES) + (16 << 20)) / 1024 + quarantineKiB;
#if !defined(__SANITIZE_THREAD__)
        EXPECT_LT(peak - base, boundKiB) << c.kind << ": " << (peak - base) / 1024 << " MiB for "
                                         << FILE_BYTES / (1 << 20) << " MiB of file";
#else
        (void)boundKiB;
#endif
    }
    // The test's own recording of sensor, filter and GNSS packets as devices send them.
    std::vector<double> tows(FILE_BYTES / 50);
    for(size_t i = 0; i < tows.size(); ++i)
        tows[i] = 1000.0 + double(i) / 1000.0;
    writeEpochs(file, tows);
    EXPECT_GT(peakKiBOpeningAs(file, false, ""), 0);
    std::filesystem::remove(small);
    std::filesystem::remove(file);
}

// A load stopped part way through a large file in random time order (each
// packet slow to store) returns within half a second: windows already framed
// are not handled after the stop. The model keeps what was stored.
TEST_F(GeneratedRecordings, AStoppedLoadReturnsWithinHalfASecond)
{
    const std::string   file = *dir + "/stopped.bin";
    std::vector<double> tows(2000000);
    for(size_t i = 0; i < tows.size(); ++i)
        tows[i] = 1000.0 + double(i) / 1000.0;
    std::shuffle(tows.begin(), tows.end(), std::mt19937_64(11));
    writeEpochs(file, tows);
    struct Stopped
    {
    };
    using Clock = std::chrono::steady_clock;
    Clock::time_point asked{};
    NORV_Data         model;
    bool              stopped = false;
    try
    {
        model.open(file, [&](double percent) {
            if(asked == Clock::time_point{} && percent >= 60.0)
                asked = Clock::now();
            if(asked != Clock::time_point{})
                throw Stopped{};
        });
    }
    catch(const Stopped&)
    {
        stopped = true;
    }
    const double seconds = std::chrono::duration<double>(Clock::now() - asked).count();
    std::filesystem::remove(file);
    ASSERT_TRUE(stopped);
#if !defined(__SANITIZE_THREAD__)
    // ThreadSanitizer's builds run the storing several times slower; the
    // stop's path is still checked there, its time is not.
    EXPECT_LT(seconds, 0.5);
#else
    (void)seconds;
#endif
    EXPECT_LT(model.sensor_scaled_accel.entries.size(), tows.size());
    EXPECT_TRUE(std::is_sorted(model.sensor_scaled_accel.entries.begin(), model.sensor_scaled_accel.entries.end(),
                               [](const auto& a, const auto& b) { return a.first < b.first; }));
}

// A file that grows while it opens (a recording still being written) is
// read as far as it reached when it was opened: the progress never passes
// 100 % and the packets are those the file held then, for a file read in one
// block and for one read through the threads.
TEST_F(GeneratedRecordings, AFileGrowingWhileItOpensIsReadAsFarAsItReached)
{
    const std::string file = *dir + "/growing.bin";
    for(const size_t epochs : {size_t(4000), size_t(200000)})
    {
        SCOPED_TRACE(std::to_string(epochs) + " epochs");
        std::vector<double> tows(epochs);
        for(size_t i = 0; i < tows.size(); ++i)
            tows[i] = 1000.0 + double(i) / 100.0;
        writeEpochs(file, tows);
        NORV_Data whole;
        ASSERT_TRUE(whole.open(file, {}));
        std::ifstream     in(file, std::ios::binary);
        const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        const std::string more = bytes.substr(0, std::min<size_t>(bytes.size() / 4, 64 << 10));
        NORV_Data model;
        double    most    = 0.0;
        int       appends = 0;
        ASSERT_TRUE(model.open(file, [&](double percent) {
            most = std::max(most, percent);
            // A bounded growth: a read that follows the growth still ends.
            if(appends++ < 20)
                std::ofstream(file, std::ios::binary | std::ios::app) << more;
        }));
        EXPECT_GT(most, 0.0);
        EXPECT_LE(most, 100.0);
        EXPECT_EQ(model.file_size, bytes.size());
        EXPECT_EQ(model.valid_packet_count, whole.valid_packet_count);
        EXPECT_EQ(model.sensor_scaled_accel.entries.size(), whole.sensor_scaled_accel.entries.size());
    }
    std::filesystem::remove(file);
}

// A stop asked from another thread, as the window asks it, is seen at every
// stage of an open: before the first progress, while framing, and once the
// framing has reached the end while the packets framed last are still being
// stored. The open ends by its stop within half a second of the ask each
// time, and the model keeps what was stored, in time order.
TEST_F(GeneratedRecordings, AStopFromAnotherThreadIsSeenAtEveryStage)
{
    const std::string   file = *dir + "/stopped_elsewhere.bin";
    std::vector<double> tows(2000000);
    for(size_t i = 0; i < tows.size(); ++i)
        tows[i] = 1000.0 + double(i) / 1000.0;
    std::shuffle(tows.begin(), tows.end(), std::mt19937_64(12));
    writeEpochs(file, tows);
    using Clock = std::chrono::steady_clock;
    for(const double stage : {0.0, 30.0, 60.0, 99.0})
    {
        SCOPED_TRACE("asked at " + std::to_string(stage) + " %");
        std::atomic<bool> reached{stage == 0.0}, stop{false};
        NORV_Data         model;
        auto              outcome = std::async(std::launch::async, [&] {
            try
            {
                model.open(file, [&](double percent) {
                    if(percent >= stage)
                        reached = true;
                }, &stop);
            }
            catch(const recording::OpenStopped&)
            {
                return true;
            }
            return false;
        });
        while(!reached && outcome.wait_for(std::chrono::milliseconds(1)) != std::future_status::ready)
            ;
        const Clock::time_point asked = Clock::now();
        stop                          = true;
        ASSERT_EQ(outcome.wait_for(std::chrono::seconds(60)), std::future_status::ready);
        const double seconds = std::chrono::duration<double>(Clock::now() - asked).count();
        EXPECT_TRUE(outcome.get()) << "the open ended without its stop";
#if !defined(__SANITIZE_THREAD__)
        EXPECT_LT(seconds, 0.5);
#else
        (void)seconds;
#endif
        EXPECT_LT(model.sensor_scaled_accel.entries.size(), tows.size());
        EXPECT_TRUE(std::is_sorted(model.sensor_scaled_accel.entries.begin(), model.sensor_scaled_accel.entries.end(),
                                   [](const auto& a, const auto& b) { return a.first < b.first; }));
    }
    std::filesystem::remove(file);
}

} // namespace
