// The map page builder: the exact text of an empty page, what pages draw when
// their script runs in Node against a logging stand-in of the map service
// (every script also passes `node --check`), hostile names and positions,
// the locale, interpolation along a track, and the earth-centred conversion
// against GeographicLib's CartConvert.
#include "plugins/analysis/Analysis.h"
#include "plugins/analysis/MapPage.h"
#include "plugins/analysis/TrajectoryExtraction.h"
#include "plugins/map_peer.h"
#include "simulations/navmath/peer.h"
#include "widgets/web/web_settings.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <clocale>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <limits>
#include <sstream>

// The folder's test files compile as one unit: this file's names stay its own.
namespace analysis_map_page_test {

namespace {

using nlohmann::json;
constexpr double NaN = std::numeric_limits<double>::quiet_NaN();
constexpr double PI = 3.141592653589793;

class MapPage : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Widget::WebSettings settings;
        settings.mapScriptAddress = "https://maps.example.org/maps/api/js";
        settings.iconFontStylesheetAddress = "https://fonts.example.org/icon?family=Material+Icons";
        settings.defaultMapLatitude = 46.52;
        settings.defaultMapLongitude = -6.6325;
        settings.markerIconAddress = "https://icons.example.org/mapfiles/ms/icons/";
        Widget::setWebSettings(settings);
        Widget::setMapServiceKeyOverride(std::string("Test_Key-42"));
    }
    void TearDown() override
    {
        Widget::setMapServiceKeyOverride(std::nullopt);
        Widget::reloadWebSettings();
    }

    // The page's script checked by node and run against the stub.
    json run(const std::string& page)
    {
        const std::string script = dir.file("page.js");
        std::ofstream(script, std::ios::binary) << maptest::pageScript(page);
        bool ok = false;
        const std::string check = maptest::run({"node", "--check", script}, ok);
        EXPECT_TRUE(ok) << "node --check refused the page's script: " << check;
        const std::string out =
            maptest::run({"node", std::string(TL_SOURCE_DIR) + "/tests/plugins/map_page_stub.js", script}, ok);
        EXPECT_TRUE(ok) << out;
        json log = json::parse(out, nullptr, false);
        EXPECT_FALSE(log.is_discarded()) << out;
        return log;
    }

    tltest::TempDir dir;
};

// A straight track north from (lat, lon) with `n` points about 1.1 m apart.
MapTrajectory northward(double lat, double lon, size_t n, const std::string& name)
{
    MapTrajectory t;
    for (size_t i = 0; i < n; ++i)
    {
        t.time.push_back(1000.0 + double(i));
        t.latitude.push_back(lat + double(i) * 1e-5);
        t.longitude.push_back(lon);
    }
    t.lineWidth = 2;
    t.name = name;
    return t;
}

// Metres between two nearby positions, with the ellipsoid's radii of curvature.
double metres(const json& a, const json& b)
{
    const double phi = a["lat"].get<double>() * PI / 180.0;
    const double w = std::sqrt(1.0 - 0.00669437999014 * std::sin(phi) * std::sin(phi));
    const double meridian = 6378137.0 * (1.0 - 0.00669437999014) / (w * w * w);
    const double normal = 6378137.0 / w;
    const double dn = (b["lat"].get<double>() - a["lat"].get<double>()) * PI / 180.0 * meridian;
    const double de = (b["lng"].get<double>() - a["lng"].get<double>()) * PI / 180.0 * normal * std::cos(phi);
    return std::hypot(dn, de);
}

// An RTK status sample of week 0 (its time is its time of week).
norv::data_gnss::RtkCorrectionsStatus rtkSample(double tow, uint32_t dongle, uint16_t valid, float gpsLatency)
{
    norv::data_gnss::RtkCorrectionsStatus s;
    s.time_of_week = tow;
    s.week_number = 0;
    s.dongle_status = dongle;
    s.valid_flags = valid;
    s.gps_correction_latency = gpsLatency;
    s.glonass_correction_latency = 1.25f;
    s.galileo_correction_latency = 2.5f;
    s.beidou_correction_latency = 3.75f;
    return s;
}

// dongle_status: state, connection type, RSSI, quality, tower indicator, flag bits 24-28.
uint32_t dongle(uint32_t state, uint32_t connection, uint32_t rssi, uint32_t quality, uint32_t tower = 0,
                uint32_t flags = 0)
{
    return state | connection << 4 | rssi << 8 | quality << 16 | tower << 20 | flags << 24;
}

