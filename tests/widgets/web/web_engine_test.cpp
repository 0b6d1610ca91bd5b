// Web views under a real X server (Xvfb in CI): the bridge both ways, the
// placement over the ImGui region and hiding under a modal, and our map page
// with no network at all.
#include "web_window.h"

#include "widgets/web/interactive_map.h"
#include "widgets/web/js_bridge.h"
#include "widgets/web/manual.h"
#include "app/state.h"
#include "app/frame_pacing.h"
#include "widgets/web/web_engine.h"
#include "widgets/web/web_settings.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <thread>

#include <sys/stat.h>

using namespace Widget;
using TestSupport::WebWindow;

namespace {

constexpr double LOAD_SECONDS = 30.0;

// Runs a script and waits for its result, as text.
std::string evaluate(WebWindow& window, WebEngineState& view, const std::function<void()>& body,
    const std::string& script)
{
    return window.evaluate(view, body, script, LOAD_SECONDS);
}

} // namespace

class WebViewTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        if (!WebWindow::available())
            GTEST_SKIP() << "no X display (run under xvfb-run)";
    }
};

TEST_F(WebViewTest, LocalPageTalksToTheProgramAndRunsItsScripts)
{
    WebWindow window(640, 480);
    ASSERT_TRUE(window.ok());
    WebEngineState view;
    int loaded = 0;
    std::vector<std::string> clearedWith;
    view.bind("map_loaded", [&](const nlohmann::json&) { ++loaded; });
    view.bind("cleared", [&](const nlohmann::json& args) {
        clearedWith.push_back(args.size() == 1 && args[0].is_string() ? args[0].get<std::string>() : "?");
    });
    view.setContents(R"(<!DOCTYPE html><html><head><title>quote " and \ </title></head><body><script>
        window.clear_all = function() { cleared(document.title); };
        // Messages that are not ours, or not well-formed, are refused and change nothing.
        window.webkit.messageHandlers.tesselink.postMessage('{"name":"not_bound","args":[]}');
        window.webkit.messageHandlers.tesselink.postMessage('not json');
        window.webkit.messageHandlers.tesselink.postMessage(42);
        map_loaded();
        </script></body></html>)");
    const auto body = [&] {
        if (BeginChildWebEngine("Test View", ImVec2(300, 200)))
            WebEngine(view);
        ImGui::EndChild();
    };
    Application::takeFrameRequest();
    window.frame(body);
    EXPECT_TRUE(WebEngineState::engineStarted());
    if (!view.created())
        window.frame(body); // the first view of the process: the engine started a frame before
    EXPECT_TRUE(view.created());
    // Its page's answers come in the frames' GTK pump: an idle window must not wait for input meanwhile.
    EXPECT_TRUE(Application::takeFrameRequest());
    ASSERT_TRUE(window.frameUntil(body, [&] { return loaded > 0; }, LOAD_SECONDS)) << "map_loaded never arrived";
    EXPECT_EQ(loaded, 1);

    view.runScript("clear_all();");
    ASSERT_TRUE(window.frameUntil(body, [&] { return !clearedWith.empty(); }, LOAD_SECONDS));
    EXPECT_EQ(clearedWith[0], "quote \" and \\");

    // A script from another thread waits for the frame thread.
    std::thread device([&] { view.runScript("clear_all();"); });
    device.join();
    ASSERT_TRUE(window.frameUntil(body, [&] { return clearedWith.size() == 2; }, LOAD_SECONDS));

    EXPECT_EQ(evaluate(window, view, body, "1 + 2"), "3");
    EXPECT_EQ(evaluate(window, view, body, "throw new Error('boom')").rfind("error: ", 0), 0u);
    // Every argument escaped: text that tries to break out stays text.
    EXPECT_EQ(evaluate(window, view, body,
                  "(function(s) { return s.length; })(" + Js::quote("\"); cleared('x'); (\"\n\\\xE2\x80\xA8") + ")"),
        "23");
    EXPECT_EQ(clearedWith.size(), 2u);

    // A script whose answer is due keeps the frames coming; a page with nothing due asks for none.
    bool answered = false;
    view.runScript("1", [&](bool, const std::string&) { answered = true; });
    EXPECT_TRUE(view.waiting());
    ASSERT_TRUE(window.frameUntil(body, [&] { return answered && !view.waiting(); }, LOAD_SECONDS));
    Application::takeFrameRequest();
    window.frame(body);
    EXPECT_FALSE(Application::takeFrameRequest());
}

