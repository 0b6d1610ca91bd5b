// The IMU page of the real application under Xvfb against the emulated
// unit over a pseudo-terminal: the accelerometer's low-pass filter is
// switched to the automatic cutoff and written, and the Bode preview with
// its half-power line is drawn. An empty plot says why in words true for
// what the unit reported.
#include "configure_fixture.h"

#include "views/configure/configuration.h"
#include "views/monitor/monitor_fixture.h"
#include "widgets/config/config_pages.h"

#include <sys/stat.h>

#include <string>

namespace {

using wstest::json;

class ImuPage : public wstest::ConfigurePage
{
};

TEST_F(ImuPage, AutomaticCutoffIsWrittenAndTheBodePlotDrawn)
{
    tltest::Emulator emulator;
    ASSERT_TRUE(emulator.start(tltest::Emulator::Link::Pty, monitortest::demoArgs(dir.file("emulator-tx.bin"))))
        << emulator.error();
    // Accelerometer filter on, manual cutoff 20 Hz.
    ASSERT_TRUE(emulator.controlOk({{"cmd", "set_setting"}, {"set", 0x0C}, {"field", 0x54}, {"hex", "8004010141a00000"}}))
        << emulator.error();
    openSerial(emulator.ptyPath());
    ASSERT_TRUE(waitFor([&] { return device(0) && device(0)->isActive(); })) << noticeTitles();
    ASSERT_TRUE(clickTab("Configure"));
    auto* configure = tab<View::Configuration>("Configure");
    ASSERT_NE(configure, nullptr);
    ASSERT_TRUE(waitFor([&] { return device(0)->config().configLoaded.load(); }, 15000)) << noticeTitles();
    auto* imu = dynamic_cast<Widget::ImuSection*>(configure->sections().findSection("IMU"));
    ASSERT_NE(imu, nullptr);
    configure->sections().open(imu);
    frames(3);
    ASSERT_TRUE(waitFor([&] { return imu->lowPassFilter->configured; }, 3000));
    ASSERT_FALSE(imu->lowPassFilter->filters.empty());
    EXPECT_EQ(imu->lowPassFilter->filters[0].cutoff, 20.0f);

    ASSERT_TRUE(reveal("Accelerometer Vector/Manual"));
    ASSERT_TRUE(click("Accelerometer Vector/Manual"));
    frames(3);
    ASSERT_TRUE(reveal("Low-Pass Filter Settings/Use Bode Plots"));
    ASSERT_TRUE(click("Low-Pass Filter Settings/Use Bode Plots"));
    frames(5);
    EXPECT_TRUE(imu->lowPassFilter->useBodePlots);
    const std::string shot = std::string(TL_BINARY_DIR) + "/views_configure_imu_bode.png";
    ASSERT_TRUE(backend->saveScreenshot(shot));
    struct stat info{};
    EXPECT_TRUE(::stat(shot.c_str(), &info) == 0 && info.st_size > 0);

    ASSERT_TRUE(click("Write"));
    ASSERT_TRUE(waitFor([&] { return noticeSeen("Success", "Write Configuration"); }, 10000)) << noticeTitles();
    json answer;
    ASSERT_TRUE(emulator.controlOk({{"cmd", "get_setting"}, {"set", 0x0C}, {"field", 0x54}, {"key", "8004"}}, &answer))
        << emulator.error();
    // Enabled, manual 0; the cutoff mirrors the 100 Hz output: 50 Hz.
    EXPECT_EQ(answer["hex"], "8004010042480000");
}

// A sensor unit whose accelerometer has a low-pass filter, and the settings
// it keeps: coning and sculling on (so the IMU page has an editor of its
// own); the filter's value is set by each test.
const char* const LOW_PASS_UNIT = R"({
  "name": "imu_low_pass",
  "device_info": {"firmware": 2010, "model_name": "TNV-ZK7-GNSS/INS", "model_number": "6284-4220",
                  "serial_number": "6284.000555", "lot_number": "", "options": ""},
  "descriptors": ["0x0101", "0x0102", "0x0103", "0x0104", "0x0106", "0x0107", "0x0C0E", "0x0C3E", "0x0C54", "0x8004"],
  "base_rates": {"0x80": 1000}
})";
// Replies as the commands' bytes give them: 0x9E for coning and sculling,
// 0xD4 for the low-pass filter, keyed by the filtered set and field.
const char* const LOW_PASS_SETTINGS = R"({"commands": [
  {"set": 12, "field": 62, "reply": 158, "key_bytes": 0, "default": "01"},
  {"set": 12, "field": 84, "reply": 212, "key_bytes": 2}
]})";

