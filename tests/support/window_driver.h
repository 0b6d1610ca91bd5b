// The real window under Xvfb, driven like a user: mouse and keyboard input
// injected into each frame, controls found by the names the views record for
// tests. Shared by the window tests and the benchmarks that time frames.
#pragma once

#include "backend/backend.h"
#include "app/file_system.h"
#include "app/plugin_loader.h"
#include "app/state.h"
#include "widgets/toolkit/item_locator.h"

#include <imgui.h>
#include <imgui_internal.h>

#include <cfloat>
#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace TestSupport {

// The build's bin folder as the program's folder: its Plugins and data are
// found there as the executable finds those beside itself (a test program's
// own folder has neither).
inline void useShippedProgramDirectory() { Utility::FileSystem::setProgramDirectory(TL_BINARY_DIR "/bin"); }

// Whether every plug-in of the program's Plugins folder is loaded: a refused
// one would leave a window nobody runs. False with `error` naming the count.
inline bool shippedPluginsLoaded(std::string* error)
{
    size_t shipped = 0;
    std::error_code ec;
    for (const auto& entry :
         std::filesystem::directory_iterator(Utility::FileSystem::programDirectory() / "Plugins", ec))
        shipped += entry.path().extension() == ".so";
    const size_t loaded = g_application_state ? g_application_state->plugins().size() : 0;
    if (shipped > 0 && loaded == shipped)
        return true;
    if (error)
        *error = std::to_string(loaded) + " of " + std::to_string(shipped) + " shipped plug-ins loaded from " +
                 (Utility::FileSystem::programDirectory() / "Plugins").string() + " (see the log)";
    return false;
}

class WindowDriver
{
public:
    virtual ~WindowDriver() = default;

    // A hidden window built as the executable builds it: the build's program
    // folder (the plug-ins of its Plugins, its data folder), default settings
    // (no settings file is read), logs left alone, the item locator on; input
    // is injected before each frame. `capture` keeps the frames' pixels for
    // reading back. `plugins` false leaves the plug-ins out, for a test whose
    // name says so. Fails when a shipped plug-in did not load.
    bool openWindow(std::string* error, bool capture = false, bool plugins = true)
    {
        useShippedProgramDirectory();
        Backend::Options options;
        options.visible = false;
        options.redirectLogs = false;
        options.loadPlugins = plugins;
        options.useSettings = false;
        backend = std::make_unique<Backend::GlfwBackend>(options);
        if (!backend->init(error))
            return false;
        backend->beforeNewFrame = [this] { inject(); };
        backend->captureFrames(capture);
        if (!backend->loadAssets(backend->defaultAssetSteps()))
        {
            if (error)
                *error = "the assets did not load";
            return false;
        }
        if (plugins && !shippedPluginsLoaded(error))
            return false;
        View::enableItemLocator(true);
        return true;
    }

    void closeWindow()
    {
        View::enableItemLocator(false);
        if (backend)
            backend->shutdown();
        backend.reset();
        Utility::FileSystem::setProgramDirectory({});
    }

    virtual bool frame() { return backend->frame(); }

    // Frames until `done` holds; false after `timeoutMs`.
    bool waitFor(const std::function<bool()>& done, int timeoutMs = 10000)
    {
        const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
        while (std::chrono::steady_clock::now() < end)
        {
            if (done())
                return true;
            frame();
        }
        return done();
    }

    void clickAt(ImVec2 where)
    {
        mouse = where;
        for (bool down : {false, true, false})
        {
            mouseDown = down;
            frame();
        }
    }

    // A control by the name its view recorded.
    bool click(const std::string& item)
    {
        ImVec2 at;
        if (!waitFor([&] { return View::findItem(item, &at); }, 3000))
            return false;
        clickAt(at);
        return true;
    }

    bool clickTab(const char* name)
    {
        // Only bars drawn in the last frame: a bar no longer drawn keeps its tabs.
        ImGuiContext& g = *ImGui::GetCurrentContext();
        for (int i = 0; i < g.TabBars.GetMapSize(); ++i)
            if (ImGuiTabBar* bar = g.TabBars.TryGetMapData(i); bar && bar->CurrFrameVisible >= g.FrameCount - 1)
                for (ImGuiTabItem& t : bar->Tabs)
                    if (t.NameOffset >= 0 && std::string(bar->GetTabName(&t)) == name)
                    {
                        // Where it is drawn in a bar scrolled along; one scrolled out of
                        // sight (or under the scroll arrows) is reached as the arrows reach it.
                        const float left = bar->BarRect.Min.x + t.Offset - bar->ScrollingAnim;
                        const float arrows = bar->WidthAllTabs > bar->BarRect.GetWidth() ? 2 * g.FontSize : 0.0f;
                        if (left < bar->BarRect.Min.x || left + t.Width > bar->BarRect.Max.x - arrows)
                        {
                            bar->NextSelectedTabId = t.ID;
                            frame();
                            frame();
                            return true;
                        }
                        clickAt(ImVec2(left + t.Width / 2, (bar->BarRect.Min.y + bar->BarRect.Max.y) / 2));
                        return true;
                    }
        return false;
    }

    std::unique_ptr<Backend::GlfwBackend> backend;
    ImVec2      mouse{-FLT_MAX, -FLT_MAX};
    bool        mouseDown = false;
    bool        rightDown = false;
    bool        enterDown = false;
    std::string typed;

protected:
    virtual void inject()
    {
        ImGuiIO& io = ImGui::GetIO();
        io.MousePos = mouse;
        io.MouseDown[0] = mouseDown;
        io.MouseDown[1] = rightDown;
        for (char c : typed)
            io.AddInputCharacter(static_cast<unsigned>(c));
        typed.clear();
        io.KeysDown[io.KeyMap[ImGuiKey_Enter]] = enterDown;
    }
};

} // namespace TestSupport
