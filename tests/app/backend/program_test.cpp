// The built executable under Xvfb: it opens its window, loads, shows the main
// window, and exits with 0 when the window manager asks the window to close.
#include "app/ui-style/colors.h"

#include <gtest/gtest.h>
#include <stb_image_write.h>

#include <X11/Xlib.h>
#include <X11/Xatom.h>
#include <X11/Xutil.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <signal.h>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace {

// Other tests open and close windows on the same display meanwhile: a window
// can vanish between listing and asking, which must not abort the test.
int ignoreXErrors(Display*, XErrorEvent*) { return 0; }

// Tells whether the window's _NET_WM_PID property names the given process. A window without the
// property, or one that vanished before the request, counts as not owned.
bool ownedBy(Display* display, Window window, pid_t pid)
{
    // True asks only for an existing atom. None means that no client has created the name yet, so
    // no window can carry the property.
    const Atom pidAtom = XInternAtom(display, "_NET_WM_PID", True);
    if (pidAtom == None)
        return false;
    Atom type = None;
    int format = 0;
    unsigned long items = 0;
    unsigned long after = 0;
    unsigned char* data = nullptr;
    bool match = false;
    // Xlib hands back format 32 items as an array of long, even where long has 64 bits, hence the
    // cast to unsigned long and not to a 32-bit type.
    if (XGetWindowProperty(display, window, pidAtom, 0, 1, False, XA_CARDINAL, &type, &format, &items, &after, &data)
            == Success
        && data && items == 1 && format == 32)
        match = static_cast<pid_t>(*reinterpret_cast<unsigned long*>(data)) == pid;
    // Xlib may allocate data even when the type or the item count does not fit, so it is freed
    // whatever the match says.
    if (data)
        XFree(data);
    return match;
}

// The window with that title that belongs to that process (other tests'
// windows carry the same title).
Window findWindow(Display* display, Window root, const char* name, pid_t pid)
{
    // Depth first: the window itself is tested before its children, and the first match ends the
    // search. Recursion is needed because a window manager may put the program's window inside a
    // frame of its own.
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
    // This also fails when the window has gone since its parent listed it. The branch then counts
    // as not found and the search goes on with the siblings.
    if (!XQueryTree(display, root, &rootOut, &parent, &children, &count))
        return 0;
    Window found = 0;
    for (unsigned i = 0; i < count && !found; ++i)
        found = findWindow(display, children[i], name, pid);
    if (children)
        XFree(children);
    return found;
}

// Pixels are stored row by row from the top, four bytes each. The buffer stays empty until a
// capture succeeds.
struct Shot
{
    std::vector<uint8_t> rgba;
    int width = 0;
    int height = 0;
    // Colour components from 0 to 1 are rounded to bytes and may differ by 2: 0.5 becomes 128 and
    // accepts 126 to 130. Alpha is ignored. The coordinates are not checked, so the caller must
    // compare the size first, as the test does with 1280 by 720.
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
    // XGetImage raises an error on a window that is not viewable, so this is asked first. On
    // either failure return the shot keeps its earlier content.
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
            // The shifts expect eight bits per channel with red on top: 0x102030 gives 16, 32, 48.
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

} // namespace

TEST(Program, StartsShowsTheMainWindowAndExitsCleanlyOnClose)
{
    if (!std::getenv("DISPLAY"))
        GTEST_SKIP() << "no display (run under xvfb-run)";
    const std::string exe = std::string(TL_BINARY_DIR) + "/bin/tesselink";
    ASSERT_TRUE(std::filesystem::exists(exe));
    // The process id in the name keeps simultaneous runs out of each other's home folder.
    const auto home = std::filesystem::temp_directory_path() / ("tl_program_" + std::to_string(::getpid()));
    std::filesystem::create_directories(home);

    // Forking comes before XOpenDisplay, so the child does not inherit this test's display
    // connection.
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0)
    {
        // HOME changes in the child only. _exit is reached only if execl fails, and it leaves
        // without running the exit handlers copied from the test process.
        setenv("HOME", home.c_str(), 1);
        execl(exe.c_str(), exe.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }

    Display* display = XOpenDisplay(nullptr);
    ASSERT_NE(display, nullptr);
    // Xlib's default handler ends the process on a protocol error, so the replacement must be in
    // place before the window search starts.
    XSetErrorHandler(&ignoreXErrors);
    Window window = 0;
    Shot shot;
    bool mainWindowSeen = false;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (std::chrono::steady_clock::now() < deadline && !mainWindowSeen)
    {
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        // Once found, the window id is kept and later rounds only capture it again.
        if (!window)
            window = findWindow(display, DefaultRootWindow(display), "Tesselink", child);
        // The main window has the dark band on top and the light background
        // below it; the loading screen is dark all over.
        if (window && capture(display, window, shot) && shot.width == 1280 && shot.height == 720)
            mainWindowSeen = shot.near(200, 10, DARK_BLUE) && shot.near(640, 600, LIGHT_GREY);
    }
    // An EXPECT, so that after a failure the picture is still saved and the child is still closed
    // and reaped.
    EXPECT_TRUE(mainWindowSeen);
    if (!shot.rgba.empty())
        stbi_write_png((std::string(TL_BINARY_DIR) + "/program_main_window.png").c_str(), shot.width, shot.height, 4,
            shot.rgba.data(), shot.width * 4);

    // Close it as a window manager would.
    int status = -1;
    // Without a window nobody can be asked to close, so status stays -1 and the child is killed
    // below.
    if (window)
    {
        XEvent event{};
        event.xclient.type = ClientMessage;
        event.xclient.window = window;
        event.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
        event.xclient.format = 32;
        event.xclient.data.l[0] = static_cast<long>(XInternAtom(display, "WM_DELETE_WINDOW", False));
        event.xclient.data.l[1] = CurrentTime;
        XSendEvent(display, window, False, NoEventMask, &event);
        // The wait loop makes no Xlib calls, so without this flush the request could stay in the
        // client's output buffer.
        XFlush(display);
        const auto exitDeadline = std::chrono::steady_clock::now() + std::chrono::seconds(15);
        while (std::chrono::steady_clock::now() < exitDeadline)
        {
            // WNOHANG returns 0 while the child runs. Its pid comes back once it has ended, which
            // also reaps it and fills status.
            if (waitpid(child, &status, WNOHANG) == child)
                break;
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
    }
    if (status == -1)
    {
        kill(child, SIGKILL);
        waitpid(child, &status, 0);
        ADD_FAILURE() << "the program did not exit after the close request";
    }
    else
    {
        // A death by signal fails here; the exit code below has meaning only after a normal exit.
        EXPECT_TRUE(WIFEXITED(status));
        EXPECT_EQ(WEXITSTATUS(status), 0);
    }
    XCloseDisplay(display);

    // It wrote its log into the configuration folder of that home folder.
    EXPECT_TRUE(std::filesystem::exists(home / ".config/Velmora/Tesselink/logs/console_log.txt"));
    std::filesystem::remove_all(home);
}
