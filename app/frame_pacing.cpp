#include "app/frame_pacing.h"

#include <atomic>
#include <chrono>
#include <mutex>

namespace Application {

namespace {

std::atomic<bool> g_requested{true}; // the first frame needs no asking
std::atomic<bool> g_waiting{false};
// Held while the waker runs, so that the loop can remove it safely.
std::mutex        g_wakerLock;
void (*g_waker)() = nullptr;

constexpr int64_t NOTHING_LIVE = -1;
// Shortest spacing of data-driven requests the last frame asked for (ns).
std::atomic<int64_t> g_liveSpacingNs{NOTHING_LIVE};
int64_t              g_frameSpacingNs = NOTHING_LIVE; // frame thread: the frame being drawn
std::atomic<int64_t> g_lastDataRequestNs{0};

int64_t steadyNs()
{
    return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

// What asked since the loop last looked: device data, anything else.
std::atomic<bool> g_dataRequested{false};
std::atomic<bool> g_otherRequested{false};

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

void showsLiveData(double maxRateHz)
{
    const int64_t spacing = maxRateHz > 0 ? int64_t(1e9 / maxRateHz) : 0;
    if (g_frameSpacingNs == NOTHING_LIVE || spacing < g_frameSpacingNs)
        g_frameSpacingNs = spacing;
}

void finishLiveDataFrame()
{
    g_liveSpacingNs.store(g_frameSpacingNs, std::memory_order_relaxed);
    g_frameSpacingNs = NOTHING_LIVE;
}

void requestFrameForData()
{
    const int64_t spacing = g_liveSpacingNs.load(std::memory_order_relaxed);
    if (spacing == NOTHING_LIVE)
        return;
    if (spacing > 0)
    {
        // Several device threads may race here: one of them asks.
        const int64_t now = steadyNs();
        int64_t       last = g_lastDataRequestNs.load(std::memory_order_relaxed);
        if (now - last < spacing || !g_lastDataRequestNs.compare_exchange_strong(last, now))
            return;
    }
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
