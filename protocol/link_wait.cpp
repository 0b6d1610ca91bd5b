/*
 * Waits on one descriptor with poll, resuming after signals without extending the total wait,
 * measured on the monotonic clock.
 */
#include "protocol/link_wait.h"

#include <cerrno>
#include <chrono>

#include <poll.h>

int64_t link_steady_ms()
{
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

int link_poll(pollfd* fd, int timeout_ms)
{
    const int64_t deadline = link_steady_ms() + timeout_ms;
    int left = timeout_ms;
    for (;;)
    {
        const int result = poll(fd, 1, left);
        if (result >= 0 || errno != EINTR)
            return result;
        // Interrupted 40 ms into a 100 ms wait, poll resumes with 60; a negative timeout stays
        // unchanged, meaning no limit.
        if (timeout_ms >= 0)
        {
            const int64_t remaining = deadline - link_steady_ms();
            left = remaining > 0 ? int(remaining) : 0;
        }
    }
}
