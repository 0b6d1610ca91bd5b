// What each aiding sensor should have measured at its sample's time, carried
// from the snapshot epoch over the cached preintegrations, with the
// derivatives with respect to the new epoch's error states.
#include <cmath>

#include "simulations/zr7/nav_filter_zy7_gnss_ins.h"

using Navigation::Preintegration;
using Navigation::Time;
using Vec3 = NavFilterZy7GnssIns::Vec3;
using Mat3 = NavFilterZy7GnssIns::Mat3;

namespace {

// The right factor acts first: local to NED composed with vehicle to local is vehicle to NED.
SO3<double> compose(const SO3<double>& a, const SO3<double>& b)
{
    SO3<double> r = a;
    r.rmult_in_place(b);
    return r;
}

// The snapshot INS carried to a sample time.
struct Carried
{
    Preintegration P;
    SO3<double>    R_vl_t;  // vehicle to local at t
    SO3<double>    R_vn_t;  // vehicle to NED at t
    SO3<double>    R_ve_t;  // vehicle to ECEF at t
    SO3<double>    R_vn0;   // vehicle to NED at the epoch
    SO3<double>    R_ve0;   // vehicle to ECEF at the epoch
};

// P has to be set first, since the attitudes at t are built from it. The rotations from local to
// NED and ECEF are those of the epoch, held fixed over the interval. The epoch attitudes are kept
// as well because the bias derivatives multiply them by mean_rotation, which refers to the vehicle
// axes at the epoch.
template<class Filter>
Carried carry(const Filter& f, const Time& t)
{
    const auto& ins = f.states.snapshot.ins;
    Carried     c;
    c.P      = f.preint_from_cached(ins.time, t);
    c.R_vl_t = ins.q_veh_to_local_at(c.P).q;
    c.R_vn_t = compose(ins.q_local_to_ned.q, c.R_vl_t);
    c.R_ve_t = compose(ins.q_local_to_ecef.q, c.R_vl_t);
    c.R_vn0  = compose(ins.q_local_to_ned.q, ins.q_veh_to_local.q);
    c.R_ve0  = compose(ins.q_local_to_ecef.q, ins.q_veh_to_local.q);
    return c;
}

// A null pointer means the caller does not want that derivative; its value has been computed by
// then all the same.
void put(Mat3* out, const Mat3& value)
{
    if (out)
        *out = value;
}

}  // namespace

// The error states are in NED while the result is in ECEF, hence the factor R_ne in the position,
// velocity and attitude derivatives. The result is expected minus measured, so a caller that needs
// the innovation negates it.
Vec3 NavFilterZy7GnssIns::expected_rel_pos_ecef(const VecEst& m, const Navigation::SampledBase& s, Mat3* J_pos,
                                                Mat3* J_vel, Mat3* J_att, Mat3* J_off, Mat3* J_ab) const
{
    const States::Ins& ins = states.snapshot.ins;
    const Carried      c   = carry(*this, s.time);
    const Vec3         x   = ins.q_local_to_ecef.q.transform(ins.p_local_at(c.P).value) + ins.origin_ecef.value;
    const Vec3         r   = c.R_ve_t.transform(corrected_source_offset(s.source));
    const Mat3         R_ne = transpose(ins.q_ecef_to_ned.q.matrix());
    const Vec3         r_n  = ins.q_ecef_to_ned.q.transform(r);
    const double       dt   = c.P.dt;
    put(J_pos, R_ne);
    put(J_vel, R_ne * dt);
    // A small rotation error phi moves the lever arm r by phi cross r, which is minus the cross
    // matrix of r times phi. With an arm of 2 m north, a heading error of 0.01 rad moves the
    // antenna 0.02 m east.
    put(J_att, -1.0 * (R_ne * Navigation::cross_matrix(r_n)));
    put(J_off, c.R_ve_t.matrix());
    // The accelerometer bias enters the position through the displacement
    // increment: half the squared interval.
    put(J_ab, (-0.5 * dt * dt) * (c.R_ve0.matrix() * c.P.mean_rotation));
    return x + r - m.value;
}

