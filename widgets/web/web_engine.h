// Embedded web views: a WebKitGTK view in its own GTK window, re-parented
// with Xlib into the program's GLFW window and placed over an ImGui child
// region every frame.
//
// Threads: the native view is made, placed and driven on the frame thread
// only (GTK runs there, pumped by the backend each frame). Other threads may
// call runScript(); their scripts are queued and run on the frame thread,
// through the application's main-thread work queue (without an application
// state, at the view's next drawing).
//
// Placement is applied once per frame: WebEngine() and hide() only record
// what is wanted, and a GTK idle callback run by the frame's GTK pump moves,
// maps or unmaps the native window. A view thus never flickers when it is
// drawn and hidden in the same frame. It is hidden while an ImGui modal
// pop-up is open or a top-most window (combo, menu, tooltip) overlaps it,
// because a native window would otherwise cover them.
#pragma once

#include <nlohmann/json.hpp>

#include <imgui.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace Widget {

class WebEngineState
{
public:
    // Arguments of one call of a bound function by the page.
    using BindingCallback = std::function<void(const nlohmann::json& args)>;
    // Result of a script run with runScript(script, done): ok, and the
    // result converted to text (the error text when not ok).
    using ScriptDone = std::function<void(bool ok, const std::string& result)>;

    WebEngineState();
    ~WebEngineState();
    WebEngineState(const WebEngineState&) = delete;
    WebEngineState& operator=(const WebEngineState&) = delete;

    // The address to show; loaded by the next WebEngine() call.
    void setAddress(const std::string& address);
    // HTML to show; loaded by the next WebEngine() call unless an address is
    // pending too (the address wins). `baseUri` resolves relative links.
    void setContents(const std::string& html, const std::string& baseUri = {});
    const std::string& address() const { return m_address; }
    // From now on the view shows only the page it was given (setAddress or
    // setContents, any fragment): a link, a script or a redirect that would
    // take it elsewhere, and every new window, are refused and logged.
    void keepToGivenPage() { m_keepToGivenPage = true; }

    // true unmaps the native window, false maps it again and fits it to its
    // region. Nothing before the view exists or when already so.
    void hide(bool hidden);
    bool isHidden() const { return !m_wantVisible; }

    // Whether the native view has been made (by the first WebEngine() call).
    bool created() const { return m_native != nullptr; }

    // Page -> program: `name` becomes a function in every page of this view;
    // each call arrives here on the frame thread. Binding after the view
    // exists takes effect from the next page load. False for a name that is
    // not an identifier.
    bool bind(const std::string& name, BindingCallback callback);
    // A script run at the start of every page, before the page's own ones.
    void addStartScript(const std::string& script);

    // Program -> page. Any thread; runs in the current page, in call order.
    // Scripts of a view that does not exist yet wait for it.
    void runScript(std::string script);
    // Frame thread only: `done` is called on the frame thread when the
    // script has run (never after this state is destroyed).
    void runScript(std::string script, ScriptDone done);

    // Called on the frame thread when a page load starts (false) and when it
    // has finished, loaded or failed (true).
    void setLoadCallback(std::function<void(bool finished)> callback) { m_onLoad = std::move(callback); }
    // Page loads: each load start counts up; finished is set when it is done.
    uint64_t loadCount() const { return m_loadCount; }
    bool loadFinished() const { return m_loadFinished; }
    // Text of the last failed load, "" when it loaded.
    const std::string& loadError() const { return m_loadError; }

    // Where the view was last placed, in main-window pixels (x, y, w, h).
    ImVec4 placement() const { return m_wantRect; }
    // Whether the native window is mapped now.
    bool nativeVisible() const;

    // Steps of WebEngine(), public for the map and the tests: make the
    // native view; load what is pending and run queued scripts; record where
    // the view goes and whether it may show (applied in the GTK pump).
    bool ensureCreated();
    void update();
    void place(const ImVec4& rect, bool visible);

    // The engine's start, the first time in a process (done by the first
    // view otherwise): WebEngine() gives it a frame of its own.
    static bool engineStarted();
    static void startEngine();
    // The one context of every view: ephemeral, so that no cache, storage
    // or cookie of a page is written to the disk. A WebKitWebContext*.
    static void* context();
    // Whether the view still waits on its page: not made yet, a load asked
    // for or under way, scripts queued or their answers due. WebEngine()
    // asks for frames meanwhile, since the answers arrive in the frames'
    // GTK pump.
    bool waiting() const;

    struct Native;

private:
    friend struct Native;
    struct Pending
    {
        std::string script;
        ScriptDone  done;
    };
    void flushScripts();
    void scheduleApply();
    void applyPlacement();
    void loadPending();
    void dispatchMessage(const std::string& text);
    bool mayShow(const std::string& uri) const;

    std::unique_ptr<Native> m_native;
    std::shared_ptr<WebEngineState*> m_alive; // weak handles for queued work

    std::string m_address;
    std::string m_givenPage; // what the last load showed, without a fragment
    bool m_keepToGivenPage = false;
    bool m_ownLoadPending = false; // the next navigation is the load asked for
    std::string m_pendingAddress;
    std::string m_pendingContents;
    std::string m_pendingBase;
    bool m_addressPending = false;
    bool m_contentsPending = false;

    std::vector<std::pair<std::string, BindingCallback>> m_bindings;
    std::vector<std::string> m_startScripts;

    mutable std::mutex m_scriptLock;
    std::vector<Pending> m_scripts;
    bool m_flushPosted = false;
    int m_answersDue = 0; // scripts run whose `done` has not been called

    bool m_wantVisible = true;
    bool m_covered = false;
    ImVec4 m_wantRect = ImVec4(0, 0, 0, 0);
    bool m_applyScheduled = false;

    std::function<void(bool)> m_onLoad;
    uint64_t m_loadCount = 0;
    bool m_loadAsked = false; // a page or contents were ever loaded
    bool m_loadFinished = false;
    std::string m_loadError;
};

// Begins the child region that hosts a web view, with a fixed frame (no
// title bar, resize, scroll bar, mouse scrolling or collapse). Always end it
// with ImGui::EndChild().
bool BeginChildWebEngine(const char* id, const ImVec2& size = ImVec2(0, 0), bool border = false,
    ImGuiWindowFlags flags = 0);

// Draws the view in the current child region. The first call makes the
// native view (the first in a process starts the engine first, a call
// before) and returns false without loading; later calls load what is
// pending, run queued scripts and place the view over the region (hidden
// while a modal is open or a top-most window overlaps). True once placed.
// Asks for the next frame while the view waits on its page (waiting()).
bool WebEngine(WebEngineState& state);

// Seams for the backend and tests. The X11 window the views live in: by
// default the GLFW window whose context is current during the frame.
void setWebHostWindow(unsigned long xWindow);
// Whether the region is covered by ImGui windows that must stay on top: an
// open modal pop-up, or a recorded top-most window.
bool webRegionCovered(const ImVec4& rect);

} // namespace Widget
