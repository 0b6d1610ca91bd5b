// Saving a model: one hour of a typical device (1 kHz sensor, 100 Hz filter,
// 4 Hz GNSS with satellite lists) saved as packets, beside a plain write of
// the same byte count to the same folder in the same run, and the same for a
// model twice as long.
//
// Limits: the save reaches at least half the plain write's MB/s
// ("save_vs_plain" >= 0.5 on the plain write's rows), and the doubled model
// takes at most twice the time of the one-hour model plus 10 %
// ("vs_one_hour" <= 2.2 on the 120-minute save), which shows the merge of
// the series stays linear. The plain write's own "vs_one_hour" stands beside
// it: what the file system adds for twice the bytes.
//
// The ratios compare median rounds: this disk now and then stalls a single
// write for a second, the plain write's as often as the save's, and one such
// round would decide a mean. Times shown are means as usual.
//
// Both replace a file of their own size (the save by a new file renamed over
// it, the plain write by truncating it), and both start each timed round
// with the folder's file system written out (untimed): the replaced file is
// on disk, as a file saved earlier is, and neither round waits for the disk
// to catch up with the one before.
// TL_RECORDING_WRITE_BENCH_MINUTES sets the shorter length (default 60).
#include "recording/norv_data.h"
#include "support/temp_dir.h"

#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <unistd.h>

#include <chrono>
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr uint16_t WEEK = 2200;

std::unique_ptr<NORV_Data> makeModel(int minutes)
{
    auto m = std::make_unique<NORV_Data>();
    const size_t sensor = size_t(minutes) * 60 * 1000;
    m->sensor_shared_gps_timestamp.entries.reserve(sensor);
    m->sensor_scaled_accel.entries.reserve(sensor);
    m->sensor_scaled_gyro.entries.reserve(sensor);
    m->sensor_delta_theta.entries.reserve(sensor);
    m->sensor_delta_velocity.entries.reserve(sensor);

    norv::data_shared::GpsTimestamp stamp;
    stamp.week_number = WEEK;
    stamp.valid_flags = 3;
    norv::data_sensor::ScaledAccel accel;
    norv::data_sensor::ScaledGyro  gyro;
    for(size_t ms = 0; ms < sensor; ++ms)
    {
        stamp.tow             = 1000.0 + double(ms) / 1000.0;
        const double t        = double(WEEK) * 604800.0 + stamp.tow;
        accel.scaled_accel[2] = -9.81f + float(ms % 7) * 1e-3f;
        gyro.scaled_gyro[0]   = float(ms % 11) * 1e-4f;
        m->sensor_shared_gps_timestamp.add_entry(t, stamp);
        m->sensor_scaled_accel.add_entry(t, accel);
        m->sensor_scaled_gyro.add_entry(t, gyro);
        m->sensor_delta_theta.add_entry(t, {});
        m->sensor_delta_velocity.add_entry(t, {});
        if(ms % 10 == 0)
        {
            m->filter_shared_gps_timestamp.add_entry(t, stamp);
            m->filter_position_llh.add_entry(t, {});
            m->filter_velocity_ned.add_entry(t, {});
            m->filter_euler_angles.add_entry(t, {});
            m->filter_status.add_entry(t, {});
        }
        if(ms % 250 == 0)
        {
            m->gnss_shared_gps_timestamp[0].add_entry(t, stamp);
            m->gnss_pos_llh[0].add_entry(t, {});
            m->gnss_vel_ned[0].add_entry(t, {});
            m->gnss_fix_info[0].add_entry(t, {});
            std::vector<norv::data_gnss::SatelliteStatus> satellites(8);
            for(size_t i = 0; i < satellites.size(); ++i)
            {
                satellites[i].index        = uint8_t(i + 1);
                satellites[i].count        = uint8_t(satellites.size());
                satellites[i].time_of_week = stamp.tow;
                satellites[i].week_number  = WEEK;
            }
            m->gnss_satellite_status[0].add_entry(t, satellites);
        }
    }
    return m;
}

int shortMinutes()
{
    const char* env = std::getenv("TL_RECORDING_WRITE_BENCH_MINUTES");
    const int   minutes = env ? std::atoi(env) : 60;
    return minutes > 0 ? minutes : 60;
}

NORV_Data& model(int minutes)
{
    static std::map<int, std::unique_ptr<NORV_Data>> models;
    auto& m = models[minutes];
    if(!m)
        m = makeModel(minutes);
    return *m;
}

tltest::TempDir& folder()
{
    static tltest::TempDir dir;
    return dir;
}

