// The built library loaded as the Analysis plug-in loads it, replaying
// generated recordings.
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <memory>
#include <stdexcept>
#include <vector>

#include <gtest/gtest.h>

#include "recording/norv_data_time.h"
#include "simulations/replay_truth.h"
#include "simulations/zr7/simulation/recording_builder.h"
#include "simulations/zr7/simulation/generated_drive.h"

namespace {

using nlohmann::json;

class Library : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_EQ(library.error, "");
        sim     = library.sim;
        destroy = library.destroy;
    }
    // The library's object has this test's layout; its members are read
    // only to see the replay's bookkeeping.
    const Zr7Simulation& state() const { return *static_cast<const Zr7Simulation*>(sim); }

    zr7sim::Library    library;
    DestroySimFunction destroy = nullptr;
    NorvSimulation*    sim     = nullptr;
};

TEST_F(Library, IdentifiesItselfAndJudgesRecordings)
{
    EXPECT_EQ(sim->sim_type(), 5);
    EXPECT_STREQ(sim->sim_name(), "ZR7 (zr7_gnss_ins_dev)");
    NORV_Data imu, gnss;
    zr7sim::build_recording(imu, {});
    zr7sim::RecordingPlan gnss_only;
    gnss_only.imu       = false;
    gnss_only.receivers = 2;
    zr7sim::build_recording(gnss, gnss_only);
    EXPECT_TRUE(sim->is_data_sufficient(imu));
    EXPECT_FALSE(sim->is_data_sufficient(gnss));
    destroy(nullptr);
}

TEST_F(Library, ReplaysWholeStepsFromTheNextSecondAndOutputsEveryFifthStep)
{
    NORV_Data in, out;
    zr7sim::build_recording(in, {});
    const json settings{{"Simulation Configuration", {{"Start Time", 100.3}, {"Stop Time", 110.3}}}};
    ASSERT_TRUE(sim->init_settings(&settings));
    std::vector<double> reports;
    ASSERT_TRUE(sim->run(in, out, [&](double p) { reports.push_back(p); }));

    EXPECT_EQ(state().step_count, 931);
    const auto& stamps = out.filter_shared_gps_timestamp.entries;
    ASSERT_EQ(stamps.size(), 47u);
    for (size_t k = 0; k < stamps.size(); ++k)
        EXPECT_NEAR(stamps[k].first, 101.0 + 0.2 * static_cast<double>(k), 1e-9) << k;
    EXPECT_EQ(out.filter_euler_angles.entries.size(), 47u);
    // The input's sensor series came along; no filter series of the input.
    EXPECT_EQ(out.sensor_scaled_accel.entries.size(), in.sensor_scaled_accel.entries.size());

    ASSERT_FALSE(reports.empty());
    for (size_t k = 1; k < reports.size(); ++k)
        EXPECT_GE(reports[k] - reports[k - 1], 1.0);
    EXPECT_GE(reports.front(), 1.0);
    EXPECT_LT(reports.back(), 100.0);

    // The same object again: the first step writes at once, and the run
    // repeats the first one exactly.
    NORV_Data again;
    ASSERT_TRUE(sim->run(in, again, {}));
    ASSERT_EQ(again.filter_shared_gps_timestamp.entries.size(), 47u);
    EXPECT_NEAR(again.filter_shared_gps_timestamp.entries.front().first, 101.0, 1e-9);
    for (size_t k = 0; k < stamps.size(); ++k) {
        const auto& a = stamps[k].second;
        const auto& b = again.filter_shared_gps_timestamp.entries[k].second;
        EXPECT_EQ(a.tow, b.tow) << k;
        EXPECT_EQ(out.filter_euler_angles.entries[k].second.roll, again.filter_euler_angles.entries[k].second.roll) << k;
        EXPECT_EQ(out.filter_euler_angles_uncertainty.entries[k].second.roll,
                  again.filter_euler_angles_uncertainty.entries[k].second.roll) << k;
    }
}

