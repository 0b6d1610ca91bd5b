/*
 * Walks recorded sensor, GNSS and filter series in step with their GPS timestamps. An init call
 * picks one unbroken run of valid stamps and cuts it to the shortest value series; sync, advance
 * and revert then move a cursor inside that run, while the get and write calls use the entry under
 * the cursor and leave the cursor alone. One index serves a stamp and its values, so the end index
 * is what keeps lookups in range. Streams hold pointers into the recording, which has to outlive
 * them. The custom writers take the opposite way and append a plain data record to a recording.
 */
#include "antcal/ant_lever_cal_streams.h"

#include <algorithm>

namespace AntCal {

namespace {

// A null series counts as empty, so the ready checks need no null test of their own.
template<class T>
uint64_t sizeOf(const Timeseries<T>* series)
{
    return series ? uint64_t(series->entries.size()) : 0;
}

// Maps an optional series without entries to null. After init, a plain null test therefore means
// that the series exists and has data.
template<class T>
Timeseries<T>* unlessEmpty(Timeseries<T>& series)
{
    return series.entries.empty() ? nullptr : &series;
}

// A value series shorter than the timestamp run ends the run where it ends,
// so that no index ever reaches past a series.
template<class T>
void limitTo(ekf_stream_common_t& common, const Timeseries<T>* series)
{
    // A null series sets no limit. One that is there but empty sets the end to zero, which makes
    // the calling init return false.
    if(series)
        common.end_index = std::min(common.end_index, sizeOf(series));
}

// Takes anything that can be indexed and widens its first three elements to double.
template<class T>
void copy3(double* out, const T& in)
{
    for(int i = 0; i < 3; ++i)
        out[i] = in[i];
}

} // namespace

bool ekf_stream_common_timestamp_valid(const norv::data_shared::GpsTimestamp& t)
{
    // Both low flag bits must be set and no other among the low 16. A zero time of week or a zero
    // week number counts as not filled in, even when the flags are right.
    return uint16_t(t.valid_flags) == 3 && t.tow != 0.0 && t.week_number != 0;
}

// Finds the first valid stamp and extends the run until a stamp is invalid, the week changes or
// the time of week falls. With times of week 0, 100, 101, 101, 99 in one week, the run is
// first_index 1 to end_index 4: equal neighbours stay in, the step back ends it. Entries after
// that point are not used, even if they are valid again.
bool ekf_stream_common_init(ekf_stream_common_t& s, Timeseries<norv::data_shared::GpsTimestamp>* timestamps,
                            double& start_time)
{
    // Cleared first and set again only on success, so a failed init leaves a stream that
    // ekf_stream_common_ready rejects.
    s.timestamps = nullptr;
    start_time   = 0.0;
    if(!timestamps || timestamps->entries.empty())
        return false;
    const auto&    e     = timestamps->entries;
    const uint64_t count = e.size();
    // If no stamp turns out valid, these values leave an empty run, with the cursor already past
    // the end.
    s.first_index = s.cursor = s.sync_index = count;
    s.end_index                             = 0;
    uint64_t i                              = 0;
    while(i < count && !ekf_stream_common_timestamp_valid(e[i].second))
        ++i;
    if(i == count)
        return false;
    s.first_index = s.cursor = s.sync_index = i;
    // This is the time key of the entry, the scale on which sync and the limits work, and not the
    // time of week in the stamp.
    start_time                              = e[i].first;
    uint64_t end                            = i + 1;
    // Each stamp is compared with its direct predecessor for order, but with the first of the run
    // for the week.
    while(end < count && ekf_stream_common_timestamp_valid(e[end].second) &&
          e[end].second.week_number == e[i].second.week_number && e[end].second.tow >= e[end - 1].second.tow)
        ++end;
    s.end_index  = end;
    s.timestamps = timestamps;
    return true;
}

bool ekf_stream_common_ready(const ekf_stream_common_t& s)
{
    return s.timestamps && !s.timestamps->entries.empty();
}

bool ekf_stream_common_sync(ekf_stream_common_t& s, double time, double& found)
{
    uint64_t i = s.sync_index;
    while(i < s.end_index && s.timestamps->entries[i].first < time)
        ++i;
    // Sync also sets the lower bound for ekf_stream_common_revert; entries before it can no longer
    // be reached.
    s.sync_index = s.cursor = i;
    if(i < s.end_index)
    {
        found = s.timestamps->entries[i].first;
        return true;
    }
    // Nothing is left at or after time: the cursor stands at the end of the run, and found simply
    // returns the time that was asked for.
    found = time;
    return false;
}

// Looks at the entry under the cursor without consuming it. A false return leaves time unchanged.
bool ekf_stream_common_get_time_next(const ekf_stream_common_t& s, double& time)
{
    if(s.cursor >= s.end_index || !s.timestamps)
        return false;
    time = s.timestamps->entries[s.cursor].first;
    return true;
}

// Carries the index along with the stamp, so that the typed readers can fetch their values from
// the same position.
void ekf_stream_common_parse_gps_timestamp(ekf_stream_data_common_t& d, const norv::data_shared::GpsTimestamp& t,
                                           double time, uint64_t index)
{
    d.index = index;
    d.time  = time;
    d.tow   = t.tow;
    d.week  = t.week_number;
}

bool ekf_stream_common_get_data(const ekf_stream_common_t& s, ekf_stream_data_common_t& d, double limit)
{
    if(s.cursor >= s.end_index || !s.timestamps)
        return false;
    const auto& entry = s.timestamps->entries[s.cursor];
    // An entry later than the limit is held back, not skipped. The cursor stays, and a call with a
    // higher limit delivers it; an entry exactly at the limit is delivered.
    if(entry.first > limit)
        return false;
    ekf_stream_common_parse_gps_timestamp(d, entry.second, entry.first, s.cursor);
    return true;
}

// Steps back one entry, but not past the sync point. After the stream has run out, the cursor
// equals end_index, and one step back makes the last entry readable again.
bool ekf_stream_common_revert(ekf_stream_common_t& s)
{
    if(s.cursor <= s.sync_index)
        return false;
    s.cursor -= 1;
    return true;
}

// Returns whether there is another entry to read. With end_index 4 and the cursor at 3, it moves
// to 4 and returns false; from then on the get calls fail until a revert.
bool ekf_stream_common_advance(ekf_stream_common_t& s)
{
    if(s.cursor + 1 < s.end_index)
    {
        s.cursor += 1;
        return true;
    }
    // Parks the cursor exactly at the end, so repeated calls do not carry it further away.
    s.cursor = s.end_index;
    return false;
}

// Both value series are required. The limits have to follow the common init, because that sets
// end_index to the end of the stamp run, and they can only lower it. The run may end up empty that
// way, hence the final comparison.
bool ekf_stream_sensor_init(ekf_stream_sensor_t& s, NORV_Data& r, double& start_time)
{
    if(!ekf_stream_common_init(s.common, &r.sensor_shared_gps_timestamp, start_time))
        return false;
    s.delta_velocity = &r.sensor_delta_velocity;
    s.delta_theta    = &r.sensor_delta_theta;
    limitTo(s.common, s.delta_velocity);
    limitTo(s.common, s.delta_theta);
    return s.common.end_index > s.common.first_index;
}

// The receiver selects the series to read and is stored, because ekf_stream_gnss_write uses it
// again as the index in the target.
bool ekf_stream_gnss_init(ekf_stream_gnss_t& s, NORV_Data& r, double& start_time, GNSSID receiver)
{
    if(!ekf_stream_common_init(s.common, &r.gnss_shared_gps_timestamp[receiver], start_time))
        return false;
    s.pos_ecef = &r.gnss_pos_ecef[receiver];
    s.vel_ecef = &r.gnss_vel_ecef[receiver];
    s.pos_llh  = &r.gnss_pos_llh[receiver];
    s.vel_ned  = &r.gnss_vel_ned[receiver];
    // The only optional series of this stream: when it has no entries it is dropped and does not
    // shorten the run, otherwise it limits the run like the others.
    s.fix_info = unlessEmpty(r.gnss_fix_info[receiver]);
    s.gnss_id  = receiver;
    limitTo(s.common, s.pos_ecef);
    limitTo(s.common, s.vel_ecef);
    limitTo(s.common, s.pos_llh);
    limitTo(s.common, s.vel_ned);
    limitTo(s.common, s.fix_info);
    return s.common.end_index > s.common.first_index;
}

// Position, velocity and angles are required. The ECEF values and the uncertainties are optional
// and become null when empty, which the readers and writers below test before use.
bool ekf_stream_filter_init(ekf_stream_filter_t& s, NORV_Data& r, double& start_time)
{
    if(!ekf_stream_common_init(s.common, &r.filter_shared_gps_timestamp, start_time))
        return false;
    s.position_llh     = &r.filter_position_llh;
    s.velocity_ned     = &r.filter_velocity_ned;
    s.euler_angles     = &r.filter_euler_angles;
    s.ecef_pos         = unlessEmpty(r.filter_ecef_pos);
    s.ecef_pos_unc     = unlessEmpty(r.filter_ecef_pos_uncertainty);
    s.ecef_vel         = unlessEmpty(r.filter_ecef_vel);
    s.ecef_vel_unc     = unlessEmpty(r.filter_ecef_vel_uncertainty);
    s.position_llh_unc = unlessEmpty(r.filter_position_llh_uncertainty);
    s.velocity_ned_unc = unlessEmpty(r.filter_velocity_ned_uncertainty);
    s.euler_angles_unc = unlessEmpty(r.filter_euler_angles_uncertainty);
    // Uncertainties are looked up by time; only the value series go by index.
    limitTo(s.common, s.position_llh);
    limitTo(s.common, s.velocity_ned);
    limitTo(s.common, s.euler_angles);
    // The optional ECEF values are also read by index, so they have to limit the run whenever they
    // are present.
    limitTo(s.common, s.ecef_pos);
    limitTo(s.common, s.ecef_vel);
    return s.common.end_index > s.common.first_index;
}

// Looks at the value series only; whether there are stamps is answered by ekf_stream_common_ready.
bool ekf_stream_sensor_ready(const ekf_stream_sensor_t& s)
{
    return sizeOf(s.delta_velocity) && sizeOf(s.delta_theta);
}

bool ekf_stream_gnss_ready(const ekf_stream_gnss_t& s)
{
    // A missing fix_info is accepted, but one that was kept must still have entries.
    return sizeOf(s.pos_ecef) && sizeOf(s.vel_ecef) && sizeOf(s.pos_llh) && sizeOf(s.vel_ned) &&
           (!s.fix_info || sizeOf(s.fix_info));
}

bool ekf_stream_filter_ready(const ekf_stream_filter_t& s)
{
    // Optional series do not count here, since the stream works without them.
    return sizeOf(s.position_llh) && sizeOf(s.velocity_ned) && sizeOf(s.euler_angles);
}

// Values are paired with the stamp by position, not by comparing times. This holds only if the
// series were recorded in step, entry for entry. When the call returns false, d has not been
// touched.
bool ekf_stream_sensor_get_data(const ekf_stream_sensor_t& s, ekf_stream_data_sensor_t& d, double limit)
{
    if(!ekf_stream_common_get_data(s.common, d.common, limit))
        return false;
    const uint64_t n = d.common.index;
    copy3(d.delta_velocity, s.delta_velocity->entries[n].second.delta_velocity);
    copy3(d.delta_theta, s.delta_theta->entries[n].second.delta_theta);
    return true;
}

// Collects the entries at one index from four series into a flat record. The index is in range for
// each of them because init cut the run to the shortest.
bool ekf_stream_gnss_get_data(const ekf_stream_gnss_t& s, ekf_stream_data_gnss_t& d, double limit)
{
    if(!ekf_stream_common_get_data(s.common, d.common, limit))
        return false;
    const uint64_t n  = d.common.index;
    const auto&    pe = s.pos_ecef->entries[n].second;
    const auto&    ve = s.vel_ecef->entries[n].second;
    const auto&    pl = s.pos_llh->entries[n].second;
    const auto&    vn = s.vel_ned->entries[n].second;
    copy3(d.ecef_position, pe.x);
    d.ecef_position_accuracy = pe.x_accuracy;
    copy3(d.ecef_velocity, ve.v);
    d.ecef_velocity_accuracy = ve.v_accuracy;
    d.latitude               = pl.latitude;
    d.longitude              = pl.longitude;
    d.height_ellipsoid       = pl.ellipsoid_height;
    d.height_msl             = pl.msl_height;
    d.horizontal_accuracy    = pl.horizontal_accuracy;
    d.vertical_accuracy      = pl.vertical_accuracy;
    copy3(d.ned_velocity, vn.v);
    d.speed            = vn.speed;
    d.ground_speed     = vn.ground_speed;
    d.speed_accuracy   = vn.speed_accuracy;
    d.heading          = vn.heading;
    d.heading_accuracy = vn.heading_accuracy;
    return true;
}

// Fields that belong to an absent series are not written, so d keeps whatever it held there. A
// caller that reuses one record or reads those fields has to initialise it first.
bool ekf_stream_filter_get_data(const ekf_stream_filter_t& s, ekf_stream_data_filter_t& d, double limit)
{
    if(!ekf_stream_common_get_data(s.common, d.common, limit))
        return false;
    const uint64_t n  = d.common.index;
    const auto&    pl = s.position_llh->entries[n];
    const auto&    vn = s.velocity_ned->entries[n];
    const auto&    ea = s.euler_angles->entries[n];
    d.position_llh[0] = pl.second.latitude;
    d.position_llh[1] = pl.second.longitude;
    d.position_llh[2] = pl.second.ellipsoid_height;
    d.velocity_ned[0] = vn.second.north;
    d.velocity_ned[1] = vn.second.east;
    d.velocity_ned[2] = vn.second.down;
    d.euler_angles[0] = ea.second.roll;
    d.euler_angles[1] = ea.second.pitch;
    d.euler_angles[2] = ea.second.yaw;
    if(s.ecef_pos)
    {
        copy3(d.ecef_pos, s.ecef_pos->entries[n].second.position_ecef);
        // An ECEF uncertainty needs the value series as well, since the time used for the lookup
        // comes from the value's entry.
        if(s.ecef_pos_unc)
            copy3(d.ecef_pos_unc,
                  ekf_stream_uncertainty_before(*s.ecef_pos_unc, s.ecef_pos->entries[n].first).pos_uncertainty);
    }
    if(s.ecef_vel)
    {
        copy3(d.ecef_vel, s.ecef_vel->entries[n].second.velocity_ecef);
        if(s.ecef_vel_unc)
            copy3(d.ecef_vel_unc,
                  ekf_stream_uncertainty_before(*s.ecef_vel_unc, s.ecef_vel->entries[n].first).vel_uncertainty);
    }
    if(s.position_llh_unc)
    {
        // Looked up with the time of the value entry itself, not with the time of the stamp.
        const auto u        = ekf_stream_uncertainty_before(*s.position_llh_unc, pl.first);
        d.position_llh_unc[0] = u.north;
        d.position_llh_unc[1] = u.east;
        d.position_llh_unc[2] = u.down;
    }
    if(s.velocity_ned_unc)
    {
        const auto u        = ekf_stream_uncertainty_before(*s.velocity_ned_unc, vn.first);
        d.velocity_ned_unc[0] = u.north;
        d.velocity_ned_unc[1] = u.east;
        d.velocity_ned_unc[2] = u.down;
    }
    if(s.euler_angles_unc)
    {
        const auto u        = ekf_stream_uncertainty_before(*s.euler_angles_unc, ea.first);
        d.euler_angles_unc[0] = u.roll;
        d.euler_angles_unc[1] = u.pitch;
        d.euler_angles_unc[2] = u.yaw;
    }
    return true;
}

//============================================================================
// Writers
//============================================================================

bool ekf_stream_sensor_write(const ekf_stream_sensor_t& s, NORV_Data& target, double limit)
{
    ekf_stream_data_sensor_t d;
    if(!ekf_stream_sensor_get_data(s, d, limit))
        return false;
    const uint64_t n = d.common.index;
    const double   t = d.common.time;
    // All series get the time of the stamp, so the copy is aligned even where a value entry had a
    // slightly different time.
    target.sensor_shared_gps_timestamp.add_entry(t, s.common.timestamps->entries[n].second);
    target.sensor_delta_velocity.add_entry(t, s.delta_velocity->entries[n].second);
    target.sensor_delta_theta.add_entry(t, s.delta_theta->entries[n].second);
    return true;
}

bool ekf_stream_gnss_write(const ekf_stream_gnss_t& s, NORV_Data& target, double limit)
{
    ekf_stream_data_gnss_t d;
    if(!ekf_stream_gnss_get_data(s, d, limit))
        return false;
    const uint64_t n = d.common.index;
    const double   t = d.common.time;
    // The data go to the same receiver slot they were read from.
    const int      r = s.gnss_id;
    target.gnss_shared_gps_timestamp[r].add_entry(t, s.common.timestamps->entries[n].second);
    target.gnss_pos_ecef[r].add_entry(t, s.pos_ecef->entries[n].second);
    target.gnss_vel_ecef[r].add_entry(t, s.vel_ecef->entries[n].second);
    target.gnss_pos_llh[r].add_entry(t, s.pos_llh->entries[n].second);
    target.gnss_vel_ned[r].add_entry(t, s.vel_ned->entries[n].second);
    return true;
}

// Gathers the original typed entries at index n, which must lie inside the run. Parts whose series
// is missing stay as the caller left them in r.
void ekf_stream_filter_fill(const ekf_stream_filter_t& f, uint64_t n, AntCalDeviceFilter& r)
{
    r.gps_timestamp = f.common.timestamps->entries[n].second;
    r.position_llh  = f.position_llh->entries[n].second;
    r.velocity_ned  = f.velocity_ned->entries[n].second;
    r.euler_angles  = f.euler_angles->entries[n].second;
    if(f.ecef_pos)
    {
        r.ecef_pos = f.ecef_pos->entries[n].second;
        if(f.ecef_pos_unc)
            r.ecef_pos_unc = ekf_stream_uncertainty_before(*f.ecef_pos_unc, f.ecef_pos->entries[n].first);
    }
    if(f.ecef_vel)
    {
        r.ecef_vel = f.ecef_vel->entries[n].second;
        if(f.ecef_vel_unc)
            r.ecef_vel_unc = ekf_stream_uncertainty_before(*f.ecef_vel_unc, f.ecef_vel->entries[n].first);
    }
    if(f.position_llh_unc)
        r.position_llh_unc = ekf_stream_uncertainty_before(*f.position_llh_unc, f.position_llh->entries[n].first);
    if(f.velocity_ned_unc)
        r.velocity_ned_unc = ekf_stream_uncertainty_before(*f.velocity_ned_unc, f.velocity_ned->entries[n].first);
    if(f.euler_angles_unc)
        r.euler_angles_unc = ekf_stream_uncertainty_before(*f.euler_angles_unc, f.euler_angles->entries[n].first);
}

// Copies one filter entry with its optional parts. Each uncertainty found by time is written again
// at the time of the stamp, so the target gets one for each copied entry even if the source had
// fewer.
bool ekf_stream_filter_write(const ekf_stream_filter_t& s, NORV_Data& target, double limit)
{
    ekf_stream_data_filter_t d;
    if(!ekf_stream_filter_get_data(s, d, limit))
        return false;
    const double       t = d.common.time;
    // Value-initialised, because the fill step skips absent series.
    AntCalDeviceFilter r{};
    ekf_stream_filter_fill(s, d.common.index, r);
    target.filter_shared_gps_timestamp.add_entry(t, r.gps_timestamp);
    target.filter_position_llh.add_entry(t, r.position_llh);
    target.filter_velocity_ned.add_entry(t, r.velocity_ned);
    target.filter_euler_angles.add_entry(t, r.euler_angles);
    // The conditions repeat those of the fill step, so a part that was not filled is never added
    // to the target. A series missing in the source thus gains no entries in the copy.
    if(s.ecef_pos)
        target.filter_ecef_pos.add_entry(t, r.ecef_pos);
    if(s.ecef_vel)
        target.filter_ecef_vel.add_entry(t, r.ecef_vel);
    if(s.ecef_pos && s.ecef_pos_unc)
        target.filter_ecef_pos_uncertainty.add_entry(t, r.ecef_pos_unc);
    if(s.ecef_vel && s.ecef_vel_unc)
        target.filter_ecef_vel_uncertainty.add_entry(t, r.ecef_vel_unc);
    if(s.position_llh_unc)
        target.filter_position_llh_uncertainty.add_entry(t, r.position_llh_unc);
    if(s.velocity_ned_unc)
        target.filter_velocity_ned_uncertainty.add_entry(t, r.velocity_ned_unc);
    if(s.euler_angles_unc)
        target.filter_euler_angles_uncertainty.add_entry(t, r.euler_angles_unc);
    return true;
}

namespace {

// Sets the flags to the value ekf_stream_common_timestamp_valid demands, so a stamp written here
// can be read back as part of a run, provided time of week and week number are not zero.
norv::data_shared::GpsTimestamp stampOf(const ekf_stream_data_common_t& c)
{
    norv::data_shared::GpsTimestamp t;
    t.tow         = c.tow;
    t.week_number = c.week;
    t.valid_flags = 3;
    return t;
}

template<class V>
void narrow3(V& out, const double* in)
{
    // Adding 0 turns the element into a plain value, so decltype names its type and not a
    // reference to it. The conversion is then an explicit cast to the element type, for instance
    // from double to float.
    for(int i = 0; i < 3; ++i)
        out[i] = decltype(out[0] + 0)(in[i]);
}

} // namespace

// Builds the entries from a flat record instead of copying recorded ones. Nothing is checked: the
// record is appended as given, and the result is true in each case.
bool ekf_stream_sensor_write_custom(NORV_Data& target, const ekf_stream_data_sensor_t& d)
{
    const double t = d.common.time;
    target.sensor_shared_gps_timestamp.add_entry(t, stampOf(d.common));
    norv::data_sensor::DeltaVelocity dv;
    narrow3(dv.delta_velocity, d.delta_velocity);
    norv::data_sensor::DeltaTheta dt;
    narrow3(dt.delta_theta, d.delta_theta);
    target.sensor_delta_velocity.add_entry(t, dv);
    target.sensor_delta_theta.add_entry(t, dt);
    return true;
}

bool ekf_stream_gnss_write_custom(NORV_Data& target, const ekf_stream_data_gnss_t& d, GNSSID r)
{
    const double t = d.common.time;
    target.gnss_shared_gps_timestamp[r].add_entry(t, stampOf(d.common));
    norv::data_gnss::PosEcef pe;
    // Assigned without a cast to float: at 6.4e6 m from the earth's centre a float resolves only
    // 0.5 m.
    for(int i = 0; i < 3; ++i)
        pe.x[i] = d.ecef_position[i];
    pe.x_accuracy  = float(d.ecef_position_accuracy);
    pe.valid_flags = 3;
    target.gnss_pos_ecef[r].add_entry(t, pe);
    norv::data_gnss::VelEcef ve;
    narrow3(ve.v, d.ecef_velocity);
    ve.v_accuracy  = float(d.ecef_velocity_accuracy);
    ve.valid_flags = 3;
    target.gnss_vel_ecef[r].add_entry(t, ve);
    norv::data_gnss::PosLlh pl;
    pl.latitude            = d.latitude;
    pl.longitude           = d.longitude;
    pl.ellipsoid_height    = d.height_ellipsoid;
    pl.msl_height          = d.height_msl;
    pl.horizontal_accuracy = float(d.horizontal_accuracy);
    pl.vertical_accuracy   = float(d.vertical_accuracy);
    pl.valid_flags         = 0x1F;
    target.gnss_pos_llh[r].add_entry(t, pl);
    // The data record keeps accuracy before heading; the field does not.
    norv::data_gnss::VelNed vn;
    narrow3(vn.v, d.ned_velocity);
    vn.speed            = float(d.speed);
    vn.ground_speed     = float(d.ground_speed);
    vn.heading          = float(d.heading);
    vn.speed_accuracy   = float(d.speed_accuracy);
    vn.heading_accuracy = float(d.heading_accuracy);
    vn.valid_flags      = 0x3F;
    target.gnss_vel_ned[r].add_entry(t, vn);
    return true;
}

// Writes all series, including the ECEF values and the uncertainties that are optional elsewhere.
// The caller therefore has to fill the whole record; a field left over from an absent series would
// be stored as data, and a stream opened on the target would treat that series as present.
bool ekf_stream_filter_write_custom(NORV_Data& target, const ekf_stream_data_filter_t& d)
{
    const double t = d.common.time;
    target.filter_shared_gps_timestamp.add_entry(t, stampOf(d.common));
    norv::data_filter::EcefPos ep;
    for(int i = 0; i < 3; ++i)
        ep.position_ecef[i] = d.ecef_pos[i];
    target.filter_ecef_pos.add_entry(t, ep);
    norv::data_filter::EcefPosUncertainty epu;
    narrow3(epu.pos_uncertainty, d.ecef_pos_unc);
    target.filter_ecef_pos_uncertainty.add_entry(t, epu);
    norv::data_filter::EcefVel ev;
    narrow3(ev.velocity_ecef, d.ecef_vel);
    target.filter_ecef_vel.add_entry(t, ev);
    norv::data_filter::EcefVelUncertainty evu;
    narrow3(evu.vel_uncertainty, d.ecef_vel_unc);
    target.filter_ecef_vel_uncertainty.add_entry(t, evu);
    norv::data_filter::PositionLlh pl;
    pl.latitude         = d.position_llh[0];
    pl.longitude        = d.position_llh[1];
    pl.ellipsoid_height = d.position_llh[2];
    target.filter_position_llh.add_entry(t, pl);
    // Generic, because position uncertainty, velocity and velocity uncertainty are different types
    // that share the member names north, east and down. The next helper does the same for the two
    // angle types.
    auto ned = [](auto& out, const double* in) {
        out.north = float(in[0]);
        out.east  = float(in[1]);
        out.down  = float(in[2]);
    };
    auto rpy = [](auto& out, const double* in) {
        out.roll  = float(in[0]);
        out.pitch = float(in[1]);
        out.yaw   = float(in[2]);
    };
    norv::data_filter::PositionLlhUncertainty plu;
    ned(plu, d.position_llh_unc);
    target.filter_position_llh_uncertainty.add_entry(t, plu);
    norv::data_filter::VelocityNed vn;
    ned(vn, d.velocity_ned);
    target.filter_velocity_ned.add_entry(t, vn);
    norv::data_filter::VelocityNedUncertainty vnu;
    ned(vnu, d.velocity_ned_unc);
    target.filter_velocity_ned_uncertainty.add_entry(t, vnu);
    norv::data_filter::EulerAngles ea;
    rpy(ea, d.euler_angles);
    target.filter_euler_angles.add_entry(t, ea);
    norv::data_filter::EulerAnglesUncertainty eau;
    rpy(eau, d.euler_angles_unc);
    target.filter_euler_angles_uncertainty.add_entry(t, eau);
    return true;
}

// Takes printf-style arguments and drops them; nothing is formatted or printed, but the arguments
// are still evaluated at the call.
int console_print_debug(const char*, ...)
{
    return 0;
}

} // namespace AntCal
