// The real views and frame loop under Xvfb with the demo device streaming
// at 100 Hz: a tab that shows nothing of the stream stays near idle, the
// Monitor keeps drawing it.
#include "views/monitor/monitor_fixture.h"
#include "support/frame_loop_cpu.h"
#include "workspace_fixture.h"

#include <cstdio>

namespace {

class LiveFrames : public wstest::Workspace
{
protected:
    // Opens the tab (and the section), lets it settle, then runs the frame
    // loop for three windows of three seconds; the window that cost least
    // counts (other processes' load only ever adds).
    tltest::FrameLoopLoad measure(const char* top, const char* section = nullptr)
    {
        EXPECT_TRUE(openTopTab(top)) << top;
        if (section)
        {
            EXPECT_TRUE(waitFor([&] { return clickTab(section); }, 3000)) << section;
        }
        tltest::runFrameLoop(*backend, 2.0); // reads on opening, their notices
        Widget::toasts().clear();
        state->notifications().take();
        tltest::FrameLoopLoad load = tltest::runFrameLoop(*backend, 3.0);
        for (int window = 1; window < 3; ++window)
        {
            const tltest::FrameLoopLoad next = tltest::runFrameLoop(*backend, 3.0);
            if (next.coreShare < load.coreShare)
                load = next;
        }
        std::printf("%s%s%s: %.1f %% of a core, %.1f frames/s\n", top, section ? " > " : "", section ? section : "",
                    load.coreShare * 100, load.framesPerSecond);
        EXPECT_TRUE(device(0)->isStreaming()) << top;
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
    const tltest::FrameLoopLoad manage = measure("Manage");
    EXPECT_LE(manage.coreShare, 0.05);
    EXPECT_LE(manage.framesPerSecond, idle.framesPerSecond + 1);
    ASSERT_TRUE(openTopTab("Configure"));
    ASSERT_TRUE(waitFor([&] { return device(0)->config().configLoaded.load(); }, 15000)) << noticeTitles();
    const tltest::FrameLoopLoad configure = measure("Configure");
    EXPECT_LE(configure.coreShare, 0.05);
    EXPECT_LE(configure.framesPerSecond, idle.framesPerSecond + 1);
    // Live values are drawn at the display's rate, never faster.
    const tltest::FrameLoopLoad monitor = measure("Monitor");
    EXPECT_GE(monitor.framesPerSecond, 30.0);
    EXPECT_LE(monitor.framesPerSecond, 1.0 / Backend::GlfwBackend::MIN_FRAME_SECONDS + 5);
    const tltest::FrameLoopLoad sensors = measure("Monitor", "Sensors");
    EXPECT_GE(sensors.framesPerSecond, 30.0);

    // Back on Manage the stream asks for no frames again.
    EXPECT_LE(measure("Manage").coreShare, 0.05);
}

} // namespace
