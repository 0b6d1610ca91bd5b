#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>

#include "simulations/zr7/drive.h"

using namespace zr7test;

TEST(Zr7Drive, NoiseFreeFigureEight)
{
    DriveConfig cfg;
    Drive       d(cfg);
    for (int s = 1; s <= 120; ++s) {
        d.run_until(s);
        const Errors e = d.errors();
        std::printf("t=%3d state=%u flags=%04x h=%.4f v=%.4f vel=%.5f rp=%.5f hd=%.5f cols=%llu rows=%llu\n", s,
                    d.filter->states.live.filter_state, d.filter->states.live.status_flags, e.horizontal, e.vertical,
                    e.velocity, e.roll_pitch * 57.3, e.heading * 57.3,
                    (unsigned long long)d.filter->system.matrix.count, (unsigned long long)d.filter->system.matrix.rows);
    }
}
