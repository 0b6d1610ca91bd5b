// The built library loaded as the Analysis plug-in loads it, replaying
// generated recordings.
#include <dlfcn.h>

#include <cmath>
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "simulations/zr7/simulation/recording_builder.h"
#include "simulations/zr7/simulation/zr7_simulation.h"

namespace {

using nlohmann::json;

class Library : public ::testing::Test
{
protected:
    void SetUp() override
    {
        handle = dlopen(TL_ZR7_LIBRARY_PATH, RTLD_NOW | RTLD_LOCAL);
        ASSERT_NE(handle, nullptr) << dlerror();
        create  = reinterpret_cast<CreateSimFunction>(dlsym(handle, "CreateSim"));
        destroy = reinterpret_cast<DestroySimFunction>(dlsym(handle, "DestroySim"));
        ASSERT_TRUE(create && destroy);
        sim = create();
        ASSERT_NE(sim, nullptr);
        ASSERT_TRUE(sim->initialize());
    }
    void TearDown() override
    {
        if (sim)
            destroy(sim);
        if (handle)
            dlclose(handle);
    }
    // The library's object has this test's layout; its members are read
    // only to see the replay's bookkeeping.
    const Zr7Simulation& state() const { return *static_cast<const Zr7Simulation*>(sim); }

    void*              handle  = nullptr;
    CreateSimFunction  create  = nullptr;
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

    // Stop within one step of start: no step, the chosen input copied.
    const json short_run{{"Simulation Configuration", {{"Start Time", 100.0}, {"Stop Time", 100.005}}}};
    sim->init_settings(&short_run);
    EXPECT_TRUE(sim->run(in, out, {}));
    EXPECT_EQ(state().step_count, 0);
    EXPECT_TRUE(out.filter_status.entries.empty());
    EXPECT_FALSE(out.sensor_scaled_accel.entries.empty());

    // No IMU data: the replay runs on invalid samples; a GNSS period of 0
    // falls back to the default instead of dividing by it.
    NORV_Data nothing;
    const json run{{"Simulation Configuration",
                    {{"Start Time", 100.0}, {"Stop Time", 101.0}, {"Gnss Sampling Period ns", 0}}}};
    sim->init_settings(&run);
    EXPECT_TRUE(sim->run(nothing, out, {}));
    EXPECT_EQ(state().step_count, 100);
    EXPECT_EQ(out.filter_status.entries.size(), 5u);
}

}  // namespace

namespace {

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

}  // namespace
