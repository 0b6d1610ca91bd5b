#include "app/plugin_loader.h"
#include "app/file_system.h"
#include "app/application_log.h"
#include "app/state.h"

#include "support/log_capture.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <sched.h>
#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>

namespace fs = std::filesystem;

namespace {

// Collects the host log so the test can see the plug-ins' calls.
class PluginLoaderTest : public ::testing::Test
{
protected:
    void SetUp() override { g_application_state = &m_state; }
    void TearDown() override { g_application_state = nullptr; }
    std::string log() { return m_log.text(); }
    static fs::path pluginPath(const char* name) { return fs::path(TL_TEST_PLUGIN_DIR) / (std::string(name) + ".so"); }

    tltest::LogCapture m_log;
    tltest::TempDir    m_dir;
    Application::State m_state{m_dir.file("settings.json")};
};

TEST_F(PluginLoaderTest, GoodPluginRegistersItsTabAndIsFinalisedBeforeUnload)
{
    Plugins::Loader loader;
    std::string error;
    auto plugin = loader.load(pluginPath("good"), &m_state, &error);
    ASSERT_NE(plugin, nullptr) << error;
    EXPECT_EQ(plugin->info()->abiVersion, 0x00010001u);
    EXPECT_EQ(plugin->info()->size, 24u);
    ASSERT_EQ(m_state.tabs().size(), 1u);
    View::ViewTab* tab = m_state.tabs().at(0);
    EXPECT_STREQ(tab->name(), "good");
    tab->draw();
    tab->draw();
    auto* wrapper = dynamic_cast<Plugins::ViewTabPlugin*>(tab);
    ASSERT_NE(wrapper, nullptr);
    EXPECT_EQ(*static_cast<int*>(wrapper->record()->userData), 2);
    tab->hide();
    EXPECT_NE(log().find("good: init"), std::string::npos);
    EXPECT_NE(log().find("good: hide"), std::string::npos);

    plugin.reset();
    EXPECT_EQ(m_state.tabs().size(), 0u); // no tab left pointing into the unloaded library
    EXPECT_NE(log().find("good: fini"), std::string::npos);
}

TEST_F(PluginLoaderTest, RefusedPluginsLeaveNothingBehind)
{
    struct Case { const char* name; const char* error; bool initRuns; bool finiRuns; };
    const Case CASES[] = {
        {"wrongmajor", "ABI major version 2", false, false},
        {"nofini", "without tlPluginFini", false, false},
        {"initthrows", "tlPluginInit failed", true, true},
    };
    for (const Case& c : CASES)
    {
        Plugins::Loader loader;
        std::string error;
        EXPECT_EQ(loader.load(pluginPath(c.name), &m_state, &error), nullptr) << c.name;
        EXPECT_NE(error.find(c.error), std::string::npos) << c.name << ": " << error;
        EXPECT_EQ(m_state.tabs().size(), 0u) << c.name;
        const std::string text = log();
        EXPECT_EQ(text.find(std::string(c.name) + ": init") != std::string::npos, c.initRuns) << text;
        EXPECT_EQ(text.find(std::string(c.name) + ": fini") != std::string::npos, c.finiRuns) << text;
    }
    const std::string text = log();
    EXPECT_NE(text.find("Caught exception while calling tlPluginInit in"), std::string::npos) << text;
    EXPECT_NE(text.find("  Error: init failed on purpose"), std::string::npos) << text;
}

TEST_F(PluginLoaderTest, FolderLoadKeepsOnlyGoodPluginsAndSkipsOtherFiles)
{
    tltest::TempDir folder;
    const fs::path  dir = folder.path();
    for (const char* name : {"good", "wrongmajor", "initthrows", "nofini"})
        fs::copy_file(pluginPath(name), dir / (std::string(name) + ".so"), fs::copy_options::overwrite_existing);
    fs::copy_file(pluginPath("good"), dir / "GOOD2.SO", fs::copy_options::overwrite_existing); // extension case ignored
    std::FILE* junk = std::fopen((dir / "notes.txt").c_str(), "w");
    std::fputs("not a plug-in", junk);
    std::fclose(junk);
    std::FILE* broken = std::fopen((dir / "broken.so").c_str(), "w");
    std::fputs("not an ELF file", broken);
    std::fclose(broken);

    {
        Plugins::Loader loader;
        // GOOD2.SO is a copy of good.so: a library of its own with its own tab.
        EXPECT_EQ(loader.loadFolder(dir, &m_state), 2u);
        EXPECT_EQ(loader.size(), 2u);
        EXPECT_EQ(m_state.tabs().size(), 2u);
    }
    EXPECT_EQ(m_state.tabs().size(), 0u);
}

// A plug-in runs with the user's rights: one that another user could have
// changed (the file or its folder writable by group or others) is refused
// before it is opened, and the refusal is logged.
TEST_F(PluginLoaderTest, PluginsOthersCouldChangeAreNotOpened)
{
    struct Case
    {
        const char* what;
        mode_t      fileMode;
        mode_t      folderMode;
        const char* error;            // "" when it loads
        mode_t      aboveMode = 0755; // of the folder above the plug-ins' folder
    };
    const Case CASES[] = {
        {"the user's own", 0755, 0755, ""},
        {"writable by others", 0757, 0755, "the file "},
        {"writable by the group", 0775, 0755, "the file "},
        {"in a folder writable by others", 0755, 0777, "its folder "},
        {"in a sticky shared folder", 0755, 01777, "its folder "},
        // Whoever may rename a folder above swaps the whole tree.
        {"below a folder writable by others", 0755, 0755, "the folder above it ", 0777},
        {"below a folder writable by the group", 0755, 0755, "the folder above it ", 0775},
        {"below a sticky shared folder", 0755, 0755, "", 01777},
    };
    int n = 0;
    for (const Case& c : CASES)
    {
        SCOPED_TRACE(c.what);
        const fs::path above = m_dir.file("above" + std::to_string(n++));
        const fs::path folder = above / "Plugins";
        fs::create_directories(folder);
        const fs::path path = folder / "good.so";
        fs::copy_file(pluginPath("good"), path);
        ::chmod(path.c_str(), c.fileMode);
        ::chmod(folder.c_str(), c.folderMode);
        ::chmod(above.c_str(), c.aboveMode);
        Plugins::Loader loader;
        std::string     error;
        const size_t    logged = log().size();
        auto            plugin = loader.load(path, &m_state, &error);
        const std::string text = log().substr(logged);
        ::chmod(folder.c_str(), 0755);
        ::chmod(above.c_str(), 0755);
        if (!*c.error)
        {
            EXPECT_NE(plugin, nullptr) << error;
            continue;
        }
        EXPECT_EQ(plugin, nullptr);
        EXPECT_EQ(error.rfind(c.error, 0), 0u) << error;
        EXPECT_NE(error.find("is writable by others"), std::string::npos) << error;
        EXPECT_NE(text.find("Plugin " + path.string() + " not loaded: " + error), std::string::npos) << text;
        EXPECT_EQ(text.find("good: init"), std::string::npos) << text;
        EXPECT_EQ(m_state.tabs().size(), 0u);
    }
}

// A plug-in listed as a link is checked where it leads and where it is
// listed: a link in a folder others can write (such as /tmp) may be swapped,
// and a dangling one may lead to a file someone makes later.
TEST_F(PluginLoaderTest, LinkedPluginsAreCheckedWhereTheyLeadAndWhereTheyAreListed)
{
    struct Case
    {
        const char* what;
        mode_t      listedMode;   // of the folder holding the link
        mode_t      targetFolder; // of the folder holding the plug-in
        bool        dangling;
        const char* error;        // starts so, with the path named after it; "" when it loads
    };
    const Case CASES[] = {
        {"own link to an own plug-in", 0755, 0755, false, ""},
        {"link in a sticky shared folder", 01777, 0755, false, "the folder "},
        {"link in a folder writable by the group", 0775, 0755, false, "the folder "},
        {"link to a plug-in in a folder writable by others", 0755, 0777, false, "its folder "},
        {"dangling link", 0755, 0755, true, "cannot resolve "},
    };
    int n = 0;
    for (const Case& c : CASES)
    {
        SCOPED_TRACE(c.what);
        const fs::path top = m_dir.file("linked" + std::to_string(n++));
        const fs::path listed = top / "Plugins";
        const fs::path target = top / "real";
        fs::create_directories(listed);
        fs::create_directories(target);
        const fs::path real = target / "good.so";
        if (!c.dangling)
            fs::copy_file(pluginPath("good"), real);
        const fs::path link = listed / "good.so";
        fs::create_symlink(real, link);
        ::chmod(listed.c_str(), c.listedMode);
        ::chmod(target.c_str(), c.targetFolder);
        Plugins::Loader loader;
        std::string     error;
        auto            plugin = loader.load(link, &m_state, &error);
        ::chmod(listed.c_str(), 0755);
        ::chmod(target.c_str(), 0755);
        if (!*c.error)
        {
            EXPECT_NE(plugin, nullptr) << error;
            continue;
        }
        EXPECT_EQ(plugin, nullptr);
        const fs::path named = c.dangling ? link : c.listedMode != 0755 ? listed : target;
        EXPECT_EQ(error.rfind(c.error + named.string(), 0), 0u) << error;
        EXPECT_EQ(m_state.tabs().size(), 0u);
    }
}

// Each entry of the chain owned by another user: the plug-in, its folder,
// a folder above. Giving a file away takes root.
TEST_F(PluginLoaderTest, PluginsOfAnotherUsersTreeAreNotOpenedAsRoot)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "needs root";
    const char* const owned[] = {"the file ", "its folder ", "the folder above it "};
    for (int which = 0; which < 3; ++which)
    {
        SCOPED_TRACE(owned[which]);
        const fs::path above = m_dir.file("owned" + std::to_string(which));
        const fs::path folder = above / "Plugins";
        fs::create_directories(folder);
        const fs::path path = folder / "good.so";
        fs::copy_file(pluginPath("good"), path);
        const fs::path given = which == 0 ? path : which == 1 ? folder : above;
        ASSERT_EQ(::chown(given.c_str(), 65534, 65534), 0);
        Plugins::Loader loader;
        std::string     error;
        EXPECT_EQ(loader.load(path, &m_state, &error), nullptr);
        EXPECT_EQ(error, owned[which] + given.string() + " is owned by another user");
        EXPECT_EQ(m_state.tabs().size(), 0u);
    }
}

// Where /proc/self/exe cannot be read (no /proc in the process's mount
// namespace) the program's folder is unknown, never the working directory:
// a folder "Plugins" or "data" there is not the program's. Hiding /proc
// takes root.
TEST(ProgramFolder, NeverTheWorkingDirectoryAsRoot)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "needs root";
    tltest::TempDir dir;
    fs::create_directories(dir.file("Plugins"));
    fs::create_directories(dir.file("data/Filters"));
    ASSERT_FALSE(Utility::FileSystem::executableDirectory().empty());
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0)
    {
        int code = 2; // /proc could not be hidden
        if (::unshare(CLONE_NEWNS) == 0 && ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0 &&
            ::mount("none", "/proc", "tmpfs", 0, nullptr) == 0 && ::chdir(dir.path().c_str()) == 0)
            code = Utility::FileSystem::executableDirectory().empty() &&
                           Utility::FileSystem::applicationDataDirectory().empty()
                       ? 0
                       : 1;
        ::_exit(code);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    if (WEXITSTATUS(status) == 2)
        GTEST_SKIP() << "no mount namespace here";
    EXPECT_EQ(WEXITSTATUS(status), 0) << "the working directory was taken for the program's folder";
}

} // namespace
