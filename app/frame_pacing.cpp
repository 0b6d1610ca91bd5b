#include "app/frame_pacing.h"

#include <atomic>
#include <mutex>

namespace Application {

namespace {

std::atomic<bool> g_requested{true}; // the first frame needs no asking
std::atomic<bool> g_waiting{false};
// Held while the waker runs, so that the loop can remove it safely.
std::mutex        g_wakerLock;
void (*g_waker)() = nullptr;

// Whether the last frame drew values that follow device data, and whether
// the frame being drawn does (frame thread).
std::atomic<bool> g_liveShown{false};
bool              g_frameShowsLive = false;

// What asked since the loop last looked: device data, anything else.
std::atomic<bool> g_dataRequested{false};
std::atomic<bool> g_otherRequested{false};

// The earliest frame asked for by time, in clock ticks; max for none.
constexpr FrameClock::rep NO_DEADLINE = FrameClock::duration::max().count();
std::atomic<FrameClock::rep> g_deadline{NO_DEADLINE};

void wake()
{
    std::lock_guard<std::mutex> lock(g_wakerLock);
    if (g_waker)
        g_waker();
}

void raiseRequest()
{
    // Request first, then look at the waiting flag; the loop sets the flag
    // first, then looks at the request: one of the two sees the other.
    g_requested.store(true);
    if (g_waiting.load())
        wake();
}

} // namespace

void requestFrame()
{
    g_otherRequested.store(true, std::memory_order_relaxed);
    raiseRequest();
}

void requestFrameAt(FrameClock::time_point when)
{
    const FrameClock::rep ticks = when.time_since_epoch().count();
    FrameClock::rep current = g_deadline.load();
    while (ticks < current)
        if (g_deadline.compare_exchange_weak(current, ticks))
        {
            // A waiting loop recomputes its timeout.
            if (g_waiting.load())
                wake();
            break;
        }
}

FrameClock::time_point frameDeadline()
{
    return FrameClock::time_point(FrameClock::duration(g_deadline.load()));
}

bool takeDueDeadline(FrameClock::time_point now)
{
    FrameClock::rep current = g_deadline.load();
    while (current != NO_DEADLINE && current <= now.time_since_epoch().count())
        if (g_deadline.compare_exchange_weak(current, NO_DEADLINE))
            return true;
    return false;
}

void showsLiveData() { g_frameShowsLive = true; }

void finishLiveDataFrame()
{
    g_liveShown.store(g_frameShowsLive, std::memory_order_relaxed);
    g_frameShowsLive = false;
}

void requestFrameForData()
{
    // The loop itself keeps to the display's rate.
    if (!g_liveShown.load(std::memory_order_relaxed))
        return;
    g_dataRequested.store(true, std::memory_order_relaxed);
    raiseRequest();
}

bool takeDataOnlyRequest()
{
    const bool data = g_dataRequested.exchange(false, std::memory_order_relaxed);
    const bool other = g_otherRequested.exchange(false, std::memory_order_relaxed);
    return data && !other;
}

void setFrameWaker(void (*waker)())
{
    std::lock_guard<std::mutex> lock(g_wakerLock);
    g_waker = waker;
}

bool takeFrameRequest() { return g_requested.exchange(false); }

bool beginFrameWait()
{
    g_waiting.store(true);
    if (g_requested.exchange(false))
    {
        g_waiting.store(false);
        return true;
    }
    return false;
}

void endFrameWait() { g_waiting.store(false); }

} // namespace Application
