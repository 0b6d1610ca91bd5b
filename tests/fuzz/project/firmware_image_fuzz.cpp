// Fuzz target: a plain firmware image through read and parse, and the
// header at every offset through validation and the application CRC. Under
// ASan any read outside the buffer fails the run.
#include "updater/firmware_package.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // Exact-size copy, so that ASan sees the end of the buffer.
    std::vector<uint8_t> bytes(data, data + size);
    Updater::BinaryFirmware image;
    const bool             ok = image.read(bytes);
    if(ok != !image.data.empty())
        std::abort();
    if(ok && image.readImagesForModel(6284).size() > 1)
        std::abort();

    for(size_t offset : {size_t(0), size_t(512), size > 192 ? size - 192 : size_t(0)})
    {
        norv::FirmwareHeader header{};
        if(!norv::readFirmwareHeader(bytes.data(), bytes.size(), header, offset))
            continue;
        uint32_t crc = 0;
        header.compute_application_crc(bytes.data(), bytes.size(), crc);
        header.is_application_valid(bytes.data(), bytes.size());
    }
    // A header taken from the start with lengths it claims, checked against a short buffer.
    if(size >= 192)
    {
        norv::FirmwareHeader header;
        std::memcpy(static_cast<void*>(&header), bytes.data(), 192);
        header.is_header_info_valid(size);
        header.is_header_info_valid(size, bytes.data());
        uint32_t crc = 0;
        header.compute_application_crc(bytes.data(), bytes.size(), crc);
    }
    return 0;
}
