/*
 * Completes background tasks by polling their futures and keeps the map that finds a task again by
 * its identity. The map is guarded by one mutex, but a task's own status and result are not, so
 * updateStatus relies on its caller for that.
 */
#include "app/async_task.h"

#include <chrono>
#include <thread>
#include <vector>

namespace Utility {

AsyncTask::~AsyncTask() { letFinishUnobserved(std::move(future)); }

uint32_t AsyncTask::updateStatus()
{
    if (getStatus() != STATUS_RUNNING || !future.valid())
        return getStatus();
    // A zero timeout makes this a poll: a caller on the frame thread gets the running status back
    // at once.
    if (future.wait_for(std::chrono::seconds(0)) != std::future_status::ready)
        return getStatus();
    try
    {
        // get() rethrows what the worker threw and leaves the future invalid, so it can be called
        // just once per start.
        result = future.get();
    }
    catch (...)
    {
        // The future is spent: leave the task in a state that a later call
        // and the handle can still handle, then report the failure.
        result = norv::CompositeResult(norv::CmdResult::STATUS_ERROR);
        setStatus(STATUS_COMPLETE);
        throw;
    }
    setStatus(STATUS_COMPLETE);
    return getStatus();
}

AsyncTaskContext::~AsyncTaskContext()
{
    std::map<TaskBase::Id, AsyncTask*> tasks;
    {
        std::lock_guard<std::mutex> lock(m_lock);
        // Swapped out so that the task destructors run with the lock released.
        tasks.swap(m_tasks);
    }
    for (auto& [id, task] : tasks)
        delete task;
}

AsyncTaskContext* AsyncTaskContext::thisOrDefault(AsyncTaskContext* context, const char* /*name*/)
{
    if (context)
        return context;
    static AsyncTaskContext defaultContext;
    return &defaultContext;
}

bool AsyncTaskContext::addTask(AsyncTask* task)
{
    if (!task || task->id.empty())
        return false;
    std::lock_guard<std::mutex> lock(m_lock);
    auto [it, inserted] = m_tasks.emplace(task->id, task);
    // emplace leaves an existing entry alone: with X stored under "a", adding X again gives true,
    // adding Y gives false.
    return inserted || it->second == task;
}

AsyncTask* AsyncTaskContext::findTask(const TaskBase::Id& id) const
{
    std::lock_guard<std::mutex> lock(m_lock);
    auto it = m_tasks.find(id);
    return it == m_tasks.end() ? nullptr : it->second;
}

bool AsyncTaskContext::removeTask(AsyncTask* task)
{
    if (!task)
        return false;
    std::lock_guard<std::mutex> lock(m_lock);
    auto it = m_tasks.find(task->id);
    // The pointer is compared too, so a task cannot unregister another one that shares its
    // identity.
    if (it == m_tasks.end() || it->second != task)
        return false;
    m_tasks.erase(it);
    return true;
}

bool AsyncTaskContext::contains(const AsyncTask* task) const
{
    if (!task)
        return false;
    std::lock_guard<std::mutex> lock(m_lock);
    auto it = m_tasks.find(task->id);
    return it != m_tasks.end() && it->second == task;
}

size_t AsyncTaskContext::size() const
{
    std::lock_guard<std::mutex> lock(m_lock);
    return m_tasks.size();
}

} // namespace Utility
