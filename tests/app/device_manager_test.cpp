/*
 * Runs the device manager and the application state against fake devices that have real threads
 * but touch no hardware. Most tests follow one path: add a device, call connect, settle until its
 * thread has opened the link and run the queued work, then drain the main-thread queue, where the
 * outcome is applied and announced. The order matters, because a drain before the device thread
 * has posted its outcome finds nothing to apply. A manager built without a queue applies the
 * outcome on the device thread instead, so those tests need no drain. The tests that go through
 * the state also publish it in a global pointer and keep their settings in a temporary directory.
 */
#include "app/device_manager.h"
#include "app/main_thread_queue.h"
#include "app/state.h"
#include "app/threads.h"
#include "support/privileges.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <filesystem>
#include <fstream>
#include <future>
#include <mutex>
#include <sstream>
#include <thread>

using Application::DeviceManager;
using Application::ManagedDevice;
using Reason = Application::DeviceManager::CallbackReason;

namespace {

// Holds nothing but an open flag: sends succeed while it is set, and receives then succeed with 0
// bytes. The flag is atomic because the device thread opens the link while other threads may ask
// about it or close it.
class FakeConnection : public velmora::Connection
{
public:
    FakeConnection(std::string name, uint32_t parameter) : m_name(std::move(name)), m_parameter(parameter) { m_type = "Serial"; }
    bool sendToDevice(const uint8_t*, size_t) override { return m_open; }
    bool recvFromDevice(uint8_t*, size_t, unsigned, size_t* n, uint64_t*) override { *n = 0; return m_open; }
    bool isConnected() const override { return m_open; }
    bool connect() override { return m_open = true; }
    bool disconnect() override { m_open = false; return true; }
    std::string interfaceName() const override { return m_name; }
    uint32_t parameter() const override { return m_parameter; }

private:
    std::string       m_name;
    uint32_t          m_parameter;
    std::atomic<bool> m_open{false};
};

// A device whose I/O thread opens the link, then only runs queued work.
class FakeDevice : public ManagedDevice
{
public:
    FakeDevice(std::string name, std::string port, uint32_t baud)
        : m_name(std::move(name)), m_connection(std::make_shared<FakeConnection>(std::move(port), baud))
    {
    }
    // The worker uses this object's members, so it has to be joined before they go; destroying a
    // std::thread that is still joinable would also end the program. A subclass whose overrides
    // use its own members must stop earlier, in its own destructor.
    ~FakeDevice() override { stop(); }

    std::string          displayName() const override { return m_name; }
    velmora::Connection* connection() const override { return m_connection.get(); }
    // Shares ownership, so a holder keeps the connection alive beyond the device; connection()
    // above only lends a pointer.
    std::shared_ptr<velmora::Connection> connectionSnapshot() const override { return m_connection; }
    bool isRunning() const override { return m_running; }
    // Before the first start m_threadId holds the default id, which equals no running thread, so
    // the answer is false for every caller.
    bool isOnDeviceThread() const override { return std::this_thread::get_id() == m_threadId; }

