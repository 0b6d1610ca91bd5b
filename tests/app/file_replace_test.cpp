// The one replacing writer: what a save does to the file it replaces (mode,
// links, devices, folders), and the extension every save adds.
#include "app/file_system.h"

#include "support/link_rows.h"
#include "support/privileges.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

namespace {

namespace fs = std::filesystem;
using Utility::FileSystem::NewFileMode;

std::string textOf(const std::string& path)
{
    std::ifstream     in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

mode_t modeOf(const std::string& path)
{
    struct stat s {};
    return ::lstat(path.c_str(), &s) == 0 ? s.st_mode : 0;
}

mode_t umaskNow()
{
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return mask;
}

// Each target as a user chose it; what is there after a save of "new".
TEST(FileReplace, SavesKeepModeLinksAndDevices)
{
    tltest::TempDir dir;
    ASSERT_TRUE(dir.ok());
    const auto put = [&](const std::string& name, const std::string& text, mode_t mode) {
        const std::string path = dir.file(name);
        std::ofstream(path) << text;
        ::chmod(path.c_str(), mode);
        return path;
    };
    const std::string secret = put("secret.json", "old", 0600);
    const std::string shared = put("shared.json", "old", 0664);
    const std::string target = put("target.json", "old", 0640);
    const std::string settings = put("settings.json", "old", 0644);
    fs::create_symlink("target.json", dir.file("link.json"));
    fs::create_symlink("link.json", dir.file("link-to-link.json"));
    fs::create_symlink("made-by-save.json", dir.file("dangling.json"));
    fs::create_symlink(dir.file("loop-b.json"), dir.file("loop-a.json"));
    fs::create_symlink(dir.file("loop-a.json"), dir.file("loop-b.json"));
    fs::create_directory(dir.file("folder.json"));
    ASSERT_EQ(::mkfifo(dir.file("pipe.json").c_str(), 0600), 0);

    struct Case
    {
        const char* what;
        std::string path;
        NewFileMode mode;
        bool        saved;
        std::string written;    // the file that must hold "new" afterwards
        mode_t      fileMode;   // its permission bits
        const char* errorStart; // of the error text when refused
    };
    const mode_t plain = 0666 & ~umaskNow();
    const Case   cases[] = {
        {"0600 file stays private", secret, NewFileMode::Default, true, secret, 0600, ""},
        {"0664 file stays shared", shared, NewFileMode::Private, true, shared, 0664, ""},
        {"the program's own settings become private", settings, NewFileMode::OwnSettings, true, settings, 0600, ""},
        {"new file that can hold keys", dir.file("new-private.json"), NewFileMode::Private, true,
         dir.file("new-private.json"), 0600, ""},
        {"new plain file", dir.file("new-plain.bin"), NewFileMode::Default, true, dir.file("new-plain.bin"), plain,
         ""},
        {"link", dir.file("link.json"), NewFileMode::Private, true, target, 0640, ""},
        {"link to a link", dir.file("link-to-link.json"), NewFileMode::Private, true, target, 0640, ""},
        {"dangling link", dir.file("dangling.json"), NewFileMode::Private, true, dir.file("made-by-save.json"), 0600,
         ""},
        {"link loop", dir.file("loop-a.json"), NewFileMode::Private, false, "", 0, "cannot resolve"},
        {"folder", dir.file("folder.json"), NewFileMode::Private, false, "", 0, "cannot save to"},
        {"pipe", dir.file("pipe.json"), NewFileMode::Private, false, "", 0, "cannot save to"},
        {"missing folder", dir.file("missing/x.json"), NewFileMode::Private, false, "", 0, "cannot create"},
        {"character device, written in place", "/dev/null", NewFileMode::Private, true, "", 0, ""},
        {"full device", "/dev/full", NewFileMode::Private, false, "", 0, "cannot write /dev/full"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        std::string error;
        EXPECT_EQ(Utility::FileSystem::writeFileAtomically(c.path, "new", c.mode, &error), c.saved) << error;
        if (!c.saved)
        {
            EXPECT_EQ(error.rfind(c.errorStart, 0), 0u) << error;
        }
        if (!c.written.empty())
        {
            EXPECT_EQ(textOf(c.written), "new");
            EXPECT_EQ(modeOf(c.written) & 07777, c.fileMode);
            EXPECT_TRUE(S_ISREG(modeOf(c.written)));
        }
    }
    // Links stay links; devices stay devices; nothing is left beside them.
    for (const char* link : {"link.json", "link-to-link.json", "dangling.json"})
        EXPECT_TRUE(S_ISLNK(modeOf(dir.file(link)))) << link;
    EXPECT_TRUE(S_ISCHR(modeOf("/dev/null")));
    EXPECT_TRUE(S_ISCHR(modeOf("/dev/full")));
    EXPECT_TRUE(S_ISFIFO(modeOf(dir.file("pipe.json"))));
    for (const auto& entry : fs::directory_iterator(dir.path()))
        EXPECT_EQ(entry.path().filename().string().find(".saving-"), std::string::npos) << entry.path();
}

// As an ordinary user: a file or folder the user may not write is refused
// and left as it was, also a writable file in a locked folder (a save in
// place would leave it cut off when the write fails).
TEST(FileReplace, PermissionsAreTheUsers)
{
    tltest::TempDir dir;
    ASSERT_TRUE(dir.ok());
    const std::string locked = dir.file("locked");
    fs::create_directory(locked);
    std::ofstream(locked + "/kept.json") << "old";
    ::chmod((locked + "/kept.json").c_str(), 0640);
    const std::string readOnly = dir.file("read-only.json");
    std::ofstream(readOnly) << "old";
    ::chmod(readOnly.c_str(), 0444);
    ::chmod(locked.c_str(), 0555);

    tltest::runWithoutFileCapabilities([&] {
        std::string error;
        EXPECT_FALSE(Utility::FileSystem::writeFileAtomically(readOnly, "new", NewFileMode::Private, &error));
        EXPECT_EQ(error, "cannot open " + readOnly + ": Permission denied");
        EXPECT_FALSE(
            Utility::FileSystem::writeFileAtomically(locked + "/new.json", "new", NewFileMode::Private, &error));
        EXPECT_EQ(error, "cannot create a file beside " + locked + "/new.json: Permission denied");
        EXPECT_FALSE(
            Utility::FileSystem::writeFileAtomically(locked + "/kept.json", "new", NewFileMode::Private, &error));
        EXPECT_EQ(error, "cannot create a file beside " + locked + "/kept.json: Permission denied");
    });
    ::chmod(locked.c_str(), 0755);
    EXPECT_EQ(textOf(readOnly), "old");
    EXPECT_FALSE(fs::exists(locked + "/new.json"));
    EXPECT_EQ(textOf(locked + "/kept.json"), "old");
    EXPECT_EQ(modeOf(locked + "/kept.json") & 07777, 0640u);
}

// Root saving over a user's file leaves it the user's.
TEST(FileReplace, RootKeepsTheOwnerAsRoot)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "needs root";
    tltest::TempDir dir;
    ASSERT_TRUE(dir.ok());
    const std::string path = dir.file("users.json");
    std::ofstream(path) << "old";
    ASSERT_EQ(::chown(path.c_str(), 4321, 4322), 0);
    ASSERT_TRUE(Utility::FileSystem::writeFileAtomically(path, "new", NewFileMode::Private));
    struct stat s {};
    ASSERT_EQ(::stat(path.c_str(), &s), 0);
    EXPECT_EQ(s.st_uid, 4321u);
    EXPECT_EQ(s.st_gid, 4322u);
}

// Links in a sticky world-writable folder, as the kernel's protected-link
// rule treats them: another user's link there is not followed, whatever it
// points at; the user's own and the folder owner's are. Making a link of
// another user takes root.
TEST(FileReplace, LinksOfOthersInStickyFoldersAsRoot)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "needs root";
    tltest::TempDir dir;
    ASSERT_TRUE(dir.ok());
    const uid_t nobody = 65534;
    const std::string shared = dir.file("shared");
    const std::string theirs = dir.file("theirs"); // sticky and world-writable, owned by nobody
    const std::string plain  = dir.file("plain");  // world-writable, not sticky
    for (const std::string& folder : {shared, theirs, plain})
        fs::create_directory(folder);
    ::chmod(shared.c_str(), 01777);
    ::chmod(theirs.c_str(), 01777);
    ::chmod(plain.c_str(), 0777);
    ASSERT_EQ(::chown(theirs.c_str(), nobody, nobody), 0);
    const std::string victim = dir.file("victim.json");
    const auto link = [&](const std::string& at, const std::string& to, uid_t owner) {
        fs::create_symlink(to, at);
        EXPECT_EQ(::lchown(at.c_str(), owner, owner), 0);
        return at;
    };

    struct Case
    {
        const char* what;
        std::string path;
        std::string target; // where the link leads
        bool        saved;
        const char* below = ""; // the file saved, when the link is to a folder
    };
    const Case cases[] = {
        {"another user's link", link(shared + "/x.json", victim, nobody), victim, false},
        {"another user's dangling link", link(shared + "/d.json", dir.file("autostart.desktop"), nobody),
         dir.file("autostart.desktop"), false},
        {"the user's link to another user's link", link(shared + "/mine.json", shared + "/x.json", 0), victim, false},
        {"the user's own link", link(shared + "/own.json", dir.file("own-target.json"), 0),
         dir.file("own-target.json"), true},
        {"the folder owner's link", link(theirs + "/x.json", dir.file("owner-target.json"), nobody),
         dir.file("owner-target.json"), true},
        {"another user's link in a folder that is not sticky", link(plain + "/x.json", dir.file("plain-target.json"),
                                                                    nobody),
         dir.file("plain-target.json"), true},
        // Every component of the path is judged, not only the last one.
        {"another user's link to the user's folder", link(shared + "/folder", dir.path(), nobody), victim, false,
         "/victim.json"},
        {"the user's link to that link", link(shared + "/mine-folder", shared + "/folder", 0), victim, false,
         "/victim.json"},
        {"another user's link below the user's own folder link", link(shared + "/own-folder", dir.path(), 0),
         victim, false, "/shared/x.json"},
        {"the user's own link to a folder", shared + "/own-folder", victim, true, "/victim.json"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        std::ofstream(victim) << "old";
        std::string error;
        EXPECT_EQ(Utility::FileSystem::writeFileAtomically(c.path + c.below, "new", NewFileMode::Private, &error),
                  c.saved)
            << error;
        EXPECT_TRUE(S_ISLNK(modeOf(c.path)));
        if (c.saved)
        {
            EXPECT_EQ(textOf(c.target), "new");
            continue;
        }
        EXPECT_EQ(error.rfind("cannot save through " + shared + "/", 0), 0u) << error;
        EXPECT_NE(error.find("a link of another user in a shared folder is not followed"), std::string::npos);
        EXPECT_EQ(textOf(victim), "old");
        EXPECT_FALSE(fs::exists(dir.file("autostart.desktop")));
    }
    for (const std::string& folder : {shared, theirs, plain, dir.path()})
        for (const auto& entry : fs::directory_iterator(folder))
            EXPECT_EQ(entry.path().filename().string().find(".saving-"), std::string::npos) << entry.path();
}

// A file written over time: nothing replaces the old file before begin();
// after it, every byte written is in the named file before it is closed.
TEST(FileReplace, StreamingFileReplacesOnlyAtItsStart)
{
    tltest::TempDir dir;
    ASSERT_TRUE(dir.ok());
    const std::string old = dir.file("run.bin");
    std::ofstream(old) << "old";
    ::chmod(old.c_str(), 0640);
    fs::create_symlink("run.bin", dir.file("link.bin"));
    const auto leftovers = [&] {
        int n = 0;
        for (const auto& entry : fs::directory_iterator(dir.path()))
            n += entry.path().filename().string().find(".saving-") != std::string::npos;
        return n;
    };

    for (const std::string& path : {old, dir.file("link.bin")})
    {
        SCOPED_TRACE(path);
        { // a start that fails after the image was written, by abandon() or by going away
            Utility::FileSystem::StreamingFile abandoned;
            ASSERT_TRUE(abandoned.open(path, NewFileMode::Default));
            ASSERT_TRUE(abandoned.write("image", 5));
            abandoned.abandon();
            Utility::FileSystem::StreamingFile dropped;
            ASSERT_TRUE(dropped.open(path, NewFileMode::Default));
            ASSERT_TRUE(dropped.write("image", 5));
        }
        EXPECT_EQ(textOf(old), "old");
        EXPECT_EQ(leftovers(), 0);

        Utility::FileSystem::StreamingFile file;
        ASSERT_TRUE(file.open(path, NewFileMode::Default));
        ASSERT_TRUE(file.write("image", 5));
        ASSERT_TRUE(file.begin());
        ASSERT_TRUE(file.write("+bytes", 6));
        EXPECT_EQ(textOf(old), "image+bytes"); // before the close: a crash keeps it
        EXPECT_TRUE(file.close());
        EXPECT_EQ(modeOf(old) & 07777, 0640u);
        EXPECT_TRUE(S_ISLNK(modeOf(dir.file("link.bin"))));
        EXPECT_EQ(leftovers(), 0);
        std::ofstream(old) << "old";
    }

    std::string error;
    Utility::FileSystem::StreamingFile refused;
    EXPECT_FALSE(refused.open(dir.file("missing/run.bin"), NewFileMode::Default, &error));
    EXPECT_EQ(error.rfind("cannot create a file beside " + dir.file("missing/run.bin"), 0), 0u) << error;
    EXPECT_FALSE(refused.open(dir.path(), NewFileMode::Default, &error));
    EXPECT_EQ(error.rfind("cannot save to", 0), 0u) << error;
}

// Under a file-size limit, with SIGXFSZ as a program starts with it (its
// default ends the process): a write beyond the limit fails as on a full
// disk, by name, the old file kept. In a child, whose limit and signal are
// its own.
TEST(FileReplace, WritesBeyondTheFileSizeLimitFailAsOnAFullDisk)
{
    tltest::TempDir dir;
    ASSERT_TRUE(dir.ok());
    const std::string saved = dir.file("saved.json");
    const std::string streamed = dir.file("run.bin");
    std::ofstream(saved) << "old";
    std::ofstream(streamed) << "old";
    const std::string big(64 * 1024, 'x');
    const pid_t       child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0)
    {
        ::signal(SIGXFSZ, SIG_DFL);
        struct rlimit limit {};
        ::getrlimit(RLIMIT_FSIZE, &limit);
        limit.rlim_cur = 4096;
        if (::setrlimit(RLIMIT_FSIZE, &limit) != 0)
            ::_exit(9);
        int         failures = 0;
        std::string error;
        if (Utility::FileSystem::writeFileAtomically(saved, big, NewFileMode::Default, &error) ||
            error != "cannot write " + saved + ": File too large")
            failures |= 1;
        Utility::FileSystem::StreamingFile file;
        if (!file.open(streamed, NewFileMode::Default) || file.write(big.data(), big.size()) || errno != EFBIG)
            failures |= 2;
        file.abandon();
        ::_exit(failures);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status)) << "ended by signal " << WTERMSIG(status);
    EXPECT_EQ(WEXITSTATUS(status), 0) << "1: the save, 2: the stream did not fail with EFBIG";
    EXPECT_EQ(textOf(saved), "old");
    EXPECT_EQ(textOf(streamed), "old");
    for (const auto& entry : fs::directory_iterator(dir.path()))
        EXPECT_EQ(entry.path().filename().string().find(".saving-"), std::string::npos) << entry.path();
}

