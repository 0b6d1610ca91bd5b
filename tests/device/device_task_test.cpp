// The device task queue and task handles, driven by hand the way the device
// thread drives them (begin, run, end), on a device without a link.
#include "device/norv_device.h"
#include "device_fixture.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <tuple>
#include <vector>

namespace {

using Device::Task;
using Device::TaskQueue;
using Id = Utility::TaskBase::Id;
using Status = Utility::TaskBase::Status;

class DeviceTaskTest : public ::testing::Test
{
protected:
    // One turn of the device thread's loop.
    Task* runOne()
    {
        Task* task = queue().beginCurrentTask();
        if (task)
        {
            if (task->function)
                task->result = task->function(device, task->userData);
            queue().endCurrentTask();
        }
        return task;
    }

    Task* add(const Id& id, std::vector<std::string>* log, const std::string& name)
    {
        return queue().addTask(id, [log, name](Device::NorvDevice&) {
            log->push_back(name);
            return norv::CompositeResult(norv::CmdResult::ACK_OK);
        });
    }

    TaskQueue& queue() { return device.taskQueue(); }

    devtest::AppState  app;
    Device::NorvDevice device{nullptr};
    const char         owner = 0;
};

TEST_F(DeviceTaskTest, TasksRunInOrderAndCompletedOnesStayFindable)
{
    std::vector<std::string> log;
    const Id a(&owner, 1), b(&owner, 2), c(&owner, 3);
    Task* ta = add(a, &log, "A");
    Task* tb = add(b, &log, "B");
    Task* tc = add(c, &log, "C");

    EXPECT_EQ(runOne(), ta);
    // B running: A complete and not collected, C queued.
    ASSERT_EQ(queue().beginCurrentTask(), tb);
    EXPECT_EQ(queue().findTask(a), ta);
    EXPECT_EQ(ta->getStatus(), Status::STATUS_COMPLETE);
    EXPECT_EQ(queue().findTask(b)->getStatus(), Status::STATUS_RUNNING);
    EXPECT_EQ(queue().findTask(c)->getStatus(), Status::STATUS_QUEUED);
    EXPECT_FALSE(queue().isTaskIdInQueue(a, true));
    EXPECT_TRUE(queue().isTaskIdInQueue(a, false));
    EXPECT_TRUE(queue().isTaskIdInQueue(c, true));
    tb->result = tb->function(device, tb->userData);
    queue().endCurrentTask();
    EXPECT_EQ(runOne(), tc);
    EXPECT_EQ(runOne(), nullptr);
    EXPECT_EQ(log, (std::vector<std::string>{"A", "B", "C"}));
    EXPECT_EQ(queue().size(), 3u);
}

TEST_F(DeviceTaskTest, IdValueZeroIsNeverFoundAndGoesWhenDone)
{
    std::vector<std::string> log;
    const Id noValue(&owner, uint64_t(0));
    add(noValue, &log, "anonymous");
    EXPECT_EQ(queue().findTask(noValue), nullptr);
    EXPECT_TRUE(queue().isTaskIdInQueue(noValue, true)); // the owner word alone still counts here
    EXPECT_FALSE(queue().isTaskIdInQueue(Id(), false));
    runOne();
    EXPECT_EQ(log.size(), 1u);
    EXPECT_EQ(queue().size(), 0u);
}

TEST_F(DeviceTaskTest, CancelAndDetach)
{
    std::vector<std::string> log;
    Task* running = add(Id(&owner, 1), &log, "running");
    Task* queued = add(Id(&owner, 2), &log, "queued");
    Task* complete = add(Id(&owner, 3), &log, "complete"); // completes below, after the running one
    ASSERT_EQ(queue().beginCurrentTask(), running);

    EXPECT_FALSE(queue().cancelTask(running, true));
    EXPECT_EQ(running->getStatus(), Status::STATUS_RUNNING);

    EXPECT_TRUE(queue().cancelTask(queued, false));
    EXPECT_EQ(queued->getStatus(), Status::STATUS_IDLE);
    EXPECT_EQ(queued->next, nullptr);
    EXPECT_EQ(queued->previous, nullptr);
    EXPECT_EQ(queue().findTask(Id(&owner, 2)), nullptr);
    delete queued; // handed back to us

    // Detached while running: it finishes, then nobody can collect it.
    queue().detachTask(running);
    running->result = running->function(device, running->userData);
    queue().endCurrentTask();
    EXPECT_EQ(queue().findTask(Id(&owner, 1)), nullptr);
    EXPECT_EQ(queue().size(), 1u);

    EXPECT_EQ(runOne(), complete);
    queue().detachTask(complete);
    EXPECT_EQ(queue().size(), 0u);
    EXPECT_EQ(log, (std::vector<std::string>{"running", "complete"}));
}

TEST_F(DeviceTaskTest, HandleQueuesOneTaskAtATimeAndReusesIt)
{
    const Id id(&owner, 7);
    int      runs = 0;
    Task*    first = nullptr;
    {
        Device::TaskHandle<> handle(id, &device);
        first = handle.queue([&](Device::NorvDevice&) {
            ++runs;
            return norv::CompositeResult(norv::CmdResult::NACK_COMMAND_FAILED);
        });
        ASSERT_NE(first, nullptr);
        EXPECT_EQ(handle.queue([](Device::NorvDevice&) { return norv::CompositeResult(); }), nullptr);
        EXPECT_EQ(queue().size(), 1u);
    }
    {
        // Next frame, running: still refused.
        ASSERT_EQ(queue().beginCurrentTask(), first);
        Device::TaskHandle<> handle(id, &device);
        EXPECT_TRUE(handle.isBusy());
        EXPECT_EQ(handle.queue([](Device::NorvDevice&) { return norv::CompositeResult(); }), nullptr);
        first->result = first->function(device, first->userData);
        queue().endCurrentTask();
    }
    {
        Device::TaskHandle<> handle(id, &device);
        ASSERT_EQ(handle.task(), first);
        EXPECT_EQ(handle.task()->result.size(), 1u);
        // Complete: the same object is collected and queued again with new work.
        Task* again = handle.queue([&](Device::NorvDevice&) {
            ++runs;
            return norv::CompositeResult(norv::CmdResult::ACK_OK);
        });
        EXPECT_EQ(again, first);
        EXPECT_EQ(queue().size(), 1u);
    }
    runOne();
    {
        Device::TaskHandle<> handle(id, &device);
        ASSERT_TRUE(handle.resolveIfComplete());
        ASSERT_EQ(handle.task()->result.size(), 1u);
        EXPECT_TRUE(handle.task()->result.allAck());
        EXPECT_EQ(handle.task()->getStatus(), Status::STATUS_IDLE);
    } // the resolved task goes with the handle
    EXPECT_EQ(runs, 2);
    EXPECT_EQ(queue().size(), 0u);

    Device::TaskHandle<> noDevice(id, nullptr);
    EXPECT_EQ(noDevice.queue([](Device::NorvDevice&) { return norv::CompositeResult(); }), nullptr);
}

TEST_F(DeviceTaskTest, TypedTasksGetTheirDataAndRefuseOtherData)
{
    struct Values
    {
        int         number = 0;
        std::string text;
    };
    // Several types: the function gets each member of the tuple.
    {
        Device::TaskHandle<int, std::string> handle(Id(&owner, 1), &device);
        ASSERT_NE(handle.queue(
                      [](Device::NorvDevice&, int& n, std::string& s) {
                          n *= 2;
                          s += "!";
                          return norv::CompositeResult(norv::CmdResult::ACK_OK);
                      },
                      21, std::string("done")),
                  nullptr);
    }
    // Data never placed: the task must not look successful. (It used to give
    // an empty result, which "every entry acknowledged" reads as success.)
    {
        Device::TaskHandle<Values> handle(Id(&owner, 2), &device);
        ASSERT_NE(handle.queueNoDataInit([](Device::NorvDevice&, Values&) {
            ADD_FAILURE() << "ran without its data";
            return norv::CompositeResult(norv::CmdResult::ACK_OK);
        }),
                  nullptr);
    }
    // Data of another type placed by hand.
    {
        Device::TaskHandle<Values> handle(Id(&owner, 3), &device);
        Task* t = handle.queueNoDataInit([](Device::NorvDevice&, Values&) {
            ADD_FAILURE() << "ran with data of another type";
            return norv::CompositeResult(norv::CmdResult::ACK_OK);
        });
        ASSERT_NE(t, nullptr);
        t->userData.emplace<int>(5);
    }
    runOne();
    runOne();
    runOne();
    {
        Device::TaskHandle<int, std::string> handle(Id(&owner, 1), &device);
        ASSERT_TRUE(handle.resolveIfComplete());
        EXPECT_TRUE(handle.task()->result.allAck());
        EXPECT_EQ(*handle.data(), std::make_tuple(42, std::string("done!")));
    }
    for (uint64_t value : {2, 3})
    {
        Device::TaskHandle<Values> handle(Id(&owner, value), &device);
        ASSERT_TRUE(handle.resolveIfComplete());
        ASSERT_EQ(handle.task()->result.size(), 1u) << value;
        EXPECT_EQ(handle.task()->result[0].cmdResult, norv::CmdResult::STATUS_ERROR) << value;
        EXPECT_FALSE(handle.task()->result.allAck()) << value;
    }
}

TEST_F(DeviceTaskTest, ClearDeletesTasksAndHandlesFindNothing)
{
    std::vector<std::string> log;
    const Id a(&owner, 1), b(&owner, 2);
    add(a, &log, "A");
    runOne();
    add(b, &log, "B");
    // A widget found its task this frame; the queue is cleared under it.
    Device::TaskHandle<> stale(a, &device);
    ASSERT_NE(stale.task(), nullptr);
    queue().clear();
    EXPECT_EQ(queue().findTask(a), nullptr);
    EXPECT_EQ(queue().findTask(b), nullptr);
    EXPECT_EQ(queue().size(), 0u);
    // The stale pointer is still readable this frame and is neither
    // collected nor re-queued: the handle starts a fresh task.
    EXPECT_EQ(stale.task()->getStatus(), Status::STATUS_COMPLETE);
    EXPECT_FALSE(stale.resolveIfComplete());
    Task* fresh = stale.queue([](Device::NorvDevice&) { return norv::CompositeResult(); });
    ASSERT_NE(fresh, nullptr);
    EXPECT_EQ(queue().size(), 1u);
    runOne();
    EXPECT_EQ(log, (std::vector<std::string>{"A"}));
}

// Without application state the queue's clear deletes at once, on the thread
// that clears: the tasks handles point at live on until their handles go
// (the sanitizer run sees any read of a freed task or a leak).
TEST(DeviceTaskPins, HandlesKeepTheirTasksThroughAClearOnAnotherThread)
{
    Device::NorvDevice device{nullptr};
    TaskQueue&         queue = device.taskQueue();
    const char         owner = 0;
    const Id           done(&owner, 1), queued(&owner, 2);
    queue.addTask(done, [](Device::NorvDevice&) { return norv::CompositeResult(norv::CmdResult::ACK_OK); });
    ASSERT_NE(queue.beginCurrentTask(), nullptr);
    queue.endCurrentTask();
    {
        Device::TaskHandle<> found(done, &device);
        Device::TaskHandle<int> own(queued, &device);
        ASSERT_NE(own.queue([](Device::NorvDevice&, int&) { return norv::CompositeResult(); }, 7), nullptr);
        std::thread([&] { queue.clear(); }).join();
        EXPECT_EQ(queue.size(), 0u);
        EXPECT_EQ(found.status(), uint32_t(Status::STATUS_COMPLETE));
        EXPECT_FALSE(found.resolveIfComplete());
        EXPECT_TRUE(own.isBusy());
        ASSERT_NE(own.data(), nullptr);
        EXPECT_EQ(*own.data(), 7);
    }
    // A handle that lets go of a cancelled task deletes it then.
    Device::TaskHandle<> again(done, &device);
    Task* t = again.queue([](Device::NorvDevice&) { return norv::CompositeResult(); });
    ASSERT_NE(t, nullptr);
    {
        Device::TaskHandle<> second(done, &device);
        EXPECT_TRUE(queue.cancelTask(t, true));
        EXPECT_EQ(second.task(), t);
        EXPECT_EQ(second.status(), uint32_t(Status::STATUS_IDLE));
    }
    again.setTask(nullptr);
    EXPECT_EQ(queue.size(), 0u);
}


} // namespace
