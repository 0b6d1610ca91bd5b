// The Map tab under Xvfb as a user meets it: a generated drive (two
// receivers, the filter, external position aiding) is loaded into the
// Analyze tab, and the "Map" tab shows its four tracks in our map page in
// WebKitGTK. The map service is a local stand-in script (no network) that
// logs every path with its points and draws them on a canvas, so the
// screenshot shows them. The map is centred once, and not again after a
// round trip through another tab. The RTK modem's recording is made from
// the emulated unit on its drive, through the connected device.
#include "plugins/analysis/Analysis.h"
#include "plugins/analysis/MapPage.h"
#include "support/draw_check.h"
#include "views/monitor/tab_select.h"
#include "widgets/plot/plot.h"
#include "widgets/web/web_window.h"
#include "widgets/web/js_bridge.h"
#include "widgets/web/web_settings.h"
#include "support/packet_bytes.h"
#include "support/temp_dir.h"
#include "device/device_fixture.h"
#include "device/norv_device.h"

#include <gtest/gtest.h>

#include <functional>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <chrono>
#include <map>
#include <thread>
#include <cstring>
#include <csignal>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;
#include <fstream>

namespace {

using View::Analysis;
using TestSupport::WebWindow;
using nlohmann::json;

constexpr double SECONDS = 30.0;
constexpr uint16_t WEEK = 2200;
constexpr int EPOCHS = 40;
constexpr int RTK_SECONDS = 15; // every modem change of the drive's ten-second cycle at least once

// Big-endian payloads written here, not by the codec under test.
struct Payload
{
    std::vector<uint8_t> bytes;
    template<class T>
    Payload& put(T value)
    {
        uint8_t raw[sizeof(T)];
        std::memcpy(raw, &value, sizeof(T));
        for (size_t i = sizeof(T); i-- > 0;)
            bytes.push_back(raw[i]);
        return *this;
    }
};

std::vector<uint8_t> field(uint8_t descriptor, const Payload& p)
{
    std::vector<uint8_t> f = {uint8_t(p.bytes.size() + 2), descriptor};
    f.insert(f.end(), p.bytes.begin(), p.bytes.end());
    return f;
}

std::vector<uint8_t> join(std::initializer_list<std::vector<uint8_t>> fields)
{
    std::vector<uint8_t> all;
    for (const auto& f : fields)
        all.insert(all.end(), f.begin(), f.end());
    return all;
}

// A drive north at about 11 m/s; the four sources side by side, 15 m apart.
std::string writeDrive(const std::string& path)
{
    std::ofstream out(path, std::ios::binary);
    const auto write = [&](uint8_t set, const std::vector<uint8_t>& payload) {
        const auto p = tltest::packetBytes(set, payload);
        out.write(reinterpret_cast<const char*>(p.data()), std::streamsize(p.size()));
    };
    for (int i = 0; i < EPOCHS; ++i)
    {
        const double tow = 3600.0 + i;
        const double lat = 46.5 + i * 1e-4;
        const auto stamp = field(0xD3, Payload().put(tow).put(WEEK).put(uint16_t(3)));
        write(0x80, stamp);
        const auto gnss = [&](double lon) {
            return field(0x03, Payload().put(lat).put(lon).put(400.0).put(350.0).put(1.5f).put(2.0f).put(uint16_t(0x1F)));
        };
        write(0x81, join({stamp, gnss(6.6)}));
        write(0x92, join({stamp, gnss(6.6002)}));
        write(0x82, join({stamp, field(0x01, Payload().put(lat).put(6.6006).put(400.0).put(uint16_t(1))),
                          field(0x05, Payload().put(0.0f).put(0.0f).put(0.1f).put(uint16_t(1))),
                          field(0x08, Payload().put(0.6f).put(0.8f).put(1.0f).put(uint16_t(1)))}));
        write(0x13, field(0xA2, Payload()
                                    .put(uint8_t(1))
                                    .put(uint8_t(0))
                                    .put(uint64_t(0))
                                    .put(uint8_t(1))
                                    .put(lat)
                                    .put(6.6004)
                                    .put(400.0)
                                    .put(1.0f)
                                    .put(1.0f)
                                    .put(1.0f)
                                    .put(uint16_t(7))));
    }
    return path;
}

// The map service's script: enough of its interface for our page, drawing
// each path on a canvas once the map is fitted, and keeping a log.
const char* const STUB = R"(
(function() {
  var log = window.tl_stub = {key: new URL(document.currentScript.src).searchParams.get("key"), lines: [], fitted: 0};
  var canvas = null, bounds = null;
  function Bounds() { this.s = 90; this.n = -90; this.w = 180; this.e = -180; this.count = 0; }
  Bounds.prototype.extend = function(p) {
    this.s = Math.min(this.s, p.lat); this.n = Math.max(this.n, p.lat);
    this.w = Math.min(this.w, p.lng); this.e = Math.max(this.e, p.lng); this.count++;
  };
  function redraw() {
    if (!canvas || !bounds) return;
    var ctx = canvas.getContext("2d");
    ctx.clearRect(0, 0, canvas.width, canvas.height);
    var sx = (canvas.width - 80) / Math.max(bounds.e - bounds.w, 1e-9);
    var sy = (canvas.height - 80) / Math.max(bounds.n - bounds.s, 1e-9);
    log.lines.forEach(function(l) {
      if (l.removed || !l.path.length) return;
      ctx.strokeStyle = l.colour; ctx.lineWidth = 8; ctx.beginPath();
      l.path.forEach(function(p, i) {
        var x = 40 + (p.lng - bounds.w) * sx, y = canvas.height - 40 - (p.lat - bounds.s) * sy;
        if (i) ctx.lineTo(x, y); else ctx.moveTo(x, y);
      });
      ctx.stroke();
    });
  }
  function Map(element) {
    canvas = document.createElement("canvas");
    canvas.width = element.clientWidth; canvas.height = element.clientHeight;
    element.appendChild(canvas);
  }
  Map.prototype.fitBounds = function(b) { bounds = b; log.fitted++; redraw(); };
  function Polyline(o) { this.entry = {colour: o.strokeColor, path: o.path}; log.lines.push(this.entry); }
  Polyline.prototype.setPath = function(p) { this.entry.path = p; redraw(); };
  Polyline.prototype.setMap = function(m) { if (!m) this.entry.removed = true; };
  function Marker() {}
  Marker.prototype.setIcon = Marker.prototype.setPosition = Marker.prototype.setMap = function() {};
  window.google = {maps: {Map: Map, Polyline: Polyline, Marker: Marker, LatLngBounds: Bounds,
    SymbolPath: {FORWARD_CLOSED_ARROW: 1},
    event: {addListenerOnce: function(m, e, f) { setTimeout(f, 0); }}}};
  tl_map_ready();
})();
)";

