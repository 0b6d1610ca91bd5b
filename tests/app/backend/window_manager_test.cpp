// Window manager and dialog filters, headless.
#include "app/ui-style/headless_imgui.h"

#include "app/backend/file_dialog.h"
#include "app/backend/window_manager.h"

#include <imgui.h>

namespace {

// The counters belong to the test, not to the window, so they can still be read after the manager
// has destroyed the window that raised them.
struct CountingWindow : Application::Window
{
    CountingWindow(std::string name, int* draws, int* destroyed)
        : Window(std::move(name)), m_draws(draws), m_destroyed(destroyed)
    {
    }
    ~CountingWindow() override { ++*m_destroyed; }
    void draw() override
    {
        // Counted before the spawn, so the drawing window is in the total even when it adds
        // another one. The child shares both counters, and clearing spawn keeps one request from
        // adding a child on every pass.
        ++*m_draws;
        if (spawn)
            manager->registerWindow(std::make_unique<CountingWindow>("Child", m_draws, m_destroyed));
        spawn = false;
    }
    bool spawn = false;
    Application::WindowManager* manager = nullptr;
    int* m_draws;
    int* m_destroyed;
};

} // namespace

class WindowManagerTest : public HeadlessImGui
{
};

TEST_F(WindowManagerTest, DrawsEveryWindowAndDestroysClosedOnesAfterThePass)
{
    Application::WindowManager manager;
    int draws = 0;
    int destroyed = 0;
    auto* a = static_cast<CountingWindow*>(
        manager.registerWindow(std::make_unique<CountingWindow>("Packet Window A", &draws, &destroyed)));
    manager.registerWindow(std::make_unique<CountingWindow>("Packet Window B", &draws, &destroyed));
    EXPECT_EQ(manager.registerWindow(nullptr), nullptr);
    EXPECT_EQ(manager.findWindow("Packet Window A"), a);
    EXPECT_EQ(manager.findWindow("nope"), nullptr);

    // A window registered while drawing joins after the pass.
    a->spawn = true;
    a->manager = &manager;
    newFrame();
    manager.drawAll();
    endFrame();
    // Only A and B drew in this pass: Child is already in the list, hence size 3, but has not been
    // drawn yet.
    EXPECT_EQ(draws, 2);
    EXPECT_EQ(manager.size(), 3u);

    a->open = false;
    newFrame();
    manager.drawAll();
    endFrame();
    // 2 from the first pass plus 2 now; A was closed beforehand, so it is destroyed without
    // another draw.
    EXPECT_EQ(draws, 4); // B and Child
    EXPECT_EQ(destroyed, 1);
    EXPECT_EQ(manager.findWindow("Packet Window A"), nullptr);
    EXPECT_EQ(manager.size(), 2u);

    // The counters are declared after the manager and so end before it; clearing here destroys the
    // last two windows while both integers still exist.
    manager.clear();
    EXPECT_EQ(destroyed, 3);
}

TEST(FileDialog, FilterPatternsMatchEitherCase)
{
    using Utility::FileSystem::filterPatterns;
    EXPECT_EQ(filterPatterns("json"), (std::vector<std::string>{"*.[jJ][sS][oO][nN]"}));
    // Blanks around an entry and its leading dot are dropped before the pattern is built, so "
    // json" and ".BIN" give the same form as bare names.
    EXPECT_EQ(filterPatterns(" json, .BIN "), (std::vector<std::string>{"*.[jJ][sS][oO][nN]", "*.[bB][iI][nN]"}));
    EXPECT_EQ(filterPatterns("tar.gz"), (std::vector<std::string>{"*.[tT][aA][rR].[gG][zZ]"}));
    EXPECT_EQ(filterPatterns("*"), (std::vector<std::string>{"*"}));
    EXPECT_EQ(filterPatterns(""), (std::vector<std::string>{"*"}));
    // A bare bracket would open a character class in the pattern, so each one is wrapped in a
    // class of its own: "[" becomes "[[]" and "]" becomes "[]]". The digit has no case and stays
    // as it is.
    EXPECT_EQ(filterPatterns("a[1]"), (std::vector<std::string>{"*.[aA][[]1[]]"}));
}

TEST(FileDialog, RefusesToRunWithoutGtk)
{
    std::string path = "unchanged";
    Utility::FileSystem::setFileDialogsAvailable(false);
    EXPECT_FALSE(Utility::FileSystem::fileOpenDialog(path, "", {{"JSON", "json"}}));
    EXPECT_FALSE(Utility::FileSystem::fileSaveDialog(path, "x.json", {{"JSON", "json"}}));
    EXPECT_EQ(path, "unchanged");
}
