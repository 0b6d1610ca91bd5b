// Work that must run on the frame thread ("TL Main"): rebinding views,
// destroying windows, web-view calls, removing devices. Device threads and
// the port monitor post closures here instead of touching GUI objects or
// the device list themselves; the frame drains the queue at its start.
#pragma once

#include <cstddef>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace Application {

class MainThreadQueue
{
public:
    using Work = std::function<void()>;

    // Pending closures at which the queue logs a warning, once until the
    // next drain. Work past it is still kept: a closure may be a device's
    // removal or a dialog's answer, which nothing could post again, and
    // callers that post often fold their work themselves.
    static constexpr size_t CAP = 10000;

    // Any thread. Empty closures are ignored.
    void post(Work work);

    // Frame thread: runs everything posted before the call, in posting order,
    // outside the queue's lock (so work may post more work, which then runs
    // in the next frame). An exception from one closure is logged and the
    // rest still run. Returns the number of closures run.
    size_t drain();

    size_t pending() const;

private:
    mutable std::mutex m_lock;
    std::vector<Work>  m_work;
    bool               m_warned = false;
};

} // namespace Application
