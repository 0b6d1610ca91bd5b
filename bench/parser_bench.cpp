// Parser throughput on a synthetic 64 MiB stream: packets of 8 to 261 bytes
// with valid checksums, about 1 % garbage bytes and 0.1 % corrupt packets,
// fed in 512-byte chunks as the device thread reads them. The memcpy counter
// puts the figure in proportion to copying the same bytes once.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstring>
#include <random>
#include <vector>

#include "protocol/norv_parser.h"

namespace {

constexpr size_t STREAM_BYTES = 64u << 20;
constexpr size_t CHUNK_BYTES  = 512;

// The library may call a benchmark function several times while it settles on an iteration count,
// so the bytes are built on the first call only and kept in a function static. The fixed seed
// repeats the same packets in every run.
const std::vector<uint8_t>& stream()
{
    static const std::vector<uint8_t> bytes = [] {
        std::vector<uint8_t>           out;
        std::mt19937                   rng(12345);
        std::uniform_int_distribution<> payloadLength(2, 255);
        std::uniform_int_distribution<> byte(0, 255);
        std::uniform_int_distribution<> permille(0, 999);
        // The loop stops at the first size of STREAM_BYTES or more, so it overshoots by at most
        // one packet and its garbage: 261 + 3 bytes added from one byte short, 263 over. With 300
        // spare bytes the vector never reallocates.
        out.reserve(STREAM_BYTES + 300);
        uint8_t packet[NORV_PACKET_LENGTH_MAX];
        while(out.size() < STREAM_BYTES)
        {
            // Counts the whole payload with the field's two header bytes, so the field carries
            // length - 2 data bytes: none for 2, 253 for 255.
            const int        length = payloadLength(rng);
            norv_packet_view view;
            norv_packet_create(&view, packet, sizeof packet, uint8_t(0x80 + byte(rng) % 0x70));
            uint8_t* payload = nullptr;
            norv_packet_create_field(&view, 0x01, uint8_t(length - 2), &payload);
            for(int i = 0; i < length - 2; ++i)
                payload[i] = uint8_t(byte(rng));
            // The checksum covers the payload, so this must follow the fill; the corruption must
            // follow this, or the damaged packet would get a matching checksum.
            norv_packet_finalize(&view);
            const size_t total = norv_packet_total_length(&view);
            if(permille(rng) == 0)
                packet[4 + byte(rng) % length] ^= 0x5A; // 0.1 % corrupt packets
            out.insert(out.end(), packet, packet + total);
            // About 1 % garbage: on average 1.4 bytes after each ~140-byte packet.
            for(int g = byte(rng) % 3 == 0 ? 1 + byte(rng) % 3 : 0; g > 0; --g)
                out.push_back(uint8_t(byte(rng)));
        }
        out.resize(STREAM_BYTES);
        return out;
    }();
    return bytes;
}

void countPacket(void* counter, const norv_packet_view*, uint64_t) { ++*static_cast<size_t*>(counter); }

void BM_ParserThroughput(benchmark::State& state)
{
    const std::vector<uint8_t>& bytes = stream();
    std::vector<uint8_t>        copy(bytes.size());
    double                      memcpySeconds = 0, parseSeconds = 0;
    size_t                      packets = 0;

    for(auto _ : state)
    {
        // A new parser for each pass keeps a packet cut off at the end of the stream from running
        // into the start of the next pass. The packet count is not reset; it is divided by the
        // iterations at the end.
        norv_parser parser;
        norv_parser_init(&parser, countPacket, &packets, 100);

        auto t0 = std::chrono::steady_clock::now();
        for(size_t at = 0; at < bytes.size(); at += CHUNK_BYTES)
            norv_parser_parse(&parser, bytes.data() + at, std::min(CHUNK_BYTES, bytes.size() - at), at >> 16);
        auto t1 = std::chrono::steady_clock::now();
        state.PauseTiming(); // the reference copy is not part of the parser's figure
        auto t2a = std::chrono::steady_clock::now();
        std::memcpy(copy.data(), bytes.data(), bytes.size());
        // The copy is never read, so without this the compiler could drop the memcpy. It has to
        // come before t2 is taken.
        benchmark::ClobberMemory();
        auto t2 = std::chrono::steady_clock::now();
        state.ResumeTiming();

        parseSeconds += std::chrono::duration<double>(t1 - t0).count();
        memcpySeconds += std::chrono::duration<double>(t2 - t2a).count();
        benchmark::DoNotOptimize(packets);
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(bytes.size()));
    state.counters["packets"]        = double(packets) / double(state.iterations());
    // Below 1 when parsing is slower than copying: 5 ms of memcpy against 50 ms of parsing gives
    // 0.1.
    state.counters["memcpy_ratio"]   = parseSeconds > 0 ? memcpySeconds / parseSeconds : 0.0;
    state.counters["parse_GBps"]     = parseSeconds > 0 ? double(bytes.size()) * state.iterations() / parseSeconds / 1e9 : 0;
}

BENCHMARK(BM_ParserThroughput)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
