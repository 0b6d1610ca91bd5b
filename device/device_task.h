// Device tasks: work that the device's own thread runs between two reads of
// its link, one task at a time in the order queued. The frame thread queues,
// finds, collects and cancels tasks; widgets rebuild a handle every frame and
// find their task again by its id.
//
// Sections:
//   [task]    Device::Task
//   [queue]   Device::TaskQueue
//   [handle]  Device::TaskHandle
#pragma once

#include "app/task.h"
#include "protocol/norv_result.h"

#include <functional>
#include <memory>
#include <mutex>
#include <tuple>
#include <type_traits>
#include <typeinfo>
#include <utility>

namespace Device {

class NorvDevice;
class TaskQueue;

// The queue of a device (defined with the device, so that this header does
// not need it).
TaskQueue& taskQueueOf(NorvDevice& device);

//============================================================================
// [task]
//============================================================================

class Task : public Utility::TaskBase
{
public:
    using Function = std::function<norv::CompositeResult(NorvDevice&, UserData&)>;

    using TaskBase::TaskBase;

    // Stores `fn` behind a wrapper that takes the user data. For a non-empty
    // type list the wrapper checks the data's type when the task runs; a
    // mismatch (or no data) gives one Error entry without calling `fn`, so
    // that a caller testing "every entry acknowledged" cannot read success.
    template<class... Ts, class F>
    void setTaskFunctionNoDataInit(F fn);

    Function function;
    Task*    next = nullptr;     // toward the tail
    Task*    previous = nullptr; // toward the head
    // Under the queue's lock: handles that point at the task, and whether
    // the queue let go of it while they did (the last handle deletes it).
    int      pins = 0;
    bool     orphaned = false;

private:
    static norv::CompositeResult wrongUserData(const std::type_info* held, const std::type_info& wanted);
};

//============================================================================
// [queue]
//============================================================================

// FIFO of a device's tasks. Invariants (under the lock): head..tail by `next`
// is the whole queue; tasks before `current` are complete, `current` is
// queued or running, later ones are queued. Only the device thread runs a
// task, and never under the lock.
class TaskQueue
{
public:
    TaskQueue() = default;
    // Deletes what is still queued.
    ~TaskQueue();
    TaskQueue(const TaskQueue&) = delete;
    TaskQueue& operator=(const TaskQueue&) = delete;

    // Appends; the queue owns the task from now on.
    Task* addTask(Task* task);
    // Appends a new fire-and-forget task running `fn` with the device.
    Task* addTask(const Utility::TaskBase::Id& id, std::function<norv::CompositeResult(NorvDevice&)> fn);

    // Device thread: marks the current task running and returns it (null when none).
    Task* beginCurrentTask();
    // Device thread, after beginCurrentTask returned a task: marks it
    // complete; a task whose id value is 0 is deleted at once.
    void  endCurrentTask();

    // Null for an id whose value is 0; else the first task with that id.
    Task* findTask(const Utility::TaskBase::Id& id);

    // A handle pins the task it points at, so that the task outlives the
    // handle's use of it whichever thread takes it out of the queue: a
    // pinned task the queue drops (clear, detach, cancel, a finished task
    // without id) is deleted by its last unpin instead.
    Task* findAndPinTask(const Utility::TaskBase::Id& id);
    Task* addPinnedTask(Task* task);
    void  unpinTask(Task* task);
    // collectTask for the one handle that pins the task: its pin goes with
    // it. Null while another handle pins it too.
    std::unique_ptr<Task> collectPinnedTask(Task* task);
    bool  isTaskIdInQueue(const Utility::TaskBase::Id& id, bool pendingOnly);

    // A complete task leaves the queue to the caller; null otherwise.
    std::unique_ptr<Task> collectTask(Task* task);
    // A running task finishes and is then discarded; any other is deleted now.
    void detachTask(Task* task);
    // False for a running task. Otherwise unlinks it and deletes it, or hands
    // it back idle (the caller then owns it).
    bool cancelTask(Task* task, bool deleteTask);

    // Deletes every task. Deletion is handed to the frame thread's work queue
    // (when the application has one): a widget may still be reading a task it
    // found this frame while the device thread clears the queue.
    void clear();

    size_t size() const;

private:
    Task* findTask_internal(const Utility::TaskBase::Id& id, bool pendingOnly) const;
    // Under the lock.
    Task*                 append_internal(Task* task);
    std::unique_ptr<Task> unlink(Task* task);
    // Under the lock: leaves a pinned task to its last unpin (empties `task`).
    static void orphanIfPinned(std::unique_ptr<Task>& task);
    bool contains_internal(const Task* task) const;

    mutable std::mutex m_lock;
    Task*              m_head = nullptr;
    Task*              m_current = nullptr;
    Task*              m_tail = nullptr;
};

//============================================================================
// [handle]
//============================================================================

namespace detail {

template<class... Ts>
struct TaskFunctionOf
{
    using type = std::function<norv::CompositeResult(NorvDevice&, Ts&...)>;
};

} // namespace detail

// Built every frame with the widget's id and device; one outstanding task per
// handle. Ts... is the user data the task works on (nothing, one type, or
// several kept as a tuple).
template<class... Ts>
class TaskHandle : public Utility::TaskHandle<Ts...>
{
public:
    using Data     = Utility::UserDataType<Ts...>;
    using Function = typename detail::TaskFunctionOf<Ts...>::type;

