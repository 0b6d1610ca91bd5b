// The packet display on the device thread and on the frame thread.
//
// Stream: one second of a 921600-baud link (92 160 bytes) of mixed traffic
// written as the device does it: received chunks through printBytes, their
// parsed packets through printPacket, and sent commands through printBytes
// (which finds the packets in them), with "Bytes", "Packets" and "Decode"
// on. The counter "core share" is the CPU time per second of link traffic;
// limit 0.10 (10 % of one core).
//
// Frame: one frame drawing the display with a full log (its line bound),
// beside an empty one. Limit 2 ms (CPU time of the frame thread). Needs a display with OpenGL 3.3 (Xvfb and Mesa will do).

#include "app/state.h"
#include "config_bench_support.h"
#include "support/temp_dir.h"
#include "views/debug/packet_display.h"
#include "widgets/gl_fixture.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

using Bytes = std::vector<uint8_t>;

constexpr size_t LINK_BYTES_PER_SECOND = 921600 / 10; // 8N1

Bytes packet(uint8_t set, const std::vector<std::pair<uint8_t, Bytes>>& fields)
{
    uint8_t buffer[NORV_PACKET_LENGTH_MAX];
    norv::PacketView p(buffer, sizeof buffer, set);
    for (const auto& [descriptor, payload] : fields)
        p.addField(descriptor, payload.data(), uint8_t(payload.size()));
    p.finalize();
    return Bytes(buffer, buffer + p.totalLength());
}

Bytes floats(int n, float base)
{
    Bytes out;
    for (int i = 0; i < n; ++i)
    {
        const float f = base + i;
        uint32_t bits;
        std::memcpy(&bits, &f, 4);
        for (int s = 24; s >= 0; s -= 8)
            out.push_back(uint8_t(bits >> s));
    }
    return out;
}

// The traffic of one link second: sensor packets (accel, gyro, mag, time
// stamp), filter packets, acknowledgements and a few sent commands.
struct Traffic
{
    std::vector<Bytes> received; // one packet per chunk, as the parser hands them on
    std::vector<Bytes> sent;
    size_t             bytes = 0;
};

Traffic oneSecond()
{
    const Bytes stamp = {0x41, 0x15, 0x18, 0, 0, 0, 0, 0, 0x08, 0xFC, 0x00, 0x07};
    const Bytes sensor = packet(0x80, {{0x04, floats(3, 0.1f)}, {0x05, floats(3, 0.2f)}, {0x06, floats(3, 0.3f)},
                                       {0xD3, stamp}});
    const Bytes filter = packet(0x82, {{0x10, floats(4, 0.5f)}, {0xD3, stamp}});
    const Bytes ack = packet(0x01, {{0xF1, {0x01, 0x00}}});
    const Bytes ping = packet(0x01, {{0x01, {}}});
    Traffic t;
    while (t.bytes < LINK_BYTES_PER_SECOND)
    {
        for (const Bytes* p : {&sensor, &sensor, &filter})
        {
            t.received.push_back(*p);
            t.bytes += p->size();
        }
        if (t.received.size() % 60 == 0)
        {
            t.sent.push_back(ping);
            t.received.push_back(ack);
            t.bytes += ping.size() + ack.size();
        }
    }
    return t;
}

void BM_PacketDisplayLinkSecond(benchmark::State& state)
{
    tltest::TempDir    dir;
    Application::State app(dir.file("settings.json"));
    g_application_state = &app;
    app.norvDefinitions() = tltest::benchDefinitions();
    if (app.norvDefinitions().empty())
        state.SkipWithError("no descriptor definitions in the build tree");

    const Traffic traffic = oneSecond();
    Widget::PacketDisplay display;
    display.show_bytes = true;
    display.decode = true;
    for (auto _ : state)
    {
        for (const Bytes& chunk : traffic.received)
        {
            display.printBytes(chunk.data(), chunk.size(), false);
            display.printPacket(norv::PacketView(chunk.data(), chunk.size()), false);
        }
        for (const Bytes& chunk : traffic.sent)
            display.printBytes(chunk.data(), chunk.size(), true);
    }
    // Seconds of CPU per second of link traffic.
    state.counters["core share"] =
        benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["limit"] = 0.10;
    state.counters["log lines"] = double(display.log.lines().size());
    g_application_state = nullptr;
}
BENCHMARK(BM_PacketDisplayLinkSecond)->Unit(benchmark::kMillisecond);

void BM_PacketDisplayFullLogFrame(benchmark::State& state)
{
    if (!std::getenv("DISPLAY") || !TestSupport::GlFixture::available())
    {
        state.SkipWithError("no display with OpenGL 3.3");
        return;
    }
    TestSupport::GlFixture gl(1280, 720);
    Widget::PacketDisplay display;
    const Bytes row = packet(0x80, {{0x04, floats(3, 0.1f)}, {0x05, floats(3, 0.2f)}});
    {
        std::lock_guard<std::mutex> lock(display.mutex);
        for (int64_t i = 0; i < state.range(0); ++i)
            Widget::appendPacketToLog(display.log, norv::PacketView(row.data(), row.size()), false);
    }
    for (int i = 0; i < 3; ++i)
        gl.frame([&] { display.draw(); });
    for (auto _ : state)
        gl.frame([&] { display.draw(); });
    state.counters["log lines"] = double(display.log.lines().size());
    state.counters["limit ms"] = 2.0;
}
// 0 lines: the frame without a log, for comparison.
BENCHMARK(BM_PacketDisplayFullLogFrame)
    ->Arg(0)
    ->Arg(int64_t(Widget::ColoredTextLog::DEFAULT_MAX_LINES))
    ->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
