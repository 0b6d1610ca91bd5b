// Lever-arm calibration end to end: generated drives in the filter's own
// model, run through the caller's entry points, against the true arms.
#include <gtest/gtest.h>

#include <optional>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>
#include <set>
#include <utility>
#include <vector>
#include <thread>

#include "run_home.h"
#include "antcal/ant_lever_cal.h"
#include "antcal/ant_lever_cal_shared.h"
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

// Runs to the end; `stopAt` stops once calibration has gone on that long
// (negative: as soon as it calibrates).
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
        if(stopAt != 0.0 && out.last.status == AntLeverCal::STATUS_CALIBRATING && out.last.elapsed > stopAt)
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
        m_home.emplace(m_work.path());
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
    std::optional<antcaltest::HomeAt> m_home;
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

// The run's ".bin" in the user's folder (one run per test).
std::string runRecording()
{
    for(const auto& day : fs::directory_iterator(antcaltest::RUNS_BELOW_HOME))
        for(const auto& run : fs::directory_iterator(day.path()))
            return (run.path() / (run.path().filename().string() + ".bin")).string();
    return {};
}

TEST_F(Calibration, NoiseFreeDriveFindsTheArmAndRecordsThePredictedAntenna)
{
    antcaltest::DriveOptions o;
    const std::string        path = drive(o, "clean.bin");
    Settings                 s    = motionSettings(path);
    s.save_files                  = 1;
    const Outcome out             = run(s);
    EXPECT_EQ(out.last.status, 0);
    EXPECT_STREQ(out.last.status_message, "CALIBRATION COMPLETE: Data stream ended.");
    EXPECT_EQ(out.last.result_arm1_valid, 1);
    EXPECT_EQ(out.last.result_arm2_valid, 0);
    expectArm(out.last.result_arm1, out.last.result_arm1_sigma, o.arm1, 0.02, 0.02);
    // The help texts of a drive that has not yet turned both ways.
    EXPECT_TRUE(out.guidance.count("Make more right and left turns.") ||
                out.guidance.count("Try not to drive in a straight line or remain stationary."));

    NORV_Data saved;
    ASSERT_TRUE(saved.open(runRecording(), {}));
    const auto& arms = saved.filter_multi_antenna_offset_correction.entries;
    ASSERT_FALSE(arms.empty());
    ASSERT_EQ(arms.back().second.size(), 1u);
    EXPECT_EQ(arms.back().second[0].receiver_id, 1);
    for(int k = 0; k < 3; ++k)
        EXPECT_FLOAT_EQ(arms.back().second[0].offset[k], float(out.last.result_arm1[k]));
    EXPECT_TRUE(saved.gnss_pos_ecef[3].entries.empty());
    EXPECT_FALSE(saved.filter_ecef_pos_uncertainty.entries.empty());
    EXPECT_FALSE(saved.filter_velocity_ned_uncertainty.entries.empty());
    EXPECT_FALSE(saved.filter_euler_angles_uncertainty.entries.empty());
    ASSERT_FALSE(saved.filter_gyro_bias_uncertainty.entries.empty());
    EXPECT_FLOAT_EQ(saved.filter_accel_bias.entries.back().second.bias[0], float(out.last.result_acc_bias[0]));
    // Predicted (receiver index 2) beside measured (0) after convergence.
    const auto& predicted = saved.gnss_pos_ecef[2].entries;
    const auto& measured  = saved.gnss_pos_ecef[0].entries;
    ASSERT_GT(predicted.size(), 100u);
    size_t compared = 0;
    for(const auto& [t, p] : predicted)
    {
        if(t < antcaltest::key(antcaltest::TOW0 + 200.0))
            continue;
        const auto at = std::lower_bound(measured.begin(), measured.end(), t,
                                         [](const auto& e, double key) { return e.first < key; });
        ASSERT_NE(at, measured.end());
        ASSERT_EQ(at->first, t);
        const double d = std::sqrt(std::pow(p.x[0] - at->second.x[0], 2) + std::pow(p.x[1] - at->second.x[1], 2) +
                                   std::pow(p.x[2] - at->second.x[2], 2));
        EXPECT_LE(d, 0.03) << "at " << t;
        compared += 1;
    }
    EXPECT_GT(compared, 100u);
}

