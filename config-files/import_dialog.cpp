// The import's file dialog, apart from the loaders so that these build
// without the desktop toolkit.
#include "app/backend/file_dialog.h"
#include "config-files/import_config.h"

namespace Widget {

bool ImportConfig::handleFileLoader(FileDetails& details, bool binary)
{
    const std::vector<Utility::FileSystem::FileFilter> filters = {
        binary ? Utility::FileSystem::FileFilter{"Binary files", "bin"}
               : Utility::FileSystem::FileFilter{"JSON files", "json"}};
    std::string path;
    if (!Utility::FileSystem::fileOpenDialog(path, "", filters) || path.empty())
        return false;
    return loadChosenFile(path, details);
}

} // namespace Widget
