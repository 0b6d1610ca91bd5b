// Replacing a file's contents in one step. The program's writers and the
// recording model's save share it; the simulation libraries compile the
// model too, so this needs nothing but the C++ and POSIX libraries.
#pragma once

#include <cstddef>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

namespace Utility::FileSystem {

// Mode of a file the save creates (an existing file keeps its own).
enum class NewFileMode
{
    Default,     // 0666 less the umask
    Private,     // 0600: the file can hold keys or access codes
    OwnSettings, // 0600 even over an existing file: the program's own file of keys
};

// The file the contents go to: a fresh temporary file beside the target,
// renamed over it once the contents are complete, or the target itself
// when it is a character device such as /dev/null. `fd` is open for writing.
struct SaveFile
{
    std::string name;
    int         fd        = -1;
    bool        temporary = false;
};

// Writes through `write` and returns false with `error` naming the path and
// the reason when anything fails; the old file is then untouched.
//   - A symbolic link is followed to its target (also a dangling one, whose
//     target is created): the link itself stays. As the kernel's protected
//     links rule does, a link in a sticky world-writable folder (/tmp) is
//     followed only when the user or the folder's owner owns it; this holds
//     for every component of the path, a link to a folder too.
//   - Where no file can be made beside the target (a folder the user may
//     not write), the save is refused: a file is never cut and rewritten in
//     place.
//   - An existing file keeps its mode (OwnSettings: 0600) and, for root, its
//     owner; a file the user may not write is refused.
//   - A character device is written in place; folders, pipes, sockets and
//     block devices are refused.
//   - A write beyond the file-size limit fails as on a full disk (EFBIG):
//     each save makes the program ignore SIGXFSZ unless it handles it.
// The folder must exist. `write` returns false on a failed write with errno
// set; it need not close `fd`.
bool replaceFile(const std::filesystem::path& path, NewFileMode mode,
                 const std::function<bool(const SaveFile& file)>& write, std::string* error = nullptr);

// As replaceFile, but the fresh file starts as a copy of the target (when
// there is one) and `write` adds to its end: a failed or cut-off append
// leaves the old file whole, and the new contents appear in one step.
bool appendFile(const std::filesystem::path& path, NewFileMode mode,
                const std::function<bool(const SaveFile& file)>& write, std::string* error = nullptr);

// Makes the folder at `path` (mode 0777 less the umask) through the link
// rule of replaceFile: every component judged, a link of another user in a
// sticky world-writable folder not followed, a dangling link of one's own
// followed to the folder it names, which is made. An existing folder is
// accepted with `existed` set; anything else in the way fails. False with
// `error` naming the path and the reason and errno set.
bool makeFolder(const std::filesystem::path& path, bool& existed, std::string* error = nullptr);
// makeFolder for every component of `path` that is missing, the top first.
bool makeFolders(const std::filesystem::path& path, std::string* error = nullptr);

// Gives the entry `from` the name `to` (rename(2): a link moves, not what it
// names), both reached through the link rule of replaceFile for the folders
// on their way. False with `error` naming the path and the reason, errno set.
bool renameEntry(const std::filesystem::path& from, const std::filesystem::path& to, std::string* error = nullptr);

// Opens `stream` for writing on the file of a save in progress (`mode` gets
// std::ios::out); the stream's buffer may be set before. False when it
// cannot be opened.
bool openStream(const SaveFile& file, std::ofstream& stream, std::ios::openmode mode);

// A file written over time (a raw recording), through the same rules as
// replaceFile: links followed as there, a fresh file made beside the target.
// What must come first (a configuration image) is written to the fresh file;
// begin() then renames it over the target, so every byte after the start is
// already in the named file and stays there if the program dies. Until
// begin(), an existing file stays as it was: a start that fails leaves it
// untouched and removes the fresh file. A character device is written in
// place (begin() then renames nothing).
class StreamingFile
{
public:
    StreamingFile() = default;
    ~StreamingFile(); // abandon()s a file not begun, closes one begun
    StreamingFile(const StreamingFile&) = delete;
    StreamingFile& operator=(const StreamingFile&) = delete;

    // False with `error` set when the target is refused or no file can be made.
    bool open(const std::filesystem::path& path, NewFileMode mode, std::string* error = nullptr);
    // Every byte or false with errno set (a short write is retried).
    bool write(const void* data, size_t length);
    // Puts the file in the target's place. False with `error` set; the file
    // is then abandoned.
    bool begin(std::string* error = nullptr);
    // Closes the file; false when the last writes did not reach it.
    bool close();
    // Closes the file and, when it was not begun, removes it.
    void abandon();

    bool isOpen() const { return m_fd >= 0; }
    // The open file, for a caller that points other descriptors at it (dup2).
    int descriptor() const { return m_fd; }

private:
    int         m_fd = -1;
    bool        m_temporary = false;
    std::string m_name;   // the file written
    std::string m_target; // where it goes
};

} // namespace Utility::FileSystem
