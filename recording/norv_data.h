// A recording held in memory: counters of what the file held and one time
// series per kept data field, keyed by GPS time in seconds (week number x
// 604800 + time of week; -1.0 when unknown). The application library, the
// plug-ins and the simulation libraries all build their copy from this one
// header, and models pass between them by reference, so the member list,
// order and types are fixed by the tables in norv_data_tables.h.
//
// Builds of the simulation libraries define NORV_DATA_SIMULATION_BUILD: their
// reader starts at the first byte of the file (no configuration blob skip)
// and reads inside open(); their save() always truncates and writes inside
// itself. The layout is the same.
//
// Sections: [ids] [model] [queries] [reader] [writer] [handlers]
#pragma once

#include <cstddef>
#include <cstdint>
#include <fstream>
#include <functional>
#include <atomic>
#include <stdexcept>
#include <string>
#include <vector>

#include "recording/norv_data_tables.h"
#include "recording/timeseries.h"

namespace recording {
// An open refused for what the file holds; the text names the file and why.
class RefusedRecording : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};
// An open that ended because its stop flag was set.
class OpenStopped : public std::runtime_error
{
public:
    OpenStopped() : std::runtime_error("the open was stopped") {}
};
} // namespace recording

//============================================================================
// [ids]
//============================================================================

// Receiver slot of a GNSS series or counter: 0 for sets 0x81 and 0x91, 1 for
// 0x92, 2 for 0x93, 3 for 0x94, 4 for 0x95 (never filled by the reader).
enum GNSSID : int
{
    GNSS_ID_0 = 0,
    GNSS_ID_1 = 1,
    GNSS_ID_2 = 2,
    GNSS_ID_3 = 3,
    GNSS_ID_4 = 4,
};
constexpr int NORV_DATA_GNSS_RECEIVERS = 5;

//============================================================================
// [model]
//============================================================================

class NORV_Data
{
public:
#define NORV_DATA_DECLARE_COUNTER(name) uint32_t name = 0;
    NORV_DATA_COUNTERS(NORV_DATA_DECLARE_COUNTER)
#undef NORV_DATA_DECLARE_COUNTER
#define NORV_DATA_DECLARE_GNSS_COUNTER(name) uint32_t name[NORV_DATA_GNSS_RECEIVERS] = {};
    NORV_DATA_GNSS_COUNTERS(NORV_DATA_DECLARE_GNSS_COUNTER)
#undef NORV_DATA_DECLARE_GNSS_COUNTER
#define NORV_DATA_DECLARE_SIZE(name) uint64_t name = 0;
    NORV_DATA_SIZES(NORV_DATA_DECLARE_SIZE)
#undef NORV_DATA_DECLARE_SIZE

    // Set by the model's user; the model never writes them.
    std::string file_path;
    std::string display_name;
    uint8_t     origin = 0; // 1 read from a file, 2 a simulation's output; clear() makes it 0
    // Bytes of GNSS records held inside grouped entries ([0] epochs grouped
    // by time, [1] ephemerides): the reader bounds what an open may hold.
    uint64_t grouped_record_bytes[2] = {};

#define NORV_DATA_DECLARE_SERIES(member, Type, field, role, copied, order) Timeseries<Type> member;
#define NORV_DATA_DECLARE_GNSS_SERIES(member, Type, field, role, counter, copied, order) \
    Timeseries<Type> member[NORV_DATA_GNSS_RECEIVERS];
    NORV_DATA_SENSOR_SERIES(NORV_DATA_DECLARE_SERIES)
    NORV_DATA_GNSS_SERIES(NORV_DATA_DECLARE_GNSS_SERIES)
    NORV_DATA_GNSS_SINGLE_SERIES(NORV_DATA_DECLARE_SERIES)
    NORV_DATA_FILTER_SERIES(NORV_DATA_DECLARE_SERIES)
    NORV_DATA_SYSTEM_SERIES(NORV_DATA_DECLARE_SERIES)
    NORV_DATA_AIDING_SERIES(NORV_DATA_DECLARE_SERIES)
    NORV_DATA_PACKET_SERIES(NORV_DATA_DECLARE_SERIES)
#undef NORV_DATA_DECLARE_GNSS_SERIES
#undef NORV_DATA_DECLARE_SERIES

    // Times of the sensor packets (with a shared timestamp) and of each
    // receiver's GNSS packets that came after a packet of a later time of
    // their group and were stored, in arrival order. The series hold every
    // entry in time order; only these tell which arrived out of it.
    std::vector<double> sensor_late_times;
    std::vector<double> gnss_late_times[NORV_DATA_GNSS_RECEIVERS];
    // The same for the packets not stored because their time was taken
    // already (repeated_time_packet_count): a clock that stepped back by
    // whole intervals repeats the times it had shown.
    std::vector<double> sensor_repeated_times;
    std::vector<double> gnss_repeated_times[NORV_DATA_GNSS_RECEIVERS];

    NORV_Data();
    ~NORV_Data();
    // Large and cross-library: held on the heap and passed by reference.
    NORV_Data(const NORV_Data&)            = delete;
    NORV_Data& operator=(const NORV_Data&) = delete;

    // Every counter and size to 0, every series and late-time list empty;
    // the strings stay.
    void clear();

    //========================================================================
    // [queries]
    //========================================================================

    // Replaces the selected groups of the destination by copies of this
    // model's series (and late times). Copying a model onto itself changes
    // nothing.
    void copy_to(NORV_Data& destination, bool sensor, bool gnss, bool filter, bool aiding) const;