TEST_F(MapPage, EmptyBuilderGivesTheExactPage)
{
    GoogleMapsInterface builder;
    EXPECT_EQ(builder.zoom, 18);
    EXPECT_EQ(builder.colours, (std::vector<std::string>{"red", "blue", "green", "black", "purple", "gray"}));
    std::ifstream in(std::string(TL_SOURCE_DIR) + "/tests/plugins/map_pages/empty_builder.html", std::ios::binary);
    std::stringstream golden;
    golden << in.rdbuf();
    EXPECT_EQ(builder.build_html(), golden.str());

    // A key that could leave the address is not used at all.
    Widget::setMapServiceKeyOverride(std::string("k\"></script><script>alert(1)//"));
    GoogleMapsInterface hostile;
    EXPECT_NE(hostile.pageHead.find("&key=\"></script>"), std::string::npos);
    EXPECT_EQ(hostile.pageHead.find("alert"), std::string::npos);
}

TEST_F(MapPage, TrajectoriesColoursLabelsAndCentre)
{
    GoogleMapsInterface builder;
    // The first trajectory has no position at all: no centre from it, a polyline with no path.
    MapTrajectory none = northward(0.0, 0.0, 3, "");
    none.latitude = {0.0, NaN, 0.0};
    builder.trajectories.push_back(none);
    for (int i = 0; i < 7; ++i)
        builder.trajectories.push_back(northward(60.0 + i * 0.001, 10.0, 3, "T" + std::to_string(i)));
    // Not drawn: a single point, and series of different lengths.
    builder.trajectories.push_back(northward(1.0, 1.0, 1, "single"));
    MapTrajectory uneven = northward(1.0, 1.0, 3, "uneven");
    uneven.longitude.pop_back();
    builder.trajectories.push_back(uneven);

    const json log = run(builder.build_html());
    EXPECT_EQ(log["map"]["zoom"], 18);
    EXPECT_EQ(log["map"]["element"], "map_canvas");
    EXPECT_DOUBLE_EQ(log["map"]["center"]["lat"].get<double>(), 60.0);
    EXPECT_DOUBLE_EQ(log["map"]["center"]["lng"].get<double>(), 10.0);
    EXPECT_EQ(builder.initialLatitude, 60.0);
    ASSERT_EQ(log["polylines"].size(), 8u);
    const char* colours[] = {"red", "blue", "green", "black", "purple", "gray", "red", "blue"};
    for (size_t i = 0; i < 8; ++i)
    {
        EXPECT_EQ(log["polylines"][i]["color"], colours[i]) << i;
        EXPECT_EQ(log["polylines"][i]["path"].size(), i == 0 ? 0u : 3u) << i;
    }
    // Labels in one column at the first position, 0.0001 degrees apart.
    ASSERT_EQ(log["labels"].size(), 7u);
    for (size_t i = 0; i < 7; ++i)
    {
        EXPECT_EQ(log["labels"][i]["text"], "T" + std::to_string(i));
        EXPECT_EQ(log["labels"][i]["color"], colours[i + 1]);
        EXPECT_NEAR(log["labels"][i]["position"]["lat"].get<double>(), 60.0 + 0.0001 * double(i), 1e-9);
        EXPECT_EQ(log["labels"][i]["position"]["lng"], 10.0);
    }
    EXPECT_EQ(log["infoWindows"], 1);
    EXPECT_TRUE(log["globals"].empty()) << log["globals"];

    // A later build without positions keeps the centre.
    builder.trajectories = {none};
    EXPECT_EQ(run(builder.build_html())["map"]["center"]["lat"], 60.0);
}