TEST_F(Library, BadInputLeavesTheOutputOrRunsEmpty)
{
    NORV_Data in, out;
    zr7sim::build_recording(in, {});
    norv::data_filter::Status kept;
    out.filter_status.add_entry(5.0, kept);

    const json wrong{{"Simulation Configuration", {{"Start Time", 100.0}, {"Stop Time", "110"}}}};
    sim->init_settings(&wrong);
    EXPECT_THROW(sim->run(in, out, {}), std::exception);
    EXPECT_EQ(out.filter_status.entries.size(), 1u);

    // Stop within one step of start: no step and no output epoch, which is
    // a failure that says so; the chosen input copied.
    const json short_run{{"Simulation Configuration", {{"Start Time", 100.0}, {"Stop Time", 100.005}}}};
    sim->init_settings(&short_run);
    try {
        sim->run(in, out, {});
        ADD_FAILURE() << "no exception";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "no output: the replay window from the Start Time to the Stop Time holds no step");
    }
    EXPECT_EQ(state().step_count, 0);
    EXPECT_TRUE(out.filter_status.entries.empty());
    EXPECT_FALSE(out.sensor_scaled_accel.entries.empty());

    // No IMU data: the replay runs on invalid samples and ends with the
    // reason (it once reported success); a GNSS period of 0 falls back to
    // the default instead of dividing by it.
    NORV_Data nothing;
    const json run{{"Simulation Configuration",
                    {{"Start Time", 100.0}, {"Stop Time", 101.0}, {"Gnss Sampling Period ns", 0}}}};
    sim->init_settings(&run);
    EXPECT_THROW(sim->run(nothing, out, {}), std::runtime_error);
    EXPECT_EQ(state().step_count, 100);
    EXPECT_EQ(out.filter_status.entries.size(), 5u);
}

// Recordings with nothing to navigate on: every output epoch stays in
// initialisation, and the run ends with the reason instead of reporting
// success (a file without IMU packets once gave 1,540 INIT epochs and true).
TEST_F(Library, RunsWithNothingToShowEndWithAReason)
{
    const zr7sim::RecordingPlan plan = zr7sim::drive_plan(20.0);
    const struct
    {
        const char* what;
        void (*strip)(NORV_Data&);
        const char* reason;
    } cases[] = {
        {"empty", [](NORV_Data& d) { d.clear(); }, "no navigation: the recording has no IMU data"},
        {"no IMU packets",
         [](NORV_Data& d) {
             d.sensor_shared_gps_timestamp.entries.clear();
             d.sensor_scaled_accel.entries.clear();
             d.sensor_scaled_gyro.entries.clear();
         },
         "no navigation: the recording has no IMU data"},
        {"stamps without increments",
         [](NORV_Data& d) {
             d.sensor_scaled_accel.entries.clear();
             d.sensor_scaled_gyro.entries.clear();
         },
         "no navigation: the recording has no IMU increments or rates, and the filter never left initialisation"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        NORV_Data in, out;
        zr7sim::build_recording(in, plan);
        c.strip(in);
        const json settings = zr7sim::drive_settings(plan, 19.5);
        ASSERT_TRUE(sim->init_settings(&settings));
        try {
            sim->run(in, out, {});
            ADD_FAILURE() << "no exception";
        } catch (const std::runtime_error& e) {
            EXPECT_STREQ(e.what(), c.reason);
        }
    }
}

TEST_F(Library, StopTimeBeyondTheRecordingEndsWithItAndReportsProgress)
{
    NORV_Data in;
    zr7sim::build_recording(in, {});
    for (double stop : {1e300, double(INFINITY), 200.0}) {
        SCOPED_TRACE(stop);
        NORV_Data  out;
        const json settings{{"Simulation Configuration", {{"Start Time", 100.0}, {"Stop Time", stop}}}};
        ASSERT_TRUE(sim->init_settings(&settings));
        std::vector<double> reports;
        ASSERT_TRUE(sim->run(in, out, [&](double p) { reports.push_back(p); }));
        // The recording's IMU records end at 112 s.
        EXPECT_EQ(state().step_count, 1200);
        EXPECT_NEAR(out.filter_status.entries.back().first, 111.8, 1e-6);  // every 0.2 s
        ASSERT_FALSE(reports.empty());
        EXPECT_GE(reports.back(), 98.0);
        EXPECT_LT(reports.back(), 100.0);
    }
}

// Receiver and raw times of week that are not numbers (or far beyond any
// week) are no times: the receivers' other epochs still reach the filter.
TEST_F(Library, ReceiverTimesNotANumberAreSkipped)
{
    zr7sim::RecordingPlan plan = zr7sim::drive_plan(30.0);
    plan.raws                  = true;
    NORV_Data in, out;
    zr7sim::build_recording(in, plan);
    for (int r = 0; r < 2; ++r) {
        auto& times = in.gnss_gps_time[r].entries;
        times[10].second.tow = NAN;
        times[11].second.tow = INFINITY;
        times[12].second.tow = 1e300;
        auto& raws = in.gnss_raw[r].entries;
        for (size_t k : {13, 14})
            for (auto& raw : raws[k].second)
                raw.time_of_week = k == 13 ? NAN : -1e30;
    }
    const json settings = zr7sim::dual_antenna_settings(plan, 29.5);
    ASSERT_TRUE(sim->init_settings(&settings));
    ASSERT_TRUE(sim->run(in, out, {}));
    const auto& status = out.filter_status.entries;
    ASSERT_FALSE(status.empty());
    EXPECT_EQ(static_cast<uint16_t>(status.back().second.filter_state), 4);
    for (const auto& [t, p] : out.filter_position_llh.entries)
        if (p.valid_flags)
        {
            ASSERT_TRUE(std::isfinite(p.latitude) && std::isfinite(p.longitude)) << t;
        }
}

}  // namespace

