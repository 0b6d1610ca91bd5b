// The interactive map: our page (data/web/interactive_map.html) in a web
// view, with named paths of positions.
//
// Paths are kept here, and the page is brought up to date by script calls
// that InteractiveMap() sends each frame once the page has loaded:
//   add_path(id, label, colour, serial)      creates a path
//   add_points(id, serial, [[lat, lon, heading, uncertainty], ...])
//   clear_all()                              removes every path
//   recenter_map()                           fits the map to the paths
// The page answers through bound functions: map_loaded(), map_centered(),
// path_added(id, serial), map_error(text). The serial tells a path's answer
// from the answer about an older path of the same id cleared meanwhile.
//
// Threads: paths may be added and cleared from any thread (a device thread
// empties the map when it makes a device current); the lock orders those
// changes with the script calls made on the frame thread.
#pragma once

#include "widgets/web/web_engine.h"

#include <atomic>
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace Widget {

class InteractiveMapState
{
public:
    struct Point
    {
        double latitude_deg = 0.0;
        double longitude_deg = 0.0;
        float  heading_deg = 0.0f;
        float  horizontalUncertainty_m = 0.0f;
    };

    // Points that pass addPathEntry's checks, as it would store them, held
    // shared: a long track reaches a path without a copy.
    class CheckedPoints
    {
    public:
        CheckedPoints() = default;
        explicit CheckedPoints(const std::vector<Point>& points);
        size_t size() const { return m_points ? m_points->size() : 0; }
        const Point& operator[](size_t i) const { return (*m_points)[i]; }

    private:
        std::shared_ptr<const std::vector<Point>> m_points;
    };

    static constexpr const char* PAGE_FILE = "interactive_map.html";
    // Points per frame: a long recording reaches the page over a few frames
    // instead of stalling one. They go as one add_points call a path: the
    // page redraws the path after each call, and each call is a message to
    // the web process of its own (with shared memory made for it).
    static constexpr size_t POINTS_PER_FRAME = 20000;
    static constexpr size_t POINTS_PER_CALL = POINTS_PER_FRAME;

    InteractiveMapState();
    ~InteractiveMapState();
    InteractiveMapState(const InteractiveMapState&) = delete;
    InteractiveMapState& operator=(const InteractiveMapState&) = delete;

    // Registers a path; false (nothing changes) when the id is taken.
    bool addPath(const std::string& id, const std::string& label, const std::string& colour);
    // Queues a point; false when no such path is registered, or when the
    // position is not a finite latitude in [-90, 90] and longitude in
    // [-180, 180] (such a point would break the whole line). A heading or
    // uncertainty that is not finite is sent as 0.
    bool addPathEntry(const std::string& id, double latitude, double longitude, float heading, float uncertainty);
    // Queues the points at once; false when no such path is registered.
    bool addPathPoints(const std::string& id, const CheckedPoints& points);
    // Forgets every path and the centred flag; the page gets "clear_all();"
    // when the view exists.
    void clearAll();
    // "recenter_map();" when the view exists; nothing otherwise.
    void centerMap();

    bool has_data() const;
    // Every registered path has been created in the page (true with none).
    bool allPathsLoaded() const;
    bool mapCentered() const { return m_centered; }
    bool mapLoaded() const { return m_loaded; }
    bool webViewExists() const { return m_view.created(); }
    // The page's last error ("" when none), such as a missing key.
    std::string errorText() const;

    size_t pathCount() const;
    size_t pointCount(const std::string& id) const;

    // The map's web view (the Analysis tab's "mapView").
    WebEngineState& webEngine() { return m_view; }

    // The script calls that bring a page up to date, in order, marking what
    // they carry as sent. InteractiveMap() runs them; tests read them.
    std::vector<std::string> takeScripts(size_t maxPoints = POINTS_PER_FRAME);
    // A page load started (the new document has none of our paths and has
    // reported nothing) and finished (it takes calls now).
    void pageLoadStarted();
    void pageLoadFinished();
    // What the page reported (the bound functions land here).
    void pageEvent(const std::string& name, const nlohmann::json& args);

    // The page's settings, set at document start: map script address and
    // key, as a script defining window.tl_map_config.
    static std::string configScript(const std::string& scriptAddress, const std::string& key);

    // The map page in `folder`, when it is there and passes the check code
    // must pass to load (it runs with the map key and the JS bridge);
    // otherwise empty, with the reason in `error`.
    static std::filesystem::path checkedPage(const std::filesystem::path& folder, std::string* error);

private:
    friend void InteractiveMap(InteractiveMapState& state);

    struct Path
    {
        std::string id;
        std::string label;
        std::string colour;
        uint64_t serial = 0;
        CheckedPoints whole;       // a track taken at once, sent first
        std::vector<Point> points; // then the points queued one by one
        size_t sent = 0;        // points sent to the page
        size_t size() const { return whole.size() + points.size(); }
        const Point& at(size_t i) const { return i < whole.size() ? whole[i] : points[i - whole.size()]; }
        bool createSent = false;
        bool created = false;   // the page answered path_added
    };

    std::vector<std::string> takeScriptsLocked(size_t maxPoints);
    Path* findPath(const std::string& id);
    const Path* findPath(const std::string& id) const;
    void runInPage(std::string script);

    mutable std::mutex m_lock;
    std::vector<Path> m_paths; // registration order
    std::map<std::string, size_t> m_index;
    uint64_t m_nextSerial = 1;
    bool m_pageReady = false;
    bool m_centerPending = false;
    std::string m_error;
    std::string m_pageRefused; // why the map page was not loaded, for good

    std::atomic<bool> m_centered{false};
    std::atomic<bool> m_loaded{false};

    WebEngineState m_view;
    bool m_pageRequested = false;
};

// Draws the map over the current region: makes the view and loads the page
// on first use, sends pending paths and points, places the view.
void InteractiveMap(InteractiveMapState& state);

} // namespace Widget