    bool startAsync(std::function<void(bool)> opened) override
    {
        // A running device refuses a second start. One that was asked to stop but has not finished
        // yet passes this check, and the stop() below joins its old thread first, since assigning
        // to a joinable std::thread would end the program.
        if (m_running && !isStopRequested())
            return false;
        stop(); // a stand-in may join here; the real device does not
        m_stop = false;
        // Cleared before the new thread starts, so that settle() waits for this open and not for
        // an earlier one.
        m_opened = false;
        m_thread = std::thread([this, opened] {
            Utility::Threads::SetName("TL Device Run");
            // Stored before opened is called, so isOnDeviceThread() already answers true inside
            // that callback.
            m_threadId = std::this_thread::get_id();
            if (openGate)
                openGate->wait();
            // With startOk false the connection is never asked to connect, so the link stays
            // closed and m_running stays false.
            if (!startOk || !m_connection->connect())
            {
                opened(false);
                // Set only after the callback has returned: once settle() sees it, the outcome has
                // been handed over. The successful path below keeps the same order.
                m_opened = true;
                return;
            }
            // Set before the callback, which may run the manager's code at once and must then find
            // a running device.
            m_running = true;
            opened(true);
            m_opened = true;
            std::unique_lock<std::mutex> lock(m_lock);
            while (!m_stop)
            {
                // The predicate is checked again after every wake-up, so a spurious one goes back
                // to sleep. A stop ends the wait even with an empty queue.
                m_cv.wait(lock, [this] { return m_stop || !m_work.empty(); });
                while (!m_work.empty() && !m_stop)
                {
                    // The item is moved out and popped while the lock is held, so the queue is
                    // consistent again before other threads can reach it.
                    auto work = std::move(m_work.front());
                    m_work.pop_front();
                    // Work runs unlocked because it may call queueWork, requestStop or
                    // isStopRequested on this device. They take the same mutex, which is not
                    // recursive, so holding it here would hang the thread on itself.
                    lock.unlock();
                    work(*this);
                    lock.lock();
                }
            }
            m_running = false;
        });
        return true;
    }
    void requestStop() override
    {
        {
            // The flag changes under the lock so that the change cannot fall between the worker's
            // check of the predicate and its going to sleep; the notification would then be lost
            // and the worker would sleep on.
            std::lock_guard<std::mutex> lock(m_lock);
            m_stop = true;
        }
        m_cv.notify_all();
    }
    bool isStopRequested() const override
    {
        std::lock_guard<std::mutex> lock(m_lock);
        return m_stop;
    }
    void stop() override
    {
        // Signals and then joins, so it must not be called on the device thread: a thread cannot
        // join itself. Repeated calls are fine, as after the first join the thread is no longer
        // joinable. stops counts calls, not threads ended, including the call startAsync makes
        // before each start.
        requestStop();
        if (m_thread.joinable())
            m_thread.join();
        m_running = false;
        m_connection->disconnect();
        ++stops;
    }
    void queueWork(std::function<void(ManagedDevice&)> work) override
    {
        {
            std::lock_guard<std::mutex> lock(m_lock);
            m_work.push_back(std::move(work));
        }
        m_cv.notify_all();
    }
    bool detect() override { return detectOk; }
    void resizeDataStores() override { ++resizes; }
    Application::SavedDevice savedEntry() const override
    {
        Application::SavedDevice e;
        e.interfaceName = m_connection->interfaceName();
        e.parameter = m_connection->parameter();
        e.interfaceType = "Serial";
        e.modelName = m_name;
        return e;
    }

    // Waits until the open is through and the queued work so far has run.
    void settle()
    {
        // First the open has to be through, whether it worked or not. After a failed open no loop
        // is left to run work, hence the early return. Otherwise a marker goes to the back of the
        // queue; work runs in order, so once the marker has run, everything queued before it has
        // run too. The main-thread queue is not touched: outcomes posted there still wait for a
        // drain.
        waitUntil([this] { return m_opened.load(); });
        if (!m_running)
            return;
        std::atomic<bool> done{false};
        queueWork([&](ManagedDevice&) { done = true; });
        waitUntil([&] { return done.load(); });
    }

    static void waitUntil(const std::function<bool()>& condition)
    {
        // Gives up silently after 5 seconds, so that a condition that never comes true shows up in
        // the caller's next expectation instead of hanging the run.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (!condition() && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }

    // This flag, detectOk and openGate are plain members read by the device's side of a connect,
    // so a test sets them before it calls connect.
    bool                      startOk = true;
    bool                      detectOk = true;
    std::shared_future<void>* openGate = nullptr; // holds the open until set
    std::atomic<int>          resizes{0};
    std::atomic<int>          stops{0};

private:
    std::string                                       m_name;
    std::shared_ptr<FakeConnection>                   m_connection;
    std::atomic<bool>                                 m_running{false};
    std::atomic<bool>                                 m_opened{false};
    std::atomic<std::thread::id>                      m_threadId{};
    std::thread                                       m_thread;
    mutable std::mutex                                m_lock;
    std::condition_variable                           m_cv;
    bool                                              m_stop = false;
    std::deque<std::function<void(ManagedDevice&)>>   m_work;
};

// Detection holds until the test lets it finish.
class GatedDetectDevice : public FakeDevice
{
public:
    using FakeDevice::FakeDevice;
    ~GatedDetectDevice() override
    {
        // Both steps belong here and not in the base destructor: detect() and the gate it waits on
        // are part of this class, and they are gone by the time ~FakeDevice runs.
        release(); // a thread stuck in detect could never be joined
        stop();
    }
    bool detect() override
    {
        m_gate.wait();
        return true;
    }
    void release()
    {
        // The exchange lets only the first call through. A test may release the gate and the
        // destructor then does so again, and a second set_value on one promise would throw.
        if (!m_released.exchange(true))
            m_open.set_value();
    }

private:
    // Must stay declared before m_gate: members are initialised in declaration order, and m_gate
    // takes its future from this promise.
    std::promise<void>       m_open;
    std::shared_future<void> m_gate = m_open.get_future().share();
    std::atomic<bool>        m_released{false};
};

struct Recorder
{
    // Guards both lists, because callbacks can arrive on a device thread when the manager has no
    // queue. A test that holds it while reading must not call anything that notifies or posts,
    // since the callback would lock the same mutex again on the same thread.
    std::mutex                                   lock;
    std::vector<std::pair<ManagedDevice*, Reason>> events;
    std::vector<Widget::Message>                 messages;