// Noise-free drives with the increments stamped at their interval's end:
// every arm within 2 cm on every axis.
TEST_F(Calibration, NoiseFreeArmsWithinTwoCentimetres)
{
    const double arms[][3] = {{1.20, -0.45, -0.90}, {2.5, -1.8, -2.2}, {-1.5, 0.8, -1.2}, {0.3, 1.6, 0.5}, {-2.0, -2.0, -0.4}};
    for(const auto& arm : arms)
    {
        antcaltest::DriveOptions o;
        std::copy(arm, arm + 3, o.arm1);
        const std::string path = drive(o, "arm.bin");
        Settings          s    = motionSettings(path);
        const Outcome     out  = run(s);
        SCOPED_TRACE(testing::Message() << arm[0] << ", " << arm[1] << ", " << arm[2]);
        EXPECT_EQ(out.last.status, 0);
        std::printf("arm (%.2f, %.2f, %.2f): error (%+.4f, %+.4f, %+.4f) m, sigma (%.4f, %.4f, %.4f) m\n", arm[0],
                    arm[1], arm[2], out.last.result_arm1[0] - arm[0], out.last.result_arm1[1] - arm[1],
                    out.last.result_arm1[2] - arm[2], out.last.result_arm1_sigma[0], out.last.result_arm1_sigma[1],
                    out.last.result_arm1_sigma[2]);
        expectArm(out.last.result_arm1, out.last.result_arm1_sigma, o.arm1, 0.02, 0.02);
    }
}

TEST_F(Calibration, NoisyDriveWithBiasesStaysWithinItsUncertainty)
{
    // Five seeds of sensor and GNSS noise.
    for(unsigned seed : {7u, 1u, 2u, 3u, 4u})
    {
        SCOPED_TRACE(seed);
        antcaltest::DriveOptions o;
        o.noise      = true;
        o.acc_bias   = 0.01;
        o.gyr_bias   = 2e-4;
        o.gnss_noise = 0.01;
        o.seed       = seed;
        const std::string path = drive(o, "noisy.bin");
        Settings          s    = motionSettings(path);
        const Outcome     out  = run(s);
        EXPECT_EQ(out.last.status, 0);
        expectArm(out.last.result_arm1, out.last.result_arm1_sigma, o.arm1, 0.03, 0.06);
        for(int k = 0; k < 3; ++k)
        {
            EXPECT_LE(std::fabs(out.last.result_acc_bias[k] - o.acc_bias), 3.0 * out.last.result_acc_bias_sigma[k])
                << k;
            EXPECT_LE(std::fabs(out.last.result_gyr_bias[k] - o.gyr_bias), 3.0 * out.last.result_gyr_bias_sigma[k])
                << k;
        }
    }
}

TEST_F(Calibration, SecondAntennaWithGivenOrDeviceAttitudeConverges)
{
    antcaltest::DriveOptions o;
    o.second               = true;
    const std::string path = drive(o, "two.bin");
    for(const auto mode : {Settings::InitMode::USER_ATTITUDE, Settings::InitMode::DEVICE_FILTER})
    {
        SCOPED_TRACE(int(mode));
        Settings s               = motionSettings(path, true);
        s.init_mode              = uint8_t(mode);
        s.init_attitude[2]       = 30.0;
        s.init_attitude_sigma[2] = 3.0;
        const Outcome out        = run(s);
        EXPECT_EQ(out.last.status, 0);
        EXPECT_EQ(out.last.result_arm1_valid, 1);
        EXPECT_EQ(out.last.result_arm2_valid, 1);
        expectArm(out.last.result_arm1, out.last.result_arm1_sigma, o.arm1, 0.02, 0.02);
        expectArm(out.last.result_arm2, out.last.result_arm2_sigma, o.arm2, 0.02, 0.02);
    }
}

