// The update procedure as the GNSS updates run it: indicator bits, the
// look-only rules, the time window and the samples that are dropped.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <memory>
#include <string>

#include "simulations/navmath/earth_model.h"
#include "simulations/zr7/drive.h"

using namespace zr7test;
using F = NavFilterZy7GnssIns;

namespace {

// The main system's rows, columns and entries, to tell a merge.
struct Footprint
{
    // There is room for 64 columns of 80 entries, and the constructor's copy loop relies on the
    // system holding no more than that.
    uint64_t rows = 0, columns = 0;
    double   rhs[80] = {};
    double   data[64][80] = {};

    // Copies the counts, the right-hand side and the columns in use. Entries past the last column
    // keep their zero initialisers, so two footprints of the same system match over the full
    // arrays.
    explicit Footprint(const F& f) : rows(f.system.matrix.rows), columns(f.system.matrix.count)
    {
        std::memcpy(rhs, f.system.rhs.data, sizeof rhs);
        for (uint64_t j = 0; j < columns; ++j)
            std::memcpy(data[j], f.system.matrix[static_cast<int64_t>(j)].data, sizeof data[j]);
    }
    // Compares bytes, not values: a single changed bit counts as a merge, and a NaN that stays put
    // does not.
    bool operator==(const Footprint& o) const
    {
        return rows == o.rows && columns == o.columns && std::memcmp(rhs, o.rhs, sizeof rhs) == 0
               && std::memcmp(data, o.data, sizeof data) == 0;
    }
};

}  // namespace

TEST(Zr7GnssUpdates, IndicatorsLookOnlyAndDroppedSamples)
{
    struct Case
    {
        std::string name;
        void (*tweak)(F&, F::LlhSample&);
        // Read across the table: each case ends with 0x01, the evaluated samples add 0x02, the 50
        // m ones 0x04 and the unknown source 0x10. A dropped sample stops at 0x01.
        uint8_t indicator;
        bool    merged;
    };
    const Case cases[] = {
        {"as predicted", [](F&, F::LlhSample&) {}, 0x03, true},
        {"50 m off", [](F&, F::LlhSample& s) { s.value.height += 50; }, 0x07, true},
        {"look only", [](F& f, F::LlhSample& s) {
             // The switch is turned off in the snapshot, not in the live settings, because the
             // update works from the snapshot. The sample is still evaluated, hence 0x07 as in the
             // case before, but nothing is merged.
             f.settings.snapshot.gnss_pos_meas = false;
             s.value.height += 50;
         }, 0x07, false},
        {"invalid", [](F&, F::LlhSample& s) { s.value.valid = false; }, 0x01, false},
        {"NaN flagged valid", [](F&, F::LlhSample& s) { s.value.lon = std::numeric_limits<double>::quiet_NaN(); },
         0x01, false},
        {"after the epoch", [](F& f, F::LlhSample& s) { s.time.ns = f.states.snapshot.ins.time.ns + 1; }, 0x01,
         false},
        {"at the oldest cached end", [](F& f, F::LlhSample& s) { s.time = f.cached_preintegrations[0].time; }, 0x01,
         false},
        {"no source", [](F&, F::LlhSample& s) {
             s.source      = 0;  // no lever arm: about a metre off, within its sigma
             s.value.sigma = {10, 10, 10};
         }, 0x13, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case drives its own filter up to 3 s, since a tweak or a merge would otherwise
        // carry over into the next case.
        Drive d{DriveConfig()};
        d.run_until(3);
        F& f = *d.filter;
        ASSERT_EQ(f.states.snapshot.filter_state, 4);
        // A fix where the filter expects the antenna, slightly before the epoch.
        F::LlhSample s;
        s.source    = 6;
        s.type      = 1;
        s.time      = f.states.snapshot.ins.time;
        // 50 ms before the epoch, so the prediction has to go back through the cached
        // preintegrations.
        s.time.ns  -= 50000000;
        F::VecSample probe;
        probe.source      = 6;
        probe.time        = s.time;
        probe.value.valid = true;
        Navigation::VectorEstimate<double, 3> at;
        // The null pointers skip the Jacobians; only the predicted antenna position is needed
        // here.
        at.value    = f.expected_rel_pos_ecef(probe, nullptr, nullptr, nullptr, nullptr, nullptr);
        at.valid    = true;
        s.value     = Navigation::ecef2llh(at);
        // Set after the conversion, which assigns the whole value. With 0.1 m the 50 m cases lie
        // 500 sigmas out, while the untouched sample fits.
        s.value.sigma = {0.1, 0.1, 0.1};
        c.tweak(f, s);
        // Kept on the heap: 64 columns of 80 doubles take about 41 kB. It is taken after the
        // tweak, so it differs later only by what the update does.
        const auto      before = std::make_unique<Footprint>(f);
        const uint64_t  feedback = f.system.feedback.count;
        f.apply_gnss_pos_llh_meas(s);
        const auto& records = f.states.snapshot.measurement_records;
        // Has to stop the test on an empty list, because count - 1 is unsigned and would wrap.
        ASSERT_GT(records.count, 0u);
        const F::MeasurementRecord& r = records[static_cast<int64_t>(records.count - 1)];
        EXPECT_EQ(r.indicator, c.indicator);
        EXPECT_EQ(r.source, s.source);
        EXPECT_EQ(r.type, 1);
        EXPECT_EQ(!(*std::make_unique<Footprint>(f) == *before), c.merged);
        if (!c.merged) {
            EXPECT_EQ(f.system.feedback.count, feedback);
        }
    }
}

// With tight coupling, a queued time-difference phase group and a valid
// clock drift, the GNSS velocity is only watched; without tight coupling the
// velocity setting alone decides.
TEST(Zr7GnssUpdates, VelocityLooksOnlyUnderTightCoupling)
{
    struct Case
    {
        bool tight, group, drift_valid, vel_meas, merged;
    };
    // The first case meets all three conditions and is the one where the setting is on but nothing
    // merges. The next two each lift one condition, and the last two turn tight coupling off and
    // vary only the setting.
    const Case cases[] = {
        {true, true, true, true, false},  {true, false, true, true, true}, {true, true, false, true, true},
        {false, true, true, true, true},  {false, true, true, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.tight << c.group << c.drift_valid << c.vel_meas);
        Drive d{DriveConfig()};
        d.run_until(3);
        F& f = *d.filter;
        f.settings.snapshot.gnss_carrier_meas = c.tight;
        f.settings.snapshot.gnss_vel_meas     = c.vel_meas;
        f.states.snapshot.clock_drift.valid   = c.drift_valid;
        // Emptied first, so that the group flag alone decides whether a group is queued; a
        // default-constructed one is enough to count.
        f.input.snapshot.time_difference_phase_queue.clear();
        if (c.group)
            f.input.snapshot.time_difference_phase_queue.push_back({});
        F::VecSample s;
        s.source      = 6;
        s.time        = f.states.snapshot.ins.time;
        // Source and time must be set before this line, as the prediction reads them. The 0.3 m/s
        // added to north is six sigmas.
        s.value.value = f.expected_vel_ned(s, nullptr, nullptr, nullptr, nullptr) + Vec3{0.3, 0.0, 0.0};
        s.value.sigma = {0.05, 0.05, 0.05};
        s.value.valid = true;
        const auto before = std::make_unique<Footprint>(f);
        f.apply_gnss_vel_ned_meas(s);
        EXPECT_EQ(!(*std::make_unique<Footprint>(f) == *before), c.merged);
    }
}
