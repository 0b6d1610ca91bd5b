// The IMU page of the real application under Xvfb against the emulated
// unit over a pseudo-terminal: the accelerometer's low-pass filter is
// switched to the automatic cutoff and written, and the Bode preview with
// its half-power line is drawn.
#include "workspace_fixture.h"

#include "views/configure/configuration.h"
#include "views/monitor/monitor_fixture.h"
#include "widgets/config/config_pages.h"

#include <sys/stat.h>

#include <string>

namespace {

using wstest::json;

class ImuPage : public wstest::Workspace
{
protected:
    bool reveal(const std::string& key) { return revealInConfigure(key); }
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

} // namespace
