// [SECTION] Native view (GTK window, WebKit view, Xlib re-parenting)
// [SECTION] WebEngineState
// [SECTION] ImGui side (child region, placement, covering windows)
#define IMGUI_DEFINE_MATH_OPERATORS
#include "widgets/web/web_engine.h"

#include "app/application_log.h"
#include "app/frame_pacing.h"
#include "app/state.h"
#include "widgets/toolkit/top_most.h"
#include "widgets/web/js_bridge.h"

#include <GLFW/glfw3.h>
#define GLFW_EXPOSE_NATIVE_X11
#include <GLFW/glfw3native.h>
#include <gdk/gdkx.h>
#include <gtk/gtk.h>
#include <imgui_internal.h>
#include <webkit2/webkit2.h>

#include <algorithm>
#include <cmath>
#include <thread>

namespace Widget {

namespace {

// X window id that takes the place of the GLFW window as host; 0 means none. It is read when a
// native view is created, so changing it does not move an existing view.
unsigned long g_hostOverride = 0;
// Set by startEngine() or by the first ensureCreated() and not cleared again. WebEngine() reads it
// to spread the start over two frames.
bool g_engineStarted = false;
// The thread that made the first native view: GTK's thread when there is no
// application state to ask.
std::thread::id g_gtkThread;

bool onGtkThread()
{
    if (g_application_state)
        return g_application_state->isMainThread();
    // Before the first view the recorded id is the default one, which matches no running thread.
    // The answer is then false and runScript() just leaves its text in the queue.
    return g_gtkThread == std::this_thread::get_id();
}

Window hostWindow()
{
    if (g_hostOverride)
        return g_hostOverride;
    // GLFW's current context belongs to the calling thread, so this finds a window only on the
    // thread that draws. With 0, ensureCreated() leaves the view as a top-level window.
    GLFWwindow* current = glfwGetCurrentContext();
    return current ? glfwGetX11Window(current) : 0;
}

} // namespace

// "page.html#part" gives "page.html", and a text without '#' comes back whole. Comparing addresses
// this way lets a page jump between its own anchors.
static std::string withoutFragment(const std::string& uri) { return uri.substr(0, uri.find('#')); }

// [SECTION] Native view

struct WebEngineState::Native
{
    // Plain back pointer, used by the signal handlers. It holds because the state's destructor
    // resets the native view before the state itself is gone.
    WebEngineState* owner = nullptr;
    GtkWidget* window = nullptr;
    WebKitWebView* view = nullptr;
    WebKitUserContentManager* content = nullptr;
    // Passed to each script evaluation, so one cancel ends them all when the view is destroyed.
    GCancellable* cancellable = nullptr;
    gulong messageHandler = 0;
    // Source id of the queued onApply(), 0 when none is queued. It keeps a frame's many placement
    // requests down to one.
    guint applyIdle = 0;
    bool mapped = false;
    Window host = 0;

    ~Native()
    {
        // A queued onApply() holds this object's address and would run on freed memory, so it is
        // removed first.
        if (applyIdle)
            g_source_remove(applyIdle);
        if (cancellable)
        {
            // Cancelled evaluations still report back later, after this object is gone. Their
            // callback therefore works from its own Call and a weak handle, not from this object.
            g_cancellable_cancel(cancellable);
            g_object_unref(cancellable);
        }
        // The view holds the last reference to the content manager, so this has to happen before
        // the window, and the view in it, is destroyed.
        if (content)
        {
            if (messageHandler)
                g_signal_handler_disconnect(content, messageHandler);
            webkit_user_content_manager_unregister_script_message_handler(content, Js::BRIDGE_HANDLER);
        }
        // Matches the handlers by their data pointer, which is why ensureCreated() connects each
        // signal of the view with the Native as data. Signals sent during the destruction below
        // then reach nobody.
        if (view)
            g_signal_handlers_disconnect_by_data(view, this);
        if (window)
            gtk_widget_destroy(window);
    }

