// The one application object, published as g_application_state: tab list,
// notifications, main-thread work queue, device manager, preferences and
// settings file, plug-ins, background-task registry and the data read at
// start-up. Plug-ins receive it as ApplicationState.
#pragma once

#include "app/async_task.h"
#include "app/device_manager.h"
#include "app/image_library.h"
#include "app/main_thread_queue.h"
#include "app/norv_definitions.h"
#include "app/notifications.h"
#include "app/plugin_abi.h"
#include "app/plugin_loader.h"
#include "app/preferences.h"
#include "app/view_tab.h"
#include "device/data_dictionary.h"

#include <condition_variable>
#include <cstddef>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

// GUI library types the plug-ins read from the state; declared as the GUI
// library declares them so that this header needs no GUI headers.
struct ImGuiContext;
namespace Plot {
struct Context;
}
typedef void* (*ImGuiMemAllocFunc)(size_t sz, void* user_data);
typedef void (*ImGuiMemFreeFunc)(void* ptr, void* user_data);

namespace Device {
class NorvSerialPortMonitor;
}

namespace Application {

class State
{
public:
    // Makes a device for an entry of the device list (the connected-device
    // layer installs it). Null when no device can be made.
    using DeviceFactory = std::function<std::unique_ptr<ManagedDevice>(const SavedDevice&)>;

    // `settingsPath` empty: $HOME/.config/Velmora/Tesselink/settings.json.
    explicit State(std::filesystem::path settingsPath = {});
    ~State();

    State(const State&) = delete;
    State& operator=(const State&) = delete;

    // Shared with plug-ins: one GUI context and heap for host and plug-ins.
    ImGuiContext*     imguiContext = nullptr;
    ImGuiMemAllocFunc imguiAllocFunc = nullptr;
    ImGuiMemFreeFunc  imguiFreeFunc = nullptr;
    void*             imguiAllocatorUserData = nullptr;
    Plot::Context*    implotContext = nullptr; // the plot layer's, made by the backend

    View::ViewTabList&           tabs() { return m_tabs; }
    Widget::MessageList&         notifications() { return m_notifications; }
    MainThreadQueue&             mainThreadQueue() { return m_mainQueue; }
    DeviceManager&               deviceManager() { return m_deviceManager; }
    Plugins::Loader&             plugins() { return m_plugins; }
    Utility::AsyncTaskContext&   taskContext() { return m_taskContext; }
    // Read at start-up by the asset-loading thread, read-only afterwards.
    Utility::NorvDefinitions&    norvDefinitions() { return m_definitions; }
    Utility::ImageLibrary&       deviceImages() { return m_deviceImages; }
    // Built with the state, read-only afterwards.
    const Device::NorvDataDictionary& dataDictionary() const { return m_dataDictionary; }

    std::thread::id mainThreadId() const { return m_mainThread; }
    bool            isMainThread() const { return std::this_thread::get_id() == m_mainThread; }

    // A copy of the preferences (any thread).
    Preferences preferences() const;
    // Replaces the preferences and applies them (unit choice, plot buffers).
    void        setPreferences(const Preferences& prefs);

    // Reads the settings file (see SettingsFile::load) and applies it. The
    // file is read here only: the web settings and the map key come from
    // what this read (webSettingsText, preferences().keys).
    SettingsLoad loadSettings(std::string* error = nullptr);
    // The "Web" object of the last load (SettingsFile::webText).
    std::string  webSettingsText() const;
    // Writes the preferences and the current device list; false on failure.
    bool         saveSettings(std::string* error = nullptr);
    // The same, written on the "TL Settings" thread so that the frame never
    // waits for the disk: the preferences and device list are taken now, and
    // of several saves waiting only the newest is written. A failure is
    // logged and notified under `failureTitle`.
    void         saveSettingsInBackground(std::string failureTitle = "Settings not saved");
    // Returns once every save asked for so far is written (or failed).
    void         waitForSettingsSaves();
    const std::filesystem::path& settingsPath() const { return m_settingsFile.path(); }

    void setDeviceFactory(DeviceFactory factory) { m_deviceFactory = std::move(factory); }

