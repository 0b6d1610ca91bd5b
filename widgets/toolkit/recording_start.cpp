#include "widgets/toolkit/recording_start.h"

#include "app/state.h"
#include "device/device_task.h"
#include "app/file_system.h"
#include "widgets/toolkit/device_file_name.h"

#include <cstdio>

namespace Widget {

const char RECORDING_TITLE[] = "Binary Recording";

RecordingSaveDialog& recordingSaveDialog()
{
    static RecordingSaveDialog dialog = Utility::FileSystem::fileSaveDialog;
    return dialog;
}

void askAndStartRecording(Device::NorvDevice& device, const RecordingSaveDialog& dialog,
                          const Utility::FileSystem::DialogOwner& owner, std::function<void()> cancelled,
                          std::function<void()> queued)
{
    const Application::ManagedDevice* managed = &device;
    auto answer = [managed, cancelled, queued](const std::string& path) {
        if (path.empty())
        {
            if (cancelled)
                cancelled();
            return;
        }
        // The device may have been removed while the dialog was up.
        if (g_application_state && g_application_state->deviceManager().indexOf(managed) < 0)
            return;
        auto& d = static_cast<Device::NorvDevice&>(const_cast<Application::ManagedDevice&>(*managed));
        if (queueRecordingStart(d, Utility::FileSystem::withExtension(path, "bin")) && queued)
            queued();
    };
    if (dialog && dialog(deviceFileName(device) + ".bin", {{"Binary files", "bin"}}, owner.guard(answer)))
        return;
    // One up already was raised instead: the user answers that one.
    if (dialog && Utility::FileSystem::fileDialogOpen())
        return;
    Application::addNotification(Message::error(RECORDING_TITLE, "The save dialog could not be shown: no recording was started."));
}

std::string recordingNoticeId(const Device::NorvDevice& device, const char* step)
{
    char buffer[64];
    std::snprintf(buffer, sizeof(buffer), "recording %s %p", step, static_cast<const void*>(&device));
    return buffer;
}

Message recordingStartNotice(bool started, const std::string& failure)
{
    if (started)
        return Message(Message::Success, RECORDING_TITLE, "Recording started.");
    return Message(Message::Error, RECORDING_TITLE,
                   "Failed to start recording." + (failure.empty() ? std::string() : "\n" + failure));
}

bool queueRecordingStart(Device::NorvDevice& device, const std::string& path)
{
    if (device.isRecording() || device.isRecordingPending())
        return false;
    device.setRecordingPending(path);
    // Fire and forget: the task reports and clears the pending path itself,
    // so a start whose view is gone (a closed menu) never blocks the next.
    Device::taskQueueOf(device).addTask(Utility::TaskBase::Id(), [](Device::NorvDevice& d) {
        const bool started = d.startRecording();
        d.clearRecordingPending();
        Message notice = recordingStartNotice(started, d.recordingStartError());
        notice.identifier = recordingNoticeId(d, "start");
        Application::addNotification(std::move(notice));
        return norv::CompositeResult(started ? norv::CmdResult::ACK_OK : norv::CmdResult::STATUS_ERROR);
    });
    return true;
}

std::string recordingStoppedText(const Application::ManagedDevice& device)
{
    return "Recording of " + Application::deviceNameOnLink(device) + " stopped.";
}

bool queueRecordingStop(Device::NorvDevice& device)
{
    // No second word: the queue finds it while queued or running and drops it
    // when it has run, so no page has to collect it.
    const Utility::TaskBase::Id id(Device::NorvDevice::STOP_RECORDING_TASK, uint64_t(0));
    Device::TaskQueue& queue = Device::taskQueueOf(device);
    if (queue.isTaskIdInQueue(id, true))
        return false;
    queue.addTask(id, [](Device::NorvDevice& d) {
        // A recording the link's loss closed first was reported there.
        if (!d.isRecording())
            return norv::CompositeResult(norv::CmdResult::ACK_OK);
        d.stopRecording();
        const bool stopped = !d.isRecording();
        Message notice = stopped ? Message(Message::Success, RECORDING_TITLE, recordingStoppedText(d))
                                 : Message(Message::Error, RECORDING_TITLE, "Failed to stop recording.");
        notice.identifier = recordingNoticeId(d, "stop");
        Application::addNotification(std::move(notice));
        return norv::CompositeResult(stopped ? norv::CmdResult::ACK_OK : norv::CmdResult::STATUS_ERROR);
    });
    return true;
}

} // namespace Widget
