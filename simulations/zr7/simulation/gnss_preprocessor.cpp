/*
 * Turns receiver records and raw carrier phases into time-tagged samples on the filter's input
 * queues, and keeps status records beside them. step() has to run first, as it sets the time the
 * other methods stamp and gives the dual-antenna solver attitude and baseline.
 * handle_receiver_data() then supplies the position and clocks that handle_dual_antenna_raw()
 * needs before it can difference phases. Both kinds of single difference, over time at one
 * receiver and between two receivers at one epoch, go through differential_raw(), and the second
 * kind feeds the double differences. execute_major_cyle() publishes heading and fix status.
 */
#include "simulations/zr7/simulation/gnss_preprocessor.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "simulations/navmath/earth_model.h"
#include "simulations/navmath/stated_accuracy.h"

using Navigation::Time;

// Drops the navigation state and cached orbits and resets the solver. Settings and the pointers
// set by link() stay, so stepping can go on without linking again.
void GnssPreprocessor::reset()
{
    gps_step_time     = Time();
    gps_time          = Time();
    receiver_position = Navigation::VectorEstimate<double, 3>();
    receiver_clock[0] = receiver_clock[1] = Navigation::Clk();
    sat_coords.clear();
    dual_antenna.reset();
}

// Looks at the constellation only; the signal number plays no part. A constellation outside 1 to 4
// is refused, so the differencing loops skip such raws.
bool GnssPreprocessor::Settings::signal_enabled(const Gnss::UniqueSignal& s) const
{
    switch (s.constellation) {
    case 1: return enable_gps;
    case 2: return enable_glonass;
    case 3: return enable_galileo;
    case 4: return enable_beidou;
    default: return false;
    }
}

// Indices 5 and 6 lie one below the source numbers 6 and 7 that header() stamps for the two
// receivers. Widening the first operand makes each subtraction run in double.
vec<double, 3u> GnssPreprocessor::antenna_baseline() const
{
    const auto& a = filter->settings.live.sources[5].config.translation;
    const auto& b = filter->settings.live.sources[6].config.translation;
    return {static_cast<double>(a[0]) - b[0], static_cast<double>(a[1]) - b[1], static_cast<double>(a[2]) - b[2]};
}

void GnssPreprocessor::step(int64_t time_ns, const vec<double, 3u>& rotation)
{
    // Stored ahead of the checks, because the other methods take their last-call times from it
    // even while the clock is incomplete.
    step_time = time_ns;
    if (!clock_complete() || !filter)
        return;
    gps_step_time = Time{clock_model->internal_ns_to_gps_ns(filter->states.live.state_time.ns), 0, true};
    const auto&          ins = filter->states.live.ins;
    Navigation::Attitude attitude;
    // Vehicle to local followed by local to NED gives vehicle to NED, so the vehicle rotation must
    // be the right-hand factor. The product is usable only if both parts are.
    attitude.q = ins.q_local_to_ned.q;
    attitude.q.rmult_in_place(ins.q_veh_to_local.q);
    attitude.valid = ins.q_local_to_ned.valid && ins.q_veh_to_local.valid;
    dual_antenna.step(gps_step_time.ns, attitude, antenna_baseline(), rotation, settings.sample_interval_ns);
}

