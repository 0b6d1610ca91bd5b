// Packet handlers: one valid packet of a data set into entries of the model's
// series. Every handler walks the fields once, decodes the fields its group's
// table lists into per-packet slots, dates the packet from its timestamps and
// then stores the slots; the tables in norv_data_tables.h say which field
// goes where.
//
// Sections: [slots] [sensor] [system] [aiding] [other] [gnss] [filter]
#include "recording/norv_data.h"

#include <cmath>
#include <type_traits>

#include "recording/norv_data_time.h"

using recording::Role;

//============================================================================
// [slots]
//============================================================================

namespace {

// A record is decoded from a zeroed record; a payload shorter than the record
// fills it only as far as it goes.
template<class R>
R decode(const norv::FieldView& field)
{
    R                   record{};
    velmora::Serializer serializer(field.payload(), field.payloadLength());
    record.extract(serializer);
    return record;
}

// One field kind of one packet: the last occurrence wins. The value is
// only set by take(): a packet holds few of its group's fields, and clearing
// every slot for every packet cost more than decoding the fields held.
template<class T>
struct Slot
{
    static_assert(std::is_trivially_copyable_v<T> && std::is_trivially_destructible_v<T>);
    union
    {
        T value;
    };
    uint32_t seen = 0;

    Slot() {}

    void take(const norv::FieldView& field)
    {
        value = T{};
        velmora::Serializer serializer(field.payload(), field.payloadLength());
        value.extract(serializer);
        ++seen;
    }
    bool present() const { return seen != 0; }
    // False when a value held was not stored.
    bool storeInto(Timeseries<T>& series, double time) const { return !present() || series.add_entry(time, value); }
};

// A field kind that a packet may hold several times: every occurrence, in
// field order, in one list.
template<class R>
struct Slot<std::vector<R>>
{
    std::vector<R> value;
    uint32_t       seen = 0;

    void take(const norv::FieldView& field)
    {
        value.push_back(decode<R>(field));
        ++seen;
    }
    bool present() const { return seen != 0; }
    bool storeInto(Timeseries<std::vector<R>>& series, double time) const
    {
        return !present() || series.add_entry(time, value);
    }
};

// Decodes a listed field into its slot (the reader's NONE rows are passed over).
#define NORV_DATA_TAKE(member, Type, field, role, copied, order) \
    case field:                                                   \
        if(Role::role != Role::NONE)                              \
            member.take(fieldView);                               \
        break;
#define NORV_DATA_SLOTS(Name, TABLE)                        \
    struct Name                                             \
    {                                                       \
        TABLE(NORV_DATA_SLOT)                               \
        void take(const norv::FieldView& fieldView)         \
        {                                                   \
            switch(fieldView.fieldDescriptor())             \
            {                                               \
                TABLE(NORV_DATA_TAKE)                       \
                default: break;                             \
            }                                               \
        }                                                   \
    };
#define NORV_DATA_SLOT(member, Type, field, role, copied, order) Slot<Type> member;

NORV_DATA_SLOTS(SensorSlots, NORV_DATA_SENSOR_SERIES)
NORV_DATA_SLOTS(SystemSlots, NORV_DATA_SYSTEM_SERIES)
NORV_DATA_SLOTS(AidingSlots, NORV_DATA_AIDING_SERIES)
NORV_DATA_SLOTS(FilterSlots, NORV_DATA_FILTER_SERIES)

struct GnssSlots
{
#define NORV_DATA_GNSS_SLOT(member, Type, field, role, counter, copied, order) Slot<Type> member;
    NORV_DATA_GNSS_SERIES(NORV_DATA_GNSS_SLOT)
#undef NORV_DATA_GNSS_SLOT
};

// Stores a data slot under the packet time; lost tells whether any was not.
#define NORV_DATA_STORE(member, Type, field, role, copied, order) \
    if(Role::role == Role::DATA)                                   \
        lost |= !slots.member.storeInto(member, time);

template<class Visit>
void forEachField(const norv::PacketView& packet, Visit visit)
{
    for(const norv::FieldView& field : packet)
        visit(field);
}

// The packet holds this timestamp and its time is no finite number: nothing
// of the packet can be dated by it.
template<class T>
bool badTime(const Slot<T>& stamp)
{
    return stamp.present() && !std::isfinite(recording::gpsSeconds(stamp.value));
}

// Whether a packet time comes before the latest time of its group's
// timestamp series, read before the packet is stored.
template<class T>
bool before(const Timeseries<T>& series, double time)
{
    const auto* latest = series.latest();
    return latest && time < latest->first;
}

// A packet with a time of its own: its records not stored means its time
// was taken already; otherwise a time before the latest one went back.
void countOrder(NORV_Data& model, bool timed, bool lost, bool backward)
{
    if(!timed)
        return;
    if(lost)
        ++model.repeated_time_packet_count;
    else if(backward)
        ++model.backward_time_packet_count;
}

// One walk over the packet's fields into a group's slots.
template<class Slots>
Slots collect(const norv::PacketView& packet)
{
    Slots slots;
    forEachField(packet, [&](const norv::FieldView& field) { slots.take(field); });
    return slots;
}

} // namespace

