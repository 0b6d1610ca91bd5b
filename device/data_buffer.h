// Latest decoded value of every data field of one device, with its arrival
// time, and subscriptions to new values of one field. The field router is
// the only writer (device thread); views poll getStoredData from any thread;
// data stores subscribe with callbacks, which run on the writer's thread
// under the buffer's lock, so a callback must not call back into the buffer.
#pragma once

#include "protocol/norv_descriptors.h"

#include <any>
#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <type_traits>
#include <utility>

namespace Device {

class DataBuffer
{
public:
    using Callback = std::function<void(const std::any& value, double timestamp)>;

    // One registered callback: its key and its number (unique in the buffer).
    class CallBackId
    {
    public:
        CallBackId() = default;
        CallBackId(norv::DescriptorId key, uint64_t number) : m_key(key), m_number(number) {}

        void get(norv::DescriptorId& key, uint64_t& number) const
        {
            key    = m_key;
            number = m_number;
        }
        norv::DescriptorId key() const { return m_key; }
        uint64_t           number() const { return m_number; }

        friend bool operator==(const CallBackId& a, const CallBackId& b)
        {
            return a.m_key == b.m_key && a.m_number == b.m_number;
        }

    private:
        norv::DescriptorId m_key;
        uint64_t           m_number = 0;
    };

    DataBuffer() = default;
    DataBuffer(const DataBuffer&)            = delete;
    DataBuffer& operator=(const DataBuffer&) = delete;

    // Stores the value under (set, field, index), then runs the key's
    // callbacks in the order they were added with the caller's value.
    void storeData(uint8_t descriptorSet, uint8_t fieldDescriptor, const std::any& value, uint64_t timestamp,
                   uint16_t index = 0);

    // The same for a decoded record (the router's path): the stored value is
    // updated in place when the key already holds a T, so the steady state
    // allocates nothing; the callbacks get the stored value (equal content).
    template<class T>
    void storeRecord(uint8_t descriptorSet, uint8_t fieldDescriptor, T&& record, uint64_t timestamp,
                     uint16_t index = 0)
    {
        using R = std::decay_t<T>;
        const norv::DescriptorId key(descriptorSet, fieldDescriptor, index);
        const double             time = double(timestamp);

        std::lock_guard<std::mutex> lock(m_lock);
        auto& entry = m_values[key];
        if(R* stored = std::any_cast<R>(&entry.first))
            *stored = std::forward<T>(record);
        else
            entry.first = R(std::forward<T>(record));
        entry.second = time;
        runCallbacks(key, entry.first, time);
    }

    // False with timestamp 0 and `value` untouched when the key was never stored.
    bool getStoredData(uint8_t descriptorSet, uint8_t fieldDescriptor, std::any& value, double& timestamp,
                       uint16_t index = 0) const;

    // Typed read of record T (its own field descriptor). The key always holds
    // T; any other type throws std::bad_any_cast. Copies the record straight
    // out of the stored holder, so polling views allocate nothing.
    template<class T>
    bool getStoredData(T& record, double& timestamp, uint8_t descriptorSet = T::DESCRIPTOR_SET,
                       uint16_t index = 0) const
    {
        std::lock_guard<std::mutex> lock(m_lock);
        timestamp  = 0;
        auto entry = m_values.find(norv::DescriptorId(descriptorSet, T::FIELD_DESCRIPTOR, index));
        if(entry == m_values.end())
            return false;
        record    = std::any_cast<const T&>(entry->second.first);
        timestamp = entry->second.second;
        return true;
    }

    // Registers a copy of `callback` for the key. It runs from the next store
    // on, not for the value already stored. An empty callback is refused:
    // the id returned has number 0, which names no callback.
    CallBackId addDataCallback(uint8_t descriptorSet, uint8_t fieldDescriptor, Callback callback, uint16_t index = 0);
    CallBackId addDataCallback(norv::DescriptorId key, Callback callback);

    // True when the callback was registered and is now removed.
    bool deleteDataCallback(const CallBackId& id);

private:
    // Under the lock.
    void runCallbacks(norv::DescriptorId key, const std::any& value, double timestamp);

    mutable std::mutex                                       m_lock;
    std::map<norv::DescriptorId, std::pair<std::any, double>> m_values;
    uint64_t                                                 m_lastCallbackNumber = 0;
    std::map<norv::DescriptorId, std::map<uint64_t, Callback>> m_callbacks;
};

} // namespace Device