    void attach(DeviceManager& m, const void* owner)
    {
        m.addStatusChangeCallback([this](ManagedDevice* d, Reason r) {
            std::lock_guard<std::mutex> l(lock);
            events.emplace_back(d, r);
        }, owner);
        m.setPoster([this](Widget::Message msg) {
            std::lock_guard<std::mutex> l(lock);
            messages.push_back(std::move(msg));
        });
    }
};

TEST(DeviceManager, ConnectDetectsAnnouncesAndMakesCurrent)
{
    Application::MainThreadQueue queue;
    DeviceManager manager(&queue);
    Recorder rec;
    rec.attach(manager, &rec);
    auto* a = static_cast<FakeDevice*>(manager.addDevice(std::make_unique<FakeDevice>("A", "/dev/ttyACM0", 115200)));
    auto* b = static_cast<FakeDevice*>(manager.addDevice(std::make_unique<FakeDevice>("B", "/dev/ttyACM1", 921600)));

    ASSERT_TRUE(manager.connect(a, false, true));
    a->settle();
    EXPECT_TRUE(manager.isConnecting(a));
    EXPECT_EQ(manager.getCurrentDevice(), nullptr); // announced by the main thread only
    // One connect leaves exactly one item in the queue, although opening and detection were
    // separate steps on the device's side.
    EXPECT_EQ(queue.drain(), 1u);
    EXPECT_FALSE(manager.isConnecting(a));
    EXPECT_EQ(manager.getCurrentDevice(), a); // no current device before
    EXPECT_TRUE(a->reconnectAllowed);
    ASSERT_TRUE(manager.connect(b, false, true));
    b->settle();
    queue.drain();
    EXPECT_EQ(manager.getCurrentDevice(), a); // not asked to become current
    EXPECT_EQ(manager.connectedCount(), 2);
    EXPECT_EQ(manager.getCurrentDeviceIndex(), 0);
    EXPECT_TRUE(manager.isCurrentDevice(0));
    EXPECT_FALSE(manager.isCurrentDevice(1));

    std::lock_guard<std::mutex> l(rec.lock);
    // For one device Connected comes before CurrentChanged. B adds a single event, since A was
    // current already and stayed so.
    const std::vector<std::pair<ManagedDevice*, Reason>> expected = {
        {a, Reason::Connected}, {a, Reason::CurrentChanged}, {b, Reason::Connected}};
    EXPECT_EQ(rec.events, expected);
    ASSERT_EQ(rec.messages.size(), 2u);
    EXPECT_EQ(rec.messages[0].title, "Connected");
    // Put together from the display name "A" and the connection's interface name.
    EXPECT_EQ(rec.messages[0].text, "A on /dev/ttyACM0 connected");
}

TEST(DeviceManager, FailuresAreReportedOnlyWhenAsked)
{
    Application::MainThreadQueue queue;
    DeviceManager manager(&queue);
    Recorder rec;
    rec.attach(manager, &rec);
    auto* cannotOpen = static_cast<FakeDevice*>(manager.addDevice(std::make_unique<FakeDevice>("X", "/dev/ttyS9", 9600)));
    // Makes startAsync report false through its callback while still returning true itself, which
    // is why connect below is accepted although the link can never open.
    cannotOpen->startOk = false;
    // Accepted at once; the failed open comes back through the queue.
    EXPECT_TRUE(manager.connect(cannotOpen, true, false));
    cannotOpen->settle();
    EXPECT_TRUE(manager.isConnecting(cannotOpen));
    queue.drain();
    EXPECT_FALSE(manager.isConnecting(cannotOpen));
    // The last argument of connect was false, so the failure left no message. The second try
    // passes true and gives the first of the two messages counted at the end.
    EXPECT_TRUE(rec.messages.empty());
    EXPECT_TRUE(manager.connect(cannotOpen, true, true));
    cannotOpen->settle();
    queue.drain();
    auto* silent = static_cast<FakeDevice*>(manager.addDevice(std::make_unique<FakeDevice>("Y", "/dev/ttyS8", 9600)));
    // This link does open, and the device then fails detection: a different path from the first
    // device, with its own reason in the message.
    silent->detectOk = false;
    EXPECT_TRUE(manager.connect(silent, true, true));
    silent->settle();
    queue.drain();
    EXPECT_FALSE(manager.isConnecting(silent));
    EXPECT_EQ(manager.getCurrentDevice(), nullptr);
    EXPECT_EQ(manager.connectedCount(), 0);
    std::lock_guard<std::mutex> l(rec.lock);
    ASSERT_EQ(rec.messages.size(), 2u);
    // The port, its baud rate and the reason on a line of their own.
    const char* second[] = {"/dev/ttyS9 (9600 baud): the link could not be opened",
                            "/dev/ttyS8 (9600 baud): no device answered"};
    for (size_t i = 0; i < 2; ++i)
    {
        const auto& m = rec.messages[i];
        EXPECT_EQ(m.level, Widget::Message::Error);
        EXPECT_EQ(m.title, "Failed to connect");
        EXPECT_EQ(m.text, std::string("Failed to connect device\n") + second[i]);
    }
    // A failed attempt raises no status event at all, because neither device was ever announced as
    // connected.
    EXPECT_TRUE(rec.events.empty());
    EXPECT_FALSE(manager.connect(nullptr, true, true));
}

// The frame thread only posts the request: a link that takes seconds to open
// holds the device's own thread, never the caller. A disconnect meanwhile
// drops the outcome.
TEST(DeviceManager, ConnectReturnsAtOnceAndADisconnectCancelsIt)
{
    Application::MainThreadQueue queue;
    DeviceManager manager(&queue);
    Recorder rec;
    rec.attach(manager, &rec);
    std::promise<void>       release;
    std::shared_future<void> gate = release.get_future().share();
    auto* slow = static_cast<FakeDevice*>(manager.addDevice(std::make_unique<FakeDevice>("S", "/dev/ttyS7", 9600)));
    // The device thread waits on this gate before it tries to open, so the connect stays pending
    // until the promise is fulfilled below.
    slow->openGate = &gate;

    const auto start = std::chrono::steady_clock::now();
    EXPECT_TRUE(manager.connect(slow, true, true));
    EXPECT_TRUE(manager.connect(slow, true, true)); // already pending: accepted, nothing new
    EXPECT_TRUE(manager.isConnecting(slow));
    manager.disconnect(slow, false, true);
    const auto elapsed = std::chrono::steady_clock::now() - start;
    // The gate is still shut here, so a connect or disconnect that waited for the device thread
    // would not have come back at all; the limit also catches shorter waits.
    EXPECT_LT(elapsed, std::chrono::milliseconds(50));
    // The pending mark goes with the disconnect itself, although the device thread is still held
    // at the gate.
    EXPECT_FALSE(manager.isConnecting(slow));

    // Only now does the thread get to open its link, after the cancel. Its late success must not
    // count, which the lines below check after settling and draining.
    release.set_value();
    slow->settle();
    queue.drain();
    EXPECT_EQ(manager.connectedCount(), 0);
    EXPECT_EQ(manager.getCurrentDevice(), nullptr);
    std::lock_guard<std::mutex> l(rec.lock);
    for (const auto& event : rec.events)
        EXPECT_NE(event.second, Reason::Connected) << "a cancelled connect was announced";
}

TEST(DeviceManager, PassiveConnectionAnnouncesWithoutInterrogation)
{
    DeviceManager manager;
    Recorder rec;
    rec.attach(manager, &rec);
    manager.passiveConnections = true;
    auto* d = static_cast<FakeDevice*>(manager.addDevice(std::make_unique<FakeDevice>("P", "/dev/ttyACM0", 115200)));
    d->detectOk = false; // would fail if it were asked
    ASSERT_TRUE(manager.connect(d, false, true));
    d->settle(); // without a main-thread queue the outcome runs on the device thread
    EXPECT_EQ(manager.connectedCount(), 1);
    EXPECT_EQ(manager.getCurrentDevice(), d);
}

TEST(DeviceManager, ConnectionLookups)
{
    DeviceManager manager;
    manager.setPoster([](Widget::Message) {});
    auto* a = manager.addDevice(std::make_unique<FakeDevice>("A", "/dev/ttyACM0", 115200));
    manager.addDevice(std::make_unique<FakeDevice>("B", "127.0.0.1", 5000));
    // Starts at a value no lookup returns, so a lookup that failed to write the index would be
    // noticed. A miss has to write -1.
    int32_t index = 99;
    struct Case { const char* name; uint32_t value; bool found; int32_t index; };
    // A value of 0 matches any parameter: "/dev/ttyACM0" with 0 finds the device at 115200, while
    // 921600 does not. An empty name finds nothing, even with 0.
    const Case CASES[] = {
        {"/dev/ttyACM0", 0, true, 0},      {"/dev/ttyACM0", 115200, true, 0}, {"/dev/ttyACM0", 921600, false, -1},
        {"127.0.0.1", 5000, true, 1},      {"127.0.0.1", 5001, false, -1},    {"", 0, false, -1},
        {"/dev/ttyACM9", 0, false, -1},
    };
    for (const Case& c : CASES)
    {
        EXPECT_EQ(manager.connectionExists(c.name, c.value, &index), c.found) << c.name << " " << c.value;
        EXPECT_EQ(index, c.index) << c.name << " " << c.value;
    }
    // The device is in the list, so connectionExists finds it, but its link is closed.
    // connectionOpen turns true only after the connect below, and it still compares the parameter
    // when one is given.
    EXPECT_FALSE(manager.connectionOpen("/dev/ttyACM0", 0));
    manager.passiveConnections = true;
    ASSERT_TRUE(manager.connect(a, false, false));
    static_cast<FakeDevice*>(a)->settle();
    EXPECT_TRUE(manager.connectionOpen("/dev/ttyACM0", 0));
    EXPECT_FALSE(manager.connectionOpen("/dev/ttyACM0", 9600));
    EXPECT_EQ(manager.getDevice(7), nullptr);
}

TEST(DeviceManager, CallbacksAreRemovedByOwnerEvenWhileNotifying)
{
    DeviceManager manager;
    manager.setPoster([](Widget::Message) {});
    auto* d = manager.addDevice(std::make_unique<FakeDevice>("A", "/dev/ttyACM0", 115200));
    int first = 0, second = 0, third = 0;
    // Only the addresses of these two matter, as keys for removal; their values are never used.
    // Two callbacks share ownerB, so one removal has to take both.
    int ownerA = 0, ownerB = 0;
    manager.addStatusChangeCallback([&](ManagedDevice*, Reason) {
        ++first;
        // Runs in the middle of a notification, before its two targets have had their turn. They
        // must be skipped in this same round, which is why second and third stay 0.
        manager.removeStatusChangeCallback(&ownerB); // a view destroyed by a callback
    }, &ownerA);
    manager.addStatusChangeCallback([&](ManagedDevice*, Reason) { ++second; }, &ownerB);
    manager.addStatusChangeCallback([&](ManagedDevice*, Reason) { ++third; }, &ownerB);
    manager.notify(d, Reason::CurrentChanged);
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 0);
    EXPECT_EQ(third, 0);
    manager.removeStatusChangeCallback(&ownerA);
    manager.notify(d, Reason::CurrentChanged);
    EXPECT_EQ(first, 1);
}

TEST(DeviceManager, DisconnectFromTheDeviceThreadIsFinishedByTheMainThread)
{
    Application::MainThreadQueue queue;
    DeviceManager manager(&queue);
    Recorder rec;
    rec.attach(manager, &rec);
    auto* d = static_cast<FakeDevice*>(manager.addDevice(std::make_unique<FakeDevice>("A", "/dev/ttyACM0", 115200)));
    ASSERT_TRUE(manager.connect(d, true, true));
    d->settle();
    EXPECT_EQ(queue.drain(), 1u); // the announcement
    // The link was lost: the device's own thread asks for the disconnect.
    d->queueWork([&](ManagedDevice& self) { manager.disconnect(&self, true, true); });
    // The marker settle() queues stands behind the disconnect request, so the request has been
    // made on the device thread when this returns.
    d->settle();
    EXPECT_TRUE(d->isRunning()); // a thread never joins itself
    // The request had only been queued; this drain carries it out. It asks the device to stop
    // without joining it, hence the wait for isRunning below.
    EXPECT_EQ(queue.drain(), 1u);
    EXPECT_TRUE(d->isStopRequested());
    FakeDevice::waitUntil([&] { return !d->isRunning(); }); // it ends by itself
    EXPECT_FALSE(d->isRunning());
    EXPECT_EQ(manager.getCurrentDevice(), nullptr);
    EXPECT_EQ(manager.connectedCount(), 0);
    // A disconnect with true as its second argument leaves the device open to reconnecting.
    EXPECT_TRUE(d->reconnectAllowed);
    std::lock_guard<std::mutex> l(rec.lock);
    EXPECT_EQ(rec.events.back(), std::make_pair(static_cast<ManagedDevice*>(d), Reason::Disconnected));
    EXPECT_EQ(rec.messages.back().text, "A on /dev/ttyACM0 disconnected");
}

// Regression: the device thread used to announce Connected itself. When a
// status callback on the main thread removed that device meanwhile, the main
// thread joined the device thread while the device thread waited for the
// callback lock the main thread held: both hung for good.
TEST(DeviceManager, AnnouncementDoesNotDeadlockWithACallbackRemovingTheDevice)
{
    Application::MainThreadQueue queue;
    DeviceManager manager(&queue);
    Recorder rec;
    rec.attach(manager, &rec);
    auto* gated = static_cast<GatedDetectDevice*>(
        manager.addDevice(std::make_unique<GatedDetectDevice>("G", "/dev/ttyACM0", 115200)));
    auto* other = manager.addDevice(std::make_unique<FakeDevice>("B", "/dev/ttyACM1", 115200));
    int owner = 0;
    manager.addStatusChangeCallback([&](ManagedDevice* device, Reason reason) {
        // Reacts to one event only. Removing the device raises further notifications, and without
        // this test they would enter the removal again.
        if (reason != Reason::CurrentChanged || device != other)
            return;
        // Detection ends while this callback holds the callback lock; give the
        // device thread time to reach its announcement, then remove it.
        gated->release();
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        manager.removeDevice(gated);
    }, &owner);
    // Detection is held by the gate, so this connect is still pending when the other device is
    // made current.
    ASSERT_TRUE(manager.connect(gated, false, true));

    // The main thread's part runs on a helper so that a regression fails
    // here instead of hanging the test run.
    auto mainPart = std::async(std::launch::async, [&] { manager.setCurrentDevice(other); });
    if (mainPart.wait_for(std::chrono::seconds(10)) != std::future_status::ready)
    {
        ADD_FAILURE() << "the main thread and the device thread deadlocked";
        // _Exit ends the process without flushing the stdio buffers, so the failure text has to be
        // written out first. An ordinary return would wait in the future's destructor for the hung
        // helper.
        std::fflush(nullptr);
        std::_Exit(1); // the hung threads cannot be joined
    }
    EXPECT_EQ(manager.size(), 1u);
    queue.drain(); // the announcement of the removed device is dropped
    EXPECT_EQ(manager.connectedCount(), 0);
    std::lock_guard<std::mutex> l(rec.lock);
    for (const auto& event : rec.events)
        EXPECT_NE(event.second, Reason::Connected) << "a removed device was announced";
}

TEST(DeviceManager, RemovalPicksAnotherCurrentNotifiesAndDestroysLast)
{
    Application::MainThreadQueue queue;
    DeviceManager manager(&queue);
    Recorder rec;
    rec.attach(manager, &rec);
    manager.passiveConnections = true;
    // A is added first but never connected. If the replacement were picked by position, A would
    // become current instead of B when C goes.
    auto* a = static_cast<FakeDevice*>(manager.addDevice(std::make_unique<FakeDevice>("A", "/dev/ttyACM0", 115200)));
    auto* b = static_cast<FakeDevice*>(manager.addDevice(std::make_unique<FakeDevice>("B", "/dev/ttyACM1", 115200)));
    auto* c = static_cast<FakeDevice*>(manager.addDevice(std::make_unique<FakeDevice>("C", "/dev/ttyACM2", 115200)));
    ASSERT_TRUE(manager.connect(b, true, true));
    b->settle();
    queue.drain();
    ASSERT_TRUE(manager.connect(c, true, true)); // c current; b active; a idle
    c->settle();
    queue.drain();
    // Set from inside the Removed callback, which calls a method on the device: the object has to
    // exist until that notification is over.
    bool aliveAtRemoved = false;
    manager.addStatusChangeCallback([&](ManagedDevice* dev, Reason r) {
        if (r == Reason::Removed)
            aliveAtRemoved = dev == c && c->displayName() == "C";
    }, &aliveAtRemoved);
    {
        std::lock_guard<std::mutex> l(rec.lock);
        // Drops the events of the two connects, so that the list compared below starts with the
        // removal.
        rec.events.clear();
    }
    // Requested from another thread: runs when the main thread drains.
    std::thread([&] { manager.requestRemoval(c); }).join();
    // The requesting thread has already been joined, so the request is complete, yet nothing is
    // removed before the drain.
    EXPECT_EQ(manager.size(), 3u);
    queue.drain();
    EXPECT_EQ(manager.size(), 2u);
    EXPECT_TRUE(aliveAtRemoved);
    EXPECT_EQ(manager.getCurrentDevice(), b); // the active one is preferred
    std::lock_guard<std::mutex> l(rec.lock);
    // The new current device is announced before the old one is reported as gone, so a listener
    // that handles Disconnected or Removed already finds B as current.
    const std::vector<std::pair<ManagedDevice*, Reason>> expected = {
        {b, Reason::CurrentChanged}, {c, Reason::Disconnected}, {c, Reason::Removed}};
    EXPECT_EQ(rec.events, expected);
    EXPECT_EQ(manager.indexOf(a), 0);
    EXPECT_EQ(manager.connectedCount(), 1);
}

// Removal returns at once even when the device's thread is busy for long;
// the removal thread joins it and destroys the device afterwards.
TEST(DeviceManager, RemovalDoesNotWaitForABusyDeviceThread)
{
    Application::MainThreadQueue queue;
    DeviceManager manager(&queue);
    manager.setPoster([](Widget::Message) {});
    manager.passiveConnections = true;
    auto* d = static_cast<FakeDevice*>(manager.addDevice(std::make_unique<FakeDevice>("A", "/dev/ttyACM0", 115200)));
    ASSERT_TRUE(manager.connect(d, true, true));
    d->settle();
    queue.drain();
    std::promise<void>       release;
    std::shared_future<void> busy = release.get_future().share();
    // The future is captured by value, so the device thread has its own handle and does not depend
    // on the test's local variables.
    d->queueWork([busy](ManagedDevice&) { busy.wait(); }); // a long command
    const auto start = std::chrono::steady_clock::now();
    EXPECT_TRUE(manager.removeDevice(d));
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(100));
    EXPECT_EQ(manager.size(), 0u);
    // Lets the command end, so that the thread can be joined. The list had already let go of the
    // device while the command was still running.
    release.set_value();
}