Vec3 NavFilterZy7GnssIns::expected_rel_pos_ecef(const VecSample& s, Mat3* J_pos, Mat3* J_vel, Mat3* J_att,
                                                Mat3* J_off, Mat3* J_ab) const
{
    return expected_rel_pos_ecef(s.value, s, J_pos, J_vel, J_att, J_off, J_ab);
}

Vec3 NavFilterZy7GnssIns::expected_rel_pos_ned(const Navigation::Llh& m, const Navigation::SampledBase& s,
                                               Mat3* J_pos, Mat3* J_vel, Mat3* J_att, Mat3* J_off, Mat3* J_ab) const
{
    const States::Ins& ins = states.snapshot.ins;
    const Carried      c   = carry(*this, s.time);
    const Vec3         x   = ins.q_local_to_ecef.q.transform(ins.p_local_at(c.P).value) + ins.origin_ecef.value;
    // The difference is taken in ECEF and then turned to NED, so differences of latitude and
    // longitude never have to be scaled to metres.
    const Vec3         d   = ins.q_ecef_to_ned.q.transform(x - Navigation::llh2ecef(m).value);
    const Vec3         r_n = c.R_vn_t.transform(corrected_source_offset(s.source));
    const double       dt  = c.P.dt;
    const Mat3         I   = identity_matrix<double>();
    put(J_pos, I);
    put(J_vel, I * dt);
    put(J_att, -1.0 * Navigation::cross_matrix(r_n));
    put(J_off, c.R_vn_t.matrix());
    put(J_ab, (-0.5 * dt * dt) * (c.R_vn0.matrix() * c.P.mean_rotation));
    return d + r_n;
}

Vec3 NavFilterZy7GnssIns::expected_rel_pos_ned(const LlhSample& s, Mat3* J_pos, Mat3* J_vel, Mat3* J_att,
                                               Mat3* J_off, Mat3* J_ab) const
{
    return expected_rel_pos_ned(s.value, s, J_pos, J_vel, J_att, J_off, J_ab);
}

// A source mounted away from the INS reference point also moves by w cross offset when the vehicle
// turns. With w = (0, 0, 0.5) rad/s and an offset of (2, 0, 0) m that adds (0, 1, 0) m/s in
// vehicle axes.
Vec3 NavFilterZy7GnssIns::expected_vel_ecef(const Navigation::SampledBase& s, Mat3* J_vel, Mat3* J_att, Mat3* J_off,
                                            Mat3* J_ab) const
{
    const States::Ins& ins = states.snapshot.ins;
    const Carried      c   = carry(*this, s.time);
    const Vec3         u   = ins.q_local_to_ecef.q.transform(ins.v_local_at(c.P).value);
    const Vec3         w   = mean_rate_at(s.time);
    const Vec3         cv  = cross(w, corrected_source_offset(s.source));
    const Vec3         e   = c.R_ve_t.transform(cv);
    const Mat3         R_ne = transpose(ins.q_ecef_to_ned.q.matrix());
    const Vec3         c_n  = ins.q_ecef_to_ned.q.transform(e);
    put(J_vel, R_ne);
    put(J_att, -1.0 * (R_ne * Navigation::cross_matrix(c_n)));
    put(J_off, c.R_ve_t.matrix() * Navigation::cross_matrix(w));
    // An accelerometer bias error builds up linearly in velocity, so the factor is dt here and not
    // half of dt squared as in the position models.
    put(J_ab, (-c.P.dt) * (c.R_ve0.matrix() * c.P.mean_rotation));
    return u + e;
}