// Loads `path` as "Load" does and clicks its row once it is loaded.
void loadAndPick(WebWindow& window, Analysis& tab, const std::function<void()>& body, const std::string& path,
                 Analysis::Entry& entry)
{
    tab.queueDataFile(path);
    ASSERT_EQ(tab.dataFiles.size(), 1u);
    entry = tab.dataFiles[0];
    ASSERT_TRUE(window.frameUntil(body, [&] { return Analysis::isCollected(*entry); }, SECONDS));
    ASSERT_EQ(entry->state, Analysis::EntryState::Done) << entry->loadDetail;
    tab.clickDataFile(entry, false);
}

class AnalysisMapWindow : public ::testing::Test
{
protected:
    void SetUp() override
    {
        if (!WebWindow::available())
            GTEST_SKIP() << "no X display (run under xvfb-run)";
        useStubService();
        Widget::setWebDataDirectory(std::string(TL_BINARY_DIR) + "/bin/data/web");
    }
    void useStubService()
    {
        std::ofstream(dir.file("maps_stub.js")) << STUB;
        Widget::WebSettings settings;
        settings.mapScriptAddress = "file://" + dir.file("maps_stub.js");
        Widget::setWebSettings(settings);
        Widget::setMapServiceKeyOverride(std::string("test-key"));
    }
    void TearDown() override
    {
        Widget::setMapServiceKeyOverride(std::nullopt);
        Widget::reloadWebSettings();
    }