    static void onMessage(WebKitUserContentManager*, WebKitJavascriptResult* result, gpointer data)
    {
        auto* self = static_cast<Native*>(data);
        JSCValue* value = webkit_javascript_result_get_js_value(result);
        if (!value || !jsc_value_is_string(value))
        {
            Application::logWarning("Web view: a page message that is not a text was ignored\n");
            return;
        }
        gchar* text = jsc_value_to_string(value);
        std::string message = text ? text : "";
        // The text is copied and freed before the dispatch, because a bound callback may destroy
        // this view. Nothing here is touched afterwards.
        g_free(text);
        self->owner->dispatchMessage(message);
    }

    static void onLoadChanged(WebKitWebView*, WebKitLoadEvent event, gpointer data)
    {
        auto* owner = static_cast<Native*>(data)->owner;
        if (event == WEBKIT_LOAD_STARTED)
        {
            // Count, flag and error describe the latest load: a new start wipes the previous
            // error, and m_onLoad hears false now and true at the end.
            ++owner->m_loadCount;
            owner->m_loadFinished = false;
            owner->m_loadError.clear();
            if (owner->m_onLoad)
                owner->m_onLoad(false);
        }
        else if (event == WEBKIT_LOAD_COMMITTED)
            owner->m_ownLoadPending = false; // whatever comes now is the page's own doing
        else if (event == WEBKIT_LOAD_FINISHED)
        {
            // WebKit reports the end of a failed load too, after onLoadFailed(). Finished
            // therefore does not mean succeeded; m_loadError tells the two apart.
            owner->m_loadFinished = true;
            if (owner->m_onLoad)
                owner->m_onLoad(true);
        }
    }

    static gboolean onLoadFailed(WebKitWebView*, WebKitLoadEvent, gchar* uri, GError* error, gpointer data)
    {
        auto* owner = static_cast<Native*>(data)->owner;
        owner->m_loadError = error && error->message ? error->message : "the page could not be loaded";
        Application::logWarning("Web view: loading failed: %s\n", owner->m_loadError.c_str());
        return FALSE; // WebKit shows its error page
    }

    static void onProcessTerminated(WebKitWebView* view, WebKitWebProcessTerminationReason reason, gpointer)
    {
        // The page's state is gone with its process; reload it so that the
        // view is not left blank (the map then sends its paths again).
        Application::logError("Web view: the web process ended (%d); reloading\n", static_cast<int>(reason));
        webkit_web_view_reload(view);
    }

    static gboolean onDecidePolicy(WebKitWebView*, WebKitPolicyDecision* decision, WebKitPolicyDecisionType type,
        gpointer data)
    {
        auto* owner = static_cast<Native*>(data)->owner;
        // FALSE leaves the decision to WebKit's default. That goes for views not kept to their
        // page, and for response decisions, which concern a load whose navigation was already
        // decided.
        if (!owner->m_keepToGivenPage || type == WEBKIT_POLICY_DECISION_TYPE_RESPONSE)
            return FALSE;
        if (type == WEBKIT_POLICY_DECISION_TYPE_NAVIGATION_ACTION)
        {
            WebKitNavigationAction* action = webkit_navigation_policy_decision_get_navigation_action(
                WEBKIT_NAVIGATION_POLICY_DECISION(decision));
            WebKitURIRequest* request = action ? webkit_navigation_action_get_request(action) : nullptr;
            const char* uri = request ? webkit_uri_request_get_uri(request) : nullptr;
            // The load asked for comes first, in the engine's own spelling.
            if (uri && owner->m_ownLoadPending)
            {
                // One navigation uses up the permission given by loadPending(). WebKit may have
                // normalised the address, so its spelling replaces the one stored there; otherwise
                // a later reload or anchor jump might not compare equal in mayShow().
                owner->m_ownLoadPending = false;
                owner->m_givenPage = withoutFragment(uri);
                return FALSE;
            }
            if (uri && owner->mayShow(uri))
                return FALSE;
        }
        Application::logWarning("Web view: leaving the page it was given was refused\n");
        // Reached for navigations to another page and for new-window requests, which skip the
        // block above. TRUE tells WebKit that the decision has been dealt with here.
        webkit_policy_decision_ignore(decision);
        return TRUE;
    }

