/*
 * Supplies two ways to run ImGui and plot frames in tests: one stops at draw lists, the other
 * renders with OpenGL into a hidden window's back buffer. Both create an ImGui context and a plot
 * context, make them current again at the start of each frame, and wrap the caller's body in the
 * same full-size window. In the GL variant the frame is never swapped, so the read-back functions
 * find it in the back buffer. Pixel lookup and colour counting then work on that top-down RGBA
 * copy.
 */
#include "widgets/gl_fixture.h"

#include <GL/gl.h>
#include <GLFW/glfw3.h>
#include <backends/imgui_impl_glfw.h>
#include <backends/imgui_impl_opengl3.h>

#include <cstdlib>
#include <cstring>

#include "widgets/plot/plot.h"

extern "C" int stbi_write_png(const char* filename, int w, int h, int comp, const void* data, int stride_in_bytes);

namespace TestSupport {

// Leaves the window open: the caller must pair it with ImGui::End(). Position and size are set
// first because they apply to the next Begin.
static void beginFullWindow(float w, float h)
{
    ImGui::SetNextWindowPos(ImVec2(0, 0));
    ImGui::SetNextWindowSize(ImVec2(w, h));
    ImGui::Begin("##test_frame", nullptr,
                 ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_NoMove | ImGuiWindowFlags_NoSavedSettings);
}

HeadlessImGui::HeadlessImGui(float width, float height) : w_(width), h_(height)
{
    ctx_ = ImGui::CreateContext();
    ImGui::SetCurrentContext(ctx_);
    ImGuiIO& io = ImGui::GetIO();
    io.IniFilename = nullptr;
    io.DisplaySize = ImVec2(width, height);
    // Nothing renders here, so draw lists may pass 64k vertices as with the GL backend.
    io.BackendFlags |= ImGuiBackendFlags_RendererHasVtxOffset;
    unsigned char* px;
    int fw, fh;
    // Fetching the pixels builds the font atlas, which NewFrame needs; with no renderer here, the
    // returned pixels go unused.
    io.Fonts->GetTexDataAsRGBA32(&px, &fw, &fh);
    plot_ = Plot::CreateContext();
    Plot::SetCurrentContext(plot_);
}

HeadlessImGui::~HeadlessImGui()
{
    Plot::DestroyContext(plot_);
    ImGui::DestroyContext(ctx_);
}

void HeadlessImGui::frame(const std::function<void()>& body, float dt)
{
    ImGui::SetCurrentContext(ctx_);
    Plot::SetCurrentContext(plot_);
    ImGui::GetIO().DeltaTime = dt;
    ImGui::NewFrame();
    beginFullWindow(w_, h_);
    body();
    ImGui::End();
    // Ends the frame and finalises the draw data, which stays readable until the next NewFrame.
    ImGui::Render();
}

bool GlFixture::available()
{
    // -1 means not probed yet, 0 no, 1 yes. The probe runs once per process and later calls reuse
    // its answer.
    static int state = -1;
    if (state < 0) {
        state = 0;
        if (std::getenv("DISPLAY") && glfwInit()) {
            glfwWindowHint(GLFW_VISIBLE, GLFW_FALSE);
            glfwWindowHint(GLFW_CONTEXT_VERSION_MAJOR, 3);
            glfwWindowHint(GLFW_CONTEXT_VERSION_MINOR, 3);
            glfwWindowHint(GLFW_OPENGL_PROFILE, GLFW_OPENGL_CORE_PROFILE);
            GLFWwindow* w = glfwCreateWindow(16, 16, "probe", nullptr, nullptr);
            if (w) {
                state = 1;
                glfwDestroyWindow(w);
            }
        }
    }
    return state == 1;
}

GlFixture::GlFixture(int width, int height) : w_(width), h_(height)
{
    // Returning early leaves window_ null, so ok() is false and the destructor does nothing;
    // frame() and readPixels() need ok() to be true.
    if (!available()) return;
    glfwWindowHint(GLFW_VISIBLE, GLFW_FALSE);
    glfwWindowHint(GLFW_CONTEXT_VERSION_MAJOR, 3);
    glfwWindowHint(GLFW_CONTEXT_VERSION_MINOR, 3);
    glfwWindowHint(GLFW_OPENGL_PROFILE, GLFW_OPENGL_CORE_PROFILE);
    window_ = glfwCreateWindow(width, height, "test", nullptr, nullptr);
    if (!window_) return;
    glfwMakeContextCurrent(window_);
    ctx_ = ImGui::CreateContext();
    ImGui::SetCurrentContext(ctx_);
    ImGui::GetIO().IniFilename = nullptr;
    ImGui::StyleColorsLight();
    // false keeps the backend from installing GLFW callbacks, so window input events are not
    // forwarded to ImGui.
    ImGui_ImplGlfw_InitForOpenGL(window_, false);
    ImGui_ImplOpenGL3_Init("#version 330 core");
    plot_ = Plot::CreateContext();
    Plot::SetCurrentContext(plot_);
}

GlFixture::~GlFixture()
{
    if (!window_) return;
    // The backend shutdown deletes GL objects, so this window's context must be current and the
    // window must outlive it.
    glfwMakeContextCurrent(window_);
    Plot::DestroyContext(plot_);
    ImGui_ImplOpenGL3_Shutdown();
    ImGui_ImplGlfw_Shutdown();
    ImGui::DestroyContext(ctx_);
    glfwDestroyWindow(window_);
}

void GlFixture::frame(const std::function<void()>& body)
{
    glfwMakeContextCurrent(window_);
    ImGui::SetCurrentContext(ctx_);
    Plot::SetCurrentContext(plot_);
    glfwPollEvents();
    ImGui_ImplOpenGL3_NewFrame();
    ImGui_ImplGlfw_NewFrame();
    // A hidden window may report a zero framebuffer; the test size holds.
    ImGui::GetIO().DisplaySize = ImVec2((float)w_, (float)h_);
    // Set after the GLFW backend's NewFrame, which writes these fields itself, and before
    // ImGui::NewFrame reads them. Scale 1 makes one ImGui unit one pixel.
    ImGui::GetIO().DisplayFramebufferScale = ImVec2(1, 1);
    ImGui::NewFrame();
    beginFullWindow((float)w_, (float)h_);
    body();
    ImGui::End();
    ImGui::Render();
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, w_, h_);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    ImGui_ImplOpenGL3_RenderDrawData(ImGui::GetDrawData());
    glFinish();
}