// Does nothing unless the solver reports a major cycle, so the status record and
// last_major_cycle_ns keep their old values in between.
void GnssPreprocessor::execute_major_cyle()
{
    if (!filter || !dual_antenna.execute_major_cycle())
        return;
    last_major_cycle_ns = step_time;
    dual_antenna.compute_heading_estimate();
    const auto estimate = dual_antenna.heading_estimate();
    // An invalid estimate stays out of the filter queue, yet its heading and sigma still go into
    // the status below.
    if (estimate.value.valid)
        filter->input.live.dual_antenna_heading_queue.push_back({filter->states.live.state_time, estimate});

    constexpr int64_t kWeekNs = 604800LL * 1000000000LL;
    const int64_t     epoch   = dual_antenna.epoch_time.ns;
    auto&             status  = dual_antenna_status;
    // The remainder is taken in integers before narrowing to float, which could not hold full GPS
    // nanoseconds. Two weeks plus 0.5 s gives 0.5.
    status.time_of_week       = epoch > 0 ? static_cast<float>(static_cast<double>(epoch % kWeekNs) * 1e-9) : 0.0f;
    status.heading            = static_cast<float>(estimate.value.heading);
    status.heading_unc        = static_cast<float>(estimate.value.sigma);

    const double length = norm(antenna_baseline());
    uint16_t     flags  = status.status_flags;
    // Bit 0x4 tells that the configured antennas are 0.25 to 5 m apart; bits 0x1 and 0x2 pass
    // through from handle_dual_antenna_raw(). A 1.5 m baseline with raws from both receivers makes
    // 0x7, which the fix test below demands in full.
    flags               = static_cast<uint16_t>((flags & ~0x4) | (length >= 0.25 && length <= 5.0 ? 0x4 : 0));
    status.status_flags = flags;

    const auto&  last  = dual_antenna.last_measurement_time;
    // No measurement at all, or a last one more than 10 s before the epoch, counts as stale.
    const bool   stale = !last.valid || epoch - last.ns > 10000000000LL;
    using Fix          = norv::data_filter::GnssDualAntennaStatus::FixType;
    // The limit of 20 applies to the norm over three axes: 11 on each gives 19.1 and passes, 12
    // gives 20.8 and fails. The negated sigma test also turns NaN into no fix.
    if (stale || norm(receiver_position.sigma) > 20 || !(estimate.value.sigma > 0) || (flags & 0x7) != 0x7)
        status.fix_type = Fix::FIX_NONE;
    else
        status.fix_type = estimate.value.valid ? Fix::FIX_DA_FIXED : Fix::FIX_DA_FLOAT;
    status.valid_flags = 1;
}

namespace {

// Pairs the filter's state time on arrival with a sample that carries its own measurement time, so
// the two may differ by the receiver's delay.
template<class Queue, class Sample>
void queue(Queue& q, const Time& now, const Sample& s)
{
    q.push_back({now, s});
}

// Receivers 1 and 2 become sources 6 and 7. The value is left for the caller to fill.
template<class Sample>
Sample header(uint8_t receiver, int64_t t)
{
    Sample s;
    s.source = static_cast<uint8_t>(receiver + 5);
    s.type   = 1;
    s.time   = Time{t, 0, true};
    return s;
}

// A three-axis sample with one uncertainty on every axis.
template<class V>
NavFilterZy7GnssIns::VecSample vector_sample(uint8_t receiver, int64_t t, const V& v, double sigma, bool valid)
{
    auto s = header<NavFilterZy7GnssIns::VecSample>(receiver, t);
    for (unsigned k = 0; k < 3; ++k) {
        s.value.value[k] = static_cast<double>(v[k]);
        s.value.sigma[k] = sigma;
    }
    // Value and sigma are filled either way; validity is the caller's decision, and an invalid
    // sample is still queued.
    s.value.valid = valid;
    return s;
}

}  // namespace