    // Adds a device for this connection and connects it. False when no
    // device was added (no factory, or it made none).
    bool addAndConnectDevice(const std::string& interfaceName, uint32_t value, const std::string& interfaceType,
                             const std::string& modelName, const std::string& modelNumber,
                             const std::string& serialNumber, bool makeCurrent, bool reportFailure);

    // Makes a row for every entry of the saved device list that has no
    // device yet, not connected, carrying the entry's reconnect mark.
    // Entries that cannot make a device are skipped and logged. Main thread,
    // after the settings are loaded. Returns the number of rows added.
    size_t restoreSavedDevices();

    // The application's port monitor (null until one is installed); the
    // state owns it and stops it before the devices go.
    void setSerialPortMonitor(std::unique_ptr<Device::NorvSerialPortMonitor> monitor);
    Device::NorvSerialPortMonitor* serialPortMonitor() const { return m_portMonitor.get(); }

    // Drops the device from the saved list (matched by its connection) and
    // from the device manager; the settings file is written on the settings
    // thread (a failure is notified). False when the device is not listed.
    bool removeDeviceListEntry(ManagedDevice* device);

    // The frame's start: runs the work other threads posted.
    size_t drainMainThreadQueue() { return m_mainQueue.drain(); }

private:
    std::thread::id           m_mainThread;
    View::ViewTabList         m_tabs;
    Widget::MessageList       m_notifications;
    MainThreadQueue           m_mainQueue;
    Utility::AsyncTaskContext m_taskContext;
    Utility::NorvDefinitions  m_definitions;
    Utility::ImageLibrary     m_deviceImages;
    Device::NorvDataDictionary m_dataDictionary;

    Preferences settingsSnapshot();
    void        settingsWriterMain();

    mutable std::mutex m_prefsLock;
    Preferences        m_prefs;
    std::string        m_webSettingsText;
    SettingsFile       m_settingsFile;
    std::mutex         m_settingsFileLock; // one writer of the file at a time

    // The background writer: the newest snapshot waiting, and how many were asked/written.
    std::mutex                 m_saveLock;
    std::condition_variable    m_saveCv;
    std::optional<Preferences> m_pendingSave;
    std::string                m_pendingFailureTitle;
    void keepDevicesOfTheFile(Preferences& prefs, const std::vector<SavedDevice>& forgotten);
    // Connections forgotten since the last write: the writer drops them from
    // what it merges back from the file.
    std::vector<SavedDevice>   m_forgotten;
    uint64_t                   m_savesAsked = 0;
    uint64_t                   m_savesDone = 0;
    bool                       m_saverStop = false;
    std::thread                m_saver;
    DeviceFactory      m_deviceFactory;

    // Destroyed before the queue and the tabs they refer to.
    DeviceManager   m_deviceManager;
    Plugins::Loader m_plugins;
    // Its threads post into the queue and look at the devices: it goes first.
    std::unique_ptr<Device::NorvSerialPortMonitor> m_portMonitor;
};

// The program's end: stops every device (each device thread closes its
// recording on the way out), then destroys the state and unpublishes it.
void shutdownState(State* state);

// Accessors over the one state. Without a state they return defaults.
DeviceManager* getDeviceList();
// The one data-field dictionary; null only before the state exists.
const Device::NorvDataDictionary* getDataDictionary();
ManagedDevice* getCurrentDevice();
// The application's port monitor; null without a state or monitor.
Device::NorvSerialPortMonitor* getSerialPortMonitor();
bool           canInterrogateDevices();
bool           canAutoConnectDevices();
void           setAutoConnectDevices(bool enabled);
bool           canRecordExportConfig();
bool           isDevModeEnabled();
bool           isFullDevModeEnabled();
int64_t        plottingDuration();
// Resizes the plot buffers of every connected, running device.
void           resizePlotBuffers();
// The descriptor definitions of the one state (empty ones without a state).
const Utility::NorvDefinitions& getNorvDefinitions();
// Hands work to the frame thread (runs at once when there is no state).
void           postToMainThread(std::function<void()> work);
// Run after every settings load (on the loading thread), so that layers above
// the core drop what they took from the last load (the web views' settings).
void           addSettingsLoadedHook(std::function<void()> hook);

} // namespace Application

extern "C" {
// The one application state; plug-ins store the pointer they are given here.
extern __attribute__((visibility("default"))) Application::State* g_application_state;
}