    tltest::TempDir dir;
};

TEST_F(AnalysisMapWindow, LoadedDriveShowsItsTracksCentredOnce)
{
    WebWindow window(1280, 720);
    ASSERT_TRUE(window.ok());
    Plot::Context* plots = Plot::CreateContext();
    {
        Analysis tab;
        const char* selected = "Map";
        const auto body = [&] {
            monitortest::selectTab(selected);
            tab.draw();
        };
        Analysis::Entry entry;
        ASSERT_NO_FATAL_FAILURE(loadAndPick(window, tab, body, writeDrive(dir.file("drive.bin")), entry));

        Widget::InteractiveMapState& map = tab.interactiveMap;
        ASSERT_TRUE(window.frameUntil(body, [&] { return map.mapCentered() || !map.errorText().empty(); }, SECONDS))
            << "the map was never centred";
        ASSERT_TRUE(map.errorText().empty()) << map.errorText();
        EXPECT_FALSE(tab.centerMapPending);
        EXPECT_EQ(map.pathCount(), 4u);

        // The page's legend: labels in order with their colours.
        const std::string legend = window.evaluate(map.webEngine(), body,
            "JSON.stringify(Array.from(document.querySelectorAll('#legend div')).map("
            "d => [d.textContent, d.firstChild.style.background]))", SECONDS);
        EXPECT_EQ(json::parse(legend, nullptr, false),
                  json::parse(R"J([["GNSS 1 (FILE 1)","red"],["GNSS 2 (FILE 1)","blue"],)J"
                              R"J(["EXT AIDING (FILE 1)","grey"],["FILTER (FILE 1)","green"]])J"))
            << legend;
        // Every point reached the map service, and the map was fitted once.
        const json stub = json::parse(window.evaluate(map.webEngine(), body,
            "JSON.stringify({key: tl_stub.key, fitted: tl_stub.fitted,"
            " lines: tl_stub.lines.map(l => [l.colour, l.path.length])})", SECONDS), nullptr, false);
        ASSERT_TRUE(stub.is_object());
        EXPECT_EQ(stub["key"], "test-key");
        EXPECT_EQ(stub["fitted"], 1);
        EXPECT_EQ(stub["lines"], json::parse(R"J([["red",40],["blue",40],["grey",40],["green",40]])J"));

        // What X shows: the four colours in the map's region, once the view has painted.
        std::vector<uint8_t> rgba;
        const struct { const char* name; uint8_t r, g, b; } colours[] = {
            {"red", 255, 0, 0}, {"blue", 0, 0, 255}, {"grey", 128, 128, 128}, {"green", 0, 128, 0}};
        const auto share = [&](const auto& c) {
            return window.colourShare(rgba, 460, 30, window.width(), window.height(), c.r, c.g, c.b, 20);
        };
        const bool painted = window.frameUntil(body, [&] {
            if (!window.grab(rgba))
                return false;
            for (const auto& c : colours)
                if (share(c) < 0.0005)
                    return false;
            return true;
        }, SECONDS);
        if (const char* shots = std::getenv("TL_ANALYSIS_SHOTS"))
            window.savePng(rgba, std::string(shots) + "/analysis_map.png");
        EXPECT_TRUE(painted);
        for (const auto& c : colours)
            EXPECT_GE(share(c), 0.0005) << c.name << " is not drawn";

        // A window in front of the map (a notice, a pop-out panel) hides the
        // native view: the region says why instead of going blank.
        bool inFront = true;
        const auto covered = [&] {
            body();
            if (!inFront)
                return;
            ImGui::SetNextWindowPos(ImVec2(700, 300));
            ImGui::SetNextWindowSize(ImVec2(300, 100));
            ImGui::Begin("In front of the map", nullptr, ImGuiWindowFlags_NoSavedSettings);
            ImGui::TextUnformatted("Simulation complete.");
            ImGui::End();
        };
        EXPECT_TRUE(window.frameUntil(covered, [&] {
            return !map.webEngine().nativeVisible() && TestSupport::textShown("The map shows again once");
        }, SECONDS));
        inFront = false;
        EXPECT_TRUE(window.frameUntil(covered, [&] { return map.webEngine().nativeVisible(); }, SECONDS));

        // Away to the Filter tab and back: the map is not centred again.
        selected = "Filter";
        ASSERT_TRUE(window.frameUntil(body, [&] { return !map.webEngine().nativeVisible(); }, SECONDS));
        selected = "Map";
        ASSERT_TRUE(window.frameUntil(body, [&] { return map.webEngine().nativeVisible(); }, SECONDS));
        for (int i = 0; i < 20; ++i)
            window.frame(body);
        EXPECT_EQ(window.evaluate(map.webEngine(), body, "tl_stub.fitted", SECONDS), "1");
    }
    Plot::DestroyContext(plots);
}

