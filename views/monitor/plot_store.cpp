#include "views/monitor/plot_store.h"

namespace View::Tab {

std::shared_ptr<Utility::RollingBuffer> DataStorePlotSource::rollingBuffer(norv::DescriptorId key)
{
    Widget::PlotBuffer* buffer = getBuffer(key);
    return buffer ? static_cast<Buffer*>(buffer)->rolling : nullptr;
}

Widget::PlotBuffer* DataStorePlotSource::getBuffer(norv::DescriptorId key)
{
    std::lock_guard<std::mutex> lock(m_lock);
    auto it = m_buffers.find(key);
    if (it != m_buffers.end())
        return it->second.get();
    auto rolling = m_store ? m_store->getBuffer(key) : nullptr;
    if (!rolling)
        return nullptr;
    return m_buffers.emplace(key, std::make_unique<Buffer>(std::move(rolling))).first->second.get();
}

} // namespace View::Tab
