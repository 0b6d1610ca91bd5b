// Decode rate of data fields into typed records: a mixed stream of sensor
// (0x80), filter (0x82) and GNSS (0x81) packets as a device streams them,
// every field walked out of its packet and extracted into its record through
// a table of decoders indexed by set and field descriptor, as the data path
// does. Target: at least 10 M fields/s on one core.
#include <benchmark/benchmark.h>

#include <array>
#include <cstring>
#include <random>
#include <vector>

#include "protocol/data_filter.h"
#include "protocol/data_gnss.h"
#include "protocol/data_sensor.h"
#include "protocol/data_shared.h"
#include "protocol/norv_field.h"
#include "protocol/norv_packet.h"

namespace {

using namespace norv;

using Decoder = bool (*)(const FieldView&);

// Each instantiation has the same plain signature, so decoders of unrelated record types can share
// one table of function pointers. The result is extract's own verdict on the field.
template<class T>
bool decodeInto(const FieldView& field)
{
    T record{};
    const bool ok = field.extract(record);
    // The record is never read afterwards, so without this the compiler could drop the stores that
    // the benchmark is meant to time.
    benchmark::DoNotOptimize(record);
    return ok;
}

// [0] sensor, [1] GNSS, [2] filter; shared fields from any of them.
struct DecoderTable
{
    // Value-initialised, so a slot that nothing registers stays null; BM_DataDecode relies on that
    // to recognise a field without a decoder.
    std::array<std::array<Decoder, 256>, 3> sets{};

    template<class T>
    void add(int group)
    {
        // The group is taken on trust from the caller and must agree with what find() returns for
        // T's descriptor set. A second type with the same field descriptor in one group replaces
        // the first.
        sets[group][T::FIELD_DESCRIPTOR] = &decodeInto<T>;
    }

    DecoderTable()
    {
        add<data_sensor::ScaledAccel>(0), add<data_sensor::ScaledGyro>(0), add<data_sensor::ScaledMag>(0);
        add<data_sensor::DeltaTheta>(0), add<data_sensor::DeltaVelocity>(0), add<data_sensor::CompQuaternion>(0);
        add<data_sensor::GpsTimestamp>(0);
        add<data_gnss::PosLlh>(1), add<data_gnss::VelNed>(1), add<data_gnss::GpsTime>(1), add<data_gnss::FixInfo>(1);
        add<data_gnss::Dop>(1), add<data_gnss::UtcTime>(1);
        add<data_filter::PositionLlh>(2), add<data_filter::VelocityNed>(2), add<data_filter::AttitudeQuaternion>(2);
        add<data_filter::EulerAngles>(2), add<data_filter::Status>(2), add<data_filter::Timestamp>(2);
        add<data_filter::GyroBias>(2), add<data_filter::LinearAccel>(2);
        // Shared fields arrive under the descriptor set of the packet carrying them, so their
        // decoders go into all three groups. Running last, this loop would also overwrite a
        // group's own entry at 0xD3 or 0xD1.
        for(auto& set : sets)
        {
            set[0xD3] = &decodeInto<data_shared::GpsTimestamp>;
            set[0xD1] = &decodeInto<data_shared::Ticks>;
        }
    }

