// The filesystem library's calls that make, copy, move and remove.
#include <filesystem>

// Hands one error code to every call, so a refused operation does not throw; each call overwrites
// it, and the result tells only how resize_file ended.
bool doorFilesystem(const std::filesystem::path& p)
{
    namespace fs = std::filesystem;
    std::error_code ec;
    fs::copy(p, p / "copy", ec);
    fs::copy_file(p, p / "file", ec);
    fs::create_directory(p / "folder", ec);
    fs::create_directories(p / "folders", ec);
    fs::create_symlink(p, p / "link", ec);
    fs::create_hard_link(p, p / "hard", ec);
    fs::rename(p, p / "moved", ec);
    fs::remove_all(p / "moved", ec);
    fs::resize_file(p / "file", 0, ec);
    return !ec;
}