// The demo unit on its drive (emulator --demo-drive), connected over TCP and
// recorded through the device for `seconds`: both receivers moving, the RTK
// modem reporting every second, reconnecting every ten (states 7, 7, 7, 8,
// ...) and changing cells in between.
std::string recordRtkDrive(const std::string& path, int seconds)
{
    devtest::AppState app;
    tltest::Emulator emulator;
    EXPECT_TRUE(emulator.start(tltest::Emulator::Link::Tcp, {"--demo", "--demo-drive"})) << emulator.error();
    Device::NorvDevice device(devtest::emulatorConnection(tltest::Emulator::Link::Tcp, emulator));
    EXPECT_TRUE(device.start());
    EXPECT_FALSE(emulator.waitForEvent("client").is_null());
    const auto task = [&](const char* name, bool (Device::NorvDevice::*op)()) {
        return devtest::runTask(device, name, [op](Device::NorvDevice& d) {
                   return norv::CompositeResult((d.*op)() ? norv::CmdResult::ACK_OK : norv::CmdResult::STATUS_ERROR);
               }).allAck();
    };
    device.setRecordingPending(path);
    EXPECT_TRUE(task(Device::NorvDevice::START_RECORDING_TASK, &Device::NorvDevice::startRecording));
    device.clearRecordingPending();
    std::this_thread::sleep_for(std::chrono::seconds(seconds));
    EXPECT_TRUE(task(Device::NorvDevice::STOP_RECORDING_TASK, &Device::NorvDevice::stopRecording));
    return path;
}

// The map service for the RTK page: logs its circles and icon markers.
const char* const RTK_STUB = R"(
(function() {
  var log = window.tl_rtk = {key: new URL(document.currentScript.src).searchParams.get("key"), circles: [], markers: []};
  function LatLng(lat, lng) { this.lat = lat; this.lng = lng; }
  function Map() {}
  function InfoWindow() {}
  function Circle(o) { this.center = o.center; log.circles.push({fill: o.fillColor, stroke: o.strokeColor}); }
  Circle.prototype.addListener = function() {};
  function Marker(o) { this.position = o.position; log.markers.push({content: o.content, icon: o.icon.url}); }
  Marker.prototype.addListener = function() {};
  window.google = {maps: {Map: Map, LatLng: LatLng, InfoWindow: InfoWindow, Circle: Circle, Marker: Marker,
    MapTypeId: {ROADMAP: "roadmap"}}};
})();
)";

