// A replay step allocates nothing apart from the output appends.
#include <memory>

#include <gtest/gtest.h>

#include "simulations/navmath/counting_new.h"
#include "simulations/zr7/simulation/recording_builder.h"
#include "simulations/zr7/simulation/zr7_simulation.h"

namespace {

class Zr7ReplayAllocation : public ::testing::TestWithParam<bool>
{
};

// Parameter: with both receivers' raws and the carrier-phase preprocessing.
TEST_P(Zr7ReplayAllocation, StepsBetweenOutputsAllocateNothing)
{
    // Raws are differenced between two receivers, so both are recorded. Aiding is on as well, so
    // that the magnetometer path, enabled in the settings below, is measured too.
    zr7sim::RecordingPlan plan;
    plan.raws      = GetParam();
    plan.aiding    = true;
    plan.receivers = 2;
    plan.speed     = 10;
    NORV_Data in, out;
    zr7sim::build_recording(in, plan);
    auto sim = std::make_unique<Zr7Simulation>();
    sim->initialize();
    const nlohmann::json settings{{"Simulation Configuration", {{"Start Time", 100.0}, {"Stop Time", 111.0}}},
                                  {"Lumaris Filter Configuration",
                                   {{"GNSS Position Measurements Enabled", true},
                                    {"GNSS Velocity Measurements Enabled", true},
                                    {"Magnetometer Measurements Enabled", true}}}};
    sim->init_settings(&settings);
    // The replay advances 10 ms a step, so the 11 s from 100 to 111 give about 1100 steps.
    const int64_t n = sim->begin_run(in, out);
    long          quiet_steps = 0;
    for (int64_t i = 0; i < n; ++i) {
        const size_t outputs = out.filter_status.entries.size();
        const long   before  = g_allocations.load();
        sim->step(in, out);
        // A step that added a status record has also grown the output series, which may allocate,
        // so its count is not checked.
        if (out.filter_status.entries.size() != outputs)
            continue;
        ++quiet_steps;
        EXPECT_EQ(g_allocations.load(), before) << "step " << i;
    }
    // Guards against an empty pass: if nearly every step wrote output, the check above would
    // hardly run.
    EXPECT_GT(quiet_steps, 800);
    if (GetParam())
    {
        // Without this, the run with raws could pass while measuring the same path as the run
        // without.
        EXPECT_GT(sim->preprocessor.range_count, 0u);  // the raws were differenced
    }
}
INSTANTIATE_TEST_SUITE_P(Raws, Zr7ReplayAllocation, ::testing::Bool());

}  // namespace
