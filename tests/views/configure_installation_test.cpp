// The Installation section of the Configure tab in the real application
// under Xvfb, against the emulator: a unit with a reference point, two
// antennas, a speed lever arm and aiding frames 1 and 2 is read; an
// over-long reference point turns its line red in the rendered view, a
// valid one clears it, and Write stores the valid one on the unit.
#include "workspace_fixture.h"

#include "views/configure/configuration.h"
#include "widgets/calibration/installation_page.h"

#include <fstream>
#include <string>
#include <vector>

namespace {

using wstest::json;

class ConfigureInstallation : public wstest::Workspace
{
protected:
    // The GNSS/INS profile with the installation commands as its settings.
    std::vector<std::string> installationUnit()
    {
        std::ifstream in(wstest::sourceFile("tests/emulator/device_profiles/gnss_ins.json"));
        json profile = json::parse(in);
        json descriptors = json::array();
        for (const json& d : profile["descriptors"])
        {
            const std::string text = d.get<std::string>();
            const int set = std::stoi(text.substr(2, 2), nullptr, 16);
            if (set != 0x0C && set != 0x0D && set != 0x7F)
                descriptors.push_back(text);
        }
        for (const char* d : {"0x0D11", "0x0D54", "0x0D56", "0x0D61"})
            descriptors.push_back(d);
        profile["descriptors"] = descriptors;
        const std::string profilePath = dir.file("installation_profile.json");
        std::ofstream(profilePath) << profile.dump();

        // Replies and defaults: rotation 0, antenna offsets 1 m apart, the
        // reference point (selector 1) and speed lever arm at the origin.
        const std::string zeros(24, '0');
        json settings = {{"commands",
                          {{{"set", 0x0D}, {"field", 0x11}, {"reply", 0x81}, {"key_bytes", 0}, {"default", zeros}},
                           {{"set", 0x0D}, {"field", 0x54}, {"reply", 0xD4}, {"key_bytes", 1}, {"default", "00" + zeros}},
                           {{"set", 0x0D}, {"field", 0x56}, {"reply", 0xD6}, {"key_bytes", 0}, {"default", "01" + zeros}},
                           {{"set", 0x0D}, {"field", 0x61}, {"reply", 0xE1}, {"key_bytes", 1}, {"default", "00" + zeros}}}}};
        const std::string settingsPath = dir.file("installation_settings.json");
        std::ofstream(settingsPath) << settings.dump();
        return {"--profile", profilePath, "--settings", settingsPath};
    }

    int redPixels()
    {
        frames(2);
        std::vector<uint8_t> rgba;
        int w = 0, h = 0;
        if (!backend->readPixels(rgba, w, h))
            return -1;
        int n = 0;
        for (size_t i = 0; i + 3 < rgba.size(); i += 4)
            n += std::abs(rgba[i] - 240) <= 12 && rgba[i + 1] <= 12 && rgba[i + 2] <= 12;
        return n;
    }

    void pressTab()
    {
        ImGuiIO& io = ImGui::GetIO();
        io.KeysDown[io.KeyMap[ImGuiKey_Tab]] = true;
        frames(1);
        io.KeysDown[io.KeyMap[ImGuiKey_Tab]] = false;
        frames(1);
    }

    // Types into the focused input and leaves it with Enter.
    void enter(const std::string& text)
    {
        typed = text;
        frames(1);
        enterDown = true;
        frames(1);
        enterDown = false;
        frames(2);
    }
};

TEST_F(ConfigureInstallation, AnOverLongReferencePointIsRedUntilMended)
{
    tltest::Emulator emulator;
    ASSERT_TRUE(emulator.start(tltest::Emulator::Link::Tcp, installationUnit())) << emulator.error();
    // Antenna 2 one metre from antenna 1.
    ASSERT_TRUE(emulator.controlOk({{"cmd", "set_setting"}, {"set", 0x0D}, {"field", 0x54}, {"hex", "02" "3f800000" "00000000" "00000000"}}))
        << emulator.error();
    openTcp("127.0.0.1", emulator.tcpPort());
    ASSERT_TRUE(waitFor([&] { return device(0) && device(0)->isActive() && state->deviceManager().connectedCount() == 1; }))
        << noticeTitles();
    ASSERT_TRUE(clickTab("Configure"));
    auto* configure = tab<View::Configuration>("Configure");
    ASSERT_NE(configure, nullptr);
    ASSERT_TRUE(waitFor([&] { return device(0)->config().configLoaded.load(); }, 15000)) << noticeTitles();

    Widget::SplitViewContent* section = configure->sections().findSection("Installation");
    ASSERT_NE(section, nullptr);
    auto* page = dynamic_cast<Widget::InstallationSection*>(section);
    ASSERT_NE(page, nullptr);
    configure->sections().open(section);
    frames(5);
    EXPECT_EQ(page->aidingFrames.translations.size(), 2u) << "frames 1 and 2";
    EXPECT_EQ(redPixels(), 0);

    // Focus the editors' pane, then tab to the reference point's X: after
    // roll, pitch, yaw and the six antenna inputs.
    auto typeReferencePoint = [&](const char* x, const char* y) {
        ImGuiContext& g = *ImGui::GetCurrentContext();
        ImGuiWindow* pane = nullptr;
        for (ImGuiWindow* w : g.Windows)
            if (w->Active && w->DC.ChildWindows.empty() && std::string(w->Name).find("Config Section Headers") != std::string::npos)
                pane = w;
        ASSERT_NE(pane, nullptr);
        ImGui::FocusWindow(pane);
        for (int i = 0; i < 10; ++i)
            pressTab();
        typed = x;
        frames(1);
        pressTab();
        enter(y);
    };
    typeReferencePoint("8", "8");
    const auto& point = std::any_cast<const norv::commands_filter::RefPointLeverArm&>(
        device(0)->config().entries().at(norv::DescriptorId(norv::commands_filter::RefPointLeverArm::DESCRIPTOR, 0)).value);
    EXPECT_EQ(point.lever_arm_offset[0], 8.0f);
    EXPECT_EQ(point.lever_arm_offset[1], 8.0f);
    backend->saveScreenshot(std::string(TL_BINARY_DIR) + "/views_configure_installation.png");
    EXPECT_GT(redPixels(), 5) << "(8, 8, 0) is over 10 m";
    typeReferencePoint("6", "0");
    EXPECT_EQ(redPixels(), 0);

    ASSERT_TRUE(click("Write"));
    ASSERT_TRUE(waitFor([&] { return noticeSeen("Success", "Write Configuration"); }, 10000)) << noticeTitles();
    json answer;
    ASSERT_TRUE(emulator.controlOk({{"cmd", "get_setting"}, {"set", 0x0D}, {"field", 0x56}}, &answer)) << emulator.error();
    // Selector 1, then X, Y, Z as big-endian float32 metres.
    EXPECT_EQ(answer["hex"], "01" "40c00000" "00000000" "00000000");
}

} // namespace
