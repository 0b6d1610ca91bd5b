// The connected device's data path on its own thread: recorded bytes of a
// 1 kHz sensor stream and a 100 Hz filter stream (real records, encoded as
// the device sends them) are read through Device::NorvDevice's receive hook,
// parsed, routed by the real routing table and stored in the latest-value
// buffer and every data store's rolling buffer. The benchmark thread acts
// as the device thread and calls the device's own update (read + parse),
// as its read loop does.
//
// BM_NorvDeviceDataPath/reader:0  fields per second, nothing else running.
// BM_NorvDeviceDataPath/reader:1  the same while a reader thread draws the
//   seven Monitor-like real-time plots bound to the device's stores at 60 Hz.
//   Target: at least 3 M fields/s on the device thread.
// BM_NorvDeviceResidentMemory     VmRSS of the process before the device, with
//   its stores sized for 30 s of plots, and after 30 s of recorded data.
#include "live_plots.h"

#include "device/norv_device.h"
#include "protocol/commands_tnv.h"
#include "protocol/data_shared.h"
#include "protocol/norv_packet.h"

#include <benchmark/benchmark.h>

#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

namespace {

constexpr int SENSOR_HZ = 1000;
constexpr int FILTER_HZ = 100;

// One millisecond of the recording: the bytes that arrived in it.
struct Chunk
{
    std::vector<uint8_t> bytes;
    uint32_t             fields = 0;
};

template<class T>
void put(norv::SizedPacketBuf<261>& packet, const T& record, uint32_t& fields)
{
    uint8_t             payload[253];
    velmora::Serializer serializer(payload, sizeof payload);
    record.insert(serializer);
    packet.addField(T::FIELD_DESCRIPTOR, payload, uint8_t(serializer.usedLength()));
    ++fields;
}

void append(Chunk& chunk, norv::SizedPacketBuf<261>& packet)
{
    packet.finalize();
    chunk.bytes.insert(chunk.bytes.end(), packet.data(), packet.data() + packet.totalLength());
}

// One second of a GNSS/INS device's stream: per millisecond a sensor packet
// (accel, gyro, mag, delta theta, delta velocity, GPS time); every tenth
// millisecond also a filter packet (position, velocity, attitude
// quaternion and Euler angles, status, GPS time).
std::vector<Chunk> recordSecond()
{
    using namespace norv;
    std::vector<Chunk> chunks(SENSOR_HZ);
    for(int ms = 0; ms < SENSOR_HZ; ++ms)
    {
        Chunk&      chunk = chunks[size_t(ms)];
        const float v     = std::sin(ms * 0.01f);
        data_shared::GpsTimestamp time;
        time.tow         = 345600 + ms * 1e-3;
        time.week_number = 2300;
        time.valid_flags = 3;

        SizedPacketBuf<261>      sensor(0x80);
        data_sensor::ScaledAccel accel;
        accel.scaled_accel = {{v, -v, 9.81f}};
        put(sensor, accel, chunk.fields);
        data_sensor::ScaledGyro gyro;
        gyro.scaled_gyro = {{v * 0.1f, 0.02f, -v}};
        put(sensor, gyro, chunk.fields);
        data_sensor::ScaledMag mag;
        mag.scaled_mag = {{0.2f, v * 0.3f, 0.4f}};
        put(sensor, mag, chunk.fields);
        data_sensor::DeltaTheta theta;
        theta.delta_theta = {{v * 1e-4f, 0, 1e-5f}};
        put(sensor, theta, chunk.fields);
        data_sensor::DeltaVelocity dv;
        dv.delta_velocity = {{0, v * 1e-3f, 9.81e-3f}};
        put(sensor, dv, chunk.fields);
        put(sensor, time, chunk.fields);
        append(chunk, sensor);

        if(ms % (SENSOR_HZ / FILTER_HZ) == 0)
        {
            SizedPacketBuf<261>      filter(0x82);
            data_filter::PositionLlh llh;
            llh.latitude         = 47.37 + v * 1e-5;
            llh.longitude        = 8.54;
            llh.ellipsoid_height = 410;
            llh.valid_flags      = 1;
            put(filter, llh, chunk.fields);
            data_filter::VelocityNed vel;
            vel.north = v;
            vel.east  = 0.5f * v;
            put(filter, vel, chunk.fields);
            data_filter::AttitudeQuaternion q;
            q.q = {{1, 0, 0, 0}};
            put(filter, q, chunk.fields);
            data_filter::EulerAngles euler;
            euler.roll = v;
            euler.yaw  = 1.5f;
            put(filter, euler, chunk.fields);
            data_filter::Status status;
            put(filter, status, chunk.fields);
            put(filter, time, chunk.fields);
            append(chunk, filter);
        }
    }
    return chunks;
}

// Plays the recording back as a link would deliver it: each read returns
// one millisecond's bytes, stamped with its time; the recording repeats
// with its time running on.
class ReplayConnection : public velmora::Connection
{
public:
    ReplayConnection(const std::vector<Chunk>& chunks, uint64_t startMs) : m_chunks(chunks), m_time(startMs)
    {
        m_type = "Serial";
    }
    bool sendToDevice(const uint8_t*, size_t) override { return true; }
    bool recvFromDevice(uint8_t* buffer, size_t size, unsigned int, size_t* count, uint64_t* timestamp) override
    {
        const Chunk& chunk = m_chunks[m_next];
        const size_t n     = std::min(size, chunk.bytes.size());
        std::memcpy(buffer, chunk.bytes.data(), n);
        *count     = n;
        *timestamp = m_time;
        latestMs.store(m_time, std::memory_order_relaxed);
        m_next = (m_next + 1) % m_chunks.size();
        ++m_time;
        return true;
    }
    bool        isConnected() const override { return true; }
    bool        connect() override { return true; }
    bool        disconnect() override { return true; }
    std::string interfaceName() const override { return "replay"; }
    uint32_t    parameter() const override { return 0; }

