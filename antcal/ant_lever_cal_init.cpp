// Filter initialisation: attitude (levelling and heading, or taken from the
// device's filter or the user), location from the GNSS antenna, the starting
// state and the filter's set-up.
#include <algorithm>
#include <cmath>
#include <cstring>

#include "antcal/ant_lever_cal_internal.h"

namespace AntCal {

using namespace nav;

namespace {

// Attitude angles and their sigmas are held in degrees here, while the trigonometric calls and the
// device filter's records use radians. Multiply by DEG to get radians, divide by it to get
// degrees.
constexpr double DEG = PI / 180.0;

struct Motion
{
    double speed = 0.0, speed_sigma = 0.0, north = 0.0, east = 0.0;
};

// Reduces the newest GNSS records to one horizontal motion for the attitude steps. With no
// receiver enabled the result stays zero, so the speed check in levelling sees a stationary
// vehicle.
Motion gnssMotion(const AntCalBuffer& b, bool g1, bool g2)
{
    Motion m;
    if(!g1 && !g2)
        return m;
    AntCalSampleGNSS s{};
    const AntCalSampleGNSS* a  = &b.gnss1_samples[AntCalSampleTimeBufferNewest(b.gnss1_buffer)];
    const AntCalSampleGNSS* c  = &b.gnss2_samples[AntCalSampleTimeBufferNewest(b.gnss2_buffer)];
    const bool              two = g1 && g2;
    // Averages the two records field by field by walking them as plain arrays of double. This
    // holds only while AntCalSampleGNSS consists of doubles alone; a member of another type would
    // be averaged as garbage.
    if(two)
    {
        const double* pa = reinterpret_cast<const double*>(a);
        const double* pc = reinterpret_cast<const double*>(c);
        double*       ps = reinterpret_cast<double*>(&s);
        for(size_t k = 0; k < sizeof s / sizeof(double); ++k)
            ps[k] = 0.5 * (pa[k] + pc[k]);
    }
    else
        s = g1 ? *a : *c;
    const double lat = s.latitude * DEG, lon = s.longitude * DEG;
    const double* v  = s.ecef_velocity;
    // Rotates the ECEF velocity into north and east at the antenna's latitude and longitude. At
    // latitude 0 and longitude 0, north is v[2] and east is v[1], so a velocity of (0, 3, 4) gives
    // a horizontal speed of 5.
    const double vN  = -std::sin(lat) * std::cos(lon) * v[0] - std::sin(lat) * std::sin(lon) * v[1] +
                      std::cos(lat) * v[2];
    const double vE = -std::sin(lon) * v[0] + std::cos(lon) * v[1];
    const double sh = std::sqrt(vN * vN + vE * vE);
    // Each output is the mean of two figures for the same quantity: the one derived from the ECEF
    // velocity and the one the record carries directly.
    m.speed         = (sh + (two ? s.speed : s.ground_speed)) / 2.0;
    m.speed_sigma   = (s.ecef_velocity_accuracy + s.speed_accuracy) / 2.0;
    m.north         = (vN + s.ned_velocity[0]) / 2.0;
    m.east          = (vE + s.ned_velocity[1]) / 2.0;
    return m;
}

float clamp01(double v)
{
    return float(std::clamp(v, 0.0, 1.0));
}

} // namespace

// Meant to be called repeatedly: the found flags belong to the caller and carry progress from one
// call to the next. att and sig are ordered roll, pitch, heading, in degrees. Returns true once
// both the level and the heading are known.
bool AntLeverCal_Internal::filter_init_attitude(double* att, double* sig, bool& heading_found, bool& level_found,
                                                uint8_t mode, const double* given, const double* given_sigma,
                                                bool given_full)
{
    status_text   = "Remain stationary while initializing attitude.";
    guidance_text = "";
    const Motion mo = gnssMotion(buffer, gnss1_enabled, gnss2_enabled);
    using Mode      = AntLeverCal::Settings::InitMode;
    switch(mode)
    {
    // One step per call. Levelling needs a standstill and the heading needs driving, so the
    // heading is tried only on calls after the level has been found.
    case uint8_t(Mode::MOTION):
        if(!level_found)
            level_found = filter_init_attitude_pitch_roll(att[1], att[0], sig[1], sig[0], mo.speed);
        else if(!heading_found)
            heading_found = filter_init_attitude_heading(att[2], sig[2], mo.speed, mo.speed_sigma, mo.north, mo.east);
        break;
    case uint8_t(Mode::DEVICE_FILTER):
    {
        // The newest slot is all zero until a first record arrived; zeros
        // would pass as a perfect attitude.
        if(buffer.filter_buffer.count == 0)
        {
            init_quality_target = 0.0f;
            guidance_text       = "Waiting for higher filter certainty.";
            break;
        }
        const AntCalSampleFilter& f = buffer.filter_samples[AntCalSampleTimeBufferNewest(buffer.filter_buffer)];
        // This is 2 degrees in radians. The comparisons below are false for NaN, so an undefined
        // uncertainty counts as not good enough.
        const double limit = 0.03490658503988659;
        if(f.euler_unc[0] <= limit && f.euler_unc[1] <= limit && f.euler_unc[2] <= limit)
        {
            for(int k = 0; k < 3; ++k)
            {
                att[k] = f.euler[k] / DEG;
                // Values that reach this point are at most 2 degrees, so the floor makes the
                // starting sigma 2 degrees in practice, however confident the device is.
                sig[k] = std::max(f.euler_unc[k] / DEG, 2.0);
            }
            heading_found = level_found = true;
        }
        else
        {
            // The quality is three times the limit over the summed uncertainties: 4 degrees on
            // each axis gives 6 / 12 = 0.5. The flags only report which part already passes; att
            // and sig stay unwritten until all three angles pass together.
            const float sum     = float(f.euler_unc[0]) + float(f.euler_unc[1]) + float(f.euler_unc[2]);
            init_quality_target = clamp01(0.10471975511965978 / double(sum));
            guidance_text       = "Waiting for higher filter certainty.";
            heading_found       = f.euler_unc[2] <= limit;
            level_found         = f.euler_unc[0] <= limit && f.euler_unc[1] <= limit;
        }
        break;
    }
    // The user's heading is taken once and then kept. Roll and pitch are either copied from the
    // user or measured by levelling, which runs again on each call and may turn level_found back
    // to false.
    case uint8_t(Mode::USER_ATTITUDE):
        if(!heading_found)
        {
            att[2]        = given[2];
            sig[2]        = std::max(given_sigma[2], 2.0);
            heading_found = true;
        }
        if(given_full)
        {
            for(int k = 0; k < 2; ++k)
            {
                att[k] = given[k];
                sig[k] = std::max(given_sigma[k], 2.0);
            }
            level_found = true;
        }
        else
            level_found = filter_init_attitude_pitch_roll(att[1], att[0], sig[1], sig[0], mo.speed);
        break;
    // Leaves the found flags and the attitude alone, so the return value is whatever the caller's
    // flags already say.
    case uint8_t(Mode::RECORD_ONLY):
        init_quality_target = 1.0f;
        status_text         = "Drive safely while recording.";
        guidance_text       = "";
        break;
    default:
        init_quality_target = 0.0f;
        guidance_text       = "Unknown initialization mode.";
        break;
    }
    return heading_found && level_found;
}

// Finds roll and pitch from the direction of gravity in the averaged accelerometer readings. That
// works only at rest, because any acceleration of the vehicle would tilt the measured vector.
// Gravity says nothing about heading, which is found separately.
bool AntLeverCal_Internal::filter_init_attitude_pitch_roll(double& pitch, double& roll, double& pitch_sigma,
                                                           double& roll_sigma, double speed)
{
    // The quality falls as speed rises: 2 gives 0.25. It is not clamped, so it stays below 1 only
    // while level_speed_max is at least 0.5.
    if(speed > level_speed_max)
    {
        init_quality_target = float(0.5 / speed);
        guidance_text       = "Too much motion, remain stationary.";
        return false;
    }
    const AntCalStat* st = buffer.imu_accel_stat;
    const double      vx = st[0].variance, vy = st[1].variance, vz = st[2].variance;
    // Written as a negated test so that a NaN variance is refused too. The count check refuses an
    // empty statistic whatever its variances hold.
    if(!(st[0].count > 0 && vx < level_variance_max && vy < level_variance_max && vz < level_variance_max))
    {
        // With each variance at twice the limit the quality is 0.5. The clamp matters because one
        // axis can fail alone: 2, 0.1 and 0.1 times the limit would give 3 / 2.2, above 1.
        init_quality_target = clamp01(level_variance_max * 3.0 / (vx + vy + vz));
        return false;
    }
    const double m2 = st[0].mean * st[0].mean + st[1].mean * st[1].mean + st[2].mean * st[2].mean;
    const double m  = std::sqrt(m2);
    // A mean vector of almost no length has no usable direction, and dividing by it below would
    // give meaningless angles.
    if(m2 <= EPS_SQ || m <= EPS_SQ)
    {
        init_quality_target = 0.0f;
        return false;
    }
    // At rest the accelerometer reads the upward reaction to gravity, which is negative on a z
    // axis pointing down. A mean of (0, 0, -9.8) gives zero roll and pitch; (4.9, 0, -8.49) gives
    // a pitch of asin(0.5) = 30 degrees. Dividing by the length removes any scale error common to
    // the axes.
    pitch          = std::asin(st[0].mean / m) / DEG;
    roll           = std::atan2(-st[1].mean / m, -st[2].mean / m) / DEG;
    const double d2 = vx * vx + vy * vy + vz * vz;
    const double d  = d2 <= EPS_SQ ? 0.0 : std::sqrt(d2);
    // The length of the variance vector set against gravity, taken as an angle. A length of 0.1
    // against 9.8 is about 0.6 degrees, so the floor of 2 degrees applies.
    pitch_sigma = roll_sigma = std::max(std::fabs(std::atan2(d, m)) / DEG, 2.0);
    init_quality_target      = 1.0f;
    return true;
}

// Takes the direction of travel as the heading, which is right only when driving forward:
// reversing would give a heading 180 degrees off. x is the speed and y its uncertainty, as passed
// by filter_init_attitude.
bool AntLeverCal_Internal::filter_init_attitude_heading(double& heading, double& heading_sigma, double x, double y,
                                                        double north, double east)
{
    status_text  = "Drive forward at a constant speed (at least 5mph or 8kph).";
    double speed = 1.0, straight = 1.0;
    if(x < heading_speed_min)
    {
        guidance_text = "Drive a little faster.";
        speed         = std::clamp(x / 2.0, 0.0, 1.0);
    }
    // When both checks fail, this guidance replaces the one about speed, while both factors still
    // lower the quality.
    if(y > velocity_sigma_max)
    {
        guidance_text = "Drive in a straight line.";
        straight      = std::clamp(0.5 / y, 0.0, 1.0);
    }
    bool found = false;
    // A zero velocity has no direction, so heading and sigma keep their old values. Otherwise they
    // are written even when the limits are not met, and the caller must rely on the return value.
    if(north != 0.0 || east != 0.0)
    {
        // The result runs from -180 to 180 degrees: north 1, east 1 gives 45, and due west gives
        // -90. The sigma is the angle the speed uncertainty subtends: 0.5 at speed 5 is about 5.7
        // degrees.
        heading       = std::atan2(east, north) / DEG;
        heading_sigma = std::max(std::atan2(y, x) / DEG, 2.0);
        found         = x >= heading_speed_min && y <= velocity_sigma_max;
    }
    // The speed's uncertainty is the receivers' stated one: no driving helps.
    init_wait_velocity = !(y <= velocity_sigma_max) ? y : 0.0;
    init_quality_target = float(speed * straight);
    return found;
}

// Turns the attitude into a body-to-ECEF rotation, then has each enabled receiver's fix moved to
// the body origin and to the time of the newest minor cycle. pos, vel and the sigmas are to be
// used only when this returns true; started is set either way.
bool AntLeverCal_Internal::filter_init_location(double* pos, double* vel, double* cm, double& pos_sigma,
                                                double& vel_sigma, double& att_sigma, bool& started, bool& found,
                                                const double* att, const double* sig)
{
    status_text   = "Drive forward at a constant speed (at least 5mph or 8kph).";
    guidance_text = "";
    const AntCalSampleGNSS& a = buffer.gnss1_samples[AntCalSampleTimeBufferNewest(buffer.gnss1_buffer)];
    const AntCalSampleGNSS& b = buffer.gnss2_samples[AntCalSampleTimeBufferNewest(buffer.gnss2_buffer)];
    double lat, lon;
    // Latitude and longitude serve only the rotation and gravity here. The starting position comes
    // from the ECEF coordinates of the fixes.
    if(gnss1_enabled && gnss2_enabled)
        lat = (a.latitude + b.latitude) / 2.0, lon = (a.longitude + b.longitude) / 2.0;
    else if(gnss1_enabled)
        lat = a.latitude, lon = a.longitude;
    else
        lat = b.latitude, lon = b.longitude;
    lat *= DEG, lon *= DEG;
    // Body to NED from roll, pitch, heading; then NED to ECEF.
    const double cr = std::cos(att[0] * DEG), sr = std::sin(att[0] * DEG);
    const double cp = std::cos(att[1] * DEG), sp = std::sin(att[1] * DEG);
    const double cy = std::cos(att[2] * DEG), sy = std::sin(att[2] * DEG);
    // Matrices are stored column by column, so the first three values are the body's x axis in
    // NED. Level with a heading of 90 degrees they are (0, 1, 0), which is east.
    const double cnb[9] = {cy * cp, sy * cp, -sp,
                           cy * sp * sr - sy * cr, sy * sp * sr + cy * cr, cp * sr,
                           cy * sp * cr + sy * sr, sy * sp * cr - cy * sr, cp * cr};
    double en[9], ne[9];
    ekf_ecef2ned_matrix(en, lat, lon);
    // The inverse of a rotation is its transpose, so swapping rows and columns turns ECEF-to-NED
    // into NED-to-ECEF.
    for(int r0 = 0; r0 < 3; ++r0)
        for(int c0 = 0; c0 < 3; ++c0)
            ne[3 * c0 + r0] = en[3 * r0 + c0];
    matMul3d(cm, ne, cnb);
    ekf_mat_normalize(cm, true, false);
    // The filter starts with one attitude sigma for its three axes, so the largest is taken,
    // converted to radians.
    att_sigma = std::max({sig[0], sig[1], sig[2]}) * DEG;
    const double gm = ekf_normal_gravity(lat);
    // Elements 2, 5 and 8 form the matrix's down row, so this is gravity expressed in ECEF. At
    // latitude 0 and longitude 0 it points along negative x.
    const double gravity[3] = {gm * en[2], gm * en[5], gm * en[8]};
    const double earth_rate[3] = {0.0, 0.0, 0.0};
    bool ok = true, any = false;
    double p[2][3], v[2][3], ps[2] = {0, 0}, vs[2] = {0, 0};
    int    n = 0;
    for(int rx = 0; rx < 2; ++rx)
    {
        if(!(rx == 0 ? gnss1_enabled : gnss2_enabled))
            continue;
        const AntCalSampleTimeBuffer& ring = rx == 0 ? buffer.gnss1_buffer : buffer.gnss2_buffer;
        const uint64_t                k    = AntCalSampleTimeBufferNewest(ring);
        // Results are packed by n, so p[0] belongs to the first enabled receiver even if that is
        // the second one. The &= does not short-circuit: the second receiver is still processed
        // after the first fails, and the wait values left behind are those of the last one run.
        ok &= filter_init_location_corr(p[n], v[n], ps[n], vs[n], rx == 0 ? a : b, ring.times[k], cm, gravity,
                                        earth_rate, config[rx], config[4 + rx]);
        any = true;
        n += 1;
    }
    if(n == 2)
    {
        for(int k = 0; k < 3; ++k)
            pos[k] = (p[0][k] + p[1][k]) / 2.0, vel[k] = (v[0][k] + v[1][k]) / 2.0;
        // The worse of the two sigmas is kept, so averaging two receivers does not claim extra
        // certainty.
        pos_sigma = std::max(ps[0], ps[1]);
        vel_sigma = std::max(vs[0], vs[1]);
    }
    else if(n == 1)
    {
        std::memcpy(pos, p[0], sizeof p[0]);
        std::memcpy(vel, v[0], sizeof v[0]);
        pos_sigma = ps[0], vel_sigma = vs[0];
    }
    started = true;
    found   = any && ok;
    return found;
}

// Removes the lever arm from an antenna fix at the fix's own time, then carries the result to the
// newest minor cycle using the inertial integrals. Returns true only if both resulting sigmas are
// within their limits.
bool AntLeverCal_Internal::filter_init_location_corr(double* pos, double* vel, double& pos_sigma,
                                                     double& vel_sigma, const AntCalSampleGNSS& gnss,
                                                     const AntCalSampleTime& time, const double* cm,
                                                     const double* gravity, const double* earth_rate,
                                                     const double* arm, const double* arm_sigma)
{
    const AntCalSampleTimeBuffer&         ring = buffer.minor_buffer;
    AntCalSampleTimeBufferInterpolateInfo info;
    const double                          tg = time.time_end;
    // If the fix time cannot be placed within the minor cycles, nothing has been written to pos,
    // vel or the sigmas.
    if(!AntCalSampleTimeBufferInterpolate(info, ring, tg, 0.0))
        return false;
    AntCalSampleMinorCycle epoch{};
    AntCalSampleTime       epoch_time;
    AntCalSampleMinorCycleInterpolate(epoch, epoch_time, buffer.minor_samples, ring, info, false, false);
    const uint64_t newest = AntCalSampleTimeBufferNewest(ring);
    // Negative when the fix is older than the newest minor cycle: a fix at 9.95 against a cycle at
    // 10.00 gives -0.05. The differences below run the same way, from the newest cycle back to the
    // fix.
    const double   dt     = tg - ring.times[newest].time_end;
    const double*  bn     = buffer.minor_samples[newest].integral.body.values;
    const double*  bg     = epoch.integral.body.values;
    double         dv[3], dth[3], phi[3];
    for(int k = 0; k < 3; ++k)
    {
        dv[k]  = bg[B_DV + k] - bn[B_DV + k];
        dth[k] = bg[B_DTH + k] - bn[B_DTH + k];
        phi[k] = -dt * earth_rate[k];
    }
    const double* w = epoch.interval.values + I_RATE;
    double ro[9], rt[9], tmp[9], cg[9];
    matRot3d(ro, phi);
    matRot3d(rt, dth);
    matMul3d(tmp, ro, cm);
    // The attitude at the time of the fix: the newest attitude turned back by the rotation
    // accumulated since. The arm must be rotated with this one, not with cm, or a turning vehicle
    // would misplace the antenna.
    matMul3d(cg, tmp, rt);
    double ae[3], wa[3], ue[3], cdv[3];
    matMulV3d(ae, cg, arm);
    // Rotation alone moves the antenna: 0.5 rad/s about the down axis with an arm 2 m forward adds
    // 1 m/s sideways. That part is subtracted from the GNSS velocity below.
    cross3d(wa, w, arm);
    matMulV3d(ue, cg, wa);
    matMulV3d(cdv, cm, dv);
    for(int k = 0; k < 3; ++k)
    {
        const double vg = gnss.ecef_velocity[k] - ue[k];
        // Both dv and dt point backwards in time, so subtracting them adds the velocity gained
        // since the fix. The position then advances by the mean of the two velocities: 10 and 10.1
        // m/s over 0.05 s give 0.5025 m.
        const double vn = vg - (cdv[k] + gravity[k] * dt);
        vel[k]          = vn;
        pos[k]          = (gnss.ecef_position[k] - ae[k]) + (vg + vn) * (-dt / 2.0);
    }
    double ws[3];
    cross3d(ws, w, arm_sigma);
    // The arm's uncertainty is added to the receiver's accuracy in full rather than as a root of
    // squares, which is the cautious choice. An arm sigma of (0.3, 0.4, 0) with an accuracy of 1.0
    // gives 1.5. For velocity, the arm counts only while the vehicle is turning.
    pos_sigma = std::sqrt(arm_sigma[0] * arm_sigma[0] + arm_sigma[1] * arm_sigma[1] + arm_sigma[2] * arm_sigma[2]) +
                gnss.ecef_position_accuracy;
    vel_sigma = std::sqrt(ws[0] * ws[0] + ws[1] * ws[1] + ws[2] * ws[2]) + gnss.ecef_velocity_accuracy;
    // Zero means this quantity is not holding up the start. The negated test makes a NaN sigma
    // count as waiting.
    init_wait_position      = !(pos_sigma <= position_sigma_max) ? pos_sigma : 0.0;
    init_wait_position_gnss = gnss.ecef_position_accuracy;
    init_wait_velocity      = !(vel_sigma <= velocity_sigma_max) ? vel_sigma : 0.0;
    if(pos_sigma <= position_sigma_max && vel_sigma <= velocity_sigma_max)
    {
        init_quality_target = 1.0f;
        return true;
    }
    guidance_text       = "Waiting for higher positioning certainty.";
    // The two factors multiply: a velocity sigma of 1 and a position sigma of 5 give 0.5 * 0.5 =
    // 0.25.
    init_quality_target = float(clamp01(0.5 / vel_sigma) * clamp01(2.5 / pos_sigma));
    return false;
}

// Stores the starting state as position, velocity and the nine rotation elements, with three
// sigmas each for position, velocity and attitude. filter_init reads these and the start time, so
// they must be in place before it runs.
void AntLeverCal_Internal::filter_init_finalize(const double* pos, const double* vel, const double* cm,
                                                double pos_sigma, double vel_sigma, double att_sigma)
{
    std::memcpy(init_state, pos, 3 * sizeof(double));
    std::memcpy(init_state + 3, vel, 3 * sizeof(double));
    std::memcpy(init_state + 6, cm, 9 * sizeof(double));
    // When the flag is off, the sigmas already in init_sigma are kept and the three passed in are
    // ignored.
    if(init_sigma_from_location)
        for(int k = 0; k < 3; ++k)
        {
            init_sigma[k]     = pos_sigma;
            init_sigma[3 + k] = vel_sigma;
            init_sigma[6 + k] = att_sigma;
        }
    std::memcpy(nominal_state, init_state, sizeof init_state);
    std::memcpy(nominal_sigma, init_sigma, sizeof init_sigma);
    std::memcpy(estimate, config, sizeof config);
    // filter_init_location referred the state to the newest minor cycle. No new cycle may arrive
    // between that call and this one, or the state would be stamped with a later time than it
    // describes.
    const uint64_t k  = AntCalSampleTimeBufferNewest(buffer.minor_buffer);
    major_index       = done_index = k;
    filter_start_time = major_sample_time = processed_time = buffer.minor_buffer.times[k].time_end;
    next_major_time   = filter_start_time + major_interval;
}

// Lays out the filter for the quantities being estimated, allocates its matrices, seeds the newest
// minor cycle with the starting state and sets the initial covariances.
bool AntLeverCal_Internal::filter_init()
{
    const uint8_t* flags[7] = {&est_pos, &est_vel, &est_att, &est_acc_bias, &est_gyr_bias, &est_arm1, &est_arm2};
    state_blocks            = 0;
    for(int b = 0; b < 7; ++b)
    {
        // Enabled blocks are numbered without gaps, and 7 marks an absent one. Estimating only
        // position, attitude and the first arm gives 0, 7, 1, 7, 7, 2, 7 and three blocks. The
        // order of flags must match the BLK_ indices used below.
        state_block[b]   = *flags[b] ? state_blocks++ : 7;
        correct_block[b] = *flags[b] != 0;
    }
    // A measurement of a quantity that is not estimated is switched off before the measurement
    // blocks are numbered.
    if(!est_pos)
        meas_pos1 = meas_pos2 = 0;
    if(!est_vel)
        meas_vel1 = meas_vel2 = 0;
    noise_block[0] = 0, noise_block[1] = 1, noise_block[2] = noise_block[3] = 4;
    noise_blocks   = 2;
    meas_blocks    = 0;
    // Here 4 marks an absent measurement. With only the second receiver on and both its
    // measurements in use, the result is 4, 4, 0, 1.
    std::fill(meas_block, meas_block + 4, 4);
    const uint8_t* meas[4] = {&meas_pos1, &meas_vel1, &meas_pos2, &meas_vel2};
    uint8_t* enabled[2]    = {&gnss1_enabled, &gnss2_enabled};
    for(int rx = 0; rx < 2; ++rx)
    {
        if(!*enabled[rx])
            continue;
        for(int kind = 0; kind < 2; ++kind)
            if(*meas[2 * rx + kind])
                meas_block[2 * rx + kind] = meas_blocks++;
        // A receiver left without any measurement is disabled for the code that runs afterwards as
        // well.
        if(!*meas[2 * rx] && !*meas[2 * rx + 1])
            *enabled[rx] = 0;
    }
    const uint32_t n = 3u * state_blocks, m = 3u * meas_blocks, l = 3u * noise_blocks;
    struct Shape
    {
        ekf_mat_t* mat;
        uint32_t   rows, cols;
    };
    // Every matrix is a view into one shared allocation, so none is freed by itself. A matrix
    // added to the filter needs an entry here to receive its size and memory.
    const Shape shapes[] = {{&x, n, 1},       {&x_prior, n, 1}, {&P, n, n},      {&P_prior, n, n}, {&P_post, n, n},
                            {&F, n, n},       {&G, n, l},       {&Q, l, l},      {&H, m, n},       {&R, m, m},
                            {&S, m, m},       {&K, n, m},       {&z, m, 1},      {&h, m, 1},       {&r, m, 1},
                            {&z_copy, m, 1},  {&excess, n, 1},  {&PHt, n, m},    {&FP, n, n},      {&GQ, n, l},
                            {&GQGt, n, n},    {&S_inv, m, m},   {&L, m, m},      {&Dinv, m, 1},    {&Linv, m, m}};
    size_t total = 0;
    for(const Shape& s : shapes)
        total += size_t(s.rows) * s.cols;
    // The trailing parentheses zero the memory, which the identity set-up of F relies on.
    // Replacing the storage invalidates pointers from an earlier run, and after a failed
    // allocation the matrices must not be used.
    filter_storage.reset(new(std::nothrow) double[total + 1]());
    if(!filter_storage)
        return false;
    double* p = filter_storage.get();
    for(const Shape& s : shapes)
    {
        *s.mat = ekf_mat_t{p, s.rows, s.cols};
        p += size_t(s.rows) * s.cols;
    }
    for(uint32_t d = 0; d < n; ++d)
        F.at(d, d) = 1.0;

    const uint64_t          k   = AntCalSampleTimeBufferNewest(buffer.minor_buffer);
    AntCalSampleMinorCycle& rec = buffer.minor_samples[k];
    double*                 s   = rec.state.values;
    // Copies position, velocity and rotation in one go, so these must stay adjacent in the record,
    // in the order filter_init_finalize stored them.
    std::memcpy(s + S_POS, init_state, 15 * sizeof(double));
    std::memcpy(s + S_BA, config[2], 3 * sizeof(double));
    std::memcpy(s + S_BG, config[3], 3 * sizeof(double));
    // The clear must come before the arm copies, as it starts at S_ARM1 and would wipe out the
    // first arm.
    std::memset(s + S_ARM1, 0, 18 * sizeof(double));
    std::memcpy(s + S_ARM1, config[0], 3 * sizeof(double));
    std::memcpy(s + S_ARM2, config[1], 3 * sizeof(double));
    AntCalSampleMinorCycleUpdateInterval(rec.interval, buffer.minor_buffer.times[k], rec.state,
                                         &buffer.sensor_samples[0], true, true, true);
    // Uses the rates in the interval, so it has to follow the interval update above.
    AntCalSampleMinorCycleUpdateAntennaStates(rec.state, rec.interval.values + I_RATE);
    // The integrals and their statistics start again from zero, so that nothing accumulated before
    // the start enters the filter.
    rec.integral = {};
    buffer.cal_dt_stat = {};
    for(int a = 0; a < 3; ++a)
        buffer.cal_dv_stat[a] = buffer.cal_dtheta_stat[a] = {};

    ekf_err_zero_state();
    // Each flag becomes true as soon as one of its calls succeeds. A true result therefore does
    // not mean that every block was set; absent blocks are passed with the index 7.
    bool state_set = false, noise_set = false;
    state_set |= ekf_err_set_state_covariance_diag3_sigma3(state_block[BLK_POS], init_sigma);
    state_set |= ekf_err_set_state_covariance_diag3_sigma3(state_block[BLK_VEL], init_sigma + 3);
    state_set |= ekf_err_set_state_covariance_diag3_sigma3(state_block[BLK_ATT], init_sigma + 6);
    state_set |= ekf_err_set_state_covariance_diag3_sigma3(state_block[BLK_ACC_BIAS], config[6]);
    state_set |= ekf_err_set_state_covariance_diag3_sigma3(state_block[BLK_GYR_BIAS], config[7]);
    state_set |= ekf_err_set_state_covariance_diag3_sigma3(state_block[BLK_ARM1], config[4]);
    state_set |= ekf_err_set_state_covariance_diag3_sigma3(state_block[BLK_ARM2], config[5]);
    noise_set |= ekf_err_set_process_noise_covariance_diag3_sigma(noise_block[0], accel_noise_sigma);
    noise_set |= ekf_err_set_process_noise_covariance_diag3_sigma(noise_block[1], gyro_noise_sigma);

    // Reads the position and velocity seeded above, so it cannot be moved ahead of those copies.
    update_estimate_const(k);
    filter_write_ins(k, true);
    filter_write_settings(k, filter_start_time);
    return state_set && noise_set;
}

// Refreshes the position-dependent constants from the state in record k and the length of that
// cycle. The record's state must already be filled in.
void AntLeverCal_Internal::update_estimate_const(uint64_t k)
{
    const AntCalSampleMinorCycle& rec = buffer.minor_samples[k];
    const AntCalSampleTime&       t   = buffer.minor_buffer.times[k];
    ekf_estimate_const_update_ecef_ground(estimate_const, ground_move_threshold, rec.state.values + S_POS,
                                          rec.state.values + S_VEL, t.time_end - t.time_begin, true, false);
}

} // namespace AntCal