// A page that stores what it can (local storage, a cookie, its cache)
// leaves nothing in the user's folders: the views' context is ephemeral.
// HOME is the test's own from before the engine starts in this process.
TEST_F(WebViewTest, APageLeavesNothingInTheUsersFolders)
{
    if (WebEngineState::engineStarted())
        GTEST_SKIP() << "the engine started in this process before HOME could be set";
    tltest::TempDir home;
    ::setenv("HOME", home.path().c_str(), 1);
    ::unsetenv("XDG_CACHE_HOME");
    ::unsetenv("XDG_DATA_HOME");
    std::ofstream(home.file("page.html")) << "<html><body>stored</body></html>";
    WebWindow window(320, 240);
    ASSERT_TRUE(window.ok());
    WebEngineState view;
    bool stored = false;
    view.bind("stored", [&](const nlohmann::json&) { stored = true; });
    view.setContents(R"(<!DOCTYPE html><html><body><script>
        localStorage.setItem('kept', 'x'); document.cookie = 'kept=1; max-age=99999';
        indexedDB.open('kept', 1).onsuccess = function() { stored(); };
        </script></body></html>)",
        "file://" + home.file("page.html"));
    const auto body = [&] {
        if (BeginChildWebEngine("Stores", ImVec2(300, 200)))
            WebEngine(view);
        ImGui::EndChild();
    };
    ASSERT_TRUE(window.frameUntil(body, [&] { return stored; }, LOAD_SECONDS)) << "the page did not store";
    // The engine names its folders after the program (~/.cache/<name>/WebKitCache,
    // ~/.local/share/<name>/storage): fonts' and drivers' caches are not the page's.
    std::vector<std::string> made;
    const std::string program = std::string("/") + program_invocation_short_name;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(home.path()))
    {
        const std::string path = entry.path().string();
        if (path.find(program) != std::string::npos || path.find("WebKit") != std::string::npos ||
            path.find("hsts") != std::string::npos)
            made.push_back(path);
    }
    EXPECT_TRUE(made.empty()) << made.size() << " written, the first " << (made.empty() ? "" : made[0]);
}

TEST_F(WebViewTest, ViewCoversItsRegionAndHidesUnderAModal)
{
    WebWindow window(640, 480);
    ASSERT_TRUE(window.ok());
    WebEngineState view;
    bool ready = false;
    view.bind("ready", [&](const nlohmann::json&) { ready = true; });
    view.setContents("<html><body style=\"margin:0;background:#ff0000\">"
                     "<script>window.requestAnimationFrame(function(){ ready(); });</script></body></html>");
    bool modal = false;
    bool other = false; // a window of the program's own over the view
    bool drawView = true;
    const ImVec2 origin(120, 100);
    const ImVec2 size(360, 240);
    const auto body = [&] {
        ImGui::SetCursorScreenPos(origin);
        if (drawView)
        {
            if (BeginChildWebEngine("Red View", size))
                WebEngine(view);
            ImGui::EndChild();
        }
        if (other)
        {
            ImGui::SetNextWindowPos(ImVec2(200, 150));
            ImGui::SetNextWindowSize(ImVec2(300, 200));
            ImGui::Begin("Packet View");
            ImGui::TextUnformatted("A window over the web view");
            ImGui::End();
        }
        if (modal)
            ImGui::OpenPopup("Confirm");
        ImGui::SetNextWindowPos(ImVec2(200, 150));
        if (ImGui::BeginPopupModal("Confirm", nullptr, ImGuiWindowFlags_AlwaysAutoResize))
        {
            ImGui::TextUnformatted("A modal pop-up over the web view");
            if (!modal)
                ImGui::CloseCurrentPopup();
            ImGui::EndPopup();
        }
    };
    std::vector<uint8_t> pixels;
    const auto redShare = [&] {
        window.grab(pixels);
        return window.colourShare(pixels, 130, 110, 470, 330, 255, 0, 0);
    };
    const std::string out = std::string(TL_BINARY_DIR) + "/";

    ASSERT_TRUE(window.frameUntil(body, [&] { return ready && redShare() > 0.95; }, LOAD_SECONDS))
        << "red share " << redShare();
    window.savePng(pixels, out + "web_view_shown.png");
    const ImVec4 placed = view.placement();
    EXPECT_FLOAT_EQ(placed.x, origin.x);
    EXPECT_FLOAT_EQ(placed.y, origin.y);
    EXPECT_FLOAT_EQ(placed.z, size.x);
    EXPECT_FLOAT_EQ(placed.w, size.y);
    // Only its region: the frame around it is ImGui's.
    EXPECT_LT(window.colourShare(pixels, 0, 0, 640, 90, 255, 0, 0), 0.01);
    EXPECT_LT(window.colourShare(pixels, 0, 350, 640, 480, 255, 0, 0), 0.01);

    modal = true;
    ASSERT_TRUE(window.frameUntil(body, [&] { return !view.nativeVisible() && redShare() < 0.01; }, LOAD_SECONDS))
        << "red share under the modal " << redShare();
    window.savePng(pixels, out + "web_view_under_modal.png");

    modal = false;
    ASSERT_TRUE(window.frameUntil(body, [&] { return view.nativeVisible() && redShare() > 0.95; }, LOAD_SECONDS));

    // Another window in front: the native view would cover it, so it goes.
    other = true;
    ASSERT_TRUE(window.frameUntil(body, [&] { return !view.nativeVisible() && redShare() < 0.01; }, LOAD_SECONDS))
        << "red share under the window " << redShare();
    other = false;
    ASSERT_TRUE(window.frameUntil(body, [&] { return view.nativeVisible() && redShare() > 0.95; }, LOAD_SECONDS));

    // A tab left: hide() without drawing keeps it hidden; drawing shows it.
    drawView = false;
    view.hide(true);
    ASSERT_TRUE(window.frameUntil(body, [&] { return redShare() < 0.01; }, LOAD_SECONDS));
    EXPECT_TRUE(view.isHidden());
    drawView = true;
    ASSERT_TRUE(window.frameUntil(body, [&] { return redShare() > 0.95; }, LOAD_SECONDS));
}

