// Between the replay and the filter: turns the receivers' navigation records
// into time-tagged samples on the filter's GNSS queues. Fixed-size state only;
// nothing on the step path allocates.
#pragma once

#include <cstdint>

#include "protocol/generated/data_filter.h"
#include "protocol/data_gnss.h"
#include "simulations/zr7/nav_filter_zy7_gnss_ins.h"
#include "simulations/zr7/simulation/dual_antenna.h"
#include "simulations/zr7/simulation/gnss.h"

// One receiver's latest navigation records; a record counts only while its
// bit is set in present.
struct GnssReceiverData : norv::data_gnss::NavigationRecords
{
    // One bit per record, combined with or: a geodetic position plus a clock is 0x04 | 0x80 =
    // 0x84.
    enum : uint16_t
    {
        kGpsTime  = 0x01,
        kPosLlh   = 0x04,
        kPosEcef  = 0x08,
        kVelNed   = 0x10,
        kVelEcef  = 0x20,
        kClock    = 0x80,
        kFixInfo  = 0x100,
    };

    norv::data_gnss::GpsTime    gps_time;
    norv::data_gnss::ClockInfo2 clock;
    uint8_t                     leap_seconds = 0;
    // Starts at zero, so a fresh object offers no record until its bits are set, whatever the
    // fields contain.
    uint16_t                    present      = 0;
};

// GPS nanoseconds of a week and time of week, in 64 bits (0: no time).
inline int64_t gps_week_tow_ns(uint16_t week, double tow)
{
    return Gnss::gps_ns(week, tow);
}

// Carries clocks, orbits and raws from one call to the next, so one object serves one filter and
// one pair of receivers. Before link() the step, cycle and handler methods return early.
class GnssPreprocessor
{
public:
    struct Settings
    {
        bool    enable_gps             = true;
        bool    enable_galileo         = true;
        bool    enable_glonass         = false;
        bool    enable_beidou          = false;
        // Nanoseconds, here 1 ms. Zero switches off the phase correction and leaves no tolerance
        // for moving times onto the grid.
        int32_t clock_jump_interval_ns = 1000000;
        // Nanoseconds, here 0.5 s. It also limits the span of a time difference, so zero stops
        // those altogether.
        int32_t sample_interval_ns     = 500000000;
        // Whole degrees, compared strictly after truncation: with 10, a satellite at 10.9 is
        // refused and one at 11.0 accepted.
        uint8_t elevation_mask_deg     = 10;
        // Both raws of a difference must reach this strength; exactly 36 still passes.
        uint8_t cn0_mask_dbhz          = 36;
        uint8_t min_lock_time_s        = 4;

        bool signal_enabled(const Gnss::UniqueSignal& s) const;
    };

    // Sizes ranges and range_list alike, and the loop that fills them stops at this count.
    static constexpr uint64_t kMaxRanges = 64;
    using Raw  = norv::data_gnss::Raw;
    using Range = Navigation::DirectedRange;
    // The recording model keeps Galileo ephemerides in the GPS record form.
    using GpsEph = norv::data_gnss::GpsEphemeris;

    Settings                                   settings;
    // Borrowed, as is clock_model; null until link() is called.
    NavFilterZy7GnssIns*                       filter      = nullptr;
    Navigation::GpsClockModel*                 clock_model = nullptr;
    int64_t                                    step_time   = 0;
    Navigation::Time                           gps_step_time;
    Navigation::Time                           gps_time;
    Navigation::VectorEstimate<double, 3>      receiver_position;
    Navigation::Clk                            receiver_clock[2];  // per receiver
    norv::data_filter::GnssDualAntennaStatus   dual_antenna_status;
    norv::data_filter::GnssPosAidStatus        aiding_status[2];
    // The slot written last. It alternates between 0 and 1, so the other slot holds the record
    // before it.
    uint8_t                                    aiding_status_index = 0;
    float                                      geoid_separation    = 0;
    uint32_t                                   leap_seconds        = 0;
    NavFilterZy7GnssIns::VecSample             last_vel_ned;
    int64_t                                    last_receiver_call_ns = 0;
    int64_t                                    last_raw_call_ns      = 0;
    int64_t                                    last_major_cycle_ns   = 0;
    // One entry per satellite, not per signal, so the signals of one satellite share an orbit.
    RingBuffer<Gnss::SatCoord, 64>             sat_coords;
    // The ephemeris pointers are borrowed from the latest handle_dual_antenna_raw() call that got
    // past its checks. get_sat_coord() reads through them, so the arrays must still exist when it
    // runs.
    const GpsEph*                              gps_ephemerides       = nullptr;
    uint64_t                                   gps_count             = 0;
    const GpsEph*                              galileo_ephemerides   = nullptr;
    uint64_t                                   galileo_count         = 0;
    const norv::data_gnss::BeidouEphemeris*    beidou_ephemerides    = nullptr;
    uint64_t                                   beidou_count          = 0;
    // The position source's raws from the last call, the earlier half of each time difference.
    RingBuffer<Raw, 128>                       previous_raws;
    DualAntenna                                dual_antenna;
    // Single differences of the current raw epoch.
    Range                                      ranges[kMaxRanges];
    // Points into ranges and is rebuilt for each processed epoch; only the first range_count
    // entries have meaning.
    Range*                                     range_list[kMaxRanges];
    uint64_t                                   range_count = 0;

    // Stores addresses only, so both objects must outlive their use here.
    void link(NavFilterZy7GnssIns& f, Navigation::GpsClockModel& clock)
    {
        filter      = &f;
        clock_model = &clock;
    }
    void reset();
    void step(int64_t time_ns, const vec<double, 3u>& rotation);
    void execute_major_cyle();
    void handle_receiver_data(uint8_t receiver, const GnssReceiverData& data);
    void handle_dual_antenna_raw(const Raw* raws1, uint64_t count1, const Raw* raws2, uint64_t count2,
                                 const GpsEph* gps, uint64_t gps_n, const GpsEph* galileo, uint64_t galileo_n,
                                 const norv::data_gnss::BeidouEphemeris* beidou, uint64_t beidou_n);

    Gnss::SatCoord get_sat_coord(const Raw& raw);
    Raw            correct_phase(const Raw& raw, double clock_bias) const;
    // The result is a minus b: the newer raw goes first for a time difference, and antenna 1 for a
    // baseline, matching the sign of antenna_baseline().
    Range          differential_raw(const Raw& a, const Raw& b, const SO3<double>& ecef_to_ned);
    void           compute_time_difference_phase_measurement_group(uint8_t receiver, const Raw* raws, uint64_t count);
    void           compute_double_difference_measurement_group(Range* const* list, uint64_t count, uint8_t signal_id);
    Navigation::Time expected_sample_time(const Raw& raw) const;
    void           update_gnss_position_status_with_raw_data(const Raw* raws, uint64_t count);
    // Antenna 1 minus antenna 2, vehicle frame, m.
    vec<double, 3u> antenna_baseline() const;

    // Fractional seconds, seconds and week are all needed for full GPS time. A null model counts
    // as incomplete, so a true result also means clock_model may be used.
    bool clock_complete() const
    {
        return clock_model && clock_model->has_tow_fractional_seconds() && clock_model->has_tow_seconds()
               && clock_model->has_week_number();
    }
};
