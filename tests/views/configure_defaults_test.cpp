// Configure's "Defaults" discards the settings the device runs with: it asks
// first, naming the device, and the device receives the reset only once the
// question is answered "Reset"; Cancel sends nothing.
#include "configure_fixture.h"

#include "views/configure/configuration.h"
#include "views/monitor/monitor_fixture.h"

#include <imgui_internal.h>

#include <string>

namespace {

using wstest::json;

class DefaultsQuestion : public wstest::ConfigurePage
{
protected:
    // The resets (0x0C/0x30 with selector 5) in the emulator's command log.
    int resetsReceived(tltest::Emulator& emulator)
    {
        json log;
        EXPECT_TRUE(emulator.controlOk({{"cmd", "command_log"}}, &log)) << emulator.error();
        int n = 0;
        for (const json& entry : log["log"])
            n += entry[0] == 0x0C && entry[1] == 0x30 && entry[2] == "05";
        return n;
    }

    bool questionOpen(View::Configuration& configure)
    {
        const std::string id = configure.defaultsPopup().popupId();
        for (const ImGuiPopupData& p : ImGui::GetCurrentContext()->OpenPopupStack)
            if (p.Window && std::string(p.Window->Name).rfind(id, 0) == 0)
                return true;
        return false;
    }
};

TEST_F(DefaultsQuestion, AsksNamingTheDeviceAndResetsOnlyWhenConfirmed)
{
    tltest::Emulator emulator;
    ASSERT_TRUE(emulator.start(tltest::Emulator::Link::Tcp, monitortest::demoArgs(dir.file("emulator-tx.bin"))))
        << emulator.error();
    View::Configuration* configure = openPage(emulator, tltest::Emulator::Link::Tcp, "Hardware");
    ASSERT_NE(configure, nullptr);
    ASSERT_TRUE(emulator.controlOk({{"cmd", "clear_command_log"}})) << emulator.error();
    const std::string name = device(0)->displayName();

    // Cancel: the question goes and the device received nothing.
    ASSERT_TRUE(click("Defaults"));
    ASSERT_TRUE(waitFor([&] { return questionOpen(*configure); }, 2000));
    frames(3); // a pop-up is laid out unseen first
    const std::string asked = "Reset every setting of " + name + " to its default?";
    EXPECT_EQ(View::Configuration::defaultsQuestion(name).rfind(asked, 0), 0u);
    EXPECT_EQ(wrappedTextMissing(asked), "");
    EXPECT_EQ(drawFaults(), "");
    ASSERT_TRUE(click("Reset Configuration/Cancel"));
    EXPECT_TRUE(waitFor([&] { return !questionOpen(*configure); }, 2000));
    frames(30);
    EXPECT_EQ(resetsReceived(emulator), 0);
    for (const Widget::Message& m : notices)
        EXPECT_EQ(m.text.find("Reset Configuration"), std::string::npos) << m.title;

    // Reset: one reset received, the settings read back, the notice.
    ASSERT_TRUE(click("Defaults"));
    ASSERT_TRUE(waitFor([&] { return questionOpen(*configure); }, 2000));
    frames(3);
    ASSERT_TRUE(click("Reset Configuration/Reset"));
    ASSERT_TRUE(waitFor([&] { return noticeSeen("Success", "Reset Configuration"); }, 10000)) << noticeTitles();
    EXPECT_FALSE(questionOpen(*configure));
    EXPECT_EQ(resetsReceived(emulator), 1);
    EXPECT_TRUE(device(0)->config().needsSave.load());

    // The question stands for the device it names: a link that drops takes it away.
    ASSERT_TRUE(click("Defaults"));
    ASSERT_TRUE(waitFor([&] { return questionOpen(*configure); }, 2000));
    emulator.stop();
    EXPECT_TRUE(waitFor([&] { return !questionOpen(*configure); }, 10000));
}

} // namespace
