// Routing and decoding of incoming data fields: every field of a data packet
// is decoded into its record and stored in the latest-value buffer under
// (set of the packet, field descriptor, index). The routing table names the
// record of every routed field; a row decodes through the record's extract
// (norv::FieldView::extract) and keeps the field only when the payload is
// exactly one record long.
//
// Sections:
//   [index rules]   satellite numbers and the index kinds of keyed records
//   [extraction]    the typed decode-and-store steps, one per index kind
//   [table]         DataRoute rows, DATA_ROUTES and the router
#pragma once

#include "device/data_buffer.h"
#include "device/rolling_buffer.h"
#include "protocol/norv_field.h"

#include <any>
#include <array>
#include <cstddef>
#include <cstdint>

namespace Device {

//============================================================================
// [index rules]
//============================================================================

// How a row's key index is taken from its decoded record.
enum class DataIndexKind : uint8_t
{
    None,            // always 0
    Receiver,        // receiver_id
    AidingFrame,     // frame_id
    MeasurementType, // type (aiding measurement summary)
    Satellite,       // satelliteNumber(gnss_id, satellite_id)
};

// One number per satellite across constellations (values of
// norv::data_gnss::GnssConstellationId: 2 GLONASS, 3 GALILEO, 4 BEIDOU).
constexpr uint16_t satelliteNumber(uint8_t constellation, uint8_t satelliteId)
{
    switch(constellation)
    {
    case 2: return satelliteId >= 1 && satelliteId <= 32 ? uint16_t(satelliteId + 64) : uint16_t(255);
    case 3: return uint16_t(satelliteId + 210); // no range check: ids 1 to 36 give 211 to 246
    case 4:
        if(satelliteId >= 6 && satelliteId <= 37)
            return uint16_t(satelliteId + 27);
        if(satelliteId >= 1 && satelliteId <= 5)
            return uint16_t(satelliteId + 158);
        return satelliteId;
    default: return satelliteId;
    }
}

template<DataIndexKind Kind, class T>
uint16_t dataIndexOf(const T& record)
{
    if constexpr(Kind == DataIndexKind::None)
        return 0;
    else if constexpr(Kind == DataIndexKind::Receiver)
        return uint8_t(record.receiver_id);
    else if constexpr(Kind == DataIndexKind::AidingFrame)
        return uint8_t(record.frame_id);
    else if constexpr(Kind == DataIndexKind::MeasurementType)
        return uint8_t(record.type);
    else
        return satelliteNumber(uint8_t(record.gnss_id), uint8_t(record.satellite_id));
}

//============================================================================
// [extraction]
//============================================================================

// Decodes record T from the field and stores it under (field's set,
// T's field descriptor, index of Kind). A payload shorter or longer than
// the record is dropped: nothing stored, no callback, the key keeps its value.
template<class T, DataIndexKind Kind>
void extractAndStore(DataBuffer& buffer, const norv::FieldView& field, uint64_t timestamp)
{
    T record{};
    if(!field.extract(record))
        return;
    const uint16_t index = dataIndexOf<Kind>(record);
    buffer.storeRecord(field.descriptorSet(), T::FIELD_DESCRIPTOR, std::move(record), timestamp, index);
}

template<class T>
void extractAndStoreField(DataBuffer& buffer, const norv::FieldView& field, uint64_t timestamp)
{
    extractAndStore<T, DataIndexKind::None>(buffer, field, timestamp);
}
template<class T>
void extractAndStoreFilterFieldReceiverId(DataBuffer& buffer, const norv::FieldView& field, uint64_t timestamp)
{
    extractAndStore<T, DataIndexKind::Receiver>(buffer, field, timestamp);
}
template<class T>
void extractAndStoreFilterFieldFrameId(DataBuffer& buffer, const norv::FieldView& field, uint64_t timestamp)
{
    extractAndStore<T, DataIndexKind::AidingFrame>(buffer, field, timestamp);
}
template<class T>
void extractAndStoreGnssFieldSatelliteId(DataBuffer& buffer, const norv::FieldView& field, uint64_t timestamp)
{
    extractAndStore<T, DataIndexKind::Satellite>(buffer, field, timestamp);
}

//============================================================================
// [table]
//============================================================================

// Which packets a row's field is decoded in.
enum class DataRouteSet : uint8_t
{
    Sensor,      // 0x80
    Gnss,        // 0x81 and 0x91 to 0x95, all alike
    Filter,      // 0x82
    System,      // 0xA0
    Diagnostics, // 0xE0
    Shared,      // 0xD0 to 0xD8 in a packet of any of the sets above
};
constexpr size_t DATA_ROUTE_SET_COUNT = 6;

using DataFieldStoreFn = void (*)(DataBuffer& buffer, const norv::FieldView& field, uint64_t timestamp);

struct DataRoute
{
    using SlotTypeFn = const Utility::RecordSlotType& (*)();

