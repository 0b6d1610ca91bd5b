// A physically consistent drive in the calibration filter's own model:
// non-rotating earth-fixed frame, constant gravity vector of the start point,
// IMU increments at 100 Hz integrated from the trajectory and stamped at the
// end of the interval they cover (unless asked otherwise), GNSS antennas at
// 2 Hz on whole half seconds, the true solution as the filter stream at 10 Hz.
// Still for 40 s at heading 30 degrees, straight up to 6 m/s by 60 s, then a
// figure-8 of alternating 15 degree/s circles with roll in the turns and a
// pitch sine.
#pragma once

#include <cmath>
#include <random>
#include <string>

#include "antcal/ant_lever_cal_nav.h"
#include "antcal/scenario.h"
#include "recording/norv_data.h"

namespace antcaltest {

struct DriveOptions
{
    double seconds      = 360.0;
    bool   still_only   = false;
    bool   noise        = false;
    bool   second       = false; // a second antenna on receiver 2
    double arm1[3]      = {1.20, -0.45, -0.90};
    double arm2[3]      = {-0.80, 0.40, -0.95};
    double acc_bias     = 0.0; // m/s^2, every axis
    double gyr_bias     = 0.0; // rad/s, every axis
    double gnss_noise   = 0.0; // m and m/s
    double stop_gnss1_at = 0.0; // receiver 1 falls silent from here (0: never)
    double accuracy      = 0.02; // stated GNSS position and velocity accuracy
    double nan_increments_at = 0.0; // one sensor sample of not-a-number increments (0: none)
    double stamp_lag    = 0.0; // s the sensor stamp lies before its interval's end (0.005: mid, 0.01: start)
    // Every stamp from here on jumps back by time_back (0: never). The file
    // holds the data from here after the data before it, as the device sent
    // them; a model keeps its series in time order, so only the file shows it.
    double time_back_at = 0.0;
    double time_back    = 0.0;
    // The same for the sensor's stamps alone (the receivers' stay right).
    double sensor_time_back_at = 0.0;
    double sensor_time_back    = 0.0;
    // The same for the receivers' stamps alone (the sensor's stay right).
    double gnss_time_back_at = 0.0;
    double gnss_time_back    = 0.0;
    unsigned seed            = 7; // of the sensor and GNSS noise
    bool     level           = false; // turns without roll or pitch
    // Hz; epochs on whole multiples of the interval in whole milliseconds
    // (3 Hz: every 333 ms). From gnss_rate_change_at on (0: never) the
    // receiver runs at gnss_rate_after instead.
    double   gnss_rate       = 2.0;
    double   gnss_rate_change_at = 0.0;
    double   gnss_rate_after     = 0.0;
    // One sensor or receiver-1 packet at this time written twice, as a link
    // that repeats a packet delivers it (0: none).
    double duplicate_sensor_at = 0.0;
    double duplicate_gnss_at   = 0.0;
};

struct DriveTruth
{
    double lat0 = 48.0, lon0 = 11.0, h0 = 500.0;
};

namespace drive_detail {

constexpr double D2R = 3.141592653589793 / 180.0;

inline double smooth(double u)
{
    u = std::clamp(u, 0.0, 1.0);
    return u * u * (3.0 - 2.0 * u);
}
inline double smoothRate(double u) // d smooth / du
{
    return (u <= 0.0 || u >= 1.0) ? 0.0 : 6.0 * u * (1.0 - u);
}

// Yaw rate in rad/s and its derivative: +R and -R alternating every 24 s
// after 60 s, with 1 s smooth changes.
inline void yawRate(double t, double& r, double& rdot)
{
    const double R = 15.0 * D2R;
    r = rdot = 0.0;
    if(t < 60.0)
        return;
    const double u = t - 60.0;
    // Sign schedule: segment k has sign (-1)^k; changes centred on k*24.
    const int    k    = int(std::floor(u / 24.0));
    const double sign = (k % 2 == 0) ? 1.0 : -1.0;
    const double from = k == 0 ? 0.0 : -sign; // value before this segment
    const double w    = (u - k * 24.0) / 1.0;  // first second of the segment blends
    r    = R * (from + (sign - from) * smooth(w));
    rdot = R * (sign - from) * smoothRate(w);
}

inline void speed(double t, double& s, double& sdot)
{
    const double u = (t - 40.0) / 20.0;
    s              = 6.0 * smooth(u);
    sdot           = 6.0 * smoothRate(u) / 20.0;
}

struct Point
{
    double pos[3], vel[3], acc[3]; // NED
    double att[3], rate[3];        // roll, pitch, heading and their rates
};

} // namespace drive_detail

// Writes the drive into a model; the truth lives in the filter stream. With a
// time jump, what comes from the jump on goes into `after` when given.
inline void fillDrive(NORV_Data& first, const DriveOptions& o, NORV_Data* after = nullptr)
{
    using namespace drive_detail;
    DriveTruth     tr;
    const double   lat0 = tr.lat0 * D2R, lon0 = tr.lon0 * D2R;
    double         en[9], ne[9];
    AntCal::ekf_ecef2ned_matrix(en, lat0, lon0);
    for(int r = 0; r < 3; ++r)
        for(int c = 0; c < 3; ++c)
            ne[3 * c + r] = en[3 * r + c];
    const double N0 = 6378137.0 / std::sqrt(1.0 - 0.00669437999014 * std::sin(lat0) * std::sin(lat0));
    const double p0[3] = {(N0 + tr.h0) * std::cos(lat0) * std::cos(lon0), (N0 + tr.h0) * std::cos(lat0) * std::sin(lon0),
                          (N0 * 0.99330562000986 + tr.h0) * std::sin(lat0)};
    const double gamma = AntCal::ekf_normal_gravity(lat0);
    const double gn[3] = {0.0, 0.0, gamma};

    std::mt19937                     rng(o.seed);
    std::normal_distribution<double> unit(0.0, 1.0);
    const double acc_noise = o.noise ? std::sqrt(3.8416e-08 * 100.0) : 0.0;
    const double gyr_noise = o.noise ? std::sqrt(1.7995e-09 * 100.0) : 0.0;

    const double h     = 0.001; // integration step
    const int    steps = int(std::lround(o.seconds / h));
    double       psi   = 30.0 * D2R;
    double       pn[3] = {0, 0, 0};
    double       dv[3] = {0, 0, 0}, dth[3] = {0, 0, 0};
    double       prev_f[3] = {0, 0, 0}, prev_w[3] = {0, 0, 0};
    double       prev_r    = 0.0;
    const int    lag_steps = int(std::lround(o.stamp_lag / h));

    auto state = [&](double t, double& s, double& sdot, double& r, double& rdot, double att[3], double rate[3]) {
        if(o.still_only)
            s = sdot = r = rdot = 0.0;
        else
        {
            speed(t, s, sdot);
            yawRate(t, r, rdot);
        }
        const double R   = 15.0 * D2R;
        att[0]           = o.level ? 0.0 : 4.0 * D2R * r / R;
        rate[0]          = o.level ? 0.0 : 4.0 * D2R * rdot / R;
        const bool pitch = !o.still_only && !o.level && t >= 60.0;
        att[1]           = pitch ? 3.0 * D2R * std::sin(2.0 * 3.141592653589793 * (t - 60.0) / 20.0) : 0.0;
        rate[1] = pitch ? 3.0 * D2R * 2.0 * 3.141592653589793 / 20.0 * std::cos(2.0 * 3.141592653589793 * (t - 60.0) / 20.0)
                        : 0.0;
        rate[2] = r;
    };
    auto cnbOf = [](const double* a, double* c) {
        const double cr = std::cos(a[0]), sr = std::sin(a[0]), cp = std::cos(a[1]), sp = std::sin(a[1]);
        const double cy = std::cos(a[2]), sy = std::sin(a[2]);
        const double v[9] = {cy * cp, sy * cp, -sp, cy * sp * sr - sy * cr, sy * sp * sr + cy * cr, cp * sr,
                             cy * sp * cr + sy * sr, sy * sp * cr - cy * sr, cp * cr};
        for(int k = 0; k < 9; ++k)
            c[k] = v[k];
    };
    // Specific force and body rate at an instant.
    auto sensed = [&](double s, double sdot, double r, const double* att, const double* rate, double* f, double* w) {
        const double acc[3] = {sdot * std::cos(att[2]) - s * r * std::sin(att[2]),
                               sdot * std::sin(att[2]) + s * r * std::cos(att[2]), 0.0};
        double       c[9];
        cnbOf(att, c);
        const double fn[3] = {acc[0] - gn[0], acc[1] - gn[1], acc[2] - gn[2]};
        for(int k = 0; k < 3; ++k)
            f[k] = c[3 * k] * fn[0] + c[3 * k + 1] * fn[1] + c[3 * k + 2] * fn[2]; // C^T fn
        const double sphi = std::sin(att[0]), cphi = std::cos(att[0]), sth = std::sin(att[1]), cth = std::cos(att[1]);
        w[0] = rate[0] - rate[2] * sth;
        w[1] = rate[1] * cphi + rate[2] * sphi * cth;
        w[2] = -rate[1] * sphi + rate[2] * cphi * cth;
    };

    NORV_Data* model = &first;
    // Increments cover the 10 ms before the step they are written at.
    auto writeSensor = [&](double key, double tow) {
        NORV_Data& m = *model;
        m.sensor_shared_gps_timestamp.add_entry(key, stamp(tow));
        norv::data_sensor::DeltaVelocity sdv;
        norv::data_sensor::DeltaTheta    sdt;
        for(int k = 0; k < 3; ++k)
        {
            const double nv = acc_noise * 0.01 * unit(rng), nt = gyr_noise * 0.01 * unit(rng);
            sdv.delta_velocity[k] = float((dv[k] + o.acc_bias * 0.01 + nv) / 9.80665);
            sdt.delta_theta[k]    = float(dth[k] + o.gyr_bias * 0.01 + nt);
        }
        if(o.nan_increments_at > 0.0 && std::fabs(tow - TOW0 - o.nan_increments_at) < 0.004)
            sdv.delta_velocity[0] = sdt.delta_theta[2] = std::nanf("");
        m.sensor_delta_velocity.add_entry(key, sdv);
        m.sensor_delta_theta.add_entry(key, sdt);
        if(o.duplicate_sensor_at > 0.0 && after && std::fabs(tow - TOW0 - o.duplicate_sensor_at) < 0.004)
        {
            // The file holds this packet again, then what follows.
            model = after;
            after->sensor_shared_gps_timestamp.add_entry(key, stamp(tow));
            after->sensor_delta_velocity.add_entry(key, sdv);
            after->sensor_delta_theta.add_entry(key, sdt);
        }
        for(int k = 0; k < 3; ++k)
            dv[k] = dth[k] = 0.0;
    };
    enum Kind { SENSOR, GNSS, FILTER };
    auto writeEpochs = [&](double t, double s, const double* att, const double* w, Kind kind) {
        double cnb[9], c[9];
        cnbOf(att, cnb);
        AntCal::matMul3d(c, ne, cnb);
        const double vn[3] = {s * std::cos(att[2]), s * std::sin(att[2]), 0.0};
        double       p[3], v[3];
        AntCal::matMulV3d(p, ne, pn);
        AntCal::matMulV3d(v, ne, vn);
        for(int k = 0; k < 3; ++k)
            p[k] += p0[k];
        const bool   back = o.time_back_at > 0.0 && t >= o.time_back_at;
        const double tow  = TOW0 + t - (back ? o.time_back : 0.0);
        const double key  = antcaltest::key(tow);
        if(back && after)
            model = after;
        if(kind == SENSOR)
        {
            const bool sensor_back = o.sensor_time_back_at > 0.0 && t >= o.sensor_time_back_at;
            if(sensor_back && after)
                model = after;
            const double sensor_tow = tow - (sensor_back ? o.sensor_time_back : 0.0);
            writeSensor(antcaltest::key(sensor_tow), sensor_tow);
            return;
        }
        NORV_Data& m = *model;
        if(kind == GNSS)
        {
            const bool   gnss_back = o.gnss_time_back_at > 0.0 && t >= o.gnss_time_back_at;
            const double gnss_tow  = tow - (gnss_back ? o.gnss_time_back : 0.0);
            const double gnss_key  = antcaltest::key(gnss_tow);
            NORV_Data&   gm        = gnss_back && after ? *after : m;
            for(int rx = 0; rx < (o.second ? 2 : 1); ++rx)
            {
                if(rx == 0 && o.stop_gnss1_at > 0.0 && t >= o.stop_gnss1_at)
                    continue;
                const double* a = rx == 0 ? o.arm1 : o.arm2;
                double        ca[3], wa[3], cwa[3];
                AntCal::matMulV3d(ca, c, a);
                AntCal::cross3d(wa, w, a);
                AntCal::matMulV3d(cwa, c, wa);
                norv::data_gnss::PosEcef pe;
                norv::data_gnss::VelEcef ve;
                for(int k = 0; k < 3; ++k)
                {
                    pe.x[k] = p[k] + ca[k] + o.gnss_noise * unit(rng);
                    ve.v[k] = float(v[k] + cwa[k] + o.gnss_noise * unit(rng));
                }
                pe.x_accuracy = float(o.accuracy), pe.valid_flags = 3;
                ve.v_accuracy = float(o.accuracy), ve.valid_flags = 3;
                double llh[3];
                AntCal::ekf_ecef2llh(llh, pe.x.data());
                norv::data_gnss::PosLlh pl;
                pl.latitude = llh[0], pl.longitude = llh[1], pl.ellipsoid_height = llh[2];
                pl.horizontal_accuracy = pl.vertical_accuracy = 0.02f;
                pl.valid_flags = 0x1F;
                double vned[3], vecef[3] = {ve.v[0], ve.v[1], ve.v[2]};
                AntCal::matMulV3d(vned, en, vecef);
                norv::data_gnss::VelNed vd;
                for(int k = 0; k < 3; ++k)
                    vd.v[k] = float(vned[k]);
                vd.ground_speed   = float(std::hypot(vned[0], vned[1]));
                vd.speed          = float(std::sqrt(vned[0] * vned[0] + vned[1] * vned[1] + vned[2] * vned[2]));
                vd.heading        = float(std::atan2(vned[1], vned[0]) / D2R);
                vd.speed_accuracy = float(o.accuracy), vd.heading_accuracy = 1.0f, vd.valid_flags = 0x3F;
                norv::data_gnss::FixInfo fi;
                fi.fix_type = norv::data_gnss::FixInfo::FixType::FIX_3D, fi.num_sv = 12, fi.valid_flags = 7;
                auto put = [&](NORV_Data& x) {
                    x.gnss_shared_gps_timestamp[rx].add_entry(gnss_key, stamp(gnss_tow));
                    x.gnss_pos_ecef[rx].add_entry(gnss_key, pe);
                    x.gnss_vel_ecef[rx].add_entry(gnss_key, ve);
                    x.gnss_pos_llh[rx].add_entry(gnss_key, pl);
                    x.gnss_vel_ned[rx].add_entry(gnss_key, vd);
                    x.gnss_fix_info[rx].add_entry(gnss_key, fi);
                };
                put(gm);
                if(rx == 0 && o.duplicate_gnss_at > 0.0 && after && std::fabs(t - o.duplicate_gnss_at) < 0.004)
                {
                    model = after;
                    put(*after);
                }
            }
        }
        if(kind == FILTER)
        {
            m.filter_shared_gps_timestamp.add_entry(key, stamp(tow));
            norv::data_filter::EcefPos ep;
            for(int k = 0; k < 3; ++k)
                ep.position_ecef[k] = p[k];
            ep.valid_flags = 1;
            m.filter_ecef_pos.add_entry(key, ep);
            norv::data_filter::EcefVel ev;
            for(int k = 0; k < 3; ++k)
                ev.velocity_ecef[k] = float(v[k]);
            ev.valid_flags = 1;
            m.filter_ecef_vel.add_entry(key, ev);
            norv::data_filter::PositionLlh pl;
            double llh[3];
            AntCal::ekf_ecef2llh(llh, p);
            pl.latitude = llh[0], pl.longitude = llh[1], pl.ellipsoid_height = llh[2], pl.valid_flags = 1;
            m.filter_position_llh.add_entry(key, pl);
            norv::data_filter::VelocityNed vd;
            vd.north = float(vn[0]), vd.east = float(vn[1]), vd.down = 0.0f, vd.valid_flags = 1;
            m.filter_velocity_ned.add_entry(key, vd);
            norv::data_filter::EulerAngles ea;
            ea.roll = float(att[0]), ea.pitch = float(att[1]), ea.yaw = float(att[2]), ea.valid_flags = 1;
            m.filter_euler_angles.add_entry(key, ea);
            norv::data_filter::EulerAnglesUncertainty eu;
            eu.roll = eu.pitch = eu.yaw = 0.005f, eu.valid_flags = 1;
            m.filter_euler_angles_uncertainty.add_entry(key, eu);
            norv::data_filter::EcefPosUncertainty epu;
            epu.pos_uncertainty = {0.02f, 0.02f, 0.02f}, epu.valid_flags = 1;
            m.filter_ecef_pos_uncertainty.add_entry(key, epu);
            norv::data_filter::EcefVelUncertainty evu;
            evu.vel_uncertainty = {0.02f, 0.02f, 0.02f}, evu.valid_flags = 1;
            m.filter_ecef_vel_uncertainty.add_entry(key, evu);
            norv::data_filter::PositionLlhUncertainty plu;
            plu.north = plu.east = plu.down = 0.02f, plu.valid_flags = 1;
            m.filter_position_llh_uncertainty.add_entry(key, plu);
            norv::data_filter::VelocityNedUncertainty vnu;
            vnu.north = vnu.east = vnu.down = 0.02f, vnu.valid_flags = 1;
            m.filter_velocity_ned_uncertainty.add_entry(key, vnu);
        }
    };

    double s, sdot, r, rdot, att[3], rate[3];
    state(0.0, s, sdot, r, rdot, att, rate);
    att[2] = psi;
    sensed(s, sdot, r, att, rate, prev_f, prev_w);
    prev_r = r;
    writeEpochs(0.0, s, att, prev_w, GNSS);
    writeEpochs(0.0, s, att, prev_w, FILTER);
    auto gnssDue = [&](int step, double t) {
        const bool   after = o.gnss_rate_change_at > 0.0 && t >= o.gnss_rate_change_at;
        const double rate  = after ? o.gnss_rate_after : o.gnss_rate;
        return step % int(std::lround(1000.0 / rate)) == 0;
    };
    double prev_vn[2] = {0.0, 0.0};
    for(int step = 1; step <= steps; ++step)
    {
        const double t = step * h;
        state(t, s, sdot, r, rdot, att, rate);
        psi += 0.5 * (prev_r + r) * h;
        prev_r = r;
        att[2] = psi;
        const double vn[2] = {s * std::cos(psi), s * std::sin(psi)};
        pn[0] += 0.5 * (prev_vn[0] + vn[0]) * h;
        pn[1] += 0.5 * (prev_vn[1] + vn[1]) * h;
        prev_vn[0] = vn[0], prev_vn[1] = vn[1];
        double f[3], w[3];
        sensed(s, sdot, r, att, rate, f, w);
        for(int k = 0; k < 3; ++k)
        {
            dv[k] += 0.5 * (prev_f[k] + f[k]) * h;
            dth[k] += 0.5 * (prev_w[k] + w[k]) * h;
            prev_f[k] = f[k], prev_w[k] = w[k];
        }
        if(gnssDue(step, t))
            writeEpochs(t, s, att, w, GNSS);
        if(step % 100 == 0)
            writeEpochs(t, s, att, w, FILTER);
        if(step % 10 == lag_steps % 10)
            writeEpochs(t - o.stamp_lag, s, att, w, SENSOR);
    }
}

inline bool writeDrive(const std::string& path, const DriveOptions& o)
{
    NORV_Data model, after;
    fillDrive(model, o, &after);
    const bool back = o.time_back_at > 0.0 || o.gnss_time_back_at > 0.0 || o.sensor_time_back_at > 0.0 || o.duplicate_sensor_at > 0.0 ||
                      o.duplicate_gnss_at > 0.0;
    return model.save(path, {}, false) && (!back || after.save(path, {}, true));
}

} // namespace antcaltest
