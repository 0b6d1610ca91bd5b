// A frame's copy of one cache entry, for pages that edit records outside the
// one-command editors. Records are copied under the cache's lock and written
// back under it, so a read or import replacing the cache never meets a
// half-edited record.
#pragma once

#include "device/config_entry.h"
#include "protocol/norv_descriptors.h"

#include <any>
#include <mutex>
#include <optional>

namespace Widget {

template<class Cmd>
struct EntryCopy
{
    Cmd                record{};
    bool               present = false;
    norv::DescriptorId key{};

    bool fetch(Device::Config& config, uint16_t index, norv::CompositeDescriptor descriptor = Cmd::DESCRIPTOR)
    {
        key = norv::DescriptorId(descriptor, index);
        std::lock_guard<std::mutex> lock(config.mutex());
        auto entry = config.entries().find(key);
        const Cmd* cached = entry == config.entries().end() ? nullptr : std::any_cast<Cmd>(&entry->second.value);
        present = cached != nullptr;
        if (present)
            record = *cached;
        return present;
    }

    // Writes the record (when `write`) and the marks given; an entry
    // replaced by another type meanwhile is left alone.
    void store(Device::Config& config, bool write, std::optional<bool> changed, std::optional<bool> valid) const
    {
        if (!present)
            return;
        std::lock_guard<std::mutex> lock(config.mutex());
        auto entry = config.entries().find(key);
        if (entry == config.entries().end())
            return;
        Cmd* cached = std::any_cast<Cmd>(&entry->second.value);
        if (!cached)
            return;
        if (write)
            *cached = record;
        if (changed)
            entry->second.setChanged(*changed);
        if (valid)
            entry->second.setValid(*valid);
    }
};

} // namespace Widget