class MapPageTest : public WebViewTest
{
protected:
    void SetUp() override
    {
        WebViewTest::SetUp();
        if (IsSkipped())
            return;
        setWebDataDirectory(std::filesystem::path(TL_SOURCE_DIR) / "data" / "web");
        m_folder = m_dir.path();
    }
    void TearDown() override
    {
        setMapServiceKeyOverride(std::nullopt);
        setWebSettings(WebSettings());
    }
    tltest::TempDir       m_dir;
    std::filesystem::path m_folder;

    // The map page in a 400 x 300 view of a window, as the map tab shows it.
    struct MapWindow
    {
        WebWindow                   window{640, 480};
        InteractiveMapState         map;
        const std::function<void()> body = [this] {
            if (BeginChildWebEngine("Map", ImVec2(400, 300)))
                InteractiveMap(map);
            ImGui::EndChild();
        };
        // Frames until the page says why it shows no map; whether it did in time.
        bool untilError()
        {
            return window.frameUntil(body, [this] { return !map.errorText().empty(); }, LOAD_SECONDS);
        }
    };
};

TEST_F(MapPageTest, WithoutKeyThePageLoadsKeepsPathsAndReportsWhy)
{
    setMapServiceKeyOverride(std::string());
    MapWindow            view;
    WebWindow&           window = view.window;
    InteractiveMapState& map    = view.map;
    const auto&          body   = view.body;
    ASSERT_TRUE(map.addPath("GNSS1", "GNSS 1 (FILE 1) </script>", "red"));
    ASSERT_TRUE(map.addPath("FILTER", "FILTER (FILE 1)", "green"));
    for (int i = 0; i < 1500; ++i)
        map.addPathEntry("FILTER", 46.5 + i * 1e-5, 6.6, 45.0f, 0.3f);
    ASSERT_TRUE(window.frameUntil(body, [&] { return !map.errorText().empty() && map.allPathsLoaded(); },
        LOAD_SECONDS));
    EXPECT_NE(map.errorText().find("No map service key"), std::string::npos) << map.errorText();
    EXPECT_FALSE(map.mapLoaded());
    EXPECT_EQ(evaluate(window, map.webEngine(), body, "document.getElementById('status').textContent"),
        map.errorText());
    // The legend lists both paths, the label as text.
    EXPECT_EQ(evaluate(window, map.webEngine(), body, "document.getElementById('legend').textContent"),
        "GNSS 1 (FILE 1) </script>FILTER (FILE 1)");
    // What a person sees: the reason, and the legend of the paths kept.
    std::vector<uint8_t> pixels;
    for (int i = 0; i < 10; ++i)
        window.frame(body);
    ASSERT_TRUE(window.grab(pixels));
    window.savePng(pixels, std::string(TL_BINARY_DIR) + "/map_page_no_key.png");

    map.clearAll();
    EXPECT_FALSE(map.has_data());
    EXPECT_EQ(evaluate(window, map.webEngine(), body, "document.getElementById('legend').childElementCount"), "0");
}

