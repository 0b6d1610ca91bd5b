#include "app/file_system.h"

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

bool writeFileAtomically(const fs::path& path, const std::string& contents, NewFileMode mode, std::string* error)
{
    return replaceFile(
        path, mode,
        [&](const SaveFile& file) {
            const char* p    = contents.data();
            size_t      left = contents.size();
            while (left > 0)
            {
                const ssize_t n = ::write(file.fd, p, left);
                if (n < 0 && errno == EINTR)
                    continue;
                if (n <= 0)
                    return false;
                p += n;
                left -= static_cast<size_t>(n);
            }
            // A renamed file must be on the disk before it replaces the old.
            return !file.temporary || ::fsync(file.fd) == 0;
        },
        error);
}

bool hasExtension(const std::string& path, const std::string& extension)
{
    const std::string name = fs::path(path).filename().string();
    if (name.size() <= extension.size() + 1 || name[name.size() - extension.size() - 1] != '.')
        return false;
    return name.compare(name.size() - extension.size(), extension.size(), extension) == 0;
}

std::string withExtension(std::string path, const std::string& extension)
{
    if (!path.empty() && fs::path(path).has_filename() && !hasExtension(path, extension))
        path += "." + extension;
    return path;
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
