// Background tasks that run on a thread of their own and are found again
// each frame by their identity: the task, its registry and the handle.
#pragma once

#include "app/task.h"
#include "app/threads.h"

#include <chrono>
#include <future>
#include <map>
#include <memory>
#include <mutex>
#include <thread>

namespace Utility {

// Lets the worker behind a std::async future end on a thread of its own, so
// that dropping the future never waits (its destructor would). The worker
// must hold by shared ownership whatever it still uses.
template<class T>
void letFinishUnobserved(std::future<T>&& pending)
{
    if (!pending.valid() || pending.wait_for(std::chrono::seconds(0)) == std::future_status::ready)
        return;
    std::thread([pending = std::move(pending)]() mutable {
        Threads::SetName("TL Task End");
        pending.wait();
    }).detach();
}

class AsyncTask : public TaskBase
{
public:
    using TaskBase::TaskBase;
    // Never waits: a worker still running holds its own data and ends
    // unobserved (its future is waited on by a thread of its own).
    ~AsyncTask() override;

    // Running with a ready future: stores the result and becomes complete.
    // A worker that threw completes with an Error entry and the exception is
    // rethrown. Returns the status.
    uint32_t updateStatus();

    std::future<norv::CompositeResult> future;
};

// Registry of background tasks by identity. A registered task belongs to the
// registry until it is removed; the registry deletes what it still holds.
class AsyncTaskContext
{
public:
    AsyncTaskContext() = default;
    ~AsyncTaskContext();
    AsyncTaskContext(const AsyncTaskContext&) = delete;
    AsyncTaskContext& operator=(const AsyncTaskContext&) = delete;

    // The given registry, or the application's default one.
    static AsyncTaskContext* thisOrDefault(AsyncTaskContext* context, const char* name = nullptr);

    // False for null, an empty identity, or another task under the same
    // identity (the same task again is accepted).
    bool       addTask(AsyncTask* task);
    AsyncTask* findTask(const TaskBase::Id& id) const;
    // Unregisters the task; the caller owns it afterwards. False when absent.
    bool       removeTask(AsyncTask* task);
    bool       contains(const AsyncTask* task) const;
    size_t     size() const;

private:
    mutable std::mutex               m_lock;
    std::map<TaskBase::Id, AsyncTask*> m_tasks;
};

// Handle held on the stack and rebuilt every frame. Ts... is the type of the
// data the worker fills (one type, or several as a tuple).
template<class... Ts>
class AsyncTaskHandle : public TaskHandle<Ts...>
{
    static_assert(sizeof...(Ts) > 0, "a background task fills at least one value");

public:
    using Data = UserDataType<Ts...>;

    explicit AsyncTaskHandle(TaskBase::Id id, AsyncTaskContext* context = AsyncTaskContext::thisOrDefault(nullptr))
        : TaskHandle<Ts...>(id), m_context(context)
    {
        if (m_context && !id.empty())
            this->m_task = m_context->findTask(id);
    }

    // Deletes the task when it is idle, or has no registry, or no identity;
    // otherwise the registry keeps it for the next frame.
    ~AsyncTaskHandle()
    {
        AsyncTask* t = task();
        if (!t)
            return;
        if (t->getStatus() == TaskBase::STATUS_IDLE || !m_context || this->m_id.empty())
        {
            if (m_context)
                m_context->removeTask(t);
            delete t;
        }
    }

    AsyncTaskHandle(const AsyncTaskHandle&) = delete;
    AsyncTaskHandle& operator=(const AsyncTaskHandle&) = delete;

    AsyncTask*        task() const { return static_cast<AsyncTask*>(this->m_task); }
    AsyncTaskContext* context() const { return m_context; }

    // Starts `fn(Ts&...)` on a new thread with fresh, empty data. False when
    // a task of this handle is not idle or the registry refuses it.
    template<class F>
    bool start(F fn, const char* threadName = "TL Async Task")
    {
        bool created = false;
        if (!this->m_task)
        {
            this->m_task = new AsyncTask(this->m_id);
            created = true;
        }
        AsyncTask* t = task();
        if (t->getStatus() != TaskBase::STATUS_IDLE)
            return false;
        if (m_context && !this->m_id.empty() && !m_context->addTask(t))
        {
            if (created)
            {
                delete t;
                this->m_task = nullptr;
            }
            return false;
        }
        t->result = norv::CompositeResult();
        // Shared with the worker, which may outlive the task.
        std::shared_ptr<Data> data = t->userData.template emplace<std::shared_ptr<Data>>(std::make_shared<Data>());
        t->setStatus(TaskBase::STATUS_RUNNING);
        t->future = std::async(std::launch::async, [fn = std::move(fn), data, threadName]() mutable {
            Threads::SetName(threadName);
            if constexpr (sizeof...(Ts) == 1)
                return static_cast<norv::CompositeResult>(fn(*data));
            else
                return static_cast<norv::CompositeResult>(std::apply(fn, *data));
        });
        return true;
    }

    uint32_t updateStatus() { return task() ? task()->updateStatus() : uint32_t(TaskBase::STATUS_IDLE); }

    // The worker's data; null without a task. Read it only once complete.
    Data* data() const
    {
        auto* shared = task() ? task()->userData.template get<std::shared_ptr<Data>>() : nullptr;
        return shared ? shared->get() : nullptr;
    }

    // A finished task goes back to idle and leaves the registry; the handle
    // then deletes it (its data with it) when it is destroyed.
    void reset()
    {
        AsyncTask* t = task();
        if (!t || t->isBusy())
            return;
        t->setStatus(TaskBase::STATUS_IDLE);
        if (m_context)
            m_context->removeTask(t);
    }

private:
    AsyncTaskContext* m_context;
};

} // namespace Utility
