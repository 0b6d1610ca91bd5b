// The real views and frame loop under Xvfb, with the plug-ins the program
// ships (the Debug and Analyze tabs), with the demo device streaming at
// 100 Hz: a tab that shows nothing of the stream stays near idle, the
// Monitor and the Debug tab's packet log draw it at most at the display's
// rate, and a stopped stream asks for no frames. Frames drawn are the
// measure (the machine's load only slows them); the CPU share is printed
// and bounded far below what drawing without pause costs.
#include "views/monitor/monitor_fixture.h"
#include "support/frame_loop_cpu.h"
#include "workspace_fixture.h"

#include <cstdio>
#include <functional>

namespace {

class LiveFrames : public wstest::Workspace
{
protected:
    // Opens the tab (and the section), lets it settle, then runs the frame
    // loop for up to three windows of two seconds: the first window that
    // meets the bounds counts, else the one that cost least (other
    // processes' load only ever adds).
    tltest::FrameLoopLoad measure(const char* top, const char* section,
                                  const std::function<bool(const tltest::FrameLoopLoad&)>& meets)
    {
        EXPECT_TRUE(openTopTab(top)) << top;
        if (section)
        {
            EXPECT_TRUE(waitFor([&] { return clickTab(section); }, 3000)) << section;
        }
        tltest::runFrameLoop(*backend, 2.0); // reads on opening, their notices
        Widget::toasts().clear();
        state->notifications().take();
        tltest::FrameLoopLoad load = tltest::runFrameLoop(*backend, 2.0);
        for (int window = 1; window < 3 && !meets(load); ++window)
        {
            const tltest::FrameLoopLoad next = tltest::runFrameLoop(*backend, 2.0);
            if (next.coreShare < load.coreShare)
                load = next;
        }
        std::printf("%s%s%s: %.1f %% of a core, %.1f frames/s\n", top, section ? " > " : "", section ? section : "",
                    load.coreShare * 100, load.framesPerSecond);
        return load;
    }
};

TEST_F(LiveFrames, TabsWithNothingLiveStayIdleWhileADeviceStreams)
{
    tltest::Emulator emulator;
    ASSERT_TRUE(emulator.start(tltest::Emulator::Link::Tcp, monitortest::demoArgs(dir.file("tx.bin"))))
        << emulator.error();
    backend->captureFrames(false);
    // The idle window's own pace: a frame when its wait times out.
    const tltest::FrameLoopLoad idle = tltest::runFrameLoop(*backend, 4.0);
    std::printf("No device: %.1f %% of a core, %.1f frames/s\n", idle.coreShare * 100, idle.framesPerSecond);
    openTcp("127.0.0.1", emulator.tcpPort());
    ASSERT_TRUE(waitFor([&] { return device(0) && device(0)->isActive() && device(0)->isStreaming(); }))
        << noticeTitles();

    // The stream asks for no frames where nothing of it is shown.
    const auto isQuiet = [&](const tltest::FrameLoopLoad& load) {
        return load.framesPerSecond <= idle.framesPerSecond + 1 && load.coreShare <= 0.2;
    };
    const auto quiet = [&](const tltest::FrameLoopLoad& load, const char* tab) {
        EXPECT_LE(load.framesPerSecond, idle.framesPerSecond + 1) << tab;
        EXPECT_LE(load.coreShare, 0.2) << tab; // drawing without pause: 55-110 %
    };
    quiet(measure("Manage", nullptr, isQuiet), "Manage");
    ASSERT_TRUE(openTopTab("Configure"));
    ASSERT_TRUE(waitFor([&] { return device(0)->config().configLoaded.load(); }, 15000)) << noticeTitles();
    quiet(measure("Configure", nullptr, isQuiet), "Configure");
    quiet(measure("Analyze", nullptr, isQuiet), "Analyze");
    EXPECT_TRUE(device(0)->isStreaming());

    // Live values are drawn at the display's rate, never faster.
    const double displayRate = 1.0 / Backend::GlfwBackend::MIN_FRAME_SECONDS;
    const auto atDisplayRate = [&](const tltest::FrameLoopLoad& load) {
        return load.framesPerSecond >= 20.0 && load.framesPerSecond <= displayRate + 5;
    };
    for (const char* section : {(const char*)nullptr, "Sensors"})
    {
        const tltest::FrameLoopLoad monitor = measure("Monitor", section, atDisplayRate);
        EXPECT_GE(monitor.framesPerSecond, 20.0) << (section ? section : "Monitor");
        EXPECT_LE(monitor.framesPerSecond, displayRate + 5) << (section ? section : "Monitor");
    }
    const tltest::FrameLoopLoad debug = measure("Debug", nullptr, [&](const tltest::FrameLoopLoad& load) {
        return load.framesPerSecond <= displayRate + 5;
    });
    EXPECT_LE(debug.framesPerSecond, displayRate + 5);

    // Back on Manage the stream (and the packet log that now follows it) asks
    // for no frames again.
    quiet(measure("Manage", nullptr, isQuiet), "Manage after Debug");

    // Stopped, the stream leaves Sensors' plots still.
    ASSERT_TRUE(openTopTab("Monitor"));
    ASSERT_TRUE(waitFor([&] { return clickTab("Sensors"); }, 3000));
    ASSERT_TRUE(click("Idle"));
    ASSERT_TRUE(waitFor([&] { return !device(0)->isStreaming(); }, 5000));
    quiet(measure("Monitor", "Sensors", isQuiet), "Sensors, stream stopped");
}

// A toast is drawn when it appears and when it goes; nothing of it changes
// in between, so the loop sleeps through its settled seconds instead of
// drawing it at the display's rate, and it still leaves after its 5 s.
TEST_F(LiveFrames, AShownToastDrawsOnlyWhenItAppearsAndWhenItGoes)
{
    using Clock = std::chrono::steady_clock;
    backend->captureFrames(false);
    tltest::runFrameLoop(*backend, 1.5);
    Widget::toasts().clear();
    state->notifications().take();
    const auto toastShown = [] {
        for (ImGuiWindow* w : GImGui->Windows)
            if (std::string(w->Name).rfind("##Toast", 0) == 0 && w->Active)
                return true;
        return false;
    };
    Application::addNotification(Widget::Message::success("Saved", "settings.json"));
    const auto posted = Clock::now();
    int settledFrames = 0;
    bool shownThroughout = true;
    double goneAfter = -1;
    for (double t = 0; t < 7.0; t = std::chrono::duration<double>(Clock::now() - posted).count())
    {
        backend->waitForNextFrame();
        backend->frame();
        t = std::chrono::duration<double>(Clock::now() - posted).count();
        if (t >= 1.0 && t < 4.5)
        {
            ++settledFrames;
            shownThroughout = shownThroughout && toastShown();
        }
        if (goneAfter < 0 && Widget::toasts().messages().empty())
            goneAfter = t;
    }
    std::printf("Toast shown: %d frames in its 3.5 settled seconds, gone after %.2f s\n", settledFrames, goneAfter);
    // The idle timeout's own frames (one a second) and little more; at the
    // display's rate it would be about 210.
    EXPECT_LE(settledFrames, 8);
    EXPECT_TRUE(shownThroughout);
    EXPECT_GE(goneAfter, 4.9);
    EXPECT_LE(goneAfter, 5.6);
    EXPECT_FALSE(toastShown());
}

} // namespace
