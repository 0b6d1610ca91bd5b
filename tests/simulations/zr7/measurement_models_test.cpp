// Every expected_* model against central finite differences of its own
// value, perturbing the snapshot state the way each error state is defined.
// Attitude Jacobians are checked at the epoch, where the couplings that the
// models leave out on purpose (attitude through the preintegrated motion)
// vanish; the gyro-bias Jacobians and the source velocity's bias Jacobian are
// first-order in the interval's rotation and are checked to that order.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <string>

#include "simulations/zr7/model_fixture.h"

using namespace zr7model;

TEST(Zr7MeasurementModels, JacobiansMatchFiniteDifferences)
{
    Fixture fx;
    // The cached blocks end every 50 ms up to kT0, so kT0 - 137 ms lies 13 ms into the block from
    // -150 to -100 ms and also between two 10 ms IMU samples. The models must therefore use part
    // of a block.
    F&      f = *fx.f;
    // Samples between two cached preintegrations, and at the epoch.
    const int64_t before = kT0 - 137000000;
    auto          sample = [](int64_t ns) {
        F::VecSample s;
        s.source      = 6;
        s.time        = at(ns);
        s.value.value = {4.2e6, 6.3e5, 4.7e6};
        s.value.valid = true;
        return s;
    };
    F::LlhSample llh;
    llh.source = 6;
    llh.value  = Navigation::Llh(47.41, 8.49, 402, 1, 1, 1, true);

    // model(J, t) -> value, writing the Jacobian of the named error state.
    using Model = std::function<Vec3(Mat3*, int64_t)>;
    // One check: the model is called once for its own Jacobian at time t, then differenced over
    // the error state named here.
    struct Row
    {
        std::string name;
        Model       model;
        Error       error;
        // Either the epoch or 137 ms before it. The position and velocity models take their
        // attitude rows at the epoch; moving these to the earlier time would bring in the coupling
        // the models omit.
        int64_t     t;
        // Step in the unit of the error state. ECEF coordinates near 4.3e6 m are spaced about 1e-9
        // m apart in a double, which a step of 1e-3 turns into some 5e-7 in the quotient. The
        // accelerometer bias moves the result little over 137 ms, so it gets the larger 1e-2.
        double      eps;
        double      tolerance;
    };
    const double strict = 1e-6, first_order = 5e-2;
    // The slot is the place of the wanted Jacobian in the model's argument list: position,
    // velocity, attitude, offset, accelerometer bias. It is captured by value because it ends with
    // this call, while f and sample are the test's own locals and outlive the rows.
    auto pos_ecef = [&](int slot) {
        return Model([&f, &sample, slot](Mat3* J, int64_t t) {
            // All pointers but one stay null, so each row also runs the model with the other
            // Jacobians left out. The differencing passes a null J, and then all five are null.
            Mat3* j[5] = {};
            j[slot]    = J;
            return f.expected_rel_pos_ecef(sample(t), j[0], j[1], j[2], j[3], j[4]);
        });
    };
    auto pos_ned = [&](int slot) {
        return Model([&f, &llh, slot](Mat3* J, int64_t t) {
            Mat3* j[5] = {};
            j[slot]    = J;
            // Works on a copy, so that the shared sample keeps its time for the other rows.
            F::LlhSample s = llh;
            s.time         = at(t);
            return f.expected_rel_pos_ned(s, j[0], j[1], j[2], j[3], j[4]);
        });
    };
    // Both velocity models share the slot order velocity, attitude, offset, accelerometer bias;
    // the flag picks the frame of the result.
    auto vel = [&](bool ecef, int slot) {
        return Model([&f, &sample, ecef, slot](Mat3* J, int64_t t) {
            Mat3* j[4] = {};
            j[slot]    = J;
            return ecef ? f.expected_vel_ecef(sample(t), j[0], j[1], j[2], j[3])
                        : f.expected_vel_ned(sample(t), j[0], j[1], j[2], j[3]);
        });
    };
    // Slots are velocity, attitude, offset, mounting angle and accelerometer bias. Only the
    // attitude and angle rows use the value as returned.
    auto vel_src = [&](int slot) {
        return Model([&f, &sample, slot](Mat3* J, int64_t t) {
            Mat3* j[5] = {};
            j[slot]    = J;
            return f.expected_vel_src(sample(t), j[0], j[1], j[2], j[3], j[4]);
        });
    };
    // The velocity, offset and bias Jacobians of the source velocity leave
    // the mounting rotation to the caller: checked on the unrotated value.
    auto vel_src_unmounted = [&](int slot) {
        return Model([&f, &sample, slot](Mat3* J, int64_t t) {
            Mat3* j[5] = {};
            j[slot]    = J;
            const Vec3 e = f.expected_vel_src(sample(t), j[0], j[1], j[2], j[3], j[4]);
            // Turns the value from the source's axes back into the frame in which these Jacobians
            // are written. J itself is passed through unrotated; without this step the numeric
            // side would differ from it by the mounting rotation.
            return f.corrected_source_attitude(6).transform(e);
        });
    };
    // The vector is read from the fixture at each call, not copied into the lambda, because the
    // Argument row perturbs fx.x between calls. Slots are the vector, attitude and gyro bias.
    auto to_ned = [&](int slot) {
        return Model([&f, &fx, slot](Mat3* J, int64_t t) {
            Mat3* j[3] = {};
            j[slot]    = J;
            return f.expected_veh_vector_transformed_to_ned(fx.x, at(t), j[0], j[1], j[2]);
        });
    };
    // Only the slots for the vector and the attitude have rows; the gyro-bias slot is checked for
    // its zeros in the scalar test.
    auto to_veh = [&](int slot) {
        return Model([&f, &fx, slot](Mat3* J, int64_t t) {
            Mat3* j[3] = {};
            j[slot]    = J;
            return f.expected_ned_vector_transformed_to_veh(fx.x, at(t), j[0], j[1], j[2]);
        });
    };
    // The slots are attitude, the offset of source 6 and the offset of source 7, which is why the
    // last one is differenced with OffsetB.
    auto diff = [&](int slot) {
        return Model([&f, slot](Mat3* J, int64_t t) {
            Mat3* j[3] = {};
            j[slot]    = J;
            return f.expected_diff_pos_ned(at(t), 6, 7, j[0], j[1], j[2]);
        });
    };
    // The attitude as the small rotation that takes the unperturbed one to it.
    const SO3<double> q0 = f.expected_q_veh_to_ned(at(before), nullptr, nullptr);
    // q0 is copied in before anything is perturbed and belongs to the time before, so rows using
    // this must pass that same time. The result is then zero without a perturbation, and its
    // axis-angle vector can be differenced like any other.
    auto attitude = [&](int slot) {
        return Model([&f, q0, slot](Mat3* J, int64_t t) {
            Mat3* j[2] = {};
            j[slot]    = J;
            SO3<double> q = f.expected_q_veh_to_ned(at(t), j[0], j[1]);
            // Multiplies on the right by the inverse of q0, which leaves the change as a rotation
            // on the NED side, the side on which perturb applies an attitude error.
            q.rmult_in_place(q0.conjugate());
            return q.axis_angle();
        });
    };

    const Row rows[] = {
        {"pos ECEF / position", pos_ecef(0), Error::Position, before, 1e-3, strict},
        {"pos ECEF / velocity", pos_ecef(1), Error::Velocity, before, 1e-3, strict},
        {"pos ECEF / attitude", pos_ecef(2), Error::Attitude, kT0, 1e-3, strict},
        {"pos ECEF / offset", pos_ecef(3), Error::Offset, before, 1e-3, strict},
        {"pos ECEF / accel bias", pos_ecef(4), Error::AccelBias, before, 1e-2, strict},
        {"pos NED / position", pos_ned(0), Error::Position, before, 1e-3, strict},
        {"pos NED / velocity", pos_ned(1), Error::Velocity, before, 1e-3, strict},
        {"pos NED / attitude", pos_ned(2), Error::Attitude, kT0, 1e-4, strict},
        {"pos NED / offset", pos_ned(3), Error::Offset, before, 1e-3, strict},
        {"pos NED / accel bias", pos_ned(4), Error::AccelBias, before, 1e-2, strict},
        {"vel ECEF / velocity", vel(true, 0), Error::Velocity, before, 1e-3, strict},
        {"vel ECEF / attitude", vel(true, 1), Error::Attitude, kT0, 1e-3, strict},
        {"vel ECEF / offset", vel(true, 2), Error::Offset, before, 1e-3, strict},
        {"vel ECEF / accel bias", vel(true, 3), Error::AccelBias, before, 1e-2, strict},
        {"vel NED / velocity", vel(false, 0), Error::Velocity, before, 1e-3, strict},
        {"vel NED / attitude", vel(false, 1), Error::Attitude, kT0, 1e-4, strict},
        {"vel NED / offset", vel(false, 2), Error::Offset, before, 1e-3, strict},
        {"vel NED / accel bias", vel(false, 3), Error::AccelBias, before, 1e-2, strict},
        {"vel source / attitude", vel_src(1), Error::Attitude, kT0, 1e-4, strict},
        {"vel source / velocity", vel_src_unmounted(0), Error::Velocity, kT0, 1e-3, strict},
        {"vel source / offset", vel_src_unmounted(2), Error::Offset, before, 1e-3, strict},
        {"vel source / angle", vel_src(3), Error::Angle, before, 1e-4, strict},
        {"vel source / accel bias", vel_src_unmounted(4), Error::AccelBias, before, 1e-2, first_order},
        {"vehicle to NED / x", to_ned(0), Error::Argument, before, 1e-3, strict},
        {"vehicle to NED / attitude", to_ned(1), Error::Attitude, before, 1e-4, strict},
        {"vehicle to NED / gyro bias", to_ned(2), Error::GyroBias, before, 1e-4, first_order},
        {"NED to vehicle / x", to_veh(0), Error::Argument, before, 1e-3, strict},
        {"NED to vehicle / attitude", to_veh(1), Error::Attitude, before, 1e-4, strict},
        {"mounting difference / attitude", diff(0), Error::Attitude, before, 1e-4, strict},
        {"mounting difference / offset a", diff(1), Error::Offset, before, 1e-3, strict},
        {"mounting difference / offset b", diff(2), Error::OffsetB, before, 1e-3, strict},
        {"attitude / attitude", attitude(0), Error::Attitude, before, 1e-4, strict},
        {"attitude / gyro bias", attitude(1), Error::GyroBias, before, 1e-4, first_order},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        Mat3 analytic;
        // Only the Jacobian matters here; the returned value is dropped.
        row.model(&analytic, row.t);
        // The fixture puts its state back after each difference, so the order of the rows does not
        // matter.
        const Mat3   numeric = fx.numeric([&] { return row.model(nullptr, row.t); }, row.error, row.eps);
        // Below 1 the tolerance is absolute, above it relative: a largest entry of 0.01 is held to
        // 1e-6, one of 50 to 5e-5.
        const double scale   = std::max(1.0, max_abs(numeric));
        EXPECT_LE(max_abs(analytic - numeric), row.tolerance * scale)
            << "analytic " << analytic[0] << " " << analytic[4] << " " << analytic[8] << ", numeric " << numeric[0]
            << " " << numeric[4] << " " << numeric[8];
    }
}

