// Starting and stopping a device's raw recording, from the device menu or the
// Monitor's button alike: one rule for each and one notice for its outcome.
#pragma once

#include "app/file_dialog.h"
#include "app/notifications.h"
#include "device/norv_device.h"

#include <functional>
#include <string>
#include <vector>

namespace Widget {

extern const char RECORDING_TITLE[]; // "Binary Recording"

// The save dialog that asks for a recording's file in the device menu: the
// native one unless a test put its own.
using RecordingSaveDialog = Utility::FileSystem::FileDialog;
RecordingSaveDialog& recordingSaveDialog();

// Asks `dialog` for the device's recording file and, once one is chosen,
// queues its start (queueRecordingStart, the name given ".bin") and runs
// `queued` when it did. The answer comes after the dialog closes: a device
// removed meanwhile is left alone, and `owner` gone drops it. `cancelled`
// runs when the user cancels: nothing failed, so nothing is said. A dialog
// that could not be shown is an error notice, posted here for every caller.
void askAndStartRecording(Device::NorvDevice& device, const RecordingSaveDialog& dialog,
                          const Utility::FileSystem::DialogOwner& owner, std::function<void()> cancelled,
                          std::function<void()> queued);

// Queues the start of a recording to `path` on the device's thread; false
// (nothing queued) while another start is pending. The task posts one
// notice when it has run (recordingStartNotice).
bool queueRecordingStart(Device::NorvDevice& device, const std::string& path);

// Queues the stop of the device's recording on its thread; false (nothing
// queued) while a stop is queued or running. The task itself posts
// "Recording stopped." or "Failed to stop recording." when it stopped one, so
// the notice comes as the stop ends whichever page is shown.
bool queueRecordingStop(Device::NorvDevice& device);
// "Recording of <name> on <link> stopped.": two units of one name record apart.
std::string recordingStoppedText(const Application::ManagedDevice& device);

// The identifier a device's recording notices of one step ("start",
// "stop") share: its outcome replaces its "…ing" notice.
std::string recordingNoticeId(const Device::NorvDevice& device, const char* step);

// "Recording started." or "Failed to start recording." with the file and the
// reason (`failure`, "<path>: <reason>") on a line of its own.
Message recordingStartNotice(bool started, const std::string& failure);

} // namespace Widget