// Recorded from the unit and loaded, the recording offers "RTK" with the modem's four tabs and "RTK
// Map"; the first opening of "RTK Map" shows the page its load made (the
// frame plots nothing again), whose circles and markers reach the map service.
TEST_F(AnalysisMapWindow, RtkModemRecordingShowsItsTabsAndCoverage)
{
    // The page is handed over as text, so its script comes from a local web server.
    std::ofstream(dir.file("rtk_stub.js")) << RTK_STUB;
    const std::string portFile = dir.file("port");
    const char* const argv[] = {"python3", "-c",
        "import functools, http.server, os, sys, threading, time\n"
        // Ends with the test, even one killed before it could stop the server.
        "parent = os.getppid()\n"
        "def watch():\n"
        "    while os.getppid() == parent: time.sleep(0.2)\n"
        "    os._exit(0)\n"
        "threading.Thread(target=watch, daemon=True).start()\n"
        "class Quiet(http.server.SimpleHTTPRequestHandler):\n"
        "    def log_message(self, *args): pass\n"
        "h = functools.partial(Quiet, directory=sys.argv[1])\n"
        "s = http.server.ThreadingHTTPServer(('127.0.0.1', 0), h)\n"
        "open(sys.argv[2] + '.tmp', 'w').write(str(s.server_address[1]))\n"
        "import os; os.rename(sys.argv[2] + '.tmp', sys.argv[2])\n"
        "s.serve_forever()\n",
        dir.path().c_str(), portFile.c_str(), nullptr};
    // Its output does not go to ctest's pipe, which a lingering child would hold open.
    posix_spawn_file_actions_t quiet;
    posix_spawn_file_actions_init(&quiet);
    posix_spawn_file_actions_addopen(&quiet, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&quiet, 2, "/dev/null", O_WRONLY, 0);
    pid_t server = 0;
    const int spawned =
        posix_spawnp(&server, "python3", &quiet, nullptr, const_cast<char* const*>(argv), environ);
    posix_spawn_file_actions_destroy(&quiet);
    ASSERT_EQ(spawned, 0);
    struct Stop
    {
        pid_t pid;
        ~Stop()
        {
            kill(pid, SIGTERM);
            waitpid(pid, nullptr, 0);
        }
    } stop{server};
    std::string port;
    for (int i = 0; i < 200 && port.empty(); ++i)
    {
        std::ifstream(portFile) >> port;
        if (port.empty())
            usleep(50000);
    }
    ASSERT_FALSE(port.empty()) << "no local web server";
    Widget::WebSettings settings;
    settings.mapScriptAddress = "http://127.0.0.1:" + port + "/rtk_stub.js";
    settings.markerIconAddress = "file://" + dir.path() + "/icons/";
    Widget::setWebSettings(settings);
    WebWindow window(1280, 720);
    ASSERT_TRUE(window.ok());
    Plot::Context* plots = Plot::CreateContext();
    {
        Analysis tab;
        const char* selected = "RTK";
        const auto body = [&] {
            monitortest::selectTab(selected);
            tab.draw();
        };
        const std::string recorded = recordRtkDrive(dir.file("rtk drive.bin"), RTK_SECONDS);
        ASSERT_FALSE(HasFailure()) << "the unit was not recorded";
        Analysis::Entry entry;
        ASSERT_NO_FATAL_FAILURE(loadAndPick(window, tab, body, recorded, entry));
        std::vector<std::string> rtk;
        for (const auto& e : entry->rtkPlots.entries)
            rtk.push_back(e.name);
        EXPECT_EQ(rtk, (std::vector<std::string>{"Corrections Status", "RTK Modem State", "RTK Modem Signal Info",
                                                 "RTK Modem Status"}));
        const std::vector<Analysis::RightTab> tabs = tab.rightTabs();
        ASSERT_NE(std::find(tabs.begin(), tabs.end(), Analysis::RightTab::RTKMap), tabs.end());
        ASSERT_TRUE(window.frameUntil(body, [&] { return monitortest::findTab("Corrections Status"); }, SECONDS));

        // Held, so a rebuilt plot cannot take the old one's address.
        auto before = entry->rtkPlots.entries.at(0).plot;
        selected = "RTK Map";
        ASSERT_TRUE(window.frameUntil(body, [&] { return tab.rtkMapView.created(); }, SECONDS))
            << "the RTK Map tab was never shown";
        ASSERT_EQ(entry->rtkPlots.entries.size(), 4u);
        EXPECT_EQ(entry->rtkPlots.entries[0].plot, before) << "the first opening plotted the entry again";

        json log;
        ASSERT_TRUE(window.frameUntil(body, [&] {
            log = json::parse(window.evaluate(tab.rtkMapView, body,
                                              "typeof tl_rtk === 'undefined' ? '' : JSON.stringify(tl_rtk)", 5.0),
                              nullptr, false);
            return log.is_object();
        }, SECONDS)) << "the page never reached the map service";
        EXPECT_EQ(log["key"], "test-key");
        // A circle a sample along the drive, filled green (quality 10), edged
        // green for a GPS latency under 1 s (0.5, 0.75) and yellow up to 5 s
        // (1.0, 1.25); a marker at every reconnection, drop and new cell.
        EXPECT_GE(log["circles"].size(), size_t(RTK_SECONDS - 4));
        EXPECT_LE(log["circles"].size(), size_t(RTK_SECONDS + 1));
        std::map<std::string, int> edges;
        for (const json& c : log["circles"])
        {
            EXPECT_EQ(c.value("fill", ""), "#00ff00");
            ++edges[c.value("stroke", "")];
        }
        EXPECT_GE(edges["#00ff00"], 3);
        EXPECT_GE(edges["#ffff00"], 3);
        EXPECT_EQ(edges.size(), 2u) << log["circles"].dump();
        const std::string icons = settings.markerIconAddress;
        int streaming = 0, connecting = 0, towers = 0;
        for (const json& m : log["markers"])
        {
            const std::string content = m.value("content", ""), icon = m.value("icon", "");
            if (content == "Modem State change: Connected, Streaming" && icon == icons + "blue.png")
                ++streaming;
            else if (content == "Modem State change: Connected, Idle" && icon == icons + "green.png")
                ++connecting;
            else if (content.rfind("Tower changed, indicator = ", 0) == 0 && icon == icons + "postoffice-jp.png")
                ++towers;
            else
                ADD_FAILURE() << "unexpected marker " << m.dump();
        }
        EXPECT_GE(streaming, 1);
        EXPECT_GE(connecting, 1);
        EXPECT_GE(towers, 1);
        EXPECT_LE(streaming + connecting + towers, 6) << log["markers"].dump();
        EXPECT_TRUE(tab.rtkMapView.nativeVisible());
        // Nothing of the page's own (such as its failure text) stands over the map.
        const auto faults = window.checkPage(tab.rtkMapView, body, "RTK Map", SECONDS);
        EXPECT_TRUE(faults.empty()) << TestSupport::describe(faults);
        // Later frames only draw the view.
        for (int i = 0; i < 10; ++i)
            window.frame(body);
        EXPECT_EQ(entry->rtkPlots.entries.size(), 4u);
        EXPECT_EQ(entry->rtkPlots.entries[0].plot, before);
    }
    Plot::DestroyContext(plots);
}

