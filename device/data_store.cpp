#include "device/data_store.h"

#include "app/application_log.h"
#include "app/preferences.h"
#include "device/data_routing.h"
#include "protocol/commands_tnv.h"
#include "protocol/generated/set_numbers.h"

#include <algorithm>
#include <exception>

namespace Device {

//============================================================================
// [store]
//============================================================================

namespace {

constexpr norv::CompositeDescriptor MESSAGE_FORMAT{norv::commands_tnv::MessageFormat::DESCRIPTOR};
constexpr size_t                    MAX_FORMAT_ENTRIES = 82;

constexpr uint8_t FIELD_SATELLITE_STATUS = 0x20;
constexpr uint8_t FIELD_GNSS_RAW         = 0x22;

// The (descriptor, decimation) list of a cached format record, or false when
// the device copy is absent or of another type.
template<class Format>
bool formatEntries(const std::any& deviceValue, std::vector<norv::DescriptorRate>& entries)
{
    const Format* format = std::any_cast<Format>(&deviceValue);
    if(!format)
        return false;
    // The count came from the device: never read past the array.
    const size_t count = std::min<size_t>(format->num_descriptors, MAX_FORMAT_ENTRIES);
    entries.assign(format->descriptors, format->descriptors + count);
    return true;
}

bool messageFormatOf(const norv::DeviceFeatures& features, const Config& config, uint8_t set,
                     std::vector<norv::DescriptorRate>& entries)
{
    using namespace norv::commands_tnv;
    if(features.isSupported(MESSAGE_FORMAT))
        return formatEntries<MessageFormat>(config.getDeviceValue(MESSAGE_FORMAT, set), entries);
    switch(set)
    {
    case norv::sets::DATA_SENSOR:
        return formatEntries<ImuMessageFormat>(config.getDeviceValue(ImuMessageFormat::DESCRIPTOR, 0), entries);
    case norv::sets::DATA_GNSS:
        return formatEntries<GnssMessageFormat>(config.getDeviceValue(GnssMessageFormat::DESCRIPTOR, 0), entries);
    case norv::sets::DATA_FILTER:
        return formatEntries<FilterMessageFormat>(config.getDeviceValue(FilterMessageFormat::DESCRIPTOR, 0), entries);
    default: return false;
    }
}

} // namespace

uint64_t plotBufferSize(uint8_t descriptorSet, uint8_t fieldDescriptor, uint16_t baseRate, uint16_t decimation,
                        int64_t plotSeconds)
{
    if(decimation == 0)
        return 0;
    if(norv_is_gnss_data_descriptor_set(descriptorSet) &&
       (fieldDescriptor == FIELD_SATELLITE_STATUS || fieldDescriptor == FIELD_GNSS_RAW))
        return 2; // the latest value per satellite is all the views show
    const uint32_t seconds = uint32_t(Application::Preferences::clampPlottingDuration(plotSeconds));
    const uint32_t rate    = uint16_t(baseRate / decimation);
    return uint64_t(rate * seconds) + 1;
}

std::shared_ptr<DataStore> DataStore::create() { return std::shared_ptr<DataStore>(new DataStore()); }

DataStore::BufferPtr DataStore::makeBuffer(norv::DescriptorId key)
{
    // Typed slots for the record the router stores under the key.
    if(const Utility::RecordSlotType* type = dataRouter().recordSlotType(key))
        return std::make_shared<Utility::RollingBuffer>(*type);
    return std::make_shared<Utility::RollingBuffer>();
}

bool DataStore::isSupported(const norv::DeviceFeatures& features, norv::DescriptorId key)
{
    return features.isSupported(norv::CompositeDescriptor(key.descriptorSet(), key.fieldDescriptor()));
}

bool DataStore::addBuffer(DataBuffer& dataBuffer, const norv::DeviceFeatures& features, norv::DescriptorId key,
                          DataBuffer::Callback callback)
{
    if(!isSupported(features, key))
        return false;
    std::lock_guard<std::mutex> lock(m_lock);
    if(m_buffers.count(key))
        return true;
    m_buffers.emplace(key, makeBuffer(key));
    m_callbackIds.push_back(dataBuffer.addDataCallback(key, std::move(callback)));
    return true;
}

bool DataStore::addBuffer(DataBuffer& dataBuffer, const norv::DeviceFeatures& features, norv::DescriptorId key)
{
    if(!isSupported(features, key))
        return false;
    std::lock_guard<std::mutex> lock(m_lock);
    if(m_buffers.count(key))
        return true;
    BufferPtr buffer = makeBuffer(key);
    m_buffers.emplace(key, buffer);
    // The callback shares the buffer instead of looking it up in the store:
    // no store lock and no map search per value, and nothing to dangle. The
    // record is copied into the buffer's typed slot: no allocation per value.
    m_callbackIds.push_back(dataBuffer.addDataCallback(
        key, [buffer](const std::any& value, double timestamp) { buffer->addRecord(value, timestamp); }));
    return true;
}

DataStore::BufferPtr DataStore::getBuffer(norv::DescriptorId key) const
{
    std::lock_guard<std::mutex> lock(m_lock);
    auto buffer = m_buffers.find(key);
    return buffer == m_buffers.end() ? nullptr : buffer->second;
}

void DataStore::clear(DataBuffer& dataBuffer)
{
    std::lock_guard<std::mutex> lock(m_lock);
    for(const DataBuffer::CallBackId& id : m_callbackIds)
        dataBuffer.deleteDataCallback(id);
    m_callbackIds.clear();
    m_buffers.clear();
    m_generation.fetch_add(1);
}

void DataStore::resizeBuffers(const norv::DeviceFeatures& features, const Config& config, int64_t plotSeconds)
{
    std::lock_guard<std::mutex> lock(m_lock);
    if(m_buffers.empty())
        return;
    const uint8_t set = m_buffers.begin()->first.descriptorSet();

    std::vector<norv::DescriptorRate> format;
    if(!messageFormatOf(features, config, set, format) || format.empty())
        return;

    const auto     rate     = features.baseRates.find(set);
    const uint16_t baseRate = rate == features.baseRates.end() ? 0 : rate->second;

    for(const norv::DescriptorRate& entry : format)
    {
        const uint64_t size = plotBufferSize(set, entry.descriptor, baseRate, entry.decimation, plotSeconds);
        if(size == 0)
            continue;
        auto first = m_buffers.lower_bound(norv::DescriptorId(set, entry.descriptor, 0));
        auto last  = m_buffers.upper_bound(norv::DescriptorId(set, entry.descriptor, 0xFFFF));
        for(auto it = first; it != last; ++it)
        {
            const Utility::RecordSlotType* type      = it->second->recordType();
            const uint64_t                 slotBytes = sizeof(double) + (type ? type->size : sizeof(std::any));
            const uint64_t                 slots     = std::min(size, MAX_PLOT_BUFFER_BYTES / slotBytes);
            try
            {
                it->second->resize(size_t(slots));
            }
            catch(const std::exception& e)
            {
                Application::logError("%s", e.what());
            }
        }
    }
}

uint8_t DataStore::descriptorSet() const
{
    std::lock_guard<std::mutex> lock(m_lock);
    return m_buffers.empty() ? 0 : m_buffers.begin()->first.descriptorSet();
}

size_t DataStore::bufferCount() const
{
    std::lock_guard<std::mutex> lock(m_lock);
    return m_buffers.size();
}

std::vector<norv::DescriptorId> DataStore::keys() const
{
    std::lock_guard<std::mutex> lock(m_lock);
    std::vector<norv::DescriptorId> keys;
    keys.reserve(m_buffers.size());
    for(const auto& [key, buffer] : m_buffers)
        keys.push_back(key);
    return keys;
}

//============================================================================
// [collection]
//============================================================================

namespace {

constexpr uint8_t FILTER_ANTENNA_OFFSET_CORRECTION             = 0x30;
constexpr uint8_t FILTER_ANTENNA_OFFSET_CORRECTION_UNCERTAINTY = 0x31;
constexpr uint8_t FILTER_CLOCK_CORRECTION                      = 0x32;
constexpr uint8_t FILTER_CLOCK_CORRECTION_UNCERTAINTY          = 0x33;
constexpr uint8_t FILTER_MULTI_ANTENNA_OFFSET                  = 0x34;
constexpr uint8_t FILTER_MULTI_ANTENNA_OFFSET_UNCERTAINTY      = 0x35;
constexpr uint8_t FILTER_GNSS_POS_AID_STATUS                   = 0x43;
constexpr uint8_t FILTER_AIDING_MEASUREMENT_SUMMARY            = 0x46;
constexpr uint8_t FILTER_AIDING_FRAME_ERROR                    = 0x50;
constexpr uint8_t FILTER_AIDING_FRAME_ERROR_UNCERTAINTY        = 0x51;

constexpr uint8_t SET_SENSOR     = norv::sets::DATA_SENSOR;
constexpr uint8_t SET_GNSS       = norv::sets::DATA_GNSS;
constexpr uint8_t SET_GNSS1      = norv::sets::DATA_GNSS1;
constexpr uint8_t SET_FILTER     = norv::sets::DATA_FILTER;
constexpr uint8_t SET_SYSTEM     = norv::sets::DATA_SYSTEM;
constexpr uint8_t SET_DIAGNOSTIC = 0xE0;

// The index-0 rows of one kind of set, in routing-table order.
void addPlainRows(DataStore& store, DataBuffer& dataBuffer, const norv::DeviceFeatures& features, DataRouteSet kind,
                  uint8_t set)
{
    for(const DataRoute& route : DATA_ROUTES)
        if(route.set == kind && route.index == DataIndexKind::None)
            store.addBuffer(dataBuffer, features, norv::DescriptorId(set, route.field, 0));
}

} // namespace

std::shared_ptr<DataStore> DataStores::beginStore(const norv::DeviceFeatures& features, uint8_t descriptorSet) const
{
    if(!features.isSupported(norv::CompositeDescriptor(descriptorSet, 0)))
        return nullptr;
    std::lock_guard<std::mutex> lock(m_storesLock);
    return m_stores.count(descriptorSet) ? nullptr : DataStore::create();
}

void DataStores::finishStore(DataBuffer& dataBuffer, const norv::DeviceFeatures& features,
                             const std::shared_ptr<DataStore>& store, uint8_t descriptorSet)
{
    initializeDataStoresShared(store, descriptorSet, dataBuffer, features);
    std::lock_guard<std::mutex> lock(m_storesLock);
    m_stores.emplace(descriptorSet, store);
}

void DataStores::initializeDataStoresShared(const std::shared_ptr<DataStore>& store, uint8_t descriptorSet,
                                            DataBuffer& dataBuffer, const norv::DeviceFeatures& features)
{
    addPlainRows(*store, dataBuffer, features, DataRouteSet::Shared, descriptorSet);
}

void DataStores::initializeDataStores(DataBuffer& dataBuffer, const norv::DeviceFeatures& features)
{
    initializeSensorDataStores(dataBuffer, features);
    initializeGnssDataStores(dataBuffer, features);
    initializeFilterDataStores(dataBuffer, features);
    initializeSystemDataStores(dataBuffer, features);
    initializeDiagnosticDataStores(dataBuffer, features);
}

void DataStores::initializeSensorDataStores(DataBuffer& dataBuffer, const norv::DeviceFeatures& features)
{
    auto store = beginStore(features, SET_SENSOR);
    if(!store)
        return;
    addPlainRows(*store, dataBuffer, features, DataRouteSet::Sensor, SET_SENSOR);
    finishStore(dataBuffer, features, store, SET_SENSOR);
}

void DataStores::initializeGnssDataStores(DataBuffer& dataBuffer, const norv::DeviceFeatures& features)
{
    if(features.isSupported(norv::CompositeDescriptor(SET_GNSS1, 0)))
    {
        // There is no store for GNSS3.
        for(uint8_t set : {SET_GNSS1, norv::sets::DATA_GNSS2, norv::sets::DATA_GNSS4, norv::sets::DATA_GNSS5})
            initializeGnssDataStores(dataBuffer, features, set);
    }
    else
        initializeGnssDataStores(dataBuffer, features, SET_GNSS);
}

void DataStores::initializeGnssDataStores(DataBuffer& dataBuffer, const norv::DeviceFeatures& features,
                                          uint8_t descriptorSet)
{
    auto store = beginStore(features, descriptorSet);
    if(!store)
        return;
    addPlainRows(*store, dataBuffer, features, DataRouteSet::Gnss, descriptorSet);
    for(uint16_t satellite = 1; satellite <= 255; ++satellite)
    {
        store->addBuffer(dataBuffer, features, norv::DescriptorId(descriptorSet, FIELD_SATELLITE_STATUS, satellite));
        store->addBuffer(dataBuffer, features, norv::DescriptorId(descriptorSet, FIELD_GNSS_RAW, satellite));
    }
    finishStore(dataBuffer, features, store, descriptorSet);
}

void DataStores::initializeFilterDataStores(DataBuffer& dataBuffer, const norv::DeviceFeatures& features)
{
    auto store = beginStore(features, SET_FILTER);
    if(!store)
        return;
    auto add = [&](uint8_t field, uint16_t index) {
        return store->addBuffer(dataBuffer, features, norv::DescriptorId(SET_FILTER, field, index));
    };

    for(const DataRoute& route : DATA_ROUTES)
    {
        if(route.set != DataRouteSet::Filter)
            continue;
        switch(route.field)
        {
        case FILTER_ANTENNA_OFFSET_CORRECTION:
            // The per-receiver block stands where the antenna rows stand.
            for(uint8_t receiver : features.receiverIds)
            {
                if(!add(FILTER_MULTI_ANTENNA_OFFSET, receiver) && receiver == 1)
                    add(FILTER_ANTENNA_OFFSET_CORRECTION, 0);
                if(!add(FILTER_MULTI_ANTENNA_OFFSET_UNCERTAINTY, receiver) && receiver == 1)
                    add(FILTER_ANTENNA_OFFSET_CORRECTION_UNCERTAINTY, 0);
                add(FILTER_CLOCK_CORRECTION, receiver);
                add(FILTER_CLOCK_CORRECTION_UNCERTAINTY, receiver);
                add(FILTER_GNSS_POS_AID_STATUS, receiver);
            }
            break;
        case FILTER_AIDING_MEASUREMENT_SUMMARY:
            if(const auto* filter = features.staticCapabilities.filter)
                for(uint8_t source : filter->aidingMeasurements)
                    add(FILTER_AIDING_MEASUREMENT_SUMMARY, source);
            break;
        case FILTER_AIDING_FRAME_ERROR:
            for(uint8_t frame : features.frameConfigIds)
            {
                add(FILTER_AIDING_FRAME_ERROR, frame);
                add(FILTER_AIDING_FRAME_ERROR_UNCERTAINTY, frame);
            }
            break;
        default:
            if(route.index == DataIndexKind::None && route.field != FILTER_ANTENNA_OFFSET_CORRECTION_UNCERTAINTY)
                add(route.field, 0);
            break;
        }
    }
    finishStore(dataBuffer, features, store, SET_FILTER);
}

void DataStores::initializeSystemDataStores(DataBuffer& dataBuffer, const norv::DeviceFeatures& features)
{
    auto store = beginStore(features, SET_SYSTEM);
    if(!store)
        return;
    addPlainRows(*store, dataBuffer, features, DataRouteSet::System, SET_SYSTEM);
    finishStore(dataBuffer, features, store, SET_SYSTEM);
}

void DataStores::initializeDiagnosticDataStores(DataBuffer& dataBuffer, const norv::DeviceFeatures& features)
{
    auto store = beginStore(features, SET_DIAGNOSTIC);
    if(!store)
        return;
    addPlainRows(*store, dataBuffer, features, DataRouteSet::Diagnostics, SET_DIAGNOSTIC);
    finishStore(dataBuffer, features, store, SET_DIAGNOSTIC);
}

void DataStores::deleteDataStores(DataBuffer& dataBuffer)
{
    std::map<uint8_t, std::shared_ptr<DataStore>> stores;
    {
        std::lock_guard<std::mutex> lock(m_storesLock);
        stores.swap(m_stores);
    }
    for(auto& [set, store] : stores)
        store->clear(dataBuffer);
}

void DataStores::resizeDataStores(const norv::DeviceFeatures& features, const Config& config, int64_t plotSeconds)
{
    for(uint8_t set : {SET_SENSOR, SET_GNSS, norv::sets::DATA_GNSS1, norv::sets::DATA_GNSS2, norv::sets::DATA_GNSS4,
                       norv::sets::DATA_GNSS5, SET_FILTER})
        if(auto store = getDataStore(set))
            store->resizeBuffers(features, config, plotSeconds);
}

std::shared_ptr<DataStore> DataStores::getDataStore(uint8_t descriptorSet) const
{
    std::lock_guard<std::mutex> lock(m_storesLock);
    auto store = m_stores.find(descriptorSet);
    return store == m_stores.end() ? nullptr : store->second;
}

bool DataStores::hasCustomDataStore(const void* key) const
{
    std::lock_guard<std::mutex> lock(m_customLock);
    return m_customStores.count(key) != 0;
}

bool DataStores::getCustomDataStore(const void* key, std::any& value) const
{
    std::lock_guard<std::mutex> lock(m_customLock);
    auto entry = m_customStores.find(key);
    if(entry == m_customStores.end())
        return false;
    value = entry->second;
    return true;
}

bool DataStores::addCustomDataStore(const void* key, const std::any& value)
{
    std::lock_guard<std::mutex> lock(m_customLock);
    return m_customStores.emplace(key, value).second;
}

bool DataStores::updateCustomDataStore(const void* key, const std::any& value)
{
    std::lock_guard<std::mutex> lock(m_customLock);
    m_customStores[key] = value;
    return true;
}

bool DataStores::deleteCustomDataStore(const void* key)
{
    std::lock_guard<std::mutex> lock(m_customLock);
    return m_customStores.erase(key) != 0;
}

} // namespace Device
