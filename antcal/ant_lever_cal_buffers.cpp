/*
 * Keeps the calibration's recent samples in fixed rings and the statistics of their intervals up
 * to date. Each Add function goes through append, which first retires old samples from the time
 * window, then picks the slot, has the matching Insert function store and convert the record, and
 * finally counts the new interval. A sample begins where the one before it ended, so a ring forms
 * an unbroken time line that the interpolation can search by bisection. Nothing here locks, so a
 * buffer must not be used from two threads at once.
 */
#include "antcal/ant_lever_cal_buffers.h"

#include <algorithm>
#include <cmath>

namespace AntCal {

// The sample, time and device arrays of one ring are parallel: the same slot number addresses the
// same record in each.
struct AntCalBuffer::Block
{
    AntCalSampleSensor     sensor_samples[ANTCAL_SENSOR_CAPACITY];
    AntCalSampleTime       sensor_times[ANTCAL_SENSOR_CAPACITY];
    AntCalSampleGNSS       gnss1_samples[ANTCAL_GNSS_CAPACITY];
    AntCalSampleTime       gnss1_times[ANTCAL_GNSS_CAPACITY];
    AntCalSampleGNSS       gnss2_samples[ANTCAL_GNSS_CAPACITY];
    AntCalSampleTime       gnss2_times[ANTCAL_GNSS_CAPACITY];
    AntCalSampleFilter     filter_samples[ANTCAL_FILTER_CAPACITY];
    AntCalSampleTime       filter_times[ANTCAL_FILTER_CAPACITY];
    AntCalSampleMinorCycle minor_samples[ANTCAL_MINOR_CAPACITY];
    AntCalSampleTime       minor_times[ANTCAL_MINOR_CAPACITY];
    AntCalDeviceSensor     sensor_devices[ANTCAL_SENSOR_CAPACITY];
    AntCalDeviceGNSS       gnss1_devices[ANTCAL_GNSS_CAPACITY];
    AntCalDeviceGNSS       gnss2_devices[ANTCAL_GNSS_CAPACITY];
    AntCalDeviceFilter     filter_devices[ANTCAL_FILTER_CAPACITY];
};

namespace {

// The capacity must equal the length of the times array, since every slot is taken modulo it.
void initRing(AntCalSampleTimeBuffer& ring, AntCalSampleTime* times, uint64_t capacity, double length)
{
    ring.times         = times;
    ring.capacity      = capacity;
    ring.window.length = length;
}

} // namespace

// The parentheses matter: the converted sample types have no initialisers, so a plain "new Block"
// would leave their values indeterminate.
AntCalBuffer::AntCalBuffer() : block(new Block()) // value-initialised: all zero
{
    Block& b       = *block;
    sensor_samples = b.sensor_samples;
    gnss1_samples  = b.gnss1_samples;
    gnss2_samples  = b.gnss2_samples;
    filter_samples = b.filter_samples;
    minor_samples  = b.minor_samples;
    sensor_devices = b.sensor_devices;
    gnss1_devices  = b.gnss1_devices;
    gnss2_devices  = b.gnss2_devices;
    filter_devices = b.filter_devices;
    initRing(sensor_buffer, b.sensor_times, ANTCAL_SENSOR_CAPACITY, 1.0);
    // At 100 Hz the 256 slots are used up after 2.56 s, so the capacity bounds this window before
    // its length in seconds does.
    initRing(gnss1_buffer, b.gnss1_times, ANTCAL_GNSS_CAPACITY, ANTCAL_GNSS_WINDOW);
    initRing(gnss2_buffer, b.gnss2_times, ANTCAL_GNSS_CAPACITY, ANTCAL_GNSS_WINDOW);
    initRing(filter_buffer, b.filter_times, ANTCAL_FILTER_CAPACITY, 1.0);
    initRing(minor_buffer, b.minor_times, ANTCAL_MINOR_CAPACITY, 1.0);
    // A window separate from the ones inside the rings. It keeps its own oldest position, so it
    // can slide over a ring at a different length.
    imu_window.length = 4.0;
}

// Defined here because deleting Block needs the complete type, which the header only declares.
AntCalBuffer::~AntCalBuffer() = default;

// 604800 is the number of seconds in a week, so times run on across a week change: 604799.9 in one
// week and 0.1 in the next are 0.2 s apart. Week 2300 with tow 10.5 gives 1391040010.5, where a
// double still resolves about 0.24 microseconds.
double calc_gps_time(const norv::data_shared::GpsTimestamp& timestamp)
{
    return double(timestamp.week_number) * 604800.0 + timestamp.tow;
}

// Adding 2 and then 4 gives mean 3, m2 = (4 - 3) * 2 = 2 and variance 1: the sum of squares is
// divided by the count, not by count - 1. The clamp stops rounding from making m2 negative.
void AntCalStatAdd(AntCalStat& stat, double value)
{
    stat.count += 1;
    stat.sum += value;
    const double d = value - stat.mean;
    stat.mean += d / double(stat.count);
    stat.m2       = std::max(stat.m2 + (value - stat.mean) * d, 0.0);
    stat.variance = stat.m2 / double(stat.count);
}

// Undoes AntCalStatAdd in any order of values. Taking 4 out of {2, 4} gives mean 3 - 1 / 1 = 2 and
// m2 = 2 - (4 - 2) * (4 - 3) = 0.
void AntCalStatRem(AntCalStat& stat, double value)
{
    // Removing the last value resets everything, which avoids a division by zero and drops the
    // rounding left in the sums.
    if(stat.count <= 1)
    {
        stat = AntCalStat{};
        return;
    }
    stat.count -= 1;
    const double m = stat.mean;
    stat.mean      = m - (value - m) / double(stat.count);
    stat.m2        = std::max(stat.m2 - (value - stat.mean) * (value - m), 0.0);
    stat.sum -= value;
    stat.variance = stat.m2 / double(stat.count);
}

void AntCalTimeWindowRemoveOutdated(AntCalTimeWindow& window, AntCalSampleTimeBuffer& buffer,
                                    AntCalWindowCallback callback, void* context)
{
    const uint64_t c       = buffer.capacity;
    const uint64_t p       = buffer.count;
    auto           takeOut = [&]() {
        // oldest is a running position like buffer.count, not a slot, and becomes one only through
        // the modulo.
        const uint64_t s = window.oldest % c;
        window.oldest += 1;
        const double dt = buffer.times[s].time_end - buffer.times[s].time_begin;
        // Mirrors append, which adds only positive intervals to the window; taking out others
        // would remove values that were never added.
        if(dt > 0.0)
        {
            AntCalStatRem(window.stat, dt);
            if(callback)
                callback(context, s, dt);
        }
    };
    // The coming append writes position p into the slot that holds position p - c, so that one
    // must leave while its times can still be read. With c = 256 and p = 256, position 0 goes.
    // Testing p >= c first keeps the unsigned difference from wrapping.
    while(p >= c && window.oldest <= p - c)
        takeOut();
    // Runs before the new interval is counted, so after an append the window can exceed its length
    // by that one interval.
    while(window.length > 0.0 && window.stat.sum > window.length && window.oldest < p)
        takeOut();
}

uint64_t AntCalSampleTimeBufferNewest(const AntCalSampleTimeBuffer& buffer)
{
    return (buffer.count + buffer.capacity - 1) % buffer.capacity;
}

// Until the ring is full this is slot 0. With capacity 256 and count 300 the newest slot is 43 and
// the oldest 44, the next to be overwritten.
uint64_t AntCalSampleTimeBufferOldest(const AntCalSampleTimeBuffer& buffer)
{
    const uint64_t valid = std::min(buffer.count, buffer.capacity);
    return (buffer.count + buffer.capacity - valid) % buffer.capacity;
}

// Returns false and leaves info alone when the ring is empty or the time lies after the newest end
// or before the lower bound. The search relies on end times that do not decrease from oldest to
// newest.
bool AntCalSampleTimeBufferInterpolate(AntCalSampleTimeBufferInterpolateInfo& info,
                                       const AntCalSampleTimeBuffer& buffer, double time, double max_span)
{
    if(buffer.count == 0)
        return false;
    const uint64_t valid  = std::min(buffer.count, buffer.capacity);
    const uint64_t oldest = AntCalSampleTimeBufferOldest(buffer);
    const double   newest = buffer.times[AntCalSampleTimeBufferNewest(buffer)].time_end;
    const double   begin  = buffer.times[oldest].time_begin;
    if(time > newest)
        return false;
    // The span is capped by what the ring holds. For samples covering 10 to 20, a max_span of 2
    // gives a lower bound of 18 and one of 50 gives 10.
    const double lower = max_span > 0.0 ? newest - std::min(newest - begin, max_span) : begin;
    if(time < lower)
        return false;
    // First sample in logical order whose end is not before the time.
    uint64_t lo = 0, hi = valid - 1;
    // Bisects offsets from the oldest sample rather than slots, because slots wrap. The last
    // offset qualifies from the start, as the time is not after the newest end, so a sample is
    // found.
    while(lo < hi)
    {
        const uint64_t mid = lo + (hi - lo) / 2;
        if(buffer.times[(oldest + mid) % buffer.capacity].time_end >= time)
            hi = mid;
        else
            lo = mid + 1;
    }
    const uint64_t          slot = (oldest + lo) % buffer.capacity;
    const AntCalSampleTime& t    = buffer.times[slot];
    info.time                    = time;
    info.slot                    = slot;
    // A time on the border of two samples belongs to the earlier one, with fraction 1. A sample of
    // no length also gives 1, avoiding a division by zero.
    info.fraction = t.time_end > t.time_begin ? (time - t.time_begin) / (t.time_end - t.time_begin) : 1.0;
    return true;
}

namespace {

template<class T>
T lerpExactEnds(T a, T e, T f)
{
    // With ends of opposite sign, or one at zero, this form is exact at f = 0 and f = 1, and e -
    // a, which could overflow here, is not formed.
    if((a <= T(0) && T(0) <= e) || (a >= T(0) && T(0) >= e))
        return f * e + (T(1) - f) * a;
    if(f == T(1))
        return e;
    const T x = a + f * (e - a);
    // Rounding may carry x past e near f = 1. For f below 1 the result is held on a's side of e,
    // for f above 1 on the far side: from 1 to 3, f = 0.5 gives 2 and f = 2 gives 5.
    return ((f > T(1)) == (e > a)) ? std::max(x, e) : std::min(x, e);
}

} // namespace

double AntCalLerp(double a, double e, double f) { return lerpExactEnds(a, e, f); }
float  AntCalLerp(float a, float e, float f) { return lerpExactEnds(a, e, f); }

namespace {

// A record missing from the stream shows up as one longer interval, not as a gap. A record older
// than its predecessor gets a negative interval.
void insertTime(AntCalSampleTimeBuffer& ring, double end, double host, uint64_t slot, uint64_t previous)
{
    ring.times[slot].time_host = host;
    ring.times[slot].time_end  = end;
    // Read after writing time_end, so that seeding (slot = previous) gives 0.
    ring.times[slot].time_begin = ring.times[previous].time_end;
}

// About the best a receiver achieves (a fixed carrier-phase solution). A
// smaller positive stated accuracy lets one epoch outweigh the whole drive
// and the covariance lose its shape, so it is raised to this; zero and
// non-numbers stay as they are, to be refused as no accuracy at all.
constexpr double GNSS_ACCURACY_FLOOR = 0.01; // m, m/s

// 0.002 becomes 0.01, while NaN fails both comparisons and passes through.
double floored(double accuracy)
{
    return accuracy > 0.0 && accuracy < GNSS_ACCURACY_FLOOR ? GNSS_ACCURACY_FLOOR : accuracy;
}

void convertGnss(AntCalSampleGNSS& s, const AntCalDeviceGNSS& r)
{
    for(int i = 0; i < 3; ++i)
    {
        s.ecef_position[i] = r.pos_ecef.x[i];
        s.ecef_velocity[i] = r.vel_ecef.v[i];
        s.ned_velocity[i]  = r.vel_ned.v[i];
    }
    s.latitude               = r.pos_llh.latitude;
    s.longitude              = r.pos_llh.longitude;
    s.height                 = r.pos_llh.ellipsoid_height;
    s.ecef_position_accuracy = floored(r.pos_ecef.x_accuracy);
    s.ecef_velocity_accuracy = floored(r.vel_ecef.v_accuracy);
    s.horizontal_accuracy    = floored(r.pos_llh.horizontal_accuracy);
    s.vertical_accuracy      = floored(r.pos_llh.vertical_accuracy);
    s.heading                = r.vel_ned.heading;
    s.speed                  = r.vel_ned.speed;
    s.ground_speed           = r.vel_ned.ground_speed;
    // Not floored like the other accuracies: the floor is in metres and metres per second, and
    // this is an angle.
    s.heading_accuracy       = r.vel_ned.heading_accuracy;
    s.speed_accuracy         = floored(r.vel_ned.speed_accuracy);
}

void insertGnss(AntCalSampleTimeBuffer& ring, AntCalSampleGNSS* samples, AntCalDeviceGNSS* devices,
                const AntCalDeviceGNSS& record, uint64_t slot, uint64_t previous)
{
    devices[slot]      = record;
    // Must follow the copy above, which brings in the record's own slot value.
    devices[slot].slot = slot;
    insertTime(ring, record.time_gps, record.time_host, slot, previous);
    convertGnss(samples[slot], record);
}

template<class Insert>
uint64_t append(AntCalSampleTimeBuffer& ring, Insert insert)
{
    // Has to come before the insert, which overwrites the times of the slot being retired.
    AntCalTimeWindowRemoveOutdated(ring.window, ring);
    const uint64_t s = ring.count % ring.capacity;
    // With count 0 this is the last slot, whose zeroed time_end then becomes the first sample's
    // time_begin. Seeding with slot equal to previous gives an interval of 0 instead.
    const uint64_t p = (ring.count + ring.capacity - 1) % ring.capacity;
    ring.count += 1;
    insert(s, p);
    const double dt = ring.times[s].time_end - ring.times[s].time_begin;
    // The ring's overall statistic takes every interval, zero and negative ones too, whereas the
    // window takes positive ones only.
    AntCalStatAdd(ring.stat, dt);
    if(dt > 0.0)
        AntCalStatAdd(ring.window.stat, dt);
    return s;
}

} // namespace

void AntCalBufferInsertSensor(AntCalBuffer& buffer, const AntCalDeviceSensor& record, uint64_t slot, uint64_t previous)
{
    buffer.sensor_devices[slot]      = record;
    buffer.sensor_devices[slot].slot = slot;
    insertTime(buffer.sensor_buffer, record.time_gps, record.time_host, slot, previous);
    AntCalSampleSensor& s = buffer.sensor_samples[slot];
    for(int i = 0; i < 3; ++i)
    {
        s.delta_velocity[i] = record.delta_velocity[i];
        s.delta_theta[i]    = record.delta_theta[i];
    }
    // Read after the new increments are stored, so that seeding, where both slots are the same,
    // makes the mean equal to the sample itself. Otherwise increments of 0.2 and 0.4 give 0.3.
    const AntCalSampleSensor& p = buffer.sensor_samples[previous];
    for(int i = 0; i < 3; ++i)
    {
        s.delta_velocity_mid[i] = 0.5 * (s.delta_velocity[i] + p.delta_velocity[i]);
        s.delta_theta_mid[i]    = 0.5 * (s.delta_theta[i] + p.delta_theta[i]);
    }
}

void AntCalBufferInsertGNSS1(AntCalBuffer& buffer, const AntCalDeviceGNSS& record, uint64_t slot, uint64_t previous)
{
    insertGnss(buffer.gnss1_buffer, buffer.gnss1_samples, buffer.gnss1_devices, record, slot, previous);
}

void AntCalBufferInsertGNSS2(AntCalBuffer& buffer, const AntCalDeviceGNSS& record, uint64_t slot, uint64_t previous)
{
    insertGnss(buffer.gnss2_buffer, buffer.gnss2_samples, buffer.gnss2_devices, record, slot, previous);
}

void AntCalBufferInsertFilter(AntCalBuffer& buffer, const AntCalDeviceFilter& r, uint64_t slot, uint64_t previous)
{
    buffer.filter_devices[slot]      = r;
    buffer.filter_devices[slot].slot = slot;
    insertTime(buffer.filter_buffer, r.time_gps, r.time_host, slot, previous);
    AntCalSampleFilter& s = buffer.filter_samples[slot];
    for(int i = 0; i < 3; ++i)
    {
        s.ecef_pos[i]     = r.ecef_pos.position_ecef[i];
        s.ecef_pos_unc[i] = r.ecef_pos_unc.pos_uncertainty[i];
        s.ecef_vel[i]     = r.ecef_vel.velocity_ecef[i];
        s.ecef_vel_unc[i] = r.ecef_vel_unc.vel_uncertainty[i];
    }
    s.latitude            = r.position_llh.latitude;
    s.longitude           = r.position_llh.longitude;
    s.height              = r.position_llh.ellipsoid_height;
    // Uncertainties are kept in north, east, down order, while the position itself is latitude,
    // longitude, height.
    s.llh_unc[0]          = r.position_llh_unc.north;
    s.llh_unc[1]          = r.position_llh_unc.east;
    s.llh_unc[2]          = r.position_llh_unc.down;
    s.ned_velocity[0]     = r.velocity_ned.north;
    s.ned_velocity[1]     = r.velocity_ned.east;
    s.ned_velocity[2]     = r.velocity_ned.down;
    s.ned_velocity_unc[0] = r.velocity_ned_unc.north;
    s.ned_velocity_unc[1] = r.velocity_ned_unc.east;
    s.ned_velocity_unc[2] = r.velocity_ned_unc.down;
    s.euler[0]            = r.euler_angles.roll;
    s.euler[1]            = r.euler_angles.pitch;
    s.euler[2]            = r.euler_angles.yaw;
    s.euler_unc[0]        = r.euler_angles_unc.roll;
    s.euler_unc[1]        = r.euler_angles_unc.pitch;
    s.euler_unc[2]        = r.euler_angles_unc.yaw;
}

// Cuts the part from fraction fb to fe out of sensor sample k. With fb = 0.25 and fe = 0.75 the
// cycle gets half of the sample's increments and ends three quarters of the way through its
// interval. The begin time comes from the previous cycle, not from fb, so consecutive cycles have
// to be passed without gaps.
void AntCalBufferInsertMinorCycle(AntCalBuffer& buffer, double fe, double fb, bool use_mid, uint64_t k,
                                  uint64_t slot, uint64_t previous)
{
    const AntCalSampleTime& sensor = buffer.sensor_buffer.times[k];
    AntCalSampleTime&       minor  = buffer.minor_buffer.times[slot];
    minor.time_end                 = AntCalLerp(sensor.time_begin, sensor.time_end, fe);
    minor.time_begin               = buffer.minor_buffer.times[previous].time_end;

    AntCalSampleMinorCycle&   m = buffer.minor_samples[slot];
    const AntCalSampleSensor& s = buffer.sensor_samples[k];
    // The slot is reused once the ring wraps, and the loop below fills just six values, so the
    // rest must not keep an old cycle's numbers.
    m.interval                  = {};
    for(int i = 0; i < 3; ++i)
    {
        m.interval.values[i]     = (fe - fb) * (use_mid ? s.delta_velocity_mid[i] : s.delta_velocity[i]);
        m.interval.values[3 + i] = (fe - fb) * (use_mid ? s.delta_theta_mid[i] : s.delta_theta[i]);
    }
    // Carries the integration on from the previous cycle. When seeding, the slot keeps the state
    // and integral it already holds.
    if(slot != previous)
    {
        m.state    = buffer.minor_samples[previous].state;
        m.integral = buffer.minor_samples[previous].integral;
    }
}

// The result is a slot, not a running position: it refers to this record until the ring has
// wrapped, 4096 appends later.
uint64_t AntCalBufferAddSensor(AntCalBuffer& buffer, const AntCalDeviceSensor& record)
{
    return append(buffer.sensor_buffer,
                  [&](uint64_t s, uint64_t p) { AntCalBufferInsertSensor(buffer, record, s, p); });
}

uint64_t AntCalBufferAddGNSS1(AntCalBuffer& buffer, const AntCalDeviceGNSS& record)
{
    return append(buffer.gnss1_buffer,
                  [&](uint64_t s, uint64_t p) { AntCalBufferInsertGNSS1(buffer, record, s, p); });
}

uint64_t AntCalBufferAddGNSS2(AntCalBuffer& buffer, const AntCalDeviceGNSS& record)
{
    return append(buffer.gnss2_buffer,
                  [&](uint64_t s, uint64_t p) { AntCalBufferInsertGNSS2(buffer, record, s, p); });
}

uint64_t AntCalBufferAddFilter(AntCalBuffer& buffer, const AntCalDeviceFilter& record)
{
    return append(buffer.filter_buffer,
                  [&](uint64_t s, uint64_t p) { AntCalBufferInsertFilter(buffer, record, s, p); });
}

// The end fraction comes before the begin fraction; swapped, the increments would change sign. The
// sensor slot must still hold the intended sample when this is called.
uint64_t AntCalBufferAddMinorCycle(AntCalBuffer& buffer, double fe, double fb, bool use_mid, uint64_t sensor_slot)
{
    return append(buffer.minor_buffer, [&](uint64_t s, uint64_t p) {
        AntCalBufferInsertMinorCycle(buffer, fe, fb, use_mid, sensor_slot, s, p);
    });
}

} // namespace AntCal
