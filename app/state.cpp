#include "app/state.h"

#include "app/application_log.h"
#include "app/threads.h"
#include "device/serial_port_monitor.h"

namespace Application {

namespace {
std::vector<std::function<void()>>& settingsLoadedHooks()
{
    static std::vector<std::function<void()>> hooks;
    return hooks;
}
} // namespace

void addSettingsLoadedHook(std::function<void()> hook)
{
    if (hook)
        settingsLoadedHooks().push_back(std::move(hook));
}

State::State(std::filesystem::path settingsPath)
    : m_mainThread(std::this_thread::get_id()),
      m_settingsFile(settingsPath.empty() ? SettingsFile::defaultPath() : std::move(settingsPath)),
      m_deviceManager(&m_mainQueue)
{
}

State::~State()
{
    {
        // The last save asked for still lands.
        std::lock_guard<std::mutex> lock(m_saveLock);
        m_saverStop = true;
    }
    m_saveCv.notify_all();
    if (m_saver.joinable())
        m_saver.join();
    // Device threads first: they post to this state through the global.
    m_deviceManager.stopAll();
    // Plug-ins next: their tabs and objects may use everything else.
    m_plugins.unloadAll();
    m_portMonitor.reset();
    // The tabs let go of their devices (callbacks, monitors, queued tasks)
    // as they go, so they go while the devices and this state are there.
    while (m_tabs.size() > 0)
        m_tabs.remove(m_tabs.at(m_tabs.size() - 1));
    if (g_application_state == this)
        g_application_state = nullptr;
}

void shutdownState(State* state)
{
    if (!state)
        return;
    state->deviceManager().stopAll();
    delete state;
}

Preferences State::preferences() const
{
    std::lock_guard<std::mutex> lock(m_prefsLock);
    return m_prefs;
}

void State::setPreferences(const Preferences& prefs)
{
    {
        std::lock_guard<std::mutex> lock(m_prefsLock);
        m_prefs = prefs;
        m_prefs.plottingDuration = Preferences::clampPlottingDuration(m_prefs.plottingDuration);
    }
    Utility::setPreferredDistanceType(prefs.distanceUnit);
}

SettingsLoad State::loadSettings(std::string* error)
{
    Preferences prefs;
    const SettingsLoad result = m_settingsFile.load(prefs, error);
    {
        std::lock_guard<std::mutex> lock(m_prefsLock);
        m_webSettingsText = m_settingsFile.webText();
    }
    setPreferences(prefs);
    resizePlotBuffers();
    // Views made from now on take the web settings of this read.
    for (const auto& hook : settingsLoadedHooks())
        hook();
    return result;
}

std::string State::webSettingsText() const
{
    std::lock_guard<std::mutex> lock(m_prefsLock);
    return m_webSettingsText;
}

Preferences State::settingsSnapshot()
{
    Preferences prefs = preferences();
    // The saved list follows the device manager: entries of devices that are
    // not loaded now are kept, those of loaded devices are refreshed.
    std::vector<SavedDevice> saved;
    m_deviceManager.forEachDevice([&](ManagedDevice& d) { saved.push_back(d.savedEntry()); });
    for (const SavedDevice& old : prefs.devices)
    {
        bool present = false;
        for (const SavedDevice& s : saved)
            present = present || s.sameConnection(old);
        if (!present)
            saved.push_back(old);
    }
    prefs.devices = saved;
    {
        std::lock_guard<std::mutex> lock(m_prefsLock);
        m_prefs.devices = saved;
    }
    return prefs;
}

bool State::saveSettings(std::string* error)
{
    // A background save still waiting holds an older list: it must not land last.
    waitForSettingsSaves();
    const Preferences prefs = settingsSnapshot();
    bool ok = false;
    {
        std::lock_guard<std::mutex> lock(m_settingsFileLock);
        ok = m_settingsFile.save(prefs, error);
    }
    resizePlotBuffers();
    return ok;
}

void State::saveSettingsInBackground(std::string failureTitle)
{
    Preferences prefs = settingsSnapshot();
    resizePlotBuffers();
    {
        std::lock_guard<std::mutex> lock(m_saveLock);
        m_pendingSave = std::move(prefs);
        m_pendingFailureTitle = std::move(failureTitle);
        ++m_savesAsked;
        if (!m_saver.joinable())
            m_saver = std::thread(&State::settingsWriterMain, this);
    }
    m_saveCv.notify_all();
}

void State::waitForSettingsSaves()
{
    std::unique_lock<std::mutex> lock(m_saveLock);
    const uint64_t asked = m_savesAsked;
    m_saveCv.wait(lock, [&] { return m_savesDone >= asked || !m_saver.joinable(); });
}

void State::keepDevicesOfTheFile(Preferences& prefs, const std::vector<SavedDevice>& forgotten)
{
    // Entries another part of the program wrote to the file stay, but for
    // the connections just forgotten.
    Preferences fromFile;
    SettingsFile reader(m_settingsFile.path());
    if (reader.load(fromFile) != SettingsLoad::Loaded)
        return;
    const auto listed = [](const std::vector<SavedDevice>& list, const SavedDevice& d) {
        return std::any_of(list.begin(), list.end(), [&](const SavedDevice& s) { return s.sameConnection(d); });
    };
    std::vector<SavedDevice> kept;
    for (const SavedDevice& d : fromFile.devices)
        if (!listed(prefs.devices, d) && !listed(forgotten, d))
            kept.push_back(d);
    prefs.devices.erase(std::remove_if(prefs.devices.begin(), prefs.devices.end(),
                                       [&](const SavedDevice& d) { return listed(forgotten, d); }),
                        prefs.devices.end());
    prefs.devices.insert(prefs.devices.end(), kept.begin(), kept.end());
    std::lock_guard<std::mutex> lock(m_prefsLock);
    for (const SavedDevice& d : kept)
        if (!listed(m_prefs.devices, d))
            m_prefs.devices.push_back(d);
}

void State::settingsWriterMain()
{
    Utility::Threads::SetName("TL Settings");
    std::unique_lock<std::mutex> lock(m_saveLock);
    for (;;)
    {
        m_saveCv.wait(lock, [&] { return m_pendingSave || m_saverStop; });
        if (!m_pendingSave)
            return;
        Preferences prefs = std::move(*m_pendingSave);
        m_pendingSave.reset();
        const std::string title = m_pendingFailureTitle;
        const uint64_t asked = m_savesAsked;
        std::vector<SavedDevice> forgotten;
        forgotten.swap(m_forgotten);
        lock.unlock();
        std::string error;
        bool ok = false;
        {
            std::lock_guard<std::mutex> file(m_settingsFileLock);
            if (!forgotten.empty())
                keepDevicesOfTheFile(prefs, forgotten);
            ok = m_settingsFile.save(prefs, &error);
        }
        if (!ok)
        {
            logError("Settings not saved: %s", error.c_str());
            addNotification(Widget::Message::error(title, error));
        }
        lock.lock();
        m_savesDone = asked;
        m_saveCv.notify_all();
    }
}

bool State::addAndConnectDevice(const std::string& interfaceName, uint32_t value, const std::string& interfaceType,
                                const std::string& modelName, const std::string& modelNumber,
                                const std::string& serialNumber, bool makeCurrent, bool reportFailure)
{
    if (!m_deviceFactory || interfaceName.empty())
        return false;
    SavedDevice entry;
    entry.interfaceName = interfaceName;
    entry.parameter = value;
    entry.interfaceType = interfaceType;
    entry.modelName = modelName;
    entry.modelNumber = modelNumber;
    entry.serialNumber = serialNumber;
    std::unique_ptr<ManagedDevice> device;
    try
    {
        device = m_deviceFactory(entry);
    }
    catch (const std::exception& e)
    {
        logError("Cannot make a device for %s: %s", interfaceName.c_str(), e.what());
        return false;
    }
    ManagedDevice* added = m_deviceManager.addDevice(std::move(device));
    if (!added)
        return false;
    m_deviceManager.connect(added, makeCurrent, reportFailure);
    return true;
}

size_t State::restoreSavedDevices()
{
    const std::vector<SavedDevice> saved = preferences().devices;
    size_t added = 0;
    for (const SavedDevice& entry : saved)
    {
        if (entry.interfaceName.empty() || entry.parameter == 0)
        {
            logWarning("Saved device skipped: no interface or no baud rate / port (\"%s\", %u)",
                       entry.interfaceName.c_str(), entry.parameter);
            continue;
        }
        if (m_deviceManager.connectionExists(entry.interfaceName, entry.parameter))
            continue;
        std::unique_ptr<ManagedDevice> device;
        try
        {
            device = m_deviceFactory ? m_deviceFactory(entry) : nullptr;
        }
        catch (const std::exception& e)
        {
            logWarning("Saved device %s skipped: %s", entry.interfaceName.c_str(), e.what());
            continue;
        }
        if (!device)
        {
            logWarning("Saved device %s skipped: no device for interface type \"%s\"", entry.interfaceName.c_str(),
                       entry.interfaceType.c_str());
            continue;
        }
        device->reconnectAllowed = entry.reconnect;
        if (m_deviceManager.addDevice(std::move(device)))
            ++added;
    }
    return added;
}

void State::setSerialPortMonitor(std::unique_ptr<Device::NorvSerialPortMonitor> monitor)
{
    m_portMonitor = std::move(monitor);
}

bool State::removeDeviceListEntry(ManagedDevice* device)
{
    if (!device || m_deviceManager.indexOf(device) < 0)
        return false;
    const SavedDevice entry = device->savedEntry();
    {
        std::lock_guard<std::mutex> lock(m_prefsLock);
        auto& list = m_prefs.devices;
        list.erase(std::remove_if(list.begin(), list.end(), [&](const SavedDevice& s) { return s.sameConnection(entry); }),
                   list.end());
    }
    {
        std::lock_guard<std::mutex> lock(m_saveLock);
        m_forgotten.push_back(entry);
    }
    m_deviceManager.removeDevice(device);
    // The file is read and written on the settings thread: the frame never
    // waits for the disk (the write ends with a flush to it).
    saveSettingsInBackground("Device not forgotten");
    return true;
}

} // namespace Application

