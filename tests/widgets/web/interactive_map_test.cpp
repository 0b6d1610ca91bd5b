#include "widgets/web/interactive_map.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <limits>
#include <thread>

#include <sys/stat.h>

using Widget::InteractiveMapState;

namespace {

size_t countStarting(const std::vector<std::string>& scripts, const std::string& prefix)
{
    size_t n = 0;
    for (const auto& s : scripts)
        n += s.rfind(prefix, 0) == 0;
    return n;
}

} // namespace

TEST(InteractiveMapState, PathRegistrationRules)
{
    InteractiveMapState map;
    EXPECT_FALSE(map.has_data());
    EXPECT_TRUE(map.allPathsLoaded()); // none registered
    EXPECT_FALSE(map.addPathEntry("GNSS1", 47.0, 8.0, 0.0f, 1.0f)); // no such path

    EXPECT_TRUE(map.addPath("GNSS1", "GNSS 1 (FILE 1)", "red"));
    // The first registration of an id is kept: a second one changes nothing,
    // and its points join the first path.
    EXPECT_FALSE(map.addPath("GNSS1", "GNSS 1 (FILE 2)", "blue"));
    EXPECT_EQ(map.pathCount(), 1u);
    EXPECT_TRUE(map.has_data());
    EXPECT_FALSE(map.allPathsLoaded());

    EXPECT_TRUE(map.addPathEntry("GNSS1", 47.0, 8.0, 90.0f, 1.5f));
    EXPECT_TRUE(map.addPathEntry("GNSS1", -90.0, 180.0, 0.0f, 0.0f));
    const double NaN = std::numeric_limits<double>::quiet_NaN();
    const double INF = std::numeric_limits<double>::infinity();
    // A point the line cannot hold is refused.
    EXPECT_FALSE(map.addPathEntry("GNSS1", NaN, 8.0, 0.0f, 0.0f));
    EXPECT_FALSE(map.addPathEntry("GNSS1", 47.0, INF, 0.0f, 0.0f));
    EXPECT_FALSE(map.addPathEntry("GNSS1", 90.5, 8.0, 0.0f, 0.0f));
    EXPECT_FALSE(map.addPathEntry("GNSS1", 47.0, -180.5, 0.0f, 0.0f));
    EXPECT_EQ(map.pointCount("GNSS1"), 2u);

    map.clearAll();
    EXPECT_FALSE(map.has_data());
    EXPECT_EQ(map.pointCount("GNSS1"), 0u);
    EXPECT_TRUE(map.addPath("GNSS1", "again", "green")); // the id is free again
    // Without a web view, recentring does nothing and no flag is set.
    map.centerMap();
    EXPECT_FALSE(map.mapCentered());
}