    std::atomic<uint64_t> latestMs{0};

private:
    const std::vector<Chunk>& m_chunks;
    size_t                    m_next = 0;
    uint64_t                  m_time;
};

template<class Format>
Format formatOf(uint8_t set, uint16_t decimation)
{
    Format format{};
    for(const Device::DataRoute& route : Device::DATA_ROUTES)
    {
        const bool ours = (set == 0x80 && route.set == Device::DataRouteSet::Sensor) ||
                          (set == 0x82 && route.set == Device::DataRouteSet::Filter && route.field <= 0x1C);
        if(ours && format.num_descriptors < 82)
            format.descriptors[format.num_descriptors++] = {route.field, decimation};
    }
    return format;
}

// A device on the replay link with its stores made and sized for 30 s of
// plots from the message formats (sensor fields at 1 kHz, filter at 100 Hz).
struct ReplayDevice
{
    explicit ReplayDevice(const std::vector<Chunk>& chunks)
    {
        auto connection = std::make_unique<ReplayConnection>(chunks, uint64_t(Device::getCurrentTimestamp()));
        link            = connection.get();
        device          = std::make_unique<Device::NorvDevice>(std::move(connection), "Bench", "0000-0000", "1");
        device->features() = tlbench::imuFilterFeatures(Device::DATA_ROUTES);
        device->initializeDataStores();
        using namespace norv::commands_tnv;
        device->config().setConfig(formatOf<ImuMessageFormat>(0x80, 1));
        device->config().setConfig(formatOf<FilterMessageFormat>(0x82, 10));
        device->dataStores().resizeDataStores(device->features(), device->config(), 30);
    }
    ~ReplayDevice() { device->deleteDataStores(); }

    // Reads and parses `ms` milliseconds of the recording on this thread.
    void run(int ms)
    {
        for(int i = 0; i < ms; ++i)
            device->update(0);
    }

    ReplayConnection*                   link = nullptr;
    std::unique_ptr<Device::NorvDevice> device;
};

uint32_t fieldsPerSecond(const std::vector<Chunk>& chunks)
{
    uint32_t n = 0;
    for(const Chunk& c : chunks)
        n += c.fields;
    return n;
}

void BM_NorvDeviceDataPath(benchmark::State& state)
{
    const std::vector<Chunk> chunks = recordSecond();
    ReplayDevice             replay(chunks);
    replay.run(30 * SENSOR_HZ); // 30 s: every plot buffer full and wrapping

    std::atomic<bool>     stop{false};
    std::atomic<uint64_t> frames{0};
    std::thread           reader;
    if(state.range(0))
    {
        reader = std::thread([&] {
            using Widget::RealTimePlotState;
            RealTimePlotState::current_timestamp_ms = [link = replay.link] { return double(link->latestMs.load()); };
            tlbench::HeadlessFrames headless;
            tlbench::LivePlots      plots;
            plots.bind(replay.device->dataStores());
            auto next = std::chrono::steady_clock::now();
            while(!stop)
            {
                headless.frame([&] { plots.draw(); });
                frames.fetch_add(1, std::memory_order_relaxed);
                next += std::chrono::microseconds(16667);
                std::this_thread::sleep_until(next);
            }
        });
    }

    // CPU time of the device thread (this one): the figure holds on a busy machine too.
    const double cpuStart  = tlbench::threadCpuSeconds();
    const auto   wallStart = std::chrono::steady_clock::now();
    for(auto _ : state)
        replay.run(SENSOR_HZ); // one second of data per iteration
    const double cpu  = tlbench::threadCpuSeconds() - cpuStart;
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
    stop = true;
    if(reader.joinable())
        reader.join();

    const double fields = double(state.iterations()) * fieldsPerSecond(chunks);
    state.SetItemsProcessed(int64_t(fields));
    state.counters["fields_per_s"]  = fields / cpu;
    state.counters["ns_per_field"]  = cpu / fields * 1e9;
    state.counters["x_realtime"] = fields / cpu / fieldsPerSecond(chunks);
    if(state.range(0))
        state.counters["reader_fps"] = double(frames.load()) / wall;
    std::printf("device thread: %.2f M fields/s (%.0f x the recorded stream's real-time rate)%s; target >= 3 M fields/s\n",
                fields / cpu / 1e6, fields / cpu / fieldsPerSecond(chunks),
                state.range(0) ? " with a 60 Hz plot reader" : "");
}

long vmRssKiB()
{
    std::ifstream status("/proc/self/status");
    std::string   line;
    while(std::getline(status, line))
        if(line.compare(0, 6, "VmRSS:") == 0)
            return std::stol(line.substr(6));
    return -1;
}

void BM_NorvDeviceResidentMemory(benchmark::State& state)
{
    const std::vector<Chunk> chunks = recordSecond();
    for(auto _ : state)
    {
        const long before = vmRssKiB();
        ReplayDevice replay(chunks);
        const long sized = vmRssKiB();
        replay.run(30 * SENSOR_HZ);
        const long filled = vmRssKiB();
        state.counters["VmRSS_MB_before_device"] = double(before) / 1024;
        state.counters["VmRSS_MB_stores_sized"]  = double(sized) / 1024;
        state.counters["VmRSS_MB_after_30s"]     = double(filled) / 1024;
        state.counters["MB_for_30s_of_data"]     = double(filled - before) / 1024;
    }
}

} // namespace

BENCHMARK(BM_NorvDeviceDataPath)->ArgName("reader")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_NorvDeviceResidentMemory)->Iterations(1)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