TEST(DeviceManager, StateAddsDevicesThroughItsFactoryAndSavesTheList)
{
    // mkdtemp writes the generated name over the six X characters, so it needs a writable buffer,
    // and creates the directory. Each run thus has a settings file of its own.
    std::string tmpl = (std::filesystem::temp_directory_path() / "tl-app-state-XXXXXX").string();
    const std::filesystem::path dir = mkdtemp(tmpl.data());
    Application::State state(dir / "settings.json");
    // getCurrentDevice and resizePlotBuffers below take no state argument, so it has to be
    // published here. The pointer is cleared at the end, before the local state goes out of scope.
    g_application_state = &state;
    state.deviceManager().setPoster([](Widget::Message) {});
    EXPECT_FALSE(state.addAndConnectDevice("/dev/ttyACM0", 115200, "Serial", "", "", "", true, true)); // no factory
    state.setDeviceFactory([](const Application::SavedDevice& e) {
        return std::make_unique<FakeDevice>(e.modelName.empty() ? e.interfaceName : e.modelName, e.interfaceName, e.parameter);
    });
    ASSERT_TRUE(state.addAndConnectDevice("/dev/ttyACM0", 115200, "Serial", "ModelA", "", "", true, true));
    ASSERT_TRUE(state.addAndConnectDevice("127.0.0.1", 5000, "TCP", "", "", "", false, true));
    auto* first = static_cast<FakeDevice*>(state.deviceManager().getDevice(0));
    first->settle();
    static_cast<FakeDevice*>(state.deviceManager().getDevice(1))->settle();
    state.drainMainThreadQueue();
    // Both outcomes are applied by the same drain, but only the first device was added with the
    // flag that makes it current.
    EXPECT_EQ(Application::getCurrentDevice(), first);

    Application::resizePlotBuffers();
    EXPECT_EQ(first->resizes, 1);

    ASSERT_TRUE(state.saveSettings());
    Application::Preferences saved;
    Application::SettingsFile file(dir / "settings.json");
    // Loaded into a separate object, so the comparison is with what reached the disk and not with
    // the state in memory.
    ASSERT_EQ(file.load(saved), Application::SettingsLoad::Loaded);
    ASSERT_EQ(saved.devices.size(), 2u);

    // No save is requested in this test after the removal; the file checked below is written
    // because the list changed. Waiting for the settings thread keeps the load from reading the
    // file too early.
    ASSERT_TRUE(state.removeDeviceListEntry(first));
    EXPECT_EQ(state.deviceManager().size(), 1u);
    state.waitForSettingsSaves(); // written on the settings thread
    ASSERT_EQ(file.load(saved), Application::SettingsLoad::Loaded);
    ASSERT_EQ(saved.devices.size(), 1u);
    EXPECT_EQ(saved.devices[0].interfaceName, "127.0.0.1");
    EXPECT_EQ(saved.devices[0].parameter, 5000u);
    g_application_state = nullptr;
    std::filesystem::remove_all(dir);
}

