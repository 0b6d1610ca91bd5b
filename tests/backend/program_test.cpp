// The built executable under Xvfb: it opens its window, loads, shows the main
// window, and exits with 0 when the window manager asks the window to close.
#include "app/ui-style/colors.h"
#include "support/emulator_process.h"
#include "support/temp_dir.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <stb_image_write.h>

#include <X11/Xlib.h>
#include <X11/Xatom.h>
#include <X11/Xutil.h>

#include <chrono>
#include <dlfcn.h>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <signal.h>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace {

// Other tests open and close windows on the same display meanwhile: a window
// can vanish between listing and asking, which must not abort the test.
int ignoreXErrors(Display*, XErrorEvent*) { return 0; }

bool ownedBy(Display* display, Window window, pid_t pid)
{
    const Atom pidAtom = XInternAtom(display, "_NET_WM_PID", True);
    if (pidAtom == None)
        return false;
    Atom type = None;
    int format = 0;
    unsigned long items = 0;
    unsigned long after = 0;
    unsigned char* data = nullptr;
    bool match = false;
    if (XGetWindowProperty(display, window, pidAtom, 0, 1, False, XA_CARDINAL, &type, &format, &items, &after, &data)
            == Success
        && data && items == 1 && format == 32)
        match = static_cast<pid_t>(*reinterpret_cast<unsigned long*>(data)) == pid;
    if (data)
        XFree(data);
    return match;
}

// The window with that title that belongs to that process (other tests'
// windows carry the same title).
Window findWindow(Display* display, Window root, const char* name, pid_t pid)
{
    char* title = nullptr;
    if (XFetchName(display, root, &title) && title)
    {
        const bool match = std::strcmp(title, name) == 0 && ownedBy(display, root, pid);
        XFree(title);
        if (match)
            return root;
    }
    Window rootOut = 0;
    Window parent = 0;
    Window* children = nullptr;
    unsigned count = 0;
    if (!XQueryTree(display, root, &rootOut, &parent, &children, &count))
        return 0;
    Window found = 0;
    for (unsigned i = 0; i < count && !found; ++i)
        found = findWindow(display, children[i], name, pid);
    if (children)
        XFree(children);
    return found;
}

struct Shot
{
    std::vector<uint8_t> rgba;
    int width = 0;
    int height = 0;
    bool near(int x, int y, const ImVec4& c) const
    {
        const uint8_t* p = &rgba[(static_cast<size_t>(y) * width + x) * 4];
        return std::abs(p[0] - static_cast<int>(c.x * 255 + 0.5f)) <= 2
            && std::abs(p[1] - static_cast<int>(c.y * 255 + 0.5f)) <= 2
            && std::abs(p[2] - static_cast<int>(c.z * 255 + 0.5f)) <= 2;
    }
};

bool capture(Display* display, Window window, Shot& shot)
{
    XWindowAttributes attributes;
    if (!XGetWindowAttributes(display, window, &attributes) || attributes.map_state != IsViewable)
        return false;
    XImage* image = XGetImage(display, window, 0, 0, attributes.width, attributes.height, AllPlanes, ZPixmap);
    if (!image)
        return false;
    shot.width = attributes.width;
    shot.height = attributes.height;
    shot.rgba.resize(static_cast<size_t>(shot.width) * shot.height * 4);
    for (int y = 0; y < shot.height; ++y)
        for (int x = 0; x < shot.width; ++x)
        {
            const unsigned long pixel = XGetPixel(image, x, y);
            uint8_t* p = &shot.rgba[(static_cast<size_t>(y) * shot.width + x) * 4];
            p[0] = static_cast<uint8_t>((pixel & image->red_mask) >> 16);
            p[1] = static_cast<uint8_t>((pixel & image->green_mask) >> 8);
            p[2] = static_cast<uint8_t>(pixel & image->blue_mask);
            p[3] = 255;
        }
    XDestroyImage(image);
    return true;
}

// The executable with HOME in a folder of its own (its settings and log go
// there), started as a child of the test.
class ProgramRun
{
public:
    ProgramRun()
        : m_exe(std::string(TL_BINARY_DIR) + "/bin/tesselink"),
          m_home(m_dir.path())
    {
    }
    ~ProgramRun()
    {
        if (m_child > 0)
        {
            kill(m_child, SIGKILL);
            waitpid(m_child, nullptr, 0);
        }
        if (m_display)
            XCloseDisplay(m_display);
    }

