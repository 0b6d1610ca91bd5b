/*
 * Passes closures from any thread to the thread that calls drain. Posting appends under the lock
 * and then asks for a frame; draining takes the whole list at once and runs it unlocked.
 */
#include "app/main_thread_queue.h"

#include "app/application_log.h"
#include "app/frame_pacing.h"

#include <exception>

namespace Application {

void MainThreadQueue::post(Work work)
{
    if (!work)
        return;
    // Carries the size out of the locked block, so that the warning is logged without holding up
    // other threads.
    size_t reached = 0;
    {
        std::lock_guard<std::mutex> lock(m_lock);
        m_work.push_back(std::move(work));
        if (m_work.size() >= CAP && !m_warned)
        {
            m_warned = true;
            reached = m_work.size();
        }
    }
    if (reached)
        logWarning("Main-thread queue holds %zu closures: the frame is not draining it; all of them are kept", reached);
    requestFrame(); // a waiting frame loop drains it now, not at its timeout
}

size_t MainThreadQueue::drain()
{
    std::vector<Work> batch;
    {
        std::lock_guard<std::mutex> lock(m_lock);
        // The swap leaves the queue empty, so closures posted by running work land in the next
        // batch.
        batch.swap(m_work);
        m_warned = false;
    }
    for (Work& work : batch)
    {
        try
        {
            work();
        }
        catch (const std::exception& e)
        {
            logError("Main-thread work failed: %s", e.what());
        }
        catch (...)
        {
            logError("Main-thread work failed with an unknown exception");
        }
    }
    return batch.size();
}

size_t MainThreadQueue::pending() const
{
    std::lock_guard<std::mutex> lock(m_lock);
    return m_work.size();
}

} // namespace Application