// The program's end: tabs let go of their devices in their destructors, so
// every tab goes while the devices and the published state still exist.
TEST(DeviceManager, ShutdownDestroysTheTabsBeforeTheDevices)
{
    struct WatchedDevice : FakeDevice
    {
        using FakeDevice::FakeDevice;
        ~WatchedDevice() override { *gone = true; }
        // Shared with the tab and the test, so the flag can still be read after the device that
        // sets it has been destroyed.
        std::shared_ptr<bool> gone = std::make_shared<bool>(false);
    };
    // What a tab holding the device saw when it was destroyed.
    struct Seen
    {
        bool destroyed = false, deviceAlive = false, deviceListed = false;
    };
    struct HoldingTab : View::ViewTab
    {
        HoldingTab(WatchedDevice* d, Seen* s) : device(d), gone(d->gone), seen(s) {}
        // Looks at the shared flag and never through the device pointer, so a wrong order shows up
        // as false here and not as an access to a destroyed object. The list is checked for null
        // in case the state is no longer published.
        ~HoldingTab() override
        {
            seen->destroyed    = true;
            seen->deviceAlive  = !*gone;
            Application::DeviceManager* manager = Application::getDeviceList();
            seen->deviceListed = manager && manager->indexOf(device) >= 0;
        }
        const char* name() const override { return "Holding"; }
        void        draw() override {}
        WatchedDevice*        device;
        std::shared_ptr<bool> gone;
        Seen*                 seen;
    };

    std::string tmpl = (std::filesystem::temp_directory_path() / "tl-app-state-XXXXXX").string();
    const std::filesystem::path dir = mkdtemp(tmpl.data());
    // Created with new because shutdownState is handed the raw pointer and ends the state; the
    // test does not touch it afterwards.
    auto* state = new Application::State(dir / "settings.json");
    g_application_state = state;
    state->deviceManager().setPoster([](Widget::Message) {});
    state->setDeviceFactory([](const Application::SavedDevice& e) {
        return std::make_unique<WatchedDevice>(e.interfaceName, e.interfaceName, e.parameter);
    });
    ASSERT_TRUE(state->addAndConnectDevice("/dev/ttyACM0", 115200, "Serial", "", "", "", true, true));
    auto* device = static_cast<WatchedDevice*>(state->deviceManager().getDevice(0));
    device->settle();
    state->drainMainThreadQueue();
    // This copy is taken while the device exists. After the shutdown it is the only way left to
    // learn that the device was destroyed.
    const std::shared_ptr<bool> gone = device->gone;
    Seen seen;
    state->tabs().append(std::make_unique<HoldingTab>(device, &seen));

    Application::shutdownState(state);
    EXPECT_TRUE(seen.destroyed);
    EXPECT_TRUE(seen.deviceAlive);
    EXPECT_TRUE(seen.deviceListed);
    EXPECT_TRUE(*gone);
    EXPECT_EQ(g_application_state, nullptr);
    std::filesystem::remove_all(dir);
}

