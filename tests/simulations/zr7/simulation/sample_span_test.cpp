// A replay's work is bounded by its samples (simulations/sample_span.h),
// through the ZR7 library loaded as the Analysis plug-in loads it, and a
// Stop acts within a few steps of a long run.
#include <stdexcept>
#include <string>

#include <gtest/gtest.h>

#include "simulations/sample_span.h"
#include "simulations/zr7/simulation/generated_drive.h"
#include "simulations/zr7/simulation/recording_builder.h"

namespace sample_span_test {

namespace {

std::string run(NorvSimulation& sim, NORV_Data& in, const nlohmann::json& settings, NORV_Data& out)
{
    sim.reset();
    sim.init_settings(&settings);
    try {
        return sim.run(in, out, {}) ? "" : "the run failed";
    } catch (const std::runtime_error& e) {
        return e.what();
    }
}

TEST(Zr7SampleSpan, WorkFollowsTheSamplesNotTheSpanOfTheStamps)
{
    zr7sim::Library library;
    ASSERT_EQ(library.error, "");
    samplespan::expect_bounded_by_samples(zr7sim::generated_drive_settings(samplespan::kSeconds),
                                          [&](NORV_Data& in, const nlohmann::json& s, NORV_Data& out) {
                                              return run(*library.sim, in, s, out);
                                          });
}

struct Stopped
{
};

// An hour's replay whose Stop comes at the first call of progress: it ends
// within kPollSteps steps. Before, the first call came at 1 % of the run
// (36 s of replay here, a second or more of a day's run).
TEST(Zr7SampleSpan, StopActsWithinAFewStepsOfALongRun)
{
    zr7sim::Library library;
    ASSERT_EQ(library.error, "");
    const zr7sim::RecordingPlan plan = zr7sim::drive_plan(3600.0);
    NORV_Data                   in, out;
    zr7sim::build_recording(in, plan);
    const nlohmann::json settings = zr7sim::drive_settings(plan, 3600.0);
    library.sim->reset();
    library.sim->init_settings(&settings);
    EXPECT_THROW(library.sim->run(in, out, [](double) { throw Stopped(); }), Stopped);
    // An output every 0.2 s, the first at the first step.
    EXPECT_LE(out.filter_status.entries.size(), zk7_replay::kPollSteps / 20 + 1);
    EXPECT_GE(out.filter_status.entries.size(), zk7_replay::kPollSteps / 20 - 1);
}

}  // namespace

}  // namespace sample_span_test