TEST(InteractiveMapState, ScriptsWaitForThePageAndCarryEachPointOnce)
{
    InteractiveMapState map;
    ASSERT_TRUE(map.addPath("FILTER (SIM 1)", "FILTER (SIM \"1\")", "black"));
    for (int i = 0; i < 1200; ++i)
        ASSERT_TRUE(map.addPathEntry("FILTER (SIM 1)", 47.0 + i * 1e-5, 8.0, 10.0f,
            i == 5 ? std::numeric_limits<float>::quiet_NaN() : 0.5f));

    EXPECT_TRUE(map.takeScripts().empty()) << "nothing goes to a page that has not loaded";
    map.pageLoadStarted();
    EXPECT_TRUE(map.takeScripts().empty());
    map.pageLoadFinished();

    // At most `maxPoints` per frame; the rest follows in later frames.
    auto first = map.takeScripts(700);
    ASSERT_GE(first.size(), 2u);
    EXPECT_EQ(first[0], R"js(add_path("FILTER (SIM 1)", "FILTER (SIM \"1\")", "black", 1);)js");
    EXPECT_EQ(countStarting(first, "add_points("), 1u); // 700
    EXPECT_NE(first[1].find(R"js(add_points("FILTER (SIM 1)", 1, [[47.0,8.0,10.0,0.5],)js"), std::string::npos)
        << first[1].substr(0, 80);
    // A NaN uncertainty goes out as 0.
    EXPECT_NE(first[1].find(",10.0,0.0]"), std::string::npos);
    auto second = map.takeScripts(700);
    EXPECT_EQ(countStarting(second, "add_path("), 0u);
    EXPECT_EQ(countStarting(second, "add_points("), 1u); // the last 500
    const auto rows = [](const std::string& script) { return std::count(script.begin(), script.end(), '[') - 1; };
    EXPECT_EQ(rows(first[1]), 700);
    ASSERT_EQ(second.size(), 1u);
    EXPECT_EQ(rows(second[0]), 500);
    EXPECT_TRUE(map.takeScripts().empty());

    // The page confirms; an answer with an old serial does not count.
    EXPECT_FALSE(map.allPathsLoaded());
    map.pageEvent("path_added", nlohmann::json::array({"FILTER (SIM 1)", 99}));
    EXPECT_FALSE(map.allPathsLoaded());
    map.pageEvent("path_added", nlohmann::json::array({"FILTER (SIM 1)"})); // malformed: ignored
    map.pageEvent("path_added", nlohmann::json::array({"FILTER (SIM 1)", 1}));
    EXPECT_TRUE(map.allPathsLoaded());

    // A new point after everything was sent goes alone.
    ASSERT_TRUE(map.addPathEntry("FILTER (SIM 1)", 1.0, 2.0, 3.0f, 4.0f));
    auto third = map.takeScripts();
    ASSERT_EQ(third.size(), 1u);
    EXPECT_EQ(third[0], R"js(add_points("FILTER (SIM 1)", 1, [[1.0,2.0,3.0,4.0]]);)js");

    // A reload (a new document, or the web process restarted) sends it all again.
    map.pageLoadStarted();
    EXPECT_FALSE(map.allPathsLoaded());
    map.pageLoadFinished();
    auto resent = map.takeScripts();
    EXPECT_EQ(countStarting(resent, "add_path("), 1u);
    EXPECT_EQ(countStarting(resent, "add_points("), 1u); // 1201 points, one call
}

// A whole track handed over at once: the same checks as single points, the
// list shared rather than copied, and sent before the points queued after it.
TEST(InteractiveMapState, AWholeTrackTakesTheChecksOfSinglePoints)
{
    const double NaN = std::numeric_limits<double>::quiet_NaN();
    const float fNaN = std::numeric_limits<float>::quiet_NaN();
    const InteractiveMapState::CheckedPoints track({{NaN, 8.0, 0.0f, 0.0f},
                                                    {47.0, 8.0, fNaN, 1.0f},
                                                    {90.5, 8.0, 0.0f, 0.0f},
                                                    {47.0, -180.5, 0.0f, 0.0f},
                                                    {47.5, 8.5, 20.0f, fNaN}});
    ASSERT_EQ(track.size(), 2u);
    EXPECT_EQ(track[0].heading_deg, 0.0f);
    EXPECT_EQ(track[1].horizontalUncertainty_m, 0.0f);

    InteractiveMapState map;
    EXPECT_FALSE(map.addPathPoints("FILTER", track)); // no such path
    ASSERT_TRUE(map.addPath("FILTER", "FILTER (FILE 1)", "green"));
    ASSERT_TRUE(map.addPathPoints("FILTER", track));
    ASSERT_TRUE(map.addPathEntry("FILTER", 1.0, 2.0, 3.0f, 4.0f));
    ASSERT_TRUE(map.addPathPoints("FILTER", track)); // a filled path: they join it
    EXPECT_EQ(map.pointCount("FILTER"), 5u);

    map.pageLoadFinished();
    const auto scripts = map.takeScripts();
    ASSERT_EQ(scripts.size(), 2u);
    EXPECT_EQ(scripts[1], R"js(add_points("FILTER", 1, [[47.0,8.0,0.0,1.0],[47.5,8.5,20.0,0.0],[1.0,2.0,3.0,4.0],)js"
                          R"js([47.0,8.0,0.0,1.0],[47.5,8.5,20.0,0.0]]);)js");
}

TEST(InteractiveMapState, PageFlagsAndErrors)
{
    InteractiveMapState map;
    EXPECT_FALSE(map.mapLoaded());
    EXPECT_FALSE(map.mapCentered());
    EXPECT_FALSE(map.webViewExists());
    map.pageEvent("map_loaded", nlohmann::json::array());
    map.pageEvent("map_centered", nlohmann::json::array());
    EXPECT_TRUE(map.mapLoaded());
    EXPECT_TRUE(map.mapCentered());
    map.clearAll();
    EXPECT_FALSE(map.mapCentered()) << "clearAll clears the centred flag";
    EXPECT_TRUE(map.mapLoaded()) << "the page itself stays loaded";

    map.pageEvent("map_error", nlohmann::json::array({std::string(2000, 'e')}));
    EXPECT_EQ(map.errorText().size(), 500u) << "a page cannot fill the log";
    map.pageEvent("map_error", nlohmann::json::array({"No key"}));
    EXPECT_EQ(map.errorText(), "No key");

    // A new page starts over.
    map.pageLoadStarted();
    EXPECT_FALSE(map.mapLoaded());
    EXPECT_EQ(map.errorText(), "");
}