TEST_F(MapPageTest, APageInAFolderOthersCanWriteIsRefusedAndTheViewSaysWhy)
{
    const std::filesystem::path web = m_folder / "web";
    std::filesystem::create_directories(web);
    std::filesystem::copy_file(std::filesystem::path(TL_SOURCE_DIR) / "data" / "web" / InteractiveMapState::PAGE_FILE,
        web / InteractiveMapState::PAGE_FILE);
    ::chmod(web.c_str(), 0777);
    setWebDataDirectory(web);
    setMapServiceKeyOverride(std::string("a-key"));
    MapWindow view;
    ASSERT_TRUE(view.untilError());
    EXPECT_EQ(view.map.errorText(), "The map page is not loaded: its folder " + web.string() + " is writable by others");
    EXPECT_FALSE(view.map.mapLoaded());
    // What the view shows, once its contents are in.
    std::string shown;
    for (int i = 0; i < 50 && shown != view.map.errorText(); ++i)
    {
        view.window.frame(view.body);
        shown = evaluate(view.window, view.map.webEngine(), view.body, "document.getElementById('error') ? document.getElementById('error').textContent : ''");
    }
    EXPECT_EQ(shown, view.map.errorText());
}

TEST_F(MapPageTest, UnreachableServiceIsReportedInsteadOfWaiting)
{
    setMapServiceKeyOverride(std::string("a-key"));
    WebSettings settings;
    settings.mapScriptAddress = "http://127.0.0.1:9/maps.js"; // nothing listens there
    setWebSettings(settings);
    MapWindow view;
    ASSERT_TRUE(view.untilError());
    EXPECT_NE(view.map.errorText().find("could not be reached"), std::string::npos) << view.map.errorText();
}

TEST_F(MapPageTest, LoadedMapTakesPathsAndCentres)
{
    // A stand-in for the map service's script, from a local file: enough of
    // its interface for the page to draw and fit the map.
    const auto stub = m_folder / "maps stub.js";
    std::ofstream(stub) << R"(
        window.tl_stub = {lines: 0, fitted: 0, key: new URL(document.currentScript.src).searchParams.get("key")};
        function Drawing(o) { tl_stub.lines++; } Drawing.prototype.setPath = function() {};
        Drawing.prototype.setMap = function() {}; Drawing.prototype.setIcon = function() {};
        Drawing.prototype.setPosition = function() {};
        function Bounds() { this.n = 0; } Bounds.prototype.extend = function() { this.n++; };
        function Map() {} Map.prototype.fitBounds = function(b) { tl_stub.fitted = b.n; };
        window.google = {maps: {Map: Map, Polyline: Drawing, Marker: Drawing, LatLngBounds: Bounds,
            SymbolPath: {FORWARD_CLOSED_ARROW: 1}, event: {addListenerOnce: function(m, e, f) { setTimeout(f, 0); }}}};
        tl_map_ready();
    )";
    setMapServiceKeyOverride(std::string("key&x=1"));
    WebSettings settings;
    settings.mapScriptAddress = "file://" + (m_folder / "maps%20stub.js").string();
    setWebSettings(settings);

    MapWindow            view;
    WebWindow&           window = view.window;
    InteractiveMapState& map    = view.map;
    const auto&          body   = view.body;
    ASSERT_TRUE(window.frameUntil(body, [&] { return map.mapLoaded() || !map.errorText().empty(); }, LOAD_SECONDS));
    ASSERT_TRUE(map.mapLoaded()) << map.errorText();
    EXPECT_EQ(evaluate(window, map.webEngine(), body, "tl_stub.key"), "key&x=1");

    ASSERT_TRUE(map.addPath("GNSS1", "GNSS 1", "red"));
    for (int i = 0; i < 30; ++i)
        map.addPathEntry("GNSS1", 46.5 + i * 1e-4, 6.6, 0.0f, 1.0f);
    map.centerMap(); // goes after the points
    ASSERT_TRUE(window.frameUntil(body, [&] { return map.mapCentered(); }, LOAD_SECONDS));
    EXPECT_TRUE(map.allPathsLoaded());
    EXPECT_EQ(evaluate(window, map.webEngine(), body, "tl_stub.fitted"), "30");

    map.clearAll();
    EXPECT_FALSE(map.mapCentered());
    EXPECT_TRUE(map.mapLoaded());

    // The map runs another's script with the key: whatever it does, the view
    // stays on its page, and no window opens.
    const auto elsewhere = m_folder / "elsewhere.html";
    std::ofstream(elsewhere) << "<html><head><title>elsewhere</title></head></html>";
    const std::string page = evaluate(window, map.webEngine(), body, "location.href");
    const uint64_t    loads = map.webEngine().loadCount();
    for (const std::string& leave : {"location.href = 'file://" + elsewhere.string() + "'; 1",
             std::string("location.replace('https://evil.example.org/'); 1"), "String(window.open('file://" + elsewhere.string() +
                 "'))"})
    {
        SCOPED_TRACE(leave);
        evaluate(window, map.webEngine(), body, leave);
        window.frameUntil(body, [] { return false; }, 1.0); // time for a navigation to start
        EXPECT_EQ(evaluate(window, map.webEngine(), body, "location.href"), page);
        EXPECT_EQ(evaluate(window, map.webEngine(), body, "typeof tl_stub"), "object");
    }
    EXPECT_EQ(map.webEngine().loadCount(), loads);
    // Its own page's fragment is still its page.
    evaluate(window, map.webEngine(), body, "location.hash = 'x'; 1");
    EXPECT_EQ(evaluate(window, map.webEngine(), body, "typeof tl_stub"), "object");
}

