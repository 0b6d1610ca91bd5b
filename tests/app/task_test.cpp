/*
 * Exercises the asynchronous task layer from the bottom up: task identities and type-erased data
 * first, then the registry, then handles that run real worker threads. A handle looks its task up
 * by identity in a context, start() launches a worker, updateStatus() moves the task to complete
 * once the worker has finished, and reset() returns it to idle and out of the registry. Several
 * tests depend on that order, and on locals captured by reference outliving the worker. Timing is
 * controlled with an atomic gate, a future wait or a deadline.
 */
#include "app/async_task.h"
#include "app/task.h"

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <chrono>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

using Utility::AsyncTask;
using Utility::AsyncTaskContext;
using Utility::AsyncTaskHandle;
using Utility::TaskBase;

namespace {

int g_liveCounters = 0;
// Counts live instances, so leaks and double destruction show as a wrong total. Only the int
// constructor increments: an implicit copy or move would still decrement on destruction and skew
// the count.
struct Counted
{
    int value;
    explicit Counted(int v) : value(v) { ++g_liveCounters; }
    ~Counted() { --g_liveCounters; }
};

TEST(TaskBase, IdComparesWordByWord)
{
    static const char NAME[] = "ModeChange";
    int owner = 0;
    const TaskBase::Id a(&owner, 1);
    const TaskBase::Id b(&owner, NAME);
    EXPECT_EQ(a, TaskBase::Id(&owner, 1));
    EXPECT_NE(a, b);
    // Which of the two sorts first is left open, since addresses may decide it; the test needs
    // only that unequal ids are ordered.
    EXPECT_TRUE(a < b || b < a);
    EXPECT_FALSE(a < a);
    EXPECT_TRUE(TaskBase::Id().empty());
    // The cast selects the integer form, because a literal 0 is also a null pointer constant. An
    // id with an owner but a zero second word has no value, yet is not empty.
    EXPECT_FALSE(TaskBase::Id(&owner, uint64_t(0)).hasValue());
    EXPECT_FALSE(TaskBase::Id(&owner, uint64_t(0)).empty());
}

TEST(TaskBase, UserDataDestroysOldValueAndChecksType)
{
    {
        TaskBase::UserData data;
        EXPECT_TRUE(data.empty());
        data.emplace<Counted>(1);
        EXPECT_EQ(g_liveCounters, 1);
        // The count goes up for the new value and down for the old one, so it stays at 1; a
        // replacement that skipped the destructor would leave 2.
        data.emplace<Counted>(2);
        EXPECT_EQ(g_liveCounters, 1);
        ASSERT_NE(data.get<Counted>(), nullptr);
        EXPECT_EQ(data.get<Counted>()->value, 2);
        // Asking for a type other than the stored one gives null instead of reinterpreting the
        // storage.
        EXPECT_EQ(data.get<int>(), nullptr);
        EXPECT_TRUE(data.holds<Counted>());

        TaskBase::UserData moved(std::move(data));
        EXPECT_TRUE(data.empty());
        EXPECT_EQ(moved.get<Counted>()->value, 2);
        moved.emplace<std::string>("text");
        EXPECT_EQ(g_liveCounters, 0);
        // Left in place on purpose, so that the count after the block checks the destructor of the
        // container itself.
        moved.emplace<Counted>(3);
    }
    EXPECT_EQ(g_liveCounters, 0);
}

TEST(AsyncTaskContext, RegistryRefusesNullEmptyAndDuplicates)
{
    AsyncTaskContext context;
    int owner = 0;
    auto* a = new AsyncTask(TaskBase::Id(&owner, 1));
    // Same identity as the first task but a different object, which separates comparison by
    // identity from comparison by pointer.
    auto* b = new AsyncTask(TaskBase::Id(&owner, 1));
    auto* anonymous = new AsyncTask();
    EXPECT_FALSE(context.addTask(nullptr));
    EXPECT_FALSE(context.addTask(anonymous));
    EXPECT_TRUE(context.addTask(a));
    EXPECT_TRUE(context.addTask(a)); // the same task again
    EXPECT_FALSE(context.addTask(b));
    EXPECT_EQ(context.findTask(TaskBase::Id(&owner, 1)), a);
    EXPECT_EQ(context.findTask(TaskBase::Id(&owner, 2)), nullptr);
    // An equal identity is not enough to remove a task: this one was never registered, and the
    // registered one must stay.
    EXPECT_FALSE(context.removeTask(b));
    EXPECT_TRUE(context.removeTask(a));
    EXPECT_EQ(context.findTask(TaskBase::Id(&owner, 1)), nullptr);
    // Deleted only after removal, so the context is not left with a dangling pointer.
    delete a;
    delete b;
    delete anonymous;
    EXPECT_EQ(AsyncTaskContext::thisOrDefault(&context), &context);
    EXPECT_EQ(AsyncTaskContext::thisOrDefault(nullptr), AsyncTaskContext::thisOrDefault(nullptr, "x"));
}

// The frame pattern: a handle rebuilt each frame finds its running task again,
// sees it complete, consumes the data and lets the task go.
TEST(AsyncTaskHandle, FrameByFrameLifecycle)
{
    AsyncTaskContext context;
    static const char ENUMERATE[] = "Enumerate";
    int owner = 0;
    const TaskBase::Id id(&owner, ENUMERATE);
    std::atomic<bool> release{false};
    std::string threadName;

    {
        AsyncTaskHandle<std::vector<std::string>> handle(id, &context);
        EXPECT_EQ(handle.task(), nullptr);
        ASSERT_TRUE(handle.start(
            [&](std::vector<std::string>& ports) {
                threadName = Utility::Threads::GetName();
                // Holds the worker in the running state until the test opens the gate, which makes
                // the running and busy checks below independent of scheduling.
                while (!release)
                    std::this_thread::sleep_for(std::chrono::milliseconds(1));
                ports = {"ttyACM0", "ttyUSB2"};
                return norv::CompositeResult(norv::CmdResult::ACK_OK);
            },
            "TL Enum Device"));
        EXPECT_EQ(handle.status(), TaskBase::STATUS_RUNNING);
        EXPECT_TRUE(handle.isBusy());
        EXPECT_FALSE(handle.start([](std::vector<std::string>&) { return norv::CompositeResult(); }));
    }
    // Next frame: the running task stayed with the registry.
    ASSERT_EQ(context.size(), 1u);
    {
        AsyncTaskHandle<std::vector<std::string>> handle(id, &context);
        ASSERT_NE(handle.task(), nullptr);
        EXPECT_EQ(handle.updateStatus(), TaskBase::STATUS_RUNNING);
        release = true;
        while (handle.updateStatus() != TaskBase::STATUS_COMPLETE)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        EXPECT_TRUE(handle.task()->result.allAck());
        ASSERT_NE(handle.data(), nullptr);
        EXPECT_EQ(handle.data()->size(), 2u);
    }
    // Read only after completion was seen, as the worker writes this plain string. The name has 14
    // characters, within the 15 that Linux allows for a thread.
    EXPECT_EQ(threadName, "TL Enum Device");
    ASSERT_EQ(context.size(), 1u); // complete: kept until consumed
    {
        AsyncTaskHandle<std::vector<std::string>> handle(id, &context);
        ASSERT_NE(handle.task(), nullptr);
        handle.reset();
        EXPECT_EQ(handle.status(), TaskBase::STATUS_IDLE);
        EXPECT_EQ(context.size(), 0u);
    } // idle: deleted with the handle
    AsyncTaskHandle<std::vector<std::string>> fresh(id, &context);
    EXPECT_EQ(fresh.task(), nullptr);
}

TEST(AsyncTaskHandle, TupleDataAndTasksWithoutRegistryOrIdentity)
{
    // No identity: the handle owns its task and deletes it without waiting
    // for the worker, which still fills data of its own.
    auto done = std::make_shared<std::atomic<bool>>(false);
    const auto started = std::chrono::steady_clock::now();
    {
        AsyncTaskHandle<int, std::string> handle(TaskBase::Id(), nullptr);
        // The flag is captured as a shared pointer by value, because the worker outlives both the
        // handle and this block.
        ASSERT_TRUE(handle.start([done](int& n, std::string& s) {
            std::this_thread::sleep_for(std::chrono::milliseconds(300));
            n = 5;
            s = "five";
            *done = true;
            return norv::CompositeResult(norv::CmdResult::ACK_OK);
        }));
    }
    // The worker sleeps 300 ms, so leaving the block in under 200 ms shows that destroying the
    // handle did not join it.
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::milliseconds(200));
    EXPECT_FALSE(*done);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (!*done && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    EXPECT_TRUE(*done);

    AsyncTaskContext context;
    int owner = 0;
    AsyncTaskHandle<int, std::string> handle(TaskBase::Id(&owner, 9), &context);
    ASSERT_TRUE(handle.start([](int& n, std::string& s) {
        n = 7;
        s = "seven";
        return norv::CompositeResult(norv::CmdResult::ACK_OK);
    }));
    handle.task()->future.wait();
    EXPECT_EQ(handle.updateStatus(), TaskBase::STATUS_COMPLETE);
    // With several data types the data is a tuple; with a single type, as in the tests above, it
    // is that type itself.
    EXPECT_EQ(std::get<0>(*handle.data()), 7);
    EXPECT_EQ(std::get<1>(*handle.data()), "seven");
    handle.reset();
}

TEST(AsyncTaskHandle, RefusedByTheRegistryDoesNotStart)
{
    AsyncTaskContext context;
    int owner = 0;
    const TaskBase::Id id(&owner, 3);
    auto* other = new AsyncTask(id); // another task already holds the identity
    // A complete task is not idle, and that is what makes the start below return false.
    other->setStatus(TaskBase::STATUS_COMPLETE);
    ASSERT_TRUE(context.addTask(other));
    AsyncTaskHandle<int> handle(id, &context);
    EXPECT_EQ(handle.task(), other);
    EXPECT_FALSE(handle.start([](int&) { return norv::CompositeResult(); })); // not idle
}

TEST(AsyncTask, WorkerExceptionCompletesWithErrorAndIsRethrown)
{
    AsyncTaskContext context;
    int owner = 0;
    AsyncTaskHandle<int> handle(TaskBase::Id(&owner, 4), &context);
    // The return type is spelled out because a body that only throws would be deduced as void.
    ASSERT_TRUE(handle.start([](int&) -> norv::CompositeResult { throw std::runtime_error("enumeration failed"); }));
    handle.task()->future.wait();
    // Waiting on the future does not throw; the stored exception surfaces here, on the calling
    // thread. The task is still completed with a single error result, and the next update returns
    // normally instead of throwing again.
    EXPECT_THROW(handle.updateStatus(), std::runtime_error);
    EXPECT_EQ(handle.status(), TaskBase::STATUS_COMPLETE);
    ASSERT_EQ(handle.task()->result.size(), 1u);
    EXPECT_EQ(handle.task()->result[0].cmdResult, norv::CmdResult::STATUS_ERROR);
    EXPECT_EQ(handle.updateStatus(), TaskBase::STATUS_COMPLETE); // safe to ask again
    handle.reset();
}

} // namespace