// The page runs with the map key and the JS bridge: it loads only from a
// chain of folders others cannot change, as plug-ins do.
TEST(InteractiveMapState, ThePageLoadsOnlyWhenItAndTheFoldersAboveItPassTheCodeCheck)
{
    namespace fs = std::filesystem;
    std::string tmpl = (fs::temp_directory_path() / "tl-map-page-XXXXXX").string();
    ASSERT_NE(mkdtemp(tmpl.data()), nullptr);
    const fs::path top = tmpl;
    const fs::path web = top / "data" / "web";
    fs::create_directories(web);
    ::chmod(top.c_str(), 0755);
    ::chmod((top / "data").c_str(), 0755);
    ::chmod(web.c_str(), 0755);
    const fs::path page = web / InteractiveMapState::PAGE_FILE;
    std::ofstream(page) << "<html></html>";
    ::chmod(page.c_str(), 0644);

    struct Case
    {
        const char* name;
        fs::path    changed; // given `mode`, then set back to the one before
        mode_t      mode;
        const char* error;   // "" when the page loads
    };
    const Case cases[] = {
        {"own folders", web, 0755, ""},
        {"page others can write", page, 0666, "The map page is not loaded: the file "},
        {"folder others can write", web, 0777, "The map page is not loaded: its folder "},
        {"folder above others can write", top / "data", 0777, "The map page is not loaded: the folder above it "},
        {"folder above, sticky", top / "data", 01777, ""},
    };
    for (const Case& c : cases)
    {
        struct stat before {};
        ASSERT_EQ(::stat(c.changed.c_str(), &before), 0);
        ::chmod(c.changed.c_str(), c.mode);
        std::string error;
        const fs::path got = InteractiveMapState::checkedPage(web, &error);
        ::chmod(c.changed.c_str(), before.st_mode & 07777);
        if (!*c.error)
            EXPECT_EQ(got, page) << c.name << ": " << error;
        else
        {
            EXPECT_TRUE(got.empty()) << c.name;
            EXPECT_EQ(error.rfind(c.error, 0), 0u) << c.name << ": " << error;
            EXPECT_NE(error.find(c.changed.string()), std::string::npos) << c.name << ": " << error;
        }
    }
    std::string error;
    EXPECT_TRUE(InteractiveMapState::checkedPage(top, &error).empty());
    EXPECT_EQ(error, "The map page is missing: " + (top / InteractiveMapState::PAGE_FILE).string());
    fs::remove_all(top);
}

TEST(InteractiveMapState, PathsFromAnotherThreadWhileFramesTakeScripts)
{
    InteractiveMapState map;
    map.pageLoadStarted();
    map.pageLoadFinished();
    std::thread device([&]() {
        for (int round = 0; round < 200; ++round)
        {
            map.addPath("GNSS1", "GNSS 1", "red");
            for (int i = 0; i < 20; ++i)
                map.addPathEntry("GNSS1", 10.0 + i * 1e-4, 20.0, 0.0f, 0.0f);
            if (round % 3 == 0)
                map.clearAll();
        }
    });
    size_t scripts = 0;
    for (int frame = 0; frame < 2000; ++frame)
        scripts += map.takeScripts(50).size();
    device.join();
    while (!map.takeScripts().empty())
        ++scripts;
    EXPECT_GT(scripts, 0u);
    // The last round (199) was not cleared: one path with its 20 points.
    EXPECT_EQ(map.pathCount(), 1u);
    EXPECT_EQ(map.pointCount("GNSS1"), 20u);
}

TEST(InteractiveMapState, ConfigScriptEscapesTheSettings)
{
    const std::string script = InteractiveMapState::configScript("https://example.invalid/js?a=1&b=</script>", "k\"ey");
    EXPECT_EQ(script, R"(window.tl_map_config = {"key":"k\"ey","scriptAddress":"https://example.invalid/js?a=1&b=\u003C/script>"};)");
}
