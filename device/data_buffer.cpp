/*
 * Stores the newest value per key and hands it on to the key's callbacks, all under one mutex.
 * storeData replaces the entry and then calls runCallbacks before it releases the lock, so a
 * reader never sees a value paired with another value's time.
 */
#include "device/data_buffer.h"

namespace Device {

void DataBuffer::storeData(uint8_t descriptorSet, uint8_t fieldDescriptor, const std::any& value, uint64_t timestamp,
                           uint16_t index)
{
    const norv::DescriptorId key(descriptorSet, fieldDescriptor, index);
    const double             time = double(timestamp);

    std::lock_guard<std::mutex> lock(m_lock);
    auto& entry  = m_values[key];
    entry.first  = value;
    entry.second = time;

    runCallbacks(key, value, time);
}

void DataBuffer::runCallbacks(norv::DescriptorId key, const std::any& value, double timestamp)
{
    // Lookup with find leaves the map alone; operator[] would add an empty entry for each field
    // nobody subscribes to.
    auto callbacks = m_callbacks.find(key);
    if(callbacks == m_callbacks.end())
        return;
    for(auto& [number, callback] : callbacks->second)
        callback(value, timestamp);
}

bool DataBuffer::getStoredData(uint8_t descriptorSet, uint8_t fieldDescriptor, std::any& value, double& timestamp,
                               uint16_t index) const
{
    std::lock_guard<std::mutex> lock(m_lock);
    // Cleared before the lookup so that a miss reports 0 rather than the caller's old time.
    timestamp  = 0;
    auto entry = m_values.find(norv::DescriptorId(descriptorSet, fieldDescriptor, index));
    if(entry == m_values.end())
        return false;
    value     = entry->second.first;
    timestamp = entry->second.second;
    return true;
}

DataBuffer::CallBackId DataBuffer::addDataCallback(uint8_t descriptorSet, uint8_t fieldDescriptor, Callback callback,
                                                   uint16_t index)
{
    return addDataCallback(norv::DescriptorId(descriptorSet, fieldDescriptor, index), std::move(callback));
}

DataBuffer::CallBackId DataBuffer::addDataCallback(norv::DescriptorId key, Callback callback)
{
    // An empty callable would throw on the device thread at the next store.
    if(!callback)
        return CallBackId(key, 0);
    std::lock_guard<std::mutex> lock(m_lock);
    // Incrementing first makes 1 the lowest number given out and keeps 0 free for refused
    // callbacks.
    const uint64_t number = ++m_lastCallbackNumber;
    m_callbacks[key].emplace(number, std::move(callback));
    return CallBackId(key, number);
}

bool DataBuffer::deleteDataCallback(const CallBackId& id)
{
    // Callbacks run under this same lock, so once the deletion returns, the callback is neither
    // running nor able to start again.
    std::lock_guard<std::mutex> lock(m_lock);
    auto callbacks = m_callbacks.find(id.key());
    if(callbacks == m_callbacks.end())
        return false;
    return callbacks->second.erase(id.number()) == 1;
}

} // namespace Device
