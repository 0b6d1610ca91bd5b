/*
 * Draws the Monitor tab: on the left the device list with the command and record buttons and the
 * section headers, on the right the detail tabs of the same sections. Both sides share one section
 * collection, and the left side looks up the current device afresh each frame. Commands and the
 * reading of message formats are queued on the device's tasks, and finished commands are collected
 * in later frames. A recording starts by way of a save dialog and stops by way of a confirmation
 * popup, each checking the recording state again before it acts.
 */
#include "views/monitor/monitor.h"

#include "app/frame_pacing.h"

#include "app/view_tab.h"
#include "app/file_system.h"
#include "app/state.h"
#include "app/ui-style/icons.h"
#include "app/ui-style/style_class.h"
#include "app/ui-style/theme.h"
#include "device/config_message_format.h"
#include "device/norv_device.h"
#include "protocol/commands_base.h"
#include "widgets/toolkit/cmd_notices.h"
#include "views/device_list.h"
#include "widgets/toolkit/item_locator.h"
#include "views/monitor/diagnostics.h"
#include "views/monitor/external_measurements.h"
#include "views/monitor/filter.h"
#include "views/monitor/filter_control.h"
#include "views/monitor/gnss.h"
#include "views/monitor/gpio_events.h"
#include "views/monitor/realtime_map.h"
#include "views/monitor/sensor.h"
#include "views/monitor/summary.h"
#include "widgets/toolkit/device_file_name.h"
#include "widgets/toolkit/recording_start.h"
#include "widgets/toolkit/task_button.h"
#include "widgets/toolkit/top_most.h"

#include <imgui.h>

