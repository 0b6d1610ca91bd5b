// The engine's solution records in the run's recording: navigation state with
// uncertainties per minor cycle, biases and lever arms per major cycle, and
// the predicted antennas beside the measured ones.
#include <cmath>
#include <cstring>

#include "antcal/ant_lever_cal_internal.h"

namespace AntCal {

using namespace nav;

namespace {

norv::data_shared::GpsTimestamp gpsStamp(double t)
{
    norv::data_shared::GpsTimestamp s;
    const double week = std::floor(t / 604800.0);
    s.week_number     = uint16_t(week);
    s.tow             = t - week * 604800.0;
    s.valid_flags     = 3;
    return s;
}

// Converts to whatever element type the record uses, so the same call fills float and double
// arrays. decay strips the reference that out[0] yields; both sides must hold at least three
// elements.
template<class V>
void put(V& out, const double* v)
{
    for(int k = 0; k < 3; ++k)
        out[k] = typename std::decay<decltype(out[0])>::type(v[k]);
}

// Row r, column c of a column-layout 3x3.
double el(const double* m, int r, int c)
{
    // Row 2, column 1 is m[5]; swapping the two arguments reads the transpose.
    return m[3 * c + r];
}

// sqrt(diag(R P R^T)) for a 3x3 covariance block.
void nedSigma(double* out, const double* rot, const double* cov)
{
    // The diagonal sits at 0, 4 and 8 in row and column layout alike. The covariance must have no
    // negative variance along the rotated axes, or the root is not a number.
    double t[9], u[9];
    matMul3d(t, rot, cov);
    matMulTrans3d(u, t, rot);
    for(int k = 0; k < 3; ++k)
        out[k] = std::sqrt(u[4 * k]);
}

} // namespace

// The state is written on each saving call, the biases, arms and predicted antennas only on a
// major one. The called methods repeat the save_files test, so they can also be called on their
// own.
void AntLeverCal_Internal::filter_write(uint64_t k, bool major)
{
    if(!settings->save_files)
        return;
    const double t = buffer.minor_buffer.times[k].time_end;
    filter_write_ins(k, major);
    if(major)
    {
        filter_write_settings(k, t);
        filter_write_residual();
    }
}

// Adds one timestamp and one entry to each of the five state series under the same key t. This
// keeps entry n of a state series beside timestamp n, which the index-matched stream readers rely
// on; a new early return between these writes would break it.
void AntLeverCal_Internal::filter_write_ins(uint64_t k, bool with_uncertainty)
{
    if(!settings->save_files)
        return;
    NORV_Data&    rec = *record;
    const double  t   = buffer.minor_buffer.times[k].time_end;
    const double* s   = buffer.minor_samples[k].state.values;
    // This rotation comes from estimate_const and is not worked out from the position of cycle k,
    // unlike the one in filter_write_residual.
    const double* rot = estimate_const.values + K_ECEF2NED;
    rec.filter_shared_gps_timestamp.add_entry(t, gpsStamp(t));
    norv::data_filter::EcefPos ep;
    put(ep.position_ecef, s + S_POS);
    ep.valid_flags = 1;
    rec.filter_ecef_pos.add_entry(t, ep);
    double llh[3];
    // Latitude and longitude come out in degrees: filter_write_residual scales the same outputs by
    // PI / 180 before using them as angles.
    ekf_ecef2llh(llh, s + S_POS);
    norv::data_filter::PositionLlh pl;
    pl.latitude = llh[0], pl.longitude = llh[1], pl.ellipsoid_height = llh[2], pl.valid_flags = 1;
    rec.filter_position_llh.add_entry(t, pl);
    norv::data_filter::EcefVel ev;
    put(ev.velocity_ecef, s + S_VEL);
    ev.valid_flags = 1;
    rec.filter_ecef_vel.add_entry(t, ev);
    double ned[3];
    matMulV3d(ned, rot, s + S_VEL);
    norv::data_filter::VelocityNed vn;
    vn.north = float(ned[0]), vn.east = float(ned[1]), vn.down = float(ned[2]), vn.valid_flags = 1;
    rec.filter_velocity_ned.add_entry(t, vn);
    double m[9];
    // m turns body axes into north-east-down. It is normalised before the angles are read, and the
    // same matrix is handed on to filter_write_ins_unc.
    matMul3d(m, rot, s + S_C);
    ekf_mat_normalize(m, false, true);
    norv::data_filter::EulerAngles ea;
    // The angles are in radians. With the body's x axis level and pointing east, column 0 is (0,
    // 1, 0), so yaw is atan2(1, 0), about 1.571, and pitch is 0.
    ea.roll        = float(std::atan2(el(m, 2, 1), el(m, 2, 2)));
    ea.pitch       = float(std::asin(-el(m, 2, 0)));
    ea.yaw         = float(std::atan2(el(m, 1, 0), el(m, 0, 0)));
    ea.valid_flags = 1;
    rec.filter_euler_angles.add_entry(t, ea);
    if(with_uncertainty)
        filter_write_ins_unc(k, m);
}

// m must be the normalised body to north-east-down matrix of the same cycle k. A block without a
// covariance adds no entry, so these series can be shorter than the state series.
void AntLeverCal_Internal::filter_write_ins_unc(uint64_t k, const double* m)
{
    if(!settings->save_files)
        return;
    NORV_Data&    rec = *record;
    const double  t   = buffer.minor_buffer.times[k].time_end;
    const double* rot = estimate_const.values + K_ECEF2NED;
    double        cov[9], sig[3];
    // Position and velocity: the ECEF deviations kept at the last correction
    // and the north-east-down ones of the current covariance.
    auto block = [&](int blk, auto ecef, auto& ecef_series, auto ned, auto& ned_series, auto field) {
        // Leaving here skips both series, so the ECEF and north-east-down deviations of a block
        // are recorded together or not at all.
        if(!ekf_err_get_state_covariance_mat3(state_block[blk], state_block[blk], cov))
            return;
        // The member pointer picks the array to fill, which lets one lambda serve position and
        // velocity though their records name it differently. The records are passed by value, so
        // the changes stay in this call.
        put(ecef.*field, solution_sigma[blk]);
        ecef.valid_flags = 1;
        ecef_series.add_entry(t, ecef);
        nedSigma(sig, rot, cov);
        ned.north = float(sig[0]), ned.east = float(sig[1]), ned.down = float(sig[2]), ned.valid_flags = 1;
        ned_series.add_entry(t, ned);
    };
    block(BLK_POS, norv::data_filter::EcefPosUncertainty{}, rec.filter_ecef_pos_uncertainty,
          norv::data_filter::PositionLlhUncertainty{}, rec.filter_position_llh_uncertainty,
          &norv::data_filter::EcefPosUncertainty::pos_uncertainty);
    block(BLK_VEL, norv::data_filter::EcefVelUncertainty{}, rec.filter_ecef_vel_uncertainty,
          norv::data_filter::VelocityNedUncertainty{}, rec.filter_velocity_ned_uncertainty,
          &norv::data_filter::EcefVelUncertainty::vel_uncertainty);
    if(ekf_err_get_state_covariance_mat3(state_block[BLK_ATT], state_block[BLK_ATT], cov))
    {
        // s2 is the squared cosine of pitch and q the cosine, since the roll terms add up to one.
        // Both are divisors below, so the result needs a pitch away from plus or minus 90 degrees.
        const double s2 = el(m, 2, 1) * el(m, 2, 1) + el(m, 2, 2) * el(m, 2, 2);
        const double q  = std::sqrt(s2);
        // Rows of J, written column by column.
        const double j[9] = {el(m, 0, 0) / s2, -el(m, 1, 0) / q, -el(m, 0, 0) * el(m, 2, 0) / s2,
                             el(m, 1, 0) / s2, el(m, 0, 0) / q,  -el(m, 1, 0) * el(m, 2, 0) / s2,
                             0.0,              0.0,              1.0};
        double jr[9], a[9], e[9];
        // Joining J with the rotation first lets the covariance stay in ECEF axes: e is (J R) P (J
        // R)^T.
        matMul3d(jr, j, rot);
        matMul3d(a, jr, cov);
        matMulTrans3d(e, a, jr);
        norv::data_filter::EulerAnglesUncertainty u;
        u.roll        = float(std::sqrt(el(e, 2, 2)));
        u.pitch       = float(std::sqrt(el(e, 1, 1)));
        u.yaw         = float(std::sqrt(el(e, 0, 0)));
        u.valid_flags = 1;
        rec.filter_euler_angles_uncertainty.add_entry(t, u);
    }
}

void AntLeverCal_Internal::filter_write_settings(uint64_t k, double t)
{
    if(!settings->save_files)
        return;
    NORV_Data&    rec = *record;
    const double* s   = buffer.minor_samples[k].state.values;
    double        sig[3];
    // A bias, and its deviations when the filter estimates it.
    auto bias = [&](int blk, int offset, auto value, auto& series, auto unc, auto& unc_series) {
        put(value.bias, s + offset);
        value.valid_flags = 1;
        series.add_entry(t, value);
        // The bias itself is already recorded at this point, so its series gets an entry even when
        // the filter does not estimate it.
        if(!ekf_err_get_state_covariance_diag3_sigma3(state_block[blk], sig))
            return;
        put(unc.bias_uncert, sig);
        unc.valid_flags = 1;
        unc_series.add_entry(t, unc);
    };
    bias(BLK_ACC_BIAS, S_BA, norv::data_filter::AccelBias{}, rec.filter_accel_bias,
         norv::data_filter::AccelBiasUncertainty{}, rec.filter_accel_bias_uncertainty);
    bias(BLK_GYR_BIAS, S_BG, norv::data_filter::GyroBias{}, rec.filter_gyro_bias,
         norv::data_filter::GyroBiasUncertainty{}, rec.filter_gyro_bias_uncertainty);
    std::vector<norv::data_filter::MultiAntennaOffsetCorrection>            arms;
    std::vector<norv::data_filter::MultiAntennaOffsetCorrectionUncertainty> arms_unc;
    for(int rx = 0; rx < 2; ++rx)
    {
        if(!(rx == 0 ? gnss1_enabled : gnss2_enabled))
            continue;
        norv::data_filter::MultiAntennaOffsetCorrection a;
        a.receiver_id = uint8_t(rx + 1);
        double arm[3];
        // By default the record holds the change against the configured arm: an estimate of 1.25
        // with 1.20 configured gives 0.05. With absolute_arm_output set it holds 1.25.
        for(int i = 0; i < 3; ++i)
            arm[i] = s[(rx == 0 ? S_ARM1 : S_ARM2) + i] - (absolute_arm_output ? 0.0 : config[rx][i]);
        put(a.offset, arm);
        a.valid_flags = 1;
        arms.push_back(a);
        // An enabled receiver may lack a deviation, so the two lists can differ in length; match
        // them by receiver_id, not by position.
        if(ekf_err_get_state_covariance_diag3_sigma3(state_block[rx == 0 ? BLK_ARM1 : BLK_ARM2], sig))
        {
            norv::data_filter::MultiAntennaOffsetCorrectionUncertainty u;
            u.receiver_id = uint8_t(rx + 1);
            put(u.offset_uncert, sig);
            u.valid_flags = 1;
            arms_unc.push_back(u);
        }
    }
    // With no receiver enabled, no entry is added at all, rather than an empty list.
    if(!arms.empty())
        rec.filter_multi_antenna_offset_correction.add_entry(t, arms);
    if(!arms_unc.empty())
        rec.filter_multi_antenna_offset_correction_uncertainty.add_entry(t, arms_unc);
}

// Entries are keyed by meas_time, not by the end of a minor cycle as the other records are.
void AntLeverCal_Internal::filter_write_residual()
{
    if(!settings->save_files)
        return;
    NORV_Data&   rec = *record;
    const double t   = meas_time;
    for(int rx = 0; rx < 2; ++rx)
    {
        if(!(rx == 0 ? gnss1_enabled : gnss2_enabled))
            continue;
        double hp[3], hv[3];
        // Receiver 0 uses measurement blocks 0 and 1, receiver 1 blocks 2 and 3, position before
        // velocity. Both vectors are fetched before the first add_entry, so a receiver lacking
        // either adds nothing and its series stay matched by index.
        if(!ekf_err_get_meas_model_vec(meas_block[2 * rx], hp) || !ekf_err_get_meas_model_vec(meas_block[2 * rx + 1], hv))
            continue;
        const GNSSID id = rx == 0 ? GNSS_ID_2 : GNSS_ID_3;
        double       llh[3], rot[9], ned[3];
        ekf_ecef2llh(llh, hp);
        // The rotation is taken at the predicted antenna position, and the function wants radians.
        ekf_ecef2ned_matrix(rot, llh[0] * PI / 180.0, llh[1] * PI / 180.0);
        matMulV3d(ned, rot, hv);
        rec.gnss_shared_gps_timestamp[id].add_entry(t, gpsStamp(t));
        norv::data_gnss::PosEcef pe;
        put(pe.x, hp);
        pe.x_accuracy  = 0.0f;
        pe.valid_flags = 1;
        rec.gnss_pos_ecef[id].add_entry(t, pe);
        norv::data_gnss::VelEcef ve;
        put(ve.v, hv);
        ve.v_accuracy  = 0.0f;
        ve.valid_flags = 1;
        rec.gnss_vel_ecef[id].add_entry(t, ve);
        norv::data_gnss::PosLlh pl;
        pl.latitude = llh[0], pl.longitude = llh[1], pl.ellipsoid_height = llh[2], pl.msl_height = 0.0;
        pl.valid_flags = 3;
        rec.gnss_pos_llh[id].add_entry(t, pl);
        norv::data_gnss::VelNed vn;
        put(vn.v, ned);
        vn.speed        = float(std::sqrt(ned[0] * ned[0] + ned[1] * ned[1] + ned[2] * ned[2]));
        vn.ground_speed = float(std::sqrt(ned[0] * ned[0] + ned[1] * ned[1]));
        // Heading is in degrees, from -180 to 180: a velocity of 0 north and 5 east gives 90.
        vn.heading      = float(std::atan2(ned[1], ned[0]) * 180.0 / PI);
        vn.valid_flags  = 15;
        rec.gnss_vel_ned[id].add_entry(t, vn);
    }
}

} // namespace AntCal