    static gboolean onButtonPress(GtkWidget* widget, GdkEventButton*, gpointer data)
    {
        // A re-parented window gets no focus from the window manager: take
        // the keyboard when clicked, so that the page can be typed into.
        auto* self = static_cast<Native*>(data);
        GdkWindow* gdkWindow = gtk_widget_get_window(self->window);
        if (gdkWindow)
        {
            XSetInputFocus(GDK_WINDOW_XDISPLAY(gdkWindow), GDK_WINDOW_XID(gdkWindow), RevertToParent, CurrentTime);
            gtk_widget_grab_focus(widget);
        }
        // FALSE lets the click travel on to the page, which still has to react to it.
        return FALSE;
    }

    static gboolean onApply(gpointer data)
    {
        auto* self = static_cast<Native*>(data);
        // Cleared before the work, since returning G_SOURCE_REMOVE ends this source. A stale id
        // would block scheduleApply() and make the destructor remove a source that no longer
        // exists.
        self->applyIdle = 0;
        self->owner->applyPlacement();
        return G_SOURCE_REMOVE;
    }
};

// [SECTION] WebEngineState

WebEngineState::WebEngineState() : m_alive(std::make_shared<WebEngineState*>(this)) {}

WebEngineState::~WebEngineState()
{
    // The handle goes first, so posted flushes and script answers that arrive from here on find no
    // state and drop their work. Then the native view is taken down.
    m_alive.reset();
    m_native.reset();
}

bool WebEngineState::mayShow(const std::string& uri) const
{
    // Frames a page makes for itself start blank.
    return withoutFragment(uri) == m_givenPage || uri == "about:blank" || uri == "about:srcdoc";
}

void WebEngineState::setAddress(const std::string& address)
{
    // Only stored; loadPending() hands it to WebKit at the next update(). It can thus be called
    // before the view exists, and of several calls between two updates the last one counts.
    m_pendingAddress = address;
    m_addressPending = true;
}

void WebEngineState::setContents(const std::string& html, const std::string& baseUri)
{
    m_pendingContents = html;
    m_pendingBase = baseUri;
    m_contentsPending = true;
}

void WebEngineState::hide(bool hidden)
{
    // Callers may repeat this each frame: a request that changes nothing schedules nothing.
    // Without a native view there is nothing to hide, and place() sets the wish to visible again
    // anyway.
    if (!m_native || m_wantVisible == !hidden)
        return;
    m_wantVisible = !hidden;
    scheduleApply();
}

bool WebEngineState::nativeVisible() const
{
    return m_native && m_native->mapped;
}

bool WebEngineState::bind(const std::string& name, BindingCallback callback)
{
    if (!Js::isIdentifier(name) || !callback)
        return false;
    for (auto& binding : m_bindings)
    {
        if (binding.first == name)
        {
            // Replacing the callback is enough for a known name: the page's function sends the
            // name, and dispatchMessage() looks the callback up at each call. Names stay unique
            // this way.
            binding.second = std::move(callback);
            return true;
        }
    }
    m_bindings.emplace_back(name, std::move(callback));
    // An existing view gets a script for the new name, which runs at the next document start; a
    // page already loaded does not gain the function. Without a view, ensureCreated() collects the
    // names later.
    if (m_native)
    {
        WebKitUserScript* script = webkit_user_script_new(Js::bridgeScript({name}).c_str(),
            WEBKIT_USER_CONTENT_INJECT_TOP_FRAME, WEBKIT_USER_SCRIPT_INJECT_AT_DOCUMENT_START, nullptr, nullptr);
        webkit_user_content_manager_add_script(m_native->content, script);
        webkit_user_script_unref(script);
    }
    return true;
}

void WebEngineState::addStartScript(const std::string& script)
{
    m_startScripts.push_back(script);
    // As in bind(), an existing view runs the script from its next page on. The stored copy serves
    // a view that is created later.
    if (m_native)
    {
        WebKitUserScript* user = webkit_user_script_new(script.c_str(), WEBKIT_USER_CONTENT_INJECT_TOP_FRAME,
            WEBKIT_USER_SCRIPT_INJECT_AT_DOCUMENT_START, nullptr, nullptr);
        webkit_user_content_manager_add_script(m_native->content, user);
        webkit_user_script_unref(user);
    }
}

void WebEngineState::runScript(std::string script)
{
    runScript(std::move(script), ScriptDone());
}

// May be called from any thread. On GTK's thread the script goes to the view at once, if there is
// one; from elsewhere it waits in the queue for the main thread.
void WebEngineState::runScript(std::string script, ScriptDone done)
{
    // Js::call() returns an empty text for a name that is not an identifier, and such a call ends
    // here. Its `done` is not called.
    if (script.empty())
        return;
    bool postFlush = false;
    {
        std::lock_guard<std::mutex> lock(m_scriptLock);
        m_scripts.push_back({std::move(script), std::move(done)});
        // The flag is tested and set under the lock, so ten scripts from a device thread within
        // one frame cause one post. The posting itself happens after the lock is released.
        if (!onGtkThread() && !m_flushPosted && g_application_state)
            postFlush = m_flushPosted = true;
    }
    if (postFlush)
    {
        // Device threads never touch the view: the frame thread runs the
        // scripts at its next start. The weak handle drops the work when the
        // state is gone by then.
        std::weak_ptr<WebEngineState*> alive = m_alive;
        Application::postToMainThread([alive]() {
            if (auto self = alive.lock())
            {
                {
                    // The lock ends with this inner block because flushScripts() takes the same
                    // non-recursive mutex. Clearing the flag before the flush means that a script
                    // added meanwhile posts again instead of being left behind.
                    std::lock_guard<std::mutex> lock((*self)->m_scriptLock);
                    (*self)->m_flushPosted = false;
                }
                (*self)->flushScripts();
            }
        });
        return;
    }
    if (onGtkThread())
        flushScripts();
}

void WebEngineState::flushScripts()
{
    // Without a view the queue is left as it is, and update() tries again once the view has been
    // created.
    if (!m_native)
        return;
    std::vector<Pending> scripts;
    {
        std::lock_guard<std::mutex> lock(m_scriptLock);
        // Swapping empties the queue in one step, so other threads can add scripts while these are
        // handed to WebKit without the lock.
        scripts.swap(m_scripts);
    }
    // What an answer needs, kept on the heap because it may arrive after the state is gone. The
    // callback takes ownership and frees it on each path.
    struct Call
    {
        std::weak_ptr<WebEngineState*> alive;
        ScriptDone done;
    };
    for (auto& pending : scripts)
    {
        GAsyncReadyCallback callback = nullptr;
        Call* call = nullptr;
        // Without a `done` no callback is passed: the result is dropped, errors included, and
        // m_answersDue does not count the script.
        if (pending.done)
        {
            call = new Call{m_alive, std::move(pending.done)};
            // Raised before the call and lowered in the callback. While it is above zero,
            // waiting() keeps frames coming, and with them the GTK work that delivers the answer.
            ++m_answersDue;
            callback = [](GObject* source, GAsyncResult* result, gpointer data) {
                std::unique_ptr<Call> call(static_cast<Call*>(data));
                GError* error = nullptr;
                JSCValue* value = webkit_web_view_evaluate_javascript_finish(WEBKIT_WEB_VIEW(source), result, &error);
                const bool cancelled = error && g_error_matches(error, G_IO_ERROR, G_IO_ERROR_CANCELLED);
                std::string text;
                if (value)
                {
                    // A script without a result counts as a success with an empty text, not as the
                    // word "undefined". A script ending in "1 + 1" answers "2".
                    if (!jsc_value_is_undefined(value))
                    {
                        gchar* str = jsc_value_to_string(value);
                        text = str ? str : "";
                        g_free(str);
                    }
                    g_object_unref(value);
                }
                else if (error)
                    text = error->message ? error->message : "script failed";
                const bool ok = error == nullptr;
                if (error)
                    g_error_free(error);
                // Holds only while the state lives. A cancelled evaluation lowers the count but
                // does not call `done`; a failed one calls it with false and the error's message.
                if (auto self = call->alive.lock())
                {
                    --(*self)->m_answersDue;
                    if (!cancelled)
                        call->done(ok, text);
                }
            };
        }
        webkit_web_view_evaluate_javascript(m_native->view, pending.script.c_str(),
            static_cast<gssize>(pending.script.size()), nullptr, nullptr, m_native->cancellable, callback, call);
    }
}

void WebEngineState::dispatchMessage(const std::string& text)
{
    Js::BridgeMessage message;
    std::string error;
    if (!Js::parseBridgeMessage(text, message, &error))
    {
        Application::logWarning("Web view: page message refused: %s\n", error.c_str());
        return;
    }
    // A message {"name": "pick", "args": [3]} runs the callback bound to "pick" with the array
    // [3]. Names compare exactly, and bind() keeps them unique, so the first match is the one.
    for (auto& binding : m_bindings)
    {
        if (binding.first == message.name)
        {
            // A copy: the callback may bind or destroy other things.
            auto callback = binding.second;
            callback(message.args);
            // Leaves at once: the callback may have changed m_bindings or destroyed this state, so
            // the loop must not take another step.
            return;
        }
    }
    Application::logWarning("Web view: the page called \"%s\", which is not bound\n", message.name.c_str());
}

bool WebEngineState::engineStarted()
{
    return g_engineStarted;
}

// One context for the views ensureCreated() makes, created by the first call and not released.
void* WebEngineState::context()
{
    // Nothing of a map page needs to outlive the program: the default
    // context would keep caches, HSTS and local storage in the user's folders.
    static WebKitWebContext* const ephemeral = webkit_web_context_new_ephemeral();
    return ephemeral;
}

void WebEngineState::startEngine()
{
    // The engine's context, made by the first view otherwise.
    context();
    g_engineStarted = true;
}

bool WebEngineState::waiting() const
{
    // True asks the caller for another frame. A view that was never given a page is not waiting,
    // which is what m_loadAsked is for: without it, m_loadFinished, false after creation, would
    // keep frames coming for ever.
    if (!m_native || m_addressPending || m_contentsPending || (m_loadAsked && !m_loadFinished))
        return true;
    // Device threads add to m_scripts, so even this look at the queue needs the lock.
    std::lock_guard<std::mutex> lock(m_scriptLock);
    return !m_scripts.empty() || m_answersDue > 0;
}

bool WebEngineState::ensureCreated()
{
    if (m_native)
        return true;
    g_engineStarted = true;
    // Recorded once: the first thread to create a view counts as GTK's thread when there is no
    // application state.
    if (g_gtkThread == std::thread::id())
        g_gtkThread = std::this_thread::get_id();

    // Built in a local and moved into m_native at the end. The move leaves the object's address
    // unchanged, so the pointer given to the signals below stays valid.
    auto native = std::make_unique<Native>();
    native->owner = this;
    native->cancellable = g_cancellable_new();
    native->content = webkit_user_content_manager_new();
    // Connected before the handler is registered, so no message can arrive unheard. The part after
    // "::" limits the signal to this one handler name.
    native->messageHandler = g_signal_connect(native->content,
        (std::string("script-message-received::") + Js::BRIDGE_HANDLER).c_str(), G_CALLBACK(Native::onMessage),
        native.get());
    webkit_user_content_manager_register_script_message_handler(native->content, Js::BRIDGE_HANDLER);
    std::vector<std::string> names;
    for (const auto& binding : m_bindings)
        names.push_back(binding.first);
    std::vector<std::string> scripts = m_startScripts;
    // The bridge goes in front because document-start scripts run in the order they are added: the
    // start scripts can then already call the bound functions.
    scripts.insert(scripts.begin(), Js::bridgeScript(names));
    for (const auto& source : scripts)
    {
        WebKitUserScript* script = webkit_user_script_new(source.c_str(), WEBKIT_USER_CONTENT_INJECT_TOP_FRAME,
            WEBKIT_USER_SCRIPT_INJECT_AT_DOCUMENT_START, nullptr, nullptr);
        webkit_user_content_manager_add_script(native->content, script);
        webkit_user_script_unref(script);
    }

    // Context and content manager can be set only while the view is being constructed, hence
    // g_object_new() with both properties.
    native->view = WEBKIT_WEB_VIEW(g_object_new(WEBKIT_TYPE_WEB_VIEW, "web-context", context(), "user-content-manager",
                                                native->content, nullptr));
    g_object_unref(native->content); // the view holds it now
    g_signal_connect(native->view, "load-changed", G_CALLBACK(Native::onLoadChanged), native.get());
    g_signal_connect(native->view, "load-failed", G_CALLBACK(Native::onLoadFailed), native.get());
    g_signal_connect(native->view, "web-process-terminated", G_CALLBACK(Native::onProcessTerminated), native.get());
    g_signal_connect(native->view, "button-press-event", G_CALLBACK(Native::onButtonPress), native.get());
    g_signal_connect(native->view, "decide-policy", G_CALLBACK(Native::onDecidePolicy), native.get());

    native->window = gtk_window_new(GTK_WINDOW_TOPLEVEL);
    gtk_window_set_decorated(GTK_WINDOW(native->window), FALSE);
    gtk_window_set_skip_taskbar_hint(GTK_WINDOW(native->window), TRUE);
    gtk_window_set_skip_pager_hint(GTK_WINDOW(native->window), TRUE);
    gtk_window_set_default_size(GTK_WINDOW(native->window), 1, 1);
    gtk_container_add(GTK_CONTAINER(native->window), GTK_WIDGET(native->view));
    gtk_widget_show(GTK_WIDGET(native->view));
    // Realizing creates the X window without showing it, which gives the re-parenting below an id
    // to work with.
    gtk_widget_realize(native->window);

    // Into the main window before the first map, so that no window manager
    // ever manages it; transient-for keeps it with the main window should
    // it ever be a top-level again.
    GdkWindow* gdkWindow = gtk_widget_get_window(native->window);
    native->host = hostWindow();
    if (gdkWindow && GDK_IS_X11_WINDOW(gdkWindow) && native->host)
    {
        Display* display = GDK_WINDOW_XDISPLAY(gdkWindow);
        XReparentWindow(display, GDK_WINDOW_XID(gdkWindow), native->host, 0, 0);
        XSetTransientForHint(display, GDK_WINDOW_XID(gdkWindow), native->host);
        // Xlib buffers requests. Flushing sends the re-parenting now, before the window is first
        // shown.
        XFlush(display);
    }
    else
        Application::logWarning("Web view: no X11 host window; the view stays a window of its own\n");

    m_native = std::move(native);
    m_loadFinished = false;
    // Scripts queued before the view existed run once it shows a page.
    return true;
}

void WebEngineState::update()
{
    loadPending();
    flushScripts();
}

void WebEngineState::loadPending()
{
    // Stored requests survive until a view exists; the pending flags are cleared only further
    // down.
    if (!m_native)
        return;
    if (m_addressPending || m_contentsPending)
    {
        // Not finished until the load asked for here has (its start arrives later).
        m_loadAsked = true;
        // Tells onDecidePolicy() that the next navigation is the program's own. The commit of the
        // load clears it as well, so it cannot carry over to a later step of the page.
        m_ownLoadPending = true;
        m_loadFinished = false;
        m_loadError.clear();
    }
    // An address wins over contents set in the same interval: both flags are cleared below, so the
    // contents are dropped rather than loaded next time.
    if (m_addressPending)
    {
        m_address = m_pendingAddress;
        m_givenPage = withoutFragment(m_address);
        webkit_web_view_load_uri(m_native->view, m_address.c_str());
    }
    else if (m_contentsPending)
    {
        // Contents without a base live at "about:blank", so that becomes the page the view is kept
        // to.
        m_givenPage = m_pendingBase.empty() ? std::string("about:blank") : withoutFragment(m_pendingBase);
        webkit_web_view_load_html(m_native->view, m_pendingContents.c_str(),
            m_pendingBase.empty() ? nullptr : m_pendingBase.c_str());
    }
    m_addressPending = false;
    m_contentsPending = false;
    m_pendingAddress.clear();
    m_pendingContents.clear();
    m_pendingBase.clear();
}

void WebEngineState::place(const ImVec4& rect, bool visible)
{
    // Position and size in framebuffer pixels, as x, y, width, height. Being covered is kept apart
    // from m_wantVisible: it is worked out anew at each draw, whereas hide() holds until the next
    // place().
    m_wantRect = rect;
    m_covered = !visible;
    m_wantVisible = true; // drawing a view shows it again
    scheduleApply();
}

void WebEngineState::scheduleApply()
{
    // One queued source is enough, since applyPlacement() reads the wishes when it runs. A place()
    // followed by hide(true) in the same frame therefore ends hidden, without a flash.
    if (!m_native || m_native->applyIdle)
        return;
    // Runs in the frame's GTK pump, after every draw call of the frame.
    m_native->applyIdle = g_idle_add_full(G_PRIORITY_DEFAULT, Native::onApply, m_native.get(), nullptr);
}

void WebEngineState::applyPlacement()
{
    if (!m_native)
        return;
    const int x = static_cast<int>(std::lround(m_wantRect.x));
    const int y = static_cast<int>(std::lround(m_wantRect.y));
    const int w = static_cast<int>(std::lround(m_wantRect.z));
    const int h = static_cast<int>(std::lround(m_wantRect.w));
    // Sizes are tested after rounding: a width of 0.4 becomes 0 and hides the view. X does not
    // accept windows of zero width or height.
    const bool show = m_wantVisible && !m_covered && w > 0 && h > 0;
    GtkWindow* window = GTK_WINDOW(m_native->window);
    if (show)
    {
        // GTK learns the size for laying out the view, and the GDK call moves the X window itself,
        // relative to its host. Both come before the show, so the view does not appear at its old
        // place.
        gtk_window_move(window, x, y);
        gtk_window_resize(window, w, h);
        if (GdkWindow* gdkWindow = gtk_widget_get_window(m_native->window))
            gdk_window_move_resize(gdkWindow, x, y, w, h);
        if (!m_native->mapped)
        {
            gtk_widget_show(m_native->window);
            m_native->mapped = true;
        }
    }
    else if (m_native->mapped)
    {
        // Hiding only unmaps the window. The page stays loaded, and showing it again needs no new
        // load.
        gtk_widget_hide(m_native->window);
        m_native->mapped = false;
    }
}

// [SECTION] ImGui side

void setWebHostWindow(unsigned long xWindow)
{
    g_hostOverride = xWindow;
}

// The native window lies above everything ImGui paints into its host, so the view has to go when
// something should appear over it. `rect` is x, y, width, height in ImGui's coordinates, not in
// framebuffer pixels.
bool webRegionCovered(const ImVec4& rect)
{
    if (ImGui::GetCurrentContext() == nullptr)
        return false;
    // A modal pop-up dims and blocks everything under it; the view would
    // cover the pop-up itself, so it goes while one is open.
    if (ImGuiWindow* modal = ImGui::GetTopMostPopupModal())
    {
        // ... unless the view is inside that pop-up.
        ImGuiWindow* current = ImGui::GetCurrentContext()->CurrentWindow;
        if (!current || current->RootWindow != modal)
            return true;
    }
    const ImVec2 min(rect.x, rect.y), max(rect.x + rect.z, rect.y + rect.w);
    if (overlapsTopMost(min, max))
        return true;
    // Any other window in front of the one that hosts the view (a packet
    // view, a pop-out panel): the native view would be drawn over it.
    ImGuiContext& g = *ImGui::GetCurrentContext();
    // Compared by root window, because the view usually sits in a child window. Without a current
    // window there is no host, and the loop finds nothing in front.
    const ImGuiWindow* host = g.CurrentWindow ? g.CurrentWindow->RootWindow : nullptr;
    bool inFront = false;
    for (ImGuiWindow* w : g.Windows) // back to front
    {
        // With the order A, host, B, window A is passed over because inFront is still false, and B
        // is tested.
        if (w == host)
        {
            inFront = true;
            continue;
        }
        // Shown in the last frame: the ones drawn after this view have not
        // been drawn yet in this one.
        if (!inFront || !host || (w->Flags & ImGuiWindowFlags_ChildWindow) || w->RootWindow == host
            || !w->WasActive || w->Hidden || w->IsFallbackWindow)
            continue;
        // Strict comparisons: windows that merely share an edge do not overlap. A view from x 0 to
        // 100 stays visible beside a window that starts at 100.
        if (min.x < w->Pos.x + w->Size.x && max.x > w->Pos.x && min.y < w->Pos.y + w->Size.y && max.y > w->Pos.y)
            return true;
    }
    return false;
}

bool BeginChildWebEngine(const char* id, const ImVec2& size, bool border, ImGuiWindowFlags flags)
{
    // ImGui must not scroll or resize this region, since the page does its own scrolling. As with
    // BeginChild(), EndChild() is due whatever is returned.
    flags |= ImGuiWindowFlags_NoTitleBar | ImGuiWindowFlags_NoResize | ImGuiWindowFlags_NoScrollbar
        | ImGuiWindowFlags_NoScrollWithMouse | ImGuiWindowFlags_NoCollapse;
    return ImGui::BeginChild(id, size, border, flags);
}

// Call once per frame inside the region. The first call starts the engine, the second creates the
// view, and from the third on pages load and the view is placed. True means that the view was
// placed uncovered.
bool WebEngine(WebEngineState& state)
{
    if (!state.created())
    {
        // The engine's start and the first view's (each tens of
        // milliseconds) get a frame each.
        if (WebEngineState::engineStarted())
            state.ensureCreated();
        else
            WebEngineState::startEngine();
        // Nothing else may ask for a redraw during the start, so the next step requests its own
        // frame.
        Application::requestFrame();
        return false;
    }
    state.update();
    if (state.waiting())
        Application::requestFrame();
    // The region: the current window's content area, clipped by its parents.
    ImGuiWindow* window = ImGui::GetCurrentWindow();
    ImRect region(ImGui::GetWindowPos() + ImGui::GetWindowContentRegionMin(),
        ImGui::GetWindowPos() + ImGui::GetWindowContentRegionMax());
    // Clips both corners, so a region scrolled out of its parents shrinks to zero size instead of
    // turning inside out, and applyPlacement() then hides the view.
    region.ClipWithFull(window->ClipRect);
    const ImVec2 scale = ImGui::GetIO().DisplayFramebufferScale;
    // X works in pixels: at a scale of 2, a region at (100, 50) of 400 by 300 becomes (200, 100)
    // with 800 by 600. The covering test below uses the unscaled region, as ImGui's windows do.
    const ImVec4 rect(region.Min.x * scale.x, region.Min.y * scale.y, std::max(0.0f, region.GetWidth()) * scale.x,
        std::max(0.0f, region.GetHeight()) * scale.y);
    const ImVec4 screenRect(region.Min.x, region.Min.y, region.GetWidth(), region.GetHeight());
    const bool covered = webRegionCovered(screenRect);
    // Called for a covered view too, so that the rectangle is current when the view comes back.
    state.place(rect, !covered);
    return !covered;
}

} // namespace Widget
