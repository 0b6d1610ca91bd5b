// Sections: [text] [formatting] [geodesy] [record] [interpolation] [page]
#include "plugins/analysis/MapPage.h"

#include "widgets/web/js_bridge.h"
#include "widgets/web/web_settings.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <locale.h>
#include <set>
#include <sys/mman.h>

//============================================================================
// [text]
//============================================================================

namespace MapText {

std::string jsString(const std::string& text)
{
    // The bridge's literal, without its quotes: the formats bring their own.
    const std::string literal = Widget::Js::quote(text);
    return literal.substr(1, literal.size() - 2);
}

std::string html(const std::string& text)
{
    std::string out;
    out.reserve(text.size() + 8);
    for (char c : text)
    {
        switch (c)
        {
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        case '"': out += "&quot;"; break;
        case '\'': out += "&#39;"; break;
        default: out += c;
        }
    }
    return out;
}

void appendFixed(std::string& out, double value, int decimals)
{
    if (std::isnan(value))
    {
        out += "nan";
        return;
    }
    if (std::isinf(value))
    {
        out += value < 0 ? "-inf" : "inf";
        return;
    }
    // Fixed notation of the largest double: 309 digits and the decimals.
    char buffer[400];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, decimals);
    out.append(buffer, result.ptr);
}

} // namespace MapText

//============================================================================
// [formatting]
//============================================================================

namespace {

// The C locale for number formatting on this thread only: the process's
// locale (a decimal comma, say) must not change the page.
class CNumbers
{
public:
    CNumbers()
    {
        static const locale_t C_LOCALE = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(0));
        m_previous = uselocale(C_LOCALE);
    }
    ~CNumbers() { uselocale(m_previous); }
    CNumbers(const CNumbers&) = delete;
    CNumbers& operator=(const CNumbers&) = delete;

private:
    locale_t m_previous;
};

} // namespace

std::string string_format_c(const char* format, ...)
{
    CNumbers numbers;
    va_list args;
    va_start(args, format);
    va_list copy;
    va_copy(copy, args);
    const int size = std::vsnprintf(nullptr, 0, format, copy);
    va_end(copy);
    if (size < 0)
    {
        va_end(args);
        throw std::runtime_error("Error during formatting.");
    }
    std::string out(static_cast<size_t>(size) + 1, '\0');
    std::vsnprintf(out.data(), out.size(), format, args);
    va_end(args);
    out.resize(static_cast<size_t>(size));
    return out;
}

//============================================================================
// [geodesy] WGS-84, with the constants as published with the closed form.
//============================================================================

namespace {

constexpr double PI = 3.141592653589793;
constexpr double WGS84_A = 6378137.0;
constexpr double WGS84_B2 = 40408299984087.055;
constexpr double WGS84_E2 = 0.00669437999014;
constexpr double WGS84_ONE_MINUS_E2 = 0.99330562000986;
constexpr double WGS84_EP2 = 0.00673949674228;

struct Ecef
{
    double x, y, z;
};

// A point on the ellipsoid (height 0).
Ecef onEllipsoid(double latitudeDeg, double longitudeDeg)
{
    const double phi = latitudeDeg * PI / 180.0;
    const double lambda = longitudeDeg * PI / 180.0;
    const double n = WGS84_A / std::sqrt(1.0 - WGS84_E2 * std::sin(phi) * std::sin(phi));
    return {n * std::cos(phi) * std::cos(lambda), n * std::cos(phi) * std::sin(lambda),
            n * WGS84_ONE_MINUS_E2 * std::sin(phi)};
}

} // namespace

void geodetic_converter::GeodeticConverter::ecef2Geodetic(double x, double y, double z, double* latitude,
                                                          double* longitude, double* height)
{
    const double a = WGS84_A;
    const double b2 = WGS84_B2;
    const double e2 = WGS84_E2;
    const double e4 = e2 * e2;
    const double r = std::sqrt(x * x + y * y);
    const double F = 54.0 * b2 * z * z;
    const double G = r * r + WGS84_ONE_MINUS_E2 * z * z - e2 * (a * a - b2);
    const double c = e4 * F * r * r / (G * G * G);
    const double s = std::cbrt(1.0 + c + std::sqrt(c * c + 2.0 * c));
    const double k = s + 1.0 / s + 1.0;
    const double P = F / (3.0 * k * k * G * G);
    const double Q = std::sqrt(1.0 + 2.0 * e4 * P);
    const double r0 = -P * e2 * r / (1.0 + Q)
        + std::sqrt(a * a / 2.0 * (1.0 + 1.0 / Q) - P * WGS84_ONE_MINUS_E2 * z * z / (Q * (1.0 + Q)) - P * r * r / 2.0);
    const double t = r - e2 * r0;
    const double U = std::sqrt(t * t + z * z);
    const double V = std::sqrt(t * t + WGS84_ONE_MINUS_E2 * z * z);
    const double z0 = b2 * z / (a * V);
    *height = U * (1.0 - b2 / (a * V));
    *latitude = std::atan((z + WGS84_EP2 * z0) / r) * 180.0 / PI;
    *longitude = std::atan2(y, x) * 180.0 / PI;
}

