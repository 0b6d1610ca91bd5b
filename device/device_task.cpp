/*
 * Keeps a device's tasks in a doubly linked list under one mutex. The device thread steps
 * m_current along it with beginCurrentTask() and endCurrentTask(), while handles find, pin,
 * collect or cancel tasks by id or pointer. Finished tasks that have an id stay ahead of m_current
 * until someone takes them. The list holds raw pointers; unlink() turns one back into an owning
 * pointer, and a task that is still pinned when dropped is marked orphaned and left to its last
 * unpin.
 */
#include "device/device_task.h"

#include "app/application_log.h"
#include "app/state.h"

#include <vector>

namespace Device {

norv::CompositeResult Task::wrongUserData(const std::type_info* held, const std::type_info& wanted)
{
    Application::logError("Device task: user data is %s, the task needs %s; not run",
                          held ? held->name() : "empty", wanted.name());
    return norv::CompositeResult(norv::CmdResult::STATUS_ERROR);
}

TaskQueue::~TaskQueue()
{
    // The device goes with its queue; nobody can hold a task found in it now.
    Task* t = m_head;
    while (t)
    {
        Task* next = t->next;
        delete t;
        t = next;
    }
}

Task* TaskQueue::addTask(Task* task)
{
    if (!task)
        return nullptr;
    std::lock_guard<std::mutex> lock(m_lock);
    return append_internal(task);
}

// The caller holds m_lock and gives up ownership of the task.
Task* TaskQueue::append_internal(Task* task)
{
    task->next = nullptr;
    task->previous = m_tail;
    if (m_tail)
        m_tail->next = task;
    else
        m_head = task;
    m_tail = task;
    // No current task means that all the others are complete, so the new one runs next. With A
    // complete and B appended, m_current becomes B.
    if (!m_current)
        m_current = task;
    // Set under the lock; otherwise the device thread could mark the task running first and this
    // would overwrite it.
    task->setStatus(Utility::TaskBase::STATUS_QUEUED);
    return task;
}

// The returned pointer is not pinned: if the id has no value, endCurrentTask() deletes the task as
// soon as it has run.
Task* TaskQueue::addTask(const Utility::TaskBase::Id& id, std::function<norv::CompositeResult(NorvDevice&)> fn)
{
    auto task = std::make_unique<Task>(id);
    task->setTaskFunctionNoDataInit<>(std::move(fn));
    return addTask(task.release());
}

// detachTask() and cancelTask() test the running status set here and leave such a task linked, so
// the device thread can work on it without the lock.
Task* TaskQueue::beginCurrentTask()
{
    std::lock_guard<std::mutex> lock(m_lock);
    if (m_current)
        m_current->setStatus(Utility::TaskBase::STATUS_RUNNING);
    return m_current;
}

void TaskQueue::endCurrentTask()
{
    std::unique_ptr<Task> discard;
    {
        std::lock_guard<std::mutex> lock(m_lock);
        Task* task = m_current;
        // Null when clear() emptied the queue since the task began.
        if (!task)
            return;
        m_current = task->next;
        task->setStatus(Utility::TaskBase::STATUS_COMPLETE);
        // Also true for a task that was detached while running, because detachTask() blanks its
        // id.
        if (!task->id.hasValue())
        {
            discard = unlink(task);
            orphanIfPinned(discard);
        }
    }
    // Deleted outside the lock: its user data's destructor may do anything.
}

// The caller holds m_lock. Starting at m_current skips the complete tasks: with A complete and B
// queued under the same id, a pending search finds B, a full one A.
Task* TaskQueue::findTask_internal(const Utility::TaskBase::Id& id, bool pendingOnly) const
{
    for (Task* t = pendingOnly ? m_current : m_head; t; t = t->next)
        if (t->id == id)
            return t;
    return nullptr;
}

Task* TaskQueue::findTask(const Utility::TaskBase::Id& id)
{
    if (!id.hasValue())
        return nullptr;
    std::lock_guard<std::mutex> lock(m_lock);
    return findTask_internal(id, false);
}

// Finding and pinning share one lock, so no other thread can delete the task in between.
Task* TaskQueue::findAndPinTask(const Utility::TaskBase::Id& id)
{
    if (!id.hasValue())
        return nullptr;
    std::lock_guard<std::mutex> lock(m_lock);
    Task* task = findTask_internal(id, false);
    if (task)
        ++task->pins;
    return task;
}

Task* TaskQueue::addPinnedTask(Task* task)
{
    if (!task)
        return nullptr;
    std::lock_guard<std::mutex> lock(m_lock);
    // Pinned before it is linked, so the device thread cannot finish and delete it while the
    // handle points at it.
    ++task->pins;
    task->orphaned = false;
    return append_internal(task);
}

void TaskQueue::unpinTask(Task* task)
{
    if (!task)
        return;
    std::unique_ptr<Task> last;
    {
        std::lock_guard<std::mutex> lock(m_lock);
        // With two pins on an orphaned task, the first call leaves 1 and the second reaches 0 and
        // deletes it. A task not orphaned stays in the queue at 0.
        if (task->pins > 0 && --task->pins == 0 && task->orphaned)
            last.reset(task);
    }
    // Deleted outside the lock: its user data's destructor may do anything.
}

std::unique_ptr<Task> TaskQueue::collectPinnedTask(Task* task)
{
    if (!task)
        return nullptr;
    std::lock_guard<std::mutex> lock(m_lock);
    // The caller's own pin keeps the memory valid, so pins can be read before membership is
    // checked. A second pin refuses the collection, as that handle would be left with a pointer to
    // a task it no longer keeps alive.
    if (task->pins != 1 || !contains_internal(task) || task->getStatus() != Utility::TaskBase::STATUS_COMPLETE)
        return nullptr;
    task->pins = 0;
    return unlink(task);
}

void TaskQueue::orphanIfPinned(std::unique_ptr<Task>& task)
{
    if (task && task->pins > 0)
    {
        task->orphaned = true;
        task.release(); // the last unpinTask deletes it
    }
}

bool TaskQueue::isTaskIdInQueue(const Utility::TaskBase::Id& id, bool pendingOnly)
{
    if (id.empty())
        return false;
    std::lock_guard<std::mutex> lock(m_lock);
    return findTask_internal(id, pendingOnly) != nullptr;
}

// Compares addresses and never reads through `task`, so callers test this before they touch the
// status of a pointer that may be stale.
bool TaskQueue::contains_internal(const Task* task) const
{
    for (const Task* t = m_head; t; t = t->next)
        if (t == task)
            return true;
    return false;
}

std::unique_ptr<Task> TaskQueue::collectTask(Task* task)
{
    if (!task)
        return nullptr;
    std::lock_guard<std::mutex> lock(m_lock);
    // A pointer kept from before a clear no longer names a task of this queue.
    if (!contains_internal(task) || task->getStatus() != Utility::TaskBase::STATUS_COMPLETE)
        return nullptr;
    return unlink(task);
}

void TaskQueue::detachTask(Task* task)
{
    if (!task)
        return;
    // Declared before the lock guard so that it is destroyed after it: the task's destructor then
    // runs with the mutex released.
    std::unique_ptr<Task> discard;
    std::lock_guard<std::mutex> lock(m_lock);
    if (!contains_internal(task))
        return;
    if (task->getStatus() == Utility::TaskBase::STATUS_RUNNING)
        task->id = Utility::TaskBase::Id();
    else
    {
        discard = unlink(task);
        orphanIfPinned(discard);
    }
}

bool TaskQueue::cancelTask(Task* task, bool deleteTask)
{
    if (!task)
        return false;
    std::unique_ptr<Task> owned;
    {
        std::lock_guard<std::mutex> lock(m_lock);
        if (!contains_internal(task) || task->getStatus() == Utility::TaskBase::STATUS_RUNNING)
            return false;
        owned = unlink(task);
        // Idle marks a task outside the queue; an unpinned TaskHandle deletes an idle task it
        // points at.
        owned->setStatus(Utility::TaskBase::STATUS_IDLE);
        if (deleteTask)
            orphanIfPinned(owned);
    }
    if (!deleteTask)
        owned.release(); // the caller's now
    return true;
}

void TaskQueue::clear()
{
    // Shared, because a lambda holding a vector of unique_ptr could not be copied.
    auto doomed = std::make_shared<std::vector<std::unique_ptr<Task>>>();
    {
        std::lock_guard<std::mutex> lock(m_lock);
        for (Task* t = m_head; t;)
        {
            Task* next = t->next;
            t->next = nullptr;
            t->previous = nullptr;
            if (t->pins > 0)
                t->orphaned = true; // its handles' last unpin deletes it
            else
                doomed->emplace_back(t);
            t = next;
        }
        m_head = m_current = m_tail = nullptr;
    }
    if (doomed->empty())
        return;
    // Statuses stay as they were (never idle), so a handle that still points
    // at one of them neither deletes it nor re-queues it.
    Application::postToMainThread([doomed]() { doomed->clear(); });
}

// Includes complete tasks that nobody has collected yet.
size_t TaskQueue::size() const
{
    std::lock_guard<std::mutex> lock(m_lock);
    size_t n = 0;
    for (const Task* t = m_head; t; t = t->next)
        ++n;
    return n;
}

// The caller holds m_lock and knows the task is in this list. Taking B out of A, B, C with B
// current leaves A linked to C and C current; taking out the last task while it is current leaves
// no current one.
std::unique_ptr<Task> TaskQueue::unlink(Task* task)
{
    if (m_head == task)
        m_head = task->next;
    if (m_current == task)
        m_current = task->next;
    if (m_tail == task)
        m_tail = task->previous;
    if (task->previous)
        task->previous->next = task->next;
    if (task->next)
        task->next->previous = task->previous;
    // Cleared links let the task be queued again.
    task->next = nullptr;
    task->previous = nullptr;
    return std::unique_ptr<Task>(task);
}

} // namespace Device