// Untimed: what earlier rounds left for the disk is written out first.
void settle()
{
    const int fd = ::open(folder().path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if(fd >= 0)
    {
        ::syncfs(fd);
        ::close(fd);
    }
}

double median(std::vector<double> rounds)
{
    if(rounds.empty())
        return 0.0;
    std::sort(rounds.begin(), rounds.end());
    const size_t half = rounds.size() / 2;
    return rounds.size() % 2 ? rounds[half] : 0.5 * (rounds[half - 1] + rounds[half]);
}

// Median seconds per save and per plain write and bytes saved, per model
// length.
std::map<int, double>   saveSeconds;
std::map<int, double>   plainSeconds;
std::map<int, uint64_t> savedBytes;

void BM_SaveModel(benchmark::State& state)
{
    const int   minutes = int(state.range(0)) * shortMinutes();
    NORV_Data&  m       = model(minutes);
    const auto  path    = folder().file("model.bin");
    std::vector<double> rounds;
    // Untimed first save: the timed ones replace a file of their own size,
    // as the plain write's do.
    m.save(path, {}, false);
    for(auto _ : state)
    {
        settle();
        const auto start = std::chrono::steady_clock::now();
        const bool saved = m.save(path, {}, false);
        const double round = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        state.SetIterationTime(round);
        rounds.push_back(round);
        if(!saved)
            state.SkipWithError("save failed");
    }
    const uint64_t bytes = std::filesystem::file_size(path);
    saveSeconds[minutes] = median(rounds);
    savedBytes[minutes]  = bytes;
    state.SetBytesProcessed(int64_t(double(bytes) * double(state.iterations())));
    state.counters["median_ms"] = 1e3 * saveSeconds[minutes];
    state.counters["MB/s"]     = double(bytes) / 1e6 / saveSeconds[minutes];
    state.counters["file_MB"]  = double(bytes) / 1e6;
    state.counters["minutes"]  = minutes;
    if(minutes != shortMinutes() && saveSeconds.count(shortMinutes()))
        state.counters["vs_one_hour"] = saveSeconds[minutes] / saveSeconds[shortMinutes()];
}

// The same byte count written to a fresh file in 1 MiB blocks, then closed.
void BM_PlainWrite(benchmark::State& state)
{
    const int      minutes = int(state.range(0)) * shortMinutes();
    const uint64_t bytes   = savedBytes.count(minutes) ? savedBytes[minutes] : 0;
    if(bytes == 0)
    {
        state.SkipWithError("runs after the save of the same model");
        return;
    }
    const auto           path = folder().file("plain.bin");
    std::vector<uint8_t> block(1 << 20, 0x5A);
    auto                 writePlain = [&] {
        const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
        for(uint64_t left = bytes; left > 0 && fd >= 0;)
        {
            const ssize_t n = ::write(fd, block.data(), size_t(std::min<uint64_t>(left, block.size())));
            if(n <= 0)
                break;
            left -= uint64_t(n);
        }
        return fd >= 0 && ::close(fd) == 0;
    };
    writePlain();
    std::vector<double> rounds;
    for(auto _ : state)
    {
        settle();
        const auto start = std::chrono::steady_clock::now();
        if(!writePlain())
            state.SkipWithError("plain write failed");
        const double round = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        state.SetIterationTime(round);
        rounds.push_back(round);
    }
    plainSeconds[minutes] = median(rounds);
    state.SetBytesProcessed(int64_t(double(bytes) * double(state.iterations())));
    state.counters["median_ms"]     = 1e3 * plainSeconds[minutes];
    state.counters["MB/s"]          = double(bytes) / 1e6 / plainSeconds[minutes];
    state.counters["save_vs_plain"] = plainSeconds[minutes] / saveSeconds[minutes];
    state.counters["minutes"]       = minutes;
    if(minutes != shortMinutes() && plainSeconds.count(shortMinutes()))
        state.counters["vs_one_hour"] = plainSeconds[minutes] / plainSeconds[shortMinutes()];
}

// Save first (it fixes the byte count), then the plain write of that count;
// the doubled model last, compared with the first.
BENCHMARK(BM_SaveModel)->Arg(1)->Unit(benchmark::kMillisecond)->UseManualTime();
BENCHMARK(BM_PlainWrite)->Arg(1)->Unit(benchmark::kMillisecond)->UseManualTime();
BENCHMARK(BM_SaveModel)->Arg(2)->Unit(benchmark::kMillisecond)->UseManualTime();
BENCHMARK(BM_PlainWrite)->Arg(2)->Unit(benchmark::kMillisecond)->UseManualTime();

} // namespace

BENCHMARK_MAIN();
