// The share of one core the process spends while the real frame loop runs
// (waiting for events and requests as the program does), for the live-data
// frame test and benchmark.
#pragma once

#include "backend/backend.h"

#include <chrono>
#include <ctime>

namespace tltest {

inline double processCpuSeconds()
{
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

struct FrameLoopLoad
{
    double coreShare = 0; // CPU seconds per wall second, whole process
    double framesPerSecond = 0;
};

inline FrameLoopLoad runFrameLoop(Backend::GlfwBackend& backend, double seconds)
{
    using Clock = std::chrono::steady_clock;
    const double cpu0 = processCpuSeconds();
    const auto start = Clock::now();
    const auto end = start + std::chrono::duration<double>(seconds);
    int frames = 0;
    while (Clock::now() < end)
    {
        backend.waitForNextFrame();
        backend.frame();
        ++frames;
    }
    const double wall = std::chrono::duration<double>(Clock::now() - start).count();
    return {(processCpuSeconds() - cpu0) / wall, frames / wall};
}

} // namespace tltest
