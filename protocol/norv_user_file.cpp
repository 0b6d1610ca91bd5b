/*
 * Opens files and devices by path and reports each refusal as an errno value or a negative code of
 * its own. User files are opened first and then judged through the descriptor, which the stdio and
 * ifstream variants build on. Devices take another route: the path is walked part by part, each
 * link is judged before it is followed, and only the resulting path is opened.
 */
#include "protocol/norv_user_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstring>
#include <string>
#include <vector>

namespace norv {
namespace C {

int norv_user_file_open(const char* path, int* error)
{
    int  unused = 0;
    // Binding to a local when error is null lets the code below set and test the reason without
    // null checks.
    int& why    = error ? *error : unused;
    why         = 0;
    if(!path)
    {
        why = ENOENT;
        return -1;
    }
    int fd;
    // O_NONBLOCK makes a read-only open of a FIFO return at once, and O_NOCTTY keeps a terminal
    // from becoming the controlling one. A signal may interrupt the open, hence the retry on
    // EINTR.
    do
        fd = ::open(path, O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    while(fd < 0 && errno == EINTR);
    if(fd < 0)
    {
        why = errno;
        return -1;
    }
    // Asking the descriptor rather than the path judges the very file that was opened, even if the
    // path has since been replaced.
    struct stat status {};
    if(::fstat(fd, &status) != 0)
        why = errno;
    else if(S_ISDIR(status.st_mode))
        why = NORV_USER_FILE_FOLDER;
    else if(!S_ISREG(status.st_mode))
        why = NORV_USER_FILE_NOT_REGULAR;
    else
    {
        // Non-blocking mode was needed only for the open; the other status flags are kept.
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

namespace {

// Whether the link at `link` may be followed: not another user's link in a
// sticky folder others may write, unless the folder's owner owns it too.
bool mayFollow(const std::string& link, const struct stat& linkStatus)
{
    // The folder part: "tty" gives ".", "/tty" gives "/" and "/dev/tty" gives "/dev".
    const size_t      slash  = link.rfind('/');
    const std::string folder = slash == std::string::npos ? "." : slash == 0 ? "/" : link.substr(0, slash);
    struct stat       folderStatus {};
    if(::stat(folder.c_str(), &folderStatus) != 0)
        return false;
    // In a root-owned folder of mode 1777, a link owned by root or by the effective user passes
    // and one of a third user does not. Without both bits the owner does not matter.
    const bool shared = (folderStatus.st_mode & S_ISVTX) && (folderStatus.st_mode & S_IWOTH);
    return !shared || linkStatus.st_uid == ::geteuid() || linkStatus.st_uid == folderStatus.st_uid;
}

// Appends the parts in reverse, so that back() of `rest` is the next one to walk: "/a//b" adds
// "b", then "a". Empty parts are dropped.
void pushParts(const std::string& path, std::vector<std::string>& rest)
{
    std::vector<std::string> parts;
    for(size_t at = 0; at <= path.size();)
    {
        const size_t end = std::min(path.find('/', at), path.size());
        if(end > at)
            parts.push_back(path.substr(at, end - at));
        at = end + 1;
    }
    rest.insert(rest.end(), parts.rbegin(), parts.rend());
}

// The path with every link followed that may be; false and `why` set when
// one may not, or the links loop.
bool resolveLinks(const std::string& path, std::string& target, int& why)
{
    std::vector<std::string> rest;
    // `current` is the prefix already resolved, empty for a relative path's start; `rest` is a
    // stack of parts still to walk.
    std::string              current = path[0] == '/' ? "/" : "";
    pushParts(path, rest);
    for(int hops = 0; !rest.empty();)
    {
        const std::string part = rest.back();
        rest.pop_back();
        if(part == ".")
            continue;
        if(part == "..")
        {
            // `current` holds no links, so its parent is the folder's own.
            const size_t slash = current.rfind('/');
            // Leading ".." parts of a relative path cannot be cancelled, so they pile up: ""
            // becomes "..", then "../..". Otherwise the last part goes: "a/b" becomes "a", "/dev"
            // becomes "/", and "/" stays.
            if(current.empty() || current == ".." || (current.size() > 2 && current.compare(current.size() - 3, 3, "/..") == 0))
                current += current.empty() ? ".." : "/..";
            else if(current != "/")
                current = slash == 0 ? "/" : slash == std::string::npos ? "" : current.substr(0, slash);
            continue;
        }
        const std::string next = current.empty() ? part : current == "/" ? "/" + part : current + "/" + part;
        struct stat       status {};
        if(::lstat(next.c_str(), &status) != 0 || !S_ISLNK(status.st_mode))
        {
            current = next; // a missing one fails in the open, with its own reason
            continue;
        }
        if(!mayFollow(next, status))
        {
            why = NORV_USER_FILE_LINK;
            return false;
        }
        // Forty links may be followed; the 41st ends the walk, so a loop of links terminates.
        if(++hops > 40)
        {
            why = ELOOP;
            return false;
        }
        char          link[PATH_MAX + 1];
        const ssize_t n = ::readlink(next.c_str(), link, PATH_MAX);
        if(n < 0)
        {
            why = errno;
            return false;
        }
        // readlink adds no terminating null, so the length comes from its return value.
        const std::string to(link, size_t(n));
        // A relative target continues from the link's own folder, which `current` still names
        // because the link's part was never added; an absolute one restarts at the root.
        if(!to.empty() && to[0] == '/')
            current = "/";
        pushParts(to, rest);
    }
    target = current.empty() ? "." : current;
    return true;
}

} // namespace

int norv_device_open(const char* path, int flags, int* error)
{
    int  unused = 0;
    int& why    = error ? *error : unused;
    why         = 0;
    std::string target;
    if(!path || !*path)
        why = ENOENT;
    if(why != 0 || !resolveLinks(path, target, why))
        return -1;
    int fd;
    // The links are already resolved, so O_NOFOLLOW only bites if the last part has become a link
    // since; the open then fails.
    do
        fd = ::open(target.c_str(), flags | O_NOFOLLOW);
    while(fd < 0 && errno == EINTR);
    if(fd < 0)
        why = errno;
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
        // Saved before close, which may change errno.
        if(error)
            *error = errno;
        ::close(fd);
    }
    return file;
}

// The module's own codes are negative and errno values positive, so the two cannot collide.
const char* norv_user_file_error_text(int error)
{
    switch(error)
    {
    case NORV_USER_FILE_FOLDER: return "it is a folder";
    case NORV_USER_FILE_NOT_REGULAR: return "it is not a regular file";
    case NORV_USER_FILE_LINK: return "it is reached through another user's link in a shared folder";
    default: return std::strerror(error);
    }
}

} // namespace C

bool openUserFile(std::ifstream& stream, const std::string& path, int* error)
{
    // Opening an ifstream that is already open fails, so any earlier file is let go first.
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