// Either receiver may deliver its clock here, but only the position source feeds the filter
// queues. All samples of one call share the measurement time t and the arrival time now.
void GnssPreprocessor::handle_receiver_data(uint8_t receiver, const GnssReceiverData& data)
{
    // The receiver number minus one indexes receiver_clock, so nothing but 1 and 2 may pass.
    if (!filter || !clock_model || receiver < 1 || receiver > 2)
        return;
    last_receiver_call_ns = step_time;
    // While the clock model is incomplete, samples are queued but marked invalid, since their
    // internal times rest on that model.
    const bool complete   = clock_complete();
    if (data.present & GnssReceiverData::kClock) {
        const auto& c = data.clock;
        // Kept for the secondary receiver too, because correct_phase() needs each receiver's own
        // bias when their phases are differenced.
        receiver_clock[receiver - 1] =
            Navigation::Clk(c.bias, c.drift, c.bias_accuracy_estimate, c.drift_accuracy_estimate, complete);
    }
    // Past this point a secondary receiver would overwrite receiver_position and the aiding status
    // of the position source.
    if (receiver != filter->settings.live.position_source)
        return;

    auto&         in   = filter->input.live;
    const Time    now  = filter->states.live.state_time;
    // g and t are the same instant: g in GPS time for gps_time, t in the internal time that filter
    // samples carry.
    const int64_t g    = gps_week_tow_ns(data.gps_time.week_number, data.gps_time.tow);
    const int64_t t    = clock_model->gps_ns_to_internal_ns(g);

    if (data.present & GnssReceiverData::kGpsTime) {
        gps_time     = Time{g, 0, true};
        leap_seconds = data.leap_seconds;
    }
    if (data.present & GnssReceiverData::kPosLlh) {
        const auto&    p     = data.pos_llh;
        const uint16_t flags = p.valid_flags;
        // All four bits must be set. Flags 0x1B can give a valid sample; 0x13 lacks 0x8 and is
        // queued as invalid.
        constexpr uint16_t kNeeded = 0x1 | 0x2 | 0x8 | 0x10;
        auto s  = header<NavFilterZy7GnssIns::LlhSample>(receiver, t);
        const double horizontal = navmath::stated_accuracy(p.horizontal_accuracy);
        s.value = Navigation::Llh(p.latitude, p.longitude, p.ellipsoid_height, horizontal, horizontal,
                                  navmath::stated_accuracy(p.vertical_accuracy), complete && (flags & kNeeded) == kNeeded);
        queue(in.gnss_pos_llh_queue, now, s);
        // Needs both height-related bits 0x2 and 0x4, otherwise the last separation stays. Heights
        // of 148 m and 100 m give 48 m.
        if ((flags & 0x6) == 0x6)
            geoid_separation = static_cast<float>(p.ellipsoid_height - p.msl_height);
    }
    if (data.present & GnssReceiverData::kVelNed) {
        const auto& v = data.vel_ned;
        last_vel_ned  = vector_sample(receiver, t, v.v, navmath::stated_accuracy(v.speed_accuracy),
                                      complete && static_cast<uint16_t>(v.valid_flags) == 0x3F);
        queue(in.gnss_vel_ned_queue, now, last_vel_ned);
    }
    if (data.present & GnssReceiverData::kClock) {
        const auto& c = data.clock;
        auto s        = header<Navigation::Sampled<Navigation::Clk>>(receiver, t);
        s.value       = Navigation::Clk(c.bias, c.drift, c.bias_accuracy_estimate, c.drift_accuracy_estimate, complete);
        queue(in.gnss_clock_queue, now, s);
    }
    // ECEF is preferred as the reference point for raw processing, with the geodetic position
    // converted as a fallback. With neither, the position is marked invalid and
    // handle_dual_antenna_raw() stops early.
    if (data.present & GnssReceiverData::kPosEcef) {
        const auto& p = data.pos_ecef;
        const auto  s = vector_sample(receiver, t, p.x, navmath::stated_accuracy(p.x_accuracy), complete && static_cast<uint16_t>(p.valid_flags) == 3);
        receiver_position = s.value;
        queue(in.gnss_pos_ecef_queue, now, s);
    } else if (data.present & GnssReceiverData::kPosLlh) {
        const auto& p     = data.pos_llh;
        receiver_position = Navigation::llh2ecef(Navigation::Llh(p.latitude, p.longitude, p.ellipsoid_height, 0, 0, 0, true));
    } else {
        receiver_position.valid = false;
    }
    if (data.present & GnssReceiverData::kVelEcef) {
        const auto& v = data.vel_ecef;
        queue(in.gnss_vel_ecef_queue, now,
              vector_sample(receiver, t, v.v, navmath::stated_accuracy(v.v_accuracy), complete && static_cast<uint16_t>(v.valid_flags) == 3));
    }

    // Flipping the index before writing leaves the previous record whole in the other slot. The
    // new one starts from defaults, so satellite and band bits from the last epoch do not carry
    // over.
    aiding_status_index ^= 1;
    auto& status        = aiding_status[aiding_status_index];
    status              = norv::data_filter::GnssPosAidStatus();
    status.receiver_id  = receiver;
    status.time_of_week = static_cast<float>(data.gps_time.tow);
    if (data.present & GnssReceiverData::kFixInfo) {
        const bool rtk_fixed = data.fix_info.fix_type == norv::data_gnss::FixInfo::FixType::FIX_RTK_FIXED;
        auto       bits      = status.status.value;
        bits                 = rtk_fixed ? (bits | 0x2) : (bits & ~0x2);
        status.status.value  = static_cast<decltype(status.status.value)>(bits);
    }
}

namespace {

constexpr int64_t kWeekNs = 604800LL * 1000000000LL;

// The receiver clock of a raw; only receivers 1 and 2 have one.
const Navigation::Clk* clock_of(const Navigation::Clk (&clocks)[2], const norv::data_gnss::Raw& raw)
{
    return raw.receiver_id == 1 || raw.receiver_id == 2 ? &clocks[raw.receiver_id - 1] : nullptr;
}

}  // namespace

