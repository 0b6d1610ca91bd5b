#include "app/file_replace.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <climits>
#include <cstring>
#include <vector>

namespace Utility::FileSystem {

namespace fs = std::filesystem;

namespace {

bool failed(std::string* error, const std::string& what, const fs::path& path, int code)
{
    if (error)
        *error = what + " " + path.string() + ": " + std::strerror(code);
    errno = code;
    return false;
}

// Whether the kernel's protected-symlink rule lets the user follow the link
// at `link`: not a link of another user in a sticky world-writable folder,
// unless the folder's owner owns the link too. Another user's link there may
// point anywhere the user can write.
bool mayFollow(const fs::path& link, const struct stat& linkStatus)
{
    const fs::path folder = link.has_parent_path() ? link.parent_path() : fs::path(".");
    struct stat    folderStatus {};
    if (::stat(folder.c_str(), &folderStatus) != 0)
        return false;
    const bool shared = (folderStatus.st_mode & S_ISVTX) && (folderStatus.st_mode & S_IWOTH);
    return !shared || linkStatus.st_uid == ::geteuid() || linkStatus.st_uid == folderStatus.st_uid;
}

// Follows symbolic links to the file a save writes (which need not exist).
// False with errno set when a link cannot be read, may not be followed
// (EACCES, with `refused` naming it) or the chain loops.
bool resolveTarget(const fs::path& path, fs::path& target, struct stat& status, bool& exists, fs::path& refused)
{
    target = path;
    for (int hop = 0; hop < 40; ++hop)
    {
        if (::lstat(target.c_str(), &status) != 0)
        {
            exists = false;
            return errno == ENOENT || errno == ENOTDIR;
        }
        if (!S_ISLNK(status.st_mode))
        {
            exists = true;
            return true;
        }
        if (!mayFollow(target, status))
        {
            refused = target;
            errno   = EACCES;
            return false;
        }
        std::vector<char> link(PATH_MAX + 1);
        const ssize_t     n = ::readlink(target.c_str(), link.data(), link.size() - 1);
        if (n < 0)
            return false;
        const fs::path next(std::string(link.data(), size_t(n)));
        target = next.is_absolute() ? next : target.parent_path() / next;
    }
    errno = ELOOP;
    return false;
}

// A fresh file beside the target; its mode is the target's own or that of a
// new file. -1 with errno set when none could be made.
int createTemporaryBeside(const fs::path& target, const struct stat* existing, NewFileMode mode, std::string& name)
{
    static std::atomic<unsigned> counter{0};
    const fs::path folder = target.has_parent_path() ? target.parent_path() : fs::path(".");
    const mode_t   create = (existing || mode != NewFileMode::Default) ? 0600 : 0666;
    for (int attempt = 0; attempt < 100; ++attempt)
    {
        name = (folder / ("." + target.filename().string() + ".saving-" + std::to_string(::getpid()) + "-" +
                          std::to_string(counter++)))
                   .string();
        const int fd = ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, create);
        if (fd < 0)
        {
            if (errno == EEXIST)
                continue;
            return -1;
        }
        if (!existing)
            return fd;
        // Root saving over a user's file leaves it the user's. The owner goes
        // first: a change of owner clears set-id bits.
        if (::geteuid() == 0 && ::fchown(fd, existing->st_uid, existing->st_gid) != 0)
        {
            // A file system without owners keeps the file root's; the save
            // itself goes on.
        }
        if (mode == NewFileMode::OwnSettings || ::fchmod(fd, existing->st_mode & 07777) == 0)
            return fd;
        const int saved = errno;
        ::close(fd);
        ::unlink(name.c_str());
        errno = saved;
        return -1;
    }
    errno = EEXIST;
    return -1;
}

bool writeInPlace(const fs::path& target, const std::function<bool(const SaveFile&)>& write, std::string* error)
{
    const int fd = ::open(target.c_str(), O_WRONLY | O_CLOEXEC);
    if (fd < 0)
        return failed(error, "cannot open", target, errno);
    const bool written = write(SaveFile{target.string(), fd, false});
    const int  code    = errno;
    const bool closed  = ::close(fd) == 0 || errno == EINTR;
    if (!written || !closed)
        return failed(error, "cannot write", target, written ? errno : code);
    return true;
}

} // namespace

bool replaceFile(const fs::path& path, NewFileMode mode, const std::function<bool(const SaveFile&)>& write,
                 std::string* error)
{
    fs::path    target;
    struct stat existing {};
    bool        exists = false;
    fs::path    refused;
    if (!resolveTarget(path, target, existing, exists, refused))
    {
        if (!refused.empty())
        {
            if (error)
                *error = "cannot save through " + refused.string() +
                         ": a link of another user in a shared folder is not followed";
            errno = EACCES;
            return false;
        }
        return failed(error, "cannot resolve", path, errno);
    }

    if (exists && S_ISDIR(existing.st_mode))
        return failed(error, "cannot save to", target, EISDIR);
    // A device cannot be renamed over: it is written as it is (a terminal,
    // /dev/null). A pipe or a disk is no place for a saved file.
    if (exists && S_ISCHR(existing.st_mode))
        return writeInPlace(target, write, error);
    if (exists && !S_ISREG(existing.st_mode))
    {
        if (error)
            *error = "cannot save to " + target.string() + ": not a regular file";
        errno = EINVAL;
        return false;
    }
    if (exists)
    {
        // A file the user may not write is not replaced behind its back.
        const int fd = ::open(target.c_str(), O_WRONLY | O_CLOEXEC);
        if (fd < 0)
            return failed(error, "cannot open", target, errno);
        ::close(fd);
    }

    std::string name;
    const int   fd = createTemporaryBeside(target, exists ? &existing : nullptr, mode, name);
    // Writing in place would leave a cut-off file behind a failed write, so
    // a folder that takes no new files takes no save.
    if (fd < 0)
        return failed(error, "cannot create a file beside", target, errno);
    const bool written = write(SaveFile{name, fd, true});
    int        code    = errno;
    const bool closed  = ::close(fd) == 0;
    if (written && !closed)
        code = errno;
    if (!written || !closed)
    {
        ::unlink(name.c_str());
        return failed(error, "cannot write", target, code);
    }
    if (::rename(name.c_str(), target.c_str()) != 0)
    {
        code = errno;
        ::unlink(name.c_str());
        return failed(error, "cannot replace", target, code);
    }
    return true;
}

} // namespace Utility::FileSystem