// Product code opens a file for writing only through the one writer: a
// stream, stdio or open() call with a writing mode anywhere else fails here.
// Each exception names why it is one.
// Folders are made through the writer's link rule, one at a time or with
// the folders above; what else is in the way fails with the reason.
TEST(FileReplace, FoldersAreMadeThroughTheLinkRuleAsRoot)
{
    using Utility::FileSystem::makeFolder;
    using Utility::FileSystem::makeFolders;
    tltest::TempDir dir;
    ASSERT_TRUE(dir.ok());
    const auto one = [](const std::string& path) {
        bool existed = false;
        return makeFolder(path, existed);
    };
    const auto all = [](const std::string& path) { return makeFolders(path + "/a/b"); };
    for (const std::string& fault : tltest::folderLinkRowFaults(dir, one))
        ADD_FAILURE() << "makeFolder: " << fault;
    for (const std::string& fault : tltest::folderLinkRowFaults(dir, all))
        ADD_FAILURE() << "makeFolders: " << fault;

    std::ofstream(dir.file("file")) << "in the way";
    struct Case
    {
        std::string path;
        bool        made, existed;
        int         code;
    };
    const Case cases[] = {
        {dir.file("new"), true, false, 0},
        {dir.file("new"), true, true, 0},
        {dir.file("missing/new"), false, false, ENOENT},
        {dir.file("file"), false, false, ENOTDIR},
        {dir.file("file/new"), false, false, ENOTDIR},
    };
    for (const Case& c : cases)
    {
        bool        existed = !c.existed;
        std::string error;
        errno = 0;
        EXPECT_EQ(makeFolder(c.path, existed, &error), c.made) << c.path;
        EXPECT_EQ(existed, c.existed) << c.path;
        if (!c.made)
        {
            EXPECT_EQ(errno, c.code) << c.path;
            EXPECT_NE(error.find(dir.path()), std::string::npos) << error;
        }
    }
    EXPECT_TRUE(makeFolders(dir.file("missing/a/b/")));
    EXPECT_TRUE(fs::is_directory(dir.file("missing/a/b")));
    std::string error;
    EXPECT_FALSE(makeFolders(dir.file("file/a"), &error));
    EXPECT_NE(error.find(dir.file("file")), std::string::npos) << error;
}

TEST(FileReplace, EverySaveEndsInItsExtension)
{
    struct Case
    {
        const char* path;
        const char* extension;
        const char* expected;
    };
    const Case cases[] = {
        // A serial number's dot is no extension.
        {"/d/ZK7_6284.000123_2025-12-18_08-00-00", "json", "/d/ZK7_6284.000123_2025-12-18_08-00-00.json"},
        {"/d/ZK7_6284.000123_2025-12-18_08-00-00", "bin", "/d/ZK7_6284.000123_2025-12-18_08-00-00.bin"},
        {"/d/run.bin", "bin", "/d/run.bin"},
        {"/d/settings.json", "json", "/d/settings.json"},
        {"/d/settings.json", "bin", "/d/settings.json.bin"},
        {"/d.bin/settings", "bin", "/d.bin/settings.bin"},
        {"/d/run.BIN", "bin", "/d/run.BIN.bin"}, // the import's reader choice is case-sensitive
        {"relative", "json", "relative.json"},
        {"", "json", ""},
        {"/d/", "json", "/d/"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Utility::FileSystem::withExtension(c.path, c.extension), c.expected) << c.path;
}

} // namespace
