#include "backend/backend.h"

#include "app/application_log.h"
#include "app/file_dialog.h"
#include "app/file_system.h"
#include "app/frame_pacing.h"
#include "app/state.h"
#include "app/threads.h"
#include "app/ui-style/colors.h"
#include "app/ui-style/font_manager.h"
#include "app/ui-style/icons.h"
#include "app/ui-style/placement.h"
#include "app/ui-style/style_class.h"
#include "app/ui-style/theme.h"
#include "device/norv_device.h"
#include "widgets/data_stream_helper.h"
#include "widgets/plot/plot.h"
#include "widgets/plottable.h"
#include "widgets/real_time_plot.h"
#include "widgets/toolkit/controls.h"
#include "widgets/toolkit/image_library_image.h"
#include "widgets/toolkit/preferences_window.h"
#include "widgets/toolkit/toasts.h"
#include "widgets/toolkit/top_most.h"
#include "widgets/web/web_engine.h"

#ifndef GL_GLEXT_PROTOTYPES
#define GL_GLEXT_PROTOTYPES
#endif
#include <GL/gl.h>
#include <GLFW/glfw3.h>
#define GLFW_EXPOSE_NATIVE_X11
#include <GLFW/glfw3native.h>
#include <glib-unix.h>
#include <backends/imgui_impl_glfw.h>
#include <backends/imgui_impl_opengl3.h>
#include <gtk/gtk.h>
#include <imgui.h>
#include <stb_image_write.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <thread>