// Expects handle_receiver_data() to have set the position and clocks for this epoch. Time
// differences of the position source come first, then single differences of receiver 1 minus
// receiver 2, then double differences per signal.
void GnssPreprocessor::handle_dual_antenna_raw(const Raw* raws1, uint64_t count1, const Raw* raws2, uint64_t count2,
                                               const GpsEph* gps, uint64_t gps_n, const GpsEph* galileo,
                                               uint64_t galileo_n, const norv::data_gnss::BeidouEphemeris* beidou,
                                               uint64_t beidou_n)
{
    last_raw_call_ns = step_time;
    uint16_t flags   = dual_antenna_status.status_flags;
    // Updated before any early return, so the presence bits follow the counts even when nothing
    // can be computed.
    flags            = static_cast<uint16_t>((flags & ~0x3) | (count1 > 0 ? 0x1 : 0) | (count2 > 0 ? 0x2 : 0));
    dual_antenna_status.status_flags = flags;

    if (!filter || !clock_complete() || !receiver_position.valid)
        return;
    gps_ephemerides     = gps;
    // A null array gets a count of zero, which keeps the search loops in get_sat_coord() from
    // reading it.
    gps_count           = gps ? gps_n : 0;
    galileo_ephemerides = galileo;
    galileo_count       = galileo ? galileo_n : 0;
    beidou_ephemerides  = beidou;
    beidou_count        = beidou ? beidou_n : 0;

    const uint8_t primary = filter->settings.live.position_source;
    // Time differences need the position source alone, so they are queued before the other
    // receiver's count is checked.
    if (primary == 1) {
        if (count1 == 0)
            return;
        compute_time_difference_phase_measurement_group(1, raws1, count1);
        if (count2 == 0)
            return;
    } else if (primary == 2) {
        if (count2 == 0)
            return;
        compute_time_difference_phase_measurement_group(2, raws2, count2);
        if (count1 == 0)
            return;
    } else {
        return;
    }

    const SO3<double> R = Navigation::ecef2ned(receiver_position).q;
    const auto&       epoch = dual_antenna.epoch_time;
    uint64_t          n     = 0;
    // Beyond 64 usable ranges the first 64 are kept.
    for (uint64_t i = 0; i < count1 && n < kMaxRanges; ++i) {
        const Raw&               a = raws1[i];
        const Gnss::UniqueSignal sig(a);
        if (!settings.signal_enabled(sig))
            continue;
        // The partner must match in constellation, satellite and signal, as cycles can be
        // subtracted only at one wavelength.
        const Raw* b = nullptr;
        for (uint64_t k = 0; k < count2 && !b; ++k)
            if (Gnss::UniqueSignal(raws2[k]) == sig)
                b = &raws2[k];
        if (!b || !(a.lock_time >= settings.min_lock_time_s) || !(b->lock_time >= settings.min_lock_time_s))
            continue;
        // A signal listed twice would be differenced against itself.
        bool seen = false;
        for (uint64_t k = 0; k < n && !seen; ++k)
            seen = ranges[k].signal == sig.packed();
        const Navigation::Clk* ca = clock_of(receiver_clock, a);
        const Navigation::Clk* cb = clock_of(receiver_clock, *b);
        if (seen || !ca || !cb)
            continue;
        // Each phase is first moved by its own receiver's clock bias. The corrected time tags must
        // then both equal the solver's epoch exactly, or the difference would contain satellite
        // motion.
        const Raw a1 = correct_phase(a, ca->bias);
        const Raw b1 = correct_phase(*b, cb->bias);
        if (!epoch.valid || epoch.ns != Gnss::gps_ns(a1) || epoch.ns != Gnss::gps_ns(b1))
            continue;
        const Range d = differential_raw(a1, b1, R);
        if (d.valid)
            ranges[n++] = d;
    }
    range_count = n;
    for (uint64_t k = 0; k < n; ++k)
        range_list[k] = &ranges[k];
    // Orders pointers rather than the ranges themselves, highest satellite first, and every signal
    // group below gets the list in this order.
    std::sort(range_list, range_list + n,
              [](const Range* x, const Range* y) { return x->elevation() > y->elevation(); });
    for (uint8_t signal : {1, 7, 11, 64, 75, 81})
        compute_double_difference_measurement_group(range_list, n, signal);
}

