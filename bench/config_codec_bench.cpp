// A full settings cache written as a configuration file and read back, as
// the export writer and the import do it. The decode runs on the frame
// thread when a file is loaded, so both directions are compared with one
// frame (16.7 ms). The cache holds every exported command, the three data
// set formats and a message format for every data set with 82 descriptors
// each, and 40 NMEA sentences.
//
// Counters: entries per second, entries per file, the file size in bytes.
#include "config-files/full_config_cache.h"
#include "config-files/export_config.h"

#include <benchmark/benchmark.h>

#include "config_bench_support.h"

#include "app/file_system.h"

#include <filesystem>
#include <string>

namespace {

constexpr double FRAME_MS = 16.7;

const Utility::NorvDefinitions& definitions() { return tltest::benchDefinitions(); }

Device::Config& fullCache()
{
    static Device::Config cache = [] {
        Device::Config c;
        tltest::fillLargest(c);
        return c;
    }();
    return cache;
}

std::string encodeCache(size_t& entries)
{
    norv::CompositeResult       result;
    Widget::ExportConfig::Document document = Widget::ExportConfig::Document::object();
    Widget::ExportConfig::startExport(Widget::ConfigFileTable{}, &fullCache(), result, document, definitions());
    entries = result.size();
    return Widget::ExportConfig::documentText(document);
}

// The import's read: every entry object of every command into its record.
template<class... Rows>
size_t decodeAll(const Utility::ConfigJson& settings, Device::ConfigTypeList<Rows...>)
{
    size_t read = 0;
    (
        [&] {
            using T = typename Rows::Command;
            char key[8];
            std::snprintf(key, sizeof(key), "%02X%02X", T::DESCRIPTOR_SET, T::FIELD_DESCRIPTOR);
            const auto found = settings.find(key);
            if (found == settings.end())
                return;
            const Utility::ConfigJson& config = (*found)["Config"];
            auto readOne = [&](const Utility::ConfigJson& entry) {
                T record{};
                read += Utility::decodeConfigEntry(entry, record) ? 1 : 0;
                benchmark::DoNotOptimize(record);
            };
            if (config.is_array())
                for (const auto& entry : config)
                    readOne(entry);
            else
                readOne(config);
        }(),
        ...);
    return read;
}

void BM_EncodeFullCache(benchmark::State& state)
{
    if (definitions().empty())
    {
        state.SkipWithError("no descriptor definitions");
        return;
    }
    size_t      entries = 0;
    std::string text;
    for (auto _ : state)
    {
        text = encodeCache(entries);
        benchmark::DoNotOptimize(text.data());
    }
    state.counters["entries"]    = double(entries);
    state.counters["entries/s"]  = benchmark::Counter(double(entries), benchmark::Counter::kIsIterationInvariantRate);
    state.counters["file_bytes"] = double(text.size());
    state.counters["limit_ms"]   = FRAME_MS;
}
BENCHMARK(BM_EncodeFullCache)->Unit(benchmark::kMillisecond);

void BM_DecodeFullFile(benchmark::State& state)
{
    if (definitions().empty())
    {
        state.SkipWithError("no descriptor definitions");
        return;
    }
    size_t            entries = 0;
    const std::string text    = encodeCache(entries);
    size_t            read    = 0;
    for (auto _ : state)
    {
        // Parsing is part of loading a file.
        const Utility::ConfigJson document = Utility::ConfigJson::parse(text, nullptr, true, true);
        read = decodeAll(document["Settings"], Widget::ConfigFileTable{});
    }
    if (read != entries)
        state.SkipWithError("not every entry was read back");
    state.counters["entries"]    = double(read);
    state.counters["entries/s"]  = benchmark::Counter(double(read), benchmark::Counter::kIsIterationInvariantRate);
    state.counters["file_bytes"] = double(text.size());
    state.counters["limit_ms"]   = FRAME_MS;
}
BENCHMARK(BM_DecodeFullFile)->Unit(benchmark::kMillisecond);

// The parse alone, to tell it from the codec's share of the decode.
void BM_ParseFullFile(benchmark::State& state)
{
    size_t            entries = 0;
    const std::string text    = encodeCache(entries);
    for (auto _ : state)
    {
        Utility::ConfigJson document = Utility::ConfigJson::parse(text, nullptr, true, true);
        benchmark::DoNotOptimize(document);
    }
    state.counters["file_bytes"] = double(text.size());
}
BENCHMARK(BM_ParseFullFile)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
