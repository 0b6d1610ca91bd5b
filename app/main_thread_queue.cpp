#include "app/main_thread_queue.h"

#include "app/application_log.h"
#include "app/frame_pacing.h"

#include <exception>

namespace Application {

void MainThreadQueue::post(Work work)
{
    if (!work)
        return;
    {
        std::lock_guard<std::mutex> lock(m_lock);
        m_work.push_back(std::move(work));
    }
    requestFrame(); // a waiting frame loop drains it now, not at its timeout
}

size_t MainThreadQueue::drain()
{
    std::vector<Work> batch;
    {
        std::lock_guard<std::mutex> lock(m_lock);
        batch.swap(m_work);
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
