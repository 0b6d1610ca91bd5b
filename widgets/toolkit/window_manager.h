// Separate GUI windows (pop-outs, packet windows, tool windows). Without
// docking or multi-viewport in ImGui 1.86 each is an ordinary ImGui window
// inside the main window. The manager draws every registered window once per
// frame and destroys the ones the user closed.
#pragma once

#include <memory>
#include <string>
#include <vector>

struct ImGuiStorage;

namespace Application {

class WindowManager;

class Window
{
public:
    explicit Window(std::string name);
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;
    // Removes the window from its manager's list (without destroying it again).
    virtual ~Window() { unlink(); }

    // Draws the contents; the manager has begun the ImGui window around it.
    virtual void draw() = 0;

    // The title; it may hold what a device reports, so it is never the id.
    const std::string& name() const { return m_name; }
    // The ImGui window's name: "###" and a number of this window's own.
    const std::string& imguiName() const { return m_imguiName; }
    bool open = true;

    void unlink();

private:
    friend class WindowManager;
    std::string m_name;
    std::string m_imguiName;
    WindowManager* m_manager = nullptr;
};

class WindowManager
{
public:
    WindowManager() = default;
    WindowManager(const WindowManager&) = delete;
    WindowManager& operator=(const WindowManager&) = delete;
    ~WindowManager();

    // Takes ownership. A window registered while windows are drawn joins the
    // list after that pass. Null is ignored; returns the window.
    Window* registerWindow(std::unique_ptr<Window> window);
    // By name (the ImGui title); null when absent.
    Window* findWindow(const std::string& name) const;

    // Main thread, once per frame: begins a window per registered window
    // (titled with its name, close button bound to its open flag), calls its
    // draw, ends it; then destroys every window whose open flag is cleared.
    void drawAll();

    size_t size() const { return m_windows.size() + m_pending.size(); }
    void clear();

private:
    friend class Window;
    void forget(Window* window);

    std::vector<std::unique_ptr<Window>> m_windows;
    std::vector<std::unique_ptr<Window>> m_pending;
    bool m_drawing = false;
};

// The window manager and the general key-value store; both are main-thread
// objects for the whole run.
WindowManager& getWindowManager();
// Booleans and pointers keyed by ImHashStr of a text; main thread only.
ImGuiStorage& getStorage();

} // namespace Application
