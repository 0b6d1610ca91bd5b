// How the outcome of a device command becomes at most one notification, and
// two small templates that run one command as a device task and report it.
// Callable from any thread (notifications are posted under their own lock).
#pragma once

#include "device/device_task.h"
#include "device/norv_device.h"
#include "protocol/norv_records.h"
#include "protocol/norv_result.h"

#include <cstdint>
#include <string>

namespace Widget {

// Bit 0: success; each failure kind has a bit of its own among 1 to 31.
enum CmdNoticeLevel : uint32_t {
    None     = 0,
    All      = 0xFFFFFFFFu,
    Failures = 0xFFFFFFFEu,
};

// The level bit that stands for a result code.
uint32_t noticeBitForResult(norv::CmdResult result);

bool shouldDisplayNoticeForResult(norv::CmdResult result, CmdNoticeLevel level);
void showNotificationForCmdResult(std::string title, norv::CmdResult result, CmdNoticeLevel level);
void showNotificationForResults(const norv::CompositeResult& result, CmdNoticeLevel level, std::string text);

namespace detail {
template<class T>
norv::CompositeResult runAndNotify(Device::NorvDevice& device, const T& command, uint64_t timeoutMs,
                                   CmdNoticeLevel level, const std::string& text)
{
    const norv::CmdResult code = norv::runCommand(device, command, timeoutMs);
    norv::CompositeResult result(code, norv::DescriptorId(T::DESCRIPTOR_SET, T::FIELD_DESCRIPTOR, 0));
    showNotificationForResults(result, level, text);
    return result;
}
} // namespace detail

// Runs the command as the handle's task and reports it. False when the
// handle's task is still pending or it has no device.
template<class T>
bool queueCommandTask(Device::TaskHandle<>& handle, const T& command, uint64_t timeoutMs, CmdNoticeLevel level,
                      std::string text)
{
    return handle.queue([command, timeoutMs, level, text = std::move(text)](Device::NorvDevice& device) {
        return detail::runAndNotify(device, command, timeoutMs, level, text);
    }) != nullptr;
}

// The same without a handle: the queue drops the task once it has run.
template<class T>
void sendDeviceCommandTask(Device::NorvDevice& device, const T& command, uint64_t timeoutMs, CmdNoticeLevel level,
                           std::string text)
{
    // No handle: the queue may delete the task before a handle could look at it.
    Device::taskQueueOf(device).addTask(
        Utility::TaskBase::Id(), [command, timeoutMs, level, text = std::move(text)](Device::NorvDevice& d) {
            return detail::runAndNotify(d, command, timeoutMs, level, text);
        });
}

} // namespace Widget
