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

#include "simulations/navmath/earth_model.h"
#include "simulations/zr7/nav_filter_zy7_gnss_ins.h"

namespace {

using F    = NavFilterZy7GnssIns;
using Vec3 = F::Vec3;
using Mat3 = F::Mat3;

constexpr int64_t kT0 = 7000000000;

enum class Error
{
    Position,
    Velocity,
    Attitude,
    AccelBias,
    GyroBias,
    Offset,    // source 6
    Angle,     // source 6
    Argument,  // the vector argument x
    OffsetB,   // source 7
};

struct Fixture
{
    std::unique_ptr<F>                    f = std::make_unique<F>();
    Navigation::QuadraticGpsClockModel<8> clock;
    Vec3                                  x{0.3, -1.2, 0.7};

    Fixture()
    {
        f->init(clock);
        F::Settings& set = f->settings.live;
        set.sources[5].config.set_transform_p(Vec3{0.4, -0.2, -1.1});
        set.sources[5].config.rotation = {0.1f, -0.05f, 0.3f, 0.0f};
        set.sources[6].config.set_transform_p(Vec3{-0.6, 0.3, -1.0});
        f->settings.snapshot = set;

        F::States& st = f->states.snapshot;
        st.source_errors[5].active       = true;
        st.source_errors[5].offset_error = {0.01, -0.02, 0.005};
        st.source_errors[5].angle_error  = SO3<double>(Vec3{0.01, 0.02, -0.01});
        st.source_errors[6].active       = true;
        st.pressure_bias.value           = 1.5;
        st.pressure_bias.valid           = true;
        st.pressure_scale_height_offset.valid = true;

        F::States::Ins& ins = st.ins;
        ins.reset();
        ins.set_pos_llh(Navigation::Llh(47.4, 8.5, 400, 1, 1, 1, true));
        // Away from the origin the local frame is no longer NED.
        ins.p_local.value = {1200.0, -800.0, 3.0};
        ins.q_ecef_to_ned = Navigation::ecef2ned(ins.p_local_to_ecef(ins.p_local));
        SO3<double> ln    = ins.q_ecef_to_ned.q;
        ln.rmult_in_place(ins.q_local_to_ecef.q);
        ins.q_local_to_ned.q     = ln;
        ins.q_veh_to_local.q     = SO3<double>(0.05, -0.03, 1.2);
        ins.q_veh_to_local.valid = true;
        ins.heading_valid        = true;
        ins.v_local.value        = {8.0, 5.0, -0.3};
        ins.v_local.valid        = true;
        ins.accel_bias.value     = {0.02, -0.01, 0.03};
        ins.gyro_bias.value      = {1e-4, -2e-4, 5e-5};
        ins.time                 = Navigation::Time{kT0, 0, true};

        // Eight cached 50 ms preintegrations of a gentle turn ending at t0.
        for (int k = 0; k < 8; ++k) {
            Navigation::Preintegration p;
            for (int i = 1; i <= 5; ++i) {
                Navigation::ImuSample s;
                s.time        = Navigation::Time{kT0 - 400000000 + (5 * k + i) * 10000000, 0, true};
                s.dt          = 0.01;
                s.accel.value = {0.4 + 0.01 * k, -0.3, -9.6};
                s.gyro.value  = {0.02, -0.01, 0.15};
                s.accel.valid = s.gyro.valid = true;
                p += Navigation::Preintegration(s);
            }
            f->cached_preintegrations.push_back(p);
        }
    }

    void perturb(Error e, const Vec3& d)
    {
        F::States::Ins& ins = f->states.snapshot.ins;
        const SO3<double>& ln = ins.q_local_to_ned.q;
        switch (e) {
        case Error::Position:
            ins.p_local.value += ln.inverse_transform(d);
            break;
        case Error::Velocity:
            ins.v_local.value += ln.inverse_transform(d);
            break;
        case Error::Attitude: {
            SO3<double> q = ln.conjugate();
            q.rmult_in_place(SO3<double>(d));
            q.rmult_in_place(ln);
            q.rmult_in_place(ins.q_veh_to_local.q);
            ins.q_veh_to_local.q = q;
            break;
        }
        case Error::AccelBias:
            ins.accel_bias.value += d;
            break;
        case Error::GyroBias:
            ins.gyro_bias.value += d;
            break;
        case Error::Offset:
            f->states.snapshot.source_errors[5].offset_error += d;
            break;
        case Error::OffsetB:
            f->states.snapshot.source_errors[6].offset_error += d;
            break;
        case Error::Angle: {
            SO3<double> q(d);
            q.rmult_in_place(f->states.snapshot.source_errors[5].angle_error);
            f->states.snapshot.source_errors[5].angle_error = q;
            break;
        }
        case Error::Argument:
            x += d;
            break;
        }
    }

    // Central differences of model() over the three components of e.
    Mat3 numeric(const std::function<Vec3()>& model, Error e, double eps)
    {
        Mat3 J;
        for (unsigned j = 0; j < 3; ++j) {
            Vec3 d;
            d[j]                 = eps;
            const F::States keep = f->states.snapshot;
            const Vec3      x0   = x;
            perturb(e, d);
            const Vec3 plus = model();
            f->states.snapshot = keep;
            x                  = x0;
            perturb(e, -d);
            const Vec3 minus = model();
            f->states.snapshot = keep;
            x                  = x0;
            for (unsigned r = 0; r < 3; ++r)
                J[3 * j + r] = (plus[r] - minus[r]) / (2 * eps);
        }
        return J;
    }
};

Navigation::Time at(int64_t ns)
{
    return Navigation::Time{ns, 0, true};
}

double max_abs(const Mat3& m)
{
    double a = 0;
    for (unsigned i = 0; i < 9; ++i)
        a = std::max(a, std::fabs(m[i]));
    return a;
}

}  // namespace

