// Data pipeline throughput: bytes through the parser, the field router, the
// latest-value buffer and every data store's rolling buffer, with all
// stores of a GNSS/INS device registered; once alone and once with a view
// thread copying plot windows. Also the heap the stores of such a device
// take before and after data arrives.
//
// The records are stand-ins shaped like the data records (floats, doubles,
// keyed satellite records): the pipeline does not depend on which record
// it carries, only on its size.
#include "device/data_routing.h"
#include "device/data_store.h"
#include "protocol/norv_interface.h"
#include "protocol/norv_packet.h"

#include <benchmark/benchmark.h>

#include <malloc.h>

#include <atomic>
#include <cstring>
#include <thread>
#include <vector>

using namespace Device;

namespace {

struct Vector3
{
    static constexpr uint8_t DESCRIPTOR_SET = 0x80, FIELD_DESCRIPTOR = 0x04;
    float x = 0, y = 0, z = 0;
    uint16_t valid = 0;
    void extract(velmora::Serializer& s) { s.extract(x, y, z, valid); }
};
template<uint8_t Field>
struct Vector3At : Vector3
{
    static constexpr uint8_t FIELD_DESCRIPTOR = Field;
};
struct Llh
{
    static constexpr uint8_t DESCRIPTOR_SET = 0x82, FIELD_DESCRIPTOR = 0x01;
    double latitude = 0, longitude = 0, height = 0;
    uint16_t valid = 0;
    void extract(velmora::Serializer& s) { s.extract(latitude, longitude, height, valid); }
};
template<uint8_t Field>
struct LlhAt : Llh
{
    static constexpr uint8_t FIELD_DESCRIPTOR = Field;
};
struct SatelliteStatus
{
    static constexpr uint8_t DESCRIPTOR_SET = 0x91, FIELD_DESCRIPTOR = 0x20;
    uint8_t index = 0, count = 0;
    double time_of_week = 0;
    uint16_t week_number = 0;
    uint8_t gnss_id = 0, satellite_id = 0;
    float elevation = 0, azimuth = 0;
    uint16_t valid = 0;
    void extract(velmora::Serializer& s)
    {
        s.extract(index, count, time_of_week, week_number, gnss_id, satellite_id, elevation, azimuth, valid);
    }
};
struct SharedTime
{
    static constexpr uint8_t DESCRIPTOR_SET = 0xFF, FIELD_DESCRIPTOR = 0xD3;
    double tow = 0;
    uint16_t week = 0, valid = 0;
    void extract(velmora::Serializer& s) { s.extract(tow, week, valid); }
};

#define ROW(SET, FIELD, RECORD, INDEX) \
    DataRoute{DataRouteSet::SET, FIELD, DataIndexKind::INDEX, #RECORD, dataRouteStore<RECORD, DataIndexKind::INDEX, FIELD>()}

const DataRoute BENCH_ROUTES[] = {
    ROW(Sensor, 0x04, Vector3At<0x04>, None),  ROW(Sensor, 0x05, Vector3At<0x05>, None),
    ROW(Sensor, 0x06, Vector3At<0x06>, None),  ROW(Filter, 0x01, LlhAt<0x01>, None),
    ROW(Filter, 0x02, Vector3At<0x02>, None),  ROW(Filter, 0x05, Vector3At<0x05>, None),
    ROW(Gnss, 0x03, LlhAt<0x03>, None),        ROW(Gnss, 0x20, SatelliteStatus, Satellite),
    ROW(Shared, 0xD3, SharedTime, None),
};

struct Writer
{
    std::vector<uint8_t> bytes;
    Writer& u8(uint8_t v) { bytes.push_back(v); return *this; }
    Writer& u16(uint16_t v) { return u8(uint8_t(v >> 8)).u8(uint8_t(v)); }
    Writer& u32(uint32_t v) { return u16(uint16_t(v >> 16)).u16(uint16_t(v)); }
    Writer& f32(float v) { uint32_t b; std::memcpy(&b, &v, 4); return u32(b); }
    Writer& f64(double v) { uint64_t b; std::memcpy(&b, &v, 8); return u32(uint32_t(b >> 32)).u32(uint32_t(b)); }
};

void addField(norv::SizedPacketBuf<261>& p, uint8_t field, const std::vector<uint8_t>& payload)
{
    p.addField(field, payload.data(), uint8_t(payload.size()));
}

// A mixed stream: per round one IMU packet (3 vectors + time), one filter
// packet (position, velocity, attitude + time) and every tenth round a GNSS
// packet (position + 8 satellites). Returns the bytes and the field count.
std::vector<uint8_t> mixedStream(int rounds, size_t& fields)
{
    std::vector<uint8_t> stream;
    fields = 0;
    auto append = [&](norv::SizedPacketBuf<261>& p) {
        p.finalize();
        stream.insert(stream.end(), p.data(), p.data() + p.totalLength());
    };
    for(int r = 0; r < rounds; ++r)
    {
        const auto vec  = Writer().f32(float(r)).f32(1).f32(2).u16(1).bytes;
        const auto time = Writer().f64(r * 0.01).u16(2200).u16(3).bytes;
        norv::SizedPacketBuf<261> imu(0x80);
        addField(imu, 0x04, vec);
        addField(imu, 0x05, vec);
        addField(imu, 0x06, vec);
        addField(imu, 0xD3, time);
        append(imu);
        norv::SizedPacketBuf<261> filter(0x82);
        addField(filter, 0x01, Writer().f64(47).f64(8).f64(400).u16(1).bytes);
        addField(filter, 0x02, vec);
        addField(filter, 0x05, vec);
        addField(filter, 0xD3, time);
        append(filter);
        fields += 8;
        if(r % 10 == 0)
        {
            norv::SizedPacketBuf<261> gnss(0x91);
            addField(gnss, 0x03, Writer().f64(47).f64(8).f64(400).u16(1).bytes);
            for(uint8_t sat = 0; sat < 8; ++sat)
                addField(gnss, 0x20,
                         Writer().u8(sat).u8(8).f64(r).u16(2200).u8(uint8_t(1 + sat % 4)).u8(uint8_t(3 + sat + r % 20)).f32(10).f32(20).u16(3).bytes);
            append(gnss);
            fields += 9;
        }
    }
    return stream;
}

// Features of a GNSS/INS device with two receivers: every routed field of
// the IMU, filter and GNSS sets, with base rates.
norv::DeviceFeatures gnssInsFeatures()
{
    norv::DeviceFeatures features;
    for(uint8_t set : {uint8_t(0x80), uint8_t(0x82), uint8_t(0x91), uint8_t(0x92), uint8_t(0xA0)})
    {
        DataRouteSet kind;
        dataRouteSetOf(set, kind);
        for(const DataRoute& route : DATA_ROUTES)
            if(route.set == kind || route.set == DataRouteSet::Shared)
                features.supportedDescriptors.insert({set, route.field});
    }
    features.baseRates   = {{0x80, 1000}, {0x82, 1000}, {0x91, 4}, {0x92, 4}};
    features.receiverIds = {1, 2};
    features.frameConfigIds = {1, 2, 3};
    return features;
}

class Pipeline
{
public:
    Pipeline() : m_router(BENCH_ROUTES, std::size(BENCH_ROUTES)), m_features(gnssInsFeatures())
    {
        norv_interface_register_field_callback(&m_interface, &m_handler, NORV_WILDCARD_DATA_SET,
                                               NORV_WILDCARD_FIELD_DESCRIPTOR, &Pipeline::onField, this);
        stores.initializeDataStores(buffer, m_features);
    }
    ~Pipeline() { stores.deleteDataStores(buffer); }

    void feed(const std::vector<uint8_t>& bytes, uint64_t timestamp)
    {
        // Reads of at most 512 bytes, as the device thread reads its link.
        for(size_t at = 0; at < bytes.size(); at += 512)
            m_interface.inputBytesFromDevice(bytes.data() + at, std::min<size_t>(512, bytes.size() - at), timestamp);
    }

    DataBuffer buffer;
    DataStores stores;

private:
    static void onField(void* user, const norv_field_view* field, uint64_t timestamp)
    {
        auto* self = static_cast<Pipeline*>(user);
        self->m_router.handleField(self->buffer, norv::FieldView(*field), timestamp);
    }

    DataRouter            m_router;
    norv::DeviceFeatures  m_features;
    norv::Interface       m_interface;
    norv_dispatch_handler m_handler{};
};

void runPipeline(benchmark::State& state, bool withReader)
{
    size_t     fieldsPerStream = 0;
    const auto stream          = mixedStream(200, fieldsPerStream);
    Pipeline   pipeline;

    std::atomic<bool> stop{false};
    std::atomic<uint64_t> windows{0};
    std::thread reader;
    if(withReader)
    {
        // A view drawing three plots: one locked copy of a 1000-entry window each.
        reader = std::thread([&] {
            std::vector<std::any> window;
            auto sensor = pipeline.stores.getSensorDataStore();
            auto filter = pipeline.stores.getFilterDataStore();
            const DataStore::BufferPtr plots[] = {sensor->getBuffer(0x80, 0x04), sensor->getBuffer(0x80, 0xD3),
                                                  filter->getBuffer(0x82, 0x01)};
            while(!stop)
                for(const auto& plot : plots)
                {
                    const uint32_t count = plot->count();
                    plot->copyEntries(count > 1000 ? count - 1000 : 0, 1000, window);
                    windows.fetch_add(1, std::memory_order_relaxed);
                }
        });
    }

    uint64_t timestamp = 0;
    for(auto _ : state)
        pipeline.feed(stream, ++timestamp);
    stop = true;
    if(reader.joinable())
        reader.join();

    state.SetItemsProcessed(int64_t(state.iterations() * fieldsPerStream));
    state.SetBytesProcessed(int64_t(state.iterations() * stream.size()));
    // Shown as time per field (e.g. "150n" = 150 ns).
    state.counters["time_per_field"] = benchmark::Counter(double(state.iterations() * fieldsPerStream),
                                                          benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    if(withReader)
        state.counters["windows_read"] = double(windows.load());
}

void BM_ParseRouteStore(benchmark::State& state) { runPipeline(state, false); }
void BM_ParseRouteStoreWithPlotReader(benchmark::State& state) { runPipeline(state, true); }

size_t heapInUse() { return mallinfo2().uordblks; }

// Heap of a GNSS/INS device's stores (two receivers: 2 x 510 per-satellite
// buffers) after creation, after 30 s of data, and after the plot resize.
void BM_StoreMemory(benchmark::State& state)
{
    for(auto _ : state)
    {
        const size_t base = heapInUse();
        auto         pipeline = std::make_unique<Pipeline>();
        const size_t empty    = heapInUse();

        size_t     fields = 0;
        const auto stream = mixedStream(3000, fields); // 3000 rounds ~ 30 s at 100 Hz
        const size_t streamBytes = heapInUse();
        pipeline->feed(stream, 1);
        const size_t filled = heapInUse() - (streamBytes - empty);

        state.counters["stores_MB_before_data"] = double(empty - base) / 1e6;
        state.counters["stores_MB_after_data"]  = double(filled - base) / 1e6;
        size_t buffers = 0;
        for(uint8_t set : {0x80, 0x82, 0x91, 0x92, 0xA0})
            if(auto store = pipeline->stores.getDataStore(set))
                buffers += store->bufferCount();
        state.counters["buffers"] = double(buffers);
    }
}

} // namespace

BENCHMARK(BM_ParseRouteStore)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ParseRouteStoreWithPlotReader)->Unit(benchmark::kMicrosecond)->UseRealTime();
BENCHMARK(BM_StoreMemory)->Iterations(1)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
