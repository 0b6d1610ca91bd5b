// A hidden GLFW window with an OpenGL 3.3 context, ImGui and the plot layer,
// drawing whole frames as the program does (ImGui render and GL draw
// included): for benchmarks of what a view costs per frame.
#pragma once

#include "widgets/plot/plot.h"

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

    // One frame: `body` inside a window over the whole display, then render.
    template<class Body>
    void frame(Body&& body)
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
        ImGui_ImplOpenGL3_RenderDrawData(ImGui::GetDrawData());
    }

private:
    int m_width;
    int m_height;
    std::string m_error;
    GLFWwindow* m_window = nullptr;
    ImGuiContext* m_context = nullptr;
    Plot::Context* m_plot = nullptr;
};

} // namespace tlbench
