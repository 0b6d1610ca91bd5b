// After init the filter allocates nothing: not in a step, not in a major
// cycle (residual records off). The drive harness allocates nothing either.
#include <gtest/gtest.h>

#include "simulations/navmath/counting_new.h"
#include "simulations/zr7/drive.h"

using namespace zr7test;

TEST(Zr7NoAllocation, StepsAndMajorCyclesAllocateNothing)
{
    DriveConfig cfg;
    cfg.noisy      = true;
    cfg.accel_bias = {0.05, -0.05, 0.05};
    Drive d(cfg);
    d.run_until(10);
    ASSERT_EQ(d.filter->states.live.filter_state, 4);

    const int64_t cycles = d.filter->major_cycle_count;
    const long    before = g_allocations.load();
    d.run_until(30);
    const long during = g_allocations.load() - before;
    EXPECT_EQ(during, 0);
    EXPECT_EQ(d.filter->major_cycle_count - cycles, 100);

    // The residual records are the one thing that may grow.
    d.filter->record_residuals = true;
    const long logged          = g_allocations.load();
    d.run_until(31);
    EXPECT_GT(g_allocations.load(), logged);
    EXPECT_FALSE(d.filter->residuals.channels.empty());
}