TEST_F(Calibration, OutcomesOfShortAndStoppedRuns)
{
    antcaltest::DriveOptions still;
    still.still_only = true;
    still.seconds    = 60.0;
    const std::string stillPath = drive(still, "still.bin");
    Settings          s         = motionSettings(stillPath);
    Outcome           out       = run(s);
    EXPECT_EQ(out.last.status, AntLeverCal::STATUS_INIT_FAILED);
    EXPECT_STREQ(out.last.status_message, "INITIALIZATION ERROR: Insufficient data for initialization.");

    // Stopped as soon as it calibrates, on a drive that only goes straight:
    // no axis can be observed, whether the stop comes before the first
    // estimate or (on a loaded machine) after some, or the drive ends first.
    antcaltest::DriveOptions o;
    o.seconds                     = 60.0;
    const std::string        path = drive(o, "stopped.bin");
    Settings                 t    = motionSettings(path);
    out                           = run(t, -1.0);
    EXPECT_EQ(out.last.status, 0);
    const std::string text = out.last.status_message;
    const bool        none = text == "CALIBRATION INCOMPLETE: Calibration stopped before the first estimate." ||
                      text == "CALIBRATION INCOMPLETE: Data stream ended before the first estimate.";
    const bool        some =
        text == "CALIBRATION INCOMPLETE: Calibration stopped. Not observed by the drive: antenna 1 x, y, z." ||
        text == "CALIBRATION INCOMPLETE: Data stream ended. Not observed by the drive: antenna 1 x, y, z.";
    std::printf("stopped straight drive: %s\n", text.c_str());
    EXPECT_TRUE(none || some) << text;
    // And the result block holds what the text says.
    EXPECT_EQ(out.last.result_arm1_valid, some ? 1 : 0);
    for(int k = 0; k < 3; ++k)
        EXPECT_EQ(out.last.result_arm1_observed[k], 0) << k;
}

// The outcome text of a run that ended without error, from the result block.
TEST(CalibrationOutcome, AnArmNotEstimatedOrNotObservedIsNamed)
{
    struct Case
    {
        const char* name;
        bool        second, stopped;
        uint8_t     valid1, valid2;
        uint8_t     observed1[3], observed2[3];
        const char* text;
    };
    const Case cases[] = {
        {"stopped before the first estimate", false, true, 0, 0, {0, 0, 0}, {0, 0, 0},
         "CALIBRATION INCOMPLETE: Calibration stopped before the first estimate."},
        {"ended before the first estimate, two antennas", true, false, 0, 0, {0, 0, 0}, {0, 0, 0},
         "CALIBRATION INCOMPLETE: Data stream ended before the first estimate."},
        {"every axis observed", true, false, 1, 1, {1, 1, 1}, {1, 1, 1}, ""},
        {"the vertical not observed", false, true, 1, 0, {1, 1, 0}, {0, 0, 0},
         "CALIBRATION INCOMPLETE: Calibration stopped. Not observed by the drive: antenna 1 z."},
        {"the second antenna never estimated", true, false, 1, 0, {1, 1, 1}, {0, 0, 0},
         "CALIBRATION INCOMPLETE: Data stream ended. Not observed by the drive: antenna 2 x, y, z."},
    };
    for(const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        Settings s{};
        s.gnss1_present     = 1;
        s.gnss2_present     = c.second ? 1 : 0;
        s.result_arm1_valid = c.valid1;
        s.result_arm2_valid = c.valid2;
        std::copy(c.observed1, c.observed1 + 3, s.result_arm1_observed);
        std::copy(c.observed2, c.observed2 + 3, s.result_arm2_observed);
        EXPECT_EQ(AntCal::antcal_incomplete_text(s, c.stopped), c.text);
    }
}