    TaskHandle() = default;
    // Finds the task of this id in the device's queue (none without a device)
    // and pins it for the handle's lifetime.
    TaskHandle(Utility::TaskBase::Id id, NorvDevice* device)
        : Utility::TaskHandle<Ts...>(id), m_device(device)
    {
        if (m_device)
        {
            this->m_task = taskQueueOf(*m_device).findAndPinTask(id);
            m_pinned = this->m_task != nullptr;
        }
    }
    TaskHandle(Utility::TaskBase::Id id, Task* task, NorvDevice* device)
        : Utility::TaskHandle<Ts...>(id, task), m_device(device)
    {
    }

    // A task taken back idle belongs to the handle and goes with it; a task
    // of the queue is unpinned.
    ~TaskHandle()
    {
        Task* t = task();
        if (m_pinned)
            taskQueueOf(*m_device).unpinTask(t);
        else if (t && t->getStatus() == Utility::TaskBase::STATUS_IDLE)
            delete t;
    }

    TaskHandle(const TaskHandle&) = delete;
    TaskHandle& operator=(const TaskHandle&) = delete;

    Task*       task() const { return static_cast<Task*>(this->m_task); }
    NorvDevice* device() const { return m_device; }
    // Points the handle at `task` (not pinned), unpinning the one before.
    void setTask(Task* task)
    {
        unpin();
        this->m_task = task;
    }

    // Queues `fn`; the user data is left as it is. Null when a task of this
    // handle is still queued or running, or there is no device.
    Task* queueNoDataInit(Function fn)
    {
        Task* t = prepare();
        if (!t)
            return nullptr;
        t->template setTaskFunctionNoDataInit<Ts...>(std::move(fn));
        return enqueue(t);
    }

    // Empty type list: same as queueNoDataInit.
    Task* queue(Function fn) { return queueNoDataInit(std::move(fn)); }

    // Places new user data built from `values`, then queues `fn`.
    template<class... Vs, class D = Data, std::enable_if_t<!std::is_void_v<D> && sizeof...(Vs) != 0, int> = 0>
    Task* queue(Function fn, Vs&&... values)
    {
        Task* t = prepare();
        if (!t)
            return nullptr;
        t->userData.template emplace<Data>(std::forward<Vs>(values)...);
        t->template setTaskFunctionNoDataInit<Ts...>(std::move(fn));
        return enqueue(t);
    }

    // True when the task was complete and is now the handle's (idle): its
    // result and user data are the caller's to read.
    bool resolveIfComplete()
    {
        Task* t = task();
        if (!t || !m_pinned || t->getStatus() != Utility::TaskBase::STATUS_COMPLETE)
            return false;
        std::unique_ptr<Task> collected = taskQueueOf(*m_device).collectPinnedTask(t);
        if (!collected)
            return false;
        m_pinned = false;
        collected->setStatus(Utility::TaskBase::STATUS_IDLE);
        collected.release(); // owned by the handle from now on
        return true;
    }

    // The user data when it holds the handle's type, else null.
    template<class D = Data, std::enable_if_t<!std::is_void_v<D>, int> = 0>
    D* data() const
    {
        return task() ? task()->userData.template get<D>() : nullptr;
    }

private:
    // The task object to (re)queue, or null when none may be queued now.
    Task* prepare()
    {
        if (!m_device)
            return nullptr;
        if (Task* t = task())
        {
            const uint32_t status = t->getStatus();
            if (status == Utility::TaskBase::STATUS_QUEUED || status == Utility::TaskBase::STATUS_RUNNING)
                return nullptr;
            if (status == Utility::TaskBase::STATUS_COMPLETE)
            {
                std::unique_ptr<Task> collected =
                    m_pinned ? taskQueueOf(*m_device).collectPinnedTask(t) : taskQueueOf(*m_device).collectTask(t);
                if (collected)
                {
                    m_pinned = false;
                    collected->setStatus(Utility::TaskBase::STATUS_IDLE);
                    collected.release();
                }
                else
                {
                    // No longer in the queue (cleared while we looked) or
                    // still another handle's to read: we start afresh.
                    setTask(nullptr);
                }
            }
        }
        if (!task())
            this->m_task = new Task(this->m_id);
        return task();
    }

    // Hands the handle's own task to the queue and pins it there.
    Task* enqueue(Task* t)
    {
        Task* queued = taskQueueOf(*m_device).addPinnedTask(t);
        m_pinned = queued != nullptr;
        return queued;
    }

    void unpin()
    {
        if (m_pinned)
            taskQueueOf(*m_device).unpinTask(task());
        m_pinned = false;
    }

    NorvDevice* m_device = nullptr;
    bool        m_pinned = false; // m_task is the queue's, pinned by this handle
};

//============================================================================
// Task::setTaskFunctionNoDataInit
//============================================================================

template<class... Ts, class F>
void Task::setTaskFunctionNoDataInit(F fn)
{
    if constexpr (sizeof...(Ts) == 0)
    {
        function = [fn = std::move(fn)](NorvDevice& device, UserData&) { return fn(device); };
    }
    else
    {
        using Data = Utility::UserDataType<Ts...>;
        function = [fn = std::move(fn)](NorvDevice& device, UserData& data) -> norv::CompositeResult {
            Data* value = data.template get<Data>();
            if (!value)
                return wrongUserData(data.type(), typeid(Data));
            if constexpr (sizeof...(Ts) == 1)
                return fn(device, *value);
            else
                return std::apply([&](Ts&... members) { return fn(device, members...); }, *value);
        };
    }
}

} // namespace Device
