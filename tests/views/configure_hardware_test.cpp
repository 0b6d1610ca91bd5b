// The Hardware page of the real application under Xvfb, against an emulated
// GNSS/INS unit of the model with per-port protocol parsers, over a
// pseudo-terminal: a port the host is not on is set to 921600 baud and UART 1
// is told to send NMEA; Write stores both and the link still answers.
#include "configure_fixture.h"

#include "protocol/generated/commands_base.h"
#include "views/configure/configuration.h"

#include <fstream>
#include <string>

// The folder's test files compile as one unit: this file's names stay its own.
namespace configure_hardware_test {

namespace {

using wstest::json;

// Model 6292 with its three UART ports; the host is on port 1.
const char* const PROFILE = R"({
  "name": "zr7_gnss_ins",
  "device_info": {"firmware": 2010, "model_name": "TNV-ZR7-GNSS/INS", "model_number": "6292-4220",
                  "serial_number": "6292.000123", "lot_number": "LOT-7", "options": ""},
  "descriptors": ["0x0101", "0x0102", "0x0103", "0x0104", "0x0106", "0x0107", "0x0109", "0x7F02"],
  "comm_ports": [1, 17, 18, 19],
  "link_port": 1
})";

// Interface control per port: port u8, incoming u32, outgoing u32.
const char* const SETTINGS = R"({"commands": [
  {"set": 127, "field": 2, "reply": 130, "key_bytes": 1, "default": "000000000000000000"}
]})";

class ConfigureHardware : public wstest::ConfigurePage
{
};

TEST_F(ConfigureHardware, APortSpeedAndAnNmeaOutputAreWritten)
{
    tltest::Emulator emulator;
    ASSERT_TRUE(emulator.start(tltest::Emulator::Link::Pty, {"--profile", write("zr7.json", PROFILE), "--settings",
                                                             write("zr7-settings.json", SETTINGS)}))
        << emulator.error();
    ASSERT_NE(openPage(emulator, tltest::Emulator::Link::Pty, "Hardware"), nullptr);
    // The page has nothing to preview: the pane says where its settings are edited, whole.
    const auto shownText = [] {
        std::string all; // its lines one after another: the note wraps to the pane
        for (const TestSupport::TextRun& r : TestSupport::drawnText(nullptr, false))
            all += r.text + " ";
        return all;
    };
    EXPECT_TRUE(waitFor([&] { return TestSupport::textShown("Hardware has no preview:"); }, 3000)) << shownText();
    EXPECT_NE(shownText().find("its settings are edited in the list on the left."), std::string::npos) << shownText();
    EXPECT_EQ(drawFaults(), "");
    // The list it points to: the page's settings, left of the note.
    ImGuiWindow* list = headerPane("Config Section Headers");
    ASSERT_NE(list, nullptr);
    EXPECT_LE(list->Rect().Max.x, wrappedTextLeft("Hardware has no preview: its settings are edited in the list on the left."));
    ImVec2 min, max;
    ASSERT_TRUE(View::findItemRect("Comm Port Speed/UART 2", &min, &max));
    EXPECT_TRUE(min.x >= list->Rect().Min.x && max.x <= list->Rect().Max.x) << "a setting of the page is in that list";

    // UART 2 (the host is on the main port): six rates, 921600 last.
    ASSERT_TRUE(reveal("Comm Port Speed/UART 2"));
    ASSERT_TRUE(click("Comm Port Speed/UART 2"));
    frames(2);
    pickListItem(5, 6);
    frames(2);
    ASSERT_TRUE(reveal("Interface Control/Output/UART 1/NMEA"));
    ASSERT_TRUE(click("Interface Control/Output/UART 1/NMEA"));
    frames(2);
    ASSERT_TRUE(backend->saveScreenshot(std::string(TL_BINARY_DIR) + "/views_configure_hardware.png"));

    ASSERT_TRUE(click("Write"));
    ASSERT_TRUE(waitFor([&] { return noticeSeen("Success", "Write Configuration"); }, 10000)) << noticeTitles();
    EXPECT_FALSE(device(0)->config().hasChanges());

    json answer;
    ASSERT_TRUE(emulator.controlOk({{"cmd", "profile_state"}}, &answer)) << emulator.error();
    EXPECT_EQ(answer["bauds"]["18"], 921600) << answer.dump();
    EXPECT_EQ(answer["bauds"]["1"], 115200) << answer.dump();
    ASSERT_TRUE(emulator.controlOk({{"cmd", "get_setting"}, {"set", 0x7F}, {"field", 0x02}, {"key", "11"}}, &answer))
        << emulator.error();
    // UART 1: nothing in, NMEA (0x100) out.
    EXPECT_EQ(answer["hex"], "110000000000000100") << answer.dump();

    // The link still answers.
    Device::TaskHandle<> ping(Utility::TaskBase::Id(this, 1), device(0));
    ASSERT_TRUE(ping.queue([](Device::NorvDevice& d) { return norv::CompositeResult(norv::commands_base::ping(d)); }));
    ASSERT_TRUE(waitFor([&] { return ping.resolveIfComplete(); }, 5000));
    ASSERT_EQ(ping.task()->result.size(), 1u);
    EXPECT_TRUE(ping.task()->result.front().isAck());
}

} // namespace

} // namespace configure_hardware_test
