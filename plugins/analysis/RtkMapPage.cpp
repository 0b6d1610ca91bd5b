// The RTK coverage page: one circle per modem status sample along the
// receiver's track (filled by signal quality, edged by GPS correction
// latency) and markers where the modem state or its cell tower changed.
//
// Only fixed text and numbers reach the page: addresses from the settings
// are escaped, numbers are written in the C form whatever the locale, and a
// value that is not finite is never written (a sample without a position
// adds nothing; a latency that is not a number reads "n/a").
#include "plugins/analysis/MapPage.h"

#include "widgets/web/web_settings.h"

#include <cmath>

namespace {

// The position of a text is the numeric code in the low four bits of the dongle word, so the order
// matters. There are nine texts for the codes 0 to 8, and LAST_MODEM_STATE must follow any change
// in length.
const char* const MODEM_STATES[] = {"Off",
                                    "No Network",
                                    "Network Connected",
                                    "Configuring Data Context",
                                    "Activating Data Context",
                                    "Configuring Socket",
                                    "Waiting on Server Handshake",
                                    "Connected, Idle",
                                    "Connected, Streaming"};
const char* const CONNECTION_TYPES[] = {"No Connection", "Invalid", "2G", "3G", "4G", "5G"};
// The last usable index of each table above. The codes come from four-bit fields that can hold up
// to 15, so the page builder compares against these limits before a text is looked up.
constexpr uint32_t LAST_MODEM_STATE = 8;
constexpr uint32_t LAST_CONNECTION_TYPE = 5;

// The dongle word is packed from the low end: state in bits 0-3, connection in 4-7, RSSI in 8-15,
// quality in 16-19, tower in 20-23 and single flags from 24 up. For example 0x00A95738 gives state
// 8, connection 3, RSSI 87, quality 9 and tower 10.
uint32_t modemState(uint32_t dongle) { return dongle & 0xF; }
uint32_t connectionType(uint32_t dongle) { return (dongle >> 4) & 0xF; }
uint32_t rssi(uint32_t dongle) { return (dongle >> 8) & 0xFF; }
uint32_t signalQuality(uint32_t dongle) { return (dongle >> 16) & 0xF; }
uint32_t towerIndicator(uint32_t dongle) { return (dongle >> 20) & 0xF; }
const char* bit(uint32_t value, unsigned n) { return (value >> n) & 1u ? "1" : "0"; }

using Text = MapText::PageWriter;

// A latency as "%f", or "n/a" when it is not a number.
Text& latency(Text& page, float v)
{
    return std::isfinite(v) ? page.decimal(double(v)) : page << "n/a";
}

// Six lower-case hex digits, blue 0.
Text& colour(Text& page, uint8_t red, uint8_t green)
{
    static const char DIGITS[] = "0123456789abcdef";
    // Each channel gives its high digit first, and the closing 0 ends the C string. Red 255 with
    // green 102 becomes "ff6600"; the caller has already written the "#".
    const char text[] = {DIGITS[red >> 4], DIGITS[red & 0xF], DIGITS[green >> 4], DIGITS[green & 0xF], '0', '0', 0};
    return page << text;
}

// A colour channel: 255 above 255, else truncated and its low byte (a
// quality above 10 makes red negative).
uint8_t channel(double value)
{
    if (value > 255.0)
        return 255;
    // The detour through a signed 64-bit integer keeps negative input defined, which a direct cast
    // to uint8_t would not. Quality 12 gives a red of -102.4, truncated to -102, whose low byte is
    // 154.
    return static_cast<uint8_t>(static_cast<int64_t>(value) & 0xFF);
}

// Content and icon go into quoted script strings exactly as given, so the caller must pass text
// that is already fit for one. The kind and n together form the script variable's name, so a pair
// may be used only once per page.
void marker(Text& page, const char* kind, size_t n, double lat, double lon, const std::string& content,
            const std::string& icon)
{
    page << "var " << kind << n << " = new google.maps.Marker({\nposition: { lat:";
    page.decimal(lat) << ",lng:";
    page.decimal(lon) << " },\nmap,\ncontent: \"" << content << "\",\nicon: {\nurl: \"" << icon << "\"\n}\n});\n";
    // The listener uses the page's single info_window and its map, so markers have to be written
    // after the script has declared both.
    page << kind << n << ".addListener(\"click\", () => {\ninfo_window.setPosition(" << kind << n
         << ".position);\ninfo_window.setContent(" << kind << n << ".content);\ninfo_window.open(map, " << kind << n
         << ");\n});\n";
}

// The state and connection codes index the text tables here without a check, so the caller must
// have compared both with their limits first.
void circle(Text& page, size_t n, double lat, double lon, const norv::data_gnss::RtkCorrectionsStatus& s)
{
    const uint32_t d = s.dongle_status;
    const uint16_t valid = s.valid_flags;
    const double q = double(signalQuality(d));
    // The fill runs from red over yellow to green. Quality 0 gives red 512 and green 0, clamped to
    // 255 and 0; quality 5 gives 256 for both, so full yellow; quality 8 gives red 102 and green
    // 255; quality 10 gives red 0 and green 255.
    const double green = 0.1 * q * 512.0;
    const double red = 512.0 - 0.1 * q * 512.0;
    const bool latencyValid = (valid >> 4) & 1u;
    const float gpsLatency = s.gps_correction_latency;
    // The edge stays black when the GPS latency is not flagged valid. Otherwise 0.4 s is green, 3
    // s is yellow and exactly 5 s is already red.
    uint8_t edgeRed = 0, edgeGreen = 0;
    if (latencyValid)
    {
        if (gpsLatency < 1.0f)
            edgeGreen = 255;
        else if (gpsLatency < 5.0f)
            edgeRed = edgeGreen = 255;
        else // larger, or not a number
            edgeRed = 255;
    }
    page << "var circle_" << n << " = new google.maps.Circle({\nstrokeColor: \"#";
    colour(page, edgeRed, edgeGreen) << "\",\nstrokeOpacity: 1.0,\nstrokeWeight: 3,\nfillColor: \"#";
    colour(page, channel(red), channel(green)) << "\",\nfillOpacity:";
    // A sample without a valid GPS latency is drawn with the fainter fill as well as the black
    // edge.
    page.decimal(latencyValid ? 0.8 : 0.4) << ",\nstateInfo: \"";
    page << "Modem State: " << MODEM_STATES[modemState(d)] << "<br>Connection Type: "
         << CONNECTION_TYPES[connectionType(d)] << "<br>Signal Quality: " << size_t(signalQuality(d))
         << "<br>RSSI: ";
    // The RSSI byte holds a magnitude and is shown negated, so a stored 87 reads as minus 87.
    page.decimal(-double(rssi(d))) << "<br>Tower Change indicator: " << size_t(towerIndicator(d))
                                 << "<br>NMEA Timeout: " << bit(d, 24) << "<br>Server Timeout: " << bit(d, 25)
                                 << "<br>Corrections Timeout: " << bit(d, 26)
                                 << "<br>Device Out of Range: " << bit(d, 27)
                                 << "<br>Corrections Unavailable: " << bit(d, 28)
                                 << "<br>Device Status Valid: " << bit(valid, 3)
                                 << "<br>Epoch Status Valid: " << bit(valid, 2) << "<br><hr>GPS TOW: ";
    page.decimal(s.time_of_week) << "<br>GPS Latency: ";
    latency(page, s.gps_correction_latency) << "<br>GPS Latency Valid: " << bit(valid, 4) << "<br>GLO Latency: ";
    latency(page, s.glonass_correction_latency) << "<br>GLO Latency Valid: " << bit(valid, 5) << "<br>GAL Latency: ";
    latency(page, s.galileo_correction_latency) << "<br>GAL Latency Valid: " << bit(valid, 6) << "<br>BDU Latency: ";
    latency(page, s.beidou_correction_latency) << "<br>BDU Latency Valid: " << bit(valid, 7)
                                              << "\",\nmap,\ncenter: { lat:";
    page.decimal(lat) << ",lng:";
    page.decimal(lon) << " },\nradius:";
    page.decimal(1.0) << ",\n});\n";
    page << "circle_" << n << ".addListener(\"click\", () => {\ninfo_window.setPosition(circle_" << n
         << ".center);\ninfo_window.setContent(circle_" << n << ".stateInfo);\ninfo_window.open(map, circle_" << n
         << ");\n});\n";
}

} // namespace