    // The n-th timestamp of a group: the shared GPS timestamp series first,
    // then the group's own series for indices beyond it. Out of range: false
    // with the outputs unchanged. Otherwise the outputs are written and the
    // result is true, or with check_valid the record's validity.
    bool sensor_valid_tow_at_index(int index, uint16_t& week_number, double& tow, bool check_valid);
    bool sensor_valid_absolute_time_at_index(int index, double& time, bool check_valid);
    bool filter_valid_tow_at_index(int index, uint16_t& week_number, double& tow, bool check_valid);
    bool filter_valid_absolute_time_at_index(int index, double& time, bool check_valid);
    bool gnss_valid_tow_at_index(GNSSID receiver, int index, uint16_t& week_number, double& tow, bool check_valid);
    bool gnss_valid_absolute_time_at_index(GNSSID receiver, int index, double& time, bool check_valid);

    // Intervals between neighbouring sensor timestamps (time of week, a week
    // rollover adds 604800); false when none qualifies.
    bool calculate_imu_data_dt_statistics(double& mean, double& minimum, double& maximum);
    // The first valid leap-second record of receiver slots 0 to 4.
    bool get_first_valid_leap_seconds_from_any_source(double& leap_seconds);

    // The value stored at exactly this time, or null; moves the series'
    // lookup_index so that look-ups at increasing times are cheap.
    template<class T>
    T* get_data_at_time(double time, Timeseries<T>* series)
    {
        if(!series || series->entries.empty())
            return nullptr;
        auto&  entries = series->entries;
        size_t i       = series->lookup_index;
        if(i != 0)
        {
            while(entries.at(i).first > time)
            {
                if(--i == 0)
                    break;
            }
        }
        for(; i < entries.size(); ++i)
        {
            if(entries[i].first == time)
            {
                series->lookup_index = i;
                return &entries[i].second;
            }
            if(entries[i].first > time)
            {
                series->lookup_index = i;
                return nullptr;
            }
        }
        return nullptr;
    }

    //========================================================================
    // [reader]
    //========================================================================

    // Reads a recording into the model, adding to what it holds. False only
    // when the file cannot be opened (the model is then unchanged). A file
    // whose packets would take more memory than a bound per byte of it is
    // refused by recording::RefusedRecording, naming the file and the kind of
    // packet; the model then keeps what was stored before the refusal. The
    // progress function (may be empty) gets percentages of the file read.
    // A stop flag (may be null), set from any thread, is looked at in every
    // stage of the read, waits for the storing threads included: once it is
    // set the open ends by recording::OpenStopped, the model keeping what was
    // stored, in time order. A progress function that throws stops it too.
    bool open(std::string path, std::function<void(double)> progress, const std::atomic<bool>* stop = nullptr);
#ifndef NORV_DATA_SIMULATION_BUILD
    // Reads packets from the stream's position to its end and closes it.
    bool stream_read(std::ifstream& stream, std::function<void(double)> progress);
#endif
    // The next packet's bytes into buffer (at least 261 bytes); consumed is
    // every byte taken, stray bytes before the packet included. False when
    // the stream ended before a whole packet.
    bool get_norv_packet_from_filestream(std::ifstream& stream, uint8_t* buffer, size_t& consumed);

    //========================================================================
    // [writer] norv_data_writer.cpp
    //========================================================================

    // Writes the model as plain data packets: the sensor group, GNSS
    // receivers 0 to 4, the two single GNSS series, the filter group. False
    // when the file cannot be opened or any write fails; a save, also an
    // appending one, replaces the file only once the new one is complete. The progress
    // function (may be empty) gets percentages of the time-base entries
    // written, never 100.
#ifndef NORV_DATA_SIMULATION_BUILD
    bool save(std::string path, std::function<void(double)> progress, bool append);
    // Writes all packets to the stream and closes it; false when a write or
    // the close failed.
    bool stream_write(std::ofstream& stream, std::function<void(double)> progress);
#else
    // Always truncates; the packets are those of the application's save.
    bool save(std::string path, std::function<void(double)> progress);
#endif
    // Adds one record to the packet being built (field 0 = the record's own
    // descriptor). When it does not fit, the packet is written out and the
    // record starts a continuation packet, led by the time-base record when
    // repeat_timestamp is set and one is given. Used by the writer only
    // (defined and instantiated in norv_data_writer.cpp).
    template<class T, class Stamp = norv::data_shared::GpsTimestamp>
    void write_norv_field_to_file(std::ofstream& stream, norv::PacketView& packet, const T& record,
                                  bool repeat_timestamp, const Stamp* timestamp, uint8_t field = 0);

    //========================================================================
    // [handlers] one valid packet each, in file order
    //========================================================================

    void handle_imu_packet(norv::PacketView packet);
    void handle_gnss_packet(GNSSID receiver, norv::PacketView packet);
    void handle_filter_packet(norv::PacketView packet);
    void handle_system_packet(norv::PacketView packet);
    void handle_aiding_packet(norv::PacketView packet);
    void handle_other_packet(norv::PacketView packet);

private:
    // `toSizeAtOpen`: the stream is read only as far as file_size reaches.
    bool   read_packets(std::ifstream& stream, const std::function<void(double)>& progress,
                        const std::atomic<bool>* stop = nullptr, bool toSizeAtOpen = false);
    double latest_sensor_time() const;
    double latest_filter_time() const;
    double latest_receiver_time(GNSSID receiver) const;
};