// Looks up the satellite in the cache and computes its orbit from the ephemeris only when the
// entry is blank or too old. The result may be invalid, so callers have to check it.
Gnss::SatCoord GnssPreprocessor::get_sat_coord(const Raw& raw)
{
    const Gnss::UniqueSvId id(raw);
    Gnss::SatCoord*        entry = nullptr;
    for (uint64_t i = 0; i < sat_coords.count && !entry; ++i)
        if (sat_coords[static_cast<int64_t>(i)].sv == id)
            entry = &sat_coords[static_cast<int64_t>(i)];
    if (!entry) {
        // A blank last entry is reused, so satellites without an ephemeris share one slot instead
        // of adding a blank each.
        if (sat_coords.count == 0 || sat_coords[static_cast<int64_t>(sat_coords.count - 1)].valid)
            sat_coords.push_back(Gnss::SatCoord());
        entry = &sat_coords[static_cast<int64_t>(sat_coords.count - 1)];
    }
    const int64_t t = Gnss::gps_ns(raw);
    // Up to one second after its computation time an entry is good enough, because pos_at()
    // carries the position on from there.
    if (entry->valid && t - entry->time.ns <= 1000000000)
        return *entry;
    if (id.constellation == 1) {
        for (uint64_t i = 0; i < gps_count; ++i)
            if (gps_ephemerides[i].satellite_id == raw.satellite_id) {
                Time at{t, 0, true};
                if (settings.sample_interval_ns > 0)
                    at.round_to_nearest_interval_ns(settings.sample_interval_ns);
                *entry = Gnss::SatCoord(gps_ephemerides[i], at, 1);
                break;
            }
    } else if (id.constellation == 3) {
        for (uint64_t i = 0; i < galileo_count; ++i)
            if (galileo_ephemerides[i].satellite_id == raw.satellite_id) {
                *entry = Gnss::SatCoord(galileo_ephemerides[i], Time{t, 0, true}, 3);
                break;
            }
    }
    return *entry;
}

// Folds the clock bias into half a jump interval either way and moves the phase by Doppler times
// that remainder. With a 1 ms interval, a bias of 0.7 ms becomes -0.3 ms, and a Doppler of 1000
// then adds 0.3 cycles.
GnssPreprocessor::Raw GnssPreprocessor::correct_phase(const Raw& raw, double clock_bias) const
{
    const double m = settings.clock_jump_interval_ns * 1e-9;
    double       d = 0;
    // A zero interval or a bias that is not finite would make fmod() return NaN and spoil the
    // phase; the correction is then zero.
    if (m > 0 && std::isfinite(clock_bias)) {
        d = std::fmod(clock_bias, m);
        if (d > m / 2)
            d -= m;
        else if (d < -m / 2)
            d += m;
    }
    Raw out = raw;
    out.carrier_phase -= static_cast<double>(raw.doppler) * d;
    // Onto the sample grid only by the receiver clock's share (half a clock
    // jump at most): an epoch between grid times keeps its own time, as its
    // phase was taken then and differences over rounded times would be off
    // by the satellites' motion.
    Time t{Gnss::gps_ns(raw), 0, true};
    if (settings.sample_interval_ns > 0) {
        Time on_grid = t;
        on_grid.round_to_nearest_interval_ns(settings.sample_interval_ns);
        const int64_t tolerance = std::max<int64_t>(settings.clock_jump_interval_ns / 2, 0);
        // With a 1 ms clock jump the tolerance is 0.5 ms: a time 0.3 ms off the grid is moved, one
        // 0.6 ms off is kept.
        if (std::llabs(on_grid.ns - t.ns) <= tolerance)
            t = on_grid;
    }
    // The week is rewritten too, since rounding can cross its end: week 2 at 604799.9997 s becomes
    // week 3 at 0 s. A time of zero stays "no time".
    if (t.ns > 0) {
        out.week_number  = static_cast<uint16_t>(t.ns / kWeekNs);
        out.time_of_week = static_cast<double>(t.ns % kWeekNs) * 1e-9;
    } else {
        out.week_number  = 0;
        out.time_of_week = 0;
    }
    return out;
}

