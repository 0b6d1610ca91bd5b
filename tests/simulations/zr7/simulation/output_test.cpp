// The filter's state as result records, and what a replay step hands the
// filter.
#include <cmath>
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "simulations/navmath/earth_model.h"
#include "simulations/zr7/simulation/recording_builder.h"
#include "simulations/zr7/simulation/zr7_simulation.h"

namespace {

using nlohmann::json;

// A recording built from the plan and a simulation set up for it, ready for begin_run(), run() or
// direct edits of the filter state. The order is fixed: initialize() comes before init_settings().
// Some tests pass the settings as a temporary, so the pointer handed over here is good only until
// construction ends.
struct Replay
{
    std::unique_ptr<Zr7Simulation> sim = std::make_unique<Zr7Simulation>();
    NORV_Data                      in, out;
    Replay(const zr7sim::RecordingPlan& plan, const json& settings)
    {
        zr7sim::build_recording(in, plan);
        sim->initialize();
        sim->init_settings(&settings);
    }
};

TEST(Zr7Output, BeforeFullNavigationTheGatedRecordsAreZero)
{
    // Three seconds of replay are too short to reach state 4, the one in which the gated records
    // are filled; the ASSERT_NE below holds the test to that.
    Replay r({}, json{{"Simulation Configuration", {{"Start Time", 100.0}, {"Stop Time", 103.0}}}});
    ASSERT_TRUE(r.sim->run(r.in, r.out, {}));
    const auto& st = r.sim->filter.states.live;
    ASSERT_NE(st.filter_state, 4);
    // back() on an empty series is undefined, so the test stops here if nothing was written.
    ASSERT_FALSE(r.out.filter_position_llh.entries.empty());
    const auto last = [](const auto& series) { return series.entries.back().second; };
    EXPECT_EQ(last(r.out.filter_position_llh).valid_flags, 0);
    EXPECT_EQ(last(r.out.filter_position_llh).latitude, 0.0);
    EXPECT_EQ(last(r.out.filter_ecef_pos).position_ecef[0], 0.0);
    EXPECT_EQ(last(r.out.filter_velocity_ned).north, 0.0f);
    EXPECT_EQ(last(r.out.filter_ecef_vel).valid_flags, 0);
    EXPECT_EQ(last(r.out.filter_rel_pos_ned).valid_flags, 0);
    EXPECT_EQ(last(r.out.filter_position_llh_uncertainty).north, 0.0f);
    EXPECT_EQ(last(r.out.filter_ecef_vel_uncertainty).valid_flags, 0);
    // Attitude is not gated: levelled at rest.
    EXPECT_EQ(last(r.out.filter_euler_angles).valid_flags, st.ins.q_local_to_ned.valid && st.ins.q_veh_to_local.valid);
    EXPECT_EQ(static_cast<uint16_t>(last(r.out.filter_status).filter_state), st.filter_state);
    EXPECT_EQ(last(r.out.filter_gnss_dual_antenna_status).valid_flags, 0);
    // No week from the clock model: flags 0, the time still computed.
    const auto stamp = last(r.out.filter_shared_gps_timestamp);
    EXPECT_EQ(static_cast<uint16_t>(stamp.valid_flags), 0);
    EXPECT_FALSE(r.sim->clock_model.has_week_number());
    EXPECT_EQ(r.out.filter_clock_correction.entries.back().second.size(), 2u);

    // The same time again appends nothing.
    r.sim->translate_filter_output_data(r.out);
    // Counted after one explicit call, so that a record for the current time surely exists; the
    // second call must then leave the count alone. The clock correction series has the same length
    // because it gets one entry for each attitude entry.
    const size_t n = r.out.filter_euler_angles.entries.size();
    r.sim->translate_filter_output_data(r.out);
    EXPECT_EQ(r.out.filter_euler_angles.entries.size(), n);
    EXPECT_EQ(r.out.filter_clock_correction.entries.size(), n);
}

// Sets the filter state by hand instead of replaying, so each expected value follows from the
// numbers below. The local frame is laid on the north, east, down axes at the origin, which makes
// a local position read directly as metres north, east and down.
TEST(Zr7Output, FullNavigationRecordsComeFromTheLocalFrame)
{
    Replay r({}, json::object());
    auto& st                   = r.sim->filter.states.live;
    auto& ins                  = st.ins;
    st.filter_state            = 4;
    const Navigation::Llh o(47.0, 8.0, 500.0, 0, 0, 0, true);
    ins.origin_ecef            = Navigation::llh2ecef(o);
    const Navigation::Attitude ned = Navigation::ecef2ned(ins.origin_ecef);
    // ecef2ned gives the rotation into NED; its conjugate is the way back, which is what local to
    // ECEF means once local and NED coincide.
    ins.q_local_to_ecef        = {ned.q.conjugate(), {}, true};
    ins.q_local_to_ned         = {SO3<double>(), {}, true};
    ins.q_veh_to_local         = {SO3<double>(0.0, 0.0, 0.5), {}, true};
    ins.p_local.value          = {30.0, -40.0, 2.0};
    ins.p_local.valid          = true;
    ins.v_local.value          = {1.0, 2.0, 3.0};
    ins.v_local.valid          = true;
    r.sim->current_time        = 7.0;
    r.sim->translate_filter_output_data(r.out);

    // at(0) throws if no record was appended, so a missing output fails here instead of reading
    // past the end.
    const auto& rel = r.out.filter_rel_pos_ned.entries.at(0).second;
    EXPECT_NEAR(rel.relative_position[0], 30.0, 1e-6);
    EXPECT_NEAR(rel.relative_position[1], -40.0, 1e-6);
    EXPECT_NEAR(rel.relative_position[2], 2.0, 1e-6);
    const auto& v = r.out.filter_velocity_ned.entries.at(0).second;
    EXPECT_EQ(v.valid_flags, 1);
    EXPECT_FLOAT_EQ(v.east, 2.0f);
    const auto& llh = r.out.filter_position_llh.entries.at(0).second;
    // 2 m down from 500 m is 498 m. The 50 m horizontal offset adds only about 0.2 mm through the
    // Earth's curvature, well inside the tolerance.
    EXPECT_NEAR(llh.ellipsoid_height, 498.0, 1e-3);
    // A degree of latitude is close to 111180 m here, so 30 m north is about 0.00027 degrees; the
    // tolerance of 1e-5 degrees is about 1 m.
    EXPECT_NEAR(llh.latitude, 47.0 + 30.0 / 111180.0, 1e-5);
    EXPECT_NEAR(r.out.filter_euler_angles.entries.at(0).second.yaw, 0.5, 1e-6);
}

TEST(Zr7Output, DifferentialRecordsNeedAReferenceOnBothSides)
{
    Replay r({}, json::object());
    auto& ins          = r.sim->filter.states.live.ins;
    ins.q_local_to_ned = {SO3<double>(), {}, true};
    ins.q_veh_to_local = {SO3<double>(0.0, 0.0, 3.1), {}, true};
    norv::data_filter::EulerAngles reference;
    reference.yaw = -3.1f;
    // The two reference attitudes lie on either side of the output time 10.0, at 9.9 and 10.3, so
    // a reference can be formed between them.
    r.in.filter_euler_angles.add_entry(9.9, reference);
    r.in.filter_euler_angles.add_entry(10.3, reference);
    norv::data_filter::EcefPos position;
    position.position_ecef = {1.0, 2.0, 3.0};
    r.in.filter_ecef_pos.add_entry(9.0, position);

    r.sim->current_time = 10.0;
    r.sim->translate_differential_filter_output_data(r.in, r.out);
    ASSERT_EQ(r.out.filter_euler_angles.entries.size(), 1u);
    // The plain difference is 3.1 - (-3.1) = 6.2 rad; wrapped by one turn it is 6.2 - 6.2832 =
    // -0.0832. An unwrapped yaw would fail.
    EXPECT_NEAR(r.out.filter_euler_angles.entries[0].second.yaw, -0.0832, 1e-4);
    // Only an earlier reference position: nothing to difference against.
    EXPECT_TRUE(r.out.filter_ecef_pos.entries.empty());
    // The status is written although the input holds no reference status.
    EXPECT_EQ(r.out.filter_status.entries.size(), 1u);
}

// The recording has aiding samples every 10 ms, so the thinning to one in twenty is done by the
// replay. The test recognises a push by its time stamp, since queued samples stay in place over
// later steps.
TEST(Zr7Replay, SlowAidingReachesTheFilterOnEveryTwentiethStep)
{
    zr7sim::RecordingPlan plan;
    plan.aiding = true;
    Replay r(plan, json{{"Simulation Configuration", {{"Start Time", 100.0}, {"Stop Time", 101.0}}}});
    const int64_t n = r.sim->begin_run(r.in, r.out);
    ASSERT_EQ(n, 100);
    std::vector<int64_t> handed;
    const auto&          f = r.sim->filter;
    for (int64_t i = 0; i < n; ++i) {
        // Read before the step, because step() moves the time on and the stamp is compared with
        // the old value.
        const int64_t I = r.sim->internal_time_ns;
        r.sim->step(r.in, r.out);
        // The push lands in the live queue or, when the filter armed its
        // major cycle in the same step, in the snapshot; it is stamped with
        // the filter's time before this step.
        auto pushed_now = [I](const auto& live, const auto& snapshot) {
            // Only the newest sample is looked at, and its stamp must be 10 ms behind the time
            // read above. A sample left from an earlier step has an older stamp and is not counted
            // again.
            auto newest = [I](const auto& q) { return q.count > 0 && q[int64_t(q.count - 1)].time.ns == I - 10000000; };
            return newest(live) || newest(snapshot);
        };
        const bool mag      = pushed_now(f.input.live.mag_queues[0], f.input.snapshot.mag_queues[0]);
        const bool pressure = pushed_now(f.input.live.pressure_queues[0], f.input.snapshot.pressure_queues[0]);
        const bool odometer = pushed_now(f.input.live.odom_speed_queue, f.input.snapshot.odom_speed_queue);
        EXPECT_EQ(mag, pressure) << i;
        EXPECT_EQ(mag, odometer) << i;
        if (mag)
            handed.push_back(i);
    }
    // The twentieth step has index 19, then one follows every 20 steps: five in the 100 steps of
    // one second.
    EXPECT_EQ(handed, (std::vector<int64_t>{19, 39, 59, 79, 99}));
}

// Counts steps before and inside the outage by the newest queued position. The receivers must
// still be handed over during the outage, so that invalid samples are told apart from no samples
// at all.
TEST(Zr7Replay, GnssOutageInvalidatesTheQueuedGnssSamplesOnly)
{
    const zr7sim::RecordingPlan plan = zr7sim::drive_plan(16.0);
    json settings = zr7sim::drive_settings(plan, 16.0);
    const double t0 = zr7sim::recording_time(plan.week, plan.tow_start);
    settings["Simulation Configuration"]["GNSS Outage Enabled"]    = true;
    settings["Simulation Configuration"]["GNSS Outage Start Time"] = t0 + 12.0;
    settings["Simulation Configuration"]["GNSS Outage Stop Time"]  = t0 + 14.0;
    Replay r(plan, settings);
    const int64_t n = r.sim->begin_run(r.in, r.out);
    const auto&   q = r.sim->filter.input.live.gnss_pos_llh_queue;
    int           valid_before = 0, valid_inside = 0, handed_inside = 0;
    for (int64_t i = 0; i < n; ++i) {
        // Taken before the step, as the time the step works on.
        const double  t        = r.sim->current_time;
        const int64_t previous = r.sim->preprocessor.last_receiver_call_ns;
        r.sim->step(r.in, r.out);
        const bool valid = q.count > 0 && q[int64_t(q.count - 1)].value.value.valid;
        // Both bounds are strict: a step exactly on an edge of the outage counts neither as inside
        // nor as before.
        if (t > t0 + 12.0 && t < t0 + 14.0) {
            valid_inside += valid;
            handed_inside += r.sim->preprocessor.last_receiver_call_ns != previous;
        } else if (t < t0 + 12.0) {
            valid_before += valid;
        }
    }
    EXPECT_GT(valid_before, 0);
    EXPECT_EQ(valid_inside, 0);
    // 2 s of receiver epochs 0.2 s apart are ten; one may fall on an edge and go uncounted.
    EXPECT_GE(handed_inside, 9);
}

// Recorded receiver packets carry the shared GPS timestamp, and the reader
// keeps a receiver's own GPS time record only without one: the shared
// timestamp times the receiver's records, or none would be handed over.
TEST(Zr7Replay, ReceiversTimedBySharedTimestampsAreHandedOver)
{
    const zr7sim::RecordingPlan plan = zr7sim::drive_plan(4.0);
    for (const bool shared : {false, true}) {
        // Built anew for each pass, so the records moved below do not carry over into the other
        // case.
        Replay r(plan, zr7sim::drive_settings(plan, 4.0));
        if (shared)
            for (int k = 0; k < 2; ++k) {
                for (const auto& [t, own] : r.in.gnss_gps_time[k].entries) {
                    norv::data_shared::GpsTimestamp stamp{};
                    stamp.tow         = own.tow;
                    stamp.week_number = own.week_number;
                    stamp.valid_flags = 3;
                    r.in.gnss_shared_gps_timestamp[k].add_entry(t, stamp);
                }
                // With the receiver's own times gone, the shared timestamps are the only GPS time
                // left for its records.
                r.in.gnss_gps_time[k].entries.clear();
            }
        const int64_t n      = r.sim->begin_run(r.in, r.out);
        int           handed = 0;
        for (int64_t i = 0; i < n; ++i) {
            const int64_t previous = r.sim->preprocessor.last_receiver_call_ns;
            r.sim->step(r.in, r.out);
            // One comparison per step, so two receivers handed over in the same step count once.
            handed += r.sim->preprocessor.last_receiver_call_ns != previous;
        }
        // The replay covers 0.5 s to 4.5 s of the recording, which holds the 20 epochs from 0.6 s
        // to 4.4 s; two may be missed.
        EXPECT_GE(handed, 18) << (shared ? "shared timestamps" : "GPS time records");
        EXPECT_TRUE(r.sim->preprocessor.gps_time.valid);
    }
}

}  // namespace
