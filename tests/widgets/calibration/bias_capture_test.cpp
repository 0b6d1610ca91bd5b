// The gyroscope bias capture against the emulated device over a
// pseudo-terminal, driven through the panel in headless frames: the bytes
// sent, the extended wait, the reply stored on the frame thread, the
// notification, refusals, and the button's and the pop-up's rules.
#include "app/ui-style/headless_imgui.h"
#include "tests/support/config_entry_access.h"

#include "device/device_fixture.h"
#include "simulations/navmath/peer.h"
#include "widgets/toolkit/item_locator.h"
#include "widgets/calibration/bias_config.h"
#include "widgets/calibration/low_pass_math.h"
#include "click_frames.h"

#include <chrono>
#include <cmath>
#include <cstring>

namespace {

namespace tnv = norv::commands_tnv;
using nlohmann::json;

// Fixture that joins a panel, a device and an emulated peer: a frame draws the panel, the panel
// sends through the device, and the emulator's command log shows what really went over the link.
// Tests touch the panel's fields directly or click it by its recorded item names.
class BiasCapture : public HeadlessImGui
{
protected:
    void SetUp() override
    {
        HeadlessImGui::SetUp();
        View::enableItemLocator(true);
        ASSERT_TRUE(emulator.start(devtest::Link::Pty, {"--demo"})) << emulator.error();
        device = std::make_unique<Device::NorvDevice>(devtest::emulatorConnection(devtest::Link::Pty, emulator));
        ASSERT_TRUE(device->start());
        // What detection would have found, published on the device thread.
        devtest::runTask(*device, this, [](Device::NorvDevice& d) {
            // With these two descriptors published, the snapshot below reports the capture as
            // supported; the features are changed on the device thread and read here only through
            // that snapshot.
            d.features().supportedDescriptors.insert(tnv::GyroBias::DESCRIPTOR);
            d.features().supportedDescriptors.insert(tnv::CaptureGyroBias::DESCRIPTOR);
            d.publishFeatures();
            return norv::CompositeResult();
        });
        auto features = device->featuresSnapshot();
        ASSERT_TRUE(features && features->isSupported(tnv::CaptureGyroBias::DESCRIPTOR));
        // A known non-zero bias plus the changed mark tell the outcomes apart later: a stored
        // reply replaces the value and clears the mark, a refused one leaves both.
        tnv::GyroBias cached;
        cached.bias = {{0.5f, -0.25f, 0.125f}};
        device->config().setConfig(cached);
        gyroState().setChanged(true); // an edit the capture replaces
        // Commands sent while the device started must not be counted, so each test begins with an
        // empty log.
        ASSERT_TRUE(emulator.controlOk({{"cmd", "clear_command_log"}})) << emulator.error();
        app.notifications();
    }
    void TearDown() override
    {
        // The device goes first, while the emulator it talks to is still running.
        device.reset();
        emulator.stop();
        View::enableItemLocator(false);
        HeadlessImGui::TearDown();
    }

    Device::Config::ConfigDataState& gyroState()
    {
        Device::Config::ConfigDataState* state = nullptr;
        tltest::findEntry(device->config(), tnv::GyroBias::DESCRIPTOR, 0, state);
        return *state;
    }
    // Returns a copy, so a value taken before a capture can be compared with one taken after it.
    // The cast throws if the entry holds another type.
    norv::Vector3f cachedBias() { return std::any_cast<tnv::GyroBias>(gyroState().value).bias; }

