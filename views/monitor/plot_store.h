// A device data store seen as a plot's buffer store. The rolling buffers
// stay owned (shared) by this object as long as a section keeps it, so a
// plot bound through it never reads a buffer the device has dropped.
#pragma once

#include "device/data_store.h"
#include "widgets/real_time_plot.h"

#include <map>
#include <memory>
#include <mutex>

namespace View::Tab {

class DataStorePlotSource : public Widget::PlotBufferStore
{
public:
    explicit DataStorePlotSource(std::shared_ptr<Device::DataStore> store) : m_store(std::move(store)) {}

    // Null when the store has no buffer for the key.
    Widget::PlotBuffer* getBuffer(norv::DescriptorId key) override;
    // The rolling buffer behind a key (null when absent), for whole-window reads.
    std::shared_ptr<Utility::RollingBuffer> rollingBuffer(norv::DescriptorId key);

    const std::shared_ptr<Device::DataStore>& store() const { return m_store; }

private:
    class Buffer : public Widget::PlotBuffer
    {
    public:
        explicit Buffer(std::shared_ptr<Utility::RollingBuffer> buffer) : rolling(std::move(buffer)) {}
        uint32_t count() const override { return rolling->count(); }
        std::optional<std::any> getEntry(size_t i) const override { return rolling->getEntry(i); }
        void clear() override { rolling->clear(); }
        void setPaused(bool paused) override { rolling->setPaused(paused); }

        std::shared_ptr<Utility::RollingBuffer> rolling;
    };

    std::shared_ptr<Device::DataStore> m_store;
    std::mutex m_lock;
    std::map<norv::DescriptorId, std::unique_ptr<Buffer>> m_buffers;
};

} // namespace View::Tab
