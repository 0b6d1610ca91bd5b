// The "Configure" tab: the device chooser, the row that reads, writes,
// saves, loads and resets the current device's whole configuration, and the
// configuration pages. A connected device whose settings are not in the
// cache gets them read on its own; after five reads that did not deliver
// them the tab says so and offers "Reload Config".
#pragma once

#include "app/device_manager.h"
#include "views/split.h"
#include "widgets/toolkit/modal_popup.h"
#include "widgets/toolkit/split_view.h"

#include <imgui.h>

#include <atomic>
#include <mutex>
#include <set>

namespace Device {
class NorvDevice;
}

namespace Widget {
class ImportExportConfig;
}

namespace View {

class Configuration : public Split
{
public:
    static inline const ImVec2 BUTTON_SIZE = ImVec2(80, 0);
    // Reads that may fail before the tab gives up.
    static constexpr int MAX_LOAD_ATTEMPTS = 5;

    // Task ids (the tab, number) of the five buttons.
    enum TaskNumber : uint64_t { WRITE_TASK = 1, READ_TASK = 2, SAVE_TASK = 3, LOAD_TASK = 4, DEFAULTS_TASK = 5 };

    Configuration();
    ~Configuration() override;

    const char* name() const override { return "Configure"; }
    void hide() override;
    void drawLeftContents() override;
    void drawRightContents() override;

    void deviceStateCallback(Application::ManagedDevice* device, Application::DeviceManager::CallbackReason reason);
    void drawDeviceButtons(Device::NorvDevice* device);

    Widget::CollapsingMenuState& sections() { return m_sections; }

    // Reads queued by the automatic read since the last reset.
    int loadAttempts() const { return m_loadAttempts; }

    // A task that sends or replaces the device's cached settings is queued
    // or running.
    bool cacheTaskBusy(Device::NorvDevice* device);

    // The question "Defaults" asks, naming the device.
    static std::string defaultsQuestion(const std::string& device);
    Widget::ModalPopupState& defaultsPopup() { return m_defaultsQuestion; }

private:
    bool announced(const Device::NorvDevice* device) const;

    Widget::CollapsingMenuState m_sections;
    Widget::ImportExportConfig* m_importExport = nullptr;
    Widget::ModalPopupState     m_defaultsQuestion;
    const Device::NorvDevice*   m_defaultsDevice = nullptr; // the device the open question names
    // Reset by status callbacks, which may run on a device thread.
    std::atomic<int> m_loadAttempts{0};

    // Devices the device manager announced Connected (detection done) and
    // not Disconnected since: a link that is open but not yet identified is
    // not read.
    mutable std::mutex          m_announcedLock;
    std::set<const void*>       m_announced;
};

} // namespace View
