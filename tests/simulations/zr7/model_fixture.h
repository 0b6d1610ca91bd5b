// The snapshot of a ZR7 filter in a gentle turn, with tracked sources 6 and
// 7, and central differences of any function of it over the error states:
// the ground the models' and updates' derivative checks stand on.
#pragma once

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>

#include "simulations/navmath/earth_model.h"
#include "simulations/zr7/nav_filter_zy7_gnss_ins.h"

namespace zr7model {

using F    = NavFilterZy7GnssIns;
using Vec3 = F::Vec3;
using Mat3 = F::Mat3;

// In nanoseconds. It is both the epoch of the INS state and the end of the newest cached
// preintegration, and the two must stay equal for the models to go back from the epoch through the
// cache.
constexpr int64_t kT0 = 7000000000;

// Position, velocity and attitude errors are given in NED axes; the others are added in the axes
// of the field they change, apart from the mounting angle, which is composed as a rotation.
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
        // Source numbers start at 1 and the array at 0, so source 6 is entry 5 and source 7 entry
        // 6.
        set.sources[5].config.set_transform_p(Vec3{0.4, -0.2, -1.1});
        set.sources[5].config.rotation = {0.1f, -0.05f, 0.3f, 0.0f};
        set.sources[6].config.set_transform_p(Vec3{-0.6, 0.3, -1.0});
        // The models read the snapshot, so settings made in live have no effect on them until they
        // are copied here.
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
        // Reads p_local, so it must follow the move away from the origin. 1200 m over the earth's
        // radius turns the frame by about 1.9e-4 rad, enough for a model that takes local axes for
        // NED to miss a 1e-6 tolerance.
        ins.q_ecef_to_ned = Navigation::ecef2ned(ins.p_local_to_ecef(ins.p_local));
        SO3<double> ln    = ins.q_ecef_to_ned.q;
        // Local to NED is composed as ECEF to NED times local to ECEF; rmult_in_place puts its
        // argument on the right, so the order matters.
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
                // The first sample ends at kT0 - 390 ms and the last, k = 7 and i = 5, at kT0 -
                // 400 + 400 ms, exactly the epoch. The 10 ms spacing has to agree with dt.
                s.time        = Navigation::Time{kT0 - 400000000 + (5 * k + i) * 10000000, 0, true};
                s.dt          = 0.01;
                // Forward acceleration grows from 0.40 to 0.47 over the blocks, so taking the
                // wrong block changes the result.
                s.accel.value = {0.4 + 0.01 * k, -0.3, -9.6};
                s.gyro.value  = {0.02, -0.01, 0.15};
                s.accel.valid = s.gyro.valid = true;
                p += Navigation::Preintegration(s);
            }
            // Pushed oldest first, each block starting where the one before ends.
            f->cached_preintegrations.push_back(p);
        }
    }

    void perturb(Error e, const Vec3& d)
    {
        F::States::Ins& ins = f->states.snapshot.ins;
        const SO3<double>& ln = ins.q_local_to_ned.q;
        switch (e) {
        case Error::Position:
            // The error is given in NED, the state is held in local axes; hence the inverse
            // rotation.
            ins.p_local.value += ln.inverse_transform(d);
            break;
        case Error::Velocity:
            ins.v_local.value += ln.inverse_transform(d);
            break;
        case Error::Attitude: {
            // Builds inverse(ln) * exp(d) * ln * q. Seen from NED the attitude becomes exp(d) *
            // (ln * q), a small rotation on the NED side, with the local frame itself unchanged.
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
            // The new rotation goes on the left of the angle error already there; on the right it
            // would be a different error definition.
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
            // Only the snapshot and x are saved, so perturb must not touch anything else in the
            // filter.
            const F::States keep = f->states.snapshot;
            const Vec3      x0   = x;
            perturb(e, d);
            const Vec3 plus = model();
            // Restores by copy instead of perturbing by -d, which would leave rounding behind and
            // let the rows influence each other.
            f->states.snapshot = keep;
            x                  = x0;
            perturb(e, -d);
            const Vec3 minus = model();
            f->states.snapshot = keep;
            x                  = x0;
            // Column-major: entry 3 * j + r is the change of output r per unit of state j, the
            // layout the models use for their own Jacobians.
            for (unsigned r = 0; r < 3; ++r)
                J[3 * j + r] = (plus[r] - minus[r]) / (2 * eps);
        }
        return J;
    }
};

inline Navigation::Time at(int64_t ns)
{
    return Navigation::Time{ns, 0, true};
}

inline double max_abs(const Mat3& m)
{
    double a = 0;
    for (unsigned i = 0; i < 9; ++i)
        a = std::max(a, std::fabs(m[i]));
    return a;
}

}  // namespace zr7model
