/*
 * Generates synthetic recordings for the replay tests, together with settings whose times and
 * lever arms fit them. The truth is one straight line at constant speed, north from a fixed
 * origin, with the vehicle level. Positions, velocities and raw observations are computed from
 * that line, and the inertial samples are those of unaccelerated motion, so the sensors agree with
 * each other. A test makes a plan, builds the recording from it and derives the settings from the
 * same plan; truth_llh() then gives the position to compare results with.
 */
#include "simulations/zr7/simulation/recording_builder.h"

#include <cmath>

#include "recording/norv_data_time.h"
#include "simulations/navmath/earth_model.h"
#include "simulations/zr7/simulation/gnss.h"

namespace zr7sim {

namespace {

// Given in degrees, whereas truth_llh() has to convert the lat and lon of a computed position from
// radians.
const Navigation::Llh kOrigin(47.4, 8.5, 420.0, 0, 0, 0, true);

// Rotates with the axes at the origin, wherever the vehicle is. North therefore keeps one
// direction in ECEF for the whole drive, and a constant NED velocity stays a constant ECEF
// velocity.
Navigation::Vec3 ned_to_ecef(const Navigation::Vec3& v)
{
    return Navigation::ecef2ned(kOrigin).q.inverse_transform(v);
}

// Position as a straight line in ECEF, not along the ellipsoid, so the height rises slightly with
// distance: after 180 m by about 2.5 mm. tow must be on the same week count as tow_start.
Navigation::VectorEstimate<double, 3> ecef_at(const RecordingPlan& plan, double tow)
{
    Navigation::VectorEstimate<double, 3> e = Navigation::llh2ecef(kOrigin);
    e.value += ned_to_ecef({plan.speed * (tow - plan.tow_start), 0, 0});
    return e;
}

// Broadcast orbits of GPS satellites above the origin at the start.
std::vector<norv::data_gnss::GpsEphemeris> visible_ephemerides(const RecordingPlan& plan)
{
    std::vector<norv::data_gnss::GpsEphemeris> out;
    const auto       origin = Navigation::llh2ecef(kOrigin).value;
    const auto       ned    = Navigation::ecef2ned(kOrigin).q;
    const Navigation::Time t0{Gnss::gps_ns(plan.week, plan.tow_start), 0, true};
    // The candidates are 6 planes of 16 slots, 96 in all. The search ends early once enough are
    // visible, and returns fewer than asked for if they run out.
    for (int k = 0; k < 96 && out.size() < static_cast<size_t>(plan.satellites); ++k) {
        norv::data_gnss::GpsEphemeris e;
        e.week_number  = plan.week;
        e.time_of_week = plan.tow_start;
        // Numbered by those accepted so far, so the ids run from 1 without gaps; a rejected
        // candidate's id goes to the next one.
        e.satellite_id = static_cast<uint8_t>(out.size() + 1);
        e.valid_flags  = 1;
        e.t_oc = e.t_oe    = std::fmod(plan.tow_start, 604800.0);
        e.a                = 26560000.0;
        e.eccentricity     = 0.005;
        e.inclination      = 0.96;
        e.omega_dot        = -8e-9;
        // k % 6 picks the plane in steps of 60 degrees and k / 6 the place in it in steps of 22.5
        // degrees: k = 7 gives 60 and 22.5 degrees.
        e.omega            = (k % 6) * M_PI / 3;
        e.mean_anomaly     = (k / 6) * 2 * M_PI / 16;
        const Gnss::SatCoord s(e, t0);
        const auto           los = ned.transform(s.pos.value - origin);
        // The third NED axis points down, so the negated component over the length is the sine of
        // the elevation. Only satellites above 20 degrees at the start are kept; later times are
        // not tested.
        if (-los[2] / norm(los) > std::sin(20 * M_PI / 180))
            out.push_back(e);
    }
    return out;
}

}  // namespace

// Entry times and the settings' start and stop times both come from here, which keeps them on one
// time line.
double recording_time(uint16_t week, double tow)
{
    return recording::gpsSeconds(week, tow);
}

RecordingPlan drive_plan(double seconds)
{
    RecordingPlan plan;
    plan.week      = 2400;
    plan.tow_start = 345600.0;
    // The replay starts 0.5 s into the recording, so the 2 s extra leave 1.5 s of data after its
    // stop time.
    plan.seconds   = seconds + 2.0;
    plan.speed     = 10.0;
    plan.receivers = 2;
    return plan;
}

// seconds must not exceed what the plan was made for by more than that margin, or the replay would
// run past the recorded data.
nlohmann::json drive_settings(const RecordingPlan& plan, double seconds)
{
    const double t0 = recording_time(plan.week, plan.tow_start);
    return {{"Simulation Configuration", {{"Start Time", t0 + 0.5}, {"Stop Time", t0 + 0.5 + seconds}}},
            {"Lumaris Filter Configuration",
             {{"GNSS Position Measurements Enabled", true},
              {"GNSS Velocity Measurements Enabled", true},
              {"Heading Alignment Selector", 2}}}};
}

// The lever arms are the same constants build_recording() uses to place the antennas for the raws,
// so phases and settings describe one vehicle.
nlohmann::json dual_antenna_settings(const RecordingPlan& plan, double seconds)
{
    nlohmann::json settings = drive_settings(plan, seconds);
    settings["Sensor Configuration"]["GNSS Antenna 1"] = {kAntenna1[0], kAntenna1[1], kAntenna1[2]};
    settings["Sensor Configuration"]["GNSS Antenna 2"] = {kAntenna2[0], kAntenna2[1], kAntenna2[2]};
    return settings;
}

// Uses the same ecef_at() as the recorded positions, and writes degrees, degrees and metres into
// the caller's three elements.
void truth_llh(const RecordingPlan& plan, double tow, double llh[3])
{
    const Navigation::Llh p = Navigation::ecef2llh(ecef_at(plan, tow));
    llh[0] = p.lat * 180.0 / M_PI;
    llh[1] = p.lon * 180.0 / M_PI;
    llh[2] = p.height;
}

// Adds to d without clearing it, so d should start empty. Inertial and aiding samples come every
// 10 ms, receiver epochs every 200 ms, each group only if the plan asks for it.
void build_recording(NORV_Data& d, const RecordingPlan& plan)
{
    std::vector<norv::data_gnss::GpsEphemeris> ephemerides;
    if (plan.raws) {
        ephemerides = visible_ephemerides(plan);
        // A series' last entry is never looked up: repeat the list at the end.
        d.gnss_gps_ephemeris[0].add_entry(recording_time(plan.week, plan.tow_start), ephemerides);
        d.gnss_gps_ephemeris[0].add_entry(recording_time(plan.week, plan.tow_start + plan.seconds), ephemerides);
    }
    const double g  = Navigation::wgs84_normal_gravity(kOrigin) / 9.80665;
    // Rounded, because a product such as 0.29 * 100 comes out just below 29 and would be cut to
    // 28. The loop includes both ends: 18 s give 1801 samples.
    const int    n  = static_cast<int>(std::lround(plan.seconds * 100));
    for (int i = 0; i <= n; ++i) {
        // Computed from the index, not summed up, so rounding errors do not grow along the
        // recording.
        const double tow = plan.tow_start + i * 0.01;
        const double t   = recording_time(plan.week, tow);
        if (plan.imu) {
            norv::data_shared::GpsTimestamp stamp;
            stamp.tow         = tow;
            stamp.week_number = plan.week;
            stamp.valid_flags = 3;
            d.sensor_shared_gps_timestamp.add_entry(t, stamp);
            norv::data_sensor::ScaledAccel accel;
            // In units of g: a level accelerometer without acceleration senses only the support
            // against gravity, which is negative on the down axis. Constant speed makes this right
            // for the drive as well as at rest.
            accel.scaled_accel = {0.0f, 0.0f, static_cast<float>(-g)};
            d.sensor_scaled_accel.add_entry(t, accel);
            d.sensor_scaled_gyro.add_entry(t, norv::data_sensor::ScaledGyro());
            if (plan.delta) {
                norv::data_sensor::DeltaVelocity dv;
                // The same specific force over one 10 ms sample, so both kinds of inertial data
                // describe the same motion.
                dv.delta_velocity = {0.0f, 0.0f, static_cast<float>(-g * 0.01)};
                d.sensor_delta_velocity.add_entry(t, dv);
                d.sensor_delta_theta.add_entry(t, norv::data_sensor::DeltaTheta());
            }
        }
        if (plan.aiding) {
            norv::data_sensor::ScaledMag mag;
            // No east component: for a level vehicle this field means heading to magnetic north.
            mag.scaled_mag = {0.2f, 0.0f, 0.4f};
            d.sensor_scaled_mag.add_entry(t, mag);
            norv::data_sensor::ScaledPressure pressure;
            pressure.scaled_pressure = 965.0f;
            d.sensor_scaled_pressure.add_entry(t, pressure);
            norv::data_sensor::OdometerData odometer;
            odometer.speed       = static_cast<float>(plan.speed);
            odometer.uncertainty = 0.1f;
            odometer.valid_flags = 1;
            d.sensor_odometer_data.add_entry(t, odometer);
        }
        // Every twentieth sample is a receiver epoch, starting with the first: 0.2 s apart.
        if (i % 20 != 0)
            continue;
        for (int r = 0; r < plan.receivers; ++r) {
            norv::data_gnss::GpsTime time;
            time.tow         = tow;
            time.week_number = plan.week;
            time.valid_flags = 3;
            d.gnss_gps_time[r].add_entry(t, time);

            const auto ecef = ecef_at(plan, tow);
            double     llh[3];
            truth_llh(plan, tow, llh);
            norv::data_gnss::PosLlh pos;
            pos.latitude            = llh[0];
            pos.longitude           = llh[1];
            pos.ellipsoid_height    = llh[2];
            pos.msl_height          = llh[2] - 48.0;
            pos.horizontal_accuracy = 0.5f;
            pos.vertical_accuracy   = 0.8f;
            pos.valid_flags         = 0x1F;
            d.gnss_pos_llh[r].add_entry(t, pos);

            norv::data_gnss::PosEcef pe;
            pe.x           = {ecef.value[0], ecef.value[1], ecef.value[2]};
            pe.x_accuracy  = 0.6f;
            pe.valid_flags = 3;
            d.gnss_pos_ecef[r].add_entry(t, pe);

            norv::data_gnss::VelNed vn;
            vn.v              = {static_cast<float>(plan.speed), 0.0f, 0.0f};
            vn.speed          = static_cast<float>(plan.speed);
            vn.ground_speed   = static_cast<float>(plan.speed);
            vn.speed_accuracy = 0.05f;
            vn.valid_flags    = 0x3F;
            d.gnss_vel_ned[r].add_entry(t, vn);

            const Navigation::Vec3 ve = ned_to_ecef({plan.speed, 0, 0});
            norv::data_gnss::VelEcef vel;
            vel.v           = {static_cast<float>(ve[0]), static_cast<float>(ve[1]), static_cast<float>(ve[2])};
            vel.v_accuracy  = 0.05f;
            vel.valid_flags = 3;
            d.gnss_vel_ecef[r].add_entry(t, vel);

            norv::data_gnss::ClockInfo2 clock;
            clock.bias                    = 1e-4;
            clock.drift                   = 1e-8;
            clock.bias_accuracy_estimate  = 1e-8;
            clock.drift_accuracy_estimate = 1e-9;
            clock.valid_flags             = 0xF;
            d.gnss_clock_info2[r].add_entry(t, clock);

            if (!plan.raws)
                continue;
            // Carrier phases and ranges at the antenna, from the satellite
            // where the signal left it; a whole-cycle offset per signal.
            const double*          lever   = r == 0 ? kAntenna1 : kAntenna2;
            // The lever arm is rotated as if it were an NED vector, which holds because the
            // vehicle is level and faces north.
            const Navigation::Vec3 antenna = ecef.value + ned_to_ecef({lever[0], lever[1], lever[2]});
            std::vector<norv::data_gnss::Raw> raws;
            const int64_t          t_ns    = Gnss::gps_ns(plan.week, tow);
            for (const auto& e : ephemerides) {
                const Gnss::SatCoord s(e, Navigation::Time{t_ns, 0, true});
                // The range depends on the signal's travel time and that on the range, so it is
                // iterated from a rough 22000 km. Each pass cuts the error by about the
                // satellite's speed over that of light, near 1e-5: 4000 km off becomes some 50 m,
                // then under a millimetre.
                double               rho = 2.2e7;
                for (int k = 0; k < 3; ++k)
                    rho = norm(s.pos_at(Navigation::Time{t_ns - static_cast<int64_t>(rho / 299792458.0 * 1e9), 0, true}).value
                               - antenna);
                for (uint8_t signal : {1, 7}) {
                    norv::data_gnss::Raw raw;
                    raw.time_of_week    = tow;
                    raw.week_number     = plan.week;
                    raw.gnss_id         = static_cast<norv::data_gnss::GnssConstellationId>(1);
                    raw.satellite_id    = e.satellite_id;
                    raw.signal_id       = static_cast<norv::data_gnss::GnssSignalId>(signal);
                    raw.signal_strength = 45;
                    raw.quality         = norv::data_gnss::Raw::GnssSignalQuality::FULLY_LOCKED;
                    raw.pseudorange     = rho;
                    // wavelength() is handed the partly filled record, so its constellation and
                    // signal must be set first. The offset never changes with time and differs for
                    // each satellite, receiver and signal: satellite 3, second receiver, signal 7
                    // gives 3000 + 17 + 7 = 3024 cycles.
                    raw.carrier_phase   = rho / Gnss::wavelength(raw) + 1000 * e.satellite_id + 17 * r + signal;
                    raw.phase_uncert    = 0.005f;
                    // Grows with time from 10 s and never restarts, so it shows the tracking as
                    // unbroken.
                    raw.lock_time       = static_cast<float>(10 + tow - plan.tow_start);
                    raw.valid_flags     = 0xFFFF;
                    raws.push_back(raw);
                }
            }
            d.gnss_raw[r].add_entry(t, raws);
        }
    }
}

}  // namespace zr7sim
