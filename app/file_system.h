// Where the program's files live, and the one way files are replaced.
#pragma once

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

// Writes `contents` to a temporary file beside `path` and renames it over
// `path`, so that a reader never sees a half-written file. `mode` is the
// permission of the new file. False (and `error` set) on any failure; the old
// file is then untouched.
bool writeFileAtomically(const std::filesystem::path& path, const std::string& contents, unsigned mode,
                         std::string* error = nullptr);

// Reads a whole file. False when it cannot be opened or read.
bool readFile(const std::filesystem::path& path, std::string& contents);

} // namespace Utility::FileSystem
