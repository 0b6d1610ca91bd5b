// Window manager and dialog filters, headless.
#include "app/ui-style/headless_imgui.h"

#include "app/file_dialog.h"
#include "widgets/toolkit/window_manager.h"

#include <imgui.h>

namespace {

// Reports through the caller's ints rather than its own fields, because a closed window is already
// freed when the test reads the counts. Both ints must outlive the window: the destructor still
// writes to one.
struct CountingWindow : Application::Window
{
    CountingWindow(std::string name, int* draws, int* destroyed)
        : Window(std::move(name)), m_draws(draws), m_destroyed(destroyed)
    {
    }
    ~CountingWindow() override { ++*m_destroyed; }
    void draw() override
    {
        ++*m_draws;
        // `manager` must be set before `spawn`, as it is used here without a null check. The child
        // keeps the defaults, so it never spawns another.
        if (spawn)
            manager->registerWindow(std::make_unique<CountingWindow>("Child", m_draws, m_destroyed));
        // One child per request: left true, the next pass would register a second.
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
    // The manager owns the window; `a` is a borrowed pointer, valid until the pass that destroys
    // it.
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
    EXPECT_EQ(draws, 2);
    EXPECT_EQ(manager.size(), 3u);

    // A is skipped and freed in this pass, so from here on it is looked up by name only. Draws go
    // from 2 to 4.
    a->open = false;
    newFrame();
    manager.drawAll();
    endFrame();
    EXPECT_EQ(draws, 4); // B and Child
    EXPECT_EQ(destroyed, 1);
    EXPECT_EQ(manager.findWindow("Packet Window A"), nullptr);
    EXPECT_EQ(manager.size(), 2u);

    // Emptied while the counters still exist: they are declared after `manager` and so go out of
    // scope before it. B and Child bring `destroyed` from 1 to 3.
    manager.clear();
    EXPECT_EQ(destroyed, 3);
}

TEST(FileDialog, FilterPatternsMatchEitherCase)
{
    using Utility::FileSystem::filterPatterns;
    EXPECT_EQ(filterPatterns("json"), (std::vector<std::string>{"*.[jJ][sS][oO][nN]"}));
    // Spaces and a leading dot are dropped, and each entry gives its own pattern.
    EXPECT_EQ(filterPatterns(" json, .BIN "), (std::vector<std::string>{"*.[jJ][sS][oO][nN]", "*.[bB][iI][nN]"}));
    EXPECT_EQ(filterPatterns("tar.gz"), (std::vector<std::string>{"*.[tT][aA][rR].[gG][zZ]"}));
    EXPECT_EQ(filterPatterns("*"), (std::vector<std::string>{"*"}));
    EXPECT_EQ(filterPatterns(""), (std::vector<std::string>{"*"}));
    // A bracket is wrapped in a set of its own to match literally: `[` becomes `[[]` and `]`
    // becomes `[]]`. The digit has no case and stays bare.
    EXPECT_EQ(filterPatterns("a[1]"), (std::vector<std::string>{"*.[aA][[]1[]]"}));
}

TEST(FileDialog, RefusesToRunWithoutGtk)
{
    int answers = 0;
    const auto answer = [&](const std::string&) { ++answers; };
    Utility::FileSystem::setFileDialogsAvailable(false);
    EXPECT_FALSE(Utility::FileSystem::fileOpenDialog("", {{"JSON", "json"}}, answer));
    EXPECT_FALSE(Utility::FileSystem::fileSaveDialog("x.json", {{"JSON", "json"}}, answer));
    EXPECT_FALSE(Utility::FileSystem::fileDialogOpen());
    // A refusal shows in the return value alone; the callback does not run.
    EXPECT_EQ(answers, 0);
}

// An answer that comes after its owner is gone is dropped; a copy of an
// owner guards its own answers only.
TEST(FileDialog, AnAnswerOutlivingItsOwnerIsDropped)
{
    std::vector<std::string> heard;
    std::function<void(const std::string&)> late;
    auto owner = std::make_unique<Utility::FileSystem::DialogOwner>();
    const auto asked = owner->guard([&](const std::string& path) { heard.push_back(path); });
    Utility::FileSystem::DialogOwner copy = *owner;
    late = copy.guard([&](const std::string& path) { heard.push_back("copy " + path); });
    asked("a.json");
    // Ends only the guard behind `asked`: "b.json" is dropped, while "c.json" gets through because
    // `copy` is still in scope.
    owner.reset();
    asked("b.json");
    late("c.json");
    EXPECT_EQ(heard, (std::vector<std::string>{"a.json", "copy c.json"}));
}
