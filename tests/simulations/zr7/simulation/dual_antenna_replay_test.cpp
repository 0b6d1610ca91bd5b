// A drive with both receivers' raws and broadcast ephemerides: carrier-phase
// groups reach the filter and the dual-antenna heading settles on the truth.
#include <cmath>
#include <memory>

#include <gtest/gtest.h>

#include "simulations/zr7/simulation/recording_builder.h"
#include "simulations/zr7/simulation/zr7_simulation.h"

namespace {

TEST(Zr7DualAntennaReplay, RawsOfTwoAntennasGiveTheHeading)
{
    zr7sim::RecordingPlan plan = zr7sim::drive_plan(20);
    plan.raws                  = true;
    NORV_Data in, out;
    zr7sim::build_recording(in, plan);
    nlohmann::json settings = zr7sim::dual_antenna_settings(plan, 20);

    auto sim = std::make_unique<Zr7Simulation>();
    sim->initialize();
    sim->init_settings(&settings);
    const int64_t n          = sim->begin_run(in, out);
    uint64_t      td_samples = 0, dd_samples = 0, valid_epochs = 0;
    const auto&   pre        = sim->preprocessor;
    for (int64_t i = 0; i < n; ++i) {
        sim->step(in, out);
        const auto& live = sim->filter.input.live;
        for (uint64_t g = 0; g < live.time_difference_phase_queue.count; ++g)
            td_samples += live.time_difference_phase_queue[static_cast<int64_t>(g)].value.count;
        for (uint64_t g = 0; g < live.dual_antenna_phase_queue.count; ++g)
            dd_samples += live.dual_antenna_phase_queue[static_cast<int64_t>(g)].value.count;
        // The vehicle drives north: once valid the heading stays near 0.
        if (pre.dual_antenna.heading_valid) {
            ++valid_epochs;
            ASSERT_NEAR(pre.dual_antenna.heading * 180 / M_PI, 0, 0.5) << "step " << i;
        }
    }
    // Ten satellites on L1 and L2 above the mask.
    EXPECT_EQ(pre.range_count, 20u);
    EXPECT_GT(td_samples, 0u);
    EXPECT_GT(dd_samples, 0u);
    EXPECT_GT(valid_epochs, n / 2);
    EXPECT_EQ(pre.dual_antenna_status.status_flags & 0x7, 0x7);
    EXPECT_EQ(pre.dual_antenna_status.fix_type, norv::data_filter::GnssDualAntennaStatus::FixType::FIX_DA_FIXED);
    EXPECT_NEAR(pre.dual_antenna_status.heading * 180 / M_PI, 0, 0.5);
}

}  // namespace
