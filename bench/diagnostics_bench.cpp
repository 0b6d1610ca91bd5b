// The diagnostics packet callback as the device thread runs it: one packet
// of set 0xE0 full of TimingStats fields (eight: a ninth 30-byte field does
// not fit the 255-byte payload) filed into a timing tree of 300 processes,
// under the per-device record's lock. The fields name the processes found
// last in a depth-first walk, the worst case of the look-ups.
//
// BM_ProcessDiagnosticPacket  limit: at most 50 us per packet (under 0.1 %
//   of a core at 10 Hz).
#include "views/monitor/diagnostics.h"

#include "protocol/serialization.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace {

using View::Tab::Monitor::DiagnosticsTab;
using Record = norv::data_diagnostics::TimingStats;

constexpr int NODES = 300;
constexpr int FIELDS_PER_PACKET = 8;

// Node k (1..300): system k / 151, timer 1 + k % 151, parent the timer
// half its number (0, the root, for timer 1): a tree some ten levels deep.
Record record(int k)
{
    Record r;
    const int system = (k - 1) / 150;
    const int timer = 1 + (k - 1) % 150;
    r.timer_id = uint8_t(timer);
    r.parent_id = uint8_t(timer / 2);
    r.info = uint8_t(system);
    r.total_count = uint32_t(k);
    r.min_time = 0.0001f;
    r.max_time = 0.0004f;
    r.avg_time = 0.0002f;
    r.variance = 1e-9f;
    r.limit = 0.001f;
    return r;
}

void BM_ProcessDiagnosticPacket(benchmark::State& state)
{
    DiagnosticsTab::DataStore store;
    for (int k = 1; k <= NODES; ++k)
        store.advancedStatus.timingRoot.updateOrCreate(record(k));

    norv::SizedPacketBuf<261> packet(0xE0);
    for (int i = 0; i < FIELDS_PER_PACKET; ++i)
    {
        uint8_t payload[28];
        velmora::Serializer serializer(payload, sizeof payload);
        record(NODES - i).insert(serializer);
        if (!packet.addField(Record::FIELD_DESCRIPTOR, payload, uint8_t(serializer.usedLength())))
        {
            state.SkipWithError("packet full");
            return;
        }
    }
    packet.finalize();

    for (auto _ : state)
    {
        store.onDiagnosticPacket(packet, 0);
        benchmark::ClobberMemory();
    }
    state.counters["fields"] = FIELDS_PER_PACKET;
    state.counters["nodes"] = NODES;
}
BENCHMARK(BM_ProcessDiagnosticPacket)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
