/*
 * Replays a recorded run from disk into the rings of `store`. Construction opens the recording
 * through the data model for its four streams, scans the raw file once more for places where time
 * goes back, and opens the order log and settings file beside it. Each stream_update then moves at
 * most one record per stream: normally the sensor's next time is the clock the other streams are
 * held against, while a followed order log names the streams that take a turn. An ordered replay
 * ends by checking its counts against the log's trailer. A source that cannot be used drops its
 * recording, which keeps ready() false.
 */
#include "antcal/ant_lever_cal_internal_post.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <limits>
#include <memory>

#include "app/application_log.h"
#include "protocol/data_shared.h"
#include "protocol/generated/set_numbers.h"
#include "protocol/norv_packet.h"
#include "protocol/norv_parser.h"
#include "protocol/norv_user_file.h"
#include "protocol/serialization.h"
#include "recording/norv_data_time.h"

namespace AntCal {

namespace {

// Twenty-four doubles of eight bytes: the block that get_settings copies whole into `config`. The
// two sizes have to change together.
constexpr std::streamoff CONFIG_FILE_SIZE = 192;

// The times, in file order, after which a stream's time went back (each
// the latest time before its jump), ascending: the sensor's
// (set 0x80) and each receiver's (0x81 and 0x91, 0x92). The model files
// every sample by its time, so a jump shows only in the file.
class TimeJumps
{
public:
    // STREAMS is the count and sizes the track array, so it has to stay last.
    enum Stream { SENSOR, GNSS1, GNSS2, STREAMS };

    // Walks the file in its own order and passes over the first `skip` bytes. A file that cannot
    // be opened or positioned leaves the tracks empty, which reads as no jumps and no repeats.
    void find(const char* path, uint64_t skip)
    {
        // The recording the user chose: opened without waiting on a FIFO.
        std::unique_ptr<FILE, int (*)(FILE*)> file(norv::C::norv_user_file_fopen(path, nullptr), &std::fclose);
        // One parser serves all the blocks, as a packet can begin in one block and end in the
        // next.
        norv::Parser parser;
        parser.setCallback<TimeJumps, &TimeJumps::take>(*this);
        if(file && std::fseek(file.get(), long(skip), SEEK_SET) == 0)
        {
            std::vector<uint8_t> block(1 << 20);
            size_t               got;
            while((got = std::fread(block.data(), 1, block.size(), file.get())) > 0)
                parser.parse(block.data(), got, 0);
        }
        // Flushing comes before the sort because it may still hand packets to take(). The sort is
        // what the constructor's binary search and the replay's forward-moving jump indexes rely
        // on; a clock that goes back more than once need not give ascending jumps by itself. The
        // spans stay in file order, since they are searched from end to end.
        parser.flush();
        for(auto& s : streams)
            std::sort(s.jumps.begin(), s.jumps.end());
    }
    // Hands out the list itself, not a copy: the constructor moves the sensor's list away, after
    // which it must not be read here again.
    std::vector<double>& jumps(Stream s) { return streams[s].jumps; }
    uint64_t             repeats(Stream s) const { return streams[s].repeats; }
    // Per jump: the time it went back to and the latest before it, the span
    // in which the model files the later samples among the earlier ones.
    std::vector<std::pair<double, double>>& spans(Stream s) { return streams[s].spans; }

private:
    // Scan state of one stream. `latest` is the highest time seen so far and does not drop when
    // the clock does; `back` is true while packets have not yet passed it again.
    struct Track
    {
        std::vector<double> jumps;
        std::vector<std::pair<double, double>> spans;
        uint64_t            repeats = 0;
        // Minus infinity makes the first finite time count as new, so the first packet cannot
        // register as a jump.
        double              latest = -std::numeric_limits<double>::infinity();
        bool                back   = false;
        // The fields of the latest time: descriptor and payload.
        std::vector<std::pair<uint8_t, std::vector<uint8_t>>> fields;