namespace {

// One generated drive (still start, acceleration, a 57 degree turn, straight)
// recorded at 100 Hz, 400 Hz and 1 kHz by the trajectory generator's
// recording writer, read by the project's reader and replayed: the solution
// follows the generator's truth at every IMU rate.
constexpr double   kTow0    = 200000.0;  // the writer's first time of week
constexpr uint16_t kWeek    = 2300;
constexpr double   kSeconds = 90.0;      // 30 s still, 10 s accelerating, 20 s turning, 30 s straight
constexpr double   kDegree  = M_PI / 180;

double turning_time(double tow)
{
    return recording::gpsSeconds(kWeek, tow);
}

struct Truth
{
    double tow, lat, lon, height, yaw;
};

struct Errors
{
    double worst_yaw = 0, worst_horizontal = 0, turn_yaw = 0;
    int    compared = 0;
};

// Generates the drive with the seed's noise at the rate, replays it and
// compares every output epoch on a truth row from 5 s after full
// navigation on.
void replay_turning_drive(NorvSimulation& sim, int rate, int seed, Errors& e)
{
    drivecache::Drive drive;
    ASSERT_EQ(drivecache::drive(" --seconds " + std::to_string(kSeconds) + " --imu-rate " + std::to_string(rate) +
                                    " --seed " + std::to_string(seed),
                                false, drive),
              "");
    NORV_Data in, out;
    ASSERT_TRUE(in.open(drive.recording, {}));
    ASSERT_EQ(in.sensor_delta_theta.entries.size(), static_cast<size_t>(kSeconds * rate));
    std::vector<Truth> truth;
    std::ifstream      t(drive.truth, std::ios::binary);
    for (Truth row; t.read(reinterpret_cast<char*>(&row), sizeof row);)
        truth.push_back(row);
    ASSERT_GT(truth.size(), 400u);

    ASSERT_EQ(zr7sim::replay(sim, zr7sim::generated_drive_settings(kSeconds), in, out), "");

    const auto& status = out.filter_status.entries;
    auto        full   = std::find_if(status.begin(), status.end(), [](const auto& e) {
        return static_cast<uint16_t>(e.second.filter_state) == 4;
    });
    ASSERT_NE(full, status.end()) << "never FULL_NAV";
    const double full_at = full->first;

    const auto& llh   = out.filter_position_llh.entries;
    const auto& euler = out.filter_euler_angles.entries;
    ASSERT_EQ(llh.size(), euler.size());
    size_t k = 0;
    for (const Truth& row : truth) {
        const double at = turning_time(row.tow);
        if (at < full_at + 5.0)
            continue;
        while (k < llh.size() && llh[k].first < at - 0.005)
            ++k;
        if (k == llh.size())
            break;
        if (std::fabs(llh[k].first - at) > 0.005)
            continue;
        const auto&  p     = llh[k].second;
        const double north = (p.latitude - row.lat) * kDegree * 6378137.0;
        const double east  = (p.longitude - row.lon) * kDegree * 6378137.0 * std::cos(row.lat * kDegree);
        const double yaw   = std::fabs(std::remainder(euler[k].second.yaw - row.yaw, 2 * M_PI)) / kDegree;
        e.worst_horizontal = std::max(e.worst_horizontal, std::hypot(north, east));
        e.worst_yaw        = std::max(e.worst_yaw, yaw);
        // From a few seconds into the turn, once it has made the heading
        // observable, to the end.
        if (row.tow - kTow0 >= 44.0)
            e.turn_yaw = std::max(e.turn_yaw, yaw);
        ++e.compared;
    }
}

class TurningDrive : public Library, public ::testing::WithParamInterface<int>
{
};

TEST_P(TurningDrive, SolutionFollowsTheTruthThroughTheTurn)
{
    const int rate = GetParam();
    for (int seed = 1; seed <= 5; ++seed) {
        SCOPED_TRACE(seed);
        Errors e;
        replay_turning_drive(*sim, rate, seed, e);
        if (HasFatalFailure())
            return;
        std::printf("%d Hz, seed %d: worst heading %.3f deg (from 44 s on %.3f deg), worst horizontal %.2f m over %d "
                    "epochs\n",
                    rate, seed, e.worst_yaw, e.turn_yaw, e.worst_horizontal, e.compared);
        EXPECT_GT(e.compared, 200);
        EXPECT_LE(e.worst_yaw, 3.0);
        EXPECT_LE(e.turn_yaw, 1.0);
        EXPECT_LE(e.worst_horizontal, 0.5);
    }
}

// The same drive, from 10 s after FULL_NAV on: every output epoch's
// horizontal position, height, velocity, roll, pitch and heading against the
// truth, and every error within kSigmas of the deviation reported for it.
// Below the 0.01 s step (50 Hz, 75 Hz) the increments were once divided by
// the step instead of the time they cover and the steps between samples got
// an invalid one: at 50 Hz 8.6-9.8 m, 5.3-5.5 m/s and 24 sigma off, at
// 75 Hz 2.6-2.8 m and 2.3 m/s, with clean status flags. Measured now at every
// rate: horizontal 0.14-0.30 m, height 0.05-0.12 m, velocity 0.04-0.09 m/s,
// roll and pitch within 0.1 deg, heading 0.2-2.0 deg (the worst in the first
// seconds of the turn), errors within 3.6 sigma.
TEST_P(TurningDrive, EveryIncrementCountsOnceOverItsOwnInterval)
{
    constexpr double kSigmas = 4.0;  // every axis, every epoch
    const int        rate    = GetParam();
    for (int seed = 1; seed <= 5; ++seed) {
        SCOPED_TRACE(seed);
        NORV_Data                       in, out;
        std::vector<replaytruth::State> states;
        ASSERT_EQ(replaytruth::write_drive(" --imu-rate " + std::to_string(rate), kSeconds, seed, in, states), "");
        ASSERT_EQ(zr7sim::replay(*sim, zr7sim::generated_drive_settings(kSeconds), in, out), "");
        // One time base on every epoch: the stamp is the epoch's own GPS
        // time, flagged valid once the filter's clock knows it (the first
        // 45 epochs were once stamped in time since the start, flagged valid).
        int valid_stamps = 0;
        for (const auto& [t, g] : out.filter_shared_gps_timestamp.entries) {
            ASSERT_NEAR(g.week_number * 604800.0 + g.tow, t, 0.011) << "epoch at " << t - turning_time(kTow0) << " s";
            if (g.valid_flags == 3)
                ++valid_stamps;
            else
                ASSERT_EQ(valid_stamps, 0) << "a stamp flagged valid before one flagged not valid";
        }
        EXPECT_GT(valid_stamps, 350);
        const replaytruth::Score first = replaytruth::score(out, states, 0);
        ASSERT_TRUE(first.full_navigation) << "never FULL_NAV";
        const replaytruth::Score s = replaytruth::score(out, states, first.full_at + 10.0);
        s.print((std::to_string(rate) + " Hz, seed " + std::to_string(seed)).c_str());
        EXPECT_GE(s.epochs, 5 * static_cast<int>(kSeconds - 2.0 - first.full_at - 10.0) - 2);
        EXPECT_LE(s.horizontal, 0.5);
        EXPECT_LE(s.height, 0.2);
        EXPECT_LE(s.velocity, 0.15);
        EXPECT_LE(s.roll, 0.2);
        EXPECT_LE(s.pitch, 0.2);
        EXPECT_LE(s.yaw, 2.5);
        EXPECT_LE(s.ratio, kSigmas) << s.ratio_of << " at " << s.ratio_at << " s";
    }
}

INSTANTIATE_TEST_SUITE_P(ImuRates, TurningDrive, ::testing::Values(50, 75, 100, 200, 400, 1000));

// IMU disturbances on the generated drive (100 Hz, five seeds): one gyro
// sample far beyond any sensor's range, once taken as it stood (1 rad:
// heading 61 deg off to the end at 150 sigma; 10 rad: 147 deg); records that
// are not numbers; gaps, and repeated stamps (of which the model keeps the
// first), once stopping the solution in place with its uncertainty
// unchanged (1 s: 9.7 m and 23 sigma; 5 s: 48 m and 123 sigma). Corrupt
// records are left out and counted, steps no record covers hold the last
// rates, and the held rates' doubt grows the velocity and heading deviations
// over the time held. A 5 s gap across a change of motion once coasted on
// the held rates with a small deviation: as the drive stops speeding up and
// turns 3.2-3.5 m, 2.5-2.6 m/s and 29-33 sigma off, as the turn ends 1.2 m,
// 0.9 m/s and 24-26 sigma. Every epoch from 10 s after FULL_NAV on, the
// disturbance's included, keeps its errors within kSigmas of the reported
// deviations in every case (4.5 measured); the heading a gap across a change
// of turn rate misses (2.5 s of 2.9 deg/s) is in the bound of those cases.
TEST_F(Library, ImuDisturbancesStayWithinTheReportedUncertainty)
{
    constexpr double kSigmas = 5.0;  // every axis, every epoch, every case
    const struct
    {
        const char* what;
        double      at;        // s into the drive (speeding up to 40 s, the turn runs from 40 s to 60 s)
        float       spike;     // rad added to one yaw increment
        double      nan_for;   // s of increments that are not numbers
        double      gap;       // s without increment records
        uint64_t    rejected;  // records left out (delta angle and velocity each)
        double      heading;   // deg, worst heading error
    } cases[] = {
        {"one gyro sample of 1 rad", 50.0, 1.0f, 0, 0, 1, 2.5},
        {"one gyro sample of 10 rad", 50.0, 10.0f, 0, 0, 1, 2.5},
        {"1 s of NaN increments", 50.0, 0, 1.0, 0, 198, 2.5},  // 99 of each inside the second
        {"1 s of repeated stamps", 50.0, 0, 0, 0.99, 0, 2.5},
        {"5 s gap in the turn", 50.0, 0, 0, 5.0, 0, 2.5},
        {"1 s gap as the turn begins", 39.5, 0, 0, 1.0, 0, 2.5},
        {"5 s gap as the drive stops speeding up and turns", 37.5, 0, 0, 5.0, 0, 10.0},
        {"5 s gap as the turn ends", 57.5, 0, 0, 5.0, 0, 10.0},
    };
    for (int seed = 1; seed <= 5; ++seed) {
        NORV_Data                       clean;
        std::vector<replaytruth::State> states;
        ASSERT_EQ(replaytruth::write_drive(" --imu-rate 100", kSeconds, seed, clean, states), "");
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(c.what) + ", seed " + std::to_string(seed));
            NORV_Data in, out;
            clean.copy_to(in, true, true, true, true);
            const double at = turning_time(kTow0 + c.at);
            auto&        dt = in.sensor_delta_theta.entries;
            std::find_if(dt.begin(), dt.end(), [at](const auto& x) { return x.first > at; })->second.delta_theta[2] +=
                c.spike;
            for (auto& [t, x] : in.sensor_delta_theta.entries)
                if (t > at && t < at + c.nan_for)
                    x.delta_theta[0] = NAN;
            for (auto& [t, x] : in.sensor_delta_velocity.entries)
                if (t > at && t < at + c.nan_for)
                    x.delta_velocity[1] = NAN;
            auto drop = [&](auto& e) {
                e.erase(std::remove_if(e.begin(), e.end(),
                                       [&](const auto& x) { return x.first > at + 0.005 && x.first < at + c.gap; }),
                        e.end());
            };
            drop(in.sensor_delta_theta.entries);
            drop(in.sensor_delta_velocity.entries);
            ASSERT_EQ(zr7sim::replay(*sim, zr7sim::generated_drive_settings(kSeconds), in, out), "");
            // The result says what was left out and how long was bridged.
            EXPECT_EQ(out.rejected_imu_record_count, c.rejected);
            const double bridged = std::max(c.gap, c.nan_for);
            EXPECT_GE(out.bridged_imu_ms, bridged * 1000 - 20);
            EXPECT_LE(out.bridged_imu_ms, bridged * 1000 + 10);
            const replaytruth::Score first = replaytruth::score(out, states, 0);
            ASSERT_TRUE(first.full_navigation) << "never FULL_NAV";
            const replaytruth::Score s = replaytruth::score(out, states, first.full_at + 10.0);
            s.print((std::string(c.what) + ", seed " + std::to_string(seed)).c_str());
            EXPECT_LE(s.ratio, kSigmas) << s.ratio_of << " at " << s.ratio_at << " s";
            EXPECT_LE(s.horizontal, 0.5);
            EXPECT_LE(s.velocity, 0.3);
            EXPECT_LE(s.yaw, c.heading);
        }
    }
}