TEST(Zr7MeasurementModels, ScalarModelsAndFixedJacobians)
{
    Fixture       fx;
    F&            f      = *fx.f;
    const int64_t before = kT0 - 137000000;

    // Heading: one per radian of heading error (its gyro-bias row is the
    // attitude's down row, which leaves out the tilt coupling).
    double dh = 0;
    f.expected_heading(at(before), &dh, nullptr);
    // Compared exactly, since the model writes a constant and does not compute it.
    EXPECT_EQ(dh, 1.0);
    // The scalar goes into the first component, so its three derivatives sit at entries 0, 3 and
    // 6. Entry 6 belongs to the rotation about down, the one that is heading.
    const Mat3 nh = fx.numeric([&] { return Vec3{f.expected_heading(at(before), nullptr, nullptr), 0.0, 0.0}; },
                               Error::Attitude, 1e-5);
    EXPECT_NEAR(nh[6], 1.0, 1e-6);

    // Pressure: the down position error and the bias.
    double dP_ddown = 0, dP_dbias = 0;
    f.expected_pressure(at(before), &dP_ddown, &dP_dbias);
    const Mat3 np = fx.numeric([&] { return Vec3{f.expected_pressure(at(before), nullptr, nullptr), 0.0, 0.0}; },
                               Error::Position, 1e-2);
    // Entry 6 is the derivative to the down position. The tolerance follows the derivative's own
    // size, whatever the unit of pressure.
    EXPECT_NEAR(np[6], dP_ddown, 1e-6 * std::fabs(dP_ddown));
    const double b0 = f.states.snapshot.pressure_bias.value;
    // Differenced by hand because Error has no entry for the pressure bias. The value ends at b0 -
    // 1e-3 and is not put back, so a further pressure check below would start from there.
    f.states.snapshot.pressure_bias.value = b0 + 1e-3;
    const double up = f.expected_pressure(at(before), nullptr, nullptr);
    f.states.snapshot.pressure_bias.value = b0 - 1e-3;
    const double down = f.expected_pressure(at(before), nullptr, nullptr);
    EXPECT_NEAR((up - down) / 2e-3, dP_dbias, 1e-6);

    // The NED-to-vehicle gyro-bias Jacobian is written as zeros; the
    // unused differenced model leaves its Jacobians alone.
    Mat3 J_gb = identity_matrix<double>();
    // J_gb starts as the identity, so a zero result proves that the model wrote it and did not
    // merely skip it.
    f.expected_ned_vector_transformed_to_veh(fx.x, at(before), nullptr, nullptr, &J_gb);
    EXPECT_EQ(max_abs(J_gb), 0.0);
    Mat3                    untouched = identity_matrix<double>();
    Navigation::SampledBase s;
    s.time = at(before);
    // The opposite check: the identity has to survive the call, and the value equals a default
    // vector.
    EXPECT_EQ(f.expected_delta_pos_ned(s, &untouched, nullptr, nullptr, nullptr), Vec3());
    EXPECT_EQ(untouched, identity_matrix<double>());
}