namespace Backend {

namespace {

constexpr const char* SESSION_BUS_VARIABLE = "DBUS_SESSION_BUS_ADDRESS";
constexpr const char* NO_SESSION_BUS = "disabled:";

// Set by the frame waker: ends a wait in GTK's loop.
std::atomic<bool> s_wakeRequested{false};

// The plot layer's context when the backend made it (a test may bring its own).
Plot::Context* s_ownPlotContext = nullptr;

void glfwErrorCallback(int code, const char* description)
{
    Application::logError("GLFW error %d: %s\n", code, description ? description : "");
}

void fail(std::string* error, const std::string& text)
{
    Application::logFatal("Backend: %s\n", text.c_str());
    if (error)
        *error = text;
}

} // namespace

// The plot groups and 3D views ask about the current device through these.
void installPlotDeviceHooks()
{
    Widget::PlotDeviceHooks& hooks = Widget::plotDeviceHooks();
    hooks.has_current_device = [] { return Application::getCurrentDevice() != nullptr; };
    hooks.current_supports = [](norv::CompositeDescriptor descriptor) {
        auto* device = dynamic_cast<Device::NorvDevice*>(Application::getCurrentDevice());
        if (!device)
            return false;
        const auto features = device->featuresSnapshot();
        return features && features->isSupported(descriptor);
    };
    hooks.data_stream_check = [](const std::vector<norv::CompositeDescriptor>& descriptors) {
        return Widget::DataStreamHelper(dynamic_cast<Device::NorvDevice*>(Application::getCurrentDevice()),
                                        descriptors);
    };
    Widget::RealTimePlotState::plotting_duration_s = [] { return static_cast<unsigned>(Application::plottingDuration()); };
    Widget::RealTimePlotState::current_timestamp_ms = [] { return Device::getCurrentTimestamp(); };
}

GlfwBackend::GlfwBackend(Options options) : m_options(std::move(options)), m_start(std::chrono::steady_clock::now())
{
}

GlfwBackend::~GlfwBackend()
{
    shutdown();
}

bool GlfwBackend::init(std::string* error)
{
    if (m_initialised)
        return true;
    m_start = std::chrono::steady_clock::now();

    if (m_options.redirectLogs)
    {
        // What it logs before the sink below is kept for the sink.
        Application::Log::startLogFile(Utility::FileSystem::userConfigDirectory());
    }
    Application::Log::installSink();

    glfwSetErrorCallback(glfwErrorCallback);
    // X11 only: the web views and the native child windows are placed with Xlib.
#if GLFW_VERSION_MAJOR == 3 && GLFW_VERSION_MINOR >= 4
    glfwInitHint(GLFW_PLATFORM, GLFW_PLATFORM_X11);
#endif
    if (!glfwInit())
    {
        fail(error, "GLFW could not be initialised (no display?)");
        return false;
    }
    m_glfwUp = true;

    glfwWindowHint(GLFW_CONTEXT_VERSION_MAJOR, 3);
    glfwWindowHint(GLFW_CONTEXT_VERSION_MINOR, 3);
    glfwWindowHint(GLFW_OPENGL_PROFILE, GLFW_OPENGL_CORE_PROFILE);
    glfwWindowHint(GLFW_OPENGL_FORWARD_COMPAT, GLFW_TRUE);
    glfwWindowHint(GLFW_VISIBLE, m_options.visible ? GLFW_TRUE : GLFW_FALSE);
    m_window = glfwCreateWindow(m_options.width, m_options.height, m_options.title.c_str(), nullptr, nullptr);
    if (!m_window)
    {
        fail(error, "the main window with an OpenGL 3.3 core context could not be created");
        shutdown();
        return false;
    }
    // The loader thread's context shares textures and buffers with the main one.
    glfwWindowHint(GLFW_VISIBLE, GLFW_FALSE);
    m_loaderContext = glfwCreateWindow(1, 1, "TL Loader", nullptr, m_window);
    if (!m_loaderContext)
    {
        fail(error, "the hidden loading context could not be created");
        shutdown();
        return false;
    }
    glfwMakeContextCurrent(m_window);
    // Vertical sync where the driver has it; elsewhere the frame loop's own
    // pacing bounds the rate.
    glfwSwapInterval(1);
    Application::setFrameWaker([] {
        s_wakeRequested.store(true);
        glfwPostEmptyEvent();
        g_main_context_wakeup(nullptr); // a wait in GTK's loop (a native dialog is up)
    });

    IMGUI_CHECKVERSION();
    ImGuiContext* context = ImGui::CreateContext();
    // The live plots draw through the plot layer, which needs its own context.
    if (!Plot::GetCurrentContext())
        s_ownPlotContext = Plot::CreateContext();
    m_imguiUp = true;
    installPlotDeviceHooks();
    ImGuiIO& io = ImGui::GetIO();
    io.IniFilename = nullptr;
    io.LogFilename = nullptr;
    io.ConfigFlags |= ImGuiConfigFlags_NavEnableKeyboard;
    if (!ImGui_ImplGlfw_InitForOpenGL(m_window, true) || !ImGui_ImplOpenGL3_Init("#version 330 core"))
    {
        fail(error, "the ImGui platform or renderer back-end could not be initialised");
        shutdown();
        return false;
    }
    if (g_application_state)
    {
        // Plug-ins adopt the host's context and heap.
        ImGuiMemAllocFunc alloc = nullptr;
        ImGuiMemFreeFunc freeFn = nullptr;
        void* user = nullptr;
        ImGui::GetAllocatorFunctions(&alloc, &freeFn, &user);
        g_application_state->imguiContext = context;
        g_application_state->imguiAllocFunc = alloc;
        g_application_state->imguiFreeFunc = freeFn;
        g_application_state->imguiAllocatorUserData = user;
        g_application_state->implotContext = Plot::GetCurrentContext();
    }

    std::string fontError;
    if (!Application::FontManager::instance().loadFonts(*io.Fonts, &fontError))
        Application::logError("Backend: %s\n", fontError.c_str());
    theme().applyBaseStyle(ImGui::GetStyle());

    settleSessionBus();
    gdk_set_allowed_backends("x11");
    if (!gtk_init_check(nullptr, nullptr))
    {
        fail(error, "GTK could not be initialised on X11");
        shutdown();
        return false;
    }
    m_gtkUp = true;
    Utility::FileSystem::setFileDialogsAvailable(true, glfwGetX11Window(m_window));

    m_initialised = true;
    Application::logInfo("Backend: OpenGL %s, %s\n", reinterpret_cast<const char*>(glGetString(GL_VERSION)),
        reinterpret_cast<const char*>(glGetString(GL_RENDERER)));
    return true;
}

void settleSessionBus()
{
    const char* set = std::getenv(SESSION_BUS_VARIABLE);
    if (set && *set)
        return;
    GError* error = nullptr;
    gchar* address = g_dbus_address_get_for_bus_sync(G_BUS_TYPE_SESSION, nullptr, &error);
    if (address && *address)
        setenv(SESSION_BUS_VARIABLE, address, 1);
    else // a transport nobody has: GLib and libdbus refuse it at once
        setenv(SESSION_BUS_VARIABLE, NO_SESSION_BUS, 1);
    g_free(address);
    if (error)
        g_error_free(error);
}

std::string GlfwBackend::loadStep() const
{
    std::lock_guard<std::mutex> lock(m_stepLock);
    return m_step;
}

std::vector<AssetStep> GlfwBackend::defaultAssetSteps()
{
    std::vector<AssetStep> steps;
    steps.push_back({"Creating tabs", [](std::string& error) {
                         if (!g_application_state)
                             return true;
                         for (auto& factory : View::tabFactories())
                         {
                             std::unique_ptr<View::ViewTab> tab = factory();
                             if (tab)
                                 g_application_state->tabs().append(std::move(tab));
                         }
                         return true;
                     }});
    steps.push_back({"Loading device images", [](std::string&) {
                         // A missing folder leaves the library empty: views draw empty boxes.
                         const auto data = Utility::FileSystem::applicationDataDirectory();
                         if (g_application_state && !data.empty())
                             g_application_state->deviceImages().indexFolder(data / "images");
                         return true;
                     }});
    steps.push_back({"Loading descriptor definitions", [](std::string& error) {
                         // Names and parameters for decoding packets; a missing
                         // folder leaves them empty (packets show as unknown).
                         const auto data = Utility::FileSystem::applicationDataDirectory();
                         const auto folder = data / "descriptors";
                         if (!g_application_state || data.empty() || !std::filesystem::is_directory(folder))
                             return true;
                         return g_application_state->norvDefinitions().loadFolder(folder, &error);
                     }});
    if (m_options.loadPlugins)
    {
        steps.push_back({"Loading plug-ins", [](std::string&) {
                             const auto program = Utility::FileSystem::programDirectory();
                             if (!g_application_state || program.empty())
                                 return true;
                             const auto folder = program / "Plugins";
                             if (std::filesystem::is_directory(folder))
                                 g_application_state->plugins().loadFolder(folder, g_application_state);
                             return true;
                         }});
    }
    if (m_options.useSettings)
    {
        steps.push_back({"Loading settings", [](std::string& error) {
                             if (!g_application_state)
                                 return true;
                             const auto loaded = g_application_state->loadSettings(&error);
                             // Loaded with a notice: some saved values were refused.
                             if (loaded == Application::SettingsLoad::Loaded && !error.empty())
                                 Application::addNotification(
                                     Widget::Message(Widget::Message::Warning, "Loading settings", error));
                             return loaded != Application::SettingsLoad::Corrupt;
                         }});
    }
    for (auto& step : extraSteps)
        steps.push_back(step);
    return steps;
}

bool GlfwBackend::loadAssets(const std::vector<AssetStep>& steps)
{
    if (!m_initialised)
        return false;
    std::atomic<bool> done{false};
    std::atomic<bool> allOk{true};
    m_progress = 0.0f;
    GLFWwindow* loaderContext = m_loaderContext;

    std::thread loader([&]() {
        Utility::Threads::SetName("TL Asset Load");
        glfwMakeContextCurrent(loaderContext);
        for (size_t i = 0; i < steps.size(); ++i)
        {
            {
                std::lock_guard<std::mutex> lock(m_stepLock);
                m_step = steps[i].name;
            }
            std::string stepError;
            bool ok = false;
            try
            {
                ok = steps[i].run ? steps[i].run(stepError) : true;
            }
            catch (const std::exception& e)
            {
                stepError = e.what();
            }
            if (!ok)
            {
                allOk = false;
                Application::logError("Start-up: %s failed: %s\n", steps[i].name.c_str(), stepError.c_str());
                Application::addNotification(Widget::Message::error(steps[i].name + " failed", stepError));
            }
            m_progress = static_cast<float>(i + 1) / static_cast<float>(steps.size());
        }
        glFinish(); // uploads done before the main context uses them
        glfwMakeContextCurrent(nullptr);
        done = true;
    });

    // The web engine starts on GTK's thread, this one, and takes tens of
    // milliseconds (its GL display among them): here it overlaps the asset
    // thread instead of stalling the frame that first shows a map.
    drawLoadingFrame();
    if (m_gtkUp)
        Widget::WebEngineState::startEngine();
    // So does the toolkit's first file dialog (its classes, theme and icons).
    if (m_gtkUp)
    {
        drawLoadingFrame();
        Utility::FileSystem::warmFileDialogs();
    }
    while (!done.load())
    {
        waitForNextFrame();
        drawLoadingFrame();
    }
    loader.join();
    {
        std::lock_guard<std::mutex> lock(m_stepLock);
        m_step.clear();
    }
    return allOk.load();
}

void GlfwBackend::drawLoadingFrame()
{
    ImGui_ImplOpenGL3_NewFrame();
    ImGui_ImplGlfw_NewFrame();
    ImGui::NewFrame();
    drawLoadingScreen(m_progress.load(), loadStep());
    renderFrame();
}

bool GlfwBackend::frame(const std::function<void()>& draw)
{
    if (!m_initialised)
        return false;
    glfwPollEvents();
    if (g_application_state)
        g_application_state->drainMainThreadQueue();

    ImGui_ImplOpenGL3_NewFrame();
    ImGui_ImplGlfw_NewFrame();
    if (beforeNewFrame)
        beforeNewFrame();
    ImGui::NewFrame();
    Widget::beginTopMostFrame();

    const ImGuiViewport* viewport = ImGui::GetMainViewport();
    ImGui::SetNextWindowPos(viewport->WorkPos);
    ImGui::SetNextWindowSize(viewport->WorkSize);
    ImGui::PushStyleVar(ImGuiStyleVar_WindowRounding, 0.0f);
    ImGui::PushStyleVar(ImGuiStyleVar_WindowBorderSize, 0.0f);
    const ImGuiWindowFlags flags = ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_NoMove
        | ImGuiWindowFlags_NoBringToFrontOnFocus | ImGuiWindowFlags_NoSavedSettings;
    if (Widget::BeginWindow("Main Window", nullptr, flags))
    {
        if (draw)
            draw();
        else
            drawUi();
    }
    ImGui::End();
    ImGui::PopStyleVar(2);

    Application::getWindowManager().drawAll();
    Widget::drawToasts();
    Application::finishLiveDataFrame();

    renderFrame();

    // Web views and dialogs live in GTK's loop; give it its turn every frame.
    if (m_gtkUp)
    {
        while (gtk_events_pending())
            gtk_main_iteration_do(FALSE);
    }
    return !shouldClose();
}

void GlfwBackend::renderFrame()
{
    ImGui::Render();
    int width = 0;
    int height = 0;
    glfwGetFramebufferSize(m_window, &width, &height);
    glViewport(0, 0, width, height);
    const ImVec4 clear = LIGHT_GREY;
    glClearColor(clear.x, clear.y, clear.z, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    ImGui_ImplOpenGL3_RenderDrawData(ImGui::GetDrawData());
    if (m_capture)
        captureBackBuffer();
    glfwSwapBuffers(m_window);
}

void GlfwBackend::requestClose()
{
    if (m_window)
        glfwSetWindowShouldClose(m_window, GLFW_TRUE);
}

bool GlfwBackend::shouldClose() const
{
    return !m_window || glfwWindowShouldClose(m_window);
}

int GlfwBackend::run()
{
    if (!m_initialised)
        return -1;
    loadAssets(defaultAssetSteps());
    if (g_application_state)
    {
        // The port monitor starts once the assets are in (the device layer
        // registers it through the main-thread queue when it exists).
        g_application_state->drainMainThreadQueue();
    }
    do
        waitForNextFrame();
    while (frame());
    shutdown();
    return 0;
}

void GlfwBackend::waitForNextFrame()
{
    using Clock = std::chrono::steady_clock;
    // A text field's cursor blinks.
    if (m_imguiUp && ImGui::GetCurrentContext() && ImGui::GetIO().WantTextInput)
        Application::requestFrame();

    // Before the request is looked at: a wake from here on ends the wait.
    s_wakeRequested.store(false);
    const bool due = Application::takeDueDeadline(Clock::now());
    const bool asked = Application::takeFrameRequest() || m_eagerFrames > 0 || due;
    if (m_eagerFrames > 0)
        --m_eagerFrames;
    if (asked)
    {
        // At most about 60 frames a second, also where swaps do not wait
        // for the display; events cut the pause short.
        const double since = std::chrono::duration<double>(Clock::now() - m_lastFrameStart).count();
        if (since < MIN_FRAME_SECONDS)
            waitEvents(MIN_FRAME_SECONDS - since);
        else
            glfwPollEvents();
    }
    else if (Application::beginFrameWait())
        glfwPollEvents(); // asked for just now
    else
    {
        const auto start = Clock::now();
        Application::takeDataOnlyRequest();
        // Up to the idle timeout, or to the time a frame was asked for.
        double timeout = IDLE_WAIT_SECONDS;
        const auto deadline = Application::frameDeadline();
        if (deadline != Clock::time_point::max())
            timeout = std::clamp(std::chrono::duration<double>(deadline - start).count(), 0.001, IDLE_WAIT_SECONDS);
        waitEvents(timeout);
        Application::endFrameWait();
        // Woken early: an event or a request. ImGui settles hover and click
        // states over the next frames, so draw a few without waiting; new
        // device data alone, or the time asked for, needs only its frame.
        const bool dataOnly = Application::takeDataOnlyRequest();
        const bool timed = Application::takeDueDeadline(Clock::now());
        if (std::chrono::duration<double>(Clock::now() - start).count() < timeout * 0.9 && !dataOnly && !timed)
            m_eagerFrames = EAGER_FRAMES_AFTER_EVENT;
    }
    m_lastFrameStart = Clock::now();
}

void GlfwBackend::waitEvents(double seconds)
{
    // A native dialog's events come in on GTK's own connection to the
    // display, which GLFW's wait does not watch: while one is up, wait in
    // GTK's loop, on the main window's connection too.
    Display* display = m_gtkUp && Utility::FileSystem::fileDialogOpen() ? glfwGetX11Display() : nullptr;
    if (!display)
    {
        glfwWaitEventsTimeout(seconds);
        return;
    }
    if (XPending(display) > 0) // read already, the socket would not wake us
    {
        glfwPollEvents();
        return;
    }
    bool woken = false;
    GSource* input = g_unix_fd_source_new(ConnectionNumber(display), G_IO_IN);
    GUnixFDSourceFunc ready = [](gint, GIOCondition, gpointer flag) -> gboolean {
        *static_cast<bool*>(flag) = true;
        return G_SOURCE_CONTINUE;
    };
    // An fd source calls its callback with the fd and condition first.
    g_source_set_callback(input, reinterpret_cast<GSourceFunc>(reinterpret_cast<void (*)()>(ready)), &woken, nullptr);
    GSource* timer = g_timeout_source_new(static_cast<guint>(std::ceil(seconds * 1000.0)));
    g_source_set_callback(timer,
        +[](gpointer flag) -> gboolean {
            *static_cast<bool*>(flag) = true;
            return G_SOURCE_CONTINUE;
        },
        &woken, nullptr);
    g_source_attach(input, nullptr);
    g_source_attach(timer, nullptr);
    while (!woken && !s_wakeRequested.load() && Utility::FileSystem::fileDialogOpen())
        g_main_context_iteration(nullptr, TRUE);
    g_source_destroy(input);
    g_source_unref(input);
    g_source_destroy(timer);
    g_source_unref(timer);
    glfwPollEvents();
}

void GlfwBackend::shutdown()
{
    Application::setFrameWaker(nullptr);
    const bool wasUp = m_glfwUp;
    Application::getWindowManager().clear();
    if (m_imguiUp)
    {
        if (ImGui::GetIO().BackendRendererUserData)
        {
            Widget::releaseImageTextures();
            ImGui_ImplOpenGL3_Shutdown();
        }
        if (ImGui::GetIO().BackendPlatformUserData)
            ImGui_ImplGlfw_Shutdown();
        if (g_application_state)
        {
            g_application_state->imguiContext = nullptr;
            g_application_state->implotContext = nullptr;
        }
        ImGui::DestroyContext();
        if (s_ownPlotContext)
            Plot::DestroyContext(s_ownPlotContext);
        s_ownPlotContext = nullptr;
        Application::FontManager::instance().clear();
        m_imguiUp = false;
    }
    if (m_gtkUp)
    {
        Utility::FileSystem::setFileDialogsAvailable(false);
        while (gtk_events_pending())
            gtk_main_iteration_do(FALSE);
        m_gtkUp = false;
    }
    if (m_loaderContext)
        glfwDestroyWindow(m_loaderContext);
    m_loaderContext = nullptr;
    if (m_window)
        glfwDestroyWindow(m_window);
    m_window = nullptr;
    if (m_glfwUp)
        glfwTerminate();
    m_glfwUp = false;
    if (wasUp && m_initialised)
    {
        const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - m_start).count();
        Application::logInfo("Backend: ran for %.1f s\n", seconds);
    }
    m_initialised = false;
}

void GlfwBackend::captureFrames(bool enabled)
{
    m_capture = enabled;
    if (!enabled)
        m_lastFrame.clear();
}

void GlfwBackend::captureBackBuffer()
{
    int width = 0;
    int height = 0;
    glfwGetFramebufferSize(m_window, &width, &height);
    if (width <= 0 || height <= 0)
        return;
    std::vector<uint8_t> raw(static_cast<size_t>(width) * height * 4);
    glReadBuffer(GL_BACK);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, raw.data());
    // GL rows run bottom-up; images top-down.
    m_lastFrame.resize(raw.size());
    const size_t row = static_cast<size_t>(width) * 4;
    for (int y = 0; y < height; ++y)
        std::copy_n(&raw[static_cast<size_t>(height - 1 - y) * row], row, &m_lastFrame[static_cast<size_t>(y) * row]);
    m_lastWidth = width;
    m_lastHeight = height;
}

bool GlfwBackend::readPixels(std::vector<uint8_t>& rgba, int& width, int& height) const
{
    if (m_lastFrame.empty())
        return false;
    rgba = m_lastFrame;
    width = m_lastWidth;
    height = m_lastHeight;
    return true;
}

bool GlfwBackend::saveScreenshot(const std::string& pngPath) const
{
    std::vector<uint8_t> rgba;
    int width = 0;
    int height = 0;
    if (!readPixels(rgba, width, height))
        return false;
    // Encoded in memory and saved through the one writer.
    std::string png;
    const auto  append = [](void* to, void* data, int size) {
        static_cast<std::string*>(to)->append(static_cast<const char*>(data), size_t(size));
    };
    if (stbi_write_png_to_func(append, &png, width, height, 4, rgba.data(), width * 4) == 0)
        return false;
    return Utility::FileSystem::writeFileAtomically(pngPath, png, Utility::FileSystem::NewFileMode::Default);
}

} // namespace Backend