// GNSS position aiding with velocity aiding off: nothing initialises the
// velocity (the settings document has no initial velocity), and the run
// once reported full navigation from 32 s on with no valid position or
// velocity on any epoch. It is refused with the reason before the output
// is touched.
TEST_F(Library, PositionAidingWithoutVelocityAidingIsRefused)
{
    NORV_Data                       in, out;
    std::vector<replaytruth::State> states;
    ASSERT_EQ(replaytruth::write_drive(" --imu-rate 100", kSeconds, 1, in, states), "");
    norv::data_filter::Status kept;
    out.filter_status.add_entry(5.0, kept);
    nlohmann::json settings = zr7sim::generated_drive_settings(kSeconds);
    settings["Lumaris Filter Configuration"]["GNSS Velocity Measurements Enabled"] = false;
    sim->reset();
    ASSERT_TRUE(sim->init_settings(&settings));
    try {
        sim->run(in, out, {});
        ADD_FAILURE() << "no exception";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "configuration: GNSS position aiding without GNSS velocity aiding leaves the velocity "
                               "uninitialised; enable \"GNSS Velocity Measurements Enabled\"");
    }
    EXPECT_EQ(out.filter_status.entries.size(), 1u);
}

// Both GNSS aiding switches off: nothing gives a position or a velocity. The
// run once reported full navigation and returned success with every output
// flagged invalid, 720 m off at the end. No epoch's status may now claim
// full navigation, and the run ends with the reason, on every shape.
TEST_F(Library, WithoutAidingTheStatusAndTheResultSaySo)
{
    constexpr double kDrive = 90.0;
    for (const char* shape : {"still", "straight", "eight"}) {
        SCOPED_TRACE(shape);
        NORV_Data                       in, out;
        std::vector<replaytruth::State> states;
        ASSERT_EQ(replaytruth::write_drive(std::string(" --imu-rate 100 --shape ") + shape, kDrive, 1, in, states),
                  "");
        nlohmann::json settings = zr7sim::generated_drive_settings(kDrive);
        settings["Lumaris Filter Configuration"]["GNSS Position Measurements Enabled"] = false;
        settings["Lumaris Filter Configuration"]["GNSS Velocity Measurements Enabled"] = false;
        sim->reset();
        ASSERT_TRUE(sim->init_settings(&settings));
        try {
            sim->run(in, out, {});
            ADD_FAILURE() << "no exception";
        } catch (const std::runtime_error& e) {
            EXPECT_STREQ(e.what(), "no navigation: GNSS position and velocity aiding are both off, so nothing gives "
                                   "the filter a position or a velocity; enable \"GNSS Position Measurements "
                                   "Enabled\" and \"GNSS Velocity Measurements Enabled\"");
        }
        ASSERT_GT(out.filter_status.entries.size(), 400u);
        for (const auto& [t, st] : out.filter_status.entries)
            ASSERT_LT(static_cast<uint16_t>(st.filter_state), 4) << "full navigation at " << t - turning_time(kTow0);
    }
}

