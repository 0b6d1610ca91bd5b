// Loading the largest plausible configuration file and reading every
// command out of it, as the import page does on the frame thread when a
// file is chosen: the JSON file (about 300 KB: every command, 82-descriptor
// formats for every data set) and a binary dump of the same settings.
// Compared with one frame (16.7 ms).
//
// Counters: values read per file, file size in bytes.
#include "config-files/export_config.h"
#include "config-files/full_config_cache.h"
#include "config-files/import_config.h"

#include <benchmark/benchmark.h>

#include "config_bench_support.h"

#include "app/file_system.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

namespace {

using Widget::ImportConfig;
namespace fs = std::filesystem;

constexpr double FRAME_MS = 16.7;

const Utility::NorvDefinitions& definitions() { return tltest::benchDefinitions(); }

Device::Config& largestCache()
{
    static Device::Config cache = [] {
        Device::Config c;
        tltest::fillLargest(c);
        return c;
    }();
    return cache;
}

fs::path scratch(const char* name)
{
    return fs::temp_directory_path() / (std::string("tl-import-bench-") + std::to_string(getpid()) + "-" + name);
}

struct ScratchFile
{
    fs::path path;
    ~ScratchFile() { fs::remove(path); }
};

// The exporter's file of the largest cache, with a device header.
std::string largestJson()
{
    norv::CompositeResult   result;
    ImportConfig::Document document = ImportConfig::Document::object();
    document["Device"]              = {{"Name", "Bench"}, {"Model", "6284-4220"}, {"Serial", "1"}, {"Firmware", "1.1.8"}};
    Widget::ExportConfig::startExport(Widget::ConfigFileTable{}, &largestCache(), result, document, definitions());
    return Widget::ExportConfig::documentText(document);
}

template<class T>
void appendPacket(std::string& out, const T& record)
{
    norv::SizedPacketBuf<261> packet(T::DESCRIPTOR_SET);
    packet.addField(record);
    packet.finalize();
    if (packet.totalLength() > 255) // longer packets cannot be in a dump (full 82-descriptor formats)
        return;
    out.append(reinterpret_cast<const char*>(packet.data()), packet.totalLength());
}

// A dump of the same settings: header, one WRITE packet per entry, header.
std::string largestDump()
{
    std::string                             out;
    norv::commands_base::BinaryConfigHeader header{};
    header.section = norv::commands_base::BinaryConfigHeader::SectionID::CONFIG;
    appendPacket(out, header);
    std::lock_guard<std::mutex> lock(largestCache().mutex());
    for (const auto& [id, state] : largestCache().entries())
        tltest::forEachRow(Widget::ConfigFileTable{}, [&](auto tag) {
            using T = decltype(tag);
            if (const T* record = std::any_cast<T>(&state.deviceValue); record && T::DESCRIPTOR == id.descriptor())
            {
                T copy        = *record;
                copy.function = norv::FunctionSelector::WRITE;
                appendPacket(out, copy);
            }
        });
    appendPacket(out, header);
    return out;
}

size_t readEverything(const ImportConfig::Document& document)
{
    norv::CompositeResult result;
    size_t                values = 0;
    ImportConfig::readAllCommands(document, result, [&](const auto& records, ImportConfig::ReadStatus) {
        values += records.size();
    });
    return values;
}

void BM_LoadAndReadJsonFile(benchmark::State& state)
{
    if (definitions().empty())
    {
        state.SkipWithError("no descriptor definitions");
        return;
    }
    const std::string text = largestJson();
    ScratchFile       file{scratch("config.json")};
    std::ofstream(file.path, std::ios::binary) << text;
    size_t values = 0;
    for (auto _ : state)
    {
        Widget::ImportExportState::FileDetails details;
        if (!ImportConfig::getFileContent(file.path.c_str(), details))
        {
            state.SkipWithError("the file was not loaded");
            return;
        }
        values = readEverything(details.fileContent);
    }
    state.counters["values"]     = double(values);
    state.counters["file_bytes"] = double(text.size());
    state.counters["limit_ms"]   = FRAME_MS;
}
BENCHMARK(BM_LoadAndReadJsonFile)->Unit(benchmark::kMillisecond);

void BM_LoadAndReadBinaryDump(benchmark::State& state)
{
    const std::string bytes = largestDump();
    ScratchFile       file{scratch("config.bin")};
    std::ofstream(file.path, std::ios::binary) << bytes;
    size_t values = 0;
    for (auto _ : state)
    {
        Widget::ImportExportState::FileDetails details;
        details.filePath = file.path.string();
        std::vector<uint8_t> block;
        if (!ImportConfig::getBinaryFileContent(file.path.c_str(), details) ||
            !ImportConfig::loadBinaryConfig(details, block))
        {
            state.SkipWithError("the dump was not loaded");
            return;
        }
        norv::CompositeResult result;
        values = 0;
        ImportConfig::readAllCommands(Widget::BinaryConfigDump(block.data(), block.size()), result,
                                      [&](const auto& records, ImportConfig::ReadStatus) { values += records.size(); });
    }
    state.counters["values"]     = double(values);
    state.counters["file_bytes"] = double(bytes.size());
    state.counters["limit_ms"]   = FRAME_MS;
}
BENCHMARK(BM_LoadAndReadBinaryDump)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