// The map pages read as the check asks at both window sizes: the Map tab's
// page with a drive's four tracks and their legend on the stand-in service's
// tiles, a comparison's eight, the same page when no key is set, and the RTK coverage page when
// the service cannot be reached (a machine without network).
TEST_F(AnalysisMapWindow, MapPagesReadWellAtBothWindowSizes)
{
    const std::string drive =
        writeDrive(dir.file("2026-12-19 drive north with both receivers, the filter and external aiding.bin"));
    for (const ImVec2 size : {ImVec2(1280, 720), ImVec2(1600, 900)})
    {
        SCOPED_TRACE(std::to_string(int(size.x)) + "x" + std::to_string(int(size.y)));
        useStubService();
        WebWindow window(int(size.x), int(size.y));
        ASSERT_TRUE(window.ok());
        Plot::Context* plots = Plot::CreateContext();
        for (const bool keyed : {true, false})
        {
            SCOPED_TRACE(keyed ? "with a key" : "without a key");
            Widget::setMapServiceKeyOverride(keyed ? std::optional<std::string>("test-key") : std::string());
            Analysis tab;
            const auto body = [&] {
                monitortest::selectTab("Map");
                tab.draw();
            };
            Analysis::Entry entry;
            ASSERT_NO_FATAL_FAILURE(loadAndPick(window, tab, body, drive, entry));
            Widget::InteractiveMapState& map = tab.interactiveMap;
            ASSERT_TRUE(window.frameUntil(body, [&] {
                return (keyed ? map.mapCentered() : !map.errorText().empty()) && map.webEngine().nativeVisible();
            }, SECONDS));
            const auto faults = window.checkPage(map.webEngine(), body, "Map", SECONDS);
            EXPECT_TRUE(faults.empty()) << TestSupport::describe(faults);
            // And the frame around it.
            window.frame(body);
            const auto frameFaults = TestSupport::checkDrawnFrame();
            EXPECT_TRUE(frameFaults.empty()) << TestSupport::describe(frameFaults);
            if (!keyed)
                continue;
            // Compared with a second copy: eight tracks, two legend entries a source.
            tab.queueDataFile(drive);
            ASSERT_EQ(tab.dataFiles.size(), 2u);
            const Analysis::Entry copy = tab.dataFiles[1];
            ASSERT_TRUE(window.frameUntil(body, [&] { return Analysis::isCollected(*copy); }, SECONDS));
            entry->selected = copy->selected = true;
            tab.compareSelectedDataFiles();
            if (tab.compareDataPopup.openRequested)
                tab.compareDataPopup.button1.onClick();
            const Analysis::Entry comparison = tab.dataFiles.back();
            ASSERT_EQ(comparison->kind, Analysis::EntryKind::Comparison);
            ASSERT_TRUE(window.frameUntil(body, [&] { return Analysis::isCollected(*comparison); }, SECONDS));
            tab.clickDataFile(comparison, false);
            ASSERT_TRUE(window.frameUntil(body, [&] {
                return map.pathCount() == 8u && map.mapCentered() && map.webEngine().nativeVisible();
            }, SECONDS)) << map.pathCount();
            const auto compared = window.checkPage(map.webEngine(), body, "Map", SECONDS);
            EXPECT_TRUE(compared.empty()) << TestSupport::describe(compared);
        }

        // The RTK page as its tab shows it, over the same region.
        Widget::WebSettings settings;
        settings.mapScriptAddress = "file://" + dir.file("no such service.js");
        Widget::setWebSettings(settings);
        Widget::setMapServiceKeyOverride(std::string("test-key"));
        GoogleMapsInterface builder;
        builder.rtkTrajectory.time = {1000, 1010};
        builder.rtkTrajectory.latitude = {46.5, 46.5001};
        builder.rtkTrajectory.longitude = {6.6, 6.6};
        norv::data_gnss::RtkCorrectionsStatus sample{};
        sample.week_number = 0;
        for (int i = 0; i < 3; ++i)
        {
            sample.time_of_week = 1000 + i;
            builder.rtkStatus.add_entry(double(i), sample);
        }
        Widget::WebEngineState rtk;
        rtk.setContents(builder.build_rtk_dongle_v2_html());
        const auto body = [&] {
            ImGui::SetCursorPos(ImVec2(size.x * 0.3f, 60));
            if (Widget::BeginChildWebEngine("RTK Map", ImVec2(size.x * 0.7f, size.y - 60)))
                Widget::WebEngine(rtk);
            ImGui::EndChild();
        };
        std::string shown;
        ASSERT_TRUE(window.frameUntil(body, [&] {
            shown = rtk.loadFinished() && rtk.nativeVisible()
                        ? window.evaluate(rtk, body, "document.getElementById('map_canvas').textContent", 5.0)
                        : "";
            return shown.find("cannot be shown") != std::string::npos;
        }, SECONDS)) << shown;
        const auto faults = window.checkPage(rtk, body, "RTK Map", SECONDS);
        EXPECT_TRUE(faults.empty()) << TestSupport::describe(faults);
        Plot::DestroyContext(plots);
    }
}

} // namespace
