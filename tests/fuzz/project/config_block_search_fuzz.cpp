// Fuzz target: the configuration-block search on a file gives the answer of
// the search in memory on the same bytes (recognised or not, and the
// block's length). The file is an anonymous memory file, so no disk is
// touched.
#include "protocol/norv_binary_utils.h"

#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if(size == 0) // size 0 means "unknown" to the memory search
        return 0;
    static const int fd = memfd_create("block-search", 0);
    if(fd < 0 || ftruncate(fd, 0) != 0 || pwrite(fd, data, size, 0) != ssize_t(size))
        std::abort();
    static const std::string path = "/proc/self/fd/" + std::to_string(fd);

    uint32_t   memoryLength = 1, fileLength = 2, fileSize = 0;
    const bool memory = norv_is_binary_config_buffer(data, size, &memoryLength);
    const bool file   = norv_is_binary_config_file(path.c_str(), &fileSize, &fileLength);
    if(memory != file || memoryLength != fileLength || fileSize != size)
        std::abort();
    return 0;
}