// Needs rtkStatus and rtkTrajectory to be filled beforehand. An empty string means there is
// nothing to show, and the tab hides its view on that.
std::string GoogleMapsInterface::build_rtk_dongle_v2_html()
{
    const auto& samples = rtkStatus.entries;
    const MapTrajectory& track = rtkTrajectory;
    if (samples.empty() || track.time.empty())
        return {};
    // The centre: the track's first position (a track without one shows nothing).
    const size_t points = std::min(track.latitude.size(), track.longitude.size());
    // Both coordinates must be finite at the same index, and the search ends at the shorter of the
    // two lists.
    size_t first = 0;
    while (first < points && !(std::isfinite(track.latitude[first]) && std::isfinite(track.longitude[first])))
        ++first;
    if (first == points)
        return {};

    const Widget::WebSettings settings = Widget::webSettings();
    // The key goes into an address: one that could leave it is not used.
    std::string key = Widget::mapServiceKey();
    if (!Widget::isValidMapServiceKey(key))
        key.clear();
    // Escaped once here. Only fixed file names are appended later, so marker can write the result
    // unchanged.
    const std::string icons = MapText::jsString(settings.markerIconAddress);
    const std::string towerIcon = icons + "postoffice-jp.png";

    std::string out;
    // An estimate to avoid repeated regrowth; a longer page still fits, because the string grows
    // as needed.
    out.reserve(2048 + samples.size() * 1200);
    Text page(out);
    page << "<html>\n<head>\n<meta name=\"viewport\" content=\"initial-scale=1.0, user-scalable=no\" />\n"
            "<meta http-equiv=\"content-type\" content=\"text/html; charset=UTF-8\"/>\n"
            "<title>Google Maps - Plot RTK Dongle V2 Data File </title>\n"
            "<script type=\"text/javascript\"src=\""
         << MapText::html(settings.mapScriptAddress) << "?libraries=visualization&sensor=true_or_false&key=" << key
         << "\"></script>\n<script type=\"text/javascript\">\n"
            // Said on the page as the Map tab says it, not a blank page.
            "function initialize() {\n"
            "var failed = function(text) {\nvar d = document.getElementById(\"map_canvas\");\n"
            "d.style.cssText = \"padding: 2em; font-family: sans-serif; font-size: 16px; color: #000; background: #fff;\";\n"
            "d.textContent = text;\n};\n";
    // This return belongs to the generated initialize function. The rest of the script is still
    // written, but the browser stops at the message.
    if (key.empty())
        page << "failed(\"No map service key is set (settings \\\"Keys\\\"/\\\"MapService\\\"); the map cannot be "
                "shown.\");\nreturn;\n";
    page << "if (typeof google === \"undefined\" || !google.maps) {\n"
            "failed(\"The map service could not be reached; the map cannot be shown.\");\nreturn;\n}\n"
            "var centerlatlng = new google.maps.LatLng(";
    page.decimal(track.latitude[first]) << ",";
    page.decimal(track.longitude[first]) << ");\n";
    page << "var myOptions = {\nzoom: 18,\ncenter: centerlatlng,\nmapTypeId: google.maps.MapTypeId.ROADMAP\n };\n"
            "var map = new google.maps.Map(document.getElementById(\"map_canvas\"), myOptions);\n"
            "var info_window = new google.maps.InfoWindow({\n content: \" \",\n});\n";

    uint32_t hint = 0;
    // Starts at 1 because each sample is compared with the one before it. The first sample
    // therefore draws nothing, and a single sample gives a map without circles.
    for (size_t n = 1; n < samples.size(); ++n)
    {
        const auto& s = samples[n].second;
        const auto& p = samples[n - 1].second;
        // Week and time of week form one running count of seconds, so the order holds across a
        // week change. Week 2300 with 100 s gives 1391040100.
        const double t = double(s.week_number) * 604800.0 + s.time_of_week;
        double lat, lon;
        const uint32_t m = modemState(s.dongle_status);
        // The state is tested first, so an unknown one costs no interpolation. lat and lon have no
        // value until the interpolation succeeds, hence the skip.
        if (m > LAST_MODEM_STATE || !interpolate_trajectory(track, t, lat, lon, hint))
            continue;
        // The comparison is with the stored predecessor even if that one was skipped. States 7,
        // 12, 7 draw a marker at the third sample, though the last state drawn was also 7.
        if (m != modemState(p.dongle_status))
        {
            const char* icon = m == 8 ? "blue.png" : m == 7 ? "green.png" : m == 0 ? "red.png" : "yellow.png";
            marker(page, "modem_state_marker_", n, lat, lon, std::string("Modem State change: ") + MODEM_STATES[m],
                   icons + icon);
        }
        const uint32_t tower = towerIndicator(s.dongle_status);
        if (tower != towerIndicator(p.dongle_status))
            marker(page, "tower_change_marker_", n, lat, lon,
                   "Tower changed, indicator = " + std::to_string(tower), towerIcon);
        // An unknown connection type suppresses only the circle; markers for the same sample are
        // already written.
        if (connectionType(s.dongle_status) <= LAST_CONNECTION_TYPE)
            circle(page, n, lat, lon, s);
    }
    page << "}\n</script>\n</head>\n<body style=\"margin:0px; padding:0px;\" onload=\"initialize()\">\n"
            "<div id=\"map_canvas\" style=\"width: 100%; height: 100%;\"></div>\n</body>\n</html>\n";
    return out;
}
