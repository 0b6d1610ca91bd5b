// What the Monitor frame benchmarks draw into: a hidden 1280 x 720 GLFW
// window with an OpenGL 3.3 core context, ImGui with its GLFW and OpenGL3
// back-ends, and a plot context. Needs a display (Xvfb and Mesa will do).
#pragma once

#include "widgets/plot/plot.h"

#include <GLFW/glfw3.h>
#include <backends/imgui_impl_glfw.h>
#include <backends/imgui_impl_opengl3.h>
#include <benchmark/benchmark.h>
#include <imgui.h>

#include <cstdlib>
#include <functional>

class FrameBenchWindow
{
public:
    static constexpr int WIDTH = 1280;
    static constexpr int HEIGHT = 720;

    // Skips the benchmark, saying why, when there is no display or context.
    explicit FrameBenchWindow(benchmark::State& state)
    {
        if (!std::getenv("DISPLAY") || !glfwInit())
        {
            state.SkipWithError("no display");
            return;
        }
        glfwWindowHint(GLFW_VISIBLE, GLFW_FALSE);
        glfwWindowHint(GLFW_CONTEXT_VERSION_MAJOR, 3);
        glfwWindowHint(GLFW_CONTEXT_VERSION_MINOR, 3);
        glfwWindowHint(GLFW_OPENGL_PROFILE, GLFW_OPENGL_CORE_PROFILE);
        m_window = glfwCreateWindow(WIDTH, HEIGHT, "bench", nullptr, nullptr);
        if (!m_window)
        {
            state.SkipWithError("no OpenGL 3.3 context");
            glfwTerminate();
            return;
        }
        glfwMakeContextCurrent(m_window);
        m_context = ImGui::CreateContext();
        ImGui::GetIO().IniFilename = nullptr;
        ImGui_ImplGlfw_InitForOpenGL(m_window, false);
        ImGui_ImplOpenGL3_Init("#version 330 core");
        m_plots = Plot::CreateContext();
    }

    ~FrameBenchWindow()
    {
        if (!m_window)
            return;
        Plot::DestroyContext(m_plots);
        ImGui_ImplOpenGL3_Shutdown();
        ImGui_ImplGlfw_Shutdown();
        ImGui::DestroyContext(m_context);
        glfwDestroyWindow(m_window);
        glfwTerminate();
    }

    FrameBenchWindow(const FrameBenchWindow&) = delete;
    FrameBenchWindow& operator=(const FrameBenchWindow&) = delete;

    bool ok() const { return m_window != nullptr; }

    // One frame: `body` drawn in a borderless window over the whole display;
    // with `render`, also handed to OpenGL.
    void frame(const std::function<void()>& body, bool render = true)
    {
        ImGuiIO& io = ImGui::GetIO();
        ImGui_ImplOpenGL3_NewFrame();
        ImGui_ImplGlfw_NewFrame();
        io.DisplaySize = ImVec2(WIDTH, HEIGHT);
        io.DisplayFramebufferScale = ImVec2(1, 1);
        ImGui::NewFrame();
        ImGui::SetNextWindowPos(ImVec2(0, 0));
        ImGui::SetNextWindowSize(io.DisplaySize);
        ImGui::Begin("bench", nullptr, ImGuiWindowFlags_NoDecoration);
        body();
        ImGui::End();
        ImGui::Render();
        if (render)
            ImGui_ImplOpenGL3_RenderDrawData(ImGui::GetDrawData());
    }

private:
    GLFWwindow* m_window = nullptr;
    ImGuiContext* m_context = nullptr;
    Plot::Context* m_plots = nullptr;
};