//============================================================================
// [sensor] set 0x80
//============================================================================

void NORV_Data::handle_imu_packet(norv::PacketView packet)
{
    const SensorSlots slots = collect<SensorSlots>(packet);
    imu_timestamp_count += slots.sensor_gps_timestamp.seen;
    imu_shared_timestamp_count += slots.sensor_shared_gps_timestamp.seen;
    imu_reference_timestamp_count += slots.sensor_shared_reference_timestamp.seen;
    if(badTime(slots.sensor_gps_timestamp) || badTime(slots.sensor_shared_gps_timestamp))
    {
        ++invalid_time_packet_count;
        return;
    }

    const bool backward =
        slots.sensor_shared_gps_timestamp.present()
            ? before(sensor_shared_gps_timestamp, recording::gpsSeconds(slots.sensor_shared_gps_timestamp.value))
            : slots.sensor_gps_timestamp.present() &&
                  before(sensor_gps_timestamp, recording::gpsSeconds(slots.sensor_gps_timestamp.value));
    if(slots.sensor_gps_timestamp.present())
        sensor_gps_timestamp.add_entry(recording::gpsSeconds(slots.sensor_gps_timestamp.value),
                                       slots.sensor_gps_timestamp.value);
    double time = recording::UNKNOWN_TIME;
    if(slots.sensor_shared_gps_timestamp.present())
    {
        time = recording::gpsSeconds(slots.sensor_shared_gps_timestamp.value);
        sensor_shared_gps_timestamp.add_entry(time, slots.sensor_shared_gps_timestamp.value);
    }
    // Device time: kept in its own series, never the packet time.
    if(slots.sensor_shared_reference_timestamp.present())
        sensor_shared_reference_timestamp.add_entry(
            double(slots.sensor_shared_reference_timestamp.value.nanoseconds) * 1e-9,
            slots.sensor_shared_reference_timestamp.value);
    // Without a shared timestamp even the packet's own 0x12 time gives way to
    // the latest shared one, so all sensor data share one time base.
    if(!slots.sensor_shared_gps_timestamp.present())
        time = latest_sensor_time();
    bool lost = false;
    NORV_DATA_SENSOR_SERIES(NORV_DATA_STORE)
    const bool timed = slots.sensor_shared_gps_timestamp.present() || slots.sensor_gps_timestamp.present();
    countOrder(*this, timed, lost, backward);
    if(backward && !lost && slots.sensor_shared_gps_timestamp.present())
        sensor_late_times.push_back(time);
    if(lost && slots.sensor_shared_gps_timestamp.present())
        sensor_repeated_times.push_back(time);
    if(lost && !timed)
        ++imu_untimed_packet_count;
}

//============================================================================
// [system] set 0xA0
//============================================================================

void NORV_Data::handle_system_packet(norv::PacketView packet)
{
    const SystemSlots slots = collect<SystemSlots>(packet);
    system_shared_timestamp_count += slots.system_shared_gps_timestamp.seen;
    if(badTime(slots.system_shared_gps_timestamp))
    {
        ++invalid_time_packet_count;
        return;
    }
    double     time     = latest_sensor_time();
    const bool backward = slots.system_shared_gps_timestamp.present() &&
                          before(system_shared_gps_timestamp,
                                 recording::gpsSeconds(slots.system_shared_gps_timestamp.value));
    if(slots.system_shared_gps_timestamp.present())
    {
        time = recording::gpsSeconds(slots.system_shared_gps_timestamp.value);
        system_shared_gps_timestamp.add_entry(time, slots.system_shared_gps_timestamp.value);
    }
    bool lost = false;
    NORV_DATA_SYSTEM_SERIES(NORV_DATA_STORE)
    countOrder(*this, slots.system_shared_gps_timestamp.present(), lost, backward);
    if(lost && !slots.system_shared_gps_timestamp.present())
        ++system_untimed_packet_count;
}

//============================================================================
// [aiding] set 0x13: echoes of aiding commands and their ACK/NACK replies
//============================================================================

