// Native open and save dialogs (GTK 3). They run modally on the calling
// thread, which must be the frame thread, after Backend has initialised GTK.
#pragma once

#include <string>
#include <utility>
#include <vector>

namespace Utility::FileSystem {

// A filter: display name and a comma-separated extension list without dots
// ("json,bin"); "*" or an empty list accepts every file.
using FileFilter = std::pair<std::string, std::string>;

// True with `path` set when the user chose a file; false when cancelled or
// when no dialog could be shown (then `path` is unchanged). `defaultPath`
// is a folder or a file whose folder the dialog opens in ("" for none).
bool fileOpenDialog(std::string& path, const std::string& defaultPath, const std::vector<FileFilter>& filters);

// The same for saving: no default folder, `defaultName` pre-filled, and the
// user is asked before an existing file is overwritten.
bool fileSaveDialog(std::string& path, const std::string& defaultName, const std::vector<FileFilter>& filters);

// Glob patterns of one filter's extension list: "json, BIN" gives
// {"*.[jJ][sS][oO][nN]", "*.[bB][iI][nN]"}; "*" or "" gives {"*"}.
std::vector<std::string> filterPatterns(const std::string& extensions);

// Whether GTK is initialised (dialogs refuse to run otherwise).
bool fileDialogsAvailable();
// Called by the backend once GTK is up, and at shutdown.
void setFileDialogsAvailable(bool available);

} // namespace Utility::FileSystem