//============================================================================
// [record]
//============================================================================

MapTrajectory::MapTrajectory(std::vector<double> time_, std::vector<double> latitude_,
                             std::vector<double> longitude_, std::vector<double> height_,
                             std::vector<double> heading_, std::vector<double> horizontalUncertainty_,
                             std::vector<double> verticalUncertainty_, int32_t lineWidth_)
    : time(std::move(time_)), latitude(std::move(latitude_)), longitude(std::move(longitude_)),
      height(std::move(height_)), heading(std::move(heading_)),
      horizontalUncertainty(std::move(horizontalUncertainty_)),
      verticalUncertainty(std::move(verticalUncertainty_)), lineWidth(lineWidth_)
{}

void MapTrajectory::clear()
{
    for (auto* series : {&time, &latitude, &longitude, &height, &heading, &horizontalUncertainty,
                         &verticalUncertainty})
        series->clear();
}

namespace {

// Head pieces around the key, and the fixed formats of the page.
const char* const HEAD_START = "\n<html>\n<head>\n"
                               "<meta name=\"viewport\" content=\"initial-scale=1.0, user-scalable=no\" />\n"
                               "<meta http-equiv=\"content-type\" content=\"text/html; charset=UTF-8\" />\n"
                               "<title>Google Maps - Kestrune</title>\n"
                               "<script type=\"text/javascript\" src=\"";
const char* const INITIALIZE_FORMAT =
    "\n    function initialize() {\n"
    "        var map = new google.maps.Map(document.getElementById(\"map_canvas\"), {\n"
    "            zoom: %i,\n"
    "            center: new google.maps.LatLng(%0.8f, %0.8f)\n"
    "        });\n";
const char* const POLYLINE_FORMAT = "\n new google.maps.Polyline({\n"
                                    "            clickable: false,\n"
                                    "            geodesic: true,\n"
                                    "            strokeColor: \"%s\",\n"
                                    "            strokeOpacity: 1.000000,\n"
                                    "            strokeWeight: %i,\n"
                                    "            map: map,\n"
                                    "            path: [\n"
                                    "                %s\n"
                                    "            ]\n"
                                    "        });\n";
const char* const PAGE_TAIL = "\n    }\n</script>\n</head>\n"
                              "<body style=\"margin:0px; padding:0px;\" onload=\"initialize()\">\n"
                              "    <div id=\"map_canvas\" style=\"width: 100%; height: 100%;\" />\n"
                              "</body>\n</html>\n";
const char* const LABEL_FORMAT =
    "\n       new google.maps.Marker({\n"
    "            label: {\n"
    "                text: \"%s\",\n"
    "                color: \"%s\",\n"
    "                fontWeight: \"bold\"\n"
    "            },\n"
    "            icon: \"data:image/png;base64,iVBORw0KGgoAAAANSUhEUgAAAAEAAAABAQMAAAAl21bKAAAAA1BMVEX/"
    "TQBcNTh/AAAAAXRSTlMAQObYZgAAAApJREFUeJxjYgAAAAYAAzY3fKgAAAAASUVORK5CYII=\",\n"
    "            position: new google.maps.LatLng(%0.8f, %0.8f),\n"
    "            map: map\n"
    "        });\n";

} // namespace

GoogleMapsInterface::GoogleMapsInterface()
{
    const Widget::WebSettings settings = Widget::webSettings();
    initialLatitude = settings.defaultMapLatitude;
    initialLongitude = settings.defaultMapLongitude;
    zoom = 18;
    // The key goes into an address: one that could leave it is not used.
    std::string key = Widget::mapServiceKey();
    if (!Widget::isValidMapServiceKey(key))
        key.clear();
    pageHead = HEAD_START + MapText::html(settings.mapScriptAddress) + "?libraries=visualization&key=" + key
        + "\"></script>\n<link href=\"" + MapText::html(settings.iconFontStylesheetAddress)
        + "\" rel=\"stylesheet\">\n<script type=\"text/javascript\">\n";
    initializeFormat = INITIALIZE_FORMAT;
    polylineFormat = POLYLINE_FORMAT;
    pageTail = PAGE_TAIL;
    labelFormat = LABEL_FORMAT;
    colours = {"red", "blue", "green", "black", "purple", "gray"};
}

