// Lever-arm calibration end to end: generated drives in the filter's own
// model, run through the caller's entry points, against the true arms.
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <filesystem>
#include <string>
#include <thread>

#include "antcal/ant_lever_cal.h"
#include "antcal/drive.h"
#include "support/temp_dir.h"

namespace fs = std::filesystem;
using AntCal::AntLeverCal;
using Settings = AntLeverCal::Settings;

namespace {

struct Outcome
{
    Settings              last{};
    std::set<std::string> guidance;
    std::set<std::string> status;
};

Settings motionSettings(const std::string& path, bool second = false)
{
    Settings s{};
    s.source        = path.c_str();
    s.init_mode     = uint8_t(Settings::InitMode::MOTION);
    s.gnss1_present = 1;
    s.gnss2_present = second ? 1 : 0;
    for(int k = 0; k < 3; ++k)
    {
        s.arm1_sigma[k] = s.arm2_sigma[k] = 1.0;
        s.acc_bias_sigma[k] = 0.05;
        s.gyr_bias_sigma[k] = 0.001;
    }
    return s;
}

// Runs to the end; `stopAt` stops once calibration has gone on that long.
Outcome run(Settings& s, double stopAt = 0.0)
{
    AntLeverCal calibrator;
    Outcome     out;
    EXPECT_TRUE(calibrator.AntCalBegin(s));
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(120);
    while(std::chrono::steady_clock::now() < deadline)
    {
        const bool busy = AntLeverCal::AntCalEnd(s);
        AntLeverCal::AntCalRead(s, out.last);
        if(!busy)
            break;
        out.guidance.insert(out.last.guidance_message);
        out.status.insert(out.last.status_message);
        if(stopAt > 0.0 && out.last.status == AntLeverCal::STATUS_CALIBRATING && out.last.elapsed > stopAt)
            AntLeverCal::AntCalStop(s);
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    return out;
}

class Calibration : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_previous = fs::current_path();
        fs::current_path(m_work.path());
    }
    void TearDown() override { fs::current_path(m_previous); }

    std::string drive(const antcaltest::DriveOptions& o, const char* name)
    {
        const std::string path = m_data.file(name);
        EXPECT_TRUE(antcaltest::writeDrive(path, o));
        return path;
    }

    tltest::TempDir m_data;
    tltest::TempDir m_work;
    fs::path        m_previous;
};

void expectArm(const double* estimate, const double* sigma, const double* truth, double horizontal,
               double vertical)
{
    for(int k = 0; k < 3; ++k)
    {
        const double error = std::fabs(estimate[k] - truth[k]);
        EXPECT_LE(error, k < 2 ? horizontal : vertical) << "axis " << k << " estimate " << estimate[k];
        EXPECT_LE(error, 3.0 * sigma[k]) << "axis " << k << " sigma " << sigma[k];
    }
}

TEST_F(Calibration, NoiseFreeDriveFindsTheArm)
{
    antcaltest::DriveOptions o;
    const std::string        path = drive(o, "clean.bin");
    Settings                 s    = motionSettings(path);
    const Outcome            out  = run(s);
    EXPECT_EQ(out.last.status, 0);
    EXPECT_STREQ(out.last.status_message, "CALIBRATION COMPLETE: Data stream ended.");
    EXPECT_EQ(out.last.result_arm1_valid, 1);
    EXPECT_EQ(out.last.result_arm2_valid, 0);
    for(int k = 0; k < 3; ++k)
        EXPECT_NEAR(out.last.result_arm1[k], o.arm1[k], 0.02) << "axis " << k;
}

} // namespace
