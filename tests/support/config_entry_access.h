// Direct access to a cached entry for tests that inspect or edit it while no
// device task runs; the program itself takes copies or visitors.
#pragma once

#include "device/config_entry.h"

namespace tltest {

inline bool findEntry(Device::Config& config, norv::CompositeDescriptor descriptor, uint16_t index,
                      Device::Config::ConfigDataState*& out)
{
    std::lock_guard<std::mutex> lock(config.mutex());
    auto entry = config.entries().find(norv::DescriptorId(descriptor, index));
    if (entry == config.entries().end())
        return false;
    out = &entry->second;
    return true;
}

} // namespace tltest
