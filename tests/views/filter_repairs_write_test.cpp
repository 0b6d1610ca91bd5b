// Hidden filter settings repaired by their editors, written to the emulated
// GNSS/INS unit over a pseudo-terminal: a stored initialization whose hidden
// selector and LLH latitude break their limits goes out repaired in one
// WRITE, and the adaptive measurement repairs stay in the cache until edited.
#include "workspace_fixture.h"

#include "views/configure/configuration.h"
#include "views/monitor/monitor_fixture.h"

#include <string>
#include <vector>

namespace {

using wstest::json;
using FilterRepairs = wstest::Workspace;

bool entryMarks(Device::NorvDevice& device, norv::CompositeDescriptor d, bool* changed, bool* valid)
{
    Device::Config::ConfigDataState* state = nullptr;
    if (!device.config().getConfigPointer(d, 0, state))
        return false;
    *changed = state->changed;
    *valid   = state->valid;
    return true;
}

} // namespace

TEST_F(FilterRepairs, HiddenInitializationValuesAreWrittenRepaired)
{
    tltest::Emulator emulator;
    ASSERT_TRUE(emulator.start(tltest::Emulator::Link::Pty, monitortest::demoArgs(dir.file("emulator-tx.bin"))))
        << emulator.error();
    // Frame LLH, source AUTO_POS_VEL, selector 0x18, position (120, 45, 100).
    const std::string zeros3 = "000000000000000000000000";
    ASSERT_TRUE(emulator.controlOk({{"cmd", "set_setting"},
                                    {"set", 0x0D},
                                    {"field", 0x52},
                                    {"hex", "000218" + zeros3 + "42f000004234000042c80000" + zeros3 + "02"}}))
        << emulator.error();
    // Gravity magnitude AUTO with low 5 above high 3.
    ASSERT_TRUE(emulator.controlOk({{"cmd", "set_setting"},
                                    {"set", 0x0D},
                                    {"field", 0x44},
                                    {"hex", "024000000040a00000404000003f8000003f8000003f000000"}}))
        << emulator.error();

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

    // Opening the page marks the initialization (its selector was replaced)
    // and leaves the silently repaired gravity entry unmarked.
    bool changed = false, valid = false;
    ASSERT_TRUE(entryMarks(*device(0), {0x0D, 0x52}, &changed, &valid));
    EXPECT_TRUE(changed);
    EXPECT_TRUE(valid);
    ASSERT_TRUE(entryMarks(*device(0), {0x0D, 0x44}, &changed, &valid));
    EXPECT_FALSE(changed);

    ASSERT_TRUE(emulator.controlOk({{"cmd", "clear_command_log"}})) << emulator.error();
    ASSERT_TRUE(click("Write"));
    ASSERT_TRUE(waitFor([&] { return noticeSeen("Success", "Write Configuration"); }, 10000)) << noticeTitles();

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
    // Selector 0x10, position (0, 45, 100); nothing else.
    EXPECT_EQ(writes, (std::vector<std::string>{"13/82/01000210" + zeros3 + "000000004234000042c80000" + zeros3 +
                                                "02"}))
        << log.dump();
}