void NORV_Data::handle_aiding_packet(norv::PacketView packet)
{
    constexpr uint8_t ACK_NACK_FIELD = 0xF1;
    const AidingSlots slots = collect<AidingSlots>(packet);
    forEachField(packet, [&](const norv::FieldView& field) {
        if(field.fieldDescriptor() != ACK_NACK_FIELD || field.payloadLength() < 2)
            return;
        switch(field.payload()[1])
        {
            case 0: ++aiding_ack_count; break;
            case 1: ++aiding_unknown_command_nack_count; break;
            case 3: ++aiding_invalid_parameter_nack_count; break;
            case 4: ++aiding_command_failed_nack_count; break;
            case 5: ++aiding_device_error_nack_count; break;
            default: break; // 2 (checksum) and unknown codes count nowhere
        }
    });
    const double time = latest_sensor_time();
    bool         lost = false;
    NORV_DATA_AIDING_SERIES(NORV_DATA_STORE)
    if(lost)
        ++aiding_untimed_packet_count;
}

//============================================================================
// [other] whole command and reply packets
//============================================================================

void NORV_Data::handle_other_packet(norv::PacketView packet)
{
    constexpr double  TIME_STEP      = 0.0001;
    constexpr uint8_t ACK_NACK_FIELD = 0xF1;
    double            time           = latest_sensor_time();
    // Data sets without a handler of their own (0x95 among them) are kept
    // nowhere.
    if(packet.descriptorSet() >= 0x80)
        return;

    const norv::SizedPacketBuf<262> copy(packet);
    bool                            reply = false;
    forEachField(copy, [&](const norv::FieldView& field) { reply |= field.fieldDescriptor() == ACK_NACK_FIELD; });
    auto& series = reply ? other_command_response_packets : other_command_packets;
    ++(reply ? command_response_packet_count : command_packet_count);

    // Commands sent between two sensor packets share one time: each later
    // one moves on by a tenth of a millisecond, so none is dropped. Near the
    // largest double no later finite time may be free: such a packet keys
    // nothing, like one whose time is no number.
    if(!series.add_at_free_time(time, copy, TIME_STEP))
        ++invalid_time_packet_count;
}

//============================================================================
// [gnss] sets 0x81, 0x91 to 0x94
//============================================================================

namespace {

using GnssCounter = uint32_t (NORV_Data::*)[NORV_DATA_GNSS_RECEIVERS];

// Fields without a counter of their own name nullptr in the table.
void countField(NORV_Data&, std::nullptr_t, int) {}
void countField(NORV_Data& model, GnssCounter counter, int receiver) { ++(model.*counter)[receiver]; }

} // namespace

