#pragma once
// Test fixtures for drawing code.
//
// HeadlessImGui: an ImGui context (and plot context) with a built font atlas
// and no renderer, for tests that run frames without a display.
// GlFixture: a hidden GLFW window with an OpenGL 3.3 core context, ImGui with
// its GLFW and OpenGL3 backends, and pixel read-back. Needs a display (tests
// run under xvfb-run); available() tells whether one can be opened.

#include <imgui.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

struct GLFWwindow;

namespace Plot {
struct Context;
}

namespace TestSupport {

class HeadlessImGui {
public:
    explicit HeadlessImGui(float width = 800, float height = 600);
    ~HeadlessImGui();
    // Runs one frame: body is drawn inside a borderless full-size window.
    void frame(const std::function<void()>& body, float dt = 1.0f / 60.0f);
    ImGuiContext* imgui() const { return ctx_; }

private:
    ImGuiContext* ctx_ = nullptr;
    Plot::Context* plot_ = nullptr;
    float w_, h_;
};

struct Rgba {
    uint8_t r, g, b, a;
};

class GlFixture {
public:
    static bool available();  // a display and a 3.3 core context can be had

    GlFixture(int width, int height);
    ~GlFixture();
    bool ok() const { return window_ != nullptr; }

    // One full frame: body is drawn in a borderless window covering the framebuffer.
    void frame(const std::function<void()>& body);
    // RGBA rows top to bottom, of the last rendered frame.
    std::vector<uint8_t> readPixels() const;
    Rgba pixel(const std::vector<uint8_t>& pixels, int x, int y) const;
    bool savePng(const std::string& path) const;  // for looking at a failing frame

    int width() const { return w_; }
    int height() const { return h_; }
    GLFWwindow* window() const { return window_; }

private:
    GLFWwindow* window_ = nullptr;
    ImGuiContext* ctx_ = nullptr;
    Plot::Context* plot_ = nullptr;
    int w_, h_;
};

// Counts pixels of a rectangle that are within tol of a colour (per channel).
int countColor(const std::vector<uint8_t>& rgba, int width, int x0, int y0, int x1, int y1, Rgba c, int tol = 40);

}  // namespace TestSupport
