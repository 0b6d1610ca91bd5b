// Plot history of one data set of one device: a rolling buffer per data key,
// filled by callbacks the store registers on the device's latest-value
// buffer. DataStores is the device's collection of them (one per data set),
// plus the custom stores views keep on a device under their own address.
//
// Ownership: stores and their buffers are held by std::shared_ptr. A view
// that holds a store or a buffer keeps it alive after the device cleared its
// stores (it just stops filling), so nothing dangles.
//
// Threads: stores are created and cleared on the thread that runs the
// device's protocol, and the latest-value buffer's callbacks run there;
// views read from the frame thread; resizes come from any thread.
//
// Lock order of the data path, outer first; every path keeps it, and a new
// one must too:
//   1. a store's lock (DataStore): held while it adds or removes its
//      callbacks (2) and while a resize reads the setting cache (3, released
//      again) and resizes each rolling buffer (4);
//   2. the latest-value buffer's lock (DataBuffer): held while it runs the
//      callbacks, which take a rolling buffer's lock (4) or, the magnetometer
//      page's, the setting cache's (3), released before the page's own;
//   3. the setting cache's lock (Config::mutex);
//   4. a rolling buffer's lock (RollingBuffer), taken last: nothing else is
//      locked under it.
// No path takes a store's lock under the latest-value buffer's, nor either
// of them under the cache's or a rolling buffer's. The collection's locks
// (DataStores: the stores, the custom stores) are held alone.
//
// Sections:
//   [store]       Device::DataStore
//   [collection]  Device::DataStores
#pragma once

#include "device/config_entry.h"
#include "device/data_buffer.h"
#include "device/rolling_buffer.h"
#include "protocol/device_features.h"
#include "protocol/generated/set_numbers.h"
#include "protocol/norv_descriptors.h"

#include <any>
#include <atomic>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <vector>

namespace Device {

//============================================================================
// [store]
//============================================================================

class DataStore
{
public:
    using BufferPtr = std::shared_ptr<Utility::RollingBuffer>;
    // An entry of a store's buffer as getEntry gives it: the decoded record
    // and its timestamp (ms). The buffers keep records in typed slots.
    using Entry = Utility::RollingBuffer::Entry;

    static std::shared_ptr<DataStore> create();

    // Adds a buffer for the key and registers `callback` for the key on the
    // latest-value buffer. True when the store holds a buffer for the key
    // afterwards (a second call registers nothing); false when the device
    // does not support the field.
    bool addBuffer(DataBuffer& dataBuffer, const norv::DeviceFeatures& features, norv::DescriptorId key,
                   DataBuffer::Callback callback);
    // The same with the store's own callback, which appends every new value
    // of the key as an Entry.
    bool addBuffer(DataBuffer& dataBuffer, const norv::DeviceFeatures& features, norv::DescriptorId key);
    // Key (set, T's field descriptor, index); T is a data record, of which
    // only the field descriptor is used.
    template<class T>
    bool addBuffer(DataBuffer& dataBuffer, const norv::DeviceFeatures& features, uint8_t descriptorSet,
                   uint16_t index = 0)
    {
        return addBuffer(dataBuffer, features, norv::DescriptorId(descriptorSet, T::FIELD_DESCRIPTOR, index));
    }

    // Null when the store has no buffer for the key.
    BufferPtr getBuffer(norv::DescriptorId key) const;
    BufferPtr getBuffer(uint8_t descriptorSet, uint8_t fieldDescriptor, uint16_t index = 0) const
    {
        return getBuffer(norv::DescriptorId(descriptorSet, fieldDescriptor, index));
    }

    // Removes the store's callbacks from the latest-value buffer, then drops
    // all buffers (views holding one keep it, no longer filled).
    void clear(DataBuffer& dataBuffer);
    // Counts the clears: a view that bound a buffer at generation g knows
    // the buffer left the store once this differs from g (no lock taken).
    uint64_t generation() const { return m_generation.load(); }

    // Sizes each buffer to hold the plot duration at its field's output rate
    // (base rate / decimation from the device copy of the cached message
    // format). The duration is clamped to the preference's bounds (1 to
    // 600 s), so a bad settings value cannot ask for billions of slots.
    void resizeBuffers(const norv::DeviceFeatures& features, const Config& config, int64_t plotSeconds);

    // The store's data set (that of its first key); 0 when empty.
    uint8_t                         descriptorSet() const;
    size_t                          bufferCount() const;
    std::vector<norv::DescriptorId> keys() const;

private:
    DataStore() = default;

    static bool      isSupported(const norv::DeviceFeatures& features, norv::DescriptorId key);
    static BufferPtr makeBuffer(norv::DescriptorId key);

