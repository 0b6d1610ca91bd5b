// The bias and low-pass panels, headless: units, the marks edits leave and
// drawing does not, the automatic cutoff, recalculation only on change, the
// legacy command, which page shows which panel, and a change of device.
#include "app/ui-style/headless_imgui.h"

#include "device/norv_device.h"
#include "protocol/generated/commands_tnv.h"
#include "widgets/toolkit/item_locator.h"
#include "widgets/config/cached_entries.h"
#include "widgets/calibration/bias_config.h"
#include "widgets/calibration/low_pass_filter.h"
#include "widgets/config/config_pages.h"
#include "widgets/plot/plot.h"
#include "click_frames.h"
#include "support/draw_check.h"

#include <cstring>
#include <functional>
#include <thread>

// The folder's test files compile as one unit: this file's names stay its own.
namespace panels_test {

namespace {

namespace tnv = norv::commands_tnv;
using norv::CompositeDescriptor;

// Builds a device with a null connection, whose features and settings come only from the test.
// `supported` decides which panels find their command, and `rates` maps a descriptor set to its
// base rate in Hz: 0x80 at 1000 allows an automatic cutoff of up to 500. The features are
// published after both have been filled in, and `configLoaded` is set because the low-pass panel
// builds no filters without it.
std::unique_ptr<Device::NorvDevice> makeDevice(const std::vector<CompositeDescriptor>& supported,
                                               std::map<uint8_t, uint16_t> rates = {{0x80, 1000}, {0x82, 500}})
{
    auto device = std::make_unique<Device::NorvDevice>(nullptr, "Unit", "6284-4220", "6284.000123");
    for (CompositeDescriptor d : supported)
        device->features().supportedDescriptors.insert(d);
    device->features().baseRates = std::move(rates);
    device->publishFeatures();
    device->config().configLoaded = true;
    return device;
}

using cachetest::cached;
using cachetest::entry;

// The tests cache the result under an index with the set in the high byte and the field in the low
// one, so 0x80 and 0x04 go under 0x8004. With `manual` false the panel works out the frequency and
// the value given here is only a starting point.
tnv::LowpassFilter lowPass(uint8_t set, uint8_t field, bool manual, float frequency)
{
    tnv::LowpassFilter f;
    f.desc_set   = set;
    f.field_desc = field;
    f.enable     = true;
    f.manual     = manual;
    f.frequency  = frequency;
    return f;
}

// A fixture that draws panels without a window. The item locator records where items were drawn,
// so a test draws a frame, looks an item up by its key, and sends mouse and keyboard input to that
// position in further frames.
class Panels : public HeadlessImGui
{
protected:
    void SetUp() override
    {
        HeadlessImGui::SetUp();
        View::enableItemLocator(true);
        caltest::mapTypingKeys();
    }
    void TearDown() override
    {
        // The locator is switched on for the whole process and not for one fixture, so it is
        // switched off again before the context goes.
        View::enableItemLocator(false);
        HeadlessImGui::TearDown();
    }
    void frame(const std::function<void()>& draw)
    {
        newFrame();
        draw();
        endFrame();
    }
    // Clicks the item, types `text` over its value and presses Enter.
    void type(const char* key, const std::string& text, const std::function<void()>& draw)
    {
        ImVec2 at;
        // The position comes from an earlier frame, so the item must have been drawn at least
        // once. A failed assertion leaves only this helper; the calling test carries on.
        ASSERT_TRUE(View::findItem(key, &at)) << key;
        caltest::typeInFrames(at, text, [&] { frame(draw); });
    }
};

TEST_F(Panels, BiasesAreEditedInGAndRadiansPerSecondAndOnlyEditsMark)
{
    auto device = makeDevice({tnv::AccelBias::DESCRIPTOR, tnv::GyroBias::DESCRIPTOR});
    tnv::AccelBias accel;
    accel.bias = {{0.0123f, 0.0f, -0.0123f}};
    device->config().setConfig(accel);
    device->config().setConfig(tnv::GyroBias{});
    Widget::AccelBiasConfig accelPanel;
    Widget::GyroBiasConfig  gyroPanel;
    auto draw = [&] {
        accelPanel.drawMenuPanel(*device);
        gyroPanel.drawMenuPanel(*device);
    };
    EXPECT_EQ(accelPanel.inputs[0].unitText(), "g");
    EXPECT_EQ(gyroPanel.inputs[2].unitText(), "rad/s");
    // Several frames without input: a panel that wrote its converted value back while drawing
    // would mark the setting as changed here.
    for (int i = 0; i < 5; ++i)
        frame(draw);
    EXPECT_FALSE(entry(*device, tnv::AccelBias::DESCRIPTOR).hasChanges());
    EXPECT_FALSE(entry(*device, tnv::GyroBias::DESCRIPTOR).hasChanges());

    // Typed numbers are g and rad/s.
    type("Gyro Bias/inputs", "0.5", draw);
    // The typed value lands in the second of the three inputs, which is why index 1 changes.
    EXPECT_EQ(cached<tnv::GyroBias>(*device).bias[1], 0.5f);
    EXPECT_TRUE(entry(*device, tnv::GyroBias::DESCRIPTOR).hasChanges());
    EXPECT_FALSE(entry(*device, tnv::AccelBias::DESCRIPTOR).hasChanges());

    // 100 committed edits of y carry x and z through the unit conversion each time.
    const tnv::AccelBias before = cached<tnv::AccelBias>(*device);
    // The two values alternate so that each pass is a real change and not a repeat. The last pass
    // has i = 99, which is odd, so y ends at 0.0123.
    for (int i = 0; i < 100; ++i)
        type("Accel Bias/inputs", i % 2 ? "0.0123" : "0.0124", draw);
    const tnv::AccelBias& after = cached<tnv::AccelBias>(*device);
    EXPECT_EQ(after.bias[1], 0.0123f);
    // The bytes are compared because the neighbours must not move at all. A rounding error of one
    // bit per edit could add up over 100 edits and still pass a tolerance.
    EXPECT_EQ(std::memcmp(&before.bias[0], &after.bias[0], sizeof(float)), 0);
    EXPECT_EQ(std::memcmp(&before.bias[2], &after.bias[2], sizeof(float)), 0);
    EXPECT_TRUE(entry(*device, tnv::AccelBias::DESCRIPTOR).hasChanges());
}

TEST_F(Panels, AutomaticCutoffFollowsTheOutputRateWithoutMarking)
{
    auto device = makeDevice({tnv::LowpassFilter::DESCRIPTOR, tnv::MessageFormat::DESCRIPTOR});
    tnv::MessageFormat format;
    format.desc_set        = 0x80;
    format.num_descriptors = 1;
    // Field 0x04 is sent at every tenth sample, 1000 / 10 = 100 Hz, and half of that is the 50 Hz
    // expected below. Fields 0x05 and 0x06 are not in the format, so the full base rate applies to
    // them.
    format.descriptors[0]  = {0x04, 10};
    device->config().setConfig(format, 0x80);
    device->config().setConfig(lowPass(0x80, 0x04, false, 0), 0x8004);     // 1000 / (2 x 10)
    device->config().setConfig(lowPass(0x80, 0x05, false, 123), 0x8005);   // no decimation: 500
    device->config().setConfig(lowPass(0x80, 0x06, false, 500.05f), 0x8006); // within 0.1 Hz
    Widget::LowPassFilterState panel;
    panel.setDescriptorSet(0x80);
    // Twenty frames, so that a filter recomputed on every draw would show up in the counts below.
    for (int i = 0; i < 20; ++i)
        frame([&] { panel.drawMenuPanel(*device); });
    ASSERT_EQ(panel.filters.size(), 3u);
    EXPECT_FALSE(panel.legacy);
    EXPECT_EQ(cached<tnv::LowpassFilter>(*device, 0x8004).frequency, 50.0f);
    EXPECT_EQ(cached<tnv::LowpassFilter>(*device, 0x8005).frequency, 500.0f);
    EXPECT_EQ(cached<tnv::LowpassFilter>(*device, 0x8006).frequency, 500.05f);
    for (uint16_t index : {0x8004, 0x8005, 0x8006})
        EXPECT_FALSE(entry(*device, tnv::LowpassFilter::DESCRIPTOR, index).hasChanges()) << index;
    // Built once, then recomputed once for each cutoff the update moved.
    EXPECT_EQ(panel.filters[0].recalculations, 2);
    EXPECT_EQ(panel.filters[1].recalculations, 2);
    EXPECT_EQ(panel.filters[2].recalculations, 1);

    // A value replaced in the cache (a read, an import) is followed, once.
    {
        // The entry is written directly, under the config's mutex, so the panel gets no notice and
        // has to see the new value while drawing. The lock ends with the block, before the next
        // frame is drawn.
        std::lock_guard<std::mutex> lock(device->config().mutex());
        device->config().entries()[norv::DescriptorId(tnv::LowpassFilter::DESCRIPTOR, 0x8006)].value =
            std::any(lowPass(0x80, 0x06, true, 20));
    }
    for (int i = 0; i < 10; ++i)
        frame([&] { panel.drawMenuPanel(*device); });
    EXPECT_EQ(panel.filters[2].recalculations, 2);
    EXPECT_EQ(panel.filters[2].plottedCutoff, 20.0f);
    // A setting replaced by another type leaves that filter out.
    device->config().setConfig(tnv::GyroBias{}, 0x8005, 0x0C);
    {
        std::lock_guard<std::mutex> lock(device->config().mutex());
        // The key still names a low-pass filter but the `std::any` now holds another type. The
        // panel has to notice that instead of reading it as a filter. The filter keeps its place
        // in the list and only turns invalid.
        device->config().entries()[norv::DescriptorId(tnv::LowpassFilter::DESCRIPTOR, 0x8005)].value =
            std::any(tnv::GyroBias{});
    }
    frame([&] { panel.drawMenuPanel(*device); });
    EXPECT_FALSE(panel.filters[1].isValid());
}

TEST_F(Panels, LegacyCommandWholeHertzAndAtLeastOne)
{
    // Only the older command is supported, which is what makes the panel choose it. The 1 Hz rate
    // gives half a hertz, less than the smallest whole number the command's cutoff may take.
    auto device = makeDevice({tnv::ImuLowpassFilter::DESCRIPTOR}, {{0x80, 1}});
    tnv::ImuLowpassFilter legacy;
    legacy.target_descriptor = 0x04;
    legacy.enable            = true;
    // This command has no descriptor set, so its index is the bare target descriptor 0x04 and not
    // 0x8004.
    device->config().setConfig(legacy, 0x04);
    Widget::LowPassFilterState panel;
    panel.setDescriptorSet(0x80);
    for (int i = 0; i < 3; ++i)
        frame([&] { panel.drawMenuPanel(*device); });
    ASSERT_EQ(panel.filters.size(), 1u);
    EXPECT_TRUE(panel.legacy);
    EXPECT_TRUE(panel.filters[0].cutoffInput.integer); // limits shown without decimals
    EXPECT_EQ(cached<tnv::ImuLowpassFilter>(*device, 0x04).frequency, 1); // half of 1 Hz, raised to 1
    EXPECT_FALSE(entry(*device, tnv::ImuLowpassFilter::DESCRIPTOR, 0x04).hasChanges());
}

TEST_F(Panels, PagesShowTheLowPassPanelForTheirCommands)
{
    struct Case { CompositeDescriptor command; bool imu; bool filter; };
    for (const Case c : {Case{tnv::ImuLowpassFilter::DESCRIPTOR, true, false}, Case{tnv::LowpassFilter::DESCRIPTOR, true, true}})
    {
        auto device = makeDevice({c.command, tnv::ComplementaryFilter::DESCRIPTOR});
        // Settings for both commands are cached in both cases, so only the list of supported
        // commands can decide which page shows the panel.
        device->config().setConfig(lowPass(0x82, 0x0D, true, 5), 0x820D);
        device->config().setConfig(lowPass(0x80, 0x04, true, 5), 0x8004);
        tnv::ImuLowpassFilter legacy;
        legacy.target_descriptor = 0x04;
        device->config().setConfig(legacy, 0x04);
        Widget::ImuSection   imu;
        Widget::FilterConfig filter;
        frame([&] {
            imu.drawMenuPanel(*device);
            filter.drawMenuPanel(*device);
        });
        EXPECT_EQ(imu.lowPassFilter->configured, c.imu) << c.command.as_u16();
        EXPECT_EQ(filter.lowPassFilter.configured, c.filter) << c.command.as_u16();
        EXPECT_EQ(imu.plots.entries.size(), 1u);
    }
}

TEST_F(Panels, ChangeOfCurrentDeviceOnAnotherThreadEmptiesTheListOnTheFrameThread)
{
    auto device = makeDevice({tnv::LowpassFilter::DESCRIPTOR});
    device->config().setConfig(lowPass(0x80, 0x04, true, 5), 0x8004);
    Widget::LowPassFilterState panel;
    panel.setDescriptorSet(0x80);
    frame([&] { panel.drawMenuPanel(*device); });
    ASSERT_EQ(panel.filters.size(), 1u);
    // The callbacks run on a thread of their own, as a real change of device may. Joining it
    // before the check means that the list is not read while they are still running.
    std::thread([&] {
        panel.deviceChangeCallback(nullptr, Application::DeviceManager::CallbackReason::Connected);
        panel.deviceChangeCallback(nullptr, Application::DeviceManager::CallbackReason::CurrentChanged);
    }).join();
    EXPECT_EQ(panel.filters.size(), 1u); // untouched off the frame thread
    // Without this the next draw would empty the list and fill it again with the same single
    // filter, and the emptying could not be seen.
    device->config().configLoaded = false; // the new device is not read yet
    frame([&] { panel.drawMenuPanel(*device); });
    EXPECT_TRUE(panel.filters.empty());
    EXPECT_FALSE(panel.configured);
    device->config().configLoaded = true;
    frame([&] { panel.drawMenuPanel(*device); });
    EXPECT_EQ(panel.filters.size(), 1u);
}

} // namespace

namespace {

TEST_F(Panels, DraggingTheCutoffLineStopsAtHalfTheRateAndAtOneHertz)
{
    if (!Plot::GetCurrentContext())
        Plot::CreateContext();
    // An odd rate, so that half of it, 500.5, is not whole and the rounding down to 500 shows.
    auto device = makeDevice({tnv::LowpassFilter::DESCRIPTOR}, {{0x80, 1001}});
    device->config().setConfig(lowPass(0x80, 0x04, true, 20), 0x8004);
    Widget::LowPassFilterState panel;
    panel.setDescriptorSet(0x80);
    panel.useBodePlots = true;
    auto draw = [&] {
        panel.drawMenuPanel(*device);
        panel.drawDetailPanel(*device);
    };
    for (int i = 0; i < 5; ++i)
        frame(draw);
    ASSERT_EQ(panel.filters.size(), 1u);
    // The count after building is the baseline. The checks below compare against it, so they do
    // not depend on how often the filter was computed while the panel settled.
    const int built = panel.filters[0].recalculations;
    EXPECT_FALSE(entry(*device, tnv::LowpassFilter::DESCRIPTOR, 0x8004).hasChanges());

    ImVec2 line;
    ASSERT_TRUE(View::findItem("Accelerometer Vector/Cutoff Line", &line));
    ImGuiIO& io = ImGui::GetIO();
    io.MousePos = line;
    // One frame with the pointer over the line before the button goes down, because ImGui works
    // out what is hovered from frame to frame.
    frame(draw);
    io.MouseDown[0] = true;
    frame(draw);
    io.MousePos = ImVec2(1270, line.y); // past the right end of the axis
    frame(draw);
    frame(draw);
    EXPECT_EQ(cached<tnv::LowpassFilter>(*device, 0x8004).frequency, 500.0f); // floor(1001 / 2)
    EXPECT_TRUE(entry(*device, tnv::LowpassFilter::DESCRIPTOR, 0x8004).hasChanges());
    // Two frames were drawn at the far end but the frequency changed once, so the curves are
    // computed once more and not once per frame.
    EXPECT_EQ(panel.filters[0].recalculations, built + 1);
    io.MousePos = ImVec2(5, line.y); // below the axis: 0.1 Hz
    frame(draw);
    io.MouseDown[0] = false;
    frame(draw);
    // The position corresponds to 0.1 Hz, which is raised to the lower limit of 1 Hz.
    EXPECT_EQ(cached<tnv::LowpassFilter>(*device, 0x8004).frequency, 1.0f);
    const int dragged = panel.filters[0].recalculations;
    for (int i = 0; i < 10; ++i)
        frame(draw);
    EXPECT_EQ(panel.filters[0].recalculations, dragged); // nothing changed, nothing recomputed
}

// A filter whose device gave no sample rate draws no curves: both plots say
// why in the middle of their data area, whole, in a panel as narrow as a
// configuration's preview.
TEST_F(Panels, AnEmptyFilterPlotSaysWhyInsideThePlot)
{
    // The context is destroyed by the destructor, so it also goes when an assertion ends the test
    // early. It is declared before the filters and so outlives them.
    struct PlotContext
    {
        Plot::Context* context = Plot::CreateContext();
        ~PlotContext() { Plot::DestroyContext(context); }
    } plots;
    // Words true for what is shown: a file has no device behind it.
    const struct
    {
        bool        preview;
        float       rate, cutoff;
        const char* why;
    } cases[] = {
        {false, 0, 10, "Nothing to plot: the device reported no sample rate above 0 Hz for this data."},
        {true, 0, 10, "Nothing to plot: a configuration file holds no sample rate, and the filter's response depends on it."},
        {true, 100, 0, "Nothing to plot: the cutoff frequency is not a number above 0 Hz."},
    };
    for (const auto& c : cases)
    {
        // The filter is filled in by hand and drawn without a device or a panel, so the message
        // depends on these fields alone.
        Widget::LowPassFilterState::FilterConfig filter;
        filter.name = "Accel";
        filter.found = true;
        filter.preview = c.preview;
        filter.sampleRate = c.rate;
        filter.cutoff = c.cutoff;
        auto draw = [&] {
            ImGui::SetNextWindowPos(ImVec2(0, 0));
            ImGui::SetNextWindowSize(ImVec2(320, 700));
            ImGui::Begin("Preview", nullptr, ImGuiWindowFlags_NoSavedSettings | ImGuiWindowFlags_NoDecoration);
            filter.bodePlot();
            filter.sineWavePlot();
            ImGui::End();
        };
        for (int i = 0; i < 3; ++i)
            frame(draw);
        // Once more, rendered, for the draw lists.
        newFrame();
        draw();
        // `draw` closes the window it opened itself, so this `End` belongs to the one opened by
        // `newFrame`. The frame is finished by hand here because the draw lists have to be read
        // after `Render` and before another frame starts.
        ImGui::End();
        ImGui::Render();
        inFrame = false;
        // The reason's lines in each plot, on its backing (white, not the
        // plot's grey with its grid lines).
        std::string words;
        // The message is wrapped, so each line arrives as a run of its own and is recognised as a
        // piece of the reason. Runs under three characters are left out because axis labels such
        // as "0" or "Hz" also occur in the sentence.
        for (const TestSupport::TextRun& r : TestSupport::drawnText())
            if (r.text.size() >= 3 && std::string(c.why).find(r.text) != std::string::npos)
            {
                words += r.text + " ";
                // Red, green and blue are each 1 on white, so their sum is 3.
                EXPECT_NEAR(r.background.x + r.background.y + r.background.z, 3.0f, 0.05f) << r.text;
            }
        // Joining the lines with spaces must give the whole sentence twice in a row, once for each
        // plot. A line missing from either plot breaks the match.
        std::string twice = std::string(c.why) + " " + c.why + " ";
        EXPECT_NE(words.find(twice), std::string::npos) << words;
        const auto faults = TestSupport::checkDrawnFrame();
        EXPECT_TRUE(faults.empty()) << TestSupport::describe(faults);
    }
}

} // namespace

} // namespace panels_test
