// Fuzz target: a descriptor definition document through the definitions
// loader, then every field it defines looked up again.
#include "app/norv_definitions.h"

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    Utility::NorvDefinitions definitions;
    std::string              error;
    const std::vector<std::pair<std::string, std::string>> documents = {
        {"fuzz.xml", std::string(reinterpret_cast<const char*>(data), size)}};
    if (!definitions.loadDocuments(documents, &error))
        return 0;
    for (unsigned set = 0; set < 256; set += 1)
        for (unsigned field : {0x01u, 0x04u, 0x40u, 0xD3u})
            (void)definitions.findField(uint8_t(set), uint8_t(field), false, false);
    return 0;
}
