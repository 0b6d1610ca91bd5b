// The generated drive every calibration run test uses: sensor at 100 Hz,
// GNSS receiver 1 at 2 Hz, the filter at 10 Hz, valid GPS timestamps, saved
// as a packet recording. Times are built so that the streams' shared epochs
// carry identical keys.
#pragma once


#include <string>

#include "recording/norv_data.h"

namespace antcaltest {

// Stream times are TOW0 + index / rate, so the rates decide which samples coincide. With these
// values, GNSS sample j falls on sensor sample 50 * j and filter sample 5 * j: half a second in,
// that is j = 1, i = 50 and k = 5. A rate that does not divide SENSOR_HZ would leave epochs
// without a sensor partner.
constexpr uint16_t WEEK     = 2300;
constexpr double   TOW0     = 100000.0;
constexpr int      SENSOR_HZ = 100;
constexpr int      GNSS_HZ   = 2;
constexpr int      FILTER_HZ = 10;

// Seconds counted across weeks, 604800 to a week, so TOW0 becomes 2300 * 604800 + 100000 =
// 1391140000. At that size neighbouring doubles lie about 2.4e-7 apart, so sensor steps of 0.01 s
// still give distinct keys.
inline double key(double tow)
{
    return double(WEEK) * 604800.0 + tow;
}

// The stamp holds the time of week and the week separately, while key() folds both into one
// number. A caller passing another week here must build its key to match, because key() always
// uses WEEK.
inline norv::data_shared::GpsTimestamp stamp(double tow, uint16_t flags = 3, uint16_t week = WEEK)
{
    norv::data_shared::GpsTimestamp t;
    t.tow         = tow;
    t.week_number = week;
    t.valid_flags = flags;
    return t;
}

// Fills a model with `seconds` of data; GNSS 1 only.
inline void fillScenario(NORV_Data& m, int seconds)
{
    // The loops are half open: seconds = 2 gives 200 sensor, 4 GNSS and 20 filter epochs, the last
    // ones at 1.99, 1.5 and 1.9 s. Zero or negative seconds add nothing.
    for(int i = 0; i < seconds * SENSOR_HZ; ++i)
    {
        // Dividing the index, not adding up a step, keeps shared epochs bit-identical: 10 / 100
        // and 1 / 10 round to the same double, whereas a running sum of 0.01 would drift.
        const double tow = TOW0 + double(i) / double(SENSOR_HZ);
        m.sensor_shared_gps_timestamp.add_entry(key(tow), stamp(tow));
        norv::data_sensor::DeltaVelocity dv;
        // The remainders 7 and 5 make neighbouring samples differ, and the two patterns together
        // repeat only every 35 samples.
        dv.delta_velocity[0] = 0.0001f * float(i % 7);
        dv.delta_velocity[1] = -0.0002f;
        dv.delta_velocity[2] = -0.01f;
        m.sensor_delta_velocity.add_entry(key(tow), dv);
        norv::data_sensor::DeltaTheta dt;
        dt.delta_theta[2] = 0.00001f * float(i % 5);
        m.sensor_delta_theta.add_entry(key(tow), dt);
    }
    for(int j = 0; j < seconds * GNSS_HZ; ++j)
    {
        const double tow = TOW0 + double(j) / double(GNSS_HZ);
        const double t   = key(tow);
        // Receiver 1 sits at index 0. Its stamp and its data records go in under the same t, which
        // is what ties them into one epoch.
        m.gnss_shared_gps_timestamp[0].add_entry(t, stamp(tow));
        norv::data_gnss::PosEcef pe;
        pe.x[0] = 4e6 + j, pe.x[1] = 1e6, pe.x[2] = 4.8e6, pe.x_accuracy = 1.5f, pe.valid_flags = 1;
        m.gnss_pos_ecef[0].add_entry(t, pe);
        norv::data_gnss::VelEcef ve;
        ve.v[0] = 1.0f, ve.v_accuracy = 0.1f, ve.valid_flags = 1;
        m.gnss_vel_ecef[0].add_entry(t, ve);
        norv::data_gnss::PosLlh pl;
        pl.latitude = 48.0, pl.longitude = 11.0 + j * 1e-6, pl.ellipsoid_height = 500.0, pl.valid_flags = 0x1F;
        m.gnss_pos_llh[0].add_entry(t, pl);
        norv::data_gnss::VelNed vn;
        vn.v[0] = 1.0f, vn.speed = 1.0f, vn.ground_speed = 1.0f, vn.valid_flags = 0x3F;
        m.gnss_vel_ned[0].add_entry(t, vn);
        norv::data_gnss::FixInfo fi;
        fi.fix_type    = norv::data_gnss::FixInfo::FixType::FIX_3D;
        fi.num_sv      = 12;
        fi.valid_flags = 7;
        m.gnss_fix_info[0].add_entry(t, fi);
    }
    for(int k = 0; k < seconds * FILTER_HZ; ++k)
    {
        const double tow = TOW0 + double(k) / double(FILTER_HZ);
        const double t   = key(tow);
        m.filter_shared_gps_timestamp.add_entry(t, stamp(tow));
        norv::data_filter::EcefPos ep;
        // 0.1 per filter step of 0.1 s is 1 per second, which agrees with the velocity of 1.0 set
        // below.
        ep.position_ecef[0] = 4e6 + k * 0.1, ep.valid_flags = 1;
        m.filter_ecef_pos.add_entry(t, ep);
        norv::data_filter::EcefVel ev;
        ev.velocity_ecef[0] = 1.0f, ev.valid_flags = 1;
        m.filter_ecef_vel.add_entry(t, ev);
        norv::data_filter::PositionLlh pl;
        pl.latitude = 48.0, pl.longitude = 11.0, pl.ellipsoid_height = 500.0, pl.valid_flags = 1;
        m.filter_position_llh.add_entry(t, pl);
        norv::data_filter::VelocityNed vn;
        vn.north = 1.0f, vn.valid_flags = 1;
        m.filter_velocity_ned.add_entry(t, vn);
        norv::data_filter::EulerAngles ea;
        ea.yaw = 0.5f, ea.valid_flags = 1;
        m.filter_euler_angles.add_entry(t, ea);
        norv::data_filter::EcefPosUncertainty epu;
        epu.pos_uncertainty[0] = 0.5f, epu.valid_flags = 1;
        m.filter_ecef_pos_uncertainty.add_entry(t, epu);
        norv::data_filter::EcefVelUncertainty evu;
        evu.vel_uncertainty[0] = 0.05f, evu.valid_flags = 1;
        m.filter_ecef_vel_uncertainty.add_entry(t, evu);
        norv::data_filter::PositionLlhUncertainty plu;
        plu.north = 0.5f, plu.valid_flags = 1;
        m.filter_position_llh_uncertainty.add_entry(t, plu);
        norv::data_filter::VelocityNedUncertainty vnu;
        vnu.north = 0.05f, vnu.valid_flags = 1;
        m.filter_velocity_ned_uncertainty.add_entry(t, vnu);
        norv::data_filter::EulerAnglesUncertainty eau;
        eau.yaw = 0.01f, eau.valid_flags = 1;
        m.filter_euler_angles_uncertainty.add_entry(t, eau);
    }
}

// Writes the scenario to path; false when the save failed.
inline bool writeScenario(const std::string& path, int seconds)
{
    NORV_Data model;
    fillScenario(model, seconds);
    return model.save(path, {}, false);
}

} // namespace antcaltest
