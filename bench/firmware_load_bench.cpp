// Loading and verifying firmware packages as the Upgrade tab does (on the
// frame thread): an 8 MiB plain image read from a file and an 8 MiB image in
// a deflated .zhex (open, manifest, zip CRC, header and application CRC).
// zlib's crc32 over the same 8 MiB in the same run is the yardstick; the
// loads should reach at least a quarter of its MB/s. zlib's inflate of the
// same image alone shows the ceiling of any reader of a deflated package.
#include <benchmark/benchmark.h>

#include "support/temp_dir.h"
#include "updater/crc.h"
#include "updater/firmware_package.h"

#include <zip.h>
#include <zlib.h>

#include <cstdio>
#include <cstring>
#include <random>
#include <string>
#include <vector>

namespace {

constexpr size_t IMAGE_BYTES = 8u << 20;

// Application-first image with its header at 512, as real images are laid out;
// the content compresses roughly like code (a small alphabet with repeats).
std::vector<uint8_t> makeImage()
{
    std::vector<uint8_t> data(IMAGE_BYTES);
    std::mt19937         rng(99);
    for(size_t i = 0; i < data.size(); ++i)
        data[i] = (i % 64 < 16) ? uint8_t(i) : uint8_t(rng() & 0x3F);
    norv::FirmwareHeader h{};
    h.reset();
    h.appOffset       = -int32_t(Updater::IMAGE_HEADER_OFFSET);
    h.appLength       = uint32_t(IMAGE_BYTES - norv::FirmwareHeader::SIZE);
    h.hardwareId      = 0x02000001;
    h.firmwareVersion = norv::FirmwareVersion(1300);
    const size_t at   = Updater::IMAGE_HEADER_OFFSET;
    uint32_t     crc  = norv::crc32_0x04C11DB7_fast(data.data(), at, 0xFFFFFFFF);
    crc = norv::crc32_0x04C11DB7_fast(data.data() + at + 192, IMAGE_BYTES - at - 192, crc);
    h.appCrc    = ~crc;
    h.headerCrc = norv::crc16_0x1021(h.bytes() + 4, 188, 0);
    std::memcpy(data.data() + at, &h, sizeof h);
    return data;
}

void addMember(zipFile zip, const char* name, const void* data, size_t size)
{
    zip_fileinfo info{};
    zipOpenNewFileInZip64(zip, name, &info, nullptr, 0, nullptr, 0, nullptr, Z_DEFLATED, Z_DEFAULT_COMPRESSION, 1);
    zipWriteInFileInZip(zip, data, unsigned(size));
    zipCloseFileInZip(zip);
}

struct Files
{
    tltest::TempDir      dir;
    std::vector<uint8_t> image = makeImage();
    std::string          plain = dir.file("image.bin");
    std::string          zhex  = dir.file("package.zhex");

    Files()
    {
        FILE* f = std::fopen(plain.c_str(), "wb");
        std::fwrite(image.data(), 1, image.size(), f);
        std::fclose(f);
        const char manifest[] = "<FirmwareUpdates><Firmware Type=\"Inertial\" ImageType=\"Application\" "
                                "ArchVersion=\"33554433\" Model=\"6284\" File=\"main.bin\" FwVersion=\"1.3.00\"/>"
                                "</FirmwareUpdates>";
        zipFile zip = zipOpen64(zhex.c_str(), APPEND_STATUS_CREATE);
        addMember(zip, "description.xml", manifest, sizeof manifest - 1);
        addMember(zip, "main.bin", image.data(), image.size());
        zipClose(zip, nullptr);
    }
};

const Files& files()
{
    static const Files f;
    return f;
}

void BM_PlainImageLoad(benchmark::State& state)
{
    const Files& f = files();
    for(auto _ : state)
    {
        Updater::BinaryFirmware image;
        if(!image.read(f.plain))
            state.SkipWithError("image refused");
        benchmark::DoNotOptimize(image.data.data());
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(IMAGE_BYTES));
}
BENCHMARK(BM_PlainImageLoad)->Unit(benchmark::kMillisecond);

void BM_ZHexLoad(benchmark::State& state)
{
    const Files& f = files();
    for(auto _ : state)
    {
        try
        {
            Updater::ZHexReader reader(f.zhex.c_str());
            benchmark::DoNotOptimize(reader.entries().data());
        }
        catch(const std::exception& e)
        {
            state.SkipWithError(e.what());
        }
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(IMAGE_BYTES));
}
BENCHMARK(BM_ZHexLoad)->Unit(benchmark::kMillisecond);

// What the tab does next with the package: the images for the device's model.
void BM_ZHexLoadAndImages(benchmark::State& state)
{
    const Files& f = files();
    for(auto _ : state)
    {
        Updater::ZHexReader reader(f.zhex.c_str());
        benchmark::DoNotOptimize(reader.readImagesForModel(6284).size());
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(IMAGE_BYTES));
}
BENCHMARK(BM_ZHexLoadAndImages)->Unit(benchmark::kMillisecond);

// The floor of any deflated package: zlib inflating the same image alone.
void BM_ZlibInflate(benchmark::State& state)
{
    const Files&         f = files();
    std::vector<uint8_t> packed(compressBound(uLong(f.image.size())));
    uLongf               packedSize = uLongf(packed.size());
    compress2(packed.data(), &packedSize, f.image.data(), uLong(f.image.size()), Z_DEFAULT_COMPRESSION);
    std::vector<uint8_t> out(f.image.size());
    for(auto _ : state)
    {
        uLongf outSize = uLongf(out.size());
        if(uncompress(out.data(), &outSize, packed.data(), packedSize) != Z_OK)
            state.SkipWithError("inflate failed");
        benchmark::DoNotOptimize(out.data());
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(IMAGE_BYTES));
}
BENCHMARK(BM_ZlibInflate)->Unit(benchmark::kMillisecond);

// The yardstick: zlib's crc32 over the same bytes.
void BM_ZlibCrc32(benchmark::State& state)
{
    const Files& f = files();
    for(auto _ : state)
        benchmark::DoNotOptimize(crc32(0, f.image.data(), uInt(f.image.size())));
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(IMAGE_BYTES));
}
BENCHMARK(BM_ZlibCrc32)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
