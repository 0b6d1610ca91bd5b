// A native file dialog does not hold the frame loop. In the program as it
// ships (its plug-ins loaded), Analyze -> Files -> "Load" opens the desktop's
// open dialog; while it is up the real frame loop (waiting as the program
// does) keeps drawing, answers the pointer within 100 ms and runs the
// dialog's own events (a path typed into it by xdotool), and it still does
// after the dialog answered.
#include "workspace_fixture.h"

#include "app/file_dialog.h"
#include "widgets/toolkit/top_most.h"
#include "support/draw_check.h"
#include "support/open_dialog.h"

#include <gtk/gtk.h>

#include <GLFW/glfw3.h>
#define GLFW_EXPOSE_NATIVE_X11
#include <GLFW/glfw3native.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <fstream>
#include <optional>
#include <thread>

namespace {

using Clock = std::chrono::steady_clock;

double secondsSince(Clock::time_point start) { return std::chrono::duration<double>(Clock::now() - start).count(); }

class NativeDialogFrames : public wstest::Workspace
{
protected:
    bool shippedPlugins() const override { return true; }

    // Every frame is timed, those the driver draws for a click too.
    bool frame() override
    {
        const auto start = Clock::now();
        const bool open = Workspace::frame();
        longestFrame = std::max(longestFrame, secondsSince(start));
        ++framesDrawn;
        return open;
    }

    void TearDown() override
    {
        if (m_peer)
            XCloseDisplay(m_peer);
        Workspace::TearDown();
    }

    // The pointer moves onto `at` (an item) or off the window: a motion event
    // from the display server reaches the window (sent from a connection of
    // its own, as the server's would; the hidden window gets no real
    // pointer) and the driver puts the pointer there. Seconds until a frame
    // of the real loop has drawn the item hovered (or nothing).
    double hoverAnswer(ImVec2 at, bool onItem)
    {
        mouse = at;
        if (!m_peer)
            m_peer = XOpenDisplay(nullptr);
        XEvent event{};
        event.xmotion.type = MotionNotify;
        event.xmotion.display = m_peer;
        event.xmotion.window = glfwGetX11Window(backend->window());
        event.xmotion.x = onItem ? int(at.x) : 0;
        event.xmotion.y = onItem ? int(at.y) : 0;
        event.xmotion.same_screen = True;
        XSendEvent(m_peer, event.xmotion.window, True, PointerMotionMask, &event);
        XFlush(m_peer);
        const auto start = Clock::now();
        while (secondsSince(start) < 2.0)
        {
            backend->waitForNextFrame();
            frame();
            if ((GImGui->HoveredId != 0) == onItem)
                return secondsSince(start);
        }
        return secondsSince(start);
    }

    // The real loop, idle, for `seconds`.
    void idle(double seconds)
    {
        const auto start = Clock::now();
        while (secondsSince(start) < seconds)
        {
            backend->waitForNextFrame();
            frame();
        }
    }

