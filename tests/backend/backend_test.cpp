// The backend in this process under Xvfb: loading screen, main window with
// its tab bar, a toast and the preferences window, read back as pixels.
#include "backend/backend.h"
#include "app/state.h"
#include "app/ui-style/colors.h"
#include "app/view_tab.h"
#include "widgets/toolkit/preferences_window.h"
#include "widgets/toolkit/toasts.h"
#include "widgets/web/web_engine.h"
#include "support/temp_dir.h"
#include "support/window_driver.h"

#include <gio/gio.h>
#include <gtest/gtest.h>
#include <imgui.h>
#include <sys/stat.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <thread>
#include <vector>

namespace {

struct Rgb
{
    int r, g, b;
};

Rgb rgbOf(const ImVec4& c)
{
    return {static_cast<int>(c.x * 255.0f + 0.5f), static_cast<int>(c.y * 255.0f + 0.5f),
        static_cast<int>(c.z * 255.0f + 0.5f)};
}

struct Image
{
    std::vector<uint8_t> rgba;
    int width = 0;
    int height = 0;

    Rgb at(int x, int y) const
    {
        const uint8_t* p = &rgba[(static_cast<size_t>(y) * width + x) * 4];
        return {p[0], p[1], p[2]};
    }
    // Pixels within +-2 of a colour inside a rectangle.
    int count(const ImVec4& colour, int x0, int y0, int x1, int y1) const
    {
        const Rgb want = rgbOf(colour);
        int n = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x)
            {
                const Rgb p = at(x, y);
                if (std::abs(p.r - want.r) <= 2 && std::abs(p.g - want.g) <= 2 && std::abs(p.b - want.b) <= 2)
                    ++n;
            }
        return n;
    }
};

bool near(Rgb a, const ImVec4& colour)
{
    const Rgb b = rgbOf(colour);
    return std::abs(a.r - b.r) <= 2 && std::abs(a.g - b.g) <= 2 && std::abs(a.b - b.b) <= 2;
}

struct TestTab : View::ViewTab
{
    const char* name() const override { return "Manage"; }
    void draw() override
    {
        ++draws;
        ImGui::TextUnformatted("Device list");
    }
    int draws = 0;
};

class BackendTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        if (!std::getenv("DISPLAY"))
            GTEST_SKIP() << "no display (run under xvfb-run)";
        m_home = m_dir.path();
        const char* old = std::getenv("HOME");
        m_oldHome = old ? old : "";
        setenv("HOME", m_home.c_str(), 1);
        m_state = new Application::State(m_home / "settings.json");
        g_application_state = m_state;
    }

    void TearDown() override
    {
        Utility::FileSystem::setProgramDirectory({});
        if (!m_state)
            return;
        g_application_state = nullptr;
        delete m_state;
        setenv("HOME", m_oldHome.c_str(), 1);
    }

    Image grab(Backend::GlfwBackend& backend)
    {
        Image image;
        EXPECT_TRUE(backend.readPixels(image.rgba, image.width, image.height));
        return image;
    }

    tltest::TempDir       m_dir;
    std::filesystem::path m_home;
    std::string m_oldHome;
    Application::State* m_state = nullptr;
};

