// A hidden GLFW window with an OpenGL 3.3 context, ImGui and the plot layer,
// drawing whole frames as the program does (ImGui render, clear, GL draw and
// swap): for benchmarks of what a view costs per frame; and the Monitor
// measured that way for a device without a link.
#pragma once

#include "backend/backend.h"
#include "app/state.h"
#include "device/norv_device.h"
#include "protocol/tcp_connection.h"
#include "support/temp_dir.h"
#include "views/monitor/monitor.h"
#include "views/monitor/tab_select.h"
#include "widgets/plot/plot.h"
#include "widgets/real_time_plot.h"

#include <benchmark/benchmark.h>

#include <GLFW/glfw3.h>
#include <backends/imgui_impl_glfw.h>
#include <backends/imgui_impl_opengl3.h>
#include <imgui.h>
#include <unistd.h>

#include <climits>
#include <cstdlib>
#include <string>

namespace tlbench {

// data/models/device.obj of the build tree, beside the benchmark's folder.
inline std::string deviceModelPath()
{
    char buf[PATH_MAX];
    const ssize_t n = readlink("/proc/self/exe", buf, sizeof buf - 1);
    std::string dir = n > 0 ? std::string(buf, size_t(n)) : std::string(".");
    dir = dir.substr(0, dir.find_last_of('/'));
    return dir + "/../bin/data/models/device.obj";
}

class GlFrames
{
public:
    GlFrames(int width = 1280, int height = 720) : m_width(width), m_height(height)
    {
        if (!std::getenv("DISPLAY") || !glfwInit())
        {
            m_error = "no display";
            return;
        }
        glfwWindowHint(GLFW_VISIBLE, GLFW_FALSE);
        glfwWindowHint(GLFW_CONTEXT_VERSION_MAJOR, 3);
        glfwWindowHint(GLFW_CONTEXT_VERSION_MINOR, 3);
        glfwWindowHint(GLFW_OPENGL_PROFILE, GLFW_OPENGL_CORE_PROFILE);
        m_window = glfwCreateWindow(width, height, "bench", nullptr, nullptr);
        if (!m_window)
        {
            m_error = "no OpenGL 3.3 context";
            glfwTerminate();
            return;
        }
        glfwMakeContextCurrent(m_window);
        m_context = ImGui::CreateContext();
        ImGui::GetIO().IniFilename = nullptr;
        ImGui_ImplGlfw_InitForOpenGL(m_window, false);
        ImGui_ImplOpenGL3_Init("#version 330 core");
        m_plot = Plot::CreateContext();
    }
    ~GlFrames()
    {
        if (!m_window)
            return;
        Plot::DestroyContext(m_plot);
        ImGui_ImplOpenGL3_Shutdown();
        ImGui_ImplGlfw_Shutdown();
        ImGui::DestroyContext(m_context);
        glfwDestroyWindow(m_window);
        glfwTerminate();
    }
    GlFrames(const GlFrames&) = delete;
    GlFrames& operator=(const GlFrames&) = delete;

    // Empty when frames can be drawn.
    const std::string& error() const { return m_error; }

    // One frame: `body` inside a window over the whole display; with
    // `render`, presented as the program's backend does (renderFrame):
    // cleared, handed to OpenGL and swapped. Without the clear and swap the
    // driver piles frames into one scene it never presents, and its deferred
    // work lands in whichever frame happens to flush it.
    template<class Body>
    void frame(Body&& body, bool render = true)
    {
        ImGuiIO& io = ImGui::GetIO();
        ImGui_ImplOpenGL3_NewFrame();
        ImGui_ImplGlfw_NewFrame();
        io.DisplaySize = ImVec2(float(m_width), float(m_height));
        io.DisplayFramebufferScale = ImVec2(1, 1);
        ImGui::NewFrame();
        ImGui::SetNextWindowPos(ImVec2(0, 0));
        ImGui::SetNextWindowSize(io.DisplaySize);
        ImGui::Begin("bench", nullptr, ImGuiWindowFlags_NoDecoration);
        body();
        ImGui::End();
        ImGui::Render();
        if (!render)
            return;
        glViewport(0, 0, m_width, m_height);
        glClearColor(0.8f, 0.8f, 0.8f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT);
        ImGui_ImplOpenGL3_RenderDrawData(ImGui::GetDrawData());
        glfwSwapBuffers(m_window);
    }

private:
    int m_width;
    int m_height;
    std::string m_error;
    GLFWwindow* m_window = nullptr;
    ImGuiContext* m_context = nullptr;
    Plot::Context* m_plot = nullptr;
};

// Frames of a Monitor whose current device (no link) was filled by
// fill(device) before the Monitor existed. shown(monitor) loads its
// section's model and returns the plot on screen, which must show `points`
// once the section's tab `tab` is selected.
template<class Fill, class Shown>
void measureMonitorFrames(benchmark::State& state, Fill fill, Shown shown, int32_t points, const char* tab)
{
    GlFrames gl;
    if (!gl.error().empty())
    {
        state.SkipWithError(gl.error().c_str());
        return;
    }
    tltest::TempDir dir;
    Application::State app(dir.file("settings.json"));
    g_application_state = &app;
    Backend::installPlotDeviceHooks();

    auto owned =
        std::make_unique<Device::NorvDevice>(std::make_unique<velmora::connections::TcpConnection>("127.0.0.1", 9));
    Device::NorvDevice* device = owned.get();
    fill(*device);
    app.deviceManager().addDevice(std::move(owned));

    auto monitor = std::make_unique<View::Monitor>();
    Widget::RealTimePlotState* plot = shown(*monitor);
    app.deviceManager().setCurrentDevice(device);
    app.drainMainThreadQueue(); // the section binds its plots here

    auto frame = [&] { gl.frame([&] { monitor->draw(); }); };
    for (int i = 0; i < 3; ++i)
    {
        monitortest::selectTab(tab); // the Summary comes first
        frame();                     // tabs and fits settle
    }
    if (plot->pointCount() < points)
        state.SkipWithError("the shown plot is not bound to the filled buffer");
    for (auto _ : state)
        frame();
    state.counters["points shown"] = 3.0 * plot->pointCount();
    state.counters["limit ms"] = 3.0;

    monitor.reset();
    app.drainMainThreadQueue();
    g_application_state = nullptr;
}

} // namespace tlbench
