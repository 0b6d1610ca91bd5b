/*
 * Wraps a data store's rolling buffers for the plots and keeps a local copy of the points of one
 * buffer. PlotWindow copies just the newly arrived entries on most refreshes and falls back to a
 * whole copy when the two no longer line up.
 */
#include "views/monitor/plot_store.h"

namespace View::Tab {

std::shared_ptr<Utility::RollingBuffer> DataStorePlotSource::rollingBuffer(norv::DescriptorId key)
{
    // Called before any locking here, since getBuffer takes m_lock itself and the mutex is not
    // recursive.
    Widget::PlotBuffer* buffer = getBuffer(key);
    return buffer ? static_cast<Buffer*>(buffer)->rolling : nullptr;
}

Widget::PlotBuffer* DataStorePlotSource::getBuffer(norv::DescriptorId key)
{
    std::lock_guard<std::mutex> lock(m_lock);
    auto it = m_buffers.find(key);
    if (it != m_buffers.end())
        return it->second.get();
    // A missing buffer is not remembered, so a later call asks the store again.
    auto rolling = m_store ? m_store->getBuffer(key) : nullptr;
    if (!rolling)
        return nullptr;
    return m_buffers.emplace(key, std::make_unique<Buffer>(std::move(rolling))).first->second.get();
}

PlotWindow::PlotWindow(std::shared_ptr<Utility::RollingBuffer> rolling, Extract extract)
    : m_rolling(std::move(rolling)), m_extract(std::move(extract))
{
}

PlotWindow::Point PlotWindow::toPoint(const std::any& entry) const
{
    Point p{0, 0, 0, 0};
    if (const auto* pair = std::any_cast<Widget::DataPoint>(&entry))
    {
        p[0] = pair->second;
        if (m_extract)
            m_extract(pair->first, &p[1]);
    }
    return p;
}

void PlotWindow::copyAll(uint32_t count)
{
    m_rolling->copyEntries(0, count, m_scratch);
    m_points.clear();
    m_first = 0;
    for (const std::any& entry : m_scratch)
        m_points.push_back(toPoint(entry));
}

void PlotWindow::dropOldest(size_t n)
{
    m_first += n;
    // Erasing only once more than half the vector is dead keeps the cost per dropped point small:
    // with 100 points stored, the erase waits for the 51st drop.
    if (m_first > m_points.size() / 2)
    {
        m_points.erase(m_points.begin(), m_points.begin() + std::ptrdiff_t(m_first));
        m_first = 0;
    }
}

void PlotWindow::refresh(bool paused)
{
    const uint64_t arrivedNow = arrived->load(std::memory_order_acquire);
    const uint64_t fresh = arrivedNow - m_seen;
    m_seen = arrivedNow;
    const uint32_t count = m_rolling->count();
    if (paused)
    {
        if (count != size())
            copyAll(count); // cleared while paused
        return;
    }
    // Past this test fresh is at most count - 1, so the start index below cannot go negative.
    if (size() == 0 || fresh >= count)
    {
        copyAll(count);
        return;
    }
    if (fresh > 0)
    {
        // One entry already held is copied too, as the overlap check: with count 100 and fresh 3,
        // entries 96 to 99 are read, and entry 96 must equal the newest held point.
        m_rolling->copyEntries(size_t(count - fresh - 1), size_t(fresh + 1), m_scratch);
        if (m_scratch.size() != fresh + 1 || toPoint(m_scratch[0]) != m_points.back())
        {
            copyAll(count);
            return;
        }
        for (size_t k = 1; k < m_scratch.size(); ++k)
            m_points.push_back(toPoint(m_scratch[k]));
        if (size() > count)
            dropOldest(size() - count);
    }
    if (size() != count)
        copyAll(count);
}

} // namespace View::Tab
