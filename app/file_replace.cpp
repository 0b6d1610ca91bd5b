#include "app/file_replace.h"

#include <fcntl.h>
#include <signal.h>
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

// Follows symbolic links to the file a save writes (which need not exist),
// one path component at a time: a link to a folder is judged as a link to
// the file is. False with errno set when a link cannot be read, may not be
// followed (EACCES, with `refused` naming it), a folder on the way is
// missing or the chain loops.
bool resolveTarget(const fs::path& path, fs::path& target, struct stat& status, bool& exists, fs::path& refused)
{
    std::vector<fs::path> rest; // components still to walk, the next one last
    const auto            push = [&rest](const fs::path& p) {
        std::vector<fs::path> parts;
        for (const fs::path& part : p.relative_path())
            if (!part.empty())
                parts.push_back(part);
        rest.insert(rest.end(), parts.rbegin(), parts.rend());
    };
    fs::path current = path.is_absolute() ? path.root_path() : fs::path();
    push(path);
    int hops = 0;
    while (!rest.empty())
    {
        const fs::path part = rest.back();
        rest.pop_back();
        if (part == ".")
            continue;
        if (part == "..")
        {
            // `current` holds no links, so its parent is the folder's own.
            if (current.empty() || current.filename() == "..")
                current /= "..";
            else if (current != current.root_path())
                current = current.parent_path();
            continue;
        }
        const fs::path next = current.empty() ? part : current / part;
        if (::lstat(next.c_str(), &status) != 0)
        {
            // A missing file is made; a missing folder fails where the
            // file beside the target is made.
            const int code = errno;
            exists = false;
            target = next;
            while (!rest.empty())
            {
                target /= rest.back();
                rest.pop_back();
            }
            errno = code;
            return code == ENOENT || code == ENOTDIR;
        }
        if (!S_ISLNK(status.st_mode))
        {
            current = next; // a file on the way fails as ENOTDIR at the next step
            continue;
        }
        if (!mayFollow(next, status))
        {
            refused = next;
            errno   = EACCES;
            return false;
        }
        if (++hops > 40)
        {
            errno = ELOOP;
            return false;
        }
        std::vector<char> link(PATH_MAX + 1);
        const ssize_t     n = ::readlink(next.c_str(), link.data(), link.size() - 1);
        if (n < 0)
            return false;
        const fs::path to(std::string(link.data(), size_t(n)));
        if (to.is_absolute())
            current = to.root_path();
        push(to);
    }
    // The path named a folder ("/", "a/.."): it is judged as one.
    target = current.empty() ? fs::path(".") : current;
    exists = ::stat(target.c_str(), &status) == 0;
    return exists;
}

