#include "views/configure/configuration.h"

#include "app/application_log.h"
#include "app/state.h"
#include "app/ui-style/theme.h"
#include "config-files/export_config.h"
#include "config-files/import_page.h"
#include "device/config_bulk.h"
#include "device/device_task.h"
#include "device/norv_device.h"
#include "widgets/toolkit/cmd_notices.h"
#include "views/device_list.h"
#include "widgets/toolkit/item_locator.h"
#include "widgets/toolkit/modal_popup.h"
#include "widgets/calibration/installation_page.h"
#include "widgets/calibration/mag_cal_page.h"
#include "widgets/config/config_pages.h"
#include "widgets/config/event_config.h"
#include "widgets/config/gpio_config.h"
#include "widgets/config/message_format.h"
#include "widgets/config/nmea.h"
#include "widgets/config/norv_config_widget.h"
#include "widgets/toolkit/task_button.h"
#include "widgets/toolkit/top_most.h"
#include "widgets/web/manual.h"

namespace View {

namespace {

using Handle = Device::TaskHandle<>;

constexpr uint64_t DEVICE_SETTINGS_EXTRA_TIMEOUT_MS = 2000;

norv::CompositeResult readAll(Device::NorvDevice& device)
{
    norv::CompositeResult result;
    Device::bulkRead(device.config(), result);
    return result;
}

// Save, load or reset to defaults; a load or reset that the device took is
// followed by reading the whole configuration back into the same result.
norv::CompositeResult deviceSettings(Device::NorvDevice& device, norv::FunctionSelector selector)
{
    norv::commands_tnv::DeviceSettings command;
    command.function = selector;
    const norv::CmdResult code = norv::runCommand(device, command, DEVICE_SETTINGS_EXTRA_TIMEOUT_MS);
    norv::CompositeResult result(code, norv::DescriptorId(command.DESCRIPTOR, 0));
    if (code.isAck() && selector != norv::FunctionSelector::SAVE)
        Device::bulkRead(device.config(), result);
    return result;
}

bool taskButton(const char* label, const Handle& handle, bool enabled, const char* tooltip)
{
    theme()[Application::Theme::BUTTON].push();
    const bool clicked = Widget::drawTaskButton(label, handle, enabled, Configuration::BUTTON_SIZE);
    theme()[Application::Theme::BUTTON].pop();
    noteItem(label);
    if (tooltip && Widget::isItemHoveredFor(Widget::HOVER_DELAY_NORMAL))
        Widget::SetTopMostTooltip("%s", tooltip);
    return clicked;
}

} // namespace

std::string Configuration::defaultsQuestion(const std::string& device)
{
    return "Reset every setting of " + device
        + " to its default?\nThe settings it runs with now are replaced; those saved in its memory stay until you Save.";
}

Configuration::Configuration()
{
    m_defaultsQuestion.title.text = "Reset Configuration";
    m_defaultsQuestion.button1.label.text = "Reset";
    m_defaultsQuestion.windowSize = ImVec2(600, 300);
    // The configuration pages, in this order: import/export, installation,
    // hardware, message format, NMEA message format, filter, GNSS, IMU, GPIO,
    // events, magnetometer calibration.
    m_importExport = static_cast<Widget::ImportExportConfig*>(
        m_sections.addSection(std::make_unique<Widget::ImportExportConfig>(std::make_unique<Widget::ImportConfigPage>(),
                                                                               std::make_unique<Widget::ExportConfig>())));
    m_sections.addSection(std::make_unique<Widget::InstallationSection>());
    m_sections.addSection(std::make_unique<Widget::HardwareConfig>());
    m_sections.addSection(std::make_unique<Widget::MessageFormatConfig>());
    m_sections.addSection(std::make_unique<Widget::NmeaMessageFormatConfig>());
    m_sections.addSection(std::make_unique<Widget::FilterConfig>());
    m_sections.addSection(std::make_unique<Widget::GNSSConfig>());
    m_sections.addSection(std::make_unique<Widget::ImuSection>());
    m_sections.addSection(std::make_unique<Widget::GpioConfig>());
    m_sections.addSection(std::make_unique<Widget::EventConfig>());
    m_sections.addSection(std::make_unique<Widget::MagCalSection>());
    if (Application::DeviceManager* manager = Application::getDeviceList())
    {
        manager->addStatusChangeCallback(
            [this](Application::ManagedDevice* device, Application::DeviceManager::CallbackReason reason) {
                deviceStateCallback(device, reason);
            },
            this);
        // Devices that came up before the tab existed.
        for (Application::ManagedDevice* device : manager->devices())
            if (auto* d = dynamic_cast<Device::NorvDevice*>(device); d && d->isActive() && !d->isConnecting())
                m_announced.insert(device);
    }
}

Configuration::~Configuration()
{
    if (Application::DeviceManager* manager = Application::getDeviceList())
        manager->removeStatusChangeCallback(this);
}

void Configuration::hide()
{
    Application::hideManualView();
}

void Configuration::deviceStateCallback(Application::ManagedDevice* device,
                                        Application::DeviceManager::CallbackReason reason)
{
    using Reason = Application::DeviceManager::CallbackReason;
    switch (reason)
    {
    case Reason::CurrentChanged:
        // May run on a device thread: the counter is only ever set here.
        m_loadAttempts = 0;
        break;
    case Reason::Connected: {
        std::lock_guard<std::mutex> lock(m_announcedLock);
        m_announced.insert(device);
        break;
    }
    case Reason::Disconnected:
    case Reason::Removed: {
        std::lock_guard<std::mutex> lock(m_announcedLock);
        m_announced.erase(device);
        break;
    }
    }
}

bool Configuration::announced(const Device::NorvDevice* device) const
{
    std::lock_guard<std::mutex> lock(m_announcedLock);
    return m_announced.count(static_cast<const Application::ManagedDevice*>(device)) != 0;
}

void Configuration::drawLeftContents()
{
    auto* device = dynamic_cast<Device::NorvDevice*>(Application::getCurrentDevice());
    Widget::DeviceList([this, device] { drawDeviceButtons(device); });
    auto* now = dynamic_cast<Device::NorvDevice*>(Application::getCurrentDevice());
    if (now && now->isConnected() && now->config().configLoaded.load())
    {
        // Editors wait while a task of this tab or of a page is about to
        // replace or send the cached values.
        const Widget::ConfigEditBlock block(cacheTaskBusy(now));
        if (ImGui::BeginChild("Config Section Headers", ImVec2(0, 0), false))
            Widget::CollapsingMenu(m_sections, *now);
        ImGui::EndChild();
    }
}

bool Configuration::cacheTaskBusy(Device::NorvDevice* device)
{
    // Save leaves the cache alone; the others send or replace its values.
    for (TaskNumber number : {WRITE_TASK, READ_TASK, LOAD_TASK, DEFAULTS_TASK})
        if (Handle(Utility::TaskBase::Id(this, uint64_t(number)), device).isBusy())
            return true;
    return m_importExport && device && m_importExport->cacheTaskBusy(*device);
}

void Configuration::drawDeviceButtons(Device::NorvDevice* device)
{
    Handle write(Utility::TaskBase::Id(this, uint64_t(WRITE_TASK)), device);
    Handle read(Utility::TaskBase::Id(this, uint64_t(READ_TASK)), device);
    Handle save(Utility::TaskBase::Id(this, uint64_t(SAVE_TASK)), device);
    Handle load(Utility::TaskBase::Id(this, uint64_t(LOAD_TASK)), device);
    Handle defaults(Utility::TaskBase::Id(this, uint64_t(DEFAULTS_TASK)), device);

    // The question stands for the device it names: it goes when that device
    // is no longer current and connected.
    const bool questionDeviceHere = device && device == m_defaultsDevice && device->isConnected();
    if (!questionDeviceHere)
        Widget::CloseModalPopup(m_defaultsQuestion);
    m_defaultsQuestion.button1.onClick = [this, device] {
        if (device && device == m_defaultsDevice && device->isConnected())
        {
            Handle reset(Utility::TaskBase::Id(this, uint64_t(DEFAULTS_TASK)), device);
            reset.queue([](Device::NorvDevice& d) { return deviceSettings(d, norv::FunctionSelector::DEFAULT); });
        }
        m_defaultsDevice = nullptr;
    };
    m_defaultsQuestion.button2.onClick = [this] { m_defaultsDevice = nullptr; };
    Widget::ModalPopup(m_defaultsQuestion, nullptr, true);

    // Completed tasks are reported the next time the row is drawn for their device.
    if (read.resolveIfComplete())
        Widget::showNotificationForResults(read.task()->result, Widget::All, "Read Configuration");
    if (write.resolveIfComplete())
        Widget::showNotificationForResults(write.task()->result, Widget::All, "Write Configuration");
    if (save.resolveIfComplete())
    {
        const norv::CompositeResult& result = save.task()->result;
        Widget::showNotificationForResults(result, Widget::All, "Save Configuration");
        if (result.allAck() && device)
        {
            if (device->saveSettingsRequested.exchange(false) && g_application_state)
                g_application_state->saveSettingsInBackground();
            device->config().needsSave = false;
        }
    }
    if (load.resolveIfComplete())
    {
        Widget::showNotificationForResults(load.task()->result, Widget::All, "Load Configuration");
        if (load.task()->result.allAck() && device)
            device->config().needsSave = false;
    }
    if (defaults.resolveIfComplete())
    {
        Widget::showNotificationForResults(defaults.task()->result, Widget::All, "Reset Configuration");
        if (defaults.task()->result.allAck() && device)
            device->config().needsSave = true;
    }

    const bool busy = write.isBusy() || read.isBusy() || save.isBusy() || load.isBusy() || defaults.isBusy();
    const bool connected = device && device->isConnected();

    // Automatic read: only the reads actually queued count, so a device that
    // never delivers its settings gets exactly MAX_LOAD_ATTEMPTS of them.
    if (connected && announced(device) && !device->config().isReading() && !device->config().configLoaded.load())
    {
        if (m_loadAttempts >= MAX_LOAD_ATTEMPTS && !read.isBusy())
        {
            ImGui::TextUnformatted("Config Load Failed");
            theme()[Application::Theme::BUTTON].push();
            const bool reload = ImGui::Button("Reload Config");
            theme()[Application::Theme::BUTTON].pop();
            noteItem("Reload Config");
            if (reload)
            {
                m_loadAttempts = 0;
                if (read.queue(readAll))
                    ++m_loadAttempts;
            }
            return;
        }
        ImGui::TextUnformatted("Configuration not loaded");
        if (m_loadAttempts < MAX_LOAD_ATTEMPTS && read.queue(readAll))
            ++m_loadAttempts;
    }

    const bool rowEnabled = connected && !busy && !device->isConnecting();
    // Disabled buttons keep their tooltips: each button is disabled on its
    // own rather than the row as a block.
    const bool changes = connected && device->config().hasChanges() && device->config().isValid();
    const bool acknowledged = connected && device->config().needsSave.load();
    if (taskButton("Read", read, rowEnabled, "Read current configuration from device"))
        read.queue(readAll);
    ImGui::SameLine();
    if (taskButton("Write", write, rowEnabled && changes, "Write new configuration to device"))
        write.queue([](Device::NorvDevice& d) {
            norv::CompositeResult result;
            Device::bulkWrite(d.config(), result);
            return result;
        });
    ImGui::SameLine();
    if (taskButton("Save", save, rowEnabled && acknowledged,
                   "Store current device configuration to non-volatile memory"))
        save.queue([](Device::NorvDevice& d) { return deviceSettings(d, norv::FunctionSelector::SAVE); });
    ImGui::SameLine();
    if (taskButton("Load", load, rowEnabled, "Load device configuration from non-volatile memory"))
        load.queue([](Device::NorvDevice& d) { return deviceSettings(d, norv::FunctionSelector::LOAD); });
    ImGui::SameLine();
    // It discards the settings the device runs with: asked first.
    if (taskButton("Defaults", defaults, rowEnabled, "Reset the device's configuration to its defaults"))
    {
        m_defaultsDevice = device;
        m_defaultsQuestion.content.text = defaultsQuestion(device->displayName());
        Widget::OpenModalPopup(m_defaultsQuestion);
    }
}

void Configuration::drawRightContents()
{
    if (!ImGui::BeginTabBar("Config View Right Panel Child"))
        return;
    if (ImGui::BeginTabItem("Preview"))
    {
        Widget::CollapsingMenuDetailPanel(m_sections, dynamic_cast<Device::NorvDevice*>(Application::getCurrentDevice()));
        ImGui::EndTabItem();
    }
    Application::getManual().draw();
    ImGui::EndTabBar();
}

} // namespace View
