#include "protocol/norv_user_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace norv {
namespace C {

int norv_user_file_open(const char* path, int* error)
{
    int  unused = 0;
    int& why    = error ? *error : unused;
    why         = 0;
    if(!path)
    {
        why = ENOENT;
        return -1;
    }
    int fd;
    do
        fd = ::open(path, O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    while(fd < 0 && errno == EINTR);
    if(fd < 0)
    {
        why = errno;
        return -1;
    }
    struct stat status {};
    if(::fstat(fd, &status) != 0)
        why = errno;
    else if(S_ISDIR(status.st_mode))
        why = NORV_USER_FILE_FOLDER;
    else if(!S_ISREG(status.st_mode))
        why = NORV_USER_FILE_NOT_REGULAR;
    else
    {
        const int flags = ::fcntl(fd, F_GETFL);
        if(flags < 0 || ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) != 0)
            why = errno;
    }
    if(why != 0)
    {
        ::close(fd);
        return -1;
    }
    return fd;
}

FILE* norv_user_file_fopen(const char* path, int* error)
{
    const int fd = norv_user_file_open(path, error);
    if(fd < 0)
        return nullptr;
    FILE* file = ::fdopen(fd, "rb");
    if(!file)
    {
        if(error)
            *error = errno;
        ::close(fd);
    }
    return file;
}

const char* norv_user_file_error_text(int error)
{
    switch(error)
    {
    case NORV_USER_FILE_FOLDER: return "it is a folder";
    case NORV_USER_FILE_NOT_REGULAR: return "it is not a regular file";
    default: return std::strerror(error);
    }
}

} // namespace C

bool openUserFile(std::ifstream& stream, const std::string& path, int* error)
{
    stream.close();
    const int fd = C::norv_user_file_open(path.c_str(), error);
    if(fd < 0)
        return false;
    // The descriptor's own name: a path swapped for a FIFO in between is not followed.
    stream.open("/proc/self/fd/" + std::to_string(fd), std::ios::in | std::ios::binary);
    ::close(fd);
    if(!stream.is_open() && error)
        *error = EIO;
    return stream.is_open();
}

} // namespace norv