GoogleMapsInterface::~GoogleMapsInterface() = default;

void GoogleMapsInterface::add_path(const std::vector<double>& time, const std::vector<double>& latitude,
                                   const std::vector<double>& longitude, const std::vector<double>& heading,
                                   const std::vector<double>& horizontalUncertainty,
                                   const std::vector<double>& verticalUncertainty, int32_t lineWidth)
{
    trajectories.emplace_back(time, latitude, longitude, std::vector<double>(), heading, horizontalUncertainty,
                              verticalUncertainty, lineWidth);
}

void GoogleMapsInterface::set_initial_position(double latitude, double longitude, int32_t zoom_)
{
    initialLatitude = latitude;
    initialLongitude = longitude;
    zoom = zoom_;
}

void GoogleMapsInterface::clear()
{
    trajectories.clear();
    rtkTrajectory.clear();
    rtkStatus.entries.clear();
    rtkStatus.lookup_index = 0;
}

//============================================================================
// [interpolation]
//============================================================================

bool GoogleMapsInterface::interpolate_trajectory(const MapTrajectory& trajectory, double time, double& latitude,
                                                 double& longitude, uint32_t& hint)
{
    // Only as many points as all three series hold.
    const size_t n = std::min({trajectory.time.size(), trajectory.latitude.size(), trajectory.longitude.size()});
    if (n < 2 || hint >= n - 1)
        return false;
    const auto& t = trajectory.time;
    size_t lower = hint;
    size_t upper;
    if (lower > 0 && t[lower] > time)
    {
        while (t[lower] > time && lower > 0)
            --lower;
        upper = lower + 1;
    }
    else
    {
        upper = lower + 1;
        while (time > t[upper] && upper < n - 1)
        {
            ++lower;
            ++upper;
        }
    }
    hint = static_cast<uint32_t>(lower);
    // Two samples of one time: the earlier one, not 0/0.
    const double span = t[upper] - t[lower];
    const double f = span != 0.0 ? (time - t[lower]) / span : 0.0;
    double lat = trajectory.latitude[lower] + f * (trajectory.latitude[upper] - trajectory.latitude[lower]);
    double lon = trajectory.longitude[lower] + f * (trajectory.longitude[upper] - trajectory.longitude[lower]);
    if (!std::isfinite(lat) || !std::isfinite(lon))
        return false;
    if (lon > 180.0)
        lon -= 360.0;
    else if (lon < -180.0)
        lon += 360.0;
    latitude = lat;
    longitude = lon;
    return true;
}

//============================================================================
// [page]
//============================================================================