namespace View {

// Idle and Resume serve as button label, noted name and task title at once, so a new wording
// changes all three. ReadMsgFormat is only a task id.
const char Monitor::READ_MSG_FORMAT_TASK[] = "ReadMsgFormat";
const char Monitor::IDLE_TASK[] = "Idle";
const char Monitor::RESUME_TASK[] = "Resume";

namespace {

using Widget::RECORDING_TITLE;

void notify(int level, const char* text, const std::string& identifier = {})
{
    Widget::Message message(level, RECORDING_TITLE, text);
    message.identifier = identifier;
    Application::addNotification(std::move(message));
}

} // namespace

Monitor::SaveDialog& Monitor::saveDialog()
{
    // One dialog function is shared by all Monitor objects. It is returned by reference, so
    // assigning to it replaces the dialog for later recordings.
    static SaveDialog dialog = Utility::FileSystem::fileSaveDialog;
    return dialog;
}

Monitor::Monitor()
{
    // Sections in the order of their headers and tabs.
    m_sections.addSection(std::make_unique<Tab::SummaryState>());
    m_sections.addSection(std::make_unique<Tab::SensorState>());
    m_sections.addSection(std::make_unique<Tab::GNSSState>());
    m_sections.addSection(std::make_unique<Tab::FilterState>());
    m_sections.addSection(std::make_unique<Tab::EventState>());
    m_sections.addSection(std::make_unique<Tab::RealtimeMapState>());
    m_sections.addSection(std::make_unique<Tab::Monitor::DiagnosticsTab>());
    m_sections.addSection(std::make_unique<Widget::FilterControl>());
    m_sections.addSection(std::make_unique<Widget::ExternalMeasurements>());

    // Only the fixed texts are set here; the action of the popup's button depends on the device
    // and is set in drawRecordButton.
    m_stopConfirmation.title.text = RECORDING_TITLE;
    m_stopConfirmation.content.text = "Do you want to stop the recording?";
}

Monitor::~Monitor() = default;

void Monitor::hide()
{
    // The section is looked up by its title, so this text has to match the one the map section
    // gives itself; when none is found, nothing happens.
    if (Widget::SplitViewContent* map = m_sections.findSection("Realtime Map"))
        map->hideDetailPanel();
}

void Monitor::drawLeftContents()
{
    auto* device = dynamic_cast<Device::NorvDevice*>(Application::getCurrentDevice());
    // The list is drawn even without a usable device, so the callback can receive null, which
    // drawDeviceButtons turns away.
    Widget::DeviceList([this, device] { drawDeviceButtons(device); });
    if (!device)
        return;
    requestMessageFormats(*device, Device::getCurrentTimestamp());
    if (device->isConnected())
    {
        Application::showsLiveData(); // its sections follow the device's data
        if (ImGui::BeginChild("Monitor Section Headers", ImVec2(0, 0), false, 0))
            Widget::CollapsingMenu(m_sections, *device);
        // Unlike EndTable, EndChild must follow BeginChild whatever that returned, so it stands
        // outside the condition.
        ImGui::EndChild();
    }
}

void Monitor::drawRightContents()
{
    m_sections.drawDetailTabs("Monitor View Right Panel Child");
}

// Returns true only when a read was queued. Formats already loaded, a read still in the queue and
// a recent attempt each give false.
bool Monitor::requestMessageFormats(Device::NorvDevice& device, double nowMs)
{
    if (device.config().formatsLoaded.load())
        return false;
    const Utility::TaskBase::Id id(READ_MSG_FORMAT_TASK, uint64_t(0));
    if (device.taskQueue().isTaskIdInQueue(id, true))
        return false;
    // A device that cannot answer is not asked again every frame.
    auto last = m_formatRequests.find(&device);
    // Times are kept per device, so a request to one does not hold back another, and a device
    // without an entry is asked at once.
    if (last != m_formatRequests.end() && nowMs - last->second < FORMAT_RETRY_MS)
        return false;
    // Set before the outcome is known, so a failed read also waits FORMAT_RETRY_MS before the
    // next.
    m_formatRequests[&device] = nowMs;
    device.taskQueue().addTask(id, [](Device::NorvDevice& d) {
        norv::CompositeResult result;
        Device::readMessageFormatAndControl(d.config(), result);
        return result;
    });
    return true;
}

// A template because each command is a type of its own; the command is passed on unchanged to the
// task.
template<class Command>
void Monitor::drawCommandButton(Device::NorvDevice& device, const char* label, const Command& command)
{
    Widget::DeviceTaskButton<> handle(label, &device);
    const bool clicked = handle.draw(device.isConnected());
    noteItem(label);
    // The task reports its own outcome; a finished one is only collected here.
    if (clicked)
        Widget::queueCommandTask(handle, command, 0, Widget::All, label);
    else
        handle.resolveIfComplete();
}

void Monitor::drawDeviceButtons(Device::NorvDevice* device)
{
    if (!device)
        return;
    // Popped again before the record button, which chooses its own face by the recording state.
    theme()[Application::Theme::BUTTON].push();
    drawCommandButton(*device, IDLE_TASK, norv::commands_base::SetIdle{});
    ImGui::SameLine();
    drawCommandButton(*device, RESUME_TASK, norv::commands_base::Resume{});
    theme()[Application::Theme::BUTTON].pop();
    ImGui::SameLine();
    drawRecordButton(*device);
}

void Monitor::drawRecordButton(Device::NorvDevice& device)
{
    // Read once, so that popup, colour, click and tooltip of this frame agree even if the
    // recording ends while they are drawn.
    const bool recording = device.isRecording();
    // A recording the link's loss closed has nothing left to stop: its question goes.
    if (!recording)
        Widget::CloseModalPopup(m_stopConfirmation);
    // Set anew each frame because it captures the device by reference: a handler left from an
    // earlier frame could stop the recording of a device no longer selected.
    m_stopConfirmation.button1.onClick = [this, &device] { stopRecordingConfirmed(device); };
    // An open popup has to be submitted in every frame, so this does not depend on the click that
    // opens it.
    Widget::ModalPopup(m_stopConfirmation, nullptr, true);

    // Recording, the button turns red with its white ring (5.6:1): a red ring
    // on the dark-blue face read 2.7:1.
    const Application::Theme::Slot face = recording ? Application::Theme::BUTTON_RED : Application::Theme::BUTTON;
    // The pop below uses the same face, which stays fixed for the frame, so the two always match.
    theme()[face].push();
    bool clicked = false;
    // Nothing to record from a device that is not connected.
    const bool connected = device.isConnected();
    // A running recording keeps the button enabled even without a connection, so it can still be
    // stopped: disconnected while recording gives true && false, not disabled.
    ImGui::BeginDisabled(!connected && !recording);
    {
        Icon icon(20);
        clicked = ImGui::Button(icon_recording, ImVec2(80, 0));
    }
    ImGui::EndDisabled();
    noteItem("Record");
    theme()[face].pop();

    // Handled after the style is popped, so neither the popup nor the save dialog is opened under
    // the button's colours.
    if (clicked)
    {
        if (recording)
            Widget::OpenModalPopup(m_stopConfirmation);
        else
            startRecordingClicked(device);
    }
    if (Widget::isItemHoveredFor(Widget::HOVER_DELAY_NORMAL))
    {
        theme()[Application::Theme::TOOLTIP].push();
        // The text goes through "%s" so that a percent sign in the status is not read as a format.
        // The joined string lives until the end of the statement, long enough for c_str().
        if (recording)
            Widget::SetTopMostTooltip("%s", ("Click to stop\n" + device.getRecordingStatusString()).c_str());
        else if (connected)
            Widget::SetTopMostTooltip("%s", "Start Recording");
        else
            Widget::SetTopMostTooltip("%s", "Connect the device to record");
        theme()[Application::Theme::TOOLTIP].pop();
    }
}

void Monitor::startRecordingClicked(Device::NorvDevice& device)
{
    // A start that is pending counts like a running one, so a second click does not ask for
    // another file.
    if (device.isRecording() || device.isRecordingPending())
        return;
    // A start still under way keeps its own path: this one is dropped.
    Widget::askAndStartRecording(
        device, saveDialog(), m_dialogOwner, nullptr, [id = Widget::recordingNoticeId(device, "start")] {
            // The identifier was built at the click and is held by the callback, which therefore
            // does not need the device when it runs.
            notify(Widget::Message::Plain, "Starting recording...", id);
        });
}

void Monitor::stopRecordingConfirmed(Device::NorvDevice& device)
{
    // Its device thread closed it when the link went, and said so then.
    if (!device.isRecording())
        return;
    // The notice appears only if the stop was queued, and says "Stopping" because the recording is
    // not closed yet at this point.
    if (Widget::queueRecordingStop(device))
        notify(Widget::Message::Plain, "Stopping recording...", Widget::recordingNoticeId(device, "stop"));
}

void registerMonitorTab()
{
    // What is registered is a factory: the Monitor and its sections are built when it is called, a
    // new set each time.
    View::registerTabFactory([] { return std::make_unique<Monitor>(); });
}

} // namespace View
