// The real window under Xvfb, driven like a user: mouse and keyboard input
// injected into each frame, controls found by the names the views record for
// tests. Shared by the window tests and the benchmarks that time frames.
#pragma once

#include "app/backend/backend.h"
#include "app/state.h"
#include "widgets/toolkit/item_locator.h"

#include <imgui.h>
#include <imgui_internal.h>

#include <cfloat>
#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace TestSupport {

class WindowDriver
{
public:
    virtual ~WindowDriver() = default;

    // A hidden window without settings file or log redirection, its assets
    // loaded and the item locator on; input is injected before each frame.
    // `capture` keeps the frames' pixels for reading back. With
    // `shippedPlugins` it loads the plug-ins the executable loads (the
    // build's Plugins folder); without, the window has none.
    bool openWindow(std::string* error, bool capture = false, bool shippedPlugins = false)
    {
        Backend::Options options;
        options.visible = false;
        options.redirectLogs = false;
        options.loadPlugins = false;
        options.useSettings = false;
        backend = std::make_unique<Backend::GlfwBackend>(options);
        if (!backend->init(error))
            return false;
        backend->beforeNewFrame = [this] { inject(); };
        backend->captureFrames(capture);
        std::vector<Backend::AssetStep> steps = backend->defaultAssetSteps();
#ifdef TL_BINARY_DIR
        // A test program's own folder has no Plugins folder beside it.
        if (shippedPlugins)
            steps.push_back({"Loading plug-ins", [](std::string&) {
                                 if (g_application_state)
                                     g_application_state->plugins().loadFolder(TL_BINARY_DIR "/bin/Plugins",
                                                                               g_application_state);
                                 return true;
                             }});
#endif
        if (!backend->loadAssets(steps))
        {
            if (error)
                *error = "the assets did not load";
            return false;
        }
        View::enableItemLocator(true);
        return true;
    }

    void closeWindow()
    {
        View::enableItemLocator(false);
        if (backend)
            backend->shutdown();
        backend.reset();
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