    // The swap counter, after the sanitizer runtime when the program has one
    // (an instrumented build refuses to start unless its runtime is the first
    // library loaded). The runtime is the one this test program runs with.
    static std::string preloads()
    {
        std::string list = TL_SWAP_COUNTER;
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
#if defined(__SANITIZE_ADDRESS__)
        void* init = dlsym(RTLD_DEFAULT, "__asan_init");
#else
        void* init = dlsym(RTLD_DEFAULT, "__tsan_init");
#endif
        Dl_info info{};
        if (init && dladdr(init, &info) && info.dli_fname)
            list = std::string(info.dli_fname) + ":" + list;
#endif
        return list;
    }

    bool start()
    {
        if (!std::filesystem::exists(m_exe))
            return false;
        const std::string preload = preloads();
        m_child = fork();
        if (m_child == 0)
        {
            setenv("HOME", m_home.c_str(), 1);
            if (m_countSwaps)
            {
                setenv("LD_PRELOAD", preload.c_str(), 1);
                setenv("TL_SWAP_COUNT_FILE", swapFile().c_str(), 1);
            }
            execl(m_exe.c_str(), m_exe.c_str(), static_cast<char*>(nullptr));
            _exit(127);
        }
        m_display = XOpenDisplay(nullptr);
        if (m_display)
            XSetErrorHandler(&ignoreXErrors);
        return m_child > 0 && m_display;
    }

    // True once the window shows the main window (not the loading screen).
    bool waitForMainWindow(Shot& shot)
    {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (std::chrono::steady_clock::now() < deadline)
        {
            std::this_thread::sleep_for(std::chrono::milliseconds(200));
            if (!m_window)
                m_window = findWindow(m_display, DefaultRootWindow(m_display), "Tesselink", m_child);
            // The main window has the dark band on top and the light
            // background below it; the loading screen is dark all over.
            if (m_window && capture(m_display, m_window, shot) && shot.width == 1280 && shot.height == 720
                && shot.near(200, 10, DARK_BLUE) && shot.near(640, 600, LIGHT_GREY))
                return true;
        }
        return false;
    }

    // Frames shown (glfwSwapBuffers calls) are counted by a preloaded
    // stand-in: call before start().
    void countSwaps() { m_countSwaps = true; }
    std::string swapFile() const { return (m_home / "swaps").string(); }
    // Frames the program has shown so far; -1 when the count cannot be read.
    long swaps() const
    {
        std::ifstream in(swapFile());
        long n = -1;
        return in >> n ? n : -1;
    }

    // CPU time (user and system) the program has used, in seconds.
    double cpuSeconds() const
    {
        std::ifstream in("/proc/" + std::to_string(m_child) + "/stat");
        std::string   line;
        std::getline(in, line);
        // The fields after the command name, which is in parentheses.
        std::istringstream rest(line.substr(line.rfind(')') + 2));
        std::string        field;
        unsigned long      utime = 0;
        unsigned long      stime = 0;
        for (int i = 3; i <= 15 && rest >> field; ++i)
        {
            if (i == 14)
                utime = std::stoul(field);
            if (i == 15)
                stime = std::stoul(field);
        }
        return double(utime + stime) / double(sysconf(_SC_CLK_TCK));
    }

    // Closes the window as a window manager would; the exit status, or -1
    // when it did not exit (it is then killed).
    int close()
    {
        int status = -1;
        if (m_window)
        {
            XEvent event{};
            event.xclient.type = ClientMessage;
            event.xclient.window = m_window;
            event.xclient.message_type = XInternAtom(m_display, "WM_PROTOCOLS", False);
            event.xclient.format = 32;
            event.xclient.data.l[0] = static_cast<long>(XInternAtom(m_display, "WM_DELETE_WINDOW", False));
            event.xclient.data.l[1] = CurrentTime;
            XSendEvent(m_display, m_window, False, NoEventMask, &event);
            XFlush(m_display);
            const auto exitDeadline = std::chrono::steady_clock::now() + std::chrono::seconds(15);
            while (std::chrono::steady_clock::now() < exitDeadline)
            {
                if (waitpid(m_child, &status, WNOHANG) == m_child)
                {
                    m_child = -1;
                    return status;
                }
                std::this_thread::sleep_for(std::chrono::milliseconds(50));
            }
        }
        return -1;
    }

