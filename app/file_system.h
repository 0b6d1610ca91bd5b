// Where the program's files live, and the one way files are replaced.
#pragma once

#include "app/file_replace.h"

#include <filesystem>
#include <string>

namespace Utility::FileSystem {

// Folder of the running executable (or of the test binary).
std::filesystem::path executableDirectory();

// The folder "data" beside the executable: fonts, images, models, descriptors.
std::filesystem::path applicationDataDirectory();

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

} // namespace Utility::FileSystem
