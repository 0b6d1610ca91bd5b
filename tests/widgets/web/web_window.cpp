/*
 * Gives tests a real X11 window in which web views run inside an ImGui frame loop. Nothing runs by
 * itself: GLFW and GTK events are handled only while frame() is called, so loading and script
 * results make progress through frameUntil(), on which evaluate() and checkPage() are built.
 * Pixels come back from the X server through grab() as rows of RGBA at the window's size, the
 * layout that savePng() and colourShare() expect. A window that could not be made must be noticed
 * by the caller before any frame is drawn.
 */
#include "web_window.h"

#include "widgets/toolkit/top_most.h"
#include "widgets/web/web_engine.h"

#ifndef GL_GLEXT_PROTOTYPES
#define GL_GLEXT_PROTOTYPES
#endif
#include <GL/gl.h>
#include <GLFW/glfw3.h>
#define GLFW_EXPOSE_NATIVE_X11
#include <GLFW/glfw3native.h>
#include <X11/Xutil.h>
#include <backends/imgui_impl_glfw.h>
#include <backends/imgui_impl_opengl3.h>
#include <gtk/gtk.h>
#include <stb_image_write.h>

#include <chrono>
#include <cstdlib>
#include <cstring>

namespace TestSupport {

// Outcomes share one string: a failed script gives text starting with "error: " and a missing
// answer gives "timed out", so a script should not return such text itself.
std::string WebWindow::evaluate(Widget::WebEngineState& view, const std::function<void()>& body,
    const std::string& script, double seconds)
{
    bool done = false;
    std::string result;
    view.runScript(script, [&](bool ok, const std::string& text) {
        done = true;
        result = ok ? text : "error: " + text;
    });
    // The callback sets done while frames are running, so the flag is read afterwards instead of
    // the return value.
    frameUntil(body, [&] { return done; }, seconds);
    return done ? result : "timed out";
}

std::vector<DrawFault> WebWindow::checkPage(Widget::WebEngineState& view, const std::function<void()>& body,
    const std::string& name, double seconds)
{
    const std::string listing = evaluate(view, body, WEB_PAGE_SCRIPT, seconds);
    // Read after the script has run, since the frames drawn meanwhile may have moved the view.
    const ImVec4 at = view.placement();
    const ImVec2 scale = ImGui::GetIO().DisplayFramebufferScale;
    // Dividing by the scale turns framebuffer pixels into ImGui units: at scale 2, a view placed
    // at 40, 20 is reported at 20, 10.
    return checkWebPage(listing, name, ImVec2(at.x / scale.x, at.y / scale.y));
}

bool WebWindow::available()
{
    // Worked out once per process; later calls return the same answer, even if DISPLAY changes.
    static const bool ok = [] {
        const char* display = std::getenv("DISPLAY");
        if (!display || !*display)
            return false;
        // Must come before gtk_init_check, which opens the display. GDK then uses X11 as GLFW's
        // native calls here do, even in a Wayland session.
        gdk_set_allowed_backends("x11");
        return glfwInit() == GLFW_TRUE && gtk_init_check(nullptr, nullptr) == TRUE;
    }();
    return ok;
}

WebWindow::WebWindow(int width, int height) : m_width(width), m_height(height)
{
    if (!available())
        return;
    // A 3.3 core context matches the shader version given to the ImGui backend below.
    glfwWindowHint(GLFW_CONTEXT_VERSION_MAJOR, 3);
    glfwWindowHint(GLFW_CONTEXT_VERSION_MINOR, 3);
    glfwWindowHint(GLFW_OPENGL_PROFILE, GLFW_OPENGL_CORE_PROFILE);
    glfwWindowHint(GLFW_OPENGL_FORWARD_COMPAT, GLFW_TRUE);
    glfwWindowHint(GLFW_VISIBLE, GLFW_TRUE);
    // The size must stay fixed, because grab() and the pixel helpers count with the width and
    // height given here.
    glfwWindowHint(GLFW_RESIZABLE, GLFW_FALSE);
    m_window = glfwCreateWindow(width, height, "web view test", nullptr, nullptr);
    if (!m_window)
        return;
    // XGetImage fails for a window that lies partly off the screen, so it is put in the corner.
    glfwSetWindowPos(m_window, 0, 0);
    glfwMakeContextCurrent(m_window);
    // Swaps do not wait for the display's refresh; frameUntil() sets the pace with its own pause.
    glfwSwapInterval(0);
    m_context = ImGui::CreateContext();
    // No layout file is read or written, so one run cannot influence the next.
    ImGui::GetIO().IniFilename = nullptr;
    // False leaves GLFW's input callbacks uninstalled.
    ImGui_ImplGlfw_InitForOpenGL(m_window, false);
    ImGui_ImplOpenGL3_Init("#version 330 core");
    ImGui::StyleColorsLight();
}

WebWindow::~WebWindow()
{
    if (!m_window)
        return;
    // The backends go first because their shutdown still needs the ImGui context, and the renderer
    // also needs the GL context that goes with the window.
    ImGui_ImplOpenGL3_Shutdown();
    ImGui_ImplGlfw_Shutdown();
    ImGui::DestroyContext(m_context);
    // Pending GTK work is finished while the X window still exists. FALSE keeps the call from
    // blocking.
    while (gtk_events_pending())
        gtk_main_iteration_do(FALSE);
    glfwDestroyWindow(m_window);
}

void WebWindow::frame(const std::function<void()>& body)
{
    glfwPollEvents();
    ImGui_ImplOpenGL3_NewFrame();
    ImGui_ImplGlfw_NewFrame();
    ImGui::NewFrame();
    Widget::beginTopMostFrame();
    ImGui::SetNextWindowPos(ImVec2(0, 0));
    ImGui::SetNextWindowSize(ImGui::GetIO().DisplaySize);
    ImGui::PushStyleVar(ImGuiStyleVar_WindowPadding, ImVec2(0, 0));
    ImGui::Begin("Main", nullptr, ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_NoMove
            | ImGuiWindowFlags_NoBringToFrontOnFocus | ImGuiWindowFlags_NoSavedSettings);
    // Begin has already taken the zero padding; popping it here lets windows opened by the body
    // use the normal one.
    ImGui::PopStyleVar();
    body();
    ImGui::End();
    ImGui::Render();
    int w = 0;
    int h = 0;
    glfwGetFramebufferSize(m_window, &w, &h);
    glViewport(0, 0, w, h);
    glClearColor(0.2f, 0.2f, 0.8f, 1.0f); // blue: never mistaken for a page
    glClear(GL_COLOR_BUFFER_BIT);
    ImGui_ImplOpenGL3_RenderDrawData(ImGui::GetDrawData());
    glfwSwapBuffers(m_window);
    // Stands in for a GTK main loop. It comes last in the frame, so a callback run here is seen by
    // the check that frameUntil() makes next.
    while (gtk_events_pending())
        gtk_main_iteration_do(FALSE);
}

bool WebWindow::frameUntil(const std::function<void()>& body, const std::function<bool()>& done, double seconds)
{
    const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (std::chrono::steady_clock::now() < end)
    {
        frame(body);
        if (done())
            return true;
        // Five milliseconds between frames keep the wait from taking a whole processor core.
        g_usleep(5000);
    }
    // Asked once more after the deadline. With zero seconds no frame is drawn and this is the only
    // check.
    return done();
}

bool WebWindow::grab(std::vector<uint8_t>& rgba) const
{
    if (!m_window)
        return false;
    glFinish();
    Display* display = glfwGetX11Display();
    // Tests run in parallel on one X server: a window of another test may lie
    // over this one. Callers grab again until what they wait for shows.
    XRaiseWindow(display, glfwGetX11Window(m_window));
    // Waits until the server has handled the raise, so the image is taken after it.
    XSync(display, False);
    // The window's image holds its child windows (the web views) too.
    XImage* image = XGetImage(display, glfwGetX11Window(m_window), 0, 0, m_width, m_height, AllPlanes, ZPixmap);
    if (!image)
        return false;
    // Resized only once there is an image; on failure the caller's buffer is left as it was.
    rgba.resize(static_cast<size_t>(m_width) * m_height * 4);
    for (int y = 0; y < m_height; ++y)
    {
        for (int x = 0; x < m_width; ++x)
        {
            const unsigned long pixel = XGetPixel(image, x, y);
            uint8_t* out = &rgba[(static_cast<size_t>(y) * m_width + x) * 4];
            // Masking and shifting by the mask's trailing zeros works for any channel order: with
            // a red mask of 0xff0000 the shift is 16, and pixel 0x203040 gives red 0x20. It relies
            // on channels of eight bits.
            out[0] = static_cast<uint8_t>((pixel & image->red_mask) >> __builtin_ctzl(image->red_mask));
            out[1] = static_cast<uint8_t>((pixel & image->green_mask) >> __builtin_ctzl(image->green_mask));
            out[2] = static_cast<uint8_t>((pixel & image->blue_mask) >> __builtin_ctzl(image->blue_mask));
            out[3] = 255;
        }
    }
    XDestroyImage(image);
    return true;
}

bool WebWindow::savePng(const std::vector<uint8_t>& rgba, const std::string& path) const
{
    // Each row is m_width * 4 bytes, 2560 for a width of 640, so the buffer must come from a
    // window of this size.
    return stbi_write_png(path.c_str(), m_width, m_height, 4, rgba.data(), m_width * 4) != 0;
}

// Share of pixels, from 0 to 1, whose three channels each lie within tol of the colour. The
// rectangle leaves out x1 and y1 and must lie inside the image, as the indices are not checked.
double WebWindow::colourShare(const std::vector<uint8_t>& rgba, int x0, int y0, int x1, int y1, uint8_t r,
    uint8_t g, uint8_t b, int tol) const
{
    size_t hits = 0;
    size_t total = 0;
    for (int y = y0; y < y1; ++y)
    {
        for (int x = x0; x < x1; ++x)
        {
            const uint8_t* p = &rgba[(static_cast<size_t>(y) * m_width + x) * 4];
            ++total;
            // The bytes are promoted to int before subtracting, so a darker pixel gives a negative
            // difference instead of wrapping round.
            hits += std::abs(p[0] - r) <= tol && std::abs(p[1] - g) <= tol && std::abs(p[2] - b) <= tol;
        }
    }
    // An empty rectangle gives 0 instead of dividing by zero.
    return total ? static_cast<double>(hits) / total : 0.0;
}

} // namespace TestSupport