void NORV_Data::handle_gnss_packet(GNSSID receiver, norv::PacketView packet)
{
    const int r = receiver;
    GnssSlots slots;
    bool      badOwnTime = false; // a record's own time was no finite number

    // Records of one epoch share an entry while their own time matches the
    // series' last entry.
    auto groupByTime = [&](auto& series, auto record) {
        using Record = decltype(record);
        if constexpr(std::is_same_v<Record, norv::data_gnss::SatelliteStatus>)
        {
            // Week fill from the latest receiver timestamp read before this packet.
            if(record.week_number == 0)
            {
                if(const auto* latest = gnss_shared_gps_timestamp[r].latest())
                    record.week_number = latest->second.week_number;
                else if(const auto* own = gnss_gps_time[r].latest())
                    record.week_number = own->second.week_number;
            }
        }
        const double epoch = recording::gpsSeconds(record.week_number, record.time_of_week);
        double       time  = epoch;
        if constexpr(std::is_same_v<Record, norv::data_gnss::Raw>)
            time = recording::ownTime(record);
        if(!std::isfinite(time))
        {
            badOwnTime = true;
            return;
        }
        auto* latest = series.latest();
        if(latest && latest->first == epoch)
            latest->second.push_back(record);
        else if(!series.add_entry(time, {record}))
            return;
        grouped_record_bytes[0] += sizeof(Record);
    };
    // Ephemerides of one epoch: the record with index 1 opens a group under
    // the receiver's latest time, later ones join the last group.
    auto groupByIndex = [&](auto& series, auto record) {
        if(series.entries.empty() || record.index == 1)
        {
            if(!series.add_entry(latest_receiver_time(receiver), {record}))
                return;
        }
        else
            series.latest()->second.push_back(record);
        grouped_record_bytes[1] += sizeof(record);
    };
    auto ownTime = [&](auto& series, auto record) {
        const double time = recording::ownTime(record);
        if(std::isfinite(time))
            series.add_entry(time, record);
        else
            badOwnTime = true;
    };

    forEachField(packet, [&](const norv::FieldView& fieldView) {
        switch(fieldView.fieldDescriptor())
        {
#define NORV_DATA_GNSS_ON_TIME(member, Type) slots.member.take(fieldView);
#define NORV_DATA_GNSS_ON_DATA(member, Type) slots.member.take(fieldView);
#define NORV_DATA_GNSS_ON_OWN(member, Type) ownTime(member[r], decode<Type>(fieldView));
#define NORV_DATA_GNSS_ON_BY_TIME(member, Type) groupByTime(member[r], decode<Type::value_type>(fieldView));
#define NORV_DATA_GNSS_ON_BY_INDEX(member, Type) groupByIndex(member[r], decode<Type::value_type>(fieldView));
#define NORV_DATA_GNSS_TAKE(member, Type, field, role, counter, copied, order) \
    case field:                                                                 \
        countField(*this, counter, r);                                          \
        NORV_DATA_GNSS_ON_##role(member, Type) break;
#define NORV_DATA_GNSS_SINGLE_TAKE(member, Type, field, role, copied, order) \
    case field:                                                               \
        ownTime(member, decode<Type>(fieldView));                             \
        break;
            NORV_DATA_GNSS_SERIES(NORV_DATA_GNSS_TAKE)
            NORV_DATA_GNSS_SINGLE_SERIES(NORV_DATA_GNSS_SINGLE_TAKE)
#undef NORV_DATA_GNSS_SINGLE_TAKE
#undef NORV_DATA_GNSS_TAKE
#undef NORV_DATA_GNSS_ON_TIME
#undef NORV_DATA_GNSS_ON_DATA
#undef NORV_DATA_GNSS_ON_OWN
#undef NORV_DATA_GNSS_ON_BY_TIME
#undef NORV_DATA_GNSS_ON_BY_INDEX
            default:
                ++gnss_unknown_field_count[r];
                break;
        }
    });

    // No fallback to an earlier packet: a GNSS packet without a timestamp
    // of its own is dated unknown.
    const bool shared = slots.gnss_shared_gps_timestamp.present();
    const bool own    = !shared && slots.gnss_gps_time.present();
    double     time   = recording::UNKNOWN_TIME;
    if(shared)
        time = recording::gpsSeconds(slots.gnss_shared_gps_timestamp.value);
    else if(own)
        time = recording::gpsSeconds(slots.gnss_gps_time.value);
    if(badOwnTime || !std::isfinite(time))
        ++invalid_time_packet_count;
    if(!std::isfinite(time))
        return;
    const bool backward = shared ? before(gnss_shared_gps_timestamp[r], time) : own && before(gnss_gps_time[r], time);
    if(shared)
        gnss_shared_gps_timestamp[r].add_entry(time, slots.gnss_shared_gps_timestamp.value);
    else if(own)
        gnss_gps_time[r].add_entry(time, slots.gnss_gps_time.value);
    bool lost = false;
#define NORV_DATA_GNSS_STORE(member, Type, field, role, counter, copied, order) \
    if(Role::role == Role::DATA)                                                 \
        lost |= !slots.member.storeInto(member[r], time);
    NORV_DATA_GNSS_SERIES(NORV_DATA_GNSS_STORE)
#undef NORV_DATA_GNSS_STORE
    countOrder(*this, shared || own, lost, backward);
    if(backward && !lost)
        gnss_late_times[r].push_back(time);
    if(lost && (shared || own))
        gnss_repeated_times[r].push_back(time);
    if(lost && !shared && !own)
        ++gnss_untimed_packet_count[r];
}

//============================================================================
// [filter] set 0x82
//============================================================================

void NORV_Data::handle_filter_packet(norv::PacketView packet)
{
    const FilterSlots slots = collect<FilterSlots>(packet);
    filter_timestamp_count += slots.filter_timestamp.seen;
    filter_shared_timestamp_count += slots.filter_shared_gps_timestamp.seen;
    if(badTime(slots.filter_timestamp) || badTime(slots.filter_shared_gps_timestamp))
    {
        ++invalid_time_packet_count;
        return;
    }

    const bool backward =
        slots.filter_shared_gps_timestamp.present()
            ? before(filter_shared_gps_timestamp, recording::gpsSeconds(slots.filter_shared_gps_timestamp.value))
            : slots.filter_timestamp.present() &&
                  before(filter_timestamp, recording::gpsSeconds(slots.filter_timestamp.value));
    if(slots.filter_timestamp.present())
        filter_timestamp.add_entry(recording::gpsSeconds(slots.filter_timestamp.value), slots.filter_timestamp.value);
    double time;
    if(slots.filter_shared_gps_timestamp.present())
    {
        time = recording::gpsSeconds(slots.filter_shared_gps_timestamp.value);
        filter_shared_gps_timestamp.add_entry(time, slots.filter_shared_gps_timestamp.value);
    }
    else
        time = latest_filter_time();
    bool lost = false;
    NORV_DATA_FILTER_SERIES(NORV_DATA_STORE)
    countOrder(*this, slots.filter_shared_gps_timestamp.present() || slots.filter_timestamp.present(), lost, backward);
    if(lost && !slots.filter_shared_gps_timestamp.present() && !slots.filter_timestamp.present())
        ++filter_untimed_packet_count;
}