// Subtracts b's phase from a's, in cycles, and attaches line of sight, sigma and validity. Both
// raws must belong to one satellite and signal, as the orbit comes from a and the wavelength from
// b.
GnssPreprocessor::Range GnssPreprocessor::differential_raw(const Raw& a, const Raw& b, const SO3<double>& R)
{
    Range                d;
    const Gnss::SatCoord s = get_sat_coord(a);
    if (!s.valid)
        return d;
    const double lambda = Gnss::wavelength(b);
    if (!(lambda > 0) || !std::isfinite(a.pseudorange) || !std::isfinite(b.pseudorange)
        || !std::isfinite(a.carrier_phase) || !std::isfinite(b.carrier_phase))
        return d;
    const vec<double, 3u>& P = receiver_position.value;
    vec<double, 3u>        S[2], u[2];
    const Raw*             k[2] = {&a, &b};
    for (int i = 0; i < 2; ++i) {
        // The satellite position is wanted at transmission, so the travel time is taken off: a
        // pseudorange of 21000000 m is about 0.07 s.
        const int64_t T = Gnss::gps_ns(*k[i]) - static_cast<int64_t>(k[i]->pseudorange / Gnss::kSpeedOfLight * 1e9);
        S[i]            = s.pos_at(Time{T, 0, true}).value;
        const auto   v  = S[i] - P;
        const double r  = norm(v);
        if (!(r > 0))
            return d;
        u[i] = v * (1 / r);
    }
    // A phase of exactly zero is treated as no measurement.
    if (a.carrier_phase == 0 || b.carrier_phase == 0)
        return d;
    const vec<double, 3u> ubar = (u[0] + u[1]) * 0.5;
    double                value = a.carrier_phase - b.carrier_phase;
    if (Gnss::gps_ns(a) != Gnss::gps_ns(b)) {
        const vec<double, 3u> sbar = (S[0] + S[1]) * 0.5;
        // The two dot products add up exactly to range b minus range a from the fixed position P,
        // so satellite motion drops out and receiver motion remains. Ranges of 20000190 m and
        // 20000000 m at 0.19 m per cycle add -1000 cycles. At equal epochs there is nothing to
        // remove.
        value += (dot(ubar, S[1] - S[0]) + dot(sbar - P, u[1] - u[0])) / lambda;
    }
    Range out;
    out.value          = value;
    out.los            = R.transform(ubar);
    out.inv_wavelength = 1 / lambda;
    // Independent phase errors add in squares: 0.03 and 0.04 give 0.05.
    out.sigma = std::sqrt(static_cast<double>(a.phase_uncert) * a.phase_uncert
                          + static_cast<double>(b.phase_uncert) * b.phase_uncert);
    const double el = out.elevation();
    if (static_cast<int>(el * 180 / M_PI) > settings.elevation_mask_deg) {
        out.valid = true;
        // Low satellites get a larger sigma, falling with the square of elevation: 0.34 rad adds
        // 0.15 / 4 = 0.0375.
        out.sigma += 0.15 * (0.17 / el) * (0.17 / el);
    }
    if (settings.cn0_mask_dbhz > a.signal_strength || settings.cn0_mask_dbhz > b.signal_strength)
        out.valid = false;
    out.signal = Gnss::UniqueSignal(a).packed();
    if (!std::isfinite(out.value) || !std::isfinite(out.sigma) || !std::isfinite(el))
        return d;
    return out;
}