namespace {

// A value of a per-point series; missing (NaN) past its end.
double at(const std::vector<double>& series, size_t i)
{
    return i < series.size() ? series[i] : std::nan("");
}

bool hasPosition(const MapTrajectory& t, size_t i)
{
    const double lat = t.latitude[i];
    const double lon = t.longitude[i];
    return std::isfinite(lat) && std::isfinite(lon) && std::fabs(lat) + std::fabs(lon) > 1e-8;
}

bool drawable(const MapTrajectory& t)
{
    return t.latitude.size() >= 2 && t.longitude.size() == t.latitude.size();
}

// Letters and digits of a name, anything else "_"; made unique within the
// page and never starting with a digit, so each trajectory's band constants
// have names of their own.
std::string bandPrefix(const std::string& name, std::set<std::string>& used)
{
    std::string safe;
    safe.reserve(name.size());
    for (unsigned char c : name)
        safe += ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9')) ? static_cast<char>(c)
                                                                                             : '_';
    if (!safe.empty() && safe[0] >= '0' && safe[0] <= '9')
        safe.insert(0, "_");
    std::string prefix = safe;
    for (int n = 2; !used.insert(prefix).second; ++n)
        prefix = safe + "_" + std::to_string(n);
    return prefix;
}

struct LatLon
{
    double lat, lon;
};

// A buffer of tens of megabytes written once: huge pages spare the kernel a
// fault per 4 KiB (on a virtual machine that alone took longer than the
// whole build). Only a hint; nothing changes where it is not taken.
void adviseHugePages(char* data, size_t size)
{
    constexpr uintptr_t HUGE_PAGE = uintptr_t(1) << 21;
    if (size < 4 * HUGE_PAGE)
        return;
    const uintptr_t begin = (reinterpret_cast<uintptr_t>(data) + HUGE_PAGE - 1) & ~(HUGE_PAGE - 1);
    const uintptr_t end = (reinterpret_cast<uintptr_t>(data) + size) & ~(HUGE_PAGE - 1);
    if (end > begin)
        madvise(reinterpret_cast<void*>(begin), end - begin, MADV_HUGEPAGE);
}


// Band corners w metres left and right of the travel from q to p, at p; false
// when there is no direction or a corner is not a number.
bool bandCorners(const Ecef& p, const Ecef& q, double w, LatLon& left, LatLon& right)
{
    const double dx = p.x - q.x, dy = p.y - q.y, dz = p.z - q.z;
    const double length = std::sqrt(dx * dx + dy * dy + dz * dz);
    if (!(length > 0.0))
        return false;
    const double ux = dx / length, uy = dy / length, uz = dz / length;
    double latDeg, lonDeg, h;
    geodetic_converter::GeodeticConverter::ecef2Geodetic(p.x, p.y, p.z, &latDeg, &lonDeg, &h);
    const double phi = latDeg * PI / 180.0, lambda = lonDeg * PI / 180.0;
    const double sp = std::sin(phi), cp = std::cos(phi), sl = std::sin(lambda), cl = std::cos(lambda);
    const double north = -sp * cl * ux - sp * sl * uy + cp * uz;
    const double east = -sl * ux + cl * uy;
    const double psi = std::atan2(east, north);
    const auto corner = [&](double n, double e, LatLon& out) {
        // North-east-down to earth-centred at (phi, lambda); down is 0.
        const double x = p.x + (-sp * cl) * n + (-sl) * e;
        const double y = p.y + (-sp * sl) * n + cl * e;
        const double z = p.z + cp * n;
        double cornerHeight;
        geodetic_converter::GeodeticConverter::ecef2Geodetic(x, y, z, &out.lat, &out.lon, &cornerHeight);
        return std::isfinite(out.lat) && std::isfinite(out.lon);
    };
    return corner(w * std::sin(psi), -w * std::cos(psi), left) && corner(-w * std::sin(psi), w * std::cos(psi), right);
}

// Heading arrows and uncertainty bands of one trajectory.
void writeArrowsAndBands(const MapTrajectory& t, const std::string& prefix, std::string& arrows, std::string& bands)
{
    MapText::PageWriter a(arrows);
    MapText::PageWriter b(bands);
    const char* fill = t.name.find("FILTER") != std::string::npos   ? "#008000"
                       : t.name.find("GNSS 1") != std::string::npos ? "#800000"
                       : t.name.find("GNSS 2") != std::string::npos ? "#000080"
                                                                     : "";
    const std::string infoName = MapText::jsString(MapText::html(t.name));
    const double firstTime = at(t.time, 0);
    double lastArrow = 0.0;
    bool stored = false;
    LatLon storedLeft{}, storedRight{};
    for (size_t i = 0; i < t.longitude.size(); ++i)
    {
        if (!hasPosition(t, i))
            continue;
        const double lat = t.latitude[i];
        const double lon = t.longitude[i];
        const double heading = at(t.heading, i);
        if (std::isfinite(heading) && std::fabs(heading - lastArrow) >= 10.0)
        {
            a << "var heading_marker_" << i << " = new google.maps.Marker({\nposition: { lat:";
            a.decimal(lat) << ",lng:";
            a.decimal(lon) << " },\nmap,\nicon: {\npath: google.maps.SymbolPath.FORWARD_CLOSED_ARROW,"
                              "fillColor: \"green\",fillOpacity: 0.25,strokeColor: \"green\",strokeOpacity: 0.9,"
                              "rotation: ";
            a.decimal(heading) << ",scale: 2.0}\n});\n";
            lastArrow = heading;
        }
        const double h = at(t.horizontalUncertainty, i);
        if (t.horizontalUncertainty.empty() || i == 0 || !std::isfinite(h))
            continue;
        const bool wide = h > 10.0;
        const double w = wide ? 10.0 : h;
        LatLon left, right;
        if (!bandCorners(onEllipsoid(lat, lon), onEllipsoid(t.latitude[i - 1], t.longitude[i - 1]), w, left, right))
            continue;
        if (!stored)
        {
            stored = true;
            storedLeft = left;
            storedRight = right;
            continue;
        }
        b << "const " << prefix << "_unc_bounds_" << i << " = [\n";
        for (const LatLon& v : {storedLeft, storedRight, right, left})
        {
            b << "{ lat: ";
            b.decimal(v.lat) << ", lng:";
            b.decimal(v.lon) << "},\n";
        }
        b << "];\n";
        const std::string poly = prefix + "_unc_poly_" + std::to_string(i);
        b << "const " << poly << "= new google.maps.Polygon({\n  paths: " << prefix << "_unc_bounds_" << i
          << ", \n  strokeColor : \"" << (wide ? "#FF0000" : "#000000") << "\",\n  strokeOpacity : 0.15,\n"
          << "  strokeWeight : 1,\n  fillColor : \"" << fill << "\",\n  fillOpacity : 0.15,\n  center: { lat: ";
        b.decimal(lat) << ", lng: ";
        b.decimal(lon) << " },\n   stateInfo: \"<b>" << infoName << " Data</b><br>Runtime: ";
        b.decimal(std::fmod(at(t.time, i), 604800.0) - std::fmod(firstTime, 604800.0)) << "<br>Latitude: ";
        b.decimal(lat) << "<br>Longitude: ";
        b.decimal(lon) << "<br>" << (wide ? "<FONT COLOR = red>" : "<FONT COLOR = black>")
                       << "Horizontal Uncertainty: ";
        const double v = at(t.verticalUncertainty, i);
        b.decimal(h) << "</font><br>" << (v > 10.0 ? "<FONT COLOR = red>" : "<FONT COLOR = black>")
                     << "Vertical Uncertainty: ";
        b.decimal(v) << "</font><br>\",\n    });\n\n" << poly << ".setMap(map);\n\n";
        b << poly << ".addListener(\"click\", () => {\ninfo_window.setPosition(" << poly << ".center);\n"
          << "info_window.setContent(" << poly << ".stateInfo);\ninfo_window.open(map, " << poly << ");\n});\n";
        storedLeft = left;
        storedRight = right;
    }
}

} // namespace

