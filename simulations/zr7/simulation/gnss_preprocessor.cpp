#include "simulations/zr7/simulation/gnss_preprocessor.h"

#include "simulations/navmath/earth_model.h"

using Navigation::Time;

void GnssPreprocessor::reset()
{
    gps_step_time     = Time();
    gps_time          = Time();
    receiver_position = Navigation::VectorEstimate<double, 3>();
    receiver_clock[0] = receiver_clock[1] = Navigation::Clk();
}

void GnssPreprocessor::step(int64_t time_ns, const vec<double, 3u>&)
{
    step_time = time_ns;
    if (clock_complete() && filter)
        gps_step_time = Time{clock_model->internal_ns_to_gps_ns(filter->states.live.state_time.ns), 0, true};
}

namespace {

template<class Queue, class Sample>
void queue(Queue& q, const Time& now, const Sample& s)
{
    q.push_back({now, s});
}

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
    s.value.valid = valid;
    return s;
}

}  // namespace

void GnssPreprocessor::handle_receiver_data(uint8_t receiver, const GnssReceiverData& data)
{
    if (!filter || !clock_model || receiver < 1 || receiver > 2)
        return;
    last_receiver_call_ns = step_time;
    const bool complete   = clock_complete();
    if (data.present & GnssReceiverData::kClock) {
        const auto& c = data.clock;
        receiver_clock[receiver - 1] =
            Navigation::Clk(c.bias, c.drift, c.bias_accuracy_estimate, c.drift_accuracy_estimate, complete);
    }
    if (receiver != filter->settings.live.position_source)
        return;

    auto&         in   = filter->input.live;
    const Time    now  = filter->states.live.state_time;
    const int64_t g    = gps_week_tow_ns(data.gps_time.week_number, data.gps_time.tow);
    const int64_t t    = clock_model->gps_ns_to_internal_ns(g);

    if (data.present & GnssReceiverData::kGpsTime) {
        gps_time     = Time{g, 0, true};
        leap_seconds = data.leap_seconds;
    }
    if (data.present & GnssReceiverData::kPosLlh) {
        const auto&    p     = data.pos_llh;
        const uint16_t flags = p.valid_flags;
        constexpr uint16_t kNeeded = 0x1 | 0x2 | 0x8 | 0x10;
        auto s  = header<NavFilterZy7GnssIns::LlhSample>(receiver, t);
        s.value = Navigation::Llh(p.latitude, p.longitude, p.ellipsoid_height, p.horizontal_accuracy,
                                  p.horizontal_accuracy, p.vertical_accuracy, complete && (flags & kNeeded) == kNeeded);
        queue(in.gnss_pos_llh_queue, now, s);
        if ((flags & 0x6) == 0x6)
            geoid_separation = static_cast<float>(p.ellipsoid_height - p.msl_height);
    }
    if (data.present & GnssReceiverData::kVelNed) {
        const auto& v = data.vel_ned;
        last_vel_ned  = vector_sample(receiver, t, v.v, v.speed_accuracy,
                                      complete && static_cast<uint16_t>(v.valid_flags) == 0x3F);
        queue(in.gnss_vel_ned_queue, now, last_vel_ned);
    }
    if (data.present & GnssReceiverData::kClock) {
        const auto& c = data.clock;
        auto s        = header<Navigation::Sampled<Navigation::Clk>>(receiver, t);
        s.value       = Navigation::Clk(c.bias, c.drift, c.bias_accuracy_estimate, c.drift_accuracy_estimate, complete);
        queue(in.gnss_clock_queue, now, s);
    }
    if (data.present & GnssReceiverData::kPosEcef) {
        const auto& p = data.pos_ecef;
        const auto  s = vector_sample(receiver, t, p.x, p.x_accuracy, complete && static_cast<uint16_t>(p.valid_flags) == 3);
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
              vector_sample(receiver, t, v.v, v.v_accuracy, complete && static_cast<uint16_t>(v.valid_flags) == 3));
    }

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

void GnssPreprocessor::handle_dual_antenna_raw(const norv::data_gnss::Raw*, uint64_t count1, const norv::data_gnss::Raw*,
                                               uint64_t count2)
{
    last_raw_call_ns = step_time;
    uint16_t flags   = dual_antenna_status.status_flags;
    flags            = static_cast<uint16_t>((flags & ~0x3) | (count1 > 0 ? 0x1 : 0) | (count2 > 0 ? 0x2 : 0));
    dual_antenna_status.status_flags = flags;
}