Vec3 NavFilterZy7GnssIns::expected_vel_ned(const Navigation::SampledBase& s, Mat3* J_vel, Mat3* J_att, Mat3* J_off,
                                           Mat3* J_ab) const
{
    const States::Ins& ins = states.snapshot.ins;
    const Carried      c   = carry(*this, s.time);
    const Vec3         u   = ins.q_local_to_ned.q.transform(ins.v_local_at(c.P).value);
    const Vec3         w   = mean_rate_at(s.time);
    const Vec3         c_n = c.R_vn_t.transform(cross(w, corrected_source_offset(s.source)));
    // The result shares the axes of the error states, so this derivative is the identity and no
    // R_ne factor appears below.
    put(J_vel, identity_matrix<double>());
    put(J_att, -1.0 * Navigation::cross_matrix(c_n));
    put(J_off, c.R_vn_t.matrix() * Navigation::cross_matrix(w));
    put(J_ab, (-c.P.dt) * (c.R_vn0.matrix() * c.P.mean_rotation));
    return u + c_n;
}

Vec3 NavFilterZy7GnssIns::expected_vel_src(const Navigation::SampledBase& s, Mat3* J_vel, Mat3* J_att, Mat3* J_off,
                                           Mat3* J_ang, Mat3* J_ab) const
{
    const States::Ins& ins = states.snapshot.ins;
    const Carried      c   = carry(*this, s.time);
    const Vec3         v_l = ins.v_local_at(c.P).value;
    const Vec3         w   = mean_rate_at(s.time);
    const Vec3         cv  = cross(w, corrected_source_offset(s.source));
    const Vec3         u   = c.R_vl_t.inverse_transform(v_l) + cv;
    // The velocity is first formed in vehicle axes, lever-arm part included; B, the inverse of the
    // source's corrected attitude, turns it into the source's axes only in the last step.
    const SO3<double>  B   = corrected_source_attitude(s.source).conjugate();
    const Mat3         RnT = transpose(c.R_vn_t.matrix());
    // The attitude error turns the NED velocity seen from the vehicle.
    const Vec3 v_n = ins.q_local_to_ned.q.transform(v_l);
    put(J_vel, RnT);
    put(J_att, B.matrix() * RnT * Navigation::cross_matrix(v_n));
    put(J_off, Navigation::cross_matrix(w));
    put(J_ang, B.matrix() * Navigation::cross_matrix(u));
    put(J_ab, (-c.P.dt) * c.P.mean_rotation);
    return B.transform(u);
}

Vec3 NavFilterZy7GnssIns::expected_veh_vector_transformed_to_ned(const Vec3& x, const Time& t, Mat3* J_x, Mat3* J_att,
                                                                 Mat3* J_gb) const
{
    const Carried c = carry(*this, t);
    const Vec3    y = c.R_vn_t.transform(x, J_att, J_x);
    put(J_gb, c.R_vn_t.matrix() * c.P.mean_rotation * Navigation::cross_matrix(x) * c.P.dt);
    return y;
}

Vec3 NavFilterZy7GnssIns::expected_diff_pos_ned(const Time& t, uint8_t a, uint8_t b, Mat3* J_att, Mat3* J_off_a,
                                                Mat3* J_off_b) const
{
    // The vector runs from b to a, so an offset error common to both cancels, and the two offset
    // derivatives are equal and opposite.
    const Vec3 d = corrected_source_offset(a) - corrected_source_offset(b);
    Mat3       Jx;
    const Vec3 y = expected_veh_vector_transformed_to_ned(d, t, &Jx, J_att, nullptr);
    put(J_off_a, Jx);
    put(J_off_b, -1.0 * Jx);
    return y;
}

Vec3 NavFilterZy7GnssIns::expected_ned_vector_transformed_to_veh(const Vec3& x, const Time& t, Mat3* J_x, Mat3* J_att,
                                                                 Mat3* J_gb) const
{
    const Carried c  = carry(*this, t);
    const Mat3    RT = transpose(c.R_vn_t.matrix());
    put(J_x, RT);
    // This direction uses the inverse rotation, so the attitude error phi enters with the opposite
    // sign: minus phi cross x equals x cross phi, which gives a positive cross matrix of x.
    put(J_att, RT * Navigation::cross_matrix(x));
    put(J_gb, Mat3());
    return c.R_vn_t.inverse_transform(x);
}

