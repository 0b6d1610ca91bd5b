#include "views/manage/status.h"

#include "app/preferences.h"
#include "app/state.h"
#include "app/ui-style/colors.h"
#include "app/ui-style/font_manager.h"
#include "app/ui-style/theme.h"
#include "protocol/generated/commands_base.h"
#include "protocol/generated/commands_calibration.h"
#include "protocol/norv_records.h"
#include "widgets/toolkit/cmd_notices.h"
#include "widgets/toolkit/item_locator.h"
#include "views/device_reboot.h"
#include "widgets/toolkit/controls.h"
#include "widgets/toolkit/image_library_image.h"
#include "widgets/toolkit/task_button.h"
#include "widgets/toolkit/top_most.h"

#include <imgui.h>
#include <imgui_internal.h>
#include <imgui_stdlib.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace Widget {

std::vector<std::pair<uint8_t, std::string>> commModeEntries(const norv::Capabilities::Processors* processors)
{
    std::vector<std::pair<uint8_t, std::string>> out;
    std::vector<int> listed;
    if (processors)
        for (const auto& m : processors->commModes)
        {
            char text[64];
            std::snprintf(text, sizeof(text), "%u (%s)", unsigned(uint8_t(m.mode)), m.name ? m.name : "");
            out.emplace_back(uint8_t(m.mode), text);
            listed.push_back(int(uint8_t(m.mode)));
        }
    for (int n = 0; n <= 10; ++n)
        if (std::find(listed.begin(), listed.end(), n) == listed.end())
            out.emplace_back(uint8_t(n), std::to_string(n));
    return out;
}

std::string byteCountText(uint64_t bytes)
{
    static const char* const units[] = {"kB", "MB", "GB", "TB"};
    if (bytes < 1024)
        return std::to_string(bytes) + " B";
    double value = double(bytes) / 1024.0;
    size_t unit = 0;
    // Rounded to two decimals first: 1023.999 kB reads 1.00 MB.
    while (value >= 1023.995 && unit + 1 < std::size(units))
    {
        value /= 1024.0;
        ++unit;
    }
    char text[32];
    std::snprintf(text, sizeof text, "%.2f %s", value, units[unit]);
    return text;
}

std::string commModePreview(std::optional<norv::DeviceCommMode> mode, const norv::Capabilities::Processors* processors)
{
    if (!mode || *mode < 0)
        return "???";
    if (processors)
        for (const auto& m : processors->commModes)
            if (m.mode == *mode)
                return std::to_string(unsigned(uint8_t(*mode))) + " (" + (m.name ? m.name : "") + ")";
    return std::to_string(unsigned(uint8_t(*mode)));
}

bool drawDeviceCommModeSelector(const norv::Capabilities::Processors* processors,
                                std::optional<norv::DeviceCommMode> current, std::optional<uint8_t>& chosen)
{
    bool picked = false;
    const std::string preview = commModePreview(current, processors);
    if (BeginTopMostCombo("Comm Mode", preview.c_str()))
    {
        for (const auto& [number, label] : commModeEntries(processors))
        {
            const bool selected = current && *current >= 0 && uint8_t(*current) == number;
            if (ImGui::Selectable(label.c_str(), selected))
            {
                chosen = number;
                picked = true;
            }
            if (selected)
                ImGui::SetItemDefaultFocus();
        }
        ImGui::EndCombo();
    }
    View::noteItem("Comm Mode");
    return picked;
}

std::optional<uint32_t> calibrationAccessCode()
{
    const Application::Preferences prefs =
        g_application_state ? g_application_state->preferences() : Application::Preferences();
    const std::string text = prefs.key(Application::Preferences::CALIBRATION_ACCESS_CODE);
    if (text.empty())
        return std::nullopt;
    try
    {
        size_t used = 0;
        const unsigned long value = std::stoul(text, &used, 0);
        if (used != text.size() || value > 0xFFFFFFFFul)
            return std::nullopt;
        return uint32_t(value);
    }
    catch (const std::exception&)
    {
        return std::nullopt;
    }
}

} // namespace Widget

