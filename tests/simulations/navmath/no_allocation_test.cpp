// Every navigation-math operation runs without touching the heap: a counting
// global operator new sees no call while they run.
#include <gtest/gtest.h>

#include "counting_new.h"
#include "protocol/generated/commands_aiding.h"
#include "simulations/navmath/earth_model.h"
#include "simulations/navmath/imu_sample_buffer.h"
#include "simulations/navmath/magnetic_declination.h"
#include "simulations/navmath/preintegration.h"
#include "simulations/navmath/ring_buffer.h"

namespace {

using namespace Navigation;

// Runs the navigation math once from end to end and compares a global allocation counter before
// and after. Long-lived rings, the sample buffer and the magnetic model are built under a first
// count, and the operations then run inside a block under a second one. Results are handed to
// keep, and checks stay outside the block so that the test framework's own heap use is not
// counted. A deliberate allocation at the end proves that the counter works.
TEST(NoAllocation, EveryOperation)
{
    // Objects that live across the measured block are built first; building
    // them does not allocate either, but they are checked separately.
    const long before_construction = g_allocations.load();
    RingBuffer<Vec3, 100>                                       accel_history;
    RingBuffer<Vec3, 100>                                       gyro_history;
    ImuSampleBuffer<100>                                        buffer;
    MagneticDeclination                                         model;
    RingBuffer<RingBuffer<TimestampedRingBufferElement<DirectedRange>, 10>, 8> phase_queue;
    EXPECT_EQ(g_allocations.load(), before_construction);

    // Read afresh, because the check above may itself have allocated.
    const long before = g_allocations.load();
    {
        // Rotations and vectors.
        SO3<double> q(Vec3{0.3, -0.2, 0.9});
        q.rmult_in_place(SO3<double>(0.1, 0.2, 0.3));
        const SO3<double> m(q.matrix());
        Mat3              d_rot, d_vec;
        keep(m.transform(Vec3{1.0, 2.0, 3.0}, &d_rot, &d_vec));
        keep(q.inverse_transform(Vec3{1.0, 2.0, 3.0}));
        keep(q.euler());
        keep(q.axis_angle());
        keep(SO3<double>(quat<double>{1, 2, 3, 4}, true));
        // d_rot was filled by the transform call above, which has to come first.
        keep(cross_matrix(Vec3{1.0, 2.0, 3.0}) * d_rot);
        SO3<float> f(vec<float, 3u>{0.1f, 0.2f, 0.3f});
        f.rmult_in_place(f);
        keep(f);

        // Navigation types.
        Time t;
        t.ns = 1234567;
        // 567 ns over is more than half of 1000, so t becomes 1235000 ns, a point inside the 0 to
        // 10 ms sample that is split and resampled below.
        t.round_to_nearest_interval_ns(1000);
        keep(t);
        const Llh           llh(47.3, 8.5, 420, 1, 1, 1, true);
        FrameTransformation a;
        // Without the flag the product would just hand back an operand and skip the composition.
        a.valid = true;
        a.q     = q;
        keep(a * a);
        keep(a.inverse_product(a));
        norv::commands_aiding::FrameConfig config{};
        config.format              = norv::commands_aiding::FrameConfig::Format::QUATERNION;
        config.rotation.quaternion = {1.0f, 0.0f, 0.0f, 0.0f};
        keep(SourceConfig(config).transform());

        // Preintegration.
        ImuSample s;
        s.time.ns     = 10000000;
        s.time.valid  = true;
        s.accel.value = {0.1, 0.2, -9.8};
        s.gyro.value  = {0.01, 0.02, 0.03};
        s.dt          = 0.01;
        Preintegration p(s);
        p += Preintegration(s);
        keep(p.split(t));
        keep(p.resample(t, s.time));
        p.invert();
        keep(s + s);

        // Magnetic and earth models.
        model.update(model.epoch, llh);
        keep(model.field);
        keep(ecef2llh(llh2ecef(llh)));
        keep(ecef2ned(llh));
        keep(wgs84_normal_gravity(llh) + north_radius(llh) + east_radius(llh));
        double d0, d1, d2;
        keep(pressure_from_height(100, 0, 0, &d0, &d1, &d2) + height_from_pressure(1000, 0, 0, &d0, &d1, &d2));
        keep(compute_pitch_and_roll_from_accelerometers(s.accel));
        keep(course_over_ground(s.accel, 0.1));

        // Rings and the sample buffer.
        buffer.bind(&accel_history, &gyro_history);
        buffer.configure(100, 25, 25);
        // 300 pushes are three times the capacity of 100, so pushing onto full rings is measured
        // as well.
        for (int k = 0; k < 300; ++k) {
            s.time.ns += 10000000;
            buffer.push(s.time.ns, s);
        }
        ImuSampleBuffer<100> snapshot(buffer);
        // Assignment is separate code from the copy construction above, so both are run.
        snapshot = buffer;
        keep(snapshot);
        RingBuffer<TimestampedRingBufferElement<DirectedRange>, 10> group;
        for (int k = 0; k < 12; ++k)
            group.push_back(TimestampedRingBufferElement<DirectedRange>());
        // Nine groups go into a ring of eight, just as twelve elements went into each ring of ten,
        // to exercise the overflow path of nested rings.
        for (int k = 0; k < 9; ++k)
            phase_queue.push_back(group);
        auto copy = accel_history;
        copy      = gyro_history;
        keep(copy);
    }
    // Placed after the closing brace so that the destructors of the block's objects are covered
    // too.
    EXPECT_EQ(g_allocations.load(), before);

    // The counter does see heap use.
    int* probe = new int(1);
    // Using the value keeps the compiler from dropping the new and delete pair, which the language
    // permits.
    keep(*probe);
    delete probe;
    EXPECT_EQ(g_allocations.load(), before + 1);
}

}  // namespace
