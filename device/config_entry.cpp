#include "device/config_entry.h"

namespace Device {

namespace {

void copyFlags(std::atomic<bool>& to, const std::atomic<bool>& from)
{
    to.store(from.load(std::memory_order_acquire), std::memory_order_release);
}

// Both mutexes in address order, so two caches merged or assigned into each
// other from two threads cannot deadlock.
struct OrderedLock
{
    OrderedLock(std::mutex& a, std::mutex& b)
        : first(&a < &b ? a : b), second(&a < &b ? b : a), firstLock(first), secondLock(second)
    {}
    std::mutex&                 first;
    std::mutex&                 second;
    std::lock_guard<std::mutex> firstLock;
    std::lock_guard<std::mutex> secondLock;
};

} // namespace

Config::Config(const Config& other)
{
    std::lock_guard<std::mutex> lock(other.m_mutex);
    m_entries = other.m_entries;
    m_device  = other.m_device;
    copyFlags(configLoaded, other.configLoaded);
    copyFlags(formatsLoaded, other.formatsLoaded);
    copyFlags(needsSave, other.needsSave);
}

Config& Config::operator=(const Config& other)
{
    if(this == &other)
        return *this;
    OrderedLock lock(m_mutex, other.m_mutex);
    m_entries = other.m_entries;
    m_device  = other.m_device;
    copyFlags(configLoaded, other.configLoaded);
    copyFlags(formatsLoaded, other.formatsLoaded);
    copyFlags(needsSave, other.needsSave);
    return *this;
}

bool Config::getConfig(norv::CompositeDescriptor descriptor, uint16_t index, ConfigDataState& out) const
{
    return visitConfig(descriptor, index, [&out](const ConfigDataState& state) { out = state; });
}

bool Config::hasConfig(norv::CompositeDescriptor descriptor, uint16_t index) const
{
    return visitConfig(descriptor, index, [](const ConfigDataState&) {});
}

std::vector<std::pair<norv::DescriptorId, Config::ConfigDataState>>
Config::getConfigRange(norv::CompositeDescriptor descriptor) const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return {m_entries.lower_bound(norv::DescriptorId(key(descriptor, 0))),
            m_entries.upper_bound(norv::DescriptorId(key(descriptor, 0xFFFF)))};
}

bool Config::setConfig(uint8_t descriptorSet, uint8_t fieldDescriptor, uint16_t index, const ConfigDataState& state)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_entries[norv::DescriptorId(descriptorSet, fieldDescriptor, index)] = state;
    return true;
}

std::any Config::getDeviceValue(norv::CompositeDescriptor descriptor, uint16_t index) const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    auto entry = m_entries.find(norv::DescriptorId(key(descriptor, index)));
    if(entry == m_entries.end())
        return {};
    return entry->second.deviceValue;
}

bool Config::isValid() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    for(const auto& [k, state] : m_entries)
        if(!state.valid)
            return false;
    return true;
}

bool Config::hasChanges() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    for(const auto& [k, state] : m_entries)
        if(state.changed)
            return true;
    return false;
}

void Config::clearChanges()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    for(auto& [k, state] : m_entries)
        state.changed = false;
}

void Config::mergeFrom(const Config& other, bool addMissing)
{
    if(this == &other)
        return;
    OrderedLock lock(m_mutex, other.m_mutex);
    for(const auto& [k, state] : other.m_entries)
    {
        if(!addMissing && m_entries.find(k) == m_entries.end())
            continue;
        m_entries[k] = state;
    }
}

norv::CompositeDescriptor Config::findSimilarCommand(norv::CompositeDescriptor) const { return {}; }

} // namespace Device