TEST(Zr7MeasurementModels, JacobiansMatchFiniteDifferences)
{
    Fixture fx;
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
    struct Row
    {
        std::string name;
        Model       model;
        Error       error;
        int64_t     t;
        double      eps;
        double      tolerance;
    };
    const double strict = 1e-6, first_order = 5e-2;
    auto pos_ecef = [&](int slot) {
        return Model([&f, &sample, slot](Mat3* J, int64_t t) {
            Mat3* j[5] = {};
            j[slot]    = J;
            return f.expected_rel_pos_ecef(sample(t), j[0], j[1], j[2], j[3], j[4]);
        });
    };
    auto pos_ned = [&](int slot) {
        return Model([&f, &llh, slot](Mat3* J, int64_t t) {
            Mat3* j[5] = {};
            j[slot]    = J;
            F::LlhSample s = llh;
            s.time         = at(t);
            return f.expected_rel_pos_ned(s, j[0], j[1], j[2], j[3], j[4]);
        });
    };
    auto vel = [&](bool ecef, int slot) {
        return Model([&f, &sample, ecef, slot](Mat3* J, int64_t t) {
            Mat3* j[4] = {};
            j[slot]    = J;
            return ecef ? f.expected_vel_ecef(sample(t), j[0], j[1], j[2], j[3])
                        : f.expected_vel_ned(sample(t), j[0], j[1], j[2], j[3]);
        });
    };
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
            return f.corrected_source_attitude(6).transform(e);
        });
    };
    auto to_ned = [&](int slot) {
        return Model([&f, &fx, slot](Mat3* J, int64_t t) {
            Mat3* j[3] = {};
            j[slot]    = J;
            return f.expected_veh_vector_transformed_to_ned(fx.x, at(t), j[0], j[1], j[2]);
        });
    };
    auto to_veh = [&](int slot) {
        return Model([&f, &fx, slot](Mat3* J, int64_t t) {
            Mat3* j[3] = {};
            j[slot]    = J;
            return f.expected_ned_vector_transformed_to_veh(fx.x, at(t), j[0], j[1], j[2]);
        });
    };
    auto diff = [&](int slot) {
        return Model([&f, slot](Mat3* J, int64_t t) {
            Mat3* j[3] = {};
            j[slot]    = J;
            return f.expected_diff_pos_ned(at(t), 6, 7, j[0], j[1], j[2]);
        });
    };
    // The attitude as the small rotation that takes the unperturbed one to it.
    const SO3<double> q0 = f.expected_q_veh_to_ned(at(before), nullptr, nullptr);
    auto attitude = [&](int slot) {
        return Model([&f, q0, slot](Mat3* J, int64_t t) {
            Mat3* j[2] = {};
            j[slot]    = J;
            SO3<double> q = f.expected_q_veh_to_ned(at(t), j[0], j[1]);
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
        row.model(&analytic, row.t);
        const Mat3   numeric = fx.numeric([&] { return row.model(nullptr, row.t); }, row.error, row.eps);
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
    EXPECT_EQ(dh, 1.0);
    const Mat3 nh = fx.numeric([&] { return Vec3{f.expected_heading(at(before), nullptr, nullptr), 0.0, 0.0}; },
                               Error::Attitude, 1e-5);
    EXPECT_NEAR(nh[6], 1.0, 1e-6);

    // Pressure: the down position error and the bias.
    double dP_ddown = 0, dP_dbias = 0;
    f.expected_pressure(at(before), &dP_ddown, &dP_dbias);
    const Mat3 np = fx.numeric([&] { return Vec3{f.expected_pressure(at(before), nullptr, nullptr), 0.0, 0.0}; },
                               Error::Position, 1e-2);
    EXPECT_NEAR(np[6], dP_ddown, 1e-6 * std::fabs(dP_ddown));
    const double b0 = f.states.snapshot.pressure_bias.value;
    f.states.snapshot.pressure_bias.value = b0 + 1e-3;
    const double up = f.expected_pressure(at(before), nullptr, nullptr);
    f.states.snapshot.pressure_bias.value = b0 - 1e-3;
    const double down = f.expected_pressure(at(before), nullptr, nullptr);
    EXPECT_NEAR((up - down) / 2e-3, dP_dbias, 1e-6);

    // The NED-to-vehicle gyro-bias Jacobian is written as zeros; the
    // unused differenced model leaves its Jacobians alone.
    Mat3 J_gb = identity_matrix<double>();
    f.expected_ned_vector_transformed_to_veh(fx.x, at(before), nullptr, nullptr, &J_gb);
    EXPECT_EQ(max_abs(J_gb), 0.0);
    Mat3                    untouched = identity_matrix<double>();
    Navigation::SampledBase s;
    s.time = at(before);
    EXPECT_EQ(f.expected_delta_pos_ned(s, &untouched, nullptr, nullptr, nullptr), Vec3());
    EXPECT_EQ(untouched, identity_matrix<double>());
}
