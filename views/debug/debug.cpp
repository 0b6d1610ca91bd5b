#include "views/debug/debug.h"

#include "app/state.h"
#include "app/ui-style/font_manager.h"
#include "app/ui-style/theme.h"
#include "protocol/commands_base.h"
#include "widgets/toolkit/cmd_notices.h"
#include "views/device_list.h"
#include "widgets/toolkit/item_locator.h"
#include "views/device_reboot.h"
#include "widgets/toolkit/task_button.h"
#include "widgets/toolkit/top_most.h"

#include <imgui.h>

namespace View {

namespace {

const char IDLE[] = "Idle";
const char RESUME[] = "Resume";

bool linkUp(const Device::NorvDevice& device)
{
    const velmora::Connection* connection = device.connection();
    return connection && connection->isConnected() && device.isRunning();
}

template<class Command>
void commandButton(Device::NorvDevice* device, const char* label, const Command& command)
{
    Widget::DeviceTaskButton<> handle(label, device);
    const bool clicked = handle.draw(device && linkUp(*device));
    noteItem(label);
    // The task reports its own outcome; a finished one is only collected here.
    if (clicked)
        Widget::queueCommandTask(handle, command, 0, Widget::All, label);
    else
        handle.resolveIfComplete();
}

// The arrow that hides or shows the left pane; true when clicked.
bool paneArrow(ImGuiDir dir, const char* key, const char* tooltip)
{
    theme()[Application::Theme::TOOLTIP].push();
    const bool clicked = ImGui::ArrowButton("Hide", dir);
    theme()[Application::Theme::TOOLTIP].pop();
    noteItem(key);
    if (Widget::isItemHoveredFor(Widget::HOVER_DELAY_NORMAL))
        Widget::SetTopMostTooltip("%s", tooltip);
    return clicked;
}

} // namespace

void (*Debug::constructionHook)() = nullptr;

Debug::Debug()
{
    if (constructionHook)
        constructionHook();
    Application::DeviceManager* manager = Application::getDeviceList();
    if (!manager)
        return;
    manager->addStatusChangeCallback(
        [this](Application::ManagedDevice* d, Application::DeviceManager::CallbackReason reason) {
            auto* device = dynamic_cast<Device::NorvDevice*>(d);
            if (reason == Application::DeviceManager::CallbackReason::Removed && device && device == view.device())
                view.bindDevice(nullptr);
            else if (reason == Application::DeviceManager::CallbackReason::CurrentChanged && viewShown &&
                     device != view.device())
                view.bindDevice(device);
        },
        this);
    // The view joins the current device's traffic when it is first shown.
}

Debug::~Debug()
{
    if (Application::DeviceManager* manager = Application::getDeviceList())
        manager->removeStatusChangeCallback(this);
}

void Debug::draw()
{
    if (!left_panel_hidden)
    {
        Split::draw();
        return;
    }
    auto font = Application::FontManager::useSize(Application::FontManager::Size20);
    if (paneArrow(ImGuiDir_Right, "Show left panel", "Show the left panel"))
        left_panel_hidden = false;
    ImGui::SameLine();
    drawRightContents();
}

void Debug::drawLeftContents()
{
    const ImVec2 start = ImGui::GetCursorPos();
    ImGui::SetCursorPosX(ImGui::GetContentRegionAvail().x - ImGui::GetFrameHeight());
    if (paneArrow(ImGuiDir_Left, "Hide left panel", "Hide the left panel"))
        left_panel_hidden = true;
    ImGui::SetCursorPos(start);

    auto* device = dynamic_cast<Device::NorvDevice*>(Application::getCurrentDevice());
    Widget::DeviceList([this, device] { drawDeviceButtons(device); });
}

void Debug::drawRightContents()
{
    theme()[Application::Theme::TAB_BAR].push();
    const bool open = ImGui::BeginTabBar("Debug Access");
    theme()[Application::Theme::TAB_BAR].pop();
    if (!open)
        return;
    if (ImGui::BeginTabItem("Packet View"))
    {
        if (!viewShown)
        {
            viewShown = true;
            view.bindDevice(dynamic_cast<Device::NorvDevice*>(Application::getCurrentDevice()));
        }
        view.draw();
        ImGui::EndTabItem();
    }
    ImGui::EndTabBar();
}

void Debug::drawDeviceButtons(Device::NorvDevice* device)
{
    theme()[Application::Theme::BUTTON].push();
    commandButton(device, IDLE, norv::commands_base::SetIdle{});
    ImGui::SameLine();
    commandButton(device, RESUME, norv::commands_base::Resume{});
    ImGui::SameLine();

    const bool enabled = device && linkUp(*device) && !device->isTaskRunning() && !device->isConnecting();
    theme()[Application::Theme::BUTTON_RED].push();
    ImGui::BeginDisabled(!enabled);
    const bool reboot = ImGui::Button("Reboot");
    ImGui::EndDisabled();
    theme()[Application::Theme::BUTTON_RED].pop();
    noteItem("Reboot");
    theme()[Application::Theme::BUTTON].pop();
    if (device)
    {
        Widget::RebootStatus status = Widget::rebootPopup(*device, reboot);
        Widget::handleReboot(*device, status);
    }
}

} // namespace View