// Outside input that must never leave NaN in the results.
TEST_F(Calibration, BadInputEndsWithFiniteResults)
{
    struct Case
    {
        const char* name;
        double      accuracy;  // GNSS accuracies written (0 ends the calibration, NaN its initialisation)
        double      stop_at;   // receiver 1 falls silent
        double      arm;       // initial arm, beyond the limits when large
        double      nan_at;    // one sample of not-a-number increments
        int         status;
        double      back_at = 0.0, back = 0.0; // the recorded GPS time jumps back
        double      gnss_back_at = 0.0, gnss_back = 0.0; // the receiver's alone
        const char* message = nullptr;                 // the outcome's text, when it names a cause
    };
    const char* wentBack = "CALIBRATION ERROR: Device time went backwards, check the recording and try again.";
    // Both once ended "CALIBRATION COMPLETE": a GNSS time back with an arm
    // 0.6-9 m off at a deviation of 1-2 cm, an accuracy of zero with an arm of
    // zero that no epoch had measured.
    const char* gnssBack = "CALIBRATION ERROR: GNSS time went backwards, check the receiver and try again.";
    const char* zeroAccuracy = "CALIBRATION ERROR: GNSS stated an accuracy of zero, check the receiver and try again.";
    const Case cases[] = {
        {"zero accuracy", 0.0, 0.0, 0.0, 0.0, AntLeverCal::STATUS_CALIBRATE_FAIL, 0.0, 0.0, 0.0, 0.0, zeroAccuracy},
        {"NaN accuracy", std::nan(""), 0.0, 0.0, 0.0, AntLeverCal::STATUS_INIT_FAILED, 0.0, 0.0, 0.0, 0.0,
         "INITIALIZATION ERROR: GNSS stated an accuracy that is not a number, check the receiver and try again."},
        {"receiver stops", 0.02, 70.0, 0.0, 0.0, AntLeverCal::STATUS_CALIBRATE_FAIL},
        {"arm beyond limits", 0.02, 0.0, 30.0, 0.0, AntLeverCal::STATUS_ENDED},
        {"NaN increments", 0.02, 0.0, 0.0, 90.0, AntLeverCal::STATUS_ENDED},
        // Jumps back while calibrating, by whole samples and between them,
        // and one while still initialising.
        {"time back 0.5 s", 0.02, 0.0, 0.0, 0.0, AntLeverCal::STATUS_CALIBRATE_FAIL, 90.0, 0.5},
        {"time back 2.345 s", 0.02, 0.0, 0.0, 0.0, AntLeverCal::STATUS_CALIBRATE_FAIL, 90.0, 2.345},
        {"time back 5 s", 0.02, 0.0, 0.0, 0.0, AntLeverCal::STATUS_CALIBRATE_FAIL, 100.0, 5.0},
        // A step that stays leaves the sensor and the receiver apart for the
        // whole drive: it once ended complete, 1-2.8 m off.
        {"time back while initialising", 0.02, 0.0, 0.0, 0.0, AntLeverCal::STATUS_INIT_FAILED, 20.0, 1.0, 0.0, 0.0,
         "INITIALIZATION ERROR: Device time went backwards, check the recording and try again."},
        {"GNSS time back 1 s", 0.02, 0.0, 0.0, 0.0, AntLeverCal::STATUS_CALIBRATE_FAIL, 0.0, 0.0, 90.0, 1.0, gnssBack},
        {"GNSS time back 0.7 s", 0.02, 0.0, 0.0, 0.0, AntLeverCal::STATUS_CALIBRATE_FAIL, 0.0, 0.0, 100.0, 0.7,
         gnssBack},
    };
    for(const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        antcaltest::DriveOptions o;
        o.seconds        = 120.0;
        o.stop_gnss1_at  = c.stop_at;
        o.accuracy       = c.accuracy;
        o.nan_increments_at = c.nan_at;
        o.time_back_at      = c.back_at;
        o.time_back         = c.back;
        o.gnss_time_back_at = c.gnss_back_at;
        o.gnss_time_back    = c.gnss_back;
        const std::string path = drive(o, "bad.bin");
        Settings          s    = motionSettings(path);
        s.arm1[0]              = c.arm;
        const Outcome out      = run(s);
        EXPECT_EQ(out.last.status, c.status);
        if(c.back_at > 0.0 && !c.message)
        {
            EXPECT_STREQ(out.last.status_message, wentBack);
        }
        std::printf("%s: %s, arm error (%.3f, %.3f, %.3f) m, sigma (%.3f, %.3f, %.3f) m\n", c.name,
                    out.last.status_message, out.last.result_arm1[0] - o.arm1[0], out.last.result_arm1[1] - o.arm1[1],
                    out.last.result_arm1[2] - o.arm1[2], out.last.result_arm1_sigma[0],
                    out.last.result_arm1_sigma[1], out.last.result_arm1_sigma[2]);
        if(c.message)
        {
            EXPECT_STREQ(out.last.status_message, c.message);
        }
        // A run that says it is complete has found the arm.
        if(out.last.status == AntLeverCal::STATUS_ENDED)
            expectArm(out.last.result_arm1, out.last.result_arm1_sigma, o.arm1, 0.03, 0.06);
        EXPECT_EQ(out.last.finished, 1);
        for(int k = 0; k < 3; ++k)
        {
            EXPECT_TRUE(std::isfinite(out.last.result_arm1[k]));
            EXPECT_TRUE(std::isfinite(out.last.result_arm1_sigma[k]));
            EXPECT_TRUE(std::isfinite(out.last.result_acc_bias[k]));
            EXPECT_LE(std::fabs(out.last.result_arm1[k]), 10.0);
        }
    }
}