TEST_F(MapPage, HeadingArrowsAndUncertaintyBands)
{
    GoogleMapsInterface builder;
    MapTrajectory t = northward(45.0, 7.0, 6, "GNSS 1 (FILE 2)");
    t.heading = {5, 12, 18, 23, NaN, 40};
    t.horizontalUncertainty = {1, 1, 25, 25, 2, 2};
    t.verticalUncertainty = {1, 1, 30}; // shorter: missing values past its end
    builder.trajectories.push_back(t);
    const std::string page = builder.build_html();
    EXPECT_NE(page.find("const GNSS_1__FILE_2__unc_poly_2= new google.maps.Polygon"), std::string::npos);

    const json log = run(page);
    std::vector<double> rotations;
    for (const json& a : log["arrows"])
        rotations.push_back(a["rotation"].get<double>());
    EXPECT_EQ(rotations, (std::vector<double>{12, 23, 40}));

    // The band starts at the second usable point: segments end at points 2 to 5.
    const json& bands = log["bands"];
    ASSERT_EQ(bands.size(), 4u);
    for (const json& b : bands)
        EXPECT_EQ(b["fill"], "#800000");
    // Point 2 (25 m): red edge, 10 m to each side (corners are written to 1e-6 degrees,
    // about 0.1 m); the info shows the unclipped value in red.
    const json& wide = bands[0];
    EXPECT_EQ(wide["stroke"], "#FF0000");
    EXPECT_NEAR(wide["center"]["lat"].get<double>(), 45.00002, 1e-9);
    EXPECT_NEAR(metres(wide["paths"][2], wide["paths"][3]), 20.0, 0.1);
    EXPECT_NEAR(metres(wide["center"], wide["paths"][2]), 10.0, 0.1);
    // The segment joins point 1's corners (1 m) to point 2's.
    EXPECT_NEAR(metres(wide["paths"][0], wide["paths"][1]), 2.0, 0.1);
    const std::string info = wide["info"];
    EXPECT_NE(info.find("<FONT COLOR = red>Horizontal Uncertainty: 25.000000</font>"), std::string::npos) << info;
    EXPECT_NE(info.find("<FONT COLOR = red>Vertical Uncertainty: 30.000000</font>"), std::string::npos) << info;
    EXPECT_NE(info.find("<b>GNSS 1 (FILE 2) Data</b><br>Runtime: 2.000000<br>"), std::string::npos) << info;
    EXPECT_EQ(bands[2]["stroke"], "#000000");
    EXPECT_NE(bands[2]["info"].get<std::string>().find("Vertical Uncertainty: nan"), std::string::npos);
}

TEST_F(MapPage, HostileNamesAndPositionsGiveAValidPage)
{
    const std::vector<std::string> names = {
        "a \"quoted\" 'name' \\ back",
        "</script><script>window.pwned = 1;</script>",
        "\"); pwned = 1; (\"",
        "## %s %n %d",
        "Größe 東京 \xe2\x80\xa8 line",
        "<b onclick=x>&amp;</b>",
        "9 starts with a digit",
        "same", "same", "same",
        "",
    };
    GoogleMapsInterface builder;
    for (size_t i = 0; i < names.size(); ++i)
    {
        MapTrajectory t = northward(10.0 + double(i) * 0.01, 20.0, 4, names[i]);
        t.horizontalUncertainty = {1, 2, 3, 4};
        t.heading = {0, 20, 40, 60};
        builder.trajectories.push_back(t);
    }
    // Positions the page must survive: not numbers, the poles, beyond 180 degrees.
    MapTrajectory odd;
    odd.name = "odd";
    odd.lineWidth = 2;
    odd.latitude = {NaN, 90.0, 90.0, -90.0, 45.0, 45.0, std::numeric_limits<double>::infinity(), 45.0};
    odd.longitude = {1.0, 0.0, 10.0, 0.0, 190.0, -200.0, 1.0, NaN};
    odd.heading = {NaN, std::numeric_limits<double>::infinity(), 30, 60, 90, 120, 150, 180};
    odd.horizontalUncertainty = {5, NaN, 5, std::numeric_limits<double>::infinity(), 5, 5, 5, 5};
    builder.trajectories.push_back(odd);

    const std::string page = builder.build_html();
    for (const char* bare : {"nan,", "nan)", "inf,", "inf)", "(nan", "(inf", "lat: nan", "lat: inf", "lng:nan",
                             "lng: nan", "rotation: inf", "rotation: nan"})
        EXPECT_EQ(page.find(bare), std::string::npos) << bare;
    const json log = run(page);
    EXPECT_TRUE(log["globals"].empty()) << log["globals"];
    ASSERT_EQ(log["labels"].size(), names.size() - 1 + 1); // the empty name has no label
    for (size_t i = 0; i + 1 < names.size(); ++i)
        EXPECT_EQ(log["labels"][i]["text"], names[i]) << i;
    // Every trajectory got its bands, the duplicates included.
    size_t sameBands = 0;
    for (const json& b : log["bands"])
        if (b["info"].get<std::string>().find("<b>same Data</b>") != std::string::npos)
            ++sameBands;
    EXPECT_EQ(sameBands, 3u * 2u);
    // Names are text in the info windows, never markup.
    bool escaped = false;
    for (const json& b : log["bands"])
        escaped = escaped || b["info"].get<std::string>().find("<b>&lt;b onclick=x&gt;&amp;amp;&lt;/b&gt; Data</b>") == 0;
    EXPECT_TRUE(escaped);
    // The odd track: only its finite positions are drawn.
    EXPECT_EQ(log["polylines"].back()["path"].size(), 5u);
}

