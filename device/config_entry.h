// The per-device cache of settings: one entry per (command, index) holding
// the current value of a command record, the value last known to be on the
// device, and the marks `valid` and `changed`.
//
// The device thread replaces entries while the frame thread reads them, so
// the cache hands out copies, or runs a visitor under its mutex: no pointer
// or reference to an entry outlives the lock that found it.
#pragma once

#include "protocol/norv_descriptors.h"

#include <any>
#include <atomic>
#include <cstdint>
#include <map>
#include <mutex>
#include <utility>
#include <vector>

namespace Device {

class NorvDevice;

class Config
{
public:
    // One cached setting.
    struct ConfigDataState
    {
        std::any value;       // a command record of the entry's command type
        std::any deviceValue; // last known on the device; empty when not from it
        bool     valid   = true;
        bool     changed = false;

        ConfigDataState() = default;
        // A value from the device is in step with it (device copy, not
        // changed); any other value is to be written (no device copy, changed).
        ConfigDataState(const std::any& newValue, bool fromDevice)
            : value(newValue), deviceValue(fromDevice ? newValue : std::any()), valid(true), changed(!fromDevice)
        {}

        // The device acknowledged the current value.
        void updateDeviceData()
        {
            deviceValue = value;
            changed     = false;
        }
        void setChanged(bool c) { changed = c; }
        bool hasChanges() const { return changed; }
        void setValid(bool v) { valid = v; }
        bool isValid() const { return valid; }
    };

    using Map      = std::map<norv::DescriptorId, ConfigDataState>;
    using Iterator = Map::iterator;

    explicit Config(NorvDevice* device = nullptr) : m_device(device) {}
    // Deep copy with a fresh mutex; `reading` and `writing` start false.
    Config(const Config& other);
    // Deep copy of the entries, device pointer and the three lasting flags;
    // keeps the own mutex, `reading` and `writing`.
    Config& operator=(const Config& other);

    // Copies the entry's state into `out`; false (out untouched) when absent.
    bool getConfig(norv::CompositeDescriptor descriptor, uint16_t index, ConfigDataState& out) const;
    bool hasConfig(norv::CompositeDescriptor descriptor, uint16_t index) const;
    // Runs `visit(ConfigDataState&)` on the entry under the mutex; false when
    // absent. The visitor must not keep what it is given nor call the cache.
    template<class F>
    bool visitConfig(norv::CompositeDescriptor descriptor, uint16_t index, F&& visit)
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        auto entry = m_entries.find(norv::DescriptorId(key(descriptor, index)));
        if(entry == m_entries.end())
            return false;
        visit(entry->second);
        return true;
    }
    template<class F>
    bool visitConfig(norv::CompositeDescriptor descriptor, uint16_t index, F&& visit) const
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        auto entry = m_entries.find(norv::DescriptorId(key(descriptor, index)));
        if(entry == m_entries.end())
            return false;
        visit(static_cast<const ConfigDataState&>(entry->second));
        return true;
    }
    // Copies of every entry of the command, in index order (0 to 0xFFFF).
    std::vector<std::pair<norv::DescriptorId, ConfigDataState>> getConfigRange(norv::CompositeDescriptor descriptor) const;

    // Creates or replaces the whole state of the key.
    bool setConfig(uint8_t descriptorSet, uint8_t fieldDescriptor, uint16_t index, const ConfigDataState& state);
    // Stores a value as read from the device, under T's field descriptor.
    template<class T>
    bool setConfig(const T& value, uint16_t index = 0, uint8_t descriptorSet = T::DESCRIPTOR_SET)
    {
        return setConfig(descriptorSet, T::DESCRIPTOR.fieldDescriptor, index, ConfigDataState(std::any(value), true));
    }

    // Copy of the device value of an entry, taken under the mutex; empty when
    // the entry is absent or has none. (Readers on other threads, such as the
    // plot-buffer resize, must not read a state through a bare pointer.)
    std::any getDeviceValue(norv::CompositeDescriptor descriptor, uint16_t index) const;

    bool isValid() const;    // every entry valid (true when empty)
    bool hasChanges() const; // any entry changed
    void clearChanges();     // accepts every edit; device values untouched

    bool isReading() const { return reading.load(std::memory_order_acquire); }
    bool isWriting() const { return writing.load(std::memory_order_acquire); }
    bool isImporting() const { return importing.load(std::memory_order_acquire); }

    // Copies the other cache's entries into this one: all of them with
    // addMissing, else only those this cache already has.
    void mergeFrom(const Config& other, bool addMissing);

    // No command of the cache stands in for another: always {0, 0}.
    norv::CompositeDescriptor findSimilarCommand(norv::CompositeDescriptor descriptor) const;

    NorvDevice* device() const { return m_device; }
    // Entries are read directly only by whoever holds the mutex, and nothing
    // found there is used after it is released.
    std::mutex& mutex() const { return m_mutex; }
    Map&        entries() { return m_entries; }

    // Written by device tasks, polled by the frame thread.
    std::atomic<bool> configLoaded{false};
    std::atomic<bool> formatsLoaded{false};
    std::atomic<bool> needsSave{true};
    std::atomic<bool> reading{false};
    std::atomic<bool> writing{false};
    // Set while an import stores into the cache; editors wait for it.
    std::atomic<bool> importing{false};

private:
    static constexpr uint32_t key(norv::CompositeDescriptor d, uint16_t index)
    {
        return uint32_t(d.descriptorSet) << 24 | uint32_t(d.fieldDescriptor) << 16 | index;
    }

    Map                m_entries;
    NorvDevice*        m_device = nullptr;
    mutable std::mutex m_mutex;
};

} // namespace Device