SO3<double> NavFilterZy7GnssIns::expected_q_veh_to_ned(const Time& t, Mat3* J_att, Mat3* J_gb) const
{
    const Carried c = carry(*this, t);
    // The attitude error is a small rotation in NED axes applied from the left, so it passes
    // unchanged to the attitude at the sample time.
    put(J_att, identity_matrix<double>());
    // A positive gyro bias means that the vehicle turned less than the gyro showed, hence the
    // minus sign.
    put(J_gb, (-c.P.dt) * (c.R_vn0.matrix() * c.P.mean_rotation));
    SO3<double> q = c.R_vn0;
    q.rmult_in_place(c.P.delta_q);
    return q;
}

double NavFilterZy7GnssIns::expected_heading(const Time& t, double* dh_dheading, Vec3* dh_dgb) const
{
    Mat3              J_gb;
    const SO3<double> q = expected_q_veh_to_ned(t, nullptr, &J_gb);
    // A heading error is a rotation about down, and that turns the yaw one for one.
    if (dh_dheading)
        *dh_dheading = 1;
    const Vec3 e = q.euler();
    if (dh_dgb) {
        // A small rotation w (NED axes) turns the yaw by w_z + tan(pitch) *
        // (w_N cos(yaw) + w_E sin(yaw)): the tilt couples the bias in.
        const double t = std::tan(e[1]);
        // At zero pitch t is 0 and only the rotation about down counts; at 45 degrees of pitch and
        // zero yaw a rotation about north counts as much as one about down. The tangent grows
        // without limit towards 90 degrees.
        const Vec3   g{t * std::cos(e[2]), t * std::sin(e[2]), 1.0};
        *dh_dgb = transpose(J_gb) * g;
    }
    return e[2];
}

double NavFilterZy7GnssIns::expected_pressure(const Time& t, double* dP_ddown, double* dP_dbias) const
{
    const States&      st  = states.snapshot;
    const States::Ins& ins = st.ins;
    const Carried      c   = carry(*this, t);
    // The displacement increment is in the vehicle axes of the epoch, so it is turned with the
    // epoch attitude and not with the one at t.
    const Vec3         a   = c.R_vn0.transform(c.P.delta_p);
    const Vec3         v_n = ins.q_local_to_ned.q.transform(ins.v_local.value);
    const double       h0  = Navigation::ecef2llh(ins.p_local_to_ecef(ins.p_local)).height;
    // The specific-force displacement leaves gravity out; without it the
    // height is off by half g dt squared (0.2 m over a major cycle).
    const double       g   = ins.gravity_ned.valid ? ins.gravity_ned.value[2] : 0.0;
    // The bracket is the movement downwards, so it is subtracted: 3 m down from a height of 100 m
    // gives 97 m.
    const double       h   = h0 - (v_n[2] * c.P.dt + a[2] + 0.5 * g * c.P.dt * c.P.dt);
    double             dpdh = 0, dpdb = 0;
    const double       p = Navigation::pressure_from_height(h, st.pressure_bias.value,
                                                            st.pressure_scale_height_offset.value, &dpdh, &dpdb, nullptr);
    // The model's derivative is with respect to height, while the error state counts downwards, so
    // the sign flips.
    if (dP_ddown)
        *dP_ddown = -dpdh;
    if (dP_dbias)
        *dP_dbias = dpdb;
    return p;
}

Vec3 NavFilterZy7GnssIns::expected_delta_pos_ned(const Navigation::SampledBase& s, Mat3*, Mat3*, Mat3*, Mat3*) const
{
    Time a = s.time;
    a.ns -= s.interval.ns;
    (void)preint_from_cached(a, s.time);
    return Vec3();
}
