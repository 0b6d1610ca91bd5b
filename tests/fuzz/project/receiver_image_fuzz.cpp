// Fuzz target: receiver images through ValidateImage, the same bytes as a
// UBX-MON-VER payload through extractHwGeneration, and as a flash
// description text through the organisation parser. Exact-size copies, so
// that ASan sees every read past the end.
#include "updater/ubx_flash.h"
#include "updater/ubx_update.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    {
        std::vector<uint8_t> image(data, data + size);
        ImageFooterInfo      info;
        const int            code = ValidateImage(image.data(), uint32_t(image.size()), &info);
        if(code != 0 && code != 50 && code != 60 && code != 70 && code != 80 && code != 91)
            std::abort();
    }
    if(size <= 0xFFFF)
    {
        uint8_t* frame  = nullptr;
        uint32_t length = 0;
        if(UbxCreateMessage(0x0A, 0x04, data, uint16_t(size), &frame, &length))
        {
            std::vector<uint8_t> exact(frame, frame + length);
            std::free(frame);
            extractHwGeneration(exact.data());
        }
    }
    {
        const std::string text(reinterpret_cast<const char*>(data), size);
        FlashBlockList    list;
        uint32_t          total = 0;
        parseFlashOrganisation(text.c_str(), 0x00BF, 0x273F, &list, &total);
        uint64_t sum = 0;
        for(uint32_t i = 0; i < list.count; ++i)
            sum += uint64_t(list.blocks[i].sectorCount) * list.blocks[i].sectorSize;
        if(sum != total)
            std::abort();
        GetSectorNrForSize(size, total / 2 + 1, &list);
        GetSectorNrForAddress(uint32_t(size), 0, 4096, &list);
        GetPacketNrForSector(uint32_t(size % 64), &list, 512);
        clearBlocks(&list);
    }
    return 0;
}
