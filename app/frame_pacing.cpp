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

void wake()
{
    std::lock_guard<std::mutex> lock(g_wakerLock);
    if (g_waker)
        g_waker();
}

} // namespace

void requestFrame()
{
    // Request first, then look at the waiting flag; the loop sets the flag
    // first, then looks at the request: one of the two sees the other.
    g_requested.store(true);
    if (g_waiting.load())
        wake();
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
