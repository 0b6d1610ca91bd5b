/*
 * Simulates a vehicle on a closed-form path and feeds a navigation filter with the sensor samples
 * that path would produce, then measures how far the estimate is from the truth. For each 10 ms
 * step, queue_inputs sums ten inertial increments and adds the clock events, GNSS and aiding
 * samples whose times have come up. All samples derive from truth(t), so they agree with each
 * other apart from the configured noise and errors. Gravity for a step is stored in a member that
 * increment reads, so it must be set first. Inertial and GNSS noise draw from one seeded
 * generator, so changing the order or number of draws changes the later noise.
 */
#include "simulations/zr7/drive.h"

#include <algorithm>
#include <cmath>

#include "simulations/navmath/earth_model.h"

namespace zr7test {

namespace {

constexpr double  kEarthRate = 7.292115e-5;  // rad/s
constexpr double  kH         = 0.001;        // generator increment, s
constexpr int64_t kWeekNs    = 604800000000000;
// Lemniscate half-width and rate: 10 m/s at the ends, 6.6 to 14 m/s.
constexpr double kA     = 80.0;
constexpr double kOmega = 0.125;

// The result applies b first and then a. The copy is needed because rmult_in_place changes the
// rotation it is called on.
SO3<double> compose(const SO3<double>& a, const SO3<double>& b)
{
    SO3<double> r = a;
    r.rmult_in_place(b);
    return r;
}

// For nonnegative x. A multiple of step is returned unchanged, which is why the constructor passes
// gps_start + 1 to get a strictly later epoch.
int64_t ceil_to(int64_t x, int64_t step)
{
    return (x + step - 1) / step * step;
}

}  // namespace

Drive::Drive(const DriveConfig& config) : filter(std::make_unique<NavFilterZy7GnssIns>()), cfg_(config), rng_(config.seed)
{
    filter->init(clock);
    auto& s         = filter->settings.live;
    s.gnss_pos_meas = true;
    s.gnss_vel_meas = true;
    s.gnss_carrier_meas = true;
    s.ins.heading_alignment_selector = 0x02;
    if (cfg_.use_user_heading) {
        s.ins.heading_alignment_method = 1;
        s.ins.user_initial_heading_deg = static_cast<float>(cfg_.user_heading_deg + cfg_.user_heading_error_deg);
    }
    s.sources[5].config.set_transform_p(cfg_.lever_arm);
    // The baseline points from antenna 7 to antenna 6, so antenna 7 sits at the lever arm minus
    // the baseline. push_phases uses the same direction.
    s.sources[6].config.set_transform_p(cfg_.lever_arm - cfg_.aiding.baseline);
    const AidingConfig& a = cfg_.aiding;
    s.dual_antenna_meas   = a.dual_antenna_signals > 0;
    s.mag_meas[0]         = a.magnetometer;
    s.declination_source  = 2;
    s.pressure_meas[0]    = a.pressure;
    s.odometer_meas       = a.odometer;
    s.heading_meas        = a.heading;

    const Navigation::Llh origin(47.4, 8.5, 420.0, 0, 0, 0, true);
    origin_ecef_      = Navigation::llh2ecef(origin).value;
    local_to_ecef_    = Navigation::ecef2ned(origin).q.conjugate();
    // The local frame is the NED frame at the origin and stays fixed to the Earth, so this vector
    // is constant: about (4.94e-5, 0, -5.37e-5) rad/s at latitude 47.4 degrees.
    earth_rate_local_ = local_to_ecef_.inverse_transform(Vec3{0.0, 0.0, kEarthRate});

    const int64_t gps_start = 2400 * kWeekNs + 345600303700000;  // fractional offset: samples between steps
    // GPS time minus internal time. The epochs below are kept in GPS time: from second 345600.3037
    // of the week, the first event is at 345601 and the first GNSS sample at 345600.4, which is
    // 96.3 ms after the start.
    gps_offset_ns_          = gps_start - kStartNs;
    next_event_gps_ns_      = ceil_to(gps_start + 1, 1000000000);
    next_gnss_gps_ns_       = ceil_to(gps_start + 1, 200000000);
}

// Position, velocity, acceleration and attitude in the local frame. v and a are the exact
// derivatives of p, so the inertial samples integrate back to the path; a change to p must be
// carried through both.
Motion Drive::truth(double t) const
{
    Motion m;
    if (cfg_.path == Path::Static) {
        m.R = SO3<double>(0.02, -0.01, cfg_.user_heading_deg * M_PI / 180.0);
        return m;
    }
    const double s1 = std::sin(kOmega * t), c1 = std::cos(kOmega * t);
    const double s2 = std::sin(2 * kOmega * t), c2 = std::cos(2 * kOmega * t);
    m.p = {kA * s1, 0.5 * kA * s2, 0.0};
    m.v = {kA * kOmega * c1, kA * kOmega * c2, 0.0};
    m.a = {-kA * kOmega * kOmega * s1, -2 * kA * kOmega * kOmega * s2, 0.0};
    const double speed2 = m.v[0] * m.v[0] + m.v[1] * m.v[1];
    // Turn rate from the cross product of velocity and acceleration. The squared speed stays at or
    // above 100 * 7 / 16 = 43.75, so the division is always defined.
    const double rate   = (m.v[0] * m.a[1] - m.v[1] * m.a[0]) / speed2;
    // Bank of a coordinated turn. At a quarter period v = (0, -10) and a = (-1.25, 0), so the rate
    // is -0.125 rad/s and the bank atan(-1.25 / 9.81), about -7.3 degrees.
    const double bank   = std::atan(rate * std::sqrt(speed2) / 9.81);
    m.R                 = SO3<double>(bank, 0.0, std::atan2(m.v[1], m.v[0]));
    return m;
}

Vec3 Drive::ecef(const Vec3& p) const
{
    return local_to_ecef_.transform(p) + origin_ecef_;
}

// The NED axes turn slightly as the vehicle leaves the origin, so the rotation goes from local to
// ECEF and then to NED at p.
SO3<double> Drive::local_to_ned(const Vec3& p) const
{
    Navigation::VectorEstimate<double, 3> e;
    e.value = ecef(p);
    e.valid = true;
    return compose(Navigation::ecef2ned(e).q, local_to_ecef_);
}

Navigation::ImuSample Drive::increment(double t0, double h)
{
    const Motion m0 = truth(t0), mm = truth(t0 + h / 2), m1 = truth(t0 + h);
    // The rotation from start to end of the increment divided by its length, so integrating the
    // rate over h gives back exactly the end attitude.
    Vec3         rate = compose(m0.R.conjugate(), m1.R).axis_angle() / h;
    // Specific force is acceleration minus gravity, taken at the middle of the increment, where
    // the error of treating it as constant largely cancels.
    Vec3         f    = mm.a - gravity_local_;
    if (cfg_.rotating_earth) {
        rate += mm.R.inverse_transform(earth_rate_local_);
        // Coriolis term of a frame that turns with the Earth. The centrifugal part is already
        // contained in normal gravity.
        f += 2.0 * cross(earth_rate_local_, mm.v);
    }
    Navigation::ImuSample s;
    s.accel.value = m0.R.inverse_transform(f) + cfg_.accel_bias;
    s.gyro.value  = rate;
    if (cfg_.noisy) {
        // A noise density becomes a sample deviation by dividing by the root of the interval: a
        // factor of 31.6 at 1 ms. The mean of ten such samples has a factor of 10, as a 10 ms
        // sample should.
        const double ka = cfg_.accel_noise / std::sqrt(h), kg = cfg_.gyro_noise / std::sqrt(h);
        for (unsigned i = 0; i < 3; ++i) {
            s.accel.value[i] += ka * normal_(rng_);
            s.gyro.value[i] += kg * normal_(rng_);
        }
    }
    s.accel.valid = s.gyro.valid = true;
    s.dt                         = h;
    s.time.valid                 = true;
    return s;
}

void Drive::queue_inputs()
{
    const double  t0     = time_s();
    const int64_t end_ns = internal_ns() + 10000000;
    {
        const Vec3 p   = truth(t0 + 0.005).p;
        Navigation::VectorEstimate<double, 3> e;
        e.value = ecef(p);
        e.valid = true;
        const Navigation::Llh llh = Navigation::ecef2llh(e);
        // Gravity at the middle of the step, used for all ten increments that follow.
        gravity_local_ = local_to_ned(p).inverse_transform(Vec3{0.0, 0.0, Navigation::wgs84_normal_gravity(llh)});
    }
    Navigation::ImuSample sample = increment(t0, kH);
    for (int i = 1; i < 10; ++i)
        sample = sample + increment(t0 + i * kH, kH);
    sample.time = Navigation::Time{end_ns, 0, true};
    sample.dt   = 0.01;
    // During the gap the sample is dropped while the true motion and the other sensors go on.
    if (!(t0 >= cfg_.imu_gap_start_s && t0 < cfg_.imu_gap_end_s))
        filter->input.live.imu.push(end_ns, sample);

    while (next_event_gps_ns_ - gps_offset_ns_ <= end_ns) {
        // The epoch advances even when no event is delivered; otherwise the loop would not end.
        if (cfg_.gps_time)
            clock.handle_event(next_event_gps_ns_ - gps_offset_ns_, true, next_event_gps_ns_);
        next_event_gps_ns_ += 1000000000;
    }
    while (next_gnss_gps_ns_ - gps_offset_ns_ <= end_ns) {
        // Comes before and apart from push_gnss, which returns early in an outage: the aiding
        // sensors keep reporting then, while the carrier phases stop together with position and
        // velocity.
        push_aiding(next_gnss_gps_ns_ - gps_offset_ns_);
        push_gnss(static_cast<double>(next_gnss_gps_ns_ - gps_offset_ns_));
        next_gnss_gps_ns_ += 200000000;
    }

    if (cfg_.before_filter_step)
        cfg_.before_filter_step(*this);
}

void Drive::push_gnss(double sample_ns)
{
    const auto   t_ns = static_cast<int64_t>(sample_ns);
    const double t    = static_cast<double>(t_ns - kStartNs) * 1e-9;
    if (t >= cfg_.outage_start_s && t < cfg_.outage_end_s)
        return;
    const Motion      m     = truth(t);
    const Vec3        w     = compose(m.R.conjugate(), truth(t + kH).R).axis_angle() / kH;
    const SO3<double> R_ln  = local_to_ned(m.p);
    Vec3              p_a   = m.p + m.R.transform(cfg_.lever_arm);
    // The antenna moves with the vehicle plus the rotation rate crossed with the lever arm.
    Vec3              v_ned = R_ln.transform(m.v + m.R.transform(cross(w, cfg_.lever_arm)));
    if (cfg_.noisy) {
        Vec3 n, nv;
        for (unsigned i = 0; i < 3; ++i) {
            n[i]  = cfg_.gnss_pos_sigma * normal_(rng_);
            nv[i] = cfg_.gnss_vel_sigma * normal_(rng_);
        }
        // The noise is drawn in NED and has to be turned into the local frame before it is added;
        // the velocity is already in NED.
        p_a += R_ln.inverse_transform(n);
        v_ned += nv;
    }
    const Navigation::Time when{t_ns, 0, true};
    // The sample becomes available at the end of the step, later than the time it was measured.
    const Navigation::Time queued{internal_ns() + 10000000, 0, true};

    Navigation::VectorEstimate<double, 3> e;
    e.value = ecef(p_a);
    e.valid = true;
    NavFilterZy7GnssIns::LlhSample pos;
    pos.source       = 6;
    pos.type         = 1;
    pos.time         = when;
    pos.value        = Navigation::ecef2llh(e);
    // Set after the conversion, whose result replaces the whole value including its sigma.
    pos.value.sigma  = {cfg_.gnss_pos_sigma, cfg_.gnss_pos_sigma, cfg_.gnss_pos_sigma};
    pos.value.valid  = true;
    filter->input.live.gnss_pos_llh_queue.push_back({queued, pos});

    NavFilterZy7GnssIns::VecSample vel;
    vel.source      = 6;
    vel.type        = 1;
    vel.time        = when;
    vel.value.value = v_ned;
    vel.value.sigma = {cfg_.gnss_vel_sigma, cfg_.gnss_vel_sigma, cfg_.gnss_vel_sigma};
    vel.value.valid = true;
    filter->input.live.gnss_vel_ned_queue.push_back({queued, vel});
    push_phases(t_ns, queued);
}

AidingConfig every_aiding()
{
    AidingConfig a;
    a.time_difference_signals = 32;
    a.dual_antenna_signals    = 10;
    a.magnetometer = a.pressure = a.odometer = a.heading = true;
    return a;
}

Vec3 Drive::antenna(double t, const Vec3& lever) const
{
    const Motion m = truth(t);
    return m.p + m.R.transform(lever);
}

Vec3 line_of_sight(int i)
{
    // The azimuth advances by about 137.5 degrees per signal and the elevation stays between 0.25
    // and 1.15 rad, which spreads the directions over the sky. The down component is negative,
    // since the satellites are above.
    const double az = 0.7 + 2.399963 * i, el = 0.25 + 0.9 * std::fmod(0.37 * i, 1.0);
    return {std::cos(el) * std::cos(az), std::cos(el) * std::sin(az), -std::sin(el)};
}

double inv_wavelength(int i)
{
    return i % 2 ? 1 / 0.24421 : 1 / 0.19029;
}

namespace {

// Signal i of antenna 1 at t_ns, its value still to be set.
NavFilterZy7GnssIns::RangeSample range(int i, int64_t t_ns, double sigma)
{
    NavFilterZy7GnssIns::RangeSample r;
    r.source               = 6;
    r.type                 = 1;
    r.time                 = {t_ns, 0, true};
    r.value.los            = line_of_sight(i);
    r.value.inv_wavelength = inv_wavelength(i);
    r.value.sigma          = sigma;
    r.value.valid          = true;
    r.value.signal         = static_cast<uint32_t>(i);
    return r;
}

}  // namespace

void Drive::push_phases(int64_t t_ns, const Navigation::Time& queued)
{
    constexpr double kC = 299792458.0;
    const AidingConfig& a  = cfg_.aiding;
    const double        t  = static_cast<double>(t_ns - kStartNs) * 1e-9;
    const SO3<double>   Rn = local_to_ned(truth(t).p);
    auto&               in = filter->input.live;
    // The difference reaches back 0.2 s, so the first epoch must lie at least that far after the
    // start.
    if (a.time_difference_signals > 0 && t >= 0.2) {
        const Vec3 S = Rn.transform(antenna(t, cfg_.lever_arm) - antenna(t - 0.2, cfg_.lever_arm));
        TimestampedRingBufferElement<RingBuffer<NavFilterZy7GnssIns::RangeSample, 32>> group;
        group.time = queued;
        for (int i = 0; i < std::min(a.time_difference_signals, 32); ++i) {
            NavFilterZy7GnssIns::RangeSample r = range(i, t_ns, a.phase_sigma);
            r.interval    = {200000000, 0, true};
            // Range change in metres turned into cycles: clock drift lengthens it, motion along
            // the line of sight shortens it. Moving 2 m straight towards signal 0 gives -2 /
            // 0.19029, about -10.5 cycles.
            r.value.value = r.value.inv_wavelength * (kC * a.clock_drift * 0.2 - dot(r.value.los, S)) + gauss(a.phase_sigma);
            group.value.push_back(r);
        }
        in.time_difference_phase_queue.push_back(group);
        Navigation::Sampled<Navigation::Clk> clk;
        clk.source = 6;
        clk.type   = 1;
        clk.time   = {t_ns, 0, true};
        // The reported drift may carry an error of its own, while the phases above use the true
        // drift.
        clk.value  = Navigation::Clk(0, a.clock_drift + a.clock_drift_reported_error, 0, 1e-9, true);
        in.gnss_clock_queue.push_back({queued, clk});
    }
    if (a.dual_antenna_signals > 0) {
        const Motion m = truth(t);
        // Antenna 7 to antenna 6; integer ambiguities removed.
        const Vec3 b = Rn.transform(m.R.transform(a.baseline));
        TimestampedRingBufferElement<RingBuffer<NavFilterZy7GnssIns::RangeSample, 10>> group;
        group.time = queued;
        for (int i = 0; i < std::min(a.dual_antenna_signals, 10); ++i) {
            NavFilterZy7GnssIns::RangeSample r = range(i, t_ns, a.phase_sigma);
            r.value.value = -r.value.inv_wavelength * dot(r.value.los, b) + gauss(a.phase_sigma);
            group.value.push_back(r);
        }
        in.dual_antenna_phase_queue.push_back(group);
    }
}

void Drive::push_aiding(int64_t t_ns)
{
    const AidingConfig&    a  = cfg_.aiding;
    const double           t  = static_cast<double>(t_ns - kStartNs) * 1e-9;
    const Motion           m  = truth(t);
    const SO3<double>      Rn = local_to_ned(m.p);
    const SO3<double>      Rvn = compose(Rn, m.R);
    const Navigation::Time when{t_ns, 0, true};
    const Navigation::Time queued{internal_ns() + 10000000, 0, true};
    auto&                  in = filter->input.live;
    Navigation::VectorEstimate<double, 3> e;
    e.value = ecef(m.p);
    e.valid = true;
    const Navigation::Llh llh = Navigation::ecef2llh(e);
    if (a.magnetometer) {
        // The field model is given GPS time, so the offset is added back to the internal time.
        magnetic_.update(Navigation::Time{t_ns + gps_offset_ns_, 0, true}, llh);
        Vec3         f     = Rvn.inverse_transform(magnetic_.field.value);
        const double sigma = a.mag_noise * norm(f);
        for (unsigned i = 0; i < 3; ++i)
            f[i] += gauss(sigma);
        NavFilterZy7GnssIns::VecSample s;
        s.source      = 0;
        s.type        = 2;
        s.time        = when;
        s.value.value = f;
        s.value.sigma = {sigma, sigma, sigma};
        s.value.valid = magnetic_.field.valid;
        in.mag_queues[0].push_back({queued, s});
    }
    if (a.pressure) {
        NavFilterZy7GnssIns::ScalarSample s;
        s.source      = 0;
        s.type        = 3;
        s.time        = when;
        s.value.value = Navigation::pressure_from_height(llh.height, a.pressure_bias, 0, nullptr, nullptr, nullptr)
                        + gauss(a.pressure_sigma);
        s.value.sigma = a.pressure_sigma;
        s.value.valid = true;
        in.pressure_queues[0].push_back({queued, s});
    }
    if (a.odometer) {
        NavFilterZy7GnssIns::ScalarSample s;
        s.source      = 10;
        s.type        = 6;
        s.time        = when;
        // Forward speed in vehicle axes. With a scale of 1.02 it reads 2 percent high, which a
        // scale-factor error of 1 - 1 / 1.02, about 0.0196, corrects.
        s.value.value = a.odometer_scale * m.R.inverse_transform(m.v)[0] + gauss(a.odometer_sigma);
        s.value.sigma = a.odometer_sigma;
        s.value.valid = true;
        in.odom_speed_queue.push_back({queued, s});
    }
    if (a.heading) {
        Navigation::Sampled<Navigation::Heading> s;
        s.source        = 1;
        s.type          = 5;
        s.time          = when;
        s.value.heading = Rvn.euler()[2] + gauss(a.heading_sigma);
        s.value.sigma   = a.heading_sigma;
        s.value.valid   = true;
        in.heading_queue.push_back({queued, s});
    }
}

Errors Drive::errors() const
{
    const auto&  ins = filter->states.live.ins;
    const Motion m   = truth(time_s());
    Navigation::VectorEstimate<double, 3> te;
    te.value = ecef(m.p);
    te.valid = true;
    const SO3<double> R_en = Navigation::ecef2ned(te).q;
    const Vec3        d    = R_en.transform(ins.p_local_to_ecef(ins.p_local).value - te.value);
    // Both velocities are compared in ECEF, because the filter has a local frame of its own that
    // need not coincide with the one used here.
    const Vec3        dv   = ins.q_local_to_ecef.q.transform(ins.v_local.value) - local_to_ecef_.transform(m.v);
    const SO3<double> est  = compose(ins.q_local_to_ned.q, ins.q_veh_to_local.q);
    const SO3<double> tru  = compose(local_to_ned(m.p), m.R);
    // The remaining rotation as a vector in NED axes, in radians: the first two components are
    // tilt about north and east, the third is heading. roll_pitch is therefore the larger tilt and
    // not a difference of Euler angles.
    const Vec3        da   = compose(tru, est.conjugate()).axis_angle();
    Errors            e;
    e.horizontal = std::hypot(d[0], d[1]);
    e.vertical   = std::fabs(d[2]);
    e.velocity   = norm(dv);
    e.roll_pitch = std::max(std::fabs(da[0]), std::fabs(da[1]));
    e.heading    = std::fabs(da[2]);
    return e;
}

}  // namespace zr7test
