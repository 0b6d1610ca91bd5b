// Plain firmware images: one file, the header at offset 512.
#include "updater/firmware_package.h"

#include "updater/processor.h"

#include <cstdio>
#include <memory>

namespace Updater {

bool BinaryFirmware::read(const std::string& path)
{
    std::unique_ptr<FILE, int (*)(FILE*)> file(std::fopen(path.c_str(), "rb"), &std::fclose);
    if(!file)
        return false;
    if(std::fseek(file.get(), 0, SEEK_END) != 0)
        return false;
    // A directory or device reports no usable size; an oversized file is no image.
    const long size = std::ftell(file.get());
    if(size < 0 || uint64_t(size) > MAX_IMAGE_SIZE || std::fseek(file.get(), 0, SEEK_SET) != 0)
        return false;
    std::vector<uint8_t> bytes(static_cast<size_t>(size));
    if(!bytes.empty() && std::fread(bytes.data(), 1, bytes.size(), file.get()) != bytes.size())
        return false;
    return read(std::move(bytes));
}

bool BinaryFirmware::read(std::vector<uint8_t> bytes)
{
    data = std::move(bytes);
    if(parse())
        return true;
    data.clear(); // a refused image is not kept
    header = norv::FirmwareHeader{};
    return false;
}

bool BinaryFirmware::parse()
{
    if(!norv::readFirmwareHeader(data.data(), data.size(), header, IMAGE_HEADER_OFFSET))
        return false;
    return header.is_application_valid(data.data(), data.size());
}

std::vector<FirmwarePackage::ImageData> BinaryFirmware::readImagesForModel(norv_model_number model) const
{
    if(norv::hardwareIdGeneration(header.hardwareId) != lookupGenerationForModel(model))
        return {};
    return {ImageData{header.hardwareId, header.firmwareVersion, std::make_shared<const std::vector<uint8_t>>(data)}};
}

} // namespace Updater
