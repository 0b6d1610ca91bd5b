// Plain firmware images: one file, the header at offset 512.
#include "updater/firmware_package.h"

#include "protocol/norv_user_file.h"
#include "updater/processor.h"

#include <cstdio>
#include <memory>

namespace Updater {

bool BinaryFirmware::read(const std::string& path)
{
    // The user chose the file: a FIFO or a device would block a plain open.
    int                                   error = 0;
    std::unique_ptr<FILE, int (*)(FILE*)> file(norv::C::norv_user_file_fopen(path.c_str(), &error), &std::fclose);
    if(!file)
    {
        failure = std::string("The file could not be read: ") + norv::C::norv_user_file_error_text(error) + ".";
        return false;
    }
    failure = "The file could not be read.";
    if(std::fseek(file.get(), 0, SEEK_END) != 0)
        return false;
    const long size = std::ftell(file.get());
    if(size >= 0 && uint64_t(size) > MAX_IMAGE_SIZE)
        failure = "The file is larger than any firmware image.";
    if(size < 0 || uint64_t(size) > MAX_IMAGE_SIZE || std::fseek(file.get(), 0, SEEK_SET) != 0)
        return false;
    std::vector<uint8_t> bytes(static_cast<size_t>(size));
    if(!bytes.empty() && std::fread(bytes.data(), 1, bytes.size(), file.get()) != bytes.size())
        return false;
    return read(std::move(bytes));
}

bool BinaryFirmware::read(std::vector<uint8_t> bytes)
{
    data    = std::move(bytes);
    failure = "Its firmware header or application checksum is not valid.";
    if(parse())
    {
        failure.clear();
        return true;
    }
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
