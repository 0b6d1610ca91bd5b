/*
 * Draws two panes: device rows, the form for a new connection and the port scan on the left, the
 * current device's tabs on the right. Ports are listed by background tasks that later frames poll;
 * probes report through callbacks, which set atomic fields of a scan row and post changes of the
 * device list to the frame thread. In the form, drawInterfaceField settles the text,
 * drawLinkSettings then decides between TCP and serial, and openConnection relies on that
 * decision, so their order matters. Rows, menus and the current device are addressed by list
 * index.
 */
#include "views/manage/devices.h"

#include "app/async_task.h"
#include "app/state.h"
#include "app/ui-style/colors.h"
#include "app/ui-style/font_manager.h"
#include "app/ui-style/icons.h"
#include "app/ui-style/placement.h"
#include "app/ui-style/style_class.h"
#include "app/ui-style/theme.h"
#include "device/norv_device.h"
#include "widgets/toolkit/cmd_notices.h"
#include "widgets/toolkit/item_locator.h"
#include "views/manage/device_action_menu.h"
#include "widgets/toolkit/controls.h"
#include "widgets/toolkit/task_button.h"
#include "widgets/toolkit/top_most.h"

#include <imgui.h>
#include <imgui_internal.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <regex>

namespace View {

namespace {

const ImVec4 ROW_DARK_GREY(0.42745f, 0.42745f, 0.42745f, 1.0f);
const ImVec4 ROW_DARK_BLUE(0.0f, 0.27059f, 0.36078f, 1.0f);
const ImVec4 ROW_BLACK(0, 0, 0, 1);
const ImVec4 ROW_WHITE(1, 1, 1, 1);
const ImVec4 ROW_SELECTED_HOVERED(0.0f, 0.36f, 0.47f, 1.0f);
const ImVec4 ROW_RED(0.90980f, 0.27451f, 0.27451f, 1.0f);

// Names whose addresses identify the tab's background tasks.
const char ENUMERATE_TASK[] = "Enumerate";
const char SCAN_TASK[] = "Scan";

using PortTask = Utility::AsyncTaskHandle<std::vector<SerialPort>>;

// One counter for every row spinner.
int g_rowSpinner = 0;

// Returns the count before the step and starts again at 0 after 65536: 65535 is not above 0xFFFF
// and still goes up by one, 65536 is above it and wraps.
int nextSpinnerTick(int& counter)
{
    const int tick = counter;
    counter = counter > 0xFFFF ? 0 : counter + 1;
    return tick;
}

void copyText(char (&target)[128], const std::string& text)
{
    // snprintf cuts longer text to 127 characters and always ends it with a NUL, so the edit
    // buffer stays a valid string.
    std::snprintf(target, sizeof(target), "%s", text.c_str());
}

// The frame's state of one row.
struct RowState
{
    bool active;
    bool busy;
    bool connecting;
    bool streaming;
    bool recording;
    bool paused;
};

RowState rowState(Application::ManagedDevice& device)
{
    // The braces set every flag to false, so a device that is no NorvDevice shows neither spinner
    // nor status icons.
    RowState s{};
    s.active = device.isActive();
    if (auto* d = dynamic_cast<Device::NorvDevice*>(&device))
    {
        s.busy = d->isTaskRunning();
        s.connecting = d->isConnecting();
        // Connection under way as the device manager sees it: s.connecting = s.connecting || manager.isConnecting(d);
        s.streaming = d->isStreaming();
        s.recording = d->isRecording();
        s.paused = d->isRecordingPaused();
    }
    return s;
}

} // namespace

Devices::Devices()
{
    m_notice.title.text = "Notice";
    m_scanPopup.title.text = "Scan for Devices";
    m_scanPopup.buttonFlags = 2;
    // `this` serves as the owner key under which the destructor removes the callback again.
    // Without that removal the manager would keep calling a destroyed object.
    if (Application::DeviceManager* manager = Application::getDeviceList())
        manager->addStatusChangeCallback(
            [this](Application::ManagedDevice* device, Application::DeviceManager::CallbackReason reason) {
                deviceStateCallback(device, reason);
            },
            this);
}

Devices::~Devices()
{
    if (Application::DeviceManager* manager = Application::getDeviceList())
        manager->removeStatusChangeCallback(this);
}

void Devices::hide()
{
    m_calReportTab.hide();
}

void Devices::deviceStateCallback(Application::ManagedDevice* device, Application::DeviceManager::CallbackReason reason)
{
    if (reason != Application::DeviceManager::CallbackReason::CurrentChanged || !device)
        return;
    // May run on a device thread: the sub-tabs change on the frame thread.
    Application::postToMainThread([this, device] {
        // Time passes between the post and this call, so the device is looked up in the list
        // before it is used; a device removed meanwhile is skipped.
        Application::DeviceManager* manager = Application::getDeviceList();
        if (!manager || manager->indexOf(device) < 0)
            return;
        // Only marks the report: its address is rebuilt when the tab is next drawn and the device
        // information is complete.
        m_calReportTab.markRebuild();
        if (auto* d = dynamic_cast<Device::NorvDevice*>(device))
            m_statusTab.resetFor(*d);
    });
}

namespace {

// A dotted IPv4 address, or a host name (letters, digits and inner hyphens
// in dot-separated labels). Serial ports are paths, which a host name never is.
const char HOST_PATTERN[] = R"((?:\d{1,3}\.\d{1,3}\.\d{1,3}\.\d{1,3})|)"
                            R"((?:[A-Za-z0-9](?:[A-Za-z0-9-]{0,61}[A-Za-z0-9])?)"
                            R"((?:\.[A-Za-z0-9](?:[A-Za-z0-9-]{0,61}[A-Za-z0-9])?)*))";
// The longest host name DNS allows in text form. The pattern itself limits only single labels, to
// 1 + 61 + 1 = 63 characters.
constexpr size_t HOST_NAME_MAX_LENGTH = 253;

// All digits in its last label: a mistyped address ("1234.0.0.1",
// "127.0.0"), never a host name.
bool numericButNoAddress(const std::string& name)
{
    static const std::regex address(R"(\d{1,3}\.\d{1,3}\.\d{1,3}\.\d{1,3})");
    // Without a dot rfind gives npos, and npos + 1 wraps to 0, so the whole name counts as the
    // last label. "127.0.0" ends in "0" and is no full address, so the result is true;
    // "bench.lab1" ends in "lab1" and gives false.
    const std::string last = name.substr(name.rfind('.') + 1);
    return std::all_of(last.begin(), last.end(), [](char c) { return c >= '0' && c <= '9'; }) &&
           !std::regex_match(name, address);
}

} // namespace

bool Devices::isNetworkAddress(const std::string& interfaceName)
{
    static const std::regex pattern(HOST_PATTERN);
    // The length is tested first, so overlong text never reaches the regular expression. A single
    // word such as "bench" counts as a host name.
    return interfaceName.size() <= HOST_NAME_MAX_LENGTH && std::regex_match(interfaceName, pattern) &&
           !numericButNoAddress(interfaceName);
}

bool Devices::isNetworkAddressWithPort(const std::string& interfaceName, std::string* address, std::string* port)
{
    // HOST_PATTERN has only non-capturing groups, so group 1 is the whole address and group 2 the
    // port. A capturing group added there would shift these numbers.
    static const std::regex pattern(std::string("(") + HOST_PATTERN + "):(\\d*)");
    std::smatch match;
    // The 6 extra characters are the colon and a port of five digits. "bench:5000" gives "bench"
    // and "5000"; "bench:" matches too, with an empty port.
    if (interfaceName.size() > HOST_NAME_MAX_LENGTH + 6 || !std::regex_match(interfaceName, match, pattern))
        return false;
    if (numericButNoAddress(match[1]))
        return false;
    // Either pointer may be null, and both targets keep their value when the function returns
    // false.
    if (address)
        *address = match[1];
    if (port)
        *port = match[2];
    return true;
}

int Devices::clampTcpPort(int port)
{
    // Brings any value into the range of usable ports: 0 becomes 1, and 70000 becomes 65535.
    return std::clamp(port, 1, 65535);
}

Widget::NumberInputState Devices::portInputState()
{
    Widget::NumberInputState state("Port");
    // The same limits as in clampTcpPort; the message in openConnection names them too, so a
    // change has to cover all three.
    state.setInclusiveLimits(1, 65535, 0);
    state.limitsHold = true;
    return state;
}

//============================================================================
// left pane
//============================================================================

std::vector<std::string> Devices::distinctRowNames(const std::vector<std::string>& names,
                                                   const std::vector<std::string>& links)
{
    // The names are counted in the unchanged input while the copy is edited. Names "A", "A", "B"
    // with links "p1", "p2", "p3" give "A\non p1", "A\non p2" and "B".
    std::vector<std::string> out(names);
    for (size_t i = 0; i < names.size(); ++i)
    {
        const bool shared = std::count(names.begin(), names.end(), names[i]) > 1;
        // A link that is missing, empty or already part of the name leaves the name as it is.
        if (shared && i < links.size() && !links[i].empty() && names[i].find(links[i]) == std::string::npos)
            out[i] = names[i] + "\non " + links[i]; // a line of its own: a row is narrow
    }
    return out;
}


void Devices::drawLeftContents()
{
    // Kept for drawNewConnection, which derives the height of the scan pop-up from it.
    m_leftPaneHeight = ImGui::GetWindowHeight();
    ImGui::TextUnformatted(" ");
    {
        auto font = Application::FontManager::useSize(Application::FontManager::Size24);
        Application::DeviceManager* manager = Application::getDeviceList();
        if (manager && Application::isDevModeEnabled())
        {
            bool passive = manager->passiveConnections.load();
            if (ImGui::Checkbox("Passive Connections", &passive))
                manager->passiveConnections = passive;
            if (Widget::isItemHoveredFor(Widget::HOVER_DELAY_NORMAL))
                Widget::SetTopMostTooltip("Disables interrogation during connection and reduces queries made to all "
                                          "devices. New devices may appear as unknown.");
        }
        {
            auto heading = Application::FontManager::useSize(Application::FontManager::Size30,
                                                             Application::FontManager::Medium);
            ImGui::TextUnformatted("Device List");
        }
        if (manager)
        {
            const std::vector<Application::ManagedDevice*> devices = manager->devices();
            std::vector<std::string> names, links;
            // All names are gathered before the first row is drawn, because whether a name is
            // shared can only be told from the whole list.
            for (const Application::ManagedDevice* d : devices)
            {
                names.push_back(d->displayName());
                links.push_back(Application::deviceLinkName(*d));
            }
            names = distinctRowNames(names, links);
            // The position in this copy of the list is also the index that the row hands to
            // setCurrentDevice and to the action menu.
            for (uint32_t i = 0; i < devices.size(); ++i)
                drawDeviceRow(i, *devices[i], names[i]);
        }
    }
    ImGui::TextUnformatted(" ");
    drawNewConnection();
}

void Devices::drawDeviceRow(uint32_t index, Application::ManagedDevice& device, const std::string& name)
{
    Application::DeviceManager* manager = Application::getDeviceList();
    const RowState s = rowState(device);
    const bool current = manager && manager->isCurrentDevice(index);
    // The row's origin: the name, the status icons and the final cursor position are all set
    // relative to it.
    const ImVec2 start = ImGui::GetCursorPos();
    const std::string key = "device " + std::to_string(index);

    // The id comes from the device and not from the index, so a row's widget state stays with its
    // device when rows above it disappear.
    ImGui::PushID(&device);
    ImGui::PushStyleColor(ImGuiCol_Text, s.active ? ROW_DARK_BLUE : ROW_DARK_GREY);
    // The spinner takes the place of the toggle, so a busy device cannot be connected or
    // disconnected from here.
    if (s.busy || s.connecting)
    {
        RotatoPotato spin(nextSpinnerTick(g_rowSpinner), -0.05f, 30);
        ImGui::TextUnformatted(icon_spinner3);
        noteItem((key + " spinner").c_str());
    }
    else
    {
        bool clicked = false;
        {
            // Only the toggle glyph is in the icon font; its tooltip is text.
            Icon icon(30);
            ImGui::SetCursorPosY(ImGui::GetCursorPosY() - 3.0f);
            ImGui::PushStyleColor(ImGuiCol_Button, ImVec4(0, 0, 0, 0));
            ImGui::PushStyleColor(ImGuiCol_ButtonHovered, ImVec4(0, 0, 0, 0));
            ImGui::PushStyleColor(ImGuiCol_ButtonActive, ImVec4(0, 0, 0, 0));
            ImGui::PushStyleVar(ImGuiStyleVar_FramePadding, ImVec2(0, 0));
            // As wide as the glyph's ink: it is wider than its advance, and
            // the button clips to its own width.
            const char* glyph = s.active ? icon_toggle_on : icon_toggle_off;
            unsigned int codepoint = 0;
            ImTextCharFromUtf8(&codepoint, glyph, nullptr);
            const ImFontGlyph* ink = ImGui::GetFont()->FindGlyph(ImWchar(codepoint));
            // A glyph whose ink spans from -1 to 34.4 gives ceil(35.4) + 2 = 38 pixels. Without a
            // glyph the width is 0, which lets ImGui size the button by its label.
            const float width = ink ? std::ceil(ink->X1 - ink->X0) + 2.0f : 0.0f;
            clicked = ImGui::Button(glyph, ImVec2(width, 0));
            ImGui::PopStyleVar();
            ImGui::PopStyleColor(3);
        }
        // Noted after the icon font's block has ended but before any other item, so the rectangle
        // is still the button's.
        noteItem((key + (s.active ? " toggle on" : " toggle off")).c_str());
        if (ImGui::IsItemHovered())
            ImGui::SetMouseCursor(ImGuiMouseCursor_Hand);
        if (Widget::isItemHoveredFor(Widget::HOVER_DELAY_NORMAL))
            Widget::SetTopMostTooltip("%s", s.active ? "Disconnect" : "Connect");
        if (clicked && manager)
        {
            if (device.isConnected() || device.isRunning())
            {
                // Set before the call, so that the flag already holds when the link goes down; the
                // connecting branch sets it back to true.
                device.reconnectAllowed = false;
                manager->disconnect(&device, false, false);
            }
            else
            {
                device.reconnectAllowed = true;
                // Returns before the device is up: the row follows its state.
                manager->connect(&device, false, true);
            }
        }
    }
    ImGui::PopStyleColor();

    ImGui::SameLine();
    // A fixed offset lines the names up, whether a toggle or a spinner was drawn before them.
    ImGui::SetCursorPos(ImVec2(start.x + 50.0f, start.y));
    const ImVec4 nameColor = s.active ? (current ? ROW_WHITE : ROW_BLACK) : ROW_DARK_GREY;
    ImGui::PushStyleColor(ImGuiCol_Text, nameColor);
    // White text of the current row needs a dark selection under it.
    const bool whiteRow = current && s.active;
    if (whiteRow)
    {
        // These three colours come on top of the text colour, so the pop after the name removes 4
        // for such a row and 1 for the others.
        ImGui::PushStyleColor(ImGuiCol_Header, ROW_DARK_BLUE);
        ImGui::PushStyleColor(ImGuiCol_HeaderHovered, ROW_SELECTED_HOVERED);
        ImGui::PushStyleColor(ImGuiCol_HeaderActive, ROW_SELECTED_HOVERED);
    }
    // The status icons stand right on the first line of the name that leaves
    // them room, else on a line of their own under it: from the right edge
    // whatever the name's width, they were drawn over its end.
    const ImGuiStyle& style = ImGui::GetStyle();
    const bool streamingIcon = s.streaming && s.active;
    float iconsWidth = 0.0f;
    {
        Icon icon(20);
        // A null entry stands for an icon that is not shown. The widths are measured in the same
        // icon font and size that statusIcon draws with; otherwise the reserved room would not fit
        // the icons.
        for (const char* glyph : {streamingIcon ? icon_volume_high : nullptr,
                                  s.recording ? (s.paused ? icon_pause2 : icon_recording) : nullptr})
            if (glyph)
                iconsWidth += ImGui::CalcTextSize(glyph).x + style.ItemSpacing.x;
    }
    const float right = ImGui::GetWindowContentRegionMax().x;
    std::string shown = name;
    int iconLine = 0;
    if (iconsWidth > 0)
    {
        // The room for text to the left of the icons. With a right edge of 400, icons of 56, the
        // cursor at 58 and a spacing of 8 it is 400 - 56 - 58 - 8 = 278.
        const float room = right - iconsWidth - ImGui::GetCursorPosX() - style.ItemSpacing.x;
        int line = 0;
        size_t from = 0;
        for (;; ++line)
        {
            const size_t end = shown.find('\n', from);
            const std::string text = shown.substr(from, end == std::string::npos ? std::string::npos : end - from);
            if (ImGui::CalcTextSize(text.c_str()).x <= room)
                break;
            if (end == std::string::npos)
            {
                shown += "\n ";
                ++line;
                break;
            }
            from = end + 1;
        }
        iconLine = line;
    }
    // The name holds what the device reports: shown as it is, never an id.
    // Two lines where the row adds the link (or the icons need one).
    const ImVec2 nameSize(0, shown.find('\n') == std::string::npos ? 0 : ImGui::CalcTextSize(shown.c_str(), nullptr, false).y);
    // The overlap flag lets the status icons, drawn on top of this item later, be hovered for
    // their tooltips.
    if (Widget::SelectableText("##Name", shown, current && s.active, ImGuiSelectableFlags_AllowItemOverlap, nameSize)
        && manager)
        manager->setCurrentDevice(int32_t(index));
    ImGui::PopStyleColor(whiteRow ? 4 : 1);
    noteItem((key + " name").c_str());
    if (ImGui::IsItemClicked(ImGuiMouseButton_Right))
    {
        // Opened while the device's id is still pushed, as it is for DeviceActionMenu further
        // down; ImGui finds a pop-up only under the id stack it was opened with.
        Widget::TriggerDeviceActionMenu(uint16_t(index));
    }
    // Taken before the icons move the cursor: this is where the next row begins.
    const ImVec2 after = ImGui::GetCursorPos();

    // Status icons from the right edge leftwards, on their line.
    float x = right;
    const float iconY = start.y + float(iconLine) * ImGui::GetTextLineHeight();
    // Each call moves the shared `x` further left. With a right edge of 400, glyphs of 20 and a
    // spacing of 8 the first icon stands at 372 and the second at 344, so the order of the calls
    // is the order from the right.
    auto statusIcon = [&](const char* glyph, const ImVec4& color, const std::string& tooltip, const char* note) {
        {
            Icon icon(20);
            x -= ImGui::CalcTextSize(glyph).x + style.ItemSpacing.x;
            ImGui::SetCursorPos(ImVec2(x, iconY));
            ImGui::TextColored(color, "%s", glyph);
        }
        noteItem((key + note).c_str());
        if (ImGui::IsItemHovered())
        {
            ImGui::PushStyleColor(ImGuiCol_Text, ROW_BLACK);
            Widget::SetTopMostTooltip("%s", tooltip.c_str());
            ImGui::PopStyleColor();
        }
    };
    if (streamingIcon)
        statusIcon(icon_volume_high, current ? ROW_WHITE : ROW_BLACK, "Device is streaming", " streaming");
    if (s.recording)
    {
        auto* d = dynamic_cast<Device::NorvDevice*>(&device);
        statusIcon(s.paused ? icon_pause2 : icon_recording, current ? ROW_WHITE : ROW_RED,
                   d ? d->getRecordingStatusString() : std::string(), " recording");
    }
    Widget::DeviceActionMenu(uint16_t(index), true);
    ImGui::PopID();
    // Back to the row's left edge, below the name. The empty item makes ImGui take the moved
    // cursor into its layout.
    ImGui::SetCursorPos(ImVec2(start.x, after.y));
    ImGui::Dummy(ImVec2(0, 0));
}

//============================================================================
// new connection
//============================================================================

void Devices::updateEnumeration()
{
    PortTask handle(Utility::TaskBase::Id(this, ENUMERATE_TASK));
    // A new listing starts only when there is no task or it is idle. A finished task stays in
    // place and blocks a new start until restartEnumeration resets it.
    if (!handle.task() || handle.status() == Utility::TaskBase::STATUS_IDLE)
        handle.start(enumeratePorts, "TL Enum Ports");
    handle.updateStatus();
    // An emptied result marks a listing that has already been taken over, so the ports are moved
    // out once and not in each later frame.
    if (handle.isComplete() && !handle.task()->result.empty())
    {
        // After a failed listing the ports found earlier stay in the list.
        if (handle.task()->result.allAck())
        {
            if (std::vector<SerialPort>* ports = handle.data())
            {
                m_ports = std::move(*ports);
                sortPorts(m_ports);
            }
        }
        // Cleared after success and failure alike, while the task itself remains complete.
        handle.task()->result = norv::CompositeResult();
    }
}

void Devices::matchTypedText()
{
    // The list is closed and the pane has the focus again: the typed text
    // picks the first port whose node it contains.
    if (!m_editing || !ImGui::IsWindowFocused())
        return;
    // Cleared first, so one edit is matched once and not in every frame that has the focus.
    m_editing = false;
    m_selectedPort = -1;
    const std::string typed = m_edit;
    for (size_t i = 0; i < m_ports.size(); ++i)
    {
        try
        {
            const std::regex node(m_ports[i].port, std::regex::icase);
            // The typed text has to contain the node, not the reverse: "/dev/ttyUSB0 (adapter)"
            // picks "/dev/ttyUSB0" and shortens the field to it, while "ttyUSB" picks nothing and
            // stays as typed.
            if (std::regex_search(typed, node))
            {
                m_selectedPort = int32_t(i);
                copyText(m_edit, m_ports[i].port);
                break;
            }
        }
        catch (const std::regex_error&)
        {
            // A node that is no valid expression never matches.
        }
    }
}

// The next enumeration lists the ports afresh.
void Devices::restartEnumeration()
{
    PortTask handle(Utility::TaskBase::Id(this, ENUMERATE_TASK));
    handle.updateStatus();
    // A listing that is still running is left to finish; only a completed one is dropped, after
    // which updateEnumeration starts the next.
    if (handle.isComplete())
        handle.reset();
}

void Devices::drawNewConnection()
{
    if (!ImGui::CollapsingHeader("New Connection", ImGuiTreeNodeFlags_Framed | ImGuiTreeNodeFlags_NoTreePushOnOpen))
    {
        noteItem("New Connection");
        // Opening the header again lists the ports afresh.
        restartEnumeration();
        return;
    }
    noteItem("New Connection");

    updateEnumeration();

    // What the field shows is what Open uses: a port picked earlier counts
    // only while the field still holds its node.
    const bool portSelected = m_selectedPort >= 0 && size_t(m_selectedPort) < m_ports.size()
        && m_ports[size_t(m_selectedPort)].port == m_edit;
    std::string interfaceName = m_edit;
    // A port without a type, like text that matches no picked port, is taken as serial for now;
    // drawLinkSettings may still turn it into TCP.
    std::string interfaceType = portSelected && m_ports[size_t(m_selectedPort)].type
                                    ? m_ports[size_t(m_selectedPort)].type
                                    : "Serial";

    const bool entered = drawInterfaceField(interfaceName, interfaceType);
    drawRefreshButton();
    // Changes m_edit only. interfaceName was copied above, so a port matched here takes effect in
    // the next frame.
    matchTypedText();
    drawLinkSettings(interfaceName, interfaceType);

    theme()[Application::Theme::BUTTON].push();
    ImGui::BeginDisabled(interfaceName.empty());
    const bool open = ImGui::Button("Open");
    ImGui::EndDisabled();
    theme()[Application::Theme::BUTTON].pop();
    noteItem("Open");
    if (Widget::isItemHoveredFor(Widget::HOVER_DELAY_NORMAL))
        Widget::SetTopMostTooltip("Open connection");
    // Enter does not pass through the disabled button, so the empty name is tested once more here.
    if ((open || entered) && !interfaceName.empty())
        openConnection(interfaceName, interfaceType);

    ImGui::SameLine();
    drawScanButton();
    drawAutoConnect();

    // A pane height of 1000 gives a pop-up height of 600; one of 700 would give 420 and is raised
    // to 500.
    m_scanPopup.windowSize = ImVec2(600.0f, std::max(0.6f * m_leftPaneHeight, 500.0f));
    m_scanPopup.contentCallback = [this] { drawScanContents(); };
    // Enabled anew in each frame. While a scan runs, advanceScan sets the button's state again
    // from within the pop-up's contents.
    m_scanPopup.button2.disabled = false;
    Widget::ModalPopup(m_scanPopup, nullptr, true);
    Widget::ModalPopup(m_notice, nullptr, true);
}

// The "Interface" field with the ports found; true when Enter was pressed in
// it (the typed text is then the serial interface to open).
bool Devices::drawInterfaceField(std::string& interfaceName, std::string& interfaceType)
{
    bool entered = false;
    if (Widget::BeginTopMostComboInputText("Interface", "", m_edit, sizeof(m_edit), &entered))
    {
        // Remembers that the text was being edited, so that matchTypedText can evaluate it once
        // the list has closed.
        m_editing = true;
        if (m_ports.empty())
        {
            ImGui::TextUnformatted(NO_PORTS_TEXT);
            ImGui::PushTextWrapPos(ImGui::GetCursorPosX() + std::max(ImGui::GetContentRegionAvail().x, 300.0f));
            ImGui::TextUnformatted(NO_PORTS_WHERE);
            ImGui::PopTextWrapPos();
        }
        // Rebuilt from the field in each frame. ImGui's filter ignores case, so "usb" keeps each
        // entry whose node or description contains "USB".
        ImGuiTextFilter filter(m_edit);
        for (size_t i = 0; i < m_ports.size(); ++i)
        {
            const std::string text = m_ports[i].port + " (" + m_ports[i].description + ")";
            if (!filter.PassFilter(text.c_str()))
                continue;
            const bool selected = int32_t(i) == m_selectedPort;
            if (selected)
                ImGui::PushStyleColor(ImGuiCol_Text, ROW_WHITE);
            // A port's description is what the USB device reports.
            ImGui::PushID(int(i));
            const bool picked = Widget::SelectableText("##Port", text, selected);
            ImGui::PopID();
            if (picked)
            {
                // A picked entry needs no matching, so the edit ends here and matchTypedText
                // leaves the choice alone.
                m_editing = false;
                m_selectedPort = int32_t(i);
                copyText(m_edit, m_ports[i].port);
                ImGui::CloseCurrentPopup();
            }
            if (selected)
            {
                ImGui::PopStyleColor();
                ImGui::SetItemDefaultFocus();
            }
        }
        if (entered)
        {
            ImGui::CloseCurrentPopup();
            // The caller copied the name before this field was drawn, so the text just entered has
            // to be handed over for the same frame.
            interfaceName = m_edit;
            interfaceType = "Serial";
        }
        Widget::EndComboInputText();
    }
    noteItem("Interface");

    return entered;
}

void Devices::drawRefreshButton()
{
    ImGui::SameLine();
    theme()[Application::Theme::BUTTON].push();
    {
        Icon icon(20);
        if (ImGui::Button(icon_reload))
            restartEnumeration();
    }
    theme()[Application::Theme::BUTTON].pop();
    if (Widget::isItemHoveredFor(Widget::HOVER_DELAY_NORMAL))
        Widget::SetTopMostTooltip("Refresh the available interfaces");
}

// A network address takes a TCP port, a serial interface a baud rate.
void Devices::drawLinkSettings(const std::string& interfaceName, std::string& interfaceType)
{
    if (isNetworkAddress(interfaceName))
    {
        // openConnection goes by this flag when it chooses between port and baud rate, so this
        // function has to run before it in the frame.
        m_networkAddress = true;
        // A port is 1 to 65535: anything else is refused in the field, and
        // connecting waits for a port it holds.
        int port = m_tcpPort;
        // The field works on a copy, and m_tcpPort takes the value only when the input reports a
        // change.
        if (Widget::NumberInput(m_portInput, port))
            m_tcpPort = port;
        noteItem("Port");
        m_tcpPort = clampTcpPort(m_tcpPort);
        // Overrides the type from the field, which stays "Serial" even when a host name was typed
        // and confirmed with Enter.
        interfaceType = "TCP";
    }
    else
    {
        m_networkAddress = false;
        const uint32_t rate = Device::NorvDevice::BAUDRATES[m_baudIndex];
        const std::string preview = std::to_string(rate);
        if (Widget::BeginTopMostCombo("Baudrate", preview.c_str()))
        {
            for (int i = 0; i < int(std::size(Device::NorvDevice::BAUDRATES)); ++i)
            {
                const bool selected = i == m_baudIndex;
                if (selected)
                    ImGui::PushStyleColor(ImGuiCol_Text, ROW_WHITE);
                if (ImGui::Selectable(std::to_string(Device::NorvDevice::BAUDRATES[i]).c_str(), selected))
                    m_baudIndex = i;
                if (selected)
                {
                    ImGui::PopStyleColor();
                    ImGui::SetItemDefaultFocus();
                }
            }
            ImGui::EndCombo();
        }
        noteItem("Baudrate");
    }
}

void Devices::drawAutoConnect()
{
    auto font = Application::FontManager::useSize(Application::FontManager::Size24);
    theme()[Application::Theme::CHECKBOX].push();
    // Read from the application in each frame and written back only on a click, so a change made
    // elsewhere shows up here.
    bool autoConnect = Application::canAutoConnectDevices();
    if (ImGui::Checkbox("Auto Connect Devices", &autoConnect))
        Application::setAutoConnectDevices(autoConnect);
    theme()[Application::Theme::CHECKBOX].pop();
    if (ImGui::IsItemHovered())
        Widget::SetTopMostTooltip("Open device ports automatically when detected");
}

void Devices::openConnection(const std::string& interfaceName, const std::string& interfaceType)
{
    Application::DeviceManager* manager = Application::getDeviceList();
    if (!manager || !g_application_state)
        return;
    // Opened as it stands it would be a serial port of that name.
    std::string address, port;
    if (isNetworkAddressWithPort(interfaceName, &address, &port))
    {
        Application::addNotification(Widget::Message::error(
            "Failed to connect", "Failed to connect device\n" + interfaceName + ": the TCP port goes in the Port field: "
                                     "Interface " + address + (port.empty() ? "" : ", Port " + port)));
        return;
    }
    // m_tcpPort still holds the last good port while the field shows something else. Opening with
    // it would connect to a port the user does not see.
    if (m_networkAddress && !m_portInput.isValid())
    {
        Application::addNotification(Widget::Message::error(
            "Failed to connect", "Failed to connect device\n" + interfaceName + ", Port " + m_portInput.editText +
                                     ": not a TCP port (1 to 65535)"));
        return;
    }
    // One number stands for both kinds of link: the TCP port for a network address, the baud rate
    // for a serial interface.
    const uint32_t value = m_networkAddress ? uint32_t(m_tcpPort) : Device::NorvDevice::BAUDRATES[m_baudIndex];
    int32_t index = -1;
    if (manager->connectionExists(interfaceName, value, &index))
    {
        Application::ManagedDevice* existing = manager->getDevice(uint32_t(index));
        // An active device only gets a message. An inactive one gets a question, whose "Yes"
        // connects the existing entry instead of adding a second one.
        if (existing && existing->isActive())
        {
            m_notice.content.text = "A device in the device list is already on that port and connected";
            m_notice.button2.label.text = "Cancel";
            // The notice is reused, so handlers left from an earlier question have to be removed;
            // otherwise a button could still act for that device.
            m_notice.button2.onClick = nullptr;
            m_notice.button1.onClick = nullptr;
            m_notice.buttonFlags = 2;
        }
        else
        {
            m_notice.content.text = "A device in the device list is already on that port, but is not connected, "
                                    "would you like to reconnect it?";
            m_notice.button2.label.text = "No";
            m_notice.button2.onClick = nullptr;
            m_notice.button1.label.text = "Yes";
            // Found again by address when clicked: the device may be gone by then.
            m_notice.button1.onClick = [existing]() {
                Application::DeviceManager* m = Application::getDeviceList();
                if (m && m->indexOf(existing) >= 0)
                    m->connect(existing, true, true);
            };
            m_notice.buttonFlags = 3;
        }
        Widget::OpenModalPopup(m_notice);
        return;
    }
    // The device manager reports a failure itself ("Failed to connect").
    g_application_state->addAndConnectDevice(interfaceName, value, m_networkAddress ? "TCP" : interfaceType, "", "", "",
                                             true, true);
}

//============================================================================
// port scan
//============================================================================

void Devices::drawScanButton()
{
    // This listing has a task id of its own, apart from the one behind the "Interface" field, so
    // neither uses up the other's result.
    const Utility::TaskBase::Id id(static_cast<const void*>(SCAN_TASK), uint64_t(ImGui::GetID("Scan")));
    PortTask handle(id);
    handle.updateStatus();
    theme()[Application::Theme::BUTTON].push();
    const bool clicked = Widget::drawTaskButton("Scan", handle);
    theme()[Application::Theme::BUTTON].pop();
    noteItem("Scan");
    if (Widget::isItemHoveredFor(Widget::HOVER_DELAY_NORMAL))
        Widget::SetTopMostTooltip("Scan for connected devices");
    if (clicked)
        handle.start(enumeratePorts, "TL Enum Ports");
    if (!handle.isComplete())
        return;
    // Result and ports are taken out before the reset gives up the task. Without the reset the
    // pop-up would be opened again in every following frame.
    const norv::CompositeResult result = handle.task()->result;
    std::vector<SerialPort> ports;
    if (std::vector<SerialPort>* data = handle.data())
        ports = std::move(*data);
    handle.reset();
    Widget::showNotificationForResults(result, Widget::Failures, "Scan");
    if (!result.allAck())
        return;
    m_scanRows.clear();
    // Counted before open ports are left out. With 3 ports found and all 3 open there are no rows,
    // and the pop-up can say so instead of reporting that none was found.
    m_scanFound = ports.size();
    Application::DeviceManager* manager = Application::getDeviceList();
    // Ports that already have an open connection are not offered for probing.
    for (const SerialPort& port : ports)
        if (!manager || !manager->connectionOpen(port.port, 0))
            m_scanRows.push_back(std::make_shared<ScannableSerialPort>(port));
    Widget::OpenModalPopup(m_scanPopup);
}

void Devices::drawScanContents()
{
    // Wrapped: the pop-up is narrower than these lines in the 24 px font.
    ImGui::PushTextWrapPos(0.0f);
    ImGui::TextUnformatted("Please select the ports you wish to scan for NORV devices.");
    ImGui::TextUnformatted("Detected devices will be automatically added to the device list.");
    ImGui::TextUnformatted("Please note, depending on the number of selected ports, the scan may take a while.");
    ImGui::PopTextWrapPos();

    if (m_scanRows.empty())
    {
        // An empty table would not say why there is nothing to tick.
        ImGui::TextUnformatted(" ");
        ImGui::PushTextWrapPos(0.0f);
        if (m_scanFound == 0)
        {
            ImGui::TextUnformatted(NO_PORTS_TEXT);
            ImGui::TextUnformatted(NO_PORTS_WHERE);
        }
        else
            ImGui::TextUnformatted("Every serial port found is open already.");
        ImGui::PopTextWrapPos();
    }

    bool tableDrawn = false;
    const bool anySelected = drawScanTable(tableDrawn);
    // Each port probed in vain, with the reason.
    ImGui::PushTextWrapPos(0.0f);
    // The text is copied in the condition and tested there, because a probe's callback can replace
    // it at another time. A row that is being probed again does not show its old reason.
    for (const auto& row : m_scanRows)
        if (const std::string failure = row->failure(); !row->probing.load() && !failure.empty())
            ImGui::TextUnformatted(failure.c_str());
    ImGui::PopTextWrapPos();

    theme()[Application::Theme::BUTTON].push();
    // No second scan can start while one runs, without a ticked port, or when the table was not
    // drawn in this frame.
    const bool clicked = Widget::SpinnerButton("Scan", m_scanning, m_scanning || !anySelected || !tableDrawn);
    theme()[Application::Theme::BUTTON].pop();
    noteItem("Scan ports");
    // The click only sets the flag; advanceScan then runs in this and each following frame until
    // no port is being probed.
    if (clicked)
        m_scanning = true;
    if (m_scanning)
        advanceScan();
}

// The ports to tick, with each one's probe state; true when any is ticked.
bool Devices::drawScanTable(bool& drawn)
{
    bool anySelected = false;
    const ImGuiStyle& style = ImGui::GetStyle();
    // With a font of 24, an item spacing of 4, a cell padding of 2 and a border of 1 a row takes
    // 24 + 4 + 8 - 1 = 35. Three rows then need 105 + 24 + 4 = 133. Longer lists stop at 0.6 of
    // the window's height and scroll.
    const float rowHeight = ImGui::GetFontSize() + style.ItemSpacing.y + 4.0f * style.CellPadding.y - style.WindowBorderSize;
    const float height = std::min(0.6f * ImGui::GetWindowHeight(),
                                  float(m_scanRows.size()) * rowHeight + ImGui::GetFontSize() + 2.0f * style.CellPadding.y);
    const ImGuiTableFlags flags = ImGuiTableFlags_Resizable | ImGuiTableFlags_RowBg | ImGuiTableFlags_Borders
        | ImGuiTableFlags_NoHostExtendX | ImGuiTableFlags_ScrollY;
    // The height is at least 1 because ImGui reads 0 as the rest of the window. `drawn` is only
    // ever set to true here, so the caller starts it as false.
    if (!m_scanRows.empty() && ImGui::BeginTable("PortScanTable", 4, flags, ImVec2(0, std::max(height, 1.0f))))
    {
        drawn = true;
        // The narrow columns at least as wide as their headings.
        const auto fixedWidth = [](const char* heading, float least) {
            return std::max(least, ImGui::CalcTextSize(heading).x + 2.0f);
        };
        ImGui::TableSetupColumn("NORV", ImGuiTableColumnFlags_WidthFixed, fixedWidth("NORV", 25.0f));
        ImGui::TableSetupColumn("Name", ImGuiTableColumnFlags_WidthStretch);
        ImGui::TableSetupColumn("Port", ImGuiTableColumnFlags_WidthStretch);
        ImGui::TableSetupColumn("Scan", ImGuiTableColumnFlags_WidthFixed, fixedWidth("Scan", 50.0f));
        ImGui::TableHeadersRow();
        for (const auto& row : m_scanRows)
        {
            ImGui::TableNextRow();
            ImGui::TableNextColumn();
            const char* glyph = icon_question;
            const bool probing = row->probing.load();
            // The question mark stays until a probe has delivered a result; `found` has no meaning
            // before that.
            if (!probing && row->resultKnown.load())
                glyph = row->found.load() ? icon_checkmark : icon_cross;
            ImGui::PushStyleColor(ImGuiCol_Text, ROW_BLACK);
            if (probing)
            {
                // Each row has its own counter, so its spinner turns at the same rate however many
                // rows are spinning.
                RotatoPotato spin(nextSpinnerTick(row->spinnerCounter), -0.05f, 20);
                setCursorToCenterTextX(icon_spinner2, ImGui::GetContentRegionAvail().x, false);
                ImGui::TextUnformatted(icon_spinner2);
            }
            else
            {
                Icon icon(20);
                setCursorToCenterTextX(glyph, ImGui::GetContentRegionAvail().x, false);
                ImGui::TextUnformatted(glyph);
            }
            ImGui::PopStyleColor();
            noteItem(("scan state " + row->port.port).c_str());
            ImGui::TableNextColumn();
            ImGui::TextUnformatted(row->port.description.c_str());
            ImGui::TableNextColumn();
            ImGui::TextUnformatted(row->port.port.c_str());
            ImGui::TableNextColumn();
            setCursorToCenterItemX(ImGui::GetFrameHeight(), ImGui::GetContentRegionAvail().x);
            bool selected = row->selected.load();
            // Ticks are locked during a scan: clearing one would make advanceScan treat a running
            // probe as not started.
            ImGui::BeginDisabled(m_scanning);
            ImGui::PushID(row.get());
            if (ImGui::Checkbox("##Scan", &selected))
                row->selected = selected;
            ImGui::PopID();
            ImGui::EndDisabled();
            noteItem(("scan tick " + row->port.port).c_str());
            // Read again instead of using the local copy, since a probe's callback may have
            // cleared the tick in the meantime.
            anySelected = anySelected || row->selected.load();
        }
        ImGui::EndTable();
    }
    return anySelected;
}

// Starts the probe of each ticked port not yet probed; the scan runs while
// any is still probing.
void Devices::advanceScan()
{
    bool busy = false;
    Device::NorvSerialPortMonitor* monitor = Application::getSerialPortMonitor();
    for (const auto& row : m_scanRows)
    {
        // An unticked row returns to its starting state. A finished probe clears its own tick, so
        // this also prepares the row for another probe when it is ticked again.
        if (!row->selected.load())
        {
            row->probing = false;
            row->done = false;
            continue;
        }
        if (!row->probing.load() && !row->done.load())
        {
            // The callback may run before the row is marked probing; `done`
            // then tells that it already finished.
            std::shared_ptr<ScannableSerialPort> shared = row;
            // The callback holds its own share of the row, so the row stays alive even if a new
            // port listing empties m_scanRows first.
            const bool started = monitor
                && monitor->isNorvPortAsync(row->port, [shared](bool found,
                                                                const Device::NorvSerialPortMonitor::NorvSerialPort& record) {
                       shared->found = found;
                       shared->setFailure(found ? std::string() : record.failure);
                       if (found)
                       {
                           // The device list changes on the frame thread only.
                           Application::postToMainThread([record]() {
                               if (!g_application_state)
                                   return;
                               // Asked when the posted call runs and not when the probe ends, so a
                               // device that became current in between is taken into account. The
                               // record was copied into the call, as the reference lasts only for
                               // the callback.
                               const bool noCurrent = Application::getCurrentDevice() == nullptr;
                               g_application_state->addAndConnectDevice(record.interfaceName, record.baudRate,
                                                                        record.interfaceType, record.modelName,
                                                                        record.modelNumber, record.serialNumber,
                                                                        noCurrent, true);
                           });
                       }
                       // Done before not probing: the frame never sees a
                       // finished row as one still to start.
                       shared->resultKnown = true;
                       // `done` also keeps the row from being started again in the short time
                       // before its tick is cleared.
                       shared->done = true;
                       shared->probing = false;
                       shared->selected = false;
                   });
            if (started && !row->done.load())
                row->probing = true;
            busy = true; // just started, or refused and retried next frame
        }
        else if (row->probing.load() && !row->done.load())
        {
            busy = true;
        }
    }
    // Worked out anew in each frame: the scan ends by itself in the first frame in which no ticked
    // row is waiting or being probed.
    m_scanning = busy;
    m_scanPopup.button2.disabled = m_scanning;
}

//============================================================================
// right pane
//============================================================================

void Devices::drawRightContents()
{
    // ImGui wants EndTabBar only after a BeginTabBar that returned true, hence the early return.
    if (!ImGui::BeginTabBar("Device View Right Panel TabBar"))
        return;
    if (Application::getCurrentDevice())
    {
        // The tabs need a NorvDevice; for any other kind of device none is offered, and the
        // report's view is hidden.
        auto* device = dynamic_cast<Device::NorvDevice*>(Application::getCurrentDevice());
        bool calReportShown = false;
        if (device && ImGui::BeginTabItem("Status"))
        {
            m_statusTab.draw(*device);
            ImGui::EndTabItem();
        }
        if (device && ImGui::BeginTabItem("Cal Report"))
        {
            calReportShown = true;
            m_calReportTab.draw(*device);
            ImGui::EndTabItem();
        }
        if (device && ImGui::BeginTabItem("Upgrade"))
        {
            m_upgradeTab.draw(*device);
            ImGui::EndTabItem();
        }
        // The embedded web view has to be told to hide when its tab is not the one drawn; leaving
        // out its draw call is not relied on.
        if (!calReportShown)
            m_calReportTab.hide();
    }
    ImGui::EndTabBar();
}

} // namespace View
