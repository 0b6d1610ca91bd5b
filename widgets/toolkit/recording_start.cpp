#include "widgets/toolkit/recording_start.h"

#include "device/device_task.h"

namespace Widget {

const char RECORDING_TITLE[] = "Binary Recording";

RecordingSaveDialog& recordingSaveDialog()
{
    static RecordingSaveDialog dialog = Utility::FileSystem::fileSaveDialog;
    return dialog;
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
        Application::addNotification(recordingStartNotice(started, d.recordingStartError()));
        return norv::CompositeResult(started ? norv::CmdResult::ACK_OK : norv::CmdResult::STATUS_ERROR);
    });
    return true;
}

} // namespace Widget