    void frame()
    {
        newFrame();
        panel.drawMenuPanel(*device);
        endFrame();
    }
    // The position comes from what the views recorded while drawing, so a frame() must have run
    // since the panel last changed. A failed assertion leaves only this helper, not the calling
    // test.
    void clickItem(const char* key)
    {
        ImVec2 at;
        ASSERT_TRUE(View::findItem(key, &at)) << key;
        caltest::clickInFrames(at, [this] { frame(); });
    }
    // Finds the pop-up's button by hovering its bottom strip, then clicks it.
    bool clickPopupButton(const char* label, int index)
    {
        ImGuiContext& g = *ImGui::GetCurrentContext();
        if (g.OpenPopupStack.empty() || !g.OpenPopupStack.back().Window)
            return false;
        ImGuiWindow* w  = g.OpenPopupStack.back().Window;
        // Rebuilds the ID ImGui gives a button drawn under PushID(index): the index is hashed with
        // the window's ID as seed, and the label with that result as seed.
        const ImGuiID id = ImHashStr(label, 0, ImHashData(&index, sizeof(int), w->ID));
        const ImVec2  max(w->Pos.x + w->Size.x, w->Pos.y + w->Size.y);
        // Scans from the bottom right corner up through 80 pixels, in steps of 6 down the side and
        // 12 across, so a button narrower than a step could be skipped.
        for (float y = max.y - 4; y > max.y - 80; y -= 6)
            for (float x = max.x - 4; x > w->Pos.x; x -= 12)
            {
                // ImGui works out the hovered item while the widgets are drawn, so every probe
                // needs a frame of its own before HoveredId is read.
                ImGui::GetIO().MousePos = ImVec2(x, y);
                frame();
                if (g.HoveredId == id)
                {
                    caltest::clickInFrames(ImVec2(x, y), [this] { frame(); });
                    return true;
                }
            }
        return false;
    }
    // Frames until the capture is resolved; its duration in ms.
    double runCapture(double seconds)
    {
        // The frame lets the panel draw with the new duration before the capture starts.
        panel.captureDuration = float(seconds);
        frame();
        const auto start = std::chrono::steady_clock::now();
        panel.startBiasCapture(*device);
        EXPECT_TRUE(panel.capturing);
        devtest::waitFor(
            [&] {
                // The frames are what finish the capture, as the reply is handled on this thread;
                // merely sleeping would never clear the flag. The limit is the averaging time plus
                // 5 s, so 15000 ms for 10 s, and callers check the flag afterwards.
                frame();
                return !panel.capturing;
            },
            int(seconds * 1000) + 5000);
        return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    }
    // Payloads, as hex text, of the logged capture commands in the order sent. A failed query also
    // gives an empty list.
    std::vector<std::string> capturePayloads()
    {
        json answer;
        std::vector<std::string> out;
        if (emulator.controlOk({{"cmd", "command_log"}}, &answer))
            for (const json& e : answer["log"])
                if (e[0] == 0x0C && e[1] == 0x39)
                    out.push_back(e[2].get<std::string>());
        return out;
    }
    int captureNotices()
    {
        int n = 0;
        // Title and text are searched as one string, so a message naming the capture in both
        // counts once.
        for (const Widget::Message& m : app.notifications())
            n += (m.title + m.text).find("Capture Gyroscope Bias") != std::string::npos;
        return n;
    }