TEST_F(MapPage, SameBytesUnderADecimalCommaLocale)
{
    GoogleMapsInterface builder;
    MapTrajectory t = northward(47.123456789, 8.5, 5, "FILTER (FILE 1)");
    t.heading = {0.5, 15.25, 30.125, 45, 60};
    t.horizontalUncertainty = {1.5, 2.5, 12.75, 3.5, 4.5};
    t.verticalUncertainty = {1.5, 2.5, 3.5, 4.5, 5.5};
    builder.trajectories.push_back(t);
    // The RTK page of the same track, its numbers all with decimals.
    builder.rtkTrajectory = t;
    for (int i = 0; i < 4; ++i)
        builder.rtkStatus.add_entry(double(i), rtkSample(1000.5 + i, (i % 2 ? 7u : 8u) | (4u << 4) | (75u << 8) | (uint32_t(i) << 16),
                                                         0xFC, 0.25f * float(i)));
    GoogleMapsInterface copy = builder;
    const std::string plain = builder.build_html() + builder.build_rtk_dongle_v2_html();

    // The locale is compiled into a folder of the test's own.
    bool ok = false;
    const std::string out = maptest::run({"localedef", "-i", "de_DE", "-f", "UTF-8", dir.file("de_DE.UTF-8")}, ok);
    ASSERT_TRUE(ok || std::ifstream(dir.file("de_DE.UTF-8") + "/LC_NUMERIC").good()) << out;
    const char* oldPath = std::getenv("LOCPATH");
    const std::string saved = oldPath ? oldPath : "";
    setenv("LOCPATH", dir.path().c_str(), 1);
    ASSERT_NE(std::setlocale(LC_ALL, "de_DE.UTF-8"), nullptr);
    char probe[16];
    std::snprintf(probe, sizeof probe, "%.1f", 1.5);
    const std::string german = copy.build_html() + copy.build_rtk_dongle_v2_html();
    std::setlocale(LC_ALL, "C");
    if (oldPath)
        setenv("LOCPATH", saved.c_str(), 1);
    else
        unsetenv("LOCPATH");
    EXPECT_STREQ(probe, "1,5") << "the locale did not take effect";
    EXPECT_EQ(german, plain);
}

// The RTK page of one status sample: head, centre, map, info window and
// tail, nothing else. Without a sample or a track there is no page.
TEST_F(MapPage, RtkPageOfOneSampleIsExact)
{
    GoogleMapsInterface builder;
    builder.rtkTrajectory = northward(45.0, 7.0, 3, "RTK Pos");
    EXPECT_EQ(builder.build_rtk_dongle_v2_html(), "");
    builder.rtkStatus.add_entry(1000.0, rtkSample(1000.0, dongle(8, 4, 75, 10), 0xFC, 0.5f));
    std::ifstream in(std::string(TL_SOURCE_DIR) + "/tests/plugins/map_pages/rtk_one_sample.html", std::ios::binary);
    std::stringstream golden;
    golden << in.rdbuf();
    const std::string page = builder.build_rtk_dongle_v2_html();
    EXPECT_EQ(page, golden.str());
    const json log = run(page);
    EXPECT_EQ(log["map"]["type"], "roadmap");
    EXPECT_EQ(log["infoWindows"], 1);
    builder.rtkTrajectory = MapTrajectory();
    EXPECT_EQ(builder.build_rtk_dongle_v2_html(), "");
}