// The same bound for every row of the input tables below.
constexpr double K_SIGMA = 4.0;

// A run that ends in success has each arm axis within K_SIGMA of the truth
// or says the drive did not observe it.
void expectArmWithinSigma(const Settings& r, const double* truth, int antenna = 1)
{
    const double*  arm      = antenna == 1 ? r.result_arm1 : r.result_arm2;
    const double*  sigma    = antenna == 1 ? r.result_arm1_sigma : r.result_arm2_sigma;
    const uint8_t* observed = antenna == 1 ? r.result_arm1_observed : r.result_arm2_observed;
    double         worst    = 0.0;
    for(int k = 0; k < 3; ++k)
    {
        if(!observed[k])
            continue;
        const double error = std::fabs(arm[k] - truth[k]);
        worst              = std::max(worst, error / sigma[k]);
        EXPECT_LE(error, K_SIGMA * sigma[k]) << "antenna " << antenna << " axis " << k << " error " << error
                                             << " sigma " << sigma[k];
    }
    std::printf("antenna %d: observed arm axes at most %.2f sigma off\n", antenna, worst);
}

antcaltest::DriveOptions noisyDrive(unsigned seed)
{
    antcaltest::DriveOptions o;
    o.noise      = true;
    o.gnss_noise = 0.01;
    o.seed       = seed;
    o.seconds    = 240.0;
    return o;
}

// A receiver that states a far smaller accuracy than its real centimetre:
// the arm still ends within its uncertainty, never confidently wrong.
TEST_F(Calibration, TinyStatedAccuracyKeepsTheArmWithinItsUncertainty)
{
    for(double stated : {1e-6, 1e-5, 1e-4, 3e-4, 0.01, 0.02})
        for(unsigned seed : {1u, 2u, 3u})
        {
            SCOPED_TRACE(testing::Message() << "stated " << stated << " seed " << seed);
            antcaltest::DriveOptions o = noisyDrive(seed);
            o.accuracy                 = stated;
            const std::string path     = drive(o, "tiny.bin");
            Settings          s        = motionSettings(path);
            const Outcome     out      = run(s);
            ASSERT_EQ(out.last.status, 0) << out.last.status_message;
            expectArmWithinSigma(out.last, o.arm1);
        }
}

