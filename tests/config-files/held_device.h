// Holds a device's task thread with a task of its own until released, so
// that tasks queued meanwhile stay queued.
#pragma once

#include "device/norv_device.h"

#include <atomic>
#include <chrono>
#include <thread>

namespace cfgfiletest {

class DeviceHold
{
public:
    explicit DeviceHold(Device::NorvDevice* device) : m_handle(Utility::TaskBase::Id(this, uint64_t(1)), device)
    {
        queued = m_handle.queue([this](Device::NorvDevice&) {
                     while (!m_release)
                         std::this_thread::sleep_for(std::chrono::milliseconds(1));
                     return norv::CompositeResult();
                 }) != nullptr;
    }
    // Lets the task end and collects it.
    bool release(int timeoutMs = 10000)
    {
        m_release = true;
        if (!queued || m_collected)
            return m_collected;
        const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
        while (!m_handle.resolveIfComplete())
        {
            if (std::chrono::steady_clock::now() > end)
                return false;
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return m_collected = true;
    }
    ~DeviceHold() { release(); }

    bool queued = false;

private:
    std::atomic<bool>    m_release{false};
    bool                 m_collected = false;
    Device::TaskHandle<> m_handle;
};

} // namespace cfgfiletest