    const std::filesystem::path& home() const { return m_home; }
    pid_t                        pid() const { return m_child; }

    // A left click at a point of the window (at the screen's origin under
    // Xvfb without a window manager), through the X server's test input.
    static bool click(int x, int y)
    {
        const std::string command =
            "xdotool mousemove " + std::to_string(x) + " " + std::to_string(y) + " click 1 mousemove 1500 850";
        return std::system(command.c_str()) == 0;
    }

private:
    tltest::TempDir       m_dir;
    std::string           m_exe;
    std::filesystem::path m_home;
    pid_t                 m_child = -1;
    Display*              m_display = nullptr;
    Window                m_window = 0;
    bool                  m_countSwaps = false;
};

} // namespace

TEST(Program, StartsShowsTheMainWindowAndExitsCleanlyOnClose)
{
    if (!std::getenv("DISPLAY"))
        GTEST_SKIP() << "no display (run under xvfb-run)";
    ProgramRun program;
    ASSERT_TRUE(program.start());
    Shot shot;
    EXPECT_TRUE(program.waitForMainWindow(shot));
    if (!shot.rgba.empty())
        stbi_write_png((std::string(TL_BINARY_DIR) + "/program_main_window.png").c_str(), shot.width, shot.height, 4,
            shot.rgba.data(), shot.width * 4);

    const int status = program.close();
    if (status == -1)
        ADD_FAILURE() << "the program did not exit after the close request";
    else
    {
        EXPECT_TRUE(WIFEXITED(status));
        EXPECT_EQ(WEXITSTATUS(status), 0);
    }
    // It wrote its log into the configuration folder of that home folder.
    EXPECT_TRUE(std::filesystem::exists(program.home() / ".config/Velmora/Tesselink/logs/console_log.txt"));
}

// An idle window waits for events instead of redrawing flat out: over 10 s
// it uses a small share of one core (the bound is generous; drawing without
// pause takes a whole core under Xvfb).
TEST(Program, IdleWindowUsesLittleCpu)
{
    if (!std::getenv("DISPLAY"))
        GTEST_SKIP() << "no display (run under xvfb-run)";
    ProgramRun program;
    ASSERT_TRUE(program.start());
    Shot shot;
    ASSERT_TRUE(program.waitForMainWindow(shot));
    std::this_thread::sleep_for(std::chrono::milliseconds(500)); // the first frames after loading

    const double before = program.cpuSeconds();
    const auto   start = std::chrono::steady_clock::now();
    std::this_thread::sleep_for(std::chrono::seconds(10));
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    const double share = (program.cpuSeconds() - before) / seconds;
    EXPECT_LT(share, 0.05) << "an idle window used " << share * 100 << " % of a core";
    program.close();
}