// A receiver that states metres while its real noise is a centimetre: the
// initialisation cannot reach the certainty it needs and says that the
// stated accuracy holds it (it said "insufficient data"), or the arm is
// within its uncertainty.
TEST_F(Calibration, ACoarseStatedAccuracyIsNamedOrTheArmIsRight)
{
    for(double stated : {0.5, 1.0, 3.0, 10.0})
        for(unsigned seed : {1u, 2u, 3u})
        {
            SCOPED_TRACE(testing::Message() << "stated " << stated << " seed " << seed);
            antcaltest::DriveOptions o = noisyDrive(seed);
            o.seconds                  = 120.0;
            o.accuracy                 = stated;
            const std::string path     = drive(o, "coarse.bin");
            Settings          s        = motionSettings(path);
            const Outcome     out      = run(s);
            std::printf("stated %g m, seed %u: %s\n", stated, seed, out.last.status_message);
            if(out.last.status == 0)
            {
                expectArmWithinSigma(out.last, o.arm1);
                continue;
            }
            EXPECT_EQ(out.last.status, AntLeverCal::STATUS_INIT_FAILED);
            const std::string text = out.last.status_message;
            const bool        named = text.rfind("INITIALIZATION ERROR: Position uncertainty ", 0) == 0 ||
                               text.rfind("INITIALIZATION ERROR: Velocity uncertainty ", 0) == 0;
            EXPECT_TRUE(named && text.find("check the receiver's accuracy.") != std::string::npos) << text;
        }
}

// Turns without roll or pitch cannot show the vertical arm: the run says so
// instead of complete; with roll and pitch every axis is observed.
TEST_F(Calibration, AnArmAxisTheDriveDidNotShowIsReportedAsNotObserved)
{
    for(bool level : {false, true})
        for(bool second : {false, true})
            for(unsigned seed : {1u, 2u, 3u})
            {
                SCOPED_TRACE(testing::Message() << (level ? "level" : "roll and pitch") << " antennas "
                                                << (second ? 2 : 1) << " seed " << seed);
                antcaltest::DriveOptions o = noisyDrive(seed);
                o.level                    = level;
                o.second                   = second;
                const std::string path     = drive(o, "level.bin");
                Settings          s        = motionSettings(path, second);
                const Outcome     out      = run(s);
                ASSERT_EQ(out.last.status, 0) << out.last.status_message;
                for(int antenna = 1; antenna <= (second ? 2 : 1); ++antenna)
                {
                    const uint8_t* observed = antenna == 1 ? out.last.result_arm1_observed : out.last.result_arm2_observed;
                    expectArmWithinSigma(out.last, antenna == 1 ? o.arm1 : o.arm2, antenna);
                    EXPECT_EQ(observed[0], 1);
                    EXPECT_EQ(observed[1], 1);
                    EXPECT_EQ(observed[2], level ? 0 : 1) << "antenna " << antenna;
                }
                if(level)
                {
                    EXPECT_STREQ(out.last.status_message,
                                 second ? "CALIBRATION INCOMPLETE: Data stream ended. Not observed by the drive: "
                                          "antenna 1 z; antenna 2 z."
                                        : "CALIBRATION INCOMPLETE: Data stream ended. Not observed by the drive: "
                                          "antenna 1 z.");
                }
                else
                {
                    EXPECT_STREQ(out.last.status_message, "CALIBRATION COMPLETE: Data stream ended.");
                }
            }
}

// A sensor or receiver packet the recording holds twice is left out once;
// the run goes on to the arm, while initialising and while calibrating.
TEST_F(Calibration, ADuplicatedPacketIsDroppedNotAnAbort)
{
    struct Case
    {
        const char* name;
        double      sensor_at, gnss_at;
    };
    const Case cases[] = {
        {"sensor while initialising", 20.13, 0.0}, {"sensor while calibrating", 90.13, 0.0},
        {"sensor late", 150.07, 0.0},              {"GNSS while initialising", 0.0, 20.0},
        {"GNSS while calibrating", 0.0, 90.0},     {"GNSS late", 0.0, 150.5},
        {"both at one time", 120.0, 120.0},
    };
    for(const Case& c : cases)
        for(unsigned seed : {1u, 2u, 3u})
        {
            SCOPED_TRACE(testing::Message() << c.name << " seed " << seed);
            antcaltest::DriveOptions o = noisyDrive(seed);
            o.duplicate_sensor_at      = c.sensor_at;
            o.duplicate_gnss_at        = c.gnss_at;
            const std::string path     = drive(o, "twice.bin");
            Settings          s        = motionSettings(path);
            const Outcome     out      = run(s);
            EXPECT_EQ(out.last.status, 0) << out.last.status_message;
            EXPECT_STREQ(out.last.status_message, "CALIBRATION COMPLETE: Data stream ended.");
            expectArmWithinSigma(out.last, o.arm1);
        }
}

