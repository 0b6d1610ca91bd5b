// The packet builder regenerates its packets in every frame once an entry's
// table was edited: generatePackets over 50 selected entries of several
// sets (some fields large enough to start new packets). Limit: 50 us, far
// below a 16.7 ms frame.

#include "views/debug/packet_builder.h"

#include <benchmark/benchmark.h>

namespace {

void BM_GeneratePackets50(benchmark::State& state)
{
    Widget::PacketBuilder builder;
    builder.fields.clear();
    const uint8_t sets[] = {0x0C, 0x0C, 0x0C, 0x01, 0x0D, 0x0D, 0x0C, 0x7F};
    for (int i = 0; i < 50; ++i)
    {
        Widget::PacketBuilder::FieldEntry entry;
        entry.descriptor_set = sets[(i / 3) % 8];
        entry.field_descriptor = uint8_t(1 + i % 40);
        entry.payload.bytes.assign(size_t(4 + (i * 37) % 90), uint8_t(i));
        entry.selected = i % 7 != 6;
        builder.fields.push_back(entry);
    }
    for (auto _ : state)
    {
        builder.generatePackets();
        benchmark::DoNotOptimize(builder.packets.data());
    }
    state.counters["packets"] = double(builder.packets.size());
    state.counters["limit us"] = 50.0;
}
BENCHMARK(BM_GeneratePackets50)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