// Differences each raw against the same signal of the previous call, then makes the current raws
// the previous ones.
void GnssPreprocessor::compute_time_difference_phase_measurement_group(uint8_t receiver, const Raw* raws,
                                                                       uint64_t count)
{
    const SO3<double>                     R   = Navigation::ecef2ned(receiver_position).q;
    const Time                            now = filter->states.live.state_time;
    RingBuffer<NavFilterZy7GnssIns::RangeSample, 32> group;
    // Twice the sample interval lets one epoch go missing: at 0.5 s, spans up to 1 s are accepted.
    const int64_t gap = 2LL * settings.sample_interval_ns;
    for (uint64_t i = 0; i < count; ++i) {
        const Raw&               c = raws[i];
        const Gnss::UniqueSignal sig(c);
        if (!settings.signal_enabled(sig))
            continue;
        const Raw* p = nullptr;
        for (uint64_t k = 0; k < previous_raws.count && !p; ++k)
            if (Gnss::UniqueSignal(previous_raws[static_cast<int64_t>(k)]) == sig)
                p = &previous_raws[static_cast<int64_t>(k)];
        const Navigation::Clk* cc = clock_of(receiver_clock, c);
        const Navigation::Clk* cp = p ? clock_of(receiver_clock, *p) : nullptr;
        if (!cc || !cp)
            continue;
        const Raw c1 = correct_phase(c, cc->bias);
        const Raw p1 = correct_phase(*p, cp->bias);
        // Whole GPS times: a week rollover or a repeated epoch gives no span.
        const int64_t span = Gnss::gps_ns(c1) - Gnss::gps_ns(p1);
        // A lock time shorter than the previous one means that tracking restarted in between, so
        // the unknown whole cycles no longer cancel. The negated comparisons also refuse NaN.
        if (span <= 0 || span > gap || !(c1.lock_time >= settings.min_lock_time_s) || !(c1.lock_time >= p1.lock_time))
            continue;
        const Range d = differential_raw(c1, p1, R);
        if (!d.valid)
            continue;
        NavFilterZy7GnssIns::RangeSample sample;
        sample.source   = static_cast<uint8_t>(receiver + 5);
        sample.type     = 1;
        sample.time     = Time{clock_model->gps_ns_to_internal_ns(Gnss::gps_ns(c1)), 0, true};
        sample.interval = Time{span, 0, true};
        sample.value    = d;
        group.push_back(sample);
    }
    // Queued even when empty, so the filter gets one group per call.
    filter->input.live.time_difference_phase_queue.push_back({now, group});
    // Replaced only after the loop, which still reads the old epoch. The raws are stored
    // uncorrected, as correct_phase() is applied on use.
    previous_raws.clear();
    for (uint64_t i = 0; i < count; ++i)
        previous_raws.push_back(raws[i]);
}

// Wraps the solver's double differences for one signal as filter samples; unlike the time
// differences, an empty result queues nothing.
void GnssPreprocessor::compute_double_difference_measurement_group(Range* const* list, uint64_t count,
                                                                   uint8_t signal_id)
{
    const auto m = dual_antenna.compute_double_difference_measurement(list, count, signal_id);
    if (m.count == 0)
        return;
    const int64_t t = clock_model->gps_ns_to_internal_ns(dual_antenna.epoch_time.ns);
    RingBuffer<NavFilterZy7GnssIns::RangeSample, 10> group;
    for (uint64_t i = 0; i < m.count; ++i) {
        NavFilterZy7GnssIns::RangeSample sample;
        // Source 6 is receiver 1, the minuend of the single differences, and type 2 sets these
        // samples apart from the type 1 used elsewhere here.
        sample.source = 6;
        sample.type   = 2;
        sample.time   = Time{t, 0, true};
        sample.value  = m[static_cast<int64_t>(i)];
        group.push_back(sample);
    }
    filter->input.live.dual_antenna_phase_queue.push_back({filter->states.live.state_time, group});
}

// Works on the time of week alone, so the result is not comparable with full GPS times. On a 0.5 s
// grid, 100.2 s becomes 100.0 s.
Time GnssPreprocessor::expected_sample_time(const Raw& raw) const
{
    Time t{static_cast<int64_t>(raw.time_of_week * 1e9), 0, true};
    if (settings.sample_interval_ns > 0)
        t.round_to_nearest_interval_ns(settings.sample_interval_ns);
    return t;
}

// Adds to the record that handle_receiver_data() started last, so it has to follow that call.
void GnssPreprocessor::update_gnss_position_status_with_raw_data(const Raw* raws, uint64_t count)
{
    auto& status = aiding_status[aiding_status_index];
    for (uint64_t i = 0; i < count; ++i) {
        if (raws[i].quality != Raw::GnssSignalQuality::FULLY_LOCKED)
            return;
        const Gnss::UniqueSvId id(raws[i]);
        bool                   known = false;
        // Only satellites with a valid cached orbit count, so the cache must have been filled by
        // get_sat_coord() before.
        for (uint64_t k = 0; k < sat_coords.count && !known; ++k)
            known = sat_coords[static_cast<int64_t>(k)].valid && sat_coords[static_cast<int64_t>(k)].sv == id;
        if (known)
            status.status.value = static_cast<decltype(status.status.value)>(
                status.status.value | 0x1 | Gnss::UniqueSignal(raws[i]).band());
    }
}
