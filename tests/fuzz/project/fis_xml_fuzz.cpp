// Fuzz target: XML through the tokenizer byte by byte, and as a flash
// information file through mergefis_load (written to a file of the
// target's own, since the loader reads files).
#include "updater/ubx_flash.h"
#include "updater/ubx_xml.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <unistd.h>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    char   buffer[256];
    yxml_t x;
    yxml_init(&x, buffer, sizeof buffer);
    for(size_t i = 0; i < size; ++i)
        if(yxml_parse(&x, data[i]) < 0)
            break;
    yxml_eof(&x);

    static const std::string path = "fis_xml_fuzz." + std::to_string(getpid()) + ".xml";
    FILE*                    file = std::fopen(path.c_str(), "wb");
    if(!file)
        return 0;
    std::fwrite(data, 1, size, file);
    std::fclose(file);
    uint8_t*  record = nullptr;
    uint32_t  length = 0;
    const int result = mergefis_load(&record, &length, path.c_str(), 0xC22015);
    if((result == 0) != (record != nullptr && length >= 4) && result != 3)
        std::abort();
    std::free(record);
    std::remove(path.c_str());
    return 0;
}
