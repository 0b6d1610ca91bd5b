// Closing an Import/Export page while its task waits on a late answer: the
// close must not wait for the task, and the device must go on taking tasks.
#pragma once

#include "app/device_manager.h"
#include "device/device_fixture.h"
#include "device/device_task.h"
#include "device/norv_device.h"

#include <atomic>
#include <chrono>
#include <memory>
#include <thread>

namespace cfgfiletest {

// Closes `page` with a device event on its way to it from another thread;
// the milliseconds the close took.
template<class Page>
long long closeWithEventInFlight(std::unique_ptr<Page>& page, Device::NorvDevice* device)
{
    std::thread([&] { page->deviceStateCallback(device, Application::DeviceManager::CallbackReason::CurrentChanged); })
        .join();
    const auto start = std::chrono::steady_clock::now();
    page.reset();
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start).count();
}

// A new task queued on the device runs to its end.
inline bool runsATask(Device::NorvDevice& device, int timeoutMs = 10000)
{
    // Shared: a task that runs after the wait gave up still has its flag.
    auto ran = std::make_shared<std::atomic<bool>>(false);
    if (!Device::taskQueueOf(device).addTask(Utility::TaskBase::Id(), [ran](Device::NorvDevice&) {
            *ran = true;
            return norv::CompositeResult();
        }))
        return false;
    return devtest::waitFor([&] { return ran->load(); }, timeoutMs);
}

} // namespace cfgfiletest