    DataRouteSet     set;
    uint8_t          field;
    DataIndexKind    index;
    const char*      record; // the record type's name
    DataFieldStoreFn store;
    // The typed slots of the row's plot buffers; null keeps them generic.
    SlotTypeFn       slotType = nullptr;

    bool isActive() const { return store != nullptr; }
};

// The decode-and-store step of a row, checked against the row's field descriptor.
template<class T, DataIndexKind Kind, uint8_t Field>
constexpr DataFieldStoreFn dataRouteStore()
{
    static_assert(T::FIELD_DESCRIPTOR == Field, "the record's field descriptor differs from its routing row");
    return &extractAndStore<T, Kind>;
}

constexpr size_t DATA_ROUTE_COUNT = 124;
// Every routed field, in the order of the sets above.
extern const std::array<DataRoute, DATA_ROUTE_COUNT> DATA_ROUTES;

// The set kind of a packet's descriptor set; false for sets that are not routed.
bool dataRouteSetOf(uint8_t descriptorSet, DataRouteSet& set);

// Constant-time selection by set, then by field descriptor.
class DataRouter
{
public:
    DataRouter(const DataRoute* routes, size_t count);

    // Routes one field of a data packet (the device's field callback).
    void handleField(DataBuffer& buffer, const norv::FieldView& field, uint64_t timestamp) const;
    // The handler of one set: returns at once for a field of another set;
    // a field without a row of its own goes to the shared rows.
    void handleSet(DataRouteSet set, DataBuffer& buffer, const norv::FieldView& field, uint64_t timestamp) const;
    // The shared fields 0xD0 to 0xD8; nothing for any other descriptor.
    void handleShared(DataBuffer& buffer, const norv::FieldView& field, uint64_t timestamp) const;

    // The record type stored under a key (as the field would be routed),
    // for typed plot buffers; null when the key is not routed.
    const Utility::RecordSlotType* recordSlotType(norv::DescriptorId key) const;

private:
    std::array<std::array<DataFieldStoreFn, 256>, DATA_ROUTE_SET_COUNT>      m_store{};
    std::array<std::array<DataRoute::SlotTypeFn, 256>, DATA_ROUTE_SET_COUNT> m_slotType{};
};

// The router over DATA_ROUTES.
const DataRouter& dataRouter();

// The per-set handlers over DATA_ROUTES.
void routeDataField(DataBuffer& buffer, const norv::FieldView& field, uint64_t timestamp);
void extractAndStoreSensorData(DataBuffer& buffer, const norv::FieldView& field, uint64_t timestamp);
void extractAndStoreGnssData(DataBuffer& buffer, const norv::FieldView& field, uint64_t timestamp);
void extractAndStoreFilterData(DataBuffer& buffer, const norv::FieldView& field, uint64_t timestamp);
void extractAndStoreSystemData(DataBuffer& buffer, const norv::FieldView& field, uint64_t timestamp);
void extractAndStoreDiagnosticData(DataBuffer& buffer, const norv::FieldView& field, uint64_t timestamp);
void extractAndStoreSharedData(DataBuffer& buffer, const norv::FieldView& field, uint64_t timestamp);

} // namespace Device
