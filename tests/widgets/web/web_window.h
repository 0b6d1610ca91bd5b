#pragma once
// A visible GLFW window with ImGui and GTK for web-view tests, as the
// backend runs them: ImGui frame, render, swap, then the GTK pump. Grabs
// what X shows (the GL frame and the native views in it) as RGBA.

#include "support/draw_check.h"

#include <imgui.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

struct GLFWwindow;

namespace Widget {
class WebEngineState;
}

namespace TestSupport {

class WebWindow
{
public:
    // A display, GTK and a 3.3 core context can be had.
    static bool available();

    WebWindow(int width, int height);
    ~WebWindow();
    bool ok() const { return m_window != nullptr; }

    // One frame: `body` is drawn in a borderless window over the whole frame.
    void frame(const std::function<void()>& body);
    // Frames until `done` is true or `seconds` have passed; whether it was.
    bool frameUntil(const std::function<void()>& body, const std::function<bool()>& done, double seconds);

    // Runs a script in a view and waits, drawing `body`, for its result as
    // text ("error: ..." when it threw, "timed out" when none came).
    std::string evaluate(Widget::WebEngineState& view, const std::function<void()>& body, const std::string& script,
        double seconds);

    // The draw check over the page a view shows, placed where the view stands
    // (a fault of its own when the page does not answer).
    std::vector<DrawFault> checkPage(Widget::WebEngineState& view, const std::function<void()>& body,
        const std::string& name, double seconds);

    // What the X server shows in the window, RGBA rows top to bottom.
    bool grab(std::vector<uint8_t>& rgba) const;
    bool savePng(const std::vector<uint8_t>& rgba, const std::string& path) const;
    // Share of pixels of a rectangle within `tol` of a colour.
    double colourShare(const std::vector<uint8_t>& rgba, int x0, int y0, int x1, int y1, uint8_t r, uint8_t g,
        uint8_t b, int tol = 30) const;

    int width() const { return m_width; }
    int height() const { return m_height; }

private:
    GLFWwindow* m_window = nullptr;
    ImGuiContext* m_context = nullptr;
    int m_width;
    int m_height;
};

} // namespace TestSupport
