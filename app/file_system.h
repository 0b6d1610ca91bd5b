// Where the program's files live, and the one way files are replaced.
#pragma once

#include "app/file_replace.h"

#include <sys/stat.h>

#include <cstdint>
#include <filesystem>
#include <string>

namespace Utility::FileSystem {

// Folder of the running executable (or of the test binary); empty when
// /proc/self/exe cannot be read. Never the working directory: code and data
// are loaded from here.
std::filesystem::path executableDirectory();

// The folder whose "Plugins" and "data" the program loads: the
// executable's, unless a program that is not the shipped executable (a test
// or benchmark of the build) named the build's with setProgramDirectory.
// Empty when unknown.
std::filesystem::path programDirectory();
// `folder` from now on, or the executable's again when empty. Code only,
// never from the environment: it decides what code is loaded.
void setProgramDirectory(const std::filesystem::path& folder);

// The folder "data" in the program's folder: fonts, images, models,
// descriptors. Empty when the program's folder is unknown.
std::filesystem::path applicationDataDirectory();

// Whether code in `file` may be loaded: the file (after its links), its
// folder and the folder it is listed in are owned by the user or root and
// writable by neither group nor others, and so is every folder above up to
// "/" (where a sticky folder such as /tmp will do). False with `why` naming
// what is not.
bool mayLoadCode(const std::filesystem::path& file, std::string* why = nullptr);

// The user configuration folder: $HOME/.config/Velmora/Tesselink. Empty when
// HOME is unset or empty (nothing is then read or written).
std::filesystem::path userConfigDirectory();

// Writes `contents` through replaceFile (file_replace.h): a temporary file
// beside the target, renamed over it, so that a reader never sees a
// half-written file; links, modes and devices as described there. False
// (and `error` set) on any failure; the old file is then untouched.
bool writeFileAtomically(const std::filesystem::path& path, const std::string& contents, NewFileMode mode,
                         std::string* error = nullptr);

// `path` with "." and `extension` appended unless its name already ends in
// it: every save adds its format's extension, and a dot inside a name (a
// serial number's) is no extension. Case-sensitive, as the import's choice
// of reader.
std::string withExtension(std::string path, const std::string& extension);

// Whether the file name of `path` ends in "." and `extension`.
bool hasExtension(const std::string& path, const std::string& extension);

// Reads a whole file. False when it cannot be opened or read.
bool readFile(const std::filesystem::path& path, std::string& contents);

// Reads a whole regular file of at most `maxBytes`, opened without blocking
// so that a FIFO never stalls the reader. False with `why` set ("it is a
// folder", "it is not a regular file", "larger than N bytes" or the
// system's reason). `status`,
// when given, gets the open file's status (owner, mode).
bool readRegularFile(const std::filesystem::path& path, std::string& contents, uint64_t maxBytes,
                     std::string* why = nullptr, struct stat* status = nullptr);

// Reads a file the program ships (a model, a diagram): it must pass
// mayLoadCode, since a folder others may write could swap it or put a FIFO
// in its place, and is then read as readRegularFile reads. False with `why`
// naming the file and the reason.
bool readDataFile(const std::filesystem::path& path, std::string& contents, uint64_t maxBytes,
                  std::string* why = nullptr);

} // namespace Utility::FileSystem