// The program saves the settings whenever the device list changes. A file
// that could not be read at start-up must come through a device connecting
// byte for byte: it holds devices and keys this run never saw.
TEST(DeviceManager, UnreadSettingsFileSurvivesADeviceConnecting)
{
    std::string tmpl = (std::filesystem::temp_directory_path() / "tl-app-state-XXXXXX").string();
    const std::filesystem::path dir = mkdtemp(tmpl.data());
    const std::filesystem::path path = dir / "settings.json";
    const std::string original = R"({"Devices": [{"Interface": "/dev/ttyUSB3", "Parameter": 921600}], "Keys": {"MapService": "k"}})";
    // The temporary stream is flushed and closed at the end of this statement, so the content is
    // complete before the permissions are taken away.
    std::ofstream(path) << original;
    std::filesystem::permissions(path, std::filesystem::perms::none);

    Application::State state(path);
    g_application_state = &state;
    state.deviceManager().setPoster([](Widget::Message) {});
    // A process with file capabilities can read a file whatever its mode bits say, so the load
    // runs without them; otherwise it would succeed and the case would not arise.
    tltest::runWithoutFileCapabilities(
        [&] { EXPECT_EQ(state.loadSettings(), Application::SettingsLoad::Corrupt); });
    state.setDeviceFactory([](const Application::SavedDevice& e) {
        return std::make_unique<FakeDevice>(e.interfaceName, e.interfaceName, e.parameter);
    });
    ASSERT_TRUE(state.addAndConnectDevice("/dev/ttyACM0", 115200, "Serial", "", "", "", true, true));
    static_cast<FakeDevice*>(state.deviceManager().getDevice(0))->settle();
    state.drainMainThreadQueue();
    // Makes sure the list change really happened. Without a connected device, an untouched file
    // would prove nothing.
    ASSERT_EQ(state.deviceManager().connectedCount(), 1);
    std::string error;
    // The state remembers the failed load and refuses by itself. This call is outside the wrapper,
    // so the text of the error is checked too, to tell the refusal from a plain write failure.
    EXPECT_FALSE(state.saveSettings(&error));
    EXPECT_NE(error.find("not overwritten"), std::string::npos) << error;

    // Gives the owner read access again, just for the comparison. The stream is opened in binary
    // mode so that no newline is translated and the check is byte for byte.
    std::filesystem::permissions(path, std::filesystem::perms::owner_read);
    std::ifstream      in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    EXPECT_EQ(text.str(), original);
    g_application_state = nullptr;
    std::filesystem::remove_all(dir);
}

} // namespace
