// The GPIO page of the real application under Xvfb, against an emulated
// GNSS/INS unit with four user pins, over a pseudo-terminal: the diagram
// shows pin 1 chosen (green on screen); pin 3 is set to encoder channel A and
// the PPS source to GPIO in the diagram; Write stores both on the device.
#include "configure_fixture.h"

#include "widgets/config/gpio_config.h"

#include <string>
#include <vector>

namespace {

using wstest::json;

// Model 6292: four user pins on the main connector.
const char* const PROFILE = R"({
  "name": "zr7_gnss_ins",
  "device_info": {"firmware": 2010, "model_name": "TNV-ZR7-GNSS/INS", "model_number": "6292-4220",
                  "serial_number": "6292.000124", "lot_number": "LOT-7", "options": ""},
  "descriptors": ["0x0101", "0x0102", "0x0103", "0x0104", "0x0106", "0x0107", "0x0109",
                  "0x0C28", "0x0C41", "0x0C43"],
  "comm_ports": [1, 17, 18, 19],
  "link_port": 1
})";

// PPS source: receiver 1. Pins: unused (the key byte is replaced by the pin).
// Odometer: quadrature, 1000 pulses/m, 0.01 m.
const char* const SETTINGS = R"({"commands": [
  {"set": 12, "field": 40, "reply": 168, "key_bytes": 0, "default": "01"},
  {"set": 12, "field": 65, "reply": 193, "key_bytes": 1, "default": "00000000"},
  {"set": 12, "field": 67, "reply": 195, "key_bytes": 0, "default": "02447a00003c23d70a"}
]})";

class ConfigureGpio : public wstest::ConfigurePage
{
protected:
    // Screen position of a diagram element's centre, from where the pin
    // chooser was drawn.
    bool onScreen(Widget::GpioConfig& page, const char* key, ImVec2* at)
    {
        ImVec2 chooser;
        const auto* area = page.diagram.first("select-pin");
        const auto* element = page.diagram.first(key);
        if (!area || !element || !View::findItem("GPIO Diagram/select-pin", &chooser))
            return false;
        const ImVec2 origin(chooser.x - (area->boxMin.x + area->boxMax.x) / 2,
                            chooser.y - (area->boxMin.y + area->boxMax.y) / 2);
        *at = ImVec2(origin.x + (element->boxMin.x + element->boxMax.x) / 2,
                     origin.y + (element->boxMin.y + element->boxMax.y) / 2);
        return true;
    }
};

TEST_F(ConfigureGpio, PinThreeAsEncoderAAndThePpsSourceAreWritten)
{
    tltest::Emulator emulator;
    ASSERT_TRUE(emulator.start(tltest::Emulator::Link::Pty, {"--profile", write("zr7.json", PROFILE), "--settings",
                                                             write("zr7-settings.json", SETTINGS)}))
        << emulator.error();
    View::Configuration* configure = openPage(emulator, tltest::Emulator::Link::Pty, "GPIO");
    ASSERT_NE(configure, nullptr);
    auto* page = dynamic_cast<Widget::GpioConfig*>(configure->sections().findSection("GPIO"));
    ASSERT_NE(page, nullptr);
    ASSERT_TRUE(waitFor([&] { ImVec2 at; return View::findItem("GPIO Diagram/select-feature-odom", &at); }, 5000));
    frames(2);

    // Pin 1 is the one shown: green on screen.
    ImVec2 pin1;
    ASSERT_TRUE(onScreen(*page, "pin1", &pin1));
    std::vector<uint8_t> rgba;
    int width = 0, height = 0;
    ASSERT_TRUE(backend->readPixels(rgba, width, height));
    const int x = int(pin1.x), y = int(pin1.y);
    ASSERT_TRUE(x >= 0 && y >= 0 && x < width && y < height) << x << ", " << y;
    const uint8_t* px = &rgba[(size_t(y) * size_t(width) + size_t(x)) * 4];
    EXPECT_LT(px[0], 40);
    EXPECT_GT(px[1], 170);
    EXPECT_LT(px[2], 40);
    ASSERT_TRUE(backend->saveScreenshot(std::string(TL_BINARY_DIR) + "/views_configure_gpio.png"));

    ASSERT_TRUE(click("GPIO Diagram/select-pin"));
    frames(2);
    pickListItem(2, 4);
    frames(2);
    ASSERT_EQ(page->selectedPin, 3u);
    ASSERT_TRUE(click("GPIO Diagram/select-feature-odom"));
    ASSERT_TRUE(click("GPIO Diagram/select-behavior-odom-a"));
    ASSERT_TRUE(click("GPIO Diagram/select-pps-3"));
    frames(2);

    ASSERT_TRUE(click("Write"));
    ASSERT_TRUE(waitFor([&] { return noticeSeen("Success", "Write Configuration"); }, 10000)) << noticeTitles();
    EXPECT_FALSE(device(0)->config().hasChanges());

    json answer;
    // Pin 3: feature ENCODER, behaviour A, no pin mode.
    ASSERT_TRUE(emulator.controlOk({{"cmd", "get_setting"}, {"set", 0x0C}, {"field", 0x41}, {"key", "03"}}, &answer))
        << emulator.error();
    EXPECT_EQ(answer["hex"], "03030100") << answer.dump();
    // PPS source GPIO.
    ASSERT_TRUE(emulator.controlOk({{"cmd", "get_setting"}, {"set", 0x0C}, {"field", 0x28}}, &answer))
        << emulator.error();
    EXPECT_EQ(answer["hex"], "03") << answer.dump();
    // Nothing else was sent for the other pins.
    ASSERT_TRUE(emulator.controlOk({{"cmd", "get_setting"}, {"set", 0x0C}, {"field", 0x41}, {"key", "01"}}, &answer))
        << emulator.error();
    EXPECT_TRUE(answer["hex"].is_null()) << answer.dump();
}

} // namespace
