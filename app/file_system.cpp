#include "app/file_system.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>

namespace Utility::FileSystem {

namespace fs = std::filesystem;

fs::path executableDirectory()
{
    std::error_code ec;
    const fs::path self = fs::read_symlink("/proc/self/exe", ec);
    if (ec)
        return fs::current_path(ec);
    return self.parent_path();
}

fs::path applicationDataDirectory() { return executableDirectory() / "data"; }

fs::path userConfigDirectory()
{
    const char* home = std::getenv("HOME");
    if (!home || !*home)
        return {};
    return fs::path(home) / ".config" / "Velmora" / "Tesselink";
}

bool writeFileAtomically(const fs::path& path, const std::string& contents, unsigned mode, std::string* error)
{
    auto fail = [&](const char* what) {
        if (error)
            *error = std::string(what) + " " + path.string() + ": " + std::strerror(errno);
        return false;
    };

    std::error_code ec;
    if (path.has_parent_path())
        fs::create_directories(path.parent_path(), ec);

    std::string tmpl = path.string() + ".XXXXXX";
    const int fd = mkstemp(tmpl.data());
    if (fd < 0)
        return fail("cannot create a temporary file for");
    fchmod(fd, static_cast<mode_t>(mode));

    const char* p = contents.data();
    size_t left = contents.size();
    while (left > 0)
    {
        const ssize_t n = ::write(fd, p, left);
        if (n < 0)
        {
            if (errno == EINTR)
                continue;
            const int saved = errno;
            ::close(fd);
            ::unlink(tmpl.c_str());
            errno = saved;
            return fail("cannot write");
        }
        p += n;
        left -= static_cast<size_t>(n);
    }
    const bool synced = ::fsync(fd) == 0;
    const bool closed = ::close(fd) == 0;
    if (!synced || !closed)
    {
        const int saved = errno;
        ::unlink(tmpl.c_str());
        errno = saved;
        return fail("cannot flush");
    }
    if (::rename(tmpl.c_str(), path.c_str()) != 0)
    {
        const int saved = errno;
        ::unlink(tmpl.c_str());
        errno = saved;
        return fail("cannot replace");
    }
    return true;
}

bool readFile(const fs::path& path, std::string& contents)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return false;
    std::ostringstream ss;
    ss << in.rdbuf();
    if (in.bad())
        return false;
    contents = ss.str();
    return true;
}

} // namespace Utility::FileSystem
