// The Manage tab's device rows under Xvfb, against two emulated units of one
// model and serial: rows of different devices read differently.
#include "workspace_fixture.h"

#include "views/manage/devices.h"
#include "widgets/toolkit/recording_start.h"

namespace {

// Adds nothing to the workspace; it only gives the test below its suite name. The naming rule is
// tested apart from it, with plain TEST, because distinctRowNames needs no running application.
class DeviceRows : public wstest::Workspace
{
};

// A row gets its link on a second line when another row has the same name, the link is known and
// the name does not already contain it. The last case shows that rows are decided one by one: the
// row without a link stays bare while its twin gets "on /dev/ttyUSB1".
TEST(DeviceRowNames, RowsThatShareANameGetTheirLink)
{
    const struct
    {
        const char* what;
        // Parallel lists: entry i of names, links and shown belongs to row i.
        std::vector<std::string> names, links, shown;
    } cases[] = {
        {"two of one name and serial", {"VN (SN 7)", "VN (SN 7)"}, {"/dev/ttyUSB0", "127.0.0.1:5001"},
         {"VN (SN 7)\non /dev/ttyUSB0", "VN (SN 7)\non 127.0.0.1:5001"}},
        {"names that differ", {"VN (SN 7)", "VN (SN 8)"}, {"/dev/ttyUSB0", "/dev/ttyUSB1"}, {"VN (SN 7)", "VN (SN 8)"}},
        {"a name that holds its link", {"Unknown (127.0.0.1:5001)", "Unknown (127.0.0.1:5001)"},
         {"127.0.0.1:5001", "127.0.0.1:5001"}, {"Unknown (127.0.0.1:5001)", "Unknown (127.0.0.1:5001)"}},
        {"one without a link yet", {"VN (SN 7)", "VN (SN 7)"}, {"", "/dev/ttyUSB1"}, {"VN (SN 7)", "VN (SN 7)\non /dev/ttyUSB1"}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(View::Devices::distinctRowNames(c.names, c.links), c.shown) << c.what;
}

// Both emulators run with the same arguments and so report the same name and serial number. That
// leaves the TCP port to tell them apart, and the checks go through the places that name a device
// looking for it.
TEST_F(DeviceRows, TwoUnitsOfOneNameAndSerialReadDifferently)
{
    tltest::Emulator first, second;
    ASSERT_TRUE(first.start(tltest::Emulator::Link::Tcp, wstest::emulatorArgs())) << first.error();
    ASSERT_TRUE(second.start(tltest::Emulator::Link::Tcp, wstest::emulatorArgs())) << second.error();
    // The first unit is connected before the second is opened, so device 0 is the one on the first
    // port; the lookup of the current port further down relies on this.
    openTcp("127.0.0.1", first.tcpPort());
    ASSERT_TRUE(waitFor([&] { return state->deviceManager().connectedCount() == 1; }, 15000)) << noticeTitles();
    openTcp("127.0.0.1", second.tcpPort());
    ASSERT_TRUE(waitFor(
        [&] {
            return state->deviceManager().connectedCount() == 2 && device(1) &&
                   device(1)->displayName() == device(0)->displayName();
        },
        15000))
        << noticeTitles();
    const std::string name = device(0)->displayName();
    ASSERT_EQ(name.find("Unknown"), std::string::npos) << name; // identified: the same name and serial
    frames(3);
    // The link on a line of its own under the name.
    for (uint16_t port : {first.tcpPort(), second.tcpPort()})
        EXPECT_TRUE(TestSupport::textShown("on 127.0.0.1:" + std::to_string(port))) << name << ", port " << port;
    EXPECT_EQ(drawFaults(), "");

    // Recording, each row's glyphs stand clear of its two-line name.
    ASSERT_TRUE(Widget::queueRecordingStart(*device(0), dir.file("first.bin")));
    ASSERT_TRUE(Widget::queueRecordingStart(*device(1), dir.file("second.bin")));
    ASSERT_TRUE(waitFor([&] { return device(0)->isRecording() && device(1)->isRecording(); }, 10000)) << noticeTitles();
    Widget::toasts().clear();
    for (const auto& [width, height] : wstest::WINDOW_SIZES)
    {
        resize(width, height);
        for (const char* row : {"device 0 recording", "device 1 recording"})
        {
            ImVec2 min, max;
            ASSERT_TRUE(waitFor([&] { return View::findItemRect(row, &min, &max); }, 3000)) << row;
            for (const TestSupport::TextRun& r : TestSupport::drawnText(nullptr, false))
                if (!r.icon && r.window.find("Manage_left") != std::string::npos &&
                    (r.text == name || r.text.rfind("on 127.0.0.1:", 0) == 0))
                {
                    // The rectangles overlap when all four comparisons hold; 1 pixel of contact is
                    // allowed. For a glyph from x 300 to 320, text ending at 301 is clear, while
                    // text ending at 302 is not if the heights overlap too.
                    EXPECT_FALSE(r.bounds.min.x < max.x - 1 && r.bounds.max.x > min.x + 1 &&
                                 r.bounds.min.y < max.y - 1 && r.bounds.max.y > min.y + 1)
                        << "\"" << r.text << "\" under the glyph of " << row << " at " << width << "x" << height;
                }
        }
        EXPECT_EQ(drawFaults(), "") << width;
    }
    ASSERT_TRUE(Widget::queueRecordingStop(*device(0)));
    ASSERT_TRUE(Widget::queueRecordingStop(*device(1)));
    ASSERT_TRUE(waitFor([&] { return !device(0)->isRecording() && !device(1)->isRecording(); }, 10000));

    // Everywhere else a device is named: its link with it.
    const auto on = [](uint16_t port) { return " on 127.0.0.1:" + std::to_string(port); };
    for (uint16_t port : {first.tcpPort(), second.tcpPort()})
        EXPECT_TRUE(noticeSeen("Connected", name + on(port) + " connected")) << noticeTitles();
    const uint16_t current = state->deviceManager().getCurrentDevice() == device(0) ? first.tcpPort() : second.tcpPort();
    ASSERT_TRUE(clickTab("Status"));
    EXPECT_TRUE(waitFor([&] { return TestSupport::textShown(name + on(current)); }, 3000)) << "the Status heading";
    ASSERT_TRUE(clickTab("Upgrade"));
    for (uint16_t port : {first.tcpPort(), second.tcpPort()})
        EXPECT_TRUE(waitFor([&] { return TestSupport::textShown(on(port).substr(1)); }, 3000))
            << "the Upgrade row on port " << port;
    EXPECT_EQ(drawFaults(), "");
    // The Current Device picker of each page that has one, closed and open.
    for (const char* page : {"Configure", "Monitor", "Debug"})
    {
        ASSERT_TRUE(openTopTab(page));
        // The current unit's link under the picker; in the open list each
        // entry's under its name.
        EXPECT_TRUE(waitFor([&] { return TestSupport::textShown(on(current).substr(1)); }, 3000)) << page;
        ASSERT_TRUE(click("Current Device"));
        for (uint16_t port : {first.tcpPort(), second.tcpPort()})
            EXPECT_TRUE(waitFor([&] {
                // The current unit's link must be seen twice, under the picker and in the open
                // list, the other's once. Runs that are cut off do not count.
                int seen = 0;
                for (const TestSupport::TextRun& r : TestSupport::drawnText(nullptr, false))
                    seen += r.text == on(port).substr(1) && !r.cut ? 1 : 0;
                return seen >= (port == current ? 2 : 1);
            }, 3000)) << page << ", port " << port;
        // Pictures are taken only when the environment variable names a folder; the checks do not
        // depend on them.
        if (const char* folder = std::getenv("TL_MAIN_ROAD_SHOTS"))
            backend->saveScreenshot(std::string(folder) + "/rows_" + page + ".png");
        ASSERT_TRUE(click("Current Device")); // closes the list
        frames(2);
    }
    // A link that goes down is named in its notice.
    second.stop();
    EXPECT_TRUE(waitFor([&] {
        // Title and port must match in one notice: the "Connected" notice also holds this port,
        // and a lost link without its port could mean either unit.
        for (const auto& m : notices)
            if (m.title == Application::LINK_LOST_TITLE && m.text.find(on(second.tcpPort())) != std::string::npos)
                return true;
        return false;
    }, 15000)) << noticeTitles();
}

} // namespace
