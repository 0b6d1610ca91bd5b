// The Monitor tab: the current device's live data. The left pane holds the
// device, its Idle / Resume / record buttons and the section headers; the
// right pane one tab per section the device supports. The tab drives the raw
// binary recording of the current device and keeps its message formats read.
#pragma once

#include "app/file_dialog.h"
#include "views/split.h"
#include "widgets/toolkit/modal_popup.h"
#include "widgets/toolkit/split_view.h"

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace Device {
class NorvDevice;
}

namespace View {

class Monitor : public Split
{
public:
    using SaveDialog = Utility::FileSystem::FileDialog;

    // Task ids of the message-format read and the two device commands.
    static const char READ_MSG_FORMAT_TASK[];
    static const char IDLE_TASK[];
    static const char RESUME_TASK[];
    // A failed message-format read is asked again after this long.
    static constexpr double FORMAT_RETRY_MS = 1000;

    Monitor();
    ~Monitor() override;

    const char* name() const override { return "Monitor"; }
    void hide() override;

    void drawLeftContents() override;
    void drawRightContents() override;
    void drawDeviceButtons(Device::NorvDevice* device);

    Widget::CollapsingMenuState& sections() { return m_sections; }

    // The native save dialog by default; tests put their own answer here.
    static SaveDialog& saveDialog();

    // Recording control, one step each (drawDeviceButtons runs them).
    // Click while not recording: ask for a file and queue the start.
    void startRecordingClicked(Device::NorvDevice& device);
    // "Continue" of the stop confirmation (both report their own outcome).
    void stopRecordingConfirmed(Device::NorvDevice& device);

    // Queues a read of the message formats while the cache has none, unless
    // one is queued or running or the last was asked for less than
    // FORMAT_RETRY_MS before `nowMs`. True when a read was queued.
    bool requestMessageFormats(Device::NorvDevice& device, double nowMs);

private:
    template<class Command>
    void drawCommandButton(Device::NorvDevice& device, const char* label, const Command& command);
    void drawRecordButton(Device::NorvDevice& device);

    Widget::CollapsingMenuState m_sections;
    // Kept between frames: the pop-up's identity includes the record's address.
    Widget::ModalPopupState m_stopConfirmation;
    // Per device: when its message formats were last asked for (ms).
    std::map<const void*, double> m_formatRequests;
    Utility::FileSystem::DialogOwner m_dialogOwner;
};

// Adds the Monitor to the built-in tabs (after Manage and Configure).
void registerMonitorTab();

} // namespace View
