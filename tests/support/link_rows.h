// The link rows every door that writes a file must pass, whatever it writes:
// the user's own links are followed (a dangling one gets its target made);
// as root, links of another user in a sticky world-writable folder are not,
// to a file, to nothing or to a folder, and what they name stays as it was.
#pragma once

#include "support/root_rows.h"
#include "support/temp_dir.h"

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

namespace tltest {

namespace linkrows {

struct Row
{
    const char* what;
    std::string link;   // made by the user or, when `others`, given to another, pointing at `to`
    std::string to;
    std::string below;  // the door is given the link and this below it
    std::string lands;  // what a followed link writes or makes
    bool        others; // another user's link: needs root, is not followed
};

// A sticky folder everyone may write in, as /tmp is.
inline std::string stickyFolder(const TempDir& dir, const std::string& name)
{
    const std::string shared = dir.file(name);
    std::filesystem::create_directory(shared);
    ::chmod(shared.c_str(), 01777);
    return shared;
}

// Each row (another user's only as root): `reset()` puts back what the links
// name, the link is made, `door` goes through it and `judge(row, said)` gives
// the row's faults, beside a link given away in vain or replaced by the door.
inline std::vector<std::string> run(const std::vector<Row>& rows, const std::function<void()>& reset,
                                    const std::function<bool(const std::string&)>& door,
                                    const std::function<void(const Row&, bool, std::vector<std::string>&)>& judge)
{
    namespace fs = std::filesystem;
    std::vector<std::string> faults;
    for (const Row& row : rows)
    {
        if (row.others && !rootRow(row.what))
            continue;
        reset();
        fs::create_symlink(row.to, row.link);
        if (row.others && ::lchown(row.link.c_str(), 65534, 65534) != 0)
            faults.push_back(std::string(row.what) + ": cannot give the link away");
        judge(row, door(row.link + row.below), faults);
        if (!fs::is_symlink(fs::symlink_status(row.link)))
            faults.push_back(std::string(row.what) + ": the link itself was replaced");
        fs::remove(row.link);
    }
    return faults;
}

} // namespace linkrows

// `write(path)` writes through the door; true when it says it wrote. `old`
// is what the file a link names holds before each row (a door may treat an
// empty and a filled file differently). The faults found, one line each.
inline std::vector<std::string> linkRowFaults(const TempDir& dir, const std::function<bool(const std::string&)>& write,
                                              const std::string& old = "old")
{
    namespace fs = std::filesystem;
    const auto text = [](const std::string& path) {
        std::ifstream     in(path, std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    };
    const std::string victim = dir.file("victim");
    const std::string shared = linkrows::stickyFolder(dir, "shared");
    return linkrows::run(
        {
            {"the user's own link", dir.file("own"), victim, "", victim, false},
            {"the user's own dangling link", dir.file("own-dangling"), dir.file("made-own"), "", dir.file("made-own"),
             false},
            {"another user's link in a sticky folder", shared + "/theirs", victim, "", victim, true},
            {"another user's dangling link in a sticky folder", shared + "/dangling", dir.file("made"), "",
             dir.file("made"), true},
            {"another user's link to the user's folder", shared + "/folder", dir.path(), "/victim", victim, true},
        },
        [&] { std::ofstream(victim, std::ios::binary | std::ios::trunc) << old; }, write,
        [&](const linkrows::Row& row, bool wrote, std::vector<std::string>& faults) {
            const std::string now = text(row.lands);
            if (row.others && (wrote || text(victim) != old || fs::exists(dir.file("made"))))
                faults.push_back(std::string(row.what) + ": written through, or said it wrote");
            if (!row.others && (!wrote || now.empty() || now == old))
                faults.push_back(std::string(row.what) + ": not followed to " + row.lands);
        });
}

// The same rows for a door that makes a folder: `make(path)` makes the
// folder at `path` (an existing one is accepted); true when it says it did.
// The user's own links are followed (a dangling one gets its folder made);
// as root, another user's link in a sticky folder to the user's folder or to
// nothing is not, and no folder appears where it points.
inline std::vector<std::string> folderLinkRowFaults(const TempDir& dir,
                                                    const std::function<bool(const std::string&)>& make)
{
    namespace fs = std::filesystem;
    const std::string victim = dir.file("victim-folder");
    const std::string shared = linkrows::stickyFolder(dir, "shared-folders");
    return linkrows::run(
        {
            {"the user's own link to a folder", dir.file("own-folder"), victim, "/run", victim + "/run", false},
            {"the user's own dangling link", dir.file("own-dangling-folder"), dir.file("made-own-folder"), "",
             dir.file("made-own-folder"), false},
            {"another user's link to the user's folder", shared + "/theirs", victim, "", victim, true},
            {"a folder below another user's link to the user's folder", shared + "/theirs", victim, "/run",
             victim + "/run", true},
            {"another user's dangling link in a sticky folder", shared + "/dangling", dir.file("made-folder"), "",
             dir.file("made-folder"), true},
        },
        [&] {
            fs::remove_all(victim);
            fs::create_directory(victim);
        },
        make,
        [&](const linkrows::Row& row, bool made, std::vector<std::string>& faults) {
            if (row.others && (made || !fs::is_empty(victim) || fs::exists(dir.file("made-folder"))))
                faults.push_back(std::string(row.what) + ": made through, or said it was made");
            if (!row.others && (!made || !fs::is_directory(fs::symlink_status(row.lands))))
                faults.push_back(std::string(row.what) + ": not followed to " + row.lands);
        });
}

} // namespace tltest
