// A generated recording of a typical device (1 kHz sensor, 100 Hz filter,
// 4 Hz GNSS with satellite lists) for the benchmarks that read recordings,
// with the true limits of reading the same file from the page cache (dd with
// 1 MiB blocks, a plain loop of 1 MiB reads) and the process's memory
// figures.
//
// Length: one hour of recording by default; TL_RECORDING_BENCH_MB=n for a
// file of n MB instead.
#pragma once

#include "recording/norv_data.h"
#include "recording/recording_expect.h"
#include "support/temp_dir.h"

#include <fcntl.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

namespace benchrec {

struct Recording
{
    tltest::TempDir dir;
    std::string     path;
    uint64_t        bytes   = 0;
    uint64_t        packets = 0;
    double          ddMBps  = 0.0;
    double          readLoopMBps = 0.0;
};

// One packet of the given records in field order.
template<class... Records>
void writePacket(std::ofstream& out, norv::PacketView& packet, Recording& r, uint8_t set, const Records&... records)
{
    packet.reset(set);
    (packet.addField(records), ...);
    packet.finalize();
    out.write(reinterpret_cast<const char*>(packet.pointer()), packet.totalLength());
    r.bytes += packet.totalLength();
    ++r.packets;
}

// Writes packets with the protocol's own records until the size is reached.
// Stops at `targetBytes` or after `durationMs` of data, whichever comes first.
inline void generate(Recording& r, uint64_t targetBytes, uint64_t durationMs = UINT64_MAX)
{
    r.path = r.dir.file("recording.bin");
    std::ofstream             out(r.path, std::ios::binary);
    norv::SizedPacketBuf<261> packet;
    constexpr uint16_t        WEEK = 2200;

    norv::data_shared::GpsTimestamp  stamp;
    norv::data_sensor::ScaledAccel   accel;
    norv::data_sensor::ScaledGyro    gyro;
    norv::data_sensor::DeltaTheta    dtheta;
    norv::data_sensor::DeltaVelocity dvel;
    norv::data_filter::PositionLlh   position;
    norv::data_filter::VelocityNed   velocity;
    norv::data_filter::EulerAngles   euler;
    norv::data_filter::Status        status;
    norv::data_gnss::PosLlh          gnssPosition;
    norv::data_gnss::VelNed          gnssVelocity;
    norv::data_gnss::FixInfo         fix;
    stamp.week_number     = WEEK;
    stamp.valid_flags     = 3;
    position.valid_flags  = 1;
    gnssPosition.valid_flags = 0x5;

    for(uint64_t ms = 0; r.bytes < targetBytes && ms < durationMs; ++ms)
    {
        stamp.tow = 1000.0 + double(ms) / 1000.0;
        accel.scaled_accel[2] = -9.81f + float(ms % 7) * 1e-3f;
        gyro.scaled_gyro[0]   = float(ms % 11) * 1e-4f;
        // A winding drive at 15 m/s, so the map has tracks to draw.
        const double t          = double(ms) / 1000.0;
        position.latitude       = 46.5 + 15.0 * t / 111320.0 * std::cos(t / 300.0);
        position.longitude      = 6.6 + 15.0 * t / 76700.0 * std::sin(t / 300.0);
        gnssPosition.latitude   = position.latitude;
        gnssPosition.longitude  = position.longitude;
        writePacket(out, packet, r, 0x80, stamp, accel, gyro, dtheta, dvel);
        if(ms % 10 == 0)
            writePacket(out, packet, r, 0x82, stamp, position, velocity, euler, status);
        if(ms % 250 == 0)
        {
            writePacket(out, packet, r, 0x91, stamp, gnssPosition, gnssVelocity, fix);
            // One epoch of satellites in one packet.
            std::vector<norv::data_gnss::SatelliteStatus> satellites(8);
            for(uint8_t i = 0; i < satellites.size(); ++i)
            {
                satellites[i].index        = uint8_t(i + 1);
                satellites[i].count        = uint8_t(satellites.size());
                satellites[i].time_of_week = stamp.tow;
                satellites[i].week_number  = WEEK;
            }
            writePacket(out, packet, r, 0x91, satellites[0], satellites[1], satellites[2], satellites[3],
                        satellites[4], satellites[5], satellites[6], satellites[7]);
        }
    }
}

inline double ddMegabytesPerSecond(const std::string& path, uint64_t bytes)
{
    const std::string command = "dd if='" + path + "' of=/dev/null bs=1M status=none";
    const auto        start   = std::chrono::steady_clock::now();
    if(std::system(command.c_str()) != 0)
        return 0.0;
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    return double(bytes) / 1e6 / seconds;
}

// A plain loop of 1 MiB reads that looks at nothing.
inline double readLoopMegabytesPerSecond(const std::string& path)
{
    std::vector<char> block(1u << 20);
    const auto        start = std::chrono::steady_clock::now();
    const int         fd    = ::open(path.c_str(), O_RDONLY);
    if(fd < 0)
        return 0.0;
    uint64_t total = 0;
    for(ssize_t n; (n = ::read(fd, block.data(), block.size())) > 0;)
        total += uint64_t(n);
    ::close(fd);
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    return double(total) / 1e6 / seconds;
}

inline Recording& recording()
{
    // Destroyed at exit, which removes the file.
    static Recording r;
    static const bool made = [] {
        const char*    env = std::getenv("TL_RECORDING_BENCH_MB");
        const uint64_t mb  = env ? std::strtoull(env, nullptr, 10) : 0;
        constexpr uint64_t ONE_HOUR_MS = 3600u * 1000u;
        if(mb != 0)
            generate(r, mb * 1000000ull, UINT64_MAX);
        else
            generate(r, UINT64_MAX, ONE_HOUR_MS);
        // The first read warms the page cache; the best of three is the limit.
        for(int i = 0; i < 3; ++i)
        {
            r.ddMBps       = std::max(r.ddMBps, ddMegabytesPerSecond(r.path, r.bytes));
            r.readLoopMBps = std::max(r.readLoopMBps, readLoopMegabytesPerSecond(r.path));
        }
        return true;
    }();
    (void)made;
    return r;
}

inline double peakResidentMB()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return double(usage.ru_maxrss) / 1024.0;
}

inline double modelMB(NORV_Data& model)
{
    double bytes = double(sizeof(NORV_Data));
    rectest::forEachSeries(model, [&](const std::string&, auto& series) {
        using Value = typename std::decay_t<decltype(series)>::Entry::second_type;
        bytes += double(series.entries.capacity() * sizeof(typename std::decay_t<decltype(series)>::Entry));
        if constexpr(rectest::IsList<Value>::value)
            for(const auto& entry : series.entries)
                bytes += double(entry.second.capacity() * sizeof(typename Value::value_type));
    });
    return bytes / 1e6;
}

} // namespace benchrec