// Circles and markers of status samples along a track north from 45 deg,
// one sample a second from its first point (1000 s) on.
TEST_F(MapPage, RtkCirclesAndMarkers)
{
    struct Sample
    {
        double   tow;
        uint32_t dongle;
        uint16_t valid;
        float    latency;
    };
    struct Mark
    {
        size_t      sample; // where on the track, as seconds from its start
        std::string content;
        const char* icon;
    };
    struct Ring
    {
        double      at; // seconds from the track's start
        const char* fill;
        const char* stroke;
        double      opacity;
    };
    const uint16_t GPS = 0x10;
    const uint32_t GOOD = dongle(8, 4, 75, 10);
    struct Case
    {
        const char*         name;
        std::vector<Sample> samples;
        std::vector<Mark>   markers;
        std::vector<Ring>   circles;
    };
    const std::vector<Case> cases = {
        {"states 7, 7, 8",
         {{1000, dongle(7, 4, 75, 10), GPS, 0.5f}, {1001, dongle(7, 4, 75, 10), GPS, 0.5f}, {1002, GOOD, GPS, 0.5f}},
         {{2, "Modem State change: Connected, Streaming", "blue.png"}},
         {{1, "00ff00", "00ff00", 0.8}, {2, "00ff00", "00ff00", 0.8}}},
        {"a first sample in state 8", {{1000, GOOD, GPS, 0.5f}, {1001, GOOD, GPS, 0.5f}}, {}, {{1, "00ff00", "00ff00", 0.8}}},
        {"state 9 adds nothing, the next one changes from it",
         {{1000, GOOD, GPS, 0.5f}, {1001, dongle(9, 4, 75, 10), GPS, 0.5f}, {1002, GOOD, GPS, 0.5f}},
         {{2, "Modem State change: Connected, Streaming", "blue.png"}},
         {{2, "00ff00", "00ff00", 0.8}}},
        {"states 0 and 3, connection type 6: markers, no circle",
         {{1000, GOOD, GPS, 0.5f}, {1001, dongle(0, 6, 75, 10), GPS, 0.5f}, {1002, dongle(3, 15, 75, 10), GPS, 0.5f}},
         {{1, "Modem State change: Off", "red.png"}, {2, "Modem State change: Configuring Data Context", "yellow.png"}},
         {}},
        {"quality 3, 10, 11",
         {{1000, GOOD, GPS, 0.5f}, {1001, dongle(8, 4, 75, 3), GPS, 0.5f}, {1002, GOOD, GPS, 0.5f},
          {1003, dongle(8, 4, 75, 11), GPS, 0.5f}},
         {},
         {{1, "ff9900", "00ff00", 0.8}, {2, "00ff00", "00ff00", 0.8}, {3, "cdff00", "00ff00", 0.8}}},
        {"GPS latency: 7 s, 2 s, not valid, not a number",
         {{1000, GOOD, GPS, 0.5f}, {1001, GOOD, GPS, 7.0f}, {1002, GOOD, GPS, 2.0f}, {1003, GOOD, 0, 0.5f},
          {1004, GOOD, GPS, NAN}},
         {},
         {{1, "00ff00", "ff0000", 0.8}, {2, "00ff00", "ffff00", 0.8}, {3, "00ff00", "000000", 0.4},
          {4, "00ff00", "ff0000", 0.8}}},
        {"tower changes, after the modem-state marker",
         {{1000, dongle(7, 4, 75, 10, 0), GPS, 0.5f}, {1001, dongle(8, 4, 75, 10, 3), GPS, 0.5f},
          {1002, dongle(8, 4, 75, 10, 3), GPS, 0.5f}, {1003, dongle(8, 4, 75, 10, 15), GPS, 0.5f}},
         {{1, "Modem State change: Connected, Streaming", "blue.png"},
          {1, "Tower changed, indicator = 3", "postoffice-jp.png"},
          {3, "Tower changed, indicator = 15", "postoffice-jp.png"}},
         {{1, "00ff00", "00ff00", 0.8}, {2, "00ff00", "00ff00", 0.8}, {3, "00ff00", "00ff00", 0.8}}},
        {"outside the track: along its first and last segments",
         {{1000, GOOD, GPS, 0.5f}, {990, GOOD, GPS, 0.5f}, {1015, GOOD, GPS, 0.5f}, {NAN, GOOD, GPS, 0.5f}},
         {},
         {{-10, "00ff00", "00ff00", 0.8}, {15, "00ff00", "00ff00", 0.8}}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        GoogleMapsInterface builder;
        builder.rtkTrajectory = northward(45.0, 7.0, 10, "RTK Pos");
        for (size_t i = 0; i < c.samples.size(); ++i)
        {
            const Sample& s = c.samples[i];
            builder.rtkStatus.add_entry(double(i), rtkSample(s.tow, s.dongle, s.valid, s.latency));
        }
        const std::string page = builder.build_rtk_dongle_v2_html();
        for (const char* bare : {"nan", ":inf", ": inf", "-inf"})
            EXPECT_EQ(page.find(bare), std::string::npos) << bare;
        const json log = run(page);
        EXPECT_TRUE(log["globals"].empty()) << log["globals"];
        ASSERT_EQ(log["markers"].size(), c.markers.size()) << log["markers"];
        for (size_t i = 0; i < c.markers.size(); ++i)
        {
            const json& m = log["markers"][i];
            EXPECT_EQ(m["content"], c.markers[i].content) << i;
            EXPECT_EQ(m["icon"], std::string("https://icons.example.org/mapfiles/ms/icons/") + c.markers[i].icon);
            EXPECT_NEAR(m["position"]["lat"].get<double>(), 45.0 + double(c.markers[i].sample) * 1e-5, 1e-9) << i;
        }
        ASSERT_EQ(log["circles"].size(), c.circles.size()) << log["circles"];
        for (size_t i = 0; i < c.circles.size(); ++i)
        {
            const json& r = log["circles"][i];
            EXPECT_EQ(r["fill"], std::string("#") + c.circles[i].fill) << i;
            EXPECT_EQ(r["stroke"], std::string("#") + c.circles[i].stroke) << i;
            EXPECT_EQ(r["opacity"], c.circles[i].opacity) << i;
            EXPECT_EQ(r["radius"], 1.0);
            EXPECT_NEAR(r["center"]["lat"].get<double>(), 45.0 + c.circles[i].at * 1e-5, 1e-9) << i;
            EXPECT_EQ(r["center"]["lng"], 7.0);
        }
        // Every marker and circle answers a click.
        EXPECT_EQ(log["listeners"], c.markers.size() + c.circles.size());
    }

    // The info window of a circle, every field; RSSI 0 is minus zero, a
    // latency that is not a number is no number.
    GoogleMapsInterface builder;
    builder.rtkTrajectory = northward(45.0, 7.0, 10, "RTK Pos");
    builder.rtkStatus.add_entry(0, rtkSample(1000, GOOD, GPS, 0.5f));
    auto s = rtkSample(1001, dongle(8, 4, 0, 10, 2, 0x15), 0xFC, 0.5f);
    builder.rtkStatus.add_entry(1, s);
    s.time_of_week = 1002;
    s.dongle_status = dongle(8, 5, 75, 10, 2, 0x0A);
    s.valid_flags = 0x03;
    s.glonass_correction_latency = NAN;
    builder.rtkStatus.add_entry(2, s);
    json log = run(builder.build_rtk_dongle_v2_html());
    ASSERT_EQ(log["circles"].size(), 2u);
    EXPECT_EQ(log["circles"][0]["info"],
              "Modem State: Connected, Streaming<br>Connection Type: 4G<br>Signal Quality: 10<br>RSSI: -0.000000"
              "<br>Tower Change indicator: 2<br>NMEA Timeout: 1<br>Server Timeout: 0<br>Corrections Timeout: 1"
              "<br>Device Out of Range: 0<br>Corrections Unavailable: 1<br>Device Status Valid: 1"
              "<br>Epoch Status Valid: 1<br><hr>GPS TOW: 1001.000000<br>GPS Latency: 0.500000<br>GPS Latency Valid: 1"
              "<br>GLO Latency: 1.250000<br>GLO Latency Valid: 1<br>GAL Latency: 2.500000<br>GAL Latency Valid: 1"
              "<br>BDU Latency: 3.750000<br>BDU Latency Valid: 1");
    EXPECT_EQ(log["circles"][1]["info"],
              "Modem State: Connected, Streaming<br>Connection Type: 5G<br>Signal Quality: 10<br>RSSI: -75.000000"
              "<br>Tower Change indicator: 2<br>NMEA Timeout: 0<br>Server Timeout: 1<br>Corrections Timeout: 0"
              "<br>Device Out of Range: 1<br>Corrections Unavailable: 0<br>Device Status Valid: 0"
              "<br>Epoch Status Valid: 0<br><hr>GPS TOW: 1002.000000<br>GPS Latency: 0.500000<br>GPS Latency Valid: 0"
              "<br>GLO Latency: n/a<br>GLO Latency Valid: 0<br>GAL Latency: 2.500000<br>GAL Latency Valid: 0"
              "<br>BDU Latency: 3.750000<br>BDU Latency Valid: 0");

    // A one-point track places nothing; an icon address that would leave its string stays text.
    builder.rtkTrajectory = northward(45.0, 7.0, 1, "RTK Pos");
    log = run(builder.build_rtk_dongle_v2_html());
    EXPECT_TRUE(log["circles"].empty());
    EXPECT_TRUE(log["markers"].empty());
    Widget::WebSettings settings = Widget::webSettings();
    settings.markerIconAddress = "https://icons.example.org/\"</script><script>pwned=1//";
    Widget::setWebSettings(settings);
    builder.rtkTrajectory = northward(45.0, 7.0, 10, "RTK Pos");
    builder.rtkStatus.entries[1].second.dongle_status = dongle(7, 4, 75, 10);
    log = run(builder.build_rtk_dongle_v2_html());
    EXPECT_TRUE(log["globals"].empty()) << log["globals"];
    ASSERT_EQ(log["markers"].size(), 3u);
    EXPECT_EQ(log["markers"][0]["icon"], settings.markerIconAddress + "green.png");
}

// Which recording and receiver the RTK page of an entry shows.
TEST_F(MapPage, RtkMapOfAnEntry)
{
    // A recording with modem samples and positions north from `lat` on the receivers given valid.
    const auto recording = [](const std::string& label, uint8_t origin, double lat, std::vector<int> valid) {
        auto m = std::make_shared<NORV_Data>();
        m->display_name = label;
        m->origin = origin;
        for (int i = 0; i < 5; ++i)
        {
            const double t = 1000.0 + i;
            m->gnss_rtk_corrections_status.add_entry(t, rtkSample(t, dongle(8, 4, 75, 10), 0x10, 0.5f));
            for (int receiver : {0, 1})
            {
                norv::data_gnss::PosLlh p;
                p.latitude = lat + i * 1e-4;
                p.longitude = 7.0 + receiver;
                p.valid_flags = std::count(valid.begin(), valid.end(), receiver) ? 0x1F : 0x0;
                m->gnss_pos_llh[receiver].add_entry(t, p);
            }
        }
        return m;
    };
    View::Analysis tab;
    auto entry = std::make_shared<View::Analysis::NorvAnalysisData>(View::Analysis::EntryState::Done,
                                                                  View::Analysis::EntryKind::Recording);
    const auto longitudes = [&] {
        tab.plotRTKMap(entry);
        std::vector<double> out;
        if (entry->rtkMapHtml.empty())
            return out;
        const json log = run(entry->rtkMapHtml);
        for (const json& c : log["circles"])
            out.push_back(c["center"]["lng"].get<double>());
        return out;
    };
    // Receiver 1 holds only invalid positions: receiver 2's track.
    entry->data = {recording("FILE 1", 1, 45.0, {1})};
    EXPECT_EQ(longitudes(), std::vector<double>(4, 8.0));
    EXPECT_EQ(tab.mapBuilder.rtkTrajectory.name, "RTK Pos");
    // Of two recordings the second; a simulation output or one without valid positions never.
    entry->data = {entry->data[0], recording("FILE 2", 1, 46.0, {0}), recording("SIM 1", 2, 47.0, {0}),
                   recording("FILE 3", 1, 48.0, {})};
    EXPECT_EQ(longitudes(), std::vector<double>(4, 7.0));
    EXPECT_NEAR(run(entry->rtkMapHtml)["map"]["center"]["lat"].get<double>(), 46.0, 1e-9);
    // Nothing qualifies: the page text is emptied.
    entry->data = {recording("SIM 1", 2, 47.0, {0})};
    EXPECT_TRUE(longitudes().empty());
    EXPECT_TRUE(tab.mapBuilder.rtkStatus.entries.empty());
}

TEST(MapInterpolation, AlongATrack)
{
    MapTrajectory t;
    t.time = {10.0, 20.0, 30.0, 30.0, 40.0};
    t.latitude = {1.0, 2.0, 3.0, 5.0, 4.0};
    t.longitude = {170.0, 175.0, 180.0, 181.0, 190.0};
    struct Case
    {
        double   time;
        uint32_t hint;
        bool     ok;
        double   lat, lon;
        uint32_t hintAfter;
    };
    const Case cases[] = {
        {5.0, 0, true, 0.5, 167.5, 0},     // before the first sample: along the first segment
        {20.0, 0, true, 2.0, 175.0, 0},    // a sample time: that sample
        {20.0, 2, true, 2.0, 175.0, 1},    // stepping back from a later hint
        {30.0, 0, true, 3.0, 180.0, 1},    // equal times: the earlier point of the pair
        {30.0, 2, true, 3.0, 180.0, 2},    // a segment of no length: its first point, not NaN
        {40.0, 1, true, 4.0, -170.0, 3},   // longitude 190 comes back as -170
        {50.0, 0, true, 3.0, -161.0, 3},   // after the last sample: along the last segment
        {15.0, 4, false, 0, 0, 4},         // no segment after the hint
        {NaN, 0, false, 0, 0, 0},          // no time, no position
    };
    for (const Case& c : cases)
    {
        double lat = -1, lon = -1;
        uint32_t hint = c.hint;
        const bool ok = GoogleMapsInterface::interpolate_trajectory(t, c.time, lat, lon, hint);
        EXPECT_EQ(ok, c.ok) << c.time << " from " << c.hint;
        if (c.ok)
        {
            EXPECT_NEAR(lat, c.lat, 1e-12) << c.time;
            EXPECT_NEAR(lon, c.lon, 1e-12) << c.time;
            EXPECT_EQ(hint, c.hintAfter) << c.time;
        }
    }
    MapTrajectory single;
    single.time = {1.0};
    single.latitude = {1.0};
    single.longitude = {1.0};
    double lat, lon;
    uint32_t hint = 0;
    EXPECT_FALSE(GoogleMapsInterface::interpolate_trajectory(single, 1.0, lat, lon, hint));
    EXPECT_FALSE(GoogleMapsInterface::interpolate_trajectory(MapTrajectory(), 1.0, lat, lon, hint));
}

TEST(MapGeodesy, EcefOnlyFilterTrackMatchesCartConvert)
{
    // Poles, equator, both hemispheres and the date line, from -100 m to 20 km.
    const double points[][3] = {
        {90.0, 0.0, 0.0},      {-90.0, 45.0, 1000.0}, {0.0, 0.0, -100.0},    {0.0, 180.0, 20000.0},
        {0.0, -90.0, 500.0},   {45.0, 7.5, 420.0},    {-33.9, 151.2, 50.0},  {60.0, -179.999, 12000.0},
        {89.9999, 10.0, -50.0}, {-0.0001, 0.0001, 0.0}, {27.98, 86.92, 8848.0}, {-45.0, -120.0, 20000.0},
    };
    std::string input;
    for (const auto& p : points)
        input += std::to_string(p[0]) + " " + std::to_string(p[1]) + " " + std::to_string(p[2]) + "\n";
    bool ok = false;
    const std::vector<double> ecef = navmath_test::numbers(maptest::run({"CartConvert", "-p", "9"}, ok, input));
    ASSERT_TRUE(ok);
    ASSERT_EQ(ecef.size(), 3 * std::size(points));
    std::string reverseInput;
    auto model = std::make_shared<NORV_Data>();
    for (size_t i = 0; i < std::size(points); ++i)
    {
        norv::data_filter::EcefPos p;
        p.position_ecef = {ecef[3 * i], ecef[3 * i + 1], ecef[3 * i + 2]};
        p.valid_flags = 1;
        model->filter_ecef_pos.add_entry(100.0 + double(i), p);
        char line[128];
        std::snprintf(line, sizeof line, "%.6f %.6f %.6f\n", ecef[3 * i], ecef[3 * i + 1], ecef[3 * i + 2]);
        reverseInput += line;
    }
    const std::vector<double> geodetic =
        navmath_test::numbers(maptest::run({"CartConvert", "-r", "-p", "9"}, ok, reverseInput));
    ASSERT_TRUE(ok);
    ASSERT_EQ(geodetic.size(), 3 * std::size(points));

    const MapTrajectory track = extract_trajectory_from_filter_data(model, 0.0, false);
    ASSERT_EQ(track.latitude.size(), std::size(points));
    for (size_t i = 0; i < std::size(points); ++i)
    {
        const double lat = geodetic[3 * i], lon = geodetic[3 * i + 1];
        // Within 1 mm on the ground: 1e-3 m / 6.4e6 m in radians, as degrees.
        const double tolerance = 1e-3 / 6.4e6 * 180.0 / PI;
        EXPECT_NEAR(track.latitude[i], lat, tolerance) << "point " << i;
        // Longitude at the poles is arbitrary; elsewhere scaled by the parallel's radius.
        if (std::fabs(lat) < 89.99)
        {
            double dlon = std::remainder(track.longitude[i] - lon, 360.0);
            EXPECT_LT(std::fabs(dlon) * std::cos(lat * PI / 180.0), tolerance) << "point " << i;
        }
        EXPECT_NEAR(track.height[i], geodetic[3 * i + 2], 1e-3) << "point " << i;
    }
}

// The RTK page says what the Map tab says when the map cannot be shown: no
// key, or a map service that could not be reached (no script loaded).
TEST_F(MapPage, RtkPageSaysWhyNoMapIsShown)
{
    GoogleMapsInterface builder;
    builder.rtkTrajectory = northward(45.0, 7.0, 3, "RTK Pos");
    builder.rtkStatus.add_entry(1000.0, rtkSample(1000.0, dongle(8, 4, 75, 10), 0xFC, 0.5f));
    const std::string withKey = builder.build_rtk_dongle_v2_html();
    EXPECT_NE(withKey.find("if (typeof google === \"undefined\" || !google.maps) {\n"
                           "failed(\"The map service could not be reached; the map cannot be shown.\");"),
              std::string::npos);
    Widget::setMapServiceKeyOverride(std::string());
    const std::string noKey = builder.build_rtk_dongle_v2_html();
    EXPECT_NE(noKey.find("failed(\"No map service key is set (settings \\\"Keys\\\"/\\\"MapService\\\"); the map "
                         "cannot be shown.\");\nreturn;"),
              std::string::npos);
}

} // namespace

} // namespace analysis_map_page_test