TEST_F(Library, DriveWithTwoReceiversReachesFullNavigationAlongTheGnssTrack)
{
    const zr7sim::RecordingPlan plan = zr7sim::drive_plan(60.0);
    NORV_Data                   in, out;
    zr7sim::build_recording(in, plan);
    const double t0       = zr7sim::recording_time(plan.week, plan.tow_start);
    const json   settings = zr7sim::drive_settings(plan, 59.5);
    ASSERT_TRUE(sim->init_settings(&settings));
    ASSERT_TRUE(sim->run(in, out, {}));

    const auto& status = out.filter_status.entries;
    ASSERT_FALSE(status.empty());
    EXPECT_EQ(static_cast<uint16_t>(status.back().second.filter_state), 4);
    EXPECT_EQ(static_cast<uint16_t>(out.filter_shared_gps_timestamp.entries.back().second.valid_flags), 3);
    int compared = 0;
    for (const auto& [t, p] : out.filter_position_llh.entries) {
        if (p.valid_flags != 1 || t < t0 + 40.0)
            continue;
        double truth[3];
        zr7sim::truth_llh(plan, t - plan.week * 604800.0, truth);
        EXPECT_NEAR((p.latitude - truth[0]) * 111180.0, 0.0, 2.0) << t;
        EXPECT_NEAR((p.longitude - truth[1]) * 75300.0, 0.0, 2.0) << t;
        EXPECT_NEAR(p.ellipsoid_height, truth[2], 3.0) << t;
        ++compared;
    }
    EXPECT_GT(compared, 50);
}