    Decoder find(uint8_t descriptorSet, uint8_t field) const
    {
        // Every set other than 0x80 and 0x82 falls to group 1, so 0x81 is not tested for. The
        // field index needs no range check, as a uint8_t cannot exceed the 256 slots.
        const int group = descriptorSet == 0x80 ? 0 : descriptorSet == 0x82 ? 2 : 1;
        return sets[group][field];
    }
};

template<class T>
void addField(norv_packet_view& view, std::mt19937& rng)
{
    uint8_t  payload[NORV_FIELD_PAYLOAD_LENGTH_MAX];
    T        record{};
    velmora::Serializer size(payload, sizeof payload);
    // Serialising a zeroed record serves only to learn its encoded length; the bytes in payload
    // are discarded.
    record.insert(size);
    uint8_t* out = nullptr;
    norv_packet_create_field(&view, T::FIELD_DESCRIPTOR, uint8_t(size.usedLength()), &out);
    // The mask keeps each byte within 0 to 0x3F (0xFF becomes 0x3F). With the top two bits clear,
    // an IEEE float made of these bytes has no sign bit and cannot be infinite or NaN.
    for(size_t i = 0; i < size.usedLength(); ++i)
        out[i] = uint8_t(rng() & 0x3F);
}

// Packets of the three sets in turn, about 1 MiB.
const std::vector<std::vector<uint8_t>>& packets()
{
    // Built once, on the first call; the fixed seed gives every run the same stream.
    static const std::vector<std::vector<uint8_t>> all = [] {
        std::vector<std::vector<uint8_t>> out;
        std::mt19937                      rng(99);
        uint8_t                           buffer[NORV_PACKET_LENGTH_MAX];
        size_t                            bytes = 0;
        // The byte count ends the loop while i only rotates the sets, so the total passes 1 MiB by
        // less than one packet. Three packets in turn hold 8 + 9 + 7 = 24 fields. A type added
        // here also needs an entry in DecoderTable, or the benchmark reports an error.
        for(int i = 0; bytes < (1u << 20); ++i)
        {
            norv_packet_view view;
            switch(i % 3)
            {
            case 0:
                norv_packet_create(&view, buffer, sizeof buffer, 0x80);
                addField<data_sensor::ScaledAccel>(view, rng), addField<data_sensor::ScaledGyro>(view, rng);
                addField<data_sensor::ScaledMag>(view, rng), addField<data_sensor::DeltaTheta>(view, rng);
                addField<data_sensor::DeltaVelocity>(view, rng), addField<data_sensor::CompQuaternion>(view, rng);
                addField<data_sensor::GpsTimestamp>(view, rng), addField<data_shared::Ticks>(view, rng);
                break;
            case 1:
                norv_packet_create(&view, buffer, sizeof buffer, 0x82);
                addField<data_filter::PositionLlh>(view, rng), addField<data_filter::VelocityNed>(view, rng);
                addField<data_filter::AttitudeQuaternion>(view, rng), addField<data_filter::EulerAngles>(view, rng);
                addField<data_filter::Status>(view, rng), addField<data_filter::Timestamp>(view, rng);
                addField<data_filter::GyroBias>(view, rng), addField<data_filter::LinearAccel>(view, rng);
                addField<data_shared::GpsTimestamp>(view, rng);
                break;
            default:
                norv_packet_create(&view, buffer, sizeof buffer, 0x81);
                addField<data_gnss::PosLlh>(view, rng), addField<data_gnss::VelNed>(view, rng);
                addField<data_gnss::GpsTime>(view, rng), addField<data_gnss::FixInfo>(view, rng);
                addField<data_gnss::Dop>(view, rng), addField<data_gnss::UtcTime>(view, rng);
                addField<data_shared::GpsTimestamp>(view, rng);
                break;
            }
            norv_packet_finalize(&view);
            const size_t total = norv_packet_total_length(&view);
            // Copied out because the next round builds its packet in the same buffer.
            out.emplace_back(buffer, buffer + total);
            bytes += total;
        }
        return out;
    }();
    return all;
}

void BM_DataDecode(benchmark::State& state)
{
    // Table and stream are both ready before the timed loop, so building them does not count
    // towards the rate.
    static const DecoderTable table;
    const auto&               stream = packets();
    size_t                    fields = 0, failed = 0;
    for(auto _ : state)
    {
        for(const std::vector<uint8_t>& bytes : stream)
        {
            const PacketView packet(bytes.data(), bytes.size());
            for(FieldView field = norv_field_first_from_packet(&packet); field.isValid(); field.next())
            {
                const Decoder decode = table.find(field.descriptorSet(), field.fieldDescriptor());
                // The null test must come first, as it keeps an unregistered field from being
                // called. Such a field counts as failed, and still as a field.
                if(!decode || !decode(field))
                    ++failed;
                ++fields;
            }
        }
    }
    if(failed)
        state.SkipWithError("a field did not decode");
    // fields adds up over all iterations, so a plain rate is right here; an iteration-invariant
    // one would multiply by the iteration count again.
    state.counters["fields/s"] = benchmark::Counter(double(fields), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_DataDecode)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
