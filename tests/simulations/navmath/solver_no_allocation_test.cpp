// The solver's major-cycle work and the GPS clock model run without touching
// the heap: a counting global operator new sees no call while they run.
#include <gtest/gtest.h>

#include <memory>

#include "counting_new.h"
#include "simulations/navmath/gps_clock_model.h"
#include "simulations/navmath/linear_system.h"

namespace {

using namespace Optimization;

TEST(SolverNoAllocation, MergesSolveMarginalisationAndClock)
{
    // The systems live in their owner, built before the measured block.
    auto main   = std::make_unique<LinearSystem<80, 64>>();
    auto update = std::make_unique<LinearSystem<16, 64>>();
    Navigation::QuadraticGpsClockModel<8> clock;

    const long before = g_allocations.load();
    for (int64_t epoch = 0; epoch < 12; ++epoch) {
        // Priors of a new epoch.
        Values<3> v3;
        for (uint16_t i = 0; i < 3; ++i)
            v3.push_back(Value(0.1 * i, 1.0 + i, Key(KeyType::Position, epoch, i), true));
        keep(main->merge_refactor(LinearSystem<3, 3>(v3), 1.0));
        Values<1> v1;
        v1.push_back(Value(0.2, 0.5, Key(KeyType::Heading, epoch, 0), true));
        keep(main->merge_refactor(LinearSystem<1, 1>(v1), 1.0));

        // A measurement update through block views, looked at and merged.
        update->clear();
        update->resize_rows(3);
        const Keys<3> position(KeyType::Position, epoch, 0);
        const Keys<1> heading(KeyType::Heading, epoch, 0);
        update->push_keys(position);
        update->push_keys(heading);
        update->matrix.block<3>({0, 1, 2}, position) = vec<double, 9>{1, 0, 0, 0, 1, 0, 0, 0, 1};
        update->matrix.block<3>({0, 1, 2}, heading)  = vec<double, 3>{0.1, -0.2, 0.3};
        for (int r = 0; r < 3; ++r)
            update->rhs.data[r] = 0.5 * r - 0.3;
        update->inv_scale_rows(vec<double, 3>{0.5, 0.5, 2.0});
        keep(main->peek_merge_refactor(*update, 1.0));
        keep(main->adaptive_merge_refactor(*update, 1.0, 2.0, 4.0, {{position[0], 1.0}, {heading[0], 0.5}}, false));
        keep(main->record_and_resolve_feedback());
        keep(main->solve());
        keep(main->solution.at_key(position[1]));
        if (main->matrix.count > 8)
            main->remove_oldest();

        // The clock model over a few seconds of events.
        for (int k = 1; k <= 3; ++k) {
            const int64_t e = (epoch * 3 + k) * 1000000000 + 250000000;
            clock.handle_event(e, clock.has_tow_fractional_seconds(), e + 750000000);
            keep(clock.internal_ns_to_gps_ns(e));
            keep(clock.gps_ns_to_internal_ns(e));
            keep(clock.internal_ns_to_gps_tow_s(e));
        }
    }
    const long after = g_allocations.load();
    // The counter does see heap use.
    int* probe = new int(1);
    keep(*probe);
    delete probe;
    EXPECT_EQ(g_allocations.load(), after + 1);
    EXPECT_EQ(after, before);
    EXPECT_TRUE(clock.has_tow_fractional_seconds());
    EXPECT_TRUE(main->solve());
}

}  // namespace
