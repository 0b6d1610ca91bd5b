// The import's file dialog, apart from the loaders so that these build
// without the desktop toolkit.
#include "app/file_dialog.h"
#include "config-files/import_config.h"

namespace Widget {

bool ImportConfig::handleFileLoader(bool binary, std::function<void(const std::string& path)> answer)
{
    const std::vector<Utility::FileSystem::FileFilter> filters = {
        binary ? Utility::FileSystem::FileFilter{"Binary files", "bin"}
               : Utility::FileSystem::FileFilter{"JSON files", "json"}};
    return Utility::FileSystem::fileOpenDialog("", filters, std::move(answer));
}

} // namespace Widget