    devtest::AppState                   app;
    tltest::Emulator                    emulator;
    std::unique_ptr<Device::NorvDevice> device;
    Widget::GyroBiasConfig              panel;
};

TEST_F(BiasCapture, TenSecondsAreAveragedAndStoredAsTheCachedBias)
{
    panel.captureDuration = 10;
    frame();
    panel.startBiasCapture(*device);
    panel.startBiasCapture(*device); // no second capture while one runs
    EXPECT_EQ(panel.capturePopup.content.text, Widget::BiasCapture::CAPTURING_TEXT);
    EXPECT_TRUE(panel.capturePopup.button1.busy);
    EXPECT_TRUE(panel.capturePopup.button1.disabled && panel.capturePopup.button2.disabled &&
                panel.capturePopup.button3.disabled);
    // The start inside runCapture() is ignored as well, because the capture is still running; the
    // call just draws frames until it ends.
    const double ms = runCapture(10);
    EXPECT_FALSE(panel.capturing);
    // 27 10 once, and the wait outlasted the base time-out by the averaging time.
    EXPECT_EQ(capturePayloads(), std::vector<std::string>{"2710"});
    EXPECT_GE(ms, 10000);
    EXPECT_EQ(captureNotices(), 1);

    // The cached value is the reply, in step with the device.
    const norv::Vector3f bias = cachedBias();
    EXPECT_FALSE(gyroState().hasChanges());
    bool ok = false;
    // Prints seven numbers from the emulator's own sample generator: the three-axis mean as
    // float32, the three true biases, and the noise sigma at index 6.
    const std::string script = std::string("import sys, numpy as np\nsys.path.insert(0, '") + TL_SOURCE_DIR +
        "/tests/emulator')\nimport emulator_demo_imu_bias as m\n"
        "s = np.array(m.samples(10000))\nmean = s.mean(axis=0).astype(np.float32)\n"
        "print(*[float(v) for v in mean], *m.TRUE_BIAS, m.NOISE_SIGMA)\n";
    const auto ref = navmath_test::numbers(navmath_test::run_python(script, "", ok));
    ASSERT_TRUE(ok && ref.size() == 7) << "python3-numpy did not answer";
    for (int i = 0; i < 3; ++i)
    {
        EXPECT_EQ(bias[i], float(ref[i])) << "axis " << i; // same bits as numpy's float32 mean
        // The mean of 10000 samples has a standard error of sigma / 100, so the limit is 0.03
        // sigma.
        EXPECT_LT(std::fabs(bias[i] - ref[3 + i]), 3 * ref[6] / std::sqrt(10000.0)) << "axis " << i;
    }
    std::string stored;
    json answer;
    ASSERT_TRUE(emulator.controlOk({{"cmd", "get_setting"}, {"set", 12}, {"field", 0x38}}, &answer));
    // Three 4-byte floats are 12 bytes, or 24 hex digits.
    EXPECT_EQ(answer["hex"].get<std::string>().size(), 24u);
}

TEST_F(BiasCapture, RefusedOrShortRepliesLeaveTheCacheAlone)
{
    // Refuses one command only, so the second round meets the short reply and not another refusal.
    const json nack  = {{"cmd", "nack"}, {"set", 12}, {"field", 0x39}, {"code", 3}, {"times", 1}};
    const json short_ = {{"cmd", "gyro_capture_short"}, {"on", true}};
    for (const json& rule : {nack, short_})
    {
        const norv::Vector3f before = cachedBias();
        ASSERT_TRUE(emulator.controlOk(rule)) << emulator.error();
        runCapture(1);
        EXPECT_FALSE(panel.capturing);
        const norv::Vector3f after = cachedBias();
        // Compares the bits, so even a rewrite with a nearly equal value would show.
        EXPECT_EQ(std::memcmp(&before, &after, sizeof before), 0) << rule.dump();
        EXPECT_TRUE(gyroState().hasChanges()) << rule.dump();
        EXPECT_EQ(captureNotices(), 1) << rule.dump();
    }
    // 0x03e8 is 1000, the one second in milliseconds with the high byte first. Both rounds appear,
    // since a refused command is logged too.
    EXPECT_EQ(capturePayloads(), (std::vector<std::string>{"03e8", "03e8"}));
}

TEST_F(BiasCapture, TheButtonAsksFirstAndRefusesDurationsOutsideItsLimits)
{
    panel.captureDuration = 2.5f;
    frame();
    clickItem("Capture Gyroscope Bias/Capture Bias");
    // The question shows whole seconds: 2.5 reads as 2.
    EXPECT_NE(panel.capturePopup.content.text.find("unresponsive for 2 seconds"), std::string::npos);
    EXPECT_EQ(panel.capturePopup.button1.label.text, "Run");
    EXPECT_FALSE(panel.capturePopup.button1.closePopupOnClick);
    EXPECT_EQ(ImGui::GetCurrentContext()->OpenPopupStack.Size, 1);
    // "Cancel" closes the question and sends nothing.
    ASSERT_TRUE(clickPopupButton("Cancel", 1));
    // One more frame lets the closing take effect before the stack is read.
    frame();
    EXPECT_EQ(ImGui::GetCurrentContext()->OpenPopupStack.Size, 0);
    EXPECT_FALSE(panel.capturing);
    EXPECT_TRUE(capturePayloads().empty());

    for (float outside : {0.5f, 31.0f})
    {
        // The emptied text is the marker: asking the question would fill it again, so text still
        // empty after the click means that the button did nothing.
        panel.capturePopup.content.text.clear();
        panel.captureDuration = outside;
        frame();
        clickItem("Capture Gyroscope Bias/Capture Bias");
        EXPECT_TRUE(panel.capturePopup.content.text.empty()) << outside;
    }
    EXPECT_TRUE(capturePayloads().empty());
}

} // namespace
