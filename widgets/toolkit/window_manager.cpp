/*
 * Owns the pop-out windows and draws them once per frame. A registered window goes into m_windows,
 * or into m_pending while drawAll() is iterating, and moves across when that pass ends. Each
 * window keeps a pointer back to its manager, so one deleted elsewhere takes itself out of the
 * lists through unlink() and forget(). Nothing here locks, so the calls belong on one thread.
 */
#include "widgets/toolkit/window_manager.h"

#include "widgets/toolkit/controls.h"

#include <imgui.h>

#include <algorithm>

namespace Application {

Window::Window(std::string name) : m_name(std::move(name))
{
    static unsigned next = 0;
    m_imguiName = "###Window" + std::to_string(next++);
}

// Calling this on a living window makes the manager release its ownership, so the caller must then
// delete the window. A second call does nothing.
void Window::unlink()
{
    if (m_manager)
        m_manager->forget(this);
    m_manager = nullptr;
}

WindowManager::~WindowManager()
{
    clear();
}

void WindowManager::clear()
{
    // Move the lists out first: each destructor calls forget() on us.
    auto windows = std::move(m_windows);
    auto pending = std::move(m_pending);
    m_windows.clear();
    m_pending.clear();
    for (auto& w : windows)
        if (w)
            w->m_manager = nullptr;
    for (auto& w : pending)
        if (w)
            w->m_manager = nullptr;
}

Window* WindowManager::registerWindow(std::unique_ptr<Window> window)
{
    if (!window)
        return nullptr;
    Window* raw = window.get();
    raw->m_manager = this;
    (m_drawing ? m_pending : m_windows).push_back(std::move(window));
    return raw;
}

Window* WindowManager::findWindow(const std::string& name) const
{
    for (const auto* list : {&m_windows, &m_pending})
        for (const auto& w : *list)
            if (w && w->name() == name)
                return w.get();
    return nullptr;
}

void WindowManager::forget(Window* window)
{
    // Called from a window's destructor while a unique_ptr may still own it:
    // release that pointer instead of deleting twice.
    for (auto* list : {&m_windows, &m_pending})
    {
        for (auto& w : *list)
        {
            if (w.get() == window)
            {
                (void)w.release();
            }
        }
    }
    // During drawAll() the emptied slot stays as a null, because erasing it would shift the later
    // windows under the loop's index and skip one.
    if (!m_drawing)
    {
        for (auto* list : {&m_windows, &m_pending})
            list->erase(std::remove(list->begin(), list->end(), nullptr), list->end());
    }
}

void WindowManager::drawAll()
{
    m_drawing = true;
    for (size_t i = 0; i < m_windows.size(); ++i)
    {
        Window* w = m_windows[i].get();
        if (!w || !w->open)
            continue;
        ImGui::SetNextWindowSize(ImVec2(640, 480), ImGuiCond_FirstUseEver);
        if (Widget::BeginTitled(w->name(), w->imguiName().c_str(), &w->open))
            w->draw();
        ImGui::End();
    }
    m_drawing = false;

    for (auto& w : m_windows)
    {
        if (w && !w->open)
        {
            // Otherwise the destructor would reach forget(), which erases null slots once
            // m_drawing is false, while this loop still walks m_windows.
            w->m_manager = nullptr; // destroyed by us, nothing to unlink
            w.reset();
        }
    }
    m_windows.erase(std::remove(m_windows.begin(), m_windows.end(), nullptr), m_windows.end());
    for (auto& w : m_pending)
        if (w)
            m_windows.push_back(std::move(w));
    m_pending.clear();
}

WindowManager& getWindowManager()
{
    static WindowManager manager;
    return manager;
}

ImGuiStorage& getStorage()
{
    static ImGuiStorage storage;
    return storage;
}

} // namespace Application
