// Setting up SPARTN corrections in the Configure tab of the real application
// under Xvfb, against the emulated unit over a pseudo-terminal: the key, week
// and time of week typed reach the unit's store exactly, and the key's digits
// appear in no log line and no notification.
#include "workspace_fixture.h"

#include "app/application_log.h"
#include "views/configure/configuration.h"
#include "views/monitor/monitor_fixture.h"

#include <cstdio>
#include <string>

namespace {

using wstest::json;

// The fixture reaches fields of a scrolling settings list: typeInto relies on reveal, and reveal
// on headerPane, so a field is scrolled into view before it is clicked and typed into.
class EditSpartn : public wstest::Workspace
{
protected:
    // Matches by substring because ImGui builds a child window's name from its parent's. Windows
    // stay in the context's list after they stop being drawn, hence the Active test; null means
    // the list is not on screen.
    ImGuiWindow* headerPane()
    {
        ImGuiContext& g = *ImGui::GetCurrentContext();
        for (ImGuiWindow* w : g.Windows)
            if (std::string(w->Name).find("Config Section Headers") != std::string::npos && w->Active)
                return w;
        return nullptr;
    }

    // Scrolls the section list until the control is inside it.
    bool reveal(const std::string& key)
    {
        ImVec2 at;
        if (!waitFor([&] { return View::findItem(key, &at); }, 3000))
            return false;
        ImGuiWindow* pane = headerPane();
        if (!pane)
            return false;
        const float middle = (pane->InnerRect.Min.y + pane->InnerRect.Max.y) / 2;
        // The 30 pixel margin also moves a control that sits partly under the pane's edge.
        if (at.y < pane->InnerRect.Min.y + 30 || at.y > pane->InnerRect.Max.y - 30)
        {
            // With a pane from y 100 to 500 the middle is 300; a control at 700 adds 400 to the
            // scroll and lands at 300. The new scroll shows only in later frames, so some must
            // pass before a click uses the position.
            ImGui::SetScrollY(pane, pane->Scroll.y + at.y - middle);
            frames(3);
        }
        return true;
    }

    // A failed ASSERT leaves only this helper: the test is marked failed, but its body goes on
    // with the next field.
    void typeInto(const std::string& key, const std::string& text)
    {
        ASSERT_TRUE(reveal(key)) << key;
        ASSERT_TRUE(click(key)) << key;
        frames(1);
        type(text);
        // Enter is held over two frames and then released over two, so the next field sees a fresh
        // key press.
        enterDown = true;
        frames(2);
        enterDown = false;
        frames(2);
    }
};

} // namespace

TEST_F(EditSpartn, KeyWeekAndTowAreWrittenAndNeverLogged)
{
    std::FILE* logFile = std::tmpfile();
    ASSERT_NE(logFile, nullptr);
    // Installed before the emulator starts, so lines logged while connecting are searched too.
    Application::Log::installSink(5, logFile);

    tltest::Emulator emulator;
    ASSERT_TRUE(emulator.start(tltest::Emulator::Link::Pty, monitortest::demoArgs(dir.file("emulator-tx.bin"))))
        << emulator.error();
    openSerial(emulator.ptyPath());
    ASSERT_TRUE(waitFor([&] { return device(0) && device(0)->isActive() && state->deviceManager().connectedCount() == 1; }))
        << noticeTitles();
    ASSERT_TRUE(clickTab("Configure"));
    auto* configure = tab<View::Configuration>("Configure");
    ASSERT_NE(configure, nullptr);
    ASSERT_TRUE(waitFor([&] { return device(0)->config().configLoaded.load(); }, 15000)) << noticeTitles();

    Widget::SplitViewContent* page = configure->sections().findSection("GNSS");
    ASSERT_NE(page, nullptr);
    configure->sections().open(page);
    frames(3);

    ASSERT_TRUE(reveal("SpartnConfiguration/enable"));
    ASSERT_TRUE(click("SpartnConfiguration/enable"));
    frames(2);
    const std::string key = "1A2B3C4D5E6F708192A3B4C5D6E7F809";
    typeInto("SpartnConfiguration/Current key", key);
    typeInto("SpartnConfiguration/Current week", "2300");
    typeInto("SpartnConfiguration/Current TOW", "345600");

    ASSERT_TRUE(click("Write"));
    ASSERT_TRUE(waitFor([&] { return noticeSeen("Success", "Write Configuration"); }, 10000)) << noticeTitles();

    json answer;
    ASSERT_TRUE(emulator.controlOk({{"cmd", "get_setting"}, {"set", 0x0E}, {"field", 0x20}}, &answer))
        << emulator.error();
    // enable 1, type 0, TOW 345600, week 2300, the key and 16 zero bytes,
    // then the next key's TOW, week and bytes, all zero.
    const std::string expected = "0100" "00054600" "08fc" + std::string("1a2b3c4d5e6f708192a3b4c5d6e7f809") +
                                 std::string(32, '0') + "00000000" "0000" + std::string(64, '0');
    // Checked first because get<std::string>() throws when the value is not a string.
    ASSERT_TRUE(answer["hex"].is_string()) << answer.dump();
    // The numbers are stored high byte first: 345600 is 00054600 and 2300 is 08fc.
    EXPECT_EQ(answer["hex"].get<std::string>(), expected);

    // The log lets go of the file before it is read back and closed below.
    Application::Log::installSink(5, nullptr);
    std::fflush(logFile);
    std::rewind(logFile);
    std::string logged;
    char buffer[4096];
    for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, logFile)) > 0;)
        logged.append(buffer, n);
    std::fclose(logFile);
    // The key is typed in upper case and read back in lower case, so both spellings are searched;
    // its first eight digits also catch a shortened key.
    for (const std::string& digits : {key, std::string("1a2b3c4d5e6f708192a3b4c5d6e7f809"), key.substr(0, 8)})
    {
        EXPECT_EQ(logged.find(digits), std::string::npos) << "log holds key digits";
        EXPECT_EQ(noticeTitles().find(digits), std::string::npos) << "a notification holds key digits";
    }
}