        enum Match { NEW, SAME, OTHER };
        // Against the latest time's field of that descriptor; a new one is kept.
        Match compare(const norv::FieldView& field)
        {
            // Equal means the same length and the same bytes. The first payload kept for a
            // descriptor is the reference, and a differing one does not replace it.
            const uint8_t* p = field.payload();
            const size_t   n = field.payloadLength();
            for(const auto& [descriptor, payload] : fields)
                if(descriptor == field.fieldDescriptor())
                    return payload.size() == n && std::equal(payload.begin(), payload.end(), p) ? SAME : OTHER;
            // The bytes are copied because they are compared with packets that arrive later, after
            // this one has been handled.
            fields.emplace_back(field.fieldDescriptor(), std::vector<uint8_t>(p, p + n));
            return NEW;
        }
    };

    void take(const norv::PacketView& packet, uint64_t)
    {
        const uint8_t set = packet.descriptorSet();
        using namespace norv::sets;
        // Two descriptor sets feed the GNSS1 track, so their times are judged as one sequence. A
        // packet of a set not named here is ignored.
        const int s = set == DATA_SENSOR                     ? SENSOR
                    : set == DATA_GNSS || set == DATA_GNSS1 ? GNSS1
                    : set == DATA_GNSS2                      ? GNSS2
                                                             : -1;
        if(s < 0)
            return;
        Track& track = streams[s];
        bool   stamped = false;
        double time    = 0.0;
        for(const norv::FieldView& field : packet)
        {
            // Only the timestamp field is decoded here. Should a packet hold several, the last one
            // decides.
            if(field.fieldDescriptor() != 0xD3)
                continue;
            norv::data_shared::GpsTimestamp stamp{};
            velmora::Serializer             serializer(field.payload(), field.payloadLength());
            stamp.extract(serializer);
            time    = recording::gpsSeconds(stamp);
            stamped = std::isfinite(time);
        }
        // A packet without a finite time cannot be placed in the sequence, so it changes nothing
        // in the track.
        if(!stamped)
            return;
        // The `back` test matters when a rerun climbs up to the latest time again: that packet
        // belongs to the jump already recorded and must not be compared as a repeat.
        if(time == track.latest && !track.back)
        {
            // The time stands: the same data again is a packet recorded
            // twice (the model keeps one, nothing is filed out of place and
            // the run goes on; it is counted); other data in a field the
            // time already had is the clock stepping back by exactly one
            // interval, which stays as a jump does. A field the time did not
            // have yet belongs to the same epoch.
            bool same = false, other = false;
            // The loop runs to the end even after a match, because compare() also stores the
            // fields this time did not have yet; a later packet with the same time is then checked
            // against them too.
            for(const norv::FieldView& field : packet)
                if(field.fieldDescriptor() != 0xD3)
                    switch(track.compare(field))
                    {
                    case Track::SAME: same = true; break;
                    case Track::OTHER: other = true; break;
                    case Track::NEW: break;
                    }
            // One differing field outweighs any number of equal ones. The span stored here starts
            // and ends at the same time, so it covers only epochs at exactly that time.
            if(other)
            {
                track.jumps.push_back(track.latest);
                track.spans.emplace_back(time, track.latest);
                track.back = true;
            }
            else if(same)
                track.repeats += 1;
            return;
        }
        // One jump per run of earlier times.
        if(time < track.latest && !track.back)
        {
            track.jumps.push_back(track.latest);
            track.spans.emplace_back(time, track.latest);
        }
        // For times 10.0, 10.1, 10.2, 10.0, 10.1, 10.2, 10.3 the second 10.0 stores the jump 10.2
        // and the span 10.0 to 10.2. The following 10.1 and 10.2 are not above the latest time, so
        // `back` stays true and they add nothing. 10.3 clears it, and a further step back would
        // count as a new jump.
        track.back = time <= track.latest;
        if(time > track.latest)
        {
            // A new latest time starts with an empty field list filled from this packet, so
            // compare() sees data of one time only.
            track.latest = time;
            track.fields.clear();
            for(const norv::FieldView& field : packet)
                if(field.fieldDescriptor() != 0xD3)
                    track.compare(field);
        }
    }