// A drive saved with its sensor time going back 0.5 s and its receiver
// time 1 s (three saved parts in one file): the reader counts the packets,
// and the replay's result up to the steps says so with the same counts.
TEST_F(Library, TimesGoingBackAreCountedInTheResult)
{
    char folder[] = "/tmp/tl-zr7-back-XXXXXX";
    ASSERT_NE(::mkdtemp(folder), nullptr);
    const std::string           dir   = folder;
    const zr7sim::RecordingPlan drive = zr7sim::drive_plan(20.0);
    zr7sim::RecordingPlan       imu   = drive;
    imu.receivers                     = 0;
    imu.tow_start                     = drive.tow_start + drive.seconds - 0.5 + 0.0025;
    imu.seconds                       = 10.0;
    zr7sim::RecordingPlan gnss        = drive;
    gnss.imu                          = false;
    gnss.tow_start                    = drive.tow_start + drive.seconds - 1.0 + 0.1;
    gnss.seconds                      = 10.0;
    std::string bytes;
    for (const zr7sim::RecordingPlan& plan : {drive, imu, gnss})
    {
        NORV_Data part;
        zr7sim::build_recording(part, plan);
        ASSERT_TRUE(part.save(dir + "/part.bin", {}, false));
        std::ifstream in(dir + "/part.bin", std::ios::binary);
        bytes.append(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    std::ofstream(dir + "/back.bin", std::ios::binary) << bytes;

    NORV_Data in, out;
    ASSERT_TRUE(in.open(dir + "/back.bin", {}));
    std::filesystem::remove_all(dir);
    EXPECT_GT(in.backward_time_packet_count, 40u); // 0.5 s of 100 Hz sensor packets at least
    // Both clocks stay back: a replay over the steps ends with the first
    // (clock_steps.h); one that stops before them completes.
    const json over = zr7sim::drive_settings(drive, 25.0);
    ASSERT_TRUE(sim->init_settings(&over));
    try {
        sim->run(in, out, {});
        ADD_FAILURE() << "no exception";
    } catch (const std::runtime_error& e) {
        EXPECT_NE(std::string(e.what()).find("the sensor clock steps back 0.51 s at "), std::string::npos) << e.what();
    }
    const json settings = zr7sim::drive_settings(drive, 18.0);
    ASSERT_TRUE(sim->init_settings(&settings));
    ASSERT_TRUE(sim->run(in, out, {}));
    EXPECT_EQ(out.backward_time_packet_count, in.backward_time_packet_count);
    EXPECT_EQ(out.repeated_time_packet_count, in.repeated_time_packet_count);
}

}  // namespace
