// A device data store seen as a plot's buffer store. The rolling buffers
// stay owned (shared) by this object as long as a section keeps it, so a
// plot bound through it never reads a buffer the device has dropped.
#pragma once

#include "device/data_store.h"
#include "widgets/real_time_plot.h"

#include <any>
#include <array>
#include <atomic>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <vector>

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

// The points a plot draws, kept in step with its rolling buffer. Copying a
// whole 30 s window every frame costs more than a frame may, so only the
// entries that arrived since the last refresh are copied; the owner counts
// them into `arrived` (a callback on the device's latest-value buffer). The
// oldest entry copied must match the newest one held, else (cleared,
// resized, a race with the device thread) the whole window is copied again.
class PlotWindow
{
public:
    using Point = std::array<double, 4>; // time (ms), up to three values
    // Up to three plotted values of one stored record; false when the value
    // is not of the plot's record type (the values then stay 0).
    using Extract = std::function<bool(const std::any& record, double* out)>;

    PlotWindow(std::shared_ptr<Utility::RollingBuffer> rolling, Extract extract);

    // Brings the points in step; while paused only a cleared buffer is followed.
    void refresh(bool paused);

    size_t size() const { return m_points.size() - m_first; }
    const Point& at(size_t i) const { return m_points[m_first + i]; }

    std::shared_ptr<std::atomic<uint64_t>> arrived = std::make_shared<std::atomic<uint64_t>>(0);

private:
    Point toPoint(const std::any& entry) const;
    void copyAll(uint32_t count);
    void dropOldest(size_t n);

    std::shared_ptr<Utility::RollingBuffer> m_rolling;
    Extract m_extract;
    uint64_t m_seen = 0;
    // m_points[m_first] is the oldest; dropped points are compacted away in bulk.
    std::vector<Point> m_points;
    size_t m_first = 0;
    std::vector<std::any> m_scratch;
};

} // namespace View::Tab