// The shipped executable, its plug-ins (Debug, Analyze) and data folder, with
// the demo device streaming at 100 Hz over TCP: where nothing of the stream is
// shown, and on Sensors once the stream stopped, the window shows no new
// frame but the idle wait's own (about one a second; it drew at the display's
// rate there before, 60 a second), while Monitor's live values do show new
// frames. Frames are counted by a preloaded stand-in for glfwSwapBuffers, so
// another process's load can only lower the counts of changing views, never
// raise those of quiet ones. Tabs are clicked where a 1280 x 720 window shows
// them.
TEST(Program, AStreamingDeviceShowsNewFramesOnlyWhereSomethingOfItChanges)
{
    if (!std::getenv("DISPLAY"))
        GTEST_SKIP() << "no display (run under xvfb-run)";
    tltest::Emulator emulator;
    ASSERT_TRUE(emulator.start(tltest::Emulator::Link::Tcp, {"--demo"})) << emulator.error();
    ProgramRun program;
    program.countSwaps();
    const std::filesystem::path settings = program.home() / ".config/Velmora/Tesselink/settings.json";
    std::filesystem::create_directories(settings.parent_path());
    std::ofstream(settings) << R"({"Devices":[{"Interface":"127.0.0.1","Parameter":)" << emulator.tcpPort()
                            << R"(,"Type":"TCP","Reconnect":true}]})";
    ASSERT_TRUE(program.start());
    Shot shot;
    ASSERT_TRUE(program.waitForMainWindow(shot));

    struct Point
    {
        int x, y;
    };
    const Point row{120, 163}, manage{44, 68}, configure{130, 68}, monitor{214, 68}, analyze{291, 68},
        debug{363, 68}, sensors{584, 101}, idle{31, 195};
    const auto go = [&](Point p, int settleMs) {
        EXPECT_TRUE(ProgramRun::click(p.x, p.y));
        std::this_thread::sleep_for(std::chrono::milliseconds(settleMs));
    };
    // Frames shown in 6 s. A quiet view shows the idle wait's own (one a
    // second) and a few that a click's settling leaves: up to three windows,
    // the fewest counts, as a page's start-up work on a loaded machine may
    // spoil the first while drawing on every frame spoils all.
    const double window = 6.0;
    const long quietMost = long(window * 1.5) + 2; // 11; at the display's rate it would be 360
    const auto framesIn = [&] {
        const long before = program.swaps();
        std::this_thread::sleep_for(std::chrono::duration<double>(window));
        const long after = program.swaps();
        return before < 0 || after < 0 ? -1 : after - before;
    };
    const auto quiet = [&](const char* what) {
        long fewest = -1;
        for (int attempt = 0; attempt < 3 && (fewest < 0 || fewest > quietMost); ++attempt)
        {
            const long n = framesIn();
            std::printf("%s: %ld frames in %.0f s\n", what, n, window);
            if (n >= 0 && (fewest < 0 || n < fewest))
                fewest = n;
        }
        EXPECT_GE(fewest, 0) << what << ": the frame count cannot be read";
        EXPECT_LE(fewest, quietMost) << what;
    };
    const auto demoPackets = [&] {
        nlohmann::json state;
        return emulator.controlOk({{"cmd", "demo_state"}}, &state) ? state.value("packets", uint64_t(0)) : 0;
    };

    // The saved device is marked for reconnection: the program connects it
    // on its own once it is back as a row.
    uint64_t streamed = 0;
    for (int i = 0; i < 200 && (streamed = demoPackets()) == 0; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    go(row, 4000); // the row picked, as a user looks at it
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    ASSERT_GT(demoPackets(), streamed) << "the demo device does not stream to the program";
    // Toasts count down at the display's rate for 5 s: measured after them.
    go(manage, 6000);
    quiet("Manage");
    go(configure, 8000); // it reads the settings, idling and resuming the stream
    quiet("Configure");
    go(analyze, 2000);
    quiet("Analyze");
    go(debug, 2000); // its packet log now follows the device
    go(manage, 2000);
    quiet("Manage after Debug");
    go(monitor, 1000);
    go(sensors, 1000);
    // Live plots of the stream: frames keep coming (at least ten a second).
    const long live = framesIn();
    std::printf("Sensors, streaming: %ld frames in %.0f s\n", live, window);
    EXPECT_GE(live, long(window * 10)) << "the live plots show no new frames";
    // A loaded machine may show Sensors after the click on its Idle button:
    // clicked again only while the device has had no idle command, since a
    // second click on the same button (then "Resume") starts the stream again;
    // a stream the command reached stops once its answer is in (a toast
    // follows it), watched for up to 10 s.
    const auto idleCommands = [&] {
        nlohmann::json answer;
        size_t n = 0;
        if (emulator.controlOk({{"cmd", "command_log"}}, &answer))
            for (const nlohmann::json& entry : answer["log"])
                n += entry[0] == 0x01 && entry[1] == 0x02;
        return n;
    };
    const size_t idlesBefore = idleCommands();
    bool halted = false;
    for (int attempt = 0; attempt < 3 && !halted; ++attempt)
    {
        if (idleCommands() == idlesBefore)
            go(idle, 1500);
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!halted && std::chrono::steady_clock::now() < until)
        {
            const uint64_t stopped = demoPackets();
            std::this_thread::sleep_for(std::chrono::milliseconds(500));
            halted = demoPackets() == stopped;
        }
    }
    ASSERT_TRUE(halted) << "the stream did not stop (idle commands received: " << idleCommands() - idlesBefore
                        << ")";
    std::this_thread::sleep_for(std::chrono::milliseconds(5500)); // the toast's 5 s
    quiet("Sensors, stream stopped");
    program.close();
}