namespace View::Tab {

namespace {

const char MODE_CHANGE[] = "ModeChange";
const char STATE_COPY[] = "StateCopy";

using RefreshData = std::pair<norv::DeviceFeatures, norv::DeviceState>;

bool connectionOpen(Device::NorvDevice& device)
{
    velmora::Connection* c = device.norv::Device::connection();
    return c && c->isConnected();
}

bool calModeOn(const norv::DeviceState& state)
{
    return state.calMode.value_or(false);
}

Utility::TaskBase::Id buttonId(const char* name)
{
    return Utility::TaskBase::Id(static_cast<const void*>(name), uint64_t(ImHashStr(name, 0, 0)));
}

// The identity field that WriteDeviceIdString number `id` carries.
const char* idStringField(const norv::commands_base::BaseDeviceInfo& wire, uint8_t id)
{
    switch (id)
    {
    case 0: return wire.model_number;
    case 1: return wire.serial_number;
    case 2: return wire.model_name;
    case 3: return wire.device_options;
    default: return wire.lot_number;
    }
}

} // namespace

DeviceStatusTab::DeviceStatusTab() : m_alive(std::make_shared<DeviceStatusTab*>(this)) {}

DeviceStatusTab::~DeviceStatusTab()
{
    *m_alive = nullptr;
}

void DeviceStatusTab::resetDisplayInfo(const norv::DeviceInfo& info, const norv::DeviceState& state)
{
    m_info = DisplayInfo();
    m_info.info = info;
    m_info.factoryBitsKnown = state.factoryBits.has_value();
    m_info.factoryBits = state.factoryBits.value_or(0);
}

void DeviceStatusTab::adoptState(const Device::NorvDevice& device, const norv::DeviceState& state)
{
    m_state = state;
    m_stateOf = &device;
}

void DeviceStatusTab::resetFor(Device::NorvDevice& device)
{
    m_state = norv::DeviceState();
    m_stateOf = &device;
    resetDisplayInfo(device.deviceInfoSnapshot(), m_state);
    // The mode state is the device thread's: it hands over a copy.
    std::weak_ptr<DeviceStatusTab*> alive = m_alive;
    Device::TaskHandle<> handle(buttonId(STATE_COPY), &device);
    handle.resolveIfComplete();
    handle.queue([alive](Device::NorvDevice& d) {
        const norv::DeviceState copy = d.state();
        const norv::DeviceInfo info = d.deviceInfoSnapshot();
        Device::NorvDevice* which = &d;
        Application::postToMainThread([alive, copy, info, which] {
            auto self = alive.lock();
            if (!self || !*self || (*self)->m_stateOf != which)
                return;
            (*self)->m_state = copy;
            (*self)->resetDisplayInfo(info, copy);
        });
        return norv::CompositeResult(norv::CmdResult::ACK_OK);
    });
}

norv::CompositeResult DeviceStatusTab::applyDisplayInfo(norv::Device& device, DisplayInfo& copy)
{
    using namespace norv::commands_calibration;
    norv::CompositeResult result;
    if (copy.anyStringChanged())
    {
        norv::commands_base::BaseDeviceInfo wire;
        copy.info.toDevice(wire);
        const std::pair<bool, uint8_t> order[] = {{copy.modelNameChanged, 2},
                                                  {copy.modelNumberChanged, 0},
                                                  {copy.serialNumberChanged, 1},
                                                  {copy.optionsChanged, 3},
                                                  {copy.lotNumberChanged, 4}};
        for (const auto& [changed, id] : order)
        {
            if (!changed)
                continue;
            WriteDeviceIdString command;
            command.id = id;
            std::memcpy(command.string, idStringField(wire, id), sizeof(command.string));
            result.append(norv::runCommand(device, command), norv::DescriptorId(command.DESCRIPTOR, 0));
        }
        const norv::CmdResult read = norv::getDeviceInfo(device, copy.info);
        result.append(read);
        if (read.isAck())
            copy.clearStringsChanged();
    }
    if (copy.factoryBitsChanged)
    {
        FactoryBits write;
        write.function = norv::FunctionSelector::WRITE;
        write.bits = copy.factoryBits;
        result.append(norv::runCommand(device, write), norv::DescriptorId(write.DESCRIPTOR, 0));
        FactoryBits read;
        read.function = norv::FunctionSelector::READ;
        FactoryBits::Response response;
        const norv::CmdResult readResult = norv::runCommand(device, read, response);
        result.append(readResult, norv::DescriptorId(read.DESCRIPTOR, 0));
        if (readResult.isAck())
        {
            copy.factoryBitsChanged = false;
            copy.factoryBits = response.bits;
            FactoryBits save;
            save.function = norv::FunctionSelector::SAVE;
            result.append(norv::runCommand(device, save), norv::DescriptorId(save.DESCRIPTOR, 0));
        }
    }
    return result;
}

void DeviceStatusTab::draw(Device::NorvDevice& device)
{
    if (m_stateOf != &device)
        resetFor(device);
    theme()[Application::Theme::TOOLTIP].push();

    // Without a picture of the model there is no empty box to show.
    const uint32_t model = device.deviceInfoSnapshot().model();
    if (g_application_state && !g_application_state->deviceImages().imagePath(model).empty())
    {
        ImGui::BeginGroup();
        Widget::ImageLibraryImage(g_application_state->deviceImages(), model, 250, 250);
        ImGui::EndGroup();
    }
    const float x = ImGui::GetCursorPosX();

    ImGui::BeginGroup();
    auto font = Application::FontManager::useSize(Application::FontManager::Size24);
    {
        auto name = Application::FontManager::useSize(Application::FontManager::Size30, Application::FontManager::Medium);
        Application::DeviceManager* manager = Application::getDeviceList();
        ImGui::TextUnformatted((manager ? manager->distinctName(device) : device.displayName()).c_str());
    }
    ImGui::SameLine();
    bool rebootPressed = false;
    {
        auto small = Application::FontManager::useSize(Application::FontManager::Size20);
        theme()[Application::Theme::BUTTON_RED].push();
        ImGui::BeginDisabled(!(connectionOpen(device) && device.isRunning()));
        rebootPressed = ImGui::Button("Reboot");
        ImGui::EndDisabled();
        theme()[Application::Theme::BUTTON_RED].pop();
        noteItem("Status Reboot");
    }
    Widget::RebootStatus status = Widget::rebootPopup(device, rebootPressed);
    Widget::handleReboot(device, status);
    // Kept from its last connection: said so, not shown as the device's state now.
    if (!device.isConnected())
    {
        ImGui::PushTextWrapPos(ImGui::GetCursorPosX() + std::max(200.0f, ImGui::GetContentRegionAvail().x));
        ImGui::TextColored(DARK_GREY, "%s", NOT_CONNECTED_NOTE);
        ImGui::PopTextWrapPos();
        noteItem("Status not connected");
    }

    Widget::DeviceTaskButton<RefreshData> refresh("Refresh", &device);
    const bool busy = refresh.isBusy();
    ImGui::BeginDisabled(busy);
    bool startRefresh = drawStringButtonsInDevMode(device, refresh);
    const bool modeChanged = drawDeviceModeBoxes(device);
    drawDeviceInfoTable(device);
    ImGui::EndDisabled();
    ImGui::EndGroup();

    startRefresh = startRefresh || (modeChanged && Application::canInterrogateDevices());
    if (startRefresh)
    {
        const bool fullDev = Application::isFullDevModeEnabled();
        // The copies are refreshed and swapped in on the device thread; the
        // task keeps copies of the result for this tab.
        refresh.queue(
            [fullDev](Device::NorvDevice& d, RefreshData& data) {
                norv::DeviceFeatures features = d.features();
                norv::DeviceState state = d.state();
                norv::CompositeResult result = features.refreshAllCachedInfo(d, false);
                const norv::CompositeResult stateResult = state.refresh(d, features, fullDev);
                result.append(stateResult.allAck() ? norv::CmdResult::ACK_OK : norv::CmdResult::STATUS_ERROR);
                d.features() = features;
                d.state() = state;
                d.publishFeatures();
                data.first = std::move(features);
                data.second = std::move(state);
                return result;
            },
            norv::DeviceFeatures(), norv::DeviceState());
    }

    drawDeviceDiagnostics(device, x);
    theme()[Application::Theme::TOOLTIP].pop();
}

bool DeviceStatusTab::drawStringButtonsInDevMode(Device::NorvDevice& device, RefreshButton& refresh)
{
    if (!Application::isDevModeEnabled())
        return false;
    ImGui::SameLine();
    bool pressed = false;
    {
        auto font = Application::FontManager::useSize(Application::FontManager::Size20);
        ImGui::PushStyleVar(ImGuiStyleVar_FramePadding, ImVec2(3.0f, 2.1f));
        theme()[Application::Theme::BUTTON].push();
        pressed = refresh.draw(device.isConnected());
        theme()[Application::Theme::BUTTON].pop();
        ImGui::PopStyleVar();
        noteItem("Refresh");
    }
    if (refresh.resolveIfComplete())
    {
        Widget::showNotificationForResults(refresh.task()->result, Widget::All, "Refresh");
        if (RefreshData* data = refresh.data())
        {
            adoptState(device, data->second);
            resetDisplayInfo(data->first.deviceInfo, data->second);
        }
    }

    if (Application::isFullDevModeEnabled())
    {
        Widget::DeviceTaskButton<DisplayInfo> apply("Apply", &device);
        if (apply.resolveIfComplete())
        {
            const norv::CompositeResult& result = apply.task()->result;
            Widget::showNotificationForResults(result, Widget::All, "Apply");
            if (result.allAck())
                if (DisplayInfo* data = apply.data())
                    m_info = *data;
        }
        ImGui::SameLine();
        const bool cal = calModeOn(m_state);
        const bool enabled = cal && (m_info.anyStringChanged() || m_info.factoryBitsChanged) && device.isConnected();
        theme()[Application::Theme::BUTTON_APPLY].push();
        const bool applyPressed = apply.draw(enabled);
        theme()[Application::Theme::BUTTON_APPLY].pop();
        noteItem("Apply");
        if (!cal && Widget::isItemHoveredFor(Widget::HOVER_DELAY_NORMAL))
            Widget::SetTopMostTooltip("Enable calibration mode to edit device information.");
        if (applyPressed)
            apply.queue([](Device::NorvDevice& d, DisplayInfo& copy) { return applyDisplayInfo(d, copy); }, m_info);
    }
    return pressed;
}

bool DeviceStatusTab::drawDeviceModeBoxes(Device::NorvDevice& device)
{
    if (!Application::isFullDevModeEnabled())
        return false;
    Device::TaskHandle<norv::DeviceState> handle(buttonId(MODE_CHANGE), &device);
    bool succeeded = false;
    if (handle.resolveIfComplete())
    {
        if (norv::DeviceState* state = handle.data())
            adoptState(device, *state);
        succeeded = handle.task()->result.allAck();
    }
    const bool busy = handle.isBusy();
    const std::shared_ptr<const norv::DeviceFeatures> features = device.featuresSnapshot();
    const norv::Capabilities::Processors* processors = features ? features->staticCapabilities.processors : nullptr;

    ImGui::SameLine();
    ImGui::BeginDisabled(busy);
    ImGui::SetNextItemWidth(120.0f);
    std::optional<uint8_t> chosen;
    if (Widget::drawDeviceCommModeSelector(processors, m_state.commMode, chosen) && chosen)
    {
        const uint8_t mode = *chosen;
        handle.queue(
            [mode](Device::NorvDevice& d, norv::DeviceState& out) {
                norv::CompositeResult result;
                result.append(d.state().setCommMode(d, mode));
                out = d.state();
                return result;
            },
            norv::DeviceState());
    }
    ImGui::EndDisabled();

    if (m_state.inBootloader.value_or(false))
    {
        Widget::IconWarning();
        ImGui::SameLine();
        ImGui::TextUnformatted("Device is in bootloader - use the upgrade tab to fix");
    }

    const std::optional<uint32_t> code = Widget::calibrationAccessCode();
    ImGui::BeginDisabled(busy || !code);
    std::optional<bool> cal = m_state.calMode;
    const bool changed = Widget::DeviceStateCheckbox("Calibration Mode", cal);
    ImGui::EndDisabled();
    noteItem("Calibration Mode");
    if (!code && ImGui::IsItemHovered(ImGuiHoveredFlags_AllowWhenDisabled))
        Widget::SetTopMostTooltip("Set the \"%s\" key in the settings to switch calibration mode.",
                                  Application::Preferences::CALIBRATION_ACCESS_CODE);
    if (changed && code && cal)
    {
        const bool enable = *cal;
        const uint32_t accessCode = *code;
        handle.queue(
            [enable, accessCode](Device::NorvDevice& d, norv::DeviceState& out) {
                norv::CompositeResult result;
                result.append(d.state().setCalMode(d, enable, accessCode));
                out = d.state();
                return result;
            },
            norv::DeviceState());
    }
    return succeeded;
}

namespace {

// 250 px, or wider when a label in the current font would be cut.
float labelColumnWidth(std::initializer_list<const char*> labels)
{
    float widest = 0;
    for (const char* label : labels)
        widest = std::max(widest, ImGui::CalcTextSize(label).x);
    return std::max(250.0f, widest + 2 * ImGui::GetStyle().CellPadding.x + 4.0f);
}

} // namespace

void DeviceStatusTab::drawDeviceInfoTable(Device::NorvDevice& device)
{
    const bool fullDev = Application::isFullDevModeEnabled();
    const bool editable = fullDev && calModeOn(m_state);
    ImGui::PushStyleColor(ImGuiCol_FrameBg, ImVec4(0, 0, 0, 0));
    // One pixel above and below: descenders (g, p) reach below a field as
    // tall as the font and would be cut.
    ImGui::PushStyleVar(ImGuiStyleVar_FramePadding, ImVec2(0, 1));
    const ImGuiTableFlags flags = ImGuiTableFlags_RowBg | ImGuiTableFlags_BordersOuter | ImGuiTableFlags_NoHostExtendX;
    if (ImGui::BeginTable("Device Info Table", 2, flags))
    {
        ImGui::TableSetupColumn("Label", ImGuiTableColumnFlags_WidthFixed,
                                labelColumnWidth({"Model Number:", "Serial Number:", "Connection:", "Factory Bits:"}));
        ImGui::TableSetupColumn("Value", ImGuiTableColumnFlags_WidthFixed, 350.0f);
        auto row = [&](const char* label, std::string value, bool canEdit, bool* mark,
                       void (norv::DeviceInfo::*set)(std::string)) {
            ImGui::TableNextRow();
            ImGui::TableNextColumn();
            ImGui::TextUnformatted(label);
            ImGui::TableNextColumn();
            ImGui::PushID(label);
            ImGui::SetNextItemWidth(-1);
            // The command carries 16 characters.
            char buffer[17] = {};
            std::snprintf(buffer, sizeof(buffer), "%s", value.c_str());
            const ImGuiInputTextFlags f = canEdit ? 0 : ImGuiInputTextFlags_ReadOnly;
            if (canEdit ? ImGui::InputText("##Label", buffer, sizeof(buffer), f)
                        : ImGui::InputText("##Label", &value, f))
            {
                if (mark && set)
                {
                    *mark = true;
                    (m_info.info.*set)(buffer);
                }
            }
            noteItem((std::string("info ") + label).c_str());
            ImGui::PopID();
        };
        row("Model Name:", m_info.info.modelName(), editable, &m_info.modelNameChanged, &norv::DeviceInfo::setModelName);
        row("Model Number:", m_info.info.modelNumber(), editable, &m_info.modelNumberChanged,
            &norv::DeviceInfo::setModelNumber);
        row("Serial Number:", m_info.info.serialNumber(), editable, &m_info.serialNumberChanged,
            &norv::DeviceInfo::setSerialNumber);
        row("Options:", m_info.info.options(), editable, &m_info.optionsChanged, &norv::DeviceInfo::setOptions);
        if (fullDev)
            row("Lot Number:", m_info.info.lotNumber(), editable, &m_info.lotNumberChanged,
                &norv::DeviceInfo::setLotNumber);
        // Version 0 is none the device reported (not identified yet, or a
        // name from the saved list): never shown as "0.0.00".
        const norv::FirmwareVersion firmware = device.deviceInfoSnapshot().firmwareVersion;
        row("Firmware:", !firmware.isNull() ? firmware.toString() : std::string(FIRMWARE_NOT_REPORTED), false, nullptr,
            nullptr);
        row("Connection:", device.connectionInfo(), false, nullptr, nullptr);
        if (fullDev)
        {
            ImGui::TableNextRow();
            ImGui::TableNextColumn();
            ImGui::TextUnformatted("Factory Bits:");
            ImGui::TableNextColumn();
            if (m_info.factoryBitsKnown)
            {
                const ImGuiInputTextFlags f = calModeOn(m_state) ? 0 : ImGuiInputTextFlags_ReadOnly;
                // A 32-bit mask in hexadecimal: at most eight digits, so no
                // text can hold more than the field (ImGui's scalar input
                // cut longer ones to a value never typed).
                char bits[9];
                std::snprintf(bits, sizeof(bits), "%08X", unsigned(m_info.factoryBits));
                if (ImGui::InputText("##FactoryBits", bits, sizeof(bits),
                                     f | ImGuiInputTextFlags_CharsHexadecimal | ImGuiInputTextFlags_CharsUppercase))
                {
                    m_info.factoryBits        = uint32_t(std::strtoul(bits, nullptr, 16));
                    m_info.factoryBitsChanged = true;
                }
            }
            else
            {
                auto bold = Application::FontManager::useSize(Application::FontManager::Size24,
                                                              Application::FontManager::Bold);
                ImGui::TextUnformatted("???");
                if (Widget::isItemHoveredFor(Widget::HOVER_DELAY_NORMAL))
                    Widget::SetTopMostTooltip("Enable calibration mode to see factory bits.");
            }
        }
        ImGui::EndTable();
    }
    ImGui::PopStyleVar();
    ImGui::PopStyleColor();
}

void DeviceStatusTab::drawDeviceDiagnostics(Device::NorvDevice& device, float x)
{
    ImGui::SetCursorPosX(x);
    ImGui::TextUnformatted(" ");
    {
        auto heading = Application::FontManager::useSize(Application::FontManager::Size30,
                                                         Application::FontManager::Medium);
        ImGui::SetCursorPosX(x);
        ImGui::TextUnformatted("Diagnostics");
    }
    // Counters for reading, not for watching every packet go by: the idle
    // window's frame once a second refreshes them.
    const Device::NorvDevice::Diagnostics counters = device.getDiagnostics();
    ImGui::SetCursorPosX(x);
    const ImGuiTableFlags flags = ImGuiTableFlags_RowBg | ImGuiTableFlags_BordersOuter | ImGuiTableFlags_NoHostExtendX;
    if (!ImGui::BeginTable("Device Info Table##Diagnostics", 2, flags))
        return;
    ImGui::TableSetupColumn("Label", ImGuiTableColumnFlags_WidthFixed,
                            labelColumnWidth({"Total bytes read:", "Command Response Packets:"}));
    ImGui::TableSetupColumn("Value", ImGuiTableColumnFlags_WidthFixed, 350.0f);
    auto row = [](const char* label, const std::string& value, bool red) {
        if (red)
            // The error text colour: the series red read 3.1:1 on a striped row.
            ImGui::PushStyleColor(ImGuiCol_Text, COLOR_ERROR);
        ImGui::TableNextRow();
        ImGui::TableNextColumn();
        ImGui::TextUnformatted(label);
        ImGui::TableNextColumn();
        ImGui::TextUnformatted(value.c_str());
        noteItem((std::string("counter ") + label + (red ? " red" : "")).c_str());
        if (red)
            ImGui::PopStyleColor();
    };
    row("Total bytes read:", Widget::byteCountText(counters.bytesRead), false);
    row("Skipped bytes", std::to_string(counters.bytesSkipped), false);
    row("Valid Packets", std::to_string(counters.validPackets), false);
    row("Invalid Packets", std::to_string(counters.invalidPackets), counters.invalidPackets != 0);
    row("Data Packets:", std::to_string(counters.dataPackets), false);
    row("Command Response Packets:", std::to_string(counters.commandResponsePackets), false);
    ImGui::EndTable();
}

} // namespace View::Tab