    Track streams[STREAMS];
};

} // namespace

// Leaves either a replayable source or one with `source_error` set and no recording; failures of
// the file itself are reported that way instead of being thrown to the caller.
AntLeverCal_Internal_Post::AntLeverCal_Internal_Post(AntLeverCal_Internal_Settings* s) : AntLeverCal_Internal(s)
{
    if(!constructed())
        return;
    const char* path = s ? static_cast<const char*>(s->source) : nullptr;
    recording.reset(new NORV_Data());
    bool opened = false;
    try
    {
        // A null path short-circuits to "not opened". An exception from the model is logged and
        // then takes the same exit as a plain failure.
        opened = path && recording->open(path, {});
    }
    catch(const std::exception& error)
    {
        Application::logError("Calibration: cannot read \"%s\": %s", path, error.what());
        opened = false;
    }
    const std::string name = path ? std::filesystem::path(path).filename().string() : std::string();
    if(!opened)
    {
        source_error = "STREAM ERROR: \"" + name + "\" cannot be read as a recording.";
        destroy();
        return;
    }
    TimeJumps jumps;
    // Has to follow the successful open, as the number of bytes to skip is taken from the
    // recording.
    jumps.find(path, recording->config_size);
    sensor_time_jumps = std::move(jumps.jumps(TimeJumps::SENSOR));
    sensor_jump_spans = std::move(jumps.spans(TimeJumps::SENSOR));
    repeated_sensor_count += jumps.repeats(TimeJumps::SENSOR);
    repeated_gnss_count[0] += jumps.repeats(TimeJumps::GNSS1);
    repeated_gnss_count[1] += jumps.repeats(TimeJumps::GNSS2);
    // A receiver time that jumps with the sensor's is the device's clock:
    // the sensor's jump names it.
    for(int r = 0; r < 2; ++r)
        for(double g : jumps.jumps(r == 0 ? TimeJumps::GNSS1 : TimeJumps::GNSS2))
        {
            // Finds the first sensor jump no earlier than one second before the receiver's, then
            // checks that it is no more than one second after. With g = 100.4, a sensor jump at
            // 100.0 lies within 99.4 to 101.4 and the receiver's is dropped; with the nearest at
            // 102.0 the receiver's is kept as its own. The search needs the sorted sensor list
            // that was moved in above.
            const auto near = std::lower_bound(sensor_time_jumps.begin(), sensor_time_jumps.end(), g - 1.0);
            if(near == sensor_time_jumps.end() || *near > g + 1.0)
                gnss_time_jumps[r].push_back(g);
        }
    double     start = 0.0, unused = 0.0;
    // Only the sensor's start time is kept; the other streams write theirs to `unused`, because
    // the replay clock begins with the sensor.
    const bool sensor_ok = ekf_stream_sensor_init(sensor_stream, *recording, start);
    const bool gnss1_ok  = ekf_stream_gnss_init(gnss1_stream, *recording, unused, GNSS_ID_0);
    const bool gnss2_ok  = ekf_stream_gnss_init(gnss2_stream, *recording, unused, GNSS_ID_1);
    const bool filter_ok = ekf_stream_filter_init(filter_stream, *recording, unused);
    sensor_active = sensor_ok && ekf_stream_common_get_time_next(sensor_stream.common, sensor_next);
    gnss1_active  = gnss1_ok && ekf_stream_common_get_time_next(gnss1_stream.common, gnss1_next);
    gnss2_active  = gnss2_ok && ekf_stream_common_get_time_next(gnss2_stream.common, gnss2_next);
    filter_active = filter_ok && ekf_stream_common_get_time_next(filter_stream.common, filter_next);
    // The replay as a whole is alive only if the sensor has a first time, whatever the other
    // streams hold.
    active        = sensor_active;
    time_now      = sensor_active ? sensor_next : start;
    // One receiver is enough, while the sensor and filter streams are both required.
    const bool usable = sensor_ok && (gnss1_ok || gnss2_ok) && filter_ok;

    // The companion files carry the recording's full name plus a suffix, so "run.bin" goes with
    // "run.bin.txt" and "run.bin.cfg". Building the string from `path` is valid here because a
    // null path has already returned. Either file may be absent; the later code asks is_open().
    const std::string base = path;
    norv::openUserFile(order_log, base + ".txt");
    order_log_name = name + ".txt";
    settings_path = base + ".cfg";
    norv::openUserFile(settings_file, settings_path);
    if(!usable)
    {
        // Named, so that a user knows what the recording lacks.
        std::string missing;
        // Joins the lacking parts into one phrase: without sensor and filter data it reads "no
        // sensor data and no filter output".
        auto        lack = [&](bool ok, const char* what) {
            if(!ok)
                missing += std::string(missing.empty() ? "no " : " and no ") + what;
        };
        lack(sensor_ok, "sensor data");
        lack(gnss1_ok || gnss2_ok, "GNSS data");
        lack(filter_ok, "filter output");
        Application::logError("Calibration: \"%s\" holds %s (a calibration needs sensor, GNSS and filter data)",
                              path, missing.c_str());
        source_error = "STREAM ERROR: \"" + name + "\" holds " + missing + ".";
        destroy();
    }
}

AntLeverCal_Internal_Post::~AntLeverCal_Internal_Post()
{
    destroy();
}

// Can run more than once: the constructor calls it on failure and the destructor calls it again,
// when the reset and the is_open() checks find nothing left to do.
void AntLeverCal_Internal_Post::destroy()
{
    recording.reset();
    if(order_log.is_open())
        order_log.close();
    if(settings_file.is_open())
        settings_file.close();
}

bool AntLeverCal_Internal_Post::ready()
{
    return AntLeverCal_Internal::ready() && recording != nullptr;
}

// Takes the configuration from the file beside the recording if the settings ask for it and the
// file is open; otherwise, or when the file does not fit, the base class supplies it. The file is
// closed on each path that examines it, so it is read at most once.
bool AntLeverCal_Internal_Post::get_settings()
{
    if(!settings->config_from_recording || !settings_file.is_open())
        return AntLeverCal_Internal::get_settings();
    settings_file.seekg(0, std::ios::end);
    const std::streamoff size = settings_file.tellg();
    settings_file.seekg(0, std::ios::beg);
    // A failed size query gives -1, which also lands here.
    if(size != CONFIG_FILE_SIZE)
    {
        // Not one of ours: the block's own configuration holds.
        Application::logWarning("Calibration: \"%s\" is %lld bytes, not %lld; ignored", settings_path.c_str(),
                                static_cast<long long>(size), static_cast<long long>(CONFIG_FILE_SIZE));
        settings_file.close();
        return AntLeverCal_Internal::get_settings();
    }
    // Read into a local buffer first, so that a short read leaves `config` as it was.
    double values[24];
    settings_file.read(reinterpret_cast<char*>(values), sizeof values);
    const bool read = settings_file.gcount() == CONFIG_FILE_SIZE;
    settings_file.close();
    if(!read)
    {
        Application::logWarning("Calibration: cannot read \"%s\"; ignored", settings_path.c_str());
        return AntLeverCal_Internal::get_settings();
    }
    std::memcpy(config, values, sizeof values);
    return true;
}

bool AntLeverCal_Internal_Post::stream_active()
{
    return active && (sensor_active || gnss1_active || gnss2_active || filter_active);
}

bool AntLeverCal_Internal_Post::stream_buffer_cal_start()
{
    // From here on a replay with an order log delivers no more filter records, even where the log
    // names the filter. The stream also no longer counts in stream_active(), so the run can end
    // without it being exhausted.
    if(order_log.is_open())
        filter_active = false;
    return true;
}

bool AntLeverCal_Internal_Post::stream_update()
{
    // Returning false means there was nothing left to replay. The call that ends the replay still
    // returns true, and the next one stops here.
    if(!stream_active())
        return false;
    bool   follow  = false;
    // Indexes 0 to 3 mean sensor, GNSS1, GNSS2 and filter in `offer`, in `host` and in the log
    // header's bits alike. Without a followed log every stream is offered a turn.
    bool   offer[4] = {true, true, true, true};
    double host[4]  = {0, 0, 0, 0};
    if(order_log.is_open())
    {
        follow          = settings->replay_order != 0;
        uint16_t header = 0;
        double   times[4] = {0, 0, 0, 0};
        char     bytes[34] = {};
        // A log record is 34 bytes: a two-byte header, then room for four doubles. The fields are
        // copied out with memcpy because the doubles start at offset 2, which is not aligned for
        // them.
        order_log.read(bytes, sizeof bytes);
        const bool whole = order_log.gcount() == std::streamsize(sizeof bytes);
        std::memcpy(&header, bytes, 2);
        std::memcpy(times, bytes + 2, 32);
        log_records += 1;
        // The low four header bits mark the streams in the record, and their number says how many
        // of the times are in use.
        int present = 0;
        for(int k = 0; k < 4; ++k)
            present += (header >> k) & 1;
        // A host time is seconds on the host's clock: one that is not a
        // number, negative or beyond any clock is refused with the log's
        // name rather than carried into the records and their counters.
        for(int i = 0; i < (whole ? present : 0); ++i)
            if(!antcal_host_time_usable(times[i]))
            {
                char text[64];
                std::snprintf(text, sizeof text, "%g", times[i]);
                Application::logError("Calibration: \"%s\" record %llu holds the host time %s; replay stopped",
                                      order_log_name.c_str(), static_cast<unsigned long long>(log_records), text);
                source_error = "STREAM ERROR: \"" + order_log_name + "\" holds a host time of " + text +
                               ", not a time.";
                active = false;
                return true;
            }
        // From bit 8 on, two-bit codes say which stream each time belongs to. Header 0x0205 has
        // bits 0 and 2 set, so two times count: the first code is 2 and the second 0, which puts
        // times[0] in host[2] and times[1] in host[0].
        host[(header >> 8) & 3] = times[0];
        for(int i = 1; i < present; ++i)
            host[(header >> (8 + 2 * i)) & 3] = times[i];
        if(follow)
        {
            for(int k = 0; k < 4; ++k)
                offer[k] = ((header >> k) & 1) != 0;
            // A short or foreign log names no stream: the replay ends here
            // rather than reading on forever.
            if(!whole || present == 0)
            {
                Application::logWarning("Calibration: the order log ended before the recording; replay stopped");
                active = false;
                end_ordered_replay();
                return true;
            }
        }
        if(!whole)
            order_log.clear(); // unordered replay just keeps the zero host times
    }
    // The sensor goes first because, without a followed log, update_sensor moves `time_now` on and
    // the three streams below are asked for data against that new time.
    if(sensor_active && offer[0])
        update_sensor(follow, host[0]);
    if(gnss1_active && offer[1])
        update_gnss(gnss1_stream, 1, follow, host[1]);
    if(gnss2_active && offer[2])
        update_gnss(gnss2_stream, 2, follow, host[2]);
    if(filter_active && offer[3])
        update_filter(follow, host[3]);
    // The trailer is checked only when a followed replay has just used up its last stream.
    if(!follow || stream_active())
        return true;
    end_ordered_replay();
    return true;
}

void AntLeverCal_Internal_Post::end_ordered_replay()
{
    // The trailer is one marker byte, then five 64-bit counts: log records, sensor, GNSS1, GNSS2
    // and filter. The marker starts as 0xFF so that a missing one counts as wrong.
    uint8_t  marker    = 0xFF;
    uint64_t counts[5] = {};
    if(order_log.is_open())
    {
        // An earlier read may have hit the end of the file, and a stream in a failed state would
        // refuse the reads below.
        order_log.clear();
        char byte = 0;
        if(order_log.read(&byte, 1))
            marker = uint8_t(byte);
        order_log.read(reinterpret_cast<char*>(counts), sizeof counts);
        if(order_log.gcount() != std::streamsize(sizeof counts))
            std::memset(counts, 0, sizeof counts);
    }
    // Zero means that marker and counts all agree; otherwise each bit names one mismatch, so 8
    // alone is a differing GNSS1 count. A trailer cut short was zeroed above, and as at least one
    // log record has been read by now, it shows as 0x02 at the least.
    checksum = (marker != 0 ? 0x01 : 0) | (counts[0] != log_records ? 0x02 : 0) |
               (counts[1] != post_sensor_count ? 0x04 : 0) | (counts[2] != post_gnss1_count ? 0x08 : 0) |
               (counts[3] != post_gnss2_count ? 0x10 : 0) | (counts[4] != post_filter_count ? 0x20 : 0);
    console_print_debug("\nAntLeverCal ordered mode checksum = %d\n", checksum);
}

void AntLeverCal_Internal_Post::update_sensor(bool follow, double host)
{
    // When following the log, the stream is asked at its own next time, since the log has already
    // decided that it is due. Otherwise the replay clock decides. A refusal leaves the cursor,
    // ring and counts untouched.
    ekf_stream_data_sensor_t data;
    if(!ekf_stream_sensor_get_data(sensor_stream, data, follow ? sensor_next : time_now))
        return;
    // `written` counts up without wrapping and the mask turns it into a slot, so new records
    // overwrite the oldest ones.
    AntCalDeviceSensor& r = store.sensor_devices[store.written[0] & DataStore::SENSOR_MASK];
    store.written[0] += 1;
    // The cursor has to be read before the stream is advanced below, as it indexes the timestamp
    // and both data lists of this one sample.
    const uint64_t n = sensor_stream.common.cursor;
    r.gps_timestamp  = sensor_stream.common.timestamps->entries[n].second;
    r.delta_velocity = sensor_stream.delta_velocity->entries[n].second.delta_velocity;
    r.delta_theta    = sensor_stream.delta_theta->entries[n].second.delta_theta;
    r.delta_velocity_valid = r.delta_theta_valid = 1;
    r.time_gps                                   = calc_gps_time(r.gps_timestamp);
    // The index skips the jumps the replay has passed, then flags the sample sitting exactly on
    // one. With jumps 10.2 and 20.5, the sample at 10.2 is flagged; at 10.3 the index moves to
    // 20.5 and the flag is off. The test is exact equality, so jump times and keys must come from
    // the same conversion of the timestamp.
    const double key                             = sensor_stream.common.timestamps->entries[n].first;
    while(next_time_jump < sensor_time_jumps.size() && sensor_time_jumps[next_time_jump] < key)
        ++next_time_jump;
    r.time_back_after = next_time_jump < sensor_time_jumps.size() && sensor_time_jumps[next_time_jump] == key;
    r.time_host = r.time_packet = host;
    r.flags                     = AntCalDeviceSensor::COMPLETE;
    if(!ekf_stream_common_advance(sensor_stream.common))
        sensor_active = false;
    // Without a followed log the end of the sensor data ends the whole replay, because nothing
    // else moves the clock. With one, the other streams may still have turns left.
    const bool more = ekf_stream_common_get_time_next(sensor_stream.common, sensor_next);
    if(follow || more)
        time_now = sensor_next;
    else
        active = false;
    post_sensor_count += 1;
}

void AntLeverCal_Internal_Post::update_gnss(ekf_stream_gnss_t& s, int code, bool follow, double host)
{
    // `code` is 1 or 2. It indexes `written` directly, while the per-receiver jump arrays start at
    // zero and take code - 1.
    double&                 next = code == 1 ? gnss1_next : gnss2_next;
    ekf_stream_data_gnss_t  data;
    if(!ekf_stream_gnss_get_data(s, data, follow ? next : time_now))
        return;
    AntCalDeviceGNSS* ring = code == 1 ? store.gnss1_devices : store.gnss2_devices;
    AntCalDeviceGNSS& r    = ring[store.written[code] & DataStore::GNSS_MASK];
    store.written[code] += 1;
    const uint64_t n = s.common.cursor;
    r.gps_timestamp  = s.common.timestamps->entries[n].second;
    r.pos_ecef       = s.pos_ecef->entries[n].second;
    r.vel_ecef       = s.vel_ecef->entries[n].second;
    r.pos_llh        = s.pos_llh->entries[n].second;
    r.vel_ned        = s.vel_ned->entries[n].second;
    // Fix information is the one list a receiver stream may lack; the others are dereferenced
    // without a check.
    if(s.fix_info)
        r.fix_info = s.fix_info->entries[n].second;
    r.time_gps  = calc_gps_time(r.gps_timestamp);
    r.time_host = r.time_packet = host;
    r.flags                     = AntCalDeviceGNSS::COMPLETE;
    // The receiver's next time in the file is earlier or the same: the
    // model has filed the epochs after it among those before.
    const std::vector<double>& jumps = gnss_time_jumps[code - 1];
    size_t&                    next_jump = next_gnss_time_jump[code - 1];
    // Works like the sensor's jump index, but sets a pending mark instead of a field in the
    // record. Both marks set below are only raised here, not cleared. The span test includes both
    // ends: with a span from 10.0 to 10.2, epochs at 10.0, 10.1 and 10.2 all raise the device
    // mark.
    const double               key       = s.common.timestamps->entries[n].first;
    while(next_jump < jumps.size() && jumps[next_jump] < key)
        ++next_jump;
    if(next_jump < jumps.size() && jumps[next_jump] == key)
        gnss_jump_pending[code - 1] = true;
    // An epoch the device's own jump back filed out of place: its intervals
    // are the device time's fault, not the receiver's.
    for(const auto& [from, to] : sensor_jump_spans)
        if(from <= key && key <= to)
            device_jump_pending = true;
    // A receiver that runs out stops only its own turns; `active` and the replay clock are left
    // alone.
    bool& streamActive          = code == 1 ? gnss1_active : gnss2_active;
    if(!ekf_stream_common_advance(s.common))
        streamActive = false;
    ekf_stream_common_get_time_next(s.common, next);
    (code == 1 ? post_gnss1_count : post_gnss2_count) += 1;
}

void AntLeverCal_Internal_Post::update_filter(bool follow, double host)
{
    ekf_stream_data_filter_t data;
    if(!ekf_stream_filter_get_data(filter_stream, data, follow ? filter_next : time_now))
        return;
    AntCalDeviceFilter& r = store.filter_devices[store.written[3] & DataStore::FILTER_MASK];
    store.written[3] += 1;
    // The fill has to come before the time is computed, as calc_gps_time reads the timestamp it
    // puts into the slot, and before the advance, which moves the cursor it is given.
    ekf_stream_filter_fill(filter_stream, filter_stream.common.cursor, r);
    r.time_gps  = calc_gps_time(r.gps_timestamp);
    r.time_host = r.time_packet = host;
    r.flags                     = AntCalDeviceFilter::COMPLETE;
    if(!ekf_stream_common_advance(filter_stream.common))
        filter_active = false;
    ekf_stream_common_get_time_next(filter_stream.common, filter_next);
    post_filter_count += 1;
}

} // namespace AntCal
