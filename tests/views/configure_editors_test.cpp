// Editing settings in the Configure tab of the real application under Xvfb,
// against the emulated GNSS/INS unit over a pseudo-terminal and TCP: the
// unit is read, zero-velocity updates are switched off while their
// threshold reads -1, a GNSS aiding source is picked, and Write sends
// exactly those two settings.
#include "workspace_fixture.h"

#include "views/configure/configuration.h"
#include "views/monitor/monitor_fixture.h"

#include <string>
#include <vector>

namespace {

using wstest::json;

class EditFilter : public wstest::Workspace, public ::testing::WithParamInterface<tltest::Emulator::Link>
{
protected:
    bool reveal(const std::string& key) { return revealInConfigure(key); }

    // Item `i` of `count` in the open combo list.
    void pickListItem(int i, int count)
    {
        ImGuiContext& g = *ImGui::GetCurrentContext();
        ASSERT_FALSE(g.OpenPopupStack.empty());
        ImGuiWindow* list = g.OpenPopupStack.back().Window;
        ASSERT_NE(list, nullptr);
        const float pitch = (list->DC.CursorMaxPos.y - list->DC.CursorStartPos.y + g.Style.ItemSpacing.y) / count;
        clickAt(ImVec2(list->DC.CursorStartPos.x + 20, list->DC.CursorStartPos.y + pitch * (i + 0.5f)));
    }

    std::string stored(tltest::Emulator& emulator, int set, int field)
    {
        json answer;
        EXPECT_TRUE(emulator.controlOk({{"cmd", "get_setting"}, {"set", set}, {"field", field}}, &answer))
            << emulator.error();
        return answer["hex"].is_string() ? answer["hex"].get<std::string>() : std::string("none");
    }
};

} // namespace

TEST_P(EditFilter, ZuptOffAndAGnssSourceAreWrittenAlone)
{
    tltest::Emulator emulator;
    ASSERT_TRUE(emulator.start(GetParam(), monitortest::demoArgs(dir.file("emulator-tx.bin")))) << emulator.error();
    // Zero-velocity updates on, with a threshold the editor calls invalid.
    ASSERT_TRUE(emulator.controlOk({{"cmd", "set_setting"}, {"set", 0x0D}, {"field", 0x1E}, {"hex", "01bf800000"}}))
        << emulator.error();

    if (GetParam() == tltest::Emulator::Link::Tcp)
        openTcp("127.0.0.1", emulator.tcpPort());
    else
        openSerial(emulator.ptyPath());
    ASSERT_TRUE(waitFor([&] { return device(0) && device(0)->isActive() && state->deviceManager().connectedCount() == 1; }))
        << noticeTitles();
    ASSERT_TRUE(clickTab("Configure"));
    auto* configure = tab<View::Configuration>("Configure");
    ASSERT_NE(configure, nullptr);
    ASSERT_TRUE(waitFor([&] { return device(0)->config().configLoaded.load(); }, 15000)) << noticeTitles();
    Widget::toasts().clear();

    Widget::SplitViewContent* filter = configure->sections().findSection("Filter");
    ASSERT_NE(filter, nullptr);
    configure->sections().open(filter);
    frames(3);

    // ZUPT off: the threshold of -1 becomes 0.
    ASSERT_TRUE(reveal("Zero Velocity Update Control/enable"));
    ASSERT_TRUE(click("Zero Velocity Update Control/enable"));
    frames(2);
    // A GNSS aiding source: INT_1, the third of four.
    ASSERT_TRUE(reveal("GNSS Aiding Source Control/source"));
    ASSERT_TRUE(click("GNSS Aiding Source Control/source"));
    frames(2);
    pickListItem(2, 4);
    frames(2);
    if (GetParam() == tltest::Emulator::Link::Tcp)
    {
        ASSERT_TRUE(backend->saveScreenshot(std::string(TL_BINARY_DIR) + "/views_configure_filter.png"));
    }

    ASSERT_TRUE(emulator.controlOk({{"cmd", "clear_command_log"}})) << emulator.error();
    ASSERT_TRUE(click("Write"));
    ASSERT_TRUE(waitFor([&] { return noticeSeen("Success", "Write Configuration"); }, 10000)) << noticeTitles();
    EXPECT_FALSE(device(0)->config().hasChanges()) << noticeTitles();

    // The store: enable 0, threshold 0.0; source 3.
    EXPECT_EQ(stored(emulator, 0x0D, 0x1E), "0000000000");
    EXPECT_EQ(stored(emulator, 0x0D, 0x15), "03");

    // Exactly those two WRITEs of settings.
    static const auto settings = wstest::settingsCommands();
    json log;
    ASSERT_TRUE(emulator.controlOk({{"cmd", "command_log"}}, &log)) << emulator.error();
    std::vector<std::string> writes;
    for (const json& e : log["log"])
    {
        const int set = e[0].get<int>(), field = e[1].get<int>();
        const std::string payload = e[2].get<std::string>();
        if (settings.count({set, field}) && payload.compare(0, 2, "01") == 0)
            writes.push_back(std::to_string(set) + "/" + std::to_string(field) + "/" + payload);
    }
    EXPECT_EQ(writes, (std::vector<std::string>{"13/21/0103", "13/30/010000000000"})) << log.dump();
}

INSTANTIATE_TEST_SUITE_P(Links, EditFilter,
                         ::testing::Values(tltest::Emulator::Link::Pty, tltest::Emulator::Link::Tcp),
                         [](const auto& info) { return info.param == tltest::Emulator::Link::Tcp ? "Tcp" : "Pty"; });

// The tab's own tasks that send or replace the cached settings hold the
// editors while they are queued (no I/O thread runs them here); Save does not.
TEST(ConfigureEditLock, TheTabsCacheTasksHoldTheEditors)
{
    View::Configuration tab;
    Device::NorvDevice device(nullptr, "Unit", "6284-4220", "6284.000123");
    EXPECT_FALSE(tab.cacheTaskBusy(&device));
    using Handle = Device::TaskHandle<>;
    Handle save(Utility::TaskBase::Id(&tab, uint64_t(View::Configuration::SAVE_TASK)), &device);
    ASSERT_TRUE(save.queue([](Device::NorvDevice&) { return norv::CompositeResult(); }));
    EXPECT_FALSE(tab.cacheTaskBusy(&device));
    for (auto number : {View::Configuration::WRITE_TASK, View::Configuration::READ_TASK,
                        View::Configuration::LOAD_TASK, View::Configuration::DEFAULTS_TASK})
    {
        View::Configuration other;
        Handle handle(Utility::TaskBase::Id(&other, uint64_t(number)), &device);
        ASSERT_TRUE(handle.queue([](Device::NorvDevice&) { return norv::CompositeResult(); }));
        EXPECT_TRUE(other.cacheTaskBusy(&device)) << number;
    }
}