TEST_F(MapPageTest, ClearFromADeviceThreadGoesThroughTheMainThreadQueue)
{
    setMapServiceKeyOverride(std::string());
    Application::State state(m_folder / "settings.json");
    g_application_state = &state;
    WebWindow window(640, 480);
    {
        InteractiveMapState map;
        ASSERT_TRUE(map.addPath("GNSS1", "GNSS 1", "red"));
        ASSERT_TRUE(map.addPath("GNSS2", "GNSS 2", "blue"));
        const auto body = [&] {
            state.drainMainThreadQueue(); // as the backend does at the start of a frame
            if (BeginChildWebEngine("Map", ImVec2(400, 300)))
                InteractiveMap(map);
            ImGui::EndChild();
        };
        ASSERT_TRUE(window.frameUntil(body, [&] { return map.allPathsLoaded(); }, LOAD_SECONDS));
        const std::string legendCount = "document.getElementById('legend').childElementCount";
        EXPECT_EQ(evaluate(window, map.webEngine(), body, legendCount), "2");

        std::thread device([&] { map.clearAll(); }); // a device made current
        device.join();
        EXPECT_FALSE(map.has_data());
        EXPECT_EQ(state.mainThreadQueue().pending(), 1u) << "the device thread left the page to the frame thread";
        EXPECT_EQ(evaluate(window, map.webEngine(), body, legendCount), "0");
        EXPECT_EQ(state.mainThreadQueue().pending(), 0u);
    }
    g_application_state = nullptr;
}

TEST_F(MapPageTest, ManualShowsItsPagesInATabItem)
{
    std::ofstream(m_folder / "index.htm") << "<html><head><title>Manual Index</title></head><body>index</body></html>";
    std::filesystem::create_directories(m_folder / "user manual");
    std::ofstream(m_folder / "user manual" / "Built-in Test.htm")
        << "<html><head><title>Built-in Test</title></head><body>bit</body></html>";
    WebSettings settings;
    settings.manualAddress = "file://" + m_folder.string() + "/";
    setWebSettings(settings);

    WebWindow window(640, 480);
    ManualState manual;
    bool showManual = true;
    const auto body = [&] {
        if (ImGui::BeginTabBar("Right Panel"))
        {
            if (ImGui::BeginTabItem("Preview", nullptr, showManual ? 0 : ImGuiTabItemFlags_SetSelected))
                ImGui::EndTabItem();
            manual.draw();
            ImGui::EndTabBar();
        }
    };
    const auto title = [&] { return evaluate(window, manual.view(), body, "document.title"); };
    manual.open("index.htm"); // selects the tab item
    ASSERT_TRUE(window.frameUntil(body, [&] { return manual.view().loadFinished(); }, LOAD_SECONDS));
    EXPECT_EQ(manual.pageAddress(), settings.manualAddress + "index.htm");
    EXPECT_EQ(title(), "Manual Index");

    manual.open("user manual/Built-in Test.htm");
    ASSERT_TRUE(window.frameUntil(body,
        [&] { return manual.view().address().find("Built-in%20Test.htm") != std::string::npos
                  && manual.view().loadFinished(); },
        LOAD_SECONDS));
    EXPECT_EQ(manual.view().loadError(), "");
    EXPECT_EQ(title(), "Built-in Test");

    // Another tab item selected: the native view goes.
    showManual = false;
    ASSERT_TRUE(window.frameUntil(body, [&] { return !manual.view().nativeVisible(); }, LOAD_SECONDS));
}