// A receiver whose time steps back by less than one interval still
// increases, but every epoch from there on is stamped early against the
// sensor: the run ends naming it, or its arm is right. The same drives
// without the step at each rate end complete.
TEST_F(Calibration, AReceiverTimeSteppingBackByLessThanAnIntervalIsNamed)
{
    const char* gnssBack = "CALIBRATION ERROR: GNSS time went backwards, check the receiver and try again.";
    for(double rate : {2.0, 1.0})
        for(double back : {0.0, 0.05, 0.1, 0.2, 0.3, 0.4, 0.6, 0.9})
            for(double at : {90.0, 150.0})
            {
                if(back >= 1.0 / rate || (back == 0.0 && at != 90.0))
                    continue;
                SCOPED_TRACE(testing::Message() << rate << " Hz, " << back << " s back at " << at << " s");
                antcaltest::DriveOptions o = noisyDrive(1);
                o.gnss_rate                = rate;
                o.gnss_time_back_at        = back > 0.0 ? at : 0.0;
                o.gnss_time_back           = back;
                const std::string path     = drive(o, "step.bin");
                Settings          s        = motionSettings(path);
                const Outcome     out      = run(s);
                if(back == 0.0)
                {
                    EXPECT_EQ(out.last.status, 0);
                    EXPECT_STREQ(out.last.status_message, "CALIBRATION COMPLETE: Data stream ended.");
                }
                if(out.last.status == 0)
                    expectArmWithinSigma(out.last, o.arm1);
                else
                {
                    EXPECT_STREQ(out.last.status_message, gnssBack);
                }
            }
}

} // namespace

