/*
 * Keeps named paths of positions in memory and replays them to a web page as script calls. Callers
 * add paths and points under m_lock; on each frame InteractiveMap() asks takeScriptsLocked() for
 * the calls the page still lacks and runs them in order. Each path records how far the page has
 * got (createSent, sent, created), and a new page load resets that progress so the kept points are
 * sent again. Answers from the page come back through pageEvent().
 */
#include "widgets/web/interactive_map.h"

#include "app/application_log.h"
#include "app/file_system.h"
#include "app/frame_pacing.h"
#include "widgets/web/js_bridge.h"
#include "widgets/web/web_settings.h"

#include <cmath>
#include <filesystem>
#include <system_error>

namespace Widget {

namespace {

// Counted in bytes, since the limit is applied with std::string::resize.
constexpr size_t MAX_ERROR_TEXT = 500;

// file:// address of a local file, with everything but unreserved
// characters and '/' percent-encoded.
std::string fileUri(const std::filesystem::path& path)
{
    static const char* HEX = "0123456789ABCDEF";
    std::string out = "file://";
    for (unsigned char c : path.string())
    {
        // A '#', '?' or '%' in a folder name would otherwise change how the address is read. For
        // example '#' is 0x23 and becomes "%23".
        const bool keep = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-'
            || c == '.' || c == '_' || c == '~' || c == '/';
        if (keep)
            out += static_cast<char>(c);
        else
        {
            out += '%';
            out += HEX[c >> 4];
            out += HEX[c & 0xF];
        }
    }
    return out;
}

} // namespace

InteractiveMapState::InteractiveMapState()
{
    // The page runs the map service's script with the key: it stays ours.
    m_view.keepToGivenPage();
    m_view.bind("map_loaded", [this](const nlohmann::json& args) { pageEvent("map_loaded", args); });
    m_view.bind("map_centered", [this](const nlohmann::json& args) { pageEvent("map_centered", args); });
    m_view.bind("path_added", [this](const nlohmann::json& args) { pageEvent("path_added", args); });
    m_view.bind("map_error", [this](const nlohmann::json& args) { pageEvent("map_error", args); });
    m_view.setLoadCallback([this](bool finished) {
        if (!finished)
            pageLoadStarted();
        else
            pageLoadFinished();
    });
}

// Members are destroyed in reverse order of declaration, so m_view goes before the lock and the
// paths that its callbacks use.
InteractiveMapState::~InteractiveMapState() = default;

// The caller must hold m_lock. The pointer lasts until the next addPath() or clearAll(), which may
// move or destroy the elements of m_paths.
InteractiveMapState::Path* InteractiveMapState::findPath(const std::string& id)
{
    auto it = m_index.find(id);
    return it == m_index.end() ? nullptr : &m_paths[it->second];
}

const InteractiveMapState::Path* InteractiveMapState::findPath(const std::string& id) const
{
    auto it = m_index.find(id);
    return it == m_index.end() ? nullptr : &m_paths[it->second];
}

bool InteractiveMapState::addPath(const std::string& id, const std::string& label, const std::string& colour)
{
    std::lock_guard<std::mutex> lock(m_lock);
    if (m_index.count(id))
        return false;
    Path path;
    path.id = id;
    path.label = label;
    path.colour = colour;
    // The counter is not reset by clearAll(). If "a" had serial 1 and is cleared and added again,
    // it gets 2, and a late path_added("a", 1) no longer matches.
    path.serial = m_nextSerial++;
    // The position stays valid because paths are appended or all cleared together, never removed
    // singly or reordered.
    m_index[id] = m_paths.size();
    m_paths.push_back(std::move(path));
    return true;
}

namespace {

// A position the page can draw: anything else would break the whole line.
bool onEarth(double latitude, double longitude)
{
    return std::isfinite(latitude) && std::isfinite(longitude) && std::fabs(latitude) <= 90.0
        && std::fabs(longitude) <= 180.0;
}

// The number writer turns a non-finite value into null, so 0 is put in its place to keep the row
// numeric.
InteractiveMapState::Point sendable(InteractiveMapState::Point p)
{
    if (!std::isfinite(p.heading_deg))
        p.heading_deg = 0.0f;
    if (!std::isfinite(p.horizontalUncertainty_m))
        p.horizontalUncertainty_m = 0.0f;
    return p;
}

} // namespace

bool InteractiveMapState::addPathEntry(
    const std::string& id, double latitude, double longitude, float heading, float uncertainty)
{
    if (!onEarth(latitude, longitude))
        return false;
    std::lock_guard<std::mutex> lock(m_lock);
    Path* path = findPath(id);
    if (!path)
        return false;
    // Nothing is sent from here: the point waits until takeScriptsLocked() finds sent below
    // size().
    path->points.push_back(sendable({latitude, longitude, heading, uncertainty}));
    return true;
}

// Points off the earth are dropped, so size() can be smaller than the input: three points, one at
// latitude 91, leave two. The vector is const once built, which lets several paths share it.
InteractiveMapState::CheckedPoints::CheckedPoints(const std::vector<Point>& points)
{
    auto kept = std::make_shared<std::vector<Point>>();
    kept->reserve(points.size());
    for (const Point& p : points)
        if (onEarth(p.latitude_deg, p.longitude_deg))
            kept->push_back(sendable(p));
    m_points = std::move(kept);
}

bool InteractiveMapState::addPathPoints(const std::string& id, const CheckedPoints& points)
{
    std::lock_guard<std::mutex> lock(m_lock);
    Path* path = findPath(id);
    if (!path)
        return false;
    // Only an empty path may take the shared track, because at() counts `whole` before `points`.
    // Replacing it later would shift positions already covered by `sent`. With 3 points in `whole`
    // and 2 in `points`, at(4) is points[1].
    if (path->size() == 0)
        path->whole = points;
    else
        for (size_t i = 0; i < points.size(); ++i)
            path->points.push_back(points[i]);
    return true;
}

// m_lock is not recursive, and the load callback and some page events take it too, so runScript()
// must not deliver those before it returns.
void InteractiveMapState::runInPage(std::string script)
{
    // Under m_lock: the page sees clears and path calls in the order made.
    m_view.runScript(std::move(script));
}

void InteractiveMapState::clearAll()
{
    std::lock_guard<std::mutex> lock(m_lock);
    m_paths.clear();
    // Has to be emptied together with m_paths, or findPath() would index past the end.
    m_index.clear();
    m_centerPending = false;
    m_centered = false;
    // A page that is not ready yet will only ever see the paths added later.
    if (m_view.created() && m_pageReady)
        runInPage(Js::call("clear_all"));
}

void InteractiveMapState::centerMap()
{
    std::lock_guard<std::mutex> lock(m_lock);
    if (!m_view.created())
        return;
    // Sent after the paths that are still on their way, so that the page
    // fits the map to all of them.
    m_centerPending = true;
}

bool InteractiveMapState::has_data() const
{
    std::lock_guard<std::mutex> lock(m_lock);
    return !m_paths.empty();
}

bool InteractiveMapState::allPathsLoaded() const
{
    std::lock_guard<std::mutex> lock(m_lock);
    for (const auto& path : m_paths)
    {
        if (!path.created)
            return false;
    }
    return true;
}

// The refusal reason comes first because it outlives page loads, while m_error is cleared when one
// starts.
std::string InteractiveMapState::errorText() const
{
    std::lock_guard<std::mutex> lock(m_lock);
    return m_pageRefused.empty() ? m_error : m_pageRefused;
}

size_t InteractiveMapState::pathCount() const
{
    std::lock_guard<std::mutex> lock(m_lock);
    return m_paths.size();
}

size_t InteractiveMapState::pointCount(const std::string& id) const
{
    std::lock_guard<std::mutex> lock(m_lock);
    const Path* path = findPath(id);
    return path ? path->size() : 0;
}

// The returned calls count as sent at once, so the caller must run them in order. A dropped call
// is not produced again until a page load resets the progress.
std::vector<std::string> InteractiveMapState::takeScripts(size_t maxPoints)
{
    std::lock_guard<std::mutex> lock(m_lock);
    return takeScriptsLocked(maxPoints);
}

// The caller must hold m_lock. maxPoints is one budget shared by the paths in registration order,
// while add_path calls are not counted against it. With a budget of 20000 and paths of 15000 and
// 12000 points, the first call sends 15000 and 5000, and the next sends the remaining 7000
// followed by any pending recenter_map.
std::vector<std::string> InteractiveMapState::takeScriptsLocked(size_t maxPoints)
{
    std::vector<std::string> scripts;
    if (!m_pageReady)
        return scripts;
    bool allSent = true;
    std::vector<double> values;
    for (auto& path : m_paths)
    {
        if (!path.createSent)
        {
            scripts.push_back(Js::call("add_path", {path.id, path.label, path.colour, path.serial}));
            path.createSent = true;
        }
        while (path.sent < path.size() && maxPoints > 0)
        {
            // The loop condition keeps both remainders above zero, so count is at least 1 and the
            // loop advances.
            const size_t count = std::min({POINTS_PER_CALL, maxPoints, path.size() - path.sent});
            values.clear();
            for (size_t i = path.sent; i < path.sent + count; ++i)
            {
                const Point& p = path.at(i);
                // Four values per point, in the order add_points expects; this must agree with the
                // row length of 4 passed to numberRows() below.
                values.insert(values.end(), {p.latitude_deg, p.longitude_deg, p.heading_deg, p.horizontalUncertainty_m});
            }
            scripts.push_back(Js::call("add_points",
                {path.id, path.serial, Js::Arg::numberRows(values.data(), values.size(), 4)}));
            path.sent += count;
            maxPoints -= count;
        }
        if (path.sent < path.size())
            allSent = false;
    }
    // While points remain the request stays pending, so that the map is not fitted to half a
    // track.
    if (m_centerPending && allSent)
    {
        scripts.push_back(Js::call("recenter_map"));
        m_centerPending = false;
    }
    return scripts;
}

// Points and serials are kept; only the progress is reset, so the next takeScripts() after the
// load rebuilds the page. m_centerPending is also left alone, so a centring asked for earlier
// still follows the paths.
void InteractiveMapState::pageLoadStarted()
{
    std::lock_guard<std::mutex> lock(m_lock);
    // A new document: it has none of our paths and has reported nothing.
    m_pageReady = false;
    for (auto& path : m_paths)
    {
        path.sent = 0;
        path.createSent = false;
        path.created = false;
    }
    m_loaded = false;
    m_centered = false;
    m_error.clear();
}

void InteractiveMapState::pageLoadFinished()
{
    std::lock_guard<std::mutex> lock(m_lock);
    m_pageReady = true;
}

// Names other than these four are ignored. The two flags set without the lock are atomics, which
// mapLoaded() and mapCentered() read without it.
void InteractiveMapState::pageEvent(const std::string& name, const nlohmann::json& args)
{
    if (name == "map_loaded")
        m_loaded = true;
    else if (name == "map_centered")
        m_centered = true;
    else if (name == "path_added")
    {
        // The arguments come from page script, so their types are checked before get() is used. A
        // serial of 2^63 or more reads as negative in int64_t and is refused as well.
        if (args.size() < 2 || !args[0].is_string() || !args[1].is_number_integer() || args[1].get<int64_t>() < 0)
            return;
        std::lock_guard<std::mutex> lock(m_lock);
        Path* path = findPath(args[0].get<std::string>());
        // createSent matters after a reload: the serial is unchanged then, and an answer from the
        // old document must not count before add_path has gone to the new one.
        if (path && path->serial == args[1].get<uint64_t>() && path->createSent)
            path->created = true;
    }
    else if (name == "map_error")
    {
        std::string text = !args.empty() && args[0].is_string() ? args[0].get<std::string>() : "map error";
        if (text.size() > MAX_ERROR_TEXT)
            text.resize(MAX_ERROR_TEXT);
        Application::logWarning("Map: %s\n", text.c_str());
        std::lock_guard<std::mutex> lock(m_lock);
        m_error = std::move(text);
    }
}

// Both values pass through jsonLiteral(), so a quote or a '<' in them cannot end the string or the
// script early.
std::string InteractiveMapState::configScript(const std::string& scriptAddress, const std::string& key)
{
    nlohmann::json config = {{"scriptAddress", scriptAddress}, {"key", key}};
    return "window.tl_map_config = " + Js::jsonLiteral(config) + ";";
}

// `error` must not be null; it is written on each failure.
std::filesystem::path InteractiveMapState::checkedPage(const std::filesystem::path& folder, std::string* error)
{
    // An empty folder stays empty, since joining it would give a relative path looked up in the
    // current directory.
    const std::filesystem::path page = folder.empty() ? folder : folder / PAGE_FILE;
    std::error_code ec;
    if (page.empty() || !std::filesystem::is_regular_file(page, ec))
    {
        *error = "The map page is missing: " + page.string();
        return {};
    }
    std::string why;
    if (!Utility::FileSystem::mayLoadCode(page, &why))
    {
        *error = "The map page is not loaded: " + why;
        return {};
    }
    return page;
}

void InteractiveMap(InteractiveMapState& state)
{
    WebEngineState& view = state.m_view;
    // The settings have to be registered before the page is loaded below, because its script reads
    // them from document start.
    if (!view.created())
    {
        const WebSettings settings = webSettings();
        view.addStartScript(InteractiveMapState::configScript(settings.mapScriptAddress, mapServiceKey()));
    }
    if (!state.m_pageRequested)
    {
        // Set before the check, so a refused page is reported once instead of on each frame.
        state.m_pageRequested = true;
        std::string text;
        const std::filesystem::path page = InteractiveMapState::checkedPage(webDataDirectory(), &text);
        if (!page.empty())
            view.setAddress(fileUri(page));
        else
        {
            Application::logError("Map: %s\n", text.c_str());
            {
                std::lock_guard<std::mutex> lock(state.m_lock);
                state.m_pageRefused = text; // the page that says so starts a load, which clears m_error
            }
            // The reason is assigned through textContent, so markup in a path name shows as plain
            // text.
            view.setContents("<html><body style=\"font-family:sans-serif\"><p id=\"error\"></p><script>"
                             "document.getElementById('error').textContent = "
                + Js::quote(text) + ";</script></body></html>");
        }
    }
    WebEngine(view);
    // Taking the calls and running them share one lock. Otherwise a clearAll() from another thread
    // could send clear_all between the two, and the removed paths would then be drawn again.
    std::lock_guard<std::mutex> lock(state.m_lock);
    for (auto& script : state.takeScriptsLocked(InteractiveMapState::POINTS_PER_FRAME))
        state.runInPage(std::move(script));
    // Points still to send go a frame at a time; a loaded map answers each
    // new path in the frames' GTK pump.
    bool more = state.m_pageReady && state.m_centerPending;
    // A path of 50000 points needs three frames: after the second, sent is 40000 and another frame
    // is requested. A page that is not ready requests none for unsent points.
    for (const auto& path : state.m_paths)
        more = more || (state.m_pageReady && path.sent < path.size()) || (state.m_loaded && !path.created);
    if (more)
        Application::requestFrame();
}

} // namespace Widget
