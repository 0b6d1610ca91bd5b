/*
 * Finds the program's folders, decides whether a file may be loaded as code, and reads and writes
 * whole files. The folder functions build on one override guarded by a mutex, with the running
 * executable's folder as the fallback. Data files pass the ownership check first and are then read
 * under a size limit. Writes go through replaceFile, which hands back the open file to fill.
 * Failures come back as false or an empty path.
 */
#include "app/file_system.h"

#include "protocol/norv_user_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <mutex>
#include <sstream>

namespace Utility::FileSystem {

namespace fs = std::filesystem;

// An empty path means the link could not be read or was not absolute, and callers must test for
// it.
fs::path executableDirectory()
{
    std::error_code ec;
    const fs::path self = fs::read_symlink("/proc/self/exe", ec);
    if (ec || !self.is_absolute())
        return {};
    return self.parent_path();
}

namespace {

std::mutex g_programDirectoryLock;
fs::path   g_programDirectory; // empty: the executable's

} // namespace

fs::path programDirectory()
{
    {
        // The lock covers only the test and the copy returned; the fallback reads the link without
        // holding it.
        std::lock_guard<std::mutex> lock(g_programDirectoryLock);
        if (!g_programDirectory.empty())
            return g_programDirectory;
    }
    return executableDirectory();
}

// An empty folder removes the override, so programDirectory() falls back to the executable's
// again.
void setProgramDirectory(const fs::path& folder)
{
    std::lock_guard<std::mutex> lock(g_programDirectoryLock);
    g_programDirectory = folder;
}

fs::path applicationDataDirectory()
{
    // An unknown folder stays empty; appending to it would give the relative path "data", which
    // depends on the working directory.
    const fs::path folder = programDirectory();
    return folder.empty() ? folder : folder / "data";
}

namespace {

// Owned by the user or root, writable by neither group nor others (an
// ancestor folder may be a sticky one, such as /tmp: others cannot move the
// entries it holds of the user or root).
bool trustedEntry(const fs::path& path, const char* what, std::string* why, bool stickyWillDo = false)
{
    struct stat status {};
    if (::stat(path.c_str(), &status) != 0)
    {
        if (why)
            *why = std::string(what) + " " + path.string() + ": " + std::strerror(errno);
        return false;
    }
    const char* fault = nullptr;
    // Mode 01777 passes for an ancestor (stickyWillDo) but fails for the file's own folder; 0775
    // fails for both.
    if (status.st_uid != ::geteuid() && status.st_uid != 0)
        fault = "is owned by another user";
    else if ((status.st_mode & (S_IWGRP | S_IWOTH)) && !(stickyWillDo && (status.st_mode & S_ISVTX)))
        fault = "is writable by others";
    if (fault && why)
        *why = std::string(what) + " " + path.string() + " " + fault;
    return !fault;
}

} // namespace

bool mayLoadCode(const fs::path& file, std::string* why)
{
    std::error_code ec;
    const fs::path  real = fs::canonical(file, ec);
    if (ec)
    {
        if (why)
            *why = "cannot resolve " + file.string() + ": " + ec.message();
        return false;
    }
    // The folder as the caller named it, before links are resolved. For /opt/a/x linking to
    // /usr/lib/x, both /opt/a and /usr/lib are checked.
    const fs::path listedIn = fs::absolute(file, ec).parent_path();
    if (!trustedEntry(real, "the file", why) || !trustedEntry(real.parent_path(), "its folder", why) ||
        (listedIn != real.parent_path() && !trustedEntry(listedIn, "the folder", why)))
        return false;
    // Another user who may rename a folder above could swap the whole tree.
    for (fs::path above = real.parent_path(); above.has_relative_path();)
    {
        // For /a/b/x this checks /a, then /, where no relative part is left and the loop ends.
        above = above.parent_path();
        if (!trustedEntry(above, "the folder above it", why, true))
            return false;
    }
    return true;
}

fs::path userConfigDirectory()
{
    const char* home = std::getenv("HOME");
    if (!home || !*home)
        return {};
    return fs::path(home) / ".config" / "Velmora" / "Tesselink";
}

bool writeFileAtomically(const fs::path& path, const std::string& contents, NewFileMode mode, std::string* error)
{
    // write may take only part of the data, so the loop goes on from where it stopped. A device
    // written in place skips fsync, which many of them refuse with EINVAL.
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
    // Something must stand before the dot: for "json", "a.json" matches and ".json" does not. The
    // size test also keeps the index from wrapping below zero. Case matters.
    if (name.size() <= extension.size() + 1 || name[name.size() - extension.size() - 1] != '.')
        return false;
    return name.compare(name.size() - extension.size(), extension.size(), extension) == 0;
}

std::string withExtension(std::string path, const std::string& extension)
{
    // Another extension is kept, not replaced: "shot.png" with "json" becomes "shot.png.json". A
    // path ending in a slash is left alone.
    if (!path.empty() && fs::path(path).has_filename() && !hasExtension(path, extension))
        path += "." + extension;
    return path;
}

bool readFile(const fs::path& path, std::string& contents)
{
    std::ifstream in;
    if (!norv::openUserFile(in, path.string()))
        return false;
    std::ostringstream ss;
    // An empty file sets failbit on `ss`, which is not tested, so it still counts as read.
    ss << in.rdbuf();
    if (in.bad())
        return false;
    contents = ss.str();
    return true;
}

bool readDataFile(const fs::path& path, std::string& contents, uint64_t maxBytes, std::string* why)
{
    std::string reason;
    if (!mayLoadCode(path, &reason))
    {
        if (why)
            *why = "cannot use " + path.string() + ": " + reason;
        return false;
    }
    if (!readRegularFile(path, contents, maxBytes, &reason))
    {
        if (why)
            *why = "cannot read " + path.string() + ": " + reason;
        return false;
    }
    return true;
}

bool readRegularFile(const fs::path& path, std::string& contents, uint64_t maxBytes, std::string* why,
                     struct stat* status)
{
    const auto fail = [&](const std::string& reason) {
        if (why)
            *why = reason;
        return false;
    };
    int       error = 0;
    const int fd    = norv::C::norv_user_file_open(path.c_str(), &error);
    if (fd < 0)
        return fail(norv::C::norv_user_file_error_text(error));
    struct Closer
    {
        int fd;
        ~Closer() { ::close(fd); }
    } closer{fd};
    struct stat own {};
    // Asked of the descriptor, not the path, so the size belongs to the file being read even if
    // the name now leads elsewhere.
    if (::fstat(fd, &own) != 0)
        return fail(std::strerror(errno));
    // Filled before the size test, so a caller has it even when the file is refused as too large.
    if (status)
        *status = own;
    if (uint64_t(own.st_size) > maxBytes)
        return fail("larger than " + std::to_string(maxBytes) + " bytes");
    // One byte more than allowed tells a file that grew while read.
    std::string text(size_t(own.st_size) + 1, '\0');
    size_t      got = 0;
    while (got < text.size())
    {
        const ssize_t n = ::read(fd, text.data() + got, text.size() - got);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return fail(std::strerror(errno));
        if (n == 0)
            break;
        got += size_t(n);
        if (got > maxBytes)
            return fail("larger than " + std::to_string(maxBytes) + " bytes");
        // With 10 bytes reported and a limit of 100, the buffer goes 11, 22, 44, 88, 101. The
        // limit test above comes first, so each resize really grows it.
        if (got == text.size())
            text.resize(std::min<uint64_t>(maxBytes + 1, text.size() * 2));
    }
    text.resize(got);
    // `contents` changes only here, so a failed read leaves the caller's string as it was.
    contents = std::move(text);
    return true;
}

} // namespace Utility::FileSystem