namespace {

// Every receiver rate from 1 to 10 Hz, and receivers that change their rate
// while initialising or while calibrating, calibrate to the arm.
TEST_F(Calibration, EveryReceiverRateAndRateChangeCalibrates)
{
    struct Row
    {
        double rate, after, at;
    };
    std::vector<Row> rows;
    for(int hz = 1; hz <= 10; ++hz)
        rows.push_back({double(hz), 0.0, 0.0});
    for(const auto& [from, to] : {std::pair{1.0, 2.0}, {1.0, 10.0}, {2.0, 5.0}, {5.0, 1.0}, {10.0, 2.0}})
        for(double at : {20.0, 100.0})
            rows.push_back({from, to, at});
    for(const Row& row : rows)
        for(unsigned seed : {1u, 2u, 3u, 4u, 5u})
        {
            SCOPED_TRACE(testing::Message() << row.rate << " Hz" << (row.at > 0.0 ? " then " : "")
                                            << (row.at > 0.0 ? std::to_string(row.after) + " Hz at " +
                                                                   std::to_string(row.at) + " s"
                                                             : std::string())
                                            << ", seed " << seed);
            antcaltest::DriveOptions o = noisyDrive(seed);
            o.seconds                  = 150.0;
            o.gnss_rate                = row.rate;
            o.gnss_rate_after          = row.after;
            o.gnss_rate_change_at      = row.at;
            const std::string path     = drive(o, "rate.bin");
            Settings          s        = motionSettings(path);
            const Outcome     out      = run(s);
            std::printf("%g Hz -> %g Hz at %g s, seed %u: %s\n", row.rate, row.after, row.at, seed,
                        out.last.status_message);
            EXPECT_STREQ(out.last.status_message, "CALIBRATION COMPLETE: Data stream ended.");
            if(out.last.status != 0)
                continue;
            for(int k = 0; k < 3; ++k)
                EXPECT_EQ(out.last.result_arm1_observed[k], 1) << "axis " << k;
            expectArmWithinSigma(out.last, o.arm1);
        }
}

// A clock that steps back and stays there, by part of an interval, exactly
// one or two, while initialising or while calibrating, at every common
// receiver rate, ends the run naming the clock; the sensor's one-sample step
// as well. (Exactly one interval was taken as a repeated packet and ended
// complete 1.4 m off; a step while initialising was passed over.)
TEST_F(Calibration, AClockSteppingBackAndStayingEndsTheRunNamingIt)
{
    const std::string gnss = "GNSS time went backwards, check the receiver and try again.";
    const std::string device = "Device time went backwards, check the recording and try again.";
    struct Row
    {
        double rate, intervals, at;
        bool   sensor;
        bool   alone = false; // the sensor's clock alone, not the device's
    };
    std::vector<Row> rows;
    for(double rate : {1.0, 2.0, 5.0, 10.0})
        for(double intervals : {0.3, 1.0, 2.0})
            for(double at : {20.0, 90.0})
                rows.push_back({rate, intervals, at, false});
    for(double at : {20.0, 90.0})
        for(bool alone : {false, true})
            rows.push_back({2.0, 0.0, at, true, alone});
    for(const Row& row : rows)
        for(unsigned seed : {1u, 2u, 3u})
        {
            antcaltest::DriveOptions o = noisyDrive(seed);
            o.seconds                  = 120.0;
            o.gnss_rate                = row.rate;
            if(row.sensor)
            {
                (row.alone ? o.sensor_time_back_at : o.time_back_at) = row.at + 0.003;
                (row.alone ? o.sensor_time_back : o.time_back)       = 0.01;
            }
            else
            {
                o.gnss_time_back_at = row.at;
                o.gnss_time_back    = row.intervals / row.rate;
            }
            SCOPED_TRACE(testing::Message() << row.rate << " Hz, "
                                            << (row.sensor ? (row.alone ? "sensor 0.01" : "device 0.01") : "receiver ")
                                            << (row.sensor ? 0.0 : o.gnss_time_back) << " s back at " << row.at
                                            << " s, seed " << seed);
            const std::string path = drive(o, "stays.bin");
            Settings          s    = motionSettings(path);
            const Outcome     out  = run(s);
            double worst = 0.0;
            for(int k = 0; k < 3; ++k)
                worst = std::max(worst, std::fabs(out.last.result_arm1[k] - o.arm1[k]) / out.last.result_arm1_sigma[k]);
            std::printf("%g Hz, %s %g s back at %g s, seed %u: %s (arm at most %.1f sigma off)\n", row.rate,
                        row.sensor ? (row.alone ? "sensor" : "device") : "receiver", row.sensor ? 0.01 : o.gnss_time_back,
                        row.at, seed,
                        out.last.status_message, worst);
            const std::string phase = row.at < 40.0 ? "INITIALIZATION ERROR: " : "CALIBRATION ERROR: ";
            EXPECT_EQ(out.last.status, row.at < 40.0 ? AntLeverCal::STATUS_INIT_FAILED : AntLeverCal::STATUS_CALIBRATE_FAIL);
            EXPECT_EQ(out.last.status_message, phase + (row.sensor ? device : gnss));
        }
}

// A recording's order log whose host time is not a time stops a run that is
// already calibrating with the log's name, not as a stream that ended.
TEST_F(Calibration, AnOrderLogHostTimeThatIsNotATimeEndsACalibratingRun)
{
    antcaltest::DriveOptions o = noisyDrive(1);
    o.seconds                  = 120.0;
    const std::string path     = drive(o, "logged.bin");
    {
        // One record per replayed step, each naming the sensor: the bad one
        // comes some 80 s into the drive.
        std::ofstream log(path + ".txt", std::ios::binary);
        for(int i = 0; i <= 8000; ++i)
        {
            const uint16_t word     = 0x01;
            const double   times[4] = {i < 8000 ? 1.0 + i * 0.01 : HUGE_VAL, 0, 0, 0};
            log.write(reinterpret_cast<const char*>(&word), 2);
            log.write(reinterpret_cast<const char*>(times), 32);
        }
    }
    Settings      s   = motionSettings(path);
    const Outcome out = run(s);
    EXPECT_EQ(out.last.status, AntLeverCal::STATUS_CALIBRATE_FAIL);
    EXPECT_STREQ(out.last.status_message, "STREAM ERROR: \"logged.bin.txt\" holds a host time of inf, not a time.");
}

} // namespace