bool refusedLink(std::string* error, const char* what, const fs::path& refused)
{
    if (error)
        *error = std::string("cannot ") + what + " through " + refused.string() +
                 ": a link of another user in a shared folder is not followed";
    errno = EACCES;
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

// A write beyond the file-size limit (ulimit -f) raises SIGXFSZ, whose
// default ends the program with the temporary file left behind. Ignored, the
// write fails with EFBIG like one on a full disk, and the save says so.
// A handler someone installed stays. Looked at on every save: one system
// call, and a default put back since is seen.
void letWritesBeyondTheSizeLimitFail()
{
    struct sigaction current {};
    if (::sigaction(SIGXFSZ, nullptr, &current) == 0 && current.sa_handler == SIG_DFL &&
        !(current.sa_flags & SA_SIGINFO))
        ::signal(SIGXFSZ, SIG_IGN);
}

// Where a write goes: the checks replaceFile describes, then either the
// target itself (a character device, `file.temporary` false) or a fresh
// file beside it. False with `error` set.
bool openForSave(const fs::path& path, NewFileMode mode, fs::path& target, SaveFile& file, std::string* error)
{
    letWritesBeyondTheSizeLimitFail();
    struct stat existing {};
    bool        exists = false;
    fs::path    refused;
    if (!resolveTarget(path, target, existing, exists, refused))
    {
        if (!refused.empty())
            return refusedLink(error, "save", refused);
        return failed(error, "cannot resolve", path, errno);
    }

    if (exists && S_ISDIR(existing.st_mode))
        return failed(error, "cannot save to", target, EISDIR);
    // A device cannot be renamed over: it is written as it is (a terminal,
    // /dev/null). A pipe or a disk is no place for a saved file.
    if (exists && S_ISCHR(existing.st_mode))
    {
        file = SaveFile{target.string(), ::open(target.c_str(), O_WRONLY | O_CLOEXEC), false};
        return file.fd >= 0 || failed(error, "cannot open", target, errno);
    }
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
    file = SaveFile{name, fd, true};
    return true;
}

// Every byte of the file at `from` (no link: it was resolved) onto `to`.
// False with errno set.
bool copyContents(const fs::path& from, int to)
{
    const int in = ::open(from.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
    if (in < 0)
        return false;
    std::vector<char> buffer(size_t(1) << 20);
    bool              good = true;
    for (;;)
    {
        const ssize_t n = ::read(in, buffer.data(), buffer.size());
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
        {
            good = n == 0;
            break;
        }
        for (ssize_t done = 0; good && done < n;)
        {
            const ssize_t w = ::write(to, buffer.data() + done, size_t(n - done));
            if (w < 0 && errno == EINTR)
                continue;
            if (w == 0)
                errno = ENOSPC;
            good = w > 0;
            done += good ? w : 0;
        }
        if (!good)
            break;
    }
    const int code = errno;
    ::close(in);
    errno = code;
    return good;
}

bool save(const fs::path& path, NewFileMode mode, const std::function<bool(const SaveFile&)>& write,
          std::string* error, bool keepOld)
{
    fs::path target;
    SaveFile file;
    if (!openForSave(path, mode, target, file, error))
        return false;
    std::error_code missing;
    const bool      copy    = keepOld && file.temporary && fs::exists(target, missing);
    const bool      written = (!copy || copyContents(target, file.fd)) && write(file);
    int        code    = errno;
    const bool closed  = ::close(file.fd) == 0 || (!file.temporary && errno == EINTR);
    if (written && !closed)
        code = errno;
    if (!written || !closed)
    {
        if (file.temporary)
            ::unlink(file.name.c_str());
        return failed(error, "cannot write", target, code);
    }
    if (file.temporary && ::rename(file.name.c_str(), target.c_str()) != 0)
    {
        code = errno;
        ::unlink(file.name.c_str());
        return failed(error, "cannot replace", target, code);
    }
    return true;
}

} // namespace

bool replaceFile(const fs::path& path, NewFileMode mode, const std::function<bool(const SaveFile&)>& write,
                 std::string* error)
{
    return save(path, mode, write, error, false);
}

bool appendFile(const fs::path& path, NewFileMode mode, const std::function<bool(const SaveFile&)>& write,
                std::string* error)
{
    return save(path, mode, write, error, true);
}

bool makeFolder(const fs::path& path, bool& existed, std::string* error)
{
    existed = false;
    fs::path    target, refused;
    struct stat status {};
    bool        exists = false;
    if (!resolveTarget(path, target, status, exists, refused))
    {
        if (!refused.empty())
            return refusedLink(error, "make a folder", refused);
        return failed(error, "cannot make the folder", path, errno);
    }
    // mkdir follows no link in the last place; one made there since the
    // look is not accepted as the folder.
    if (!exists && ::mkdir(target.c_str(), 0777) == 0)
        return true;
    if (!exists && (errno != EEXIST || ::lstat(target.c_str(), &status) != 0))
        return failed(error, "cannot make the folder", target, errno);
    if (!S_ISDIR(status.st_mode))
        return failed(error, "cannot make the folder", target, ENOTDIR);
    existed = true;
    return true;
}

bool makeFolders(const fs::path& path, std::string* error)
{
    fs::path upTo;
    for (const fs::path& part : path)
    {
        upTo /= part;
        bool existed = false;
        if (!part.empty() && !makeFolder(upTo, existed, error))
            return false;
    }
    return true;
}

namespace {

// The folder of `path` after every link on its way, judged as a save's;
// the last component itself is not followed.
bool resolveFolderOf(const fs::path& path, fs::path& resolved, std::string* error, const char* what)
{
    const fs::path folder = path.has_parent_path() ? path.parent_path() : fs::path(".");
    fs::path       target, refused;
    struct stat    status {};
    bool           exists = false;
    if (!resolveTarget(folder, target, status, exists, refused))
    {
        if (!refused.empty())
            return refusedLink(error, what, refused);
        return failed(error, std::string("cannot ") + what, path, errno);
    }
    if (!S_ISDIR(status.st_mode))
        return failed(error, std::string("cannot ") + what, path, ENOTDIR);
    resolved = target / path.filename();
    return true;
}

} // namespace

bool renameEntry(const fs::path& from, const fs::path& to, std::string* error)
{
    fs::path source, destination;
    if (!resolveFolderOf(from, source, error, "rename") || !resolveFolderOf(to, destination, error, "rename"))
        return false;
    if (::rename(source.c_str(), destination.c_str()) != 0)
        return failed(error, "cannot rename", from, errno);
    return true;
}

bool openStream(const SaveFile& file, std::ofstream& stream, std::ios::openmode mode)
{
    stream.open(file.name, mode | std::ios::out);
    return stream.good();
}

StreamingFile::~StreamingFile()
{
    if (m_temporary)
        abandon();
    else
        close();
}

bool StreamingFile::open(const fs::path& path, NewFileMode mode, std::string* error)
{
    abandon();
    fs::path target;
    SaveFile file;
    if (!openForSave(path, mode, target, file, error))
        return false;
    m_fd        = file.fd;
    m_temporary = file.temporary;
    m_name      = file.name;
    m_target    = target.string();
    return true;
}

bool StreamingFile::write(const void* data, size_t length)
{
    const char* bytes = static_cast<const char*>(data);
    while (length > 0)
    {
        if (m_fd < 0)
        {
            errno = EBADF;
            return false;
        }
        const ssize_t n = ::write(m_fd, bytes, length);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
        {
            if (n == 0)
                errno = ENOSPC;
            return false;
        }
        bytes += n;
        length -= size_t(n);
    }
    return true;
}

bool StreamingFile::begin(std::string* error)
{
    if (m_fd < 0)
        return failed(error, "cannot write", m_target, EBADF);
    if (!m_temporary)
        return true;
    if (::rename(m_name.c_str(), m_target.c_str()) != 0)
    {
        const int code = errno;
        abandon();
        return failed(error, "cannot replace", m_target, code);
    }
    m_temporary = false;
    m_name      = m_target;
    return true;
}

bool StreamingFile::close()
{
    if (m_fd < 0)
        return true;
    const bool closed = ::close(m_fd) == 0 || errno == EINTR;
    m_fd              = -1;
    return closed;
}

void StreamingFile::abandon()
{
    if (m_fd >= 0)
        ::close(m_fd);
    m_fd = -1;
    if (m_temporary)
        ::unlink(m_name.c_str());
    m_temporary = false;
}

} // namespace Utility::FileSystem
