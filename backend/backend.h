// The GLFW / OpenGL 3.3 core / Dear ImGui backend: one 1280 x 720 window, the
// loading screen while the "TL Asset Load" thread loads, the frame loop and
// the shutdown.
//
//   init()   log rotation and redirection, protocol log sink, GLFW window and
//            a hidden shared GL context for loading, ImGui (no ini file),
//            fonts and theme, GTK (X11) for the file dialogs and web views.
//   run()    asset loading behind the loading screen, then frames until the
//            window is closed, then shutdown(). 0 on a normal exit.
//
// Frame: poll events, run the main-thread work queue, ImGui frame (main
// window: tab bar, selected tab, preferences button, toasts; then every
// window of the window manager), render, swap, pump GTK events. No sleep and
// no vertical sync.
#pragma once

#include "widgets/toolkit/window_manager.h"

#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

struct GLFWwindow;

namespace View {
class ViewTab;
class ViewTabList;
}

namespace Backend {

// One named step of the asset loading. False with `error` set fails the step;
// the error is logged and shown as a notification, and loading goes on.
struct AssetStep
{
    std::string name;
    std::function<bool(std::string& error)> run;
};

struct Options
{
    int width = 1280;
    int height = 720;
    std::string title = "Tesselink";
    bool visible = true;
    // Rotate the log file and send standard output and error into it.
    bool redirectLogs = true;
    // Load the plug-ins from "Plugins" in the program's folder (beside the executable).
    bool loadPlugins = true;
    // Read and write the settings file of the application state.
    bool useSettings = true;
};

// Without a session bus every look-up of one forks the whole process to try
// starting a bus, and waits for that child: with a long recording loaded that
// stalls the frame for a tenth of a second or more, and GTK and WebKit look it
// up when the first web view is made. This looks it up once, while the
// process is small, and keeps the address found for every later look-up (and
// the web views' processes), or one that fails at once when there is none.
// A set address is left alone. Call it before other threads start: it
// changes the environment. init() calls it too.
void settleSessionBus();

class GlfwBackend
{
public:
    explicit GlfwBackend(Options options = {});
    GlfwBackend(const GlfwBackend&) = delete;
    GlfwBackend& operator=(const GlfwBackend&) = delete;
    ~GlfwBackend();

    // False with `error` set when any part cannot be set up; the program then
    // ends with -1.
    bool init(std::string* error = nullptr);

    // Loads the assets behind the loading screen, runs frames until the main
    // window closes, shuts down. 0 on a normal exit, -1 when not initialised.
    int run();

    // The asset steps run() uses: the defaults, then `extraSteps`.
    std::vector<AssetStep> defaultAssetSteps();
    std::vector<AssetStep> extraSteps;

    // Runs `steps` on "TL Asset Load" while the main thread draws the loading
    // screen; returns when all are done and the thread is joined. False when a
    // step failed (each failure is logged and notified).
    bool loadAssets(const std::vector<AssetStep>& steps);

    // Runs in every frame after the window system's input is read and before
    // the GUI frame starts (tests inject input here).
    std::function<void()> beforeNewFrame;

    // One frame. `draw` replaces the main window's contents when set. False
    // once the window should close.
    bool frame(const std::function<void()>& draw = {});
    void drawLoadingFrame();
    // Frame loop: returns when the next frame is due. Without a request
    // (Application::requestFrame) or an event it waits up to
    // IDLE_WAIT_SECONDS, or to the time of an Application::requestFrameAt;
    // requested frames come at most every MIN_FRAME_SECONDS.
    void waitForNextFrame();
    static constexpr double IDLE_WAIT_SECONDS = 1.0;
    static constexpr double MIN_FRAME_SECONDS = 1.0 / 60.0;
    static constexpr int    EAGER_FRAMES_AFTER_EVENT = 3;
    void requestClose();
    bool shouldClose() const;

    // Tears everything down (also done by the destructor and run()).
    void shutdown();

    // With capture on, every frame is read back before it is swapped;
    // readPixels gives the last one, RGBA, top row first.
    void captureFrames(bool enabled);
    bool readPixels(std::vector<uint8_t>& rgba, int& width, int& height) const;
    bool saveScreenshot(const std::string& pngPath) const;

    GLFWwindow* window() const { return m_window; }
    bool initialised() const { return m_initialised; }
    float loadProgress() const { return m_progress.load(); }
    std::string loadStep() const;

private:
    void renderFrame();
    // Waits up to `seconds` for the window's events or a frame request.
    void waitEvents(double seconds);
    void captureBackBuffer();

    Options m_options;
    GLFWwindow* m_window = nullptr;
    GLFWwindow* m_loaderContext = nullptr;
    bool m_initialised = false;
    bool m_glfwUp = false;
    bool m_imguiUp = false;
    bool m_gtkUp = false;
    std::chrono::steady_clock::time_point m_start;
    std::atomic<float> m_progress{0.0f};
    mutable std::mutex m_stepLock;
    std::string m_step;
    bool m_capture = false;
    std::chrono::steady_clock::time_point m_lastFrameStart{};
    int                                   m_eagerFrames = 0;
    std::vector<uint8_t> m_lastFrame;
    int m_lastWidth = 0;
    int m_lastHeight = 0;
};

// The main window's contents: tab bar and selected tab, the preferences
// button, the preferences window when open, and the toasts.
void drawUi();

// Points the plot groups, plots and 3D views at the current device, the
// data-stream check and the plotting-duration preference (done by init()).
void installPlotDeviceHooks();

// Draws the application's tabs as the top-level tab bar.
void drawTabBar(View::ViewTabList& tabs);

// The loading screen: title, progress bar, current step and a spinner.
void drawLoadingScreen(float progress, const std::string& step);

} // namespace Backend