Application::State* g_application_state = nullptr;

namespace Application {

DeviceManager* getDeviceList() { return g_application_state ? &g_application_state->deviceManager() : nullptr; }

const Device::NorvDataDictionary* getDataDictionary()
{
    return g_application_state ? &g_application_state->dataDictionary() : nullptr;
}

ManagedDevice* getCurrentDevice()
{
    return g_application_state ? g_application_state->deviceManager().getCurrentDevice() : nullptr;
}

Device::NorvSerialPortMonitor* getSerialPortMonitor()
{
    return g_application_state ? g_application_state->serialPortMonitor() : nullptr;
}

bool canInterrogateDevices()
{
    return !g_application_state || !g_application_state->deviceManager().passiveConnections;
}

bool canAutoConnectDevices() { return g_application_state && g_application_state->preferences().autoConnectDevices; }

void setAutoConnectDevices(bool enabled)
{
    if (!g_application_state)
        return;
    Preferences p = g_application_state->preferences();
    p.autoConnectDevices = enabled;
    g_application_state->setPreferences(p);
}

bool canRecordExportConfig() { return g_application_state && g_application_state->preferences().recordExportConfig; }

bool isDevModeEnabled() { return g_application_state && g_application_state->preferences().devMode != DevMode::Disabled; }

bool isFullDevModeEnabled() { return g_application_state && g_application_state->preferences().devMode == DevMode::Internal; }

int64_t plottingDuration()
{
    return g_application_state ? g_application_state->preferences().plottingDuration : Preferences::DEFAULT_PLOTTING_DURATION;
}

void resizePlotBuffers()
{
    if (!g_application_state)
        return;
    g_application_state->deviceManager().forEachDevice([](ManagedDevice& d) {
        if (d.isConnected() && d.isRunning())
            d.resizeDataStores();
    });
}

const Utility::NorvDefinitions& getNorvDefinitions()
{
    static const Utility::NorvDefinitions EMPTY;
    return g_application_state ? g_application_state->norvDefinitions() : EMPTY;
}

void postToMainThread(std::function<void()> work)
{
    if (g_application_state)
        g_application_state->mainThreadQueue().post(std::move(work));
    else if (work)
        work();
}

} // namespace Application