    double   longestFrame = 0;
    int      framesDrawn = 0;
    Display* m_peer = nullptr;
};

TEST_F(NativeDialogFrames, TheWindowAnswersWhileTheOpenDialogIsUpAndAfter)
{
    if (tltest::runBounded(5, {"xdotool", "version"}) != 0)
        GTEST_SKIP() << "xdotool is not installed";
    ASSERT_TRUE(openTopTab("Analyze"));
    ASSERT_TRUE(waitFor([&] { return clickTab("Files"); }, 3000));
    frames(3);
    ImVec2 load;
    ASSERT_TRUE(View::findItem("Analysis Load", &load));
    Widget::toasts().clear();
    state->notifications().take();
    const std::string path = dir.file("chosen.bin");
    std::ofstream(path) << "not a recording";

    // Answered only once the window has answered four times with the dialog
    // up: how long the typing takes is not the test's to decide.
    std::optional<tltest::DialogAnswer> answer;
    longestFrame = 0;
    double     openingFrame = 0;
    const bool clicked = click("Analysis Load");
    const bool opened = Utility::FileSystem::fileDialogOpen();
    const auto openedAt = Clock::now();
    // The frames that build the dialog and draw it first are the toolkit's
    // (on this thread, which the web views need): counted apart.
    idle(0.3);
    openingFrame = longestFrame;
    longestFrame = 0;

    // While it is up: the pointer on the button and off again, answered.
    std::vector<double> whileOpen;
    while (Utility::FileSystem::fileDialogOpen() && secondsSince(openedAt) < 60.0)
    {
        const bool onItem = whileOpen.size() % 2 == 0;
        whileOpen.push_back(hoverAnswer(onItem ? load : ImVec2(-FLT_MAX, -FLT_MAX), onItem));
        mouse = ImVec2(-FLT_MAX, -FLT_MAX);
        if (whileOpen.size() % 2 == 0)
            idle(0.2);
        if (whileOpen.size() == 4 && !answer)
            answer.emplace("Open File", path, "ctrl+l");
    }
    const double dialogSeconds = secondsSince(openedAt);
    const double longestWhileOpen = longestFrame;
    longestFrame = 0; // from its return on
    // The answer comes through the main-thread queue: the file's row.
    ImVec2     row;
    const bool answered = waitFor([&] { return View::findItem("Analysis File 1", &row); }, 5000);
    ASSERT_TRUE(answer) << "the dialog closed before the window answered four times";
    ASSERT_EQ(answer->finish(), "");
    ASSERT_TRUE(clicked);
    ASSERT_TRUE(opened) << "the click returned with the dialog up";
    EXPECT_TRUE(answered) << "the chosen file was not loaded";

    std::vector<double> after;
    for (int i = 0; i < 6; ++i)
    {
        after.push_back(hoverAnswer(i % 2 == 0 ? load : ImVec2(-FLT_MAX, -FLT_MAX), i % 2 == 0));
        idle(0.1);
    }
    const auto slowest = [](const std::vector<double>& v) { return v.empty() ? 0.0 : *std::max_element(v.begin(), v.end()); };
    std::printf("Dialog up %.2f s (opening frame %.1f ms): %zu hover answers, slowest %.1f ms, longest frame %.1f ms; "
                "after: slowest %.1f ms, longest frame %.1f ms\n",
                dialogSeconds, openingFrame * 1000, whileOpen.size(), slowest(whileOpen) * 1000,
                longestWhileOpen * 1000, slowest(after) * 1000, longestFrame * 1000);
    // The dialog was up for the typing's seconds: the window answered all along.
    EXPECT_GE(whileOpen.size(), 4u);
    EXPECT_LT(slowest(whileOpen), 0.1);
    EXPECT_LT(longestWhileOpen, 0.1);
    EXPECT_LT(slowest(after), 0.1);
    EXPECT_LT(longestFrame, 0.1);
}

// A second Open while one dialog is up shows no other: the one up is raised.
TEST_F(NativeDialogFrames, ASecondOpenWhileOneIsUpOpensNoOther)
{
    int answers = 0;
    const auto answer = [&](const std::string&) { ++answers; };
    ASSERT_TRUE(Utility::FileSystem::fileOpenDialog("", {{"Binary files", "bin"}}, answer));
    EXPECT_TRUE(Utility::FileSystem::fileDialogOpen());
    EXPECT_FALSE(Utility::FileSystem::fileSaveDialog("x.bin", {{"Binary files", "bin"}}, answer));
    frames(2);
    // Closed with the window: its answer is dropped, nothing runs later.
    closeWindow();
    EXPECT_FALSE(Utility::FileSystem::fileDialogOpen());
    state->drainMainThreadQueue();
    EXPECT_EQ(answers, 0);
}

// On a quiet page (Manage, no device) a tooltip shows once its hover delay
// has passed, not at the idle loop's next timeout: the real loop, waiting as
// the program does, from the pointer's arrival to the tooltip drawn.
TEST_F(NativeDialogFrames, ATooltipOnAQuietPageShowsAfterItsDelay)
{
    ImVec2 at;
    if (!View::findItem("Open", &at))
    {
        ASSERT_TRUE(click("New Connection"));
    }
    ASSERT_TRUE(waitFor([&] { return View::findItem("Open", &at); }, 3000));
    for (int round = 0; round < 3; ++round)
    {
        SCOPED_TRACE(round);
        hoverAnswer(ImVec2(2, 2), false); // off it, then the page settles to idle
        idle(1.5);
        const auto start = Clock::now();
        hoverAnswer(at, true);
        double shownAfter = -1;
        while (secondsSince(start) < 4.0 && shownAfter < 0)
        {
            backend->waitForNextFrame();
            frame();
            if (TestSupport::textShown("Open connection"))
                shownAfter = secondsSince(start);
        }
        std::printf("tooltip shown %.3f s after the pointer came\n", shownAfter);
        // Its delay is 0.4 s; the idle loop's timeout would add a second or two.
        EXPECT_GE(shownAfter, Widget::HOVER_DELAY_NORMAL - 0.05);
        EXPECT_LT(shownAfter, 1.0);
    }
}

// A dialog that goes without answering (the desktop destroyed it) counts as
// cancelled, and the next one opens: none stays held by a gone dialog.
TEST_F(NativeDialogFrames, ADialogGoneWithoutAnAnswerIsACancelAndTheNextOneOpens)
{
    std::vector<std::string> answers;
    const auto answer = [&](const std::string& path) { answers.push_back(path); };
    ASSERT_TRUE(Utility::FileSystem::fileSaveDialog("x.bin", {{"Binary files", "bin"}}, answer));
    frames(2);
    GList* windows = gtk_window_list_toplevels();
    int destroyed = 0;
    for (GList* w = windows; w; w = w->next)
        if (GTK_IS_FILE_CHOOSER_DIALOG(w->data))
        {
            gtk_widget_destroy(GTK_WIDGET(w->data));
            ++destroyed;
        }
    g_list_free(windows);
    ASSERT_EQ(destroyed, 1);
    EXPECT_TRUE(waitFor([&] { return !answers.empty(); }, 2000));
    EXPECT_EQ(answers, std::vector<std::string>{""});
    EXPECT_FALSE(Utility::FileSystem::fileDialogOpen());
    // A hidden one is no dialog up either: the next question opens.
    ASSERT_TRUE(Utility::FileSystem::fileSaveDialog("y.bin", {{"Binary files", "bin"}}, answer));
    windows = gtk_window_list_toplevels();
    for (GList* w = windows; w; w = w->next)
        if (GTK_IS_FILE_CHOOSER_DIALOG(w->data))
            gtk_widget_hide(GTK_WIDGET(w->data));
    g_list_free(windows);
    EXPECT_TRUE(Utility::FileSystem::fileSaveDialog("z.bin", {{"Binary files", "bin"}}, answer));
    EXPECT_TRUE(waitFor([&] { return answers.size() == 2; }, 2000));
    EXPECT_TRUE(Utility::FileSystem::fileDialogOpen());
    closeWindow();
}

} // namespace