    mutable std::mutex                          m_lock;
    std::map<norv::DescriptorId, BufferPtr>     m_buffers;
    std::vector<DataBuffer::CallBackId>         m_callbackIds;
    std::atomic<uint64_t>                       m_generation{0};
};

// Slots a buffer gets for a field: rate = base rate / decimation (16-bit
// integer division), rate x duration + 1; 2 for the per-satellite fields
// (0x20, 0x22) of a GNSS set. Decimation 0 is not output and has no size (0).
uint64_t plotBufferSize(uint8_t descriptorSet, uint8_t fieldDescriptor, uint16_t baseRate, uint16_t decimation,
                        int64_t plotSeconds);

// The most one field's plot buffer holds: a device reporting 65535 Hz would
// ask for 39 million slots, gigabytes. Above it the window is shorter.
constexpr uint64_t MAX_PLOT_BUFFER_BYTES = 64ull << 20;

//============================================================================
// [collection]
//============================================================================

class DataStores
{
public:
    DataStores() = default;
    DataStores(const DataStores&)            = delete;
    DataStores& operator=(const DataStores&) = delete;

    // Creates the store of each supported data set that has none yet
    // (sensor, GNSS, filter, system, diagnostic, in that order). Runs on
    // the thread that runs the device's protocol.
    void initializeDataStores(DataBuffer& dataBuffer, const norv::DeviceFeatures& features);
    void initializeSensorDataStores(DataBuffer& dataBuffer, const norv::DeviceFeatures& features);
    // 0x91, 0x92, 0x94, 0x95 when the device has set 0x91, else 0x81.
    void initializeGnssDataStores(DataBuffer& dataBuffer, const norv::DeviceFeatures& features);
    void initializeGnssDataStores(DataBuffer& dataBuffer, const norv::DeviceFeatures& features, uint8_t descriptorSet);
    void initializeFilterDataStores(DataBuffer& dataBuffer, const norv::DeviceFeatures& features);
    void initializeSystemDataStores(DataBuffer& dataBuffer, const norv::DeviceFeatures& features);
    void initializeDiagnosticDataStores(DataBuffer& dataBuffer, const norv::DeviceFeatures& features);
    // The shared fields 0xD0 to 0xD8 of the set, index 0.
    static void initializeDataStoresShared(const std::shared_ptr<DataStore>& store, uint8_t descriptorSet,
                                           DataBuffer& dataBuffer, const norv::DeviceFeatures& features);

    // Clears every store and forgets them (device thread, at its end).
    void deleteDataStores(DataBuffer& dataBuffer);
    // Sensor, GNSS 0x81, 0x91, 0x92, 0x94, 0x95 and filter stores, each if
    // present; system and diagnostic stores keep their size.
    void resizeDataStores(const norv::DeviceFeatures& features, const Config& config, int64_t plotSeconds);

    // Empty when the device holds no store for the set.
    std::shared_ptr<DataStore> getDataStore(uint8_t descriptorSet) const;
    std::shared_ptr<DataStore> getSensorDataStore() const { return getDataStore(norv::sets::DATA_SENSOR); }
    std::shared_ptr<DataStore> getFilterDataStore() const { return getDataStore(norv::sets::DATA_FILTER); }
    std::shared_ptr<DataStore> getGnssDataStore(uint8_t descriptorSet) const { return getDataStore(descriptorSet); }
    std::shared_ptr<DataStore> getGnss1DataStore() const { return getDataStore(norv::sets::DATA_GNSS1); }
    std::shared_ptr<DataStore> getGnss2DataStore() const { return getDataStore(norv::sets::DATA_GNSS2); }
    std::shared_ptr<DataStore> getGnss4DataStore() const { return getDataStore(norv::sets::DATA_GNSS4); }
    std::shared_ptr<DataStore> getGnss5DataStore() const { return getDataStore(norv::sets::DATA_GNSS5); }
    std::shared_ptr<DataStore> getSystemDataStore() const { return getDataStore(norv::sets::DATA_SYSTEM); }
    std::shared_ptr<DataStore> getDiagnosticDataStore() const { return getDataStore(0xE0); }

    // Custom stores: values callers keep on the device under their own address.
    bool hasCustomDataStore(const void* key) const;
    // False (output untouched) when absent.
    bool getCustomDataStore(const void* key, std::any& value) const;
    // Inserts when absent; false and unchanged when the key exists.
    bool addCustomDataStore(const void* key, const std::any& value);
    // Inserts or replaces; always true.
    bool updateCustomDataStore(const void* key, const std::any& value);
    // False when absent.
    bool deleteCustomDataStore(const void* key);

private:
    // A new store for the set, or null when the device has nothing of the
    // set or already holds a store for it.
    std::shared_ptr<DataStore> beginStore(const norv::DeviceFeatures& features, uint8_t descriptorSet) const;
    void                       finishStore(DataBuffer& dataBuffer, const norv::DeviceFeatures& features,
                                           const std::shared_ptr<DataStore>& store, uint8_t descriptorSet);

    // Guards the map only: views read it from the frame thread while the
    // device thread fills and empties it.
    mutable std::mutex                                 m_storesLock;
    std::map<uint8_t, std::shared_ptr<DataStore>>      m_stores;
    mutable std::mutex                                 m_customLock;
    std::map<const void*, std::any>                    m_customStores;
};

} // namespace Device