// What the unit reports, and the words the accelerometer's empty plot then
// says on the IMU page.
struct EmptyPlot
{
    const char* name;
    int         rate;    // the base rate the unit reports for the sensor set
    const char* lowPass; // its 0x8004 setting after the selector
    float       cutoff;
    const char* why;
};

void PrintTo(const EmptyPlot& c, std::ostream* os) { *os << c.name; }

class ImuEmptyPlot : public wstest::ConfigurePage, public ::testing::WithParamInterface<EmptyPlot>
{
};

TEST_P(ImuEmptyPlot, SaysWhyInWordsTrueForTheDevice)
{
    const EmptyPlot& c = GetParam();
    json unit = json::parse(LOW_PASS_UNIT);
    unit["base_rates"]["0x80"] = c.rate;
    tltest::Emulator emulator;
    ASSERT_TRUE(emulator.start(tltest::Emulator::Link::Pty, {"--profile", write("unit.json", unit.dump().c_str()),
                                                             "--settings", write("settings.json", LOW_PASS_SETTINGS)}))
        << emulator.error();
    ASSERT_TRUE(emulator.controlOk({{"cmd", "set_setting"}, {"set", 0x0C}, {"field", 0x54}, {"hex", c.lowPass}}))
        << emulator.error();
    View::Configuration* configure = openPage(emulator, tltest::Emulator::Link::Pty, "IMU");
    ASSERT_NE(configure, nullptr);
    auto* imu = dynamic_cast<Widget::ImuSection*>(configure->sections().findSection("IMU"));
    ASSERT_NE(imu, nullptr);
    ASSERT_TRUE(waitFor([&] { return imu->lowPassFilter->configured; }, 3000));
    ASSERT_EQ(imu->lowPassFilter->filters.size(), 1u);
    const auto& accel = imu->lowPassFilter->filters[0];
    EXPECT_EQ(accel.name, "Accelerometer Vector");
    // The state shown: the rate the unit reported, the cutoff it holds.
    const auto features = device(0)->featuresSnapshot();
    ASSERT_TRUE(features);
    EXPECT_EQ(features->baseRates.at(0x80), c.rate);
    EXPECT_EQ(accel.sampleRate, float(c.rate));
    EXPECT_EQ(accel.cutoff, c.cutoff);
    // A cutoff is refused for what it is, not for a rate the unit did not give.
    EXPECT_EQ(accel.cutoffInput.isValid(), c.cutoff >= 1.0f) << accel.cutoffInput.invalidMessage;

    std::string missing;
    ASSERT_TRUE(waitFor([&] { return (missing = wrappedTextMissing(c.why)).empty(); }, 3000)) << missing;
    frames(2);
    EXPECT_EQ(wrappedTextMissing(c.why), "");
    EXPECT_EQ(drawFaults(), "");
    EXPECT_FALSE(TestSupport::textShown("configuration file")) << "a device is behind this page";
    EXPECT_TRUE(backend->saveScreenshot(std::string(TL_BINARY_DIR) + "/views_configure_imu_" + c.name + ".png"));
}

INSTANTIATE_TEST_SUITE_P(
    Device, ImuEmptyPlot,
    ::testing::Values(
        // 0 Hz reported, manual at 25 Hz: only the rate is missing.
        EmptyPlot{"ZeroRate", 0, "8004010141c80000", 25.0f,
                  "Nothing to plot: the device reported no sample rate above 0 Hz for this data."},
        // 1000 Hz reported, manual at 0 Hz.
        EmptyPlot{"ZeroCutoff", 1000, "8004010100000000", 0.0f,
                  "Nothing to plot: the cutoff frequency is not a number above 0 Hz."}),
    [](const ::testing::TestParamInfo<EmptyPlot>& info) { return std::string(info.param.name); });

} // namespace