std::string GoogleMapsInterface::build_html()
{
    // The centre first: the first position of the build. The bands are then
    // written straight into the page, which is reserved once (reserving
    // touches no memory; a page of long tracks runs to tens of megabytes, and
    // growing it by copies would touch several times that).
    size_t points = 0;
    bool positionSeen = false;
    for (const MapTrajectory& t : trajectories)
    {
        if (!drawable(t))
            continue;
        points += t.latitude.size() * (1100 + 12 * t.name.size());
        for (size_t i = 0; i < t.latitude.size() && !positionSeen; ++i)
            if (hasPosition(t, i))
            {
                positionSeen = true;
                set_initial_position(t.latitude[i], t.longitude[i], zoom);
            }
    }
    std::string page;
    page.reserve(pageHead.size() + pageTail.size() + 4096 + points);
    adviseHugePages(page.data(), page.capacity());
    page += pageHead;
    page += string_format(initializeFormat, static_cast<int>(zoom), initialLatitude, initialLongitude);
    page += "var info_window = new google.maps.InfoWindow({\n content: \" \",\n});\n";

    std::string arrows;
    std::set<std::string> prefixes;
    for (const MapTrajectory& t : trajectories)
    {
        if (!drawable(t))
            continue;
        writeArrowsAndBands(t, bandPrefix(t.name, prefixes), arrows, page);
    }

    // Polylines, each with its name label in one column at the first position.
    // Until the first position the anchor is (0, 0).
    LatLon anchor{0.0, 0.0};
    bool anchored = false;
    size_t k = 0;
    std::string path;
    for (const MapTrajectory& t : trajectories)
    {
        if (!drawable(t))
            continue;
        path.clear();
        for (size_t i = 0; i < t.latitude.size(); ++i)
        {
            if (!hasPosition(t, i))
                continue;
            path += "new google.maps.LatLng(";
            MapText::appendFixed(path, t.latitude[i], 8);
            path += ", ";
            MapText::appendFixed(path, t.longitude[i], 8);
            path += "),\n";
        }
        if (!anchored && !path.empty())
        {
            anchored = true;
            anchor = {initialLatitude, initialLongitude};
        }
        const std::string& colour = colours.empty() ? std::string() : colours[k % colours.size()];
        page += string_format(polylineFormat, colour.c_str(), static_cast<int>(t.lineWidth), path.c_str());
        if (!t.name.empty())
        {
            page += string_format(labelFormat, MapText::jsString(t.name).c_str(), colour.c_str(), anchor.lat,
                                  anchor.lon);
            anchor.lat += 0.0001;
        }
        ++k;
    }
    page += arrows;
    page += pageTail;
    return page;
}