TEST_F(BackendTest, LoadingScreenThenMainWindowWithTabsToastAndPreferences)
{
    static TestTab* tab = nullptr;
    View::registerTabFactory([]() {
        auto t = std::make_unique<TestTab>();
        tab = t.get();
        return t;
    });

    // The shipped plug-ins load through the program's own step; their tabs follow the built-in one.
    TestSupport::useShippedProgramDirectory();
    Backend::Options options;
    options.redirectLogs = false;
    options.useSettings = false;
    Backend::GlfwBackend backend(options);
    std::string error;
    ASSERT_TRUE(backend.init(&error)) << error;
    backend.captureFrames(true);

    // A slow step keeps the loading screen up for a few frames.
    backend.extraSteps.push_back({"Reading descriptors", [](std::string&) {
                                      std::this_thread::sleep_for(std::chrono::milliseconds(300));
                                      return true;
                                  }});
    EXPECT_FALSE(Widget::WebEngineState::engineStarted());
    EXPECT_TRUE(backend.loadAssets(backend.defaultAssetSteps()));
    // Behind the loading screen, so that no frame that first shows a map pays for it.
    EXPECT_TRUE(Widget::WebEngineState::engineStarted());
    ASSERT_NE(tab, nullptr);
    ASSERT_TRUE(TestSupport::shippedPluginsLoaded(&error)) << error;
    ASSERT_EQ(m_state->tabs().size(), 1u + m_state->plugins().size());
    ASSERT_EQ(m_state->tabs().at(0), tab);
    {
        Image loading = grab(backend);
        ASSERT_EQ(loading.width, 1280);
        ASSERT_EQ(loading.height, 720);
        // Dark blue screen with the progress bar in light blue.
        EXPECT_TRUE(near(loading.at(20, 20), DARK_BLUE));
        EXPECT_GT(loading.count(LIGHT_BLUE, 300, 250, 980, 450), 500);
        ASSERT_TRUE(backend.saveScreenshot(std::string(TL_BINARY_DIR) + "/backend_loading.png"));
    }

    Application::addNotification(Widget::Message(Widget::Message::Success, "Saved", "Settings written", 30.0f));
    Widget::preferencesState().openWindow();
    for (int i = 0; i < 4; ++i)
        ASSERT_TRUE(backend.frame());
    EXPECT_GE(tab->draws, 1);
    EXPECT_TRUE(tab->isOpen());

    const std::string png = std::string(TL_BINARY_DIR) + "/backend_main_window.png";
    ASSERT_TRUE(backend.saveScreenshot(png));
    EXPECT_GT(std::filesystem::file_size(png), 1000u);
    Image main = grab(backend);
    // Top band, plain background below it.
    EXPECT_TRUE(near(main.at(200, 10), DARK_BLUE));
    EXPECT_TRUE(near(main.at(640, 600), LIGHT_GREY));
    // The selected tab of the tab bar (light blue) under the band.
    EXPECT_GT(main.count(LIGHT_BLUE, 0, 40, 300, 90), 200);
    // The toast: a green border in the bottom-right corner.
    EXPECT_GT(main.count(GREEN, 880, 520, 1280, 720), 300);
    // The preferences window: its title bar and Save button in the middle.
    EXPECT_GT(main.count(DARK_BLUE, 400, 150, 880, 570), 2000);

    // Closing the preferences and letting the toast run out clears both.
    Widget::preferencesState().open = false;
    Widget::toasts().clear();
    ASSERT_TRUE(backend.frame());
    ASSERT_TRUE(backend.frame());
    Image after = grab(backend);
    EXPECT_EQ(after.count(GREEN, 880, 520, 1280, 720), 0);
    EXPECT_LT(after.count(DARK_BLUE, 400, 150, 880, 570), 50);

    backend.requestClose();
    EXPECT_FALSE(backend.frame());
    backend.shutdown();
    EXPECT_FALSE(backend.initialised());
}

// Without a session bus each look-up forks the whole program to try starting
// one (a stall that grows with the memory in use); a fake dbus-launch counts
// the tries. Settled once, no look-up after it tries again.
TEST(SessionBus, NoBusIsLookedForOnceAndAFoundOneIsKept)
{
    tltest::TempDir dir;
    ASSERT_TRUE(dir.ok());
    const std::string tries = dir.file("tries");
    const std::string fake = dir.file("dbus-launch");
    {
        std::ofstream script(fake);
        script << "#!/bin/sh\necho try >> '" << tries << "'\nexit 1\n";
    }
    ASSERT_EQ(::chmod(fake.c_str(), 0755), 0);
    auto count = [&] {
        std::ifstream in(tries);
        int n = 0;
        for (std::string line; std::getline(in, line);)
            ++n;
        return n;
    };

    struct Restore
    {
        std::vector<std::pair<std::string, std::optional<std::string>>> saved;
        Restore()
        {
            for (const char* name : {"DBUS_SESSION_BUS_ADDRESS", "PATH", "XDG_RUNTIME_DIR", "DISPLAY"})
            {
                const char* value = std::getenv(name);
                saved.emplace_back(name, value ? std::optional<std::string>(value) : std::nullopt);
            }
        }
        ~Restore()
        {
            for (const auto& [name, value] : saved)
            {
                if (value)
                    setenv(name.c_str(), value->c_str(), 1);
                else
                    unsetenv(name.c_str());
            }
        }
    } restore;
    unsetenv("DBUS_SESSION_BUS_ADDRESS");
    setenv("PATH", dir.path().c_str(), 1);
    setenv("XDG_RUNTIME_DIR", dir.path().c_str(), 1); // no "bus" in it
    if (!std::getenv("DISPLAY"))
        setenv("DISPLAY", ":0", 1); // autolaunching wants one

    Backend::settleSessionBus();
    EXPECT_EQ(count(), 1) << "the look-up itself tries once";
    const char* settled = std::getenv("DBUS_SESSION_BUS_ADDRESS");
    ASSERT_NE(settled, nullptr);
    EXPECT_STREQ(settled, "disabled:");
    for (int i = 0; i < 3; ++i)
    {
        GError* error = nullptr;
        GDBusConnection* bus = g_bus_get_sync(G_BUS_TYPE_SESSION, nullptr, &error);
        EXPECT_EQ(bus, nullptr);
        EXPECT_NE(error, nullptr);
        if (bus)
            g_object_unref(bus);
        if (error)
            g_error_free(error);
    }
    EXPECT_EQ(count(), 1) << "a look-up after settling tried to start a bus";

    // A bus the session names is left as it is.
    setenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/run/user/1000/bus", 1);
    Backend::settleSessionBus();
    EXPECT_STREQ(std::getenv("DBUS_SESSION_BUS_ADDRESS"), "unix:path=/run/user/1000/bus");
    EXPECT_EQ(count(), 1);
}

} // namespace
