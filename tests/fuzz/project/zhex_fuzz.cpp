// Fuzz target: a .zhex package from memory (minizip's custom I/O) through
// open, manifest, image verification and member reads. Every failure must be
// one of the package errors, and a refused package must leave nothing open.
#include "updater/firmware_package.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    Updater::ZHexReader reader;
    try
    {
        reader.openMemory(std::vector<uint8_t>(data, data + size));
    }
    catch(const Updater::ZHexError&)
    {
        if(reader.isOpen() || !reader.entries().empty())
            std::abort();
        return 0;
    }
    try
    {
        for(norv_model_number model : {6284u, 6255u, 6286u, 0u})
            for(const auto& image : reader.readImagesForModel(model))
                if(!image.data || image.data->size() > Updater::ZHexReader::MAX_MEMBER_SIZE)
                    std::abort();
        uint32_t id = 0;
        reader.readFirmwareForHwid(0x02000001, id);
        reader.read_all_firmware();
        reader.read_file("description.xml");
    }
    catch(const Updater::ZHexError&)
    {
        // A member error leaves the package open.
        if(!reader.isOpen())
            std::abort();
    }
    return 0;
}