std::vector<uint8_t> GlFixture::readPixels() const
{
    std::vector<uint8_t> px((size_t)w_ * h_ * 4);
    glfwMakeContextCurrent(window_);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glReadBuffer(GL_BACK);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, w_, h_, GL_RGBA, GL_UNSIGNED_BYTE, px.data());
    // GL rows run bottom to top.
    std::vector<uint8_t> flipped(px.size());
    const size_t row = (size_t)w_ * 4;
    // With h_ = 3, output row 0 copies GL row 2 and row 2 copies GL row 0.
    for (int y = 0; y < h_; ++y) std::memcpy(&flipped[y * row], &px[(h_ - 1 - y) * row], row);
    return flipped;
}

Rgba GlFixture::pixel(const std::vector<uint8_t>& px, int x, int y) const
{
    // x and y must lie inside the frame. At width 600, pixel (2, 1) starts at byte (600 + 2) * 4 =
    // 2408.
    const size_t i = ((size_t)y * w_ + x) * 4;
    return Rgba{px[i], px[i + 1], px[i + 2], px[i + 3]};
}

bool GlFixture::savePng(const std::string& path) const
{
    const std::vector<uint8_t> px = readPixels();
    return stbi_write_png(path.c_str(), w_, h_, 4, px.data(), w_ * 4) != 0;
}

// x1 and y1 are exclusive, and alpha is ignored. With c.r = 140 and tol = 20, red values 120 to
// 160 pass.
int countColor(const std::vector<uint8_t>& rgba, int width, int x0, int y0, int x1, int y1, Rgba c, int tol)
{
    int n = 0;
    for (int y = y0; y < y1; ++y) {
        for (int x = x0; x < x1; ++x) {
            const uint8_t* p = &rgba[((size_t)y * width + x) * 4];
            if (std::abs(p[0] - c.r) <= tol && std::abs(p[1] - c.g) <= tol && std::abs(p[2] - c.b) <= tol) ++n;
        }
    }
    return n;
}

}  // namespace TestSupport
